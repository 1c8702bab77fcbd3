#pragma once
// The menus an active entity brings into the main window's menu bar: the descriptions its
// banner instantiator returns, their merge into the bar (parents made when missing, items
// ordered by group), and their removal when the entity stops being active. A parent made here
// shows only while one of its children shows.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/ListesActions.h"

#include <cstdint>
#include <vector>

class TAction;
class TEntiteAdministrable;
class TForm;
class TGestionMenuConfigurationDarudEreradu;
class TKtSkinData;
class TMainMenu;
class TMenuItem;
class TWinControl;

enum TypeOptionFabricationMenus : uint8_t { OFM_Break, OFM_Elevation };
// A set of options, bit n = option n.
using TypeOptionsFabricationMenus = uint8_t;

struct TypeInfosMenuPere {
    String Caption;
    bool BREAK = false;     // a separator before this parent when it is made
    int32_t GroupIndex = 0; // read as an unsigned byte
};

struct TypeAction {
    TAction* Action = nullptr; // owned by the banner or the screens
    TypeOptionsFabricationMenus Options = 0;
};

struct TypeInfosMenus {
    std::vector<TypeInfosMenuPere> MenusPeres; // from the menu bar down
    std::vector<TypeAction> Actions;           // under the last parent
};
using TypeTabInfosMenus = std::vector<TypeInfosMenus>;

// The assistance actions an entity's banner offers (the assistance window's content); the
// assistance floor fills it in.
class IFournisseurActionsAssistance : public virtual IInterface {
    KT_INTERFACE(IFournisseurActionsAssistance, "{6A1C2E0B-5D43-4F7E-9B1A-3C8D2F47E915}")
};

// Makes the banner frame of an entity, with the menus it brings and its assistance provider.
class IInstanciateurFrameDarudEreradu : public virtual IInterface {
    KT_INTERFACE(IInstanciateurFrameDarudEreradu, "{1B9F5E7F-DCD6-4EB0-B831-CA4DB276641A}")
public:
    virtual TWinControl* CreerFrame(TForm* AOwner, TMainMenu* AMenu, TEntiteAdministrable* AEntite,
                                    TKtSkinData* ASkin, TColor ACouleurFond,
                                    const String& ALogoEnteteFicheAssistance,
                                    TGestionMenuConfigurationDarudEreradu* AMenuConfiguration,
                                    TypeTabInfosMenus& AMenus,
                                    Ref<IFournisseurActionsAssistance>& AAssistance) = 0;
};

// The items one row made, in creation order.
using TypeLigneMenus = std::vector<TMenuItem*>;

// The action of a parent item made by ConstruireMenus: it keeps its caption, and its item
// shows exactly while one of the item's children is visible and not a separator line. Its
// execute does nothing: it only keeps the item enabled.
class TActionVerifierFilsVisible : public TAction {
    KT_CLASSE(TActionVerifierFilsVisible, TAction)
public:
    // Owned by AOwner (the item itself, in ConstruireMenus).
    TActionVerifierFilsVisible(TComponent* AOwner, const String& ACaption, TMenuItem* AMenuItem);

    // The default update, the kept caption again, then the children's updates up to the first
    // child that shows; on a change of visibility the parent re-arranges its lines (the bar
    // reads the tree when it draws).
    bool Update() override;

    TMenuItem* MenuItem() const { return FMenuItem; }
    const String& CaptionConservee() const { return FCaption; }

private:
    String FCaption;
    TMenuItem* FMenuItem;
};

namespace UtilitairesAffichageDarudEreradu {

// Merges AInfos into AMenu, recording every item made in ALigne. AImageBouclier: the position
// of the shield image in the menu's image list, -1 when none (the shield then never shows).
// An OFM_Elevation item shows it only when the console's user is not an administrator.
void ConstruireMenus(TMainMenu* AMenu, const TypeTabInfosMenus& AInfos, TypeLigneMenus& ALigne,
                     int32_t AImageBouclier);
// Deletes the row's items, last made first, and empties it. A parent the row made that still
// holds items of another row stays (its items would go with it).
void SupprimerMenusLigne(TypeLigneMenus& ALigne);

// The order of the merge: -1 when X, of group AGroupe, goes before the existing child Y;
// groups compared as unsigned bytes, then separators first, then items without handler and
// without children, then captions without regard to case in the user's locale.
int32_t ComparerElements(const TMenuItem* X, int32_t AGroupe, const TMenuItem* Y);
// Puts AItem under APere before the first child it compares below (-1), else at the end,
// then gives it the group AGroupe.
void InsererElement(TMenuItem* APere, TMenuItem* AItem, int32_t AGroupe);
// What the class library's idle action updates do for a menu bar: each top-level item's
// action update (a made parent then follows its children).
void ActualiserActionsMenu(TMainMenu* AMenu);

} // namespace UtilitairesAffichageDarudEreradu
