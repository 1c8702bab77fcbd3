#pragma once
// Tests on a real X display: an in-memory X server of the test's own (Xvfb, with its own
// authority cookie), the xcb platform instead of the offscreen one, and outside X clients run
// beside the test (xclip reads the clipboard, xdotool drives the mouse).
//
//   TEST(CopieListeSousX, ...) {
//       if (essais::SousServeurX()) return;
//       ... the test, on the X display ...
//   }

#include <string>
#include <vector>

namespace essais {

// In the main test process: starts an X server for the current test, runs the test again in a
// child process on it (xcb platform, DISPLAY and XAUTHORITY of that server), stops the server,
// checks that the child passed and gives true (the caller returns). In that child, or when the
// whole program already runs on an X display (KT_ESSAI_AFFICHAGE=xcb, as scripts/essais-x.sh
// and scripts/capture-ecran.sh run it), gives false and the test goes on.
bool SousServeurX();

// Whether this process draws on an X display (the xcb platform).
bool SurServeurX();

struct TSortieCommande {
    int Code = -1; // exit code, 128 + signal when killed, -1 when it could not start
    std::string Sortie;
};

// Runs the program (looked up in PATH, no shell) with the process's environment and gives its
// exit code and standard output. While it runs, the application's events are processed, so
// that what this process owns on the display (the clipboard) answers the program's requests.
// Killed after 20 s.
TSortieCommande ExecuterCommande(const std::vector<std::string>& AArguments);

} // namespace essais
