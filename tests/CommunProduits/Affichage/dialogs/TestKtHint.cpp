// The toolkit's hint window: the manager that picks it, the HTML and plain layouts and their
// widths, the clamp to the work area with its red marks, the placement near the cursor, the
// painting and the answers off the main thread. Screens: 1920 x 1080 at 96 dpi, work area
// 1920 x 1040 (tests/support/ecrans/96.json).

#include "CommunProduits/Affichage/dialogs/KtHint.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/CouleursQt.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Images.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <thread>

namespace {

// Long enough to fill any layout width with word breaks.
String TexteLong() {
    String s;
    for (int i = 0; i < 60; ++i)
        s += u"mot ";
    return s;
}

// AN lines of about 250 pixels, ended by ASeparateur.
String Lignes(int AN, const String& ASeparateur) {
    String s;
    for (int i = 0; i < AN; ++i)
        s += u"une ligne de la bulle, assez longue pour la barre" + ASeparateur;
    return s;
}

bool EstRouge(QRgb APixel) {
    return qRed(APixel) > 200 && qGreen(APixel) < 60 && qBlue(APixel) < 60;
}

class KtHint : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        forme_ = Creer<TForm>(app_, CreateNew);
        forme_->SetBounds(100, 100, 400, 300);
        forme_->Show();
        Screen->DefinirFocus(forme_, nullptr);
        bulle_ = Creer<TKtHintCommun>(app_);
    }
    void TearDown() override { FreeAndNil(app_); }

    QImage Tampon() const { return bulle_->Tampon().ImageRendu(); }

    essais::THorlogeEssai horloge_;
    TApplication* app_ = nullptr;
    TForm* forme_ = nullptr;
    TKtHintCommun* bulle_ = nullptr;
};

TEST_F(KtHint, LeGestionnaireChoisitLaBulleDeLaBoiteAOutilsPourUnTexteNonVide) {
    THintManager gestionnaire;
    EXPECT_EQ(app_->HintColor, clWhite);
    THintInfo info;
    info.HintWindowClass = ClasseFenetreBulle<THintWindow>();
    bool peutMontrer = true;
    String vide;
    gestionnaire.OnShowHint(vide, peutMontrer, info);
    EXPECT_EQ(info.HintWindowClass.Classe, THintWindow::ClassInfo());
    String texte = u"Ouvrir";
    gestionnaire.OnShowHint(texte, peutMontrer, info);
    EXPECT_EQ(info.HintWindowClass.Classe, TKtHintCommun::ClassInfo());
    EXPECT_TRUE(peutMontrer);
    EXPECT_EQ(texte, u"Ouvrir");

    // Installed as the start-up does: the application's hints come in the toolkit's window
    // and stay up (the hide pause is the largest 32-bit integer).
    gestionnaire.Installer(app_);
    EXPECT_EQ(app_->HintHidePause, 2147483647);
    auto* controle = Creer<TWinControl>(forme_);
    controle->SetParent(forme_);
    controle->SetBounds(10, 10, 100, 30);
    controle->SetHint(u"<korvahtml!><b>Gras</b>");
    controle->SetShowHint(true);
    plateforme::SourisSurControleBulle(controle, controle->ClientToScreen({5, 5}));
    plateforme::ActiverBulle();
    THintWindow* montree = plateforme::FenetreBulle();
    ASSERT_NE(montree, nullptr);
    EXPECT_EQ(montree->ClassType(), TKtHintCommun::ClassInfo());
    EXPECT_TRUE(montree->Active());
    EXPECT_EQ(montree->Color(), clWhite);
    horloge_.Avancer(60'000);
    EXPECT_TRUE(montree->Active());
    // It goes when the mouse leaves its control.
    plateforme::SourisQuitteControleBulle(controle);
    EXPECT_FALSE(montree->Active());
}

// The width of a laid-out hint: its longest line plus the margins. Words break, so a long
// text's longest line ends within one word ("mot ", under 30 pixels) of the layout width.
void VerifierLargeurs(TKtHintCommun* ABulle, int32_t ALargeur300, int32_t ALargeur450,
                      int32_t AMarge) {
    struct TCas {
        String Texte;
        int32_t MaxWidth;
        int32_t Largeur;
    };
    // HTML: the bracketed number is the layout width at 96 dpi (300), 450 without it; the
    // document's margin lies inside it. The platform's max width does not count.
    // Plain: laid out at most min(max width, 450 at 96 dpi) wide, then 2 x the margin
    // (3 at 96 dpi) added: at most 456 at 96 dpi, 206 for a max width of 200.
    const TCas cas[] = {
        {u"<korvahtml!>[300]" + TexteLong(), 1920, ALargeur300},
        {u"<korvahtml!>" + TexteLong(), 1920, ALargeur450},
        {u"<korvahtml!>[300]" + TexteLong(), 100, ALargeur300},
        {TexteLong(), 1920, ALargeur450 + 2 * AMarge},
        {TexteLong(), 200, 200 + 2 * AMarge},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(&c - cas);
        const TRect r = ABulle->CalcHintRect(c.MaxWidth, c.Texte, nullptr);
        EXPECT_EQ(r.TopLeft(), (TPoint{0, 0}));
        EXPECT_LE(r.Width(), c.Largeur);
        EXPECT_GT(r.Width(), c.Largeur - 30);
        EXPECT_GT(r.Height(), 20);
        EXPECT_EQ(ABulle->Tampon().Width(), r.Width());
        EXPECT_EQ(ABulle->Tampon().Height(), r.Height());
    }
    // A short plain text: its own width plus the margins.
    const TRect court = ABulle->CalcHintRect(1920, u"Ouvrir", nullptr);
    EXPECT_LT(court.Width(), 100);
    EXPECT_LT(court.Height(), 30);
}

TEST_F(KtHint, LargeursDesBullesHtmlEtTexte) {
    VerifierLargeurs(bulle_, 300, 450, 3);
}

TEST_F(KtHint, LargeursA120Dpi) {
    if (essais::AvecEcrans("120")) return;
    // Trunc(length x 120 / 96): 300 -> 375, 450 -> 562, margin 3 -> 3.
    VerifierLargeurs(bulle_, 375, 562, 3);
}

TEST_F(KtHint, UnTexteHtmlInchangeNEstPasRedispose) {
    const String texte = u"<korvahtml!>[300]<b>Gras</b> et maigre";
    const TRect premier = bulle_->CalcHintRect(1920, texte, nullptr);
    EXPECT_EQ(bulle_->Document().HTMLString(), u"<b>Gras</b> et maigre");
    const TRect second = bulle_->CalcHintRect(1920, texte, nullptr);
    EXPECT_EQ(premier, second);
    // A plain hint in between clears the document: the same HTML is laid out anew.
    bulle_->CalcHintRect(1920, u"Texte", nullptr);
    EXPECT_EQ(bulle_->Document().HTMLString(), u"");
    EXPECT_EQ(bulle_->CalcHintRect(1920, texte, nullptr), premier);
    // The same HTML at another width is laid out at that width, not kept at the old one.
    const String etroit = u"<korvahtml!>[100]" + TexteLong();
    const String large = u"<korvahtml!>[400]" + TexteLong();
    EXPECT_LE(bulle_->CalcHintRect(1920, etroit, nullptr).Width(), 100);
    EXPECT_GT(bulle_->CalcHintRect(1920, large, nullptr).Width(), 370);
}

TEST_F(KtHint, UneBulleHtmlSansContenuNeMontreRien) {
    // Nothing to show: an empty rectangle, so the platform shows no hint; never a negative
    // size (the line spacing taken off a document that laid out nothing).
    for (const String& t :
         {String(u"<korvahtml!>"), String(u"<korvahtml!>[300]"), String(u"<korvahtml!><b")}) {
        SCOPED_TRACE(plateforme::EnUtf8(t));
        const TRect r = bulle_->CalcHintRect(1920, t, nullptr);
        EXPECT_TRUE(r.IsEmpty());
        EXPECT_GE(r.Height(), 0);
        EXPECT_GE(bulle_->Tampon().Height(), 0);
    }
    // A width that is not a length is the default one.
    EXPECT_GT(bulle_->CalcHintRect(1920, u"<korvahtml!>[-5]" + TexteLong(), nullptr).Width(), 420);
}

TEST_F(KtHint, SansFicheActivePasDeBulle) {
    Screen->DefinirFocus(nullptr, nullptr);
    EXPECT_TRUE(bulle_->CalcHintRect(1920, u"Ouvrir", nullptr).IsEmpty());
    EXPECT_TRUE(bulle_->CalcHintRect(1920, u"<korvahtml!><b>Gras</b>", nullptr).IsEmpty());
}

TEST_F(KtHint, TropHauteOuTropLargeLaBulleEstCoupeeEtMarqueeEnRouge) {
    // Too tall: 200 lines are cut at the work area's height, 1040, with a red bar from 50 to
    // W - 50 between H - 6 and H - 3 and a red triangle pointing down at the bottom centre.
    const TRect haute = bulle_->CalcHintRect(1920, Lignes(200, u"\r\n"), nullptr);
    ASSERT_EQ(haute.Height(), 1040);
    QImage image = Tampon();
    const int32_t l = image.width();
    const int32_t h = image.height();
    EXPECT_TRUE(EstRouge(image.pixel(50, h - 5)));
    EXPECT_TRUE(EstRouge(image.pixel(l - 51, h - 4)));
    EXPECT_FALSE(EstRouge(image.pixel(49, h - 5)));
    EXPECT_FALSE(EstRouge(image.pixel(l / 2, h - 7 - 20)));
    EXPECT_TRUE(EstRouge(image.pixel(l / 2, h - 10)));
    EXPECT_FALSE(EstRouge(image.pixel(l - 5, h / 2)));

    // Too wide: an HTML hint laid out 2000 wide is cut at three quarters of 1920, 1440, with
    // the bar down the right side from 50 to H - 50 and a triangle pointing right.
    const TRect large = bulle_->CalcHintRect(
        1920, u"<korvahtml!>[2000]" + TexteLong() + TexteLong() + u"<br />" + Lignes(10, u"<br />"),
        nullptr);
    ASSERT_EQ(large.Width(), 1440);
    image = Tampon();
    const int32_t hl = image.height();
    ASSERT_GT(hl, 100);
    EXPECT_TRUE(EstRouge(image.pixel(1440 - 5, 50)));
    EXPECT_TRUE(EstRouge(image.pixel(1440 - 4, hl - 51)));
    EXPECT_FALSE(EstRouge(image.pixel(1440 - 5, 49)));
    EXPECT_FALSE(EstRouge(image.pixel(1440 - 2, 55)));
    EXPECT_FALSE(EstRouge(image.pixel(1440 - 8, 55)));
    EXPECT_TRUE(EstRouge(image.pixel(1440 - 8, hl / 2)));
    EXPECT_FALSE(EstRouge(image.pixel(720, hl - 5)));

    // Neither: no red.
    bulle_->CalcHintRect(1920, TexteLong(), nullptr);
    image = Tampon();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_FALSE(EstRouge(image.pixel(x, y))) << x << "," << y;
}

TEST_F(KtHint, PresDuBordLaBulleSOuvreAGaucheEtAuDessusDuCurseur) {
    struct TCas {
        TPoint Curseur;
        TRect Attendu;
    };
    // The proposed rectangle is the platform's: below the cursor by 20.
    const TCas cas[] = {
        // Room enough: the platform's place stays.
        {{500, 500}, {500, 520, 700, 560}},
        // Near the bottom right corner: above and to the left of the cursor.
        {{1900, 1030}, {1700, 990, 1900, 1030}},
        // Near the right edge only: to the left, at the cursor's height.
        {{1900, 300}, {1700, 300, 1900, 340}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(&c - cas);
        ASSERT_TRUE(SetCursorPos(c.Curseur.X, c.Curseur.Y));
        bulle_->ActivateHintData(
            TRect{c.Curseur.X, c.Curseur.Y + 20, c.Curseur.X + 200, c.Curseur.Y + 60}, u"Bulle",
            nullptr);
        EXPECT_EQ(bulle_->BoundsRect(), c.Attendu);
        bulle_->ReleaseHandle();
    }
}

TEST_F(KtHint, StylePopupEtReponsesHorsDuThreadPrincipal) {
    TCreateParams parametres;
    bulle_->CreateParams(parametres);
    EXPECT_EQ(parametres.Style, uint32_t(WS_POPUP));
    EXPECT_TRUE(bulle_->ShouldHideHint());
    bool horsThread = true;
    std::thread([&] { horsThread = bulle_->ShouldHideHint(); }).join();
    EXPECT_FALSE(horsThread);
}

TEST_F(KtHint, PeintureCentreeEtCadre) {
    const String textes[] = {
        u"<korvahtml!>[300]<b>Bulle HTML</b> : du <span style=\"color: #D25214\">texte "
        u"en couleur</span> "
        u"qui passe à la ligne dans la largeur de trois cents points.",
        u"Bulle simple : du texte brut, coupé aux mots dans la largeur "
        u"de la bulle."};
    const char* noms[] = {"bulle-html", "bulle-texte"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TRect r = bulle_->CalcHintRect(1920, textes[i], nullptr);
        ASSERT_FALSE(r.IsEmpty());
        // A window larger than the hint by 20 x 10: the buffer is centred.
        SetCursorPos(600, 400 + i * 200);
        bulle_->ActivateHintData(
            TRect{600, 420 + i * 200, 600 + r.Width() + 20, 420 + i * 200 + r.Height() + 10},
            textes[i], nullptr);
        const QImage image =
            bulle_->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.width(), r.Width() + 20);
        const QRgb trait = plateforme::CouleurQColor(KtJeuxCouleurs::CouleurTrait()).rgb();
        EXPECT_EQ(image.pixel(0, 0), trait);
        EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), trait);
        const QImage tampon = Tampon().convertToFormat(QImage::Format_RGB32);
        bool pareil = true;
        for (int y = 1; y < tampon.height() - 1; ++y)
            for (int x = 1; x < tampon.width() - 1; ++x)
                pareil = pareil && image.pixel(x + 10, y + 5) == tampon.pixel(x, y);
        EXPECT_TRUE(pareil);
        essais::CapturerEcran(noms[i]);
        bulle_->ReleaseHandle();
    }
}

} // namespace
