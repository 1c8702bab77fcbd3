// The grid's in-cell controls: the layer each zone's control goes to, the five callbacks it
// receives, radio groups across the layers, removal, lookups and the hit test by zone, the
// placing of a control in a cell; then, in a shown window, controls painted in their cells
// and clicked with the mouse (light and dark, captured for a person to look at).

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtDrawZoneRects.h"
#include "lists/data/CanvasExportCSV.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/ControlesCellule.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "platform/vcl/Fiches.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The grid of these tests has no parent and no window, so nothing paints it: a test that needs a
// control visible, placed or given its font does so by hand.
class ControlesGrille : public ::testing::Test {
protected:
    void SetUp() override {
        // The Qt application must exist before the grid is created, because Qt refuses to build a
        // widget without one.
        plateforme::CreerApplicationQt();
        // With a null owner nobody else frees the grid, hence the Free in TearDown.
        Grille = ::Creer<TKorvaListe>(static_cast<TComponent*>(nullptr));
        Grille->SetBounds(0, 0, 300, 200);
        Grille->SetDefaultRowHeight(24);
    }
    void TearDown() override { Grille->Free(); }
    size_t Nombre(int32_t ACouche) { return Grille->Couche(ACouche).size(); }

    TKorvaListe* Grille = nullptr;
};

// A control's layer follows the zone it is made for; each gets the cursor of clickable
// things, its name, hint and handler.
TEST_F(ControlesGrille, LaCoucheSuitLaZone) {
    // Pairs of the zone asked for and the layer expected. Overlay zones have no layer of their
    // own: they share layer 0 with the cells or layer 2 with the bottom cells.
    const std::vector<std::pair<int32_t, int32_t>> cas{{dckInnerCells, 0},
                                                       {dckInnerCellsOverlay, 0},
                                                       {dckFixedBottomCells, 2},
                                                       {dckFixedRightCells, 1},
                                                       {dckFixedCellsOverlay, 2}};
    for (const auto& [zone, couche] : cas) {
        // The layers fill up as the cases run, so the count is compared with the one just before.
        // Layer 2, for instance, goes from 0 to 1 at the third case and from 1 to 2 at the fifth.
        const size_t avant = Nombre(couche);
        TCellCheckbox* c =
            Grille->AjouterCaseACocher(u"c" + IntToStr(zone), u"Actif", u"aide", nullptr, zone);
        EXPECT_EQ(avant + 1, Nombre(couche)) << "zone " << zone;
        // A new control goes to the end of its layer, which is why back() is the one just made.
        EXPECT_EQ(c, Grille->Couche(couche).back().Controle.get());
        EXPECT_EQ(zone, int32_t(Grille->Couche(couche).back().Genre));
        EXPECT_EQ(TCursor(25), c->Curseur);
        EXPECT_EQ(u"Actif", c->Caption);
        EXPECT_EQ(u"aide", c->Hint);
        // The hover mode of the overlay zones.
        EXPECT_EQ(zone == 1 || zone == 4, c->Etats.Contient(edcModeSurvol)) << "zone " << zone;
    }
    // The name c3 comes from the fixed right zone, the one case that fills layer 1. The lookup
    // filters by class as well as by name: the same name asked as a button finds nothing, and an
    // unknown name finds nothing even with the base class.
    EXPECT_EQ(Grille->TrouverControle(u"c3", TCellCheckbox::ClassInfo()),
              Grille->Couche(1).back().Controle.get());
    EXPECT_EQ(nullptr, Grille->TrouverControle(u"c3", TCellButton::ClassInfo()));
    EXPECT_EQ(nullptr, Grille->TrouverControle(u"absent", TDrawControl::ClassInfo()));
}

// The callbacks: zoom and font from the grid; no direct drawing while painting on a virtual
// canvas; no new position while the copy asks cell descriptions.
TEST_F(ControlesGrille, LesRappelsDeLaGrille) {
    TCellButton* b =
        Grille->AjouterBoutonGlyphe(u"b", 0xF013, u"Réglages", nullptr, 20, 20, dckInnerCells);
    // An assertion that stops the test, since the callbacks are called directly below and must not
    // be empty.
    ASSERT_TRUE(b->OnZoom && b->OnPeutDessiner && b->OnPeutDeplacer && b->OnPolice &&
                b->OnApresDessin);
    EXPECT_DOUBLE_EQ(Grille->FacteurZoom(), b->OnZoom(b));
    EXPECT_TRUE(b->OnPeutDessiner(b));
    // From here until LibererCanvasExport the grid paints on its export canvas. The callback is
    // asked before, during and after, to show that the refusal ends with the canvas.
    Grille->CreerCanvasExport(meCSV);
    EXPECT_FALSE(b->OnPeutDessiner(b)) << "painting on the export canvas";
    Grille->LibererCanvasExport();
    EXPECT_TRUE(b->OnPeutDessiner(b));

    // This position must survive the two attempts that follow. They aim at different places, (50,
    // 60) and (70, 70), so a failure tells which of SetPosition and SetBounds got through.
    b->SetPosition(TPoint{10, 12});
    Grille->SetDescriptionsPourCopie(true);
    b->SetPosition(TPoint{50, 60});
    b->SetBounds(TRect{70, 70, 90, 90});
    EXPECT_EQ((TPoint{10, 12}), b->Position) << "the copy asks descriptions";
    Grille->SetDescriptionsPourCopie(false);
    // The same move as the one refused above now succeeds, so it was the copy flag that blocked it
    // and not the position itself.
    b->SetPosition(TPoint{50, 60});
    EXPECT_EQ((TPoint{50, 60}), b->Position);

    // The font callback reads the state of the control when it is called and writes the colour to
    // the font of the control's canvas, so the state is changed first and the font read last.
    b->Enabled = false;
    b->OnPolice(b);
    EXPECT_EQ(KtJeuxCouleurs::CouleurTexte(false), b->GetCanvas()->Font()->Color());
}

// A control that accepts the title look takes the title font colour on the title rows only;
// any other the standard text colour.
class TBoutonTitreEssai : public TCellButton, public virtual IAccepterLookTitre {
public:
    using TCellButton::TCellButton;
};

TEST_F(ControlesGrille, CouleurDuTitre) {
    // AjouterBoutonGlyphe makes plain TCellButton objects, so the derived button is built by hand
    // on the canvases of layer 0, then handed to the grid with AjouterControle.
    const TKorvaListe::TCanvasControles canvas = Grille->CanvasControles(0);
    auto* titre =
        ::Creer<TBoutonTitreEssai>(Grille, canvas.Canvas, canvas.CanvasFenetre, false, crDefault);
    Grille->AjouterControle(titre, 0);
    TCellButton* autre = Grille->AjouterBoutonGlyphe(u"b", 0xF013, {}, nullptr, 20, 20, 0);
    // Without a fixed row there would be no title to stand on, and the height of row 0 would not
    // mark the bottom of the titles.
    ASSERT_GE(Grille->FixedRows(), 1);
    const int32_t basTitres = Grille->GetRowHeight(0);
    struct TCas {
        TDrawControl* Controle;
        int32_t Y;
        TColor Attendue;
        const char* Quoi;
    };
    for (const TCas& c :
         {TCas{titre, 2, Grille->CouleurPoliceTitre(), "on the title"},
          TCas{titre, basTitres + 2, KtJeuxCouleurs::CouleurTexte(true), "below the title"},
          TCas{autre, 2, KtJeuxCouleurs::CouleurTexte(true), "not accepting the look"}}) {
        // The colour depends on where the control stands when OnPolice runs, so the position is
        // set before the call. Y 2 falls on the title row, and basTitres + 2 falls two pixels into
        // the row below it.
        c.Controle->Position = TPoint{4, c.Y};
        c.Controle->OnPolice(c.Controle);
        EXPECT_EQ(c.Attendue, c.Controle->GetCanvas()->Font()->Color()) << c.Quoi;
    }
    // Were the two colours equal, the three cases would pass whatever colour the callback chose.
    EXPECT_NE(Grille->CouleurPoliceTitre(), KtJeuxCouleurs::CouleurTexte(true))
        << "the cases tell the colours apart";
}

// A button made with width and height 0 takes the standard size of its glyph's ratio class;
// a given size stays.
TEST_F(ControlesGrille, TailleStandardDuBouton) {
    // The last three arguments are width, height and zone, so both sizes are 0 here and the grid
    // chooses them.
    TCellButton* normal = Grille->AjouterBoutonGlyphe(u"n", 0xF013, {}, nullptr, 0, 0, 0);
    EXPECT_EQ(Grille->TailleStandardControle(int32_t(rNormal)), normal->GetHauteur());
    EXPECT_EQ(Grille->TailleStandardControle(int32_t(rNormal)), normal->GetLargeur());
    TypeInfoChar petit;
    petit.CreateBasic(0xF013, clNone, efsNormal, rPetit);
    TCellButton* p = Grille->AjouterBoutonPictos(u"p", petit, {}, {}, nullptr, 0, 0, 0);
    EXPECT_EQ(Grille->TailleStandardControle(int32_t(rPetit)), p->GetHauteur());
    // The comparison with the standard size would also hold if both classes had the same size;
    // this one requires the small class to be really smaller.
    EXPECT_LT(p->GetHauteur(), normal->GetHauteur());
    // Width and height differ on purpose, so that swapping them would show.
    TCellButton* donne = Grille->AjouterBoutonGlyphe(u"d", 0xF013, {}, nullptr, 30, 18, 0);
    EXPECT_EQ(30, donne->GetLargeur());
    EXPECT_EQ(18, donne->GetHauteur());
    TCellButton* points = Grille->AjouterBoutonEllipse(u"e", {}, nullptr, 0);
    EXPECT_TRUE(points->BoutonPoints);
    EXPECT_EQ(points, Grille->TrouverBouton(u"e"));
}

// Checking a radio button of group 1 unchecks the others of group 1 in every layer, not
// those of group 2.
TEST_F(ControlesGrille, GroupesDeBoutonsRadio) {
    // The three buttons of group 1 lie in layers 0, 1 and 2, while the button of group 2 shares
    // layer 0 with the first. Neither being in the same layer nor being in another one may decide
    // who gets unchecked.
    TCellRadioButton* a = Grille->AjouterBoutonRadio(u"a", u"A", {}, 1, nullptr, dckInnerCells);
    TCellRadioButton* b =
        Grille->AjouterBoutonRadio(u"b", u"B", {}, 1, nullptr, dckFixedRightCells);
    TCellRadioButton* c =
        Grille->AjouterBoutonRadio(u"c", u"C", {}, 1, nullptr, dckFixedBottomCells);
    TCellRadioButton* autre = Grille->AjouterBoutonRadio(u"x", u"X", {}, 2, nullptr, 0);
    // b is checked before a, so that checking a has something to uncheck in another layer.
    // Checking c later does the same from layer 2 back to layer 0.
    b->SetChecked(true);
    autre->SetChecked(true);
    a->SetChecked(true);
    EXPECT_TRUE(a->Checked);
    EXPECT_FALSE(b->Checked);
    EXPECT_FALSE(c->Checked);
    EXPECT_TRUE(autre->Checked) << "another group";
    c->SetChecked(true);
    EXPECT_FALSE(a->Checked);
    EXPECT_TRUE(c->Checked);
    EXPECT_TRUE(autre->Checked);
}

TEST_F(ControlesGrille, Suppressions) {
    // Layer 0 receives the button, a check box and the click zone, and layer 1 the other check
    // box, which gives the counts of 3 and 1 checked below.
    TCellButton* b = Grille->AjouterBoutonGlyphe(u"b", 0xF013, {}, nullptr, 0, 0, 0);
    Grille->AjouterCaseACocher(u"c", {}, {}, nullptr, 0);
    Grille->AjouterCaseACocher(u"d", {}, {}, nullptr, dckFixedRightCells);
    Grille->AjouterZoneClic(u"z", {}, nullptr, 0);

    // A control that no layer holds: a negative answer and nothing changes.
    TCellButton* etranger = ::Creer<TCellButton>(Grille, nullptr, nullptr, false, crDefault);
    // This control was created with the grid as owner but never passed to AjouterControle, so no
    // layer knows it. The test frees it itself.
    EXPECT_LT(Grille->SupprimerControle(etranger), 0);
    etranger->Free();
    EXPECT_EQ(3u, Nombre(0));
    EXPECT_EQ(1u, Nombre(1));

    EXPECT_EQ(0, Grille->SupprimerControle(b));
    EXPECT_EQ(nullptr, Grille->TrouverBouton(u"b"));
    // The class given is an ancestor of the check boxes, so derived classes are matched too, and
    // in more than one layer: c leaves layer 0 and d leaves layer 1.
    Grille->SupprimerControlesClasse(TDrawCBRB::ClassInfo());
    EXPECT_EQ(1u, Nombre(0)) << "the click zone stays";
    EXPECT_EQ(0u, Nombre(1));
    Grille->ViderControles();
    EXPECT_EQ(0u, Nombre(0) + Nombre(1) + Nombre(2));
}

// The combo boxes share one drop-down list, made with the first; closed, it is not shown.
TEST_F(ControlesGrille, ListeDeroulantePartagee) {
    // Asked before any combo box exists, the grid must answer no without having a list to ask.
    EXPECT_FALSE(Grille->ListeDeroulanteVisible());
    TCellComboBox* a = Grille->AjouterComboBox(u"a", {}, nullptr, 0);
    TCellComboBox* b = Grille->AjouterComboBox(u"b", {}, nullptr, 0);
    // Two null lists would compare equal, so the first is required to exist before the two are
    // compared.
    ASSERT_NE(nullptr, a->Liste);
    EXPECT_EQ(a->Liste, b->Liste);
    EXPECT_FALSE(Grille->ListeDeroulanteVisible());
}

// The hit test by zone: the kind of the control in the zone must be accepted, the control
// shown, enabled unless all are asked, and under the point.
TEST_F(ControlesGrille, ControleEnPoint) {
    // Both buttons will cover the same square, from 10 to 30 in each direction, one in layer 0 and
    // one in layer 1. At (15, 15) the zone alone decides which is found; at (35, 15) the point is
    // past both.
    TCellButton* cellule = Grille->AjouterBoutonGlyphe(u"c", 0xF013, {}, nullptr, 20, 20, 0);
    TCellButton* droite =
        Grille->AjouterBoutonGlyphe(u"d", 0xF013, {}, nullptr, 20, 20, dckFixedRightCells);
    for (TCellButton* b : {cellule, droite}) {
        // No painting takes place here to show and place the buttons, so the test does it.
        b->SetVisible(true);
        b->SetPosition(TPoint{10, 10});
    }
    struct TCas {
        // A zone of the hit test is not the kind given when a control is made: the control made
        // for the fixed right cells answers to zones 1 and 3 here.
        int32_t Zone;
        TPoint Point;
        TDrawControl* Attendu;
        const char* Quoi;
    };
    for (const TCas& c :
         {TCas{0, {15, 15}, cellule, "cells"}, TCas{0, {35, 15}, nullptr, "beside"},
          TCas{1, {15, 15}, droite, "fixed right, title"}, TCas{3, {15, 15}, droite, "fixed right"},
          TCas{2, {15, 15}, nullptr, "no bottom control"}})
        EXPECT_EQ(c.Attendu, Grille->ControleEnPoint(c.Point.X, c.Point.Y, c.Zone)) << c.Quoi;
    EXPECT_EQ(nullptr, Grille->ControleEnPoint(15, 15, 0, 2)) << "mode 2: overlays only";
    cellule->Enabled = false;
    // The default call skips a disabled control. The last argument set to true accepts it, but
    // does not bring back a hidden one, as the end of the test checks.
    EXPECT_EQ(nullptr, Grille->ControleEnPoint(15, 15, 0));
    EXPECT_EQ(cellule, Grille->ControleEnPoint(15, 15, 0, 1, true));
    cellule->SetVisible(false);
    EXPECT_EQ(nullptr, Grille->ControleEnPoint(15, 15, 0, 1, true));
}

// The placing is a plain computation on a TypePlacement, so it needs neither grid nor application.
TEST(PlacementControle, DansLaCellule) {
    // A 100 x 30 cell at (10, 20), margin 4, class sizes 10 (3) and 24 (0).
    const auto placer = [](TAlignment H, TVerticalAlignment V, bool AvecMarge, bool SansMarge,
                           bool Cadre, bool Etire, int32_t Naturelle, int32_t L, int32_t Ht) {
        ControlesCellule::TypePlacement p;
        p.Cellule = TRect{10, 20, 110, 50};
        p.HAlign = H;
        p.VAlign = V;
        p.AvecMarge = AvecMarge;
        p.SansMarge = SansMarge;
        p.MargeCellule = 4;
        p.AvecCadre = Cadre;
        p.Etire = Etire;
        p.LargeurNaturelle = Naturelle;
        p.Largeur = L;
        p.Hauteur = Ht;
        p.TailleClasse3 = 10;
        p.TailleClasse0 = 24;
        return ControlesCellule::Placer(p);
    };
    struct TCas {
        TRect Obtenu;
        TRect Attendu;
        const char* Quoi;
    };
    // The cell spans 10 to 110 across and 20 to 50 down. AvecMarge moves the left edge from 10 to
    // 14 but leaves the top at 20. A frame counts half the margin, 2: the right edge is 110 - 2 =
    // 108 and the bottom 50 - 2 = 48. SansMarge cancels this across but not down, giving 110 and
    // still 48.
    const std::vector<TCas> cas{
        {placer(taLeftJustify, taAlignTop, false, false, false, false, 0, 20, 16),
         {10, 20, 30, 36},
         "left, top, no frame: no margin"},
        {placer(taLeftJustify, taAlignTop, true, false, false, false, 0, 20, 16),
         {14, 20, 34, 36},
         "with margin"},
        {placer(taRightJustify, taAlignBottom, false, false, true, false, 0, 20, 16),
         {88, 32, 108, 48},
         "framed: half margins"},
        {placer(taRightJustify, taAlignBottom, false, true, true, false, 0, 20, 16),
         {90, 32, 110, 48},
         "without margin: none left and right"},
        {placer(taCenter, taVerticalCenter, false, false, false, false, 0, 4, 40),
         {55, 23, 65, 47},
         "raised to class 3, height to class 0"},
        {placer(taCenter, taVerticalCenter, true, false, false, true, 0, 20, 16),
         {14, 27, 106, 43},
         "stretching takes the width less the margins"},
        {placer(taLeftJustify, taAlignTop, false, false, false, false, 300, 20, 16),
         {10, 20, 110, 36},
         "a natural width wider than the cell"},
    };
    // The rectangles were computed while the table was built. Centring: width 4 rises to 10 and
    // height 40 drops to 24, so around the centre (60, 35) the control spans 55 to 65 and 23 to
    // 47. Stretching gives 100 - 2 x 4 = 92, from 14 to 106. A natural width of 300 replaces the
    // width of 20 but is cut to the 100 of the cell.
    for (const TCas& c : cas)
        EXPECT_EQ(c.Attendu, c.Obtenu) << c.Quoi;
}

// --- shown in a window ---

struct TypeLigneControles {
    Integer Code;
    String Nom;
    // The field the table sorts on: DeclarerChampTri refers to it by its name as a string, so the
    // two must be renamed together.
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneControles, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom),
                KT_CHAMP(ChampTri))

namespace {

using TTableControles = TXiTableAffListe<TypeLigneControles>;

// A column whose cells each hold one control of its kind, made through the grid once per
// line and placed by the cell painting.
class TColonneControles : public TInfoColonne {
    KT_CLASSE(TColonneControles, TInfoColonne)
public:
    // AGenre chooses what the cells hold: 0 the text of the line, 1 a check box, 2 a radio button,
    // 3 a switch, and any other value a glyph button.
    TColonneControles(const String& ANom, int32_t ALargeur, TTableControles* ATable,
                      TKorvaListe* AGrille, int32_t AGenre)
        : TInfoColonne(ANom, ALargeur, {}), FTable(ATable), FGrille(AGrille), FGenre(AGenre) {
        TitreLong = TitreCourt = ANom;
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& C) override {
        // A number without a line in the table gives no cell, and above all creates no control.
        const TypeLigneControles* l = FTable->Contenu(ANumero);
        if (!l) return false;
        if (FGenre == 0) {
            C.CreateStd(l->Nom, taLeftJustify, {});
            return true;
        }
        // The reference points into the map, so assigning it stores the new control there. Without
        // this memory each painting would add another control to the grid, and a check made by a
        // click would be lost at the next pass.
        TDrawControl*& c = Controles[ANumero];
        if (!c) c = Creer(ANumero);
        C.CreateDrawControl(c, taLeftJustify, taVerticalCenter);
        return true;
    }
    // The title painter shows and places CaseTitre, when there is one, in the title cell.
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect,
                              TListOrmelDrawState AState) override {
        // The base paints the title first and the check box comes after it. It is centred in
        // height: a box 16 high in a title 24 high starts 4 below the top.
        TInfoColonne::DessinerCelluleTitre(ACol, ARow, ARect, AState);
        if (!CaseTitre) return;
        CaseTitre->SetVisible(true);
        CaseTitre->SetPosition(
            TPoint{ARect.Left + 5, ARect.Top + (ARect.Height() - CaseTitre->GetHauteur()) / 2});
    }
    // Null as long as the title has no control. The test sets it; the column neither creates nor
    // frees it.
    TCellCheckbox* CaseTitre = nullptr;
    // Keyed by the line's number in the table, not by its row on screen. The column does not free
    // these controls, which were made through the grid.
    std::map<uint32_t, TDrawControl*> Controles;
    // The line numbers in the order of the clicks, so a test can check both which line was clicked
    // and how many times.
    std::vector<uint32_t> Clics;

private:
    TDrawControl* Creer(uint32_t ANumero) {
        // The number is captured by value and the column through this, so the column must stay
        // alive as long as its controls can be clicked.
        const TNotifyEvent clic = [this, ANumero](TObject*) { Clics.push_back(ANumero); };
        switch (FGenre) {
        case 1:
            // The controls of a column all have the same name; the tests find them through the map
            // and not by a name lookup.
            return FGrille->AjouterCaseACocher(u"coche", u"Actif", {}, clic, dckInnerCells);
        case 2:
            // The radio buttons of all lines belong to group 1, so checking one line unchecks
            // another.
            return FGrille->AjouterBoutonRadio(u"radio", u"Choisi", {}, 1, clic, dckInnerCells);
        case 3:
            return FGrille->AjouterInterrupteur(u"inter", u"Oui", u"Non", {}, clic, dckInnerCells);
        default:
            return FGrille->AjouterBoutonGlyphe(u"bouton", 0xF013, u"Réglages", clic, 0, 0,
                                                dckInnerCells);
        }
    }
    TTableControles* FTable;
    TKorvaListe* FGrille;
    int32_t FGenre;
};

} // namespace

KT_DEFINIR_CLASSE(TColonneControles, TInfoColonne)

namespace {

// A test calls Montrer to build and paint the window, then acts on the controls through Controle
// and Cliquer. Dessines reads the last image taken by Lire, so Lire must follow any change whose
// pixels are to be counted.
class ControlesAffiches : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        plateforme::CreerApplicationQt();
        Table.reset(::Creer<TTableControles>());
        Table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        // The sort field grows with the code, so the sorted order is the order of insertion.
        for (int32_t i = 1; i <= 8; ++i)
            Table->AjouterLigne(TypeLigneControles{i, u"Élément " + IntToStr(i), i});
    }
    void TearDown() override {
        // The columns keep a pointer to the table, so the grid goes first. Fermer does nothing
        // when the test has already closed the window; it matters when an assertion left the test
        // halfway.
        Fermer();
        Table.reset();
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = FAncien;
        TOptionsXiEssai::TearDown();
    }
    void Montrer(bool ASombre) {
        // The option is set before the form and the grid are created, so that both are built under
        // the theme asked for. It is global, which is why TearDown restores it.
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ASombre;
        Fiche = ::Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(30, 30, 560, 260);
        Grille = ::Creer<TKorvaListe>(static_cast<TComponent*>(nullptr));
        Grille->SetParent(Fiche);
        Grille->SetBounds(0, 0, 560, 260);
        // Without fixed columns, index k in Colonnes is also the column index in the grid, which
        // CellRect(k, ...) relies on.
        Grille->SetFixedCols(0);
        Grille->SetDefaultRowHeight(
            TKorvaListe::HauteurLigneNiveau(Grille->NiveauHauteurLignes(), Grille->CurrentPPI()));
        const char16_t* noms[] = {u"Nom", u"Case", u"Radio", u"Interrupteur", u"Bouton"};
        const int32_t largeurs[] = {120, 100, 110, 140, 70};
        for (int32_t k = 0; k < 5; ++k) {
            // The index also serves as the kind of control, so the order of the names and widths
            // must follow the kinds known to TColonneControles.
            Colonnes[k] = new TColonneControles(noms[k], largeurs[k], Table.get(), Grille, k);
            Grille->AjouterColonne(Colonnes[k]);
        }
        Grille->SetInterfaceur(Table->Interfaceur());
        // The rows of the grid include the titles: one title row and the 8 lines of the table make
        // 9.
        Grille->SetRowCount(Grille->FixedRows() + Table->GetNombreLignes());
        Grille->Peintres().AppliquerJeuCouleurs(KtJeuxCouleurs::JeuCouleursNeutre());
        Fiche->Show();
        // ASSERT_TRUE leaves with a plain return, so Montrer has to stay a void function.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Fiche->Widget()));
        Lire();
    }
    void Fermer() {
        if (!Fiche) return;
        // The grid is detached first, so that freeing the form cannot take its child along before
        // the grid's own Free.
        Grille->SetParent(nullptr);
        Fiche->Free();
        Grille->Free();
        Fiche = nullptr;
        Grille = nullptr;
    }
    void Lire() {
        // The grab renders the widget, and painting the cells is what creates their controls.
        // RGB32 has no transparency, so two pixels compare by colour alone.
        Fenetre = Grille->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    TDrawControl* Controle(int32_t AColonne, int32_t ALigne) {
        // The line is first turned into the table's number, the key of the map. For a cell never
        // painted, the map's operator[] answers null, so the main test checks the pointer before
        // using it.
        return Colonnes[AColonne]->Controles[Table->GetNumeroALaLigne(ALigne)];
    }
    void Cliquer(TDrawControl* AControle) {
        // The controls are not widgets: the mouse event goes to the grid's widget at the centre of
        // the control, and the grid has to find the control there.
        const TRect r = AControle->GetRect();
        QTest::mouseClick(Grille->Widget(), Qt::LeftButton, {},
                          QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    }
    // Pixels of the control's rectangle that differ from the cell's background beside it.
    int32_t Dessines(TDrawControl* AControle) {
        const TRect r = AControle->GetRect();
        // The background is sampled 3 pixels to the right of the control and 1 below its top. That
        // point must lie in the same cell and bear no drawing, or the whole count is wrong.
        const QRgb fond = Fenetre.pixel(r.Right + 3, r.Top + 1);
        int32_t n = 0;
        for (int32_t y = r.Top; y < r.Bottom; ++y)
            for (int32_t x = r.Left; x < r.Right; ++x)
                if (Fenetre.pixel(x, y) != fond) ++n;
        return n;
    }

    // The deleter calls Free in place of delete, and it is given here so that reset in SetUp
    // already has it.
    std::unique_ptr<TTableControles, void (*)(TTableControles*)> Table{
        nullptr, [](TTableControles* t) { t->Free(); }};
    TForm* Fiche = nullptr;
    TKorvaListe* Grille = nullptr;
    // Filled anew by each Montrer and meant to be used before the matching Fermer.
    TColonneControles* Colonnes[5] = {};
    QImage Fenetre;
    // Read when the fixture is constructed, before Montrer can change the option.
    bool FAncien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
};

TEST_F(ControlesAffiches, PeintsEtCliquesDansLesDeuxThemes) {
    // Each theme gets a new window with new columns and controls, so the checks and click lists
    // start empty and the same expectations hold twice.
    for (const bool sombre : {false, true}) {
        Montrer(sombre);
        const std::string theme = sombre ? "sombre" : "clair";
        // Column 0 holds text and has no control.
        for (int32_t k = 1; k < 5; ++k) {
            TDrawControl* c = Controle(k, 2);
            ASSERT_NE(nullptr, c) << theme << " column " << k;
            EXPECT_TRUE(c->GetVisible());
            EXPECT_GT(Dessines(c), 10) << theme << " column " << k << " draws in its cell";
            const TRect cellule = Grille->CellRect(k, 2);
            // A control lies wholly in its cell exactly when its intersection with the cell is the
            // control's own rectangle.
            TRect dedans;
            EXPECT_TRUE(IntersectRect(dedans, c->GetRect(), cellule));
            EXPECT_EQ(c->GetRect(), dedans) << theme << " column " << k << " within the cell";
        }
        essais::CapturerEcran("controles-" + theme);

        // A click on the check box of line 2 checks it and runs its handler.
        auto* coche = static_cast<TCellCheckbox*>(Controle(1, 2));
        Cliquer(coche);
        EXPECT_TRUE(coche->Checked) << theme;
        EXPECT_EQ(std::vector<uint32_t>{Table->GetNumeroALaLigne(2)}, Colonnes[1]->Clics);

        // Radio buttons of one group: the second click moves the check.
        auto* r2 = static_cast<TCellRadioButton*>(Controle(2, 2));
        auto* r4 = static_cast<TCellRadioButton*>(Controle(2, 4));
        Cliquer(r2);
        EXPECT_TRUE(r2->Checked);
        Cliquer(r4);
        EXPECT_TRUE(r4->Checked);
        EXPECT_FALSE(r2->Checked) << theme;

        auto* inter = static_cast<TCellToggleSwitch*>(Controle(3, 3));
        Cliquer(inter);
        EXPECT_TRUE(inter->Actif) << theme;

        // Pressed on the button and released away from it: no click.
        TDrawControl* bouton = Controle(4, 1);
        const TRect rb = bouton->GetRect();
        QTest::mousePress(Grille->Widget(), Qt::LeftButton, {},
                          QPoint((rb.Left + rb.Right) / 2, (rb.Top + rb.Bottom) / 2));
        // The release falls 30 pixels left of the button, outside its rectangle.
        QTest::mouseRelease(Grille->Widget(), Qt::LeftButton, {}, QPoint(rb.Left - 30, rb.Top));
        EXPECT_TRUE(Colonnes[4]->Clics.empty()) << theme;
        // A full click on the same button must then count exactly once, which shows that the
        // abandoned press left nothing behind and that the button does react.
        Cliquer(bouton);
        EXPECT_EQ(1u, Colonnes[4]->Clics.size()) << theme;
        Lire();
        essais::CapturerEcran("controles-" + theme + "-coches");
        // Closing comes before the next turn, because Montrer overwrites the pointers to the form
        // and the grid.
        Fermer();
    }
}

// A check box that a column's title painter shows on its title cell: painted there at each
// pass, and the mouse clicks it as a data cell's.
TEST_F(ControlesAffiches, CaseSurLaCelluleDeTitre) {
    Montrer(false);
    TCellCheckbox* caseTitre = nullptr;
    std::vector<int> clics;
    // The control is made for the inner cells although it will stand on a title, so the mouse has
    // to find it outside the zone it was made for.
    caseTitre = Grille->AjouterCaseACocher(
        u"titre", u"Tout", {}, [&](TObject*) { clics.push_back(1); }, dckInnerCells);
    // AutoSize is turned off before the width is forced to the height. The control becomes a
    // square, which leaves free title background on its right for Dessines to sample.
    caseTitre->AutoSize = false;
    caseTitre->SetLargeur(caseTitre->GetHauteur());
    Colonnes[2]->CaseTitre = caseTitre;
    // Montrer has already painted the titles while CaseTitre was null, so a new pass is needed to
    // place the check box.
    Grille->Repaint();
    Lire();
    const TRect titre = Grille->CellRect(2, 0);
    ASSERT_TRUE(caseTitre->GetVisible());
    // The 5 is the offset used by DessinerCelluleTitre; the two must change together.
    EXPECT_EQ(titre.Left + 5, caseTitre->GetRect().Left);
    EXPECT_GT(Dessines(caseTitre), 10);
    // Another pass draws it again: the pass's bitmap starts anew.
    Grille->Repaint();
    Lire();
    EXPECT_GT(Dessines(caseTitre), 10);
    essais::CapturerEcran("case-titre");
    Cliquer(caseTitre);
    EXPECT_TRUE(caseTitre->Checked);
    EXPECT_EQ(std::vector<int>{1}, clics);
    // Disabled, it takes no click.
    caseTitre->SetEnabled(false);
    // A click that got through would uncheck the box and add a second entry, so both the state and
    // the list are checked again.
    Cliquer(caseTitre);
    EXPECT_TRUE(caseTitre->Checked);
    EXPECT_EQ(std::vector<int>{1}, clics);
}

} // namespace
