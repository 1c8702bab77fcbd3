/*
 * Undoes journal operations for Cardinal collections and keeps a set sorted: Ajouter and Retirer
 * find the position by halving, then go through the base class's Insert or Delete, which record
 * the undo step when a journal exists.
 */
#include "foundation/containers/CollectionTransactionnelle.h"

void TCollection_Transactionnelle_Cardinal::AnnulerOperation(TypeGenreRollback AGenre,
                                                             void* AData) {
    AnnulerOperationStandard(AGenre, AData);
}

bool TEnsemble_Transactionnel::Chercher(Cardinal AValeur, int32_t& APosition) const {
    const Cardinal* e = Elements();
    int32_t bas = 0;
    int32_t haut = Count() - 1;
    while (bas <= haut) {
        const int32_t milieu = (bas + haut) >> 1;
        if (e[milieu] < AValeur)
            bas = milieu + 1;
        else if (e[milieu] > AValeur)
            haut = milieu - 1;
        else {
            APosition = milieu;
            return true;
        }
    }
    // bas is now the place that keeps the order: for 8 in 3, 7, 9 it is 2.
    APosition = bas;
    return false;
}

bool TEnsemble_Transactionnel::Ajouter(Cardinal AValeur) {
    int32_t position;
    if (Chercher(AValeur, position)) return false;
    Insert(position, AValeur);
    return true;
}

bool TEnsemble_Transactionnel::Retirer(Cardinal AValeur) {
    if (Count() == 0) return false;
    int32_t position;
    if (!Chercher(AValeur, position)) return false;
    Delete(position);
    return true;
}
