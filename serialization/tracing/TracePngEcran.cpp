/*
 * Collects what the screen drawing code reports into one table keyed by kind, and gives the debug
 * views the icon names to label it with. The three Trace calls meet in Tracer, which filters
 * values before storing them. Table and names live between Initialiser and Finaliser, while the
 * registered builder outlives Finaliser, so a later Initialiser builds the names again.
 */
#include "serialization/tracing/TracePngEcran.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/ListeChaines.h"
#include "serialization/options/OptionsLibrairies.h"

#include <memory>

namespace {

std::unique_ptr<TDebuggerListeImage::TTableTraces> gTraces;
std::unique_ptr<TStringList> gNomsIcones;
TracePngEcran::TFabriqueNomsIcones gFabriqueNomsIcones = nullptr;

// The table's existence stands for the unit being initialised: a builder registered earlier is
// merely remembered, and Initialiser calls here again.
void ChargerNomsIcones() {
    // Without a builder the labels keep the bare code.
    if (gTraces) gNomsIcones.reset(gFabriqueNomsIcones ? gFabriqueNomsIcones() : nullptr);
}

void Tracer(TDebuggerListeImage::TDebugType AGenre, const String& AValeur) {
    if (!OptionsLibrairiesCourantes.EspionStructureKorva) return;
    if (AValeur.empty() || AValeur == String(1, u'\0')) return;
    if (!gTraces) return; // outside the unit's life
    (*gTraces)[AGenre].Ajouter(AValeur);
}

} // namespace

void TDebuggerListeImage::TraceImgRessource(const String& ANom) {
    Tracer(dtPng, ANom);
}

void TDebuggerListeImage::TraceTexteBrut(const String& ATexte) {
    Tracer(dtTextBrut, ATexte);
}

void TDebuggerListeImage::TraceTessFontChar(const String& ACaracteres) {
    Tracer(dtTessChar, ACaracteres);
}

void TDebuggerListeImage::Reset() {
    if (gTraces) gTraces->clear();
}

const TDebuggerListeImage::TTableTraces* TDebuggerListeImage::Traces() {
    return gTraces.get();
}

const TStringList* TDebuggerListeImage::NomsIcones() {
    return gNomsIcones.get();
}

String TDebuggerListeImage::LibelleCaractere(Char ACaractere) {
    // Code 65 gives "#0041"; the first entry with that code adds its name.
    String libelle = Format(u"#%.4x", {static_cast<int32_t>(ACaractere)});
    if (gNomsIcones)
        for (int i = 0; i < gNomsIcones->Count(); ++i)
            if (ObjetVersEntier(gNomsIcones->Objects(i)) == ACaractere)
                return libelle + u" " + gNomsIcones->Strings(i);
    return libelle;
}

void TracePngEcran::Initialiser() {
    // The table comes first, because ChargerNomsIcones does nothing without it.
    gTraces = std::make_unique<TDebuggerListeImage::TTableTraces>();
    ChargerNomsIcones();
}

void TracePngEcran::EnregistrerNomsIcones(TFabriqueNomsIcones AFabrique) {
    gFabriqueNomsIcones = AFabrique;
    ChargerNomsIcones();
}

void TracePngEcran::Finaliser() {
    gTraces.reset();
    gNomsIcones.reset();
}
