// Skin data given down the control tree, shielded by skinnable children, and looked up the
// parent chain.

#include "CommunProduits/Affichage/base/KtSkinnable.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A skinnable control as the toolkit's write theirs: a skin object of its own, ISkinnable
// forwarded to it. It keeps the skin data its event received.
class TControleSkinnable : public TWinControl, public TSkinnableDelegue {
    KT_CLASSE(TControleSkinnable, TWinControl)
public:
    explicit TControleSkinnable(TWinControl* AParent)
        : TWinControl(nullptr), FSkin(std::make_unique<TKtCustomSkinnable>(this)) {
        // Each delivery is appended in order, so a test can tell one event from two, and a null
        // passed to the event would show up as an entry of its own.
        FSkin->SetOnInitialiseSkinData([this](TKtSkinData* A) { Recues.push_back(A); });
        // The event is bound before the control joins its parent, so skin data received while
        // being parented would be recorded too. A null parent makes the control the root of a
        // tree.
        if (AParent != nullptr) SetParent(AParent);
    }
    std::vector<TKtSkinData*> Recues;
    TKtCustomSkinnable* Skin() const { return FSkin.get(); }

protected:
    TKtCustomSkinnable* SkinObject() const override { return FSkin.get(); }

private:
    std::unique_ptr<TKtCustomSkinnable> FSkin;
};
KT_DEFINIR_CLASSE(TControleSkinnable, TWinControl, ISkinnable)

TWinControl* Panneau(TWinControl* AParent) {
    auto* panneau = new TWinControl(nullptr);
    panneau->SetParent(AParent);
    return panneau;
}

// form (skinnable) > panel (not) > grid (skinnable) > panel (not) > cell (skinnable), and a
// second grid straight on the form.
struct ArbreSkin : ::testing::Test {
    void SetUp() override { plateforme::CreerApplicationQt(); }

    // Members are built in declaration order, and each control needs its parent to exist already:
    // moving Grille above PanneauForme would pass it an uninitialised pointer.
    std::unique_ptr<TControleSkinnable> Forme = std::make_unique<TControleSkinnable>(nullptr);
    TWinControl* PanneauForme = Panneau(Forme.get());
    TControleSkinnable* Grille = new TControleSkinnable(PanneauForme);
    TWinControl* PanneauGrille = Panneau(Grille);
    TControleSkinnable* Cellule = new TControleSkinnable(PanneauGrille);
    TControleSkinnable* Grille2 = new TControleSkinnable(Forme.get());
    TKtSkinData A{nullptr};
    TKtSkinData B{nullptr};
};

TEST_F(ArbreSkin, LesDonneesDescendentATraversLesControlesNonSkinnablesSurTroisNiveaux) {
    Forme->SetKtSkinData(&A);
    for (TControleSkinnable* c : {Forme.get(), Grille, Cellule, Grille2}) {
        EXPECT_EQ(&A, c->GetKtSkinData());
        // The list must hold exactly one entry, so a control reached twice on the way down would
        // fail here.
        EXPECT_EQ(std::vector<TKtSkinData*>{&A}, c->Recues);
    }
    // The same skin data again: no event, no propagation.
    Cellule->Recues.clear();
    Forme->SetKtSkinData(&A);
    EXPECT_EQ(1u, Forme->Recues.size());
    EXPECT_TRUE(Cellule->Recues.empty());
}

TEST_F(ArbreSkin, UnEnfantQuiLesTientDejaProtegeSonSousArbre) {
    Grille->SetKtSkinData(&A);
    // The cell now differs from the grid above it, which makes a visit to the grid's subtree
    // visible: it would overwrite B with A.
    Cellule->SetKtSkinData(&B); // set below the grid afterwards
    Forme->SetKtSkinData(&A);
    EXPECT_EQ(&A, Grille2->GetKtSkinData());
    EXPECT_EQ(&B, Cellule->GetKtSkinData()) << "the grid already held A: not visited";
    // Another value goes down through the grid, which passes it on itself.
    Forme->SetKtSkinData(&B);
    EXPECT_EQ(&B, Grille->GetKtSkinData());
    EXPECT_EQ(&B, Cellule->GetKtSkinData());
}

TEST_F(ArbreSkin, UnEnfantEnDestructionNeLesRecoitPasMaisSesEnfantsSi) {
    // This marks the grid as being destroyed but leaves it in the tree, so the form's data pass
    // through it to the cell as they do through a plain panel.
    Grille->Destroying();
    Forme->SetKtSkinData(&A);
    EXPECT_EQ(nullptr, Grille->GetKtSkinData());
    EXPECT_EQ(&A, Cellule->GetKtSkinData());
}

TEST_F(ArbreSkin, LaRechercheRemonteAuPremierParentInitialise) {
    // Starting from a non-null value shows that a failed lookup writes null to its output instead
    // of leaving it alone.
    TKtSkinData* trouvees = &B;
    EXPECT_FALSE(TOutilSkinnable::ChercherSkinData(Forme.get(), trouvees)) << "no parent";
    EXPECT_EQ(nullptr, trouvees);
    EXPECT_FALSE(TOutilSkinnable::ChercherSkinData(Cellule, trouvees)) << "none initialised";
    EXPECT_FALSE(Cellule->Skin()->Init());

    Forme->Skin()->SetKtSkinData(&A);
    // Clearing with true also empties the cell, so the lookup below climbs past the grid's panel,
    // the grid and the form's panel before it finds A on the form.
    Grille->Skin()->ResetSkinData(true); // the grid, skinnable, is not initialised: skipped
    ASSERT_EQ(nullptr, Cellule->GetKtSkinData());
    EXPECT_TRUE(TOutilSkinnable::ChercherSkinData(Cellule, trouvees));
    EXPECT_EQ(&A, trouvees);

    Cellule->Recues.clear();
    Cellule->Skin()->InitSiNecessaire();
    EXPECT_EQ(&A, Cellule->GetKtSkinData());
    EXPECT_EQ(std::vector<TKtSkinData*>{&A}, Cellule->Recues);
    Cellule->Skin()->InitSiNecessaire(); // initialised: no lookup, no event
    EXPECT_EQ(1u, Cellule->Recues.size());
}

TEST_F(ArbreSkin, LeDetachementGardeOuRetireCeuxDesEnfants) {
    Forme->SetKtSkinData(&A);
    // The argument decides how far the detachment goes: false clears the form alone, true the
    // skinnable controls below it as well.
    Forme->ResetSkinData(false);
    EXPECT_FALSE(Forme->IsInitialized());
    EXPECT_EQ(&A, Grille->GetKtSkinData());
    EXPECT_EQ(&A, Cellule->GetKtSkinData());

    Forme->SetKtSkinData(&A);
    Forme->ResetSkinData(true);
    for (TControleSkinnable* c : {Forme.get(), Grille, Cellule, Grille2}) {
        EXPECT_EQ(nullptr, c->GetKtSkinData());
        // A null delivery would have become the last entry, so A at the back proves that none was
        // made.
        EXPECT_EQ(&A, c->Recues.back()) << "nil fires no event";
    }
}

TEST_F(ArbreSkin, UnParentEnConceptionCompteCommeInitialiseSansDonnees) {
    // Only the form is put in design mode; the second argument keeps the flag off its children.
    Forme->SetDesigning(true, false);
    EXPECT_TRUE(Forme->IsInitialized());
    Grille->SetKtSkinData(&A);
    Grille->Skin()->ResetSkinData(false);
    // Init can return true while the skin data are null, so callers must still test the pointer
    // before using it.
    EXPECT_TRUE(Grille->Skin()->Init()) << "the form, designed, answers";
    EXPECT_EQ(nullptr, Grille->GetKtSkinData());
}

TEST(KtSkinnable, SansObjetDeSkinRienNEstInitialiseEtLesDonneesOntLeursDefauts) {
    EXPECT_FALSE(SkinnableInitialise(nullptr));
    EXPECT_EQ(nullptr, SkinnableDe(nullptr));
    const TKtSkinData donnees(nullptr);
    EXPECT_EQ(KtJeuxCouleurs::JeuCouleursNeutre(), donnees.JeuxCouleurs);
    EXPECT_EQ(KtJeuxCouleurs::JeuCouleursNeutre(), donnees.JeuxCouleursAnimation);
    EXPECT_EQ(atComboPapillon, donnees.TypeAnimation);
    // With no control behind it, the skin object has no parent chain to climb, so Init fails and
    // only its own defaults can be read.
    TKtCustomSkinnable skin(nullptr);
    EXPECT_TRUE(skin.GetUseSkinFont());
    EXPECT_FALSE(skin.Init());
}

} // namespace
