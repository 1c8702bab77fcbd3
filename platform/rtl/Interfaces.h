#pragma once
// Interfaces in the COM model: an interface type derives (virtually) from IInterface,
// carries its GUID, and is held through `Ref<I>`, which counts like an interface variable
// (AddRef on copy, Release on drop).
//
//   class IFoo : public virtual IInterface {
//       KT_INTERFACE(IFoo, "{...}")
//   public:
//       virtual void Bar() = 0;
//   };
//
// Interface pointers cross untyped boundaries (QueryInterface) as `void*` holding exactly
// the `I*` of the interface asked for.

#include "platform/rtl/Guid.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);

#define KT_INTERFACE_NOM(Nom)                                                                      \
public:                                                                                            \
    static constexpr std::u16string_view NomInterface = u"" #Nom;

#define KT_INTERFACE(Nom, Guid)                                                                    \
    KT_INTERFACE_NOM(Nom)                                                                          \
public:                                                                                            \
    using InterfaceDeclaree = Nom;                                                                 \
    static constexpr TGUID IID = TGUID::Lire(Guid);                                                \
                                                                                                   \
private:

// An interface declared without a GUID.
#define KT_INTERFACE_SANS_GUID(Nom)                                                                \
    KT_INTERFACE_NOM(Nom)                                                                          \
public:                                                                                            \
    using InterfaceDeclaree = Nom;                                                                 \
    static constexpr TGUID IID = TGUID{};                                                          \
                                                                                                   \
private:

class IInterface {
    KT_INTERFACE(IInterface, "{00000000-0000-0000-C000-000000000046}")
public:
    virtual HRESULT QueryInterface(const TGUID& AIID, void** AObj) = 0;
    virtual int32_t _AddRef() = 0;
    virtual int32_t _Release() = 0;

protected:
    ~IInterface() = default;
};

// The GUID declared by the interface type itself; the empty GUID when it declares none
// (a derived interface does not inherit its parent's).
template <class I>
constexpr TGUID GuidDeTypeInterface() {
    if constexpr (std::is_same_v<typename I::InterfaceDeclaree, I>)
        return I::IID;
    else
        return TGUID{};
}

template <class I>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    template <class J, class = std::enable_if_t<std::is_convertible_v<J*, I*>>>
    Ref(J* p) : p_(p) {
        if (p_) p_->_AddRef();
    }
    Ref(const Ref& autre) : p_(autre.p_) {
        if (p_) p_->_AddRef();
    }
    template <class J, class = std::enable_if_t<std::is_convertible_v<J*, I*>>>
    Ref(const Ref<J>& autre) : p_(autre.Get()) {
        if (p_) p_->_AddRef();
    }
    Ref(Ref&& autre) noexcept : p_(std::exchange(autre.p_, nullptr)) {}
    ~Ref() {
        if (p_) p_->_Release();
    }

    Ref& operator=(const Ref& autre) {
        Affecter(autre.p_);
        return *this;
    }
    Ref& operator=(Ref&& autre) noexcept {
        if (this != &autre) {
            I* ancien = std::exchange(p_, std::exchange(autre.p_, nullptr));
            if (ancien) ancien->_Release();
        }
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Affecter(nullptr);
        return *this;
    }
    template <class J, class = std::enable_if_t<std::is_convertible_v<J*, I*>>>
    Ref& operator=(J* p) {
        Affecter(p);
        return *this;
    }

    // Takes over a reference already counted (the output of QueryInterface).
    static Ref Adopter(I* p) noexcept {
        Ref r;
        r.p_ = p;
        return r;
    }
    // Gives up the reference without releasing it.
    I* Detacher() noexcept { return std::exchange(p_, nullptr); }

    I* Get() const noexcept { return p_; }
    I* operator->() const noexcept { return p_; }
    I& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.p_ == b.p_; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

private:
    void Affecter(I* p) {
        // The new reference is counted before the old one is dropped, as an interface
        // assignment does, so assigning an object to itself is safe.
        if (p) p->_AddRef();
        I* ancien = std::exchange(p_, p);
        if (ancien) ancien->_Release();
    }

    I* p_ = nullptr;
};

// QueryInterface through a possibly null interface.
inline bool Supports(IInterface* objet, const TGUID& iid, void** resultat) {
    *resultat = nullptr;
    return objet != nullptr && objet->QueryInterface(iid, resultat) == S_OK && *resultat;
}

template <class I>
bool Supports(IInterface* objet, Ref<I>& resultat) {
    void* p = nullptr;
    if (Supports(objet, I::IID, &p)) {
        resultat = Ref<I>::Adopter(static_cast<I*>(p));
        return true;
    }
    resultat = nullptr;
    return false;
}

template <class J, class I>
bool Supports(const Ref<J>& objet, Ref<I>& resultat) {
    return Supports<I>(objet.Get(), resultat);
}

template <class I>
bool Supports(IInterface* objet) {
    Ref<I> r;
    return Supports<I>(objet, r);
}

// The interface I of the object, or null.
template <class I>
Ref<I> Interroger(IInterface* objet) {
    Ref<I> r;
    Supports<I>(objet, r);
    return r;
}
template <class I, class J>
Ref<I> Interroger(const Ref<J>& objet) {
    return Interroger<I>(static_cast<IInterface*>(objet.Get()));
}
