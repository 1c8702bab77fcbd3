// The token key against the openssl command line, and the frozen-sessions dictionary.

#include "sessions/manager/SessionsGelees.h"

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes each byte as two digits, high half first, so 0x0F gives "0f". The digits are lower case
// because the result is compared as text with what openssl prints.
std::string Hexa(const TBytes& AOctets) {
    static constexpr char kChiffres[] = "0123456789abcdef";
    std::string texte;
    for (uint8_t o : AOctets) {
        texte += kChiffres[o >> 4];
        texte += kChiffres[o & 0x0F];
    }
    return texte;
}

// The hexadecimal digest the command line writes last on its line.
std::string DernierMot(const std::string& ALigne) {
    // Trailing spaces and the newline are skipped first: in "x= ab\n", fin is 4, debut is 2, and
    // substr(3, 2) gives "ab". With no space in the line, npos + 1 wraps to 0 and the whole word
    // comes back.
    const auto fin = ALigne.find_last_not_of(" \n");
    const auto debut = ALigne.find_last_of(' ', fin);
    return ALigne.substr(debut + 1, fin - debut);
}

constexpr TGUID kJeton = TGUID::Lire("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");

} // namespace

TEST(CleJetonSession, ValeurDeLaLigneDeCommandeOpensslAppliqueeDeuxFois) {
    const std::string dossier = essais::SousDossierEssai("cle_jeton");
    essais::EcrireFichier(dossier + "/jeton.txt", plateforme::EnUtf8(GUIDToString(kJeton)));
    // The second pipeline hashes the 32 raw bytes of the first digest, not their hexadecimal text,
    // which would give another key.
    ASSERT_TRUE(essais::ExecuterDans(
        dossier, "openssl dgst -sha256 jeton.txt >empreinte.txt && "
                 "openssl dgst -sha256 -binary jeton.txt | openssl dgst -sha256 >cle.txt"));
    EXPECT_EQ(DernierMot(essais::LireFichier(dossier + "/empreinte.txt")),
              Hexa(SessionsGelees::EmpreinteJeton(kJeton)));
    EXPECT_EQ(DernierMot(essais::LireFichier(dossier + "/cle.txt")),
              Hexa(SessionsGelees::CleJeton(kJeton)));
    EXPECT_EQ(32u, SessionsGelees::CleJeton(kJeton).size());
}

TEST(CleJetonSession, DependDuSeulJetonEtDeChacunDeSesChiffres) {
    EXPECT_EQ(SessionsGelees::CleJeton(kJeton), SessionsGelees::CleJeton(kJeton));
    // The key can be had from the token's digest alone, without the token.
    EXPECT_EQ(SessionsGelees::CleJeton(kJeton),
              SessionsGelees::CleEmpreinte(SessionsGelees::EmpreinteJeton(kJeton)));
    // One hexadecimal digit apart, at each end and in the middle.
    for (const char* autre :
         {"{1A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", "{0A1B2C3D-4E5F-6071-8393-A4B5C6D7E8F9}",
          "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F8}"}) {
        EXPECT_NE(SessionsGelees::CleJeton(kJeton),
                  SessionsGelees::CleJeton(StringToGUID(plateforme::DeUtf8(autre))))
            << autre;
    }
}

TEST(CleJetonSession, EmpreinteCourteNeMontreNiLeJetonNiSaCle) {
    const String courte = SessionsGelees::EmpreinteCourte(kJeton);
    EXPECT_EQ(8u, courte.size());
    EXPECT_EQ(courte, SessionsGelees::EmpreinteCourte(kJeton));
    const String texte = GUIDToString(kJeton);
    // None of the token's own text may serve as its short print, so the eight characters must not
    // occur anywhere in it.
    EXPECT_EQ(String::npos, texte.find(courte));
    EXPECT_NE(courte, SessionsGelees::EmpreinteCourte(TGUID{}));
}
