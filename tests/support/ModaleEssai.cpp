#include "tests/support/ModaleEssai.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

namespace essais {

int32_t MontrerModale(TApplication& AApplication, TCustomForm& AFiche,
                      const std::function<void()>& AGeste) {
    bool fait = false;
    AApplication.OnIdle = [&](TObject*, bool& ADone) {
        if (fait || !AFiche.Visible()) return;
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

} // namespace essais
