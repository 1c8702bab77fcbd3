// The system calls: metrics for a DPI, the cursor's position, the asynchronous key state
// and the shell's "open", which hands only addresses and documents to the desktop's opener.

#include "platform/vcl/FonctionsSysteme.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/EnfantEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using plateforme::DeUtf8;
using plateforme::EnUtf8;

namespace {

TEST(FonctionsSysteme, MetriquesSelonLesPixelsParPouce) {
    struct Cas {
        int32_t Index;
        int32_t A96, A120, A144;
    };
    const Cas cas[] = {
        {SM_CXVSCROLL, 17, 21, 26},
        {SM_CYHSCROLL, 17, 21, 26},
        {SM_CXHSCROLL, 17, 21, 26},
        {SM_CXHTHUMB, 17, 21, 26},
        {SM_CXCURSOR, 32, 40, 48},
        {SM_CYCURSOR, 32, 40, 48},
        {SM_CXDOUBLECLK, 4, 5, 6},
        {SM_CYDOUBLECLK, 4, 5, 6},
        {SM_CYMENUCHECK, 15, 19, 23},
        {SM_CXMINIMIZED, 160, 200, 240},
        {SM_CXEDGE, 2, 3, 3},
        // A one-pixel border stays one pixel.
        {SM_CXBORDER, 1, 1, 1},
        // Unknown numbers give 0.
        {9999, 0, 0, 0},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(c.A96, GetSystemMetricsForDpi(c.Index, 96)) << c.Index;
        EXPECT_EQ(c.A120, GetSystemMetricsForDpi(c.Index, 120)) << c.Index;
        EXPECT_EQ(c.A144, GetSystemMetricsForDpi(c.Index, 144)) << c.Index;
    }
}

// The process's screens (tests/support/ecrans/96.json): 1920 x 1080 and 1280 x 1024 beside it.
TEST(FonctionsSysteme, MetriquesDesEcrans) {
    plateforme::CreerApplicationQt();
    EXPECT_EQ(1920, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(1080, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(2, GetSystemMetrics(SM_CMONITORS));
    EXPECT_EQ(0, GetSystemMetrics(SM_XVIRTUALSCREEN));
    EXPECT_EQ(3200, GetSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_EQ(1080, GetSystemMetrics(SM_CYVIRTUALSCREEN));
    // The screens do not scale by the pixels per inch.
    EXPECT_EQ(1920, GetSystemMetricsForDpi(SM_CXSCREEN, 192));
    EXPECT_EQ(17, GetSystemMetrics(SM_CXVSCROLL));
}

TEST(FonctionsSysteme, MetriquesALaResolutionDuSysteme) {
    if (essais::AvecEcrans("120")) return;
    plateforme::CreerApplicationQt();
    EXPECT_EQ(21, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(40, GetSystemMetrics(SM_CXCURSOR));
    EXPECT_EQ(GetSystemMetricsForDpi(SM_CYMENUCHECK, 120), GetSystemMetrics(SM_CYMENUCHECK));
}

TEST(FonctionsSysteme, PositionDuCurseur) {
    plateforme::CreerApplicationQt();
    ASSERT_TRUE(SetCursorPos(345, 210));
    TPoint p;
    ASSERT_TRUE(GetCursorPos(p));
    EXPECT_EQ((TPoint{345, 210}), p);
    ASSERT_TRUE(SetCursorPos(2000, 30)); // on the second screen
    ASSERT_TRUE(GetCursorPos(p));
    EXPECT_EQ((TPoint{2000, 30}), p);
}

// The asynchronous state is what the last input left, as GetKeyState's.
TEST(FonctionsSysteme, EtatAsynchroneDesTouches) {
    auto* app = Creer<TApplication>(nullptr);
    auto* fenetre = Creer<TWinControl>(nullptr);
    fenetre->SetBounds(10, 10, 200, 100);
    fenetre->Show();
    fenetre->SetFocus();
    QWidget* w = fenetre->Widget();
    // A letter typed with Shift held, then released with nothing held.
    QTest::keyPress(w, Qt::Key_A, Qt::ShiftModifier);
    EXPECT_NE(0, GetAsyncKeyState(VK_SHIFT) & 0x8000);
    EXPECT_EQ(0, GetAsyncKeyState(VK_CONTROL));
    QTest::keyRelease(w, Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(0, GetAsyncKeyState(VK_SHIFT));
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_NE(0, GetAsyncKeyState(1) & 0x8000);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(0, GetAsyncKeyState(1));
    fenetre->Free();
    app->Free();
}

class ShellOuvrir : public essais::EssaiAvecEnfant {
protected:
    void SetUp() override {
        EssaiAvecEnfant::SetUp();
        setenv("KT_LANCEUR_BUREAU", KT_CHEMIN_ENFANT_ESSAI, 1);
    }
    void TearDown() override {
        unsetenv("KT_LANCEUR_BUREAU");
        EssaiAvecEnfant::TearDown();
    }
};

// Only addresses of the web and of mail, and documents named by their path, reach the
// opener, alone as its one word; the rest is refused before anything starts.
TEST_F(ShellOuvrir, SeulesLesAdressesEtLesDocumentsSontOuverts) {
    const std::string dossier = essais::SousDossierEssai("shell");
    const std::string document = dossier + "/rapport du jour.html";
    essais::EcrireFichier(document, "<p>rapport</p>");
    const std::string programme = dossier + "/lancer.sh";
    essais::EcrireFichier(programme, "#!/bin/sh\n");
    ASSERT_EQ(0, chmod(programme.c_str(), 0755));

    struct Cas {
        String Verbe;
        String Cible;
        String Parametres;
        intptr_t Attendu;
    };
    const Cas cas[] = {
        {u"open", u"https://exemple.invalid/page?a=1&b=2", u"", SE_SUCCES},
        {u"", u"HTTP://exemple.invalid/", u"", SE_SUCCES},
        {u"Open", u"mailto:support@exemple.invalid", u"", SE_SUCCES},
        {u"open", DeUtf8(document), u"", SE_SUCCES},
        // Other schemes, programs, folders and names the shell would look up.
        {u"open", u"file:///etc/passwd", u"", SE_ERR_ACCESSDENIED},
        {u"open", u"javascript:alert(1)", u"", SE_ERR_ACCESSDENIED},
        {u"open", u"smb://serveur/partage", u"", SE_ERR_ACCESSDENIED},
        {u"open", u"https://", u"", SE_ERR_ACCESSDENIED},
        {u"open", u"https://exemple.invalid/\n--help", u"", SE_ERR_ACCESSDENIED},
        {u"open", u"-https://exemple.invalid", u"", SE_ERR_ACCESSDENIED},
        {u"open", DeUtf8(programme), u"", SE_ERR_ACCESSDENIED},
        {u"open", DeUtf8(dossier), u"", SE_ERR_ACCESSDENIED},
        {u"open", u"rapport.html", u"", SE_ERR_ACCESSDENIED},
        {u"open", DeUtf8(dossier + "/absent.txt"), u"", SE_ERR_FNF},
        // Parameters and other verbs are never passed on.
        {u"open", u"https://exemple.invalid/", u"--new-window", SE_ERR_ACCESSDENIED},
        {u"print", DeUtf8(document), u"", SE_ERR_ACCESSDENIED},
        {u"explore", DeUtf8(dossier), u"", SE_ERR_ACCESSDENIED},
    };
    std::vector<std::vector<std::string>> attendus;
    for (const Cas& c : cas) {
        EXPECT_EQ(c.Attendu, ShellExecuteW(nullptr, c.Verbe, c.Cible, c.Parametres, u"", 1))
            << EnUtf8(c.Cible);
        if (c.Attendu == SE_SUCCES) attendus.push_back({EnUtf8(c.Cible)});
    }
    ASSERT_TRUE(essais::AttendreQue(
        [&] { return essais::LancementsEnregistres(fichier_).size() >= attendus.size(); }));
    auto lancements = essais::LancementsEnregistres(fichier_);
    // Detached starts may record in any order.
    std::sort(lancements.begin(), lancements.end());
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(attendus, lancements);
}

} // namespace
