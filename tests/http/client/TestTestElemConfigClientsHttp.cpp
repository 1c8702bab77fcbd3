// The configuration tests against real peers: a local web server, squid asking for
// credentials, a port that refuses connections; the proxy detection is a fake the test
// steers, made through its creation hook.

#include "foundation/services/AttenteBloquante.h"
#include "http/client/PoolTravailleursConfigClientsHttp.h"
#include "http/client/TestElemConfigClientsHttp.h"
#include "http/client/ThreadConfigClientsHttp.h"
#include "http/client/TraitementAutoProxy.h"
#include "http/client/TraitementRechercheAutresConfigClientsHttp.h"
#include "http/client/TraitementTestConfigClientsHttp.h"
#include "http/client/Type_ConfigClientsHttp.h"
#include "http/client/Type_InfoProxyHttp.h"
#include "http/client/Type_UrlDecomposee.h"
#include "tests/support/EcouteBoucle.h"
#include "tests/support/MandataireSquidEssai.h"
#include "tests/support/Outils.h"
#include "tests/support/ServeurHttpEssai.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using plateforme::DeUtf8;
using plateforme::EnUtf8;
using TypeTabChaines = TypeConfigClientsHttp::TypeTabChaines;

const char* const kIdentifiant = "alice";
const char* const kMotDePasse = "s3cret";

// An evaluation without worker, achieved at its first step: the proxy and traces the test
// chose for its script address; the proxy found joins the known ones, as a real one does.
class TFausseEvaluation : public TTraitementConfigClientsHttp, public virtual ITraitementAutoProxy {
public:
    TFausseEvaluation(const String& AUrl, bool ASucces, const String& AProxy)
        : TTraitementConfigClientsHttp(nullptr), FUrl(AUrl), FSucces(ASucces), FProxy(AProxy) {}
    void Traiter(TypeConfigClientsHttp& AConfig) override {
        if (!FProxy.empty()) AConfig.AjouterProxyConnu(FProxy);
        Achever();
    }
    String GetUrl() override { return FUrl; }
    bool GetSucces() override { return FSucces; }
    String GetProxy() override { return FProxy; }
    String GetTraces() override { return u"évaluation de " + FUrl; }

private:
    String FUrl;
    bool FSucces;
    String FProxy;
};

struct TEvaluationDemandee {
    std::string UrlConfig;
    std::string Url;
    bool AvecSession;
};

// A watcher of the test's own folder, the tests' request filled in the hook, the detection
// answering per script address from a table of the test.
class TestsConfigClientsHttp : public ::testing::Test {
protected:
    void SetUp() override {
        TypeInfoProxyHttp::SetConfigProxyParDefaut(TypeInfoProxyHttp{1, u"", u""});
        essais::EcrireFichier(FDossierWeb + "/page", "<html>bonjour</html>");
        FUrlBuiltIn = TypeConfigClientsHttp::UrlTestBuiltIn();
        TypeConfigClientsHttp::SetUrlTestBuiltIn(Url("page"));
        FUrlsInitiales = TThreadConfigClientsHttp::UrlsTestInitiales();
        TThreadConfigClientsHttp::DefinirUrlsTestInitiales({Url("absent")});
        TestElemConfigClientsHttp::InstallerCreation();
        TraitementAutoProxy::DefinirCreation([this](TThreadConfigClientsHttp*,
                                                    TSessionClientsHttp* ASession,
                                                    const String& AUrlConfig, const String& AUrl) {
            std::lock_guard<std::mutex> verrou(FVerrou);
            FEvaluations.push_back({EnUtf8(AUrlConfig), EnUtf8(AUrl), ASession != nullptr});
            const auto it = FReponses.find(EnUtf8(AUrlConfig));
            const bool succes = it != FReponses.end();
            return Ref<ITraitementAutoProxy>(
                Creer<TFausseEvaluation>(AUrl, succes, succes ? DeUtf8(it->second) : String()));
        });
        FSurveillant = Creer<TThreadConfigClientsHttp>(
            DeUtf8(essais::DossierDuTestEnCours("config") + "/"), String(u"Essai/1.0"));
        FSurveillant->Start();
        FSurveillant->AttendreFinInitialisation();
    }
    void TearDown() override {
        if (FSurveillant) {
            FSurveillant->ArreterEtAttendre();
            FreeAndNil(FSurveillant);
        }
        TraitementAutoProxy::DefinirCreation(nullptr);
        TraitementTestElemConfigClientsHttp::DefinirCreation(nullptr);
        TThreadConfigClientsHttp::DefinirUrlsTestInitiales(FUrlsInitiales);
        TypeConfigClientsHttp::SetUrlTestBuiltIn(FUrlBuiltIn);
    }

    String Url(const std::string& AChemin) const { return DeUtf8(FServeur.Url() + AChemin); }
    void DemarrerSquid() {
        if (const std::string absence = essais::TMandataireSquidEssai::Absence(); !absence.empty())
            GTEST_SKIP() << absence;
        FSquid.emplace(essais::DossierDuTestEnCours("squid"), kIdentifiant, kMotDePasse);
    }
    String Squid() const { return DeUtf8(FSquid->Adresse()); }
    void StockerIdentifiants(const String& AProxy) {
        FSurveillant->SetInfoAuthProxy(
            AProxy, TypeInfoAuthHttp{1, TypeLoginOffusque::Create(DeUtf8(kIdentifiant)),
                                     TypeMotDePasseOffusque::Create(DeUtf8(kMotDePasse))});
    }
    static TypeConfigClientsHttp Config(TypeGenreConfigProxyClientsHttp AGenre,
                                        const String& AProxy = {}, const String& AUrlConfig = {}) {
        TypeConfigClientsHttp c;
        c.SetGenreConfigProxy(AGenre);
        c.SetProxyHttpKorva(AProxy);
        c.SetProxyHttpsKorva(AProxy);
        c.SetUrlConfigProxies(AUrlConfig);
        return c;
    }
    // One elementary test, run through the watcher and waited for.
    Ref<ITraitementTestElemConfigClientsHttp> Tester(const TypeConfigClientsHttp& AConfig,
                                                     const String& AUrl) {
        Ref<IAttente> attente(Creer<TAttenteBloquante>());
        Ref<ITraitementTestElemConfigClientsHttp> t(Creer<TTraitementTestElemConfigClientsHttp>(
            attente.Get(), FSurveillant, AConfig, AUrl));
        TraitementConfigClientsHttp::AttendreTraitement(FSurveillant, attente.Get(), t.Get());
        return t;
    }

    std::string FDossierWeb = essais::DossierDuTestEnCours("web");
    essais::TServeurHttpEssai FServeur{FDossierWeb};
    std::optional<essais::TMandataireSquidEssai> FSquid;
    essais::TEcouteBoucle FFerme{AF_INET, false}; // bound, never listening: refuses
    TThreadConfigClientsHttp* FSurveillant = nullptr;
    String FUrlBuiltIn;
    TypeTabChaines FUrlsInitiales;
    std::mutex FVerrou;
    std::map<std::string, std::string> FReponses; // script address → proxy found
    std::vector<TEvaluationDemandee> FEvaluations;
};

// The state of each ending of the request, directly and through proxies.
TEST_F(TestsConfigClientsHttp, EtatsDesResultats) {
    DemarrerSquid();
    const String ferme = DeUtf8("127.0.0.1:" + std::to_string(FFerme.Port()));
    const String squid = Squid();
    // The web server is a plain proxy too, one that asks for nothing.
    const String serveur = DeUtf8("127.0.0.1:" + std::to_string(FServeur.Port()));
    struct TCas {
        const char* Nom;
        TypeConfigClientsHttp Config;
        String Url;
        TypeEtatTestConfigClientsHttp Etat;
        std::string InfoCompl; // "" : not a status, the exception's text
        String Proxy;
        bool DemandeAuth;
    };
    const TCas cas[] = {
        {"page servie", Config(gcpConfigKorva), Url("page"), etcSucces, "Code HTTP 200 (OK)", u"",
         false},
        {"page absente : le serveur a répondu", Config(gcpConfigKorva), Url("absent"),
         etcErreurServeur, "Code HTTP 404 (Not Found)", u"", false},
        {"port qui refuse", Config(gcpConfigKorva),
         DeUtf8("http://127.0.0.1:" + std::to_string(FFerme.Port()) + "/"), etcErreurComm, "", u"",
         false},
        {"proxy qui refuse", Config(gcpConfigKorva, ferme), Url("page"), etcErreurComm, "", ferme,
         false},
        {"proxy sans authentification", Config(gcpConfigKorva, serveur), Url("page"), etcSucces,
         "Code HTTP 200 (OK)", serveur, false},
        {"squid sans identifiants stockés", Config(gcpConfigKorva, squid), Url("page"),
         etcAuthProxyNecessaire, "Code HTTP 407 (Proxy Authentication Required)", squid, true},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const Ref<ITraitementTestElemConfigClientsHttp> t = Tester(c.Config, c.Url);
        const TypeResultatTestConfigClientsHttp r = t->GetResultat();
        EXPECT_EQ(r.UrlTest, c.Url);
        EXPECT_EQ(r.Etat, c.Etat);
        if (c.InfoCompl.empty()) {
            EXPECT_FALSE(r.InfoCompl.empty());
            EXPECT_NE(EnUtf8(r.InfoCompl).rfind("Code HTTP", 0), 0u) << EnUtf8(r.InfoCompl);
        } else {
            EXPECT_EQ(EnUtf8(r.InfoCompl), c.InfoCompl);
        }
        EXPECT_EQ(r.Proxy, c.Proxy);
        EXPECT_TRUE(r.TracesAutoProxy.empty());
        const TypeTabDemandesAuthProxy demandes = t->GetTabDemandesAuthProxy();
        if (c.DemandeAuth) {
            EXPECT_EQ(demandes, (TypeTabDemandesAuthProxy{{squid, 1}}));
        } else {
            EXPECT_TRUE(demandes.empty());
        }
    }
    // Credentials that squid keeps refusing: its last 407 is a failure, nobody is asked.
    FSurveillant->SetInfoAuthProxy(squid,
                                   TypeInfoAuthHttp{1, TypeLoginOffusque::Create(u"alice"),
                                                    TypeMotDePasseOffusque::Create(u"faux")});
    const Ref<ITraitementTestElemConfigClientsHttp> refuse =
        Tester(Config(gcpConfigKorva, squid), Url("page"));
    EXPECT_EQ(refuse->GetResultat().Etat, etcErreurComm);
    EXPECT_EQ(EnUtf8(refuse->GetResultat().InfoCompl),
              "Code HTTP 407 (Proxy Authentication Required)");
    EXPECT_TRUE(refuse->GetTabDemandesAuthProxy().empty());
    // With the right ones stored, squid lets the same test through.
    StockerIdentifiants(squid);
    const Ref<ITraitementTestElemConfigClientsHttp> t =
        Tester(Config(gcpConfigKorva, squid), Url("page"));
    EXPECT_EQ(t->GetResultat().Etat, etcSucces);
    EXPECT_EQ(t->GetResultat().Proxy, squid);
    EXPECT_TRUE(t->GetTabDemandesAuthProxy().empty());
    const std::string journal = FSquid->AttendreLigneJournal({"TCP_MISS/200", " alice "});
    EXPECT_NE(journal.find(" alice "), std::string::npos) << journal;
}

// An address that cannot be split gives the splitting's own error, not a request.
TEST_F(TestsConfigClientsHttp, UneAdresseIndecomposableDonneSonErreur) {
    const String url = u"http://[pas une adresse/";
    String attendu;
    try {
        TypeUrlDecomposee{url};
    } catch (const Exception& e) {
        attendu = e.Message;
    }
    ASSERT_FALSE(attendu.empty());
    const TypeResultatTestConfigClientsHttp r = Tester(Config(gcpConfigKorva), url)->GetResultat();
    EXPECT_EQ(r.Etat, etcErreurComm);
    EXPECT_EQ(r.InfoCompl, attendu);
    EXPECT_TRUE(FServeur.Requetes().empty());
}

// Scripts and automatic detection: the server's root is evaluated with the test's session,
// its proxy used and its traces kept.
TEST_F(TestsConfigClientsHttp, LaDetectionDonneLeProxyEtSesTraces) {
    DemarrerSquid();
    StockerIdentifiants(Squid());
    FReponses["http://cfg/p.pac"] = EnUtf8(Squid());
    FReponses[""] = ""; // automatic detection: direct access
    const std::string racine = FServeur.Url();
    struct TCas {
        const char* Nom;
        TypeConfigClientsHttp Config;
        String Proxy;
    };
    const TCas cas[] = {
        {"script vers squid", Config(gcpUrlConfig, u"", u"http://cfg/p.pac"), Squid()},
        {"détection automatique, accès direct", Config(gcpWpad), u""},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        FEvaluations.clear();
        const TypeResultatTestConfigClientsHttp r =
            Tester(c.Config, Url("page?x=1"))->GetResultat();
        EXPECT_EQ(r.Etat, etcSucces);
        EXPECT_EQ(r.Proxy, c.Proxy);
        EXPECT_EQ(EnUtf8(r.TracesAutoProxy), "évaluation de " + racine);
        ASSERT_EQ(FEvaluations.size(), 1u);
        EXPECT_EQ(FEvaluations[0].UrlConfig, EnUtf8(c.Config.GetUrlConfigProxies()));
        EXPECT_EQ(FEvaluations[0].Url, racine);
        EXPECT_TRUE(FEvaluations[0].AvecSession);
    }
    // The path and query went as written, once through squid and once directly.
    EXPECT_EQ(FServeur.Requetes(), (std::vector<std::string>{"/page?x=1", "/page?x=1"}));
}

// A whole configuration: the master's addresses, the built-in one first, under the
// configuration given at creation.
TEST_F(TestsConfigClientsHttp, UneConfigurationEntiereTesteLAdresseIntegreeDAbord) {
    TypeConfigClientsHttp donnee = Config(gcpConfigKorva);
    donnee.SetTabUrlTest({Url("ignoree")});
    Ref<IAttente> attente(Creer<TAttenteBloquante>());
    Ref<ITraitementTestConfigClientsHttp> t(
        Creer<TTraitementTestConfigClientsHttp>(attente.Get(), FSurveillant, donnee));
    TraitementConfigClientsHttp::AttendreTraitement(FSurveillant, attente.Get(), t.Get());
    const TypeTabResultatsTestsConfigClientsHttp r = t->GetTabResultats();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].UrlTest, Url("page"));
    EXPECT_EQ(r[0].Etat, etcSucces);
    EXPECT_EQ(r[1].UrlTest, Url("absent"));
    EXPECT_EQ(r[1].Etat, etcErreurServeur);
    EXPECT_TRUE(t->GetTabDemandesAuthProxy().empty());
}

// The search against real peers: direct access and squid reach the server, a proxy that
// refuses does not; the script that names squid is proposed once squid lets the tests
// through, automatic detection (failed) never.
TEST_F(TestsConfigClientsHttp, RechercheDUneMeilleureConfiguration) {
    DemarrerSquid();
    const String ferme = DeUtf8("127.0.0.1:" + std::to_string(FFerme.Port()));
    FReponses["http://cfg/p.pac"] = EnUtf8(Squid());
    TypeConfigClientsHttp copie;
    FSurveillant->VerifierChangementConfig(copie, false);
    FSurveillant->AjouterProxyConnu(copie, ferme);
    FSurveillant->AjouterUrlConfigProxiesConnue(copie, u"http://cfg/p.pac");
    const auto chercher = [&](TypeTabDemandesAuthProxy& ADemandes) {
        Ref<IAttente> attente(Creer<TAttenteBloquante>());
        TSessionClientsHttp session(copie.ConstruireInfoCreation(false));
        Ref<ITraitementRechercheAutresConfigClientsHttp> t(
            Creer<TTraitementRechercheAutresConfigClientsHttp>(attente.Get(), FSurveillant,
                                                               &session, copie));
        TraitementConfigClientsHttp::AttendreTraitement(FSurveillant, attente.Get(), t.Get());
        ADemandes = t->GetTabDemandesAuthProxy();
        return t->GetTabPropositions();
    };
    // Squid is known only once the script's evaluation found it.
    TypeTabDemandesAuthProxy demandes;
    TypeTabPropositionsModifConfigClientsHttp p = chercher(demandes);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].GenreConfigProxy, gcpConfigSysteme);
    EXPECT_EQ(demandes, (TypeTabDemandesAuthProxy{{Squid(), 1}}));
    // The user gave squid's credentials: searched again, the script works.
    StockerIdentifiants(Squid());
    p = chercher(demandes);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].GenreConfigProxy, gcpConfigSysteme);
    EXPECT_EQ(p[1].GenreConfigProxy, gcpUrlConfig);
    EXPECT_EQ(p[1].UrlConfigProxies, u"http://cfg/p.pac");
    EXPECT_TRUE(demandes.empty());
    const TPoolTravailleursConfigClientsHttp& pool = TPoolTravailleursConfigClientsHttp::Tests();
    EXPECT_LE(pool.MaxEnCours(), pool.Taille());
}

} // namespace
