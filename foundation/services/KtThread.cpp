#include "foundation/services/KtThread.h"

#include "foundation/services/AttenteBloquante.h"
#include "foundation/system/ExceptionSysteme.h"
#include "platform/rtl/Synchro.h"

KT_DEFINIR_CLASSE(TKtThread, TThread)

TKtThread::TKtThread(IReveilThread* AReveilThreadControle, bool AAvecInitialisation)
    : TThread(true), FReveilThreadControle(AReveilThreadControle) {
    if (AAvecInitialisation)
        FEvtFinInitialisation = std::make_unique<plateforme::TEvenement>(true, false);
}

// A running thread was stopped and waited for before the destructors (Free), so the event
// can go now.
TKtThread::~TKtThread() = default;

void TKtThread::NotifierFinThread() {
    if (FReveilThreadControle)
        FReveilThreadControle->Reveiller(this);
    else
        inherited::NotifierFinThread();
}

Exception* TKtThread::GetExceptionNonGeree(bool ADevenirProprietaire, bool ACreerSiNecessaire) {
    if (!Finished()) return nullptr;
    if (FatalException() != nullptr)
        return ADevenirProprietaire ? PrendreExceptionFatale().release() : FatalException();
    return ACreerSiNecessaire ? new Exception(RS_AucunMessage) : nullptr;
}

void TKtThread::AttendreArret() {
    WaitFor();
    if (std::unique_ptr<Exception> e = PrendreExceptionFatale()) e->Lever();
}

void TKtThread::SignalerFinInitialisation() {
    if (FEvtFinInitialisation) FEvtFinInitialisation->Signaler();
}

void TKtThread::AttendreFinInitialisation() {
    if (!FEvtFinInitialisation) return; // no handshake was asked for
    plateforme::TObjetAttente* objets[] = {FEvtFinInitialisation.get(), &Handle()};
    switch (plateforme::AttendrePlusieurs(objets, plateforme::INFINITE)) {
    case plateforme::WAIT_OBJECT_0:
        return;
    case plateforme::WAIT_OBJECT_0 + 1: {
        // The thread ended before signalling.
        std::unique_ptr<Exception> e(GetExceptionNonGeree(true, true));
        e->Lever();
        __builtin_unreachable();
    }
    default:
        ExceptionSysteme::LeverExceptionDerniereErreur(RS_ErreurInterne_DSS,
                                                       u"WaitForMultipleObjects");
    }
}
