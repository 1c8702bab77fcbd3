#pragma once
// Paths and folders.

#include "platform/rtl/Chaines.h"

namespace KtPath {

constexpr Char DelimiteurChemin = u'/';

// The folder and the name joined with one delimiter. A name that is already absolute is
// returned as it is; an empty folder gives the name. With AEtendre the result is made
// absolute against the current folder and normalised.
String CombinerChemin(const String& ADossier, const String& ANom, bool AEtendre = false);

// The full path of a path, made absolute against the current folder, with "." and ".."
// components resolved (no link is followed).
String CheminComplet(const String& AChemin);

// The folder of a path, without its final delimiter; "" when the path has none.
String DossierDe(const String& AChemin);

} // namespace KtPath
