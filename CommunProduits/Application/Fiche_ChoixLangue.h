#pragma once
// The small modal dialog in which the user picks the application's language among those the
// language module offers: the language in use is preselected, the choice is stored for the
// current user and applies at the next start, which the dialog says.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "application/ChangementDeLangue.h"
#include "platform/rtl/ChainesRessource.h"

#include <memory>

class TComboBox;
class TKtButton;
class TKtLabel;
class TKtSkinPanel;
class TStringList;

namespace Fiche_ChoixLangue {
extern const TChaineRessource RS_Caption;                        // the form's caption
extern const TChaineRessource RS_Explication_S;                  // %s: the application's label
extern const TChaineRessource RS_FichierRedemarrageNecessaire_S; // %s: the language chosen
} // namespace Fiche_ChoixLangue

// One offered language, as the list's object.
class TDefinitionLangue : public TObject {
    KT_CLASSE(TDefinitionLangue, TObject)
public:
    explicit TDefinitionLangue(const TypeDefinitionLangue& AValeur) : Valeur(AValeur) {}
    TypeDefinitionLangue Valeur;
};

class TFicheChoixLangue : public TKtSkinForm {
    KT_CLASSE(TFicheChoixLangue, TKtSkinForm)
public:
    // The languages of the language change, the choice stored for the executable.
    explicit TFicheChoixLangue(TComponent* AOwner);
    // These languages, the choice stored for AProgramme (tests).
    TFicheChoixLangue(TComponent* AOwner, TypeDefinitionsLangues ALangues, String AProgramme);
    ~TFicheChoixLangue() override;

    // --- published, as the form lays them out ---
    TKtLabel* LabelExplication = nullptr;
    TKtSkinPanel* PanelBas = nullptr;
    TComboBox* CBLangues = nullptr;
    TKtSkinPanel* PanelFermer = nullptr;
    TKtButton* BtnValider = nullptr;
    TKtButton* BtnAnnuler = nullptr;

    void KtSkinFormArrondieCreate(TObject* Sender);
    void KtSkinFormArrondieDestroy(TObject* Sender);
    void CBLanguesChange(TObject* Sender);
    void BtnValiderClick(TObject* Sender);

    const String& NomApplication() const { return FNomApplication; }

private:
    TypeDefinitionsLangues FLanguesOffertes;
    String FProgramme;
    std::unique_ptr<TStringList> FListeLangues;
    String FNomApplication;
};

namespace Fiche_ChoixLangue {

// Shows the dialog modally and frees it whatever happens.
void AfficherChoixLangue();
// The action "Langues ..." is shown only when more than one language is offered.
bool ActionLanguesVisible(const TypeDefinitionsLangues& ALangues);
bool ActionLanguesVisible();

} // namespace Fiche_ChoixLangue
