#pragma once
// Security attributes built from an SDDL text, handed to the platform when the system creates
// named pipes and the objects that guard the files it shares with other accounts.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/system/Sddl.h"

#include <cstdint>

// "Le descripteur de sécurité n'a pas pu être créé [0x%0:.8x] : %1:s"
extern const TChaineRessource RS_DescripteurSecuriteNonCree;

class IDroitsWindows : public virtual IInterface {
    KT_INTERFACE(IDroitsWindows, "{9BAC2093-84CC-42D6-861C-0E9B8FE9867B}")
public:
    virtual plateforme::SECURITY_ATTRIBUTES* AttributsSecurite() = 0;
    virtual plateforme::PSECURITY_DESCRIPTOR DescripteurSecurite() = 0;
    virtual uint32_t TailleDescripteurSecurite() = 0;
};

class TDroitsWindows : public TObjetInterfacable, public virtual IDroitsWindows {
    KT_CLASSE(TDroitsWindows, TObjetInterfacable)
public:
    // Takes over the descriptor (LocalAlloc), freed with the object.
    TDroitsWindows(plateforme::PSECURITY_DESCRIPTOR ADescripteur, uint32_t ATaille,
                   bool AHeritable);
    ~TDroitsWindows() override;

    plateforme::SECURITY_ATTRIBUTES* AttributsSecurite() override;
    plateforme::PSECURITY_DESCRIPTOR DescripteurSecurite() override;
    uint32_t TailleDescripteurSecurite() override;

private:
    plateforme::SECURITY_ATTRIBUTES FAttributs{};
    plateforme::PSECURITY_DESCRIPTOR FDescripteur = nullptr; // LocalAlloc
    uint32_t FTaille = 0;
};

// "D:NO_ACCESS_CONTROL" gives the 40-byte absolute descriptor with a present null DACL; any
// other text the self-relative descriptor of its conversion. Raises EOSError
// RS_DescripteurSecuriteNonCree (the last error and its text) when it cannot be built.
Ref<IDroitsWindows> CreerDroitsWindows(const String& ASddl, bool AHeritable);
