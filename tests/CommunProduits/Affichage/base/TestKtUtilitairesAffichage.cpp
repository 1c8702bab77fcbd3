// A control's rectangle on the screen, and a text's width in a font as the screen measures it.

#include "CommunProduits/Affichage/base/KtUtilitairesAffichage.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/TexteGdi.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

namespace {

// Bounds are relative to the parent's client area, so the field's screen position adds up the
// form's client origin, the panel's position and border, then the field's own position: origin +
// (32, 52) here.
TEST(KtUtilitairesAffichage, RectControleEcranDepuisLaZoneClienteDuParent) {
    TApplication* app = Creer<TApplication>(nullptr);
    auto* fiche = Creer<TForm>(app, CreateNew);
    fiche->SetBounds(100, 50, 300, 200);
    fiche->Show();
    auto* panneau = new TWinControl(fiche);
    panneau->SetParent(fiche);
    panneau->SetBounds(20, 30, 200, 100);
    panneau->SetBordureNonCliente(Rect(2, 2, 2, 2));
    auto* champ = new TWinControl(panneau);
    champ->SetParent(panneau);
    champ->SetBounds(10, 20, 30, 40);

    // Read from the shown form: building on 100 and 50 instead would tie the expected rectangle to
    // the thickness of the window frame.
    const TPoint origine = fiche->ClientOrigin();
    // Inside the panel's border: its client area starts 2 pixels in.
    const TRect attendu = Bounds(origine.X + 20 + 2 + 10, origine.Y + 30 + 2 + 20, 30, 40);
    EXPECT_EQ(KtUtilitairesAffichage::RectControleEcran(champ), attendu);
    // A form without a parent has its bounds in screen coordinates already, so they come back
    // unchanged.
    EXPECT_EQ(KtUtilitairesAffichage::RectControleEcran(fiche), Bounds(100, 50, 300, 200));
    EXPECT_EQ(KtUtilitairesAffichage::RectControleEcran(nullptr), TRect{});
    fiche->Free();
    FreeAndNil(app);
}

TEST(KtUtilitairesAffichage, LargeurTexteSelonPoliceCommeLaMesureGdi) {
    plateforme::CreerApplicationQt();
    TFont police;
    police.SetName(u"Arial");
    const struct {
        int32_t Hauteur;
        const char16_t* Texte;
    } cas[] = {
        {-11, u"Bonjour"}, {-11, u"WWW"}, {-24, u"Bonjour"}, {-13, u"été à l'école"}, {-11, u""}};
    for (const auto& c : cas) {
        police.SetHeight(c.Hauteur);
        // Measured at run time with the same font, since fixed pixel widths would depend on the
        // fonts installed.
        const int32_t attendue = TexteGdi::LargeurTexte(plateforme::PoliceGdi(police), c.Texte);
        EXPECT_EQ(TKtRetaillageObjet::LargeurTexteSelonPolice(&police, c.Texte), attendue)
            << c.Hauteur;
    }
    police.SetHeight(-11);
    // Both texts have three characters, so a width worked out from the character count alone would
    // fail here.
    EXPECT_GT(TKtRetaillageObjet::LargeurTexteSelonPolice(&police, u"WWW"),
              TKtRetaillageObjet::LargeurTexteSelonPolice(&police, u"iii"));
    EXPECT_GT(TKtRetaillageObjet::LargeurTexteSelonPolice(nullptr, u"Bonjour"), 0);
}

} // namespace
