// Menus: the item tree and its rules, the shortcut texts, popup menus tracked over a Qt menu
// driven by Qt's test input (clicks, arrows, accelerators, Escape, sub-menus), the click
// arriving once the menu has closed, owner drawing through our canvas, the pictures of the
// image lists (greyed for a disabled item), one item's sub-items shown at a point, and a
// control's popup menu opened by the context-menu message.

#include "platform/vcl/Menus.h"

#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/ListesImages.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using TJournal = std::vector<std::string>;

// Journals and failure messages are compared as std::string, so the UTF-16 captions go through
// UTF-8; accents as in "Entrée" survive the comparison.
std::string Texte(const String& AChaine) {
    return plateforme::EnUtf8(AChaine);
}

// Matches on the item behind each action, not on the label, because labels gain accelerators and
// shortcut texts. It looks only at the menu given: an item of a sub-menu has to be searched in
// that sub-menu's own QMenu. Null when the item has no action there.
QAction* ActionDe(QMenu* AMenu, const TMenuItem* AItem) {
    for (QAction* a : AMenu->actions())
        if (plateforme::ElementDeLAction(a) == AItem) return a;
    return nullptr;
}

// Gives each test an application, an empty popup menu and a journal. Handlers write to the
// journal, and the tests compare it whole, so a missing, extra or misplaced event fails.
class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        // The application is created, and owned here, only when none exists yet; otherwise
        // FApplication stays empty and TearDown leaves the existing one alone.
        if (!Application) FApplication.reset(Creer<TApplication>(nullptr));
        FMenu = std::make_unique<TPopupMenu>(nullptr);
    }
    void TearDown() override {
        // The hook goes first because it may hold references to a test's locals; then the menu is
        // freed while the application still exists.
        plateforme::DefinirSurMenuAffiche({});
        FMenu.reset();
        FApplication.reset();
    }

    // The item is owned by FMenu whatever its place in the tree, and AParent only gives its
    // position. Tests that need another reaction overwrite OnClick afterwards; AAvecClic false
    // leaves it unset, as for separators.
    TMenuItem* Ajouter(TMenuItem* AParent, const char16_t* ACaption, bool AAvecClic = true) {
        auto* item = Creer<TMenuItem>(FMenu.get());
        item->Caption = ACaption;
        if (AAvecClic)
            item->OnClick = [this](TObject* ASender) {
                // The suffix appears if the click arrives while a menu is still open. No expected
                // journal contains it, so a click delivered too early fails the comparison. The
                // caption is read at the time of the click.
                FJournal.push_back("clic " + Texte(static_cast<TMenuItem*>(ASender)->Caption) +
                                   (plateforme::MenuOuvert() ? " menu ouvert" : ""));
            };
        AParent->Add(item);
        return item;
    }

    // Opens the menu at the point; AConduite drives it once it shows (then the loop closes it
    // at the latest); gives whether it showed.
    bool Ouvrir(std::function<void(QMenu*)> AConduite, int32_t AX = 100, int32_t AY = 80) {
        return Suivre([&] { FMenu->Popup(AX, AY); }, std::move(AConduite));
    }
    // The same for any way of showing a menu.
    bool Suivre(const std::function<void()>& ALancer, std::function<void(QMenu*)> AConduite) {
        // Written by the hook below through a reference, so it stays false when no top-level menu
        // shows.
        bool affiche = false;
        plateforme::DefinirSurMenuAffiche([&, AConduite](QMenu* AQMenu) {
            if (AQMenu->parentWidget() != nullptr) return; // a sub-menu: the test drives it
            affiche = true;
            AConduite(AQMenu);
            // Closes the menu when AConduite left it open, as after a key that matches nothing; a
            // menu already closed by a click or Escape is left alone.
            if (AQMenu->isVisible()) EndMenu();
        });
        ALancer();
        // The hook refers to the local variable affiche, so it must be removed before this method
        // returns.
        plateforme::DefinirSurMenuAffiche({});
        // The copy is taken before the loop turns: it separates what happened during the launch,
        // such as OnPopup, from the clicks that ProcessMessages delivers next.
        FApresFermeture = FJournal;
        Application->ProcessMessages();
        return affiche;
    }

    std::unique_ptr<TApplication> FApplication;
    std::unique_ptr<TPopupMenu> FMenu;
    TJournal FJournal;
    TJournal FApresFermeture; // the journal when Popup returned, before the loop ran
};

TEST_F(Menus, LArbreInsereRetireEtLibereSesElements) {
    TMenuItem* racine = FMenu->Items();
    TMenuItem* a = Ajouter(racine, u"&Ouvrir");
    TMenuItem* b = Ajouter(racine, u"Fermer");
    // Created without an owner, so GetParentMenu can answer only through the tree: the menu once
    // inserted, null again once taken out.
    auto* c = Creer<TMenuItem>(nullptr);
    c->Caption = u"Enregistrer";
    // Inserted between the two others, giving a, c, b; positions from 1 on move up by one.
    racine->Insert(1, c);
    EXPECT_EQ(1, c->MenuIndex());
    EXPECT_EQ(racine, c->Parent());
    EXPECT_EQ(FMenu.get(), c->GetParentMenu());
    EXPECT_EQ(a, racine->Find(u"ouvrir")); // without its accelerator, ignoring case
    EXPECT_EQ(nullptr, racine->Find(u"Quitter"));
    const std::unique_ptr<TMenuItem> ligne(NewLine());
    // With three items the insertion positions are 0 to 3, so 4 is refused. The separator is then
    // still without a parent, and the unique_ptr remains its owner.
    EXPECT_THROW(racine->Insert(4, ligne.get()), EMenuError);
    // Deletion needs an existing item, so its limit is one lower than for insertion: 0 to 2 here.
    EXPECT_THROW(racine->Delete(3), EMenuError);
    EXPECT_THROW(a->Add(a), EMenuError);

    // Delete and Remove take out without freeing.
    racine->Delete(1);
    // The item is still alive and can be asked: it has no parent, index -1 and no menu, and it is
    // added again further down.
    EXPECT_EQ(nullptr, c->Parent());
    EXPECT_EQ(-1, c->MenuIndex());
    EXPECT_EQ(nullptr, c->GetParentMenu());
    racine->Remove(b);
    EXPECT_EQ(1, racine->Count());
    b->SetMenuIndex(0); // no parent: nothing
    racine->Add(b);
    racine->Add(c);
    // From a, b, c the move to index 0 gives c, a, b; the others keep their relative order.
    c->SetMenuIndex(0);
    EXPECT_EQ((std::vector<TMenuItem*>{c, a, b}),
              (std::vector<TMenuItem*>{racine->Items(0), racine->Items(1), racine->Items(2)}));
    // An item moved under another leaves its first parent.
    a->Add(b);
    // The root keeps c and a, while b is now the first sub-item of a.
    EXPECT_EQ(2, racine->Count());
    EXPECT_EQ(0, b->MenuIndex());
    // Accepting it would make a loop in the tree, since a is already the parent of b.
    EXPECT_THROW(b->Add(a), EMenuError); // its own ancestor

    // Clear frees the sub-items; the commands of freed items find nothing.
    const uint16_t commande = b->Command();
    // The number is read before Clear because b is freed by it; afterwards only the number may be
    // used, never the pointer.
    EXPECT_EQ(b, FMenu->FindItem(commande));
    a->Clear();
    EXPECT_EQ(0, a->Count());
    EXPECT_EQ(nullptr, FMenu->FindItem(commande));
    EXPECT_FALSE(FMenu->DispatchCommand(commande));
    // A dispatched command runs the click at once: the journal has it without the loop being
    // turned, unlike a click made in a shown menu.
    EXPECT_TRUE(FMenu->DispatchCommand(a->Command()));
    EXPECT_EQ((TJournal{"clic &Ouvrir"}), FJournal);
}

TEST_F(Menus, CochesGroupesRadioEtClicAutomatique) {
    TMenuItem* racine = FMenu->Items();
    std::vector<TMenuItem*> items;
    // A and B share radio group 1 and C is alone in group 2. D has group number 1 too but is no
    // radio item, so it must neither clear the others nor be cleared by them.
    for (auto [caption, radio, groupe] :
         {std::tuple{u"A", true, 1}, {u"B", true, 1}, {u"C", true, 2}, {u"D", false, 1}}) {
        TMenuItem* item = Ajouter(racine, caption);
        item->RadioItem = radio;
        item->GroupIndex = static_cast<uint8_t>(groupe);
        item->AutoCheck = true;
        items.push_back(item);
    }
    // One digit per item in the order A, B, C, D, so "1010" means that A and C are checked.
    const auto coches = [&] {
        std::string s;
        for (TMenuItem* i : items)
            s += i->Checked() ? '1' : '0';
        return s;
    };
    struct TCas {
        int cible;
        const char* attendu;
    };
    // Each click flips its item; a radio item checked clears its group's other radio items.
    for (const TCas& cas : {TCas{0, "1000"}, TCas{2, "1010"}, TCas{3, "1011"}, TCas{1, "0111"},
                            TCas{0, "1011"}, TCas{0, "0011"}}) {
        // The cases build on each other. After A, C and D the state is 1011; clicking B clears A
        // but leaves D, giving 0111; clicking A clears B, giving 1011; clicking A again unchecks
        // it, giving 0011, so a radio group may end with nothing checked.
        items[static_cast<size_t>(cas.cible)]->Click();
        EXPECT_EQ(cas.attendu, coches()) << "clic sur " << cas.cible;
    }
    items[1]->Enabled = false;
    items[1]->Click();
    EXPECT_EQ("0011", coches());
    // Exactly the six clicks of the table.
    EXPECT_EQ(6u, FJournal.size()); // the disabled item gave no click
}

TEST_F(Menus, TexteDesRaccourcis) {
    // The three flags of ShortCut are Shift, Ctrl and Alt in that order, while the text puts Ctrl
    // before "Maj". The key names are the French ones, and scNone gives an empty text.
    const struct {
        TShortCut raccourci;
        const char* texte;
    } cas[] = {
        {ShortCut('S', false, true, false), "Ctrl+S"},
        {ShortCut('S', true, true, false), "Ctrl+Maj+S"},
        {ShortCut(VK_F1 + 4, false, false, true), "Alt+F5"},
        {ShortCut(VK_DELETE, false, false, false), "Suppr"},
        {ShortCut(VK_RETURN, true, false, false), "Maj+Entrée"},
        {ShortCut('7', false, true, true), "Ctrl+Alt+7"},
        {scNone, ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.texte, Texte(ShortCutToText(c.raccourci)));
    // A key code that does not fit in a byte gives no shortcut at all, rather than one made from
    // its low byte.
    EXPECT_EQ(scNone, ShortCut(0x1234, false, true, false));
}

TEST_F(Menus, LeClicArriveApresLaFermeture) {
    TMenuItem* racine = FMenu->Items();
    Ajouter(racine, u"Ouvrir");
    Ajouter(racine, u"-", false);
    TMenuItem* fermer = Ajouter(racine, u"Fermer");
    Ajouter(racine, u"Caché")->Visible = false;
    fermer->ShortCut = ShortCut('W', false, true, false);
    TComponent* source = nullptr;
    // Logs whether a menu counts as open at that moment. The expected "popup" without suffix shows
    // that the handler runs before the menu opens, so it can still change the items.
    FMenu->OnPopup = [&](TObject* ASender) {
        source = static_cast<TComponent*>(ASender);
        FJournal.push_back(plateforme::MenuOuvert() ? "popup menu ouvert" : "popup");
    };
    QStringList libelles;
    QPoint coin;
    EXPECT_TRUE(Ouvrir([&](QMenu* AQMenu) {
        // Position and labels are read while the menu shows; the checks come once it has closed.
        coin = AQMenu->geometry().topLeft();
        for (QAction* a : AQMenu->actions())
            libelles << (a->isSeparator() ? "-" : a->text());
        QAction* cible = ActionDe(AQMenu, fermer);
        // A real click at the centre of the item's rectangle, so Qt's own hit testing and closing
        // take part.
        QTest::mouseClick(AQMenu, Qt::LeftButton, {}, AQMenu->actionGeometry(cible).center());
    }));
    // The sender of OnPopup is the popup menu itself, not one of its items.
    EXPECT_EQ(FMenu.get(), source);
    EXPECT_EQ(QPoint(100, 80), coin);
    EXPECT_EQ(TPoint(100, 80), FMenu->PopupPoint());
    // Hidden items are not shown; accelerators are added; the shortcut shows its text.
    EXPECT_EQ((QStringList{"&Ouvrir", "-", "&Fermer\tCtrl+W"}), libelles);
    // When Popup returned only the opening had been logged. The click was waiting and arrives with
    // ProcessMessages, hence the longer journal in the next check.
    EXPECT_EQ((TJournal{"popup"}), FApresFermeture);
    EXPECT_EQ((TJournal{"popup", "clic Fermer"}), FJournal);
    EXPECT_EQ(nullptr, plateforme::MenuOuvert());
}

TEST_F(Menus, UnElementManuelGardeSonLibelle) {
    TMenuItem* racine = FMenu->Items();
    // Here the manual setting is on one item alone; the menu keeps adding accelerators to the
    // others.
    Ajouter(racine, u"Chercher")->AutoHotkeys = maManual;
    Ajouter(racine, u"Copier");
    QStringList libelles;
    EXPECT_TRUE(Ouvrir([&](QMenu* AQMenu) {
        for (QAction* a : AQMenu->actions())
            libelles << a->text();
    }));
    // The automatic rule skips it, and its first letter stays free for the next item.
    EXPECT_EQ((QStringList{"Chercher", "&Copier"}), libelles);
}

// A plain TEST: the margins depend only on the resolution passed, with no menu or application
// needed. They are 2 pixels at 96 and scale with it, so twice the resolution gives 4.
TEST(MenusMarges, LesMargesDUnElementSuiventLaResolution) {
    EXPECT_EQ((TRect{2, 2, 2, 2}), MargesContenuElementMenu(96));
    EXPECT_EQ((TRect{4, 4, 4, 4}), MargesContenuElementMenu(192));
}

TEST_F(Menus, ClavierFlechesAccelerateurEtEchap) {
    TMenuItem* racine = FMenu->Items();
    // Disabled and placed first, so that a single Down has to jump over it and the separator to
    // reach "Couper".
    Ajouter(racine, u"Annuler")->Enabled = false;
    Ajouter(racine, u"-", false);
    Ajouter(racine, u"Couper");
    Ajouter(racine, u"&Coller");
    Ajouter(racine, u"Supprimer");
    // Each case opens the menu afresh with no item selected. Three Downs go through "Couper" and
    // "&Coller" to "Supprimer". "Couper" comes before "&Coller" and still does not take the C, so
    // explicit accelerators are reserved before automatic ones are given out.
    const struct {
        std::vector<Qt::Key> touches;
        TJournal attendu;
    } cas[] = {
        // The disabled item and the separator are passed over.
        {{Qt::Key_Down, Qt::Key_Return}, {"clic Couper"}},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, {"clic Supprimer"}},
        // "&Coller" keeps its C; "Couper" gets its O.
        {{Qt::Key_C}, {"clic &Coller"}},
        {{Qt::Key_O}, {"clic Couper"}},
        {{Qt::Key_Down, Qt::Key_Escape}, {}},
    };
    for (const auto& c : cas) {
        FJournal.clear();
        EXPECT_TRUE(Ouvrir([&](QMenu* AQMenu) {
            for (Qt::Key t : c.touches)
                QTest::keyClick(AQMenu, t);
        }));
        // No click may be there yet when Popup returns, whether the menu was closed by Return, a
        // letter or Escape.
        EXPECT_TRUE(FApresFermeture.empty());
        EXPECT_EQ(c.attendu, FJournal) << c.touches.size() << " touches";
    }
    // With manual accelerators nothing is added.
    FMenu->AutoHotkeys = maManual;
    FJournal.clear();
    Ouvrir([&](QMenu* AQMenu) {
        // Index 2 is "Couper", after "Annuler" and the separator. Its label has no "&", so the O
        // typed next chooses nothing.
        EXPECT_EQ("Couper", ActionDe(AQMenu, racine->Items(2))->text());
        QTest::keyClick(AQMenu, Qt::Key_O);
    });
    EXPECT_TRUE(FJournal.empty());
}

TEST_F(Menus, SousMenuCliqueALOuvertureEtReconstruit) {
    TMenuItem* racine = FMenu->Items();
    Ajouter(racine, u"Premier");
    TMenuItem* sous = Ajouter(racine, u"Langues");
    Ajouter(sous, u"Français");
    // The parent's click, when the sub-menu opens, may fill it.
    sous->OnClick = [&](TObject*) {
        FJournal.push_back("ouverture");
        // Adds the item at the first opening only; the count is then 2 and a second opening would
        // not add it again.
        if (sous->Count() == 1) Ajouter(sous, u"Anglais");
    };
    QStringList vus;
    // The hook is set directly because Suivre skips menus that have a parent widget, and here the
    // sub-menu is the one to drive. It is called twice: for the top menu, then for the sub-menu
    // opened by the Right key.
    plateforme::DefinirSurMenuAffiche([&](QMenu* AQMenu) {
        if (AQMenu->parentWidget() == nullptr) {
            // The first Down selects "Premier", the second "Langues"; Right then opens its
            // sub-menu.
            QTest::keyClick(AQMenu, Qt::Key_Down);
            QTest::keyClick(AQMenu, Qt::Key_Down);
            QTest::keyClick(AQMenu, Qt::Key_Right);
            return;
        }
        for (QAction* a : AQMenu->actions())
            vus << a->text();
        // Index 1 is "Anglais", which exists only if the parent's click ran before the sub-menu's
        // actions were built.
        const QRect g = AQMenu->actionGeometry(AQMenu->actions().value(1));
        QTest::mouseClick(AQMenu, Qt::LeftButton, {}, g.center());
    });
    FMenu->Popup(10, 10);
    plateforme::DefinirSurMenuAffiche({});
    // The parent's click comes during the opening, without the loop; the sub-item's click is still
    // waiting and comes after ProcessMessages.
    EXPECT_EQ((TJournal{"ouverture"}), FJournal);
    Application->ProcessMessages();
    EXPECT_EQ((QStringList{"&Français", "&Anglais"}), vus);
    EXPECT_EQ((TJournal{"ouverture", "clic Anglais"}), FJournal);
}

TEST_F(Menus, MenuSansElementVisibleNeSAffichePas) {
    Ajouter(FMenu->Items(), u"Caché")->Visible = false;
    int popups = 0;
    FMenu->OnPopup = [&](TObject*) { ++popups; };
    // False because the hook never saw a top-level menu; the driver passed is empty and plays no
    // part.
    EXPECT_FALSE(Ouvrir([](QMenu*) {}));
    EXPECT_EQ(1, popups); // OnPopup still comes first
}

TEST_F(Menus, DessinPersonnaliseParNotreCanevas) {
    TMenuItem* racine = FMenu->Items();
    TMenuItem* actif = Ajouter(racine, u"Actif");
    TMenuItem* inactif = Ajouter(racine, u"Inactif");
    inactif->Enabled = false;
    TMenuItem* coche = Ajouter(racine, u"Coché");
    coche->SetChecked(true);
    coche->Default = true;
    TMenuItem* simple = Ajouter(racine, u"Simple");
    FMenu->OwnerDraw = true;

    std::vector<std::pair<TMenuItem*, TOwnerDrawState>> etats;
    // Logs the state of every paint and fills the rectangle with a colour that tells selected from
    // not selected, so both the states and the pixels can be checked.
    const auto dessiner = [&](TObject* ASender, TCanvas* ACanvas, TRect ARect,
                              TOwnerDrawState AEtat) {
        etats.emplace_back(static_cast<TMenuItem*>(ASender), AEtat);
        ACanvas->Brush()->SetColor(AEtat.Contient(odSelected) ? clRed : clLime);
        ACanvas->FillRect(ARect);
    };
    // Three items use the advanced handler, which receives the full state; "Simple" uses
    // OnDrawItem, which receives only whether it is selected.
    for (TMenuItem* i : {actif, inactif, coche}) {
        i->OnAdvancedDrawItem = dessiner;
        i->OnMeasureItem = [](TObject*, TCanvas* ACanvas, int32_t& ALargeur, int32_t& AHauteur) {
            EXPECT_NE(nullptr, ACanvas);
            // The size comes in already proposed and the handler changes it in place: the width is
            // only raised to 150, the height is replaced by 31.
            ALargeur = std::max(ALargeur, 150);
            AHauteur = 31;
        };
    }
    bool simpleSelectionne = false;
    // The flag adds up over all paints, so one paint as selected is enough to leave it true.
    simple->OnDrawItem = [&](TObject*, TCanvas* ACanvas, TRect ARect, bool ASelected) {
        simpleSelectionne = simpleSelectionne || ASelected;
        ACanvas->Brush()->SetColor(clBlue);
        ACanvas->FillRect(ARect);
    };

    QImage avant, apres;
    QRect gActif, gCoche, gSimple;
    Ouvrir([&](QMenu* AQMenu) {
        gActif = AQMenu->actionGeometry(ActionDe(AQMenu, actif));
        gCoche = AQMenu->actionGeometry(ActionDe(AQMenu, coche));
        gSimple = AQMenu->actionGeometry(ActionDe(AQMenu, simple));
        avant = AQMenu->grab().toImage();
        QTest::keyClick(AQMenu, Qt::Key_Down); // the first item becomes the selected one
        apres = AQMenu->grab().toImage();
        // Earlier paints, with other selections, are dropped; the next grab records just one state
        // of affairs, with the first item selected.
        etats.clear();
        AQMenu->grab();
        // Closing with Escape chooses nothing, which is why the journal must be empty at the end.
        QTest::keyClick(AQMenu, Qt::Key_Escape);
    });
    // The measure gives the height; the painting is ours.
    EXPECT_EQ(31, gActif.height());
    EXPECT_GE(gActif.width(), 150);
    // The mask drops the alpha byte, so only the colour counts. clLime is pure green, the same as
    // Qt::green.
    EXPECT_EQ(QColor(Qt::green).rgb() & 0xFFFFFF, avant.pixel(gActif.center()) & 0xFFFFFF);
    EXPECT_EQ(QColor(Qt::red).rgb() & 0xFFFFFF, apres.pixel(gActif.center()) & 0xFFFFFF);
    EXPECT_EQ(QColor(Qt::blue).rgb() & 0xFFFFFF, apres.pixel(gSimple.center()) & 0xFFFFFF);
    EXPECT_FALSE(simpleSelectionne);
    // The states of the repaint with the first item selected.
    const auto etatDe = [&](TMenuItem* AItem) {
        for (auto& [i, e] : etats)
            if (i == AItem) return e;
        ADD_FAILURE() << "non dessiné: " << Texte(AItem->Caption);
        return TOwnerDrawState{};
    };
    // The sets are compared whole: a state too many fails as well as a missing one. A disabled
    // item carries both odGrayed and odDisabled.
    EXPECT_EQ((TOwnerDrawState{odSelected}), etatDe(actif));
    EXPECT_EQ((TOwnerDrawState{odGrayed, odDisabled}), etatDe(inactif));
    EXPECT_EQ((TOwnerDrawState{odChecked, odDefault}), etatDe(coche));
    EXPECT_TRUE(FJournal.empty());
}

TEST_F(Menus, DessinParDefautDUnMenuPersonnalise) {
    // Without handlers an owner-drawn menu paints its items itself through our canvas.
    TMenuItem* item = Ajouter(FMenu->Items(), u"Élément");
    item->ShortCut = ShortCut('E', false, true, false);
    FMenu->OwnerDraw = true;
    QImage image;
    QRect g;
    Ouvrir([&](QMenu* AQMenu) {
        QTest::keyClick(AQMenu, Qt::Key_Down);
        g = AQMenu->actionGeometry(ActionDe(AQMenu, item));
        image = AQMenu->grab().toImage();
    });
    // clHighlight is a system colour and must be resolved first. A TColorRef holds red in its low
    // byte, a QRgb holds it above green and blue, so the components are taken one by one.
    const TColorRef surligne = ColorToRGB(clHighlight);
    const QRgb attendu = qRgb(GetRValue(surligne), GetGValue(surligne), GetBValue(surligne));
    // One pixel inside the corner there is only background, away from the text.
    EXPECT_EQ(attendu, image.pixel(g.left() + 1, g.top() + 1));
    // Text was drawn in the selected colour somewhere over the background.
    bool texte = false;
    // Any pixel that differs from the highlight counts, so the test does not depend on the font or
    // its smoothing; the search stops at the first.
    for (int x = g.left(); x < g.right() && !texte; ++x)
        for (int y = g.top(); y < g.bottom() && !texte; ++y)
            texte = image.pixel(x, y) != attendu;
    EXPECT_TRUE(texte);
}

TEST_F(Menus, ChaqueElementDessineRepartDeLaPoliceEtDuPinceauDuMenu) {
    TMenuItem* premier = Ajouter(FMenu->Items(), u"Premier");
    TMenuItem* second = Ajouter(FMenu->Items(), u"Second");
    std::vector<TFontStyles> styles;
    std::vector<TBrushStyle> pinceaux;
    // Notes the font and brush as received, then spoils both. If they passed from one item or
    // paint to the next, a later entry would show bold, italic or bsClear.
    const auto dessiner = [&](TObject*, TCanvas* ACanvas, TRect, TOwnerDrawState) {
        styles.push_back(ACanvas->Font()->Style());
        pinceaux.push_back(ACanvas->Brush()->Style());
        ACanvas->Font()->SetStyle(TFontStyles{fsBold, fsItalic});
        ACanvas->Brush()->SetStyle(bsClear);
    };
    premier->OnAdvancedDrawItem = dessiner;
    second->OnAdvancedDrawItem = dessiner;
    Ouvrir([&](QMenu* AQMenu) { AQMenu->grab(); });
    // Without this check the loops below could pass on empty lists. There may be more than two
    // entries, since an item can be painted several times.
    ASSERT_GE(styles.size(), 2u);
    for (const TFontStyles& s : styles)
        EXPECT_FALSE(s.Contient(fsBold) || s.Contient(fsItalic));
    for (TBrushStyle p : pinceaux)
        EXPECT_EQ(bsSolid, p);
}

// A list of solid pictures, one per colour.
std::unique_ptr<TImageList> ListeUnie(std::initializer_list<TColor> ACouleurs) {
    auto liste = std::make_unique<TImageList>(nullptr, 16, 16);
    for (TColor c : ACouleurs) {
        // The bitmap lives for one pass only, while the list is drawn from long afterwards.
        TBitmap image;
        image.SetPixelFormat(pf24bit);
        image.SetSize(16, 16);
        image.Canvas()->Brush()->SetColor(c);
        image.Canvas()->FillRect({0, 0, 16, 16});
        liste->AddMasked(&image, clNone);
    }
    return liste;
}

// qRgb sets the alpha to 0xFF, so the result equals a pixel only if that pixel is opaque or has
// had its alpha forced.
QRgb Rgb(TColor AColor) {
    const TColorRef c = ColorToRGB(AColor);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The picture the list draws for AIndex, greyed or not, over a transparent ground.
QImage DessinDeLaListe(TCustomImageList* AListe, int32_t AIndex, bool AEnabled) {
    // The transparent ground keeps the alpha the list gives a greyed picture, so the pixel can be
    // compared with the one in Qt's icon.
    QImage image(AListe->Width(), AListe->Height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    TCanevasQt canevas(&image);
    AListe->Draw(&canevas, 0, 0, AIndex, AEnabled);
    // The canvas points to the local image and must let go of it before the image is returned.
    canevas.Detacher();
    return image;
}

TEST_F(Menus, LesImagesViennentDeLaListeLaPlusProche) {
    const auto principale = ListeUnie({clRed, clBlue});
    const auto sousImages = ListeUnie({clLime});
    TMenuItem* racine = FMenu->Items();
    TMenuItem* rouge = Ajouter(racine, u"Rouge");
    TMenuItem* bleu = Ajouter(racine, u"Bleu");
    TMenuItem* horsListe = Ajouter(racine, u"Hors liste");
    TMenuItem* sous = Ajouter(racine, u"Sous");
    TMenuItem* vert = Ajouter(sous, u"Vert");
    TMenuItem* fils = Ajouter(vert, u"Fils");
    // Owned by the menu but never added to the tree: with no parent to climb through it finds no
    // list, although its index is 0.
    TMenuItem* libre = Creer<TMenuItem>(FMenu.get());
    rouge->ImageIndex = 0;
    bleu->ImageIndex = 1;
    bleu->Enabled = false;
    // The main list has pictures 0 and 1, so 2 is one past the end. The item still finds its list
    // but has no picture in it.
    horsListe->ImageIndex = 2;
    vert->ImageIndex = 0;
    fils->ImageIndex = 0;
    libre->ImageIndex = 0;
    FMenu->Images = principale.get();
    // Applies to what lies below "Sous", not to "Sous" itself, which still takes the main list.
    // "Fils" climbs past "Vert", which sets no list, and finds this one.
    sous->SubMenuImages = sousImages.get();
    const struct {
        TMenuItem* item;
        TCustomImageList* liste;
        bool image;
    } cas[] = {
        {rouge, principale.get(), true},
        {bleu, principale.get(), true},
        {horsListe, principale.get(), false},
        {sous, principale.get(), false},
        {vert, sousImages.get(), true},
        {fils, sousImages.get(), true}, // through parents
        {libre, nullptr, false},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(c.liste, c.item->GetImageList()) << Texte(c.item->Caption);
        EXPECT_EQ(c.image, c.item->AUneImageDeListe()) << Texte(c.item->Caption);
    }

    // Qt's actions show them; a disabled one's picture is greyed as the list draws it.
    std::map<TMenuItem*, QIcon> icones;
    Ouvrir([&](QMenu* AQMenu) {
        for (TMenuItem* i : {rouge, bleu, horsListe, sous})
            icones[i] = ActionDe(AQMenu, i)->icon();
        QMenu* sousMenu = ActionDe(AQMenu, sous)->menu();
        // A failed ASSERT leaves only this lambda; Suivre then closes the menu and the test goes
        // on.
        ASSERT_NE(nullptr, sousMenu);
        icones[vert] = ActionDe(sousMenu, vert)->icon();
    });
    // Asks for 16 by 16 at ratio 1.0, the size of the list's pictures, so (8, 8) is in the middle
    // of the solid colour.
    const auto pixel = [&](TMenuItem* AItem, QIcon::Mode AMode) {
        return icones[AItem].pixmap(QSize(16, 16), 1.0, AMode).toImage().pixel(8, 8);
    };
    EXPECT_EQ(Rgb(clRed), pixel(rouge, QIcon::Normal));
    EXPECT_EQ(Rgb(clLime), pixel(vert, QIcon::Normal));
    // The expected pixel is drawn by the list itself, so the test does not fix the greying
    // formula; the next check makes sure it is not simply the plain blue.
    EXPECT_EQ(DessinDeLaListe(principale.get(), 1, false).pixel(8, 8),
              pixel(bleu, QIcon::Disabled));
    EXPECT_NE(Rgb(clBlue), pixel(bleu, QIcon::Disabled));
    EXPECT_TRUE(icones[horsListe].isNull());
    EXPECT_TRUE(icones[sous].isNull());
}

TEST_F(Menus, LeDessinParDefautPeintLImageDeLaListe) {
    const auto liste = ListeUnie({clRed, clBlue});
    TMenuItem* actif = Ajouter(FMenu->Items(), u"Actif");
    TMenuItem* inactif = Ajouter(FMenu->Items(), u"Inactif");
    actif->ImageIndex = 0;
    inactif->ImageIndex = 1;
    inactif->Enabled = false;
    FMenu->Images = liste.get();
    FMenu->OwnerDraw = true;
    QImage image;
    QRect gActif, gInactif;
    Ouvrir([&](QMenu* AQMenu) {
        gActif = AQMenu->actionGeometry(ActionDe(AQMenu, actif));
        gInactif = AQMenu->actionGeometry(ActionDe(AQMenu, inactif));
        image = AQMenu->grab().toImage();
    });
    // The picture is centred in the square column at the item's left.
    const auto centre = [](const QRect& g) {
        // The column is as wide as the item is high, so its centre is half the height from the
        // left and from the top. For an item 20 high that is 10 and 10.
        return QPoint(g.left() + g.height() / 2, g.top() + g.height() / 2);
    };
    EXPECT_EQ(Rgb(clRed), image.pixel(centre(gActif)) | 0xFF000000);
    // Greyed and half transparent over the menu's colour: neither blue nor the ground.
    const QRgb grise = image.pixel(centre(gInactif));
    // Equal red, green and blue mean a grey. That alone would also hold for a grey menu ground
    // with nothing drawn, hence the comparison with clMenu.
    EXPECT_EQ(qRed(grise), qGreen(grise));
    EXPECT_EQ(qGreen(grise), qBlue(grise));
    EXPECT_NE(Rgb(clMenu), grise | 0xFF000000);
}

TEST_F(Menus, LesSousElementsDUnElementSAffichentAUnPoint) {
    TMenuItem* racine = FMenu->Items();
    TMenuItem* outils = Ajouter(racine, u"Outils");
    Ajouter(outils, u"Options");
    Ajouter(outils, u"Caché")->Visible = false;
    // Its own click comes first and may fill it.
    outils->OnClick = [&](TObject*) {
        FJournal.push_back("ouverture");
        // The hidden item counts too: "Options" and "Caché" make 2, and "Greffons" is added once.
        if (outils->Count() == 2) Ajouter(outils, u"Greffons");
    };
    QStringList libelles;
    QPoint coin;
    // Shown this way the sub-items form a top-level menu without a parent widget, so the filter in
    // Suivre lets it through.
    EXPECT_TRUE(Suivre([&] { PopupMenuItem(outils, 120, 90); },
                       [&](QMenu* AQMenu) {
                           coin = AQMenu->geometry().topLeft();
                           for (QAction* a : AQMenu->actions())
                               libelles << a->text();
                           // Index 1 is "Greffons", although it is the third sub-item, because the
                           // hidden one has no action.
                           QAction* cible = AQMenu->actions().value(1);
                           QTest::mouseClick(AQMenu, Qt::LeftButton, {},
                                             AQMenu->actionGeometry(cible).center());
                       }));
    EXPECT_EQ(QPoint(120, 90), coin);
    EXPECT_EQ((QStringList{"&Options", "&Greffons"}), libelles);
    // As with Popup, the opening click is immediate and the chosen item's click waits for the
    // loop.
    EXPECT_EQ((TJournal{"ouverture"}), FApresFermeture);
    EXPECT_EQ((TJournal{"ouverture", "clic Greffons"}), FJournal);

    // Without a visible sub-item nothing shows, after the item's click all the same.
    FJournal.clear();
    TMenuItem* vide = Ajouter(racine, u"Vide", false);
    Ajouter(vide, u"Caché", false)->Visible = false;
    vide->OnClick = [&](TObject*) { FJournal.push_back("ouverture vide"); };
    EXPECT_FALSE(Suivre([&] { PopupMenuItem(vide, 10, 10); }, [](QMenu*) {}));
    EXPECT_EQ((TJournal{"ouverture vide"}), FJournal);
}

// Adds a window with a child control; only the window has the popup menu, so a message sent to the
// child has to find it there.
class MenuDUnControle : public Menus {
protected:
    void SetUp() override {
        Menus::SetUp();
        FFenetre = std::make_unique<TWinControl>(nullptr);
        FFenetre->SetBounds(40, 30, 300, 200);
        // Created without an owner: once SetParent is called, the window frees it, and FControle
        // must not be used after that.
        FControle = new TWinControl(nullptr);
        FControle->SetBounds(20, 10, 100, 50);
        FControle->SetParent(FFenetre.get());
        FFenetre->Widget()->show();
        Ajouter(FMenu->Items(), u"Copier");
        FFenetre->SetPopupMenu(FMenu.get());
    }
    void TearDown() override {
        // The window goes before the base class frees the menu and the application that it uses.
        FFenetre.reset();
        Menus::TearDown();
    }

    // Sends the context-menu message to the child; gives where the menu showed, or a null
    // point when it did not.
    QPoint Demander(int32_t AX, int32_t AY) {
        QPoint ou;
        plateforme::DefinirSurMenuAffiche([&](QMenu* AQMenu) {
            ou = AQMenu->geometry().topLeft();
            // Closes the menu as soon as its position is known, so that Perform returns.
            EndMenu();
        });
        // X goes in the low 16 bits and Y in the next 16. The cast to uint16_t comes first so that
        // a negative X does not spread its sign over Y: (-1, -1) becomes 0xFFFFFFFF.
        FControle->Perform(WM_CONTEXTMENU, 0,
                           static_cast<LPARAM>(static_cast<uint16_t>(AX)) |
                               (static_cast<LPARAM>(static_cast<uint16_t>(AY)) << 16));
        plateforme::DefinirSurMenuAffiche({});
        return ou;
    }

    std::unique_ptr<TWinControl> FFenetre;
    TWinControl* FControle = nullptr;
};

TEST_F(MenuDUnControle, LeMessageOuvreLeMenuDuParentPourLuiMeme) {
    // The child has no menu: the message climbs to the parent, whose menu opens for it.
    EXPECT_EQ(QPoint(150, 90), Demander(150, 90));
    // The component is the control that has the menu, not the child the message was sent to.
    EXPECT_EQ(FFenetre.get(), FMenu->PopupComponent());
    // From the keyboard the menu opens at the client origin of the control that has it.
    FControle->SetPopupMenu(FMenu.get());
    // Now the child has the menu too, so its own client corner is expected, not the window's.
    const TPoint origine = FControle->ClientToScreen(TPoint{0, 0});
    EXPECT_EQ(QPoint(origine.X, origine.Y), Demander(-1, -1));
    EXPECT_EQ(FControle, FMenu->PopupComponent());

    // A handler that takes the message, or a menu that does not pop up by itself: no menu.
    FControle->OnContextPopup = [](TObject*, TPoint, bool& AHandled) { AHandled = true; };
    // The window still has its menu, so the null point also shows that a handled message does not
    // climb to the parent.
    EXPECT_EQ(QPoint(), Demander(150, 90));
    // Removed so that the last case depends on AutoPopup alone.
    FControle->OnContextPopup = nullptr;
    FMenu->AutoPopup = false;
    EXPECT_EQ(QPoint(), Demander(150, 90));
}

TEST_F(MenuDUnControle, UnMenuLibereEstOublieEtSonComposantAussi) {
    FControle->SetPopupMenu(FMenu.get());
    // The opening is needed only to make the menu remember FControle.
    Demander(150, 90);
    EXPECT_EQ(FControle, FMenu->PopupComponent());
    FFenetre.reset(); // frees the child too
    EXPECT_EQ(nullptr, FMenu->PopupComponent());
    // The other direction: here the control outlives the menu. Both links must be cleared by
    // whichever side is freed first, or the other keeps a dangling pointer.
    auto fenetre = std::make_unique<TWinControl>(nullptr);
    fenetre->SetPopupMenu(FMenu.get());
    FMenu.reset();
    EXPECT_EQ(nullptr, fenetre->PopupMenu());
}

} // namespace
