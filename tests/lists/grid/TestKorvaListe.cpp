// The grid's model: its defaults, the size-model operations and their edge cases, ChangeSize
// undone when a step raises, the update hold, DPI scaling and zoom from the font's metrics,
// and sums of sizes past 2^31.

#include "lists/grid/KorvaListe.h"

#include "platform/rtl/Chaines.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Images.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// A grid that counts its notifications and can be made to fail after a row-count change.
class TListeEssai : public TKorvaListe {
    KT_CLASSE(TListeEssai, TKorvaListe)
public:
    // The cast gives the null pointer a type, so the TComponent* constructor is chosen. The grid
    // has no owner, and its lifetime is that of the local variable in the test.
    TListeEssai() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}

    // Both failure switches are read when the overridden step runs, so a test can first build its
    // grid normally and then make a later call raise.
    bool EchouerApresLignes = false;
    bool EchouerDescriptions = false;
    using TKorvaListe::DoMouseWheel;
    // One switch answers both bar questions below, so the zoom and wheel tests can take the bar
    // away without laying out a real one.
    bool Barre = true;
    int Largeurs = 0, Hauteurs = 0, Descriptions = 0, CoinsChanges = 0;

protected:
    // Raises a std::runtime_error rather than the grid's own EInvalidListOperation, so it can't be
    // mistaken for a refused index.
    void RowCountChanged() override {
        if (EchouerApresLignes) throw std::runtime_error("échec");
    }
    // The three counters here stand in for the inherited steps, which are not called. A test
    // therefore sees how often the grid asked for the work, not its result.
    void ReporterLargeursColonnes() override { ++Largeurs; }
    void RowHeightsChanged() override { ++Hauteurs; }
    void TopLeftChanged() override { ++CoinsChanges; }
    // Counts before raising, so a failed call still shows in Descriptions.
    void AppliquerLargeursDescriptionsAuDPI() override {
        ++Descriptions;
        if (EchouerDescriptions) throw std::runtime_error("échec");
    }
    bool BarreVerticaleVisible() const override { return Barre; }
    bool BarreVerticaleActive() const override { return Barre; }
};

// A window inside a window of the grid that counts its invalidations.
class TEnfantEssai : public TWinControl {
    KT_CLASSE(TEnfantEssai, TWinControl)
public:
    using TWinControl::TWinControl;
    int Invalidations = 0;
    void Invalidate() override {
        ++Invalidations;
        inherited::Invalidate();
    }
};

} // namespace

KT_DEFINIR_CLASSE(TListeEssai, TKorvaListe)
KT_DEFINIR_CLASSE(TEnfantEssai, TWinControl)

namespace {

// The font metrics need the Qt application.
class KorvaListe : public ::testing::Test {
protected:
    // Runs before the test body, which is why the grids are locals of the tests: a grid held as a
    // fixture member would be constructed before the application exists.
    void SetUp() override { plateforme::CreerApplicationQt(); }
};

// Runs the action and returns the refusal's message in UTF-8, or an empty string when nothing was
// raised. Other exception types pass through and fail the test.
std::string Erreur(const std::function<void()>& AAction) {
    try {
        AAction();
    } catch (const EInvalidListOperation& e) {
        return plateforme::EnUtf8(e.Message);
    }
    return "";
}

TEST_F(KorvaListe, Defaults) {
    TListeEssai l;
    EXPECT_EQ(l.ColCount(), 5);
    EXPECT_EQ(l.RowCount(), 5);
    EXPECT_EQ(l.FixedCols(), 1);
    EXPECT_EQ(l.FixedRows(), 1);
    EXPECT_EQ(l.DefaultColWidth(), 64);
    EXPECT_EQ(l.GetColWidth(3), 64);
    EXPECT_EQ(l.DefaultRowHeight(), 0);
    EXPECT_EQ(l.DefaultMinColWidth(), 5);
    EXPECT_EQ(l.ListLineWidth(), 1);
    EXPECT_EQ(l.LargeurSeparateur(), 5);
    EXPECT_EQ(l.OrmelOptions(), TOrmelOptions({AvecMultiSelec}));
    EXPECT_EQ(l.Options(), TListOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                                         goThumbTracking}));
    // Empty arrays mean that no size was set individually; the getters then answer with the
    // defaults, as GetColWidth(3) does above.
    EXPECT_TRUE(l.ColWidths().empty());
    EXPECT_TRUE(l.RowHeights().empty());
    EXPECT_EQ(l.TopLeft(), TListCoord::Create(1, 1));
    EXPECT_EQ(l.Current(), TListCoord::Create(1, 1));
    EXPECT_EQ(l.Width(), 5 * 64);
    EXPECT_TRUE(l.Editable());
    // The skin's panel background and line colour (light theme).
    EXPECT_EQ(l.CouleurFond(), TColor(0xF8F8F8));
    EXPECT_EQ(l.FixedColor(), TColor(0xF8F8F8));
    EXPECT_EQ(l.CouleurTrait(), TColor(0xC5C5C5));
    EXPECT_TRUE(l.SelectionClicDroit());
    EXPECT_TRUE(l.AvecZoom());
    EXPECT_EQ(l.Zoom(), 1);
    EXPECT_EQ(l.EtatCellule(), 0);
}

TEST_F(KorvaListe, SizeModelEdges) {
    {
        TListeEssai l;
        // Columns and rows differ at zero: no columns is accepted and takes the fixed column away,
        // while zero rows becomes one row, still fixed. A negative column count gives 1, not 0.
        l.SetColCount(0);
        EXPECT_EQ(l.ColCount(), 0);
        EXPECT_EQ(l.FixedCols(), 0);
        l.SetRowCount(0);
        EXPECT_EQ(l.RowCount(), 1);
        EXPECT_EQ(l.FixedRows(), 1);
        l.SetColCount(-3);
        EXPECT_EQ(l.ColCount(), 1);
    }
    TListeEssai l;
    // Column 4 is the last of five. Setting it creates the width array, which holds one entry more
    // than there are columns, hence 6; index 5 is still refused.
    l.SetColWidth(4, 30);
    EXPECT_EQ(l.GetColWidth(4), 30);
    EXPECT_EQ(l.ColWidths().size(), 6u);
    EXPECT_EQ(Erreur([&] { l.SetColWidth(5, 30); }), "Indice de grille hors limites");
    EXPECT_EQ(Erreur([&] { l.SetRowHeight(5, 30); }), "Indice de grille hors limites");
    EXPECT_TRUE(l.RowHeights().empty()) << "a refused height makes no array";
    l.SetColWidth(2, 3);
    EXPECT_EQ(l.GetColWidth(2), 5) << "raised to the smallest width";
    // Raising the minimum also corrects stored widths: 5 and 30 become 40, while 64 is already
    // large enough.
    l.SetDefaultMinColWidth(40);
    EXPECT_EQ(l.GetColWidth(2), 40);
    EXPECT_EQ(l.GetColWidth(4), 40);
    EXPECT_EQ(l.GetColWidth(1), 64);
    // A new default discards the individual widths and is itself held to the minimum, so 20
    // becomes 40.
    l.SetDefaultColWidth(20);
    EXPECT_TRUE(l.ColWidths().empty());
    EXPECT_EQ(l.DefaultColWidth(), 40);

    // The two selection options exclude each other, and SansSelection wins.
    l.SetOrmelOptions({SansSelection, AvecMultiSelec});
    EXPECT_EQ(l.OrmelOptions(), TOrmelOptions({SansSelection}));
    // AvecCreation needs a fixed row, so setting it brings back the one removed here.
    l.SetFixedRows(0);
    l.SetOrmelOptions({AvecCreation});
    EXPECT_EQ(l.FixedRows(), 1);
    EXPECT_EQ(l.OrmelOptions(), TOrmelOptions({AvecCreation}));

    l.SetCurrent(2, 3);
    // Cells outside the grid are ignored without an exception: -1 is before the first column and 5
    // is one past the last row.
    l.SetCurrent(-1, 0);
    l.SetCurrent(0, 5);
    EXPECT_EQ(l.Current(), TListCoord::Create(2, 3));
    // Fixed columns asked past the count raise it; one column at least stays scrolling.
    l.SetFixedCols(7);
    EXPECT_EQ(l.ColCount(), 7);
    EXPECT_EQ(l.FixedCols(), 6);
    EXPECT_EQ(l.TopLeft(), TListCoord::Create(6, 1));
}

TEST_F(KorvaListe, ChangeSizeUndoneWhenAStepRaises) {
    TListeEssai l;
    l.SetRowCount(10);
    l.SetFixedRows(3);
    // Heights 10 to 19 are all different, so a restored array with lost or shifted entries would
    // not compare equal.
    for (int32_t r = 0; r < 10; ++r)
        l.SetRowHeight(r, 10 + r);
    l.SetColWidth(4, 99);
    const TypeTailles hauteurs = l.RowHeights(), largeurs = l.ColWidths();
    l.EchouerApresLignes = true;
    // Columns come first, then rows. Shrinking to 2 rows cuts below the 3 fixed ones, so the undo
    // must restore the fixed count as well as the sizes.
    EXPECT_THROW(l.ChangeSize(2, 2, true), std::runtime_error);
    EXPECT_EQ(l.ColCount(), 5);
    EXPECT_EQ(l.RowCount(), 10);
    EXPECT_EQ(l.FixedRows(), 3);
    EXPECT_EQ(l.FixedCols(), 1);
    EXPECT_EQ(l.RowHeights(), hauteurs) << "the cut heights come back with their values";
    EXPECT_EQ(l.ColWidths(), largeurs);
    EXPECT_THROW(l.ChangeSize(8, 20, true), std::runtime_error);
    EXPECT_EQ(l.RowHeights(), hauteurs) << "the added heights are dropped";
    EXPECT_EQ(l.ColWidths(), largeurs);
    l.EchouerApresLignes = false;
    l.ChangeSize(8, 12, true);
    // Growing keeps row 9 at 10 + 9 = 19; the new row 11 and column 7 take the defaults, 0 and 64.
    EXPECT_EQ(l.GetRowHeight(9), 19);
    EXPECT_EQ(l.GetRowHeight(11), 0);
    EXPECT_EQ(l.GetColWidth(7), 64);
}

TEST_F(KorvaListe, UpdateHoldNotesThenApplies) {
    TListeEssai l;
    l.BeginUpdateColonnes();
    l.SetColWidth(1, 30);
    l.SetRowHeight(1, 30);
    // A second width change under the same hold sets a flag that is already set, so the release
    // reports widths once, not twice.
    l.SetColWidth(2, 30);
    EXPECT_EQ(l.ChangementsDifferes(),
              TKorvaListe::kLargeursColonnes | TKorvaListe::kHauteursLignes);
    EXPECT_EQ(l.Largeurs, 0);
    EXPECT_EQ(l.Hauteurs, 0);
    l.EndUpdateColonnes();
    EXPECT_EQ(l.Largeurs, 1);
    EXPECT_EQ(l.Hauteurs, 1);
    EXPECT_EQ(l.ChangementsDifferes(), 0);
    EXPECT_FALSE(l.MiseAJourBloquee());
}

TEST_F(KorvaListe, InvalidationReachesNestedWindowsUnlessHeld) {
    TListeEssai l;
    TWinControl cadre(nullptr);
    TEnfantEssai enfant(nullptr);
    cadre.SetParent(&l);
    enfant.SetParent(&cadre);
    // Attaching the windows may already have invalidated the child, so the checks count from this
    // point.
    const int avant = enfant.Invalidations;
    l.Invalidate();
    EXPECT_EQ(enfant.Invalidations, avant + 1);
    l.BeginUpdateColonnes();
    l.Invalidate();
    EXPECT_EQ(enfant.Invalidations, avant + 1);
    l.EndUpdateColonnes();
    EXPECT_EQ(enfant.Invalidations, avant + 2) << "the end of the hold repaints";
    // Detached from the inside out, so no parent link remains when the locals are destroyed.
    enfant.SetParent(nullptr);
    cadre.SetParent(nullptr);
}

TEST_F(KorvaListe, RowLevelsAtADensity) {
    struct Cas {
        uint8_t niveau;
        int32_t dpi, attendu;
    };
    // Level 2 at 120 dpi is 26 * 120 / 96 = 32.5 and gives 32, whereas ChangeScale turns a stored
    // height of 26 into 33. The two roundings are not interchangeable.
    const Cas cas[] = {{0, 96, 18}, {1, 96, 22}, {2, 96, 26}, {2, 120, 32}, {0, 144, 27}};
    for (const Cas& c : cas)
        EXPECT_EQ(TKorvaListe::HauteurLigneNiveau(c.niveau, c.dpi), c.attendu)
            << int(c.niveau) << " at " << c.dpi;
}

TEST_F(KorvaListe, DpiChangeScalesSizes) {
    TListeEssai l;
    l.SetDefaultRowHeight(22);
    l.SetColWidth(2, 100);
    l.SetRowHeight(3, 26);
    // The new density comes first, so the factor is 1.25: 64 becomes 80, 22 gives 27.5 and rounds
    // to 28, and the separator's 5 gives 6.25 and rounds to 6.
    l.ChangeScale(120, 96);
    EXPECT_EQ(l.GetColWidth(2), 125);
    EXPECT_EQ(l.DefaultColWidth(), 80);
    EXPECT_EQ(l.GetRowHeight(3), 33) << "MulDiv rounds 32.5 up";
    EXPECT_EQ(l.DefaultRowHeight(), 28);
    EXPECT_EQ(l.LargeurSeparateur(), 6);
    EXPECT_TRUE(l.EchelleAppliquee());
    EXPECT_GE(l.Largeurs, 1);
    EXPECT_GE(l.Hauteurs, 1);

    // Column sizing: the widths come from the descriptions; row sizing keeps the heights.
    TListeEssai m;
    m.SetOptions({goColSizing, goRowSizing});
    m.SetColWidth(2, 100);
    m.SetRowHeight(3, 26);
    m.EchouerDescriptions = true;
    EXPECT_THROW(m.ChangeScale(120, 96), std::runtime_error);
    EXPECT_EQ(m.Descriptions, 1);
    EXPECT_EQ(m.GetColWidth(2), 100);
    EXPECT_EQ(m.GetRowHeight(3), 26);
    EXPECT_TRUE(m.EchelleAppliquee()) << "marked even when a step raises";
    EXPECT_FALSE(m.MiseAJourBloquee()) << "and the hold released";
}

TEST_F(KorvaListe, ZoomFromFontMetrics) {
    TListeEssai l;
    l.Zoomer(+10);
    // Ten steps from level 1 stop at the top level, 6. The bound on the factor below is loose
    // because it depends on measured font metrics, not on the ratio 13 / 8.
    EXPECT_EQ(l.Zoom(), 6);
    // Arial 13 against Arial 8: taller, and wider, so the second factor is the larger.
    EXPECT_GT(l.FacteurZoom(), 1.3);
    EXPECT_GT(l.FacteurZoomLignesHautes(), l.FacteurZoom());
    EXPECT_GT(l.TailleChiffre().cy, 0);
    l.Zoomer(-10);
    EXPECT_EQ(l.Zoom(), 1);
    EXPECT_EQ(l.FacteurZoom(), 1.0);
    EXPECT_EQ(l.FacteurZoomLignesHautes(), 1.0);
    l.Barre = false;
    l.Zoomer(+1);
    EXPECT_EQ(l.Zoom(), 1) << "no zoom while the vertical bar is hidden";
    l.Barre = true;
    // The bar is shown again first, so this refusal can come from the zoom setting alone.
    l.SetAvecZoom(false);
    l.Zoomer(+1);
    EXPECT_EQ(l.Zoom(), 1);
}

TEST_F(KorvaListe, WheelStepsOneRowOrZooms) {
    TListeEssai l;
    l.SetDefaultRowHeight(20);
    l.SetRowCount(10);
    // One fixed row of 21 px (with its line), then room for four rows of 21 px.
    l.SetBounds(0, 0, 320, 105);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(l.DoMouseWheel({}, -120, {0, 0}));
    EXPECT_EQ(l.TopLeft().Y, 6) << "the last row stays in view";
    for (int i = 0; i < 10; ++i)
        l.DoMouseWheel({}, 120, {0, 0});
    EXPECT_EQ(l.TopLeft().Y, 1);
    // With Ctrl held, the notch changes the zoom level instead of the top row.
    l.DoMouseWheel({ssCtrl}, 120, {0, 0});
    EXPECT_EQ(l.Zoom(), 2);
    EXPECT_EQ(l.TopLeft().Y, 1);
    l.Barre = false;
    l.DoMouseWheel({}, -120, {0, 0});
    EXPECT_EQ(l.TopLeft().Y, 1) << "the disabled bar keeps the top row";
}

TEST_F(KorvaListe, PaintersDrawOnTheBitmapUnlessAnotherCanvasIsSet) {
    TListeEssai l;
    EXPECT_EQ(l.GetCanvas(), l.Bitmap()->Canvas());
    TCanvas substitut;
    l.SetCanvasSubstitut(&substitut);
    EXPECT_EQ(l.GetCanvas(), &substitut);
    // The grid doesn't own the substitute. Clearing it also matters for lifetime, since the canvas
    // was declared after the grid and is destroyed before it.
    l.SetCanvasSubstitut(nullptr);
    EXPECT_EQ(l.GetCanvas(), l.Bitmap()->Canvas());
    EXPECT_FALSE(l.EstLigneCreation({1, 0}));
    l.SetOrmelOptions({AvecCreation});
    // The creation row is row 0, and only while AvecCreation is set; row 1 remains ordinary.
    EXPECT_TRUE(l.EstLigneCreation({1, 0}));
    EXPECT_FALSE(l.EstLigneCreation({1, 1}));
}

TEST_F(KorvaListe, SumsPastThirtyOneBits) {
    TListeEssai l;
    l.SetDefaultRowHeight(26);
    l.SetRowCount(TaillesListe::kNombreTaillesLimite - 1);
    // The cast comes before the multiplication, so the expected value is computed in 64 bits too
    // and can't overflow on its own.
    EXPECT_EQ(l.SommeHauteurs(), int64_t(TaillesListe::kNombreTaillesLimite - 1) * 26);
    EXPECT_TRUE(l.RowHeights().empty()) << "uniform rows keep no array";
    EXPECT_EQ(l.SommeLargeurs(), 5 * 64);
}

} // namespace
