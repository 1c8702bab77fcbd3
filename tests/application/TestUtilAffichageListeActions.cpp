// An action list as menu items: category sub-menus nested in the order the actions name
// them, their images read from the category text, hidden while none of their items shows;
// the list's images copied into the parent's list (renumbered when it had one); the
// separator added only after an item that is not one.

#include "application/UtilAffichageListeActions.h"

#include "platform/rtl/Chaines.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/ListesActions.h"
#include "platform/vcl/ListesImages.h"
#include "platform/vcl/Menus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class UtilAffichageListeActions : public ::testing::Test {
protected:
    TAction* Action(const char16_t* ACaption, const char16_t* ACategorie, int32_t AImage = -1) {
        auto* action = Creer<TAction>(&FMenu);
        action->SetCaption(ACaption);
        action->Category = ACategorie;
        action->SetImageIndex(AImage);
        action->SetActionList(FListe);
        return action;
    }
    static void AjouterImages(TCustomImageList* AListe, int32_t ANombre) {
        TBitmap image;
        image.SetSize(AListe->Width(), AListe->Height());
        for (int32_t k = 0; k < ANombre; ++k)
            AListe->Add(&image, nullptr);
    }
    // The tree under an item: captions, sub-items in brackets, hidden ones in parentheses.
    static std::string Arbre(const TMenuItem* AItem) {
        std::string texte;
        for (int32_t i = 0; i < AItem->Count(); ++i) {
            const TMenuItem* item = AItem->Items(i);
            if (!texte.empty()) texte += ' ';
            std::string nom = plateforme::EnUtf8(item->Caption);
            if (item->Count() > 0) nom += "[" + Arbre(item) + "]";
            texte += item->Visible ? nom : "(" + nom + ")";
        }
        return texte;
    }
    TMenuItem* Pere() const { return FMenu.Items(); }

    TPopupMenu FMenu{nullptr};
    TActionList* FListe = Creer<TActionList>(&FMenu);
};

TEST_F(UtilAffichageListeActions, UneListeVideNeChangeRien) {
    Pere()->Add(NewLine());
    EXPECT_EQ(0, TUtilAffichageListeActions::ConstruireMenu(FListe, Pere(), true));
    EXPECT_EQ("-", Arbre(Pere()));
}

TEST_F(UtilAffichageListeActions, LesCategoriesDeviennentDesSousMenusImbriques) {
    auto* images = Creer<TImageList>(&FMenu);
    AjouterImages(images, 4);
    FListe->Images = images;
    Action(u"Ouvrir", u"/Outils<3>", 0);
    Action(u"Direct", u"Fichier");
    Action(u"Fermer", u"racine/outils");
    Action(u"Trier", u"/Outils/Avancé");
    // Counted: each change to another category head, and each direct item.
    EXPECT_EQ(4, TUtilAffichageListeActions::ConstruireMenu(FListe, Pere(), false));
    EXPECT_EQ("Outils[Ouvrir Fermer Avancé[Trier]] Direct", Arbre(Pere()));
    EXPECT_EQ(3, Pere()->Items(0)->ImageIndex);
    // The parent had no list: a copy it owns, the numbers unchanged.
    ASSERT_NE(nullptr, Pere()->SubMenuImages);
    EXPECT_NE(images, Pere()->SubMenuImages);
    EXPECT_EQ(Pere(), Pere()->SubMenuImages->Owner());
    EXPECT_EQ(4, Pere()->SubMenuImages->Count());
    EXPECT_EQ(0, Pere()->Items(0)->Items(0)->ImageIndex);
}

TEST_F(UtilAffichageListeActions, LesImagesAjouteesALaListeDuPereSontRenumerotees) {
    auto* images = Creer<TImageList>(&FMenu);
    AjouterImages(images, 2);
    FListe->Images = images;
    auto* existantes = Creer<TImageList>(&FMenu);
    AjouterImages(existantes, 5);
    Pere()->Add(NewItem(u"Avant", scNone, false, true, {}, u""));
    Pere()->SubMenuImages = existantes;
    Action(u"Copier", u"", 1);
    Action(u"Coller", u"/Edition<0>");
    EXPECT_EQ(3, TUtilAffichageListeActions::ConstruireMenu(FListe, Pere(), true));
    EXPECT_EQ("Avant - Copier Edition[Coller]", Arbre(Pere()));
    EXPECT_EQ(7, existantes->Count());
    EXPECT_EQ(6, Pere()->Items(2)->ImageIndex);
    EXPECT_EQ(5, Pere()->Items(3)->ImageIndex);
    // A last item that is a line already: no second one; known categories are reused.
    FListe->Images = nullptr;
    Pere()->Add(NewLine());
    EXPECT_EQ(2, TUtilAffichageListeActions::ConstruireMenu(FListe, Pere(), true));
    EXPECT_EQ("Avant - Copier Edition[Coller Coller] - Copier", Arbre(Pere()));
}

TEST_F(UtilAffichageListeActions, UneCategorieSansItemVisibleSeCache) {
    TAction* a = Action(u"Ouvrir", u"/Outils");
    TAction* b = Action(u"Fermer", u"/Outils");
    a->SetVisible(false);
    b->OnUpdate = [b](TObject*) { b->SetVisible(b->Tag != 0); };
    TUtilAffichageListeActions::ConstruireMenu(FListe, Pere(), false);
    EXPECT_EQ("(Outils[(Ouvrir) (Fermer)])", Arbre(Pere()));
    b->Tag = 1;
    Pere()->Items(0)->InitiateAction(); // as before the menu shows
    EXPECT_EQ("Outils[(Ouvrir) Fermer]", Arbre(Pere()));
}

TEST(LireCategorie, NiveauxEtImages) {
    struct Cas {
        const char16_t* Texte;
        std::string Attendu;
    };
    for (const Cas& cas : {Cas{u"Outils", ""}, Cas{u"/", "|-1"}, Cas{u"x/A<2>/B", "A|2 B|-1"},
                           Cas{u"/A<x>", "A|-1"}, Cas{u"/A<2", "A<2|-1"}, Cas{u"/<12>", "|12"}}) {
        std::string lu;
        for (const auto& niveau : TUtilAffichageListeActions::LireCategorie(cas.Texte)) {
            if (!lu.empty()) lu += ' ';
            lu += plateforme::EnUtf8(niveau.FTitre) + "|" + std::to_string(niveau.FIndiceImage);
        }
        EXPECT_EQ(cas.Attendu, lu) << plateforme::EnUtf8(cas.Texte);
    }
}

} // namespace
