#pragma once
// What the tests of the delegation windows share: their fixture's ground, a recorder of the
// help sheets shown, a
// window run with gestures played while it is up, and a validated closing asked as the modal
// loop does.

#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "administration/screens/FrameParametresClientDelegation.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/vcl/Application.h"
#include "tests/support/BoitesNoteesEssai.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace essais {

// The help sheets asked for, in order; a sheet's title is its name.
class TFichesAideNotees : public TObjetInterfacable, public virtual IMonsieurFiche {
    KT_CLASSE(TFichesAideNotees, TObjetInterfacable)
public:
    TFichesAideNotees() : TObjetInterfacable(true) {}
    int32_t AfficherFiche(const String& ANom) override {
        Montrees.push_back(ANom);
        return 1;
    }
    String TitreFiche(const String& ANom) override { return ANom; }
    std::vector<String> Montrees;
};

// The ground of a delegation window's tests: the application, the icon font the console
// installs at its start, the message facade with a recorder of its boxes, the help sheets.
// A derived fixture drops its window before calling TearDown.
class FenetreDelegationEssai : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TApplication* app_ = nullptr;
    void* police_ = nullptr;
    std::unique_ptr<TEcouteBoites> boites_;
    Ref<TFichesAideNotees> fiches_;
};

// Executer, with the gestures played one an idle turn while the window is up; the loop must
// not be cut by the guard and every gesture must have been played.
inline bool ExecuterAvecGestes(TApplication& AApp, TFrameParametresClientDelegation& AFenetre,
                               const std::vector<std::function<void()>>& AGestes) {
    size_t suivant = 0;
    AApp.OnIdle = [&](TObject*, bool& ADone) {
        if (!AFenetre.Visible() || suivant >= AGestes.size()) return;
        AGestes[suivant++]();
        ADone = false;
    };
    TGardeBoucle garde;
    const bool r = AFenetre.Executer();
    AApp.OnIdle = nullptr;
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_EQ(AGestes.size(), suivant);
    return r;
}

// The window asked to close validated, as the modal loop does.
inline bool FermetureValidee(TFrameParametresClientDelegation& AFenetre) {
    AFenetre.SetModalResult(mrOk);
    const bool r = AFenetre.CloseQuery();
    AFenetre.SetModalResult(mrNone);
    return r;
}

} // namespace essais
