#include "communication/TrameCommunication.h"
#include "platform/rtl/Chaines.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "tests/support/SecretMachineEssai.h"
#include "windows/ReponseRechercheUDP.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using essais::Octets;
using plateforme::EnUtf8;

// The UDP search answers open with the channel frames' tag.
static_assert(KConstanteTagRechercheUDP == KConstanteTagTrame);

namespace {

void EcrireMot(TBytes& AOctets, size_t APosition, uint64_t AMot) {
    for (int i = 0; i < 8; ++i)
        AOctets[APosition + i] = static_cast<uint8_t>(AMot >> (8 * i));
}

TBytes Trame(const TFormatTrame& AFormat, const std::string& ACharge) {
    TBytes octets = Octets(ACharge);
    AFormat.Encapsuler(octets);
    return octets;
}

// Feeds AFlux to the reader in chunks of ATaille bytes, as reads would bring it.
std::vector<TBytes> LireParMorceaux(const TFormatTrame& AFormat, const TBytes& AFlux,
                                    size_t ATaille,
                                    std::vector<uint32_t>* ATaillesLecture = nullptr) {
    std::vector<TBytes> trames;
    TBytes recus, trame;
    uint32_t tailleLecture = KTailleLectureTrame;
    TRefusTrame refus;
    for (size_t debut = 0; debut < AFlux.size(); debut += ATaille) {
        const size_t fin = std::min(AFlux.size(), debut + ATaille);
        recus.insert(recus.end(), AFlux.begin() + debut, AFlux.begin() + fin);
        TypeIssueExtractionTrame issue;
        while ((issue = AFormat.Extraire(recus, tailleLecture, trame, refus)) == ietTrame)
            trames.push_back(trame);
        EXPECT_EQ(ietIncomplete, issue) << EnUtf8(refus.Message);
        if (ATaillesLecture) ATaillesLecture->push_back(tailleLecture);
    }
    EXPECT_TRUE(recus.empty());
    return trames;
}

TEST(Trame, EnTeteEcritCommeDecrit) {
    TFormatTrame format;
    format.Multiplicateur = 3;
    const TBytes trame = Trame(format, "abcde");
    const TBytes attendu = {0xA0, 'K', 'o', 'r', 'v', 'T', 'e', 's', 15,  0,  0,
                            0,    0,   0,   0,   0,   'a', 'b', 'c', 'd', 'e'};
    EXPECT_EQ(attendu, trame);
    EXPECT_EQ(1u, KMultiplicateurIntegriteTrameParDefaut % 2);
}

struct CasEnTete {
    const char* Nom;
    uint64_t MotTag;
    uint64_t MotLongueur;
    TypeGraviteErreurCommunication Gravite;
    const char* Message;
};

TEST(Trame, EnTetesEndommagesRefusesSansLireLaSuite) {
    TFormatTrame format; // default multiplier
    const uint64_t m = static_cast<uint64_t>(format.Multiplicateur);
    const uint64_t tag = KConstanteTagTrame | 160;
    const CasEnTete cas[] = {
        {"tag faux", 0x0123456789ABCDEFull, 5 * m, gecIncompatibilite,
         "Tentative de connexion à une application inconnue (efcdab8967452301"},
        {"version ancienne", KConstanteTagTrame | 159, 5 * m,
         gecProtocoleCommunicationKorvaObsolete,
         "Tentative de connexion à une version qui n'est plus prise en charge (159)."},
        {"version zéro", KConstanteTagTrame, 5 * m, gecProtocoleCommunicationKorvaObsolete,
         "Tentative de connexion à une version qui n'est plus prise en charge (0)."},
        {"version récente", KConstanteTagTrame | 161, 5 * m,
         gecProtocoleCommunicationKorvaNonEncoreSupporte,
         "Tentative de connexion à une version plus récente (161)."},
        {"version 255", KConstanteTagTrame | 255, 5 * m,
         gecProtocoleCommunicationKorvaNonEncoreSupporte,
         "Tentative de connexion à une version plus récente (255)."},
        {"longueur pas multiple", tag, 5 * m + 1, gecIncompatibilite,
         "En-tête de message incorrect."},
        {"longueur négative", tag, static_cast<uint64_t>(-5 * static_cast<int64_t>(m)),
         gecIncompatibilite, "En-tête de message incorrect."},
        {"quotient hors 31 bits", tag, 0x80000000ull * m, gecIncompatibilite,
         "En-tête de message incorrect."},
        {"trop volumineux", tag, (64ull * 1024 * 1024 + 1) * m, gecIncompatibilite,
         "Message trop volumineux (67108865 octets, au plus 67108864)."},
    };
    for (const CasEnTete& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A bare header is enough to judge it: the peer may be waiting for an answer.
        TBytes recus(16);
        EcrireMot(recus, 0, c.MotTag);
        EcrireMot(recus, 8, c.MotLongueur);
        const TBytes avant = recus;
        uint32_t tailleLecture = 777;
        TBytes trame = {1, 2};
        TRefusTrame refus;
        EXPECT_EQ(ietRefus, format.Extraire(recus, tailleLecture, trame, refus));
        EXPECT_EQ(c.Gravite, refus.Gravite);
        EXPECT_EQ(0u, EnUtf8(refus.Message).rfind(c.Message, 0)) << EnUtf8(refus.Message);
        EXPECT_EQ(777u, tailleLecture) << "no read buffer sized from a refused header";
        EXPECT_TRUE(trame.empty());
        EXPECT_EQ(avant, recus);
    }
}

TEST(Trame, ApplicationInconnueListeLesSeizePremiersOctets) {
    TFormatTrame format;
    TBytes recus = Octets("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    uint32_t taille = KTailleLectureTrame;
    TBytes trame;
    TRefusTrame refus;
    ASSERT_EQ(ietRefus, format.Extraire(recus, taille, trame, refus));
    EXPECT_EQ(u"Tentative de connexion à une application inconnue "
              u"(474554202f20485454502f312e310d0a).",
              refus.Message);
}

TEST(Trame, TailleMaxConfigurable) {
    TFormatTrame format;
    format.TailleMax = 10;
    TBytes recus = Trame(format, std::string(11, 'x'));
    uint32_t taille = KTailleLectureTrame;
    TBytes trame;
    TRefusTrame refus;
    ASSERT_EQ(ietRefus, format.Extraire(recus, taille, trame, refus));
    EXPECT_EQ(u"Message trop volumineux (11 octets, au plus 10).", refus.Message);
    recus = Trame(format, std::string(10, 'x'));
    EXPECT_EQ(ietTrame, format.Extraire(recus, taille, trame, refus));
    EXPECT_EQ(Octets(std::string(10, 'x')), trame);
}

TEST(Trame, TramesLuesParMorceauxDeToutesTailles) {
    TFormatTrame format;
    TBytes flux = Trame(format, "premier échange");
    const TBytes deuxieme = Trame(format, "");
    const TBytes troisieme = Trame(format, std::string(40, 'z'));
    flux.insert(flux.end(), deuxieme.begin(), deuxieme.end());
    flux.insert(flux.end(), troisieme.begin(), troisieme.end());
    const std::vector<TBytes> attendu = {
        Octets("premier échange"), {}, Octets(std::string(40, 'z'))};
    for (size_t taille = 1; taille <= flux.size() + 3; ++taille) {
        SCOPED_TRACE(taille);
        EXPECT_EQ(attendu, LireParMorceaux(format, flux, taille));
    }
}

TEST(Trame, TailleDeLectureSuitLaTrameEnCours) {
    TFormatTrame format;
    const TBytes flux = Trame(format, std::string(40000, 'a'));
    TBytes recus, trame;
    TRefusTrame refus;
    uint32_t taille = 5000;
    recus.assign(flux.begin(), flux.begin() + 10);
    EXPECT_EQ(ietIncomplete, format.Extraire(recus, taille, trame, refus));
    EXPECT_EQ(5000u, taille);
    recus.assign(flux.begin(), flux.begin() + 16);
    EXPECT_EQ(ietIncomplete, format.Extraire(recus, taille, trame, refus));
    EXPECT_EQ(5000u, taille) << "a bare header keeps the read size";
    recus.assign(flux.begin(), flux.begin() + 20);
    EXPECT_EQ(ietIncomplete, format.Extraire(recus, taille, trame, refus));
    EXPECT_EQ(KTailleLectureTrame, taille) << "39996 missing, but only 20 held";
    recus.assign(flux.begin(), flux.begin() + 16 + 16384);
    EXPECT_EQ(ietIncomplete, format.Extraire(recus, taille, trame, refus));
    EXPECT_EQ(2 * KTailleLectureTrame, taille) << "23616 missing, 16400 held, rounded up";
    recus.assign(flux.begin(), flux.begin() + 16 + 40000 - 16384);
    EXPECT_EQ(ietIncomplete, format.Extraire(recus, taille, trame, refus));
    EXPECT_EQ(KTailleLectureTrame, taille) << "exactly one read missing";
    recus = flux;
    recus.push_back(0xA0);
    EXPECT_EQ(ietTrame, format.Extraire(recus, taille, trame, refus));
    EXPECT_EQ(40000u, trame.size());
    EXPECT_EQ(KTailleLectureTrame, taille);
    EXPECT_EQ(TBytes{0xA0}, recus);
}

TEST(Trame, LaMemoireSuitLesOctetsRecusPasLaTailleAnnoncee) {
    TFormatTrame format;
    const uint64_t m = static_cast<uint64_t>(format.Multiplicateur);
    // A header announcing the largest frame allowed, and one byte of it.
    TBytes recus(16);
    EcrireMot(recus, 0, KConstanteTagTrame | KVersionProtocoleTrame);
    EcrireMot(recus, 8, static_cast<uint64_t>(format.TailleMax) * m);
    recus.push_back('x');
    uint32_t taille = KTailleLectureTrame;
    TBytes trame;
    TRefusTrame refus;
    EXPECT_EQ(ietIncomplete, format.Extraire(recus, taille, trame, refus));
    EXPECT_EQ(KTailleLectureTrame, taille);

    // A real frame of some megabytes, each read filled: what is held and the next read at
    // most double the bytes received, never go past the frame's end, and the frame comes
    // whole after a handful of reads.
    TBytes charge(3 * 1024 * 1024 + 5);
    for (size_t i = 0; i < charge.size(); ++i)
        charge[i] = static_cast<uint8_t>(i * 7 + i / 251);
    TBytes flux = charge;
    format.Encapsuler(flux);
    size_t position = 17;
    recus.assign(flux.begin(), flux.begin() + position);
    taille = KTailleLectureTrame;
    int lectures = 0;
    TypeIssueExtractionTrame issue;
    while ((issue = format.Extraire(recus, taille, trame, refus)) == ietIncomplete) {
        SCOPED_TRACE(recus.size());
        EXPECT_EQ(0u, taille % KTailleLectureTrame);
        EXPECT_LE(recus.size() + taille, 2 * recus.size() + KTailleLectureTrame);
        EXPECT_LT(recus.size() + taille, flux.size() + KTailleLectureTrame);
        const size_t n = std::min<size_t>(taille, flux.size() - position);
        recus.insert(recus.end(), flux.begin() + position, flux.begin() + position + n);
        position += n;
        ASSERT_LT(++lectures, 20);
    }
    ASSERT_EQ(ietTrame, issue) << EnUtf8(refus.Message);
    EXPECT_EQ(charge, trame);
    EXPECT_LE(lectures, 10);
}

TEST(Trame, PlusieursTramesDansUnMorceauUneParAppel) {
    TFormatTrame format;
    TBytes recus;
    for (const char* charge : {"un", "deux", "trois"}) {
        const TBytes t = Trame(format, charge);
        recus.insert(recus.end(), t.begin(), t.end());
    }
    uint32_t taille = KTailleLectureTrame;
    TBytes trame;
    TRefusTrame refus;
    for (const char* charge : {"un", "deux", "trois"}) {
        ASSERT_EQ(ietTrame, format.Extraire(recus, taille, trame, refus));
        EXPECT_EQ(Octets(charge), trame);
    }
    EXPECT_EQ(ietIncomplete, format.Extraire(recus, taille, trame, refus));
    EXPECT_TRUE(trame.empty());
}

TEST(Trame, ChargeVideLivreeDesSonEnTete) {
    TFormatTrame format;
    TBytes recus = Trame(format, "");
    ASSERT_EQ(16u, recus.size());
    uint32_t taille = 3;
    TBytes trame = {9};
    TRefusTrame refus;
    EXPECT_EQ(ietTrame, format.Extraire(recus, taille, trame, refus));
    EXPECT_TRUE(trame.empty());
    EXPECT_TRUE(recus.empty());
    EXPECT_EQ(KTailleLectureTrame, taille);
}

TEST(Trame, MultiplicateursDifferentsIncompatibles) {
    TFormatTrame ecrivain, lecteur;
    ecrivain.Multiplicateur = 7;
    lecteur.Multiplicateur = 9;
    TBytes recus = Trame(ecrivain, "abc"); // 21: no multiple of 9
    uint32_t taille = KTailleLectureTrame;
    TBytes trame;
    TRefusTrame refus;
    EXPECT_EQ(ietRefus, lecteur.Extraire(recus, taille, trame, refus));
    EXPECT_EQ(u"En-tête de message incorrect.", refus.Message);
}

TEST(Trame, TexteDuReglageMultiplicateur) {
    struct Cas {
        const char* Texte;
        bool Valide;
        int32_t Valeur;
    };
    const Cas cas[] = {
        {"12345", true, 12345},
        {" 0x2F6B3A4D\r", true, 0x2F6B3A4D},
        {"0X7fffffff", true, 0x7FFFFFFF},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"0x80000000", false, 0},
        {"0", false, 0},
        {"-3", false, 0},
        {"12a", false, 0},
        {"0x", false, 0},
        {"", false, 0},
        {"99999999999999999999999", false, 0},
        {"0x99999999999999999999999", false, 0},
        {"\t\n 7 \r\n", true, 7},
        {"000012", true, 12},
        {"0x0000001", true, 1},
        {"0x0", false, 0},
        {"+5", false, 0},
        {"$10", false, 0},
        {"x10", false, 0},
        {"1 2", false, 0},
        {"0x 5", false, 0},
        {"\v5", false, 0},
        {"5\f", false, 0},
        {"\xC3\xA9", false, 0},
        {"0xG", false, 0},
        {"0xa", true, 10},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Texte);
        int32_t valeur = -1;
        EXPECT_EQ(c.Valide, LireMultiplicateurIntegriteTrame(c.Texte, valeur));
        EXPECT_EQ(c.Valide ? c.Valeur : -1, valeur);
    }
}

TEST(Trame, MultiplicateurLuDansLesParametresDeLaMachine) {
    essais::TSecretMachineEssai secret("MultiplicateurIntegriteTrame");
    EXPECT_EQ(KMultiplicateurIntegriteTrameParDefaut, MultiplicateurIntegriteTrame());
    ASSERT_TRUE(secret.Ecrire("0x1234567", 0600));
    EXPECT_EQ(0x1234567, MultiplicateurIntegriteTrame());
    // Others may read it: no setting.
    ASSERT_TRUE(secret.Droits(0644));
    EXPECT_EQ(KMultiplicateurIntegriteTrameParDefaut, MultiplicateurIntegriteTrame());
    ASSERT_TRUE(secret.Ecrire("pas un nombre", 0600));
    EXPECT_EQ(KMultiplicateurIntegriteTrameParDefaut, MultiplicateurIntegriteTrame());
}

} // namespace
