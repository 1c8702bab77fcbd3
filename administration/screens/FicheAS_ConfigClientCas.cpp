#include "administration/screens/FicheAS_ConfigClientCas.h"

#include "application/I_MessageSimple.h"

KT_DEFINIR_CLASSE(TFicheAS_ConfigClientCas, TFicheAS_ConfigClient)

TFicheAS_ConfigClientCas::TFicheAS_ConfigClientCas(TComponent* AOwner)
    : TFicheAS_ConfigClient(AOwner) {}

TFicheAS_ConfigClientCas::~TFicheAS_ConfigClientCas() {
    FGestion = nullptr;
}

void TFicheAS_ConfigClientCas::SetFrame(TCustomFrame* AFrame,
                                        const Ref<IGestionFrameConfigClientCas>& AGestion) {
    FFrame = AFrame;
    FGestion = AGestion;
    PlacerFrame(AFrame);
}

void TFicheAS_ConfigClientCas::Charger(const TypeParametresCas& AParametres) {
    FCharge = false;
    FParametres = AParametres;
    if (FGestion) FGestion->EcrireParametres(AParametres);
    FCharge = true;
    SurModification(this);
}

TypeParametresCas TFicheAS_ConfigClientCas::Lire() {
    return FGestion ? FGestion->LireParametres(FParametres) : FParametres;
}

void TFicheAS_ConfigClientCas::SurModification(TObject* Sender) {
    if (!FCharge || !FGestion) return;
    FGestion->SurModification(FGestion->LireParametres(FParametres), Sender);
}

void TFicheAS_ConfigClientCas::btnValiderClick(TObject*) {
    // A dialog left without a manager has nothing to check.
    String message;
    if (!FGestion || FGestion->Verifier(message)) {
        SetModalResult(mrOk);
        return;
    }
    I_MessageSimple::MessageInformation(message, String());
}
