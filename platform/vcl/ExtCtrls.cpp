/*
 * Runs a component's timer event on a QTimer that it owns. Interval, enabled state and handler all
 * feed ActualiserTimer, which alone starts and stops the Qt timer.
 */
#include "platform/vcl/ExtCtrls.h"

#include "platform/vcl/Forms.h"

#include <QTimer>

#include <chrono>
#include <utility>

KT_DEFINIR_CLASSE(TTimer, TComponent)

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), FTimerQt(std::make_unique<QTimer>()) {
    QObject::connect(FTimerQt.get(), &QTimer::timeout, [this] {
        // Nothing may leave through Qt's event loop.
        try {
            Timer();
        } catch (...) {
            if (Application) Application->HandleException(this);
        }
    });
    ActualiserTimer();
}

TTimer::~TTimer() = default;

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

// Has no equality test, unlike the other setters, so assigning the same handler again restarts the
// period.
void TTimer::SetOnTimer(TNotifyEvent AOnTimer) {
    OnTimer = std::move(AOnTimer);
    ActualiserTimer();
}

bool TTimer::Actif() const {
    return FTimerQt->isActive();
}

void TTimer::Timer() {
    if (OnTimer) OnTimer(this);
}

void TTimer::ActualiserTimer() {
    // As the class library does: a change restarts the period from now.
    FTimerQt->stop();
    // Zero would make QTimer fire continuously, so it counts as off, as does an empty handler.
    if (FEnabled && FInterval != 0 && OnTimer)
        FTimerQt->start(std::chrono::milliseconds(FInterval));
}
