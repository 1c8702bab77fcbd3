#pragma once
// Stand-in of the settings of the network search for servers over UDP, only registered by
// the console until the search comes: the defaults it is created with are its settings; it
// reads and writes nothing of its parameter file.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <vector>

class IPersistanceParametresApplicatif;

struct TypeParametresRechercheUDPClient {
    uint16_t PortUDP = 0;
    std::vector<uint8_t> AdresseMulticastIPv4;
    std::vector<uint8_t> AdresseMulticastIPv6;

    static TypeParametresRechercheUDPClient Create(uint16_t APortUDP);
};

class IParametresRechercheUDP : public virtual IInterface {
    KT_INTERFACE(IParametresRechercheUDP, "{51342C3F-467A-4CB2-8A75-69018AF6CE6D}")
public:
    virtual void SetPortUDP(uint16_t APort) = 0;
    virtual void SetAdresseMulticastIPv4(const std::vector<uint8_t>& AAdresse) = 0;
    virtual void SetAdresseMulticastIPv6(const std::vector<uint8_t>& AAdresse) = 0;
    virtual TypeParametresRechercheUDPClient GetParametres() = 0;
    virtual TypeParametresRechercheUDPClient GetParametresParDefaut() = 0;
};

class TParametresRechercheUDP : public TObjetInterfacable, public virtual IParametresRechercheUDP {
    KT_CLASSE(TParametresRechercheUDP, TObjetInterfacable)
public:
    TParametresRechercheUDP(IPersistanceParametresApplicatif* APersistance,
                            const TypeParametresRechercheUDPClient& ADefauts);
    ~TParametresRechercheUDP() override;

    void SetPortUDP(uint16_t APort) override { FParametres.PortUDP = APort; }
    void SetAdresseMulticastIPv4(const std::vector<uint8_t>& AAdresse) override {
        FParametres.AdresseMulticastIPv4 = AAdresse;
    }
    void SetAdresseMulticastIPv6(const std::vector<uint8_t>& AAdresse) override {
        FParametres.AdresseMulticastIPv6 = AAdresse;
    }
    TypeParametresRechercheUDPClient GetParametres() override { return FParametres; }
    TypeParametresRechercheUDPClient GetParametresParDefaut() override { return FDefauts; }

    IPersistanceParametresApplicatif* Persistance() const { return FPersistance.Get(); }

private:
    Ref<IPersistanceParametresApplicatif> FPersistance;
    TypeParametresRechercheUDPClient FParametres;
    TypeParametresRechercheUDPClient FDefauts;
};
