#pragma once
// The interlocutor that a process puts on a connector: it listens to the connector's channel
// events and makes, for every channel that opens, one channel intermediary through which all
// messages to and from that channel pass. An intermediary is held by the interlocutor's
// waiting list until its first data, then by the routes that name it; the last holder's
// release closes the channel. Main thread only (the connector's service's thread).
//
// On the way down the intermediary adds nothing to the bytes itself: it is the node that
// takes the interlocutor's message and hands it to its channel's exchanges
// (communication/EchangesCanal.h), which it owns; it binds their exchanges to its channel's
// handle for the connector, and delivers their received messages to its interlocutor.
//
//   Ref<IInterlocuteur> i(Creer<TInterlocuteurServiceCommunication>(roles, connecteur, identite,
//                                                                  false, nullptr, nullptr));
//   connecteur->Activer(true);

#include "communication/ConnecteurServiceCommunication.h"
#include "communication/EchangesCanal.h"
#include "communication/Interlocuteur.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <memory>
#include <vector>

extern const TChaineRessource RS_FermetureNegociee;      // "Fermeture négociée du canal de ..."
extern const TChaineRessource RS_ConnexionRejetee;       // "Le processus distant a rejeté la ..."
extern const TChaineRessource RS_DonneesFormatIncorrect; // "Les données reçues ont un format ..."

// A silent channel is checked after this many milliseconds.
inline constexpr int64_t DELAI_INACTIVITE_CANAL = 180000;

// The error kinds that the subscribers hear for a channel error's gravity.
TypeGenresErreurInterlocuteur GenresErreurDepuisGravite(TypeGraviteErreurCommunication AGravite);

class IConnecteurServiceCommunication;
class TIntermediaireServiceCommunication;
class TReferenceIndirecte;

// --- the interlocutor ----------------------------------------------------------------------

class TInterlocuteurServiceCommunication : public TInterlocuteur {
    KT_CLASSE(TInterlocuteurServiceCommunication, TInterlocuteur)
public:
    // Not portable, no origin nor declarant; created with its connector inactive.
    TInterlocuteurServiceCommunication(int32_t ARoles, IConnecteurServiceCommunication* AConnecteur,
                                       IRefJsonObject* AIdentite, bool AAvecIsolation,
                                       const TGUID* AIdIsolation,
                                       TypeClasseFormatSerialisation AFormat);
    ~TInterlocuteurServiceCommunication() override;

    // Deactivation, then the waiting intermediaries go (closing their channels) and the
    // connector detaches its service.
    void Liberer() override;

    // The intermediaries of channels that have not yet sent any data.
    const std::vector<Ref<IIntermediaire>>& IntermediairesEnAttente() const { return FEnAttente; }
    std::vector<Ref<IIntermediaire>>& ListeEnAttente() { return FEnAttente; }

private:
    class TDelegue;
    friend class TDelegue;

    void TraiterOuvertureCanal(THandleCanal ACanal, const String& ANomCanal);

    Ref<IConnecteurServiceCommunication> FConnecteur;
    std::vector<Ref<IIntermediaire>> FEnAttente;
    Ref<IAbonneCommunication> FDelegue;
    Ref<TReferenceIndirecte> FReference; // the delegate goes through it
};

// --- the intermediary of one channel ---------------------------------------------------------

class TIntermediaireServiceCommunication : public TObjetInterfacable,
                                           public virtual IIntermediaire,
                                           public virtual IIntermediaireCommunication,
                                           private ISortieEchangesCanal,
                                           private IRemiseMessagesCanal {
    KT_CLASSE(TIntermediaireServiceCommunication, TObjetInterfacable)
public:
    // Joins AListeAttente and subscribes to the connector's events; ANomCanal is the
    // channel's JSON description.
    TIntermediaireServiceCommunication(IInterlocuteur* AInterlocuteur,
                                       std::vector<Ref<IIntermediaire>>* AListeAttente,
                                       IConnecteurServiceCommunication* AConnecteur,
                                       THandleCanal ACanal, const String& ANomCanal);
    // A channel still open is closed.
    ~TIntermediaireServiceCommunication() override;

    // --- IIntermediaire
    Ref<IRefJsonObject> GetInfoProtection() override { return FDescriptionCanal; }
    IInterlocuteur* CommeInterlocuteur() override { return nullptr; }
    // The node's verb: the message goes down its channel (TEchangesCanal::EnvoyerMessage),
    // its headers in the room in front of the payload. Closed channel: a disconnection
    // announcement is dropped, anything else raises RS_CanalCommunicationFerme
    // (communication/MessagesInterlocuteur.h).
    void EnvoyerMessage(IIntermediaire* ASource, const TGUID& AIdSource, const TGUID& AIdCible,
                        int32_t AIdEchange, uint32_t AAutorisations,
                        TTamponEnvoi ADonnees) override;
    // The node's entry for bytes written without room: copied once behind it, then the same.
    // Nothing of ours hands a channel its messages this way.
    void TraiterMessageRecu(IIntermediaire* ASource, const TGUID& AIdSource, const TGUID& AIdCible,
                            int32_t AIdEchange, uint32_t AAutorisations,
                            const TBytes& ADonnees) override;

    // --- IIntermediaireCommunication
    void DefinirCleChiffrement(const TBytes& ACle) override;
    void FermerCanal() override;

    // --- the channel events, through the delegates
    void TraiterFermetureCanal(THandleCanal ACanal);
    void TraiterEnvoiDonnees(THandleCanal ACanal, int32_t AIdEchange);
    void TraiterReceptionDonnees(THandleCanal ACanal, TBytes& ADonnees);
    void ExecuterDemandesDifferees(TypeOptionExecutionDemandeDiffereeService AOption);
    void VerifierInactivite();

    // Once: routes through it removed, the rejected-connection error when no data came.
    void Relacher();

    bool EnAttentePremieresDonnees() const { return FEnAttentePremieresDonnees; }
    THandleCanal Canal() const { return FCanal; }
    // The exchanges' activity instant (0 until the first inactivity check).
    int64_t InstantActivite() const { return FEchanges->GetInstantActivite(); }
    // For tests: the last activity as if it were at AInstant.
    void SetInstantActivite(int64_t AInstant) { FEchanges->SetInstantActivite(AInstant); }
    TEchangesCanal& Echanges() const { return *FEchanges; }

private:
    class TDelegueCommunication;
    class TDelegueDemandesDifferees;

    // --- ISortieEchangesCanal: the connector, on this channel
    void EnvoyerEchange(TTamponEnvoi AEchange, int32_t AIdEchange) override;
    void DemanderExecutionDifferee(TypeOptionExecutionDemandeDiffereeService AOption) override;
    void FermerCanalSurRefus(const String& AMessage,
                             TypeGraviteErreurCommunication AGravite) override;
    // --- IRemiseMessagesCanal: the interlocutor, from this node
    void RemettreMessage(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                         uint32_t AAutorisations, const TBytes& ADonnees) override;
    void RemettreMessageAPrendre(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                                 uint32_t AAutorisations, TBytes& ADonnees) override;

    void QuitterListeAttente();

    int32_t FVersionEchanges = 0;
    Ref<IInterlocuteur> FInterlocuteur;
    std::vector<Ref<IIntermediaire>>* FListeAttente; // the owner's, not owned
    bool FEnAttentePremieresDonnees = true;
    Ref<IConnecteurServiceCommunication> FConnecteur;
    THandleCanal FCanal = CANAL_INVALIDE;
    Ref<IRefJsonObject> FDescriptionCanal;
    Ref<IAbonneCommunication> FDelegueCommunication;
    Ref<IAbonneServiceAvecDemandesDifferees> FDelegueDemandesDifferees;
    Ref<TReferenceIndirecte> FReference;
    std::unique_ptr<TEchangesCanal> FEchanges;
};
