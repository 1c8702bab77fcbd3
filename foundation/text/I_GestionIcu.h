#pragma once
// Interfaces of the ICU manager: the comparers it hands out, the manager itself, and the
// hook through which a collation library takes over the platform's locale-aware
// comparison by locale identifier.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <string_view>

namespace I_GestionIcu {

// Locale identifiers with a meaning of their own.
constexpr uint32_t LOCALE_INVARIANT = 0x007F;
constexpr uint32_t LOCALE_USER_DEFAULT = 0x0400;
constexpr uint32_t LOCALE_SYSTEM_DEFAULT = 0x0800;

// ICU collation strengths that the system uses.
constexpr int32_t ForcePrimaire = 0;   // base letters only: case and accents ignored
constexpr int32_t ForceSecondaire = 1; // accents count, case ignored
constexpr int32_t ForceIdentique = 15; // every difference counts

// Results of the platform's comparison routine.
constexpr int32_t CSTR_LESS_THAN = 1;
constexpr int32_t CSTR_EQUAL = 2;
constexpr int32_t CSTR_GREATER_THAN = 3;

} // namespace I_GestionIcu

// Takes over the platform's locale-aware comparison while it is installed. Texts come with
// their lengths; a length below 0 means up to the terminating zero. Both operations give
// CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN.
class IIntercepteurCompareString : public virtual IInterface {
    KT_INTERFACE(IIntercepteurCompareString, "{236458AE-F0C9-41F0-B0FF-8ABF9ED6B0E2}")
public:
    virtual int32_t IntercepterCompareString(uint32_t AIdLocale, uint32_t AOptions, const Char* A,
                                             int32_t ALongueurA, const Char* B,
                                             int32_t ALongueurB) = 0;
    // A null locale name stands for the user's default locale, an empty one for the
    // invariant locale.
    virtual int32_t IntercepterCompareStringEx(const Char* ALocale, uint32_t AOptions,
                                               const Char* A, int32_t ALongueurA, const Char* B,
                                               int32_t ALongueurB) = 0;
};

// The standard comparer of strings: negative, zero or positive.
class IComparateurTextes : public virtual IInterface {
    KT_INTERFACE_SANS_GUID(IComparateurTextes)
public:
    virtual int32_t Comparer(std::u16string_view A, std::u16string_view B) = 0;
};

class IComparateurChaines : public virtual IComparateurTextes {
    KT_INTERFACE(IComparateurChaines, "{4CBA2F67-38AF-48BC-BA80-7499D9F4C46D}")
public:
    // -1, 0 or 1. A length below 0 means up to the terminating zero.
    virtual int32_t ComparerZones(const Char* A, int32_t ALongueurA, const Char* B,
                                  int32_t ALongueurB) = 0;
};

class IGestionIcu : public virtual IInterface {
    KT_INTERFACE(IGestionIcu, "{44B5EEF8-E09E-4EC9-BEFB-D4F22BDC7FA6}")
public:
    virtual bool IcuDisponible() = 0;
    // The comparer for the locale identifier's name; raises when the identifier has none.
    virtual Ref<IComparateurChaines> GetComparateurLcid(int32_t AForce, uint32_t AIdLocale) = 0;
    // An ICU comparer when ICU is loaded, else one of the platform's own comparison. An
    // empty name gives ICU's root collation.
    virtual Ref<IComparateurChaines> GetComparateur(int32_t AForce, const String& ALocale) = 0;
};
