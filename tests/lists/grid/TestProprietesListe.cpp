// The skinned list's published settings and events: what a fresh list reads, where its
// defaults differ from a bare grid's, the setters whose effects matter (the scroll-bar style
// read back, the buttons after FixedRows, the enabled state with and without a window, the
// sort keys' count), and the events the grid's notifications and questions become (their
// Sender, their order, their answers without a handler).

#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "tests/lists/data/OptionsXiEssai.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// The grid's questions to its owner, callable from the tests as the grid's input calls them.
class TGrilleSondee : public TKorvaListeSkin {
    // The using-declarations below move inherited members into the public section and override
    // nothing, so a test that calls one of them runs the grid's own code. The constructor is
    // inherited as well, which lets CreerListe build this class with the usual single argument.
    KT_CLASSE(TGrilleSondee, TKorvaListeSkin)
public:
    using TKorvaListeSkin::AutoriserDeplacementColonne;
    using TKorvaListeSkin::ClicProprietaire;
    using TKorvaListeSkin::ColonneCleTri;
    using TKorvaListeSkin::DblClicProprietaire;
    using TKorvaListeSkin::DoBeforeMouseDown;
    using TKorvaListeSkin::DoMouseDown;
    using TKorvaListeSkin::DoMouseMove;
    using TKorvaListeSkin::DoMouseUp;
    using TKorvaListeSkin::DoSelectKind;
    using TKorvaListeSkin::DoToucheProprietaire;
    using TKorvaListeSkin::GenreSelectionCellule;
    using TKorvaListeSkin::ParseurProprietaire;
    using TKorvaListeSkin::RechercheVisible;
    using TKorvaListeSkin::SourisEntreeProprietaire;
    using TKorvaListeSkin::SourisSortieProprietaire;
    using TKorvaListeSkin::TKorvaListeSkin;
    using TKorvaListeSkin::TraitCochesDecale;
};

// A list over that grid whose search panel may be said to show, counting the sort keys'
// rebuilds.
class TListeSondee : public TKtSkinListe {
    KT_CLASSE(TListeSondee, TKtSkinListe)
public:
    using TKtSkinListe::TKtSkinListe;
    // Returned by RechercheAffichee in place of the real panel's state, so a test can switch the
    // search on or off without opening anything.
    bool Recherche = false;
    // One entry per call of ConstruireMenuTris, in call order. Each entry is the sort count as it
    // stood at that moment, which shows whether the count was already clamped when the rebuild
    // ran.
    std::vector<int32_t> MenusTris;
    bool RechercheAffichee() const override { return Recherche; }
    // The cast is unchecked. It holds because CreerListe makes a TGrilleSondee; if that override
    // made another class, every test going through Grille() would have undefined behaviour.
    TGrilleSondee& Grille() { return *static_cast<TGrilleSondee*>(Liste()); }

protected:
    // Replaces the grid the list would make for itself, so the tests drive the list's own grid and
    // not a second one beside it.
    TKorvaListe* CreerListe() override { return Creer<TGrilleSondee>(this); }
    // The inherited version is not called, so the probe list records the rebuild instead of doing
    // it. A test that needs the real sort menus has to use TKtSkinListe directly.
    void ConstruireMenuTris() override { MenusTris.push_back(NombreTris()); }
};

KT_DEFINIR_CLASSE(TGrilleSondee, TKorvaListeSkin)
KT_DEFINIR_CLASSE(TListeSondee, TKtSkinListe)

class ProprietesListe : public TOptionsXiEssai {
protected:
    // The base fixture goes first, then the application, the form it owns and the list the form
    // owns. The list also needs the form as parent and a real size: the tests that ask for a
    // cell's rectangle or scroll the grid depend on its 400 by 300 area.
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        app_ = Creer<TApplication>(nullptr);
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(0, 0, 500, 400);
        liste_ = Creer<TListeSondee>(fiche_);
        liste_->SetParent(fiche_);
        liste_->SetBounds(0, 0, 400, 300);
    }
    // Takes things down in the reverse order of SetUp. Freeing the form also frees the list it
    // owns, so liste_ must not be used or freed after that. The export switch is static and
    // outlives the fixture: without the reset, a test that sets it would hide the export buttons
    // for the tests run after it in the same process.
    void TearDown() override {
        fiche_->Free();
        FreeAndNil(app_);
        TKtCustomSkinListe::BoutonsExportMasques = false;
        TOptionsXiEssai::TearDown();
    }
    TGrilleSondee& Grille() { return liste_->Grille(); }

    TApplication* app_ = nullptr;
    TForm* fiche_ = nullptr;
    TListeSondee* liste_ = nullptr;
};

// What a freshly made list reads, property by property.
TEST_F(ProprietesListe, DefautsDUneListeNeuve) {
    // A plain TKtSkinListe and not the probe list from SetUp, because that one already has a
    // parent and bounds. What is read here comes from construction alone.
    auto* l = Creer<TKtSkinListe>(fiche_);
    const struct {
        // Given to the failure message. All rows share one loop, so the name is what tells which
        // default is wrong.
        const char* Nom;
        int64_t Lu, Attendu;
    } cas[] = {
        {"Align", l->Align(), alNone},
        {"Alignment", l->Alignment(), taCenter},
        {"DragKind", l->DragKind, dkDrag},
        {"Visible", l->Visible(), true},
        {"TabStop", l->TabStop(), false},
        {"ShowHint", l->ShowHint(), true},
        {"Enabled", l->Enabled(), true},
        {"ColCount", l->ColCount(), 5},
        {"RowCount", l->RowCount(), 5},
        {"FixedCols", l->FixedCols(), 1},
        {"FixedRows", l->FixedRows(), 1},
        {"DefaultColWidth", l->DefaultColWidth(), 64},
        {"DefaultMinColWidth", l->DefaultMinColWidth(), 16},
        {"DefaultRowHeight", l->DefaultRowHeight(), 22},
        {"ListLineWidth", l->ListLineWidth(), 1},
        {"Editable", l->Editable(), true},
        {"Cursor", l->Cursor(), crDefault},
        {"HintCursor", l->HintCursor(), crDefault},
        {"DragCursor", l->GetDragCursor(), crDrag},
        {"DragMode", l->GetDragMode(), dmManual},
        {"ShowHintTitre", l->ShowHintTitre(), false},
        {"ScrollBars", l->ScrollBars(), ssBoth},
        {"NombreTris", l->NombreTris(), 0},
        {"NombreNiveaux", l->NombreNiveaux(), 0},
        {"NiveauCourant", l->GetNiveauCourant(), 0},
        {"AvecBoutonRecherche", l->AvecBoutonRecherche(), false},
        {"AvecBoutonCle", l->AvecBoutonCle(), false},
        {"AvecBoutonCrayon", l->AvecBoutonCrayon(), false},
        {"AvecBoutonPlus", l->AvecBoutonPlus(), false},
        {"AvecBoutonPoubelle", l->AvecBoutonPoubelle(), false},
        {"AvecBoutonDeploiement", l->AvecBoutonDeploiement(), false},
        {"AvecBoutonStat", l->AvecBoutonStat(), false},
        {"AvecBoutonFamilles", l->AvecBoutonFamilles(), false},
        {"AvecBoutonExportCSV", l->AvecBoutonExportCSV(), true},
        {"AvecBoutonImportCSV", l->AvecBoutonImportCSV(), false},
        {"AvecBoutonsFleches", l->AvecBoutonsFleches(), false},
        {"AvecBoutonSansCumul", l->AvecBoutonSansCumul(), false},
    };
    // Booleans, enumerations, cursors and sizes are all widened to int64_t so that one loop can
    // compare them. EXPECT rather than ASSERT lets one run report every wrong default.
    for (const auto& c : cas)
        EXPECT_EQ(c.Attendu, c.Lu) << c.Nom;
    // Sets, pointers and strings do not fit the integer table, so they are compared one by one
    // from here on.
    EXPECT_EQ(l->Anchors(), (TAnchors{akLeft, akTop}));
    EXPECT_EQ(l->Options(), (TListOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                                          goThumbTracking}));
    EXPECT_EQ(l->OrmelOptions(), TOrmelOptions{AvecMultiSelec});
    EXPECT_EQ(nullptr, l->PopupMenu());
    // The horizontal bar's two labels are compared with those of the list's own captions rather
    // than with a fixed value: the list and its bar have to give the same ones.
    EXPECT_EQ(l->AscenseurH()->LabelExtraction(), l->LibelleExtraction()->Label());
    EXPECT_EQ(l->AscenseurH()->LabelSelection(), l->LibelleSelection()->Label());
    EXPECT_TRUE(l->LibelleCreationCourt().empty());
    EXPECT_TRUE(l->LibelleCreationLong().empty());
    EXPECT_EQ(nullptr, l->GestionExportCSVMultiListes());
    // Freed here although the form owns it. A component leaves its owner when it is freed, so
    // TearDown does not free it a second time.
    l->Free();
}

// A bare grid keeps its own sizes; the list publishes its own and gives them to its grid.
TEST_F(ProprietesListe, LaListeDonneSesDefautsASaGrille) {
    // Made outside any list, so nothing has passed it the list's values. The same three properties
    // are then read on the grid inside liste_, on which this test has called no setter: a minimum
    // width of 5 against 16 and a row height of 0 against 22 show that the list supplied them.
    auto* g = Creer<TKorvaListe>(fiche_);
    EXPECT_EQ(5, g->DefaultMinColWidth());
    EXPECT_EQ(0, g->DefaultRowHeight());
    EXPECT_EQ(2, g->HintCursor);
    g->Free();
    EXPECT_EQ(16, Grille().DefaultMinColWidth());
    EXPECT_EQ(22, Grille().DefaultRowHeight());
    EXPECT_EQ(crDefault, Grille().HintCursor);
}

// The style is read back from the two bars.
TEST_F(ProprietesListe, StyleDesAscenseursRelu) {
    const struct {
        TScrollStyle Style;
        bool V, H;
    } cas[] = {{ssNone, false, false},
               {ssVertical, true, false},
               {ssHorizontal, false, true},
               {ssBoth, true, true}};
    // Each style is a pair of permissions, one per bar: ssVertical gives V true and H false, and
    // reading the style back must rebuild it from those two. A new style would need its own row
    // here.
    for (const auto& c : cas) {
        liste_->SetScrollBars(c.Style);
        EXPECT_EQ(c.Style, liste_->ScrollBars()) << int(c.Style);
        EXPECT_EQ(c.V, liste_->AscenseurV()->Autorise()) << int(c.Style);
        EXPECT_EQ(c.H, liste_->AscenseurH()->Autorise()) << int(c.Style);
    }
    // The loop ended on ssBoth, so this call really takes both bars away. Visibility is checked
    // here, where the loop checked only the permission.
    liste_->SetScrollBars(ssNone);
    EXPECT_FALSE(liste_->AscenseurVerticalVisible());
    EXPECT_FALSE(liste_->AscenseurHorizontalVisible());
}

// The settings go to the grid, each with its effect on the list.
TEST_F(ProprietesListe, LesReglagesVontALaGrille) {
    // The values given differ from the defaults, for example 7 columns against 5, 40 against 64
    // for the width and 2 against 1 for the line, so a setter that did nothing would be caught.
    // Keep that property when changing a number.
    liste_->SetColCount(7);
    liste_->SetRowCount(12);
    liste_->SetDefaultColWidth(40);
    liste_->SetDefaultRowHeight(30);
    liste_->SetListLineWidth(2);
    liste_->SetEditable(false);
    liste_->SetCursor(crHandPoint);
    liste_->SetHintCursor(crHelp);
    liste_->SetNormalCursor(crArrow);
    liste_->SetDragCursor(crMultiDrag);
    liste_->SetDragMode(dmAutomatic);
    liste_->SetLibelleCreationCourt(u"Créer");
    liste_->SetLibelleCreationLong(u"Créer un élément");
    TKorvaListe& g = Grille();
    EXPECT_EQ(7, g.ColCount());
    EXPECT_EQ(12, g.RowCount());
    EXPECT_EQ(40, g.DefaultColWidth());
    EXPECT_EQ(30, g.DefaultRowHeight());
    EXPECT_EQ(2, g.ListLineWidth());
    EXPECT_FALSE(g.Editable());
    EXPECT_EQ(crHandPoint, g.Cursor());
    EXPECT_EQ(crHelp, g.HintCursor);
    EXPECT_EQ(crArrow, g.NormalCursor);
    EXPECT_EQ(crMultiDrag, g.DragCursor);
    // The cast reaches the DragCursor member of the list as a TControl. The cursor is thus held in
    // two places, the panel and its grid, and one setter has to keep both in step.
    EXPECT_EQ(crMultiDrag, static_cast<TControl*>(liste_)->DragCursor) << "kept by the panel too";
    EXPECT_EQ(dmAutomatic, g.DragMode);
    EXPECT_EQ(u"Créer", g.LibelleCreationCourt);
    EXPECT_EQ(u"Créer un élément", g.LibelleCreationLong);

    // The same values read back through the list.
    EXPECT_EQ(crHandPoint, liste_->Cursor());
    EXPECT_EQ(crMultiDrag, liste_->GetDragCursor());
    EXPECT_EQ(dmAutomatic, liste_->GetDragMode());

    // The number of levels is clamped to 0..9 and not refused: -1 becomes 0, 12 becomes 9, and the
    // limits 0 and 9 pass unchanged. List and grid must both hold the clamped value.
    const struct { int32_t Donne, Garde; } niveaux[] = {{-1, 0}, {0, 0}, {4, 4}, {9, 9}, {12, 9}};
    for (const auto& n : niveaux) {
        liste_->SetNombreNiveaux(n.Donne);
        EXPECT_EQ(n.Garde, liste_->NombreNiveaux()) << n.Donne;
        EXPECT_EQ(n.Garde, g.NombreNiveaux()) << n.Donne;
    }
}

// The count is clamped before the sort keys are made again for it.
TEST_F(ProprietesListe, NombreTrisBorneAvantLesCles) {
    // Drops whatever was recorded while the list was being made, so that only the three calls
    // below count.
    liste_->MenusTris.clear();
    for (int32_t n : {5, -1, 1})
        liste_->SetNombreTris(n);
    // The range is 0..2: 5 is recorded as 2, -1 as 0 and 1 as itself. The probe reads the count
    // during the rebuild, so a 5 in this vector would mean the keys were made before the clamp.
    // The exact length also requires one rebuild per call, no more.
    EXPECT_EQ((std::vector<int32_t>{2, 0, 1}), liste_->MenusTris);
}

// FixedRows refreshes the arrow buttons: line 2 selected can go up only while it is not
// among the fixed rows' count.
TEST_F(ProprietesListe, FixedRowsRafraichitLesBoutons) {
    liste_->SetAvecBoutonsFleches(true);
    liste_->SetRowCount(8);
    liste_->SelectionnerLigne(2);
    TKtSkinListeBoutonImage* haut = liste_->GetBoutonInterne(bFlecheHaut);
    TKtSkinListeBoutonImage* bas = liste_->GetBoutonInterne(bFlecheBas);
    EXPECT_TRUE(haut->Enabled());
    EXPECT_TRUE(bas->Enabled());
    liste_->SetFixedRows(3);
    EXPECT_FALSE(haut->Enabled());
    EXPECT_TRUE(bas->Enabled());
}

// Without a window the list reads what was last written; with one, the grid's state.
TEST_F(ProprietesListe, EnabledAvecEtSansFenetre) {
    // Made without owner or parent, so no window exists yet and the Free at the end of the test is
    // what releases it.
    auto* l = Creer<TKtSkinListe>(nullptr);
    ASSERT_FALSE(l->HandleAllocated());
    l->SetEnabled(false);
    EXPECT_FALSE(l->Enabled());
    EXPECT_FALSE(l->Liste()->Enabled());
    // Goes round the list on purpose: the grid is now enabled while the list last wrote false. The
    // two states disagree, which is what lets the next checks tell which one Enabled() reads.
    l->Liste()->SetEnabled(true);
    EXPECT_FALSE(l->Enabled()) << "no window: the list's own state";
    // Asking for the handle creates the window, and the value itself is not needed. Nobody writes
    // the enabled state here, yet Enabled() turns from false to true because it now reads the
    // grid.
    l->Handle();
    ASSERT_TRUE(l->HandleAllocated());
    EXPECT_TRUE(l->Enabled()) << "with a window: the grid's";
    l->SetEnabled(false);
    EXPECT_FALSE(l->Enabled());
    EXPECT_FALSE(l->Liste()->Enabled());
    l->Free();
}

// The export buttons stay hidden while the process-wide switch hides them; the arrows come
// in pairs.
TEST_F(ProprietesListe, BoutonsIndexes) {
    // Import is off by default, so it is first shown to work while the switch is down. Otherwise
    // the false read later could pass for the default.
    liste_->SetAvecBoutonImportCSV(true);
    EXPECT_TRUE(liste_->AvecBoutonImportCSV());
    TKtCustomSkinListe::BoutonsExportMasques = true;
    // Both setters are called again after the switch goes up, and asking for true must still read
    // false. The test does not cover a button that was already showing and is not set again.
    liste_->SetAvecBoutonImportCSV(true);
    liste_->SetAvecBoutonExportCSV(true);
    EXPECT_FALSE(liste_->AvecBoutonImportCSV());
    EXPECT_FALSE(liste_->AvecBoutonExportCSV());
    liste_->SetAvecBoutonsFleches(true);
    EXPECT_TRUE(liste_->GetBoutonInterne(bFlecheBas)->Visible());
    // The process-wide switch is still up at this point, so this also shows that it leaves the
    // statistics button alone. That button follows its setter both ways.
    liste_->SetAvecBoutonStat(true);
    EXPECT_TRUE(liste_->AvecBoutonStat());
    liste_->SetAvecBoutonStat(false);
    EXPECT_FALSE(liste_->AvecBoutonStat());
}

// A multi-list export manager forbids the zoom while it is set.
TEST_F(ProprietesListe, GestionExportSansZoom) {
    class TGestion : public TInterfacedObject, public virtual IGestionExportCSVMultiListes {};
    Ref<IGestionExportCSVMultiListes> gestion = Creer<TGestion>();
    // Zoom is requested before the manager arrives. The last check expects it back once the
    // manager is gone, so the list has to remember the request while it forbids the zoom and not
    // overwrite it with false.
    liste_->SetAvecZoom(true);
    liste_->SetGestionExportCSVMultiListes(gestion.Get());
    EXPECT_EQ(gestion.Get(), liste_->GestionExportCSVMultiListes());
    EXPECT_FALSE(Grille().AvecZoom());
    // Besides bringing the zoom back, this detaches the manager before the local reference goes
    // out of scope, which happens before TearDown frees the list.
    liste_->SetGestionExportCSVMultiListes(nullptr);
    EXPECT_TRUE(Grille().AvecZoom());
}

// OnKeyDown has every key first, with the list as Sender; a key it clears is taken.
TEST_F(ProprietesListe, OnKeyDownAvantLesTouchesDeLaListe) {
    std::vector<std::pair<TObject*, uint16_t>> vus;
    liste_->OnKeyDown = [&](TObject* S, uint16_t& K, TShiftState) {
        // The key is noted before it may be cleared, so vus keeps what arrived while the caller's
        // variable shows what was left of it.
        vus.emplace_back(S, K);
        if (K == VK_ESCAPE) K = 0;
    };
    // The key is passed by reference all the way to the handler, hence named variables instead of
    // constants. The down key must come back unchanged; escape must come back as 0, the sign that
    // the handler took it.
    uint16_t bas = VK_DOWN, echap = VK_ESCAPE;
    Grille().DoToucheProprietaire(bas, {});
    Grille().DoToucheProprietaire(echap, {ssCtrl});
    ASSERT_EQ(2u, vus.size());
    EXPECT_EQ(liste_, vus[0].first);
    EXPECT_EQ(VK_DOWN, vus[0].second);
    EXPECT_EQ(VK_DOWN, bas);
    EXPECT_EQ(0, echap);
}

// The kind of the cell under the press is applied before OnBeforeMouseDown fires.
TEST_F(ProprietesListe, OnBeforeMouseDownApresOnSelectKind) {
    liste_->SetRowCount(6);
    std::vector<std::string> ordre;
    // Coordinates no cell has, so a handler that is never called cannot look like a correct
    // answer.
    TListCoord vue{-9, -9};
    liste_->OnSelectKind = [&](TObject* S, int32_t C, int32_t R, TypeCellSelectKind& K) {
        EXPECT_EQ(liste_, S);
        vue = {C, R};
        // goCellSelect is not among the list's default options, so finding it inside
        // OnBeforeMouseDown proves that this answer was already applied and not merely asked for.
        K = ctkCell;
        ordre.push_back("kind");
    };
    liste_->OnBeforeMouseDown = [&](TObject* S, TMouseButton B, TShiftState, int32_t X, int32_t) {
        EXPECT_EQ(liste_, S);
        EXPECT_EQ(mbLeft, B);
        EXPECT_TRUE(Grille().Options().Contient(goCellSelect)) << "the kind applied before";
        ordre.push_back("before" + std::to_string(X));
    };
    // The press is given in pixels and the grid must turn it back into column 2, row 3. Two pixels
    // in from the corner keeps it inside the cell, and the check for an empty rectangle stops the
    // test if that cell is not on screen.
    const TRect r = Grille().CellRect(2, 3);
    ASSERT_FALSE(IsRectEmpty(r));
    Grille().DoBeforeMouseDown(mbLeft, {}, r.Left + 2, r.Top + 2);
    EXPECT_EQ((std::vector<std::string>{"kind", "before" + std::to_string(r.Left + 2)}), ordre);
    EXPECT_EQ((TListCoord{2, 3}), vue);
}

// The default kind follows goCellSelect; ctkCell adds it, ctkRow removes it, others leave it.
TEST_F(ProprietesListe, OnSelectKindBasculeLaSelectionDeCellules) {
    // Cellules is the starting state of goCellSelect, Defaut the kind the handler must receive and
    // Apres the option afterwards. Row four, for example, starts with the option on, so ctkCell
    // arrives; the handler answers ctkRow and the option is gone. Reponse counts only when
    // AvecReponse is true.
    const struct {
        bool Cellules;
        bool AvecReponse;
        TypeCellSelectKind Reponse;
        TypeCellSelectKind Defaut;
        bool Apres;
    } cas[] = {
        {false, false, ctkRow, ctkRow, false}, {true, false, ctkRow, ctkCell, true},
        {false, true, ctkCell, ctkRow, true},  {true, true, ctkRow, ctkCell, false},
        {true, true, ctkCol, ctkCell, true},   {false, true, ctkNoSelection, ctkRow, false},
    };
    for (const auto& c : cas) {
        // Works on a copy and changes one flag, so the other options keep their values from one
        // case to the next.
        TListOptions o = Grille().Options();
        if (c.Cellules)
            o.Inclure(goCellSelect);
        else
            o.Exclure(goCellSelect);
        Grille().SetOptions(o);
        // A value none of the cases uses, which shows up in the first check if the handler was not
        // called.
        TypeCellSelectKind recu = TypeCellSelectKind(99);
        liste_->OnSelectKind = [&](TObject*, int32_t, int32_t, TypeCellSelectKind& K) {
            recu = K;
            if (c.AvecReponse) K = c.Reponse;
        };
        Grille().DoSelectKind(1, 1);
        EXPECT_EQ(c.Defaut, recu) << c.Cellules << c.AvecReponse << int(c.Reponse);
        EXPECT_EQ(c.Apres, Grille().Options().Contient(goCellSelect))
            << c.Cellules << c.AvecReponse << int(c.Reponse);
    }
    // The last case left goCellSelect off, so without a handler the kind falls back to ctkRow.
    // Reordering the table could change this expected value.
    liste_->OnSelectKind = nullptr;
    EXPECT_EQ(ctkRow, Grille().GenreSelectionCellule(1, 1));
}

// The handler is asked only when the list would allow the move; its answer then stands.
TEST_F(ProprietesListe, DeplacementDeColonneDemandeSeulementSiPermis) {
    // Without goColMoving nothing moves. With selection check boxes, column 0 can neither move (0
    // to 3) nor be a destination (2 to 0), while 2 to 3 stays allowed. Without check boxes column
    // 0 is not held back.
    const struct {
        bool Deplacement, Coches;
        int32_t Col, Dest;
        bool Permis;
    } cas[] = {
        {false, false, 2, 3, false}, {true, false, 0, 0, true}, {true, true, 0, 3, false},
        {true, true, 2, 0, false},   {true, true, 2, 3, true},
    };
    for (const auto& c : cas) {
        TListOptions o = Grille().Options();
        if (c.Deplacement)
            o.Inclure(goColMoving);
        else
            o.Exclure(goColMoving);
        Grille().SetOptions(o);
        liste_->SetAvecCocheSelection(c.Coches);
        // The previous case left a handler that answers false and captures a counter that no
        // longer exists. It has to go before the list's own answer can be read.
        liste_->SurAutoriserDeplacementColonne = nullptr;
        EXPECT_EQ(c.Permis, Grille().AutoriserDeplacementColonne(c.Col, c.Dest))
            << c.Deplacement << c.Coches << c.Col << c.Dest;
        int demandes = 0;
        liste_->SurAutoriserDeplacementColonne = [&](TObject* S, int32_t, int32_t) {
            EXPECT_EQ(liste_, S);
            ++demandes;
            return false;
        };
        EXPECT_FALSE(Grille().AutoriserDeplacementColonne(c.Col, c.Dest));
        // The result is false in both situations, refused by the list or by the handler, so only
        // the count tells them apart: one question where the list allows the move, none where it
        // does not.
        EXPECT_EQ(c.Permis ? 1 : 0, demandes) << c.Deplacement << c.Coches << c.Col << c.Dest;
    }
}

// Requests allow without a handler; a creation is refused while the search panel shows,
// without asking.
TEST_F(ProprietesListe, RequetesSansGestionnaireEtRecherche) {
    TKorvaListe& g = Grille();
    const TListCoord c{1, 1};
    // These are the grid's own event members, called directly the way the grid would. They must be
    // set even though the list has no handler, and each must answer true.
    for (auto* requete :
         {&g.SurRequeteCreation, &g.SurRequeteModification, &g.SurRequeteSuppression,
          &g.SurRequeteDeplacement, &g.SurRequeteSelection})
        EXPECT_TRUE((*requete)(&g, c));
    int demandes = 0;
    // The grid passes itself as Sender, yet the handler must see the list: the forwarding replaces
    // the Sender on the way.
    liste_->SurRequeteCreation = [&](TObject* S, TListCoord) {
        EXPECT_EQ(liste_, S);
        ++demandes;
        return true;
    };
    liste_->Recherche = true;
    EXPECT_TRUE(Grille().RechercheVisible());
    EXPECT_FALSE(g.SurRequeteCreation(&g, c));
    EXPECT_EQ(0, demandes);
    liste_->Recherche = false;
    EXPECT_TRUE(g.SurRequeteCreation(&g, c));
    EXPECT_EQ(1, demandes);
    // Checked through the grid's own selection test instead of by calling the event, so the
    // refusal is shown to reach the code that uses it.
    liste_->SurRequeteSelection = [](TObject*, TListCoord) { return false; };
    EXPECT_FALSE(g.EstCelluleSelectionnable({1, 2}, true));
}

// The answers the list gives without a handler, and with one.
TEST_F(ProprietesListe, ReponsesParDefaut) {
    EXPECT_TRUE(liste_->DoDragCreate({1, 1}, nullptr));
    liste_->OnDragCreate = [](TObject*, TListCoord, TObject*) { return false; };
    EXPECT_FALSE(liste_->DoDragCreate({1, 1}, nullptr));

    // The two creation answers differ by default: finishing one is accepted, starting one is not.
    // A list without SurCreation therefore creates nothing.
    EXPECT_TRUE(liste_->DoTerminerCreation());
    EXPECT_FALSE(Grille().DoCreation());

    // An arbitrary start value. When no parser is set the call returns false and must leave the
    // line number as it was; with a parser it returns true and stores the answer, here 3 for the
    // three letters of "abc".
    int32_t ligne = 7;
    EXPECT_FALSE(Grille().ParseurProprietaire(u"ab", ligne));
    EXPECT_EQ(7, ligne);
    liste_->SurParseur = [this](TObject* S, const String& T) {
        EXPECT_EQ(liste_, S);
        return int32_t(T.size());
    };
    EXPECT_TRUE(Grille().ParseurProprietaire(u"abc", ligne));
    EXPECT_EQ(3, ligne);

    TypeIndexation genre = idxAjouter;
    String texte = u"ligne";
    liste_->DoIndexationLigne(1, 1, genre, texte);
    EXPECT_TRUE(texte.empty()) << "emptied without a handler";

    EXPECT_EQ(0, Grille().ColonneCleTri(1)) << "no sort key";
    EXPECT_TRUE(Grille().TraitCochesDecale()) << "the frame is drawn";
    liste_->SetAvecCadre(false);
    EXPECT_FALSE(Grille().TraitCochesDecale());
}

// Each notification reaches the list's event once, with the Sender the event names.
TEST_F(ProprietesListe, LesNotificationsDeLaGrilleDeviennentLesEvenements) {
    TObject* liste = liste_;
    TObject* grille = &Grille();
    // Every handler stays set: each case counts only what its own event saw.
    std::vector<std::pair<std::string, TObject*>> vus;
    // The returned handler outlives this call, so it copies the name's pointer and takes only vus
    // by reference. The names are string literals, which keeps the pointer valid.
    auto noteur = [&](const char* ANom) {
        return [&vus, ANom](TObject* S) { vus.emplace_back(ANom, S); };
    };
    const struct {
        const char* Nom;
        // Brancher sets the handler, Declencher provokes the notification, and Sender is the
        // object the handler must receive. Most events name the list; those ending an edit or a
        // creation, and the line indexing, name the grid although they are triggered through the
        // list.
        std::function<void()> Brancher;
        std::function<void()> Declencher;
        TObject* Sender;
    } cas[] = {
        {"OnClick", [&] { liste_->OnClick = noteur("OnClick"); },
         [&] { Grille().ClicProprietaire(); }, liste},
        {"OnDblClick", [&] { liste_->OnDblClick = noteur("OnDblClick"); },
         [&] { Grille().DblClicProprietaire(); }, liste},
        {"OnMouseEnter", [&] { liste_->OnMouseEnter = noteur("OnMouseEnter"); },
         [&] { Grille().SourisEntreeProprietaire(); }, liste},
        {"OnMouseLeave", [&] { liste_->OnMouseLeave = noteur("OnMouseLeave"); },
         [&] { Grille().SourisSortieProprietaire(); }, liste},
        {"OnMouseDown",
         [&] {
             // Events with more arguments than the Sender cannot take noteur's result directly, so
             // a small lambda drops the rest. The events that must return an answer are wrapped
             // the same way.
             liste_->OnMouseDown = [&](TObject* S, TMouseButton, TShiftState, int32_t, int32_t) {
                 noteur("OnMouseDown")(S);
             };
         },
         [&] { Grille().DoMouseDown(mbRight, {}, 3, 4); }, liste},
        {"OnMouseMove",
         [&] {
             liste_->OnMouseMove = [&](TObject* S, TShiftState, int32_t, int32_t) {
                 noteur("OnMouseMove")(S);
             };
         },
         [&] { Grille().DoMouseMove({}, 3, 4); }, liste},
        {"OnMouseUp",
         [&] {
             liste_->OnMouseUp = [&](TObject* S, TMouseButton, TShiftState, int32_t, int32_t) {
                 noteur("OnMouseUp")(S);
             };
         },
         [&] { Grille().DoMouseUp(mbLeft, {}, 3, 4); }, liste},
        {"OnTopLeftChanged", [&] { liste_->OnTopLeftChanged = noteur("OnTopLeftChanged"); },
         [&] { Grille().SetTopRow(Grille().TopLeft().Y + 1); }, liste},
        {"OnPreTopLeftChanged",
         [&] {
             // The trigger moves one row on from wherever the previous case left the top, because
             // setting the same row again would change nothing. OnTopLeftChanged still has its
             // handler and may be noted too, hence the sorting by name in the loop.
             liste_->OnPreTopLeftChanged = [&](TObject* S, TListCoord, TListCoord) {
                 noteur("OnPreTopLeftChanged")(S);
             };
         },
         [&] { Grille().SetTopRow(Grille().TopLeft().Y + 1); }, liste},
        {"OnRowCountChanging", [&] { liste_->OnRowCountChanging = noteur("OnRowCountChanging"); },
         [&] { liste_->SetRowCount(liste_->RowCount() + 1); }, liste},
        {"OnRowCountChanged", [&] { liste_->OnRowCountChanged = noteur("OnRowCountChanged"); },
         [&] { liste_->SetRowCount(liste_->RowCount() + 1); }, liste},
        {"OnRowHeightsChanged",
         [&] { liste_->OnRowHeightsChanged = noteur("OnRowHeightsChanged"); },
         [&] { liste_->SetDefaultRowHeight(liste_->DefaultRowHeight() + 1); }, liste},
        {"OnRowMoved",
         [&] {
             liste_->OnRowMoved = [&](TObject* S, int32_t, int32_t) { noteur("OnRowMoved")(S); };
         },
         [&] { Grille().LigneDeplacee(1, 2); }, liste},
        {"SurCreation",
         [&] {
             liste_->SurCreation = [&](TObject* S) {
                 noteur("SurCreation")(S);
                 return true;
             };
         },
         [&] { EXPECT_TRUE(Grille().DoCreation()); }, liste},
        {"SurModification", [&] { liste_->SurModification = noteur("SurModification"); },
         [&] { Grille().DoModification(); }, liste},
        {"SurSuppression", [&] { liste_->SurSuppression = noteur("SurSuppression"); },
         [&] { Grille().DoSuppression(); }, liste},
        {"SurTerminerEdition", [&] { liste_->SurTerminerEdition = noteur("SurTerminerEdition"); },
         [&] { liste_->DoTerminerEdition(); }, grille},
        {"SurTerminerCreation",
         [&] {
             // Answers false because true is already the answer without a handler. SurCreation
             // does the reverse, so in both cases the result can only come from the handler.
             liste_->SurTerminerCreation = [&](TObject* S) {
                 noteur("SurTerminerCreation")(S);
                 return false;
             };
         },
         [&] { EXPECT_FALSE(liste_->DoTerminerCreation()); }, grille},
        {"OnIndexationLigne",
         [&] {
             liste_->OnIndexationLigne = [&](TObject* S, int32_t, int32_t, TypeIndexation&,
                                             String&) { noteur("OnIndexationLigne")(S); };
         },
         [&] {
             // The text must survive this time: with no handler set, the same call empties it.
             TypeIndexation g = idxAjouter;
             String t = u"x";
             liste_->DoIndexationLigne(1, 1, g, t);
             EXPECT_EQ(u"x", t);
         },
         grille},
        {"OnDropInfos",
         [&] {
             liste_->OnDropInfos = [&](TObject* S, int32_t, TDropTargetInfo, TListCoord,
                                       TListCoord) { noteur("OnDropInfos")(S); };
         },
         [&] {
             liste_->DoDropInfos(0, dtiReceiveDrop, {1, 1}, {1, 2});
         },
         liste},
    };
    // A new event needs just one more row in the table. The record is cleared first, then filtered
    // by name, since handlers from earlier rows may fire as well. The ASSERT on exactly one match
    // also protects the access to senders[0].
    for (const auto& c : cas) {
        vus.clear();
        c.Brancher();
        c.Declencher();
        std::vector<TObject*> senders;
        for (const auto& [nom, sender] : vus)
            if (nom == c.Nom) senders.push_back(sender);
        ASSERT_EQ(1u, senders.size()) << c.Nom;
        EXPECT_EQ(c.Sender, senders[0]) << c.Nom;
    }
}

// The bars follow the first visible row before OnTopLeftChanged.
TEST_F(ProprietesListe, LesAscenseursSuiventAvantOnTopLeftChanged) {
    // Five default rows of 22 pixels would fit in the 300-pixel list. Sixty leave enough below for
    // row 10 to become the top one.
    liste_->SetRowCount(60);
    int32_t positionVue = -1;
    liste_->OnTopLeftChanged = [&](TObject*) {
        positionVue = liste_->AscenseurV()->ScrollBar()->Position();
    };
    Grille().SetTopRow(10);
    EXPECT_EQ(liste_->AscenseurV()->ScrollBar()->Position(), positionVue);
    // The bar's position leaves out the fixed rows: top row 10 less the one fixed row gives 9. The
    // check before it shows that the bar did not move again after the event.
    EXPECT_EQ(9, positionVue);
}

// A column's width change updates the horizontal bar and names the column; the widths'
// event comes before the layout.
TEST_F(ProprietesListe, LargeursDeColonnes) {
    std::vector<int32_t> numeros;
    liste_->SurTailleColonneChangee = [&](TObject* S, int32_t N) {
        EXPECT_EQ(liste_, S);
        numeros.push_back(N);
    };
    int largeurs = 0;
    liste_->OnColWidthsChanged = [&](TObject* S) {
        EXPECT_EQ(liste_, S);
        ++largeurs;
    };
    liste_->AjouterColonne(new TInfoColonne(u"A", 50, {}));
    liste_->AjouterColonne(new TInfoColonne(u"B", 50, {}));
    // Adding the columns may already have reported widths, so both records start afresh and only
    // the next call is counted.
    numeros.clear();
    largeurs = 0;
    liste_->SetColWidths(1, 90);
    // SetColWidths takes index 1 and the event reports 2, one more than the index. Each of the two
    // events must fire exactly once for one change; their order relative to each other is not
    // checked here.
    EXPECT_EQ((std::vector<int32_t>{2}), numeros);
    EXPECT_EQ(1, largeurs);
}

} // namespace
