// The grid-side column description: default widths at the grid's resolution, roles on
// grouping lines, the title cell with its buttons and column groups, the title buttons and
// the column lists, against a grid that records what it is asked.

#include "lists/grid/InfoColonneGrille.h"

#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "platform/vcl/Images.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/ObjetsEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Gives the four edges as "left,top,right,bottom", so TRect{0, 0, 200, 24} becomes "0,0,200,24".
// The call log and the expected strings both go through this form, so a change here must be
// matched in the literals written out in the tests.
std::string Rect(const TRect& R) {
    return std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) +
           "," + std::to_string(R.Bottom);
}

// Narrows each unit of the string to one char, which leaves ASCII text unchanged. The titles that
// reach the log in these tests are all plain ASCII.
std::string Utf8(const String& S) {
    return std::string(S.begin(), S.end());
}

// Text is measured through Qt's font database.
class InfoColonneGrille : public ::testing::Test {
protected:
    // Runs before each test body, so the application exists before the body builds its grid, with
    // the font and the bitmap in it.
    void SetUp() override { plateforme::CreerApplicationQt(); }
};

// A grid that computes no layout: it answers from public fields set by the test and writes the
// drawing, group and visibility requests to Appels in the order they come. Tests clear Appels
// between two steps, since they compare its whole content or count positions in it.
class TGrilleEssai : public IGrilleInfoColonne {
public:
    TGrilleEssai() {
        Police.SetName(u"Arial");
        Police.SetSize(9);
    }

    // A null answer sends the column down its other measuring path, where it has to use a font of
    // its own.
    TCanvas* GetCanvas() override { return SansCanvas ? nullptr : Bitmap.Canvas(); }
    TFont* PoliceGrille() override { return &Police; }
    int32_t PixelsPerInch() override { return Dpi; }
    int32_t MargeCellule() override { return 4; }
    int32_t EspaceTitre() override { return 3; }
    bool AvecCocheSelection() override { return Coches; }
    void SetColonneVisible(int32_t ANumero, bool AVisible) override {
        Appels.push_back("Visible(" + std::to_string(ANumero) + "," + std::to_string(AVisible) +
                         ")");
    }
    // Builds a real button, so that its size and position can be read back. Boutons keeps the
    // object and the column receives a plain pointer, which is good as long as this grid lives. Of
    // the last three numbers only the zone is recorded.
    TDrawButton* AjouterBoutonPicto(const String& ANom, const TypeInfoChar& APicto,
                                    const String& AHint, TNotifyEvent AOnClick, int32_t, int32_t,
                                    int32_t AZone) override {
        Boutons.push_back(
            essais::NouvelObjet<TDrawButton>(nullptr, Bitmap.Canvas(), Bitmap.Canvas(), false, 25));
        TDrawButton* b = Boutons.back().get();
        b->Nom = ANom;
        b->Glyphe = APicto;
        b->Hint = AHint;
        b->OnClick = std::move(AOnClick);
        Zones.push_back(AZone);
        return b;
    }
    // Records the pointer without destroying the button, which stays in Boutons until the grid
    // goes. A test can therefore count the removals while earlier pointers remain valid.
    int32_t SupprimerControle(TDrawControl* AControle) override {
        Supprimes.push_back(AControle);
        return 0;
    }
    int32_t TailleStandardControle(int32_t AClasse) override { return 10 + AClasse; }
    // Groups are switched on by giving Groupe an ID other than 0. The tests that leave it alone
    // see no RectGroupe entry in the log.
    bool AvecGroupesColonnes() override { return Groupe.ID != 0; }
    // ARect is replaced by RectGroupe even when IdRendu is 0, that is, when no group covers the
    // column. A test must therefore set RectGroupe for both outcomes.
    int32_t RectGroupeColonnes(int32_t ACol, TRect& ARect, int32_t ARow, bool,
                               TAbstractInfoColonne*) override {
        Appels.push_back("RectGroupe(" + std::to_string(ACol) + "," + std::to_string(ARow) + ")");
        ARect = RectGroupe;
        return IdRendu;
    }
    // Returns the address of the grid's own Groupe, not a copy, so what the column writes to it,
    // such as PeintureOk, can be checked afterwards.
    TGroupeColonne* ChercherGroupeColonnes(int32_t AID, int32_t ARow) override {
        return AID == Groupe.ID && ARow == Groupe.Row ? &Groupe : nullptr;
    }
    // The long title is logged before the short one, and a custom title adds frame, font and
    // background colours in that order. Two empty titles stand for a background-only paint and
    // return an empty rectangle; any other call returns RectTexte whatever ARect is, which makes
    // the button positions predictable.
    TRect DrawTitle(const TRect& ARect, const String& ALong, const String& ACourt, bool APerso,
                    TColor ACadre, TColor APolice, TColor AFond, TFontStyles AStyle) override {
        Appels.push_back("DrawTitle(" + Rect(ARect) + ") " + Utf8(ALong) + "/" + Utf8(ACourt) +
                         (APerso ? " perso " + std::to_string(ACadre) + " " +
                                       std::to_string(APolice) + " " + std::to_string(AFond) +
                                       (AStyle.Contient(fsItalic) ? " italique" : "")
                                 : ""));
        return ALong.empty() && ACourt.empty() ? TRect() : RectTexte;
    }
    void DrawPicTitle(const TRect& ARect, TGraphic*, TPicTextPosition APosition, const String&,
                      const String&, TRect& ARectTexte, TRect& ARectImage) override {
        Appels.push_back("DrawPicTitle(" + Rect(ARect) + ") " + std::to_string(APosition));
        ARectTexte = RectTexte;
        ARectImage = RectImage;
    }
    // Only the cell and the position are logged, the position as its enum number; the titles are
    // left out. Tests with a picture thus check where it is drawn and how it is placed, not the
    // caption.
    void DrawTessFontTitle(const TRect& ARect, const TypeInfoChar&, TPicTextPosition APosition,
                           const String&, const String&, TRect& ARectTexte,
                           TRect& ARectImage) override {
        Appels.push_back("DrawTessFontTitle(" + Rect(ARect) + ") " + std::to_string(APosition));
        ARectTexte = RectTexte;
        ARectImage = RectImage;
    }
    void DrawShapeTitle(const TRect& ARect, const TShapeInfos&, TPicTextPosition APosition,
                        const String&, const String&, TRect& ARectTexte,
                        TRect& ARectImage) override {
        Appels.push_back("DrawShapeTitle(" + Rect(ARect) + ") " + std::to_string(APosition));
        ARectTexte = RectTexte;
        ARectImage = RectImage;
    }

    TBitmap Bitmap{4, 4};
    TFont Police;
    int32_t Dpi = 96;
    bool Coches = false;
    bool SansCanvas = false;
    // The caption is pretended to run from 60 to 140. Buttons set against its edges can then be
    // computed by hand: one on the right starts at 140 + 4, one on the left ends at 60 - 4.
    TRect RectTexte{60, 0, 140, 24};
    TRect RectImage{60, 0, 140, 24};
    TGroupeColonne Groupe;
    TRect RectGroupe;
    int32_t IdRendu = 0;
    std::vector<std::string> Appels;
    // Declared after Bitmap, on whose canvas the buttons are built. Members are destroyed in
    // reverse order, so the buttons go before the canvas.
    std::vector<essais::PObjet<TDrawButton>> Boutons;
    std::vector<int32_t> Zones;
    std::vector<TDrawControl*> Supprimes;
};

// The text's width in the grid's font at a resolution, in a style.
int32_t Largeur(TGrilleEssai& AGrille, const String& ATexte, int32_t ADpi, TFontStyles AStyle) {
    // Works on a copy, because setting the style on the grid's own font would alter what the
    // column measures next.
    TFont police;
    police.Assign(&AGrille.Police);
    police.SetStyle(AStyle);
    return TailleTexteSelonDPI(&police, ATexte, ADpi).cx;
}

TEST_F(InfoColonneGrille, LargeurParDefautAuDPI) {
    TGrilleEssai grille;
    const TFontStyles gras{fsBold};
    for (const int32_t dpi : {96, 120, 144}) {
        SCOPED_TRACE(dpi);
        grille.Dpi = dpi;
        // The cell margin of 4 is scaled first and then counted on both sides: 8 at 96 dpi, 10 at
        // 120 and 12 at 144.
        const int32_t marges = 2 * (4 * dpi / 96);

        TInfoColonne fixe(u"F", 100, {});
        fixe.OrmelStringList = &grille;
        // A column with a set width is only scaled, with no margins added: 100 gives 100, 125 and
        // 150 at the three resolutions.
        EXPECT_EQ(100 * dpi / 96, fixe.GetLargeurDefaultAuDPI());

        TInfoColonne chiffres(u"C", 0, {});
        chiffres.OrmelStringList = &grille;
        // The grid is attached before this call because the width is read straight from Largeur
        // afterwards, already measured at the grid's resolution. Five characters are measured as
        // five zeros.
        chiffres.SetNombreDefaultChar(5);
        EXPECT_EQ(Largeur(grille, u"00000", dpi, {}) + marges, chiffres.Largeur);

        // The sample cell is measured in its own style; the canvas keeps the grid's font.
        TInfoColonne type(u"T", 0, {});
        type.OrmelStringList = &grille;
        type.ChaineTypeCol.CreateNombre(1234, 0, azDefaut, false);
        type.ChaineTypeCol.SetFontStyle(gras);
        // An italic left on the canvas beforehand. The width must still be that of the bold text
        // alone, and the canvas must end with the grid's plain style, not with this italic.
        grille.Bitmap.Canvas()->Font()->SetStyle(TFontStyles{fsItalic});
        EXPECT_EQ(Largeur(grille, u"1234", dpi, gras) + marges, type.GetLargeurDefaultAuDPI());
        EXPECT_TRUE(grille.Bitmap.Canvas()->Font()->Style().EstVide());

        // The larger of the short title and the sample text, both in bold.
        TInfoColonne echantillon(u"E", 0, {});
        echantillon.OrmelStringList = &grille;
        echantillon.CreateChaineLargeur(u"E", u"Court", u"Titre long", u"MMMMMMMM", {}, false,
                                        nullptr);
        EXPECT_EQ(Largeur(grille, u"MMMMMMMM", dpi, gras) + marges,
                  echantillon.GetLargeurDefaultAuDPI());
        // Only the short title changes, without a new call to CreateChaineLargeur. The width is
        // worked out again on request, so the longer title now wins over the eight Ms.
        echantillon.TitreCourt = u"Un titre court bien plus large";
        EXPECT_EQ(Largeur(grille, echantillon.TitreCourt, dpi, gras) + marges,
                  echantillon.GetLargeurDefaultAuDPI());
        EXPECT_TRUE(grille.Bitmap.Canvas()->Font()->Style().EstVide());
    }
    // Text widths follow the resolution.
    EXPECT_GT(Largeur(grille, u"00000", 144, {}), Largeur(grille, u"00000", 96, {}));

    // A grid without a canvas at hand: the same measure in a font of the column's own.
    grille.SansCanvas = true;
    grille.Dpi = 144;
    TInfoColonne type(u"T", 0, {});
    type.OrmelStringList = &grille;
    type.ChaineTypeCol.CreateStd(u"Exemple", taLeftJustify, {});
    type.ChaineTypeCol.SetFontStyle(gras);
    // The 12 is the two margins at 144 dpi: 2 * (4 * 144 / 96).
    EXPECT_EQ(Largeur(grille, u"Exemple", 144, gras) + 12, type.GetLargeurDefaultAuDPI());
    // Guards the line above: if bold and plain text had the same width here, that line would also
    // pass with the style ignored.
    EXPECT_NE(Largeur(grille, u"Exemple", 144, gras), Largeur(grille, u"Exemple", 144, {}));

    // A column not in a grid yet keeps its 96-dpi width.
    TInfoColonne seule(u"S", 100, {});
    EXPECT_EQ(100, seule.GetLargeurDefaultAuDPI());
}

TEST_F(InfoColonneGrille, LargeurChaineTypeCol) {
    TGrilleEssai grille;
    TInfoColonne c(u"C", 40, {});
    c.OrmelStringList = &grille;
    // Starts at -1 so that the 0 found below proves the method writes its result even when it
    // returns false for an empty sample cell.
    int32_t largeur = -1;
    EXPECT_FALSE(c.LargeurChaineTypeCol(largeur));
    EXPECT_EQ(0, largeur);

    TCanvas& canvas = *grille.Bitmap.Canvas();
    canvas.Font()->Assign(&grille.Police);
    // Unlike the default-width calculation, this method must give back the style it found. The
    // italic set here has to survive the call, although the text is measured in the cell's bold.
    canvas.Font()->SetStyle(TFontStyles{fsItalic});
    c.ChaineTypeCol.CreateStd(u"Exemple", taLeftJustify, {});
    c.ChaineTypeCol.SetFontStyle(TFontStyles{fsBold});
    ASSERT_TRUE(c.LargeurChaineTypeCol(largeur));
    EXPECT_TRUE(canvas.Font()->Style().Contient(fsItalic));
    canvas.Font()->SetStyle(TFontStyles{fsBold});
    // Measured on the same canvas in bold only: the cell's style replaces the italic instead of
    // adding to it, and no margins are counted.
    EXPECT_EQ(canvas.TextExtent(u"Exemple").cx, largeur);
}

// Roles of a column on a grouping line drawn as cells.
TEST_F(InfoColonneGrille, CellulesDeCumul) {
    // The first five fields are the input, the last two the expected answers. A ColPerso of -1 or
    // 0 leaves the repetition to the level, as the last-level cases show.
    struct Cas {
        bool Coches;
        int32_t Niveau, NiveauMax, ColPerso, Col;
        bool Premiere, Repetition;
    };
    // At level 3 of 3 two levels come before, so columns 0 and 1 repeat and column 2 does not. The
    // check boxes take column 0 and push this one to the right: column 2 then repeats and column 3
    // does not. With a custom index of 2, column 1 repeats and column 2 does not.
    const Cas cas[] = {
        // Level 1 of 3: its first cell in column 0, in column 1 with the check boxes.
        {false, 1, 3, -1, 0, true, false},
        {false, 1, 3, -1, 1, false, false},
        {true, 1, 3, -1, 0, false, false},
        {true, 1, 3, -1, 1, true, false},
        // The last level has no first cell; the levels before it repeat.
        {false, 3, 3, -1, 0, false, true},
        {false, 3, 3, -1, 1, false, true},
        {false, 3, 3, -1, 2, false, false},
        {true, 3, 3, 0, 0, false, false},
        {true, 3, 3, 0, 2, false, true},
        {true, 3, 3, 0, 3, false, false},
        // A custom column index repeats the cells before it.
        {false, 1, 3, 2, 1, false, true},
        {false, 1, 3, 2, 2, false, false},
        {false, 0, 3, -1, 0, false, false},
    };
    TGrilleEssai grille;
    TInfoColonne c(u"C", 40, {});
    c.OrmelStringList = &grille;
    for (const Cas& k : cas) {
        SCOPED_TRACE(::testing::Message()
                     << k.Coches << " L" << k.Niveau << " C" << k.ColPerso << " col " << k.Col);
        grille.Coches = k.Coches;
        TypeInfoCumul cumul = TypeInfoCumul::CreateLevel(true, k.Niveau, k.NiveauMax, dcCellule);
        cumul.FLevel = k.Niveau; // as the line says, past the record's own corrections
        cumul.FLevelMax = k.NiveauMax;
        cumul.CustomColIndex = k.ColPerso;
        EXPECT_EQ(k.Premiere, c.EstPremiereCelluleDeNiveau(1, k.Col, cumul));
        EXPECT_EQ(k.Repetition, c.EstCelluleRepetition(1, k.Col, cumul));
    }
}

TEST_F(InfoColonneGrille, TitreSansBouton) {
    TGrilleEssai grille;
    TInfoColonne c(u"C", 40, {});
    c.OrmelStringList = &grille;
    // The short title comes first here, while the log shows the long one first. With no button
    // there is a single paint, without the separate background pass seen in TitreAvecBoutons.
    c.AffecterTitres(u"Court", u"Long");
    TRect r{0, 0, 200, 24};
    c.DessinerCelluleTitre(1, 0, r, {});
    EXPECT_EQ((std::vector<std::string>{"DrawTitle(0,0,200,24) Long/Court"}), grille.Appels);

    // A picture keeps its position when there is no button.
    grille.Appels.clear();
    // The position is given with an empty glyph and the real glyph comes later through
    // SetTessFontTitre, which must not reset it. The 0 logged is that position; a column that
    // never chose one logs 1 in TitreDeGroupe.
    c.ParametrerTessFontTitre(TypeInfoChar{}, ptpLeftPicCenterTxt);
    TypeInfoChar glyphe;
    glyphe.CreateBasic(0xF013, clNone, efsNormal, rNormal);
    c.SetTessFontTitre(glyphe);
    c.DessinerCelluleTitre(1, 0, r, {});
    EXPECT_EQ((std::vector<std::string>{"DrawTessFontTitle(0,0,200,24) 0"}), grille.Appels);

    // A custom title hands its colours and style over.
    grille.Appels.clear();
    // An empty glyph takes the picture away, so drawing goes back to DrawTitle.
    c.SetTessFontTitre(TypeInfoChar{});
    c.TitrePersonnalise = true;
    // Four different numbers make a mix-up visible: the log must read 3 for the frame, 1 for the
    // font and 4 for the background, and the 2 is not passed on.
    c.ParametresCouleursTitre = TCtrlColors::CreateMulti(1, 2, 3, 4);
    c.StylePolice = TFontStyles{fsItalic};
    c.DessinerCelluleTitre(1, 0, r, {});
    EXPECT_EQ((std::vector<std::string>{"DrawTitle(0,0,200,24) Long/Court perso 3 1 4 italique"}),
              grille.Appels);
}

TEST_F(InfoColonneGrille, TitreAvecBoutons) {
    TGrilleEssai grille;
    TInfoColonne c(u"C", 40, {});
    c.OrmelStringList = &grille;
    // With no long title given, the short one serves as both, which is why the expected log
    // repeats the same text on each side of the slash.
    c.AffecterTitres(u"Un titre plus large que la cellule", {});
    c.DeclarerBtnTitreParametre({}, nullptr);
    TDrawButton* parametre = c.BtnTitleParametre();
    ASSERT_NE(nullptr, parametre);
    parametre->Visible = true;
    const int32_t lp = parametre->GetLargeur();
    const int32_t hp = parametre->GetHauteur();
    ASSERT_GT(lp, 0);
    // Keeps the sums below meaningful: with lp under 40 the settings button starts beyond 157,
    // clear of the caption's fixed right edge at 140.
    ASSERT_LT(lp, 40);

    // The settings button stays at the right, the title spacing from the edge; the
    // background is painted once before the caption, which has what is left.
    const TRect r{0, 0, 200, 24};
    c.DessinerTitre(r, c.TitreLong, c.TitreCourt);
    // 197 is the cell's right edge, 200, less the title spacing of 3. The button is centred on the
    // height of 24.
    EXPECT_EQ(TPoint(197 - lp, (24 - hp) / 2), parametre->GetPosition());
    const std::string titre =
        " Un titre plus large que la cellule/Un titre plus large que la cellule";
    EXPECT_EQ(
        (std::vector<std::string>{"DrawTitle(0,0,200,24) /",
                                  "DrawTitle(0,0," + std::to_string(197 - lp) + ",24)" + titre}),
        grille.Appels);

    // Popup after the caption's right edge, action before its left edge.
    TypeInfoChar glyphe;
    glyphe.CreateBasic(0xE001, clNone, efsNormal, rNormal);
    c.DeclarerBtnTitrePopup(nullptr, {}, nullptr);
    c.DeclarerBtnTitreAction(glyphe, u"Agir", nullptr, {});
    TDrawButton* popup = c.BtnTitlePopupMenu();
    TDrawButton* action = c.BtnTitleAction();
    popup->Visible = true;
    action->Visible = true;
    const int32_t lq = popup->GetLargeur();
    const int32_t la = action->GetLargeur();
    grille.Appels.clear();
    c.DessinerTitre(r, c.TitreLong, c.TitreCourt);
    // The right end of the caption's area once the settings and popup buttons have their room. It
    // is also the furthest the popup button may go, hence the min below: it follows the caption
    // but does not run under the settings button.
    const int32_t droite = 197 - lp - lq;
    EXPECT_EQ(TPoint(197 - lp, (24 - hp) / 2), parametre->GetPosition());
    EXPECT_EQ(std::min(droite, 140 + 4), popup->GetPosition().X); // caption's right + margin
    EXPECT_EQ((24 - popup->GetHauteur()) / 2, popup->GetPosition().Y);
    EXPECT_EQ(std::max(0, 60 - la - 4), action->GetPosition().X); // caption's left - width - margin
    EXPECT_EQ((24 - action->GetHauteur()) / 2, action->GetPosition().Y);
    // The action button's width is reserved from the left edge of the cell, so the caption's area
    // starts at la even when the button itself is drawn further right, next to the caption.
    const std::string zone = "(" + std::to_string(la) + ",0," + std::to_string(droite) + ",24)";
    ASSERT_EQ(2u, grille.Appels.size());
    EXPECT_EQ("DrawTitle" + zone + titre, grille.Appels[1]);

    // A picture leaves the edges to the buttons.
    c.ParametrerTessFontTitre(glyphe, ptpLeftPicCenterTxt);
    grille.Appels.clear();
    c.DessinerTitre(r, c.TitreLong, c.TitreCourt);
    EXPECT_EQ("DrawTessFontTitle" + zone + " " + std::to_string(ptpCenterPicRightTxt),
              grille.Appels.at(1));
    c.SetTitrePicTxtPosition(ptpRightPicCenterTxt);
    grille.Appels.clear();
    c.DessinerTitre(r, c.TitreLong, c.TitreCourt);
    EXPECT_EQ("DrawTessFontTitle" + zone + " " + std::to_string(ptpCenterPicLeftTxt),
              grille.Appels.at(1));

    // A button wider than what is left is not placed.
    TInfoColonne etroite(u"E", 40, {});
    etroite.OrmelStringList = &grille;
    etroite.DeclarerBtnTitreParametre({}, nullptr);
    // A position that placing the button inside the cell would not give, so finding it unchanged
    // shows that the button was not moved.
    etroite.BtnTitleParametre()->SetPosition(TPoint(-7, -7));
    etroite.DessinerTitre(TRect{0, 0, lp + 3, 24}, u"T", u"T");
    EXPECT_EQ(TPoint(-7, -7), etroite.BtnTitleParametre()->GetPosition());
}

TEST_F(InfoColonneGrille, TitreDeGroupe) {
    TGrilleEssai grille;
    TInfoColonne c(u"C", 40, {});
    c.OrmelStringList = &grille;
    c.AffecterTitres(u"Colonne", {});
    TypeInfoChar glyphe;
    glyphe.CreateBasic(0xF013, clNone, efsNormal, rNormal);
    // The picture belongs to the column. The group's header must ignore it and go through
    // DrawTitle, while the column's own title further down does use it.
    c.SetTessFontTitre(glyphe);
    // A non-zero ID turns the groups on, and the grid finds this group only for ID 7 on row 0.
    grille.Groupe.ID = 7;
    grille.Groupe.Row = 0;
    grille.Groupe.Titre = u"Groupe";
    grille.RectGroupe = TRect{0, 0, 300, 20};

    // The header widened by the grid, painted once with the group's caption, plainly.
    grille.IdRendu = 7;
    TRect r{100, 0, 160, 20};
    c.DessinerCelluleTitre(2, 0, r, {});
    EXPECT_TRUE(grille.Groupe.PeintureOk);
    // The cell is passed by reference and comes back widened, from 100..160 to the group's 0..300.
    EXPECT_EQ(Rect(grille.RectGroupe), Rect(r));
    EXPECT_EQ((std::vector<std::string>{"RectGroupe(2,0)", "DrawTitle(0,0,300,20) Groupe/Groupe"}),
              grille.Appels);

    // No group over the column: its own title in the cell as the grid left it.
    grille.Appels.clear();
    grille.IdRendu = 0;
    // The grid still adjusts the cell without a group: its top moves from 20 to 0, and the title
    // must be drawn in that taller rectangle.
    grille.RectGroupe = TRect{100, 0, 160, 40};
    r = TRect{100, 20, 160, 40};
    c.DessinerCelluleTitre(2, 1, r, {});
    EXPECT_EQ((std::vector<std::string>{"RectGroupe(2,1)", "DrawTessFontTitle(100,0,160,40) 1"}),
              grille.Appels);
}

TEST_F(InfoColonneGrille, BoutonsDeTitre) {
    TGrilleEssai grille;
    TInfoColonne c(u"C", 40, {});
    c.OrmelStringList = &grille;
    int32_t clics = 0;
    c.DeclarerBtnTitreParametre({}, [&](TObject*) { ++clics; });
    c.DeclarerBtnTitrePopup(nullptr, {}, nullptr);
    TypeInfoChar glyphe;
    glyphe.CreateBasic(0xE001, clNone, efsNormal, rNormal);
    c.DeclarerBtnTitreAction(glyphe, u"Agir", nullptr, u"Ok");
    ASSERT_EQ(3u, grille.Boutons.size());
    EXPECT_EQ((std::vector<int32_t>{0, 0, 0}), grille.Zones);

    TDrawButton* parametre = c.BtnTitleParametre();
    // The column was declared with an empty hint, so the default text is expected; the popup
    // button below follows the same rule.
    EXPECT_EQ(u"Ouvrir les paramètres", parametre->Hint);
    EXPECT_EQ(0xF013u, parametre->Glyphe.FCodeChar);
    EXPECT_EQ(12, parametre->HauteurPicto);
    parametre->OnClick(nullptr);
    EXPECT_EQ(1, clics);
    EXPECT_EQ(u"Afficher les options", c.BtnTitlePopupMenu()->Hint);
    EXPECT_EQ(0xE96Cu, c.BtnTitlePopupMenu()->Glyphe.FCodeChar);
    EXPECT_EQ(u"Ok", c.BtnTitleAction()->Caption);
    EXPECT_EQ(0xE001u, c.BtnTitleAction()->Glyphe.FCodeChar);

    // Declared again: the same buttons, new hints (and caption).
    c.DeclarerBtnTitreParametre(u"Réglages", nullptr);
    c.DeclarerBtnTitrePopup(nullptr, u"Menu", nullptr);
    c.DeclarerBtnTitreAction(glyphe, u"Encore", nullptr, u"Va");
    EXPECT_EQ(3u, grille.Boutons.size());
    EXPECT_EQ(parametre, c.BtnTitleParametre());
    EXPECT_EQ(u"Réglages", parametre->Hint);
    EXPECT_EQ(u"Menu", c.BtnTitlePopupMenu()->Hint);
    EXPECT_EQ(u"Encore", c.BtnTitleAction()->Hint);
    EXPECT_EQ(u"Va", c.BtnTitleAction()->Caption);

    // Freed: the grid removes the three, the column forgets them.
    c.FStatInfosCell.resize(2);
    c.Liberer();
    EXPECT_EQ(3u, grille.Supprimes.size());
    // The column must drop its pointers, because a grid that really deletes its controls would
    // leave them dangling.
    EXPECT_EQ(nullptr, c.BtnTitleParametre());
    EXPECT_EQ(nullptr, c.BtnTitlePopupMenu());
    EXPECT_EQ(nullptr, c.BtnTitleAction());
    EXPECT_TRUE(c.FStatInfosCell.empty());
}

TEST_F(InfoColonneGrille, ColonneFixe) {
    TGrilleEssai grille;
    TInfoColonne c(u"C", 40, {});
    c.OrmelStringList = &grille;
    c.Numero = 4;
    c.ToujoursVisible = true;
    // On a column that is not fixed this must do nothing: no request to the grid, and the column
    // stays allowed. Fixing it then asks the grid to hide column 4 and clears both flags.
    c.SetFixed(false);
    EXPECT_TRUE(grille.Appels.empty());
    EXPECT_TRUE(c.Autorisee);
    c.SetFixed(true);
    EXPECT_EQ((std::vector<std::string>{"Visible(4,0)"}), grille.Appels);
    EXPECT_FALSE(c.Autorisee);
    EXPECT_FALSE(c.ToujoursVisible);
    EXPECT_EQ(grille.GetCanvas(), c.GetCanvas());
}

// The names differ only in case and the numbers run against the order of adding, so one kind of
// search cannot pass for another. Rank 1 is the first column added, whose Numero is 2, while
// number 1 finds the second. Ranks start at 1; 0 and 3 fall outside and give null.
TEST(TTableInfoColonne, Recherches) {
    TInfoColonne a(u"Nom", 10, {});
    TInfoColonne b(u"nom", 10, {});
    a.Numero = 2;
    b.Numero = 1;
    TTableInfoColonne table;
    table.Ajouter(&a);
    table.Ajouter(&b);
    EXPECT_EQ(nullptr, table.ColonneParRang(0));
    EXPECT_EQ(&a, table.ColonneParRang(1));
    EXPECT_EQ(&b, table.ColonneParRang(2));
    EXPECT_EQ(nullptr, table.ColonneParRang(3));
    EXPECT_EQ(&b, table.ColonneParNom(u"nom"));
    EXPECT_EQ(nullptr, table.ColonneParNom(u"NOM"));
    EXPECT_EQ(&b, table.ColonneParNumero(1));
    EXPECT_EQ(nullptr, table.ColonneParNumero(3));
}

} // namespace
