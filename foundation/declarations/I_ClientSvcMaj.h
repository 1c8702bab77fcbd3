#pragma once
// What the update client tells its subscribers. The interface is invocable: a subscriber may
// sit in another program, and the console subscribes to an administered server's copy of
// these notifications over its channel.

#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/Type_ProduitKorvaTessaline.h"
#include "foundation/values/Version.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

// How long before a planned update its warning comes: two hours for the long delay, five
// minutes for the short one.
enum TypeNatureDelaiAvantMaj : uint8_t { ndmDelaiLong, ndmDelaiCourt };
KT_INFOS_ENUMERATION(TypeNatureDelaiAvantMaj, ndmDelaiLong, ndmDelaiCourt)

class IAbonneClientSvcMaj : public virtual IInterface {
    KT_INTERFACE(IAbonneClientSvcMaj, "{CC45B503-9B47-4A66-A91B-C60F3A3BB02F}")
public:
    // The program is asked to stop so that it can be updated.
    virtual void SurArretPourMaj() = 0;
    virtual void SurMajProgrammee(TypeProduitKorvaTessaline AProduit,
                                  TypeGenreApplicationKorva AGenreApp, TypeVersion AVersion,
                                  int32_t ANbSecondesAvantMaj,
                                  TypeNatureDelaiAvantMaj ANatureDelai) = 0;
    virtual void SurMajAnnulee() = 0;
};
KT_INFOS_INTERFACE(IAbonneClientSvcMaj, IInterface, KT_METHODE(SurArretPourMaj),
                   KT_METHODE(SurMajProgrammee, AProduit, AGenreApp, AVersion, ANbSecondesAvantMaj,
                              ANatureDelai),
                   KT_METHODE(SurMajAnnulee))
