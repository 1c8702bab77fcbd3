#include "windows/ObjRegistre.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/Registre.h"

#include <gtest/gtest.h>

using namespace plateforme;

namespace {

// Writes a value under HKEY_LOCAL_MACHINE with the platform's calls.
void EcrireMachine(const String& AChemin, const String& ANom, uint32_t AType,
                   const std::vector<uint8_t>& AOctets) {
    HKEY cle = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, AChemin, 0, KEY_ALL_ACCESS, &cle), ERROR_SUCCESS);
    EXPECT_EQ(
        RegSetValueExW(cle, ANom, 0, AType, AOctets.data(), static_cast<uint32_t>(AOctets.size())),
        ERROR_SUCCESS);
    RegCloseKey(cle);
}

} // namespace

// Short, empty and long values round-trip; a long one is read whole, not cut at the old
// buffer's 16,383 bytes.
TEST(ObjRegistre, ChainesAllerRetour) {
    String longue;
    for (int i = 0; i < 20000; ++i)
        longue.push_back(static_cast<Char>(u'a' + i % 26));
    longue += u"€ fin";
    const String valeurs[] = {u"expéditeur@exemple.fr", u"", longue};
    TRegistre registre;
    for (const String& valeur : valeurs) {
        registre.EcrireUserClef(u"Logiciel\\Nouvelle\\Clé", u"Valeur", valeur);
        EXPECT_FALSE(registre.WasError());
        EXPECT_EQ(registre.LireUserClef(u"logiciel\\nouvelle\\clé", u"valeur"), valeur);
        EXPECT_FALSE(registre.WasError());
    }
    EXPECT_EQ(registre.ErrorMessage(), u"");
    // The user's hive, not the machine's.
    EXPECT_EQ(registre.LireClef(u"Logiciel\\Nouvelle\\Clé", u"Valeur"), u"");
    EXPECT_TRUE(registre.WasError());
}

TEST(ObjRegistre, ValeursDeLaMachineEtTypesBruts) {
    EcrireMachine(u"Systeme\\Quotas", u"Chaine", REG_SZ, {'4', 0, '2', 0, 0, 0});
    // A DWORD gives the text of its bytes up to the first NUL: 0x00430041 is "AC".
    EcrireMachine(u"Systeme\\Quotas", u"Entier", REG_DWORD, {0x41, 0, 0x43, 0});
    EcrireMachine(u"Systeme\\Quotas", u"Impair", REG_BINARY, {0x41, 0, 0x42});
    TRegistre registre;
    EXPECT_EQ(registre.LireClef(u"Systeme\\Quotas", u"Chaine"), u"42");
    EXPECT_EQ(registre.LireClef(u"Systeme\\Quotas", u"Entier"), u"AC");
    EXPECT_EQ(registre.LireClef(u"Systeme\\Quotas", u"Impair"), u"AB");
    EXPECT_FALSE(registre.WasError());
}

TEST(ObjRegistre, Echecs) {
    TRegistre registre;
    EXPECT_FALSE(registre.WasError());
    EXPECT_EQ(registre.ErrorMessage(), u"");

    EXPECT_EQ(registre.LireUserClef(u"Absente\\Clef", u"V"), u"");
    EXPECT_TRUE(registre.WasError());
    EXPECT_EQ(registre.ErrorMessage(), u"OpenKey failed for path \"Absente\\Clef\"");

    registre.EcrireUserClef(u"Presente", u"Autre", u"x");
    EXPECT_FALSE(registre.WasError());
    EXPECT_EQ(registre.ErrorMessage(), u"OpenKey failed for path \"Absente\\Clef\""); // kept
    EXPECT_EQ(registre.LireUserClef(u"Presente", u"V"), u"");
    EXPECT_EQ(registre.ErrorMessage(), u"Key \"V\" not found in path \"Presente\"");

    // A path with an empty name, and a value name longer than the registry allows.
    registre.EcrireUserClef(u"a\\\\b", u"V", u"x");
    EXPECT_TRUE(registre.WasError());
    EXPECT_EQ(registre.ErrorMessage(), u"CreateKey failed for path \"a\\\\b\"");
    const String nomTropLong(16384, u'n');
    registre.EcrireUserClef(u"Presente", nomTropLong, u"x");
    EXPECT_TRUE(registre.WasError());
    EXPECT_EQ(registre.ErrorMessage(),
              u"RegSetValueEx failed for path \"Presente\" key \"" + nomTropLong + u"\"");

    EXPECT_EQ(registre.LireUserClef(u"Presente", u"Autre"), u"x");
    EXPECT_FALSE(registre.WasError());
}
