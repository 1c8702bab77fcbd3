/*
 * Computes minimum, maximum, sum, average and count over the collected data lines of one cell
 * kind, optionally limited to a column and a level. CalculerFonctions gathers everything in a
 * single pass, then builds the sum and average as cells suited to the kind, borrowing their format
 * from the minimum cell. TypeSommable decides which kinds take part, and the chart pages use the
 * same test.
 */
#include "lists/statistics/StatistiquesListe.h"

#include <cmath>

KT_DEFINIR_CLASSE(TGenStatsObject, TObjetInterfacable)

TGenStatsObject::TGenStatsObject() : TObjetInterfacable(true) {}

TGenStatsObject::~TGenStatsObject() = default;

// Counts data lines whatever their column or level; each comparison adds 0 or 1.
int32_t TXiStatsData::NombreParType(TypeDrawCell AType) const {
    int32_t n = 0;
    for (const TLigneDonneesStats& l : FLignes)
        n += l.FType == AType;
    return n;
}

namespace StatistiquesListe {

namespace {

// Times and durations add up by whole minutes: the seconds of each value are dropped.
double SansSecondes(double AValeur) {
    const double jours = std::trunc(AValeur);
    // Values are in days, hence 1440 minutes. 91.5 minutes become 91; the small margin keeps a
    // whole minute stored slightly too low from being floored to the one before.
    const double minutes = std::floor((AValeur - jours) * 1440 + 1E-7);
    return jours + minutes / 1440;
}

TypeInfosCell Nombre(double AValeur, int32_t APrecision) {
    TypeInfosCell c;
    c.CreateNombre(AValeur, APrecision, azDefaut, false);
    return c;
}

// A cell of the kind of AModele (its parameters kept) holding AValeur.
TypeInfosCell DuGenre(const TypeInfosCell& AModele, double AValeur) {
    TypeInfosCell c = AModele;
    // The copy still carries the texts and position of AModele, which belong to another value, so
    // they are reset before the new one is stored.
    c.FToString.clear();
    c.FToStringStat.clear();
    c.FToStringCsv.clear();
    c.FStringForParseur.clear();
    c.FCellPos = TPoint{0, 0};
    switch (AModele.FDrawCell) {
    case dwNote:
    case dwBonus:
        c.FNote = AValeur;
        break;
    case dwNoteBareme:
        // The value is the note on its scale: the result is on a scale of 1.
        c.FNote = AValeur;
        c.FBareme = 1;
        break;
    case dwCoeff:
        c.FCoefficient = AValeur;
        break;
    case dwBareme:
        c.FBareme = AValeur;
        break;
    default:
        c.FValue = AValeur;
        break;
    }
    return c;
}

} // namespace

// A kind added here also enters the charts, and takes the default branch of CalculerFonctions
// unless it gets its own case there.
bool TypeSommable(TypeDrawCell AType) {
    switch (AType) {
    case dwNombre:
    case dwCurrency:
    case dwDate:
    case dwPeriode:
    case dwTime:
    case dwDuree:
    case dwCoche:
    case dwValTexte:
    case dwNote:
    case dwNoteBareme:
    case dwCoeff:
    case dwBareme:
    case dwBonus:
        return true;
    default:
        return false;
    }
}

bool CalculerFonctions(const TXiStatsData& ADonnees, TypeDrawCell AType, int32_t AColonne,
                       int32_t ANiveau, TFuncResult& AResultats) {
    // Every result is reset to zero first, so a false return leaves no values from an earlier
    // call.
    for (TypeInfosCell& c : AResultats)
        c = Nombre(0, 0);
    if (!TypeSommable(AType)) return false;
    const TypeInfosCell* min = nullptr;
    const TypeInfosCell* max = nullptr;
    double vmin = 0, vmax = 0, somme = 0;
    int64_t centimes = 0; // the currency's ten-thousandths, summed exactly
    int32_t nombre = 0;
    for (const TLigneDonneesStats& l : ADonnees) {
        if (l.FType != AType) continue;
        // Column 0 is a data column of a list without fixed column: only a negative index
        // stands for every column.
        if (AColonne >= 0 && l.FColonne != AColonne) continue;
        if (ANiveau >= 0 && l.FLevel != ANiveau) continue;
        const double v = l.FValue.GetStatDouble();
        // A value that is not finite is left out of all five results, the count included.
        if (!std::isfinite(v)) continue;
        // Strict comparisons keep the first of equal values: with 3, 7, 3 the minimum is the first
        // 3. The pointer keeps the whole source cell, so the result retains its position and
        // format.
        if (!min || v < vmin) {
            min = &l.FValue;
            vmin = v;
        }
        if (!max || v > vmax) {
            max = &l.FValue;
            vmax = v;
        }
        // Only the sum, and the average drawn from it, drop the seconds; minimum and maximum
        // compare the full value.
        somme += (AType == dwTime || AType == dwDuree) ? SansSecondes(v) : v;
        if (AType == dwCurrency) centimes += l.FValue.FCurrency.Valeur;
        ++nombre;
    }
    if (nombre == 0) return false;
    AResultats[ftMin] = *min;
    AResultats[ftMax] = *max;
    AResultats[ftCnt] = Nombre(nombre, 0);
    const double moyenne = somme / nombre;
    TypeInfosCell& s = AResultats[ftSum];
    TypeInfosCell& m = AResultats[ftAvg];
    switch (AType) {
    case dwNombre:
        s = Nombre(somme, 2);
        m = Nombre(moyenne, 2);
        break;
    case dwCurrency: {
        Currency total;
        total.Valeur = centimes;
        s.CreateMonetaire(total, min->FDigit, min->FSuffix, min->FThousandSep);
        // The average starts from the exact integer total: three amounts of 0.10 add up to 3000,
        // and 3000 / 10000 / 3 gives 0.10.
        m.CreateMonetaire(Currency::DepuisDouble(double(centimes) / 10000 / nombre), min->FDigit,
                          min->FSuffix, min->FThousandSep);
        break;
    }
    case dwDate:
    case dwPeriode:
        // For dates, periods and times the sum cell is created with 0; the accumulated total
        // serves only the average.
        s.CreateDate(0, min->FDateFormat, 0);
        m.CreateDate(moyenne, min->FDateFormat, 0);
        break;
    case dwTime:
        s.CreateTime(0);
        m.CreateTime(moyenne);
        break;
    case dwDuree:
        s.CreateDuree(somme, min->FIOutilDuree, min->FAffZero);
        m.CreateDuree(moyenne, min->FIOutilDuree, min->FAffZero);
        break;
    case dwCoche:
        s = Nombre(nombre, 0);
        m = Nombre(moyenne, 2);
        break;
    case dwValTexte:
        s.CreateValTexte(somme, min->FSuffix, String(), 2, min->FAffZero);
        m.CreateValTexte(moyenne, min->FSuffix, String(), 2, min->FAffZero);
        break;
    default:
        // Notes, scales, coefficients and bonuses end up here, where DuGenre puts the result in
        // the field that their kind uses.
        s = DuGenre(*min, somme);
        m = DuGenre(*min, moyenne);
        break;
    }
    return true;
}

} // namespace StatistiquesListe
