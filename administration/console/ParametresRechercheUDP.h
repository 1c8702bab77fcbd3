#pragma once
// The settings of the network search for servers over UDP (port, IPv4 and IPv6 groups),
// kept in the console's parameter file under PARAMETRESCONNEXIONSCLIENT. A stored value that
// is not usable (a group outside its multicast range, a port that is no integer of 1 to
// 65535) is not used, and the element is written again with the settings in force.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <vector>

class IPersistanceParametresApplicatif;
class INoeudXml;
class IDocumentXml;

// The console's defaults: port 55000, groups 239.192.0.48 and ff88::30.
constexpr uint16_t KPortRechercheUDPParDefaut = 55000;

struct TypeParametresRechercheUDPClient {
    uint16_t PortUDP = 0;
    std::vector<uint8_t> AdresseMulticastIPv4;
    std::vector<uint8_t> AdresseMulticastIPv6;

    // That port and the two default groups.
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

    // Each saves when the value changes.
    void SetPortUDP(uint16_t APort) override;
    void SetAdresseMulticastIPv4(const std::vector<uint8_t>& AAdresse) override;
    void SetAdresseMulticastIPv6(const std::vector<uint8_t>& AAdresse) override;
    TypeParametresRechercheUDPClient GetParametres() override { return FParametres; }
    TypeParametresRechercheUDPClient GetParametresParDefaut() override { return FDefauts; }

    IPersistanceParametresApplicatif* Persistance() const { return FPersistance.Get(); }

    void ChargerParametres();
    void EnregistrerParametres();

protected:
    virtual bool EnregistrerApresLecture() { return false; }
    // Sets ARecrire when a stored value was not used.
    virtual void LireXml(const Ref<INoeudXml>& AElement, bool& ARecrire);
    virtual void EcrireXml(const Ref<IDocumentXml>& ADocument, const Ref<INoeudXml>& AElement);

private:
    Ref<IPersistanceParametresApplicatif> FPersistance;
    TypeParametresRechercheUDPClient FParametres;
    TypeParametresRechercheUDPClient FDefauts;
};
