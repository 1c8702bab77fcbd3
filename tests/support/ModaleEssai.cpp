/*
 * Both functions act on a form from the application's idle handler, which runs while the modal
 * loop waits. MontrerModale shows the form itself and removes its handler afterwards;
 * QuandFicheVisible returns at once and leaves its handler in place.
 */
#include "tests/support/ModaleEssai.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

#include <memory>

namespace essais {

int32_t MontrerModale(TApplication& AApplication, TCustomForm& AFiche,
                      const std::function<void()>& AGeste) {
    bool fait = false;
    AApplication.OnIdle = [&](TObject*, bool& ADone) {
        if (fait || !AFiche.Visible()) return;
        // Set before the gesture, so that a loop run by the gesture itself does not start it
        // again.
        fait = true;
        AGeste();
        ADone = false;
    };
    TGardeBoucle garde;
    const int32_t resultat = AFiche.ShowModal();
    AApplication.OnIdle = nullptr;
    EXPECT_FALSE(garde.Declenchee());
    return resultat;
}

void QuandFicheVisible(TApplication& AApplication,
                       const std::function<bool(TCustomForm*)>& APrend) {
    // Shared and captured by value, because the handler outlives this call.
    auto fait = std::make_shared<bool>(false);
    AApplication.OnIdle = [fait, APrend](TObject*, bool& ADone) {
        if (*fait) return;
        for (int32_t i = 0; i < Screen->CustomFormCount(); ++i) {
            TCustomForm* forme = Screen->CustomForms(i);
            if (forme == nullptr || !forme->Visible() || !APrend(forme)) continue;
            *fait = true;
            ADone = false;
            return;
        }
    };
}

} // namespace essais
