#pragma once
// The information of the application's own session.

#include "foundation/objects/ObjetInterfacable.h"
#include "sessions/information/I_InformationsSession.h"

class TInformationsSessionApplicative : public TObjetInterfacable,
                                        public virtual IInformationsSessionApplicative {
    KT_CLASSE(TInformationsSessionApplicative, TObjetInterfacable)
public:
    TInformationsSessionApplicative(TypeProduitKorvaTessaline AProduit,
                                    TypeGenreApplicationKorva AGenreApplication,
                                    const TypeVersion& AVersion)
        : TObjetInterfacable(true), FProduit(AProduit), FGenreApplication(AGenreApplication),
          FVersion(AVersion) {}

    TypeProduitKorvaTessaline GetProduit() override { return FProduit; }
    TypeGenreApplicationKorva GetGenreApplication() override { return FGenreApplication; }
    TypeVersion GetVersion() override { return FVersion; }

private:
    TypeProduitKorvaTessaline FProduit;
    TypeGenreApplicationKorva FGenreApplication;
    TypeVersion FVersion;
};
