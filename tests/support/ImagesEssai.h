#pragma once
// Image bytes and program resources for tests: a QImage written in a file format, a plain
// square picture, a cursor file, and resources whose bytes the support keeps alive for the whole
// process (the registry of resources holds a pointer to them, never a copy).

#include "platform/rtl/Chaines.h"
#include "platform/rtl/FluxRessource.h"

#include <cstdint>
#include <string>

class QImage;

namespace essais {

// AImage written in AFormat ("PNG", "JPEG", "BMP", "TIFF", ... as Qt names its writers); a
// format Qt cannot write fails the test and gives no bytes.
std::string OctetsImage(const QImage& AImage, const char* AFormat = "PNG");

// A square ACote x ACote of one opaque colour (a QRgb), in AFormat.
std::string OctetsImageUnie(int32_t ACote, uint32_t ACouleur, const char* AFormat = "PNG");

// A small progressive JPEG (made by Qt's writer) whose last scan is repeated ARepetitions more
// times before its end marker: every scan is valid, only their number grows.
std::string OctetsJpegProgressif(int32_t ARepetitions = 0);

// A .cur file of one red PNG image ACote x ACote (at most 255) with its hot spot.
std::string OctetsCurseur(int32_t ACote, uint16_t AXPoint, uint16_t AYPoint);

// Registers the resource ANom of type AType over AOctets, kept until the process ends; a
// second registration under the same name and type replaces the first, as in the program.
void EnregistrerRessourceGardee(const String& ANom, std::string AOctets,
                                const String& AType = RT_RCDATA);

} // namespace essais
