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
#include <vector>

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

// A dynamic array's block: its reference count, its length, then where its elements' images
// lie. A block is one of three kinds:
//   - made by CreerBlocTableau: the elements follow the header, zero-filled when made;
//   - a byte array's block holding its own vector (AdopterOctets): taken whole, without a copy
//     (PrendreOctets) by the last holder, or read in place (OctetsDuBloc);
//   - a byte array lent for the length of one call (PreterOctets): the elements are the
//     lender's, who calls FinirPret before the call returns; a block still held then takes a
//     copy of them.
struct TBlocTableau {
    std::atomic<int64_t> References;
    int64_t Longueur;
    uint8_t* Donnees = nullptr;
    std::vector<uint8_t> Octets; // the adopted vector, empty for the other kinds
    const std::vector<uint8_t>* Pret = nullptr;

    uint8_t* Elements() { return Donnees; }
};
// The elements that follow the header stay aligned as their images need.
static_assert(sizeof(TBlocTableau) % 8 == 0);

// A block of ALongueur elements of ATailleElement bytes, one reference; raises
// EOutOfMemory when the size overflows.
TBlocTableau* CreerBlocTableau(int64_t ALongueur, uint32_t ATailleElement);
void AjouterReferenceBloc(TBlocTableau* ABloc);
// Drops one reference; true when it was the last: the caller finalises the elements and
// calls DetruireBloc.
bool RelacherBloc(TBlocTableau* ABloc);
void DetruireBloc(TBlocTableau* ABloc);

// A byte array's block over AOctets, moved in (one reference); null for an empty array, as
// every empty array's image.
TBlocTableau* AdopterOctets(std::vector<uint8_t>&& AOctets);
// A block over the lender's bytes, which must stay as they are until FinirPret.
TBlocTableau* PreterOctets(const std::vector<uint8_t>& AOctets);
// The lender's end of the loan: a block still held by another than the lender copies the bytes
// it was lent and owns them from then on.
void FinirPret(TBlocTableau* ABloc);
// The vector of an adopted block, or null.
const std::vector<uint8_t>* OctetsDuBloc(TBlocTableau* ABloc);
// Reads the byte-array image at AImage into AValeur and releases it (the slot left null):
// an adopted block held by this image alone gives its vector, any other is copied.
void PrendreOctets(void* AImage, std::vector<uint8_t>& AValeur);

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
