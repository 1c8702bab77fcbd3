#pragma once
// The two-list transfer as its owners drive it: the chosen elements in order on the
// destination side, the others in ascending order on the origin side. The control that
// implements it is a component: the interface counts no reference and the control lives as
// long as its owner. No operation fires an event; only those that say so refresh the lists.

#include "foundation/containers/GenericsEnsemble.h"
#include "foundation/containers/GenericsListe.h"
#include "foundation/declarations/TypesTransfertKorva.h"
#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Persistant.h"

#include <cstdint>

class TKtSkinTransfert;

class ITransfertOrigineDestination : public virtual IInterface {
    KT_INTERFACE(ITransfertOrigineDestination, "{1FDD3AB9-0B33-4F9B-A143-23041FC1C1DA}")
public:
    // Copies.
    virtual TypeEnsemble<Cardinal> GetOrigine() = 0;
    virtual TypeListe<Cardinal> GetDestination() = 0;
    // The selected data lines of the destination list, from 1.
    virtual TypeEnsemble<Cardinal> GetSelectionDestination() = 0;
    // The element at index ADe goes to index AVers (negative: from the end); ERangeError
    // "Erreur de vérification d'étendue" out of range, the destination unchanged.
    virtual void DeplacerDestination(int32_t ADe, int32_t AVers) = 0;
    // Ascending order without a comparison.
    virtual void TrierDestination(const TComparaisonElements& AComparaison) = 0;
    // Appended without a duplicate check.
    virtual void AjouterDestination(Cardinal AElement) = 0;
    // True when the element was not in the origin yet.
    virtual bool AjouterOrigine(Cardinal AElement) = 0;
    // Both sides, both selections and both lists' column infos emptied.
    virtual void Vider() = 0;
    // The buttons, the lines of both lists, then the column widths.
    virtual void Actualiser() = 0;
    // To the destination when not there yet, else into the origin; True when added, and
    // then Actualiser with AActualiser.
    virtual bool Ajouter(Cardinal AElement, bool AEnDestination, bool AActualiser) = 0;
    // From the side that holds it, the selection kept on the same elements; no refresh.
    virtual void Retirer(Cardinal AElement) = 0;
    // The destination's arrow buttons show only with a handler.
    virtual void SetOnMoveItem(const TTriEvent& AHandler) = 0;
    virtual void SetLibellesBoutonsTout(const String& ATous, const String& AAucun) = 0;
    // A column info (TAbstractInfoColonne) for one list, owned by it; anything else is ignored.
    virtual void AjouterColonne(bool AEnDestination, TObject* AColonne) = 0;
    virtual void ViderColonnes() = 0;
    // Each list of several columns gets them all in column group 1, titled by the first
    // non-empty long title.
    virtual void GrouperColonnes() = 0;
    virtual TKtSkinTransfert* GetControle() = 0;
    virtual void SetOnListeChange(const TNotifyEvent& AHandler) = 0;
    virtual void SetSurRequetePassage(const TRequetePassage& AHandler) = 0;
    virtual void SetSurRequeteTransfert(const TRequeteTransfert& AHandler) = 0;
    virtual void SetOnAcceptMove(const TTriAcceptEvent& AHandler) = 0;
    virtual void SetSurInfoDragDestination(const TChaineEvent& AHandler) = 0;
    virtual void SetSurInfoDragOrigine(const TChaineEvent& AHandler) = 0;
    virtual void SetSurPassageVersOrigine(const TPassageEvent& AHandler) = 0;
    virtual void SetSurPassageVersDestination(const TPassageEvent& AHandler) = 0;
    virtual void SetSurAutoriserBoutonHaut(const TRequeteAutoriser& AHandler) = 0;
    virtual void SetSurAutoriserBoutonBas(const TRequeteAutoriser& AHandler) = 0;

protected:
    ~ITransfertOrigineDestination() = default;
};
