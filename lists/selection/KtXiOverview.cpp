/*
 * Builds and runs a viewer that copies a caller's table into a display table of its own, so
 * grouping, sorting and filtering act on that copy. Creation runs in sequence: the form
 * description makes the controls, Construire fills FTable and adds the columns, then the window is
 * shown. A title button sets FColonneCourante and an operator item sets FOperateur; picking a text
 * then marks the lines to hide. Changes of group, sort or filter end in Rafraichir, which hands
 * the new line and level counts to the list. FNumeroDistant links a line to the caller's article
 * in both directions.
 */
#include "lists/selection/KtXiOverview.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtSmartSearch.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "application/I_MessageSimple.h"
#include "foundation/rtti/ChampsRTTI.h"
#include "lists/data/I_InterfaceurListe.h"
#include "lists/data/Xi.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/RessourcesFiches.h"

#include <algorithm>
#include <cmath>

KT_DEFINIR_CLASSE(TTableAffDebug, TAffichageTableXi)
KT_DEFINIR_CLASSE(TInfoColonneDebug, TInfoColXi)
KT_DEFINIR_CLASSE(TXiOverview, TKtSkinForm, IFicheVisuTableAff)

namespace {

// Text of the label at the bottom of the window, shown when there is no calling list or when that
// list has no display index.
const Char* const kPasDIndex =
    u"Il n'y a aucun index affichage défini dans la TXiTableAffListe : utiliser SetChamps ou "
    u"SetIndexAffichage depuis la table pour en déclarer un.\r\n\r\nLa liste se sert de l'index "
    u"affichage pour\r\n- résoudre les rangs/numéros\r\n- translater la sélection sur changement "
    u"de tri\r\n- fiabiliser la sélection sur des opérations de stats/export/recherche\r\n- "
    u"proposer des commandes de clavier plus précises";
const Char* const kMessageIndex = u"Il faut déclarer un index affichage (SetChamps ou "
                                  u"SetIndexAffichage) pour bénéficier de la résolution "
                                  u"numéro/rang";
const Char* const kArticleNonVisible = u"L'article n'est pas visible dans la liste";
const Char* const kListeOrigine = u"Rechercher et trouver dans liste appelante";

// The client size a first showing keeps at most.
constexpr int32_t kLargeurMax = 900;
constexpr int32_t kHauteurMax = 700;

// Decides both which operators a column offers and how its filter text is read; any other display
// type is handled as text.
bool EstNumerique(TypeAffichable AGenre) {
    return AGenre == sFloat || AGenre == sInt;
}

// -1, 0 or 1; equal within a relative 1E-12 (absolute below 1).
int32_t ComparerAvecTolerance(double A, double B) {
    // The smaller magnitude scales the margin, with a floor of 1E-12. For 2000000 and
    // 2000000.000001 the margin is 2E-6, so the gap of 1E-6 counts as equal. For 0.5 and 0.6 the
    // floor applies and the result is -1.
    const double ecart = std::max(std::min(std::fabs(A), std::fabs(B)) * 1E-12, 1E-12);
    if (std::fabs(A - B) <= ecart) return 0;
    return A < B ? -1 : 1;
}

// Takes the accelerator mark out of a menu caption so that it can serve as the hint of the search
// box. Only the first '&' goes: "&Contains" gives "Contains", and a caption without one comes back
// unchanged.
String SansPremierEt(const String& ACaption) {
    String r = ACaption;
    const size_t p = r.find(u'&');
    if (p != String::npos) r.erase(p, 1);
    return r;
}

// An empty ACherche is found in any text, so Contains then keeps each line tested and NOT Contains
// hides it. Without ACasse both sides are lowercased first, so "PAR" is found in "Paris".
bool Contient(const String& ATexte, const String& ACherche, bool ACasse) {
    if (ACasse) return ATexte.find(ACherche) != String::npos;
    return plateforme::MinusculesUtilisateur(ATexte).find(
               plateforme::MinusculesUtilisateur(ACherche)) != String::npos;
}

// Items are appended, so the order of the calls is the order of the menu. The form owns the item,
// and its name must be unique among the form's components.
TMenuItem* Element(TXiOverview& AFiche, const Char* ANom, const Char* ACaption,
                   TNotifyEvent AOnClick) {
    auto* m = Creer<TMenuItem>(&AFiche);
    m->SetName(ANom);
    m->Caption = ACaption;
    m->OnClick = std::move(AOnClick);
    AFiche.PopupMenuCols->Items()->Add(m);
    return m;
}

// Its design at 96 dpi.
void RessourceXiOverview(TXiOverview& AFiche) {
    OuvrirFiche(AFiche, {.Caption = u"Contenu de la table xi",
                         .Resizeable = true,
                         .Maximiser = true,
                         .BorderWidth = 1,
                         .ClientSize = TSize{622, 458},
                         .MinSize = TSize{100, 100},
                         .DefaultMonitor = dmMainForm,
                         .Position = poDesigned});
    AFiche.OnDestroy = [&AFiche](TObject* S) { AFiche.KtSkinFormDestroy(S); };
    AFiche.OnPostResize = [&AFiche](TObject* S) { AFiche.KtSkinFormPostResize(S); };

    AFiche.LBlPasDIndex =
        plateforme::EnfantFiche<TKtLabel>(AFiche, &AFiche, u"LBlPasDIndex", alBottom);
    // Automatic sizing goes off before the height and caption are set, so that the long wrapped
    // text does not override the fixed height.
    AFiche.LBlPasDIndex->SetAutoSize(false);
    AFiche.LBlPasDIndex->SetWordWrap(true);
    AFiche.LBlPasDIndex->SetHeight(112);
    AFiche.LBlPasDIndex->SetCaption(kPasDIndex);

    AFiche.PanelSearch =
        plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelSearch", alTop);
    AFiche.PanelSearch->SetHeight(25);
    // Hidden until an operator is chosen: PreparerFiltre shows the panel and BtnCancelFilterClick
    // hides it again.
    AFiche.PanelSearch->SetVisible(false);
    AFiche.BtnCancelFilter =
        plateforme::EnfantFiche<TKtButton>(AFiche, AFiche.PanelSearch, u"BtnCancelFilter", alRight);
    AFiche.BtnCancelFilter->SetWidth(104);
    AFiche.BtnCancelFilter->SetCaption(u"Annuler filtrage");
    AFiche.BtnCancelFilter->OnClick = [&AFiche](TObject* S) { AFiche.BtnCancelFilterClick(S); };
    AFiche.EdFilter =
        plateforme::EnfantFiche<TKtSmartSearch>(AFiche, AFiche.PanelSearch, u"EdFilter", alClient);
    AFiche.EdFilter->MaxResults = 8;
    AFiche.EdFilter->OnItemSelected = [&AFiche](TObject* S) { AFiche.EdFilterItemSelected(S); };

    AFiche.ListeValeurs =
        plateforme::EnfantFiche<TKtSkinListe>(AFiche, &AFiche, u"ListeValeurs", alClient);
    TKtSkinListe& l = *AFiche.ListeValeurs;
    l.SetFixedCols(0);
    // A single sort level, which is why the sort handler only has to read the column name of level
    // 1.
    l.SetNombreTris(1);
    // The options are read, extended and written back, so the list's other defaults stay on.
    TListOptions options = l.Options();
    options.Inclure(goColSizing);
    options.Inclure(goColMoving);
    l.SetOptions(options);
    l.SetShowHintTitre(true);
    l.SetAvecBoutonCle(true);
    l.SetAvecBoutonRecherche(true);
    l.SurTrierColonnes = [&AFiche](TObject* S, const TypeTrisChanges& T) {
        AFiche.ListeValeursSurTrierColonnes(S, T);
    };
    l.LibelleExtraction()->SetAlignment(taCenter);
    l.LibelleExtraction()->SetAutomatique(false);
    l.LibelleSelection()->SetAlignment(taCenter);

    AFiche.PopupMenuCols = Creer<TKtPopupMenu>(&AFiche);
    AFiche.PopupMenuCols->SetName(u"PopupMenuCols");
    // One handler serves the ten operator items; MnuOperatorClick tells them apart by its Sender,
    // and the filter tests compare FOperateur with these item pointers. A new operator therefore
    // needs an item here and a branch in GardeNumerique or GardeTexte.
    const TNotifyEvent operateur = [&AFiche](TObject* S) { AFiche.MnuOperatorClick(S); };
    AFiche.MnuGroupBy = Element(AFiche, u"MnuGroupBy", u"GroupBy",
                                [&AFiche](TObject* S) { AFiche.MnuGroupByClick(S); });
    // A caption of "-" makes the item a separator, so it needs no handler.
    AFiche.N1 = Element(AFiche, u"N1", u"-", nullptr);
    AFiche.MnuEqual = Element(AFiche, u"MnuEqual", u"=", operateur);
    AFiche.MnuMoreThan = Element(AFiche, u"MnuMoreThan", u">", operateur);
    AFiche.MnuMoreThanOrEqual = Element(AFiche, u"MnuMoreThanOrEqual", u">=", operateur);
    AFiche.MnuNotEqual = Element(AFiche, u"MnuNotEqual", u"<>", operateur);
    AFiche.MnuLessThanOrEqual = Element(AFiche, u"MnuLessThanOrEqual", u"<=", operateur);
    AFiche.MnuLessThan = Element(AFiche, u"MnuLessThan", u"<", operateur);
    AFiche.MnuContains = Element(AFiche, u"MnuContains", u"Contains", operateur);
    AFiche.MnuNotContains = Element(AFiche, u"MnuNotContains", u"NOT Contains", operateur);
    AFiche.MnuContainsStrict =
        Element(AFiche, u"MnuContainsStrict", u"Contains (Case sensitive)", operateur);
    AFiche.MnuNotContainsStrict =
        Element(AFiche, u"MnuNotContainsStrict", u"NOT Contains (Case sensitive)", operateur);
}

} // namespace

KT_RESSOURCE_FICHE(TXiOverview, RessourceXiOverview)

// --- the display table ---------------------------------------------------------------------------

TTableAffDebug::TTableAffDebug(TCustomXi* AXi, IInterfaceurListe* AInterfaceur) {
    // The lines are loaded first, then an index on FNumeroDistant is created, which gives
    // NumerosDuDistant its lookup by the caller's article number.
    ChargerTable(AXi);
    FIndexDistant = CreerIndex(false, {u"FNumeroDistant"}, String()).Index();
    FInterfaceurSource = AInterfaceur;
}

std::vector<Cardinal> TTableAffDebug::NumerosDuDistant(Cardinal ANumero) {
    if (!FIndexDistant) return {};
    TypeLigneTable cle;
    // Only the indexed field of the key line is filled in, as the index compares nothing else. The
    // numbers returned are those of this table, not of the calling list.
    cle.FNumeroDistant = ANumero;
    return FIndexDistant->GetNumerosCorrespondants(&cle, 0);
}

// --- the column ----------------------------------------------------------------------------------

void TInfoColonneDebug::CreateColDbg(TKtSkinListe* AListe, TTableAffDebug* AAffichageXi,
                                     const String& ALong, TInfoChamp* AChamp) {
    // Read before CreateCol, the count is the position the new column will take: 0 for the first
    // one. Construire then replaces it, because a column's position and its cell index can differ.
    FIndexChamp = AListe->GetNombreColonnes();
    CreateCol(AListe, AAffichageXi, -1, ALong, AChamp, nullptr, nullptr);
    FAffichageDebug = AAffichageXi;
    FListe = AListe;
}

bool TInfoColonneDebug::GetInfosCell(uint32_t ANumero, TListOrmelDrawState& AEtat,
                                     TypeInfosCell& ACellule) {
    // The base class fills the cell first and the colour is laid over its result. When the base
    // refuses the cell, or no display table is set, that answer goes back untouched.
    const bool resultat = TInfoColXi::GetInfosCell(ANumero, AEtat, ACellule);
    if (!resultat || !FAffichageDebug) return resultat;
    const TypeLigneTable* ligne = FAffichageDebug->Contenu(ANumero);
    IInterfaceurListe* source = FAffichageDebug->InterfaceurSource();
    if (!ligne || !source) return resultat;
    TypeInfoCumul info;
    // The article's grouping level is asked of the calling list, not of this window. Only an
    // intermediate level is coloured: level 1 of 3 gets a background, while level 3 of 3 keeps the
    // one it had.
    if (source->GetInfoCumul(ligne->FNumeroDistant, info) && info.FLevel != info.FLevelMax &&
        FListe && FListe->Liste())
        ACellule.SetCustomBkgColor(
            FListe->Liste()->CouleurFondCumul(AEtat, info.FLevel, info.FLevelMax));
    return resultat;
}

// --- the window ----------------------------------------------------------------------------------

TXiOverview::TXiOverview(TWinControl* AOwner, const TRect& APosition, TCustomXi* AXi,
                         IInterfaceurListe* AInterfaceur,
                         IHandlerEventFicheVisuTableAff* AGestionnaire, TKtSkinData* ASkinData,
                         bool ANonModal)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut), FPosition(APosition), FXi(AXi),
      FInterfaceurAppelant(AInterfaceur), FSkinData(ASkinData), FNonModal(ANonModal),
      FSource(AGestionnaire) {}

// KtSkinFormDestroy sets FTable to null, so a pointer still set here means it has not run yet.
// Whichever comes first, the table is freed once.
TXiOverview::~TXiOverview() {
    // A window freed without its destroy notice still lets go of its table.
    if (FTable) KtSkinFormDestroy(this);
}

// The building waits for this point because Construire uses the controls made by the form
// description. Everything must be ready before the showing, since ShowModal returns only when the
// window closes.
void TXiOverview::AfterConstruction() {
    TKtSkinForm::AfterConstruction();
    Construire();
    if (FNonModal)
        Show();
    else
        ShowModal();
}

void TXiOverview::Construire() {
    if (FSkinData && KtSkinInformations()) KtSkinInformations()->SetKtSkinData(FSkinData);
    // Only a first window takes the caller's point. If it opens at (200, 100) and is closed at
    // (350, 120), the next one opens at (350, 120) whatever point its caller gives.
    if (PositionPrecedente == PositionInitiale) PositionPrecedente = FPosition.TopLeft();
    DemanderPosition(PositionPrecedente);

    IInterfaceurListe* appelant = FInterfaceurAppelant.Get();
    // The table must exist before the list is given its interface and before the columns are made,
    // as each column keeps a pointer to it.
    FTable = Creer<TTableAffDebug>(FXi, appelant);
    ListeValeurs->SetInterfaceur(FTable->Interfaceur());
    ListeValeurs->SetAvecBouton(bVisuTableAff, false);
    ListeValeurs->LibelleExtraction()->SetCaption(IntToStr(FXi ? FXi->GetNombreArticles() : 0));
    // The label's visibility also serves as a flag: MenuItemListeOrigineClick reads it to know
    // whether the calling list can be searched.
    LBlPasDIndex->SetVisible(!appelant || !appelant->GetIndexAffichage());

    // EndUpdate is called only when BeginUpdate returned true, on the normal path as well as on an
    // exception, so the two stay paired.
    const bool batch = ListeValeurs->BeginUpdate();
    try {
        ListeValeurs->ViderColonnes();
        // FColonnes holds pointers to columns owned by the list, so it is emptied together with
        // the list's columns to leave none dangling.
        FColonnes.clear();
        const auto ajouter = [this](const String& ATitre, TInfoChamp* AChamp, Integer AIndex) {
            auto* c = Creer<TInfoColonneDebug>();
            c->CreateColDbg(ListeValeurs, FTable, ATitre, AChamp);
            // The cells of a line follow the table's field names, known to the field list
            // or not: the column reads its own.
            c->FIndexChamp = AIndex;
            FColonnes.push_back(c);
            return c;
        };
        // The number column is added unconditionally, so FColonnes is never empty afterwards. It
        // has no field, gets no title menu, and reads cell 0.
        ajouter(u"Numero", nullptr, 0);
        const std::vector<String> noms = KtXiTableOverview::NomsColonnes(FXi);
        const TInfosChamps* champs = FXi ? FXi->GetInfosChamps() : nullptr;
        for (size_t j = 1; j < noms.size(); ++j) {
            TInfoChamp* champ = champs ? ChampsRTTI::GetInfoChamp(champs, noms[j]) : nullptr;
            // A skipped name still uses up its index. With names 1 to 3 and the second unknown to
            // the field list, the two columns made read cells 1 and 3, although they stand at
            // positions 1 and 2.
            if (!champ) continue;
            TInfoColonneDebug* c = ajouter(noms[j], champ, Integer(j));
            // All the title buttons share one menu. Each captures its own column, so
            // SurClicBoutonTitre can set the menu up for that column.
            c->DeclarerBtnTitrePopup(PopupMenuCols, String(),
                                     [this, c](TObject*) { SurClicBoutonTitre(c); });
        }
    } catch (...) {
        if (batch) ListeValeurs->EndUpdate();
        throw;
    }
    if (batch) ListeValeurs->EndUpdate();

    ListeValeurs->SetNombreLignes(FTable->GetNombreLignes(), 0);
    ListeValeurs->SetNombreNiveaux(FTable->GetNombreNiveaux());
    ListeValeurs->SetNomColonneTri(1, FColonnes.front()->Nom);
    ListeValeurs->SetRowHeights(0, 2 * ListeValeurs->GetRowHeights(0));

    if (FNonModal) {
        TKtPopupMenu* menu = ListeValeurs->GetMenuContextuel();
        FMenuListeOrigine = menu->AddMenuItem(
            kListeOrigine, [this](TObject* S) { MenuItemListeOrigineClick(S); }, 0);
        // What the list's menu did before it still runs first.
        TNotifyEvent avant = std::move(menu->OnInitBeforePopup);
        // The previous handler is captured by value, since the menu's own event is replaced here.
        // Ours then decides whether the search item shows for the selected line.
        menu->OnInitBeforePopup = [this, avant](TObject* S) {
            if (avant) avant(S);
            ListeValeursInitBeforePopup(S);
        };
    } else {
        // A modal window gets no search item, so it has no use for the caller's handler and
        // releases it at once.
        FSource = nullptr;
    }
}

void TXiOverview::AvantPremierAffichage() {
    TKtSkinForm::AvantPremierAffichage();
    // The columns are fitted before the ideal size is read, so that the window is sized on their
    // final widths. An ideal height of 650 with the 112 label makes 762, cut to 700; a width of
    // 640 stays as it is.
    AjusterColonnesAuContenu();
    const int32_t label = LBlPasDIndex->Visible() ? LBlPasDIndex->Height() : 0;
    SetClientHeight(std::min(ListeValeurs->GetHauteurIdeale() + label, kHauteurMax));
    SetClientWidth(std::min(ListeValeurs->GetLargeurIdeale(), kLargeurMax));
}

void TXiOverview::KtSkinFormPostResize(TObject*) {
    AjusterColonnesAuContenu();
}

void TXiOverview::AjusterColonnesAuContenu() {
    // Does nothing as long as the list or its inner grid does not exist, which lets the resize
    // handler call it at any moment.
    TKorvaListe* grille = ListeValeurs ? ListeValeurs->Liste() : nullptr;
    if (!grille) return;
    for (int32_t c = 0; c < grille->ColCount(); ++c)
        grille->LargeurOptimaleColonne(c, true);
}

// The order matters: the position is saved while the window still has it, the list is detached,
// and only then is the table freed. A second call finds FTable null and frees nothing.
void TXiOverview::KtSkinFormDestroy(TObject*) {
    PositionPrecedente = TPoint{Left(), Top()};
    // The list lets go of the table before it goes.
    if (ListeValeurs) ListeValeurs->SetInterfaceur(nullptr);
    FColonneCourante = nullptr;
    if (FTable) {
        TTableAffDebug* table = FTable;
        // The member is cleared before the free, so code reached during the destruction sees no
        // table rather than a dying one.
        FTable = nullptr;
        table->Free();
    }
    FSource = nullptr;
}

TInfoColonneDebug* TXiOverview::ColonneDuChamp(const String& ANomChamp) const {
    for (TInfoColonneDebug* c : FColonnes) {
        // An empty name selects the column without a field, that is the number column. Other names
        // must match exactly, case included.
        if (ANomChamp.empty() ? c->FChamp == nullptr
                              : c->FChamp != nullptr && c->FChamp->FNomChamp == ANomChamp)
            return c;
    }
    return nullptr;
}

std::vector<TMenuItem*> TXiOverview::Operateurs() const {
    return {MnuEqual,    MnuMoreThan, MnuMoreThanOrEqual, MnuNotEqual,       MnuLessThanOrEqual,
            MnuLessThan, MnuContains, MnuNotContains,     MnuContainsStrict, MnuNotContainsStrict};
}

void TXiOverview::SurClicBoutonTitre(TInfoColonneDebug* AColonne) {
    // Stored even when null, which turns the group and filter handlers into no-ops until another
    // title button is used.
    FColonneCourante = AColonne;
    if (!AColonne) return;
    MnuGroupBy->SetChecked(FTable->EstRegroupePar(AColonne->FChamp));
    const bool numerique = EstNumerique(AColonne->FTypeAff);
    // Ordering operators are offered for numbers and the Contains family for texts; equality and
    // its opposite fit both.
    for (TMenuItem* m : {MnuMoreThan, MnuMoreThanOrEqual, MnuLessThanOrEqual, MnuLessThan})
        m->Visible = numerique;
    for (TMenuItem* m : {MnuContains, MnuNotContains, MnuContainsStrict, MnuNotContainsStrict})
        m->Visible = !numerique;
    MnuEqual->Visible = true;
    MnuNotEqual->Visible = true;
}

void TXiOverview::MnuGroupByClick(TObject*) {
    if (!FColonneCourante) return;
    FTable->GrouperPar(FColonneCourante->FChamp, FColonneCourante->FIndexChamp);
    Rafraichir();
}

void TXiOverview::MnuOperatorClick(TObject* Sender) {
    // The cast gives null for a Sender that is not a menu item; the hint is then empty and
    // EdFilterItemSelected filters nothing.
    FOperateur = dynamic_cast<TMenuItem*>(Sender);
    PreparerFiltre();
}

std::set<String> TXiOverview::TextesColonneCourante() {
    std::set<String> textes;
    if (!FColonneCourante) return textes;
    for (const Cardinal n : FTable->GetNumerosArticles()) {
        const TypeLigneTable* ligne = FTable->Contenu(n);
        // Group lines are left out so that the search box proposes only values found in data
        // lines. The set drops duplicates by exact text, so "Paris" and "paris" both appear.
        if (ligne && !ligne->FEstUnPere)
            textes.insert(ligne->GetStrChamp(FColonneCourante->FIndexChamp));
    }
    return textes;
}

void TXiOverview::PreparerFiltre() {
    const std::set<String> textes = TextesColonneCourante();
    // The text of the previous filter is cleared without starting a search, before the proposals
    // are replaced.
    EdFilter->SetTextWithoutSearch(String());
    EdFilter->SetTextHint(FOperateur ? SansPremierEt(FOperateur->Caption) : String());
    EdFilter->BeginUpdateItems();
    EdFilter->ClearItems();
    for (const String& t : textes)
        EdFilter->AddItem(t, nullptr);
    EdFilter->EndUpdateItems();
    // The panel is shown before the focus test, because a control inside a hidden parent cannot
    // take the focus.
    PanelSearch->SetVisible(true);
    if (EdFilter->CanFocus()) EdFilter->SetFocus();
}

bool TXiOverview::GardeNumerique(const TypeLigneTable& ALigne, double AValeur) const {
    const Integer col = FColonneCourante->FIndexChamp;
    // A line without a cell for this column cannot be compared and is kept. FColonneCourante must
    // be set here; EdFilterItemSelected checks it before calling.
    if (col < 0 || size_t(col) >= ALigne.Champs.size()) return true;
    const TChampInfo& cellule = ALigne.Champs[size_t(col)];
    const double valeur =
        FColonneCourante->FTypeAff == sFloat ? cellule.Value : double(cellule.IntValue);
    // The comparison gives the side of the cell against the typed value. A cell of 12.5 against
    // 12.5 gives 0, so >=, = and <= keep the line while >, < and <> drop it.
    const int32_t c = ComparerAvecTolerance(valeur, AValeur);
    if (FOperateur == MnuMoreThanOrEqual) return c >= 0;
    if (FOperateur == MnuMoreThan) return c == 1;
    if (FOperateur == MnuEqual) return c == 0;
    if (FOperateur == MnuNotEqual) return c != 0;
    if (FOperateur == MnuLessThanOrEqual) return c <= 0;
    if (FOperateur == MnuLessThan) return c == -1;
    return true;
}

// Equality ignores case under the user's locale; only the two strict operators respect it. For
// "Paris" against "PARIS", = and Contains keep the line, and Contains (Case sensitive) drops it.
bool TXiOverview::GardeTexte(const TypeLigneTable& ALigne, const String& ATexte) const {
    const String valeur = ALigne.GetStrChamp(FColonneCourante->FIndexChamp);
    if (FOperateur == MnuEqual)
        return plateforme::ComparerChainesLocaleSansCasse(valeur, ATexte) == 0;
    if (FOperateur == MnuNotEqual)
        return plateforme::ComparerChainesLocaleSansCasse(valeur, ATexte) != 0;
    if (FOperateur == MnuContains) return Contient(valeur, ATexte, false);
    if (FOperateur == MnuNotContains) return !Contient(valeur, ATexte, false);
    if (FOperateur == MnuContainsStrict) return Contient(valeur, ATexte, true);
    if (FOperateur == MnuNotContainsStrict) return !Contient(valeur, ATexte, true);
    return true;
}

void TXiOverview::EdFilterItemSelected(TObject*) {
    // Both halves of the condition are needed: the column says which cell to read and the operator
    // how to compare it.
    if (!FColonneCourante || !FOperateur) return;
    String texte = EdFilter->Text();
    const TypeAffichable genre = FColonneCourante->FTypeAff;
    const bool numerique = EstNumerique(genre);
    double valeur = 0;
    if (numerique) {
        if (Trim(texte).empty()) return;
        if (genre == sFloat) {
            // A point is accepted whatever the regional settings: with a decimal comma, "12.5"
            // becomes "12,5" before conversion. A text that still does not convert leaves the
            // lines as they were.
            std::replace(texte.begin(), texte.end(), u'.', FormatSettings.DecimalSeparator);
            if (!TryStrToFloat(texte, valeur, FormatSettings)) return;
        } else {
            int32_t entier = 0;
            // A whole-number column takes only whole numbers: "1.5" is refused and no line
            // changes.
            if (!TryStrToInt(Trim(texte), entier)) return;
            valeur = entier;
        }
    }
    for (const Cardinal n : FTable->GetNumerosArticles()) {
        TypeLigneTable ligne;
        // Lines already hidden are skipped and none is ever unhidden here, so filters add up.
        // After >= 10, a filter < 20 leaves the values from 10 up to but not including 20.
        if (!FTable->GetLigneDonnee(n, ligne) || ligne.FFiltre) continue;
        const bool garde = numerique ? GardeNumerique(ligne, valeur) : GardeTexte(ligne, texte);
        if (!garde) FTable->MarquerFiltre(n, true);
    }
    Rafraichir();
}

void TXiOverview::BtnCancelFilterClick(TObject*) {
    // Removes all the accumulated filters at once, not just the last one.
    FTable->AnnulerFiltre();
    Rafraichir();
    PanelSearch->SetVisible(false);
}

void TXiOverview::ListeValeursSurTrierColonnes(TObject*, const std::vector<int32_t>&) {
    auto* c = dynamic_cast<TInfoColonneDebug*>(
        ListeValeurs->GetColonneParNom(ListeValeurs->GetNomColonneTri(1)));
    // The sort is carried out by the table on a cell index, so the list's sort column is
    // translated into one. A column that is not found falls back to cell 0, the number.
    FTable->SetColonneTri(c ? c->FIndexChamp : 0);
    Rafraichir();
}

// To be called after any change to the table's grouping, sort or filter marks. The table is
// recomputed first, because the counts given to the list are read from the result.
void TXiOverview::Rafraichir() {
    FTable->RecalculerTri();
    FTable->RecalculerChampBool();
    ListeValeurs->SetNombreLignes(FTable->GetNombreLignes(), 0);
    ListeValeurs->SetNombreNiveaux(FTable->GetNombreNiveaux());
}

void TXiOverview::ListeValeursInitBeforePopup(TObject*) {
    if (!FMenuListeOrigine) return;
    const Cardinal ligne = ListeValeurs->GetLigneSelectionnee(1);
    const Cardinal numero = ligne ? FTable->GetNumeroALaLigne(Integer(ligne)) : 0;
    const TypeLigneTable* contenu = numero ? FTable->Contenu(numero) : nullptr;
    // With no selection, or on a group line, there is no article to look for.
    if (contenu && !contenu->FEstUnPere) {
        FMenuListeOrigine->Visible = true;
        FNumeroSource = contenu->FNumeroDistant;
    } else {
        FMenuListeOrigine->Visible = false;
        FNumeroSource = 0;
    }
}

void TXiOverview::MenuItemListeOrigineClick(TObject*) {
    // A visible label means the calling list has no display index, so the search stops with an
    // explanation instead of reporting the article as not visible.
    if (LBlPasDIndex->Visible()) {
        I_MessageSimple::MessageInformation(kMessageIndex, String());
        return;
    }
    if (FSource && !FSource->SelectionnerArticle(FNumeroSource))
        I_MessageSimple::MessageInformation(kArticleNonVisible, String());
}

void TXiOverview::SelectionnerNumeroDistant(Cardinal ANumero) {
    if (!FTable) return;
    const std::vector<Cardinal> numeros = FTable->NumerosDuDistant(ANumero);
    // The selection is emptied before the result is tested, so an article without a line here
    // leaves nothing selected.
    ListeValeurs->ViderSelection();
    if (numeros.empty()) return;
    IInterfaceurListe* interfaceur = ListeValeurs->GetInterfaceur();
    TIndexComparaison_* index = interfaceur ? interfaceur->GetIndexAffichage() : nullptr;
    const Integer rang = index ? index->GetRangDuNumero(numeros.front()) : 0;
    if (rang <= 0) return;
    ListeValeurs->SelectionnerLigne(Cardinal(rang));
    ListeValeurs->MontrerSelection();
}
