// 1 000 small GET requests (a 13-byte body) to a local HTTP/1.1 keep-alive server, a thread
// of this program, through the HTTP client (one session and one connection, a request object
// per request, each executed through a blocking wait), beside libcurl used directly, the
// library of the curl command: one easy handle reused for every request (`LibcurlEasy`, the
// command's own way), and a new easy handle per request driven by one multi handle kept
// across them (`LibcurlMulti`, what the client does underneath). All keep their connection
// between requests; the `connexions` counter (connections the server accepted over a
// benchmark's whole run) shows it, so that the ratios compare the same reuse.

#include "bench/RapportRatios.h"
#include "communication/Modules.h"
#include "foundation/Modules.h"
#include "foundation/services/AttenteBloquante.h"
#include "http/client/ClientHttp.h"
#include "platform/rtl/Modules.h"
#include "serialization/Modules.h"
#include "windows/Modules.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kRequetes = 1000;
constexpr char kReponse[] = "HTTP/1.1 200 OK\r\n"
                            "Content-Type: text/plain\r\n"
                            "Content-Length: 13\r\n"
                            "\r\n"
                            "Hello, world!";
constexpr size_t kTailleCorps = 13;

// The server: a thread accepts, a thread per connection answers every request head it reads
// with the same answer, keeping the connection until the client closes it.
class TServeurBanc {
public:
    TServeurBanc() {
        FEcoute = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t l = sizeof a;
        if (FEcoute < 0 || bind(FEcoute, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            listen(FEcoute, 64) != 0 ||
            getsockname(FEcoute, reinterpret_cast<sockaddr*>(&a), &l) != 0)
            std::abort();
        FPort = ntohs(a.sin_port);
        std::thread([this] { Accepter(); }).detach();
    }

    uint16_t Port() const { return FPort; }
    int64_t Connexions() const { return FConnexions.load(); }

private:
    void Accepter() {
        for (;;) {
            const int s = accept4(FEcoute, nullptr, nullptr, SOCK_CLOEXEC);
            if (s < 0) continue;
            ++FConnexions;
            const int un = 1;
            setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &un, sizeof un);
            std::thread([s] { Servir(s); }).detach();
        }
    }

    static void Servir(int ASocket) {
        std::string lu;
        char tampon[4096];
        for (;;) {
            const ssize_t n = recv(ASocket, tampon, sizeof tampon, 0);
            if (n <= 0) break;
            lu.append(tampon, static_cast<size_t>(n));
            for (size_t fin; (fin = lu.find("\r\n\r\n")) != std::string::npos;) {
                lu.erase(0, fin + 4);
                if (send(ASocket, kReponse, sizeof kReponse - 1, MSG_NOSIGNAL) < 0) {
                    close(ASocket);
                    return;
                }
            }
        }
        close(ASocket);
    }

    int FEcoute = -1;
    uint16_t FPort = 0;
    std::atomic<int64_t> FConnexions{0};
};

TServeurBanc& Serveur() {
    static TServeurBanc serveur;
    return serveur;
}

std::string Url() {
    return "http://127.0.0.1:" + std::to_string(Serveur().Port()) + "/petit";
}

// The connections the server accepted over the whole run of a benchmark, all its iterations:
// 1 when the side kept its connection throughout.
void Connexions(benchmark::State& AEtat, int64_t AAvant) {
    AEtat.counters["connexions"] = static_cast<double>(Serveur().Connexions() - AAvant);
}

void BM_Notre(benchmark::State& AEtat) {
    TypeInfoCreationSessionClientsHttp info;
    info.UserAgent = u"BancRequetesHttp";
    info.InfoProxy.GenreConfig = 1; // no proxy
    TSessionClientsHttp session(info);
    TClientHttp client(&session, u"127.0.0.1", Serveur().Port());
    Ref<IAttente> attente(Creer<TAttenteBloquante>());
    const int64_t avant = Serveur().Connexions();
    for (auto _ : AEtat) {
        for (int i = 0; i < kRequetes; ++i) {
            TRequeteHttp requete(&client, attente.Get(), u"GET", u"/petit", false, false,
                                 u"HTTP/1.1");
            requete.Executer({}, u"", true, 0, nullptr);
            if (requete.Reponse().size() != kTailleCorps) {
                AEtat.SkipWithError("réponse inattendue");
                return;
            }
        }
    }
    Connexions(AEtat, avant);
}

size_t Ecrire(char* ADonnees, size_t ATaille, size_t ANombre, void* ACorps) {
    static_cast<std::vector<uint8_t>*>(ACorps)->insert(
        static_cast<std::vector<uint8_t>*>(ACorps)->end(), ADonnees, ADonnees + ATaille * ANombre);
    return ATaille * ANombre;
}

// The options both libcurl sides give each handle: what the client sets on its own for a
// request without a proxy.
void Preparer(CURL* AEasy, const std::string& AUrl, std::vector<uint8_t>* ACorps) {
    curl_easy_setopt(AEasy, CURLOPT_URL, AUrl.c_str());
    curl_easy_setopt(AEasy, CURLOPT_PROXY, "");
    curl_easy_setopt(AEasy, CURLOPT_USERAGENT, "BancRequetesHttp");
    curl_easy_setopt(AEasy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(AEasy, CURLOPT_WRITEFUNCTION, &Ecrire);
    curl_easy_setopt(AEasy, CURLOPT_WRITEDATA, ACorps);
}

void BM_LibcurlEasy(benchmark::State& AEtat) {
    const std::string url = Url();
    std::vector<uint8_t> corps;
    CURL* easy = curl_easy_init();
    Preparer(easy, url, &corps);
    const int64_t avant = Serveur().Connexions();
    for (auto _ : AEtat) {
        for (int i = 0; i < kRequetes; ++i) {
            corps.clear();
            long statut = 0;
            if (curl_easy_perform(easy) != CURLE_OK ||
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &statut) != CURLE_OK ||
                statut != 200 || corps.size() != kTailleCorps) {
                AEtat.SkipWithError("réponse inattendue");
                curl_easy_cleanup(easy);
                return;
            }
        }
    }
    curl_easy_cleanup(easy);
    Connexions(AEtat, avant);
}

void BM_LibcurlMulti(benchmark::State& AEtat) {
    const std::string url = Url();
    std::vector<uint8_t> corps;
    CURLM* multi = curl_multi_init();
    const int64_t avant = Serveur().Connexions();
    for (auto _ : AEtat) {
        for (int i = 0; i < kRequetes; ++i) {
            corps.clear();
            CURL* easy = curl_easy_init();
            Preparer(easy, url, &corps);
            curl_multi_add_handle(multi, easy);
            CURLcode resultat = CURLE_FAILED_INIT;
            for (int actifs = 1; actifs > 0;) {
                curl_multi_perform(multi, &actifs);
                if (actifs > 0) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
            }
            int restants = 0;
            while (CURLMsg* m = curl_multi_info_read(multi, &restants))
                if (m->msg == CURLMSG_DONE) resultat = m->data.result;
            long statut = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &statut);
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            if (resultat != CURLE_OK || statut != 200 || corps.size() != kTailleCorps) {
                AEtat.SkipWithError("réponse inattendue");
                curl_multi_cleanup(multi);
                return;
            }
        }
    }
    curl_multi_cleanup(multi);
    Connexions(AEtat, avant);
}

} // namespace

BENCHMARK(BM_Notre)->Name("Get1000/Notre")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LibcurlEasy)
    ->Name("Get1000/LibcurlEasy")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LibcurlMulti)
    ->Name("Get1000/LibcurlMulti")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    plateforme::InitialiserModules({plateforme::ModulesPlateforme(), ModulesFoundation(),
                                    ModulesSerialization(), ModulesWindows(),
                                    ModulesCommunication()});
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const int resultat =
        bancs::Principal(argc, argv, {{"Notre", "LibcurlEasy"}, {"Notre", "LibcurlMulti"}});
    curl_global_cleanup();
    plateforme::FinaliserModules();
    return resultat;
}
