#include "administration/servers/I_GestionServeursAdministres.h"

#include "administration/servers/GestionServeurAdministreSignale.h"
#include "communication/InvocateurMultiple.h"

KT_DEFINIR_CLASSE(TTraitementDiffereSupprimerServeur, TTraitementDiffere,
                  IAbonneGestionServeursAdministres)

TTraitementDiffereSupprimerServeur::TTraitementDiffereSupprimerServeur(
    IGestionServeursAdministres* AGestion, TGestionServeurAdministreSignale* AServeur,
    bool AConfirmer)
    : TTraitementDiffere(u"SupprimerServeur"), FGestion(AGestion), FServeur(AServeur),
      FConfirmer(AConfirmer) {
    if (FGestion && FServeur)
        FAbonne = FGestion->GetInvocateurAbonnes()->Abonner(
            Ref<IAbonneGestionServeursAdministres>(this), false);
}

TTraitementDiffereSupprimerServeur::~TTraitementDiffereSupprimerServeur() {
    // Still subscribed, the set's invoker would hold it: nothing is left to leave.
    FServeur = nullptr;
}

void TTraitementDiffereSupprimerServeur::Desabonner() {
    if (!FAbonne) return;
    FAbonne = false;
    FGestion->GetInvocateurAbonnes()->Desabonner(Ref<IAbonneGestionServeursAdministres>(this));
}

bool TTraitementDiffereSupprimerServeur::Executer() {
    // Kept while it runs: leaving the subscribers may release the last other reference.
    Ref<ITraitementDiffere> garde(this);
    TGestionServeurAdministreSignale* serveur = FServeur;
    Desabonner();
    if (serveur && FGestion) FGestion->SupprimerServeur(serveur, FConfirmer);
    return true;
}

int32_t TTraitementDiffereSupprimerServeur::EtatExecution(bool ATermine) {
    // A dropped treatment leaves the set's subscribers, which would otherwise keep it (and
    // through it the set) alive.
    if (ATermine) {
        Ref<ITraitementDiffere> garde(this);
        Desabonner();
        return eeAbandonner;
    }
    return eeExecuter;
}

void TTraitementDiffereSupprimerServeur::SurSuppressionServeur(
    TGestionServeurAdministreSignale* AServeur) {
    if (AServeur != FServeur) return;
    FServeur = nullptr;
    Ref<ITraitementDiffere> garde(this);
    Desabonner();
}
