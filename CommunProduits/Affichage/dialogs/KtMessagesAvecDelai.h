#pragma once
// The message-frame boxes with a timer: once the delay has run out the box closes by itself
// (its pressed button untouched, so it answers 0).

#include "CommunProduits/Affichage/dialogs/KtMessagesNCheckBox.h"

class TTimer;

class IDelai : public virtual IInterface {
    KT_INTERFACE(IDelai, "{DB79A92D-6C78-4E8C-AA51-07D518D650BC}")
public:
    // Milliseconds; 0 when there is no timer.
    virtual int32_t GetDelai() = 0;
    // Restarts the count; 0 removes the timer.
    virtual void SetDelai(int32_t ADelai) = 0;
    virtual void FermerSurDelai() = 0;
};

// Owned by its box; the timer is periodic and lives until it is removed or the box goes.
class TKtCustomDelai : public TComponent {
    KT_CLASSE(TKtCustomDelai, TComponent)
public:
    explicit TKtCustomDelai(TKtCustomBoiteDeDialogue* ABoite);
    ~TKtCustomDelai() override;

    int32_t GetDelai() const;
    void SetDelai(int32_t ADelai);
    // The box's modal result becomes mrOk; a box shown modally is closed.
    void FermerSurDelai();

private:
    TKtCustomBoiteDeDialogue* FBoite;
    TTimer* FMinuterie = nullptr;
};

// IDelai through a box's delay object, which the box makes at the end of its creation
// (InitialiserApparence): before that, no delay and nothing to close.
class TDelaiDelegue : public virtual IDelai {
public:
    int32_t GetDelai() override { return Delai() ? Delai()->GetDelai() : 0; }
    void SetDelai(int32_t ADelai) override {
        if (Delai()) Delai()->SetDelai(ADelai);
    }
    void FermerSurDelai() override {
        if (Delai()) Delai()->FermerSurDelai();
    }
    virtual TKtCustomDelai* Delai() const = 0;
};

class TKtSkinBoiteDeDialogueNCheckBoxAvecDelai : public TKtSkinBoiteDeDialogueNCheckBox,
                                                 public TDelaiDelegue {
    KT_CLASSE(TKtSkinBoiteDeDialogueNCheckBoxAvecDelai, TKtSkinBoiteDeDialogueNCheckBox)
public:
    TKtSkinBoiteDeDialogueNCheckBoxAvecDelai(TComponent* AOwner, TKtBDBoutons ABoutons,
                                             const String& ATitre);
    TKtCustomDelai* Delai() const override { return FDelai; }

protected:
    void InitialiserApparence() override;

private:
    TKtCustomDelai* FDelai = nullptr;
};

class TKtConfirmationNCheckBoxAvecDelai : public TKtConfirmationNCheckBox, public TDelaiDelegue {
    KT_CLASSE(TKtConfirmationNCheckBoxAvecDelai, TKtConfirmationNCheckBox)
public:
    TKtConfirmationNCheckBoxAvecDelai(TComponent* AOwner, TKtBDBoutons ABoutons);
    TKtCustomDelai* Delai() const override { return FDelai; }

protected:
    void InitialiserApparence() override;

private:
    TKtCustomDelai* FDelai = nullptr;
};

class TKtInformationNCheckBoxAvecDelai : public TKtInformationNCheckBox, public TDelaiDelegue {
    KT_CLASSE(TKtInformationNCheckBoxAvecDelai, TKtInformationNCheckBox)
public:
    explicit TKtInformationNCheckBoxAvecDelai(TComponent* AOwner, TKtBDBoutons ABoutons = {});
    TKtCustomDelai* Delai() const override { return FDelai; }

protected:
    void InitialiserApparence() override;

private:
    TKtCustomDelai* FDelai = nullptr;
};
