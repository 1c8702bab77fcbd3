/*
 * Checks that a dynamic library loads only from an absolute path that exists, taking the C library
 * already in the process as the specimen, and that looking up an unknown function gives null.
 */
#include "platform/system/BibliothequesDynamiques.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(BibliothequesDynamiques, CheminAbsoluSeulement) {
    // The C library, found from one of its functions.
    const std::string libc = plateforme::FichierContenant(reinterpret_cast<const void*>(&::strlen));
    ASSERT_FALSE(libc.empty());
    EXPECT_EQ('/', libc[0]);

    // Keeps what follows the last slash: /lib/libc.so.6 would give libc.so.6.
    const std::string nom = libc.substr(libc.rfind('/') + 1);
    EXPECT_EQ(nullptr, plateforme::ChargerBibliotheque(nom)); // a bare name is never searched
    EXPECT_EQ(nullptr, plateforme::ChargerBibliotheque("./" + nom));
    EXPECT_EQ(nullptr, plateforme::ChargerBibliotheque("/nexiste/pas/" + nom));

    plateforme::THandleBibliotheque b = plateforme::ChargerBibliotheque(libc);
    ASSERT_NE(nullptr, b);
    EXPECT_NE(nullptr, plateforme::AdresseProcedure(b, "strlen"));
    EXPECT_EQ(nullptr, plateforme::AdresseProcedure(b, "aucune_fonction_de_ce_nom"));
    plateforme::LibererBibliotheque(b);
}
