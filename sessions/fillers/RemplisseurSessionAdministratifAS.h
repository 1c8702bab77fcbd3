#pragma once
// The administrative pair: identified administrators get every right.
// A sessions manager registers the instantiator, then the filler.

#include "foundation/objects/ObjetInterfacable.h"
#include "sessions/fillers/I_RemplisseurSessionUtilisateur.h"

// Builds the identity of an identified administrator's client session.
class TInstanciateurQuiAdministratifAS : public TObjetInterfacable,
                                         public virtual IInstanciateurQui {
    KT_CLASSE(TInstanciateurQuiAdministratifAS, TObjetInterfacable)
public:
    TInstanciateurQuiAdministratifAS() : TObjetInterfacable(true) {}

    bool Accepte(TypeGenreSession AGenreSession, const TGUID& AIdSession, IInterface* AComplement,
                 bool AOption, int32_t AIdent) override;
    TQui* Creer(TypeGenreSession AGenreSession, const TGUID& AIdSession, IInterface* AComplement,
                bool AOption, int32_t AIdent) override;
};

// Gives an identified administrator's session the super-administrator's rights.
class TRemplisseurSessionAdministratifAS : public TObjetInterfacable,
                                           public virtual IRemplisseurSessionUtilisateur {
    KT_CLASSE(TRemplisseurSessionAdministratifAS, TObjetInterfacable)
public:
    TRemplisseurSessionAdministratifAS() : TObjetInterfacable(true) {}

    bool Concerne(ISessionUtilisateur* ASession) override;
    bool EstPret(ISessionUtilisateur*) override { return true; }
    void Remplir(ISessionUtilisateur* ASession) override;
};
