// The boxes that close after a delay, on the test's clock: the facade's answer 0 when the
// timer closed the box, the button's answer before that, a delay removed, a delay set anew,
// and a box that waited longer than its delay before it showed.

#include "CommunProduits/Affichage/dialogs/KtMessagesAvecDelai.h"

#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/ImplGestionMessageSimpleSkin.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <functional>

namespace {

using TVu = std::function<void(TKtCustomBoiteDeDialogue*)>;

class KtMessagesAvecDelai : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        // As the program does at start: the title's glyph needs the icon font.
        police_ = InstallerPoliceTessFont();
    }
    void TearDown() override {
        FreeAndNil(app_);
        if (police_) RemoveFontMemResourceEx(police_);
    }

    static TKtCustomBoiteDeDialogue* BoiteModale() {
        for (int32_t i = 0; i < Screen->CustomFormCount(); ++i) {
            TCustomForm* f = Screen->CustomForms(i);
            if (f->FormState().Contient(fsModal))
                if (auto* b = TKtCustomBoiteDeDialogue::TrouverBoiteDeDialogue(f)) return b;
        }
        return nullptr;
    }
    // AVu runs inside the modal loop of the box shown (asked again until the loop runs).
    static void PendantLaBoite(TVu AVu, int32_t AEssais = 1000) {
        plateforme::PosterAppelThreadPrincipal([AVu, AEssais] {
            if (TKtCustomBoiteDeDialogue* boite = BoiteModale()) return AVu(boite);
            ASSERT_GT(AEssais, 0) << "no modal box";
            PendantLaBoite(AVu, AEssais - 1);
        });
    }
    static bool Ouverte(TKtCustomBoiteDeDialogue* ABoite) {
        return ABoite->FormState().Contient(fsModal) && ABoite->ModalResult() == mrNone;
    }

    essais::THorlogeEssai horloge_;
    TApplication* app_ = nullptr;
    void* police_ = nullptr;
};

TEST_F(KtMessagesAvecDelai, LaFacadeRepondZeroApresLeDelaiEtLeBoutonAvant) {
    Ref<IGestionMessageSimple> gestion(Creer<TGestionMessageSimpleSkin>(true));
    essais::TGardeBoucle garde;
    bool ouverteAvant = false;
    bool ouverteApres = true;
    PendantLaBoite([&](TKtCustomBoiteDeDialogue* ABoite) {
        // The content lays itself out on a short timer of the same clock.
        horloge_.Avancer(10);
        essais::CapturerEcran("information-avec-delai");
        horloge_.Avancer(9989);
        ouverteAvant = Ouverte(ABoite);
        horloge_.Avancer(1);
        ouverteApres = Ouverte(ABoite);
    });
    EXPECT_EQ(gestion->AfficherMessageAvecDelai(u"Le serveur a redémarré.", u"Serveur principal",
                                                10000, 3, 8, true, 0, 0),
              0);
    EXPECT_TRUE(ouverteAvant);
    EXPECT_FALSE(ouverteApres);

    // "&Fermer" clicked after 5 seconds: its answer, 1.
    PendantLaBoite([&](TKtCustomBoiteDeDialogue* ABoite) {
        horloge_.Avancer(5000);
        auto* fermer = ABoite->ControleBouton(KtBFermer);
        ASSERT_NE(fermer, nullptr);
        EXPECT_EQ(fermer->Caption(), u"&Fermer");
        QTest::mouseClick(fermer->Widget(), Qt::LeftButton);
    });
    EXPECT_EQ(gestion->AfficherMessageAvecDelai(u"Serveur arrêté", u"", 10000, 3, 8, true, 0, 0),
              1);
    EXPECT_FALSE(garde.Declenchee());
}

TEST_F(KtMessagesAvecDelai, UnDelaiNulRetireLaMinuterie) {
    auto* boite = Creer<TKtConfirmationNCheckBoxAvecDelai>(app_, TKtBDBoutons{KtBYes, KtBNo});
    IDelai* delai = boite;
    delai->SetDelai(10000);
    delai->SetDelai(0);
    EXPECT_EQ(delai->GetDelai(), 0);
    essais::TGardeBoucle garde;
    bool ouverte = false;
    PendantLaBoite([&](TKtCustomBoiteDeDialogue* ABoite) {
        horloge_.Avancer(60'000);
        ouverte = Ouverte(ABoite);
        ABoite->AppuyerBouton(KtBNo);
    });
    EXPECT_EQ(boite->ShowModal(), mrNo);
    EXPECT_TRUE(ouverte);
    boite->Free();
}

TEST_F(KtMessagesAvecDelai, UnNouveauDelaiRepartDuMomentOuIlEstDonne) {
    auto* boite =
        Creer<TKtSkinBoiteDeDialogueNCheckBoxAvecDelai>(app_, TKtBDBoutons{KtBOK}, u"Choix");
    IDelai* delai = boite;
    delai->SetDelai(10000);
    horloge_.Avancer(6000);
    delai->SetDelai(10000);
    horloge_.Avancer(9999);
    // Not shown: the timer sets the modal result only.
    EXPECT_EQ(boite->ModalResult(), mrNone);
    horloge_.Avancer(1);
    EXPECT_EQ(boite->ModalResult(), mrOk);
    // The delay object is the box's; the timer goes with them: no tick after the box.
    EXPECT_EQ(boite->Delai()->Owner(), boite);
    boite->Free();
    horloge_.Avancer(30000);
}

TEST_F(KtMessagesAvecDelai, UneBoiteQuiAttenduPlusQueSonDelaiSeFermeAuTopSuivant) {
    auto* boite = Creer<TKtInformationNCheckBoxAvecDelai>(app_);
    IDelai* delai = boite;
    delai->SetDelai(10000);
    // 15 seconds in the queue: the tick at 10 s set a result that the modal show resets.
    horloge_.Avancer(15000);
    essais::TGardeBoucle garde;
    bool ouverteAvant = false;
    bool ouverteApres = true;
    PendantLaBoite([&](TKtCustomBoiteDeDialogue* ABoite) {
        horloge_.Avancer(4999);
        ouverteAvant = Ouverte(ABoite);
        horloge_.Avancer(1);
        ouverteApres = Ouverte(ABoite);
    });
    EXPECT_EQ(boite->ShowModal(), 0);
    EXPECT_TRUE(ouverteAvant);
    EXPECT_FALSE(ouverteApres);
    EXPECT_FALSE(garde.Declenchee());
    boite->Free();
}

} // namespace
