// The program's named cursors: every row of the table loads from the program's resources at
// the application's initialisation, after the steps of the modules before it; an unknown
// number is refused;
// a missing resource leaves its number on the default cursor.

#include "CommunProduits/Affichage/base/KtCurseurs.h"

#include "CommunProduits/Modules.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/Modules.h"
#include "platform/rtl/ModulesRessources.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Curseurs.h"
#include "platform/vcl/Ecran.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/ImagesEssai.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

class CurseursKt : public ::testing::Test {
protected:
    void SetUp() override { app_ = Creer<TApplication>(nullptr); }
    void TearDown() override {
        for (const auto& c : KtCurseurs::CurseursNommes())
            Screen->SetCursors(c.Numero, nullptr);
        FreeAndNil(app_);
    }
    static bool Charge(TCursor ANumero) {
        const HCURSOR h = Screen->Cursors(ANumero);
        return h != Screen->Cursors(crDefault) && plateforme::CurseurValide(h);
    }
    TApplication* app_ = nullptr;
};

int gAppelsCrochet = 0;
bool gChargesAuCrochet = false;
void Crochet() {
    ++gAppelsCrochet;
    gChargesAuCrochet = Screen->Cursors(25) != Screen->Cursors(crDefault);
}

// The cursor unit's module, as the toolkit's table holds it.
const plateforme::TModule& ModuleCurseurs() {
    for (const plateforme::TModule& m : ModulesCommunProduits())
        if (std::string_view(m.Nom) == "KtCurseurs") return m;
    throw Exception(u"KtCurseurs absent de la table");
}
constexpr plateforme::TModule kAvant[] = {{"AvantCurseurs", nullptr, nullptr, nullptr, &Crochet}};

TEST_F(CurseursKt, LaTableNumeroteLesQuaranteDeuxNomsDansLOrdre) {
    const auto table = KtCurseurs::CurseursNommes();
    ASSERT_EQ(table.size(), 42u);
    std::set<std::u16string> noms;
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].Numero, TCursor(i + 1));
        noms.insert(table[i].Nom);
    }
    EXPECT_EQ(noms.size(), 42u);
    const struct {
        TCursor Numero;
        const char16_t* Nom;
    } cas[] = {{1, u"CurseurDoubleClic"},
               {25, u"CurseurClic"},
               {30, u"CurseurCtrl+Clic"},
               {38, u"CurseurActionImpossible"},
               {42, u"CurseurSuppression"}};
    for (const auto& c : cas)
        EXPECT_EQ(KtCurseurs::NomCurseur(c.Numero), c.Nom);
}

TEST_F(CurseursKt, UnNumeroHorsDeLaTableEstRefuse) {
    for (TCursor n : {TCursor(0), TCursor(43), TCursor(-1), crHandPoint, TCursor(32767)}) {
        try {
            KtCurseurs::NomCurseur(n);
            FAIL() << n;
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message, u"Curseur inconnu : " + IntToStr(n));
        }
    }
}

TEST_F(CurseursKt, ChaqueCurseurNommeSeChargeALInitialisationApresLesEtapesPrecedentes) {
    // A module of the test's in front of the cursor unit's.
    const plateforme::TModule& curseurs = ModuleCurseurs();
    plateforme::FinaliserModule(curseurs);
    plateforme::InitialiserModules({kAvant, {&curseurs, 1}});
    gAppelsCrochet = 0;
    app_->Initialize();
    EXPECT_EQ(gAppelsCrochet, 1);
    EXPECT_FALSE(gChargesAuCrochet) << "the earlier step runs first";
    for (const auto& c : KtCurseurs::CurseursNommes()) {
        ASSERT_TRUE(Charge(c.Numero)) << c.Numero;
        int32_t x = -1, y = -1, l = 0, h = 0;
        ASSERT_TRUE(plateforme::InfosCurseur(Screen->Cursors(c.Numero), x, y, l, h));
        EXPECT_EQ((std::vector<int32_t>{x, y, l, h}), (std::vector<int32_t>{0, 0, 32, 32}))
            << c.Numero;
    }
    // The module before it taken out: the cursors still load, its step no longer runs.
    plateforme::FinaliserModule(kAvant[0]);
    for (const auto& c : KtCurseurs::CurseursNommes())
        Screen->SetCursors(c.Numero, nullptr);
    app_->Initialize();
    EXPECT_EQ(gAppelsCrochet, 1);
    for (const auto& c : KtCurseurs::CurseursNommes())
        EXPECT_TRUE(Charge(c.Numero)) << c.Numero;
}

// The table's cursors are decoded at their first use, not when the table is loaded: a
// resource taken away after the loading and put back before the first use still gives it.
TEST_F(CurseursKt, UnCurseurEstLuASaPremiereUtilisation) {
    std::string octets;
    ASSERT_TRUE(plateforme::LireRessource(plateforme::HandleProgramme(), u"CurseurClic", RT_CURSOR,
                                          octets));
    KtCurseurs::ChargerCurseurs(plateforme::HandleProgramme());
    plateforme::RetirerRessource(u"CurseurClic", RT_CURSOR);
    essais::EnregistrerRessourceGardee(u"CurseurClic", octets, RT_CURSOR);
    std::string seuil;
    ASSERT_TRUE(plateforme::LireRessource(plateforme::HandleProgramme(), u"CurseurSeuil", RT_CURSOR,
                                          seuil));
    plateforme::RetirerRessource(u"CurseurSeuil", RT_CURSOR);
    EXPECT_TRUE(Charge(25));
    EXPECT_FALSE(Charge(37));
    essais::EnregistrerRessourceGardee(u"CurseurSeuil", seuil, RT_CURSOR);
    // Given a handle first, a number forgets its maker.
    KtCurseurs::ChargerCurseurs(plateforme::HandleProgramme());
    Screen->SetCursors(24, nullptr);
    EXPECT_FALSE(Charge(24));
}

TEST_F(CurseursKt, UneRessourceManquanteLaisseLeCurseurParDefaut) {
    std::string octets;
    ASSERT_TRUE(plateforme::LireRessource(plateforme::HandleProgramme(), u"CurseurClic", RT_CURSOR,
                                          octets));
    plateforme::RetirerRessource(u"CurseurClic", RT_CURSOR);
    KtCurseurs::ChargerCurseurs(plateforme::HandleProgramme());
    EXPECT_FALSE(Charge(25));
    EXPECT_TRUE(Charge(24));
    essais::EnregistrerRessourceGardee(u"CurseurClic", octets, RT_CURSOR);
    KtCurseurs::ChargerCurseurs(plateforme::HandleProgramme());
    EXPECT_TRUE(Charge(25));
}

} // namespace
