#pragma once
// The geometry test of the form and frame descriptions, shared by the floors that have some:
// a row names the reference file and makes the form or frame on a host form; the test
// records it once made and once shown offscreen (a frame on the host, a form by itself)
// and compares the text with the reference kept below tests/ (KT_ECRIRE_REFERENCES=1 writes
// a missing one). The order of the opening calls matters (a client size set before the
// border or the bounds comes out otherwise): any change of it shows here.

#include <gtest/gtest.h>

#include <functional>
#include <iosfwd>
#include <string>

class TForm;
class TWinControl;

namespace essais {

struct TCasGeometrie {
    const char* Nom;
    std::function<TWinControl*(TForm* AHote)> Creer;
};

void PrintTo(const TCasGeometrie& ACas, std::ostream* AFlux);

// The row's form or frame against ADossier/<Nom>.txt, ADossier being below tests/. Needs the
// class-library application.
::testing::AssertionResult GeometrieCommeReference(const TCasGeometrie& ACas,
                                                   const std::string& ADossier);

// The test's name for a row: its reference's.
struct TNomCasGeometrie {
    std::string operator()(const ::testing::TestParamInfo<TCasGeometrie>& AInfo) const {
        return AInfo.param.Nom;
    }
};

} // namespace essais
