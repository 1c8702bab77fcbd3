#pragma once
// The users' identification dialog of the WS-Federation window, around its claims frame; any
// content is accepted.

#include "administration/screens/FicheAS_ConfigClient.h"

class TFrameASConfigClientWsFed;

class TFicheAS_ConfigClientWsFed : public TFicheAS_ConfigClient {
    KT_CLASSE(TFicheAS_ConfigClientWsFed, TFicheAS_ConfigClient)
public:
    explicit TFicheAS_ConfigClientWsFed(TComponent* AOwner);
    ~TFicheAS_ConfigClientWsFed() override;

    // The frame, created with the dialog as its owner, is put in place.
    void SetFrame(TFrameASConfigClientWsFed* AFrame);
    TFrameASConfigClientWsFed* Frame() const { return FFrame; }

private:
    TFrameASConfigClientWsFed* FFrame = nullptr;
};
