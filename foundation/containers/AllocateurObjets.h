#pragma once
// Block allocators: fixed-size elements carved from growing blocks, recycled LIFO.
//
// Allocation and release are constant time and call the heap only for a new block. An
// allocator belongs to one structure and one thread.

#include "platform/rtl/Objets.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

// Header of a block, stored just before its elements.
struct TypeBlocMemoire {
    void* Adresse;
    int32_t NbElems;
    TypeBlocMemoire* BlocPrecedent;
};

class TAllocateurParBloc : public TObject {
    KT_CLASSE(TAllocateurParBloc, TObject)
public:
    // Element size rounded up to a multiple of 8, and of the alignment when it is larger than
    // the heap's 16 bytes (a power of two); nothing is allocated yet.
    TAllocateurParBloc(size_t ATailleElement, int32_t ANbElementsInitial, size_t AAlignement = 16);
    ~TAllocateurParBloc() override;
    TAllocateurParBloc(const TAllocateurParBloc&) = delete;
    TAllocateurParBloc& operator=(const TAllocateurParBloc&) = delete;

    // An uninitialised element.
    void* Allouer() {
        void* element;
        if (FAddrRecyclage != nullptr) {
            element = FAddrRecyclage;
            FAddrRecyclage = *static_cast<void**>(element);
        } else {
            if (FNbElemsAvantNouvelleAlloc == 0) NouveauBloc();
            element = FAddrElementLibre;
            FAddrElementLibre = static_cast<char*>(FAddrElementLibre) + FTailleBloc;
            --FNbElemsAvantNouvelleAlloc;
        }
        ++FNbElemsAlloues;
        if (FOffsetOwner != 0) MotProprietaire(element) = this;
        return element;
    }

    // Back to the recycling list; never back to the heap one by one.
    void Liberer(void* AElement) {
        if (FOffsetOwner != 0) MotProprietaire(AElement) = nullptr;
        *static_cast<void**>(AElement) = FAddrRecyclage;
        FAddrRecyclage = AElement;
        --FNbElemsAlloues;
    }

    // Frees every block; handed-out elements become invalid.
    virtual void Clear();
    // With no block yet, the first one holds at least ANombre elements: a structure built
    // at once from a known count then takes no more than it needs.
    void PrevoirElements(size_t ANombre) {
        if (FDernierBloc == nullptr && ANombre > size_t(FNbElementsProchaineAlloc) &&
            ANombre <= size_t(INT32_MAX))
            FNbElementsProchaineAlloc = int32_t(ANombre);
    }

    size_t TailleElement() const { return FTailleBloc; }
    int32_t NbElemsAlloues() const { return FNbElemsAlloues; }
    int32_t NbElementsProchaineAlloc() const { return FNbElementsProchaineAlloc; }
    size_t OffsetOwner() const { return FOffsetOwner; }
    TypeBlocMemoire* DernierBloc() const { return FDernierBloc; }
    // The allocator whose element this is while it is handed out, null while it is free
    // (only for allocators that keep an owner word).
    static TAllocateurParBloc* ProprietaireDe(void* AElement, size_t AOffsetOwner) {
        return *reinterpret_cast<TAllocateurParBloc**>(static_cast<char*>(AElement) + AOffsetOwner);
    }

protected:
    TAllocateurParBloc*& MotProprietaire(void* AElement) const {
        return *reinterpret_cast<TAllocateurParBloc**>(static_cast<char*>(AElement) + FOffsetOwner);
    }
    size_t TailleEntete() const;
    size_t TailleMemoireBloc(int32_t ANbElems) const;

    TypeBlocMemoire* FDernierBloc = nullptr;
    int32_t FNbElemsAlloues = 0;
    size_t FTailleBloc;
    size_t FOffsetOwner = 0;
    size_t FAlignement;
    int32_t FNbElementsProchaineAlloc;
    int32_t FNbElemsAvantNouvelleAlloc = 0;
    void* FAddrRecyclage = nullptr;
    void* FAddrElementLibre = nullptr;

private:
    void NouveauBloc();
};

// How the instances of one class are built in and released from allocator memory.
struct TDescripteurObjetsBruts {
    TClass Classe;
    size_t TailleInstance;
    bool ChampsGeres;          // members that need finalisation
    void (*Construire)(void*); // zero-filled memory -> live instance
    void (*Detruire)(void*);   // full destruction, storage kept
    void (*Finaliser)(void*);  // members only
};

template <class C>
TDescripteurObjetsBruts DescripteurObjetsBruts() {
    TDescripteurObjetsBruts d{};
    if constexpr (std::is_base_of_v<TObject, C>) d.Classe = C::ClassInfo();
    d.TailleInstance = sizeof(C);
    d.ChampsGeres = !std::is_trivially_destructible_v<C>;
    d.Construire = [](void* p) { ::new (p) C(); };
    d.Detruire = [](void* p) {
        C* o = static_cast<C*>(p);
        if constexpr (std::is_base_of_v<TObject, C>) o->BeforeDestruction();
        o->~C();
    };
    d.Finaliser = [](void* p) { static_cast<C*>(p)->~C(); };
    return d;
}

class TAllocateurRawObjects : public TAllocateurParBloc {
    KT_CLASSE(TAllocateurRawObjects, TAllocateurParBloc)
public:
    TAllocateurRawObjects(const TDescripteurObjetsBruts& AClass, int32_t ATailleBlocInitial,
                          bool ADestructeurNecessaire);
    ~TAllocateurRawObjects() override;

    void Clear() override;
    // Destroys the instance; its memory goes back to this allocator, never to the heap.
    virtual void DetruireObjet(void* AObjet);
    // A zero-filled element on which the class's default construction has run.
    virtual void* AllouerObjet();
    void DetruireTousLesObjets();

    template <class C>
    C* AllouerDe() {
        return static_cast<C*>(AllouerObjet());
    }

    bool DestructeurNecessaire() const { return FDestructeurNecessaire; }
    bool ChampsGeres() const { return FDescripteur.ChampsGeres; }

private:
    void DetruireElement(void* AObjet);

    TDescripteurObjetsBruts FDescripteur;
    bool FDestructeurNecessaire;
};
