// The toolkit's edit: its fixed height at 96 and 144 dpi, the placeholder painted and brought
// back, the info tip shown for refused keys and pastes and hidden on the test's clock or when
// the form moves, the icon zone (its frame, hit test, press, release and the press ended by
// moving away), Enter as a modal answer, the triple click and the label look.

#include "CommunProduits/Affichage/controls/KtComCtrls.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtInfoTypeWindow.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/CouleursQt.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/PressePapiers.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// U+F073 lies in Unicode's private use area, so what is drawn depends entirely on the font.
constexpr Char kGlypheCalendrier[] = u"\uF073";

// Gives each test a visible form and a clock it moves by hand, so timeouts are reached without
// waiting. The helpers create edits owned by the form, type keys as the system would, and read the
// painted result back from the widget.
class SaisieKt : public ::testing::Test {
protected:
    void SetUp() override {
        // Created before the application and released after it, so the clock is in place during
        // the whole life of the controls and their timers.
        Horloge = std::make_unique<essais::THorlogeEssai>();
        App = Creer<TApplication>(nullptr);
        Police = InstallerPoliceTessFont();
        Forme = Creer<TForm>(App, CreateNew);
        Forme->SetBounds(100, 100, 420, 160);
        Forme->Show();
    }
    void TearDown() override {
        FreeAndNil(App);
        // Removed only once the application and its controls are gone, since they may still draw
        // with this font, and only if installing it gave a handle.
        if (Police) RemoveFontMemResourceEx(Police);
        Horloge.reset();
    }
    TKtEdit* Nouveau(int32_t ALeft, int32_t ATop, int32_t AWidth = 160) {
        auto* e = Creer<TKtEdit>(Forme);
        e->SetParent(Forme);
        e->SetBounds(ALeft, ATop, AWidth, 20);
        return e;
    }
    // Uses EXPECT because a function that returns a value cannot contain the ASSERT macros.
    TKtEdit* Focalise() {
        TKtEdit* e = Nouveau(20, 20);
        e->SetFocus();
        EXPECT_TRUE(e->Focused());
        return e;
    }
    // The columns inside the frame holding pixels other than the background's.
    static std::vector<int> Encre(TKtEdit* AEdit) {
        // The scan leaves out two pixels on each side, the width of the frame, and masks the alpha
        // byte so that only the colours are compared. Columns come out in increasing order, so
        // front() and back() are the left and right ends of the ink.
        const QImage image = AEdit->Widget()->grab().toImage();
        const QRgb fond = plateforme::CouleurQColor(AEdit->Color()).rgb() & 0xFFFFFF;
        std::vector<int> r;
        for (int x = 2; x < image.width() - 2; ++x)
            for (int y = 2; y < image.height() - 2; ++y)
                if ((image.pixel(x, y) & 0xFFFFFF) != fond) {
                    r.push_back(x);
                    // One differing pixel is enough, so each column is listed once at most.
                    break;
                }
        return r;
    }
    // A key as the system types it: Ctrl with a letter gives its control character.
    static void Touche(TKtEdit* AEdit, Qt::Key AKey, Qt::KeyboardModifiers AModifiers = {}) {
        // keyToAscii gives 0 for a key without a character, and the event then carries an empty
        // text.
        QString texte =
            QTest::keyToAscii(AKey) ? QString(QChar(QTest::keyToAscii(AKey))) : QString();
        // Counts from 1 at A: Ctrl+C gives 3 and Ctrl+V gives 22, the usual control characters.
        if ((AModifiers & Qt::ControlModifier) && AKey >= Qt::Key_A && AKey <= Qt::Key_Z)
            texte = QString(QChar(AKey - Qt::Key_A + 1));
        QTest::sendKeyEvent(QTest::Press, AEdit->Widget(), AKey, texte, AModifiers);
        QTest::sendKeyEvent(QTest::Release, AEdit->Widget(), AKey, texte, AModifiers);
    }

    std::unique_ptr<essais::THorlogeEssai> Horloge;
    TApplication* App = nullptr;
    TForm* Forme = nullptr;
    void* Police = nullptr;
};

// --- height and look ---

TEST_F(SaisieKt, LaHauteurResteCelleDuToolkitQuoiQueDemandeLaMiseEnPage) {
    TKtEdit* e = Nouveau(10, 10);
    EXPECT_EQ(20, e->Height());
    e->SetHeight(50);
    EXPECT_EQ(20, e->Height());
    e->SetBounds(10, 10, 200, 7);
    EXPECT_EQ(20, e->Height());
    EXPECT_EQ(200, e->Width());
    // Anchored to the top and the bottom, an ordinary control would grow by the form's 140 extra
    // pixels. This one must stay at 20.
    e->SetAnchors(TAnchors{akLeft, akTop, akBottom});
    Forme->SetHeight(300);
    EXPECT_EQ(20, e->Height());
    EXPECT_EQ(u"Arial", e->Font()->Name());
    EXPECT_TRUE(e->Font()->Style().Contient(fsBold));
    EXPECT_EQ(0xE47501, e->CouleurCadreFocus());
}

TEST_F(SaisieKt, LaHauteurSuitLaResolutionA144Dpi) {
    if (essais::AvecEcrans("144")) return;
    TKtEdit* e = Nouveau(10, 10);
    KtControlsUtils::AmenerAEchelle(e, KtControlsUtils::DpiCourant());
    EXPECT_EQ(144, e->CurrentPPI());
    // 20 pixels at 96 dpi make 20 × 144 / 96 = 30. Asking for 20 below must give 30 again, which
    // shows that the fixed height follows the resolution.
    EXPECT_EQ(30, KtComCtrls::HauteurParDefaut(e));
    EXPECT_EQ(30, e->Height());
    e->SetHeight(20);
    EXPECT_EQ(30, e->Height());
    e->SetTexteIndicatif(u"Nom du poste");
    essais::CapturerEcran("saisie-144");
}

TEST_F(SaisieKt, LaLectureSeuleEtLaDesactivationGrisentLeFond) {
    TKtEdit* e = Nouveau(10, 10);
    EXPECT_EQ(KtJeuxCouleurs::CouleurFondSaisie(false), e->Color());
    // Read-only and disabled are tried one at a time, each undone before the other, so each is
    // seen to grey the background by itself.
    e->SetReadOnly(true);
    EXPECT_EQ(KtJeuxCouleurs::CouleurFondSaisie(true), e->Color());
    e->SetReadOnly(false);
    e->SetEnabled(false);
    EXPECT_EQ(KtJeuxCouleurs::CouleurFondSaisie(true), e->Color());
    e->SetEnabled(true);
    EXPECT_EQ(KtJeuxCouleurs::CouleurFondSaisie(false), e->Color());
}

TEST_F(SaisieKt, AfficherCommeLibelleUneSeuleFois) {
    TKtEdit* e = Nouveau(10, 40);
    e->AfficherCommeLibelle();
    // The second call must change nothing. The edit moves down by 3 once, from 40 to 43; moved
    // twice, it would be at 46.
    e->AfficherCommeLibelle();
    EXPECT_EQ(43, e->Top());
    EXPECT_TRUE(e->ReadOnly());
    EXPECT_EQ(bsNone, e->BorderStyle());
    EXPECT_EQ(KtJeuxCouleurs::CouleurFondPanneau(), e->Color());
    // With seClient the style would paint the client area. Without it the edit's own Color, here
    // the panel's, is what shows.
    EXPECT_FALSE(e->StyleElements.Contient(seClient));
}

// --- placeholder ---

TEST_F(SaisieKt, LIndicatifEstPeintSelonLAlignementEtRevientAuRelachement) {
    struct Cas {
        TAlignment Alignement;
        const char* Nom;
    };
    for (const Cas& c :
         {Cas{taLeftJustify, "gauche"}, Cas{taRightJustify, "droite"}, Cas{taCenter, "centre"}}) {
        SCOPED_TRACE(c.Nom);
        TKtEdit* e = Nouveau(20, 20, 200);
        e->SetAlignment(c.Alignement);
        e->SetTexteIndicatif(u"Rechercher");
        const std::vector<int> encre = Encre(e);
        ASSERT_FALSE(encre.empty());
        auto mesure = plateforme::CanevasDeMesure();
        mesure->SetFont(e->Font());
        // The expected width is measured in italic, the style the placeholder is drawn in. The
        // upright font would give another width and wrong ends.
        mesure->Font()->SetStyle(TFontStyles{fsItalic});
        const int largeur = mesure->TextWidth(u"Rechercher");
        // The client area starts after the 2-pixel frame; the ink within a pixel or two of
        // the pen's start.
        const int client = e->ClientWidth();
        // The pen's start in client coordinates. At 200 pixels wide the client is 196, so a text
        // of 60 starts at 4 on the left, 196 - 60 - 3 = 133 on the right, or 2 + 97 - 30 - 2 = 67
        // in the centre. The checks add 2 for the frame.
        int x = 4;
        if (c.Alignement == taRightJustify) x = client - largeur - 3;
        if (c.Alignement == taCenter) x = 2 + (client - 2) / 2 - largeur / 2 - 2;
        EXPECT_NEAR(2 + x, encre.front(), 2);
        EXPECT_NEAR(2 + x + largeur, encre.back(), 3);
        // The next edit goes to the same place, so this one is removed first.
        e->Free();
    }

    // Focused, Qt paints the caret: the placeholder is told by its extent.
    TKtEdit* e = Focalise();
    e->SetTexteIndicatif(u"Rechercher");
    ASSERT_FALSE(Encre(e).empty());
    // The word reaches beyond column 40, while the caret or a single letter stays below 20. The
    // gap between the two thresholds absorbs small differences in drawing.
    EXPECT_GT(Encre(e).back(), 40);
    Touche(e, Qt::Key_A);
    EXPECT_EQ(u"a", e->Text());
    EXPECT_LT(Encre(e).back(), 20) << "a text hides the placeholder";
    Touche(e, Qt::Key_Backspace);
    EXPECT_EQ(u"", e->Text());
    EXPECT_GT(Encre(e).back(), 40) << "back once the text is gone";
    essais::CapturerEcran("indicatif");
}

// --- info tip ---

TEST_F(SaisieKt, UnChampEnLectureSeuleRefuseLesLettresMaisPasLesTouchesDeNavigation) {
    // A key, its modifiers, and whether it must bring up the tip. Ctrl+C is among the silent ones
    // because copying does not alter the text.
    struct Cas {
        Qt::Key Touche;
        Qt::KeyboardModifiers Modificateurs;
        bool Bulle;
    };
    TKtEdit* e = Focalise();
    e->SetReadOnly(true);
    for (const Cas& c :
         {Cas{Qt::Key_A, Qt::NoModifier, true}, Cas{Qt::Key_Tab, Qt::NoModifier, false},
          Cas{Qt::Key_Return, Qt::NoModifier, false}, Cas{Qt::Key_Escape, Qt::NoModifier, false},
          Cas{Qt::Key_C, Qt::ControlModifier, false}}) {
        SCOPED_TRACE(static_cast<int>(c.Touche));
        // Tab may have taken the focus away in an earlier row, and without it no tip would appear.
        e->SetFocus();
        e->ShowInfoTip(u"");
        Touche(e, c.Touche, c.Modificateurs);
        ASSERT_EQ(c.Bulle, e->InfoTipVisible());
        if (c.Bulle) {
            EXPECT_EQ(u"Ce champ ne peut pas être modifié", e->FenetreBulle()->Caption());
        }
    }
    EXPECT_EQ(u"", e->Text());
    Touche(e, Qt::Key_B);
    ASSERT_TRUE(e->InfoTipVisible());
    essais::CapturerEcran("bulle-lecture-seule");
}

TEST_F(SaisieKt, UnCollageTropLongEstSignaleAvecLaLimite) {
    TKtEdit* e = Focalise();
    e->SetMaxLength(5);
    e->SetText(u"abc");
    // With the caret after "abc" and a limit of 5, only two characters of "defgh" fit, hence
    // "abcde". The message quotes the limit, 5, not the number of characters pasted.
    e->SetSelStart(3);
    Clipboard()->SetAsText(u"defgh");
    Touche(e, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(e->InfoTipVisible());
    EXPECT_EQ(u"Le nombre de caractères étant limité, seuls les 5 premiers ont été pris en compte",
              e->FenetreBulle()->Caption());
    EXPECT_EQ(u"abcde", e->Text());

    // A paste that fits shows nothing and hides the tip.
    e->SetText(u"");
    Clipboard()->SetAsText(u"de");
    Touche(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(e->InfoTipVisible());
}

TEST_F(SaisieKt, LaBulleDisparaitApresCinqSecondesOuQuandLaFormeBouge) {
    TKtEdit* e = Focalise();
    // The spaces around the message must be gone from the tip's caption.
    e->ShowInfoTip(u"  Valeur refusée  ");
    ASSERT_TRUE(e->InfoTipVisible());
    EXPECT_EQ(u"Valeur refusée", e->FenetreBulle()->Caption());
    // The tip starts to the right of the edit, one scroll bar's width beyond it.
    const TPoint origine = e->ClientOrigin();
    EXPECT_EQ(origine.X + e->Width() + GetSystemMetricsForDpi(SM_CXVSCROLL, 96),
              e->FenetreBulle()->Left());
    // A second tip keeps the first one's deadline.
    Horloge->Avancer(3000);
    e->ShowInfoTip(u"Autre message");
    // 3000 + 1900 = 4900 ms since the first tip, still under five seconds; the 100 ms below reach
    // 5000. Had the second message restarted the delay, the tip would last until 8000.
    Horloge->Avancer(1900);
    EXPECT_TRUE(e->InfoTipVisible());
    Horloge->Avancer(100);
    EXPECT_FALSE(e->InfoTipVisible());
    EXPECT_EQ(nullptr, e->FenetreBulle());

    e->ShowInfoTip(u"Valeur refusée");
    ASSERT_TRUE(e->InfoTipVisible());
    // Moving the form does not have to hide the tip at once: the check comes after the 100 ms that
    // let the edit notice the new position.
    Forme->SetLeft(Forme->Left() + 30);
    Horloge->Avancer(100);
    EXPECT_FALSE(e->InfoTipVisible()) << "the form moved";
}

TEST_F(SaisieKt, SansFocusOuFormeCacheeAucuneBulle) {
    TKtEdit* e = Nouveau(20, 20);
    e->ShowInfoTip(u"Valeur refusée");
    EXPECT_FALSE(e->InfoTipVisible()) << "not focused";
    e->SetFocus();
    Forme->Hide();
    // With the form hidden, the request must be dropped quietly, without an exception and without
    // a tip.
    EXPECT_NO_THROW(e->ShowInfoTip(u"Valeur refusée"));
    EXPECT_FALSE(e->InfoTipVisible());
}

// --- icon zone ---

TEST_F(SaisieKt, LaZoneIconeRetrecitLeClientEtRepondAuTestDeZone) {
    TKtEdit* e = Nouveau(20, 20, 160);
    EXPECT_EQ(156, e->ClientWidth()) << "the 2-pixel frame";
    EXPECT_FALSE(e->ZoneIconeExiste());
    e->SetIcone(kGlypheCalendrier, clNone);
    ASSERT_TRUE(e->ZoneIconeExiste());
    const int32_t client = e->ClientWidth();
    EXPECT_LT(client, 156);
    // In window coordinates the client begins at 2, so it ends at client + 2, where the icon zone
    // starts. The zone stops at 160 - 2 = 158 and runs from 2 to 18 in a height of 20.
    EXPECT_EQ((TRect{client + 2, 2, 158, 18}), e->RectIcone());
    const TPoint o = e->ClientOrigin();
    // The point is in screen coordinates, 3 pixels past the client's right edge. HTBORDER tells
    // the system that the zone is not part of the client area; 3 pixels before that edge the
    // answer is HTCLIENT.
    EXPECT_EQ(HTBORDER, e->Perform(WM_NCHITTEST, 0, PointVersLParam(o.X + client + 3, o.Y + 5)));
    EXPECT_EQ(HTCLIENT, e->Perform(WM_NCHITTEST, 0, PointVersLParam(o.X + client - 3, o.Y + 5)));
    e->EffacerIcone();
    EXPECT_EQ(156, e->ClientWidth());
    EXPECT_FALSE(e->ZoneIconeExiste());
}

TEST_F(SaisieKt, UnClicDansLaZoneIconeEnfonceEtRelache) {
    TKtEdit* e = Nouveau(20, 20, 160);
    e->SetIcone(kGlypheCalendrier, clNone);
    std::vector<String> journal;
    e->OnButtonDown = [&](TObject*) { journal.push_back(u"enfonce"); };
    e->OnButtonUp = [&](TObject*) { journal.push_back(u"relache"); };
    const TRect icone = e->RectIcone();
    const QPoint p(icone.Left + icone.Width() / 2, icone.Top + icone.Height() / 2);
    // The synthetic press goes straight to the widget, while the edit also follows the real cursor
    // and ends a press when it moves away. The cursor is therefore placed on the zone first.
    SetCursorPos(e->Widget()->mapToGlobal(p).x(), e->Widget()->mapToGlobal(p).y());
    QTest::mousePress(e->Widget(), Qt::LeftButton, {}, p);
    // Lets the queued messages run before the pressed state is read.
    essais::THorlogeEssai::Pomper();
    EXPECT_TRUE(e->BoutonEnfonce());
    QTest::mouseRelease(e->Widget(), Qt::LeftButton, {}, p);
    essais::THorlogeEssai::Pomper();
    EXPECT_EQ((std::vector<String>{u"enfonce", u"relache"}), journal);
    EXPECT_FALSE(e->BoutonEnfonce());
    EXPECT_TRUE(e->Focused()) << "the release gives the focus";
    essais::CapturerEcran("zone-icone");

    // A click in the client area is no press.
    journal.clear();
    QTest::mouseClick(e->Widget(), Qt::LeftButton, {}, QPoint(10, 10));
    essais::THorlogeEssai::Pomper();
    EXPECT_TRUE(journal.empty());
}

TEST_F(SaisieKt, SEloignerDeLaZoneEnfonceeLaRelacheAuTicSuivant) {
    TKtEdit* e = Nouveau(20, 20, 160);
    e->SetIcone(kGlypheCalendrier, clNone);
    int relache = 0;
    e->OnButtonUp = [&](TObject*) { ++relache; };
    const TRect icone = e->RectIcone();
    const QPoint p(icone.Left + 3, icone.Top + 3);
    const QPoint global = e->Widget()->mapToGlobal(p);
    SetCursorPos(global.x(), global.y());
    QTest::mousePress(e->Widget(), Qt::LeftButton, {}, p);
    essais::THorlogeEssai::Pomper();
    ASSERT_TRUE(e->BoutonEnfonce());
    Horloge->Avancer(100);
    EXPECT_TRUE(e->BoutonEnfonce()) << "the cursor is where it pressed";
    // Only the cursor moves and no mouse event is sent, so it is the next tick of the clock that
    // has to find it gone.
    SetCursorPos(global.x() + 40, global.y());
    Horloge->Avancer(100);
    EXPECT_FALSE(e->BoutonEnfonce());
    EXPECT_EQ(1, relache) << "while the button is still held";
    QTest::mouseRelease(e->Widget(), Qt::LeftButton, {}, p);
    essais::THorlogeEssai::Pomper();
    // The press already ended when the cursor left, so the real release must not raise OnButtonUp
    // a second time.
    EXPECT_EQ(1, relache);
}

TEST_F(SaisieKt, UneImageVideMasqueLaZoneMemeAvecUnGlyphe) {
    TKtEdit* e = Nouveau(20, 20);
    e->SetIcone(kGlypheCalendrier, clNone);
    // The empty image wins over the glyph set just before, so the zone disappears and the client
    // gets back the full width less the frame's 4 pixels.
    e->SetIconeImage(std::make_unique<TKtPngImage>());
    EXPECT_FALSE(e->ZoneIconeExiste());
    EXPECT_EQ(e->Width() - 4, e->ClientWidth());
}

// --- keyboard and mouse ---

TEST_F(SaisieKt, EntreeRendUnResultatModal) {
    // Resultat is what the handler answers, Pris the message's result, 1 when the edit swallows
    // Enter, and Sorties the number of OnExit calls expected. Answering mrNone swallows the key,
    // mrOk raises the exit once, and mrCancel does neither.
    struct Cas {
        TModalResult Resultat;
        LRESULT Pris;
        int Sorties;
    };
    // Not swallowed, Enter gets the standard handling: the form has no default button.
    for (const Cas& c : {Cas{mrNone, 1, 0}, Cas{mrOk, 0, 1}, Cas{mrCancel, 0, 0}}) {
        SCOPED_TRACE(c.Resultat);
        TKtEdit* e = Nouveau(20, 20);
        int sorties = 0;
        // No expected answer has this value, so reading mrOk afterwards proves that the handler
        // ran and was offered mrOk.
        TModalResult recu = -1;
        e->OnModalResult = [&](TObject*, TModalResult& AResultat) {
            recu = AResultat;
            AResultat = c.Resultat;
        };
        e->OnExit = [&](TObject*) { ++sorties; };
        EXPECT_EQ(c.Pris, e->Perform(CN_KEYDOWN, VK_RETURN, 0));
        EXPECT_EQ(mrOk, recu);
        EXPECT_EQ(c.Sorties, sorties);
        e->Free();
    }
}

// The messages themselves: Qt's line edit keeps a triple click of its own on real time.
TEST_F(SaisieKt, UnTripleClicSelectionneTout) {
    // Delai is the time in milliseconds between the double click and the third press. Selection is
    // 15, the length of the whole text, when the press counts as a triple click, and 0 when it
    // comes too late.
    struct Cas {
        uint64_t Delai;
        int32_t Selection;
    };
    TKtEdit* e = Focalise();
    e->SetText(u"poste1 ecole fr");
    // The limit itself is included: a third press exactly at the double click time still selects
    // everything, and 100 ms later it no longer does.
    for (const Cas& c :
         {Cas{100, 15}, Cas{GetDoubleClickTime(), 15}, Cas{GetDoubleClickTime() + 100, 0}}) {
        SCOPED_TRACE(c.Delai);
        // Drops the selection left by the previous row, which could otherwise pass for the result
        // of this one.
        e->SetSelStart(2);
        e->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, PointVersLParam(12, 10));
        Horloge->Sauter(c.Delai);
        e->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointVersLParam(12, 10));
        e->Perform(WM_LBUTTONUP, 0, PointVersLParam(12, 10));
        EXPECT_EQ(c.Selection, e->SelLength());
    }
    // A click without a double click before it selects nothing.
    e->SetSelStart(2);
    e->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointVersLParam(12, 10));
    EXPECT_EQ(0, e->SelLength());
}

TEST_F(SaisieKt, LaSortieValideEtLaPerteDeFocusPrevient) {
    TKtEdit* e = Focalise();
    TKtEdit* autre = Nouveau(20, 60);
    std::vector<String> journal;
    e->OnExit = [&](TObject*) { journal.push_back(u"exit"); };
    e->OnValidate = [&](TObject*, bool& AValide, String& AErreur) {
        // Records "validate" only if the handler is entered with a valid state and an empty
        // message; otherwise the "?" makes the comparison of the journal fail.
        journal.push_back(AValide && AErreur.empty() ? u"validate" : u"?");
        AValide = false;
    };
    e->OnKillFocus = [&](TObject*) { journal.push_back(u"killfocus"); };
    EXPECT_TRUE(e->Entre());
    autre->SetFocus();
    EXPECT_FALSE(e->Entre());
    // As the system's: the focus leaves first, then the exit notification.
    EXPECT_EQ((std::vector<String>{u"killfocus", u"exit", u"validate"}), journal);
}

TEST_F(SaisieKt, CaptureDesSaisies) {
    TKtEdit* vide = Nouveau(20, 20, 180);
    vide->SetTexteIndicatif(u"Nom du poste");
    TKtEdit* icone = Nouveau(20, 50, 180);
    icone->SetText(u"28/12/2026");
    icone->SetIcone(kGlypheCalendrier, clNone);
    TKtEdit* focalise = Nouveau(20, 80, 180);
    focalise->SetText(u"poste1.ecole.fr");
    focalise->SetFocus();
    TKtEdit* lecture = Nouveau(220, 20, 180);
    lecture->SetText(u"Lecture seule");
    lecture->SetReadOnly(true);
    // The focus frame in the accent colour on the window's edge.
    const QImage image = focalise->Widget()->grab().toImage();
    // Column 0 at half the height lies on the frame. The toolkit's colour has its bytes in blue,
    // green, red order, so it is converted before being compared with Qt's pixel. The edit without
    // the focus must not show this colour.
    EXPECT_EQ(plateforme::CouleurQColor(0xE47501).rgb() & 0xFFFFFF, image.pixel(0, 10) & 0xFFFFFF);
    EXPECT_NE(plateforme::CouleurQColor(0xE47501).rgb() & 0xFFFFFF,
              vide->Widget()->grab().toImage().pixel(0, 10) & 0xFFFFFF);
    essais::CapturerEcran("saisies");
}

} // namespace

namespace {

// The module registers the hook for the toolkit's edits (and so their descendants); its font
// colour follows the control's.
TEST_F(SaisieKt, LeCrochetDeStyleSuitLaCouleurDeLaPolice) {
    // Registered again, whatever style resets other tests made.
    ::KtComCtrls::Finaliser();
    ::KtComCtrls::Initialiser();
    const TStyleHookClass classe = TCustomStyleEngine::FindStyleHook(TKtEdit::ClassInfo());
    // Stops the test here on a wrong class, since the hook created below comes from it.
    ASSERT_EQ(TKtEditStyleHook::ClassInfo(), classe.Classe);
    TKtEdit* e = Nouveau(20, 20);
    // Declared after the edit, the hook is destroyed at the end of the test, before TearDown frees
    // the form and the edit it refers to.
    std::unique_ptr<TStyleHook> crochet(classe.Creer(e));
    e->Font()->SetColor(0x123456);
    // The hook was built by hand, so the message is passed straight to its WndProc. That is when
    // it must read the font's new colour.
    TMessage m{CM_FONTCHANGED, 0, 0, 0};
    crochet->WndProc(m);
    EXPECT_EQ(0x123456, crochet->FontColor);
}

} // namespace
