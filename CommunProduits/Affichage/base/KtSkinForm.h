#pragma once
// The form every window of the console derives from: the form base with a skin object that
// receives, once the form is read, the skin data of a skin kind from the skin service (none
// when the service is not registered: the form keeps the colours of its resource).

#include "CommunProduits/Affichage/base/KtForm.h"
#include "CommunProduits/Affichage/base/KtSkinnable.h"

#include <cstdint>

class TKtSkinForm : public TKtCustomForm, public TSkinnableDelegue {
    KT_CLASSE(TKtSkinForm, TKtCustomForm)
public:
    // CreateAvecSkin with skin kind 1.
    explicit TKtSkinForm(TComponent* AOwner);
    // CreateAvecSkin: the form base's construction (its resource read), then the skin data.
    TKtSkinForm(TComponent* AOwner, int32_t AGenre);
    // CreateNewAvecSkin: a window built in code, without resource, given its caption.
    TKtSkinForm(TComponent* AOwner, const String& ACaption, int32_t AGenre);
    ~TKtSkinForm() override;

    // The skin object answers ISkinnable; the form itself is owned, not counted.
    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override;
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }

    // The form base's defaults, then the skin object, whose attachment fires
    // OnPostInitSkinData with the skin data as sender.
    void InitialiserParDefaut() override;

    TKtCustomSkinnable* KtSkinInformations() const { return FKtSkinInformations; }
    TNotifyEvent OnPostInitSkinData;

protected:
    void ApresLecture() override;
    TKtCustomSkinnable* SkinObject() const override { return FKtSkinInformations; }

private:
    int32_t FGenreSkin;
    String FCaptionCreation;
    bool FAvecCaption = false;
    TKtCustomSkinnable* FKtSkinInformations = nullptr;
};
