#include "platform/vcl/Minuteries.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Messages.h"

#include <utility>

KT_DEFINIR_CLASSE(TTimer, TComponent)

TTimer::TTimer(TComponent* AOwner)
    : TComponent(AOwner), FHandle(AllocateHWnd([this](TMessage& AMessage) { WndProc(AMessage); })) {
    ActualiserTimer();
}

TTimer::~TTimer() {
    // The handle's timer goes with it.
    DeallocateHWnd(FHandle);
}

void TTimer::WndProc(TMessage& AMessage) {
    if (AMessage.Msg != WM_TIMER) return;
    // As the class library's: the handler's exception is handled here, the loop goes on.
    try {
        Timer();
    } catch (...) {
        if (Application) Application->HandleException(this);
    }
}

void TTimer::SetInterval(uint32_t AInterval) {
    if (AInterval == FInterval) return;
    FInterval = AInterval;
    ActualiserTimer();
}

void TTimer::SetEnabled(bool AEnabled) {
    if (AEnabled == FEnabled) return;
    FEnabled = AEnabled;
    ActualiserTimer();
}

void TTimer::SetOnTimer(TNotifyEvent AOnTimer) {
    OnTimer = std::move(AOnTimer);
    ActualiserTimer();
}

bool TTimer::Actif() const {
    return FActif;
}

void TTimer::Timer() {
    if (OnTimer) OnTimer(this);
}

void TTimer::ActualiserTimer() {
    // As the class library does: a change restarts the period from now.
    KillTimer(FHandle, 1);
    FActif = FEnabled && FInterval != 0 && OnTimer && SetTimer(FHandle, 1, FInterval) != 0;
}
