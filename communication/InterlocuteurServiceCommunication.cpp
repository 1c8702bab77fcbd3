/*
 * Puts an interlocutor on a connector and carries each channel that opens through an intermediary
 * of its own. The connector calls delegates, which reach their owner through a shared indirect
 * reference that goes null at release. Received bytes go from the connector to the intermediary
 * whose handle matches, through its TEchangesCanal, and come back as messages for the
 * interlocutor; sent messages take the reverse path. Relacher is where an intermediary lets go of
 * everything, and FCanal equal to CANAL_INVALIDE marks that it has run. The interlocutor's
 * delegate must be subscribed before its intermediaries' delegates, because it filters the data
 * they receive.
 */
#include "communication/InterlocuteurServiceCommunication.h"

#include "communication/MessagesInterlocuteur.h" // RS_CanalCommunicationFerme
#include "communication/RoutageInterlocuteur.h"
#include "foundation/system/KtTickCount.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TamponsRecycles.h"
#include "serialization/json/I_RefJsonObject.h"

#include <algorithm>

// Closing message given to the connector once the exchange numbered -1 has been sent.
KT_CHAINE_RESSOURCE(RS_FermetureNegociee, u"Fermeture négociée du canal de communication.");
// Reported to the interlocutor's subscribers when a channel is released before it has received any
// data.
KT_CHAINE_RESSOURCE(
    RS_ConnexionRejetee,
    u"Le processus distant a rejeté la connexion (le canal de communication a été ouvert et "
    u"fermé aussitôt).");
KT_CHAINE_RESSOURCE(RS_DonneesFormatIncorrect, u"Les données reçues ont un format incorrect");

// Reached by the delegates, cleared by its owner's release: the delegates then do nothing,
// whatever the connector's subscriber lists still hold.
class TReferenceIndirecte : public TObjetInterfacable {
    KT_CLASSE(TReferenceIndirecte, TObjetInterfacable)
public:
    TReferenceIndirecte() : TObjetInterfacable(true) {}
    // A plain pointer, so that a delegate does not keep its owner alive. It is typed TObject
    // because both the interlocutor and the intermediary store themselves here; each reader must
    // cast back to the class that its own owner stored.
    TObject* Cible = nullptr;
};

KT_DEFINIR_CLASSE(TReferenceIndirecte, TObjetInterfacable)
KT_DEFINIR_CLASSE(TInterlocuteurServiceCommunication, TInterlocuteur)
KT_DEFINIR_CLASSE(TIntermediaireServiceCommunication, TObjetInterfacable, IInterface,
                  IIntermediaire, IIntermediaireCommunication)

TypeGenresErreurInterlocuteur GenresErreurDepuisGravite(TypeGraviteErreurCommunication AGravite) {
    // The set starts empty and stays so for gecPonctuelle, or for a gravity without a case: the
    // subscribers are then not told that reconnecting is useless.
    TypeGenresErreurInterlocuteur genres;
    switch (AGravite) {
    case gecPonctuelle:
        break;
    case gecFatale:
    case gecIncompatibilite:
        genres.Inclure(gei_ReconnexionInutile);
        break;
    // The two protocol gravities give two kinds at once: gecProtocoleCommunicationKorvaObsolete
    // yields gei_ReconnexionInutile together with gei_ConnecteAServeurKorvaProtocoleObsolete, so a
    // subscriber that tests only the first still stops reconnecting.
    case gecProtocoleCommunicationKorvaObsolete:
        genres.Inclure(gei_ReconnexionInutile);
        genres.Inclure(gei_ConnecteAServeurKorvaProtocoleObsolete);
        break;
    case gecProtocoleCommunicationKorvaNonEncoreSupporte:
        genres.Inclure(gei_ReconnexionInutile);
        genres.Inclure(gei_ConnecteAServeurKorvaProcoleNonEncoreSupporte);
        break;
    }
    return genres;
}

// --- the interlocutor's delegate --------------------------------------------------------------

class TInterlocuteurServiceCommunication::TDelegue : public TObjetInterfacable,
                                                     public virtual IAbonneCommunication {
    // One per interlocutor, for the events that concern the connector as a whole and for channel
    // openings. What happens on an open channel is left to the intermediaries' delegates, except
    // that data can be withheld from them here.
    KT_CLASSE(TDelegue, TObjetInterfacable)
public:
    explicit TDelegue(TReferenceIndirecte* AReference)
        : TObjetInterfacable(true), FReference(AReference) {}

    void TraiterActivation() override {
        // The counted reference lasts for the whole statement, so a subscriber that releases the
        // interlocutor while it is being notified does not destroy it under the call.
        if (Ref<IInterlocuteur> i = Cible())
            i->GetAbonnes()->Invocateur()->SurActivationConnecteur();
    }
    void TraiterDesactivation() override {
        if (Ref<IInterlocuteur> i = Cible())
            i->GetAbonnes()->Invocateur()->SurDesactivationConnecteur();
    }
    // The target method belongs to the class and not to IInterlocuteur, hence the typed pointer,
    // with a separate counted reference that holds the object until the call returns.
    void TraiterOuvertureCanal(uint64_t ACanal, const String& ANomCanal) override {
        if (auto* i = Objet()) {
            Ref<IInterlocuteur> garde(i);
            i->TraiterOuvertureCanal(ACanal, ANomCanal);
        }
    }
    void TraiterFermetureCanal(uint64_t) override {}
    void TraiterEnvoiDonnees(uint64_t, int32_t) override {}
    void TraiterReceptionDonnees(uint64_t, TBytes& ADonnees) override {
        if (ADonnees.empty()) return;
        // The intermediaries come after this delegate: emptied data is ignored by them.
        auto* i = Objet();
        // Covers both a released owner (null) and one that is still there but inactive. The vector
        // is passed by reference, so clearing it is all that is needed to stop the data.
        if (i == nullptr || !i->EstActif()) ADonnees.clear();
    }
    void TraiterErreur(uint64_t, const String& AMessage,
                       TypeGraviteErreurCommunication AGravite) override {
        // The channel's handle is dropped here: subscribers hear the message and the kinds derived
        // from its gravity, not which channel failed.
        if (Ref<IInterlocuteur> i = Cible())
            i->GetAbonnes()->Invocateur()->SurErreur(i.Get(), AMessage,
                                                     GenresErreurDepuisGravite(AGravite));
    }
    void TraiterTrace(const String& ATrace) override {
        if (Ref<IInterlocuteur> i = Cible()) i->GetAbonnes()->Invocateur()->SurTrace(ATrace);
    }

private:
    TInterlocuteurServiceCommunication* Objet() const {
        return static_cast<TInterlocuteurServiceCommunication*>(FReference->Cible);
    }
    // Gives an empty reference once the owner is released, which is what makes each handler above
    // do nothing.
    Ref<IInterlocuteur> Cible() const {
        auto* i = Objet();
        return i ? Ref<IInterlocuteur>(static_cast<IInterlocuteur*>(i)) : Ref<IInterlocuteur>();
    }

    Ref<TReferenceIndirecte> FReference;
};
KT_DEFINIR_CLASSE_NOMMEE(TInterlocuteurServiceCommunication::TDelegue,
                         u"TDelegueAbonneCommunicationPourInterlocuteur", TObjetInterfacable,
                         IAbonneCommunication)

// --- the interlocutor ----------------------------------------------------------------------

TInterlocuteurServiceCommunication::TInterlocuteurServiceCommunication(
    int32_t ARoles, IConnecteurServiceCommunication* AConnecteur, IRefJsonObject* AIdentite,
    bool AAvecIsolation, const TGUID* AIdIsolation, TypeClasseFormatSerialisation AFormat)
    : TInterlocuteur(ARoles, static_cast<IConnecteurInterlocuteur*>(AConnecteur), AIdentite,
                     AAvecIsolation, AIdIsolation, AFormat, false, nullptr, nullptr),
      FConnecteur(AConnecteur) {
    FReference = Creer<TReferenceIndirecte>();
    // The target is set before the delegate is subscribed: with a null target, an event arriving
    // at once would be silently lost.
    FReference->Cible = this;
    FDelegue = Ref<IAbonneCommunication>(Creer<TDelegue>(FReference.Get()));
    FConnecteur->GetInvocateurAbonnes()->Abonner(FDelegue, false);
}

TInterlocuteurServiceCommunication::~TInterlocuteurServiceCommunication() {
    // Liberer leaves FConnecteur null when it runs to its end, so an interlocutor released
    // explicitly is not released a second time. Called from a destructor, Liberer is this class's
    // own version, whatever a derived class overrides.
    if (FConnecteur) {
        try {
            Liberer();
        } catch (...) {
            // Destructor: nothing may leave it.
        }
    }
}

// To be called explicitly while channels are waiting: FEnAttente holds the intermediaries and each
// of them holds this interlocutor, so counting alone would not end either. A second call finds no
// connector and stops after the base class's part.
void TInterlocuteurServiceCommunication::Liberer() {
    // Kept in a local because the member is cleared below while the connector is still needed for
    // the last step.
    Ref<IConnecteurServiceCommunication> connecteur = FConnecteur;
    // Runs while the delegate is still subscribed and its target still set, so that a deactivation
    // event raised here still reaches the interlocutor's subscribers.
    TInterlocuteur::Liberer();
    if (!connecteur) return;
    if (FDelegue) connecteur->GetInvocateurAbonnes()->Desabonner(FDelegue);
    FDelegue = nullptr;
    if (FReference) FReference->Cible = nullptr;
    FReference = nullptr;
    // Their destructors close their channels; the list is left empty first.
    std::vector<Ref<IIntermediaire>> enAttente;
    // Destroying a waiting intermediary runs Relacher, then QuitterListeAttente, which searches
    // FEnAttente. The swap lets that search run on an empty member instead of on a vector in the
    // middle of its own clear.
    enAttente.swap(FEnAttente);
    enAttente.clear();
    FConnecteur = nullptr;
    // Comes last, since the intermediaries destroyed above still ask this connector to close their
    // channels.
    connecteur->Liberer();
}

void TInterlocuteurServiceCommunication::TraiterOuvertureCanal(THandleCanal ACanal,
                                                               const String& ANomCanal) {
    // No intermediary is made when inactive or released; the channel itself is not closed here.
    if (!EstActif() || !FConnecteur) return;
    Ref<TIntermediaireServiceCommunication> intermediaire(Creer<TIntermediaireServiceCommunication>(
        static_cast<IInterlocuteur*>(this), &FEnAttente, FConnecteur.Get(), ACanal, ANomCanal));
    try {
        // The intermediary's constructor has already put it in FEnAttente, so it stays alive after
        // this method returns even if the announcement creates no route through it.
        AnnoncerInterlocuteursConnectes(static_cast<IIntermediaire*>(intermediaire.Get()));
    } catch (const Exception& e) {
        // A failed announcement undoes the constructor's entry in the list, then closes the
        // channel with the exception's text as its message. The local reference keeps the
        // intermediary valid until the method returns; its destructor then releases whatever the
        // closing has not.
        const auto it = std::find_if(FEnAttente.begin(), FEnAttente.end(), [&](const auto& r) {
            return r.Get() == static_cast<IIntermediaire*>(intermediaire.Get());
        });
        if (it != FEnAttente.end()) FEnAttente.erase(it);
        FConnecteur->DemanderFermetureCanal(ACanal, e.Message, gecPonctuelle);
    }
}

// --- the intermediary's delegates -------------------------------------------------------------

namespace {
TIntermediaireServiceCommunication* IntermediaireDe(TReferenceIndirecte* AReference) {
    // Valid only for a reference whose target was set by an intermediary's constructor; an
    // interlocutor's reference must not be passed here. Null after Relacher.
    return static_cast<TIntermediaireServiceCommunication*>(AReference->Cible);
}
} // namespace

class TIntermediaireServiceCommunication::TDelegueCommunication
    : public TObjetInterfacable,
      public virtual IAbonneCommunication {
    // One per intermediary, all subscribed to the same connector: each event is offered to them
    // with its handle, and the intermediary compares it with its own. Activation, opening, errors
    // and traces are left empty because the interlocutor's delegate reports them once for the
    // connector.
    KT_CLASSE(TDelegueCommunication, TObjetInterfacable)
public:
    explicit TDelegueCommunication(TReferenceIndirecte* AReference)
        : TObjetInterfacable(true), FReference(AReference) {}

    void TraiterActivation() override {}
    void TraiterDesactivation() override {}
    void TraiterOuvertureCanal(uint64_t, const String&) override {}
    void TraiterFermetureCanal(uint64_t ACanal) override {
        if (auto* i = IntermediaireDe(FReference.Get())) {
            // Handling a closing runs Relacher, which drops routes and a list entry that may be
            // the last references to the intermediary; this one holds it until the call is over.
            Ref<IIntermediaire> garde(static_cast<IIntermediaire*>(i));
            i->TraiterFermetureCanal(ACanal);
        }
    }
    void TraiterEnvoiDonnees(uint64_t ACanal, int32_t AIdEchange) override {
        if (auto* i = IntermediaireDe(FReference.Get())) {
            Ref<IIntermediaire> garde(static_cast<IIntermediaire*>(i));
            i->TraiterEnvoiDonnees(ACanal, AIdEchange);
        }
    }
    void TraiterReceptionDonnees(uint64_t ACanal, TBytes& ADonnees) override {
        if (auto* i = IntermediaireDe(FReference.Get())) {
            Ref<IIntermediaire> garde(static_cast<IIntermediaire*>(i));
            i->TraiterReceptionDonnees(ACanal, ADonnees);
        }
    }
    void TraiterErreur(uint64_t, const String&, TypeGraviteErreurCommunication) override {}
    void TraiterTrace(const String&) override {}

private:
    Ref<TReferenceIndirecte> FReference;
};

class TIntermediaireServiceCommunication::TDelegueDemandesDifferees
    : public TObjetInterfacable,
      public virtual IAbonneServiceAvecDemandesDifferees {
    // Relays the service's deferred work and its inactivity checks. These calls carry no handle,
    // so an intermediary takes them as meant for its own channel.
    KT_CLASSE(TDelegueDemandesDifferees, TObjetInterfacable)
public:
    explicit TDelegueDemandesDifferees(TReferenceIndirecte* AReference)
        : TObjetInterfacable(true), FReference(AReference) {}

    void ExecuterDemandesDifferees(TypeOptionExecutionDemandeDiffereeService AOption) override {
        if (auto* i = IntermediaireDe(FReference.Get())) {
            Ref<IIntermediaire> garde(static_cast<IIntermediaire*>(i));
            i->ExecuterDemandesDifferees(AOption);
        }
    }
    void VerifierInactivite() override {
        if (auto* i = IntermediaireDe(FReference.Get())) {
            Ref<IIntermediaire> garde(static_cast<IIntermediaire*>(i));
            i->VerifierInactivite();
        }
    }

private:
    Ref<TReferenceIndirecte> FReference;
};

KT_DEFINIR_CLASSE_NOMMEE(TIntermediaireServiceCommunication::TDelegueCommunication,
                         u"TDelegueAbonneCommunicationPourIntermediaire", TObjetInterfacable,
                         IAbonneCommunication)
KT_DEFINIR_CLASSE_NOMMEE(TIntermediaireServiceCommunication::TDelegueDemandesDifferees,
                         u"TDelegueAbonneDemandesDiffereesPourIntermediaire", TObjetInterfacable,
                         IAbonneServiceAvecDemandesDifferees)

// --- the intermediary ----------------------------------------------------------------------

TIntermediaireServiceCommunication::TIntermediaireServiceCommunication(
    IInterlocuteur* AInterlocuteur, std::vector<Ref<IIntermediaire>>* AListeAttente,
    IConnecteurServiceCommunication* AConnecteur, THandleCanal ACanal, const String& ANomCanal)
    : TObjetInterfacable(true), FInterlocuteur(AInterlocuteur), FListeAttente(AListeAttente),
      FConnecteur(AConnecteur), FCanal(ACanal) {
    FListeAttente->push_back(Ref<IIntermediaire>(static_cast<IIntermediaire*>(this)));
    try {
        FDescriptionCanal = I_RefJsonObject::RefJsonObjectDepuisTexte(ANomCanal);
    } catch (const Exception&) {
        // The description comes from the end point itself: an unreadable one names nothing.
        FDescriptionCanal = nullptr;
    }
    FVersionEchanges = FConnecteur->GetVersionEchanges();
    // The exchanges see this object through two privately inherited interfaces, one to send bytes
    // down to the connector and one to deliver messages up. They are owned by the object they call
    // back.
    FEchanges = std::make_unique<TEchangesCanal>(
        static_cast<ISortieEchangesCanal&>(*this), static_cast<IRemiseMessagesCanal&>(*this),
        FVersionEchanges, AInterlocuteur ? AInterlocuteur->GetIdentifiant() : TGUID{});
    FReference = Creer<TReferenceIndirecte>();
    // As in the interlocutor, the target must be in place before the two subscriptions below, both
    // of which Relacher undoes.
    FReference->Cible = this;
    FDelegueCommunication =
        Ref<IAbonneCommunication>(Creer<TDelegueCommunication>(FReference.Get()));
    FDelegueDemandesDifferees = Ref<IAbonneServiceAvecDemandesDifferees>(
        Creer<TDelegueDemandesDifferees>(FReference.Get()));
    FConnecteur->GetInvocateurAbonnes()->Abonner(FDelegueCommunication, false);
    FConnecteur->GetInvocateurDemandesDifferees()->Abonner(FDelegueDemandesDifferees, false);
}

TIntermediaireServiceCommunication::~TIntermediaireServiceCommunication() {
    // Relacher has already run, so the channel is closed or being closed and there is nothing to
    // undo.
    if (FCanal == CANAL_INVALIDE) return;
    try {
        // The closing is requested before Relacher, which clears both the handle and the connector
        // needed for it.
        if (FConnecteur) FConnecteur->DemanderFermetureCanal(FCanal, String(), gecPonctuelle);
        Relacher();
    } catch (...) {
        // Destructor: a channel that cannot be closed or released is left to its connector.
    }
}

void TIntermediaireServiceCommunication::EnvoyerMessage(IIntermediaire*, const TGUID& AIdSource,
                                                        const TGUID& AIdCible, int32_t AIdEchange,
                                                        uint32_t AAutorisations,
                                                        TTamponEnvoi ADonnees) {
    // FEchanges is kept after Relacher, only closed, so a late message still finds an object to
    // decide between dropping and raising.
    FEchanges->EnvoyerMessage(AIdSource, AIdCible, AIdEchange, AAutorisations, std::move(ADonnees));
}

void TIntermediaireServiceCommunication::TraiterMessageRecu(
    IIntermediaire* ASource, const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
    uint32_t AAutorisations, const TBytes& ADonnees) {
    EnvoyerMessage(ASource, AIdSource, AIdCible, AIdEchange, AAutorisations,
                   TTamponEnvoi::Copier(ADonnees));
}

void TIntermediaireServiceCommunication::EnvoyerEchange(TTamponEnvoi AEchange, int32_t AIdEchange) {
    // Once released there is no connector, and the exchange is dropped without an error.
    if (FConnecteur) FConnecteur->EnvoyerDonnees(FCanal, std::move(AEchange), AIdEchange);
}

void TIntermediaireServiceCommunication::DemanderExecutionDifferee(
    TypeOptionExecutionDemandeDiffereeService AOption) {
    // The work asked for here comes back through the second delegate, to
    // ExecuterDemandesDifferees.
    if (FConnecteur) FConnecteur->DemanderExecutionDifferee(AOption);
}

void TIntermediaireServiceCommunication::FermerCanalSurRefus(
    const String& AMessage, TypeGraviteErreurCommunication AGravite) {
    if (FCanal == CANAL_INVALIDE) return; // released meanwhile
    // If this request raises the closing event at once, Relacher has already run when it returns,
    // and the call below does nothing.
    FConnecteur->DemanderFermetureCanal(FCanal, AMessage, AGravite);
    Relacher();
}

void TIntermediaireServiceCommunication::RemettreMessage(const TGUID& AIdSource,
                                                         const TGUID& AIdCible, int32_t AIdEchange,
                                                         uint32_t AAutorisations,
                                                         const TBytes& ADonnees) {
    // Kept: the interlocutor may release this intermediary while it processes the message.
    if (Ref<IInterlocuteur> interlocuteur = FInterlocuteur)
        interlocuteur->TraiterMessageRecu(static_cast<IIntermediaire*>(this), AIdSource, AIdCible,
                                          AIdEchange, AAutorisations, ADonnees);
}

// Same delivery as RemettreMessage, but the vector is writable, so the interlocutor can take its
// contents instead of copying them.
void TIntermediaireServiceCommunication::RemettreMessageAPrendre(const TGUID& AIdSource,
                                                                 const TGUID& AIdCible,
                                                                 int32_t AIdEchange,
                                                                 uint32_t AAutorisations,
                                                                 TBytes& ADonnees) {
    if (Ref<IInterlocuteur> interlocuteur = FInterlocuteur)
        interlocuteur->TraiterMessageRecuAPrendre(static_cast<IIntermediaire*>(this), AIdSource,
                                                  AIdCible, AIdEchange, AAutorisations, ADonnees);
}

void TIntermediaireServiceCommunication::DefinirCleChiffrement(const TBytes& ACle) {
    FEchanges->DefinirCleChiffrement(ACle);
}

// Only asks: the release follows from the closing event. A caller that cannot wait for it calls
// Relacher afterwards, as VerifierInactivite does.
void TIntermediaireServiceCommunication::FermerCanal() {
    if (FCanal != CANAL_INVALIDE && FConnecteur)
        FConnecteur->DemanderFermetureCanal(FCanal, String(), gecPonctuelle);
}

void TIntermediaireServiceCommunication::TraiterFermetureCanal(THandleCanal ACanal) {
    if (ACanal == FCanal) Relacher();
}

void TIntermediaireServiceCommunication::TraiterEnvoiDonnees(THandleCanal ACanal,
                                                             int32_t AIdEchange) {
    // Number -1 marks the exchange after which the channel is to close. Acting on its sent event,
    // not when it is queued, lets its bytes leave first: the end of exchange 7 changes nothing,
    // that of -1 closes.
    if (ACanal != FCanal || AIdEchange != -1) return;
    FConnecteur->DemanderFermetureCanal(ACanal, RS_FermetureNegociee, gecPonctuelle);
    Relacher();
}

void TIntermediaireServiceCommunication::TraiterReceptionDonnees(THandleCanal ACanal,
                                                                 TBytes& ADonnees) {
    if (ADonnees.empty() || ACanal != FCanal) return;
    // Kept alive while the exchange's messages are handed over: the interlocutor may release
    // this intermediary meanwhile.
    const Ref<IIntermediaire> garde(static_cast<IIntermediaire*>(this));
    TBytes echange;
    // Leaves the connector's vector empty, so subscribers called after this one return on their
    // empty test.
    echange.swap(ADonnees);
    if (FEnAttentePremieresDonnees) {
        // Done before the bytes are processed: if they are refused, Relacher no longer reports a
        // rejected connection. Leaving the list drops a reference that may be the last besides
        // garde; if the messages create no route, the channel then closes as garde goes.
        FEnAttentePremieresDonnees = false;
        QuitterListeAttente();
    }
    // A refusal closes the channel through FermerCanalSurRefus.
    FEchanges->TraiterReceptionEchange(echange);
    // Its messages were taken out of it: the vector serves a next read.
    plateforme::RendreTampon(std::move(echange));
}

void TIntermediaireServiceCommunication::ExecuterDemandesDifferees(
    TypeOptionExecutionDemandeDiffereeService AOption) {
    if (FCanal != CANAL_INVALIDE) FEchanges->ExecuterDemandesDifferees(AOption);
}

// The first check finds 0 and only starts the clock. For example, a start at 500000 makes a check
// at 600000 return (100000 elapsed), while one at 680000 reaches the 180000 limit and acts.
void TIntermediaireServiceCommunication::VerifierInactivite() {
    if (FCanal == CANAL_INVALIDE) return;
    const int64_t maintenant = static_cast<int64_t>(KtTickCount::TickCount());
    const int64_t instant = FEchanges->GetInstantActivite();
    if (instant != 0 && maintenant - instant < DELAI_INACTIVITE_CANAL) return;
    // Moved forward before acting, so that a silent channel is handled once per delay and not at
    // each check.
    FEchanges->SetInstantActivite(maintenant);
    if (instant == 0) return;
    // A channel that opened and never sent anything is given up. The flag is left true on purpose
    // for Relacher, which then reports the rejected connection.
    if (FEnAttentePremieresDonnees) {
        FermerCanal();
        Relacher();
        return;
    }
    // A keep-alive that cannot be sent changes nothing (dropped by the exchanges): the
    // channel's errors say more.
    FEchanges->EnvoyerPaquetsEnAttente();
}

void TIntermediaireServiceCommunication::QuitterListeAttente() {
    if (FListeAttente == nullptr) return;
    // Taken and nulled in one step, so the list is left once only. The erase below may drop the
    // last reference to this object, so no member is touched after it.
    auto* liste = std::exchange(FListeAttente, nullptr);
    const auto it = std::find_if(liste->begin(), liste->end(), [&](const Ref<IIntermediaire>& r) {
        // Compared as IIntermediaire pointers: with several bases, the address of the object and
        // that of its interface can differ.
        return r.Get() == static_cast<IIntermediaire*>(this);
    });
    if (it != liste->end()) liste->erase(it);
}

void TIntermediaireServiceCommunication::Relacher() {
    if (FCanal == CANAL_INVALIDE) return;
    // Cleared before anything else, because the steps below can lead back here; a nested call then
    // returns on the test above.
    FCanal = CANAL_INVALIDE;
    FEchanges->Fermer();
    if (FConnecteur) {
        FConnecteur->GetInvocateurAbonnes()->Desabonner(FDelegueCommunication);
        FConnecteur->GetInvocateurDemandesDifferees()->Desabonner(FDelegueDemandesDifferees);
    }
    if (FReference) FReference->Cible = nullptr;
    FReference = nullptr;
    FDelegueCommunication = nullptr;
    FDelegueDemandesDifferees = nullptr;
    FConnecteur = nullptr;
    // Ends this object's hold on the interlocutor, while the local reference keeps it alive
    // through the withdrawal and the report.
    Ref<IInterlocuteur> interlocuteur = std::move(FInterlocuteur);
    if (!interlocuteur) return;
    // The routes go before the error is reported, so a subscriber that reacts to it no longer
    // finds this channel among them.
    interlocuteur->RetirerInterlocuteursConnectes(
        interlocuteur->ListerInterlocuteursConnectes(nullptr, false),
        static_cast<IIntermediaire*>(this));
    if (FEnAttentePremieresDonnees) {
        FEnAttentePremieresDonnees = false;
        // The kinds are empty, without gei_ReconnexionInutile: trying again is not ruled out.
        interlocuteur->GetAbonnes()->Invocateur()->SurErreur(interlocuteur.Get(),
                                                             RS_ConnexionRejetee, {});
        QuitterListeAttente();
    }
}
