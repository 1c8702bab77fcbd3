#include "foundation/text/Chaine.h"
#include "foundation/text/ChainesStd.h"
#include "foundation/text/ChercherOctets.h"
#include "foundation/text/CollectionFabriqueAdresse.h"
#include "foundation/text/FormaterEntierMilliers.h"
#include "foundation/text/RetourChariot.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ListeChaines.h"
#include "tests/support/Locales.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using essais::MessageDe;
using plateforme::EnUtf8;

namespace {

std::string Liste(const std::vector<String>& v) {
    std::string r = "[";
    for (size_t i = 0; i < v.size(); ++i)
        r += (i ? "|" : "") + EnUtf8(v[i]);
    return r + "]";
}

} // namespace

TEST(Chaine, PositionsDepuisLaFin) {
    struct Cas {
        Char Caractere;
        String Texte;
        Integer Limite, Attendu;
    };
    const Cas caracteres[] = {
        {u'a', u"banana", 0, 6},  {u'a', u"banana", -1, 6}, {u'a', u"banana", 6, 6},
        {u'a', u"banana", 99, 6}, {u'a', u"banana", 5, 4},  {u'a', u"banana", 1, 0},
        {u'z', u"banana", 0, 0},  {u'a', u"", 0, 0},
    };
    for (const Cas& c : caracteres)
        EXPECT_EQ(c.Attendu, Chaine::DernierePositionCaractere(c.Caractere, c.Texte, c.Limite))
            << EnUtf8(c.Texte) << " " << c.Limite;

    struct CasChaine {
        String Cherche, Texte;
        Integer Limite, Attendu;
    };
    const CasChaine chaines[] = {
        {u"na", u"banana", 0, 5}, // bound 6 - 2 + 1
        {u"na", u"banana", 4, 3}, // lowered to the limit
        {u"na", u"banana", 2, 0}, // nothing starts at 1 or 2
        {u"na", u"banana", 9, 5}, // a limit above the bound is ignored
        {u"banana", u"banana", 0, 1},
        {u"bananas", u"banana", 0, 0},
        {u"", u"abc", 0, 4}, // found at the bound itself
        {u"", u"abc", 2, 2},
        {u"", u"", 0, 1},
        {u"x", u"", 0, 0},
    };
    for (const CasChaine& c : chaines)
        EXPECT_EQ(c.Attendu, Chaine::DernierePositionChaine(c.Cherche, c.Texte, c.Limite))
            << EnUtf8(c.Cherche) << " in " << EnUtf8(c.Texte) << " " << c.Limite;
}

TEST(Chaine, CouperEtAssembler) {
    String t = u"a;b;c";
    EXPECT_EQ(Chaine::ExtrairePremierElement(t, u';'), u"a");
    EXPECT_EQ(t, u"b;c");
    t = u"abc";
    EXPECT_EQ(Chaine::ExtrairePremierElement(t, u';'), u"abc");
    EXPECT_EQ(t, u"");
    EXPECT_EQ(Chaine::ExtrairePremierElement(t, u';'), u"");
    t = u"x::y::z";
    EXPECT_EQ(Chaine::ExtrairePremierElement(t, String(u"::")), u"x");
    EXPECT_EQ(t, u"y::z");
    t = u";";
    EXPECT_EQ(Chaine::ExtrairePremierElement(t, u';'), u"");
    EXPECT_EQ(t, u"");

    t = u"a-b_c-d_";
    Chaine::SupprimerCaracteres(t, u"-_");
    EXPECT_EQ(t, u"abcd");
    EXPECT_TRUE(Chaine::ContientCaractere(u'é', u"élève"));
    EXPECT_FALSE(Chaine::ContientCaractere(u'e', u""));

    String s;
    Chaine::AjouterAvecSeparateur(s, u"a", u", ");
    Chaine::AjouterAvecSeparateur(s, u"", u", "); // an empty addition still gets its separator
    Chaine::AjouterAvecSeparateur(s, u"b", u", ");
    EXPECT_EQ(s, u"a, , b");
    Chaine::AjouterLigne(s, u"c");
    EXPECT_EQ(s, u"a, , b\r\nc");
}

TEST(Chaine, Decouper) {
    struct Cas {
        String Texte, Separateur;
        Integer Nombre;
        bool Rogner;
        std::vector<String> Attendu;
    };
    const Cas cas[] = {
        {u"a;b;", u";", -1, false, {u"a", u"b", u""}},
        {u"a;b;", u";", 1, false, {u"a;b;"}},
        {u"a;b;c", u";", 2, false, {u"a", u"b;c"}},
        {u"a;b;c", u";", 3, false, {u"a", u"b", u"c"}},
        {u"a;b;c", u";", 10, false, {u"a", u"b", u"c"}},
        {u"a;b", u";", 0, false, {}},
        {u"", u";", -1, false, {u""}},
        {u"abc", u"", -1, false, {u"abc"}},
        {u"", u"", -1, false, {}},
        {u"a<>b<>", u"<>", -1, false, {u"a", u"b", u""}},
        {u" a ;\tb\n; ", u";", -1, true, {u"a", u"b", u""}},
        {u" a ; b ", u";", 1, true, {u"a ; b"}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Liste(c.Attendu),
                  Liste(Chaine::Decouper(c.Texte, c.Separateur, c.Nombre, c.Rogner)))
            << EnUtf8(c.Texte) << " / " << c.Nombre;
}

TEST(Chaine, PrefixeCommun) {
    EXPECT_EQ(Chaine::PrefixeCommun(u"abc", u"abd", true), u"ab");
    EXPECT_EQ(Chaine::PrefixeCommun(u"ÉCOLE", u"école", false), u"ÉCOLE"); // from the first
    EXPECT_EQ(Chaine::PrefixeCommun(u"ÉCOLE", u"école", true), u"");
    EXPECT_EQ(Chaine::PrefixeCommun(u"Ab", u"aBc", false), u"Ab");
    EXPECT_EQ(Chaine::PrefixeCommun(u"", u"abc", false), u"");
    EXPECT_EQ(Chaine::PrefixeCommun(u"été", u"ÉTÉ", false), u"été");
    EXPECT_EQ(Chaine::PrefixeCommun(u"ete", u"été", false), u""); // case only, not accents
}

TEST(Chaine, PliageAccentsEtLigatures) {
    struct Cas {
        String Source, SansAccents, LigaturesDeveloppees;
    };
    const Cas cas[] = {
        {u"Élève", u"Eleve", u"Élève"},
        {u"cœur", u"cœur", u"coeur"}, // œ has no mark to drop
        {u"Ærø", u"Ærø", u"AErø"},
        {u"naïve Noël, ça", u"naive Noel, ca", u"naïve Noël, ça"},
        {u"e\u0301te\u0300", u"ete", u"e\u0301te\u0300"}, // marks already apart
        {u"ﬁn Straße", u"ﬁn Straße", u"fin Strasse"},
        {u"Ǆ", u"Ǆ", u"DŽ"},
        {u"", u"", u""},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(EnUtf8(c.SansAccents), EnUtf8(Chaine::SupprimerAccents(c.Source)))
            << EnUtf8(c.Source);
        EXPECT_EQ(EnUtf8(c.LigaturesDeveloppees), EnUtf8(Chaine::DevelopperLigatures(c.Source)))
            << EnUtf8(c.Source);
    }
    EXPECT_EQ(Chaine::RemplacerITurcs(u"ıİiIé"), u"iIiIé");
    EXPECT_EQ(Chaine::PlierChaine(u"e\u0301", plateforme::MAP_PRECOMPOSED), u"é");
    EXPECT_EQ(Chaine::PlierChaine(u"é", plateforme::MAP_COMPOSITE), u"e\u0301");
    EXPECT_EQ(Chaine::PlierChaine(u"٣２", plateforme::MAP_FOLDDIGITS | plateforme::MAP_FOLDCZONE),
              u"32");
}

TEST(Chaine, EchecDuPliage) {
    // The internal error names the failed call and gives the code in 8 hexadecimal digits.
    const String drapeaux = Format(u"Erreur interne (FoldString, 0x000003EC) : %s",
                                   {plateforme::SysErrorMessage(plateforme::ERROR_INVALID_FLAGS)});
    EXPECT_EQ(drapeaux, MessageDe([] {
                  Chaine::PlierChaine(u"a",
                                      plateforme::MAP_PRECOMPOSED | plateforme::MAP_COMPOSITE);
              }));
    EXPECT_EQ(drapeaux, MessageDe([] { Chaine::PlierChaine(u"a", 0); }));
    EXPECT_EQ(drapeaux, MessageDe([] {
                  Chaine::PlierChaine(u"a",
                                      plateforme::MAP_EXPAND_LIGATURES | plateforme::MAP_COMPOSITE);
              }));
    // U+1F82 decomposes into four characters: more than the three per character that the
    // removal of accents gives its folding.
    EXPECT_EQ(Format(u"Erreur interne (FoldString, 0x0000007A) : %s",
                     {plateforme::SysErrorMessage(plateforme::ERROR_INSUFFICIENT_BUFFER)}),
              MessageDe([] { Chaine::SupprimerAccents(u"\u1F82"); }));
    EXPECT_EQ(Chaine::SupprimerAccents(u"\u1F82ab"), u"\u03B1ab");
}

TEST(Chaine, NormaliserPourComparaison) {
    const TCompareOptions tout{coIgnoreCase, coIgnoreNonSpace};
    struct Cas {
        String Texte;
        TCompareOptions Options;
        bool ITurcs;
        String Attendu;
    };
    const Cas cas[] = {
        {u"İSTANBUL Işık", tout, true, u"istanbul isik"},
        {u"ÉLÈVE Œuvre", tout, true, u"eleve œuvre"},
        {u"Élève", TCompareOptions{coIgnoreCase}, true, u"élève"},
        {u"Élève", TCompareOptions{coIgnoreNonSpace}, false, u"Eleve"},
        {u"ıI", TCompareOptions{coIgnoreCase}, false, u"ıi"},
        {u"ıİ", TCompareOptions{}, true, u"ıİ"},                // no option: nothing at all
        {u"ıİ", TCompareOptions{coIgnoreSymbols}, true, u"iI"}, // any option maps the i
    };
    for (const Cas& c : cas)
        EXPECT_EQ(EnUtf8(c.Attendu),
                  EnUtf8(Chaine::NormaliserPourComparaison(c.Texte, c.Options, c.ITurcs)))
            << EnUtf8(c.Texte);
}

TEST(Chaine, PliageIndependantDeLaLocale) {
    const TCompareOptions tout{coIgnoreCase, coIgnoreNonSpace};
    essais::SousChaqueLocale([&](const char* locale) {
        EXPECT_EQ(Chaine::NormaliserPourComparaison(u"IIİı", tout, false), u"iiiı") << locale;
        EXPECT_EQ(Chaine::PrefixeCommun(u"Iı", u"iI", false), u"I") << locale;
    });
}

TEST(Chaine, JoindreEtDecouperAvecEchappement) {
    EXPECT_EQ(Chaine::JoindreAvecEchappement({u"a;b", u"c\\"}, u';', u'\\'), u"a\\;b;c\\\\;");
    EXPECT_EQ(Chaine::JoindreAvecEchappement({}, u';', u'\\'), u"");
    EXPECT_EQ(Chaine::JoindreAvecEchappement({u""}, u';', u'\\'), u";");

    const std::vector<std::vector<String>> tableaux = {
        {}, {u""}, {u"", u""}, {u";", u"\\", u"x;\\y"}, {u"\\;"}, {u"élève", u"", u"\\\\"}};
    for (const auto& t : tableaux)
        EXPECT_EQ(Liste(t), Liste(Chaine::DecouperAvecEchappement(
                                Chaine::JoindreAvecEchappement(t, u';', u'\\'), u';', u'\\')));
    // The escape takes the next character literally, whatever it is.
    EXPECT_EQ(Liste({u"ab", u"c"}),
              Liste(Chaine::DecouperAvecEchappement(u"\\a\\b;c;", u';', u'\\')));

    for (const String& mal : {String(u"a;b"), String(u"a\\"), String(u"a;\\;")})
        EXPECT_EQ(MessageDe([&] { Chaine::DecouperAvecEchappement(mal, u';', u'\\'); }),
                  u"Chaîne de caractères tronquée")
            << EnUtf8(mal);
}

TEST(RetourChariot, AjusterRetoursLigne) {
    EXPECT_EQ(RetourChariot::AjusterRetoursLigne(u"a\rb\nc\r\nd"), u"a\r\nb\r\nc\r\nd");
    EXPECT_EQ(RetourChariot::AjusterRetoursLigneStyle(u"a\rb\nc\r\nd", tlbsLF), u"a\nb\nc\nd");
    EXPECT_EQ(RetourChariot::AjusterRetoursLigne(u"\n\r\r\n\r"), u"\r\n\r\n\r\n\r\n");
    EXPECT_EQ(RetourChariot::AjusterRetoursLigne(u""), u"");
}

TEST(RetourChariot, CouperLignes) {
    struct Cas {
        String Texte;
        Integer Largeur;
        String Attendu;
    };
    const Cas cas[] = {
        {u"abc def ghi", 5, u"abc |def |ghi"},
        {u"abc def ghi", 11, u"abc def ghi"},
        {u"abcdefgh", 3, u"abc|def|gh"},              // no space: cut at the width
        {u"ab cd\r\nefgh ij", 4, u"ab |cd|efgh| ij"}, // existing break kept, both sides wrapped
        {u"a\r\nb", 10, u"a|b"},                      // short enough: unchanged
        {u"abcd efgh", 5, u"abcd |efgh"},             // the space at the width stays on the line
        {u"ab", 0, u"a|b"},                           // a width below 1 counts as 1
        {u"", 3, u""},
    };
    for (const Cas& c : cas) {
        String attendu = c.Attendu;
        for (size_t p; (p = attendu.find(u'|')) != String::npos;)
            attendu.replace(p, 1, u"\r\n");
        EXPECT_EQ(EnUtf8(attendu), EnUtf8(RetourChariot::CouperLignesDefaut(c.Texte, c.Largeur)))
            << EnUtf8(c.Texte) << " " << c.Largeur;
    }
    EXPECT_EQ(RetourChariot::CouperLignesStyle(u"abc def ghi", 5, tlbsLF), u"abc \ndef \nghi");
    EXPECT_EQ(RetourChariot::CouperLignes(u"abc def", u"<br>", 4), u"abc <br>def");
}

TEST(ChainesStd, LibelleEtMilliers) {
    EXPECT_EQ(ChainesStd::LibelleAvecDeuxPoints(u"Nom"), u"Nom :");
    EXPECT_EQ(ChainesStd::LibelleAvecDeuxPoints(u"100 %"), u"100 % :");

    const Char avant = FormatSettings.ThousandSeparator;
    FormatSettings.ThousandSeparator = u' ';
    struct Cas {
        Int64 Valeur;
        String Attendu;
    };
    const Cas cas[] = {
        {0, u"0"},
        {999, u"999"},
        {1000, u"1 000"},
        {-1000, u"-1 000"},
        {-999, u"-999"},
        {1234567, u"1 234 567"},
        {INT64_MAX, u"9 223 372 036 854 775 807"},
        {INT64_MIN, u"-9 223 372 036 854 775 808"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(EnUtf8(c.Attendu), EnUtf8(FormaterEntierMilliers(c.Valeur)));
    FormatSettings.ThousandSeparator = u'.';
    EXPECT_EQ(FormaterEntierMilliers(-12345), u"-12.345");
    FormatSettings.ThousandSeparator = avant;
}

TEST(ChercherOctets, Occurrences) {
    const std::string bloc = "aaabcabc";
    struct Cas {
        std::string Cherche;
        NativeInt Attendu;
    };
    const Cas cas[] = {{"aab", 1},  {"abc", 2},        {"cabc", 4}, {"aaabcabc", 0},
                       {"abd", -1}, {"aaabcabcx", -1}, {"", 0},     {"c", 4}};
    for (const Cas& c : cas)
        EXPECT_EQ(c.Attendu,
                  ChercherOctets(c.Cherche.data(), static_cast<NativeInt>(c.Cherche.size()),
                                 bloc.data(), static_cast<NativeInt>(bloc.size())))
            << c.Cherche;
    const uint8_t binaire[] = {0x00, 0xFF, 0x00, 0x80};
    const uint8_t motif[] = {0x00, 0x80};
    EXPECT_EQ(2, ChercherOctets(motif, 2, binaire, 4));
    EXPECT_EQ(0, ChercherOctets(motif, 0, binaire, 0));
}

TEST(FabriqueurAdresseCollection, SplitAdresse) {
    std::unique_ptr<TStringList, void (*)(TStringList*)> liste(
        TFabriqueurAdresseCollection::SplitAdresse(u"10.0.0.1"), [](TStringList* l) { l->Free(); });
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->Count(), 4);
    EXPECT_EQ((*liste)[0], u"10");
    EXPECT_EQ((*liste)[3], u"1");

    liste.reset(TFabriqueurAdresseCollection::SplitAdresse(u".a..b."));
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->Text(), u"\r\na\r\n\r\nb\r\n\r\n"); // empty parts kept

    EXPECT_EQ(TFabriqueurAdresseCollection::SplitAdresse(u""), nullptr);
}
