/*
 * Edits and reads size arrays whose entry 0 is the count, so every access to size i goes to entry
 * i + 1. ModifierTailles does the growing and shrinking, AjusterTailles calls it for changes at
 * the end, and DeplacerTaille reorders entries without touching the count. The readers fall back
 * on the caller's default for indexes the array does not cover, which lets an empty array stand
 * for a grid of uniform sizes. Two small searches over cell coordinates complete the set.
 */
#include "lists/grid/TaillesListe.h"

#include "lists/data/TypesListeKorva.h"

#include <algorithm>

KT_CHAINE_RESSOURCE(RS_IndiceGrilleHorsLimites, u"Indice de grille hors limites");
KT_CHAINE_RESSOURCE(RS_TropLignesColonnesSupprimees, u"Trop de lignes ou colonnes supprimées");
KT_CHAINE_RESSOURCE(RS_GrilleTropGrande, u"Grille trop grande pour l'opération");

void TypeDrawHint::CreateHint(const String& AText, const TRect& ARect, bool APicto) {
    FPicto = APicto;
    FTexte = AText;
    FRect = ARect;
}

namespace TaillesListe {

int32_t NombreTailles(const TypeTailles& ATailles) {
    return ATailles.empty() ? 0 : ATailles[0];
}

void ModifierTailles(TypeTailles& ATailles, int32_t AIndex, int32_t ANombre, int32_t ADefaut) {
    if (ANombre == 0) return;
    const int32_t n = NombreTailles(ATailles);
    if (AIndex < 0 || AIndex > n) throw EInvalidListOperation(RS_IndiceGrilleHorsLimites);
    // Added in 64 bits, so a huge ANombre cannot wrap round and slip past the checks below.
    const int64_t nouveau = int64_t(n) + ANombre;
    // The second test covers removals that the total alone would allow: with 5 sizes, AIndex 2 and
    // ANombre -3, the new count would be 2, yet only two sizes stand before the index. All checks
    // come before the first write, so a refusal changes nothing.
    if (nouveau < 0 || (ANombre < 0 && int64_t(AIndex) + ANombre < 0))
        throw EInvalidListOperation(RS_TropLignesColonnesSupprimees);
    if (nouveau >= kNombreTaillesLimite) throw EInvalidListOperation(RS_GrilleTropGrande);
    if (nouveau == 0) {
        // Swapping with a temporary gives the memory back, which clear() would not promise, and
        // returns to the empty form that means default sizes.
        TypeTailles().swap(ATailles);
        return;
    }
    // The count entry must exist before the position is computed, since that position lies one
    // past AIndex.
    if (ATailles.empty()) ATailles.assign(1, 0);
    // Entry i + 1 is size i: the change happens at entry AIndex + 1. Insertion of plain
    // integers leaves the array as it was when the allocation fails.
    const auto position = ATailles.begin() + AIndex + 1;
    // A removal ends just before the position: AIndex 3 and ANombre -2 erase entries 2 and 3, that
    // is sizes 1 and 2.
    if (ANombre > 0)
        ATailles.insert(position, size_t(ANombre), ADefaut);
    else
        ATailles.erase(position + ANombre, position);
    ATailles[0] = int32_t(nouveau);
}

void AjusterTailles(TypeTailles& ATailles, int32_t ANouveauNombre, int32_t ADefaut) {
    const int32_t n = NombreTailles(ATailles);
    // Index n is the end of the array, valid both for adding after the last size and for removing
    // the last ones. From 5 sizes to 3 the difference is -2, which drops the final two. A negative
    // target asks for more removals than there are sizes and raises.
    ModifierTailles(ATailles, n,
                    int32_t(std::clamp<int64_t>(int64_t(ANouveauNombre) - n, INT32_MIN, INT32_MAX)),
                    ADefaut);
}

void DeplacerTaille(TypeTailles& ATailles, int32_t ADe, int32_t AVers) {
    // An empty array returns before the range check, so positions are not validated there.
    if (ATailles.empty() || ADe == AVers) return;
    const int32_t n = NombreTailles(ATailles);
    if (ADe < 1 || ADe > n || AVers < 1 || AVers > n)
        throw EInvalidListOperation(RS_IndiceGrilleHorsLimites);
    const auto de = ATailles.begin() + ADe;
    const auto vers = ATailles.begin() + AVers;
    // The rotation shifts the entries in between by one and keeps the count. With sizes a b c,
    // moving 1 to 3 gives b c a, and moving 3 to 1 gives c a b.
    if (ADe < AVers)
        std::rotate(de, de + 1, vers + 1);
    else
        std::rotate(vers, de, de + 1);
}

int32_t Taille(const TypeTailles& ATailles, int32_t AIndex, int32_t ADefaut) {
    if (AIndex >= 0 && AIndex < NombreTailles(ATailles)) return ATailles[size_t(AIndex) + 1];
    return ADefaut;
}

int64_t SommeTailles(const TypeTailles& ATailles, int32_t ADebut, int32_t AFin, int32_t ADefaut) {
    if (AFin <= ADebut) return 0;
    const int32_t n = NombreTailles(ATailles);
    // The entries inside the array are added one by one; those outside take the default.
    const int32_t debutTable = std::clamp(ADebut, 0, n);
    const int32_t finTable = std::clamp(AFin, 0, n);
    // The default is counted for the part of the range outside the array. With 3 sizes and the
    // range 1 to 6, five are asked for and two are stored, so three defaults are added to sizes 1
    // and 2. The first operand is widened so that the whole product is 64-bit.
    int64_t somme = (int64_t(AFin) - ADebut - (finTable - debutTable)) * ADefaut;
    for (int32_t i = debutTable; i < finTable; ++i)
        somme += ATailles[size_t(i) + 1];
    return somme;
}

bool ContientLigne(std::span<const TListCoord> ACoords, int32_t ARow) {
    return std::any_of(ACoords.begin(), ACoords.end(),
                       [ARow](const TListCoord& c) { return c.Y == ARow; });
}

bool ContientCoord(std::span<const TListCoord> ACoords, const TListCoord& ACoord) {
    return std::find(ACoords.begin(), ACoords.end(), ACoord) != ACoords.end();
}

} // namespace TaillesListe
