/*
 * Checks the constant word tables of the HTML vocabulary and the lookups that turn a word into its
 * position. The first tests pin the size of the tables, the uniqueness of their words and the
 * position of chosen landmarks, and the last two cover the flags that run parallel to the
 * attributes and the case rules of the lookups. The cases are data rows walked by a loop, so a
 * change to a table has to be matched in the rows here.
 */
#include "CommunProduits/Affichage/html/KtHtmlVocabulaire.h"

#include "platform/rtl/Chaines.h"

#include <gtest/gtest.h>

#include <set>

using namespace KtHtmlVocabulaire;

namespace {

// One table with the size expected of it. The span only views the table, which has to outlive the
// row.
struct CasTable {
    const char* nom;
    std::span<const Mot> table;
    size_t taille;
};

// The sizes are written out by hand on purpose: taking them from the tables would make the check
// pass whatever was added or removed.
const CasTable Tables[] = {
    {"BalisesBlock", BalisesBlock, 23},
    {"BalisesInline", BalisesInline, 28},
    {"ProprietesCss", ProprietesCss, 41},
    {"Attributs", Attributs, 40},
    {"MotsTextDecoration", MotsTextDecoration, 4},
    {"MotsFontStyle", MotsFontStyle, 5},
    {"MotsFontSize", MotsFontSize, 12},
    {"MotsFontWeight", MotsFontWeight, 6},
    {"MotsTypeOl", MotsTypeOl, 5},
    {"MotsTypeUl", MotsTypeUl, 6},
    {"MotsTypeInput", MotsTypeInput, 9},
    {"MotsTextAlign", MotsTextAlign, 5},
    {"MotsVerticalAlign", MotsVerticalAlign, 4},
    {"MotsOverflow", MotsOverflow, 3},
    {"MotsTextOverflow", MotsTextOverflow, 3},
    {"MotsWhiteSpace", MotsWhiteSpace, 3},
    {"MotsUnites", MotsUnites, 4},
    {"MotsStylesBordure", MotsStylesBordure, 10},
    {"MotsTypeUrl", MotsTypeUrl, 3},
    {"MotsFonctionsCouleur", MotsFonctionsCouleur, 2},
    {"PrefixesImagesData", PrefixesImagesData, 7},
    {"BalisesGardeesTexte", BalisesGardeesTexte, 11},
};

} // namespace

// A duplicate word would make a later member unreachable, since lookups take the first match.
TEST(VocabulaireHtml, TaillesEtMotsUniques) {
    for (const CasTable& cas : Tables) {
        // The same two checks run for each table, so the trace is what tells which table a failure
        // belongs to.
        SCOPED_TRACE(cas.nom);
        EXPECT_EQ(cas.table.size(), cas.taille);
        // The set starts empty for each table: a word may recur across tables, as "hidden" does in
        // MotsTypeInput and MotsStylesBordure, but not within one.
        std::set<Mot> vus;
        for (Mot mot : cas.table)
            EXPECT_TRUE(vus.insert(mot).second) << plateforme::EnUtf8(mot);
    }
}

// Positions are enumeration ordinals: a shifted row breaks every mapping after it.
TEST(VocabulaireHtml, PositionsDesMotsReperes) {
    struct Cas {
        std::span<const Mot> table;
        Mot mot;
        int position;
    };
    // Many rows name the last word of a table, so its position is the size less one: "caption" is
    // at 22 in the 23 words of BalisesBlock. A word inserted or removed anywhere before it shifts
    // that number.
    const Cas cas[] = {
        {BalisesBlock, u"div", 0},
        {BalisesBlock, u"link", 9},
        {BalisesBlock, u"h1", 10},
        {BalisesBlock, u"caption", 22},
        {BalisesInline, u"txt", 6},
        {BalisesInline, u"option", 23},
        {BalisesInline, u"pre", 25},
        {BalisesInline, u"tessfont", 27},
        {ProprietesCss, u"color", 8},
        {ProprietesCss, u"outline", 19},
        {ProprietesCss, u"border", 25},
        {ProprietesCss, u"white-space", 40},
        {Attributs, u"tobject", 2},
        {Attributs, u"class", 20},
        {Attributs, u"resourceid", 26},
        {Attributs, u"tag", 39},
        {MotsFontSize, u"%", 10},
        {MotsFontWeight, u"size", 5},
        {MotsTypeUl, u"", 5},
        {MotsUnites, u"", 3},
        {MotsTypeInput, u"hidden", 8},
        {MotsStylesBordure, u"hidden", 9},
        {PrefixesImagesData, u"data:image/x-emf;base64,", 6},
        {BalisesGardeesTexte, u"br/", 10},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Position(c.table, c.mot), c.position) << plateforme::EnUtf8(c.mot);
    }
}

TEST(VocabulaireHtml, AttributsSansValeur) {
    std::set<Mot> nus;
    // The flags pair with the names by index, so a new attribute needs its flag at the same place.
    // Comparing whole sets catches both a missing flag and an extra one.
    for (size_t i = 0; i < Attributs.size(); ++i)
        if (AttributsSansValeur[i]) nus.insert(Attributs[i]);
    const std::set<Mot> attendus = {u"checked",   u"disabled",  u"readonly",  u"hidden",
                                    u"tessdtrfr", u"tessblcds", u"fftessdtr", u"overrideftsize"};
    EXPECT_EQ(nus, attendus);
}

// Names read from the text are lower-cased (ASCII only) before the lookup; keyword tables that
// tell case apart (ol types) use the exact lookup.
TEST(VocabulaireHtml, RechercheDesNomsLus) {
    struct Cas {
        // A function pointer lets one loop drive the block, inline, attribute and property
        // lookups.
        int (*recherche)(Mot);
        Mot nom;
        int position;
    };
    // A miss gives -1, and nothing is trimmed: "TAG" is found at 39 but "tag " with its blank is
    // not. The long s of "ſpan" would become a plain s under full Unicode case folding; it has to
    // stay unknown.
    const Cas cas[] = {
        {PositionBalisesBlock, u"TABLE", 2},     {PositionBalisesBlock, u"Td", 4},
        {PositionBalisesBlock, u"pre", -1},      {PositionBalisesBlock, u"", -1},
        {PositionBalisesBlock, u"body", -1},     {PositionBalisesInline, u"PRE", 25},
        {PositionBalisesInline, u"B", 7},        {PositionBalisesInline, u"br/", -1},
        {PositionBalisesInline, u"ſpan", -1},    {PositionAttribut, u"ResourceId", 26},
        {PositionAttribut, u"TAG", 39},          {PositionAttribut, u"tag ", -1},
        {PositionProprieteCss, u"Font-Size", 1}, {PositionProprieteCss, u"font", -1},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(c.recherche(c.nom), c.position) << plateforme::EnUtf8(c.nom);
    }
    // "A" and "a" are two distinct entries here, so lower-casing first would make "A" land on 2
    // instead of 1.
    EXPECT_EQ(Position(MotsTypeOl, u"A"), 1);
    EXPECT_EQ(Position(MotsTypeOl, u"a"), 2);
    EXPECT_EQ(PositionMinuscules(MotsTextAlign, u"CENTER"), 2);
}
