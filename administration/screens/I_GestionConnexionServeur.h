#pragma once
// What the screens and the server entity ask of the manager of a server's connection to its
// data server.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class IGestionConnexionServeur : public virtual IInterface {
    KT_INTERFACE(IGestionConnexionServeur, "{6B927A2F-FD1C-46A9-906A-621795739739}")
public:
    // 2 reconnecting, else 3 connected, else 1.
    virtual uint8_t GetEtatConnexion() = 0;
    virtual uint16_t GetPortTcp() = 0;
    virtual void SetPortTcp(uint16_t APort) = 0;
    virtual String GetAdresseIp() = 0;
    virtual void SetAdresseIp(const String& AAdresse) = 0;
    virtual void AucuneAction() = 0;
    // Connects when not connected, else disconnects.
    virtual void BasculerConnexion() = 0;
};
