// The wait-form factory: a form per GUID made at once, or in deferred mode a record that
// disables the windows at once and replays its changes into the form built at the first
// show; the GUIDs it does not hold; the progress objects over it.

#include "CommunProduits/Affichage/dialogs/KtFichePatience.h"

#include "CommunProduits/Affichage/controls/KtGaugeInfinie.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Aleatoire.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/PileFenetres.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/GardeBoucle.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

namespace {

TKtPatienceOptions Infinie() {
    TKtPatienceOptions o;
    o.Inclure(KtPOInfinie);
    return o;
}

// The wait forms on the screen.
int NombreFormesPatience() {
    int n = 0;
    for (int32_t i = 0; i < Screen->CustomFormCount(); ++i)
        if (dynamic_cast<TKtMerePatience*>(Screen->CustomForms(i))) ++n;
    return n;
}

class KtFichePatience_ : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        principale_ = Creer<TForm>(app_, CreateNew);
        principale_->SetBounds(100, 100, 640, 480);
        app_->DefinirFormePrincipale(principale_);
        principale_->Show();
    }
    void TearDown() override {
        fabrique_ = nullptr;
        app_->DefinirFormePrincipale(nullptr);
        FreeAndNil(app_);
    }
    bool PrincipaleActive() const { return IsWindowEnabled(principale_->Handle()); }

    essais::TGardeBoucle garde_;
    TApplication* app_ = nullptr;
    TForm* principale_ = nullptr;
    Ref<TFabriqueMerePatience> fabrique_{Creer<TFabriqueMerePatience>(true)};
    const TGUID g_ = plateforme::NouveauGuid();
};

} // namespace

TEST_F(KtFichePatience_, DiffereeRejoueLesChangementsALaPremiereApparition) {
    fabrique_->Instancier(g_, Infinie(), u"Lecture");
    fabrique_->SetValeurMax(g_, 10);
    fabrique_->SetValeur(g_, 5);
    fabrique_->SetChangeTitre(g_, u"Lecture du journal");
    // No window yet, but the others are disabled from now on.
    EXPECT_EQ(0, NombreFormesPatience());
    EXPECT_FALSE(PrincipaleActive());
    // Hiding what was never shown does nothing.
    fabrique_->Masquer(g_);

    fabrique_->Afficher(g_);
    TKtMerePatience* f = fabrique_->Forme(g_);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(nullptr, fabrique_->Differee(g_));
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(u"Lecture du journal", f->FLabelTitre->Caption());
    EXPECT_EQ(5, f->GetValeur());
    EXPECT_EQ(10, f->FJaugeInfinie->Max());
    EXPECT_EQ(5, f->FJaugeInfinie->Position());
    EXPECT_FALSE(PrincipaleActive());
    EXPECT_EQ(principale_, f->Owner());

    fabrique_->Masquer(g_);
    EXPECT_TRUE(PrincipaleActive());
    fabrique_->Afficher(g_);
    EXPECT_FALSE(PrincipaleActive());
    fabrique_->Liberer(g_);
    EXPECT_EQ(0, NombreFormesPatience());
    EXPECT_TRUE(PrincipaleActive());
}

TEST_F(KtFichePatience_, DiffereeLibereeSansApparitionNeCreeAucuneFenetre) {
    fabrique_->Instancier(g_, Infinie(), u"");
    EXPECT_FALSE(PrincipaleActive());
    fabrique_->Liberer(g_);
    EXPECT_EQ(0, NombreFormesPatience());
    EXPECT_EQ(nullptr, fabrique_->Differee(g_));
    EXPECT_TRUE(PrincipaleActive());
}

// Recorded over a modal form closed since: the form is owned by the reference of the moment.
TEST_F(KtFichePatience_, LaFormeDeReferenceFermeeEntreTemps) {
    TForm* dialogue = Creer<TForm>(app_, CreateNew);
    dialogue->SetBounds(150, 150, 300, 200);
    plateforme::PosterAppelThreadPrincipal([&] {
        fabrique_->Instancier(g_, Infinie(), u"");
        dialogue->SetModalResult(mrOk);
    });
    dialogue->ShowModal();
    ASSERT_NE(nullptr, fabrique_->Differee(g_));
    EXPECT_EQ(dialogue, fabrique_->Differee(g_)->FormeReference);
    dialogue->Free();
    fabrique_->Afficher(g_);
    ASSERT_NE(nullptr, fabrique_->Forme(g_));
    EXPECT_EQ(principale_, fabrique_->Forme(g_)->Owner());
    fabrique_->Liberer(g_);
}

TEST_F(KtFichePatience_, LesGuidInconnusEtLesDoublons) {
    const TGUID inconnu = plateforme::NouveauGuid();
    EXPECT_EQ(TRect{}, fabrique_->GetScreenRect(inconnu));
    EXPECT_TRUE(fabrique_->Interruption(inconnu));
    fabrique_->SetValeur(inconnu, 3);
    fabrique_->Afficher(inconnu);
    fabrique_->Liberer(inconnu);
    EXPECT_EQ(0, NombreFormesPatience());

    fabrique_->Instancier(g_, Infinie(), u"");
    EXPECT_EQ(String(RS_DoublonsNonAutorises),
              essais::MessageDe<EListError>([&] { fabrique_->Instancier(g_, Infinie(), u""); }));
    fabrique_->Afficher(g_);
    EXPECT_EQ(u"Doublons non autorisés",
              essais::MessageDe<EListError>([&] { fabrique_->Instancier(g_, Infinie(), u""); }));
    EXPECT_NE(TRect{}, fabrique_->GetScreenRect(g_));
    fabrique_->Liberer(g_);
}

// A progress object of CreerProgression: its form made hidden at once, shown by the object,
// freed with it.
TEST_F(KtFichePatience_, ProgressionImmediate) {
    Ref<IProgression> p = KtFichePatience::CreerProgression(Infinie(), u"Export");
    ASSERT_EQ(1, NombreFormesPatience());
    EXPECT_TRUE(PrincipaleActive());
    p->Afficher();
    EXPECT_FALSE(PrincipaleActive());
    p->SetTitre(u"Export des listes");
    p = nullptr;
    EXPECT_EQ(0, NombreFormesPatience());
    EXPECT_TRUE(PrincipaleActive());
}
