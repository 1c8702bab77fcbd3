/*
 * Draws and drives a grid control: a display table's lines and the column descriptions are painted
 * into a bitmap, which the window then copies before drawing passing feedback over it. Invalidate
 * marks a full pass as due, so the next Paint rebuilds the paint structure and walks its cells;
 * RafraichirFenetre asks for the overlays alone. Mouse and key handlers turn points into grid
 * coordinates through GeometrieListe, change the selection or FCurrent, and keep a gesture's state
 * in FEtatSuivi until it ends. Rows count from 0 with the fixed rows included, while selected
 * lines count from 1 at the first data row, hence the many conversions by FFixedRows. Exports and
 * measures go through the same cell painting, with FCanvasExport put in place of the bitmap's
 * canvas.
 */
#include "lists/grid/KorvaListe.h"

#include "lists/grid/DebugListe.h"
#include "lists/grid/EditionListe.h"
#include "lists/grid/LigneCreationListe.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawFunctions.h"
#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "CommunProduits/Affichage/controls/KtDrawZoneRects.h"
#include "CommunProduits/Affichage/controls/KtListBox.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHtmlContenu.h"
#include "foundation/text/Chaine.h"
#include "lists/data/CanvasExportCSV.h"
#include "lists/data/ParseurListe.h"
#include "lists/data/XiObj.h"
#include "lists/grid/BullesListe.h"
#include "lists/grid/ControlesCellule.h"
#include "lists/grid/EtenduesListe.h"
#include "lists/grid/GeometrieListe.h"
#include "lists/grid/GlisserListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/MesureColonnes.h"
#include "lists/grid/PeintreInfosCell.h"
#include "lists/grid/PeintresHtml.h"
#include "lists/grid/PeintureListe.h"
#include "lists/grid/SourisListe.h"
#include "lists/grid/SurcouchesListe.h"
#include "lists/grid/ZoneAnalyseListe.h"
#include "platform/rtl/Arrondi.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Format.h"
#include "platform/system/Processus.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Menus.h"
#include "serialization/options/OptionsLibrairies.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <memory>
#include <stdexcept>

KT_DEFINIR_CLASSE(TKorvaListe, TCustomControl, ISaisieCustomEdition, ISelectionManagerListe,
                  IDrawControlManager, ICommandesDebug, IInfoDebug)
KT_DEFINIR_MESSAGES(TKorvaListe, KT_MESSAGE(WM_TIMER, WMTimer),
                    KT_MESSAGE(WM_GETDLGCODE, WMGetDlgCode),
                    // Mouse input
                    KT_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk),
                    KT_MESSAGE(TKorvaListe::KM_LARGEUR_OPTIMALE, WMLargeurOptimale),
                    KT_MESSAGE(TKorvaListe::KM_SORTIE_GLISSER, WMSortieGlisser),
                    KT_MESSAGE(WM_SETCURSOR, WMSetCursor), KT_MESSAGE(WM_NCHITTEST, WMNCHitTest),
                    KT_MESSAGE(WM_SETFOCUS, WMSetFocus), KT_MESSAGE(WM_KILLFOCUS, WMKillFocus),
                    KT_MESSAGE(CM_MOUSEENTER, CMMouseEnter),
                    KT_MESSAGE(CM_MOUSELEAVE, CMMouseLeave),
                    KT_MESSAGE(WM_CONTEXTMENU, WMContextMenu),
                    KT_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd), KT_MESSAGE(CM_HINTSHOW, CMHintShow),
                    KT_MESSAGE(CM_CONTROLCHANGE, CMControlChange))

using namespace TaillesListe;

// Initialiser reads the default counts and sizes of the members to give the control its first
// bounds, so those members need their in-class values before this body runs.
TKorvaListe::TKorvaListe(TComponent* AOwner) : TCustomControl(AOwner) {
    Initialiser();
}

// FSkinListe is assigned after the delegated constructor has run Initialiser, so nothing in the
// initialisation can rely on the enclosing list. Its presence later answers BarreVerticaleVisible
// and BarreVerticaleActive, and so decides whether the wheel scrolls and zooms.
TKorvaListe::TKorvaListe(TKtCustomSkinListe* AListe)
    : TKorvaListe(static_cast<TComponent*>(nullptr)) {
    FSkinListe = AListe;
}

// The column layout is stored while the table is still tied, because EcrireColonnes asks the
// interfacer for the sort directions. Untying first would store the default directions instead.
TKorvaListe::~TKorvaListe() {
    EcrirePersistanceColonnes();
    // The display table outlives the grid at times: it must not call back into it.
    if (FInterfaceur) DelierInterfaceur();
}

// Swaps the display table. The old one's column layout is saved and its handlers are cleared
// before the new one is stored, so two tables are not tied to the grid at once. A null argument
// leaves the grid without a table, and InterfaceurChange runs in that case too.
void TKorvaListe::SetInterfaceur(IInterfaceurListe* AInterfaceur) {
    if (FInterfaceur) {
        EcrirePersistanceColonnes();
        DelierInterfaceur();
    }
    FInterfaceur = AInterfaceur;
    if (FInterfaceur) {
        FInterfaceur->SetSurModification(
            TSurModificationTableAff::De<&TKorvaListe::SurModificationTable>(this));
        FInterfaceur->SetSurDestruction(
            TSurDestructionTableAff::De<&TKorvaListe::SurDestructionTable>(this));
        // The grid registers itself as draw-control and selection manager. These are plain
        // pointers back to this object, which is why DelierInterfaceur has to clear them before
        // the grid goes away.
        FInterfaceur->SetDrawControlManager(this);
        FInterfaceur->SetSelectionManager(this);
    }
    InterfaceurChange();
}

// Callers test FInterfaceur first: the pointer is used here without a check. On return the table
// holds no handler and no manager that leads back to the grid.
void TKorvaListe::DelierInterfaceur() {
    // The kept search cells are indexed by the article numbers of the table that is leaving. The
    // same numbers in another table would name other articles, so the whole store is emptied.
    OublierCellulesRecherche({}, GenresModificationListe::cVidage);
    // Held locally so that the release comes last, after every handler is cleared.
    Ref<IInterfaceurListe> interfaceur = FInterfaceur;
    interfaceur->SetSelectionManager(nullptr);
    interfaceur->SetDrawControlManager(nullptr);
    interfaceur->SetSurModification(TSurModificationTableAff());
    interfaceur->SetSurDestruction(TSurDestructionTableAff());
    FInterfaceur = nullptr;
}

// The display table reports a change by article numbers, not by rows. The kept search cells are
// dropped first, so that nothing called afterwards searches in old texts. A plain modification
// leaves the search panel open, while an addition, a deletion or an emptying closes it.
void TKorvaListe::SurModificationTable(const std::vector<Cardinal>& ANumeros, uint8_t AGenre) {
    OublierCellulesRecherche(ANumeros, AGenre);
    if (AGenre != GenresModificationListe::cModification && RechercheVisible())
        FermerRecherche(false);
    LignesModifiees(ANumeros, AGenre);
    ContenuChange();
}

// The layout is saved while the table can still answer for the sort, then the grid drops its
// reference. A second notification finds no table and does nothing.
void TKorvaListe::SurDestructionTable(TObject* /*ATable*/) {
    if (!FInterfaceur) return;
    EcrirePersistanceColonnes();
    DelierInterfaceur();
}

// Takes lines supplied from outside, counted from 1 at the first data row. They are not sent back
// through EnvoyerSelection and no selection event is raised: the set is stored and the grid
// repainted.
void TKorvaListe::AjouterLignesSelection(const TypeEnsemble<Cardinal>& ALignes) {
    // A table that keeps the selection by reference hands back all of it, on the lines its
    // elements show at now: the lines held before may show other elements.
    if (AvecSelectionParReference()) {
        FSelection = ALignes;
    } else {
        for (const Cardinal l : ALignes)
            FSelection.Ajouter(l);
    }
    Repeindre();
}

// --- slots and the owner's events ---

void TKorvaListe::TopLeftChanged() {
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TKorvaListe::RowCountChanging() {
    if (OnRowCountChanging) OnRowCountChanging(this);
}

// Runs at the end of ChangeSize, once the new count is in place. A table that keeps its selection
// by reference is asked to report it again, since its elements may now stand on other lines; the
// answer comes back through AjouterLignesSelection.
void TKorvaListe::RowCountChanged() {
    // The type-ahead's lines are listed again (their kept cells stay).
    FColonneCellsColonne = -1;
    if (OnRowCountChanged) OnRowCountChanged(this);
    if (FInterfaceur && FInterfaceur->AvecSelectionParReference())
        FInterfaceur->ActualiserSelection();
}

void TKorvaListe::PreTopLeftChanged(TListCoord AOld, TListCoord ANew) {
    if (OnPreTopLeftChanged) OnPreTopLeftChanged(this, AOld, ANew);
}

void TKorvaListe::RowHeightsChanged() {
    if (OnRowHeightsChanged) OnRowHeightsChanged(this);
}

// Without a handler the answer is false, so the caller learns that nothing was created.
bool TKorvaListe::DoCreation() {
    return SurCreation ? SurCreation(this) : false;
}

namespace {

// Inside an owner notification that may repaint; the flag drops and the grid repaints even
// when the handler raises.
class TEvenementListe {
public:
    // While the flag is up PeindreBitmap returns at once and the cell controls may not draw. The
    // owner can therefore change its data in the handler without a pass reading them half changed.
    TEvenementListe(bool& AFlag, TKorvaListe& AGrille) : FFlag(AFlag), FGrille(AGrille) {
        FFlag = true;
    }
    // The flag drops before Invalidate: a paint that came while it was still up would be refused.
    ~TEvenementListe() {
        FFlag = false;
        FGrille.Invalidate();
    }
    // A copy would lower the same flag when it ended, and so close the protected stretch while the
    // original is still inside it.
    TEvenementListe(const TEvenementListe&) = delete;
    TEvenementListe& operator=(const TEvenementListe&) = delete;

private:
    bool& FFlag;
    TKorvaListe& FGrille;
};

} // namespace

void TKorvaListe::DoModification() {
    TEvenementListe evenement(FDansEvenementListe, *this);
    if (SurModification) SurModification(this);
}

// The inner block ends the guard before the focus is requested. Taking the focus repaints the
// grid, and PeindreBitmap would do nothing while FDansEvenementListe is still set.
void TKorvaListe::DoSuppression() {
    {
        TEvenementListe evenement(FDansEvenementListe, *this);
        if (SurSuppression) SurSuppression(this);
        ActualiserBoutons();
    }
    if (CanFocus()) SetFocus();
}

// --- requests ---

namespace {

// An owner without a handler agrees; with one, its answer decides. Callers test the grid's own
// options and ranges before coming here, so the owner is not asked about a cell the grid refuses
// by itself.
bool Demander(const TRequeteEvent& ARequete, TObject* ASender, const TListCoord& ACell) {
    return !ARequete || ARequete(ASender, ACell);
}

} // namespace

// Only the creation line qualifies, and an open search panel refuses it before the owner is asked.
bool TKorvaListe::AutoriserCreation(const TListCoord& ACell) {
    if (!EstLigneCreation(ACell) || RechercheVisible()) return false;
    return Demander(SurRequeteCreation, this, ACell);
}

bool TKorvaListe::AutoriserModification(const TListCoord& ACell) {
    if (!FOrmelOptions.Contient(AvecModification)) return false;
    return Demander(SurRequeteModification, this, ACell);
}

// A deletion needs a data row, and a scrolling column unless the options let the fixed columns be
// selected. The owner's request comes last and can still refuse.
bool TKorvaListe::AutoriserSuppression(const TListCoord& ACell) {
    if (!FOrmelOptions.Contient(AvecSuppression) || ACell.Y < FFixedRows) return false;
    if (ACell.X < FFixedCols && !FOrmelOptions.Contient(AvecSelectionFixedCol)) return false;
    return Demander(SurRequeteSuppression, this, ACell);
}

// Stricter than the deletion: a fixed column is refused here even when AvecSelectionFixedCol is
// set.
bool TKorvaListe::AutoriserDeplacement(const TListCoord& ACell) {
    if (!FOrmelOptions.Contient(AvecDragDrop) || ACell.Y < FFixedRows || ACell.X < FFixedCols)
        return false;
    return Demander(SurRequeteDeplacement, this, ACell);
}

// Gives the article number shown on a grid row, or 0 when there is none: no table, a fixed row, a
// row past the end or no display index. Ranks in the index start at 1 on the first data row, so
// with 2 fixed rows, row 5 is rank 5 - 2 + 1 = 4.
Cardinal TKorvaListe::NumeroDeLigne(int32_t ARow) {
    if (!FInterfaceur || ARow < FFixedRows || ARow >= FRowCount) return 0;
    // While a TNumerosEnBloc is alive the answer comes from its vector, which counts from 0: row 5
    // with 2 fixed rows is entry 3, the same article as rank 4. A row past the end of the vector
    // gives 0.
    if (FNumerosLignes) {
        const size_t i = size_t(ARow - FFixedRows);
        return i < FNumerosLignes->size() ? (*FNumerosLignes)[i] : 0;
    }
    TIndexComparaison_* index = FInterfaceur->GetIndexAffichage();
    return index ? index->GetNumeroAuRang(ARow - FFixedRows + 1) : 0;
}

// The one rule behind both public tests. Spreadsheet mode accepts any shown row, fixed ones
// included; otherwise SansSelection refuses, then hidden and fixed rows, then fixed columns when
// the column counts. The owner is asked last, and only when ADemander is set.
bool TKorvaListe::Selectionnable(const TListCoord& ACell, bool AVerifierColonne, bool ADemander) {
    // A row shown with height 0, for example one hidden by the search, is refused in spreadsheet
    // mode as well as in the normal one.
    const bool hauteur = ACell.Y >= 0 && ACell.Y < FRowCount && HauteurLigneAffichee(ACell.Y) > 0;
    if (ModeTableur()) return hauteur;
    if (FOrmelOptions.Contient(SansSelection)) return false;
    if (!hauteur || ACell.Y < FFixedRows) return false;
    if (AVerifierColonne && ACell.X < FFixedCols && !FOrmelOptions.Contient(AvecSelectionFixedCol))
        return false;
    // A line whose level is below the last one is a grouping line. Its own ocSelectionnable option
    // settles the matter without asking the owner. A line at the last level, or one without a
    // grouping record, goes on to the owner's request.
    if (const Cardinal numero = NumeroDeLigne(ACell.Y)) {
        TypeInfoCumul cumul;
        const bool groupe =
            FInterfaceur->GetInfoCumul(numero, cumul) && cumul.FLevel < cumul.FLevelMax;
        const bool reponse = !groupe || cumul.OptionsCumul.Contient(ocSelectionnable);
        if (groupe) return reponse;
    }
    return !ADemander || Demander(SurRequeteSelection, this, ACell);
}

bool TKorvaListe::EstCelluleSelectionnable(const TListCoord& ACell, bool AVerifierColonne) {
    return Selectionnable(ACell, AVerifierColonne, true);
}

// Applies the same rules without the owner's request. The hover uses it, so that moving the mouse
// does not raise an owner event for each cell crossed.
bool TKorvaListe::EstCelluleSelectionnableSansRequete(const TListCoord& ACell,
                                                      bool AVerifierColonne) {
    return Selectionnable(ACell, AVerifierColonne, false);
}

void TKorvaListe::SupprimerSelection() {
    if (FSelection.Nombre() == 0) return;
    // The first selected line, in the current column or the first scrolling one.
    const int32_t row = int32_t(FSelection.GetElement(0)) + FFixedRows - 1;
    if (AutoriserSuppression({std::max(FCurrent.X, FFixedCols), row})) DoSuppression();
}

// Puts the editing state back to rest: -1, -1 stands for no edited cell, and an empty FRectEdition
// makes GetRectSaisie work from the cell it is given again.
void TKorvaListe::FinirEdition() {
    FEditionEnCours = false;
    FEditionEnChaine = false;
    FCelluleEditee = {-1, -1};
    FRectEdition = FRectEditionEcran = TRect{};
    Repeindre();
}

void TKorvaListe::FocaliserCellule(int32_t ACol, int32_t ARow) {
    SetCurrent(ACol, ARow);
}

// Called after each move of the top-left cell made by MoveTopLeft or ClampInView, so that the
// edited cell's rectangles follow the scrolling. One is in client coordinates, the other is
// shifted to screen coordinates.
void TKorvaListe::SuivreEditeur() {
    if (!FEditionEnCours) return;
    FRectEdition = CellRect(FCelluleEditee.X, FCelluleEditee.Y);
    FRectEditionEcran = FRectEdition;
    const TPoint origine = ClientOrigin();
    OffsetRect(FRectEditionEcran, origine.X, origine.Y);
}

// --- selection ---

// Looking a line up in the display index costs a tree descent: past a few hundred rows the
// whole index is read once instead.
class TKorvaListe::TNumerosEnBloc {
public:
    // Installs a snapshot of the whole display index for the length of a loop. Under 256 rows the
    // single look-ups are kept. When another object has already installed its vector this one
    // stays inactive, so nested loops share the outer snapshot. The table must not change while it
    // lives, since the vector does not follow.
    TNumerosEnBloc(TKorvaListe& AGrille, int64_t ANombreLignes) : FGrille(AGrille) {
        static constexpr int64_t kSeuil = 256;
        if (ANombreLignes < kSeuil || AGrille.FNumerosLignes || !AGrille.FInterfaceur) return;
        TIndexComparaison_* index = AGrille.FInterfaceur->GetIndexAffichage();
        if (!index) return;
        FNumeros = index->GetNumeros();
        // The grid keeps a bare pointer to this object's vector, so it must be withdrawn before
        // the object dies.
        AGrille.FNumerosLignes = &FNumeros;
        FActif = true;
    }
    // Only the object that installed its vector withdraws it. A nested, inactive one would
    // otherwise take the numbers away from the loop around it.
    ~TNumerosEnBloc() {
        if (FActif) FGrille.FNumerosLignes = nullptr;
    }
    TNumerosEnBloc(const TNumerosEnBloc&) = delete;
    TNumerosEnBloc& operator=(const TNumerosEnBloc&) = delete;

private:
    TKorvaListe& FGrille;
    std::vector<Cardinal> FNumeros;
    bool FActif = false;
};

bool TKorvaListe::AvecSelectionParReference() const {
    return FInterfaceur && FInterfaceur->AvecSelectionParReference();
}

// Sends the whole line selection to a table that keeps it by reference; for other tables the
// grid's own set is the only record and nothing is sent.
void TKorvaListe::EnvoyerSelection() {
    if (!AvecSelectionParReference()) return;
    std::vector<Cardinal> lignes;
    lignes.reserve(size_t(FSelection.Nombre()));
    for (const Cardinal l : FSelection)
        lignes.push_back(l);
    FInterfaceur->SetSelection(lignes);
}

// The sets are sorted, so equal counts and equal elements in order mean equal sets. The count test
// comes first and also keeps the second iterator from running past its end.
bool TKorvaListe::MemesLignes(const TypeEnsemble<Cardinal>& A, const TypeEnsemble<Cardinal>& B) {
    if (A.Nombre() != B.Nombre()) return false;
    auto b = B.begin();
    for (const Cardinal a : A) {
        if (a != *b) return false;
        ++b;
    }
    return true;
}

// True when a column was marked; the cells the marks selected go with them.
bool TKorvaListe::DemarquerColonnes() {
    // The marks live in the column descriptions themselves, so the visible ones are visited one by
    // one. The result tells the caller whether the selected cells were dropped along with a mark.
    bool marquee = false;
    for (int32_t i = 0; i < FColonnesVisibles.Count(); ++i)
        if (TAbstractInfoColonne* c = ColonneVisibleA(i); c && c->Selected) {
            c->Selected = false;
            marquee = true;
        }
    if (marquee) FCellsSelection.Vider();
    return marquee;
}

int32_t TKorvaListe::PremiereColonneSelectionnable() const {
    return FOrmelOptions.Contient(AvecSelectionFixedCol) ? 0 : FFixedCols;
}

// AIndice counts from 1. Lines count from 1 too, so 0 can stand for no such selected line.
Cardinal TKorvaListe::GetLigneSelectionnee(int32_t AIndice) const {
    return AIndice >= 1 && AIndice <= FSelection.Nombre() ? FSelection.GetElement(AIndice - 1) : 0;
}

// The sign is tested before the cast to Cardinal, which would turn a negative line into a very
// large one.
bool TKorvaListe::EstLigneSelectionnee(int32_t ALigne) const {
    return FSelection.Nombre() > 0 && ALigne > 0 && FSelection.Contient(Cardinal(ALigne));
}

// Adds one line without clearing the others, and makes its row current. The answer is false when
// the line is out of range, when it is refused, or when the set reports nothing added; in that
// last case the current row still moves. No selection event is raised.
bool TKorvaListe::SelectionnerLigne(Cardinal ALigne) {
    if (ALigne == 0 || ALigne > Cardinal(std::max(0, FRowCount - FFixedRows))) return false;
    const int32_t row = int32_t(ALigne) + FFixedRows - 1;
    // The column is not checked here: 0 merely completes the coordinate, which the owner's request
    // also receives.
    if (!EstCelluleSelectionnable({0, row}, false)) return false;
    const bool ajoutee = FSelection.Ajouter(ALigne);
    if (ajoutee && AvecSelectionParReference()) FInterfaceur->AjouterLigneSelection(ALigne);
    SetCurrent(FCurrent.X, row);
    Repeindre();
    return ajoutee;
}

// Removes one line if it is held. A line that was not selected gives false, with no repaint and no
// word to the table.
bool TKorvaListe::DeselectionnerLigne(Cardinal ALigne) {
    int32_t position = 0;
    if (FSelection.Nombre() == 0 || !FSelection.Chercher(ALigne, position)) return false;
    FSelection.RetirerTableau({ALigne});
    if (AvecSelectionParReference()) FInterfaceur->RetirerLigneSelection(ALigne);
    Repeindre();
    return true;
}

// Empties the line selection alone. Selected cells and column marks stay, and no selection event
// is raised; callers that need these do it themselves.
void TKorvaListe::ViderSelection() {
    if (AvecSelectionParReference()) FInterfaceur->SetSelection({});
    FSelection.Vider();
    Repeindre();
}

// Replaces the selection with the given lines. Values of 0 or less are skipped, and
// SelectionnerLigne refuses those past the last row. The last accepted line ends up as the current
// row, since each accepted one becomes current in turn.
void TKorvaListe::SetSelectionLignes(const std::vector<int32_t>& ALignes) {
    if (AvecSelectionParReference()) FInterfaceur->SetSelection({});
    FSelection.Vider();
    for (const int32_t l : ALignes)
        if (l > 0) SelectionnerLigne(Cardinal(l));
    EnvoyerSelection();
    Repeindre();
}

// The central way to replace the line selection: it filters the set, sends it to the table when it
// differs, drops the column marks and the selected cells, repaints and raises the change event.
// The event is raised even when the lines are the same as before.
void TKorvaListe::AffecterSelection(const TypeEnsemble<Cardinal>& ALignes) {
    // Lines of height 0 never stay selected; rows past the count are kept (they go at the
    // next change that rebuilds the set).
    TypeEnsemble<Cardinal> copie;
    bool masquees = false;
    // A first walk only looks for a hidden line. In the usual case there is none and the set is
    // copied whole below, instead of being rebuilt line by line.
    for (const Cardinal l : ALignes) {
        // The row is computed in 64 bits, because a large line number plus the fixed rows could
        // exceed 32 bits. It is cast back only once it is known to be below FRowCount.
        const int64_t row = int64_t(l) + FFixedRows - 1;
        if (row < FRowCount && HauteurLigneAffichee(int32_t(row)) <= 0) {
            masquees = true;
            break;
        }
    }
    if (masquees) {
        for (const Cardinal l : ALignes) {
            const int64_t row = int64_t(l) + FFixedRows - 1;
            if (row >= FRowCount || HauteurLigneAffichee(int32_t(row)) > 0) copie.Ajouter(l);
        }
    } else {
        copie = ALignes;
    }
    // An unchanged set is not sent again, which spares a table that keeps the selection by
    // reference a needless exchange.
    if (!MemesLignes(copie, FSelection)) {
        FSelection = std::move(copie);
        EnvoyerSelection();
    }
    DemarquerColonnes();
    FCellsSelection.Vider();
    Repeindre();
    DoSelectionChangee();
}

void TKorvaListe::SelectionnerLigneSeule(const TListCoord& ACell) {
    if (ACell.Y < FFixedRows || ACell.Y >= FRowCount || !EstCelluleSelectionnable(ACell, true))
        return;
    TypeEnsemble<Cardinal> seule;
    seule.Ajouter(Cardinal(ACell.Y - FFixedRows + 1));
    AffecterSelection(seule);
    SetCurrent(ACell.X, ACell.Y);
}

// Selected lines and column marks are cleared before the checks, so a refused cell still ends a
// line selection. Cells selected earlier stay in that case, unless they were dropped with a column
// mark.
void TKorvaListe::SelectionnerCelluleSeule(TListCoord ACell) {
    if (FSelection.Nombre() > 0) ViderSelection();
    DemarquerColonnes();
    // A position covered by a merged cell stands for the cell's first column. The row is checked
    // first, because the merge is looked up on a row that must exist.
    if (ACell.Y >= 0 && ACell.Y < FRowCount) ACell.X = PremiereColonneFusion(ACell);
    if (ACell.X < PremiereColonneSelectionnable() || ACell.X >= FColCount || ACell.Y < FFixedRows ||
        ACell.Y >= FRowCount || !EstCelluleSelectionnable(ACell, true))
        return;
    if (!(FCellsSelection.Nombre() == 1 && FCellsSelection.Premiere() == ACell))
        FCellsSelection.Affecter({ACell});
    SetCurrent(ACell.X, ACell.Y);
    Repeindre();
    DoSelectionChangee();
}

void TKorvaListe::SelectionnerPlageLignes(const TListCoord& ACell) {
    if (FSelection.Nombre() == 0 || ACell.Y < FFixedRows) return;
    // An anchor that is no longer selected would start the range at a place the user cannot see,
    // so the first selected line takes over.
    if (FLigneAncre <= 0 || !FSelection.Contient(Cardinal(FLigneAncre)))
        FLigneAncre = int32_t(FSelection.GetElement(0));
    const int32_t ligne = ACell.Y - FFixedRows + 1;
    const int32_t debut = std::min(FLigneAncre, ligne);
    const int32_t fin = std::min(std::max(FLigneAncre, ligne), FRowCount - FFixedRows);
    // Built in ascending order: each line is appended, nothing moves.
    const TNumerosEnBloc numeros(*this, int64_t(fin) - debut + 1);
    TypeEnsemble<Cardinal> plage;
    for (int32_t l = debut; l <= fin; ++l)
        if (EstCelluleSelectionnable({ACell.X, l + FFixedRows - 1}, false))
            plage.Ajouter(Cardinal(l));
    // A drag that stays on the same rows comes here repeatedly; an equal range ends without events
    // or repaint.
    if (MemesLignes(plage, FSelection)) return;
    AffecterSelection(plage);
    if (!ModeTableur()) DoRequeteSelectionBloc();
}

// Selects the block of cells between two corners given in any order. A coordinate of -1 means that
// a point fell outside the cells, and the call is ignored.
void TKorvaListe::SelectionnerPlageCellules(const TListCoord& APremiere,
                                            const TListCoord& ADerniere) {
    if (APremiere.X == -1 || APremiere.Y == -1 || ADerniere.X == -1 || ADerniere.Y == -1) return;
    if (FSelection.Nombre() > 0) ViderSelection();
    DemarquerColonnes();
    const int32_t pasX = ADerniere.X >= APremiere.X ? 1 : -1;
    const int32_t pasY = ADerniere.Y >= APremiere.Y ? 1 : -1;
    TSelectionCellules plage;
    // The loops stop on equality with the last index, after handling it, so one form serves both
    // directions. From column 4, row 3 to column 2, row 6 the steps are -1 and +1: columns 4, 3, 2
    // and, in each, rows 3 to 6.
    for (int32_t c = APremiere.X;; c += pasX) {
        for (int32_t r = APremiere.Y;; r += pasY) {
            if (c >= 0 && c < FColCount && r >= 0 && r < FRowCount) {
                // Each position is brought back to the first column of its merged cell, so several
                // covered columns give the same cell, which is added once.
                const TListCoord cellule{PremiereColonneFusion({c, r}), r};
                if (!plage.Contient(cellule) && EstCelluleSelectionnable(cellule, true))
                    plage.Ajouter(cellule);
            }
            if (r == ADerniere.Y) break;
        }
        if (c == ADerniere.X) break;
    }
    if (plage == FCellsSelection) return;
    FCellsSelection = std::move(plage);
    Repeindre();
    DoSelectionChangee();
    if (!ModeTableur()) DoRequeteSelectionBloc();
}

// Applies a left click to the selection. False means that the cell lies in a fixed or missing
// part, which lets AppuiSurCellule go on to the creation line and to row or column moves. True
// means that the click was dealt with, even when nothing ended up selected.
bool TKorvaListe::SelectionnerAuClic(TListCoord ACell, TShiftState AShift) {
    if ((ACell.X < FFixedCols && !FOrmelOptions.Contient(AvecSelectionFixedCol)) ||
        ACell.Y < FFixedRows || ACell.Y >= FRowCount || ACell.X < 0 || ACell.X >= FColCount)
        return false;
    SetCurrent(ACell.X, ACell.Y);
    const bool multi = FOrmelOptions.Contient(AvecMultiSelec);
    const bool dragMulti = FOrmelOptions.Contient(AvecDragMulti);
    const bool shift = AShift.Contient(ssShift);
    const bool ctrl = AShift.Contient(ssCtrl);
    // Line mode. Shift extends the range from the anchor, Ctrl toggles the line, and a plain click
    // selects it alone. With AvecDragMulti a plain click on a selected line changes nothing yet,
    // so that the whole selection can be dragged; RelacherCellule reduces it when no drag came.
    if (!FOptions.Contient(goCellSelect)) {
        const Cardinal ligne = Cardinal(ACell.Y - FFixedRows + 1);
        const bool choisie = FSelection.Nombre() > 0 && FSelection.Contient(ligne);
        if (shift && multi) {
            SelectionnerPlageLignes(ACell);
        } else if (ctrl && (multi || choisie)) {
            // Without AvecMultiSelec, Ctrl reaches this branch only on a selected line, which it
            // removes. On another line it falls through to the plain selection further down.
            if (choisie) {
                TypeEnsemble<Cardinal> reste = FSelection;
                reste.RetirerTableau({ligne});
                AffecterSelection(reste);
            } else if (EstCelluleSelectionnable(ACell, true)) {
                TypeEnsemble<Cardinal> ajout;
                ajout.Ajouter(ligne);
                // The line just added becomes the fixed end of a later Shift range.
                FLigneAncre = int32_t(ligne);
                // One merge of two sorted sets: no insertion moves the lines.
                AffecterSelection(TypeEnsemble<Cardinal>::Fusionner(ajout, FSelection, true));
            }
        } else if (!(dragMulti && choisie)) {
            SelectionnerLigneSeule(ACell);
        }
        return true;
    }
    ACell.X = PremiereColonneFusion(ACell);
    if (!multi) {
        // With a single selectable cell, Ctrl empties the cell selection wherever the click fell.
        if (ctrl) {
            FCellsSelection.Vider();
            Repeindre();
            DoSelectionChangee();
        } else {
            SelectionnerCelluleSeule(ACell);
        }
    } else if (shift) {
        if (FCellsSelection.Vide())
            SelectionnerCelluleSeule(ACell);
        else
            SelectionnerPlageCellules(FCellsSelection.Premiere(), ACell);
    } else if (ctrl) {
        // Removal is tried first: a selected cell goes, and only a cell that was not held is
        // checked and added. Nothing is repainted or announced when neither happened.
        if (FCellsSelection.Retirer(ACell) ||
            (EstCelluleSelectionnable(ACell, true) && FCellsSelection.Ajouter(ACell))) {
            Repeindre();
            DoSelectionChangee();
        }
    } else if (!(dragMulti && FCellsSelection.Contient(ACell))) {
        SelectionnerCelluleSeule(ACell);
    }
    return true;
}

// Both sets are emptied directly rather than through ViderSelection: the table then hears of one
// final set from EnvoyerSelection, not of an empty one followed by the full one.
void TKorvaListe::SelectionnerTout() {
    if (!FOrmelOptions.Contient(AvecMultiSelec) || FOrmelOptions.Contient(SansSelection)) return;
    FSelection.Vider();
    FCellsSelection.Vider();
    // Each row asks for its article number during the walk, so the display index is read once in
    // advance when there are many rows.
    const TNumerosEnBloc numeros(*this, FRowCount - FFixedRows);
    if (FOptions.Contient(goCellSelect)) {
        // Rows that take the same columns in a run become one block: no cell is stored.
        std::vector<int32_t> colonnes, precedentes;
        int32_t debut = -1, fin = -1;
        // Writes the open run of rows as one block; debut at -1 means that no run is open. Suppose
        // the first data row is 3: rows 3 to 7 taking columns 1 and 2, then row 8 taking column 1
        // alone, give the block 3 to 7 with both columns and the block 8 to 8 with one.
        const auto fermer = [&] {
            if (debut >= 0 && !precedentes.empty())
                FCellsSelection.AjouterBloc(debut, fin, precedentes);
            debut = -1;
        };
        for (int32_t r = FFixedRows; r < FRowCount; ++r) {
            colonnes.clear();
            // A hidden row takes no column. Its empty list differs from the run's, so the run is
            // closed and the block does not cover that row.
            if (HauteurLigneAffichee(r) > 0)
                for (int32_t c = PremiereColonneSelectionnable(); c < FColCount; ++c) {
                    const TypeCellSelectKind genre = GenreSelectionCellule(c, r);
                    if (genre == ctkCol || genre == ctkCell) colonnes.push_back(c);
                }
            if (debut >= 0 && fin == r - 1 && colonnes == precedentes) {
                fin = r;
                continue;
            }
            fermer();
            if (!colonnes.empty()) {
                debut = fin = r;
                // The swap keeps the storage of both vectors for the next rows; the leftover
                // content is cleared at the start of the next turn.
                precedentes.swap(colonnes);
            }
        }
        fermer();
    } else {
        // In line mode the column only completes the coordinate handed to the owner: the first
        // scrolling column, or the last one when the grid has no scrolling column, or 0 without
        // columns.
        const int32_t colonne = std::min(FFixedCols, std::max(0, FColCount - 1));
        for (int32_t r = FFixedRows; r < FRowCount; ++r)
            if (EstCelluleSelectionnable({colonne, r}, false))
                FSelection.Ajouter(Cardinal(r - FFixedRows + 1));
    }
    EnvoyerSelection();
    Repeindre();
    DoSelectionChangee();
}

// Clears the line selection and makes the lowest title row current. With 3 fixed rows, the last
// being the creation line, that is row 3 - 1 - 1 = 1. A grid without a title row keeps its current
// row.
void TKorvaListe::ViderEtRevenirAuTitre() {
    AffecterSelection(TypeEnsemble<Cardinal>());
    // The creation line is the last fixed row: the titles end above it.
    const int32_t creation = FOrmelOptions.Contient(AvecCreation) && FFixedRows > 0 ? 1 : 0;
    const int32_t titre = FFixedRows - creation - 1;
    if (titre >= 0) SetCurrent(FCurrent.X, titre);
}

// Scrolls to the first selected line, but leaves the view alone when a selected line is completely
// visible already. Nothing happens without a selection.
void TKorvaListe::MontrerSelection() {
    if (FSelection.Nombre() == 0) return;
    TListOrmelDrawInfo info;
    CalcDrawInfo(info);
    const int32_t dernier = info.GetIndexRow(plTopFixedCenter, vComplete);
    // The first selected line at or after the first visible row: one search.
    int32_t position = 0;
    const Cardinal haut = Cardinal(std::max(1, FTopLeft.Y - FFixedRows + 1));
    FSelection.Chercher(haut, position);
    if (position < FSelection.Nombre()) {
        const int64_t row = int64_t(FSelection.GetElement(position)) + FFixedRows - 1;
        if (row >= FTopLeft.Y && row <= dernier) return;
    }
    const int64_t premiere = int64_t(FSelection.GetElement(0)) + FFixedRows - 1;
    // A selected line past the last row may still be in the set; it is not scrolled to.
    if (premiere < FRowCount) ClampInView({FTopLeft.X, int32_t(premiere)});
}

// The cell counterpart: one selected cell inside the completely visible block is enough to leave
// the view as it is. Otherwise the first selected cell is brought into view, provided it still
// exists.
void TKorvaListe::MontrerSelectionCellules() {
    if (FCellsSelection.Vide()) return;
    TListOrmelDrawInfo info;
    CalcDrawInfo(info);
    if (FCellsSelection.Intersecte(FTopLeft.X, info.GetIndexCol(pcLeftCenter, vComplete),
                                   FTopLeft.Y, info.GetIndexRow(plTopFixedCenter, vComplete)))
        return;
    const TListCoord premiere = FCellsSelection.Premiere();
    if (premiere.Y < FRowCount && premiere.X < FColCount) ClampInView(premiere);
}

// The two ends may come in either order. The mark of each described column is written anew, so
// marks outside the range disappear without a separate clearing.
void TKorvaListe::SelectionnerColonnes(int32_t APremiere, int32_t ADerniere) {
    if (FSelection.Nombre() > 0) ViderSelection();
    const int32_t debut = std::min(APremiere, ADerniere);
    const int32_t fin = std::max(APremiere, ADerniere);
    std::vector<int32_t> marquees;
    for (int32_t c = 0; c < FColCount; ++c) {
        TAbstractInfoColonne* colonne = ColonneVisibleA(c);
        if (!colonne) continue;
        colonne->Selected = c >= debut && c <= fin;
        if (colonne->Selected) marquees.push_back(c);
    }
    // A marked column selects its data cells, kept as one block.
    FCellsSelection.Vider();
    FCellsSelection.AjouterBloc(FFixedRows, FRowCount - 1, std::move(marquees));
    Repeindre();
    DoSelectionChangee();
}

// Marks are removed before the new one is set, since DemarquerColonnes would take it away again
// and empty the cells with it. A position without a description leaves nothing selected, and the
// change is announced in both cases.
void TKorvaListe::SelectionnerColonne(int32_t ACol) {
    FCellsSelection.Vider();
    if (FSelection.Nombre() > 0) ViderSelection();
    DemarquerColonnes();
    if (TAbstractInfoColonne* colonne = ColonneVisibleA(ACol)) {
        colonne->Selected = true;
        FCellsSelection.AjouterBloc(FFixedRows, FRowCount - 1, {ACol});
    }
    Repeindre();
    DoSelectionChangee();
}

// The selection is kept as blocks but is expanded here: a marked column over many rows gives as
// many records. Each record is read as for an export and carries its grid coordinates.
std::vector<TypeInfosCell> TKorvaListe::CellulesSelectionnees() {
    std::vector<TypeInfosCell> cellules;
    cellules.reserve(size_t(FCellsSelection.NombreLong()));
    for (const TListCoord& c : FCellsSelection) {
        TypeInfosCell infos;
        InfosCelluleExport(c, infos, 1);
        infos.FCellPos = TPoint{c.X, c.Y};
        cellules.push_back(std::move(infos));
    }
    return cellules;
}

void TKorvaListe::SetNombreLignesEtPosition(int32_t ANombre, int32_t AMode,
                                            int32_t APremiereLigne) {
    SetRowCount(std::max(ANombre, 0) + FFixedRows);
    if (APremiereLigne > 0)
        SetTopRow(std::clamp(APremiereLigne + FFixedRows - 1, FFixedRows,
                             std::max(FFixedRows, FRowCount - 1)));
    if (AMode == 2 && !ComponentState().Contient(csLoading) &&
        (!ComponentState().Contient(csDesigning) || HandleAllocated()))
        MontrerSelection();
}

void TKorvaListe::SetNombreLignes(int32_t ANombre, bool AMontrer) {
    SetRowCount(std::max(ANombre, 0) + FFixedRows);
    if (AMontrer) MontrerSelection();
}

// --- keys and type-ahead ---

void TKorvaListe::WMGetDlgCode(TMessage& AMessage) {
    // Asks the dialog manager to send the arrow keys here; otherwise they would move the focus
    // between controls and KeyDown would not see them.
    AMessage.Result = DLGC_WANTARROWS;
}

// Milliseconds before the type-ahead ends by itself, growing with the text up to five characters:
// 1300 for one character, 1900 for three, 2500 from five on.
uint32_t TKorvaListe::DelaiFinRecherche(size_t ALongueur) {
    return 1000 + 300 * uint32_t(std::min<size_t>(5, ALongueur));
}

// The number of completely visible scrolling rows, which a page key moves by. It is at least 1, so
// the key still advances in a window lower than one row.
int32_t TKorvaListe::LignesParPage() {
    TListOrmelDrawInfo info;
    CalcDrawInfo(info);
    const int32_t premiere = FTopLeft.Y;
    const int32_t derniere = info.GetIndexRow(plTopFixedCenter, vComplete);
    return std::max(1, derniere - premiere + 1);
}

// Finds the next selectable row in the given direction. When there is none the starting row comes
// back, so KeyDown sees a target equal to the current cell and stops there.
int32_t TKorvaListe::RangSelectionnable(int32_t ARow, int32_t AColonne, int32_t ASens) {
    TListCoord cellule{AColonne, ARow};
    const bool trouve =
        ASens > 0 ? LigneSelectionnableSuivante(cellule) : LigneSelectionnablePrecedente(cellule);
    return trouve && HauteurLigneAffichee(cellule.Y) > 0 ? cellule.Y : ARow;
}

// Left and Right in line mode. Right on a closed line opens it and Left on an open one closes it,
// with the target unmoved. In the other cases Right aims at the first child and Left at the
// parent, when the table gives one.
void TKorvaListe::ToucheCumulHorizontale(TListCoord& ACible, bool ADroite) {
    if (ACible.Y < FFixedRows || ACible.Y >= FRowCount) return;
    SetToucheCumul(true);
    Repeindre();
    TypeInfoCumul cumul;
    if (InfosCumulLigne(ACible.Y, cumul) && cumul.EstDeployable() && cumul.FEstDeploye != ADroite) {
        DeployerLigne(cumul, ADroite);
        return;
    }
    const Cardinal numero = NumeroDeLigne(ACible.Y);
    TIndexComparaison_* index = FInterfaceur ? FInterfaceur->GetIndexAffichage() : nullptr;
    if (!numero || !index) return;
    Cardinal autre = 0;
    if (ADroite) {
        const std::vector<Cardinal> fils = FInterfaceur->GetNumerosFils(numero, true, true);
        if (!fils.empty()) autre = fils.front();
    } else {
        autre = FInterfaceur->GetNumeroPere(numero);
    }
    if (!autre) return;
    const Integer ligne = index->GetRangDuNumero(autre);
    // A rank of 0 or less means that the relative is not shown at the moment; the target then
    // stays on its row.
    if (ligne > 0) ACible.Y = ligne + FFixedRows - 1;
}

namespace {

bool FlecheOuPage(uint16_t AKey) {
    return AKey == VK_PRIOR || AKey == VK_NEXT || AKey == VK_LEFT || AKey == VK_UP ||
           AKey == VK_RIGHT || AKey == VK_DOWN;
}

} // namespace

// The owner sees the key first and can swallow it by setting it to 0. The switches below only
// compute a target cell; the common end clamps it, selects it if allowed, scrolls to it and makes
// it current. Keys that have nothing to aim at return from inside the switch.
void TKorvaListe::KeyDown(uint16_t& AKey, TShiftState AShift) {
    TCustomControl::KeyDown(AKey, AShift);
    if (ToucheCumul()) {
        SetToucheCumul(false);
        Repeindre();
    }
    DoToucheProprietaire(AKey, AShift);
    if (AKey == 0) return;
    // A refused key is eaten, and so are the keys of a grid without data rows, since no row could
    // be a target.
    if (!AccepterTouche(AKey, AShift) || FFixedRows >= FRowCount) {
        AKey = 0;
        return;
    }
    // Ctrl pressed alone highlights the cell under the mouse; KeyUp takes the highlight away.
    if (AKey == VK_CONTROL) {
        SurlignerCelluleSouris();
        return;
    }

    TListCoord cible = FCurrent;
    const bool cellules = FOptions.Contient(goCellSelect);
    if (AShift.Contient(ssShift) && FlecheOuPage(AKey)) {
        // State 5 marks a range being extended, by keyboard here and by mouse in
        // SuivreSelectionGlissee. KeyUp puts it back to 0.
        FEtatSuivi = 5;
        RafraichirStatistiques();
    }
    // A row of height 0 is never a target: the nearest shown row in the direction of the
    // move, else the other way.
    const auto montree = [this](int32_t ARow, int32_t ASens) {
        // Clamps the row, then looks for a shown one. For a hidden row 40 and a direction of 1 it
        // tries 41, 42 and so on to the end, then 39, 38 and so on up to the first data row. With
        // no shown row at all the current one is kept.
        ARow = std::clamp(ARow, FFixedRows, FRowCount - 1);
        for (int32_t r = ARow; r >= FFixedRows && r < FRowCount; r += ASens)
            if (HauteurLigneAffichee(r) > 0) return r;
        for (int32_t r = ARow; r >= FFixedRows && r < FRowCount; r -= ASens)
            if (HauteurLigneAffichee(r) > 0) return r;
        return FCurrent.Y;
    };
    if (AShift.Contient(ssCtrl)) {
        switch (AKey) {
        // With Ctrl, the page keys go to the first and the last completely visible row instead of
        // moving by a page.
        case VK_PRIOR:
            cible.Y = montree(FTopLeft.Y, 1);
            break;
        case VK_NEXT: {
            TListOrmelDrawInfo info;
            CalcDrawInfo(info);
            cible.Y = montree(info.GetIndexRow(plTopFixedCenter, vComplete), -1);
            break;
        }
        case VK_END:
            cible = {FColCount - 1, montree(FRowCount - 1, -1)};
            break;
        case VK_HOME:
            cible = {std::min(FFixedCols, FColCount - 1), montree(FFixedRows, 1)};
            break;
        case VK_UP:
            cible.Y = RangSelectionnable(cible.Y, cible.X, -1);
            break;
        case VK_DOWN:
            cible.Y = RangSelectionnable(cible.Y, cible.X, 1);
            break;
        default:
            return;
        }
    } else {
        switch (AKey) {
        case VK_ESCAPE:
            if (EstEditable() && (FModeAppui & 0x04)) DoSelectionChangee();
            return;
        case VK_PRIOR:
            // A page up lands on a shown row, looking further up first when the computed one is
            // hidden; the page down below looks further down first.
            cible.Y = montree(std::max(FFixedRows, cible.Y - LignesParPage()), -1);
            break;
        case VK_NEXT:
            cible.Y = montree(std::min(FRowCount - 1, cible.Y + LignesParPage()), 1);
            break;
        case VK_END:
            if (cellules)
                cible.X = FColCount - 1;
            else
                cible.Y = montree(FRowCount - 1, -1);
            break;
        case VK_HOME:
            if (cellules)
                cible.X = std::min(FFixedCols, FColCount - 1);
            else
                cible.Y = montree(FFixedRows, 1);
            break;
        // In cell mode the step starts at the first column of the merged cell under the current
        // position, so Left leaves the whole cell whichever covered column is current. In line
        // mode the key folds lines or climbs to the parent.
        case VK_LEFT:
            if (cellules)
                cible.X = std::clamp(PremiereColonneFusion(cible) - 1, 0, FColCount - 1);
            else
                ToucheCumulHorizontale(cible, false);
            break;
        // Right steps over the full width of a merged cell: one that starts at column 2 and spans
        // 3 leads to column 5. A plain cell counts as one column.
        case VK_RIGHT:
            if (cellules)
                cible.X = std::clamp(PremiereColonneFusion(cible) +
                                         std::max(1, NombreColonnesFusionnees(cible)),
                                     0, FColCount - 1);
            else
                ToucheCumulHorizontale(cible, true);
            break;
        case VK_UP:
            cible.Y = RangSelectionnable(cible.Y, cible.X, -1);
            break;
        case VK_DOWN:
            cible.Y = RangSelectionnable(cible.Y, cible.X, 1);
            break;
        // Delete acts on the first selected line for the permission, in the first scrolling
        // column, and moves nothing. The return skips the common end, so the selection is not
        // touched after the owner's handler has run.
        case VK_DELETE:
            if (FSelection.Nombre() > 0 &&
                AutoriserSuppression({std::min(FFixedCols, FColCount - 1),
                                      int32_t(FSelection.GetElement(0)) + FFixedRows - 1}))
                DoSuppression();
            return;
        default:
            return;
        }
    }

    // std::clamp needs a low bound that does not exceed the high one; the inner maximum keeps this
    // true for a grid without columns, where the last index would be -1.
    cible.X = std::clamp(cible.X, 0, std::max(0, FColCount - 1));
    cible.Y = std::clamp(cible.Y, 0, std::max(0, FRowCount - 1));
    // At an edge, or when no selectable row was found, the target is the current cell: the
    // selection stays, no event is raised, and the key is not marked as used.
    if (cible == FCurrent) {
        DonnerFocusSiPossible(this);
        return;
    }
    if (EstCelluleSelectionnable(cible, cellules)) {
        // The move ends a running type-ahead; a later letter then starts a new text instead of
        // refining the old one.
        TerminerRecherche();
        DoSelectKind(cible.X, cible.Y);
        const bool modeCellules = FOptions.Contient(goCellSelect);
        const bool plage = FOrmelOptions.Contient(AvecMultiSelec) && AShift.Contient(ssShift);
        // Shift extends what is already selected, from the anchor line or from the first selected
        // cell. With nothing selected there is no end to extend from, so the target is selected
        // alone.
        if (!modeCellules) {
            if (plage && FSelection.Nombre() > 0)
                SelectionnerPlageLignes(cible);
            else
                SelectionnerLigneSeule(cible);
        } else {
            if (plage && !FCellsSelection.Vide())
                SelectionnerPlageCellules(FCellsSelection.Premiere(), cible);
            else
                SelectionnerCelluleSeule(cible);
        }
        ClampInView(cible);
        SetCurrent(cible.X, cible.Y);
        // Zero tells the callers of KeyDown that the key has been used.
        AKey = 0;
        DonnerFocusSiPossible(this);
    } else if (!FOrmelOptions.Contient(SansSelection)) {
        // The target was refused as a selection, yet it is shown and its row becomes current, so
        // that the arrows can travel past lines that cannot be selected. The column does not
        // change.
        ClampInView(cible);
        SetCurrent(FCurrent.X, cible.Y);
    }
}

// FLignesRecherche points into the kept cells. Column -1 makes ChercherRecherche gather the list
// again before those pointers could be read, so it must accompany any removal. Known kinds of
// change drop just the numbers given, any other kind drops the whole store.
void TKorvaListe::OublierCellulesRecherche(const std::vector<Cardinal>& ANumeros, uint8_t AGenre) {
    FColonneCellsColonne = -1;
    switch (AGenre) {
    case GenresModificationListe::cAjout:
    case GenresModificationListe::cModification:
    case GenresModificationListe::cSuppression:
        // A number may come back for another article: an added one is forgotten too.
        FCellulesParNumero.Oublier(ANumeros);
        break;
    default:
        FCellulesParNumero.Vider();
        break;
    }
}

// Builds what the type-ahead compares: one entry per shown row, in ascending order, each pointing
// to the cell's parsed record. Records with an article number are kept from one search to the
// next; the others belong to this gathering alone.
void TKorvaListe::RassemblerCellulesRecherche(int32_t AColonne) {
    TAbstractInfoColonne* description = ColonneVisibleA(AColonne);
    const bool arbre = FInterfaceur && FInterfaceur->EstArbre();
    // A cell depends on the article, the description that reads it and whether the table
    // shows a tree (which makes grouping lines): the kept ones go when one of these changes.
    if (description != FDescriptionCellules || FInterfaceur.Get() != FInterfaceurCellules ||
        arbre != FArbreCellules) {
        FCellulesParNumero.Vider();
        FDescriptionCellules = description;
        FInterfaceurCellules = FInterfaceur.Get();
        FArbreCellules = arbre;
    }
    const TNumerosEnBloc numeros(*this, FRowCount - FFixedRows);
    if (description) {
        // The smallest and largest numbers start at opposite extremes, so the first numbered row
        // sets both. The store is prepared with this range and count before cells are added to it.
        Cardinal premier = ~Cardinal(0), dernier = 0;
        size_t nombre = 0;
        for (int32_t r = FFixedRows; r < FRowCount; ++r)
            if (const Cardinal n = NumeroDeLigne(r)) {
                premier = std::min(premier, n);
                dernier = std::max(dernier, n);
                ++nombre;
            }
        FCellulesParNumero.Preparer(premier, dernier, nombre);
    }
    FLignesRecherche.clear();
    FLignesRecherche.reserve(size_t(std::max(0, FRowCount - FFixedRows)));
    // FLignesRecherche keeps pointers into this container too, so the two are cleared together,
    // and its elements have to keep their addresses while it grows.
    FCellulesSansNumero.clear();
    std::array<int32_t, 32> genres{};
    for (int32_t r = FFixedRows; r < FRowCount; ++r) {
        if (HauteurLigneAffichee(r) <= 0) continue;
        // Without a column description there is nothing to read by article, so the number counts
        // as 0 and the cell is taken by its row.
        const Cardinal numero = description ? NumeroDeLigne(r) : 0;
        const TCelluleParseur* cellule = numero ? FCellulesParNumero.Trouver(numero) : nullptr;
        if (!cellule) {
            // The column's own record of a data line, without its rectangle (an export's
            // record places each cell, which a search does not need); a line above the last
            // grouping level gives an empty record, as in an export.
            TypeInfosCell infos;
            TypeInfoCumul cumul;
            TListOrmelDrawState etat;
            bool parNumero = numero != 0;
            if (!numero) {
                InfosCelluleExport({AColonne, r}, infos, 1);
            } else if (FInterfaceur->GetInfoCumul(numero, cumul) &&
                       cumul.FLevel < cumul.FLevelMax) {
                infos.Level = cumul.FLevel;
            } else if (!description->GetInfosCell(numero, etat, infos) || !infos.Initialized()) {
                // The export's record comes from the row, not from the article.
                InfosCelluleExport({AColonne, r}, infos, 1);
                parNumero = false;
            }
            infos.FCellPos = TPoint{AColonne, r};
            TCelluleParseur lue = TCelluleParseur::De(infos);
            // A record read from the article is stored under its number for later searches. One
            // that depends on the row must not be, since the same article may stand on another row
            // next time.
            cellule = parNumero ? FCellulesParNumero.Garder(numero, std::move(lue))
                                : &FCellulesSansNumero.emplace_back(std::move(lue));
        }
        FLignesRecherche.push_back(TLigneParseur{r, cellule});
        // Counts the cells of each kind; a kind beyond the table's size is left out of the count
        // instead of being written outside it.
        if (size_t(cellule->Genre) < genres.size()) ++genres[size_t(cellule->Genre)];
    }
    // The kind most of the column's cells have decides how they compare.
    const auto plus = std::max_element(genres.begin(), genres.end());
    // max_element gives the first of equal counts, so on a tie the kind with the smaller value
    // wins.
    FGenreLignesRecherche = TypeDrawCell(plus - genres.begin());
    // Column, description and row count together tell ChercherRecherche whether this list still
    // holds; they are written last, once the list is complete.
    FColonneCellsColonne = AColonne;
    FRowCountCellsColonne = FRowCount;
}

// Returns the grid row that matches the typed text, or -1. The owner's parser is tried first;
// otherwise the column of the first sort key is searched. FGenreRecherche records who answered, 2
// for the owner, 1 for the column's texts, 0 for nobody, and DessinerZoneAnalyse reads it.
int32_t TKorvaListe::ChercherRecherche() {
    int32_t ligne = -1;
    FGenreRecherche = 0;
    if (ParseurProprietaire(FTexteRecherche, ligne)) {
        FGenreRecherche = 2;
        return ligne > 0 ? ligne + FFixedRows - 1 : -1;
    }
    const int32_t numero = ColonneCleTri(1);
    const int32_t rang = numero > 0 ? RangVisibleColonne(numero) : 0;
    // Ranks count from 1, so 0 or less covers both a grid without a sort key and a sort column
    // that is not shown.
    if (rang <= 0) return -1;
    const int32_t colonne = rang - 1;
    FGenreRecherche = 1;
    if (colonne != FColonneCellsColonne || FRowCount != FRowCountCellsColonne ||
        ColonneVisibleA(colonne) != FDescriptionCellules)
        RassemblerCellulesRecherche(colonne);
    // A longer text refines the last find: the search goes on from the first selected row.
    size_t debut = 0;
    int32_t depuis = -1;
    // The first letter searches from the top, because an older selection has nothing to do with
    // the new text.
    if (FTexteRecherche.size() > 1) {
        if (FSelection.Nombre() > 0)
            depuis = int32_t(FSelection.GetElement(0)) + FFixedRows - 1;
        else if (!FCellsSelection.Vide())
            depuis = FCellsSelection.Premiere().Y;
    }
    if (depuis >= 0)
        debut =
            size_t(std::partition_point(FLignesRecherche.begin(), FLignesRecherche.end(),
                                        [&](const TLigneParseur& l) { return l.Ligne < depuis; }) -
                   FLignesRecherche.begin());
    std::span<const TLigneParseur> candidats(FLignesRecherche.data() + debut,
                                             FLignesRecherche.size() - debut);
    // The first and last rows searched are kept for the overlay, which frames that part of the
    // column.
    FPremiereLigneRecherche = candidats.empty() ? -1 : candidats.front().Ligne;
    FDerniereLigneRecherche = candidats.empty() ? -1 : candidats.back().Ligne;
    const TMatchParse trouve =
        ParseurListe::ChercherLigne(FTexteRecherche, candidats, FGenreLignesRecherche);
    FMethodeRecherche = trouve.Methode;
    return trouve.Index;
}

// Feeds the type-ahead: the character is added to the text, the text is searched, and the timer
// starts again. Characters typed with Ctrl or Alt held are left alone.
void TKorvaListe::KeyPress(Char& AKey) {
    TCustomControl::KeyPress(AKey);
    if (AKey == 0) return;
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return;
    // Enter ends the search. In a grid that creates or modifies elements the key is also
    // swallowed.
    if (AKey == Char(VK_RETURN)) {
        if (FOrmelOptions.Contient(AvecCreation) || FOrmelOptions.Contient(AvecModification))
            AKey = 0;
        TerminerRecherche();
        return;
    }
    if (FFixedRows >= FRowCount) return;
    const bool echappement = AKey == Char(VK_ESCAPE);
    if (AKey < Char(32) && AKey != Char(VK_BACK) && !echappement) return;
    // The DEL character is above 32 and would otherwise be added to the text.
    if (AKey == Char(127)) return;
    // Stopped while the text changes, and started again at the end with a delay that fits the new
    // length; the paths that finish the search leave it stopped.
    ArreterTimer(kTimerRecherche);
    if (echappement) {
        // Escape also takes away the dashed frames around copied cells, whether or not a search is
        // running.
        SetRectsCopie({});
        if (!FTexteRecherche.empty()) TerminerRecherche();
        AKey = 0;
        return;
    }
    // Backspace shortens the text, and an emptied text ends the search just below.
    if (AKey == Char(VK_BACK)) {
        if (!FTexteRecherche.empty()) FTexteRecherche.pop_back();
    } else {
        FTexteRecherche.push_back(AKey);
    }
    if (FTexteRecherche.empty()) {
        TerminerRecherche();
        return;
    }
    // When nothing matches, the selection stays where it was, but the text is still shown and the
    // timer still runs, so the user can correct it.
    const int32_t trouvee = ChercherRecherche();
    if (trouvee >= 0) {
        // The owner's parser may name a line that the grid does not hold; the row is brought back
        // among the data rows before it is used.
        const int32_t row = std::clamp(trouvee, FFixedRows, FRowCount - 1);
        const bool rien = FSelection.Nombre() == 0 && FCellsSelection.Vide();
        if (row != FCurrent.Y || rien) {
            const TListCoord cellule{FCurrent.X, row};
            if (FOptions.Contient(goCellSelect))
                SelectionnerCelluleSeule(cellule);
            else
                SelectionnerLigneSeule(cellule);
            ClampInView(cellule);
            SetCurrent(cellule.X, cellule.Y);
            DonnerFocusSiPossible(this);
        }
        FLigneTrouvee = row;
    }
    // Set before the refresh: the overlay is not drawn while this flag is down.
    FRechercheAffichee = true;
    RafraichirFenetre();
    DemarrerTimer(kTimerRecherche, DelaiFinRecherche(FTexteRecherche.size()));
}

// --- in-cell editing and debugging ---

void TKorvaListe::GetRectSaisie(TRect& ARect, const TRect& ARectCellule) {
    // Outside an edit the input takes the text rectangle of the cell found under the centre of
    // ARectCellule. When that gives an empty rectangle the cell's own is used.
    if (!FEditionEnCours || IsRectEmpty(FRectEdition)) {
        ARect = RectTexteSousRect(ARectCellule, 0);
        if (IsRectEmpty(ARect)) ARect = ARectCellule;
        return;
    }
    // The editor keeps to the edited cell from now on.
    FCadreEdition = true;
    ARect = FRectEdition;
    const int32_t marge = MargeCellule();
    // Inset by the cell margin on each side, so that the input lines up with the text the cell
    // shows.
    InflateRect(ARect, -marge, -marge);
}

// Zoom level 1 is the default size, so each further level adds one: level 3 gives the default size
// plus 2.
int32_t TKorvaListe::GetTaillePoliceSaisie() {
    return KtJeuxCouleurs::TaillePolice(KtJeuxCouleurs::GetNiveauTaillePolice(),
                                        KtJeuxCouleurs::fontDefault) +
           FZoom - 1;
}

std::unique_ptr<TDbgCommandList> TKorvaListe::GetCommandesDebug() {
    return TDebugListe(*this).Commandes();
}

std::unique_ptr<TypeDicoDebug> TKorvaListe::GetInfosDebug(TypesDebugGenerique AGenres) {
    std::unique_ptr<TypeDicoDebug> dico = TDebugListe(*this).Infos(AGenres);
    dico->Ajouter(dgInfos,
                  Format(u"<div>ColCount: %d RowCount: %d</div><div>TopLeft: %d, %d "
                         u"Current: %d, %d</div>",
                         {FColCount, FRowCount, FTopLeft.X, FTopLeft.Y, FCurrent.X, FCurrent.Y}));
    return dico;
}

std::vector<String> TKorvaListe::ProceduresPeintureCellule(const TListCoord& ACell) {
    return TDebugListe(*this).ProceduresPeinture(ACell);
}

void TKorvaListe::CommandeEspionDebug(const TDbgCommand& ACmd) {
    TDebugListe(*this).Espionner(ACmd.Tag > 0);
}

void TKorvaListe::CommandePireCelluleDebug(const TDbgCommand& /*ACmd*/) {
    TDebugListe(*this).ClampInViewPireCellule();
}

void TKorvaListe::CommandeExporterRapportDebug(const TDbgCommand& /*ACmd*/) {
    TDebugListe(*this).ExporterRapportSurAccederHint();
}

// The painters are made in this order because each later one is given references to earlier ones;
// FPeintreInfosCell takes all the others. They refer to each other and to the grid for as long as
// they live.
void TKorvaListe::Initialiser() {
    FBitmap = std::make_unique<TBitmap>();
    FPeintres = std::make_unique<TPeintresCellules>(*this);
    // The row height is handed over as a function, so the HTML painters read the value in force at
    // the time of drawing and not the one of the construction.
    FPeintresHtml =
        std::make_unique<TPeintresHtml>(*this, *FPeintres, [this] { return FDefaultRowHeight; });
    FPeintresImages = std::make_unique<TPeintresImages>(*FPeintres, *this, *this);
    FPeintresCumuls = std::make_unique<TPeintresCumuls>(*FPeintres, *FPeintresImages, *this, *this);
    FPeintreInfosCell = std::make_unique<TPeintreInfosCell>(
        *FPeintres, *FPeintresImages, *FPeintresCumuls, *FPeintresHtml, *this, *this, *this);
    FFixedColor = KtJeuxCouleurs::CouleurFondPanneau();
    SetColor(FFixedColor);
    FCouleurFond = FFixedColor;
    FCouleurTrait = KtJeuxCouleurs::CouleurTrait();
    FCouleurTraitFixe = FCouleurTrait;
    FOrmelOptions = {AvecMultiSelec};
    FOptions = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goThumbTracking};
    SetTabStop(true);
    SetBounds(Left(), Top(), FColCount * FDefaultColWidth, FRowCount * FDefaultRowHeight);
    // Minus one differs from any real origin, so InitialiserTopLeft takes its changing branch and
    // sets both the top-left and the current cell.
    FTopLeft = {-1, -1};
    InitialiserTopLeft();
}

// Levels above 2 count as 2. The heights are for 96 dpi: level 1 at 144 dpi gives 22 * 144 / 96 =
// 33. The product is made in 64 bits before the division.
int32_t TKorvaListe::HauteurLigneNiveau(uint8_t ANiveau, int32_t ADpi) {
    static constexpr int32_t kHauteurs[] = {18, 22, 26};
    return int32_t(int64_t(kHauteurs[std::min<uint8_t>(ANiveau, 2)]) * ADpi / 96);
}

void TKorvaListe::Repeindre() {
    Invalidate();
}

namespace {

// The in-cell controls are windows of their own: they repaint with the grid.
void InvaliderEnfantsFenetres(const TWinControl& AParent) {
    for (int32_t i = 0; i < AParent.ControlCount(); ++i)
        if (auto* enfant = dynamic_cast<TWinControl*>(AParent.Controls(i))) {
            enfant->Invalidate();
            InvaliderEnfantsFenetres(*enfant);
        }
}

} // namespace

// The pass is marked as due even while updates are held, so a change made during the hold is not
// lost: EndUpdateColonnes invalidates again and the next paint rebuilds the bitmap.
void TKorvaListe::Invalidate() {
    FPasseDue = true;
    if (FMiseAJourBloquee) return;
    inherited::Invalidate();
    InvaliderEnfantsFenetres(*this);
}

// --- size model ---

void TKorvaListe::SetColCount(int32_t N) {
    if (N == FColCount) return;
    // A grid without columns has no fixed column either. A negative count becomes 1.
    if (N == 0)
        FFixedCols = 0;
    else if (N < 0)
        N = 1;
    // At least one column stays scrolling when there are columns: a count of 3 with 3 fixed
    // columns leaves 2 fixed.
    if (N <= FFixedCols) FFixedCols = std::max(0, N - 1);
    ChangeSize(N, FRowCount, false);
}

// There is at least one row, and unlike the columns the rows may all be fixed: the fixed count is
// lowered only when it exceeds the total.
void TKorvaListe::SetRowCount(int32_t N) {
    if (N == FRowCount) return;
    N = std::max(N, 1);
    if (N < FFixedRows) FFixedRows = N;
    ChangeSize(FColCount, N, true);
}

// The scroll position returns to the first scrolling column and row, and that cell becomes
// current, since the old origin may now lie among the fixed columns.
void TKorvaListe::SetFixedCols(int32_t N) {
    if (N == FFixedCols) return;
    FFixedCols = std::max(N, 0);
    if (FColCount < FFixedCols) SetColCount(FFixedCols);
    InitialiserTopLeft();
    Repeindre();
}

void TKorvaListe::SetFixedRows(int32_t N) {
    if (N == FFixedRows) return;
    FFixedRows = std::max(N, 0);
    if (FRowCount < FFixedRows) SetRowCount(FFixedRows);
    InitialiserTopLeft();
    Repeindre();
}

int32_t TKorvaListe::GetColWidth(int32_t ACol) const {
    return Taille(FColWidths, ACol, FDefaultColWidth);
}

// Until an individual height has been set the array is empty and the default serves for the row.
// The result is the stored height, without zoom and without regard to the search.
int32_t TKorvaListe::GetRowHeight(int32_t ARow) const {
    return Taille(FRowHeights, ARow, FDefaultRowHeight);
}

int64_t TKorvaListe::SommeLargeurs() const {
    return SommeTailles(FColWidths, 0, FColCount, FDefaultColWidth);
}

int64_t TKorvaListe::SommeHauteurs() const {
    return SommeTailles(FRowHeights, 0, FRowCount, FDefaultRowHeight);
}

// Sizes are stored from index 1, index 0 holding their count. The array is made when a first
// column gets its own width, filled with the default. A width below the minimum is raised to it.
void TKorvaListe::SetColWidth(int32_t ACol, int32_t AWidth) {
    // The index is checked before the array is made, so a refusal changes nothing.
    if (ACol < 0 || ACol >= FColCount) throw EInvalidListOperation(RS_IndiceGrilleHorsLimites);
    if (FColWidths.empty()) AjusterTailles(FColWidths, FColCount, FDefaultColWidth);
    FColWidths[size_t(ACol) + 1] = std::max(AWidth, FDefaultMinColWidth);
    // The scroll index is told before the handlers run, since they may ask for positions.
    EtendueColonneChangee(ACol);
    // During a hold the change is only noted; EndUpdateColonnes then reports the widths once for
    // the whole batch.
    if (FMiseAJourBloquee) {
        FChangementsDifferes |= kLargeursColonnes;
        return;
    }
    ReporterLargeursColonnes();
    Repeindre();
}

// No minimum is applied, unlike the widths: a height of 0 is allowed and hides the row.
void TKorvaListe::SetRowHeight(int32_t ARow, int32_t AHeight) {
    if (ARow < 0 || ARow >= FRowCount) throw EInvalidListOperation(RS_IndiceGrilleHorsLimites);
    if (FRowHeights.empty()) AjusterTailles(FRowHeights, FRowCount, FDefaultRowHeight);
    FRowHeights[size_t(ARow) + 1] = AHeight;
    EtendueLigneChangee(ARow);
    if (FMiseAJourBloquee) {
        FChangementsDifferes |= kHauteursLignes;
        return;
    }
    RowHeightsChanged();
    Repeindre();
}

void TKorvaListe::SetDefaultColWidth(int32_t W) {
    // Swapping with an empty temporary drops the individual widths and gives their memory back,
    // where clear would keep the capacity. From here on the new default serves for the columns.
    TypeTailles().swap(FColWidths);
    FDefaultColWidth = std::max(W, FDefaultMinColWidth);
    InvaliderEtendues();
    if (FMiseAJourBloquee) {
        FChangementsDifferes |= kLargeursColonnes;
        return;
    }
    ReporterLargeursColonnes();
    Repeindre();
}

void TKorvaListe::SetDefaultRowHeight(int32_t H) {
    TypeTailles().swap(FRowHeights);
    FDefaultRowHeight = H;
    InvaliderEtendues();
    if (FMiseAJourBloquee) {
        FChangementsDifferes |= kHauteursLignes;
        return;
    }
    RowHeightsChanged();
    Repeindre();
}

// Raises the default width and the widths below the new minimum, leaving the wider ones: for a
// minimum of 80, a column of 64 becomes 80 and one of 120 keeps its width.
void TKorvaListe::SetDefaultMinColWidth(int32_t W) {
    if (W == FDefaultMinColWidth) return;
    if (FColWidths.empty()) AjusterTailles(FColWidths, FColCount, FDefaultColWidth);
    FDefaultMinColWidth = W;
    FDefaultColWidth = std::max(FDefaultColWidth, W);
    InvaliderEtendues();
    // Starts at 1 because entry 0 is the count of columns, which must not be raised like a width.
    for (size_t i = 1; i < FColWidths.size(); ++i)
        FColWidths[i] = std::max(FColWidths[i], W);
    ReporterLargeursColonnes();
    Repeindre();
}

void TKorvaListe::SetListLineWidth(int32_t W) {
    if (W == FListLineWidth) return;
    FListLineWidth = W;
    Repeindre();
}

void TKorvaListe::SetCouleurLigneCreation(TColor C) {
    if (C == FCouleurLigneCreation) return;
    FCouleurLigneCreation = C;
    Repeindre();
}

// Lines and cells are two separate selections, and the option says which one is in use. Changing
// the mode empties the one being left, so it cannot come back later with stale content.
void TKorvaListe::SetOptions(TListOptions O) {
    if (O == FOptions) return;
    // The interfacer hears of the emptied line selection only when it keeps it.
    if (O.Contient(goCellSelect) && !FOptions.Contient(goCellSelect))
        ViderSelection();
    else if (!O.Contient(goCellSelect) && FOptions.Contient(goCellSelect))
        FCellsSelection.Vider();
    FOptions = O;
    Repeindre();
}

// SansSelection takes precedence over AvecMultiSelec. The creation line is the last fixed row, so
// turning it on in a grid without fixed rows makes one; a grid that has some gives it the last of
// them.
void TKorvaListe::SetOrmelOptions(TOrmelOptions O) {
    if (O == FOrmelOptions) return;
    if (O.Contient(SansSelection)) O.Exclure(AvecMultiSelec);
    if (O.Contient(AvecCreation) && !FOrmelOptions.Contient(AvecCreation) && FFixedRows == 0)
        SetFixedRows(1);
    FOrmelOptions = O;
}

bool TKorvaListe::EstEditable() const {
    return FOrmelOptions.Contient(AvecCreation) || FOrmelOptions.Contient(AvecModification);
}

void TKorvaListe::SetLeftCol(int32_t C) {
    if (C != FTopLeft.X) MoveTopLeft(C, FTopLeft.Y);
}

void TKorvaListe::SetTopRow(int32_t R) {
    if (R != FTopLeft.Y) MoveTopLeft(FTopLeft.X, R);
}

// A position outside the grid is ignored without an error and the current cell stays. Neither a
// repaint nor an event follows.
void TKorvaListe::SetCurrent(int32_t ACol, int32_t ARow) {
    if (ACol >= 0 && ACol < FColCount && ARow >= 0 && ARow < FRowCount) FCurrent = {ACol, ARow};
}

// Brings the scroll position and the current cell back inside after a change of counts. Top row 40
// becomes 9 in a grid of 10 rows. When no scrolling row is left the lower bound wins, so the top
// row equals the number of fixed rows.
void TKorvaListe::SuivreTaille(int32_t /*AOldColCount*/, int32_t /*AOldRowCount*/) {
    const auto dedans = [](int32_t v, int32_t bas, int32_t nombre) {
        return std::clamp(v, bas, std::max(bas, nombre - 1));
    };
    const TListCoord topLeft{dedans(FTopLeft.X, FFixedCols, FColCount),
                             dedans(FTopLeft.Y, FFixedRows, FRowCount)};
    // Corrected before the top-left cell moves, so that handlers called by the move find a current
    // cell inside the new counts.
    FCurrent = {dedans(FCurrent.X, 0, FColCount), dedans(FCurrent.Y, 0, FRowCount)};
    if (!(topLeft == FTopLeft)) MoveTopLeft(topLeft.X, topLeft.Y);
}

namespace {

// Resizes a size array that exists, keeping the entries it cuts so that they can be put back.
class TAjustementReversible {
public:
    TAjustementReversible(TypeTailles& ATailles, int32_t ADefaut)
        : FTailles(ATailles), FDefaut(ADefaut), FAncienNombre(NombreTailles(ATailles)) {}

    void Ajuster(int32_t ANouveauNombre) {
        // No array means that the default applies, for the new entries too, so there is nothing to
        // cut or to extend.
        if (FTailles.empty()) return;
        // Entry 0 is the count, so the first size cut is at index N + 1: going from 5 to 3 keeps
        // aside entries 4 and 5.
        if (ANouveauNombre < FAncienNombre)
            FCoupees.assign(FTailles.begin() + ANouveauNombre + 1, FTailles.end());
        AjusterTailles(FTailles, ANouveauNombre, FDefaut);
    }
    // Back to the old count and values. Cut entries come back within the capacity that the
    // array kept; entries added are dropped.
    void Annuler() noexcept {
        // A count of 0 means that there was no array before; one made in the meantime is dropped
        // whole.
        if (FAncienNombre == 0) {
            TypeTailles().swap(FTailles);
            return;
        }
        // Going back from 3 to 5: three entries and the count are kept, the two cut ones are
        // appended, and the count becomes 5 again. Going back from 5 to 3, the shortening drops
        // the entries added.
        const int32_t garde = std::min(NombreTailles(FTailles), FAncienNombre);
        FTailles.resize(size_t(garde) + 1);
        FTailles.insert(FTailles.end(), FCoupees.begin(), FCoupees.end());
        // Gives the right length also when the adjustment stopped after saving the cut entries but
        // before removing them: the ones appended a second time are beyond this length and go.
        FTailles.resize(size_t(FAncienNombre) + 1, FDefaut);
        FTailles[0] = FAncienNombre;
    }

private:
    TypeTailles& FTailles;
    int32_t FDefaut;
    int32_t FAncienNombre;
    TypeTailles FCoupees;
};

} // namespace

// Puts new counts in place as one step: fixed counts, size arrays, scroll position and current
// cell follow, with the row events around them. If a handler throws, the old state is put back and
// the exception goes on, so callers find either the old grid or the new one.
void TKorvaListe::ChangeSize(int32_t ANewColCount, int32_t ANewRowCount,
                             bool /*AGarderSelection*/) {
    // The scroll index is forgotten before the counts change: its sums belong to the old rows and
    // columns.
    InvaliderEtendues();
    ContenuChange();
    if (!FInterfaceur) FermerRecherche(ANewRowCount == FRowCount);
    const int32_t oldCols = FColCount, oldRows = FRowCount;
    const int32_t oldFixedCols = FFixedCols, oldFixedRows = FFixedRows;
    const TListCoord oldTopLeft = FTopLeft, oldCurrent = FCurrent;
    TAjustementReversible largeurs(FColWidths, FDefaultColWidth);
    TAjustementReversible hauteurs(FRowHeights, FDefaultRowHeight);
    try {
        FColCount = ANewColCount;
        FRowCount = ANewRowCount;
        FFixedCols = std::min(FFixedCols, FColCount);
        // The handler already sees the new FRowCount, while the height array still has its old
        // length and the fixed rows may still exceed the count.
        if (FRowCount != oldRows) RowCountChanging();
        FFixedRows = std::min(FFixedRows, FRowCount);
        largeurs.Ajuster(FColCount);
        hauteurs.Ajuster(FRowCount);
        Repeindre();
        SuivreTaille(oldCols, oldRows);
        if (FRowCount != oldRows) RowCountChanged();
        // Keeping the selection across the change is the selection's unit's part.
    } catch (...) {
        FColCount = oldCols;
        FRowCount = oldRows;
        FFixedCols = oldFixedCols;
        FFixedRows = oldFixedRows;
        largeurs.Annuler();
        hauteurs.Annuler();
        FTopLeft = oldTopLeft;
        FCurrent = oldCurrent;
        Repeindre();
        throw;
    }
    Repeindre();
}

// Puts the first scrolling cell at the top left and makes it current. Nothing happens during
// destruction, where TopLeftChanged would call the owner's handler from a grid that is going away.
// When the origin is already right the current cell is left alone.
void TKorvaListe::InitialiserTopLeft() {
    if (ComponentState().Contient(csDestroying)) return;
    const TListCoord origine{FFixedCols, FFixedRows};
    if (!(FTopLeft == origine)) {
        FTopLeft = origine;
        FCurrent = origine;
        TopLeftChanged();
    }
}

// The coordinates are taken as they are: callers clamp them. FTopLeft already has its new value
// when PreTopLeftChanged passes on both positions. The editor's rectangle is computed last, since
// CellRect depends on the new origin.
void TKorvaListe::MoveTopLeft(int32_t ALeft, int32_t ATop) {
    const TListCoord nouveau{ALeft, ATop};
    if (nouveau == FTopLeft) return;
    const TListCoord ancien = FTopLeft;
    FTopLeft = nouveau;
    PreTopLeftChanged(ancien, nouveau);
    Repeindre();
    TopLeftChanged();
    SuivreEditeur();
}

// --- update hold ---

void TKorvaListe::BeginUpdateColonnes() {
    // Holds do not add up: a second Begin is ignored and the first End releases everything. Code
    // that may run inside another hold uses BloquerColonnes to know whether the End is its own.
    if (FMiseAJourBloquee) return;
    FMiseAJourBloquee = true;
    FChangementsDifferes = 0;
}

// Flag and notes are cleared before the reports, because ReporterLargeursColonnes would merely
// note the change again while the hold lasts. Each kind of change is then reported once, however
// often it happened.
void TKorvaListe::EndUpdateColonnes() {
    if (!FMiseAJourBloquee) return;
    FMiseAJourBloquee = false;
    const uint8_t notes = FChangementsDifferes;
    FChangementsDifferes = 0;
    if (notes & kLargeursColonnes) ReporterLargeursColonnes();
    if (notes & kHauteursLignes) RowHeightsChanged();
    if (notes & kListeColonnes) {
        MettreEnPageColonnes();
        InitialiserTopLeft();
    }
    Repeindre();
}

// --- DPI and zoom ---

void TKorvaListe::ChangeScale(int32_t AM, int32_t AD) {
    inherited::ChangeScale(AM, AD);
    // The layout is held during the change and released at its end, even when a step raises;
    // inside a hold opened by a caller, the changes stay noted for that hold.
    const bool dejaBloquee = FMiseAJourBloquee;
    const uint8_t notesExterieures = FChangementsDifferes;
    BeginUpdateColonnes();
    const auto finir = [&] {
        InvaliderEtendues();
        FEchelleAppliquee = true;
        if (dejaBloquee)
            FChangementsDifferes |= notesExterieures;
        else
            EndUpdateColonnes();
    };
    try {
        // Sizes that the user may set are treated apart from the others: with goRowSizing the row
        // heights are left as they are, and with goColSizing the columns take the widths of their
        // descriptions instead of being multiplied.
        if (!FOptions.Contient(goRowSizing)) {
            ReinitialiserZoom(false);
            // From index 1, since entry 0 holds the count and must not be scaled.
            for (size_t i = 1; i < FRowHeights.size(); ++i)
                FRowHeights[i] = MulDiv(FRowHeights[i], AM, AD);
            FDefaultRowHeight = MulDiv(FDefaultRowHeight, AM, AD);
            FHauteurTitre = MulDiv(FHauteurTitre, AM, AD);
            FHauteurGroupeColonnes = MulDiv(FHauteurGroupeColonnes, AM, AD);
            FLargeurSeparateur = MulDiv(FLargeurSeparateur, AM, AD);
            FChangementsDifferes |= kHauteursLignes;
        }
        if (FOptions.Contient(goColSizing))
            AppliquerLargeursDescriptionsAuDPI();
        else {
            for (size_t i = 1; i < FColWidths.size(); ++i)
                FColWidths[i] = MulDiv(FColWidths[i], AM, AD);
            FDefaultColWidth = MulDiv(FDefaultColWidth, AM, AD);
            FChangementsDifferes |= kLargeursColonnes;
        }
    } catch (...) {
        finir();
        throw;
    }
    finir();
}

bool TKorvaListe::BarreVerticaleVisible() const {
    return FSkinListe != nullptr;
}

// Moves the zoom by ADelta levels within its limits. The sum is made in 64 bits so that a large
// delta is clamped rather than overflowing. At a limit the level does not change and nothing is
// repainted.
void TKorvaListe::Zoomer(int32_t ADelta) {
    if (!FAvecZoom || !BarreVerticaleVisible()) return;
    // At the base level this makes sure that the digit has been measured; once it has, the call
    // returns at once.
    if (FZoom == kZoomMin) ReinitialiserZoom(false);
    const int32_t niveau =
        int32_t(std::clamp<int64_t>(int64_t(ADelta) + FZoom, kZoomMin, kZoomMax));
    if (niveau == FZoom) return;
    FZoom = niveau;
    CalculerFacteursZoom();
    ZoomApplique();
    Repeindre();
}

void TKorvaListe::CalculerFacteursZoom() {
    // The factors come from the font's own metrics: "0" at the base size and at the zoomed one.
    TCanvas mesure;
    KtJeuxCouleurs::InitialiserPolice(mesure.Font(), {}, kTaillePoliceBase, clWindowText);
    // The density comes before the size, because a size in points is turned into pixels with the
    // density in force.
    mesure.Font()->SetPixelsPerInch(CurrentPPI());
    mesure.Font()->SetSize(kTaillePoliceBase);
    const TSize a = mesure.TextExtent(u"0");
    mesure.Font()->SetSize(kTaillePoliceBase + FZoom - 1);
    const TSize b = mesure.TextExtent(u"0");
    // A canvas that measures nothing would lead to a division by zero; the factors then stay at 1.
    if (a.cx <= 0 || a.cy <= 0) {
        FFacteurZoom = FFacteurZoomLignesHautes = 1.0;
        AccorderPeintres();
        return;
    }
    // For a digit of 7 by 15 pixels that becomes 14 by 30, the height factor is 2 and the one for
    // high rows is 2 * 2 = 4: the second also counts the growth in width.
    FFacteurZoom = double(b.cy) / a.cy;
    FFacteurZoomLignesHautes = FFacteurZoom * double(b.cx) / a.cx;
    AccorderPeintres();
}

// The painters hold copies of these two values, so this must follow each change of the zoom factor
// or of the digit's size.
void TKorvaListe::AccorderPeintres() {
    FPeintres->FFacteurZoom = FFacteurZoom;
    FPeintres->FTailleChiffre = FTailleChiffre;
}

// Returns to the base level and measures the digit there. A digit height of 0 means that it has
// not been measured yet, so the work is done even when the level is right already.
void TKorvaListe::ReinitialiserZoom(bool ARepeindre) {
    if (FZoom == kZoomMin && FTailleChiffre.cy != 0) return;
    FZoom = kZoomMin;
    TCanvas mesure;
    KtJeuxCouleurs::InitialiserPolice(mesure.Font(), {}, kTaillePoliceBase, clWindowText);
    mesure.Font()->SetPixelsPerInch(CurrentPPI());
    mesure.Font()->SetSize(kTaillePoliceBase);
    FTailleChiffre = mesure.TextExtent(u"0");
    FFacteurZoom = FFacteurZoomLignesHautes = 1.0;
    // The cell margin is 4 px at 96 dpi, at zoom level 1 here.
    FHauteurMiniZoom = 2 * (MulDiv(4, CurrentPPI(), 96) + FTailleBoutonCumul);
    AccorderPeintres();
    if (ARepeindre) Repeindre();
}

// --- canvas, creation line, wheel ---

TCanvas* TKorvaListe::GetCanvas() {
    // The painters ask for the canvas when they draw. Setting FCanvasExport therefore sends a
    // cell's painting to an export canvas without a change in the painters, and the bitmap is the
    // last resort.
    if (FCanvasExport) return FCanvasExport;
    if (FCanvasSubstitut) return FCanvasSubstitut;
    return FBitmap->Canvas();
}

bool TKorvaListe::SelectionActive() const {
    auto* moi = const_cast<TKorvaListe*>(this);
    return FEditionEnCours || moi->Focused();
}

void TKorvaListe::DessinerDocumentHtml(const String& AHtml, const TRect& ARect) {
    FPeintresHtml->DessinerTexteHtml(AHtml, ARect);
}

// The zones gather during a pass, in client coordinates, and CalculerHint looks them up.
// PeindreBitmap empties the list, so they match what the window shows.
void TKorvaListe::NoterZoneHint(bool APicto, const String& ATexte, const TRect& ARect) {
    FDrawHints.emplace_back().CreateHint(ATexte, ARect, APicto);
}

// The creation line takes no data row: it is the last of the fixed rows, below the titles.
bool TKorvaListe::EstLigneCreation(const TListCoord& ACell) const {
    return FOrmelOptions.Contient(AvecCreation) && ACell.Y == FFixedRows - 1;
}

bool TKorvaListe::BarreVerticaleActive() const {
    return FSkinListe != nullptr;
}

int32_t TKorvaListe::TopRowMax() {
    // Over the extents index, as the vertical bar reads it: the smallest top row from which
    // the rows to the end fit above the fixed bottom rows (O(log N), hidden rows taking no
    // room), moved onto the next shown row.
    TListOrmelDrawInfo info;
    CalcDrawInfo(info);
    TEtenduesListe& e = EtenduesLignes();
    const TEtenduesListe::TPas pas{info.EffectiveVertLineWidth, false};
    // The room for scrolling rows. Take 100 rows, 2 of them fixed, each 21 high with its line, and
    // a room of 210: the total is 2100, so rows that end at 1890 can be scrolled away and the
    // answer is row 90, rows 90 to 99 filling the room exactly.
    const int64_t place =
        std::max<int64_t>(info.ListBoundaryY, int64_t(info.ListHeight) - info.FSumFixedBottom) -
        info.FixedBoundaryY;
    const int64_t tout = e.Somme(0, FRowCount, pas);
    // When the data rows fit in the room there is nothing to scroll, and the first data row is the
    // answer.
    if (FRowCount <= FFixedRows || tout - e.Somme(0, FFixedRows, pas) <= place) return FFixedRows;
    int32_t haut = std::min(e.PremierAtteignant(tout - place, pas), FRowCount - 1);
    if (e.Taille(haut) <= 0) {
        const int32_t suivante = e.AfficheeSuivante(haut);
        if (suivante < FRowCount) haut = suivante;
    }
    return std::max(haut, FFixedRows);
}

// An edit in progress swallows the wheel, so the edited cell does not slide away. With Ctrl the
// wheel zooms by one level, whatever the size of the delta.
bool TKorvaListe::DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos) {
    if (inherited::DoMouseWheel(AShift, AWheelDelta, AMousePos) || FEditionEnCours) return true;
    const bool bas = AWheelDelta < 0;
    if (AShift.Contient(ssCtrl)) {
        Zoomer(bas ? -1 : +1);
        return true;
    }
    if (!BarreVerticaleActive()) return true;
    // One notch steps one shown row: rows a search hides (0 high) are passed over through
    // the extents index, never one by one.
    TEtenduesListe& e = EtenduesLignes();
    const int32_t haut = FTopLeft.Y;
    if (bas) {
        // When the top row is a hidden one, the step counts from the first shown row after it,
        // which is the row the user sees at the top.
        const int32_t courante = e.Taille(haut) > 0 ? haut : e.AfficheeSuivante(haut);
        if (courante < TopRowMax()) {
            const int32_t suivante = e.AfficheeSuivante(courante + 1);
            if (suivante < FRowCount) SetTopRow(suivante);
        }
    } else if (haut > FFixedRows) {
        // The first shown row goes back to the first row: no notch is spent on the hidden
        // rows above it, which show the same.
        const int32_t precedente = e.AfficheePrecedente(haut);
        SetTopRow(precedente >= FFixedRows && e.AfficheePrecedente(precedente) >= FFixedRows
                      ? precedente
                      : FFixedRows);
    }
    return true;
}

// --- geometry ---

TypeGrilleGeometrie TKorvaListe::Geometrie() {
    // A snapshot for the functions of GeometrieListe. It holds pointers to the grid's size arrays
    // and column list, so it has to be used before these change and made again afterwards.
    TypeGrilleGeometrie g;
    g.ColCount = FColCount;
    g.RowCount = FRowCount;
    g.FixedCols = FFixedCols;
    g.FixedRows = FFixedRows;
    g.ColWidths = &FColWidths;
    g.DefaultColWidth = FDefaultColWidth;
    g.RowHeights = &FRowHeights;
    g.DefaultRowHeight = FDefaultRowHeight;
    g.ListLineWidth = FListLineWidth;
    g.Options = FOptions;
    g.TopLeft = FTopLeft;
    g.HauteurControle = ClientHeight();
    g.ColonnesVisibles = &FColonnesVisibles;
    // Only the fixed right columns that have a description take room.
    for (int32_t i = 0, n = NombreFixedRightCols(); i < n; ++i)
        if (TAbstractInfoColonne* colonne = InfoColonneFixedRightCol(i)) {
            g.LargeursFixesDroite.push_back(LargeurFixedRightCol(i));
            g.ColonnesFixesDroite.push_back(colonne);
        }
    for (int32_t i = 0, n = NombreFixedBottomRows(); i < n; ++i)
        g.HauteursFixesBas.push_back(GetHauteurFixedBottomRow(i));
    g.AvecCreation = FOrmelOptions.Contient(AvecCreation) && FFixedRows > 0;
    if (g.AvecCreation) g.HauteurLigneCreation = std::max(0, GetRowHeight(FFixedRows - 1));
    // With the search open, the hidden rows are passed as a ready set when there is one, otherwise
    // as a test called row by row.
    if (RechercheVisible()) {
        g.Masquees = LignesMasqueesParRecherche();
        if (!g.Masquees)
            g.LigneMasquee = [this](int32_t ARow) { return LigneMasqueeParRecherche(ARow); };
    }
    return g;
}

// Turns a rank among the fixed right columns that have a description into the owner's index. With
// three columns of which the second has none, rank 1 gives index 2. The rank advances on described
// columns alone, because the test of the description comes first. A rank too high gives -1.
int32_t TKorvaListe::IndiceFixedRightCol(int32_t ARang) {
    for (int32_t i = 0, n = NombreFixedRightCols(), rang = 0; i < n; ++i)
        if (InfoColonneFixedRightCol(i) && rang++ == ARang) return i;
    return -1;
}

std::vector<TAbstractInfoColonne*> TKorvaListe::ColonnesFixesDroite() {
    std::vector<TAbstractInfoColonne*> colonnes;
    for (int32_t i = 0, n = NombreFixedRightCols(); i < n; ++i)
        if (TAbstractInfoColonne* colonne = InfoColonneFixedRightCol(i))
            colonnes.push_back(colonne);
    return colonnes;
}

void TKorvaListe::CalcDrawInfoXY(TListOrmelDrawInfo& AInfo, int32_t AWidth, int32_t AHeight,
                                 int32_t AMode) {
    GeometrieListe::CalcDrawInfoXY(Geometrie(), AInfo, AWidth, AHeight, AMode);
}

void TKorvaListe::CalcDrawInfo(TListOrmelDrawInfo& AInfo) {
    CalcDrawInfoXY(AInfo, ClientWidth(), ClientHeight(), 2);
}

TRect TKorvaListe::CellRect(int32_t ACol, int32_t ARow, bool AAvecFusion) {
    return BoxRect(ACol, ARow, ACol, ARow, AAvecFusion);
}

TRect TKorvaListe::CellRect(const TListCoord& ACell, const TListOrmelDrawInfo& AInfo,
                            bool /*AAvecFusion*/) {
    if (ACell.X < 0 || ACell.Y < 0) return TRect{};
    return GeometrieListe::BoxRect(Geometrie(), AInfo, ACell.X, ACell.Y, ACell.X, ACell.Y, false,
                                   true);
}

TRect TKorvaListe::CellRectEcran(int32_t ACol, int32_t ARow, bool AAvecFusion) {
    TRect r = CellRect(ACol, ARow, AAvecFusion);
    const TPoint origine = ClientOrigin();
    OffsetRect(r, origine.X, origine.Y);
    return r;
}

// A box with its ends reversed or with a negative coordinate gives an empty rectangle, so callers
// can pass the -1 of a point outside the cells and test the result.
TRect TKorvaListe::BoxRect(int32_t ACol1, int32_t ARow1, int32_t ACol2, int32_t ARow2,
                           bool /*AAvecFusion*/) {
    if (ACol2 < ACol1 || ARow2 < ARow1 || ACol1 < 0 || ARow1 < 0) return TRect{};
    const TypeGrilleGeometrie g = Geometrie();
    TListOrmelDrawInfo info;
    GeometrieListe::CalcDrawInfoXY(g, info, ClientWidth(), ClientHeight(), 0);
    return GeometrieListe::BoxRect(g, info, ACol1, ARow1, ACol2, ARow2, false, true);
}

// Callers read 0 as the cells with their titles and fixed columns, 1 as the fixed right columns
// and 2 as the fixed bottom rows.
uint8_t TKorvaListe::ZoneDuPoint(const TPoint& APoint) {
    TListOrmelDrawInfo info;
    CalcDrawInfoXY(info, ClientWidth(), ClientHeight(), 0);
    return GeometrieListe::ZoneDuPoint(info, APoint);
}

// A point outside the cells gives a negative coordinate, which callers test before they use it as
// an index.
TListCoord TKorvaListe::CalcCoordFromPoint(int32_t X, int32_t Y) {
    const TypeGrilleGeometrie g = Geometrie();
    TListOrmelDrawInfo info;
    GeometrieListe::CalcDrawInfoXY(g, info, ClientWidth(), ClientHeight(), 0);
    return GeometrieListe::CalcCoordFromPoint(g, info, X, Y);
}

// Tells whether a point is on an edge that can be dragged. Columns can be sized in the designer
// even without the option. The owner is asked about a column through the function passed, and a
// grid without that handler accepts.
TypeZoneTaille TKorvaListe::ZoneTailleAuPoint(int32_t X, int32_t Y) {
    const TypeGrilleGeometrie g = Geometrie();
    TListOrmelDrawInfo info;
    GeometrieListe::CalcDrawInfoXY(g, info, ClientWidth(), ClientHeight(), 0);
    const bool colonnes = FOptions.Contient(goColSizing) || ComponentState().Contient(csDesigning);
    return GeometrieListe::ZoneTailleAuPoint(
        g, info, X, Y, colonnes, FOptions.Contient(goRowSizing), [this](int32_t ACol) {
            bool accepter = true;
            if (SurAutoriserChangerTailleColonne)
                SurAutoriserChangerTailleColonne(this, ACol, accepter);
            return accepter;
        });
}

// Scrolls just enough to bring a cell into view, then follows the same steps as MoveTopLeft. A
// cell already in view changes nothing and raises no event.
void TKorvaListe::ClampInView(const TListCoord& ACell) {
    const TypeGrilleGeometrie g = Geometrie();
    TListOrmelDrawInfo info;
    GeometrieListe::CalcDrawInfoXY(g, info, ClientWidth(), ClientHeight(), 0);
    const TListCoord nouveau = GeometrieListe::ClampInView(g, info, ACell);
    if (nouveau == FTopLeft) return;
    const TListCoord ancien = FTopLeft;
    // What is still waiting to be painted is painted with the old origin, before it changes.
    Update();
    FTopLeft = nouveau;
    PreTopLeftChanged(ancien, nouveau);
    Repeindre();
    TopLeftChanged();
    SuivreEditeur();
}

TAbstractInfoColonne* TKorvaListe::ColonneEnX(int32_t X) {
    return GeometrieListe::ColonneEnX(Geometrie(), X);
}

// Moves ACell down to the next row that can be selected. On failure it returns false and leaves
// ACell untouched. The rows passed over may each raise the owner's selection request.
bool TKorvaListe::LigneSelectionnableSuivante(TListCoord& ACell) {
    // Nothing to walk to: spares a walk over every row.
    if (!ModeTableur() && FOrmelOptions.Contient(SansSelection)) return false;
    int32_t r = ACell.Y + 1;
    while (r < FRowCount && !EstCelluleSelectionnable({ACell.X, r}, false))
        ++r;
    if (r >= FRowCount || GetRowHeight(r) <= 0) return false;
    ACell.Y = r;
    return true;
}

bool TKorvaListe::LigneSelectionnablePrecedente(TListCoord& ACell) {
    if (!ModeTableur() && FOrmelOptions.Contient(SansSelection)) return false;
    int32_t r = ACell.Y - 1;
    while (r >= FFixedRows && !EstCelluleSelectionnable({ACell.X, r}, false))
        --r;
    // The walk may stop on a row stored with height 0 or run into the fixed rows; in both cases
    // there is no previous row to go to.
    if (r < FFixedRows || GetRowHeight(r) <= 0) return false;
    ACell.Y = r;
    return true;
}

// Painting

namespace {

// The grid, its display table and its owner as the paint structure's build reads them.
class TSourcePeintureGrille final : public ISourceStructPaint {
public:
    explicit TSourcePeintureGrille(TKorvaListe& AGrille) : FGrille(AGrille) {}

    TAbstractInfoColonne* ColonneVisible(int32_t ACol) override {
        return FGrille.ColonneVisibleA(ACol);
    }
    // The paint indexes the fixed right columns that take room (those with a description).
    TAbstractInfoColonne* ColonneFixeDroite(int32_t AIndex) override {
        const int32_t i = FGrille.IndiceFixedRightCol(AIndex);
        return i >= 0 ? FGrille.InfoColonneFixedRightCol(i) : nullptr;
    }
    bool ColonneFixeDroiteSurBas(int32_t AIndex) override {
        const int32_t i = FGrille.IndiceFixedRightCol(AIndex);
        return i >= 0 && FGrille.FixedRightColSurBas(i);
    }
    // The structure's build counts lines from 1, like the ranks of the display index, so the value
    // passes through unchanged. A table without a display index gives 0.
    Cardinal NumeroALaLigne(int32_t ALigne) override {
        IInterfaceurListe* interfaceur = FGrille.Interfaceur();
        TIndexComparaison_* index = interfaceur ? interfaceur->GetIndexAffichage() : nullptr;
        return index ? index->GetNumeroAuRang(ALigne) : 0;
    }
    bool InfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) override {
        IInterfaceurListe* interfaceur = FGrille.Interfaceur();
        return interfaceur && interfaceur->GetInfoCumul(ANumero, AInfo);
    }
    bool LigneSelectionnee(Cardinal ALigne) override {
        return FGrille.Selection().Contient(ALigne);
    }
    bool CelluleSelectionnee(const TListCoord& ACell) override {
        const auto& cellules = FGrille.CellsSelection();
        return std::find(cellules.begin(), cellules.end(), ACell) != cellules.end();
    }
    // The build asks for each cell, and the grid also answers yes for a position covered by a
    // merged cell that is being edited.
    bool EstCelluleEnEdition(int32_t ACol, int32_t ARow) override {
        return FGrille.EstCelluleEnEdition(ACol, ARow);
    }
    TCanvas* CanvasMesure() override { return FGrille.GetCanvas(); }

private:
    TKorvaListe& FGrille;
};

int32_t Limite(const TypeStructPaint& S, TypeCadranMatrix ACadran, TypeLimite ALimite) {
    return S.FCadranMatrice.GetLimite(ACadran, ALimite);
}

bool PlageCadran(const TypeStructPaint& S, TypeCadranMatrix ACadran, int32_t& ADebut,
                 int32_t& AFin) {
    // Both limits are inclusive indices into the structure. They are written even when the answer
    // is false, so callers must test the answer before they use them.
    ADebut = Limite(S, ACadran, lDebut);
    AFin = Limite(S, ACadran, lFin);
    // Before the first build the quadrants may name columns or lines the structure does not
    // hold yet.
    const bool colonnes =
        ACadran == cmLeftFixed || ACadran == cmHorzNormal || ACadran == cmRightFixed;
    // Quadrants that lie side by side index the list of columns, the ones above each other index
    // the list of lines; the end is checked against the list that applies.
    const size_t nombre = colonnes ? S.FPositions.size() : S.FListYToRow.size();
    return ADebut >= 0 && AFin >= ADebut && size_t(AFin) < nombre;
}

// The line of a row among the lines [ADebut, AFin] of the structure, whose rows ascend.
int32_t ChercherLigne(const TypeStructPaint& S, int32_t ADebut, int32_t AFin, int32_t ARow) {
    if (ADebut < 0 || AFin < ADebut) return -1;
    const auto debut = S.FListYToRow.begin() + ADebut;
    const auto fin = S.FListYToRow.begin() + AFin + 1;
    const auto it = std::lower_bound(debut, fin, ARow);
    return it != fin && *it == ARow ? int32_t(it - S.FListYToRow.begin()) : -1;
}

// The search panel's text as searched words: upper-cased, without diacritics, split at spaces.
void MotsRecherches(const String& ATexte, std::vector<String>& AMots) {
    AMots.clear();
    String majuscules(ATexte);
    for (Char& c : majuscules)
        c = plateforme::MajusculeCaractere(c);
    const String plie = Chaine::SupprimerAccents(majuscules);
    // Cuts at spaces and skips empty pieces, so two spaces in a row or a space at either end add
    // no word.
    size_t debut = 0;
    while (debut <= plie.size()) {
        size_t fin = plie.find(u' ', debut);
        if (fin == String::npos) fin = plie.size();
        if (fin > debut) AMots.emplace_back(plie.substr(debut, fin - debut));
        debut = fin + 1;
    }
}

// TColor keeps red in its lowest byte, so this value is pure red, used to fill a cell whose
// painting failed.
constexpr TColor kRougePur = 0x0000FF;

} // namespace

// The walk of the matrix for the grid: each cell's content, the owner's data-line
// notifications and the end of each layer's hover.
class TKorvaListe::TPeintreMatrice final : public IPeintreMatrice {
public:
    TPeintreMatrice(TKorvaListe& AGrille) : G(AGrille) {}
    void DessinerContenu(TMetaInfosCell& ACellule) override {
        G.DessinerMetaCellule(G.FStructPaint.FDrawInfo, ACellule);
    }
    // The owner's data pointers are saved before the walk moves them, and FinLignesDonnees
    // restores them once the data lines are done.
    void PremiereLigneDonnees(const TListCoord& ACell) override {
        if (G.SurSauverPointeurs) G.SurSauverPointeurs();
        if (G.SurAccederAuPremier) G.SurAccederAuPremier(ACell);
    }
    void LigneDonneesSuivante(const TListCoord& ACell) override {
        if (G.SurAvancer) G.SurAvancer(ACell);
    }
    void FinLignesDonnees() override {
        if (G.SurRestaurerPointeurs) G.SurRestaurerPointeurs();
    }
    // Ends the hot state of the layer's controls after they have been drawn, so the bitmap keeps
    // them cold and the overlay can draw the hot one by itself.
    void FinCouche(int32_t ACouche) override {
        for (TControleCouche& c : G.Couche(ACouche))
            if (c.Controle && c.Controle->EstSurvole()) c.Controle->MouseLeave();
    }

private:
    TKorvaListe& G;
};

// The answer covers the edited cell itself and the columns that it spans. A cell X below 0 means
// that no cell is being edited, even if the flag is up.
bool TKorvaListe::EstCelluleEnEdition(int32_t ACol, int32_t ARow) const {
    if (!FEditionEnCours || FCelluleEditee.X < 0) return false;
    if (FCelluleEditee == TListCoord{ACol, ARow}) return true;
    // A merged cell that covers the position and starts at the edited cell.
    auto* moi = const_cast<TKorvaListe*>(this);
    const TMetaInfosCell* m = moi->MetaCelluleCouvrante({ACol, ARow});
    return m && m->FPositionCell == FCelluleEditee;
}

TypeParametresStructPaint TKorvaListe::ParametresStructPaint() {
    // Kept in a member because the parameters hold a pointer to it: a local geometry would be gone
    // when the build reads it. Each call replaces it.
    FGeometriePeinture = Geometrie();

    TypeParametresStructPaint p;
    p.Geometrie = &FGeometriePeinture;
    p.LargeurClient = ClientWidth();
    p.HauteurClient = ClientHeight();
    p.OrmelOptions = FOrmelOptions;
    p.Color = Color();
    p.FixedColor = FFixedColor;
    p.CouleurFond = FCouleurFond;
    p.CouleurTrait = FCouleurTrait;
    p.CouleurTraitFixe = FCouleurTraitFixe;
    p.CouleurLigneCreation = FCouleurLigneCreation;
    p.LargeurSeparateur = FLargeurSeparateur;
    p.EtatCellule = FEtatCellule;
    p.AvecCocheSelection = FAvecCocheSelection;
    // Where the creation label may start: after the check-box column when that column is shown,
    // else at 0.
    p.GaucheLibelleCreation = FinColonneCoches();
    p.FusionCellules = FusionCellules();
    return p;
}

// Brings the structure up to date without painting, with the same parameters that a pass uses. The
// selection colour is taken first because the painters go into the build.
void TKorvaListe::ConstruireStructPaint() {
    const TypeParametresStructPaint p = ParametresStructPaint();
    TSourcePeintureGrille source(*this);
    FPeintres->PrendreCouleurSelection();
    StructPaintListe::ConstruireStructure(FStructPaint, p, source, *FPeintres);
}

// Hides the cell controls before a pass; the painters show again those whose cells they draw. A
// control whose cell has scrolled away thus stays hidden. Overlay controls keep their state.
void TKorvaListe::CacherControles() {
    for (int32_t couche = 2; couche >= 0; --couche) {
        TCoucheControles& controles = FCouches[couche];
        // Walked from the end, so that removing an entry does not shift those still to be visited.
        for (size_t i = controles.size(); i-- > 0;) {
            TDrawControl* c = controles[i].Controle.get();
            if (!c) continue;
            // The bitmap is the client area: controls draw at their own positions.
            c->Origine = TPoint{0, 0};
            // Made again by each pass that has the debug option on.
            if (couche == 0 && c->Nom == u"DebugHtml") {
                controles.erase(controles.begin() + std::ptrdiff_t(i));
                continue;
            }
            const TypeDrawCtrlKind genre = controles[i].Genre;
            if (genre != dckInnerCellsOverlay && genre != dckFixedCellsOverlay)
                c->SetVisible(false);
        }
    }
}

void TKorvaListe::DessinerControlesTitre(const TRect& ACellule) {
    // An export canvas takes texts and widths; controls have nothing to draw there.
    if (EstCanvasVirtuel()) return;
    TCanvas* canvas = GetCanvas();
    if (!canvas) return;
    for (TCoucheControles& couche : FCouches)
        for (TControleCouche& cc : couche) {
            TDrawControl* c = cc.Controle.get();
            // The pass hid the cell controls: one shown now was shown by this pass's painters.
            // An overlay control stays shown between passes, wherever it was left.
            if (!c || c->Hote != this || !c->GetVisible() || cc.Genre == dckInnerCellsOverlay ||
                cc.Genre == dckFixedCellsOverlay)
                continue;
            const TRect r = c->GetRect();
            TRect dedans;
            // Only what stands wholly on this cell: a control elsewhere is another cell's.
            if (r.IsEmpty() || !IntersectRect(dedans, r, ACellule) || !(dedans == r)) continue;
            c->SetCanvas(canvas, canvas);
            // The grid's "may draw now" answers no during a pass: drawn here, into the bitmap.
            c->DessinerZoneClient();
            c->SetSurvol(c->Etats.Contient(edcModeSurvol), c->TailleCar);
        }
}

void TKorvaListe::ViderDocumentsHtml() {
    // The documents stay the cells'; only the grid's watch on them ends.
    for (THtmlDocument* document : FPeintresHtml->FDocumentsHtml)
        document->OnDestroy = nullptr;
    FPeintresHtml->FDocumentsHtml.clear();
}

// One complete pass into the bitmap: settings and leftovers of the last pass are renewed, the
// geometry sizes the bitmap, the structure is built, its matrix is painted, then lines, titles and
// selection marks go on top. During an owner notification it returns at once, and the end of that
// notification invalidates the grid.
void TKorvaListe::PeindreBitmap() {
    if (FDansEvenementListe) return;
    // The cells of the last pass are declared stale first, so a cell that this pass does not fill
    // is not mistaken for a painted one.
    for (int32_t l = 0; l < FStructPaint.FMatricesInfosCells.Count(); ++l)
        FStructPaint.FMatricesInfosCells[l].InvaliderTout();
    if (FEnPeinture) ++FPeinturesImbriquees;
    FEnPeinture = true;
    // Runs on both ways out. If FEnPeinture stayed up after an exception, the grid's controls
    // could no longer draw themselves.
    const auto finir = [this] {
        FEnPeinture = false;
        FPeinturesImbriquees = 0;
        DessinerCadreEdition();
        if (TCanvas* c = GetCanvas()) c->Brush()->SetColor(FCouleurFond);
    };
    try {
        // The cell font is kept from pass to pass and made again when the zoom level has changed.
        if (!FPoliceCellules || FZoomPoliceCellules != FZoom) {
            if (!FPoliceCellules) FPoliceCellules = std::make_unique<TFont>();
            KtJeuxCouleurs::InitialiserPolice(FPoliceCellules.get(), {},
                                              kTaillePoliceBase + FZoom - 1, clWindowText);
            FPoliceCellules->SetPixelsPerInch(CurrentPPI());
            FPoliceCellules->SetSize(kTaillePoliceBase + FZoom - 1);
            FZoomPoliceCellules = FZoom;
        }
        FPeintres->PrendreCouleurSelection();
        if (RechercheVisible())
            MotsRecherches(TexteRecherchePanneau(), FPeintres->FMotsRecherches);
        else
            FPeintres->FMotsRecherches.clear();
        CacherControles();
        FCanvasSubstitut = nullptr;
        ViderDocumentsHtml();
        // The hint zones are noted again by the painters during this pass; old ones would answer
        // for cells that have moved.
        FDrawHints.clear();
        ActualiserLibelles();
        // Emptied here and filled by PeindreLigneCreation, so a pass that shows no creation line
        // leaves no clickable area behind.
        FStructPaint.FRectClickCreation = TRect{};

        const TypeParametresStructPaint p = ParametresStructPaint();
        TListOrmelDrawInfo& I = FStructPaint.FDrawInfo;
        GeometrieListe::CalcDrawInfoXY(FGeometriePeinture, I, p.LargeurClient, p.HauteurClient, 2);
        // The bitmap may be wider than the window, because the last visible column is painted
        // whole even when it is cut by the edge. Paint accepts such a bitmap and the window shows
        // its left part.
        const int32_t largeur = PeintureListe::BornerDimension(std::max<int64_t>(
            I.ListWidth, GeometrieListe::LargeurColonnesVisibles(FGeometriePeinture, I)));
        const int32_t hauteur = PeintureListe::BornerDimension(I.ListHeight);
        FBitmap->SetSize(largeur, hauteur);
        TCanvas& canvas = *FBitmap->Canvas();
        canvas.Font()->Assign(FPoliceCellules.get());
        // The digit is measured with the font just assigned and handed to the painters before the
        // build, which measures through them.
        FTailleChiffre = canvas.TextExtent(u"0");
        AccorderPeintres();
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(FCouleurFond);
        canvas.FillRect(TRect{0, 0, largeur, hauteur});

        // At stage 1 the owner may paint the bitmap itself; setting the flag to false skips the
        // grid's own painting.
        bool defaut = true;
        if (FOnPeinture) FOnPeinture(this, 1, defaut);
        if (defaut && largeur > 0 && hauteur > 0) {
            TSourcePeintureGrille source(*this);
            StructPaintListe::ConstruireStructure(FStructPaint, p, source, *FPeintres);
            // The build measures on this same canvas and may leave another font on it, so the cell
            // font is put back before the cells are painted.
            canvas.Font()->Assign(FPoliceCellules.get());
            TPeintreMatrice peintre(*this);
            PeintureListe::PeindreMatrice(FStructPaint, canvas, peintre);
            PeindreApresMatrice(canvas, PeintureListe::LargeurColonnes(FStructPaint));
            DessinerMarquesSelection(canvas);
        }
    } catch (...) {
        finir();
        throw;
    }
    finir();
}

// What must lie over the cells is drawn after the matrix, in this order: background beyond the
// cells, separating lines, creation line, titles, then the tint of marked columns. An earlier
// place would let a later step cover it.
void TKorvaListe::PeindreApresMatrice(TCanvas& ACanvas, int32_t ALargeurColonnes) {
    const TypeStructPaint& S = FStructPaint;
    const TListOrmelDrawInfo& I = S.FDrawInfo;
    const int32_t lh = I.EffectiveVertLineWidth;
    const int32_t bas = PeintureListe::BasLignes(S);
    // Past the columns and below the rows: the background, over what cells widened into.
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(FCouleurFond);
    if (ALargeurColonnes < I.ListWidth)
        ACanvas.FillRect(TRect{ALargeurColonnes, 0, I.ListWidth, bas});
    const int32_t sousLignes = S.FLignes.empty() ? 0 : bas + lh;
    if (sousLignes < I.ListHeight)
        ACanvas.FillRect(
            TRect{0, sousLignes, std::max(I.ListWidth, ALargeurColonnes), I.ListHeight});

    TPen& stylo = *ACanvas.Pen();
    stylo.SetWidth(1);
    stylo.SetStyle(psSolid);
    stylo.SetColor(FCouleurTrait);
    // The check-box column's line over the whole height.
    if (FAvecCocheSelection && FColCount > 0 && !S.FPositions.empty() && S.FPositions[0].Col == 0 &&
        (FFixedCols > 0 || FTopLeft.X <= 0)) {
        const int32_t x = GetColWidth(0) + FListLineWidth - (TraitCochesDecale() ? 1 : 0);
        ACanvas.MoveTo(x, 0);
        ACanvas.LineTo(x, I.ListHeight);
    }
    int32_t b0, b1, d0, d1, t0, t1;
    // The line above the fixed bottom rows stands on the pixel just above their first line.
    if (PlageCadran(S, cmBottomFixed, b0, b1)) {
        const int32_t y = S.FLignes[size_t(b0)].Haut - 1;
        ACanvas.MoveTo(0, y);
        ACanvas.LineTo(I.ListWidth, y);
    }
    if (PlageCadran(S, cmRightFixed, d0, d1)) {
        const int32_t x = S.FPositions[size_t(d0)].Gauche - 1;
        // The line before the fixed right columns starts below the fixed rows, or at the top when
        // there are none.
        const int32_t haut = PlageCadran(S, cmTopFixed, t0, t1) ? S.FLignes[size_t(t1)].Bas : 0;
        ACanvas.MoveTo(x, haut);
        ACanvas.LineTo(x, bas);
    }
    if (FOrmelOptions.Contient(AvecCreation)) PeindreLigneCreation(ACanvas);
    ACanvas.Brush()->SetStyle(bsClear);
    if (OptionsLibrairiesCourantes.debug) PlacerBoutonsDebugHtml();
    // A grid whose only fixed row is the creation line has no title.
    const bool titres =
        FFixedRows > 0 && !(FOrmelOptions.Contient(AvecCreation) && FFixedRows == 1);
    if (titres) PeindreTitres(ACanvas);
    PeindreColonnesSelectionnees(ACanvas);
}

KT_CHAINE_RESSOURCE(RS_VoirSourceHtml, u"Voir le source HTML de la cellule");

void TKorvaListe::PlacerBoutonsDebugHtml() {
    // Puts a small button in the top right corner of each painted cell that holds HTML. Positions
    // covered by a merged cell have a column of -1 and are passed over.
    const TypeStructPaint& S = FStructPaint;
    const int32_t cote = MulDiv(25, CurrentPPI(), 96);
    for (int32_t l = 0; l < S.FNbRowsVisible; ++l)
        for (int32_t j = 0; j < S.FNBColsVisible; ++j) {
            const TMetaInfosCell& m = S.FMatricesInfosCells[l][j];
            if (!m.FInitialized || m.FPositionCell.X < 0 || m.FInfosCell.FDrawCell != dwHtml)
                continue;
            TypeInfoChar glyphe;
            glyphe.CreateBasic(kGlypheSourceHtml, clNone, efsNormal, rNormal);
            TDrawButton* bouton = AjouterBoutonPicto(
                u"DebugHtml", glyphe, String(RS_VoirSourceHtml),
                [this](TObject* ASender) { OnShowSourceButtonClick(ASender); }, cote, cote, 0);
            // Removed at the next pass like the other debug buttons of the first layer.
            FCouches[0].back().Genre = dckInnerCellsOverlay;
            // The button carries the coordinates of its cell, from which the click finds the cell
            // again.
            bouton->DonneeEntiere1 = m.FPositionCell.X;
            bouton->DonneeEntiere2 = m.FPositionCell.Y;
            bouton->SetVisible(true);
            bouton->SetPosition(TPoint{m.FCellRect.Right - cote, m.FCellRect.Top});
        }
}

// The cell is looked up at the time of the click, since the structure may have been rebuilt since
// the button was placed. The source is the document's when there is one, otherwise the cell's
// text.
void TKorvaListe::OnShowSourceButtonClick(TObject* ASender) {
    const auto* bouton = dynamic_cast<TDrawControl*>(ASender);
    if (!bouton) return;
    const TMetaInfosCell* m =
        MetaCelluleCouvrante({bouton->DonneeEntiere1, bouton->DonneeEntiere2});
    if (!m) return;
    const TypeInfosCell& c = m->FInfosCell;
    MontrerSourceHtml(c.FHtmlDoc ? c.FHtmlDoc->HTMLString() : c.FTexte);
}

// Clears the parts of the line that the label must not use and keeps the rest as the clickable
// area: from the end of the check-box column to the start of the fixed right columns. The label is
// then painted inside it. A creation line that is not in the structure paints nothing.
void TKorvaListe::PeindreLigneCreation(TCanvas& ACanvas) {
    TypeStructPaint& S = FStructPaint;
    const int32_t l = LigneStructureRang(FFixedRows - 1);
    if (l < 0) return;
    const TypeStructPaint::TypeLigne& ligne = S.FLignes[size_t(l)];
    const int32_t droite = std::min(S.FDrawInfo.ListWidth, PeintureListe::LargeurColonnes(S));
    TRect clic{0, ligne.Haut, droite, ligne.Bas};
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(FCouleurFond);
    if (FAvecCocheSelection) {
        const int32_t gauche = FinColonneCoches() - S.FDrawInfo.EffectiveHorzLineWidth;
        if (gauche > 0) ACanvas.FillRect(TRect{0, ligne.Haut, gauche, ligne.Bas});
        clic.Left = std::max(clic.Left, gauche);
    }
    int32_t d0, d1;
    if (PlageCadran(S, cmRightFixed, d0, d1)) {
        const TMetaInfosCell& premiere = S.FMatricesInfosCells[l][d0];
        const TMetaInfosCell& derniere = S.FMatricesInfosCells[l][d1];
        // A position without a painted cell falls back on the column's own place in the structure.
        const int32_t gauche =
            premiere.FInitialized ? premiere.FCellRect.Left : S.FPositions[size_t(d0)].Gauche;
        const int32_t fin =
            derniere.FInitialized ? derniere.FCellRect.Right : S.FPositions[size_t(d1)].Droite;
        ACanvas.FillRect(TRect{gauche, ligne.Haut, fin, ligne.Bas});
        clic.Right = std::min(clic.Right, gauche);
    }
    S.FRectClickCreation = clic;
    TLigneCreationListe::PeindreLibelle(*this, ACanvas, clic);
}

void TKorvaListe::PeindreTitres(TCanvas& ACanvas) {
    const TypeStructPaint& S = FStructPaint;
    const TListOrmelDrawInfo& I = S.FDrawInfo;
    const int32_t hauteur = GeometrieListe::HauteurTitres(FGeometriePeinture, I);
    const int32_t epaisseur = std::max(1, FPeintres->DpiZoom(1));
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(KtJeuxCouleurs::JeuCouleursNeutre().CouleurFoncee);
    const int32_t lv = I.EffectiveHorzLineWidth;
    bool visible = false;
    for (const TypeStructPaint::TypePosition& pos : S.FPositions) {
        if (!pos.InfoCol) continue;
        // True as soon as one described column is shown, even if that column wants no line; the
        // single line over the whole width is for a grid that shows none.
        visible = true;
        if (pos.InfoCol->DrawTitleLine)
            ACanvas.FillRect(TRect{pos.Gauche, hauteur, pos.Droite + lv, hauteur + epaisseur});
    }
    if (!visible)
        ACanvas.FillRect(TRect{0, hauteur, PeintureListe::LargeurColonnes(S), hauteur + epaisseur});

    // The sort arrows in the last title row, above the creation line.
    const int32_t ligneTitre =
        LigneStructureRang(FFixedRows - 1 - (FOrmelOptions.Contient(AvecCreation) ? 1 : 0));
    if (ligneTitre < 0) return;
    // At most two sort keys are marked, and each of them once: the search stops at the first
    // column that carries the number.
    for (int32_t cle = 1; cle <= 2; ++cle) {
        const int32_t numero = ColonneCleTri(cle);
        if (numero <= 0) continue;
        for (int32_t j = 0; j < S.FNBColsVisible; ++j) {
            const TAbstractInfoColonne* colonne = S.FPositions[size_t(j)].InfoCol;
            if (!colonne || colonne->Numero != numero) continue;
            const TMetaInfosCell& m = S.FMatricesInfosCells[ligneTitre][j];
            const TRect r =
                m.FInitialized
                    ? m.FCellRect
                    : TRect{S.FPositions[size_t(j)].Gauche, S.FLignes[size_t(ligneTitre)].Haut,
                            S.FPositions[size_t(j)].Droite, S.FLignes[size_t(ligneTitre)].Bas};
            DessinerFlecheTri(ACanvas, r, cle);
            break;
        }
    }
}

// Tints the marked columns from the top to the last line, titles included, over what has been
// painted already.
void TKorvaListe::PeindreColonnesSelectionnees(TCanvas& ACanvas) {
    const TypeStructPaint& S = FStructPaint;
    const int32_t bas = PeintureListe::BasLignes(S);
    const TColor cadre = FPeintres->Couleur(TPeintresCellules::ccCadre);
    for (const TypeStructPaint::TypePosition& pos : S.FPositions)
        if (pos.InfoCol && pos.InfoCol->Selected)
            SurcouchesListe::TeinterRect(ACanvas, TRect{pos.Gauche, 0, pos.Droite, bas}, cadre);
}

// --- one meta cell ---

void TKorvaListe::DessinerCelluleDonnee(TMetaInfosCell& M, const TRect& ARect,
                                        TListOrmelDrawState AEtat) {
    // The rectangle is copied because a column may change it while it paints. A record, or a cell
    // split into several, is drawn by the record painter; without one the column paints itself, as
    // a data cell or as a fixed bottom row according to the quadrant.
    TRect r = ARect;
    PeindreOuErreur(ARect, [&] {
        if (M.FInfosCell.Initialized() || !M.FInfosCell.FSplittedCells.empty()) {
            M.FInfosCell.FCellRect = r;
            DessinerInfosCell(M.FInfosCell, AEtat, false);
        } else if (M.FCadran == cCentral)
            M.FInfoCol->DessinerCellule(M.FPositionCell.X, M.FPositionCell.Y, r, AEtat);
        else
            M.FInfoCol->DessinerFixedBottomRow(M.FPositionCell.X, M.FPositionCell.Y, r, AEtat);
    });
}

// The right end of the painted columns without the fixed right ones, limited to the list's width.
// When no column is painted, as before the first build, it is 0.
int32_t TKorvaListe::FinListePeinte(const TListOrmelDrawInfo& AInfo) {
    const TypeStructPaint& S = FStructPaint;
    int32_t d0, d1, f0, f1;
    int32_t derniere = -1;
    if (PlageCadran(S, cmHorzNormal, d0, d1))
        derniere = d1;
    else if (PlageCadran(S, cmLeftFixed, f0, f1))
        derniere = f1;
    if (derniere < 0) return 0;
    return std::min(AInfo.ListWidth,
                    S.FPositions[size_t(derniere)].Droite + AInfo.EffectiveHorzLineWidth);
}

bool TKorvaListe::AvecInfosCumul(const TMetaInfosCell& M) {
    if (M.FInfosCumul.Initialized) return true;
    // The build keeps the line's grouping record in the cells whose column completed it, and
    // zeroes it in the others.
    const int32_t row = M.FPositionCell.Y;
    // A fixed or bottom row cannot be grouped, and neither can a record without levels.
    if (row < FFixedRows || row >= FRowCount || M.FInfosCumul.FLevelMax <= 0) return false;
    const int32_t l = LigneStructureRang(row);
    return l >= 0 && FStructPaint.FLignes[size_t(l)].AvecCumul;
}

// Fills in what depends on the cell's column, because the line's record is shared by its cells:
// which role the cell plays and which column carries the text. It changes the cell's own copy, so
// it must run before the drawing reads those fields.
void TKorvaListe::CompleterRolesCumul(TMetaInfosCell& M) {
    TypeInfoCumul& cumul = M.FInfosCumul;
    cumul.NumeroArticle = M.FNumeroArticle;
    const TypeDessinCumul dessin = cumul.DessinCumul;
    const bool ligne = dessin == dcLigne || dessin == dcLigneCustom || dessin == dcTitre;
    // The roles and the custom column of a grouping cell, as the grouping record of a cell
    // takes them; the line's record was read once for the whole line.
    if (!ligne && M.FInfoCol && cumul.FCelluleCumul != ccPremiereCelluleDeNiveau) {
        const int32_t c = M.FPositionCell.X;
        if (M.FInfoCol->EstPremiereCelluleDeNiveau(M.FNumeroArticle, c, cumul))
            cumul.FCelluleCumul = ccPremiereCelluleDeNiveau;
        else
            cumul.FCelluleCumul = M.FInfoCol->EstCelluleRepetition(M.FNumeroArticle, c, cumul)
                                      ? ccRepetition
                                      : ccNonDefinie;
    }
    // The check-box column holds no grouping text: on a whole-line grouping the text goes to
    // column 1 at the earliest, and in the cell styles an unset column takes the place that the
    // level gives.
    if (FAvecCocheSelection) {
        if (ligne)
            cumul.CustomColIndex = std::max(1, cumul.CustomColIndex);
        else if (cumul.CustomColIndex < 0)
            cumul.CustomColIndex = cumul.CustomIndentNegatif = cumul.FLevel;
    }
    if (ModeTableur()) cumul.OptionsCumul.Inclure(ocSelectionnable);
}

// Draws a cell of a line that has a grouping record. The record's DessinCumul decides whether one
// cell paints the whole line, each cell paints its share, or cells are drawn one by one with
// indents. Within each case a line at the last level is a detail line and the others are headings.
void TKorvaListe::DessinerCelluleGroupee(const TListOrmelDrawInfo& AInfo, TMetaInfosCell& M,
                                         TRect R, TListOrmelDrawState S) {
    TypeInfoCumul& cumul = M.FInfosCumul;
    TypeInfosCell& cellule = M.FInfosCell;
    const int32_t c = M.FPositionCell.X;
    const int32_t r = M.FPositionCell.Y;
    cellule.FCellRect = R;
    cellule.FCellPos = TPoint{c, r};
    CompleterRolesCumul(M);
    const bool groupe = cumul.FLevel < cumul.FLevelMax;
    const bool editable = cumul.OptionsCumul.Contient(ocEditable);
    const bool virtuel = FPeintres->EstVirtuel();
    // An export canvas reads the state flags: whether the cell can be edited comes from the
    // grouping record for a heading and from the cell's record for a detail line.
    if (virtuel) {
        if (groupe ? editable : !cellule.NonEditable)
            S.Exclure(gdNotEditable);
        else
            S.Inclure(gdNotEditable);
        S.Exclure(gdFixed);
    }
    const TypeStructPaint& P = FStructPaint;
    const int32_t position = PositionColonneStructure(c);
    // The line from its first painted column (the lead-in's offsets count from there), and
    // the line from the check-box column's end, both to the right end of the painted list.
    const int32_t fin = FinListePeinte(AInfo);
    const TRect ligne{P.FPositions.empty() ? 0 : P.FPositions[0].Gauche, R.Top, fin, R.Bottom};
    const TRect L{FinColonneCoches(), R.Top, fin, R.Bottom};
    const int32_t indent = ligne.Left + DebutCumul(cumul, true);
    const bool colonneCoches = FAvecCocheSelection && c == 0;
    const auto remplir = [&](const TRect& ARect) {
        if (cumul.AvecCouleurs)
            RemplirLigneCumul(ARect, S, cumul.FLevel);
        else
            FPeintres->FillStdCell(ARect, S);
    };
    // The arrow and buttons of the line; where its text starts.
    const auto entree = [&] {
        DessinerFlecheCumul(ligne, cumul, S);
        const int32_t debut = DessinerBoutonsCumul(ligne, cumul, S);
        // The text goes over the line's fill, not over the arrow's brush.
        if (TCanvas* canvas = GetCanvas()) canvas->Brush()->SetStyle(bsClear);
        return debut;
    };
    const TypeDessinCumul dessin = cumul.DessinCumul;
    // The check box is drawn by itself, before the styles are told apart, since the grouping text
    // and indent do not concern it.
    if (colonneCoches && cellule.FDrawCell == dwCoche) {
        DessinerCelluleCumul(R, cumul, cellule, S);
        return;
    }
    switch (dessin) {
    case dcLigne:
    case dcLigneCustom:
    case dcTitre:
        // A detail line is drawn like an ordinary one. In the custom style without a chosen column
        // its content starts at the line's indent, unless the cell already begins further right.
        if (!groupe) {
            if (dessin == dcLigneCustom && cumul.CustomColIndex == -1)
                R.Left = std::max(R.Left, indent);
            DessinerCelluleDonnee(M, R, S);
            return;
        }
        if (dessin != dcLigneCustom) {
            // One cell paints the whole line: the first column hands the text over on a
            // virtual canvas, the last visible scrolling column paints it on a real one.
            if (virtuel) {
                if (c != 0) return;
                if (cellule.Initialized()) {
                    DessinerCelluleCumul(L, cumul, cellule, S);
                } else {
                    TRect texte = L;
                    TListOrmelDrawState etat = S;
                    // The exported colours are those of the unselected line, so an export does not
                    // carry the selection of the moment.
                    etat.Exclure(gdSelected);
                    FPeintres->AjouterTexteExport(texte, 0, cumul.Texte,
                                                  GetCanvas()->Font()->Style(),
                                                  CouleurPoliceLigneCumul(etat, cumul.FLevel),
                                                  CouleurFondLigneCumul(etat, cumul.FLevel));
                }
                return;
            }
            int32_t h0, h1;
            if (!PlageCadran(P, cmHorzNormal, h0, h1) || position != h1) return;
            // The line is painted as one piece, so in spreadsheet mode a selected cell anywhere on
            // it makes the whole line show as selected.
            if (ModeTableur())
                if (FCellsSelection.ContientLigne(r)) S.Inclure(gdSelected);
            remplir(L);
            TRect texte = L;
            texte.Left = entree();
            if (dessin == dcTitre) {
                // A caption alone is centred over the line like a record.
                if (!cellule.Initialized()) cellule.CreateStd(cumul.Texte, taCenter, {});
                cellule.FTxtHAlign = taCenter;
            }
            DessinerCelluleCumul(texte, cumul, cellule, S);
            return;
        }
        {
            // In the custom style each cell fills its own part, and the designated column alone
            // carries the arrow, the buttons and the text. An unset column means position 0.
            if (!colonneCoches) remplir(R);
            const int32_t designee = cumul.CustomColIndex >= 0 ? cumul.CustomColIndex : 0;
            const int32_t debut = position == designee ? entree() : indent;
            // The start is applied only when it falls inside this cell; a later indent belongs to
            // a column further right.
            if (debut < R.Right) R.Left = std::max(R.Left, debut);
            DessinerCelluleCumul(R, cumul, cellule, S);
            if (M.FInfoCol) M.FInfoCol->DessinerCumulPersonnalise(M.FNumeroArticle, R, L, S, cumul);
        }
        return;
    case dcCellule:
    case dcCustom: {
        const bool repetition = cumul.FCelluleCumul == ccRepetition;
        if (!groupe) {
            if (repetition) {
                if (!editable) {
                    FPeintres->DrawShadeCell(R, String(), S, taLeftJustify, {fsBold});
                    cumul.OptionsCumul.Exclure(ocSelectionnable);
                }
                // A font colour of 0 counts as not set: the record and its glyph then take the
                // shade colour that tells a repeated value from a real one. A colour set by the
                // column is respected.
                if (cellule.Initialized() && cellule.FFontColor == 0) {
                    const TColor ombre = FPeintres->Couleur(TPeintresCellules::ccPoliceOmbre);
                    cellule.FFontColor = ombre;
                    TypeInfoChar& glyphe = cellule.FSingleElementInfo.FInfoChar;
                    if (glyphe.FontColor == 0 || glyphe.FontColor == clNone)
                        glyphe.FontColor = ombre;
                }
                const TRect texte = RectContenuRepetition(c, R, cumul, cellule);
                if (cellule.Initialized()) {
                    // The selection is filled once over the text's rectangle, and dropping the
                    // flag afterwards has the record drawn as an unselected one on top of it.
                    if (FOptions.Contient(goCellSelect) && S.Contient(gdSelected)) {
                        FPeintres->FillStdCell(texte, S);
                        S.Exclure(gdSelected);
                    }
                    DessinerCelluleCumul(texte, cumul, cellule, S);
                } else if (editable)
                    FPeintres->DrawStdCell(texte, cumul.Texte, S, taLeftJustify, {}, 0, bsSolid,
                                           taVerticalCenter, 0);
                else
                    FPeintres->DrawShadeCell(texte, cumul.Texte, S, taLeftJustify, {fsBold}, 0);
            } else {
                // A detail line moved in by levels. The step is two thirds of a digit's height
                // less 1: for a digit of 16 that is 10 - 1 = 9, so two levels with a margin of 4
                // shift the content by 22. The part left free is filled first.
                if (cumul.CustomIndentNegatif > 0) {
                    FPeintres->FillStdCell(R, S);
                    const int32_t pas = int32_t(2.0 / 3.0 * FTailleChiffre.cy) - 1;
                    R.Left += pas * cumul.CustomIndentNegatif + MargeCellule();
                }
                DessinerCelluleDonnee(M, R, S);
            }
        } else {
            if (!repetition) remplir(R);
            // The text goes into the designated column, or without one into the column that
            // matches the level: level 1 in position 0, level 2 in position 1.
            const bool porteTexte = cumul.CustomColIndex >= 0 ? position == cumul.CustomColIndex
                                                              : position + 1 == cumul.FLevel;
            // The call also draws the arrow and the buttons, so it must run even when its result
            // is too far right. The result is bounded by the cell's right edge, so the rectangle
            // cannot turn inside out.
            if (porteTexte) R.Left = std::min(entree(), std::max(R.Left, R.Right));
            if (repetition)
                DessinerCelluleRepetition(c, R, cumul, cellule, S);
            else
                DessinerCelluleCumul(R, cumul, cellule, S);
        }
        // The column's own addition comes last, over the finished cell. It gets the full cell and
        // the line from its indent to the painted end.
        if (dessin == dcCustom && M.FInfoCol)
            M.FInfoCol->DessinerCumulPersonnalise(M.FNumeroArticle, M.FCellRect,
                                                  TRect{indent, R.Top, fin, R.Bottom}, S, cumul);
        return;
    }
    }
}

// Paints one cell, for the bitmap and for exports alike: GetCanvas decides where it goes. The
// creation row, data and recorded cells, and titles each take their own path; the owner's
// OnDrawCell then draws over the result. The rectangle is a copy, so M.FCellRect stays the cell's
// true place.
void TKorvaListe::DessinerMetaCellule(const TListOrmelDrawInfo& AInfo, TMetaInfosCell& M) {
    // The list of painters is per cell, so it starts empty for each one.
    if (TPeintresCellules::TracePeintureActive) {
        FPeintres->FPeintresExterieurs.clear();
        FPeintres->FProfondeurTrace = 0;
    }
    const int32_t c = M.FPositionCell.X;
    const int32_t r = M.FPositionCell.Y;
    TRect R = M.FCellRect;
    const TListOrmelDrawState S = M.FState;
    TCanvas* canvas = GetCanvas();
    try {
        if (M.FInfoCol && canvas) {
            TFont& police = *canvas->Font();
            // The cell font again (a record may have changed its face or size), plain for
            // cells, bold for titles; a setter changes nothing when the value is the same.
            const auto policeCellule = [&](TFontStyles AStyle) {
                if (FPoliceCellules) {
                    police.SetName(FPoliceCellules->Name());
                    police.SetHeight(FPoliceCellules->Height());
                }
                police.SetStyle(AStyle);
            };
            if (FOrmelOptions.Contient(AvecCreation) && r == FFixedRows - 1) {
                policeCellule({});
                M.FInfoCol->DessinerCelluleCreation(c, r, R, S);
            } else if (r >= FFixedRows || M.FInfosCell.Initialized()) {
                policeCellule({});
                if (AvecInfosCumul(M))
                    DessinerCelluleGroupee(AInfo, M, R, S);
                else
                    DessinerCelluleDonnee(M, R, S);
            } else {
                // Only title rows without a record come here: they are bold and their controls are
                // drawn right after them, into the same bitmap.
                policeCellule({fsBold});
                PeindreOuErreur(R, [&] { M.FInfoCol->DessinerCelluleTitre(c, r, R, S); });
                DessinerControlesTitre(M.FCellRect);
                int32_t h0, h1;
                // When columns can be sized, the last visible scrolling column gets a line at its
                // right edge, to show where to take hold of it. The owner may refuse it for that
                // column.
                if (FOptions.Contient(goColSizing) &&
                    PlageCadran(FStructPaint, cmHorzNormal, h0, h1) &&
                    c == FStructPaint.FPositions[size_t(h1)].Col && M.FCadran == cCentral) {
                    bool autorise = c >= FFixedCols;
                    if (SurAutoriserChangerTailleColonne)
                        SurAutoriserChangerTailleColonne(this, c, autorise);
                    if (autorise) {
                        const int32_t x = std::min(AInfo.ListWidth, M.FCellRect.Right) - 1;
                        canvas->Pen()->SetWidth(1);
                        canvas->Pen()->SetColor(FCouleurTrait);
                        canvas->MoveTo(x, M.FCellRect.Top);
                        canvas->LineTo(x, M.FCellRect.Bottom);
                    }
                }
            }
        }
        if (OnDrawCell) OnDrawCell(this, c, r, R, S);
        if (TPeintresCellules::TracePeintureActive && canvas) DessinerTraceCellule(M, M.FCellRect);
    } catch (const Exception&) {
        // A failed cell shows as a red rectangle, and the exception goes on to the pass, which
        // tidies up before it lets it through.
        if (canvas) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(kRougePur);
            canvas->FillRect(M.FCellRect);
        }
        throw;
    }
}

void TKorvaListe::TexteCellulePeinte(const TListCoord& ACell, String& ATexte,
                                     int32_t& ANombreImages) {
    // Reads a cell by painting it on an export canvas that collects its text. The outputs are
    // cleared first, so a cell that is not in the structure, or a call during a pass, gives an
    // empty text and no image.
    ATexte.clear();
    ANombreImages = 0;
    const TMetaInfosCell* m = MetaCelluleCouvrante(ACell);
    if (!m || !m->FInfoCol || FEnPeinture) return;
    std::unique_ptr<TCanvasExportCSV> mesure =
        TCanvasExportCSV::CreateCanvas(FBitmap->Canvas(), 0, 0, meInfosCell);
    mesure->PrepareNextCellExportCSV(m->FCellRect);
    // A copy: the painting may adjust the cell's records, the structure stays as painted.
    TMetaInfosCell copie = *m;
    TCanvasExportCSV* avant = FCanvasExport;
    // The redirection lasts for this one cell: the earlier export canvas is put back on success
    // and on failure, because the temporary one dies with this routine.
    FCanvasExport = mesure.get();
    try {
        DessinerMetaCellule(FStructPaint.FDrawInfo, copie);
    } catch (...) {
        FCanvasExport = avant;
        throw;
    }
    FCanvasExport = avant;
    ATexte = mesure->GetTexte();
    ANombreImages = mesure->Graphic() ? 1 : 0;
}

// Marks the cell with the number of painters recorded for it: green for one or none, orange for
// two or three, red for more. The number stands at the right edge, centred in height and cut to
// the cell.
void TKorvaListe::DessinerTraceCellule(TMetaInfosCell& M, const TRect& ARect) {
    TCanvas& canvas = *GetCanvas();
    const int32_t n = int32_t(FPeintres->FPeintresExterieurs.size());
    TColor fond = KtJeuxCouleurs::CouleurVerte(false);
    if (n > 3)
        fond = KtJeuxCouleurs::CouleurRouge(false);
    else if (n > 1)
        fond = KtJeuxCouleurs::CouleurOrange(false);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(fond);
    canvas.Font()->SetColor(clWhite);
    // The number right-aligned and vertically centred, on its colour.
    const String texte = Format(u" %d ", {n});
    const TSize t = canvas.TextExtent(texte);
    TRect zone{ARect.Right - t.cx, ARect.Top + (ARect.Height() - t.cy) / 2, ARect.Right, 0};
    zone.Bottom = zone.Top + t.cy;
    IntersectRect(zone, zone, ARect);
    canvas.FillRect(zone);
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextRect(zone, zone.Left, zone.Top, texte);
    // Keeps the highest count met so far together with its cell.
    if (n > FTraceMax) {
        FTraceMax = n;
        FTraceMaxCellule = M.FPositionCell;
    }
}

void TKorvaListe::DefinirTraitsCellule(TMetaInfosCell& M, int32_t ALargeurVert,
                                       int32_t ALargeurHorz, bool AAvecVert, bool AAvecHorz,
                                       TColor ACouleur, int32_t ADecalageX, int32_t ADecalageY) {
    StructPaintListe::DefinirTraitsCellule(M, ALargeurVert, ALargeurHorz, AAvecVert, AAvecHorz,
                                           ACouleur, ADecalageX, ADecalageY, FLargeurSeparateur);
}

// --- lookups in the paint structure ---

int32_t TKorvaListe::PositionColonneStructure(int32_t ACol) {
    // Gives the place of a grid column in the structure. Fixed columns stand at their own index.
    // With 1 fixed column and column 5 first in view, the scrolling part starts at position 1, so
    // column 7 is at 7 - 5 + 1 = 3. The result may lie outside the structure, and
    // EtatPositionStructure tells.
    if (ACol < FFixedCols) return ACol;
    const TypeStructPaint& S = FStructPaint;
    int32_t h0, h1;
    if (PlageCadran(S, cmHorzNormal, h0, h1)) return ACol - S.FPositions[size_t(h0)].Col + h0;
    int32_t f0, f1;
    const int32_t fixes = PlageCadran(S, cmLeftFixed, f0, f1) ? f1 - f0 + 1 : 0;
    return ACol + fixes - std::max(FTopLeft.X, FFixedCols);
}

int32_t TKorvaListe::PositionColonneFixeDroite(int32_t AIndice) {
    int32_t d0, d1;
    // Fixed right columns are found by their own index, which the structure keeps in Col, and not
    // by arithmetic as the scrolling ones are.
    if (!PlageCadran(FStructPaint, cmRightFixed, d0, d1)) return -1;
    for (int32_t j = d0; j <= d1; ++j)
        if (FStructPaint.FPositions[size_t(j)].Col == AIndice) return j;
    return -1;
}

int32_t TKorvaListe::LigneStructureRang(int32_t ARow) {
    // The top fixed rows and the scrolling rows follow one another in the structure, in ascending
    // order, so one search covers both, whichever of the two is there. A row scrolled out of view
    // gives -1.
    const TypeStructPaint& S = FStructPaint;
    int32_t t0, t1, v0, v1;
    const bool haut = PlageCadran(S, cmTopFixed, t0, t1);
    const bool centre = PlageCadran(S, cmVertNormal, v0, v1);
    if (!haut && !centre) return -1;
    return ChercherLigne(S, haut ? t0 : v0, centre ? v1 : t1, ARow);
}

int32_t TKorvaListe::LigneStructureRangFixeBas(int32_t ARow) {
    // Fixed bottom rows carry row numbers from FRowCount upwards, which keeps them apart from data
    // rows in a coordinate.
    int32_t b0, b1;
    if (!PlageCadran(FStructPaint, cmBottomFixed, b0, b1)) return -1;
    return ChercherLigne(FStructPaint, b0, b1, ARow);
}

TListCoord TKorvaListe::PositionStructure(const TListCoord& ACell) {
    const int32_t ligne =
        ACell.Y >= FRowCount ? LigneStructureRangFixeBas(ACell.Y) : LigneStructureRang(ACell.Y);
    return TListCoord{PositionColonneStructure(ACell.X), ligne};
}

// 0 means that the column is outside the structure, 1 that the row is, 2 that the cell is filled
// and 3 that its place exists but holds nothing. Callers rely on 2 and above being a place that
// can be addressed.
uint8_t TKorvaListe::EtatPositionStructure(const TListCoord& P) {
    const TypeStructPaint& S = FStructPaint;
    if (P.X < 0 || P.X >= S.FNBColsVisible) return 0;
    if (P.Y < 0 || P.Y >= S.FNbRowsVisible) return 1;
    return S.FMatricesInfosCells[P.Y][P.X].FInitialized ? 2 : 3;
}

TMetaInfosCell* TKorvaListe::MetaCelluleEnPosition(const TListCoord& P) {
    if (EtatPositionStructure(P) < 2) return nullptr;
    return &FStructPaint.FMatricesInfosCells[P.Y][P.X];
}

// Finds the cell that covers a position. Places inside a merged cell have a column of -1, so the
// walk goes left until it meets the cell that started the span. Running off the left side or
// meeting an empty place gives null.
TMetaInfosCell* TKorvaListe::MetaCelluleCouvrante(const TListCoord& ACell) {
    TListCoord p = PositionStructure(ACell);
    while (EtatPositionStructure(p) == 2 &&
           FStructPaint.FMatricesInfosCells[p.Y][p.X].FPositionCell.X == -1)
        --p.X;
    return EtatPositionStructure(p) == 2 ? &FStructPaint.FMatricesInfosCells[p.Y][p.X] : nullptr;
}

TMetaInfosCell* TKorvaListe::MetaCelluleEnPoint(const TPoint& APoint, TypeCadran ACadran) {
    TypeStructPaint& S = FStructPaint;
    int32_t c0, c1, l0, l1, a, b;
    // The fixed and the scrolling columns are searched as one range. Either part may be missing,
    // in which case the other supplies both ends.
    if (ACadran == cCentral || ACadran == cBottom) {
        const bool fixes = PlageCadran(S, cmLeftFixed, c0, a);
        const bool centre = PlageCadran(S, cmHorzNormal, b, c1);
        if (!fixes) c0 = centre ? b : -1;
        if (!centre) c1 = fixes ? a : -1;
    } else if (!PlageCadran(S, cmRightFixed, c0, c1))
        return nullptr;
    // The corner lies on the bottom lines, beside the fixed bottom rows.
    if (ACadran == cCentral || ACadran == cRight) {
        const bool haut = PlageCadran(S, cmTopFixed, l0, a);
        const bool centre = PlageCadran(S, cmVertNormal, b, l1);
        if (!haut && !centre) return nullptr;
        if (!haut) l0 = b;
        if (!centre) l1 = a;
    } else if (!PlageCadran(S, cmBottomFixed, l0, l1))
        return nullptr;
    if (c0 < 0 || c1 < c0) return nullptr;
    const int32_t lh = S.FDrawInfo.EffectiveVertLineWidth;
    for (int32_t l = l0; l <= l1; ++l) {
        const TypeStructPaint::TypeLigne& ligne = S.FLignes[size_t(l)];
        const TMetaInfosCell& premiere = S.FMatricesInfosCells[l][c0];
        const int32_t haut = premiere.FInitialized ? premiere.FCellRect.Top : ligne.Haut;
        const int32_t fin = premiere.FInitialized ? premiere.FCellRect.Bottom : ligne.Bas + lh;
        if (APoint.Y < haut || APoint.Y >= fin) continue;
        for (int32_t j = c0; j <= c1; ++j) {
            TMetaInfosCell& m = S.FMatricesInfosCells[l][j];
            if (m.FInitialized && APoint.X >= m.FCellRect.Left && APoint.X < m.FCellRect.Right)
                return &m;
        }
        // The lines do not overlap, so once the right one has been searched without success no
        // other can hold the point.
        return nullptr;
    }
    return nullptr;
}

// A scrolling column left of the first visible one is out of view; fixed columns are not affected
// by the scroll position.
bool TKorvaListe::ColonneDansZonePeinte(const TListOrmelDrawInfo& AInfo, int32_t ACol) {
    if (ACol >= FFixedCols && ACol < FTopLeft.X) return false;
    return ACol <= AInfo.FTabIndexCol[pcLeftCenter][vPartielle];
}

// Walks down from the top of the part that holds Y. A row owns the line below it: a first row 20
// high with a line of 1 covers Y from 0 to 20. Hidden rows take no room, and a point below the
// last row gives -1.
int32_t TKorvaListe::RangEnY(int32_t Y, const TListOrmelDrawInfo& AInfo) {
    if (Y < 0 || Y >= AInfo.ListHeight) return -1;
    const int32_t trait = AInfo.EffectiveVertLineWidth;
    const bool fixes = Y < AInfo.FixedBoundaryY;
    int64_t fin = fixes ? 0 : AInfo.FixedBoundaryY;
    const int32_t derniere = fixes ? std::min(FFixedRows, FRowCount) : FRowCount;
    for (int32_t r = fixes ? 0 : std::max(FTopLeft.Y, FFixedRows); r < derniere; ++r) {
        const int32_t h = GetRowHeight(r);
        if (h <= 0) continue;
        fin += h + trait;
        if (fin > Y) return r;
    }
    return -1;
}

TRect TKorvaListe::RectTexteCellule(const TListCoord& ACell, int32_t AMarge) {
    // Computes where a cell's text stands without painting it. It follows the choices of
    // DessinerCelluleGroupee, so a change of indents or of the text's column there has to be made
    // here as well, or the input will not lie on the text.
    const TMetaInfosCell* m = MetaCelluleCouvrante(ACell);
    if (!m) return CellRect(ACell.X, ACell.Y, true);
    TRect r = m->FCellRect;
    if (!m->FInfoCol || !AvecInfosCumul(*m)) return r;
    const TypeInfoCumul& cumul = m->FInfosCumul;
    const TypeStructPaint& S = FStructPaint;
    const TListOrmelDrawInfo& I = S.FDrawInfo;
    const int32_t position = PositionColonneStructure(m->FPositionCell.X);
    // The same test as in the drawing: the designated column, else the position that matches the
    // level.
    const bool porteTexte =
        cumul.CustomColIndex >= 0 ? position == cumul.CustomColIndex : position + 1 == cumul.FLevel;
    const TRect ligne{S.FPositions.empty() ? 0 : S.FPositions[0].Gauche, r.Top, FinListePeinte(I),
                      r.Bottom};
    if (porteTexte || cumul.CustomIndentNegatif > 0) {
        // Where the grouping-cell drawing puts the text.
        r.Left = ligne.Left + DebutTexteCumul(cumul);
        if (!m->FInfosCell.Initialized()) r.Left -= AMarge;
    } else if (!(FAvecCocheSelection && m->FPositionCell.X == 0)) {
        r.Left = std::max(r.Left, ligne.Left + DebutCumul(cumul, true));
        if (cumul.DessinCumul == dcLigne || cumul.DessinCumul == dcTitre) r.Right = ligne.Right;
    }
    // An indent wider than the cell would turn the rectangle inside out; it becomes empty instead.
    if (r.Right < r.Left) r.Right = r.Left;
    return r;
}

// The cell is taken from the centre of the rectangle, so a rectangle slightly off the cell's edges
// still finds it.
TRect TKorvaListe::RectTexteSousRect(const TRect& ARect, int32_t AMarge) {
    const TListCoord cell =
        CalcCoordFromPoint((ARect.Left + ARect.Right) / 2, (ARect.Top + ARect.Bottom) / 2);
    if (cell.X < 0 || cell.Y < 0) return TRect{};
    return RectTexteCellule(cell, AMarge);
}

TListCoord TKorvaListe::DirectionApresEdition(TypeToucheDeValidation ATouche) {
    // With a creation line (or while a creation runs on it), only Enter and Tab go on, to the
    // right.
    return EditionListe::DecalageParDefaut(ATouche, (FModeAppui & 0x04) ||
                                                        FOrmelOptions.Contient(AvecCreation));
}

// Can be called at any time: without a text it just resets the marks. The text is emptied before
// the overlays are cleared, so the redraw that follows has no legend to show.
void TKorvaListe::TerminerRecherche() {
    FPremiereLigneRecherche = FDerniereLigneRecherche = -1;
    FLigneTrouvee = -1;
    if (!FTexteRecherche.empty()) {
        FTexteRecherche.clear();
        if (FRechercheAffichee) {
            if (HandleAllocated()) ArreterTimer(kTimerRecherche);
            EffacerCalque();
        }
    }
    FRechercheAffichee = false;
}

// Pulls the scroll position back when it is further than needed to show the last cell, as after a
// window has grown. It is never brought below the first scrolling column or row.
void TKorvaListe::AjusterCoinHautGauche(const TListOrmelDrawInfo& AInfo) {
    if (FColCount <= 0 || FRowCount <= 0) return;
    const TListCoord max =
        GeometrieListe::CalcMaxTopLeft(Geometrie(), {FColCount - 1, FRowCount - 1}, AInfo);
    TListCoord coin = FTopLeft;
    if (coin.X > max.X && coin.X >= FFixedCols) coin.X = std::max(max.X, FFixedCols);
    if (coin.Y > max.Y && coin.Y >= FFixedRows) coin.Y = std::max(max.Y, FFixedRows);
    if (!(coin == FTopLeft)) MoveTopLeft(coin.X, coin.Y);
}

// Layer 2 is for the fixed bottom rows and the shared overlay, layer 1 for the fixed right
// columns, layer 0 for the cells.
int32_t TKorvaListe::CoucheDeZone(int32_t AGenre) {
    if (AGenre == dckFixedBottomCells || AGenre == dckFixedCellsOverlay) return 2;
    if (AGenre == dckFixedRightCells) return 1;
    return 0;
}

// Gives the layer of a zone and the kinds of control to accept there: the zone's own and the
// shared overlay in mode 1, the shared overlay alone in mode 2. Another mode accepts no kind, and
// an unknown zone gives no layer, which ControleEnPoint answers with null.
TKorvaListe::TControlesZone TKorvaListe::ControlesDeZone(int32_t AZone, int32_t AMode) {
    TControlesZone z;
    TypeDrawCtrlKind propre, partage;
    switch (AZone) {
    case 0:
        z.Controles = &FCouches[0];
        propre = dckInnerCells;
        partage = dckInnerCellsOverlay;
        break;
    case 2:
        z.Controles = &FCouches[2];
        propre = dckFixedBottomCells;
        partage = dckFixedCellsOverlay;
        break;
    case 1:
    case 3:
        z.Controles = &FCouches[1];
        propre = dckFixedRightCells;
        partage = dckFixedCellsOverlay;
        break;
    default:
        return z;
    }
    if (AMode == 1) z.Genres = {propre, partage};
    if (AMode == 2) z.Genres = {partage};
    return z;
}

// --- window overlays and timers ---

void TKorvaListe::SetRectsCopie(const std::vector<TRect>& ARects) {
    // Replaces the dashed frames. The old timer is stopped before the list changes. A full repaint
    // is needed only when no frame follows, since new frames are redrawn by their own timer.
    if (!FRectsCopie.empty()) {
        ArreterTimer(kTimerTirets);
        if (ARects.empty()) Repeindre();
        FRectsCopie.clear();
    }
    FRectsCopie = ARects;
    if (!FRectsCopie.empty()) {
        // Half the grouping button's side; a grid that has not sized its buttons yet takes
        // the side at its density.
        const int32_t cote = FTailleBoutonCumul > 0 ? FTailleBoutonCumul : FPeintres->DpiZoom(12);
        FLongueurTirets = std::max(1, cote / 2);
        FPhaseTirets = 0;
        DemarrerTimer(kTimerTirets, kDelaiTirets);
    }
}

// Grown by one pixel, so the frame runs around the cell and not over its edge.
void TKorvaListe::EncadrerCellule(TCanvas* ACanvas, const TRect& ARect) {
    if (!ACanvas) return;
    TRect r = ARect;
    InflateRect(r, 1, 1);
    SurcouchesListe::EncadrerCellule(*ACanvas, r, FPeintres->Couleur(TPeintresCellules::ccCadre));
}

// FRetour holds the kind of feedback, the index concerned, a pixel position and a target; -1 or 0
// fills what a kind does not use. DessinerSurcouches draws it at the next paint, and a full pass
// clears it.
void TKorvaListe::AfficherTailleLigne(int32_t APosition) {
    FRetour = TypeRetourSuivi{1, -1, APosition, -1};
    FOverlayAffiche = true;
    RafraichirFenetre();
}

void TKorvaListe::AfficherTailleColonne(int32_t ACol, int32_t APosition) {
    FRetour = TypeRetourSuivi{2, ACol, APosition, -1};
    FOverlayAffiche = true;
    RafraichirFenetre();
}

void TKorvaListe::AfficherDeplacementLigne(int32_t AOrigine, int32_t ACible) {
    FRetour = TypeRetourSuivi{3, AOrigine, 0, ACible};
    FOverlayAffiche = true;
    RafraichirFenetre();
}

void TKorvaListe::AfficherDeplacementColonne(int32_t AOrigine, int32_t ACible) {
    FRetour = TypeRetourSuivi{4, AOrigine, 0, ACible};
    FOverlayAffiche = true;
    RafraichirFenetre();
}

void TKorvaListe::RafraichirFenetre() {
    // The bitmap is still right: the next paint only copies it and draws the overlays.
    FCalqueSeul = true;
    // The inherited Invalidate is called on purpose: the grid's own would mark a full pass as due,
    // and each mouse move during a drag would repaint the cells.
    TCustomControl::Invalidate();
}

// Draws on the window's canvas after the bitmap has been copied, so nothing here has to be undone:
// the next copy wipes it. The bitmap also serves as the source when a row or column is shown
// moving.
void TKorvaListe::DessinerSurcouches(TCanvas& ACanvas) {
    for (const TRect& r : FRectsCopie)
        SurcouchesListe::DessinerTirets(ACanvas, r, FLongueurTirets, FPhaseTirets);
    DessinerZoneAnalyse(ACanvas);
    DessinerRetourGlisser(ACanvas);
    DessinerSurvol(ACanvas);
    if (FRetour.Genre == 0) return;
    const TypeStructPaint& S = FStructPaint;
    const TListOrmelDrawInfo& I = S.FDrawInfo;
    const TColor cadre = FPeintres->Couleur(TPeintresCellules::ccCadre);
    const int32_t largeur = std::min(I.ListWidth, PeintureListe::LargeurColonnes(S));
    const int32_t lv = I.EffectiveHorzLineWidth;
    TCanvas& bitmap = *FBitmap->Canvas();
    switch (FRetour.Genre) {
    case 1:
        SurcouchesListe::DessinerTailleLigne(ACanvas, FRetour.Position, largeur,
                                             KtControlsUtils::MulDiv96(2, CurrentPPI()), cadre);
        break;
    case 2: {
        const int32_t j = PositionColonneStructure(FRetour.Index);
        // The column may have scrolled out of view since the feedback was set; it is then not
        // drawn.
        if (j < 0 || j >= S.FNBColsVisible) break;
        const TRect teinte{S.FPositions[size_t(j)].Gauche, 0, FRetour.Position, I.ListHeight};
        SurcouchesListe::DessinerTailleColonne(ACanvas, teinte, FRetour.Position,
                                               std::max(FTailleBoutonCumul, FPeintres->DpiZoom(9)),
                                               cadre);
        if (FOnDessinerRedimensionnement)
            FOnDessinerRedimensionnement(this, &ACanvas, FRetour.Index, teinte);
        break;
    }
    case 3: {
        const int32_t lo = LigneStructureRang(FRetour.Index);
        const int32_t lc = LigneStructureRang(FRetour.Cible);
        if (lo < 0 || lc < 0) break;
        const TypeStructPaint::TypeLigne& o = S.FLignes[size_t(lo)];
        const TypeStructPaint::TypeLigne& c = S.FLignes[size_t(lc)];
        const TRect source{0, o.Haut, largeur, o.Bas};
        // The moved row is shown where it would land. Going down, a row 20 high onto a target
        // ending at 100 with a line of 1 is drawn from 100 + 1 - 20 = 81, so that it ends with the
        // target. Going up, it starts at the target's top.
        const int32_t y = FRetour.Cible > FRetour.Index
                              ? c.Bas + I.EffectiveVertLineWidth - (o.Bas - o.Haut)
                              : c.Haut;
        SurcouchesListe::DessinerDeplacementLigne(ACanvas, bitmap, source, y);
        break;
    }
    case 4: {
        const int32_t jo = PositionColonneStructure(FRetour.Index);
        const int32_t jc = PositionColonneStructure(FRetour.Cible);
        if (jo < 0 || jc < 0 || jo >= S.FNBColsVisible || jc >= S.FNBColsVisible) break;
        const TypeStructPaint::TypePosition& o = S.FPositions[size_t(jo)];
        const TypeStructPaint::TypePosition& c = S.FPositions[size_t(jc)];
        // The moved width includes the line. Moving column 2 onto column 4 shifts columns 3 and 4
        // left by that width and shows the moved one ending at the right edge of column 4; a move
        // to the left mirrors this, with a positive shift.
        const int32_t w = o.Droite + lv - o.Gauche;
        const TRect source{o.Gauche, 0, o.Droite + lv, I.ListHeight};
        std::vector<TRect> entre;
        TRect cible;
        int32_t decalage;
        if (jc > jo) {
            for (int32_t j = jo + 1; j <= jc; ++j)
                entre.push_back(TRect{S.FPositions[size_t(j)].Gauche, 0,
                                      S.FPositions[size_t(j)].Droite + lv, I.ListHeight});
            cible = TRect{c.Droite + lv - w, 0, c.Droite + lv, I.ListHeight};
            decalage = -w;
        } else {
            for (int32_t j = jo - 1; j >= jc; --j)
                entre.push_back(TRect{S.FPositions[size_t(j)].Gauche, 0,
                                      S.FPositions[size_t(j)].Droite + lv, I.ListHeight});
            cible = TRect{c.Gauche, 0, c.Gauche + w, I.ListHeight};
            decalage = w;
        }
        TRect creation;
        if (FOrmelOptions.Contient(AvecCreation)) {
            const int32_t l = LigneStructureRang(FFixedRows - 1);
            if (l >= 0)
                creation = TRect{0, S.FLignes[size_t(l)].Haut, largeur, S.FLignes[size_t(l)].Bas};
        }
        SurcouchesListe::DessinerDeplacementColonne(ACanvas, bitmap, source, entre, decalage, cible,
                                                    creation, cadre);
        break;
    }
    default:
        break;
    }
}

// Two paths lead to the window. When only the overlays changed and the bitmap still fits, it is
// copied as it is; otherwise a full pass runs first. The height must match exactly, while a wider
// bitmap is accepted.
void TKorvaListe::Paint() {
    TCanvas* fenetre = Canvas();
    const bool taille =
        FBitmap->Width() >= ClientWidth() && FBitmap->Height() == std::max(0, ClientHeight());
    if (!(FCalqueSeul && !FPasseDue && taille)) {
        // The hover's rectangles belong to the old picture, so they are dropped before a new one
        // is made.
        EffacerSurvol();
        bool defaut = true;
        // The owner is asked at stage 0, before the pass, and told at stage 2, after it. If it
        // declines the default painting the pass stays due, and it is asked again at the next
        // paint.
        if (FOnPeinture) FOnPeinture(this, 0, defaut);
        if (defaut) {
            PeindreBitmap();
            // Cleared after the pass, so one that ends in an exception is tried again at the next
            // paint.
            FPasseDue = false;
            ApresPeinture();
            bool fin = true;
            if (FOnPeinture) FOnPeinture(this, 2, fin);
        }
        // A new pass erases the feedback drawn on the window.
        FRetour = TypeRetourSuivi{};
        FOverlayAffiche = false;
    }
    FCalqueSeul = false;
    if (fenetre && FBitmap->Width() > 0 && FBitmap->Height() > 0)
        fenetre->Draw(0, 0, FBitmap.get());
    if (fenetre) DessinerSurcouches(*fenetre);
}

// Starting a running timer restarts its delay. The identifiers index FTimers; one outside the
// table is ignored. A timer that the system refuses stays marked as stopped.
void TKorvaListe::DemarrerTimer(uintptr_t AId, uint32_t AMs) {
    ArreterTimer(AId);
    // The handle is made at the first call: a grid never asked for it still gets its timers.
    if (AId >= FTimers.size()) return;
    FTimers[AId] = SetTimer(Handle(), AId, AMs) != 0;
}

void TKorvaListe::ArreterTimer(uintptr_t AId) {
    if (AId >= FTimers.size()) return;
    // Without a window there is no timer to stop, and asking for the handle would create one; the
    // mark alone is cleared.
    if (FTimers[AId] && HandleAllocated()) KillTimer(Handle(), AId);
    FTimers[AId] = false;
}

bool TKorvaListe::TimerActif(uintptr_t AId) const {
    return AId < FTimers.size() && FTimers[AId];
}

// Moves the dashes on by one phase and asks for the overlays alone, so the animation costs a
// bitmap copy and not a pass.
void TKorvaListe::TicTirets() {
    // Nothing moves while a pass, a notification, an export or a tracked drag runs.
    if (FEnPeinture || FDansEvenementListe || FCanvasExport || (FEtatSuivi >= 1 && FEtatSuivi <= 5))
        return;
    if (FRectsCopie.empty()) return;
    FPhaseTirets = SurcouchesListe::PhaseSuivante(FPhaseTirets, FLongueurTirets);
    RafraichirFenetre();
}

// While the pointer is inside, nothing happens and the timer goes on. Once it is outside, the
// hover is cleared, which also stops this timer, and the exit is passed on.
void TKorvaListe::FinSurvolTimer() {
    TPoint ecran;
    if (!GetCursorPos(ecran)) return;
    const TPoint client = ScreenToClient(ecran);
    if (PtInRect(ClientRect(), client)) return;
    EffacerSurvol();
    EffacerCalque();
    SourisSortie(ecran);
}

void TKorvaListe::WMTimer(TMessage& AMessage) {
    switch (static_cast<uintptr_t>(AMessage.WParam)) {
    case kTimerSurvol:
        FinSurvolTimer();
        break;
    case kTimerTirets:
        TicTirets();
        break;
    case kTimerRecherche:
        // The search timer fires once: it is stopped here, while the others run until their own
        // work ends.
        ArreterTimer(kTimerRecherche);
        TerminerRecherche();
        EffacerCalque();
        break;
    case kTimerDefilement:
        DefilementAutoGlisser();
        break;
    default:
        break;
    }
}

// Columns

void TKorvaListe::TLiberateurControle::operator()(TDrawControl* AControle) const {
    if (AControle) AControle->Free();
}

// True means that this call opened the hold, and only then must the caller end it. Inside an
// existing hold the answer is false, and the outer holder ends it.
bool TKorvaListe::BloquerColonnes() {
    if (FMiseAJourBloquee) return false;
    BeginUpdateColonnes();
    return true;
}

// The grid becomes the owner of the description and frees it in ViderColonnes. The column goes to
// the end of the order and is shown at once. The number returned identifies it from then on,
// whatever its place.
int32_t TKorvaListe::AjouterColonne(TAbstractInfoColonne* AColonne) {
    if (!AColonne) throw std::invalid_argument("AjouterColonne: no column description");
    // Owned twice, it would be freed twice.
    if (FColonnesOrdreCreation.ColonneParNumero(AColonne->Numero) == AColonne)
        throw std::invalid_argument("AjouterColonne: column already in the grid");
    // The number is given first, since the other lists and the creation list identify the column
    // by it.
    const int32_t numero = FColonnesOrdreCreation.AjouterNumerotee(AColonne);
    AColonne->OrmelStringList = this;
    // A width read from storage is kept; otherwise the default for the current density is taken.
    if (!AColonne->LargeurLuePersistance()) AColonne->Largeur = AColonne->LargeurDefaultAuDPI();
    FColonnesOrdonnees.Ajouter(AColonne);
    FColonnesVisibles.Ajouter(AColonne);
    FColonnesCreation.push_back(numero);
    MettreEnPageColonnes();
    return numero;
}

void TKorvaListe::ViderColonnes() {
    OublierCellulesRecherche({}, GenresModificationListe::cVidage);
    // The lists that merely refer to the columns are emptied before the objects are freed, so none
    // of them holds a dead pointer, even for a moment.
    FColonnesOrdonnees.Vider();
    FColonnesVisibles.Vider();
    for (int32_t i = 0; i < FColonnesOrdreCreation.Count(); ++i)
        FColonnesOrdreCreation[i]->Liberer();
    FColonnesOrdreCreation.Liberer();
    // The creation line's numbers would name columns that are gone, and come twice once
    // columns are added again.
    FColonnesCreation.clear();
    SetColCount(0);
    Repeindre();
    ViderGroupesColonnes(false);
}

TAbstractInfoColonne* TKorvaListe::ColonneParNumero(int32_t ANumero) const {
    return FColonnesOrdreCreation.ColonneParNumero(ANumero);
}

// Grid columns count from 0 and ranks in the column tables from 1. Callers test the result for
// null, as a grid column may have no description.
TAbstractInfoColonne* TKorvaListe::ColonneVisibleA(int32_t AIndex) const {
    return FColonnesVisibles.ColonneParRang(AIndex + 1);
}

TAbstractInfoColonne* TKorvaListe::ColonneOrdonneeA(int32_t AIndex) const {
    return FColonnesOrdonnees.ColonneParRang(AIndex + 1);
}

// The position counts from 1 here, unlike the index of ColonneVisibleA.
TAbstractInfoColonne* TKorvaListe::ColonneVisible(int32_t APosition) const {
    return FColonnesVisibles.ColonneParRang(APosition);
}

int32_t TKorvaListe::NumeroColonneVisible(int32_t APosition) const {
    const TAbstractInfoColonne* c = FColonnesVisibles.ColonneParRang(APosition);
    return c ? c->Numero : -1;
}

int32_t TKorvaListe::NumeroColonneOrdonnee(int32_t APosition) const {
    const TAbstractInfoColonne* c = FColonnesOrdonnees.ColonneParRang(APosition);
    return c ? c->Numero : -1;
}

TAbstractInfoColonne* TKorvaListe::ColonneOrdonneeParNom(const String& ANom) const {
    return FColonnesOrdonnees.ColonneParNom(ANom);
}

TAbstractInfoColonne* TKorvaListe::ColonneVisibleParNom(const String& ANom) const {
    return FColonnesVisibles.ColonneParNom(ANom);
}

int32_t TKorvaListe::NumeroColonneParNom(const String& ANom) const {
    const TAbstractInfoColonne* c = FColonnesOrdreCreation.ColonneParNom(ANom);
    return c ? c->Numero : -1;
}

int32_t TKorvaListe::RangColonneParNom(const String& ANom) const {
    const TAbstractInfoColonne* c = FColonnesOrdonnees.ColonneParNom(ANom);
    return c ? FColonnesOrdonnees.RangNumero(c->Numero) : -1;
}

// An unknown number gives -1. Callers treat 0 or less as not shown and subtract 1 to get the grid
// column.
int32_t TKorvaListe::RangVisibleColonne(int32_t ANumero) const {
    if (!ColonneParNumero(ANumero)) return -1;
    return FColonnesVisibles.RangNumero(ANumero);
}

int32_t TKorvaListe::RangOrdonneColonne(int32_t ANumero) const {
    if (!ColonneParNumero(ANumero)) return -1;
    return FColonnesOrdonnees.RangNumero(ANumero);
}

String TKorvaListe::NomColonneNumero(int32_t ANumero) const {
    const TAbstractInfoColonne* c = ColonneParNumero(ANumero);
    return c ? c->Nom : String();
}

String TKorvaListe::NomColonneVisible(int32_t APosition) const {
    const TAbstractInfoColonne* c = ColonneVisible(APosition);
    return c ? c->Nom : String();
}

void TKorvaListe::DeplacerColonne(int32_t ANumero, int32_t APosition) {
    // The ordered table is the reference and the visible one is rebuilt from it, so the two cannot
    // disagree about the order. When nothing moved the layout is left alone.
    if (!FColonnesOrdonnees.Deplacer(ANumero, APosition)) return;
    ::ReconstruireColonnesVisibles(FColonnesOrdonnees, FColonnesVisibles);
    MettreEnPageColonnes();
}

void TKorvaListe::DeplacerColonneParNom(const String& ANom, int32_t APosition) {
    const int32_t numero = NumeroColonneParNom(ANom);
    if (numero > 0) DeplacerColonne(numero, APosition);
}

bool TKorvaListe::EstColonneVisible(int32_t ANumero) const {
    return FColonnesVisibles.RangNumero(ANumero) > 0;
}

bool TKorvaListe::EstColonneVisibleParNom(const String& ANom) const {
    return FColonnesVisibles.ColonneParNom(ANom) != nullptr;
}

void TKorvaListe::SetColonneVisible(int32_t ANumero, bool AVisible) {
    TAbstractInfoColonne* c = ColonneParNumero(ANumero);
    if (!c || EstColonneVisible(ANumero) == AVisible) return;
    if (ChangerVisibiliteColonne(FColonnesOrdonnees, FColonnesVisibles, c, AVisible))
        MettreEnPageColonnes();
    // A column that was hidden may have been a sort key, so the sort columns are applied again.
    if (!AVisible) ReappliquerColonnesTri();
}

void TKorvaListe::SetColonneVisibleParNom(const String& ANom, bool AVisible) {
    const int32_t numero = NumeroColonneParNom(ANom);
    if (numero > 0) SetColonneVisible(numero, AVisible);
}

// An unknown number is taken as a position, and the grid's own width there is returned.
int32_t TKorvaListe::LargeurColonne(int32_t ANumero) const {
    if (const TAbstractInfoColonne* c = ColonneParNumero(ANumero)) return c->Largeur;
    return GetColWidth(ANumero - 1);
}

int32_t TKorvaListe::LargeurColonneParNom(const String& ANom) const {
    if (const TAbstractInfoColonne* c = FColonnesOrdreCreation.ColonneParNom(ANom))
        return c->Largeur;
    return GetColWidth(0);
}

void TKorvaListe::SetLargeurColonne(int32_t ANumero, int32_t ALargeur) {
    TAbstractInfoColonne* c = ColonneParNumero(ANumero);
    if (!c) return;
    // The description is set before the grid. ReporterLargeursColonnes then finds both equal and
    // raises no size event for this column, unless the minimum width changed the value. A hidden
    // column keeps the width for when it is shown.
    c->Largeur = ALargeur;
    const int32_t i = FColonnesVisibles.RangNumero(ANumero) - 1;
    if (i >= 0 && i < FColCount) SetColWidth(i, ALargeur);
}

void TKorvaListe::SetLargeurColonneParNom(const String& ANom, int32_t ALargeur) {
    SetLargeurColonne(NumeroColonneParNom(ANom), ALargeur);
}

// Sets order and visibility together. Lists of different lengths are ignored. A column left out
// disappears from both tables but still belongs to the grid, so naming it in a later call brings
// it back.
void TKorvaListe::DefinirOrdreColonnes(const std::vector<int32_t>& ANumeros,
                                       const std::vector<bool>& AVisibles) {
    if (ANumeros.size() != AVisibles.size()) return;
    FColonnesOrdonnees.Vider();
    FColonnesVisibles.Vider();
    for (size_t i = 0; i < ANumeros.size(); ++i) {
        TAbstractInfoColonne* c = ColonneParNumero(ANumeros[i]);
        // A number given twice would put the column twice in the tables.
        if (!c || FColonnesOrdonnees.RangNumero(c->Numero) > 0) continue;
        FColonnesOrdonnees.Ajouter(c);
        if (AVisibles[i]) FColonnesVisibles.Ajouter(c);
    }
    SetColCount(FColonnesVisibles.Count());
}

void TKorvaListe::ReconstruireColonnesVisibles() {
    ::ReconstruireColonnesVisibles(FColonnesOrdonnees, FColonnesVisibles);
}

void TKorvaListe::MettreEnPageColonnes() {
    // Makes the grid's columns follow the visible descriptions: their number first, because
    // SetColWidth refuses an index past the count, then their widths.
    SetColCount(FColonnesVisibles.Count());
    const bool pris = !FMiseAJourBloquee;
    if (!pris) FChangementsDifferes |= kListeColonnes;
    // The hold is more than a saving. SetColWidth reports the grid's widths back to the
    // descriptions, so without it the first column set would overwrite the widths of the columns
    // not yet laid out.
    if (pris) BeginUpdateColonnes();
    for (int32_t i = 0; i < FColonnesVisibles.Count(); ++i) {
        try {
            SetColWidth(i, FColonnesVisibles[i]->Largeur);
        } catch (const EInvalidListOperation&) {
            // One column that the grid refuses does not stop the others.
        }
    }
    // Inside an outer hold the layout was noted as well, and EndUpdateColonnes runs it again; the
    // group rows are left to that later call.
    if (!pris) return;
    EndUpdateColonnes();
    MettreEnPageLignesGroupes();
}

void TKorvaListe::MettreEnPageLignesGroupes() {
    if (FGroupesColonnes.Vide()) return;
    const int32_t groupes = ColonnesListe::NombreLignesGroupes(FGroupesColonnes, FColonnesVisibles);
    // One row per level of groups, one for the titles and one for the creation line: two levels
    // with a creation line make 4.
    const int32_t fixes = groupes + 1 + (FOrmelOptions.Contient(AvecCreation) ? 1 : 0);
    if (fixes == FFixedRows) return;
    // The data rows are counted before the fixed ones change, so that their number survives: 10
    // rows with 2 fixed hold 8, and 4 fixed rows then make 12.
    const int32_t donnees = std::max(0, FRowCount - FFixedRows);
    SetFixedRows(fixes);
    SetRowCount(donnees + fixes);
}

void TKorvaListe::AppliquerLargeursParDefaut() {
    const bool pris = BloquerColonnes();
    for (int32_t i = 0; i < FColonnesVisibles.Count() && i < FColCount; ++i)
        SetColWidth(i, FColonnesVisibles[i]->LargeurDefaultAuDPI());
    if (pris) EndUpdateColonnes();
}

// A width read from storage is the user's and stays; only the others go back to their default at
// the current density.
void TKorvaListe::AppliquerLargeursDescriptionsAuDPI() {
    for (int32_t i = 0; i < FColonnesVisibles.Count() && i < FColCount; ++i) {
        TAbstractInfoColonne* c = FColonnesVisibles[i];
        if (!c->LargeurLuePersistance()) SetColWidth(i, c->LargeurDefaultAuDPI());
    }
}

// Copies the grid's widths into the descriptions, the reverse of MettreEnPageColonnes. The size
// event is raised for the columns that differ, the general one once at the end. During a hold the
// whole report is put off.
void TKorvaListe::ReporterLargeursColonnes() {
    if (FMiseAJourBloquee) {
        FChangementsDifferes |= kLargeursColonnes;
        return;
    }
    for (int32_t i = 0; i < FColonnesVisibles.Count() && i < FColCount; ++i) {
        TAbstractInfoColonne* c = FColonnesVisibles[i];
        const int32_t largeur = GetColWidth(i);
        if (c->Largeur == largeur) continue;
        c->Largeur = largeur;
        DoTailleColonneChangee(c->Numero);
    }
    DoColWidthsChanged();
}

void TKorvaListe::DoTailleColonneChangee(int32_t ANumero) {
    if (SurTailleColonneChangee) SurTailleColonneChangee(this, ANumero);
}

void TKorvaListe::DoColWidthsChanged() {
    if (OnColWidthsChanged) OnColWidthsChanged(this);
}

void TKorvaListe::DoColumnMoved(int32_t AOrigine, int32_t ACible) {
    if (OnColumnMoved) OnColumnMoved(this, AOrigine, ACible);
}

int32_t TKorvaListe::BornesLargeurColonne(int32_t ACol, int32_t ALargeur) {
    // The limits are counted in digits, so the digit must have been measured; a width of 0 means
    // that it has not.
    if (FTailleChiffre.cx == 0) ReinitialiserZoom(false);
    return ColonnesListe::BornesLargeur(ColonneVisibleA(ACol), FTailleChiffre.cx, MargeCellule(),
                                        EspaceTitre())
        .Borner(ALargeur);
}

// Without fixed columns the check-box column scrolls with the rest, so once it is out of view
// nothing is reserved for it on the left.
int32_t TKorvaListe::FinColonneCoches() const {
    if (FColCount == 0 || !FAvecCocheSelection) return 0;
    if (FFixedCols == 0 && FTopLeft.X > 0) return 0;
    return GetColWidth(0) + FListLineWidth;
}

// Entries count from 1; one outside the list is ignored.
void TKorvaListe::RemplacerNumeroListeColonnes(int32_t ANumero, int32_t AEntree) {
    if (AEntree >= 1 && size_t(AEntree) <= FColonnesCreation.size())
        FColonnesCreation[size_t(AEntree) - 1] = ANumero;
}

void TKorvaListe::SetAvecCocheSelection(bool AValue) {
    if (AValue == FAvecCocheSelection) return;
    FAvecCocheSelection = AValue;
    Repeindre();
}

// --- spreadsheet marks ---

int32_t TKorvaListe::CoteBoutonCumul() const {
    return FTailleBoutonCumul > 0 ? FTailleBoutonCumul : FPeintres->DpiZoom(12);
}

int32_t TKorvaListe::ColonneGrilleDe(const TAbstractInfoColonne* AColonne) const {
    if (!AColonne) return -1;
    for (int32_t c = 0; c < FColonnesVisibles.Count(); ++c)
        if (ColonneVisibleA(c) == AColonne) return c;
    return -1;
}

void TKorvaListe::PreparerStatistiquesColonne(TAbstractInfoColonne* AColonne) {
    // The records are gathered once and kept in the description until EffacerMarquesTableur
    // empties them. A column that is not shown gathers nothing.
    if (!AColonne || !AColonne->FStatInfosCell.empty()) return;
    const int32_t col = ColonneGrilleDe(AColonne);
    if (col < 0 || col >= FColCount) return;
    InfosCellsColonne(col, 0);
    // Indexed by grid row, the fixed rows' records empty: the kind is the data rows'.
    AColonne->FStatInfosCell = std::move(FCellsColonne);
    FCellsColonne.clear();
    const auto& cellules = AColonne->FStatInfosCell;
    const size_t debut = size_t(std::clamp(FFixedRows, 0, int32_t(cellules.size())));
    AColonne->FStatTypeCell = TypeDominant(
        std::vector<TypeInfosCell>(cellules.begin() + std::ptrdiff_t(debut), cellules.end()));
}

// Goes through the columns in creation order, hidden ones included, since a column may have been
// hidden after it was marked. Empty records make the next statistics gather again.
void TKorvaListe::EffacerMarquesTableur() {
    for (int32_t i = 0; i < FColonnesOrdreCreation.Count(); ++i) {
        TAbstractInfoColonne* c = FColonnesOrdreCreation[i];
        if (!c) continue;
        c->FStatInfosCell.clear();
        c->FStatTypeCell = dwDefault;
        c->Selected = false;
        c->Highlighted = false;
    }
}

void TKorvaListe::EncadrerCellulesTableur(const std::vector<TListCoord>& ACellules) {
    // Scrolled first: a pass after the frames would paint over them.
    if (!ACellules.empty()) ClampInView(ACellules.front());
    // An empty list just repaints, which removes the frames, because a full pass wipes them.
    if (ACellules.empty()) {
        Repeindre();
        return;
    }
    // The frames are drawn into the bitmap itself, so the pass is made now instead of waiting for
    // the window's paint.
    PeindreBitmap();
    // Without this the next paint would run another pass over the frames just drawn. It now copies
    // this bitmap.
    FPasseDue = false;
    TCanvas& c = *FBitmap->Canvas();
    const TColor cadre = FPeintres->Couleur(TPeintresCellules::ccCadre);
    c.Brush()->SetStyle(bsSolid);
    for (const TListCoord& cellule : ACellules) {
        // A cell out of view has an empty rectangle and gets no frame. The others get two, in the
        // frame colour and then in white, one pixel further out.
        TRect r = CellRect(cellule.X, cellule.Y);
        if (IsRectEmpty(r)) continue;
        InflateRect(r, 1, 1);
        c.Brush()->SetColor(cadre);
        c.FrameRect(r);
        InflateRect(r, 1, 1);
        c.Brush()->SetColor(clWhite);
        c.FrameRect(r);
    }
    EffacerCalque();
}

void TKorvaListe::SelectionnerCellulesTableur(const std::vector<TListCoord>& ACellules) {
    std::vector<TListCoord> dedans;
    for (const TListCoord& c : ACellules)
        if (c.X >= 0 && c.X < FColCount && c.Y >= FFixedRows && c.Y < FRowCount)
            dedans.push_back(c);
    // Cells outside the data rows were dropped, so the set holds nothing that the grid cannot
    // show.
    FCellsSelection.Affecter(dedans);
    if (!dedans.empty()) ClampInView(dedans.front());
    Repeindre();
}

void TKorvaListe::MarquerSurvolTableur(const TRect& ARect) {
    // Cleared before the new frame is set, since the clearing takes the overlay flags away.
    EffacerCalque();
    if (IsRectEmpty(ARect)) return;
    FRectCadreSurvol = ARect;
    FFlagsSurvol = kSurvolCadre;
    FCalqueSurvol = FOverlayAffiche = true;
    RafraichirFenetre();
}

void TKorvaListe::TerminerSelectionTableur() {
    // Only a range in progress is ended; other states belong to a sizing or a move.
    if (FEtatSuivi != 5) return;
    FEtatSuivi = 0;
    if (ModeTableur()) RafraichirStatistiques();
    Repeindre();
}

// --- column groups ---

int32_t TKorvaListe::DeclarerGroupeColonnes(const String& ANomColonne, int32_t AID, int32_t ARow,
                                            const String& ATitre) {
    // The table of groups says whether the declaration changed anything; only then is the layout
    // redone, which may add or remove header rows.
    bool change = false;
    const int32_t index = FGroupesColonnes.Declarer(ANomColonne, AID, ARow, ATitre, change);
    if (change) MettreEnPageColonnes();
    return index;
}

void TKorvaListe::DefinirTitreGroupeColonnes(int32_t AID, const String& ATitre, int32_t ARow) {
    FGroupesColonnes.DefinirTitre(AID, ATitre, ARow);
}

bool TKorvaListe::ChercherGroupeColonnes(int32_t AID, int32_t ARow, TGroupeColonne& AGroupe) const {
    return FGroupesColonnes.Chercher(AID, ARow, AGroupe);
}

TGroupeColonne* TKorvaListe::ChercherGroupeColonnes(int32_t AID, int32_t ARow) {
    return FGroupesColonnes.Trouver(AID, ARow);
}

bool TKorvaListe::GroupeDeColonne(const String& ANomColonne, TGroupeColonne& AGroupe,
                                  int32_t ARow) const {
    return FGroupesColonnes.GroupeDeColonne(ANomColonne, AGroupe, ARow);
}

void TKorvaListe::RemplacerGroupeColonnes(const TGroupeColonne& AGroupe) {
    FGroupesColonnes.Remplacer(AGroupe);
}

void TKorvaListe::ViderGroupesColonnes(bool AGarder) {
    if (!AGarder) FGroupesColonnes.Vider();
}

// The short form: it takes the column from the grid when none is given, and computes the geometry
// itself. It returns the group's ID, or 0 when the column is unknown or has no group on that row.
int32_t TKorvaListe::RectGroupeColonnes(int32_t ACol, TRect& ARect, int32_t ARow, bool AExtension,
                                        TAbstractInfoColonne* AColonne) {
    TAbstractInfoColonne* colonne = AColonne ? AColonne : ColonneVisibleA(ACol);
    if (!colonne) return 0;
    return RectGroupeColonnes(colonne->Nom, ACol, ARect, ARow, GeometrieColonnes(), false,
                              AExtension, colonne);
}

int32_t TKorvaListe::LargeurTraitVertical() const {
    return FOptions.Contient(goFixedVertLine) || FOptions.Contient(goVertLine) ? FListLineWidth : 0;
}

TListOrmelDrawInfo TKorvaListe::GeometrieColonnes() {
    TListOrmelDrawInfo info;
    CalcDrawInfoXY(info, ClientWidth(), ClientHeight(), 0);
    return info;
}

int32_t TKorvaListe::RectGroupeColonnes(const String& ANomColonne, int32_t ACol, TRect& ARect,
                                        int32_t ARow, const TListOrmelDrawInfo& AInfo,
                                        bool AAvecFixedBottom, bool AExtension,
                                        TAbstractInfoColonne* AColonne) {
    // ARect comes in as the title cell of one column and goes out as the area of its whole group
    // on row ARow, which is also stored in the group. Without a group the answer is 0, and the
    // rectangle may have grown over the rows above and below it.
    const int32_t trait = AInfo.EffectiveVertLineWidth;
    const int32_t traitH = FListLineWidth;
    const bool creation = FOrmelOptions.Contient(AvecCreation);
    const int32_t ligneTitre = FFixedRows - 1 - (creation ? 1 : 0);
    TGroupeColonne* groupe = nullptr;
    // A column can belong to one group per header row, so the row has to match as well as the
    // name.
    for (int32_t g = 0; g < FGroupesColonnes.Count() && !groupe; ++g) {
        const TGroupeColonne& candidat = FGroupesColonnes[g];
        if (candidat.Row == ARow && candidat.NomsColonnes.Contient(ANomColonne))
            groupe = FGroupesColonnes.Trouver(candidat.ID, candidat.Row);
    }

    if (!groupe) {
        // The group rows above the title that a group of this column uses.
        std::vector<int32_t> lignes;
        for (int32_t g = 0; g < FGroupesColonnes.Count(); ++g) {
            const TGroupeColonne& candidat = FGroupesColonnes[g];
            if (candidat.Row < ligneTitre && candidat.NomsColonnes.Contient(ANomColonne))
                lignes.push_back(candidat.Row);
        }
        // A group of this column on the same row or lower means that the title does not have this
        // stretch to itself, so the rectangle stays.
        const bool audessous =
            std::any_of(lignes.begin(), lignes.end(), [&](int32_t r) { return r >= ARow; });
        if ((AExtension || lignes.empty()) && !audessous) {
            // The free stretch starts under the lowest group above it. With the title on row 2 and
            // a group on row 0, the title grows upwards over row 1 alone.
            const int32_t haut =
                lignes.empty() ? 0 : *std::max_element(lignes.begin(), lignes.end()) + 1;
            for (int32_t r = haut; r < ARow; ++r)
                ARect.Top -= GetRowHeight(r) + traitH;
            for (int32_t r = ARow + 1; r <= ligneTitre; ++r)
                ARect.Bottom += GetRowHeight(r) + traitH;
        }
        return 0;
    }

    const bool fixe = ACol < FFixedCols;
    const bool fixeDroite = AColonne && AColonne->Fixed();
    TRect r = ARect;
    if (fixeDroite) {
        // A fixed right column spreads over the owner's fixed right columns of the group.
        const std::vector<TAbstractInfoColonne*> droite = ColonnesFixesDroite();
        const auto it = std::find(droite.begin(), droite.end(), AColonne);
        if (it != droite.end()) {
            // Goes left while the neighbours belong to the group. A column that breaks the list
            // ends the part to which it belongs, so one met on the left is already another part
            // and is not included.
            for (auto g = it; g != droite.begin();) {
                --g;
                if ((*g)->IsListBreaker() || !ColonnesListe::GroupeContient(*groupe, *g)) break;
                r.Left -= (*g)->Largeur + trait;
            }
            // Going right, a breaking column is still included and then ends the walk. The
            // separator it draws on its right is taken off the width.
            for (auto d = it + 1; d != droite.end(); ++d) {
                if (!ColonnesListe::GroupeContient(*groupe, *d)) break;
                r.Right += (*d)->Largeur + trait;
                if ((*d)->IsListBreaker()) {
                    r.Right -= 2 * FLargeurSeparateur;
                    break;
                }
            }
        }
    } else {
        // Columns scrolled out on the left count too, so the area may start before the visible
        // part; it is cut at the fixed columns further down.
        for (int32_t c = ACol - 1; c >= 0; --c) {
            TAbstractInfoColonne* col = ColonneVisibleA(c);
            if (!col || col->IsListBreaker() || !ColonnesListe::GroupeContient(*groupe, col)) break;
            r.Left -= GetColWidth(c) + trait;
        }
        int32_t limite =
            AAvecFixedBottom ? AInfo.GetIndexCol(pcLeftCenter, vPartielle) : FColCount - 1;
        // A group that starts among the fixed columns stops at the last of them, since the columns
        // beyond scroll away under it.
        if (fixe) limite = std::min(limite, FFixedCols - 1);
        for (int32_t c = ACol + 1; c <= limite; ++c) {
            TAbstractInfoColonne* col = ColonneVisibleA(c);
            if (!col || !ColonnesListe::GroupeContient(*groupe, col)) break;
            r.Right += GetColWidth(c) + trait;
            if (col->IsListBreaker()) {
                r.Right -= 2 * FLargeurSeparateur;
                break;
            }
        }
    }

    // The caption, wrapped in a header row high enough for two lines.
    int32_t largeurTitre = 0;
    if (TCanvas* canvas = GetCanvas()) {
        const TSize t = canvas->TextExtent(groupe->Titre);
        largeurTitre = t.cx;
        const int32_t marge = MargeCellule();
        // In an area more than two caption lines high, margins included, the caption can wrap, so
        // its width is limited to the inside of the area.
        if (r.Height() > 2 * (t.cy + marge))
            largeurTitre = std::min(largeurTitre, std::max(0, r.Width() - 2 * marge));
    }

    // Readable while scrolled: never under the fixed columns, the caption kept inside.
    const bool defilante = !fixe && !fixeDroite;
    if (defilante && FFixedCols > 0) r.Left = std::max(r.Left, AInfo.FixedBoundaryX);
    int32_t limiteGauche = defilante && FFixedCols > 0 ? AInfo.FixedBoundaryX : 0;
    if (fixeDroite) limiteGauche = AInfo.ListBoundaryX;
    // The caption is centred. With an area from 0 to 300, a caption of 100 and a limit of 120, it
    // would start at 100, under the fixed columns. Moving the left side to 120 puts it at 160.
    if (r.Left + (r.Width() - largeurTitre) / 2 < limiteGauche) r.Left = limiteGauche;
    const int32_t largeurGrille = ClientWidth();
    if (r.Left + (r.Width() - largeurTitre) / 2 + largeurTitre > largeurGrille)
        r.Right = std::min(largeurGrille, r.Right);

    // The area also goes into the group, so that it can be found again after the painting.
    ARect = r;
    groupe->Rect = r;
    return groupe->ID;
}

// --- layouts ---

void TKorvaListe::AppliquerColonnes(const TypeDispositionColonnes& ADisposition) {
    // Applies a stored or chosen layout, a list of names with their visibility. It is copied
    // because entries may have to be made visible: the shown columns must at least fill the fixed
    // ones, and the first hidden entries are used for that.
    TypeDispositionColonnes disposition = ADisposition;
    int32_t visibles = 0;
    for (const auto& e : disposition)
        if (e.second) ++visibles;
    for (auto& e : disposition) {
        if (visibles >= FFixedCols) break;
        if (!e.second) {
            e.second = true;
            ++visibles;
        }
    }

    bool visibiliteChangee = false;
    // The owner's batch is opened first and the grid's hold inside it; the closing goes in
    // reverse, so the owner gets one finished change. Both are closed on an exception too.
    const bool lot = OuvrirLotProprietaire();
    const bool pris = BloquerColonnes();
    const auto finir = [&] {
        if (pris) EndUpdateColonnes();
        if (lot) FermerLotProprietaire();
    };
    try {
        // Entries that name no column take no place.
        int32_t position = 0;
        for (const auto& [nom, visible] : disposition) {
            TAbstractInfoColonne* c = FColonnesOrdreCreation.ColonneParNom(nom);
            if (c) {
                // Counts the entries that found a column, so a name unknown to the grid leaves no
                // gap in the ranks.
                ++position;
                const bool avant = EstColonneVisible(c->Numero);
                SetColonneVisible(c->Numero, visible);
                visibiliteChangee |= EstColonneVisible(c->Numero) != avant;
                const int32_t rang = FColonnesOrdonnees.RangNumero(c->Numero);
                // Only a column out of its place is moved and announced. The event speaks in
                // indices from 0, while the ranks count from 1.
                if (rang != position) {
                    DeplacerColonne(c->Numero, position);
                    DoColumnMoved(rang - 1, FColonnesOrdonnees.RangNumero(c->Numero) - 1);
                }
                continue;
            }
            c = FInstanciateurColonnes ? FInstanciateurColonnes->CreerColonne(nom) : nullptr;
            if (!c) continue;
            ++position;
            // The stored width is set before the column is added, because AjouterColonne gives its
            // default width to a column not marked as read from storage.
            if (FPersistanceColonnes) {
                int32_t largeur = 0;
                Ref<IPersistanceColonnes> store = FPersistanceColonnes->Store();
                if (store && store->LireLargeur(nom, largeur, CurrentPPI())) {
                    c->Largeur = largeur;
                    c->SetLargeurLuePersistance();
                }
            }
            const int32_t numero = AjouterColonne(c);
            SetColonneVisible(numero, visible);
            visibiliteChangee |= !visible || !EstColonneVisible(numero);
            DeplacerColonne(numero, position);
        }
    } catch (...) {
        finir();
        throw;
    }
    finir();

    // The table is told once, at the end, with the names shown, and only when the visibility of
    // some column changed. A mere change of order is not sent.
    if (visibiliteChangee && FInterfaceur) {
        if (TSurChangementColonnes gestionnaire = FInterfaceur->GetSurChangementColonnes()) {
            std::vector<String> noms;
            for (int32_t i = 0; i < FColonnesVisibles.Count(); ++i)
                noms.push_back(FColonnesVisibles[i]->Nom);
            gestionnaire(noms);
        }
    }
}

// AOptions is a set of bits: 1 rank, 2 width, 4 visibility, 8 permission, 16 editing, 32 sort,
// then 64 and 128 for two values of the whole grid. A null store is ignored.
void TKorvaListe::EcrireColonnes(IPersistanceColonnes* AStore, int32_t AOptions) {
    if (!AStore) return;
    AStore->EcrireDpi(CurrentPPI());
    const TypeSensTris sens = FInterfaceur ? FInterfaceur->GetSensTris() : TypeSensTris{1, 1};
    for (int32_t i = 0; i < FColonnesOrdonnees.Count(); ++i) {
        TAbstractInfoColonne* c = FColonnesOrdonnees[i];
        const String& nom = c->Nom;
        // Ranks are written here for a grid without a table. EcrirePersistanceColonnes writes its
        // own ranks before coming here.
        if ((AOptions & 1) && !FInterfaceur) AStore->EcrireRang(nom, i + 1);
        if ((AOptions & 2) && FOptions.Contient(goColSizing))
            AStore->EcrireLargeur(nom, c->Largeur, c->LargeurMM);
        if (AOptions & 4) AStore->EcrireVisible(nom, EstColonneVisible(c->Numero));
        if (AOptions & 8) AStore->EcrireAutorisee(nom, c->Autorisee);
        if (AOptions & 16) AStore->EcrireEditable(nom, c->GetEditable());
        if (AOptions & 32) {
            // Two keys are stored. A column that is not one of them is written with -1, and a
            // direction goes along only when a table supplies it.
            const int32_t cle = CleTriColonne(c->Numero);
            const bool avecSens = FInterfaceur && (cle == 1 || cle == 2);
            AStore->EcrireTri(nom, cle == 1 || cle == 2 ? cle : -1, avecSens,
                              avecSens ? sens[size_t(cle - 1)] : int8_t(0));
        }
    }
    if (AOptions & 64) AStore->EcrireRangMinDeplacement(RangMinDeplacement());
    if (AOptions & 128) AStore->EcrireNiveaux(FNombreNiveaux, NiveauCourant());
}

// Saves the layout if there is a place to store it. The ranks cover the names already known to the
// store as well as the present ones, so a column absent today keeps a place for the day it comes
// back.
void TKorvaListe::EcrirePersistanceColonnes() {
    if (!FPersistanceColonnes) return;
    Ref<IPersistanceColonnes> store = FPersistanceColonnes->Store();
    if (!store) return;
    std::vector<String> noms;
    for (int32_t i = 0; i < FColonnesOrdonnees.Count(); ++i)
        noms.push_back(FColonnesOrdonnees[i]->Nom);
    const std::vector<String> rangs =
        ColonnesListe::FusionnerNoms(FPersistanceColonnes->NomsConnus(), noms);
    for (size_t k = 0; k < rangs.size(); ++k)
        store->EcrireRang(rangs[k], int32_t(k) + 1);
    EcrireColonnes(store.Get(), 1 | 2 | 4 | 32 | 64 | 128);
}

// --- what the column descriptions ask of the grid ---

TDrawButton* TKorvaListe::AjouterBoutonPicto(const String& ANom, const TypeInfoChar& APicto,
                                             const String& AHint, TNotifyEvent AOnClick,
                                             int32_t ALargeur, int32_t AHauteur,
                                             int32_t /*AZone*/) {
    // The control belongs to its layer, which frees it; the returned pointer serves to set it up
    // and must not be freed by the caller. Without both sizes it takes the standard square of
    // class 2.
    TCanvas* canvas = FBitmap->Canvas();
    // The grid's button: a title's popup button opens its menu (the toolkit's drawn button
    // cannot reach a menu).
    auto* bouton = Creer<TCellButton>(this, canvas, canvas, false, crDefault);
    // Drawn over the title cells: a pass does not hide them.
    AjouterControle(bouton, 0, dckFixedCellsOverlay);
    bouton->Nom = ANom;
    bouton->Glyphe = APicto;
    bouton->Hint = AHint;
    bouton->OnClick = std::move(AOnClick);
    if (ALargeur > 0 && AHauteur > 0)
        bouton->SetTaille(AHauteur, ALargeur);
    else
        bouton->SetTaille(TailleStandardControle(2));
    return bouton;
}

// The side of a control that fits a row: the row height less a margin on both sides that grows
// with the class. At level 1 and 96 dpi, class 0 gives 22 and class 2 gives 22 - 4 = 18. The
// result is not negative.
int32_t TKorvaListe::TailleStandardControle(int32_t AClasse) {
    const int32_t ppi = CurrentPPI();
    return std::max(0, HauteurLigneNiveau(FNiveauHauteurLignes, ppi) -
                           2 * KtControlsUtils::MulDiv96(std::clamp(AClasse, 0, 3), ppi));
}

TRect TKorvaListe::DrawTitle(const TRect& ARect, const String& ALong, const String& ACourt,
                             bool ACouleursPerso, TColor ACadre, TColor APolice, TColor AFond,
                             TFontStyles AStyle) {
    return FPeintresCumuls->DrawTitle(ARect, ALong, ACourt, ACouleursPerso, ACadre, APolice, AFond,
                                      AStyle);
}

// The two last parameters receive where the text and the picture were put, so that the caller can
// add to the title or test clicks.
void TKorvaListe::DrawPicTitle(const TRect& ARect, TGraphic* AImage, TPicTextPosition APosition,
                               const String& ALong, const String& ACourt, TRect& ARectTexte,
                               TRect& ARectImage) {
    const TImageEtTexte r = FPeintresCumuls->DrawPicTitle(ARect, AImage, APosition, ALong, ACourt);
    ARectTexte = r.RectTexte;
    ARectImage = r.RectImage;
}

void TKorvaListe::DrawTessFontTitle(const TRect& ARect, const TypeInfoChar& AGlyphe,
                                    TPicTextPosition APosition, const String& ALong,
                                    const String& ACourt, TRect& ARectTexte, TRect& ARectImage) {
    const TImageEtTexte r =
        FPeintresCumuls->DrawTessFontTitle(ARect, AGlyphe, APosition, ALong, ACourt);
    ARectTexte = r.RectTexte;
    ARectImage = r.RectImage;
}

void TKorvaListe::DrawShapeTitle(const TRect& ARect, const TShapeInfos& AShape,
                                 TPicTextPosition APosition, const String& ALong,
                                 const String& ACourt, TRect& ARectTexte, TRect& ARectImage) {
    const TImageEtTexte r =
        FPeintresCumuls->DrawShapeTitle(ARect, AShape, APosition, ALong, ACourt);
    ARectTexte = r.RectTexte;
    ARectImage = r.RectImage;
}

// Row heights and base squares

bool TKorvaListe::TitresUniformes() {
    // Tells whether the title rows still have the standard height; only then may
    // HauteurLigneAffichee use the heights set by the owner. Without a height array no row has
    // been given its own, which counts as uniform.
    if (HauteursTitresLibres()) return false;
    if (FRowHeights.empty()) return true;
    const int32_t titres = FFixedRows - (FOrmelOptions.Contient(AvecCreation) ? 1 : 0);
    const int32_t attendue = KtControlsUtils::DpiEcran(HauteurBase());
    for (int32_t r = 0; r < titres; ++r)
        if (GetRowHeight(r) != attendue) return false;
    return true;
}

// The height at which a row is seen: zoomed, with the owner's title heights, and 0 for a row the
// search hides. Much of the code tests it for 0 to tell hidden rows, where GetRowHeight would give
// the stored height.
int32_t TKorvaListe::HauteurLigneAffichee(int32_t ARow) {
    const int32_t creation = FOrmelOptions.Contient(AvecCreation) && FFixedRows > 0 ? 1 : 0;
    const int32_t titres = FFixedRows - creation;
    // A title height the owner never set (0) leaves the row its stored height rather than
    // hiding the titles.
    const auto titre = [this](int32_t AHauteur, int32_t ARow) {
        return AHauteur > 0 ? FPeintres->DpiZoom(AHauteur) : FPeintres->DpiZoom(GetRowHeight(ARow));
    };
    if (ARow >= 0 && ARow < titres && TitresUniformes()) {
        // A single title row takes the title height; of two rows with column groups, the upper one
        // takes the group height; in a sorted grid the lowest title row takes the title height.
        // Any other arrangement falls back on the stored heights.
        if (titres == 1) return titre(FHauteurTitre, ARow);
        if (titres == 2 && AvecGroupesColonnes())
            return titre(ARow == 0 ? FHauteurGroupeColonnes : FHauteurTitre, ARow);
        if (NombreTris() > 0 && ARow == titres - 1) return titre(FHauteurTitre, ARow);
    }
    if (ARow >= FFixedRows && RechercheVisible() && LigneMasqueeParRecherche(ARow)) return 0;
    return FPeintres->DpiZoom(GetRowHeight(ARow));
}

int32_t TKorvaListe::HauteurNiveau() const {
    return HauteurLigneNiveau(FNiveauHauteurLignes, 96);
}

// Capped at 22, so squares and lines do not grow with the highest row level: levels 0, 1 and 2
// give 18, 22 and 22.
int32_t TKorvaListe::HauteurBase() const {
    return std::min(22, HauteurNiveau());
}

int32_t TKorvaListe::CoteCarreBase() const {
    // Both lengths at 96 dpi, scaled once.
    return FPeintres->DpiZoom(HauteurBase() - 2);
}

// Levels run from 0 to 3, and one more pixel is added from row level 1 on: level 1 there gives 2
// pixels at 96 dpi.
int32_t TKorvaListe::MargeCarre(int32_t ANiveau) const {
    const int32_t niveau = std::clamp(ANiveau, 0, 3);
    return KtControlsUtils::MulDiv96((FNiveauHauteurLignes != 0 ? 1 : 0) + niveau, CurrentPPI());
}

// The margin shortens the side twice but moves only the top, so the square starts at the
// rectangle's left edge. A base of 20 with a margin of 2 gives a side of 16. A margin too wide
// gives an empty square.
TRect TKorvaListe::CarreInterieur(const TRect& ARect, int32_t ANiveau) const {
    const int32_t marge = MargeCarre(ANiveau);
    const int32_t cote = std::max(0, CoteCarreBase() - 2 * marge);
    const int32_t haut = ARect.Top + marge;
    return TRect{ARect.Left, haut, ARect.Left + cote, haut + cote};
}

TRect TKorvaListe::CarreInterieur(const TRect& ACellule, TVerticalAlignment AVAlign) {
    // The full base square is aligned in the cell first and the margin applied afterwards, so
    // squares of different levels on a row share the same centre line.
    const int32_t base = CoteCarreBase();
    int32_t haut = ACellule.Top;
    if (AVAlign == taVerticalCenter)
        haut += (ACellule.Height() - base) / 2;
    else if (AVAlign == taAlignBottom)
        haut = ACellule.Bottom - base;
    return CarreInterieur(TRect{ACellule.Left, haut, ACellule.Right, haut + base}, 1);
}

int32_t TKorvaListe::BordDroitPremiereColonne() {
    if (FColCount == 0) return 0;
    const TRect r = CellRect(0, std::max(0, FTopLeft.Y));
    return r.IsEmpty() ? 0 : r.Right;
}

TGraphic* TKorvaListe::ImageNommee(const String& ANom) {
    return I_GestionCacheImages::ImageDuCache(ANom);
}

// Both arguments are indices from 0 in the full order, hidden columns included. The creation list
// is changed first, then the order, the visible table and the layout; the event comes last, when
// everything agrees.
void TKorvaListe::ColonneDeplacee(int32_t AOrigine, int32_t ACible) {
    const int32_t n = FColonnesOrdonnees.Count();
    if (AOrigine < 0 || AOrigine >= n || ACible < 0 || ACible >= n) return;
    const int32_t deplacee = FColonnesOrdonnees[AOrigine]->Numero;
    const int32_t cible = FColonnesOrdonnees[ACible]->Numero;
    // In the creation list the moved column takes the place the target column held there.
    const auto de = std::find(FColonnesCreation.begin(), FColonnesCreation.end(), deplacee);
    const auto vers = std::find(FColonnesCreation.begin(), FColonnesCreation.end(), cible);
    if (de != FColonnesCreation.end() && vers != FColonnesCreation.end() && de != vers) {
        // The rotation moves one number and shifts those between. From 1, 2, 3, 4, moving 1 onto 3
        // gives 2, 3, 1, 4, and moving 3 onto 1 gives 3, 1, 2, 4.
        const std::ptrdiff_t i = de - FColonnesCreation.begin();
        const std::ptrdiff_t j = vers - FColonnesCreation.begin();
        if (i < j)
            std::rotate(FColonnesCreation.begin() + i, FColonnesCreation.begin() + i + 1,
                        FColonnesCreation.begin() + j + 1);
        else
            std::rotate(FColonnesCreation.begin() + j, FColonnesCreation.begin() + i,
                        FColonnesCreation.begin() + i + 1);
    }
    // The table moves by rank, which counts from 1.
    if (FColonnesOrdonnees.Deplacer(deplacee, ACible + 1))
        ::ReconstruireColonnesVisibles(FColonnesOrdonnees, FColonnesVisibles);
    MettreEnPageColonnes();
    Repeindre();
    DoColumnMoved(AOrigine, ACible);
}

void TKorvaListe::LigneDeplacee(int32_t AOrigine, int32_t ACible) {
    Repeindre();
    if (OnRowMoved) OnRowMoved(this, AOrigine, ACible);
}

String TKorvaListe::LettresColonne(int32_t AColonne) {
    // Bijective base 26: Z is followed by AA, ZZ by AAA.
    String lettres;
    // Index 27 traced: n is 28, 27 modulo 26 gives B, n becomes 1 and gives A, so the name is AB.
    // Taking 1 off before each division is what leaves out a zero digit. A negative index gives an
    // empty name.
    for (int64_t n = int64_t(AColonne) + 1; n > 0; n = (n - 1) / 26)
        lettres.insert(lettres.begin(), Char(u'A' + (n - 1) % 26));
    return lettres;
}

// Letters for the column and lines counted from 1 at the first data row: column 2 on the first
// data row is C1.
String TKorvaListe::NomCelluleTableur(const TListCoord& ACell) const {
    return LettresColonne(ACell.X) + IntToStr(ACell.Y - FFixedRows + 1);
}

void TKorvaListe::SetHauteursTitres(int32_t AHauteurTitre, int32_t AHauteurGroupeColonnes) {
    FHauteurTitre = std::max(0, AHauteurTitre);
    FHauteurGroupeColonnes = std::max(0, AHauteurGroupeColonnes);
    Repeindre();
}

void TKorvaListe::SetNiveauHauteurLignes(uint8_t ANiveau) {
    FNiveauHauteurLignes = ANiveau;
    Repeindre();
}

// Grouping painters

void TKorvaListe::DessinerInfosCell(TypeInfosCell& ACellule, TListOrmelDrawState AEtat,
                                    bool ACumulEditable) {
    FPeintreInfosCell->DessinerInfosCell(ACellule, AEtat, ACumulEditable);
}

// Grouping lines

int32_t TKorvaListe::LargeurBoutonCumul() {
    // Only the width matters, so an empty rectangle at the origin is enough to ask for the square.
    return CarreInterieur(TRect{}, 2).Width();
}

int32_t TKorvaListe::HauteurLigneBase() {
    return FPeintres->DpiZoom(HauteurBase());
}

TColor TKorvaListe::CouleurFondLigneCumul(TListOrmelDrawState AEtat, int32_t ANiveau) {
    return CouleurFondCumul(AEtat, ANiveau);
}

TColor TKorvaListe::CouleurPoliceLigneCumul(TListOrmelDrawState AEtat, int32_t ANiveau) {
    return CouleurPoliceCumul(AEtat, ANiveau);
}

void TKorvaListe::RemplirLigneCumul(const TRect& ARect, TListOrmelDrawState AEtat,
                                    int32_t ANiveau) {
    // An empty text makes the grouping painter do the filling alone, with the same colours as a
    // line with text.
    DrawStdCumul(ARect, {}, AEtat, ANiveau, -1, taLeftJustify, {fsBold}, 0);
}

void TKorvaListe::DessinerLigneCumulEditable(const TRect& ARect, const String& ATexte,
                                             TListOrmelDrawState AEtat, TAlignment AHAlign,
                                             int32_t ANiveau, TFontStyles AStyle) {
    DrawEditableCumul(ARect, ATexte, AEtat, AHAlign, ANiveau, -1, AStyle);
}

void TKorvaListe::PeindreInfosCellule(TypeInfosCell& AInfosCell, TListOrmelDrawState AEtat,
                                      bool ACumulEditable) {
    DessinerInfosCell(AInfosCell, AEtat, ACumulEditable);
}

// Puts both selections in place as they are: nothing is filtered, sent to the table, announced or
// repainted. The caller does what is needed.
void TKorvaListe::RemplacerSelection(const TypeEnsemble<Cardinal>& ALignes,
                                     const TSelectionCellules& ACellules) {
    FSelection = ALignes;
    FCellsSelection = ACellules;
}

// Sort keys on the grid

int32_t TKorvaListe::TailleFlecheTri() const {
    // Three quarters of a digit's height, made odd so that the point sits on a pixel.
    const double hauteur = FTailleChiffre.cy > 0 ? FTailleChiffre.cy : FDefaultRowHeight / 2.0;
    return KtDrawTypes::RendreImpair(Round(hauteur * 3 / 4), true);
}

// Draws the arrow of one sort key at the bottom of a title, centred. The first key is white with a
// coloured frame; the second is two pixels smaller with the colours exchanged, so that the two can
// be told apart. Another index draws nothing.
TRect TKorvaListe::DessinerFlecheTri(TCanvas& ACanvas, const TRect& ARect, int32_t AIndex) {
    if (AIndex != 1 && AIndex != 2) return TRect{};
    const TypeSensTris sens = FInterfaceur ? FInterfaceur->GetSensTris() : TypeSensTris{1, 1};
    const int32_t s = TailleFlecheTri();
    const int32_t haut = ARect.Bottom - s * 3 / 4 + 1;
    // A direction of 0 or more counts as ascending. Without a table both keys are taken as
    // ascending.
    const int32_t direction = sens[size_t(AIndex - 1)] >= 0 ? 2 : 3;
    const TColor cadre = CouleurCadre();
    const int32_t largeur = ARect.Width();
    if (AIndex == 1)
        return KtDrawFunctions::DessinerTriangle(&ACanvas, (largeur - s) / 2 + ARect.Left, haut, s,
                                                 direction, clWhite, cadre);
    return KtDrawFunctions::DessinerTriangle(&ACanvas, (largeur - s + 2) / 2 + ARect.Left, haut,
                                             s - 2, direction, cadre, clWhite);
}

// Extents

TEtenduesListe& TKorvaListe::EtenduesLignes() {
    // Made at the first request. The two functions read the count and the heights at the time of
    // the call, so the index stays valid as an object and only its sums are forgotten by
    // Invalider.
    if (!FEtenduesLignes)
        FEtenduesLignes = std::make_unique<TEtenduesListe>(
            [this] { return FRowCount; }, [this](int32_t r) { return HauteurLigneDefilement(r); });
    // The search panel opened or closed: its hidden rows come or go.
    const bool recherche = RechercheVisible();
    if (recherche != FEtenduesAvecRecherche) {
        FEtenduesAvecRecherche = recherche;
        FEtenduesLignes->Invalider();
    }
    return *FEtenduesLignes;
}

TEtenduesListe& TKorvaListe::EtenduesColonnes() {
    if (!FEtenduesColonnes)
        FEtenduesColonnes = std::make_unique<TEtenduesListe>(
            [this] { return FColCount; }, [this](int32_t c) { return GetColWidth(c); });
    return *FEtenduesColonnes;
}

// Scrolling works with stored heights, without the zoom that HauteurLigneAffichee applies, like
// the geometry that receives the same array. Rows hidden by the search take no room.
int32_t TKorvaListe::HauteurLigneDefilement(int32_t ARow) {
    if (ARow >= FFixedRows && RechercheVisible() && LigneMasqueeParRecherche(ARow)) return 0;
    return GetRowHeight(ARow);
}

// An index that has not been made yet reads the sizes when it is first used, so there is nothing
// to forget.
void TKorvaListe::InvaliderEtendues() {
    if (FEtenduesLignes) FEtenduesLignes->Invalider();
    if (FEtenduesColonnes) FEtenduesColonnes->Invalider();
}

void TKorvaListe::EtendueLigneChangee(int32_t ARow) {
    if (FEtenduesLignes) FEtenduesLignes->TailleChangee(ARow);
}

void TKorvaListe::EtendueColonneChangee(int32_t ACol) {
    if (FEtenduesColonnes) FEtenduesColonnes->TailleChangee(ACol);
}

void TKorvaListe::LignesModifiees(const std::vector<Cardinal>& ANumeros, uint8_t AGenre) {
    // Additions, deletions and emptying come with a new row count, which repaints.
    if (AGenre == GenresModificationListe::cModification && !ANumeros.empty()) Invalidate();
}

// Mouse input

bool TKorvaListe::DansToleranceClic(int32_t X, int32_t Y) {
    // The system's double-click box around the press point, at the control's own density,
    // separates a click from a drag. A density below 1 is raised to 1 before it is used.
    const uint32_t dpi = uint32_t(std::max(1, CurrentPPI()));
    return SourisListe::DansTolerance(FPointAppui, X, Y,
                                      GetSystemMetricsForDpi(SM_CXDOUBLECLK, dpi),
                                      GetSystemMetricsForDpi(SM_CYDOUBLECLK, dpi));
}

bool TKorvaListe::OuvrirLien(const String& AUrl) {
    return plateforme::OuvrirAdresseWeb(AUrl);
}

TDrawControl* TKorvaListe::ControleSousPoint(const TPoint& APoint, uint8_t AZone) {
    return ControleEnPoint(APoint.X, APoint.Y, AZone);
}

// Drops the pressed control without a click, as when the focus is lost in mid-press.
void TKorvaListe::LibererControleCapture() {
    if (!FControleCapture) return;
    FControleCapture = nullptr;
    RafraichirFenetre();
}

// Starts a press and tells whether it goes on. During an edit the press does no more than take the
// focus, which leaves the editor. When the grid cannot get the focus, the mouse capture is given
// back and the press ends.
bool TKorvaListe::DebuterAppui(int32_t X, int32_t Y) {
    FCibleDeplacementChangee = false;
    FBordureDeplacee = false;
    if (FEditionEnCours) {
        DonnerFocusSiPossible(this);
        return false;
    }
    TerminerRecherche();
    FDerniereCelluleSelection = TListCoord{-1, -1};
    FPointAppui = TPoint{X, Y};
    DonnerFocusSiPossible(this);
    if (Focused()) return true;
    SetMouseCapture(false);
    return false;
}

bool TKorvaListe::CelluleDansSelection(const TListCoord& ACell) const {
    return FCellsSelection.Contient(ACell);
}

bool TKorvaListe::LigneDeCelluleSelectionnee(const TListCoord& ACell) const {
    return EstLigneDonnees(ACell.Y) && EstLigneSelectionnee(ACell.Y - FFixedRows + 1);
}

// Tells whether this press starts an edit, as the column wishes: by a double click, or by a single
// left press that is not the second of a double one. A column without a description uses the
// double click.
bool TKorvaListe::ActionEditionCorrespond(const TListCoord& ACell, TMouseButton AButton,
                                          TShiftState AShift) {
    const bool double_ = AShift.Contient(ssDouble);
    TAbstractInfoColonne* colonne = ColonneVisibleA(ACell.X);
    if (!colonne) return double_;
    switch (colonne->GetActionEdition(NumeroDeLigne(ACell.Y), ACell.Y)) {
    case aeDblClick:
        return double_;
    case aeClick:
        return AButton == mbLeft && !double_;
    default:
        return false;
    }
}

// The check box stands for the selection of its line, so editing it toggles that line and needs no
// editor. Other cells go to the editing code.
bool TKorvaListe::EditerCellule(const TListCoord& ACell) {
    // The check box of the first column shows whether its line is selected.
    if (!FAvecCocheSelection || ACell.X != 0 || !EstLigneDonnees(ACell.Y))
        return EditerCelluleDepuis(ACell, 0, -1, -1);
    const Cardinal ligne = Cardinal(ACell.Y - FFixedRows + 1);
    if (EstLigneSelectionnee(int32_t(ligne)))
        DeselectionnerLigne(ligne);
    else
        SelectionnerLigne(ligne);
    return true;
}

// The order decides who gets the press: a drawn control, then an input field of an HTML cell, then
// an open and empty search panel, then the cells. The first three end the method, so the owner's
// mouse event is raised for presses on the grid proper.
void TKorvaListe::MouseDown(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y) {
    TCustomControl::MouseDown(AButton, AShift, X, Y);
    LibererControleCapture();
    MasquerNotice();
    if (ToucheCumul()) {
        SetToucheCumul(false);
        Repeindre();
    }
    const TPoint point{X, Y};
    const uint8_t zone = ZoneDuPoint(point);
    // Over an edge that can be dragged the control is not asked, or a button next to the edge
    // would make sizing impossible.
    if (!(FZoneCurseur >= 1 && FZoneCurseur <= 4) && !ModeTableur()) {
        // A control under the point takes the press itself.
        if (ControleSousPoint(point, zone)) {
            DebuterAppui(X, Y);
            if (AButton == mbLeft) AppuyerControle(AShift, X, Y);
            return;
        }
        // A field of an HTML cell takes its press itself.
        THtmlInLine* saisie = nullptr;
        for (THtmlDocument* document : FPeintresHtml->FDocumentsHtml)
            if (document && document->HitTestInline(X, Y, TypeHtmlsInLine{hiInput}, saisie)) return;
    }
    // A click while the search panel is open without text only closes the panel.
    if (RechercheVisible() && TexteRecherchePanneau().empty()) {
        FermerRecherche(true);
        return;
    }
    DoBeforeMouseDown(AButton, AShift, X, Y);
    if (!DebuterAppui(X, Y)) return;
    // The state of the last press is reset once this one is accepted, before AppuiSurCellule arms
    // a new one.
    FModeAppui = 0;
    FGlisserCommence = false;
    // A double click outside the cells has its own handling and ends any edit.
    if (AShift.Contient(ssDouble) && zone != 0) {
        DblClicHorsCellules(point, zone);
        FinirEdition();
    }
    // False means that the press has been used up, by a sizing, a check box or a refused edit, and
    // the owner's event is not raised.
    if (!AppuiSurCellule(AButton, AShift, X, Y)) return;
    DonnerFocusSiPossible(this);
    try {
        DoMouseDown(AButton, AShift, X, Y);
    } catch (const std::exception&) {
        // The owner's OnMouseDown may fail: the press is over anyway.
    }
}

// Works out what a press on the cells means, from the most specific to the most general: sizing
// edge, check box, grouping arrow and buttons, edit, selection, creation line, move of a row or
// column. Each step returns, so their order is the priority.
bool TKorvaListe::AppuiSurCellule(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y) {
    if (AButton != mbLeft) {
        // A right press selects what is under it unless it is selected already: a menu opened on a
        // multiple selection then applies to the whole of it.
        if (AButton == mbRight && FSelectionClicDroit) {
            const TListCoord cell = CalcCoordFromPoint(X, Y);
            if (EstLigneDonnees(cell.Y) && cell.X >= 0) {
                if (!FOptions.Contient(goCellSelect)) {
                    if (!LigneDeCelluleSelectionnee(cell)) SelectionnerLigneSeule(cell);
                } else if (!CelluleDansSelection(cell)) {
                    SelectionnerCelluleSeule(cell);
                }
            }
        }
        return true;
    }
    // Tested before the cell, because the edge lies inside the cells on both sides of it.
    const TypeZoneTaille taille = ZoneTailleAuPoint(X, Y);
    if (taille.Zone != TypeZoneTaille::kAucune) {
        // FEtatSuivi names the gesture in progress: 1 sizes a row, 2 sizes a column, 3 moves a
        // row, 4 moves a column and 5 extends a selection; 0 is none. MouseMove and MouseUp branch
        // on it.
        FEtatSuivi = taille.Zone == TypeZoneTaille::kLigne ? 1 : 2;
        FSizingIndex = taille.Index;
        FSizingPos = taille.Position;
        return false;
    }
    const TListCoord cell = CalcCoordFromPoint(X, Y);
    if (cell.X < 0 || cell.Y < 0 || cell.Y >= FRowCount) return true;

    if (FAvecCocheSelection && cell.X == 0 &&
        !(FOrmelOptions.Contient(AvecCreation) && EstLigneCreation(cell)) && EditerCellule(cell))
        return false;

    TypeInfoCumul cumul;
    if (EstLigneDonnees(cell.Y) && InfosCumulLigne(cell.Y, cumul)) {
        TypeBoutonCumul bouton{};
        // The button acts at the release, in RelacherCellule; the press only keeps the line from
        // being selected.
        if (BoutonCumulEnX(cumul, X, bouton) >= 0) return true;
        const bool surBoite = SurFlecheCumul(cumul, X);
        const bool editable = cumul.OptionsCumul.Contient(ocEditable);
        // A double click beside the arrow opens or closes a line that has children, unless the
        // line can be edited, where the double click belongs to the edit.
        if (AShift.Contient(ssDouble) && cumul.EstDeployable() && !editable && !surBoite) {
            DeployerLigne(cumul, !cumul.FEstDeploye);
            return true;
        }
        if (!surBoite && ActionEditionCorrespond(cell, AButton, AShift)) {
            // Detail lines can be edited, except for a repeated value, and so can headings that
            // say so. On other lines the gesture is used up without effect.
            if ((cumul.FLevel == cumul.FLevelMax && cumul.FCelluleCumul != ccRepetition) ||
                editable) {
                EditerCelluleDepuis(cell, 1, X, Y);
                return true;
            }
            return false;
        }
        // A line that cannot be selected, or a press on its arrow, stops here, so the code below
        // does not change the selection.
        if (!(cumul.OptionsCumul.Contient(ocSelectionnable) && !surBoite)) return true;
    }

    const bool sansTouche =
        !AShift.Contient(ssShift) && !AShift.Contient(ssCtrl) && !AShift.Contient(ssAlt);
    if (FOrmelOptions.Contient(AvecModification) && FEditable && EstLigneDonnees(cell.Y) &&
        sansTouche && ActionEditionCorrespond(cell, AButton, AShift)) {
        // The cell is selected before its editor opens, so what is edited is also what is shown as
        // selected. A line that is selected already keeps the rest of the selection.
        if (!FOptions.Contient(goCellSelect)) {
            if (!LigneDeCelluleSelectionnee(cell)) SelectionnerLigneSeule(cell);
        } else {
            SelectionnerCelluleSeule(cell);
        }
        EditerCelluleDepuis(cell, 1, X, Y);
        return true;
    }
    if (SelectionnerAuClic(cell, AShift)) {
        // Notes what a drag starting from this press would mean; CommencerGlisser reads it once
        // the mouse has moved far enough.
        if (!ComponentState().Contient(csDesigning)) {
            if (FOrmelOptions.Contient(AvecDragDrop))
                FModeAppui = 0x40;
            else if (FEditable && FOrmelOptions.Contient(AvecSuppression))
                FModeAppui = 0x08;
        }
        return true;
    }
    if (FOrmelOptions.Contient(AvecCreation) && cell.Y == FFixedRows - 1 && FEditable) {
        CreerElement(cell.X);
    } else if (cell.X < FFixedCols && EstLigneDonnees(cell.Y) && FOptions.Contient(goRowMoving)) {
        FEtatSuivi = 3;
        FMoveIndex = FMovePos = cell.Y;
        // Pending painting is done before the feedback is set: a full pass clears FRetour, and the
        // feedback would vanish before it was seen.
        Update();
        AfficherDeplacementLigne(FMoveIndex, FMovePos);
    } else if (cell.Y < FFixedRows && cell.X >= FFixedCols && FOptions.Contient(goColMoving) &&
               AutoriserDeplacementColonne(cell.X, cell.X)) {
        FEtatSuivi = 4;
        FMoveIndex = FMovePos = cell.X;
        Update();
        AfficherDeplacementColonne(FMoveIndex, FMovePos);
    }
    return true;
}

// While a gesture is tracked the move serves that gesture and nothing else. Otherwise it may
// extend a range, start a drag, and then update the hover and the links before the owner is told.
void TKorvaListe::MouseMove(TShiftState AShift, int32_t X, int32_t Y) {
    TCustomControl::MouseMove(AShift, X, Y);
    if (Dragging()) return;
    // A pressed control keeps the mouse to itself until the release.
    if (AShift.Contient(ssLeft) && FControleCapture) return;
    const bool clic = DansToleranceClic(X, Y);
    if (AShift.Contient(ssLeft) && FOptions.Contient(goRangeSelect) && !FEditionEnCours &&
        FOrmelOptions.Contient(AvecMultiSelec) && !clic && (FEtatSuivi == 0 || FEtatSuivi == 5))
        SuivreSelectionGlissee(X, Y);
    const uint32_t dpi = uint32_t(std::max(1, CurrentPPI()));
    switch (FEtatSuivi) {
    case 1:
        // Sizing starts once the mouse has left the click tolerance along the one axis that
        // counts, so a plain click on an edge does not change the size.
        if (SourisListe::HorsToleranceAxe(FPointAppui.Y, Y,
                                          GetSystemMetricsForDpi(SM_CYDOUBLECLK, dpi))) {
            FSizingPos = Y;
            FBordureDeplacee = true;
            AfficherTailleLigne(FSizingPos);
        }
        return;
    case 2:
        if (SourisListe::HorsToleranceAxe(FPointAppui.X, X,
                                          GetSystemMetricsForDpi(SM_CXDOUBLECLK, dpi))) {
            FSizingPos = X;
            FBordureDeplacee = true;
            AfficherTailleColonne(FSizingIndex, FSizingPos);
        }
        return;
    case 3:
    case 4:
        SuivreDeplacement(X, Y);
        return;
    case 5:
        return;
    default:
        break;
    }
    // A drag starts from the press point and not from the present one, since the mouse may have
    // left the cell by now. After a release the press point is the special value for none, which
    // prevents a drag.
    if (AShift.Contient(ssLeft) && !clic && FPointAppui != ::SourisListe::kAucunPoint &&
        !FOptions.Contient(goRangeSelect) && ZoneDuPoint(FPointAppui) == 0) {
        if (CommencerGlisser(FPointAppui, AShift)) {
            FGlisserCommence = true;
            return;
        }
        const TListCoord origine = CalcCoordFromPoint(FPointAppui.X, FPointAppui.Y);
        TypeInfosCell infos;
        TListOrmelDrawState etat;
        if (EstLigneDonnees(origine.Y) && origine.X >= 0 &&
            InfosCellule(origine.X, origine.Y, infos, etat) &&
            (infos.FDrawCell == dwMail || infos.FDrawCell == dwLink))
            MontrerCurseur(crHandPoint);
    }
    SuivreSurvol(AShift, X, Y, ZoneDuPoint(TPoint{X, Y}));
    // Over a link the owner gets no move event, because the link has taken the mouse.
    if (SuivreHtml(X, Y)) return;
    DoMouseMove(AShift, X, Y);
}

void TKorvaListe::SuivreSelectionGlissee(int32_t X, int32_t Y) {
    const TListCoord cell = CalcCoordFromPoint(X, Y);
    if (cell.X < 0 || !EstLigneDonnees(cell.Y)) return;
    if (!FOptions.Contient(goCellSelect)) {
        // In line mode, a grid that allows deletion or drag and drop uses this same movement for
        // dragging, so no range is drawn. A move within the same row changes nothing either.
        if (FOrmelOptions.Contient(AvecSuppression) || FOrmelOptions.Contient(AvecDragDrop) ||
            cell.Y == FDerniereCelluleSelection.Y)
            return;
        FDerniereCelluleSelection = cell;
        if (GetNombreSelections() > 0) SelectionnerPlageLignes(cell);
    } else {
        if (cell == FDerniereCelluleSelection) return;
        // In cell mode the first cell reported after a press is only noted; the range begins when
        // the mouse reaches another one. DebuterAppui had put the noted cell back to -1.
        const bool second = FDerniereCelluleSelection.X >= 0;
        FDerniereCelluleSelection = cell;
        if (!second) return;
        if (!FCellsSelection.Vide()) SelectionnerPlageCellules(FCellsSelection.Premiere(), cell);
    }
    FEtatSuivi = 5;
    if (ModeTableur()) RafraichirStatistiques();
}

void TKorvaListe::SuivreDeplacement(int32_t X, int32_t Y) {
    // The point is kept inside the client area, so the target stays at the nearest visible row or
    // column when the mouse goes past the edge.
    const int32_t x = std::clamp(X, 0, std::max(0, ClientWidth() - 1));
    const int32_t y = std::clamp(Y, 0, std::max(0, ClientHeight() - 1));
    const TListCoord sous = CalcCoordFromPoint(x, y);
    int32_t cible = FMovePos;
    if (FEtatSuivi == 4) {
        // A column that the owner refuses as a target leaves the last accepted one in place.
        if (sous.X >= FFixedCols && AutoriserDeplacementColonne(FMoveIndex, sous.X)) cible = sous.X;
    } else if (sous.Y >= FFixedRows) {
        cible = sous.Y;
    }
    if (cible == FMovePos || DansToleranceClic(X, Y)) return;
    // Selected cells would name other content once rows or columns have changed places, so they
    // are cleared when the move really starts.
    if (FOptions.Contient(goCellSelect) && !FCellsSelection.Vide()) ViderSelection();
    FMovePos = cible;
    // Tells MouseUp that this was a move and not a click on the title.
    FCibleDeplacementChangee = true;
    if (FEtatSuivi == 4)
        AfficherDeplacementColonne(FMoveIndex, FMovePos);
    else
        AfficherDeplacementLigne(FMoveIndex, FMovePos);
}

// Finds the link under the mouse in the documents of the painted cells and keeps its address for
// the release. True means that the mouse is on a link.
bool TKorvaListe::SuivreHtml(int32_t X, int32_t Y) {
    for (THtmlDocument* document : FPeintresHtml->FDocumentsHtml) {
        if (!document) continue;
        THtmlContent* noeud = nullptr;
        if (document->HitTest(X, Y, noeud) && noeud) {
            if (THtmlContent* lien = THtmlDocument::GetAHrefParent(noeud);
                lien && !lien->URL().empty()) {
                FLienSurvole = lien->URL();
                FCelluleLienSurvole = CalcCoordFromPoint(X, Y);
                MontrerCurseur(crHandPoint);
                return true;
            }
        }
        if (!OnHtmlNodeMouseMove) continue;
        std::vector<THtmlBlock*> blocs;
        std::vector<THtmlInLine*> lignes;
        document->GetContentsAt(TPoint{X, Y}, blocs, lignes);
        if (blocs.empty() && lignes.empty()) continue;
        const TListCoord cell = CalcCoordFromPoint(X, Y);
        OnHtmlNodeMouseMove(this, cell.X, cell.Y, ColonneVisibleA(cell.X), blocs, lignes);
        // One document answers: the first one with content at the point. The others are not asked.
        break;
    }
    // Reached when no link was found: leaving a link clears it and gives the normal cursor back.
    if (!FLienSurvole.empty()) {
        FLienSurvole.clear();
        FCelluleLienSurvole = TListCoord{-1, -1};
        MontrerCurseur(Cursor());
    }
    return false;
}

// Offers a release to the owner's HTML event, for the first document with content under the point.
// True means that the event was raised and the release needs nothing more.
bool TKorvaListe::OffrirHtmlRelache(int32_t X, int32_t Y) {
    if (!OnHtmlNodeMouseUp) return false;
    for (THtmlDocument* document : FPeintresHtml->FDocumentsHtml) {
        if (!document) continue;
        std::vector<THtmlBlock*> blocs;
        std::vector<THtmlInLine*> lignes;
        document->GetContentsAt(TPoint{X, Y}, blocs, lignes);
        if (blocs.empty() && lignes.empty()) continue;
        const TListCoord cell = CalcCoordFromPoint(X, Y);
        OnHtmlNodeMouseUp(this, cell.X, cell.Y, ColonneVisibleA(cell.X), blocs, lignes);
        return true;
    }
    return false;
}

void TKorvaListe::MouseUp(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y) {
    TCustomControl::MouseUp(AButton, AShift, X, Y);
    // Noted before the branches: a sizing, or a move that reached another target, must not count
    // as a click that sorts the column.
    const bool titrePossible = FEtatSuivi != 1 && FEtatSuivi != 2 && !FCibleDeplacementChangee;
    const bool clic = DansToleranceClic(X, Y);
    bool avecDoMouseUp = true;
    if (ModeTableur()) {
        RafraichirStatistiques();
        avecDoMouseUp = false;
    } else if (FControleCapture) {
        RelacherControle(AShift, X, Y);
        FinAppui();
        return;
    } else {
        switch (FEtatSuivi) {
        case 0:
            if (ZoneDuPoint(TPoint{X, Y}) == 2 || FGlisserCommence) {
                avecDoMouseUp = false;
            } else if (Dragging()) {
                EndDrag(true);
                avecDoMouseUp = false;
            } else {
                RelacherCellule(AButton, AShift, X, Y, clic);
            }
            break;
        case 1:
        case 2:
            // The owner hears of the release of an edge only if the edge was really dragged.
            avecDoMouseUp = FBordureDeplacee;
            AppliquerTailleTiree();
            break;
        case 3:
        case 4:
            AppliquerDeplacement();
            break;
        default:
            break;
        }
    }
    if (avecDoMouseUp && !FDblClicBordure) DoMouseUp(AButton, AShift, X, Y);
    // Sorting takes a left release within the click tolerance of the press, in a grid that sorts.
    // ClicTitre checks that the point is on a title.
    if (titrePossible && AButton == mbLeft && clic && NombreTris() > 0) ClicTitre(X, Y);
    // Comes last, since the steps before it still need the press point and the state.
    FinAppui();
}

// Completes a click on the cells. The order is the priority: the selection kept for a drag, the
// grouping arrow, a grouping button, an HTML link, the owner's HTML event, then a mail or link
// cell. The first that applies ends the method, except for the selection.
void TKorvaListe::RelacherCellule(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y,
                                  bool AClic) {
    const TListCoord cell = CalcCoordFromPoint(X, Y);
    const bool valide = cell.X >= 0 && EstLigneDonnees(cell.Y);
    // A press on a line of a multi-selection kept it for a drag; released without one, that
    // line stays alone.
    if (FOrmelOptions.Contient(AvecMultiSelec) && FOrmelOptions.Contient(AvecDragMulti) &&
        !AShift.Contient(ssShift) && !AShift.Contient(ssCtrl) &&
        !FOptions.Contient(goRangeSelect) && AButton == mbLeft && AClic && valide) {
        if (!FOptions.Contient(goCellSelect)) {
            if (!(GetNombreSelections() == 1 && LigneDeCelluleSelectionnee(cell)))
                SelectionnerLigneSeule(cell);
        } else if (!(FCellsSelection.Nombre() == 1 && CelluleDansSelection(cell))) {
            SelectionnerCelluleSeule(cell);
        }
    }
    // Other buttons go to the owner's HTML event alone; they do not open links or lines.
    if (AButton != mbLeft) {
        OffrirHtmlRelache(X, Y);
        return;
    }
    TypeInfoCumul cumul;
    if (valide && InfosCumulLigne(cell.Y, cumul)) {
        TypeBoutonCumul bouton{};
        int32_t indice = -1;
        if (SurFlecheCumul(cumul, X)) {
            DeployerLigne(cumul, !cumul.FEstDeploye);
            return;
        }
        if (OnBoutonCumulClick && (indice = BoutonCumulEnX(cumul, X, bouton)) >= 0) {
            // The button's square is rebuilt for the handler, centred in the height of the line,
            // so the owner can place a menu under it.
            const TRect ligne = CellRect(cell.X, cell.Y);
            const int32_t gauche = GaucheBoutonCumul(cumul, indice);
            const int32_t cote = DroiteBoutonCumul(cumul, indice) - gauche;
            const int32_t haut = ligne.Top + (ligne.Height() - cote) / 2;
            OnBoutonCumulClick(this, NumeroDeLigne(cell.Y), bouton,
                               TRect{gauche, haut, gauche + cote, haut + cote});
            FinirEdition();
            return;
        }
    }
    if (!FLienSurvole.empty()) {
        // The address is copied, since FLienSurvole may change while the handler runs.
        const String lien = FLienSurvole;
        // The handler receives this first answer and may change it before the address is opened.
        bool executer = plateforme::AdresseOuvrableParBureau(lien);
        if (OnHtmlBeforeBrowse)
            OnHtmlBeforeBrowse(this, FCelluleLienSurvole.X, FCelluleLienSurvole.Y, lien, executer);
        if (executer) OuvrirLien(lien);
        return;
    }
    if (OffrirHtmlRelache(X, Y) || !valide) return;
    TypeInfosCell infos;
    TListOrmelDrawState etat;
    if (!InfosCellule(cell.X, cell.Y, infos, etat) || infos.FTexte.empty()) return;
    if (infos.FDrawCell == dwMail)
        OuvrirLien(u"mailto:" + infos.FTexte);
    else if (infos.FDrawCell == dwLink) {
        if (infos.FLinkProc)
            infos.FLinkProc(infos.FTexte);
        else
            OuvrirLien(infos.FTexte);
    }
}

// The feedback is removed first. The new size runs from the cell's visible start to the dragged
// position, so a cell out of view has an empty rectangle and is not sized. A size of 0 or less is
// dropped.
void TKorvaListe::AppliquerTailleTiree() {
    EffacerCalque();
    if (!FBordureDeplacee || FSizingIndex < 0) return;
    if (FEtatSuivi == 2 && FSizingIndex < FColCount) {
        const TRect r = CellRect(FSizingIndex, 0);
        const int32_t largeur = SourisListe::TailleTiree(FSizingPos, r.Left);
        if (!r.IsEmpty() && largeur > 0) SetColWidth(FSizingIndex, largeur);
    } else if (FEtatSuivi == 1 && FSizingIndex < FRowCount) {
        const TRect r = CellRect(0, FSizingIndex);
        const int32_t hauteur = SourisListe::TailleTiree(FSizingPos, r.Top);
        if (!r.IsEmpty() && hauteur > 0) SetRowHeight(FSizingIndex, hauteur);
    }
}

// Nothing moves when the target is the origin. Otherwise the current cell follows: if its own
// column or row was moved it goes along, and if it lay between the two ends it shifts by one.
void TKorvaListe::AppliquerDeplacement() {
    EffacerCalque();
    if (FMoveIndex < 0 || FMoveIndex == FMovePos) return;
    const int32_t origine = FMoveIndex, cible = FMovePos;
    TListCoord courante = FCurrent;
    if (FEtatSuivi == 4) {
        courante.X = SourisListe::IndiceApresDeplacement(courante.X, origine, cible);
        TAbstractInfoColonne* de = ColonneVisibleA(origine);
        TAbstractInfoColonne* vers = ColonneVisibleA(cible);
        if (de && vers) {
            // The widths live in the columns: they move with them.
            ColonneDeplacee(RangOrdonneColonne(de->Numero) - 1,
                            RangOrdonneColonne(vers->Numero) - 1);
        } else {
            // Without descriptions the widths exist in the grid's array alone, so they are moved
            // there. Entries count from 1 in it.
            if (!FColWidths.empty()) DeplacerTaille(FColWidths, origine + 1, cible + 1);
            DoColumnMoved(origine, cible);
        }
    } else {
        courante.Y = SourisListe::IndiceApresDeplacement(courante.Y, origine, cible);
        if (!FRowHeights.empty()) DeplacerTaille(FRowHeights, origine + 1, cible + 1);
        RowHeightsChanged();
        LigneDeplacee(origine, cible);
    }
    // Assigned after the move, because the layout steps may have changed FCurrent in the meantime.
    FCurrent = courante;
    Repeindre();
}

void TKorvaListe::ClicTitre(int32_t X, int32_t Y) {
    const TPoint point{X, Y};
    const TListCoord cell = CalcCoordFromPoint(X, Y);
    const int32_t titres = FFixedRows - (FOrmelOptions.Contient(AvecCreation) ? 1 : 0);
    const uint8_t zone = ZoneDuPoint(point);
    String nom;
    if (zone == 0) {
        // The creation line is a fixed row but not a title, so a click on it does not sort.
        if (cell.Y < 0 || cell.Y >= titres) return;
        TListOrmelDrawInfo info;
        CalcDrawInfo(info);
        if (TAbstractInfoColonne* colonne = ColonneEnX(X)) nom = colonne->Nom;
    } else if (zone == 1) {
        // Beside the cells the titles end at the bottom of the last title row; clicks on the fixed
        // right columns below that are not for sorting.
        if (Y >= BoxRect(0, 0, 0, std::max(0, titres - 1)).Bottom) return;
        nom = NomColonneFixeDroiteEnPoint(point);
    }
    if (!nom.empty()) ClicTitreTri(nom, X, Y);
}

// Puts the press at rest. With the press point set to none, a later move with the button down
// cannot start a drag.
void TKorvaListe::FinAppui() {
    FDblClicBordure = false;
    FEtatSuivi = 0;
    FPointAppui = SourisListe::kAucunPoint;
    FGlisserCommence = false;
}

void TKorvaListe::Click() {
    TCustomControl::Click();
    ClicProprietaire();
}

void TKorvaListe::WMLButtonDblClk(TMessage& AMessage) {
    TCustomControl::WMLButtonDblClk(AMessage);
    // The press of this double click has already put the grid in the column sizing state. The
    // width is computed through a posted message, after the click's own messages, and the flag
    // keeps the coming release from the owner.
    if (FEtatSuivi == 2) {
        FDblClicBordure = true;
        PostMessage(Handle(), KM_LARGEUR_OPTIMALE, WPARAM(FSizingIndex), AMessage.LParam);
    }
    DblClicProprietaire();
}

void TKorvaListe::WMLargeurOptimale(TMessage& AMessage) {
    const auto col = static_cast<int32_t>(AMessage.WParam);
    // The number of columns may have changed between the posting and the arrival of the message.
    if (col >= 0 && col < FColCount) LargeurOptimaleColonne(col, true);
}

void TKorvaListe::WMSetCursor(TMessage& AMessage) {
    // The low word of LParam is the hit-test code; outside the client area the default cursor
    // applies.
    const auto zoneTest = static_cast<LRESULT>(AMessage.LParam & 0xFFFF);
    if (zoneTest != HTCLIENT) {
        TCustomControl::WMSetCursor(AMessage);
        return;
    }
    // During a gesture its state also names the zone, as 1 and 2 mean row and column in both.
    // Otherwise the zone comes from the point noted at the last hit test.
    uint8_t zone = FEtatSuivi;
    if (zone == 0) {
        const TPoint client = ScreenToClient(FPointHitTest);
        zone = ZoneTailleAuPoint(client.X, client.Y).Zone;
    }
    FZoneCurseur = zone;
    if (zone == 1 || zone == 2) {
        MontrerCurseur(zone == 1 ? crVSplit : crHSplit);
        // A result of 1 tells the system that the cursor has been set, which stops it from putting
        // the default one back.
        AMessage.Result = 1;
        return;
    }
    if (FCurseurSurvol != NormalCursor && (FControleSurvole || (FFlagsSurvol & kSurvolCumul))) {
        MontrerCurseur(FCurseurSurvol);
        AMessage.Result = 1;
        return;
    }
    // A link under the mouse keeps the hand the move shows.
    if (!FLienSurvole.empty()) {
        AMessage.Result = 1;
        return;
    }
    TCustomControl::WMSetCursor(AMessage);
}

void TKorvaListe::WMNCHitTest(TMessage& AMessage) {
    TCustomControl::WMNCHitTest(AMessage);
    // The cursor message carries no position, so the one of the hit test before it is kept.
    FPointHitTest = LParamVersPoint(AMessage.LParam);
}

void TKorvaListe::WMSetFocus(TMessage& AMessage) {
    TCustomControl::WMSetFocus(AMessage);
    // The selection looks different with and without the focus, so a change of focus needs a new
    // pass.
    Repeindre();
}

void TKorvaListe::WMKillFocus(TMessage& AMessage) {
    TCustomControl::WMKillFocus(AMessage);
    LibererControleCapture();
    Repeindre();
}

void TKorvaListe::CMMouseEnter(TMessage& AMessage) {
    TCustomControl::CMMouseEnter(AMessage);
    // A non-zero LParam names a child control that the mouse entered; only an entry into the grid
    // itself is passed to the owner.
    if (AMessage.LParam == 0) SourisEntreeProprietaire();
}

void TKorvaListe::CMMouseLeave(TMessage& AMessage) {
    TCustomControl::CMMouseLeave(AMessage);
    if (AMessage.LParam == 0) QuitterSurvol();
    if (AMessage.LParam == 0) SourisSortieProprietaire();
}

void TKorvaListe::WMContextMenu(TMessage& AMessage) {
    TPopupMenu* menu = PopupMenu();
    if (ComponentState().Contient(csDesigning) || !menu || AMessage.Result != 0) {
        TCustomControl::WMContextMenu(AMessage);
        return;
    }
    const TPoint ecran = LParamVersPoint(AMessage.LParam);
    // The system sends -1, -1 when the menu was asked for by keyboard.
    const bool clavier = ecran.X == -1 && ecran.Y == -1;
    TPoint client = clavier ? ecran : ScreenToClient(ecran);
    // The message counts as handled from here on, even when no menu opens, so the standard one
    // does not appear.
    AMessage.Result = 1;
    if (clavier || !PtInRect(ClientRect(), client)) {
        // From the keyboard the menu goes to the first selected cell or line.
        TListCoord cell{-1, -1};
        if (FOptions.Contient(goCellSelect)) {
            if (!FCellsSelection.Vide()) cell = FCellsSelection.Premiere();
        } else if (GetNombreSelections() > 0) {
            cell = TListCoord{0, FFixedRows - 1 + int32_t(GetLigneSelectionnee(1))};
        }
        // From the keyboard there is no menu without a selection.
        if (cell.Y < 0) return;
        const TRect r = CellRect(cell.X, cell.Y);
        client = TPoint{r.Left, r.Bottom};
    } else {
        const TListCoord cell = CalcCoordFromPoint(client.X, client.Y);
        const bool selectionnee = FOptions.Contient(goCellSelect)
                                      ? CelluleDansSelection(cell)
                                      : LigneDeCelluleSelectionnee(cell);
        // With the mouse the menu belongs to the selection: beside it nothing opens.
        if (!selectionnee) return;
    }
    bool traite = false;
    DoContextPopup(client, traite);
    if (traite || !menu->AutoPopup) return;
    menu->SetPopupComponent(this);
    const TPoint point = ClientToScreen(client);
    menu->Popup(point.X, point.Y);
}

void TKorvaListe::WMEraseBkgnd(TMessage& AMessage) {
    // The paint copies the whole bitmap: erasing first would only flicker.
    if (FBitmap && FBitmap->Width() > 0 && FBitmap->Height() > 0) {
        AMessage.Result = 1;
        return;
    }
    TCustomControl::WMEraseBkgnd(AMessage);
}

// --- drag and drop ---

bool TKorvaListe::CommencerGlisser(const TPoint& APointAppui, TShiftState /*AShift*/) {
    // Tries to start a drag from the press point. The kind comes from the line and the options;
    // the drag object then needs a title and the owner's consent. False leaves the grid as if
    // nothing had been tried.
    const TListCoord cell = CalcCoordFromPoint(APointAppui.X, APointAppui.Y);
    if (!EstLigneDonnees(cell.Y) || cell.X < 0) return false;
    GlisserListe::TypeLigneGlisser ligne;
    TypeInfoCumul cumul;
    // A heading says for itself whether it can be dragged or removed; a line without a grouping
    // record leaves these fields at their defaults.
    if (InfosCumulLigne(cell.Y, cumul)) {
        ligne.Cumul = true;
        ligne.DernierNiveau = cumul.FLevel == cumul.FLevelMax;
        ligne.SupprimableParDrag = cumul.OptionsCumul.Contient(ocSupprimableParDrag);
        ligne.Draggable = cumul.OptionsCumul.Contient(ocDraggable);
    }
    const bool suppression = FOrmelOptions.Contient(AvecSuppression) && AutoriserSuppression(cell);
    const bool modeDeplacement = FModeAppui == 0x40;
    const GlisserListe::TypeGlisser genre = GlisserListe::GenreGlisser(
        ligne, suppression, modeDeplacement, modeDeplacement && AutoriserDeplacement(cell));
    if (genre == GlisserListe::tgAucun) return false;
    FDragCommence = true;
    FCibleDrop = {-1, -1};
    FOrigineDrag = cell;
    auto* objet = new TDragControlKorva(this, genre == GlisserListe::tgSuppression ? dlaSuppression
                                                                                   : dlaAucun);
    objet->Title = TitreGlisserProprietaire(cell.X, cell.Y);
    // The owner's title comes first. Without one the cell is painted once to get its text, and a
    // default title is made from that.
    if (objet->Title.empty()) {
        String texte;
        int32_t images = 0;
        TexteCellulePeinte(cell, texte, images);
        objet->Title = GlisserListe::TitreParDefaut(ligne, !texte.empty(), texte, cumul.Texte);
    }
    if (DoDragCreateGrille(cell, objet) && !objet->Title.empty()) {
        // Set before the drag begins, since DoStartDrag gives up when it finds no object.
        FDragObject = objet;
        // At once, from the press point.
        plateforme::CommencerGlisser(this, true, 0, ClientToScreen(APointAppui));
        return true;
    }
    // Refused: the object was not handed over, so it is freed here and the origin goes back to
    // none.
    objet->Free();
    FDragCommence = false;
    FOrigineDrag = {-1, -1};
    return false;
}

void TKorvaListe::DoStartDrag(TDragObject*& ADragObject) {
    // A drag that did not come through CommencerGlisser has no origin or no object, and is
    // cancelled.
    if (FOrigineDrag.X < 0 || FOrigineDrag.Y < 0 || !FDragObject) {
        ADragObject = nullptr;
        EndDrag(false);
        return;
    }
    TCustomControl::DoStartDrag(ADragObject);
    ADragObject = FDragObject;
    // The timer and the posted message need the grid's message window.
    Handle();
    // The timer scrolls the grid while the mouse rests near an edge. DoEndDrag stops it.
    DemarrerTimer(kTimerDefilement, GlisserListe::kPeriodeDefilement);
    FDragCommence = false;
    TPoint souris;
    if (GetCursorPos(souris)) {
        const TPoint p = ScreenToClient(souris);
        const TRect client = ClientRect();
        // If the pointer has already left the grid no leave would be reported, so one is posted to
        // be handled once the drag is running.
        if (p.X < client.Left || p.X >= client.Right || p.Y < client.Top || p.Y >= client.Bottom)
            PostMessage(Handle(), KM_SORTIE_GLISSER, 0, 0);
    }
}

void TKorvaListe::WMSortieGlisser(TMessage& /*AMessage*/) {
    if (!FDragObject) return;
    FDansDebutDrag = true;
    bool accepter = false;
    DragOver(FDragObject, 0, 0, dsDragLeave, accepter);
    FDansDebutDrag = false;
}

// Judges the cell under the pointer for a drag. The answer of the owner is asked when the target
// changes and remembered for the moves inside it; the visible feedback is then worked out from
// that answer.
void TKorvaListe::DragOver(TObject* ASource, int32_t AX, int32_t AY, TDragState AState,
                           bool& AAccept) {
    TCustomControl::DragOver(ASource, AX, AY, AState, AAccept);
    auto* objet = dynamic_cast<TDragControlKorva*>(ASource);
    if (!objet) return;
    TControl* source = objet->Control();
    if (source != this) {
        // A drag from another control counts only between grids that both allow it.
        auto* grille = dynamic_cast<TKorvaListe*>(source);
        if (!FOrmelOptions.Contient(AvecDragDrop) ||
            (grille && !grille->OrmelOptions().Contient(AvecDragDrop)))
            return;
    }
    // A cancelled drag removes the feedback, and has the other control repaint if the pointer was
    // over one.
    if (AState == dsDragLeave && objet->Cancelling) {
        AAccept = objet->AcceptDrag();
        FRectRetourGlisser = TRect{};
        EffacerCalque();
        if (objet->DragTarget && objet->DragTarget != this) objet->DragTarget->Invalidate();
        return;
    }
    TListCoord cible{-1, -1};
    // The target stays at -1 when the pointer is over another control.
    if (objet->DragTarget == this) {
        TListOrmelDrawInfo info;
        CalcDrawInfo(info);
        GlisserListe::TypeCellulesVisibles v;
        v.FinX = info.ListBoundaryX;
        v.FinY = info.ListBoundaryY;
        v.PremiereColonne = FFixedCols;
        v.PremiereLigne = FFixedRows;
        v.DerniereColonne = std::max(FFixedCols, info.GetIndexCol(pcLeftCenter, vPartielle));
        v.DerniereLigne = std::max(FFixedRows, info.GetIndexRow(plTopFixedCenter, vPartielle));
        cible = GlisserListe::CibleAuPoint(CalcCoordFromPoint(AX, AY), AX, AY, v);
    }
    // Same cell as before: the remembered answer is given again without asking the owner. An
    // entry, a leave or a request to judge again goes through the whole question.
    if (cible == FCibleDrop && AState == dsDragMove && !FDansDebutDrag && !FRejugerDansCible) {
        objet->SetAcceptDrag(FAccepteCible);
        objet->SetLookDragAction(TDragAction(FActionCible));
        objet->OverlayLine = TDropLinePosition(FLigneCible);
        objet->OverlayRect = FOverlayCible;
        AAccept = FAccepteCible;
        return;
    }
    FCibleDrop = cible;
    // The object starts from a refusal with no mark and the default action, so what DragInfos does
    // not set means no.
    objet->SetLookDragAction(objet->OnOrigin() ? dlaAucun : objet->DefaultAction());
    objet->OverlayRect = TRect{};
    objet->OverlayLine = dlpNone;
    objet->SetAcceptDrag(false);
    FRejugerDansCible = false;
    DragInfos(objet, AState);
    AAccept = objet->AcceptDrag();
    FRectRetourGlisser = TRect{};
    const TDragAction action = objet->LookDragAction();
    // Remembered for the next moves on this cell and for the automatic scrolling, which may run
    // while the object has already been reset.
    FAccepteCible = AAccept;
    FActionCible = uint8_t(action);
    FLigneCible = uint8_t(objet->OverlayLine);
    FOverlayCible = objet->OverlayRect;
    if (GlisserListe::RetourVisible(action, AAccept, AState == dsDragLeave) && cible.X >= 0) {
        FRectRetourGlisser =
            GlisserListe::RectRetour(objet->OverlayRect, action, ClientRect(),
                                     CellRect(cible.X, cible.Y), !FOptions.Contient(goCellSelect));
        FRetourGlisserAccepte = AAccept;
        FLigneRetourGlisser = uint8_t(objet->OverlayLine);
    }
    // Left: the next entry asks again.
    if (AState == dsDragLeave) FCibleDrop = {-1, -1};
    EffacerCalque();
    objet->RecreateImgDrag(this, AState);
}

// A drop from another grid is taken here. One from this grid is left to DoEndDrag, which still
// needs the origin and the target, so the state is cleared for foreign drags only.
void TKorvaListe::DragDrop(TObject* ASource, int32_t AX, int32_t AY) {
    TCustomControl::DragDrop(ASource, AX, AY);
    auto* objet = dynamic_cast<TDragControlKorva*>(ASource);
    if (objet && objet->Dropped && objet->AcceptDrag() && objet->Control() != this &&
        objet->LookDragAction() != dlaSuppression)
        DropInfos(objet, dtiReceiveDrop);
    if (objet && objet->Control() != this) {
        FCibleDrop = {-1, -1};
        FRectRetourGlisser = TRect{};
        EffacerCalque();
    }
}

// Ends a drag that started here. A removal happens outside the grid, after the owner has confirmed
// it; a drop inside moves the line; a drop on another control is reported as such. The cleaning up
// at the end runs whatever the outcome.
void TKorvaListe::DoEndDrag(TObject* ATarget, int32_t AX, int32_t AY) {
    TCustomControl::DoEndDrag(ATarget, AX, AY);
    auto* cible = dynamic_cast<TControl*>(ATarget);
    if (cible && cible != this) cible->Invalidate();
    if (TDragControlKorva* objet = FDragObject) {
        const TPoint p = ScreenToClient(objet->DragPos);
        const TRect client = ClientRect();
        const bool dehors =
            p.X < client.Left || p.X >= client.Right || p.Y < client.Top || p.Y >= client.Bottom;
        if (objet->LookDragAction() == dlaSuppression) {
            // A removal dropped outside deletes only once the owner confirmed it; Escape
            // removes nothing.
            if (dehors && !objet->Cancelling && ConfirmerSuppressionGlisser(FOrigineDrag))
                DoSuppression();
        } else if (objet->Dropped && objet->AcceptDrag()) {
            const TDragAction action = objet->LookDragAction();
            if (ATarget == this) {
                if (action == dlaChangerPosition || action == dlaInsererDedans)
                    DropInfos(objet, dtiExchangePos);
            } else if (ATarget) {
                DropInfos(objet, dtiOuterDrop);
            }
        }
    }
    ArreterTimer(kTimerDefilement);
    FCibleDrop = {-1, -1};
    FOrigineDrag = {-1, -1};
    LibererControleCapture();
    FDragObject = nullptr;
    FModeAppui = 0;
    FRectRetourGlisser = TRect{};
    EffacerCalque();
}

void TKorvaListe::DragInfos(TDragControlKorva* AObjet, TDragState AEtat) {
    auto* grille = dynamic_cast<TKorvaListe*>(AObjet->Control());
    // The origin belongs to the grid where the drag started, which may be another one than this.
    const TListCoord origine = grille ? grille->OrigineDrag() : FOrigineDrag;
    DoDragInfosGrille(AObjet, AEtat, origine, FCibleDrop);
}

void TKorvaListe::DropInfos(TDragControlKorva* AObjet, TDropTargetInfo AInfo) {
    auto* grille = dynamic_cast<TKorvaListe*>(AObjet->Control());
    const TListCoord origine = grille ? grille->OrigineDrag() : FOrigineDrag;
    DoDropInfosGrille(AObjet, AInfo, origine, FCibleDrop);
}

void TKorvaListe::DefilementAutoGlisser() {
    TDragControlKorva* objet = FDragObject;
    if (!objet) return;
    // Over the list's own bars the object has reset itself: the last answer over the grid
    // holds.
    const TDragAction action = objet->DefaultAction() == dlaSuppression ? dlaSuppression
                               : objet->DragTarget == this              ? objet->LookDragAction()
                                                                        : TDragAction(FActionCible);
    // A removal or a refused drop has no target to reach, so the grid does not scroll for it.
    if (action == dlaSuppression || action == dlaAucun) return;
    TListOrmelDrawInfo info;
    CalcDrawInfo(info);
    const TRect zone{info.FixedBoundaryX, info.FixedBoundaryY, info.ListBoundaryX,
                     info.ListBoundaryY};
    const int32_t derniere = info.GetIndexCol(pcLeftCenter, vPartielle);
    const TListCoord coin = GlisserListe::PasDefilement(
        zone, ScreenToClient(objet->DragPos), GetSystemMetrics(SM_CXVSCROLL),
        GetSystemMetrics(SM_CYHSCROLL), FTopLeft, {FFixedCols, FFixedRows},
        {std::max(FFixedCols, FColCount - 1), TopRowMax()},
        derniere >= 0 && derniere < FColCount - 1);
    if (coin != FTopLeft) MoveTopLeft(coin.X, coin.Y);
}

void TKorvaListe::DessinerRetourGlisser(TCanvas& ACanvas) {
    if (FRectRetourGlisser.IsEmpty()) return;
    GlisserListe::DessinerRetour(ACanvas, FRectRetourGlisser,
                                 TDropLinePosition(FLigneRetourGlisser), FRetourGlisserAccepte,
                                 CurrentPPI());
}

// --- export and measure ---

void TKorvaListe::CreerCanvasExport(TModeExport AMode) {
    TCanvas* reference = FBitmap->Canvas();
    // The cells' normal font: what the paint pass sets before each cell.
    TFont& police = *reference->Font();
    if (FPoliceCellules) {
        police.SetName(FPoliceCellules->Name());
        police.SetHeight(FPoliceCellules->Height());
    }
    // The style is cleared, because the last cell painted may have left the shared font bold and
    // the measures would be too wide.
    police.SetStyle({});
    // The first member owns the canvas, the second merely points to the one in use.
    FCanvasExportPropre = TCanvasExportCSV::CreateCanvas(reference, MargeCellule(),
                                                         FPeintres->EspaceElements(), AMode);
    FCanvasExport = FCanvasExportPropre.get();
}

void TKorvaListe::LibererCanvasExport() {
    // The pointer is cleared only when it leads to the canvas being freed; another canvas set in
    // the meantime stays in use.
    if (FCanvasExport == FCanvasExportPropre.get()) FCanvasExport = nullptr;
    FCanvasExportPropre.reset();
}

void TKorvaListe::PreparerCelluleExport(const TRect& ARect) {
    if (FCanvasExport) FCanvasExport->PrepareNextCellExportCSV(ARect);
}

void TKorvaListe::AjouterRectExport(const TRect& ARect) {
    if (FCanvasExport) FCanvasExport->UpdateRect(ARect);
}

int32_t TKorvaListe::LargeurExport() const {
    return FCanvasExport ? FCanvasExport->GetWidth() : 0;
}

TGraphic* TKorvaListe::ImageExport() const {
    return FCanvasExport ? FCanvasExport->Graphic() : nullptr;
}

String TKorvaListe::TexteExport() const {
    return FCanvasExport ? FCanvasExport->GetTexte() : String();
}

namespace {

// The export canvas a routine created, freed when it ends, also by an exception.
class TCanvasExportTemporaire {
public:
    // With ACreer false an outer routine has already set up a canvas: it is used as it is and left
    // for that routine to free.
    TCanvasExportTemporaire(TKorvaListe& AGrille, TModeExport AMode, bool ACreer)
        : FGrille(AGrille), FCree(ACreer) {
        if (FCree) FGrille.CreerCanvasExport(AMode);
    }
    ~TCanvasExportTemporaire() {
        if (FCree) FGrille.LibererCanvasExport();
    }
    TCanvasExportTemporaire(const TCanvasExportTemporaire&) = delete;
    TCanvasExportTemporaire& operator=(const TCanvasExportTemporaire&) = delete;

private:
    TKorvaListe& FGrille;
    bool FCree;
};

// The owner's data-source events around a walk of the rows, restored also by an exception.
class TParcoursDonnees {
public:
    explicit TParcoursDonnees(TKorvaListe& AGrille) : FGrille(AGrille) {}
    // The owner is asked to restore its position only if a row was visited, since nothing was
    // saved otherwise.
    ~TParcoursDonnees() {
        if (FDeplace && FGrille.SurRestaurerPointeurs) FGrille.SurRestaurerPointeurs();
    }
    TParcoursDonnees(const TParcoursDonnees&) = delete;
    TParcoursDonnees& operator=(const TParcoursDonnees&) = delete;
    // The first row saves the owner's position and goes to it; each later one is a step forward.
    // The rows must therefore be given in order.
    void Ligne(int32_t ACol, int32_t ARow) {
        if (!FDeplace) {
            FDeplace = true;
            if (FGrille.SurSauverPointeurs) FGrille.SurSauverPointeurs();
            if (FGrille.SurAccederAuPremier) FGrille.SurAccederAuPremier(TListCoord{ACol, ARow});
        } else if (FGrille.SurAvancer) {
            FGrille.SurAvancer(TListCoord{ACol, ARow});
        }
    }

private:
    TKorvaListe& FGrille;
    bool FDeplace = false;
};

} // namespace

// Fills M for one cell outside the paint structure, so that DessinerMetaCellule can paint it, even
// out of view. The same M is used again from row to row in the long walks.
void TKorvaListe::PreparerMetaCelluleExport(int32_t ACol, int32_t ARow, const TRect& ARect,
                                            TMetaInfosCell& M) {
    // A light reset: a full one costs two record copies a row, and a column that fills the
    // record resets it whole anyway; one that does not leaves it of no kind.
    M.FInitialized = true;
    M.FNumeroArticle = 0;
    M.FResultatGetInfosCell = false;
    M.FState = TListOrmelDrawState();
    // Only a grouping line of an earlier call left a record (the display table writes it
    // only when it answers one).
    if (M.FInfosCumul.Initialized || M.FInfosCumul.NumeroArticle != 0 ||
        M.FInfosCumul.FLevelMax > 0)
        LibererInfosCumul(M.FInfosCumul);
    M.FInfosCell.Invalider();
    M.AssignPosCellRect(ACol, ARow, ARect);
    M.FLeftCol = M.FRightCol = M.FPropagateToJ = ACol;
    M.FCadran = cCentral;
    M.FInfoCol = ColonneVisibleA(ACol);
    // Titles and rows out of range go on without a record: the column paints them itself.
    if (!M.FInfoCol || ARow < FFixedRows || ARow >= FRowCount) return;
    M.FNumeroArticle = NumeroDeLigne(ARow);
    // As the paint structure fills a data line: the grouping record when the column
    // completes it, else the column's record.
    if (M.FNumeroArticle != 0 && FInterfaceur &&
        FInterfaceur->GetInfoCumul(M.FNumeroArticle, M.FInfosCumul)) {
        // A column that does not complete the grouping record has nothing to show for the heading.
        // Both records are then emptied, so the cell is drawn as one without grouping.
        if (!M.FInfoCol->CompleterInfosCumul(M.FNumeroArticle, M.FInfosCumul, M.FInfosCell)) {
            LibererInfosCumul(M.FInfosCumul);
            M.FInfosCell = TypeInfosCell();
        } else {
            // A grouping cell even for a row the paint structure does not hold (out of view).
            M.FInfosCumul.Initialized = true;
        }
    } else {
        M.FResultatGetInfosCell =
            M.FInfoCol->GetInfosCell(M.FNumeroArticle, M.FState, M.FInfosCell);
        TCumulsListe::EtatCellule(M.FInfosCell, M.FState);
    }
    M.FInfosCell.FCellRect = ARect;
    M.FInfosCell.FCellPos = TPoint{ACol, ARow};
}

String TKorvaListe::TexteCellule(int32_t ACol, int32_t ARow,
                                 const TSurAccederHintEvent& ASurAccederHint, TObject* ASender) {
    // Gets a cell's text by painting it on an export canvas, so it is what the user sees, whatever
    // the column does to produce it. A position outside the grid gives an empty text.
    if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount) return {};
    // The rectangle starts at the origin: the text does not depend on the place, only on the size.
    const TRect rect{0, 0, GetColWidth(ACol), GetRowHeight(ARow)};
    TCanvasExportTemporaire canvas(*this, meCSV, FCanvasExport == nullptr);
    TMetaInfosCell meta;
    PreparerMetaCelluleExport(ACol, ARow, rect, meta);
    if (!meta.FInfoCol) return {};
    PreparerCelluleExport(rect);
    DessinerMetaCellule(FStructPaint.FDrawInfo, meta);
    String texte = TexteExport();
    // A cell that shows nothing but an image has no text: the title's hint or the owner's hint
    // stands in for it.
    if (!texte.empty() || !ImageExport()) return texte;
    // The qualified name calls the base class's version even when a derived column replaces it.
    if (ARow < FFixedRows) return meta.FInfoCol->TAbstractInfoColonne::HintCelluleTitre();
    if (!ASurAccederHint) return {};
    int32_t largeurSup = 0;
    // The owner counts columns and lines from 1.
    return ASurAccederHint(ASender, ACol + 1, ARow - FFixedRows + 1, meta.FInfoCol->Nom,
                           largeurSup);
}

String TKorvaListe::TexteCelluleSansRepetition(int32_t ACol, int32_t ARow,
                                               std::vector<String>& ADerniers,
                                               const TSurAccederHintEvent& ASurAccederHint,
                                               TObject* ASender) {
    // Leaves out a text equal to the one above it in the same column: A, A, B gives A, nothing, B.
    // The caller keeps ADerniers from row to row, and the list grows with the highest column seen.
    String texte = TexteCellule(ACol, ARow, ASurAccederHint, ASender);
    if (ACol < 0) return texte;
    if (ADerniers.size() <= size_t(ACol)) ADerniers.resize(size_t(ACol) + 1);
    if (texte == ADerniers[size_t(ACol)]) return {};
    ADerniers[size_t(ACol)] = texte;
    return texte;
}

// The text of a record in order of preference. HTML cells give their own export text, then the
// document's plain text, and as a last resort the text collected by painting them; other kinds
// convert themselves.
String TKorvaListe::TexteInfosCell(TypeInfosCell& AInfos) {
    if (!AInfos.Initialized()) return {};
    if (AInfos.FDrawCell != dwHtml) return AInfos.ToString(iceCsv);
    if (!AInfos.CustomExportCSV.empty()) return AInfos.CustomExportCSV;
    if (AInfos.FHtmlDoc) {
        String plain = AInfos.FHtmlDoc->ToPlainText(true, false);
        if (!plain.empty()) return plain;
    }
    // The HTML painted as the cell shows it, its texts collected.
    TCanvasExportTemporaire canvas(*this, meCSV, FCanvasExport == nullptr);
    PreparerCelluleExport(AInfos.FCellRect);
    DessinerDocumentHtml(AInfos.FTexte, AInfos.FCellRect);
    return TexteExport();
}

String TKorvaListe::TexteCelluleFixe(TAbstractInfoColonne* AColonne, uint32_t ANumero,
                                     TypeFixedCellKind AGenre, int32_t AIndex, int32_t ACol) {
    if (!AColonne) return {};
    TListOrmelDrawState etat;
    TypeInfosCell infos;
    if (AColonne->GetFixedInfosCell(ANumero, AGenre, AIndex, etat, infos))
        return TexteInfosCell(infos);
    // Without a record only a fixed bottom row can be read, by letting the column paint it. Other
    // fixed cells give an empty text.
    if (AGenre != fckFixedBottomRow || ACol < 0 || ACol >= FColCount) return {};
    const TRect rect{0, 0, GetColWidth(ACol), GetHauteurFixedBottomRow(AIndex)};
    TCanvasExportTemporaire canvas(*this, meCSV, FCanvasExport == nullptr);
    PreparerCelluleExport(rect);
    AColonne->DessinerFixedBottomRow(ACol, AIndex, rect, etat);
    return TexteExport();
}

String TKorvaListe::TexteTitreAtypique(TAbstractInfoColonne* AColonne, int32_t AIndex) {
    TListOrmelDrawState etat;
    TypeInfosCell infos;
    if (!AColonne || !AColonne->GetTitleInfosCellAtypique(AIndex, etat, infos)) return {};
    return TexteInfosCell(infos);
}

String TKorvaListe::TexteTitreBas(TAbstractInfoColonne* AColonne, int32_t AIndex) {
    TListOrmelDrawState etat;
    TypeInfosCell infos;
    if (!AColonne || !AColonne->GetFixedBottomTitleInfosCell(AIndex, etat, infos)) return {};
    return TexteInfosCell(infos);
}

// Collects one record per grid row into FCellsColonne, fixed rows included with empty records, so
// the index of a record is its row. Earlier content is replaced.
void TKorvaListe::InfosCellsColonne(int32_t ACol, int32_t AMode) {
    if (ACol < 0 || ACol >= FColCount) return;
    TListOrmelDrawInfo info;
    // The geometry is taken for a very large window, so that it does not depend on the size of the
    // real one.
    CalcDrawInfoXY(info, 65535, 65535, 0);
    FCellsColonne.clear();
    FCellsColonne.reserve(size_t(std::max(0, FRowCount)));
    const TModeExport mode = AMode == 1 ? meCalcInfoCell : meInfosCell;
    // A canvas that is already collecting records is used again; one in another mode is not
    // suited, and a new one takes its place for the walk.
    const bool collecte = FCanvasExport && (FCanvasExport->ModeExport() == meCalcInfoCell ||
                                            FCanvasExport->ModeExport() == meInfosCell);
    TCanvasExportTemporaire canvas(*this, mode, !collecte);
    const TNumerosEnBloc numeros(*this, FRowCount - FFixedRows);
    TParcoursDonnees parcours(*this);
    TRect rect{0, 0, GetColWidth(ACol), FRowCount > 0 ? GetRowHeight(0) : 0};
    const int32_t trait = info.EffectiveHorzLineWidth;
    TMetaInfosCell meta;
    for (int32_t r = 0; r < FRowCount; ++r) {
        if (r >= FFixedRows) parcours.Ligne(ACol, r);
        PreparerCelluleExport(rect);
        TypeInfosCell infos;
        if (r >= FFixedRows) {
            PreparerMetaCelluleExport(ACol, r, rect, meta);
            // The record is taken when the column gives one. Otherwise the cell is painted, and
            // the text it left makes a plain left-aligned record; a cell without text stays empty.
            if (meta.FInfosCell.Initialized()) {
                infos = meta.FInfosCell;
            } else if (meta.FInfoCol) {
                // A column that paints its cells itself: the record is what the painting left.
                DessinerMetaCellule(info, meta);
                const String texte = TexteExport();
                if (!texte.empty()) infos.CreateStd(texte, taLeftJustify, {});
            }
        }
        infos.FCellRect = rect;
        infos.FCellPos = TPoint{ACol, r};
        FCellsColonne.push_back(std::move(infos));
        // The next rectangle starts below this one and its line, as if the whole column stood on
        // one long page.
        const int32_t suivante = r + 1 < FRowCount ? GetRowHeight(r + 1) : 0;
        rect.Top = rect.Bottom + trait;
        rect.Bottom = rect.Top + suivante;
    }
}

TypeDrawCell TKorvaListe::TypeDominant(const std::vector<TypeInfosCell>& ACellules) {
    return MesureColonnes::TypeDominant(ACellules);
}

int32_t TKorvaListe::MesurerColonneParPeinture(int32_t ACol) {
    // Measures a column by painting its rows, titles included, on a canvas that records widths.
    // The widest one is returned, or 0 when nothing was painted.
    TCanvasExportTemporaire canvas(*this, meCalcSize, true);
    const TNumerosEnBloc numeros(*this, FRowCount - FFixedRows);
    TParcoursDonnees parcours(*this);
    const int32_t largeurColonne = GetColWidth(ACol);
    int32_t largeur = 0;
    TMetaInfosCell meta;
    for (int32_t r = 0; r < FRowCount; ++r) {
        // A hidden row shows nothing to fit.
        const int32_t hauteur = GetRowHeight(r);
        if (hauteur <= 0) continue;
        if (r >= FFixedRows) parcours.Ligne(ACol, r);
        const TRect rect{0, 0, largeurColonne, hauteur};
        PreparerMetaCelluleExport(ACol, r, rect, meta);
        if (!meta.FInfoCol) continue;
        PreparerCelluleExport(rect);
        DessinerMetaCellule(FStructPaint.FDrawInfo, meta);
        largeur = std::max(largeur, LargeurExport());
    }
    return largeur;
}

// Looks for a width in three places and stops at the first that answers: the owner's event, the
// column's description, then the painting of the rows. The result is brought within the column's
// limits, and is applied only on request.
int32_t TKorvaListe::LargeurOptimaleColonne(int32_t ACol, bool AAppliquer) {
    if (ACol < 0 || ACol >= FColCount) return 0;
    int32_t largeur = 0;
    if (OnCalcColWidth) {
        bool continuer = true;
        OnCalcColWidth(this, ACol, largeur, continuer);
        // The handler can end the search; its width is then returned as it is, neither limited nor
        // applied.
        if (!continuer) return largeur;
    }
    if (largeur <= 0)
        if (TAbstractInfoColonne* colonne = ColonneVisibleA(ACol))
            largeur = colonne->LargeurOptimale();
    // Every row painted on a measuring canvas, the fixed bottom rows too: the widest wins.
    if (largeur <= 0) {
        largeur = MesurerColonneParPeinture(ACol);
        int32_t dispo = 0;
        MesurerLignesBas(ColonneVisibleA(ACol), ACol, largeur, dispo);
    }
    // No source gave a width, for example in an empty column, and the present one stays.
    if (largeur <= 0) return 0;
    largeur = MesureColonnes::LargeurFinale(BornesLargeurColonne(ACol, largeur), MargeCellule(),
                                            AAppliquer, FDefaultRowHeight, ClientWidth());
    if (AAppliquer) {
        // SetColWidth is left out for an equal width, so that no size event is raised; the repaint
        // is still made.
        if (largeur == GetColWidth(ACol))
            Repeindre();
        else
            SetColWidth(ACol, largeur);
    }
    return largeur;
}

// --- in-cell controls ---

int32_t TKorvaListe::AjouterControle(TDrawControl* AControl, int32_t ALayer, int32_t AZone) {
    // Takes over the control: the layer frees it. The functions set here are the control's link to
    // the grid: when it may draw or move, the zoom and the font. The index returned holds until an
    // entry of the layer is removed.
    if (!AControl) return -1;
    const bool duProprietaire = FSkinListe != nullptr && AControl->Hote == Parent();
    AControl->OnPeutDessiner = [this, duProprietaire](TObject* ASender) {
        const auto* c = static_cast<TDrawControl*>(ASender);
        // During a pass the grid draws the controls itself, into the bitmap, so a control that
        // wants to draw on its own has to wait.
        if (c->Hote == this) return !FDansEvenementListe && !FEnPeinture && !EstCanvasVirtuel();
        if (duProprietaire) return !EstCanvasVirtuel();
        return false;
    };
    AControl->OnPeutDeplacer = [this, duProprietaire](TObject* ASender) {
        const auto* c = static_cast<TDrawControl*>(ASender);
        return (c->Hote == this || duProprietaire) && !FDescriptionsPourCopie;
    };
    AControl->OnApresDessin = [this](TObject* ASender) {
        if (static_cast<TDrawControl*>(ASender)->Hote == this) EffacerCalque();
    };
    AControl->OnZoom = [this](TObject*) { return FFacteurZoom; };
    AControl->OnPolice = [this](TObject* ASender) {
        auto* c = static_cast<TDrawControl*>(ASender);
        TCanvas* cible = c->GetCanvas();
        TCanvas* source = GetCanvas();
        if (!cible || !source) return;
        // When both are the same canvas its font is already the right one.
        if (cible != source) cible->Font()->Assign(source->Font());
        int32_t basTitres = 0;
        for (int32_t r = 0; r < FFixedRows && r < FRowCount; ++r)
            basTitres += GetRowHeight(r);
        // A control that can look like a title does so when it stands on a title row; it then
        // takes the title's colour, and the others the colour that goes with their enabled state.
        const bool titre =
            c->Hote == this && dynamic_cast<IAccepterLookTitre*>(c) && c->Position.Y < basTitres;
        cible->Font()->SetColor(titre ? CouleurPoliceTitre()
                                      : KtJeuxCouleurs::CouleurTexte(c->GetEnabled()));
    };
    TCoucheControles& couche = Couche(ALayer);
    couche.push_back(TControleCouche{std::unique_ptr<TDrawControl, TLiberateurControle>(AControl),
                                     TypeDrawCtrlKind(std::clamp(AZone, 0, 4))});
    return int32_t(couche.size()) - 1;
}

TKorvaListe::TCanvasControles TKorvaListe::CanvasControles(int32_t AZone) {
    return TCanvasControles{FBitmap->Canvas(), Canvas(), this, AZone == 1 || AZone == 4};
}

namespace {
// The toolkit's pointing-hand cursor of clickable things.
constexpr TCursor kCurseurClic = 25;
} // namespace

template <class T>
T* TKorvaListe::CreerControle(int32_t AZone) {
    // Makes a control for a zone and gives it to the layer of that zone. The returned pointer is
    // for setting it up; the layer remains the owner.
    const TCanvasControles c = CanvasControles(AZone);
    T* controle = Creer<T>(c.Parent, c.Canvas, c.CanvasFenetre, c.ModeSurvol, kCurseurClic);
    AjouterControle(controle, CoucheDeZone(AZone), AZone);
    return controle;
}

TCellButton* TKorvaListe::AjouterBouton(const String& ANom, const String& AImageRessource,
                                        const String& AHint, TNotifyEvent AOnClick, int32_t AZone) {
    // The text, the hint and the handler are set after the control has joined its layer. The size
    // comes from the image, since none is given here.
    auto* b = CreerControle<TCellButton>(AZone);
    b->Nom = ANom;
    b->Hint = AHint;
    b->OnClick = std::move(AOnClick);
    b->SetImageRessource(AImageRessource);
    return b;
}

TCellGroupedButton* TKorvaListe::AjouterBoutonGroupe(const String& ANom, TNotifyEvent AOnClick,
                                                     int32_t AZone) {
    auto* b = CreerControle<TCellGroupedButton>(AZone);
    b->Nom = ANom;
    b->OnClick = std::move(AOnClick);
    b->SetHauteur(TailleStandardControle(0));
    return b;
}

TDrawZoneRects* TKorvaListe::AjouterZoneRects(TNotifyEvent AOnClick, int32_t AZone) {
    auto* z = CreerControle<TDrawZoneRects>(AZone);
    z->OnClick = std::move(AOnClick);
    z->SetHauteur(TailleStandardControle(0));
    return z;
}

TCellComboBox* TKorvaListe::AjouterComboBox(const String& ANom, const String& AHint,
                                            std::function<void(TObject*, int32_t)> AEvenement,
                                            int32_t AZone) {
    auto* c = CreerControle<TCellComboBox>(AZone);
    c->Nom = ANom;
    c->Hint = AHint;
    c->OnChange = std::move(AEvenement);
    // One drop-down list for all the combo boxes of the grid, made with the first.
    if (!FListeDeroulante)
        FListeDeroulante = std::unique_ptr<TAutoCloseListBoxAbstractLinker,
                                           void (*)(TAutoCloseListBoxAbstractLinker*)>(
            Creer<TAutoCloseListBoxAbstractLinker>(this),
            [](TAutoCloseListBoxAbstractLinker* l) { l->Free(); });
    c->Liste = FListeDeroulante.get();
    return c;
}

TCellButton* TKorvaListe::AjouterBoutonEllipse(const String& ANom, const String& AHint,
                                               TNotifyEvent AOnClick, int32_t AZone) {
    // Made as a button without a glyph, which gives it the standard size, and then switched to
    // showing points.
    TCellButton* b = AjouterBoutonGlyphe(ANom, 0, AHint, std::move(AOnClick), 0, 0, AZone);
    b->SetBoutonPoints(true);
    return b;
}

TCellButton* TKorvaListe::AjouterBoutonGlyphe(const String& ANom, TypeCodeChar AGlyphe,
                                              const String& AHint, TNotifyEvent AOnClick,
                                              int32_t ALargeur, int32_t AHauteur, int32_t AZone) {
    TypeInfoChar haut;
    haut.CreateBasic(AGlyphe, clNone, efsNormal, rNormal);
    return AjouterBoutonPictos(ANom, haut, TypeInfoChar(), AHint, std::move(AOnClick), ALargeur,
                               AHauteur, AZone);
}

TCellButton* TKorvaListe::AjouterBoutonGlyphes(const String& ANom, TypeCodeChar AGlyphe,
                                               TypeCodeChar AGlypheBas, const String& AHint,
                                               TNotifyEvent AOnClick, int32_t ALargeur,
                                               int32_t AHauteur, int32_t AZone) {
    TypeInfoChar haut, bas;
    haut.CreateBasic(AGlyphe, clNone, efsNormal, rNormal);
    bas.CreateBasic(AGlypheBas, clNone, efsNormal, rNormal);
    return AjouterBoutonPictos(ANom, haut, bas, AHint, std::move(AOnClick), ALargeur, AHauteur,
                               AZone);
}

TCellButton* TKorvaListe::AjouterBoutonPictos(const String& ANom, const TypeInfoChar& APicto,
                                              const TypeInfoChar& APictoBas, const String& AHint,
                                              TNotifyEvent AOnClick, int32_t ALargeur,
                                              int32_t AHauteur, int32_t AZone) {
    auto* b = CreerControle<TCellButton>(AZone);
    b->Nom = ANom;
    b->Hint = AHint;
    b->OnClick = std::move(AOnClick);
    // The glyph's ratio (large, normal, medium, small) is the size class.
    const int32_t standard = TailleStandardControle(int32_t(APicto.FRatio));
    b->SetInfosChar(APicto, APictoBas, AHauteur > 0 ? AHauteur : standard,
                    ALargeur > 0 ? ALargeur : standard);
    return b;
}

TCellCheckbox* TKorvaListe::AjouterCaseACocher(const String& ANom, const String& ALibelle,
                                               const String& AHint, TNotifyEvent AOnClick,
                                               int32_t AZone) {
    auto* c = CreerControle<TCellCheckbox>(AZone);
    c->Nom = ANom;
    c->Hint = AHint;
    c->OnClick = std::move(AOnClick);
    c->SetCaption(ALibelle);
    return c;
}

TCellRadioButton* TKorvaListe::AjouterBoutonRadio(const String& ANom, const String& ALibelle,
                                                  const String& AHint, int32_t AGroupe,
                                                  TNotifyEvent AOnClick, int32_t AZone) {
    auto* r = CreerControle<TCellRadioButton>(AZone);
    r->Nom = ANom;
    r->Hint = AHint;
    r->OnClick = std::move(AOnClick);
    r->SetCaption(ALibelle);
    r->Groupe = AGroupe;
    // Checking goes through the grid, because a radio button does not know the others of its
    // group.
    r->OnCocher = [this](TObject* ASender) { CocherRadio(ASender); };
    return r;
}

void TKorvaListe::CocherRadio(TObject* ASender) {
    auto* coche = static_cast<TDrawRadioButton*>(ASender);
    // Unchecks the other buttons of the group in all three layers, since a group may be spread
    // over several zones. When the sender was unchecked, only the repaint remains to be done.
    if (coche->Checked)
        for (TCoucheControles& couche : FCouches)
            for (TControleCouche& c : couche) {
                auto* radio = dynamic_cast<TDrawRadioButton*>(c.Controle.get());
                // Checked set straight: SetChecked would come back here.
                if (radio && radio != coche && radio->Groupe == coche->Groupe)
                    radio->Checked = false;
            }
    Repeindre();
}

TCellToggleSwitch* TKorvaListe::AjouterInterrupteur(const String& ANom, const String& ALibelleActif,
                                                    const String& ALibelleInactif,
                                                    const String& AHint, TNotifyEvent AOnClick,
                                                    int32_t AZone) {
    auto* s = CreerControle<TCellToggleSwitch>(AZone);
    s->Nom = ANom;
    s->Hint = AHint;
    s->OnClick = std::move(AOnClick);
    s->LibelleDroit = ALibelleActif;
    s->LibelleGauche = ALibelleInactif;
    return s;
}

TCellImage* TKorvaListe::AjouterImageRessource(const String& ANom, const String& AImageRessource,
                                               const String& AHint, int32_t AZone) {
    auto* i = CreerControle<TCellImage>(AZone);
    i->Nom = ANom;
    i->Hint = AHint;
    i->SetImageRessource(AImageRessource);
    return i;
}

TCellImage* TKorvaListe::AjouterImageGlyphe(const String& ANom, const TypeInfoChar& APicto,
                                            const String& AHint, int32_t ATaille, int32_t AZone) {
    auto* i = CreerControle<TCellImage>(AZone);
    i->Nom = ANom;
    i->Hint = AHint;
    i->SetInfoChar(APicto, ATaille > 0 ? ATaille : TailleStandardControle(1));
    return i;
}

TCellZoneClick* TKorvaListe::AjouterZoneClic(const String& ANom, const String& AHint,
                                             TNotifyEvent AOnClick, int32_t AZone) {
    auto* z = CreerControle<TCellZoneClick>(AZone);
    z->Nom = ANom;
    z->Hint = AHint;
    z->OnClick = std::move(AOnClick);
    return z;
}

TDrawEdit* TKorvaListe::AjouterEdit(const String& ANom, const String& AHint,
                                    TNotifyEvent AEvenement, int32_t AZone) {
    auto* e = CreerControle<TDrawEdit>(AZone);
    e->Nom = ANom;
    e->Hint = AHint;
    e->OnClick = std::move(AEvenement);
    e->SetHauteur(TailleStandardControle(0));
    return e;
}

void TKorvaListe::ViderControles() {
    // These two point at controls that are about to be freed, so they are cleared first.
    FControleCapture = nullptr;
    FControleSurvole = nullptr;
    for (TCoucheControles& couche : FCouches)
        couche.clear();
}

// Returns the place that the control had in its layer, or -1 when the grid does not hold it. The
// entry's removal frees the control, so the pointer must not be used afterwards.
int32_t TKorvaListe::SupprimerControle(TDrawControl* AControle) {
    for (TCoucheControles& couche : FCouches)
        for (size_t i = 0; i < couche.size(); ++i)
            if (couche[i].Controle.get() == AControle) {
                if (FControleCapture == AControle) FControleCapture = nullptr;
                if (FControleSurvole == AControle) FControleSurvole = nullptr;
                couche.erase(couche.begin() + std::ptrdiff_t(i));
                return int32_t(i);
            }
    return -1;
}

void TKorvaListe::SupprimerControlesClasse(TClass AClasse) {
    for (TCoucheControles& couche : FCouches)
        for (size_t i = couche.size(); i-- > 0;) {
            TDrawControl* c = couche[i].Controle.get();
            if (!c || !c->InheritsFrom(AClasse)) continue;
            if (FControleCapture == c) FControleCapture = nullptr;
            if (FControleSurvole == c) FControleSurvole = nullptr;
            couche.erase(couche.begin() + std::ptrdiff_t(i));
        }
}

bool TKorvaListe::ListeDeroulanteVisible() {
    return FListeDeroulante && FListeDeroulante->DroppedDown();
}

TDrawControl* TKorvaListe::TrouverControle(const String& ANom, TClass AClasse) {
    // Layers are searched in order and the first match is returned. The class is part of the
    // search, so two controls of different kinds may share a name.
    for (TCoucheControles& couche : FCouches)
        for (TControleCouche& c : couche)
            if (c.Controle && c.Controle->InheritsFrom(AClasse) && c.Controle->Nom == ANom)
                return c.Controle.get();
    return nullptr;
}

TDrawButton* TKorvaListe::TrouverBouton(const String& ANom) {
    // The cast is sound because the search accepted only controls that inherit from the button
    // class.
    return static_cast<TDrawButton*>(TrouverControle(ANom, TDrawButton::ClassInfo()));
}

TypeDrawCtrlKind TKorvaListe::GenreControle(TDrawControl* AControl, int32_t AZone) {
    // The kind is worked out from the control's state and the zone asked about; the one stored in
    // the layer is not used here.
    const bool survol = AControl->Etats.Contient(edcModeSurvol);
    if (AZone < 1 || AZone > 3) return survol ? dckInnerCellsOverlay : dckInnerCells;
    if (survol) return dckFixedCellsOverlay;
    return AZone == 2 ? dckFixedBottomCells : dckFixedRightCells;
}

// The first control in layer order that accepts the point wins. Hidden ones are passed over, and
// disabled ones too unless ATous is set.
TDrawControl* TKorvaListe::ControleEnPoint(int32_t X, int32_t Y, int32_t AZone, int32_t AMode,
                                           bool ATous) {
    const TControlesZone z = ControlesDeZone(AZone, AMode);
    if (!z.Controles) return nullptr;
    for (TControleCouche& c : *z.Controles) {
        TDrawControl* d = c.Controle.get();
        if (!d || !z.Genres.Contient(GenreControle(d, AZone))) continue;
        if (!d->GetVisible() || (!ATous && !d->GetEnabled())) continue;
        if (d->ContientPoint(TPoint{X, Y})) return d;
    }
    return nullptr;
}

// Collects the control's wishes and the standard sizes, lets ControlesCellule work out the place,
// and applies it. The rectangle is also returned, so the caller knows what room is left.
TRect TKorvaListe::PlacerControle(TDrawControl* AControl, const TRect& ACellRect,
                                  TAlignment AHAlign, TVerticalAlignment AVAlign, bool AAvecMarge,
                                  bool ASansMarge) {
    ControlesCellule::TypePlacement p;
    p.Cellule = ACellRect;
    p.HAlign = AHAlign;
    p.VAlign = AVAlign;
    p.AvecMarge = AAvecMarge;
    p.SansMarge = ASansMarge;
    p.MargeCellule = MargeCellule();
    const auto* bouton = dynamic_cast<TDrawButton*>(AControl);
    p.AvecCadre = bouton && bouton->AvecCadre;
    // The inputs take the cell's width.
    p.Etire = dynamic_cast<TDrawEdit*>(AControl) || dynamic_cast<TDrawCombobox*>(AControl);
    p.LargeurNaturelle = AControl->LargeurSouhaitee();
    p.Largeur = AControl->GetLargeur();
    p.Hauteur = AControl->GetHauteur();
    p.TailleClasse3 = TailleStandardControle(3);
    p.TailleClasse0 = TailleStandardControle(0);
    const TRect r = ControlesCellule::Placer(p);
    AControl->SetBounds(r);
    return r;
}

bool TKorvaListe::AppuyerControle(TShiftState AShift, int32_t X, int32_t Y) {
    TDrawControl* c = ControleSousPoint(TPoint{X, Y}, ZoneDuPoint(TPoint{X, Y}));
    if (!c) return false;
    // A control that cannot be clicked still takes the press, so the cell under it is not
    // selected, but it is not captured.
    if (c->EstCliquable()) {
        FControleCapture = c;
        c->MouseDown(AShift, X, Y);
    }
    return true;
}

bool TKorvaListe::RelacherControle(TShiftState AShift, int32_t X, int32_t Y) {
    TDrawControl* c = FControleCapture;
    if (!c) return false;
    // Cleared before the click: the handler may remove the control or start another press.
    FControleCapture = nullptr;
    // Released over it: its click; elsewhere only the end of the press.
    if (c->ContientPoint(TPoint{X, Y}))
        c->Click();
    else
        c->MouseUp(AShift, X, Y);
    RafraichirFenetre();
    return true;
}

// --- in-cell editing ---

bool TKorvaListe::EditerCelluleDepuis(const TListCoord& ACell, uint8_t AOrigine, int32_t X,
                                      int32_t Y) {
    return TEditionListe::EditerCelluleDepuis(*this, ACell, AOrigine, X, Y);
}

bool TKorvaListe::EstCelluleModifiable(const TListCoord& ACell) {
    return AutoriserModification(ACell);
}

void TKorvaListe::DebuterEditionCellule(const TListCoord& ACell) {
    TEditionListe::DebuterEditionCellule(*this, ACell);
}

void TKorvaListe::TerminerEditionCellule() {
    TEditionListe::TerminerEditionCellule(*this);
}

void TKorvaListe::ReprendreEditionCellule(const TListCoord& ACell) {
    // The old edit is closed first and the cell brought into view before the new one opens, since
    // the editor is placed on the cell's rectangle as it is at that moment.
    TerminerEditionCellule();
    ClampInView(ACell);
    DebuterEditionCellule(ACell);
}

void TKorvaListe::AppliquerEdition(TAbstractInfoColonne* AColonne, int32_t ACol, int32_t ARow,
                                   TypeToucheDeValidation& AToucheFinale, bool& AContinuerEdition,
                                   uint8_t AMode, const TRect& ARect, std::vector<int32_t>& AIds) {
    TEditionListe::AppliquerEdition(*this, AColonne, ACol, ARow, AToucheFinale, AContinuerEdition,
                                    AMode, ARect, AIds);
}

bool TKorvaListe::EditionLigneCreation() const {
    return FEditionEnCours && EstLigneCreation(FCelluleEditee);
}

void TKorvaListe::DessinerCadreEdition() {
    TEditionListe::DessinerCadreEdition(*this);
}

TRect TKorvaListe::RectLigneTexte(const TRect& ARect, int32_t AMarge) {
    TCanvas* c = GetCanvas();
    // The sample has a capital and a letter that goes below the line, so its height stands for a
    // full line of text. Without a canvas the rectangle's height is used.
    const int32_t hauteur = c ? c->TextHeight(u"Ag") : ARect.Height();
    return EditionListe::RectLigneTexte(ARect, AMarge, hauteur);
}

void TKorvaListe::DessinerTraitSeparation(int32_t X1, int32_t Y, int32_t X2) {
    TCanvas* c = GetCanvas();
    if (!c) return;
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(KtJeuxCouleurs::GrisNeutres[5]);
    c->FillRect(TRect{X1, Y, X2, Y + std::max(1, KtControlsUtils::DpiEcran(1))});
}

void TKorvaListe::CreerElement(int32_t ACol) {
    TLigneCreationListe::CreerElement(*this, ACol);
}

int32_t TKorvaListe::BordGaucheCreation() {
    return TLigneCreationListe::BordGaucheCreation(*this);
}

// --- hints and hover ---

String TKorvaListe::HtmlHintCellule(const String& ATexte, const TColorsArray& ACouleurs,
                                    const TFontStyles* AStyle) {
    return BullesListe::HtmlHint(ATexte, ACouleurs, AStyle, Font()->Size(), true, 0);
}

String TKorvaListe::HtmlHintTexte(const String& ATexte, const TColorsArray& ACouleurs,
                                  const TFontStyles* AStyle, int32_t ATaille) {
    return BullesListe::HtmlHint(ATexte, ACouleurs, AStyle, Font()->Size(), false, ATaille);
}

void TKorvaListe::CMHintShow(TMessage& AMessage) {
    // The inherited handling runs first and fills in the standard hint, which is then replaced. No
    // hint is worked out during a drag.
    DispatchHerite(TKorvaListe::ClassInfo(), AMessage);
    auto* info = reinterpret_cast<THintInfo*>(AMessage.LParam);
    if (!info || Dragging()) return;
    CalculerHint(*info);
}

String TKorvaListe::HintEnPoint(const TPoint& APoint) {
    // Builds the structure that the system would send, so code can ask for a hint without a mouse
    // event.
    THintInfo info;
    info.HintControl = this;
    info.CursorPos = APoint;
    CalculerHint(info);
    return info.HintStr;
}

void TKorvaListe::CalculerHint(THintInfo& AInfo) {
    // The sources are tried from the most precise to the most general: an element of an HTML cell,
    // a drawn control, a zone noted by the painters, a grouping button or bottom row, then the
    // owner. The first text found is used.
    const TPoint p = AInfo.CursorPos;
    String hint;
    // The first cell document with an element there: the nearest titled node, a link
    // showing its address rather than its title.
    for (THtmlDocument* document : FPeintresHtml->FDocumentsHtml) {
        THtmlContent* noeud = nullptr;
        if (!document || !document->HitTest(p.X, p.Y, noeud) || !noeud) continue;
        // An element without a title may sit inside one that has one, so the search climbs through
        // the parents.
        for (THtmlContent* n = noeud; n; n = n->Parent()) {
            const String titre = n->Title();
            if (titre.empty()) continue;
            auto* lien = dynamic_cast<THtmlInLine*>(n);
            hint = lien && lien->InLineType() == hiA && !lien->URL().empty()
                       ? BullesListe::HintLien(lien->URL())
                       : titre;
            break;
        }
        break;
    }
    if (hint.empty()) {
        if (TDrawControl* controle = ControleSousPoint(p, ZoneDuPoint(p)))
            hint = HtmlHintCellule(controle->GetHintEn(p.X, p.Y), {clNone, clNone, clNone});
    }
    if (hint.empty()) {
        const int32_t i = BullesListe::ZoneHintEnPoint(FDrawHints, p, ClientWidth());
        if (i >= 0) hint = FDrawHints[size_t(i)].FTexte;
    }
    // True means that the hint is already in place, so the steps below are left out.
    if (hint.empty() && HintCumulOuBas(AInfo)) return;
    if (!hint.empty()) {
        AInfo.HintStr = hint;
    } else {
        AInfo.HintStr.clear();
        const TListCoord cell = CalcCoordFromPoint(p.X, p.Y);
        // While a row or column is being sized or moved the owner is not asked, and the hint stays
        // empty.
        if (!(FEtatSuivi >= 1 && FEtatSuivi <= 4) && cell.X >= 0 && cell.Y >= 0) {
            HintProprietaire(AInfo, cell);
            // The owner's text of a cell is read by painting it on an export canvas, which
            // lays the cell's HTML document out again at its own width: the next pass puts
            // the documents back where the window shows them, for their hit tests.
            if (!FPeintresHtml->FDocumentsHtml.empty()) Invalidate();
        }
    }
    if (TPeintresCellules::TracePeintureActive) {
        const TListCoord cell = CalcCoordFromPoint(p.X, p.Y);
        AInfo.HintStr =
            BullesListe::AjouterProceduresPeinture(AInfo.HintStr, ProceduresPeintureCellule(cell));
        AInfo.HintStr = HintDebugCellule(AInfo.HintStr, p.X, p.Y);
    }
    AInfo.ReshowTimeout = BullesListe::DelaiReaffichage(AInfo.HintStr);
}

TColor TKorvaListe::CouleurCadreSurvol() const {
    return FOrmelOptions.Contient(SansSelection) ? KtJeuxCouleurs::GrisNeutres[7]
                                                 : FPeintres->CouleurSelectionCourante();
}

void TKorvaListe::DessinerCadreSurvol(TCanvas& ACanvas, const TRect& ARect) {
    if (ARect.IsEmpty()) return;
    // A veil without a fill colour: the frame alone.
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(CouleurCadreSurvol());
    ACanvas.FrameRect(ARect);
}

void TKorvaListe::OublierSurvol() {
    // Forgets what the hover was showing without asking for a redraw. Callers that have something
    // on the screen clear the overlays as well.
    FFlagsSurvol = 0;
    FRectCadreSurvol = TRect();
    ReinitialiserSurvol();
}

void TKorvaListe::QuitterSurvol() {
    // Costs nothing when no hover is shown, which matters because it is called for each move with
    // a button held.
    if (!FCalqueSurvol && FFlagsSurvol == 0) return;
    EffacerSurvol();
    EffacerCalque();
}

// The frame covers the cell, the row or the column according to the kind of selection, so it shows
// what a click would select. It is then cut to the data area, so it does not run over the titles
// or past the last column.
TRect TKorvaListe::RectCadreSurvol(const TListCoord& ACell, TypeCellSelectKind AGenre) {
    const TListOrmelDrawInfo& I = FStructPaint.FDrawInfo;
    TRect r = CellRect(ACell.X, ACell.Y, true);
    r.Right += I.EffectiveVertLineWidth;
    r.Bottom += I.EffectiveHorzLineWidth;
    const int32_t gauche = FFixedCols > 0 ? CellRect(FFixedCols - 1, ACell.Y).Right : 0;
    const int32_t haut = FFixedRows > 0 ? CellRect(ACell.X, FFixedRows - 1).Bottom : 0;
    const int32_t droite = std::min(ClientWidth(), PeintureListe::LargeurColonnes(FStructPaint));
    const int32_t bas = std::min(ClientHeight(), I.ListHeight);
    if (AGenre == ctkRow) {
        r.Left = gauche;
        r.Right = droite;
    } else if (AGenre == ctkCol) {
        r.Top = haut;
        r.Bottom = bas;
    }
    // Clipped to the data area.
    r.Left = std::max(r.Left, gauche);
    r.Top = std::max(r.Top, haut);
    r.Right = std::min(r.Right, droite);
    r.Bottom = std::min(r.Bottom, bas);
    return r;
}

// Looks for a hint on a button of a grouping line, then on a fixed bottom row. True ends the
// search for a hint, even if the text found is empty.
bool TKorvaListe::HintCumulOuBas(THintInfo& AInfo) {
    const TPoint p = AInfo.CursorPos;
    const TListCoord cell = CalcCoordFromPoint(p.X, p.Y);
    if (EstLigneDonnees(cell.Y) && cell.X >= 0) {
        const TMetaInfosCell* m = MetaCelluleCouvrante(cell);
        TypeInfoCumul cumul;
        TypeBoutonCumul bouton{};
        String texte;
        if (m && InfosCumulLigne(cell.Y, cumul) && cumul.FLevel < cumul.FLevelMax &&
            BoutonCumulEnX(cumul, p.X, bouton) >= 0 &&
            HintBoutonCumul(NumeroDeLigne(cell.Y), bouton, texte)) {
            AInfo.HintStr = texte;
            return true;
        }
    }
    if (const TMetaInfosCell* m = MetaCelluleEnPoint(p, cBottom); m && m->FInfoCol) {
        // Bottom rows are numbered after the grid's rows, so the subtraction gives back their own
        // index from 0.
        AInfo.HintStr = m->FInfoCol->HintFixedBottomRow(m->FPositionCell.Y - FRowCount);
        return true;
    }
    return false;
}

String TKorvaListe::HintDebugCellule(const String& AHint, int32_t X, int32_t Y) {
    using KtHTMLUtils::EchapperHtml;
    String html;
    // The hint may be HTML already or plain text; both are brought to HTML so that the table can
    // be added below.
    if (KtHTMLUtils::EstMarqueHtml(AHint)) {
        int32_t taille = 0;
        html = KtHTMLUtils::RetirerMarqueHtml(AHint, taille, 0);
    } else {
        html = KtHTMLUtils::TexteVersHtml(AHint);
    }
    if (html.empty()) html = u"<i>Pas de hint sur place suffisante</i>";
    html += u"<table style=\"border: 1px black solid; font-family: courier new; margin-top: "
            u"12px;\">";
    auto entete = [&](const String& ATitre) {
        html += Format(u"<tr><th colspan=\"2\" style=\"font-weight: bold; background-color: "
                       u"gray; color: white;\">%s</th>",
                       {ATitre});
    };
    auto rangee = [&](const String& ANom, const String& AValeur) {
        // Values are escaped, since names and texts may contain characters that HTML would read as
        // tags.
        html += Format(u"<tr><td>%s</td><td>%s</td>", {ANom, EchapperHtml(AValeur)});
    };
    const TListCoord cell = CalcCoordFromPoint(X, Y);
    TAbstractInfoColonne* colonne = cell.X >= 0 ? ColonneVisibleA(cell.X) : nullptr;
    if (colonne && cell.Y >= 0) {
        entete(u"Info colonne");
        rangee(u"ClassName", colonne->ClassName());
        rangee(u"Nom", colonne->Nom);
        rangee(u"Titre Long", colonne->TitreLong);
        rangee(u"Titrel Court", colonne->TitreCourt);
        entete(u"DrawCell");
        rangee(u"Coord", Format(u"Col %d, Row %d", {cell.X, cell.Y}));
        rangee(u"Rang", IntToStr(cell.Y - FFixedRows + 1));
        if (IInterfaceurListe* interfaceur = Interfaceur()) {
            entete(u"Interfaceur liste");
            if (interfaceur->GetIndexAffichage()) {
                rangee(u"Numero", IntToStr(int64_t(NumeroDeLigne(cell.Y))));
                rangee(u"GestionParente", interfaceur->EstArbre() ? u"True" : u"False");
            } else {
                html += u"<tr><td><span style=\"color: red;\">SansIndexAffichage</td><td></td>";
            }
        }
        TypeInfosCell infos;
        bool decrite = false;
        TypeInfoCumul cumul;
        if (EstLigneDonnees(cell.Y) && InfosCumulLigne(cell.Y, cumul)) {
            entete(u"Info cumuls");
            rangee(u"Level/LevelMax", Format(u"%d/%d", {cumul.FLevel, cumul.FLevelMax}));
            rangee(u"DessinCumul",
                   plateforme::GetEnumName(TypeInfo<TypeDessinCumul>(), cumul.DessinCumul));
            if (!cumul.Texte.empty()) rangee(u"Texte", cumul.Texte);
        }
        if (EstLigneDonnees(cell.Y)) {
            TListOrmelDrawState etat;
            const Cardinal numero = NumeroDeLigne(cell.Y);
            decrite =
                numero != 0 && colonne->GetInfosCell(numero, etat, infos) && infos.Initialized();
            // A column that gives no record paints its cells itself, and the table says so with an
            // empty entry.
            if (!decrite) rangee(u"DessinerCellule", String());
        }
        if (decrite) {
            entete(u"Info Cells");
            rangee(u"TypeInfoCell",
                   plateforme::GetEnumName(TypeInfo<TypeDrawCell>(), infos.FDrawCell));
            rangee(u"ToString", infos.ToString(iceDefault));
            if (!infos.CustomExportCSV.empty())
                rangee(u"CustomExportCSV", infos.CustomExportCSV);
            else
                rangee(u"ExportCSV", infos.ToString(iceCsv));
        }
    }
    html += u"</table>";
    return KtHTMLUtils::MarquerHtml(html, 0);
}

// Shows a veil over the link under the mouse. True means that a link was found and the cell's own
// hover is left out.
bool TKorvaListe::SurvolerLien(int32_t X, int32_t Y) {
    for (THtmlDocument* document : FPeintresHtml->FDocumentsHtml) {
        THtmlContent* noeud = nullptr;
        if (!document || !document->HitTest(X, Y, noeud) || !noeud) continue;
        THtmlContent* lien = THtmlDocument::GetAHrefParent(noeud);
        if (!lien || lien->URL().empty()) continue;
        // The same link is still shown, so there is nothing to redraw as the mouse moves along it.
        if (lien == FLienVeille && FCalqueSurvol) return true;
        // The zone: the link's own rectangles and those of the text under the mouse.
        TRect zone;
        for (const THtmlContent* n :
             {static_cast<const THtmlContent*>(lien), static_cast<const THtmlContent*>(noeud)})
            for (const TRect& r : n->Rects())
                if (!r.IsEmpty()) {
                    if (zone.IsEmpty())
                        zone = r;
                    else
                        UnionRect(zone, zone, r);
                }
        FFlagsSurvol = 0;
        FRectCadreSurvol = TRect();
        ReinitialiserSurvol();
        FLienVeille = lien;
        FRectLienVeille = zone;
        FCalqueSurvol = FOverlayAffiche = true;
        DemarrerTimer(kTimerSurvol, kDelaiSurvol);
        RafraichirFenetre();
        return true;
    }
    // The mouse has left the link, and its veil with it.
    if (FLienVeille) EffacerCalque();
    return false;
}

// --- hover ---

void TKorvaListe::KeyUp(uint16_t& AKey, TShiftState AShift) {
    // Releasing a key ends a range extended by keyboard. In spreadsheet mode the statistics are
    // brought up to date here, unless such a range was in progress.
    TCustomControl::KeyUp(AKey, AShift);
    KeyUpSurvol();
    if (ModeTableur() && FEtatSuivi != 5) RafraichirStatistiques();
    FEtatSuivi = 0;
}

void TKorvaListe::KeyUpSurvol() {
    // Only the highlight of the Ctrl key is taken away; a hover of another kind stays.
    if (!(FFlagsSurvol & kSurvolCtrl)) return;
    FFlagsSurvol = uint8_t(FFlagsSurvol & ~kSurvolCtrl);
    FRectSurlignage = TRect();
    EffacerCalque();
}

void TKorvaListe::EffacerCalque() {
    // Clears everything that is drawn over the bitmap, except the dashed frames and the drop
    // marks, and asks for a redraw. It runs before a new overlay is set, so the flags of the new
    // one have to be written after it.
    FRetour = TypeRetourSuivi{};
    FOverlayAffiche = false;
    FCalqueSurvol = false, FLienVeille = nullptr, FRectLienVeille = TRect();
    FRectTitreVoile = FRectCadreGauche = FRectContourCreation = FRectFlecheApercu = TRect();
    // The drop markers are drawn again by every paint of the overlays.
    if (TDrawControl* c = std::exchange(FControleSurvole, nullptr)) c->MouseLeave();
    // The cursor that went with the hover goes too.
    MontrerCurseurSurvol(NormalCursor);
    for (int32_t i = 0; i < ControlCount(); ++i)
        if (auto* enfant = dynamic_cast<TWinControl*>(Controls(i))) enfant->Invalidate();
    // Other controls under the mouse may have been hot along with the cell; they are judged again
    // from the pointer's real position.
    if (FFlagsSurvol & kSurvolControle) {
        TPoint ecran;
        if (GetCursorPos(ecran)) SurvolerControles(ScreenToClient(ecran));
    }
    RafraichirFenetre();
}

// Clears the state and stops the timer but does not redraw; EffacerCalque does that when it is
// needed.
void TKorvaListe::EffacerSurvol() {
    ArreterTimer(kTimerSurvol);
    OublierSurvol();
    FRectZoneCumul = TRect();
}

void TKorvaListe::MontrerCurseurSurvol(TCursor ACurseur) {
    if (ACurseur == FCurseurSurvol) return;
    FCurseurSurvol = ACurseur;
    // Without a window there is no cursor to set, and asking for the handle would create one.
    if (HandleAllocated()) MontrerCurseur(ACurseur);
}

void TKorvaListe::CMControlChange(TMessage& AMessage) {
    auto* controle = reinterpret_cast<TControl*>(AMessage.WParam);
    if (!dynamic_cast<TWinControl*>(controle)) return;
    // A non-zero LParam means that a control is arriving, zero that one is leaving. While a window
    // control stands in the grid, SuivreSurvol draws no hover.
    if (AMessage.LParam != 0) {
        if (FListeDeroulante && controle != dynamic_cast<TControl*>(FListeDeroulante->ListBox()))
            FAvecControleFenetre = true;
        return;
    }
    // Told before the control leaves: it is still counted.
    int32_t fenetres = 0;
    for (int32_t i = 0; i < ControlCount(); ++i)
        if (dynamic_cast<TWinControl*>(Controls(i))) ++fenetres;
    // With two window controls and one leaving, the count is 2 and the flag stays up; with a
    // single one it drops.
    FAvecControleFenetre = fenetres > 1;
}

TRect TKorvaListe::RectColonneGauche(int32_t ARow) {
    // The last fixed column, or the first visible one without fixed columns, widened to the
    // window's left edge so the mark starts there.
    const int32_t col = FFixedCols > 0 ? FFixedCols - 1 : FTopLeft.X;
    TRect r = CellRect(col, ARow, true);
    r.Left = 0;
    return r;
}

void TKorvaListe::SurvolerControles(const TPoint& APoint) {
    const TRect client = ClientRect();
    for (TCoucheControles& couche : FCouches)
        for (TControleCouche& cc : couche) {
            TDrawControl* c = cc.Controle.get();
            if (!c || !c->GetVisible() || !c->GetEnabled()) continue;
            TRect inter;
            if (!IntersectRect(inter, c->GetRect(), client)) continue;
            const bool dessus = c->ContientPoint(APoint);
            // A control is told only when its state changes, so a mouse resting on it does not
            // send it repeated entries.
            if (dessus == c->EstSurvole()) continue;
            if (dessus) {
                c->MouseEnter();
                c->Etats.Inclure(edcSurvol);
            } else {
                c->MouseLeave();
            }
        }
}

void TKorvaListe::RefroidirControles() {
    for (TCoucheControles& couche : FCouches)
        for (TControleCouche& cc : couche)
            if (TDrawControl* c = cc.Controle.get(); c && c->EstSurvole() && c != FControleSurvole)
                c->MouseLeave();
}

void TKorvaListe::DessinerControlesChauds(TCanvas& ACanvas) {
    // A hot control is drawn over the bitmap on the paint's canvas; the bitmap keeps it cold.
    for (TCoucheControles& couche : FCouches)
        for (TControleCouche& cc : couche) {
            TDrawControl* c = cc.Controle.get();
            if (!c || !c->GetVisible() || !c->EstSurvole()) continue;
            // The hover canvas is borrowed for this drawing and put back, also when the drawing
            // fails, since the window's canvas is valid during the paint only.
            TCanvas* avant = c->CanvasSurvol;
            c->CanvasSurvol = &ACanvas;
            try {
                c->DessinerFond();
                c->Dessiner();
            } catch (...) {
                c->CanvasSurvol = avant;
                throw;
            }
            c->CanvasSurvol = avant;
        }
}

void TKorvaListe::SurlignerCelluleSouris() {
    // The key repeats while it is held; the highlight is set once. The cell is taken from the
    // pointer, as a key message carries no position.
    if (FFlagsSurvol & kSurvolCtrl) return;
    TPoint ecran;
    if (!GetCursorPos(ecran)) return;
    const TPoint p = ScreenToClient(ecran);
    FCelluleSurvol = CalcCoordFromPoint(p.X, p.Y);
    SurlignerCelluleCtrl();
}

void TKorvaListe::SurlignerCelluleCtrl() {
    const TListCoord c = FCelluleSurvol;
    // The first column and the titles are not highlighted, while the creation line is.
    if (c.X <= 0 || c.Y < 0 || (c.Y < FFixedRows && !EstLigneCreation(c))) return;
    EffacerCalque();
    FRectSurlignage = CellRect(c.X, c.Y, true);
    FFlagsSurvol = uint8_t(FFlagsSurvol | kSurvolCtrl);
    FCalqueSurvol = FOverlayAffiche = true;
    DemarrerTimer(kTimerSurvol, kDelaiSurvol);
    RafraichirFenetre();
}

void TKorvaListe::DessinerSurvol(TCanvas& ACanvas) {
    // Draws the hover from the rectangles and flags that the mouse code has left. Later items lie
    // over earlier ones, with the hot controls on top.
    if (!FCalqueSurvol) return;
    const TColor selection = FPeintres->CouleurSelectionCourante();
    if (!FRectLienVeille.IsEmpty())
        KtDrawFunctions::VoilerRect(&ACanvas, 30, FRectLienVeille, selection, selection);
    if ((FFlagsSurvol & kSurvolCumul) && !FRectZoneCumul.IsEmpty())
        KtDrawFunctions::VoilerRect(&ACanvas, 30, FRectZoneCumul, selection, selection);
    if (FFlagsSurvol & kSurvolColonne) {
        if (TAbstractInfoColonne* colonne =
                FCelluleSurvol.X >= 0 ? ColonneVisibleA(FCelluleSurvol.X) : nullptr) {
            bool rafraichir = true;
            // The column draws its own overlay, with the same cell and rectangle that were noted
            // when the mouse entered.
            colonne->DessinerCelluleOverlay(FCelluleSurvol.X, FCelluleSurvol.Y, FRectColonneOverlay,
                                            &ACanvas, FOverlayCreation, rafraichir);
        }
    }
    if (FFlagsSurvol & kSurvolCadre) DessinerCadreSurvol(ACanvas, FRectCadreSurvol);
    DessinerCadreSurvol(ACanvas, FRectCadreGauche);
    if (!FRectContourCreation.IsEmpty()) {
        ACanvas.Brush()->SetStyle(bsSolid);
        ACanvas.Brush()->SetColor(FPeintres->Couleur(TPeintresCellules::ccPlusCreation));
        ACanvas.FrameRect(FRectContourCreation);
    }
    if (!FRectTitreVoile.IsEmpty())
        KtDrawFunctions::VoilerRect(&ACanvas, 30, FRectTitreVoile, selection, selection);
    if (!FRectFlecheApercu.IsEmpty())
        KtDrawFunctions::DessinerTriangle(&ACanvas, FRectFlecheApercu.Left, FRectFlecheApercu.Top,
                                          FRectFlecheApercu.Width(), FFlecheApercuMontante ? 2 : 3,
                                          clWhite, selection);
    if ((FFlagsSurvol & kSurvolCtrl) && !FRectSurlignage.IsEmpty()) {
        // Rings growing outwards, the frame colour and white in turn.
        TRect r = FRectSurlignage;
        ACanvas.Brush()->SetStyle(bsSolid);
        // Three rings, each one pixel further out than the last: colour, white, colour.
        for (int32_t i = 0; i < 3; ++i) {
            ACanvas.Brush()->SetColor(i % 2 == 0 ? CouleurCadre() : clWhite);
            ACanvas.FrameRect(r);
            InflateRect(r, 1, 1);
        }
    }
    DessinerControlesChauds(ACanvas);
}

// Decides what the mouse is over, in this order: a control, a link, an arrow or button of a
// grouping line, then the cell. A held button ends the hover, and during a sizing or a move it is
// left alone.
void TKorvaListe::SuivreSurvol(TShiftState AShift, int32_t X, int32_t Y, uint8_t AZone) {
    if (FEditionEnCours || FAvecControleFenetre) return;
    const bool suiviTaille = FEtatSuivi >= 1 && FEtatSuivi <= 4;
    if (AShift.Contient(ssLeft) || AShift.Contient(ssRight) || AShift.Contient(ssMiddle)) {
        if (!suiviTaille) QuitterSurvol();
        return;
    }
    // On an edge that can be dragged the cursor says what will happen, so the cells show no hover.
    if (!suiviTaille && ZoneTailleAuPoint(X, Y).Zone != TypeZoneTaille::kAucune) {
        QuitterSurvol();
        return;
    }
    if (Enabled() && SuivreControles(X, Y, AZone)) return;
    if (SurvolerLien(X, Y)) return;
    const TListCoord cell = CalcCoordFromPoint(X, Y);
    if (SuivreCumul(X, Y, AZone, cell)) return;
    SuivreCellule(AShift, X, Y, AZone, cell);
}

bool TKorvaListe::SuivreControles(int32_t X, int32_t Y, uint8_t AZone) {
    TDrawControl* c = ControleEnPoint(X, Y, AZone);
    if (!c) {
        if (FControleSurvole) EffacerCalque();
        return false;
    }
    if (c != FControleSurvole) {
        // The old control leaves before the overlays are cleared, and the new one is noted after
        // that: the clearing would send it away again.
        if (TDrawControl* avant = std::exchange(FControleSurvole, nullptr)) avant->MouseLeave();
        EffacerCalque();
        FControleSurvole = c;
        c->MouseEnter();
        c->Etats.Inclure(edcSurvol);
        FCalqueSurvol = FOverlayAffiche = true;
        ReinitialiserSurvol();
        DemarrerTimer(kTimerSurvol, kDelaiSurvol);
        RafraichirFenetre();
    }
    // Asked at each move, because a control may show different cursors over its parts.
    MontrerCurseurSurvol(c->GetCurseur(X, Y, NormalCursor));
    return true;
}

// Veils the arrow or the button of a heading under the mouse, over the height of the cell. True
// keeps the cell's own hover from being drawn.
bool TKorvaListe::SuivreCumul(int32_t X, int32_t /*Y*/, uint8_t AZone, const TListCoord& ACell) {
    TRect zone;
    if (EstLigneDonnees(ACell.Y) && ACell.X >= 0) {
        // Outside the cells there is no meta cell: the cell's rectangle stands for it.
        const TMetaInfosCell* m = AZone == 0 ? MetaCelluleCouvrante(ACell) : nullptr;
        const TRect cellule =
            m && m->FInitialized ? m->FCellRect : CellRect(ACell.X, ACell.Y, true);
        TypeInfoCumul cumul;
        TypeBoutonCumul bouton{};
        if (InfosCumulLigne(ACell.Y, cumul) && cumul.FLevel < cumul.FLevelMax) {
            if (SurFlecheCumul(cumul, X) && EtatFlecheCumul(cumul).Visible) {
                zone =
                    TRect{DebutCumul(cumul, false), cellule.Top, FinCumul(cumul), cellule.Bottom};
            } else if (const int32_t b = BoutonCumulEnX(cumul, X, bouton); b >= 0) {
                zone = TRect{GaucheBoutonCumul(cumul, b), cellule.Top, DroiteBoutonCumul(cumul, b),
                             cellule.Bottom};
            }
        }
    }
    if (!zone.IsEmpty()) {
        // Nothing is redrawn while the mouse stays on the same arrow or button.
        if (!(FCalqueSurvol && (FFlagsSurvol & kSurvolCumul) && zone == FRectZoneCumul)) {
            EffacerCalque();
            FFlagsSurvol = kSurvolCumul;
            FRectZoneCumul = zone;
            FCelluleSurvol = ACell;
            FCalqueSurvol = FOverlayAffiche = true;
            DemarrerTimer(kTimerSurvol, kDelaiSurvol);
            RafraichirFenetre();
        }
        MontrerCurseurSurvol(kCurseurClic);
        return true;
    }
    // The mouse has left the zone: the veil and the hand cursor go before the cell's hover is
    // looked at.
    if (FFlagsSurvol & kSurvolCumul) {
        EffacerSurvol();
        MontrerCurseurSurvol(NormalCursor);
        EffacerCalque();
    }
    return false;
}

// Works out the hover of a cell: its frame, the column's own overlay and the frame in the left
// column. The result is kept in rectangles and flags that DessinerSurvol reads, so nothing is
// drawn here except what a column does when it is asked.
void TKorvaListe::SuivreCellule(TShiftState AShift, int32_t X, int32_t Y, uint8_t AZone,
                                TListCoord ACell) {
    const bool suiviTaille = FEtatSuivi >= 1 && FEtatSuivi <= 4;
    if (ACell == FCelluleSurvol) {
        // Inside the same cell only a control changing its hot state draws again.
        TDrawControl* k2 = ControleEnPoint(X, Y, AZone, 2);
        bool autreChaud = false;
        for (TCoucheControles& couche : FCouches)
            for (TControleCouche& cc : couche)
                if (cc.Controle && cc.Controle.get() != k2 && cc.Controle->EstSurvole())
                    autreChaud = true;
        if (autreChaud)
            MontrerCurseurSurvol(NormalCursor);
        else if (!(k2 && !k2->EstSurvole()))
            return;
    }
    FCelluleSurvol = ACell;
    TRect rect = ACell.X >= 0 && ACell.Y >= 0 ? CellRect(ACell.X, ACell.Y) : TRect();
    TypePlageFusion plage;
    // Over a merged cell the hover belongs to its first column, and the rectangle takes the whole
    // span; otherwise moving along the cell would redraw it at each column.
    if (AZone == 0 && EstLigneDonnees(ACell.Y) && ACell.X >= 0 &&
        PlageFusionnee(ACell, plage, true) && plage.Premiere != ACell.X) {
        FCelluleSurvol.X = plage.Premiere;
        rect.Left = plage.Gauche;
        rect.Right = plage.Droite;
    }
    const TListCoord cell = FCelluleSurvol;
    if (AShift.Contient(ssCtrl)) {
        if (!suiviTaille) SurlignerCelluleCtrl();
        return;
    }
    if (FEtatSuivi == 1 || FEtatSuivi == 2 || FEtatSuivi == 3 || FEtatSuivi == 4) {
        EffacerSurvol();
        // During a sizing or a move the hover state is dropped, but its overlays are left to the
        // gesture.
        return;
    }
    const bool creation = cell.Y >= 0 && EstLigneCreation(cell);
    if (cell.Y >= 0 && cell.Y < FFixedRows && !creation) {
        SuivreTitre(X, Y, cell);
        return;
    }
    uint8_t flags = 0;
    TypeCellSelectKind genre = FOptions.Contient(goCellSelect) ? ctkCell : ctkRow;
    const bool donnees = EstLigneDonnees(cell.Y) && cell.X >= 0;
    if (donnees || creation) {
        RefroidirControles();
        genre = GenreSelectionCellule(cell.X, cell.Y);
        // Asks without the owner's request, so crossing cells raises no event. The creation line
        // is framed even though it cannot be selected.
        if (genre != ctkNoSelection &&
            (creation || EstCelluleSelectionnableSansRequete(cell, true)))
            flags |= kSurvolCadre;
        if (TAbstractInfoColonne* colonne = cell.X >= 0 ? ColonneVisibleA(cell.X) : nullptr) {
            // Asked first outside the paint; asked again on the paint's canvas when it keeps
            // wanting a refresh.
            bool rafraichir = true;
            colonne->DessinerCelluleOverlay(cell.X, cell.Y, rect, Canvas(), creation, rafraichir);
            if (rafraichir) flags |= kSurvolColonne;
        }
        const TRect client = ClientRect();
        for (TCoucheControles& couche : FCouches)
            for (TControleCouche& cc : couche) {
                TRect inter;
                if (cc.Controle && cc.Controle->EstSurvole() &&
                    IntersectRect(inter, cc.Controle->GetRect(), client))
                    flags |= kSurvolControle;
            }
    }
    // There is nothing to show for this cell; what an earlier one left is removed once.
    if (flags == 0) {
        if (FCalqueSurvol) {
            FFlagsSurvol = 0;
            EffacerCalque();
        }
        return;
    }
    // The flags are 0 while the overlays are cleared: with the control flag still up, the clearing
    // would look for hot controls again.
    FFlagsSurvol = 0;
    EffacerCalque();
    FRectColonneOverlay = rect;
    FOverlayCreation = creation;
    FRectCadreSurvol = TRect();
    if (flags & kSurvolCadre) {
        const TListOrmelDrawInfo& I = FStructPaint.FDrawInfo;
        TRect r;
        if (creation) {
            r = CellRect(cell.X, cell.Y);
            r.Left = 0;
            r.Right = std::min(ClientWidth(), PeintureListe::LargeurColonnes(FStructPaint));
            r.Bottom += I.EffectiveHorzLineWidth;
        } else {
            r = RectCadreSurvol(cell, genre);
            if (genre == ctkCell) {
                r.Left = std::max(r.Left, rect.Left);
                r.Right = std::max(r.Right, rect.Right + I.EffectiveVertLineWidth);
            }
        }
        bool debutCumul = false;
        TypeInfoCumul cumul;
        if (donnees && InfosCumulLigne(cell.Y, cumul)) {
            // A heading that cannot be selected gets no frame. In the cell styles the frame starts
            // at the heading's indent, and the left column is then not framed separately.
            if (!cumul.OptionsCumul.Contient(ocSelectionnable) && cumul.FLevel < cumul.FLevelMax)
                r = TRect();
            else if (cumul.DessinCumul == dcCellule || cumul.DessinCumul == dcCustom) {
                r.Left = DebutCumul(cumul, false);
                debutCumul = true;
            }
        }
        const TRect calcule = r;
        // The owner may change the rectangle or empty it, and an empty one takes the frame away.
        if (!r.IsEmpty()) RectSelectionProprietaire(cell.X, cell.Y, genre, srdCellOverlay, r);
        if (r.IsEmpty()) flags = uint8_t(flags & ~kSurvolCadre);
        FRectCadreSurvol = r;
        // The left column's cell framed too, on its own stage.
        if (genre != ctkCol && !debutCumul && !calcule.IsEmpty() && calcule.Left != 0) {
            TRect g = RectColonneGauche(cell.Y);
            RectSelectionProprietaire(cell.X, cell.Y, genre, srdLeftColOverlay, g);
            FRectCadreGauche = g;
        }
    }
    if (creation && FOrmelOptions.Contient(AvecModification)) {
        // On the creation line of a grid that can be modified the outline runs over the whole
        // width of the columns.
        FRectContourCreation = CellRect(cell.X, cell.Y);
        FRectContourCreation.Left = 0;
        FRectContourCreation.Right =
            std::min(ClientWidth(), PeintureListe::LargeurColonnes(FStructPaint));
    }
    SurvolerControles(TPoint{X, Y});
    FFlagsSurvol = flags;
    FCalqueSurvol = FOverlayAffiche = true;
    DemarrerTimer(kTimerSurvol, kDelaiSurvol);
    RafraichirFenetre();
}

void TKorvaListe::SuivreTitre(int32_t X, int32_t Y, const TListCoord& ACell) {
    // Shows what a click on a title would do. The check-box column offers neither sorting nor
    // moving, and a title that offers neither has its hover removed.
    TAbstractInfoColonne* colonne = ACell.X >= 0 ? ColonneVisibleA(ACell.X) : nullptr;
    const bool coche = AvecCocheSelection() && ACell.X == 0;
    bool triable = colonne && NombreTris() > 0 && !coche;
    const bool deplacable = colonne && !coche && AutoriserDeplacementColonne(ACell.X, ACell.X);
    if (!triable && !deplacable) {
        ReinitialiserSurvol();
        if (FCalqueSurvol) {
            FFlagsSurvol = 0;
            EffacerCalque();
        }
        return;
    }
    FFlagsSurvol = 0;
    EffacerCalque();
    uint8_t flags = triable ? kSurvolTitre : 0;
    int32_t cle = -1;
    if (triable) {
        // The owner can refuse the sort of this title at this point, in which case the arrow is
        // not shown.
        triable = AutoriserTriTitre(X, Y, colonne->Nom);
        cle = CleTriColonne(colonne->Numero);
        // One key and no interfacer: the sorted column cannot be sorted the other way.
        if (triable && NombreTris() == 1 && !FInterfaceur && cle == 1) triable = false;
    }
    const TRect r = CellRect(ACell.X, ACell.Y, true);
    FRectCadreSurvol = TRect();
    // A title that can be moved is veiled; one that can only be sorted is framed.
    if (deplacable) {
        FRectTitreVoile = r;
    } else if (triable) {
        FRectCadreSurvol = r;
        flags |= kSurvolCadre;
    }
    if (triable) {
        const TypeSensTris sens = FInterfaceur ? FInterfaceur->GetSensTris() : TypeSensTris{1, 1};
        const int32_t s = TailleFlecheTri();
        const int32_t haut = r.Bottom - s * 3 / 4 + 1;
        const int32_t gauche = (r.Width() - s) / 2 + r.Left;
        FRectFlecheApercu = TRect{gauche, haut, gauche + s, haut + s};
        // A column that is not a sort key yet previews an ascending arrow, and a sorted one shows
        // the direction it has.
        FFlecheApercuMontante = !(cle == 1 || cle == 2) || sens[size_t(cle - 1)] >= 0;
    }
    FFlagsSurvol = flags;
    FCalqueSurvol = FOverlayAffiche = true;
    DemarrerTimer(kTimerSurvol, kDelaiSurvol);
    RafraichirFenetre();
}

// Marks the selected lines in the left column, where the mark stays visible when the selected
// cells have scrolled away. In spreadsheet mode, or without selection, nothing is marked.
void TKorvaListe::DessinerMarquesSelection(TCanvas& ACanvas) {
    if (FOrmelOptions.Contient(SansSelection) || ModeTableur()) return;
    const TypeCellSelectKind genre = FOptions.Contient(goCellSelect) ? ctkCell : ctkRow;
    const TColor couleur = FPeintres->CouleurSelectionCourante();
    const int32_t epaisseur = KtControlsUtils::MulDiv96(2, CurrentPPI());
    for (const TypeStructPaint::TypeLigne& ligne : FStructPaint.FLignes) {
        // The row is found from the line's position on the screen, so that fixed rows at the
        // bottom or the top are told from data rows.
        const int32_t row = CalcCoordFromPoint(0, ligne.Haut).Y;
        if (!EstLigneDonnees(row)) continue;
        const bool marquee = genre == ctkCell ? FCellsSelection.ContientLigne(row)
                                              : EstLigneSelectionnee(row - FFixedRows + 1);
        if (!marquee) continue;
        TRect r = RectColonneGauche(row);
        RectSelectionProprietaire(FFixedCols > 0 ? FFixedCols - 1 : FTopLeft.X, row, genre,
                                  srdLeftColFixedDraw, r);
        // An empty rectangle from the owner ends the marking for the lines that follow too.
        if (r.IsEmpty()) return;
        // A veil without a fill colour: its frame.
        ACanvas.Brush()->SetStyle(bsSolid);
        ACanvas.Brush()->SetColor(couleur);
        ACanvas.FrameRect(r);
        // A solid strip at the right edge, 2 pixels at 96 dpi, stands inside the frame.
        ACanvas.FillRect(TRect{r.Right - epaisseur, r.Top, r.Right, r.Bottom});
    }
}

// --- parse zone and bottom measure ---

void TKorvaListe::DessinerZoneAnalyse(TCanvas& ACanvas) {
    // Draws the type-ahead's zone and its legend: the part of the grid searched, the selected line
    // and the text typed so far. Without a text, or when nobody could search, nothing is drawn.
    if (!FRechercheAffichee || FTexteRecherche.empty() || FGenreRecherche == 0) return;
    const TypeStructPaint& S = FStructPaint;
    ZoneAnalyseListe::TEntree e;
    // The sort column for a search by its texts; every scrolling column for the owner's
    // parser, which reads the whole line.
    const bool externe = FGenreRecherche == 2;
    const int32_t c0 = externe ? FFixedCols : FColonneCellsColonne;
    const int32_t c1 = externe ? FColCount - 1 : FColonneCellsColonne;
    bool colonne = false;
    for (int32_t c = std::max(0, c0); c <= c1 && c < FColCount; ++c) {
        const int32_t j = PositionColonneStructure(c);
        if (j < 0 || j >= S.FNBColsVisible) continue;
        const TypeStructPaint::TypePosition& p = S.FPositions[size_t(j)];
        // The first column found sets both sides, and the others widen them. Columns that are not
        // in the structure are passed over.
        e.Gauche = colonne ? std::min(e.Gauche, p.Gauche) : p.Gauche;
        e.Droite = colonne ? std::max(e.Droite, p.Droite) : p.Droite;
        colonne = true;
    }
    e.PremiereLigne = externe ? FFixedRows : FPremiereLigneRecherche;
    e.DerniereLigne = externe ? FRowCount - 1 : FDerniereLigneRecherche;
    e.PremiereDonnee = FFixedRows;
    e.DerniereDonnee = FRowCount - 1;
    for (int32_t l = 0; l < S.FNbRowsVisible && size_t(l) < S.FListYToRow.size(); ++l) {
        const int32_t row = S.FListYToRow[size_t(l)];
        if (row >= FFixedRows && row < FRowCount)
            e.Lignes.push_back({row, S.FLignes[size_t(l)].Haut, S.FLignes[size_t(l)].Bas});
    }
    // The selected line tells the layout which row was found, from the lines or from the cells
    // according to the mode.
    if (FSelection.Nombre() > 0)
        e.LigneSelection = int32_t(FSelection.GetElement(0)) + FFixedRows - 1;
    else if (!FCellsSelection.Vide())
        e.LigneSelection = FCellsSelection.Premiere().Y;
    e.Marge = MargeCellule();
    e.LargeurClient = ClientWidth();

    const String debug = OptionsLibrairiesCourantes.debug
                             ? ZoneAnalyseListe::TexteDebug(externe, FMethodeRecherche)
                             : String();
    const bool approchee = !externe && ZoneAnalyseListe::MethodeApprochee(FMethodeRecherche);
    // The legend uses a larger bold font on the window's canvas, so the canvas's own font is saved
    // and put back for what is drawn next.
    TFont avant;
    avant.Assign(ACanvas.Font());
    ACanvas.Font()->Assign(Font());
    ACanvas.Font()->SetSize(Font()->Size() + 2);
    ACanvas.Font()->SetStyle({fsBold});
    // The text is measured before the zone is laid out, because the layout needs its size to
    // decide on which side the legend goes.
    e.TailleTexte =
        ACanvas.TextExtent(ZoneAnalyseListe::TexteLegende(FTexteRecherche, debug, false));
    const ZoneAnalyseListe::TDisposition zone = ZoneAnalyseListe::Disposer(e);
    ZoneAnalyseListe::Dessiner(
        ACanvas, zone, ZoneAnalyseListe::TexteLegende(FTexteRecherche, debug, zone.LegendeAGauche),
        FPeintres->CouleurSelectionCourante(),
        approchee ? KtJeuxCouleurs::CouleurRouge(false) : KtJeuxCouleurs::CouleurVerte(false),
        approchee);
    ACanvas.Font()->Assign(&avant);
}

void TKorvaListe::MesurerLignesBas(TAbstractInfoColonne* AColonne, int32_t ACol,
                                   int32_t& ALargeurMax, int32_t& ALargeurDispo) {
    // The available width is given even when there are no bottom rows to measure. ALargeurMax is
    // only raised, so the caller passes in the width found for the data rows.
    ALargeurDispo = LargeurDisponibleCellules();
    const int32_t lignes = NombreFixedBottomRows();
    if (!AColonne || lignes <= 0 || ACol < 0 || ACol >= FColCount) return;
    TCanvasExportTemporaire canvas(*this, meCalcSize, FCanvasExport == nullptr);
    TMetaInfosCell meta;
    for (int32_t b = 0; b < lignes; ++b) {
        // A span that starts in an earlier column of the same part measures with that one.
        bool couverte = false;
        if (FusionCellules())
            for (int32_t c = ACol < FFixedCols ? 0 : FFixedCols; c < ACol && !couverte; ++c) {
                TAbstractInfoColonne* autre = ColonneVisibleA(c);
                TypeInfosCell cellule;
                TListOrmelDrawState etat{gdFixed};
                couverte = autre &&
                           autre->GetFixedInfosCell(0, fckFixedBottomRow, b, etat, cellule) &&
                           cellule.ColSpan > 0 && c + cellule.ColSpan - 1 >= ACol;
            }
        // The width of a merged cell is not charged to the columns that it merely covers.
        if (couverte) continue;
        const TRect rect{0, 0, GetColWidth(ACol), GetHauteurFixedBottomRow(b)};
        meta.FInitialized = true;
        meta.FNumeroArticle = 0;
        meta.FState = TListOrmelDrawState();
        // The cell is used again for each row, so what the last one left has to be declared stale
        // before the column is asked.
        meta.FInfosCell.Invalider();
        meta.FInfoCol = AColonne;
        meta.FResultatGetInfosCell = false;
        meta.AssignPosCellRect(ACol, b, rect);
        if (AColonne->GetFixedInfosCell(0, fckFixedBottomRow, b, meta.FState, meta.FInfosCell)) {
            TCumulsListe::EtatCellule(meta.FInfosCell, meta.FState);
            meta.FResultatGetInfosCell = true;
        }
        meta.FCadran = cBottom;
        // The painting knows bottom row b as row FRowCount + b, so the cell takes that position
        // before it is drawn.
        meta.AssignPosCellRect(ACol, b + FRowCount, rect);
        meta.FLeftCol = meta.FRightCol = meta.FPropagateToJ = ACol;
        meta.FInfosCell.FCellRect = rect;
        PreparerCelluleExport(rect);
        DessinerMetaCellule(FStructPaint.FDrawInfo, meta);
        ALargeurMax = std::max(ALargeurMax, LargeurExport());
    }
}
