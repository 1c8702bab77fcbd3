#pragma once
// The frame of a skinned list's tests: an application, the icon font, a form of its own and
// in it a list of class TListe; the theme, the debug option, the export switch and the
// widget styles are put back after.

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/rtl/Flux.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/Themes.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/lists/data/OptionsXiEssai.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

// The toolkit's light or dark theme; the dark one comes with the platform's dark style.
inline void ChargerTheme(bool ASombre) {
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ASombre;
    if (!ASombre) return;
    TMemoryStream flux;
    const std::string_view style = plateforme::TexteStyleSombre();
    flux.WriteBuffer(style.data(), static_cast<int64_t>(style.size()));
    flux.SetPosition(0);
    TStyleManager::SetStyle(TStyleManager::LoadFromStream(flux));
}

// The thumb of a shown scroll bar dragged by the mouse past the end of its groove; false when
// the bar shows no thumb.
inline bool GlisserPouceAuBout(TWinControl* ABarre) {
    auto* barre = qobject_cast<QScrollBar*>(ABarre->Widget());
    if (!barre) return false;
    QStyleOptionSlider option;
    option.initFrom(barre);
    option.orientation = barre->orientation();
    option.minimum = barre->minimum();
    option.maximum = barre->maximum();
    option.sliderPosition = barre->sliderPosition();
    option.sliderValue = barre->value();
    option.singleStep = barre->singleStep();
    option.pageStep = barre->pageStep();
    option.subControls = QStyle::SC_All;
    const QRect pouce = barre->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                       QStyle::SC_ScrollBarSlider, barre);
    if (pouce.isEmpty()) return false;
    QTest::mousePress(barre, Qt::LeftButton, {}, pouce.center());
    for (int y = pouce.center().y(); y <= barre->height() + 40; y += 20)
        QTest::mouseMove(barre, QPoint(pouce.center().x(), y));
    QTest::mouseRelease(barre, Qt::LeftButton, {},
                        QPoint(pouce.center().x(), barre->height() + 40));
    return true;
}

template <class TListe>
class TSkinListeEssai : public TOptionsXiEssai {
protected:
    // The form, then the list in it at its size.
    void SetUp() override { Monter(TRect{0, 0, 500, 400}, TRect{0, 0, 400, 300}); }
    void TearDown() override {
        LibererFiche();
        plateforme::ReinitialiserStyles();
        FreeAndNil(app_);
        if (police_) RemoveFontMemResourceEx(police_);
        TKtCustomSkinListe::BoutonsExportMasques = false;
        OptionsLibrairiesCourantes.debug = debug_;
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = sombre_;
        TOptionsXiEssai::TearDown();
    }
    void Monter(const TRect& AFiche, const TRect& AListe) {
        TOptionsXiEssai::SetUp();
        app_ = Creer<TApplication>(nullptr);
        police_ = InstallerPoliceTessFont();
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(AFiche.Left, AFiche.Top, AFiche.Width(), AFiche.Height());
        liste_ = Creer<TListe>(fiche_);
        liste_->SetParent(fiche_);
        liste_->SetBounds(AListe.Left, AListe.Top, AListe.Width(), AListe.Height());
    }
    // The form goes with the list (what the list holds may be freed after).
    void LibererFiche() {
        if (!fiche_) return;
        fiche_->Free();
        fiche_ = nullptr;
        liste_ = nullptr;
    }
    // The form and its list made again on the current theme's background (after a change of
    // theme): unbound and empty; the caller binds and fills it again.
    void RefaireFiche() {
        liste_->SetInterfaceur(nullptr);
        LibererFiche();
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(0, 0, 500, 400);
        fiche_->SetColor(KtJeuxCouleurs::CouleurFond());
        liste_ = Creer<TListe>(fiche_);
        liste_->SetParent(fiche_);
        liste_->SetBounds(0, 0, 400, 300);
    }
    TKorvaListe& Grille() { return *liste_->Liste(); }

    TApplication* app_ = nullptr;
    TForm* fiche_ = nullptr;
    TListe* liste_ = nullptr;
    void* police_ = nullptr;
    bool debug_ = OptionsLibrairiesCourantes.debug;
    bool sombre_ = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
};
