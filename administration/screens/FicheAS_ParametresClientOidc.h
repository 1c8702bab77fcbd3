#pragma once
// The OpenID Connect delegation dialog: the name, the identity provider chosen among the
// server's models (the list put in again only when its date changed, no manual entry, the
// model applied without question), the discovery address the model brings (read-only) and
// the direct login. In the HTTP server's mode no service address is shown and the stored one
// is saved; the dialog writes the name inside the settings record.

#include "administration/delegations/Type_ParametresDelegations.h"
#include "administration/screens/FrameParametresClientDelegation.h"
#include "foundation/declarations/Type_ModeleConfigENT.h"

#include <cstdint>

class IFournisseurInformationOidc;
class TKtComboBox;

class TFicheParametresClientOidc : public TFrameParametresClientDelegation {
    KT_CLASSE(TFicheParametresClientOidc, TFrameParametresClientDelegation)
public:
    // AInformation: the administered application's (its display name); may be null.
    TFicheParametresClientOidc(IFournisseurInformationOidc* AFournisseur,
                               IMonsieurFiche* AMonsieurFiche,
                               const TypeTableauContexteAide& AFichesAide, bool AModeServeurHttp,
                               IInformationApplication* AInformation);
    ~TFicheParametresClientOidc() override;

    void Initialiser(const String& ATitre, const Ref<ICertificat>& ACertificat,
                     const String& AUrlPublique) override;
    // Validated: the stored record with the direct login, the name and the service address
    // typed; the provider's SetNom is not called.
    bool Executer() override;

    TKtSkinPanel* PanelEntete = nullptr;
    TKtSkinPanel* pnlSelectModel = nullptr;
    TKtSkinPanel* pnlSelection = nullptr;
    TKtLabel* LabelSelectModel = nullptr;
    TKtComboBox* cbModelesENT = nullptr;
    TKtFlatBoutonImage* btnMettreAJourModeles = nullptr;
    TKtLabel* LabelDescription = nullptr;
    TKtLabel* LabelDocumentation = nullptr;
    TKtSkinPanel* pnlUrlServeurOidc = nullptr;
    TKtLabel* lblTitreUrlWellKnown = nullptr;
    TKtEdit* EditUrlWellKnown = nullptr;
    TKtSkinPanel* pnlUrlDirect = nullptr;
    TKtSkinPanel* pnlUrlPublique = nullptr;
    TKtLabel* lblTitrelUrlPublique = nullptr;

    // The settings as last loaded (read, or a model applied).
    const TypeParametresOidc& Parametres() const { return FParametres; }
    // The documentation address of the model shown; empty without one.
    const String& UrlDocumentation() const { return FUrlDocumentation; }

    // The user's choice in the model list (its change event).
    void ChoisirModele();
    void AjusterDisposition() override;

protected:
    TypeParametresCommunsDelegation LireParametres() override;
    void EcrireParametres(const TypeParametresCommunsDelegation& AParametres) override;
    String UrlServiceCalculee(const String& AUrlDeService) override;
    std::vector<TWinControl*> PanneauxAjustables() override;
    void Resize() override;
    void DoCreate() override;

private:
    void RemplirModeles();
    void ChargerParametres(const TypeParametresOidc& AParametres);
    void SelectionnerModele(uint32_t AId);
    uint32_t ModeleSelectionne();
    void AfficherModele(uint32_t AId);
    void Actualiser();

    Ref<IFournisseurInformationOidc> FFournisseurOidc;
    TypeInfosModelesConfiguration FModeles;
    TDateTime FDateModeles{};
    String FUrlDocumentation;
    TypeParametresOidc FParametres;
    bool FDispositionEnCours = false;
};
