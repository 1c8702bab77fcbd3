#pragma once
// The toolkit's popup menu: the class library's one with an event before it shows (the owner
// fills or refreshes the items there) and one after it closed, a first entry that opens a
// search over the entries once the menu holds more than 15 clickable ones, entries that carry
// an icon-font glyph and a font style and paint themselves, the item tree as an HTML table
// and a glyph as a menu picture.

#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Menus.h"

#include <cstdint>
#include <memory>

class TBitmap;

extern const TChaineRessource RS_SearchItem; // "Chercher dans ce menu..."

// A menu entry with an icon-font glyph (none by default) and the font style its caption is
// drawn with.
class TDrawMenuItem : public TMenuItem {
    KT_CLASSE(TDrawMenuItem, TMenuItem)
public:
    explicit TDrawMenuItem(TComponent* AOwner);

    TypeInfoChar Glyphe;
    TFontStyles FontStyle;
};

class TKtPopupMenu : public TPopupMenu {
    KT_CLASSE(TKtPopupMenu, TPopupMenu)
public:
    // The tag of the search entry, which no other entry may carry.
    static constexpr intptr_t cMarqueRecherche = INT32_MIN;
    // More clickable entries than this bring the search entry.
    static constexpr int32_t cEntreesSansRecherche = 15;

    explicit TKtPopupMenu(TComponent* AOwner);
    ~TKtPopupMenu() override;

    // OnInitBeforePopup, then nothing more for an empty menu; otherwise the search entry
    // put on top when due, the class library's popup, and DoPopupClosed whatever happened.
    void Popup(int32_t X, int32_t Y) override;
    virtual void DoPopupClosed();

    // An entry owned by the menu, appended at the root for -1, else inserted there.
    TDrawMenuItem* AddMenuItem(const String& ACaption, TNotifyEvent AOnClick,
                               int32_t APosition = -1);
    // The same with a glyph, painted by the menu's own painter.
    TDrawMenuItem* AddGlyphMenuItem(const String& ACaption, const TypeInfoChar& AGlyphe,
                                    TNotifyEvent AOnClick, int32_t APosition = -1);
    // The search entry; null until a popup needed it.
    TDrawMenuItem* EntreeRecherche() const { return FEntreeRecherche; }

    // A new opaque bitmap of the menu check-mark height, the glyph centred on the menu
    // background.
    static std::unique_ptr<TBitmap> BitmapGlyphe(const TypeInfoChar& AGlyphe);
    // The painter of glyph entries (advanced-draw handler).
    static void DessinerElement(TObject* ASender, TCanvas* ACanvas, TRect ARect,
                                TOwnerDrawState AState);

    TNotifyEvent OnInitBeforePopup;
    TNotifyEvent OnPopupClosed;

protected:
    void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
    void PlacerEntreeRecherche();
    void OuvrirRecherche();

    TDrawMenuItem* FEntreeRecherche = nullptr; // owned as a component of the menu
};

namespace KtPopupMenu {

// The clickable entries under ARoot (visible, without sub-items, with a click handler, not a
// line), invisible branches skipped; the walk stops once the count passes ALimite.
int32_t CompterEntreesCliquables(const TMenuItem* ARoot, int32_t ALimite);
// The item tree as an HTML table, one row per item depth first; empty without items.
String MenuEnHtml(const TMenu* AMenu);

} // namespace KtPopupMenu
