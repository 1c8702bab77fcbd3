#pragma once
// The users' identification dialog of the SAML window, around its claims frame; any content
// is accepted.

#include "administration/screens/FicheAS_ConfigClient.h"

class TFrameASConfigClientSaml;

class TFicheAS_ConfigClientSaml : public TFicheAS_ConfigClient {
    KT_CLASSE(TFicheAS_ConfigClientSaml, TFicheAS_ConfigClient)
public:
    explicit TFicheAS_ConfigClientSaml(TComponent* AOwner);
    ~TFicheAS_ConfigClientSaml() override;

    // The frame, created with the dialog as its owner, is put in place.
    void SetFrame(TFrameASConfigClientSaml* AFrame);
    TFrameASConfigClientSaml* Frame() const { return FFrame; }

private:
    TFrameASConfigClientSaml* FFrame = nullptr;
};
