/*
 * Draws check marks, pictures, icon-font glyphs and shapes through TPeintresImages and checks
 * where they land, which text goes beside them and which hint is noted. The stub grid plays both
 * roles the painter needs: it gives the canvas and options, and it also gives the element box and
 * the named pictures. It keeps the names asked for and the hint zones, while the test pictures
 * keep the rectangles they were drawn in, so the tests compare these records with the rectangles
 * returned. An export canvas can replace the recording one, and what then counts is the order of
 * the collected texts. The last test paints a real window in both themes.
 */
#include "lists/grid/PeintresImages.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "lists/data/CanvasExportCSV.h"
#include "lists/grid/PeintresCellules.h"
#include "platform/vcl/Polices.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/FenetrePeinteEssai.h"
#include "tests/support/ImageEssai.h"

#include <gtest/gtest.h>

#include <QImage>

#include <map>
#include <string>
#include <vector>

using essais::TCanevasEnregistreur;
using essais::TPrimitive;

namespace {

using E = TListOrmelDrawState;

using essais::TImageEssai;

// A check box drawn by hand, the resource pictures being out of the tests' reach.
class TCocheDessinee : public TImageEssai {
public:
    // A colour of clNone gives the empty box, and another colour gives the same box with a tick.
    explicit TCocheDessinee(TColor ACouleur) : TImageEssai(14, 14), FCouleur(ACouleur) {}
    void Draw(TCanvas& C, const TRect& R) override {
        // The base class is called as well, so that this picture is drawn like the other test
        // pictures before the box goes on top.
        TImageEssai::Draw(C, R);
        C.Pen()->SetColor(0x808080);
        // The brush may come in with another style, and Rectangle fills its inside only with a
        // solid one.
        C.Brush()->SetStyle(bsSolid);
        C.Brush()->SetColor(0xFFFFFF);
        C.Rectangle(R.Left, R.Top, R.Right, R.Bottom);
        if (FCouleur == clNone) return;
        C.Pen()->SetColor(FCouleur);
        C.Pen()->SetWidth(2);
        // For a 14 by 14 box at the origin the tick runs from (3, 7) down to (6, 10), then up to
        // (11, 3).
        C.MoveTo(R.Left + 3, R.Top + R.Height() / 2);
        C.LineTo(R.Left + R.Width() / 2 - 1, R.Bottom - 4);
        C.LineTo(R.Right - 3, R.Top + 3);
        // The pen belongs to the canvas, so a width left at 2 would thicken the lines drawn after
        // the tick.
        C.Pen()->SetWidth(1);
    }

private:
    TColor FCouleur;
};

// One object implements both interfaces, and its public fields are at once the settings of a test
// and its record of calls. The anonymous namespace keeps it apart from the class of the same name
// in the HTML tests.
class TGrilleEssai : public IGrillePeintre, public IGrilleImages {
public:
    TCanvas* Canvas = nullptr;
    // Side of the square in which an element is placed. The expected sizes below follow from it.
    int32_t Boite = 16;
    bool AvecCoche = false;
    // Right edge of the first column, which decides whether a selection check mark fills its cell.
    int32_t BordDroit = 30;
    std::vector<String> NomsDemandes;
    // Holds plain pointers: the pictures belong to the test, which must keep them alive for as
    // long as it draws.
    std::map<String, TImageEssai*> Cache;
    std::vector<std::pair<String, TRect>> Zones;

    TCanvas* GetCanvas() override { return Canvas; }
    bool AvecCanvasSubstitut() const override { return false; }
    TListOptions GetOptions() const override { return {}; }
    int32_t GetFixedRows() const override { return 1; }
    bool SelectionActive() const override { return true; }
    void DessinerDocumentHtml(const String&, const TRect&) override {}
    void NoterZoneHint(bool, const String& ATexte, const TRect& ARect) override {
        Zones.emplace_back(ATexte, ARect);
    }
    // The square sits at the top left of the cell whatever the alignment, so a test can tell
    // centring in this box from centring in the whole cell.
    TRect CarreInterieur(const TRect& ACellule, TVerticalAlignment) override {
        return TRect{ACellule.Left, ACellule.Top, ACellule.Left + Boite, ACellule.Top + Boite};
    }
    bool AvecCocheSelection() override { return AvecCoche; }
    int32_t BordDroitPremiereColonne() override { return BordDroit; }
    TGraphic* ImageNommee(const String& ANom) override {
        // The name is noted before the lookup, so a request for a missing picture, answered with
        // null, is recorded too.
        NomsDemandes.push_back(ANom);
        auto it = Cache.find(ANom);
        return it == Cache.end() ? nullptr : it->second;
    }
};

// The recording canvas has no bitmap here, so the tests check primitives and rectangles. Pixels
// are read only in the window test.
class PeintresImages : public testing::Test {
protected:
    PeintresImages() {
        plateforme::CreerApplicationQt();
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = false;
        Grille.Canvas = &Canevas;
        KtJeuxCouleurs::InitialiserPolice(Canevas.Font(), {}, 8, clWindowText);
        Peintres = std::make_unique<TPeintresCellules>(Grille);
        Peintres->PrendreCouleurSelection();
        // The grid is passed twice, once for each of its two interfaces.
        Images = std::make_unique<TPeintresImages>(*Peintres, Grille, Grille);
        M = Peintres->MargeCellule();
        S = Peintres->EspaceElements();
    }
    ~PeintresImages() override { OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = FAncien; }
    std::vector<const TPrimitive*> Avec(const std::string& ANom) const {
        return Canevas.Avec(ANom);
    }
    // Makes a glyph without a background, with an optional hint. Tests that need a background set
    // BkgColor on the copy they receive.
    static TypeInfoChar Glyphe(TColor ACouleur, const String& AHint = {}) {
        TypeInfoChar g;
        g.CreateBasic(Char(0xE901), ACouleur, efsNormal, rGrand);
        g.BkgColor = clNone;
        g.HintTessFont = AHint;
        return g;
    }

    // Initialised before the constructor body turns dark mode off, so the destructor can restore
    // the earlier value.
    bool FAncien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    TCanevasEnregistreur Canevas;
    // The painters below refer to this object, so it is declared before them and destroyed after
    // them.
    TGrilleEssai Grille;
    std::unique_ptr<TPeintresCellules> Peintres;
    std::unique_ptr<TPeintresImages> Images;
    int32_t M = 0;
    int32_t S = 0;
};

// The function is static and needs no painter, so this test does without the fixture.
TEST(PeintresImagesCoches, NomsDesImagesDeChaqueEtat) {
    struct Cas {
        TypeCocheSelec Coche;
        const char16_t* Normal;
        const char16_t* Petit;
    };
    // The names are compared exactly, case included, because they are the keys by which the grid
    // looks up its pictures. They cannot be derived from the names of the states: the inactive
    // ones follow another pattern.
    const Cas cas[] = {
        {csPasDeCoche, u"", u""},
        {csCocheVerteAvecCadre, u"CocheVerteAvecCadre", u"CocheVerteAvecCadrePetit"},
        {csCocheGriseAvecCadre, u"CocheGriseAvecCadre", u"CocheGriseAvecCadrePetit"},
        {csCocheVideAvecCadre, u"CocheVideAvecCadre", u"CocheVideAvecCadrePetit"},
        {csCocheVerteInactiveAvecCadre, u"CocheCocheeInactiveAvecCadre",
         u"CocheCocheeInactiveAvecCadrePetit"},
        {csCocheGriseInactiveAvecCadre, u"CocheCocheeGriseInactiveAvecCadre",
         u"CocheCocheeGriseInactiveAvecCadrePetit"},
        {csCocheVideInactiveAvecCadre, u"cocheInactiveAvecCadre", u"CocheInactiveAvecCadrePetit"},
    };
    for (const Cas& c : cas) {
        // The state is printed on failure, as the loop would not otherwise show which row differs.
        EXPECT_EQ(TPeintresImages::NomImageCoche(c.Coche, false), String(c.Normal)) << c.Coche;
        EXPECT_EQ(TPeintresImages::NomImageCoche(c.Coche, true), String(c.Petit)) << c.Coche;
    }
}

TEST_F(PeintresImages, CocheSansEtatNeDessineRienEtCocheFilleLaPetiteImage) {
    // The two sizes differ, so the width of the result shows which picture was used.
    TImageEssai normale(12, 12), petite(8, 8);
    Grille.Cache[u"CocheVerteAvecCadre"] = &normale;
    Grille.Cache[u"CocheVerteAvecCadrePetit"] = &petite;
    const TRect cellule{0, 0, 40, 40};

    const TRect vide = Images->DrawStdCoche(cellule, csPasDeCoche, false);
    EXPECT_EQ(vide.Width(), 0);
    // The state without a check mark stops before the lookup: no name is asked for, rather than an
    // empty one.
    EXPECT_TRUE(Grille.NomsDemandes.empty());
    EXPECT_TRUE(Canevas.Primitives().empty());

    const TRect r = Images->DrawStdCoche(cellule, csCocheVerteAvecCadre, true);
    // Only the small name is requested, so the normal picture is not loaded along the way.
    ASSERT_EQ(Grille.NomsDemandes.size(), 1u);
    EXPECT_EQ(Grille.NomsDemandes[0], u"CocheVerteAvecCadrePetit");
    ASSERT_EQ(petite.Dessins.size(), 1u);
    EXPECT_TRUE(normale.Dessins.empty());
    EXPECT_EQ(r, petite.Dessins[0]);
    // Centred in the element box's height at the top of the cell.
    EXPECT_EQ(r.Width(), 8);
    // Left plus Right equals 40 when the picture is centred across the cell: 8 wide, it runs from
    // 16 to 24. By the same sum on 16, its height runs from 4 to 12.
    EXPECT_EQ(r.Left + r.Right, 40);
    EXPECT_EQ(r.Top + r.Bottom, Grille.Boite);

    Images->DrawStdCocheTitle(cellule, csCocheVerteAvecCadre);
    ASSERT_EQ(normale.Dessins.size(), 1u);
    // A title centres the mark in the full height of the cell, 40, so the 12 pixel picture runs
    // from 14 to 26 and not within the element box.
    EXPECT_EQ(normale.Dessins[0].Top + normale.Dessins[0].Bottom, 40);
}

TEST_F(PeintresImages, CocheDeSelectionRemplitLaCelluleDeLaPremiereColonne) {
    TImageEssai image(12, 12);
    Grille.Cache[u"CocheVideAvecCadre"] = &image;
    Grille.AvecCoche = true;
    // The first cell starts left of the first column's edge, 30, and the second starts beyond it
    // at 40.
    for (int32_t gauche : {0, 40}) {
        Canevas.Vider();
        const TRect cellule{gauche, 0, gauche + 30, 20};
        Images->DrawStdCoche(cellule, csCocheVideAvecCadre, false);
        const auto remplis = Avec("FillRect");
        // Only the cell in the first column is filled, with the painter's background colour. The
        // other one gets its mark and no fill.
        if (gauche < Grille.BordDroit) {
            ASSERT_EQ(remplis.size(), 1u);
            EXPECT_EQ(remplis[0]->Etat.CouleurPinceau, Peintres->FCouleurFond);
        } else
            EXPECT_TRUE(remplis.empty());
    }
}

TEST_F(PeintresImages, ImageEtTexteRectanglesEtCompression) {
    TImageEssai haute(20, 40); // twice the cell's height: half its width
    const TRect cellule{0, 0, 200, 20};
    auto r = Images->DrawPicCell(cellule, &haute, E{}, taLeftJustify, taVerticalCenter, u"abc",
                                 taLeftJustify, {}, clNone, bsSolid);
    EXPECT_FALSE(r.Compresse);
    ASSERT_EQ(haute.Dessins.size(), 1u);
    EXPECT_EQ(r.RectImage, haute.Dessins[0]);
    EXPECT_EQ(r.RectImage.Left, M);
    // An upper bound: a height of 40 brought down to 20 halves the width of 20 to 10, and margins
    // may take a little more.
    EXPECT_LE(r.RectImage.Width(), 10);
    // The text starts after the margin, the scaled picture and the gap between elements.
    EXPECT_GE(r.RectTexte.Left, M + 10 + S);

    // Too narrow for both: the picture keeps at most two thirds of the cell.
    TImageEssai large(60, 10);
    const TRect etroite{0, 0, 45, 20};
    r = Images->DrawPicCell(etroite, &large, E{}, taLeftJustify, taVerticalCenter, u"abcdef",
                            taLeftJustify, {}, clNone, bsSolid);
    EXPECT_TRUE(r.Compresse);
    // Two thirds of 45 is 30, half the picture's own width of 60, so it has to shrink to leave
    // room for the text.
    EXPECT_LE(r.RectImage.Width(), 30);
}

TEST_F(PeintresImages, ImageCentreeAvantOuApresLeTexteSelonSonAlignement) {
    TImageEssai image(16, 16);
    const TRect cellule{0, 0, 200, 20};
    // With a centred picture the alignment of the text chooses its side: right-justified text
    // follows the picture, left-justified text comes before it.
    for (TAlignment alignTexte : {taRightJustify, taLeftJustify}) {
        Canevas.Vider();
        const auto r = Images->DrawPicCell(cellule, &image, E{}, taCenter, taVerticalCenter,
                                           u"Texte", alignTexte, {}, clNone, bsSolid);
        const auto textes = Avec("TextOut");
        ASSERT_FALSE(textes.empty()) << alignTexte;
        // The first argument of TextOut is the x position, and the last call is taken as the one
        // that draws the text.
        const int32_t xTexte = int32_t(textes.back()->Arguments[0]);
        if (alignTexte == taRightJustify) {
            EXPECT_GE(xTexte, r.RectImage.Right + S);
        } else {
            // The width is measured with the same canvas, so this is the right end of the text,
            // which must not reach into the picture.
            EXPECT_LE(xTexte + Canevas.TextWidth(u"Texte"), r.RectImage.Left);
        }
    }
}

TEST_F(PeintresImages, ReglesDeDetourageDuGlyphe) {
    struct Cas {
        TColor Police;
        TColor Fond;
        bool Detoure;
        TColor Couleur;
        bool Rond;
    };
    // A light glyph gets an outline. On a white background that outline is grey without a disc,
    // and on a darker one it is white with a disc under the glyph. Dark glyphs, the slightly
    // tinted one and clNone are left as they are.
    const Cas cas[] = {
        {0xFFFFFF, 0xFFFFFF, true, 0xDCDBD9, false}, // white on white: grey outline
        {0xFFFFFF, 0xE47501, true, 0xFFFFFF, true},  // on the selection: white and a disc
        {0x000000, 0xFFFFFF, false, 0, false},
        {0xE0E0F0, 0xFFFFFF, false, 0, false}, // not light enough
        {0xFFFFFF, 0x404040, true, 0xFFFFFF, true},
        {0xFFFFFF, TPeintresCellules::CouleurSelectionActive, true, 0xFFFFFF, true},
        {clNone, 0xFFFFFF, false, 0, false},
    };
    for (const Cas& c : cas) {
        TypeInfoChar g = Glyphe(c.Police);
        // Starts from a known value. The outline colour is compared only in the rows that expect
        // an outline, so the 0 in the other rows is never tested.
        g.DetourageColor = 0;
        TPeintresImages::AppliquerDetourage(g, c.Fond);
        EXPECT_EQ(g.DetourageForce, c.Detoure) << std::hex << c.Police << " " << c.Fond;
        if (c.Detoure) {
            EXPECT_EQ(g.DetourageColor, c.Couleur);
        }
        EXPECT_EQ(g.AvecRondBlancDessous, c.Rond);
    }
}

TEST_F(PeintresImages, GlypheSelectionneAvecFondEncadreEtSonHintNote) {
    TypeInfoChar g = Glyphe(0x0000FF, u"Aide");
    // The frame is tested on a glyph that has its own background, which the helper leaves out.
    g.BkgColor = 0x00FF00;
    const TRect cellule{0, 0, 60, 20};
    const TRect r =
        Images->DrawTessFontType(cellule, g, E{gdSelected}, taLeftJustify, taVerticalCenter);
    std::vector<const TPrimitive*> cadres;
    // Other rectangles may be drawn for the same glyph, so the frame is recognised by its
    // highlight-coloured pen.
    for (const TPrimitive* p : Avec("Rectangle"))
        if (p->Etat.CouleurStylo == clHighlightText) cadres.push_back(p);
    ASSERT_EQ(cadres.size(), 1u);
    // The frame must be hollow, or it would cover the glyph and its background.
    EXPECT_EQ(cadres[0]->Etat.StylePinceau, bsClear);
    const TRect boite = KtDrawTypes::RectAligne(Grille.Boite, Grille.Boite, cellule, taLeftJustify,
                                                taVerticalCenter);
    // The frame goes one pixel outside the element box: argument 0 is its left side and argument 3
    // its bottom.
    EXPECT_EQ(cadres[0]->Arguments[0], boite.Left - 1);
    EXPECT_EQ(cadres[0]->Arguments[3], boite.Bottom + 1);
    ASSERT_EQ(Grille.Zones.size(), 1u);
    EXPECT_EQ(Grille.Zones[0].first, u"Aide");
    // The hint zone is the rectangle returned by the call, so the hint answers exactly over what
    // was drawn.
    EXPECT_EQ(Grille.Zones[0].second, r);

    // Not selected: no frame.
    Canevas.Vider();
    Images->DrawTessFontType(cellule, g, E{}, taLeftJustify, taVerticalCenter);
    for (const TPrimitive* p : Avec("Rectangle"))
        EXPECT_NE(p->Etat.CouleurStylo, clHighlightText);
}

TEST_F(PeintresImages, FormesCarreesEtRectangleElargiAuTexte) {
    const TRect cellule{0, 0, 300, 24};
    // The shape loses one scaled pixel on each side of the box: 16 becomes 14 when DpiZoom(1) is
    // 1.
    const int32_t h = Grille.Boite - 2 * Peintres->DpiZoom(1);
    TShapeInfos forme;
    // These shapes stay square even with a text far too long for them. Only the rectangular shape
    // further down widens.
    for (TypeCharShape f : {csLosange, csCircle}) {
        forme.CreateFull(f, u"Un texte assez long", TCtrlColors::CreateOne(0x0000FF, clWhite), {},
                         pFin);
        const auto r = Images->DrawShapeCell(cellule, forme, E{}, taLeftJustify, taVerticalCenter,
                                             {}, taLeftJustify, {}, clNone, bsSolid);
        EXPECT_LE(r.RectImage.Width(), h) << f;
        const TRect e = Images->DrawShapeText(cellule, u"Un texte assez long", forme, forme.Colors,
                                              pFin, taLeftJustify, taVerticalCenter);
        EXPECT_EQ(e.Width(), h) << f;
        EXPECT_EQ(e.Height(), h) << f;
    }
    forme.CreateFull(csRect, u"Un texte assez long", TCtrlColors::CreateOne(0x0000FF, clWhite),
                     u"Forme", pFin);
    // Makes the count below concern the next call alone.
    Grille.Zones.clear();
    const auto r = Images->DrawShapeCell(cellule, forme, E{}, taLeftJustify, taVerticalCenter, {},
                                         taLeftJustify, {}, clNone, bsSolid);
    // More than twice the height shows that the rectangle was widened for its text.
    EXPECT_GT(r.RectImage.Width(), 2 * h);
    ASSERT_EQ(Grille.Zones.size(), 1u);
    EXPECT_EQ(Grille.Zones[0].first, u"Forme");
    const TRect e = Images->DrawShapeText(cellule, u"Un texte assez long", forme, forme.Colors,
                                          pFin, taLeftJustify, taVerticalCenter);
    EXPECT_GT(e.Width(), 2 * h);
    // The left edge is one scaled pixel before the cell margin, the same pixel that is taken off
    // the shape's height.
    EXPECT_EQ(e.Left, Peintres->MargeCellule() - Peintres->DpiZoom(1));
}

TEST_F(PeintresImages, SurLeCanevasExportLeTexteEtLeHintDansLOrdreDeLecture) {
    // The trailing underscore is needed because export is a C++ keyword.
    TCanvasExportCSV export_(&Canevas, 0, 0, meCSV);
    Grille.Canvas = &export_;
    const TRect cellule{0, 0, 200, 20};
    // A right-aligned glyph comes after its text.
    export_.PrepareNextCellExportCSV(cellule);
    Images->DrawTessFontCell(cellule, Glyphe(0x0000FF, u"Aide"), E{}, taRightJustify,
                             taVerticalCenter, u"Texte", taLeftJustify, {}, clNone, bsSolid);
    String t = export_.GetTexte();
    // Both words must be found before their order is compared: npos is the largest value, so a
    // missing hint would otherwise pass as coming last.
    ASSERT_NE(t.find(u"Texte"), String::npos);
    ASSERT_NE(t.find(u"Aide"), String::npos);
    EXPECT_LT(t.find(u"Texte"), t.find(u"Aide"));
    // A left-aligned one before it.
    export_.PrepareNextCellExportCSV(cellule);
    Images->DrawTessFontCell(cellule, Glyphe(0x0000FF, u"Aide"), E{}, taLeftJustify,
                             taVerticalCenter, u"Texte", taLeftJustify, {}, clNone, bsSolid);
    t = export_.GetTexte();
    EXPECT_LT(t.find(u"Aide"), t.find(u"Texte"));
    // Nothing reaches the device canvas, no hint zone is noted, and the elements give up.
    EXPECT_TRUE(Avec("FillRect").empty());
    EXPECT_TRUE(Grille.Zones.empty());
    // On the export canvas an element returns a rectangle of no width, so it takes no room beside
    // the text.
    EXPECT_EQ(Images->DrawTessFontType(cellule, Glyphe(0), E{}, taCenter, taVerticalCenter).Width(),
              0);
    TShapeInfos forme;
    forme.CreateFull(csCircle, u"A", TCtrlColors::CreateOne(0, clWhite), {}, pFin);
    EXPECT_EQ(
        Images->DrawShapeText(cellule, u"A", forme, forme.Colors, pFin, taCenter, taVerticalCenter)
            .Width(),
        0);
    // A graphic goes to the export canvas.
    TImageEssai image(10, 10);
    export_.PrepareNextCellExportCSV(cellule);
    Images->DrawPicCell(cellule, &image, E{}, taLeftJustify, taVerticalCenter, u"Texte",
                        taLeftJustify, {}, clNone, bsSolid);
    // The addresses are compared: the export canvas must hold the very picture that was passed.
    EXPECT_EQ(export_.Graphic(), &image);
}

TEST_F(PeintresImages, CaptureDeCellulesImagesDansLesDeuxThemes) {
    // The glyphs come from this font, so it is installed before the first paint and its handle is
    // kept to remove it at the end.
    void* police = InstallerPoliceTessFont();
    ASSERT_NE(police, nullptr);
    // Declared before the window, so they outlive it and the pointers in the cache stay valid
    // during its paints.
    TCocheDessinee verte(0x3C9A3C), vide(clNone);
    Grille.Cache[u"CocheVerteAvecCadre"] = &verte;
    Grille.Cache[u"CocheVideAvecCadre"] = &vide;
    Grille.Boite = 18;
    TShapeInfos losange, rectangle;
    losange.CreateFull(csLosange, u"A", TCtrlColors::CreateOne(0x1B9465, clWhite), {}, pFin);
    rectangle.CreateFull(csRoundRect, u"En cours",
                         TCtrlColors::CreateMulti(0xFFFFFF, 0xE47501, 0xE47501, clWhite), {}, pFin);
    constexpr int32_t kLargeur = 240;
    constexpr int32_t kHauteur = 24;
    constexpr int32_t kLignes = 7;
    // The lambda can run for more than one paint, so it sets the font, the canvas and the theme
    // colours each time.
    essais::TFenetrePeinteEssai fenetre(
        2 * kLargeur, kLignes * kHauteur, [&](TCanvas& C, const TRect&) {
            KtJeuxCouleurs::InitialiserPolice(C.Font(), {}, 9, clWindowText);
            Grille.Canvas = &C;
            for (int32_t theme = 0; theme < 2; ++theme) {
                OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = theme == 1;
                // Both calls follow the theme switch, because the colours they take depend on it.
                Peintres->AppliquerJeuCouleurs(KtJeuxCouleurs::JeuCouleursNeutre());
                Peintres->PrendreCouleurSelection();
                auto ligne = [&](int32_t i) {
                    return TRect{theme * kLargeur, i * kHauteur, (theme + 1) * kLargeur,
                                 (i + 1) * kHauteur};
                };
                Images->DrawTessFontCell(ligne(0), Glyphe(0x0000FF), E{gdAlternate1}, taLeftJustify,
                                         taVerticalCenter, u"Glyphe à gauche", taLeftJustify, {},
                                         clNone, bsSolid);
                // A white glyph on the selection band, the case in which a disc goes under the
                // glyph.
                Images->DrawTessFontCell(ligne(1), Glyphe(0xFFFFFF), E{gdSelected}, taCenter,
                                         taVerticalCenter, u"Blanc sur la sélection",
                                         taRightJustify, {}, clNone, bsSolid);
                Images->DrawTessFontCell(ligne(2), Glyphe(0xFFFFFF), E{gdAlternate2},
                                         taRightJustify, taVerticalCenter, u"Blanc sur blanc",
                                         taLeftJustify, {}, clNone, bsSolid);
                Images->DrawShapeCell(ligne(3), losange, E{gdAlternate1}, taLeftJustify,
                                      taVerticalCenter, u"Losange", taLeftJustify, {}, clNone,
                                      bsSolid);
                Images->DrawShapeCell(ligne(4), rectangle, E{gdAlternate2}, taCenter,
                                      taVerticalCenter, u"Rectangle arrondi", taLeftJustify, {},
                                      clNone, bsSolid);
                // DrawStdCoche is given no draw state and cannot choose the row's colour, so the
                // background is painted first. The other order would cover the mark.
                Peintres->FillStdCell(ligne(5), E{gdAlternate1});
                Images->DrawStdCoche(ligne(5), csCocheVerteAvecCadre, false);
                Peintres->FillStdCell(ligne(6), E{gdAlternate2});
                Images->DrawStdCoche(ligne(6), csCocheVideAvecCadre, false);
            }
            // The loop ends in dark mode and on the window's canvas, so both are put back before
            // the lambda returns.
            OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = false;
            Grille.Canvas = &Canevas;
        });
    const QImage image = fenetre.Rendre();
    // The selection band behind the centred glyph, in both themes.
    EXPECT_EQ(0x0175E4u, image.pixel(2, kHauteur + 2) & 0xFFFFFFu);
    EXPECT_EQ(0x0175E4u, image.pixel(kLargeur + 2, kHauteur + 2) & 0xFFFFFFu);
    fenetre.Montrer(20, 20);
    essais::CapturerEcran("cellules-images");
    // Done last, after the window has been drawn and captured, since those paints still use the
    // font.
    RemoveFontMemResourceEx(police);
}

} // namespace
