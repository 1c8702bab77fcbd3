#include "administration/screens/FicheAS_ConfigClientSaml.h"

#include "administration/screens/FrameASConfigClientSaml.h"

KT_DEFINIR_CLASSE(TFicheAS_ConfigClientSaml, TFicheAS_ConfigClient)

TFicheAS_ConfigClientSaml::TFicheAS_ConfigClientSaml(TComponent* AOwner)
    : TFicheAS_ConfigClient(AOwner) {}

TFicheAS_ConfigClientSaml::~TFicheAS_ConfigClientSaml() = default;

void TFicheAS_ConfigClientSaml::SetFrame(TFrameASConfigClientSaml* AFrame) {
    FFrame = AFrame;
    PlacerFrame(AFrame);
}
