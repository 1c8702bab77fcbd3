#pragma once
// The recipient of a printed document, with one or two persons and the postal address.

#include "foundation/declarations/Type_OptionsEmail.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

struct TypeDestinataireDocument {
    TypeEmailDestinataire Genre = ED_Eleve;
    uint32_t NumeroDestinataire = 0;
    String Nom;
    String Prenom;
    String Civilite;
    String Nom2;
    String Prenom2;
    String Civilite2;
    bool EnvoyerMail = false;
    String AdresseMail;
    String Adresse1;
    String Adresse2;
    String Adresse3;
    String Adresse4;
    String CodePostal;
    String Ville;
    String Province;
    String Pays;
    int32_t Rang = 0;
    bool Destinataire2AAfficherEnPremier = false;
};
KT_INFOS_RECORD(TypeDestinataireDocument, KT_AUCUN_ATTRIBUT, KT_CHAMP(Genre),
                KT_CHAMP(NumeroDestinataire), KT_CHAMP(Nom), KT_CHAMP(Prenom), KT_CHAMP(Civilite),
                KT_CHAMP(Nom2), KT_CHAMP(Prenom2), KT_CHAMP(Civilite2), KT_CHAMP(EnvoyerMail),
                KT_CHAMP(AdresseMail), KT_CHAMP(Adresse1), KT_CHAMP(Adresse2), KT_CHAMP(Adresse3),
                KT_CHAMP(Adresse4), KT_CHAMP(CodePostal), KT_CHAMP(Ville), KT_CHAMP(Province),
                KT_CHAMP(Pays), KT_CHAMP(Rang), KT_CHAMP(Destinataire2AAfficherEnPremier))
