#pragma once
// The servers' event journal files, as the console administers them.

#include "platform/rtl/Interfaces.h"

class IAdminJournalEvenement : public virtual IInterface {
    KT_INTERFACE(IAdminJournalEvenement, "{24A6FF4A-5EB8-4B68-8A9A-7972CABB2CAF}")
public:
    // The folder that holds the journal files.
    virtual String DossierJournaux() = 0;
};
