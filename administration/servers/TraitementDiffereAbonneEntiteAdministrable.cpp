/*
 * Ties a queued treatment to an entity's lifetime through a subscription taken in the constructor.
 * Whichever comes first, a run, a drop or the entity's destruction notice, goes through
 * Desabonner, which clears FEntite. From then on Executer does nothing and EtatExecution answers
 * eeAbandonner.
 */
#include "administration/servers/TraitementDiffereAbonneEntiteAdministrable.h"

#include "administration/servers/EntiteAdministrable.h"
#include "communication/InvocateurMultiple.h"

KT_DEFINIR_CLASSE(TTraitementDiffereAbonneEntiteAdministrable, TTraitementDiffere,
                  IAbonneAvantDestructionEntiteAdministrable)

TTraitementDiffereAbonneEntiteAdministrable::TTraitementDiffereAbonneEntiteAdministrable(
    TEntiteAdministrable* AEntite, String ANom)
    : TTraitementDiffere(std::move(ANom)), FEntite(AEntite) {
    if (FEntite)
        FEntite->AbonnesAvantDestruction()->Abonner(
            Ref<IAbonneAvantDestructionEntiteAdministrable>(this), false);
}

TTraitementDiffereAbonneEntiteAdministrable::~TTraitementDiffereAbonneEntiteAdministrable() {
    // Still subscribed, the entity's multicast would hold it: nothing is left to leave.
    FEntite = nullptr;
}

// The field is cleared before the call, so a nested or repeated call finds null and does not
// unsubscribe twice. No member is touched after the call, which may drop a reference to this
// object.
void TTraitementDiffereAbonneEntiteAdministrable::Desabonner() {
    TEntiteAdministrable* entite = FEntite;
    FEntite = nullptr;
    if (entite)
        entite->AbonnesAvantDestruction()->Desabonner(
            Ref<IAbonneAvantDestructionEntiteAdministrable>(this));
}

bool TTraitementDiffereAbonneEntiteAdministrable::Executer() {
    if (!FEntite) return false;
    // Kept while it runs: leaving the subscribers may release the last other reference.
    Ref<ITraitementDiffere> garde(this);
    // Should the entity announce its destruction during this work, AvantDestruction has already
    // unsubscribed and the call below does nothing.
    const bool resultat = ExecuterSurEntite();
    Desabonner();
    return resultat;
}

int32_t TTraitementDiffereAbonneEntiteAdministrable::EtatExecution(bool ATermine) {
    // The derived class is asked only while the application runs and the entity is known, so its
    // parameter is false here.
    const int32_t etat = ATermine || !FEntite ? eeAbandonner : EtatExecutionSurEntite(ATermine);
    if (etat == eeAbandonner) {
        Ref<ITraitementDiffere> garde(this);
        Desabonner();
    }
    return etat;
}

void TTraitementDiffereAbonneEntiteAdministrable::AvantDestruction() {
    Ref<ITraitementDiffere> garde(this);
    Desabonner();
}
