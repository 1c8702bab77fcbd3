// The context-menu model on a real popup menu, opened and closed through the platform's menu
// loop: the items rebuilt at each popup (never doubled), grouped with lines, sorted by order
// number then caption, with pictures by enabled state; sub-menus, the copy of the referenced
// items (children, pictures, visibility through hidden or disabled parents), the events
// around the fill, and a capture of the open menu.

#include "CommunProduits/Affichage/dialogs/MenuContextuel.h"

#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/ListesImages.h"
#include "platform/vcl/Menus.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QMenu>

#include <memory>
#include <string>
#include <vector>

namespace {

struct MenuContextuel : ::testing::Test {
    void SetUp() override {
        plateforme::CreerApplicationQt();
        if (!Application) FApplication.reset(Creer<TApplication>(nullptr));
        Source = std::make_unique<TPopupMenu>(nullptr);
        Menu = std::make_unique<TKtPopupMenu>(nullptr);
        Modele = std::make_unique<TMenuContextuel>(Menu.get());
    }
    void TearDown() override {
        plateforme::DefinirSurMenuAffiche({});
        Modele.reset();
        Menu.reset();
        Source.reset();
        FApplication.reset();
    }
    // An item of the hidden source menu.
    TMenuItem* Item(const String& ACaption, int32_t AImage = -1, TMenuItem* AParent = nullptr) {
        auto* item = Creer<TMenuItem>(Source.get());
        item->Caption = ACaption;
        item->ImageIndex = AImage;
        item->OnClick = [this, ACaption](TObject*) { Clics.push_back(ACaption); };
        (AParent ? AParent : Source->Items())->Add(item);
        return item;
    }
    // Pops the menu up and closes it as soon as it shows; whether it showed.
    bool Ouvrir() {
        bool affiche = false;
        plateforme::DefinirSurMenuAffiche([&](QMenu* AQMenu) {
            if (AQMenu->parentWidget() != nullptr) return;
            affiche = true;
            if (Capture) essais::CapturerEcran("menu");
            EndMenu();
        });
        Menu->Popup(100, 60);
        plateforme::DefinirSurMenuAffiche({});
        Application->ProcessMessages();
        return affiche;
    }
    // The captions under AItem (the menu's root by default), "-" for lines.
    std::vector<String> Captions(TMenuItem* AItem = nullptr) {
        TMenuItem* racine = AItem ? AItem : Menu->Items();
        std::vector<String> c;
        for (int32_t i = 0; i < racine->Count(); ++i)
            c.push_back(racine->Items(i)->Caption);
        return c;
    }

    std::unique_ptr<TApplication> FApplication;
    std::unique_ptr<TPopupMenu> Source;
    std::unique_ptr<TKtPopupMenu> Menu;
    std::unique_ptr<TMenuContextuel> Modele;
    std::vector<String> Clics;
    bool Capture = false;
};

TEST_F(MenuContextuel, GroupesSeparesTriesEtReconstruitsAChaqueOuverture) {
    Modele->AjouterMenuItem(Item(u"Copier"), 2, 0);
    Modele->AjouterMenuItem(Item(u"Imprimer"), 1, 0);
    Modele->AjouterMenuItem(Item(u"Coller"), 2, 0);
    // Equal order numbers: by caption, case ignored.
    Modele->AjouterMenuItem(Item(u"exporter"), 3, 5);
    Modele->AjouterMenuItem(Item(u"Enregistrer"), 3, 5);
    Modele->AjouterMenuItem(Item(u"ZIP"), 3, 5);
    Modele->AjouterMenuItem(Item(u"Avant tout"), 3, 1);
    const std::vector<String> attendu{u"Imprimer",   u"-",           u"Copier",   u"Coller", u"-",
                                      u"Avant tout", u"Enregistrer", u"exporter", u"ZIP"};
    for (int ouverture = 0; ouverture < 2; ++ouverture) {
        ASSERT_TRUE(Ouvrir());
        EXPECT_EQ(attendu, Captions()) << "opening " << ouverture;
    }
    // Copies: the source items stay where they were, and a copy's click is theirs.
    EXPECT_EQ(7, Source->Items()->Count());
    EXPECT_NE(Source->Items()->Items(0), Menu->Items()->Items(2));
    Menu->Items()->Items(2)->Click();
    EXPECT_EQ((std::vector<String>{u"Copier"}), Clics);
    // The entry's own caption wins; the order of addition for order number 0.
    EXPECT_EQ(0u, Modele->Liste()->GetElements(1)->Rang);
    Modele->Liste()->GetElements(1)->SetCaption(u"Copier la sélection");
    ASSERT_TRUE(Ouvrir());
    EXPECT_EQ(u"Copier la sélection", Menu->Items()->Items(2)->Caption);
    EXPECT_EQ(u"Copier", Source->Items()->Items(0)->Caption);
    EXPECT_THROW(Modele->Liste()->GetElements(7), EListError);
}

TEST_F(MenuContextuel, ImagesSelonEtatActif) {
    const struct {
        bool Actif;
        int32_t ImageItem;
        int32_t ImageEntree;
        int32_t ImageInactive;
        int32_t Attendue;
    } cas[] = {
        {true, 3, -1, 9, 3},    // the item's own picture
        {true, 3, 5, 9, 5},     // the entry's replaces it
        {false, 3, -1, 9, 9},   // disabled: the disabled picture
        {false, 3, 5, 9, 9},    //
        {false, -1, -1, 9, -1}, // no picture: nothing to disable
    };
    for (const auto& k : cas) {
        TMenuItem* item = Item(u"Entrée");
        item->Enabled = k.Actif;
        item->ImageIndex = k.ImageItem;
        Modele->Liste()->Ajouter(item, 1, 1, u"", k.ImageEntree, k.ImageInactive);
    }
    ASSERT_TRUE(Ouvrir());
    ASSERT_EQ(5, Menu->Items()->Count());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cas[i].Attendue, Menu->Items()->Items(i)->ImageIndex) << i;
        EXPECT_EQ(cas[i].Actif, Menu->Items()->Items(i)->Enabled) << i;
    }
}

TEST_F(MenuContextuel, SousMenus) {
    TMenuItem* cache = Item(u"Caché");
    cache->Visible = false;
    TMenuItem* inactif = Item(u"Inactif");
    inactif->Enabled = false;

    // All sub-entries hidden: the sub-menu is hidden.
    TMenuContextuelItem* vide = Modele->Liste()->Ajouter(nullptr, 1, 1, u"Vide", -1, -1);
    vide->CreerListeSousMenus()->Ajouter(cache, 1, 1, u"", -1, -1);
    EXPECT_TRUE(vide->EstSousMenu());
    EXPECT_TRUE(vide->Visible());
    vide->SetVisible(false);
    EXPECT_TRUE(vide->Visible()) << "ignored without a referenced item";

    // Sorted sub-entries with a line between groups; disabled sub-entries only: the
    // disabled picture.
    TMenuContextuelItem* plus = Modele->Liste()->Ajouter(nullptr, 1, 2, u"Plus", 4, 8);
    TListeMenuContextuelItem* sous = plus->CreerListeSousMenus();
    sous->Ajouter(Item(u"Trier"), 2, 1, u"", -1, -1);
    sous->Ajouter(inactif, 1, 1, u"", -1, -1);

    ASSERT_TRUE(Ouvrir());
    ASSERT_EQ((std::vector<String>{u"Vide", u"Plus"}), Captions());
    EXPECT_FALSE(Menu->Items()->Items(0)->Visible);
    TMenuItem* p = Menu->Items()->Items(1);
    EXPECT_TRUE(p->Visible);
    EXPECT_EQ((std::vector<String>{u"Inactif", u"-", u"Trier"}), Captions(p));
    EXPECT_FALSE(p->Items(0)->Enabled);
    EXPECT_EQ(4, p->ImageIndex) << "one sub-entry enabled";
    inactif->Enabled = true;
    sous->GetElements(1)->SetEnabled(false);
    EXPECT_FALSE(Source->Items()->Find(u"Trier")->Enabled) << "the setter writes to the item";
    ASSERT_TRUE(Ouvrir());
    EXPECT_EQ(4, Menu->Items()->Items(1)->ImageIndex);
    sous->GetElements(0)->SetEnabled(false);
    ASSERT_TRUE(Ouvrir());
    EXPECT_EQ(8, Menu->Items()->Items(1)->ImageIndex) << "no sub-entry enabled";
}

// The copy of a referenced item: its children all the way down, its own sub-menu pictures
// (copied, owned by the copy), the shortcut and tag, and the visibility through its parents.
TEST_F(MenuContextuel, CopieDUnItemEtVisibiliteParSesParents) {
    TMenuItem* export_ = Item(u"Exporter", 2);
    export_->ShortCut = 0x4045;
    export_->Tag = 42;
    TImageList images(nullptr);
    TBitmap carre(16, 16);
    images.Add(&carre, nullptr);
    export_->SubMenuImages = &images;
    TMenuItem* csv = Item(u"CSV", -1, export_);
    Item(u"Détail", -1, csv);
    TMenuItem* pdf = Item(u"PDF", -1, export_);
    pdf->Visible = false;
    Modele->AjouterMenuItem(export_, 1, 1);
    Modele->AjouterMenuItem(csv, 1, 2);

    ASSERT_TRUE(Ouvrir());
    TMenuItem* copie = Menu->Items()->Items(0);
    EXPECT_EQ(0x4045, copie->ShortCut);
    EXPECT_EQ(42, copie->Tag);
    EXPECT_EQ(2, copie->ImageIndex);
    ASSERT_NE(nullptr, copie->SubMenuImages);
    EXPECT_NE(&images, copie->SubMenuImages);
    EXPECT_EQ(copie, copie->SubMenuImages->Owner());
    EXPECT_EQ(1, copie->SubMenuImages->Count());
    ASSERT_EQ((std::vector<String>{u"CSV", u"PDF"}), Captions(copie));
    EXPECT_EQ((std::vector<String>{u"Détail"}), Captions(copie->Items(0)));
    EXPECT_FALSE(copie->Items(1)->Visible);
    EXPECT_TRUE(Menu->Items()->Items(1)->Visible);

    // A disabled or hidden parent hides the copy of its child.
    for (const bool masquer : {false, true}) {
        export_->Enabled = masquer;
        export_->Visible = !masquer;
        EXPECT_FALSE(Modele->EstVisible(csv));
        // Rebuilt either way; with both copies hidden nothing shows.
        EXPECT_EQ(!masquer, Ouvrir());
        EXPECT_FALSE(Menu->Items()->Items(1)->Visible);
    }
    EXPECT_FALSE(Modele->EstVisible(nullptr));
}

TEST_F(MenuContextuel, EvenementsDuRemplissageEtImagesDuMenu) {
    std::vector<std::string> journal;
    Menu->OnInitBeforePopup = [&](TObject*) { journal.push_back("ancien"); };
    Modele = std::make_unique<TMenuContextuel>(Menu.get());
    Modele->AjouterMenuItem(Item(u"B"), 1, 2);
    Modele->AjouterMenuItem(Item(u"A"), 1, 1);
    Modele->OnAvantRemplissage = [&](TObject* S) {
        EXPECT_EQ(Modele.get(), S);
        EXPECT_EQ(0, Menu->Items()->Count()) << "the former items are gone";
        EXPECT_EQ(u"A", Modele->Liste()->GetElements(0)->CaptionAffichee()) << "sorted";
        journal.push_back("avant");
    };
    Modele->OnApresRemplissage = [&](TObject* S) {
        EXPECT_EQ(Menu.get(), S);
        journal.push_back("après " + std::to_string(Menu->Items()->Count()));
    };
    TImageList images(nullptr);
    Modele->Liste()->ImageList = &images;
    ASSERT_TRUE(Ouvrir());
    EXPECT_EQ((std::vector<std::string>{"avant", "après 2"}), journal);
    EXPECT_EQ(&images, Menu->Images) << "the menu had none";
    TImageList autres(nullptr);
    Menu->Images = &autres;
    ASSERT_TRUE(Ouvrir());
    EXPECT_EQ(&autres, Menu->Images) << "the menu's own list stays";
    Menu->Images = nullptr;
}

TEST_F(MenuContextuel, CaptureDuMenuOuvert) {
    TImageList images(nullptr);
    for (const TColor c : {TColor(0x2080E0), TColor(0x40A040), TColor(0xB0B0B0)}) {
        TBitmap b(16, 16);
        b.Canvas()->Brush()->SetColor(c);
        b.Canvas()->FillRect({2, 2, 14, 14});
        images.AddMasked(&b, clWhite);
    }
    Modele->Liste()->ImageList = &images;
    TMenuItem* coller = Item(u"Coller", 1);
    coller->Enabled = false;
    Modele->Liste()->Ajouter(Item(u"Copier", 0), 1, 1, u"", -1, 2);
    Modele->Liste()->Ajouter(coller, 1, 2, u"", -1, 2);
    Modele->AjouterMenuItem(Item(u"Rechercher et trouver dans liste appelante"), 2, 0);
    TMenuContextuelItem* plus = Modele->Liste()->Ajouter(nullptr, 3, 1, u"Exporter", -1, -1);
    plus->CreerListeSousMenus()->Ajouter(Item(u"En CSV"), 1, 1, u"", -1, -1);
    Capture = true;
    ASSERT_TRUE(Ouvrir());
    EXPECT_EQ(
        (std::vector<String>{u"Copier", u"Coller", u"-",
                             u"Rechercher et trouver dans liste appelante", u"-", u"Exporter"}),
        Captions());
    EXPECT_EQ(2, Menu->Items()->Items(1)->ImageIndex);
}

} // namespace
