#pragma once
// The console lock over the set of administered servers: an entity is locked while it needs
// a new log-in (AuthentificationNecessaire). Locking the console locks the active server, a
// forced lock every server and the remote-server list's entity; the servers tell the lock
// when their connection opens or is lost. Main thread only.
//
// Locking a server may log it off, which runs the message loop: servers can leave the set
// meanwhile. The walks go over the set's counted snapshot and skip what left, and the active
// server is forgotten when it leaves.
//
// The lock holds the set and the set's entities hold the lock: the console stops the set
// (Arreter) before it lets both go.

#include "administration/servers/I_GestionServeurAdministre.h"
#include "administration/servers/I_GestionServeursAdministres.h"
#include "sessions/lock/ImplVerrouillageAdmin.h"

#include <cstdint>
#include <unordered_set>

class TVerrouillageAdminAS;

// The lock's subscriber of the set: it follows the active server and forgets a server that
// leaves.
class TAbonneGestionServeursAdministres : public TObjetInterfacable,
                                          public virtual IAbonneGestionServeursAdministres {
    KT_CLASSE(TAbonneGestionServeursAdministres, TObjetInterfacable)
public:
    explicit TAbonneGestionServeursAdministres(TVerrouillageAdminAS* AVerrouillage);

    void SurAjoutServeur(TGestionServeurAdministreSignale*) override {}
    void SurSuppressionServeur(TGestionServeurAdministreSignale* AServeur) override;
    // Follows the new entity when it is a server, else none.
    void SurChangementServeurActif(TEntiteAdministrable* AAncienne,
                                   TEntiteAdministrable* ANouvelle, bool AConnecter) override;

    // The lock going: no notice reaches it any more.
    void Oublier() { FVerrouillage = nullptr; }

private:
    TVerrouillageAdminAS* FVerrouillage; // not counted: the lock unsubscribes this at its end
};

class TVerrouillageAdminAS : public TCustomVerrouillageAdmin, public virtual IVerrouillageAdminAS {
    KT_CLASSE(TVerrouillageAdminAS, TCustomVerrouillageAdmin)
public:
    // AControleur null: the base's own controller. Subscribes to the set.
    TVerrouillageAdminAS(IGestionServeursAdministres* AGestion,
                         IPersistanceParametresApplicatif* AParametres,
                         IControleurActiviteUtilisateur* AControleur);
    // Unsubscribes from the set.
    ~TVerrouillageAdminAS() override;

    // The base's first unlock of everything runs before the set is known, so it unlocks
    // nothing: the servers keep needing their log-in.
    void AfterConstruction() override;

    // The active server needs a log-in; False without an active server.
    bool EstVerrouille() override;

    // --- IVerrouillageAdminAS
    // AServeur's AuthentificationNecessaire := AConnecte, then the lock-change event with
    // AConnecte.
    void SignalerConnexionServeur(TGestionServeurAdministre* AServeur, bool AConnecte) override;

    // --- from the subscriber
    // Null: no active server.
    void SetServeurActif(TGestionServeurAdministreSignale* AServeur);
    // AServeur leaves the set: forgotten as the active server, skipped by a walk in progress.
    void OublierServeur(TGestionServeurAdministreSignale* AServeur);

    TGestionServeurAdministreSignale* ServeurActif() const { return FServeurActif; }
    IGestionServeursAdministres* Gestion() const { return FGestion.Get(); }

protected:
    // ATous with the set known: every server of the set, then the remote-server list's
    // entity; otherwise the active server alone. A server that fails does not keep the
    // others from being locked: the first failure is raised once all were tried.
    void AppliquerVerrouillage(bool AVerrouille, bool ATous) override;
    // Every server and the remote-server list's entity need a log-in; True for none.
    bool TousVerrouilles() override;

private:
    Ref<IGestionServeursAdministres> FGestion;
    bool FEnsembleConnu = false;
    TGestionServeurAdministreSignale* FServeurActif = nullptr; // forgotten when it leaves
    Ref<TAbonneGestionServeursAdministres> FAbonne;
    // The servers that left during the walks in progress (how deep they are nested).
    std::unordered_set<TGestionServeurAdministreSignale*> FPartis;
    int32_t FParcours = 0;
};

namespace ImplVerrouillageAdminAS {
// The console's initialisation, once the set exists: the lock, with its own countdown,
// registered under the console lock's GUID.
Ref<TVerrouillageAdminAS> CreerEtRecenser(IGestionServeursAdministres* AGestion,
                                          IPersistanceParametresApplicatif* AParametres);
} // namespace ImplVerrouillageAdminAS
