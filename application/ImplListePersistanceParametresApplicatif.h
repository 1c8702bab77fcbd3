#pragma once
// The application's parameter files, one per special-folder level.

#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/objects/ObjetInterfacable.h"

#include <map>

class IPersistanceParametresApplicatif;

class IListePersistanceParametresApplicatif : public virtual IInterface {
    KT_INTERFACE(IListePersistanceParametresApplicatif, "{B2EA519B-0992-4FCB-A983-1B7EDE147D27}")
public:
    // Null when none is registered for the level.
    virtual Ref<IPersistanceParametresApplicatif>
    GetPersistance(TypeNiveauDossierSpecial ANiveau) = 0;
    // Under the level the file reports; EListError "Doublons non autorisés" for a second
    // file of the same level.
    virtual void AjouterPersistance(IPersistanceParametresApplicatif* APersistance) = 0;
};

class TListePersistanceParametresApplicatif : public TObjetInterfacable,
                                              public virtual IListePersistanceParametresApplicatif {
    KT_CLASSE(TListePersistanceParametresApplicatif, TObjetInterfacable)
public:
    TListePersistanceParametresApplicatif();
    ~TListePersistanceParametresApplicatif() override;

    Ref<IPersistanceParametresApplicatif> GetPersistance(TypeNiveauDossierSpecial ANiveau) override;
    void AjouterPersistance(IPersistanceParametresApplicatif* APersistance) override;

private:
    std::map<TypeNiveauDossierSpecial, Ref<IPersistanceParametresApplicatif>> FPersistances;
};
