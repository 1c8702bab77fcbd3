#pragma once
// The toolkit's password edit: a toolkit edit that hides its text behind a mask character.
// Its text leaves it only as an obfuscated holder, exactly as typed, and can be wiped.

#include "CommunProduits/Affichage/controls/KtComCtrls.h"

struct TypeMotDePasseOffusque;

class TKtEditPassword : public TKtEdit {
    KT_CLASSE(TKtEditPassword, TKtEdit)
public:
    explicit TKtEditPassword(TComponent* AOwner);

    Char CaractereMasque() const { return FCaractereMasque; }
    // Stored and applied as PasswordChar when it differs from the stored one.
    void DefinirCaractereMasque(Char AC);

    // The text as typed (blanks at its ends kept), obfuscated.
    TypeMotDePasseOffusque MotDePasseOffusque() const;
    // The text set from a holder (blanks at its ends as the holder keeps them).
    void AffecterMotDePasse(const TypeMotDePasseOffusque& AMotDePasse);
    // The control's copy overwritten, then the text emptied (the widget's undo history with it).
    void EffacerMotDePasse();

private:
    Char FCaractereMasque = u'*';
};
