#pragma once
// Unit initialisation from one explicit ordered table. Registration order is observable
// (meta-information, default comparers, option sets), so nothing relies on the order of
// static constructors: each top folder lists its units in order, and the program runs the
// tables from the lowest layer up. Finalisation runs in the reverse order. The start-up
// steps follow the same order: each initialised module takes its step in turn, with no
// module keeping or calling another's.

#include <span>
#include <vector>

namespace plateforme {

struct TModule {
    const char* Nom;
    void (*Initialiser)();
    void (*Finaliser)();
    // Its step of the application object's initialisation phase: run once per initialisation
    // of the module, the first time that phase runs after it.
    void (*Demarrer)() = nullptr;
    // Its step of the class library's TApplication::Initialize, run each time.
    void (*InitialiserApplication)() = nullptr;
};

// Runs each module's initialiser once, table by table, in order.
void InitialiserModules(const std::vector<std::span<const TModule>>& tables);
// Runs the finalisers of the initialised modules, last initialised first.
void FinaliserModules();
// Runs one initialised module's finaliser and takes it, with its steps, out of the list; the
// others keep their places. Nothing for a module that is not initialised. Initialised again,
// it comes after those already there.
void FinaliserModule(const TModule& AModule);

// The start-up steps not taken yet, in the order the modules were initialised. All are marked
// taken before the first runs: a step that raises stops the start-up, and a later
// initialisation runs none of them again.
void ExecuterDemarrage();
// Every initialised module's application-initialisation step, in order.
void ExecuterInitialisationApplication();

// The platform layer's own units.
std::span<const TModule> ModulesPlateforme();

} // namespace plateforme
