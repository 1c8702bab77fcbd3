#pragma once
// The records of the session listings and counts; fields a line's kind does not fill are
// zero or empty.

#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/Type_ProduitKorvaTessaline.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Guid.h"
#include "sessions/identities/Autorisation.h"

#include <cstdint>

struct TypeAffichageSession {
    TGUID IdSession{};
    TGUID IdInterlocuteur{};
    uint32_t IdentUtilisateur = 0;
    bool ConnexionDirecte = false;
    TGUID IdentifiantPasserelle{};
    TDateTime HeureCreation{};
    String NomPoste;
    String NomEspace;
    TypeProduitKorvaTessaline GenreProduit{};
    TypeGenreApplicationKorva GenreApplication{};
    String StrVersion;
    TypeStatutConnexion Statut{};
    uint8_t GetGenreIndividuGUC = 0;
    String StrIdentite;
};

struct TypeDecompteSessions {
    int32_t NbClientsLourd = 0;
    int32_t NbServeursHttp = 0;
    int32_t NbServicesWeb = 0;
    int32_t NbClientsEchangeData = 0;
    int32_t NbRelais = 0;
    int32_t NbServeurs = 0;
    bool operator==(const TypeDecompteSessions&) const = default;
};

struct TypeDecompteSurveillanceSessions {
    String Produit;
    String Espace;
    bool ClientLourd = false;
    int32_t Nombre = 0;
};
