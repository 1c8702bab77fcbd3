#pragma once
// The width arithmetic of the selection-list frame, on plain values so that it can be checked
// against tables: declared widths (a positive width is a weight, a negative one a fixed width
// of its absolute value, 0 no width; all at 96 dpi), the width around the columns, and the
// split of a frame's width among the shown columns.

#include <cstdint>
#include <vector>

namespace TaillesListeSelec {

// The smallest proportional width, in pixels.
constexpr int32_t LargeurMinColonne = 10;

// A declared width kept as given, except that a width below 10 pixels other than 0 becomes
// 10 with its sign.
int32_t NormaliserLargeurDeclaree(int32_t ALargeur);

// Trunc(ALongueur x ADpi / 96), towards zero (a negative width keeps its sign).
int32_t AuDpi(int32_t ALongueur, int32_t ADpi);

// AValeur x APoids / ATotal rounded to the nearest integer, halves to the even one; ATotal > 0.
int32_t ProportionArrondie(int64_t AValeur, int64_t APoids, int64_t ATotal);

// What the frame adds to its columns' widths: grid lines, border, scroll bar, check column.
struct TypeHorsColonnes {
    int32_t NombreColonnes = 0; // distinct shown columns
    int32_t LargeurLigne = 1;   // the list's line width
    bool BarreVerticale = false;
    int32_t LargeurBarreVerticale = 0; // the system's, at the frame's DPI
    bool SansSeparateur = false;
    bool AvecCoche = false;
    int32_t LargeurCoche = 0;
};
int32_t LargeurHorsColonnes(const TypeHorsColonnes& A);

struct TypeParametresRepartition {
    int32_t Largeur = 0;         // the width to fill
    bool Absolue = false;        // Largeur is already the columns' room
    int32_t LargeurMinimale = 0; // asked by the caller
    int32_t MinWidth = 0;        // the frame's constraint
    int32_t HorsColonnes = 0;    // LargeurHorsColonnes
    int32_t Dpi = 96;            // for the fixed widths
};

struct TypeRepartition {
    // Per shown column, the width given; -1 for a column that got none (fixed, of no
    // width, or after the split stopped).
    std::vector<int32_t> Largeurs;
    int32_t Disponible = 0;       // the room the proportional columns share
    int32_t Donne = 0;            // what they got in all
    int32_t DerniereColonne = -1; // the last column that got a width
    // The split stopped at a column whose share was below the minimum.
    bool Interrompue = false;
};

// Splits the room among the shown columns by their widths (declared, or current ones when
// the user sizes the columns): the fixed columns take their absolute width at the DPI, the
// room is at least what the minimal width asks and at least the fixed total, then each
// positive width takes its share, stopping at the first share below the minimum and never
// beyond what is left. The caller adds the difference between Disponible and Donne to the
// recorded width of DerniereColonne.
TypeRepartition RepartirLargeurs(const std::vector<int32_t>& ALargeurs,
                                 const TypeParametresRepartition& AParametres);

} // namespace TaillesListeSelec
