// The zone that shows the type-ahead search's answer: its layout on plain values (the rows
// walked against the rows shown, the arrows, the caption box and its side), its drawing on
// a recording canvas and on pixels, and the grid drawing it over its window while a search
// runs, green for a line that begins with the text, red with a band for a near one, gone
// with the search.

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/PeintresCellules.h"
#include "lists/grid/ZoneAnalyseListe.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Images.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

using ZoneAnalyseListe::TLigneVisible;

// Rows ADe to AA shown 20 px high under a 20 px title row, less the hidden ones.
std::vector<TLigneVisible> Lignes(int32_t ADe, int32_t AA, std::vector<int32_t> AMasquees = {}) {
    // Rows stack from y = 20 under the title, and y moves on only for a row that is kept. A hidden
    // row therefore leaves no gap: in Lignes(1, 7, {3}) row 2 is at 40 to 60 and row 4 follows at
    // 60 to 80.
    std::vector<TLigneVisible> v;
    int32_t y = 20;
    for (int32_t r = ADe; r <= AA; ++r) {
        if (std::find(AMasquees.begin(), AMasquees.end(), r) != AMasquees.end()) continue;
        v.push_back({r, y, y + 20});
        y += 20;
    }
    return v;
}

// Each case fills a TEntree by hand and compares what Disposer returns, so no grid or window is
// needed. For "refined from row 2", row 2 starts at 40 and row 6 ends at 140, which gives the
// zone's top and bottom. When the range starts on the list's first row, the expected top is 0
// instead of 20, taking in the title row.
TEST(ZoneAnalyse, Disposition) {
    struct TCas {
        const char* Quoi;
        std::vector<TLigneVisible> Lignes;
        // First and last row of the search's range, then the selected row, in the same numbering
        // as TLigneVisible::Row. They may lie outside the rows shown: with range 3 to 4 and
        // selection 9, the caption falls back to row 4.
        int32_t Premiere, Derniere, Selection;
        int32_t LargeurClient;
        int32_t Gauche, Droite;
        bool Visible;
        int32_t Haut, Bas;
        bool FlecheHaut, FlecheBas;
        // Row whose middle carries the caption, or -1 for a zone that is not visible.
        int32_t LigneLegende;
        bool AGauche;
    };
    // Data rows 1 to 12.
    const TCas cas[] = {
        {"the whole list: from the window's top", Lignes(1, 6), 1, 12, 2, 300, 60, 120, true, 0,
         140, true, false, 2, false},
        {"refined from row 2", Lignes(1, 6), 2, 12, 2, 300, 60, 120, true, 40, 140, true, false, 2,
         false},
        {"inside the window: both arrows; the caption on the middle line when the selection is "
         "not shown",
         Lignes(1, 6), 3, 4, 9, 300, 60, 120, true, 60, 100, true, true, 4, false},
        {"started above the window: from its first line, no arrow", Lignes(4, 9), 2, 12, 5, 300, 60,
         120, true, 20, 140, false, false, 5, false},
        {"the list's last row shown: no up arrow", Lignes(7, 12), 2, 12, 8, 300, 60, 120, true, 20,
         140, false, false, 8, false},
        {"wholly above the window", Lignes(4, 9), 1, 3, 2, 300, 60, 120, false, 0, 0, false, false,
         -1, false},
        {"no room on the right: the box goes left", Lignes(1, 6), 2, 12, 2, 150, 60, 120, true, 40,
         140, true, false, 2, true},
        {"no room on either side: the box at the window's left edge", Lignes(1, 6), 2, 12, 2, 150,
         20, 120, true, 40, 140, true, false, 2, true},
        {"a hidden first row: from the next one shown", Lignes(1, 7, {3}), 3, 5, 4, 300, 60, 120,
         true, 60, 100, true, true, 4, false},
    };
    // The trace names the case by its sentence, since a failing check inside the loop would
    // otherwise not tell which layout broke.
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Quoi);
        ZoneAnalyseListe::TEntree e;
        e.Gauche = c.Gauche;
        e.Droite = c.Droite;
        e.PremiereLigne = c.Premiere;
        e.DerniereLigne = c.Derniere;
        e.PremiereDonnee = 1;
        e.DerniereDonnee = 12;
        e.Lignes = c.Lignes;
        e.LigneSelection = c.Selection;
        // A fixed text size keeps the expected box independent of fonts: 30 px of text and 4 px of
        // margin each side make a box 38 wide, and the 14 px height gives one of 16.
        e.TailleTexte = TSize{30, 14};
        e.Marge = 4;
        e.LargeurClient = c.LargeurClient;
        const ZoneAnalyseListe::TDisposition d = ZoneAnalyseListe::Disposer(e);
        ASSERT_EQ(c.Visible, d.Visible);
        // A hidden zone is not checked further. Its caption row is -1, which no shown row matches,
        // so the lookup below would fail.
        if (!c.Visible) continue;
        EXPECT_EQ((TRect{c.Gauche, c.Haut, c.Droite, c.Bas}), d.Zone);
        EXPECT_EQ(c.FlecheHaut, d.FlecheHaut);
        EXPECT_EQ(c.FlecheBas, d.FlecheBas);
        EXPECT_EQ(14, d.TailleFleche) << "as high as the caption";
        EXPECT_EQ(c.LigneLegende, d.LigneLegende);
        EXPECT_EQ(c.AGauche, d.LegendeAGauche);
        const TLigneVisible* l = nullptr;
        for (const TLigneVisible& v : c.Lignes)
            if (v.Row == c.LigneLegende) l = &v;
        // This has to abort the test and not just record a failure, because the next line
        // dereferences the pointer.
        ASSERT_NE(nullptr, l);
        const int32_t centre = (l->Haut + l->Bas) / 2;
        EXPECT_EQ(centre, d.CentreLegende);
        // With a zone from 60 to 120 the box starts at 123 and ends at 161, which fits in 300 but
        // not in 150. It then moves to 60 - 3 - 38 = 19. With the zone's left at 20 that would be
        // -21, so it is held at 0.
        const int32_t gauche = c.AGauche ? std::max(0, c.Gauche - 3 - 38) : c.Droite + 3;
        EXPECT_EQ((TRect{gauche, centre - 8, gauche + 38, centre + 8}), d.Legende)
            << "the text and a margin each side, 3 px off the zone";
    }
    // The column edges keep their default values here. The zone is expected hidden even though
    // rows 1 to 3 are in the window.
    ZoneAnalyseListe::TEntree vide;
    vide.Lignes = Lignes(1, 6);
    vide.PremiereLigne = 1;
    vide.DerniereLigne = 3;
    EXPECT_FALSE(ZoneAnalyseListe::Disposer(vide).Visible) << "no column of the parser shown";
}

TEST(ZoneAnalyse, TextesEtMethodes) {
    EXPECT_EQ(u"apStartsWith", ZoneAnalyseListe::TexteDebug(false, apStartsWith));
    EXPECT_EQ(u"apOrd", ZoneAnalyseListe::TexteDebug(false, apOrd));
    // The external-code flag wins over the method: apOrd is passed but does not appear in the
    // text.
    EXPECT_EQ(u"Code externe produit", ZoneAnalyseListe::TexteDebug(true, apOrd));
    EXPECT_EQ(u"ber apOrd", ZoneAnalyseListe::TexteLegende(u"ber", u"apOrd", false));
    EXPECT_EQ(u"apOrd ber", ZoneAnalyseListe::TexteLegende(u"ber", u"apOrd", true))
        << "left of the zone, the debug text first";
    // An empty debug text still leaves the separating space after the typed text.
    EXPECT_EQ(u"ber ", ZoneAnalyseListe::TexteLegende(u"ber", u"", false));
    for (const TypeMethodeParseur m : {apValeur, apValeurTexte, apStartsWith})
        EXPECT_FALSE(ZoneAnalyseListe::MethodeApprochee(m)) << int(m);
    for (const TypeMethodeParseur m : {apValeurPresque, apValeurTextePresque, apOrd, apPire})
        EXPECT_TRUE(ZoneAnalyseListe::MethodeApprochee(m)) << int(m);
}

TColor Px(TCanvas& C, int32_t X, int32_t Y) {
    return C.Pixel(X, Y);
}

// The frame two pixels thick in the selection colour, the contrasting one two pixels out
// after a one-pixel gap, the arrows over that outline, the band across the zone at the
// caption's line and the box with its text.
TEST(ZoneAnalyse, DessinSurPixels) {
    // Qt needs its application object before text can be drawn, even on a bitmap.
    plateforme::CreerApplicationQt();
    TBitmap b;
    b.SetSize(300, 200);
    // A plain white ground makes any pixel left untouched recognisable in the checks below.
    b.Canvas()->Brush()->SetColor(clWhite);
    b.Canvas()->FillRect(TRect{0, 0, 300, 200});
    // The recorder wraps the bitmap's canvas, so one drawing can be checked both as recorded calls
    // and as pixels.
    essais::TCanevasEnregistreur c(b.Canvas());
    // The layout is written by hand, not taken from Disposer, so this test covers the drawing
    // alone.
    ZoneAnalyseListe::TDisposition d;
    d.Visible = true;
    d.Zone = TRect{60, 40, 120, 140};
    d.FlecheHaut = d.FlecheBas = true;
    d.TailleFleche = 14;
    d.CentreLegende = 90;
    d.Legende = TRect{123, 82, 161, 98};
    const TColor selection = 0xD77800;
    const TColor rouge = KtJeuxCouleurs::CouleurRouge(false);
    const TColor contraste = CouleurTexteContrastee(selection);
    // With equal colours the checks below could not tell the outline from the frame.
    ASSERT_NE(contraste, selection);
    ZoneAnalyseListe::Dessiner(c, d, u"bz apOrd", selection, rouge, true);
    TCanvas& p = *b.Canvas();
    // Right and bottom of a TRect are exclusive. On the left the frame takes x = 60 and 61, the
    // gap 59, and the outline starts at 58. On the far sides the last frame pixel is 119 across
    // and 139 down, so the outline starts at 121 and 141.
    EXPECT_EQ(selection, Px(p, 60, 70));
    EXPECT_EQ(selection, Px(p, 61, 70));
    EXPECT_EQ(clWhite, Px(p, 62, 70)) << "the cells show through";
    EXPECT_EQ(clWhite, Px(p, 59, 70)) << "the gap";
    EXPECT_EQ(contraste, Px(p, 58, 70));
    EXPECT_EQ(contraste, Px(p, 121, 139 + 2));
    EXPECT_EQ(contraste, Px(p, 65, 38)) << "the outline beside the arrow";
    // x = 90 is the middle of the zone, where the arrow covers the outline that is still seen at x
    // = 65 on the same line.
    EXPECT_EQ(selection, Px(p, 90, 38)) << "the down arrow over the top edge";
    EXPECT_EQ(selection, Px(p, 90, 141)) << "the up arrow over the bottom edge";
    // Fourteen pixels centred on the edge at 40 reach up to about 33, so 30 is clear of the arrow.
    EXPECT_EQ(clWhite, Px(p, 90, 30)) << "the arrow is 14 high, centred on the edge";
    for (const int32_t y : {89, 90, 91})
        EXPECT_EQ(rouge, Px(p, 75, y)) << "the band, line " << y;
    EXPECT_EQ(clWhite, Px(p, 75, 88));
    EXPECT_EQ(clWhite, Px(p, 75, 92));
    // One pixel inside the box's corner, where the margin keeps the text away.
    EXPECT_EQ(rouge, Px(p, 124, 83)) << "the box";
    const auto textes = c.Textes();
    ASSERT_EQ(1u, textes.size());
    EXPECT_EQ(u"bz apOrd", textes[0]->Texte);
    // The text colour is chosen against the box's fill, not against the selection colour of the
    // frame.
    EXPECT_EQ(CouleurTexteContrastee(rouge), textes[0]->Etat.CouleurPolice);
    EXPECT_GE(textes[0]->Arguments[0], 123);
}

// The sorted texts of column "a" (grid column 1), one per line.
const char16_t* const kNoms[] = {u"Abel",   u"Bernard", u"Berthe",    u"Charles",
                                 u"Denise", u"Émile",   u"Françoise", u"Gaston",
                                 u"Hélène", u"Irène",   u"Jules",     u"Karine"};
// Must equal the number of entries in kNoms: it is the bound that TexteCellulePeinte checks before
// indexing the array, and it also sets the grid's row count.
constexpr int32_t kLignes = 12;

// A grid that needs no data source: its overrides supply the painted names, the sort column and,
// on request, a parser's answer.
class TGrilleZone : public TKorvaListe {
    KT_CLASSE(TGrilleZone, TKorvaListe)
public:
    // The cast gives the null owner a definite type for the base constructor. With no owner, the
    // grid depends on its parent form, the one object TearDown frees.
    TGrilleZone() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}
    bool AvecParseur = false;

    void TexteCellulePeinte(const TListCoord& ACell, String& ATexte,
                            int32_t& ANombreImages) override {
        ANombreImages = 0;
        // Turns a grid row into an index in kNoms. With one title row, row 2 gives 1, "Bernard",
        // which is why typing "ber" is expected to stop on row 2. The title row gives -1 and so an
        // empty text.
        const int32_t i = ACell.Y - FixedRows();
        ATexte = ACell.X == 1 && i >= 0 && i < kLignes ? String(kNoms[i]) : String();
    }

protected:
    // The answer for key 1 is one above the grid column that ZoneSurLaFenetre expects to be
    // framed, column 1.
    int32_t ColonneCleTri(int32_t ACle) override { return ACle == 1 ? 2 : 0; }
    // The typed text is ignored and the row is set to 4 whatever the result; AvecParseur alone
    // decides whether the answer counts. ParseurDuProprietaire looks for the box on that row.
    bool ParseurProprietaire(const String&, int32_t& ALigne) override {
        ALigne = 4;
        return AvecParseur;
    }
};

} // namespace

KT_DEFINIR_CLASSE(TGrilleZone, TKorvaListe)

namespace {

class ZoneAnalyseGrille : public ::testing::Test {
protected:
    // The test clock is in place before the grid exists, and TearDown frees the form before
    // dropping the clock, so the grid lives entirely under it.
    void SetUp() override {
        plateforme::CreerApplicationQt();
        Horloge = std::make_unique<essais::THorlogeEssai>();
        Monter();
    }
    // The theme and the global options are shared by the whole process. They are put back here so
    // that a dark or debug run does not leak into the next test.
    void TearDown() override {
        Fiche->Free();
        Horloge.reset();
        plateforme::ReinitialiserStyles();
        OptionsLibrairiesCourantes.debug = Debug;
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = Sombre;
    }
    // Kept apart from SetUp because the dark pass has to build the form and grid again. It
    // overwrites Fiche and G without freeing them, so the caller must free the old form first.
    void Monter() {
        Fiche = ::Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(0, 0, 340, 170);
        G = ::Creer<TGrilleZone>();
        G->SetDefaultRowHeight(20);
        for (const char16_t* nom : {u"f", u"a", u"b", u"c"})
            G->AjouterColonne(new TInfoColonne(nom, 60, {}));
        G->SetFixedCols(1);
        G->SetRowCount(1 + kLignes);
        G->SetParent(Fiche);
        // At 20 px a row, 150 px hold the title and about six of the twelve rows, so the list runs
        // on below the window.
        G->SetBounds(0, 0, 320, 150);
        Fiche->Show();
        // Asking for the handle makes sure the window exists before keys are sent to it or its
        // image is taken.
        G->Handle();
    }
    void Taper(const char* ATexte) { QTest::keyClicks(G->Widget(), ATexte); }
    // Pending painting is flushed first, so the image reflects the latest keystroke. The fixed
    // 32-bit format gives the pixel reads a known layout.
    QImage Fenetre() {
        G->Update();
        return G->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static TColor Couleur(const QImage& AImage, int32_t X, int32_t Y) {
        const QRgb px = AImage.pixel(X, Y);
        // QRgb holds red above green and blue, while TColor holds red in the low byte, so the
        // channels are swapped: 0xFF112233 becomes 0x332211.
        return TColor(qRed(px) | qGreen(px) << 8 | qBlue(px) << 16);
    }
    int32_t Centre(int32_t ARow) {
        const TRect r = G->CellRect(1, ARow);
        return (r.Top + r.Bottom) / 2;
    }

    std::unique_ptr<essais::THorlogeEssai> Horloge;
    TForm* Fiche = nullptr;
    TGrilleZone* G = nullptr;
    // Read when the fixture is constructed, before SetUp and the test body can change the options;
    // TearDown writes these values back.
    bool Debug = OptionsLibrairiesCourantes.debug;
    bool Sombre = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
};

// Typing frames the sort column from the line the search went on from; a line that begins
// with the text gives a green box beside the found line, a near one a red box and a band;
// the zone goes with the search (Esc, or its timer).
TEST_F(ZoneAnalyseGrille, ZoneSurLaFenetre) {
    OptionsLibrairiesCourantes.debug = true;
    for (const bool sombre : {false, true}) {
        SCOPED_TRACE(sombre ? "dark" : "light");
        if (sombre) {
            // The light form goes before the theme changes, so that every control of the dark pass
            // is created under the new theme. Monter stores the new form in Fiche, and that is the
            // one TearDown frees.
            Fiche->Free();
            ChargerTheme(true);
            Monter();
        }
        const TRect colonne = G->CellRect(1, 3);
        // Taken before any typing, as the reference for the cell background and for the pixels the
        // zone must leave alone.
        QImage avant = Fenetre();
        const TColor fond = Couleur(avant, colonne.Left, Centre(3));

        Taper("ber");
        EXPECT_EQ(2, G->Current().Y);
        EXPECT_EQ(apStartsWith, G->MethodeRecherche());
        QImage image = Fenetre();
        // The grid has the focus now: the selection colour of a focused grid.
        const TColor selection = ColorToRGB(G->Peintres().CouleurSelectionCourante());
        const TColor contraste = CouleurTexteContrastee(selection);
        ASSERT_NE(selection, fond);
        EXPECT_EQ(selection, Couleur(image, colonne.Left, Centre(3)));
        EXPECT_EQ(selection, Couleur(image, colonne.Right - 1, Centre(4)));
        EXPECT_EQ(contraste, Couleur(image, colonne.Left - 2, Centre(4)));
        // ColorToRGB resolves a possible system colour to a plain value, the only kind that can be
        // compared with a pixel.
        const TColor vert = ColorToRGB(KtJeuxCouleurs::CouleurVerte(false));
        // The box starts 3 px right of the zone, so 4 px falls just inside it, ahead of the text.
        EXPECT_EQ(vert, Couleur(image, colonne.Right + 4, Centre(2))) << "beside the found line";
        EXPECT_EQ(Couleur(avant, colonne.Left - 2, Centre(1)),
                  Couleur(image, colonne.Left - 2, Centre(1)))
            << "the zone starts at the line the search went on from";
        essais::CapturerEcran(sombre ? "sombre-vert" : "clair-vert");

        QTest::keyClick(G->Widget(), Qt::Key_Escape);
        image = Fenetre();
        EXPECT_EQ(fond, Couleur(image, colonne.Left, Centre(3))) << "gone with the search";
        EXPECT_NE(vert, Couleur(image, colonne.Right + 4, Centre(2)));

        // No name begins with "bz", so the search settles for a near line. Its row is read from
        // the grid, not assumed, and the pixel checks follow it.
        Taper("bz");
        EXPECT_EQ(apOrd, G->MethodeRecherche());
        const int32_t trouvee = G->Current().Y;
        image = Fenetre();
        const TColor rouge = ColorToRGB(KtJeuxCouleurs::CouleurRouge(false));
        EXPECT_EQ(rouge, Couleur(image, colonne.Right + 4, Centre(trouvee)));
        EXPECT_EQ(rouge, Couleur(image, (colonne.Left + colonne.Right) / 2, Centre(trouvee)))
            << "the band across the zone";
        essais::CapturerEcran(sombre ? "sombre-rouge" : "clair-rouge");
        // Moving the test clock by the grid's own delay ends the search without any real waiting.
        Horloge->Avancer(TKorvaListe::DelaiFinRecherche(2));
        image = Fenetre();
        EXPECT_NE(rouge, Couleur(image, colonne.Right + 4, Centre(trouvee))) << "the timer ends it";
    }
}

// The owner's parser reads the whole line: the zone spans every scrolling column and the
// whole list, its box green whatever it found.
TEST_F(ZoneAnalyseGrille, ParseurDuProprietaire) {
    G->AvecParseur = true;
    OptionsLibrairiesCourantes.debug = false;
    // No name begins with "q" either: the green box expected below comes from the owner's parser
    // having answered.
    Taper("q");
    EXPECT_EQ(2, G->GenreRecherche());
    const QImage image = Fenetre();
    const TColor selection = ColorToRGB(G->Peintres().CouleurSelectionCourante());
    EXPECT_EQ(selection, Couleur(image, G->CellRect(1, 3).Left, Centre(3)));
    // y = 1 lies in the title row, above the first data line.
    EXPECT_EQ(selection, Couleur(image, G->CellRect(1, 3).Left, 1)) << "from the window's top";
    EXPECT_NE(selection, Couleur(image, G->CellRect(2, 3).Left, Centre(3)))
        << "no edge between the columns";
    const TColor vert = ColorToRGB(KtJeuxCouleurs::CouleurVerte(false));
    EXPECT_EQ(vert, Couleur(image, G->CellRect(3, 4).Right + 4, Centre(4)));
    // With the debug text the box has no room on the right: it goes left, inside the window.
    OptionsLibrairiesCourantes.debug = true;
    // The key also brings a repaint with the option now on. The longer caption no longer fits
    // beside column 3.
    Taper("w");
    const QImage debug = Fenetre();
    EXPECT_NE(vert, Couleur(debug, G->CellRect(3, 4).Right + 4, Centre(4)));
    // Green at x = 1 shows the box held at the window's left edge, as in the "no room on either
    // side" layout case.
    EXPECT_EQ(vert, Couleur(debug, 1, Centre(4)));
    essais::CapturerEcran("debug");
}

} // namespace
