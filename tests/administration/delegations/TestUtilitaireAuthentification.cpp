#include "administration/delegations/UtilitaireAuthentification.h"

#include <gtest/gtest.h>

using namespace UtilitaireAuthentification;

TEST(UtilitaireAuthentification, ListesPointVirgule) {
    const struct {
        String Texte;
        std::vector<String> Valeurs;
    } cas[] = {
        {u"", {}},
        {u";;", {}},
        {u" ; \t;", {}},
        // Trimmed, sorted, each value once.
        {u"b ;a;b", {u"a", u"b"}},
        {u"National_6;National_4; National_5 ", {u"National_4", u"National_5", u"National_6"}},
        {u"\x01x\x1f;y", {u"x", u"y"}},
        // Blanks inside a value stay.
        {u"a b;c", {u"a b", u"c"}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ChaineEnValeurs(c.Texte), c.Valeurs) << plateforme::EnUtf8(c.Texte);

    // Joined as they come, nothing added around them.
    EXPECT_EQ(ValeursEnChaine({}), u"");
    EXPECT_EQ(ValeursEnChaine({u"z"}), u"z");
    EXPECT_EQ(ValeursEnChaine({u"z", u"", u" a"}), u"z;; a");
}

TEST(UtilitaireAuthentification, AdresseLoginDirect) {
    const struct {
        String Adresse;
        String Attendu;
    } cas[] = {
        {u"https://ent.exemple.fr/vellary", u"https://ent.exemple.fr/vellary/?login=true"},
        {u"https://ent.exemple.fr/vellary/", u"https://ent.exemple.fr/vellary/?login=true"},
        {u"", u"/?login=true"},
        // Not a bare address: a second query, as callers are told.
        {u"http://s/cas?x=1", u"http://s/cas?x=1/?login=true"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(AdresseLoginDirect(c.Adresse), c.Attendu) << plateforme::EnUtf8(c.Adresse);
}

// One group per shared identifier, in the order of its first position; unique ones in none.
TEST(UtilitaireAuthentification, IdentifiantsEnCollision) {
    const TGUID a = StringToGUID(u"{00000000-0000-0000-0000-00000000000A}");
    const TGUID b = StringToGUID(u"{00000000-0000-0000-0000-00000000000B}");
    const TGUID c = StringToGUID(u"{00000000-0000-0000-0000-00000000000C}");
    using TGroupes = std::vector<std::vector<size_t>>;
    const struct {
        std::vector<TGUID> Ids;
        TGroupes Groupes;
    } cas[] = {
        {{}, {}},
        {{a, b, c}, {}},
        {{a, a}, {{0, 1}}},
        {{b, a, c, a, b, a}, {{0, 4}, {1, 3, 5}}},
        {{c, a, b, b}, {{2, 3}}},
    };
    for (const auto& k : cas)
        EXPECT_EQ(k.Groupes, IdentifiantsEnCollision(k.Ids));
}
