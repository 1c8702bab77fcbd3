#pragma once
// What the grid's column operations share beyond the tables: the factory of column
// descriptions by name, the provider of a column-layout store, and the pure computations
// (width limits, group rows, merging a store's known names with the grid's).

#include "lists/data/I_PersistanceColonnesKtSkinListe.h"
#include "lists/grid/GroupesColonnes.h"
#include "lists/grid/InfoColonneGrille.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <vector>

// Creates the column description a stored layout names when the grid has no such column.
class IInstanciateurInfoColonne : public virtual IInterface {
    KT_INTERFACE(IInstanciateurInfoColonne, "{D9B98C07-55FD-47E3-B1D3-5B730CF708C6}")
public:
    // A new column (the caller owns it), or null when the name means nothing here.
    virtual TAbstractInfoColonne* CreerColonne(const String& ANom) = 0;
};

// Where the grid writes its column layout before it loses its interfacer or goes.
class IFournisseurPersistanceColonnes : public virtual IInterface {
    KT_INTERFACE(IFournisseurPersistanceColonnes, "{3C0E2F6B-7A41-4D8C-9E55-1B6F0A2D94C3}")
public:
    // The store to write to; null when none is at hand (nothing is written then).
    virtual Ref<IPersistanceColonnes> Store() = 0;
    // The column names the store knows, in their rank order (rank 1 first).
    virtual std::vector<String> NomsConnus() = 0;
};

namespace ColonnesListe {

struct TypeBornesLargeur {
    int32_t Min = 0;
    int32_t Max = 0;
    int32_t Borner(int32_t ALargeur) const;
};

// The width limits of a column (null: no column at that place), from the digit width ACw,
// the cell margin AMarge and the title spacing AEspace: the column's own optimal width w
// (w to 2w) or the character counts, then at least the room of the title buttons and picture.
TypeBornesLargeur BornesLargeur(TAbstractInfoColonne* AColonne, int32_t ACw, int32_t AMarge,
                                int32_t AEspace);

// Rows of column-group headers: the highest Row + 1 among the groups that span at least one
// of the visible columns; 0 when none does.
int32_t NombreLignesGroupes(const TGroupesColonnes& AGroupes, const TTableInfoColonne& AVisibles);

// Whether the group spans the column.
bool GroupeContient(const TGroupeColonne& AGroupe, const TAbstractInfoColonne* AColonne);

// The names a store knows merged with the grid's, in rank order: a known name keeps its
// rank, a name of the grid only goes right after the last name (known or placed) that
// precedes it in the grid; duplicates are dropped.
std::vector<String> FusionnerNoms(const std::vector<String>& AConnus,
                                  const std::vector<String>& AGrille);

} // namespace ColonnesListe
