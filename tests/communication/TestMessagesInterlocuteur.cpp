#include "communication/MessagesInterlocuteur.h"

#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

using essais::MessageDe;

namespace {

constexpr TGUID kService = {
    0x00112233, 0x4455, 0x6677, {0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}};

TBytes Entier(int32_t AValeur) {
    TBytes o(4);
    std::memcpy(o.data(), &AValeur, 4);
    return o;
}

TBytes Concatener(std::initializer_list<TBytes> AParties) {
    TBytes o;
    for (const TBytes& p : AParties)
        o.insert(o.end(), p.begin(), p.end());
    return o;
}

} // namespace

// The worked example: the GUID's first three fields little-endian (33 22 11 00, 55 44,
// 77 66), its last 8 bytes as written; method 3; L1 = 3; L2 = 0; then 01 02 03: 31 bytes.
// Its response with status 0 and AA BB: 00, L = 2, AA BB: 7 bytes.
TEST(MessagesInterlocuteur, OctetsDeLExempleEtRelecture) {
    const TBytes requete = MessagesInterlocuteur::EcrireRequete(kService, 3, {1, 2, 3}, {});
    const TBytes attendue = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA,
                             0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x03, 0x00, 0x00, 0x00, 0x03, 0x00,
                             0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03};
    EXPECT_EQ(attendue, requete);
    const TypeRequeteInterlocuteur relue = MessagesInterlocuteur::LireRequete(requete);
    EXPECT_EQ(kService, relue.GuidService);
    EXPECT_EQ(3, relue.IndiceMethode);
    EXPECT_EQ((TBytes{1, 2, 3}), relue.Parametres);
    EXPECT_TRUE(relue.DonneesAnnexes.empty());

    const TBytes reponse = MessagesInterlocuteur::EcrireReponse(0, {0xAA, 0xBB});
    EXPECT_EQ((TBytes{0x00, 0x02, 0x00, 0x00, 0x00, 0xAA, 0xBB}), reponse);
    const TypeReponseInterlocuteur lue = MessagesInterlocuteur::LireReponse(reponse);
    EXPECT_EQ(0, lue.Statut);
    EXPECT_EQ((TBytes{0xAA, 0xBB}), lue.Donnees);

    // Both blocks present, and the smallest valid payloads.
    const TypeRequeteInterlocuteur deux = MessagesInterlocuteur::LireRequete(
        MessagesInterlocuteur::EcrireRequete(kService, -1, {9}, {7, 8}));
    EXPECT_EQ(-1, deux.IndiceMethode);
    EXPECT_EQ((TBytes{9}), deux.Parametres);
    EXPECT_EQ((TBytes{7, 8}), deux.DonneesAnnexes);
    EXPECT_EQ(28u, MessagesInterlocuteur::EcrireRequete(kService, 3, {}, {}).size());
    EXPECT_TRUE(MessagesInterlocuteur::LireReponse({0, 0, 0, 0, 0}).Donnees.empty());

    const TypeCleInterlocuteur cle =
        MessagesInterlocuteur::LireCle(MessagesInterlocuteur::EcrireCle(kService, {5, 6, 7}));
    EXPECT_EQ(kService, cle.IdInterlocuteurCle);
    EXPECT_EQ((TBytes{5, 6, 7}), cle.Cle);
    EXPECT_EQ(kService, MessagesInterlocuteur::LireFermeture(
                            MessagesInterlocuteur::EcrireFermeture(kService)));
}

// Parameters written behind the room give the bytes EcrireRequete writes, the header put in
// front of them where they stand (not moved unless annex data must grow the buffer), with the
// floors' room left in front.
TEST(MessagesInterlocuteur, RequeteEnPlaceMemesOctets) {
    for (const size_t taille : {size_t{0}, size_t{3}, size_t{4096}, size_t{65536}}) {
        for (const TBytes& annexes : {TBytes{}, TBytes{7, 8}}) {
            SCOPED_TRACE(testing::Message()
                         << taille << " octets, " << annexes.size() << " d'annexes");
            TBytes parametres(taille);
            for (size_t i = 0; i < taille; ++i)
                parametres[i] = static_cast<uint8_t>(i * 7 + 1);
            TBytes tampon;
            tampon.reserve(KReserveRequete + taille + KRembourrageEnvoi);
            tampon.resize(KReserveRequete);
            tampon.insert(tampon.end(), parametres.begin(), parametres.end());
            const uint8_t* place = tampon.data() + KReserveRequete;

            const TTamponEnvoi ecrite = MessagesInterlocuteur::EcrireRequeteEnPlace(
                kService, 5, std::move(tampon), annexes);
            const TTamponEnvoi attendue = MessagesInterlocuteur::EcrireRequete(
                kService, 5, parametres, annexes, KReserveEnTetesEnvoi);
            EXPECT_EQ(TBytes(attendue.begin(), attendue.end()),
                      TBytes(ecrite.begin(), ecrite.end()));
            EXPECT_EQ(KReserveEnTetesEnvoi, ecrite.Reserve());
            if (annexes.empty()) {
                EXPECT_EQ(place, ecrite.Donnees() + TAILLE_ENTETE_REQUETE);
            }
            EXPECT_TRUE(tampon.empty());
        }
    }
}

TEST(MessagesInterlocuteur, ChargesAbimeesRefuseesAvecLeurMessage) {
    const TBytes guid(16, 0x11);
    const TBytes methode = Entier(3);
    struct Cas {
        const char* Nom;
        int Genre; // 0 request, 1 response, 2 key, 3 close
        TBytes Octets;
    };
    const Cas cas[] = {
        {"requête de 27 octets", 0, TBytes(27, 0)},
        {"requête de 28 octets annonçant L1 = 1", 0,
         Concatener({guid, methode, Entier(1), Entier(0)})},
        {"L1 négatif", 0, Concatener({guid, methode, Entier(-1), Entier(1), TBytes{0}})},
        {"L2 négatif", 0, Concatener({guid, methode, Entier(1), Entier(-1), TBytes{0}})},
        // 28 + 0x7FFFFFFF * 2 overflows 32 bits back near small sizes: summed in 64 bits.
        {"longueurs énormes", 0,
         Concatener({guid, methode, Entier(0x7FFFFFFF), Entier(0x7FFFFFFF), TBytes(30, 0)})},
        {"octets en trop", 0, Concatener({guid, methode, Entier(0), Entier(0), TBytes{1}})},
        {"réponse de 4 octets", 1, TBytes(4, 0)},
        {"réponse plus courte que L", 1, Concatener({TBytes{0}, Entier(3), TBytes{1, 2}})},
        {"réponse plus longue que L", 1, Concatener({TBytes{0}, Entier(1), TBytes{1, 2}})},
        {"réponse à L négatif", 1, Concatener({TBytes{1}, Entier(-5)})},
        {"clé de 19 octets", 2, TBytes(19, 0)},
        {"clé à L énorme", 2, Concatener({guid, Entier(0x7FFFFFFF), TBytes{1}})},
        {"clé à L négatif", 2, Concatener({guid, Entier(-1)})},
        {"fermeture de 15 octets", 3, TBytes(15, 0)},
        {"fermeture de 17 octets", 3, TBytes(17, 0)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const String message = MessageDe<EExceptionSerialisable>([&] {
            switch (c.Genre) {
            case 0:
                MessagesInterlocuteur::LireRequete(c.Octets);
                break;
            case 1:
                MessagesInterlocuteur::LireReponse(c.Octets);
                break;
            case 2:
                MessagesInterlocuteur::LireCle(c.Octets);
                break;
            default:
                MessagesInterlocuteur::LireFermeture(c.Octets);
                break;
            }
        });
        EXPECT_EQ(String(c.Genre == 0 ? RS_RequeteFormatIncorrect : RS_ReponseFormatIncorrect),
                  message);
    }
}
