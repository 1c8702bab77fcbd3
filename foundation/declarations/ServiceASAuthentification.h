#pragma once
// The authentication service of an administered server, invoked by position, and what its
// calls carry. The password never travels: the console proves it knows it by enciphering the
// server's challenge with a key both sides derive from the login and the password's digest.

#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>

// Whether the server's user base can take log-ins.
enum TypeEtatBaseUtilisateurPrete : uint8_t { EBUP_Prete, EBUP_NonConnecte, EBUP_EnAttente };
KT_INFOS_ENUMERATION(TypeEtatBaseUtilisateurPrete, EBUP_Prete, EBUP_NonConnecte, EBUP_EnAttente)

// The special unlocking the hosting of a server may offer the console.
enum TypeModeDeverrouillageSpecialHebergement : uint8_t { MDSH_Aucun, MDSH_Korva, MDSH_Academie };
KT_INFOS_ENUMERATION(TypeModeDeverrouillageSpecialHebergement, MDSH_Aucun, MDSH_Korva,
                     MDSH_Academie)

// The token a successful log-in gives: the session's identifier on the server.
using TypeJetonLogin = TGUID;

// The server's answer to the login's digest: how it compares logins and passwords, and the
// salt of the password's digest.
struct TypeReponseIdentificationASUtilisateur {
    TCompareOptions ModeComparaisonLogin;
    TCompareOptions ModeComparaisonMotDePasse;
    TypeMotDePasseOffusque AleaPourEmpreinteMotDePasse;
};
KT_INFOS_RECORD(TypeReponseIdentificationASUtilisateur, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(ModeComparaisonLogin), KT_CHAMP(ModeComparaisonMotDePasse),
                KT_CHAMP(AleaPourEmpreinteMotDePasse))

class IServiceASAuthentification : public virtual IInterface {
    KT_INTERFACE(IServiceASAuthentification, "{35143BFD-4BAD-4E23-8AD2-11427289EE97}")
public:
    // The server's enciphered answer when it lets the console in without credentials, empty
    // when credentials are needed; ADonneesOpaques then goes to SeLoguer.
    virtual TBytes AuthentificationNecessaire(bool ACasHeberge, TBytes& ADonneesOpaques) = 0;
    // The challenge; empty while the server refuses log-ins.
    virtual TBytes InitialiserLogin() = 0;
    // ADonneesOpaques: the challenge, going both ways.
    virtual TypeReponseIdentificationASUtilisateur
    IdentifierUtilisateur(TBytes& ADonneesOpaques, const TBytes& AEmpreinteLoginOffusquee) = 0;
    // The enciphered answer, empty when the proof is wrong.
    virtual TBytes AuthentifierUtilisateur(TBytes& ADonneesOpaques,
                                           const TBytes& AReponseDefiAuthentification) = 0;
    virtual bool SeLoguer(const TBytes& ADonneesOpaques, TypeJetonLogin& AJetonObtenu,
                          String& AMessageRefus) = 0;
    virtual TypeModeDeverrouillageSpecialHebergement GetModeDeverrouillageSpecialHebergement() = 0;
    virtual TypeEtatBaseUtilisateurPrete BaseUtilisateursPrete() = 0;
};
KT_INFOS_INTERFACE(IServiceASAuthentification, IInterface,
                   KT_METHODE(AuthentificationNecessaire, ACasHeberge, out ADonneesOpaques),
                   KT_METHODE(InitialiserLogin),
                   KT_METHODE(IdentifierUtilisateur, ADonneesOpaques, AEmpreinteLoginOffusquee),
                   KT_METHODE(AuthentifierUtilisateur, ADonneesOpaques,
                              AReponseDefiAuthentification),
                   KT_METHODE(SeLoguer, ADonneesOpaques, out AJetonObtenu, out AMessageRefus),
                   KT_METHODE(GetModeDeverrouillageSpecialHebergement),
                   KT_METHODE(BaseUtilisateursPrete))

// The log-off, sent without waiting for an answer.
class IServiceASAuthentificationAsync : public virtual IInterface {
    KT_INTERFACE(IServiceASAuthentificationAsync, "{034C78DA-0657-49EB-A164-FBD8377FE47E}")
public:
    virtual void SeDeloguer() = 0;
};
KT_INFOS_INTERFACE(IServiceASAuthentificationAsync, IInterface, KT_METHODE(SeDeloguer))
