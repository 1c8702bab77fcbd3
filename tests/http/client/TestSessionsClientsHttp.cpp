#include "foundation/services/AttenteBloquante.h"
#include "http/client/ClientHttp.h"
#include "http/client/SessionsClientsHttp.h"
#include "http/client/TestElemConfigClientsHttp.h"
#include "http/client/ThreadConfigClientsHttp.h"
#include "http/client/TraitementAutoProxy.h"
#include "http/client/TraitementTestElemConfigClientsHttp.h"
#include "http/client/Type_ConfigClientsHttp.h"
#include "http/client/Type_InfoProxyHttp.h"
#include "platform/system/RequetesHttp.h"
#include "tests/serialization/parameters/DoublesApplication.h"
#include "tests/support/Essais.h"
#include "tests/support/MandataireSquidEssai.h"
#include "tests/support/Outils.h"
#include "tests/support/ServeurHttpEssai.h"
#include "tests/support/SurveillantConfigHttpEssai.h"
#include "windows/InfosSysteme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using plateforme::DeUtf8;
using plateforme::EnUtf8;
using TypeTabChaines = TypeConfigClientsHttp::TypeTabChaines;

const char* const kIdentifiant = "alice";
const char* const kMotDePasse = "s3cret";

TypeInfoAuthHttp Identifiants(const char* AIdentifiant, const char* AMotDePasse) {
    TypeInfoAuthHttp info;
    info.Schema = plateforme::kSchemaBasic;
    info.Identifiant = TypeLoginOffusque::Create(DeUtf8(AIdentifiant));
    info.MotDePasse = TypeMotDePasseOffusque::Create(DeUtf8(AMotDePasse));
    return info;
}

class TAbonneEssai : public TObjetInterfacable, public virtual IAbonneChangementConfigClientsHttp {
    KT_CLASSE(TAbonneEssai, TObjetInterfacable)
public:
    TAbonneEssai() : TObjetInterfacable(true) {}
    void SurChangementConfig() override { ++Appels; }
    int Appels = 0;
};
KT_DEFINIR_CLASSE(TAbonneEssai, TObjetInterfacable, IAbonneChangementConfigClientsHttp)

// A service with a dialog: it answers the credentials it is given, and counts the asks.
class TSessionsAvecDialogue : public TSessionsClientsHttp {
public:
    using TSessionsClientsHttp::TSessionsClientsHttp;
    bool DemanderInfoAuthProxy(const String& AProxy, TypeInfoAuthHttp& AInfoAuth) override {
        Demandes.push_back(EnUtf8(AProxy));
        if (!Reponse) return false;
        AInfoAuth = Reponse->Dupliquer();
        AInfoAuth.Schema = 0; // the service sets the scheme itself
        return true;
    }
    std::optional<TypeInfoAuthHttp> Reponse;
    std::vector<std::string> Demandes;
};

// An evaluation achieved at its first step, with the proxy the test chose.
class TFauxAutoProxy : public TTraitementConfigClientsHttp, public virtual ITraitementAutoProxy {
public:
    TFauxAutoProxy(const String& AUrl, const String& AProxy)
        : TTraitementConfigClientsHttp(nullptr), FUrl(AUrl), FProxy(AProxy) {}
    void Traiter(TypeConfigClientsHttp&) override { Achever(); }
    String GetUrl() override { return FUrl; }
    bool GetSucces() override { return true; }
    String GetProxy() override { return FProxy; }
    String GetTraces() override { return String(); }

private:
    String FUrl;
    String FProxy;
};

// A test achieved at its first step that asks for the credentials of a proxy as long as the
// watcher holds none for it.
class TFauxTest : public TTraitementConfigClientsHttp,
                  public virtual ITraitementTestElemConfigClientsHttp {
public:
    TFauxTest(const String& AUrl, const String& AProxy, bool ADemande)
        : TTraitementConfigClientsHttp(nullptr), FUrl(AUrl), FProxy(AProxy), FDemande(ADemande) {}
    void Traiter(TypeConfigClientsHttp&) override { Achever(); }
    String GetUrlTest() override { return FUrl; }
    TypeResultatTestConfigClientsHttp GetResultat() override {
        TypeResultatTestConfigClientsHttp r;
        r.UrlTest = FUrl;
        r.Etat = FDemande ? etcAuthProxyNecessaire : etcSucces;
        r.Proxy = FProxy;
        return r;
    }
    TypeTabDemandesAuthProxy GetTabDemandesAuthProxy() override {
        if (!FDemande) return {};
        return {TypeDemandeAuthProxy::Create(FProxy, plateforme::kSchemaBasic)};
    }

private:
    String FUrl;
    String FProxy;
    bool FDemande;
};

class ServiceSessionsClientsHttp : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests are the ones each test makes; they reach only the test's server.
        FSurveillant.emplace(false);
        FThread = FSurveillant->Demarrer(DeUtf8(FServeur.Url() + "page"));
        FSessions = Ref<TSessionsClientsHttp>(Creer<TSessionsClientsHttp>(FThread));
        essais::EcrireFichier(FDossierWeb + "/page", "le corps attendu");
    }
    void TearDown() override {
        FSessions = nullptr;
        FSurveillant.reset();
    }
    void DemarrerSquid() {
        FSquid.emplace(essais::DossierDuTestEnCours("squid"), kIdentifiant, kMotDePasse);
    }
    // One GET of the test's page on ASession, the answer's status.
    std::string Obtenir(TSessionClientsHttp* ASession, IAttente* AAttente = nullptr) {
        Ref<IAttente> attente(AAttente ? AAttente : Creer<TAttenteBloquante>());
        TClientHttp client(ASession, u"127.0.0.1", FServeur.Port());
        TRequeteHttp requete(&client, attente.Get(), u"GET", u"/page", false, false, u"HTTP/1.1");
        requete.Executer({}, String());
        return EnUtf8(requete.StatutReponse());
    }

    std::string FDossierWeb = essais::DossierDuTestEnCours("web");
    essais::TServeurHttpEssai FServeur{FDossierWeb};
    std::optional<essais::TMandataireSquidEssai> FSquid;
    std::optional<essais::TSurveillantConfigHttpEssai> FSurveillant;
    TThreadConfigClientsHttp* FThread = nullptr;
    Ref<TSessionsClientsHttp> FSessions;
};

// A change made through the service reconfigures its three sessions at once and calls every
// subscriber once; a change that changes nothing calls none.
TEST_F(ServiceSessionsClientsHttp, UnChangementReconfigureLesSessionsEtPrevientLesAbonnes) {
    Ref<TAbonneEssai> a(Creer<TAbonneEssai>()), b(Creer<TAbonneEssai>());
    FSessions->Abonner(a.Get());
    FSessions->Abonner(b.Get());
    TSessionClientsHttp* sessions[] = {FSessions->GetSessionSansAnciennesVersionsTLS(),
                                       FSessions->GetSessionAvecAnciennesVersionsTLS(),
                                       FSessions->GetSession()};
    EXPECT_FALSE(sessions[0]->InfoCreation().AnciennesVersionsTLS);
    EXPECT_TRUE(sessions[1]->InfoCreation().AnciennesVersionsTLS);
    EXPECT_EQ(FSessions->GetSession(), sessions[2]);

    FSessions->SetProxyHttpKorva(u"127.0.0.1:3128");
    FSessions->SetProxyHttpsKorva(u"127.0.0.1:3128");
    EXPECT_EQ(a->Appels, 2);
    FSessions->SetGenreConfigProxy(gcpConfigKorva);
    EXPECT_EQ(a->Appels, 3);
    EXPECT_EQ(b->Appels, 3);
    for (TSessionClientsHttp* s : sessions) {
        EXPECT_EQ(s->InfoCreation().InfoProxy.GenreConfig, plateforme::kProxyNomme);
        EXPECT_NE(s->InfoCreation().InfoProxy.ServeurProxy.find(u"127.0.0.1:3128"), String::npos);
    }
    FSessions->SetAnciennesVersionsTLS(true);
    EXPECT_FALSE(sessions[0]->InfoCreation().AnciennesVersionsTLS);
    EXPECT_TRUE(sessions[2]->InfoCreation().AnciennesVersionsTLS);

    // Nothing to do: no watcher call, no notice.
    FSessions->AjouterProxyConnu(u"p1:8080");
    const int avant = a->Appels;
    FSessions->RenommerProxyConnu(u"p1:8080", u"p1:8080");
    FSessions->SupprimerTabProxiesConnus({});
    FSessions->SupprimerTabUrlTest({});
    FSessions->RenommerUrlTest(u"x", u"x");
    EXPECT_EQ(a->Appels, avant);
    FSessions->Desabonner(b.Get());
    FSessions->RenommerProxyConnu(u"p1:8080", u"p2:8080");
    EXPECT_EQ(a->Appels, avant + 1);
    EXPECT_EQ(b->Appels, avant);
    const TypeTabChaines connus = FSessions->GetTabProxiesConnus();
    EXPECT_NE(std::find(connus.begin(), connus.end(), u"p2:8080"), connus.end());
    EXPECT_EQ(std::find(connus.begin(), connus.end(), u"p1:8080"), connus.end());
}

// Another writer's change reaches the copy at the next request that starts while none runs,
// never during a request.
TEST_F(ServiceSessionsClientsHttp, LaCopieNeChangeQuEntreLesRequetes) {
    Ref<TSessionsClientsHttp> autre(Creer<TSessionsClientsHttp>(FThread));
    TSessionClientsHttp* session = FSessions->GetSession();
    session->DebutRequete();
    autre->SetProxyHttpKorva(u"autre:8080");
    FSessions->VerifierChangementConfig(false);
    session->DebutRequete(); // a second request while the first runs
    EXPECT_EQ(FSessions->GetProxyHttpKorva(), u"");
    session->FinRequete();
    session->FinRequete();
    EXPECT_EQ(FSessions->NbRequetesEnCours(), 0);
    session->DebutRequete();
    EXPECT_EQ(FSessions->GetProxyHttpKorva(), u"autre:8080");
    session->FinRequete();

    // A change made here after another writer's is kept, not dropped with the old copy.
    autre->SetProxyHttpsKorva(u"autre:8443");
    FThread->SetInfoAuthProxy(u"autre:8080", Identifiants(kIdentifiant, kMotDePasse));
    FSessions->SetProxyHttpKorva(u"ici:8080");
    EXPECT_EQ(FSessions->GetProxyHttpKorva(), u"ici:8080");
    EXPECT_EQ(FSessions->GetProxyHttpsKorva(), u"autre:8443");
    autre->VerifierChangementConfig(false);
    EXPECT_EQ(autre->GetProxyHttpKorva(), u"ici:8080");
}

// With the system's kind and a system proxy, the hook leaves the request to the session's
// setting and still names the proxy, for its credentials.
TEST_F(ServiceSessionsClientsHttp, ProxySystemeNommeSansEtreImpose) {
    TypeInfoProxyHttp::SetConfigProxyParDefaut(
        TypeInfoProxyHttp{plateforme::kProxyNomme, u"sys.proxy:3128", u""});
    FSessions->VerifierChangementConfig(true);
    String proxy;
    Ref<IAttente> attente(Creer<TAttenteBloquante>());
    EXPECT_FALSE(FSessions->GetSession()->TryGetProxyRequete(u"ailleurs.test", 80, false,
                                                             attente.Get(), proxy));
    EXPECT_EQ(proxy, u"sys.proxy:3128");
}

// Requests through the service and squid: stored credentials serve; without them the base
// service asks nobody and the answer is 407; a service with a dialog asks once, and what it
// got reaches the watcher.
TEST_F(ServiceSessionsClientsHttp, RequetesParLeMandataireEtSesIdentifiants) {
    if (const std::string absence = essais::TMandataireSquidEssai::Absence(); !absence.empty())
        GTEST_SKIP() << absence;
    DemarrerSquid();
    const String proxy = DeUtf8(FSquid->Adresse());
    FSessions->SetProxyHttpKorva(proxy);
    FSessions->SetGenreConfigProxy(gcpConfigKorva);
    EXPECT_EQ(Obtenir(FSessions->GetSession()), "407");

    Ref<TSessionsAvecDialogue> dialogue(Creer<TSessionsAvecDialogue>(FThread));
    dialogue->Reponse = Identifiants(kIdentifiant, kMotDePasse);
    EXPECT_EQ(Obtenir(dialogue->GetSession()), "200");
    EXPECT_EQ(dialogue->Demandes, std::vector<std::string>{EnUtf8(proxy)});
    EXPECT_EQ(FSessions->GetTabProxiesAvecInfoAuth(), TypeTabChaines{proxy});
    // The base service now finds them in the watcher.
    EXPECT_EQ(Obtenir(FSessions->GetSession()), "200");
    EXPECT_EQ(dialogue->Demandes.size(), 1u);
    const std::string journal = FSquid->AttendreLigneJournal({"TCP_MISS/200", "/page"});
    EXPECT_NE(journal.find(" alice "), std::string::npos) << journal;
}

// With discovery, each request evaluates for its server and goes through the proxy found,
// or straight when none is found.
TEST_F(ServiceSessionsClientsHttp, ChaqueRequeteDecouvreSonProxy) {
    if (const std::string absence = essais::TMandataireSquidEssai::Absence(); !absence.empty())
        GTEST_SKIP() << absence;
    DemarrerSquid();
    FThread->SetInfoAuthProxy(DeUtf8(FSquid->Adresse()), Identifiants(kIdentifiant, kMotDePasse));
    String trouve = DeUtf8(FSquid->Adresse());
    std::vector<std::string> evaluations;
    TraitementAutoProxy::DefinirCreation([&](TThreadConfigClientsHttp*, TSessionClientsHttp*,
                                             const String& AUrlConfig, const String& AUrl) {
        evaluations.push_back(EnUtf8(AUrlConfig) + "|" + EnUtf8(AUrl));
        return Ref<ITraitementAutoProxy>(Creer<TFauxAutoProxy>(AUrl, trouve));
    });
    FSessions->SetGenreConfigProxy(gcpWpad);
    EXPECT_EQ(Obtenir(FSessions->GetSession()), "200");
    const std::string url = "http://127.0.0.1:" + std::to_string(FServeur.Port()) + "/";
    EXPECT_EQ(evaluations, std::vector<std::string>{"|" + url});
    // Its line is waited for, so that a late one is not taken for the next request's.
    const std::string journal = FSquid->AttendreLigneJournal({"TCP_MISS/200", "/page"});
    EXPECT_NE(journal.find("TCP_MISS/200"), std::string::npos) << journal;

    trouve.clear();
    const size_t lignes = FServeur.Requetes().size();
    EXPECT_EQ(Obtenir(FSessions->GetSession()), "200");
    EXPECT_EQ(evaluations.size(), 2u);
    EXPECT_EQ(FServeur.Requetes().size(), lignes + 1);
    EXPECT_EQ(FSquid->JournalAcces(), journal);
}

// A test that meets a proxy asking for credentials runs once in a service without dialog;
// with a dialog it runs again once credentials were given.
TEST_F(ServiceSessionsClientsHttp, LesTestsRecommencentTantQueDesIdentifiantsSontDonnes) {
    int creations = 0;
    std::vector<std::string> genres;
    TraitementTestElemConfigClientsHttp::DefinirCreation([&](TThreadConfigClientsHttp* AThread,
                                                             const TypeConfigClientsHttp& AConfig,
                                                             const String& AUrl) {
        ++creations;
        genres.push_back(EnUtf8(Type_GenreConfigProxyClientsHttp::NomGenreConfigProxy(
                             AConfig.GetGenreConfigProxy())) +
                         " " + EnUtf8(AConfig.GetProxyHttpKorva()));
        const bool demande = AThread->GetTabProxiesAvecInfoAuth().empty();
        return Ref<ITraitementTestElemConfigClientsHttp>(Creer<TFauxTest>(AUrl, u"p:1", demande));
    });
    const size_t nbUrls = FSessions->GetTabUrlTest().size();
    ASSERT_GT(nbUrls, 0u);
    Ref<IAttente> attente(Creer<TAttenteBloquante>());
    TypeTabResultatsTestsConfigClientsHttp resultats;
    FSessions->TesterProxy(resultats, u"p:1", attente.Get());
    EXPECT_EQ(creations, static_cast<int>(nbUrls));
    ASSERT_EQ(resultats.size(), nbUrls);
    EXPECT_EQ(resultats[0].Etat, etcAuthProxyNecessaire)
        << EnUtf8(resultats[0].UrlTest + u" " + resultats[0].InfoCompl + u" " + resultats[0].Proxy);
    EXPECT_EQ(genres[0], "gcpConfigKorva p:1");

    Ref<TSessionsAvecDialogue> dialogue(Creer<TSessionsAvecDialogue>(FThread));
    dialogue->Reponse = Identifiants(kIdentifiant, kMotDePasse);
    creations = 0;
    dialogue->TesterConfig(resultats, attente.Get());
    EXPECT_EQ(creations, static_cast<int>(2 * nbUrls));
    EXPECT_EQ(dialogue->Demandes, std::vector<std::string>{"p:1"});
    EXPECT_EQ(resultats[0].Etat, etcSucces);
    EXPECT_EQ(FSessions->GetTabProxiesAvecInfoAuth(), TypeTabChaines{u"p:1"});
}

// The search asks for the credentials its proxy tests met and searches again once some were
// given; without dialog it searches once.
TEST_F(ServiceSessionsClientsHttp, LaRechercheRecommenceTantQueDesIdentifiantsSontDonnes) {
    int testsProxy = 0;
    TraitementTestElemConfigClientsHttp::DefinirCreation([&](TThreadConfigClientsHttp* AThread,
                                                             const TypeConfigClientsHttp& AConfig,
                                                             const String& AUrl) {
        const String proxy = AConfig.GetProxyHttpKorva();
        if (proxy == u"p:1") ++testsProxy;
        const bool demande = proxy == u"p:1" && AThread->GetTabProxiesAvecInfoAuth().empty();
        return Ref<ITraitementTestElemConfigClientsHttp>(Creer<TFauxTest>(AUrl, proxy, demande));
    });
    // No script and no discovery answer: the search stays among the proxies.
    TraitementAutoProxy::DefinirCreation(
        [](TThreadConfigClientsHttp*, TSessionClientsHttp*, const String&, const String& AUrl) {
            return Ref<ITraitementAutoProxy>(Creer<TFauxAutoProxy>(AUrl, String()));
        });
    FSessions->AjouterProxyConnu(u"p:1");
    Ref<IAttente> attente(Creer<TAttenteBloquante>());
    TypeTabPropositionsModifConfigClientsHttp propositions;
    FSessions->RechercherAutresConfigs(propositions, attente.Get());
    const int uneRecherche = testsProxy;
    EXPECT_GT(uneRecherche, 0);

    Ref<TSessionsAvecDialogue> dialogue(Creer<TSessionsAvecDialogue>(FThread));
    dialogue->Reponse = Identifiants(kIdentifiant, kMotDePasse);
    testsProxy = 0;
    dialogue->RechercherAutresConfigs(propositions, attente.Get());
    EXPECT_EQ(testsProxy, 2 * uneRecherche);
    EXPECT_EQ(dialogue->Demandes, std::vector<std::string>{"p:1"});
    EXPECT_EQ(FSessions->GetTabProxiesAvecInfoAuth(), TypeTabChaines{u"p:1"});
}

// The real test of a proxy asking for credentials: without dialog it runs once and reports
// the request for authentication; with one it runs again with what was given and reaches the
// server.
TEST_F(ServiceSessionsClientsHttp, TestDUnProxyQuiDemandeDesIdentifiants) {
    if (const std::string absence = essais::TMandataireSquidEssai::Absence(); !absence.empty())
        GTEST_SKIP() << absence;
    DemarrerSquid();
    TestElemConfigClientsHttp::InstallerCreation();
    const String proxy = DeUtf8(FSquid->Adresse());
    Ref<IAttente> attente(Creer<TAttenteBloquante>());
    TypeTabResultatsTestsConfigClientsHttp resultats;
    FSessions->TesterProxy(resultats, proxy, attente.Get());
    ASSERT_EQ(resultats.size(), 1u);
    EXPECT_EQ(resultats[0].Etat, etcAuthProxyNecessaire)
        << EnUtf8(resultats[0].UrlTest + u" " + resultats[0].InfoCompl + u" " + resultats[0].Proxy);
    EXPECT_TRUE(FSessions->GetTabProxiesAvecInfoAuth().empty());

    Ref<TSessionsAvecDialogue> dialogue(Creer<TSessionsAvecDialogue>(FThread));
    dialogue->Reponse = Identifiants(kIdentifiant, kMotDePasse);
    dialogue->TesterProxy(resultats, proxy, attente.Get());
    ASSERT_EQ(resultats.size(), 1u);
    EXPECT_EQ(resultats[0].Etat, etcSucces);
    EXPECT_EQ(dialogue->Demandes, std::vector<std::string>{EnUtf8(proxy)});
    EXPECT_EQ(FSessions->GetTabProxiesAvecInfoAuth(), TypeTabChaines{proxy});
}

// A service made for another thread serves requests there and sees the changes made here.
TEST_F(ServiceSessionsClientsHttp, ServiceDUnAutreThread) {
    Ref<ISessionsClientsHttp> autre = FSessions->CreerSessionsPourAutreThread();
    FSessions->SetProxyHttpKorva(u"vu:8080");
    std::string statut, vu, erreur;
    std::thread fil([&] {
        try {
            autre->VerifierChangementConfig(false);
            vu = EnUtf8(autre->GetProxyHttpKorva());
            statut = Obtenir(autre->GetSession());
            autre = nullptr;
        } catch (const Exception& e) {
            erreur = EnUtf8(e.Message);
        }
    });
    fil.join();
    EXPECT_EQ(erreur, "");
    EXPECT_EQ(vu, "vu:8080");
    EXPECT_EQ(statut, "200");
    // The watcher stays with its owner.
    FSessions->SetProxyHttpKorva(u"encore:8080");
    EXPECT_EQ(FSessions->GetProxyHttpKorva(), u"encore:8080");
}

// The user agent: the application's texts, then the system's, each optional part present only
// when it has a value.
TEST(UserAgentSessionsClientsHttp, Format) {
    Ref<TInformationEssai> info(
        Creer<TInformationEssai>(TypeVersion::Create({2024, 5, 1}), SUISSE));
    TypeInfoOS os;
    os.Version = u"6.1.7601";
    os.ProductType = u"VER_NT_WORKSTATION";
    os.ProcesseurArchitecture = u"PROCESSOR_ARCHITECTURE_AMD64";
    struct Cas {
        const char16_t* ServicePack;
        const char16_t* Wine;
        const char16_t* HoteWine;
        const char16_t* NomPoste;
        const char16_t* Fin;
    };
    const Cas cas[] = {
        {u"", u"", u"", u"", u"VER_NT_WORKSTATION; PROCESSOR_ARCHITECTURE_AMD64)"},
        {u"SP1", u"", u"", u"", u" SP1; VER_NT_WORKSTATION; PROCESSOR_ARCHITECTURE_AMD64)"},
        {u"", u"8.0", u"Linux", u"poste.ecole.test",
         u"AMD64; VersionWine=8.0; SystemeHoteWine=Linux; poste.ecole.test)"},
    };
    for (const Cas& c : cas) {
        os.ServicePack = c.ServicePack;
        os.VersionWine = c.Wine;
        os.SystemeHoteWine = c.HoteWine;
        const String ua = SessionsClientsHttp::ConstruireUserAgent(info.Get(), os, c.NomPoste);
        SCOPED_TRACE(EnUtf8(ua));
        EXPECT_EQ(ua.rfind(u"_DARUDERERADUHTTP/2024.5.1 (64bit; CH; Windows 6.1.7601", 0), 0u);
        EXPECT_EQ(ua.substr(ua.size() - std::char_traits<char16_t>::length(c.Fin)), c.Fin);
    }
}

// The process's service reads and writes its file in the folder "Commun", its user agent
// without the computer's name unless asked, and stops the watcher it made.
TEST(ServiceProcessusSessionsClientsHttp, DossierCommunEtUserAgent) {
    const std::string base = essais::DossierDuTestEnCours("machine");
    std::filesystem::remove_all(base);
    Ref<TInformationEssai> info(Creer<TInformationEssai>());
    Ref<TDossierEssai> dossier(Creer<TDossierEssai>(DeUtf8(base)));
    const String architecture = InfosSysteme::InfoOS().ProcesseurArchitecture;
    for (const bool avecNom : {false, true}) {
        Ref<TSessionsClientsHttp> service(
            Creer<TSessionsClientsHttp>(info.Get(), dossier.Get(), avecNom));
        const String ua = service->UserAgent();
        SCOPED_TRACE(EnUtf8(ua));
        const String fin =
            avecNom ? u"; " + SessionsClientsHttp::NomCompletPoste() + u")" : architecture + u")";
        ASSERT_GE(ua.size(), fin.size());
        EXPECT_EQ(ua.substr(ua.size() - fin.size()), fin);
        service->SetProxyHttpKorva(u"p:1");
        const String fichier = service->ThreadConfig()->NomFichier();
        EXPECT_EQ(fichier, DeUtf8(base) + u"/APPLI/N1/Commun/" + kNomFichierConfigClientsHttp);
        service = nullptr;
        EXPECT_TRUE(std::filesystem::exists(EnUtf8(fichier)));
    }
}

} // namespace
