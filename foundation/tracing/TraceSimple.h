#pragma once
// Named traces with an activation level, found by name through one process-wide list, each
// appending lines to its own file. Writing never raises: tracing must not disturb the caller.
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Objets.h"
#include <initializer_list>
#include <string_view>

class TTraceSimple : public TObject {
    KT_CLASSE(TTraceSimple, TObject)
public:
    // Inactive (level 0), added to the list; writes nothing.
    TTraceSimple(const String& ANomTrace, const String& ANomFichier, bool ADatee, int ANbNiveaux,
                 bool ATracesControle);
    // Desactiver, then leaves the list.
    ~TTraceSimple() override;
    TTraceSimple(const TTraceSimple&) = delete;
    TTraceSimple& operator=(const TTraceSimple&) = delete;

    virtual String GetNomFichier();
    // Control traces of a change of level, whatever the level.
    virtual void ChangementActivation(int AAncienNiveau, int ANouveauNiveau);

    void Activer(int ANiveau);
    void Desactiver();
    // Written when the activation level is at least ANiveau.
    void Tracer(const String& ATexte, int ANiveau);
    // Formatted only when the line will be written.
    void FormatterEtTracer(std::u16string_view AFormat, std::initializer_list<TVarRec> AArguments,
                           int ANiveau);
    void TracerSi(const String& ATexte, bool ACondition, int ANiveau);

    // Class forms: act on the first listed trace of that exact name, nothing when none.
    static void Activer(const String& ANomTrace, int ANiveau);
    static void Tracer(const String& ANomTrace, const String& ATexte, int ANiveau);
    static void FormatterEtTracer(const String& ANomTrace, std::u16string_view AFormat,
                                  std::initializer_list<TVarRec> AArguments, int ANiveau);
    static TTraceSimple* Trouver(const String& ANomTrace);

    const String& NomTrace() const { return FNomTrace; }
    int NbNiveaux() const { return FNbNiveaux; }
    int NiveauActivation() const { return FNiveauActivation; }
    int NiveauIndentation() const { return FNiveauIndentation; }
    void SetNiveauIndentation(int AValeur) { FNiveauIndentation = AValeur < 0 ? 0 : AValeur; }
    bool TraceDatee() const { return FTraceDatee; }
    bool TracesControle() const { return FTracesControle; }

protected:
    // Appends one line to the file, opened and closed around it so that other processes can
    // read between lines; every failure is swallowed.
    void EcrireLigne(const String& ATexte);

private:
    String FNomTrace;
    String FNomFichierTrace;
    int FNbNiveaux = 0;
    int FNiveauActivation = 0;
    int FNiveauIndentation = 0;
    bool FTraceDatee = false;
    bool FTracesControle = false;
};

namespace TraceSimple {

extern const TChaineRessource RS_TraceActivee;    // "Trace activée (%d)."
extern const TChaineRessource RS_TraceDesactivee; // "Trace désactivée."

// The instance forms that accept an absent trace and then do nothing.
void Activer(TTraceSimple* ATrace, int ANiveau);
void Desactiver(TTraceSimple* ATrace);
void Tracer(TTraceSimple* ATrace, const String& ATexte, int ANiveau);
void FormatterEtTracer(TTraceSimple* ATrace, std::u16string_view AFormat,
                       std::initializer_list<TVarRec> AArguments, int ANiveau);
void TracerSi(TTraceSimple* ATrace, const String& ATexte, bool ACondition, int ANiveau);

// The unit's finalisation: frees every trace still listed, then the list.
void Finaliser();

} // namespace TraceSimple
