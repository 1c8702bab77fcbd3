#pragma once
// What the HTTP server's publication service tells of the published data.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

struct TypeInfosPublicationDataServeurHttp {
    bool Publie = false;
    bool BaseChargee = false;
    String NomBaseAssociee;
    String UrlPubliqueSaisie;
    String UrlPubliqueCalculee;

    // The address typed by the administrator when there is one, else the computed one.
    String GetUrlPublique() const;
};
KT_INFOS_RECORD(TypeInfosPublicationDataServeurHttp, KT_AUCUN_ATTRIBUT, KT_CHAMP(Publie),
                KT_CHAMP(BaseChargee), KT_CHAMP(NomBaseAssociee), KT_CHAMP(UrlPubliqueSaisie),
                KT_CHAMP(UrlPubliqueCalculee))

// The publication service of an administered HTTP server, invoked by position.
class IServiceASPublicationDataServeurHttp : public virtual IInterface {
    KT_INTERFACE(IServiceASPublicationDataServeurHttp, "{8A2066EC-D590-4CDE-B2AA-FA58BC3F4BC9}")
public:
    virtual TypeInfosPublicationDataServeurHttp GetInfos() = 0;
    virtual void Publier() = 0;
    virtual void Depublier() = 0;
};
KT_INFOS_INTERFACE(IServiceASPublicationDataServeurHttp, IInterface, KT_METHODE(GetInfos),
                   KT_METHODE(Publier), KT_METHODE(Depublier))
