#pragma once
// Waits that never block the main thread blindly: a condition ends the wait, the waiting
// service decides what runs between its tests (the idle services for a console
// application), and other threads wake it through the main-thread wake-up hook.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/InterfacedObject.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class EAbort;
namespace plateforme {
class TEvenement;
class TObjetAttente;
} // namespace plateforme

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

// Something a sleeping wait also watches, served on the waiting thread: the owner of a channel
// reading it itself while it waits, which saves the wake-ups of a relay thread.
class ISourceAttente : public virtual IInterface {
    KT_INTERFACE(ISourceAttente, "{5E0B7C2A-93D4-4F61-A8B2-6C1D0E4F7A39}")
public:
    // Before each sleep: the object to watch with the wake-up, or null for nothing now.
    virtual plateforme::TObjetAttente* PreparerSommeil() = 0;
    // Its object was reported; a turn of the wait follows before the next sleep.
    virtual void Servir() = 0;
    // The wait ends: its object is no longer watched.
    virtual void FinirAttente() = 0;
};

// A waiting service whose sleeps also watch sources.
class IAttenteAvecSources : public virtual IInterface {
    KT_INTERFACE(IAttenteAvecSources, "{0C6F2E8D-41A7-4B95-9E3C-D72B58A1F604}")
public:
    virtual void AjouterSource(ISourceAttente* ASource) = 0;
    // FinirAttente first when the source was watched.
    virtual void RetirerSource(ISourceAttente* ASource) = 0;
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

class TAttenteBloquante : public TInterfacedObject,
                          public virtual IAttente,
                          public virtual IAttenteAvecSources {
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
    void AjouterSource(ISourceAttente* ASource) override;
    void RetirerSource(ISourceAttente* ASource) override;

    int64_t DelaiMaxAvantVerif() const { return FDelaiMaxAvantVerif; }
    // The time-out of the sleep of a turn, in milliseconds (0: none).
    int64_t DelaiSommeil() const;

protected:
    // One turn between two tests: whether to sleep on the event, and whether the
    // application is idle.
    virtual void TraiterTour(bool& ADormir, bool& AInactif);

private:
    struct TSource {
        Ref<ISourceAttente> Source;
        bool Surveillee; // its object was watched during the current wait
    };
    // Sleeps on the event and the sources' objects, then serves the source reported.
    void Dormir();
    void FinirSources() noexcept;

    std::vector<TSource> FSources;
    std::vector<plateforme::TObjetAttente*> FObjets; // of one sleep, kept to spare allocations
    std::vector<size_t> FIndicesObjets;
    std::atomic<int32_t> FCompteurAttentesEnCours{0}; // read by Reveiller on any thread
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
