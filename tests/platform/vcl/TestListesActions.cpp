// Actions: a menu item follows its action's changes (only what changed), runs it when
// clicked, forgets it when it is freed; lists hold their actions without owning them; the
// automatic line rule hides the separators that separate nothing.

#include "platform/vcl/ListesActions.h"

#include "platform/rtl/Chaines.h"
#include "platform/vcl/Menus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(ListesActions, LElementSuitCeQuiChangeDansSonAction) {
    TPopupMenu menu(nullptr);
    auto* action = Creer<TAction>(&menu);
    action->SetCaption(u"Ouvrir");
    action->SetImageIndex(2);
    auto* item = Creer<TMenuItem>(&menu);
    menu.Items()->Add(item);
    item->SetAction(action);
    EXPECT_EQ(u"Ouvrir", item->Caption);
    EXPECT_EQ(2, item->ImageIndex);
    item->ImageIndex = 7; // renumbered by its menu: stays until the action's own changes
    action->SetVisible(false);
    action->SetChecked(true);
    EXPECT_FALSE(item->Visible);
    EXPECT_TRUE(item->Checked());
    EXPECT_EQ(7, item->ImageIndex);
    action->SetImageIndex(3);
    action->SetEnabled(false);
    EXPECT_EQ(3, item->ImageIndex);
    EXPECT_FALSE(item->Enabled);
}

TEST(ListesActions, LeClicExecuteLActionEtLaMiseAJourPasseParLElement) {
    TPopupMenu menu(nullptr);
    auto* action = Creer<TAction>(&menu);
    std::vector<std::string> journal;
    action->OnExecute = [&](TObject*) { journal.push_back("execute"); };
    action->OnUpdate = [&](TObject* ASender) {
        journal.push_back("update");
        static_cast<TAction*>(ASender)->SetCaption(u"Mis à jour");
    };
    auto* item = Creer<TMenuItem>(&menu);
    item->SetAction(action);
    item->InitiateAction();
    item->Click();
    action->SetEnabled(false);
    item->Click(); // disabled through its action: nothing
    EXPECT_EQ((std::vector<std::string>{"update", "execute"}), journal);
    EXPECT_EQ(u"Mis à jour", item->Caption);
    EXPECT_EQ(action, item->Action());
}

TEST(ListesActions, UneActionLibereeQuitteSesElementsEtSaListe) {
    TPopupMenu menu(nullptr);
    auto* liste = Creer<TActionList>(&menu);
    auto* a = Creer<TAction>(&menu);
    auto* b = Creer<TAction>(&menu);
    a->SetActionList(liste);
    b->SetActionList(liste);
    EXPECT_EQ(1, b->Index());
    auto* item = Creer<TMenuItem>(&menu);
    item->SetAction(a);
    a->Free();
    EXPECT_EQ(nullptr, item->Action());
    ASSERT_EQ(1, liste->ActionCount());
    EXPECT_EQ(b, liste->Actions(0));
    liste->Free();
    EXPECT_EQ(nullptr, b->ActionList());
}

// "-" a line, "x" a hidden item, any other letter a visible one; the result lists what
// shows.
std::string Apres(const std::string& AItems, TMenuItemAutoFlag ARegle) {
    TPopupMenu menu(nullptr);
    TMenuItem* racine = menu.Items();
    racine->AutoLineReduction = ARegle;
    for (const char c : AItems) {
        auto* item = Creer<TMenuItem>(&menu);
        item->Caption = c == '-' ? String(cLineCaption) : String(1, char16_t(c));
        item->Visible = c != 'x';
        racine->Add(item);
    }
    racine->RethinkLines();
    std::string visibles;
    for (int32_t i = 0; i < racine->Count(); ++i)
        if (racine->Items(i)->Visible) visibles += plateforme::EnUtf8(racine->Items(i)->Caption);
    return visibles;
}

TEST(ListesActions, LaRegleAutomatiqueCacheLesLignesQuiNeSeparentRien) {
    struct Cas {
        const char* Items;
        const char* Visibles;
    };
    for (const Cas& cas : {Cas{"a-b", "a-b"}, Cas{"-a--b-", "a-b"}, Cas{"a-x-b", "a-b"},
                           Cas{"a-x", "a"}, Cas{"x-a", "a"}, Cas{"-", ""}, Cas{"a-x-b-c", "a-b-c"}})
        EXPECT_EQ(cas.Visibles, Apres(cas.Items, maParent)) << cas.Items;
    EXPECT_EQ("-a--b-", Apres("-a--b-", maManual)); // by hand: the lines stay as set
}

} // namespace

// --- the group number of actions ---

// Each action keeps its own group number, 0 by default, whatever list holds it; menus built
// from actions read it (they keep it as a byte, the action as given).
TEST(ListesActions, ChaqueActionGardeSonNumeroDeGroupe) {
    TPopupMenu menu(nullptr);
    auto* liste = Creer<TActionList>(&menu);
    auto* a = Creer<TAction>(&menu);
    auto* b = Creer<TAction>(&menu);
    EXPECT_EQ(0, a->GroupIndex());
    a->SetGroupIndex(200);
    b->SetGroupIndex(-1);
    a->SetActionList(liste);
    a->SetActionList(nullptr);
    EXPECT_EQ(200, a->GroupIndex());
    EXPECT_EQ(-1, b->GroupIndex());
}
