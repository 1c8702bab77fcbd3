#include "foundation/values/Duree.h"

#include "foundation/values/Mathematique.h"
#include "platform/rtl/Conversions.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double kTolerance = 1e-12;
// Beyond these the quarter minutes (or four-hundredths of an hour) leave 32 bits.
constexpr double kLimiteVersCentiemes = 2147483647.0 / 5760;
constexpr double kLimiteDepuisCentiemes = 2147483647.0 / 9600;
// 2^63: the first double past the 64-bit integers.
constexpr double kLimite64 = 9223372036854775808.0;

// Strictly below the bound, the bound itself being taken within the tolerance.
bool Avant(double AValeur, double ABorne) {
    return AValeur < ABorne && !Duree::EgalesAvecTolerance(AValeur, ABorne);
}

// A count within the tolerance of a whole number is that number, so that whole minutes and
// the hundredths that show them map onto each other exactly.
double Entier(double AValeur) {
    const double n = std::round(AValeur);
    return Duree::EgalesAvecTolerance(AValeur, n) ? n : AValeur;
}

int64_t VersEntier64(double AValeur) {
    if (std::isnan(AValeur)) return 0;
    if (AValeur >= kLimite64) return std::numeric_limits<int64_t>::max();
    if (AValeur <= -kLimite64) return -std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(AValeur);
}

} // namespace

namespace Duree {

int64_t DureeEnUnites(TypeDuree ADuree, int64_t AFacteur) {
    return VersEntier64(std::floor(ADuree * static_cast<double>(AFacteur) + 0.5 + kTolerance));
}

TypeDuree UnitesEnDuree(int64_t ANombre, int64_t AFacteur) {
    return static_cast<double>(ANombre) / static_cast<double>(AFacteur);
}

double Multiplier(TypeDuree ADuree, double AFacteur) {
    return ADuree * AFacteur;
}

TypeDuree VersDureeCentiemes(TypeDuree ADuree) {
    if (std::isnan(ADuree) || std::fabs(ADuree) > kLimiteVersCentiemes) return ADuree;
    // Blocks of three minutes (twelve quarter minutes) become blocks of five hundredths
    // (twenty four-hundredths of an hour); R is the quarter minutes within the block.
    const double q = Entier(ADuree * 5760);
    const double k = std::floor(q / 12);
    const double r = q - 12 * k;
    double e;
    if (Avant(r, 3))
        e = r;
    else if (Avant(r, 4))
        e = 5 * r - 12;
    else if (Avant(r, 8))
        e = r + 4;
    else if (Avant(r, 9))
        e = 5 * r - 28;
    else
        e = r + 8;
    return (e + 20 * k) / 9600;
}

TypeDuree DepuisDureeCentiemes(TypeDuree ADuree) {
    if (std::isnan(ADuree) || std::fabs(ADuree) > kLimiteDepuisCentiemes) return ADuree;
    const double q = Entier(ADuree * 9600);
    const double k = std::floor(q / 20);
    const double r = q - 20 * k;
    double e;
    if (Avant(r, 3))
        e = r;
    else if (Avant(r, 8))
        e = (r + 12) / 5;
    else if (Avant(r, 12))
        e = r - 4;
    else if (Avant(r, 17))
        e = (r + 28) / 5;
    else
        e = r - 8;
    return (e + 12 * k) / 5760;
}

int64_t EnCentiemesDHeure(TypeDuree ADuree) {
    return DureeEnUnites(VersDureeCentiemes(ADuree), FacteurCentiemes);
}

bool EstNegative(TypeDuree ADuree) {
    return ADuree < -ToleranceNegative;
}

int32_t NombreDeFois(TypeDuree ADuree, TypeDuree ALongueur) {
    if (ALongueur == 0) return 2147483647;
    // Already whole: the conversion only clamps it to 32 bits (and takes NaN to 0).
    return TMethodesMathematique::DoubleEnEntier(std::floor(ADuree / ALongueur + kTolerance),
                                                 rmDown);
}

bool EstIndefinie(TypeDuree ADuree) {
    return std::isnan(ADuree);
}

bool EstInfinie(TypeDuree ADuree) {
    return std::isinf(ADuree);
}

bool EstMoinsInfini(TypeDuree ADuree) {
    return std::isinf(ADuree) && ADuree < 0;
}

bool EstPlusInfini(TypeDuree ADuree) {
    return std::isinf(ADuree) && ADuree > 0;
}

bool EgalesAvecTolerance(double A, double B) {
    const double plusPetite = std::min(std::fabs(A), std::fabs(B));
    return std::fabs(A - B) <= std::max(kTolerance, kTolerance * plusPetite);
}

bool LireNombreDecimal(std::u16string_view ATexte, Char ASeparateurDecimal, double& AValeur) {
    return plateforme::LireReel(
        ATexte, {.Blancs = plateforme::TBlancsReel::Controles, .Separateur = ASeparateurDecimal},
        AValeur);
}

} // namespace Duree
