#pragma once
// The events of a sequencer, turned into actions for the channel's owner thread: the proxy
// subscriber stacks one action per event; the owner thread runs them on its subscriber. Each
// action carries its own copies, so nothing is shared between the two threads.

#include "communication/I_AbonneCommunication.h"
#include "foundation/declarations/ObjetEmpilable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/StockageRecycle.h"

#include <cstdint>

class TPilesActionsCommunication;

class IAvecPileActionsAbonneCommunication : public virtual IInterface {
    KT_INTERFACE(IAvecPileActionsAbonneCommunication, "{3BC6D91C-C638-40FE-82B7-E5975B530B39}")
public:
    // Any thread; the receiver takes ownership of AAction.
    virtual void Empiler(TObjetEmpilable* AAction) = 0;
};

class TActionAbonneCommunication : public TObjetEmpilable {
    KT_CLASSE(TActionAbonneCommunication, TObjetEmpilable)
public:
    virtual void Executer(IAbonneCommunication* AAbonne) = 0;

protected:
    TActionAbonneCommunication() = default;
};

class TActionTraiterActivation : public TActionAbonneCommunication {
    KT_CLASSE(TActionTraiterActivation, TActionAbonneCommunication)
public:
    TActionTraiterActivation() = default;
    void Executer(IAbonneCommunication* AAbonne) override;
};

class TActionTraiterDesactivation : public TActionAbonneCommunication {
    KT_CLASSE(TActionTraiterDesactivation, TActionAbonneCommunication)
public:
    TActionTraiterDesactivation() = default;
    void Executer(IAbonneCommunication* AAbonne) override;
};

class TActionTraiterOuvertureCanal : public TActionAbonneCommunication {
    KT_CLASSE(TActionTraiterOuvertureCanal, TActionAbonneCommunication)
public:
    TActionTraiterOuvertureCanal(uint64_t ACanal, const String& ANomCanal);
    void Executer(IAbonneCommunication* AAbonne) override;

    uint64_t FCanal;
    String FNomCanal;
};

class TActionTraiterFermetureCanal : public TActionAbonneCommunication {
    KT_CLASSE(TActionTraiterFermetureCanal, TActionAbonneCommunication)
public:
    explicit TActionTraiterFermetureCanal(uint64_t ACanal);
    void Executer(IAbonneCommunication* AAbonne) override;

    uint64_t FCanal;
};

class TActionTraiterEnvoiDonnees : public TActionAbonneCommunication {
    KT_CLASSE(TActionTraiterEnvoiDonnees, TActionAbonneCommunication)
public:
    TActionTraiterEnvoiDonnees(uint64_t ACanal, int32_t AIdEchange);
    void Executer(IAbonneCommunication* AAbonne) override;

    uint64_t FCanal;
    int32_t FIdEchange;
};

class TActionTraiterReceptionDonnees : public TActionAbonneCommunication {
    KT_CLASSE(TActionTraiterReceptionDonnees, TActionAbonneCommunication)
public:
    // Takes the bytes and leaves ADonnees empty, as the sequencer expects of its subscriber.
    TActionTraiterReceptionDonnees(uint64_t ACanal, TBytes& ADonnees);
    // One per frame: the storage is reused on the thread that frees it.
    static void* operator new(size_t ATaille) {
        return TStockageRecycle<TActionTraiterReceptionDonnees>::Prendre(ATaille);
    }
    static void operator delete(void* AStockage, size_t ATaille) noexcept {
        TStockageRecycle<TActionTraiterReceptionDonnees>::Rendre(AStockage, ATaille);
    }
    // Hands its bytes on the same terms: what the subscriber leaves is kept.
    void Executer(IAbonneCommunication* AAbonne) override;

    uint64_t FCanal;
    TBytes FDonnees;
};

class TActionTraiterErreur : public TActionAbonneCommunication {
    KT_CLASSE(TActionTraiterErreur, TActionAbonneCommunication)
public:
    TActionTraiterErreur(uint64_t ACanal, const String& AMessage,
                         TypeGraviteErreurCommunication AGravite);
    void Executer(IAbonneCommunication* AAbonne) override;

    uint64_t FCanal;
    String FMessage;
    TypeGraviteErreurCommunication FGravite;
};

class TActionTraiterTrace : public TActionAbonneCommunication {
    KT_CLASSE(TActionTraiterTrace, TActionAbonneCommunication)
public:
    explicit TActionTraiterTrace(const String& ATrace);
    void Executer(IAbonneCommunication* AAbonne) override;

    String FTrace;
};

// The sequencer's subscriber on the communication thread: each event becomes an action
// queued for the owner thread.
class TProxyAbonneCommunication : public TInterfacedObject, public virtual IAbonneCommunication {
    KT_CLASSE(TProxyAbonneCommunication, TInterfacedObject)
public:
    explicit TProxyAbonneCommunication(Ref<IAvecPileActionsAbonneCommunication> AAvecPile);
    static Ref<IAbonneCommunication>
    CreerAbonne(Ref<IAvecPileActionsAbonneCommunication> AAvecPile);

    void TraiterActivation() override;
    void TraiterDesactivation() override;
    void TraiterOuvertureCanal(uint64_t ACanal, const String& ANomCanal) override;
    void TraiterFermetureCanal(uint64_t ACanal) override;
    void TraiterEnvoiDonnees(uint64_t ACanal, int32_t AIdEchange) override;
    void TraiterReceptionDonnees(uint64_t ACanal, TBytes& ADonnees) override;
    void TraiterErreur(uint64_t ACanal, const String& AMessage,
                       TypeGraviteErreurCommunication AGravite) override;
    void TraiterTrace(const String& ATrace) override;

private:
    void Empiler(TActionAbonneCommunication* AAction);

    Ref<IAvecPileActionsAbonneCommunication> FAvecPile;
};

// The owner thread's run of its queue: every action queued so far is run on AAbonne, then
// freed. An object that is not a subscriber action raises EInvalidOperation (and is freed).
void ExecuterActionsAbonne(TPilesActionsCommunication& APiles, IAbonneCommunication* AAbonne);
