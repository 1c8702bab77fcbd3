#pragma once
// The records of the manager's session listings and counts, and the counting by product and
// space. The manager's listing operations are defined with this unit.

#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/I_SessionUtilisateur.h"
#include "foundation/declarations/Type_ProduitKorvaTessaline.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/TypesBase.h"
#include "sessions/identities/Autorisation.h"

#include <cstdint>
#include <vector>

// One line of a session list; fields a line's kind does not fill are zero or empty.
struct TypeAffichageSession {
    TGUID IdSession{};
    TGUID IdInterlocuteur{};
    Cardinal IdentUtilisateur = 0;
    bool ConnexionDirecte = false;
    TGUID IdentifiantPasserelle{};
    TDateTime HeureCreation = 0;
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
    Integer NbClientsLourd = 0;
    Integer NbServeursHttp = 0;
    Integer NbServicesWeb = 0;
    Integer NbClientsEchangeData = 0;
    Integer NbRelais = 0;
    Integer NbServeurs = 0;
    bool operator==(const TypeDecompteSessions&) const = default;
};

struct TypeDecompteSurveillanceSessions {
    String Produit;
    String Espace;
    bool ClientLourd = false;
    Integer Nombre = 0;
};

namespace ListesSessions {

// One more session under (product, space): the entry of that very pair, else a new one with
// the flag at the end. Keyed on the pair, so "AB"+"C" and "A"+"BC" stay apart.
void Compter(std::vector<TypeDecompteSurveillanceSessions>& ADecomptes, const String& AProduit,
             const String& AEspace, bool AClientLourd);

// The text of a login mode in the monitoring counts; "???" for another value.
String TexteModeDeLogin(uint8_t AMode);

} // namespace ListesSessions
