#include "foundation/system/ExceptionChiffrement.h"
#include "foundation/system/KtTickCount.h"
#include "foundation/text/Hexa.h"
#include "platform/crypto/Cng.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/Outils.h"
#include "windows/Chiffrement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace plateforme;

namespace {

TBytes Octets(const char16_t* AHexa) {
    TBytes r;
    EXPECT_TRUE(Hexa::TryHexaEnTableau(AHexa, r));
    return r;
}

String EnHexa(const TBytes& AOctets) {
    return Hexa::OctetsEnHexa(AOctets, false);
}

using essais::MessageDe;

const String kEchec = u"Échec de l'opération de chiffrement";

} // namespace

// The CBC vectors of NIST SP 800-38A (F.2.1, F.2.5): four whole blocks, so the cipher text is
// the vector's followed by one block of padding.
TEST(ChiffrementSymetrique, VecteursNistAesCbc) {
    const char16_t* clair = u"6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                            u"30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
    const struct {
        const char16_t* Cle;
        const char16_t* Chiffre;
    } cas[] = {
        {u"2b7e151628aed2a6abf7158809cf4f3c",
         u"7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         u"73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {u"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         u"f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         u"39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    };
    for (const auto& c : cas) {
        const Ref<IChiffreur> aes = Chiffrement::CreerChiffreurAES(
            Octets(c.Cle), Octets(u"000102030405060708090a0b0c0d0e0f"));
        const TBytes chiffre = aes->Chiffrer(Octets(clair));
        ASSERT_EQ(80u, chiffre.size());
        EXPECT_EQ(String(c.Chiffre), EnHexa(TBytes(chiffre.begin(), chiffre.begin() + 64)));
        EXPECT_EQ(String(clair), EnHexa(aes->Dechiffrer(chiffre)));
        // The IV restarts for every message.
        EXPECT_EQ(chiffre, aes->Chiffrer(Octets(clair)));
    }
}

TEST(ChiffrementSymetrique, TaillesEtAllersRetours) {
    const Ref<IChiffreur> aes = Chiffrement::CreerChiffreurAES(TBytes(16, 7), TBytes{});
    const struct {
        size_t Clair, Chiffre;
    } cas[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {4096, 4112}};
    for (const auto& c : cas) {
        TBytes clair(c.Clair);
        for (size_t i = 0; i < clair.size(); ++i)
            clair[i] = static_cast<uint8_t>(i * 31);
        const TBytes chiffre = aes->Chiffrer(clair);
        EXPECT_EQ(c.Chiffre, chiffre.size()) << c.Clair;
        EXPECT_EQ(clair, aes->Dechiffrer(chiffre)) << c.Clair;
        EXPECT_TRUE(aes->VerifierChiffrementDe(clair, chiffre));
    }
    // No IV means zeros: the same as an explicit zero IV.
    const Ref<IChiffreur> zero = Chiffrement::CreerChiffreurAES(TBytes(16, 7), TBytes(16, 0));
    EXPECT_EQ(aes->Chiffrer(TBytes{1, 2, 3}), zero->Chiffrer(TBytes{1, 2, 3}));
}

TEST(ChiffrementSymetrique, DonneesQuiNeSeDechiffrentPas) {
    const Ref<IChiffreur> aes = Chiffrement::CreerChiffreurAES(TBytes(32, 1), TBytes{});
    const TBytes chiffre = aes->Chiffrer(TBytes(20, 0x41));
    TBytes coupe(chiffre.begin(), chiffre.end() - 1); // not a multiple of 16
    TBytes resultat;
    EXPECT_FALSE(aes->EssayerDechiffrer(coupe, resultat));
    EXPECT_EQ(kEchec, MessageDe<EExceptionChiffrement>([&] { aes->Dechiffrer(coupe); }));
    // Another key almost never yields a valid padding of the last block; this one does not.
    const Ref<IChiffreur> autre = Chiffrement::CreerChiffreurAES(TBytes(32, 2), TBytes{});
    const TBytes etranger = autre->Chiffrer(TBytes(20, 0x41));
    EXPECT_FALSE(aes->EstChiffrementDe(TBytes(20, 0x41), etranger));
    EXPECT_EQ(kEchec, MessageDe<EExceptionChiffrement>(
                          [&] { aes->VerifierChiffrementDe(TBytes(20, 0x41), etranger); }));
}

// Opened in two parts, a clear text is the one opened whole, whatever falls on the edge of a
// block: CBC with an IV (its own path for 64 bytes or more, a short message opened in one
// call up to 512 sealed bytes), and a tagged mode (the base path).
TEST(ChiffrementSymetrique, DechiffrementScinde) {
    const Ref<IChiffreur> chiffreurs[] = {
        Chiffrement::CreerChiffreurAESDepuisSecret(TBytes{'s', 'e', 'l'}),
        Chiffrement::CreerChiffreurSymetrique(BCRYPT_CHACHA20_POLY1305_ALG_HANDLE, TBytes(32, 9),
                                              TBytes{}, 0, 12, 16)};
    for (const Ref<IChiffreur>& c : chiffreurs) {
        for (const uint32_t entete : {0u, 5u, 16u, 44u}) {
            for (const size_t taille :
                 {size_t{0}, size_t{3}, size_t{44}, size_t{47}, size_t{48}, size_t{49}, size_t{63},
                  size_t{64}, size_t{79}, size_t{80}, size_t{463}, size_t{464}, size_t{495},
                  size_t{496}, size_t{497}, size_t{65536 + 44}}) {
                TBytes clair(taille);
                for (size_t i = 0; i < clair.size(); ++i)
                    clair[i] = static_cast<uint8_t>(i * 7 + 1);
                const TBytes chiffre = c->Chiffrer(clair);
                uint8_t tete[44] = {};
                TBytes reste{0xAA};
                const bool lu = c->EssayerDechiffrerScinde(
                    chiffre.data(), static_cast<uint32_t>(chiffre.size()), tete, entete, reste);
                ASSERT_EQ(taille >= entete, lu) << entete << ' ' << taille;
                if (!lu) continue;
                EXPECT_EQ(TBytes(clair.begin(), clair.begin() + entete),
                          TBytes(tete, tete + entete))
                    << entete << ' ' << taille;
                EXPECT_EQ(TBytes(clair.begin() + entete, clair.end()), reste)
                    << entete << ' ' << taille;
                // Any change of the last block's padding or tag is refused in two parts too.
                TBytes abime = chiffre;
                abime.back() ^= 0x01;
                EXPECT_FALSE(c->EssayerDechiffrerScinde(
                    abime.data(), static_cast<uint32_t>(abime.size()), tete, entete, reste))
                    << entete << ' ' << taille;
            }
        }
    }
    // Not whole blocks: refused, as opened whole.
    const Ref<IChiffreur> aes = Chiffrement::CreerChiffreurAES(TBytes(32, 1), TBytes{});
    const TBytes chiffre = aes->Chiffrer(TBytes(100, 0x41));
    uint8_t tete[44];
    TBytes reste;
    EXPECT_FALSE(aes->EssayerDechiffrerScinde(
        chiffre.data(), static_cast<uint32_t>(chiffre.size() - 1), tete, 44, reste));
}

TEST(ChiffrementSymetrique, ParametresRefuses) {
    EXPECT_EQ(kEchec, MessageDe<EExceptionChiffrement>(
                          [] { Chiffrement::CreerChiffreurAES(TBytes(16, 0), TBytes(8, 0)); }));
    // A key length AES does not have: the platform refuses the key.
    const String m =
        MessageDe<Exception>([] { Chiffrement::CreerChiffreurAES(TBytes(20, 0), TBytes{}); });
    EXPECT_NE(String::npos, m.find(u"BCryptGenerateSymmetricKey"));
}

TEST(ChiffrementSymetrique, ModeAuthentifieChacha20Poly1305) {
    const Ref<IChiffreur> c = Chiffrement::CreerChiffreurSymetrique(
        BCRYPT_CHACHA20_POLY1305_ALG_HANDLE, TBytes(32, 9), TBytes{}, 0, 12, 16);
    const TBytes clair{'b', 'o', 'n', 'j', 'o', 'u', 'r'};
    const int64_t avant = KtTickCount::HeureSysteme();
    const TBytes chiffre = c->Chiffrer(clair);
    const int64_t apres = KtTickCount::HeureSysteme();
    ASSERT_EQ(clair.size() + 28, chiffre.size());
    int64_t heure = 0;
    for (int i = 7; i >= 0; --i)
        heure = (heure << 8) | chiffre[static_cast<size_t>(i)];
    EXPECT_GE(heure, avant);
    EXPECT_LE(heure, apres);
    EXPECT_EQ(clair, c->Dechiffrer(chiffre));
    // Its nonce comes first: sealing in place copies, and the header before stays.
    TBytes tampon{0xEE, 'b', 'o', 'n', 'j', 'o', 'u', 'r'};
    c->ChiffrerEnPlace(tampon, 1);
    ASSERT_EQ(1 + clair.size() + 28, tampon.size());
    EXPECT_EQ(0xEE, tampon[0]);
    EXPECT_EQ(clair, c->Dechiffrer(tampon.data() + 1, static_cast<uint32_t>(tampon.size() - 1)));
    // Any altered byte, in the nonce, the cipher text or the tag, is refused.
    TBytes resultat;
    for (size_t i = 0; i < chiffre.size(); ++i) {
        TBytes abime = chiffre;
        abime[i] ^= 0x01;
        EXPECT_FALSE(c->EssayerDechiffrer(abime, resultat)) << i;
    }
    EXPECT_EQ(TBytes{}, c->Dechiffrer(c->Chiffrer(TBytes{})));
    // Shorter than nonce and tag: the run time's range error.
    EXPECT_THROW(c->EssayerDechiffrer(TBytes(27, 0), resultat), ERangeError);
}

TEST(ChiffrementSymetrique, DerivationDepuisUnSecret) {
    const Ref<IChiffreur> a = Chiffrement::CreerChiffreurAESDepuisPhrase(u"Fête de l'été");
    const Ref<IChiffreur> b = Chiffrement::CreerChiffreurAESDepuisPhrase(u"Fête de l'été");
    const Ref<IChiffreur> autre = Chiffrement::CreerChiffreurAESDepuisPhrase(u"Fete de l'ete");
    const TBytes clair(100, 0x33);
    EXPECT_EQ(clair, b->Dechiffrer(a->Chiffrer(clair)));
    EXPECT_EQ(clair, a->Dechiffrer(b->Chiffrer(clair)));
    EXPECT_FALSE(autre->EstChiffrementDe(clair, a->Chiffrer(clair)));

    // Key = SHA-384 bytes 0-31, IV = bytes 32-47 (SHA-384 of "abc").
    const TBytes empreinte =
        Octets(u"cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed"
               u"8086072ba1e7cc2358baeca134c825a7");
    const Ref<IChiffreur> derive =
        Chiffrement::CreerChiffreurAESDepuisSecret(TBytes{'a', 'b', 'c'});
    const Ref<IChiffreur> direct =
        Chiffrement::CreerChiffreurAES(TBytes(empreinte.begin(), empreinte.begin() + 32),
                                       TBytes(empreinte.begin() + 32, empreinte.end()));
    EXPECT_EQ(direct->Chiffrer(clair), derive->Chiffrer(clair));
}

TEST(ChiffrementSymetrique, AutoTestAuDemarrage) {
    Chiffrement::TesterChiffrementCng();
    EXPECT_FALSE(Chiffrement::UtiliserCapi);
}
