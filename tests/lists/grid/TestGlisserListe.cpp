// Drag and drop of the grid's lines over the class library's drag manager, played with Qt's
// test mouse on two skinned lists of one shown form: what the owners are told of a drop (a
// table of cases: a move in one list, a drop into another list, refusals, options missing),
// the start refused by the owner or for want of a title, a removal dropped outside the list
// only once its owner confirmed it, the auto-scroll near the edges under the test clock, and
// the drop feedback red or green on pixels.

#include "lists/grid/GlisserListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/GlisserDeposer.h"
#include "platform/vcl/Images.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"
#include "tests/support/ServeurXEssai.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class TColonneGlisser : public TInfoColonne {
    KT_CLASSE(TColonneGlisser, TInfoColonne)
public:
    using TInfoColonne::TInfoColonne;
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        AInfosCell.CreateStd(u"L" + IntToStr(int32_t(ANumero)), taLeftJustify, String());
        return true;
    }
};

KT_DEFINIR_CLASSE(TColonneGlisser, TInfoColonne)

// What an owner heard.
struct TypeDepot {
    TObject* Liste;
    TDropTargetInfo Info;
    TListCoord Origine;
    TListCoord Cible;
};

// What an owner answers over its list.
struct TypeReponse {
    bool Accepter = true;
    TDragAction Action = dlaChangerPosition;
    TDropLinePosition Ligne = dlpBottom;
};

class GlisserListe_ : public TSkinListeEssai<TKtSkinListe> {
protected:
    void SetUp() override {
        Monter(TRect{0, 0, 900, 400}, TRect{0, 0, 400, 300});
        Horloge = std::make_unique<essais::THorlogeEssai>();
        B = Creer<TKtSkinListe>(fiche_);
        B->SetParent(fiche_);
        B->SetBounds(450, 0, 400, 300);
        for (TKtCustomSkinListe* l :
             {static_cast<TKtCustomSkinListe*>(liste_), static_cast<TKtCustomSkinListe*>(B)})
            Preparer(l);
        fiche_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
    }
    void TearDown() override {
        if (plateforme::SourceGlisser()) plateforme::TerminerGlisser(false);
        Horloge.reset();
        TSkinListeEssai::TearDown();
    }
    void Preparer(TKtCustomSkinListe* L) {
        L->Liste()->SetFixedCols(0);
        L->AjouterColonne(new TColonneGlisser(u"C0", 120, String()));
        L->AjouterColonne(new TColonneGlisser(u"C1", 120, String()));
        L->SetLargeurColonne(1, 120);
        L->SetLargeurColonne(2, 120);
        L->SetNombreLignes(30, 0);
        L->SetOrmelOptions({AvecMultiSelec, AvecDragDrop});
        L->OnDragTitle = [](TObject*, int32_t, int32_t ARow) { return u"L" + IntToStr(ARow); };
        L->OnDragInfos = [this, L](TObject*, int32_t, int32_t, TListCoord, TListCoord) {
            ++Infos[L == B ? 1 : 0];
            TDragControlKorva* o = L->ObjetGlisserEnCours();
            const TypeReponse& r = Reponses[L == B ? 1 : 0];
            o->SetAcceptDrag(r.Accepter);
            o->SetLookDragAction(r.Action);
            o->OverlayLine = r.Ligne;
        };
        L->OnDropInfos = [this, L](TObject*, int32_t, TDropTargetInfo I, TListCoord O,
                                   TListCoord D) {
            Depots.push_back({L, I, O, D});
        };
    }
    TKorvaListe& G(TKtCustomSkinListe* L) { return *L->Liste(); }
    QWidget* W(TKtCustomSkinListe* L) { return G(L).Widget(); }
    // The client point of a cell's middle.
    QPoint Milieu(TKtCustomSkinListe* L, int32_t ACol, int32_t ARow) {
        const TRect r = G(L).CellRect(ACol, ARow);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // Press on a cell and move out of the click tolerance: the drag starts there (or not).
    void Appuyer(TKtCustomSkinListe* L, int32_t ACol, int32_t ARow) {
        const QPoint p = Milieu(L, ACol, ARow);
        QCursor::setPos(W(L)->mapToGlobal(p));
        QTest::mousePress(W(L), Qt::LeftButton, {}, p);
        QTest::mouseMove(W(L), p + QPoint(0, 12));
    }
    // The pointer to a point of a widget (the platform's cursor with it, which the pumped
    // events follow).
    void Vers(QWidget* AWidget, const QPoint& APoint) {
        const QPoint g = AWidget->mapToGlobal(APoint);
        QCursor::setPos(g);
        plateforme::DeplacerGlisser({g.x(), g.y()});
    }
    // There, then the drop (or Escape).
    void Deposer(QWidget* AWidget, const QPoint& APoint, bool ADeposer = true) {
        Vers(AWidget, APoint);
        Vers(AWidget, APoint + QPoint(1, 0));
        plateforme::TerminerGlisser(ADeposer);
    }

    std::unique_ptr<essais::THorlogeEssai> Horloge;
    TKtSkinListe* B = nullptr;
    TypeReponse Reponses[2];
    int Infos[2] = {0, 0};
    std::vector<TypeDepot> Depots;
};

// The origin is the source grid's cell, the destination the target grid's; a move in one list
// is told once as an exchange on drag end, a drop into another list twice (received by the
// target, outer drop to the source); refusals and a missing option tell nothing.
TEST_F(GlisserListe_, InfosDeDepotSelonLesCas) {
    const struct {
        const char* Nom;
        bool VersB;
        TypeReponse ReponseA, ReponseB;
        bool DragDropA, DragDropB;
        std::vector<TDropTargetInfo> Attendus; // in order; the list is A unless dtiReceiveDrop
    } cas[] = {
        {"move in A", false, {true, dlaChangerPosition}, {}, true, true, {dtiExchangePos}},
        {"insert in A",
         false,
         {true, dlaInsererDedans, dlpInside},
         {},
         true,
         true,
         {dtiExchangePos}},
        {"refused in A", false, {false, dlaChangerPosition}, {}, true, true, {}},
        {"plain move in A", false, {true, dlaDeplacement}, {}, true, true, {}},
        {"A to B", true, {}, {true, dlaDeplacement}, true, true, {dtiReceiveDrop, dtiOuterDrop}},
        {"A to B refused", true, {}, {false, dlaDeplacement}, true, true, {}},
        {"B without the option", true, {}, {true, dlaDeplacement}, true, false, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        Depots.clear();
        Infos[0] = Infos[1] = 0;
        Reponses[0] = c.ReponseA;
        Reponses[1] = c.ReponseB;
        liste_->SetOrmelOptions(c.DragDropA ? TOrmelOptions{AvecMultiSelec, AvecDragDrop}
                                            : TOrmelOptions{AvecMultiSelec});
        B->SetOrmelOptions(c.DragDropB ? TOrmelOptions{AvecMultiSelec, AvecDragDrop}
                                       : TOrmelOptions{AvecMultiSelec});
        Appuyer(liste_, 0, 2);
        ASSERT_TRUE(G(liste_).Dragging());
        EXPECT_EQ((TListCoord{0, 2}), G(liste_).OrigineDrag());
        if (c.VersB)
            Deposer(W(B), Milieu(B, 1, 5));
        else
            Deposer(W(liste_), Milieu(liste_, 1, 6));
        EXPECT_FALSE(G(liste_).Dragging());
        EXPECT_EQ(nullptr, G(liste_).DragObject());
        EXPECT_EQ((TListCoord{-1, -1}), G(liste_).OrigineDrag());
        EXPECT_EQ((TListCoord{-1, -1}), G(liste_).CibleDrop());
        if (!c.DragDropB) {
            EXPECT_EQ(0, Infos[1]) << "B ignores the drag";
        }
        ASSERT_EQ(c.Attendus.size(), Depots.size());
        for (size_t i = 0; i < Depots.size(); ++i) {
            const TypeDepot& d = Depots[i];
            EXPECT_EQ(c.Attendus[i], d.Info);
            EXPECT_EQ((TListCoord{0, 2}), d.Origine) << "the source grid's cell";
            if (d.Info == dtiReceiveDrop) {
                EXPECT_EQ(B, d.Liste);
                EXPECT_EQ((TListCoord{1, 5}), d.Cible);
            } else {
                EXPECT_EQ(liste_, d.Liste);
            }
            if (d.Info == dtiExchangePos) {
                EXPECT_EQ((TListCoord{1, 6}), d.Cible);
            }
        }
        QTest::mouseRelease(W(liste_), Qt::LeftButton, {}, Milieu(liste_, 0, 2));
    }
}

// A drag from a list without the option (a removal drag) is ignored by a list that has it.
TEST_F(GlisserListe_, UnGlisserDUneListeSansOptionEstIgnore) {
    liste_->SetOrmelOptions({AvecMultiSelec, AvecSuppression});
    Appuyer(liste_, 0, 2);
    ASSERT_TRUE(G(liste_).Dragging());
    ASSERT_NE(nullptr, G(liste_).DragObject());
    EXPECT_EQ(dlaSuppression, G(liste_).DragObject()->DefaultAction());
    Deposer(W(B), Milieu(B, 1, 5));
    EXPECT_EQ(0, Infos[1]);
    EXPECT_TRUE(Depots.empty());
}

// No drag without the owner's consent or within the click tolerance; the title falls back
// to the cell's text.
TEST_F(GlisserListe_, PasDeGlisserSansAccordNiTitreNiHorsTolerance) {
    liste_->OnDragCreate = [](TObject*, TListCoord, TObject*) { return false; };
    Appuyer(liste_, 0, 2);
    EXPECT_FALSE(G(liste_).Dragging());
    QTest::mouseRelease(W(liste_), Qt::LeftButton, {}, Milieu(liste_, 0, 2));

    // Without the owner's title, the text of the cell's record.
    liste_->OnDragCreate = nullptr;
    liste_->OnDragTitle = nullptr;
    Appuyer(liste_, 0, 2);
    ASSERT_TRUE(G(liste_).Dragging());
    String texte;
    int32_t images = 0;
    G(liste_).TexteCellulePeinte({0, 2}, texte, images);
    EXPECT_FALSE(texte.empty());
    EXPECT_EQ(texte, G(liste_).DragObject()->Title);
    plateforme::TerminerGlisser(false);
    QTest::mouseRelease(W(liste_), Qt::LeftButton, {}, Milieu(liste_, 0, 2));

    liste_->OnDragTitle = [](TObject*, int32_t, int32_t) { return String(u"x"); };
    const QPoint p = Milieu(liste_, 0, 2);
    QTest::mousePress(W(liste_), Qt::LeftButton, {}, p);
    QTest::mouseMove(W(liste_), p + QPoint(1, 1));
    EXPECT_FALSE(G(liste_).Dragging()) << "inside the double-click box";
    QTest::mouseMove(W(liste_), p + QPoint(0, 12));
    EXPECT_TRUE(G(liste_).Dragging());
}

// A removal dragged out of the grid removes only when the owner confirms it; inside the grid
// or with Escape nothing is asked nor removed.
TEST_F(GlisserListe_, SuppressionHorsDeLaListeConfirmee) {
    liste_->SetOrmelOptions({AvecMultiSelec, AvecSuppression});
    int suppressions = 0;
    liste_->SurSuppression = [&](TObject*) { ++suppressions; };
    const struct {
        const char* Nom;
        int Confirmation; // -1 no handler, 0 refuses, 1 confirms
        bool Dehors;
        bool Deposer;
        int Demandes, Suppressions;
    } cas[] = {
        {"outside, confirmed", 1, true, true, 1, 1},
        {"outside, refused", 0, true, true, 1, 0},
        {"outside, no handler", -1, true, true, 0, 0},
        {"outside, Escape", 1, true, false, 0, 0},
        {"inside", 1, false, true, 0, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        suppressions = 0;
        int demandes = 0;
        TListCoord origine{-1, -1};
        liste_->SurConfirmerSuppressionGlisser = nullptr;
        if (c.Confirmation >= 0)
            liste_->SurConfirmerSuppressionGlisser = [&, c](TObject* S, TListCoord O) {
                EXPECT_EQ(liste_, S);
                origine = O;
                ++demandes;
                return c.Confirmation == 1;
            };
        Appuyer(liste_, 1, 3);
        ASSERT_TRUE(G(liste_).Dragging());
        // Just outside: on the form, a few pixels right of the list.
        if (c.Dehors)
            Deposer(fiche_->Widget(), QPoint(410, 50), c.Deposer);
        else
            Deposer(W(liste_), Milieu(liste_, 1, 6), c.Deposer);
        EXPECT_EQ(c.Demandes, demandes);
        EXPECT_EQ(c.Suppressions, suppressions);
        if (c.Demandes) {
            EXPECT_EQ((TListCoord{1, 3}), origine);
        }
        EXPECT_FALSE(G(liste_).Dragging());
        QTest::mouseRelease(W(liste_), Qt::LeftButton, {}, Milieu(liste_, 1, 3));
    }
}

// Every 250 ms of the drag, the pointer in the band below the scrolling cells moves the top
// row by one; inside the cells, or for a removal drag, nothing scrolls; the timer ends with
// the drag.
TEST_F(GlisserListe_, DefilementAutomatiqueSousLHorlogeDEssai) {
    Reponses[0] = {true, dlaChangerPosition};
    Appuyer(liste_, 0, 2);
    ASSERT_TRUE(G(liste_).Dragging());
    TListOrmelDrawInfo info;
    G(liste_).CalcDrawInfo(info);
    const int32_t haut = G(liste_).TopLeft().Y;
    const QPoint dessous(20, info.ListBoundaryY + 2);
    Vers(W(liste_), dessous);
    Horloge->Avancer(249);
    EXPECT_EQ(haut, G(liste_).TopLeft().Y);
    Horloge->Avancer(1);
    EXPECT_EQ(haut + 1, G(liste_).TopLeft().Y);
    Horloge->Avancer(500);
    EXPECT_EQ(haut + 3, G(liste_).TopLeft().Y);
    Vers(W(liste_), Milieu(liste_, 0, G(liste_).TopLeft().Y + 2));
    Horloge->Avancer(1000);
    EXPECT_EQ(haut + 3, G(liste_).TopLeft().Y) << "inside the cells";
    plateforme::TerminerGlisser(false);
    EXPECT_FALSE(G(liste_).TimerActif(TKorvaListe::kTimerDefilement));
    QTest::mouseRelease(W(liste_), Qt::LeftButton, {}, Milieu(liste_, 0, 2));

    // A removal drag never scrolls.
    liste_->SetOrmelOptions({AvecMultiSelec, AvecSuppression});
    const int32_t avant = G(liste_).TopLeft().Y;
    Appuyer(liste_, 0, avant + 1);
    ASSERT_TRUE(G(liste_).Dragging());
    Vers(W(liste_), dessous);
    Horloge->Avancer(1000);
    EXPECT_EQ(avant, G(liste_).TopLeft().Y);
}

// Over its target the grid shows the owner's answer: a veil red while refused, green once
// accepted, spread over the line; on a leave it goes.
TEST_F(GlisserListe_, RetourRougePuisVert) {
    Reponses[0] = {false, dlaChangerPosition, dlpBottom};
    Appuyer(liste_, 0, 2);
    ASSERT_TRUE(G(liste_).Dragging());
    Vers(W(liste_), Milieu(liste_, 1, 6));
    const TRect ligne = G(liste_).CellRect(1, 6);
    EXPECT_FALSE(G(liste_).RectRetourGlisser().IsEmpty());
    EXPECT_FALSE(G(liste_).RetourGlisserAccepte());
    EXPECT_EQ(ligne.Top, G(liste_).RectRetourGlisser().Top);
    EXPECT_EQ(0, G(liste_).RectRetourGlisser().Left) << "line mode: the whole width";
    G(liste_).Update();
    essais::CapturerEcran("rouge");
    Reponses[0].Accepter = true;
    Vers(W(liste_), Milieu(liste_, 1, 7));
    EXPECT_TRUE(G(liste_).RetourGlisserAccepte());
    EXPECT_TRUE(plateforme::CibleAccepte());
    G(liste_).Update();
    essais::CapturerEcran("vert");
    Vers(fiche_->Widget(), QPoint(420, 350));
    EXPECT_TRUE(G(liste_).RectRetourGlisser().IsEmpty()) << "left";
}

// --- on a real X display, the mouse moved by xdotool ---

// xdotool, then the application's events taken until the condition holds (at most 5 s: the
// X server hands the pointer's events over asynchronously).
bool Xdotool(const std::vector<std::string>& AArguments, const std::function<bool()>& AFin) {
    std::vector<std::string> commande{"xdotool"};
    commande.insert(commande.end(), AArguments.begin(), AArguments.end());
    if (essais::ExecuterCommande(commande).Code != 0) return false;
    QElapsedTimer t;
    t.start();
    while (!AFin() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return AFin();
}

std::vector<std::string> PointeurEn(const QPoint& AGlobal) {
    return {"mousemove", "--sync", std::to_string(AGlobal.x()), std::to_string(AGlobal.y())};
}

// A line of A pressed, dragged by the real pointer over a line of B and released there: B
// receives it with A's cell as origin, A hears of the drop outside; then a removal drag of A
// released outside the window removes once A's owner confirmed it.
TEST_F(GlisserListe_, SousXEntreDeuxListesEtHorsDeLaFenetre) {
    if (essais::SousServeurX()) return;
    ASSERT_TRUE(essais::SurServeurX());
    Reponses[1] = {true, dlaDeplacement, dlpNone};
    const QPoint depart = W(liste_)->mapToGlobal(Milieu(liste_, 0, 2));
    const auto appuye = [&] { return G(liste_).PointAppui() != TPoint{-1, -1}; };
    const auto glisse = [&] { return G(liste_).Dragging(); };
    const auto fini = [&] { return !G(liste_).Dragging(); };
    ASSERT_TRUE(Xdotool(PointeurEn(depart), [&] { return QCursor::pos() == depart; }));
    ASSERT_TRUE(Xdotool({"mousedown", "1"}, appuye));
    ASSERT_TRUE(Xdotool(PointeurEn(depart + QPoint(0, 14)), glisse));
    const QPoint arrivee = W(B)->mapToGlobal(Milieu(B, 1, 5));
    ASSERT_TRUE(Xdotool(PointeurEn(arrivee), [&] { return G(B).CibleDrop() == TListCoord{1, 5}; }));
    EXPECT_TRUE(plateforme::CibleAccepte());
    EXPECT_FALSE(G(B).RectRetourGlisser().IsEmpty()) << "B shows where it lands";
    ASSERT_TRUE(Xdotool({"mouseup", "1"}, fini));
    ASSERT_EQ(2u, Depots.size());
    EXPECT_EQ(B, Depots[0].Liste);
    EXPECT_EQ(dtiReceiveDrop, Depots[0].Info);
    EXPECT_EQ((TListCoord{0, 2}), Depots[0].Origine);
    EXPECT_EQ((TListCoord{1, 5}), Depots[0].Cible);
    EXPECT_EQ(liste_, Depots[1].Liste);
    EXPECT_EQ(dtiOuterDrop, Depots[1].Info);

    liste_->SetOrmelOptions({AvecMultiSelec, AvecSuppression});
    int demandes = 0, suppressions = 0;
    liste_->SurConfirmerSuppressionGlisser = [&](TObject*, TListCoord) {
        ++demandes;
        return true;
    };
    liste_->SurSuppression = [&](TObject*) { ++suppressions; };
    const QPoint ligne = W(liste_)->mapToGlobal(Milieu(liste_, 1, 4));
    ASSERT_TRUE(Xdotool(PointeurEn(ligne), [&] { return QCursor::pos() == ligne; }));
    ASSERT_TRUE(Xdotool({"mousedown", "1"}, appuye));
    ASSERT_TRUE(Xdotool(PointeurEn(ligne + QPoint(0, 14)), glisse));
    EXPECT_EQ(dlaSuppression, G(liste_).DragObject()->DefaultAction());
    const QPoint dehors = fiche_->Widget()->mapToGlobal(QPoint(fiche_->Width() + 100, 50));
    ASSERT_TRUE(Xdotool(PointeurEn(dehors), [&] { return QCursor::pos() == dehors; }));
    ASSERT_TRUE(Xdotool({"mouseup", "1"}, fini));
    EXPECT_EQ(1, demandes);
    EXPECT_EQ(1, suppressions);
}

// The grid's own message (posted when a drag starts with the pointer already outside it)
// plays a leave: the owner hears it and the feedback goes.
TEST_F(GlisserListe_, LeMessageDeSortieJoueUneSortie) {
    std::vector<int32_t> etats;
    liste_->OnDragInfos = [&](TObject*, int32_t, int32_t AEtat, TListCoord, TListCoord) {
        etats.push_back(AEtat);
        liste_->ObjetGlisserEnCours()->SetAcceptDrag(true);
        liste_->ObjetGlisserEnCours()->SetLookDragAction(dlaChangerPosition);
    };
    Appuyer(liste_, 0, 2);
    ASSERT_TRUE(G(liste_).Dragging());
    Vers(W(liste_), Milieu(liste_, 1, 6));
    ASSERT_FALSE(G(liste_).RectRetourGlisser().IsEmpty());
    etats.clear();
    G(liste_).Perform(TKorvaListe::KM_SORTIE_GLISSER, 0, 0);
    EXPECT_EQ(std::vector<int32_t>{int32_t(dsDragLeave)}, etats);
    EXPECT_TRUE(G(liste_).RectRetourGlisser().IsEmpty());
}

// In the dark theme the veil keeps its red and green over the dark cells (for a person to
// look at, with the light captures above).
TEST_F(GlisserListe_, RetourEnThemeSombre) {
    ChargerTheme(true);
    auto* c = Creer<TKtSkinListe>(fiche_);
    c->SetParent(fiche_);
    c->SetBounds(0, 0, 400, 300);
    Preparer(c);
    c->BringToFront();
    Reponses[0] = {true, dlaInsererDedans, dlpInside};
    Appuyer(c, 0, 2);
    ASSERT_TRUE(G(c).Dragging());
    Vers(W(c), Milieu(c, 1, 6));
    EXPECT_TRUE(G(c).RetourGlisserAccepte());
    const TRect r = G(c).RectRetourGlisser();
    ASSERT_FALSE(r.IsEmpty());
    G(c).Update();
    essais::CapturerEcran("sombre-vert");
    plateforme::TerminerGlisser(false);
    QTest::mouseRelease(W(c), Qt::LeftButton, {}, Milieu(c, 0, 2));
}

// The feedback on pixels: the veil is red or green, the line and its markers solid.
TEST(RetourGlisser, VoileEtLigneSurPixels) {
    for (const bool accepte : {false, true}) {
        SCOPED_TRACE(accepte ? "accepted" : "refused");
        TBitmap b;
        b.SetSize(200, 40);
        b.Canvas()->Brush()->SetColor(clWhite);
        b.Canvas()->FillRect(TRect{0, 0, 200, 40});
        GlisserListe::DessinerRetour(*b.Canvas(), TRect{0, 10, 200, 30}, dlpBottom, accepte, 96);
        const TColor voile = b.Canvas()->Pixel(100, 15);
        const int r = voile & 0xFF, v = (voile >> 8) & 0xFF, bl = (voile >> 16) & 0xFF;
        if (accepte) {
            EXPECT_LT(r, 255);
            EXPECT_LT(bl, 255);
            EXPECT_GT(v, r);
        } else {
            EXPECT_EQ(255, r);
            EXPECT_LT(v, 255);
        }
        EXPECT_EQ(GlisserListe::kCouleursRetour[accepte ? 1 : 0], b.Canvas()->Pixel(100, 29))
            << "the line at the bottom edge";
        EXPECT_EQ(GlisserListe::kCouleursRetour[accepte ? 1 : 0], b.Canvas()->Pixel(1, 28))
            << "the left marker";
        EXPECT_EQ(clWhite, b.Canvas()->Pixel(100, 5)) << "outside the rectangle";
    }
}

// The rules on plain values: the target held inside the visible scrolling cells, the band of
// the auto-scroll, which drag a press starts, the default title.
TEST(ReglesGlisser, CibleBandeGenreEtTitre) {
    const GlisserListe::TypeCellulesVisibles v{300, 200, 1, 2, 5, 12};
    const struct {
        TListCoord Cellule;
        int32_t X, Y;
        TListCoord Attendue;
    } cibles[] = {
        {{3, 4}, 50, 50, {3, 4}},   {{-1, -1}, 350, 250, {5, 12}}, {{0, 4}, 5, 50, {1, 4}},
        {{-1, -1}, 10, 10, {1, 2}}, {{3, 1}, 50, 5, {3, 2}},
    };
    for (const auto& c : cibles)
        EXPECT_EQ(c.Attendue, GlisserListe::CibleAuPoint(c.Cellule, c.X, c.Y, v))
            << c.X << "," << c.Y;

    const TRect zone{40, 20, 300, 200};
    const struct {
        TPoint Point;
        TListCoord Coin;
        bool Masquees;
        TListCoord Attendu;
    } pas[] = {
        {{100, 100}, {3, 5}, true, {3, 5}},  // inside: nothing
        {{100, 205}, {3, 5}, true, {3, 6}},  // below
        {{100, 10}, {3, 5}, true, {3, 4}},   // above
        {{310, 100}, {3, 5}, true, {4, 5}},  // right
        {{310, 100}, {1, 5}, false, {1, 5}}, // right, nothing hidden, first column
        {{30, 100}, {1, 5}, true, {1, 5}},   // left, held at the first scrolling column
        {{100, 10}, {3, 2}, true, {3, 2}},   // above, held at the first data row
        {{100, 400}, {3, 5}, true, {3, 5}},  // outside the band
        {{100, 205}, {3, 9}, true, {3, 9}},  // held at the largest top row
    };
    for (const auto& c : pas)
        EXPECT_EQ(c.Attendu, GlisserListe::PasDefilement(zone, c.Point, 16, 16, c.Coin, {1, 2},
                                                         {8, 9}, c.Masquees))
            << c.Point.X << "," << c.Point.Y;

    using GlisserListe::GenreGlisser;
    const GlisserListe::TypeLigneGlisser donnees{}, cumul{true, false, false, true},
        cumulDernier{true, true, false, false}, cumulSupprimable{true, false, true, false};
    EXPECT_EQ(GlisserListe::tgSuppression, GenreGlisser(donnees, true, true, true));
    EXPECT_EQ(GlisserListe::tgSuppression, GenreGlisser(cumulDernier, true, false, false));
    EXPECT_EQ(GlisserListe::tgSuppression, GenreGlisser(cumulSupprimable, true, false, false));
    EXPECT_EQ(GlisserListe::tgDeplacement, GenreGlisser(cumul, true, true, true));
    EXPECT_EQ(GlisserListe::tgAucun, GenreGlisser(cumul, true, false, true)) << "not armed";
    EXPECT_EQ(GlisserListe::tgAucun, GenreGlisser(donnees, false, true, false));

    EXPECT_EQ(u"rec", GlisserListe::TitreParDefaut(donnees, true, u"rec", u"ligne"));
    EXPECT_EQ(u"", GlisserListe::TitreParDefaut(donnees, false, u"", u"ligne"));
    EXPECT_EQ(u"ligne", GlisserListe::TitreParDefaut(cumul, false, u"", u"ligne"));
    EXPECT_EQ(u"rec", GlisserListe::TitreParDefaut(cumul, true, u"rec", u"ligne"));
    EXPECT_EQ(u"", GlisserListe::TitreParDefaut(cumulSupprimable, false, u"", u"ligne"))
        << "a grouping line that is not draggable";
}

} // namespace
