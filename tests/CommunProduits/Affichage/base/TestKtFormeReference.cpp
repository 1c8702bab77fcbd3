// The form a new window opens over: the highest modal form over the main form, the main form
// when none; without a main window, the active modal form, else none.

#include "CommunProduits/Affichage/base/KtFormeReference.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs TrouverFormeReference against a live application object and real modal loops. Modale posts
// a callback and then enters the form's loop, so the callback queries the function while that form
// is modal. The callbacks mostly just record pointers in a local struct, and the expectations on
// them run once the loops have ended. The function's argument is a form to leave out of the
// search, which is why the same state is queried with null and then with the dialog itself.
class KtFormeReference : public ::testing::Test {
protected:
    void SetUp() override { app_ = Creer<TApplication>(nullptr); }
    void TearDown() override { FreeAndNil(app_); }

    TForm* Fiche() {
        auto* f = Creer<TForm>(app_, CreateNew);
        f->SetBounds(50, 50, 300, 200);
        return f;
    }
    // AVu runs inside the form's modal loop, which it then closes.
    static void Modale(TForm* AForme, std::function<void()> AVu) {
        // Posted before ShowModal because ShowModal returns only after the modal result is set; a
        // call placed after it would come too late. When nested, the inner loop ends before the
        // outer callback goes on to close its own form.
        plateforme::PosterAppelThreadPrincipal([AForme, AVu] {
            AVu();
            AForme->SetModalResult(mrOk);
        });
        AForme->ShowModal();
    }

    TApplication* app_ = nullptr;
};

TEST_F(KtFormeReference, LaPlusHauteModaleAuDessusDeLaPrincipaleSinonLaPrincipale) {
    essais::TGardeBoucle garde;
    TForm* principale = Fiche();
    app_->DefinirFormePrincipale(principale);
    principale->Show();
    TForm* libre = Fiche();
    TForm* dialogue = Fiche();
    TForm* sousDialogue = Fiche();
    EXPECT_EQ(TrouverFormeReference(nullptr), principale);

    // The null defaults make a callback that never ran fail the comparisons with real forms below.
    struct {
        TCustomForm *Dialogue = nullptr, *SousDialogue = nullptr, *SousExclu = nullptr,
                    *DialogueExclu = nullptr, *LibreAuDessus = nullptr;
    } vu;
    Modale(dialogue, [&] {
        vu.Dialogue = TrouverFormeReference(nullptr);
        vu.DialogueExclu = TrouverFormeReference(dialogue);
        Modale(sousDialogue, [&] {
            vu.SousDialogue = TrouverFormeReference(nullptr);
            // Leaving out the top dialog falls back to the modal form beneath it, not straight to
            // the main form.
            vu.SousExclu = TrouverFormeReference(sousDialogue);
            // A form shown above that is not modal is passed over.
            libre->Show();
            vu.LibreAuDessus = TrouverFormeReference(nullptr);
            libre->Hide();
        });
    });
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_EQ(vu.Dialogue, dialogue);
    EXPECT_EQ(vu.DialogueExclu, principale);
    EXPECT_EQ(vu.SousDialogue, sousDialogue);
    EXPECT_EQ(vu.SousExclu, dialogue);
    EXPECT_EQ(vu.LibreAuDessus, sousDialogue);
    // Closed again: the main form.
    EXPECT_EQ(TrouverFormeReference(nullptr), principale);
    for (TForm* f : {libre, dialogue, sousDialogue, principale})
        f->Free();
}

TEST_F(KtFormeReference, SansFenetrePrincipaleLaModaleActiveSinonAucune) {
    essais::TGardeBoucle garde;
    EXPECT_EQ(TrouverFormeReference(nullptr), nullptr);
    TForm* dialogue = Fiche();
    auto* champ = new TWinControl(dialogue);
    champ->SetParent(dialogue);
    champ->SetBounds(5, 5, 50, 20);
    champ->SetTabStop(true);
    dialogue->SetActiveControl(champ);
    struct {
        TCustomForm *Active = nullptr, *Exclue = nullptr, *ActiveVue = nullptr;
    } vu;
    Modale(dialogue, [&] {
        vu.ActiveVue = Screen->ActiveForm();
        vu.Active = TrouverFormeReference(nullptr);
        vu.Exclue = TrouverFormeReference(dialogue);
    });
    EXPECT_FALSE(garde.Declenchee());
    // Must hold before Exclue means anything: null is both its expected and its initial value, so
    // this shows that the callback ran.
    ASSERT_EQ(vu.ActiveVue, dialogue);
    EXPECT_EQ(vu.Active, dialogue);
    EXPECT_EQ(vu.Exclue, nullptr);
    // Shown but not modal: not a reference.
    dialogue->Show();
    champ->SetFocus();
    // Confirms that the form really is active, so the null result below comes from its not being
    // modal.
    ASSERT_EQ(Screen->ActiveForm(), dialogue);
    EXPECT_EQ(TrouverFormeReference(nullptr), nullptr);
    dialogue->Free();
}

TEST_F(KtFormeReference, UnePrincipaleJamaisMontreeNEstPasUneReference) {
    TForm* principale = Fiche();
    app_->DefinirFormePrincipale(principale);
    // Pins the starting state: the form is registered as main but has neither handle nor
    // visibility. The first test registers its main form the same way but shows it, and gets it
    // back.
    ASSERT_FALSE(principale->HandleAllocated());
    ASSERT_FALSE(principale->Visible());
    EXPECT_EQ(TrouverFormeReference(nullptr), nullptr);
    principale->Free();
}

} // namespace
