/*
 * Runs the window in which a user chooses, orders and groups list columns, with the rules in FEtat
 * and the two sides in a transfer control. ConstruireAffichage loads the state and
 * ConstruireListes fills the control; after that the control's events ask FEtat for permission and
 * write changes back to it. Results are read by joining the control's current sides with the
 * state. DoCreate replaces FEtat, so over-columns must be given after it and before
 * ConstruireAffichage. The dynamic variant adds count boxes for column families, which bring
 * columns into the open window or withdraw them.
 */
#include "lists/selection/FicheCP_ChoixColonne.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/base/Type_DescriptifColonne.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtGroupBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "application/I_MessageSimple.h"
#include "lists/data/I_UtilitaireAffichageColonne.h"
#include "lists/selection/I_DecorateurChoixColonne.h"
#include "lists/selection/InfoColChoixColonne.h"
#include "lists/selection/KtSkinTransfert.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/RessourcesFiches.h"

#include <algorithm>

namespace FicheCP_ChoixColonne {

KT_CHAINE_RESSOURCE(RS_TitreGBDefinition, u"Définition des cumuls");
// Starts with a colon because DoCreate puts the Sigma image in front of it.
KT_CHAINE_RESSOURCE(RS_DefinitionCumuls,
                    u": seules les colonnes marquées de ce symbole sont cumulables, leur ordre "
                    u"détermine leur niveau de cumul.");
KT_CHAINE_RESSOURCE(RS_NombreCumuls, u"Nombre de rubriques à cumuler :");
KT_CHAINE_RESSOURCE(RS_Valider, u"Valider");
KT_CHAINE_RESSOURCE(RS_Annuler, u"Annuler");
KT_CHAINE_RESSOURCE(RS_LargeursParDefaut, u"Largeur par défaut des colonnes");
KT_CHAINE_RESSOURCE(RS_ProblemeCumul,
                    u"Seules les colonnes marquées de (Σ) peuvent être cumulables");
KT_CHAINE_RESSOURCE(RS_ModificationImpossible, u"Modification impossible");
KT_CHAINE_RESSOURCE(RS_ColonnesAffichees, u"Colonnes affichées");
KT_CHAINE_RESSOURCE(RS_ColonnesDisponibles, u"Colonnes cachées");
KT_CHAINE_RESSOURCE(RS_Toutes, u"Toutes");
KT_CHAINE_RESSOURCE(RS_Aucune, u"Aucune");

} // namespace FicheCP_ChoixColonne

using namespace FicheCP_ChoixColonne;

KT_DEFINIR_CLASSE(TFicheCPChoixColonne, TKtSkinForm, IFicheCPChoixColonne)
KT_DEFINIR_CLASSE(TFicheCPChoixColonneDynamique, TFicheCPChoixColonne)

namespace {

// Under the VCL rules a result of 0 leaves a modal window open, which suits BtnLargeursParDefaut:
// its click runs an action and does not end the choice.
TKtButton* Bouton(TFicheCPChoixColonne& AFiche, const Char* ANom, int32_t ALargeur,
                  TModalResult AResultat) {
    auto* b = plateforme::EnfantFiche<TKtButton>(AFiche, AFiche.PanelPiedDePage, ANom, alRight);
    b->SetWidth(ALargeur);
    b->SetAlignWithMargins(true);
    b->Margins()->SetBounds(4, 6, 4, 6);
    b->SetModalResult(AResultat);
    return b;
}

// Its design at 96 dpi.
void RessourceFicheCPChoixColonne(TFicheCPChoixColonne& AFiche) {
    OuvrirFiche(AFiche, {.Caption = u"Personnalisation des listes",
                         .Resizeable = true,
                         .ClientSize = TSize{560, 440},
                         .MinSize = TSize{420, 300},
                         .KeyPreview = true,
                         .Position = poMainFormCenter});
    AFiche.PanelPiedDePage =
        plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelPiedDePage", alBottom);
    AFiche.PanelPiedDePage->SetHeight(40);
    AFiche.BtnAnnuler = Bouton(AFiche, u"BtnAnnuler", 90, 2);
    AFiche.BtnAnnuler->SetCancel(true);
    AFiche.BtnFermer = Bouton(AFiche, u"BtnFermer", 90, 1);
    AFiche.BtnLargeursParDefaut = Bouton(AFiche, u"BtnLargeursParDefaut", 190, 0);
    AFiche.BtnFicheAide = plateforme::EnfantFiche<TKtFlatBoutonImage>(
        AFiche, AFiche.PanelPiedDePage, u"BtnFicheAide", alRight);
    AFiche.BtnFicheAide->SetWidth(28);
    AFiche.BtnFicheAide->SetAlignWithMargins(true);
    AFiche.BtnFicheAide->Margins()->SetBounds(4, 6, 4, 6);

    AFiche.GB_DefinitionCumul =
        plateforme::EnfantFiche<TKtGroupBox>(AFiche, &AFiche, u"GB_DefinitionCumul", alTop);
    AFiche.GB_DefinitionCumul->SetHeight(80);
    AFiche.GB_DefinitionCumul->SetAlignWithMargins(true);
    // Room for the caption drawn across the box's top edge.
    AFiche.GB_DefinitionCumul->Margins()->SetTop(8);
    AFiche.PanelDefinitionCumuls = plateforme::EnfantFiche<TKtSkinPanel>(
        AFiche, AFiche.GB_DefinitionCumul, u"PanelDefinitionCumuls", alClient);
    AFiche.HTMLViewerDefinitionCumuls = plateforme::EnfantFiche<TKtHTMLViewer>(
        AFiche, AFiche.PanelDefinitionCumuls, u"HTMLViewerDefinitionCumuls", alTop);
    AFiche.HTMLViewerDefinitionCumuls->SetHeight(20);
    AFiche.HTMLViewerDefinitionCumuls->SetRemoveScroll(true);
    // The tops given here, like the box's left, are starting values: Disposer moves both controls
    // below the explanation and ConstruireAffichage puts the box after the label.
    AFiche.LabelNombreCumuls = plateforme::EnfantFiche<TKtLabel>(
        AFiche, AFiche.PanelDefinitionCumuls, u"LabelNombreCumuls", 4, 28, 160, 16);
    AFiche.CBNombresCumuls = plateforme::EnfantFiche<TKtComboBox>(
        AFiche, AFiche.PanelDefinitionCumuls, u"CBNombresCumuls", 170, 24, 60, 22);
    AFiche.CBNombresCumuls->SetStyle(csDropDownList);
}

} // namespace

KT_RESSOURCE_FICHE(TFicheCPChoixColonne, RessourceFicheCPChoixColonne)

TFicheCPChoixColonne::TFicheCPChoixColonne(TComponent* AOwner)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut) {}

TFicheCPChoixColonne::~TFicheCPChoixColonne() {
    // The rows' columns point at this window: the control goes while the window is whole.
    if (FTransfert) FTransfert->GetControle()->Free();
    FTransfert = nullptr;
    FDecorateur = nullptr;
}

void TFicheCPChoixColonne::DoCreate() {
    TKtSkinForm::DoCreate();
    FEtat = TEtatChoixColonne();
    GB_DefinitionCumul->SetCaption(RS_TitreGBDefinition);
    LabelNombreCumuls->SetCaption(RS_NombreCumuls);
    BtnFermer->SetCaption(RS_Valider);
    BtnAnnuler->SetCaption(RS_Annuler);
    BtnLargeursParDefaut->SetCaption(RS_LargeursParDefaut);
    BtnLargeursParDefaut->SetVisible(false);
    // FActionLargeurs is read at each click, so it can be set after this handler; the button stays
    // hidden until DefinirActionLargeursParDefaut shows it.
    BtnLargeursParDefaut->OnClick = [this](TObject* S) {
        if (FActionLargeurs) FActionLargeurs(S);
    };
    CBNombresCumuls->OnChange = [this](TObject* S) { CBNombresCumulsChange(S); };
    // The text is escaped before it enters the markup, while the image tag goes in as it is.
    HTMLViewerDefinitionCumuls->SetHTMLString(
        Format(u"<div style=\"text-overflow:clip;\"> %s %s </div>",
               {I_GestionCacheImages::BaliseImageHtml(u"Sigma", TRect{}, String(), String()),
                KtHTMLUtils::EchapperHtml(RS_DefinitionCumuls)}));
    OnClose = [this](TObject*, TCloseAction&) { FormClose(); };
}

void TFicheCPChoixColonne::AvantPremierAffichage() {
    TKtSkinForm::AvantPremierAffichage();
    TControl* const boutons[] = {BtnFermer, BtnAnnuler, BtnLargeursParDefaut, BtnFicheAide};
    OrdonnerControlesAlignes(boutons);
    Disposer();
}

// A new width changes how the explanation wraps, and so its height and that of the group box.
void TFicheCPChoixColonne::DoPostResize() {
    TKtSkinForm::DoPostResize();
    Disposer();
}

void TFicheCPChoixColonne::Disposer() {
    if (TKtSkinTransfert* t = ControleTransfert()) t->DisposerControles();
    if (!GB_DefinitionCumul->Visible()) return;
    // The explanation takes the height of its text; the group box, what its panel needs.
    TKtHTMLViewer* v = HTMLViewerDefinitionCumuls;
    const int32_t largeur = std::max(1, PanelDefinitionCumuls->ClientWidth());
    const TRect document = v->CalculerTailleDocument(largeur, {}, false);
    v->SetHeight(std::max(16, document.Height()));
    v->Recharger();
    const int32_t haut = v->Height() + 4;
    CBNombresCumuls->SetTop(haut);
    LabelNombreCumuls->SetTop(haut + (CBNombresCumuls->Height() - LabelNombreCumuls->Height()) / 2);
    const int32_t panneau = haut + CBNombresCumuls->Height() + 6;
    // The difference between the two heights is the box's frame. With an explanation 30 high, a
    // count box 22 high and a frame of 20, the count box goes to 34, the panel needs 34 + 22 + 6 =
    // 62 and the group box becomes 82 high.
    GB_DefinitionCumul->SetHeight(panneau + GB_DefinitionCumul->Height() -
                                  PanelDefinitionCumuls->Height());
}

// The list columns were given a pointer to this window, so they are emptied as it closes; the
// control itself stays until the destructor.
void TFicheCPChoixColonne::FormClose() {
    if (FTransfert) FTransfert->ViderColonnes();
}

TKtSkinTransfert* TFicheCPChoixColonne::ControleTransfert() const {
    return FTransfert ? FTransfert->GetControle() : nullptr;
}

// Copied from the control at each call, so the rules are judged on the rows as they are now. Empty
// before the control exists; a copy taken before a move is out of date after it.
TEtatChoixColonne::TElements TFicheCPChoixColonne::Affiches() const {
    TEtatChoixColonne::TElements e;
    if (!FTransfert) return e;
    const TypeListe<Cardinal> d = FTransfert->GetDestination();
    for (int32_t i = 0; i < d.Nombre(); ++i)
        e.push_back(d[i]);
    return e;
}

TEtatChoixColonne::TElements TFicheCPChoixColonne::Caches() const {
    TEtatChoixColonne::TElements e;
    if (!FTransfert) return e;
    const TypeEnsemble<Cardinal> o = FTransfert->GetOrigine();
    for (int32_t i = 0; i < o.Nombre(); ++i)
        e.push_back(o[i]);
    return e;
}

std::vector<int32_t> TFicheCPChoixColonne::LignesSelection() const {
    std::vector<int32_t> lignes;
    if (!FTransfert) return lignes;
    const TypeEnsemble<Cardinal> s = FTransfert->GetSelectionDestination();
    for (int32_t i = 0; i < s.Nombre(); ++i)
        lignes.push_back(int32_t(s[i]));
    return lignes;
}

void TFicheCPChoixColonne::Notifier() {
    if (FSurChangement) FSurChangement();
}

// Needs the count, its maximum and FSansCumulPossible already in FEtat. FIndexCombo keeps the last
// accepted item, so that a refused choice can be put back.
void TFicheCPChoixColonne::RemplirNombresCumuls(int32_t ANombreChoixCumuls) {
    TStrings* items = CBNombresCumuls->Items();
    items->Clear();
    for (const String& e : FEtat.ElementsNombresCumuls(ANombreChoixCumuls))
        items->Add(e);
    FIndexCombo = FEtat.IndexDeNombre(FEtat.FNombreCumuls);
    CBNombresCumuls->SetItemIndex(FIndexCombo);
}

void TFicheCPChoixColonne::ConstruireAffichage(
    const std::vector<TypeDescriptifColonne>& ADescriptifs, int32_t ANombreChoixCumuls,
    const String& ATitre, bool ASansCumulPossible, int32_t ANombreCumuls, int32_t ANombreCumulsMax,
    bool AAvecLibelleCourt) {
    FEtat.FSansCumulPossible = ASansCumulPossible;
    FEtat.FNombreCumuls = ANombreCumuls;
    FEtat.FNombreCumulsMax = ANombreCumulsMax;
    // A maximum of 0 switches grouping off: the box is hidden and the count forced to 0, whatever
    // was asked for.
    if (ANombreCumulsMax == 0) {
        GB_DefinitionCumul->SetVisible(false);
        FEtat.FNombreCumuls = 0;
    } else {
        GB_DefinitionCumul->SetVisible(true);
        if (FEtat.FNombreCumuls == 0 && !FEtat.FSansCumulPossible) FEtat.FNombreCumuls = 1;
        RemplirNombresCumuls(ANombreChoixCumuls);
        CBNombresCumuls->SetLeft(LabelNombreCumuls->Left() + LabelNombreCumuls->Width() +
                                 LabelNombreCumuls->Margins()->Left());
    }
    FEtat.ChargerDescriptifs(ADescriptifs);
    // Must be set before ConstruireListes, which picks the columns of both lists from it.
    FEtat.FAvecLibelleCourt = AAvecLibelleCourt;
    ConstruireListes();
    Notifier();
    // ConstruireListes may have cut the count to the leading cumulable columns. It is checked
    // again here against the control's shown rows, which are refreshed if it holds.
    AppliquerNombreCumuls(FEtat.FNombreCumuls);
    if (ANombreCumulsMax != 0) {
        // Brings the box in line with a count that was cut. If 3 levels are asked for without
        // marks, and the first shown column can be grouped but the second cannot, the count is 1:
        // item 1 when 0 is offered, item 0 otherwise.
        FIndexCombo = FEtat.IndexDeNombre(FEtat.FNombreCumuls);
        CBNombresCumuls->SetItemIndex(FIndexCombo);
    }
    Disposer();
    SetCaption(ATitre);
    SetFicheAide(FEtat.FOrdreFige ? u"MFichePersoListeSaufOrdre" : u"MFichePersonnaliserLaListe",
                 BtnFicheAide);
}

// Can run again on the same control, which is created once, then emptied and given its columns,
// handlers and elements anew.
void TFicheCPChoixColonne::ConstruireListes() {
    if (!FTransfert) {
        auto* t = Creer<TKtSkinTransfert>(this);
        t->ToutSelectionnerSurToutTransferer = true;
        FTransfert = t;
    }
    ITransfertOrigineDestination& t = *FTransfert;
    t.Vider();
    // Both sides get the same widths: 50 + 130 with short labels, 180 without, so the total does
    // not change.
    for (const TypeListeSelection zone : {Destination, Origine}) {
        const String titre =
            zone == Destination ? String(RS_ColonnesAffichees) : String(RS_ColonnesDisponibles);
        const bool dest = zone == Destination;
        if (FEtat.FAvecLibelleCourt) {
            t.AjouterColonne(dest, new TInfoColonneChoixColonne(this, zone, u"1", titre, 50));
            t.AjouterColonne(dest, new TInfoColonneChoixColonne(this, zone, u"2", titre, 130));
        } else {
            t.AjouterColonne(dest, new TInfoColonneChoixColonne(this, zone, u"2", titre, 180));
        }
    }
    t.GrouperColonnes();
    TKtSkinTransfert* c = t.GetControle();
    c->SetAlign(alClient);
    c->SetAlignWithMargins(true);
    c->SetParent(this);
    c->SetTabOrder(1);
    t.SetLibellesBoutonsTout(RS_Toutes, RS_Aucune);

    // The levels are recomputed first because the notification passes FNombreCumuls on to the
    // decorator.
    t.SetOnListeChange([this](TObject*) {
        RecalculerCumuls();
        Notifier();
    });
    t.SetSurRequetePassage([this](TObject*, Cardinal AElement, TypeRequete ARequete) {
        std::vector<String> selection;
        for (const int32_t l : LignesSelection())
            selection.push_back(GetNomColonneALaLigne(Destination, l));
        return FEtat.PassagePermis(AElement, ARequete, selection);
    });
    t.SetSurRequeteTransfert([](TObject*, Cardinal, Cardinal) { return true; });
    t.SetOnAcceptMove(
        [this](TObject*, int32_t ADe, int32_t AVers) { return AccepterDeplacement(ADe, AVers); });
    t.SetSurInfoDragDestination(
        [this](TObject*, int32_t, int32_t ARow) { return TexteGlisser(Destination, ARow); });
    t.SetSurInfoDragOrigine(
        [this](TObject*, int32_t, int32_t ARow) { return TexteGlisser(Origine, ARow); });
    // The grouping goes by the Visible flags, so a passage has to be written to the descriptors,
    // or a hidden column would keep its level.
    t.SetSurPassageVersOrigine([this](TObject*, const std::vector<Cardinal>& AElements) {
        FEtat.PasserVersOrigine(TEtatChoixColonne::TElements(AElements.begin(), AElements.end()));
    });
    t.SetSurPassageVersDestination([this](TObject*, const std::vector<Cardinal>& AElements) {
        FEtat.PasserVersDestination(
            TEtatChoixColonne::TElements(AElements.begin(), AElements.end()));
        // A column comes back at its place in the display order.
        FTransfert->TrierDestination([this](const Cardinal& A, const Cardinal& B) {
            // A three-way comparison made from the state's own sort: the two elements are sorted
            // and the one in front is the smaller. Equal elements are tested apart, since the
            // front test alone would answer -1 for them.
            TEtatChoixColonne::TElements deux{A, B};
            FEtat.TrierSelonOrdre(deux);
            return A == B ? 0 : (deux.front() == A ? -1 : 1);
        });
    });
    t.SetSurAutoriserBoutonHaut([this](TObject*) { return AutoriserFleche(-1); });
    t.SetSurAutoriserBoutonBas([this](TObject*) { return AutoriserFleche(1); });
    t.SetOnMoveItem([this](TObject*, Cardinal A, Cardinal B) { DeplacerElement(A, B); });

    TKtSkinTransfert* controle = ControleTransfert();
    // Hints are stored by element number, and a new load may give the same numbers to other
    // columns.
    controle->ViderHints();
    // Elements are added in display order, with the same test for the shown side as Repartir, so
    // the control is filled in the order FOrdre holds.
    for (const String& nom : FEtat.FOrdre) {
        const uint32_t e = FEtat.ElementDe(nom);
        const TypeDescriptifColonne* d = FEtat.Descriptif(nom);
        if (!e || !d) continue;
        t.Ajouter(e, d->Visible || d->FixedRight, false);
        controle->AjouterHint(e, FEtat.HintDe(nom));
    }
    FEtat.RecalculerCumuls();
    t.Actualiser();
    controle->DisposerControles();
}

void TFicheCPChoixColonne::RecalculerCumuls() {
    // The box is touched only when the count was cut and grouping is on; with a maximum of 0 it is
    // hidden.
    if (FEtat.RecalculerCumuls() && FEtat.FNombreCumulsMax != 0) {
        FIndexCombo = FEtat.IndexDeNombre(FEtat.FNombreCumuls);
        CBNombresCumuls->SetItemIndex(FIndexCombo);
    }
}

bool TFicheCPChoixColonne::AppliquerNombreCumuls(int32_t ANombre) {
    if (!FEtat.AppliquerNombreCumuls(ANombre, Affiches())) return false;
    if (FTransfert) FTransfert->Actualiser();
    return true;
}

void TFicheCPChoixColonne::CBNombresCumulsChange(TObject* /*ASender*/) {
    const int32_t index = CBNombresCumuls->ItemIndex();
    if (index < 0) return;
    // Item 2 means 2 levels when 0 is offered and 3 when the items start at 1.
    if (AppliquerNombreCumuls(FEtat.NombreDeIndex(index))) {
        FIndexCombo = index;
        Notifier();
        return;
    }
    // The box already shows the refused item, so the last accepted one is put back before the
    // message opens.
    CBNombresCumuls->SetItemIndex(FIndexCombo);
    I_MessageSimple::MessageInformation(RS_ProblemeCumul, RS_ModificationImpossible);
}

bool TFicheCPChoixColonne::AccepterDeplacement(int32_t ADe, int32_t AVers) {
    return FEtat.AccepterDeplacement(ADe, AVers, Affiches(), LignesSelection());
}

// The first selected row only gives the starting position; what counts is the shift, which the
// state applies to the whole selection. With rows 2 and 3 and a delta of -1, the move is from 1 to
// 0 and the targets are rows 1 and 2. No selection disables the arrow.
bool TFicheCPChoixColonne::AutoriserFleche(int32_t ADelta) {
    const std::vector<int32_t> lignes = LignesSelection();
    if (lignes.empty()) return false;
    const int32_t premiere = lignes.front() - 1;
    return AccepterDeplacement(premiere, premiere + ADelta);
}

void TFicheCPChoixColonne::DeplacerElement(Cardinal AElement, Cardinal AVersElement) {
    const TEtatChoixColonne::TElements affiches = Affiches();
    const auto de = std::find(affiches.begin(), affiches.end(), AElement);
    const auto vers = std::find(affiches.begin(), affiches.end(), AVersElement);
    if (de == affiches.end() || vers == affiches.end()) return;
    // The state moves first and can refuse. Touching the control only after that keeps FOrdre and
    // the rows in the same order.
    if (!FEtat.Deplacer(AElement, AVersElement, affiches, LignesSelection())) return;
    const int32_t cible = int32_t(vers - affiches.begin());
    FTransfert->DeplacerDestination(int32_t(de - affiches.begin()), cible);
    Notifier();
    const TypeDescriptifColonne* d = FEtat.DescriptifElement(Affiches()[size_t(cible)]);
    if (d && d->Cumulable) RecalculerCumuls();
}

// AIndex is 0-based and the name lookup 1-based. The long label is preferred, then the short one,
// then the hint; a row without a known column gives no text.
String TFicheCPChoixColonne::TexteGlisser(TypeListeSelection AZone, int32_t AIndex) {
    const TypeDescriptifColonne* d = FEtat.Descriptif(GetNomColonneALaLigne(AZone, AIndex + 1));
    if (!d) return {};
    String texte = !d->LibelleLong.empty()    ? d->LibelleLong
                   : !d->LibelleCourt.empty() ? d->LibelleCourt
                                              : d->Hint;
    // Escaped before an icon is put in front, because the icon's own tag must stay markup. The
    // font icon wins over the image when both are set.
    texte = KtHTMLUtils::EchapperHtml(texte);
    if (d->InfoTessFont.Initialized())
        texte = KtHTMLUtils::BaliseTessFont(d->InfoTessFont, String(), 0, String(), String()) +
                u" " + texte;
    else if (d->Image)
        texte =
            KtHTMLUtils::BaliseImgBase64(d->Image, 0, TRect{}, String(), String()) + u" " + texte;
    return KtHTMLUtils::MarquerHtml(texte, 0);
}

void TFicheCPChoixColonne::DefinirActionLargeursParDefaut(TNotifyEvent AAction) {
    FActionLargeurs = std::move(AAction);
    BtnLargeursParDefaut->SetVisible(true);
}

void TFicheCPChoixColonne::AffecterDecorateur(const Ref<IDecorateurChoixColonne>& ADecorateur) {
    if (!ADecorateur) return;
    FDecorateur = ADecorateur;
    if (TControl* c = ADecorateur->GetControle()) {
        c->SetParent(this);
        // A decorator aligned like the button panel or the group box shares an edge with it, so
        // the sequence of the two is set explicitly.
        if (c->Align() == alBottom) {
            TControl* const ordre[] = {PanelPiedDePage, c};
            OrdonnerControlesAlignes(ordre);
        } else if (c->Align() == alTop) {
            TControl* const ordre[] = {GB_DefinitionCumul, c};
            OrdonnerControlesAlignes(ordre);
        }
    }
    // The callback tests FDecorateur when it is called, not when it is made, and sends the names
    // in their current row order.
    if (ADecorateur->AvecNotification()) {
        FSurChangement = [this] {
            if (FDecorateur)
                FDecorateur->SurModificationColonnes(GetNomsColonnesAffichees(),
                                                     FEtat.FNombreCumuls);
        };
    }
}

// The control is detached while FDecorateur still gives access to it, and the callback goes before
// the reference is dropped.
void TFicheCPChoixColonne::RetirerDecorateur() {
    if (!FDecorateur) return;
    if (TControl* c = FDecorateur->GetControle()) c->SetParent(nullptr);
    FSurChangement = nullptr;
    FDecorateur = nullptr;
}

void TFicheCPChoixColonne::ViderDescriptifs() {
    FEtat.ViderDescriptifs();
    if (FTransfert)
        FTransfert->SetOnMoveItem(
            [this](TObject*, Cardinal A, Cardinal B) { DeplacerElement(A, B); });
}

// ChargerDescriptifs reads both values, so a change after ConstruireAffichage does not regroup
// columns already loaded. An over-column given here is used as it is; one is generated only for an
// index missing from the map.
void TFicheCPChoixColonne::DefinirSurcolonnes(const TypeSurcolonnes& ASurcolonnes,
                                              bool AAvecSurcolonnes) {
    FEtat.FSurcolonnes = ASurcolonnes;
    FEtat.FAvecSurcolonnes = AAvecSurcolonnes;
}

int32_t TFicheCPChoixColonne::GetColonnesOrdonnees(TypeDispositionColonnes& AListe) {
    return FEtat.ColonnesOrdonnees(Affiches(), Caches(), AListe);
}

std::vector<String> TFicheCPChoixColonne::GetNomsColonnesAffichees() {
    return FEtat.NomsAffiches(Affiches());
}

std::vector<TypeDescriptifColonne> TFicheCPChoixColonne::GetDescriptifsColonnes() {
    return FEtat.DescriptifsColonnes(Affiches());
}

String TFicheCPChoixColonne::GetNomColonneALaLigne(TypeListeSelection AZone, int32_t ALigne) {
    return FEtat.NomALaLigne(AZone, ALigne, Affiches(), Caches());
}

int32_t TFicheCPChoixColonne::ShowModal() {
    return TKtSkinForm::ShowModal();
}

// --- the dynamic variant -------------------------------------------------------------------------

TFicheCPChoixColonneDynamique::TFicheCPChoixColonneDynamique(
    TComponent* AOwner, const std::vector<Ref<IUtilitaireAffichageColonneDynamique>>& AUtilitaires)
    : TFicheCPChoixColonne(AOwner), FUtilitaires(AUtilitaires) {
    for (const Ref<IUtilitaireAffichageColonneDynamique>& u : FUtilitaires)
        if (u) u->Preparer();
}

TFicheCPChoixColonneDynamique::~TFicheCPChoixColonneDynamique() = default;

void TFicheCPChoixColonneDynamique::DoCreate() {
    TFicheCPChoixColonne::DoCreate();
    FPanelDynamique = Creer<TKtSkinPanel>(this);
    FPanelDynamique->SetName(u"FPanelDynamique");
    FPanelDynamique->SetParent(this);
    FPanelDynamique->SetAlign(alTop);
    FPanelDynamique->SetAlignWithMargins(true);
    int32_t hauteur = 0;
    std::vector<TControl*> lignes;
    for (size_t i = 0; i < FUtilitaires.size(); ++i) {
        IUtilitaireAffichageColonneDynamique* u = FUtilitaires[i].Get();
        // An entry is added for each family, even one skipped below, so that an index in FBoites
        // matches the same index in FUtilitaires.
        FBoites.push_back(nullptr);
        if (!u || u->GetCaption().empty()) continue;
        auto* ligne = Creer<TKtSkinPanel>(this);
        ligne->SetParent(FPanelDynamique);
        ligne->SetAlign(alTop);
        ligne->SetAlignWithMargins(true);
        ligne->Margins()->SetBounds(0, 5, 0, 0);
        ligne->SetHeight(24);
        auto* libelle = Creer<TKtLabel>(this);
        libelle->SetParent(ligne);
        libelle->SetAlign(alLeft);
        libelle->SetAlignWithMargins(true);
        libelle->Margins()->SetBounds(0, 0, 5, 0);
        libelle->SetCaption(u->GetCaption());
        auto* boite = Creer<TKtComboBox>(this);
        boite->SetParent(ligne);
        boite->SetAlign(alLeft);
        boite->SetStyle(csDropDownList);
        boite->SetWidth(60);
        // Items start at 0, so an item index is the count itself: a maximum of 3 gives four items,
        // and item 2 means two columns.
        for (int32_t n = 0; n <= u->GetNombreMax(); ++n)
            boite->Items()->Add(IntToStr(n));
        boite->SetItemIndex(u->GetNombre());
        boite->OnChange = [this, i, boite](TObject*) { ChoisirNombre(i, boite->ItemIndex()); };
        TControl* const ordre[] = {libelle, boite};
        OrdonnerControlesAlignes(ordre);
        FBoites.back() = boite;
        lignes.push_back(ligne);
        // A line adds 24 + 5 + 0 = 29, so two families need a panel 58 high; with none the panel
        // has height 0.
        hauteur += ligne->Height() + ligne->Margins()->Top() + ligne->Margins()->Bottom();
    }
    if (!lignes.empty()) OrdonnerControlesAlignes(lignes);
    FPanelDynamique->SetHeight(hauteur);
    BtnAnnuler->OnClick = [this](TObject*) {
        for (const Ref<IUtilitaireAffichageColonneDynamique>& u : FUtilitaires)
            if (u) u->Restaurer();
    };
}

// Growing adds the returned names to the control, shrinking withdraws them, and an equal count
// only refreshes. Nothing happens before ConstruireAffichage has created the control.
void TFicheCPChoixColonneDynamique::ChoisirNombre(size_t AFamille, int32_t ANombre) {
    if (AFamille >= FUtilitaires.size() || !FUtilitaires[AFamille] || !FTransfert) return;
    IUtilitaireAffichageColonneDynamique& u = *FUtilitaires[AFamille];
    const int32_t avant = u.GetNombre();
    const std::vector<String> noms = u.GetNomsColonnes(ANombre);
    if (ANombre > avant) {
        for (const String& nom : noms) {
            if (!FEtat.FDescriptifs.contains(nom)) {
                // A new name goes at the end and is not sorted in: element numbers are positions
                // in FNomsTries, and the control already holds them. With 12 names the new one
                // becomes element 13 and the others keep theirs.
                FEtat.FNomsTries.push_back(nom);
                FEtat.FOrdre.push_back(nom);
            }
            const uint32_t e = FEtat.ElementDe(nom);
            const bool visible = u.GetVisible(nom);
            // A column already known gets a fresh descriptor too, so its labels and visibility
            // follow the family's current answers.
            FEtat.FDescriptifs[nom] =
                TypeDescriptifColonne::Create(nom, u.GetLibelleCourt(nom), u.GetLibelleLong(nom),
                                              u.GetHint(nom), visible, false, false, int32_t(e), 0);
            if (visible)
                FTransfert->AjouterDestination(e);
            else
                FTransfert->AjouterOrigine(e);
        }
    } else if (ANombre < avant) {
        // The column leaves the control only. Its name and number stay in the state, so it comes
        // back under the same element, and ColonnesOrdonnees leaves it out while it is on neither
        // side.
        for (const String& nom : noms)
            if (const uint32_t e = FEtat.ElementDe(nom)) FTransfert->Retirer(e);
    }
    FTransfert->Actualiser();
}
