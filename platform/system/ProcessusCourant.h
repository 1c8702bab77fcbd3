#pragma once
// Process-wide facts that the application object sets at start-up: the exit code the
// program ends with, the line output of a console program, and the process's application
// identifier (the AppUserModelID the shell groups windows by).
//
// This platform has no shell identifier and no console to allocate: the identifier is kept
// here for whoever asks, and a console program already has its standard output.

#include "platform/rtl/Chaines.h"

#include <cstdint>

namespace plateforme {

// The code the program ends with (0 until a phase or the mode sets another).
int32_t CodeSortieProcessus() noexcept;
void DefinirCodeSortieProcessus(int32_t ACode) noexcept;

// Writes the text and a line feed to the standard output in UTF-8, whole even when the
// descriptor takes it in parts; false when the output is closed or refuses it.
bool EcrireLigneSortieStandard(const String& ALigne);
// The same to the standard error output.
bool EcrireLigneSortieErreur(const String& ALigne);

// Identifiers of 128 characters or more are refused, as the shell refuses them.
constexpr size_t kLongueurMaxIdentifiantApplication = 127;

// The identifier computed from the executable's path.
String CalculerAppUserModelID();
// The identifier set for the process, "" when none is.
String LireAppUserModelIDProcessus();
// Sets the identifier; one that is refused for its length is set again as its first 63 and
// last 64 characters. An empty text clears it.
void EcrireAppUserModelIDProcessus(const String& AIdentifiant);

} // namespace plateforme
