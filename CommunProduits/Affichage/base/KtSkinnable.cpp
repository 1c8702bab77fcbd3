/*
 * Spreads shared skin data through a tree of controls in both directions. Downwards, SetKtSkinData
 * stores the pointer and PropagerSkinData hands it to the children, each skinnable child repeating
 * the process for its own. Upwards, Init asks ChercherSkinData for the nearest initialised parent
 * and attaches what it finds. TSkinnableDelegue forwards the interface to a control's skin object
 * and copes with there being none.
 */
#include "CommunProduits/Affichage/base/KtSkinnable.h"

#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "platform/vcl/Controles.h"

KT_DEFINIR_CLASSE(TKtCustomSkinnable, TPersistent)

TKtCustomSkinnable::TKtCustomSkinnable(TControl* AControl) : FControl(AControl) {}

TKtCustomSkinnable::~TKtCustomSkinnable() = default;

void TKtCustomSkinnable::SetKtSkinData(TKtSkinData* ASkinData) {
    // Also stops the descent: if a child already holds the data its parent passes down, its own
    // children are not visited and its event does not fire.
    if (ASkinData == FKtSkinData) return;
    FKtSkinData = ASkinData;
    // Children are served before the event, so a handler finds them already carrying the new skin
    // data.
    TOutilSkinnable::PropagerSkinData(FControl, ASkinData);
    if (ASkinData != nullptr && FOnInitialiseSkinData) FOnInitialiseSkinData(ASkinData);
}

void TKtCustomSkinnable::SetOnInitialiseSkinData(const TEventInitSkinData& AEventInitSkinData) {
    FOnInitialiseSkinData = AEventInitSkinData;
}

bool TKtCustomSkinnable::IsInitialized() const {
    // A control being designed counts as initialised even with no skin data, so true does not
    // guarantee a non-null pointer.
    if (FControl != nullptr && FControl->EnEtat(csDesigning)) return true;
    return FKtSkinData != nullptr;
}

bool TKtCustomSkinnable::Init() {
    TKtSkinData* trouvees = nullptr;
    if (!TOutilSkinnable::ChercherSkinData(FControl, trouvees)) return false;
    // May be null when the parent found is only being designed; Init still returns true then.
    SetKtSkinData(trouvees);
    return true;
}

void TKtCustomSkinnable::InitSiNecessaire() {
    if (!IsInitialized()) Init();
}

void TKtCustomSkinnable::ResetSkinData(bool ATraiteControleFils) {
    // With false the children keep their data. This object no longer counts as initialised outside
    // design, so InitSiNecessaire can search again and even the same skin data will be attached
    // anew.
    if (ATraiteControleFils)
        SetKtSkinData(nullptr);
    else
        FKtSkinData = nullptr;
}

bool SkinnableInitialise(const TKtCustomSkinnable* ASkinnable) {
    return ASkinnable != nullptr && ASkinnable->IsInitialized();
}

// --- TOutilSkinnable ------------------------------------------------------------------------

bool TOutilSkinnable::ChercherSkinData(TControl* AControl, TKtSkinData*& ASkinData) {
    ASkinData = nullptr;
    // Starts at the parent, so the control's own skin data are never the answer.
    for (TControl* parent = AControl != nullptr ? AControl->Parent() : nullptr; parent != nullptr;
         parent = parent->Parent()) {
        ISkinnable* skinnable = SkinnableDe(parent);
        // A skinnable parent not yet initialised is passed over and the search goes on above it.
        if (skinnable != nullptr && skinnable->IsInitialized()) {
            ASkinData = skinnable->GetKtSkinData();
            return true;
        }
    }
    return false;
}

void TOutilSkinnable::PropagerSkinData(TControl* AControl, TKtSkinData* ASkinData) {
    auto* conteneur = dynamic_cast<TWinControl*>(AControl);
    if (conteneur == nullptr) return;
    for (int32_t i = 0; i < conteneur->ControlCount(); ++i) {
        TControl* enfant = conteneur->Controls(i);
        // A plain panel is descended into, so a skinnable control inside it is still reached. A
        // skinnable child being destroyed receives nothing itself, but its children are visited in
        // the same way.
        ISkinnable* skinnable = SkinnableDe(enfant);
        // A skinnable child passes them on itself, and shields its subtree when it held them.
        if (skinnable != nullptr && !enfant->EnEtat(csDestroying))
            skinnable->SetKtSkinData(ASkinData);
        else
            PropagerSkinData(enfant, ASkinData);
    }
}

ISkinnable* SkinnableDe(TControl* AControl) {
    return plateforme::InterfaceDeclaree<ISkinnable>(AControl);
}

// --- TSkinnableDelegue ------------------------------------------------------------------------

TKtSkinData* TSkinnableDelegue::GetKtSkinData() {
    TKtCustomSkinnable* objet = SkinObject();
    return objet != nullptr ? objet->GetKtSkinData() : nullptr;
}

void TSkinnableDelegue::SetKtSkinData(TKtSkinData* ASkinData) {
    if (TKtCustomSkinnable* objet = SkinObject()) objet->SetKtSkinData(ASkinData);
}

bool TSkinnableDelegue::IsInitialized() {
    return SkinnableInitialise(SkinObject());
}

TEventInitSkinData TSkinnableDelegue::GetOnInitialiseSkinData() {
    TKtCustomSkinnable* objet = SkinObject();
    return objet != nullptr ? objet->GetOnInitialiseSkinData() : TEventInitSkinData();
}

void TSkinnableDelegue::SetOnInitialiseSkinData(const TEventInitSkinData& AEventInitSkinData) {
    if (TKtCustomSkinnable* objet = SkinObject())
        objet->SetOnInitialiseSkinData(AEventInitSkinData);
}

bool TSkinnableDelegue::GetUseSkinFont() {
    TKtCustomSkinnable* objet = SkinObject();
    // Without a skin object the answer is true, the same default as a new skin object's.
    return objet == nullptr || objet->GetUseSkinFont();
}

void TSkinnableDelegue::SetUseSkinFont(bool AUseSkinFont) {
    if (TKtCustomSkinnable* objet = SkinObject()) objet->SetUseSkinFont(AUseSkinFont);
}

void TSkinnableDelegue::ResetSkinData(bool ATraiteControleFils) {
    if (TKtCustomSkinnable* objet = SkinObject()) objet->ResetSkinData(ATraiteControleFils);
}
