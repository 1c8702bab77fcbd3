/*
 * Implements deferred treatments about one server of the set. While a treatment waits, it is
 * itself a subscriber of the set, so a removal clears its plain pointer. It holds the set and the
 * set's invoker holds it, a cycle that Desabonner breaks when the treatment runs, is dropped or
 * loses its server.
 */
#include "administration/servers/I_GestionServeursAdministres.h"

#include "administration/servers/GestionServeurAdministreSignale.h"
#include "communication/InvocateurMultiple.h"

KT_DEFINIR_CLASSE(TTraitementDiffereServeurDuSet, TTraitementDiffere,
                  IAbonneGestionServeursAdministres)
KT_DEFINIR_CLASSE(TTraitementDiffereSupprimerServeur, TTraitementDiffereServeurDuSet)

TTraitementDiffereServeurDuSet::TTraitementDiffereServeurDuSet(
    IGestionServeursAdministres* AGestion, TGestionServeurAdministreSignale* AServeur,
    const String& AIdentifiant)
    : TTraitementDiffere(AIdentifiant), FGestion(AGestion), FServeur(AServeur) {
    // Without a set or a server nothing is subscribed: FAbonne stays false and Desabonner returns
    // at once.
    if (FGestion && FServeur)
        FAbonne = FGestion->GetInvocateurAbonnes()->Abonner(
            Ref<IAbonneGestionServeursAdministres>(this), false);
}

TTraitementDiffereServeurDuSet::~TTraitementDiffereServeurDuSet() {
    // Still subscribed, the set's invoker would hold it: nothing is left to leave.
    FServeur = nullptr;
}

void TTraitementDiffereServeurDuSet::Desabonner() {
    if (!FAbonne) return;
    // Cleared before the call, so that a nested Desabonner does nothing.
    FAbonne = false;
    // Kept meanwhile: the reference the invoker drops may be the last one.
    Ref<ITraitementDiffere> garde(this);
    FGestion->GetInvocateurAbonnes()->Desabonner(Ref<IAbonneGestionServeursAdministres>(this));
}

void TTraitementDiffereServeurDuSet::SurSuppressionServeur(
    TGestionServeurAdministreSignale* AServeur) {
    // The set sends this notice for whichever server leaves; the others do not concern this
    // treatment.
    if (AServeur != FServeur) return;
    FServeur = nullptr;
    Desabonner();
}

TTraitementDiffereSupprimerServeur::TTraitementDiffereSupprimerServeur(
    IGestionServeursAdministres* AGestion, TGestionServeurAdministreSignale* AServeur,
    bool AConfirmer)
    : TTraitementDiffereServeurDuSet(AGestion, AServeur, u"SupprimerServeur"),
      FConfirmer(AConfirmer) {}

bool TTraitementDiffereSupprimerServeur::Executer() {
    // Kept while it runs: leaving the subscribers may release the last other reference.
    Ref<ITraitementDiffere> garde(this);
    TGestionServeurAdministreSignale* serveur = Serveur();
    Desabonner();
    // Once unsubscribed, the treatment no longer hears of removals, so nothing that could free the
    // server may be put between Desabonner and this call.
    if (serveur && Gestion()) Gestion()->SupprimerServeur(serveur, FConfirmer);
    return true;
}

int32_t TTraitementDiffereSupprimerServeur::EtatExecution(bool ATermine) {
    if (ATermine) {
        // A dropped treatment never reaches Executer, so it has to unsubscribe here.
        Desabonner();
        return eeAbandonner;
    }
    return eeExecuter;
}
