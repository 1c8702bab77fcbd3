/*
 * Composes the controls' services, lends them out by reference and passes events on to them. A
 * control's destruction goes to focus, hints and drag, then to the subscribers. The Qt
 * application's creation reaches the same three services. An application object brings a screen
 * when there is none yet, and takes it away again when it goes.
 */
#include "platform/vcl/ServicesControles.h"

#include "platform/vcl/AlignementControles.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/GlisserDeposer.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/PairQt.h"

#include <QCoreApplication>

#include <utility>

namespace plateforme {

namespace {

// A control's popup menu, as the menus' unit shows it.
class TMenusControles : public IMenusControles {
public:
    TComponent* Composant(TPopupMenu* AMenu) const override { return AMenu; }
    bool Automatique(const TPopupMenu* AMenu) const override { return AMenu->AutoPopup; }
    void Montrer(TPopupMenu* AMenu, TControl* AControle, const TPoint& APointEcran) override {
        AMenu->SetPopupComponent(AControle);
        AMenu->Popup(APointEcran.X, APointEcran.Y);
    }
};

} // namespace

TServicesControles::TServicesControles()
    : FPairs(CreerPairsControles()), FFocus(std::make_unique<TFocusEtCapture>()),
      FBulles(CreerServiceBulles()), FGlisser(CreerServiceGlisser()),
      FAlignement(Alignement::CreerService()), FMenus(std::make_unique<TMenusControles>()) {
    // The Qt application may exist before the first use of this environment; the services then
    // learn of it here. Otherwise the call does nothing.
    ApplicationQtCreee();
}

// Defined here, not in the header, where TFocusEtCapture is only declared: unique_ptr needs the
// complete type to delete it.
TServicesControles::~TServicesControles() = default;

IFocusControles& TServicesControles::Focus() {
    return FFocus->Focus();
}

ICaptureSouris& TServicesControles::Capture() {
    return FFocus->Capture();
}

void TServicesControles::ControleDetruit(TControl* AControle) {
    FFocus->ControleDetruit(AControle);
    FBulles->ControleDetruit(AControle);
    FGlisser->ControleDetruit(AControle);
    // Copied: a subscriber may subscribe another.
    const std::vector<std::function<void(TControl*)>> abonnes = FAbonnes;
    // Walking FAbonnes itself would break when a push_back moves its storage. A subscriber added
    // during this walk first hears of a later destruction.
    for (const auto& abonne : abonnes)
        abonne(AControle);
}

void TServicesControles::AbonnerDestruction(std::function<void(TControl*)> AAbonne) {
    FAbonnes.push_back(std::move(AAbonne));
}

void TServicesControles::ApplicationQtCreee() {
    if (QCoreApplication::instance() == nullptr) return;
    FFocus->ApplicationQtCreee();
    FBulles->ApplicationQtCreee();
    FGlisser->ApplicationQtCreee();
}

void TServicesControles::ApplicationCreee(TApplication* AApplication) {
    // When a screen exists already, neither field changes, so the end of this application deletes
    // nothing.
    if (Screen || FEcran) return;
    FEcran = new TScreen(nullptr);
    FApplicationEcran = AApplication;
}

void TServicesControles::ApplicationDetruite(TApplication* AApplication) {
    if (AApplication != FApplicationEcran) return;
    delete std::exchange(FEcran, nullptr);
    FApplicationEcran = nullptr;
}

TEnvironnementControles& EnvironnementControles() {
    // Made on first use on the main thread and never freed: controls may still go while the
    // process's static objects are destroyed.
    static TServicesControles* environnement = new TServicesControles;
    return *environnement;
}

} // namespace plateforme
