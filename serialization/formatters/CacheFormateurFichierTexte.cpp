#include "serialization/formatters/CacheFormateurFichierTexte.h"

#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/system/InfosFichier.h"
#include "serialization/formats/FormateurTexte.h"

TCacheFormateurFichierTexte::TCacheFormateurFichierTexte(const String& AEntete)
    : FEntete(AEntete) {}

TCacheFormateurFichierTexte::~TCacheFormateurFichierTexte() {
    LibererFormateur();
}

void TCacheFormateurFichierTexte::LibererFormateur() {
    FNomFichier.clear();
    FreeAndNil(FFormateur);
}

IFormatter* TCacheFormateurFichierTexte::GetFormateur(const String& ANomFichier) {
    return GetFormateurTexte(ANomFichier);
}

TFormateurTexte* TCacheFormateurFichierTexte::GetFormateurTexte(const String& ANomFichier) {
    if (FFormateur != nullptr && ANomFichier == FNomFichier) return FFormateur;
    LibererFormateur();
    // Readers may follow the file while it is written; no other writer may open it.
    // An existing file is appended to, never truncated.
    TFileStream* flux =
        plateforme::EntreeExiste(ANomFichier)
            ? Creer<TFileStream>(ANomFichier, fmOpenWrite | fmShareDenyWrite)
            : Creer<TFileStream>(ANomFichier, fmCreate | fmExclusive | fmShareDenyWrite);
    try {
        flux->Seek(0, soEnd);
    } catch (...) {
        flux->Free();
        throw;
    }
    // From here the formatter owns the stream.
    FFormateur = Creer<TFormateurTexte>(TEncoding::UTF8(), flux, true, FEntete, String(u"  "));
    FNomFichier = ANomFichier;
    return FFormateur;
}
