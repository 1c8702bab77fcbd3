/*
 * Gives three kinds of box the same operations on texts, options and added controls. A call on
 * INCheckBoxable lands in TNCheckBoxableDelegue, which asks the box for its companion through
 * NCheckBox(); the companion, TKtCustomNCheckBox, then works on the frame and, where the size may
 * change, on the box. The boxes differ in their base class and buttons, while the forwarding is
 * written once. The companion is made last in a box's constructor, so the operations can be used
 * only on a fully built box.
 */
#pragma once
// The message boxes whose content is the standard message frame, reached by callers through
// INCheckBoxable so they never need the box class.

#include "CommunProduits/Affichage/dialogs/KtMessages.h"

// Declared only, so that including this header does not bring in the frame and the viewer; code
// that uses their members must include their own headers.
class TFrameNCheckBox;
class TKtHTMLViewer;

// The 27 operations in their order. A named control is the first added one whose key
// (its name, or its caption when added without one) is ANom, case ignored; an unknown name
// reads false or nothing and writes nothing.
class INCheckBoxable : public virtual IInterface {
    KT_INTERFACE(INCheckBoxable, "{AD9A1CDA-A97F-4F4F-8E42-B47B917A2C1F}")
public:
    // The five texts are separate slots of the frame: a title and a body for the message, the same
    // for the question, and the caption of the bottom check box.
    virtual String GetTexteMessage() = 0;
    virtual String GetTexteQuestion() = 0;
    virtual String GetTexteCheckBoxBas() = 0;
    virtual String GetTitreMessage() = 0;
    virtual String GetTitreQuestion() = 0;
    // A text setter also fits the box again, so its size may change while it is on screen.
    virtual void SetTexteMessage(const String& AValue) = 0;
    virtual void SetTexteQuestion(const String& AValue) = 0;
    virtual void SetTexteCheckBoxBas(const String& AValue) = 0;
    virtual void SetTitreMessage(const String& AValue) = 0;
    virtual void SetTitreQuestion(const String& AValue) = 0;
    virtual bool GetDisplayHTML() = 0;
    // Applies from the next text change.
    virtual void SetDisplayHTML(bool AValue) = 0;
    // The bottom check box has these four operations of its own and is not looked up by key.
    virtual bool GetCheckBoxBasChecked() = 0;
    virtual void SetCheckBoxBasChecked(bool AValue) = 0;
    virtual bool GetCheckBoxBasEnabled() = 0;
    virtual void SetCheckBoxBasEnabled(bool AValue) = 0;
    // False also stands for an unknown name. To find out whether a visible control exists, go
    // through the ranks with GetNomIemeCheckBoxVisible.
    virtual bool GetCheckBoxChecked(const String& ANom) = 0;
    virtual bool GetCheckBoxEnabled(const String& ANom) = 0;
    virtual TNotifyEvent GetCheckBoxOnClick(const String& ANom) = 0;
    virtual void SetCheckBoxChecked(const String& ANom, bool AValue) = 0;
    virtual void SetCheckBoxEnabled(const String& ANom, bool AValue) = 0;
    // Replaces the handler given when the control was added; an empty event removes it.
    virtual void SetCheckBoxOnClick(const String& ANom, TNotifyEvent AValue) = 0;
    // The added controls that are visible.
    virtual uint32_t GetNbCheckBox() = 0;
    // The key of the AIeme visible added control (from 0); empty when there are fewer.
    virtual String GetNomIemeCheckBoxVisible(uint32_t AIeme) = 0;
    // APosition within the list inserts there, any other appends; ANiveau indents.
    virtual void AjouterUneCheckBox(const String& ATexte, int32_t ANiveau, const String& ANom,
                                    int32_t APosition, bool AChecked, TNotifyEvent AOnClick) = 0;
    // Radio buttons, check boxes and choice buttons are looked up by key in the same way, so give
    // each a key of its own: with a duplicate, the later control cannot be reached by name.
    virtual void AjouterUnRadioButton(const String& ATexte, int32_t ANiveau, const String& ANom,
                                      int32_t APosition, bool AChecked, TNotifyEvent AOnClick) = 0;
    // Takes no checked state, since a choice button always reads as unchecked.
    virtual void AjouterUnBouton(const String& ATitre, const String& ANom, int32_t APosition,
                                 TNotifyEvent AOnClick) = 0;
};

// The companion each box owns: writes go to the frame, then the box is fitted again with its
// minimum.
class TKtCustomNCheckBox : public TPersistent {
    KT_CLASSE(TKtCustomNCheckBox, TPersistent)
public:
    // Both pointers are kept and used without a null test, so both objects must exist for as long
    // as the companion is used.
    TKtCustomNCheckBox(TKtCustomBoiteDeDialogue* AParent, TFrameNCheckBox* AFrame);

    // Read from the frame at each call; the companion keeps no copy that could fall out of step.
    String TitreMessage() const;
    String TexteMessage() const;
    String TitreQuestion() const;
    String TexteQuestion() const;
    String TexteCheckBoxBas() const;
    void SetTitreMessage(const String& AValue);
    void SetTexteMessage(const String& AValue);
    void SetTitreQuestion(const String& AValue);
    void SetTexteQuestion(const String& AValue);
    void SetTexteCheckBoxBas(const String& AValue);
    bool DisplayHTML() const;
    void SetDisplayHTML(bool AValue);
    bool CheckBoxBasChecked() const;
    void SetCheckBoxBasChecked(bool AValue);
    bool CheckBoxBasEnabled() const;
    void SetCheckBoxBasEnabled(bool AValue);
    // Not offered by INCheckBoxable: code that needs the viewer has to go through the box's
    // companion.
    TKtHTMLViewer* HtmlViewer() const;

    // APosition counts all the controls already in the frame's list, hidden ones included, unlike
    // the ranks of GetNomIemeCheckBoxVisible.
    void AjouterUneCheckBox(const String& ATexte, int32_t ANiveau, const String& ANom,
                            int32_t APosition, bool AChecked, TNotifyEvent AOnClick);
    void AjouterUnRadioButton(const String& ATexte, int32_t ANiveau, const String& ANom,
                              int32_t APosition, bool AChecked, TNotifyEvent AOnClick);
    void AjouterUnBouton(const String& ATitre, const String& ANom, int32_t APosition,
                         TNotifyEvent AOnClick);
    bool GetCheckBoxChecked(const String& ANom) const;
    void SetCheckBoxChecked(const String& ANom, bool AValue);
    bool GetCheckBoxEnabled(const String& ANom) const;
    void SetCheckBoxEnabled(const String& ANom, bool AValue);
    TNotifyEvent GetCheckBoxOnClick(const String& ANom) const;
    void SetCheckBoxOnClick(const String& ANom, TNotifyEvent AValue);
    uint32_t NbCheckBox() const;
    String GetNomIemeCheckBoxVisible(uint32_t AIeme) const;

    // Changes made straight on the frame skip the fit that the companion's own setters do.
    TFrameNCheckBox* Frame() const { return FFrameNCheck; }

private:
    // A byte rather than the frame's enumeration, which cannot be named while its class is only
    // declared.
    void SetTexte(uint8_t ANumero, const String& AValue);

    // The box that owns this companion, kept to fit its size after a change.
    TKtCustomBoiteDeDialogue* FParent;
    // Owned by the box, as a component; the companion must not free it.
    TFrameNCheckBox* FFrameNCheck;
};

// INCheckBoxable through a box's companion.
class TNCheckBoxableDelegue : public virtual INCheckBoxable {
public:
    // These forwarders use the companion without a null test, so none may be called before the
    // box's constructor has finished.
    String GetTexteMessage() override { return NCheckBox()->TexteMessage(); }
    String GetTexteQuestion() override { return NCheckBox()->TexteQuestion(); }
    String GetTexteCheckBoxBas() override { return NCheckBox()->TexteCheckBoxBas(); }
    String GetTitreMessage() override { return NCheckBox()->TitreMessage(); }
    String GetTitreQuestion() override { return NCheckBox()->TitreQuestion(); }
    void SetTexteMessage(const String& AValue) override { NCheckBox()->SetTexteMessage(AValue); }
    void SetTexteQuestion(const String& AValue) override { NCheckBox()->SetTexteQuestion(AValue); }
    void SetTexteCheckBoxBas(const String& AValue) override {
        NCheckBox()->SetTexteCheckBoxBas(AValue);
    }
    void SetTitreMessage(const String& AValue) override { NCheckBox()->SetTitreMessage(AValue); }
    void SetTitreQuestion(const String& AValue) override { NCheckBox()->SetTitreQuestion(AValue); }
    bool GetDisplayHTML() override { return NCheckBox()->DisplayHTML(); }
    void SetDisplayHTML(bool AValue) override { NCheckBox()->SetDisplayHTML(AValue); }
    bool GetCheckBoxBasChecked() override { return NCheckBox()->CheckBoxBasChecked(); }
    void SetCheckBoxBasChecked(bool AValue) override { NCheckBox()->SetCheckBoxBasChecked(AValue); }
    bool GetCheckBoxBasEnabled() override { return NCheckBox()->CheckBoxBasEnabled(); }
    void SetCheckBoxBasEnabled(bool AValue) override { NCheckBox()->SetCheckBoxBasEnabled(AValue); }
    bool GetCheckBoxChecked(const String& ANom) override {
        return NCheckBox()->GetCheckBoxChecked(ANom);
    }
    bool GetCheckBoxEnabled(const String& ANom) override {
        return NCheckBox()->GetCheckBoxEnabled(ANom);
    }
    TNotifyEvent GetCheckBoxOnClick(const String& ANom) override {
        return NCheckBox()->GetCheckBoxOnClick(ANom);
    }
    void SetCheckBoxChecked(const String& ANom, bool AValue) override {
        NCheckBox()->SetCheckBoxChecked(ANom, AValue);
    }
    void SetCheckBoxEnabled(const String& ANom, bool AValue) override {
        NCheckBox()->SetCheckBoxEnabled(ANom, AValue);
    }
    void SetCheckBoxOnClick(const String& ANom, TNotifyEvent AValue) override {
        NCheckBox()->SetCheckBoxOnClick(ANom, std::move(AValue));
    }
    uint32_t GetNbCheckBox() override { return NCheckBox()->NbCheckBox(); }
    String GetNomIemeCheckBoxVisible(uint32_t AIeme) override {
        return NCheckBox()->GetNomIemeCheckBoxVisible(AIeme);
    }
    void AjouterUneCheckBox(const String& ATexte, int32_t ANiveau, const String& ANom,
                            int32_t APosition, bool AChecked, TNotifyEvent AOnClick) override {
        NCheckBox()->AjouterUneCheckBox(ATexte, ANiveau, ANom, APosition, AChecked,
                                        std::move(AOnClick));
    }
    void AjouterUnRadioButton(const String& ATexte, int32_t ANiveau, const String& ANom,
                              int32_t APosition, bool AChecked, TNotifyEvent AOnClick) override {
        NCheckBox()->AjouterUnRadioButton(ATexte, ANiveau, ANom, APosition, AChecked,
                                          std::move(AOnClick));
    }
    void AjouterUnBouton(const String& ATitre, const String& ANom, int32_t APosition,
                         TNotifyEvent AOnClick) override {
        NCheckBox()->AjouterUnBouton(ATitre, ANom, APosition, std::move(AOnClick));
    }
    // Lends the companion, which the box keeps and frees. It must not be null once the box is
    // built.
    virtual TKtCustomNCheckBox* NCheckBox() const = 0;

protected:
    // A new frame without owner: the box takes it over once built.
    static TFrameNCheckBox* CreerFrame();
};

// The general dialog box with the message frame as content and a title chosen by the caller. It is
// not a TKtCustomMessage, so it has neither that class's coloured title nor its waiting queue.
class TKtSkinBoiteDeDialogueNCheckBox : public TKtBoiteDeDialogueGenerale,
                                        public TNCheckBoxableDelegue {
    KT_CLASSE(TKtSkinBoiteDeDialogueNCheckBox, TKtBoiteDeDialogueGenerale)
public:
    TKtSkinBoiteDeDialogueNCheckBox(TComponent* AOwner, TKtBDBoutons ABoutons,
                                    const String& ATitre);
    ~TKtSkinBoiteDeDialogueNCheckBox() override;
    TKtCustomNCheckBox* NCheckBox() const override { return FNCheckBox.get(); }

protected:
    // Gives this box the same hook that the confirmation and information boxes inherit from
    // TKtCustomMessage, so that a derived box adds its own setup in one way for all three.
    void ApresConstructionBoite() override { InitialiserApparence(); }
    // Nothing to set up here; the variant with a delay overrides it to make its delay object.
    virtual void InitialiserApparence() {}

private:
    // Null until the base constructor has returned, because Adopter needs the finished base to
    // fetch the frame from.
    std::unique_ptr<TKtCustomNCheckBox> FNCheckBox;
};

// A confirmation with the frame as content; its colour, icon and queueing come from
// TKtConfirmation, and the caller picks all the buttons.
class TKtConfirmationNCheckBox : public TKtConfirmation, public TNCheckBoxableDelegue {
    KT_CLASSE(TKtConfirmationNCheckBox, TKtConfirmation)
public:
    TKtConfirmationNCheckBox(TComponent* AOwner, TKtBDBoutons ABoutons);
    ~TKtConfirmationNCheckBox() override;
    TKtCustomNCheckBox* NCheckBox() const override { return FNCheckBox.get(); }

private:
    // Frees the companion only; the frame is freed by the box as its owner.
    std::unique_ptr<TKtCustomNCheckBox> FNCheckBox;
};

// The caller's buttons plus "&Fermer".
class TKtInformationNCheckBox : public TKtInformation, public TNCheckBoxableDelegue {
    KT_CLASSE(TKtInformationNCheckBox, TKtInformation)
public:
    // Without ABoutons the box has the close button alone. Being explicit, it cannot turn a bare
    // component pointer into a box unnoticed.
    explicit TKtInformationNCheckBox(TComponent* AOwner, TKtBDBoutons ABoutons = {});
    ~TKtInformationNCheckBox() override;
    TKtCustomNCheckBox* NCheckBox() const override { return FNCheckBox.get(); }

private:
    // Built after the base, from the content the base was given, and released before it.
    std::unique_ptr<TKtCustomNCheckBox> FNCheckBox;
};
