#pragma once
// The message boxes whose content is the standard message frame, reached by callers through
// INCheckBoxable so they never need the box class.

#include "CommunProduits/Affichage/dialogs/KtMessages.h"

class TFrameNCheckBox;

class INCheckBoxable : public virtual IInterface {
    KT_INTERFACE(INCheckBoxable, "{AD9A1CDA-A97F-4F4F-8E42-B47B917A2C1F}")
public:
    virtual String GetTexteMessage() = 0;
    virtual String GetTitreMessage() = 0;
    virtual void SetTexteMessage(const String& AValue) = 0;
    virtual void SetTitreMessage(const String& AValue) = 0;
    virtual bool GetDisplayHTML() = 0;
    // Applies from the next text change.
    virtual void SetDisplayHTML(bool AValue) = 0;
};

// The companion each box owns: writes go to the frame, then the box is fitted again with its
// minimum.
class TKtCustomNCheckBox : public TPersistent {
    KT_CLASSE(TKtCustomNCheckBox, TPersistent)
public:
    TKtCustomNCheckBox(TKtCustomBoiteDeDialogue* AParent, TFrameNCheckBox* AFrame);

    String TitreMessage() const;
    String TexteMessage() const;
    void SetTitreMessage(const String& AValue);
    void SetTexteMessage(const String& AValue);
    bool DisplayHTML() const;
    void SetDisplayHTML(bool AValue);
    TFrameNCheckBox* Frame() const { return FFrameNCheck; }

private:
    TKtCustomBoiteDeDialogue* FParent;
    TFrameNCheckBox* FFrameNCheck;
};

// INCheckBoxable through a box's companion.
class TNCheckBoxableDelegue : public virtual INCheckBoxable {
public:
    String GetTexteMessage() override { return NCheckBox()->TexteMessage(); }
    String GetTitreMessage() override { return NCheckBox()->TitreMessage(); }
    void SetTexteMessage(const String& AValue) override { NCheckBox()->SetTexteMessage(AValue); }
    void SetTitreMessage(const String& AValue) override { NCheckBox()->SetTitreMessage(AValue); }
    bool GetDisplayHTML() override { return NCheckBox()->DisplayHTML(); }
    void SetDisplayHTML(bool AValue) override { NCheckBox()->SetDisplayHTML(AValue); }
    virtual TKtCustomNCheckBox* NCheckBox() const = 0;

protected:
    // A new frame without owner: the box takes it over once built.
    static TFrameNCheckBox* CreerFrame();
};

class TKtSkinBoiteDeDialogueNCheckBox : public TKtBoiteDeDialogueGenerale,
                                        public TNCheckBoxableDelegue {
    KT_CLASSE(TKtSkinBoiteDeDialogueNCheckBox, TKtBoiteDeDialogueGenerale)
public:
    TKtSkinBoiteDeDialogueNCheckBox(TComponent* AOwner, TKtBDBoutons ABoutons,
                                    const String& ATitre);
    ~TKtSkinBoiteDeDialogueNCheckBox() override;
    TKtCustomNCheckBox* NCheckBox() const override { return FNCheckBox.get(); }

protected:
    void ApresConstructionBoite() override { InitialiserApparence(); }
    virtual void InitialiserApparence() {}

private:
    std::unique_ptr<TKtCustomNCheckBox> FNCheckBox;
};

class TKtConfirmationNCheckBox : public TKtConfirmation, public TNCheckBoxableDelegue {
    KT_CLASSE(TKtConfirmationNCheckBox, TKtConfirmation)
public:
    TKtConfirmationNCheckBox(TComponent* AOwner, TKtBDBoutons ABoutons);
    ~TKtConfirmationNCheckBox() override;
    TKtCustomNCheckBox* NCheckBox() const override { return FNCheckBox.get(); }

private:
    std::unique_ptr<TKtCustomNCheckBox> FNCheckBox;
};

// The caller's buttons plus "&Fermer".
class TKtInformationNCheckBox : public TKtInformation, public TNCheckBoxableDelegue {
    KT_CLASSE(TKtInformationNCheckBox, TKtInformation)
public:
    explicit TKtInformationNCheckBox(TComponent* AOwner, TKtBDBoutons ABoutons = {});
    ~TKtInformationNCheckBox() override;
    TKtCustomNCheckBox* NCheckBox() const override { return FNCheckBox.get(); }

private:
    std::unique_ptr<TKtCustomNCheckBox> FNCheckBox;
};
