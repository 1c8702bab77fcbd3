#include "CommunProduits/Affichage/controls/KtComCtrls.h"

KT_DEFINIR_CLASSE(TKtCustomEdit, TCustomEdit)
KT_DEFINIR_CLASSE(TKtEdit, TKtCustomEdit)

TKtCustomEdit::TKtCustomEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
    SetHeight(KtComCtrls::HauteurParDefaut96);
}
