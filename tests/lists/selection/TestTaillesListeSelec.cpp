// The width arithmetic of the selection list against hand-computed tables: declared widths
// and their scaling, the width around the columns, halves rounded to the even integer, and
// the split of a width among weighted, fixed and empty columns with its stops and raises.

#include "lists/selection/TaillesListeSelec.h"

#include <gtest/gtest.h>

#include <vector>

using namespace TaillesListeSelec;

namespace {

// A declared width keeps its sign and its zero, but a magnitude below 10 is raised to 10: 5 gives
// 10 and -3 gives -10. Scaling then drops the fraction towards zero, unlike the rounding in the
// next test: 150 at 120 dpi is 187.5 and gives 187, and -201 is -251.25 and gives -251.
TEST(TaillesListeSelec, LargeursDeclareesEtMiseAEchelle) {
    struct Cas {
        int32_t Donnee, Declaree, A120, A192;
    };
    const Cas cas[] = {
        {5, 10, 12, 20},      {-3, -10, -12, -20},      {0, 0, 0, 0},     {9, 10, 12, 20},
        {-9, -10, -12, -20},  {1, 10, 12, 20},          {10, 10, 12, 20}, {-10, -10, -12, -20},
        {150, 150, 187, 300}, {-201, -201, -251, -402},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Donnee);
        // Normalised first, then scaled: the minimum of 10 applies at 96 dpi, so -3 is scaled from
        // -10 and gives -12 at 120 dpi.
        const int32_t d = NormaliserLargeurDeclaree(c.Donnee);
        EXPECT_EQ(c.Declaree, d);
        EXPECT_EQ(d, AuDpi(d, 96));
        EXPECT_EQ(c.A120, AuDpi(d, 120));
        EXPECT_EQ(c.A192, AuDpi(d, 192));
    }
}

// The share is Valeur x Poids / Total. 25/2 = 12.5 goes down to 12 and 27/2 = 13.5 up to 14, so
// both directions of a half are covered; 20/3 = 6.67 is no half and goes to the nearest, 7.
TEST(TaillesListeSelec, ProportionArrondieAuPairLePlusProche) {
    struct Cas {
        int64_t Valeur, Poids, Total;
        int32_t Attendu;
    };
    const Cas cas[] = {{25, 1, 2, 12}, {27, 1, 2, 14}, {5, 1, 2, 2},     {7, 1, 2, 4},
                       {10, 1, 3, 3},  {20, 1, 3, 7},  {50, 30, 40, 38}, {0, 5, 7, 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Valeur << "x" << c.Poids << "/" << c.Total);
        EXPECT_EQ(c.Attendu, ProportionArrondie(c.Valeur, c.Poids, c.Total));
    }
}

// The width is 2, one line per column and the options: three columns with a line of 2 give 2 + 3 x
// 2 = 8. A vertical bar or a check column costs its own width plus 1 (5 + 17 + 1 = 23), and
// leaving out the separator takes 1 back.
TEST(TaillesListeSelec, LargeurHorsColonnes) {
    struct Cas {
        TypeHorsColonnes Entree;
        int32_t Attendu;
    };
    const Cas cas[] = {
        {{.NombreColonnes = 3, .LargeurLigne = 1}, 5},
        {{.NombreColonnes = 3, .LargeurLigne = 2}, 8},
        {{.NombreColonnes = 3,
          .LargeurLigne = 1,
          .BarreVerticale = true,
          .LargeurBarreVerticale = 17},
         23},
        {{.NombreColonnes = 3, .LargeurLigne = 1, .SansSeparateur = true}, 4},
        {{.NombreColonnes = 3, .LargeurLigne = 1, .AvecCoche = true, .LargeurCoche = 18}, 24},
        {{.NombreColonnes = 2,
          .LargeurLigne = 1,
          .BarreVerticale = true,
          .LargeurBarreVerticale = 34,
          .SansSeparateur = true,
          .AvecCoche = true,
          .LargeurCoche = 36},
         2 + 34 + 3 - 1 + 36 + 1},
        {{.NombreColonnes = 0, .LargeurLigne = 1}, 2},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Attendu, LargeurHorsColonnes(c.Entree));
}

// -1: the column got no width (fixed, empty, or after the split stopped).
TEST(TaillesListeSelec, RepartitionDeLaLargeur) {
    struct Cas {
        const char* Nom;
        std::vector<int32_t> Largeurs;
        TypeParametresRepartition P;
        std::vector<int32_t> Attendues;
        // Disponible is the width left for the weighted columns and Donne the sum handed out;
        // Derniere is the index of the last column served, -1 if none.
        int32_t Disponible, Donne, Derniere;
        // True when a share was too small and ended the split; columns already served keep their
        // width.
        bool Interrompue;
    };
    // Negative widths are fixed and come off first, scaled to the dpi: 250 - 20 - 50 x 2 = 130 at
    // 192 dpi. Each share is taken from the whole available width, not from the remainder, so
    // thirds of 100 give 99; the remainder only caps it, as 27 gives 14 then 13. With weights 100,
    // 10, 100 over 105 the second share is 5, which stops the split after the first 50.
    const Cas cas[] = {
        {"poids 1:3", {10, 30}, {.Largeur = 200, .Absolue = true}, {50, 150}, 200, 200, 1, false},
        {"hors colonnes retire",
         {10, 30},
         {.Largeur = 205, .HorsColonnes = 5},
         {50, 150},
         200,
         200,
         1,
         false},
        {"tiers: le reste manque",
         {10, 10, 10},
         {.Largeur = 100, .Absolue = true},
         {33, 33, 33},
         100,
         99,
         2,
         false},
        {"moities au pair", {10, 10}, {.Largeur = 25, .Absolue = true}, {12, 12}, 25, 24, 1, false},
        {"moitie au pair coupee au reste",
         {10, 10},
         {.Largeur = 27, .Absolue = true},
         {14, 13},
         27,
         27,
         1,
         false},
        {"12,5 et 37,5", {10, 30}, {.Largeur = 50, .Absolue = true}, {12, 38}, 50, 50, 1, false},
        {"fixe et poids",
         {-50, 10, 10},
         {.Largeur = 250, .HorsColonnes = 20},
         {-1, 90, 90},
         180,
         180,
         2,
         false},
        {"fixe a 192 dpi",
         {-50, 10, 10},
         {.Largeur = 250, .HorsColonnes = 20, .Dpi = 192},
         {-1, 65, 65},
         130,
         130,
         2,
         false},
        {"largeur nulle",
         {0, 10},
         {.Largeur = 100, .Absolue = true},
         {-1, 100},
         100,
         100,
         1,
         false},
        {"arret des la premiere",
         {10, 100, 10},
         {.Largeur = 60, .Absolue = true},
         {-1, -1, -1},
         60,
         0,
         -1,
         true},
        {"arret garde les premieres",
         {100, 10, 100},
         {.Largeur = 105, .Absolue = true},
         {50, -1, -1},
         105,
         50,
         0,
         true},
        {"minimum demande",
         {10},
         {.Largeur = 50, .LargeurMinimale = 100, .MinWidth = 80, .HorsColonnes = 20},
         {80},
         80,
         80,
         0,
         false},
        {"contrainte MinWidth",
         {10},
         {.Largeur = 50, .LargeurMinimale = 0, .MinWidth = 120, .HorsColonnes = 20},
         {100},
         100,
         100,
         0,
         false},
        {"releve au total fixe",
         {-100, 10},
         {.Largeur = 60, .Absolue = true},
         {-1, -1},
         0,
         0,
         -1,
         true},
        {"tout fixe", {-40, -60}, {.Largeur = 300, .Absolue = true}, {-1, -1}, 200, 0, -1, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const TypeRepartition r = RepartirLargeurs(c.Largeurs, c.P);
        EXPECT_EQ(c.Attendues, r.Largeurs);
        EXPECT_EQ(c.Disponible, r.Disponible);
        EXPECT_EQ(c.Donne, r.Donne);
        EXPECT_EQ(c.Derniere, r.DerniereColonne);
        EXPECT_EQ(c.Interrompue, r.Interrompue);
    }
}

} // namespace
