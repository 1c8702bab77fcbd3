#include "lists/grid/PeintresCellules.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "lists/data/CanvasExportCSV.h"
#include "platform/rtl/Arrondi.h"
#include "platform/vcl/Images.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/FenetrePeinteEssai.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

using essais::TCanevasEnregistreur;
using essais::TPrimitive;

namespace {

// The field order matches the braces in NoterZoneHint; two of the fields would not convert if
// swapped, but keep both places in step.
struct TZoneNotee {
    bool Picto;
    String Texte;
    TRect Rect;
};

// The grid as its painters see it, over a recording canvas.
class TGrilleEssai : public IGrillePeintre {
public:
    // Not owned. Tests redirect it to canvases local to a loop or a callback, so it has to be set
    // again before a painter runs once such a canvas has ended.
    TCanvas* Canvas = nullptr;
    // When true, the painters draw the text without the boxes behind searched words.
    bool Substitut = false;
    TListOptions Options;
    int32_t FixedRows = 1;
    // Whether the selection has the focus. Tests that change it call PrendreCouleurSelection again
    // before painting, so that the painters hold the matching selection colour.
    bool Active = true;
    // Texts the painters hand over as HTML instead of drawing. Clearing the recording canvas
    // doesn't empty this list, so a test that counts entries clears it itself.
    std::vector<std::pair<String, TRect>> Html;
    std::vector<TZoneNotee> Zones;

    TCanvas* GetCanvas() override { return Canvas; }
    bool AvecCanvasSubstitut() const override { return Substitut; }
    TListOptions GetOptions() const override { return Options; }
    int32_t GetFixedRows() const override { return FixedRows; }
    bool SelectionActive() const override { return Active; }
    void DessinerDocumentHtml(const String& AHtml, const TRect& ARect) override {
        Html.emplace_back(AHtml, ARect);
    }
    void NoterZoneHint(bool APicto, const String& ATexte, const TRect& ARect) override {
        Zones.push_back({APicto, ATexte, ARect});
    }
};

// Light theme, 8 point font and recording canvas are the starting point of each test. Expected
// positions are worked out from H and M rather than fixed numbers, so they follow the metrics of
// the font in use.
class PeintresCellules : public testing::Test {
protected:
    PeintresCellules() {
        // The Qt application has to exist before any font is set or measured. The canvas font
        // comes before H, because H is the height of a digit in that very font.
        plateforme::CreerApplicationQt();
        DefinirSombre(false);
        Grille.Canvas = &Canevas;
        KtJeuxCouleurs::InitialiserPolice(Canevas.Font(), {}, 8, clWindowText);
        Peintres = std::make_unique<TPeintresCellules>(Grille);
        Peintres->PrendreCouleurSelection();
        H = Canevas.TextHeight(u"0");
        M = Peintres->MargeCellule();
    }
    // Puts the process-wide theme back even when a failed ASSERT has left a test early; otherwise
    // a test ending in dark would change the colours seen by the next one.
    ~PeintresCellules() override { DefinirSombre(FAncien); }
    // Sets the option alone. Colours already taken from a scheme follow after
    // AppliquerJeuCouleurs, whereas CouleurPoliceEtat follows the option directly.
    void DefinirSombre(bool ASombre) {
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ASombre;
    }
    std::vector<const TPrimitive*> Avec(const std::string& ANom) const {
        return Canevas.Avec(ANom);
    }
    static TRect RectDe(const TPrimitive& P) { return P.Rect(); }

    // Initialised before the constructor's body runs, so it holds the theme found on entry and not
    // the light one set there.
    bool FAncien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    TCanevasEnregistreur Canevas;
    // Declared before the painters, which work through it: members are destroyed in reverse order,
    // so the grid outlives them.
    TGrilleEssai Grille;
    std::unique_ptr<TPeintresCellules> Peintres;
    int32_t H = 0;
    int32_t M = 0;
};

using E = TListOrmelDrawState;

// An export canvas that counts what would have been drawn on it.
class TCanvasExportCompte : public TCanvasExportCSV {
public:
    // Fixed to CSV mode, so texts are collected. The overrides below count without calling the
    // base, which makes a painter that forgets to check for export show up as a count above 0.
    explicit TCanvasExportCompte(TCanvas* ACanvas) : TCanvasExportCSV(ACanvas, 0, 0, meCSV) {}
    int32_t Dessins = 0;
    void FillRect(const TRect&) override { ++Dessins; }
    void FrameRect(const TRect&) override { ++Dessins; }
    void LineTo(int32_t, int32_t) override { ++Dessins; }
    void TextRect(const TRect&, int32_t, int32_t, const String&) override { ++Dessins; }
};

TEST_F(PeintresCellules, CouleurDeFondDeChaqueEtatDansLesDeuxThemes) {
    struct Cas {
        E Etat;
        TColor Clair;
        TColor Sombre;
    };
    // Combined states show the order of precedence. In light, not editable gives 0xEDEDED, but on
    // the first band it takes 0xE2E2E2, the colour of a fixed cell, while on the second band it
    // keeps 0xEDEDED. The second band alone looks like a cell with no state.
    const Cas cas[] = {
        {E{}, 0xFFFFFF, 0x000000},
        {E{gdAlternate1}, 0xF8F8F8, 0x9C9C9C},
        {E{gdAlternate2}, 0xFFFFFF, 0x000000},
        {E{gdFixed}, 0xE2E2E2, 0x4B4B4B},
        {E{gdNotEditable}, 0xEDEDED, 0x776E6B},
        {E{gdNotEditable, gdAlternate1}, 0xE2E2E2, 0x4B4B4B},
        {E{gdNotEditable, gdAlternate2}, 0xEDEDED, 0x776E6B},
        {E{gdNotEditable, gdFixed}, 0xE2E2E2, 0x4B4B4B},
        // The band wins over fixed; deactivated wins over everything but the selection.
        {E{gdAlternate2, gdFixed}, 0xFFFFFF, 0x000000},
        {E{gdDeactivate, gdNotEditable, gdAlternate1}, 0x949494, 0xC5C5C5},
        {E{gdSelected, gdDeactivate}, 0xE47501, 0xE47501},
    };
    for (bool sombre : {false, true}) {
        DefinirSombre(sombre);
        // The scheme is taken again after the switch, since the state colours are worked out for
        // the theme in force at that moment.
        Peintres->AppliquerJeuCouleurs(KtJeuxCouleurs::JeuCouleursNeutre());
        for (size_t i = 0; i < std::size(cas); ++i)
            EXPECT_EQ(Peintres->CouleurFondEtat(cas[i].Etat), sombre ? cas[i].Sombre : cas[i].Clair)
                << "sombre " << sombre << " cas " << i;
    }
}

TEST_F(PeintresCellules, JeuDeCouleursSelonLeTheme) {
    // Four different values, so each expected colour tells which field it came from. In light the
    // title's font and the frame use the third; in dark the title's back uses the fourth and the
    // frame the first.
    const TJeuxCouleurs jeu{0x111111, 0x222222, 0x333333, 0x444444, u"essai"};
    Peintres->AppliquerJeuCouleurs(jeu);
    EXPECT_EQ(Peintres->JeuCouleurs(), jeu);
    using P = TPeintresCellules;
    EXPECT_EQ(Peintres->Couleur(P::ccFondTitre), Peintres->FCouleurFond);
    EXPECT_EQ(Peintres->Couleur(P::ccPoliceTitre), 0x333333);
    EXPECT_EQ(Peintres->Couleur(P::ccCadre), 0x333333);
    EXPECT_EQ(Peintres->Couleur(P::ccFondOmbre), 0xEDEDED);
    EXPECT_EQ(Peintres->Couleur(P::ccPoliceOmbre), 0xC5C5C5);
    EXPECT_EQ(Peintres->Couleur(P::ccPlusCreation), 0x776E6B);
    // Ten consecutive colour codes starting at ccBoutonsCumul. Only index 6 comes from the scheme
    // here (its third value); inserting a code among them shifts those after it.
    const TColor boutons[10] = {0xFFFFFF, 0x776E6B, 0x4B4B4B, 0x776E6B, 0x776E6B,
                                0xFFFFFF, 0x333333, 0xFFFFFF, 0xDCDBD9, 0xC5C5C5};
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(Peintres->Couleur(P::ccBoutonsCumul + i), boutons[i]) << i;

    DefinirSombre(true);
    Peintres->AppliquerJeuCouleurs(jeu);
    EXPECT_EQ(Peintres->Couleur(P::ccFondTitre), 0x444444);
    EXPECT_EQ(Peintres->Couleur(P::ccPoliceTitre), 0xFFFFFF);
    EXPECT_EQ(Peintres->Couleur(P::ccCadre), 0x111111);
    // The shaded cell's back and font trade places between themes: 0xEDEDED on the back and
    // 0xC5C5C5 for the font in light, the reverse in dark.
    EXPECT_EQ(Peintres->Couleur(P::ccFondOmbre), 0xC5C5C5);
    EXPECT_EQ(Peintres->Couleur(P::ccPoliceOmbre), 0xEDEDED);
    EXPECT_EQ(Peintres->Couleur(P::ccPlusCreation), 0xF6F6F6);
    EXPECT_EQ(Peintres->CouleursEtats()[4], 0x9C9C9C);
}

TEST_F(PeintresCellules, CouleurDePoliceDansLesDeuxThemes) {
    using namespace KtJeuxCouleurs;
    struct Cas {
        bool Sombre;
        bool Selection;
        TColor Demandee;
        TColor Attendue;
    };
    // In light a selected cell ignores the colour asked for and an unselected one keeps it. In
    // dark the request also counts under the selection, but pure red, green and blue shades become
    // lighter ones: 0x0000FF gives 0x918BF5 either way. No colour, or the window text colour,
    // becomes white when unselected; black on the selection becomes the highlight text colour; a
    // colour without a lighter match, such as 0x123456, passes unchanged.
    const Cas cas[] = {
        {false, true, 0x0000FF, clHighlightText}, {false, false, 0x0000FF, 0x0000FF},
        {false, false, clNone, clWindowText},     {true, true, 0x0000FF, 0x918BF5},
        {true, false, 0x0000FF, 0x918BF5},        {true, false, 0x008000, 0xC0DCC0},
        {true, true, 0xFF0000, 0xFACE87},         {true, true, 0x000000, clHighlightText},
        {true, false, clNone, 0xFFFFFF},          {true, false, clWindowText, 0xFFFFFF},
        {true, true, 0x123456, 0x123456},
    };
    for (const Cas& c : cas) {
        // No scheme is taken again here: the font colour is decided from the theme option at the
        // moment of the call.
        DefinirSombre(c.Sombre);
        const E etat = c.Selection ? E{gdSelected} : E{};
        EXPECT_EQ(Peintres->CouleurPoliceEtat(etat, c.Demandee), c.Attendue)
            << c.Sombre << c.Selection << " " << c.Demandee;
    }
}

TEST_F(PeintresCellules, SelectionSansFocusRempliePar776E6B) {
    for (bool active : {true, false}) {
        Grille.Active = active;
        // Takes the selection colour again now that the focus flag has changed; the fill below
        // then shows 0xE47501 with the focus and 0x776E6B without it.
        Peintres->PrendreCouleurSelection();
        Canevas.Vider();
        Peintres->FillStdCell(TRect{0, 0, 50, 20}, E{gdSelected});
        const auto remplis = Avec("FillRect");
        ASSERT_EQ(remplis.size(), 1u);
        EXPECT_EQ(remplis[0]->Etat.CouleurPinceau, active ? 0xE47501 : 0x776E6B);
        EXPECT_EQ(remplis[0]->Etat.StylePinceau, bsSolid);
    }
}

// Cells marked for the band look with the grid's state number 0 took gdSelected.
TEST_F(PeintresCellules, EtatCelluleZeroDonneLaBandeDeLaLigne) {
    Grille.FixedRows = 2;
    struct Cas {
        int32_t Ligne;
        uint8_t EtatCellule;
        E Attendu;
        TColor Fond;
    };
    // A cell state of 0 means "no state of its own", so the row decides: rows 2 and 6 get the
    // first band, row 3 the second. Any other number is added as it stands and brings no band,
    // which is why row 3 with gdNotEditable has the plain 0xEDEDED back.
    const Cas cas[] = {
        {2, 0, E{gdAlternate1}, 0xF8F8F8},
        {3, 0, E{gdAlternate2}, 0xFFFFFF},
        {6, 0, E{gdAlternate1}, 0xF8F8F8},
        {3, gdNotEditable, E{gdNotEditable}, 0xEDEDED},
        {3, 7, E{}, 0xFFFFFF},
    };
    for (const Cas& c : cas) {
        E attendu = c.Attendu;
        // State 7 is added by a cast, because the table can only start this case from an empty
        // set. It has no back of its own and falls to the default white.
        if (c.EtatCellule == 7) attendu.Inclure(static_cast<TOrmelDrawState>(7));
        const E etat = Peintres->EtatCelluleAlterne(c.Ligne, E{}, c.EtatCellule);
        EXPECT_EQ(etat, attendu) << c.Ligne << " " << int(c.EtatCellule);
        EXPECT_FALSE(etat.Contient(gdSelected));
        EXPECT_EQ(Peintres->CouleurFondEtat(etat), c.Fond);
    }
}

TEST_F(PeintresCellules, CelluleStandardEtCelluleFixe) {
    const TRect r{10, 20, 110, 40};
    // Plain cell: filled with its state's colour, text in the state's font colour.
    Peintres->DrawStdCell(r, u"abc", E{gdAlternate1}, taLeftJustify, {}, 0x0000FF, bsSolid,
                          taVerticalCenter);
    auto remplis = Avec("FillRect");
    ASSERT_EQ(remplis.size(), 1u);
    EXPECT_EQ(RectDe(*remplis[0]), r);
    EXPECT_EQ(remplis[0]->Etat.CouleurPinceau, 0xF8F8F8);
    // The text may be drawn through either call, so one of the two is enough.
    ASSERT_FALSE(Avec("TextRect").empty() && Avec("TextOut").empty());

    // A clear brush leaves the background alone.
    Canevas.Vider();
    Peintres->DrawStdCell(r, u"abc", E{}, taLeftJustify, {}, clNone, bsClear, taVerticalCenter);
    EXPECT_TRUE(Avec("FillRect").empty());

    // An editable fixed cell takes the input-field look: white, then bands of the fixed
    // colour along its top and bottom.
    Canevas.Vider();
    Peintres->DrawStdCell(r, u"abc", E{gdFixed}, taLeftJustify, {}, clNone, bsSolid,
                          taVerticalCenter);
    remplis = Avec("FillRect");
    // The state's ordinary fill comes first, which makes four fills rather than three. The bands
    // must follow the white one to stay visible over it. With a margin of 4 they cover rows 20 to
    // 24 and 36 to 40 of this cell, ends excluded.
    ASSERT_EQ(remplis.size(), 4u);
    EXPECT_EQ(remplis[0]->Etat.CouleurPinceau, 0xE2E2E2);
    EXPECT_EQ(remplis[1]->Etat.CouleurPinceau, 0xFFFFFF);
    EXPECT_EQ(RectDe(*remplis[2]), (TRect{10, 20, 110, 20 + M}));
    EXPECT_EQ(RectDe(*remplis[3]), (TRect{10, 40 - M, 110, 40}));
    EXPECT_EQ(remplis[3]->Etat.CouleurPinceau, 0xE2E2E2);

    // Not editable: the fill alone.
    Canevas.Vider();
    Peintres->DrawStdCell(r, u"abc", E{gdFixed, gdNotEditable}, taLeftJustify, {}, clNone, bsSolid,
                          taVerticalCenter);
    remplis = Avec("FillRect");
    ASSERT_EQ(remplis.size(), 1u);
    EXPECT_EQ(remplis[0]->Etat.CouleurPinceau, 0xE2E2E2);
}

TEST_F(PeintresCellules, OmbreEtCelluleDesactivee) {
    Peintres->DrawShadeCell(TRect{0, 0, 60, 20}, u"x", E{}, taLeftJustify, {});
    auto remplis = Avec("FillRect");
    ASSERT_EQ(remplis.size(), 1u);
    EXPECT_EQ(remplis[0]->Etat.CouleurPinceau, 0xEDEDED);
    // With cell selection a selected repeated cell looks selected.
    Grille.Options = TListOptions{goCellSelect};
    Canevas.Vider();
    Peintres->DrawShadeCell(TRect{0, 0, 60, 20}, u"x", E{gdSelected}, taLeftJustify, {});
    EXPECT_EQ(Avec("FillRect").at(0)->Etat.CouleurPinceau, 0xE47501);

    // An even and an odd width check the centring of the dash. Both have centre 20 and start at
    // 16; the end is 24 for a width of 40 and 25 for 41. As LineTo leaves out its end point, that
    // is 8 and 9 pixels, with 16 free on each side in both cases.
    for (int32_t largeur : {40, 41}) {
        Canevas.Vider();
        Peintres->DrawDeactivatedCell(TRect{0, 0, largeur, 20});
        EXPECT_EQ(Avec("FillRect").at(0)->Etat.CouleurPinceau, 0x949494);
        const auto ligne = Avec("LineTo");
        ASSERT_EQ(ligne.size(), 1u);
        const int32_t centre = largeur / 2;
        EXPECT_EQ(ligne[0]->Arguments,
                  (std::vector<int64_t>{centre - 4, 10, centre + (largeur % 2 ? 5 : 4), 10}));
        EXPECT_EQ(ligne[0]->Etat.CouleurStylo, Peintres->FCouleurTrait);
    }
}

TEST_F(PeintresCellules, TexteVideOuBlancNeDessineRien) {
    for (const char16_t* texte : {u"", u"   ", u" \t\r\n "}) {
        Canevas.Vider();
        const TRect r = Peintres->DessinerTexteCellule(
            TRect{5, 5, 80, 25}, texte, E{}, M, taLeftJustify, taAlignTop, {}, otSansEllipse);
        EXPECT_TRUE(Canevas.Primitives().empty());
        // The returned rectangle is empty but still placed at the cell's left edge, without the
        // margin, so callers get a usable position.
        EXPECT_EQ(r.Width(), 0);
        EXPECT_EQ(r.Left, 5);
    }
}

// The vertical thresholds: the multi-line limit shows where a wrapped highlighted text
// turns into HTML; a cell too low for its insets centres its text.
TEST_F(PeintresCellules, SeuilsVerticauxDuTexte) {
    // The vertical inset is half the cell margin, rounded down.
    const int32_t p = M / 2;
    Peintres->FMotsRecherches = {u"MOT"};
    const String long_ = u"un mot puis beaucoup d'autres mots encore et encore";
    // Two lines and both insets is the smallest height that wraps; the second pass is one pixel
    // short. With H at 13 and M at 4 that is 30 against 29. The searched word is needed because
    // only a highlighted wrapped text goes out as HTML, which is what makes the threshold visible.
    for (int32_t hauteur : {2 * H + 2 * p, 2 * H + 2 * p - 1}) {
        Grille.Html.clear();
        Peintres->DessinerTexteCellule(TRect{0, 0, 60, hauteur}, long_, E{}, M, taRightJustify,
                                       taAlignTop, {}, otSansEllipse);
        const bool multi = hauteur == 2 * H + 2 * p;
        ASSERT_EQ(Grille.Html.size(), multi ? 1u : 0u) << hauteur;
        if (multi) {
            // The opening tag with the alignment takes 32 characters and the first four of the
            // text complete the 36 compared.
            EXPECT_EQ(Grille.Html[0].first.substr(0, 36),
                      u"<div style=\"text-align: right;\">un m");
            EXPECT_EQ(Grille.Html[0].second.Top, p);
        }
    }
    Peintres->FMotsRecherches.clear();

    // Lower than H + 2P: centred whatever was asked, no inset.
    const int32_t bas = H + 2 * p - 1;
    for (TVerticalAlignment v : {taAlignTop, taAlignBottom}) {
        const TRect r = Peintres->DessinerTexteCellule(TRect{0, 100, 80, 100 + bas}, u"abc", E{}, M,
                                                       taLeftJustify, v, {}, otSansEllipse);
        // With H at 13 and an inset of 2, the cell is 16 high and the text starts at 100 + 3 / 2,
        // that is 101, for both alignments.
        EXPECT_EQ(r.Top, 100 + (bas - H) / 2) << v;
    }
    // High enough: inset by P, then placed by the alignment.
    const TRect haut =
        Peintres->DessinerTexteCellule(TRect{0, 100, 80, 100 + 3 * H}, u"abc", E{}, M,
                                       taLeftJustify, taAlignBottom, {}, otSansEllipse);
    // The bottom inset is kept free under the text: with H at 13 and an inset of 2, the top is 139
    // - 2 - 13 = 124.
    EXPECT_EQ(haut.Top, 100 + 3 * H - p - H);
}

TEST_F(PeintresCellules, RetraitsHorizontaux) {
    const TRect cellule{100, 0, 200, 20};
    const int32_t w = Canevas.TextWidth(u"Titre");
    struct Cas {
        TAlignment Align;
        int32_t Marge;
        int32_t Gauche;
    };
    // The margin argument means different things by alignment. On the left it is the exact offset,
    // even when negative: 6 gives 106 and -1 gives 99. On the right and in the centre it only
    // chooses between no inset (-1) and the cell margin M, so 7 and 3 are not used as distances.
    // The two centred cases reach the same left edge, as equal insets on both sides cancel out.
    const Cas cas[] = {
        {taRightJustify, -1, 200 - w}, // a title with margin -1: no inset at all
        {taRightJustify, 7, 200 - M - w},
        {taLeftJustify, -1, 99}, // one pixel left of the rectangle
        {taLeftJustify, 6, 106},
        {taCenter, -1, 100 + (100 - w) / 2},
        {taCenter, 3, 100 + M + (100 - 2 * M - w) / 2},
    };
    for (const Cas& c : cas) {
        const TRect r = Peintres->DessinerTexteCellule(cellule, u"Titre", E{}, c.Marge, c.Align,
                                                       taVerticalCenter, {}, otSansEllipse);
        EXPECT_EQ(r.Left, c.Gauche) << c.Align << " " << c.Marge;
    }
}

TEST_F(PeintresCellules, OccurrencesDesMotsRecherches) {
    struct Cas {
        const char16_t* Texte;
        std::vector<String> Mots;
        std::vector<std::pair<int32_t, int32_t>> Attendues;
    };
    // Words are given in capitals without accents, and the text is compared the same way, so "Été"
    // matches "ETE". Each pair is a start and an end, end excluded. Occurrences of a word don't
    // overlap: in "aaa" the search resumes at 2 and finds no second "AA". Pairs follow the order
    // of the words, not of the text, hence {6, 10} before {0, 2}.
    const Cas cas[] = {
        {u"été, l'Été", {u"ETE"}, {{0, 3}, {7, 10}}},
        {u"aaa", {u"AA"}, {{0, 2}}},
        {u"aaaa", {u"AA"}, {{0, 2}, {2, 4}}},
        {u"Paris Lyon", {u"LYON", u"PA"}, {{6, 10}, {0, 2}}},
        {u"rien", {u"X"}, {}},
    };
    for (const Cas& c : cas) {
        Peintres->FMotsRecherches = c.Mots;
        EXPECT_EQ(Peintres->OccurrencesRecherche(c.Texte), c.Attendues)
            << plateforme::EnUtf8(c.Texte);
    }
}

// Each character gets its own box: highlighted inside an occurrence, the back colour
// elsewhere; the text follows in one pass with a clear brush.
TEST_F(PeintresCellules, SurlignageParCaractere) {
    Peintres->FMotsRecherches = {u"AB"};
    const TRect cellule{0, 0, 200, H + M};
    const String texte = u"ab-xab";
    // Set beforehand so the test can tell that the painter gives the brush back as it found it,
    // although filling the boxes needs a solid one.
    Canevas.Brush()->SetStyle(bsClear);
    Peintres->DessinerTexteCellule(cellule, texte, E{gdAlternate1}, M, taLeftJustify,
                                   taVerticalCenter, {}, otSansEllipse);
    const auto boites = Avec("FillRect");
    ASSERT_EQ(boites.size(), texte.size());
    // The first box starts at the margin and each next one where the previous ends, so no gap can
    // show between characters.
    int32_t x = M;
    for (size_t i = 0; i < texte.size(); ++i) {
        // "ab" sits at positions 0-1 and 4-5 of "ab-xab"; the dash and the x between keep the
        // band's colour.
        const bool surligne = i < 2 || i >= 4;
        EXPECT_EQ(boites[i]->Etat.CouleurPinceau, surligne ? 0xE6D8AD : 0xF8F8F8) << i;
        const TRect b = RectDe(*boites[i]);
        EXPECT_EQ(b.Left, x) << i;
        EXPECT_EQ(b.Height(), H);
        x = b.Right;
    }
    const auto textes = Avec("TextRect");
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0]->Texte, texte);
    EXPECT_EQ(textes[0]->Etat.StylePinceau, bsClear);
    EXPECT_EQ(Canevas.Brush()->Style(), bsClear);

    // A narrow cell: the character reaching the right edge is filled up to it and ends
    // the loop; a substitute canvas draws without highlight.
    Canevas.Vider();
    // Leaves three pixels after "ab" inside the margins, so a third box is at least begun and the
    // six characters can't all fit. The last box stops at the right margin rather than at its
    // character's end.
    const TRect etroite{0, 0, M + Canevas.TextWidth(u"ab") + M + 3, H + M};
    Peintres->DessinerTexteCellule(etroite, texte, E{}, M, taLeftJustify, taVerticalCenter, {},
                                   otSansEllipse);
    const auto coupees = Avec("FillRect");
    ASSERT_GE(coupees.size(), 3u);
    ASSERT_LT(coupees.size(), texte.size());
    EXPECT_EQ(RectDe(*coupees.back()).Right, etroite.Right - M);
    Grille.Substitut = true;
    Canevas.Vider();
    Peintres->DessinerTexteCellule(cellule, texte, E{}, M, taLeftJustify, taVerticalCenter, {},
                                   otSansEllipse);
    EXPECT_TRUE(Avec("FillRect").empty());
}

TEST_F(PeintresCellules, SurLeCanvasExportRienNEstPeint) {
    Peintres->FMotsRecherches = {u"A"};
    // Collecting texts: the rectangle stays empty at the left edge. Measuring: the text's
    // extent from the margin.
    for (TModeExport mode : {meCSV, meCalcSize}) {
        // Lives for one pass only; the grid is pointed at the new one each time, and at another
        // canvas after the loop.
        TCanvasExportCSV exportCsv(&Canevas, 0, 0, mode);
        Grille.Canvas = &exportCsv;
        exportCsv.PrepareNextCellExportCSV(TRect{10, 0, 110, 20});
        const TRect r =
            Peintres->DrawStdCell(TRect{10, 0, 110, 20}, u"a b", E{gdSelected}, taLeftJustify,
                                  {fsBold}, 0x0000FF, bsSolid, taVerticalCenter);
        // The colour asked for survives although the cell is selected; on screen in light the
        // selection would have replaced it with the highlight text colour.
        EXPECT_EQ(exportCsv.Font()->Color(), 0x0000FF);
        EXPECT_EQ(exportCsv.Brush()->Color(), 0xFFFFFF); // the state's colour, unselected
        EXPECT_EQ(Peintres->EstCalculTaille(), mode == meCalcSize);
        if (mode == meCSV) {
            EXPECT_EQ(exportCsv.GetTexte(), u"a b");
            EXPECT_EQ(r, (TRect{10, 0, 10, 20}));
        } else {
            EXPECT_EQ(r.Left, 10 + M);
            EXPECT_EQ(r.Width(), exportCsv.TextWidth(u"a b"));
            // The measured width counts the left margin once plus the text, with nothing for the
            // right side.
            EXPECT_EQ(exportCsv.GetWidth(), M + r.Width());
        }
    }
    TCanvasExportCompte exportCsv(&Canevas);
    Grille.Canvas = &exportCsv;
    // The unary plus turns each lambda into a plain function pointer; without it every lambda has
    // its own type and the braced list could not be deduced.
    for (auto peindre : {+[](TPeintresCellules&P, const TRect&R) { P.FillStdCell(R, E{}); },
                         +[](TPeintresCellules&P, const TRect&R) { P.DrawDeactivatedCell(R); },
                         +[](TPeintresCellules&P, const TRect&R) {
                             P.DrawFixedCell(R, u"t", E{gdFixed}, taLeftJustify, {}, clNone,
                                             bsSolid, taVerticalCenter);
                         },
                         +[](TPeintresCellules&P, const TRect&R) {
                             P.DessinerCelluleSaisissable(R, u"t", E{}, 0xE2E2E2, taCenter, clNone,
                                                          {});
                         },
                         +[](TPeintresCellules&P, const TRect&R) {
                             P.DrawShadeCell(R, u"t", E{}, taLeftJustify, {});
                         }})
        peindre(*Peintres, TRect{10, 0, 110, 20});
    EXPECT_TRUE(Canevas.Primitives().empty());
    EXPECT_EQ(exportCsv.Dessins, 0);
    // Five painters run, and the three that carry a text each leave a "t", joined by spaces. The
    // fill and the deactivated cell add nothing.
    EXPECT_EQ(exportCsv.GetTexte(), u"t t t");
    EXPECT_TRUE(Peintres->EstVirtuel());
    // Hint zones are not kept while exporting, nor for an empty text.
    Peintres->AjouterZoneHint(u"bulle", TRect{0, 0, 5, 5}, false);
    // Back to the recording canvas before the empty text is tried, so that the text alone accounts
    // for its refusal.
    Grille.Canvas = &Canevas;
    Peintres->AjouterZoneHint(u"", TRect{0, 0, 5, 5}, false);
    Peintres->AjouterZoneHint(u"bulle", TRect{0, 0, 5, 5}, true);
    ASSERT_EQ(Grille.Zones.size(), 1u);
    // The zone refused during export was passed with false, so true proves that the one kept is
    // the last.
    EXPECT_TRUE(Grille.Zones[0].Picto);
}

TEST_F(PeintresCellules, MesuresSelonLeZoom) {
    struct Cas {
        double Facteur;
        int32_t Longueur;
        int32_t Attendu;
    };
    // Halves go to the even neighbour, as the run time's rounding does.
    const Cas cas[] = {{1.0, 4, 4}, {1.5, 4, 6}, {1.25, 2, 2}, {1.25, 6, 8}, {1.1, 3, 3}};
    for (const Cas& c : cas) {
        Peintres->FFacteurZoom = c.Facteur;
        EXPECT_EQ(Peintres->Zoom(c.Longueur), c.Attendu) << c.Facteur << " " << c.Longueur;
        // The length is scaled to the screen first and by the zoom after that, so the rounding for
        // the zoom applies to an already scaled length.
        EXPECT_EQ(Peintres->DpiZoom(c.Longueur),
                  Round(KtControlsUtils::DpiEcran(c.Longueur) * c.Facteur));
    }
    Peintres->FFacteurZoom = 1.0;
    EXPECT_EQ(Peintres->EspaceElements(), KtControlsUtils::DpiEcran(2));
    EXPECT_EQ(Peintres->EspaceTitre(), KtControlsUtils::DpiEcran(3));
    // With digits 13 high, the limit lies at 26, twice that height: 25 receives one margin and 26
    // receives two.
    Peintres->FTailleChiffre = TSize{7, 13};
    EXPECT_EQ(Peintres->AjouterMarges(25), 25 + M);
    EXPECT_EQ(Peintres->AjouterMarges(26), 26 + 2 * M);
}

TEST_F(PeintresCellules, TraceDesPeintresExterieurs) {
    TPeintresCellules::TracePeintureActive = true;
    Peintres->DrawStdCell(TRect{0, 0, 50, 20}, u"t", E{gdFixed}, taLeftJustify, {}, clNone, bsSolid,
                          taVerticalCenter);
    Peintres->FillStdCell(TRect{0, 0, 50, 20}, E{});
    // The flag is static and would stay on for later tests, so it is cleared before anything is
    // checked.
    TPeintresCellules::TracePeintureActive = false;
    // Just the calls made from outside are noted, in order; painters that DrawStdCell goes through
    // for a fixed cell don't appear. A depth of 0 shows that each entry was matched by an exit.
    EXPECT_EQ(Peintres->FPeintresExterieurs, (std::vector<String>{u"DrawStdCell", u"FillStdCell"}));
    EXPECT_EQ(Peintres->FProfondeurTrace, 0);
}

} // namespace

namespace {

// The same painters on a real bitmap: the pixels show the colours chosen.
TEST_F(PeintresCellules, PixelsDesCellulesDansLesDeuxThemes) {
    TBitmap image(200, 3 * 20);
    TCanvas& canvas = *image.Canvas();
    KtJeuxCouleurs::InitialiserPolice(canvas.Font(), {}, 8, clWindowText);
    Grille.Canvas = &canvas;
    struct Cas {
        bool Sombre;
        bool Active;
        E Etat;
        TColor Fond;
    };
    const Cas cas[] = {
        {false, true, E{gdAlternate1}, 0xF8F8F8},          {true, true, E{gdAlternate1}, 0x9C9C9C},
        {false, false, E{gdSelected}, 0x776E6B},           {true, true, E{gdSelected}, 0xE47501},
        {true, true, E{gdFixed, gdNotEditable}, 0x4B4B4B},
    };
    for (const Cas& c : cas) {
        DefinirSombre(c.Sombre);
        Grille.Active = c.Active;
        // Theme and focus must both be set by now: this takes the state colours for the theme, and
        // the next call the selection colour for the focus.
        Peintres->AppliquerJeuCouleurs(KtJeuxCouleurs::JeuCouleursNeutre());
        Peintres->PrendreCouleurSelection();
        Peintres->DrawStdCell(TRect{0, 0, 200, 20}, u"texte", c.Etat, taLeftJustify, {}, clNone,
                              bsSolid, taVerticalCenter);
        // Opposite corners of the cell, clear of the text. Right and bottom are excluded from the
        // rectangle, so (199, 19) is its last pixel.
        EXPECT_EQ(canvas.Pixel(0, 0), c.Fond) << c.Sombre << " " << c.Active;
        EXPECT_EQ(canvas.Pixel(199, 19), c.Fond);
    }
    // A searched word: its boxes in the highlight colour, the rest of the cell untouched.
    DefinirSombre(false);
    Peintres->AppliquerJeuCouleurs(KtJeuxCouleurs::JeuCouleursNeutre());
    Peintres->FMotsRecherches = {u"MOT"};
    const TRect cellule{0, 20, 200, 40};
    const TRect r = Peintres->DrawStdCell(cellule, u"un mot", E{gdAlternate1}, taLeftJustify, {},
                                          clNone, bsSolid, taVerticalCenter);
    // The text's left edge plus the width of "un " gives the first pixel of the searched word's
    // first box.
    const int32_t debutMot = r.Left + canvas.TextWidth(u"un ");
    EXPECT_EQ(canvas.Pixel(debutMot, r.Top), TPeintresCellules::CouleurSurlignage);
    EXPECT_EQ(canvas.Pixel(r.Left, r.Top), 0xF8F8F8);
    EXPECT_EQ(canvas.Pixel(150, 30), 0xF8F8F8);
}

} // namespace

namespace {

// The painters ask for no ellipsis: a text too wide is cut at the cell's edge, except a
// single-line text longer than the drawer's limit, which ends with an ellipsis.
TEST_F(PeintresCellules, EllipseSeulementAuDelaDeLaLimite) {
    struct Cas {
        size_t Longueur;
        bool Ellipse;
    };
    // Both texts are far too wide for 60 pixels, so only their length separates the cases. The
    // height H + M stays under the two-line threshold and keeps them on one line.
    for (const Cas c : {Cas{50, false}, Cas{2100, true}}) {
        Canevas.Vider();
        Peintres->DrawStdCell(TRect{0, 0, 60, H + M}, String(c.Longueur, u'a'), E{}, taLeftJustify,
                              {}, clNone, bsClear, taVerticalCenter);
        String dessine;
        for (const TPrimitive& p : Canevas.Primitives())
            if (p.Nom == "TextRect" || p.Nom == "TextOut") dessine += p.Texte;
        ASSERT_FALSE(dessine.empty());
        // The dots must be the last three characters and appear nowhere earlier, as the text
        // itself holds none.
        EXPECT_EQ(dessine.find(u"..."), c.Ellipse ? dessine.size() - 3 : String::npos)
            << c.Longueur;
        if (!c.Ellipse) {
            // The short text is handed to the canvas whole; what doesn't fit is cut by the
            // clipping, not by shortening the string.
            EXPECT_EQ(dessine, String(c.Longueur, u'a'));
        }
    }
}

} // namespace

namespace {

// The painters in a window, light theme on the left and dark on the right, one drawing state
// a row: the look a person checks under the capture script.
TEST_F(PeintresCellules, CellulesDansUneFenetreDansLesDeuxThemes) {
    struct Ligne {
        const char16_t* Texte;
        E Etat;
    };
    const Ligne lignes[] = {
        {u"Bande 1", E{gdAlternate1}},
        {u"Bande 2", E{gdAlternate2}},
        {u"Sélection active", E{gdSelected}},
        {u"Fixe", E{gdFixed}},
        {u"Fixe non saisissable", E{gdFixed, gdNotEditable}},
        {u"Recherche d'un mot", E{gdAlternate1}},
    };
    constexpr int32_t kLargeur = 220;
    constexpr int32_t kHauteur = 24;
    const int32_t nombre = static_cast<int32_t>(std::size(lignes));
    essais::TFenetrePeinteEssai fenetre(
        2 * kLargeur, nombre * kHauteur, [&](TCanvas& C, const TRect&) {
            // The callback sets up font, canvas, theme and colours itself, since it may run for
            // each painting of the window and can't count on what an earlier one left.
            KtJeuxCouleurs::InitialiserPolice(C.Font(), {}, 9, clWindowText);
            Grille.Canvas = &C;
            for (int32_t theme = 0; theme < 2; ++theme) {
                DefinirSombre(theme == 1);
                Peintres->AppliquerJeuCouleurs(KtJeuxCouleurs::JeuCouleursNeutre());
                Peintres->PrendreCouleurSelection();
                for (int32_t i = 0; i < nombre; ++i) {
                    // Set again on every row, so the searched word of the last row doesn't carry
                    // over into the dark column.
                    Peintres->FMotsRecherches =
                        i == nombre - 1 ? std::vector<String>{u"MOT"} : std::vector<String>{};
                    const TRect r{theme * kLargeur, i * kHauteur, (theme + 1) * kLargeur,
                                  (i + 1) * kHauteur};
                    Peintres->DrawStdCell(r, lignes[i].Texte, lignes[i].Etat, taLeftJustify, {},
                                          clNone, bsSolid, taVerticalCenter);
                }
            }
            Peintres->FMotsRecherches.clear();
            // The window's canvas is only lent for the duration of the callback.
            Grille.Canvas = &Canevas;
        });
    const QImage image = fenetre.Rendre();
    // The first band in each theme, read at the cell's right end, away from its text.
    EXPECT_EQ(0xF8F8F8u, image.pixel(kLargeur - 2, 2) & 0xFFFFFFu);
    // The mask drops the alpha byte. Both colours checked are greys with three equal bytes, so the
    // order of the channels in a QImage pixel and in a TColor makes no difference.
    EXPECT_EQ(0x9C9C9Cu, image.pixel(2 * kLargeur - 2, 2) & 0xFFFFFFu);
    fenetre.Montrer(20, 20);
    essais::CapturerEcran("themes");
    // Painting ends with the dark column and leaves the option there.
    DefinirSombre(false);
}

} // namespace
