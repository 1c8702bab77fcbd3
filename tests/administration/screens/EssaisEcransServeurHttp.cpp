/*
 * Sets up and takes down the ground for tests that show a screen over a simulated HTTP server.
 * Demarrer connects the peer first, then makes the application and the form it owns; letting go
 * follows the opposite order. Refermer lets a test go through Demarrer again, while TearDown also
 * restores the theme and destroys the bench.
 */
#include "tests/administration/screens/EssaisEcransServeurHttp.h"

#include "platform/rtl/Flux.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Themes.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/peers/PiloteServeurSimule.h"
#include "tests/peers/ProtocolePairServeur.h"

namespace essais_ecrans {

void EcranServeurHttp::Demarrer(const std::vector<std::string>& ALignes) {
    // The peer's refusals come back as its own exception class.
    pair_serveur::Declarer();
    ASSERT_NO_FATAL_FAILURE(http.Connecter(essais::TransportSimule::Tube, ALignes));
    app = Creer<TApplication>(nullptr);
    fiche = Creer<TForm>(app, CreateNew);
    fiche->SetBounds(0, 0, 760, 620);
}

void EcranServeurHttp::TearDown() {
    // The form may be null here, either because Demarrer stopped at a failed connection or because
    // Refermer has already run.
    if (fiche) fiche->Free();
    fiche = nullptr;
    FreeAndNil(app);
    FTheme.Restaurer();
    http.Deconnecter();
    banc.reset();
}

void EcranServeurHttp::Refermer() {
    fiche->Free();
    fiche = nullptr;
    FreeAndNil(app);
    http.Deconnecter();
}

void ChargerThemeSombre() {
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = true;
    TMemoryStream flux;
    const std::string_view style = plateforme::TexteStyleSombre();
    flux.WriteBuffer(style.data(), static_cast<int64_t>(style.size()));
    // Writing leaves the position at the end; without this rewind the style would be read from
    // there.
    flux.SetPosition(0);
    TStyleManager::SetStyle(TStyleManager::LoadFromStream(flux));
}

TGardeTheme::TGardeTheme() : FSombre(OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre) {}

void TGardeTheme::Restaurer() const {
    plateforme::ReinitialiserStyles();
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = FSombre;
}

void EcranServeurHttp::Commander(const std::string& ALigne) {
    EXPECT_EQ("ok", http.Serveur->Commander(ALigne)) << ALigne;
}

} // namespace essais_ecrans
