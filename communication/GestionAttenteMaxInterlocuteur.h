#pragma once
// The common base of the policies that stop a synchronous interlocutor call from waiting
// for ever: the invokers record the exchanges they wait for, the base runs its descendant's
// check at idle time while one is recorded, and can interrupt them all at once. Main
// thread only; no lock.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Guid.h"

#include <cstdint>
#include <vector>

class IInterlocuteur;
class IServiceKorva;

extern const TChaineRessource RS_InterruptionEnCours; // "Interruption en cours."

class IGestionAttenteMaxInterlocuteur : public virtual IInterface {
    KT_INTERFACE(IGestionAttenteMaxInterlocuteur, "{60D12B3A-2F24-4351-99B0-8F4A5354A189}")
public:
    // Raises RS_InterruptionEnCours, recording nothing, while an interruption is in progress.
    virtual void DebutEchange(IInterlocuteur* AInterlocuteur, const TGUID& AIdSource,
                              const TGUID& AIdCible, int32_t AIdEchange,
                              uint32_t AAutorisations) = 0;
    // The first recorded exchange of that interlocutor (same object) and id; none: nothing.
    virtual void FinEchange(IInterlocuteur* AInterlocuteur, int32_t AIdEchange) = 0;
};

class IInfoEchangeInterlocuteur : public virtual IInterface {
    KT_INTERFACE(IInfoEchangeInterlocuteur, "{B587C50D-9D46-4CF5-85AA-19390BD7B5AA}")
public:
    virtual Ref<IInterlocuteur> GetInterlocuteur() = 0;
    virtual int32_t GetIdEchange() = 0;
    // Ends the exchange through the interlocutor's InterrompreAttente.
    virtual void Interrompre(const String& AMessage) = 0;
};

class TInfoEchangeInterlocuteur : public TObjetInterfacable,
                                  public virtual IInfoEchangeInterlocuteur {
    KT_CLASSE(TInfoEchangeInterlocuteur, TObjetInterfacable)
public:
    TInfoEchangeInterlocuteur(IInterlocuteur* AInterlocuteur, const TGUID& AIdSource,
                              const TGUID& AIdCible, int32_t AIdEchange, uint32_t AAutorisations);

    Ref<IInterlocuteur> GetInterlocuteur() override;
    int32_t GetIdEchange() override { return FIdEchange; }
    void Interrompre(const String& AMessage) override;

    TGUID IdSource() const { return FIdSource; }
    TGUID IdCible() const { return FIdCible; }
    uint32_t Autorisations() const { return FAutorisations; }

private:
    Ref<IInterlocuteur> FInterlocuteur;
    TGUID FIdSource{};
    TGUID FIdCible{};
    int32_t FIdEchange = 0;
    uint32_t FAutorisations = 0;
};

class TGestionAttenteMaxInterlocuteur : public TObjetInterfacable,
                                        public virtual IGestionAttenteMaxInterlocuteur {
    KT_CLASSE(TGestionAttenteMaxInterlocuteur, TObjetInterfacable)
public:
    // Registers its idle-time service, inactive, with the application services.
    TGestionAttenteMaxInterlocuteur();
    // The service deactivated and removed from the application services.
    ~TGestionAttenteMaxInterlocuteur() override;

    void DebutEchange(IInterlocuteur* AInterlocuteur, const TGUID& AIdSource, const TGUID& AIdCible,
                      int32_t AIdEchange, uint32_t AAutorisations) override;
    void FinEchange(IInterlocuteur* AInterlocuteur, int32_t AIdEchange) override;

    // Interrupts every recorded exchange, in order, from a copy of the list; nothing while
    // an interruption is already in progress or when nothing is recorded. The flag stays set
    // until the list empties.
    void Interrompre(const String& AMessage);

    bool InterruptionEnCours() const { return FInterruptionEnCours; }
    const std::vector<Ref<IInfoEchangeInterlocuteur>>& Echanges() const { return FEchanges; }
    Ref<IServiceKorva> ServiceAttente() const;

protected:
    // The list goes from empty to one exchange: the idle-time service is activated.
    virtual void DebutAttente();
    // The list has emptied: the interruption flag cleared, the service deactivated.
    virtual void FinAttente();
    // At idle time while exchanges are recorded.
    virtual void Verifier() = 0;

private:
    friend class TServiceAttenteMaxInterlocuteur;

    std::vector<Ref<IInfoEchangeInterlocuteur>> FEchanges;
    Ref<IServiceKorva> FServiceAttente;
    bool FInterruptionEnCours = false;
};
