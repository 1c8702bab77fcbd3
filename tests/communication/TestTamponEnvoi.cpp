#include "communication/TamponEnvoi.h"

#include "platform/rtl/OrdreOctets.h"

#include <gtest/gtest.h>

namespace {

TBytes Contenu(const TTamponEnvoi& ATampon) {
    return TBytes(ATampon.begin(), ATampon.end());
}

TEST(TamponEnvoi, EnTetesDevantLaChargeSansLaDeplacer) {
    TTamponEnvoi t(8, 3);
    t.Ajouter("abc", 3);
    const uint8_t* tableau = t.Tableau().data();
    plateforme::EcrireLE32(t.Prefixer(4), 0x04030201);
    EXPECT_EQ(tableau, t.Tableau().data());
    EXPECT_EQ(4u, t.Reserve());
    EXPECT_EQ((TBytes{1, 2, 3, 4, 'a', 'b', 'c'}), Contenu(t));

    // Without room enough, the bytes move once, with the whole room again in front.
    t.Prefixer(6)[0] = 9;
    EXPECT_EQ(KReserveEnTetesEnvoi, t.Reserve());
    EXPECT_EQ(13u, t.Taille());
    EXPECT_EQ(9, t.Donnees()[0]);
    EXPECT_EQ((TBytes{1, 2, 3, 4, 'a', 'b', 'c'}), TBytes(t.begin() + 6, t.end()));

    t.Retirer(10); // written already
    EXPECT_EQ((TBytes{'a', 'b', 'c'}), Contenu(t));
    t.Tronquer(2);
    EXPECT_EQ((TBytes{'a', 'b'}), std::move(t).Extraire());
}

TEST(TamponEnvoi, SansReserveLesOctetsSortentSansCopie) {
    TBytes octets{5, 6, 7};
    const uint8_t* donnees = octets.data();
    TTamponEnvoi t(std::move(octets));
    EXPECT_EQ(0u, t.Reserve());
    EXPECT_EQ(donnees, t.Donnees());
    t.Ajouter32(0x0A0B0C0D);
    EXPECT_EQ((TBytes{5, 6, 7, 0x0D, 0x0C, 0x0B, 0x0A}), Contenu(t));
    const uint8_t* avant = t.Donnees();
    EXPECT_EQ(avant, std::move(t).Extraire().data());
}

// Bytes written elsewhere: copied once behind the whole room, with the padding's room behind
// them, so that neither a header nor the sealing in place moves them again.
TEST(TamponEnvoi, CopieAvecLaPlaceDesEnTetesEtDuRembourrage) {
    for (const TBytes& octets : {TBytes{}, TBytes{1, 2, 3}}) {
        SCOPED_TRACE(octets.size());
        TTamponEnvoi t = TTamponEnvoi::Copier(octets);
        EXPECT_EQ(KReserveEnTetesEnvoi, t.Reserve());
        EXPECT_EQ(octets, Contenu(t));
        EXPECT_GE(t.Tableau().capacity(), KReserveEnTetesEnvoi + octets.size() + KRembourrageEnvoi);
        const uint8_t* tableau = t.Tableau().data();
        t.Prefixer(KReserveEnTetesEnvoi);
        t.Etendre(KRembourrageEnvoi);
        EXPECT_EQ(tableau, t.Tableau().data());
    }
}

} // namespace
