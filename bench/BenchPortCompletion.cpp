// The completion port's own costs, as the channel pays them: a packet posted and taken off
// (each thread on its own port, so that several threads show what the ports share), and a
// 100-byte overlapped write and read over a local socket pair bound to one port.

#include "platform/system/PortCompletion.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

using namespace plateforme;

namespace {

void BM_PosterPuisRecevoir(benchmark::State& AEtat) {
    const HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
    if (port == nullptr) {
        AEtat.SkipWithError("port");
        return;
    }
    OVERLAPPED ov;
    for (auto _ : AEtat) {
        DWORD n = 0;
        ULONG_PTR cle = 0;
        OVERLAPPED* recu = nullptr;
        PostQueuedCompletionStatus(port, 1, 2, &ov);
        if (!GetQueuedCompletionStatus(port, &n, &cle, &recu, 0)) {
            AEtat.SkipWithError("paquet");
            break;
        }
        benchmark::DoNotOptimize(recu);
    }
    CloseHandle(port);
}
BENCHMARK(BM_PosterPuisRecevoir)->Threads(1)->Threads(4);

void BM_EcritureLectureOverlapped(benchmark::State& AEtat) {
    const auto taille = static_cast<DWORD>(AEtat.range(0));
    int paire[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paire) != 0) {
        AEtat.SkipWithError("socketpair");
        return;
    }
    const HANDLE port = CreateIoCompletionPort(HandleDepuisDescripteur(paire[0]), nullptr, 1, 1);
    CreateIoCompletionPort(HandleDepuisDescripteur(paire[1]), port, 2, 1);
    std::vector<uint8_t> envoi(taille, 0x5A), reception(taille);
    for (auto _ : AEtat) {
        OVERLAPPED lecture, ecriture;
        ReadFile(HandleDepuisDescripteur(paire[1]), reception.data(), taille, nullptr, &lecture);
        WriteFile(HandleDepuisDescripteur(paire[0]), envoi.data(), taille, nullptr, &ecriture);
        // Both packets, in whichever order they come.
        DWORD recus = 0;
        for (int i = 0; i < 2; ++i) {
            DWORD n = 0;
            ULONG_PTR cle = 0;
            OVERLAPPED* ov = nullptr;
            if (!GetQueuedCompletionStatus(port, &n, &cle, &ov, 20000)) {
                AEtat.SkipWithError("paquet");
                break;
            }
            if (ov == &lecture) recus = n;
        }
        if (recus != taille) {
            AEtat.SkipWithError("lecture partielle");
            break;
        }
    }
    CloseHandle(HandleDepuisDescripteur(paire[0]));
    CloseHandle(HandleDepuisDescripteur(paire[1]));
    CloseHandle(port);
}
BENCHMARK(BM_EcritureLectureOverlapped)->Arg(100);

} // namespace

BENCHMARK_MAIN();
