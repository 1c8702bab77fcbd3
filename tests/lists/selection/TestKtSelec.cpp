// The selection dialog over a scripted provider, offscreen on the test monitors (primary work
// area 0,0-1920,1040; secondary 1920,0-3200,1024): the placement beside a protected rectangle
// as a table on plain values and on shown dialogs of both monitors, the rectangle used once;
// the size the list asks for (the buttons' width, the height kept once filled, a list taller
// than the work area, the parallel control's room, the user's resize); the modal results of
// each way out, modal and modeless; the single "Fermer" button; an empty list showing the
// panel's caption; the custom button's refresh.

#include "lists/selection/KtSelec.h"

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
        {"right edge: moved back left", kPrincipal, {1800, 100, 1900, 120}, 250, 300,
         {1670, 125, 1920, 425}},
        {"bottom edge: moved back up", kPrincipal, {100, 900, 200, 920}, 250, 300,
         {205, 740, 455, 1040}},
        {"corner, wider than tall: left of it", kPrincipal, {1800, 900, 1900, 920}, 400, 300,
         {1395, 740, 1795, 1040}},
        {"corner, taller than wide: above it", kPrincipal, {1800, 900, 1900, 920}, 250, 400,
         {1670, 495, 1920, 895}},
        {"corner, left of it held in the zone", kPrincipal, {100, 900, 200, 920}, 1800, 300,
         {0, 740, 1800, 1040}},
        // Held at the top, the height is left to the vertical fitting.
        {"above it held at the top", kPrincipal, {1800, 300, 1900, 320}, 250, 1100,
         {1670, 0, 1920, 1100}},
        {"taller than the zone: at the top, the zone's height", kPrincipal,
         {100, 500, 200, 520}, 250, 1500, {205, 0, 455, 1040}},
        {"never below 20 high", {0, 0, 1920, 10}, {100, 0, 200, 1}, 250, 300,
         {205, 0, 455, 20}},
        {"secondary monitor", kSecondaire, {3100, 50, 3150, 70}, 300, 200, {2900, 75, 3200, 275}},
        {"secondary monitor corner", kSecondaire, {3100, 950, 3150, 970}, 300, 200,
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

} // namespace
