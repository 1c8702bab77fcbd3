#include "platform/rtl/Condensats.h"
#include "tests/support/Outils.h"
#include "tests/support/SecretMachineEssai.h"
#include "windows/ReponseRechercheUDP.h"

#include <gtest/gtest.h>

#include <string>

using essais::Octets;
using namespace ReponseRechercheUDP;

TEST(ReponseRechercheUDP, Crc32ContinueDepuisFFFFFFFF) {
    const std::string texte = "123456789";
    EXPECT_EQ(0xD202D277u, plateforme::Crc32(KGermeCrcRechercheUDP, texte.data(), texte.size()));
}

TEST(ReponseRechercheUDP, EnTeteEtChargeValides) {
    const TBytes reponse = EnvelopperReponseRechercheUDP(Octets("serveur-1;55000"));
    ASSERT_EQ(12u + 15u, reponse.size());
    EXPECT_EQ(80, reponse[0]);
    EXPECT_EQ("KorvTes", std::string(reponse.begin() + 1, reponse.begin() + 8));
    const std::string charge = "serveur-1;55000";
    const uint32_t attendu = plateforme::Crc32(0xFFFFFFFF, charge.data(), charge.size()) ^
                             KConstanteIntegriteRechercheUDPParDefaut;
    EXPECT_EQ(attendu, uint32_t(reponse[8]) | uint32_t(reponse[9]) << 8 |
                           uint32_t(reponse[10]) << 16 | uint32_t(reponse[11]) << 24);
    EXPECT_EQ(Octets(charge), ExtraireReponseRechercheUDP(reponse));
}

TEST(ReponseRechercheUDP, TaillesLimites) {
    const TBytes un = EnvelopperReponseRechercheUDP(Octets("x"));
    ASSERT_EQ(13u, un.size());
    EXPECT_EQ(Octets("x"), ExtraireReponseRechercheUDP(un));
    // The 12-byte header alone, with the integrity value of an empty payload, is no answer.
    EXPECT_TRUE(ExtraireReponseRechercheUDP(EnvelopperReponseRechercheUDP({})).empty());
    EXPECT_TRUE(ExtraireReponseRechercheUDP(TBytes(un.begin(), un.begin() + 12)).empty());
    EXPECT_TRUE(ExtraireReponseRechercheUDP({}).empty());
    EXPECT_TRUE(ExtraireReponseRechercheUDP(TBytes(5, 0x50)).empty());
}

TEST(ReponseRechercheUDP, AlterationsRefusees) {
    const TBytes valide = EnvelopperReponseRechercheUDP(Octets("description"));
    struct Cas {
        const char* Nom;
        size_t Position;
        uint8_t Valeur;
    };
    const Cas cas[] = {
        {"code de trame de canal (160)", 0, 160},
        {"code nul", 0, 0},
        {"lettre du tag", 3, 'R'},
        {"dernier octet du tag", 7, 'S'},
        {"valeur d'intégrité", 8, static_cast<uint8_t>(valide[8] ^ 1)},
        {"octet fort d'intégrité", 11, static_cast<uint8_t>(valide[11] ^ 0x80)},
        {"premier octet de charge", 12, 'D'},
        {"dernier octet de charge", valide.size() - 1, 'E'},
    };
    for (const Cas& c : cas) {
        TBytes altere = valide;
        altere[c.Position] = c.Valeur;
        EXPECT_TRUE(ExtraireReponseRechercheUDP(altere).empty()) << c.Nom;
    }
    // A payload cut or lengthened no longer matches its integrity value.
    EXPECT_TRUE(ExtraireReponseRechercheUDP(TBytes(valide.begin(), valide.end() - 1)).empty());
    TBytes allonge = valide;
    allonge.push_back(0);
    EXPECT_TRUE(ExtraireReponseRechercheUDP(allonge).empty());
}

TEST(ReponseRechercheUDP, ConstanteDuReglageMachine) {
    const TBytes parDefaut = EnvelopperReponseRechercheUDP(Octets("abc"));
    essais::TSecretMachineEssai reglage("ConstanteIntegriteRechercheUDP");
    ASSERT_TRUE(reglage.Ecrire("0x12345678"));
    EXPECT_EQ(0x12345678u, ConstanteIntegriteRechercheUDP());
    // An answer sealed with another constant is refused; one sealed with this one passes.
    EXPECT_TRUE(ExtraireReponseRechercheUDP(parDefaut).empty());
    EXPECT_EQ(Octets("abc"),
              ExtraireReponseRechercheUDP(EnvelopperReponseRechercheUDP(Octets("abc"))));

    ASSERT_TRUE(reglage.Ecrire("0x100000000")); // beyond 32 bits: the default
    EXPECT_EQ(KConstanteIntegriteRechercheUDPParDefaut, ConstanteIntegriteRechercheUDP());
    ASSERT_TRUE(reglage.Ecrire("305419896", 0644)); // readable by others: no setting
    EXPECT_EQ(KConstanteIntegriteRechercheUDPParDefaut, ConstanteIntegriteRechercheUDP());
    ASSERT_TRUE(reglage.Droits(0600));
    EXPECT_EQ(305419896u, ConstanteIntegriteRechercheUDP());
}

// The constant's text is read by the routine the frame multiplier shares: here zero and the
// whole 32 bits are admitted, blanks around the number left out.
TEST(ReponseRechercheUDP, TexteDeLaConstante) {
    struct Cas {
        const char* Texte;
        bool Valide;
        uint32_t Valeur;
    };
    const Cas cas[] = {
        {"0", true, 0},
        {"0xFFFFFFFF", true, 0xFFFFFFFFu},
        {" \t0x12345678\r\n", true, 0x12345678u},
        {"4294967295", true, 4294967295u},
        {"4294967296", false, 0},
        {"0x100000000", false, 0},
        {"", false, 0},
        {"-1", false, 0},
        {"1 2", false, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Texte);
        uint32_t valeur = 7;
        EXPECT_EQ(c.Valide, LireConstanteIntegriteRechercheUDP(c.Texte, valeur));
        EXPECT_EQ(c.Valide ? c.Valeur : 7u, valeur);
    }
}

namespace {

TBytes Hexa(std::string_view ATexte) {
    TBytes octets;
    for (size_t i = 0; i + 1 < ATexte.size(); i += 2)
        octets.push_back(
            static_cast<uint8_t>(std::stoi(std::string(ATexte.substr(i, 2)), nullptr, 16)));
    return octets;
}

} // namespace

// The request, byte for byte; the answer's check word as zlib computes it
// (python3: zlib.crc32(payload, 0xFFFFFFFF) ^ 0x5A3C96E1).
TEST(ReponseRechercheUDP, DemandeEtReponseCommeLesReferences) {
    EXPECT_EQ(Hexa("504b6f727654657344656d616e6465207072c3a973656e636520736572766575722064657075"
                   "697320436f6e736f6c6520352e312e322e33"),
              ConstruireDemandeRechercheUDP(u"Console 5.1.2.3"));
    const std::string charge = "<?xml version=\"1.0\"?><EnvoiHost><Host>h</Host></EnvoiHost>";
    const TBytes reponse = EnvelopperReponseRechercheUDP(Octets(charge));
    EXPECT_EQ(Hexa("504b6f7276546573ed0d79d0"), TBytes(reponse.begin(), reponse.begin() + 12));
    EXPECT_TRUE(EstDemandeRechercheUDP(ConstruireDemandeRechercheUDP(u"")));
    EXPECT_FALSE(EstDemandeRechercheUDP(TBytes(reponse.begin(), reponse.begin() + 7)));
}
