#pragma once
// Images of values: a value as the declared layout holds it (see TInfosType::TailleDeclaree)
// in a call frame, a record image or a dynamic-array block. Ordinals, floats, sets and static
// arrays are their bytes; strings, dynamic arrays, interfaces and objects are 8-byte
// references:
//   string: null for the empty string, else a counted TChaineImage (shared text);
//   dynamic array: null when empty, else a counted TBlocTableau holding its elements' images;
//   interface: the object's IInterface, counted; object: its TObject, not owned;
//   open array: a TTableauOuvertImage.
// The serialisers of service descriptions handle images only; the typed code of generated
// implementations converts between our C++ values and them.

#include "platform/rtl/InfosTypes.h"

#include <atomic>
#include <cstdint>
#include <string_view>

namespace plateforme {

struct TChaineImage;

// The text of a string image (the 8-byte slot at AImage).
const String& TexteChaine(const void* AImage);
// Replaces the string at ADestination with a new one holding the text.
void AffecterTexteChaine(void* ADestination, std::u16string_view ATexte);
// Counted copy of the string at ASource over the one at ADestination.
void AffecterChaine(void* ADestination, const void* ASource);
// Releases the string and leaves the slot null.
void LibererChaine(void* AImage);

// A dynamic array's block: its reference count, its length, then its elements' images,
// zero-filled when made.
struct TBlocTableau {
    std::atomic<int64_t> References;
    int64_t Longueur;
    uint8_t* Elements() { return reinterpret_cast<uint8_t*>(this + 1); }
};
static_assert(sizeof(TBlocTableau) == 16);

// A block of ALongueur elements of ATailleElement bytes, one reference; raises
// EOutOfMemory when the size overflows.
TBlocTableau* CreerBlocTableau(int64_t ALongueur, uint32_t ATailleElement);
void AjouterReferenceBloc(TBlocTableau* ABloc);
// Drops one reference; true when it was the last: the caller finalises the elements and
// calls DetruireBloc.
bool RelacherBloc(TBlocTableau* ABloc);
void DetruireBloc(TBlocTableau* ABloc);

struct TTableauOuvertImage {
    void* PtrValeurs = nullptr;
    int64_t TailleMoinsUn = -1; // the highest index, -1 when empty
};
static_assert(sizeof(TTableauOuvertImage) == 16);

// Conversions between a C++ value (AValeur, of the described type) and its image. Writing
// expects an empty (zero) image; reading replaces the C++ value. Types without declared
// layout, and arrays of Boolean, raise ENotSupportedException.
void EcrireImage(PTypeInfo AType, const void* AValeur, void* AImage);
void LireImage(PTypeInfo AType, const void* AImage, void* AValeur);
// Finalises an image (objects are not freed) and zero-fills it.
void LibererImage(PTypeInfo AType, void* AImage);
// Whether the type's images hold references (strings, arrays, interfaces, records of them).
bool ImageGeree(PTypeInfo AType);

} // namespace plateforme
