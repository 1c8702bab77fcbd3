#include "http/client/CodageUrl.h"
#include "platform/rtl/Hexadecimal.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using plateforme::EnUtf8;

TEST(CodageUrl, LesDeuxEncodeurs) {
    const struct {
        const char16_t* Texte;
        const char16_t* Url;
        const char16_t* Formulaire;
    } cas[] = {
        {u"a é/", u"a+%C3%A9%2F", u"a+%C3%A9%2F"},
        // The colon and the tilde stay in a URL, not in a form.
        {u"http://h:8/~x", u"http:%2F%2Fh:8%2F~x", u"http%3A%2F%2Fh%3A8%2F%7Ex"},
        // An escape is encoded again; a plus is no blank.
        {u"%20+ ", u"%2520%2B+", u"%2520%2B+"},
        {u"*-._AZaz09", u"*-._AZaz09", u"*-._AZaz09"},
        {u"!\"#$&'(),;<=>?@[\\]^`{|}",
         u"%21%22%23%24%26%27%28%29%2C%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%60%7B%7C%7D",
         u"%21%22%23%24%26%27%28%29%2C%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%60%7B%7C%7D"},
        // Control characters and DEL, as the bytes they are.
        {u"\t\n\x7F", u"%09%0A%7F", u"%09%0A%7F"},
        // A lone surrogate is written as the replacement character.
        {u"a\xD800"
         u"b",
         u"a%EF%BF%BDb", u"a%EF%BF%BDb"},
        {u"", u"", u""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(EnUtf8(c.Texte));
        EXPECT_EQ(EncoderUrl(c.Texte), c.Url);
        EXPECT_EQ(EncoderFormulaire(c.Texte), c.Formulaire);
    }
}

// Python's quote_plus, with the sets of each encoder, gives the same text. Python always keeps
// the tilde, which a form encodes.
TEST(CodageUrl, LesEncodeursCommePython) {
    const String textes[] = {
        u"a é/",
        u"  ",
        u"http://h.exemple:8080/p?q=1&r=%2F#f",
        u"~user/:port",
        u"%%41%zz",
        u"\u0001\u001F\u007F\u0080\u00FF",
        u"€ œ Ω 中文",
        u"\U0001F600 emoji",
        u"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
        u"Ab09*-._",
        u"\u00A0insécable",
    };
    const std::string dossier = essais::SousDossierEssai("codage-url-python");
    std::string entrees;
    for (const String& t : textes) {
        const std::string utf8 = EnUtf8(t);
        entrees += plateforme::OctetsEnHexaAscii(utf8.data(), utf8.size(), false) + "\n";
    }
    essais::EcrireFichier(dossier + "/entrees.txt", entrees);
    ASSERT_TRUE(essais::ExecuterPython(dossier, R"(
from urllib.parse import quote_plus
with open("entrees.txt") as e, open("sorties.txt", "w") as s:
    for ligne in e.read().split("\n")[:-1]:
        texte = bytes.fromhex(ligne).decode("utf-8")
        s.write(quote_plus(texte, safe="*:") + "\t" +
                quote_plus(texte, safe="*").replace("~", "%7E") + "\n")
)"));
    std::istringstream sorties(essais::LireFichier(dossier + "/sorties.txt"));
    for (const String& t : textes) {
        SCOPED_TRACE(EnUtf8(t));
        std::string url, formulaire;
        ASSERT_TRUE(std::getline(sorties, url, '\t') && std::getline(sorties, formulaire));
        EXPECT_EQ(EnUtf8(EncoderUrl(t)), url);
        EXPECT_EQ(EnUtf8(EncoderFormulaire(t)), formulaire);
    }
}

TEST(CodageUrl, UrlSansParametres) {
    EXPECT_EQ(UrlSansParametres(u"https://h/a"), u"https://h/a");
    EXPECT_EQ(UrlSansParametres(u"https://h/a?x=1?y=2"), u"https://h/a");
    EXPECT_EQ(UrlSansParametres(u"?x=1"), u"");
    EXPECT_EQ(UrlSansParametres(u""), u"");
}

TEST(CodageUrl, CombinerUrl) {
    const struct {
        const char16_t* Base;
        const char16_t* Relative;
        bool IgnorerChemin;
        bool SansSlashFinal;
        const char16_t* Resultat;
    } cas[] = {
        // The relative parameter replaces the base's of that name, whose letter case stays;
        // a new one follows.
        {u"https://h/cas?a=1", u"login?A=2&b=3", false, false, u"https://h/cas/login?a=2&b=3"},
        {u"https://h/cas?a=1", u"?A=2&b=3", false, false, u"https://h/cas?a=2&b=3"},
        // One "/" between the two.
        {u"https://h/cas/", u"/login", false, false, u"https://h/cas/login"},
        {u"https://h/cas", u"login", false, false, u"https://h/cas/login"},
        {u"https://h/cas/", u"", false, false, u"https://h/cas/"},
        // The final "/" goes before a query only.
        {u"https://h/meta/", u"?wa=1", false, true, u"https://h/meta?wa=1"},
        {u"https://h/meta/", u"?wa=1", false, false, u"https://h/meta/?wa=1"},
        {u"https://h/meta/", u"", false, true, u"https://h/meta/"},
        {u"https://h/", u"x/?y=1", false, true, u"https://h/x?y=1"},
        // The relative path ignored, its parameters still taken.
        {u"https://h/a?x=1", u"b/c?y=2", true, false, u"https://h/a?x=1&y=2"},
        // Values as written, escapes included.
        {u"https://h/a?s=http%3A%2F%2Fx", u"?t=%20", false, false,
         u"https://h/a?s=http%3A%2F%2Fx&t=%20"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(EnUtf8(String(c.Base) + u" + " + c.Relative));
        EXPECT_EQ(CombinerUrl(c.Base, c.Relative, c.IgnorerChemin, c.SansSlashFinal), c.Resultat);
    }
}

TEST(TypeParametresUrl, LitEtEcritLesParametres) {
    const struct {
        const char16_t* Url;
        const char16_t* Requete;
    } cas[] = {
        {u"https://h/a?x=1&y=%2F", u"?x=1&y=%2F"},
        // A parameter without value is not read.
        {u"https://h/a?x=&y=2", u"?y=2"},
        {u"https://h/a?y=2&x", u"?y=2"},
        {u"https://h/a?x", u""},
        {u"https://h/a?=1&y=2", u"?y=2"},
        {u"https://h/a", u""},
        // A name read twice keeps its place and takes the last value.
        {u"?a=1&b=2&A=3", u"?a=3&b=2"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(EnUtf8(c.Url));
        TypeParametresUrl p;
        p.Liste.push_back({u"ancien", u"1"});
        p.DecoderUrl(c.Url);
        EXPECT_EQ(p.EnChaine(), c.Requete);
    }
}

TEST(TypeParametresUrl, AjouterRemplaceLeDernierDuMemeNom) {
    TypeParametresUrl p;
    // Names as they were given twice to the list: the search for a name starts from its end.
    p.Liste = {{u"n", u"1"}, {u"m", u"2"}, {u"N", u"3"}};
    const TypeParametresUrl& r = p.Ajouter(u"?n=4&o=5");
    EXPECT_EQ(&r, &p);
    ASSERT_EQ(p.Liste.size(), 4u);
    EXPECT_EQ(p.Liste[0].valeur, u"1");
    EXPECT_EQ(p.Liste[2].nom, u"N");
    EXPECT_EQ(p.Liste[2].valeur, u"4");
    EXPECT_EQ(p.Liste[3].nom, u"o");
    EXPECT_EQ(p.EnChaine(), u"?n=1&m=2&N=4&o=5");
}

} // namespace
