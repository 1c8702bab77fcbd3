/*
 * Converts C++ values to and from their declared-layout images, and manages the counted strings
 * and array blocks that images refer to. EcrireImage, LireImage and LibererImage switch on the
 * type's kind and call themselves for the parts of arrays and records, down to plain bytes or one
 * reference. Each reference slot owns one count, so copying a slot adds a reference and finalising
 * it drops one. Byte arrays can skip the element copy through blocks that adopt or borrow a
 * vector.
 */
#include "platform/rtl/ImagesValeurs.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StockageRecycle.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace plateforme {

// The count starts at 1, for the slot that receives the new string. Several slots may share the
// text, so it is filled before the slot points to it and not changed afterwards: another text
// means another TChaineImage.
struct TChaineImage {
    std::atomic<int32_t> References{1};
    String Texte;
};

namespace {

// The slot itself, by reference, so that callers can replace or empty the pointer it holds; the
// const overload gives only the pointer.
TChaineImage*& Chaine(void* AImage) {
    return *static_cast<TChaineImage**>(AImage);
}
TChaineImage* Chaine(const void* AImage) {
    return *static_cast<TChaineImage* const*>(AImage);
}
TBlocTableau*& Bloc(void* AImage) {
    return *static_cast<TBlocTableau**>(AImage);
}

// Declared noreturn because callers go on without a return of their own: after a null
// OperationsTableau, the next line would dereference it.
[[noreturn]] void NonGere(PTypeInfo AType) {
    throw ENotSupportedException(u"Type sans disposition déclarée : " + String(AType->Name()));
}

uint8_t* Octets(void* p) {
    return static_cast<uint8_t*>(p);
}
const uint8_t* Octets(const void* p) {
    return static_cast<const uint8_t*>(p);
}

// The parts of a static array or a record, with their offsets in the value and in the image;
// a record with no declared layout is not handled.
template <typename TAction>
void PourChaquePartie(PTypeInfo AType, TAction AAction) {
    // The two offsets differ as soon as the sizes do. Where long double takes 16 bytes, element 2
    // of an array of them lies at 32 in the value and at 16 in the image. In a record of a Byte
    // and a string, the string's image is at 8, its alignment.
    if (AType->Kind == tkArray) {
        PTypeInfo e = AType->TypeBase;
        for (uint32_t i = 0; i < AType->NombreElements; ++i)
            AAction(e, size_t(i) * e->Taille, size_t(i) * e->TailleDeclaree);
        return;
    }
    if (AType->TailleDeclaree == 0) NonGere(AType);
    for (const TChampRecord& c : AType->ChampsRecord())
        AAction(c.Type, c.Offset, c.OffsetDeclare);
}

// Elements whose image is their own bytes, the same size in memory and in the image: a
// dynamic array of them is copied whole.
bool ElementsCopiesEnBloc(PTypeInfo AElement, size_t ATailleElement) {
    switch (AElement->Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkInt64:
    case tkPointer:
        // All three sizes must agree, the vector's stride included; otherwise one memcpy would
        // shift every element after the first.
        return AElement->Taille == AElement->TailleDeclaree && AElement->Taille == ATailleElement;
    default:
        return false;
    }
}

} // namespace

const String& TexteChaine(const void* AImage) {
    // A null slot has no String to refer to, so one shared empty text stands for it. For other
    // slots the reference lasts only as long as the string is held.
    static const String kVide;
    const TChaineImage* c = Chaine(AImage);
    return c ? c->Texte : kVide;
}

void AffecterTexteChaine(void* ADestination, std::u16string_view ATexte) {
    TChaineImage* nouvelle = nullptr;
    if (!ATexte.empty()) {
        nouvelle = new TChaineImage;
        nouvelle->Texte.assign(ATexte);
    }
    // The old string goes only once the new one is complete: ATexte may be a view of the text
    // being replaced, and a failed allocation leaves the destination as it was.
    LibererChaine(ADestination);
    Chaine(ADestination) = nouvelle;
}

void AffecterChaine(void* ADestination, const void* ASource) {
    TChaineImage* source = Chaine(ASource);
    // The new reference is taken before the old one is dropped. When both slots hold the same
    // string with a count of 1, it goes to 2 and back to 1; in the other order the string would be
    // deleted and then stored.
    if (source) source->References.fetch_add(1, std::memory_order_relaxed);
    LibererChaine(ADestination);
    Chaine(ADestination) = source;
}

void LibererChaine(void* AImage) {
    TChaineImage* c = std::exchange(Chaine(AImage), nullptr);
    // The count before the subtraction is returned, so 1 means the last holder. Acquire-release
    // makes the other holders' use of the text finish before the deletion.
    if (c && c->References.fetch_sub(1, std::memory_order_acq_rel) == 1) delete c;
}

TBlocTableau* CreerBlocTableau(int64_t ALongueur, uint32_t ATailleElement) {
    if (ALongueur < 0) throw EArgumentOutOfRangeException(u"Longueur de tableau négative");
    // The largest length for which header plus elements still fits in 64 bits. Dividing instead of
    // multiplying keeps the test itself from overflowing, and an element size of 0 counts as 1 to
    // avoid a division by zero.
    const uint64_t max = (std::numeric_limits<uint64_t>::max() - sizeof(TBlocTableau)) /
                         (ATailleElement == 0 ? 1 : ATailleElement);
    if (static_cast<uint64_t>(ALongueur) > max) throw EOutOfMemory(u"Mémoire insuffisante");
    const size_t taille = sizeof(TBlocTableau) + static_cast<size_t>(ALongueur) * ATailleElement;
    // Zeroed memory makes each element an empty image, null references included, which is what
    // EcrireImage expects to write over. The placement new below initialises the header only.
    void* memoire = std::calloc(1, taille);
    if (memoire == nullptr) throw EOutOfMemory(u"Mémoire insuffisante");
    auto* bloc = new (memoire) TBlocTableau{};
    bloc->References.store(1, std::memory_order_relaxed);
    bloc->Longueur = ALongueur;
    bloc->Donnees = reinterpret_cast<uint8_t*>(bloc + 1);
    return bloc;
}

namespace {
// A header alone, for the blocks whose bytes lie elsewhere: one or two per call that passes a
// byte array, their storage kept on the thread.
using StockageEnTetes = TStockageRecycle<TBlocTableau, 16, StockageBrut>;

// Tells the kinds apart without a separate field: only CreerBlocTableau points Donnees just behind
// the header. DetruireBloc relies on it, so Donnees must not be set to null or moved there in
// another kind of block.
bool EstEnTeteSeul(const TBlocTableau* ABloc) {
    return ABloc->Donnees != reinterpret_cast<const uint8_t*>(ABloc + 1);
}

TBlocTableau* CreerEnTete() {
    void* memoire = nullptr;
    try {
        memoire = StockageEnTetes::Prendre(sizeof(TBlocTableau));
    } catch (const std::bad_alloc&) {
        // Reported as the same exception that CreerBlocTableau raises, so callers have one failure
        // to handle.
        throw EOutOfMemory(u"Mémoire insuffisante");
    }
    auto* bloc = new (memoire) TBlocTableau{};
    bloc->References.store(1, std::memory_order_relaxed);
    return bloc;
}
} // namespace

TBlocTableau* AdopterOctets(std::vector<uint8_t>&& AOctets) {
    if (AOctets.empty()) return nullptr;
    TBlocTableau* bloc = CreerEnTete();
    bloc->Octets = std::move(AOctets);
    // Length and address are read from the block's own vector, since the move has emptied AOctets.
    // The buffer changes owner without being copied.
    bloc->Longueur = static_cast<int64_t>(bloc->Octets.size());
    bloc->Donnees = bloc->Octets.data();
    return bloc;
}

TBlocTableau* PreterOctets(const std::vector<uint8_t>& AOctets) {
    if (AOctets.empty()) return nullptr;
    TBlocTableau* bloc = CreerEnTete();
    bloc->Longueur = static_cast<int64_t>(AOctets.size());
    // Never written through: a lent array is an argument read by the call.
    bloc->Donnees = const_cast<uint8_t*>(AOctets.data());
    bloc->Pret = &AOctets;
    return bloc;
}

void FinirPret(TBlocTableau* ABloc) {
    if (ABloc == nullptr || ABloc->Pret == nullptr) return;
    // A count above 1 means that someone besides the lender kept the block. It then gets its own
    // copy and Donnees follows it, so the block behaves like an adopted one. With the lender alone
    // there is nothing to copy.
    if (ABloc->References.load(std::memory_order_acquire) > 1) {
        ABloc->Octets.assign(ABloc->Pret->begin(), ABloc->Pret->end());
        ABloc->Donnees = ABloc->Octets.data();
    }
    ABloc->Pret = nullptr;
}

const std::vector<uint8_t>* OctetsDuBloc(TBlocTableau* ABloc) {
    // Excludes blocks still on loan, whose vector belongs to the lender, and blocks whose elements
    // follow the header, whose Octets is empty.
    return ABloc != nullptr && ABloc->Pret == nullptr && !ABloc->Octets.empty() &&
                   ABloc->Donnees == ABloc->Octets.data()
               ? &ABloc->Octets
               : nullptr;
}

void PrendreOctets(void* AImage, std::vector<uint8_t>& AValeur) {
    TBlocTableau* bloc = std::exchange(Bloc(AImage), nullptr);
    if (bloc == nullptr) {
        AValeur.clear();
        return;
    }
    // The vector may be moved out only if no other slot reads it. Donnees keeps its old address
    // after the move, so DetruireBloc still recognises a header alone.
    if (OctetsDuBloc(bloc) != nullptr && bloc->References.load(std::memory_order_acquire) == 1) {
        AValeur = std::move(bloc->Octets);
    } else {
        AValeur.assign(bloc->Donnees, bloc->Donnees + bloc->Longueur);
    }
    if (RelacherBloc(bloc)) DetruireBloc(bloc);
}

void AjouterReferenceBloc(TBlocTableau* ABloc) {
    ABloc->References.fetch_add(1, std::memory_order_relaxed);
}

bool RelacherBloc(TBlocTableau* ABloc) {
    return ABloc->References.fetch_sub(1, std::memory_order_acq_rel) == 1;
}

void DetruireBloc(TBlocTableau* ABloc) {
    // Read before the destructor ends the header's life. The answer decides where the memory
    // returns: recycled storage for a header alone, free for a block obtained from calloc.
    const bool enTeteSeul = EstEnTeteSeul(ABloc);
    ABloc->~TBlocTableau();
    if (enTeteSeul)
        StockageEnTetes::Rendre(ABloc, sizeof(TBlocTableau));
    else
        std::free(ABloc);
}

// Arrays and records answer for their parts, recursively. Objects count as unmanaged because their
// image does not own them. LibererImage uses the answer to skip the element loop for plain data.
bool ImageGeree(PTypeInfo AType) {
    switch (AType->Kind) {
    case tkUString:
    case tkLString:
    case tkWString:
    case tkDynArray:
    case tkInterface:
        return true;
    case tkArray:
        return ImageGeree(AType->TypeBase);
    case tkRecord:
        for (const TChampRecord& c : AType->ChampsRecord())
            if (ImageGeree(c.Type)) return true;
        return false;
    default:
        return false;
    }
}

void EcrireImage(PTypeInfo AType, const void* AValeur, void* AImage) {
    switch (AType->Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkInt64:
    case tkClassRef:
    case tkPointer:
        // The smaller size bounds the copy, so neither side is overrun when the two
        // representations differ in width.
        std::memcpy(AImage, AValeur, std::min(AType->Taille, AType->TailleDeclaree));
        return;
    case tkFloat:
        if (AType->Taille > 8) {
            // An extended value is narrowed to the 8-byte double of the declared layout, so
            // precision beyond a double is lost.
            const double d = static_cast<double>(*static_cast<const long double*>(AValeur));
            std::memcpy(AImage, &d, 8);
        } else {
            std::memcpy(AImage, AValeur, AType->Taille);
        }
        return;
    case tkSet:
        std::memcpy(AImage, AValeur, std::min(AType->Taille, AType->TailleDeclaree));
        return;
    case tkUString:
        AffecterTexteChaine(AImage, *static_cast<const String*>(AValeur));
        return;
    case tkInterface:
        *static_cast<IInterface**>(AImage) = AType->VersIInterface(AValeur);
        return;
    case tkClass:
        *static_cast<TObject**>(AImage) = AType->VersObjet(AValeur);
        return;
    case tkArray:
    case tkRecord:
        PourChaquePartie(AType, [&](PTypeInfo APartie, size_t ADansValeur, size_t ADansImage) {
            EcrireImage(APartie, Octets(AValeur) + ADansValeur, Octets(AImage) + ADansImage);
        });
        return;
    case tkDynArray: {
        const TOperationsTableauDynamique* ops = AType->OperationsTableau;
        if (ops == nullptr) NonGere(AType);
        const size_t n = ops->Longueur(AValeur);
        // The slot stays null, the image of an empty array.
        if (n == 0) return;
        PTypeInfo e = AType->TypeBase;
        TBlocTableau* bloc = CreerBlocTableau(static_cast<int64_t>(n), e->TailleDeclaree);
        // Stored before the elements are written: if one of them raises, the slot already owns the
        // block, and LibererImage can finalise the elements done and the zeroed rest.
        Bloc(AImage) = bloc;
        const uint8_t* elements =
            static_cast<const uint8_t*>(ops->Elements(const_cast<void*>(AValeur)));
        if (ElementsCopiesEnBloc(e, ops->TailleElement)) {
            std::memcpy(bloc->Elements(), elements, n * ops->TailleElement);
            return;
        }
        for (size_t i = 0; i < n; ++i)
            EcrireImage(e, elements + i * ops->TailleElement,
                        bloc->Elements() + i * e->TailleDeclaree);
        return;
    }
    default:
        NonGere(AType);
    }
}

void LireImage(PTypeInfo AType, const void* AImage, void* AValeur) {
    switch (AType->Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkInt64:
    case tkClassRef:
    case tkPointer:
        std::memcpy(AValeur, AImage, std::min(AType->Taille, AType->TailleDeclaree));
        return;
    case tkFloat:
        if (AType->Taille > 8) {
            double d;
            std::memcpy(&d, AImage, 8);
            *static_cast<long double*>(AValeur) = d;
        } else {
            std::memcpy(AValeur, AImage, AType->Taille);
        }
        return;
    case tkSet:
        // Clears the whole value first: when the set is wider in memory than in its image, old
        // members in the upper bytes would otherwise survive.
        std::memset(AValeur, 0, AType->Taille);
        std::memcpy(AValeur, AImage, std::min(AType->Taille, AType->TailleDeclaree));
        return;
    case tkUString:
        *static_cast<String*>(AValeur) = TexteChaine(AImage);
        return;
    case tkInterface:
        AType->DepuisIInterface(AValeur, *static_cast<IInterface* const*>(AImage));
        return;
    case tkClass:
        AType->DepuisObjet(AValeur, *static_cast<TObject* const*>(AImage));
        return;
    case tkArray:
    case tkRecord:
        PourChaquePartie(AType, [&](PTypeInfo APartie, size_t ADansValeur, size_t ADansImage) {
            LireImage(APartie, Octets(AImage) + ADansImage, Octets(AValeur) + ADansValeur);
        });
        return;
    case tkDynArray: {
        const TOperationsTableauDynamique* ops = AType->OperationsTableau;
        if (ops == nullptr) NonGere(AType);
        // A null slot gives n = 0, and every later use of the block is under n > 0 or inside a
        // loop that does not run.
        TBlocTableau* bloc = *static_cast<TBlocTableau* const*>(AImage);
        const size_t n = bloc ? static_cast<size_t>(bloc->Longueur) : 0;
        PTypeInfo e = AType->TypeBase;
        if (n > 0 && ops->Copier != nullptr && ElementsCopiesEnBloc(e, ops->TailleElement)) {
            // Copied once: a large array is not zero-filled first.
            ops->Copier(AValeur, bloc->Elements(), n);
            return;
        }
        // Emptying first makes all n elements new and value-initialised; resizing directly would
        // keep old elements at the front.
        ops->Redimensionner(AValeur, 0);
        ops->Redimensionner(AValeur, n);
        uint8_t* elements = static_cast<uint8_t*>(ops->Elements(AValeur));
        if (n > 0 && ElementsCopiesEnBloc(e, ops->TailleElement)) {
            std::memcpy(elements, bloc->Elements(), n * ops->TailleElement);
            return;
        }
        for (size_t i = 0; i < n; ++i)
            LireImage(e, bloc->Elements() + i * e->TailleDeclaree,
                      elements + i * ops->TailleElement);
        return;
    }
    default:
        NonGere(AType);
    }
}

void LibererImage(PTypeInfo AType, void* AImage) {
    switch (AType->Kind) {
    case tkUString:
        LibererChaine(AImage);
        return;
    case tkInterface:
        if (IInterface* i = std::exchange(*static_cast<IInterface**>(AImage), nullptr))
            i->_Release();
        return;
    case tkArray:
        for (uint32_t i = 0; i < AType->NombreElements; ++i)
            LibererImage(AType->TypeBase,
                         Octets(AImage) + size_t(i) * AType->TypeBase->TailleDeclaree);
        return;
    case tkRecord:
        for (const TChampRecord& c : AType->ChampsRecord())
            LibererImage(c.Type, Octets(AImage) + c.OffsetDeclare);
        return;
    case tkDynArray: {
        TBlocTableau* bloc = std::exchange(Bloc(AImage), nullptr);
        // Only the last holder finalises the elements, and does so before the block's memory goes.
        // The others just lose their slot.
        if (bloc && RelacherBloc(bloc)) {
            PTypeInfo e = AType->TypeBase;
            if (ImageGeree(e))
                for (int64_t i = 0; i < bloc->Longueur; ++i)
                    LibererImage(e, bloc->Elements() + size_t(i) * e->TailleDeclaree);
            DetruireBloc(bloc);
        }
        return;
    }
    default:
        // Plain bytes and object pointers are zeroed; the object itself is left alone.
        std::memset(AImage, 0, AType->TailleDeclaree);
        return;
    }
}

} // namespace plateforme
