#pragma once
// Screens given by a configuration file rather than by a display: Qt's offscreen platform
// is told to make them (geometry, logical pixels per inch) before the Qt application
// exists, and the work areas, which that platform does not have, are kept here. Qt's own
// high-DPI scaling is turned off, so a screen's pixels per inch are Qt's logical DPI and a
// device pixel is a logical one.

#include "platform/rtl/Geometrie.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plateforme {

struct TEcranVirtuel {
    std::string Nom;
    TRect Limites;
    // The desktop less what the task bar takes; the whole screen when the file gives none.
    TRect ZoneTravail;
    int32_t PixelsParPouce = 96;

    friend bool operator==(const TEcranVirtuel&, const TEcranVirtuel&) = default;
};

// Reads a screens file:
//   {"ecrans": [{"nom": "principal", "limites": [0, 0, 1920, 1080],
//                "zoneTravail": [0, 0, 1920, 1040], "pixelsParPouce": 96}, ...]}
// rectangles as left, top, right, bottom (right and bottom excluded). A missing or
// malformed file, an empty list, an empty rectangle, a work area outside its screen or a
// resolution outside 48..480 raises an Exception naming the file.
std::vector<TEcranVirtuel> LireEcransVirtuels(const std::string& AChemin);

// Before the Qt application is made: writes Qt's form of the screens into AFichierQt and
// points the offscreen platform at it (QT_QPA_PLATFORM), scaling off. Raises an Exception
// once the Qt application exists (its screens are made) or when the file cannot be written.
void DefinirEcransVirtuels(const std::vector<TEcranVirtuel>& AEcrans,
                           const std::string& AFichierQt);

// The screens given to DefinirEcransVirtuels; empty when none were.
const std::vector<TEcranVirtuel>& EcransVirtuels();

// What the Qt application's screens are, in the order Qt lists them (the primary first):
// the number, their geometry, their work area (the configured one on the offscreen
// platform, Qt's available geometry elsewhere) and their logical pixels per inch.
int32_t NombreEcrans();
TRect LimitesEcran(int32_t AIndex);
TRect ZoneTravailEcran(int32_t AIndex);
int32_t PixelsParPouceEcran(int32_t AIndex);

} // namespace plateforme
