/*
 * Merges descriptions of menus into a menu bar and takes them out again. ConstruireMenus walks
 * down the parents of each description, reusing those it finds by caption, and hangs the actions
 * under the last one; InsererElement places each new item by the order ComparerElements defines.
 * What gets created is recorded in the caller's row, which SupprimerMenusLigne later undoes
 * backwards. A created parent carries an action whose update derives its visibility from its
 * children, so the bar follows them once ActualiserActionsMenu or another update reaches it.
 */
#include "administration/mainwindow/UtilitairesAffichageDarudEreradu.h"

#include "administration/servers/ServicesWindowsServeurAdministre.h"
#include "platform/rtl/ComparaisonLocale.h"
#include "platform/vcl/Menus.h"

KT_DEFINIR_CLASSE(TActionVerifierFilsVisible, TAction)

TActionVerifierFilsVisible::TActionVerifierFilsVisible(TComponent* AOwner, const String& ACaption,
                                                       TMenuItem* AMenuItem)
    : TAction(AOwner), FCaption(ACaption), FMenuItem(AMenuItem) {
    SetCaption(ACaption);
    // A handler, even an empty one, keeps the item enabled and counts as its click.
    OnExecute = [](TObject*) {};
}

bool TActionVerifierFilsVisible::Update() {
    TAction::Update();
    // Set again after the inherited update, so that a caption changed there does not last.
    SetCaption(FCaption);
    if (!FMenuItem) return true;
    bool visible = false;
    // Each child is updated before its Visible is read, since the old value may be stale; a nested
    // parent made here thereby examines its own children in turn. With no child at all, the item
    // is hidden.
    for (int32_t i = 0; i < FMenuItem->Count() && !visible; ++i) {
        TMenuItem* enfant = FMenuItem->Items(i);
        enfant->InitiateAction();
        visible = enfant->Visible && !enfant->IsLine();
    }
    if (visible != Visible()) {
        SetVisible(visible);
        // The bar reads the tree each time it is drawn: re-arranging the lines is enough.
        if (TMenuItem* pere = FMenuItem->Parent()) pere->RethinkLines();
    }
    return true;
}

namespace UtilitairesAffichageDarudEreradu {

namespace {

bool AUnGestionnaire(const TMenuItem* AItem) {
    if (AItem->OnClick) return true;
    const TBasicAction* action = AItem->Action();
    return action && action->OnExecute;
}

// Keeps the low eight bits: 256 becomes 0, and -1 becomes 255, which sorts last.
uint8_t Octet(int32_t AGroupe) {
    return static_cast<uint8_t>(AGroupe);
}

TMenuItem* CreerLigne(TMenuItem* APere, int32_t AGroupe) {
    auto* ligne = Creer<TMenuItem>(APere);
    // The caption is what makes the item a separator, so it must be set before InsererElement
    // compares it.
    ligne->Caption = cLineCaption;
    InsererElement(APere, ligne, AGroupe);
    return ligne;
}

} // namespace

// Not a symmetric order: a new separator goes ahead of everything in its group, even another
// separator. Take a group holding Alpha and Gamma, both with handlers. A separator lands before
// Alpha; Beta, inserted next with a handler, passes the separator and Alpha and stops at Gamma,
// giving separator, Alpha, Beta, Gamma.
int32_t ComparerElements(const TMenuItem* X, int32_t AGroupe, const TMenuItem* Y) {
    const uint8_t gx = Octet(AGroupe);
    const uint8_t gy = Y->GroupIndex;
    if (gx != gy) return gx < gy ? -1 : 1;
    if (X->IsLine()) return -1;
    if (Y->IsLine()) return 1;
    if (!AUnGestionnaire(X) && X->Count() == 0) return -1;
    if (AUnGestionnaire(Y) || Y->Count() > 0) {
        const int c = plateforme::ComparerChainesLocaleSansCasse(X->Caption, Y->Caption);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    return 1;
}

void InsererElement(TMenuItem* APere, TMenuItem* AItem, int32_t AGroupe) {
    int32_t position = -1;
    for (int32_t i = 0; i < APere->Count(); ++i) {
        const TMenuItem* y = APere->Items(i);
        if (y == AItem) continue;
        if (ComparerElements(AItem, AGroupe, y) == -1) {
            position = i;
            break;
        }
    }
    if (position < 0)
        APere->Add(AItem);
    else
        APere->Insert(position, AItem);
    // The comparison takes the group as an argument, so the item itself only receives it once
    // placed.
    AItem->GroupIndex = Octet(AGroupe);
}

void ConstruireMenus(TMainMenu* AMenu, const TypeTabInfosMenus& AInfos, TypeLigneMenus& ALigne,
                     int32_t AImageBouclier) {
    if (!AMenu) return;
    const bool bouclier =
        AImageBouclier >= 0 && !ServicesWindowsServeurAdministre::EstAdministrateurWindows();
    for (const TypeInfosMenus& infos : AInfos) {
        TMenuItem* courant = AMenu->Items();
        for (const TypeInfosMenuPere& pere : infos.MenusPeres) {
            // A parent already there is reused and not recorded, so it stays in the row that
            // created it.
            TMenuItem* trouve = courant->Find(pere.Caption);
            if (!trouve) {
                if (pere.BREAK) ALigne.push_back(CreerLigne(courant, pere.GroupIndex));
                trouve = Creer<TMenuItem>(courant);
                trouve->Caption = pere.Caption;
                // The action comes before the insertion: its handler makes the item sort by
                // caption, whereas a childless item without one would go ahead of its group.
                trouve->SetAction(Creer<TActionVerifierFilsVisible>(trouve, pere.Caption, trouve));
                InsererElement(courant, trouve, pere.GroupIndex);
                ALigne.push_back(trouve);
            }
            courant = trouve;
        }
        for (const TypeAction& action : infos.Actions) {
            // A null action is skipped together with its separator.
            if (!action.Action) continue;
            // Options are tested bit by bit: 1 is OFM_Break, 2 is OFM_Elevation, 3 is both. The
            // separator takes the action's group and so heads that group.
            if (action.Options & (1u << OFM_Break))
                ALigne.push_back(CreerLigne(courant, action.Action->GroupIndex()));
            auto* item = Creer<TMenuItem>(courant);
            item->SetAction(action.Action);
            if ((action.Options & (1u << OFM_Elevation)) && bouclier)
                item->ImageIndex = AImageBouclier;
            InsererElement(courant, item, action.Action->GroupIndex());
            ALigne.push_back(item);
        }
    }
    // Brings the visibility of the second level up to date before the lines are arranged around
    // it.
    TMenuItem* barre = AMenu->Items();
    for (int32_t i = 0; i < barre->Count(); ++i) {
        TMenuItem* haut = barre->Items(i);
        for (int32_t k = 0; k < haut->Count(); ++k)
            haut->Items(k)->InitiateAction();
        haut->RethinkLines();
    }
}

void SupprimerMenusLigne(TypeLigneMenus& ALigne) {
    // Parents were recorded before their children, so going backwards empties a parent before its
    // own turn; going forwards, it would still have children and be skipped.
    for (auto it = ALigne.rbegin(); it != ALigne.rend(); ++it) {
        TMenuItem* item = *it;
        // Its own children went before it; what remains belongs to another row.
        if (item->Count() > 0) continue;
        if (TMenuItem* pere = item->Parent()) pere->Remove(item);
        item->Free();
    }
    // The row still holds pointers to freed items, which a second call must not meet.
    ALigne.clear();
}

void ActualiserActionsMenu(TMainMenu* AMenu) {
    if (!AMenu) return;
    TMenuItem* barre = AMenu->Items();
    for (int32_t i = 0; i < barre->Count(); ++i)
        barre->Items(i)->InitiateAction();
}

} // namespace UtilitairesAffichageDarudEreradu
