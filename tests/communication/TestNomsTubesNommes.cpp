// The names of the named pipes built from an application's identity.

#include "communication/NomsTubesNommes.h"

#include "foundation/values/Version.h"
#include "tests/serialization/parameters/DoublesApplication.h"

#include <gtest/gtest.h>

TEST(NomsTubesNommes, LesTextesTelsQuelsEtTroisNumerosDeVersion) {
    struct TCas {
        TypeVersion Version;
        const Char* Attendu;
    };
    const TCas cas[] = {
        {TypeVersion::Create({2, 0}), u"\\\\.\\pipe\\KorvaTessaline\\Mod\\a\\b c\\2.0.0"},
        {TypeVersion::Create({2023, 1, 4, 7}),
         u"\\\\.\\pipe\\KorvaTessaline\\Mod\\a\\b c\\2023.1.4"},
        {TypeVersion{}, u"\\\\.\\pipe\\KorvaTessaline\\Mod\\a\\b c\\0.0.0"},
    };
    for (const TCas& c : cas)
        EXPECT_EQ(c.Attendu, NomTubeNomme(u"Mod", u"a", u"b c", c.Version));
    // No escaping, no change of case.
    EXPECT_EQ(u"\\\\.\\pipe\\KorvaTessaline\\A\\B\\x\\y\\%s\\1.2.3",
              NomTubeNomme(u"A\\B", u"x\\y", u"%s", TypeVersion::Create({1, 2, 3})));
    EXPECT_EQ(u"base\\Declaration", NomTubeNommeSuffixe(u"base", u"Declaration"));
}

TEST(NomsTubesNommes, ChaquePaysDeDistributionASonTube) {
    // Every country the application information knows, not only the first two.
    const std::pair<TypePaysDistribution, const Char*> pays[] = {
        {FRANCE, u"FR"},  {ITALIE, u"IT"},    {BELGIQUE, u"BE"},   {SUISSE, u"CH"},
        {PAYSBAS, u"NL"}, {ALLEMAGNE, u"DE"}, {ANGLETERRE, u"GB"}, {MAROC, u"MA"},
        {CANADA, u"CA"},  {USA, u"US"},
    };
    for (const auto& [valeur, code] : pays) {
        Ref<IInformationApplication> info(
            Creer<TInformationEssai>(TypeVersion::Create({2024, 0, 3, 1}), valeur));
        EXPECT_EQ(u"\\\\.\\pipe\\KorvaTessaline\\PRODUIT\\DARUDERERADUHTTP\\" + String(code) +
                      u"\\2024.0.3",
                  NomTubeNommeApplication(info.Get()));
    }
}
