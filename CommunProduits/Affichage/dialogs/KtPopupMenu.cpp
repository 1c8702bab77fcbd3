/*
 * Shows an owner-drawn popup menu that gains a search entry on top once it holds more clickable
 * entries than a fixed limit. Popup drives one showing: the owner's event fills the items, a
 * recursive count decides on the search entry, then the inherited popup runs and the closing event
 * follows. Entries with a glyph carry a static painter as their advanced-draw handler, so drawing
 * them needs no state of the menu. The free functions at the end walk the same item tree, to count
 * it or to write it as HTML rows.
 */
#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/controls/I_SearchPopupMenuItem.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "platform/vcl/Images.h"

KT_CHAINE_RESSOURCE(RS_SearchItem, u"Chercher dans ce menu...");

KT_DEFINIR_CLASSE(TDrawMenuItem, TMenuItem)
KT_DEFINIR_CLASSE(TKtPopupMenu, TPopupMenu)

namespace {

constexpr TColor cFondGlypheBitmap = 0xF9F9F9;
constexpr TColor cFondSelectionInactif = 0xFBCB95;
constexpr TColor cFondSelection = 0xF7C891;

bool EstInactif(TOwnerDrawState AState) {
    return AState.Contient(odGrayed) || AState.Contient(odDisabled) || AState.Contient(odInactive);
}

// An entry that is disabled but not selected keeps the plain menu background; only its grey text,
// set in DessinerElement, tells it apart.
TColor FondElement(TOwnerDrawState AState) {
    if (!AState.Contient(odSelected)) return KtJeuxCouleurs::CouleurFondMenu();
    return EstInactif(AState) ? cFondSelectionInactif : cFondSelection;
}

} // namespace

TDrawMenuItem::TDrawMenuItem(TComponent* AOwner) : TMenuItem(AOwner) {}

TKtPopupMenu::TKtPopupMenu(TComponent* AOwner) : TPopupMenu(AOwner) {
    OwnerDraw = true;
}

TKtPopupMenu::~TKtPopupMenu() = default;

void TKtPopupMenu::Notification(TComponent* AComponent, TOperation AOperation) {
    TPopupMenu::Notification(AComponent, AOperation);
    // The entry can be freed while the menu lives on; clearing the pointer keeps EntreeRecherche
    // from returning a freed object.
    if (AOperation == opRemove && AComponent == FEntreeRecherche) FEntreeRecherche = nullptr;
}

void TKtPopupMenu::Popup(int32_t X, int32_t Y) {
    // Must run before the count below, since the handler may fill or empty the menu. A menu still
    // empty afterwards returns without the closing event.
    if (OnInitBeforePopup) OnInitBeforePopup(this);
    if (Items()->Count() == 0) return;
    // The limit also caps the walk: with 200 clickable entries the count stops at 16, which is
    // enough to be above 15. A search entry left by an earlier popup has a handler and counts too.
    if (KtPopupMenu::CompterEntreesCliquables(Items(), cEntreesSansRecherche) >
        cEntreesSansRecherche)
        PlacerEntreeRecherche();
    try {
        TPopupMenu::Popup(X, Y);
    } catch (...) {
        // The closing event is raised on a failed popup as well. The normal call stands outside
        // the try, so an exception from the closing handler itself does not raise the event twice.
        DoPopupClosed();
        throw;
    }
    DoPopupClosed();
}

void TKtPopupMenu::DoPopupClosed() {
    if (OnPopupClosed) OnPopupClosed(this);
}

void TKtPopupMenu::PlacerEntreeRecherche() {
    TMenuItem* racine = Items();
    // Reading item 0 needs a menu that is not empty, which Popup has checked. When the search
    // entry is already first, nothing new is created.
    if (racine->Items(0)->Tag != cMarqueRecherche) {
        TypeInfoChar glyphe;
        glyphe.CreateBasic(C_icon_search, clNone, efsNormal, rNormal);
        // Inserted at 0, with its line then at 1, so the former first entry moves to index 2.
        TDrawMenuItem* entree = AddGlyphMenuItem(
            RS_SearchItem.Texte(), glyphe, [this](TObject*) { OuvrirRecherche(); }, 0);
        entree->Tag = cMarqueRecherche;
        entree->FontStyle = TFontStyles{fsItalic};
        entree->AutoHotkeys = maManual;
        auto* ligne = Creer<TMenuItem>(this);
        ligne->Caption = cLineCaption;
        racine->Insert(1, ligne);
        FEntreeRecherche = entree;
    }
    // An older entry pushed down by items inserted above it leaves with its line; the menu
    // still owns both and frees them with itself.
    for (int32_t i = 2; i < racine->Count(); ++i) {
        // The search starts at 2 because 0 and 1 hold the current entry and its line.
        if (racine->Items(i)->Tag != cMarqueRecherche) continue;
        // The line goes first: deleting the entry before it would move the line down to index i.
        if (i + 1 < racine->Count() && racine->Items(i + 1)->IsLine()) racine->Delete(i + 1);
        racine->Delete(i);
        break;
    }
}

// Without the services or the search factory the click does nothing.
void TKtPopupMenu::OuvrirRecherche() {
    const Ref<IInstanciateursServicesComposants> services =
        I_InstanciateursServicesComposants::InstanciateursServicesComposants();
    if (!services) return;
    const Ref<IInstanciateurSearchPopupMenuItem> instanciateur =
        services->GetInstanciateurSearchPopupMenuItem();
    if (instanciateur) instanciateur->ChercherDansMenu(this);
}

TDrawMenuItem* TKtPopupMenu::AddMenuItem(const String& ACaption, TNotifyEvent AOnClick,
                                         int32_t APosition) {
    auto* item = Creer<TDrawMenuItem>(this);
    item->Caption = ACaption;
    item->OnClick = std::move(AOnClick);
    if (APosition == -1)
        Items()->Add(item);
    else
        Items()->Insert(APosition, item);
    return item;
}

TDrawMenuItem* TKtPopupMenu::AddGlyphMenuItem(const String& ACaption, const TypeInfoChar& AGlyphe,
                                              TNotifyEvent AOnClick, int32_t APosition) {
    TDrawMenuItem* item = AddMenuItem(ACaption, std::move(AOnClick), APosition);
    item->Glyphe = AGlyphe;
    // AddMenuItem attaches no painter, so a glyph given later to one of its entries is not drawn
    // by DessinerElement unless this handler is set too.
    item->OnAdvancedDrawItem = &TKtPopupMenu::DessinerElement;
    return item;
}

void TKtPopupMenu::DessinerElement(TObject* ASender, TCanvas* ACanvas, TRect ARect,
                                   TOwnerDrawState AState) {
    // Accepts a plain TMenuItem as well; the glyph and the font style apply only when the sender
    // is a TDrawMenuItem.
    auto* item = dynamic_cast<TMenuItem*>(ASender);
    if (!item || !ACanvas) return;
    ACanvas->Font()->SetColor(EstInactif(AState) ? clGrayText : clBlack);
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(FondElement(AState));
    ACanvas->FillRect(ARect);
    const TRect m = MargesContenuElementMenu(KtControlsUtils::DpiCourant());
    const int32_t colonne = ARect.Bottom - ARect.Top - m.Top + m.Bottom;
    TRect texte = ARect;
    // The text starts where the glyph rectangle ends, even for an entry without a glyph, so the
    // captions line up in one column.
    texte.Left += m.Left + colonne + m.Right;
    if (auto* dessine = dynamic_cast<TDrawMenuItem*>(item)) {
        if (dessine->Glyphe.Initialized()) {
            const TRect r{ARect.Left + m.Left, ARect.Top + m.Top,
                          ARect.Left + m.Left + colonne + m.Right, ARect.Bottom - m.Bottom};
            ACanvas->Brush()->SetStyle(bsClear);
            KtDrawTessFont::DessinerGlyphe(*ACanvas, r, dessine->Glyphe, taLeftJustify,
                                           taVerticalCenter, clNone);
        }
        ACanvas->Font()->SetStyle(dessine->FontStyle);
    }
    DessinerTexteDansRect(*ACanvas, texte, item->Caption, taLeftJustify, otLigneUnique | otPrefixe,
                          clNone);
}

std::unique_ptr<TBitmap> TKtPopupMenu::BitmapGlyphe(const TypeInfoChar& AGlyphe) {
    const int32_t cote = KtControlsUtils::HauteurCocheMenu();
    auto bitmap = std::make_unique<TBitmap>(cote, cote);
    TCanvas* canevas = bitmap->Canvas();
    canevas->Brush()->SetColor(cFondGlypheBitmap);
    canevas->FillRect(TRect{0, 0, cote, cote});
    KtDrawTessFont::DessinerGlyphe(*canevas, TRect{0, 0, cote, cote}, AGlyphe, taCenter,
                                   taVerticalCenter, clNone);
    // The colour is recorded, but the bitmap stays opaque on it: the layer's bitmaps are
    // drawn as they are.
    bitmap->SetTransparentColor(cFondGlypheBitmap);
    return bitmap;
}

namespace KtPopupMenu {

namespace {

// Enabled is not looked at: a disabled entry with a handler counts as clickable.
bool EstCliquable(const TMenuItem* AItem) {
    return AItem->Count() == 0 && AItem->OnClick && !AItem->IsLine();
}

// An invisible item is skipped with its whole branch, and an item with sub-items is never counted
// itself, only its descendants. The shared ACompte also stops the outer loops once a nested one
// passes the limit.
void Compter(const TMenuItem* AParent, int32_t ALimite, int32_t& ACompte) {
    for (int32_t i = 0; i < AParent->Count() && ACompte <= ALimite; ++i) {
        const TMenuItem* item = AParent->Items(i);
        if (!item->Visible) continue;
        if (item->Count() > 0)
            Compter(item, ALimite, ACompte);
        else if (EstCliquable(item))
            ++ACompte;
    }
}

constexpr char16_t cTexteLigne[] = u"-----------------";

String TexteElement(const TMenuItem* AItem) {
    if (AItem->IsLine()) return cTexteLigne;
    String texte = AItem->Caption;
    const size_t accelerateur = texte.find(u'&');
    // Only the first '&' goes: "&Ouvrir" gives "Ouvrir". It is removed before the escaping, whose
    // entities begin with '&' too.
    if (accelerateur != String::npos) texte.erase(accelerateur, 1);
    return KtHTMLUtils::EchapperHtml(texte);
}

// Each level adds 20 pixels, so an item at depth 2 gets 40. An item without handler or sub-items
// is styled as a heading, and the red of an invisible item wins over the grey of a disabled one.
String StyleCellule(const TMenuItem* AItem, int32_t AProfondeur, bool AInvisible, bool APremiere) {
    String style = u"padding-left: " + IntToStr(AProfondeur * 20) + u"px;";
    if (!AItem->OnClick && AItem->Count() == 0) style += u"text-align: center; font-weight: bold;";
    if (AInvisible)
        style += u"color: red;";
    else if (!AItem->Enabled)
        style += u"color: gray;";
    if (APremiere) style += u"border-top: 1px;";
    return style;
}

String StyleBloc(const TMenuItem* AItem) {
    const TMenuItem* parent = AItem->Parent();
    // The index is valid because AItem is itself among its parent's children.
    const bool dernier = parent && parent->Items(parent->Count() - 1) == AItem;
    String style = u"border-color: gray; padding-left: 5px; padding-right: 5px;";
    style +=
        dernier || AItem->Count() > 0 ? u"border-width: 0 1 1 1px;" : u"border-width: 0 1 0 1px;";
    return style;
}

// Writes the row of an item, then those of its children one level deeper. Invisibility is handed
// down, so a visible child of a hidden item is shown as invisible.
void EcrireLignes(const TMenuItem* AParent, int32_t AProfondeur, bool AInvisible, String& ALignes) {
    for (int32_t i = 0; i < AParent->Count(); ++i) {
        const TMenuItem* item = AParent->Items(i);
        const bool invisible = AInvisible || !item->Visible;
        // ALignes is shared by the whole recursion, so it is empty only for the very first row of
        // the table.
        String cellules =
            u"<td style=\"" + StyleCellule(item, AProfondeur, invisible, ALignes.empty()) +
            u"\"><div style=\"" + StyleBloc(item) + u"\">" + TexteElement(item) + u"</div></td>";
        if (item->ShortCut != scNone)
            cellules += u"<td>" + ShortCutToText(item->ShortCut) + u"</td>";
        ALignes += u"<tr>" + cellules + u"</tr>";
        EcrireLignes(item, AProfondeur + 1, invisible, ALignes);
    }
}

} // namespace

// A null root gives 0. For a limit of zero or more the result is at most ALimite + 1.
int32_t CompterEntreesCliquables(const TMenuItem* ARoot, int32_t ALimite) {
    int32_t compte = 0;
    if (ARoot) Compter(ARoot, ALimite, compte);
    return compte;
}

String MenuEnHtml(const TMenu* AMenu) {
    String lignes;
    if (AMenu) EcrireLignes(AMenu->Items(), 0, false, lignes);
    if (lignes.empty()) return String();
    return u"<table cellpadding=\"0\">" + lignes + u"</table>";
}

} // namespace KtPopupMenu
