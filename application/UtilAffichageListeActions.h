#pragma once
// An action list shown as menu items under a parent item, in the list's order: the actions'
// categories become nested sub-menus (which hide when none of their items shows) and the
// list's images are copied into the parent's sub-menu image list.
//
// Category text: the part before the first "/" is ignored; each later part is one level,
// nested in order; a level may end with "<n>", n an image number of the list. Without "/",
// the action goes directly under the parent.

#include "platform/rtl/Chaines.h"
#include "platform/vcl/ListesActions.h"

#include <cstdint>
#include <vector>

class TCustomImageList;
class TMenuItem;

// The action of a category item: visible while one of the item's children shows.
class THackedAction : public TCustomAction {
    KT_CLASSE(THackedAction, TCustomAction)
public:
    explicit THackedAction(TComponent* AOwner);
    bool Update() override;

    TMenuItem* FMenuItem = nullptr;
};

class TUtilAffichageListeActions {
public:
    struct TypeInfoCategorie {
        String FTitre;
        int32_t FIndiceImage = -1;
    };

    // Gives the parent that list for its sub-items when it has none.
    static void AjouterListeImage(TCustomImageList* AListeImages, TMenuItem* AMenuPere);
    // The items (category heads, direct items and the separator) added directly under the
    // parent; 0, nothing done, for an empty list.
    static int32_t ConstruireMenu(TCustomActionList* AListeActions, TMenuItem* AMenuPere,
                                  bool AAvecSeparateur);
    // The levels of a category text.
    static std::vector<TypeInfoCategorie> LireCategorie(const String& ACategorie);
};
