#pragma once
// The idle-time check of the HTTP configuration while its window is up: each turn brings the
// service's copy up to date with the watcher's (other writers, file rereads, background
// searches), which tells the window through its subscription.

#include "foundation/services/ServiceKorva.h"

class ISessionsClientsHttp;

class TServiceVerificationChangementConfig : public TServiceKorvaNonReentrant {
    KT_CLASSE(TServiceVerificationChangementConfig, TServiceKorvaNonReentrant)
public:
    explicit TServiceVerificationChangementConfig(ISessionsClientsHttp* ASessions);

    // Without the system's settings; always done.
    bool Executer() override;

private:
    Ref<ISessionsClientsHttp> FSessions;
};
