#pragma once
// The search window of long popup menus: a small borderless window at the menu's popup point
// holding a smart-search edit filled with every clickable entry as its path ("A > B");
// choosing a result clicks that entry.

#include "CommunProduits/Affichage/controls/I_SearchPopupMenuItem.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"

#include <functional>

class TMenuItem;
class TObject;

extern const TChaineRessource RS_FindMenuItem; // "Chercher dans ce menu"
extern const TChaineRessource RS_Validate;     // "Validez avec la touche "Entrée""

class TInstanciateurSearchPopupMenuItem : public TObjetInterfacable,
                                          public virtual IInstanciateurSearchPopupMenuItem {
    KT_CLASSE(TInstanciateurSearchPopupMenuItem, TObjetInterfacable)
public:
    // Freed with its last reference.
    TInstanciateurSearchPopupMenuItem();

    // Shows the window modally; true when an entry was chosen (and clicked). A menu still
    // open is closed first, directly.
    bool ChercherDansMenu(TKtPopupMenu* AMenu) override;
};

namespace InstanciateurSearchPopupMenuItem {

// The clickable entries under ARoot as (path, item), in menu order: invisible, disabled and
// line items skipped with their sub-items, the search entry left out, each caption without its
// first "&".
using TAjoutCandidat = std::function<void(const String& AChemin, TMenuItem* AItem)>;
void ParcourirMenu(const TMenuItem* ARoot, const String& APrefixe, const TAjoutCandidat& AAjout);

} // namespace InstanciateurSearchPopupMenuItem
