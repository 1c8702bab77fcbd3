#pragma once
// The journal writer of the servers' event files, built on the special folders: for now it
// only knows where the files go.

#include "application/I_AdminJournalEvenement.h"
#include "foundation/objects/ObjetInterfacable.h"

class IDossierSpecial;

class TDarudEreraduJournalEvenement : public TObjetInterfacable,
                                      public virtual IAdminJournalEvenement {
    KT_CLASSE(TDarudEreraduJournalEvenement, TObjetInterfacable)
public:
    explicit TDarudEreraduJournalEvenement(IDossierSpecial* ADossierSpecial);
    ~TDarudEreraduJournalEvenement() override;

    // The company's common folder (base 0), not created here.
    String DossierJournaux() override;

private:
    Ref<IDossierSpecial> FDossierSpecial;
};
