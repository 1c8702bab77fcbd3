#pragma once
// A status callback that the main thread waits on: the operation signals success or
// failure (from any thread), and the wait also ends on application stop, on the user's
// interruption or on a time-out, showing a progress display when it lasts.

#include "foundation/declarations/I_CallbackStatutOperation.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/services/AttenteBloquante.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <mutex>

class IProgression;

extern const TChaineRessource RS_Interrupted; // "Interrompu par l'utilisateur"
extern const TChaineRessource RS_Timeout;     // "Délai d'attente dépassé"

// The error codes of a failed status.
constexpr uint32_t CodeEchecSignale = 1;
constexpr uint32_t CodeEchecFinSansReponse = 2;
constexpr uint32_t CodeEchecArretApplication = 3;
constexpr uint32_t CodeEchecInterruption = 4;
constexpr uint32_t CodeEchecDelaiDepasse = 5;

// How long a wait lasts before the progress display is shown, in milliseconds.
constexpr uint64_t DelaiAffichageProgression = 2000;
// How often the wait tests its deadline and its progress display, in milliseconds.
constexpr int64_t DelaiVerificationCallback = 100;

class ICallbackStatutOperationResult : public virtual ICallbackStatutOperation {
    KT_INTERFACE(ICallbackStatutOperationResult, "{12E140B1-F832-48E4-B7B7-680E1874052A}")
public:
    virtual bool EstUnSucces() = 0;
    virtual bool EstUnEchec() = 0;
    virtual bool EstFait() = 0;
    virtual String Erreur() = 0;
    virtual uint32_t CodeErreur() = 0;
    // Waits until the status is known; a failure raises Exception with its message.
    virtual void Attendre(IAttente* AAttente, IProgression* AProgression,
                          uint32_t ATimeOutMsec) = 0;
};

class ICallbackServiceAsynchrone : public virtual IInterface {
    KT_INTERFACE(ICallbackServiceAsynchrone, "{76E94CC4-7B56-4BDF-B658-983786818A35}")
public:
    virtual void SignalerFinSansReponse(uint8_t ARaison, String AMessage) = 0;
};

class TCallbackAvecAttente : public TObjetInterfacable,
                             public virtual IConditionFinDAttente,
                             public virtual ICallbackStatutOperationResult,
                             public virtual ICallbackServiceAsynchrone {
    KT_CLASSE(TCallbackAvecAttente, TObjetInterfacable)
public:
    TCallbackAvecAttente();

    // The first status reported wins: a signal arriving once the status is known (a
    // success after a time-out, say) is ignored.
    void SignalerSucces() override;
    void SignalerEchec(String AErreur) override;
    void SignalerCodeEchec(uint32_t ACode, String AErreur) override;

    bool EstUnSucces() override;
    bool EstUnEchec() override;
    bool EstFait() override;
    String Erreur() override;
    uint32_t CodeErreur() override;
    void Attendre(IAttente* AAttente, IProgression* AProgression, uint32_t ATimeOutMsec) override;

    void SignalerFinSansReponse(uint8_t ARaison, String AMessage) override;

    bool EstAtteinte(bool AArretApplication, bool AInactif) override;

protected:
    // The clock of the deadline and of the progress display.
    virtual uint64_t TickCourant();

private:
    // Records the status unless one is known; true when recorded.
    bool Terminer(bool ASucces, uint32_t ACode, const String& AErreur);
    void LibererProgression();

    uint64_t FEcheance = 0;
    uint64_t FMomentProgression = 0;
    Ref<IProgression> FProgression; // only touched by the waiting thread
    bool FSucces = false;
    bool FEchec = false;
    bool FFait = false;
    uint32_t FCodeErreur = 0;
    String FMessageErreur;
    // The waiting service during Attendre, woken by a signal from another thread.
    IAttente* FAttente = nullptr;
    std::mutex FVerrou;
};

Ref<ICallbackStatutOperationResult> CreerCallbackAvecAttente();
