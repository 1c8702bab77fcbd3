/*
 * Checks the conversions between plain text and markup: escaping and its reverse, decoding of
 * entities, encoding of characters that a target encoding lacks, and removal of tags. Most cases
 * sit in tables that give the input, the options and the exact result. Entity names come from a
 * table object passed by the caller, HTML or XML, and the same input can give different results
 * with each. Decoding and tag removal are repeated under several locales, since their results must
 * not depend on them. Tag removal relies on a shared regular expression that can be released and
 * is built again on demand.
 */
#include "foundation/text/EntiteHtml.h"
#include "foundation/text/EntiteSgml.h"
#include "foundation/text/FragmentSgml.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/Locales.h"
#include "tests/support/ObjetsEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using essais::MessageDe;
using essais::SousChaqueLocale;
using plateforme::EnUtf8;

namespace {

// The units of a text, for messages about lone surrogates.
std::string Unites(const String& ATexte) {
    // Printable ASCII is kept and any other unit becomes a backslash, u and four hexadecimal
    // digits. A lone surrogate has no valid UTF-8 form, so it could not be printed directly.
    std::string r;
    for (Char c : ATexte)
        r += (c < 0x80 && c >= 0x20) ? std::string(1, static_cast<char>(c))
                                     : "\\u" + EnUtf8(IntToHex(c, 4));
    return r;
}

} // namespace

TEST(FragmentSgml, EchapperEtDesechapper) {
    struct Cas {
        String Texte;
        bool Guillemets;
        String Echappe;
    };
    // Every row is checked in both directions with the same flag. An ampersand in the input is
    // escaped even when it already begins an entity, which is what lets "&lt;" survive the round
    // trip as text.
    const Cas cas[] = {
        {u"a<b>&\"c\"", false, u"a&lt;b&gt;&amp;\"c\""},
        {u"a<b>&\"c\"", true, u"a&lt;b&gt;&amp;&quot;c&quot;"},
        {u"&lt;", false, u"&amp;lt;"},
        {u"&amp;quot;", true, u"&amp;amp;quot;"},
        {u"", true, u""},
        {u"sans rien", true, u"sans rien"},
        {u"'", true, u"'"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(c.Echappe, FragmentSgml::EchapperTexte(c.Texte, c.Guillemets)) << EnUtf8(c.Texte);
        EXPECT_EQ(c.Texte, FragmentSgml::DesechapperTexte(c.Echappe, c.Guillemets))
            << EnUtf8(c.Texte);
    }
    // "&amp;" goes last, so an escaped entity comes back as an entity.
    EXPECT_EQ(u"&lt;", FragmentSgml::DesechapperTexte(u"&amp;lt;", false));
    // Quotes are left alone unless asked, both ways.
    EXPECT_EQ(u"&quot;", FragmentSgml::DesechapperTexte(u"&quot;", false));
    EXPECT_EQ(u"\"", FragmentSgml::DesechapperTexte(u"&quot;", true));
}

TEST(FragmentSgml, DecoderEntites) {
    const auto html = essais::NouvelObjet<TEntitesHtml>();
    const auto xml = essais::NouvelObjet<TEntitesXml>();
    struct Cas {
        const TEntitesSgml* Table;
        // When true, an entity standing for an ASCII character stays as written: "&#60;" is kept
        // while "&#128;" is decoded. This keeps markup characters escaped in a text that is still
        // markup.
        bool SeulementAuDela127;
        String Texte;
        String Attendu;
    };
    // Decoding makes a single pass and does not look again at what it produced: "&amp;lt;" gives
    // "&lt;", not "<", and "&#x26;#233;" gives "&#233;", not é.
    const Cas cas[] = {
        {html.get(), false, u"sans entité", u"sans entité"},
        {html.get(), false, u"", u""},
        {html.get(), false, u"&amp;lt;", u"&lt;"},
        {html.get(), false, u"&#38;lt;", u"&lt;"},
        {html.get(), false, u"&#x26;#233;", u"&#233;"},
        {html.get(), false, u"&amp;amp;&amp;", u"&amp;&"},
        {html.get(), false, u"&lt;&eacute;&gt; &lt;", u"<é> <"},
        {html.get(), false, u"&Eacute;t&eacute; &#233;&#xE9;&#XE9;", u"Été ééé"},
        {html.get(), false, u"&nbsp;&euro;&lang;&rang;", u"\u00A0€\u2329\u232A"},
        {html.get(), false, u"a &#128512; b", u"a \U0001F600 b"},
        {html.get(), false, u"&#59;&#x3B;", u";;"},
        {html.get(), true, u"&lt;&eacute;", u"&lt;é"},
        {html.get(), true, u"&amp;eacute; &eacute;", u"&amp;eacute; é"},
        {html.get(), true, u"&#60;&#x3c;&#128;", u"&#60;&#x3c;\u0080"},
        {xml.get(), false, u"&quot;&apos;&amp;", u"\"'&"},
        {xml.get(), false, u"&#233;", u"é"},
        // Numbers that UTF-16 cannot carry stay as written, beside decoded ones.
        {html.get(), false, u"&#xD800;", u"&#xD800;"},
        {html.get(), false, u"&#57343;&#xDC00;", u"&#57343;&#xDC00;"},
        {html.get(), false, u"&#1114112;&#x110000;&#4294967295;&eacute;",
         u"&#1114112;&#x110000;&#4294967295;é"},
        {html.get(), false, u"&#x10FFFF;&#xD7FF;&#xE000;", u"\U0010FFFF\uD7FF\uE000"},
        {html.get(), false, u"&#xD83D;&#xDE00;", u"&#xD83D;&#xDE00;"},
        {html.get(), true, u"&#xD800;&amp;", u"&#xD800;&amp;"},
    };
    SousChaqueLocale([&](const char* ALocale) {
        for (const Cas& c : cas)
            EXPECT_EQ(c.Attendu,
                      FragmentSgml::DecoderEntites(c.Texte, c.Table, c.SeulementAuDela127))
                << EnUtf8(c.Texte) << " " << ALocale;
    });
}

TEST(FragmentSgml, DecoderEntitesErreurs) {
    // An entity name is all that lies between an ampersand and the next semicolon, spaces and
    // other ampersands included, hence the names ' b' and 'a&lt' below. With no semicolon up to
    // the end, the error quotes the whole text instead.
    const auto html = essais::NouvelObjet<TEntitesHtml>();
    EXPECT_EQ(u"Une entité n'est pas terminée dans la chaîne \"a & b\".",
              MessageDe([&] { FragmentSgml::DecoderEntites(u"a & b", html.get(), false); }));
    EXPECT_EQ(u"Une entité n'est pas terminée dans la chaîne \"&eacute; &\".",
              MessageDe([&] { FragmentSgml::DecoderEntites(u"&eacute; &", html.get(), false); }));
    EXPECT_EQ(u"L'entité ' b' est inconnue",
              MessageDe([&] { FragmentSgml::DecoderEntites(u"a & b;", html.get(), false); }));
    // Names must be known even when they would stay encoded.
    EXPECT_EQ(u"L'entité 'bidon' est inconnue",
              MessageDe([&] { FragmentSgml::DecoderEntites(u"&bidon;", html.get(), true); }));
    EXPECT_EQ(u"L'entité 'apos' est inconnue",
              MessageDe([&] { FragmentSgml::DecoderEntites(u"&apos;", html.get(), false); }));
    EXPECT_EQ(u"L'entité '' est inconnue",
              MessageDe([&] { FragmentSgml::DecoderEntites(u"&;", html.get(), false); }));
    EXPECT_EQ(u"L'entité 'a&lt' est inconnue",
              MessageDe([&] { FragmentSgml::DecoderEntites(u"&a&lt;", html.get(), false); }));
    // This number is 2 to the power 32, one more than 32 bits can hold, and is reported as an
    // unknown entity. The greatest 32-bit value, 4294967295, is left as written in the cases
    // above.
    EXPECT_EQ(u"L'entité '#x100000000' est inconnue", MessageDe([&] {
                  FragmentSgml::DecoderEntites(u"&#x100000000;", html.get(), false);
              }));
    // The entity table is required, even for a name as common as "amp".
    EXPECT_THROW(FragmentSgml::DecoderEntites(u"&amp;", nullptr, false), EArgumentException);
}

TEST(FragmentSgml, EncoderCaracteresHorsEncodage) {
    // A character that the encoding lacks is written by name if the table has one and by decimal
    // number otherwise: ë in ASCII gives "&euml;" with the HTML table and "&#235;" with the XML
    // one. Markup characters are not escaped here, since ASCII can carry them.
    const auto html = essais::NouvelObjet<TEntitesHtml>();
    const auto xml = essais::NouvelObjet<TEntitesXml>();
    const TEncoding* ascii = TEncoding::ASCII();
    const TEncoding* ansi = TEncoding::ANSI();
    const TEncoding* utf8 = TEncoding::UTF8();
    // Built from its number, because a universal character name in a literal may not denote a
    // surrogate.
    const String seul = String(1, Char(0xD800));
    struct Cas {
        const TEncoding* Encodage;
        const TEntitesSgml* Table;
        String Texte;
        String Attendu;
    };
    // A surrogate pair gives one number for the whole code point: U+1F600 is 128512. The euro sign
    // exists in the ANSI code page and stays, while Ω does not and is encoded.
    const Cas cas[] = {
        {ascii, html.get(), u"Noël €", u"No&euml;l &euro;"},
        {ascii, html.get(), u"ëëë", u"&euml;&euml;&euml;"},
        {ascii, xml.get(), u"Noël", u"No&#235;l"},
        {ascii, html.get(), u"<a & b>", u"<a & b>"},
        {ascii, html.get(), u"", u""},
        {ansi, html.get(), u"Noël € Ω \U0001F600", u"Noël € &Omega; &#128512;"},
        {ascii, html.get(), u"x\U0001F600y\U0001F600", u"x&#128512;y&#128512;"},
        {utf8, html.get(), u"Noël € \U0001F600", u"Noël € \U0001F600"},
        // A lone surrogate is its own code point; it never takes half of a pair.
        {utf8, html.get(), u"a" + seul + u"b", u"a&#55296;b"},
        {utf8, html.get(), seul + u"\U0001F600", u"&#55296;\U0001F600"},
        {ascii, html.get(), seul + u"\U00010000", u"&#55296;&#65536;"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Attendu,
                  FragmentSgml::EncoderCaracteresHorsEncodage(c.Texte, c.Encodage, c.Table))
            << Unites(c.Texte);
}

TEST(FragmentSgml, SupprimerBalises) {
    struct Cas {
        String Texte;
        bool Compacter;
        String Attendu;
    };
    // Each tag becomes one space. Compacting then turns each pair of spaces into one, in a single
    // pass, and trims both ends: five spaces make two pairs and one left over, so three remain,
    // and four become two. A "<" opens a tag only when a word character, or a slash and a word
    // character, follows directly, so "1 < 2" is untouched.
    const Cas cas[] = {
        {u"<p>Un <b>mot</b></p>", true, u"Un mot"},
        {u"<p>Un <b>mot</b></p>", false, u" Un  mot  "},
        {u"1 < 2", true, u"1 < 2"},
        {u"1 < 2 et 3 > 2", true, u"1 < 2 et 3 > 2"},
        {u"a </ b> c", true, u"a </ b> c"},
        {u"a<br/>b<BR>c<_x>d<2>e", false, u"a b c d e"},
        {u"<a href=\"x\">lien</a>", true, u"lien"},
        {u"<i>&eacute;</i>", true, u"&eacute;"},
        {u"a     b", true, u"a   b"},
        {u"a    b", true, u"a  b"},
        {u"\t<br>x\r\n", true, u"x"},
        {u"\t<br>x\r\n", false, u"\t x\r\n"},
        {u"<>", true, u"<>"},
        {u"<a", true, u"<a"},
        {u"<a<b>", true, u""},
        // Word characters are ASCII ones.
        {u"<été>x", true, u"<été>x"},
        {u"<b>" + String(1, Char(0xD800)) + u"</b>", true, String(1, Char(0xD800))},
        {u"", true, u""},
    };
    SousChaqueLocale([&](const char* ALocale) {
        for (const Cas& c : cas)
            EXPECT_EQ(c.Attendu, FragmentSgml::SupprimerBalises(c.Texte, c.Compacter))
                << Unites(c.Texte) << " " << ALocale;
    });
    // The shared expression is built again after the unit's finalisation.
    FragmentSgml::Finaliser();
    EXPECT_EQ(u"x", FragmentSgml::SupprimerBalises(u"<i>x</i>", true));
}

// The replacement is inserted literally: "$1" comes out as those two characters and is not
// expanded as a group reference.
TEST(FragmentSgml, ExpressionPartagee) {
    const TExpressionReguliere a = TOptimInitRegEx::RegEx();
    const TExpressionReguliere b = TOptimInitRegEx::RegEx();
    EXPECT_EQ(u"[]x[]", a.Remplacer(u"<p>x</p>", u"[]"));
    EXPECT_EQ(u"$1x$1", b.Remplacer(u"<p>x</p>", u"$1"));
    // A copy outlives the shared one.
    TOptimInitRegEx::Liberer();
    EXPECT_EQ(u"-", a.Remplacer(u"<br>", u"-"));
    // An invalid pattern is refused when the expression is built, not at its first use.
    EXPECT_THROW(TExpressionReguliere(u"(", 0, 0), EArgumentException);
    // A pattern that may match empty: every position, as the run time does.
    EXPECT_EQ(u"-a-b-", TExpressionReguliere(u"x*", 0, 0).Remplacer(u"ab", u"-"));
}
