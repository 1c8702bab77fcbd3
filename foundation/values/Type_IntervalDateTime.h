#pragma once
// An interval between two date-times (the event journal's date filter) and the comparer
// of arrays of intervals.

#include "foundation/rtti/AttributsRTTI.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>
#include <vector>

// The ends are kept as given; nothing orders them.
struct TypeIntervalDateTime {
    TDateTime DateDebut;
    TDateTime DateFin;

    static TypeIntervalDateTime Create(TDateTime ADateDebut, TDateTime ADateFin);
    // DateDebut <= ADate <= DateFin, as doubles (false for a NaN).
    Boolean Contient(TDateTime ADate) const;
    // The other interval lies within this one, the ends compared to the millisecond.
    Boolean Inclut(const TypeIntervalDateTime& ALIntervalle) const;
    // Starts first, then ends: -1, 0 or 1, equal only when the doubles are equal (a NaN
    // compares greater, even than itself).
    static int32_t Comparer(const TypeIntervalDateTime& X, const TypeIntervalDateTime& Y);

    friend bool operator<(const TypeIntervalDateTime& X, const TypeIntervalDateTime& Y) {
        return Comparer(X, Y) < 0;
    }
    friend bool operator==(const TypeIntervalDateTime& X, const TypeIntervalDateTime& Y) {
        return Comparer(X, Y) == 0;
    }
};
KT_INFOS_RECORD(TypeIntervalDateTime, KT_AUCUN_ATTRIBUT, KT_CHAMP(DateDebut), KT_CHAMP(DateFin))

using TIntervalDatetimeDynArray = std::vector<TypeIntervalDateTime>;

// Arrays compare as sets of intervals: their order does not count. An empty array comes
// after any other in both directions; otherwise the first differing interval decides, and
// when one array is the start of the other, the shorter comes first (last when
// descending).
class TCompareIntervalDateTimeDynArray : public TInterfacedObject,
                                         public virtual IComparateurNonType {
    KT_CLASSE(TCompareIntervalDateTimeDynArray, TInterfacedObject)
public:
    explicit TCompareIntervalDateTimeDynArray(Boolean ADecroissant) : FDecroissant(ADecroissant) {}

    Integer Compare(const TIntervalDatetimeDynArray& ALeft,
                    const TIntervalDatetimeDynArray& ARight) const;
    // The same through the addresses of two arrays.
    int32_t Comparer(const void* A, const void* B) override;

    Boolean Decroissant() const { return FDecroissant; }

private:
    Boolean FDecroissant;
};

namespace Type_IntervalDateTime {
// The ascending comparer becomes the comparer of lists and sets of interval arrays.
void Initialiser();
void Finaliser();
} // namespace Type_IntervalDateTime
