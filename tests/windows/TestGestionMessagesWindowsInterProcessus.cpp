// The names and numbers of the messages by which the suite's programs ask each other to do
// things.

#include "windows/GestionMessagesWindowsInterProcessus.h"

#include <gtest/gtest.h>

TEST(GestionMessagesWindowsInterProcessus, LeNomEstLeTexteEnMinusculesEtLOperation) {
    EXPECT_EQ(u"c:\\prog\\console.exe#OIP_ArretDemande",
              GestionMessagesWindowsInterProcessus::NomMessage(u"C:\\Prog\\Console.EXE",
                                                               OIP_ArretDemande));
    // Lower-casing reaches accented letters too: "ÉLÈVE" becomes "élève". The operation after "#"
    // keeps its capitals.
    EXPECT_EQ(
        u"/opt/élève/console#OIP_ArretDemande",
        GestionMessagesWindowsInterProcessus::NomMessage(u"/opt/ÉLÈVE/console", OIP_ArretDemande));
}

TEST(GestionMessagesWindowsInterProcessus, DeuxTextesQuiNeDifferentQueParLaCasseOntLeMemeNumero) {
    using namespace GestionMessagesWindowsInterProcessus;
    // The number itself is not pinned. The test asks that it differ from 0, that "abc" give the
    // same one back and that "abd", one letter away, give another.
    const uint32_t abc = EnregistrerMessage(u"ABC", OIP_ArretDemande);
    EXPECT_NE(0u, abc);
    EXPECT_EQ(abc, EnregistrerMessage(u"abc", OIP_ArretDemande));
    EXPECT_NE(abc, EnregistrerMessage(u"abd", OIP_ArretDemande));
}
