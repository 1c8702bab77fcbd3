#pragma once
// Whole texts read from streams with byte-order-mark detection, and written to files with
// the encoding's mark.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/FluxRessource.h"

#include <cstdint>

class TEncoding;

// A file opened by its creator with the file-stream modes, read and written as one text.
class TFichierTexte : public TFileStream {
    KT_CLASSE(TFichierTexte, TFileStream)
public:
    using TFileStream::TFileStream;

    // The whole file as text (mark detected; without one, the default encoding, null for
    // the platform's default); gives the file's size in bytes.
    int64_t LireContenu(String& ATexte, const TEncoding* AEncodageDefaut = nullptr);
    // Replaces the whole content by the encoding's mark and the encoded text, atomically
    // (a failed write leaves the old content); an empty text leaves an empty file. Gives
    // the bytes written. A null encoding is the platform's default.
    int64_t EcrireContenu(const String& ATexte, const TEncoding* AEncodage = nullptr);
};

// A byte-array memory stream read as text.
class TFluxMemoireTexte : public TBytesStream {
    KT_CLASSE(TFluxMemoireTexte, TBytesStream)
public:
    using TBytesStream::TBytesStream;
    TFluxMemoireTexte() = default;

    int64_t LireContenu(String& ATexte, const TEncoding* AEncodageDefaut = nullptr);
};

// A module resource read as text.
class TRessourceTexte : public TResourceStream {
    KT_CLASSE(TRessourceTexte, TResourceStream)
public:
    using TResourceStream::TResourceStream;

    int64_t LireContenu(String& ATexte, const TEncoding* AEncodageDefaut = nullptr);
};

namespace FluxTexte {

// The whole stream as text; the detected encoding is freed unless it is the default given
// or a standard one. Gives the stream's size (mark included).
int64_t LireTexteFlux(TStream* AFlux, String& ATexte, const TEncoding* AEncodageDefaut);
// The same, leaving the detected encoding in the variable (whose previous encoding is freed
// first, unless standard).
int64_t LireTexteFluxEncodage(TStream* AFlux, String& ATexte, const TEncoding* AEncodageDefaut,
                              const TEncoding*& AEncodage);

} // namespace FluxTexte
