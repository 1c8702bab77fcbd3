#pragma once
// Cursors as handles: the system's stock cursors and those loaded from a module's cursor
// resources (a .cur file's bytes under the type "CURSOR"); the screen's table from the class
// library's cursor numbers to handles, and the one cursor the screen may force on every
// window. What a window shows is Qt's cursor for the handle of its number.

#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QCursor;
class QWidget;

struct HICON__;
using HCURSOR = HICON__*;

// The class library's cursor numbers (crDefault, crHandPoint...) are Controles.h's.
using TCursor = int16_t;

// The system's stock cursor identifiers, as it numbers them.
constexpr uint16_t IDC_ARROW = 32512;
constexpr uint16_t IDC_IBEAM = 32513;
constexpr uint16_t IDC_WAIT = 32514;
constexpr uint16_t IDC_CROSS = 32515;
constexpr uint16_t IDC_UPARROW = 32516;
constexpr uint16_t IDC_SIZENWSE = 32642;
constexpr uint16_t IDC_SIZENESW = 32643;
constexpr uint16_t IDC_SIZEWE = 32644;
constexpr uint16_t IDC_SIZENS = 32645;
constexpr uint16_t IDC_SIZEALL = 32646;
constexpr uint16_t IDC_NO = 32648;
constexpr uint16_t IDC_HAND = 32649;
constexpr uint16_t IDC_APPSTARTING = 32650;
constexpr uint16_t IDC_HELP = 32651;

// The type of cursor resources here: the bytes of a .cur file.
extern const Char* const RT_CURSOR; // "CURSOR"

// Instance 0: the stock cursor of that identifier (null for an unknown one). Stock handles
// live as long as the process.
HCURSOR LoadCursor(plateforme::THandleModule AInstance, uint16_t AIdentifiant);
// The module's cursor resource of that name; null when it has none or its bytes are not a
// cursor. Each load gives a handle of its own.
HCURSOR LoadCursor(plateforme::THandleModule AInstance, std::u16string_view ANom);
// Frees a loaded cursor; false for a stock one or a handle that is not a live cursor's.
bool DestroyCursor(HCURSOR ACurseur);

namespace plateforme {

// A cursor made from a .cur file's bytes (its first image and that image's hot spot); null
// when they are not one. Every size read is checked against the bytes there are.
HCURSOR CurseurDepuisOctets(const std::string& AOctets);
bool CurseurValide(HCURSOR ACurseur);
// The hot spot and size of a live cursor; false otherwise.
bool InfosCurseur(HCURSOR ACurseur, int32_t& AXPoint, int32_t& AYPoint, int32_t& ALargeur,
                  int32_t& AHauteur);

// The screen's cursor table. A number without an entry gives the handle of crDefault (the
// arrow until replaced). Giving a number a handle frees the loaded cursor it had; a null
// handle removes the entry (crDefault's goes back to the arrow); a handle that is no live
// cursor's changes nothing.
HCURSOR CurseurDuNumero(TCursor ANumero);
void DefinirCurseurDuNumero(TCursor ANumero, HCURSOR ACurseur);
// The number's cursor made at its first use, by AFabrique, as if given then to
// DefinirCurseurDuNumero: a program's own cursors are decoded only when one is shown or asked
// for. Until then the number keeps what it had; giving it a handle first drops the maker.
void DefinirCurseurDuNumeroDiffere(TCursor ANumero, std::function<HCURSOR()> AFabrique);

// Qt's cursor of a handle (the arrow's for one that is not live).
const QCursor& CurseurQt(HCURSOR ACurseur);
// The widget shows the cursor of that number (the screen's forced cursor still wins).
void AppliquerCurseur(QWidget* AFenetre, TCursor ANumero);

// The screen's forced cursor: any number but crDefault shows on every window of the
// application until crDefault is set again.
void DefinirCurseurEcran(TCursor ANumero);
TCursor CurseurEcran();

} // namespace plateforme
