#include "sessions/identities/ProfilSession.h"

#include <cstring>

TypeProfilSession TypeProfilSession::Creer(uint8_t ACategorie, TypeStatutConnexion AStatut,
                                           bool AOptionConnexion, int32_t AIdentUtilisateur,
                                           uint8_t AMarque) {
    TypeProfilSession p;
    // All zero, padding included: the record may be compared or written as bytes.
    std::memset(static_cast<void*>(&p), 0, sizeof p);
    p.Categorie = ACategorie;
    p.Statut = AStatut;
    p.OptionConnexion = AOptionConnexion;
    p.IdentUtilisateur = AIdentUtilisateur;
    p.Marque = AMarque;
    return p;
}
