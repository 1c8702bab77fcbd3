#pragma once
// The profile of a user session: what the manager gives a new session and passes to the
// identity instantiators.

#include "sessions/identities/Autorisation.h"

#include <cstdint>

struct TypeProfilSession {
    uint8_t Categorie = 0;
    TypeStatutConnexion Statut = AutoriseModif;
    // One byte that may hold any value; the instantiators of the administration accept only 0.
    bool OptionConnexion = false;
    int32_t IdentUtilisateur = 0;
    // HTTP-client sessions are listed and counted only when it is 4.
    uint8_t Marque = 0;

    // From an all-zero record, the five fields in their order.
    static TypeProfilSession Creer(uint8_t ACategorie, TypeStatutConnexion AStatut,
                                   bool AOptionConnexion, int32_t AIdentUtilisateur,
                                   uint8_t AMarque);
};
KT_INFOS_RECORD(TypeProfilSession, KT_AUCUN_ATTRIBUT, KT_CHAMP(Categorie), KT_CHAMP(Statut),
                KT_CHAMP(OptionConnexion), KT_CHAMP(IdentUtilisateur), KT_CHAMP(Marque))
