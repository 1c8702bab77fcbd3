/*
 * Backs test formatters with byte streams in memory, and swaps language settings by saving them at
 * construction and restoring them at destruction, so nested scopes unwind to the enclosing one's
 * values.
 */
#include "tests/sessions/annexes/EssaisAnnexes.h"

#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Flux.h"
#include "platform/system/LanguesPreferees.h"

#include <cstdlib>

namespace essais {

PObjet<TBinaryFormatter> FormateurAnnexes(const TBytes& AOctets) {
    return PObjet<TBinaryFormatter>(
        Creer<TBinaryFormatter>(TEncoding::UTF8(), Creer<TBytesStream>(AOctets), true));
}

TBytes OctetsEcrits(TBinaryFormatter& AFormateur) {
    // The cast is unchecked: the formatter must stand on a TBytesStream, as FormateurAnnexes
    // builds it.
    return static_cast<TBytesStream*>(AFormateur.GetFlux())->Bytes();
}

TLanguesFixees::TLanguesFixees(const std::vector<uint16_t>& AThread,
                               const std::vector<uint16_t>& AProcessus,
                               const char* ALocaleUtilisateur)
    : FThread(plateforme::LanguesThread()), FProcessus(plateforme::LanguesProcessus()) {
    // Copied before setenv, which may invalidate getenv's pointer.
    if (const char* lcAll = std::getenv("LC_ALL")) FLcAll = lcAll;
    setenv("LC_ALL", ALocaleUtilisateur, 1);
    plateforme::DefinirLanguesThread(AThread);
    plateforme::DefinirLanguesProcessus(AProcessus);
}

TLanguesFixees::~TLanguesFixees() {
    plateforme::DefinirLanguesThread(FThread);
    plateforme::DefinirLanguesProcessus(FProcessus);
    // An LC_ALL that was set but empty is set again; one that was absent is removed.
    if (FLcAll)
        setenv("LC_ALL", FLcAll->c_str(), 1);
    else
        unsetenv("LC_ALL");
}

} // namespace essais
