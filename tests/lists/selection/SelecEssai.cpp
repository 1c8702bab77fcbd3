/*
 * Surrounds each selection-dialog test with an application, its drawing resources and a main form,
 * and offers a way to act on a dialog while it runs. SetUp creates the application first because
 * the form is owned by it; TearDown removes leftover dialogs before the form and the application.
 * QuandVisible works through the application's single OnIdle handler, so a second call replaces
 * the first gesture.
 */
#include "tests/lists/selection/SelecEssai.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "tests/lists/grid/ListeGroupeeEssai.h"

namespace essais {

SelecEssai::SelecEssai() = default;
SelecEssai::~SelecEssai() = default;

void SelecEssai::SetUp() {
    App = Creer<TApplication>(nullptr);
    FRessources = std::make_unique<TRessourcesAffichageEssai>();
    Principale = Creer<TForm>(App, CreateNew);
    Principale->SetBounds(0, 0, 400, 300);
    App->DefinirFormePrincipale(Principale);
}

void SelecEssai::TearDown() {
    App->OnIdle = nullptr;
    // Goes backwards because freeing a form takes it out of Screen's list, which would shift the
    // indexes still to visit.
    for (int32_t i = Screen->CustomFormCount() - 1; i >= 0; --i)
        if (auto* d = dynamic_cast<TKtSelec*>(Screen->CustomForms(i))) d->Free();
    App->DefinirFormePrincipale(nullptr);
    Principale->Free();
    FreeAndNil(App);
    FRessources.reset();
}

void SelecEssai::QuandVisible(std::function<void(TKtSelec&)> AGeste) {
    // Shared rather than captured by value, so copies of the std::function see the same flag.
    auto fait = std::make_shared<bool>(false);
    App->OnIdle = [fait, AGeste = std::move(AGeste)](TObject*, bool& ADone) {
        if (*fait) return;
        for (int32_t i = 0; i < Screen->CustomFormCount(); ++i) {
            auto* d = dynamic_cast<TKtSelec*>(Screen->CustomForms(i));
            if (!d || !d->Visible()) continue;
            *fait = true;
            ADone = false;
            // The flag is already set at this point, so a nested message loop opened by the
            // gesture cannot run it twice.
            AGeste(*d);
            return;
        }
    };
}

TypeOptionsListeSelec OptionsListe(std::initializer_list<TypeOptionListeSelec> AOptions) {
    TypeOptionsListeSelec o;
    for (auto x : AOptions)
        o.Inclure(x);
    return o;
}

TypeOptionsSelec OptionsFiche(std::initializer_list<TypeOptionSelec> AOptions) {
    TypeOptionsSelec o;
    for (auto x : AOptions)
        o.Inclure(x);
    return o;
}

} // namespace essais
