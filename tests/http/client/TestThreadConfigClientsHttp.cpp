#include "foundation/services/AttenteBloquante.h"
#include "http/client/ExceptionWinhttp.h"
#include "http/client/ThreadConfigClientsHttp.h"
#include "http/client/TraitementConfigClientsHttp.h"
#include "http/client/Type_ConfigClientsHttp.h"
#include "http/client/Type_InfoProxyHttp.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Dossiers.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/Synchro.h"
#include "platform/system/InfosFichier.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/MutexNomme.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using plateforme::DeUtf8;
using plateforme::EnUtf8;
using TypeTabChaines = TypeConfigClientsHttp::TypeTabChaines;

bool Contient(const TypeTabChaines& ATab, const String& AValeur) {
    for (const String& s : ATab)
        if (s == AValeur) return true;
    return false;
}

// The folder of the current test, shared with the children it starts.
String DossierDuTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return DeUtf8(essais::DossierEssai() + "/config-http/" + info->test_suite_name() + "." +
                  info->name() + "/");
}

String FichierDuTest() {
    return DossierDuTest() + TThreadConfigClientsHttp::kNomFichierConfig;
}

std::string ContenuFichier(const String& AFichier) {
    TBytes octets;
    if (!plateforme::LireFichier(AFichier, octets)) return std::string();
    return std::string(octets.begin(), octets.end());
}

// Edits the file as another program of the suite would: through its own parameter file.
void EditerFichier(const String& AFichier,
                   const std::function<void(TypeConfigClientsHttp&)>& AEdition) {
    Ref<IPersistanceParametresApplicatifPartages> p(
        Creer<TPersistanceParametresApplicatif>(AFichier, String(u"1")));
    TypeConfigClientsHttp config;
    config.LireXml(p->GetNodeRoot());
    AEdition(config);
    config.EcrireXml(p->GetNodeRoot());
    ASSERT_TRUE(p->EcrireFichier());
}

// A treatment whose steps the test sees and whose end it decides.
class TTraitementPilote : public TTraitementConfigClientsHttp {
public:
    explicit TTraitementPilote(IReveilThread* AReveil = nullptr)
        : TTraitementConfigClientsHttp(AReveil) {}
    void Traiter(TypeConfigClientsHttp& AConfig) override {
        if (AvantEtape) AvantEtape(AConfig);
        ++Etapes;
        Etape.Signaler();
        if (AAchever.load()) Achever();
    }
    std::function<void(TypeConfigClientsHttp&)> AvantEtape;
    std::atomic<int> Etapes{0};
    std::atomic<bool> AAchever{false};
    plateforme::TEvenement Etape{false, false};
};

class ThreadConfigClientsHttp : public ::testing::Test {
protected:
    void SetUp() override {
        if (!essais::RoleEnfant().empty()) return;
        // Fresh, also when the test is repeated in the same process.
        std::filesystem::remove_all(EnUtf8(DossierDuTest()));
        // The machine's default proxy setting is ours: no proxy.
        TypeInfoProxyHttp::SetConfigProxyParDefaut(TypeInfoProxyHttp{1, u"", u""});
    }
    void TearDown() override {
        for (TThreadConfigClientsHttp*& t : surveillants_) {
            try {
                t->ArreterEtAttendre();
            } catch (...) {
            }
            FreeAndNil(t);
        }
    }
    TThreadConfigClientsHttp* Demarrer() {
        auto* t = Creer<TThreadConfigClientsHttp>(DossierDuTest(), String(u"Essai/1.0"));
        surveillants_.push_back(t);
        t->Start();
        t->AttendreFinInitialisation();
        return t;
    }
    TypeConfigClientsHttp Copie(TThreadConfigClientsHttp* AThread) {
        TypeConfigClientsHttp config;
        AThread->VerifierChangementConfig(config, false);
        return config;
    }
    // Returns once the watcher ended a whole pass begun after this call: what a change
    // asked for before (a write) is done.
    void Synchroniser(TThreadConfigClientsHttp* AThread) {
        for (int i = 0; i < 2; ++i) {
            Ref<IAttente> attente(Creer<TAttenteBloquante>());
            Ref<TTraitementPilote> t(Creer<TTraitementPilote>(attente.Get()));
            t->AAchever = true;
            TraitementConfigClientsHttp::AttendreTraitement(AThread, attente.Get(), t.Get());
        }
    }
    std::vector<TThreadConfigClientsHttp*> surveillants_;
};

TEST_F(ThreadConfigClientsHttp, UneNouvelleConfigurationALesListesInitiales) {
    auto* t = Creer<TThreadConfigClientsHttp>(DossierDuTest(), String(u"Essai/1.0"));
    surveillants_.push_back(t);
    TypeConfigClientsHttp config;
    ASSERT_TRUE(t->VerifierChangementConfig(config, false));
    EXPECT_EQ(config.GetUserAgent(), u"Essai/1.0");
    for (const Char* serveur : {u"127.0.0.1", u"localhost", u"<local>"})
        EXPECT_TRUE(Contient(config.GetTabExceptionsProxiesConnues(), serveur));
    EXPECT_EQ(config.GetTabExceptionsProxiesConnues().size(), 3u);
    const TypeTabChaines urls = TThreadConfigClientsHttp::UrlsTestInitiales();
    ASSERT_EQ(urls.size(), 2u);
    for (const String& url : urls) {
        EXPECT_EQ(url.rfind(u"https://", 0), 0u);
        EXPECT_TRUE(Contient(config.GetTabUrlTest(), url));
    }
    // Up to date: nothing to give.
    EXPECT_FALSE(t->VerifierChangementConfig(config, false));
}

TEST_F(ThreadConfigClientsHttp, UneCopiePerimeeEstRefuseeEtRemplacee) {
    TThreadConfigClientsHttp* t = Demarrer();
    TypeConfigClientsHttp a = Copie(t);
    TypeConfigClientsHttp b = a;
    ASSERT_TRUE(t->AjouterProxyConnu(a, u"premier:3128"));
    EXPECT_TRUE(Contient(a.GetTabProxiesConnus(), u"premier:3128"));
    // b is one revision behind: its change is dropped and it gets the master copy.
    EXPECT_TRUE(t->AjouterProxyConnu(b, u"second:3128"));
    EXPECT_EQ(b.Revision(), a.Revision());
    EXPECT_TRUE(Contient(b.GetTabProxiesConnus(), u"premier:3128"));
    EXPECT_FALSE(Contient(b.GetTabProxiesConnus(), u"second:3128"));
    EXPECT_FALSE(t->VerifierChangementConfig(a, false));
    // Applied again on the fresh copy, it goes through.
    EXPECT_TRUE(t->AjouterProxyConnu(b, u"second:3128"));
    EXPECT_TRUE(Contient(b.GetTabProxiesConnus(), u"second:3128"));
    Synchroniser(t);
    const std::string fichier = ContenuFichier(FichierDuTest());
    EXPECT_NE(fichier.find("premier:3128"), std::string::npos);
    EXPECT_NE(fichier.find("second:3128"), std::string::npos);
}

TEST_F(ThreadConfigClientsHttp, UnChangementSansEffetSignaleSansEcrire) {
    TThreadConfigClientsHttp* t = Demarrer();
    TypeConfigClientsHttp config = Copie(t);
    ASSERT_TRUE(t->AjouterProxyConnu(config, u"proxy:8080"));
    Synchroniser(t);
    plateforme::TInfosFichier avant;
    ASSERT_TRUE(plateforme::LireInfosFichier(FichierDuTest(), avant));
    // A pending treatment shows each pass of the watcher.
    Ref<TTraitementPilote> pilote(Creer<TTraitementPilote>());
    t->AjouterTraitement(pilote.Get());
    ASSERT_EQ(pilote->Etape.Attendre(20000), plateforme::WAIT_OBJECT_0);
    const int32_t revision = config.Revision();
    struct TCas {
        const char* Nom;
        std::function<bool()> Changement;
    };
    const TCas cas[] = {
        {"même proxy", [&] { return t->AjouterProxyConnu(config, u"proxy:8080"); }},
        {"même proxy, autre casse", [&] { return t->AjouterProxyConnu(config, u"PROXY:8080"); }},
        {"même genre", [&] { return t->SetGenreConfigProxy(config, gcpConfigSysteme); }},
        {"suppression absente",
         [&] { return t->SupprimerTabUrlTest(config, {u"https://absente/"}); }},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_FALSE(c.Changement());
        EXPECT_EQ(config.Revision(), revision);
        // The watcher was signalled all the same.
        EXPECT_EQ(pilote->Etape.Attendre(20000), plateforme::WAIT_OBJECT_0);
    }
    pilote->AAchever = true;
    t->SignalerEvenement();
    Synchroniser(t);
    plateforme::TInfosFichier apres;
    ASSERT_TRUE(plateforme::LireInfosFichier(FichierDuTest(), apres));
    EXPECT_TRUE(plateforme::MemeVersionFichier(avant, apres));
}

TEST_F(ThreadConfigClientsHttp, UnNomAvecBarreEstRefuseAvantToutChangement) {
    TThreadConfigClientsHttp* t = Demarrer();
    TypeConfigClientsHttp config = Copie(t);
    const int32_t revision = config.Revision();
    struct TCas {
        const char* Nom;
        std::function<bool()> Changement;
    };
    const TCas cas[] = {
        {"proxy", [&] { return t->AjouterProxyConnu(config, u"http://proxy:3128"); }},
        {"renommage de proxy", [&] { return t->RenommerProxyConnu(config, u"a:1", u"b/c:1"); }},
        {"exception", [&] { return t->AjouterExceptionProxiesConnue(config, u"serveur/x"); }},
        {"renommage d'exception",
         [&] { return t->RenommerExceptionProxiesConnue(config, u"localhost", u"a/b"); }},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        try {
            c.Changement();
            ADD_FAILURE() << "accepté";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, u"Un nom de serveur ne doit pas contenir le caractère \"/\"");
        }
        TypeConfigClientsHttp maitre;
        t->VerifierChangementConfig(maitre, false);
        EXPECT_EQ(maitre.Revision(), revision);
    }
    // Addresses are not server names: a slash is theirs.
    EXPECT_TRUE(t->AjouterUrlConfigProxiesConnue(config, u"http://wpad/proxy.pac"));
}

TEST_F(ThreadConfigClientsHttp, UnFichierAvecUnNomInvalideEstPurgeEtReecrit) {
    ASSERT_TRUE(plateforme::CreerDossiers(DossierDuTest()));
    EditerFichier(FichierDuTest(), [](TypeConfigClientsHttp& c) {
        c.AjouterProxyConnu(u"bon:3128");
        c.AjouterProxyConnu(u"http://mauvais:3128");
        c.AjouterExceptionProxiesConnue(u"serveur/chemin");
    });
    ASSERT_NE(ContenuFichier(FichierDuTest()).find("http://mauvais:3128"), std::string::npos);
    TThreadConfigClientsHttp* t = Demarrer();
    const TypeConfigClientsHttp config = Copie(t);
    EXPECT_TRUE(Contient(config.GetTabProxiesConnus(), u"bon:3128"));
    EXPECT_FALSE(Contient(config.GetTabProxiesConnus(), u"http://mauvais:3128"));
    EXPECT_FALSE(Contient(config.GetTabExceptionsProxiesConnues(), u"serveur/chemin"));
    Synchroniser(t);
    const std::string fichier = ContenuFichier(FichierDuTest());
    EXPECT_NE(fichier.find("bon:3128"), std::string::npos);
    EXPECT_EQ(fichier.find("mauvais"), std::string::npos);
    EXPECT_EQ(fichier.find("serveur/chemin"), std::string::npos);
}

// The other process of the suite edits the file while the watcher runs.
TEST_F(ThreadConfigClientsHttp, UneEditionParUnAutreProcessusEstRelue) {
    if (essais::RoleEnfant() == "editeur") {
        EditerFichier(FichierDuTest(), [](TypeConfigClientsHttp& c) {
            c.AjouterProxyConnu(u"enfant:3128");
            c.SetGenreConfigProxy(gcpConfigKorva);
        });
        return;
    }
    TThreadConfigClientsHttp* t = Demarrer();
    TypeConfigClientsHttp config = Copie(t);
    ASSERT_TRUE(t->AjouterProxyConnu(config, u"parent:3128"));
    Synchroniser(t);
    {
        essais::TProcessusEnfant enfant("editeur");
        ASSERT_EQ(enfant.Attendre(), 0);
    }
    EXPECT_TRUE(essais::AttendreQue([&] {
        TypeConfigClientsHttp copie = config;
        return t->VerifierChangementConfig(copie, false) &&
               Contient(copie.GetTabProxiesConnus(), u"enfant:3128");
    }));
    EXPECT_TRUE(t->VerifierChangementConfig(config, false));
    EXPECT_TRUE(Contient(config.GetTabProxiesConnus(), u"enfant:3128"));
    EXPECT_TRUE(Contient(config.GetTabProxiesConnus(), u"parent:3128"));
    EXPECT_EQ(config.GetGenreConfigProxy(), gcpConfigKorva);
    EXPECT_FALSE(t->VerifierChangementConfig(config, false));
}

// A change made here that is not written yet when another process writes the file: both
// reach the file, instead of the last writer's only.
TEST_F(ThreadConfigClientsHttp, DeuxEcrivainsFusionnentLeursChangements) {
    if (essais::RoleEnfant() == "editeur") {
        EditerFichier(FichierDuTest(), [](TypeConfigClientsHttp& c) {
            c.AjouterProxyConnu(u"enfant:3128");
            c.SupprimerUrlTest(u"https://commune/");
            c.SetProxyHttpKorva(u"enfant:3128");
        });
        return;
    }
    TThreadConfigClientsHttp* t = Demarrer();
    TypeConfigClientsHttp config = Copie(t);
    ASSERT_TRUE(t->AjouterUrlTest(config, u"https://commune/"));
    ASSERT_TRUE(t->SetAnciennesVersionsTLS(config, true));
    Synchroniser(t);
    // The watcher is held in the step of a treatment while the other process writes; the
    // step then changes the master copy, which the same pass writes.
    Ref<TTraitementPilote> pilote(Creer<TTraitementPilote>());
    plateforme::TEvenement dansEtape(true, false), reprise(true, false);
    pilote->AvantEtape = [&](TypeConfigClientsHttp& AConfig) {
        dansEtape.Signaler();
        reprise.Attendre(plateforme::INFINITE);
        AConfig.AjouterProxyConnu(u"parent:3128");
        AConfig.SetAnciennesVersionsTLS(false);
    };
    pilote->AAchever = true;
    t->AjouterTraitement(pilote.Get());
    ASSERT_EQ(dansEtape.Attendre(20000), plateforme::WAIT_OBJECT_0);
    {
        essais::TProcessusEnfant enfant("editeur");
        EXPECT_EQ(enfant.Attendre(), 0);
    }
    reprise.Signaler();
    Synchroniser(t);
    EXPECT_TRUE(essais::AttendreQue([&] {
        TypeConfigClientsHttp copie = config;
        t->VerifierChangementConfig(copie, false);
        return Contient(copie.GetTabProxiesConnus(), u"enfant:3128");
    }));
    Synchroniser(t);
    ASSERT_TRUE(t->VerifierChangementConfig(config, false));
    EXPECT_TRUE(Contient(config.GetTabProxiesConnus(), u"parent:3128"));
    EXPECT_TRUE(Contient(config.GetTabProxiesConnus(), u"enfant:3128"));
    EXPECT_FALSE(Contient(config.GetTabUrlTest(), u"https://commune/"));
    EXPECT_EQ(config.GetProxyHttpKorva(), u"enfant:3128");
    EXPECT_FALSE(config.GetAnciennesVersionsTLS());
    // And the file holds the same.
    TypeConfigClientsHttp surDisque;
    {
        Ref<IPersistanceParametresApplicatifPartages> p(
            Creer<TPersistanceParametresApplicatif>(FichierDuTest(), String(u"1")));
        surDisque.LireXml(p->GetNodeRoot());
    }
    EXPECT_TRUE(Contient(surDisque.GetTabProxiesConnus(), u"parent:3128"));
    EXPECT_TRUE(Contient(surDisque.GetTabProxiesConnus(), u"enfant:3128"));
    EXPECT_FALSE(Contient(surDisque.GetTabUrlTest(), u"https://commune/"));
    EXPECT_EQ(surDisque.GetProxyHttpKorva(), u"enfant:3128");
    EXPECT_FALSE(surDisque.GetAnciennesVersionsTLS());
}

TEST_F(ThreadConfigClientsHttp, DeuxSurveillantsDuMemeDossierSeRejoignent) {
    TThreadConfigClientsHttp* a = Demarrer();
    TThreadConfigClientsHttp* b = Demarrer();
    TypeConfigClientsHttp ca = Copie(a), cb = Copie(b);
    ASSERT_TRUE(a->AjouterProxyConnu(ca, u"a:1"));
    ASSERT_TRUE(b->AjouterProxyConnu(cb, u"b:2"));
    ASSERT_TRUE(b->SupprimerTabUrlTest(cb, {TThreadConfigClientsHttp::UrlsTestInitiales()[0]}));
    // Whatever the order of their writes and rereads, both end with both changes.
    for (TThreadConfigClientsHttp* t : {a, b}) {
        TypeConfigClientsHttp& c = t == a ? ca : cb;
        EXPECT_TRUE(essais::AttendreQue([&] {
            t->VerifierChangementConfig(c, false);
            return Contient(c.GetTabProxiesConnus(), u"a:1") &&
                   Contient(c.GetTabProxiesConnus(), u"b:2") &&
                   !Contient(c.GetTabUrlTest(), TThreadConfigClientsHttp::UrlsTestInitiales()[0]);
        }));
    }
}

TEST_F(ThreadConfigClientsHttp, UnFichierIllisibleNEffaceRienEtEstReecrit) {
    TThreadConfigClientsHttp* t = Demarrer();
    TypeConfigClientsHttp config = Copie(t);
    ASSERT_TRUE(t->AjouterProxyConnu(config, u"garde:3128"));
    Synchroniser(t);
    // Another program leaves a file that is no XML: it is set aside, and tells nothing.
    const std::string dechet = "pas du XML";
    plateforme::EcrireFichierAtomique(
        FichierDuTest(), reinterpret_cast<const uint8_t*>(dechet.data()), dechet.size());
    EXPECT_TRUE(essais::AttendreQue(
        [&] { return ContenuFichier(FichierDuTest()).find("garde:3128") != std::string::npos; }));
    t->VerifierChangementConfig(config, false);
    EXPECT_TRUE(Contient(config.GetTabProxiesConnus(), u"garde:3128"));
    EXPECT_EQ(ContenuFichier(TPersistanceParametresApplicatif::NomCopieCorrompue(FichierDuTest())),
              dechet);
}

// A file whose XML reads but whose content does not (a scheme that is no number): the watcher
// starts all the same, with its initial configuration, and the file is kept aside.
TEST_F(ThreadConfigClientsHttp, UnContenuIllisibleAuDemarrageEstMisDeCote) {
    ASSERT_TRUE(plateforme::CreerDossiers(DossierDuTest()));
    EditerFichier(FichierDuTest(), [](TypeConfigClientsHttp& c) {
        c.AjouterProxyConnu(u"garde:3128");
        c.SetInfoAuthProxy(u"garde:3128",
                           TypeInfoAuthHttp{1, TypeLoginOffusque::Create(u"alice"), {}});
    });
    std::string contenu = ContenuFichier(FichierDuTest());
    const size_t schema = contenu.find("<Schema>1</Schema>");
    ASSERT_NE(schema, std::string::npos);
    contenu.replace(schema, 18, "<Schema>x</Schema>");
    plateforme::EcrireFichierAtomique(
        FichierDuTest(), reinterpret_cast<const uint8_t*>(contenu.data()), contenu.size());

    TThreadConfigClientsHttp* t = Demarrer();
    TypeConfigClientsHttp config = Copie(t);
    EXPECT_TRUE(Contient(config.GetTabExceptionsProxiesConnues(), u"localhost"));
    EXPECT_FALSE(Contient(config.GetTabProxiesConnus(), u"garde:3128"));
    // The bad content is not lost: a dated copy beside the file holds it.
    bool copie = false;
    for (const auto& entree : std::filesystem::directory_iterator(EnUtf8(DossierDuTest())))
        copie = copie || (entree.path().filename() != "ConfigClientsHttp.xcfg" &&
                          ContenuFichier(DeUtf8(entree.path().string())) == contenu);
    EXPECT_TRUE(copie);
    // And the watcher works: a change is kept and written.
    ASSERT_TRUE(t->AjouterProxyConnu(config, u"nouveau:8080"));
    Synchroniser(t);
    EXPECT_NE(ContenuFichier(FichierDuTest()).find("nouveau:8080"), std::string::npos);
}

// A damaged machine default proxy setting does not end the watcher: it starts, works, and a
// caller who asks for the system's setting is the one told.
TEST_F(ThreadConfigClientsHttp, UnReglageParDefautAbimeNArretePasLeSurveillant) {
    const std::string abime = "n'importe quoi\n";
    plateforme::EcrireFichierAtomique(TypeInfoProxyHttp::FichierConfigProxyParDefaut(),
                                      reinterpret_cast<const uint8_t*>(abime.data()), abime.size());
    TThreadConfigClientsHttp* t = Demarrer();
    TypeConfigClientsHttp config = Copie(t);
    ASSERT_TRUE(t->AjouterProxyConnu(config, u"nouveau:8080"));
    Synchroniser(t);
    EXPECT_NE(ContenuFichier(FichierDuTest()).find("nouveau:8080"), std::string::npos);
    EXPECT_THROW(t->VerifierChangementConfig(config, true), EExceptionWinhttp);
}

TEST_F(ThreadConfigClientsHttp, UnArretAttendLaFinDesTraitements) {
    TThreadConfigClientsHttp* t = Demarrer();
    Ref<TTraitementPilote> pilote(Creer<TTraitementPilote>());
    t->AjouterTraitement(pilote.Get());
    ASSERT_EQ(pilote->Etape.Attendre(20000), plateforme::WAIT_OBJECT_0);
    t->DemanderArret();
    // The pass of the stop request stepped the treatment, which is not achieved: no stop.
    ASSERT_EQ(pilote->Etape.Attendre(20000), plateforme::WAIT_OBJECT_0);
    EXPECT_FALSE(t->Finished());
    // A bounded stop says so when the treatment keeps it running.
    try {
        t->ArreterEtAttendre(50);
        ADD_FAILURE() << "arrêté";
    } catch (const EDelaiArretThreadConfigClientsHttp& e) {
        EXPECT_EQ(e.Message,
                  u"Le surveillant de la configuration HTTP ne s'est pas arrêté après 1 secondes.");
    }
    EXPECT_FALSE(t->Finished());
    pilote->AAchever = true;
    t->ArreterEtAttendre();
    EXPECT_TRUE(t->Finished());
    EXPECT_TRUE(pilote->GetAcheve());
    EXPECT_EQ(t->GetExceptionNonGeree(false, false), nullptr);
}

TEST_F(ThreadConfigClientsHttp, UnEchecDEcritureEstSignaleEtRetente) {
    setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1);
    const uint32_t delaiVerrou = TPersistanceParametresApplicatif::DelaiMaxVerrou;
    TThreadConfigClientsHttp* t = Demarrer();
    TypeConfigClientsHttp config = Copie(t);
    // The file's mutex held elsewhere beyond the limit: the write cannot be made.
    TPersistanceParametresApplicatif::DelaiMaxVerrou = 20;
    std::unique_ptr<plateforme::TMutexNomme> mutex =
        TPersistanceParametresApplicatif::OuvrirMutexGlobal(
            TPersistanceParametresApplicatif::NomMutex(FichierDuTest()));
    ASSERT_EQ(mutex->Attendre(0), plateforme::WAIT_OBJECT_0);
    ASSERT_TRUE(t->AjouterProxyConnu(config, u"retente:3128"));
    Synchroniser(t);
    const String erreur = t->GetDerniereErreurEcriture();
    EXPECT_EQ(erreur.rfind(u"Impossible d'enregistrer la configuration HTTP dans " +
                               FichierDuTest() + u" : Le fichier de paramètres",
                           0),
              0u)
        << EnUtf8(erreur);
    bool note = false;
    for (const plateforme::TEntreeJournalEvenements& e : plateforme::LireJournalEvenementsFichier())
        note = note || e.Message == erreur;
    EXPECT_TRUE(note);
    EXPECT_EQ(ContenuFichier(FichierDuTest()).find("retente:3128"), std::string::npos);
    // Once the file is free, the change that was not written is.
    mutex->Liberer();
    TPersistanceParametresApplicatif::DelaiMaxVerrou = delaiVerrou;
    t->SignalerEvenement();
    Synchroniser(t);
    EXPECT_EQ(t->GetDerniereErreurEcriture(), u"");
    EXPECT_NE(ContenuFichier(FichierDuTest()).find("retente:3128"), std::string::npos);
    unsetenv("KT_JOURNAL_EVENEMENTS_FICHIER");
}

TEST_F(ThreadConfigClientsHttp, LesIdentifiantsDeProxyPassentParLeSurveillant) {
    TThreadConfigClientsHttp* t = Demarrer();
    TypeInfoAuthHttp info;
    info.Schema = 1;
    info.Identifiant.Affecter(u"jean");
    info.MotDePasse.Affecter(u"secret");
    t->SetInfoAuthProxy(u"proxy:3128", info);
    EXPECT_EQ(t->GetTabProxiesAvecInfoAuth(), TypeTabChaines{u"proxy:3128"});
    uint32_t schema = 0;
    TypeInfoAuthHttp lu;
    ASSERT_TRUE(t->TryGetInfoAuthProxy(u"proxy:3128", 1, 1, schema, lu));
    EXPECT_EQ(schema, 1u);
    EXPECT_TRUE(lu.Identifiant.MemeValeurQue(info.Identifiant));
    // The copies of the callers never carry the credentials.
    EXPECT_TRUE(Copie(t).GetTabProxiesAvecInfoAuth().empty());
    t->SupprimerInfoAuthDeProxies({u"proxy:3128"});
    EXPECT_TRUE(t->GetTabProxiesAvecInfoAuth().empty());
}

TEST_F(ThreadConfigClientsHttp, LaConfigurationSystemeEstReprise) {
    TThreadConfigClientsHttp* t = Demarrer();
    TypeConfigClientsHttp config = Copie(t);
    TypeInfoProxyHttp::SetConfigProxyParDefaut(
        TypeInfoProxyHttp{3, u"http=sys:3128;https=sys:3129", u"interne;<local>"});
    EXPECT_FALSE(t->VerifierChangementConfig(config, false));
    ASSERT_TRUE(t->VerifierChangementConfig(config, true));
    EXPECT_EQ(config.GetProxyHttpSysteme(), u"sys:3128");
    EXPECT_EQ(config.GetProxyHttpsSysteme(), u"sys:3129");
    EXPECT_TRUE(Contient(config.GetTabExceptionsProxiesSysteme(), u"interne"));
    // The program's own proxies become the system's.
    ASSERT_TRUE(t->SetProxyHttpKorva(config, u"korva:8080"));
    ASSERT_TRUE(t->SetProxyHttpsKorva(config, u"korva:8080"));
    ASSERT_TRUE(t->SetGenreConfigProxy(config, gcpConfigKorva));
    ASSERT_TRUE(t->CopierConfigKorvaVersConfigSysteme(config));
    EXPECT_EQ(config.GetGenreConfigProxy(), gcpConfigSysteme);
    EXPECT_EQ(config.GetProxyHttpSysteme(), u"korva:8080");
    EXPECT_EQ(TypeInfoProxyHttp::GetConfigProxyParDefaut().ServeurProxy, u"korva:8080");
}

TypeInfoAuthHttp InfoAuth(const String& AIdentifiant, uint32_t ASchema = 1) {
    TypeInfoAuthHttp info;
    info.Schema = ASchema;
    info.Identifiant.Affecter(AIdentifiant);
    info.MotDePasse.Affecter(u"secret");
    return info;
}

String Identifiant(TypeConfigClientsHttp& AConfig, const String& AProxy) {
    TypeInfoAuthHttp info;
    return AConfig.TryGetInfoAuthStockees(AProxy, info) ? info.Identifiant.EnClair() : String(u"-");
}

// The three-way rule field by field: what only the file changed is taken, what this side
// changed is kept, entries added or removed on either side are added or removed.
TEST(FusionConfigClientsHttp, ChaqueChampPrendLeChangementDeSonSeulAuteur) {
    TypeConfigClientsHttp base;
    base.SetProxyHttpKorva(u"base:1");
    base.SetProxyHttpsKorva(u"base:2");
    base.SetTabUrlTest({u"https://u1/", u"https://u2/"});
    base.SetTabExceptionsProxiesKorva({u"e1", u"e2"});
    base.SetInfoAuthProxy(u"p1:1", InfoAuth(u"jean"));
    base.SetInfoAuthProxy(u"p3:1", InfoAuth(u"luc"));
    base.SetInfoAuthProxy(u"p4:1", InfoAuth(u"marc"));

    TypeConfigClientsHttp disque;
    disque.SetProxyHttpKorva(u"disque:1");  // changed there only
    disque.SetProxyHttpsKorva(u"disque:2"); // changed on both sides
    disque.SetGenreConfigProxy(gcpConfigKorva);
    disque.SetTabUrlTest({u"https://u1/", u"https://u3/"});
    disque.SetTabExceptionsProxiesKorva({u"e1", u"e3"});
    disque.SetInfoAuthProxy(u"p1:1", InfoAuth(u"paul"));       // changed there only
    disque.SetInfoAuthProxy(u"p2:1", InfoAuth(u"pierre"));     // added there
    disque.SetInfoAuthProxy(u"p4:1", InfoAuth(u"matthieu"));   // changed on both sides
    disque.SetInfoAuthProxy(u"p5:1", InfoAuth(u"jacques", 2)); // added there, not Basic
    // p3:1 removed there.

    TypeConfigClientsHttp ici;
    ici.SetProxyHttpKorva(u"base:1");
    ici.SetProxyHttpsKorva(u"ici:2");
    ici.SetGenreConfigProxy(gcpConfigSysteme);
    ici.SetTabUrlTest({u"https://u1/", u"https://u2/", u"https://u4/"});
    ici.SetTabExceptionsProxiesKorva({u"e1", u"e2", u"e4"});
    ici.SetInfoAuthProxy(u"p1:1", InfoAuth(u"jean"));
    ici.SetInfoAuthProxy(u"p3:1", InfoAuth(u"luc"));
    ici.SetInfoAuthProxy(u"p4:1", InfoAuth(u"marie"));

    TThreadConfigClientsHttp::FusionnerConfig(base, disque, ici);
    EXPECT_EQ(ici.GetProxyHttpKorva(), u"disque:1");
    EXPECT_EQ(ici.GetProxyHttpsKorva(), u"ici:2");
    EXPECT_EQ(ici.GetGenreConfigProxy(), gcpConfigKorva);
    EXPECT_EQ(ici.GetTabUrlTest(),
              (TypeTabChaines{u"https://u1/", u"https://u3/", u"https://u4/"}));
    EXPECT_EQ(ici.GetTabExceptionsProxiesKorva(), (TypeTabChaines{u"e1", u"e3", u"e4"}));
    EXPECT_EQ(Identifiant(ici, u"p1:1"), u"paul");
    EXPECT_EQ(Identifiant(ici, u"p2:1"), u"pierre");
    EXPECT_EQ(Identifiant(ici, u"p3:1"), u"-");
    EXPECT_EQ(Identifiant(ici, u"p4:1"), u"marie");
    EXPECT_EQ(Identifiant(ici, u"p5:1"), u"jacques");
    // Merged with itself, nothing moves.
    TypeConfigClientsHttp memeBase = ici.Dupliquer(), memeDisque = ici.Dupliquer();
    const int32_t revision = ici.Revision();
    TThreadConfigClientsHttp::FusionnerConfig(memeBase, memeDisque, ici);
    EXPECT_EQ(ici.Revision(), revision);
}

// --- the machine's default proxy setting ------------------------------------------------

class ConfigProxyParDefaut : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* nom : kVariables)
            unsetenv(nom);
        std::filesystem::remove(EnUtf8(TypeInfoProxyHttp::FichierConfigProxyParDefaut()));
    }
    void TearDown() override { SetUp(); }
    static constexpr const char* kVariables[] = {"http_proxy", "https_proxy", "no_proxy",
                                                 "HTTP_PROXY", "HTTPS_PROXY", "NO_PROXY"};
};

TEST_F(ConfigProxyParDefaut, LEnvironnementDonneLeReglageDesSessions) {
    struct TCas {
        const char* Http;
        const char* Https;
        const char* SansProxy;
        TypeInfoProxyHttp Attendu;
    };
    const TCas cas[] = {
        {nullptr, nullptr, "localhost", {1, u"", u""}},
        // Scheme, credentials and path never reach the machine-wide setting.
        {"http://jean:secret@relais:3128/", "relais:3128", nullptr, {3, u"relais:3128", u""}},
        {"relais:80", nullptr, nullptr, {3, u"http=relais:80", u""}},
        {"", "https://sur:443", nullptr, {3, u"https=sur:443", u""}},
        {"a:1",
         "b:2",
         " localhost, .interne ,,127.0.0.1",
         {3, u"http=a:1;https=b:2", u"localhost;.interne;127.0.0.1"}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Http ? c.Http : "-");
        SetUp();
        if (c.Http) setenv("http_proxy", c.Http, 1);
        if (c.Https) setenv("https_proxy", c.Https, 1);
        if (c.SansProxy) setenv("no_proxy", c.SansProxy, 1);
        EXPECT_EQ(TypeInfoProxyHttp::ConfigProxyDeLEnvironnement(), c.Attendu);
    }
    // The upper-case forms stand in for missing lower-case ones.
    SetUp();
    setenv("HTTPS_PROXY", "grand:8080", 1);
    EXPECT_EQ(TypeInfoProxyHttp::ConfigProxyDeLEnvironnement(),
              (TypeInfoProxyHttp{3, u"https=grand:8080", u""}));
}

TEST_F(ConfigProxyParDefaut, LaPremiereLectureRetientLEnvironnement) {
    setenv("http_proxy", "premier:3128", 1);
    EXPECT_EQ(TypeInfoProxyHttp::GetConfigProxyParDefaut(),
              (TypeInfoProxyHttp{3, u"http=premier:3128", u""}));
    // Kept for the machine: another environment reads the same.
    setenv("http_proxy", "second:3128", 1);
    EXPECT_EQ(TypeInfoProxyHttp::GetConfigProxyParDefaut().ServeurProxy, u"http=premier:3128");
    const TypeInfoProxyHttp nouveau{3, u"http=h:1;https=s:2", u"<local>;interne"};
    TypeInfoProxyHttp::SetConfigProxyParDefaut(nouveau);
    EXPECT_EQ(TypeInfoProxyHttp::GetConfigProxyParDefaut(), nouveau);
    TypeInfoProxyHttp::SetConfigProxyParDefaut(TypeInfoProxyHttp{1, u"", u""});
    EXPECT_EQ(TypeInfoProxyHttp::GetConfigProxyParDefaut(), (TypeInfoProxyHttp{1, u"", u""}));
}

TEST_F(ConfigProxyParDefaut, LesEchecsSontCeuxDuClientHttp) {
    const TypeInfoProxyHttp refuses[] = {{0, u"", u""},
                                         {4, u"", u""},
                                         {3, u"", u""},
                                         {3, u"a:1\nGenreConfig=1", u""},
                                         {3, u"a:1", u"x\ry"}};
    TypeInfoProxyHttp::SetConfigProxyParDefaut(TypeInfoProxyHttp{3, u"garde:1", u""});
    for (const TypeInfoProxyHttp& r : refuses) {
        SCOPED_TRACE(r.GenreConfig);
        try {
            TypeInfoProxyHttp::SetConfigProxyParDefaut(r);
            ADD_FAILURE() << "accepté";
        } catch (const EExceptionWinhttp& e) {
            EXPECT_EQ(e.Code, 87u);
            EXPECT_EQ(e.Message.rfind(
                          u"Échec de la requête http (WinHttpSetDefaultProxyConfiguration - ", 0),
                      0u);
        }
    }
    EXPECT_EQ(TypeInfoProxyHttp::GetConfigProxyParDefaut().ServeurProxy, u"garde:1");
    // A damaged store is said, not taken for no proxy.
    const std::string fichier = EnUtf8(TypeInfoProxyHttp::FichierConfigProxyParDefaut());
    for (const char* contenu :
         {"GenreConfig=7\n", "ServeurProxy=a:1\n", "n'importe quoi\n", "GenreConfig=3\n"}) {
        SCOPED_TRACE(contenu);
        FILE* f = std::fopen(fichier.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(contenu, f);
        std::fclose(f);
        try {
            TypeInfoProxyHttp::GetConfigProxyParDefaut();
            ADD_FAILURE() << "lu";
        } catch (const EExceptionWinhttp& e) {
            EXPECT_NE(e.Message.find(u"(WinHttpGetDefaultProxyConfiguration - 0x0000000D)"),
                      String::npos)
                << EnUtf8(e.Message);
        }
    }
}

} // namespace
