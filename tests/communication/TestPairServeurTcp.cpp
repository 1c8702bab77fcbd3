// The client's interlocutor joining the simulated server in another process over TCP on the
// loopback (port 0): both connectors are given key material, installed on each channel before
// its first exchange, so that the announcements sealed with the fixed cipher may cross. The
// calls with the same key on both ends are in TestPairServeur.cpp; without it, or with another
// one, the channel closes at once with a clear reason.

#include "communication/EchangesCanal.h"
#include "foundation/system/ExceptionChiffrement.h"
#include "tests/communication/EssaisPairServeur.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

const std::string KAutreCleHexa = "00112233445566778899aabbccddeeff";

} // namespace

// A console connector without key material, or with another one than the server's: the
// channel closes at the first announcement, the server is never known, and the server still
// stops cleanly. Without a key the console refuses its own announcement, with its reason; with
// another key either end may refuse first (the other then only sees the channel end).
struct TCasCleRefusee {
    const char* Nom;
    std::string CleConsole;
    const TChaineRessource* Raison;
    bool RaisonCertaine;
};

// Its name, not its bytes, in the test's listing.
void PrintTo(const TCasCleRefusee& ACas, std::ostream* AFlux) {
    *AFlux << ACas.Nom;
}

class PairServeurTcpCleRefusee_ : public EssaiPairServeur,
                                  public ::testing::WithParamInterface<TCasCleRefusee> {};

TEST_P(PairServeurTcpCleRefusee_, CanalFermeAvecSaRaison) {
    ConnecterTcp(false, KCleHexaPair, OctetsDeHexa(GetParam().CleConsole));
    ASSERT_TRUE(AttendreQue([&] { return FCanaux->NbFermetures > 0; }));
    // A refusal on receipt may follow the first one and only finds the channel closed.
    if (GetParam().RaisonCertaine) {
        EXPECT_FALSE(FCanaux->Raisons.empty());
    }
    if (!FCanaux->Raisons.empty()) {
        EXPECT_EQ(GetParam().Raison->Texte(), FCanaux->Raisons.front());
    }
    EXPECT_EQ(nullptr, ImageDuServeur().Get());
}

INSTANTIATE_TEST_SUITE_P(Cles, PairServeurTcpCleRefusee_,
                         ::testing::Values(TCasCleRefusee{"SansCle", "",
                                                          &RS_CleChiffrementNonDefinie, true},
                                           TCasCleRefusee{"AutreCle", KAutreCleHexa,
                                                          &RS_EchecOperationChiffrement, false}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Nom); });
