// The gRPC peer of BenchAppelsCanal, started by it as its own peer is: a synchronous gRPC
// server without encryption (insecure credentials) on the address given (unix:PATH or
// 127.0.0.1:0), offering the unary method that returns the bytes it is given. Descriptor 4
// gets 'P' and the chosen port (two bytes, host order) once it listens; it stops when
// descriptor 3 closes.

#include "EchoBanc.grpc.pb.h"

#include <grpcpp/grpcpp.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include <unistd.h>

namespace {

class TServiceEcho final : public bancs::EchoBanc::Service {
    grpc::Status Renvoyer(grpc::ServerContext*, const bancs::Octets* ARequete,
                          bancs::Octets* AReponse) override {
        AReponse->set_donnees(ARequete->donnees());
        return grpc::Status::OK;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage : PairGrpc ADRESSE\n");
        return 2;
    }
    TServiceEcho service;
    grpc::ServerBuilder constructeur;
    int port = 0;
    constructeur.AddListeningPort(argv[1], grpc::InsecureServerCredentials(), &port);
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
    ::close(4);
    for (;;) {
        char c;
        const ssize_t n = ::read(3, &c, 1);
        if (n > 0 || (n < 0 && errno == EINTR)) continue;
        break;
    }
    serveur->Shutdown();
    return 0;
}
