#pragma once
// The toolkit's password edit: a toolkit edit that hides its text behind a mask character and
// shows an eye in its icon zone while the user types into it; holding the eye down shows the
// password in clear. Its text never leaves it in clear: no copy or cut, even when shown, no
// debug information of its content, and its copy wiped when it is destroyed; it gives it as
// an obfuscated holder, exactly as typed.

#include "CommunProduits/Affichage/base/I_InfoDebug.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "platform/vcl/InterfacesComposants.h"

struct TypeMotDePasseOffusque;

class TKtEditPassword : public TKtEdit, public TInterfacesComposant, public virtual IInfoDebug {
    KT_CLASSE(TKtEditPassword, TKtEdit)
    KT_TABLE_MESSAGES(TKtEditPassword)
public:
    // '*', and the eye glyph in the standard text colour.
    explicit TKtEditPassword(TComponent* AOwner);
    ~TKtEditPassword() override;

    Char CaractereMasque() const { return FCaractereMasque; }
    // Stored and applied as PasswordChar when it differs from the stored one.
    void DefinirCaractereMasque(Char AC);
    // The eye is held down and the text shown in clear.
    bool EnClair() const { return FEnClair; }

    // The text as typed (blanks at its ends kept), obfuscated.
    TypeMotDePasseOffusque MotDePasseOffusque() const;
    // The text set from a holder (blanks at its ends as the holder keeps them).
    void AffecterMotDePasse(const TypeMotDePasseOffusque& AMotDePasse);
    // The control's copy overwritten, then the text emptied (the widget's undo history with it).
    void EffacerMotDePasse();

    // What the control inspector shows: the kind of field, never its content.
    std::unique_ptr<TypeDicoDebug> GetInfosDebug(TypesDebugGenerique AGenres) override;

protected:
    // Only while the user is in a non-empty field.
    bool ButtonVisible() override;
    void DoButtonDown() override;
    void DoButtonUp() override;
    // The frame drawn again, so that the eye follows the first and the last character.
    void Change() override;
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;
    void KeyPress(Char& AKey) override;
    void WMCopierCouper(TMessage& AMessage);
    void WMContextMenu(TMessage& AMessage);

private:
    void CurseurEnFin();

    Char FCaractereMasque = u'*';
    // 0: the eye.
    uint8_t FModeIcone = 0;
    bool FEnClair = false;
};
