#pragma once
// Transfers between the two lists of a chooser: the origin list and the selection, and the
// events through which the owner of a two-list transfer answers its questions. Elements are
// numbers the owner gives; the transfer never knows what they stand for.

#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>
#include <functional>
#include <vector>

class TObject;

enum TypeListeSelection : uint8_t {
    Origine,
    Destination,
};
KT_INFOS_ENUMERATION(TypeListeSelection, Origine, Destination)

enum TypeRequete : uint8_t {
    SelecVersOrig,
    SelecVersDest,
    ToutVersOrig,
    ToutVersDest,
};
KT_INFOS_ENUMERATION(TypeRequete, SelecVersOrig, SelecVersDest, ToutVersOrig, ToutVersDest)

// Whether one element may pass in the direction of the request.
using TRequetePassage =
    std::function<bool(TObject* Sender, Cardinal AElement, TypeRequete ATypeRequete)>;
// Whether a transfer goes ahead: the candidate lines and the accepted elements.
using TRequeteTransfert =
    std::function<bool(TObject* Sender, Cardinal Demandes, Cardinal Accordes)>;
// Move the first element to the place of the second.
using TTriEvent =
    std::function<void(TObject* Sender, Cardinal NouvelElementInf, Cardinal NouvelElementSup)>;
// Whether a line may be dragged from one 0-based position to another.
using TTriAcceptEvent = std::function<bool(TObject* Sender, int32_t AOldPos, int32_t ANewPos)>;
// The elements that passed, in ascending order.
using TPassageEvent =
    std::function<void(TObject* Sender, const std::vector<Cardinal>& AListeElements)>;
using TRequeteAutoriser = std::function<bool(TObject* Sender)>;
// A three-way comparison of two elements (negative, zero, positive).
using TComparaisonElements = std::function<int(const Cardinal& A, const Cardinal& B)>;

namespace TypesTransfertKorva {

// True for the two requests that move only the selected items.
bool RequeteSurSelection(TypeRequete ARequete);

} // namespace TypesTransfertKorva
