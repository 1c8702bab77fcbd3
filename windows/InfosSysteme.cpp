#include "windows/InfosSysteme.h"

#include "foundation/system/RestrictionsApiWindows.h"
#include "platform/system/InfosMachine.h"

#include <cstdint>

namespace InfosSysteme {

String TexteTypeProduit(uint32_t AType) {
    switch (AType) {
    case plateforme::VER_NT_WORKSTATION:
        return u"VER_NT_WORKSTATION";
    case plateforme::VER_NT_DOMAIN_CONTROLLER:
        return u"VER_NT_DOMAIN_CONTROLLER";
    case plateforme::VER_NT_SERVER:
        return u"VER_NT_SERVER";
    default:
        return IntToHex(AType, 8);
    }
}

String TexteArchitectureProcesseur(uint32_t AArchitecture) {
    switch (AArchitecture) {
    case plateforme::PROCESSOR_ARCHITECTURE_INTEL:
        return u"PROCESSOR_ARCHITECTURE_INTEL";
    case plateforme::PROCESSOR_ARCHITECTURE_IA64:
        return u"PROCESSOR_ARCHITECTURE_IA64";
    case plateforme::PROCESSOR_ARCHITECTURE_AMD64:
        return u"PROCESSOR_ARCHITECTURE_AMD64";
    default:
        return IntToHex(AArchitecture, 8);
    }
}

TypeInfoOS InfoOS() {
    // Filled on first use; the run time guards that first use.
    static const TypeInfoOS info = [] {
        TypeInfoOS i;
        i.Remplir();
        return i;
    }();
    return info;
}

String InfoOSEnChaine() {
    return InfoOS().EnChaine();
}

} // namespace InfosSysteme

void TypeInfoOS::Remplir() {
    plateforme::TInfosVersionSysteme version;
    if (!plateforme::LireVersionSysteme(version)) return;
    Version = UIntToStr(version.Majeure) + u"." + UIntToStr(version.Mineure) + u"." +
              UIntToStr(version.Build);
    ServicePack = version.ServicePack.substr(0, 128);
    ProductType = InfosSysteme::TexteTypeProduit(version.TypeProduit);
    ProcesseurArchitecture =
        InfosSysteme::TexteArchitectureProcesseur(plateforme::ArchitectureProcesseurNative());
    const TypeRestrictionsApiWindows restrictions = RestrictionsApiWindows::Restrictions();
    VersionWine = restrictions.VersionWine;
    SystemeHoteWine = restrictions.SystemeHoteWine;
    VersionSystemeHoteWine = restrictions.VersionSystemeHoteWine;
}

String TypeInfoOS::EnChaine() const {
    String r = u"Version=" + Version + u";ServicePack=" + ServicePack + u";Type=" + ProductType +
               u";ArchitectureProcesseur=" + ProcesseurArchitecture;
    if (!VersionWine.empty()) r += u";VersionWine=" + VersionWine;
    if (!SystemeHoteWine.empty()) r += u";SystemeHoteWine=" + SystemeHoteWine;
    if (!VersionSystemeHoteWine.empty()) r += u";VersionSystemeHoteWine=" + VersionSystemeHoteWine;
    return r;
}
