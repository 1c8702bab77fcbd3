#pragma once
// The invokers that send a proxy's calls through an interlocutor to a peer interlocutor
// (service calls that wait for their response while the loop runs, one-way callbacks,
// notifications to every image), the factory that connectors hand to interlocutors, the
// synchronous subscriber a waiting call blocks on, and the lookup of interlocutors by role.
// Main thread (the interlocutors' thread) only; no lock.
//
// On the way down an invoker adds to the serialised parameters the annex data of its
// interlocutor and the exchange's id and flags, and hands them to its interlocutor's
// TraiterRequete.

#include "communication/GestionnaireReponsesServicesInvocables.h"
#include "communication/I_Interlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "communication/ProxyServiceInvocable.h"
#include "foundation/services/AttenteBloquante.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/StockageRecycle.h"

#include <cstdint>
#include <memory>

class IGestionAttenteMaxInterlocuteur;

// "L'attente a été interrompue avant d'obtenir une réponse."
extern const TChaineRessource RS_AttenteInterrompue;

// Option bit (carried by no message kind): the synchronous call cannot be interrupted by
// the application's termination.
constexpr uint32_t OPTION_APPEL_NON_INTERRUPTIBLE = 0x40000000;
// The flags a callback invoker adds to every message.
constexpr uint32_t AUTORISATIONS_CALLBACK = MSG_SANS_REPONSE | MSG_ROUTAGE_SILENCIEUX;
// The flags a notification invoker adds to every message.
constexpr uint32_t AUTORISATIONS_NOTIFICATION = MSG_ROUTAGE_SILENCIEUX | MSG_NOTIFICATION_CS;
// The check interval of a wait bounded by a max-wait manager, in milliseconds.
constexpr int64_t DELAI_VERIFICATION_ATTENTE_MAX = 500;

// --- the synchronous subscriber -------------------------------------------------------------

class IAbonneReponseSynchrone : public virtual IAbonneReponseServiceInvocable {
    KT_INTERFACE(IAbonneReponseSynchrone, "{909BE5E6-03B4-4C0C-BE28-87D1EF647399}")
public:
    // Waits in AAttente until the exchange ends; gives the response bytes or raises the
    // stored exception, or EAbort (RS_AttenteInterrompue) when the application terminated.
    virtual void Attendre(TBytes& AReponse, IAttente* AAttente, int64_t ADelaiVerification) = 0;
};

class TAbonneReponseServiceInvocableSynchrone : public TObjetInterfacable,
                                                public virtual IConditionFinDAttente,
                                                public virtual IAbonneReponseSynchrone {
    KT_CLASSE(TAbonneReponseServiceInvocableSynchrone, TObjetInterfacable)
public:
    explicit TAbonneReponseServiceInvocableSynchrone(bool AInterruptible);
    // One per synchronous call: the storage is reused on the thread.
    static void* operator new(size_t ATaille) {
        return TStockageRecycle<TAbonneReponseServiceInvocableSynchrone>::Prendre(ATaille);
    }
    static void operator delete(void* AStockage, size_t ATaille) noexcept {
        TStockageRecycle<TAbonneReponseServiceInvocableSynchrone>::Rendre(AStockage, ATaille);
    }
    ~TAbonneReponseServiceInvocableSynchrone() override;

    void SurReponse(int32_t AIndiceMethode, IContexteSerialisation* AContexte,
                    const TBytes& ADonnees, uint32_t AFlags) override;
    // The answer moved in, not copied, with where its bytes start.
    void SurReponseAPrendre(IContexteSerialisation* AContexte, TBytes& ADonnees, uint32_t AFlags,
                            size_t ADebut = 0) override;
    void SurException(std::unique_ptr<Exception> AException) override;
    void SurFin(bool AErreur, const String& AMessage) override;
    bool EstAtteinte(bool AArretApplication, bool AInactif) override;
    void Attendre(TBytes& AReponse, IAttente* AAttente, int64_t ADelaiVerification) override;
    // The same, the answer's bytes left where they start in AReponse: at ADebut.
    void AttendreSurPlace(TBytes& AReponse, size_t& ADebut, IAttente* AAttente,
                          int64_t ADelaiVerification);

    bool Interruptible() const { return FInterruptible; }
    bool Interrompu() const { return FInterrompu; }
    bool Termine() const { return FTermine; }

private:
    bool FInterruptible;
    bool FInterrompu = false;
    bool FTermine = false;
    TBytes FReponse;
    size_t FDebutReponse = 0;
    std::unique_ptr<Exception> FException;
};

// --- the invokers ---------------------------------------------------------------------------

class TInvocateurInterlocuteur : public TObjetInterfacable, public virtual IInvocateurService {
    KT_CLASSE(TInvocateurInterlocuteur, TObjetInterfacable)
public:
    TInvocateurInterlocuteur(IInterlocuteur* AInterlocuteur, uint32_t ATypeDeClient,
                             bool ASansAttenteReponse);

    uint32_t GetTypeDeClient() override { return FTypeDeClient; }
    bool GetSansAttenteReponse() override { return FSansAttenteReponse; }
    Ref<IContexteSerialisation> GetContexteSerialisation() override;
    void Invoquer(TBytes& AReponse, const TGUID& AGuidService, int32_t AIndiceMethode,
                  TBytes& ARequete, uint32_t AOptions, bool AAsynchronePossible) override;

    IInterlocuteur* Interlocuteur() const { return FInterlocuteur.Get(); }

protected:
    virtual void Envoyer(TBytes& AReponse, const TGUID& AGuidService, int32_t AIndiceMethode,
                         TBytes& ARequete, uint32_t AOptions, bool AAsynchronePossible) = 0;

    Ref<IInterlocuteur> FInterlocuteur;
    uint32_t FTypeDeClient;
    bool FSansAttenteReponse;
};

// Calls to a peer's services; waits for the response unless the call is one-way. While it
// waits, the withdrawal of the target's route (its channel cut) ends the call at once with
// "Le canal de communication a été fermé.".
class TInvocateurServiceInterlocuteur : public TInvocateurInterlocuteur {
    KT_CLASSE(TInvocateurServiceInterlocuteur, TInvocateurInterlocuteur)
public:
    // AGestionAttenteMax may be null.
    TInvocateurServiceInterlocuteur(IInterlocuteur* AInterlocuteur, uint32_t ATypeDeClient,
                                    const TGUID& AIdCible, IAttente* AAttente,
                                    IGestionAttenteMaxInterlocuteur* AGestionAttenteMax);
    ~TInvocateurServiceInterlocuteur() override;

    TGUID IdCible() const { return FIdCible; }
    // The request goes to the interlocutor with its room (TraiterRequeteAvecReserve).
    size_t ReserveRequete() override { return KReserveRequete; }
    void InvoquerAvecReserve(TBytes& AReponse, size_t& ADebutReponse, const TGUID& AGuidService,
                             int32_t AIndiceMethode, TBytes& ARequete, size_t AReserve,
                             uint32_t AOptions, bool AAsynchronePossible) override;

protected:
    void Envoyer(TBytes& AReponse, const TGUID& AGuidService, int32_t AIndiceMethode,
                 TBytes& ARequete, uint32_t AOptions, bool AAsynchronePossible) override;

private:
    // ARequete's first AReserve bytes are room in front of the parameters.
    void EnvoyerAvecReserve(TBytes& AReponse, size_t& ADebutReponse, const TGUID& AGuidService,
                            int32_t AIndiceMethode, TBytes& ARequete, size_t AReserve,
                            uint32_t AOptions, bool AAsynchronePossible);

    TGUID FIdCible{};
    Ref<IAttente> FAttente;
    Ref<IGestionAttenteMaxInterlocuteur> FGestionAttenteMax;
};

class TInvocateurCallbackInterlocuteur;

// The subscriber through which a callback invoker learns that its target has gone.
class TAbonneInterlocuteurPourCallback : public TAbonneInterlocuteur {
    KT_CLASSE(TAbonneInterlocuteurPourCallback, TAbonneInterlocuteur)
public:
    explicit TAbonneInterlocuteurPourCallback(TInvocateurCallbackInterlocuteur* AInvocateur)
        : FInvocateur(AInvocateur) {}
    void SurSuppressionIdentifiantImage(const TGUID& AIdentifiant) override;

private:
    TInvocateurCallbackInterlocuteur* FInvocateur; // not counted
};

// One-way calls back to a remote caller on the exchange id of its callback.
class TInvocateurCallbackInterlocuteur : public TInvocateurInterlocuteur {
    KT_CLASSE(TInvocateurCallbackInterlocuteur, TInvocateurInterlocuteur)
public:
    // Subscribes at the head of the interlocutor's subscribers.
    TInvocateurCallbackInterlocuteur(IInterlocuteur* AInterlocuteur, uint32_t ATypeDeClient,
                                     const TGUID& AIdCible, int32_t AIdCallback, uint32_t AOptions);
    // Unsubscribes; unless ended, sends the end message (method -1), swallowing its failure.
    ~TInvocateurCallbackInterlocuteur() override;

    void MarquerCibleDisparue() { FTermine = true; }
    bool Termine() const { return FTermine; }
    TGUID IdCible() const { return FIdCible; }
    int32_t IdCallback() const { return FIdCallback; }
    uint32_t Autorisations() const { return FAutorisations; }

protected:
    void Envoyer(TBytes& AReponse, const TGUID& AGuidService, int32_t AIndiceMethode,
                 TBytes& ARequete, uint32_t AOptions, bool AAsynchronePossible) override;

private:
    TGUID FIdCible{};
    int32_t FIdCallback = 0;
    uint32_t FAutorisations = 0;
    bool FTermine = false;
    Ref<IAbonneInterlocuteur> FAbonne;
};

// One-way copies of a call to each image of the interlocutor that may be notified.
class TInvocateurNotificationInterlocuteur : public TInvocateurInterlocuteur {
    KT_CLASSE(TInvocateurNotificationInterlocuteur, TInvocateurInterlocuteur)
public:
    TInvocateurNotificationInterlocuteur(IInterlocuteur* AInterlocuteur, uint32_t ATypeDeClient)
        : TInvocateurInterlocuteur(AInterlocuteur, ATypeDeClient, true) {}

protected:
    void Envoyer(TBytes& AReponse, const TGUID& AGuidService, int32_t AIndiceMethode,
                 TBytes& ARequete, uint32_t AOptions, bool AAsynchronePossible) override;
};

// --- the factory ----------------------------------------------------------------------------

class TFabriqueInvocateursInterlocuteurs : public TObjetInterfacable,
                                           public virtual IFabriqueInvocateursInterlocuteurs {
    KT_CLASSE(TFabriqueInvocateursInterlocuteurs, TObjetInterfacable)
public:
    // AGestionAttenteMax may be null (calls are then never bounded in time).
    TFabriqueInvocateursInterlocuteurs(uint32_t ATypeDeClient, IAttente* AAttente,
                                       IGestionAttenteMaxInterlocuteur* AGestionAttenteMax);
    ~TFabriqueInvocateursInterlocuteurs() override;

    Ref<IInvocateurService> CreerInvocateur(IInterlocuteur* AInterlocuteur, const TGUID& AIdCible,
                                            int32_t AIdCallback, uint32_t AOptions) override;

    uint32_t TypeDeClient() const { return FTypeDeClient; }

private:
    uint32_t FTypeDeClient;
    Ref<IAttente> FAttente;
    Ref<IGestionAttenteMaxInterlocuteur> FGestionAttenteMax;
};

namespace InvocateurInterlocuteur {

Ref<IInvocateurService> CreerInvocateurNotification(IInterlocuteur* AInterlocuteur,
                                                    uint32_t ATypeDeClient);
// The first interlocutor published with a role of ARoles; null without an interlocutor
// manager in the process's extensions or when none is published.
Ref<IInterlocuteur> InterlocuteurPublieDeRole(int32_t ARoles);
// The published one of ARoles, else the one of ARoles connected to the published one of
// AIntermediaireRoles; null when none.
Ref<IInterlocuteur> TrouverInterlocuteurDeRole(int32_t ARoles, int32_t AIntermediaireRoles);
// The same, raising "Interlocuteur non trouvé." instead of giving null.
Ref<IInterlocuteur> GetInterlocuteurDeRole(int32_t ARoles, int32_t AIntermediaireRoles);

} // namespace InvocateurInterlocuteur
