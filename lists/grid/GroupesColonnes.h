#pragma once

// The grid's column groups: headers spanning adjacent columns in extra fixed rows above the
// titles. This unit keeps the list; laying out the rows and drawing stay with the grid.

#include "lists/data/TypesListeKorva.h"

#include <cstdint>
#include <vector>

class TGroupesColonnes {
public:
    // Adds the column to the group of that ID and row, or appends a new group. Returns the
    // group's Index; AChange tells whether the caller must lay out its columns again.
    int32_t Declarer(const String& ANomColonne, int32_t AID, int32_t ARow, const String& ATitre,
                     bool& AChange);
    // Sets the caption, appending a group with no column when none has that ID and row.
    void DefinirTitre(int32_t AID, const String& ATitre, int32_t ARow);
    bool Chercher(int32_t AID, int32_t ARow, TGroupeColonne& AGroupe) const;
    // First group of the row that spans the column.
    bool GroupeDeColonne(const String& ANomColonne, TGroupeColonne& AGroupe, int32_t ARow) const;
    // Replaces the group at AGroupe.Index; nothing out of range.
    bool Remplacer(const TGroupeColonne& AGroupe);
    void Vider() { FGroupes.clear(); }
    bool Vide() const { return FGroupes.empty(); }
    int32_t Count() const { return static_cast<int32_t>(FGroupes.size()); }
    const TGroupeColonne& operator[](int32_t AIndex) const { return FGroupes.at(size_t(AIndex)); }
    // The group of that ID and row, held in the list (the painter marks it there); null
    // when none.
    TGroupeColonne* Trouver(int32_t AID, int32_t ARow);

private:
    std::vector<TGroupeColonne> FGroupes;
};
