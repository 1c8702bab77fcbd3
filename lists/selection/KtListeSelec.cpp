#include "lists/selection/KtListeSelec.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "foundation/text/FormaterEntierMilliers.h"
#include "lists/data/I_InterfaceurListe.h"
#include "lists/grid/AscenseursListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/selection/ContenuSelec.h"
#include "lists/selection/InfoColonneListeSelec.h"
#include "lists/selection/TaillesListeSelec.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Minuteries.h"
#include "platform/vcl/RessourcesFiches.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

KT_DEFINIR_CLASSE(TListeSelec, TKtSkinFrame, IListeSelec, ISaisieCustomEdition)

namespace {

constexpr const Char* RS_LabelPar = u"Regrouper par :";
constexpr const Char* RS_Nouveau = u"Nouveau";
constexpr const Char* NomColonneCheck = u"Check";
constexpr int32_t LargeurColonneCheck = 18;

bool EstPseudo(TypeEtatCoche AEtat) {
    return AEtat == cEtatPseudoCoche || AEtat == cEtatPseudoMixte;
}

bool Contient(const TypeTableauLignes& ALignes, int32_t AValeur) {
    return std::find(ALignes.begin(), ALignes.end(), AValeur) != ALignes.end();
}

} // namespace

static TypeTableauLignes EnTableauLignes(const TypeEnsemble<int32_t>& AEnsemble) {
    TypeTableauLignes t;
    t.reserve(size_t(AEnsemble.Nombre()));
    for (int32_t v : AEnsemble)
        t.push_back(v);
    return t;
}

namespace {

void AjouterLignes(TypeEnsemble<int32_t>& AEnsemble, const TypeTableauLignes& ALignes) {
    for (int32_t v : ALignes)
        AEnsemble.Ajouter(v);
}

void RetirerLigne(TypeEnsemble<int32_t>& AEnsemble, int32_t AValeur) {
    AEnsemble.RetirerTableau({AValeur});
}

// Its design at 96 dpi.
void RessourceListeSelec(TListeSelec& AFrame) {
    OuvrirFiche(AFrame, {.HorzScrollBarVisible = false,
                         .VertScrollBarVisible = false,
                         .Size = TSize{251, 304},
                         .TabStop = true});
    AFrame.PanelTri = plateforme::EnfantFiche<TKtSkinPanel>(AFrame, &AFrame, u"PanelTri", alTop);
    AFrame.PanelTri->SetHeight(21);
    AFrame.LabelPar =
        plateforme::EnfantFiche<TKtLabel>(AFrame, AFrame.PanelTri, u"LabelPar", alNone);
    AFrame.LabelPar->SetBounds(0, 0, 41, 13);
    AFrame.LabelPar->SetLayout(tlCenter);
    AFrame.ComboBoxTri =
        plateforme::EnfantFiche<TKtComboBox>(AFrame, AFrame.PanelTri, u"ComboBoxTri", alNone);
    AFrame.ComboBoxTri->SetBounds(51, 0, 60, AFrame.ComboBoxTri->Height());
    AFrame.ListeChoix =
        plateforme::EnfantFiche<TKtSkinListe>(AFrame, &AFrame, u"ListeChoix", alClient);
    TKtSkinListe* l = AFrame.ListeChoix;
    l->SetFixedCols(0);
    l->SetFixedRows(0);
    l->SetColCount(1);
    l->SetRowCount(6);
    l->SetDefaultMinColWidth(0);
    l->SetDefaultColWidth(150);
    l->SetScrollBars(ssVertical);
    l->SetShowHintTitre(true);
    l->SetParentShowHint(false);
    l->SetOrmelOptions({});
    l->SetAvecBoutonExportCSV(false);
    l->SetHintCursor(TCursor(2));
}

} // namespace

KT_RESSOURCE_FICHE(TListeSelec, RessourceListeSelec)

// The frame's state as its provider's defaults read it.
class TVueCadreListeSelec : public ICadreContenuSelec {
public:
    explicit TVueCadreListeSelec(TListeSelec* AListe) : FListe(AListe) {}
    TypeOptionsListeSelec GetOptions() const override { return FListe->Options(); }
    int32_t GetNombreLignes() const override { return FListe->NombreLignes(); }
    TypeLignesSelec GetSelection() const override {
        return EnTableauLignes(FListe->GetSelection());
    }
    TypeLignesSelec GetDeselection() const override {
        return EnTableauLignes(FListe->GetDeselection());
    }
    void SetEtatCoche(int32_t ALigne, uint8_t AEtat, uint8_t AMode, bool AUnique) override {
        FListe->SetEtatCoche(ALigne, AEtat, AMode, AUnique);
    }
    TypeEtatCoche GetEtatCocheGeneraleStd() override { return FListe->GetEtatCocheGeneraleStd(); }
    TypeLignesSelec GetLignesDEtatCocheInitial(TypeEtatCoche AEtat) const override {
        return FListe->GetLignesDEtatCocheInitial(AEtat);
    }
    TypeLignesSelec GetLignesDEtatsCoches(TypeEtatsCoche AEtats) override {
        return FListe->GetLignesDEtatsCoches(AEtats);
    }
    bool RechercheVisible() const override { return FListe->ListeChoix->RechercheAffichee(); }
    TypeLignesSelec FiltrerVisibles(const TypeLignesSelec& ALignes) override {
        return FListe->FiltrerVisibles(ALignes);
    }
    void ViderCellulesSelectionnees() override { FListe->ViderCellulesSelectionnees(); }
    int32_t GetHauteurLigneDefaut() const override {
        return FListe->ListeChoix->DefaultRowHeight();
    }

private:
    TListeSelec* FListe;
};

// --- construction ------------------------------------------------------------------------------

TListeSelec::TListeSelec(TComponent* AOwner, IContainerListeSelec* AContainer)
    : TKtSkinFrame(AOwner), FContainer(AContainer) {
    OnPostInitSkinData = [this](TObject*) { SetLibelleRegroupement(LabelPar->Caption()); };
}

TListeSelec::TListeSelec(TSurPanneau, TWinControl* APanneau, IContainerListeSelec* AContainer)
    : TKtSkinFrame(APanneau), FContainer(AContainer), FSurPanneau(true) {
    OnPostInitSkinData = [this](TObject*) { SetLibelleRegroupement(LabelPar->Caption()); };
}

void TListeSelec::InitialiserFrame() {
    TKtSkinFrame::InitialiserFrame();
    InitialiserCommun();
    if (FSurPanneau) {
        FNombreLignesMax = INT32_MAX;
        Constraints()->SetMinWidth(0);
        ListeChoix->SetAvecBoutonExportCSV(true);
        ListeChoix->SetScrollBars(ssVertical);
    } else {
        ListeChoix->SetHauteurLignes(0);
        ListeChoix->SetScrollBars(ssBoth);
        ListeChoix->SetAvecBoutonExportCSV(false);
    }
}

TListeSelec::~TListeSelec() {
    if (FContenu) FContenu->DelierCadre(this);
}

void TListeSelec::Lier(TContenuSelec* AContenu) {
    if (FContenu && FContenu != AContenu) FContenu->DelierCadre(this);
    FContenu = AContenu;
    if (!FVueContenu) FVueContenu = std::make_unique<TVueCadreListeSelec>(this);
    FContenu->LierCadre(this, FVueContenu.get());
    ListeChoix->SetInterfaceur(FContenu->GetInterfaceur().Get());
}

void TListeSelec::ViderCellulesSelectionnees() {
    FCellulesSelectionnees.clear();
    ListeChoix->ViderSelection();
}

void TListeSelec::InitialiserCommun() {
    FGrille = ListeChoix->Liste();
    ListeChoix->OnResize = [this](TObject*) { ListeChoixResize(); };
    SetAlign(alNone);
    LabelPar->SetAutoSize(true);
    LabelPar->SetTop(3);
    ComboBoxTri->SetTop(0);
    LabelPar->SetCaption(RS_LabelPar);
    FNombreLignesMax = 25;
    FNombreLignesTitre = 0;
    const int32_t largeur = ListeChoix->ClientWidth() - GetLargeurHorsColonnes();
    DefinirColonnes({0}, {largeur}, {}, {});
    DefinirRegroupements({}, 0, nullptr);
    LibelleCreationCourt = RS_Nouveau;
    LibelleCreationLong = RS_Nouveau;
    FTimerDefilement = Creer<TTimer>(this);
    FTimerDefilement->SetEnabled(false);
}

void TListeSelec::Placer(TWinControl* AParent, int32_t ALeft, int32_t ATop) {
    SetParent(nullptr);
    SetLeft(ALeft);
    SetTop(ATop);
    if (AParent) SetAnchors(AParent->Anchors());
    SetParent(AParent);
}

void TListeSelec::SetHauteurMin(int32_t AHauteur) {
    FHauteurMin = AHauteur;
    if (Height() < AHauteur) SetHeight(AHauteur);
}

void TListeSelec::SetAvecBoutonExportCSV(bool AValue) {
    ListeChoix->SetAvecBoutonExportCSV(AValue);
}

void TListeSelec::SetLibelleRegroupement(const String& ATexte) {
    LabelPar->SetCaption(ATexte);
    ComboBoxTri->SetLeft(LabelPar->Left() + LabelPar->Width() + KtControlsUtils::DpiEcran(3));
}

void TListeSelec::DefinirRegroupements(const std::vector<String>& AChoix, int32_t ASelection,
                                       std::function<void(TListeSelec*, int32_t)> AHandler) {
    ComboBoxTri->Clear();
    for (const String& c : AChoix)
        ComboBoxTri->Items()->Add(c);
    if (!AChoix.empty())
        ComboBoxTri->SetItemIndex(
            ASelection >= 0 && ASelection < int32_t(AChoix.size()) ? ASelection : 0);
    ComboBoxTri->SetWidth(ComboBoxTri->AjusterLargeurListe());
    SurChangementRegroupement = std::move(AHandler);
    PanelTri->SetVisible(ComboBoxTri->Items()->Count() > 0);
}

// --- options and content -----------------------------------------------------------------------

void TListeSelec::SetOptions(TypeOptionsListeSelec AOptions) {
    FOptions = AOptions;
    FAvecSelectionEtCoche =
        FOptions.Contient(cSelecAvecCheck) &&
        (FOptions.Contient(cSelecEditableDoubleClic) || FOptions.Contient(cSelecEditableCrayon) ||
         FOptions.Contient(cSelecSupprPoubelle) || FOptions.Contient(cSelecSupprAvecInfoFantome) ||
         FOptions.Contient(cSelecSupprSansInfoFantome) || FOptions.Contient(cSelecLectureSeule) ||
         FOptions.Contient(cSelecAvecBoutonsFleches));
    // A pure check list shows no selection.
    if (FOptions.Contient(cSelecAvecCheck) && !FAvecSelectionEtCoche) {
        FOptions.Exclure(cSelecAvecMultiSelection);
        FOptions.Inclure(cSelecSansColorierSelection);
    }
    FOptionsDefinies = true;
}

void TListeSelec::SetColonnesTri(int32_t ACle1, int32_t ACle2) {
    FColonneTri1 = ACle1;
    FColonneTri2 = ACle2;
}

int32_t TListeSelec::NombreLignesFixes() const {
    return FNombreLignesTitre + (FOptions.Contient(cSelecAvecLigneNouveau) ? 1 : 0);
}

void TListeSelec::AppliquerLignesFixes() {
    const int32_t fixes = NombreLignesFixes();
    if (ListeChoix->RowCount() < fixes) ListeChoix->SetRowCount(fixes);
    ListeChoix->SetFixedRows(fixes);
}

bool TListeSelec::AffecterContenu(TContenuSelec* AContenu, TypeOptionsListeSelec AOptions) {
    SetOptions(AOptions);
    if (FContenu) {
        for (TInfosLibelle* l : {ListeChoix->LibelleSelection(), ListeChoix->LibelleExtraction()})
            if (l) l->SetAutomatique(true);
        ListeChoix->ViderColonnes();
        ReconstruireColonnes();
    }
    Lier(AContenu);
    AppliquerLignesFixes();
    FContenu->SurAffectation(this);
    if (FColonneTri1 >= 0) FContenu->Trier(nullptr, FColonneTri1, FColonneTri2);
    TypeTableauLignes choisies, decochees;
    if (FContenu->Remplir(this, choisies, decochees, FNombreLignes, false)) return false;
    AjouterAuxEnsembles(choisies, decochees);
    Construire();
    return true;
}

void TListeSelec::AffecterContenuEnum(TContenuSelecSimple* AContenu, int32_t ANombre,
                                      int32_t AChoisie, TypeOptionsListeSelec AOptions,
                                      int32_t ALargeur) {
    AOptions.Exclure(cSelecAvecMultiSelection);
    AOptions.Exclure(cSelecAvecCheck);
    SetOptions(AOptions);
    FNombreLignes = ANombre;
    FSelection.Vider();
    if (AChoisie >= 0) FSelection.Ajouter(AChoisie);
    FDeselection.Vider();
    if (ALargeur > 0 && FColonnesAffichees.size() <= 1 && !FColonnes.empty())
        FLargeursCourantes[FColonnes.front()] =
            (ALargeur - GetLargeurHorsColonnes()) / KtControlsUtils::DpiEcran(1);
    Lier(AContenu);
    AppliquerLignesFixes();
    FContenu->SurAffectation(this);
    Construire();
}

void TListeSelec::AffecterContenuEnum(TContenuSelecSimple* AContenu, int32_t ANombre,
                                      const TypeTableauLignes& AChoisies,
                                      TypeOptionsListeSelec AOptions, int32_t ALargeur) {
    if (AOptions.Contient(cSelecAvecCheck))
        AOptions.Inclure(cSelecSansColorierSelection);
    else if (!FAvecSelectionEtCoche) {
        AOptions.Exclure(cSelecSansColorierSelection);
        AOptions.Inclure(cSelecAvecMultiSelection);
    }
    SetOptions(AOptions);
    FNombreLignes = ANombre;
    FSelection.Vider();
    AjouterLignes(FSelection, AChoisies);
    FDeselection.Vider();
    if (!FColonnes.empty())
        FLargeursCourantes[FColonnes.front()] = ALargeur / KtControlsUtils::DpiEcran(1);
    Lier(AContenu);
    AppliquerLignesFixes();
    FContenu->SurAffectation(this);
    Construire();
}

TContenuSelec* TListeSelec::DetacherContenu() {
    TContenuSelec* c = FContenu;
    if (c) {
        if (Ref<IInterfaceurListe> i = c->GetInterfaceur()) {
            i->SetSurModification(nullptr);
            i->SetSurDestruction(nullptr);
        }
        ListeChoix->SetInterfaceur(nullptr);
        c->DelierCadre(this);
    }
    FContenu = nullptr;
    return c;
}

void TListeSelec::Construire() {
    ListeChoix->BeginUpdate();
    if (FOptions.Contient(cSelecAvecCheck)) {
        AssurerColonneCheck();
        FEtatsCocheInitiaux.clear();
        for (int32_t n = 0; n < FNombreLignes; ++n)
            if (FContenu->EstLigneAvecCoche(n))
                FEtatsCocheInitiaux[n] = FContenu->GetEtatCoche(this, n);
    }
    if (FColonneTri1 < 0) FOptions.Exclure(cSelecParseurSurColonneDeTri);
    ListeChoix->SetAvecBoutonsFleches(FOptions.Contient(cSelecAvecBoutonsFleches));
    ListeChoix->SetAvecBoutonRecherche(!FOptions.Contient(cSelecSansBoutonRecherche));
    ListeChoix->SetAvecBoutonCrayon(FOptions.Contient(cSelecEditableCrayon));
    ListeChoix->SetAvecBoutonPoubelle(FOptions.Contient(cSelecSupprPoubelle));
    TOrmelOptions ormel;
    if (ListeChoix->OrmelOptions().Contient(AvecSelectionFixedCol))
        ormel.Inclure(AvecSelectionFixedCol);
    if (FOptions.Contient(cSelecAvecMultiSelection)) ormel.Inclure(AvecMultiSelec);
    if (FOptions.Contient(cSelecEditableDoubleClic) && !FOptions.Contient(cSelecAvecCheck))
        ormel.Inclure(AvecModification);
    if (FOptions.Contient(cSelecSupprAvecInfoFantome)) ormel.Inclure(AvecSuppression);
    if (FOptions.Contient(cSelecDropAvecInfoFantome)) ormel.Inclure(AvecDragDrop);
    if (FOptions.Contient(cSelecAvecLigneNouveau)) ormel.Inclure(AvecCreation);
    ListeChoix->SetOrmelOptions(ormel);
    if (FOptions.Contient(cSelecSelectionCellule)) {
        TListOptions o = ListeChoix->Options();
        o.Inclure(goCellSelect);
        ListeChoix->SetOptions(o);
    }
    AppliquerLignesFixes();
    ListeChoix->SetAvecCocheSelection(FOptions.Contient(cSelecAvecCheck));
    ListeChoix->SetShowHintTitre(true);
    if (FOptions.Contient(cSansAjusterLargeurAuto))
        ListeChoix->SetScrollBars(ssBoth);
    else if (FOptions.Contient(cSelecSansScrollBars))
        ListeChoix->SetScrollBars(ssNone);
    if (FOptions.Contient(cSelecAvecColonnesManuelles)) {
        TListOptions o = ListeChoix->Options();
        o.Inclure(goColSizing);
        if (ListeChoix->AvecBoutonCle()) o.Inclure(goColMoving);
        ListeChoix->SetOptions(o);
    }
    int32_t rang = 1;
    for (int32_t c : FChaineCreation) {
        const int32_t g = GetColonneGrille(c);
        if (g >= 0) ListeChoix->SetOrdreSaisieCreation(g, rang++);
    }
    if (FOptions.Contient(cSansAjusterLargeurAuto))
        for (int32_t c : FColonnesAffichees)
            SetLargeurColonne(c, FLargeursDeclarees[c], false);
    FConstruit = true;
    ListeChoix->EndUpdate();
    Rafraichir();
    ActualiserBoutons();
    if (FColonneTri1 >= 0) FContenu->Trier(this, FColonneTri1, FColonneTri2);
    if (!FOptions.Contient(cSelecSansColorierSelection)) ListeChoix->MontrerSelection();
    FContenu->ApresConstruction(this);
}

bool TListeSelec::Actualiser(bool AGarder) {
    return Actualiser(AGarder, {}, {});
}

bool TListeSelec::Actualiser(bool AGarder, const TypeTableauLignes& AChoisies,
                             const TypeTableauLignes& ADecochees) {
    TypeTableauLignes choisies, decochees;
    TableauxEnsembles(choisies, decochees);
    choisies.insert(choisies.end(), AChoisies.begin(), AChoisies.end());
    decochees.insert(decochees.end(), ADecochees.begin(), ADecochees.end());
    FContenu->SurDefilement(this);
    if (!AGarder) {
        ListeChoix->ViderSelection();
        FCellulesSelectionnees.clear();
        if (FAvecSelectionEtCoche) NotifierSelection();
    }
    int32_t nombre = FNombreLignes;
    if (FContenu->Remplir(this, choisies, decochees, nombre, AGarder)) return false;
    FNombreLignes = nombre;
    AjouterAuxEnsembles(choisies, decochees);
    MettreAJourSelection(true, true);
    Rafraichir();
    return true;
}

void TListeSelec::RafraichirAvecHauteur(int32_t AHauteur) {
    PanelTri->SetVisible(ComboBoxTri->Items()->Count() > 0);
    FRafraichissementEnCours = true;
    ListeChoix->SetNombreLignes(FNombreLignes, 0);
    if (FNombreLignes > 0) AdapterHauteursLignes();
    if (!FOptions.Contient(cSelecAvecCheck)) ListeChoix->ViderSelection();
    TListOptions o = ListeChoix->Options();
    if (FOptions.Contient(cSelecSansSeparateurColonne)) {
        o.Exclure(goFixedVertLine);
        o.Exclure(goVertLine);
    } else {
        o.Inclure(goFixedVertLine);
        o.Inclure(goVertLine);
    }
    ListeChoix->SetOptions(o);
    if (!FOptions.Contient(cSelecAvecCheck) && !FOptions.Contient(cSelecSansColorierSelection))
        for (int32_t n : FSelection)
            if (n >= 0 && n < FNombreLignes) ListeChoix->SelectionnerLigne(Cardinal(n + 1));
    int32_t largeur = GetLargeurIdeale();
    int32_t hauteur = AHauteur > 0 ? AHauteur : GetHauteurIdeale();
    hauteur = std::min(FHauteurMax, std::max(FHauteurMin, hauteur));
    largeur = std::min(FLargeurMax, largeur);
    if (FContainer)
        FContainer->TailleDemandee(this, largeur, hauteur);
    else if (Align() == alLeft)
        SetWidth(largeur);
    else if (Align() != alClient)
        SetBounds(Left(), Top(), largeur, hauteur);
    if (!FOptions.Contient(cSansAjusterLargeurAuto)) AjusterLargeursColonnes(Width(), false, 0);
    FRafraichissementEnCours = false;
}

TypeEtatValidation TListeSelec::Valider() {
    TypeTableauLignes choisies, decochees;
    TableauxEnsembles(choisies, decochees);
    TypeEtatValidation etat = cValidationAbort;
    try {
        if (FContenu->Valider(this, choisies, decochees)) {
            etat = cValidationOk;
        } else {
            etat = cValidationDebut;
            int32_t nombre = FNombreLignes;
            if (FContenu->Remplir(this, choisies, decochees, nombre, false)) {
                etat = cValidationAbort;
            } else {
                FNombreLignes = nombre;
                AjouterAuxEnsembles(choisies, decochees);
                Rafraichir();
            }
        }
    } catch (...) {
        // A validation that raised did not happen: the selector must not close as accepted.
        NotifierValidation(cValidationAbort);
        throw;
    }
    NotifierValidation(etat);
    return etat;
}

void TListeSelec::NotifierValidation(TypeEtatValidation AEtat) {
    if (!FOptions.Contient(cSelecEditionPure) && FContainer)
        FContainer->ValidationTerminee(this, AEtat);
}

bool TListeSelec::EstValidable() {
    if (FOptions.Contient(cSelecSelectionVideNonValidable) && !ASelection()) return false;
    if (FOptions.Contient(cSelecLectureSeule)) return false;
    if (FOptions.Contient(cSelecToujoursValidable)) return true;
    if (!FContenu) return false;
    TypeTableauLignes choisies, decochees;
    TableauxEnsembles(choisies, decochees);
    return FContenu->EstValidableContenu(this, choisies, decochees);
}

void TListeSelec::Invalider() {
    ListeChoix->Invalidate();
}

// --- choice and checks ------------------------------------------------------------------------

bool TListeSelec::EstLigneNouveau(int32_t ALigne) const {
    return ALigne == -1 && FOptions.Contient(cSelecAvecLigneNouveau);
}

bool TListeSelec::EstLigneTitre(int32_t ALigne) const {
    return ALigne < -1 || (ALigne == -1 && !FOptions.Contient(cSelecAvecLigneNouveau));
}

TypeEtatCoche TListeSelec::EtatContenu(int32_t ALigne) {
    return FContenu ? FContenu->GetEtatCoche(this, ALigne) : cEtatDecoche;
}

bool TListeSelec::EstSelectionne(int32_t ALigne) {
    if (FSelection.Contient(ALigne)) return true;
    return FOptions.Contient(cSelecAvecCheck) && !FDeselection.Contient(ALigne) &&
           EtatContenu(ALigne) == cEtatCoche;
}

TypeEtatCoche TListeSelec::GetEtatCocheEffectif(int32_t ALigne) {
    if (ALigne < 0) return FContenu ? FContenu->GetEtatCocheGenerale(this) : cEtatDecoche;
    if (FSelection.Contient(ALigne)) return cEtatCoche;
    if (FDeselection.Contient(ALigne)) return cEtatDecoche;
    return EtatContenu(ALigne);
}

TypeTableauLignes TListeSelec::GetNumerosSelectionnes() {
    TypeTableauLignes r;
    if (FOptions.Contient(cSelecAvecCheck)) {
        for (int32_t n = 0; n < FNombreLignes; ++n)
            if (EstSelectionne(n)) r.push_back(n);
        // Chosen lines beyond the count still count.
        for (int32_t n : FSelection)
            if (n < 0 || n >= FNombreLignes) r.push_back(n);
        std::sort(r.begin(), r.end());
    } else {
        r = EnTableauLignes(FSelection);
    }
    return r;
}

TypeTableauLignes TListeSelec::GetNumerosCourants() {
    if (!FAvecSelectionEtCoche) return GetNumerosSelectionnes();
    TypeTableauLignes r;
    for (Cardinal l : ListeChoix->GetTableauSelection())
        r.push_back(int32_t(l) - 1);
    return r;
}

bool TListeSelec::ASelection() {
    if (FSelection.Nombre() > 0) return true;
    if (!FOptions.Contient(cSelecAvecCheck)) return false;
    for (int32_t n = 0; n < FNombreLignes; ++n)
        if (!FDeselection.Contient(n) && EtatContenu(n) != cEtatDecoche) return true;
    return false;
}

bool TListeSelec::EstSelectionnable(int32_t ALigne, int32_t AColonne) {
    bool s = FContenu->EstSelectionnable(this, ALigne, AColonne);
    FContenu->AutoriserSelection(this, ALigne, AColonne, s);
    return s;
}

TypeTableauLignes TListeSelec::GetNumerosSelectionnablesColonne() {
    TypeTableauLignes r;
    if (FColonneCourante < 0 || FColonneCourante >= int32_t(FColonnesAffichees.size())) return r;
    const int32_t colonne = FColonnesAffichees[size_t(FColonneCourante)];
    for (int32_t n = 0; n < FNombreLignes; ++n)
        if (FContenu->EstSelectionnable(this, n, colonne)) r.push_back(n);
    return FiltrerVisibles(r);
}

void TListeSelec::GererCocheUnique(int32_t ALigne) {
    for (int32_t m : GetLignesDEtatsCoches(
             TypeEtatsCoche{cEtatCoche, cEtatMixte, cEtatPseudoCoche, cEtatPseudoMixte})) {
        if (m == ALigne || FContenu->AutoriserCoSelection(this, m, ALigne)) continue;
        FContenu->AvantDecochage(this, m);
        SetEtatCoche(m, 0, 2, true);
    }
}

void TListeSelec::BasculerCoche(int32_t ALigne, int32_t AMode) {
    if (!FContenu->EstCocheModifiable(ALigne)) return;
    const TypeTableauLignes lies = FContenu->GetNumerosLies(ALigne);
    const TypeEtatCoche s = FContenu->GetEtatCoche(this, ALigne);
    const bool unique = AMode == 0 && FOptions.Contient(cSelecAvecCheck);
    bool coche = false;
    if (FSelection.Contient(ALigne)) {
        for (int32_t l : lies) {
            RetirerLigne(FSelection, l);
            if (s != cEtatDecoche) FDeselection.Ajouter(l);
        }
    } else if (FDeselection.Contient(ALigne)) {
        for (int32_t l : lies) {
            RetirerLigne(FDeselection, l);
            if (s == cEtatDecoche) FSelection.Ajouter(l);
        }
        if (unique) GererCocheUnique(ALigne);
        coche = true;
    } else if (s == cEtatDecoche || s == cEtatMixte) {
        for (int32_t l : lies)
            FSelection.Ajouter(l);
        if (unique) GererCocheUnique(ALigne);
        coche = true;
    } else if (s == cEtatCoche) {
        for (int32_t l : lies)
            FDeselection.Ajouter(l);
    } else {
        return; // a pseudo state that neither set holds
    }
    if (AMode == 0)
        for (int32_t l : lies)
            ApresChangementCoche(l, coche);
}

void TListeSelec::ApresChangementCoche(int32_t /*ALigne*/, bool ACoche) {
    if (MettreAJourSelection(ACoche, true))
        Actualiser(true);
    else
        Invalider();
    AfficherTailleSelection();
    ActualiserBoutons();
}

void TListeSelec::SetEtatCoche(int32_t ALigne, int32_t AEtat, int32_t AMode, bool AUnique) {
    const TypeEtatCoche s = FContenu->GetEtatCoche(this, ALigne);
    switch (AEtat) {
    case 0:
        RetirerLigne(FSelection, ALigne);
        if (s != cEtatDecoche && !EstPseudo(s)) FDeselection.Ajouter(ALigne);
        break;
    case 1:
        RetirerLigne(FDeselection, ALigne);
        if (s != cEtatCoche) FSelection.Ajouter(ALigne);
        if (AUnique) GererCocheUnique(ALigne);
        break;
    default:
        RetirerLigne(FSelection, ALigne);
        RetirerLigne(FDeselection, ALigne);
        if (AUnique) GererCocheUnique(ALigne);
        break;
    }
    if (AMode != 2) ApresChangementCoche(ALigne, AEtat == 1);
}

void TListeSelec::SetNumerosSelectionnes(const TypeTableauLignes& ALignes) {
    const bool avecCoche = FOptions.Contient(cSelecAvecCheck);
    std::vector<int32_t> traitees;
    TypeTableauLignes candidates;
    for (int32_t n = 0; n < FNombreLignes; ++n)
        candidates.push_back(n);
    for (int32_t n : ALignes)
        if (n >= FNombreLignes || n < 0) candidates.push_back(n);
    for (int32_t n : candidates) {
        if (Contient(ALignes, n) == EstSelectionne(n) || Contient(traitees, n)) continue;
        if (avecCoche) {
            if (!EstSelectionnable(n, -1)) continue;
            BasculerCoche(n, 1);
        } else if (FSelection.Contient(n)) {
            RetirerLigne(FSelection, n);
        } else {
            FSelection.Ajouter(n);
        }
        for (int32_t l : FContenu->GetNumerosLies(n))
            traitees.push_back(l);
    }
    MettreAJourSelection(true, true);
    AfficherTailleSelection();
    Invalider();
}

void TListeSelec::SelectionnerNumeros(const TypeTableauLignes& ALignes) {
    if (FOptions.Contient(cSelecAvecCheck) && !FAvecSelectionEtCoche) return;
    ListeChoix->ViderSelection();
    for (int32_t n : ALignes)
        ListeChoix->SelectionnerLigne(Cardinal(n + 1));
}

void TListeSelec::AffecterSelection(const TypeTableauLignes& AChoisies,
                                    const TypeTableauLignes& ADecochees) {
    AjouterAuxEnsembles(AChoisies, ADecochees);
    MettreAJourSelection(true, true);
}

bool TListeSelec::MettreAJourSelection(bool AAjout, bool AParClic) {
    bool verifiee = false;
    if (FContenu) {
        TypeTableauLignes choisies, decochees;
        TableauxEnsembles(choisies, decochees);
        const bool completee =
            FContenu->CompleterSelection(this, AAjout, AParClic, choisies, decochees);
        verifiee = FContenu->VerifierSelection(this, choisies, decochees);
        if (completee || verifiee) AjouterAuxEnsembles(choisies, decochees);
    }
    if (!FOptions.Contient(cSelecAvecCheck) &&
        !(FOptions.Contient(cSelecSelectionCellule) && !FCellulesSelectionnees.empty())) {
        ListeChoix->ViderSelection();
        if (!FOptions.Contient(cSelecSansColorierSelection))
            for (int32_t n : GetNumerosSelectionnes())
                if (n >= 0 && n < FNombreLignes) ListeChoix->SelectionnerLigne(Cardinal(n + 1));
    }
    NotifierSelection();
    ActualiserBoutons();
    return verifiee;
}

void TListeSelec::NotifierSelection() {
    if (!FOptions.Contient(cSelecEditionPure) && FContainer) FContainer->SelectionModifiee(this);
}

void TListeSelec::AfficherTailleSelection() {
    if (!FOptions.Contient(cSelecAvecCheck)) return;
    TInfosLibelle* l = ListeChoix->LibelleSelection();
    if (l && l->Visible() && !l->Automatique())
        l->SetCaption(FormaterEntierMilliers(FSelection.Nombre()));
}

void TListeSelec::ActualiserBoutons() {
    ListeChoix->MettreAJourBoutons();
}

TypeEtatCoche TListeSelec::GetEtatCocheGeneraleStd() {
    const TypeTableauLignes avecCoche = FiltrerVisibles(GetLignesAvecCoche());
    const TypeTableauLignes choisies = GetNumerosSelectionnes();
    if (choisies.empty()) return cEtatDecoche;
    for (int32_t n : avecCoche)
        if (!std::binary_search(choisies.begin(), choisies.end(), n)) return cEtatMixte;
    return cEtatCoche;
}

int32_t TListeSelec::GetNbChoix() {
    return int32_t(GetLignesCochesEditables().size());
}

TypeTableauLignes TListeSelec::GetLignesAvecCoche() {
    TypeTableauLignes r;
    for (int32_t n = 0; n < FNombreLignes; ++n)
        if (FContenu->EstLigneAvecCoche(n)) r.push_back(n);
    return r;
}

TypeTableauLignes TListeSelec::GetLignesCochesEditables() {
    TypeTableauLignes r;
    for (int32_t n = 0; n < FNombreLignes; ++n)
        if (FContenu->EstCocheModifiable(n)) r.push_back(n);
    return r;
}

TypeTableauLignes TListeSelec::GetLignesCocheesNonEditables() {
    TypeTableauLignes r;
    for (int32_t n = 0; n < FNombreLignes; ++n) {
        const auto e = FEtatsCocheInitiaux.find(n);
        if (FContenu->EstLigneAvecCoche(n) && e != FEtatsCocheInitiaux.end() &&
            e->second == cEtatCoche && !FContenu->EstCocheModifiable(n))
            r.push_back(n);
    }
    return r;
}

TypeTableauLignes TListeSelec::GetLignesDEtatCocheInitial(TypeEtatCoche AEtatInitial) {
    TypeTableauLignes r;
    for (int32_t n = 0; n < FNombreLignes; ++n) {
        const auto e = FEtatsCocheInitiaux.find(n);
        if (FContenu->EstLigneAvecCoche(n) && e != FEtatsCocheInitiaux.end() &&
            e->second == AEtatInitial)
            r.push_back(n);
    }
    return r;
}

TypeTableauLignes TListeSelec::GetLignesDEtatsCoches(TypeEtatsCoche AEtats) {
    TypeTableauLignes r;
    for (int32_t n = 0; n < FNombreLignes; ++n)
        if (FContenu->EstLigneAvecCoche(n) && AEtats.Contient(GetEtatCocheEffectif(n)))
            r.push_back(n);
    return r;
}

TypeTableauLignes TListeSelec::FiltrerVisibles(const TypeTableauLignes& ALignes) {
    if (!ListeChoix->RechercheAffichee()) return ALignes;
    TypeTableauLignes r;
    for (int32_t n : ALignes)
        if (ListeChoix->GetRowHeights(GetLigneGrille(n)) > 0) r.push_back(n);
    return r;
}

void TListeSelec::AjouterAuxEnsembles(const TypeTableauLignes& AChoisies,
                                      const TypeTableauLignes& ADecochees) {
    AjouterLignes(FSelection, AChoisies);
    AjouterLignes(FDeselection, ADecochees);
}

void TListeSelec::TableauxEnsembles(TypeTableauLignes& AChoisies,
                                    TypeTableauLignes& ADecochees) const {
    AChoisies = EnTableauLignes(FSelection);
    ADecochees = EnTableauLignes(FDeselection);
}

void TListeSelec::DessinerTitre(int32_t ARangee, int32_t AColonne, TCanvas* ACanvas,
                                const TRect& ARect) {
    if (FContenu) FContenu->DessinerTitre(this, ARangee, AColonne, ACanvas, ARect);
}

void TListeSelec::DessinerCoche(const TRect& ARect, TypeEtatCoche AEtat, bool APetit, bool AInactif,
                                bool ATitre) {
    TypeCocheSelec c = csPasDeCoche;
    switch (AEtat) {
    case cEtatDecoche:
        c = AInactif ? csCocheVideInactiveAvecCadre : csCocheVideAvecCadre;
        break;
    case cEtatCoche:
    case cEtatPseudoCoche:
        c = AInactif ? csCocheVerteInactiveAvecCadre : csCocheVerteAvecCadre;
        break;
    case cEtatMixte:
    case cEtatPseudoMixte:
        c = AInactif ? csCocheGriseInactiveAvecCadre : csCocheGriseAvecCadre;
        break;
    }
    if (ATitre)
        FGrille->PeintresImages().DrawStdCocheTitle(ARect, c);
    else
        FGrille->PeintresImages().DrawStdCoche(ARect, c, APetit);
}

void TListeSelec::DessinerCellule(int32_t AColonne, int32_t ARangee, const TRect& ARect) {
    if (!FContenu) return;
    const int32_t ligne = GetNumeroLigne(ARangee);
    if (ligne < 0) return;
    if (AColonne == -1) {
        if (FContenu->EstLigneAvecCoche(ligne))
            DessinerCoche(ARect, GetEtatCocheEffectif(ligne), true,
                          !FContenu->EstCocheModifiable(ligne) ||
                              FOptions.Contient(cSelecLectureSeule),
                          false);
        return;
    }
    TCanvas* canvas = ListeChoix->GetCanvas();
    if (!canvas) return;
    TRect r = ARect;
    r.Left += KtControlsUtils::DpiEcran(4);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextRect(r, r.Left, r.Top + (r.Height() - canvas->TextHeight(u"Mg")) / 2,
                     FContenu->GetTexteCellule(this, AColonne, ligne));
}

// --- ISaisieCustomEdition ----------------------------------------------------------------------

void TListeSelec::GetRectSaisie(TRect& ARect, const TRect& ARectCellule) {
    Ref<ISaisieCustomEdition> s;
    if (Supports(static_cast<IInterface*>(static_cast<TInterfacesComposant*>(ListeChoix)), s))
        s->GetRectSaisie(ARect, ARectCellule);
    else
        ARect = ARectCellule;
}

int32_t TListeSelec::GetTaillePoliceSaisie() {
    Ref<ISaisieCustomEdition> s;
    if (Supports(static_cast<IInterface*>(static_cast<TInterfacesComposant*>(ListeChoix)), s))
        return s->GetTaillePoliceSaisie();
    return ListeChoix->Font()->Size();
}

// --- the frame's own events ---------------------------------------------------------------------

bool TListeSelec::AjusterApresTaille() {
    if (!FConstruit || !FOptionsDefinies || FOptions.Contient(cSansAjusterLargeurAuto))
        return false;
    AjusterLargeursColonnes(Width(), false, 0);
    return true;
}

void TListeSelec::DoPostResize() {
    TKtSkinFrame::DoPostResize();
    // A refresh sizes the frame itself and fits the columns at its end.
    if (FRafraichissementEnCours || !Visible()) return;
    AjusterApresTaille();
    AdapterHauteursLignes();
}

void TListeSelec::AdapterHauteursLignes() {
    // Rows fitted to their texts come with the interaction.
    if (!FContenu || (FConstruit && FOptions.Contient(cSelecAdapterHauteurLignes))) return;
    ListeChoix->BeginUpdate();
    for (int32_t r = 0; r < ListeChoix->RowCount(); ++r) {
        const int32_t h = FContenu->GetHauteurLigne(this, GetNumeroLigne(r));
        if (ListeChoix->GetRowHeights(r) != h) ListeChoix->SetRowHeights(r, h);
    }
    ListeChoix->EndUpdate();
}

void TListeSelec::DoShowingChanged() {
    TKtSkinFrame::DoShowingChanged();
    if (Showing()) AjusterApresTaille();
}

void TListeSelec::ListeChoixResize() {
    // The grouping combo keeps within the list, never beyond its natural width.
    const int32_t naturelle = ComboBoxTri->AjusterLargeurListe();
    if (naturelle > 0)
        ComboBoxTri->SetWidth(std::min(naturelle, ListeChoix->Width() - ComboBoxTri->Left()));
}

// --- columns ----------------------------------------------------------------------------------

void TListeSelec::DefinirColonnes(const TypeTableauLignes& AColonnes,
                                  const TypeTableauLignes& ALargeurs,
                                  const TypeTableauLignes& AMasquees,
                                  const std::vector<String>& ACles) {
    FColonnes = AColonnes;
    FColonnesAffichees.clear();
    for (int32_t c : AColonnes)
        if (!Contient(AMasquees, c)) FColonnesAffichees.push_back(c);
    FLargeursDeclarees.clear();
    FLargeursCourantes.clear();
    FNomsColonnes.clear();
    for (size_t i = 0; i < AColonnes.size(); ++i) {
        const int32_t c = AColonnes[i];
        const int32_t w =
            TaillesListeSelec::NormaliserLargeurDeclaree(i < ALargeurs.size() ? ALargeurs[i] : 0);
        FLargeursDeclarees[c] = w;
        FLargeursCourantes[c] = KtControlsUtils::DpiEcran(w);
        FNomsColonnes[c] = i < ACles.size() && !ACles.empty()
                               ? ACles[i]
                               : String(ClassName()) + u"_" + IntToStr(c);
    }
    const int32_t manque = Constraints()->MinWidth() - GetLargeurIdeale();
    if (manque > 0)
        for (auto it = FColonnes.rbegin(); it != FColonnes.rend(); ++it)
            if (FLargeursDeclarees[*it] > 0) {
                FLargeursCourantes[*it] += manque;
                break;
            }
    // A sort key whose column went away moves to the first columns.
    bool triDeplace = false;
    if (FColonneTri1 >= 0 && !Contient(FColonnesAffichees, FColonneTri1)) {
        FColonneTri1 = FColonnes.empty() ? -1 : FColonnes.front();
        triDeplace = true;
    }
    if (FColonneTri2 >= 0 && !Contient(FColonnesAffichees, FColonneTri2)) {
        FColonneTri2 = FColonnes.size() < 2 ? -1 : FColonnes[FColonnes.front() == FColonneTri1];
        triDeplace = true;
    }
    ListeChoix->ViderColonnes();
    ReconstruireColonnes();
    if (FConstruit) {
        if (FOptions.Contient(cSelecAvecCheck)) AssurerColonneCheck();
        if (triDeplace && FContenu) {
            FContenu->Trier(this, FColonneTri1, FColonneTri2);
            Actualiser(true);
        } else {
            Rafraichir();
        }
    } else {
        SetWidth(GetLargeurIdeale());
    }
}

// One column info per declared column, hidden ones included.
void TListeSelec::ReconstruireColonnes() {
    for (int32_t c : FColonnes) {
        auto* info = new TInfoColonneListeSelec(
            CreerVueColonne(), FNomsColonnes[c], c, std::abs(FLargeursDeclarees[c]), String(),
            Contient(FColonnesEditables, c) || Contient(FChaineCreation, c));
        ListeChoix->AjouterColonne(info);
        const String nom = FNomsColonnes[c];
        if (!Contient(FColonnesAffichees, c)) ListeChoix->SetColonneVisible(nom, false);
        ListeChoix->SetLargeurColonneParNom(nom, std::abs(FLargeursCourantes[c]));
    }
    if (FOptions.Contient(cSelecAvecCheck)) AssurerColonneCheck();
}

void TListeSelec::AssurerColonneCheck() {
    ListeChoix->SetFixedCols(1);
    if (ListeChoix->GetColonneParNom(NomColonneCheck)) return;
    ListeChoix->AjouterColonne(new TInfoColonneListeSelec(CreerVueColonne(), NomColonneCheck, -1,
                                                          LargeurColonneCheck, String(), true));
    ListeChoix->SetRangColonne(NomColonneCheck, 1);
    int32_t rang = 2;
    for (int32_t c : FColonnes)
        ListeChoix->SetRangColonne(FNomsColonnes[c], rang++);
}

void TListeSelec::DefinirColonnesEditables(const TypeTableauLignes& AEditables,
                                           const TypeTableauLignes& AChaine) {
    FColonnesEditables = AEditables;
    FChaineCreation = AChaine;
    for (int32_t c : FColonnes)
        if (auto* info = ListeChoix->GetColonneParNom(FNomsColonnes[c]);
            info && (Contient(AEditables, c) || Contient(AChaine, c)))
            info->SetEditable(true);
}

void TListeSelec::SetNombreLignesTitre(int32_t ANombre) {
    const int32_t donnees = ListeChoix->RowCount() - NombreLignesFixes();
    FNombreLignesTitre = ANombre;
    ListeChoix->SetRowCount(NombreLignesFixes() + std::max(0, donnees));
    ListeChoix->SetFixedRows(NombreLignesFixes());
}

void TListeSelec::SetLargeurColonne(int32_t AColonne, int32_t ALargeur, bool ACourante) {
    if (!FConstruit || !FNomsColonnes.count(AColonne)) return;
    if (ACourante) {
        FLargeursCourantes[AColonne] = ALargeur;
    } else {
        FLargeursDeclarees[AColonne] = ALargeur;
        FLargeursCourantes[AColonne] = KtControlsUtils::DpiEcran(ALargeur);
    }
    ListeChoix->SetLargeurColonneParNom(FNomsColonnes[AColonne],
                                        std::abs(FLargeursCourantes[AColonne]));
}

String TListeSelec::GetNomColonne(int32_t AColonne) const {
    const auto n = FNomsColonnes.find(AColonne);
    return n == FNomsColonnes.end() ? String() : n->second;
}

int32_t TListeSelec::GetColonneDeNom(const String& ACle) const {
    for (const auto& [c, nom] : FNomsColonnes)
        if (nom == ACle) return c;
    return -1;
}

int32_t TListeSelec::GetLargeurColonne(int32_t AColonne) const {
    const auto l = FLargeursCourantes.find(AColonne);
    return l == FLargeursCourantes.end() ? 0 : l->second;
}

int32_t TListeSelec::GetLargeurDeclaree(int32_t AColonne) const {
    const auto l = FLargeursDeclarees.find(AColonne);
    return l == FLargeursDeclarees.end() ? 0 : l->second;
}

int32_t TListeSelec::GetLargeurNecessaireColonne(int32_t AColonne) {
    const int32_t g = GetColonneGrille(AColonne);
    if (g < 0 || !Contient(FColonnesAffichees, AColonne)) return 0;
    // The column info's own margin: the room of the pictures it painted.
    const TInfoColonneListeSelec* info = InfoColonne(AColonne);
    return FGrille->LargeurOptimaleColonne(g, false) + (info ? info->MargeLargeurMaxCol() : 0);
}

int32_t TListeSelec::GetColonneGrille(int32_t AColonne) const {
    const int32_t decalage = FOptions.Contient(cSelecAvecCheck) ? 1 : 0;
    const auto p = std::find(FColonnesAffichees.begin(), FColonnesAffichees.end(), AColonne);
    if (AColonne == -1 || p == FColonnesAffichees.end()) return decalage - 1;
    return int32_t(p - FColonnesAffichees.begin()) + decalage;
}

int32_t TListeSelec::GetColonneContenu(int32_t AColonneGrille) const {
    int32_t position = AColonneGrille - (FOptions.Contient(cSelecAvecCheck) ? 1 : 0);
    const int32_t n = int32_t(FColonnesAffichees.size());
    if (position >= n) return -1;
    if (position < 0) position += n; // the check column counts from the end
    if (position < 0) return -1;
    return FColonnesAffichees[size_t(position)];
}

// --- sizes --------------------------------------------------------------------------------------

int32_t TListeSelec::LargeurBarreVerticale() {
    return GetSystemMetricsForDpi(SM_CXVSCROLL, uint32_t(KtControlsUtils::DpiCourant()));
}

int32_t TListeSelec::GetLargeurHorsColonnes() {
    TaillesListeSelec::TypeHorsColonnes h;
    std::vector<int32_t> distinctes = FColonnesAffichees;
    std::sort(distinctes.begin(), distinctes.end());
    distinctes.erase(std::unique(distinctes.begin(), distinctes.end()), distinctes.end());
    h.NombreColonnes = int32_t(distinctes.size());
    h.LargeurLigne = FGrille->ListLineWidth();
    h.BarreVerticale = ListeChoix->AscenseurVerticalVisible();
    h.LargeurBarreVerticale = h.BarreVerticale ? LargeurBarreVerticale() : 0;
    h.SansSeparateur = FOptions.Contient(cSelecSansSeparateurColonne);
    h.AvecCoche = FOptions.Contient(cSelecAvecCheck);
    if (h.AvecCoche)
        if (ListeChoix->GetColonneParNom(NomColonneCheck))
            h.LargeurCoche = ListeChoix->GetLargeurColonneParNom(NomColonneCheck);
    return TaillesListeSelec::LargeurHorsColonnes(h);
}

int32_t TListeSelec::GetLargeurIdeale() {
    int64_t l = GetLargeurHorsColonnes();
    for (int32_t c : FColonnesAffichees)
        l += std::abs(GetLargeurColonne(c));
    if (PanelTri->Visible()) {
        FLargeurRegroupement = ComboBoxTri->Left() + ComboBoxTri->Width();
        l = std::max<int64_t>(l, FLargeurRegroupement);
    }
    return int32_t(std::min<int64_t>(l, INT32_MAX));
}

int32_t TListeSelec::GetHauteurIdeale() {
    int64_t h = ListeChoix->GetHauteurIdeale();
    const int32_t panneau = PanelTri->Visible() ? PanelTri->Height() : 0;
    h += panneau;
    const int32_t lw = FGrille->ListLineWidth();
    if (FNombreLignesMax != INT32_MAX) {
        const int32_t premiere = FNombreLignesTitre + FNombreLignesMax +
                                 (FOptions.Contient(cSelecAvecLigneNouveau) ? 1 : 0);
        for (int32_t r = premiere; r < ListeChoix->RowCount(); ++r)
            h -= ListeChoix->GetRowHeights(r) + lw;
    }
    if (FHauteurMin == 0) {
        TListOrmelDrawInfo info = ListeChoix->CalcDrawInfo();
        FHauteurMin =
            panneau +
            (ListeChoix->AscenseurHorizontalVisible() ? ListeChoix->GetHauteurAscenseur() : 0) +
            info.FixedBoundaryY + (ListeChoix->DefaultRowHeight() + lw) * FNombreLignesMin;
    }
    return int32_t(std::max<int64_t>(h, FHauteurMin));
}

int32_t TListeSelec::CalculerNombreLignesVisibles() {
    TListOrmelDrawInfo info = ListeChoix->CalcDrawInfo();
    const int32_t barre =
        ListeChoix->AscenseurHorizontalVisible() ? ListeChoix->GetHauteurAscenseur() - 1 : 0;
    const int32_t pas = ListeChoix->DefaultRowHeight() + FGrille->ListLineWidth();
    const int32_t n =
        std::max(2, pas > 0 ? (ListeChoix->Height() - info.FixedBoundaryY - barre) / pas : 2);
    FNombreLignesMax = n;
    FNombreLignesMin = n;
    return n;
}

void TListeSelec::AjusterLargeursColonnes(int32_t ALargeur, bool AAbsolue,
                                          int32_t ALargeurMinimale) {
    if (!FOptionsDefinies) return;
    const bool manuelles = FOptions.Contient(cSelecAvecColonnesManuelles);
    std::vector<int32_t> largeurs;
    for (int32_t c : FColonnesAffichees)
        largeurs.push_back(manuelles ? GetLargeurColonne(c) : GetLargeurDeclaree(c));
    TaillesListeSelec::TypeParametresRepartition p;
    p.Largeur = ALargeur;
    p.Absolue = AAbsolue;
    p.LargeurMinimale = ALargeurMinimale;
    p.MinWidth = Constraints()->MinWidth();
    p.HorsColonnes = GetLargeurHorsColonnes();
    p.Dpi = KtControlsUtils::DpiCourant();
    const TaillesListeSelec::TypeRepartition r = TaillesListeSelec::RepartirLargeurs(largeurs, p);
    for (size_t i = 0; i < r.Largeurs.size(); ++i) {
        if (r.Largeurs[i] < 0) continue;
        const int32_t c = FColonnesAffichees[i];
        FLargeursCourantes[c] = r.Largeurs[i];
        ListeChoix->SetLargeurColonneParNom(FNomsColonnes[c], r.Largeurs[i]);
    }
    if (r.DerniereColonne >= 0 && r.Donne != r.Disponible)
        FLargeursCourantes[FColonnesAffichees[size_t(r.DerniereColonne)]] += r.Disponible - r.Donne;
}

int32_t TListeSelec::GetLargeurTexte(const String& ATexte) {
    TCanvas* c = ListeChoix->GetCanvas();
    return c ? c->TextWidth(ATexte) : 0;
}

// --- geometry of cells --------------------------------------------------------------------------

TRect TListeSelec::GetRectCellule(int32_t AColonneGrille, int32_t ARangee) {
    return ListeChoix->CellRect(AColonneGrille, ARangee, true);
}

TRect TListeSelec::GetRectLigne(int32_t ALigne) {
    const int32_t rangee = GetLigneGrille(ALigne);
    const int32_t premiere = FOptions.Contient(cSelecAvecCheck) ? 1 : 0;
    const int32_t derniere = premiere + int32_t(FColonnesAffichees.size()) - 1;
    if (derniere < premiere) return {};
    const TRect a = GetRectCellule(premiere, rangee);
    const TRect b = GetRectCellule(derniere, rangee);
    return TRect{a.Left, a.Top, b.Right, b.Bottom};
}

std::vector<TRect> TListeSelec::GetRectsColonnesFusionnees(const TypeTableauLignes& AColonnes,
                                                           int32_t APremiereRangee,
                                                           int32_t ADerniereRangee) {
    std::vector<int32_t> grille;
    for (int32_t c : AColonnes)
        if (Contient(FColonnesAffichees, c)) grille.push_back(GetColonneGrille(c));
    std::sort(grille.begin(), grille.end());
    grille.erase(std::unique(grille.begin(), grille.end()), grille.end());
    std::vector<TRect> r;
    const int32_t lw = FGrille->ListLineWidth();
    for (size_t i = 0; i < grille.size();) {
        size_t j = i;
        while (j + 1 < grille.size() && grille[j + 1] == grille[j] + 1)
            ++j;
        const TRect a = GetRectCellule(grille[i], APremiereRangee);
        int32_t largeur = 0;
        for (size_t k = i; k <= j; ++k)
            largeur += ListeChoix->GetColWidths(grille[k]) + lw;
        int32_t hauteur = 0;
        for (int32_t row = APremiereRangee; row <= ADerniereRangee; ++row)
            hauteur += ListeChoix->GetRowHeights(row) + lw;
        r.push_back(TRect{a.Left, a.Top, a.Left + largeur - 1, a.Top + hauteur - 1});
        i = j + 1;
    }
    return r;
}

// The user's requests; their rules come with the list's interaction.
bool TListeSelec::EditerCellule(int32_t&, int32_t, const TRect&, bool) { return false; }
bool TListeSelec::EditerLigne(int32_t&) { return false; }
bool TListeSelec::CreerNouvelleLigne(int32_t, const TRect&, bool) { return false; }
void TListeSelec::SupprimerSelection() {}
void TListeSelec::AdapterHauteurLigne(int32_t, bool, bool) {}
void TListeSelec::NotifierDefilement() {}

// --- services of the column info ---------------------------------------------------------------

namespace {

// The frame as one of its column infos sees it.
class TVueColonneListeSelec : public ICadreColonneListeSelec {
public:
    explicit TVueColonneListeSelec(TListeSelec* AListe) : FListe(AListe) {}

    TListeSelec* ListeSelec() override { return FListe; }
    TContenuSelec* Contenu() override { return FListe->Contenu(); }
    TKorvaListe* Grille() override { return FListe->ListeChoix->Liste(); }
    TypeOptionsListeSelec Options() override { return FListe->Options(); }
    bool Actif() override { return FListe->Enabled(); }
    int32_t NombreLignesTitre() override { return FListe->NombreLignesTitre(); }
    int32_t PremiereColonneDeclaree() override {
        return FListe->Colonnes().empty() ? -1 : FListe->Colonnes().front();
    }
    int32_t PremiereColonneAffichee() override {
        return FListe->ColonnesAffichees().empty() ? -1 : FListe->ColonnesAffichees().front();
    }
    const std::vector<int32_t>& ChaineCreation() override { return FListe->ChaineCreation(); }
    int32_t GetNumeroLigne(int32_t ARangee) override { return FListe->GetNumeroLigne(ARangee); }
    int32_t GetLigneGrille(int32_t ALigne) override { return FListe->GetLigneGrille(ALigne); }
    bool EstLigneNouveau(int32_t ALigne) override { return FListe->EstLigneNouveau(ALigne); }
    bool EstLigneTitre(int32_t ALigne) override { return FListe->EstLigneTitre(ALigne); }
    int32_t GetColonneContenu(int32_t AColonneGrille) override {
        return FListe->GetColonneContenu(AColonneGrille);
    }
    int32_t GetColonneGrille(int32_t AColonne) override {
        return FListe->GetColonneGrille(AColonne);
    }
    int32_t GetDebutFixedBottom() override { return FListe->GetDebutFixedBottom(); }
    TRect GetRectCellule(int32_t AColonneGrille, int32_t ARangee) override {
        return FListe->GetRectCellule(AColonneGrille, ARangee);
    }
    std::vector<TRect> GetRectsColonnesFusionnees(const std::vector<int32_t>& AColonnes,
                                                  int32_t APremiereRangee,
                                                  int32_t ADerniereRangee) override {
        return FListe->GetRectsColonnesFusionnees(AColonnes, APremiereRangee, ADerniereRangee);
    }
    bool CalculerRectFusion(int32_t ALigne, TRect& ARect, int32_t& AColonne,
                            const TypeOptionsAffichageCellule& AOptions, bool ADecalage) override {
        return FListe->CalculerRectFusion(ALigne, ARect, AColonne, AOptions, ADecalage);
    }
    TypeEtatCoche GetEtatCocheEffectif(int32_t ALigne) override {
        return FListe->GetEtatCocheEffectif(ALigne);
    }
    void DessinerCoche(const TRect& ARect, TypeEtatCoche AEtat, bool APetit, bool AInactif,
                       bool ATitre) override {
        FListe->DessinerCoche(ARect, AEtat, APetit, AInactif, ATitre);
    }
    void DessinerTitre(TypeLigneTitre ATitre, int32_t AColonne, TCanvas* ACanvas,
                       const TRect& ARect) override {
        FListe->DessinerTitre(ATitre, AColonne, ACanvas, ARect);
    }
    bool EstCelluleEditable(int32_t AColonne, int32_t ALigne) override {
        return FListe->EstCelluleEditable(AColonne, ALigne);
    }
    std::map<std::pair<int32_t, int32_t>, TTransparentZoneClick*>& ZonesClic() override {
        return FListe->ZonesClic();
    }
    void GetSurvolHtml(THtmlDocument*& ADocument, THtmlContent*& ANoeud) override {
        ADocument = FListe->SurvolHtml().Document;
        ANoeud = FListe->SurvolHtml().Noeud;
    }
    bool EditerCellule(int32_t& ALigne, int32_t AColonne, const TRect& ARect) override {
        return FListe->EditerCellule(ALigne, AColonne, ARect, true);
    }
    bool CreerNouvelleLigne(int32_t AColonne, const TRect& ARect) override {
        return FListe->CreerNouvelleLigne(AColonne, ARect, true);
    }
    void AdapterHauteurLigne(int32_t ALigne) override {
        FListe->AdapterHauteurLigne(ALigne, false, true);
    }
    bool MettreAJourSelection() override { return FListe->MettreAJourSelection(true, false); }
    void ChoisirLigneSeule(int32_t ALigne) override { FListe->ChoisirLigneSeule(ALigne); }
    bool Actualiser(bool AGarder) override { return FListe->Actualiser(AGarder); }
    void SetColorierSelectionEdition(bool AValue) override {
        FListe->SetColorierSelectionEdition(AValue);
    }

private:
    TListeSelec* FListe;
};

} // namespace

std::unique_ptr<ICadreColonneListeSelec> TListeSelec::CreerVueColonne() {
    return std::make_unique<TVueColonneListeSelec>(this);
}

TInfoColonneListeSelec* TListeSelec::InfoColonne(int32_t AColonne) const {
    const String nom = AColonne == -1 ? String(NomColonneCheck) : GetNomColonne(AColonne);
    if (nom.empty()) return nullptr;
    return dynamic_cast<TInfoColonneListeSelec*>(ListeChoix->GetColonneParNom(nom));
}

bool TListeSelec::EstCelluleEditable(int32_t AColonne, int32_t ALigne) {
    return Enabled() && !FOptions.Contient(cSelecLectureSeule) && FContenu &&
           !FContenu->EstLectureSeule(this, AColonne, ALigne) &&
           (FOptions.Contient(cSelecEditableDoubleClic) ||
            FOptions.Contient(cSelecEditableCrayon)) &&
           Contient(FColonnesEditables, AColonne);
}

bool TListeSelec::CalculerRectFusion(int32_t ALigne, TRect& ARect, int32_t& AColonne,
                                     const TypeOptionsAffichageCellule& AOptions, bool ADecalage) {
    const int32_t rangee = GetLigneGrille(ALigne);
    if (AOptions.FusionLigneEntiere) {
        const TRect ligne = GetRectLigne(ALigne);
        if (ligne.Right > ligne.Left) {
            ARect.Left = ligne.Left;
            ARect.Right = ligne.Right;
        }
        if (!FColonnesAffichees.empty()) AColonne = FColonnesAffichees.front();
    } else if (!AOptions.ColsContenuAFusionner.empty()) {
        const int32_t gauche = ARect.Left + (ADecalage ? 1 : 0);
        bool trouve = false;
        for (const TRect& r :
             GetRectsColonnesFusionnees(AOptions.ColsContenuAFusionner, rangee, rangee)) {
            if (gauche < r.Left || gauche >= r.Right) continue;
            ARect.Left = r.Left;
            ARect.Right = r.Right;
            // The content column where the run starts.
            for (int32_t c : AOptions.ColsContenuAFusionner)
                if (Contient(FColonnesAffichees, c) &&
                    GetRectCellule(GetColonneGrille(c), rangee).Left == r.Left) {
                    AColonne = c;
                    break;
                }
            trouve = true;
            break;
        }
        if (!trouve) return false;
    }
    const TypeLignesFusion& lignes = AOptions.RowsViewAFusionner;
    if (lignes.Premiere != lignes.Derniere) {
        const int32_t g = std::max(0, GetColonneGrille(AColonne));
        const TRect haut =
            GetRectCellule(g, GetLigneGrille(std::min(lignes.Premiere, lignes.Derniere)));
        const TRect bas =
            GetRectCellule(g, GetLigneGrille(std::max(lignes.Premiere, lignes.Derniere)));
        if (haut.Bottom > haut.Top && bas.Bottom > bas.Top) {
            ARect.Top = haut.Top;
            ARect.Bottom = bas.Bottom;
        }
    }
    return true;
}

void TListeSelec::ViderZonesClic() {
    for (auto& [cle, zone] : FZonesClic)
        FGrille->SupprimerControle(zone);
    FZonesClic.clear();
}

void TListeSelec::ChoisirLigneSeule(int32_t ALigne) {
    FSelection.Vider();
    FSelection.Ajouter(ALigne);
}
