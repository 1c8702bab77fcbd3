// The set of administered servers in remote-list mode over 500 servers, most of them
// unreachable: 490 addresses that never answer (a loopback socket that listens with a full
// backlog and never accepts: the SYNs are dropped, so each connection attempt waits for the
// system's time-out), half of them named by host names whose resolution takes 20 ms each, and
// 10 simulated administered servers (tests/peers, over TCP, named too). Measured in one run:
// - Demarrer, the main thread's one burst that makes the 500 entities;
// - the time until the 10 simulated servers are connected (their server interlocutor joined);
// - the main thread's longest stall afterwards, over 5 s in which the unreachable ones keep
//   trying (a reconnection round every 4000 ms): the largest gap between two checks of a wait
//   that checks at least every millisecond, and the largest gap between two turns of the wait
//   at any depth (the waits for a synchronous answer run turns of their own);
// - Arreter, which drops the 500 entities and their pending connections.
// Resolutions and connections run off the main thread; the aim is no stall over one frame
// (16.7 ms).

#include "CommunProduits/Modules.h"
#include "administration/Modules.h"
#include "administration/servers/FabriquesConnecteursServicesCommunication.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "administration/servers/ImplGestionServeursAdministres.h"
#include "application/ImplInformationApplicationCommuneKorva.h"
#include "application/Modules.h"
#include "communication/InvocateurMultiple.h"
#include "communication/Modules.h"
#include "communication/UtilitairesWinsock.h"
#include "foundation/Modules.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/AttenteBloquante.h"
#include "platform/rtl/Modules.h"
#include "platform/rtl/Thread.h"
#include "serialization/Modules.h"
#include "sessions/Modules.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/peers/ProtocolePairServeur.h"
#include "tests/support/ProcessusPair.h"
#include "windows/Modules.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Horloge = std::chrono::steady_clock;

constexpr int KServeurs = 500;
constexpr int KSimules = 10;
constexpr auto KFenetreObservation = std::chrono::seconds(5);

double Ms(Horloge::duration ADuree) {
    return std::chrono::duration<double, std::milli>(ADuree).count();
}

// A loopback port that never answers: it listens with the smallest backlog, which two
// connections never accepted fill; every later SYN is dropped.
struct TTrouNoir {
    int Ecoute = -1;
    std::vector<int> Pleins;
    uint16_t Port = 0;

    bool Ouvrir() {
        Ecoute = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t l = sizeof a;
        if (::bind(Ecoute, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(Ecoute, 0) != 0 ||
            ::getsockname(Ecoute, reinterpret_cast<sockaddr*>(&a), &l) != 0)
            return false;
        Port = ntohs(a.sin_port);
        for (int i = 0; i < 3; ++i) {
            const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
            Pleins.push_back(s);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Checked: one more attempt gets no answer within 300 ms.
        const int essai = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        ::connect(essai, reinterpret_cast<sockaddr*>(&a), sizeof a);
        pollfd p{essai, POLLOUT, 0};
        const int n = ::poll(&p, 1, 300);
        ::close(essai);
        return n == 0;
    }
    ~TTrouNoir() {
        for (int s : Pleins)
            ::close(s);
        if (Ecoute >= 0) ::close(Ecoute);
    }
};

// A simulated administered server over TCP, without log-in.
struct TPairSimule {
    std::unique_ptr<essais::TProcessusPair> Processus;
    uint16_t Port = 0;
};

std::string DossierDuProgramme() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

bool DemarrerPair(TPairSimule& APair, const std::string& ATable, int ANumero) {
    const std::string programme = DossierDuProgramme() + "/../tests/pair_serveur";
    APair.Processus = std::make_unique<essais::TProcessusPair>(
        programme,
        std::vector<std::string>{"\\\\.\\pipe\\banc-ensemble-" + std::to_string(ANumero),
                                 pair_serveur::KArgAdministre, ATable, pair_serveur::KArgTcp},
        true);
    std::string ligne = APair.Processus->LireLigne();
    const std::string prefixe = std::string(pair_serveur::KPort) + " ";
    if (ligne.rfind(prefixe, 0) != 0) {
        std::fprintf(stderr, "pair : %s\n", ligne.c_str());
        return false;
    }
    APair.Port = static_cast<uint16_t>(std::stoi(ligne.substr(prefixe.size())));
    return APair.Processus->LireLigne() == pair_serveur::KPret;
}

// The remote-server list of the run: its entries, active, no notices.
class TListeBanc : public TObjetInterfacable, public virtual IListeServeursAdministresADistance {
public:
    TListeBanc() : TObjetInterfacable(true) {
        FAbonnes =
            TInvocateurMultiple::Creer<IAbonneListeServeursAdministresADistance>(geiPoursuivre);
    }
    std::vector<TypeServeurAdministreADistance> GetServeurs() override { return Serveurs; }
    TypeServeurAdministreADistance GetServeur(const String& AId) override {
        for (const auto& s : Serveurs)
            if (s.Identifiant == AId) return s;
        throw Exception(u"Serveur administre à distance introuvable");
    }
    String AjouterServeur(const TypeServeurAdministreADistance&) override { return String(); }
    void ModifierServeur(const String&, const TypeServeurAdministreADistance&) override {}
    void SupprimerServeur(const String&) override {}
    bool GetActive() override { return true; }
    void SetActive(bool) override {}
    std::vector<uint16_t> GetPortsInterdits() override { return {}; }
    Ref<IInvocateurMultiple<IAbonneListeServeursAdministresADistance>>
    GetInvocateurAbonnes() override {
        return FAbonnes;
    }
    std::vector<TypeServeurAdministreADistance> Serveurs;

private:
    Ref<IInvocateurMultiple<IAbonneListeServeursAdministresADistance>> FAbonnes;
};

// The bench's wait: every turn it runs, at any depth (the waits for a synchronous answer run
// turns of their own, as the console's do with its window messages), is timed. The longest gap
// between two turns is how long the main thread gave no turn to the window messages.
class TAttenteBanc : public TAttenteBloquante {
public:
    bool Mesurer = false;
    Horloge::duration PlusGrandEcart{};
    void Relancer() {
        PlusGrandEcart = {};
        FPrecedent = {};
    }

protected:
    void TraiterTour(bool& ADormir, bool& AInactif) override {
        Noter();
        const bool fait = TServicesApplication::Invoquer(dsiIdle);
        ADormir = fait;
        AInactif = fait;
    }

private:
    void Noter() {
        if (!Mesurer) return;
        const Horloge::time_point t = Horloge::now();
        if (FPrecedent != Horloge::time_point{})
            PlusGrandEcart = std::max(PlusGrandEcart, t - FPrecedent);
        FPrecedent = t;
    }
    Horloge::time_point FPrecedent{};
};

// Notes the largest gap between two of its checks, from the first one on.
class TConditionChrono : public TObjetInterfacable, public virtual IConditionFinDAttente {
public:
    explicit TConditionChrono(std::function<bool()> AFin)
        : TObjetInterfacable(true), FFin(std::move(AFin)) {}
    bool EstAtteinte(bool, bool) override {
        const Horloge::time_point t = Horloge::now();
        if (FPrecedent != Horloge::time_point{})
            PlusGrandEcart = std::max(PlusGrandEcart, t - FPrecedent);
        FPrecedent = t;
        return FFin();
    }
    Horloge::duration PlusGrandEcart{};

private:
    std::function<bool()> FFin;
    Horloge::time_point FPrecedent{};
};

void BM_EnsembleServeurs(benchmark::State& AEtat) {
    TTrouNoir trou;
    if (!trou.Ouvrir()) {
        AEtat.SkipWithError("le port sans réponse répond");
        return;
    }
    const std::string table = std::filesystem::temp_directory_path() / "banc-ensemble.table";
    std::ofstream(table) << "authentification aucune\nservices fixe\n";
    std::vector<TPairSimule> pairs(KSimules);
    for (int i = 0; i < KSimules; ++i)
        if (!DemarrerPair(pairs[i], table, i)) {
            AEtat.SkipWithError("serveur simulé non démarré");
            return;
        }

    // Host names: "pair-<i>" for the simulated servers, "lent-<i>" for half the others; each
    // takes 20 ms on a resolver thread.
    TGestionServeursAdministres::Services().Resoudre = [&](const String& AHote, uint16_t APort) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sockaddr_storage a = UtilitairesWinsock::ChaineVersAdresse(AF_INET, u"127.0.0.1");
        UtilitairesWinsock::SetPortIPv4(a, APort);
        (void)AHote;
        return a;
    };
    Ref<TListeBanc> liste(Creer<TListeBanc>());
    for (int i = 0; i < KServeurs; ++i) {
        TypeServeurAdministreADistance s;
        s.Identifiant = u"S" + IntToStr(i);
        if (i % 50 == 0 && i / 50 < KSimules) {
            s.AdresseServeur = u"pair-" + IntToStr(i / 50);
            s.PortServeur = pairs[i / 50].Port;
        } else {
            s.AdresseServeur = i % 2 ? String(u"127.0.0.1") : u"lent-" + IntToStr(i);
            s.PortServeur = trou.Port;
        }
        s.Nom = s.Identifiant;
        liste->Serveurs.push_back(s);
    }

    double demarrer = 0, connectes = 0, arreter = 0;
    double blocageConnexion = 0, blocageAttente = 0, boucleConnexion = 0, fileConnexion = 0;
    int connectesFin = 0;
    double tourConnexion = 0, tourAttente = 0;
    for (auto _ : AEtat) {
        essais_serveurs::TBancServeurs banc;
        Ref<TAttenteBanc> attente(Creer<TAttenteBanc>());
        TSingletonDictionnaireExtensions::AjouterExtensions(
            {IVerrouillageAdministrationAuthentification::IID},
            static_cast<IVerrouillageAdministrationAuthentification*>(banc.Verrou.Get()));
        const Ref<IInformationApplication> console(Creer<TInformationApplicationCommuneKorva>(
            InformationApplicationCommuneKorva::kProduitConsole, GAI_DarudEreraduHttp, false,
            FRANCE, kModeEnvironnementAucun));
        Ref<IInstanciateurGestionServeurAdministre> instanciateur(
            Creer<TInstanciateurGestionServeurAdministreServeurHttpVellary>(
                nullptr, attente.Get(), nullptr, nullptr, nullptr, banc.Gestion.Get(),
                console.Get(), nullptr));
        TGestionServeursAdministres* ensemble = Creer<TGestionServeursAdministres>(
            instanciateur.Get(), u"\\\\.\\pipe\\BancEnsemble", 2147483647,
            TypeTextesGestionServeursAdministres::ParDefaut(), TypeInfosAdministrationADistance{},
            liste.Get(), banc.Gestion.Get(), console.Get(), attente.Get(), nullptr, nullptr);

        auto nombreConnectes = [&] {
            int n = 0;
            for (int i = 0; i < KSimules; ++i)
                if (TGestionServeurAdministreSignale* e =
                        ensemble->TrouverServeur(u"S" + IntToStr(i * 50)))
                    n += e->InterlocuteurServeur() != nullptr;
            return n;
        };
        const Horloge::time_point t0 = Horloge::now();
        ensemble->Demarrer(nullptr);
        const Horloge::time_point t1 = Horloge::now();
        Horloge::duration maxSync0{}, maxBoucle0{};
        Ref<TConditionChrono> jusquaConnectes(Creer<TConditionChrono>([&] {
            const auto a = Horloge::now();
            TThread::CheckSynchronize(0);
            const auto b = Horloge::now();
            TServicesApplication::Invoquer(dsiBouclePrincApp);
            const auto c = Horloge::now();
            maxSync0 = std::max(maxSync0, b - a);
            maxBoucle0 = std::max(maxBoucle0, c - b);
            return nombreConnectes() == KSimules || Horloge::now() - t1 > std::chrono::seconds(30);
        }));
        attente->Mesurer = true;
        attente->Attendre(jusquaConnectes.Get(), 1);
        tourConnexion = Ms(attente->PlusGrandEcart);
        attente->Relancer();
        const Horloge::time_point t2 = Horloge::now();
        Ref<TConditionChrono> observation(Creer<TConditionChrono>([&] {
            TThread::CheckSynchronize(0);
            TServicesApplication::Invoquer(dsiBouclePrincApp);
            return Horloge::now() - t2 > KFenetreObservation;
        }));
        attente->Attendre(observation.Get(), 1);
        tourAttente = Ms(attente->PlusGrandEcart);
        attente->Mesurer = false;
        connectesFin = nombreConnectes();
        const Horloge::time_point t3 = Horloge::now();
        ensemble->Arreter();
        ensemble->Liberer();
        const Horloge::time_point t4 = Horloge::now();
        instanciateur = nullptr;
        TSingletonDictionnaireExtensions::SupprimerExtension(
            IVerrouillageAdministrationAuthentification::IID);

        demarrer = Ms(t1 - t0);
        connectes = Ms(t2 - t0);
        blocageConnexion = Ms(jusquaConnectes->PlusGrandEcart);
        blocageAttente = Ms(observation->PlusGrandEcart);
        boucleConnexion = Ms(maxBoucle0);
        fileConnexion = Ms(maxSync0);
        arreter = Ms(t4 - t3);
        AEtat.SetIterationTime(Ms(t4 - t0) / 1000.0);
    }
    AEtat.counters["demarrer_ms"] = demarrer;
    AEtat.counters["dix_connectes_ms"] = connectes;
    // The longest stall until the 10 are connected, and its share in one turn of the main
    // loop's services and in the run time's queue (the answers from other threads).
    AEtat.counters["blocage_connexion_ms"] = blocageConnexion;
    AEtat.counters["dont_boucle_ms"] = boucleConnexion;
    AEtat.counters["dont_file_ms"] = fileConnexion;
    // The same, nested waits' turns included: the longest time without any turn of the loop.
    AEtat.counters["tour_connexion_ms"] = tourConnexion;
    AEtat.counters["tour_attente_ms"] = tourAttente;
    // The longest stall afterwards, while the 490 others wait for their time-out.
    AEtat.counters["blocage_attente_ms"] = blocageAttente;
    AEtat.counters["arreter_ms"] = arreter;
    AEtat.counters["connectes"] = connectesFin;
    TGestionServeursAdministres::Services() = TypeServicesGestionServeursAdministres();
    for (TPairSimule& p : pairs)
        p.Processus.reset();
    std::filesystem::remove(table);
}

} // namespace

BENCHMARK(BM_EnsembleServeurs)
    ->Name("EnsembleServeurs/500/10Simules")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // A machine root and runtime folders of the run's own, which the peers share.
    char modele[] = "/tmp/banc-ensemble-XXXXXX";
    if (!::mkdtemp(modele)) return 2;
    const std::string dossier = modele;
    for (const char* sous : {"machine", "run", "config", "state", "data", "cache"}) {
        std::filesystem::create_directory(dossier + "/" + sous);
        std::filesystem::permissions(dossier + "/" + sous, std::filesystem::perms::owner_all);
    }
    ::setenv("KT_RACINE_MACHINE", (dossier + "/machine").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dossier + "/run").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dossier + "/config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (dossier + "/state").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dossier + "/data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dossier + "/cache").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    plateforme::InitialiserModules(
        {plateforme::ModulesPlateforme(), ModulesFoundation(), ModulesSerialization(),
         ModulesWindows(), ModulesCommunication(), ModulesApplication(), ModulesCommunProduits(),
         ModulesSessions(), ModulesAdministration()});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plateforme::FinaliserModules();
    std::filesystem::remove_all(dossier);
    return 0;
}
