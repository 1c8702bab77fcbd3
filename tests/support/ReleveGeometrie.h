#pragma once
// The geometry of a window as text, one property a line, to compare a form or a frame with a
// reference kept in the source tree: its bounds, client size, border, caption, font, colour,
// placement and scaling, its padding, constraints and scroll bars, then each child's class,
// name, bounds, alignment and visibility, indented under its parent.

#include <gtest/gtest.h>

#include <string>

class TWinControl;

namespace essais {

std::string ReleverGeometrie(TWinControl& AControle);

// AObtenu against the text file kept at ARelatif below tests/. A mismatch names the first
// line that differs and writes the obtained text beside the failed images' (DossierSortieImages);
// a missing reference fails and writes it there too, or in place with KT_ECRIRE_REFERENCES=1.
::testing::AssertionResult TexteCommeReference(const std::string& AObtenu,
                                               const std::string& ARelatif);

} // namespace essais
