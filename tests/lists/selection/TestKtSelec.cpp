// The selection dialog over a scripted provider, offscreen on the test monitors (primary work
// area 0,0-1920,1040; secondary 1920,0-3200,1024): the placement beside a protected rectangle
// as a table on plain values and on shown dialogs of both monitors, the rectangle used once;
// the size the list asks for (the buttons' width, the height kept once filled, a list taller
// than the work area, the parallel control's room, the user's resize); the modal results of
// each way out, modal and modeless; the single "Fermer" button; an empty list showing the
// panel's caption; the custom button's refresh.

#include "lists/selection/KtSelec.h"

#include "CommunProduits/Affichage/base/KtUtilitairesAffichage.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/selection/KtListeSelec.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Panneaux.h"
#include "tests/lists/selection/ContenuSelecEssai.h"
#include "tests/lists/selection/SelecEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using essais::OptionsFiche;
using essais::OptionsListe;

std::string Texte(const TRect& R) {
    return "(" + std::to_string(R.Left) + "," + std::to_string(R.Top) + "," +
           std::to_string(R.Right) + "," + std::to_string(R.Bottom) + ")";
}

const TRect kPrincipal{0, 0, 1920, 1040};
const TRect kSecondaire{1920, 0, 3200, 1024};

TEST(PlacementSelec, TableSurDesZonesDeTravail) {
    struct Cas {
        const char* Nom;
        TRect Zone, Protege;
        int32_t Largeur, Hauteur;
        TRect Attendu;
    };
    const Cas cas[] = {
        {"fits right and below", kPrincipal, {100, 100, 200, 120}, 250, 300, {205, 125, 455, 425}},
        {"right edge: moved back left",
         kPrincipal,
         {1800, 100, 1900, 120},
         250,
         300,
         {1670, 125, 1920, 425}},
        {"bottom edge: moved back up",
         kPrincipal,
         {100, 900, 200, 920},
         250,
         300,
         {205, 740, 455, 1040}},
        {"corner, wider than tall: left of it",
         kPrincipal,
         {1800, 900, 1900, 920},
         400,
         300,
         {1395, 740, 1795, 1040}},
        {"corner, taller than wide: above it",
         kPrincipal,
         {1800, 900, 1900, 920},
         250,
         400,
         {1670, 495, 1920, 895}},
        {"corner, left of it held in the zone",
         kPrincipal,
         {100, 900, 200, 920},
         1800,
         300,
         {0, 740, 1800, 1040}},
        // Held at the top, the height is left to the vertical fitting.
        {"above it held at the top",
         kPrincipal,
         {1800, 300, 1900, 320},
         250,
         1100,
         {1670, 0, 1920, 1100}},
        {"taller than the zone: at the top, the zone's height",
         kPrincipal,
         {100, 500, 200, 520},
         250,
         1500,
         {205, 0, 455, 1040}},
        {"never below 20 high", {0, 0, 1920, 10}, {100, 0, 200, 1}, 250, 300, {205, 0, 455, 20}},
        {"secondary monitor", kSecondaire, {3100, 50, 3150, 70}, 300, 200, {2900, 75, 3200, 275}},
        {"secondary monitor corner",
         kSecondaire,
         {3100, 950, 3150, 970},
         300,
         200,
         {2795, 824, 3095, 1024}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Texte(c.Attendu),
                  Texte(KtSelec::PlacerPresRectangle(c.Zone, c.Protege, c.Largeur, c.Hauteur)))
            << c.Nom;
}

class Selec : public essais::SelecEssai {
protected:
    void TearDown() override {
        for (auto* c : FContenus)
            c->Free();
        essais::SelecEssai::TearDown();
    }
    essais::TContenuSelecEssai& Contenu(int32_t ALignes) {
        auto* c = Creer<essais::TContenuSelecEssai>();
        FContenus.push_back(c);
        c->NombreLignes = ALignes;
        for (int32_t l = 0; l < ALignes; ++l)
            c->Textes[{0, l}] = u"Ligne " + IntToStr(l);
        return *c;
    }
    // Runs the dialog modally; AGeste acts once it is shown.
    int32_t Executer(TKtSelec& ADialogue, essais::TContenuSelecEssai& AContenu,
                     std::function<void(TKtSelec&)> AGeste, TypeOptionsSelec AOptions = {},
                     TypeOptionsListeSelec AOptionsListe = {}) {
        AOptions.Inclure(cSelecModale);
        QuandVisible(std::move(AGeste));
        essais::TGardeBoucle garde;
        const int32_t r = ADialogue.Executer(&AContenu, AOptions, AOptionsListe);
        EXPECT_FALSE(garde.Declenchee());
        App->OnIdle = nullptr;
        return r;
    }
    TKtSelec* Dialogue(const TRect& ARect = TRect{}) {
        return Creer<TKtSelec>(String(u"Choix d'un élément"), ARect);
    }

private:
    std::vector<essais::TContenuSelecEssai*> FContenus;
};

// The shown dialog's bounds against the table's rule, in each monitor's work area; the
// rectangle is used once.
TEST_F(Selec, PlaceeAuMoniteurDuRectangle) {
    struct Cas {
        const char* Nom;
        TRect Protege;
        TRect Zone;
    };
    const Cas cas[] = {
        {"primary, free room", {300, 200, 400, 220}, kPrincipal},
        {"primary, bottom-right corner", {1850, 1000, 1900, 1020}, kPrincipal},
        {"secondary, right edge", {3150, 100, 3190, 120}, kSecondaire},
        {"secondary, bottom-right corner", {3150, 990, 3190, 1010}, kSecondaire},
    };
    for (const Cas& c : cas) {
        TKtSelec* d = Dialogue(c.Protege);
        auto& contenu = Contenu(6);
        TRect vu;
        int32_t largeur = 0, hauteur = 0;
        const int32_t r = Executer(*d, contenu, [&](TKtSelec& D) {
            vu = D.BoundsRect();
            largeur = D.Width();
            hauteur = D.Height();
            EXPECT_TRUE(D.RectProtege().IsEmpty()) << c.Nom;
            // A second placement without a new rectangle changes nothing.
            D.PlacerPresRectangle();
            EXPECT_EQ(Texte(vu), Texte(D.BoundsRect())) << c.Nom;
            D.FermerAvecResultat(KtSelec::ResultatAnnule);
        });
        EXPECT_EQ(KtSelec::ResultatAnnule, r);
        EXPECT_EQ(Texte(KtSelec::PlacerPresRectangle(c.Zone, c.Protege, largeur, hauteur)),
                  Texte(vu))
            << c.Nom;
        EXPECT_GE(vu.Left, c.Zone.Left) << c.Nom;
        EXPECT_LE(vu.Right, c.Zone.Right) << c.Nom;
        EXPECT_LE(vu.Bottom, c.Zone.Bottom) << c.Nom;
        d->Free();
    }
}

// The dialog takes the size its list asks for, the room outside the list around it, and
// never narrower than its buttons.
TEST_F(Selec, TailleDeLaListeEtPlaceAutour) {
    TKtSelec* d = Dialogue({100, 100, 200, 120});
    auto& contenu = Contenu(4);
    Executer(*d, contenu, [&](TKtSelec& D) {
        TListeSelec* l = D.Liste();
        int32_t h = 0, v = 0;
        D.GetMargesListe(h, v);
        EXPECT_EQ(D.ClientWidth(), l->Width() + h);
        EXPECT_EQ(D.ClientHeight(), l->Height() + v);
        // "Annuler", "Valider" and the gap between them; the custom button is hidden.
        EXPECT_EQ(D.BoutonFermer->Width() + D.BoutonValider->Width() +
                      D.BoutonValider->Margins()->Left(),
                  D.GetLargeurBoutons());
        EXPECT_GE(l->Width(), D.GetLargeurBoutons());
        EXPECT_EQ(l->Width(), D.LargeurListe());
        EXPECT_TRUE(l->Visible());
        // The buttons: "Valider" right of "Annuler", both in the bottom panel.
        EXPECT_EQ(u"&Annuler", D.BoutonFermer->Caption());
        EXPECT_EQ(u"&Valider", D.BoutonValider->Caption());
        EXPECT_GT(D.BoutonValider->Left(), D.BoutonFermer->Left());
        EXPECT_FALSE(D.BoutonCustom->Visible());

        // A narrow request gets the buttons' width; once filled, the list does not shrink.
        const int32_t hauteur = l->Height();
        D.TailleDemandee(l, 40, hauteur - 30);
        EXPECT_EQ(D.GetLargeurBoutons(), l->Width());
        EXPECT_EQ(hauteur, l->Height());
        EXPECT_EQ(D.ClientWidth(), l->Width() + h);
        D.TailleDemandee(l, 500, hauteur + 40);
        EXPECT_EQ(500, l->Width());
        EXPECT_EQ(hauteur + 40, l->Height());
        EXPECT_EQ(D.ClientWidth(), 500 + h);
        EXPECT_EQ(D.ClientHeight(), hauteur + 40 + v);
        D.FermerAvecResultat(KtSelec::ResultatAnnule);
    });
    d->Free();
}

// cSelecSansAdapterLargeur and cSelecSansAdapterHauteur keep the list's size whatever it asks.
TEST_F(Selec, SansAdapterGardeLaTaille) {
    TKtSelec* d = Dialogue({100, 100, 200, 120});
    auto& contenu = Contenu(4);
    Executer(
        *d, contenu,
        [&](TKtSelec& D) {
            TListeSelec* l = D.Liste();
            const int32_t largeur = l->Width(), hauteur = l->Height();
            D.TailleDemandee(l, largeur + 200, hauteur + 200);
            EXPECT_EQ(largeur, l->Width());
            EXPECT_EQ(hauteur, l->Height());
            D.FermerAvecResultat(KtSelec::ResultatAnnule);
        },
        OptionsFiche({cSelecSansAdapterLargeur, cSelecSansAdapterHauteur}));
    d->Free();
}

// A list taller than the work area: the dialog is moved up and shrunk to the work area, the
// list with it.
TEST_F(Selec, ListePlusHauteQueLaZone) {
    for (const bool redimensionnable : {false, true}) {
        TKtSelec* d = Dialogue({300, 400, 400, 420});
        d->Liste()->SetNombreLignesMax(200);
        auto& contenu = Contenu(150);
        TypeOptionsSelec o;
        if (redimensionnable) o.Inclure(cSelecResizeable);
        Executer(
            *d, contenu,
            [&](TKtSelec& D) {
                EXPECT_EQ(0, D.Top()) << redimensionnable;
                EXPECT_EQ(kPrincipal.Bottom, D.Top() + D.Height()) << redimensionnable;
                EXPECT_EQ(D.Height() - D.GetHauteurHorsListe(), D.Liste()->Height())
                    << redimensionnable;
                D.FermerAvecResultat(KtSelec::ResultatAnnule);
            },
            o);
        d->Free();
    }
}

// Once shown and activated, a resizeable dialog whose list grows past the work area's bottom
// is brought back inside it, on the monitor it stands on.
TEST_F(Selec, ListeQuiGranditApresAffichage) {
    for (const auto& [protege, zone] : {std::pair{TRect{300, 500, 400, 520}, kPrincipal},
                                        std::pair{TRect{2300, 500, 2400, 520}, kSecondaire}}) {
        TKtSelec* d = Dialogue(protege);
        d->Liste()->SetNombreLignesMax(200);
        auto& contenu = Contenu(3);
        Executer(
            *d, contenu,
            [&, zone = zone](TKtSelec& D) {
                EXPECT_TRUE(D.OnCanResize != nullptr);
                const int32_t haut = D.Top();
                EXPECT_LT(D.Top() + D.Height(), zone.Bottom);
                contenu.NombreLignes = 120;
                ASSERT_TRUE(D.Liste()->Actualiser(true));
                EXPECT_EQ(zone.Bottom, D.Top() + D.Height()) << zone.Left;
                EXPECT_LT(D.Top(), haut);
                EXPECT_GE(D.Top(), zone.Top);
                EXPECT_GE(D.Left(), zone.Left);
                EXPECT_EQ(D.Height() - D.GetHauteurHorsListe(), D.Liste()->Height());
                EXPECT_TRUE(D.HauteurAjustee());
                // The check is back after the fitting.
                EXPECT_TRUE(D.OnCanResize != nullptr);
                // 10 pixels past its own monitor's work area (not past the primary's).
                D.SetBounds(D.Left(), zone.Bottom + 10 - D.Height(), D.Width(), D.Height());
                D.AjusterHauteurAEcran(D.Liste()->Height());
                EXPECT_EQ(zone.Bottom, D.Top() + D.Height()) << zone.Left;
                D.FermerAvecResultat(KtSelec::ResultatAnnule);
            },
            OptionsFiche({cSelecResizeable}));
        d->Free();
    }
}

// The user's resize: the dialog knows it was resized and the list follows the panel.
TEST_F(Selec, RedimensionneParLUtilisateur) {
    TKtSelec* d = Dialogue({100, 100, 200, 120});
    auto& contenu = Contenu(5);
    Executer(
        *d, contenu,
        [&](TKtSelec& D) {
            EXPECT_FALSE(D.Redimensionne());
            const int32_t colonne = D.Liste()->GetLargeurColonne(0);
            D.SetBounds(D.Left(), D.Top(), D.Width() + 120, D.Height() + 60);
            EXPECT_TRUE(D.Redimensionne());
            EXPECT_EQ(D.PanelPrincipal->Width(), D.Liste()->Width());
            EXPECT_EQ(D.PanelPrincipal->Height(), D.Liste()->Height());
            EXPECT_GT(D.Liste()->GetLargeurColonne(0), colonne);
            // Not below the buttons' width and the room around the list.
            D.SetBounds(D.Left(), D.Top(), 10, 10);
            EXPECT_GE(D.Width(), D.GetLargeurBoutons() + D.GetLargeurHorsListe());
            D.FermerAvecResultat(KtSelec::ResultatAnnule);
        },
        OptionsFiche({cSelecResizeable}));
    d->Free();
}

// A control beside the list, above it: its room counted, the list at least as wide, and the
// control handed back (not freed) with the dialog.
TEST_F(Selec, ControleParallele) {
    TKtSelec* d = Dialogue({100, 100, 200, 120});
    auto* panneau = Creer<TPanel>(Principale);
    panneau->SetBounds(0, 0, 420, 40);
    d->DefinirControleParallele(panneau, alTop, true);
    auto& contenu = Contenu(3);
    Executer(*d, contenu, [&](TKtSelec& D) {
        EXPECT_EQ(&D, panneau->Parent());
        EXPECT_EQ(40 + panneau->Margins()->Top() + panneau->Margins()->Bottom(),
                  D.HauteurControleParallele());
        EXPECT_EQ(420, D.Liste()->Width());
        int32_t h = 0, v = 0;
        D.GetMargesListe(h, v);
        EXPECT_EQ(D.ClientHeight(), D.Liste()->Height() + v);
        EXPECT_GE(D.Liste()->Top() + D.PanelPrincipal->Top(), panneau->Top() + 40);
        D.FermerAvecResultat(KtSelec::ResultatAnnule);
    });
    d->Free();
    EXPECT_EQ(nullptr, panneau->Parent());
    panneau->Free();
}

// Every way out and its modal result.
TEST_F(Selec, ResultatsModaux) {
    struct Cas {
        const char* Nom;
        std::function<void(TKtSelec&, essais::TContenuSelecEssai&)> Geste;
        int32_t Attendu;
    };
    const Cas cas[] = {
        {"Valider", [](TKtSelec& D, essais::TContenuSelecEssai&) { D.BoutonValider->Click(); },
         KtSelec::ResultatValide},
        {"Annuler", [](TKtSelec& D, essais::TContenuSelecEssai&) { D.BoutonFermer->Click(); },
         KtSelec::ResultatAnnule},
        {"window closed", [](TKtSelec& D, essais::TContenuSelecEssai&) { D.Close(); },
         KtSelec::ResultatAnnule},
        {"refused, refill failed",
         [](TKtSelec& D, essais::TContenuSelecEssai& C) {
             C.ValidationAcceptee = false;
             C.RemplirEchoue = true;
             D.BoutonValider->Click();
         },
         KtSelec::ResultatAbandon},
        {"custom refresh failed",
         [](TKtSelec& D, essais::TContenuSelecEssai& C) {
             C.RemplirEchoue = true;
             D.BoutonCustom->Click();
         },
         KtSelec::ResultatAbandon},
    };
    for (const Cas& c : cas) {
        TKtSelec* d = Dialogue({100, 100, 200, 120});
        d->DefinirBoutonCustom(u"Ajouter", [](const TRect&) { return cActionMajGarderSelection; });
        auto& contenu = Contenu(3);
        contenu.Validable = true;
        bool refus = false;
        const int32_t r = Executer(*d, contenu, [&](TKtSelec& D) {
            EXPECT_TRUE(D.BoutonValider->Enabled()) << c.Nom;
            c.Geste(D, contenu);
            refus = !contenu.ValidationAcceptee;
        });
        EXPECT_EQ(c.Attendu, r) << c.Nom;
        EXPECT_FALSE(d->Visible()) << c.Nom;
        (void)refus;
        d->Free();
    }
}

// A content that does not fill: 3 at once, nothing shown.
TEST_F(Selec, ContenuNonRempli) {
    TKtSelec* d = Dialogue();
    auto& contenu = Contenu(3);
    contenu.RemplirEchoue = true;
    bool vu = false;
    EXPECT_EQ(KtSelec::ResultatAbandon, Executer(*d, contenu, [&](TKtSelec&) { vu = true; }));
    EXPECT_FALSE(vu);
    EXPECT_FALSE(d->Visible());
    EXPECT_FALSE(d->Rempli());
    d->Free();
}

// Modeless: the caller waits in the loop; another window activated closes the dialog unless
// it stays on losing the focus.
TEST_F(Selec, NonModaleAttendSonResultat) {
    for (const bool rester : {false, true}) {
        TKtSelec* d = Dialogue({100, 100, 200, 120});
        auto& contenu = Contenu(3);
        contenu.Validable = true;
        auto* autre = Creer<TForm>(App, CreateNew);
        autre->SetBounds(600, 600, 200, 100);
        QuandVisible([&](TKtSelec& D) {
            EXPECT_FALSE(D.FormState().Contient(fsModal));
            autre->Show();
            autre->BringToFront();
            App->ProcessMessages();
            EXPECT_EQ(rester, D.Visible()) << rester;
            if (D.Visible()) D.BoutonValider->Click();
        });
        essais::TGardeBoucle garde;
        TypeOptionsSelec o;
        if (rester) o.Inclure(cSelecResterSurPerteFocus);
        const int32_t r = d->Executer(&contenu, o, {});
        EXPECT_FALSE(garde.Declenchee());
        App->OnIdle = nullptr;
        EXPECT_EQ(rester ? KtSelec::ResultatValide : KtSelec::ResultatAnnule, r) << rester;
        EXPECT_FALSE(d->Visible());
        d->Free();
        autre->Free();
    }
}

// Self-freeing: the run answers 0 at once and the dialog goes when it closes.
TEST_F(Selec, AutodestructionSansAttente) {
    TKtSelec* d = Dialogue({100, 100, 200, 120});
    auto& contenu = Contenu(3);
    EXPECT_EQ(0, d->Executer(&contenu,
                             OptionsFiche({cSelecAutodetruire, cSelecResterSurPerteFocus}), {}));
    EXPECT_TRUE(d->Visible());
    auto present = [] {
        for (int32_t i = 0; i < Screen->CustomFormCount(); ++i)
            if (dynamic_cast<TKtSelec*>(Screen->CustomForms(i))) return true;
        return false;
    };
    EXPECT_TRUE(present());
    d->Close();
    EXPECT_EQ(KtSelec::ResultatAnnule, d->ModalResult());
    App->ProcessMessages();
    EXPECT_FALSE(present());
}

// With cSelecAvecBoutonFermer one button, "Fermer", which validates the list before closing;
// a list that only shows (no colouring, no check, no editing) gets it too.
TEST_F(Selec, BoutonFermerSeul) {
    struct Cas {
        const char* Nom;
        TypeOptionsSelec Fiche;
        TypeOptionsListeSelec Liste;
        bool Validee;
    };
    const Cas cas[] = {
        {"cSelecAvecBoutonFermer", OptionsFiche({cSelecAvecBoutonFermer}), {}, true},
        {"display only", {}, OptionsListe({cSelecSansColorierSelection}), true},
        {"edition only", {}, OptionsListe({cSelecEditionPure}), false},
    };
    for (const Cas& c : cas) {
        TKtSelec* d = Dialogue({100, 100, 200, 120});
        auto& contenu = Contenu(3);
        const int32_t r = Executer(
            *d, contenu,
            [&](TKtSelec& D) {
                EXPECT_FALSE(D.BoutonValider->Visible()) << c.Nom;
                EXPECT_EQ(u"&Fermer", D.BoutonFermer->Caption()) << c.Nom;
                contenu.ViderAppels();
                D.BoutonFermer->Click();
            },
            c.Fiche, c.Liste);
        EXPECT_EQ(KtSelec::ResultatAnnule, r) << c.Nom;
        const auto noms = contenu.NomsAppels();
        EXPECT_EQ(c.Validee, std::find(noms.begin(), noms.end(), "Valider") != noms.end()) << c.Nom;
        d->Free();
    }
}

// An empty list with a caption on the main panel shows the caption instead of the list.
TEST_F(Selec, ListeVideMontreLeTitreDuPanneau) {
    for (const bool titre : {true, false}) {
        TKtSelec* d = Dialogue({100, 100, 200, 120});
        if (titre) d->PanelPrincipal->SetCaption(u"Aucun élément");
        auto& contenu = Contenu(0);
        Executer(*d, contenu, [&](TKtSelec& D) {
            EXPECT_EQ(!titre, D.Liste()->Visible()) << titre;
            if (titre) essais::CapturerEcran("liste-vide");
            D.FermerAvecResultat(KtSelec::ResultatAnnule);
        });
        d->Free();
    }
}

// The custom button: shown with a caption, counted in the buttons' width; its action gets
// the list's client rectangle and its answer refreshes the list, keeping or forgetting the
// choice. Editing in the list disables the buttons meanwhile.
TEST_F(Selec, BoutonCustomEtEdition) {
    TKtSelec* d = Dialogue({100, 100, 200, 120});
    TRect recu;
    TypeResultatActionCustom reponse = cActionMajOublierSelection;
    d->DefinirBoutonCustom(u"Ajouter", [&](const TRect& R) {
        recu = R;
        return reponse;
    });
    auto& contenu = Contenu(3);
    contenu.Validable = true;
    Executer(*d, contenu, [&](TKtSelec& D) {
        EXPECT_TRUE(D.BoutonCustom->Visible());
        EXPECT_EQ(u"Ajouter", D.BoutonCustom->Caption());
        EXPECT_LT(D.BoutonCustom->Left(), D.BoutonFermer->Left());
        EXPECT_EQ(D.BoutonFermer->Width() + D.BoutonValider->Width() +
                      D.BoutonValider->Margins()->Left() + D.BoutonCustom->Width() +
                      D.BoutonCustom->Margins()->Left(),
                  D.GetLargeurBoutons());
        D.Liste()->SetNumerosSelectionnes({1});
        contenu.ViderAppels();
        D.BoutonCustom->Click();
        EXPECT_EQ(Texte(D.Liste()->ListeChoix->ClientRect()), Texte(recu));
        EXPECT_EQ(std::vector<std::string>{"Remplir(False)"}, contenu.AppelsDe({"Remplir"}));
        D.Liste()->SetNumerosSelectionnes({2});
        reponse = cActionMajGarderSelection;
        contenu.ViderAppels();
        D.BoutonCustom->Click();
        EXPECT_EQ(std::vector<std::string>{"Remplir(True)"}, contenu.AppelsDe({"Remplir"}));
        EXPECT_EQ(std::vector<int32_t>{2}, D.Liste()->GetNumerosSelectionnes());

        D.EditionEnCours(D.Liste(), true);
        EXPECT_FALSE(D.BoutonCustom->Enabled());
        EXPECT_FALSE(D.BoutonFermer->Enabled());
        EXPECT_FALSE(D.BoutonValider->Enabled());
        D.EditionEnCours(D.Liste(), false);
        EXPECT_TRUE(D.BoutonCustom->Enabled());
        EXPECT_TRUE(D.BoutonFermer->Enabled());
        EXPECT_TRUE(D.BoutonValider->Enabled());
        D.FermerAvecResultat(KtSelec::ResultatAnnule);
    });
    d->DefinirBoutonCustom(u"", nullptr);
    EXPECT_FALSE(d->BoutonCustom->Visible());
    d->Free();
}

// On monitors whose work area is not their bounds (the secondary's starts at 1980, at 120
// dpi): a wide protected control at the secondary's bottom puts the dialog at its work area's
// left, not at the monitor's.
TEST_F(Selec, ZoneDeTravailPlutotQueLimites) {
    if (essais::AvecEcrans("deux-120")) return;
    const TRect zone = Screen->Monitors(1)->WorkareaRect();
    ASSERT_EQ(1980, zone.Left);
    const TRect protege{2000, 1100, 4300, 1120};
    TKtSelec* d = Dialogue(protege);
    auto& contenu = Contenu(3);
    Executer(*d, contenu, [&](TKtSelec& D) {
        EXPECT_EQ(Texte(KtSelec::PlacerPresRectangle(zone, protege, D.Width(), D.Height())),
                  Texte(D.BoundsRect()));
        EXPECT_EQ(zone.Left, D.Left());
        EXPECT_EQ(zone.Bottom, D.Top() + D.Height());
        D.FermerAvecResultat(KtSelec::ResultatAnnule);
    });
    d->Free();
}

// The provider goes with the dialog only when asked.
TEST_F(Selec, ContenuDetruitAvecLeDialogueSiDemande) {
    struct TContenuSuivi : essais::TContenuSelecEssai {
        bool* Detruit = nullptr;
        ~TContenuSuivi() override { *Detruit = true; }
    };
    for (const bool detruire : {false, true}) {
        bool detruit = false;
        auto* contenu = Creer<TContenuSuivi>();
        contenu->Detruit = &detruit;
        contenu->NombreLignes = 2;
        TKtSelec* d = Dialogue({100, 100, 200, 120});
        TypeOptionsSelec o = OptionsFiche({cSelecModale});
        if (detruire) o.Inclure(cSelecDetruireContenu);
        QuandVisible([](TKtSelec& D) { D.BoutonFermer->Click(); });
        essais::TGardeBoucle garde;
        EXPECT_EQ(KtSelec::ResultatAnnule, d->Executer(contenu, o, {}));
        d->Free();
        EXPECT_EQ(detruire, detruit);
        if (!detruire) contenu->Free();
    }
}

// The application ending while a modeless dialog waits: 3.
TEST_F(Selec, FinDeLApplicationPendantLAttente) {
    TKtSelec* d = Dialogue({100, 100, 200, 120});
    auto& contenu = Contenu(3);
    QuandVisible([&](TKtSelec&) { App->Terminate(); });
    essais::TGardeBoucle garde;
    EXPECT_EQ(KtSelec::ResultatAbandon,
              d->Executer(&contenu, OptionsFiche({cSelecResterSurPerteFocus}), {}));
    EXPECT_FALSE(garde.Declenchee());
    d->Free();
}

// Made for a control: beside the control's screen rectangle; for none: no rectangle, and the
// form base places it (its reference then counts as modal).
TEST_F(Selec, CreeePourUnControle) {
    Principale->SetBounds(40, 30, 400, 300);
    Principale->Show();
    auto* bouton = Creer<TKtButton>(Principale);
    bouton->SetParent(Principale);
    bouton->SetBounds(20, 50, 80, 22);
    const TRect ecran = KtUtilitairesAffichage::RectControleEcran(bouton);
    TKtSelec* d = Creer<TKtSelec>(String(u"Choix"), static_cast<TControl*>(bouton));
    EXPECT_EQ(Texte(ecran), Texte(d->RectProtege()));
    EXPECT_FALSE(d->ReferenceEstModale());
    auto& contenu = Contenu(3);
    Executer(*d, contenu, [&](TKtSelec& D) {
        EXPECT_EQ(ecran.Right + KtSelec::EcartRectProtege, D.Left());
        EXPECT_EQ(ecran.Bottom + KtSelec::EcartRectProtege, D.Top());
        D.FermerAvecResultat(KtSelec::ResultatAnnule);
    });
    d->Free();
    TKtSelec* sans = Creer<TKtSelec>(String(u"Choix"), static_cast<TControl*>(nullptr));
    EXPECT_TRUE(sans->RectProtege().IsEmpty());
    EXPECT_TRUE(sans->ReferenceEstModale());
    EXPECT_EQ(u"Choix", sans->Caption());
    sans->Free();
    Principale->Hide();
}

} // namespace
