/*
 * Checks the syntax rules for mail addresses, alone or in a list, and the cleaning, display and
 * validity of telephone numbers. Most cases are tables of inputs with their expected results, and
 * each failure message shows the input at fault. The list test also runs under several locales,
 * since its trimming of blanks must not depend on them.
 */
#include "foundation/values/OutilsAdresseMail.h"
#include "foundation/values/Type_Telephone.h"
#include "tests/support/Locales.h"

#include <gtest/gtest.h>

#include <string>

TEST(OutilsAdresseMail, AdresseSeule) {
    struct Cas {
        String Adresse;
        bool Attendu;
    };
    // The accepted form has exactly one "@", a dot somewhere on its right, and no dot at the start
    // or end of either side. Accented letters pass, but a blank is refused wherever it stands.
    const Cas cas[] = {
        {u"jean@exemple.fr", true},
        {u"jean.dupont@mail.exemple.fr", true}, // dots on both sides
        {u"élève@école.fr", true},
        {u"a@b.c", true},
        {u"jean@exemple", false}, // no dot on the right
        {u"jean@@exemple.fr", false},
        {u"jean@exemple@fr.fr", false},
        {u"jean.@exemple.fr", false},
        {u".jean@exemple.fr", false},
        {u"jean@exemple..fr", false},
        {u"jean@.exemple.fr", false},
        {u"jean@exemple.fr.", false},
        {u"jean dupont@exemple.fr", false},
        {u"jean@exemple.fr ", false}, // blanks are not trimmed here
        {u"jean@exemple.fr\n", false},
        {u"jean@exemple.fr\t", false},
        {u"@exemple.fr", false},
        {u"jean@", false},
        {u"", false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Attendu, TOutilsAdresseMail::EstCorrectementFormee(c.Adresse))
            << plateforme::EnUtf8(c.Adresse);
}

TEST(OutilsAdresseMail, ListesSepareesParPointsVirgules) {
    struct Cas {
        String Adresses;
        bool Attendu;
    };
    // The text is cut at each ";" and the pieces are trimmed before the check of a single address.
    // A wholly empty text is a valid empty list, while a single space is refused.
    const Cas cas[] = {
        {u"", true},
        {u"jean@exemple.fr", true},
        {u"jean@exemple.fr ;  marie@exemple.org", true},
        {u"\tjean@exemple.fr\r\n;marie@exemple.org ", true},
        {u"jean@exemple.fr;", false}, // a final ";" leaves an empty address
        {u";jean@exemple.fr", false},
        {u"jean@exemple.fr;;marie@exemple.org", false},
        {u"jean@exemple.fr; marie@exemple", false},
        {u" ", false},
    };
    essais::SousChaqueLocale([&](const char* locale) {
        for (const Cas& c : cas)
            EXPECT_EQ(c.Attendu, TOutilsAdresseMail::SontCorrectementFormees(c.Adresses))
                << plateforme::EnUtf8(c.Adresses) << " " << locale;
    });
}

TEST(TypeTelephone, ChiffresEtFormes) {
    // Only the digits 0 to 9 are kept: the last character is an Arabic-Indic four, a digit for
    // Unicode, and it is dropped like the punctuation.
    EXPECT_EQ(u"0123", Type_Telephone::ChiffresSeulement(u"(01) 2-3 ٤"));
    const TypeTelephone t = TypeTelephone::Create(u"+33", u"01.23.45.67.89");
    EXPECT_EQ(u"33", t.GetIndicatif());
    EXPECT_EQ(u"0123456789", t.GetNumero());
    EXPECT_EQ(u"01 23 45 67 89", t.NumeroFormate());
    EXPECT_EQ(u"(+  33)", t.IndicatifFormate());
    EXPECT_TRUE(t.EstNumeroValide());

    struct Cas {
        String Indicatif, Numero;
        const char16_t *NumeroFormate, *IndicatifFormate;
    };
    // Digits are grouped in pairs from the right, so an odd count leaves a single digit in front.
    // The country code is padded on the left to three places after "(+ ", and a longer one such as
    // 1234 is shown whole.
    const Cas cas[] = {
        {u"225", u"123456789", u"1 23 45 67 89", u"(+ 225)"},
        {u"1", u"12", u"12", u"(+   1)"},
        {u"", u"1", u"1", u"(+    )"},
        {u"1234", u"", u"", u"(+ 1234)"},
        // Only the last 12 digits of 14 remain.
        {u"33", u"12345678901234", u"34 56 78 90 12 34", u"(+  33)"},
    };
    for (const Cas& c : cas) {
        const TypeTelephone tel = TypeTelephone::Create(c.Indicatif, c.Numero);
        EXPECT_EQ(c.NumeroFormate, tel.NumeroFormate()) << plateforme::EnUtf8(c.Numero);
        EXPECT_EQ(c.IndicatifFormate, tel.IndicatifFormate()) << plateforme::EnUtf8(c.Indicatif);
    }
    // The cut to 12 digits applies to the stored number, not just to its display.
    EXPECT_EQ(u"345678901234", TypeTelephone::Create(u"", u"12345678901234").GetNumero());
}

TEST(TypeTelephone, Validite) {
    EXPECT_FALSE(TypeTelephone::Create(u"33", u"").EstNumeroValide());
    EXPECT_FALSE(TypeTelephone::Create(u"33", u"00 00 00").EstNumeroValide());
    EXPECT_FALSE(TypeTelephone::Create(u"33", u"abc").EstNumeroValide());
    // Leading zeros do not matter as long as the value is above zero: 000001 is valid, 00 00 00 is
    // not.
    EXPECT_TRUE(TypeTelephone::Create(u"33", u"000001").EstNumeroValide());
    EXPECT_TRUE(TypeTelephone::Create(u"", u"999999999999999").EstNumeroValide());
    TypeTelephone brut;
    brut.FNumero = u"12a"; // not through SetNumero: not a number
    EXPECT_FALSE(brut.EstNumeroValide());
    TypeTelephone t;
    // The setters must filter as Create does, otherwise the two values compared below would differ
    // by a space and a "+".
    t.SetNumero(u"06 12");
    t.SetIndicatif(u"+ 44");
    EXPECT_EQ(TypeTelephone::Create(u"44", u"0612"), t);
    // The conversion to String makes this a comparison of contents. The last character is an en
    // dash, not a hyphen.
    EXPECT_EQ(u"!99 99 99 99 99 99;0;\u2013", String(Type_Telephone::MasqueNumero));
}
