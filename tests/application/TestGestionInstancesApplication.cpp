// The instance limit per workstation: copies of an application in processes of their own
// (tests/peers/PairApplication.cpp) take numbered places, a refused copy gets the French
// reason and tells the running copy; in this process, which names never count against each
// other.

#include "application/ImplGestionInstancesApplication.h"

#include "application/ImplInformationApplication.h"
#include "foundation/values/Version.h"
#include "tests/support/ProcessusPair.h"
#include "windows/InfoUtilisateurWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using essais::TProcessusPair;

namespace {

constexpr const char* KLimite1 = "limite L 1 LOCAL 0 2.1.0.5 0";

std::unique_ptr<TProcessusPair> Copie() {
    return std::make_unique<TProcessusPair>(KT_CHEMIN_PAIR_APPLICATION, std::vector<std::string>{});
}

std::string Refus(const String& ATexte) {
    return "non " + plateforme::EnUtf8(ATexte);
}

Ref<TGestionInstancesApplication> Gestion(const TypeVersion& AVersion, TypePaysDistribution APays,
                                          bool AGlobal, const String& ASuffixe) {
    Ref<IInformationApplication> info(
        Creer<TInformationApplication>(u"PAIR", u"PAIRAPPLI", AVersion, APays));
    return Ref<TGestionInstancesApplication>(
        Creer<TGestionInstancesApplication>(info.Get(), AGlobal, 4, ASuffixe));
}

} // namespace

TEST(GestionInstancesApplication, LimiteDeUnRefuseLaSecondeCopieJusquALaFinDeLaPremiere) {
    auto premiere = Copie();
    ASSERT_EQ("oui Local\\PAIR2.1.0.5FRLOCAL", premiere->Commander(KLimite1));
    auto seconde = Copie();
    EXPECT_EQ(Refus(RS_InstanceUnique), seconde->Commander(KLimite1));
    EXPECT_EQ(Refus(u"Cette application ne peut être lancée qu'une seule fois sur ce poste."),
              seconde->Commander(KLimite1));
    // A copy that ends frees its place, without unlocking anything: its process is gone.
    premiere->Arreter();
    EXPECT_EQ("oui Local\\PAIR2.1.0.5FRLOCAL", seconde->Commander(KLimite1));
}

TEST(GestionInstancesApplication, LimiteDeTroisDonneLaPlaceTroisPuisRefuseLaQuatrieme) {
    const std::string limite = "limite L 3 DISTANT 0 7.0 1";
    std::vector<std::unique_ptr<TProcessusPair>> copies;
    for (const char* place : {"", "2", "3"}) {
        copies.push_back(Copie());
        EXPECT_EQ(std::string("oui Local\\PAIR7.0.0.0ITDISTANT") + place,
                  copies.back()->Commander(limite));
    }
    auto quatrieme = Copie();
    EXPECT_EQ(Refus(u"Cette application ne peut être lancée que 3 fois sur ce poste."),
              quatrieme->Commander(limite));
    // The place of the second copy is the one given next.
    copies[1]->Arreter();
    EXPECT_EQ("oui Local\\PAIR7.0.0.0ITDISTANT2", quatrieme->Commander(limite));
}

TEST(GestionInstancesApplication, LaCopieRefuseePrevientLaCopieQuiTourne) {
    auto premiere = Copie();
    ASSERT_EQ("oui Local\\PAIR2.1.0.5FRLOCAL", premiere->Commander(KLimite1));
    auto seconde = Copie();
    // Told, the running copy hears the refused one's session.
    EXPECT_EQ(Refus(RS_InstanceUnique), seconde->Commander("limite L 1 LOCAL 1 2.1.0.5 0"));
    EXPECT_EQ("instance " + std::to_string(InfoUtilisateurWindows::IdentifiantSessionWindows()),
              premiere->LireLigne());
}

TEST(GestionInstancesApplication, LesNomsQuiDifferentNeComptentPasLUnContreLAutre) {
    const TypeVersion v = TypeVersion::Create({2, 1, 0, 5});
    auto tenue = Gestion(v, FRANCE, false, u"LOCAL");
    ASSERT_TRUE(tenue->Reserver(1));
    EXPECT_EQ(u"Local\\PAIR2.1.0.5FRLOCAL", tenue->GetNom());
    EXPECT_NE(0u, tenue->GetMessage());
    EXPECT_TRUE(tenue->InstanceExiste(1));

    struct TCas {
        const char* Quoi;
        TypeVersion Version;
        TypePaysDistribution Pays;
        bool Global;
        String Suffixe;
        bool Refuse;
    };
    const TCas cas[] = {
        {"la même", v, FRANCE, false, u"LOCAL", true},
        {"autre version", TypeVersion::Create({2, 1, 0, 6}), FRANCE, false, u"LOCAL", false},
        {"autre pays", v, BELGIQUE, false, u"LOCAL", false},
        {"autre suffixe", v, FRANCE, false, u"DISTANT", false},
        {"pour la machine", v, FRANCE, true, u"LOCAL", false},
        // Only the numbers the name keeps count: a fifth number is cut.
        {"cinquième numéro", TypeVersion::Create({2, 1, 0, 5, 9}), FRANCE, false, u"LOCAL", true},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Quoi);
        auto autre = Gestion(c.Version, c.Pays, c.Global, c.Suffixe);
        String raison;
        EXPECT_EQ(!c.Refuse, autre->VerifierInstances(1, raison, false));
        EXPECT_EQ(c.Refuse ? String(RS_InstanceUnique) : String(), raison);
        EXPECT_EQ(c.Refuse, autre->InstanceExiste(1) && autre->NomPlace().empty());
    }
    auto machine = Gestion(v, FRANCE, true, u"LOCAL");
    EXPECT_EQ(u"Global\\PAIR2.1.0.5FRLOCAL", machine->GetNom());
    EXPECT_NE(tenue->GetMessage(), machine->GetMessage());
    // InstanceExiste leaves every free place free.
    EXPECT_FALSE(machine->InstanceExiste(3));
    EXPECT_TRUE(machine->Reserver(1));
}
