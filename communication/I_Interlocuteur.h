#pragma once
// Interlocutors: one end of a conversation between processes, and the nodes (interlocutors
// and channel intermediaries) that hand messages to each other, and the subscribers of an
// interlocutor.

#include "communication/InvocateurMultiple.h"
#include "communication/ServiceGestionProxies.h" // IAvecGestionDonneesAnnexes
#include "communication/TamponEnvoi.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"
#include "serialization/formats/ExceptionSerialisable.h"
#include "serialization/json/I_RefJsonObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class IContexteSerialisation;
class IGestionDonneesAnnexes;
class IGestionnaireReponsesServicesInvocables;
class IFabriqueInvocateursInterlocuteurs;
class TGestionnaireInvocateursMultiplesCS;
class TListeProxiesServicesInvocables;
class IInvocateurService;
class IInterlocuteur;
class TInterlocuteur;

// A node of a route: an interlocutor or the intermediary of one channel.
class IIntermediaire : public virtual IInterface {
    KT_INTERFACE(IIntermediaire, "{F524DF84-1632-4EFC-8012-9BCBD5F45606}")
public:
    // The node's description: an interlocutor's identity, a channel's description.
    virtual Ref<IRefJsonObject> GetInfoProtection() = 0;
    // Takes one message; ASource is the node that hands it over.
    virtual void TraiterMessageRecu(IIntermediaire* ASource, const TGUID& AIdSource,
                                    const TGUID& AIdCible, int32_t AIdEchange,
                                    uint32_t AAutorisations, const TBytes& ADonnees) = 0;
    // The same, ADonnees free to be taken (a channel's received message, dropped after):
    // a request served here, or an answer, is read where it was received. By default
    // TraiterMessageRecu.
    virtual void TraiterMessageRecuAPrendre(IIntermediaire* ASource, const TGUID& AIdSource,
                                            const TGUID& AIdCible, int32_t AIdEchange,
                                            uint32_t AAutorisations, TBytes& ADonnees);
    // The one verb by which a node hands a message to this one, its payload written behind
    // the room of the headers below (KReserveEnTetesEnvoi): a channel's intermediary sends it
    // down without another copy. A node that only takes TraiterMessageRecu (an interlocutor)
    // gets the payload's bytes there.
    virtual void EnvoyerMessage(IIntermediaire* ASource, const TGUID& AIdSource,
                                const TGUID& AIdCible, int32_t AIdEchange, uint32_t AAutorisations,
                                TTamponEnvoi ADonnees);
    // The node as an interlocutor, not counted, or none (a channel's node): a route asks it at
    // every hop. By default asked of the node's interfaces.
    virtual IInterlocuteur* CommeInterlocuteur();
};

// Ends a pending exchange on the waiting side's request (an interrupted wait).
class EInterruptionAttenteReponse : public EExceptionSerialisable {
    KT_EXCEPTION(EInterruptionAttenteReponse, EExceptionSerialisable)
};

// Makes the invokers through which an interlocutor's calls go.
class IFabriqueInvocateursInterlocuteurs : public virtual IInterface {
    KT_INTERFACE(IFabriqueInvocateursInterlocuteurs, "{D1558057-22F9-4E24-86F7-BAFECF3197DF}")
public:
    // A callback invoker when AIdCallback is not 0, else a service invoker toward AIdCible.
    virtual Ref<IInvocateurService> CreerInvocateur(IInterlocuteur* AInterlocuteur,
                                                    const TGUID& AIdCible, int32_t AIdCallback,
                                                    uint32_t AOptions) = 0;
};

// What an interlocutor needs of its connector.
class IConnecteurInterlocuteur : public virtual IInterface {
    KT_INTERFACE(IConnecteurInterlocuteur, "{0481516F-EE93-4486-9FBB-4D8C77DC26AC}")
public:
    virtual bool EstActif() = 0;
    virtual void Activer(bool AActif) = 0;
    virtual Ref<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() = 0;
};

// A channel's intermediary, as the routing of keys and closes needs it.
class IIntermediaireCommunication : public virtual IInterface {
    KT_INTERFACE(IIntermediaireCommunication, "{95F924F4-C372-4D35-AAC9-49350272DC39}")
public:
    virtual void DefinirCleChiffrement(const TBytes& ACle) = 0;
    virtual void FermerCanal() = 0;
};

enum TypeGenreErreurInterlocuteur : uint8_t {
    gei_ReconnexionInutile,
    gei_ConnecteAServeurKorvaProtocoleObsolete,
    gei_ConnecteAServeurKorvaProcoleNonEncoreSupporte,
};
KT_INFOS_ENUMERATION(TypeGenreErreurInterlocuteur, gei_ReconnexionInutile,
                     gei_ConnecteAServeurKorvaProtocoleObsolete,
                     gei_ConnecteAServeurKorvaProcoleNonEncoreSupporte)
using TypeGenresErreurInterlocuteur = Ensemble<TypeGenreErreurInterlocuteur>;

// --- routes (their records are those of communication/RoutageInterlocuteur.h) ----------

struct TypeInfoEtapeItineraire;
struct TypeInfoInterlocuteurConnecte;
using TypeItineraire = std::vector<TypeInfoEtapeItineraire>;
using TypeTableauInterlocuteursConnectes = std::vector<TypeInfoInterlocuteurConnecte>;
using TypeTableauInterlocuteurs = std::vector<Ref<IInterlocuteur>>;
using TypeTableauGuids = std::vector<TGUID>;

// --- the interlocutor ---------------------------------------------------------------------

class IInterlocuteur : public virtual IIntermediaire {
    KT_INTERFACE(IInterlocuteur, "{C9C09F2B-DEB1-4224-B008-D7852952F4A4}")
public:
    virtual int32_t GetRoles() = 0;
    virtual TListeProxiesServicesInvocables* GetListeProxies() = 0;
    virtual TGestionnaireInvocateursMultiplesCS* GetGestionnaireInvocateursMultiples() = 0;
    virtual Ref<IGestionDonneesAnnexes> GetGestionDonneesAnnexes() = 0;
    virtual void SetGestionDonneesAnnexes(IGestionDonneesAnnexes* AGestion) = 0;
    virtual Ref<IInterface> GetSourceContexteSerialisation() = 0;
    virtual void SetSourceContexteSerialisation(IInterface* ASource) = 0;
    virtual Ref<IContexteSerialisation> GetContexteSerialisation() = 0;
    virtual bool EstActif() = 0;
    virtual void SetActif(bool AActif) = 0;
    virtual Ref<IConnecteurInterlocuteur> GetConnecteur() = 0;
    virtual bool ConnecteurActif() = 0;
    virtual void ActiverConnecteur(bool AActif) = 0;
    virtual Ref<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() = 0;
    virtual bool EstPortable() = 0;
    virtual TGUID GetIdentifiant() = 0;
    virtual TGUID GetIdOrigine() = 0;
    virtual TGUID GetIdDeclarant() = 0;
    virtual TGUID GetIdAppelant() = 0;
    virtual int32_t GetIdEchangeAppelant() = 0;
    virtual TGUID GetIdDestinataireNotification() = 0;
    virtual void SetIdDestinataireNotification(const TGUID& AId) = 0;
    virtual TypeTableauInterlocuteurs GetInterlocuteursConnectes() = 0;
    virtual TypeTableauGuids GetIdentifiantsImage() = 0;
    virtual Ref<IGestionnaireReponsesServicesInvocables> GetGestionnaireReponses() = 0;
    virtual Ref<IInvocateurMultiple<class IAbonneInterlocuteur>> GetAbonnes() = 0;
    virtual TypeTableauInterlocuteursConnectes
    ListerInterlocuteursConnectes(IIntermediaire* AIntermediaire, bool AAjouterEtape) = 0;
    virtual void
    AjouterInterlocuteursConnectes(const TypeTableauInterlocuteursConnectes& AConnectes,
                                   IIntermediaire* ASource, bool ARefuserDoublons) = 0;
    virtual void
    RetirerInterlocuteursConnectes(const TypeTableauInterlocuteursConnectes& AConnectes,
                                   IIntermediaire* ASource) = 0;
    virtual TypeItineraire GetItineraire(const TGUID& AId) = 0;
    virtual void TraiterRequete(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                                uint32_t AAutorisations, const TGUID& AGuidService,
                                int32_t AIndiceMethode, const TBytes& AParametres,
                                const TBytes& ADonneesAnnexes) = 0;
    // The same request, its parameters written in ARequete behind AReserve bytes of room,
    // which it may take: through a channel, the headers go into that room and the bytes down
    // where they stand. By default TraiterRequete gets the bytes behind the room.
    virtual void TraiterRequeteAvecReserve(const TGUID& AIdSource, const TGUID& AIdCible,
                                           int32_t AIdEchange, uint32_t AAutorisations,
                                           const TGUID& AGuidService, int32_t AIndiceMethode,
                                           TBytes& ARequete, size_t AReserve,
                                           const TBytes& ADonneesAnnexes);
    // This process's own interlocutor behind the interface, not counted, or none (another
    // kind): it takes an answer's bytes where they lie. By default none.
    virtual TInterlocuteur* InterlocuteurPropre() { return nullptr; }
    virtual void TraiterReponse(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                                uint32_t AAutorisations, uint8_t AStatut,
                                const TBytes& ADonnees) = 0;
    virtual void TransmettreCle(const TGUID& AIdSource, const TGUID& AIdCible,
                                const TGUID& AIdInterlocuteurCle, const TBytes& ACle) = 0;
    virtual void TransmettreFermeture(const TGUID& AIdSource, const TGUID& AIdCible,
                                      const TGUID& AIdInterlocuteurFermeture) = 0;
    virtual bool PeutNotifier(const TGUID& AIdCible, uint32_t AAutorisations) = 0;
    virtual TBytes SerialiserException(const Exception& AException) = 0;
    virtual std::unique_ptr<Exception> DeserialiserException(const TBytes& ADonnees) = 0;
    virtual void InterrompreAttente(const TGUID& AIdSource, const TGUID& AIdCible,
                                    int32_t AIdEchange, uint32_t AAutorisations,
                                    const String& AMessage) = 0;
    virtual void AjouterBlocage(const TGUID& AIdSource, int32_t ADureeEnMinutes,
                                const String& ARaison) = 0;
    virtual void ChargerProxies(TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS) = 0;
    virtual void DechargerProxies(TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS) = 0;
    virtual bool ProxiesCharges() = 0;
    virtual void ViderNotificationsEnAttente() = 0;
    virtual void VerifierContraintesAppelant() = 0;
    virtual TBytes GetDonneesAnnexes(uint32_t AAutorisations) = 0;
    virtual void Liberer() = 0;
};

// The subscriber of an interlocutor.
class IAbonneInterlocuteur : public virtual IInterface {
    KT_INTERFACE(IAbonneInterlocuteur, "{9E81C8CE-FD73-4EB6-B124-7D4A04DD4EAD}")
public:
    virtual void SurConnexion(IInterlocuteur* AInterlocuteur) = 0;
    virtual void SurDeconnexion(IInterlocuteur* AInterlocuteur) = 0;
    // A subscriber that refuses sets AException to a new exception, which becomes the
    // caller's; one already set is left to the next subscribers.
    virtual void SurVerificationContraintesApplicatives(const TGUID& AIdInterlocuteurImage,
                                                        Exception*& AException) = 0;
    virtual void SurAjoutIdentifiantImage(const TGUID& AIdentifiant) = 0;
    virtual void SurSuppressionIdentifiantImage(const TGUID& AIdentifiant) = 0;
    virtual void SurTrace(const String& AMessage) = 0;
    virtual void SurErreur(IInterlocuteur* AInterlocuteur, const String& AMessage,
                           TypeGenresErreurInterlocuteur AGenresErreurInterlocuteur) = 0;
    virtual void SurEnvoiNotification(IInterlocuteur* AInterlocuteur, const TGUID& AIdCible,
                                      uint32_t AAutorisations, bool& AAutoriserEnvoi) = 0;
    virtual void SurActivationConnecteur() = 0;
    virtual void SurDesactivationConnecteur() = 0;
};
KT_INFOS_INTERFACE(
    IAbonneInterlocuteur, IInterface, KT_METHODE(SurConnexion, AInterlocuteur),
    KT_METHODE(SurDeconnexion, AInterlocuteur),
    KT_METHODE(SurVerificationContraintesApplicatives, AIdInterlocuteurImage, AException),
    KT_METHODE(SurAjoutIdentifiantImage, AIdentifiant),
    KT_METHODE(SurSuppressionIdentifiantImage, AIdentifiant), KT_METHODE(SurTrace, AMessage),
    KT_METHODE(SurErreur, AInterlocuteur, AMessage, AGenresErreurInterlocuteur),
    KT_METHODE(SurEnvoiNotification, AInterlocuteur, AIdCible, AAutorisations, AAutoriserEnvoi),
    KT_METHODE(SurActivationConnecteur), KT_METHODE(SurDesactivationConnecteur))

// A subscriber that does nothing, to derive from.
class TAbonneInterlocuteur : public TObjetInterfacable, public virtual IAbonneInterlocuteur {
    KT_CLASSE(TAbonneInterlocuteur, TObjetInterfacable)
public:
    TAbonneInterlocuteur() : TObjetInterfacable(true) {}
    void SurConnexion(IInterlocuteur*) override {}
    void SurDeconnexion(IInterlocuteur*) override {}
    void SurVerificationContraintesApplicatives(const TGUID&, Exception*&) override {}
    void SurAjoutIdentifiantImage(const TGUID&) override {}
    void SurSuppressionIdentifiantImage(const TGUID&) override {}
    void SurTrace(const String&) override {}
    void SurErreur(IInterlocuteur*, const String&, TypeGenresErreurInterlocuteur) override {}
    void SurEnvoiNotification(IInterlocuteur*, const TGUID&, uint32_t, bool&) override {}
    void SurActivationConnecteur() override {}
    void SurDesactivationConnecteur() override {}
};

extern const TChaineRessource RS_InterlocuteurNonTrouve; // "Interlocuteur non trouvé."

namespace I_Interlocuteur {
// Start-up: the interrupted-wait exception registered as serialisable.
void Initialiser();

// A new Exception with RS_InterlocuteurNonTrouve, owned by the caller.
Exception* ErreurInterlocuteurNonTrouve();
// The first of AInterlocuteur's connected interlocutors, in their order, whose roles share
// a bit with ARoles; null for a null interlocutor or when none does.
Ref<IInterlocuteur> ChercherInterlocuteurDeRole(IInterlocuteur* AInterlocuteur, int32_t ARoles);
} // namespace I_Interlocuteur
