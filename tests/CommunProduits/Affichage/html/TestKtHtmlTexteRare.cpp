#include "CommunProduits/Affichage/html/KtHtmlTexteRare.h"

#include <gtest/gtest.h>

namespace {

TEST(KtHtmlTexteRare, VideSansRecordEtEgalAuTexteVide) {
    TTexteRare t;
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t.Texte(), String());
    // An empty text given keeps no record either: the node stays as small as before.
    t = String();
    EXPECT_TRUE(t.empty());
    EXPECT_TRUE(t == u"");
}

TEST(KtHtmlTexteRare, CopiesPartageesEtIndependantesAuxAffectations) {
    TTexteRare parent = String(u"Courier New");
    TTexteRare enfant = parent;
    EXPECT_EQ(enfant.c_str(), parent.c_str()); // shared, not copied
    parent = u"Arial";
    EXPECT_EQ(enfant.Texte(), u"Courier New");
    EXPECT_EQ(parent.Texte(), u"Arial");
    enfant.clear();
    EXPECT_TRUE(enfant.empty());
    EXPECT_EQ(u"police " + parent, u"police Arial");
    TTexteRare deplace = std::move(parent);
    EXPECT_EQ(deplace.Texte(), u"Arial");
    EXPECT_EQ(deplace.size(), 5u);
}

} // namespace
