#pragma once
// The settings of a CAS delegation as the dialogs edit them and the delegation services carry
// them (field by field, in declaration order), and the CAS addresses they build: the login
// page a browser is sent to, the ticket validation, the service pattern to declare at the CAS
// server.

#include "administration/delegations/UtilitaireAuthentification.h"
#include "foundation/declarations/Type_ErreurAuthentification.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

class ICustomJournal;
class IElementXml;

extern const TChaineRessource RS_Inconnu;                    // "Inconnu"
extern const TChaineRessource RS_ProfilProfesseurs;          // "Enseignants"
extern const TChaineRessource RS_ProfilEleves;               // "Élèves"
extern const TChaineRessource RS_ProfilParents;              // "Parents"
extern const TChaineRessource RS_ProfilMaitresDeStage;       // "Entreprise (Maîtres de stage)"
extern const TChaineRessource RS_ProfilInspecteurs;          // "Académie (Inspecteurs ...)"
extern const TChaineRessource RS_ProfilPersonnels;           // "Vie Scolaire ou Direction ..."
extern const TChaineRessource RS_ProfilPersonnelsTechniques; // "Appariteurs"
// "TypeParamAuthCas : Erreur déserialisation valeur TypeErreurCAS : "
extern const TChaineRessource RS_ErreurDeserialisationErreurCas;
extern const TChaineRessource RS_AvertissementCasHttp; // "L'adresse du serveur CAS commence..."

// The request prefixes of the validation methods.
inline constexpr const Char* kReqValidationSaml = u"/samlValidate?TARGET=";
inline constexpr const Char* kReqValidationService = u"/serviceValidate?service=";
inline constexpr const Char* kReqValidationProxy = u"/proxyValidate?service=";

// The errors reported unless the settings say otherwise.
inline constexpr TypeListeErreursAuthentification kErreursAuthentificationParDefaut{
    eCAS_AucunTrouve_IdCAS_sansSAML,
    eCAS_AucunTrouve_IdCAS_avecSAML,
    eCAS_AucunTrouve_Identite,
    eCAS_AucunTrouve_Identite_errIdCAS,
    eCAS_AucunTrouve_IdVellary,
    eCAS_AucunTrouve_URLEspace,
    eCAS_AucunTrouve_AccesRefuse,
    eCAS_Plusieurs_IdCAS,
    eCAS_Plusieurs_Identite_Espaces,
    eCAS_Plusieurs_Identite_Homonymes,
    eCAS_Plusieurs_Identite_CP_Espaces,
    eCAS_Plusieurs_Identite_CP_Homonymes,
    eCAS_Plusieurs_IdVellary};

struct TypeParamAuthCas {
    uint32_t IDModeleConfig = 0;
    bool ModelePersonnalisee = false;
    bool LoginDirect = false;
    bool AccesInviteSansCAS = false;
    bool DirectToutLeTemps = true;
    bool DirectPasDeReponse = false;
    bool ConfigStandard = true;
    String UrlServeurCas;
    String UrlLoginCas;
    String UrlValidationCas;
    bool UtiliserAttributLogin = false;
    String AttributLogin;
    bool ActiverEMail = false;
    String AdresseEMail;
    TypeListeErreursAuthentification ErreursAEnvoyer = kErreursAuthentificationParDefaut;

    // Back to a new delegation's values; DirectPasDeReponse is kept.
    void Initialiser();
    // The login page a browser is sent to; empty when the CAS address is not set.
    String GetUrlAuthServeurCas(const String& AUrlPubliqueNET, const String& AParamUrl) const;
    // The ticket validation address; AReqValidation is one of the kReqValidation prefixes,
    // used when the validation address names no method. The ticket is percent-encoded.
    String GetUrlValidServeurCas(const String& AUrlPubliqueNET, const String& AParamUrl,
                                 const String& AReqValidation, const String& ATicketCas) const;
    // UrlValidationCas without the method it ends with (case ignored), and that method's
    // request prefix (empty when it names none).
    String GetUrlValidationCasSansMethode(String& AReqValidation) const;
    // The service pattern to declare at the CAS server for that public address.
    static String GetConfigServeurCas(const String& AAdressePublic);
    bool UrlCasEstRenseignee() const;
    // Removes one final "/" from the three addresses; answers true when it had to turn on
    // the direct login at all times (no direct-login choice was made).
    bool Corriger();
    // A CAS address in use goes over plain http: tickets and identities would travel in
    // clear. The windows warn with AvertissementHttp, empty when there is nothing to say.
    bool UrlCasEnHttp() const;
    String AvertissementHttp() const;

    void SerialiserDansXml(IElementXml* ANoeud) const;
    // Unknown error names are skipped and reported to AJournal when one is given.
    void DeserialiserDepuisXml(IElementXml* ANoeud, ICustomJournal* AJournal = nullptr);
};
KT_INFOS_RECORD(TypeParamAuthCas, KT_AUCUN_ATTRIBUT, KT_CHAMP(IDModeleConfig),
                KT_CHAMP(ModelePersonnalisee), KT_CHAMP(LoginDirect), KT_CHAMP(AccesInviteSansCAS),
                KT_CHAMP(DirectToutLeTemps), KT_CHAMP(DirectPasDeReponse), KT_CHAMP(ConfigStandard),
                KT_CHAMP(UrlServeurCas), KT_CHAMP(UrlLoginCas), KT_CHAMP(UrlValidationCas),
                KT_CHAMP(UtiliserAttributLogin), KT_CHAMP(AttributLogin), KT_CHAMP(ActiverEMail),
                KT_CHAMP(AdresseEMail), KT_CHAMP(ErreursAEnvoyer))

namespace Type_ParamAuthCas {

// The French label of a kind of user.
String LibelleProfilUtilisateur(TypeProfilUtilisateur AProfil);

} // namespace Type_ParamAuthCas
