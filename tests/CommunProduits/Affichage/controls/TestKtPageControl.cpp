// The page control's tab strip keeps 20 pixels at 96 dpi whatever the scale it goes through.

#include "CommunProduits/Affichage/controls/KtPageControl.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(KtPageControl, HauteurDesOngletsSelonLeDpi) {
    TApplication* app = Creer<TApplication>(nullptr);
    TForm* fiche = Creer<TForm>(app, CreateNew);
    auto* pages = Creer<TKtPageControl>(fiche);
    pages->SetParent(fiche);
    for (const char16_t* titre : {u"Un", u"Deux"}) {
        auto* page = Creer<TTabSheet>(pages);
        page->SetPageControl(pages);
        page->SetText(titre);
    }
    fiche->Show();
    EXPECT_EQ(pages->TabHeight(), 20);
    // 96 -> 144 -> 96 -> 120: each from the 96-dpi height, never from the last one.
    const std::pair<std::pair<int32_t, int32_t>, int32_t> etapes[] = {
        {{144, 96}, 30}, {{96, 144}, 20}, {{120, 96}, 25}};
    for (const auto& [echelle, attendue] : etapes) {
        pages->ChangeScale(echelle.first, echelle.second);
        EXPECT_EQ(pages->TabHeight(), attendue);
        EXPECT_EQ(pages->HauteurOngletsDpi(), attendue);
    }
    FreeAndNil(app);
}

// On a 144-dpi screen, a control made at 96 dpi and brought to the screen's resolution.
TEST(KtPageControl, SurUnEcranA144Dpi) {
    if (essais::AvecEcrans("144")) return;
    TApplication* app = Creer<TApplication>(nullptr);
    TForm* fiche = Creer<TForm>(app, CreateNew);
    auto* pages = Creer<TKtPageControl>(fiche);
    pages->SetParent(fiche);
    Creer<TTabSheet>(pages)->SetPageControl(pages);
    fiche->Show();
    KtControlsUtils::AmenerAEchelle(pages, KtControlsUtils::DpiCourant());
    EXPECT_EQ(pages->CurrentPPI(), 144);
    EXPECT_EQ(pages->TabHeight(), 30);
    FreeAndNil(app);
}

} // namespace
