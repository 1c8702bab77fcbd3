#pragma once
// The module resources of the program and the stream that reads one. Linux executables have
// no resource section: the units that embed data register it here at start-up, by name and
// type (names compared without regard to ASCII case, as the platform's resources are).

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Flux.h"

#include <cstddef>
#include <cstdint>

class EResNotFound : public Exception {
    KT_EXCEPTION(EResNotFound, Exception)
};

// The type of raw data resources.
extern const Char* const RT_RCDATA; // "RCDATA"
// The type of bitmap resources (a DIB: the BMP file without its 14-byte header).
extern const Char* const RT_BITMAP; // "BITMAP"
// The type of HTML documents (the translated message boxes' JSON texts among them).
extern const Char* const RT_HTML; // "HTML"

namespace plateforme {

extern const TChaineRessource RS_RessourceNonTrouvee; // "Ressource %s non trouvée"

// Makes a resource known; the bytes must live as long as the program (static data). A
// second registration under the same name and type replaces the first.
void EnregistrerRessource(const String& ANom, const String& AType, const uint8_t* AOctets,
                          size_t ATaille);
void RetirerRessource(const String& ANom, const String& AType);

} // namespace plateforme

// A memory stream over a copy of a resource's bytes.
class TResourceStream : public TMemoryStream {
    KT_CLASSE(TResourceStream, TMemoryStream)
public:
    // Raises EResNotFound "Ressource %s non trouvée" for an unknown name.
    TResourceStream(const String& ANom, const String& AType = RT_RCDATA);
    // The resource of a module (the program's registered ones, or a resource module's, in
    // any language), as ModulesRessources reads it; EResNotFound when the module has none.
    TResourceStream(plateforme::THandleModule AInstance, const String& ANom,
                    const String& AType = RT_RCDATA);

    // A resource is read-only: writing gives 0 bytes (WriteBuffer raises).
    int64_t Write(const void* ABuffer, int64_t ACount) override;
};
