// The display tab strip over the navigation tree: its tabs follow the collection, captions
// shrink to fit, a click activates through the query and the model's veto, an address
// navigates down the levels, the hover menu opens after 1500 ms on the test's clock, and the
// customisation mode shows its band and counters; with captures of both looks.

#include "CommunProduits/Affichage/controls/KtControleCollectionAffichage.h"

#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Packs a position as mouse messages carry it, X in the low 16 bits and Y above: (10, 10) gives
// 0x000A000A. The mask keeps the sign bits of a negative X out of Y.
LPARAM Point(int32_t X, int32_t Y) {
    return LPARAM((Y << 16) | (X & 0xFFFF));
}

// Gives one char per UTF-16 unit and replaces everything outside ASCII by '?', so "numéro" becomes
// "num?ro". That is enough for identifiers and readable failures, but expected texts must not
// depend on accents.
std::string Utf8(const String& ATexte) {
    std::string s;
    for (char16_t c : ATexte)
        s += c < 0x80 ? char(c) : '?';
    return s;
}

// Each test starts from the same tree of tabs and an empty form. The strips belong to the form,
// which TearDown frees while the Onglets member still exists, so a strip attached to Onglets goes
// before its collection.
struct BandeOnglets : ::testing::Test {
    void SetUp() override {
        plateforme::CreerApplicationQt();
        police_ = InstallerPoliceTessFont();
        Fiche = Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(100, 100, 700, 200);
        // Tabs "t1" to "t4"; "t3" holds displays, one of them with sub-displays.
        for (const char16_t* id : {u"t1", u"t2", u"t3", u"t4"}) {
            auto* o = Creer<TOnglet>(&Onglets, id);
            // The main caption is long and the secondary one short, so a strip has two forms to
            // choose from: "Onglet numéro t1" and "Nt1".
            o->SetLibelle(String(u"Onglet numéro ") + id);
            o->SetLibelleSecondaire(String(u"N") + id);
        }
        TObjetAffichage* t3 = Onglets.GetItemFromID(u"t3");
        // The sub-collection has to be in place before the displays are created, because
        // SousCollection() is passed as their owner. The unique_ptr hands it over to t3.
        t3->SetSousCollection(std::make_unique<TCollectionAffichage>(t3));
        auto* a1 = Creer<TAffichage>(t3->SousCollection(), u"a1");
        a1->SetLibelle(u"Affichage un");
        Creer<TAffichage>(t3->SousCollection(), u"a2"); // no caption
        auto* a3 = Creer<TAffichage>(t3->SousCollection(), u"a3");
        a3->SetLibelle(u"Affichage trois");
        a3->SetSousCollection(std::make_unique<TCollectionAffichage>(a3));
        Creer<TAffichage>(a3->SousCollection(), u"b1")->SetLibelle(u"Sous-affichage");
        // Unchecked, so it must not appear in the hover menu: three entries are expected there,
        // not four.
        Creer<TAffichage>(t3->SousCollection(), u"cache")->SetChecked(false);
    }
    void TearDown() override {
        // The hook is cleared first, since the tests install handlers that refer to their local
        // variables, already gone at this point.
        plateforme::DefinirSurMenuAffiche({});
        Fiche->Free();
        // The installation can yield a null handle, in which case there is no font to remove.
        if (police_) RemoveFontMemResourceEx(police_);
    }
    // The strip belongs to the form, so a test frees it only when it wants it gone early. The
    // height of 30 is the one that the customisation mode doubles.
    TKtControleCollectionAffichage* Bande(int32_t ALargeur = 600) {
        auto* b = Creer<TKtControleCollectionAffichage>(Fiche);
        b->SetParent(Fiche);
        b->SetBounds(0, 0, ALargeur, 30);
        return b;
    }
    TObjetAffichage* Objet(const char16_t* AId) { return Onglets.GetItemFromID(AId); }
    // Lists the identifiers in the strip's own order, so a comparison checks the position of the
    // tabs as well as their presence.
    static std::vector<std::string> Ids(TKtControleCollectionAffichage* B) {
        std::vector<std::string> ids;
        for (TGraphicTab* t : B->Onglets())
            ids.push_back(Utf8(t->ObjetAffichage()->Identifiant()));
        return ids;
    }
    // Presses at (10, 10) and releases ADx pixels further right. With 0 it is a plain click; the
    // activation test passes 20 to make it a drag.
    static void Cliquer(TGraphicTab* T, int32_t ADx = 0) {
        T->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 10));
        T->Perform(WM_LBUTTONUP, 0, Point(10 + ADx, 10));
    }

    TOnglets Onglets{nullptr};
    TForm* Fiche = nullptr;

private:
    void* police_ = nullptr;
};

TEST_F(BandeOnglets, LesOngletsSuiventLaCollection) {
    Objet(u"t4")->SetChecked(false);
    Onglets.SetObjetAffichageCourant(Objet(u"t4")); // hidden: the last shown one takes over
    TKtControleCollectionAffichage* b = Bande();
    std::vector<std::string> actives;
    b->OnPageActivate = [&](TObject*, TObjetAffichage* O) {
        actives.push_back(Utf8(O->Identifiant()));
    };
    b->SetCollection(&Onglets);
    EXPECT_EQ((std::vector<std::string>{"t1", "t2", "t3"}), Ids(b));
    EXPECT_EQ(Objet(u"t3"), Onglets.ObjetAffichageCourant());
    // Moving from the hidden t4 to t3 counts as an activation, reported once while the collection
    // is being attached.
    EXPECT_EQ((std::vector<std::string>{"t3"}), actives);
    // Tabs are placed left to right without overlap.
    const auto tabs = b->Onglets();
    // Starts at 1 because each tab is compared with its left neighbour. Equality rules out gaps as
    // well as overlaps.
    for (size_t i = 1; i < tabs.size(); ++i)
        EXPECT_EQ(tabs[i - 1]->Left() + tabs[i - 1]->Width(), tabs[i]->Left());

    // A refresh keeps the tabs that stay, adds the new ones in place and frees the others.
    TGraphicTab* t1 = b->OngletDeObjet(Objet(u"t1"));
    Objet(u"t2")->SetChecked(false);
    Objet(u"t4")->SetChecked(true);
    Objet(u"t1")->SetVisible(false); // shown, but not accessible
    // This frees the tab of t2, so the pointers gathered in tabs above must not be used from here
    // on.
    b->Rafraichir(false);
    EXPECT_EQ((std::vector<std::string>{"t1", "t3", "t4"}), Ids(b));
    EXPECT_EQ(t1, b->OngletDeObjet(Objet(u"t1")));
    EXPECT_FALSE(t1->Enabled());
    // The identifier is looked up without regard to case: "T4" finds t4.
    EXPECT_EQ(b->OngletDeObjet(Objet(u"t4")), b->OngletDeIdentifiant(u"T4"));

    // A disabled strip: no tab enabled, no current object.
    b->SetEnabled(false);
    for (TGraphicTab* t : b->Onglets())
        EXPECT_FALSE(t->Enabled());
    // Disabling the strip reaches the model too: the collection itself loses its current object.
    EXPECT_EQ(nullptr, Onglets.ObjetAffichageCourant());
}

TEST_F(BandeOnglets, LesLibellesRaccourcissentPuisLesOngletsRetrecissent) {
    Onglets.SetObjetAffichageCourant(Objet(u"t2"));
    struct Cas {
        int32_t Largeur;
        int32_t Forme;
        bool Retreci;
    };
    // At 700 the four long captions fit. At 300 the short ones are needed and keep their full
    // width. At 120 even those are too wide, and the tabs that are not selected give way.
    for (const Cas& c : {Cas{700, 0, false}, Cas{300, 1, false}, Cas{120, 1, true}}) {
        SCOPED_TRACE(c.Largeur);
        TKtControleCollectionAffichage* b = Bande(c.Largeur);
        b->SetCollection(&Onglets);
        EXPECT_EQ(c.Forme, b->FormeLibelle());
        TGraphicTab* choisi = b->OngletDeObjet(Objet(u"t2"));
        EXPECT_EQ(c.Forme == 0 ? u"Onglet numéro t2" : u"Nt2", choisi->Texte());
        EXPECT_EQ(choisi->LargeurPourForme(c.Forme), choisi->Width()) << "the selected keeps it";
        TGraphicTab* autre = b->OngletDeObjet(Objet(u"t1"));
        // Written as an equality so that both directions are checked: t1 is narrower than its text
        // needs in the 120 case, and must not be in the others.
        EXPECT_EQ(c.Retreci, autre->Width() < autre->LargeurPourForme(c.Forme));
        if (c.Retreci) {
            const auto tabs = b->Onglets();
            const TGraphicTab* dernier = tabs.back();
            // Shrinking has to be sufficient: the right edge of the last tab stays within the
            // strip.
            EXPECT_LE(dernier->Left() + dernier->Width(), c.Largeur);
        }
        // The strip is released before the next width is tried, so that a single one at a time is
        // attached to Onglets.
        b->Free();
    }
}

TEST_F(BandeOnglets, UneBandeVerticaleEmpileSesOnglets) {
    TKtControleCollectionAffichage* b = Bande();
    b->SetOrientation(OGT_Vertical);
    b->SetBounds(0, 0, 120, 400);
    b->SetCollection(&Onglets);
    int32_t y = 0;
    for (TGraphicTab* t : b->Onglets()) {
        EXPECT_EQ(y, t->Top());
        EXPECT_EQ(120, t->Width());
        // In a vertical strip the length needed by the caption becomes the tab's height, with a
        // minimum of 40, while the width is the strip's. Each top is the sum of the heights before
        // it.
        EXPECT_EQ(std::max(40, t->LargeurPourForme(b->FormeLibelle())), t->Height());
        y += t->Height();
    }
}

TEST_F(BandeOnglets, UnOngletAGlypheEstCarreSansMenu) {
    TypeInfoChar glyphe;
    glyphe.CreateBasic(0xF015, clNone, efsNormal, rGrand);
    // t3 is chosen because it has displays below it: the glyph alone is what takes its drop-down
    // menu away.
    Objet(u"t3")->SetGlyphe(glyphe);
    TKtControleCollectionAffichage* b = Bande();
    b->SetCollection(&Onglets);
    TGraphicTab* t = b->OngletDeObjet(Objet(u"t3"));
    EXPECT_EQ(t->Height(), t->Width());
    EXPECT_FALSE(t->AvecMenuDeroulant());
    // Starts as true so that the false found afterwards proves the call wrote it.
    bool traite = true;
    t->OuvrirMenuDeroulant(TPoint{5, 5}, traite);
    EXPECT_FALSE(traite);
}

TEST_F(BandeOnglets, UnClicActiveSaufRefusOuGlissement) {
    Onglets.SetObjetAffichageCourant(Objet(u"t1"));
    TKtControleCollectionAffichage* b = Bande();
    b->SetCollection(&Onglets);
    std::vector<std::string> actives;
    b->OnPageActivate = [&](TObject*, TObjetAffichage* O) {
        actives.push_back(Utf8(O->Identifiant()));
    };
    // Both answers are captured by reference, so the loop changes what the handlers reply without
    // installing them again.
    bool autoriser = true;
    b->OnQueryPageActivate = [&](TObject*, TObjetAffichage*, bool& A) { A = autoriser; };
    bool accepterModele = true;
    Objet(u"t2")->SurAvantChangement = [&](TObjetAffichage*, bool, bool& A) { A = accepterModele; };

    struct Cas {
        const char* Nom;
        bool Autoriser, Accepter;
        int32_t Decalage;
        const char16_t* Clique;
        const char16_t* Courant;
    };
    // The order matters: the cases share one strip, and the first four must leave t1 current. The
    // click that succeeds comes last because it moves the selection to t2.
    const Cas cas[] = {
        {"the strip refuses", false, true, 0, u"t2", u"t1"},
        {"the model vetoes", true, false, 0, u"t2", u"t1"},
        {"a drag", true, true, 20, u"t2", u"t1"},
        {"the selected tab", true, true, 0, u"t1", u"t1"},
        {"a click", true, true, 0, u"t2", u"t2"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        actives.clear();
        autoriser = c.Autoriser;
        accepterModele = c.Accepter;
        Cliquer(b->OngletDeObjet(Objet(c.Clique)), c.Decalage);
        EXPECT_EQ(Objet(c.Courant), Onglets.ObjetAffichageCourant());
        // True only for the last case. Clicking the tab already selected keeps t1 current and must
        // not report an activation.
        const bool active = Objet(c.Courant) != Objet(u"t1");
        EXPECT_EQ(active ? std::vector<std::string>{"t2"} : std::vector<std::string>{}, actives);
    }
}

TEST_F(BandeOnglets, NavigationParAdresse) {
    TObjetAffichage* t3 = Objet(u"t3");
    TCollectionAffichage* s3 = t3->SousCollection();
    Onglets.SetObjetAffichageCourant(Objet(u"t1"));
    TKtControleCollectionAffichage* b = Bande();
    b->SetCollection(&Onglets);
    int activations = 0;
    b->OnPageActivate = [&](TObject*, TObjetAffichage*) { ++activations; };

    EXPECT_EQ(nullptr, b->NaviguerVersAdresse(u"", false));
    // An unknown first level stops the navigation at once, although a1 exists further down the
    // tree.
    EXPECT_EQ(nullptr, b->NaviguerVersAdresse(u"inconnu.a1", false));
    // Deeper than the tree: stops at the deepest level.
    EXPECT_EQ(b->OngletDeObjet(t3), b->NaviguerVersAdresse(u"T3.a3.b1.z9", false));
    // The address is followed level by level: "T3" matches t3 whatever the case, then a3, then b1.
    // Nothing lies below b1, so "z9" is dropped without making the call fail.
    EXPECT_EQ(t3, Onglets.ObjetAffichageCourant());
    EXPECT_EQ(s3->GetItemFromID(u"a3"), s3->ObjetAffichageCourant());
    EXPECT_EQ(u"b1",
              s3->GetItemFromID(u"a3")->SousCollection()->ObjetAffichageCourant()->Identifiant());
    // Three levels changed, but only the tab counts as an activation.
    EXPECT_EQ(1, activations);
    // The current tab again: nothing, even towards another display, unless forced.
    EXPECT_EQ(nullptr, b->NaviguerVersAdresse(u"t3.a1", false));
    EXPECT_EQ(s3->GetItemFromID(u"a3"), s3->ObjetAffichageCourant());
    EXPECT_EQ(b->OngletDeObjet(t3), b->NaviguerVersAdresse(u"t3.a1", true));
    EXPECT_EQ(s3->GetItemFromID(u"a1"), s3->ObjetAffichageCourant());
    EXPECT_EQ(2, activations);
    // A refused selection leaves everything as it was.
    Objet(u"t2")->SurAvantChangement = [](TObjetAffichage*, bool, bool& A) { A = false; };
    // The result is not null even though the selection was refused, so it does not tell whether
    // the tab changed. The collection's current object does.
    EXPECT_NE(nullptr, b->NaviguerVersAdresse(u"t2", false));
    EXPECT_EQ(t3, Onglets.ObjetAffichageCourant());
    EXPECT_EQ(2, activations);
}

TEST_F(BandeOnglets, LeMenuDeSurvolSOuvreApres1500Ms) {
    // Time passes only through Avancer, which makes the 1500 ms limit exact and spares the test a
    // real wait.
    essais::THorlogeEssai horloge;
    Onglets.SetObjetAffichageCourant(Objet(u"t1"));
    TKtControleCollectionAffichage* b = Bande();
    b->SetCollection(&Onglets);
    // A tab freed with its strip's rebuild takes its menu along: the posted release must not
    // free it again.
    int reconstructions = 0;
    b->OnPageActivate = [&](TObject*, TObjetAffichage*) {
        // The counter limits the rebuild to the first activation, so one caused by SetCollection
        // itself cannot start another.
        if (reconstructions++ == 0) b->SetCollection(&Onglets);
    };
    Fiche->Show();
    TGraphicTab* t3 = b->OngletDeObjet(Objet(u"t3"));
    const TPoint centre = t3->ClientToScreen(TPoint{t3->Width() / 2, 10});
    ASSERT_TRUE(SetCursorPos(centre.X, centre.Y));

    int ouvertures = 0;
    std::vector<std::string> libelles;
    std::vector<bool> cliquables;
    QPoint coin;
    plateforme::DefinirSurMenuAffiche([&](QMenu* AMenu) {
        ++ouvertures;
        coin = AMenu->geometry().topLeft();
        for (QAction* a : AMenu->actions()) {
            TMenuItem* e = plateforme::ElementDeLAction(a);
            libelles.push_back(Utf8(e->Caption));
            cliquables.push_back(bool(e->OnClick));
        }
        // A second loop, so that all the entries are recorded before the click, which ends the
        // menu.
        for (QAction* a : AMenu->actions())
            if (plateforme::ElementDeLAction(a)->Caption == u"Affichage un")
                QTest::mouseClick(AMenu, Qt::LeftButton, {}, AMenu->actionGeometry(a).center());
    });
    // Computed before the menu opens: the click inside it leads to a rebuild that frees this tab.
    // The menu is expected at the tab's lower left corner.
    const TPoint attendu = t3->ClientToScreen(TPoint{0, t3->Height()});
    t3->Perform(CM_MOUSEENTER, 0, 0);
    horloge.Avancer(1500);
    EXPECT_EQ(0, ouvertures) << "not before the rest is over";
    horloge.Avancer(100);
    ASSERT_EQ(1, ouvertures);
    EXPECT_EQ(QPoint(attendu.X, attendu.Y), coin);
    EXPECT_EQ((std::vector<std::string>{"Affichage un", "a2 Oubli de la description !",
                                        "Affichage trois"}),
              libelles);
    // "Affichage trois" has displays of its own and so no click of its own. The display without a
    // caption still gets an entry, made of its identifier and a notice.
    EXPECT_EQ((std::vector<bool>{true, true, false}), cliquables);
    // The chosen display becomes current with its tab once the menu is gone.
    essais::THorlogeEssai::Pomper();
    EXPECT_EQ(Objet(u"t3"), Onglets.ObjetAffichageCourant());
    EXPECT_EQ(u"a1", Objet(u"t3")->SousCollection()->ObjetAffichageCourant()->Identifiant());
    // The timer stopped following: resting longer opens nothing more.
    horloge.Avancer(3000);
    EXPECT_EQ(1, ouvertures);
}

TEST_F(BandeOnglets, LeMenuResteSousLaSourisEtSeFermeAilleurs) {
    essais::THorlogeEssai horloge;
    Onglets.SetObjetAffichageCourant(Objet(u"t1"));
    TKtControleCollectionAffichage* b = Bande();
    b->SetCollection(&Onglets);
    Fiche->Show();
    TGraphicTab* t3 = b->OngletDeObjet(Objet(u"t3"));
    const TPoint centre = t3->ClientToScreen(TPoint{t3->Width() / 2, 10});
    ASSERT_TRUE(SetCursorPos(centre.X, centre.Y));
    // The states are gathered here and compared once at the end, so a menu that never opened fails
    // too, with an empty list.
    std::vector<bool> ouvert;
    plateforme::DefinirSurMenuAffiche([&](QMenu* AMenu) {
        // Into the menu: it stays; far from the strip and the menu: it closes.
        const QPoint dans = AMenu->geometry().center();
        SetCursorPos(dans.x(), dans.y());
        // The clock is advanced from within the hook, which itself runs inside the outer Avancer.
        // The cursor's place is thus followed while the menu is still showing.
        horloge.Avancer(300);
        ouvert.push_back(MenuEnCours());
        // Far enough to the right and down to be outside both the menu and the strip.
        SetCursorPos(dans.x() + 600, dans.y() + 400);
        horloge.Avancer(300);
        ouvert.push_back(MenuEnCours());
    });
    t3->Perform(CM_MOUSEENTER, 0, 0);
    horloge.Avancer(1600);
    EXPECT_EQ((std::vector<bool>{true, false}), ouvert);
    EXPECT_FALSE(MenuEnCours());
    essais::THorlogeEssai::Pomper();
}

TEST_F(BandeOnglets, LeModePersonnalisationMontreLaBandeEtLesCompteurs) {
    TGroupesDeTravail groupes(nullptr);
    for (const char16_t* id : {u"g1", u"g2", u"g3"}) {
        auto* g = Creer<TGroupeDeTravail>(&groupes, id);
        g->SetLibelle(String(u"Groupe ") + id);
        TJeuxCouleurs jeu;
        jeu.CouleurClaire = 0xF5E6D6;
        jeu.CouleurMoyen = 0xE0C09A;
        jeu.CouleurFoncee = 0xA0601E;
        g->SetJeuxCouleurs(jeu);
        Creer<TOnglet>(g->Onglets(), String(u"o") + id);
    }
    // The counters count the leaves: the hidden group's tab is hidden with it.
    groupes.GetItemFromID(u"g2")->SetChecked(false);
    // The group and its tab are unchecked separately, as each has its own state. The tab is the
    // leaf that makes the counter read 2 out of 3.
    groupes.GetItemFromID(u"g2")->SousCollection()->GetItemFromIndex(0)->SetChecked(false);
    TKtControleCollectionAffichage* b = Bande();
    auto* compteur = Creer<TKtFlatBoutonImage>(Fiche);
    compteur->SetParent(b);
    compteur->SetSansImage();
    compteur->SetCaptionLineCount(1);
    compteur->SetCaptionLayout(ftlRight);
    auto* bande = Creer<TKtFlatBoutonImage>(Fiche);
    bande->SetParent(b);
    bande->SetCaption(u"Terminer");
    bande->SetSansImage();
    bande->SetCaptionLineCount(1);
    bande->SetCaptionLayout(ftlRight);
    // The side controls and the band's button are given to the strip before its collection, so
    // that attaching it already finds the counter to fill in.
    b->ControlesLateraux[4] = compteur;
    b->AvecControlesLateraux = true;
    b->BoutonBande = bande;
    b->SetCollection(&groupes);
    EXPECT_EQ(u"Personnalisé (2/3)", compteur->Caption());
    EXPECT_EQ((std::vector<std::string>{"g1", "g3"}), Ids(b));

    b->SetModeParametrage(tmChangeSettings);
    // The band adds 30 to the strip's 30. The tabs start below it at 30, and the hidden g2 appears
    // among them so that it can be checked again.
    EXPECT_EQ(60, b->Height());
    EXPECT_EQ((std::vector<std::string>{"g1", "g2", "g3"}), Ids(b));
    for (TGraphicTab* t : b->Onglets())
        EXPECT_EQ(30, t->Top());
    // Checking the hidden group through its tab's box.
    TGraphicTab* g2 = b->OngletDeObjet(groupes.GetItemFromID(u"g2"));
    Fiche->Show();
    essais::CapturerEcran("personnalisation");
    b->Widget()->grab();
    // The click is aimed at the centre of this rectangle, so an empty one ends the test here.
    ASSERT_FALSE(g2->RectCoche().IsEmpty());
    const TPoint p = g2->RectCoche().CenterPoint();
    g2->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(p.X, p.Y));
    g2->Perform(WM_LBUTTONUP, 0, Point(p.X, p.Y));
    EXPECT_TRUE(groupes.GetItemFromID(u"g2")->Checked());
    // Checking the group also checks the tab below it, which had been unchecked on its own. With
    // nothing hidden any more, the caption carries no count.
    EXPECT_TRUE(groupes.GetItemFromID(u"g2")->SousCollection()->GetItemFromIndex(0)->Checked());
    EXPECT_EQ(u"Personnaliser", compteur->Caption());

    // Leaving the mode by applying undoes the layout: the height returns to 30 and the band's
    // button is hidden.
    b->SetModeParametrage(tmApplySettings);
    EXPECT_EQ(30, b->Height());
    EXPECT_FALSE(bande->Visible());
}

TEST_F(BandeOnglets, Capture) {
    Onglets.SetObjetAffichageCourant(Objet(u"t2"));
    TKtControleCollectionAffichage* b = Bande();
    b->SetCollection(&Onglets);
    // A second strip, narrow and with five long captions, placed below the first so that one
    // picture shows both looks.
    TKtControleCollectionAffichage* etroite = Bande(260);
    etroite->SetTop(50);
    TOnglets autres(nullptr);
    for (const char16_t* id : {u"x1", u"x2", u"x3", u"x4", u"x5"})
        Creer<TOnglet>(&autres, id)->SetLibelle(String(u"Affichage très long ") + id);
    etroite->SetLook(TKtControleCollectionAffichage::lookParam);
    etroite->SetCollection(&autres);
    Fiche->Show();
    b->OngletDeObjet(Objet(u"t3"))->Perform(CM_MOUSEENTER, 0, 0);
    essais::CapturerEcran("bandes");
    // The test compares nothing itself; it serves to produce the picture.
    SUCCEED();
}

} // namespace
