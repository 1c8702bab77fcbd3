/*
 * Keeps the grid's columns in tables of raw pointers: the creation table numbers and deletes them,
 * while the ordered tables only arrange the same pointers. Columns are found by number, moved by
 * 1-based position, and shown or hidden through a visible table whose order is copied from the
 * full display order. The ordered tables never free a column, so they must not be read once the
 * creation table has released it.
 */
#include "lists/grid/TablesColonnes.h"

#include <algorithm>

TTableInfoColonneOrdreCreation::~TTableInfoColonneOrdreCreation() {
    Liberer();
}

int32_t TTableInfoColonneOrdreCreation::AjouterNumerotee(TAbstractInfoColonne* AColonne) {
    FColonnes.push_back(AColonne);
    // Read after the push, so the count already includes this column: the first one gets 1, the
    // third gets 3.
    AColonne->Numero = Count();
    return AColonne->Numero;
}

void TTableInfoColonneOrdreCreation::Liberer() {
    // Emptied before freeing, so a column's destructor never sees a dangling table.
    std::vector<TAbstractInfoColonne*> colonnes;
    colonnes.swap(FColonnes);
    for (TAbstractInfoColonne* c : colonnes)
        delete c;
}

int32_t TTableInfoColonneOrdonnee::RangNumero(int32_t ANumero) const {
    for (size_t i = 0; i < FColonnes.size(); ++i)
        if (FColonnes[i] && FColonnes[i]->Numero == ANumero) return int32_t(i) + 1;
    return 0;
}

bool TTableInfoColonneOrdonnee::Deplacer(int32_t ANumero, int32_t APosition) {
    if (APosition <= 0) return false;
    const int32_t rang = RangNumero(ANumero);
    if (rang == 0) return false;
    // Positions count from 1 and indexes from 0: with 5 columns, position 2 gives index 1 and
    // position 9 is held to index 4.
    const int32_t cible = std::min(APosition - 1, Count() - 1);
    const int32_t source = rang - 1;
    if (cible == source) return false;
    TAbstractInfoColonne* c = FColonnes[size_t(source)];
    FColonnes.erase(FColonnes.begin() + source);
    // The index needs no correction after the erase, whichever way the column moves. In A B C D,
    // moving A to position 3 leaves B C D, and inserting at index 2 gives B C A D.
    FColonnes.insert(FColonnes.begin() + cible, c);
    return true;
}

bool TTableInfoColonneOrdonnee::Retirer(TAbstractInfoColonne* AColonne) {
    auto it = std::find(FColonnes.begin(), FColonnes.end(), AColonne);
    if (it == FColonnes.end()) return false;
    FColonnes.erase(it);
    return true;
}

void ReconstruireColonnesVisibles(const TTableInfoColonneOrdonnee& AOrdonnees,
                                  TTableInfoColonneOrdonnee& AVisibles) {
    std::vector<TAbstractInfoColonne*> gardees;
    for (int32_t i = 0; i < AOrdonnees.Count() && AVisibles.Count() > 0; ++i) {
        TAbstractInfoColonne* c = AOrdonnees[i];
        // Retirer serves as the membership test, so kept columns are collected in display order
        // and the loop can stop once AVisibles is empty.
        if (AVisibles.Retirer(c)) gardees.push_back(c);
    }
    AVisibles.Vider();
    for (TAbstractInfoColonne* c : gardees)
        if (c->Autorisee) AVisibles.Ajouter(c);
}

bool ChangerVisibiliteColonne(const TTableInfoColonneOrdonnee& AOrdonnees,
                              TTableInfoColonneOrdonnee& AVisibles, TAbstractInfoColonne* AColonne,
                              bool AVisible) {
    if (!AColonne) return false;
    const bool visible = AVisibles.RangNumero(AColonne->Numero) > 0;
    if (visible == AVisible) return false;
    if (AVisible) {
        if (!AColonne->Autorisee) return false;
        // Added at the end first, because the rebuild keeps only columns already in AVisibles; it
        // then moves this one to its place in the display order.
        AVisibles.Ajouter(AColonne);
        ReconstruireColonnesVisibles(AOrdonnees, AVisibles);
        return true;
    }
    if (AColonne->ToujoursVisible) return false;
    return AVisibles.Retirer(AColonne);
}
