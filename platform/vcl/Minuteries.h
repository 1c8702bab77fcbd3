#pragma once
// The class library's timer component: OnTimer every Interval milliseconds while Enabled
// and Interval is not 0, on the main thread, from its message loop. A window timer of a
// handle of its own: it reads the clock of platform/rtl/Horloge.h as every timer does.

#include "platform/vcl/Composants.h"

#include <cstdint>

struct HWND__;
struct TMessage;

class TTimer : public TComponent {
    KT_CLASSE(TTimer, TComponent)
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    uint32_t Interval() const { return FInterval; }
    void SetInterval(uint32_t AInterval);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AEnabled);
    // Whether ticks come (enabled, an interval, a handler).
    bool Actif() const;

    TNotifyEvent OnTimer;
    void SetOnTimer(TNotifyEvent AOnTimer);

protected:
    virtual void Timer();

private:
    void ActualiserTimer();
    void WndProc(TMessage& AMessage);

    uint32_t FInterval = 1000;
    bool FEnabled = true;
    bool FActif = false;
    HWND__* FHandle = nullptr;
};
