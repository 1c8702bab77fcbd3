#include "CommunProduits/Affichage/base/KtSkinForm.h"

#include "CommunProduits/Affichage/base/I_GestionSkin.h"
#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/vcl/RessourcesFiches.h"

KT_DEFINIR_CLASSE(TKtSkinForm, TKtCustomForm, ISkinnable)

namespace {

// A skinned window needs no child of its own: its descendants bring their resource.
void RessourceKtSkinForm(TKtSkinForm&) {}

} // namespace

KT_RESSOURCE_FICHE(TKtSkinForm, RessourceKtSkinForm)

TKtSkinForm::TKtSkinForm(TComponent* AOwner) : TKtSkinForm(AOwner, 1) {}

TKtSkinForm::TKtSkinForm(TComponent* AOwner, int32_t AGenre)
    : TKtCustomForm(AOwner), FGenreSkin(AGenre) {}

TKtSkinForm::TKtSkinForm(TComponent* AOwner, const String& ACaption, int32_t AGenre)
    : TKtCustomForm(AOwner, CreateNew), FGenreSkin(AGenre), FCaptionCreation(ACaption),
      FAvecCaption(true) {}

TKtSkinForm::~TKtSkinForm() {
    delete FKtSkinInformations;
    FKtSkinInformations = nullptr;
}

HRESULT TKtSkinForm::QueryInterface(const TGUID& AIID, void** AObj) {
    return TKtCustomForm::QueryInterface(AIID, AObj);
}

void TKtSkinForm::InitialiserParDefaut() {
    TKtCustomForm::InitialiserParDefaut();
    if (FKtSkinInformations != nullptr) return;
    FKtSkinInformations = new TKtCustomSkinnable(this);
    FKtSkinInformations->SetOnInitialiseSkinData([this](TKtSkinData* ASkinData) {
        if (OnPostInitSkinData) OnPostInitSkinData(ASkinData);
    });
}

void TKtSkinForm::ApresLecture() {
    TKtCustomForm::ApresLecture();
    if (FAvecCaption) SetCaption(FCaptionCreation);
    Ref<IGestionSkin> service;
    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(service) && service)
        FKtSkinInformations->SetKtSkinData(service->GetSkinData(FGenreSkin));
}
