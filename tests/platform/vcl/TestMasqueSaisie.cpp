// The edit-mask engine: the syntax, which characters each place takes, typing, erasing, the
// value with and without its literals, the check of the required places.

#include "platform/rtl/Chaines.h"
#include "platform/vcl/MasqueSaisie.h"

#include <gtest/gtest.h>

namespace {

std::string U8(const String& ATexte) {
    return plateforme::EnUtf8(ATexte);
}

// Types AFrappes from the caret at 0: '\b' is Backspace, '\x7f' Delete; a refused key is
// counted in ARefus.
int32_t Taper(TMasqueSaisie& AMasque, const String& AFrappes, int32_t& ARefus) {
    int32_t curseur = AMasque.PlaceSuivante(0);
    for (const Char c : AFrappes) {
        if (c == u'\b')
            curseur = AMasque.RetourArriere(curseur, 0);
        else if (c == 0x7F)
            curseur = AMasque.Supprimer(curseur, 0);
        else if (auto apres = AMasque.Saisir(c, curseur, 0))
            curseur = *apres;
        else
            ++ARefus;
    }
    return curseur;
}

TEST(MasqueSaisie, EachPlaceAcceptsOrRefusesACharacter) {
    struct Cas {
        const char16_t* Masque;
        Char Frappe;
        Char Attendu; // 0: refused
    };
    const Cas cas[] = {
        {u"L", u'a', u'a'},
        {u"L", u'é', u'é'},
        {u"L", u'5', 0},
        {u"l", u'-', 0},
        {u"A", u'7', u'7'},
        {u"A", u'x', u'x'},
        {u"a", u'%', 0},
        {u"C", u'%', u'%'},
        {u"c", u' ', u' '},
        {u"0", u'3', u'3'},
        {u"0", u'x', 0},
        {u"9", u'+', 0},
        {u"#", u'+', u'+'},
        {u"#", u'-', u'-'},
        {u"#", u'4', u'4'},
        {u"#", u'e', 0},
        {u">L", u'q', u'Q'},
        {u"<L", u'Q', u'q'},
        {u"><L", u'q', u'q'},
        {u"<>a", u'M', u'M'},
        {u">A", u'7', u'7'},
        {u"\\0", u'5', 0},
        {u"!aaaaaa;1;0", u'f', u'f'},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(U8(c.Masque) + " '" + U8(String(1, c.Frappe)) + "'");
        TMasqueSaisie m(c.Masque);
        const int32_t p = m.PlaceSuivante(0);
        const auto pris = m.Accepter(p, c.Frappe);
        if (c.Attendu == 0)
            EXPECT_FALSE(pris.has_value());
        else {
            ASSERT_TRUE(pris.has_value());
            EXPECT_EQ(*pris, c.Attendu);
        }
    }
}

TEST(MasqueSaisie, TypingFillsThePlacesAndGivesTheTextsAndTheCheck) {
    struct Cas {
        const char16_t* Masque;
        const char16_t* Frappes;
        const char16_t* TexteEdition;
        const char16_t* Texte;
        int32_t Refus;
        int32_t Curseur;
        bool Valide;
    };
    const Cas cas[] = {
        // A date: literals kept, blank '0' as the screens' date edit sets it.
        {u"!90/90/0000;1;0", u"15082024", u"15/08/2024", u"15/08/2024", 0, 10, true},
        {u"!90/90/0000;1;0", u"1508", u"15/08/0000", u"15/08/    ", 0, 6, false},
        // A letter in a digit place is refused and the caret stays.
        {u"!90/90/0000;1;0", u"1x5", u"15/00/0000", u"15/  /    ", 1, 3, false},
        // The separator typed before its field is full jumps past it.
        {u"99/99;1;_", u"1/2", u"1_/2_", u"1 /2 ", 0, 4, true},
        // Literals not kept in the value.
        {u"000-0000;0;_", u"5551234", u"555-1234", u"5551234", 0, 8, true},
        {u"000-0000;0;*", u"55512", u"555-12**", u"55512  ", 0, 6, false},
        // Backspace empties the place before the caret, over a literal.
        {u"000-0000;0;_", u"5551\b\b", u"55_-____", u"55     ", 0, 2, false},
        // Delete empties the place at the caret, the caret stays.
        {u"000;1;_", u"\x7f", u"___", u"   ", 0, 0, false},
        // Upper case for the hexadecimal colour field's kind of mask; full, further keys refused.
        {u">aaaaaa;1;0", u"00ff00x", u"00FF00", u"00FF00", 1, 6, true},
        // Optional places only: always valid.
        {u"999;1;_", u"", u"___", u"   ", 0, 0, true},
        // An escaped picture character is a literal; the underscore is a literal space.
        {u"\\A0_0;1;#", u"12", u"A1 2", u"A1 2", 0, 4, true},
        // A field separator escaped stays in the picture.
        {u"0\\;0;1;_", u"12", u"1;2", u"1;2", 0, 3, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(U8(c.Masque) + " / " + U8(c.Frappes));
        TMasqueSaisie m(c.Masque);
        int32_t refus = 0;
        EXPECT_EQ(Taper(m, c.Frappes, refus), c.Curseur);
        EXPECT_EQ(U8(m.TexteEdition()), U8(c.TexteEdition));
        EXPECT_EQ(U8(m.Texte()), U8(c.Texte));
        EXPECT_EQ(refus, c.Refus);
        EXPECT_EQ(m.Valide(), c.Valide);
    }
}

TEST(MasqueSaisie, SyntaxFieldsAndTheFirstMissingPlace) {
    TMasqueSaisie plein(u"!90/90/0000;1;0");
    EXPECT_TRUE(plein.EstMasque());
    EXPECT_TRUE(plein.Inverse());
    EXPECT_TRUE(plein.LitterauxConserves());
    EXPECT_EQ(plein.Blanc(), u'0');
    EXPECT_EQ(plein.Longueur(), 10);
    int32_t manquante = -1;
    EXPECT_FALSE(plein.Valide(&manquante));
    EXPECT_EQ(manquante, 1); // the day's '0' place; its '9' is optional

    TMasqueSaisie defaut(u"999");
    EXPECT_TRUE(defaut.LitterauxConserves());
    EXPECT_EQ(defaut.Blanc(), u'_');
    EXPECT_FALSE(defaut.Inverse());
    EXPECT_FALSE(TMasqueSaisie(u"").EstMasque());
    EXPECT_FALSE(TMasqueSaisie(u";0;_").EstMasque());
}

TEST(MasqueSaisie, ValuesAreLaidOutAndFormatted) {
    struct Cas {
        const char16_t* Masque;
        const char16_t* Valeur;
        const char16_t* TexteEdition;
        const char16_t* Format;
    };
    const Cas cas[] = {
        {u"!90/90/0000;1;0", u"15/08/2024", u"15/08/2024", u"15/08/2024"},
        // The date edit's "empty value".
        {u"!90/90/0000;1;0", u"", u"00/00/0000", u"  /  /    "},
        {u"000-0000;0;_", u"5551234", u"555-1234", u"555-1234"},
        // Short: at the left, or at the right with '!'.
        {u"000-0000;0;_", u"555", u"555-____", u"555-    "},
        {u"!000-0000;0;_", u"1234", u"___-1234", u"   -1234"},
        // A refused character, or a space, leaves its place empty.
        {u"000;1;_", u"1a3", u"1_3", u"1 3"},
        {u">LLL;1;_", u"a b", u"A_B", u"A B"},
        // Without a picture the value is given back as it is.
        {u"", u"libre", u"", u"libre"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(U8(c.Masque) + " <- " + U8(c.Valeur));
        TMasqueSaisie m(c.Masque);
        m.DefinirTexte(c.Valeur);
        EXPECT_EQ(U8(m.TexteEdition()), U8(c.TexteEdition));
        EXPECT_EQ(U8(FormatMaskText(c.Masque, c.Valeur)), U8(c.Format));
    }
    // A shown text read back: the blank character is an empty place.
    TMasqueSaisie m(u"00:00;1;_");
    m.DefinirTexteEdition(u"1_:45");
    EXPECT_EQ(U8(m.Texte()), "1 :45");
    EXPECT_FALSE(m.Valide());
}

} // namespace
