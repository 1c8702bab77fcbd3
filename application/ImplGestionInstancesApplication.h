#pragma once
// How many copies of one application may run at once on a workstation: numbered places held
// as named semaphores, and a registered message by which a refused copy tells the running
// ones. A place is held until the object goes; a copy that dies frees it.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <memory>

class IInformationApplication;
namespace plateforme {
class TSemaphoreNomme;
}

extern const TChaineRessource
    RS_InstanceUnique; // "Cette application ne peut être lancée qu'une seule fois sur ce poste."
extern const TChaineRessource
    RS_InstancesMultiples; // "Cette application ne peut être lancée que %d fois sur ce poste."

class IGestionInstancesApplication : public virtual IInterface {
    KT_INTERFACE(IGestionInstancesApplication, "{F8D63F24-72CB-4558-9E87-E9A09D0FEA02}")
public:
    virtual String GetNom() = 0;
    virtual uint32_t GetMessage() = 0;
    // Takes the first free one of places 1 to ANombre; false when all are taken.
    virtual bool Reserver(int32_t ANombre) = 0;
    // Takes a place, or gives the French reason of the refusal and, with ANotifier, tells
    // the running copies (the message, with this process's session as wParam).
    virtual bool VerifierInstances(int32_t ANombreMax, String& AMessage, bool ANotifier) = 0;
    // Whether one of places 1 to ANombre is taken.
    virtual bool InstanceExiste(int32_t ANombre) = 0;
};

class TGestionInstancesApplication : public TObjetInterfacable,
                                     public virtual IGestionInstancesApplication {
    KT_CLASSE(TGestionInstancesApplication, TObjetInterfacable)
public:
    // AGlobal: one limit for the machine, else one per session (the user's own objects).
    TGestionInstancesApplication(IInformationApplication* AInformationApplication, bool AGlobal,
                                 int32_t ANombreNumeros, const String& ASuffixe);
    ~TGestionInstancesApplication() override;

    String GetNom() override { return FNom; }
    uint32_t GetMessage() override { return FMessage; }
    bool Reserver(int32_t ANombre) override;
    bool VerifierInstances(int32_t ANombreMax, String& AMessage, bool ANotifier) override;
    bool InstanceExiste(int32_t ANombre) override;

    // The name of the place held, "" when none.
    String NomPlace() const;
    // The name of place I (from 1).
    String NomPlaceNumero(int32_t AIndice) const;

private:
    String FNom;
    uint32_t FMessage = 0;
    std::unique_ptr<plateforme::TSemaphoreNomme> FSemaphore;
};
