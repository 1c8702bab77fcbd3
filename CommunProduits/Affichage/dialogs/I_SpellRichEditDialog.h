#pragma once
// The factory of the spell-checking correction dialog, as the component-services holder
// hands it out; its operations come with the dialog.

#include "platform/rtl/Interfaces.h"

class IInstanciateurSpellRichEditDialog : public virtual IInterface {
    KT_INTERFACE(IInstanciateurSpellRichEditDialog, "{2A6EE5C1-74F9-4F95-B31F-3E9C325E9847}")
};
