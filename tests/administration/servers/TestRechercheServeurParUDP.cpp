// The UDP server search against the simulated server's responder, each test in a network of
// its own (tests/support/EspaceReseauEssai.h), on the clock the test drives.

#include "administration/servers/RechercheServeurParUDP.h"
#include "application/ImplInformationApplication.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Exceptions.h"
#include "tests/peers/DecouvertePair.h"
#include "tests/peers/PiloteServeurSimule.h"
#include "tests/support/EspaceReseauEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/HorlogeEssai.h"
#include "windows/ReponseRechercheUDP.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>
#include <sys/socket.h>
#include <vector>

using pair_serveur::TDemandeDecouverteEntendue;
using pair_serveur::TRepondeurDecouverte;

namespace {

constexpr uint16_t kPort = 55000;

#define DANS_SON_RESEAU(SANS_ROUTES)                                                               \
    do {                                                                                           \
        std::string raison_;                                                                       \
        if (essais::DansUnEspaceReseauAPart(raison_, SANS_ROUTES)) {                               \
            if (!raison_.empty()) GTEST_SKIP() << raison_;                                         \
            return;                                                                                \
        }                                                                                          \
    } while (0)

class RechercheServeurParUDP : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TSingletonDictionnaireExtensions::Get<IInformationApplication>(true)) {
            Ref<IInformationApplication> info(Creer<TInformationApplication>(
                u"VELLARY", PKT_Vellary, GAI_DarudEreraduHttp, TypeVersion::Create({1, 0, 0, 0}),
                win64, FRANCE, kModeEnvironnementAucun));
            TSingletonDictionnaireExtensions::AjouterExtensions({IInformationApplication::IID},
                                                                info.Get());
            informationAjoutee_ = true;
        }
        recherche_.OnChangementLignes = [this] { ++changements_; };
        recherche_.OnErreur = [this](const String& AMessage) { erreurs_.push_back(AMessage); };
    }
    void TearDown() override {
        recherche_.Arreter();
        if (informationAjoutee_)
            TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
    }

    static TypeParametresRechercheUDPClient Parametres() {
        return TypeParametresRechercheUDPClient::Create(kPort);
    }

    // Takes the socket notices until the condition holds.
    static bool Attendre(const std::function<bool()>& ACondition) {
        return essais::AttendreQue([&] {
            essais::THorlogeEssai::Pomper();
            return ACondition();
        });
    }

    const TypeAffichageServeurUDP* Ligne(uint16_t APortTCP) const {
        for (const auto& l : recherche_.Lignes())
            if (l.PortTCP == APortTCP) return &l;
        return nullptr;
    }

    essais::THorlogeEssai horloge_;
    TRechercheServeurParUDP recherche_;
    int changements_ = 0;
    std::vector<String> erreurs_;
    bool informationAjoutee_ = false;
};

TBytes Reponse(const String& AHote, uint16_t APortTCP) {
    TEnvoiHost d = pair_serveur::DescriptionDecouvertePair();
    d.Host = AHote;
    d.PortTcp = APortTCP;
    return ReponseRechercheUDP::EnvelopperReponseRechercheUDP(d.Serialiser());
}

} // namespace

// One server heard on IPv4 and IPv6 gives two rows, one per source address, without port;
// the requests went to both groups with the console's name.
TEST_F(RechercheServeurParUDP, IPv4EtIPv6DonnentDeuxLignes) {
    DANS_SON_RESEAU(false);
    TRepondeurDecouverte repondeur([](const TDemandeDecouverteEntendue&) {
        return std::vector<TBytes>{Reponse(u"serveur-simule", 55100)};
    });
    std::string erreur;
    ASSERT_TRUE(repondeur.Ecouter(kPort, erreur)) << erreur;
    recherche_.Demarrer(Parametres(), {});
    ASSERT_TRUE(Attendre([&] { return recherche_.Lignes().size() == 2; }));
    const auto& lignes = recherche_.Lignes();
    EXPECT_EQ(lignes[0].Hote, u"serveur-simule");
    EXPECT_EQ(lignes[0].PortTCP, 55100);
    EXPECT_EQ(lignes[0].NomBase, u"Base simulée");
    EXPECT_EQ(lignes[0].StrVersion, u"1.0.0.0");
    EXPECT_EQ(lignes[0].GenreProduit, PKT_Vellary);
    EXPECT_EQ(lignes[0].VersionCompatible, CA_MiseAJourInutile);
    EXPECT_EQ(lignes[0].TickcountMax, static_cast<int64_t>(horloge_.Maintenant()) + 7000);
    // Display order: the same host, then the address ascending ("1..." before "f...").
    EXPECT_EQ(lignes[0].StrAdresseIp, u"10.9.0.1");
    EXPECT_EQ(lignes[1].StrAdresseIp.find(u"fd09::"), 0u)
        << plateforme::EnUtf8(lignes[1].StrAdresseIp);
    EXPECT_EQ(lignes[1].StrAdresseIp.find(u"]"), String::npos);

    // IPv6 multicast may be heard once per interface joined (both ends of the pair).
    const auto demandes = repondeur.Demandes();
    std::set<std::pair<int, std::string>> cibles;
    const TBytes attendu = ReponseRechercheUDP::ConstruireDemandeRechercheUDP(
        InformationApplication::Get()->LibelleVersion(4, 0));
    for (const auto& d : demandes) {
        EXPECT_EQ(attendu, d.Octets);
        cibles.emplace(d.Famille, d.Destination);
    }
    EXPECT_EQ(
        (std::set<std::pair<int, std::string>>{{AF_INET, "239.192.0.48"}, {AF_INET6, "ff88::30"}}),
        cibles);
    EXPECT_TRUE(erreurs_.empty());
}

// Each answer sent before a good one from the same server: kept or dropped.
TEST_F(RechercheServeurParUDP, ReponsesGardeesOuEcartees) {
    DANS_SON_RESEAU(false);
    std::mutex verrou;
    std::string mode;
    uint16_t portCas = 0;
    TRepondeurDecouverte repondeur([&](const TDemandeDecouverteEntendue& ADemande) {
        std::vector<TBytes> r;
        if (ADemande.Famille != AF_INET) return r;
        std::lock_guard garde(verrou);
        TEnvoiHost d = pair_serveur::DescriptionDecouvertePair();
        d.PortTcp = portCas;
        bool connu = false;
        r = pair_serveur::ReponsesDecouvertePair(mode, d, connu);
        r.push_back(Reponse(u"témoin", static_cast<uint16_t>(portCas + 1000)));
        return r;
    });
    std::string erreur;
    ASSERT_TRUE(repondeur.Ecouter(kPort, erreur)) << erreur;
    recherche_.Demarrer(Parametres(), {});
    const struct {
        const char* Mode;
        bool Garde;
    } cas[] = {{"bon", true},       {"douze", false},    {"entete", false},     {"crc", false},
               {"sansdecl", false}, {"manquant", false}, {"genreprocess", true}};
    uint16_t port = 100;
    for (const auto& c : cas) {
        {
            std::lock_guard garde(verrou);
            mode = c.Mode;
            portCas = ++port;
        }
        recherche_.Redemarrer(Parametres());
        ASSERT_TRUE(Attendre([&] { return Ligne(static_cast<uint16_t>(port + 1000)) != nullptr; }))
            << c.Mode;
        EXPECT_EQ(c.Garde, Ligne(port) != nullptr) << c.Mode;
    }
    // The kind read from GenreProcess (GP_Serveur) grades like GenreApplication.
    ASSERT_NE(nullptr, Ligne(port));
    EXPECT_EQ(CA_MiseAJourInutile, Ligne(port)->VersionCompatible);
}

// Two answers from the same address with the same TCP port give one row, the later one; past
// the cap, new pairs are dropped while known ones are still updated.
TEST_F(RechercheServeurParUDP, UneLigneParAdresseEtPortEtTablePlafonnee) {
    DANS_SON_RESEAU(false);
    std::mutex verrou;
    std::vector<TBytes> prochaines;
    TRepondeurDecouverte repondeur([&](const TDemandeDecouverteEntendue& ADemande) {
        std::lock_guard garde(verrou);
        return ADemande.Famille == AF_INET ? std::move(prochaines) : std::vector<TBytes>{};
    });
    std::string erreur;
    ASSERT_TRUE(repondeur.Ecouter(kPort, erreur)) << erreur;
    {
        std::lock_guard garde(verrou);
        prochaines = {Reponse(u"premier", 9000), Reponse(u"second", 9000)};
    }
    recherche_.Demarrer(Parametres(), {});
    ASSERT_TRUE(Attendre([&] { return Ligne(9000) && Ligne(9000)->Hote == u"second"; }));
    EXPECT_EQ(1u, recherche_.Lignes().size());

    // Batches small enough for the socket's buffer, one per request, each closed by a new
    // host for the known row.
    uint16_t suivant = 1;
    for (int lot = 0; suivant <= KMaxServeursUDP + 40; ++lot) {
        const String marque = u"fin" + IntToStr(lot);
        {
            std::lock_guard garde(verrou);
            for (int i = 0; i < 50; ++i)
                prochaines.push_back(Reponse(u"s", suivant++));
            prochaines.push_back(Reponse(marque, 9000));
        }
        recherche_.Tick();
        ASSERT_TRUE(Attendre([&] { return Ligne(9000)->Hote == marque; })) << lot;
    }
    EXPECT_EQ(KMaxServeursUDP, recherche_.Lignes().size());
    EXPECT_NE(nullptr, Ligne(1));
    EXPECT_EQ(nullptr, Ligne(static_cast<uint16_t>(suivant - 1)));
}

// While the IPv4 group does not answer, requests take turns between the group and broadcast;
// once it answered, only the group. A server that falls silent leaves after 7000 ms.
TEST_F(RechercheServeurParUDP, AlternanceDiffusionPuisExpiration) {
    DANS_SON_RESEAU(false);
    std::mutex verrou;
    bool repondre = false;
    TRepondeurDecouverte repondeur([&](const TDemandeDecouverteEntendue& ADemande) {
        std::lock_guard garde(verrou);
        if (ADemande.Famille != AF_INET || !repondre) return std::vector<TBytes>{};
        return std::vector<TBytes>{Reponse(u"serveur-simule", 55100)};
    });
    std::string erreur;
    ASSERT_TRUE(repondeur.Ecouter(kPort, erreur)) << erreur;
    const auto ciblesV4 = [&] {
        std::vector<std::string> cibles;
        for (const auto& d : repondeur.Demandes())
            if (d.Famille == AF_INET) cibles.push_back(d.Destination);
        return cibles;
    };
    const auto attendreCibles = [&](size_t ANombre) {
        return Attendre([&] { return ciblesV4().size() >= ANombre; });
    };
    recherche_.Demarrer(Parametres(), {});
    ASSERT_TRUE(attendreCibles(1));
    for (size_t n = 2; n <= 4; ++n) {
        horloge_.Avancer(KIntervalleRechercheUDPMs);
        ASSERT_TRUE(attendreCibles(n));
    }
    {
        std::lock_guard garde(verrou);
        repondre = true;
    }
    horloge_.Avancer(KIntervalleRechercheUDPMs);
    ASSERT_TRUE(Attendre([&] { return recherche_.Lignes().size() == 1; }));
    {
        std::lock_guard garde(verrou);
        repondre = false;
    }
    const int64_t echeance = recherche_.Lignes()[0].TickcountMax;
    EXPECT_EQ(static_cast<int64_t>(horloge_.Maintenant()) + KDureeVieServeurUDPMs, echeance);
    horloge_.Avancer(KIntervalleRechercheUDPMs);
    ASSERT_TRUE(attendreCibles(6));
    EXPECT_EQ(1u, recherche_.Lignes().size()) << "5000 ms après sa réponse, il reste";
    horloge_.Avancer(KIntervalleRechercheUDPMs);
    ASSERT_TRUE(attendreCibles(7));
    EXPECT_TRUE(recherche_.Lignes().empty()) << "10000 ms après sa réponse, il est parti";
    EXPECT_EQ((std::vector<std::string>{"239.192.0.48", "255.255.255.255", "239.192.0.48",
                                        "255.255.255.255", "239.192.0.48", "239.192.0.48",
                                        "239.192.0.48"}),
              ciblesV4());
    EXPECT_GT(changements_, 0);
    EXPECT_TRUE(erreurs_.empty());
}

// The simulated server answers the search from its table, then falls silent when told: its
// rows leave once 7000 ms have passed since its last answer.
TEST_F(RechercheServeurParUDP, LeServeurSimuleRepondPuisSeTait) {
    DANS_SON_RESEAU(false);
    essais::TTableServeurSimule table;
    table.Lignes = {"decouverte ecoute 55000", "decouverte hote srv-simule",
                    "decouverte port 8092"};
    essais::TPiloteServeurSimule serveur(table, essais::TransportSimule::Tube);
    ASSERT_TRUE(serveur.Demarrer());
    recherche_.Demarrer(Parametres(), {});
    ASSERT_TRUE(Attendre([&] { return recherche_.Lignes().size() == 2; }));
    for (const auto& l : recherche_.Lignes()) {
        EXPECT_EQ(u"srv-simule", l.Hote);
        EXPECT_EQ(8092, l.PortTCP);
    }
    EXPECT_EQ("invalide decouverte mode bavard", serveur.Commander("decouverte mode bavard"));
    EXPECT_EQ("ok", serveur.Commander("decouverte mode silence"));
    EXPECT_EQ("silence", serveur.Etat()["decouvertemode"]);
    const int demandes = std::stoi(serveur.Etat()["decouvertedemandes"]);
    horloge_.Avancer(KIntervalleRechercheUDPMs);
    EXPECT_EQ(2u, recherche_.Lignes().size());
    ASSERT_TRUE(
        Attendre([&] { return std::stoi(serveur.Etat()["decouvertedemandes"]) >= demandes + 2; }));
    horloge_.Avancer(KIntervalleRechercheUDPMs);
    EXPECT_TRUE(recherche_.Lignes().empty());
}

// No route for either family (only the loopback is up): the sends fail with "host
// unreachable", which the search passes over, at the start and at each tick.
TEST_F(RechercheServeurParUDP, SansRouteLaRechercheContinue) {
    DANS_SON_RESEAU(true);
    ASSERT_NO_THROW(recherche_.Demarrer(Parametres(), {}));
    EXPECT_TRUE(recherche_.Actif());
    horloge_.Avancer(2 * KIntervalleRechercheUDPMs);
    EXPECT_TRUE(erreurs_.empty());
    EXPECT_TRUE(recherche_.Lignes().empty());
}

// A send that fails otherwise (here a destination port 0, refused before any route) stops
// the start with its message; after a restart it is shown and the search goes on.
TEST_F(RechercheServeurParUDP, EchecDEnvoiSignale) {
    DANS_SON_RESEAU(true);
    TypeParametresRechercheUDPClient p = Parametres();
    p.PortUDP = 0;
    const String debut = u"La recherche UDP a échoué (sendto, 10022) : ";
    try {
        recherche_.Demarrer(p, {});
        ADD_FAILURE() << "pas d'exception";
    } catch (const Exception& e) {
        EXPECT_EQ(0u, e.Message.find(debut)) << plateforme::EnUtf8(e.Message);
    }
    EXPECT_FALSE(recherche_.Actif());

    recherche_.Demarrer(Parametres(), {});
    recherche_.Redemarrer(p);
    ASSERT_EQ(1u, erreurs_.size());
    EXPECT_EQ(0u, erreurs_[0].find(debut));
    horloge_.Avancer(KIntervalleRechercheUDPMs);
    EXPECT_EQ(2u, erreurs_.size()) << "the timer runs again after the message";
    EXPECT_TRUE(recherche_.Actif());
}

// A group of the wrong length stops the start with the system's message; nothing runs.
TEST_F(RechercheServeurParUDP, GroupeDeMauvaiseLongueur) {
    TypeParametresRechercheUDPClient p = Parametres();
    p.AdresseMulticastIPv4 = {239, 192, 0};
    try {
        recherche_.Demarrer(p, {});
        ADD_FAILURE() << "pas d'exception";
    } catch (const Exception& e) {
        EXPECT_EQ(u"Adresse IP invalide.", e.Message);
    }
    EXPECT_FALSE(recherche_.Actif());
}
