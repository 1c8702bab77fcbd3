#pragma once
// The service control manager as the system's logic asks it: whether a service is installed,
// and its current state. The store itself is platform/system/GestionnaireServices.h.

#include "platform/rtl/Chaines.h"

#include <cstdint>

class TServiceControlManager {
public:
    static bool ServiceNTEstInstalle(const String& ANom);
    // 4 running, 1 stopped; 0 when the service cannot be opened (none has the name).
    static uint32_t EtatDuServiceNT(const String& ANom);
};
