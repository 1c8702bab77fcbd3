#pragma once
// Skinnable controls: each holds a TKtCustomSkinnable that refers to shared skin data. A
// control gets them given (a skinned form, from the skin service) or from the nearest
// initialised skinnable parent; a control that receives skin data passes them down to its
// skinnable children, each of which shields its own subtree.

#include "platform/rtl/Persistant.h"
#include "platform/vcl/InterfacesComposants.h"

#include <functional>

class TControl;
class TKtSkinData;

using TEventInitSkinData = std::function<void(TKtSkinData* AKtSkinData)>;

class ISkinnable : public virtual IInterface {
    KT_INTERFACE(ISkinnable, "{ADFAF31E-B697-40A4-917B-A68180A263C9}")
public:
    virtual TKtSkinData* GetKtSkinData() = 0;
    virtual void SetKtSkinData(TKtSkinData* ASkinData) = 0;
    // Skin data attached, or the control is being designed.
    virtual bool IsInitialized() = 0;
    virtual TEventInitSkinData GetOnInitialiseSkinData() = 0;
    virtual void SetOnInitialiseSkinData(const TEventInitSkinData& AEventInitSkinData) = 0;
    virtual bool GetUseSkinFont() = 0;
    virtual void SetUseSkinFont(bool AUseSkinFont) = 0;
    virtual void ResetSkinData(bool ATraiteControleFils) = 0;
};

// The skin object of one control (which owns and frees it); it does not own the skin data.
class TKtCustomSkinnable : public TPersistent {
    KT_CLASSE(TKtCustomSkinnable, TPersistent)
public:
    explicit TKtCustomSkinnable(TControl* AControl);
    ~TKtCustomSkinnable() override;

    TKtSkinData* GetKtSkinData() const { return FKtSkinData; }
    // The same skin data again: nothing. Else attached, passed to the skinnable children,
    // then OnInitialiseSkinData (not for nil).
    void SetKtSkinData(TKtSkinData* ASkinData);
    TEventInitSkinData GetOnInitialiseSkinData() const { return FOnInitialiseSkinData; }
    void SetOnInitialiseSkinData(const TEventInitSkinData& AEventInitSkinData);
    bool IsInitialized() const;
    // Takes the skin data of the nearest initialised skinnable parent; whether one was found.
    bool Init();
    void InitSiNecessaire();
    bool GetUseSkinFont() const { return FUseSkinFont; }
    void SetUseSkinFont(bool AUseSkinFont) { FUseSkinFont = AUseSkinFont; }
    // True: nil attached and given to the children; false: only this object forgets them.
    void ResetSkinData(bool ATraiteControleFils);

    TControl* Control() const { return FControl; }

private:
    TKtSkinData* FKtSkinData = nullptr;
    TEventInitSkinData FOnInitialiseSkinData;
    bool FUseSkinFont = true;
    TControl* FControl;
};

// A skin object's IsInitialized that answers false for a skin object not made yet.
bool SkinnableInitialise(const TKtCustomSkinnable* ASkinnable);

class TOutilSkinnable {
public:
    TOutilSkinnable() = delete;
    // The skin data of the nearest initialised skinnable parent (nil when that parent is only
    // being designed); false when none up the chain.
    static bool ChercherSkinData(TControl* AControl, TKtSkinData*& ASkinData);
    // Gives the skin data to the skinnable controls below AControl; non-skinnable children
    // are descended into, skinnable ones pass them on themselves.
    static void PropagerSkinData(TControl* AControl, TKtSkinData* ASkinData);
};

// The control's ISkinnable, not counted; null when its class implements none.
ISkinnable* SkinnableDe(TControl* AControl);

// ISkinnable forwarded to the control's skin object, for a control class that holds one:
//   class TMonPanneau : public TCustomPanel, public TSkinnableDelegue { ... };
//   KT_DEFINIR_CLASSE(TMonPanneau, TCustomPanel, ISkinnable)
class TSkinnableDelegue : public TInterfacesComposant, public virtual ISkinnable {
public:
    TKtSkinData* GetKtSkinData() override;
    void SetKtSkinData(TKtSkinData* ASkinData) override;
    bool IsInitialized() override;
    TEventInitSkinData GetOnInitialiseSkinData() override;
    void SetOnInitialiseSkinData(const TEventInitSkinData& AEventInitSkinData) override;
    bool GetUseSkinFont() override;
    void SetUseSkinFont(bool AUseSkinFont) override;
    void ResetSkinData(bool ATraiteControleFils) override;

protected:
    ~TSkinnableDelegue() = default;
    // The skin object; may be null (then not initialised, and the rest does nothing).
    virtual TKtCustomSkinnable* SkinObject() const = 0;
};
