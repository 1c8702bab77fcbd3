// The holder of the programs with developer windows: its two factories are the real ones, so
// the viewer's "Voir debugger" opens the tree debugger over its own document and closes it.

#include "debug/InstanciateursServicesDebug.h"

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/I_Toast.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "debug/KtHtmlDebugger.h"
#include "lists/selection/KtTreeviewListe.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Menus.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

namespace {

class ServicesDebug : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(0, 0, 400, 300);
        app_->DefinirFormePrincipale(fiche_);
        vue_ = Creer<TKtHTMLViewer>(fiche_);
        vue_->SetParent(fiche_);
        vue_->SetBounds(0, 0, 400, 300);
        // Asking for the handle creates the viewer's window now, although the form is never shown.
        vue_->Handle();
        // This installs the holder globally, outside the fixture, so it outlasts the test unless
        // TearDown takes it out again.
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(
            Ref<IInstanciateursServicesComposants>(Creer<TInstanciateursServicesDebug>()));
    }
    void TearDown() override {
        // Without this reset the next test in the process would still find this fixture's holder.
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(nullptr);
        // The form goes first, while the application that owns it is still alive; the viewer,
        // which it owns, goes with it.
        fiche_->Free();
        FreeAndNil(app_);
    }
    // Looks only at the form's direct components and returns the first debugger or null, so it
    // tells both whether one is open and that the form owns it.
    TKtHtmlDebugger* Debogueur() const {
        for (int i = 0; i < fiche_->ComponentCount(); ++i)
            if (auto* d = dynamic_cast<TKtHtmlDebugger*>(fiche_->Components(i))) return d;
        return nullptr;
    }
    TApplication* app_ = nullptr;
    TForm* fiche_ = nullptr;
    TKtHTMLViewer* vue_ = nullptr;
};

TEST_F(ServicesDebug, LesDeuxFabriquesSontLesVraies) {
    Ref<IInstanciateursServicesComposants> h =
        I_InstanciateursServicesComposants::InstanciateursServicesComposants();
    // These two are ASSERTs because a null factory must stop the test before the memo one is
    // dereferenced below.
    ASSERT_TRUE(h->GetInstanciateurMemoDebugger());
    ASSERT_TRUE(h->GetInstanciateurTVDebugger());
    EXPECT_TRUE(h->GetInstanciateurToast()) << "the toolkit's own factories stay";
    Ref<IHTMLMemoDebug> memo = h->GetInstanciateurMemoDebugger()->Instancier(fiche_);
    ASSERT_TRUE(memo);
    // The cast crosses from the interface to the component side of the same object to read its
    // owner, which must be the form passed to the factory.
    EXPECT_EQ(fiche_, dynamic_cast<TComponent*>(memo.Get())->Owner());
}

TEST_F(ServicesDebug, VoirDebuggerOuvreLArbreDuDocumentPuisLeFerme) {
    ASSERT_TRUE(vue_->SetHTMLString(u"<p>Conseil <b>du jeudi</b></p>"));
    // The same menu item works as a toggle: this first click opens the debugger and checks the
    // item, the second one closes and unchecks it.
    vue_->ElementMenu(4)->Click();
    TKtHtmlDebugger* d = Debogueur();
    ASSERT_NE(nullptr, d) << "owned by the viewer's form";
    EXPECT_TRUE(d->Visible());
    EXPECT_TRUE(vue_->ElementMenu(4)->Checked());
    // The root and one line per node of the document.
    EXPECT_EQ(vue_->Document().FlatChildNodes().size() + 1, d->TVDebug->GetNumerosNoeuds().size());
    vue_->ElementMenu(4)->Click();
    EXPECT_FALSE(vue_->ElementMenu(4)->Checked());
    // The closed window is looked up again through the form rather than through d, which may no
    // longer point to a live object.
    EXPECT_EQ(nullptr, Debogueur());
}

} // namespace
