#pragma once
// What a session tells of the connected program, one interface per session kind. The
// manager registers the object among the session's durable extensions under the GUID of
// its kind's interface.

#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/Type_ModeDeLogin.h"
#include "foundation/declarations/Type_ProduitKorvaTessaline.h"
#include "foundation/values/Version.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/Interfaces.h"

// GS_Applicative.
class IInformationsSessionApplicative : public virtual IInterface {
    KT_INTERFACE(IInformationsSessionApplicative, "{76A9EDBD-EE28-45B0-A161-A154380EED4D}")
public:
    virtual TypeProduitKorvaTessaline GetProduit() = 0;
    virtual TypeGenreApplicationKorva GetGenreApplication() = 0;
    virtual TypeVersion GetVersion() = 0;
};

// GS_ClientExecutable.
class IInformationsSessionClientExecutable : public virtual IInterface {
    KT_INTERFACE(IInformationsSessionClientExecutable, "{A0C68666-248B-4A29-BFD0-222A243F4864}")
public:
    virtual TypeProduitKorvaTessaline GetProduit() = 0;
    virtual TypeGenreApplicationKorva GetGenreApplication() = 0;
    virtual TypeVersion GetVersion() = 0;
    virtual TypeModeDeLogin GetModeDeLogin() = 0;
    // The client's station name.
    virtual String GetNomPoste() = 0;
    virtual bool GetConnexionDirecte() = 0;
    virtual TGUID GetIdentifiantPasserelle() = 0;
    // The only change after construction: sets the direct connection and the gateway.
    virtual void DefinirPasserelle(const TGUID& AIdentifiant) = 0;
};

// GS_ClientHttp.
class IInformationsSessionClientHttp : public virtual IInterface {
    KT_INTERFACE(IInformationsSessionClientHttp, "{99B1762A-5A9B-4344-A220-A40164787372}")
public:
    // The space the HTTP client works in.
    virtual String GetNomEspace() = 0;
};

// GS_ApiRest.
class IInformationsSessionApi : public virtual IInterface {
    KT_INTERFACE(IInformationsSessionApi, "{D2C1951F-616C-46F5-A230-ACFB7EE466B1}")
public:
    virtual TypeProduitKorvaTessaline GetProduit() = 0;
};
