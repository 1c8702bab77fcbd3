#pragma once
// The base object model: reference-counted objects reached through GUID-identified
// interfaces, aggregation of inner objects that then answer for their container, the
// instantiator base, static classes with the ordered finalisation of process-wide
// singletons, and a few typeless conversions.
//
// Every interface is inherited virtually (by interfaces and by the classes implementing
// them), so that one object has one IInterface and one final implementation of it.

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Objets.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <unordered_map>

extern const TChaineRessource RS_DoubleDestruction_S;
extern const TChaineRessource RS_ObjetReference_S;

class IAvecConteneur : public virtual IInterface {
    KT_INTERFACE(IAvecConteneur, "{9F05F894-1D75-4419-9290-49726A62FAA8}")
public:
    // The container as a new counted reference, null when none.
    virtual Ref<IInterface> GetConteneur() = 0;
    virtual void SetConteneur(IInterface* AConteneur, bool ADelegation) = 0;
};

class TObjetInterfacable : public TObject, public virtual IAvecConteneur {
    KT_CLASSE(TObjetInterfacable, TObject)
public:
    explicit TObjetInterfacable(bool ALibererAZero);
    ~TObjetInterfacable() override;

    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override;
    int32_t _AddRef() override;
    int32_t _Release() override;

    Ref<IInterface> GetConteneur() override;
    void SetConteneur(IInterface* AConteneur, bool ADelegation) override;

    // Frees the object now when nothing holds it, else lets the last release free it.
    void Liberer();

    void AfterConstruction() override;
    void BeforeDestruction() override;

    int32_t RefCount() const { return FRefCount; }
    bool LibererAZero() const { return FLibererAZero; }

protected:
    // Finds an interface that the object itself implements (its class's and ancestors'
    // declared interfaces). The output, cleared first, is counted when found.
    virtual bool ChercherInterface(const TGUID& AIID, void*& AObj);

    void DetruireInstance() override;

private:
    int32_t FRefCount = 0;
    IInterface* FConteneur = nullptr; // not counted
    bool FDelegation = false;
    bool FLibererAZero;
    bool FConstructionTerminee = false;
    bool FDestructionCommencee = false;
    bool FDestructionParLiberation = false;
};

class IInterfaceExtensible : public virtual IInterface {
    KT_INTERFACE(IInterfaceExtensible, "{E9500582-8844-43F5-AF12-3923B0E5892D}")
public:
    virtual bool Etendre(const TGUID& AIID, IAvecConteneur* AObjet) = 0;
};

class IAccesseurInterfaceDeleguee : public virtual IInterface {
    KT_INTERFACE(IAccesseurInterfaceDeleguee, "{2C8AF4CB-1AD6-4584-BD02-679AFE2DB6FF}")
public:
    // The delegated interface (the pointer of the interface it was obtained for), counted:
    // the caller owns one reference.
    virtual void* GetInterfaceDeleguee() = 0;
};

class TAccesseurInterfaceDeleguee : public TObjetInterfacable,
                                    public virtual IAccesseurInterfaceDeleguee {
    KT_CLASSE(TAccesseurInterfaceDeleguee, TObjetInterfacable)
public:
    TAccesseurInterfaceDeleguee(void* AInterfaceDeleguee, IAvecConteneur* AObjetInterne);
    ~TAccesseurInterfaceDeleguee() override;

    void* GetInterfaceDeleguee() override;

private:
    void* FInterfaceDeleguee;      // not counted
    IAvecConteneur* FObjetInterne; // not counted
};

class TObjetInterfacableExtensible : public TObjetInterfacable,
                                     public virtual IInterfaceExtensible {
    KT_CLASSE(TObjetInterfacableExtensible, TObjetInterfacable)
public:
    explicit TObjetInterfacableExtensible(bool ALibererAZero);
    ~TObjetInterfacableExtensible() override;

    bool Etendre(const TGUID& AIID, IAvecConteneur* AObjet) override;

protected:
    bool ChercherInterface(const TGUID& AIID, void*& AObj) override;

private:
    using TDictionnaireAccesseurs = std::unordered_map<TGUID, Ref<IAccesseurInterfaceDeleguee>>;
    std::unique_ptr<TDictionnaireAccesseurs> FExtensions;
};

class IInstanciateur : public virtual IInterface {
    KT_INTERFACE(IInstanciateur, "{5449CB8D-ED4A-4D07-BB78-D8E2E1175E9C}")
public:
    virtual TObject* Instancier() = 0;
    virtual Ref<IInterface> InstancierInterface() = 0;
};

class TCustomInstanciateur : public TObjetInterfacable, public virtual IInstanciateur {
    KT_CLASSE(TCustomInstanciateur, TObjetInterfacable)
public:
    explicit TCustomInstanciateur(TClass AClasse);

    TObject* Instancier() override = 0;
    Ref<IInterface> InstancierInterface() override;

    TClass Classe() const { return FClasse; }

protected:
    TClass FClasse;
};

// Static classes: used only through class-level operations.
class TClasseNonInstanciable {
public:
    TClasseNonInstanciable() = delete;
};

enum TypeGenreClasseFinalisable : uint8_t {
    cfFinalisationPrecoce = 0,
    cfFinalisationTardive = 1,
    cfFinalisationThread = 2,
};

// A finalisable class as a class reference: its name and its class-level Finaliser.
struct TDescripteurClasseFinalisable {
    std::u16string_view Nom;
    void (*Finaliser)();
};
using TypeClasseFinalisable = const TDescripteurClasseFinalisable*;

class TClasseFinalisable : public TClasseNonInstanciable {
public:
    static void RecenserFinalisation(TypeClasseFinalisable AClasse,
                                     TypeGenreClasseFinalisable AGenre);
    static void FinaliserTout(TypeGenreClasseFinalisable AGenre);
    // At process exit, after the late finalisation: the lists themselves are released.
    static void LibererListes();
};

// In a class deriving from TClasseFinalisable: declares its class reference and its
// Finaliser, which the class defines.
#define KT_CLASSE_FINALISABLE(Classe)                                                              \
public:                                                                                            \
    static const TDescripteurClasseFinalisable ClasseFinalisable;                                  \
    static void Finaliser();                                                                       \
                                                                                                   \
private:

#define KT_DEFINIR_CLASSE_FINALISABLE(Classe)                                                      \
    constinit const TDescripteurClasseFinalisable Classe::ClasseFinalisable{u"" #Classe,           \
                                                                            &Classe::Finaliser};

// --- typeless conversions -------------------------------------------------------------

inline NativeInt ObjetVersNativeInt(TObject* AObjet) {
    return reinterpret_cast<NativeInt>(AObjet);
}
inline TObject* NativeIntVersObjet(NativeInt AValeur) {
    return reinterpret_cast<TObject*>(AValeur);
}
inline WPARAM ObjetVersWParam(TObject* AObjet) {
    return reinterpret_cast<WPARAM>(AObjet);
}
inline TObject* WParamVersObjet(WPARAM AValeur) {
    return reinterpret_cast<TObject*>(AValeur);
}
inline LPARAM ObjetVersLParam(TObject* AObjet) {
    return reinterpret_cast<LPARAM>(AObjet);
}
inline TObject* LParamVersObjet(LPARAM AValeur) {
    return reinterpret_cast<TObject*>(AValeur);
}
// The object slot of a string list holding a 32-bit integer, sign-extended.
inline TObject* EntierVersObjet(int32_t AValeur) {
    return reinterpret_cast<TObject*>(static_cast<NativeInt>(AValeur));
}
inline int32_t ObjetVersEntier(TObject* AObjet) {
    return static_cast<int32_t>(static_cast<uint32_t>(reinterpret_cast<NativeUInt>(AObjet)));
}
// An enumerated value in an object slot, zero-extended.
template <class E>
TObject* EnumereVersObjet(E AValeur) {
    static_assert(std::is_enum_v<E>);
    return reinterpret_cast<TObject*>(static_cast<NativeUInt>(
        static_cast<uint32_t>(static_cast<std::underlying_type_t<E>>(AValeur))));
}
template <class E>
E ObjetVersEnumere(TObject* AObjet) {
    static_assert(std::is_enum_v<E>);
    return static_cast<E>(static_cast<uint32_t>(reinterpret_cast<NativeUInt>(AObjet)));
}

// True when the value is neither an infinity nor a NaN.
inline bool EstNombreFini(double AValeur) {
    uint64_t bits;
    std::memcpy(&bits, &AValeur, sizeof bits);
    return ((bits >> 52) & 0x7FF) != 0x7FF;
}
