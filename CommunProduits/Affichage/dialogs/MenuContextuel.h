#pragma once
// A context menu rebuilt from a model at every popup: the model's entries refer to menu
// items that live elsewhere (a hidden source menu, a screen's own items) or gather several
// of them under a sub-menu; the popup shows copies of them grouped by group number with a
// line between groups, sorted by order number then caption, with the picture of their
// enabled state. The referenced items are never changed by the build.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Composants.h"

#include <cstdint>
#include <memory>
#include <vector>

class TComponent;
class TCustomImageList;
class TKtPopupMenu;
class TMenuItem;
class TListeMenuContextuelItem;

class TMenuContextuelItem : public TObject {
    KT_CLASSE(TMenuContextuelItem, TObject)
public:
    // AImageInd: the picture number (-1 keeps the item's); AImageEna: the one shown when the
    // entry is disabled.
    TMenuContextuelItem(TMenuItem* AMenuItem, uint32_t AGroupe, uint32_t ARang, int32_t AImageInd,
                        int32_t AImageEna, const String& ACaption);
    ~TMenuContextuelItem() override;

    TMenuItem* MenuItem = nullptr; // not owned; null for a sub-menu entry
    uint32_t Groupe = 0;
    uint32_t Rang = 0;
    // When not empty, shown instead of the item's caption.
    String FCaption;
    int32_t ImageIndex = -1;
    int32_t ImageIndexDesactive = -1;

    // Null unless the entry is a sub-menu.
    TListeMenuContextuelItem* ListeSousMenus() const { return FListeSousMenus.get(); }
    // Makes the entry a sub-menu (its sub-entries' list, made once).
    TListeMenuContextuelItem* CreerListeSousMenus();
    bool EstSousMenu() const { return !MenuItem && FListeSousMenus; }

    // A sub-menu entry reads True and ignores the setters; a plain one reads and writes its
    // referenced item.
    bool Visible() const;
    void SetVisible(bool AValue);
    bool Enabled() const;
    void SetEnabled(bool AValue);
    void SetCaption(const String& AValue) { FCaption = AValue; }
    // The own caption, else the referenced item's, else empty.
    String CaptionAffichee() const;

private:
    std::unique_ptr<TListeMenuContextuelItem> FListeSousMenus;
};

// The entries of a menu or sub-menu, owned, in insertion order until sorted.
class TListeMenuContextuelItem : public TObject {
    KT_CLASSE(TListeMenuContextuelItem, TObject)
public:
    TListeMenuContextuelItem();
    ~TListeMenuContextuelItem() override;

    TMenuContextuelItem* Ajouter(TMenuItem* AMenuItem, uint32_t AGroupe, uint32_t ARang,
                                 const String& ACaption, int32_t AImageInd, int32_t AImageEna);
    int32_t Count() const { return static_cast<int32_t>(FElements.size()); }
    // EListError outside 0 .. Count - 1.
    TMenuContextuelItem* GetElements(int32_t AIndex) const;
    // By group, then order number, then shown caption (user locale, case ignored).
    void Trier();

    // Not owned: the pictures of the popup menu when it has none of its own.
    TCustomImageList* ImageList = nullptr;

private:
    std::vector<std::unique_ptr<TMenuContextuelItem>> FElements;
};

class TMenuContextuel : public TObjetInterfacable {
    KT_CLASSE(TMenuContextuel, TObjetInterfacable)
public:
    // Keeps the menu (not owned) and becomes its OnInitBeforePopup handler, replacing any.
    explicit TMenuContextuel(TKtPopupMenu* APopupMenu);
    ~TMenuContextuel() override;

    TKtPopupMenu* PopupMenu() const { return FPopupMenu; }
    TListeMenuContextuelItem* Liste() const { return FListe.get(); }

    // An entry for an existing item at the root, with no caption or pictures of its own; an
    // order number of 0 becomes the current number of root entries (order of addition).
    TMenuContextuelItem* AjouterMenuItem(TMenuItem* AMenuItem, uint32_t AGroupe, uint32_t ARang);

    // Sender: the model; after the root list is sorted, before any item is built.
    TNotifyEvent OnAvantRemplissage;
    // Sender: the popup menu; once the menu is filled.
    TNotifyEvent OnApresRemplissage;

    // S's caption, click, shortcut, picture and tag into D, its visibility by EstVisible,
    // its enabled flag, a copy of its own sub-menu pictures, and copies of its children.
    virtual void CopierMenuItem(TMenuItem* S, TMenuItem* D);
    // Visible, and every ancestor visible and enabled.
    virtual bool EstVisible(TMenuItem* AItem);
    // A plain item owned by AOwner, or by the popup menu when null.
    virtual TMenuItem* CreerMenuItem(TComponent* AOwner);

    // What the popup runs before it shows: the menu's items thrown away and rebuilt.
    void Remplir(TObject* Sender);

private:
    void ConstruireEntree(TMenuContextuelItem* E);
    void AppliquerImages(TMenuContextuelItem* E, TMenuItem* I);
    TMenuItem* Separateur();

    TKtPopupMenu* FPopupMenu; // not owned
    std::unique_ptr<TListeMenuContextuelItem> FListe;
};
