#pragma once
// What the tests of an HTTP server's screens share: the entity connected to the simulated
// server, a form the screen is placed on, the recorded boxes, and the dark theme.

#include "tests/administration/servers/EssaisServeurHttpSimule.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class TApplication;
class TForm;

namespace essais_ecrans {

// The toolkit's dark theme, with the platform's dark style.
void ChargerThemeSombre();

// The dark-mode option as the test found it: Restaurer puts the platform's styles back and
// that option.
class TGardeTheme {
public:
    TGardeTheme();
    void Restaurer() const;

private:
    bool FSombre;
};

class EcranServeurHttp : public ::testing::Test {
protected:
    // The peer with ALignes, then the form; a failure is fatal.
    void Demarrer(const std::vector<std::string>& ALignes);
    void TearDown() override;
    // The form, the application and the peer let go, so that the next Demarrer starts anew.
    void Refermer();
    // The toolkit's dark theme, with the platform's dark style, until the end of the test.
    void ChargerThemeSombre() { essais_ecrans::ChargerThemeSombre(); }
    std::string Etat(const std::string& ACle) { return http.Serveur->Etat()[ACle]; }
    void Commander(const std::string& ALigne);

    std::unique_ptr<essais_serveurs::TBancServeurs> banc =
        std::make_unique<essais_serveurs::TBancServeurs>();
    essais_serveurs::TServeurHttpSimuleConnecte http{*banc};
    TApplication* app = nullptr;
    TForm* fiche = nullptr;

private:
    TGardeTheme FTheme;
};

} // namespace essais_ecrans
