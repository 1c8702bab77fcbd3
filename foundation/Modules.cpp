/*
 * Builds the table of start and stop steps of the foundation units, which ModulesFoundation hands
 * out as a view on static data. An entry pairs a unit's name with two optional functions. The
 * ObjetInterfacable entry ties the life of singletons to threads: its start step installs a hook
 * for the end of a thread, and its stop step removes that hook before the late finalisation.
 */
#include "foundation/Modules.h"

#include "foundation/containers/GenericsEnsemble.h"
#include "foundation/containers/GenericsListe.h"
#include "foundation/declarations/InterfacesInvocables.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/rtti/BaseComparer.h"
#include "foundation/rtti/BaseSerializer.h"
#include "foundation/rtti/BaseStringRepr.h"
#include "foundation/text/FragmentSgml.h"
#include "foundation/tracing/TamponEvaluationsDebogueur.h"
#include "foundation/tracing/TraceSimple.h"
#include "foundation/values/Times.h"
#include "foundation/values/Type_IntervalDateTime.h"
#include "foundation/values/Type_Note.h"
#include "platform/rtl/Thread.h"

namespace {

// The singletons a thread of ours created for itself go when its body ends.
void FinaliserSingletonsDuThread() {
    TClasseFinalisable::FinaliserTout(cfFinalisationThread);
}

void InitialiserObjetInterfacable() {
    plateforme::DefinirProcedureFinThread(&FinaliserSingletonsDuThread);
}

// Runs last among the foundation's units at exit: the late finalisation of static
// singletons comes after the program's own unit finalisations.
void FinaliserObjetInterfacable() {
    // The hook goes first, so that a thread ending from here on does not start its own
    // FinaliserTout during the late pass or after the lists are released.
    plateforme::DefinirProcedureFinThread(nullptr);
    TClasseFinalisable::FinaliserTout(cfFinalisationTardive);
    TClasseFinalisable::LibererListes();
}

// ObjetInterfacable heads the table although its finaliser has to run last, so new units go after
// it. A null function marks a phase in which the unit has nothing to do.
constexpr plateforme::TModule kModules[] = {
    {"ObjetInterfacable", &InitialiserObjetInterfacable, &FinaliserObjetInterfacable},
    {"Generics.Liste", &GenericsListe::Initialiser, nullptr},
    {"Generics.Ensemble", &GenericsEnsemble::Initialiser, nullptr},
    {"BaseComparer", &BaseComparer::Initialiser, &BaseComparer::Finaliser},
    {"BaseSerializer", &BaseSerializer::Initialiser, &BaseSerializer::Finaliser},
    {"BaseStringRepr", &BaseStringRepr::Initialiser, &BaseStringRepr::Finaliser},
    {"TraceSimple", nullptr, &TraceSimple::Finaliser},
    {"FragmentSgml", nullptr, &FragmentSgml::Finaliser},
    {"Times", &Times::Initialiser, nullptr},
    {"Type_IntervalDateTime", &Type_IntervalDateTime::Initialiser,
     &Type_IntervalDateTime::Finaliser},
    {"Type_Note", &Type_Note::Initialiser, &Type_Note::Finaliser},
    {"TamponEvaluationsDebogueur", &TamponEvaluationsDebogueur::Initialiser, nullptr},
    {"KtTickCount", nullptr, nullptr},
    {"InterfacesInvocables", &InterfacesInvocables::Initialiser, nullptr},
};

} // namespace

std::span<const plateforme::TModule> ModulesFoundation() {
    return kModules;
}
