#pragma once
// The description of the operating system, as the logs and the diagnostics give it.

#include "platform/rtl/Chaines.h"

struct TypeInfoOS {
    // The major, minor and build numbers joined with "." (the kernel's release here).
    String Version;
    // At most 128 characters; always empty here.
    String ServicePack;
    // "VER_NT_WORKSTATION", "VER_NT_DOMAIN_CONTROLLER", "VER_NT_SERVER", or the number as
    // 8 hexadecimal digits.
    String ProductType;
    // "PROCESSOR_ARCHITECTURE_INTEL", "..._IA64", "..._AMD64", or the number as 8
    // hexadecimal digits.
    String ProcesseurArchitecture;
    // Copied from the restrictions.
    String VersionWine;
    String SystemeHoteWine;
    String VersionSystemeHoteWine;

    // Queries the system; nothing is filled when the version query fails.
    void Remplir();
    // "Version=...;ServicePack=...;Type=...;ArchitectureProcesseur=..." then each non-empty
    // Wine string as ";VersionWine=...", ";SystemeHoteWine=...", ";VersionSystemeHoteWine=...".
    String EnChaine() const;
};

namespace InfosSysteme {

// The text of a product type and of a native architecture number.
String TexteTypeProduit(uint32_t AType);
String TexteArchitectureProcesseur(uint32_t AArchitecture);

// Filled once per process, on first use, and cached.
TypeInfoOS InfoOS();
String InfoOSEnChaine();

} // namespace InfosSysteme
