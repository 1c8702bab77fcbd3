/*
 * Rebuilds the items of a popup menu from a sorted list of entries each time the menu is about to
 * open. The constructor hooks Remplir to the menu's pre-popup event; Remplir empties the menu,
 * sorts the entries and has ConstruireEntree turn each one into a new item. Plain entries are
 * copied from the item they refer to, children included, while sub-menu entries gather copies of
 * several items under a new parent. Pictures are settled last, since they depend on the copied
 * number and on the sources' enabled state. Visibility, captions and enabled flags are read from
 * the source items at build time, so changes made to them between two openings show at the next
 * one.
 */
#include "CommunProduits/Affichage/dialogs/MenuContextuel.h"

#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/ListesImages.h"
#include "platform/vcl/Menus.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TMenuContextuelItem, TObject)
KT_DEFINIR_CLASSE(TListeMenuContextuelItem, TObject)
KT_DEFINIR_CLASSE(TMenuContextuel, TObjetInterfacable)

namespace {

// The entry order. Groups and order numbers compare as the unsigned numbers they are (a
// signed difference would wrap for values 2^31 apart and break the sort).
template <class T>
int Comparer(T A, T B) {
    return A < B ? -1 : A > B ? 1 : 0;
}

// The caption decides only between entries with the same group and order number. It is the shown
// caption, read at each comparison, so renaming a source item can move such an entry at the next
// sort.
int ComparerEntrees(const TMenuContextuelItem& A, const TMenuContextuelItem& B) {
    if (int r = Comparer(A.Groupe, B.Groupe)) return r;
    if (int r = Comparer(A.Rang, B.Rang)) return r;
    return plateforme::ComparerChainesLocaleSansCasse(A.CaptionAffichee(), B.CaptionAffichee());
}

} // namespace

// --- one entry --------------------------------------------------------------------------------

TMenuContextuelItem::TMenuContextuelItem(TMenuItem* AMenuItem, uint32_t AGroupe, uint32_t ARang,
                                         int32_t AImageInd, int32_t AImageEna,
                                         const String& ACaption)
    : MenuItem(AMenuItem), Groupe(AGroupe), Rang(ARang), FCaption(ACaption), ImageIndex(AImageInd),
      ImageIndexDesactive(AImageEna) {}

// Defined here, where TListeMenuContextuelItem is a complete type: the header only has it declared
// ahead of this class, and unique_ptr needs the full type to delete the list.
TMenuContextuelItem::~TMenuContextuelItem() = default;

TListeMenuContextuelItem* TMenuContextuelItem::CreerListeSousMenus() {
    if (!FListeSousMenus) FListeSousMenus = std::make_unique<TListeMenuContextuelItem>();
    return FListeSousMenus.get();
}

bool TMenuContextuelItem::Visible() const {
    return MenuItem ? MenuItem->Visible : true;
}

void TMenuContextuelItem::SetVisible(bool AValue) {
    if (MenuItem) MenuItem->Visible = AValue;
}

bool TMenuContextuelItem::Enabled() const {
    return MenuItem ? MenuItem->Enabled : true;
}

void TMenuContextuelItem::SetEnabled(bool AValue) {
    if (MenuItem) MenuItem->Enabled = AValue;
}

String TMenuContextuelItem::CaptionAffichee() const {
    if (!FCaption.empty()) return FCaption;
    return MenuItem ? MenuItem->Caption : String();
}

// --- the list ---------------------------------------------------------------------------------

TListeMenuContextuelItem::TListeMenuContextuelItem() = default;
TListeMenuContextuelItem::~TListeMenuContextuelItem() = default;

TMenuContextuelItem* TListeMenuContextuelItem::Ajouter(TMenuItem* AMenuItem, uint32_t AGroupe,
                                                       uint32_t ARang, const String& ACaption,
                                                       int32_t AImageInd, int32_t AImageEna) {
    // Each entry has its own allocation, so the pointer returned stays valid when the vector grows
    // or Trier reorders it.
    FElements.push_back(std::make_unique<TMenuContextuelItem>(AMenuItem, AGroupe, ARang, AImageInd,
                                                              AImageEna, ACaption));
    return FElements.back().get();
}

TMenuContextuelItem* TListeMenuContextuelItem::GetElements(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) throw EListError(Format(RS_ListIndexError, {AIndex}));
    return FElements[size_t(AIndex)].get();
}

void TListeMenuContextuelItem::Trier() {
    // The stable sort keeps entries that compare equal in their present order, so they don't swap
    // places from one opening to the next.
    std::stable_sort(FElements.begin(), FElements.end(),
                     [](const auto& A, const auto& B) { return ComparerEntrees(*A, *B) < 0; });
}

// --- the model --------------------------------------------------------------------------------

TMenuContextuel::TMenuContextuel(TKtPopupMenu* APopupMenu)
    : TObjetInterfacable(false), FPopupMenu(APopupMenu),
      FListe(std::make_unique<TListeMenuContextuelItem>()) {
    FPopupMenu->OnInitBeforePopup = [this](TObject* S) { Remplir(S); };
}

TMenuContextuel::~TMenuContextuel() = default;

TMenuContextuelItem* TMenuContextuel::AjouterMenuItem(TMenuItem* AMenuItem, uint32_t AGroupe,
                                                      uint32_t ARang) {
    // The count covers the entries of all groups: with three entries present, a 0 becomes 3, and
    // the first entry keeps 0. An explicit 3 in the same group would tie with it and be ordered by
    // caption.
    const uint32_t rang = ARang == 0 ? uint32_t(FListe->Count()) : ARang;
    return FListe->Ajouter(AMenuItem, AGroupe, rang, String(), -1, -1);
}

TMenuItem* TMenuContextuel::CreerMenuItem(TComponent* AOwner) {
    return Creer<TMenuItem>(AOwner ? AOwner : FPopupMenu);
}

bool TMenuContextuel::EstVisible(TMenuItem* AItem) {
    if (!AItem || !AItem->Visible) return false;
    // Copies are detached from the source's parents, so what a hidden or disabled parent would
    // have blocked must be worked out here. The item's own Enabled is not tested: a disabled item
    // is still shown, as disabled.
    for (TMenuItem* p = AItem->Parent(); p; p = p->Parent())
        if (!p->Visible || !p->Enabled) return false;
    return true;
}

void TMenuContextuel::CopierMenuItem(TMenuItem* S, TMenuItem* D) {
    if (!S || !D) return;
    D->Caption = S->Caption;
    D->OnClick = S->OnClick;
    D->ShortCut = S->ShortCut;
    D->ImageIndex = S->ImageIndex;
    D->Tag = S->Tag;
    D->Visible = EstVisible(S);
    D->Enabled = S->Enabled;
    // D gets its own list, owned by D, rather than sharing the source's.
    if (S->SubMenuImages) {
        auto* images = Creer<TImageList>(D);
        images->Assign(S->SubMenuImages);
        D->SubMenuImages = images;
    }
    // Recurses through the whole source tree. Each child goes through EstVisible in turn, so the
    // children of a disabled source are copied as hidden.
    for (int32_t i = 0; i < S->Count(); ++i) {
        TMenuItem* enfant = CreerMenuItem(FPopupMenu);
        D->Add(enfant);
        CopierMenuItem(S->Items(i), enfant);
    }
}

TMenuItem* TMenuContextuel::Separateur() {
    TMenuItem* ligne = CreerMenuItem(FPopupMenu);
    ligne->Caption = cLineCaption;
    return ligne;
}

void TMenuContextuel::Remplir(TObject*) {
    TMenuItem* racine = FPopupMenu->Items();
    racine->Clear();
    FListe->Trier();
    // Entries the handler adds to the root list are built in this pass, as the loop reads Count
    // afterwards, but they stay at the end until the next sort.
    if (OnAvantRemplissage) OnAvantRemplissage(this);
    if (!FPopupMenu->Images) FPopupMenu->Images = FListe->ImageList;
    for (int32_t i = 0; i < FListe->Count(); ++i) {
        TMenuContextuelItem* e = FListe->GetElements(i);
        // Relies on the sort having put equal groups side by side: groups 1, 1, 2 give one line,
        // before the third entry.
        if (i > 0 && e->Groupe != FListe->GetElements(i - 1)->Groupe) racine->Add(Separateur());
        ConstruireEntree(e);
    }
    if (OnApresRemplissage) OnApresRemplissage(FPopupMenu);
}

void TMenuContextuel::ConstruireEntree(TMenuContextuelItem* E) {
    TMenuItem* item = CreerMenuItem(FPopupMenu);
    FPopupMenu->Items()->Add(item);
    if (E->EstSousMenu()) {
        TListeMenuContextuelItem* sous = E->ListeSousMenus();
        sous->Trier();
        bool visible = false;
        for (int32_t i = 0; i < sous->Count(); ++i) {
            TMenuContextuelItem* se = sous->GetElements(i);
            if (i > 0 && se->Groupe != sous->GetElements(i - 1)->Groupe) item->Add(Separateur());
            TMenuItem* sousItem = CreerMenuItem(FPopupMenu);
            item->Add(sousItem);
            CopierMenuItem(se->MenuItem, sousItem);
            visible = visible || (se->MenuItem && se->MenuItem->Visible);
            AppliquerImages(se, sousItem);
        }
        // A sub-menu with no sub-entries, or whose source items all have Visible off, is hidden
        // rather than opening on nothing.
        item->Visible = visible;
    } else {
        CopierMenuItem(E->MenuItem, item);
    }
    // Must follow CopierMenuItem, which writes the source's caption over the item's. For a
    // sub-menu entry this is the only place the caption is set.
    item->Caption = E->CaptionAffichee();
    AppliquerImages(E, item);
}

void TMenuContextuel::AppliquerImages(TMenuContextuelItem* E, TMenuItem* I) {
    // The entry's own number wins; with -1 a plain entry keeps its source's number, and a sub-menu
    // entry leaves the item's as it is.
    if (E->ImageIndex != -1)
        I->ImageIndex = E->ImageIndex;
    else if (!E->EstSousMenu() && E->MenuItem)
        I->ImageIndex = E->MenuItem->ImageIndex;
    // Without a normal picture the disabled one isn't used either.
    if (I->ImageIndex == -1) return;
    bool actif = false;
    // A sub-menu counts as enabled as soon as one of its source items is; the loop stops at the
    // first found.
    if (E->EstSousMenu()) {
        const TListeMenuContextuelItem* sous = E->ListeSousMenus();
        for (int32_t i = 0; i < sous->Count() && !actif; ++i)
            actif = sous->GetElements(i)->MenuItem && sous->GetElements(i)->MenuItem->Enabled;
    } else {
        actif = E->MenuItem && E->MenuItem->Enabled;
    }
    // With pictures 4 and 9, a disabled entry shows 9. Entries made by AjouterMenuItem have -1
    // here, so they lose their picture while disabled unless ImageIndexDesactive is set
    // afterwards.
    if (!actif) I->ImageIndex = E->ImageIndexDesactive;
}
