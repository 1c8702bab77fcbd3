// Requests through real proxies, chosen and authenticated through the session's hooks: the
// distribution's squid with basic authentication (plain requests and CONNECT), and a fake
// HTTP/1.0 proxy for the answers squid no longer gives.

#include "foundation/services/AttenteBloquante.h"
#include "http/client/ClientHttp.h"
#include "platform/rtl/Exceptions.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/RequetesHttp.h"
#include "tests/support/MandataireFacticeEssai.h"
#include "tests/support/MandataireSquidEssai.h"
#include "tests/support/Outils.h"
#include "tests/support/ServeurHttpEssai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using plateforme::DeUtf8;
using plateforme::EnUtf8;

constexpr uint32_t kBasic = 1;
constexpr uint32_t kNtlm = 2;

struct TIdentifiants {
    std::string Identifiant;
    std::string MotDePasse;
};

// One call of the credentials hook, as the request made it.
struct TDemandeAuth {
    std::string Proxy;
    uint32_t Schemas;
    uint32_t PremierSchema;
};

// The derived session of the sessions service in small: every request goes through the
// test's proxy, and the credentials hook answers from a script, one answer per call (none:
// False), False once the script is used up.
class TSessionMandataireEssai : public TSessionClientsHttp {
public:
    TSessionMandataireEssai(const std::string& AProxy,
                            std::vector<std::optional<TIdentifiants>> AReponses)
        : TSessionClientsHttp(Info()), FProxy(AProxy), FReponses(std::move(AReponses)) {}

    void DebutRequete() override { ++FDebuts; }
    void FinRequete() override { ++FFins; }

    bool TryGetProxyRequete(const String& ANomServeur, uint16_t APortTcp, bool AHttps,
                            IAttente* /*AAttente*/, String& AProxy) override {
        FServeurs.push_back(EnUtf8(ANomServeur) + ":" + std::to_string(APortTcp) +
                            (AHttps ? " https" : ""));
        AProxy = DeUtf8(FProxy);
        return true;
    }

    bool TryGetInfoAuthProxy(const String& AProxy, uint32_t ASchemas, uint32_t APremierSchema,
                             TypeInfoAuthHttp& AInfoAuth) override {
        const size_t rang = FDemandes.size();
        FDemandes.push_back({EnUtf8(AProxy), ASchemas, APremierSchema});
        if (rang >= FReponses.size() || !FReponses[rang]) return false;
        AInfoAuth.Schema = kBasic;
        AInfoAuth.Identifiant = TypeLoginOffusque::Create(DeUtf8(FReponses[rang]->Identifiant));
        AInfoAuth.MotDePasse = TypeMotDePasseOffusque::Create(DeUtf8(FReponses[rang]->MotDePasse));
        return true;
    }

    std::vector<TDemandeAuth> FDemandes;
    std::vector<std::string> FServeurs;
    int FDebuts = 0;
    int FFins = 0;

private:
    static TypeInfoCreationSessionClientsHttp Info() {
        TypeInfoCreationSessionClientsHttp info;
        info.UserAgent = u"EssaiMandataires";
        info.InfoProxy.GenreConfig = plateforme::kSansProxy;
        return info;
    }

    std::string FProxy;
    std::vector<std::optional<TIdentifiants>> FReponses;
};

// What the process writes on its standard and error outputs while it lives: the client's
// traces end up there.
class TCaptureSorties {
public:
    explicit TCaptureSorties(const std::string& AFichier) : FFichier(AFichier) {
        std::fflush(nullptr);
        const int f = ::open(AFichier.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        for (int i = 0; i < 2; ++i) {
            FAnciens[i] = ::dup(i + 1);
            ::dup2(f, i + 1);
        }
        ::close(f);
    }
    ~TCaptureSorties() { Terminer(); }
    std::string Terminer() {
        std::fflush(nullptr);
        for (int i = 0; i < 2; ++i)
            if (FAnciens[i] >= 0) {
                ::dup2(FAnciens[i], i + 1);
                ::close(FAnciens[i]);
                FAnciens[i] = -1;
            }
        return essais::LireFichier(FFichier);
    }

private:
    std::string FFichier;
    int FAnciens[2] = {-1, -1};
};

std::string Dossier(const std::string& ANom) {
    return essais::DossierDuTestEnCours(ANom);
}

const TIdentifiants kBons{"alice", "s3cret ü"};
const TIdentifiants kFaux{"alice", "pas le bon"};

std::string Texte(const std::vector<uint8_t>& AOctets) {
    return std::string(AOctets.begin(), AOctets.end());
}

class MandataireSquid : public ::testing::Test {
protected:
    void SetUp() override {
        // The client's journal entries, to a file of the test.
        setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1);
        if (const std::string absence = essais::TMandataireSquidEssai::Absence(); !absence.empty())
            GTEST_SKIP() << absence;
        FSquid.emplace(Dossier("squid"), kBons.Identifiant, kBons.MotDePasse);
        essais::EcrireFichier(FDossierWeb + "/page", "le corps attendu");
    }

    // The test's own authority, and a server certificate for 127.0.0.1 that it signed.
    void PreparerHttps() {
        const std::string d = Dossier("autorite");
        essais::EcrireFichier(d + "/ext.cnf",
                              "subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n");
        const std::string ec = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
        ASSERT_TRUE(essais::ExecuterDans(
            d, "openssl req -x509 " + ec + "-days 2 -subj /CN=Autorite-essai -keyout ac.key " +
                   "-out ac.pem && openssl req " + ec +
                   "-subj /CN=127.0.0.1 -keyout cle.pem -out demande.csr && openssl x509 -req " +
                   "-in demande.csr -CA ac.pem -CAkey ac.key -CAcreateserial -days 2 " +
                   "-extfile ext.cnf -out certificat.pem"));
        FServeurHttps.emplace(FDossierWeb, d + "/certificat.pem", d + "/cle.pem");
        plateforme::DefinirAutoritesTls(d + "/ac.pem");
        FAutorites = true;
    }

    void TearDown() override {
        if (HasFailure() && FSquid)
            std::cerr << "squid :\n"
                      << FSquid->Messages() << "\nAccès :\n"
                      << FSquid->JournalAcces() << std::endl;
        if (FAutorites) plateforme::DefinirAutoritesTls("");
        unsetenv("KT_JOURNAL_EVENEMENTS_FICHIER");
    }

    std::string FDossierWeb = Dossier("web");
    essais::TServeurHttpEssai FServeur{FDossierWeb};
    std::optional<essais::TServeurHttpEssai> FServeurHttps;
    std::optional<essais::TMandataireSquidEssai> FSquid;
    Ref<IAttente> FAttente = Ref<IAttente>(Creer<TAttenteBloquante>());
    bool FAutorites = false;
};

struct TCasSquid {
    const char* Nom;
    bool Https;
    // The hook's answers, call by call: the first is asked before the request is sent.
    std::vector<std::optional<TIdentifiants>> Reponses;
    const char16_t* Statut;
    size_t Demandes; // calls of the hook
};

// The 407 logic of the client against squid: credentials asked before the request and again
// on each 407, the request sent again as long as the hook answers some, a 407 returned as an
// answer when it answers none.
TEST_F(MandataireSquid, ReponsesDuCrochetDAuthentification) {
    const std::optional<TIdentifiants> aucun;
    const TCasSquid cas[] = {
        {"sans identifiants", false, {}, u"407", 2},
        {"identifiants donnés sur le 407", false, {aucun, kBons}, u"200", 2},
        {"identifiants donnés d'emblée", false, {kBons}, u"200", 1},
        // Refused credentials: the hook is asked again, and what it answers then decides.
        {"mauvais puis rien", false, {aucun, kFaux, aucun}, u"407", 3},
        {"mauvais deux fois puis rien", false, {aucun, kFaux, kFaux, aucun}, u"407", 4},
        {"mauvais puis bons", false, {aucun, kFaux, kBons}, u"200", 3},
        // Through a tunnel: the 407 answers the CONNECT.
        {"CONNECT sans identifiants", true, {}, u"407", 2},
        {"CONNECT identifiants sur le 407", true, {aucun, kBons}, u"200", 2},
    };
    for (const TCasSquid& c : cas) {
        SCOPED_TRACE(c.Nom);
        if (c.Https && !FServeurHttps) {
            PreparerHttps();
            ASSERT_TRUE(FServeurHttps);
        }
        const uint16_t port = c.Https ? FServeurHttps->Port() : FServeur.Port();
        TSessionMandataireEssai session(FSquid->Adresse(), c.Reponses);
        {
            TClientHttp client(&session, u"127.0.0.1", port);
            TRequeteHttp requete(&client, FAttente.Get(), u"GET", u"/page", c.Https, false,
                                 u"HTTP/1.1");
            EXPECT_EQ(session.FDebuts, 1);
            requete.Executer({}, u"", true, 0, nullptr);
            EXPECT_EQ(requete.StatutReponse(), c.Statut);
            const std::string corps = Texte(requete.Reponse());
            if (std::u16string_view(c.Statut) == u"200") {
                // Only the final answer: squid's 407s, their pages and the tunnel's
                // establishment are gone.
                EXPECT_EQ(corps, "le corps attendu");
                const std::string entetes = EnUtf8(requete.TousLesEntetesReponse());
                EXPECT_EQ(entetes.rfind("HTTP/1.1 200 ", 0), 0u) << entetes;
                EXPECT_EQ(entetes.find("Proxy-Authenticate"), std::string::npos) << entetes;
                EXPECT_EQ(entetes.find("HTTP/1.1 407"), std::string::npos) << entetes;
            } else {
                // squid's own answer is that of a 407 returned as such, also the CONNECT's;
                // its page too, but for the CONNECT's, which libcurl reads and drops.
                EXPECT_NE(EnUtf8(requete.TousLesEntetesReponse()).find("Proxy-Authenticate: Basic"),
                          std::string::npos);
                if (!c.Https) {
                    EXPECT_NE(corps.find("ERR_CACHE_ACCESS_DENIED"), std::string::npos) << corps;
                }
            }
        }
        EXPECT_EQ(session.FFins, 1);
        EXPECT_EQ(session.FServeurs, std::vector<std::string>{"127.0.0.1:" + std::to_string(port) +
                                                              (c.Https ? " https" : "")});
        ASSERT_EQ(session.FDemandes.size(), c.Demandes);
        // Before any answer nothing is offered yet; after a 407, squid's Basic.
        EXPECT_EQ(session.FDemandes[0].Proxy, FSquid->Adresse());
        EXPECT_EQ(session.FDemandes[0].Schemas, 0u);
        EXPECT_EQ(session.FDemandes[0].PremierSchema, 0u);
        for (size_t i = 1; i < session.FDemandes.size(); ++i) {
            EXPECT_EQ(session.FDemandes[i].Proxy, FSquid->Adresse());
            EXPECT_EQ(session.FDemandes[i].Schemas, kBasic);
            EXPECT_EQ(session.FDemandes[i].PremierSchema, kBasic);
        }
    }
    // squid let alice through exactly where the good password was given.
    const std::string journal = FSquid->AttendreLigneJournal({"TCP_MISS/200", " alice "});
    EXPECT_NE(journal.find("TCP_MISS/200"), std::string::npos) << journal;
    EXPECT_NE(journal.find(" alice "), std::string::npos) << journal;
}

// A body is sent whole again with the credentials: squid's 407 answered the first sending,
// the server gets the body once, complete. Sent at once (ADonnees) and block by block (the
// data callback), large enough for squid to answer before it has read it all.
TEST_F(MandataireSquid, LeCorpsEstEnvoyeDeNouveauAvecLesIdentifiants) {
    std::string corps(300000, '\0');
    for (size_t i = 0; i < corps.size(); ++i)
        corps[i] = static_cast<char>('a' + i % 23);
    const std::vector<uint8_t> octets(corps.begin(), corps.end());
    for (bool parBlocs : {false, true}) {
        SCOPED_TRACE(parBlocs ? "par blocs" : "d'un coup");
        const std::string nom = parBlocs ? "blocs" : "entier";
        TSessionMandataireEssai session(FSquid->Adresse(), {std::nullopt, kBons});
        TClientHttp client(&session, u"127.0.0.1", FServeur.Port());
        TRequeteHttp requete(&client, FAttente.Get(), u"POST", DeUtf8("/" + nom), false, false,
                             u"HTTP/1.1");
        if (parBlocs) {
            requete.Executer({}, u"Content-Type: application/octet-stream\r\n", true,
                             static_cast<uint32_t>(octets.size()), [&](uint32_t AEcrits) {
                                 const size_t n = std::min<size_t>(65536, octets.size() - AEcrits);
                                 return std::vector<uint8_t>(octets.begin() + AEcrits,
                                                             octets.begin() + AEcrits + n);
                             });
        } else {
            requete.Executer(octets, u"Content-Type: application/octet-stream\r\n", true, 0,
                             nullptr);
        }
        EXPECT_EQ(requete.StatutReponse(), u"200");
        EXPECT_EQ(session.FDemandes.size(), 2u);
        const std::vector<std::string> servies = FServeur.Requetes();
        EXPECT_EQ(std::count(servies.begin(), servies.end(), "/" + nom), 1);
        // The server keeps what it got and answers it back.
        EXPECT_TRUE(essais::LireFichier(FDossierWeb + "/" + nom + ".recu") == corps);
        EXPECT_TRUE(Texte(requete.Reponse()) == corps);
    }
}

// A hook that keeps answering the credentials squid refuses does not make the request go on
// for ever: it ends with squid's 407 after a few sends.
TEST_F(MandataireSquid, DesIdentifiantsToujoursRefusesNeBouclentPas) {
    TSessionMandataireEssai session(FSquid->Adresse(),
                                    std::vector<std::optional<TIdentifiants>>(100, kFaux));
    TClientHttp client(&session, u"127.0.0.1", FServeur.Port());
    TRequeteHttp requete(&client, FAttente.Get(), u"GET", u"/page", false, false, u"HTTP/1.1");
    const size_t servies = FServeur.Requetes().size();
    requete.Executer({}, u"", true, 0, nullptr);
    EXPECT_EQ(requete.StatutReponse(), u"407");
    EXPECT_GE(session.FDemandes.size(), 2u);
    EXPECT_LT(session.FDemandes.size(), 100u);
    // squid let none of them through.
    EXPECT_EQ(FServeur.Requetes().size(), servies);
}

// The credentials travel in the Proxy-Authorization header, which nothing of the client
// writes out: neither its traces on the process's outputs, nor the event journal, nor what
// it reports of the exchange.
TEST_F(MandataireSquid, LesIdentifiantsNeSontPasJournalises) {
    PreparerHttps();
    ASSERT_TRUE(FServeurHttps);
    const std::string basic = "YWxpY2U6czNjcmV0IMO8"; // alice:s3cret ü
    for (bool https : {false, true}) {
        SCOPED_TRACE(https ? "https" : "http");
        TSessionMandataireEssai session(FSquid->Adresse(), {std::nullopt, kBons});
        TClientHttp client(&session, u"127.0.0.1", https ? FServeurHttps->Port() : FServeur.Port());
        TRequeteHttp requete(&client, FAttente.Get(), u"GET", u"/page", https, false, u"HTTP/1.1");
        TCaptureSorties capture(Dossier("sorties") + "/sorties.txt");
        requete.Executer({}, u"", true, 0, nullptr);
        std::vector<std::string> textes{capture.Terminer(), EnUtf8(requete.TousLesEntetesReponse()),
                                        Texte(requete.Reponse())};
        for (const plateforme::TEntreeJournalEvenements& e :
             plateforme::LireJournalEvenementsFichier())
            textes.push_back(EnUtf8(e.Message));
        EXPECT_EQ(requete.StatutReponse(), u"200");
        for (const std::string& texte : textes) {
            EXPECT_EQ(texte.find("Proxy-Authorization"), std::string::npos) << texte;
            EXPECT_EQ(texte.find(basic), std::string::npos) << texte;
            EXPECT_EQ(texte.find("s3cret"), std::string::npos) << texte;
        }
    }
}

const char* const kPageMandataire = "<html>page du mandataire</html>";

struct TCasFactice {
    const char* Nom;
    const char* Statut;
    std::vector<std::string> Entetes;
    bool VerifierVersion;
    // The expected message up to the headers; none: Executer returns.
    const char16_t* Message;
};

// The old proxies that answer a request in HTTP/1.1 with an HTTP/1.0 407 asking for NTLM: the
// user is told why Windows authentication fails, naming the Squid version when the headers
// show one of the list.
TEST(MandataireHttp10, AuthentificationWindowsImpossible) {
    const char16_t* const squid =
        u"L'authentification Windows a échoué car vous utilisez la version %s de Squid qui ne "
        u"gère pas HTTP version 1.1\r\nEntêtes HTTP :\r\n";
    const auto version = [&](const char16_t* AVersion) {
        String m = squid;
        m.replace(m.find(u"%s"), 2, AVersion);
        return m;
    };
    const String s27 = version(u"2.7");
    const String s31 = version(u"3.1");
    const String s24 = version(u"2.4");
    const String autre = u"L'authentification Windows a échoué car vous utilisez un proxy qui "
                         u"ne gère pas HTTP version 1.1\r\nEntêtes HTTP :\r\n";
    const std::string l407 = "HTTP/1.0 407 Proxy Authentication Required";
    const TCasFactice cas[] = {
        {"Squid 2.7",
         l407.c_str(),
         {"Server: squid/2.7.STABLE9", "Proxy-Authenticate: NTLM",
          "X-Squid-Error: ERR_CACHE_ACCESS_DENIED 0", "Via: 1.0 vieux (squid/2.7.STABLE9)"},
         true,
         s27.c_str()},
        {"Squid 3.1 seulement dans Via",
         l407.c_str(),
         {"Proxy-Authenticate: NTLM", "Via: 1.0 vieux (squid/3.1.20)"},
         true,
         s31.c_str()},
        // The list is tried in its order.
        {"deux marques",
         l407.c_str(),
         {"Proxy-Authenticate: NTLM", "Via: 1.0 a (squid/3.0.STABLE1), 1.0 b (squid/2.4.STABLE7)"},
         true,
         s24.c_str()},
        {"Squid récent",
         l407.c_str(),
         {"Proxy-Authenticate: NTLM", "Via: 1.0 recent (squid/5.7)"},
         true,
         autre.c_str()},
        {"sans marque",
         l407.c_str(),
         {"Server: VieuxProxy/1.0", "Proxy-Authenticate: NTLM", "Proxy-Authenticate: Basic"},
         true,
         autre.c_str()},
        // The mark is "(squid/" with its version, as Via and the error pages write it.
        {"Squid 2.7 dans Server seulement",
         l407.c_str(),
         {"Server: squid/2.7.STABLE9", "Proxy-Authenticate: NTLM"},
         true,
         autre.c_str()},
        // What it takes to say so: NTLM asked for, HTTP/1.0, a 407, and the check asked for.
        {"sans NTLM",
         l407.c_str(),
         {"Server: squid/2.7.STABLE9", "Proxy-Authenticate: Basic realm=\"x\""},
         true,
         nullptr},
        {"en HTTP/1.1",
         "HTTP/1.1 407 Proxy Authentication Required",
         {"Server: squid/2.7.STABLE9", "Proxy-Authenticate: NTLM"},
         true,
         nullptr},
        {"autre statut",
         "HTTP/1.0 403 Forbidden",
         {"Server: squid/2.7.STABLE9", "Proxy-Authenticate: NTLM"},
         true,
         nullptr},
        {"sans vérification",
         l407.c_str(),
         {"Server: squid/2.7.STABLE9", "Proxy-Authenticate: NTLM"},
         false,
         nullptr},
    };
    const std::string dossier = Dossier("factice");
    essais::TMandataireFacticeEssai mandataire(dossier, l407, {});
    Ref<IAttente> attente(Creer<TAttenteBloquante>());
    for (const TCasFactice& c : cas) {
        SCOPED_TRACE(c.Nom);
        mandataire.DefinirReponse(c.Statut, c.Entetes, kPageMandataire);
        TSessionMandataireEssai session(mandataire.Adresse(), {});
        TClientHttp client(&session, u"127.0.0.1", 9);
        TRequeteHttp requete(&client, attente.Get(), u"GET", u"/x", false, false, u"HTTP/1.1");
        if (c.Message == nullptr) {
            requete.Executer({}, u"", c.VerifierVersion, 0, nullptr);
            EXPECT_EQ(requete.StatutReponse(), DeUtf8(std::string(c.Statut).substr(9, 3)));
            EXPECT_EQ(Texte(requete.Reponse()), kPageMandataire);
            continue;
        }
        // A plain Exception, not a failure of the exchange.
        const String message = essais::MessageDeClasse<Exception>(
            [&] { requete.Executer({}, u"", c.VerifierVersion, 0, nullptr); });
        // The message, then the headers as the proxy sent them.
        ASSERT_EQ(message.substr(0, String(c.Message).size()), c.Message) << EnUtf8(message);
        const std::string entetes = EnUtf8(message.substr(String(c.Message).size()));
        EXPECT_EQ(entetes.rfind(c.Statut, 0), 0u) << entetes;
        for (const std::string& e : c.Entetes)
            EXPECT_NE(entetes.find(e + "\r\n"), std::string::npos) << e << "\n" << entetes;
        // The hook was asked with NTLM, the only scheme (or the first) offered.
        ASSERT_EQ(session.FDemandes.size(), 2u);
        EXPECT_EQ(session.FDemandes[1].PremierSchema, kNtlm);
        EXPECT_NE(session.FDemandes[1].Schemas & kNtlm, 0u);
    }
}

// The credentials the hook answers are what the proxy gets, in Basic, on the request sent
// again; the first request goes without.
TEST(MandataireHttp10, IdentifiantsEnvoyesApresLe407) {
    const std::string dossier = Dossier("factice");
    essais::TMandataireFacticeEssai mandataire(
        dossier, "HTTP/1.1 407 Proxy Authentication Required",
        {"Proxy-Authenticate: Basic realm=\"essai\"", "Proxy-Authenticate: NTLM"}, kPageMandataire);
    Ref<IAttente> attente(Creer<TAttenteBloquante>());
    TSessionMandataireEssai session(mandataire.Adresse(), {std::nullopt, kBons});
    {
        TClientHttp client(&session, u"127.0.0.1", 9);
        TRequeteHttp requete(&client, attente.Get(), u"GET", u"/x?a=1", false, false, u"HTTP/1.1");
        requete.Executer({}, u"", true, 0, nullptr);
        EXPECT_EQ(requete.StatutReponse(), u"407");
        EXPECT_EQ(Texte(requete.Reponse()), kPageMandataire);
    }
    ASSERT_EQ(session.FDemandes.size(), 3u);
    EXPECT_EQ(session.FDemandes[1].Schemas, kBasic | kNtlm);
    EXPECT_EQ(session.FDemandes[1].PremierSchema, kBasic);
    const std::vector<std::string> requetes = mandataire.Requetes();
    ASSERT_EQ(requetes.size(), 2u);
    for (const std::string& r : requetes)
        EXPECT_EQ(r.rfind("GET http://127.0.0.1:9/x?a=1 HTTP/1.1\r\n", 0), 0u) << r;
    EXPECT_EQ(requetes[0].find("Proxy-Authorization"), std::string::npos) << requetes[0];
    EXPECT_NE(requetes[1].find("Proxy-Authorization: Basic YWxpY2U6czNjcmV0IMO8\r\n"),
              std::string::npos)
        << requetes[1];
}

} // namespace
