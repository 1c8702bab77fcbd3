/*
 * Checks the virtual screens, from their JSON description to what Qt reports. The reader is tried
 * on files written into the test folder, good and bad, while the screens in force are queried by
 * index once the Qt application exists. The description has to be set before that application is
 * created; afterwards it is refused. The test that needs other screens than the default pair goes
 * through AvecEcrans first.
 */
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/EcransVirtuels.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using plateforme::TEcranVirtuel;

// The screens the support's files give, checked on what Qt made of them.
TEST(EcransVirtuels, LesEcransDuFichierSontCeuxDeQt) {
    plateforme::CreerApplicationQt();
    ASSERT_EQ(2, plateforme::NombreEcrans());
    EXPECT_EQ((TRect{0, 0, 1920, 1080}), plateforme::LimitesEcran(0));
    EXPECT_EQ((TRect{0, 0, 1920, 1040}), plateforme::ZoneTravailEcran(0));
    EXPECT_EQ(96, plateforme::PixelsParPouceEcran(0));
    EXPECT_EQ((TRect{1920, 0, 3200, 1024}), plateforme::LimitesEcran(1));
    EXPECT_EQ((TRect{1920, 0, 3200, 1024}), plateforme::ZoneTravailEcran(1));
    EXPECT_THROW(plateforme::LimitesEcran(2), Exception);
}

TEST(EcransVirtuels, A120PointsParPouceDansUnProcessusAPart) {
    // On true the run stops here: the figures below hold for the screens named "120", not for the
    // default pair.
    if (essais::AvecEcrans("120")) return;
    plateforme::CreerApplicationQt();
    ASSERT_EQ(1, plateforme::NombreEcrans());
    EXPECT_EQ(120, plateforme::PixelsParPouceEcran(0));
    EXPECT_EQ((TRect{0, 0, 2400, 1350}), plateforme::LimitesEcran(0));
    EXPECT_EQ((TRect{0, 0, 2400, 1300}), plateforme::ZoneTravailEcran(0));
}

TEST(EcransVirtuels, DefinirApresLApplicationEstRefuse) {
    plateforme::CreerApplicationQt();
    EXPECT_THROW(plateforme::DefinirEcransVirtuels({}, essais::DossierEssai() + "/qt.json"),
                 Exception);
}

TEST(EcransVirtuels, FichiersRefuses) {
    struct Cas {
        const char* Contenu;
        const char* Raison;
    };
    // Among the limits refused are three numbers instead of four, a width of 0 and a fraction; the
    // work area fails because its right edge, 11, passes the screen's 10.
    const Cas cas[] = {
        {"{", "JSON mal formé"},
        {"[]", "JSON mal formé"},
        {R"({"ecrans": []})", "aucun écran"},
        {R"({"ecrans": [3]})", "objet attendu"},
        {R"({"ecrans": [{"limites": [0, 0, 10]}]})", "limites attendues"},
        {R"({"ecrans": [{"limites": [0, 0, 0, 10]}]})", "limites attendues"},
        {R"({"ecrans": [{"limites": [0, 0, 10.5, 10]}]})", "limites attendues"},
        {R"({"ecrans": [{"limites": [0, 0, 10, 10], "zoneTravail": [0, 0, 11, 10]}]})",
         "zone de travail"},
        {R"({"ecrans": [{"limites": [0, 0, 10, 10], "pixelsParPouce": 0}]})", "pixels par pouce"},
        {R"({"ecrans": [{"limites": [0, 0, 10, 10], "pixelsParPouce": 96.5}]})",
         "pixels par pouce"},
    };
    const std::string chemin = essais::DossierEssai() + "/ecrans.json";
    for (const Cas& c : cas) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read, and each case overwrites the one before.
        std::ofstream(chemin) << c.Contenu;
        try {
            plateforme::LireEcransVirtuels(chemin);
            ADD_FAILURE() << c.Contenu << " accepté";
        } catch (const Exception& e) {
            EXPECT_NE(std::string::npos, plateforme::EnUtf8(e.Message).find(c.Raison))
                << c.Contenu << " : " << plateforme::EnUtf8(e.Message);
        }
    }
    EXPECT_THROW(plateforme::LireEcransVirtuels(essais::DossierEssai() + "/absent.json"),
                 Exception);
}

TEST(EcransVirtuels, ValeursParDefaut) {
    const std::string chemin = essais::DossierEssai() + "/ecrans.json";
    std::ofstream(chemin) << R"({"ecrans": [{"limites": [10, 20, 110, 220]}]})";
    const auto ecrans = plateforme::LireEcransVirtuels(chemin);
    ASSERT_EQ(1u, ecrans.size());
    // With the limits alone in the file, the screen is named ecran-1, its work area equals its
    // limits and its resolution is 96.
    EXPECT_EQ((TEcranVirtuel{"ecran-1", {10, 20, 110, 220}, {10, 20, 110, 220}, 96}), ecrans[0]);
}

} // namespace
