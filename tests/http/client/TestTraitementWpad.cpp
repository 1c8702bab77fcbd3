// The WPAD discovery through a real resolver: in a network of the test's own, dnsmasq
// answers at the address of the system's name server and knows one "wpad" name.

#include "foundation/services/AttenteBloquante.h"
#include "http/client/ClientHttp.h"
#include "http/client/ThreadConfigClientsHttp.h"
#include "http/client/TraitementAutoProxy.h"
#include "http/client/TraitementWpad.h"
#include "http/client/Type_ConfigClientsHttp.h"
#include "http/client/Type_InfoProxyHttp.h"
#include "platform/system/RequetesHttp.h"
#include "platform/system/ResolveurDns.h"
#include "tests/support/EspaceReseauEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <arpa/inet.h>

namespace {

using plateforme::DeUtf8;
using plateforme::EnUtf8;
using TypeTabChaines = TypeConfigClientsHttp::TypeTabChaines;

// The first name server of the system's resolver, when it is an IPv4 address.
std::string ServeurDeNoms() {
    std::ifstream fichier(plateforme::kFichierConfigResolveur);
    std::string ligne;
    while (std::getline(fichier, ligne)) {
        std::istringstream mots(ligne);
        std::string cle, adresse;
        in_addr a{};
        if (mots >> cle >> adresse && cle == "nameserver")
            return inet_pton(AF_INET, adresse.c_str(), &a) == 1 ? adresse : std::string();
    }
    return std::string();
}

TEST(ResolveurDns, LesDomainesDeRechercheSuiventLaDerniereLigne) {
    const std::string fichier = essais::DossierEssai() + "/resolv-domaines.conf";
    const struct {
        const char* Texte;
        std::vector<std::string> Domaines;
    } cas[] = {
        {"nameserver 10.0.0.1\nsearch ecole.test. autre.test # commentaire\n",
         {"ecole.test", "autre.test"}},
        {"domain seul.test\n", {"seul.test"}},
        {"search a.test\nsearch b.test\n", {"b.test"}},
        {"domain d.test\nsearch s.test\n", {"s.test"}},
        {"nameserver 10.0.0.1\n", {}},
    };
    for (const auto& c : cas) {
        essais::EcrireFichier(fichier, c.Texte);
        EXPECT_EQ(plateforme::DomainesRechercheDns(fichier), c.Domaines) << c.Texte;
    }
    EXPECT_TRUE(plateforme::DomainesRechercheDns(fichier + ".absent").empty());
}

class TraitementWpad : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dossier_ = essais::DossierEssai() + "/wpad/" + test->name();
        if (essais::RoleEnfant().empty()) {
            std::filesystem::remove_all(dossier_);
            std::filesystem::create_directories(dossier_ + "/config");
        }
        essais::EcrireFichier(dossier_ + "/resolv.conf", "search sans-wpad.test ecole.test\n");
        ancienFichier_ = ::TraitementWpad::FichierConfigResolveur;
        ::TraitementWpad::FichierConfigResolveur = dossier_ + "/resolv.conf";
    }
    void TearDown() override {
        ::TraitementWpad::FichierConfigResolveur = ancienFichier_;
        if (watcher_ != nullptr) {
            try {
                watcher_->ArreterEtAttendre();
            } catch (...) {
            }
            FreeAndNil(watcher_);
        }
        const std::string pid = essais::LireFichier(dossier_ + "/dnsmasq.pid");
        if (!pid.empty()) ::kill(std::atoi(pid.c_str()), SIGTERM);
    }
    // In the child, in its own network: dnsmasq at the system's name server's address,
    // answering only for wpad.ecole.test. It is ready once the command returns (it forks
    // once its socket is bound). False with the reason when it cannot be had.
    bool DemarrerDns(std::string& ARaison) {
        const std::string serveur = ServeurDeNoms();
        if (serveur.empty()) {
            ARaison = "le résolveur du système n'a pas de serveur de noms IPv4";
            return false;
        }
        const std::string commande =
            "(ip addr add " + serveur + "/32 dev lo 2>/dev/null || true) && dnsmasq --user= " +
            "--group= --no-resolv --no-hosts --bind-interfaces --listen-address=" + serveur +
            " --address=/wpad.ecole.test/127.0.0.1 --pid-file=" + dossier_ + "/dnsmasq.pid";
        if (std::system(commande.c_str()) != 0) {
            ARaison = "dnsmasq ne démarre pas dans l'espace réseau";
            return false;
        }
        return true;
    }
    TThreadConfigClientsHttp* Demarrer() {
        TypeInfoProxyHttp::SetConfigProxyParDefaut(TypeInfoProxyHttp{1, u"", u""});
        watcher_ =
            Creer<TThreadConfigClientsHttp>(DeUtf8(dossier_ + "/config/"), String(u"Essai/1.0"));
        watcher_->Start();
        watcher_->AttendreFinInitialisation();
        return watcher_;
    }
    void Decouvrir(uint32_t ACible) {
        Ref<IAttente> attente(Creer<TAttenteBloquante>());
        Ref<TTraitementWpad> t(Creer<TTraitementWpad>(attente.Get(), watcher_, ACible));
        TraitementConfigClientsHttp::AttendreTraitement(watcher_, attente.Get(), t.Get());
        EXPECT_TRUE(t->GetAcheve());
    }
    TypeConfigClientsHttp Copie() {
        TypeConfigClientsHttp config;
        watcher_->VerifierChangementConfig(config, false);
        return config;
    }

    std::string dossier_;
    std::string ancienFichier_;
    TThreadConfigClientsHttp* watcher_ = nullptr;
};

// Inside a network where dnsmasq knows wpad.ecole.test: DHCP finds nothing, DNS finds the
// second search domain's name; found again while the configuration has a script address,
// the address only joins the known ones.
TEST_F(TraitementWpad, LeNomWpadDUnDomaineDeRechercheDonneLAdresseDuScript) {
    std::string raison;
    if (essais::DansUnEspaceReseauAPart(raison, true)) {
        if (!raison.empty()) GTEST_SKIP() << raison;
        return;
    }
    ASSERT_TRUE(DemarrerDns(raison)) << raison;
    const String trouvee = u"http://wpad.ecole.test/wpad.dat";
    String url;
    EXPECT_FALSE(::TraitementWpad::DetecterUrlConfigProxies(WINHTTP_AUTO_DETECT_TYPE_DHCP, url));
    EXPECT_TRUE(::TraitementWpad::DetecterUrlConfigProxies(WINHTTP_AUTO_DETECT_TYPE_DNS_A, url));
    EXPECT_EQ(url, trouvee);

    Demarrer();
    Decouvrir(WINHTTP_AUTO_DETECT_TYPE_DHCP);
    EXPECT_EQ(Copie().GetUrlConfigProxies(), u"");
    Decouvrir(WINHTTP_AUTO_DETECT_TYPE_DNS_A);
    TypeConfigClientsHttp config = Copie();
    EXPECT_EQ(config.GetUrlConfigProxies(), trouvee);
    EXPECT_EQ(config.GetTabUrlConfigProxiesConnues(), TypeTabChaines{trouvee});

    // Another script address chosen: a new discovery does not replace it.
    const String choisie = u"http://config.ecole.test/p.pac";
    config = Copie();
    watcher_->SetUrlConfigProxies(config, choisie);
    config = Copie();
    watcher_->SupprimerTabUrlConfigProxiesConnues(config, {trouvee});
    ASSERT_EQ(Copie().GetTabUrlConfigProxiesConnues(), TypeTabChaines{choisie});
    Decouvrir(WINHTTP_AUTO_DETECT_TYPE_DNS_A);
    config = Copie();
    EXPECT_EQ(config.GetUrlConfigProxies(), choisie);
    const TypeTabChaines& connues = config.GetTabUrlConfigProxiesConnues();
    EXPECT_NE(std::find(connues.begin(), connues.end(), trouvee), connues.end());

    // Automatic detection where no domain has the name: the evaluation says so and fails.
    essais::EcrireFichier(dossier_ + "/resolv.conf", "search sans-wpad.test\n");
    TypeInfoCreationSessionClientsHttp info;
    info.InfoProxy.GenreConfig = plateforme::kSansProxy;
    TSessionClientsHttp session(info);
    Ref<IAttente> attente(Creer<TAttenteBloquante>());
    Ref<TTraitementAutoProxy> t(
        Creer<TTraitementAutoProxy>(attente.Get(), watcher_, &session, u"", u"http://a.test/"));
    TraitementConfigClientsHttp::AttendreTraitement(watcher_, attente.Get(), t.Get());
    EXPECT_FALSE(t->GetSucces());
    EXPECT_EQ(t->GetTraces(), u"Appel au service AutoProxy en mode automatique\r\n"
                              u"Adresse évaluée : http://a.test/\r\n"
                              u"Échec de la requête http (WinHttpGetProxyForUrl - 0x00002F94)\r\n"
                              u"Impossible de découvrir l'adresse du fichier de configuration "
                              u"automatique du proxy.\r\n");
}

} // namespace
