#pragma once
// Qt's keys and mouse state in the system's terms, for the units that turn Qt's events into
// messages or hook data. Qt's enumerations pass as their integer values so that this header
// stays free of Qt.

#include <cstdint>

namespace plateforme {

// The MK_ bits of WM_MOUSEMOVE and the button messages from Qt's buttons and modifiers.
uintptr_t EtatTouchesSourisQt(int ABoutonsQt, int AModificateursQt);
// The virtual-key code of a Qt key (the keypad's digits with Qt's keypad modifier); 0 for a
// key without one.
uint16_t ToucheVirtuelleQt(int AToucheQt, int AModificateursQt);

} // namespace plateforme
