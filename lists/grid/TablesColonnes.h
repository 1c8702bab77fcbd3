#pragma once

// The grid's column tables beyond the plain lookup list: the creation table, which owns
// its columns and numbers them, and the ordered tables (display order, visible or not).

#include "lists/grid/InfoColonneGrille.h"

#include <cstdint>

// Every column in the order of addition; a column's Numero is its position + 1.
class TTableInfoColonneOrdreCreation : public TTableInfoColonne {
public:
    TTableInfoColonneOrdreCreation() = default;
    TTableInfoColonneOrdreCreation(const TTableInfoColonneOrdreCreation&) = delete;
    TTableInfoColonneOrdreCreation& operator=(const TTableInfoColonneOrdreCreation&) = delete;
    ~TTableInfoColonneOrdreCreation();

    // Takes ownership; returns the column's number.
    int32_t AjouterNumerotee(TAbstractInfoColonne* AColonne);
    // Frees every column.
    void Liberer();
};

// Columns in display order, not owned.
class TTableInfoColonneOrdonnee : public TTableInfoColonne {
public:
    // 1-based position of the column of that number; 0 when absent.
    int32_t RangNumero(int32_t ANumero) const;
    // Moves the column of that number to the 1-based position (clamped to the last);
    // false when nothing moved (position <= 0, unknown number, already there).
    bool Deplacer(int32_t ANumero, int32_t APosition);
    bool Retirer(TAbstractInfoColonne* AColonne);
};

// Rebuilds AVisibles in the order of AOrdonnees, keeping only the columns that were in it
// and are still allowed to be shown.
void ReconstruireColonnesVisibles(const TTableInfoColonneOrdonnee& AOrdonnees,
                                  TTableInfoColonneOrdonnee& AVisibles);

// Shows or hides a column in AVisibles: only an allowed column is shown, a column that
// must stay visible is never hidden. True when the visible table changed (the caller then
// lays out its columns).
bool ChangerVisibiliteColonne(const TTableInfoColonneOrdonnee& AOrdonnees,
                              TTableInfoColonneOrdonnee& AVisibles, TAbstractInfoColonne* AColonne,
                              bool AVisible);
