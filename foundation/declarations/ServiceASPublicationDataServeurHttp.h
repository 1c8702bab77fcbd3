#pragma once
// What the HTTP server's publication service tells of the published data.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"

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
