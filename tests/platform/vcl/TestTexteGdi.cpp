/*
 * Checks the GDI text unit from a font's description up to its pixels: metrics, whole-pixel
 * advances and family substitution first, then layout and DrawText. MettreEnPage turns a text, a
 * rectangle and DT_ flags into lines with their pieces and underlines; DrawText sends the same to
 * a surface, here an image or a list of notes. The layout cases count in the 7 by 14 pixel cell of
 * Mono, so their figures can be worked out by hand. Private fonts and kept measures outlive a
 * single call, so the tests that load Marlett remove it again before they end.
 */
#include "platform/vcl/Polices.h"
#include "platform/vcl/TexteGdi.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Makes sure the Qt application exists before a test measures or draws. Mono, below, is built
// earlier, when the program starts, and so does no more than describe a font.
class TexteGdiEssai : public ::testing::Test {
protected:
    void SetUp() override { plateforme::CreerApplicationQt(); }
};

// Sets the name and height alone; weight, slant and lines keep the defaults of TPoliceGdi. A
// negative height is that of the characters without internal leading, a positive one that of the
// whole cell.
TPoliceGdi Police(const char16_t* ANom, int32_t AHauteur) {
    TPoliceGdi police;
    police.Nom = ANom;
    police.Hauteur = AHauteur;
    return police;
}

// Liberation Mono at 11 pixels: every glyph advances 7 pixels, the line is 14 high.
const TPoliceGdi Mono = Police(u"Courier New", -11);
constexpr int32_t W = 7;
constexpr int32_t H = 14;

TEST_F(TexteGdiEssai, MetriquesLuesDansLesTablesDeLaPolice) {
    // Ligne is the sum of ascent and descent, such as 10 + 3 = 13. With a negative height the
    // internal leading is the line less that height: 14 - 11 = 3 for Courier New. With a positive
    // one the line is the height asked for, and 20 - 2 leaves characters of 18 pixels.
    struct TCas {
        const char16_t* Nom;
        int32_t Hauteur;
        int32_t Ligne, Ascendante, Descendante, InterneAttendu;
    };
    const TCas cas[] = {
        {u"Liberation Sans", -11, 13, 10, 3, 2}, // outward-rounded OS/2 cell
        {u"Arial", -11, 13, 10, 3, 2},           // the same font through the substitution
        {u"Arial", -13, 15, 12, 3, 2},
        {u"Courier New", -11, 14, 10, 4, 3},
        {u"Tahoma", -11, 13, 11, 2, 2}, // the hinted cell of its VDMX table
        {u"Arial", 20, 20, 16, 4, 2},   // a positive height is the cell's
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Nom) + " " + std::to_string(c.Hauteur));
        const TTextMetric tm = TexteGdi::MetriquesTexte(Police(c.Nom, c.Hauteur));
        EXPECT_EQ(tm.tmHeight, c.Ligne);
        EXPECT_EQ(tm.tmAscent, c.Ascendante);
        EXPECT_EQ(tm.tmDescent, c.Descendante);
        EXPECT_EQ(tm.tmInternalLeading, c.InterneAttendu);
    }
    EXPECT_EQ(TexteGdi::MetriquesTexte(Mono).tmAveCharWidth, W);
    EXPECT_EQ(TexteGdi::Metriques(Police(u"Arial", -11)).Famille, u"Liberation Sans");
}

TEST_F(TexteGdiEssai, LargeursEnAvancesEntieresSansCrenage) {
    const TPoliceGdi sans = Police(u"Arial", -11);
    const int32_t a = TexteGdi::LargeurTexte(sans, u"A");
    const int32_t v = TexteGdi::LargeurTexte(sans, u"V");
    EXPECT_GT(a, 0);
    // Kerned, the letters A and V would draw closer and the total fall below the sum of the single
    // widths.
    EXPECT_EQ(TexteGdi::LargeurTexte(sans, u"AVAV"), 2 * (a + v)); // no kerning
    EXPECT_EQ(TexteGdi::LargeurTexte(Mono, u"Bonjour"), 7 * W);
    EXPECT_EQ(TexteGdi::LargeurTexte(sans, u""), 0);
    // One entry per UTF-16 unit, each the end of its glyph counted from the start of the text, so
    // the last entry is the whole width.
    const std::vector<int32_t> positions = TexteGdi::PositionsTexte(sans, u"AV");
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0], a);
    EXPECT_EQ(positions[1], a + v);
    // A pair of surrogates is one glyph: both units end where it ends.
    const std::vector<int32_t> paire = TexteGdi::PositionsTexte(sans, u"\U0001F600a");
    ASSERT_EQ(paire.size(), 3u);
    EXPECT_EQ(paire[0], paire[1]);
}

// A document may ask for any number of fonts: the measures kept stay bounded, a new font past
// the bound lets one font's place go (the cache stays full rather than starting over), and a
// font measured again after its place went measures the same.
TEST_F(TexteGdiEssai, LesMesuresRetenuesSontBornees) {
    const int32_t avant = TexteGdi::LargeurTexte(Mono, u"Bonjour");
    // 2000 distinct names against a bound of 256. An unknown name falls back to a common family,
    // yet the count climbs: measures are kept per font asked for.
    for (int32_t i = 0; i < 2000; ++i) {
        const std::string numero = std::to_string(i);
        const String nom = u"Police " + String(numero.begin(), numero.end());
        TexteGdi::LargeurTexte(Police(nom.c_str(), -11), u"x");
        ASSERT_LE(TexteGdi::NombreMesuresRetenues(), 256u);
    }
    // A cache emptied whenever it filled up would as a rule stand lower here, since 2000 is 7 x
    // 256 + 208.
    EXPECT_EQ(TexteGdi::NombreMesuresRetenues(), 256u);
    EXPECT_EQ(avant, TexteGdi::LargeurTexte(Mono, u"Bonjour"));
}

TEST_F(TexteGdiEssai, SubstitutionDesFamillesWindows) {
    // Family asked for, then family expected. Case does not matter in arial, some families stand
    // for themselves, and an unknown one falls back to DejaVu Sans.
    const std::pair<const char16_t*, const char16_t*> cas[] = {
        {u"Arial", u"Liberation Sans"},
        {u"arial", u"Liberation Sans"},
        {u"Courier New", u"Liberation Mono"},
        {u"Times New Roman", u"Liberation Serif"},
        {u"Calibri", u"Carlito"},
        {u"Segoe UI Emoji", u"DejaVu Sans"}, // letters; emoji from the colour font
        {u"Tahoma", u"Tahoma"},
        {u"Small Fonts", u"Small Fonts"},
        {u"Police Inconnue", u"DejaVu Sans"},
        {u"", u"DejaVu Sans"},
    };
    for (const auto& [windows, debian] : cas)
        EXPECT_EQ(plateforme::FamilleSubstituee(windows), debian) << plateforme::EnUtf8(windows);
}

TEST_F(TexteGdiEssai, PolicePriveeChargeeDepuisLaMemoire) {
    QFile fichier("/usr/share/wine/fonts/marlett.ttf");
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray octets = fichier.readAll();
    const TPoliceGdi marlett = Police(u"Marlett", -11);
    // Marlett must be absent at the start. The next line also has it measured as DejaVu Sans, a
    // result that the load must then put out of date.
    EXPECT_EQ(plateforme::FamilleSubstituee(u"Marlett"), u"DejaVu Sans");
    EXPECT_EQ(TexteGdi::Metriques(marlett).Famille, u"DejaVu Sans");

    // Starts at a value that no outcome below gives, which shows that the call writes it: 1 for a
    // load, and later 0 for bytes that are no font.
    DWORD nombre = 99;
    HANDLE handle = AddFontMemResourceEx(octets.constData(), static_cast<DWORD>(octets.size()),
                                         nullptr, &nombre);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(nombre, 1u);
    EXPECT_EQ(plateforme::FamilleSubstituee(u"Marlett"), u"Marlett");
    EXPECT_EQ(TexteGdi::Metriques(marlett).Famille, u"Marlett"); // the cache follows

    EXPECT_TRUE(RemoveFontMemResourceEx(handle));
    EXPECT_FALSE(RemoveFontMemResourceEx(handle));
    EXPECT_EQ(plateforme::FamilleSubstituee(u"Marlett"), u"DejaVu Sans");

    const char dechets[] = "pas une police";
    EXPECT_EQ(AddFontMemResourceEx(dechets, sizeof dechets, nullptr, &nombre), nullptr);
    EXPECT_EQ(nombre, 0u);
}

TEST_F(TexteGdiEssai, PolicePriveeChargeeDepuisUnFichier) {
    const String fichier = u"/usr/share/wine/fonts/marlett.ttf";
    EXPECT_EQ(plateforme::FamilleSubstituee(u"Marlett"), u"DejaVu Sans");
    EXPECT_EQ(AddFontResourceEx(fichier, 0, nullptr), 0); // only the private form
    EXPECT_EQ(AddFontResourceEx(fichier, FR_PRIVATE, nullptr), 1);
    EXPECT_EQ(AddFontResourceEx(fichier, FR_PRIVATE, nullptr), 1); // once per file
    EXPECT_EQ(plateforme::FamilleSubstituee(u"Marlett"), u"Marlett");
    // One removal undoes both loads, since loading a file again does not add to a count; the next
    // removal then fails.
    EXPECT_TRUE(RemoveFontResourceEx(fichier, FR_PRIVATE, nullptr));
    EXPECT_FALSE(RemoveFontResourceEx(fichier, FR_PRIVATE, nullptr));
    EXPECT_EQ(plateforme::FamilleSubstituee(u"Marlett"), u"DejaVu Sans");
    EXPECT_EQ(AddFontResourceEx(u"/nulle/part.ttf", FR_PRIVATE, nullptr), 0);
}

// X and Y are the top left of the line as placed, and Texte what is left to draw after prefixes,
// line breaks, lost spaces and ellipses.
struct TLigneAttendue {
    int32_t X, Y;
    const char16_t* Texte;
};

// Hauteur runs from the top of the rectangle to the bottom of the text, not just over the lines. A
// 14 pixel line centred in 31 starts at (31 - 14) / 2 = 8 and gives 22; one at the bottom of a 42
// pixel rectangle gives 42.
struct TCasDrawText {
    const char* Nom;
    const char16_t* Texte;
    TRect Rect;
    uint32_t Format;
    int32_t Hauteur;
    TRect Rectangle; // given back by DT_CALCRECT, else the given one
    std::vector<TLigneAttendue> Lignes;
};

TEST_F(TexteGdiEssai, DrawTextSelonLesDrapeaux) {
    // 140 by 42 pixels: 20 characters wide and three lines high, from (10, 20) to (150, 62).
    // Centring the 21 pixels of abc gives (10 + 150 - 21) / 2 = 69, the half pixel being dropped;
    // aligned right it starts at 129.
    const TRect r{10, 20, 10 + 20 * W, 20 + 3 * H};
    // 42 pixels, six characters, so abcdef fits without ellipsis. Of abcdefghij only abc remains,
    // as the three dots take 21 pixels of the 42.
    const TRect etroit{10, 20, 10 + 6 * W, 20 + 3 * H};
    // Widths decide the breaks. Eight characters hold aaa bbb, and ccc goes to the next line. A
    // word too wide stays whole and widens the calculated rectangle, unless DT_EDITCONTROL cuts
    // it: 28 pixels give abcd, efgh, ij. Spaces at a break disappear. In the rectangle 35 pixels
    // high a third line would end at 42, so two are kept, and the second becomes the ellipsis
    // alone although its 21 pixels exceed the 14 available. Vertical flags act only with
    // DT_SINGLELINE.
    const TCasDrawText cas[] = {
        {"calcul une ligne",
         u"Bonjour",
         r,
         DT_CALCRECT | DT_SINGLELINE,
         H,
         {10, 20, 10 + 7 * W, 20 + H},
         {{10, 20, u"Bonjour"}}},
        {"calcul centre garde la gauche",
         u"Bonjour",
         r,
         DT_CALCRECT | DT_CENTER,
         H,
         {10, 20, 10 + 7 * W, 20 + H},
         {{10, 20, u"Bonjour"}}},
        {"calcul coupure",
         u"aaa bbb ccc",
         {10, 20, 10 + 8 * W, 40},
         DT_CALCRECT | DT_WORDBREAK,
         2 * H,
         {10, 20, 10 + 7 * W, 20 + 2 * H},
         {{10, 20, u"aaa bbb"}, {10, 20 + H, u"ccc"}}},
        {"mot trop long entier",
         u"abcdefghij",
         {10, 20, 10 + 5 * W, 40},
         DT_CALCRECT | DT_WORDBREAK,
         H,
         {10, 20, 10 + 10 * W, 20 + H},
         {{10, 20, u"abcdefghij"}}},
        {"mot coupe comme un edit",
         u"ab abcdefghij",
         {0, 0, 4 * W, 100},
         DT_WORDBREAK | DT_EDITCONTROL,
         4 * H,
         {0, 0, 4 * W, 100},
         {{0, 0, u"ab"}, {0, H, u"abcd"}, {0, 2 * H, u"efgh"}, {0, 3 * H, u"ij"}}},
        {"espaces de coupure perdus",
         u"aa   bb",
         {0, 0, 3 * W, 100},
         DT_WORDBREAK,
         2 * H,
         {0, 0, 3 * W, 100},
         {{0, 0, u"aa"}, {0, H, u"bb"}}},
        {"sauts de ligne",
         u"a\r\nbb\nc\rd\n",
         r,
         DT_RIGHT,
         4 * H,
         r,
         {{r.Right - W, 20, u"a"},
          {r.Right - 2 * W, 20 + H, u"bb"},
          {r.Right - W, 20 + 2 * H, u"c"},
          {r.Right - W, 20 + 3 * H, u"d"}}},
        {"centre",
         u"abc",
         r,
         DT_CENTER | DT_SINGLELINE,
         H,
         r,
         {{(10 + r.Right - 3 * W) / 2, 20, u"abc"}}},
        {"droite en bas",
         u"abc",
         r,
         DT_RIGHT | DT_BOTTOM | DT_SINGLELINE,
         3 * H,
         r,
         {{r.Right - 3 * W, r.Bottom - H, u"abc"}}},
        {"centre vertical",
         u"abc",
         {0, 0, 100, 31},
         DT_VCENTER | DT_SINGLELINE,
         (31 - H) / 2 + H,
         {0, 0, 100, 31},
         {{0, (31 - H) / 2, u"abc"}}},
        {"centre vertical sans ligne unique",
         u"abc",
         {0, 0, 100, 31},
         DT_VCENTER,
         H,
         {0, 0, 100, 31},
         {{0, 0, u"abc"}}},
        {"mnemonique", u"&Fichier", r, DT_SINGLELINE, H, r, {{10, 20, u"Fichier"}}},
        {"et double", u"a&&b&", r, DT_SINGLELINE, H, r, {{10, 20, u"a&b"}}},
        {"sans prefixe",
         u"&Fichier",
         r,
         DT_SINGLELINE | DT_NOPREFIX,
         H,
         r,
         {{10, 20, u"&Fichier"}}},
        {"ellipse de fin",
         u"abcdefghij",
         etroit,
         DT_SINGLELINE | DT_END_ELLIPSIS,
         H,
         etroit,
         {{10, 20, u"abc..."}}},
        {"ellipse sans besoin",
         u"abcdef",
         etroit,
         DT_SINGLELINE | DT_END_ELLIPSIS,
         H,
         etroit,
         {{10, 20, u"abcdef"}}},
        {"ellipse calculee",
         u"abcdefghij",
         etroit,
         DT_CALCRECT | DT_SINGLELINE | DT_WORD_ELLIPSIS,
         H,
         {10, 20, 10 + 6 * W, 20 + H},
         {{10, 20, u"abc..."}}},
        {"ellipse de mot par ligne",
         u"abcdefghij aaa",
         etroit,
         DT_WORDBREAK | DT_WORD_ELLIPSIS,
         2 * H,
         etroit,
         {{10, 20, u"abc..."}, {10, 20 + H, u"aaa"}}},
        {"ellipse de fin sur la derniere",
         u"abcdefghij abcdefghij",
         etroit,
         DT_WORDBREAK | DT_END_ELLIPSIS,
         2 * H,
         etroit,
         {{10, 20, u"abcdef"}, {10, 20 + H, u"abc..."}}},
        {"derniere ligne partielle omise",
         u"aa bb cc dd",
         {0, 0, 2 * W, 2 * H + H / 2},
         DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS,
         2 * H,
         {0, 0, 2 * W, 2 * H + H / 2},
         {{0, 0, u"aa"}, {0, H, u"..."}}},
        {"texte vide", u"", r, DT_CALCRECT, H, {10, 20, 10, 20 + H}, {{10, 20, u""}}},
    };
    for (const TCasDrawText& c : cas) {
        SCOPED_TRACE(c.Nom);
        const TMiseEnPageTexteGdi page = TexteGdi::MettreEnPage(Mono, c.Texte, c.Rect, c.Format);
        EXPECT_EQ(page.Hauteur, c.Hauteur);
        EXPECT_EQ(page.Rectangle, c.Rectangle);
        // Stops before the loop below would index past the shorter list; it ends the whole test,
        // not only this case.
        ASSERT_EQ(page.Lignes.size(), c.Lignes.size());
        for (size_t i = 0; i < c.Lignes.size(); ++i) {
            EXPECT_EQ(page.Lignes[i].X, c.Lignes[i].X) << i;
            EXPECT_EQ(page.Lignes[i].Y, c.Lignes[i].Y) << i;
            EXPECT_EQ(page.Lignes[i].Texte, c.Lignes[i].Texte) << i;
        }
    }
}

TEST_F(TexteGdiEssai, MnemoniqueSouligneEtTabulations) {
    const TMetriquesPoliceGdi m = TexteGdi::Metriques(Mono);
    TMiseEnPageTexteGdi page =
        TexteGdi::MettreEnPage(Mono, u"Fi&chier", {0, 0, 200, 50}, DT_SINGLELINE);
    ASSERT_EQ(page.Lignes.size(), 1u);
    ASSERT_EQ(page.Lignes[0].Soulignements.size(), 1u);
    const TRect trait = page.Lignes[0].Soulignements[0];
    // The c is the third character once the & is gone, so its underline spans 2 x 7 = 14 to 3 x 7
    // = 21.
    EXPECT_EQ(trait.Left, 2 * W);
    EXPECT_EQ(trait.Right, 3 * W);
    EXPECT_EQ(trait.Top, m.Texte.tmAscent + m.PositionSoulignement);
    // Set when the drawing is to be clipped to the rectangle, which DT_NOCLIP turns off below.
    EXPECT_TRUE(page.Decoupe);

    page = TexteGdi::MettreEnPage(Mono, u"Fi&chier", {0, 0, 200, 50},
                                  DT_SINGLELINE | DT_HIDEPREFIX | DT_NOCLIP);
    EXPECT_TRUE(page.Lignes[0].Soulignements.empty());
    EXPECT_FALSE(page.Decoupe);

    // Tab stops every eight average characters, counted from the line's start.
    page =
        TexteGdi::MettreEnPage(Mono, u"ab\tc\td", {5, 0, 500, 50}, DT_SINGLELINE | DT_EXPANDTABS);
    // Refers into page, which must not be assigned again while it is read. Each run between tabs
    // is a piece of its own, and the tabs themselves give none.
    const std::vector<TMorceauTexteGdi>& morceaux = page.Lignes[0].Morceaux;
    ASSERT_EQ(morceaux.size(), 3u);
    // Stops count from the line's start, not from x 0: ab ends 14 pixels in and c goes to 56, then
    // ends at 63 and d goes to 112. The width is 112 + 7 = 119, gaps included.
    EXPECT_EQ(morceaux[0].X, 5);
    EXPECT_EQ(morceaux[1].X, 5 + 8 * W);
    EXPECT_EQ(morceaux[2].X, 5 + 16 * W);
    EXPECT_EQ(page.Lignes[0].Largeur, 17 * W);
}

// Draws on an image through the painter, as a canvas does.
class TSurfaceImage : public TSurfaceTexteGdi {
public:
    // The painter stays open on the image as long as the surface lives, so the image must outlive
    // it and is read only once the surface is gone.
    TSurfaceImage(QImage& AImage, TPoliceGdi APolice) : FPeintre(&AImage), FPolice(APolice) {
        FPeintre.setPen(Qt::black);
    }
    TPoliceGdi PoliceTexte() const override { return FPolice; }
    void DessinerMorceauTexte(int32_t AX, int32_t AY, std::u16string_view ATexte,
                              const TRect* ADecoupe) override {
        Decouper(ADecoupe);
        TexteGdi::DessinerTexteQt(FPeintre, FPolice, AX, AY, ATexte);
    }
    void RemplirSoulignement(const TRect& ARect, const TRect* ADecoupe) override {
        Decouper(ADecoupe);
        FPeintre.fillRect(ARect.Left, ARect.Top, ARect.Width(), ARect.Height(), Qt::black);
    }

private:
    // Called before each piece and underline, since the painter keeps its last clip. A null
    // rectangle has to switch clipping off, or the clip of an earlier call would go on applying.
    void Decouper(const TRect* ADecoupe) {
        if (ADecoupe)
            FPeintre.setClipRect(ADecoupe->Left, ADecoupe->Top, ADecoupe->Width(),
                                 ADecoupe->Height());
        else
            FPeintre.setClipping(false);
    }
    QPainter FPeintre;
    TPoliceGdi FPolice;
};

// Notes what DrawText asks of its surface: pieces, underlines, clipping.
class TSurfaceNotee : public TSurfaceTexteGdi {
public:
    explicit TSurfaceNotee(TPoliceGdi APolice) : FPolice(std::move(APolice)) {}
    TPoliceGdi PoliceTexte() const override { return FPolice; }
    void DessinerMorceauTexte(int32_t AX, int32_t AY, std::u16string_view ATexte,
                              const TRect* ADecoupe) override {
        Notes.push_back(plateforme::EnUtf8(String(ATexte)) + "@" + std::to_string(AX) + "," +
                        std::to_string(AY) + (ADecoupe ? " coupe" : ""));
    }
    // Notes the top left corner alone; the size of an underline does not enter the comparison.
    void RemplirSoulignement(const TRect& ARect, const TRect* ADecoupe) override {
        Notes.push_back("trait@" + std::to_string(ARect.Left) + "," + std::to_string(ARect.Top) +
                        (ADecoupe ? " coupe" : ""));
    }
    // In the order of the calls, so comparing two lists compares the order of drawing too.
    std::vector<std::string> Notes;

private:
    TPoliceGdi FPolice;
};

// What DrawText must do, read from the general layout: its pieces and underlines, its
// height, its rectangle.
struct TAttenduDrawText {
    std::vector<std::string> Notes;
    int32_t Hauteur = 0;
    TRect Rect;
};

TAttenduDrawText SelonLaMiseEnPage(const TPoliceGdi& APolice, std::u16string_view ATexte,
                                   const TRect& ARect, uint32_t AFormat) {
    const TMiseEnPageTexteGdi page = TexteGdi::MettreEnPage(APolice, ATexte, ARect, AFormat);
    TSurfaceNotee notes(APolice);
    const TRect* decoupe = page.Decoupe ? &ARect : nullptr;
    if (!(AFormat & DT_CALCRECT)) {
        for (const TLigneTexteGdi& ligne : page.Lignes) {
            // Pieces of a line come before its underlines, line after line; DrawText has to keep
            // this order for the notes to be equal.
            for (const TMorceauTexteGdi& m : ligne.Morceaux)
                notes.DessinerMorceauTexte(m.X, ligne.Y, m.Texte, decoupe);
            for (const TRect& trait : ligne.Soulignements)
                notes.RemplirSoulignement(trait, decoupe);
        }
    }
    return {notes.Notes, page.Hauteur, (AFormat & DT_CALCRECT) ? page.Rectangle : ARect};
}

// Single lines, which DrawText places without the general layout, and their neighbours that
// need it (breaks, tabs, prefixes, a cut ellipsis), all as the general layout gives them.
TEST_F(TexteGdiEssai, DrawTextCommeLaMiseEnPageGenerale) {
    struct TCas {
        const char16_t* Texte;
        TRect Rect;
        uint32_t Format;
    };
    const TRect large{10, 5, 300, 65};
    // 20 pixels wide: the 49 of motlong do not fit, nor do the 21 of the three dots by themselves.
    const TRect etroit{10, 5, 30, 65};
    const TCas cas[] = {
        {u"mot ", large, DT_NOPREFIX | DT_NOCLIP},
        {u"mot ", large, DT_NOPREFIX | DT_NOCLIP | DT_CALCRECT},
        {u"mot", large, DT_CENTER},
        {u"mot", large, DT_RIGHT | DT_CALCRECT},
        {u"mot", large, DT_SINGLELINE | DT_VCENTER | DT_CENTER},
        {u"mot", large, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT},
        {u"mot", large, DT_VCENTER | DT_BOTTOM}, // on several lines, no vertical placing
        {u"mot", large, DT_SINGLELINE | DT_VCENTER | DT_CALCRECT},
        {u"", large, DT_SINGLELINE | DT_VCENTER},
        {u"", large, DT_CALCRECT},
        {u"a&b", large, DT_NOPREFIX},
        {u"a&b", large, 0},
        {u"a\tb", large, 0},
        {u"a\tb", large, DT_EXPANDTABS},
        {u"a\r\nb", large, DT_SINGLELINE},
        {u"a\r\nb", large, 0},
        {u"un deux", large, DT_WORDBREAK},
        {u"mot", large, DT_EXTERNALLEADING},
        {u"mot", large, DT_EDITCONTROL},
        {u"mot", large, DT_WORD_ELLIPSIS | DT_NOPREFIX},
        {u"motlong", etroit, DT_WORD_ELLIPSIS | DT_NOPREFIX},
        {u"motlong", etroit, DT_END_ELLIPSIS | DT_CALCRECT},
        {u"motlong", etroit, DT_NOPREFIX},
        {u"\U0001F600\u00e9", large, DT_NOPREFIX},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Texte) + " " + std::to_string(c.Format));
        const TAttenduDrawText attendu = SelonLaMiseEnPage(Mono, c.Texte, c.Rect, c.Format);
        TSurfaceNotee notes(Mono);
        TRect rect = c.Rect;
        EXPECT_EQ(TexteGdi::DrawText(notes, std::u16string_view(c.Texte), rect, c.Format),
                  attendu.Hauteur);
        EXPECT_EQ(notes.Notes, attendu.Notes);
        EXPECT_EQ(rect, attendu.Rect);
    }
}

// The box of the dark pixels; empty when there are none.
TRect Encre(const QImage& AImage) {
    // Starts inside out, {200, 60, 0, 0} for the images used here, so the first dark pixel sets
    // all four sides and a white image gives an empty box. Right and Bottom are exclusive, hence
    // the + 1.
    TRect boite{AImage.width(), AImage.height(), 0, 0};
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (qGray(AImage.pixel(x, y)) < 128) {
                boite.Left = std::min(boite.Left, x);
                boite.Top = std::min(boite.Top, y);
                boite.Right = std::max(boite.Right, x + 1);
                boite.Bottom = std::max(boite.Bottom, y + 1);
            }
    return boite;
}

TEST_F(TexteGdiEssai, PixelsDansLaLigneEtDecoupes) {
    const TPoliceGdi sans = Police(u"Arial", -11);
    const TTextMetric tm = TexteGdi::MetriquesTexte(sans);
    // Each call draws on a fresh white image. ARect is taken by value, so DrawText may change it,
    // and the inner block ends the painter before the ink is measured.
    auto dessiner = [&](const char16_t* ATexte, TRect ARect, uint32_t AFormat) {
        QImage image(200, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            TSurfaceImage surface(image, sans);
            TexteGdi::DrawText(surface, std::u16string_view(ATexte), ARect, AFormat);
        }
        return Encre(image);
    };
    // Centred in the rectangle: the ink stays within the measured line, within a pixel.
    const TRect rect{20, 10, 180, 50};
    const uint32_t centre = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    const TMiseEnPageTexteGdi page = TexteGdi::MettreEnPage(sans, u"Bonjour", rect, centre);
    const TLigneTexteGdi& ligne = page.Lignes.at(0);
    const TRect encre = dessiner(u"Bonjour", rect, centre);
    ASSERT_FALSE(encre.IsEmpty());
    // One pixel of play, as a glyph's ink may reach a little beyond its advance.
    EXPECT_GE(encre.Left, ligne.X - 1);
    EXPECT_LE(encre.Right, ligne.X + ligne.Largeur + 1);
    EXPECT_GE(encre.Top, ligne.Y);
    EXPECT_LE(encre.Bottom, ligne.Y + tm.tmHeight);
    EXPECT_LE(encre.Right - encre.Left, ligne.Largeur + 1);
    // The blank margins inside the first and last advances make the ink narrower than the line,
    // here by up to 3 pixels.
    EXPECT_GE(encre.Right - encre.Left, ligne.Largeur - 3);

    // A rectangle narrower than the text clips it, unless DT_NOCLIP.
    const TRect etroit{20, 10, 40, 50};
    EXPECT_LE(dessiner(u"Bonjour", etroit, DT_SINGLELINE).Right, 40);
    EXPECT_GT(dessiner(u"Bonjour", etroit, DT_SINGLELINE | DT_NOCLIP).Right, 40);

    // The mnemonic's underline is ink below the baseline, under its letter only.
    const TRect souligne = dessiner(u"&__", {0, 0, 200, 60}, DT_SINGLELINE | DT_NOCLIP);
    const TRect sans_trait = dessiner(u"__", {0, 0, 200, 60}, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_EQ(souligne.Right, sans_trait.Right);
    const TRect lettre = dessiner(u"&o", {0, 0, 200, 60}, DT_SINGLELINE);
    // The text is at y 0, so tmAscent is the baseline; an o has no descender, and the ink below
    // comes from the underline.
    EXPECT_GT(lettre.Bottom, tm.tmAscent);
}

} // namespace
