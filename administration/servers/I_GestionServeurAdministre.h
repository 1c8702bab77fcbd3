#pragma once
// What the main window, the screens and the console lock see of one administered server: its
// state record, and the subscribers of its state, labels and log-ins.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

template <class T>
class IInvocateurMultiple;
class IAbonneGestionServeurAdministre;
class TGestionOptionsDynamiques;
class TGestionServeurAdministre;

// The state of a server as the server bar shows it, byte by byte.
struct TypeEtatServeurAdministre {
    bool Connecte = false;
    // 0 no Windows service (a remote server), 1 not installed, 2 installed.
    uint8_t EtatServiceWindows = 0;
    // 0 undetermined, 1 not connected, 2 connecting, 3 connected.
    uint8_t EtatConnexionServeurDonnees = 0;
    // 0 none, 1 unreachable, 2 another problem.
    uint8_t ProblemeAcces = 0;
    bool Actif = false;
    bool BaseChargee = false;
    bool Publie = false;

    // Connected, active, its base loaded and publishing.
    bool EnService() const { return Connecte && Actif && BaseChargee && Publie; }
    // Equal on every byte but ProblemeAcces: the bytes whose change is notified.
    bool MemeEtatNotifie(const TypeEtatServeurAdministre& AAutre) const;
};
static_assert(sizeof(TypeEtatServeurAdministre) == 7);

class IGestionServeurAdministre : public virtual IInterface {
    KT_INTERFACE(IGestionServeurAdministre, "{C3BF25EA-B84B-4C8A-83C9-A40FDB5EC8A8}")
public:
    // The state and label subscribers (the main window subscribes here).
    virtual Ref<IInvocateurMultiple<IAbonneGestionServeurAdministre>>
    GetAbonnesGestionServeurAdministre() = 0;
    // A new manager of the server's dynamic options; the caller frees it.
    virtual TGestionOptionsDynamiques* CreerGestionOptionsDynamiques() = 0;
    // The entity behind the interface.
    virtual TGestionServeurAdministre* GetServeur() = 0;
};

class IAbonneGestionServeurAdministre : public virtual IInterface {
    KT_INTERFACE(IAbonneGestionServeurAdministre, "{65E0277A-6D48-46FE-B342-B70512BFBB2E}")
public:
    // Sent by the set of servers when the server signals itself.
    virtual void SurSignalement(IGestionServeurAdministre* AServeur) = 0;
    // The state record changed, or the server's own interlocutor came or went.
    virtual void SurChangementEtat(IGestionServeurAdministre* AServeur) = 0;
    virtual void SurModificationLibelles(IGestionServeurAdministre* AServeur) = 0;
};
KT_INFOS_INTERFACE(IAbonneGestionServeurAdministre, IInterface,
                   KT_METHODE(SurSignalement, AServeur), KT_METHODE(SurChangementEtat, AServeur),
                   KT_METHODE(SurModificationLibelles, AServeur))

class IAbonneEvenementLoginServeurAdministre : public virtual IInterface {
    KT_INTERFACE(IAbonneEvenementLoginServeurAdministre, "{09C52222-472F-46F2-9C2A-C4B98436B408}")
public:
    virtual void SurMemorisationLogin(String ALogin) = 0;
    // The server that holds the user base has joined.
    virtual void SurServeurBaseUtilisateursPret() = 0;
    // ALogin is empty after an automatic log-in.
    virtual void SurReussiteLogin(String ALogin, TGUID AIdSession, uint32_t AIdentUtilisateur) = 0;
    // AAvecDeconnexion: the server is to be told (SeDeloguer).
    virtual void SurDeLogin(bool AAvecDeconnexion) = 0;
};
KT_INFOS_INTERFACE(IAbonneEvenementLoginServeurAdministre, IInterface,
                   KT_METHODE(SurMemorisationLogin, ALogin),
                   KT_METHODE(SurServeurBaseUtilisateursPret),
                   KT_METHODE(SurReussiteLogin, ALogin, AIdSession, AIdentUtilisateur),
                   KT_METHODE(SurDeLogin, AAvecDeconnexion))

// The console lock's side that the server entities tell of their connection.
class IVerrouillageAdminAS : public virtual IInterface {
    KT_INTERFACE(IVerrouillageAdminAS, "{B3D1402D-C9BE-4E7F-8A4A-C35CD952F8C2}")
public:
    // AConnecte: the connection opened (True) or was lost (False).
    virtual void SignalerConnexionServeur(TGestionServeurAdministre* AServeur, bool AConnecte) = 0;
};
