#pragma once
// One HTTP request run on a thread of its own, with a sessions service of its own, whose
// outcome the main thread takes at idle time through a service that derived services
// complete to use the answer.

#include "foundation/services/ServiceKorva.h"
#include "http/client/Type_EnteteReponse.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Thread.h"

#include <cstdint>
#include <memory>
#include <vector>

class ISessionsClientsHttp;

class TThreadRequeteHttp : public TThread {
    KT_CLASSE(TThreadRequeteHttp, TThread)
public:
    // Created suspended. Every text and the body are copied; the sessions service is a new
    // one for this thread (sharing only the configuration watcher).
    TThreadRequeteHttp(ISessionsClientsHttp* ASessionsHttp, const String& AUrl,
                       const String& AMethode, const String& AEntetes,
                       const std::vector<uint8_t>& ARequete,
                       const std::vector<String>& AEntetesReponsesSouhaitees,
                       int32_t AnResolveTimeout, int32_t AnConnectTimeout, int32_t AnSendTimeout,
                       int32_t AnReceiveTimeout);
    ~TThreadRequeteHttp() override;

    const std::vector<uint8_t>& Reponse() const { return FReponse; }
    const String& TypeMimeReponse() const { return FTypeMimeReponse; }
    const String& SetCookieReponse() const { return FSetCookieReponse; }
    const String& StatutReponse() const { return FStatutReponse; }
    const String& StrStatutReponse() const { return FStrStatutReponse; }
    const TypeTabEntetesReponse& EntetesReponse() const { return FEntetesReponse; }

protected:
    void Execute() override;

private:
    Ref<ISessionsClientsHttp> FSessionsHttp;
    String FUrl;
    String FMethode;
    String FEntetes;
    std::vector<uint8_t> FRequete;
    std::vector<uint8_t> FReponse;
    String FTypeMimeReponse;
    String FSetCookieReponse;
    String FStatutReponse;
    String FStrStatutReponse;
    TypeTabEntetesReponse FEntetesReponse;
    int32_t FnResolveTimeout;
    int32_t FnConnectTimeout;
    int32_t FnSendTimeout;
    int32_t FnReceiveTimeout;
};

// A derived service creates a TThreadRequeteHttp, stores it in FTravailleur, starts it and
// calls AjouterAuxServicesApplication; the answer reaches TraiterReponse on the main thread.
class TServiceRequeteHttpThreadSecondaire : public TServiceTraitementLongBloquantThreadSecondaire {
    KT_CLASSE(TServiceRequeteHttpThreadSecondaire, TServiceTraitementLongBloquantThreadSecondaire)
public:
    using TServiceTraitementLongBloquantThreadSecondaire::
        TServiceTraitementLongBloquantThreadSecondaire;

protected:
    // The thread's outcome, its exception taken from it.
    void TraitementTermine() override;
    // What to do with the answer: AException (null on success) is handed over. The base
    // drops both.
    virtual void TraiterReponse(const std::vector<uint8_t>& AReponse, const String& ATypeMime,
                                const TypeTabEntetesReponse& AEntetes,
                                std::unique_ptr<Exception> AException);
    // A status other than 2xx becomes an exception of its status text; then TraiterReponse,
    // which AException is handed to.
    virtual void TraiterResultat(const std::vector<uint8_t>& AReponse, const String& AStatut,
                                 const String& AStrStatut, const String& ATypeMime,
                                 const TypeTabEntetesReponse& AEntetes,
                                 std::unique_ptr<Exception>& AException);
};
