// The grouping, total and title painters on a recording canvas, in both themes: the level
// colours and the leaf lines, the selection, the fixed greys of the totals, the frames of the
// titles, the choice between the long and the short caption (also while measuring), and the
// picture titles' layouts, narrow cells included.

#include "lists/grid/PeintresCumuls.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "lists/data/CanvasExportCSV.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/PeintresCellules.h"
#include "platform/vcl/Images.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/ImageEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using essais::TCanevasEnregistreur;
using essais::TPrimitive;

namespace {

using E = TListOrmelDrawState;

using essais::TImageEssai;

class TGrilleEssai : public IGrillePeintre, public IGrilleImages, public IGrilleCumuls {
public:
    // Not owned. The fixture points it at its recording canvas; a test that swaps in a local
    // export canvas sets it back before it ends.
    TCanvas* Canvas = nullptr;
    TListOptions Options;
    bool Active = true;
    int32_t Niveaux = 0;
    // Hint texts with their rectangles, in the order they were noted, so a test can count them as
    // well as read them.
    std::vector<std::pair<String, TRect>> Zones;

    TCanvas* GetCanvas() override { return Canvas; }
    bool AvecCanvasSubstitut() const override { return false; }
    TListOptions GetOptions() const override { return Options; }
    int32_t GetFixedRows() const override { return 1; }
    bool SelectionActive() const override { return Active; }
    void DessinerDocumentHtml(const String&, const TRect&) override {}
    void NoterZoneHint(bool, const String& ATexte, const TRect& ARect) override {
        Zones.emplace_back(ATexte, ARect);
    }
    // A fixed 14 x 14 square, one pixel below the top of the cell, whatever the vertical
    // alignment: a cell starting at (40, 0) gives (40, 1, 54, 15).
    TRect CarreInterieur(const TRect& ACellule, TVerticalAlignment) override {
        return TRect{ACellule.Left, ACellule.Top + 1, ACellule.Left + 14, ACellule.Top + 15};
    }
    bool AvecCocheSelection() override { return false; }
    int32_t BordDroitPremiereColonne() override { return 0; }
    TGraphic* ImageNommee(const String&) override { return nullptr; }
    // The answer used when a caller leaves out the number of levels; see the end of the level
    // colours test.
    int32_t NombreNiveauxCumul() override { return Niveaux; }
    int32_t NiveauZoom() override { return 1; }
};

// A colour set whose three colours are told apart at a glance.
TJeuxCouleurs JeuEssai() {
    TJeuxCouleurs j;
    // TColor holds blue in the high byte and red in the low one, so 0x0000FF is red. The light
    // colour must stay light and the dark one dark: the tests expect black text on 0xF0E0D0 and
    // white text on 0x402010.
    j.CouleurClaire = 0xF0E0D0;
    j.CouleurMoyen = 0xA09080;
    j.CouleurFoncee = 0x402010;
    j.CouleurSombre = 0x201008;
    return j;
}

class PeintresCumuls : public testing::Test {
protected:
    // The order matters. Qt needs its application object before fonts are used, the grid needs its
    // canvas before a painter asks for it, and the font must be set before the digit is measured
    // on the last line.
    PeintresCumuls() {
        plateforme::CreerApplicationQt();
        Grille.Canvas = &Canevas;
        KtJeuxCouleurs::InitialiserPolice(Canevas.Font(), {}, 8, clWindowText);
        // The painters are chained by reference: the picture painter takes the cell painter, and
        // the cumul painter takes both, so they must be created in this order.
        Peintres = std::make_unique<TPeintresCellules>(Grille);
        Images = std::make_unique<TPeintresImages>(*Peintres, Grille, Grille);
        Cumuls = std::make_unique<TPeintresCumuls>(*Peintres, *Images, Grille, Grille);
        // Goes through Peintres, so it cannot come before the painters exist. It also gives a
        // known theme, whatever the global option held before.
        Sombre(false);
        Peintres->FTailleChiffre = Canevas.TextExtent(u"0");
    }
    // The theme flag is global and several tests finish in the dark theme; without this, it would
    // leak into the tests that run afterwards.
    ~PeintresCumuls() override { OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = FAncien; }
    // Sets the global flag first, so that the colour set and the selection colour are taken again
    // under the new theme. It can be called as often as a test needs.
    void Sombre(bool ASombre) {
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ASombre;
        Peintres->AppliquerJeuCouleurs(JeuEssai());
        Peintres->PrendreCouleurSelection();
    }
    std::vector<const TPrimitive*> Avec(const std::string& ANom) const {
        return Canevas.Avec(ANom);
    }
    // The primitives that wrote a text, in order.
    std::vector<const TPrimitive*> Textes() const { return Canevas.Textes(); }
    static TRect RectDe(const TPrimitive& P) { return P.Rect(); }
    // Width of a caption in the title font, for computing expected positions. It leaves that font
    // on the canvas, and it relies on the grid pointing at Canevas, since the width is read there.
    int32_t LargeurTitre(const String& ATexte) {
        Cumuls->AppliquerPoliceTitre();
        return Canevas.TextWidth(ATexte);
    }

    // Initialised before the constructor's body runs, hence before Sombre(false) changes the flag,
    // so it holds the value to restore.
    bool FAncien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    TCanevasEnregistreur Canevas;
    TGrilleEssai Grille;
    std::unique_ptr<TPeintresCellules> Peintres;
    std::unique_ptr<TPeintresImages> Images;
    std::unique_ptr<TPeintresCumuls> Cumuls;
};

// ---------------------------------------------------------------------------------------------
// Grouping lines

// Level colours are the same in both themes; the deepest level's lines are not level-coloured
// and take the not-editable state colour of the theme.
TEST_F(PeintresCumuls, CouleursDesNiveauxDansLesDeuxThemes) {
    const TJeuxCouleurs j = JeuEssai();
    // A marker for the table, not an expected result: the loop replaces it with the grey of the
    // theme under test.
    constexpr TColor feuille = clNone; // the not-editable state colour, by theme
    struct Cas {
        int32_t nombre, niveau;
        TColor attendue;
    };
    // The colour depends on the level and on the count together. Level 1 is light out of 2, medium
    // out of 3 and dark out of 6. A level equal to the count is the leaf. A count of zero or less
    // gives the light colour, even when the level is above it, as in {0, 4}.
    const Cas cas[] = {
        {2, 0, j.CouleurClaire}, {2, 1, j.CouleurClaire},  {2, 2, feuille},
        {3, 1, j.CouleurMoyen},  {3, 2, j.CouleurClaire},  {3, 3, feuille},
        {4, 3, 0xDCDBD9},        {5, 4, 0xE2E2E2},         {5, 5, feuille},
        {6, 1, j.CouleurFoncee}, {6, 2, j.CouleurMoyen},   {6, 3, j.CouleurClaire},
        {6, 4, 0xDCDBD9},        {6, 5, 0xE2E2E2},         {9, 8, 0xE2E2E2},
        {0, 4, j.CouleurClaire}, {-3, 1, j.CouleurClaire},
    };
    for (const bool sombre : {false, true}) {
        Sombre(sombre);
        const TColor nonEditable = sombre ? 0x776E6B : 0xEDEDED;
        for (const Cas& c : cas) {
            const TColor attendue = c.attendue == feuille ? nonEditable : c.attendue;
            EXPECT_EQ(attendue, Cumuls->CouleurFondCumul(E{}, c.niveau, c.nombre))
                << (sombre ? "dark " : "light ") << c.nombre << " levels, level " << c.niveau;
        }
        // The leaf line keeps the row's band.
        EXPECT_EQ(sombre ? 0x4B4B4B : 0xE2E2E2, Cumuls->CouleurFondCumul(E{gdAlternate1}, 2, 2));
    }
    // -1 stands for the list's number of levels.
    Sombre(false);
    // With three levels, level 1 must come out as {3, 1} does in the table, and level 3 is the
    // leaf, so it takes the light theme's 0xEDEDED.
    Grille.Niveaux = 3;
    EXPECT_EQ(j.CouleurMoyen, Cumuls->CouleurFondCumul(E{}, 1));
    EXPECT_EQ(0xEDEDED, Cumuls->CouleurFondCumul(E{}, 3));
}

TEST_F(PeintresCumuls, LigneDeCumulSelectionnee) {
    // The selection wins over the level: unselected, level 1 of 3 would be 0xA09080. The back
    // turns grey when the grid's selection is not active, while the text colour stays the same.
    for (const bool active : {true, false}) {
        Grille.Active = active;
        EXPECT_EQ(active ? 0xE47501 : 0x776E6B, Cumuls->CouleurFondCumul(E{gdSelected}, 1, 3));
        EXPECT_EQ(clHighlightText, Cumuls->CouleurPoliceCumul(E{gdSelected}, 1, 3));
    }
    // Unselected: the colour contrasting with the line's back.
    EXPECT_EQ(TColor(0xFFFFFF), Cumuls->CouleurPoliceCumul(E{}, 1, 6)); // dark back
    EXPECT_EQ(TColor(0x000000), Cumuls->CouleurPoliceCumul(E{}, 1, 2)); // light back
}

TEST_F(PeintresCumuls, DrawStdCumul) {
    const TRect cellule{10, 20, 210, 42};
    struct Cas {
        const char* nom;
        E etat;
        int32_t niveau, nombre;
        // 0 leaves the choice to the painter: white on the dark level, black on the light one, the
        // highlight text colour when selected. Another value is used as given.
        TColor police; // argument
        TColor fond, texte;
    };
    const Cas cas[] = {
        {"dark level: white text", E{}, 1, 6, 0, 0x402010, 0xFFFFFF},
        {"light level: black text", E{}, 1, 2, 0, 0xF0E0D0, 0x000000},
        {"colour given", E{}, 1, 2, 0x0000FF, 0xF0E0D0, 0x0000FF},
        {"selected", E{gdSelected}, 1, 3, 0, 0xE47501, clHighlightText},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The recorder accumulates, so it is emptied before the drawing; otherwise the counts of
        // one fill and one text would include the previous cases.
        Canevas.Vider();
        const TRect r = Cumuls->DrawStdCumul(cellule, u"Groupe", c.etat, c.niveau, c.nombre,
                                             taLeftJustify, {fsBold}, c.police);
        const auto remplis = Avec("FillRect");
        ASSERT_EQ(1u, remplis.size());
        EXPECT_EQ(cellule, RectDe(*remplis[0]));
        EXPECT_EQ(c.fond, remplis[0]->Etat.CouleurPinceau);
        const auto textes = Textes();
        ASSERT_EQ(1u, textes.size());
        EXPECT_EQ(String(u"Groupe"), textes[0]->Texte);
        EXPECT_EQ(c.texte, textes[0]->Etat.CouleurPolice);
        EXPECT_TRUE(textes[0]->Etat.StylePolice.Contient(fsBold));
        // The text is written with a clear brush, so it does not paint a back of its own over the
        // fill.
        EXPECT_EQ(bsClear, textes[0]->Etat.StylePinceau);
        EXPECT_GT(r.Width(), 0);
        EXPECT_GE(r.Left, cellule.Left + Peintres->MargeCellule());
        // The brush goes back to the line's colour.
        EXPECT_EQ(c.fond, Canevas.Brush()->Color());
    }
    Canevas.Vider();
    // An empty caption still fills the cell. The returned rectangle has no width, sits at the left
    // edge (10 to 10) and keeps the cell's height.
    const TRect vide = Cumuls->DrawStdCumul(cellule, {}, E{}, 1, 2, taLeftJustify, {});
    EXPECT_EQ(TRect(10, 20, 10, 42), vide);
    EXPECT_TRUE(Textes().empty());
    EXPECT_EQ(1u, Avec("FillRect").size());
}

TEST_F(PeintresCumuls, DrawStdCumulALExport) {
    // The export canvas collects the cell's text, and its font and brush keep the colours, which
    // is where the checks below read them.
    TCanvasExportCSV export_(&Canevas, 0, 0, meCSV);
    Grille.Canvas = &export_;
    // Opens the cell that the following drawing call writes into.
    export_.PrepareNextCellExportCSV(TRect{0, 0, 200, 20});
    // Selected on purpose: level 1 of 6 must still give white on 0x402010, not the selection's
    // 0xE47501, since a selection on screen has no place in an exported file.
    Cumuls->DrawStdCumul(TRect{0, 0, 200, 20}, u"Groupe", E{gdSelected}, 1, 6, taLeftJustify, {});
    EXPECT_EQ(String(u"Groupe"), export_.GetTexte());
    // The colours of the state without the selection.
    EXPECT_EQ(TColor(0xFFFFFF), export_.Font()->Color());
    EXPECT_EQ(TColor(0x402010), export_.Brush()->Color());
    // The export canvas is local, so the grid is pointed back at the fixture's canvas before it
    // goes out of scope.
    Grille.Canvas = &Canevas;
    // Nothing may reach the recording canvas, although the export canvas was built on it.
    EXPECT_TRUE(Canevas.Primitives().empty());
}

TEST_F(PeintresCumuls, CumulSaisissableEtImage) {
    const TRect cellule{0, 0, 200, 22};
    Cumuls->DrawEditableCumul(cellule, u"Saisie", E{}, taLeftJustify, 1, 3, {});
    // The input-field look: the field, then the bands of the level's colour above and below.
    const auto remplis = Avec("FillRect");
    // The fill at index 0 is the field itself; indexes 1 and 2 are the bands, in the medium colour
    // of level 1 of 3.
    ASSERT_EQ(3u, remplis.size());
    EXPECT_EQ(0xA09080, remplis[1]->Etat.CouleurPinceau);
    EXPECT_EQ(0xA09080, remplis[2]->Etat.CouleurPinceau);
    ASSERT_EQ(1u, Textes().size());

    Canevas.Vider();
    TImageEssai image(16, 16);
    const TImageEtTexte r = Cumuls->DrawPicCumul(cellule, &image, taLeftJustify, taVerticalCenter,
                                                 E{}, u"Avec image", 1, 6, taLeftJustify);
    // The image records its own drawings, apart from the canvas's primitives.
    ASSERT_EQ(1u, image.Dessins.size());
    EXPECT_EQ(0x402010, Avec("FillRect").at(0)->Etat.CouleurPinceau);
    const auto textes = Textes();
    ASSERT_EQ(1u, textes.size());
    // No style is passed to DrawPicCumul, so the bold comes from the painter.
    EXPECT_TRUE(textes[0]->Etat.StylePolice.Contient(fsBold));
    EXPECT_LT(r.RectImage.Right, r.RectTexte.Left);
}

// ---------------------------------------------------------------------------------------------
// Totals

TEST_F(PeintresCumuls, CouleursDesTotauxDansLesDeuxThemes) {
    struct Cas {
        TypeTotalStyle style;
        E etat;
        TColor fond, police;
    };
    // The same values hold in both themes. A row without a band state follows the style: the dark
    // total takes the gdAlternate2 grey 0x776E6B, while the light total takes the gdAlternate1
    // grey 0xE2E2E2, as DrawTotalCell checks further down. tsAverage gives the light total's
    // colours.
    const Cas cas[] = {
        {tsDarkTotal, E{gdAlternate1}, 0x4B4B4B, 0xFFFFFF},
        {tsDarkTotal, E{gdAlternate2}, 0x776E6B, 0xFFFFFF},
        {tsDarkTotal, E{}, 0x776E6B, 0xFFFFFF},
        {tsLightTotal, E{gdAlternate1}, 0xE2E2E2, 0x000000},
        {tsLightTotal, E{gdAlternate2}, 0xEDEDED, 0x000000},
        {tsLightTotal, E{gdFixed}, 0xE2E2E2, 0x000000},
        {tsAverage, E{gdAlternate1}, 0xE2E2E2, 0x000000},
        {tsAverage, E{gdAlternate2}, 0xEDEDED, 0x000000},
    };
    for (const bool sombre : {false, true}) {
        Sombre(sombre);
        for (const Cas& c : cas) {
            const TCouleursTotal t = Cumuls->CouleursTotal(c.etat, c.style);
            EXPECT_EQ(c.fond, t.Fond) << sombre << " " << int(c.style);
            EXPECT_EQ(c.police, t.Police) << sombre << " " << int(c.style);
        }
        // The selection wins over both the band and the total's style. The back is compared with
        // the painter's current selection colour, taken again by Sombre for the theme.
        const TCouleursTotal s = Cumuls->CouleursTotal(E{gdSelected, gdAlternate1}, tsLightTotal);
        EXPECT_EQ(Peintres->FCouleurSelection, s.Fond);
        EXPECT_EQ(clHighlightText, s.Police);
    }
}

TEST_F(PeintresCumuls, DrawTotalCell) {
    const TRect cellule{0, 0, 120, 22};
    Cumuls->DrawTotalCell(cellule, u"1 234", E{gdAlternate1}, taRightJustify, tsDarkTotal, {});
    EXPECT_EQ(0x4B4B4B, Avec("FillRect").at(0)->Etat.CouleurPinceau);
    ASSERT_EQ(1u, Textes().size());
    EXPECT_EQ(TColor(0xFFFFFF), Textes()[0]->Etat.CouleurPolice);

    Canevas.Vider();
    // The colour passed last replaces the black that the light total would choose, while the back
    // still comes from the style.
    Cumuls->DrawTotalCell(cellule, u"1 234", E{}, taRightJustify, tsLightTotal, {fsBold},
                          TColor(0x0000FF));
    EXPECT_EQ(0xE2E2E2, Avec("FillRect").at(0)->Etat.CouleurPinceau);
    EXPECT_EQ(TColor(0x0000FF), Textes().at(0)->Etat.CouleurPolice);

    // The input-field look with the total's back as the bands.
    Canevas.Vider();
    Cumuls->DrawEditableTotalCell(cellule, u"5", E{gdAlternate2}, taRightJustify, tsLightTotal, {});
    const auto remplis = Avec("FillRect");
    ASSERT_EQ(3u, remplis.size());
    EXPECT_EQ(0xEDEDED, remplis[1]->Etat.CouleurPinceau);
}

TEST_F(PeintresCumuls, RemplirFondCumulSelonLeLook) {
    const TRect cellule{0, 0, 50, 20};
    TypeInfosCell standard;
    // False tells the caller that nothing was painted, so the back remains to be filled; true
    // means that it is done.
    EXPECT_FALSE(Cumuls->RemplirFondCumul(standard, cellule, E{}));
    EXPECT_TRUE(Canevas.Primitives().empty());

    TypeInfosCell total;
    total.FLookCell = lcTotal;
    total.FTotalStyle = tsDarkTotal;
    EXPECT_TRUE(Cumuls->RemplirFondCumul(total, cellule, E{gdAlternate1}));
    EXPECT_EQ(0x4B4B4B, Avec("FillRect").at(0)->Etat.CouleurPinceau);

    Canevas.Vider();
    // A custom back colour wins over the total's style, with the same cell state as before: yellow
    // instead of 0x4B4B4B.
    total.FCustomBkgColor = 0x00FFFF;
    EXPECT_TRUE(Cumuls->RemplirFondCumul(total, cellule, E{gdAlternate1}));
    EXPECT_EQ(0x00FFFF, Avec("FillRect").at(0)->Etat.CouleurPinceau);
}

// ---------------------------------------------------------------------------------------------
// Titles

TEST_F(PeintresCumuls, TitreAvecCadre) {
    const TRect cellule{0, 0, 100, 24};
    for (const bool sombre : {false, true}) {
        Sombre(sombre);
        // The grid's look: the frame colour, a line of the fixed lines' colour, the title back.
        Canevas.Vider();
        // The false argument selects the grid's own look; the two clNone colours and the empty
        // style after it are not used as they stand, since the text comes out bold in the title
        // colour.
        Cumuls->DrawTitleExt(cellule, u"Nom", 0x0000FF, taCenter, taVerticalCenter, false, clNone,
                             clNone, {});
        const auto cadres = Avec("Rectangle");
        ASSERT_EQ(1u, cadres.size());
        EXPECT_EQ(cellule, RectDe(*cadres[0]));
        EXPECT_EQ(0x0000FF, cadres[0]->Etat.CouleurStylo);
        EXPECT_EQ(0x0000FF, cadres[0]->Etat.CouleurPinceau);
        const auto remplis = Avec("FillRect");
        ASSERT_EQ(2u, remplis.size());
        // The layers are painted from the outside in, each one pixel smaller on every side, so a
        // one-pixel ring of the layer below stays visible: first the frame colour, then the fixed
        // lines' colour, then the title back from 2 to 98.
        EXPECT_EQ(TRect(1, 1, 99, 23), RectDe(*remplis[0]));
        EXPECT_EQ(Peintres->FCouleurTraitFixe, remplis[0]->Etat.CouleurPinceau);
        EXPECT_EQ(TRect(2, 2, 98, 22), RectDe(*remplis[1]));
        EXPECT_EQ(Cumuls->CouleurFondTitre(), remplis[1]->Etat.CouleurPinceau);
        ASSERT_EQ(1u, Textes().size());
        EXPECT_EQ(Cumuls->CouleurPoliceTitre(), Textes()[0]->Etat.CouleurPolice);
        // White in the dark theme; in the light one, the dark colour of the set in use.
        EXPECT_EQ(sombre ? TColor(0xFFFFFF) : TColor(0x402010), Cumuls->CouleurPoliceTitre());
        EXPECT_TRUE(Textes()[0]->Etat.StylePolice.Contient(fsBold));
    }

    // Custom colours: one fill, the frame 2 px inside it, the text 4 px inside in the style given.
    Canevas.Vider();
    Cumuls->DrawTitleExt(cellule, u"Nom", 0x00FF00, taCenter, taVerticalCenter, true, 0x123456,
                         0x654321, {fsItalic});
    const auto remplis = Avec("FillRect");
    ASSERT_EQ(1u, remplis.size());
    EXPECT_EQ(cellule, RectDe(*remplis[0]));
    EXPECT_EQ(0x654321, remplis[0]->Etat.CouleurPinceau);
    ASSERT_EQ(1u, Avec("Rectangle").size());
    EXPECT_EQ(TRect(2, 2, 98, 22), RectDe(*Avec("Rectangle")[0]));
    EXPECT_EQ(0x00FF00, Avec("Rectangle")[0]->Etat.CouleurStylo);
    ASSERT_EQ(1u, Textes().size());
    EXPECT_EQ(TColor(0x123456), Textes()[0]->Etat.CouleurPolice);
    EXPECT_TRUE(Textes()[0]->Etat.StylePolice.Contient(fsItalic));
    // The given style replaces the title's bold instead of being added to it.
    EXPECT_FALSE(Textes()[0]->Etat.StylePolice.Contient(fsBold));

    // No text: an empty rectangle at the left edge, the cell still filled.
    Canevas.Vider();
    EXPECT_EQ(TRect(0, 0, 0, 24),
              Cumuls->DrawTitleExt(cellule, {}, clNone, taCenter, taVerticalCenter, false, clNone,
                                   clNone, {}));
    // One fill here, where the frame colour is clNone, against the two fills of the framed title
    // above.
    EXPECT_EQ(1u, Avec("FillRect").size());
}

TEST_F(PeintresCumuls, ChoixDuLibelleDuTitre) {
    const String lng = u"Montant total facturé";
    const String crt = u"Mt";
    // Both widths are derived from the measured caption, 10 pixels to either side of it, so the
    // outcome does not depend on the font installed on the machine.
    const int32_t large = LargeurTitre(lng) + 10;
    const int32_t etroit = LargeurTitre(lng) - 10;
    struct Cas {
        const char* nom;
        int32_t largeur;
        String longue, courte;
        String attendu;
    };
    const Cas cas[] = {
        {"fits", large, lng, crt, lng},
        {"too wide", etroit, lng, crt, crt},
        {"too wide, no short caption", etroit, lng, {}, lng},
        {"no long caption", large, {}, crt, crt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Canevas.Vider();
        Cumuls->DrawTitle(TRect{0, 0, c.largeur, 40}, c.longue, c.courte, false, clNone, clNone,
                          clNone, {});
        String ecrit;
        // A caption may be written in several pieces when it is wrapped, so the pieces are joined
        // before comparing.
        for (const TPrimitive* p : Textes())
            ecrit += p->Texte;
        // True for one case: the long caption is too wide and there is no short one. Wrapping or
        // cutting can change the text, so the check looks for its first word and not for equality.
        if (c.attendu == lng && c.largeur == etroit)
            EXPECT_NE(String::npos, ecrit.find(u"Montant")) << "wrapped or cut, not replaced";
        else
            EXPECT_EQ(c.attendu, ecrit);
    }
    // Too low for the long caption.
    Canevas.Vider();
    // The width suits the long caption, so the height of 4 pixels alone brings in the short one.
    Cumuls->DrawTitle(TRect{0, 0, large, 4}, lng, crt, false, clNone, clNone, clNone, {});
    EXPECT_EQ(crt, Textes().at(0)->Texte);
}

// While column widths are measured, titles keep their long caption unless columns are sized
// by the user (goColSizing).
TEST_F(PeintresCumuls, LibelleDuTitrePendantLaMesure) {
    const String lng = u"Montant total";
    const String crt = u"Mt";
    for (const bool dimensionnable : {false, true}) {
        // In meCalcSize mode the canvas works out the width that the cell needs; GetWidth gives
        // the result below.
        TCanvasExportCSV mesure(&Canevas, 0, 0, meCalcSize);
        Grille.Canvas = &mesure;
        // The cell is 400 pixels wide in both passes, so a lack of room is not what brings in the
        // short caption: the option is.
        Grille.Options = dimensionnable ? TListOptions{goColSizing} : TListOptions{};
        mesure.PrepareNextCellExportCSV(TRect{0, 0, 400, 20});
        Cumuls->DrawTitle(TRect{0, 0, 400, 20}, lng, crt, false, clNone, clNone, clNone, {});
        // The needed width is the cell margin plus the caption's extent. The extent is asked of
        // the measuring canvas, so that both sides of the comparison use the same font.
        const int32_t attendue =
            Peintres->MargeCellule() + mesure.TextExtent(dimensionnable ? crt : lng).cx;
        EXPECT_EQ(attendue, mesure.GetWidth()) << dimensionnable;
    }
    // The measuring canvas of the last pass is already gone, so the grid must not keep pointing at
    // it.
    Grille.Canvas = &Canevas;
}

// The picture titles: where the picture and the caption go for each position.
TEST_F(PeintresCumuls, TitreImageSelonLaPosition) {
    // The cell starts at 100 and not at 0, so a position computed without the cell's left edge
    // would show up.
    const TRect cellule{100, 0, 300, 24};
    const String lng = u"Date";
    const int32_t w = LargeurTitre(lng);
    const int32_t s = Peintres->EspaceTitre();
    const int32_t p = 16;
    for (const TPicTextPosition pos :
         {ptpLeftPicCenterTxt, ptpRightPicCenterTxt, ptpCenterPicLeftTxt, ptpCenterPicRightTxt}) {
        SCOPED_TRACE(int(pos));
        Canevas.Vider();
        TImageEssai image(p, p);
        const TImageEtTexte r = Cumuls->DrawPicTitle(cellule, &image, pos, lng, u"D");
        ASSERT_EQ(1u, image.Dessins.size());
        const TRect img = image.Dessins[0];
        EXPECT_EQ(p, img.Width());
        ASSERT_EQ(1u, Textes().size());
        EXPECT_EQ(lng, Textes()[0]->Texte);
        EXPECT_FALSE(r.Compresse);
        switch (pos) {
        case ptpLeftPicCenterTxt:
            // The picture stands one title space from the edge. For the caption, the check is just
            // that it does not run under the picture.
            EXPECT_EQ(cellule.Left + s, img.Left);
            EXPECT_GE(r.RectTexte.Left, img.Right);
            break;
        case ptpRightPicCenterTxt:
            EXPECT_EQ(cellule.Right - s, img.Right);
            EXPECT_LE(r.RectTexte.Right, img.Left);
            break;
        case ptpCenterPicLeftTxt: // text, then the picture, as a centred block
            // What remains of the 200 pixels is shared equally on both sides of the block. If w
            // were 30 and s 4, the margin would be (200 - 30 - 4 - 16) / 2 = 75: the text would
            // start at 175 and the picture at 209.
            EXPECT_EQ(cellule.Left + (200 - w - s - p) / 2 + w + s, img.Left);
            EXPECT_EQ(img.Left - s, r.RectTexte.Right);
            break;
        case ptpCenterPicRightTxt: // the picture, then the text
            // The same block with the picture in front: with w at 30 and s at 4, the picture would
            // run from 175 to 191 and the text would start at 194.
            EXPECT_EQ(cellule.Left + (200 - w - s - p) / 2, img.Left);
            // A left-aligned title text starts one pixel early (no inset, margin -1).
            EXPECT_EQ(img.Right + s - 1, r.RectTexte.Left);
            break;
        }
        // The back of the title first.
        EXPECT_EQ(Cumuls->CouleurFondTitre(), Avec("FillRect").at(0)->Etat.CouleurPinceau);
    }
}

TEST_F(PeintresCumuls, TitreImageEtroit) {
    const String lng = u"Date de création";
    const int32_t s = Peintres->EspaceTitre();
    TImageEssai image(16, 16);
    // Narrower than the long caption and the picture: the short caption.
    const int32_t wCourt = LargeurTitre(u"Créé");
    // Room for the short caption, the space and the picture, with 4 pixels to spare.
    const TRect moyen{0, 0, wCourt + s + 16 + 4, 24};
    TImageEtTexte r = Cumuls->DrawPicTitle(moyen, &image, ptpLeftPicCenterTxt, lng, u"Créé");
    // Compresse reports that the long caption gave way, even though a caption is still drawn.
    EXPECT_TRUE(r.Compresse);
    ASSERT_EQ(1u, Textes().size());
    EXPECT_EQ(String(u"Créé"), Textes()[0]->Texte);

    // A centred picture that would start left of the cell falls back to the left layout.
    Canevas.Vider();
    // Emptying the canvas does not touch the image's own list, so it is cleared separately.
    image.Dessins.clear();
    // Wide enough for the caption and the picture but not for the space between them: a centred
    // block would start at -s / 2, for example at -2 when s is 4. The picture then goes to s, as
    // in the left layout, and there is no short caption to fall back on.
    const TRect juste{0, 0, LargeurTitre(lng) + 16, 24};
    Cumuls->DrawPicTitle(juste, &image, ptpCenterPicRightTxt, lng, {});
    ASSERT_EQ(1u, image.Dessins.size());
    EXPECT_EQ(s, image.Dessins[0].Left);
}

// A narrow title with a glyph drops its caption and centres the glyph.
TEST_F(PeintresCumuls, TitreGlypheEtroitSansLibelle) {
    TypeInfoChar glyphe;
    glyphe.CreateBasic(Char(0xE901), clNone, efsNormal, rGrand);
    glyphe.HintTessFont = u"Indice";
    const TRect cellule{40, 0, 40 + 22, 24};
    // Also before the grid has measured its text height.
    for (const TSize chiffre : {Canevas.TextExtent(u"0"), TSize{}}) {
        Peintres->FTailleChiffre = chiffre;
        Canevas.Vider();
        // The zones accumulate in the grid, so they are emptied for the count of one below to hold
        // in both passes.
        Grille.Zones.clear();
        const TImageEtTexte r = Cumuls->DrawTessFontTitle(cellule, glyphe, ptpLeftPicCenterTxt,
                                                          u"Très long titre", u"T");
        EXPECT_TRUE(r.Compresse);
        // The glyph may itself be recorded as text, so the list is not expected to be empty; what
        // must be absent is the long caption and the short one.
        for (const TPrimitive* t : Textes())
            EXPECT_TRUE(t->Texte != u"T" && t->Texte != u"Très long titre") << chiffre.cy;
        // The glyph centred in the cell, within a pixel.
        EXPECT_FALSE(r.RectImage.IsEmpty());
        // The sums of the edges are twice the centres, which avoids halves. The cell gives 40 + 62
        // = 102; a glyph 15 pixels wide placed from 43 to 58 gives 101, which passes.
        EXPECT_LE(std::abs(r.RectImage.Left + r.RectImage.Right - cellule.Left - cellule.Right), 1);
        // The glyph's hint at the picture.
        ASSERT_EQ(1u, Grille.Zones.size());
        EXPECT_EQ(String(u"Indice"), Grille.Zones[0].first);
    }

    // With room, the caption shows beside the glyph.
    Canevas.Vider();
    // The digit size is still zero from the last pass above, so the caption must show without it
    // too.
    Cumuls->DrawTessFontTitle(TRect{0, 0, 200, 24}, glyphe, ptpLeftPicCenterTxt, u"Titre", {});
    bool legende = false;
    for (const TPrimitive* t : Textes())
        legende = legende || t->Texte == u"Titre";
    EXPECT_TRUE(legende);
}

// ---------------------------------------------------------------------------------------------
// The grid forwards to the real painters.

class TGrilleTitres : public TKorvaListe {
    KT_CLASSE(TGrilleTitres, TKorvaListe)
public:
    // The cast settles the argument's type. With no owner to destroy it, the grid must be released
    // by the test itself.
    TGrilleTitres() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}
};

} // namespace

// Stands at global scope, which is why the unnamed namespace is closed before it and opened again
// after it.
KT_DEFINIR_CLASSE(TGrilleTitres, TKorvaListe)

namespace {

TEST_F(PeintresCumuls, LaGrillePeintSesTitresEtSesCumuls) {
    TGrilleTitres* grille = Creer<TGrilleTitres>();
    // Sends the grid's drawing to the recorder, so the real grid can be checked without showing
    // it.
    grille->SetCanvasSubstitut(&Canevas);
    grille->Peintres().AppliquerJeuCouleurs(JeuEssai());
    grille->SetNombreNiveaux(6);
    EXPECT_EQ(TColor(0x402010), grille->CouleurFondCumul(E{}, 1));
    EXPECT_TRUE(TKorvaListe::NiveauCumulColore(1, 2));
    EXPECT_FALSE(TKorvaListe::NiveauCumulColore(2, 2));

    TImageEssai image(16, 16);
    TRect texte, img;
    // Called through the interface, whose version hands back the text and picture rectangles in
    // its last two arguments instead of a TImageEtTexte.
    static_cast<IGrilleInfoColonne*>(grille)->DrawPicTitle(
        TRect{0, 0, 200, 24}, &image, ptpRightPicCenterTxt, u"Date", {}, texte, img);
    ASSERT_EQ(1u, image.Dessins.size());
    // The rectangle handed back must be the one where the picture was really drawn.
    EXPECT_EQ(image.Dessins[0], img);
    EXPECT_LE(texte.Right, img.Left);
    // The canvas belongs to the fixture, so it is detached before the grid is freed.
    grille->SetCanvasSubstitut(nullptr);
    grille->Free();
}

} // namespace
