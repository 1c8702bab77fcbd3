/*
 * Turns a table block into a grid of cells, fits its columns and rows to the available area, and
 * paints it. LayoutTable drives the work: it keeps one manager per table block, calls Calculate
 * when measuring and Draw when painting, and recalculates first if the width has changed. The grid
 * is built once, with blockless placeholders standing for positions covered by a span. OrigSize
 * holds a cell's measured size and FinalSize its fitted size. Cell rectangles are kept relative to
 * the first row and shifted into document coordinates, so Draw relies on an earlier Calculate.
 */
#include "CommunProduits/Affichage/html/KtHtmlTables.h"

#include "platform/rtl/EntiersSatures.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using TCellule = TTableManager::TypeCellSizes;
// Widths and heights add up across rows and columns of any number: their sums saturate.
using plateforme::Saturer;
using plateforme::SommeSaturee;

bool EstBloc(const THtmlContent* AHC, TypeHtmlBlock AType) {
    return THtmlDocument::TestBlockType(AHC, {AType});
}

// NaN gives 0 and values beyond the int range are clamped first, because converting an
// out-of-range double to int is undefined. The fraction is dropped towards zero: 2.9 gives 2 and
// -2.9 gives -2.
int Trunc(double AValue) {
    if (!(AValue == AValue)) return 0;
    return static_cast<int>(std::trunc(std::clamp(AValue, double(INT32_MIN), double(INT32_MAX))));
}

int Taille(const std::vector<TCellule>& ARow) {
    return static_cast<int>(ARow.size());
}

// Tables being laid out inside one another: each level measures its cells twice, so the
// nesting a document may ask for is bounded to keep the time bounded.
constexpr int kImbricationTablesMax = 8;
// A spreading span restarts its pass from the first column or row; each restart walks the
// whole grid, so past this many the pass goes on from where it is.
constexpr size_t kReprisesMax = 64;
// Number of LayoutTable calls open on this thread. It is per thread, so documents laid out in
// parallel do not use up each other's depth.
thread_local int gImbricationTables = 0;

// True for bottom alignment as well as centre: both need the real content height, so that DrawCell
// can work out how far to move the content down.
bool VaCentre(TypeVAlignment AAlign) {
    return AAlign == vaAlignCenter || AAlign == vaAlignBottom;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The grid

TTableManager::TTableManager(THtmlBlock* ATable) : Table(ATable) {
    // BuildCells dereferences Table, so ATable must not be null here, even though Document and
    // Spacing test for it.
    BuildCells();
}

TTableManager::~TTableManager() = default;

// Null when the owner is not a THtmlDocument. Calculate and Draw test for this before calling the
// helpers, such as CheckPageBreak, that use the result directly.
THtmlDocument* TTableManager::Document() const {
    return Table != nullptr ? dynamic_cast<THtmlDocument*>(Table->Document()) : nullptr;
}

// At least 1 even for a table without borders, so neighbouring columns and rows are always
// separated by a pixel or more.
int TTableManager::Spacing() const {
    return Table != nullptr ? std::max(1, Table->BorderSize()) : 1;
}

// Rows may differ in length, so the column is checked against its own row and not against MaxCols.
// The pointer holds only while that row is not resized, which is the case once BuildCells has
// finished.
TTableManager::TypeCellSizes* TTableManager::CellAt(int ARow, int ACol) {
    if (ARow < 0 || ARow >= static_cast<int>(Cells.size()) || ACol < 0) return nullptr;
    auto& ligne = Cells[static_cast<size_t>(ARow)];
    return ACol < Taille(ligne) ? &ligne[static_cast<size_t>(ACol)] : nullptr;
}

// The order of the steps matters. Column spans are expanded first so that row spans insert at
// final column positions; empty columns go next, then row spans are recounted on the resulting
// grid. ColumnRequests comes last because it sizes its arrays from the final MaxCols and MaxRows.
void TTableManager::BuildCells() {
    size_t entrees = 0;
    for (auto& enfant : Table->FChildNodes) {
        auto* tr = dynamic_cast<THtmlBlock*>(enfant.get());
        // Rows without children get no entry in Cells. PlaceRowTops skips the same ones, which
        // keeps its row index in step with the grid.
        if (!EstBloc(tr, hbTr) || tr->FChildNodes.empty()) continue;
        std::vector<TCellule> ligne;
        for (auto& c : tr->FChildNodes) {
            // Once the grid is full the remaining rows are still pushed, only empty, so that each
            // non-empty row block keeps its index.
            if (entrees >= KtHtmlTables::kEntreesGrilleMax) break;
            // A child that is not a block gets a null Block and is treated from here on like a
            // placeholder.
            ligne.push_back({{}, {}, dynamic_cast<THtmlBlock*>(c.get())});
            ++entrees;
        }
        Cells.push_back(std::move(ligne));
    }
    MaxRows = static_cast<int>(Cells.size());
    UpdateMaxCols();
    // With no cell at all the later steps are skipped and the cache arrays stay empty. Calculate
    // then refuses on MaxCols being 0, and LayoutTable lets the document go on.
    if (MaxRows == 0 || MaxCols == 0) {
        Cells.clear();
        MaxRows = MaxCols = 0;
        return;
    }
    SpanColumns();
    SpanRows();
    RemoveEmptyColumns();
    RecountRowSpans();
    ColumnRequests();
}

void TTableManager::UpdateMaxCols() {
    MaxCols = 0;
    for (const auto& ligne : Cells)
        MaxCols = std::max(MaxCols, Taille(ligne));
}

// Returns how many cells were added, padding included, so that SpanRows can keep its total. For a
// row of 1 cell and column 3, the row is padded to 3 cells and one is inserted, which returns 3.
// For a longer row the cells from ACol on move right and 1 is returned.
size_t TTableManager::InsertCell(int ARow, int ACol) {
    auto& ligne = Cells[static_cast<size_t>(ARow)];
    // A row too short to reach the column is padded first, so the placeholder lands under the
    // spanning cell.
    const auto pos = static_cast<size_t>(ACol);
    const size_t avant = ligne.size();
    if (ligne.size() < pos) ligne.resize(pos);
    ligne.insert(ligne.begin() + static_cast<std::ptrdiff_t>(pos), TCellule{});
    return ligne.size() - avant;
}

// Column spans: each row rebuilt once with its placeholders (linear in the row).
void TTableManager::SpanColumns() {
    size_t entrees = 0;
    for (const auto& ligne : Cells)
        entrees += ligne.size();
    for (auto& ligne : Cells) {
        std::vector<TCellule> nouvelle;
        nouvelle.reserve(ligne.size());
        for (const TCellule& c : ligne) {
            const int col = static_cast<int>(nouvelle.size());
            nouvelle.push_back(c);
            THtmlBlock* b = c.Block;
            if (b == nullptr || b->FColSpan <= 1) continue;
            // MaxCols is still the largest cell count before expansion, and col is the position in
            // the rebuilt row. With MaxCols 4 and two cells of span 3, the first keeps 3 and
            // covers columns 0 to 2; the second starts at column 3 and is cut to 1.
            if (b->FColSpan > MaxCols - col) b->FColSpan = MaxCols - col;
            // A span of one column is stored as 0, the same mark for no span that
            // RemoveEmptyColumns writes.
            if (b->FColSpan == 1) b->FColSpan = 0;
            // The inner min keeps this unsigned subtraction from wrapping when the grid already
            // holds the maximum or more.
            const size_t libres = KtHtmlTables::kEntreesGrilleMax -
                                  std::min(entrees, KtHtmlTables::kEntreesGrilleMax);
            // The cut above can leave a span of zero or less when the row has grown past MaxCols,
            // hence the floor at 0 before the conversion to size_t.
            const size_t n = std::min(static_cast<size_t>(std::max(0, b->FColSpan - 1)), libres);
            nouvelle.insert(nouvelle.end(), n, TCellule{});
            entrees += n;
        }
        ligne = std::move(nouvelle);
    }
    UpdateMaxCols();
}

void TTableManager::SpanRows() {
    size_t entrees = 0;
    for (const auto& ligne : Cells)
        entrees += ligne.size();
    // Rows are taken from the bottom up, so the rows below r already hold their own placeholders
    // when a span of r inserts into them and pushes their cells to the right.
    for (int r = MaxRows - 1; r >= 0; --r) {
        for (int c = 0; c < Taille(Cells[static_cast<size_t>(r)]); ++c) {
            THtmlBlock* b = Cells[static_cast<size_t>(r)][static_cast<size_t>(c)].Block;
            if (b == nullptr || b->FRowSpan <= 1) continue;
            // The span stops at the last row: in a table of 5 rows, a span of 4 starting at row 3
            // becomes 2.
            if (b->FRowSpan > MaxRows - r) b->FRowSpan = MaxRows - r;
            // FColSpan is 0 for an unspanned cell, which still takes one column in the rows it
            // covers.
            const int largeur = std::max(1, b->FColSpan);
            for (int k = 1; k < b->FRowSpan; ++k) {
                // The insertions for one row add at most c cells of padding plus largeur
                // placeholders, so testing that sum beforehand keeps the total within the limit.
                // When the test fails at k, the rows 1 to k-1 below are already filled and the
                // span of k rows matches them.
                if (entrees + static_cast<size_t>(largeur + c) > KtHtmlTables::kEntreesGrilleMax) {
                    b->FRowSpan = k; // cut: the grid is full
                    break;
                }
                for (int j = 0; j < largeur; ++j)
                    entrees += InsertCell(r + k, c + j);
            }
        }
    }
    UpdateMaxCols();
}

// Columns holding no block in any row are dropped, in one pass over the grid.
void TTableManager::RemoveEmptyColumns() {
    // Relies on MaxCols being current, since it is indexed by the positions of the longest row.
    std::vector<bool> pleine(static_cast<size_t>(MaxCols), false);
    for (const auto& ligne : Cells)
        for (size_t c = 0; c < ligne.size(); ++c)
            if (ligne[c].Block != nullptr) pleine[c] = true;
    if (std::all_of(pleine.begin(), pleine.end(), [](bool p) { return p; })) return;
    for (auto& ligne : Cells) {
        std::vector<TCellule> gardees;
        gardees.reserve(ligne.size());
        for (size_t c = 0; c < ligne.size(); ++c)
            if (pleine[c]) gardees.push_back(ligne[c]);
        ligne = std::move(gardees);
    }
    UpdateMaxCols();
    // Spans must shrink with the columns they lost. The blockless cells to the right are counted,
    // but they may belong to another cell's row span, so the old span stays the upper limit. A
    // span of 3 that lost one column is followed by one placeholder and becomes min(3, 2) = 2.
    for (auto& ligne : Cells) {
        for (size_t c = 0; c < ligne.size(); ++c) {
            THtmlBlock* b = ligne[c].Block;
            if (b == nullptr) continue;
            int suivants = 0;
            for (size_t k = c + 1; k < ligne.size() && ligne[k].Block == nullptr; ++k)
                ++suivants;
            b->FColSpan = suivants == 0 ? 0 : std::min(b->FColSpan, 1 + suivants);
        }
    }
}

// Makes each row span agree with the placeholders really found below the cell, since later
// insertions may have moved them. The count stops at a block or at the end of a short row: a span
// of 3 with a single placeholder below becomes 2, and with none becomes 0.
void TTableManager::RecountRowSpans() {
    for (int r = 0; r < MaxRows; ++r) {
        const auto& ligne = Cells[static_cast<size_t>(r)];
        for (int c = 0; c < Taille(ligne); ++c) {
            THtmlBlock* b = ligne[static_cast<size_t>(c)].Block;
            if (b == nullptr || b->FRowSpan == 0) continue;
            int dessous = 0;
            for (int k = r + 1; k < r + b->FRowSpan; ++k) {
                const TCellule* p = CellAt(k, c);
                if (p == nullptr || p->Block != nullptr) break;
                ++dessous;
            }
            b->FRowSpan = dessous == 0 ? 0 : std::min(b->FRowSpan, 1 + dessous);
        }
    }
}

// Reduces the cells' width requests to one per column. The widest pixel request is kept, and a
// percentage counts only from cells without a pixel width.
void TTableManager::ColumnRequests() {
    const auto n = static_cast<size_t>(MaxCols);
    std::vector<int> px(n, 0);
    ColPerCentWidth.assign(n, 0);
    CellWPaddings.assign(n, 0);
    for (const auto& ligne : Cells)
        for (size_t c = 0; c < ligne.size(); ++c) {
            const THtmlBlock* b = ligne[c].Block;
            if (b == nullptr) continue;
            px[c] = std::max(px[c], b->StyleRare().FWidth);
            if (b->StyleRare().FWidth <= 0)
                ColPerCentWidth[c] = std::max(ColPerCentWidth[c], b->StyleRare().FWidthPerCent);
            CellWPaddings[c] =
                std::max(CellWPaddings[c], BornerLongueur(b->RealDPISize(b->FCellPadding)));
        }
    int64_t somme = 0;
    for (int p : ColPerCentWidth)
        somme += p;
    // Percentages above 100 in total are scaled down, and the rounding loss goes to the first
    // percentage column. For 80 and 70 the sum is 150: they become 53 and 46, together 99, and the
    // first is raised to 54. The result is also written back to the blocks, so cells and columns
    // agree.
    if (somme > 100) {
        int total = 0, premiere = -1;
        for (size_t c = 0; c < n; ++c) {
            if (ColPerCentWidth[c] == 0) continue;
            ColPerCentWidth[c] = static_cast<int>(ColPerCentWidth[c] * int64_t{100} / somme);
            total += ColPerCentWidth[c];
            if (premiere < 0) premiere = static_cast<int>(c);
        }
        if (premiere >= 0) ColPerCentWidth[static_cast<size_t>(premiere)] += 100 - total;
        for (const auto& ligne : Cells)
            for (size_t c = 0; c < ligne.size(); ++c)
                if (ligne[c].Block != nullptr && ligne[c].Block->StyleRare().FWidthPerCent > 0)
                    ligne[c].Block->StyleRareEcrit().FWidthPerCent = ColPerCentWidth[c];
    }
    ColFixedWidth.assign(n, 0);
    SizePxColCnt = SizePerCentColCnt = NoSizeDefinedColCnt = 0;
    ReservedWidth = 0;
    for (size_t c = 0; c < n; ++c) {
        // Each column ends up in exactly one of the three counts. A pixel request wins over a
        // percentage, which is cleared so that ExpandColumns does not treat the column as a
        // percentage one.
        if (px[c] <= 0) {
            ++(ColPerCentWidth[c] > 0 ? SizePerCentColCnt : NoSizeDefinedColCnt);
        } else {
            ColFixedWidth[c] = std::max(px[c], ColPerCentWidth[c]);
            ColPerCentWidth[c] = 0;
            ++SizePxColCnt;
        }
        ReservedWidth =
            SommeSaturee(ReservedWidth, ColFixedWidth[c], 2 * int64_t{CellWPaddings[c]});
    }
    // The cache arrays get their size here, once, from the finished grid. Later passes only
    // rewrite their values and index them without checks, so the grid must not grow afterwards.
    CacheColWidths.assign(n, 0);
    CacheLefts.assign(n, 0);
    CacheRowHeights.assign(static_cast<size_t>(MaxRows), 0);
    CacheTops.assign(static_cast<size_t>(MaxRows), 0);
}

// ---------------------------------------------------------------------------------------------
// Measure

TSize TTableManager::CellMinSize(THtmlBlock* ACell, int AWidth) const {
    const TSize t = ACell->CalcRequestedSize({0, 0, AWidth, TableSize.cy}, false);
    const int pg = ACell->PaddingLeft(t.cx), pd = ACell->PaddingRight(t.cx);
    const int ph = ACell->PaddingTop(), pb = ACell->PaddingBottom();
    const int64_t s2 = 2 * int64_t{Spacing()};
    // The upper limit is floored at 0 because std::clamp needs its limits in order. With a width
    // of 100, paddings of 5 and 5 and a spacing of 1, the result cannot exceed 100 - 10 - 2 = 88.
    const int w = std::clamp(SommeSaturee(pg, pd, t.cx), 0,
                             std::max(0, SommeSaturee(AWidth, -int64_t{pg}, -int64_t{pd}, -s2)));
    const int h =
        std::clamp(SommeSaturee(ph, pb, t.cy), 0,
                   std::max(0, SommeSaturee(TableSize.cy, -int64_t{ph}, -int64_t{pb}, -s2)));
    return {w, h};
}

TSize TTableManager::MeasureCell(int AWidth, int ARow, int ACol, bool AWithAlign) {
    // Lays the cell's children out from the cell's own origin and returns the space they take,
    // paddings included. Calculate calls it without alignment to learn natural widths;
    // CalcRowHeights calls it again at the final width with AWithAlign set, and only then is line
    // information recorded. Placeholders and non-positive widths give an empty size.
    const TCellule* cellule = CellAt(ARow, ACol);
    THtmlDocument* doc = Document();
    if (AWidth <= 0 || cellule == nullptr || cellule->Block == nullptr || doc == nullptr) return {};
    THtmlBlock* b = cellule->Block;
    // Resets the document's line state at whichever return is taken, so that a half-filled line of
    // this cell does not carry over into the next one.
    struct TFinLigne {
        THtmlDocument* D;
        ~TFinLigne() { D->ResetLine(); }
    } fin{doc};
    const int wReq =
        SommeSaturee(b->RealSize(b->StyleRare().FWidth), b->PaddingLeft(0), b->PaddingRight(0));
    const int hReq =
        SommeSaturee(b->RealSize(b->StyleRare().FHeight), b->PaddingTop(), b->PaddingBottom());
    doc->SelectNodeStyle(b);
    TSize resultat{};
    bool fixe = false, aligne = false;
    // A cell with both dimensions set starts from its requested size, if it clips or fits. That
    // size is final only when the cell has line alignment; otherwise the content is measured below
    // and may enlarge it.
    if (b->StyleRare().FWidth > 0 && b->StyleRare().FHeight > 0 &&
        (b->ClipsContent() || wReq <= AWidth)) {
        resultat = {wReq, hReq};
        fixe = b->HasLineAlignment();
        aligne = VaCentre(b->FVAlign);
        if (AWithAlign && fixe) AWidth = wReq;
    }
    // A requested width that fits narrows the layout: with 120 requested and 400 available the
    // text wraps at 120. A request of 500 is ignored here and the text wraps at 400.
    if (b->StyleRare().FWidth > 0 && wReq <= AWidth) AWidth = wReq;
    const int pg = b->PaddingLeft(AWidth), pd = b->PaddingRight(AWidth);
    const int ph = b->PaddingTop(), pb = b->PaddingBottom();
    const TRect r{pg, ph, SommeSaturee(AWidth, -int64_t{pd}),
                  SommeSaturee(ph, doc->FDestRect.Height())};
    // The paddings leave no room for content: the result is the requested size if it was taken
    // above, otherwise empty.
    if (IsRectEmpty(r)) return resultat;
    TPoint stylo = r.TopLeft();
    int maxX = pg;
    if (AWithAlign && b->HasLineAlignment()) b->StartLines();
    const bool fini = doc->LayoutChildren(b, r, stylo, maxX);
    // A pen back at the left edge means the last line is already closed. Otherwise the line in
    // progress still has to be counted: with the pen at 40, a line height of 16 and a bottom
    // padding of 2, the bottom is 42 in the first case and 58 in the second.
    const int bas = stylo.X <= r.Left ? SommeSaturee(stylo.Y, pb)
                                      : SommeSaturee(stylo.Y, doc->LineHeight(), pb);
    if (fini) {
        THtmlInLine* courant = doc->FCurrInline;
        // The last line has no successor to close it, so its information is added here.
        if (AWithAlign && courant != nullptr && courant->HasLineAlignment())
            b->AddLineInfo(courant, r, {stylo.X, stylo.Y, stylo.X, stylo.Y});
        // For centre and bottom alignment the content height is returned instead of the requested
        // one. CalcRowHeights applies the requested height again to FinalSize, and the difference
        // from OrigSize is what DrawCell uses to shift the content.
        if (aligne && fixe) return {resultat.cx, std::min(hReq, bas)};
        if (fixe) return resultat;
    } else if (fixe) {
        return resultat;
    }
    // Content wider than the request enlarges the cell, unless it clips, in which case each
    // requested dimension is a ceiling.
    resultat = {std::max(SommeSaturee(maxX, pd), wReq), bas};
    if (b->ClipsContent()) {
        if (b->StyleRare().FWidth > 0) resultat.cx = std::min(resultat.cx, wReq);
        if (b->StyleRare().FHeight > 0) resultat.cy = std::min(resultat.cy, hReq);
    }
    return resultat;
}

// ---------------------------------------------------------------------------------------------
// Column widths

int TTableManager::CalcColWidths(bool AFinal) {
    // The same pass serves twice: on OrigSize for the natural widths, then on FinalSize after the
    // columns were shrunk or expanded. It returns the sum of the column widths without spacing, or
    // 0 if no column has any width.
    auto largeur = [AFinal](TCellule& ACell) -> int& {
        return AFinal ? ACell.FinalSize.cx : ACell.OrigSize.cx;
    };
    // A cell that spans columns within a single row is left out, because its width belongs to
    // several columns and is settled by SpreadColumnSpan. One that also spans rows still counts in
    // its first column.
    auto simple = [](const TCellule& ACell) {
        return ACell.Block == nullptr || ACell.Block->FColSpan <= 1 || ACell.Block->FRowSpan > 1;
    };
    std::fill(CacheColWidths.begin(), CacheColWidths.end(), 0);
    for (auto& ligne : Cells)
        for (size_t c = 0; c < ligne.size(); ++c)
            if (simple(ligne[c]))
                CacheColWidths[c] = std::max(CacheColWidths[c], largeur(ligne[c]));
    int64_t somme = 0;
    for (int w : CacheColWidths)
        somme += w;
    if (somme == 0) return 0;
    for (auto& ligne : Cells)
        for (size_t c = 0; c < ligne.size(); ++c)
            if (simple(ligne[c])) largeur(ligne[c]) = CacheColWidths[c];
    // Widening columns for one span can upset a span handled earlier, so the pass starts again.
    // Setting c to -1 lets the loop increment bring it back to 0. Beyond the limit spans are still
    // spread, but without going back.
    size_t reprises = 0;
    for (int c = 0; c < MaxCols; ++c)
        for (int r = 0; r < MaxRows; ++r)
            if (SpreadColumnSpan(r, c, AFinal) && ++reprises <= kReprisesMax) {
                c = -1;
                break;
            }
    // Left edges include the spacing, the total does not. Widths 50 and 30 with a spacing of 2
    // give the lefts 0 and 52 and a total of 80; Calculate adds the spacing later.
    int x = 0, total = 0;
    for (int c = 0; c < MaxCols; ++c) {
        CacheLefts[static_cast<size_t>(c)] = x;
        x = SommeSaturee(x, CacheColWidths[static_cast<size_t>(c)], Spacing());
        total = SommeSaturee(total, CacheColWidths[static_cast<size_t>(c)]);
    }
    return total;
}

// One spanning cell against the columns it covers; true when the columns were widened.
bool TTableManager::SpreadColumnSpan(int ARow, int ACol, bool AFinal) {
    TCellule* cellule = CellAt(ARow, ACol);
    if (cellule == nullptr || cellule->Block == nullptr || cellule->Block->FColSpan <= 1)
        return false;
    const int n = std::min(cellule->Block->FColSpan, MaxCols - ACol);
    auto largeur = [AFinal](TCellule& ACell) -> int& {
        return AFinal ? ACell.FinalSize.cx : ACell.OrigSize.cx;
    };
    int64_t t = 0;
    for (int k = 0; k < n; ++k)
        t += CacheColWidths[static_cast<size_t>(ACol + k)];
    // Columns without width cannot be scaled by a factor, and dividing by t would fail.
    if (t <= 0) return false;
    const int s = Spacing();
    int& w = largeur(*cellule);
    const int64_t espaces = int64_t{n - 1} * s;
    // The columns are already wide enough, or the table is being shrunk and must not grow again.
    // The cell then takes their sum plus the gaps it bridges: 40 and 30 with a spacing of 2 make
    // 72. The placeholders go to 0, as their width is now held by the spanning cell.
    if (Layout == tlCollapsed || t >= w) {
        w = Saturer(Saturer(t) + espaces);
        for (int k = 1; k < n; ++k)
            if (TCellule* p = CellAt(ARow, ACol + k)) largeur(*p) = 0;
        return false;
    }
    // The columns must grow. A cell of 92 over columns of 40 and 20, with a spacing of 2, leaves
    // 90 to share: the factor is 1.5 and the columns become 60 and 30.
    const int cible = Saturer(w - espaces);
    const double facteur = static_cast<double>(cible) / static_cast<double>(t);
    // Happens when the gaps alone make up the difference, and also on the next visit after a
    // widening, which is what lets the restarted pass come to an end.
    if (facteur <= 1) return false;
    int reste = cible;
    for (int k = 0; k < n; ++k) {
        int& col = CacheColWidths[static_cast<size_t>(ACol + k)];
        // The last column takes what is left, so truncation loses no pixel.
        col = k == n - 1 ? reste : Trunc(col * facteur);
        reste = SommeSaturee(reste, -int64_t{col});
        for (auto& ligne : Cells) {
            auto idx = static_cast<size_t>(ACol + k);
            if (idx < ligne.size() &&
                (ligne[idx].Block == nullptr || ligne[idx].Block->FColSpan <= 1))
                largeur(ligne[idx]) = col;
        }
    }
    return true;
}

// With a final width of 0, the final CalcColWidths finds the columns wide enough and gives the
// cell their sum. Keeping the old width would make it push the new columns apart again.
void TTableManager::ResetSpannedWidths() {
    for (auto& ligne : Cells)
        for (TCellule& c : ligne)
            if (c.Block != nullptr && c.Block->FColSpan > 1) c.FinalSize.cx = 0;
}

void TTableManager::ShrinkColumns() {
    // Tells SpreadColumnSpan to fit spanning cells to the columns and never widen a column.
    Layout = tlCollapsed;
    ResetSpannedWidths();
    const auto& w = CacheColWidths;
    const bool egales = std::adjacent_find(w.begin(), w.end(), std::not_equal_to<>()) == w.end();
    std::vector<int> nouvelles = w;
    if (!egales) {
        // Columns no wider than an equal share keep their width and the others are scaled into the
        // rest. With 300 available and widths 50, 200 and 350, the share is 100, the factor is
        // (300 - 50) / (600 - 50), and the result is 50, 90 and 159. Both TableSize.cx and
        // WidthOrigine exclude the spacing at this point.
        const int e = TableSize.cx / std::max(1, MaxCols);
        int64_t petites = 0;
        for (int x : w)
            if (x <= e) petites += x;
        const double f = WidthOrigine - petites > 0
                             ? static_cast<double>(TableSize.cx - petites) /
                                   static_cast<double>(WidthOrigine - petites)
                             : 1.0;
        for (int& x : nouvelles)
            if (x > e) x = Trunc(f * x);
    } else {
        // Equal columns are all scaled alike: three of 200 in a width of 300 become 100 each.
        for (int& x : nouvelles)
            x = Trunc(static_cast<double>(TableSize.cx) / WidthOrigine * x);
    }
    for (auto& ligne : Cells)
        for (size_t c = 0; c < ligne.size(); ++c) {
            TCellule& cel = ligne[c];
            const bool simple = cel.Block == nullptr || cel.Block->FColSpan <= 1;
            if (simple && (!egales || cel.FinalSize.cx > 0)) cel.FinalSize.cx = nouvelles[c];
        }
}

void TTableManager::ExpandColumns() {
    // A table that declares no width keeps its natural one, and Layout stays tlFixed.
    if (Table->StyleRare().FWidth <= 0 && Table->StyleRare().FWidthPerCent <= 0) return;
    Layout = tlExpanded;
    ResetSpannedWidths();
    const auto n = static_cast<size_t>(MaxCols);
    const bool pourcents =
        std::any_of(ColPerCentWidth.begin(), ColPerCentWidth.end(), [](int p) { return p > 0; });
    if (!pourcents) {
        // Without percentages the surplus goes to the columns that have no pixel width. If all of
        // them have one, all share it.
        const bool toutesFixes = SizePxColCnt == MaxCols;
        std::vector<bool> elargir(n);
        int nb = 0;
        for (size_t c = 0; c < n; ++c) {
            elargir[c] = toutesFixes || ColFixedWidth[c] == 0;
            nb += elargir[c] ? 1 : 0;
        }
        if (nb == 0) return;
        const int f = SommeSaturee(TableSize.cx, -int64_t{WidthOrigine});
        for (auto& ligne : Cells) {
            // The remainder of the division is handed out one pixel at a time from the left,
            // afresh for each row: a surplus of 10 over three columns gives 4, 3 and 3.
            int bonus = f % nb;
            for (size_t c = 0; c < ligne.size(); ++c) {
                TCellule& cel = ligne[c];
                const bool simple = cel.Block == nullptr || cel.Block->FColSpan <= 1;
                if (!elargir[c] || !simple || cel.OrigSize.cx <= 0) continue;
                cel.FinalSize.cx = SommeSaturee(cel.OrigSize.cx, f / nb, bonus-- > 0 ? 1 : 0);
            }
        }
        return;
    }
    // dansS marks the columns sized by percentage; somme is the width the others keep. A
    // percentage column whose natural width exceeds its share leaves the set below and keeps that
    // width.
    std::vector<bool> dansS(n);
    int64_t somme = 0;
    for (size_t c = 0; c < n; ++c) {
        dansS[c] = ColPerCentWidth[c] > 0;
        if (!dansS[c]) somme += CacheColWidths[c];
    }
    // For a width of 500, take a plain column of 100, a 50% column of natural width 80 and a 10%
    // one of 60. d is 400, so the shares are 200 and 40. The third column exceeds its share and
    // keeps 60, which leaves 340 for the second.
    const int64_t d = TableSize.cx - somme;
    for (size_t c = 0; c < n; ++c)
        if (dansS[c] && CacheColWidths[c] > d * ColPerCentWidth[c] / 100) {
            dansS[c] = false;
            somme += CacheColWidths[c];
        }
    std::vector<int> nouvelles = CacheColWidths;
    const int64_t libre = TableSize.cx - somme;
    int64_t donne = 0, nb = 0;
    for (size_t c = 0; c < n; ++c)
        if (dansS[c]) {
            nouvelles[c] = Trunc(ColPerCentWidth[c] * static_cast<double>(libre) / 100.0);
            donne += nouvelles[c];
            ++nb;
        }
    if (nb > 0) {
        // Percentages need not add up to 100, so what they leave is split evenly among the columns
        // still in the set. In the case of a single 50% column with 340 free, it gets 170 and then
        // the remaining 170.
        const int64_t reste = libre - donne;
        int64_t plus = reste % nb;
        for (size_t c = 0; c < n; ++c)
            if (dansS[c])
                nouvelles[c] = SommeSaturee(nouvelles[c], reste / nb + (plus-- > 0 ? 1 : 0));
    }
    for (auto& ligne : Cells)
        for (size_t c = 0; c < ligne.size(); ++c)
            if (ligne[c].Block == nullptr || ligne[c].Block->FColSpan <= 1)
                ligne[c].FinalSize.cx = nouvelles[c];
}

// ---------------------------------------------------------------------------------------------
// Row heights

void TTableManager::CalcRowHeights() {
    // Must run after the final column widths are known, since text wraps at FinalSize.cx.
    // OrigSize.cy keeps the height of the content while FinalSize.cy is raised to the requested
    // height.
    for (int r = 0; r < MaxRows; ++r)
        for (int c = 0; c < Taille(Cells[static_cast<size_t>(r)]); ++c) {
            TCellule& cel = Cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (cel.Block == nullptr) {
                cel.FinalSize.cy = cel.OrigSize.cy;
                continue;
            }
            cel.OrigSize.cy = MeasureCell(cel.FinalSize.cx, r, c, true).cy;
            cel.FinalSize.cy =
                std::max(cel.OrigSize.cy, cel.Block->RealSize(cel.Block->StyleRare().FHeight));
        }
    // Only cells of a single row set the row's height. Those spanning several rows are compared
    // with the finished heights afterwards.
    for (int r = 0; r < MaxRows; ++r) {
        auto& ligne = Cells[static_cast<size_t>(r)];
        int h = 0;
        for (const TCellule& cel : ligne)
            if (cel.Block == nullptr || cel.Block->FRowSpan <= 1) h = std::max(h, cel.FinalSize.cy);
        CacheRowHeights[static_cast<size_t>(r)] = h;
        if (h > 0)
            for (TCellule& cel : ligne)
                if (cel.Block == nullptr || cel.Block->FRowSpan <= 1) cel.FinalSize.cy = h;
    }
    // Same restart scheme as for the columns: raising rows for one span can affect another, and
    // the number of restarts is limited.
    size_t reprises = 0;
    for (int r = 0; r < MaxRows; ++r)
        for (int c = 0; c < Taille(Cells[static_cast<size_t>(r)]); ++c)
            if (SpreadRowSpan(r, c) && ++reprises <= kReprisesMax) {
                r = -1;
                break;
            }
}

bool TTableManager::SpreadRowSpan(int ARow, int ACol) {
    TCellule* cel = CellAt(ARow, ACol);
    if (cel == nullptr || cel->Block == nullptr || cel->Block->FRowSpan <= 1) return false;
    const int n = std::min(cel->Block->FRowSpan, MaxRows - ARow);
    int64_t s = 0;
    for (int k = 0; k < n; ++k)
        s += CacheRowHeights[static_cast<size_t>(ARow + k)];
    if (s <= 0) return false;
    const int64_t espaces = int64_t{n - 1} * Spacing();
    // The rows already hold the cell, which is stretched over them and the gaps between: rows of
    // 20 and 30 with a spacing of 1 give 51.
    if (s >= cel->FinalSize.cy) {
        cel->FinalSize.cy = Saturer(Saturer(s) + espaces);
        for (int k = 1; k < n; ++k)
            if (TCellule* p = CellAt(ARow + k, ACol)) p->FinalSize.cy = 0;
        return false;
    }
    // The rows are too low and are scaled up, the last one taking the remainder. A cell of 46 over
    // rows of 20 and 10, with a spacing of 1, leaves 45 to share, and the rows become 30 and 15.
    const int d = Saturer(cel->FinalSize.cy - espaces);
    const double f = static_cast<double>(d) / static_cast<double>(s);
    if (f <= 1) return false;
    int reste = d;
    for (int k = 0; k < n; ++k) {
        int& h = CacheRowHeights[static_cast<size_t>(ARow + k)];
        h = k == n - 1 ? reste : Trunc(h * f);
        reste = SommeSaturee(reste, -int64_t{h});
        for (TCellule& autre : Cells[static_cast<size_t>(ARow + k)])
            if (autre.Block == nullptr || autre.Block->FRowSpan <= 1) autre.FinalSize.cy = h;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Layout

bool TTableManager::WidthChanged(const TRect& AContentRect) const {
    // Only the width matters: position is added when the rectangles are shifted, and column widths
    // do not depend on the height.
    return AContentRect.Width() != FLastContextArea.Width();
}

void TTableManager::AddBottomSpace(TPoint& APos) const {
    const THtmlDocument* doc = Document();
    APos.Y = SommeSaturee(APos.Y, doc != nullptr ? doc->LineSpacingPx : 0, 2 * int64_t{Spacing()},
                          Table->MarginBottom());
}

TRect TTableManager::InflateBySpacing(const TRect& ARect) const {
    // Half the spacing on each side makes the frames of neighbouring cells meet in the gap: a
    // spacing of 4 inflates by 2. A spacing of 1 has no whole half, so 1 is used.
    const int s = Spacing();
    const int d = s == 1 ? 1 : s / 2;
    TRect r = ARect;
    InflateRect(r, d, d);
    return r;
}

bool TTableManager::Calculate(const TRect& AContentRect, TPoint& APos) {
    THtmlDocument* doc = Document();
    // Remembered even if the calculation fails below, so that WidthChanged compares with the last
    // area tried.
    FLastContextArea = AContentRect;
    const int s = Spacing();
    // One spacing per column is taken off before any width is shared out: 500 with 3 columns and a
    // spacing of 2 leaves 494. It is added back to both widths once the columns are settled.
    TableSize = {SommeSaturee(AContentRect.Width(), -int64_t{s} * MaxCols),
                 SommeSaturee(AContentRect.Height(), -int64_t{s})};
    // Left at 0 by the early returns below, which makes Draw refuse to paint a table that was not
    // laid out.
    WidthFinal = 0;
    if (doc == nullptr || MaxCols == 0 || TableSize.cx <= 0 || TableSize.cy < doc->LineHeight())
        return false;
    const int reserve = SommeSaturee(TableSize.cx, -int64_t{Table->RealSize(ReservedWidth)});
    for (int c = 0; c < MaxCols; ++c)
        for (int r = 0; r < MaxRows; ++r)
            if (TCellule* cel = CellAt(r, c); cel != nullptr && cel->Block != nullptr) {
                const int w = ColFixedWidth[static_cast<size_t>(c)] > 0 ? TableSize.cx : reserve;
                cel->OrigSize = cel->FinalSize = CellMinSize(cel->Block, w);
            }
    // Each cell is laid out on its own in the full table width, so the result is the width it
    // would take if nothing else competed with it.
    for (int r = 0; r < MaxRows; ++r)
        for (int c = 0; c < Taille(Cells[static_cast<size_t>(r)]); ++c) {
            TCellule& cel = Cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
            cel.OrigSize = cel.FinalSize = MeasureCell(TableSize.cx, r, c, false);
        }
    // Must be reset before the first width pass: tlCollapsed left by an earlier calculation would
    // stop spanning cells from widening their columns.
    Layout = tlFixed;
    WidthOrigine = CalcColWidths(false);
    if (WidthOrigine == 0) return false;
    if (WidthOrigine > TableSize.cx)
        ShrinkColumns();
    else if (WidthOrigine < TableSize.cx)
        ExpandColumns();
    WidthFinal = SommeSaturee(CalcColWidths(true), int64_t{s} * MaxCols);
    WidthOrigine = SommeSaturee(WidthOrigine, int64_t{s} * MaxCols);

    // Only the first caption is laid out, across the final table width, so this has to wait for
    // the columns. It moves APos down, and the rows start from there.
    APos = AContentRect.TopLeft();
    CaptionCalcRect = {};
    for (auto& enfant : Table->FChildNodes) {
        if (!EstBloc(enfant.get(), hbCaption)) continue;
        CaptionCalcRect = AContentRect;
        CaptionCalcRect.Right = SommeSaturee(CaptionCalcRect.Left, WidthFinal);
        int maxX = 0;
        doc->LayoutNode(enfant.get(), CaptionCalcRect, APos, maxX, false);
        CaptionCalcRect.Bottom = SommeSaturee(APos.Y, doc->LineHeight());
        break;
    }
    Canvas->Pen()->SetWidth(Table->RealDPISize(1));
    Canvas->Brush()->SetStyle(bsSolid);
    CalcRowHeights();
    // Follows CalcRowHeights because it may raise the heights found there to those requested by
    // the rows.
    PlaceRowTops();

    const int y0 = APos.Y;
    bool coupe = false;
    for (int r = 0; r < MaxRows && !coupe; ++r) {
        APos.Y = SommeSaturee(y0, CacheTops[static_cast<size_t>(r)]);
        bool suite = true;
        // A row that fits moves the pen below it. One that overflows either ends the calculation
        // before being placed, or is placed without its bottom padding as the last row.
        if (!CheckPageBreak(AContentRect, APos.Y, RowHeight(r), suite))
            APos.Y = SommeSaturee(APos.Y, RowHeight(r));
        else if (!suite)
            return false;
        else
            coupe = true;
        PlaceRow(AContentRect, r, y0, coupe);
    }
    return !coupe;
}

// Cells spanning rows count here with their full height, so the page test on their first row
// covers the rows they reach into.
int TTableManager::RowHeight(int ARow) const {
    int h = CacheRowHeights[static_cast<size_t>(ARow)];
    for (const TCellule& cel : Cells[static_cast<size_t>(ARow)])
        h = std::max(h, cel.FinalSize.cy);
    return h;
}

void TTableManager::PlaceRowTops() {
    const int s = Spacing();
    int y = 0;
    size_t r = 0;
    // Walks the table's children instead of Cells, because an empty row with a height still takes
    // up space. With a spacing of 2, a row of 20, an empty one of 10 and then a third row give the
    // tops 0 and 34.
    for (auto& enfant : Table->FChildNodes) {
        auto* tr = dynamic_cast<THtmlBlock*>(enfant.get());
        if (!EstBloc(tr, hbTr)) continue;
        const int demandee = tr->RealSize(tr->StyleRare().FHeight);
        if (tr->FChildNodes.empty()) {
            if (tr->StyleRare().FHeight > 0) y = SommeSaturee(y, demandee, s);
            continue;
        }
        if (r >= Cells.size()) break;
        CacheTops[r] = y;
        if (demandee > CacheRowHeights[r]) {
            CacheRowHeights[r] = demandee;
            for (TCellule& cel : Cells[r])
                if (cel.Block == nullptr || cel.Block->FRowSpan <= 1) cel.FinalSize.cy = demandee;
        }
        y = SommeSaturee(y, CacheRowHeights[r], s);
        ++r;
    }
}

void TTableManager::PlaceRow(const TRect& AContentRect, int ARow, int AY0, bool ABreak) {
    const auto& ligne = Cells[static_cast<size_t>(ARow)];
    for (size_t c = 0; c < ligne.size(); ++c) {
        const TCellule& cel = ligne[c];
        THtmlBlock* b = cel.Block;
        if (b == nullptr) continue;
        const int x = CacheLefts[c], y = CacheTops[static_cast<size_t>(ARow)];
        // Two rectangles are stored in this order, the whole cell and then its content area.
        // DrawCell and DrawGrid rely on these positions.
        const TRect boite{x, y, SommeSaturee(x, cel.FinalSize.cx),
                          SommeSaturee(y, cel.FinalSize.cy)};
        const int w = cel.FinalSize.cx;
        TRect contenu{SommeSaturee(boite.Left, b->PaddingLeft(w)),
                      SommeSaturee(boite.Top, b->PaddingTop()),
                      SommeSaturee(boite.Right, -int64_t{b->PaddingRight(w)}), boite.Bottom};
        if (!ABreak) contenu.Bottom = SommeSaturee(contenu.Bottom, -int64_t{b->PaddingBottom()});
        b->EtatMiseEnPageEcrit().FCalcRects = {boite, contenu};
        OffsetCellRects(AContentRect, AY0, b);
    }
}

void TTableManager::OffsetCellRects(const TRect& AContentRect, int AY, THtmlBlock* ACell) const {
    // FRects is copied afresh from FCalcRects each time, so repeated painting does not add one
    // shift on top of another.
    ACell->FRects.assign(ACell->EtatMiseEnPage().FCalcRects.begin(),
                         ACell->EtatMiseEnPage().FCalcRects.end());
    for (TRect& r : ACell->FRects)
        OffsetRect(r, AContentRect.Left, AY);
}

// Returns true if the row overflows the area. AGoOn then tells the caller whether to place the row
// cut off at the bottom or to leave it out. The caller must have checked that the document is not
// null.
bool TTableManager::CheckPageBreak(const TRect& AContentRect, int& AY, int AHeight, bool& AGoOn) {
    THtmlDocument* doc = Document();
    AGoOn = true;
    if (!doc->TestOverflow(AY, SommeSaturee(AY, AHeight), AContentRect)) return false;
    // The row is left out whole when the output has several pages, or when even its top lies
    // outside the area. Otherwise the pen goes to the bottom of the area and the row is shown cut.
    if (doc->FDrawOptions.Contient(doMultiPages) || doc->TestOverflow(AY, AY, AContentRect)) {
        AGoOn = false;
        return true;
    }
    AY = AContentRect.Bottom;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Painting

bool TTableManager::Draw(const TRect& AContentRect, TPoint& APos) {
    THtmlDocument* doc = Document();
    if (doc == nullptr || WidthFinal < 1 || TableSize.cy < 1) return false;
    APos = AContentRect.TopLeft();
    if (!IsRectEmpty(CaptionCalcRect))
        for (auto& enfant : Table->FChildNodes)
            if (EstBloc(enfant.get(), hbCaption)) {
                int maxX = 0;
                doc->LayoutNode(enfant.get(), CaptionCalcRect, APos, maxX, false);
                break;
            }
    Canvas->Pen()->SetWidth(Table->RealDPISize(1));
    Canvas->Brush()->SetStyle(bsSolid);
    const int y0 = APos.Y;
    bool resultat = true;
    for (int r = 0; r < MaxRows; ++r) {
        APos.Y = SommeSaturee(y0, CacheTops[static_cast<size_t>(r)]);
        bool suite = true;
        // Repeats the page decision made in Calculate. A cut row is still drawn before the loop
        // ends; a row left out leaves APos.Y at its top, where the frame is then closed.
        if (CheckPageBreak(AContentRect, APos.Y, RowHeight(r), suite)) {
            resultat = false;
            if (!suite) break;
        } else {
            APos.Y = SommeSaturee(APos.Y, RowHeight(r));
        }
        for (TCellule& cel : Cells[static_cast<size_t>(r)])
            DrawCell(AContentRect, y0, cel);
        if (!resultat) break;
    }
    // Drawn after the cells, so their background fill does not cover the lines.
    DrawGrid(AContentRect, y0, APos.Y);
    return resultat;
}

void TTableManager::DrawCell(const TRect& AContentRect, int AY0, TypeCellSizes& ACell) {
    THtmlBlock* b = ACell.Block;
    // Placeholders have nothing to draw, and a cell without both rectangles belongs to a row that
    // was never placed.
    if (b == nullptr || b->EtatMiseEnPage().FCalcRects.size() < 2) return;
    THtmlDocument* doc = Document();
    OffsetCellRects(AContentRect, AY0, b);
    const TRect contenu = b->FRects[1];
    if (contenu.Width() <= 0) return;
    struct TFinLigne {
        THtmlDocument* D;
        ~TFinLigne() { D->ResetLine(); }
    } fin{doc};
    doc->SelectNodeStyle(b);
    if (Canvas->Brush()->Style() != bsClear) Canvas->FillRect(contenu);
    TPoint stylo = contenu.TopLeft();
    // The free height is the fitted height less the measured one: with 60 and 20, centred content
    // moves down by 20. An inherited alignment is drawn as centred.
    switch (b->FVAlign) {
    case vaInherit:
    case vaAlignCenter:
        stylo.Y = SommeSaturee(stylo.Y, (int64_t{ACell.FinalSize.cy} - ACell.OrigSize.cy) / 2);
        break;
    case vaAlignBottom:
        stylo.Y = SommeSaturee(stylo.Y, contenu.Height(), -int64_t{ACell.OrigSize.cy});
        break;
    case vaAlignTop:
        break;
    }
    if (b->HasLineAlignment()) b->StartLines();
    int maxX = contenu.Left;
    doc->LayoutChildren(b, contenu, stylo, maxX);
}

void TTableManager::DrawGrid(const TRect& AContentRect, int AY0, int AY) {
    const int s = Spacing();
    auto cellules = [this](auto AAction) {
        for (auto& ligne : Cells)
            for (TCellule& cel : ligne)
                if (cel.Block != nullptr && !cel.Block->FRects.empty()) AAction(*cel.Block);
    };
    if (Table->HasBorders()) {
        // With a spacing of 4, a left edge of 10, a width of 200 and rows from 20 to 120,
        // inflating gives 8, 18, 212 and 122; the bottom is then brought back by the spacing to
        // 118.
        TRect cadre = InflateBySpacing(
            {AContentRect.Left, AY0, SommeSaturee(AContentRect.Left, WidthFinal), AY});
        cadre.Bottom = SommeSaturee(cadre.Bottom, -int64_t{s});
        Table->EtatMiseEnPageEcrit().FDrawBorderRect = cadre;
        Table->DrawBorders();
        // The inner lines are the table's own borders drawn around each cell, so the table's
        // FDrawBorderRect serves as a working value and is overwritten by each one.
        cellules([this](THtmlBlock& ACell) {
            const TRect& r = ACell.FRects[0];
            if (r.Width() <= 0 || r.Height() <= 0) return;
            Table->EtatMiseEnPageEcrit().FDrawBorderRect = InflateBySpacing(r);
            Table->DrawBorders();
        });
    }
    // The cells' own borders come last, on top of the table's grid.
    cellules([s](THtmlBlock& ACell) {
        if (!ACell.HasBorders()) return;
        TRect r = ACell.FRects[0];
        // With an even spacing above 1, the right and bottom edges come in by one pixel, except
        // for cells spanning several rows.
        if (s > 1 && s % 2 == 0 && ACell.FRowSpan <= 1) {
            --r.Right;
            --r.Bottom;
        }
        ACell.EtatMiseEnPageEcrit().FDrawBorderRect = r;
        ACell.DrawBorders();
    });
}

// ---------------------------------------------------------------------------------------------
// The document's table routine

bool THtmlDocument::LayoutTable(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos,
                                int& AMaxXPos) {
    if (!StartBlockLine(ARect, ACurrentPos, AMaxXPos)) return false;
    // With eight tables already open, the next one is skipped and marked as not fully shown.
    // Returning true lets the document continue after it.
    if (gImbricationTables >= kImbricationTablesMax) {
        MarkNotFullyVisible(AHB);
        FContenuOmis = true;
        return true;
    }
    // Counts this level for as long as the call lasts; the destructor takes it off again at
    // whichever return is used.
    struct TNiveau {
        TNiveau() { ++gImbricationTables; }
        ~TNiveau() { --gImbricationTables; }
    } niveau;
    AHB->ClearLinesInfo();
    const TRect c = AHB->CalcContentRect(ARect, ACurrentPos);
    ACurrentPos = c.TopLeft();
    // The manager stays with the block, so the grid and its corrected spans are built once and
    // shared by the measuring and painting passes.
    if (!AHB->FTM) AHB->FTM = std::make_unique<TTableManager>(AHB);
    TTableManager& tm = *AHB->FTM;
    tm.Canvas = FCanvas;
    bool r;
    if (!IsPaintPass()) {
        r = tm.Calculate(c, ACurrentPos);
    } else {
        // Painting at another width than the one measured needs a new calculation. doCalcSize is
        // switched on meanwhile so that the content is measured and not painted, and it is
        // switched off at the end of this scope, before Draw.
        if (tm.WidthChanged(c)) {
            struct TMesure {
                THtmlDocument* D;
                explicit TMesure(THtmlDocument* ADoc) : D(ADoc) {
                    D->FDrawOptions.Inclure(doCalcSize);
                }
                ~TMesure() { D->FDrawOptions.Exclure(doCalcSize); }
            } mesure(this);
            // The calculation moves its position argument, so it works on a copy and painting
            // still starts at the top of the table.
            TPoint copie = ACurrentPos;
            tm.Calculate(c, copie);
        }
        r = tm.Draw(c, ACurrentPos);
    }
    if (r) tm.AddBottomSpace(ACurrentPos);
    // A table with no cells, or too many columns for any width, is not a full area: the
    // document goes on after it (the second said not fully drawn).
    if (!r && (tm.MaxCols == 0 || tm.TableSize.cx <= 0)) {
        if (tm.MaxCols != 0) {
            MarkNotFullyVisible(AHB);
            FContenuOmis = true;
        }
        r = true;
    }
    // FRects records the width the table really takes, FCalcRects the natural width of its columns
    // before shrinking or expanding.
    AHB->FRects = {{c.Left, c.Top, SommeSaturee(c.Left, tm.WidthFinal), ACurrentPos.Y}};
    AHB->EtatMiseEnPageEcrit().FCalcRects = {
        {c.Left, c.Top, SommeSaturee(c.Left, tm.WidthOrigine), ACurrentPos.Y}};
    // While measuring, an expanded table reports its natural right edge, so that width gained only
    // by stretching is not counted as width its content needs.
    const int droite = !IsPaintPass() && tm.Layout == TTableManager::tlExpanded
                           ? SommeSaturee(c.Left, tm.WidthOrigine)
                           : SommeSaturee(c.Left, tm.WidthFinal);
    SetPenX(ACurrentPos, ARect.Left, AMaxXPos);
    UpdateMaxX(ARect, c, droite, AMaxXPos);
    return r;
}
