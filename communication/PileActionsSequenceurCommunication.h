#pragma once
// Requests to a sequencer, turned into actions for the communication thread: the proxy
// stacks one action per request; the communication thread runs them on its sequencer, or
// cancels them when it goes away. Each action carries its own copies.

#include "communication/I_AbonneCommunication.h"
#include "communication/PointsDAttacheCanaux.h"
#include "communication/TamponEnvoi.h"
#include "communication/TypeGraviteErreurCommunication.h"
#include "foundation/declarations/ObjetEmpilable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class TPilesActionsCommunication;
class TSequenceurCommunication;

class IAvecPileActionsSequenceurCommunication : public virtual IInterface {
    KT_INTERFACE(IAvecPileActionsSequenceurCommunication, "{6DC48223-469D-4CB8-A918-DE549CB091DF}")
public:
    // Any thread; the receiver takes ownership of AAction.
    virtual void Empiler(TObjetEmpilable* AAction) = 0;
};

class TActionSequenceurCommunication : public TObjetEmpilable {
    KT_CLASSE(TActionSequenceurCommunication, TObjetEmpilable)
public:
    virtual void Executer(TSequenceurCommunication* ASequenceur) = 0;
    // Instead of Executer, when the action will never run.
    virtual void Annuler(IAbonneCommunication* AAbonne);

protected:
    TActionSequenceurCommunication() = default;
};

class TActionDemanderEnvoiDonnees : public TActionSequenceurCommunication {
    KT_CLASSE(TActionDemanderEnvoiDonnees, TActionSequenceurCommunication)
public:
    // AEncadre: framed already by the owner (EncadrerEnvoi), written as it is; otherwise the
    // sequencer frames it.
    TActionDemanderEnvoiDonnees(THandleCanal ACanal, TTamponEnvoi ADonnees, int32_t AIdEchange,
                                bool AEncadre);
    void Executer(TSequenceurCommunication* ASequenceur) override;
    // An exchange that waits for its send learns that its data never left.
    void Annuler(IAbonneCommunication* AAbonne) override;

    THandleCanal FCanal;
    TTamponEnvoi FDonnees;
    int32_t FIdEchange;
    bool FEncadre;
};

class TActionDemanderFermetureCanal : public TActionSequenceurCommunication {
    KT_CLASSE(TActionDemanderFermetureCanal, TActionSequenceurCommunication)
public:
    TActionDemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                                  TypeGraviteErreurCommunication AGravite);
    void Executer(TSequenceurCommunication* ASequenceur) override;

    THandleCanal FCanal;
    String FRaison;
    TypeGraviteErreurCommunication FGravite;
};

class TActionDemanderArret : public TActionSequenceurCommunication {
    KT_CLASSE(TActionDemanderArret, TActionSequenceurCommunication)
public:
    explicit TActionDemanderArret(bool AForcerFermeture);
    void Executer(TSequenceurCommunication* ASequenceur) override;

    bool FForcerFermeture;
};

// The sequencer as the communication service sees it: each request becomes an action
// queued for the communication thread. Owned by the communication thread.
class TProxySequenceurCommunication : public TObject {
    KT_CLASSE(TProxySequenceurCommunication, TObject)
public:
    explicit TProxySequenceurCommunication(Ref<IAvecPileActionsSequenceurCommunication> AAvecPile);

    // The bytes as they are, framed by the sequencer.
    void DemanderEnvoiDonnees(THandleCanal ACanal, const TBytes& ADonnees, int32_t AIdEchange);
    // Bytes framed already (TSequenceurCommunication::EncadrerEnvoi), taken without a copy.
    void EnvoyerTrame(THandleCanal ACanal, TTamponEnvoi ADonnees, int32_t AIdEchange);
    void DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                                TypeGraviteErreurCommunication AGravite);
    void DemanderArret(bool AForcerFermeture);

private:
    Ref<IAvecPileActionsSequenceurCommunication> FAvecPile;
};

// The communication thread's run of its queue on ASequenceur; an object that is not a
// sequencer action raises EInvalidOperation (and is freed).
void ExecuterActionsSequenceur(TPilesActionsCommunication& APiles,
                               TSequenceurCommunication* ASequenceur);
// When the communication thread goes away: every action left gets Annuler with AAbonne.
void AnnulerActionsSequenceur(TPilesActionsCommunication& APiles, IAbonneCommunication* AAbonne);
