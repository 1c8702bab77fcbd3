#include "foundation/values/Type_IntervalDateTime.h"

#include "foundation/containers/GenericsEnsemble.h"
#include "foundation/containers/GenericsListe.h"

#include <algorithm>
#include <cmath>

KT_DEFINIR_CLASSE(TCompareIntervalDateTimeDynArray, TInterfacedObject, IComparateurNonType)

namespace {

int32_t ComparerDoubles(double A, double B) {
    if (A == B) return 0;
    return A < B ? -1 : 1;
}

// A date-time as milliseconds on a straight line, as the run time's time stamps count
// them: the day by truncation, the time of day counted forward (so -1.25, 06:00 on the day
// before the origin, is later than -1.5).
int64_t Millisecondes(TDateTime AValeur) {
    constexpr double kMsParJour = 86400000.0;
    constexpr double kLimite = 1e8 * kMsParJour;
    const double brut = AValeur.Valeur * kMsParJour;
    const double borne = std::isnan(brut) ? 0.0 : std::clamp(brut, -kLimite, kLimite);
    const auto total = static_cast<int64_t>(std::nearbyint(borne));
    const auto parJour = static_cast<int64_t>(kMsParJour);
    const int64_t heure = (total < 0 ? -total : total) % parJour;
    return total / parJour * parJour + heure;
}

// A total order of intervals (NaNs included), so that the copies of two arrays holding
// the same intervals sort alike.
bool AvantCanonique(const TypeIntervalDateTime& X, const TypeIntervalDateTime& Y) {
    const int32_t debut = TBaseComparer::ComparerDate(&X.DateDebut, &Y.DateDebut);
    if (debut != 0) return debut < 0;
    return TBaseComparer::ComparerDate(&X.DateFin, &Y.DateFin) < 0;
}

TIntervalDatetimeDynArray CopieTriee(const TIntervalDatetimeDynArray& ATableau) {
    TIntervalDatetimeDynArray copie(ATableau);
    std::sort(copie.begin(), copie.end(), AvantCanonique);
    return copie;
}

int32_t ComparerTableaux(const TIntervalDatetimeDynArray& ALeft,
                         const TIntervalDatetimeDynArray& ARight, bool ADecroissant) {
    // An empty array comes last whatever the direction.
    if (ALeft.empty() || ARight.empty()) {
        if (ALeft.empty() == ARight.empty()) return 0;
        return ALeft.empty() ? 1 : -1;
    }
    const TIntervalDatetimeDynArray gauche = CopieTriee(ADecroissant ? ARight : ALeft);
    const TIntervalDatetimeDynArray droite = CopieTriee(ADecroissant ? ALeft : ARight);
    const size_t commun = std::min(gauche.size(), droite.size());
    for (size_t i = 0; i < commun; ++i)
        if (const int32_t r = TypeIntervalDateTime::Comparer(gauche[i], droite[i]); r != 0)
            return r;
    // Equal up to the shorter one's end: different arrays all the same.
    if (gauche.size() == droite.size()) return 0;
    return gauche.size() < droite.size() ? -1 : 1;
}

Ref<IComparateurNonType> ComparateurParDefaut;

int ComparerParDefaut(const TIntervalDatetimeDynArray& A, const TIntervalDatetimeDynArray& B) {
    if (ComparateurParDefaut) return ComparateurParDefaut->Comparer(&A, &B);
    // After finalisation: the same ascending order.
    return ComparerTableaux(A, B, false);
}

} // namespace

TypeIntervalDateTime TypeIntervalDateTime::Create(TDateTime ADateDebut, TDateTime ADateFin) {
    return TypeIntervalDateTime{ADateDebut, ADateFin};
}

Boolean TypeIntervalDateTime::Contient(TDateTime ADate) const {
    return DateDebut.Valeur <= ADate.Valeur && ADate.Valeur <= DateFin.Valeur;
}

Boolean TypeIntervalDateTime::Inclut(const TypeIntervalDateTime& ALIntervalle) const {
    if (Millisecondes(DateDebut) > Millisecondes(ALIntervalle.DateDebut)) return false;
    if (Millisecondes(DateFin) < Millisecondes(ALIntervalle.DateFin)) return false;
    return true;
}

int32_t TypeIntervalDateTime::Comparer(const TypeIntervalDateTime& X,
                                       const TypeIntervalDateTime& Y) {
    const int32_t debut = ComparerDoubles(X.DateDebut, Y.DateDebut);
    return debut != 0 ? debut : ComparerDoubles(X.DateFin, Y.DateFin);
}

Integer TCompareIntervalDateTimeDynArray::Compare(const TIntervalDatetimeDynArray& ALeft,
                                                  const TIntervalDatetimeDynArray& ARight) const {
    return ComparerTableaux(ALeft, ARight, FDecroissant);
}

int32_t TCompareIntervalDateTimeDynArray::Comparer(const void* A, const void* B) {
    return Compare(*static_cast<const TIntervalDatetimeDynArray*>(A),
                   *static_cast<const TIntervalDatetimeDynArray*>(B));
}

namespace Type_IntervalDateTime {

void Initialiser() {
    ComparateurParDefaut = Ref<IComparateurNonType>(Creer<TCompareIntervalDateTimeDynArray>(false));
    TypeListe<TIntervalDatetimeDynArray>::DefinirComparateur(&ComparerParDefaut);
    TypeEnsemble<TIntervalDatetimeDynArray>::DefinirComparateur(&ComparerParDefaut);
}

void Finaliser() {
    ComparateurParDefaut = nullptr;
}

} // namespace Type_IntervalDateTime
