/*
 * Checks helpers that parse JSON objects and read or write members by dotted paths such as a.b.c.
 * The getters report failure by returning false and resetting their output, so tests often give
 * that output a leftover value first to see it replaced. Further tests cover the cutting of long
 * texts, the exact ranges of integers, and variables, which are objects with a type in _T and a
 * value in V. The last one repeats parsing and printing under several locales.
 */
#include "serialization/json/JSONUtilitaire.h"

#include "foundation/text/RetourChariot.h"
#include "tests/support/Locales.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using J = TJSONUtilitaire;

// Uses the library's own parser, which throws on bad text, so the expected values do not depend on
// the functions under test.
TJSONValue Lire(const char* ATexte) {
    return TJSONValue::parse(ATexte);
}

TEST(JSONUtilitaire, ParseNeGardeQueLesObjets) {
    auto objet = J::Parse(u"{\"b\":1,\"a\":\"é\"}");
    ASSERT_TRUE(objet);
    // Members keep their order and non-ASCII texts print as they are.
    EXPECT_EQ(J::ToStr(objet.get()), u"{\"b\":1,\"a\":\"é\"}");

    // Refused with a null result, not an exception: roots that are not objects, texts that are
    // empty, cut short or followed by more, a trailing comma, single quotes, half of a surrogate
    // pair, and 1e400, which is too large for a double.
    for (const char16_t* texte :
         {u"[1,2]", u"\"x\"", u"12", u"null", u"", u"{", u"{\"a\":1}x", u"{\"a\":1,}", u"{'a':1}",
          u"{\"a\":\"\\ud800\"}", u"{\"a\":1e400}"})
        EXPECT_FALSE(J::Parse(texte)) << plateforme::EnUtf8(texte);

    EXPECT_EQ(J::ToStr(nullptr), u"");
    // A member that is not UTF-8 cannot be printed.
    TJSONValue mauvais = {{"a", std::string("\xff")}};
    EXPECT_EQ(J::ToStr(&mauvais), u"");
}

TEST(JSONUtilitaire, ParseRefuseLesImbricationsTropProfondes) {
    const size_t limite = J::ProfondeurMaximale;
    // Builds exactly AProfondeur nested objects: for 3, two openings and an innermost {} give
    // {"a":{"a":{}}}. The limit itself is allowed and one more is refused.
    auto imbrique = [](size_t AProfondeur) {
        std::string t;
        for (size_t i = 1; i < AProfondeur; ++i)
            t += "{\"a\":";
        t += "{}";
        t += std::string(AProfondeur - 1, '}');
        return t;
    };
    const std::string permis = imbrique(limite);
    EXPECT_TRUE(J::ParseOctets(permis.data(), permis.size()));
    const std::string refuse = imbrique(limite + 1);
    EXPECT_FALSE(J::ParseOctets(refuse.data(), refuse.size()));
    // Brackets inside strings do not count.
    const std::string chaine = "{\"a\":\"" + std::string(5000, '[') + "\\\"{\"}";
    // The text also holds an escaped quote followed by a brace. A count that took that quote for
    // the end of the string would go wrong there.
    EXPECT_TRUE(J::ParseOctets(chaine.data(), chaine.size()));
}

TEST(JSONUtilitaire, AddPairCreeEtRemplace) {
    TJSONValue o = TJSONValue::object();
    TJSONValue* cible = J::AddPair(&o, u"a.b.c", 1);
    ASSERT_NE(cible, nullptr);
    // The result is the object that received the member, not the value that was added.
    EXPECT_EQ(cible, &o["a"]["b"]);
    EXPECT_EQ(o, Lire(R"({"a":{"b":{"c":1}}})"));
    J::AddPair(&o, u"a.b.c", "deux");
    EXPECT_EQ(o, Lire(R"({"a":{"b":{"c":"deux"}}})"));

    // A replaced member goes at the end; a non-object on the way becomes an object.
    TJSONValue p = Lire(R"({"a":"texte","z":0})");
    // Blanks around the path are dropped, leaving a.b. The text under "a" gives way to an object,
    // which now comes after "z".
    J::AddPair(&p, u" \t a.b\r\n", true);
    EXPECT_EQ(J::ToStr(&p), u"{\"z\":0,\"a\":{\"b\":true}}");

    // Nothing is left of this path once blanks and control characters are trimmed, so no member is
    // added.
    EXPECT_EQ(J::AddPair(&p, u" \x01 ", 1), nullptr);
    EXPECT_EQ(J::AddPair(nullptr, u"a", 1), nullptr);
    TJSONValue tableau = TJSONValue::array();
    // A root that is not an object is refused, unlike a non-object met further along the path,
    // which is replaced.
    EXPECT_EQ(J::AddPair(&tableau, u"a", 1), nullptr);
    EXPECT_EQ(J::ToStr(&p), u"{\"z\":0,\"a\":{\"b\":true}}");
}

TEST(JSONUtilitaire, SettersEtCreerObjet) {
    TJSONValue o = TJSONValue::object();
    // CR LF, a lone CR and a lone LF are all stored as LF.
    J::SetString(&o, u"t", u"a\r\nb\rc\nd");
    EXPECT_EQ(o["t"], "a\nb\nc\nd");
    // The largest 32-bit unsigned value must stay positive and not turn into -1.
    J::SetCardinal(&o, u"c", 4294967295u);
    EXPECT_EQ(o["c"].get<uint64_t>(), 4294967295u);

    // A null array is accepted and adds nothing. A value that is not an array is refused with a
    // null result on the next call.
    EXPECT_EQ(J::AjouterTableau(&o, u"x", nullptr), &o);
    EXPECT_FALSE(o.contains("x"));
    EXPECT_EQ(J::AjouterTableau(&o, u"x", std::make_unique<TJSONValue>(1)), nullptr);
    EXPECT_EQ(J::AjouterTableau(&o, u"x.y", std::make_unique<TJSONValue>(Lire("[1,2]"))), &o["x"]);
    EXPECT_EQ(o["x"]["y"], Lire("[1,2]"));

    TJSONValue complet = J::CreerObjet(0, u"Libellé", 0);
    EXPECT_EQ(J::ToStr(&complet), u"{\"G\":0,\"L\":\"Libellé\",\"P\":0}");
    // -1 and the empty text mean that the member is left out, whereas the 0 above is written.
    TJSONValue vide = J::CreerObjet(-1, u"", -1);
    EXPECT_EQ(J::ToStr(&vide), u"{}");
}

TEST(JSONUtilitaire, GetObjetEtTableauNeCreentRien) {
    // The literal member "a.b" is a decoy: the path is split at the dot and must lead to b inside
    // a.
    TJSONValue o = Lire(R"({"a":{"b":{},"t":[1]},"s":"x","a.b":{}})");
    const TJSONValue origine = o;
    // Starts out non-null, so the null seen after the failed search shows that the output is
    // reset.
    TJSONValue* membre = &o;
    EXPECT_TRUE(J::GetObjet(&o, u"a.b", membre));
    EXPECT_EQ(membre, &o["a"]["b"]);
    EXPECT_FALSE(J::GetObjet(&o, u"m.b", membre));
    EXPECT_EQ(membre, nullptr);
    EXPECT_FALSE(J::GetObjet(&o, u"s.b", membre));
    EXPECT_FALSE(J::GetObjet(&o, u"a.t", membre));
    EXPECT_FALSE(J::GetObjet(nullptr, u"a", membre));
    const TJSONValue* tableau = nullptr;
    EXPECT_TRUE(J::GetTableau(static_cast<const TJSONValue*>(&o), u"a.t", tableau));
    EXPECT_EQ(*tableau, Lire("[1]"));
    EXPECT_FALSE(J::GetTableau(static_cast<const TJSONValue*>(&o), u"a", tableau));
    EXPECT_EQ(tableau, nullptr);
    // Failed searches must not leave new members behind, as indexing a missing name with [] would
    // do.
    EXPECT_EQ(o, origine);
}

TEST(JSONUtilitaire, GetStringLesNombresNeSontPasDesTextes) {
    const TJSONValue o = Lire(R"({"n":12,"b":true,"s":"a\r\nb\nc","v":"","o":{"s":"x"}})");
    String t = u"reste";
    EXPECT_FALSE(J::GetString(&o, u"n", t, 0));
    // The number is not converted, and the old contents of the output are cleared.
    EXPECT_EQ(t, u"");
    EXPECT_FALSE(J::GetStringNative(&o, u"b", t));
    EXPECT_FALSE(J::GetStringNative(&o, u"absent", t));
    EXPECT_TRUE(J::GetStringNative(&o, u"o.s", t));
    EXPECT_EQ(t, u"x");
    EXPECT_TRUE(J::GetStringNative(&o, u"s", t));
    EXPECT_EQ(t, u"a\r\nb\nc");
    // A limit of 0 does not cut. The breaks all become CR LF here, while GetStringNative above
    // returned them as stored.
    EXPECT_TRUE(J::GetString(&o, u"s", t, 0));
    EXPECT_EQ(t, u"a\r\nb\r\nc");
    EXPECT_TRUE(J::GetString(&o, u"v", t, -1));
    EXPECT_EQ(t, u"");
}

TEST(JSONUtilitaire, GetStringCoupeALaTailleMaximale) {
    // Breaks count as one character while cutting, then come back as CR LF.
    String long12000;
    for (int i = 0; i < 1200; ++i)
        long12000 += u"abcde\r\nfgh";
    ASSERT_EQ(long12000.size(), 12000u);
    TJSONValue o = TJSONValue::object();
    o["s"] = plateforme::EnUtf8(long12000);
    String t;
    // With -1 the limit is 10000. Each block counts 9 characters once its break counts as one, so
    // 1200 blocks make 10800 and the text is cut.
    ASSERT_TRUE(J::GetString(&o, u"s", t, -1));
    String attendu;
    for (int i = 0; i < 1200; ++i)
        attendu += u"abcde\nfgh";
    attendu.resize(10000);
    // 10000 characters hold 1111 blocks and one letter. Their 1111 breaks grow back to two
    // characters, so the result has 11111 and exceeds the limit.
    EXPECT_EQ(t, RetourChariot::AjusterRetoursLigneStyle(attendu, tlbsCRLF));

    // Five letters and one break reach the limit of 6; the result then has 7 characters.
    ASSERT_TRUE(J::GetString(&o, u"s", t, 6));
    EXPECT_EQ(t, u"abcde\r\n");
    // Never half a character: the pair is dropped whole.
    o["e"] = "ab\xF0\x9F\x98\x80";
    // The character outside the 16-bit range takes two units, so a limit of 3 falls in its middle
    // while 4 takes it whole.
    ASSERT_TRUE(J::GetString(&o, u"e", t, 3));
    EXPECT_EQ(t, u"ab");
    ASSERT_TRUE(J::GetString(&o, u"e", t, 4));
    EXPECT_EQ(t, u"ab\U0001F600");
}

TEST(JSONUtilitaire, EntiersDansLeurDomaineSeulement) {
    const TJSONValue o = Lire(R"({"a":{"i":-2147483648}, "max":2147483647, "trop":2147483648,
        "bas":-2147483649, "c":4294967295, "c1":4294967296, "m":-1, "f":12.0, "e":1e2,
        "s":"12", "g":18446744073709551615, "h":1e30})");
    struct Cas {
        const char16_t* Chemin;
        bool Entier;
        Integer ValeurEntier;
        bool Cardinal_;
        Cardinal ValeurCardinal;
    };
    // The values sit on each side of the bounds: 2147483648 fits Cardinal only, and 4294967296
    // fits neither. 12.0 and 1e2 are refused although whole, because they are stored as
    // floating-point numbers. 18446744073709551615 would look like -1 if it were read as a signed
    // 64-bit integer.
    const Cas cas[] = {
        {u"a.i", true, INT32_MIN, false, 0},
        {u"max", true, INT32_MAX, true, 2147483647u},
        {u"trop", false, 0, true, 2147483648u},
        {u"bas", false, 0, false, 0},
        {u"c", false, 0, true, 4294967295u},
        {u"c1", false, 0, false, 0},
        {u"m", true, -1, false, 0},
        {u"f", false, 0, false, 0},
        {u"e", false, 0, false, 0},
        {u"s", false, 0, false, 0},
        {u"g", false, 0, false, 0},
        {u"h", false, 0, false, 0},
        {u"absent", false, 0, false, 0},
    };
    for (const Cas& c : cas) {
        // 99 is never an expected value, so a getter that fails without setting its output to 0 is
        // noticed.
        Integer i = 99;
        Cardinal u = 99;
        EXPECT_EQ(J::GetInteger(&o, c.Chemin, i), c.Entier) << plateforme::EnUtf8(c.Chemin);
        EXPECT_EQ(i, c.ValeurEntier) << plateforme::EnUtf8(c.Chemin);
        EXPECT_EQ(J::GetCardinal(&o, c.Chemin, u), c.Cardinal_) << plateforme::EnUtf8(c.Chemin);
        EXPECT_EQ(u, c.ValeurCardinal) << plateforme::EnUtf8(c.Chemin);
    }
}

TEST(JSONUtilitaire, Variables) {
    const TJSONValue o = Lire(R"({
        "n":{"_T":3,"V":12}, "s":{"_T":3,"V":"texte"}, "d":{"_T":13,"V":1.5},
        "b":{"_T":3,"V":true}, "sansV":{"_T":3}, "t28":{"_T":28,"V":"x"},
        "t256":{"_T":259,"V":"x"}, "tneg":{"_T":-1,"V":"x"}, "brute":{"_T":23,"V":"<b>"},
        "o":{"x":1}, "dernier":{"_T":27,"V":"h"}})");
    String t = u"reste";
    // A number in V is given as text, unlike in GetString; the boolean further down is still
    // refused.
    EXPECT_TRUE(J::GetVariable(&o, u"n", TypeHttpString, t));
    EXPECT_EQ(t, u"12");
    EXPECT_TRUE(J::GetVariable(&o, u"s", TypeHttpString, t));
    EXPECT_EQ(t, u"texte");
    EXPECT_TRUE(J::GetVariable(&o, u"dernier", TypeHttpHtmlSafe, t));
    // The value is a text, but the type asked for differs from the one in _T, and that is enough
    // to refuse it.
    EXPECT_FALSE(J::GetVariable(&o, u"s", TypeHttpHtml, t));
    EXPECT_EQ(t, u"");
    EXPECT_FALSE(J::GetVariable(&o, u"b", TypeHttpString, t));
    for (const char16_t* chemin : {u"sansV", u"t28", u"t256", u"tneg", u"o", u"absent"}) {
        const TJSONValue* v = &o;
        EXPECT_FALSE(J::GetVariable(&o, chemin, TypeHttpString, v)) << plateforme::EnUtf8(chemin);
        // TypeHttpCategorie is also what GetTypeVariable leaves behind when it fails, as seen
        // below. Asking for that type must not turn a failure into a match.
        EXPECT_FALSE(J::GetVariable(&o, chemin, TypeHttpCategorie, v));
        EXPECT_EQ(v, nullptr);
    }
    // Neither 28 nor 259 (whose low byte is 3) is a type.
    TypeHttpVariable type = TypeHttpHtml;
    EXPECT_FALSE(J::GetTypeVariable(&o["t256"], type));
    EXPECT_EQ(type, TypeHttpCategorie);
    EXPECT_TRUE(J::GetTypeVariable(&o["d"], type));
    EXPECT_EQ(type, TypeHttpDouble);

    const TJSONValue* v = nullptr;
    // Without a path, the first argument is the variable itself.
    EXPECT_TRUE(J::GetVariable(&o["d"], TypeHttpDouble, v));
    EXPECT_EQ(*v, 1.5);
    EXPECT_EQ(J::GetValueVariable(&o["sansV"]), nullptr);
    EXPECT_EQ(J::GetValueVariable(&o["s"]), &o["s"]["V"]);

    EXPECT_TRUE(J::GetStringBrute(&o, u"brute", t));
    EXPECT_EQ(t, u"<b>");
    // A variable of another type still succeeds but gives an empty text. The path in the last call
    // leads to the value inside a variable, not to a variable, and fails.
    EXPECT_TRUE(J::GetStringBrute(&o, u"s", t));
    EXPECT_EQ(t, u"");
    EXPECT_FALSE(J::GetStringBrute(&o, u"brute.V", t));
}

TEST(JSONUtilitaire, IndependantDeLaLocale) {
    // A locale may use a decimal comma or its own case rules for the dotted and dotless i. Both
    // parsing and printing run under each locale, and the results must stay the same.
    essais::SousChaqueLocale([&](const char* locale) {
        auto o = J::Parse(u"{\"d\":{\"_T\":13,\"V\":1.25},\"I\":{\"_T\":3,\"V\":\"İı\"}}");
        ASSERT_TRUE(o) << locale;
        String t;
        EXPECT_TRUE(J::GetVariable(o.get(), u"d", TypeHttpDouble, t)) << locale;
        EXPECT_EQ(t, u"1.25") << locale;
        EXPECT_TRUE(J::GetVariable(o.get(), u"I", TypeHttpString, t)) << locale;
        EXPECT_EQ(t, u"İı") << locale;
        EXPECT_EQ(J::ToStr(o.get()),
                  u"{\"d\":{\"_T\":13,\"V\":1.25},\"I\":{\"_T\":3,\"V\":\"İı\"}}")
            << locale;
    });
}

} // namespace
