#pragma once
// Fonts: Debian's metric-compatible families stand in for the Windows ones through one
// substitution table, and private fonts are loaded from memory for this process only.

#include "platform/rtl/Chaines.h"

#include <cstdint>

using DWORD = uint32_t;
using HANDLE = void*;

// Adds the fonts held in the bytes for this process only; null when none could be loaded.
// APolicesInstallees (may be null) receives the number of families added.
HANDLE AddFontMemResourceEx(const void* AOctets, DWORD ATaille, void* AReserve,
                            DWORD* APolicesInstallees);
// Removes fonts added by AddFontMemResourceEx; false for an unknown handle.
bool RemoveFontMemResourceEx(HANDLE AHandle);

// Only the private form exists: the fonts of a file are added for this process alone.
constexpr DWORD FR_PRIVATE = 0x10;
// Adds the fonts of the file for this process only (AFlags must hold FR_PRIVATE); the number
// of families added, 0 when the file cannot be read or holds no font.
int AddFontResourceEx(const String& AFichier, DWORD AFlags, void* AReserve);
// Removes the fonts added from that file; false when none were.
bool RemoveFontResourceEx(const String& AFichier, DWORD AFlags, void* AReserve);

namespace plateforme {

// The installed family that draws the given Windows family: the table's stand-in
// ("Arial" gives "Liberation Sans"), the family itself when installed or loaded privately,
// else the fallback "DejaVu Sans". Needs the Qt application.
String FamilleSubstituee(const String& AFamille);

// Registers the substitutions with Qt and loads the families that Debian installs outside
// the font folders (fonts-wine's Tahoma and Small Fonts). Idempotent; on the main thread,
// once the Qt application exists.
void PreparerPolices();

// Changes each time the set of private fonts changes: the measuring caches compare it.
uint64_t GenerationPolices();

} // namespace plateforme
