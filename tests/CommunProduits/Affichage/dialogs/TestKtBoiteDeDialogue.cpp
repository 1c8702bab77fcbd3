// The dialog-box base: button captions and answers, the button row, Escape, the KtBInfo
// button that never closes, the fitting around the content, and the box found from a
// control inside it.

#include "CommunProduits/Affichage/dialogs/KtBoiteDeDialogue.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Panneaux.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class BoiteDeDialogue : public ::testing::Test {
protected:
    void SetUp() override { app_ = Creer<TApplication>(nullptr); }
    void TearDown() override { FreeAndNil(app_); }

    TPanel* Contenu(int32_t ALargeur, int32_t AHauteur) {
        auto* p = Creer<TPanel>(app_);
        p->SetBounds(0, 0, ALargeur, AHauteur);
        return p;
    }
    TKtBoiteDeDialogueGenerale* Boite(TKtBDBoutons ABoutons, TControl* AContenu) {
        return Creer<TKtBoiteDeDialogueGenerale>(app_, ABoutons, u"Titre", AContenu);
    }
    // AVu runs inside the box's modal loop; the box's answer.
    static int32_t Modale(TKtCustomBoiteDeDialogue* ABoite,
                          std::function<void(TKtCustomBoiteDeDialogue*)> AVu) {
        essais::TGardeBoucle garde;
        plateforme::PosterAppelThreadPrincipal([ABoite, AVu] { AVu(ABoite); });
        return ABoite->ShowModal();
    }

    TApplication* app_ = nullptr;
};

TEST_F(BoiteDeDialogue, LibellesEtResultatsDesBoutons) {
    struct TCas {
        TKtBDBouton Bouton;
        const char16_t* Libelle;
        int32_t Resultat;
    };
    const TCas cas[] = {
        {KtBAucun, u"", 0},
        {KtBYes, u"&Oui", 6},
        {KtBYesToAll, u"Oui pour tous", 14},
        {KtBNo, u"&Non", 7},
        {KtBNoToAll, u"Non pour tous", 13},
        {KtBCancel, u"&Annuler", 2},
        {KtBOK, u"&Valider", 1},
        {KtBRetry, u"&Réessayer", 4},
        {KtBVoirDonnees, u"Voir les données concernées", 1},
        {KtBExtraireDonnees, u"Extraire les données concernées", 1},
        {KtBFermer, u"&Fermer", 1},
        {KtBCreer, u"&Créer", 0},
        {KtBInterrompre, u"&Interrompre", 0},
        {KtBExporter, u"&Exporter", 1},
        {KtBRappErr, u"&Envoyer le rapport", 1},
        {KtBSuppression, u"&Confirmer la suppression", 6},
        {KtBInfo, u"", 0},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(int(c.Bouton));
        EXPECT_EQ(KtBoiteDeDialogue::LibelleBouton(c.Bouton), String(c.Libelle));
        EXPECT_EQ(TKtCustomBoiteDeDialogue::ResultatModal(c.Bouton), c.Resultat);
    }
}

// Right-aligned in increasing ordinal from left to right, 6 pixels apart, tab order by
// ordinal; KtBAucun never belongs to the set.
TEST_F(BoiteDeDialogue, RangeeDeBoutons) {
    auto* b = Boite({KtBAucun, KtBCancel, KtBYes, KtBNo}, Contenu(400, 100));
    EXPECT_EQ(b->Boutons(), (TKtBDBoutons{KtBYes, KtBNo, KtBCancel}));
    EXPECT_EQ(b->ControleBouton(KtBAucun), nullptr);
    TButton *oui = b->ControleBouton(KtBYes), *non = b->ControleBouton(KtBNo),
            *annuler = b->ControleBouton(KtBCancel);
    ASSERT_TRUE(oui && non && annuler);
    EXPECT_EQ(non->Left(), oui->Left() + oui->Width() + 6);
    EXPECT_EQ(annuler->Left(), non->Left() + non->Width() + 6);
    EXPECT_EQ(annuler->Left() + annuler->Width(), b->PanneauBoutons()->Width() - 6);
    EXPECT_LT(oui->TabOrder(), non->TabOrder());
    EXPECT_LT(non->TabOrder(), annuler->TabOrder());
    // Without skin data: 1 + the widths + 15 per button + the form's side margins.
    EXPECT_EQ(b->Constraints()->MinWidth(), 1 + oui->Width() + non->Width() + annuler->Width() +
                                                3 * 15 + b->Margins()->Left() +
                                                b->Margins()->Right());

    b->SetBoutons({KtBAucun, KtBOK});
    EXPECT_EQ(b->ControleBouton(KtBYes), nullptr);
    ASSERT_NE(b->ControleBouton(KtBOK), nullptr);
    EXPECT_EQ(b->ControleBouton(KtBOK)->Caption(), u"&Valider");
    b->Free();
}

TEST_F(BoiteDeDialogue, EchapChoisitLeBoutonDAbandon) {
    struct TCas {
        TKtBDBoutons Boutons;
        int32_t Reponse;
    };
    const TCas cas[] = {
        {{KtBYes, KtBNo}, 7},
        // Fermer, although absent.
        {{KtBOK}, 1},
        {{KtBCancel, KtBOK, KtBNo}, 2},
        {{KtBNo, KtBNoToAll}, 13},
    };
    for (const TCas& c : cas) {
        auto* b = Boite(c.Boutons, Contenu(100, 50));
        const int32_t reponse = Modale(b, [](TKtCustomBoiteDeDialogue* ABoite) {
            uint16_t touche = VK_ESCAPE;
            ABoite->KeyDown(touche, TShiftState());
        });
        EXPECT_EQ(reponse, c.Reponse);
        b->Free();
    }
}

TEST_F(BoiteDeDialogue, BoutonInfoNeFermePasEtFermetureSansBouton) {
    auto* b = Boite({KtBInfo, KtBOK}, Contenu(100, 50));
    int32_t clics = 0;
    b->SetEvenementBouton(KtBInfo, [&](TObject*) { ++clics; });
    bool ouverte = false;
    EXPECT_EQ(Modale(b,
                     [&](TKtCustomBoiteDeDialogue* ABoite) {
                         ABoite->AppuyerBouton(KtBInfo);
                         ABoite->AppuyerBouton(KtBInfo);
                         ouverte = ABoite->Visible();
                         ABoite->AppuyerBouton(KtBOK);
                     }),
              1);
    EXPECT_EQ(clics, 2);
    EXPECT_TRUE(ouverte);
    b->Free();

    // Closed from elsewhere than a button: 0.
    auto* c = Boite({KtBYes, KtBNo}, Contenu(100, 50));
    EXPECT_EQ(Modale(c, [](TKtCustomBoiteDeDialogue* ABoite) { ABoite->Close(); }), 0);
    c->Free();
}

// Client = twice the frame width + the content + its margins (5, 10, 5, 5) + the button
// row (32 + 4) when there is one.
TEST_F(BoiteDeDialogue, AjustementAutourDuContenu) {
    auto* avec = Boite({KtBOK}, Contenu(200, 100));
    avec->SetTailleContenu(320, 140);
    EXPECT_EQ(avec->Contenu()->Width(), 320);
    EXPECT_EQ(avec->Contenu()->Height(), 140);
    EXPECT_EQ(avec->Contenu()->Left(), 5);
    EXPECT_EQ(avec->Contenu()->Top(), 3 + 10);
    EXPECT_EQ(avec->ClientWidth(), 6 + 320 + 10);
    EXPECT_EQ(avec->ClientHeight(), 6 + 140 + 15 + 36);

    auto* sans = Boite({}, Contenu(200, 100));
    EXPECT_FALSE(sans->PanneauBoutons()->Visible());
    sans->SetTailleContenu(200, 100);
    EXPECT_EQ(sans->ClientHeight(), 6 + 100 + 15);

    // A maximum height wins; the minimum asks 450 x 80.
    TControl* haut = Contenu(100, 500);
    haut->Constraints()->SetMaxHeight(200);
    auto* borne = Boite({KtBOK}, haut);
    borne->AjusterTaille(true);
    EXPECT_EQ(borne->Contenu()->Height(), 200);
    EXPECT_EQ(borne->Contenu()->Width(), 450);
    avec->Free();
    sans->Free();
    borne->Free();
}

TEST_F(BoiteDeDialogue, BoiteTrouveeDepuisUnControle) {
    TPanel* contenu = Contenu(100, 50);
    auto* interieur = Creer<TPanel>(contenu);
    interieur->SetParent(contenu);
    auto* b = Boite({KtBOK}, contenu);
    EXPECT_EQ(TKtCustomBoiteDeDialogue::TrouverBoiteDeDialogue(interieur), b);
    EXPECT_EQ(TKtCustomBoiteDeDialogue::TrouverBoiteDeDialogue(nullptr), nullptr);
    auto* fiche = Creer<TForm>(app_, CreateNew);
    auto* ailleurs = Creer<TPanel>(fiche);
    ailleurs->SetParent(fiche);
    EXPECT_EQ(TKtCustomBoiteDeDialogue::TrouverBoiteDeDialogue(ailleurs), nullptr);
    b->Free();
    fiche->Free();
}

} // namespace
