#pragma once
// The column chooser: a modal window over a two-list transfer where the user hides and shows
// the columns of a list (hidden on the left, shown on the right in display order), orders
// the shown ones and chooses how many of the leading ones are grouped (the levels marked
// Sigma). The rules stand in TEtatChoixColonne; the window keeps them in step with its
// transfer control, whose sides are the truth for what is shown. The dynamic variant adds a
// count box per family of columns above the lists.
//
//   Ref<IFicheCPChoixColonne> f = instanciateur->CreerFiche(parent);
//   f->ConstruireAffichage(descriptifs, 3, u"Personnalisation de la liste", true, 1, 3, false);
//   if (f->ShowModal() == 1) f->GetColonnesOrdonnees(disposition);

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "lists/grid/I_FicheCPChoixColonne.h"
#include "lists/selection/EtatChoixColonne.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <functional>
#include <vector>

class IDecorateurChoixColonne;
class ITransfertOrigineDestination;
class IUtilitaireAffichageColonneDynamique;
class TKtButton;
class TKtComboBox;
class TKtFlatBoutonImage;
class TKtGroupBox;
class TKtHTMLViewer;
class TKtLabel;
class TKtSkinPanel;
class TKtSkinTransfert;

// The window's texts.
namespace FicheCP_ChoixColonne {
extern const TChaineRessource RS_TitreGBDefinition;
extern const TChaineRessource RS_DefinitionCumuls;
extern const TChaineRessource RS_NombreCumuls;
extern const TChaineRessource RS_Valider;
extern const TChaineRessource RS_Annuler;
extern const TChaineRessource RS_LargeursParDefaut;
extern const TChaineRessource RS_ProblemeCumul;
extern const TChaineRessource RS_ModificationImpossible;
extern const TChaineRessource RS_ColonnesAffichees;
extern const TChaineRessource RS_ColonnesDisponibles;
extern const TChaineRessource RS_Toutes;
extern const TChaineRessource RS_Aucune;
} // namespace FicheCP_ChoixColonne

class TFicheCPChoixColonne : public TKtSkinForm, public virtual IFicheCPChoixColonne {
    KT_CLASSE(TFicheCPChoixColonne, TKtSkinForm)
public:
    explicit TFicheCPChoixColonne(TComponent* AOwner);
    ~TFicheCPChoixColonne() override;

    // --- IFicheCPChoixColonne ---
    void ConstruireAffichage(const std::vector<TypeDescriptifColonne>& ADescriptifs,
                             int32_t ANombreChoixCumuls, const String& ATitre,
                             bool ASansCumulPossible, int32_t ANombreCumuls,
                             int32_t ANombreCumulsMax, bool AAvecLibelleCourt) override;
    void DefinirActionLargeursParDefaut(TNotifyEvent AAction) override;
    void AffecterDecorateur(const Ref<IDecorateurChoixColonne>& ADecorateur) override;
    void RetirerDecorateur() override;
    void ViderDescriptifs() override;
    void SetCumulsSelonMarques(bool AValue) override { FEtat.FCumulsSelonMarques = AValue; }
    void SetAvecSurcolonnes(bool AValue) override { FEtat.FAvecSurcolonnes = AValue; }
    void DefinirSurcolonnes(const TypeSurcolonnes& ASurcolonnes, bool AAvecSurcolonnes) override;
    int32_t GetColonnesOrdonnees(TypeDispositionColonnes& AListe) override;
    std::vector<String> GetNomsColonnesAffichees() override;
    std::vector<TypeDescriptifColonne> GetDescriptifsColonnes() override;
    int32_t GetNombreCumuls() override { return FEtat.FNombreCumuls; }
    int32_t GetNombreCumulsMax() override { return FEtat.FNombreCumulsMax; }
    bool GetOrdreFige() override { return FEtat.FOrdreFige; }
    String GetNomColonneALaLigne(TypeListeSelection AZone, int32_t ALigne) override;
    const std::vector<String>& GetColonnesCumulees() override { return FEtat.FColonnesCumulees; }
    const TypeDescriptifs& GetDescriptifs() override { return FEtat.FDescriptifs; }
    int32_t ShowModal() override;
    bool GetCumulsSelonMarques() override { return FEtat.FCumulsSelonMarques; }

    // The level count chosen in the box (by item): refused with the message, the former
    // choice back.
    void CBNombresCumulsChange(TObject* ASender);
    // The drag title of a side's element at a 0-based index: its label, after its glyph or
    // picture, as HTML; empty outside the side.
    String TexteGlisser(TypeListeSelection AZone, int32_t AIndex);

    ITransfertOrigineDestination* Transfert() const { return FTransfert; }
    TKtSkinTransfert* ControleTransfert() const;
    const TEtatChoixColonne& Etat() const { return FEtat; }

    // --- from the form resource ---
    TKtSkinPanel* PanelPiedDePage = nullptr;
    TKtButton* BtnAnnuler = nullptr;
    TKtButton* BtnFermer = nullptr;
    TKtButton* BtnLargeursParDefaut = nullptr;
    TKtFlatBoutonImage* BtnFicheAide = nullptr;
    TKtGroupBox* GB_DefinitionCumul = nullptr;
    TKtSkinPanel* PanelDefinitionCumuls = nullptr;
    TKtHTMLViewer* HTMLViewerDefinitionCumuls = nullptr;
    TKtLabel* LabelNombreCumuls = nullptr;
    TKtComboBox* CBNombresCumuls = nullptr;

protected:
    void DoCreate() override;
    void AvantPremierAffichage() override;
    void DoPostResize() override;

    // The shown and hidden sides as the control holds them.
    TEtatChoixColonne::TElements Affiches() const;
    TEtatChoixColonne::TElements Caches() const;
    void Notifier();
    // The transfer control and the grouping section laid out for the window's size.
    void Disposer();

    TEtatChoixColonne FEtat;
    std::function<void()> FSurChangement;
    Ref<IDecorateurChoixColonne> FDecorateur;
    ITransfertOrigineDestination* FTransfert = nullptr; // the form's component

private:
    void RemplirNombresCumuls(int32_t ANombreChoixCumuls);
    void ConstruireListes();
    void RecalculerCumuls();
    bool AppliquerNombreCumuls(int32_t ANombre);
    bool AccepterDeplacement(int32_t ADe, int32_t AVers);
    void DeplacerElement(Cardinal AElement, Cardinal AVersElement);
    bool AutoriserFleche(int32_t ADelta);
    std::vector<int32_t> LignesSelection() const;
    void FormClose();

    TNotifyEvent FActionLargeurs;
    int32_t FIndexCombo = -1;
};

class TFicheCPChoixColonneDynamique : public TFicheCPChoixColonne {
    KT_CLASSE(TFicheCPChoixColonneDynamique, TFicheCPChoixColonne)
public:
    // Each family is prepared here.
    TFicheCPChoixColonneDynamique(
        TComponent* AOwner,
        const std::vector<Ref<IUtilitaireAffichageColonneDynamique>>& AUtilitaires);
    ~TFicheCPChoixColonneDynamique() override;

    // A family's count chosen: its columns added or removed.
    void ChoisirNombre(size_t AFamille, int32_t ANombre);
    // The count boxes, one per family with a caption (null for the others).
    const std::vector<TKtComboBox*>& BoitesFamilles() const { return FBoites; }

    TKtSkinPanel* FPanelDynamique = nullptr;

protected:
    void DoCreate() override;

private:
    std::vector<Ref<IUtilitaireAffichageColonneDynamique>> FUtilitaires;
    std::vector<TKtComboBox*> FBoites;
};
