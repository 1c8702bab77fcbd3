/*
 * Lays out the children of two kinds of panel: one lets them flow in lines, the other puts them in
 * the cells of a grid. Both learn of children coming and going through CM_CONTROLLISTCHANGE, keep
 * their own list of them and compute positions in AlignControls. In the grid, column, row and
 * control items are owned by three collections that refer back to the panel; a change in one ends
 * in Realign, held back between BeginUpdate and EndUpdate. A control without a cell gets the next
 * free one, and the grid may grow for it. A layout computes the column and row sizes first, then
 * places the controls.
 */
#include "platform/vcl/PanneauxDisposition.h"

#include "platform/rtl/Format.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TCustomFlowPanel, TCustomPanel)
KT_DEFINIR_CLASSE(TFlowPanel, TCustomFlowPanel)

KT_DEFINIR_MESSAGES(TCustomFlowPanel, KT_MESSAGE(CM_CONTROLLISTCHANGE, CMControlListChange))

TCustomFlowPanel::TCustomFlowPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}

void TCustomFlowPanel::SetFlowStyle(TFlowStyle AValue) {
    if (AValue == FFlowStyle) return;
    FFlowStyle = AValue;
    Realign();
}

void TCustomFlowPanel::SetAutoWrap(bool AValue) {
    if (AValue == FAutoWrap) return;
    FAutoWrap = AValue;
    Realign();
}

// A linear search; -1 means the control is not in the flow, which SetControlIndex and the list
// change handler use as their membership test.
int32_t TCustomFlowPanel::GetControlIndex(TControl* AControl) const {
    const auto it = std::find(FOrdre.begin(), FOrdre.end(), AControl);
    return it == FOrdre.end() ? -1 : int32_t(it - FOrdre.begin());
}

void TCustomFlowPanel::SetControlIndex(TControl* AControl, int32_t AIndex) {
    const int32_t actuel = GetControlIndex(AControl);
    if (actuel < 0) return;
    // An index outside the list is brought to the nearest end, so the insert below stays in range.
    // The list is not empty here, since the control was found in it.
    AIndex = std::clamp<int32_t>(AIndex, 0, int32_t(FOrdre.size()) - 1);
    if (AIndex == actuel) return;
    // Taken out first, so AIndex is the final place: with A, B, C, moving A to 2 leaves B, C and
    // then gives B, C, A.
    FOrdre.erase(FOrdre.begin() + actuel);
    FOrdre.insert(FOrdre.begin() + AIndex, AControl);
    Realign();
}

// Keeps FOrdre in step with the panel's children: WParam carries the control, a nonzero LParam
// means it arrives, zero that it leaves. FOrdre does not own the controls, so a leaving one must
// be dropped here or the next layout would use a stale pointer.
void TCustomFlowPanel::CMControlListChange(TMessage& AMessage) {
    auto* controle = reinterpret_cast<TControl*>(AMessage.WParam);
    if (AMessage.LParam != 0) {
        // A control already listed keeps its place instead of being listed twice.
        if (GetControlIndex(controle) < 0) FOrdre.push_back(controle);
    } else {
        std::erase(FOrdre, controle);
    }
    DispatchHerite(TCustomFlowPanel::ClassInfo(), AMessage);
}

// Walks the visible children in flow order with two offsets: position along the current line and
// ligne for the lines already filled. Both count from the starting edge whatever the style, and
// only the final x and y are mirrored for the reversed styles.
void TCustomFlowPanel::AlignControls(TControl*, TRect& ARect) {
    if (FOrdre.empty()) return;
    AdjustClientRect(ARect);
    // Lines along the main axis (x for the first four styles), stacked along the other.
    const bool horizontal = FFlowStyle <= fsRightLeftBottomTop;
    // Reversed lines start at the right or bottom edge; reversed stacking, below, puts the first
    // line at the bottom or right.
    const bool inverseLigne =
        FFlowStyle == fsRightLeftTopBottom || FFlowStyle == fsRightLeftBottomTop ||
        FFlowStyle == fsBottomTopLeftRight || FFlowStyle == fsBottomTopRightLeft;
    const bool inversePile =
        FFlowStyle == fsLeftRightBottomTop || FFlowStyle == fsRightLeftBottomTop ||
        FFlowStyle == fsTopBottomRightLeft || FFlowStyle == fsBottomTopRightLeft;
    const int32_t longueur = horizontal ? ARect.Width() : ARect.Height();
    int32_t position = 0, ligne = 0, epaisseurLigne = 0;
    for (TControl* c : FOrdre) {
        if (!c->Visible()) continue;
        TMargins* m = c->Margins();
        const bool marges = c->AlignWithMargins();
        const int32_t ml = marges ? m->Left() : 0, mt = marges ? m->Top() : 0;
        const int32_t mr = marges ? m->Right() : 0, mb = marges ? m->Bottom() : 0;
        // The room a child takes includes its margins when it uses them; its own size is left as
        // it is.
        const int32_t l = c->Width() + ml + mr, h = c->Height() + mt + mb;
        const int32_t avance = horizontal ? l : h, epaisseur = horizontal ? h : l;
        // With a length of 183 and three children 80 long, the third would end at 240 and so
        // starts a new line. Requiring position > 0 keeps a child longer than the line from
        // wrapping before it: it stands alone on its line and runs past the edge.
        if (FAutoWrap && position > 0 && position + avance > longueur) {
            position = 0;
            ligne += epaisseurLigne;
            epaisseurLigne = 0;
        }
        // A line is as thick as its thickest child, margins included; the next line starts after
        // that.
        epaisseurLigne = std::max(epaisseurLigne, epaisseur);
        int32_t x, y;
        if (horizontal) {
            // Mirrored from the right edge: with Right at 183, position 80 and a width of 80, the
            // child starts at 23 and ends at 103.
            x = inverseLigne ? ARect.Right - position - l : ARect.Left + position;
            y = inversePile ? ARect.Bottom - ligne - h : ARect.Top + ligne;
        } else {
            y = inverseLigne ? ARect.Bottom - position - h : ARect.Top + position;
            x = inversePile ? ARect.Right - ligne - l : ARect.Left + ligne;
        }
        // x and y are the corner of the room with margins, so the left and top margins are added
        // back to reach the control itself.
        c->SetBounds(x + ml, y + mt, c->Width(), c->Height());
        position += avance;
    }
}

// --- grid panel -------------------------------------------------------------------------------

KT_DEFINIR_CLASSE(EGridPanelException, Exception)
KT_DEFINIR_CLASSE(TCellItem, TPersistent)
KT_DEFINIR_CLASSE(TColumnItem, TCellItem)
KT_DEFINIR_CLASSE(TRowItem, TCellItem)
KT_DEFINIR_CLASSE(TCellCollection, TPersistent)
KT_DEFINIR_CLASSE(TColumnCollection, TCellCollection)
KT_DEFINIR_CLASSE(TRowCollection, TCellCollection)
KT_DEFINIR_CLASSE(TControlItem, TPersistent)
KT_DEFINIR_CLASSE(TControlCollection, TPersistent)
KT_DEFINIR_CLASSE(TCustomGridPanel, TCustomPanel)
KT_DEFINIR_CLASSE(TGridPanel, TCustomGridPanel)

KT_DEFINIR_MESSAGES(TCustomGridPanel, KT_MESSAGE(CM_CONTROLLISTCHANGE, CMControlListChange))

namespace {

// Shared by the bounds checks of the collections. It does not return, so callers can index right
// after the check.
[[noreturn]] void HorsListe(int32_t AIndex) {
    throw EListError(Format(u"Indice de liste hors limites (%d)", {AIndex}));
}

// The control inside its cell as the class library arranges it: an aligned control along its
// side of the cell (all of it for alClient); otherwise by its anchors, stretched between two
// opposite ones, against one, centred without either.
void PlacerDansCellule(TControl* AControle, TRect ACellule) {
    // ACellule is a copy, so taking the margins off here leaves the caller's rectangle alone; the
    // alignment below works inside what is left.
    if (AControle->AlignWithMargins()) ACellule = AControle->Margins()->AppliquerA(ACellule);
    int32_t l = AControle->Width(), h = AControle->Height();
    int32_t x = ACellule.Left, y = ACellule.Top;
    switch (AControle->Align()) {
    case alClient:
        l = ACellule.Width();
        h = ACellule.Height();
        break;
    case alLeft:
        h = ACellule.Height();
        break;
    case alRight:
        x = ACellule.Right - l;
        h = ACellule.Height();
        break;
    case alTop:
        l = ACellule.Width();
        break;
    case alBottom:
        y = ACellule.Bottom - h;
        l = ACellule.Width();
        break;
    default: {
        // The two axes are settled separately, starting from the cell's top left corner and the
        // control's own size. Without a left or right anchor, a control 41 wide in a cell 91 wide
        // gets an offset of (91 - 41) / 2 = 25; with the left anchor alone it stays at the cell's
        // left.
        const TAnchors a = AControle->Anchors();
        const bool g = a.Contient(akLeft), d = a.Contient(akRight);
        const bool hautA = a.Contient(akTop), basA = a.Contient(akBottom);
        if (g && d)
            l = ACellule.Width();
        else if (d)
            x = ACellule.Right - l;
        else if (!g)
            x = ACellule.Left + (ACellule.Width() - l) / 2;
        if (hautA && basA)
            h = ACellule.Height();
        else if (basA)
            y = ACellule.Bottom - h;
        else if (!hautA)
            y = ACellule.Top + (ACellule.Height() - h) / 2;
        break;
    }
    }
    // Placed by the panel: the bounds the program set stay the explicit ones.
    const bool deja = AControle->ControlState.Contient(csAligning);
    AControle->ControlState.Inclure(csAligning);
    try {
        // csAligning must be set during this call and put back afterwards even when it throws. A
        // flag that was already set is left set, for whoever set it.
        AControle->SetBounds(x, y, l, h);
    } catch (...) {
        if (!deja) AControle->ControlState.Exclure(csAligning);
        throw;
    }
    if (!deja) AControle->ControlState.Exclure(csAligning);
}

} // namespace

TCellItem::TCellItem(TCellCollection* ACollection) : FCollection(ACollection) {}

// As with SetValue, an unchanged value returns early and causes no realign.
void TCellItem::SetSizeStyle(TSizeStyle AValue) {
    if (AValue == FSizeStyle) return;
    FSizeStyle = AValue;
    FCollection->Changed();
}

void TCellItem::SetValue(double AValue) {
    if (AValue == FValue) return;
    FValue = AValue;
    FCollection->Changed();
}

// Searched in the collection at each call rather than stored, so inserts and deletes need not
// renumber the items.
int32_t TCellItem::Index() const {
    return FCollection->IndexOf(this);
}

TCellCollection::TCellCollection(TCustomGridPanel* AOwner, bool AColonnes)
    : FOwner(AOwner), FColonnes(AColonnes) {}

TCellCollection::~TCellCollection() = default;

TCellItem* TCellCollection::Items(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) HorsListe(AIndex);
    return FItems[size_t(AIndex)].get();
}

TCellItem* TCellCollection::Add() {
    return Insert(Count());
}

// AIndex may equal Count, which appends; Add relies on that.
TCellItem* TCellCollection::Insert(int32_t AIndex) {
    if (AIndex < 0 || AIndex > Count()) HorsListe(AIndex);
    std::unique_ptr<TCellItem> item;
    // The item's class follows FColonnes. The static_casts in TColumnCollection and TRowCollection
    // depend on this being the one place where items are created.
    if (FColonnes)
        item = std::make_unique<TColumnItem>(this);
    else
        item = std::make_unique<TRowItem>(this);
    TCellItem* resultat = item.get();
    FItems.insert(FItems.begin() + AIndex, std::move(item));
    // The controls at or after the new one keep their cells by moving with them.
    for (const auto& c : FOwner->FControles->FItems) {
        // A reference into the control item, so the increment moves it. Inserting at 1 sends a
        // control from column 1 to 2 and leaves one in column 0; items at -1 have no cell and stay
        // so.
        int32_t& place = FColonnes ? c->FColumn : c->FRow;
        if (place >= AIndex) ++place;
    }
    Changed();
    return resultat;
}

void TCellCollection::Delete(int32_t AIndex) {
    if (AIndex < 0 || AIndex >= Count()) HorsListe(AIndex);
    // Checked before anything changes, so a refusal leaves the grid as it was. Only a control
    // starting here blocks the deletion; one that merely spans across is shortened below.
    for (const auto& c : FOwner->FControles->FItems)
        if ((FColonnes ? c->FColumn : c->FRow) == AIndex)
            throw EGridPanelException(FColonnes ? u"La colonne contient des contrôles."
                                                : u"La ligne contient des contrôles.");
    FItems.erase(FItems.begin() + AIndex);
    for (const auto& c : FOwner->FControles->FItems) {
        int32_t& place = FColonnes ? c->FColumn : c->FRow;
        int32_t& etendue = FColonnes ? c->FColumnSpan : c->FRowSpan;
        // Controls after the deleted place move back by one. One that starts before it and reaches
        // over it loses one from its span: from column 0 over 3 columns, deleting column 1 leaves
        // a span of 2.
        if (place > AIndex)
            --place;
        else if (place >= 0 && place + etendue > AIndex && etendue > 1)
            --etendue;
    }
    Changed();
}

void TCellCollection::BeginUpdate() {
    ++FMiseAJour;
}

void TCellCollection::EndUpdate() {
    // Calls nest, and an extra EndUpdate does not take the counter below zero. The realign comes
    // only when the outermost one closes and something changed meanwhile.
    if (FMiseAJour > 0) --FMiseAJour;
    if (FMiseAJour == 0 && FChange) {
        FChange = false;
        FOwner->Changer();
    }
}

int32_t TCellCollection::IndexOf(const TCellItem* AItem) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == AItem) return int32_t(i);
    return -1;
}

void TCellCollection::Changed() {
    if (FMiseAJour > 0)
        FChange = true;
    else
        FOwner->Changer();
}

TColumnItem* TColumnCollection::Items(int32_t AIndex) const {
    return static_cast<TColumnItem*>(TCellCollection::Items(AIndex));
}
TColumnItem* TColumnCollection::Add() {
    return static_cast<TColumnItem*>(TCellCollection::Add());
}
TRowItem* TRowCollection::Items(int32_t AIndex) const {
    return static_cast<TRowItem*>(TCellCollection::Items(AIndex));
}
TRowItem* TRowCollection::Add() {
    return static_cast<TRowItem*>(TCellCollection::Add());
}

TControlItem::TControlItem(TControlCollection* ACollection) : FCollection(ACollection) {}

TCustomGridPanel* TControlItem::GridPanel() const {
    return FCollection->Owner();
}

void TControlItem::SetControl(TControl* AValue) {
    if (AValue == FControl) return;
    TCustomGridPanel* panneau = GridPanel();
    // Only an item still lacking a column or a row is given a free cell; one that was already
    // placed keeps its cell when its control is replaced.
    if (AValue && (FColumn < 0 || FRow < 0)) {
        const TPoint p = panneau->CelluleLibre();
        FColumn = p.X;
        FRow = p.Y;
    }
    FControl = AValue;
    // Known before it joins the panel, so that its arrival adds no second item.
    if (AValue && AValue->Parent() != panneau) AValue->SetParent(panneau);
    FCollection->Changed();
}

void TControlItem::SetColumn(int32_t AValue) {
    SetLocation(AValue, FRow);
}

void TControlItem::SetRow(int32_t AValue) {
    SetLocation(FColumn, AValue);
}

void TControlItem::SetLocation(int32_t AColumn, int32_t ARow) {
    if (AColumn == FColumn && ARow == FRow) return;
    TCustomGridPanel* panneau = GridPanel();
    // Comes before any place is changed, because it throws when a fixed grid does not contain the
    // cell.
    panneau->Etendre(AColumn, ARow);
    // The items trade places: with A at (0, 0) and B at (1, 0), moving A to (1, 0) sends B to (0,
    // 0). Only an item starting at the target cell is moved, not one that spans over it.
    for (const auto& autre : FCollection->FItems)
        if (autre.get() != this && autre->FColumn == AColumn && autre->FRow == ARow &&
            AColumn >= 0 && ARow >= 0) {
            autre->FColumn = FColumn;
            autre->FRow = FRow;
        }
    FColumn = AColumn;
    FRow = ARow;
    FCollection->Changed();
}

void TControlItem::SetColumnSpan(int32_t AValue) {
    // A span below 1 would cover no cell at all; SetRowSpan keeps the same minimum.
    AValue = std::max<int32_t>(AValue, 1);
    if (AValue == FColumnSpan) return;
    FColumnSpan = AValue;
    FCollection->Changed();
}

void TControlItem::SetRowSpan(int32_t AValue) {
    AValue = std::max<int32_t>(AValue, 1);
    if (AValue == FRowSpan) return;
    FRowSpan = AValue;
    FCollection->Changed();
}

TControlCollection::TControlCollection(TCustomGridPanel* AOwner) : FOwner(AOwner) {}

TControlCollection::~TControlCollection() = default;

TControlItem* TControlCollection::Items(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) HorsListe(AIndex);
    return FItems[size_t(AIndex)].get();
}

TControlItem* TControlCollection::Add() {
    FItems.push_back(std::make_unique<TControlItem>(this));
    return FItems.back().get();
}

// Three cases: a given cell moves or creates the item, no cell and no item takes the next free
// cell, and no cell with an existing item leaves it where it is.
void TControlCollection::AddControl(TControl* AControl, int32_t AColumn, int32_t ARow) {
    if (!AControl) return;
    const int32_t i = IndexOf(AControl);
    TControlItem* item = i >= 0 ? FItems[size_t(i)].get() : nullptr;
    if (AColumn >= 0 && ARow >= 0) {
        if (!item) item = Add();
        item->SetLocation(AColumn, ARow);
    } else if (!item) {
        // Found before Add, so that an exception from a full fixed grid leaves no empty item
        // behind.
        const TPoint p = FOwner->CelluleLibre();
        item = Add();
        item->FColumn = p.X;
        item->FRow = p.Y;
    }
    // Set before SetParent, whose list change message looks for the control here and would
    // otherwise make a second item for it.
    item->FControl = AControl;
    if (AControl->Parent() != FOwner) AControl->SetParent(FOwner);
    Changed();
}

void TControlCollection::RemoveControl(TControl* AControl) {
    const int32_t i = IndexOf(AControl);
    if (i < 0) return;
    // The item must go first: the cleanup that follows asks whether the last rows and columns are
    // empty and would still count it.
    FItems.erase(FItems.begin() + i);
    FOwner->RetirerVidesAjoutees();
    Changed();
}

void TControlCollection::Delete(int32_t AIndex) {
    if (AIndex < 0 || AIndex >= Count()) HorsListe(AIndex);
    FItems.erase(FItems.begin() + AIndex);
    Changed();
}

int32_t TControlCollection::IndexOf(const TControl* AControl) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->FControl == AControl) return int32_t(i);
    return -1;
}

// Start included, end excluded: an item at column 1 with a span of 2 covers columns 1 and 2. Where
// items overlap, the first in the list is returned.
TControlItem* TControlCollection::ControlItems(int32_t AColumn, int32_t ARow) const {
    for (const auto& c : FItems)
        if (c->FColumn >= 0 && c->FRow >= 0 && AColumn >= c->FColumn &&
            AColumn < c->FColumn + c->FColumnSpan && ARow >= c->FRow &&
            ARow < c->FRow + c->FRowSpan)
            return c.get();
    return nullptr;
}

TControl* TControlCollection::Controls(int32_t AColumn, int32_t ARow) const {
    TControlItem* c = ControlItems(AColumn, ARow);
    return c ? c->FControl : nullptr;
}

void TControlCollection::BeginUpdate() {
    ++FMiseAJour;
}

void TControlCollection::EndUpdate() {
    if (FMiseAJour > 0) --FMiseAJour;
    if (FMiseAJour == 0 && FChange) {
        FChange = false;
        FOwner->Changer();
    }
}

void TControlCollection::Changed() {
    if (FMiseAJour > 0)
        FChange = true;
    else
        FOwner->Changer();
}

TCustomGridPanel::TCustomGridPanel(TComponent* AOwner)
    : TCustomPanel(AOwner), FColonnes(std::make_unique<TColumnCollection>(this)),
      FLignes(std::make_unique<TRowCollection>(this)),
      FControles(std::make_unique<TControlCollection>(this)) {
    // Done in the body because Insert walks FControles, which has to exist by then. The values are
    // weights, so two of 50 give each half of the room.
    for (TCellCollection* c : {static_cast<TCellCollection*>(FColonnes.get()),
                               static_cast<TCellCollection*>(FLignes.get())})
        for (int i = 0; i < 2; ++i)
            c->Add()->FValue = 50;
}

// The children go in the base's destructor, where this class's handlers no longer run.
TCustomGridPanel::~TCustomGridPanel() = default;

// Both kinds of collection report here, at once or at their last EndUpdate.
void TCustomGridPanel::Changer() {
    Realign();
}

// Runs once for the columns and once for the rows, in two passes: the first fixes the absolute and
// automatic sizes and adds up the weights, the second divides what remains among the percents. The
// results stay in FSize, which CellRect and AlignControls read right after.
void TCustomGridPanel::CalculerTailles(const TRect& ARect) {
    for (TCellCollection* collection : {static_cast<TCellCollection*>(FColonnes.get()),
                                        static_cast<TCellCollection*>(FLignes.get())}) {
        const bool colonnes = collection->Colonnes();
        int32_t reste = colonnes ? ARect.Width() : ARect.Height();
        double totalPourcents = 0;
        int32_t nbPourcents = 0, dernierPourcent = -1;
        for (int32_t i = 0; i < collection->Count(); ++i) {
            TCellItem* item = collection->Items(i);
            switch (item->FSizeStyle) {
            case ssAbsolute:
                // Fractions are cut and negative values count as 0, so 40.7 gives 40 pixels.
                item->FSize = std::max<int32_t>(int32_t(item->FValue), 0);
                reste -= item->FSize;
                break;
            case ssAuto: {
                // The widest (tallest) visible control starting here alone along this axis.
                int32_t besoin = 0;
                for (const auto& c : FControles->FItems) {
                    if (!c->FControl || !c->FControl->Visible()) continue;
                    if ((colonnes ? c->FColumn : c->FRow) != i) continue;
                    // A control spanning several columns or rows does not count for any of them;
                    // an automatic one holding nothing else gets size 0.
                    if ((colonnes ? c->FColumnSpan : c->FRowSpan) != 1) continue;
                    TControl* k = c->FControl;
                    int32_t t = colonnes ? k->Width() : k->Height();
                    if (k->AlignWithMargins())
                        t += colonnes ? k->Margins()->Left() + k->Margins()->Right()
                                      : k->Margins()->Top() + k->Margins()->Bottom();
                    besoin = std::max(besoin, t);
                }
                item->FSize = besoin;
                reste -= besoin;
                break;
            }
            case ssPercent:
                totalPourcents += std::max(item->FValue, 0.0);
                ++nbPourcents;
                dernierPourcent = i;
                break;
            }
        }
        // The percents share what is left; the last one takes the pixels the rounding lost,
        // so that together they fill it.
        const int32_t place = std::max(reste, 0);
        int32_t donne = 0;
        for (int32_t i = 0; i < collection->Count(); ++i) {
            TCellItem* item = collection->Items(i);
            if (item->FSizeStyle != ssPercent) continue;
            if (i == dernierPourcent) {
                // With 100 pixels and three weights of 50, the first two get 33 each and the last
                // 100 - 66 = 34.
                item->FSize = place - donne;
                break;
            }
            // Weights are relative to their sum, which need not be 100. If they add up to 0, the
            // items share equally, which also avoids dividing by zero.
            const double part = totalPourcents > 0 ? std::max(item->FValue, 0.0) / totalPourcents
                                                   : 1.0 / nbPourcents;
            item->FSize = int32_t(place * part);
            donne += item->FSize;
        }
    }
}

TRect TCustomGridPanel::CellRect(int32_t AColumn, int32_t ARow) {
    // Both lookups come first, so an index outside the grid throws before any size is recomputed.
    TCellItem* colonne = FColonnes->Items(AColumn);
    TCellItem* ligne = FLignes->Items(ARow);
    TRect r = ClientRect();
    AdjustClientRect(r);
    CalculerTailles(r);
    int32_t x = r.Left, y = r.Top;
    for (int32_t i = 0; i < AColumn; ++i)
        x += FColonnes->Items(i)->FSize;
    for (int32_t i = 0; i < ARow; ++i)
        y += FLignes->Items(i)->FSize;
    return {x, y, x + colonne->FSize, y + ligne->FSize};
}

TPoint TCustomGridPanel::CellSize(int32_t AColumn, int32_t ARow) {
    const TRect r = CellRect(AColumn, ARow);
    return {r.Width(), r.Height()};
}

// Looks at starting cells only, the same test Delete uses to refuse: a column that is merely
// spanned over counts as empty.
bool TCustomGridPanel::IsColumnEmpty(int32_t AColumn) const {
    for (const auto& c : FControles->FItems)
        if (c->FColumn == AColumn) return false;
    return true;
}

bool TCustomGridPanel::IsRowEmpty(int32_t ARow) const {
    for (const auto& c : FControles->FItems)
        if (c->FRow == ARow) return false;
    return true;
}

void TCustomGridPanel::AlignControls(TControl*, TRect& ARect) {
    AdjustClientRect(ARect);
    CalculerTailles(ARect);
    const int32_t nc = ColumnCount(), nl = RowCount();
    // Edges rather than sizes, one more than there are columns or rows: from a left of 1, columns
    // of 91 and 92 give 1, 92, 184. A cell or a span is then the gap between two edges.
    std::vector<int32_t> xs(size_t(nc) + 1, ARect.Left), ys(size_t(nl) + 1, ARect.Top);
    for (int32_t i = 0; i < nc; ++i)
        xs[size_t(i) + 1] = xs[size_t(i)] + FColonnes->Items(i)->FSize;
    for (int32_t i = 0; i < nl; ++i)
        ys[size_t(i) + 1] = ys[size_t(i)] + FLignes->Items(i)->FSize;
    for (const auto& c : FControles->FItems) {
        // Items without a control, or whose control is not a child of this panel, are passed over,
        // as are those with no cell inside the grid.
        if (!c->FControl || c->FControl->Parent() != this) continue;
        if (c->FColumn < 0 || c->FRow < 0 || c->FColumn >= nc || c->FRow >= nl) continue;
        // The edge after the last column covered, held to the grid's end so that a long span does
        // not read past xs.
        const int32_t fc = std::min(c->FColumn + c->FColumnSpan, nc);
        const int32_t fl = std::min(c->FRow + c->FRowSpan, nl);
        PlacerDansCellule(c->FControl, {xs[size_t(c->FColumn)], ys[size_t(c->FRow)], xs[size_t(fc)],
                                        ys[size_t(fl)]});
    }
}

// Marks the cells covered by items, spans included, then takes the first unmarked one. The map is
// stored row by row whichever way the search goes.
TPoint TCustomGridPanel::CelluleLibre() {
    const int32_t nc = ColumnCount(), nl = RowCount();
    std::vector<bool> prise(size_t(nc) * size_t(nl), false);
    for (const auto& c : FControles->FItems) {
        if (c->FColumn < 0 || c->FRow < 0) continue;
        for (int32_t x = c->FColumn; x < std::min(c->FColumn + c->FColumnSpan, nc); ++x)
            for (int32_t y = c->FRow; y < std::min(c->FRow + c->FRowSpan, nl); ++y)
                prise[size_t(y) * size_t(nc) + size_t(x)] = true;
    }
    // Row after row, or column after column when columns are what the grid grows by.
    const bool parColonnes = FExpandStyle == emAddColumns;
    const int32_t n1 = parColonnes ? nc : nl, n2 = parColonnes ? nl : nc;
    for (int32_t a = 0; a < n1; ++a)
        for (int32_t b = 0; b < n2; ++b) {
            const int32_t x = parColonnes ? a : b, y = parColonnes ? b : a;
            if (!prise[size_t(y) * size_t(nc) + size_t(x)]) return {x, y};
        }
    if (FExpandStyle == emFixedSize)
        throw EGridPanelException(u"La grille n'a plus de cellule libre.");
    // Grows by one column and returns its top cell. The max asks for row 0 when there are no rows
    // yet, so that the returned cell exists; the rows case below does the same for columns.
    if (parColonnes) {
        Etendre(nc, std::max(nl, 1) - 1);
        return {nc, 0};
    }
    // In a full grid of two by two, this asks for cell (1, 2), which adds a third row, and the
    // control goes to (0, 2).
    Etendre(std::max(nc, 1) - 1, nl);
    return {0, nl};
}

void TCustomGridPanel::Etendre(int32_t AColumn, int32_t ARow) {
    // A coordinate of -1 passes this test and adds nothing in the loop, so an item can have its
    // column set before its row.
    if (AColumn < ColumnCount() && ARow < RowCount()) return;
    if (FExpandStyle == emFixedSize)
        throw EGridPanelException(u"La cellule est hors de la grille.");
    for (TCellCollection* collection : {static_cast<TCellCollection*>(FColonnes.get()),
                                        static_cast<TCellCollection*>(FLignes.get())}) {
        const int32_t voulu = collection->Colonnes() ? AColumn : ARow;
        while (collection->Count() <= voulu) {
            // A new column or row like the last one (a share of 100 in an empty collection).
            const TCellItem* modele =
                collection->Count() > 0 ? collection->Items(collection->Count() - 1) : nullptr;
            // Add would realign at once with the new item's default style and value; the update
            // pair delays that until both are copied. The model stays valid across Add because the
            // collection holds its items by pointer.
            collection->BeginUpdate();
            TCellItem* item = collection->Add();
            item->FAutoAdded = true;
            item->FSizeStyle = modele ? modele->FSizeStyle : ssPercent;
            item->FValue = modele ? modele->FValue : 100;
            collection->EndUpdate();
        }
    }
}

// Works back from the end and stops at the first row or column that was not added automatically or
// still has a control starting in it, so an empty one in the middle stays. Delete does not throw
// here, since the emptiness test is the same as its own.
void TCustomGridPanel::RetirerVidesAjoutees() {
    while (RowCount() > 0 && FLignes->Items(RowCount() - 1)->FAutoAdded &&
           IsRowEmpty(RowCount() - 1))
        FLignes->Delete(RowCount() - 1);
    while (ColumnCount() > 0 && FColonnes->Items(ColumnCount() - 1)->FAutoAdded &&
           IsColumnEmpty(ColumnCount() - 1))
        FColonnes->Delete(ColumnCount() - 1);
}

void TCustomGridPanel::CMControlListChange(TMessage& AMessage) {
    auto* controle = reinterpret_cast<TControl*>(AMessage.WParam);
    if (AMessage.LParam != 0) {
        // Before it joins the list: an item made for it by AddControl or SetControl is kept.
        if (FControles->IndexOf(controle) < 0) {
            // In a full fixed grid this throws before an item is made for the control.
            const TPoint p = CelluleLibre();
            TControlItem* item = FControles->Add();
            item->FColumn = p.X;
            item->FRow = p.Y;
            item->FControl = controle;
        }
    } else {
        // Does nothing if the item is already gone; otherwise trailing rows and columns added for
        // it may go too.
        FControles->RemoveControl(controle);
    }
    DispatchHerite(TCustomGridPanel::ClassInfo(), AMessage);
}
