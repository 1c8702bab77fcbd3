#pragma once
// Waits that never block the main thread blindly: a condition ends the wait, the waiting
// service decides what runs between its tests (the idle services for a console
// application), and other threads wake it through the main-thread wake-up hook.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/InterfacedObject.h"

#include <cstdint>
#include <memory>

class EAbort;
namespace plateforme {
class TEvenement;
}

extern const TChaineRessource RS_EchecCreateEvent_DS;
extern const TChaineRessource RS_AucunMessage; // "Aucun message"

// The long-inactivity wake-up period, in milliseconds.
extern const int64_t DelaiReveilInactiviteLongue;

class IReveilThread : public virtual IInterface {
    KT_INTERFACE(IReveilThread, "{7A54F219-AD74-47D7-8DFD-568CED38C47A}")
public:
    virtual void Reveiller(TObject* ADemandeur) = 0;
    virtual void ActiverReveilSurInactiviteLongue() = 0;
    virtual void DesactiverReveilSurInactiviteLongue() = 0;
};

class IConditionFinDAttente : public virtual IInterface {
    KT_INTERFACE(IConditionFinDAttente, "{3A396640-40FE-44EA-BF9E-1BBC07562A9B}")
public:
    virtual bool EstAtteinte(bool AArretApplication, bool AInactif) = 0;
};

class IAttente : public virtual IReveilThread {
    KT_INTERFACE(IAttente, "{6D833844-7B19-415A-8A8E-41181CDF1B18}")
public:
    // Returns once the condition holds; tests it again after every wake-up and at least
    // every ADelaiMaxAvantVerif milliseconds when that is not 0.
    virtual void Attendre(IConditionFinDAttente* ACondition, int64_t ADelaiMaxAvantVerif) = 0;
    virtual bool EstEnAttente() = 0;
    virtual void* DesactiverFenetres() = 0;
    virtual void ReactiverFenetres(void* AFenetres) = 0;
};

class TConditionAttenteDelai : public TObjetInterfacable, public virtual IConditionFinDAttente {
    KT_CLASSE(TConditionAttenteDelai, TObjetInterfacable)
public:
    explicit TConditionAttenteDelai(int64_t ADelai);
    bool EstAtteinte(bool AArretApplication, bool AInactif) override;

private:
    uint64_t FEcheance;
    bool FAtteinte = false;
};

// Ties the graphical loop to the main-loop services: asked once the loop is idle, it keeps
// the loop turning while a main-loop service is not done.
class TConditionAttenteBouclePrincipale : public TObjetInterfacable,
                                          public virtual IConditionFinDAttente {
    KT_CLASSE(TConditionAttenteBouclePrincipale, TObjetInterfacable)
public:
    TConditionAttenteBouclePrincipale() : TObjetInterfacable(true) {}
    bool EstAtteinte(bool AArretApplication, bool AInactif) override;
};

class TAttenteBloquante : public TInterfacedObject, public virtual IAttente {
    KT_CLASSE(TAttenteBloquante, TInterfacedObject)
public:
    TAttenteBloquante();
    ~TAttenteBloquante() override;

    void Reveiller(TObject* ADemandeur) override;
    void ActiverReveilSurInactiviteLongue() override;
    void DesactiverReveilSurInactiviteLongue() override;
    void Attendre(IConditionFinDAttente* ACondition, int64_t ADelaiMaxAvantVerif) override;
    bool EstEnAttente() override { return FCompteurAttentesEnCours > 0; }
    void* DesactiverFenetres() override { return nullptr; }
    void ReactiverFenetres(void*) override {}

    int64_t DelaiMaxAvantVerif() const { return FDelaiMaxAvantVerif; }
    // The time-out of the sleep of a turn, in milliseconds (0: none).
    int64_t DelaiSommeil() const;

protected:
    // One turn between two tests: whether to sleep on the event, and whether the
    // application is idle.
    virtual void TraiterTour(bool& ADormir, bool& AInactif);

private:
    int32_t FCompteurAttentesEnCours = 0;
    int32_t FCompteurActivationsReveilSurInactiviteLongue = 0;
    int64_t FDelaiMaxAvantVerif = 0;
    std::unique_ptr<plateforme::TEvenement> FEvenement;
};

// The waiting service of a console application: runs the idle services at every turn and
// is the main-thread wake-up hook while it exists.
class TAttenteApplicationConsole : public TAttenteBloquante {
    KT_CLASSE(TAttenteApplicationConsole, TAttenteBloquante)
public:
    TAttenteApplicationConsole();
    ~TAttenteApplicationConsole() override;

protected:
    void TraiterTour(bool& ADormir, bool& AInactif) override;
};

// Waits ADelai milliseconds through the waiting service (nothing for 0), testing every
// AIntervalle milliseconds (ADelai when 0).
void AttendreDelai(IAttente* AAttente, int64_t ADelai, int64_t AIntervalle);

// A new abort exception, "Arrêt de l'application en cours...", owned by the caller.
EAbort* CreerExceptionArretApplication();

Ref<IConditionFinDAttente> CreerConditionAttenteBouclePrincipale();
