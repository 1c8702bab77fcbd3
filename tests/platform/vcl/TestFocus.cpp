// Focus and key dispatch of our own: Tab order and clicks moving the focus with the exit and
// enter notifications in order along the chains of parents, the form's key preview, dialog
// keys (default and cancel buttons, keys a control claims) and accelerators, the mouse
// capture and the non-client hit test. Qt's key and mouse events are sent to the peers as
// the offscreen platform delivers them.

#include "platform/vcl/Focus.h"

#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using TJournal = std::vector<std::string>;

std::string Nom(const TComponent* AComposant) {
    return plateforme::EnUtf8(AComposant->Name());
}

std::string NomMessage(uint32_t AMessage) {
    switch (AMessage) {
    case CM_ENTER:
        return "enter";
    case CM_EXIT:
        return "exit";
    case WM_SETFOCUS:
        return "setfocus";
    case WM_KILLFOCUS:
        return "killfocus";
    case WM_NCLBUTTONDOWN:
        return "nclbuttondown";
    case WM_NCLBUTTONUP:
        return "nclbuttonup";
    case WM_LBUTTONDOWN:
        return "lbuttondown";
    case WM_MOUSEMOVE:
        return "mousemove";
    case WM_CAPTURECHANGED:
        return "capturechanged";
    default:
        return std::to_string(AMessage);
    }
}

// Records the messages of the list that reach the control, then lets it handle them.
void Suivre(TControl* AControle, TJournal& AJournal, std::set<uint32_t> AMessages) {
    TWndMethod precedente = AControle->WindowProc;
    AControle->WindowProc = [AControle, &AJournal, AMessages, precedente](TMessage& AMessage) {
        if (AMessages.count(AMessage.Msg) != 0)
            AJournal.push_back(NomMessage(AMessage.Msg) + " " + Nom(AControle));
        precedente(AMessage);
    };
}

// A push button as the standard one answers the dialog messages: Enter when it is the default
// one, Escape when it cancels, its accelerator letter.
void FaireBouton(TWinControl* AControle, bool ADefaut, bool AAnnule, int& AClics) {
    TWndMethod precedente = AControle->WindowProc;
    AControle->WindowProc = [=, &AClics](TMessage& AMessage) {
        const bool touche =
            AMessage.Msg == CM_DIALOGKEY && ((ADefaut && AMessage.WParam == VK_RETURN) ||
                                             (AAnnule && AMessage.WParam == VK_ESCAPE));
        const bool lettre = AMessage.Msg == CM_DIALOGCHAR &&
                            IsAccel(static_cast<uint16_t>(AMessage.WParam), AControle->Caption());
        if ((touche || lettre) && AControle->CanFocus()) {
            ++AClics;
            AMessage.Result = 1;
            return;
        }
        precedente(AMessage);
    };
}

std::set<TWinControl*> gFichesApercu;
// The focus changes announced, while a test listens.
TJournal* gAnnonces = nullptr;

class Focus : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        static const bool abonne = [] {
            ::Focus::AbonnerChangementFocus([](TWinControl* AFiche, TWinControl* AControle) {
                if (gAnnonces != nullptr)
                    gAnnonces->push_back((AFiche != nullptr ? Nom(AFiche) : "-") + " " +
                                         (AControle != nullptr ? Nom(AControle) : "-"));
            });
            return true;
        }();
        (void)abonne;
        ::Focus::DefinirApercuClavier(
            [](TWinControl* AFiche) { return gFichesApercu.count(AFiche) != 0; });
        FFiche.reset(Creer(nullptr, u"Fiche", 0, 0, 400, 300, false));
        FPanneau1 = Creer(FFiche.get(), u"Panneau1", 0, 0, 200, 300, false);
        FSaisie1 = Creer(FPanneau1, u"Saisie1", 10, 10, 100, 20, true);
        FSaisie2 = Creer(FPanneau1, u"Saisie2", 10, 40, 100, 20, true);
        FPanneau2 = Creer(FFiche.get(), u"Panneau2", 200, 0, 200, 300, false);
        FSaisie3 = Creer(FPanneau2, u"Saisie3", 10, 10, 100, 20, true);
        FFiche->Widget()->show();
    }

    void TearDown() override {
        ReleaseCapture();
        gFichesApercu.clear();
        gAnnonces = nullptr;
        FFiche.reset();
    }

    TWinControl* Creer(TWinControl* AParent, const char16_t* ANom, int32_t AX, int32_t AY,
                       int32_t ALargeur, int32_t AHauteur, bool ATabStop) {
        auto* controle = new TWinControl(nullptr);
        controle->SetName(ANom);
        controle->SetBounds(AX, AY, ALargeur, AHauteur);
        controle->SetTabStop(ATabStop);
        if (AParent != nullptr) controle->SetParent(AParent);
        return controle;
    }

    void SuivreFocus(TJournal& AJournal) {
        for (TControl* c : {static_cast<TControl*>(FFiche.get()), static_cast<TControl*>(FPanneau1),
                            static_cast<TControl*>(FPanneau2), static_cast<TControl*>(FSaisie1),
                            static_cast<TControl*>(FSaisie2), static_cast<TControl*>(FSaisie3)})
            if (c != nullptr) Suivre(c, AJournal, {CM_ENTER, CM_EXIT});
    }

    // A key pressed and released on the peer of the control that has the focus.
    void Touche(int AToucheQt, Qt::KeyboardModifiers AModificateurs = Qt::NoModifier,
                const QString& ATexte = {}) {
        TWinControl* cible = ::Focus::ControleFocalise();
        QWidget* widget = (cible != nullptr ? cible : FFiche.get())->Widget();
        QKeyEvent appui(QEvent::KeyPress, AToucheQt, AModificateurs, ATexte);
        QApplication::sendEvent(widget, &appui);
        QKeyEvent relache(QEvent::KeyRelease, AToucheQt, AModificateurs, ATexte);
        QApplication::sendEvent(widget, &relache);
    }

    void Souris(QEvent::Type AType, TWinControl* AControle, QPoint APoint,
                Qt::MouseButton ABouton = Qt::LeftButton) {
        QWidget* widget = AControle->Widget();
        const Qt::MouseButtons boutons =
            AType == QEvent::MouseButtonRelease || AType == QEvent::MouseMove ? Qt::NoButton
                                                                              : ABouton;
        QMouseEvent evenement(AType, APoint, widget->mapToGlobal(QPointF(APoint)),
                              AType == QEvent::MouseMove ? Qt::NoButton : ABouton, boutons,
                              Qt::NoModifier);
        QApplication::sendEvent(widget, &evenement);
    }
    void Clic(TWinControl* AControle, QPoint APoint = {5, 5}) {
        Souris(QEvent::MouseButtonPress, AControle, APoint);
        Souris(QEvent::MouseButtonRelease, AControle, APoint);
    }

    TJournal FJournalDurable;
    std::unique_ptr<TWinControl> FFiche;
    TWinControl* FPanneau1 = nullptr;
    TWinControl* FPanneau2 = nullptr;
    TWinControl* FSaisie1 = nullptr;
    TWinControl* FSaisie2 = nullptr;
    TWinControl* FSaisie3 = nullptr;
};

// Each move leaves the controls the focus goes out of, innermost first, up to the first one
// that holds the new control, then enters from there down to it.
TEST_F(Focus, TabulationEtClicSortentPuisEntrentDansLOrdre) {
    TJournal journal;
    SuivreFocus(journal);
    int entrees = 0;
    FSaisie1->OnEnter = [&](TObject*) { ++entrees; };

    FSaisie1->SetFocus();
    EXPECT_EQ((TJournal{"enter Panneau1", "enter Saisie1"}), journal);
    EXPECT_EQ(1, entrees);
    EXPECT_EQ(FSaisie1, ::Focus::ControleFocalise());
    EXPECT_EQ(FSaisie1->Handle(), GetFocus());
    EXPECT_TRUE(FSaisie1->Focused());

    journal.clear();
    Touche(Qt::Key_Tab);
    EXPECT_EQ((TJournal{"exit Saisie1", "enter Saisie2"}), journal);

    journal.clear();
    Touche(Qt::Key_Tab);
    // Saisie2 (in Panneau1) to Saisie3 (in Panneau2): out of Panneau1, into Panneau2.
    EXPECT_EQ((TJournal{"exit Saisie2", "exit Panneau1", "enter Panneau2", "enter Saisie3"}),
              journal);
    EXPECT_EQ(FSaisie3, ::Focus::ControleActif(FFiche.get()));

    journal.clear();
    Touche(Qt::Key_Tab);
    // The order wraps round to the first control.
    EXPECT_EQ((TJournal{"exit Saisie3", "exit Panneau2", "enter Panneau1", "enter Saisie1"}),
              journal);

    journal.clear();
    Touche(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ((TJournal{"exit Saisie1", "exit Panneau1", "enter Panneau2", "enter Saisie3"}),
              journal);

    journal.clear();
    Clic(FSaisie2);
    EXPECT_EQ((TJournal{"exit Saisie3", "exit Panneau2", "enter Panneau1", "enter Saisie2"}),
              journal);
    EXPECT_EQ(FSaisie2, ::Focus::ControleFocalise());

    // A control outside the tab order keeps the focus where it is when clicked.
    journal.clear();
    Clic(FPanneau2, {150, 150});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(FSaisie2, ::Focus::ControleFocalise());
}

// A change of focus made from an exit notification wins: the first change sends nothing more.
TEST_F(Focus, ChangementDepuisUneSortieArreteLePremier) {
    TJournal journal;
    FSaisie1->SetFocus();
    SuivreFocus(journal);
    FSaisie1->OnExit = [&](TObject*) { FSaisie2->SetFocus(); };

    FSaisie3->SetFocus();
    EXPECT_EQ(FSaisie2, ::Focus::ControleFocalise());
    EXPECT_EQ(FSaisie2, ::Focus::ControleActif(FFiche.get()));
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ("exit Saisie1", journal.front());
    EXPECT_EQ("enter Saisie2", journal.back());
    for (const std::string& ligne : journal)
        EXPECT_EQ(std::string::npos, ligne.find("Saisie3")) << ligne;
}

// A control that goes while it has the focus leaves no trace: the next focus sends no exit
// to it, and its parent is left as the form's place.
TEST_F(Focus, ControleDetruitOublie) {
    TJournal annonces;
    gAnnonces = &annonces;
    FSaisie2->SetFocus();
    delete FSaisie2;
    EXPECT_EQ((TJournal{"Fiche Saisie2", "- -"}), annonces);
    FSaisie2 = nullptr;
    EXPECT_EQ(nullptr, ::Focus::ControleFocalise());
    EXPECT_EQ(FPanneau1, ::Focus::ControleActif(FFiche.get()));

    TJournal journal;
    SuivreFocus(journal);
    FSaisie3->SetFocus();
    EXPECT_EQ((TJournal{"exit Panneau1", "enter Panneau2", "enter Saisie3"}), journal);
}

// With KeyPreview the form sees each key before the focused control; a key the form clears
// goes no further. Without it the form sees nothing.
TEST_F(Focus, ApercuClavierDeLaFicheEnPremier) {
    TJournal journal;
    bool effacer = false;
    FFiche->OnKeyDown = [&](TObject*, uint16_t& AKey, TShiftState) {
        journal.push_back("fiche " + std::to_string(AKey));
        if (effacer) AKey = 0;
    };
    FFiche->OnKeyPress = [&](TObject*, Char& AKey) {
        journal.push_back("fiche '" + std::string(1, char(AKey)) + "'");
    };
    FSaisie1->OnKeyDown = [&](TObject*, uint16_t& AKey, TShiftState) {
        journal.push_back("saisie " + std::to_string(AKey));
    };
    FSaisie1->OnKeyPress = [&](TObject*, Char& AKey) {
        journal.push_back("saisie '" + std::string(1, char(AKey)) + "'");
    };
    FSaisie1->SetFocus();

    Touche(Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ((TJournal{"saisie 65", "saisie 'a'"}), journal);

    gFichesApercu.insert(FFiche.get());
    journal.clear();
    Touche(Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ((TJournal{"fiche 65", "saisie 65", "fiche 'a'", "saisie 'a'"}), journal);

    effacer = true;
    journal.clear();
    Touche(Qt::Key_F2);
    EXPECT_EQ((TJournal{"fiche 113"}), journal);
}

// Enter and Escape go to the default and cancel buttons before the focused control's own
// key handling, unless the control claims them; a key no button takes reaches the form's
// preview (where the forms close themselves on Escape).
TEST_F(Focus, EntreeEtEchapVersLesBoutonsParDefautEtAnnuler) {
    int ok = 0, annuler = 0;
    TWinControl* boutonOk = Creer(FFiche.get(), u"Ok", 250, 250, 60, 20, true);
    TWinControl* boutonAnnuler = Creer(FFiche.get(), u"Annuler", 320, 250, 60, 20, true);
    FaireBouton(boutonOk, true, false, ok);
    FaireBouton(boutonAnnuler, false, true, annuler);
    TJournal journal;
    FSaisie1->OnKeyDown = [&](TObject*, uint16_t& AKey, TShiftState) {
        journal.push_back("saisie " + std::to_string(AKey));
    };
    FSaisie1->SetFocus();

    Touche(Qt::Key_Return, Qt::NoModifier, "\r");
    Touche(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_EQ(1, ok);
    EXPECT_EQ(1, annuler);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(FSaisie1, ::Focus::ControleFocalise());

    // The control claims Enter (an in-place input does): it sees it, the button does not.
    TWndMethod precedente = FSaisie1->WindowProc;
    FSaisie1->WindowProc = [precedente](TMessage& AMessage) {
        if (AMessage.Msg == CM_WANTSPECIALKEY && AMessage.WParam == VK_RETURN) {
            AMessage.Result = 1;
            return;
        }
        precedente(AMessage);
    };
    Touche(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(1, ok);
    EXPECT_EQ((TJournal{"saisie 13"}), journal);

    // No cancel button any more: Escape reaches the form's preview.
    delete boutonAnnuler;
    gFichesApercu.insert(FFiche.get());
    FFiche->OnKeyDown = [&](TObject*, uint16_t& AKey, TShiftState) {
        journal.push_back("fiche " + std::to_string(AKey));
        if (AKey == VK_ESCAPE) AKey = 0;
    };
    journal.clear();
    Touche(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_EQ((TJournal{"fiche 27"}), journal);
    EXPECT_EQ(1, annuler);
}

TEST(Accelerateurs, LettreMarqueeParLePremierEtCommercialSeul) {
    struct TCas {
        char16_t Touche;
        const char16_t* Legende;
        bool Attendu;
    };
    const TCas cas[] = {
        {u'O', u"&Oui", true},          {u'o', u"&Oui", true},       {u'N', u"&Oui", false},
        {u'N', u"Oui &ou &Non", false}, // only the first single "&" counts
        {u'O', u"&&Oui", false},        {u'N', u"&&Oui &Non", true}, {u'E', u"Fin&", false},
        {u'X', u"Sans", false},         {u'E', u"&Éditer", false},   {u'É', u"&éditer", true},
    };
    for (const TCas& c : cas)
        EXPECT_EQ(c.Attendu, IsAccel(c.Touche, c.Legende))
            << plateforme::EnUtf8(c.Legende) << " / " << char(c.Touche);
}

// Alt and a letter click the button whose caption marks it, wherever the focus is; the plain
// letter does it too, except in a control that takes characters.
TEST_F(Focus, AccelerateurDesBoutons) {
    int oui = 0, non = 0;
    TWinControl* boutonOui = Creer(FFiche.get(), u"Oui", 250, 250, 60, 20, true);
    TWinControl* boutonNon = Creer(FFiche.get(), u"Non", 320, 250, 60, 20, true);
    boutonOui->SetCaption(u"&Oui");
    boutonNon->SetCaption(u"&Non");
    FaireBouton(boutonOui, false, false, oui);
    FaireBouton(boutonNon, false, false, non);
    TWndMethod precedente = FSaisie1->WindowProc;
    FSaisie1->WindowProc = [precedente](TMessage& AMessage) {
        if (AMessage.Msg == WM_GETDLGCODE) {
            AMessage.Result = DLGC_WANTCHARS;
            return;
        }
        precedente(AMessage);
    };
    FSaisie1->SetFocus();

    Touche(Qt::Key_N, Qt::AltModifier, "n");
    EXPECT_EQ(0, oui);
    EXPECT_EQ(1, non);
    Touche(Qt::Key_N, Qt::NoModifier, "n");
    EXPECT_EQ(1, non);

    FSaisie2->SetFocus();
    Touche(Qt::Key_O, Qt::NoModifier, "o");
    EXPECT_EQ(1, oui);
}

// Under the capture the mouse messages come to the holder wherever the pointer is; the holder
// is told when it loses the capture.
TEST_F(Focus, CaptureDeLaSouris) {
    TJournal journal;
    Suivre(FSaisie1, journal, {WM_MOUSEMOVE, WM_CAPTURECHANGED});
    Suivre(FSaisie3, journal, {WM_MOUSEMOVE});

    FSaisie1->SetMouseCapture(true);
    EXPECT_EQ(FSaisie1, GetCaptureControl());
    EXPECT_EQ(FSaisie1->Handle(), GetCapture());
    Souris(QEvent::MouseMove, FSaisie3, {4, 4});
    EXPECT_EQ((TJournal{"mousemove Saisie1"}), journal);

    journal.clear();
    EXPECT_EQ(FSaisie1->Handle(), SetCapture(FSaisie2->Handle()));
    EXPECT_EQ((TJournal{"capturechanged Saisie1"}), journal);
    EXPECT_EQ(FSaisie2, GetCaptureControl());

    ReleaseCapture();
    EXPECT_EQ(nullptr, GetCapture());
    journal.clear();
    Souris(QEvent::MouseMove, FSaisie3, {4, 4});
    EXPECT_EQ((TJournal{"mousemove Saisie3"}), journal);
}

// A control with a non-client border: the default hit test tells the client from the border;
// a press on the border comes as a non-client message with the screen point, never as a
// client press; a control may answer its own zones (an edit's icon zone on its right).
TEST_F(Focus, ZoneNonClienteEtTestDePosition) {
    TWinControl* cadre = Creer(FFiche.get(), u"Cadre", 250, 50, 100, 40, false);
    cadre->SetBordureNonCliente(TRect{6, 6, 6, 6});
    const TPoint origine = cadre->ClientOrigin();
    struct TCas {
        TPoint Point; // relative to the client origin
        LRESULT Attendu;
    };
    // The client area is 88 x 28 at (6, 6) of the 100 x 40 window.
    for (const TCas& c :
         {TCas{{0, 0}, HTCLIENT}, TCas{{87, 27}, HTCLIENT}, TCas{{-1, 10}, HTBORDER},
          TCas{{88, 10}, HTBORDER}, TCas{{10, 33}, HTBORDER}, TCas{{-6, -6}, HTBORDER},
          TCas{{94, 10}, HTNOWHERE}, TCas{{10, -7}, HTNOWHERE}})
        EXPECT_EQ(c.Attendu,
                  cadre->Perform(WM_NCHITTEST, 0,
                                 PointVersLParam(origine.X + c.Point.X, origine.Y + c.Point.Y)))
            << c.Point.X << "," << c.Point.Y;

    TJournal journal;
    Suivre(cadre, journal, {WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_LBUTTONDOWN});
    LPARAM pointRecu = 0;
    WPARAM zoneRecue = 0;
    TWndMethod precedente = cadre->WindowProc;
    cadre->WindowProc = [&, precedente](TMessage& AMessage) {
        if (AMessage.Msg == WM_NCLBUTTONDOWN) {
            pointRecu = AMessage.LParam;
            zoneRecue = AMessage.WParam;
        }
        precedente(AMessage);
    };
    // The peer covers the bounds: (1, 1) is on the border, (50, 20) inside the client area
    // (the border is wide enough for the frame Qt's offscreen windows add to the top-level's
    // place).
    Clic(cadre, {1, 1});
    Clic(cadre, {50, 20});
    EXPECT_EQ((TJournal{"nclbuttondown Cadre", "nclbuttonup Cadre", "lbuttondown Cadre"}), journal);
    EXPECT_EQ(static_cast<WPARAM>(HTBORDER), zoneRecue);
    const QPoint ecran = cadre->Widget()->mapToGlobal(QPoint(1, 1));
    EXPECT_EQ(PointVersLParam(ecran.x(), ecran.y()), pointRecu);
}

} // namespace

namespace {

// A frame change asks the control for its client rectangle (an edit keeping an icon zone on
// its right); the inset follows, and so does the default hit test of that zone.
TEST_F(Focus, CadreRecalculeParLeControle) {
    TWinControl* saisie = Creer(FFiche.get(), u"Icone", 250, 100, 100, 20, true);
    TWndMethod precedente = saisie->WindowProc;
    saisie->WindowProc = [&, saisie, precedente](TMessage& AMessage) {
        precedente(AMessage);
        if (AMessage.Msg == WM_NCCALCSIZE) {
            auto* parametres = reinterpret_cast<NCCALCSIZE_PARAMS*>(AMessage.LParam);
            parametres->rgrc[0].Right -= 18;
            AMessage.Result = 0;
        }
    };
    ::Focus::RecalculerCadre(saisie);
    EXPECT_EQ((TRect{0, 0, 18, 0}), saisie->BordureNonCliente());
    EXPECT_EQ(82, saisie->ClientWidth());
    const TPoint origine = saisie->ClientOrigin();
    EXPECT_EQ(HTBORDER,
              saisie->Perform(WM_NCHITTEST, 0, PointVersLParam(origine.X + 90, origine.Y + 5)));
    EXPECT_EQ(HTCLIENT,
              saisie->Perform(WM_NCHITTEST, 0, PointVersLParam(origine.X + 80, origine.Y + 5)));
}

} // namespace

namespace {

// The arrows move among the focused control's siblings, round within its parent, whatever
// their TabStop.
TEST_F(Focus, FlechesEntreLesControlesDuMemeParent) {
    FSaisie2->SetTabStop(false);
    FSaisie1->SetFocus();
    Touche(Qt::Key_Right);
    EXPECT_EQ(FSaisie2, ::Focus::ControleFocalise());
    Touche(Qt::Key_Down);
    EXPECT_EQ(FSaisie1, ::Focus::ControleFocalise());
    Touche(Qt::Key_Left);
    EXPECT_EQ(FSaisie2, ::Focus::ControleFocalise());
    // Tab still skips the control outside the tab order.
    FSaisie1->SetFocus();
    Touche(Qt::Key_Tab);
    EXPECT_EQ(FSaisie3, ::Focus::ControleFocalise());
}

// In an active window Qt's focus follows ours and sends its own focus events: each control
// still gets one WM_KILLFOCUS or WM_SETFOCUS. When Qt moves its focus by itself (a native
// control clicked), ours follows with the notifications in order.
TEST_F(Focus, FocusDeQtAuPasDuNotre) {
    QWidget* fenetre = FFiche->Widget();
    fenetre->activateWindow();
    QApplication::setActiveWindow(fenetre);
    QApplication::processEvents();
    if (QApplication::activeWindow() != fenetre)
        GTEST_SKIP() << "the platform gives no window the activation";

    // Qt's focus events go on until the controls are gone: the journal lives as long.
    TJournal& journal = FJournalDurable;
    for (TWinControl* c : {FSaisie1, FSaisie2, FSaisie3})
        Suivre(c, journal, {WM_SETFOCUS, WM_KILLFOCUS, CM_ENTER, CM_EXIT});
    FSaisie1->SetFocus();
    EXPECT_EQ(FSaisie1->Widget(), QApplication::focusWidget());
    FSaisie2->SetFocus();
    EXPECT_EQ((TJournal{"setfocus Saisie1", "enter Saisie1", "killfocus Saisie1",
                        "setfocus Saisie2", "exit Saisie1", "enter Saisie2"}),
              journal);

    journal.clear();
    FSaisie3->Widget()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(FSaisie3, ::Focus::ControleFocalise());
    EXPECT_EQ((TJournal{"killfocus Saisie2", "setfocus Saisie3", "exit Saisie2", "enter Saisie3"}),
              journal);
}

} // namespace
