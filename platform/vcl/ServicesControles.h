#pragma once
// The top of the controls' stack: the one environment of the process, composed of the
// services the units above the controls implement (the Qt peers, focus and capture, hints,
// drag, alignment, popup menus), made on first use on the main thread. It defines
// plateforme::EnvironnementControles(); the application object reaches the same one.

#include "platform/vcl/EnvironnementControles.h"

#include <memory>
#include <vector>

class TScreen;

namespace plateforme {

class TFocusEtCapture;

class TServicesControles final : public TEnvironnementControles {
public:
    TServicesControles();
    ~TServicesControles() override;

    IPairsControles& Pairs() override { return *FPairs; }
    IFocusControles& Focus() override;
    ICaptureSouris& Capture() override;
    IBullesControles& Bulles() override { return *FBulles; }
    IGlisserControles& Glisser() override { return *FGlisser; }
    IAlignementControles& Alignement() override { return *FAlignement; }
    IMenusControles& Menus() override { return *FMenus; }
    void ControleDetruit(TControl* AControle) override;
    void AbonnerDestruction(std::function<void(TControl*)> AAbonne) override;
    void ApplicationQtCreee() override;
    void ApplicationCreee(TApplication* AApplication) override;
    void ApplicationDetruite(TApplication* AApplication) override;

private:
    std::unique_ptr<IPairsControles> FPairs;
    std::unique_ptr<TFocusEtCapture> FFocus;
    std::unique_ptr<IBullesControles> FBulles;
    std::unique_ptr<IGlisserControles> FGlisser;
    std::unique_ptr<IAlignementControles> FAlignement;
    std::unique_ptr<IMenusControles> FMenus;
    std::vector<std::function<void(TControl*)>> FAbonnes;
    // The screen that came with an application object, and that application.
    TScreen* FEcran = nullptr;
    TApplication* FApplicationEcran = nullptr;
};

} // namespace plateforme
