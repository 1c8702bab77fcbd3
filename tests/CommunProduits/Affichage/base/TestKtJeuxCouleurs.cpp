/*
 * Checks the theme colours, toolbox fonts, grid cell colours and built-in colour sets against
 * fixed values. The theme cases go through a fixture that writes the shared dark mode option, and
 * the functions read that option when called, so an expectation must come after the change of
 * theme it depends on. The font size level is a second shared state, walked from 0 to 3 and put
 * back to 0. The set cases check that indexes, names and order agree; that order also decides
 * which set a colour's description names.
 */
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleursContrastes.h"
#include "platform/vcl/Canevas.h"
#include "serialization/options/OptionsLibrairies.h"

#include <gtest/gtest.h>

#include <functional>

using namespace KtJeuxCouleurs;

namespace {

// Sets the dark theme option for the test and gives back the former value.
class ThemeCouleurs : public testing::Test {
protected:
    // Runs after a failed expectation too, so a dark theme does not leak into the tests that
    // follow.
    void TearDown() override { DefinirSombre(FAncien); }
    static void DefinirSombre(bool ASombre) {
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ASombre;
    }

private:
    // Initialised when the fixture is built, before the test body can change the option;
    // googletest builds a new fixture for each test.
    bool FAncien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
};

// The colour is held as a call and not as a value: a value would be fixed under the theme in force
// when the table was built.
struct CasTheme {
    const char* Nom;
    std::function<TColor()> Couleur;
    TColor Clair;
    TColor Sombre;
};

TEST_F(ThemeCouleurs, ChaqueCouleurSuitLeThemeAChaqueAppel) {
    // TColor keeps blue in its high byte and red in its low one: 0xD25214 for the link is red
    // 0x14, green 0x52, blue 0xD2. Where the two columns are equal, as for the selection, the
    // theme must make no difference.
    const CasTheme cas[] = {
        {"FondSaisie modifiable", [] { return CouleurFondSaisie(false); }, 0xFFFFFF, 0x000000},
        {"FondSaisie non modifiable", [] { return CouleurFondSaisie(true); }, 0xEDEDED, 0x776E6B},
        {"Texte actif", [] { return CouleurTexte(true); }, clWindowText, 0xFFFFFF},
        {"Texte inactif", [] { return CouleurTexte(false); }, 0x776E6B, 0x808080},
        {"Pictogramme actif", [] { return CouleurPictogramme(true); }, 0x4B4B4B, 0xFFFFFF},
        {"Pictogramme inactif", [] { return CouleurPictogramme(false); }, 0xC5C5C5, 0x776E6B},
        {"Lien", [] { return CouleurLien(); }, 0xD25214, 0xEF8958},
        {"Grisee", [] { return CouleurGrisee(false); }, 0x776E6B, 0xDCDBD9},
        {"Grisee claire", [] { return CouleurGrisee(true); }, 0xDCDBD9, 0xDCDBD9},
        {"Orange", [] { return CouleurOrange(false); }, 0x00A5FF, 0x507FFF},
        {"Orange claire", [] { return CouleurOrange(true); }, 0x507FFF, 0x507FFF},
        {"Rouge", [] { return CouleurRouge(false); }, 0x1E00DC, 0x918BF5},
        {"Rouge claire", [] { return CouleurRouge(true); }, 0x918BF5, 0x918BF5},
        {"Verte", [] { return CouleurVerte(false); }, 0x008000, 0xC0DCC0},
        {"Verte claire", [] { return CouleurVerte(true); }, 0xC0DCC0, 0xC0DCC0},
        {"Bleue", [] { return CouleurBleue(false); }, 0xFF0000, 0xFACE87},
        {"Bleue claire", [] { return CouleurBleue(true); }, 0xFACE87, 0xFACE87},
        {"BleuClair", [] { return CouleurBleuClair(false); }, 0xD5780E, 0xE6D8AD},
        {"BleuClair claire", [] { return CouleurBleuClair(true); }, 0xE6D8AD, 0xE6D8AD},
        {"SurlignageRecherche", [] { return CouleurSurlignageRecherche(); }, 0xE6D8AD, 0xD5780E},
        {"Selection", [] { return CouleurSelection(); }, 0xE47501, 0xE47501},
        {"TexteSelection", [] { return CouleurTexteSelection(); }, clHighlightText,
         clHighlightText},
        {"TexteSecondaire", [] { return CouleurTexteSecondaire(); }, 0x776E6B, 0xF6F6F6},
        {"FondMenu", [] { return CouleurFondMenu(); }, 0xF9F9F9, 0xF9F9F9},
        {"Trait", [] { return CouleurTrait(); }, 0xC5C5C5, 0xFFFFFF},
        {"Noire", [] { return CouleurNoire(); }, 0x000000, 0xFFFFFF},
        {"Fond", [] { return CouleurFond(); }, 0xFFFFFF, 0x000000},
        {"FondSecondaire", [] { return CouleurFondSecondaire(); }, 0xFFFFFF, 0x776E6B},
        {"GrisMoyen", [] { return CouleurGrisMoyen(); }, 0xE2E2E2, 0x4B4B4B},
        {"FondPanneau", [] { return CouleurFondPanneau(); }, 0xF8F8F8, 0x000000},
    };
    // Light, dark, then light again: the option is read at each call, nothing is kept.
    for (bool sombre : {false, true, false}) {
        DefinirSombre(sombre);
        EXPECT_EQ(ModeSombre(), sombre);
        for (const CasTheme& c : cas) {
            SCOPED_TRACE(testing::Message() << c.Nom << (sombre ? " sombre" : " clair"));
            EXPECT_EQ(c.Couleur(), sombre ? c.Sombre : c.Clair);
        }
    }
}

TEST_F(ThemeCouleurs, PolicesDeLaBoiteAOutils) {
    // A null font is left alone.
    InitialiserPolice(nullptr, {fsBold}, 8, clRed);
    InitialiserPoliceDefaut(nullptr);
    InitialiserPoliceGras(nullptr, clRed);
    InitialiserPoliceMoyenne(nullptr);
    InitialiserPoliceNiveau(nullptr);

    TFont police;
    // A charset other than the expected one, so that finding DEFAULT_CHARSET afterwards proves the
    // call resets it.
    police.SetCharset(SYMBOL_CHARSET);
    InitialiserPolice(&police, {fsItalic, fsUnderline}, 12, clRed);
    EXPECT_EQ(police.Name(), u"Arial");
    EXPECT_EQ(police.Size(), 12);
    EXPECT_EQ(police.Style(), (TFontStyles{fsItalic, fsUnderline}));
    EXPECT_EQ(police.Color(), clRed);
    EXPECT_EQ(police.Charset(), DEFAULT_CHARSET);

    for (bool sombre : {false, true}) {
        SCOPED_TRACE(sombre ? "sombre" : "clair");
        DefinirSombre(sombre);
        // The font arrives with leftovers, italic and underlined at size 12 on the first pass and
        // size 9 on the second, so size 8 and an empty style show that both are rewritten.
        InitialiserPoliceDefaut(&police);
        EXPECT_EQ(police.Size(), 8);
        EXPECT_TRUE(police.Style().EstVide());
        EXPECT_EQ(police.Color(), CouleurTexte(true));

        // The window text colour becomes the theme's text colour; any other is kept.
        InitialiserPoliceGras(&police, clWindowText);
        EXPECT_EQ(police.Style(), TFontStyles{fsBold});
        EXPECT_EQ(police.Size(), 8);
        EXPECT_EQ(police.Color(), sombre ? 0xFFFFFF : clWindowText);
        InitialiserPoliceGras(&police, clGreen);
        EXPECT_EQ(police.Color(), clGreen);

        // Unlike the bold font, this one has clWindowText in the dark theme as well, and the green
        // left by the call before must be gone.
        InitialiserPoliceMoyenne(&police);
        EXPECT_EQ(police.Size(), 9);
        EXPECT_EQ(police.Color(), clWindowText);
    }
}

TEST(KtJeuxCouleurs, TaillesEtNiveauDesPolices) {
    // Counts on no earlier test having left another level, hence the reset at the end of this one.
    EXPECT_EQ(GetNiveauTaillePolice(), 0);
    // A size is the level plus a base: 7 for fontSmall, 8 for fontDefault and fontChasseFixe.
    // Level 2 in small gives 9, level 3 in default gives 11.
    EXPECT_EQ(TaillePolice(2, fontSmall), 9);
    EXPECT_EQ(TaillePolice(0, fontChasseFixe), 8);
    EXPECT_EQ(TaillePolice(3, fontDefault), 11);
    // The way back subtracts the base and accepts only 0 to 3: 11 gives 3, while 12 would give 4
    // and falls back to 0, as do sizes below the base and negative ones.
    const std::pair<int32_t, uint8_t> niveaux[] = {{8, 0},  {9, 1}, {10, 2}, {11, 3},
                                                   {12, 0}, {7, 0}, {0, 0},  {-9, 0}};
    for (const auto& [taille, niveau] : niveaux) {
        SCOPED_TRACE(taille);
        EXPECT_EQ(NiveauPourTaille(taille, fontDefault), niveau);
    }
    EXPECT_EQ(NiveauPourTaille(7, fontSmall), 0);
    // Size 10 is level 2 with the default base but level 3 with the small one, as 10 - 7 = 3.
    EXPECT_EQ(NiveauPourTaille(10, fontSmall), 3);

    TFont police;
    for (uint8_t niveau = 0; niveau < 4; ++niveau) {
        // InitialiserPoliceNiveau takes no level: it uses the one stored here, so this call must
        // come before the font is filled in.
        SetNiveauTaillePolice(niveau);
        EXPECT_EQ(GetNiveauTaillePolice(), niveau);
        InitialiserPoliceNiveau(&police);
        EXPECT_EQ(police.Size(), 8 + niveau);
        EXPECT_EQ(police.Name(), u"Arial");
    }
    // The level outlives the test; left at 3, it would break the first expectation above on a
    // repeated run.
    SetNiveauTaillePolice(0);
}

TEST(KtJeuxCouleurs, CouleurEtatCellule) {
    using namespace EtatsDessinGrille;
    // Entree is the index of the expected colour, the same one in the light and dark tables.
    struct Cas {
        TGridDrawState Etat;
        size_t Entree;
    };
    // Pressed wins over the other states, then comes the hot track group (entries 0 to 3), then
    // the plain group (4 to 7). In the hot group fixed comes before a selected row, and a selected
    // row before focus, so {gdHotTrack, gdFixed, gdRowSelected} gives 0. gdSelected alone counts
    // for nothing and gives the same entry as an empty state, 7.
    const Cas cas[] = {
        {{gdPressed, gdHotTrack, gdFixed}, 8},
        {{gdPressed}, 8},
        {{gdHotTrack, gdFixed, gdRowSelected}, 0},
        {{gdHotTrack, gdRowSelected, gdFocused}, 1},
        {{gdHotTrack, gdFocused, gdSelected}, 2},
        {{gdHotTrack}, 3},
        {{gdFixed, gdFocused}, 4},
        {{gdRowSelected, gdFocused}, 5},
        {{gdFocused}, 6},
        {{}, 7},
        {{gdSelected}, 7},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Entree);
        EXPECT_EQ(CouleurEtatCellule(c.Etat, CouleursEtatsCelluleClair),
                  CouleursEtatsCelluleClair[c.Entree]);
        EXPECT_EQ(CouleurEtatCellule(c.Etat, CouleursEtatsCelluleSombre),
                  CouleursEtatsCelluleSombre[c.Entree]);
    }
    // Literal values for two entries, since the loop above compares the function only with the
    // tables it was given.
    EXPECT_EQ(CouleurEtatCellule({gdPressed}, CouleursEtatsCelluleClair), 0x949494);
    EXPECT_EQ(CouleurEtatCellule({gdFixed}, CouleursEtatsCelluleSombre), 0x9C9C9C);
}

TEST(KtJeuxCouleurs, JeuxPredefinisDansLeurOrdre) {
    const std::vector<TJeuxCouleurs> jeux = JeuxCouleursPredefinis();
    // Stops here on a wrong count, because the lines below index the vector directly.
    ASSERT_EQ(jeux.size(), static_cast<size_t>(NombreJeuxCouleursPredefinis));
    const char16_t* const noms[] = {
        u"GRIS",     u"NEUTRE",  u"Framboise", u"Fraise",   u"Citrouille", u"Mandarine",
        u"Mûre",     u"Lavande", u"Prune",     u"Bleu",     u"Bleu océan", u"Bleu canard",
        u"Emeraude", u"Feuille", u"Taupe",     u"Chocolat", u"Ormel"};
    for (size_t i = 0; i < jeux.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(jeux[i].Nom, noms[i]);
        // The position in the vector must equal the enumerator's value, otherwise jeux[jcNeutre]
        // and JeuCouleurs(jcNeutre) would be different sets.
        EXPECT_EQ(jeux[i], JeuCouleurs(static_cast<IndiceJeuCouleurs>(i)));
    }
    EXPECT_EQ(jeux[jcNeutre], (TJeuxCouleurs{0xE2E2E2, 0xDCDBD9, 0x776E6B, 0x4B4B4B, u"NEUTRE"}));
    EXPECT_EQ(JeuCouleursNeutre(), jeux[jcNeutre]);
    EXPECT_EQ(jeux[jcCitrouille],
              (TJeuxCouleurs{0xCCD7EE, 0x9DB9FA, 0x2257D0, 0x1140AC, u"Citrouille"}));
    // Two shades may coincide inside a set, and two sets may share a shade. A search by colour
    // then depends on its order: the light shade common to Bleu and Bleu océan is described as
    // JCBleu.
    EXPECT_EQ(jeux[jcOrmel].CouleurFoncee, jeux[jcOrmel].CouleurSombre);
    EXPECT_EQ(jeux[jcBleu].CouleurClaire, jeux[jcBleuOcean].CouleurClaire);
    // A new copy each time: changing it leaves the built-in sets alone.
    std::vector<TJeuxCouleurs> copie = JeuxCouleursPredefinis();
    copie[jcNeutre].CouleurClaire = clRed;
    EXPECT_EQ(JeuCouleursNeutre().CouleurClaire, 0xE2E2E2);

    const TJeuxCouleurs& identite = JeuCouleursIdentite();
    EXPECT_EQ(identite.CouleurClaire, 0xDEE3C1);
    EXPECT_EQ(identite.CouleurSombre, 0x677224);
    EXPECT_FALSE(identite.Nom.empty());
}

TEST(KtJeuxCouleurs, JeuxContrastes) {
    using namespace KtJeuxCouleursContrastes;
    const std::vector<TJeuxCouleurs> jeux = JeuxContrastes();
    ASSERT_EQ(jeux.size(), static_cast<size_t>(NombreJeuxContrastes));
    const char16_t* const noms[] = {u"Bordeaux",  u"Vert",  u"Bleu",
                                    u"Turquoise", u"Jaune", u"Violet"};
    // Walks the six names listed, not the whole vector; jcCorail is checked apart, its name only
    // for not being empty.
    for (size_t i = 0; i < std::size(noms); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(jeux[i].Nom, noms[i]);
    }
    EXPECT_FALSE(jeux[KtJeuxCouleursContrastes::jcCorail].Nom.empty());
    // Both colour namespaces are open in this test, so the index is qualified to pick the contrast
    // enumerator.
    EXPECT_EQ(JeuContraste(KtJeuxCouleursContrastes::jcJaune),
              (TJeuxCouleurs{0x9CD8FF, 0x0562B3, 0x002E4D, 0x001929, u"Jaune"}));
    EXPECT_EQ(JeuContraste(KtJeuxCouleursContrastes::jcCorail).CouleurSombre, 0x2F2EA5);
}

TEST(KtJeuxCouleurs, DescriptionCouleur) {
    // The text starts with the colour, as eight hexadecimal digits after $ or by name for one such
    // as clRed, then a blank, then the set and shade if one matches.
    const std::pair<TColor, const char16_t*> cas[] = {
        // The sets come before the greys: the medium shade of NEUTRE, not "Moyen1".
        {0xDCDBD9, u"$00DCDBD9 [JCNEUTRE] Moyen"},
        // The first set holding the colour.
        {0xF2E5DA, u"$00F2E5DA [JCBleu] Claire"},
        {0x0D5C7A, u"$000D5C7A [JCOrmel] Fonce"},
        {0x555555, u"$00555555 [JCGRIS] Sombre"},
        {0xF8F8F8, u"$00F8F8F8 [JCNeutre] Light"},
        {0xF6F6F6, u"$00F6F6F6 [JCNeutre] Legere"},
        {0xEDEDED, u"$00EDEDED [JCNeutre] Legere2"},
        {0xC5C5C5, u"$00C5C5C5 [JCNeutre] Moyen2"},
        // Without a match the text ends with a blank.
        {0x949494, u"$00949494 "},
        {clRed, u"clRed "},
        {clWindowText, u"clWindowText "},
    };
    for (const auto& [couleur, texte] : cas) {
        SCOPED_TRACE(testing::Message() << std::hex << couleur);
        EXPECT_EQ(DescriptionCouleur(couleur), texte);
    }
}

} // namespace
