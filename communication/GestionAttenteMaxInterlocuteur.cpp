/*
 * Keeps a list of the exchanges that invokers are waiting on and runs a descendant's check at idle
 * time while that list is not empty. DebutEchange and FinEchange fill and empty the list, and its
 * passage between empty and non-empty switches the idle-time service on and off. The service calls
 * back into Verifier, where a descendant can decide to call Interrompre. Interrompre raises a flag
 * that refuses new exchanges until the last recorded one has ended.
 */
#include "communication/GestionAttenteMaxInterlocuteur.h"

#include "communication/I_Interlocuteur.h"
#include "foundation/services/ServiceKorva.h"
#include "platform/rtl/Exceptions.h"

KT_CHAINE_RESSOURCE(RS_InterruptionEnCours, u"Interruption en cours.");

// The idle-time service of one manager.
class TServiceAttenteMaxInterlocuteur : public TServiceKorvaNonReentrant {
    KT_CLASSE(TServiceAttenteMaxInterlocuteur, TServiceKorvaNonReentrant)
public:
    explicit TServiceAttenteMaxInterlocuteur(TGestionAttenteMaxInterlocuteur* AGestion)
        : TServiceKorvaNonReentrant(true), FGestion(AGestion) {}
    bool Executer() override {
        FGestion->Verifier();
        return true;
    }

private:
    TGestionAttenteMaxInterlocuteur* FGestion; // not counted: the manager owns the service
};

KT_DEFINIR_CLASSE(TInfoEchangeInterlocuteur, TObjetInterfacable, IInfoEchangeInterlocuteur)
KT_DEFINIR_CLASSE(TGestionAttenteMaxInterlocuteur, TObjetInterfacable,
                  IGestionAttenteMaxInterlocuteur)
KT_DEFINIR_CLASSE(TServiceAttenteMaxInterlocuteur, TServiceKorvaNonReentrant)

// --- exchange information -------------------------------------------------------------------

TInfoEchangeInterlocuteur::TInfoEchangeInterlocuteur(IInterlocuteur* AInterlocuteur,
                                                     const TGUID& AIdSource, const TGUID& AIdCible,
                                                     int32_t AIdEchange, uint32_t AAutorisations)
    : TObjetInterfacable(true), FInterlocuteur(AInterlocuteur), FIdSource(AIdSource),
      FIdCible(AIdCible), FIdEchange(AIdEchange), FAutorisations(AAutorisations) {}

Ref<IInterlocuteur> TInfoEchangeInterlocuteur::GetInterlocuteur() {
    return FInterlocuteur;
}

// The identifiers and flags go back exactly as they were recorded by DebutEchange; only the
// message is new.
void TInfoEchangeInterlocuteur::Interrompre(const String& AMessage) {
    FInterlocuteur->InterrompreAttente(FIdSource, FIdCible, FIdEchange, FAutorisations, AMessage);
}

// --- the manager ----------------------------------------------------------------------------

TGestionAttenteMaxInterlocuteur::TGestionAttenteMaxInterlocuteur() : TObjetInterfacable(true) {
    // The service merely stores the pointer here. Verifier is still pure virtual while this
    // constructor runs, so the service must stay inactive until a first exchange is recorded.
    FServiceAttente = Creer<TServiceAttenteMaxInterlocuteur>(this);
    TServicesApplication::Ajouter(FServiceAttente.Get(), dsiIdle, psiIndifferent, false);
}

TGestionAttenteMaxInterlocuteur::~TGestionAttenteMaxInterlocuteur() {
    // The service holds a plain pointer to this manager, so it is stopped and withdrawn before the
    // manager goes away; otherwise an idle pass could call Verifier on a destroyed object.
    if (FServiceAttente) {
        FServiceAttente->SetActif(false);
        TServicesApplication::Enlever(FServiceAttente.Get());
        FServiceAttente = nullptr;
    }
    FEchanges.clear();
}

Ref<IServiceKorva> TGestionAttenteMaxInterlocuteur::ServiceAttente() const {
    return FServiceAttente;
}

void TGestionAttenteMaxInterlocuteur::DebutEchange(IInterlocuteur* AInterlocuteur,
                                                   const TGUID& AIdSource, const TGUID& AIdCible,
                                                   int32_t AIdEchange, uint32_t AAutorisations) {
    // Tested before anything is added, so a refused exchange leaves the list as it was and needs
    // no FinEchange.
    if (FInterruptionEnCours) throw Exception(String(RS_InterruptionEnCours));
    FEchanges.push_back(Creer<TInfoEchangeInterlocuteur>(AInterlocuteur, AIdSource, AIdCible,
                                                         AIdEchange, AAutorisations));
    // Only the step from 0 to 1 starts the wait: a second exchange brings the size to 2 and finds
    // the service already active.
    if (FEchanges.size() == 1) DebutAttente();
}

void TGestionAttenteMaxInterlocuteur::FinEchange(IInterlocuteur* AInterlocuteur,
                                                 int32_t AIdEchange) {
    // Identity is compared on the IInterface of each side.
    const Ref<IInterface> cherche = Interroger<IInterface>(AInterlocuteur);
    for (auto it = FEchanges.begin(); it != FEchanges.end(); ++it) {
        if ((*it)->GetIdEchange() != AIdEchange) continue;
        const Ref<IInterlocuteur> x = (*it)->GetInterlocuteur();
        // The id alone is not enough, since two interlocutors may use the same one; both must
        // match before the entry is removed.
        if (Interroger<IInterface>(x.Get()).Get() != cherche.Get()) continue;
        FEchanges.erase(it);
        if (FEchanges.empty()) FinAttente();
        return;
    }
}

void TGestionAttenteMaxInterlocuteur::Interrompre(const String& AMessage) {
    // With nothing registered the flag would never be cleared (only the list emptying clears
    // it) and every later call would be refused.
    if (FInterruptionEnCours || FEchanges.empty()) return;
    // Set before the first call below, so that a nested Interrompre returns at once and a nested
    // DebutEchange is refused.
    FInterruptionEnCours = true;
    // Ending an exchange may lead to FinEchange, which erases from FEchanges; the copy keeps the
    // iteration valid and holds a reference on each entry.
    const std::vector<Ref<IInfoEchangeInterlocuteur>> copie = FEchanges;
    for (const Ref<IInfoEchangeInterlocuteur>& echange : copie)
        echange->Interrompre(AMessage);
}

// A descendant that overrides this must call it too, or Verifier is not run at idle time.
void TGestionAttenteMaxInterlocuteur::DebutAttente() {
    FServiceAttente->SetActif(true);
}

// An override must call this as well: it is the one place that clears the flag, without which
// DebutEchange would go on refusing.
void TGestionAttenteMaxInterlocuteur::FinAttente() {
    FInterruptionEnCours = false;
    FServiceAttente->SetActif(false);
}
