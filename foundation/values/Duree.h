#pragma once
// Durations: a signed number of days held in a double (1.0 is 24 hours). NaN is an
// undefined duration; the infinities are valid values. Conversions to and from counts of
// units, and the map that shows whole minutes as whole hundredths of an hour.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <limits>
#include <string_view>

using TypeDuree = double;

namespace Duree {

inline constexpr TypeDuree DureeNulle = 0.0;
inline constexpr TypeDuree DureeIndefinie = std::numeric_limits<double>::quiet_NaN();
inline constexpr TypeDuree DureeUnJour = 1.0;
inline constexpr TypeDuree DureeUneSeconde = 1.0 / 86400;
inline constexpr TypeDuree DureeUneMilliseconde = 1.0 / 86400000;
// A tenth of a microsecond, in days: a duration above minus this is not negative.
inline constexpr TypeDuree ToleranceNegative = 1.1574074074074076e-12;

// Units per day.
inline constexpr int64_t FacteurHeures = 24;
inline constexpr int64_t FacteurMinutes = 1440;
inline constexpr int64_t FacteurCentiemes = 2400;
inline constexpr int64_t FacteurSecondes = 86400;
inline constexpr int64_t FacteurMillisecondes = 86400000;

// D x F to the nearest integer, halves upward for negative values too (-0.5 gives 0).
// NaN gives 0; a value beyond 64 bits gives the nearest bound (+-9223372036854775807).
int64_t DureeEnUnites(TypeDuree ADuree, int64_t AFacteur);
TypeDuree UnitesEnDuree(int64_t ANombre, int64_t AFacteur);
double Multiplier(TypeDuree ADuree, double AFacteur);

// Whole minutes as whole hundredths of an hour: 1, 2 and 3 minutes of each block of three
// give 0.02, 0.03 and 0.05 hour; continuous and increasing. NaN and durations beyond about
// 372827 days are left unchanged.
TypeDuree VersDureeCentiemes(TypeDuree ADuree);
// The inverse map; NaN and durations beyond about 223696 days are left unchanged.
TypeDuree DepuisDureeCentiemes(TypeDuree ADuree);
// The hundredths of an hour shown for the duration.
int64_t EnCentiemesDHeure(TypeDuree ADuree);

bool EstNegative(TypeDuree ADuree);
// How many whole ALongueur fit in the duration (1e-12 of tolerance, taken downward),
// clamped to 32 bits; 2147483647 when ALongueur is 0, 0 for NaN.
int32_t NombreDeFois(TypeDuree ADuree, TypeDuree ALongueur);

bool EstIndefinie(TypeDuree ADuree);
bool EstInfinie(TypeDuree ADuree);
bool EstMoinsInfini(TypeDuree ADuree);
bool EstPlusInfini(TypeDuree ADuree);

// Equal within the larger of 1e-12 and 1e-12 times the smaller magnitude.
bool EgalesAvecTolerance(double A, double B);

// The run time's reading of a decimal text, as duration texts are read: blanks around,
// a sign, digits with at most one ASeparateurDecimal, an optional exponent; no thousands
// separator. Infinities, NaN and values beyond a double are refused.
bool LireNombreDecimal(std::u16string_view ATexte, Char ASeparateurDecimal, double& AValeur);

} // namespace Duree
