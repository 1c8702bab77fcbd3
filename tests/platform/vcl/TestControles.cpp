// The controls: children and their destruction, the CM_ notifications of the property
// setters with parent colour, font and hint inheritance, the size checks, the tab order,
// Qt's native events turned into messages (mouse, wheel, keys, paint), mouse capture and the
// non-client inset. Offscreen; events are handed to the peers as Qt would deliver them.

#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Panneaux.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

namespace {

class TControlesTest : public ::testing::Test {
protected:
    void SetUp() override { plateforme::CreerApplicationQt(); }
};

// Logs the messages of a control before its own window procedure handles them.
struct TJournalMessages {
    std::vector<std::pair<const TControl*, uint32_t>> Messages;

    void Ecouter(TControl* AControle) {
        TWndMethod precedente = AControle->WindowProc;
        AControle->WindowProc = [this, AControle, precedente](TMessage& AMessage) {
            if (AMessage.Msg >= CM_BASE && AMessage.Msg < CN_BASE)
                Messages.emplace_back(AControle, AMessage.Msg);
            precedente(AMessage);
        };
    }
    int32_t Compter(const TControl* AControle, uint32_t AMessage) const {
        int32_t n = 0;
        for (const auto& [c, m] : Messages)
            if (c == AControle && m == AMessage) ++n;
        return n;
    }
};

// A windowless control that records its mouse and paints one colour.
class TPastilleEssai : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    TColor Teinte = clRed;
    std::vector<std::string> Evenements;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(Teinte);
        Canvas()->FillRect({-50, -50, Width() + 50, Height() + 50});
    }
    void MouseDown(TMouseButton, TShiftState, int32_t X, int32_t Y) override {
        Evenements.push_back("bas " + std::to_string(X) + "," + std::to_string(Y));
    }
    void MouseMove(TShiftState, int32_t X, int32_t Y) override {
        Evenements.push_back("deplace " + std::to_string(X) + "," + std::to_string(Y));
    }
    void MouseUp(TMouseButton, TShiftState, int32_t X, int32_t Y) override {
        Evenements.push_back("haut " + std::to_string(X) + "," + std::to_string(Y));
    }
    void Click() override { Evenements.push_back("clic"); }
};

// A windowed control that paints its client area in one colour.
class TSurfaceEssai : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    TColor Teinte = clBlue;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(Teinte);
        Canvas()->FillRect(ClientRect());
    }
};

// A windowed control that records its mouse handlers and may answer the cursor request.
class TSourisEssai : public TCustomControl {
    KT_CLASSE(TSourisEssai, TCustomControl)
    KT_TABLE_MESSAGES(TSourisEssai)
public:
    using TCustomControl::TCustomControl;
    std::vector<std::string> Evenements;
    // Shown by the cursor request over the right half; crDefault: the control's own.
    TCursor CurseurDroite = crDefault;
    using TWinControl::WMSetCursor;

protected:
    void MouseDown(TMouseButton, TShiftState AShift, int32_t X, int32_t Y) override {
        Evenements.push_back(std::string(AShift.Contient(ssDouble) ? "double " : "bas ") +
                             std::to_string(X) + "," + std::to_string(Y));
    }
    void MouseUp(TMouseButton, TShiftState, int32_t X, int32_t Y) override {
        Evenements.push_back("haut " + std::to_string(X) + "," + std::to_string(Y));
    }
    void DblClick() override { Evenements.push_back("dblclick"); }
    void WMSetCursorEssai(TMessage& AMessage) {
        if (CurseurDroite != crDefault) Evenements.push_back("curseur");
        TPoint p;
        if (CurseurDroite != crDefault && GetCursorPos(p) && ScreenToClient(p).X >= Width() / 2) {
            MontrerCurseur(CurseurDroite);
            AMessage.Result = 1;
            return;
        }
        WMSetCursor(AMessage);
    }
};

KT_DEFINIR_CLASSE(TSourisEssai, TCustomControl)
KT_DEFINIR_MESSAGES(TSourisEssai, KT_MESSAGE(WM_SETCURSOR, WMSetCursorEssai))

void EnvoyerSouris(QWidget* AWidget, QEvent::Type AType, QPoint APoint, Qt::MouseButton ABouton,
                   Qt::MouseButtons ABoutons) {
    QMouseEvent e(AType, QPointF(APoint), QPointF(AWidget->mapToGlobal(APoint)), ABouton, ABoutons,
                  Qt::NoModifier);
    QApplication::sendEvent(AWidget, &e);
}

void Cliquer(QWidget* AWidget, QPoint APoint) {
    EnvoyerSouris(AWidget, QEvent::MouseButtonPress, APoint, Qt::LeftButton, Qt::LeftButton);
    EnvoyerSouris(AWidget, QEvent::MouseButtonRelease, APoint, Qt::LeftButton, Qt::NoButton);
}

QImage Rendu(QWidget* AWidget) {
    return AWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb Rgb(TColor AColor) {
    return 0xFF000000u | plateforme::CouleurArgb(AColor);
}

TEST_F(TControlesTest, ListsWindowlessChildrenFirstAndFreesTheChildrenItHolds) {
    auto* fenetre = new TWinControl(nullptr);
    auto* boite = new TWinControl(nullptr);
    auto* pastille = new TPastilleEssai(nullptr);
    auto* interieur = new TPastilleEssai(nullptr);
    boite->SetParent(fenetre);
    pastille->SetParent(fenetre);
    interieur->SetParent(boite);
    // The class library's order: windowless children, then windowed ones.
    ASSERT_EQ(fenetre->ControlCount(), 2);
    EXPECT_EQ(fenetre->Controls(0), pastille);
    EXPECT_EQ(fenetre->Controls(1), boite);
    EXPECT_THROW(fenetre->Controls(2), EListError);
    EXPECT_TRUE(fenetre->ContainsControl(interieur));
    EXPECT_FALSE(boite->ContainsControl(pastille));
    // A control cannot hold one of its parents.
    EXPECT_THROW(boite->InsertControl(fenetre), EInvalidOperation);

    // Moved to another parent: it leaves the first list.
    interieur->SetParent(fenetre);
    EXPECT_EQ(boite->ControlCount(), 0);
    EXPECT_EQ(fenetre->ControlCount(), 3);
    // Freed on its own: it leaves its parent.
    delete pastille;
    EXPECT_EQ(fenetre->ControlCount(), 2);
    // Freeing the parent frees what it still holds (the sanitizer sees any leak).
    delete fenetre;
}

TEST_F(TControlesTest, AnOwnerFreesItsControlsWhateverTheirParent) {
    auto* proprietaire = new TWinControl(nullptr);
    auto* panneau = new TWinControl(proprietaire);
    auto* bouton = new TWinControl(proprietaire);
    panneau->SetParent(proprietaire);
    bouton->SetParent(panneau);
    (void)panneau->Widget();
    // The panel frees the button it holds; the owner's list loses both, nothing twice.
    delete proprietaire;
}

TEST_F(TControlesTest, ParentColourFontAndHintFollowTheParentUntilSetOnTheChild) {
    auto* parent = new TWinControl(nullptr);
    auto* enfant = new TPastilleEssai(nullptr);
    auto* fenetre = new TWinControl(nullptr);
    TJournalMessages journal;
    journal.Ecouter(enfant);
    journal.Ecouter(fenetre);
    enfant->SetParent(parent);
    fenetre->SetParent(parent);
    // Inserted: each child is told to take its parent's colour, font and hint setting.
    EXPECT_EQ(journal.Compter(enfant, CM_PARENTCOLORCHANGED), 1);
    EXPECT_EQ(journal.Compter(enfant, CM_PARENTFONTCHANGED), 1);
    EXPECT_EQ(journal.Compter(enfant, CM_PARENTSHOWHINTCHANGED), 1);

    parent->SetColor(clYellow);
    EXPECT_EQ(enfant->Color(), clYellow);
    EXPECT_TRUE(enfant->ParentColor());
    EXPECT_EQ(fenetre->Color(), clYellow);
    EXPECT_EQ(fenetre->Brush()->Color(), clYellow);

    // Its own colour ends the inheritance; ParentColor set again takes the parent's.
    enfant->SetColor(clLime);
    EXPECT_FALSE(enfant->ParentColor());
    parent->SetColor(clAqua);
    EXPECT_EQ(enfant->Color(), clLime);
    enfant->SetParentColor(true);
    EXPECT_EQ(enfant->Color(), clAqua);

    parent->Font()->SetHeight(-20);
    EXPECT_EQ(enfant->Font()->Height(), -20);
    EXPECT_EQ(fenetre->Font()->Height(), -20);
    EXPECT_TRUE(enfant->ParentFont());
    fenetre->Font()->SetName(u"Liberation Mono");
    EXPECT_FALSE(fenetre->ParentFont());
    parent->Font()->SetHeight(-9);
    EXPECT_EQ(fenetre->Font()->Height(), -20);
    EXPECT_EQ(enfant->Font()->Height(), -9);

    parent->SetShowHint(true);
    EXPECT_TRUE(enfant->ShowHint());
    EXPECT_TRUE(enfant->ParentShowHint());
    enfant->SetShowHint(false);
    EXPECT_FALSE(enfant->ParentShowHint());
    delete parent;
}

TEST_F(TControlesTest, VisibleEnabledAndShowingAreNotified) {
    auto* fenetre = new TWinControl(nullptr);
    auto* panneau = new TWinControl(nullptr);
    auto* pastille = new TPastilleEssai(nullptr);
    fenetre->SetBounds(10, 10, 200, 100);
    panneau->SetParent(fenetre);
    pastille->SetParent(panneau);
    TJournalMessages journal;
    journal.Ecouter(fenetre);
    journal.Ecouter(panneau);
    journal.Ecouter(pastille);
    EXPECT_FALSE(panneau->Showing());
    EXPECT_FALSE(pastille->Showing());

    fenetre->SetVisible(false);
    fenetre->Show();
    EXPECT_TRUE(fenetre->Widget()->isVisible());
    EXPECT_TRUE(fenetre->Showing());
    EXPECT_TRUE(panneau->Showing());
    EXPECT_TRUE(pastille->Showing());
    EXPECT_GE(journal.Compter(panneau, CM_SHOWINGCHANGED), 1);

    panneau->SetVisible(false);
    EXPECT_EQ(journal.Compter(panneau, CM_VISIBLECHANGED), 1);
    EXPECT_FALSE(panneau->Showing());
    EXPECT_FALSE(pastille->Showing());
    EXPECT_FALSE(panneau->Widget()->isVisible());
    panneau->SetVisible(false);
    EXPECT_EQ(journal.Compter(panneau, CM_VISIBLECHANGED), 1) << "no change, no message";

    pastille->SetEnabled(false);
    panneau->SetEnabled(false);
    EXPECT_EQ(journal.Compter(pastille, CM_ENABLEDCHANGED), 1);
    EXPECT_EQ(journal.Compter(panneau, CM_ENABLEDCHANGED), 1);
    EXPECT_FALSE(panneau->Widget()->isEnabled());
    delete fenetre;
}

TEST_F(TControlesTest, SetBoundsChecksTheSizeAndTellsOfTheChange) {
    auto* parent = new TWinControl(nullptr);
    auto* c = new TWinControl(nullptr);
    c->SetParent(parent);
    int32_t redimensionnements = 0;
    c->OnResize = [&](TObject*) { ++redimensionnements; };
    c->Constraints()->SetMinWidth(30);
    c->Constraints()->SetMaxHeight(50);
    redimensionnements = 0;
    c->SetBounds(5, 6, 10, 80);
    EXPECT_EQ(c->BoundsRect(), (TRect{5, 6, 35, 56}));
    EXPECT_EQ(redimensionnements, 1);
    // A maximum under the minimum takes the minimum with it.
    c->Constraints()->SetMaxWidth(20);
    EXPECT_EQ(c->Constraints()->MinWidth(), 20);
    EXPECT_EQ(c->Width(), 20);

    bool permis = false;
    c->OnCanResize = [&](TObject*, int32_t&, int32_t& H, bool& R) {
        R = permis;
        H = 44;
    };
    c->SetBounds(0, 0, 20, 10);
    EXPECT_EQ(c->BoundsRect(), (TRect{5, 6, 25, 56})) << "refused: nothing moves";
    permis = true;
    c->SetBounds(0, 0, 20, 10);
    EXPECT_EQ(c->BoundsRect(), (TRect{0, 0, 20, 44})) << "the handler's height";
    EXPECT_EQ(c->Widget()->geometry(), QRect(0, 0, 20, 44));
    c->OnCanResize = nullptr;

    // From top to left alignment the width and height change places (the aligned child then
    // fills the parent's 100-pixel client height).
    c->Constraints()->SetMaxWidth(0);
    c->Constraints()->SetMaxHeight(0);
    parent->SetBounds(0, 0, 200, 100);
    c->SetBounds(0, 0, 100, 20);
    c->SetAlign(alTop);
    EXPECT_EQ(c->Anchors(), (TAnchors{akLeft, akTop, akRight}));
    c->SetAlign(alLeft);
    EXPECT_EQ(c->Width(), 20);
    EXPECT_EQ(c->Height(), 100);
    delete parent;
}

TEST_F(TControlesTest, BorderWidthAndTheNonClientInsetShrinkTheClientArea) {
    auto* fenetre = new TWinControl(nullptr);
    auto* enfant = new TWinControl(nullptr);
    fenetre->SetBounds(0, 0, 200, 100);
    enfant->SetParent(fenetre);
    enfant->SetBounds(0, 0, 10, 10);
    fenetre->SetBorderWidth(4);
    fenetre->SetBordureNonCliente({1, 20, 1, 1});
    EXPECT_EQ(fenetre->ClientRect(), (TRect{0, 0, 190, 71}));
    // The child's peer sits inside the inset; its place in our terms does not move.
    EXPECT_EQ(enfant->Widget()->geometry(), QRect(5, 24, 10, 10));
    EXPECT_EQ(enfant->ClientOrigin(), (TPoint{5, 24}));
    EXPECT_EQ(enfant->ClientToScreen({2, 3}), (TPoint{7, 27}));
    delete fenetre;
}

// The client size asked of a window still smaller than its frame (a form being described,
// before it has a size) leaves the whole client, the frame around it.
TEST_F(TControlesTest, AClientSizeOnAWindowSmallerThanItsFrameKeepsTheFrameOutside) {
    struct TCas {
        int32_t Largeur, Hauteur;
    };
    for (const TCas cas : {TCas{0, 0}, TCas{1, 1}, TCas{200, 100}}) {
        auto* fenetre = new TWinControl(nullptr);
        fenetre->SetBounds(0, 0, cas.Largeur, cas.Hauteur);
        fenetre->SetBorderWidth(1);
        fenetre->SetBordureNonCliente({3, 20, 3, 3});
        fenetre->SetClientWidth(539);
        fenetre->SetClientHeight(165);
        EXPECT_EQ(fenetre->ClientWidth(), 539) << cas.Largeur;
        EXPECT_EQ(fenetre->ClientHeight(), 165) << cas.Hauteur;
        EXPECT_EQ(fenetre->Width(), 539 + 8) << cas.Largeur;
        EXPECT_EQ(fenetre->Height(), 165 + 25) << cas.Hauteur;
        fenetre->SetClientWidth(0);
        EXPECT_EQ(fenetre->Width(), 8);
        delete fenetre;
    }
}

// A windowed control that records the rectangles it is asked to align its children in.
class TAlignementEssai : public TWinControl {
public:
    using TWinControl::TWinControl;
    std::vector<TRect> Appels;
    void AlignControls(TControl* AControl, TRect& ARect) override {
        Appels.push_back(ARect);
        TWinControl::AlignControls(AControl, ARect);
    }
};

TEST_F(TControlesTest, RealignAlignsTheChildrenOnceAfterEnableAlign) {
    auto* fenetre = new TAlignementEssai(nullptr);
    std::vector<TRect>& appels = fenetre->Appels;
    fenetre->SetBounds(0, 0, 120, 80);
    fenetre->SetBorderWidth(2);
    auto* a = new TPastilleEssai(nullptr);
    auto* b = new TPastilleEssai(nullptr);
    appels.clear();
    fenetre->DisableAlign();
    a->SetParent(fenetre);
    b->SetParent(fenetre);
    a->SetAlign(alTop);
    b->SetAlign(alClient);
    EXPECT_TRUE(appels.empty());
    fenetre->EnableAlign();
    ASSERT_EQ(appels.size(), 1u);
    // The client rectangle, BorderWidth excluded (the padding is the alignment's to apply).
    EXPECT_EQ(appels[0], (TRect{0, 0, 116, 76}));
    appels.clear();
    fenetre->SetWidth(150);
    ASSERT_EQ(appels.size(), 1u) << "a size change realigns";
    EXPECT_EQ(appels[0], (TRect{0, 0, 146, 76}));
    delete fenetre;
}

TEST_F(TControlesTest, TabOrderAndTheNextControl) {
    auto* fenetre = new TWinControl(nullptr);
    auto* a = new TWinControl(nullptr);
    auto* b = new TWinControl(nullptr);
    auto* groupe = new TWinControl(nullptr);
    auto* c = new TWinControl(nullptr);
    for (TWinControl* x : {a, b, groupe})
        x->SetParent(fenetre);
    c->SetParent(groupe);
    for (TWinControl* x : {a, b, c})
        x->SetTabStop(true);
    EXPECT_EQ(a->TabOrder(), 0);
    EXPECT_EQ(groupe->TabOrder(), 2);
    EXPECT_EQ(fenetre->TabOrder(), -1);

    b->SetTabOrder(0);
    EXPECT_EQ(b->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
    groupe->SetTabOrder(99);
    EXPECT_EQ(groupe->TabOrder(), 2) << "kept within the list";

    std::vector<TWinControl*> liste;
    fenetre->GetTabOrderList(liste);
    EXPECT_EQ(liste, (std::vector<TWinControl*>{b, a, groupe, c}));

    // Forward from a: the group has no tab stop, its child has.
    EXPECT_EQ(fenetre->FindNextControl(a, true, true, false), c);
    EXPECT_EQ(fenetre->FindNextControl(c, true, true, false), b) << "wraps round";
    EXPECT_EQ(fenetre->FindNextControl(b, false, true, false), c);
    EXPECT_EQ(fenetre->FindNextControl(nullptr, true, true, false), b);
    // Disabled or hidden controls are passed over.
    c->SetEnabled(false);
    EXPECT_EQ(fenetre->FindNextControl(a, true, true, false), b);
    b->SetVisible(false);
    EXPECT_EQ(fenetre->FindNextControl(a, true, true, false), a);
    // Only the direct children when asked.
    c->SetEnabled(true);
    EXPECT_EQ(fenetre->FindNextControl(a, true, false, true), groupe);
    delete fenetre;
}

TEST_F(TControlesTest, MouseMessagesReachTheWindowlessChildUnderThePointer) {
    auto* fenetre = new TWinControl(nullptr);
    fenetre->SetBounds(100, 50, 200, 100);
    auto* pastille = new TPastilleEssai(nullptr);
    pastille->SetParent(fenetre);
    pastille->SetBounds(20, 10, 40, 30);
    std::vector<std::string> parent;
    fenetre->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int32_t X, int32_t Y) {
        parent.push_back("bas " + std::to_string(X) + "," + std::to_string(Y));
    };
    fenetre->SetVisible(false);
    fenetre->Show();
    QWidget* w = fenetre->Widget();

    Cliquer(w, {25, 15});
    EXPECT_EQ(pastille->Evenements, (std::vector<std::string>{"bas 5,5", "clic", "haut 5,5"}));
    EXPECT_FALSE(pastille->MouseCapture()) << "released with the button";

    // Held: the moves outside the child still go to it, the release outside is no click.
    pastille->Evenements.clear();
    EnvoyerSouris(w, QEvent::MouseButtonPress, {30, 20}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(GetCaptureControl(), pastille);
    EnvoyerSouris(w, QEvent::MouseMove, {150, 80}, Qt::NoButton, Qt::LeftButton);
    EnvoyerSouris(w, QEvent::MouseButtonRelease, {150, 80}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(pastille->Evenements,
              (std::vector<std::string>{"bas 10,10", "deplace 130,70", "haut 130,70"}));
    EXPECT_EQ(GetCaptureControl(), nullptr);

    // Outside the child, or over it while disabled: the window's own.
    Cliquer(w, {150, 80});
    pastille->SetEnabled(false);
    Cliquer(w, {25, 15});
    EXPECT_EQ(parent, (std::vector<std::string>{"bas 150,80", "bas 25,15"}));
    delete fenetre;
}

// Qt gives a double click as press, release, press, double click, release; the system as
// press, release, double click, release: the second press is the double click (ssDouble).
// A control without double clicks gets a second press instead.
TEST_F(TControlesTest, QtsDoubleClickIsTheSystemsDoubleClick) {
    auto* controle = new TSourisEssai(nullptr);
    controle->SetBounds(100, 50, 200, 100);
    controle->SetVisible(false);
    controle->Show();
    QWindow* fenetre = controle->Widget()->windowHandle();
    ASSERT_NE(fenetre, nullptr);
    QTest::mouseDClick(fenetre, Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    EXPECT_EQ(controle->Evenements, (std::vector<std::string>{"bas 30,20", "haut 30,20", "dblclick",
                                                              "double 30,20", "haut 30,20"}));
    // Qt's test input may give the double click alone: the same message.
    controle->Evenements.clear();
    QTest::mouseDClick(controle->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 20));
    EXPECT_EQ(controle->Evenements, (std::vector<std::string>{"dblclick", "double 40,20"}));

    controle->ControlStyle.Exclure(csDoubleClicks);
    controle->Evenements.clear();
    QTest::mouseDClick(fenetre, Qt::LeftButton, Qt::NoModifier, QPoint(30, 20), 1000);
    EXPECT_EQ(controle->Evenements,
              (std::vector<std::string>{"bas 30,20", "haut 30,20", "bas 30,20", "haut 30,20"}));
    delete controle;
}

// Each move asks the control for its cursor (WM_SETCURSOR): the control's Cursor unless its
// handler shows one of its own.
TEST_F(TControlesTest, EachMoveMakesACursorRequest) {
    auto* controle = new TSourisEssai(nullptr);
    controle->SetBounds(100, 50, 200, 100);
    controle->SetCursor(crIBeam);
    controle->CurseurDroite = crHSplit;
    controle->SetVisible(false);
    controle->Show();
    QWidget* w = controle->Widget();
    QCursor::setPos(w->mapToGlobal(QPoint(20, 20)));
    EnvoyerSouris(w, QEvent::MouseMove, {20, 20}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(controle->Evenements, std::vector<std::string>{"curseur"});
    EXPECT_EQ(w->cursor().shape(), Qt::IBeamCursor);
    QCursor::setPos(w->mapToGlobal(QPoint(150, 20)));
    EnvoyerSouris(w, QEvent::MouseMove, {150, 20}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w->cursor().shape(), Qt::SplitHCursor);
    QCursor::setPos(w->mapToGlobal(QPoint(20, 20)));
    EnvoyerSouris(w, QEvent::MouseMove, {20, 20}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w->cursor().shape(), Qt::IBeamCursor);
    delete controle;
}

TEST_F(TControlesTest, TheWheelGivesOneHundredTwentyANotchAndGoesUpWhenNotTaken) {
    auto* fenetre = new TWinControl(nullptr);
    auto* enfant = new TWinControl(nullptr);
    fenetre->SetBounds(0, 0, 200, 100);
    enfant->SetParent(fenetre);
    enfant->SetBounds(10, 10, 50, 50);
    std::vector<std::string> vus;
    bool prendre = false;
    enfant->OnMouseWheel = [&](TObject*, TShiftState, int32_t D, TPoint, bool& H) {
        vus.push_back("enfant " + std::to_string(D));
        H = prendre;
    };
    fenetre->OnMouseWheel = [&](TObject*, TShiftState, int32_t D, TPoint, bool& H) {
        vus.push_back("fenetre " + std::to_string(D));
        H = true;
    };
    fenetre->SetVisible(false);
    fenetre->Show();
    auto roue = [&](int ADelta) {
        QWidget* w = enfant->Widget();
        QWheelEvent e(QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))), QPoint(),
                      QPoint(0, ADelta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    };
    roue(-240);
    prendre = true;
    roue(120);
    EXPECT_EQ(vus, (std::vector<std::string>{"enfant -240", "fenetre -240", "enfant 120"}));
    delete fenetre;
}

TEST_F(TControlesTest, KeysBecomeKeyDownKeyPressAndKeyUp) {
    auto* fenetre = new TWinControl(nullptr);
    fenetre->SetBounds(0, 0, 100, 100);
    std::vector<std::string> vus;
    fenetre->OnKeyDown = [&](TObject*, uint16_t& K, TShiftState S) {
        vus.push_back("bas " + std::to_string(K) + (S.Contient(ssShift) ? " maj" : ""));
        if (K == VK_F2) K = 0;
    };
    fenetre->OnKeyPress = [&](TObject*, Char& C) { vus.push_back(std::string("car ") + char(C)); };
    fenetre->OnKeyUp = [&](TObject*, uint16_t& K, TShiftState) {
        vus.push_back("haut " + std::to_string(K));
    };
    QWidget* w = fenetre->Widget();
    auto touche = [&](QEvent::Type T, int K, Qt::KeyboardModifiers M, const QString& Texte) {
        QKeyEvent e(T, K, M, Texte);
        QApplication::sendEvent(w, &e);
    };
    touche(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
    touche(QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, "A");
    touche(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // A key set to 0 by KeyDown is taken, but its character still comes, as the system's.
    touche(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier, "");
    EXPECT_EQ(vus, (std::vector<std::string>{"bas 65 maj", "car A", "haut 65", "bas 13", "car \r",
                                             "bas 113"}));

    // The dialog step (the CN_ messages) sees the key first; taken there, nothing else
    // follows.
    int etapesDialogue = 0;
    const TWndMethod precedente = fenetre->WindowProc;
    fenetre->WindowProc = [&](TMessage& M) {
        if (M.Msg > CN_BASE) ++etapesDialogue;
        if (M.Msg == CN_KEYDOWN && M.WParam == VK_TAB) {
            M.Result = 1;
            return;
        }
        precedente(M);
    };
    vus.clear();
    touche(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_TRUE(vus.empty());
    EXPECT_EQ(etapesDialogue, 1);
    delete fenetre;
}

// A windowed control whose peer is Qt's own line edit, adopted as the standard controls do.
class TChampQtEssai : public TWinControl {
public:
    using TWinControl::TWinControl;
    QLineEdit* Champ() { return static_cast<QLineEdit*>(Widget()); }

protected:
    void CreerWidget() override { AdopterWidget(new QLineEdit); }
};

TEST_F(TControlesTest, AKeyTakenByOurDispatchNeverReachesTheAdoptedWidget) {
    auto* fenetre = new TWinControl(nullptr);
    fenetre->SetBounds(0, 0, 200, 100);
    auto* champ = new TChampQtEssai(nullptr);
    champ->SetParent(fenetre);
    champ->SetBounds(0, 0, 150, 24);
    std::vector<std::string> fenetreVoit;
    fenetre->OnKeyDown = [&](TObject*, uint16_t& K, TShiftState) {
        fenetreVoit.push_back(std::to_string(K));
    };
    // KeyDown takes Delete, Home and 'Z' (whose character still comes); KeyPress takes 'x'
    // and Backspace; '%' is taken by the focus unit's dispatch.
    champ->OnKeyDown = [](TObject*, uint16_t& K, TShiftState) {
        if (K == VK_DELETE || K == VK_HOME || K == 'Z') K = 0;
    };
    champ->OnKeyPress = [](TObject*, Char& C) {
        if (C == u'x' || C == 8) C = 0;
    };
    const TWndMethod precedente = champ->WindowProc;
    champ->WindowProc = [precedente](TMessage& M) {
        if (M.Msg == CN_CHAR && M.WParam == '%') {
            M.Result = 1;
            return;
        }
        precedente(M);
    };
    struct Cas {
        const char* Nom;
        const char* Avant;
        int CurseurAvant;
        Qt::Key Touche;
        const char* Texte;
        const char* Apres;
        int CurseurApres;
    };
    const Cas cas[] = {
        {"a typed letter is inserted", "ab", 2, Qt::Key_C, "c", "abc", 3},
        {"KeyPress #0 drops the letter", "ab", 2, Qt::Key_X, "x", "ab", 2},
        {"KeyDown 0 keeps the character", "ab", 2, Qt::Key_Z, "z", "abz", 3},
        {"a dialog-taken character is dropped", "ab", 2, Qt::Key_Percent, "%", "ab", 2},
        {"KeyDown 0 on a key without character", "ab", 0, Qt::Key_Delete, "", "ab", 0},
        {"a cursor key taken stays put", "ab", 2, Qt::Key_Home, "", "ab", 2},
        {"a cursor key not taken moves", "ab", 2, Qt::Key_Left, "", "ab", 1},
        {"Backspace taken as a character", "ab", 2, Qt::Key_Backspace, "\b", "ab", 2},
        {"End not taken moves to the end", "ab", 0, Qt::Key_End, "", "ab", 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        champ->Champ()->setText(QString::fromUtf8(c.Avant));
        champ->Champ()->setCursorPosition(c.CurseurAvant);
        QKeyEvent e(QEvent::KeyPress, c.Touche, Qt::NoModifier, QString::fromUtf8(c.Texte));
        QApplication::sendEvent(champ->Champ(), &e);
        EXPECT_EQ(champ->Champ()->text().toStdString(), c.Apres);
        EXPECT_EQ(champ->Champ()->cursorPosition(), c.CurseurApres);
    }
    // A key the line edit ignores does not climb to the parent's peer to be seen twice.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(champ->Champ(), &f5);
    EXPECT_TRUE(fenetreVoit.empty());
    delete fenetre;
}

TEST_F(TControlesTest, PaintsTheBackgroundTheControlAndItsWindowlessChildrenInPlace) {
    auto* surface = new TSurfaceEssai(nullptr);
    surface->SetBounds(0, 0, 60, 40);
    surface->SetBorderWidth(3);
    surface->SetColor(clWhite);
    auto* pastille = new TPastilleEssai(nullptr);
    pastille->SetParent(surface);
    pastille->SetBounds(10, 5, 8, 6);
    const QImage image = Rendu(surface->Widget());
    ASSERT_EQ(image.size(), QSize(60, 40));
    EXPECT_EQ(image.pixel(1, 1), Rgb(clWhite)) << "the border in the control's colour";
    EXPECT_EQ(image.pixel(3, 3), Rgb(clBlue));
    EXPECT_EQ(image.pixel(56, 36), Rgb(clBlue));
    // The child at its place inside the border, cut to its rectangle.
    EXPECT_EQ(image.pixel(13, 8), Rgb(clRed));
    EXPECT_EQ(image.pixel(20, 13), Rgb(clRed));
    EXPECT_EQ(image.pixel(21, 13), Rgb(clBlue));
    EXPECT_EQ(image.pixel(20, 14), Rgb(clBlue));
    EXPECT_EQ(image.pixel(12, 8), Rgb(clBlue));
    // Outside a paint the canvas measures text with the control's font.
    EXPECT_GT(pastille->Canvas()->TextExtent(u"Mesure").cx, 0);
    delete surface;
}

TEST_F(TControlesTest, TheInsetIsNonClientAndTheMouseEntersAndLeavesWindowlessChildren) {
    auto* fenetre = new TWinControl(nullptr);
    fenetre->SetBounds(0, 0, 200, 100);
    fenetre->SetBordureNonCliente({0, 20, 0, 0});
    auto* pastille = new TPastilleEssai(nullptr);
    pastille->SetParent(fenetre);
    pastille->SetBounds(10, 10, 20, 20);
    std::vector<std::string> vus;
    TWndMethod precedente = fenetre->WindowProc;
    bool legende = false;
    fenetre->WindowProc = [&](TMessage& M) {
        if (M.Msg == WM_NCHITTEST && legende) {
            M.Result = HTCAPTION;
            return;
        }
        precedente(M);
        if (M.Msg == WM_NCLBUTTONDOWN) vus.push_back("nc " + std::to_string(M.WParam));
        if (M.Msg == WM_LBUTTONDOWN) {
            const TPoint p = LParamVersPoint(M.LParam);
            vus.push_back("client " + std::to_string(p.X) + "," + std::to_string(p.Y));
        }
    };
    pastille->OnMouseEnter = [&](TObject*) { vus.push_back("entre"); };
    pastille->OnMouseLeave = [&](TObject*) { vus.push_back("sort"); };
    fenetre->SetVisible(false);
    fenetre->Show();
    QWidget* w = fenetre->Widget();
    // Above the client area: a non-client message with the hit-test code.
    Cliquer(w, {50, 5});
    // In the client area: client coordinates, the inset taken off.
    Cliquer(w, {50, 25});
    // The control's hit test decides, here a caption over the whole window.
    legende = true;
    Cliquer(w, {50, 60});
    legende = false;
    // Into the child (window point 15,35 is its 5,5) and out again.
    EnvoyerSouris(w, QEvent::MouseMove, {15, 35}, Qt::NoButton, Qt::NoButton);
    EnvoyerSouris(w, QEvent::MouseMove, {16, 36}, Qt::NoButton, Qt::NoButton);
    EnvoyerSouris(w, QEvent::MouseMove, {100, 60}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(vus, (std::vector<std::string>{"nc " + std::to_string(HTBORDER), "client 50,5",
                                             "nc " + std::to_string(HTCAPTION), "entre", "sort"}));
    EXPECT_FALSE(pastille->MouseInClient());
    delete fenetre;
}

// A form that previews the keys: Escape taken, the other keys passed on.
class TFicheApercuEssai : public TForm {
public:
    TFicheApercuEssai() : TForm(nullptr, CreateNew) { KeyPreview = true; }
    std::vector<std::string>* Vus = nullptr;
    void KeyDown(uint16_t& AKey, TShiftState AShift) override {
        Vus->push_back("apercu " + std::to_string(AKey));
        if (AKey == VK_ESCAPE) AKey = 0;
        TForm::KeyDown(AKey, AShift);
    }
};

TEST_F(TControlesTest, TheFormsPreviewSeesTheKeysBeforeTheControl) {
    auto* fenetre = new TFicheApercuEssai;
    auto* champ = new TWinControl(nullptr);
    champ->SetParent(fenetre);
    std::vector<std::string> vus;
    fenetre->Vus = &vus;
    champ->OnKeyDown = [&](TObject*, uint16_t& K, TShiftState) {
        vus.push_back("champ " + std::to_string(K));
    };
    champ->Perform(WM_KEYDOWN, 'B', 0);
    EXPECT_EQ(champ->Perform(WM_KEYDOWN, VK_ESCAPE, 0), 1);
    EXPECT_EQ(vus, (std::vector<std::string>{"apercu 66", "champ 66", "apercu 27"}));
    delete fenetre;
}

TEST_F(TControlesTest, DestroyedControlsAreToldToTheUnitsAndLeaveTheCapture) {
    static std::vector<const TControl*> detruits;
    static bool abonne = false;
    if (!abonne) {
        plateforme::AbonnerDestructionControles([](TControl* C) { detruits.push_back(C); });
        abonne = true;
    }
    detruits.clear();
    auto* fenetre = new TWinControl(nullptr);
    auto* pastille = new TPastilleEssai(nullptr);
    pastille->SetParent(fenetre);
    pastille->SetMouseCapture(true);
    const TControl* p = pastille;
    const TControl* f = fenetre;
    const HWND handle = fenetre->Handle();
    ASSERT_EQ(FindControl(handle), fenetre);
    delete fenetre;
    EXPECT_EQ(GetCaptureControl(), nullptr);
    EXPECT_EQ(detruits, (std::vector<const TControl*>{f, p}));
    // A freed control is not found by its handle any more.
    EXPECT_EQ(FindControl(handle), nullptr);
}

// The system clips a child window to its parent's client area: a child larger than its parent
// leaves what lies outside the client area (border width, non-client border, scroll bars) in
// the parent's own colours, while bevels and a group box's frame, drawn in the client area,
// are covered as they are there. Moved wholly inside, the child loses its mask; out again or
// the parent resized, it is cut to the new client area.
TEST_F(TControlesTest, AChildPeerIsCutToItsParentsClientArea) {
    struct TCas {
        const char* Nom;
        std::function<TWinControl*()> Creer;
        TColor Bordure; // the colour outside the client area, clNone: only not the child's
    };
    const TCas cas[] = {
        {"panel with a border width",
         [] {
             auto* p = new TPanel(nullptr);
             p->SetBevelOuter(bvNone);
             p->SetBorderWidth(6);
             return p;
         },
         clYellow},
        {"panel with bevels and a border width",
         [] {
             auto* p = new TPanel(nullptr);
             p->SetBevelOuter(bvRaised);
             p->SetBevelInner(bvLowered);
             p->SetBevelWidth(2);
             p->SetBorderWidth(3);
             return p;
         },
         clYellow},
        {"group box", [] { return static_cast<TWinControl*>(new TGroupBox(nullptr)); }, clNone},
        {"scroll box", [] { return static_cast<TWinControl*>(new TScrollBox(nullptr)); }, clNone},
        {"control with a non-client border",
         [] {
             auto* c = new TSurfaceEssai(nullptr);
             c->Teinte = clYellow;
             c->SetBordureNonCliente(TRect{5, 3, 7, 4});
             return static_cast<TWinControl*>(c);
         },
         clNone},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TWinControl* parent = c.Creer();
        parent->SetBounds(0, 0, 200, 120);
        parent->SetColor(clYellow);
        if (auto* p = dynamic_cast<TCustomControl*>(parent)) p->SetParentBackground(false);
        parent->SetCaption(u"");
        auto* enfant = new TSurfaceEssai(nullptr);
        enfant->Teinte = clRed;
        enfant->SetParent(parent);
        enfant->SetBounds(-20, -10, 400, 300);
        parent->Widget()->show();
        // What the system shows of the child: the client area, the bars taken from it.
        const TPoint origine = parent->ClientOrigin();
        const QPoint coin = parent->Widget()->mapFromGlobal(QPoint(origine.X, origine.Y));
        const QRect client(coin, QSize(parent->ClientWidth(), parent->ClientHeight()));
        ASSERT_FALSE(client.isEmpty());
        const QImage image = Rendu(parent->Widget());
        for (int32_t y = 0; y < image.height(); ++y)
            for (int32_t x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (client.contains(x, y))
                    ASSERT_EQ(pixel, Rgb(clRed)) << x << "," << y;
                else if (c.Bordure != clNone)
                    ASSERT_EQ(pixel, Rgb(c.Bordure)) << x << "," << y;
                else
                    ASSERT_NE(pixel, Rgb(clRed)) << x << "," << y;
            }
        const QPoint place = enfant->Widget()->pos();
        const bool coupe = client != parent->Widget()->rect();
        EXPECT_EQ(enfant->Widget()->mask().boundingRect(),
                  coupe ? client.translated(-place) : QRect());

        enfant->SetBounds(2, 2, 20, 20);
        EXPECT_TRUE(enfant->Widget()->mask().isEmpty());
        enfant->SetBounds(30, 40, 400, 300);
        parent->SetBounds(0, 0, 240, 150);
        const TPoint o2 = parent->ClientOrigin();
        const QRect client2(parent->Widget()->mapFromGlobal(QPoint(o2.X, o2.Y)),
                            QSize(parent->ClientWidth(), parent->ClientHeight()));
        const QRect attendu = client2.intersected(enfant->Widget()->geometry());
        EXPECT_EQ(enfant->Widget()->mask().boundingRect(),
                  coupe ? attendu.translated(-enfant->Widget()->pos()) : QRect());
        delete parent;
    }
}

} // namespace
