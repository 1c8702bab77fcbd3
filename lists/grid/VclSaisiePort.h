#pragma once
// A TCP port asked in place, over a value panel or a list cell, and checked before it is
// accepted: refusals and the reserved-port warning are shown in a box, never raised.

#include "CommunProduits/Affichage/controls/I_Saisies.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"

#include <cstdint>
#include <vector>

class TWinControl;

namespace VclSaisiePort {

// True when a port was typed, validated and accepted: APort then holds it (unchanged
// otherwise). With ATexteLibre a service name may be typed. When another input is in
// progress it only ends that one and answers False.
bool SaisirPort(uint16_t& APort, TWinControl* AControle, const TRect& ARect,
                TypeToucheDeValidation& ATouche, bool ATexteLibre, bool AIgnorerReserve,
                bool AModal, bool ARefuserVide, const std::vector<uint16_t>& APortsInterdits);
// The same over the list's current cell, as free text: the reserved-port warning is never
// shown there, and refusals are shown modally.
bool SaisirPortDansCellule(uint16_t& APort, TWinControl* AListe, TypeToucheDeValidation& ATouche,
                           bool ARefuserVide, const std::vector<uint16_t>& APortsInterdits);
// The check of a number; its message, if any, shown.
bool VerifierPortAvecMessage(uint16_t APort, bool AIgnorerReserve, bool AModal,
                             const std::vector<uint16_t>& APortsInterdits);
// The check of a typed text (a number or a service name), spaces removed first (ATexte keeps
// that form); its message, if any, shown.
bool VerifierSaisiePortAvecMessage(String& ATexte, bool AIgnorerReserve,
                                   const std::vector<uint16_t>& APortsInterdits, uint16_t& APort,
                                   bool AModal);

} // namespace VclSaisiePort
