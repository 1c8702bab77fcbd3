#pragma once
// Unit initialisation from one explicit ordered table. Registration order is observable
// (meta-information, default comparers, option sets), so nothing relies on the order of
// static constructors: each top folder lists its units in order, and the program runs the
// tables from the lowest layer up. Finalisation runs in the reverse order.

#include <span>
#include <vector>

namespace plateforme {

struct TModule {
    const char* Nom;
    void (*Initialiser)();
    void (*Finaliser)();
};

// Runs each module's initialiser once, table by table, in order.
void InitialiserModules(const std::vector<std::span<const TModule>>& tables);
// Runs the finalisers of the initialised modules, last initialised first.
void FinaliserModules();

// The run time's start-up procedure: the application's initialisation calls it once and
// clears it. A unit chains its routine by keeping the former value and calling it first.
using TProcedureDemarrage = void (*)();
extern TProcedureDemarrage ProcedureDemarrage;

// The platform layer's own units.
std::span<const TModule> ModulesPlateforme();

} // namespace plateforme
