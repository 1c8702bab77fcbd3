#include "foundation/system/FluxOffuscation.h"

#include "platform/crypto/FluxCle.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Condensats.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/system/SecretsMachine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

// The generator: the ChaCha20 key stream (OpenSSL's EVP) under the key
// SHA-256(machine key || seed), block counter and nonce at zero.
// The key is the same in every process, not a per-process one: obfuscated values are stored
// in settings files and sent to peers, and must read back in another process. That makes
// this an obfuscation, not an encryption; the seed travels with the value. The key is a
// setting of the machine ("CleOffuscation": 64 hexadecimal digits, readable by its owner
// only); without it, the default below.
// ChaCha20 gives bytes one by one; the stream is still produced in whole 16-bit words (an
// odd count draws one byte more) so that any other generator on words fits the same calls.

namespace {

constexpr std::array<uint8_t, 32> KCleFluxParDefaut = {
    0xE3, 0x01, 0x93, 0x4B, 0xCB, 0xFD, 0xB3, 0x22, 0xB4, 0xFE, 0xAC, 0xB1, 0xB4, 0xEC, 0x2E, 0x9B,
    0x50, 0xAB, 0x0A, 0xCA, 0x54, 0x6C, 0x53, 0x0F, 0xB6, 0x13, 0x48, 0xB6, 0x86, 0xF1, 0x84, 0x51};

// The machine's key, read once; the default when the setting is missing or not 32 bytes of
// hexadecimal.
const std::array<uint8_t, 32>& CleFlux() {
    static const std::array<uint8_t, 32> cle = [] {
        std::array<uint8_t, 32> resultat = KCleFluxParDefaut;
        std::string texte;
        const bool lu = plateforme::LireSecretMachine(u"CleOffuscation", texte);
        std::array<uint8_t, 32> lue{};
        // A refused key is wiped as a good one is.
        const bool valide =
            lu && texte.size() == 64 && plateforme::HexaEnOctets(texte, lue.data(), lue.size());
        plateforme::EffacerSecret(texte.data(), texte.size());
        if (valide) resultat = lue;
        plateforme::EffacerSecret(lue.data(), lue.size());
        return resultat;
    }();
    return cle;
}

KT_CHAINE_RESSOURCE(RS_FluxOffuscationImpossible, u"Le flux d'offuscation n'a pas pu être généré.");

TBytes CleDeLaGraine(const void* AGraine, int ATailleGraine) {
    const std::array<uint8_t, 32>& cleMachine = CleFlux();
    TBytes materiau(cleMachine.begin(), cleMachine.end());
    if (ATailleGraine > 0) {
        const auto* graine = static_cast<const uint8_t*>(AGraine);
        materiau.insert(materiau.end(), graine, graine + ATailleGraine);
    }
    TBytes cle = plateforme::Condenser(plateforme::TypeAlgorithmeCondensat::Sha256, materiau.data(),
                                       materiau.size());
    plateforme::EffacerSecret(materiau.data(), materiau.size());
    return cle;
}

} // namespace

namespace FluxOffuscation {

void GenererFlux(TBytes& AFlux, const void* AGraine, int ATailleGraine, int ANombre) {
    AFlux.clear();
    if (ANombre <= 0) return;
    const size_t nombreInterne = (static_cast<size_t>(ANombre) + 1) & ~size_t{1};
    TBytes cle = CleDeLaGraine(AGraine, ATailleGraine);
    uint8_t cle32[32];
    std::copy_n(cle.begin(), 32, cle32);
    plateforme::EffacerSecret(cle.data(), cle.size());
    TBytes flux;
    const bool reussi = plateforme::FluxChaCha20(cle32, nombreInterne, flux);
    plateforme::EffacerSecret(cle32, sizeof cle32);
    if (!reussi) throw Exception(RS_FluxOffuscationImpossible);
    flux.resize(static_cast<size_t>(ANombre));
    AFlux = std::move(flux);
}

} // namespace FluxOffuscation
