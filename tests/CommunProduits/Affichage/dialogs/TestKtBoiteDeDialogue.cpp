// The dialog-box base: button captions and answers (each button answers its own result), the
// button row of each set, Escape, the KtBInfo button that never closes, the focus given to a
// button, the fitting around the content at 96 and 144 dpi, and the box found from a control
// inside it.

#include "CommunProduits/Affichage/dialogs/KtBoiteDeDialogue.h"

#include "CommunProduits/Affichage/base/KtFrame.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Panneaux.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// A descendant with a 30-pixel header, as the message boxes make one: the creation reaches
// its hooks (the header, then its title) and the fitting counts the header.
class TBoiteAvecEntete : public TKtBoiteDeDialogueGenerale {
    KT_CLASSE(TBoiteAvecEntete, TKtBoiteDeDialogueGenerale)
public:
    using TKtBoiteDeDialogueGenerale::TKtBoiteDeDialogueGenerale;

    void CreerEntete() override {
        FEntete = Creer<TPanel>(this);
        FEntete->SetParent(this);
        FEntete->SetAlign(alTop);
        FEntete->SetHeight(30);
    }
    int32_t HauteurEntete() override { return FEntete ? FEntete->Height() : 0; }
    void SetTitre(const String& ATitre) override { FTitre = ATitre; }

    TPanel* FEntete = nullptr;
    String FTitre;
};

} // namespace

KT_DEFINIR_CLASSE(TBoiteAvecEntete, TKtBoiteDeDialogueGenerale)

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
    // The buttons from left to right.
    static std::vector<TKtButton*> Rangee(TKtCustomBoiteDeDialogue* ABoite) {
        std::vector<TKtButton*> boutons;
        for (int32_t i = 0; i < KtBoiteDeDialogue::NombreBoutons; ++i)
            if (TKtButton* b = ABoite->ControleBouton(TKtBDBouton(i))) boutons.push_back(b);
        std::sort(boutons.begin(), boutons.end(),
                  [](TKtButton* a, TKtButton* b) { return a->Left() < b->Left(); });
        return boutons;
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
        {KtBCreer, u"&Créer", 11},
        {KtBInterrompre, u"&Interrompre", 3},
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

// Every closing button, clicked, answers its own result: never the 0 of a box closed without
// a button (Créer and Interrompre answered 0 before).
TEST_F(BoiteDeDialogue, ChaqueBoutonRepondSonResultat) {
    for (int32_t i = KtBYes; i < KtBInfo; ++i) {
        const TKtBDBouton bouton = TKtBDBouton(i);
        SCOPED_TRACE(i);
        auto* b = Boite({bouton, KtBInfo}, Contenu(100, 50));
        TObject* emetteur = nullptr;
        b->SetEvenementBouton(bouton, [&](TObject* ASender) { emetteur = ASender; });
        const int32_t reponse = Modale(b, [bouton](TKtCustomBoiteDeDialogue* ABoite) {
            QTest::mouseClick(ABoite->ControleBouton(bouton)->Widget(), Qt::LeftButton);
        });
        EXPECT_EQ(b->BoutonPresse(), bouton);
        EXPECT_EQ(reponse, TKtCustomBoiteDeDialogue::ResultatModal(bouton));
        EXPECT_NE(reponse, 0);
        EXPECT_EQ(emetteur, b->ControleBouton(bouton));
        b->Free();
    }
}

// For each set: the captions from left to right in increasing ordinal, 6 pixels apart, the
// last one 6 pixels from the right edge, vertically centred, tab order by ordinal, and the
// minimum width (without skin data: 1 + the widths + 15 per button + the side margins).
TEST_F(BoiteDeDialogue, RangeeDeBoutonsDeChaqueJeu) {
    struct TCas {
        TKtBDBoutons Boutons;
        std::vector<String> Libelles;
    };
    const TCas cas[] = {
        {{KtBOK}, {u"&Valider"}},
        {{KtBAucun, KtBOK}, {u"&Valider"}},
        {{KtBFermer}, {u"&Fermer"}},
        {{KtBNo, KtBYes}, {u"&Oui", u"&Non"}},
        {{KtBCancel, KtBNo, KtBYes}, {u"&Oui", u"&Non", u"&Annuler"}},
        {{KtBOK, KtBCancel}, {u"&Annuler", u"&Valider"}},
        {{KtBCancel, KtBRetry}, {u"&Annuler", u"&Réessayer"}},
        {{KtBNoToAll, KtBNo, KtBYesToAll, KtBYes},
         {u"&Oui", u"Oui pour tous", u"&Non", u"Non pour tous"}},
        {{KtBFermer, KtBVoirDonnees, KtBExtraireDonnees},
         {u"Voir les données concernées", u"Extraire les données concernées", u"&Fermer"}},
        {{KtBInterrompre, KtBCreer, KtBCancel}, {u"&Annuler", u"&Créer", u"&Interrompre"}},
        {{KtBRappErr, KtBExporter, KtBFermer}, {u"&Fermer", u"&Exporter", u"&Envoyer le rapport"}},
        {{KtBSuppression, KtBCancel}, {u"&Annuler", u"&Confirmer la suppression"}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(&c - cas);
        auto* b = Boite(c.Boutons, Contenu(600, 100));
        EXPECT_FALSE(b->Boutons().Contient(KtBAucun));
        EXPECT_EQ(b->ControleBouton(KtBAucun), nullptr);
        const std::vector<TKtButton*> rangee = Rangee(b);
        std::vector<String> libelles;
        int32_t somme = 0;
        for (TKtButton* bouton : rangee) {
            libelles.push_back(bouton->Caption());
            somme += bouton->Width() + 15;
            EXPECT_EQ(bouton->Top(), (b->PanneauBoutons()->Height() - bouton->Height()) / 2);
        }
        EXPECT_EQ(libelles, c.Libelles);
        for (size_t i = 1; i < rangee.size(); ++i) {
            EXPECT_EQ(rangee[i]->Left(), rangee[i - 1]->Left() + rangee[i - 1]->Width() + 6);
            EXPECT_LT(rangee[i - 1]->TabOrder(), rangee[i]->TabOrder());
        }
        EXPECT_EQ(rangee.back()->Left() + rangee.back()->Width(), b->PanneauBoutons()->Width() - 6);
        EXPECT_EQ(b->Constraints()->MinWidth(),
                  1 + somme + b->Margins()->Left() + b->Margins()->Right());
        b->Free();
    }
}

TEST_F(BoiteDeDialogue, NouveauJeuDeBoutons) {
    auto* b = Boite({KtBYes, KtBNo}, Contenu(400, 100));
    b->SetBoutons({KtBAucun, KtBOK});
    EXPECT_EQ(b->Boutons(), TKtBDBoutons{KtBOK});
    EXPECT_EQ(b->ControleBouton(KtBYes), nullptr);
    ASSERT_EQ(Rangee(b).size(), 1u);
    EXPECT_EQ(Rangee(b).front()->Caption(), u"&Valider");
    b->SetBoutons({});
    EXPECT_FALSE(b->PanneauBoutons()->Visible());
    EXPECT_EQ(b->Constraints()->MinWidth(), 0);
    b->Free();
}

// Escape picks Cancel, else NoToAll, else No, else Fermer even when it is absent.
TEST_F(BoiteDeDialogue, EchapChoisitLeBoutonDAbandon) {
    struct TCas {
        TKtBDBoutons Boutons;
        TKtBDBouton Presse;
        int32_t Reponse;
    };
    const TCas cas[] = {
        {{KtBYes, KtBNo}, KtBNo, 7},
        {{KtBOK}, KtBFermer, 1},
        {{}, KtBFermer, 1},
        {{KtBFermer}, KtBFermer, 1},
        {{KtBCancel, KtBOK}, KtBCancel, 2},
        {{KtBYes, KtBNo, KtBCancel}, KtBCancel, 2},
        {{KtBRetry, KtBCancel}, KtBCancel, 2},
        {{KtBYes, KtBYesToAll, KtBNo, KtBNoToAll}, KtBNoToAll, 13},
        {{KtBCancel, KtBNoToAll, KtBNo}, KtBCancel, 2},
        {{KtBYes, KtBYesToAll}, KtBFermer, 1},
        {{KtBCreer, KtBInterrompre}, KtBFermer, 1},
        {{KtBSuppression, KtBCancel}, KtBCancel, 2},
        {{KtBVoirDonnees, KtBExtraireDonnees, KtBRetry}, KtBFermer, 1},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(&c - cas);
        auto* b = Boite(c.Boutons, Contenu(100, 50));
        const int32_t reponse = Modale(b, [](TKtCustomBoiteDeDialogue* ABoite) {
            QTest::keyClick(ABoite->Widget(), Qt::Key_Escape);
        });
        EXPECT_EQ(b->BoutonPresse(), c.Presse);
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
                         ouverte = ABoite->Visible() && ABoite->BoutonPresse() == KtBAucun;
                         ABoite->AppuyerBouton(KtBOK);
                     }),
              1);
    EXPECT_EQ(clics, 2);
    EXPECT_TRUE(ouverte);
    b->Free();

    // Closed from elsewhere than a button: 0.
    auto* c = Boite({KtBYes, KtBNo}, Contenu(100, 50));
    EXPECT_EQ(Modale(c, [](TKtCustomBoiteDeDialogue* ABoite) { ABoite->Close(); }), 0);
    EXPECT_EQ(c->BoutonPresse(), KtBAucun);
    c->Free();
}

// The named button takes the focus; an absent one asks it for the button row.
TEST_F(BoiteDeDialogue, FocusDonneAuBouton) {
    auto* b = Boite({KtBYes, KtBNo}, Contenu(100, 50));
    TWinControl* surNon = nullptr;
    TWinControl* surAbsent = nullptr;
    Modale(b, [&](TKtCustomBoiteDeDialogue* ABoite) {
        ABoite->DonnerFocusBouton(KtBNo);
        surNon = ABoite->ActiveControl();
        ABoite->DonnerFocusBouton(KtBCancel);
        surAbsent = ABoite->ActiveControl();
        ABoite->Close();
    });
    EXPECT_EQ(surNon, b->ControleBouton(KtBNo));
    // The button row cannot take the focus: it stays where it was.
    EXPECT_EQ(surAbsent, b->ControleBouton(KtBNo));
    b->Free();
}

// Asked from the show event, before anything shows: the box opens with the focus there (the
// button row, which cannot take it, is never made the box's active control).
TEST_F(BoiteDeDialogue, FocusDonneDepuisLAffichage) {
    const TKtBDBouton cas[] = {KtBNo, KtBYes, KtBCancel};
    for (const TKtBDBouton bouton : cas) {
        SCOPED_TRACE(bouton);
        auto* b = Boite({KtBYes, KtBNo}, Contenu(100, 50));
        b->OnShow = [b, bouton](TObject*) { b->DonnerFocusBouton(bouton); };
        TWinControl* focus = nullptr;
        Modale(b, [&](TKtCustomBoiteDeDialogue* ABoite) {
            focus = ABoite->ActiveControl();
            ABoite->Close();
        });
        if (b->ControleBouton(bouton)) {
            EXPECT_EQ(focus, b->ControleBouton(bouton));
        } else {
            EXPECT_NE(focus, static_cast<TWinControl*>(b->PanneauBoutons()));
        }
        b->Free();
    }
}

// What the fitting gives at a dpi: the frame width, the content's margins, the button row
// (panel and its top margin), the minimum content size and a maximum height of 200 at 96
// dpi. The lent content is made at 96 dpi and scaled with the box, its margins too.
struct TMesuresDpi {
    int32_t Dpi;
    int32_t Frame;
    int32_t Gauche, Haut, Droite, Bas;
    int32_t Rangee;
    int32_t MinLargeur, MinHauteur;
    int32_t MaxHauteur;
    int32_t HauteurBouton;
};

void VerifierAjustement(TApplication* AApp, const TMesuresDpi& AM) {
    auto contenu = [AApp](int32_t ALargeur, int32_t AHauteur) {
        auto* p = Creer<TPanel>(AApp);
        p->SetBounds(0, 0, ALargeur, AHauteur);
        return p;
    };
    auto boite = [AApp](TKtBDBoutons ABoutons, TControl* AContenu) {
        return Creer<TKtBoiteDeDialogueGenerale>(AApp, ABoutons, u"Titre", AContenu);
    };
    const int32_t marges = AM.Gauche + AM.Droite, margesV = AM.Haut + AM.Bas;

    auto* avec = boite({KtBOK}, contenu(320, 140));
    EXPECT_EQ(avec->CurrentPPI(), AM.Dpi);
    EXPECT_EQ(avec->LargeurFrame(), AM.Frame);
    avec->SetTailleContenu(320, 140);
    EXPECT_EQ(avec->Contenu()->BoundsRect(),
              Rect(AM.Gauche, AM.Frame + AM.Haut, AM.Gauche + 320, AM.Frame + AM.Haut + 140));
    EXPECT_EQ(avec->ClientWidth(), 2 * AM.Frame + 320 + marges);
    EXPECT_EQ(avec->ClientHeight(), 2 * AM.Frame + 140 + margesV + AM.Rangee);
    // The button, sized at the box's dpi, stands inside its row.
    const TKtButton* ok = avec->ControleBouton(KtBOK);
    EXPECT_GE(ok->Top(), 0);
    EXPECT_LE(ok->Top() + ok->Height(), avec->PanneauBoutons()->Height());
    // Made after the box was scaled to its screen, the buttons are at its dpi too, whether
    // made at creation or given later.
    avec->SetBoutons({KtBYes, KtBNo, KtBOK});
    for (const TKtBDBouton bouton : {KtBYes, KtBNo, KtBOK}) {
        SCOPED_TRACE(bouton);
        const TKtButton* b = avec->ControleBouton(bouton);
        EXPECT_EQ(b->CurrentPPI(), AM.Dpi);
        EXPECT_EQ(b->Height(), AM.HauteurBouton);
        EXPECT_GE(b->Width(), AM.Dpi * 69 / 96);
        EXPECT_EQ(b->Font()->Height(), avec->Font()->Height());
        EXPECT_EQ(b->Top(), (avec->PanneauBoutons()->Height() - b->Height()) / 2);
    }

    // No button: no button row.
    auto* sans = boite({}, contenu(200, 160));
    EXPECT_FALSE(sans->PanneauBoutons()->Visible());
    sans->SetTailleContenu(200, 160);
    EXPECT_EQ(sans->ClientHeight(), 2 * AM.Frame + 160 + margesV);

    // The minimum; a maximum height wins over the natural one.
    auto* petite = boite({KtBOK}, contenu(100, 30));
    petite->AjusterTaille(true);
    EXPECT_EQ(petite->Contenu()->Width(), AM.MinLargeur);
    EXPECT_EQ(petite->Contenu()->Height(), AM.MinHauteur);
    EXPECT_EQ(petite->ClientWidth(), 2 * AM.Frame + AM.MinLargeur + marges);
    TControl* haut = contenu(100, 500);
    haut->Constraints()->SetMaxHeight(200);
    auto* borne = boite({KtBOK}, haut);
    borne->AjusterTaille(true);
    EXPECT_EQ(borne->Contenu()->Height(), AM.MaxHauteur);

    // No content: 300 x 100 at 96 dpi, scaled to the screen.
    auto* vide = boite({KtBOK}, nullptr);
    EXPECT_EQ(vide->ClientWidth(), 2 * AM.Frame + AM.Dpi * 300 / 96);
    EXPECT_EQ(vide->ClientHeight(), AM.Dpi * 100 / 96 + AM.Rangee);

    for (TKtCustomBoiteDeDialogue* b : {avec, sans, petite, borne, vide})
        b->Free();
}

TEST_F(BoiteDeDialogue, AjustementA96Dpi) {
    VerifierAjustement(app_, {96, 3, 5, 10, 5, 5, 32 + 4, 450, 80, 200, 22});
}

TEST_F(BoiteDeDialogue, AjustementA144Dpi) {
    if (essais::AvecEcrans("144")) return;
    VerifierAjustement(app_, {144, 5, 8, 15, 8, 8, 48 + 6, 675, 120, 300, 33});
}

// A toolkit frame is fitted to its children; any content is widened to hold the caption.
TEST_F(BoiteDeDialogue, AjustementAuxEnfantsEtAuTitre) {
    auto* cadre = Creer<TKtFrame>(app_);
    cadre->SetBounds(0, 0, 50, 20);
    auto* enfant = Creer<TPanel>(cadre);
    enfant->SetParent(cadre);
    enfant->SetBounds(10, 10, 250, 90);
    auto* b = Boite({KtBOK}, cadre);
    b->AjusterTaille(false);
    EXPECT_EQ(b->Contenu()->Width(), 260);
    EXPECT_EQ(b->Contenu()->Height(), 100);
    b->Free();

    auto* large = Creer<TKtBoiteDeDialogueGenerale>(
        app_, TKtBDBoutons{KtBOK}, u"Un titre assez long pour dépasser largement un contenu étroit",
        Contenu(50, 20));
    large->AjusterTaille(false);
    EXPECT_GT(large->Contenu()->Width(), 50 + GetSystemMetrics(SM_CXMINIMIZED));
    large->Free();
}

TEST_F(BoiteDeDialogue, BoiteTrouveeDepuisUnControle) {
    TPanel* contenu = Contenu(100, 50);
    auto* interieur = Creer<TPanel>(contenu);
    interieur->SetParent(contenu);
    auto* b = Boite({KtBOK}, contenu);
    EXPECT_EQ(TKtCustomBoiteDeDialogue::TrouverBoiteDeDialogue(interieur), b);
    EXPECT_EQ(TKtCustomBoiteDeDialogue::TrouverBoiteDeDialogue(b->ControleBouton(KtBOK)), b);
    EXPECT_EQ(TKtCustomBoiteDeDialogue::TrouverBoiteDeDialogue(nullptr), nullptr);
    auto* fiche = Creer<TForm>(app_, CreateNew);
    auto* ailleurs = Creer<TPanel>(fiche);
    ailleurs->SetParent(fiche);
    EXPECT_EQ(TKtCustomBoiteDeDialogue::TrouverBoiteDeDialogue(ailleurs), nullptr);
    b->Free();
    fiche->Free();
}

// Shown modally, a box owned by the main form is centred on it and has it as popup parent.
TEST_F(BoiteDeDialogue, CentreeSurSonProprietaire) {
    auto* proprietaire = Creer<TForm>(app_, CreateNew);
    proprietaire->SetBounds(100, 80, 700, 500);
    app_->DefinirFormePrincipale(proprietaire);
    proprietaire->Show();
    auto* b = Creer<TKtBoiteDeDialogueGenerale>(proprietaire, TKtBDBoutons{KtBOK}, u"Titre",
                                                Contenu(200, 80));
    EXPECT_EQ(b->Position(), poOwnerFormCenter);
    TRect place;
    TCustomForm* parent = nullptr;
    EXPECT_EQ(Modale(b,
                     [&](TKtCustomBoiteDeDialogue* ABoite) {
                         place = ABoite->BoundsRect();
                         parent = ABoite->PopupParent();
                         ABoite->AppuyerBouton(KtBOK);
                     }),
              1);
    EXPECT_EQ(parent, proprietaire);
    EXPECT_LE(std::abs((place.Left + place.Right) / 2 - (100 + 800) / 2), 1);
    EXPECT_LE(std::abs((place.Top + place.Bottom) / 2 - (80 + 580) / 2), 1);
    proprietaire->Free();
}

TEST_F(BoiteDeDialogue, EnteteDUneBoiteDerivee) {
    auto* b = Creer<TBoiteAvecEntete>(app_, TKtBDBoutons{KtBOK}, u"Titre", Contenu(200, 80));
    EXPECT_EQ(b->FTitre, u"Titre");
    ASSERT_NE(b->FEntete, nullptr);
    b->SetTailleContenu(200, 80);
    EXPECT_EQ(b->Contenu()->Top(), 3 + 10 + 30);
    EXPECT_EQ(b->ClientHeight(), 6 + 80 + 15 + 30 + 36);
    b->Free();
}

// Without a border the general box draws a one-pixel frame in the line colour around its
// client rectangle; with one it draws nothing of its own over the panel colour.
TEST_F(BoiteDeDialogue, CadreDUnPixelSansBordure) {
    struct TCas {
        TFormBorderStyle Bordure;
        TColor Coin;
    };
    const TCas cas[] = {{bsNone, KtJeuxCouleurs::CouleurTrait()},
                        {bsSingle, KtJeuxCouleurs::CouleurFondPanneau()}};
    for (const TCas& c : cas) {
        SCOPED_TRACE(&c - cas);
        auto* b = Boite({KtBOK}, Contenu(200, 80));
        b->SetBorderStyle(c.Bordure);
        b->Show();
        const QImage image = b->Widget()->grab().toImage();
        const QRgb attendu = qRgb(GetRValue(c.Coin), GetGValue(c.Coin), GetBValue(c.Coin));
        // The client area starts inside the form's border width.
        const int32_t o = b->BorderWidth();
        EXPECT_EQ(image.pixel(o, o), attendu);
        EXPECT_EQ(image.pixel(o + b->ClientWidth() - 1, o + b->ClientHeight() / 2), attendu);
        EXPECT_EQ(image.pixel(o + 2, o + 2), qRgb(0xF8, 0xF8, 0xF8));
        b->Free();
    }
}

// A general box about a pupil: the content's lines above, Annuler and Valider below.
void MontrerBoitePersonne(TApplication* AApp, const std::string& ANom) {
    auto* fiche = Creer<TPanel>(AApp);
    fiche->SetBounds(0, 0, 320, 96);
    fiche->SetBevelOuter(bvNone);
    const char16_t* lignes[] = {u"Nom : DURAND", u"Prénom : Élodie", u"Classe : 4e B",
                                u"Date de naissance : 12/03/2012"};
    int32_t y = 4;
    for (const char16_t* ligne : lignes) {
        auto* l = Creer<TKtLabel>(fiche);
        l->SetParent(fiche);
        l->SetCaption(ligne);
        l->SetBounds(8, y, 300, 18);
        y += 22;
    }
    auto* b = Creer<TKtBoiteDeDialogueGenerale>(AApp, TKtBDBoutons{KtBCancel, KtBOK},
                                                u"Fiche de l'élève", fiche);
    b->SetTailleContenu(b->CurrentPPI() * 320 / 96, b->CurrentPPI() * 96 / 96);
    b->Show();
    for (const TKtBDBouton bouton : {KtBCancel, KtBOK})
        EXPECT_EQ(b->ControleBouton(bouton)->CurrentPPI(), b->CurrentPPI());
    essais::CapturerEcran(ANom);
    b->Free();
}

TEST_F(BoiteDeDialogue, BoiteGeneralePourUnePersonne) {
    MontrerBoitePersonne(app_, "personne");
}

// At 144 dpi the buttons and their row are 1.5 times as large, like the content.
TEST_F(BoiteDeDialogue, BoiteGeneralePourUnePersonneA144Dpi) {
    if (essais::AvecEcrans("144")) return;
    MontrerBoitePersonne(app_, "personne-144");
}

} // namespace
