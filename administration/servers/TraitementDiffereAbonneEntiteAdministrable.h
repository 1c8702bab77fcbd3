#pragma once
// The base of the deferred treatments bound to an administrable entity: it forgets the
// entity when the entity goes, so that a treatment queued meanwhile does nothing.

#include "administration/servers/I_EntiteAdministrable.h"
#include "application/I_GestionTraitementDiffere.h"

class TEntiteAdministrable;

class TTraitementDiffereAbonneEntiteAdministrable
    : public TTraitementDiffere,
      public virtual IAbonneAvantDestructionEntiteAdministrable {
    KT_CLASSE(TTraitementDiffereAbonneEntiteAdministrable, TTraitementDiffere)
public:
    // Subscribes to the entity's notice before destruction.
    explicit TTraitementDiffereAbonneEntiteAdministrable(TEntiteAdministrable* AEntite,
                                                         String ANom = String());
    // Unsubscribes while the entity is still known.
    ~TTraitementDiffereAbonneEntiteAdministrable() override;

    // False when the entity is gone; else ExecuterSurEntite's answer. Either way the
    // treatment then leaves the entity's subscribers (the queue lets it go after the run).
    bool Executer() final;
    // Dropped once the application terminates or the entity is gone; else the answer of
    // EtatExecutionSurEntite. A drop leaves the entity's subscribers.
    int32_t EtatExecution(bool ATermine) final;

    // --- IAbonneAvantDestructionEntiteAdministrable: forgets the entity and unsubscribes.
    void AvantDestruction() override;

    TEntiteAdministrable* Entite() const { return FEntite; }

protected:
    // The work, while the entity is known.
    virtual bool ExecuterSurEntite() { return true; }
    virtual int32_t EtatExecutionSurEntite(bool) { return eeExecuter; }

private:
    void Desabonner();

    TEntiteAdministrable* FEntite;
};
