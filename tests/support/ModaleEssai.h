#pragma once
// A form run modally under a test: a gesture acts on it once it is shown, then the loop goes
// on until the form closes; a loop a fault left waiting ends after the guard's delay.

#include <cstdint>
#include <functional>
#include <utility>

class TApplication;
class TCustomForm;

namespace essais {

// The modal result. The loop looks at it again right after the gesture, before it waits for
// a message, so a gesture that closes the form needs no message of its own.
int32_t MontrerModale(TApplication& AApplication, TCustomForm& AFiche,
                      const std::function<void()>& AGeste);

// For a form that the code under test creates and shows itself: at the application's idle
// turns, the first visible form that APrend takes (it answers true) ends the watch; the
// loop looks again right after, before it waits for a message.
void QuandFicheVisible(TApplication& AApplication, const std::function<bool(TCustomForm*)>& APrend);
// The same for the first visible form of the class TFiche.
template <class TFiche>
void QuandFicheVisible(TApplication& AApplication, std::function<void(TFiche*)> AGeste) {
    QuandFicheVisible(AApplication, [AGeste = std::move(AGeste)](TCustomForm* AForme) {
        auto* fiche = dynamic_cast<TFiche*>(AForme);
        if (fiche == nullptr) return false;
        AGeste(fiche);
        return true;
    });
}

} // namespace essais
