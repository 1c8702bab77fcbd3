#pragma once
// The version of an executable. Linux has no version resource: the build links into every
// executable an ELF note (cmake kt_section_version) holding the four numbers of the
// project's version, and reading a file's version reads that note from its section headers.
// The reader trusts nothing in the file: every offset and size is checked against the file,
// so a truncated or hostile file gives "no version", never a crash.

#include "platform/rtl/Chaines.h"

#include <cstdint>

namespace plateforme {

// Where the build puts the numbers: section, note name and note type.
inline constexpr const char* kNomSectionVersion = ".note.vellary.version";
inline constexpr const char* kNomNoteVersion = "Vellary";
constexpr uint32_t kTypeNoteVersion = 1;

// The platform's 52-byte fixed file information: the file and product versions as two
// 32-bit words each (high word first), the rest as the platform defines them.
struct TInfosFixesFichier {
    uint32_t Signature = 0;
    uint32_t VersionStructure = 0;
    uint32_t VersionFichierMS = 0;
    uint32_t VersionFichierLS = 0;
    uint32_t VersionProduitMS = 0;
    uint32_t VersionProduitLS = 0;
    uint32_t MasqueIndicateurs = 0;
    uint32_t Indicateurs = 0;
    uint32_t SystemeFichier = 0;
    uint32_t TypeFichier = 0;
    uint32_t SousTypeFichier = 0;
    uint32_t DateFichierMS = 0;
    uint32_t DateFichierLS = 0;
};
static_assert(sizeof(TInfosFixesFichier) == 52);

constexpr uint32_t kSignatureInfosFixes = 0xFEEF04BDu;
constexpr uint32_t kVersionStructureInfosFixes = 0x00010000u;
constexpr uint32_t kTypeFichierApplication = 1;

// The codes a failed reading gives, numbered as the platform's version functions give them.
constexpr uint32_t ERROR_BAD_FORMAT = 11;
constexpr uint32_t ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;

// Reads the version note of the file into the fixed information (file and product
// versions alike). False with the error code when the file cannot be read (the mapped
// errno), is not a 64-bit ELF file or is malformed (ERROR_BAD_FORMAT), or carries no valid
// note (ERROR_RESOURCE_TYPE_NOT_FOUND).
bool LireInfosVersionElf(const String& AFichier, TInfosFixesFichier& AInfos, uint32_t& ACodeErreur);

// The system's text for a code of the reading above: the two codes of our own, else the
// common table's text.
String TexteErreurVersion(uint32_t ACode);

// A module handle: one that the dynamic loader gave (dlopen); null stands for the program
// itself, as it does for the platform's module functions.
using HMODULE = void*;

// The full path of the running executable (/proc/self/exe).
String CheminExecutable();
// The full path of the module's file; the executable's for null or the program's handle.
String NomFichierModule(HMODULE AModule);

} // namespace plateforme
