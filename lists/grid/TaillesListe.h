#pragma once
// The grid's size arrays (column widths, row heights), the record of a hint zone found while
// painting a cell, and two searches over lists of cell coordinates.
//
// A size array is empty while every entry takes the default; otherwise entry 0 holds the
// count N and entries 1 to N the sizes of columns or rows 0 to N - 1. One size fits 32 bits,
// but a sum of sizes may not (134 M rows of 26 px pass 2^31): sums are 64-bit.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Geometrie.h"

#include <cstdint>
#include <span>
#include <vector>

struct TListCoord;

// "Indice de grille hors limites", "Trop de lignes ou colonnes supprimées",
// "Grille trop grande pour l'opération"
extern const TChaineRessource RS_IndiceGrilleHorsLimites;
extern const TChaineRessource RS_TropLignesColonnesSupprimees;
extern const TChaineRessource RS_GrilleTropGrande;

using TypeTailles = std::vector<int32_t>;

// A zone of a painted cell that has a hint.
struct TypeDrawHint {
    bool FPicto = false;
    String FTexte;
    TRect FRect;

    void CreateHint(const String& AText, const TRect& ARect, bool APicto);
};

namespace TaillesListe {

// A count must stay below this (the count entry and the sizes fit in a 2^29-entry block).
constexpr int32_t kNombreTaillesLimite = 134217726;

// N, 0 for an empty array.
int32_t NombreTailles(const TypeTailles& ATailles);

// Adds ANombre sizes of ADefaut before position AIndex (0..N), shifting the following ones;
// a negative ANombre removes the -ANombre sizes just before AIndex. Raises
// EInvalidListOperation, leaving the array as it was, for an index outside 0..N, for more
// removals than there are sizes before AIndex, and for a count reaching the limit. A count
// of 0 frees the array.
void ModifierTailles(TypeTailles& ATailles, int32_t AIndex, int32_t ANombre, int32_t ADefaut);
// Grows (with ADefaut) or shrinks the array at its end to ANouveauNombre sizes.
void AjusterTailles(TypeTailles& ATailles, int32_t ANouveauNombre, int32_t ADefaut);
// Takes the entry at position ADe (counted from 1) out and puts it back at AVers, shifting
// the entries between. Nothing on an empty array; a position outside 1..N raises
// EInvalidListOperation and changes nothing.
void DeplacerTaille(TypeTailles& ATailles, int32_t ADe, int32_t AVers);

// The size of column or row AIndex: its entry when the array has one, else ADefaut.
int32_t Taille(const TypeTailles& ATailles, int32_t AIndex, int32_t ADefaut);
// The sum of the sizes of columns or rows ADebut to AFin - 1 (0 when AFin <= ADebut), entries
// missing from the array taking ADefaut.
int64_t SommeTailles(const TypeTailles& ATailles, int32_t ADebut, int32_t AFin, int32_t ADefaut);

// Whether a coordinate of the list is on row ARow.
bool ContientLigne(std::span<const TListCoord> ACoords, int32_t ARow);
// Whether the list holds ACoord.
bool ContientCoord(std::span<const TListCoord> ACoords, const TListCoord& ACoord);

} // namespace TaillesListe
