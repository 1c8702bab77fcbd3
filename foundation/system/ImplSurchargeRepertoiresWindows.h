#pragma once
// The folder overrides an application carries: installation folders (or the names
// "CSIDL_COMMON_APPDATA" and "CSIDL_MYDOCUMENTS") paired with the folder that replaces
// the platform's one. CalculDossierSpecial writes them to the machine's registry.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Interfaces.h"

#include <mutex>
#include <utility>
#include <vector>

extern const TChaineRessource RS_SurchargeIntrouvable; // "Élément introuvable"

class ISurchargeRepertoiresWindows : public virtual IInterface {
    KT_INTERFACE(ISurchargeRepertoiresWindows, "{FF8041E9-5993-4B71-9F0B-0012AAB871B3}")
public:
    // Adds a pair; false, and nothing changes, when the name is already held.
    virtual bool AjouterSurcharge(const String& ANom, const String& ADossier) = 0;
    // The names held, in the order they were added.
    virtual std::vector<String> NomsSurcharges() = 0;
    // The folder of a name; EListError RS_SurchargeIntrouvable for an unknown name.
    virtual String DossierSurcharge(const String& ANom) = 0;
};

class TSurchargeRepertoireWindows : public TObjetInterfacable,
                                    public virtual ISurchargeRepertoiresWindows {
    KT_CLASSE(TSurchargeRepertoireWindows, TObjetInterfacable)
public:
    TSurchargeRepertoireWindows();
    ~TSurchargeRepertoireWindows() override;

    bool AjouterSurcharge(const String& ANom, const String& ADossier) override;
    std::vector<String> NomsSurcharges() override;
    String DossierSurcharge(const String& ANom) override;

private:
    // The service is shared by the whole process: the threads of the application reach it.
    std::mutex FVerrou;
    std::vector<std::pair<String, String>> FSurcharges;
};
