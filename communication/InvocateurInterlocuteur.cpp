/*
 * Sends a service call through an interlocutor in one of three ways: to one target, usually
 * waiting for its answer; to the caller behind a callback number, without an answer; or as a
 * notification to each image that may receive it. The factory chooses between the first two, and
 * the lookups at the end find an interlocutor by role. A waited call must register its subscriber,
 * then watch its target, then send, then wait. The answer, an exception and the end of the
 * exchange all reach that subscriber, whose FTermine ends the wait.
 */
#include "communication/InvocateurInterlocuteur.h"

#include "communication/GestionAttenteMaxInterlocuteur.h"
#include "communication/I_GestionnaireInterlocuteurs.h"
#include "serialization/formats/ContexteSerialisation.h"

#include <utility>

// Text of the EAbort raised when the application's stop ends an interruptible wait.
KT_CHAINE_RESSOURCE(RS_AttenteInterrompue,
                    u"L'attente a été interrompue avant d'obtenir une réponse.");

namespace {

// Watches, while one synchronous call waits, for its target leaving the interlocutor's
// routes (its channel cut), and then ends the exchange at once rather than at a time-out.
class TSurveillanceCibleAppel : public TAbonneInterlocuteur {
    KT_CLASSE(TSurveillanceCibleAppel, TAbonneInterlocuteur)
public:
    TSurveillanceCibleAppel(IGestionnaireReponsesServicesInvocables* AGestionnaire,
                            const TGUID& AIdCible, int32_t AIdEchange)
        : FGestionnaire(AGestionnaire), FIdCible(AIdCible), FIdEchange(AIdEchange) {}
    // One per synchronous call: the storage is reused on the thread.
    static void* operator new(size_t ATaille) {
        // The size must be the one given back in operator delete, since the recycled storage is
        // handled by size.
        return TStockageRecycle<TSurveillanceCibleAppel>::Prendre(ATaille);
    }
    static void operator delete(void* AStockage, size_t ATaille) noexcept {
        TStockageRecycle<TSurveillanceCibleAppel>::Rendre(AStockage, ATaille);
    }

    void SurDeconnexion(IInterlocuteur* AInterlocuteur) override {
        // A call may have been addressed to the interlocutor's own identifier or to that of its
        // origin, so either one counts as the target leaving.
        if (AInterlocuteur && (AInterlocuteur->GetIdentifiant() == FIdCible ||
                               AInterlocuteur->GetIdOrigine() == FIdCible))
            Couper();
    }
    void SurSuppressionIdentifiantImage(const TGUID& AIdentifiant) override {
        // Images other than the target may leave without disturbing this call.
        if (AIdentifiant == FIdCible) Couper();
    }

private:
    // Ends the exchange as an error with the closed-channel text, the pair that the waiting
    // subscriber's SurFin turns into an exception.
    void Couper() {
        if (FGestionnaire)
            FGestionnaire->TerminerEchange(FIdEchange, true, String(RS_CanalCommunicationFerme));
    }

    Ref<IGestionnaireReponsesServicesInvocables> FGestionnaire;
    TGUID FIdCible{};
    // Only this exchange is ended; another call waiting on the same target has a watcher of its
    // own.
    int32_t FIdEchange;
};

// Subscribes a subscriber for the time of one scope.
struct TAbonnementTemporaire {
    TAbonnementTemporaire(IInterlocuteur* AInterlocuteur, IAbonneInterlocuteur* AAbonne)
        : Abonnes(AInterlocuteur->GetAbonnes()), Abonne(AAbonne) {
        if (Abonnes) Abonnes->Abonner(Abonne, true);
    }
    // Runs on every way out of the scope, including the exception that a failed send or an
    // interrupted wait throws, so the watcher never outlasts its call.
    ~TAbonnementTemporaire() {
        if (Abonnes) Abonnes->Desabonner(Abonne);
    }
    Ref<IInvocateurMultiple<IAbonneInterlocuteur>> Abonnes;
    // Holds the subscriber, which lets a caller pass a newly created one without keeping it
    // anywhere else.
    Ref<IAbonneInterlocuteur> Abonne;
};

} // namespace

KT_DEFINIR_CLASSE(TSurveillanceCibleAppel, TAbonneInterlocuteur)
KT_DEFINIR_CLASSE(TAbonneReponseServiceInvocableSynchrone, TObjetInterfacable,
                  IConditionFinDAttente, IAbonneReponseServiceInvocable, IAbonneReponseSynchrone)
KT_DEFINIR_CLASSE(TInvocateurInterlocuteur, TObjetInterfacable, IInvocateurService)
KT_DEFINIR_CLASSE(TInvocateurServiceInterlocuteur, TInvocateurInterlocuteur)
KT_DEFINIR_CLASSE(TAbonneInterlocuteurPourCallback, TAbonneInterlocuteur)
KT_DEFINIR_CLASSE(TInvocateurCallbackInterlocuteur, TInvocateurInterlocuteur)
KT_DEFINIR_CLASSE(TInvocateurNotificationInterlocuteur, TInvocateurInterlocuteur)
KT_DEFINIR_CLASSE(TFabriqueInvocateursInterlocuteurs, TObjetInterfacable,
                  IFabriqueInvocateursInterlocuteurs)

// --- the synchronous subscriber -------------------------------------------------------------

TAbonneReponseServiceInvocableSynchrone::TAbonneReponseServiceInvocableSynchrone(
    bool AInterruptible)
    : TObjetInterfacable(true), FInterruptible(AInterruptible) {}

TAbonneReponseServiceInvocableSynchrone::~TAbonneReponseServiceInvocableSynchrone() = default;

void TAbonneReponseServiceInvocableSynchrone::SurReponse(int32_t, IContexteSerialisation*,
                                                         const TBytes& ADonnees, uint32_t) {
    // The bytes are lent as const and must be copied; they hold the answer from their first byte.
    FReponse = ADonnees;
    FDebutReponse = 0;
}

// The variant without a copy: the whole vector is taken, headers included, and ADebut tells where
// the answer starts in it.
void TAbonneReponseServiceInvocableSynchrone::SurReponseAPrendre(IContexteSerialisation*,
                                                                 TBytes& ADonnees, uint32_t,
                                                                 size_t ADebut) {
    FReponse = std::move(ADonnees);
    // Read from FReponse, as ADonnees has just been moved from. The bound keeps the start inside
    // the vector: a start of 12 in 8 bytes becomes 8, an empty answer.
    FDebutReponse = std::min(ADebut, FReponse.size());
    // A moved-from vector has no guaranteed contents; this hands the caller an empty one.
    ADonnees.clear();
}

void TAbonneReponseServiceInvocableSynchrone::SurException(std::unique_ptr<Exception> AException) {
    // Only stored: the wait goes on until SurFin, and AttendreSurPlace raises the exception in the
    // code that made the call.
    FException = std::move(AException);
}

void TAbonneReponseServiceInvocableSynchrone::SurFin(bool AErreur, const String& AMessage) {
    // The first end counts. A later one, such as the target's departure after a normal end, must
    // not turn a received answer into an error.
    if (FTermine) return;
    FTermine = true;
    // An exception received earlier is kept, being more precise than the message of the end.
    if (AErreur && !FException) FException = std::make_unique<Exception>(AMessage);
}

// Polled by the wait. A stop of the application ends it only if the call is interruptible and not
// finished; setting FTermine here also makes a late SurFin do nothing. A non-interruptible call
// keeps waiting for its SurFin.
bool TAbonneReponseServiceInvocableSynchrone::EstAtteinte(bool AArretApplication, bool) {
    if (AArretApplication && FInterruptible && !FTermine) {
        FInterrompu = true;
        FTermine = true;
    }
    return FTermine;
}

void TAbonneReponseServiceInvocableSynchrone::Attendre(TBytes& AReponse, IAttente* AAttente,
                                                       int64_t ADelaiVerification) {
    size_t debut = 0;
    AttendreSurPlace(AReponse, debut, AAttente, ADelaiVerification);
    // For callers that expect the answer at the first byte: whatever stands before debut is taken
    // off here, a cost that AttendreSurPlace spares those who can read from an offset.
    IAbonneReponseServiceInvocable::RetirerEnTete(AReponse, debut);
}

void TAbonneReponseServiceInvocableSynchrone::AttendreSurPlace(TBytes& AReponse, size_t& ADebut,
                                                               IAttente* AAttente,
                                                               int64_t ADelaiVerification) {
    // The exchange's end may drop the other references to this subscriber during the wait, while
    // its members are still read below.
    const Ref<IInterface> garde(static_cast<IAbonneReponseSynchrone*>(this));
    AAttente->Attendre(static_cast<IConditionFinDAttente*>(this), ADelaiVerification);
    if (FException) {
        // Moved to a local before it is raised, so the member is left empty and the exception
        // object is freed as the throw leaves the method.
        const std::unique_ptr<Exception> e = std::move(FException);
        e->Lever();
    }
    // Tested after the exception: if one had arrived before the interruption, it is the one
    // reported.
    if (FInterrompu) throw EAbort(String(RS_AttenteInterrompue));
    // The exchange is over: nothing else reads the answer.
    AReponse = std::move(FReponse);
    ADebut = FDebutReponse;
}

// --- the invokers ---------------------------------------------------------------------------

TInvocateurInterlocuteur::TInvocateurInterlocuteur(IInterlocuteur* AInterlocuteur,
                                                   uint32_t ATypeDeClient, bool ASansAttenteReponse)
    : TObjetInterfacable(true), FInterlocuteur(AInterlocuteur), FTypeDeClient(ATypeDeClient),
      FSansAttenteReponse(ASansAttenteReponse) {}

Ref<IContexteSerialisation> TInvocateurInterlocuteur::GetContexteSerialisation() {
    return FInterlocuteur->GetContexteSerialisation();
}

void TInvocateurInterlocuteur::Invoquer(TBytes& AReponse, const TGUID& AGuidService,
                                        int32_t AIndiceMethode, TBytes& ARequete, uint32_t AOptions,
                                        bool AAsynchronePossible) {
    // Envoyer is where the kinds of invoker differ: waiting for an answer, talking back to a
    // caller, or notifying.
    Envoyer(AReponse, AGuidService, AIndiceMethode, ARequete, AOptions, AAsynchronePossible);
}

TInvocateurServiceInterlocuteur::TInvocateurServiceInterlocuteur(
    IInterlocuteur* AInterlocuteur, uint32_t ATypeDeClient, const TGUID& AIdCible,
    IAttente* AAttente, IGestionAttenteMaxInterlocuteur* AGestionAttenteMax)
    : TInvocateurInterlocuteur(AInterlocuteur, ATypeDeClient, false), FIdCible(AIdCible),
      FAttente(AAttente), FGestionAttenteMax(AGestionAttenteMax) {}

TInvocateurServiceInterlocuteur::~TInvocateurServiceInterlocuteur() = default;

void TInvocateurServiceInterlocuteur::Envoyer(TBytes& AReponse, const TGUID& AGuidService,
                                              int32_t AIndiceMethode, TBytes& ARequete,
                                              uint32_t AOptions, bool AAsynchronePossible) {
    size_t debut = 0;
    // A reserve of 0 selects the plain TraiterRequete path.
    EnvoyerAvecReserve(AReponse, debut, AGuidService, AIndiceMethode, ARequete, 0, AOptions,
                       AAsynchronePossible);
    IAbonneReponseServiceInvocable::RetirerEnTete(AReponse, debut);
}

// Unlike Envoyer, leaves the answer where it lies: the caller must read it from ADebutReponse, not
// from the first byte.
void TInvocateurServiceInterlocuteur::InvoquerAvecReserve(TBytes& AReponse, size_t& ADebutReponse,
                                                          const TGUID& AGuidService,
                                                          int32_t AIndiceMethode, TBytes& ARequete,
                                                          size_t AReserve, uint32_t AOptions,
                                                          bool AAsynchronePossible) {
    EnvoyerAvecReserve(AReponse, ADebutReponse, AGuidService, AIndiceMethode, ARequete, AReserve,
                       AOptions, AAsynchronePossible);
}

void TInvocateurServiceInterlocuteur::EnvoyerAvecReserve(TBytes& AReponse, size_t& ADebutReponse,
                                                         const TGUID& AGuidService,
                                                         int32_t AIndiceMethode, TBytes& ARequete,
                                                         size_t AReserve, uint32_t AOptions,
                                                         bool AAsynchronePossible) {
    // Reset with AReponse before anything is sent, so a call that returns no answer gives an empty
    // vector and a start of 0.
    ADebutReponse = 0;
    const Ref<IInterlocuteur> interlocuteur = FInterlocuteur;
    const TGUID idSource = interlocuteur->GetIdentifiant();
    const TBytes annexes = interlocuteur->GetDonneesAnnexes(AOptions);
    // Both the unanswered and the waited call go through here, with 0 or a registered number as
    // the exchange, so the choice made on the reserve is written once.
    const auto transmettre = [&](int32_t AIdEchange) {
        if (AReserve != 0)
            interlocuteur->TraiterRequeteAvecReserve(idSource, FIdCible, AIdEchange, AOptions,
                                                     AGuidService, AIndiceMethode, ARequete,
                                                     AReserve, annexes);
        else
            interlocuteur->TraiterRequete(idSource, FIdCible, AIdEchange, AOptions, AGuidService,
                                          AIndiceMethode, ARequete, annexes);
    };
    AReponse.clear();
    if (AAsynchronePossible) {
        // Exchange 0 stands for no exchange: no subscriber is registered, and the method returns
        // as soon as the request is handed over.
        transmettre(0);
        // Swapping with a temporary gives the memory back, which clear would not do. The caller's
        // request is therefore empty on return.
        TBytes().swap(ARequete);
        return;
    }

    // Interruptible unless the option bit is set: the masked value is 0 without
    // OPTION_APPEL_NON_INTERRUPTIBLE, which makes the argument true.
    const Ref<TAbonneReponseServiceInvocableSynchrone> abonne =
        Creer<TAbonneReponseServiceInvocableSynchrone>(
            (AOptions & OPTION_APPEL_NON_INTERRUPTIBLE) == 0);
    const Ref<IGestionnaireReponsesServicesInvocables> reponses =
        interlocuteur->GetGestionnaireReponses();
    // Registration comes before sending, because the request carries the number it returns and
    // because an answer may arrive while transmettre is still running.
    const int32_t idEchange =
        reponses->EnregistrerAbonne(static_cast<IAbonneReponseServiceInvocable*>(abonne.Get()));
    // Subscribed before sending: a route withdrawn while the request goes out counts too.
    const TAbonnementTemporaire surveillance(
        interlocuteur.Get(), Creer<TSurveillanceCibleAppel>(reponses.Get(), FIdCible, idEchange));
    try {
        transmettre(idEchange);
    } catch (...) {
        // Nothing will answer a request that did not leave: its subscriber goes now.
        reponses->TerminerEchange(idEchange, false, String());
        TBytes().swap(ARequete);
        throw;
    }
    // The request is freed before the wait, so a large one does not occupy memory while the other
    // side works.
    TBytes().swap(ARequete);

    // Without a maximum-wait handler, the wait is asked for with a verification delay of 0 and the
    // exchange is declared to nobody.
    if (!FGestionAttenteMax) {
        abonne->AttendreSurPlace(AReponse, ADebutReponse, FAttente.Get(), 0);
        return;
    }
    // Declared only after a successful send, so a request that failed to leave has no FinEchange
    // to match.
    FGestionAttenteMax->DebutEchange(interlocuteur.Get(), idSource, FIdCible, idEchange, AOptions);
    try {
        abonne->AttendreSurPlace(AReponse, ADebutReponse, FAttente.Get(),
                                 DELAI_VERIFICATION_ATTENTE_MAX);
    } catch (...) {
        // DebutEchange must be paired with FinEchange on both ways out, and a wait ends by a throw
        // for a remote exception as well as for an interruption.
        FGestionAttenteMax->FinEchange(interlocuteur.Get(), idEchange);
        throw;
    }
    FGestionAttenteMax->FinEchange(interlocuteur.Get(), idEchange);
}

void TAbonneInterlocuteurPourCallback::SurSuppressionIdentifiantImage(const TGUID& AIdentifiant) {
    // The subscriber hears of every image that leaves the interlocutor; only the one that this
    // callback addresses matters.
    if (FInvocateur && AIdentifiant == FInvocateur->IdCible()) FInvocateur->MarquerCibleDisparue();
}

TInvocateurCallbackInterlocuteur::TInvocateurCallbackInterlocuteur(IInterlocuteur* AInterlocuteur,
                                                                   uint32_t ATypeDeClient,
                                                                   const TGUID& AIdCible,
                                                                   int32_t AIdCallback,
                                                                   uint32_t AOptions)
    : TInvocateurInterlocuteur(AInterlocuteur, ATypeDeClient, true), FIdCible(AIdCible),
      FIdCallback(AIdCallback), FAutorisations(AOptions | AUTORISATIONS_CALLBACK) {
    // The subscriber is given this invoker, which is why the destructor must unsubscribe it before
    // the object goes.
    FAbonne = Creer<TAbonneInterlocuteurPourCallback>(this);
    // The interlocutor may give no subscriber list; the callback then works without being told
    // that its target has left.
    if (const auto abonnes = FInterlocuteur->GetAbonnes()) abonnes->Abonner(FAbonne, true);
}

TInvocateurCallbackInterlocuteur::~TInvocateurCallbackInterlocuteur() {
    // Unsubscribed before the final message is sent, so that a departure caused by that send is
    // not reported to an object being destroyed.
    if (FAbonne) {
        if (const auto abonnes = FInterlocuteur->GetAbonnes()) abonnes->Desabonner(FAbonne);
        FAbonne = nullptr;
    }
    // A callback already finished has nobody left to tell.
    if (FTermine) return;
    try {
        const TBytes annexes = FInterlocuteur->GetDonneesAnnexes(FAutorisations);
        // Tells the caller that no more calls will come on this callback: the same exchange number
        // as the calls, with the final-answer method index, an empty service identifier and no
        // data.
        FInterlocuteur->TraiterRequete(FInterlocuteur->GetIdentifiant(), FIdCible, FIdCallback,
                                       FAutorisations, TGUID{}, INDICE_METHODE_REPONSE_FINALE,
                                       TBytes(), annexes);
    } catch (...) {
        // The caller may be gone already; its exchange then ends with its channel.
    }
}

void TInvocateurCallbackInterlocuteur::Envoyer(TBytes& AReponse, const TGUID& AGuidService,
                                               int32_t AIndiceMethode, TBytes& ARequete,
                                               uint32_t AOptions, bool) {
    AReponse.clear();
    // Calls made after the end are dropped without an error, with an empty answer.
    if (FTermine) return;
    // The bits fixed at construction are always added, so a call can widen them with its own
    // options but cannot remove any.
    const uint32_t autorisations = AOptions | FAutorisations;
    const TBytes annexes = FInterlocuteur->GetDonneesAnnexes(autorisations);
    // The callback number serves as the exchange number, which lets the receiving side tie the
    // call to the request that supplied the callback. Nothing is registered and nothing is waited
    // for.
    FInterlocuteur->TraiterRequete(FInterlocuteur->GetIdentifiant(), FIdCible, FIdCallback,
                                   autorisations, AGuidService, AIndiceMethode, ARequete, annexes);
}

void TInvocateurNotificationInterlocuteur::Envoyer(TBytes& AReponse, const TGUID& AGuidService,
                                                   int32_t AIndiceMethode, TBytes& ARequete,
                                                   uint32_t AOptions, bool) {
    AReponse.clear();
    const uint32_t autorisations = AOptions | AUTORISATIONS_NOTIFICATION;
    // Clears the interlocutor's notification recipient on leaving the method, exceptions included,
    // so that a recipient chosen for one restricted notification does not limit the next. Without
    // MSG_NOTIFICATION_RESTREINTE it is inactive and the recipient is left alone.
    struct TRemiseDestinataire {
        IInterlocuteur* I;
        bool Active;
        ~TRemiseDestinataire() {
            if (Active) I->SetIdDestinataireNotification(TGUID{});
        }
    } remise{FInterlocuteur.Get(), (AOptions & MSG_NOTIFICATION_RESTREINTE) != 0};
    // Computed once and shared by the sends below, as is the request, which is not consumed
    // between two images.
    const TBytes annexes = FInterlocuteur->GetDonneesAnnexes(autorisations);
    const TGUID idSource = FInterlocuteur->GetIdentifiant();
    // Each image is asked about separately with the final bits, and one that may not be notified
    // is skipped. With images A, B and C and a refusal for B, two requests leave, both with
    // exchange 0 since none is answered.
    for (const TGUID& image : FInterlocuteur->GetIdentifiantsImage())
        if (FInterlocuteur->PeutNotifier(image, autorisations))
            FInterlocuteur->TraiterRequete(idSource, image, 0, autorisations, AGuidService,
                                           AIndiceMethode, ARequete, annexes);
}

// --- the factory ----------------------------------------------------------------------------

TFabriqueInvocateursInterlocuteurs::TFabriqueInvocateursInterlocuteurs(
    uint32_t ATypeDeClient, IAttente* AAttente, IGestionAttenteMaxInterlocuteur* AGestionAttenteMax)
    : TObjetInterfacable(true), FTypeDeClient(ATypeDeClient), FAttente(AAttente),
      FGestionAttenteMax(AGestionAttenteMax) {}

TFabriqueInvocateursInterlocuteurs::~TFabriqueInvocateursInterlocuteurs() = default;

Ref<IInvocateurService> TFabriqueInvocateursInterlocuteurs::CreerInvocateur(
    IInterlocuteur* AInterlocuteur, const TGUID& AIdCible, int32_t AIdCallback, uint32_t AOptions) {
    // Any callback number other than 0 means talking back to a caller. AOptions is used only then,
    // being fixed for that invoker's life, while a service invoker takes its options at each call.
    if (AIdCallback != 0)
        return Ref<IInvocateurService>(Creer<TInvocateurCallbackInterlocuteur>(
            AInterlocuteur, FTypeDeClient, AIdCible, AIdCallback, AOptions));
    return Ref<IInvocateurService>(Creer<TInvocateurServiceInterlocuteur>(
        AInterlocuteur, FTypeDeClient, AIdCible, FAttente.Get(), FGestionAttenteMax.Get()));
}

// --- lookups --------------------------------------------------------------------------------

Ref<IInvocateurService>
InvocateurInterlocuteur::CreerInvocateurNotification(IInterlocuteur* AInterlocuteur,
                                                     uint32_t ATypeDeClient) {
    return Ref<IInvocateurService>(
        Creer<TInvocateurNotificationInterlocuteur>(AInterlocuteur, ATypeDeClient));
}

Ref<IInterlocuteur> InvocateurInterlocuteur::InterlocuteurPublieDeRole(int32_t ARoles) {
    Ref<IGestionnaireInterlocuteurs> gestionnaire;
    // No manager, or an empty one, is an ordinary case here and gives null, not an exception.
    if (!I_GestionnaireInterlocuteurs::GetGestionnaireInterlocuteurs(gestionnaire) || !gestionnaire)
        return nullptr;
    return gestionnaire->GetInterlocuteurPublie(ARoles);
}

Ref<IInterlocuteur>
InvocateurInterlocuteur::TrouverInterlocuteurDeRole(int32_t ARoles, int32_t AIntermediaireRoles) {
    // A directly published interlocutor wins. Otherwise the search starts from the one published
    // under AIntermediaireRoles, which may itself be null, and the result can be null too.
    if (Ref<IInterlocuteur> publie = InterlocuteurPublieDeRole(ARoles)) return publie;
    const Ref<IInterlocuteur> intermediaire = InterlocuteurPublieDeRole(AIntermediaireRoles);
    return I_Interlocuteur::ChercherInterlocuteurDeRole(intermediaire.Get(), ARoles);
}

// For callers that cannot go on without the interlocutor: the same search, but a failure is raised
// instead of returned.
Ref<IInterlocuteur> InvocateurInterlocuteur::GetInterlocuteurDeRole(int32_t ARoles,
                                                                    int32_t AIntermediaireRoles) {
    Ref<IInterlocuteur> trouve = TrouverInterlocuteurDeRole(ARoles, AIntermediaireRoles);
    if (!trouve) {
        // The pointer owns the exception object, so it is freed when the raise leaves this block.
        const std::unique_ptr<Exception> e(I_Interlocuteur::ErreurInterlocuteurNonTrouve());
        e->Lever();
    }
    return trouve;
}
