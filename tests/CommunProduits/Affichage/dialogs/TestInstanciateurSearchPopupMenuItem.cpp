// The search window of long popup menus: the clickable entries offered as their paths, a
// result chosen with the keyboard clicks its entry, the close button ends with nothing, and a
// menu still open is closed as a menu, never by a made-up Escape.

#include "CommunProduits/Affichage/dialogs/InstanciateurSearchPopupMenuItem.h"

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtListBox.h"
#include "CommunProduits/Affichage/controls/KtSmartSearch.h"
#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "CommunProduits/Application/InstanciateursServicesComposants.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/ZonesListe.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

// The search window being shown; null when none.
TKtSkinForm* FenetreRecherche() {
    // Recognised by its caption, so another skinned form on screen is not mistaken for it. Screen
    // may be null before an application exists, and the loop then does not run.
    for (int32_t i = 0; Screen && i < Screen->CustomFormCount(); ++i) {
        auto* f = dynamic_cast<TKtSkinForm*>(Screen->CustomForms(i));
        if (f && f->Visible() && f->ShowCaption() == RS_FindMenuItem.Texte()) return f;
    }
    return nullptr;
}

// The Qt peer of the search window's edit: the one visible line edit.
QWidget* ChampSaisie() {
    // Keys sent by the tests must go to the Qt widget itself, so it is looked up among all
    // widgets. Null when no line edit is visible.
    for (QWidget* w : QApplication::allWidgets()) {
        auto* ligne = qobject_cast<QLineEdit*>(w);
        if (ligne && ligne->isVisible()) return ligne;
    }
    return nullptr;
}

// Returns the first component of type T that AOwner owns directly, without going down into what
// those own in turn. A null owner gives null.
template <class T>
T* Enfant(TComponent* AOwner) {
    for (int32_t i = 0; AOwner && i < AOwner->ComponentCount(); ++i)
        if (auto* c = dynamic_cast<T*>(AOwner->Components(i))) return c;
    return nullptr;
}

// Builds a menu with fifteen plain entries and a submenu in which one entry can be chosen, and
// logs clicks by name. Chercher opens the search and drives it from inside its modal loop.
class SearchPopupMenu : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        // Kept in app_ only when created here, so TearDown never destroys an application that was
        // there before.
        if (!Application) app_.reset(Creer<TApplication>(nullptr));
        police_ = InstallerPoliceTessFont();
        principale_ = Creer<TForm>(Application, CreateNew);
        Application->DefinirFormePrincipale(principale_);
        principale_->SetBounds(50, 50, 600, 400);
        principale_->Show();
        menu_ = std::make_unique<TKtPopupMenu>(nullptr);
        // Enough entries for the popup to count as long and receive a search entry, which the
        // first test checks.
        for (int32_t i = 0; i < 15; ++i)
            menu_->AddMenuItem(u"&Entrée " + IntToStr(i), Clic("entrée " + std::to_string(i)));
        // Has children but no click of its own, so it appears only as the start of a path. Of its
        // children only "&Ouvrir && lire" qualifies: the others are disabled, hidden, a separator
        // line or without a click. "Dedans" has a click but sits under the hidden one.
        TMenuItem* fichier = menu_->AddMenuItem(u"&Fichier", {});
        Sous(fichier, u"&Ouvrir && lire", Clic("ouvrir"));
        Sous(fichier, u"Fermer", Clic("fermer"))->Enabled = false;
        TMenuItem* cache = Sous(fichier, u"Caché", {});
        cache->Visible = false;
        Sous(cache, u"Dedans", Clic("dedans"));
        Sous(fichier, u"-", Clic("ligne"));
        Sous(fichier, u"Titre sans clic", {});
        // Both the menu's own search entry and the direct call in Chercher get the search through
        // this shared service.
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(
            Ref<IInstanciateursServicesComposants>(Creer<TInstanciateursServicesComposants>()));
    }
    void TearDown() override {
        // The hook and the service are global, so they are cleared before the menu and the forms
        // they may reach are destroyed.
        plateforme::DefinirSurMenuAffiche({});
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(nullptr);
        menu_.reset();
        // The application lets go of its main form before the form is deleted, and is itself
        // destroyed last, if it was created here.
        Application->DefinirFormePrincipale(nullptr);
        delete principale_;
        if (police_) RemoveFontMemResourceEx(police_);
        app_.reset();
    }
    TNotifyEvent Clic(const std::string& ANom) {
        // The name is copied into the handler, since it lives on in the menu entry long after the
        // call that made it.
        return [this, ANom](TObject*) { journal_.push_back(ANom); };
    }
    TMenuItem* Sous(TMenuItem* AParent, const String& ACaption, TNotifyEvent AClic) {
        // The menu owns the entry, so resetting menu_ in TearDown frees it; AParent only decides
        // where it appears.
        auto* item = Creer<TMenuItem>(menu_.get());
        item->Caption = ACaption;
        item->OnClick = std::move(AClic);
        AParent->Add(item);
        return item;
    }
    std::vector<String> Chemins() {
        std::vector<String> chemins;
        // Starts from the root with an empty path and keeps the paths in the order in which they
        // are visited.
        InstanciateurSearchPopupMenuItem::ParcourirMenu(
            menu_->Items(), String(),
            [&](const String& AChemin, TMenuItem*) { chemins.push_back(AChemin); });
        return chemins;
    }
    // Runs the search with AConduite called inside its modal loop: through the menu's own
    // search entry (the answer is then unknown: true) or by a direct call.
    bool Chercher(std::function<void(TKtSkinForm*, TKtSmartSearch*)> AConduite,
                  bool AParLeMenu = false) {
        // Through the menu, the window comes after the menu's own loop: asked again until then.
        auto essai = std::make_shared<std::function<void()>>();
        *essai = [this, AConduite, essai, n = 0]() mutable {
            // Runs from the message queue. While the window is missing it posts itself again,
            // reaching itself through the shared pointer; clearing the function at the end breaks
            // that circle so it can be freed.
            TKtSkinForm* f = FenetreRecherche();
            if (!f && ++n < 50) {
                plateforme::PosterAppelThreadPrincipal(*essai);
                return;
            }
            ASSERT_TRUE(f);
            fenetreVue_ = true;
            auto* edit = Enfant<TKtSmartSearch>(f);
            AConduite(f, edit);
            *essai = nullptr;
        };
        // Posted before either way of opening the search, because both block while the window is
        // up.
        plateforme::PosterAppelThreadPrincipal(*essai);
        if (!AParLeMenu) {
            Ref<IInstanciateurSearchPopupMenuItem> instanciateur =
                I_InstanciateursServicesComposants::InstanciateursServicesComposants()
                    ->GetInstanciateurSearchPopupMenuItem();
            return instanciateur->ChercherDansMenu(menu_.get());
        }
        // Called when the menu shows: it triggers the action that belongs to the search entry, as
        // a click would, and closes the menu if it is still there so that Popup can return.
        plateforme::DefinirSurMenuAffiche([this](QMenu* AQMenu) {
            for (QAction* a : AQMenu->actions())
                if (plateforme::ElementDeLAction(a) == menu_->EntreeRecherche()) a->trigger();
            if (AQMenu->isVisible()) EndMenu();
        });
        menu_->Popup(120, 90);
        // The hook is removed before the remaining messages are handled, so a menu shown later
        // would not trigger a search again.
        plateforme::DefinirSurMenuAffiche({});
        Application->ProcessMessages();
        return true;
    }

    // Moves time forward on demand, so the tests pass the search delay without waiting for it.
    essais::THorlogeEssai horloge_;
    std::unique_ptr<TApplication> app_;
    void* police_ = nullptr;
    TForm* principale_ = nullptr;
    std::unique_ptr<TKtPopupMenu> menu_;
    std::vector<std::string> journal_;
    // Set once the window has been found, which shows that the checks made inside it did run.
    bool fenetreVue_ = false;
};

TEST_F(SearchPopupMenu, SeulesLesEntreesCliquablesParLeurChemin) {
    // The search entry a long popup adds is no candidate.
    plateforme::DefinirSurMenuAffiche([](QMenu*) { EndMenu(); });
    // The menu is shown once and ended at once, just to have its search entry added before the
    // paths are listed.
    menu_->Popup(100, 100);
    plateforme::DefinirSurMenuAffiche({});
    ASSERT_TRUE(menu_->EntreeRecherche());
    const std::vector<String> chemins = Chemins();
    // Fifteen entries plus "&Ouvrir && lire" make 16. The search entry would make it 17, as would
    // any of the submenu entries that cannot be chosen.
    ASSERT_EQ(chemins.size(), 16u);
    EXPECT_EQ(chemins.front(), u"Entrée 0");
    EXPECT_EQ(chemins.back(), u"Fichier > Ouvrir && lire") << "only the first & goes";
}

TEST_F(SearchPopupMenu, UnCheminTrouveAuClavierCliqueSonEntree) {
    essais::TGardeBoucle garde;
    String placeholder;
    std::vector<String> lignes;
    TPoint coin;
    Chercher(
        [&](TKtSkinForm* AFiche, TKtSmartSearch* AEdit) {
            ASSERT_TRUE(AEdit);
            placeholder = AEdit->TexteIndicatif();
            // The popup was asked for at 120, 90; the window is expected to take the place of the
            // menu at that same point.
            coin = {AFiche->Left(), AFiche->Top()};
            QWidget* clavier = ChampSaisie();
            ASSERT_TRUE(clavier);
            // Without a window manager (the capture's display) nothing is active.
            if (QApplication::focusWidget()) {
                EXPECT_EQ(QApplication::focusWidget(), clavier) << "the edit has the keyboard";
            }
            // Typed in lower case, yet it must find "Ouvrir"; no other path contains these three
            // letters.
            QTest::keyClicks(clavier, "ouv");
            // The search starts only after its delay, so without this step the list would be read
            // before it is filled.
            horloge_.Avancer(KtSmartSearch::DelaiRechercheMs);
            TStrings* rangs = AEdit->DropDown()->ListBox()->Items();
            for (int i = 0; i < rangs->Count(); ++i)
                lignes.push_back(rangs->Strings(i));
            essais::CapturerEcran("fenetre");
            // Return takes the only result and closes the window, which ends the modal loop; the
            // click is then found in the journal.
            QTest::keyClick(clavier, Qt::Key_Return);
        },
        true);
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_TRUE(fenetreVue_);
    EXPECT_EQ(placeholder, u"Validez avec la touche \"Entrée\"");
    EXPECT_EQ(coin, (TPoint{120, 90}));
    EXPECT_EQ(lignes, std::vector<String>{u"Fichier > Ouvrir && lire"});
    EXPECT_EQ(journal_, std::vector<std::string>{"ouvrir"});
    EXPECT_FALSE(FenetreRecherche()) << "freed before returning";
}

TEST_F(SearchPopupMenu, EchapOuLeBoutonFermerFinissentSansChoix) {
    // Escape reaches the window first (its key preview closes it), the drop-down going with it.
    const struct {
        const char* Nom;
        std::function<void(TKtSkinForm*, TKtSmartSearch*)> Fin;
    } fins[] = {
        {"Échap",
         [](TKtSkinForm*, TKtSmartSearch* AEdit) { AEdit->Perform(WM_KEYDOWN, VK_ESCAPE, 0); }},
        {"bouton", [](TKtSkinForm* AFiche,
                      TKtSmartSearch*) { Enfant<TKtFlatBoutonImage>(AFiche)->OnClick(nullptr); }},
    };
    for (const auto& f : fins) {
        SCOPED_TRACE(f.Nom);
        essais::TGardeBoucle garde;
        int32_t lignes = -1;
        // Called directly rather than through the menu, whose way always returns true and could
        // not show that nothing was chosen.
        const bool choisi = Chercher([&](TKtSkinForm* AFiche, TKtSmartSearch* AEdit) {
            // Typed without the accent, it still matches "Entrée 0" to "Entrée 14": 15 matches, of
            // which 10 are listed.
            AEdit->SetText(u"entree");
            horloge_.Avancer(KtSmartSearch::DelaiRechercheMs);
            // A hidden list gives -1, so it is not confused with a visible list that is empty.
            lignes = AEdit->DropDownVisible() ? AEdit->DropDown()->ListBox()->Count() : -1;
            f.Fin(AFiche, AEdit);
        });
        EXPECT_FALSE(garde.Declenchee());
        EXPECT_EQ(lignes, 10) << "one letter already searches; at most 10 results";
        EXPECT_FALSE(choisi);
        EXPECT_TRUE(journal_.empty());
        EXPECT_FALSE(FenetreRecherche());
    }
}

TEST_F(SearchPopupMenu, UnMenuEncoreOuvertSeFermeSansToucheEchap) {
    essais::TGardeBoucle garde;
    // Another window holds the keyboard: a made-up Escape would reach it.
    TForm* autre = Creer<TForm>(Application, CreateNew);
    autre->SetBounds(700, 50, 200, 100);
    // With key preview the form sees each key before its controls do, so an Escape sent to this
    // window would be counted wherever its focus is.
    autre->KeyPreview = true;
    int32_t echaps = 0;
    autre->OnKeyDown = [&](TObject*, uint16_t& AKey, TShiftState) {
        if (AKey == VK_ESCAPE) ++echaps;
    };
    autre->Show();
    // Both flags start at the value the test rejects, so they pass only if the visitor and the
    // search really set them.
    bool menuOuvertPendant = true;
    bool choisi = true;
    bool fait = false;
    plateforme::DefinirSurMenuAffiche([&](QMenu*) {
        // The search is started once, even if the hook is called again.
        if (fait) return;
        fait = true;
        // Queued before the search blocks, so it runs inside the window's loop: it notes whether
        // the menu is still open, then cancels the window, which gives the answer false.
        plateforme::PosterAppelThreadPrincipal([&] {
            menuOuvertPendant = plateforme::MenuOuvert() != nullptr;
            if (TKtSkinForm* f = FenetreRecherche()) f->SetModalResult(mrCancel);
        });
        Ref<IInstanciateurSearchPopupMenuItem> instanciateur(
            Creer<TInstanciateurSearchPopupMenuItem>());
        choisi = instanciateur->ChercherDansMenu(menu_.get());
    });
    menu_->Popup(100, 100);
    // The hook captures locals of this test by reference, so it must not stay in place once they
    // are gone.
    plateforme::DefinirSurMenuAffiche({});
    // Lets waiting events through first: an Escape still in the queue would reach the other window
    // only now and be counted below.
    essais::THorlogeEssai::Pomper();
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_TRUE(fait);
    EXPECT_FALSE(menuOuvertPendant);
    EXPECT_FALSE(choisi);
    EXPECT_EQ(echaps, 0);
    delete autre;
}

} // namespace
