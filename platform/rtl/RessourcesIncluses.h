#pragma once
// Linux executables have no resource section: KT_RESSOURCE_INCLUSE assembles a file into the
// read-only data of the translation unit that names it and registers it, at start-up, as the
// program's resource ANOM of type ATYPE. AID is a unique identifier of the file; ACHEMIN its
// absolute path, given by the build (which must also rebuild the unit when the file changes).

#include "platform/rtl/FluxRessource.h"

#include <cstddef>
#include <cstdint>

#define KT_RESSOURCE_INCLUSE(AID, ANOM, ATYPE, ACHEMIN)                                            \
    __asm__(".pushsection .rodata\n"                                                               \
            ".balign 16\n"                                                                         \
            ".globl kt_ressource_" #AID "\n"                                                       \
            "kt_ressource_" #AID ":\n"                                                             \
            ".incbin \"" ACHEMIN "\"\n"                                                            \
            ".globl kt_ressource_fin_" #AID "\n"                                                   \
            "kt_ressource_fin_" #AID ":\n"                                                         \
            ".popsection\n");                                                                      \
    extern "C" const uint8_t kt_ressource_##AID[];                                                 \
    extern "C" const uint8_t kt_ressource_fin_##AID[];                                             \
    namespace {                                                                                    \
    const bool kt_ressource_enregistree_##AID = [] {                                               \
        plateforme::EnregistrerRessource(                                                          \
            ANOM, ATYPE, kt_ressource_##AID,                                                       \
            static_cast<size_t>(kt_ressource_fin_##AID - kt_ressource_##AID));                     \
        return true;                                                                               \
    }();                                                                                           \
    }
