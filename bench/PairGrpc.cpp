// The gRPC peer of BenchAppelsCanal, started by it as its own peer is: a synchronous gRPC
// server on the address given (unix:PATH or 127.0.0.1:0), offering the unary method that
// returns the bytes it is given; without encryption (insecure credentials), or over TLS when a
// certificate and its key (PEM files) follow the address. Descriptor 4 gets 'P' and the chosen
// port (two bytes, host order) once it listens; it stops when descriptor 3 closes, and then
// writes on descriptor 4 'A', the calls served and the heap allocations of the process between
// the first and the last (two 64-bit words, host order), as the other peer does.

#include "CompteurAllocations.h"
#include "EchoBanc.grpc.pb.h"

#include <grpcpp/grpcpp.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

std::atomic<uint64_t> gServis{0};
std::atomic<uint64_t> gAllocationsPremier{0};
std::atomic<uint64_t> gAllocationsDernier{0};

class TServiceEcho final : public bancs::EchoBanc::Service {
    grpc::Status Renvoyer(grpc::ServerContext*, const bancs::Octets* ARequete,
                          bancs::Octets* AReponse) override {
        const uint64_t n = bancs::Allocations();
        if (gServis.fetch_add(1, std::memory_order_relaxed) == 0)
            gAllocationsPremier.store(n, std::memory_order_relaxed);
        gAllocationsDernier.store(n, std::memory_order_relaxed);
        AReponse->set_donnees(ARequete->donnees());
        return grpc::Status::OK;
    }
};

bool LireFichier(const char* AChemin, std::string& ATexte) {
    std::ifstream f(AChemin, std::ios::binary);
    ATexte.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return f.good() || f.eof();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage : PairGrpc ADRESSE [CERTIFICAT CLE]\n");
        return 2;
    }
    std::shared_ptr<grpc::ServerCredentials> acces = grpc::InsecureServerCredentials();
    if (argc == 4) {
        grpc::SslServerCredentialsOptions::PemKeyCertPair paire;
        if (!LireFichier(argv[2], paire.cert_chain) || !LireFichier(argv[3], paire.private_key) ||
            paire.cert_chain.empty() || paire.private_key.empty()) {
            std::fprintf(stderr, "pair gRPC : certificat ou clé illisible\n");
            return 1;
        }
        grpc::SslServerCredentialsOptions options;
        options.pem_key_cert_pairs.push_back(std::move(paire));
        acces = grpc::SslServerCredentials(options);
    }
    TServiceEcho service;
    grpc::ServerBuilder constructeur;
    int port = 0;
    constructeur.AddListeningPort(argv[1], acces, &port);
    constructeur.RegisterService(&service);
    const std::unique_ptr<grpc::Server> serveur = constructeur.BuildAndStart();
    if (!serveur) {
        std::fprintf(stderr, "pair gRPC : écoute impossible sur %s\n", argv[1]);
        return 1;
    }
    uint8_t pret[3] = {'P'};
    const auto choisi = static_cast<uint16_t>(port);
    std::memcpy(pret + 1, &choisi, sizeof choisi);
    if (::write(4, pret, sizeof pret) != static_cast<ssize_t>(sizeof pret)) return 1;
    for (;;) {
        char c;
        const ssize_t n = ::read(3, &c, 1);
        if (n > 0 || (n < 0 && errno == EINTR)) continue;
        break;
    }
    serveur->Shutdown();
    uint8_t compte[1 + 2 * sizeof(uint64_t)] = {'A'};
    const uint64_t servis = gServis.load();
    const uint64_t allocations = gAllocationsDernier.load() - gAllocationsPremier.load();
    std::memcpy(compte + 1, &servis, sizeof servis);
    std::memcpy(compte + 1 + sizeof servis, &allocations, sizeof allocations);
    [[maybe_unused]] const ssize_t n = ::write(4, compte, sizeof compte);
    ::close(4);
    return 0;
}
