/*
 * Compares two colour sets by their stored values, testing the four shades before the name.
 */
#include "CommunProduits/Affichage/base/TypeJeuCouleur.h"

bool operator==(const TJeuxCouleurs& A, const TJeuxCouleurs& B) {
    return A.CouleurClaire == B.CouleurClaire && A.CouleurMoyen == B.CouleurMoyen &&
           A.CouleurFoncee == B.CouleurFoncee && A.CouleurSombre == B.CouleurSombre &&
           A.Nom == B.Nom;
}
