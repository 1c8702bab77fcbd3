/*
 * Gives a form its skin object and attaches the skin data of its kind just before the form base's
 * DoCreate. The constructors only record how the form is being built in FMode; AfterConstruction
 * and DoCreate act on it later. InitialiserParDefaut must have made the skin object before
 * AttacherSkinData runs, otherwise nothing is attached.
 */
#include "CommunProduits/Affichage/base/KtSkinForm.h"

#include "CommunProduits/Affichage/base/I_GestionSkin.h"
#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "foundation/objects/DictionnaireExtensions.h"

KT_DEFINIR_CLASSE(TKtSkinForm, TKtCustomForm, ISkinnable)

TKtSkinForm::TKtSkinForm(TComponent* AOwner) : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut) {}

TKtSkinForm::TKtSkinForm(TComponent* AOwner, int32_t AGenre)
    : TKtCustomForm(AOwner), FMode(TModeCreation::Ressource), FGenreSkin(AGenre) {}

TKtSkinForm::TKtSkinForm(TComponent* AOwner, const String& ACaption, int32_t AGenre)
    : TKtCustomForm(AOwner, CreateNew), FMode(TModeCreation::NouvelleAvecSkin), FGenreSkin(AGenre),
      FCaptionCreation(ACaption) {}

TKtSkinForm::TKtSkinForm(TComponent* AOwner, TCreationNouvelle, int32_t /*ADummy*/)
    : TKtCustomForm(AOwner, CreateNew), FMode(TModeCreation::Nouvelle) {}

TKtSkinForm::~TKtSkinForm() {
    // The skin object points back to this form and its event captures it, so it is destroyed while
    // the form base is still whole.
    FKtSkinInformations.reset();
}

void TKtSkinForm::AfterConstruction() {
    // Built in code: the steps the form base leaves out, before its DoCreate.
    if (FMode == TModeCreation::NouvelleAvecSkin) {
        // Makes the skin object that DoCreate will need, so it comes before the base's
        // AfterConstruction.
        InitialiserParDefaut();
        Loaded();
        SetCaption(FCaptionCreation);
        FCaptionCreation.clear();
    }
    TKtCustomForm::AfterConstruction();
}

HRESULT TKtSkinForm::QueryInterface(const TGUID& AIID, void** AObj) {
    return TKtCustomForm::QueryInterface(AIID, AObj);
}

void TKtSkinForm::InitialiserParDefaut() {
    TKtCustomForm::InitialiserParDefaut();
    FKtSkinInformations = std::make_unique<TKtCustomSkinnable>(this);
    // The handler is looked up when the event fires, so OnPostInitSkinData can be assigned or
    // replaced after this point.
    FKtSkinInformations->SetOnInitialiseSkinData([this](TKtSkinData* ASkinData) {
        if (OnPostInitSkinData) OnPostInitSkinData(ASkinData);
    });
}

void TKtSkinForm::DoCreate() {
    if (FMode != TModeCreation::Nouvelle) AttacherSkinData();
    TKtCustomForm::DoCreate();
}

void TKtSkinForm::AttacherSkinData() {
    if (!FKtSkinInformations) return;
    Ref<IGestionSkin> service;
    if (!TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(service) || !service)
        return;
    FKtSkinInformations->SetKtSkinData(service->GetSkinData(FGenreSkin));
}
