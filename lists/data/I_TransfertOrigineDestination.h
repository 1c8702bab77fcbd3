#pragma once
// The two-list transfer of the selection lists; its operations come with it.

#include "platform/rtl/Interfaces.h"

class ITransfertOrigineDestination : public virtual IInterface {
    KT_INTERFACE(ITransfertOrigineDestination, "{1FDD3AB9-0B33-4F9B-A143-23041FC1C1DA}")
};
