#pragma once
// The ground of a window's tests: the image cache (unless the process has one already), the
// application with its main form, the icon font the console installs at its start, and the
// message facade with a recorder of its boxes. A derived fixture drops its windows before
// calling TearDown.

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "application/I_MessageSimple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Polices.h"
#include "tests/support/BoitesNoteesEssai.h"
#include "tests/support/CacheImagesEssai.h"

#include <gtest/gtest.h>

#include <memory>

namespace essais {

class SolFenetresEssai : public ::testing::Test {
protected:
    void SetUp() override {
        cache_ = essais::InstallerCacheImages();
        app_ = Creer<TApplication>(nullptr);
        police_ = InstallerPoliceTessFont();
        principale_ = Creer<TForm>(app_, CreateNew);
        principale_->SetBounds(0, 0, 800, 600);
        app_->DefinirFormePrincipale(principale_);
        Ref<IPileGestionMessageSimple> pile(Creer<TPileGestionMessageSimple>());
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            pile.Get());
        boites_ = std::make_unique<TEcouteBoites>();
    }
    void TearDown() override {
        boites_.reset();
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        app_->OnIdle = nullptr;
        app_->DefinirFormePrincipale(nullptr);
        principale_->Free();
        FreeAndNil(app_);
        if (police_) RemoveFontMemResourceEx(police_);
        essais::RetirerCacheImages(cache_);
    }

    TApplication* app_ = nullptr;
    TForm* principale_ = nullptr;
    void* police_ = nullptr;
    Ref<IGestionCacheImages> cache_;
    std::unique_ptr<TEcouteBoites> boites_;
};

} // namespace essais
