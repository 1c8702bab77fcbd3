#pragma once
// The users' identification dialog a CAS information provider may hand out: a frame and its
// manager, set by whoever creates the dialog; the manager reads and shows the settings, is
// told of each change and checks the frame before the dialog closes validated.

#include "administration/delegations/Type_ParametresDelegations.h"
#include "administration/screens/FicheAS_ConfigClient.h"
#include "platform/rtl/Interfaces.h"

class TCustomFrame;

class IGestionFrameConfigClientCas : public virtual IInterface {
    KT_INTERFACE(IGestionFrameConfigClientCas, "{C822C0A3-4C53-4A0B-8394-ADCCFDD6A3B8}")
public:
    // The frame's content over AParametres.
    virtual TypeParametresCas LireParametres(const TypeParametresCas& AParametres) = 0;
    // Shows AParametres in the frame.
    virtual void EcrireParametres(const TypeParametresCas& AParametres) = 0;
    // Every change, with the settings as they now read.
    virtual void SurModification(const TypeParametresCas& AParametres, TObject* ASender) = 0;
    // False, with the message to show, when the frame cannot be validated.
    virtual bool Verifier(String& AMessage) = 0;
};

class TFicheAS_ConfigClientCas : public TFicheAS_ConfigClient {
    KT_CLASSE(TFicheAS_ConfigClientCas, TFicheAS_ConfigClient)
public:
    explicit TFicheAS_ConfigClientCas(TComponent* AOwner);
    // Releases the manager.
    ~TFicheAS_ConfigClientCas() override;

    // The frame (owned by the dialog) is put in place; the manager is kept.
    void SetFrame(TCustomFrame* AFrame, const Ref<IGestionFrameConfigClientCas>& AGestion);
    TCustomFrame* Frame() const { return FFrame; }
    IGestionFrameConfigClientCas* Gestion() const { return FGestion.Get(); }

    // Keeps the settings and shows them through the manager, then runs the change handler.
    void Charger(const TypeParametresCas& AParametres);
    // The manager's reading over the settings kept.
    TypeParametresCas Lire();
    // Inert while loading: the settings read, passed to the manager.
    void SurModification(TObject* Sender);
    // Closes with mrOk when the manager accepts; else its message, and the dialog stays.
    void btnValiderClick(TObject* Sender) override;

private:
    TCustomFrame* FFrame = nullptr;
    Ref<IGestionFrameConfigClientCas> FGestion;
    TypeParametresCas FParametres;
    bool FCharge = false;
};
