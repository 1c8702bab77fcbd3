#pragma once
// The interlocutor: its identity, roles and state, its proxies and subscribers, the blocks
// of sources whose requests it refuses, and the dispatcher of the messages it is handed.
// Used from one thread only (the one that owns its communication service); no lock.
//
// On the way down it adds the payload's header (a request's service GUID, method and
// lengths, a response's status and length: communication/MessagesInterlocuteur.h), written
// behind the room of the channel's headers, and hands the message to the next node of the
// route by its one verb, IIntermediaire::EnvoyerMessage: a channel's intermediary takes it
// without another copy. Keys, closes, announcements and probes go the same way.

#include "communication/I_Interlocuteur.h"
#include "foundation/declarations/I_Formatter.h"
#include "foundation/objects/ObjetInterfacable.h"

#include <cstdint>
#include <memory>
#include <vector>

class ERoutageImpossible;
class TTableRoutageInterlocuteur;

// Traced when a request that wants no response names a source routed through another node
// than the one that handed it over: "Requête ignorée : la source %s n'est pas routée par le
// nœud qui l'a transmise."
extern const TChaineRessource RS_RequeteUsurpeeIgnoree_S;

struct TypeBlocageInterlocuteur {
    TGUID IdSource{};
    int64_t TickcountMax = 0; // the largest value for a block without end
    String Raison;

    static TypeBlocageInterlocuteur Creer(const TGUID& AIdSource, int32_t ADureeEnMinutes,
                                          const String& ARaison);
};

// A client/server notification received before the proxies were loaded.
struct TypeNotificationCSEnAttente {
    TGUID GuidService{};
    int32_t IndiceMethode = 0;
    TBytes Parametres;
    TBytes DonneesAnnexes;
    uint32_t Autorisations = 0;
};

class TInterlocuteur : public TObjetInterfacable,
                       public virtual IInterlocuteur,
                       public virtual IAvecGestionDonneesAnnexes {
    KT_CLASSE(TInterlocuteur, TObjetInterfacable)
public:
    // AConnecteur must implement IConnecteurInterlocuteur (EInvalidCast otherwise); null
    // gives an interlocutor without connector. AFormat null: TFSTout. Created active.
    TInterlocuteur(int32_t ARoles, IInterface* AConnecteur, IRefJsonObject* AIdentite,
                   bool AAvecIsolation, const TGUID* AIdIsolation,
                   TypeClasseFormatSerialisation AFormat, bool APortable, const TGUID* AIdOrigine,
                   const TGUID* AIdDeclarant);
    ~TInterlocuteur() override;

    void AfterConstruction() override;

    // --- IIntermediaire
    Ref<IRefJsonObject> GetInfoProtection() override { return FIdentite; }
    void TraiterMessageRecu(IIntermediaire* ASource, const TGUID& AIdSource, const TGUID& AIdCible,
                            int32_t AIdEchange, uint32_t AAutorisations,
                            const TBytes& ADonnees) override;
    void TraiterMessageRecuAPrendre(IIntermediaire* ASource, const TGUID& AIdSource,
                                    const TGUID& AIdCible, int32_t AIdEchange,
                                    uint32_t AAutorisations, TBytes& ADonnees) override;
    IInterlocuteur* CommeInterlocuteur() override { return this; }

    // --- IInterlocuteur
    TInterlocuteur* InterlocuteurPropre() override { return this; }
    int32_t GetRoles() override { return FRoles; }
    TListeProxiesServicesInvocables* GetListeProxies() override { return FListeProxies.get(); }
    TGestionnaireInvocateursMultiplesCS* GetGestionnaireInvocateursMultiples() override;
    Ref<IGestionDonneesAnnexes> GetGestionDonneesAnnexes() override;
    void SetGestionDonneesAnnexes(IGestionDonneesAnnexes* AGestion) override;
    Ref<IInterface> GetSourceContexteSerialisation() override { return FSourceContexte; }
    void SetSourceContexteSerialisation(IInterface* ASource) override;
    Ref<IContexteSerialisation> GetContexteSerialisation() override;
    bool EstActif() override;
    void SetActif(bool AActif) override;
    Ref<IConnecteurInterlocuteur> GetConnecteur() override;
    bool ConnecteurActif() override;
    void ActiverConnecteur(bool AActif) override;
    Ref<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() override;
    bool EstPortable() override { return FPortable; }
    TGUID GetIdentifiant() override { return FIdentifiant; }
    TGUID GetIdOrigine() override { return FIdOrigine; }
    TGUID GetIdDeclarant() override { return FIdDeclarant; }
    TGUID GetIdAppelant() override { return FIdAppelant; }
    int32_t GetIdEchangeAppelant() override { return FIdEchangeAppelant; }
    TGUID GetIdDestinataireNotification() override { return FIdDestinataireNotification; }
    void SetIdDestinataireNotification(const TGUID& AId) override {
        FIdDestinataireNotification = AId;
    }
    TypeTableauInterlocuteurs GetInterlocuteursConnectes() override;
    TypeTableauGuids GetIdentifiantsImage() override;
    Ref<IGestionnaireReponsesServicesInvocables> GetGestionnaireReponses() override;
    Ref<IInvocateurMultiple<IAbonneInterlocuteur>> GetAbonnes() override { return FAbonnes; }
    TypeTableauInterlocuteursConnectes ListerInterlocuteursConnectes(IIntermediaire* AIntermediaire,
                                                                     bool AAjouterEtape) override;
    void AjouterInterlocuteursConnectes(const TypeTableauInterlocuteursConnectes& AConnectes,
                                        IIntermediaire* ASource, bool ARefuserDoublons) override;
    void RetirerInterlocuteursConnectes(const TypeTableauInterlocuteursConnectes& AConnectes,
                                        IIntermediaire* ASource) override;
    TypeItineraire GetItineraire(const TGUID& AId) override;
    void TraiterRequete(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                        uint32_t AAutorisations, const TGUID& AGuidService, int32_t AIndiceMethode,
                        const TBytes& AParametres, const TBytes& ADonneesAnnexes) override;
    void TraiterRequeteAvecReserve(const TGUID& AIdSource, const TGUID& AIdCible,
                                   int32_t AIdEchange, uint32_t AAutorisations,
                                   const TGUID& AGuidService, int32_t AIndiceMethode,
                                   TBytes& ARequete, size_t AReserve,
                                   const TBytes& ADonneesAnnexes) override;
    void TraiterReponse(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                        uint32_t AAutorisations, uint8_t AStatut, const TBytes& ADonnees) override;
    void TransmettreCle(const TGUID& AIdSource, const TGUID& AIdCible,
                        const TGUID& AIdInterlocuteurCle, const TBytes& ACle) override;
    void TransmettreFermeture(const TGUID& AIdSource, const TGUID& AIdCible,
                              const TGUID& AIdInterlocuteurFermeture) override;
    bool PeutNotifier(const TGUID& AIdCible, uint32_t AAutorisations) override;
    TBytes SerialiserException(const Exception& AException) override;
    std::unique_ptr<Exception> DeserialiserException(const TBytes& ADonnees) override;
    void InterrompreAttente(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                            uint32_t AAutorisations, const String& AMessage) override;
    void AjouterBlocage(const TGUID& AIdSource, int32_t ADureeEnMinutes,
                        const String& ARaison) override;
    void ChargerProxies(TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS) override;
    void DechargerProxies(TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS) override;
    bool ProxiesCharges() override { return FEtatProxies == 2; }
    void ViderNotificationsEnAttente() override { FNotificationsEnAttente.clear(); }
    void VerifierContraintesAppelant() override;
    TBytes GetDonneesAnnexes(uint32_t AAutorisations) override;
    // SetActif (False), then the connector and the annex-data manager are dropped.
    void Liberer() override;

    // --- of the class
    // A channel opens: the routes that it may learn, sent through it.
    void AnnoncerInterlocuteursConnectes(IIntermediaire* AIntermediaire);
    bool AvecIsolation() const { return FAvecIsolation; }
    TGUID IdIsolation() const { return FIdIsolation; }
    TypeClasseFormatSerialisation Format() const { return FFormat; }
    uint8_t EtatProxies() const { return FEtatProxies; }
    const std::vector<TypeBlocageInterlocuteur>& Blocages() const { return FBlocages; }
    size_t NbNotificationsEnAttente() const { return FNotificationsEnAttente.size(); }
    TTableRoutageInterlocuteur* TableRoutage() const { return FTableRoutage.get(); }

    // Walks the blocks from the last: expired ones go; the first of AIdSource raises
    // Exception with its reason.
    void AppliquerBlocages(const TGUID& AIdSource);
    // Deletes the blocks that have expired or whose source is no longer routed.
    void PurgerBlocages();

protected:
    // The tick count that blocks are measured in.
    virtual int64_t TickCountCourant();
    // Hands a message, written with room in front, to a node with this interlocutor as
    // source; no node (a route without intermediary) raises ERoutageImpossible.
    void Transmettre(IIntermediaire* AIntermediaire, const TGUID& AIdSource, const TGUID& AIdCible,
                     int32_t AIdEchange, uint32_t AAutorisations, TTamponEnvoi ADonnees);

private:
    // AParametresAPrendre, when given, holds AParametres' bytes, which the proxy's call may
    // take instead of copying them; or, with ADebutParametres, a received request whose
    // parameters start there, for a call served here by a proxy only (TraiterRequeteRecue has
    // checked it), AParametres then unused. ARequeteEnPlace, when given, holds the parameters
    // behind KReserveRequete bytes of room instead of AParametres, for a target routed through a
    // node only (TraiterRequeteAvecReserve has checked the route).
    void TraiterRequete(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                        uint32_t AAutorisations, const TGUID& AGuidService, int32_t AIndiceMethode,
                        const TBytes& AParametres, const TBytes& ADonneesAnnexes,
                        TBytes* AParametresAPrendre, TBytes* ARequeteEnPlace = nullptr,
                        size_t ADebutParametres = 0);
    // A final answer written behind AReserve bytes of room: sent as it stands, its header put
    // in front, when it leaves through a channel; otherwise through TraiterReponse.
    void RepondreAvecReserve(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                             uint32_t AAutorisations, TBytes AReponse, size_t AReserve);
    // APrendre, when given, holds ADonnees' bytes, which the final answer's subscriber may
    // take instead of copying them; the answer starts at ADebut in them (the bytes before it
    // are taken off only where something else than that subscriber reads it).
    void TraiterReponse(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                        uint32_t AAutorisations, uint8_t AStatut, const TBytes& ADonnees,
                        TBytes* APrendre, size_t ADebut = 0);
    // A request received from a node: its source checked against the node, then routed or
    // executed; a routing failure is answered at once to that node when a response is wanted.
    // AAPrendre, when given, holds ADonnees' bytes: a call that a proxy of ours serves reads
    // its parameters where they stand in them.
    void TraiterRequeteRecue(IIntermediaire* ASource, const TGUID& AIdSource, const TGUID& AIdCible,
                             int32_t AIdEchange, uint32_t AAutorisations, const TBytes& ADonnees,
                             TBytes* AAPrendre = nullptr);
    void RepondreRoutageImpossible(IIntermediaire* ASource, const TGUID& AIdSource,
                                   const TGUID& AIdCible, int32_t AIdEchange,
                                   uint32_t AAutorisations, const ERoutageImpossible& AErreur);
    void Activer();
    void Desactiver();
    void ViderProxies();
    Ref<IInterlocuteur> CreerPortable(const struct TypeInfoInterlocuteurConnectePortable& AEntree,
                                      const TGUID& AIdIsolation, const TGUID& AIdDeclarant);

    int32_t FRoles;
    Ref<IConnecteurInterlocuteur> FConnecteur;
    Ref<IRefJsonObject> FIdentite;
    bool FPortable;
    bool FAvecIsolation;
    TGUID FIdIsolation{};
    TypeClasseFormatSerialisation FFormat;
    std::unique_ptr<TListeProxiesServicesInvocables> FListeProxies;
    std::unique_ptr<TGestionnaireInvocateursMultiplesCS> FInvocateursCS;
    Ref<IGestionDonneesAnnexes> FGestionDonneesAnnexes;
    TGUID FIdentifiant{};
    TGUID FIdOrigine{};
    TGUID FIdDeclarant{};
    TGUID FIdAppelant{};
    int32_t FIdEchangeAppelant = 0;
    TGUID FIdDestinataireNotification{};
    uint8_t FEtatProxies = 0;
    std::vector<TypeNotificationCSEnAttente> FNotificationsEnAttente;
    // The message that TraiterMessageRecuAPrendre hands to TraiterMessageRecu, while it may be
    // taken.
    TBytes* FMessageAPrendre = nullptr;
    Ref<IInterface> FSourceContexte;
    Ref<IContexteSerialisation> FContexteSerialisation;
    std::unique_ptr<TTableRoutageInterlocuteur> FTableRoutage;
    Ref<IGestionnaireReponsesServicesInvocables> FGestionnaireReponses;
    Ref<IInvocateurMultiple<IAbonneInterlocuteur>> FAbonnes;
    std::vector<TypeBlocageInterlocuteur> FBlocages;
    std::unique_ptr<class TVerificateurInterlocuteur> FVerificateur;
    bool FLibere = false;
};

namespace Interlocuteur {

// The text of a GUID as the routing messages show it (braced, upper case).
String TexteGuid(const TGUID& AGuid);

} // namespace Interlocuteur
