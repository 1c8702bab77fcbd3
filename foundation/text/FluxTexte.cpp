/*
 * Turns whole streams into strings and strings into files. The three LireContenu methods share
 * LireTexteFlux, which lets LireTexteFluxEncodage detect the encoding and decode, then settles
 * whether the detected encoding is freed. EcrireContenu goes the other way and joins mark and
 * encoded text in one block before it replaces the file's content.
 */
#include "foundation/text/FluxTexte.h"

#include "foundation/text/Encodage.h"
#include "platform/rtl/CodageTexte.h"

#include <vector>

KT_DEFINIR_CLASSE(TFichierTexte, TFileStream)
KT_DEFINIR_CLASSE(TFluxMemoireTexte, TBytesStream)
KT_DEFINIR_CLASSE(TRessourceTexte, TResourceStream)

namespace FluxTexte {

namespace {

const TEncoding* OuDefaut(const TEncoding* e) {
    return e != nullptr ? e : TEncoding::Default();
}

} // namespace

int64_t LireTexteFluxEncodage(TStream* AFlux, String& ATexte, const TEncoding* AEncodageDefaut,
                              const TEncoding*& AEncodage) {
    AFlux->Seek(0, soBeginning);
    const int64_t taille = AFlux->Size();
    ATexte.clear();
    // An empty stream returns before AEncodage is touched, so the caller's variable keeps its
    // previous encoding.
    if (taille <= 0) return 0;
    std::vector<Byte> octets(static_cast<size_t>(taille));
    AFlux->ReadBuffer(octets.data(), taille);
    Encodage::LibererEncodage(AEncodage);
    const Integer marque = Encodage::DetecterEncodage(octets, AEncodage, OuDefaut(AEncodageDefaut));
    // A 10-byte UTF-8 stream with its 3-byte mark has only the 7 bytes after the mark decoded,
    // while the size returned stays 10.
    ATexte =
        AEncodage->GetString(octets.data() + marque, octets.size() - static_cast<size_t>(marque));
    return taille;
}

int64_t LireTexteFlux(TStream* AFlux, String& ATexte, const TEncoding* AEncodageDefaut) {
    const TEncoding* detecte = nullptr;
    int64_t taille;
    try {
        taille = LireTexteFluxEncodage(AFlux, ATexte, AEncodageDefaut, detecte);
    } catch (...) {
        // The default is not this function's to free, so only a different detected encoding is
        // released, after a failure as after a success.
        if (detecte != OuDefaut(AEncodageDefaut)) Encodage::LibererEncodage(detecte);
        throw;
    }
    if (detecte != OuDefaut(AEncodageDefaut)) Encodage::LibererEncodage(detecte);
    return taille;
}

} // namespace FluxTexte

int64_t TFichierTexte::LireContenu(String& ATexte, const TEncoding* AEncodageDefaut) {
    return FluxTexte::LireTexteFlux(this, ATexte, AEncodageDefaut);
}

int64_t TFichierTexte::EcrireContenu(const String& ATexte, const TEncoding* AEncodage) {
    std::vector<uint8_t> bloc;
    if (!ATexte.empty()) {
        const TEncoding* e = AEncodage != nullptr ? AEncodage : TEncoding::Default();
        bloc = e->GetPreamble();
        const std::vector<uint8_t> texte = e->GetBytes(ATexte);
        bloc.insert(bloc.end(), texte.begin(), texte.end());
    }
    RemplacerContenu(bloc.data(), static_cast<int64_t>(bloc.size()));
    return static_cast<int64_t>(bloc.size());
}

int64_t TFluxMemoireTexte::LireContenu(String& ATexte, const TEncoding* AEncodageDefaut) {
    return FluxTexte::LireTexteFlux(this, ATexte, AEncodageDefaut);
}

int64_t TRessourceTexte::LireContenu(String& ATexte, const TEncoding* AEncodageDefaut) {
    return FluxTexte::LireTexteFlux(this, ATexte, AEncodageDefaut);
}
