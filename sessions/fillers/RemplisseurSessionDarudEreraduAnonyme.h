#pragma once
// The anonymous-administrator pair: the anonymous administrator (ident -2) gets bit 3 alone.
// A sessions manager registers the instantiator, then the filler.

#include "foundation/objects/ObjetInterfacable.h"
#include "sessions/fillers/I_RemplisseurSessionUtilisateur.h"

// Builds the identity of the anonymous administrator's client session.
class TInstanciateurQuiDarudEreraduAnonyme : public TObjetInterfacable,
                                             public virtual IInstanciateurQui {
    KT_CLASSE(TInstanciateurQuiDarudEreraduAnonyme, TObjetInterfacable)
public:
    TInstanciateurQuiDarudEreraduAnonyme() : TObjetInterfacable(true) {}

    bool Accepte(TypeGenreSession AGenreSession, const TGUID& AIdSession, IInterface* AComplement,
                 bool AOption, int32_t AIdent) override;
    TQui* Creer(TypeGenreSession AGenreSession, const TGUID& AIdSession, IInterface* AComplement,
                bool AOption, int32_t AIdent) override;
};

// Gives the anonymous administrator's session bit 3 alone.
class TRemplisseurSessionDarudEreraduAnonyme : public TObjetInterfacable,
                                               public virtual IRemplisseurSessionUtilisateur {
    KT_CLASSE(TRemplisseurSessionDarudEreraduAnonyme, TObjetInterfacable)
public:
    TRemplisseurSessionDarudEreraduAnonyme() : TObjetInterfacable(true) {}

    bool Concerne(ISessionUtilisateur* ASession) override;
    bool EstPret(ISessionUtilisateur*) override { return true; }
    void Remplir(ISessionUtilisateur* ASession) override;
};
