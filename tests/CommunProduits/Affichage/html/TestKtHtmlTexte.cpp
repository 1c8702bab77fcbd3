#include "CommunProduits/Affichage/html/KtHtmlTexte.h"

#include "platform/rtl/Chaines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using KtHtmlTexte::MorceauSuivant;
using KtHtmlTexte::TMorceauTexte;

namespace {

// The pieces of a text, each as "[word|separators]", with "/" after a piece a CR ended.
std::string Morceaux(const std::u16string& ATexte) {
    std::string r;
    size_t pos = 0;
    TMorceauTexte m;
    while (MorceauSuivant(ATexte, pos, m)) {
        r += "[" + plateforme::EnUtf8(ATexte.substr(m.Debut, m.Mot)) + "|" +
             plateforme::EnUtf8(ATexte.substr(m.Debut + m.Mot, m.Fin - m.Debut - m.Mot)) + "]";
        if (m.FinLigne) r += "/";
    }
    return r;
}

} // namespace

TEST(KtHtmlTexte, DecoupeEnMotsSuivisDeLeursSeparateurs) {
    const struct {
        std::u16string Texte;
        const char* Attendu;
    } cas[] = {
        {u"", ""},
        {u"abc", "[abc|]"},
        {u"un deux", "[un| ][deux|]"},
        // A line may break after a hyphen, a stop, a comma, a colon and the closing marks.
        {u"abc-def", "[abc|-][def|]"},
        {u"a, b. c! d? e: f) g] h}", "[a|, ][b|. ][c|! ][d|? ][e|: ][f|) ][g|] ][h|}]"},
        // Not after an opening mark or a no-break space: they stay in the word.
        {u"a(b [c {d", "[a(b| ][[c| ][{d|]"},
        {u"x\u00A0y", "[x\u00A0y|]"},
        {u"\u00ABoui\u00BB non", "[\u00ABoui|\u00BB ][non|]"},
        // A run of separators stays with the word before it.
        {u"\u00A1hola! \u00BFqu\u00E9?", "[|\u00A1][hola|! \u00BF][qu\u00E9|?]"},
        // A leading blank makes a piece with an empty word.
        {u" a", "[| ][a|]"},
        // A CR ends the piece and is not part of it; two CR give two empty lines.
        {u"ab\rcd", "[ab|]/[cd|]"},
        {u"ab \rcd", "[ab| ]/[cd|]"},
        {u"\r\r", "[|]/[|]/"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.Attendu, Morceaux(c.Texte)) << plateforme::EnUtf8(c.Texte);
    // NUL separates as a blank does.
    EXPECT_EQ(std::string("[a|") + '\0' + "][b|]", Morceaux(std::u16string(u"a\0b", 3)));
}

TEST(KtHtmlTexte, UnMotSansFinResteUnSeulMorceau) {
    // A word of ten million characters is one piece, found in one linear scan.
    const std::u16string mot(10'000'000, u'x');
    size_t pos = 0;
    TMorceauTexte m;
    ASSERT_TRUE(MorceauSuivant(mot, pos, m));
    EXPECT_EQ(mot.size(), m.Mot);
    EXPECT_EQ(mot.size(), pos);
    EXPECT_FALSE(MorceauSuivant(mot, pos, m));
}
