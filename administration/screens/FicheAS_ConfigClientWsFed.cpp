#include "administration/screens/FicheAS_ConfigClientWsFed.h"

#include "administration/screens/FrameASConfigClientWsFed.h"

KT_DEFINIR_CLASSE(TFicheAS_ConfigClientWsFed, TFicheAS_ConfigClient)

TFicheAS_ConfigClientWsFed::TFicheAS_ConfigClientWsFed(TComponent* AOwner)
    : TFicheAS_ConfigClient(AOwner) {}

TFicheAS_ConfigClientWsFed::~TFicheAS_ConfigClientWsFed() = default;

void TFicheAS_ConfigClientWsFed::SetFrame(TFrameASConfigClientWsFed* AFrame) {
    FFrame = AFrame;
    PlacerFrame(AFrame);
}
