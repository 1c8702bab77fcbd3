#pragma once
// The interlocutor that a process puts on a connector: it listens to the connector's channel
// events and makes, for every channel that opens, one channel intermediary through which all
// messages to and from that channel pass. An intermediary is held by the interlocutor's
// waiting list until its first data, then by the routes that name it; the last holder's
// release closes the channel. Main thread only (the connector's service's thread).
//
//   Ref<IInterlocuteur> i(Creer<TInterlocuteurServiceCommunication>(roles, connecteur, identite,
//                                                                  false, nullptr, nullptr));
//   connecteur->Activer(true);

#include "communication/ConnecteurServiceCommunication.h"
#include "communication/Interlocuteur.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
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

// --- the exchange side of an intermediary ------------------------------------------------
// The exchange format (layouts, ciphers, batching, parking) is a codec of its own; the
// intermediary owns one, made by the registered factory, and hands it the channel's traffic.

// What the codec reaches of its intermediary; the codec holds it uncounted.
class IHoteEchangesCanal : public virtual IInterface {
    KT_INTERFACE(IHoteEchangesCanal, "{3C0D6B0E-64A2-4F0B-9F3A-0B7E8C1D52A4}")
public:
    // The node the decoded messages come from, and the interlocutor they are handed to.
    virtual IIntermediaire* Intermediaire() = 0;
    virtual Ref<IInterlocuteur> Interlocuteur() = 0;
    // Null / CANAL_INVALIDE once the intermediary is released.
    virtual Ref<IConnecteurServiceCommunication> Connecteur() = 0;
    virtual THandleCanal Canal() = 0;
    virtual int32_t VersionEchanges() = 0;
    // Every send and reception: the activity instant, once the inactivity check runs.
    virtual void RafraichirActivite() = 0;
};

class IEchangesCanal : public virtual IInterface {
    KT_INTERFACE(IEchangesCanal, "{8E5A2F71-0C3B-4D8E-A6F4-2B9C1E7D3A50}")
public:
    // One message of the interlocutor toward the open channel (the closed channel is
    // handled by the intermediary).
    virtual void Envoyer(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                         uint32_t AAutorisations, const TBytes& ADonnees) = 0;
    // One exchange of the peer; raises on bad input, and the intermediary closes the channel.
    virtual void Recevoir(const TBytes& AEchange) = 0;
    virtual void ExecuterDemandesDifferees(TypeOptionExecutionDemandeDiffereeService AOption) = 0;
    // The pending packets at once as one exchange with id 0 (none: the empty exchange).
    virtual void EnvoyerPaquetsEnAttente() = 0;
    virtual void DefinirCleChiffrement(const TBytes& ACle) = 0;
    // Drops the pending packets and the parked messages.
    virtual void Vider() = 0;
};

using TypeFabriqueEchangesCanal = Ref<IEchangesCanal> (*)(IHoteEchangesCanal* AHote);

namespace InterlocuteurServiceCommunication {
// The codec factory of the intermediaries made from now on; the previous one is answered.
TypeFabriqueEchangesCanal DefinirFabriqueEchangesCanal(TypeFabriqueEchangesCanal AFabrique);
} // namespace InterlocuteurServiceCommunication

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
                                           public virtual IHoteEchangesCanal {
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
    // Closed channel: a disconnection announcement is dropped, anything else raises
    // RS_CanalCommunicationFerme (communication/MessagesInterlocuteur.h).
    void TraiterMessageRecu(IIntermediaire* ASource, const TGUID& AIdSource, const TGUID& AIdCible,
                            int32_t AIdEchange, uint32_t AAutorisations,
                            const TBytes& ADonnees) override;

    // --- IIntermediaireCommunication
    void DefinirCleChiffrement(const TBytes& ACle) override;
    void FermerCanal() override;

    // --- IHoteEchangesCanal
    IIntermediaire* Intermediaire() override { return this; }
    Ref<IInterlocuteur> Interlocuteur() override { return FInterlocuteur; }
    Ref<IConnecteurServiceCommunication> Connecteur() override { return FConnecteur; }
    THandleCanal Canal() override { return FCanal; }
    int32_t VersionEchanges() override { return FVersionEchanges; }
    void RafraichirActivite() override;

    // --- the channel events, through the delegates
    void TraiterFermetureCanal(THandleCanal ACanal);
    void TraiterEnvoiDonnees(THandleCanal ACanal, int32_t AIdEchange);
    void TraiterReceptionDonnees(THandleCanal ACanal, TBytes& ADonnees);
    void ExecuterDemandesDifferees(TypeOptionExecutionDemandeDiffereeService AOption);
    void VerifierInactivite();

    // Once: routes through it removed, the rejected-connection error when no data came.
    void Relacher();

    bool EnAttentePremieresDonnees() const { return FEnAttentePremieresDonnees; }
    int64_t InstantActivite() const { return FInstantActivite; }
    // For tests: the last activity as if it were at AInstant.
    void SetInstantActivite(int64_t AInstant) { FInstantActivite = AInstant; }
    IEchangesCanal* Echanges() const { return FEchanges.Get(); }

private:
    class TDelegueCommunication;
    class TDelegueDemandesDifferees;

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
    Ref<IEchangesCanal> FEchanges;
    int64_t FInstantActivite = 0;
};
