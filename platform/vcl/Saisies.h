#pragma once
// The class library's edits over Qt's own widgets: TCustomEdit/TEdit (one line, over
// QLineEdit), TCustomMemo/TMemo (plain lines, over QTextEdit) and the masked edit
// TCustomMaskEdit/TMaskEdit, whose keys go through our mask engine. The text lives in the
// widget; Text, the selection and the EM_ messages read and change it there.

#include "platform/vcl/Controles.h"
#include "platform/vcl/MasqueSaisie.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/AlignementTexte.h"

#include <cstdint>
#include <memory>

enum TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };
enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

// EM_ answers and edit styles the Parts read.
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr uint32_t ES_RIGHT = 0x0002;
constexpr uint32_t ES_CENTER = 0x0001;

class TCustomEdit : public TWinControl {
    KT_CLASSE(TCustomEdit, TWinControl)
    KT_TABLE_MESSAGES(TCustomEdit)
public:
    explicit TCustomEdit(TComponent* AOwner);
    ~TCustomEdit() override;

    void SetText(const String& AValue) override;

    int32_t MaxLength() const { return FMaxLength; }
    virtual void SetMaxLength(int32_t AValue);
    bool ReadOnly() const { return FReadOnly; }
    virtual void SetReadOnly(bool AValue);
    Char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(Char AValue);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase AValue);
    bool NumbersOnly() const { return FNumbersOnly; }
    void SetNumbersOnly(bool AValue) { FNumbersOnly = AValue; }
    const String& TextHint() const { return FTextHint; }
    void SetTextHint(const String& AValue);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment AValue);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle AValue);
    // Selects the whole text when the focus comes by the keyboard.
    bool AutoSelect = true;
    bool HideSelection = true;

    // The selection in UTF-16 units from 0; SelStart is the caret without a selection.
    int32_t SelStart();
    void SetSelStart(int32_t AValue);
    int32_t SelLength();
    void SetSelLength(int32_t AValue);
    String SelText();
    void SetSelText(const String& AValue);
    void SelectAll();
    void ClearSelection();
    void Clear() { SetText(String()); }
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void Undo();
    bool CanUndo();
    // Changed by the user since it was last cleared (setting Text by program does not set it).
    bool Modified();
    void SetModified(bool AValue);

    TNotifyEvent OnChange;

    // Sends WM_PAINT with a canvas over the client area of the Qt widget's painter; true
    // when the message reached this class's handler (the widget then paints itself).
    bool PeindrePeer(TCanvas& ACanevas);

protected:
    void CreerWidget() override;
    void CreateParams(TCreateParams& AParams) override;
    // OnChange; after every change of the text, by the user or the program.
    virtual void Change();
    void KeyPress(Char& AKey) override;
    // The widget's text changed: Text follows, then Change.
    virtual void TexteWidgetChange(const String& ATexte);
    // The text and the selection as the widget holds them (the masked edit shows its own).
    virtual void EcrireWidget(const String& ATexte);
    // A character KeyPress turned into another one: inserted in its place.
    virtual void InsererCaractere(Char AChar);
    void AppliquerApparence();

    void WMChar(TMessage& AMessage);
    void WMGetDlgCode(TMessage& AMessage);
    void WMCut(TMessage& AMessage);
    void WMCopy(TMessage& AMessage);
    void WMPaste(TMessage& AMessage);
    void WMClear(TMessage& AMessage);
    void WMUndo(TMessage& AMessage);
    void EMGetSel(TMessage& AMessage);
    void EMSetSel(TMessage& AMessage);
    void EMReplaceSel(TMessage& AMessage);
    void EMLimitText(TMessage& AMessage);
    void EMSetReadOnly(TMessage& AMessage);
    void EMGetModify(TMessage& AMessage);
    void EMSetModify(TMessage& AMessage);
    void EMCanUndo(TMessage& AMessage);
    void EMScrollCaret(TMessage& AMessage);
    void CMEnter(TMessage& AMessage);
    void CMFontChanged(TMessage& AMessage);
    void CMColorChanged(TMessage& AMessage);
    void CMStyleChanged(TMessage& AMessage);
    // The standard frame of an edit whose frame is asked again (Focus::RecalculerCadre): the
    // client edge of bsSingle, 2 pixels each side, which WM_NCPAINT draws; the Qt widget's
    // own frame is then off and its text kept inside the client area.
    void WMNCCalcSize(TMessage& AMessage);
    void WMNCPaint(TMessage& AMessage);
    void WMPaint(TMessage& AMessage);
    void CMBorderChanged(TMessage& AMessage);

    int32_t FMaxLength = 0;
    bool FReadOnly = false;
    Char FPasswordChar = 0;
    TEditCharCase FCharCase = ecNormal;
    bool FNumbersOnly = false;
    String FTextHint;
    TAlignment FAlignment = taLeftJustify;
    TBorderStyle FBorderStyle = bsSingle;
    // The widget's text is being written by the control itself.
    bool FEcritureInterne = false;
    bool FPeintureNative = false;
};

class TEdit : public TCustomEdit {
    KT_CLASSE(TEdit, TCustomEdit)
public:
    using TCustomEdit::TCustomEdit;
};

// --- memo --------------------------------------------------------------------------------

class TCustomMemo : public TCustomEdit {
    KT_CLASSE(TCustomMemo, TCustomEdit)
    KT_TABLE_MESSAGES(TCustomMemo)
public:
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;

    // The lines of the text (joined by CR LF in Text); changing them changes the text.
    TStrings* Lines() const { return FLines.get(); }
    void SetLines(TStrings* AValue);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool AValue);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle AValue);
    // Enter makes a new line (else it is left to the form's default button); Tab is typed
    // (else it moves the focus).
    bool WantReturns = true;
    bool WantTabs = false;
    // The caret's line and column, from 0.
    TPoint CaretPos();

    void SetMaxLength(int32_t AValue) override;
    void SetReadOnly(bool AValue) override;

protected:
    void CreerWidget() override;
    void KeyPress(Char& AKey) override;
    void EcrireWidget(const String& ATexte) override;
    void InsererCaractere(Char AChar) override;
    void TexteWidgetChange(const String& ATexte) override;

    void WMGetDlgCode(TMessage& AMessage);
    void EMGetSel(TMessage& AMessage);
    void EMSetSel(TMessage& AMessage);
    void EMReplaceSel(TMessage& AMessage);
    void EMLineScroll(TMessage& AMessage);
    void EMScrollCaret(TMessage& AMessage);
    void EMGetLineCount(TMessage& AMessage);
    void EMLineIndex(TMessage& AMessage);
    void EMLineFromChar(TMessage& AMessage);
    void EMLineLength(TMessage& AMessage);
    void EMGetFirstVisibleLine(TMessage& AMessage);
    void WMCut(TMessage& AMessage);
    void WMCopy(TMessage& AMessage);
    void WMPaste(TMessage& AMessage);
    void WMClear(TMessage& AMessage);
    void WMUndo(TMessage& AMessage);
    void EMCanUndo(TMessage& AMessage);
    void EMGetModify(TMessage& AMessage);
    void EMSetModify(TMessage& AMessage);

private:
    friend class TLignesMemo;
    std::unique_ptr<TStrings> FLines;
    bool FWordWrap = true;
    TScrollStyle FScrollBars = ssNone;
};

class TMemo : public TCustomMemo {
    KT_CLASSE(TMemo, TCustomMemo)
public:
    using TCustomMemo::TCustomMemo;
};

// --- masked edit -------------------------------------------------------------------------

// The masked edit's refusal of an incomplete value when it is committed.
class EDBEditError : public Exception {
    KT_EXCEPTION(EDBEditError, Exception)
};
// "Valeur d'entrée incorrecte. Utilisez la touche Échap pour abandonner les modifications"
extern const Char* const RS_SMaskEditErr;

class TCustomMaskEdit : public TCustomEdit {
    KT_CLASSE(TCustomMaskEdit, TCustomEdit)
    KT_TABLE_MESSAGES(TCustomMaskEdit)
public:
    explicit TCustomMaskEdit(TComponent* AOwner);

    const String& EditMask() const { return FEditMask; }
    void SetEditMask(const String& AValue);
    bool IsMasked() const { return FMasque.EstMasque(); }
    // The text as shown, blanks included (Text gives it too).
    String EditText();
    void SetEditText(const String& AValue);
    // Without a mask the plain text; with one, the value (literals as the mask says, empty
    // places as spaces).
    String GetText();
    void SetText(const String& AValue) override;
    // Escape: the text back to what it was when the edit was entered.
    void Reset();
    // Every required place filled, else ValidateError with the caret on the first empty one.
    virtual void ValidateEdit();

protected:
    virtual void ValidateError();
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;
    void KeyPress(Char& AKey) override;
    void TexteWidgetChange(const String& ATexte) override;
    void CMEnter(TMessage& AMessage);
    void CMExit(TMessage& AMessage);
    void WMPaste(TMessage& AMessage);
    void WMCut(TMessage& AMessage);
    void WMClear(TMessage& AMessage);

private:
    void Afficher(int32_t ACurseur, bool AParUtilisateur = false);

    String FEditMask;
    TMasqueSaisie FMasque;
    String FAuDepart;
};

class TMaskEdit : public TCustomMaskEdit {
    KT_CLASSE(TMaskEdit, TCustomMaskEdit)
public:
    using TCustomMaskEdit::TCustomMaskEdit;
};
