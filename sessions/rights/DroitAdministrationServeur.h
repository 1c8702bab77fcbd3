#pragma once
// The rights of a party over an administered server, as the fillers give them to a session
// (registered under the GUID of IDroitAdministrationServeur).

#include "foundation/objects/ObjetInterfacable.h"

#include <cstdint>

class IDroitAdministrationServeur : public virtual IInterface {
    KT_INTERFACE(IDroitAdministrationServeur, "{25E3ADB4-351E-461F-A611-ECC3B2520674}")
public:
    virtual bool AutoriseBit0() = 0;
    virtual bool AutoriseBit1() = 0;
    virtual bool AutoriseBit2() = 0;
    // Asked by the administered-server screens before the operations that require it.
    virtual bool AutoriseBit3() = 0;
    virtual bool AutoriseBit4() = 0;
};

class TDroitAdministrationServeur : public TObjetInterfacable,
                                    public virtual IDroitAdministrationServeur {
    KT_CLASSE(TDroitAdministrationServeur, TObjetInterfacable)
public:
    // Bits 0 to 3.
    static constexpr uint32_t kDroitsParDefaut = 15;

    TDroitAdministrationServeur() : TDroitAdministrationServeur(kDroitsParDefaut) {}
    explicit TDroitAdministrationServeur(uint32_t ADroits)
        : TObjetInterfacable(true), FDroits(ADroits) {}

    bool AutoriseBit0() override { return Bit(0); }
    bool AutoriseBit1() override { return Bit(1); }
    bool AutoriseBit2() override { return Bit(2); }
    bool AutoriseBit3() override { return Bit(3); }
    bool AutoriseBit4() override { return Bit(4); }

    uint32_t Droits() const { return FDroits; }

private:
    bool Bit(int ABit) const { return (FDroits >> ABit & 1u) != 0; }
    uint32_t FDroits;
};

// A distinct class with the default rights.
class TDroitAdministrationServeurSuperAdministrateur : public TDroitAdministrationServeur {
    KT_CLASSE(TDroitAdministrationServeurSuperAdministrateur, TDroitAdministrationServeur)
public:
    TDroitAdministrationServeurSuperAdministrateur() = default;
};
