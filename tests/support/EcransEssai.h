#pragma once
// The screens of a test process: read from a file of tests/support/ecrans (or a path)
// named by KT_ESSAI_ECRANS, "96" by default, and given to the offscreen platform before the
// Qt application exists. A test that needs other screens (120 DPI) runs in a child process
// made with them; under the capture script (KT_ESSAI_AFFICHAGE) the display is a real one.

#include <string>

namespace essais {

// Called by the support main before anything makes the Qt application.
void PreparerEcrans();

// The screens this process runs with: the KT_ESSAI_ECRANS value ("96", "120" or a path).
std::string EcransDuProcessus();

// In a process with other screens: runs the current test again in a child process made
// with AEcrans, checks that it passed and gives true (the caller returns). In a process
// with those screens, gives false and the test goes on here.
bool AvecEcrans(const std::string& AEcrans);

// Under the capture script (KT_CAPTURE_ECRAN names a folder): waits for the shown windows
// to be painted and saves the primary screen as <folder>/<suite>.<test>-<ANom>.png; gives
// the file's path. Elsewhere does nothing and gives "".
std::string CapturerEcran(const std::string& ANom);

} // namespace essais
