// The error display: its box, its texts and its HTML, driven from the test.

#include "CommunProduits/Affichage/dialogs/FrameAfficHtml.h"

#include "CommunProduits/Affichage/dialogs/KtBoiteDeDialogue.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Libelles.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

namespace {

// Opens the error box with Afficher, which blocks, and inspects it from a call posted to the main
// thread beforehand. That call runs inside the box's modal loop, checks the box and its frame,
// then presses the close button so that Afficher can return. The test finally checks that the
// posted call ran to its end and that no form was left behind.
class FrameAfficHtml : public ::testing::Test {
protected:
    void SetUp() override { app_ = Creer<TApplication>(nullptr); }
    void TearDown() override { FreeAndNil(app_); }

    TApplication* app_ = nullptr;
};

TEST_F(FrameAfficHtml, AfficherLErreur) {
    // Counted before the box opens, so the final comparison does not depend on forms that already
    // exist.
    const int32_t fiches = Screen->CustomFormCount();
    // A failed ASSERT leaves only the lambda, not the test; this flag tells whether the lambda got
    // as far as closing the box.
    bool vue = false;
    essais::TGardeBoucle garde;
    plateforme::PosterAppelThreadPrincipal([&] {
        // The last form in the list is taken for the box just opened, and the class check below
        // confirms it before its content is used.
        auto* boite = static_cast<TKtCustomBoiteDeDialogue*>(
            Screen->CustomForms(Screen->CustomFormCount() - 1));
        ASSERT_TRUE(boite->InheritsFrom(TKtBoiteDeDialogueGenerale::ClassInfo()));
        auto* frame = static_cast<TFrameAfficHtml*>(boite->Contenu());
        ASSERT_TRUE(frame->InheritsFrom(TFrameAfficHtml::ClassInfo()));
        EXPECT_EQ(boite->Caption(), u"Échec de l'envoi");
        EXPECT_EQ(boite->Boutons(), TKtBDBoutons{KtBFermer});
        EXPECT_TRUE(boite->Resizeable());
        EXPECT_EQ(frame->Owner(), nullptr);
        EXPECT_EQ(frame->ExplicationErreurComp->Caption(), u"Le serveur a refusé la requête.");
        // The caller passes only "délai dépassé"; the display adds the "Erreur : " prefix.
        EXPECT_EQ(frame->MessageErreurComp->Caption(), u"Erreur : délai dépassé");
        EXPECT_FALSE(frame->HTMLViewer->Editable());
        EXPECT_FALSE(frame->HTMLViewer->VertScrollBar()->Visible());
        EXPECT_FALSE(frame->HTMLViewer->Document().FlatChildNodes().empty());
        // The box is fitted around the frame: the labels and the viewer inside it.
        EXPECT_GE(boite->ClientWidth(), frame->Width());
        EXPECT_GE(frame->Height(), frame->HTMLViewer->Top() + frame->HTMLViewer->Height());
        essais::CapturerEcran("erreur");
        vue = true;
        boite->AppuyerBouton(KtBFermer);
    });
    TFrameAfficHtml::Afficher(u"Échec de l'envoi", u"Le serveur a refusé la requête.",
                              u"délai dépassé", u"<b>Détail</b> : la requête <i>GET</i> a expiré.");
    EXPECT_TRUE(vue);
    // The box and its frame are gone.
    EXPECT_EQ(Screen->CustomFormCount(), fiches);
}

} // namespace
