// The grid's mouse through Qt's test input on its window: click, Shift and Ctrl selection, the
// right press, a kept multi-selection shrunk at the release, sizing a column by its edge and
// fitting it by a double click there, moving a column by its title, the wheel, the title
// click that sorts, the cursor over an edge, and the links of cells, which only an http,
// https or mailto address opens.

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/SourisListe.h"
#include "platform/system/Processus.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Menus.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TypeLigneSouris {
    String Nom;
    String Mail;
    String Lien;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneSouris, KT_AUCUN_ATTRIBUT, KT_CHAMP(Nom), KT_CHAMP(Mail), KT_CHAMP(Lien),
                KT_CHAMP(ChampTri))

namespace {

struct TypeLigneCumulSouris {
    Integer Niveau; // 0: a data line
    String Texte;
    Integer ChampTri;
    Cardinal NumeroPere;
    Boolean AFils;
    Boolean Deploye;
    Boolean Visible;
    Boolean Cumul;
};

} // namespace

KT_INFOS_RECORD(TypeLigneCumulSouris, KT_AUCUN_ATTRIBUT, KT_CHAMP(Niveau), KT_CHAMP(Texte),
                KT_CHAMP(ChampTri), KT_CHAMP(NumeroPere), KT_CHAMP(AFils), KT_CHAMP(Deploye),
                KT_CHAMP(Visible), KT_CHAMP(Cumul))

namespace {

using TTableSouris = TXiTableAffListe<TypeLigneSouris>;
using TBaseCumulSouris = TXiTableAffListe<TypeLigneCumulSouris>;

// Grouping lines of one level, each with one button.
class TTableCumulSouris : public TBaseCumulSouris {
    KT_CLASSE(TTableCumulSouris, TBaseCumulSouris)
public:
    bool ComparerLignesSurColonne(const TypeLigneCumulSouris& X, const TypeLigneCumulSouris& Y,
                                  Integer, Integer& AResultat) override {
        AResultat = X.ChampTri < Y.ChampTri ? -1 : X.ChampTri > Y.ChampTri;
        return true;
    }
    void RemplirInfoCumulLigne(TypeInfoCumul& AInfo, Cardinal,
                               const TypeLigneCumulSouris& L) override {
        AInfo = TypeInfoCumul::CreateLevel(L.Deploye, L.Niveau, 2, dcLigne);
        AInfo.Texte = L.Texte;
        AInfo.BoutonsCumul = {bcPlus};
    }
};

// Field 0 the name as a text, 1 the address as a mail cell, 2 the address as a link cell, 3
// the address as the link of an HTML document the column keeps for the line.
class TColonneSouris : public TInfoColonne {
    KT_CLASSE(TColonneSouris, TInfoColonne)
public:
    TColonneSouris(const String& ANom, TTableSouris* ATable, int32_t AChamp)
        : TInfoColonne(ANom, 60, {}), FTable(ATable), FChamp(AChamp) {
        TitreLong = TitreCourt = ANom;
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& C) override {
        const TypeLigneSouris* l = FTable->Contenu(ANumero);
        if (!l) return false;
        if (FChamp == 3) {
            std::unique_ptr<THtmlDocument>& document = Documents[ANumero];
            if (!document) {
                document = std::make_unique<THtmlDocument>();
                document->SetHTMLString(u"<a href=\"" + l->Lien + u"\">ouvrir le lien</a>");
            }
            C.CreateHtmlCache(document.get());
        } else if (FChamp == 1)
            C.CreateMail(l->Mail);
        else if (FChamp == 2)
            C.CreateLink(l->Lien, Gestionnaire);
        else
            C.CreateStd(l->Nom, taLeftJustify, {});
        return true;
    }
    TLinkProc Gestionnaire;
    std::map<uint32_t, std::unique_ptr<THtmlDocument>> Documents;

private:
    TTableSouris* FTable;
    int32_t FChamp;
};

// Records what the grid tells its owner.
class TGrilleSouris : public TKorvaListe {
    KT_CLASSE(TGrilleSouris, TKorvaListe)
public:
    TGrilleSouris() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}
    int Bas = 0, Haut = 0, Doubles = 0, Clics = 0, Entrees = 0, Sorties = 0;
    int32_t Tris = 0;
    std::vector<String> TitresTries;

protected:
    void DoMouseDown(TMouseButton, TShiftState, int32_t, int32_t) override { ++Bas; }
    void DoMouseUp(TMouseButton, TShiftState, int32_t, int32_t) override { ++Haut; }
    void DblClicProprietaire() override { ++Doubles; }
    void ClicProprietaire() override { ++Clics; }
    void SourisEntreeProprietaire() override { ++Entrees; }
    void SourisSortieProprietaire() override { ++Sorties; }
    int32_t NombreTris() const override { return Tris; }
    void ClicTitreTri(const String& ANom, int32_t, int32_t) override {
        TitresTries.push_back(ANom);
    }
    bool BarreVerticaleActive() const override { return true; }
};

} // namespace

KT_DEFINIR_CLASSE(TColonneSouris, TInfoColonne)
KT_DEFINIR_CLASSE(TTableCumulSouris, TBaseCumulSouris)
KT_DEFINIR_CLASSE(TGrilleSouris, TKorvaListe)

namespace {

constexpr int32_t kLignes = 30;

// Columns Code [0, 60) fixed, Nom [61, 121), Mail [122, 182), Lien [183, 243); the title
// row [0, 20), row r from 21 r.
class SourisGrille : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        plateforme::CreerApplicationQt();
        Table.reset(::Creer<TTableSouris>());
        Table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        for (int32_t i = 1; i <= kLignes; ++i)
            Table->AjouterLigne(TypeLigneSouris{u"Élément numéro " + IntToStr(i),
                                                u"eleve" + IntToStr(i) + u"@exemple.fr",
                                                u"https://exemple.fr/" + IntToStr(i), i});
        Fiche = ::Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(30, 30, 400, 300);
        G = ::Creer<TGrilleSouris>();
        G->SetParent(Fiche);
        G->SetBounds(0, 0, 400, 300);
        G->SetDefaultRowHeight(20);
        G->AjouterColonne(new TColonneSouris(u"Code", Table.get(), 0));
        G->AjouterColonne(new TColonneSouris(u"Nom", Table.get(), 0));
        G->AjouterColonne(Mail = new TColonneSouris(u"Mail", Table.get(), 1));
        G->AjouterColonne(Lien = new TColonneSouris(u"Lien", Table.get(), 2));
        G->SetFixedCols(1);
        G->SetInterfaceur(Table->Interfaceur());
        G->SetRowCount(G->FixedRows() + kLignes);
        G->Peintres().AppliquerJeuCouleurs(KtJeuxCouleurs::JeuCouleursNeutre());
        Fiche->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Fiche->Widget()));
        W = G->Widget();
        AncienLanceur = plateforme::DefinirLanceurBureau(
            [this](const std::string&, const std::vector<std::string>& AMots) {
                Ouvertes.push_back(AMots.empty() ? std::string() : AMots.front());
                return true;
            });
    }
    void TearDown() override {
        plateforme::DefinirLanceurBureau(AncienLanceur);
        G->SetParent(nullptr);
        Fiche->Free();
        G->Free();
        Table.reset();
        TOptionsXiEssai::TearDown();
    }

    static QPoint Centre(int32_t ACol, int32_t ARow) { return {61 * ACol + 30, 21 * ARow + 10}; }
    void Clic(QPoint APoint, Qt::KeyboardModifiers AModif = Qt::NoModifier,
              Qt::MouseButton ABouton = Qt::LeftButton) {
        QTest::mouseClick(W, ABouton, AModif, APoint);
    }
    void Appuyer(QPoint APoint, Qt::MouseButton ABouton = Qt::LeftButton) {
        QTest::mousePress(W, ABouton, Qt::NoModifier, APoint);
    }
    void Deplacer(QPoint APoint) { QTest::mouseMove(W, APoint); }
    void Relacher(QPoint APoint, Qt::MouseButton ABouton = Qt::LeftButton) {
        QTest::mouseRelease(W, ABouton, Qt::NoModifier, APoint);
    }
    // A real double click, as Qt's window system gives it.
    void DoubleClic(QPoint APoint) {
        QWindow* fenetre = W->window()->windowHandle();
        QTest::mouseDClick(fenetre, Qt::LeftButton, Qt::NoModifier, W->mapTo(W->window(), APoint));
    }
    std::vector<Cardinal> Lignes() const {
        std::vector<Cardinal> v;
        for (const Cardinal l : G->Selection())
            v.push_back(l);
        return v;
    }
    void Options(std::initializer_list<TOrmelOption> AOptions) {
        TOrmelOptions o;
        for (const TOrmelOption x : AOptions)
            o.Inclure(x);
        G->SetOrmelOptions(o);
    }
    void OptionGrille(TListOption AOption) {
        TListOptions o = G->Options();
        o.Inclure(AOption);
        G->SetOptions(o);
    }

    std::unique_ptr<TTableSouris, void (*)(TTableSouris*)> Table{
        nullptr, [](TTableSouris* t) { t->Free(); }};
    TForm* Fiche = nullptr;
    TGrilleSouris* G = nullptr;
    TColonneSouris* Mail = nullptr;
    TColonneSouris* Lien = nullptr;
    QWidget* W = nullptr;
    std::vector<std::string> Ouvertes;
    plateforme::TLanceurBureau AncienLanceur;
};

TEST_F(SourisGrille, ClicMajEtCtrl) {
    Clic(Centre(1, 3));
    EXPECT_EQ((std::vector<Cardinal>{3}), Lignes());
    EXPECT_TRUE(G->Focused()) << "the press takes the focus";
    EXPECT_EQ((TListCoord{1, 3}), G->Current());
    Clic(Centre(1, 6), Qt::ShiftModifier);
    EXPECT_EQ((std::vector<Cardinal>{3, 4, 5, 6}), Lignes());
    Clic(Centre(2, 4), Qt::ControlModifier);
    EXPECT_EQ((std::vector<Cardinal>{3, 5, 6}), Lignes());
    Clic(Centre(1, 8));
    EXPECT_EQ((std::vector<Cardinal>{8}), Lignes());
    EXPECT_EQ(4, G->Bas);
    EXPECT_EQ(4, G->Haut);
    EXPECT_EQ(4, G->Clics);
    EXPECT_EQ(0, G->EtatSuivi());
    EXPECT_EQ(::SourisListe::kAucunPoint, G->PointAppui()) << "forgotten at the release";
}

// A press on a column's edge sizes it: no owner press, no selection change; the new width
// is the edge's position less the column's start. A press that does not move changes
// nothing and reaches neither owner notification.
TEST_F(SourisGrille, BordDeColonneRedimensionne) {
    OptionGrille(goColSizing);
    G->SelectionnerLigne(2);
    Appuyer({121, 10});
    EXPECT_EQ(2, G->EtatSuivi());
    EXPECT_EQ(0, G->Bas);
    EXPECT_EQ((std::vector<Cardinal>{2}), Lignes());
    Deplacer({123, 10});
    EXPECT_EQ(60, G->GetColWidth(1)) << "within the click tolerance the line stays";
    Deplacer({170, 10});
    Relacher({170, 10});
    EXPECT_EQ(109, G->GetColWidth(1));
    EXPECT_EQ(109, G->ColonneVisibleA(1)->Largeur);
    EXPECT_EQ((std::vector<Cardinal>{2}), Lignes());
    EXPECT_EQ(0, G->EtatSuivi());

    Appuyer({170, 10});
    Relacher({170, 10});
    EXPECT_EQ(109, G->GetColWidth(1));
    EXPECT_EQ(0, G->Bas);
    EXPECT_EQ(1, G->Haut) << "only the release of the moved edge";
}

// The double click on an edge fits the column to its texts (posted, then handled by the
// loop) and tells the owner of the double click; neither release reaches DoMouseUp.
TEST_F(SourisGrille, DoubleClicSurLeBordAjusteLaColonne) {
    OptionGrille(goColSizing);
    DoubleClic({121, 10});
    EXPECT_EQ(60, G->GetColWidth(1)) << "not before the loop takes the message";
    essais::THorlogeEssai::Pomper();
    const int32_t optimale = G->LargeurOptimaleColonne(1, false);
    EXPECT_GT(optimale, 60) << "\"Élément numéro 10\" is wider than 60 px";
    EXPECT_EQ(optimale, G->GetColWidth(1));
    EXPECT_EQ(1, G->Doubles);
    EXPECT_EQ(0, G->Haut);
    EXPECT_EQ(0, G->Bas);
    EXPECT_FALSE(G->DblClicBordure());
}

TEST_F(SourisGrille, AppuiDroitSelectionneUneLigneSeule) {
    G->SelectionnerLigne(2);
    G->SelectionnerLigne(3);
    Clic(Centre(1, 3), Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ((std::vector<Cardinal>{2, 3}), Lignes()) << "a selected line keeps the selection";
    Clic(Centre(1, 7), Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ((std::vector<Cardinal>{7}), Lignes());
    G->SetSelectionClicDroit(false);
    Clic(Centre(1, 9), Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ((std::vector<Cardinal>{7}), Lignes());
    EXPECT_EQ(3, G->Bas) << "the right press still reaches the owner";
}

// With AvecDragMulti a press on a selected line keeps the multi-selection for a drag; the
// release without one leaves that line alone.
TEST_F(SourisGrille, GlisserMultiReduitAuRelachement) {
    Options({AvecMultiSelec, AvecDragMulti});
    for (const Cardinal l : {2u, 3u, 4u})
        G->SelectionnerLigne(l);
    Appuyer(Centre(1, 3));
    EXPECT_EQ((std::vector<Cardinal>{2, 3, 4}), Lignes());
    Relacher(Centre(1, 3));
    EXPECT_EQ((std::vector<Cardinal>{3}), Lignes());
}

// A title dragged over another column's title moves it there: the tables reorder, the owner
// hears it, the current cell follows its column.
TEST_F(SourisGrille, ColonneDeplaceeParSonTitre) {
    OptionGrille(goColMoving);
    std::vector<std::pair<int32_t, int32_t>> deplacements;
    G->OnColumnMoved = [&](TObject*, int32_t A, int32_t B) { deplacements.emplace_back(A, B); };
    G->SetCurrent(1, 4);
    Appuyer(Centre(1, 0));
    EXPECT_EQ(4, G->EtatSuivi());
    Deplacer(Centre(3, 0));
    Relacher(Centre(3, 0));
    EXPECT_EQ(0, G->EtatSuivi());
    EXPECT_EQ(u"Mail", G->NomColonneVisible(2));
    EXPECT_EQ(u"Nom", G->NomColonneVisible(4));
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{1, 3}}), deplacements);
    EXPECT_EQ(3, G->Current().X);
    EXPECT_EQ(0, G->Haut - G->Bas) << "press and release both told";

    // A row by its fixed cell; its height goes with it.
    OptionGrille(goRowMoving);
    G->SetRowHeight(3, 30);
    std::vector<std::pair<int32_t, int32_t>> lignes;
    G->OnRowMoved = [&](TObject*, int32_t A, int32_t B) { lignes.emplace_back(A, B); };
    Appuyer({30, 21 * 3 + 15});
    EXPECT_EQ(3, G->EtatSuivi());
    Deplacer({30, 200});
    Relacher({30, 200});
    ASSERT_EQ(1u, lignes.size());
    EXPECT_EQ(3, lignes[0].first);
    EXPECT_EQ(30, G->GetRowHeight(lignes[0].second));
    EXPECT_EQ(20, G->GetRowHeight(3));
    EXPECT_EQ(3, G->Current().Y) << "the current row 4 shifted towards the origin";
}

// With goRangeSelect, dragging out of the click tolerance selects the lines (or, in cell
// mode, the cells from the first one) down to the pointer; the release ends the tracking.
TEST_F(SourisGrille, SelectionParGlissement) {
    OptionGrille(goRangeSelect);
    Appuyer(Centre(1, 2));
    Deplacer(Centre(1, 5));
    EXPECT_EQ(5, G->EtatSuivi());
    Deplacer(Centre(1, 4));
    EXPECT_EQ((std::vector<Cardinal>{2, 3, 4}), Lignes());
    Relacher(Centre(1, 4));
    EXPECT_EQ(0, G->EtatSuivi());

    OptionGrille(goCellSelect);
    Appuyer(Centre(1, 2));
    Deplacer(Centre(1, 3));
    EXPECT_EQ(0, G->EtatSuivi()) << "the first cell reached only starts the range";
    Deplacer(Centre(2, 3));
    EXPECT_EQ(5, G->EtatSuivi());
    Relacher(Centre(2, 3));
    EXPECT_EQ(4, G->CellsSelection().Nombre());
    for (const TListCoord c :
         {TListCoord{1, 2}, TListCoord{2, 2}, TListCoord{1, 3}, TListCoord{2, 3}})
        EXPECT_TRUE(G->CellsSelection().Contient(c)) << c.X << "," << c.Y;
}

TEST_F(SourisGrille, LaRoueAvanceDUneLigne) {
    const auto roue = [this](int32_t ADelta) {
        QWheelEvent e(QPointF(100, 100), W->mapToGlobal(QPointF(100, 100)), QPoint(),
                      QPoint(0, ADelta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(W, &e);
    };
    EXPECT_EQ(1, G->TopLeft().Y);
    roue(-120);
    EXPECT_EQ(2, G->TopLeft().Y);
    roue(-120);
    EXPECT_EQ(3, G->TopLeft().Y);
    roue(120);
    EXPECT_EQ(2, G->TopLeft().Y);
}

// A click on a title sorts only when the owner has sort keys, and never after a sizing.
TEST_F(SourisGrille, ClicSurTitreTrie) {
    OptionGrille(goColSizing);
    Clic(Centre(1, 0));
    EXPECT_TRUE(G->TitresTries.empty()) << "no sort key";
    G->Tris = 1;
    Clic(Centre(2, 0));
    Clic(Centre(2, 2));
    Appuyer({121, 10});
    Deplacer({150, 10});
    Relacher({150, 10});
    EXPECT_EQ((std::vector<String>{u"Mail"}), G->TitresTries);
}

// Over an edge the cursor request shows the split cursor and notes the zone.
TEST_F(SourisGrille, CurseurSurUnBord) {
    OptionGrille(goColSizing);
    QTest::mouseMove(W, {121, 10});
    QMouseEvent e(QEvent::MouseMove, QPointF(121, 10), W->mapToGlobal(QPointF(121, 10)),
                  Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(W, &e);
    EXPECT_EQ(2, G->ZoneCurseur());
    EXPECT_EQ(Qt::SplitHCursor, W->cursor().shape());
    QMouseEvent f(QEvent::MouseMove, QPointF(90, 60), W->mapToGlobal(QPointF(90, 60)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(W, &f);
    EXPECT_EQ(0, G->ZoneCurseur());
    EXPECT_NE(Qt::SplitHCursor, W->cursor().shape());
}

// A mail cell opens "mailto:" and its text; a link cell its address, or hands it to its
// handler; the opener is the platform's, which the test replaces.
TEST_F(SourisGrille, CellulesMailEtLien) {
    Clic(Centre(2, 4));
    EXPECT_EQ((std::vector<std::string>{"mailto:eleve4@exemple.fr"}), Ouvertes);
    Clic(Centre(3, 5));
    EXPECT_EQ((std::vector<std::string>{"mailto:eleve4@exemple.fr", "https://exemple.fr/5"}),
              Ouvertes);
    std::vector<String> gerees;
    Lien->Gestionnaire = [&](const String& AUrl) { gerees.push_back(AUrl); };
    Clic(Centre(3, 6));
    EXPECT_EQ((std::vector<String>{u"https://exemple.fr/6"}), gerees);
    EXPECT_EQ(2u, Ouvertes.size());
    Clic(Centre(1, 7));
    EXPECT_EQ(2u, Ouvertes.size()) << "a text cell opens nothing";
}

// Whatever a cell or a server's HTML holds, only a valid http, https or mailto address
// reaches the opener, unchanged; no address is made from a path or a bare name.
TEST_F(SourisGrille, SeulsLesLiensWebSontOuverts) {
    const struct {
        const char16_t* Lien;
        bool Ouvert;
    } cas[] = {{u"https://exemple.fr/a?b=1", true},
               {u"http://exemple.fr", true},
               {u"mailto:vie.scolaire@exemple.fr", true},
               {u"file:///etc/passwd", false},
               {u"/etc/passwd", false},
               {u"C:\\Windows\\system32\\calc.exe", false},
               {u"www.exemple.fr", false},
               {u"javascript:alert(1)", false},
               {u"smb://serveur/partage", false},
               {u"ms-settings:", false},
               {u"mailto:", false},
               {u"https://exemple.fr/\nautre", false},
               {u"--help", false},
               {u"", false}};
    std::vector<std::string> attendues;
    for (const auto& c : cas) {
        EXPECT_EQ(c.Ouvert, TKorvaListe::OuvrirLien(c.Lien)) << plateforme::EnUtf8(c.Lien);
        if (c.Ouvert) attendues.push_back(plateforme::EnUtf8(c.Lien));
    }
    EXPECT_EQ(attendues, Ouvertes);

    // A link cell holding a local path opens nothing.
    TypeLigneSouris ligne = *Table->Contenu(7);
    ligne.Lien = u"file:///etc/passwd";
    Table->ModifierLigne(7, ligne);
    Ouvertes.clear();
    Clic(Centre(3, 7));
    EXPECT_TRUE(Ouvertes.empty());
}

// A link of an HTML cell: the pointer over it shows the hand; a click asks OnHtmlBeforeBrowse,
// which starts allowing only an address the opener accepts, and opens it when allowed.
TEST_F(SourisGrille, LienHtmlDemandeAvantDOuvrir) {
    auto* html = new TColonneSouris(u"Html", Table.get(), 3);
    G->AjouterColonne(html);
    const TypeLigneSouris* l3 = Table->Contenu(3);
    TypeLigneSouris ligne = *l3;
    ligne.Lien = u"file:///etc/passwd";
    Table->ModifierLigne(3, ligne);
    G->PeindreBitmap();
    std::vector<std::pair<String, bool>> demandes;
    bool autoriser = false;
    G->OnHtmlBeforeBrowse = [&](TObject*, int32_t ACol, int32_t, const String& AUrl,
                                bool& AExecuter) {
        EXPECT_EQ(4, ACol);
        demandes.emplace_back(AUrl, AExecuter);
        if (autoriser) AExecuter = true;
    };
    const auto survoler = [this](QPoint P) {
        QMouseEvent e(QEvent::MouseMove, QPointF(P), W->mapToGlobal(QPointF(P)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(W, &e);
    };
    const QPoint lien2{61 * 4 + 12, 21 * 2 + 10};
    survoler(lien2);
    ASSERT_EQ(u"https://exemple.fr/2", G->LienSurvole());
    EXPECT_EQ(Qt::PointingHandCursor, W->cursor().shape());
    Clic(lien2);
    EXPECT_EQ((std::vector<std::string>{"https://exemple.fr/2"}), Ouvertes);

    G->PeindreBitmap();
    const QPoint lien3{61 * 4 + 12, 21 * 3 + 10};
    survoler(lien3);
    ASSERT_EQ(u"file:///etc/passwd", G->LienSurvole());
    Clic(lien3);
    autoriser = true;
    Clic(lien3);
    EXPECT_EQ(1u, Ouvertes.size()) << "the opener refuses a local path whatever the owner says";
    ASSERT_EQ(3u, demandes.size());
    EXPECT_TRUE(demandes[0].second);
    EXPECT_FALSE(demandes[1].second) << "denied by default";
    EXPECT_EQ(u"file:///etc/passwd", demandes[2].first);

    survoler({30, 21 * 5 + 10});
    EXPECT_TRUE(G->LienSurvole().empty());
}

// The mouse entering and leaving the grid reaches the owner; a child's enter does not.
TEST_F(SourisGrille, EntreeEtSortie) {
    int evenements = 0;
    G->OnMouseEnter = [&](TObject*) { ++evenements; };
    // The pointer may have been over the window as it showed.
    G->Entrees = G->Sorties = 0;
    G->Perform(CM_MOUSEENTER, 0, 0);
    G->Perform(CM_MOUSEENTER, 0, LPARAM(Fiche));
    G->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(1, G->Entrees);
    EXPECT_EQ(1, G->Sorties);
    EXPECT_EQ(1, evenements) << "the grid's own event first";
}

// The context menu: from the mouse only on a selected line; from the keyboard at the first
// selected line; the grid is the menu's component.
TEST_F(SourisGrille, MenuContextuel) {
    TPopupMenu menu(nullptr);
    menu.Items()->Add(NewItem(u"Copier", 0, false, true, nullptr, u"copier"));
    G->SetPopupMenu(&menu);
    int montres = 0;
    plateforme::DefinirSurMenuAffiche([&](QMenu*) {
        ++montres;
        EndMenu();
    });
    const auto demander = [this](QPoint AClient) {
        const QPoint ecran = AClient.x() < 0 ? AClient : W->mapToGlobal(AClient);
        G->Perform(WM_CONTEXTMENU, 0, PointVersLParam(ecran.x(), ecran.y()));
    };
    demander({-1, -1});
    EXPECT_EQ(0, montres) << "nothing selected";
    G->SelectionnerLigne(4);
    demander(Centre(1, 5));
    EXPECT_EQ(0, montres) << "not on the selection";
    demander(Centre(1, 4));
    EXPECT_EQ(1, montres);
    EXPECT_EQ(G, menu.PopupComponent());
    demander({-1, -1});
    EXPECT_EQ(2, montres);
    bool traite = true;
    G->OnContextPopup = [&](TObject*, TPoint, bool& AHandled) { AHandled = traite; };
    demander(Centre(1, 4));
    EXPECT_EQ(2, montres) << "taken by OnContextPopup";
    plateforme::DefinirSurMenuAffiche({});
    G->SetPopupMenu(nullptr);
}

// Grouping lines: G1 (row 1) over a and b, G2 (row 4) over c; columns f [0, 40) fixed,
// a [41, 121), b [122, 202).
class SourisCumuls : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        plateforme::CreerApplicationQt();
        Table.reset(::Creer<TTableCumulSouris>());
        const auto groupe = [](const char16_t* T) {
            return TypeLigneCumulSouris{1, T, 0, 0, true, true, true, true};
        };
        const auto donnee = [](const char16_t* T, Cardinal P) {
            return TypeLigneCumulSouris{0, T, 0, P, false, false, true, false};
        };
        Integer tri = 0;
        for (TypeLigneCumulSouris l :
             {groupe(u"G1"), donnee(u"a", 1), donnee(u"b", 1), groupe(u"G2"), donnee(u"c", 4)}) {
            l.ChampTri = ++tri;
            Table->AjouterLigne(l);
        }
        Table->DeclarerChampTri(u"NumeroPere", u"Cumul", u"AFils", u"Deploye", u"ChampTri",
                                u"Visible");
        Table->Interfaceur()->SetColonnesTri({0, -1});
        Table->RecalculerChampBool();
        Table->RecalculerTri();
        Fiche = ::Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(30, 30, 400, 300);
        G = ::Creer<TGrilleSouris>();
        G->SetParent(Fiche);
        G->SetBounds(0, 0, 400, 300);
        G->SetDefaultRowHeight(20);
        for (const char16_t* nom : {u"f", u"a", u"b"})
            G->AjouterColonne(new TInfoColonne(nom, nom[0] == u'f' ? 40 : 80, {}));
        G->SetFixedCols(1);
        G->SetInterfaceur(Table->Interfaceur());
        G->SetRowCount(G->FixedRows() + Table->GetNombreLignes());
        G->SetNombreNiveaux(2);
        Fiche->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Fiche->Widget()));
        W = G->Widget();
    }
    void TearDown() override {
        G->SetParent(nullptr);
        Fiche->Free();
        G->Free();
        Table.reset();
        TOptionsXiEssai::TearDown();
    }
    TypeInfoCumul Cumul(int32_t ARow) {
        TypeInfoCumul c;
        EXPECT_TRUE(G->InfosCumulLigne(ARow, c));
        return c;
    }

    std::unique_ptr<TTableCumulSouris, void (*)(TTableCumulSouris*)> Table{
        nullptr, [](TTableCumulSouris* t) { t->Free(); }};
    TForm* Fiche = nullptr;
    TGrilleSouris* G = nullptr;
    QWidget* W = nullptr;
};

// A click on the arrow collapses the line and another expands it; a click on a button tells
// the owner (line, kind, square in the row) and expands nothing; a double click on the line
// off the arrow toggles it too.
TEST_F(SourisCumuls, FlecheBoutonsEtDoubleClic) {
    TypeInfoCumul g1 = Cumul(1);
    const int32_t fleche = (G->DebutCumul(g1, true) + G->FinCumul(g1)) / 2;
    ASSERT_TRUE(G->SurFlecheCumul(g1, fleche));
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, {fleche, 21 + 10});
    EXPECT_EQ(4, G->RowCount()) << "a and b hidden";
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, {fleche, 21 + 10});
    EXPECT_EQ(6, G->RowCount());

    struct TClic {
        uint32_t Numero;
        TypeBoutonCumul Bouton;
        TRect Carre;
    };
    std::vector<TClic> clics;
    G->OnBoutonCumulClick = [&](TObject*, uint32_t N, TypeBoutonCumul B, const TRect& R) {
        clics.push_back({N, B, R});
    };
    const TypeInfoCumul g2 = Cumul(4);
    const int32_t gauche = G->GaucheBoutonCumul(g2, 0), droite = G->DroiteBoutonCumul(g2, 0);
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, {(gauche + droite) / 2, 21 * 4 + 10});
    ASSERT_EQ(1u, clics.size());
    EXPECT_EQ(4u, clics[0].Numero);
    EXPECT_EQ(bcPlus, clics[0].Bouton);
    EXPECT_EQ(gauche, clics[0].Carre.Left);
    EXPECT_EQ(droite - gauche, clics[0].Carre.Width());
    EXPECT_EQ(clics[0].Carre.Width(), clics[0].Carre.Height());
    EXPECT_EQ(21 * 4 + 10, (clics[0].Carre.Top + clics[0].Carre.Bottom) / 2);
    EXPECT_EQ(6, G->RowCount());

    QWindow* fenetre = W->window()->windowHandle();
    QTest::mouseDClick(fenetre, Qt::LeftButton, Qt::NoModifier,
                       W->mapTo(W->window(), QPoint(160, 31)));
    EXPECT_EQ(4, G->RowCount()) << "the double click collapsed G1";
}

TEST(SourisListeCalculs, IndiceApresDeplacement) {
    struct TCas {
        int32_t Index, Origine, Cible, Attendu;
    };
    for (const TCas& c :
         {TCas{2, 2, 5, 5}, TCas{3, 2, 5, 2}, TCas{5, 2, 5, 4}, TCas{6, 2, 5, 6}, TCas{1, 2, 5, 1},
          TCas{5, 5, 2, 2}, TCas{2, 5, 2, 3}, TCas{4, 5, 2, 5}, TCas{1, 5, 2, 1}, TCas{3, 3, 3, 3}})
        EXPECT_EQ(c.Attendu, ::SourisListe::IndiceApresDeplacement(c.Index, c.Origine, c.Cible))
            << c.Index << " " << c.Origine << "->" << c.Cible;
}

TEST(SourisListeCalculs, ToleranceDuClic) {
    using ::SourisListe::DansTolerance;
    EXPECT_FALSE(DansTolerance(::SourisListe::kAucunPoint, -1, -1, 4, 4)) << "no press recorded";
    EXPECT_TRUE(DansTolerance({10, 10}, 13, 7, 4, 4));
    EXPECT_FALSE(DansTolerance({10, 10}, 14, 10, 4, 4));
    EXPECT_FALSE(DansTolerance({10, 10}, 10, 6, 4, 4));
    EXPECT_EQ(0, ::SourisListe::TailleTiree(61, 60)) << "one pixel is no size";
    EXPECT_EQ(2, ::SourisListe::TailleTiree(62, 60));
    EXPECT_EQ(0, ::SourisListe::TailleTiree(10, 60));
}

} // namespace
