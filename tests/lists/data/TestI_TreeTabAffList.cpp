// The tree-node record's two constructors.

#include "lists/data/I_TreeTabAffList.h"

#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "platform/rtl/ListeChaines.h"

#include <gtest/gtest.h>

namespace {

TEST(TypeTreeNode, DefaultTreeNodeEnabledOneLineNoGroupMovableNotYetVisible) {
    TStringList donnee;
    const TypeTreeNode n = TypeTreeNode::DefaultTreeNode(u"Salle 12", &donnee);
    EXPECT_EQ(u"Salle 12", n.Caption);
    EXPECT_EQ(&donnee, n.Data);
    EXPECT_TRUE(n.Enabled);
    EXPECT_EQ(1, n.NombreLignes);
    EXPECT_EQ(-1, n.GroupIndex);
    EXPECT_EQ(-1, n.CustomSortIndex);
    EXPECT_TRUE(n.ActionDrop.Contient(adMovePos));
    EXPECT_FALSE(n.ActionDrop.Contient(adDropIn));
    EXPECT_EQ(8, n.FontSize);
    EXPECT_FALSE(n.Visible);
    EXPECT_EQ(0u, n.NumeroPere);
    EXPECT_EQ(ncNone, n.CheckType);
    EXPECT_FALSE(n.HtmlDocument);
    EXPECT_TRUE(n.NumerosFils.empty() && n.Numeros.empty() && n.LeftImageIndex.empty());
}

TEST(TypeTreeNode, DefaultHtmlTreeNodeHoldsTheHtmlWithAnEmptyCaption) {
    const TypeTreeNode n = TypeTreeNode::DefaultHtmlTreeNode(u"<b>Salle</b> 12", nullptr);
    EXPECT_TRUE(n.Caption.empty());
    ASSERT_TRUE(n.HtmlDocument);
    EXPECT_EQ(u"<b>Salle</b> 12", n.HtmlDocument->HTMLString());
    EXPECT_TRUE(n.Enabled);
    EXPECT_EQ(-1, n.GroupIndex);
    // The copies share the document; the last one frees it.
    std::weak_ptr<THtmlDocument> temoin = n.HtmlDocument;
    {
        TypeTreeNode copie = n;
        EXPECT_EQ(n.HtmlDocument.get(), copie.HtmlDocument.get());
    }
    EXPECT_FALSE(temoin.expired());
}

} // namespace
