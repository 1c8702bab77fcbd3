#pragma once
// The skinned form every window of the console derives from: the form base with a skin
// object that receives, at construction, the skin data of a skin kind from the skin service
// (none without the service: the window keeps the colours of its form resource).
//
//   class TFicheMemo : public TKtSkinForm { using TKtSkinForm::TKtSkinForm; ... };
//   Creer<TFicheMemo>(AOwner);                       // Create: kind 1, from its resource
//   Creer<TFicheMemo>(AOwner, 0);                    // CreateAvecSkin
//   Creer<TKtSkinForm>(AOwner, u"Titre", 1);         // CreateNewAvecSkin: built in code
//
// The skin data are attached at the start of the skinned form's DoCreate: OnCreate sees them.

#include "CommunProduits/Affichage/base/KtForm.h"
#include "CommunProduits/Affichage/base/KtSkinnable.h"

#include <cstdint>
#include <memory>

namespace KtSkinForm {
// The skin kind of almost every window.
constexpr int32_t GenreSkinDefaut = 1;
} // namespace KtSkinForm

class TKtSkinForm : public TKtCustomForm, public TSkinnableDelegue {
    KT_CLASSE(TKtSkinForm, TKtCustomForm)
public:
    // Create: CreateAvecSkin with kind 1.
    explicit TKtSkinForm(TComponent* AOwner);
    // CreateAvecSkin: the form base's construction (defaults, form resource), then the skin
    // data of kind AGenre when the skin service is registered.
    TKtSkinForm(TComponent* AOwner, int32_t AGenre);
    // CreateNewAvecSkin, for a window without a form resource: the class library's
    // CreateNew, InitialiserParDefaut, Loaded, the caption, then the skin data of AGenre.
    TKtSkinForm(TComponent* AOwner, const String& ACaption, int32_t AGenre);
    // CreateNew: the class library's step only (no defaults, no skin object, no skin data).
    TKtSkinForm(TComponent* AOwner, TCreationNouvelle, int32_t ADummy = 0);
    // The skin object goes first, then the form base.
    ~TKtSkinForm() override;

    void AfterConstruction() override;
    // The form base's answers (forms are owned, not counted).
    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override;
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }

    // The form base's defaults, then the skin object, whose skin-data event fires
    // OnPostInitSkinData.
    void InitialiserParDefaut() override;

    // --- published, in this order: KtSkinInformations, Caption, Maximiser, OnClose,
    // OnBoutonAideTitreClick, OnPostInitSkinData ---
    // Streamed, never replaced: the write accessor does nothing.
    TKtCustomSkinnable* KtSkinInformations() const { return FKtSkinInformations.get(); }
    void SetKtSkinInformations(TKtCustomSkinnable* /*AValeur*/) {}
    // Sender: the skin data attached.
    TNotifyEvent OnPostInitSkinData;

protected:
    void DoCreate() override;
    TKtCustomSkinnable* SkinObject() const override { return FKtSkinInformations.get(); }

private:
    enum class TModeCreation : uint8_t { Ressource, NouvelleAvecSkin, Nouvelle };
    void AttacherSkinData();

    std::unique_ptr<TKtCustomSkinnable> FKtSkinInformations;
    TModeCreation FMode;
    int32_t FGenreSkin = KtSkinForm::GenreSkinDefaut;
    String FCaptionCreation;
};
