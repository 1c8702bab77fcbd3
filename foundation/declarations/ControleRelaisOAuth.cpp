#include "foundation/declarations/ControleRelaisOAuth.h"

#include "foundation/system/Hachage.h"
#include "foundation/text/Hexa.h"
#include "platform/system/SecretsMachine.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

// The key shared with the relay, kept masked so that it does not show in the program's
// strings; the mask is the high byte of a linear congruential sequence.
constexpr uint8_t kCleRelaisMasquee[] = {0x09, 0x86, 0x4D, 0x16, 0xB4, 0x3B, 0xC4, 0x22, 0x8C,
                                         0xDD, 0x7A, 0x5D, 0xAA, 0xB3, 0xAF, 0xFF, 0x82, 0x96,
                                         0xE3, 0x37, 0xFA, 0xE0, 0xD5, 0xF6, 0x23, 0x60, 0xCA,
                                         0x35, 0xCF, 0x7C, 0x7B, 0x9F, 0xE7, 0xC7, 0x25};

// The key's default, used when the machine gives none.
std::string CleRelaisParDefaut() {
    std::string cle(sizeof kCleRelaisMasquee, '\0');
    uint32_t etat = 0x9E3779B9u;
    for (size_t i = 0; i < cle.size(); ++i) {
        etat = etat * 1664525u + 1013904223u;
        cle[i] = static_cast<char>(kCleRelaisMasquee[i] ^ (etat >> 24));
    }
    return cle;
}

// The key is a setting of the machine: the file below, readable by its owner only, holds
// it (its first line); without it, the default above.
std::string CleRelais() {
    std::string cle;
    return plateforme::LireSecretMachine(u"CleControleRelaisOAuth", cle) ? cle
                                                                         : CleRelaisParDefaut();
}

} // namespace

namespace ControleRelaisOAuth {

String EmpreinteControleRelais(const String& ARedirection, const String& AParametreRappel) {
    std::string texte = plateforme::EnUtf8(ARedirection + u"|" + AParametreRappel);
    texte += CleRelais();
    return Hexa::OctetsEnHexa(Hachage::Sha256Octets(texte.data(), texte.size()), true);
}

} // namespace ControleRelaisOAuth
