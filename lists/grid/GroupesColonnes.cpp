/*
 * Keeps the grid's column groups in one vector, where Index is the position a group was appended
 * at and the pair of ID and row is the search key. Declarer and DefinirTitre look the pair up
 * through Trouver and append only when it is absent, so neither adds a second group for a pair.
 * Chercher and GroupeDeColonne hand out copies, which Remplacer can write back by Index.
 */
#include "lists/grid/GroupesColonnes.h"

// The pointer aims into the vector: a later append or Vider can leave it dangling.
TGroupeColonne* TGroupesColonnes::Trouver(int32_t AID, int32_t ARow) {
    for (TGroupeColonne& g : FGroupes)
        if (g.ID == AID && g.Row == ARow) return &g;
    return nullptr;
}

int32_t TGroupesColonnes::Declarer(const String& ANomColonne, int32_t AID, int32_t ARow,
                                   const String& ATitre, bool& AChange) {
    if (TGroupeColonne* g = Trouver(AID, ARow)) {
        // An existing group keeps its caption, since ATitre only serves a new one.
        AChange = g->NomsColonnes.Ajouter(ANomColonne);
        return g->Index;
    }
    TGroupeColonne g;
    g.ID = AID;
    g.Row = ARow;
    g.NomsColonnes.Ajouter(ANomColonne);
    // Taken before the push_back, so it equals the position the group gets: 0 for the first, 1 for
    // the second.
    g.Index = Count();
    g.Titre = ATitre;
    FGroupes.push_back(g);
    AChange = true;
    return g.Index;
}

void TGroupesColonnes::DefinirTitre(int32_t AID, const String& ATitre, int32_t ARow) {
    if (TGroupeColonne* g = Trouver(AID, ARow)) {
        g->Titre = ATitre;
        return;
    }
    TGroupeColonne g;
    g.ID = AID;
    g.Row = ARow;
    g.Index = Count();
    g.Titre = ATitre;
    FGroupes.push_back(g);
}

bool TGroupesColonnes::Chercher(int32_t AID, int32_t ARow, TGroupeColonne& AGroupe) const {
    for (const TGroupeColonne& g : FGroupes)
        if (g.ID == AID && g.Row == ARow) {
            AGroupe = g;
            return true;
        }
    return false;
}

bool TGroupesColonnes::GroupeDeColonne(const String& ANomColonne, TGroupeColonne& AGroupe,
                                       int32_t ARow) const {
    for (const TGroupeColonne& g : FGroupes)
        if (g.Row == ARow && g.NomsColonnes.Contient(ANomColonne)) {
            AGroupe = g;
            return true;
        }
    return false;
}

bool TGroupesColonnes::Remplacer(const TGroupeColonne& AGroupe) {
    if (AGroupe.Index < 0 || AGroupe.Index >= Count()) return false;
    FGroupes[size_t(AGroupe.Index)] = AGroupe;
    return true;
}
