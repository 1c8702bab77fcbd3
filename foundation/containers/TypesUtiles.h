#pragma once
// Unit TypesUtiles: small helpers for dynamic arrays.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Objets.h"
#include "platform/rtl/TableauDynamique.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

// Declared by the unit; it holds no state.
class TDynArray : public TObject {
    KT_CLASSE(TDynArray, TObject)
};

namespace TypesUtiles {

using TTableauCardinaux = plateforme::TTableauDynamique<Cardinal>;
using TTableauChaines = plateforme::TTableauDynamique<String>;

// A new array copied from the values (version numbers are built so).
TTableauCardinaux TableauCardinaux(std::span<const Cardinal> AValeurs);
TTableauCardinaux TableauCardinaux(std::initializer_list<Cardinal> AValeurs);

TTableauChaines TableauChaines(std::span<const String> AValeurs);
TTableauChaines TableauChaines(std::initializer_list<String> AValeurs);

// A copy in which no string shares its buffer with the source, so that it can be handed
// to another thread.
TTableauChaines CopieTableauChainesUniques(const TTableauChaines& ATableau);

// The reference count of the array; 0 for an absent array.
template <class T>
int32_t NombreReferences(const plateforme::TTableauDynamique<T>& ATableau) noexcept {
    return ATableau.NombreReferences();
}

// The non-empty strings joined, the separator standing only between two of them.
String JoindreNonVides(std::span<const String> AChaines, std::u16string_view ASeparateur);

} // namespace TypesUtiles
