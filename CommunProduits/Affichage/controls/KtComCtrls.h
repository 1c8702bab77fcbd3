#pragma once
// The toolkit's single-line edit. Stands in over the class library's edit until the
// toolkit's skinned edit base exists: the fixed height of the toolkit's edits only.

#include "platform/vcl/Saisies.h"

#include <cstdint>

class TKtCustomEdit : public TCustomEdit {
    KT_CLASSE(TKtCustomEdit, TCustomEdit)
public:
    explicit TKtCustomEdit(TComponent* AOwner);
};

class TKtEdit : public TKtCustomEdit {
    KT_CLASSE(TKtEdit, TKtCustomEdit)
public:
    using TKtCustomEdit::TKtCustomEdit;
};

namespace KtComCtrls {

// The height of every edit of the toolkit at 96 dpi; forms scale it with their controls.
constexpr int32_t HauteurParDefaut96 = 20;

} // namespace KtComCtrls
