#pragma once
// The thread base of the program: it reports its end to a controller or to the main
// thread, hands over the exception that ended its body, and can give its creator a
// start-up handshake.

#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Thread.h"

#include <memory>

class IReveilThread;
namespace plateforme {
class TEvenement;
}

class TKtThread : public TThread {
    KT_CLASSE(TKtThread, TThread)
public:
    // Created suspended: the creator starts it.
    TKtThread(IReveilThread* AReveilThreadControle, bool AAvecInitialisation);
    ~TKtThread() override;

    // Null while the thread runs. Otherwise the exception that ended its body: with
    // ADevenirProprietaire the caller owns it and the thread forgets it; when there is none
    // and ACreerSiNecessaire, a new "Aucun message" exception owned by the caller.
    Exception* GetExceptionNonGeree(bool ADevenirProprietaire, bool ACreerSiNecessaire);
    // Waits for the end of the thread, then raises the exception that ended its body.
    void AttendreArret();

    // Called by the thread once its set-up is done (only when created with initialisation).
    void SignalerFinInitialisation();
    // Called by the creator: returns once the thread signalled, raises the thread's
    // exception (or "Aucun message") when it ended first.
    void AttendreFinInitialisation();

protected:
    void NotifierFinThread() override;

private:
    Ref<IReveilThread> FReveilThreadControle;
    std::unique_ptr<plateforme::TEvenement> FEvtFinInitialisation;
};
