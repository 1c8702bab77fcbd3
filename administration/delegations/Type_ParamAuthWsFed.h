#pragma once
// The settings of a WS-Federation delegation as the dialogs edit them and the delegation
// services carry them (field by field, in declaration order): where the provider's federation
// metadata is, which claim carries which user attribute, which group-claim values select
// which kind of user, the direct-login and guest choices, and what the metadata said.

#include "administration/delegations/UtilitaireAuthentification.h"
#include "foundation/declarations/Type_Claim.h"
#include "foundation/rtti/ChampsRTTI.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>
#include <vector>

class ICustomJournal;
class IElementXml;

enum TypeAttributUtilisateurWsFed : uint8_t {
    auwfIdentifiantUnique,
    auwfNom,
    auwfPrenom,
    auwfDateNaissance,
    auwfCodePostal,
    auwfGroupe
};
KT_INFOS_ENUMERATION(TypeAttributUtilisateurWsFed, auwfIdentifiantUnique, auwfNom, auwfPrenom,
                     auwfDateNaissance, auwfCodePostal, auwfGroupe)
constexpr size_t KNombreAttributsUtilisateurWsFed = auwfGroupe + 1;

// The values of the group claim that designate one kind of user.
struct TypeFiltreValeursAttributWsFed {
    std::vector<String> Valeurs;
};
KT_INFOS_RECORD(TypeFiltreValeursAttributWsFed, KT_AUCUN_ATTRIBUT, KT_CHAMP(Valeurs))

// The claim URI that carries each user attribute.
using TypeNamespacesAttributs = TTableauFixe<String, TypeAttributUtilisateurWsFed>;
// The group-claim values of each kind of user.
using TypeFiltresGroupes = TTableauFixe<TypeFiltreValeursAttributWsFed, TypeProfilUtilisateur>;

struct TypeParamAuthWsFed {
    String FEmpreinteSHA1Chiffrement;
    String FEntityId;
    bool RechercheParIdentite = false;
    bool LoginDirect = false;
    bool DirectToutLeTemps = false;
    bool DirectPasDeReponse = false;
    bool AccesInviteSansWsFed = false;
    TypeNamespacesAttributs NamespacesAttributs{};
    std::vector<TypeClaim> Claims;
    TypeFiltresGroupes FiltresGroupes{};
    String URLMetadataServeur;
    String UrlLogin;

    // The record as children of ANoeud; AAvecDonneesMetaDataServeur adds the login URL and
    // the claims the metadata gave.
    void SerialiserDansXml(IElementXml* ANoeud, bool AAvecDonneesMetaDataServeur) const;
    // Raises the conversion error for an attribute Type that is not a decimal integer, and
    // refuses one outside the enumeration, before changing anything. AJournal is not used.
    void DeserialiserDepuisXml(IElementXml* ANoeud, ICustomJournal* AJournal = nullptr);
    // Where the HTTP server publishes its own federation metadata.
    String GetUrlFederationMetadata(const String& AUrlPublique) const;
};
KT_INFOS_RECORD(TypeParamAuthWsFed, KT_AUCUN_ATTRIBUT, KT_CHAMP(FEmpreinteSHA1Chiffrement),
                KT_CHAMP(FEntityId), KT_CHAMP(RechercheParIdentite), KT_CHAMP(LoginDirect),
                KT_CHAMP(DirectToutLeTemps), KT_CHAMP(DirectPasDeReponse),
                KT_CHAMP(AccesInviteSansWsFed), KT_CHAMP(NamespacesAttributs), KT_CHAMP(Claims),
                KT_CHAMP(FiltresGroupes), KT_CHAMP(URLMetadataServeur), KT_CHAMP(UrlLogin))

namespace Type_ParamAuthWsFed {

// The element holding the values of a kind of user ("FiltresPersonnelsTechinques" is the
// stored spelling).
String NomElementFiltre(TypeProfilUtilisateur AProfil);

// The dialogs edit a kind of user's values as one line: the values joined by ";".
String ValeursEnChaine(const std::vector<String>& AValeurs);
// The line cut at each ";", pieces trimmed, empty ones dropped, sorted, each value once.
std::vector<String> ChaineEnValeurs(const String& ATexte);

} // namespace Type_ParamAuthWsFed
