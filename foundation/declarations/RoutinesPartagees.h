#pragma once
// Small routines that several units share: system colours, module trace hooks, the ICU
// failure test and the debugger breakpoint.

#include "platform/rtl/Chaines.h"

#include <cstdint>

namespace RoutinesPartagees {

// The RGB value ($00BBGGRR) of the system colour of that index (the platform's colour
// indices, 0 to 30); 0 for an unknown index.
using TFournisseurCouleurSysteme = int32_t (*)(uint8_t AIndice);

// A negative value is a system colour: the colour of index its low byte. Any other value
// is returned unchanged.
int32_t CouleurEnRGB(int32_t ACouleur);
// The class library gives the system colours of the running desktop; until it does (and
// with null), a fixed light theme answers.
void DefinirFournisseurCouleurSysteme(TFournisseurCouleurSysteme AFournisseur);

// Called by unit start-ups and shutdowns ("Initialisation du module Times."); does nothing.
void TracerEtapeModule(const String& ATexte);
// Called by the service invocation of the communication framework; does nothing.
void TracerEtapeInvocation();

// The ICU rule: a status above 0 is a failure (negative statuses are warnings).
bool EchecIcu(int32_t AStatut);

// Stops in the debugger: raises SIGTRAP, which ends a process that nobody debugs.
void PointArretDebogueur();

} // namespace RoutinesPartagees
