#pragma once
// The console's set of administered servers as the main window, the server bar and the
// console lock see it: its entities by key, their subscribers, the removal and the start of
// a local server. Main thread only.
//
// The set owns its entities: one leaves only after SurSuppressionServeur, and is freed when
// the last counted reference goes. Callers that walk the servers while the message loop may
// run (a log-off, a box) walk GetServeurs' counted snapshot, never the live set.

#include "administration/servers/GestionServeurAdministreSignale.h"
#include "administration/servers/I_GestionServeurAdministre.h"
#include "application/I_GestionTraitementDiffere.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <vector>

template <class T>
class IInvocateurMultiple;
class IGestionServeursAdministres;
class TEntiteAdministrable;

class IAbonneGestionServeursAdministres : public virtual IInterface {
    KT_INTERFACE(IAbonneGestionServeursAdministres, "{B54BB71D-42B0-4B0D-90BD-9377D5E05AC5}")
public:
    // The entity has just entered the set, its fields set.
    virtual void SurAjoutServeur(TGestionServeurAdministreSignale* AServeur) = 0;
    // The entity is about to leave the set; it is still alive during the notice, and a
    // subscriber that keeps a plain pointer to it forgets it here.
    virtual void SurSuppressionServeur(TGestionServeurAdministreSignale* AServeur) = 0;
    // The console's active entity changed from AAncienne to ANouvelle (null: none; the
    // remote-server list's entity is one too). AConnecter asks the new one for the user's
    // log-in when it needs one. The window components send it through the set's invoker;
    // the set never does.
    virtual void SurChangementServeurActif(TEntiteAdministrable* AAncienne,
                                           TEntiteAdministrable* ANouvelle, bool AConnecter) = 0;
};
KT_INFOS_INTERFACE(IAbonneGestionServeursAdministres, IInterface,
                   KT_METHODE(SurAjoutServeur, AServeur),
                   KT_METHODE(SurSuppressionServeur, AServeur),
                   KT_METHODE(SurChangementServeurActif, AAncienne, ANouvelle, AConnecter))

using TServeursAdministres = std::vector<Ref<TGestionServeurAdministreSignale>>;

class IGestionServeursAdministres : public virtual IInterface {
    KT_INTERFACE(IGestionServeursAdministres, "{1E412EBD-736D-4C8E-AC91-E9BFB625DFD4}")
public:
    virtual Ref<IInvocateurMultiple<IAbonneGestionServeursAdministres>> GetInvocateurAbonnes() = 0;
    // A counted snapshot of the entities, in the set's own order: an entity removed while the
    // caller walks it stays alive until the snapshot goes.
    virtual TServeursAdministres GetServeurs() = 0;
    // Keys are exact (case-sensitive): "tcp", a remote-list identifier or a Windows-service
    // identifier.
    virtual bool ExisteServeur(const String& ACle) = 0;
    virtual TGestionServeurAdministreSignale* TrouverServeur(const String& ACle) = 0;
    // Takes the remote-server list's entity (null allowed) and fills the set. Once.
    virtual void Demarrer(TEntiteAdministrable* AEntiteListeServeursADistance) = 0;
    virtual void SupprimerServeur(TGestionServeurAdministreSignale* AServeur, bool AConfirmer) = 0;
    virtual bool PeutAjouterServeur() = 0;
    // AGuid empty: a new GUID.
    virtual void AjouterServeurLocal(const String& AGuid) = 0;
    virtual String GetTitreMenuAjoutServeur() = 0;
    // The server executable to start, or empty.
    virtual String GetCheminExecutableCompatible() = 0;
    // All zero when no entity has the key.
    virtual TypeEtatServeurAdministre GetEtatServeur(const String& ACle) = 0;
    virtual TEntiteAdministrable* GetEntiteListeServeursADistance() = 0;
    // Empties the set and closes everything. Every entity's removal is told first
    // (SurSuppressionServeur), so that no subscriber keeps a pointer to a freed entity.
    virtual void Arreter() = 0;
};

// A deferred treatment about one server of the set: it follows the set while it waits and
// forgets the server (and leaves the set's subscribers) when the server leaves before it runs.
class TTraitementDiffereServeurDuSet : public TTraitementDiffere,
                                       public virtual IAbonneGestionServeursAdministres {
    KT_CLASSE(TTraitementDiffereServeurDuSet, TTraitementDiffere)
public:
    TTraitementDiffereServeurDuSet(IGestionServeursAdministres* AGestion,
                                   TGestionServeurAdministreSignale* AServeur,
                                   const String& AIdentifiant = String());
    ~TTraitementDiffereServeurDuSet() override;

    // --- IAbonneGestionServeursAdministres: forgets the server on its removal.
    void SurAjoutServeur(TGestionServeurAdministreSignale*) override {}
    void SurSuppressionServeur(TGestionServeurAdministreSignale* AServeur) override;
    void SurChangementServeurActif(TEntiteAdministrable*, TEntiteAdministrable*, bool) override {}

    // Null once the server left the set.
    TGestionServeurAdministreSignale* Serveur() const { return FServeur; }

protected:
    // Leaves the set's subscribers, which would otherwise keep the treatment (and through it
    // the set) alive; the treatment is kept meanwhile.
    void Desabonner();
    IGestionServeursAdministres* Gestion() const { return FGestion.Get(); }

private:
    Ref<IGestionServeursAdministres> FGestion;
    TGestionServeurAdministreSignale* FServeur; // plain: forgotten on its removal
    bool FAbonne = false;
};

// Posted by the server bar to the main-loop queue: removes the server, asking first when
// AConfirmer.
class TTraitementDiffereSupprimerServeur : public TTraitementDiffereServeurDuSet {
    KT_CLASSE(TTraitementDiffereSupprimerServeur, TTraitementDiffereServeurDuSet)
public:
    TTraitementDiffereSupprimerServeur(IGestionServeursAdministres* AGestion,
                                       TGestionServeurAdministreSignale* AServeur, bool AConfirmer);

    // SupprimerServeur (entity, confirm) while the entity is in the set; answers True.
    bool Executer() override;
    // Dropped once the application terminates (it then leaves the set's subscribers).
    int32_t EtatExecution(bool ATermine) override;

    bool Confirmer() const { return FConfirmer; }

private:
    bool FConfirmer;
};
