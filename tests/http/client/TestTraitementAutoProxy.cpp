// The evaluation of proxy auto-configuration scripts served by a local HTTP server, run as
// treatments of a real watcher, checked against the PAC engine's own Python face.

#include "foundation/services/AttenteBloquante.h"
#include "http/client/ClientHttp.h"
#include "http/client/ThreadConfigClientsHttp.h"
#include "http/client/TraitementAutoProxy.h"
#include "http/client/Type_ConfigClientsHttp.h"
#include "http/client/Type_InfoProxyHttp.h"
#include "platform/system/RequetesHttp.h"
#include "tests/support/Essais.h"
#include "tests/support/MandataireTinyproxyEssai.h"
#include "tests/support/Outils.h"
#include "tests/support/ServeurHttpEssai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using plateforme::DeUtf8;
using plateforme::EnUtf8;
using TypeTabChaines = TypeConfigClientsHttp::TypeTabChaines;

// Direct for the inside, two proxies for one domain, the second alone for https, and the
// first then direct for the rest.
constexpr const char* kScript = R"(function FindProxyForURL(url, host) {
  if (dnsDomainIs(host, ".interne.test") || isPlainHostName(host)) return "DIRECT";
  if (shExpMatch(host, "*.deux.test")) return "PROXY 127.0.0.1:3001; PROXY 127.0.0.1:3002";
  if (shExpMatch(url, "https:*")) return "PROXY 127.0.0.1:3002";
  if (host == "socks.test") return "SOCKS 127.0.0.1:1080; PROXY 127.0.0.1:3003";
  return "PROXY 127.0.0.1:3001; DIRECT";
})";

// The engine's answer through python3-pacparser, with nothing of ours in between.
std::string ReponseOracle(const std::string& AScript, const std::string& AUrl,
                          const std::string& AHote) {
    // The script reaches the engine through a file because parse_pac_file takes a path. The file
    // is shared by the tests and rewritten on each call, so an answer belongs to the script just
    // given.
    const std::string fichier = essais::DossierEssai() + "/oracle.pac";
    essais::EcrireFichier(fichier, AScript);
    // The three arguments are placed between single quotes for the shell, so neither the path, the
    // address nor the host may contain one. The script may hold any characters, since it never
    // appears on the command line.
    const std::string commande = "/usr/bin/python3 -c 'import pacparser,sys; pacparser.init(); "
                                 "pacparser.parse_pac_file(sys.argv[1]); "
                                 "print(pacparser.find_proxy(sys.argv[2], sys.argv[3]))' '" +
                                 fichier + "' '" + AUrl + "' '" + AHote + "'";
    // The deleter closes the pipe on every way out. If popen gives null, the deleter is not called
    // and the loop below does not run, which leaves an empty answer for the caller to refuse.
    std::unique_ptr<FILE, int (*)(FILE*)> sortie(::popen(commande.c_str(), "r"), ::pclose);
    std::string reponse;
    char tampon[256];
    while (sortie && std::fgets(tampon, sizeof tampon, sortie.get()) != nullptr)
        reponse += tampon;
    // Python's print ends the answer with a newline, which would otherwise stay attached to the
    // last proxy.
    while (!reponse.empty() && reponse.back() == '\n')
        reponse.pop_back();
    return reponse;
}

// The proxies of an answer, as the evaluation must keep them: up to the first DIRECT, the
// other kinds left out.
std::vector<std::string> ProxiesAttendus(const std::string& AReponse) {
    std::vector<std::string> proxies;
    size_t debut = 0;
    while (debut < AReponse.size()) {
        size_t fin = AReponse.find(';', debut);
        // The last element has no semicolon after it. Taking the end of the text as its limit puts
        // debut one past the size, which ends the loop.
        if (fin == std::string::npos) fin = AReponse.size();
        std::string element = AReponse.substr(debut, fin - debut);
        debut = fin + 1;
        // The space after each semicolon must go before the prefixes are compared at position 0.
        // An element made only of spaces becomes empty, since find_first_not_of then returns npos
        // and erase removes everything.
        element.erase(0, element.find_first_not_of(' '));
        if (element.rfind("DIRECT", 0) == 0) break;
        if (element.rfind("PROXY ", 0) == 0) proxies.push_back(element.substr(6));
    }
    return proxies;
}

// Gives each test its own directory, web server, watcher and session. What the watcher learns
// therefore lasts for one test but accumulates over the evaluations made inside it, and several
// checks count on that.
class TraitementAutoProxy : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The directory carries the test's name and is emptied first, so that neither
        // configuration nor scripts from an earlier run are found.
        dossier_ = essais::DossierEssai() + "/auto-proxy/" + test->name();
        std::filesystem::remove_all(dossier_);
        std::filesystem::create_directories(dossier_ + "/config");
        std::filesystem::create_directories(dossier_ + "/www");
        essais::EcrireFichier(dossier_ + "/www/p.pac", kScript);
        essais::EcrireFichier(dossier_ + "/www/casse.pac", "function FindProxyForURL(url, host {");
        // This default is set through the class and not on an object, so it is put back before
        // each test creates its watcher.
        TypeInfoProxyHttp::SetConfigProxyParDefaut(TypeInfoProxyHttp{1, u"", u""});
        serveur_ = std::make_unique<essais::TServeurHttpEssai>(dossier_ + "/www");
        watcher_ =
            Creer<TThreadConfigClientsHttp>(DeUtf8(dossier_ + "/config/"), String(u"Essai/1.0"));
        // The watcher has to be running and initialised before a treatment is handed to it.
        watcher_->Start();
        watcher_->AttendreFinInitialisation();
        TypeInfoCreationSessionClientsHttp info;
        info.UserAgent = u"Essai/1.0";
        info.InfoProxy.GenreConfig = plateforme::kSansProxy;
        session_ = std::make_unique<TSessionClientsHttp>(info);
    }
    void TearDown() override {
        // The pointer is still null if SetUp stopped early. The watcher is stopped and freed here,
        // while the session and the server its treatments use still exist: those are destroyed
        // later, with the fixture. An exception while stopping is swallowed so that the release
        // still takes place.
        if (watcher_ != nullptr) {
            try {
                watcher_->ArreterEtAttendre();
            } catch (...) {
            }
            FreeAndNil(watcher_);
        }
    }
    String UrlScript(const std::string& ANom) const { return DeUtf8(serveur_->Url() + ANom); }
    // Runs one evaluation to its end, as a caller with a waiter does.
    Ref<TTraitementAutoProxy> Evaluer(const String& AUrlConfig, const String& AUrl) {
        // The same waiter goes to the treatment and to the wait. The call returns once the
        // treatment has ended, so the caller can read its results straight away.
        Ref<IAttente> attente(Creer<TAttenteBloquante>());
        Ref<TTraitementAutoProxy> t(
            Creer<TTraitementAutoProxy>(attente.Get(), watcher_, session_.get(), AUrlConfig, AUrl));
        TraitementConfigClientsHttp::AttendreTraitement(watcher_, attente.Get(), t.Get());
        return t;
    }
    // Fills a new object at each call, so the list a test examines holds nothing left from an
    // earlier reading.
    TypeConfigClientsHttp Copie() {
        TypeConfigClientsHttp config;
        watcher_->VerifierChangementConfig(config, false);
        return config;
    }

    std::string dossier_;
    std::unique_ptr<essais::TServeurHttpEssai> serveur_;
    // Owned by the fixture through a bare pointer: created in SetUp, freed in TearDown.
    TThreadConfigClientsHttp* watcher_ = nullptr;
    std::unique_ptr<TSessionClientsHttp> session_;
};

TEST_F(TraitementAutoProxy, LeScriptChoisitLeProxyDeChaqueHoteCommeLeMoteur) {
    struct TCas {
        const char* Url;
        const char* Hote;
    };
    const TCas cas[] = {
        {"http://serveur.interne.test/", "serveur.interne.test"},
        {"http://intranet/", "intranet"},
        {"http://a.deux.test/page", "a.deux.test"},
        {"https://www.exemple.fr/", "www.exemple.fr"},
        {"http://www.exemple.fr/", "www.exemple.fr"},
        {"http://socks.test/", "socks.test"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Url);
        const std::string oracle = ReponseOracle(kScript, c.Url, c.Hote);
        // An empty answer means the engine did not run. Without this stop it would pass for a
        // direct connection, and the checks below would compare against nothing.
        ASSERT_FALSE(oracle.empty());
        const std::vector<std::string> attendus = ProxiesAttendus(oracle);
        Ref<TTraitementAutoProxy> t = Evaluer(UrlScript("p.pac"), DeUtf8(c.Url));
        EXPECT_TRUE(t->GetAcheve());
        EXPECT_TRUE(t->GetSucces()) << EnUtf8(t->GetTraces());
        EXPECT_EQ(EnUtf8(t->GetUrl()), c.Url);
        // The treatment gives only the first usable proxy, while the whole list goes to the
        // watcher's known proxies. For a.deux.test that is 3001 here, with both 3001 and 3002
        // looked for below.
        EXPECT_EQ(EnUtf8(t->GetProxy()), attendus.empty() ? "" : attendus.front());
        const TypeTabChaines connus = Copie().GetTabProxiesConnus();
        for (const std::string& proxy : attendus)
            EXPECT_NE(std::find(connus.begin(), connus.end(), DeUtf8(proxy)), connus.end())
                << proxy;
    }
    // Only what the script named became known, each once.
    const TypeTabChaines connus = Copie().GetTabProxiesConnus();
    // Ports 3001 and 3002 are each named by two of the cases, so a count of one shows that a proxy
    // already known is not added again.
    for (const char* proxy : {"127.0.0.1:3001", "127.0.0.1:3002", "127.0.0.1:3003"})
        EXPECT_EQ(std::count(connus.begin(), connus.end(), DeUtf8(proxy)), 1) << proxy;
    EXPECT_EQ(std::count_if(connus.begin(), connus.end(),
                            [](const String& p) { return p.find(u"1080") != String::npos; }),
              0);
}

TEST_F(TraitementAutoProxy, LesTracesDisentLeScriptLAdresseEtLesProxies) {
    const String script = UrlScript("p.pac");
    Ref<TTraitementAutoProxy> t = Evaluer(script, u"http://a.deux.test/");
    // The whole trace is compared, line ends included. The list shows bare addresses joined by a
    // semicolon, without the script's "PROXY " or the space between elements.
    EXPECT_EQ(t->GetTraces(),
              u"Appel au service AutoProxy en utilisant l'adresse de configuration automatique " +
                  script +
                  u"\r\nAdresse évaluée : http://a.deux.test/\r\n"
                  u"Serveurs proxy obtenus : 127.0.0.1:3001;127.0.0.1:3002\r\n");
    EXPECT_EQ(t->GetProxy(), u"127.0.0.1:3001");
    // A direct connection: success, an empty list in the trace, nothing known.
    t = Evaluer(script, u"http://intranet/");
    EXPECT_TRUE(t->GetSucces());
    EXPECT_EQ(t->GetProxy(), u"");
    EXPECT_NE(t->GetTraces().find(u"Serveurs proxy obtenus : \r\n"), String::npos);
    // The two proxies come from the first evaluation; the direct one neither added to them nor
    // removed them.
    EXPECT_EQ(Copie().GetTabProxiesConnus().size(), 2u);
}

TEST_F(TraitementAutoProxy, UnEchecEstTraceEtAcheveLeTraitementSansRienAjouter) {
    struct TCas {
        std::string Script;
        const char* Texte;
    };
    // The first script is never written to the server's directory, so its download fails. The
    // second is served, but its parameter list is not closed, so it fails when the engine reads
    // it.
    const TCas cas[] = {
        {"absent.pac", "(WinHttpGetProxyForUrl - 0x00002F87)\r\nImpossible de télécharger le "
                       "fichier de configuration automatique du proxy."},
        {"casse.pac", "(WinHttpGetProxyForUrl - 0x00002F86)\r\nUne erreur s'est produite lors "
                      "de l'exécution du code de script"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Script);
        Ref<TTraitementAutoProxy> t = Evaluer(UrlScript(c.Script), u"http://www.exemple.fr/");
        // A failure still ends the treatment, otherwise the wait in Evaluer would not return. Only
        // the success flag and the trace tell it from a direct connection, since both give an
        // empty proxy.
        EXPECT_TRUE(t->GetAcheve());
        EXPECT_FALSE(t->GetSucces());
        EXPECT_EQ(t->GetProxy(), u"");
        const String traces = t->GetTraces();
        EXPECT_NE(
            traces.find(u"Adresse évaluée : http://www.exemple.fr/\r\nÉchec de la requête http "),
            String::npos)
            << EnUtf8(traces);
        EXPECT_NE(traces.find(DeUtf8(c.Texte)), String::npos) << EnUtf8(traces);
    }
    EXPECT_TRUE(Copie().GetTabProxiesConnus().empty());
}

TEST_F(TraitementAutoProxy, LaRacineDUnServeurEstEvalueeEtLeCrochetFaitLaVraieEvaluation) {
    Ref<IAttente> attente(Creer<TAttenteBloquante>());
    Ref<TTraitementAutoProxy> t(
        TTraitementAutoProxy::CreateCompUrl(attente.Get(), watcher_, session_.get(),
                                            UrlScript("p.pac"), u"www.exemple.fr", 8443, true));
    TraitementConfigClientsHttp::AttendreTraitement(watcher_, attente.Get(), t.Get());
    EXPECT_EQ(t->GetUrl(), u"https://www.exemple.fr:8443/");
    EXPECT_EQ(t->GetProxy(), u"127.0.0.1:3002");
    // Without a hook of a test's, the groups get the real evaluation.
    ::TraitementAutoProxy::DefinirCreation(nullptr);
    // The leading :: is needed because the bare name means the fixture class here. The treatment
    // is only created, not run: its concrete type is what is checked.
    Ref<ITraitementAutoProxy> parCrochet = ::TraitementAutoProxy::CreerTraitement(
        watcher_, session_.get(), UrlScript("p.pac"), u"http://b.deux.test/");
    EXPECT_NE(dynamic_cast<TTraitementAutoProxy*>(parCrochet.Get()), nullptr);
}

// The proxy the script names is a real one: a request to 127.0.0.1 goes through tinyproxy,
// one to localhost goes straight to the server.
TEST_F(TraitementAutoProxy, LeProxyChoisiParLeScriptTransmetLaRequete) {
    if (const std::string absence = essais::TMandataireTinyproxyEssai::Absence(); !absence.empty())
        GTEST_SKIP() << absence;
    essais::TMandataireTinyproxyEssai tinyproxy(dossier_ + "/tinyproxy");
    // This script can be written only now, because it contains the address of the proxy just
    // created.
    essais::EcrireFichier(dossier_ + "/www/tiny.pac",
                          "function FindProxyForURL(url, host) {\n"
                          "  if (host == \"127.0.0.1\") return \"PROXY " +
                              tinyproxy.Adresse() + "\";\n  return \"DIRECT\";\n}\n");
    essais::EcrireFichier(dossier_ + "/www/page.txt", "contenu de la page");
    const std::string port = std::to_string(serveur_->Port());
    const struct {
        const char* Hote;
        bool ParLeProxy;
    } cas[] = {{"127.0.0.1", true}, {"localhost", false}};
    // Both names lead to the same server and port, so the host text alone decides the route.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Hote);
        // The host is repeated in the query so that each request can be recognised in the proxy's
        // log, which is shared by both passes. Without it, the localhost pass would find the line
        // left by the first.
        const std::string chemin = std::string("/page.txt?") + c.Hote;
        Ref<TTraitementAutoProxy> t = Evaluer(
            UrlScript("tiny.pac"), DeUtf8(std::string("http://") + c.Hote + ":" + port + chemin));
        // A failed evaluation also leaves the proxy empty, and the request would then go out
        // directly as if the script had chosen that.
        ASSERT_TRUE(t->GetSucces()) << EnUtf8(t->GetTraces());
        EXPECT_EQ(EnUtf8(t->GetProxy()), c.ParLeProxy ? tinyproxy.Adresse() : "");
        // The request made with the proxy found, as the sessions make it.
        TypeInfoCreationSessionClientsHttp info;
        info.InfoProxy = t->GetProxy().empty()
                             ? TypeInfoProxyHttp{plateforme::kSansProxy, u"", u""}
                             : TypeInfoProxyHttp{plateforme::kProxyNomme, t->GetProxy(), u""};
        TSessionClientsHttp session(info);
        TClientHttp client(&session, DeUtf8(c.Hote), serveur_->Port());
        Ref<IAttente> attente(Creer<TAttenteBloquante>());
        TRequeteHttp requete(&client, attente.Get(), u"GET", DeUtf8(chemin), false, false,
                             u"HTTP/1.1");
        requete.Executer({}, String());
        EXPECT_EQ(requete.StatutReponse(), u"200");
        EXPECT_EQ(std::string(requete.Reponse().begin(), requete.Reponse().end()),
                  "contenu de la page");
        EXPECT_EQ(tinyproxy.Journal().find(chemin) != std::string::npos, c.ParLeProxy)
            << tinyproxy.Journal();
    }
}

} // namespace
