// In-cell editing of the grid, on a shown skinned list with real in-place inputs played by
// keys: the run goes down on Enter and right on Tab, Escape ends it; hidden rows and merged
// cells are stepped over; an exception inside an edit leaves the grid usable; the creation
// line creates elements one after the other until its owner or an edit stops; composite
// cells edit by sub-cell; the edit frame stays in the grid; screens of a cell being edited
// and of the creation line, light and dark.

#include "CommunProduits/Affichage/controls/I_Saisies.h"
#include "CommunProduits/Affichage/controls/SaisieEnPlace.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/EditionListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/grid/LigneCreationListe.h"
#include "lists/grid/SaisieCelluleListe.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Saisies.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace {

struct TypeLigneEdition {
    Integer Code;
};

} // namespace

KT_INFOS_RECORD(TypeLigneEdition, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code))

namespace {

using TTableEdition = TXiTableAffListe<TypeLigneEdition>;

// The texts of the cells by (grid column, element number), the elements created on the
// creation line, and what each edit procedure was asked.
struct TModeleEdition {
    std::map<std::pair<int32_t, Cardinal>, String> Textes;
    std::vector<std::vector<String>> Crees{{}};
    std::vector<TListCoord> Appels;
    std::vector<int32_t> SousCellules;
    int32_t LeverA = -1; // the call that raises, -1 none
    bool Composite = false;
};

// A text column edited in place by the single-line editor; a column may be left read-only.
class TColonneEdition : public TInfoColonne {
    KT_CLASSE(TColonneEdition, TInfoColonne)
public:
    TColonneEdition(const String& ANom, int32_t AIndex, TModeleEdition& AModele, bool AEditable)
        : TInfoColonne(ANom, 90, String()), FIndex(AIndex), FModele(&AModele) {
        TitreLong = TitreCourt = ANom;
        SetEditable(AEditable);
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        const auto t = FModele->Textes.find({FIndex, ANumero});
        AInfosCell.CreateStd(t == FModele->Textes.end() ? String() : t->second, taLeftJustify,
                             String());
        if (FModele->Composite && FIndex == 0) {
            // Three sub-cells side by side, with edit ids 10, 11 and none.
            TypeInfosCell sous = AInfosCell;
            AInfosCell.FDrawCell = dwSplittedCell;
            AInfosCell.FSens = sHorizontal;
            for (int32_t id : {10, 11, -1}) {
                sous.CustomIdEditionSplitted = id;
                AInfosCell.FSplittedCells.push_back(sous);
            }
        }
        return true;
    }
    bool AppliquerProcedureEditionInfosCell(uint32_t, const TypeInfosCell& AInfosCell,
                                            TypeToucheDeValidation& AToucheFinale,
                                            bool& AContinuer) override {
        if (AInfosCell.FDrawCell == dwSplittedCell) return false;
        if (!FModele->Composite) return false;
        FModele->SousCellules.push_back(AInfosCell.CustomIdEditionSplitted);
        AToucheFinale = tvAucune;
        AContinuer = false;
        return true;
    }
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow, TypeToucheDeValidation& ATouche,
                                   bool& AContinuer) override {
        FModele->Appels.push_back({ACol, ARow});
        if (int32_t(FModele->Appels.size()) - 1 == FModele->LeverA)
            throw Exception(u"Échec de l'édition");
        auto* grille = dynamic_cast<TKorvaListe*>(OrmelStringList);
        const bool creation = grille->EstLigneCreation({ACol, ARow});
        const Cardinal numero = grille->NumeroDeLigne(ARow);
        String texte = creation ? String() : FModele->Textes[{FIndex, numero}];
        AContinuer = SaisieCelluleListe::EditerCellule(grille, 40, true, false, &ValiderParToutes,
                                                       ATouche, texte, nullptr);
        if (!AContinuer) return;
        if (creation)
            FModele->Crees.back().push_back(texte);
        else
            FModele->Textes[{FIndex, numero}] = texte;
    }
    // Enter, Tab, the arrows and the page keys all end an input.
    static bool ValiderParToutes(uint16_t Key, TShiftState Shift, bool AuDebut, bool AFin,
                                 TypeToucheDeValidation& ATouche) {
        return SaisieEnPlace::ValiderParTouches({13, 9, 33, 34, 37, 38, 39, 40}, Key, Shift,
                                                AuDebut, AFin, ATouche);
    }

private:
    int32_t FIndex;
    TModeleEdition* FModele;
};

KT_DEFINIR_CLASSE(TColonneEdition, TInfoColonne)

using TGeste = std::function<void(TWinControl*)>;

class EditionListe : public TSkinListeEssai<TKtSkinListe> {
protected:
    void SetUp() override {
        Monter(TRect{40, 40, 520, 320}, TRect{8, 8, 460, 260});
        app_->OnIdle = [this](TObject*, bool& ADone) { JouerGeste(ADone); };
    }
    void TearDown() override {
        app_->OnIdle = nullptr;
        TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
        if (liste_) liste_->SetInterfaceur(nullptr);
        LibererFiche();
        if (table_) table_->Free();
        TSkinListeEssai::TearDown();
    }
    // Three columns (the third read-only unless asked), ALignes elements with texts "cL".
    void Remplir(int32_t ALignes, TOrmelOptions AOptions, bool ATroisiemeEditable = false) {
        table_ = Creer<TTableEdition>();
        table_->DeclarerChampTri({}, {}, {}, {}, u"Code", {});
        for (int32_t i = 1; i <= ALignes; ++i)
            table_->AjouterLigne(TypeLigneEdition{i});
        Grille().SetFixedCols(0);
        liste_->AjouterColonne(new TColonneEdition(u"Nom", 0, modele_, true));
        liste_->AjouterColonne(new TColonneEdition(u"Ville", 1, modele_, true));
        liste_->AjouterColonne(new TColonneEdition(u"Code", 2, modele_, ATroisiemeEditable));
        for (int32_t c = 1; c <= 3; ++c)
            liste_->SetLargeurColonne(c, 130);
        if (AOptions.Contient(AvecCreation)) Grille().SetFixedRows(2);
        Grille().SetOrmelOptions(AOptions);
        liste_->SetInterfaceur(table_->Interfaceur());
        liste_->SetNombreLignes(ALignes, 0);
        // The texts "aL", "bL", "cL" of line L by the element number each row shows.
        for (int32_t c = 0; c < 3; ++c)
            for (int32_t l = 1; l <= ALignes; ++l)
                modele_.Textes[{c, Grille().NumeroDeLigne(Grille().FixedRows() + l - 1)}] =
                    String(1, Char(u'a' + c)) + IntToStr(l);
        liste_->SetLibelleCreationLong(u"Cliquez ici pour créer un nouvel élément");
        liste_->SetLibelleCreationCourt(u"Nouveau");
        fiche_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
        liste_->Liste()->ConstruireStructPaint();
    }
    static TWinControl* ChampEnCours() {
        const auto& champ = I_Saisies::GestionSaisieEnCours().ControleDynamiqueSaisie;
        return champ ? FindControl(champ->GetHandleSaisie()) : nullptr;
    }
    // Typed over the text, then ended by a key.
    static TGeste Saisie(const char* ATexte, Qt::Key AFin) {
        return [=](TWinControl* c) {
            static_cast<TCustomEdit*>(c)->SelectAll();
            QTest::keyClicks(c->Widget(), ATexte);
            QTest::keyClick(c->Widget(), AFin);
        };
    }
    static TGeste Touche(Qt::Key AFin) {
        return [=](TWinControl* c) { QTest::keyClick(c->Widget(), AFin); };
    }
    void Gestes(std::initializer_list<TGeste> AGestes) { gestes_.assign(AGestes); }
    // The state of a grid at rest: no edit, no run, press mode 0, enabled.
    void AttendreRepos() {
        TKorvaListe& g = Grille();
        EXPECT_FALSE(g.EditionEnCours());
        EXPECT_FALSE(g.EditeurPlace());
        EXPECT_EQ((TListCoord{-1, -1}), g.CelluleEditee());
        EXPECT_TRUE(IsRectEmpty(g.RectEdition()));
        EXPECT_EQ(0, g.ModeAppui());
        EXPECT_TRUE(g.Enabled());
        EXPECT_EQ(nullptr, ChampEnCours());
    }
    String Texte(int32_t ACol, int32_t ARow) {
        return modele_.Textes[{ACol, Grille().NumeroDeLigne(ARow)}];
    }

    TModeleEdition modele_;
    TTableEdition* table_ = nullptr;
    std::deque<TGeste> gestes_;
    // Rows 0 title; data from 1 (line L at row L).
    static constexpr int32_t kTitre = 1;

    void JouerGeste(bool& ADone) {
        TWinControl* champ = ChampEnCours();
        if (gestes_.empty() || !champ || !champ->Visible() || I_Saisies::EtatSaisie != esInit)
            return;
        const TGeste geste = gestes_.front();
        gestes_.pop_front();
        geste(champ);
        ADone = false;
    }
};

// --- the walk to the next cell, on plain values -------------------------------------------

TEST(MarcheEdition, CelluleSuivante) {
    // Four columns (the third not editable), rows 1..6 with row 3 hidden; the cell (0, 1) is
    // merged over three columns.
    ::EditionListe::TypeMarcheEdition m;
    m.ColCount = 4;
    m.FixedRows = 1;
    m.RowCount = 7;
    m.Hauteur = [](int32_t R) { return R == 3 ? 0 : 20; };
    m.Editable = [](int32_t C) { return C != 2; };
    m.LargeurFusion = [](const TListCoord& C) { return C == TListCoord{0, 5} ? 3 : 1; };
    struct TCas {
        TListCoord Cellule, Pas;
        bool Suite;
        TListCoord Suivante;
    };
    const TCas cas[] = {
        {{1, 2}, {0, 1}, true, {1, 4}},  // Enter over the hidden row
        {{1, 4}, {0, -1}, true, {1, 2}}, // up over it
        {{1, 1}, {0, -1}, false, {}},    // no row above the first data row
        {{1, 6}, {0, 1}, false, {}},     // nor below the last
        {{1, 2}, {1, 0}, true, {3, 2}},  // Tab skips the read-only column
        {{3, 2}, {1, 0}, false, {}},     // Tab on the last column ends
        {{3, 2}, {-1, 0}, true, {1, 2}}, // back Tab skips it too
        {{0, 5}, {1, 0}, true, {3, 5}},  // after a merged span of three
        {{1, 2}, {0, 0}, false, {}},     // no step ends the run
        {{0, 2}, {2, 0}, false, {}},     // a wider step must land on an editable column
        {{1, 2}, {0, 2}, true, {1, 5}},  // two shown rows down
    };
    for (const TCas& c : cas) {
        TListCoord suivante{-9, -9};
        EXPECT_EQ(c.Suite, ::EditionListe::CelluleSuivante(m, c.Cellule, c.Pas, suivante))
            << c.Cellule.X << "," << c.Cellule.Y << " by " << c.Pas.X << "," << c.Pas.Y;
        if (c.Suite) {
            EXPECT_EQ(c.Suivante, suivante) << c.Cellule.X << "," << c.Cellule.Y;
        }
    }
}

TEST(MarcheEdition, DecalagesParDefaut) {
    struct TCas {
        TypeToucheDeValidation Touche;
        TListCoord AvecCreation, SansCreation;
    };
    const TCas cas[] = {
        {tvRetour, {1, 0}, {0, 1}},
        {tvTabulationAvant, {1, 0}, {1, 0}},
        {tvFlecheBas, {0, 0}, {0, 1}},
        {tvPageBas, {0, 0}, {0, 1}},
        {tvFin, {0, 0}, {1, 0}},
        {tvFlecheDroite, {0, 0}, {1, 0}},
        {tvFlecheHaut, {0, 0}, {0, -1}},
        {tvPageHaut, {0, 0}, {0, -1}},
        {tvTabulationArriere, {0, 0}, {-1, 0}},
        {tvDebut, {0, 0}, {-1, 0}},
        {tvFlecheGauche, {0, 0}, {-1, 0}},
        {tvAucune, {0, 0}, {0, 0}},
    };
    for (const TCas& c : cas) {
        EXPECT_EQ(c.AvecCreation, ::EditionListe::DecalageParDefaut(c.Touche, true)) << c.Touche;
        EXPECT_EQ(c.SansCreation, ::EditionListe::DecalageParDefaut(c.Touche, false)) << c.Touche;
    }
}

TEST(MarcheEdition, SousCellulesEnProfondeurEtCadre) {
    TypeInfosCell c, a, b, b1, b2;
    a.CustomIdEditionSplitted = 1;
    b1.CustomIdEditionSplitted = 21;
    b2.CustomIdEditionSplitted = 22;
    b.CustomIdEditionSplitted = 2;
    b.FSplittedCells = {b1, b2};
    c.CustomIdEditionSplitted = 0;
    c.FSplittedCells = {a, b};
    std::vector<TypeInfosCell*> ordre;
    ::EditionListe::CollecterSousCellules(c, ordre);
    std::vector<int32_t> ids;
    for (const TypeInfosCell* s : ordre)
        ids.push_back(s->CustomIdEditionSplitted);
    EXPECT_EQ((std::vector<int32_t>{1, 21, 22, 2, 0}), ids);

    // The frame of a first-column cell stays inside the grid; on a fixed row its top stays.
    EXPECT_EQ((TRect{0, 18, 64, 42}),
              ::EditionListe::RectCadreEdition({0, 20, 62, 40}, 2, false, 400));
    EXPECT_EQ((TRect{58, 20, 400, 42}),
              ::EditionListe::RectCadreEdition({60, 20, 399, 40}, 2, true, 400));
    // The one-line band: below the margin when it fits, centred otherwise.
    EXPECT_EQ((TRect{13, 23, 97, 37}), ::EditionListe::RectLigneTexte({10, 20, 100, 60}, 3, 14));
    EXPECT_EQ((TRect{13, 23, 97, 37}), ::EditionListe::RectLigneTexte({10, 20, 100, 40}, 3, 14));
    EXPECT_EQ((TRect{10, 20, 100, 30}), ::EditionListe::RectLigneTexte({10, 20, 100, 30}, 0, 14));
    EXPECT_EQ((TRect{13, 18, 97, 32}), ::EditionListe::RectLigneTexte({10, 20, 100, 30}, 3, 14));
}

TEST(MarcheEdition, LibelleDeLaLigneDeCreation) {
    const String l = u"Cliquez ici pour créer", c = u"Nouveau";
    EXPECT_EQ(l, LigneCreationListe::LibelleAffiche(l, c, 120, 200));
    EXPECT_EQ(c, LigneCreationListe::LibelleAffiche(l, c, 220, 200));
    EXPECT_EQ(c, LigneCreationListe::LibelleAffiche(String(), c, 0, 200));
    EXPECT_EQ(l, LigneCreationListe::LibelleAffiche(l, String(), 220, 200));
}

// --- editing runs ----------------------------------------------------------------------------

// Enter goes down in the same column, over a hidden row; Tab goes right over the read-only
// column and ends past the last editable one; Escape ends the run at once. The owner hears
// of the start, of each continuation (with the cell just edited) and of the end; the result
// is true only when the last edit ended with Enter.
TEST_F(EditionListe, EnteeDescendTabulationADroiteEchapTermine) {
    Remplir(5, TOrmelOptions{AvecModification});
    Grille().SetRowHeight(3, 0);
    int modifications = 0, fins = 0;
    std::vector<std::pair<TListCoord, TypeToucheDeValidation>> suites;
    liste_->SurModification = [&](TObject*) { ++modifications; };
    liste_->SurTerminerEdition = [&](TObject* S) {
        EXPECT_EQ(&Grille(), S);
        ++fins;
    };
    liste_->SurContinuerEdition = [&](TObject*, TListCoord C, TypeToucheDeValidation T,
                                      TListCoord&) {
        suites.push_back({C, T});
    };

    Gestes({Saisie("un", Qt::Key_Return), Saisie("deux", Qt::Key_Return), Touche(Qt::Key_Escape)});
    EXPECT_FALSE(Grille().EditerCellule({1, 1}));
    EXPECT_EQ((std::vector<TListCoord>{{1, 1}, {1, 2}, {1, 4}}), modele_.Appels);
    EXPECT_EQ(u"un", Texte(1, 1));
    EXPECT_EQ(u"deux", Texte(1, 2));
    EXPECT_EQ(u"b4", Texte(1, 4));
    EXPECT_EQ(1, modifications);
    EXPECT_EQ(1, fins);
    ASSERT_EQ(2u, suites.size());
    EXPECT_EQ((TListCoord{1, 1}), suites[0].first);
    EXPECT_EQ(tvRetour, suites[0].second);
    EXPECT_EQ((TListCoord{1, 2}), suites[1].first);
    EXPECT_TRUE(gestes_.empty());
    AttendreRepos();

    // Tab from the first column: the second, then the read-only third is skipped and the
    // run ends; the last edit ended with Tab.
    modele_.Appels.clear();
    Gestes({Saisie("x", Qt::Key_Tab), Saisie("y", Qt::Key_Tab)});
    EXPECT_FALSE(Grille().EditerCellule({0, 2}));
    EXPECT_EQ((std::vector<TListCoord>{{0, 2}, {1, 2}}), modele_.Appels);
    EXPECT_EQ(u"x", Texte(0, 2));
    EXPECT_EQ(u"y", Texte(1, 2));
    AttendreRepos();

    // The last row: Enter ends the run, with true.
    modele_.Appels.clear();
    Gestes({Saisie("fin", Qt::Key_Return)});
    EXPECT_TRUE(Grille().EditerCellule({0, 5}));
    EXPECT_EQ((std::vector<TListCoord>{{0, 5}}), modele_.Appels);
    EXPECT_EQ(3, fins);
    AttendreRepos();
}

// The owner's continuation replaces the step; a refused cell runs nothing and fires nothing.
TEST_F(EditionListe, ContinuationDuProprietaireEtCelluleRefusee) {
    Remplir(4, TOrmelOptions{AvecModification}, true);
    liste_->SurContinuerEdition = [](TObject*, TListCoord, TypeToucheDeValidation,
                                     TListCoord& AOffset) {
        AOffset = TListCoord{1, 1};
    };
    Gestes({Saisie("p", Qt::Key_Return), Saisie("q", Qt::Key_Return), Touche(Qt::Key_Escape)});
    Grille().EditerCellule({0, 1});
    EXPECT_EQ((std::vector<TListCoord>{{0, 1}, {1, 2}, {2, 3}}), modele_.Appels);
    AttendreRepos();

    int evenements = 0;
    liste_->SurModification = [&](TObject*) { ++evenements; };
    liste_->SurTerminerEdition = [&](TObject*) { ++evenements; };
    liste_->SurRequeteModification = [](TObject*, TListCoord C) { return C.Y != 2; };
    modele_.Appels.clear();
    EXPECT_FALSE(Grille().EditerCellule({0, 2}));
    EXPECT_TRUE(modele_.Appels.empty());
    EXPECT_EQ(0, evenements);
    Grille().SetOrmelOptions(TOrmelOptions{});
    EXPECT_FALSE(Grille().EditerCellule({0, 1}));
    EXPECT_TRUE(modele_.Appels.empty());
}

// An edit that raises (before its input, or from a key handler inside the nested loop)
// leaves the grid at rest and usable: the next run edits normally.
TEST_F(EditionListe, ExceptionDansUneEditionLaisseLaGrilleUtilisable) {
    Remplir(4, TOrmelOptions{AvecModification});
    int fins = 0;
    liste_->SurTerminerEdition = [&](TObject*) { ++fins; };
    // The second cell of the run raises.
    modele_.LeverA = 1;
    Gestes({Saisie("ok", Qt::Key_Return)});
    EXPECT_THROW(Grille().EditerCellule({0, 1}), Exception);
    EXPECT_EQ(u"ok", Texte(0, 1));
    EXPECT_EQ(1, fins);
    AttendreRepos();
    EXPECT_EQ(Grille().TopLeft().X, 0);

    // A key handler of the field raises while the input runs: the input ends in error.
    modele_.LeverA = -1;
    modele_.Appels.clear();
    Gestes({[](TWinControl* c) {
        c->OnKeyDown = [](TObject*, uint16_t&, TShiftState) { throw Exception(u"Touche"); };
        QTest::keyClick(c->Widget(), Qt::Key_A);
    }});
    Grille().EditerCellule({0, 2});
    AttendreRepos();

    modele_.Appels.clear();
    Gestes({Saisie("encore", Qt::Key_Escape)});
    Grille().EditerCellule({0, 3});
    Gestes({Saisie("encore", Qt::Key_Return), Touche(Qt::Key_Escape)});
    Grille().EditerCellule({0, 3});
    EXPECT_EQ(u"encore", Texte(0, 3));
    EXPECT_EQ((std::vector<TListCoord>{{0, 3}, {0, 3}, {0, 4}}), modele_.Appels);
    AttendreRepos();
}

// A double click on an editable cell starts the run from the press (the line selected
// first).
TEST_F(EditionListe, DoubleClicDemarreLEdition) {
    Remplir(4, TOrmelOptions{AvecModification});
    const TRect r = Grille().CellRect(1, 2);
    Gestes({Saisie("clic", Qt::Key_Escape)});
    QWidget* w = Grille().Widget();
    QTest::mouseDClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       w->mapTo(w->window(), QPoint(r.Left + 5, r.Top + 5)));
    EXPECT_EQ((std::vector<TListCoord>{{1, 2}}), modele_.Appels);
    EXPECT_TRUE(Grille().EstLigneSelectionnee(2));
    AttendreRepos();
}

// --- creation line ---------------------------------------------------------------------------

// A press on the creation line edits its columns one after the other: Tab and Enter go
// right, the read-only column is skipped; the owner's answer starts a new element at the
// first column again; a key that does not move along the line ends the creation. On the creation
// line the arrows and page keys do not end the input.
TEST_F(EditionListe, LigneDeCreationCreeEtTermine) {
    Remplir(2, TOrmelOptions{AvecModification, AvecCreation});
    int terminees = 0, fins = 0;
    liste_->SurTerminerCreation = [&](TObject*) {
        ++terminees;
        modele_.Crees.push_back({});
        return true;
    };
    liste_->SurTerminerEdition = [&](TObject*) { ++fins; };
    Gestes({[](TWinControl* c) {
                QTest::keyClicks(c->Widget(), "Lyon");
                QTest::keyClick(c->Widget(), Qt::Key_Down);
                QTest::keyClick(c->Widget(), Qt::Key_PageUp);
                QTest::keyClick(c->Widget(), Qt::Key_Tab);
            },
            Saisie("Metz", Qt::Key_Return), Saisie("Caen", Qt::Key_Right)});
    ASSERT_EQ(1, Grille().FixedRows() - 1);
    const TRect r = Grille().CellRect(1, 1);
    QTest::mouseClick(Grille().Widget(), Qt::LeftButton, {}, QPoint(r.Left + 5, r.Top + 5));
    EXPECT_TRUE(gestes_.empty());
    ASSERT_EQ(2u, modele_.Crees.size());
    EXPECT_EQ((std::vector<String>{u"Lyon", u"Metz"}), modele_.Crees[0]);
    // The right arrow validates but does not move along the line: the creation ends there
    // (rather than editing the same column again and again).
    EXPECT_EQ((std::vector<String>{u"Caen"}), modele_.Crees[1]);
    EXPECT_EQ(1, terminees);
    EXPECT_EQ(1, fins);
    EXPECT_EQ((std::vector<TListCoord>{{0, 1}, {1, 1}, {0, 1}}), modele_.Appels);
    AttendreRepos();
}

// Without a handler of the end of a creation, creating goes on until an edit stops it; a
// list of creation columns holding only read-only ones ends at once; with no column listed
// the press is only a click (a screen creates from it).
TEST_F(EditionListe, FinsDeCreation) {
    Remplir(2, TOrmelOptions{AvecCreation});
    int fins = 0, clics = 0;
    liste_->SurTerminerEdition = [&](TObject*) { ++fins; };
    liste_->OnClick = [&](TObject*) { ++clics; };
    Gestes({Saisie("A", Qt::Key_Tab), Saisie("B", Qt::Key_Tab), Saisie("C", Qt::Key_Tab),
            Touche(Qt::Key_Escape)});
    Grille().CreerElement(0);
    EXPECT_EQ((std::vector<String>{u"A", u"B", u"C"}), modele_.Crees[0]);
    EXPECT_EQ(1, fins);
    AttendreRepos();

    modele_.Appels.clear();
    Grille().RemplacerNumeroListeColonnes(3, 1);
    Grille().RemplacerNumeroListeColonnes(3, 2);
    Grille().CreerElement(0);
    EXPECT_TRUE(modele_.Appels.empty());
    EXPECT_EQ(2, fins);
    AttendreRepos();

    liste_->SurRequeteCreation = [](TObject*, TListCoord) { return false; };
    Grille().CreerElement(0);
    EXPECT_EQ(2, fins);
    EXPECT_GE(clics, 1);
    AttendreRepos();
}

// A composite cell: a press on its second sub-cell edits that sub-cell alone and keeps its
// id; by code every sub-cell with an id is edited; sub-cells without ids leave the edit to
// the column's procedure.
TEST_F(EditionListe, CelluleComposite) {
    Remplir(2, TOrmelOptions{AvecModification});
    modele_.Composite = true;
    Grille().ConstruireStructPaint();
    TKorvaListe& g = Grille();
    const TRect r = g.CellRect(0, 1);
    const int32_t tiers = r.Width() / 3;
    std::vector<int32_t> ids;
    TypeToucheDeValidation t = tvAucune;
    bool suite = false;
    g.DebuterEditionCellule({0, 1});
    g.AppliquerEdition(g.ColonneVisibleA(0), 0, 1, t, suite, 1,
                       TRect{r.Left + tiers + 3, r.Top + 3, r.Left + tiers + 4, r.Top + 4}, ids);
    EXPECT_EQ((std::vector<int32_t>{11}), ids);
    EXPECT_EQ((std::vector<int32_t>{11}), modele_.SousCellules);
    EXPECT_TRUE(modele_.Appels.empty());

    modele_.SousCellules.clear();
    g.AppliquerEdition(g.ColonneVisibleA(0), 0, 1, t, suite, 2, TRect{}, ids);
    EXPECT_EQ((std::vector<int32_t>{11}), modele_.SousCellules);

    modele_.SousCellules.clear();
    ids.clear();
    g.AppliquerEdition(g.ColonneVisibleA(0), 0, 1, t, suite, 0, TRect{}, ids);
    EXPECT_EQ((std::vector<int32_t>{10, 11}), modele_.SousCellules);
    EXPECT_TRUE(modele_.Appels.empty());

    // A press on the third, id-less sub-cell: no sub-cell handles it, the column does.
    modele_.SousCellules.clear();
    ids.clear();
    Gestes({Touche(Qt::Key_Escape)});
    g.AppliquerEdition(g.ColonneVisibleA(0), 0, 1, t, suite, 1,
                       TRect{r.Right - 3, r.Top + 3, r.Right - 2, r.Top + 4}, ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_TRUE(modele_.SousCellules.empty());
    EXPECT_EQ((std::vector<TListCoord>{{0, 1}}), modele_.Appels);
    g.TerminerEditionCellule();
    AttendreRepos();
}

// The editor's rectangle and font: the edited cell's rectangle less the margin once an edit
// shows (the editor is then placed), the cell's text rectangle otherwise.
TEST_F(EditionListe, RectangleEtPoliceDeLEditeur) {
    Remplir(2, TOrmelOptions{AvecModification});
    TKorvaListe& g = Grille();
    TRect r;
    const TRect cellule = g.CellRect(1, 1);
    g.GetRectSaisie(r, cellule);
    EXPECT_FALSE(g.EditeurPlace());
    g.DebuterEditionCellule({1, 1});
    g.GetRectSaisie(r, cellule);
    EXPECT_TRUE(g.EditeurPlace());
    TRect attendu = g.RectEdition();
    InflateRect(attendu, -g.MargeCellule(), -g.MargeCellule());
    EXPECT_EQ(attendu, r);
    g.TerminerEditionCellule();
    EXPECT_FALSE(g.EditeurPlace());
    EXPECT_EQ(KtJeuxCouleurs::TaillePolice(KtJeuxCouleurs::GetNiveauTaillePolice(),
                                           KtJeuxCouleurs::fontDefault) +
                  g.Zoom() - 1,
              g.GetTaillePoliceSaisie());
}

// --- screens ---------------------------------------------------------------------------------

// A cell being edited (its frame and its field) and the creation line with its caption, in
// both themes: the frame's colour shows around the edited cell, the creation line's own
// colour under its caption.
TEST_F(EditionListe, CapturesClaireEtSombre) {
    for (const bool sombre : {false, true}) {
        if (sombre) {
            // The dark theme applies to a list made under it: the frame is made again.
            app_->OnIdle = nullptr;
            liste_->SetInterfaceur(nullptr);
            LibererFiche();
            table_->Free();
            table_ = nullptr;
            FreeAndNil(app_);
            if (police_) RemoveFontMemResourceEx(police_);
            police_ = nullptr;
            TOptionsXiEssai::TearDown();
            ChargerTheme(true);
            Monter(TRect{40, 40, 520, 320}, TRect{8, 8, 460, 260});
            app_->OnIdle = [this](TObject*, bool& ADone) { JouerGeste(ADone); };
            modele_ = TModeleEdition{};
        }
        Remplir(6, TOrmelOptions{AvecModification, AvecCreation});
        Grille().SetCouleurLigneCreation(sombre ? TColor(0x3A3A3A) : TColor(0xF0E8E0));
        Grille().Invalidate();
        app_->ProcessMessages();
        const std::string nom = sombre ? "sombre" : "clair";
        essais::CapturerEcran("creation-" + nom);
        const QImage vide = Grille().Widget()->grab().toImage();
        const TRect creation = Grille().RectClickCreation();
        ASSERT_FALSE(IsRectEmpty(creation));
        const QRgb fond = vide.pixel(creation.Right - 4, creation.Top + 2);
        const TColor couleur = Grille().CouleurLigneCreation();
        EXPECT_EQ(qRgb(couleur & 0xFF, couleur >> 8 & 0xFF, couleur >> 16 & 0xFF),
                  (fond & 0xFFFFFF) | 0xFF000000)
            << nom;

        bool vu = false;
        Gestes({[&](TWinControl* c) {
                    static_cast<TCustomEdit*>(c)->SetText(u"Besançon");
                    app_->ProcessMessages();
                    Grille().Invalidate();
                    Grille().Update();
                    essais::CapturerEcran("edition-" + nom);
                    const QImage image = Grille().Widget()->grab().toImage();
                    const TRect cell = Grille().CellRect(1, 3);
                    const TColor cadre = Grille().CouleurCadre();
                    const QRgb attendu = qRgb(cadre & 0xFF, cadre >> 8 & 0xFF, cadre >> 16 & 0xFF);
                    vu = (image.pixel(cell.Left + cell.Width() / 2, cell.Top - 2) | 0xFF000000) ==
                         attendu;
                },
                Touche(Qt::Key_Escape)});
        Grille().EditerCellule({1, 3});
        EXPECT_TRUE(vu) << nom;
        AttendreRepos();
    }
}

} // namespace
