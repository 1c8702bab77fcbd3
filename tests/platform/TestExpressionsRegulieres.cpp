/*
 * Compiles patterns, searches texts with them and checks the bounds, the options and the error
 * messages. A TMotifRegulier tests false if its pattern was refused, and MessageErreurRegex then
 * explains the number it gave. A TRechercheMotif is built on a compiled pattern and serves for
 * several searches, Debut and Fin giving the bounds of the latest match.
 */
#include "platform/rtl/ExpressionsRegulieres.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace plateforme;

TEST(ExpressionsRegulieres, CompilationRefuseeDonneLeMessageDePcre2) {
    int erreur = 0;
    const TMotifRegulier motif(u"a(b", 0, erreur);
    EXPECT_FALSE(motif);
    EXPECT_GT(erreur, 0);
    EXPECT_NE(String::npos, MessageErreurRegex(erreur).find(u"missing closing parenthesis"));
    // A code PCRE2 has no message for is given in figures.
    EXPECT_EQ(u"-987654", MessageErreurRegex(-987654));
    EXPECT_FALSE(TMotifRegulier());
}

TEST(ExpressionsRegulieres, RechercheDonneLesBornes) {
    int erreur = 0;
    const TMotifRegulier motif(u"b+", 0, erreur);
    ASSERT_TRUE(motif);
    TRechercheMotif recherche(motif);
    ASSERT_TRUE(recherche);
    // (text, start, found, bounds)
    struct TCas {
        std::u16string_view Texte;
        size_t Depart;
        bool Trouve;
        size_t Debut, Fin;
    };
    // Bounds count from the start of the text, not from Depart, and Fin is one past the match: in
    // "abbbcb" from 4, the search passes "c" and finds the "b" at 5, giving 5 and 6.
    const TCas cas[] = {
        {u"abbbc", 0, true, 1, 4},
        {u"abbbcb", 4, true, 5, 6},
        {u"abc", 2, false, 0, 0},
        {u"", 0, false, 0, 0},
        // Code units as they are: a lone surrogate is one more unit.
        {u"\xD800"
         u"b",
         0, true, 1, 2},
    };
    for (const TCas& c : cas) {
        const int rc = recherche.Chercher(c.Texte, c.Depart, 0);
        ASSERT_EQ(c.Trouve, rc >= 0) << rc;
        if (!c.Trouve) {
            EXPECT_EQ(kRegexAucuneCorrespondance, rc);
            // Without a match there are no bounds to read.
            continue;
        }
        EXPECT_EQ(c.Debut, recherche.Debut());
        EXPECT_EQ(c.Fin, recherche.Fin());
    }
}

TEST(ExpressionsRegulieres, Options) {
    int erreur = 0;
    const TMotifRegulier fin(u"a$", 0, erreur);
    const TMotifRegulier finSeulement(u"a$", kRegexDollarEnFinSeulement, erreur);
    TRechercheMotif rechercheFin(fin);
    TRechercheMotif rechercheFinSeulement(finSeulement);
    // "$" before a final line feed, unless at the very end only.
    EXPECT_GE(rechercheFin.Chercher(u"a\n", 0, 0), 0);
    EXPECT_EQ(kRegexAucuneCorrespondance, rechercheFinSeulement.Chercher(u"a\n", 0, 0));

    const TMotifRegulier etoile(u"x*", 0, erreur);
    TRechercheMotif recherche(etoile);
    // "x*" matches nothing at all at position 0, so both bounds are equal. With kRegexPasVide that
    // empty match is refused, and "ab" has no "x" to offer instead.
    EXPECT_GE(recherche.Chercher(u"ab", 0, 0), 0);
    EXPECT_EQ(recherche.Debut(), recherche.Fin());
    EXPECT_EQ(kRegexAucuneCorrespondance, recherche.Chercher(u"ab", 0, kRegexPasVide));
}
