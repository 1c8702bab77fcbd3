/*
 * Tests small helpers on arrays and strings: building arrays from value lists, copying string
 * arrays without sharing storage, joining non-empty strings, and inserting a suffix before the
 * last dot. Tables pair inputs with expected text, and failures print it as UTF-8.
 */
#include "foundation/containers/TypesUtiles.h"

#include "foundation/containers/SuffixeDupl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TypesUtiles, TableauxDepuisDesValeurs) {
    const TypesUtiles::TTableauCardinaux version =
        TypesUtiles::TableauCardinaux({1, 0, 4, 4294967295u});
    ASSERT_EQ(version.Longueur(), 4);
    // The largest 32-bit unsigned value must come back unchanged, not turned negative.
    EXPECT_EQ(version[3], 4294967295u);
    EXPECT_EQ(TypesUtiles::NombreReferences(version), 1);
    EXPECT_EQ(TypesUtiles::NombreReferences(TypesUtiles::TTableauCardinaux()), 0);
    EXPECT_TRUE(TypesUtiles::TableauChaines({}).EstVide());

    const auto chaines = TypesUtiles::TableauChaines({u"un", u"deux"});
    const auto partage = chaines;
    EXPECT_EQ(TypesUtiles::NombreReferences(chaines), 2);
    EXPECT_EQ(partage[1], u"deux");
}

TEST(TypesUtiles, CopieDeChainesSansTamponPartage) {
    const String longue(100, u'x'); // beyond any in-object storage
    const auto source = TypesUtiles::TableauChaines({longue, u"", u"é"});
    const auto copie = TypesUtiles::CopieTableauChainesUniques(source);
    ASSERT_EQ(copie.Longueur(), 3);
    EXPECT_NE(copie.Donnees(), source.Donnees());
    EXPECT_EQ(copie.NombreReferences(), 1);
    for (NativeInt i = 0; i < 3; ++i) {
        EXPECT_EQ(copie[i], source[i]);
        // A new array block is not enough: each string must have its own characters, including the
        // long one, whose text lies outside the object.
        EXPECT_NE(copie[i].data(), source[i].data());
    }
    EXPECT_TRUE(TypesUtiles::CopieTableauChainesUniques({}).EstVide());
}

TEST(TypesUtiles, JoindreNonVides) {
    // A separator appears only between two kept strings, so empty ones at the start, middle or end
    // add none.
    const struct {
        std::vector<String> chaines;
        String attendu;
    } cas[] = {
        {{}, u""},
        {{u"", u""}, u""},
        {{u"a"}, u"a"},
        {{u"", u"a", u"", u"", u"b", u""}, u"a\r\nb"},
        {{u"a", u"b", u"c"}, u"a\r\nb\r\nc"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TypesUtiles::JoindreNonVides(c.chaines, u"\r\n"), c.attendu)
            << plateforme::EnUtf8(c.attendu);
}

TEST(SuffixeDupl, AvantLeDernierPoint) {
    const struct {
        String texte, attendu;
    } cas[] = {
        {u"nom", u"nom_dupl"},
        {u"", u"_dupl"},
        {u"fichier.txt", u"fichier_dupl.txt"},
        {u"a.b.c", u"a.b_dupl.c"},
        {u".cache", u"_dupl.cache"},
        {u"fin.", u"fin_dupl."},
    };
    for (const auto& c : cas) {
        // The suffix is added in place, so each case works on a copy of its constant row.
        String t = c.texte;
        SuffixeDupl::AjouterSuffixeDupl(t);
        EXPECT_EQ(t, c.attendu) << plateforme::EnUtf8(c.texte);
    }
    // Repeated, as the data store does for a key still duplicated.
    String cle = u"Dupont.J";
    // Each pass inserts before the same last dot, so the suffixes pile up: Dupont_dupl.J, then
    // Dupont_dupl_dupl.J.
    for (int i = 0; i < 2; ++i)
        SuffixeDupl::AjouterSuffixeDupl(cle);
    EXPECT_EQ(cle, u"Dupont_dupl_dupl.J");
}

} // namespace
