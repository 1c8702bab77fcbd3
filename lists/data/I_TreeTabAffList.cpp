/*
 * Builds the starting record of a tree node: the HTML variant starts from the plain one and adds
 * its document. Both leave the node without a check control, which SetCheckOpts then gives it.
 */
#include "lists/data/I_TreeTabAffList.h"

#include "CommunProduits/Affichage/html/KtDrawHTML.h"

TypeTreeNode TypeTreeNode::DefaultTreeNode(const String& ACaption, TObject* AData) {
    TypeTreeNode n;
    n.Caption = ACaption;
    n.Data = AData;
    n.Enabled = true;
    n.NombreLignes = 1;
    n.GroupIndex = -1;
    n.CustomSortIndex = -1;
    n.ActionDrop = TypeActionDrop{adMovePos};
    n.FontSize = 8;
    return n;
}

TypeTreeNode TypeTreeNode::DefaultHtmlTreeNode(const String& AHTML, TObject* AData) {
    TypeTreeNode n = DefaultTreeNode(String(), AData);
    n.HtmlDocument = std::make_shared<THtmlDocument>();
    n.HtmlDocument->SetHTMLString(AHTML);
    return n;
}

// Enabled and LockEnableCheck keep their values, so a disabled node stays disabled whatever
// options are given here.
void TypeTreeNode::SetCheckOpts(bool AChecked, TypeNodeCheck AType, TypeChildCheckCtrls ACheckCtrls,
                                int32_t AGroupIndex) {
    Checked = AChecked;
    CheckType = AType;
    CheckCtrls = ACheckCtrls;
    GroupIndex = AGroupIndex;
}
