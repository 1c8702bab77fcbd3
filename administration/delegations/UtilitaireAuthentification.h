#pragma once
// What the delegation settings share: how a first connection through an identity provider is
// recognised (mode, attributes, kinds of user), the ";" lists the windows edit, and the
// address at which a user may still log in directly.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/InfosTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class IElementXml;

enum TypeModePremiereConnexion : uint8_t {
    mpcChercherParIdentite,
    mpcChercherParIdProduit,
    mpcDoubleAuth,
    mpcRefuserAcces
};
KT_INFOS_ENUMERATION(TypeModePremiereConnexion, mpcChercherParIdentite, mpcChercherParIdProduit,
                     mpcDoubleAuth, mpcRefuserAcces)

enum TypeAttributUtilisateur : uint8_t {
    auLogin,
    auCategories,
    auNom,
    auPrenom,
    auDateNaissance,
    auCodePostal,
    auIdProduit
};
KT_INFOS_ENUMERATION(TypeAttributUtilisateur, auLogin, auCategories, auNom, auPrenom,
                     auDateNaissance, auCodePostal, auIdProduit)
constexpr size_t KNombreAttributsUtilisateur = auIdProduit + 1;

enum TypeProfilUtilisateur : uint8_t {
    puInconnu,
    puProfesseurs,
    puEleves,
    puParents,
    puMaitresDeStage,
    puInspecteurs,
    puPersonnelsAdministratifs,
    puPersonnelsTechniques
};
KT_INFOS_ENUMERATION(TypeProfilUtilisateur, puInconnu, puProfesseurs, puEleves, puParents,
                     puMaitresDeStage, puInspecteurs, puPersonnelsAdministratifs,
                     puPersonnelsTechniques)
constexpr size_t KNombreProfilsUtilisateur = puPersonnelsTechniques + 1;
using TypeProfilsUtilisateur = Ensemble<TypeProfilUtilisateur>;
static_assert(sizeof(TypeProfilsUtilisateur) == 1, "a set of kinds of user is one byte");

// The provider's attribute name for each attribute.
using TypeNomsAttributs = std::array<String, KNombreAttributsUtilisateur>;

struct TypeFiltreValeursAttribut {
    std::vector<String> Valeurs;
};
KT_INFOS_RECORD(TypeFiltreValeursAttribut, KT_AUCUN_ATTRIBUT, KT_CHAMP(Valeurs))

// The category values that mean each kind of user.
using TypeFiltresCategories = std::array<TypeFiltreValeursAttribut, KNombreProfilsUtilisateur>;

namespace UtilitaireAuthentification {

// The XML element of the values that mean a kind of user.
const Char* NomElementFiltre(TypeProfilUtilisateur AProfil);
// That element under AParent, one Valeur child a value, in order.
void AjouterElementFiltre(IElementXml* AParent, TypeProfilUtilisateur AProfil,
                          const std::vector<String>& AValeurs);
// The values of that element under AElement, in order; none without it.
std::vector<String> ValeursElementFiltre(IElementXml* AElement, TypeProfilUtilisateur AProfil);

// The values joined by ";", in order, nothing around them.
String ValeursEnChaine(const std::vector<String>& AValeurs);
// The text cut at each ";", pieces trimmed, empty ones dropped, then gathered as an ordered
// set: sorted, each value once.
std::vector<String> ChaineEnValeurs(const String& ATexte);

// The base address, one "/", then the query that asks for the direct login form. A caller
// gives a bare base address: one that holds a query gets a second one.
String AdresseLoginDirect(const String& AAdresse);

// The positions of the identifiers that another one equals, one group per shared identifier
// in the order of its first position, each group in order. Version-2 documents derive the
// identifier from the name, so two delegations of one name fall in one group.
std::vector<std::vector<size_t>> IdentifiantsEnCollision(const std::vector<TGUID>& AIds);

} // namespace UtilitaireAuthentification
