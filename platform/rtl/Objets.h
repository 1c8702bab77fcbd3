#pragma once
// The root class, class descriptors and the creation function.
//
// A class reference (`TClass`) points at a descriptor built at compile time (constant
// initialisation, so no static-constructor order is involved): the class's own name, its
// parent, a factory when the class can be created without arguments, and the interfaces
// the class itself declares with their GUIDs. Meta names come from these names, never from
// `typeid`.
//
//   class TFoo : public TObjetInterfacable, public IFoo {
//       KT_CLASSE(TFoo, TObjetInterfacable)
//   public: ...
//   };
//   KT_DEFINIR_CLASSE(TFoo, TObjetInterfacable, IFoo)        // in the .cpp

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Guid.h"

#include <array>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

class TObject;

struct TEntreeInterface {
    TGUID IID;
    // Gives the object's pointer for that interface (not counted).
    void* (*Convertir)(TObject*);
};

struct TClasseInfo {
    std::u16string_view Nom;
    const TClasseInfo* Parent;
    TObject* (*Fabrique)();
    const TEntreeInterface* Interfaces;
    size_t NombreInterfaces;
    // Class-level operations of a layer (a virtual constructor, class methods), as that
    // layer defines them; null when the class declares none.
    const void* Extension = nullptr;

    String ClassName() const { return String(Nom); }
    bool HeriteDe(const TClasseInfo* ancetre) const;
    // The entry for the GUID among the interfaces of this class and its ancestors, the
    // nearest class first; null when none declares it.
    const TEntreeInterface* ChercherEntreeInterface(const TGUID& iid) const;
};
using TClass = const TClasseInfo*;

class TObject {
public:
    static const TClasseInfo Descripteur;
    static TClass ClassInfo() noexcept { return &Descripteur; }
    virtual TClass ClassType() const noexcept { return &Descripteur; }
    String ClassName() const { return ClassType()->ClassName(); }
    bool InheritsFrom(TClass classe) const { return ClassType()->HeriteDe(classe); }

    // Called by `Creer` once the whole constructor chain has run.
    virtual void AfterConstruction() {}
    // Called before the destructors; may refuse the destruction by raising.
    virtual void BeforeDestruction() {}

    // Destroys an object created by `Creer`. Raising destructors are not allowed; the
    // errors of destruction are raised from here.
    void Free() { DetruireInstance(); }

    virtual ~TObject() = default;

    // Storage release: a destructor may ask to keep the storage (`ConserverStockage`), as
    // the class library's FreeInstance may.
    static void operator delete(void* p) noexcept;
    // Out of line, as operator delete is, so the compiler sees a matched pair.
    static void* operator new(size_t taille);
    // For a class's own storage release (a recycler's operator delete): true when the
    // destructor asked to keep the storage, which must then stay allocated and unused, as
    // TObject's operator delete keeps it (StockageConserve then tells so).
    static bool GarderStockageDemande() noexcept;

protected:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;

    // BeforeDestruction, destructors, storage release.
    virtual void DetruireInstance();

    // Asks, from a destructor, that the storage stay allocated; `StockageConserve` then
    // tells the destroying code (same thread) that it was kept.
    static void ConserverStockage() noexcept;
    static bool StockageConserve() noexcept;
};

// The class library's FreeAndNil.
template <class T>
void FreeAndNil(T*& objet) {
    T* o = objet;
    objet = nullptr;
    if (o) o->Free();
}

// Creates an object and marks its construction complete (AfterConstruction).
template <class C, class... A>
C* Creer(A&&... arguments) {
    C* objet = new C(std::forward<A>(arguments)...);
    try {
        objet->AfterConstruction();
    } catch (...) {
        // As for a constructor that raises: the half-made object is destroyed.
        delete objet;
        throw;
    }
    return objet;
}

// Class-testing downcast: the object as C when it is of class C or a descendant.
template <class C>
bool EssayerConvertirObjet(TObject* objet, C*& resultat) {
    if (objet != nullptr && objet->InheritsFrom(C::ClassInfo())) {
        resultat = static_cast<C*>(objet);
        return true;
    }
    resultat = nullptr;
    return false;
}

namespace plateforme {

template <class C, class I>
void* ConvertirVersInterface(TObject* objet) {
    return static_cast<void*>(static_cast<I*>(static_cast<C*>(objet)));
}

template <class C, class... Is>
struct TableInterfaces {
    static constexpr std::array<TEntreeInterface, sizeof...(Is)> Entrees{
        TEntreeInterface{Is::IID, &ConvertirVersInterface<C, Is>}...};
};

template <class C>
constexpr TObject* (*FabriqueDe())() {
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
        return []() -> TObject* { return Creer<C>(); };
    else
        return nullptr;
}

} // namespace plateforme

#define KT_CLASSE(Classe, Parent)                                                                  \
public:                                                                                            \
    using inherited = Parent;                                                                      \
    static const TClasseInfo Descripteur;                                                          \
    static TClass ClassInfo() noexcept {                                                           \
        return &Descripteur;                                                                       \
    }                                                                                              \
    TClass ClassType() const noexcept override {                                                   \
        return &Descripteur;                                                                       \
    }                                                                                              \
                                                                                                   \
private:

#define KT_DEFINIR_CLASSE_COMPLETE(Classe, Nom, Parent, Extension, ...)                            \
    constinit const TClasseInfo Classe::Descripteur{                                               \
        Nom,                                                                                       \
        &Parent::Descripteur,                                                                      \
        plateforme::FabriqueDe<Classe>(),                                                          \
        plateforme::TableInterfaces<Classe __VA_OPT__(, ) __VA_ARGS__>::Entrees.data(),            \
        plateforme::TableInterfaces<Classe __VA_OPT__(, ) __VA_ARGS__>::Entrees.size(),            \
        Extension};

#define KT_DEFINIR_CLASSE_NOMMEE(Classe, Nom, Parent, ...)                                         \
    KT_DEFINIR_CLASSE_COMPLETE(Classe, Nom, Parent, nullptr __VA_OPT__(, ) __VA_ARGS__)

// A class with class-level operations: Extension points at a constant of the layer.
#define KT_DEFINIR_CLASSE_ETENDUE(Classe, Parent, Extension, ...)                                  \
    KT_DEFINIR_CLASSE_COMPLETE(Classe, u"" #Classe, Parent, Extension __VA_OPT__(, ) __VA_ARGS__)

#define KT_DEFINIR_CLASSE(Classe, Parent, ...)                                                     \
    KT_DEFINIR_CLASSE_NOMMEE(Classe, u"" #Classe, Parent __VA_OPT__(, ) __VA_ARGS__)
