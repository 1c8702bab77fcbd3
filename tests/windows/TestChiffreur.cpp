/*
 * Exercises the code that TChiffreur builds around a cipher, using a tiny cipher defined here so
 * that no real algorithm is involved. That class supplies the pointer-and-size encryption and
 * decryption, and the tests reach them through IChiffreur in their array, throwing and comparing
 * forms. A flag given at construction decides whether decryption is permitted, and a call counter
 * shows whether a refused request still got as far as the decryption routine. The last test is
 * separate and covers the random filler.
 */
#include "foundation/system/ExceptionChiffrement.h"
#include "platform/rtl/Interfaces.h"
#include "tests/support/Outils.h"
#include "windows/Chiffrement.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A stand-in cipher: each byte XORed with 0x5A behind a one-byte marker, so that a missing or
// altered marker makes the decryption fail.
class TChiffreurEssai : public TChiffreur {
public:
    explicit TChiffreurEssai(bool APermetDechiffrement) : FPermet(APermetDechiffrement) {}

    TBytes Chiffrer(const void* ASource, uint32_t ATaille) override {
        // The size is widened before the addition, so the largest uint32_t cannot wrap to 0. The
        // fill value leaves the marker at index 0, and the loop overwrites the rest.
        TBytes r(size_t{ATaille} + 1, 0xC3);
        const auto* s = static_cast<const uint8_t*>(ASource);
        for (uint32_t i = 0; i < ATaille; ++i)
            r[i + 1] = s[i] ^ 0x5A;
        return r;
    }
    bool PermetDechiffrement() override { return FPermet; }
    bool EssayerDechiffrer(const void* ASource, uint32_t ATaille, TBytes& AResultat) override {
        const auto* s = static_cast<const uint8_t*>(ASource);
        ++Appels;
        // The size is tested first, so an empty input is refused without reading s[0] and ATaille
        // - 1 below cannot wrap. A lone marker is valid and gives an empty result.
        if (ATaille == 0 || s[0] != 0xC3) return false;
        AResultat.assign(ATaille - 1, 0);
        for (uint32_t i = 1; i < ATaille; ++i)
            AResultat[i - 1] = s[i] ^ 0x5A;
        return true;
    }
    using TChiffreur::Chiffrer;
    using TChiffreur::EssayerDechiffrer;

    // Counts attempts, including those refused for a bad marker, since it is raised before that
    // check.
    int Appels = 0;

private:
    bool FPermet;
};

using essais::MessageDe;

} // namespace

TEST(Chiffreur, FormesTableauEtVerifications) {
    auto* objet = Creer<TChiffreurEssai>(true);
    const Ref<IChiffreur> c(objet);
    const TBytes clair{1, 2, 3};
    const TBytes chiffre = c->Chiffrer(clair);
    EXPECT_EQ((TBytes{0xC3, 1 ^ 0x5A, 2 ^ 0x5A, 3 ^ 0x5A}), chiffre);
    EXPECT_EQ(TBytes{0xC3}, c->Chiffrer(TBytes{})); // an empty array is a valid buffer

    // The array form clears the result before decrypting into it.
    TBytes resultat{9, 9, 9, 9, 9};
    ASSERT_TRUE(c->EssayerDechiffrer(chiffre, resultat));
    EXPECT_EQ(clair, resultat);
    EXPECT_EQ(clair, c->Dechiffrer(chiffre));
    EXPECT_EQ(clair, c->Dechiffrer(chiffre.data(), static_cast<uint32_t>(chiffre.size())));
    EXPECT_TRUE(c->EstChiffrementDe(clair, chiffre));
    EXPECT_TRUE(c->VerifierChiffrementDe(clair, chiffre));

    // Same length and bytes only: a longer, shorter or different clear text does not match.
    EXPECT_FALSE(c->EstChiffrementDe(TBytes{1, 2, 3, 0}, chiffre));
    EXPECT_FALSE(c->EstChiffrementDe(TBytes{1, 2}, chiffre));
    EXPECT_FALSE(c->EstChiffrementDe(TBytes{1, 2, 4}, chiffre));
    TBytes abime = chiffre;
    // The marker goes from 0xC3 to 0xC2, so decryption fails while the body is still intact.
    abime[0] ^= 1;
    EXPECT_FALSE(c->EssayerDechiffrer(abime, resultat));
    EXPECT_FALSE(c->EstChiffrementDe(clair, abime));

    const String echec = u"Échec de l'opération de chiffrement";
    EXPECT_EQ(echec, MessageDe<EExceptionChiffrement>([&] { c->Dechiffrer(abime); }));
    EXPECT_EQ(echec, MessageDe<EExceptionChiffrement>([&] {
                  c->Dechiffrer(abime.data(), static_cast<uint32_t>(abime.size()));
              }));
    EXPECT_EQ(echec,
              MessageDe<EExceptionChiffrement>([&] { c->VerifierChiffrementDe(clair, abime); }));
}

TEST(Chiffreur, DechiffrementNonPermis) {
    // The raw pointer is kept because Appels is not reachable through IChiffreur; use it only
    // while c is alive.
    auto* objet = Creer<TChiffreurEssai>(false);
    const Ref<IChiffreur> c(objet);
    const TBytes chiffre = c->Chiffrer(TBytes{7});
    const String message = u"Ce chiffreur ne permet pas le déchiffrement.";
    // The base exception class, not the cipher failure, and no decryption is attempted.
    const auto leve = [&](auto AAppel) {
        // The derived class has to be caught first, or the base handler would take it and hide a
        // wrong exception type.
        try {
            AAppel();
        } catch (const EExceptionChiffrement&) {
            ADD_FAILURE() << "cipher failure raised";
        } catch (const Exception& e) {
            EXPECT_EQ(message, e.Message);
            return;
        }
        ADD_FAILURE() << "no exception";
    };
    leve([&] { c->Dechiffrer(chiffre); });
    leve([&] { c->Dechiffrer(chiffre.data(), static_cast<uint32_t>(chiffre.size())); });
    EXPECT_EQ(0, objet->Appels);
}

TEST(Chiffreur, RemplirAleatoire) {
    // Both buffers start as zeros, so a filler that writes nothing leaves them equal and fails the
    // test.
    uint8_t a[32] = {}, b[32] = {};
    Chiffrement::RemplirAleatoire(a, sizeof a);
    Chiffrement::RemplirAleatoire(b, sizeof b);
    EXPECT_NE(0, std::memcmp(a, b, sizeof a));
    Chiffrement::RemplirAleatoire(nullptr, 0);
    EXPECT_FALSE(Chiffrement::UtiliserCapi);
}
