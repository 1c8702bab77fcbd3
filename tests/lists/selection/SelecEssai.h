#pragma once
// What the selection-dialog tests share: an application with a main form at the primary
// monitor's corner, the drawing resources of the lists, and a gesture that acts once on the
// first selection dialog shown, from the loop's idle step, so that modal and waiting runs end
// without sleeping. A guard ends a run that a fault left waiting.

#include "lists/data/Type_ListeSelec.h"
#include "lists/selection/KtSelec.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class TApplication;
class TForm;

namespace essais {

class TRessourcesAffichageEssai;

class SelecEssai : public ::testing::Test {
protected:
    SelecEssai();
    ~SelecEssai() override;
    void SetUp() override;
    void TearDown() override;
    // AGeste acts once on the first visible selection dialog.
    void QuandVisible(std::function<void(TKtSelec&)> AGeste);
    // The dialog as it was shown (bounds, buttons) is kept by the gesture's caller.
    TApplication* App = nullptr;
    TForm* Principale = nullptr;

private:
    std::unique_ptr<TRessourcesAffichageEssai> FRessources;
};

TypeOptionsListeSelec OptionsListe(std::initializer_list<TypeOptionListeSelec> AOptions);
TypeOptionsSelec OptionsFiche(std::initializer_list<TypeOptionSelec> AOptions);

} // namespace essais
