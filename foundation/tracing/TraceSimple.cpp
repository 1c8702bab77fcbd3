/*
 * Keeps named traces in a process-wide list and appends their lines to files. The writing paths,
 * control messages included, end in EcrireLigne, which swallows exceptions. Calls by name look the
 * trace up with Trouver and hand the result, null when not found, to the free functions, which
 * ignore null. Finaliser deletes the traces still listed, so a trace that may live until then has
 * to be allocated with new.
 */
#include "foundation/tracing/TraceSimple.h"

#include "foundation/tracing/Trace.h"
#include "platform/rtl/Dossiers.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/system/InfosFichier.h"

#include <algorithm>
#include <string>
#include <vector>

KT_DEFINIR_CLASSE(TTraceSimple, TObject)

namespace TraceSimple {
KT_CHAINE_RESSOURCE(RS_TraceActivee, u"Trace activée (%d).");
KT_CHAINE_RESSOURCE(RS_TraceDesactivee, u"Trace désactivée.");
} // namespace TraceSimple

namespace {

// Live traces in creation order; not owned, not guarded (one thread uses them).
std::vector<TTraceSimple*>* listeTraces = nullptr;

// Created at first use, so a trace constructed during another unit's static initialisation finds a
// list. It lasts until Finaliser, not until static destruction.
std::vector<TTraceSimple*>& Liste() {
    if (listeTraces == nullptr) listeTraces = new std::vector<TTraceSimple*>();
    return *listeTraces;
}

} // namespace

TTraceSimple::TTraceSimple(const String& ANomTrace, const String& ANomFichier, bool ADatee,
                           int ANbNiveaux, bool ATracesControle)
    : FNomTrace(ANomTrace), FNomFichierTrace(ANomFichier), FNbNiveaux(ANbNiveaux),
      FTraceDatee(ADatee), FTracesControle(ATracesControle) {
    Liste().push_back(this);
}

TTraceSimple::~TTraceSimple() {
    // Inside this destructor the virtual GetNomFichier resolves to this class's version. A derived
    // class with its own file name has to call Desactiver in its own destructor for the closing
    // message to reach that file.
    Desactiver();
    if (listeTraces != nullptr) {
        auto position = std::find(listeTraces->begin(), listeTraces->end(), this);
        if (position != listeTraces->end()) listeTraces->erase(position);
    }
}

String TTraceSimple::GetNomFichier() {
    return FNomFichierTrace;
}

void TTraceSimple::ChangementActivation(int AAncienNiveau, int ANouveauNiveau) {
    // Setting the level already in force writes nothing.
    if (!FTracesControle || AAncienNiveau == ANouveauNiveau) return;
    if (ANouveauNiveau <= 0)
        EcrireLigne(TraceSimple::RS_TraceDesactivee);
    else
        EcrireLigne(Format(TraceSimple::RS_TraceActivee, {ANouveauNiveau}));
}

void TTraceSimple::Activer(int ANiveau) {
    const int ancien = FNiveauActivation;
    // Stored before the notification, so an override of ChangementActivation already reads the new
    // level from NiveauActivation().
    FNiveauActivation = ANiveau;
    ChangementActivation(ancien, ANiveau);
}

void TTraceSimple::Desactiver() {
    // Makes a second call harmless: the destructor adds no second message after an explicit
    // Desactiver.
    if (FNiveauActivation == 0) return;
    // Written directly, without ChangementActivation, so overrides are not told of this change. A
    // negative level goes back to 0 without a message.
    if (FTracesControle && FNiveauActivation >= 1) EcrireLigne(TraceSimple::RS_TraceDesactivee);
    FNiveauActivation = 0;
}

void TTraceSimple::Tracer(const String& ATexte, int ANiveau) {
    // A level 2 text is written at activation 2 or 3 but not at 1. A text of level 0 passes even
    // while the trace is inactive.
    if (FNiveauActivation >= ANiveau) EcrireLigne(ATexte);
}

void TTraceSimple::FormatterEtTracer(std::u16string_view AFormat,
                                     std::initializer_list<TVarRec> AArguments, int ANiveau) {
    if (FNiveauActivation < ANiveau) return;
    try {
        EcrireLigne(Format(AFormat, AArguments));
    } catch (...) {
        // A bad format must not disturb the caller either.
    }
}

void TTraceSimple::TracerSi(const String& ATexte, bool ACondition, int ANiveau) {
    if (ACondition) Tracer(ATexte, ANiveau);
}

TTraceSimple* TTraceSimple::Trouver(const String& ANomTrace) {
    if (listeTraces == nullptr) return nullptr;
    // The list is in creation order, so of two traces with the same name the older one is found.
    for (TTraceSimple* trace : *listeTraces)
        if (trace->FNomTrace == ANomTrace) return trace;
    return nullptr;
}

void TTraceSimple::Activer(const String& ANomTrace, int ANiveau) {
    // The namespace has to be written: a plain Activer would find only the members of the class,
    // none of which takes a trace pointer.
    TraceSimple::Activer(Trouver(ANomTrace), ANiveau);
}

void TTraceSimple::Tracer(const String& ANomTrace, const String& ATexte, int ANiveau) {
    TraceSimple::Tracer(Trouver(ANomTrace), ATexte, ANiveau);
}

void TTraceSimple::FormatterEtTracer(const String& ANomTrace, std::u16string_view AFormat,
                                     std::initializer_list<TVarRec> AArguments, int ANiveau) {
    TraceSimple::FormatterEtTracer(Trouver(ANomTrace), AFormat, AArguments, ANiveau);
}

void TTraceSimple::EcrireLigne(const String& ATexte) {
    try {
        const String nomFichier = GetNomFichier();
        uint16_t mode = fmOpenReadWrite | fmShareDenyWrite;
        if (!plateforme::EntreeExiste(nomFichier)) {
            const size_t barre = nomFichier.rfind(u'/');
            // A name without a slash, or with its only slash in front as in "/trace.log", has no
            // folder to create. If the folders cannot be created the line is dropped.
            if (barre != String::npos && barre > 0 &&
                !plateforme::CreerDossiers(nomFichier.substr(0, barre)))
                return;
            mode = fmCreate | fmShareDenyWrite;
        }
        // Other processes are denied writing while this stream is open. When the opening fails the
        // line is lost, with no second attempt.
        TFileStream flux(nomFichier, mode);
        flux.Seek(0, soEnd);
        // One space per level, as this class has no indentation size. Line breaks inside the text
        // are left as they are, without indentation.
        const String indentation(static_cast<size_t>(FNiveauIndentation), u' ');
        const String ligne =
            FTraceDatee ? Format(u"%s : %s%s\r\n", {Trace::FormaterDateLongue(Trace::Maintenant()),
                                                    indentation, ATexte})
                        : Format(u"%s%s\r\n", {indentation, ATexte});
        const std::string octets = plateforme::EnUtf8(ligne);
        flux.WriteBuffer(octets.data(), static_cast<int64_t>(octets.size()));
    } catch (...) {
        // Tracing never disturbs the caller.
    }
}

namespace TraceSimple {

void Activer(TTraceSimple* ATrace, int ANiveau) {
    if (ATrace) ATrace->Activer(ANiveau);
}

void Desactiver(TTraceSimple* ATrace) {
    if (ATrace) ATrace->Desactiver();
}

void Tracer(TTraceSimple* ATrace, const String& ATexte, int ANiveau) {
    if (ATrace) ATrace->Tracer(ATexte, ANiveau);
}

void FormatterEtTracer(TTraceSimple* ATrace, std::u16string_view AFormat,
                       std::initializer_list<TVarRec> AArguments, int ANiveau) {
    if (ATrace) ATrace->FormatterEtTracer(AFormat, AArguments, ANiveau);
}

void TracerSi(TTraceSimple* ATrace, const String& ATexte, bool ACondition, int ANiveau) {
    if (ATrace) ATrace->TracerSi(ATexte, ACondition, ANiveau);
}

void Finaliser() {
    if (listeTraces == nullptr) return;
    // Each delete runs the destructor, which takes the trace off the list, and this is what ends
    // the loop. An iterator over the list would be invalidated by that removal. The list itself
    // must stay until the last destructor has run.
    while (!listeTraces->empty())
        delete listeTraces->front();
    delete listeTraces;
    listeTraces = nullptr;
}

} // namespace TraceSimple
