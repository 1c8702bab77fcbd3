/*
 * Checks how the text of HTML tags becomes fields of document nodes. It starts with the scanning
 * primitives and the value parsers, then moves to attribute lists, style declarations and
 * pictures. Most checks are table rows: Decoder runs a row's attribute text through
 * DecodeTagAttributes on a fresh node, then the row's lambda inspects that node. Nodes belong to a
 * document whose FontRatio scales lengths, so a test that needs a ratio sets it before decoding.
 * Picture checks build data URIs from small Qt images or register resources and an image cache.
 * The THtmlDocument tests parse whole texts, covering class callbacks, the pixel bound and sources
 * that must not be fetched.
 */
#include "CommunProduits/Affichage/html/KtHtmlDecodage.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/ImplGestionCacheImages.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHtmlContenu.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/ImagesJpeg.h"
#include "platform/vcl/ImagesWic.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/ImagesEssai.h"
#include "tests/support/Outils.h"
#include "tests/support/ServeurHttpEssai.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace KtHtmlDecodage;

namespace {

// The tag text after the name, through its ">", as the parser hands it on.
void Decoder(THtmlContent* ANode, const String& AAttributs) {
    // Both pointers look into this local string, and the end pointer lies one past the added ">".
    // They hold only until the call returns.
    const String tag = AAttributs + u">";
    DecodeTagAttributes(ANode, tag.c_str(), tag.c_str() + tag.size());
}

// GoogleTest builds a new fixture for each test, so a FontRatio or font colour set on doc_ in one
// test does not reach the next. The tests keep raw node pointers and delete none of them.
class DecodageNoeuds : public ::testing::Test {
protected:
    THtmlInLine* Inline(TypeHtmlInLine AType) { return doc_.AddInlineChild(AType); }
    THtmlBlock* Block(TypeHtmlBlock AType) { return doc_.AddBlockChild(AType); }
    TDocumentHtmlBase doc_;
};

// --- scanning primitives ------------------------------------------------------------------

TEST(BalayageBalise, PrimitivesSArretentSurLeZeroFinal) {
    const String texte = u"ab=c";
    const Char* p = texte.c_str();
    EXPECT_FALSE(AtTextEnd(p));
    EXPECT_EQ(NextChar(p), p + 1);
    // Four characters, so this points at the terminating zero, which counts as the end of the
    // text.
    const Char* fin = p + texte.size();
    EXPECT_TRUE(AtTextEnd(fin));
    // Staying put on the zero is what keeps a scanning loop from running past the string.
    EXPECT_EQ(NextChar(fin), fin);
    bool passe = true;
    // The flag starts true so that this call is seen to clear it: stepping from p to p + 1 reaches
    // the bound without passing it. The next call steps from the bound to p + 2 and sets it.
    EXPECT_EQ(NextCharBounded(p, p + 1, passe), p + 1);
    EXPECT_FALSE(passe);
    EXPECT_EQ(NextCharBounded(p + 1, p + 1, passe), p + 2);
    EXPECT_TRUE(passe);
    EXPECT_EQ(TextBetween(p, p + 2), u"ab");
    EXPECT_EQ(TextBetween(p + 2, p + 2), u"");
    // A reversed range gives an empty text instead of a negative length.
    EXPECT_EQ(TextBetween(p + 3, p + 1), u"");

    const Char* q = p;
    // The second argument is a set of stop characters, not a sequence: "=" alone ends the token
    // here. The cursor is left on the stop character, so the caller still sees which one it was.
    EXPECT_EQ(ReadTokenUntil(q, u"=>"), u"ab");
    EXPECT_EQ(q, p + 2);
    q = p;
    // Without a stop character the scanned text is lost: the result is empty and the cursor lands
    // on the final zero. An unclosed attribute value disappears in the same way further down.
    EXPECT_EQ(ReadTokenUntil(q, u">"), u"");
    EXPECT_EQ(q, fin);
}

// --- value parsers ------------------------------------------------------------------------

struct CasEntier {
    const char16_t* texte;
    // Base that a percentage is taken of: 50% with 200 gives 100, and 33% with 10 gives 3 once the
    // fraction is cut. Rows without a percent sign pass 0.
    int32_t reference;
    int32_t attendu;
};

// The leading number counts and the rest is dropped, so "12abc" gives 12 and "1.5" gives 1. Text
// without a number gives 0, which a caller cannot tell from a real zero. "$" introduces
// hexadecimal, so "$1F" is 1 × 16 + 15 = 31, and a number too large for 32 bits is held at the
// maximum instead of wrapping.
TEST(ValeursStyle, ParseIntegerLitLEntierDeTete) {
    const CasEntier cas[] = {
        {u"12", 0, 12},     {u"  7", 0, 7},
        {u"+3", 0, 3},      {u"-5px", 0, -5},
        {u"12abc", 0, 12},  {u"1.5", 0, 1},
        {u"50%", 200, 100}, {u"33%", 10, 3},
        {u"-50%", 10, -5},  {u"$1F", 0, 31},
        {u"px", 0, 0},      {u"", 0, 0},
        {u"-", 0, 0},       {u"99999999999", 0, std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ParseInteger(c.texte, c.reference), c.attendu)
            << plateforme::EnUtf8(c.texte) << " ref " << c.reference;
    // No reference is given here, so a percentage comes to 0.
    EXPECT_EQ(ParseAbsInteger(u"50%"), 0);
    EXPECT_EQ(ParseAbsInteger(u"-7px"), 7);
    // The smallest 32-bit value, -2147483648, has no positive counterpart in the type, so dropping
    // the sign of an overflowing negative has to end at the maximum.
    EXPECT_EQ(ParseAbsInteger(u"-99999999999"), std::numeric_limits<int32_t>::max());
}

TEST(ValeursStyle, UniteEtLongueurs) {
    struct Cas {
        const char16_t* texte;
        // Tells ParseLength whether a number without a known unit may stand for pixels. "7" gives
        // 7 when true and leaves the output alone when false; such a number is not scaled, so it
        // stays 7 at ratio 1.5.
        bool nue;
        TypeParamUnit unite;
        // In both expected outputs, -1 is the value the variables start with, so it means that
        // ParseLength did not write them.
        int32_t pixels;
        int32_t pourcent;
    };
    // Ratio 1.5: 10pt = 10 × 1.5 × 96 / 72 = 20 pixels, 10px = 15 pixels.
    const Cas cas[] = {
        {u"10pt", false, puPt, 20, -1},      {u"10PT", false, puPt, 20, -1},
        {u"10px", false, puPx, 15, -1},      {u"-3px", false, puPx, -4, -1},
        {u"50%", false, puPerCent, -1, 50},  {u"7", true, puNotDefined, 7, -1},
        {u"7", false, puNotDefined, -1, -1}, {u"2em", true, puNotDefined, 2, -1},
        {u"1.5px", false, puPx, 1, -1},
    };
    // The number is read as an integer before scaling, and the product is cut toward zero. "1.5px"
    // is read as 1, and 1 × 1.5 gives 1; "-3px" is -4.5 and gives -4.
    for (const auto& c : cas) {
        int32_t pixels = -1, pourcent = -1;
        EXPECT_EQ(ParseLength(c.texte, 1.5, pixels, pourcent, c.nue), c.unite)
            << plateforme::EnUtf8(c.texte);
        EXPECT_EQ(pixels, c.pixels) << plateforme::EnUtf8(c.texte);
        EXPECT_EQ(pourcent, c.pourcent) << plateforme::EnUtf8(c.texte);
    }
    EXPECT_EQ(LengthUnit(u"12Px"), puPx);
    // The unit must follow the number directly; with a space between them it is not recognised.
    EXPECT_EQ(LengthUnit(u"12 px"), puNotDefined);
}

// Every form the reading takes or refuses (0), so that a change of its reader shows.
TEST(ValeursStyle, TableDesNombresLusEtRefuses) {
    // A refused text gives 0, the same as a real zero. Comma and point both serve as the decimal
    // mark, but two marks in one text refuse it. ASCII blanks around the number are accepted,
    // whereas the no-break space and non-ASCII digits are not.
    const std::pair<const char16_t*, double> cas[] = {
        {u"12", 12},      {u" 12 ", 12}, {u"\t12\n", 12}, {u"+12", 12},     {u"-12", -12},
        {u"+-12", -12},   {u"-+12", 0},  {u"1.5", 1.5},   {u"1,5", 1.5},    {u".5", 0.5},
        {u",5", 0.5},     {u"5.", 5},    {u"5,", 5},      {u"1e3", 1000},   {u"1E+3", 1000},
        {u"1e-3", 0.001}, {u"1e", 0},    {u"e3", 0},      {u"0x10", 0},     {u"inf", 0},
        {u"-INF", 0},     {u"nan", 0},   {u"1e400", 0},   {u"1e-400", 0},   {u"1 2", 0},
        {u"1,5.3", 0},    {u"1..5", 0},  {u"\u0661", 0},  {u"12\u00A0", 0}, {u"", 0},
        {u"+", 0},        {u"-", 0}};
    // The comparison is exact, so "1e-3" must give the very double that the literal 0.001 gives.
    for (const auto& [texte, attendu] : cas)
        EXPECT_EQ(attendu, ParseFloat(texte)) << plateforme::EnUtf8(texte);
    // Negative zero compares equal to zero, so the table above could not show whether the sign is
    // kept; signbit can.
    EXPECT_TRUE(std::signbit(ParseFloat(u"-0")));
}

TEST(ValeursStyle, ParseFloatAccepteLaVirguleEtLePoint) {
    EXPECT_DOUBLE_EQ(ParseFloat(u"1.5"), 1.5);
    EXPECT_DOUBLE_EQ(ParseFloat(u"1,5"), 1.5);
    EXPECT_DOUBLE_EQ(ParseFloat(u" 2 "), 2.0);
    EXPECT_DOUBLE_EQ(ParseFloat(u"-0.25"), -0.25);
    // Unlike ParseInteger, which would keep the leading number, the whole text has to be a number
    // here: "1.2.3" gives 0, not 1.2.
    EXPECT_DOUBLE_EQ(ParseFloat(u"1.2.3"), 0.0);
    EXPECT_DOUBLE_EQ(ParseFloat(u"abc"), 0.0);
    EXPECT_DOUBLE_EQ(ParseFloat(u""), 0.0);
}

// One value fills the four sides, but two or three values fill only the sides they name, from the
// top clockwise. At ratio 2, "5px 10px" gives top 10 and right 20, while bottom and left stay 0
// instead of repeating the opposite side as CSS does.
TEST(ValeursStyle, ValeursDeBoiteSansMiroir) {
    struct Cas {
        const char16_t* texte;
        bool resultat;
        TBorderPixels pixels; // top, right, bottom, left
        // The two outputs order their sides differently, so equal-looking rows mean different
        // sides. For "10% 5px", the 10 in second place here is Top, while the 10 in second place
        // in pixels is the right side, 5 × 2.
        TRect pourcent;       // left, top, right, bottom
    };
    const Cas cas[] = {
        {u"4", true, {4, 4, 4, 4}, {0, 0, 0, 0}},
        {u"5px 10px", true, {10, 20, 0, 0}, {0, 0, 0, 0}},
        {u"1px  2px 3px", true, {2, 4, 6, 0}, {0, 0, 0, 0}},
        {u"1 2 3 4", true, {1, 2, 3, 4}, {0, 0, 0, 0}},
        {u"10% 5px", true, {0, 10, 0, 0}, {0, 10, 0, 0}},
        {u"25%", true, {0, 0, 0, 0}, {25, 25, 25, 25}},
        {u"   ", false, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cas) {
        // Starting from 9 shows that both outputs are cleared on every path tried, including the
        // blank text that returns false.
        TBorderPixels pixels{9, 9, 9, 9};
        TRect pourcent{9, 9, 9, 9};
        EXPECT_EQ(ParseBoxValues(c.texte, 2.0, pixels, pourcent), c.resultat);
        EXPECT_EQ(pixels, c.pixels) << plateforme::EnUtf8(c.texte);
        EXPECT_EQ(pourcent, c.pourcent) << plateforme::EnUtf8(c.texte);
    }
}

TEST(ValeursStyle, StylesDeBordure) {
    const std::pair<const char16_t*, TPenStyle> cas[] = {
        {u"dotted", psDot},   {u"dashed", psDash},  {u"solid", psSolid}, {u"double", psSolid},
        {u"groove", psSolid}, {u"ridge", psSolid},  {u"inset", psSolid}, {u"outset", psSolid},
        {u"none", psClear},   {u"hidden", psClear},
    };
    for (const auto& [mot, style] : cas) {
        // No word of the table maps to psInsideFrame, so finding it afterwards would mean that the
        // output was not written.
        TPenStyle lu = psInsideFrame;
        EXPECT_TRUE(ParseBorderStyle(mot, lu)) << plateforme::EnUtf8(mot);
        EXPECT_EQ(lu, style) << plateforme::EnUtf8(mot);
    }
    TPenStyle lu = psInsideFrame;
    EXPECT_FALSE(ParseBorderStyle(u"wavy", lu));
    // Matching is on lower-case words, so a caller holding mixed-case text has to lower it first.
    // A refused word leaves the output as it was.
    EXPECT_FALSE(ParseBorderStyle(u"Solid", lu));
    EXPECT_EQ(lu, psInsideFrame);
}

TEST(ValeursStyle, RaccourcisDeBordure) {
    const TColor trait = KtJeuxCouleurs::CouleurTrait();
    struct Cas {
        const char16_t* texte;
        // False for the rows that hold no width. Those leave the three outputs untouched, whatever
        // style or colour the text names. Once a width is there, a missing style becomes solid and
        // a missing colour becomes the theme line colour.
        bool resultat;
        int32_t largeur;
        TPenStyle style;
        TColor couleur;
    };
    const Cas cas[] = {
        {u"2px solid red", true, 2, psSolid, clRed},
        {u"red 1px dashed", true, 1, psDash, clRed},
        {u"3px", true, 3, psSolid, trait},
        {u"1pt dotted", true, 1, psDot, trait},
        {u"4px nosuch #0000ff", true, 4, psSolid, trait},
        {u"dotted red", false, 99, psInsideFrame, clFuchsia},
        {u"", false, 99, psInsideFrame, clFuchsia},
        // A width without unit leaves the side's width as it was.
        {u"5 dashed", true, 99, psDash, trait},
        // A percentage is dropped.
        {u"50% solid", true, 99, psSolid, trait},
    };
    for (const auto& c : cas) {
        // None of the three starting values is one that a row sets, so an untouched output can be
        // told from a written one.
        int32_t largeur = 99;
        TPenStyle style = psInsideFrame;
        TColor couleur = clFuchsia;
        EXPECT_EQ(ParseBorderShorthand(c.texte, 1.0, largeur, style, couleur), c.resultat)
            << plateforme::EnUtf8(c.texte);
        EXPECT_EQ(largeur, c.largeur) << plateforme::EnUtf8(c.texte);
        EXPECT_EQ(style, c.style) << plateforme::EnUtf8(c.texte);
        EXPECT_EQ(couleur, c.couleur) << plateforme::EnUtf8(c.texte);
    }
}

TEST(ValeursStyle, BordureComplete) {
    TBorderPixels largeurs{1, 1, 1, 1};
    TBorderStyles styles{psDot, psDot, psDot, psDot};
    TBorderColors couleurs{clRed, clRed, clRed, clRed};
    ParseBorderAll(u"2px blue", 1.5, largeurs, styles, couleurs);
    // 2px at ratio 1.5 is 3. The text names no style, so the dotted one set before gives way to
    // solid.
    EXPECT_EQ(largeurs, (TBorderPixels{3, 3, 3, 3}));
    EXPECT_EQ(styles, (TBorderStyles{psSolid, psSolid, psSolid, psSolid}));
    EXPECT_EQ(couleurs, (TBorderColors{clBlue, clBlue, clBlue, clBlue}));
    // A bare number is taken as pixels for the four sides.
    ParseBorderAll(u"7 dashed", 1.5, largeurs, styles, couleurs);
    // The bare 7 is not scaled by 1.5, unlike the 2px above. ParseBorderShorthand leaves the width
    // alone for such a number; here it is taken.
    EXPECT_EQ(largeurs, (TBorderPixels{7, 7, 7, 7}));
    EXPECT_EQ(styles[bLeft], psDash);
    // Without a width everything is cleared.
    ParseBorderAll(u"dotted red", 1.5, largeurs, styles, couleurs);
    // A text without a width does not keep the earlier border: the 7 pixels and dashes of the
    // previous call are wiped, and the "dotted red" of the text itself is not used.
    EXPECT_EQ(largeurs, (TBorderPixels{0, 0, 0, 0}));
    EXPECT_EQ(styles, (TBorderStyles{psClear, psClear, psClear, psClear}));
    EXPECT_EQ(couleurs, (TBorderColors{clNone, clNone, clNone, clNone}));
}

// --- the attribute list -------------------------------------------------------------------

struct CasAttribut {
    // Shown by SCOPED_TRACE when a check of the row fails.
    const char* nom;
    TypeHtmlInLine type;
    // Starts with the space that follows the tag name and leaves out the ">", which Decoder adds.
    const char16_t* attributs;
    // Receives the node after decoding. The generic lambdas see it as const, so a check cannot
    // alter it.
    std::function<void(const THtmlInLine&)> verifier;
};

// The rows fix the rules of the scanner itself as well as the attributes. A value needs double
// quotes and an "=" right after the name. Names match in either case, and the words inside an
// unknown attribute's value are read as names in their turn, so "checked" in there ticks the box.
TEST_F(DecodageNoeuds, AttributsDesInlines) {
    const CasAttribut cas[] = {
        {"id", hiSpan, u" id=\"x1\"", [](auto& n) { EXPECT_EQ(n.StyleRare().FId, u"x1"); }},
        {"nom en majuscules", hiSpan, u" ID=\"x1\"",
         [](auto& n) { EXPECT_EQ(n.StyleRare().FId, u"x1"); }},
        {"titre tel qu'écrit", hiSpan, u" title=\"a &amp; b\"",
         [](auto& n) { EXPECT_EQ(n.StyleRare().FTitle, u"a &amp; b"); }},
        {"événements", hiSpan, u" onclick=\"go(1)\" onmouseover=\"a\" onmouseout=\"b\"",
         [](auto& n) {
             EXPECT_EQ(n.StyleRare().FOnClick, u"go(1)");
             EXPECT_EQ(n.StyleRare().FOnMouseOver, u"a");
             EXPECT_EQ(n.StyleRare().FOnMouseOut, u"b");
         }},
        {"espaces de tête sautés, de fin gardés", hiInput, u" value=\"  a b  \"",
         [](auto& n) { EXPECT_EQ(n.InlineRare().FValue, u"a b  "); }},
        {"valeur vide ignorée", hiInput, u" value=\"\" name=\"n\"",
         [](auto& n) {
             // The empty value is skipped without ending the scan, so the name after it is still
             // read.
             EXPECT_EQ(n.InlineRare().FValue, u"");
             EXPECT_EQ(n.InlineRare().FName, u"n");
         }},
        {"guillemet simple: fin du balayage", hiInput, u" value='x' id=\"y\"",
         [](auto& n) {
             // Text in single quotes is no value, and the scan stops there: the id that follows is
             // well formed and yet is not read.
             EXPECT_EQ(n.InlineRare().FValue, u"");
             EXPECT_EQ(n.StyleRare().FId, u"");
         }},
        {"espace avant =", hiInput, u" value =\"x\"",
         [](auto& n) { EXPECT_EQ(n.InlineRare().FValue, u""); }},
        {"valeur non fermée perdue", hiInput, u" id=\"a\" value=\"x",
         [](auto& n) {
             // Attributes read before the unclosed value keep their effect; only the last one is
             // lost.
             EXPECT_EQ(n.StyleRare().FId, u"a");
             EXPECT_EQ(n.InlineRare().FValue, u"");
         }},
        {"mots d'un attribut inconnu lus comme noms", hiInput, u" foo=\"a checked b\"",
         [](auto& n) { EXPECT_TRUE(n.FChecked); }},
        {"checked nu avant />", hiInput, u" checked/", [](auto& n) { EXPECT_TRUE(n.FChecked); }},
        {"checked=false coche aussi", hiInput, u" checked=\"false\"",
         [](auto& n) { EXPECT_TRUE(n.FChecked); }},
        {"attributs nus", hiInput, u" disabled readonly hidden overrideftsize",
         [](auto& n) {
             EXPECT_TRUE(n.FDisabled);
             EXPECT_TRUE(n.FReadOnly);
             EXPECT_TRUE(n.FHidden);
             EXPECT_TRUE(n.FOverrideFtSize);
         }},
        {"down demande une valeur", hiInput, u" down", [](auto& n) { EXPECT_FALSE(n.FDown); }},
        {"down avec valeur", hiInput, u" down=\"0\"", [](auto& n) { EXPECT_TRUE(n.FDown); }},
        {"tailles", hiTextArea, u" rows=\"3\" cols=\"40\" maxlength=\"5\" size=\"-8\"",
         [](auto& n) {
             EXPECT_EQ(n.InlineRare().FRows, 3);
             EXPECT_EQ(n.InlineRare().FCols, 40);
             EXPECT_EQ(n.InlineRare().FMaxLength, 5);
             // The sign is dropped, as ParseAbsInteger does: -8 is stored as 8.
             EXPECT_EQ(n.InlineRare().FInputSize, 8);
         }},
        {"type d'input", hiInput, u" type=\"checkbox\"",
         [](auto& n) {
             EXPECT_EQ(n.FInputAttribute, iaCheckbox);
             // The input type also moves the alignment. An unknown type, in the next row, leaves
             // both fields at their starting values.
             EXPECT_EQ(n.FHAlign, haRight);
         }},
        {"type d'input inconnu", hiInput, u" type=\"nope\"",
         [](auto& n) {
             EXPECT_EQ(n.FInputAttribute, iaText);
             EXPECT_EQ(n.FHAlign, haInherit);
         }},
        {"type hors input", hiSpan, u" type=\"radio\"",
         [](auto& n) { EXPECT_EQ(n.FInputAttribute, iaText); }},
        {"tag décimal", hiSpan, u" tag=\"-42\"", [](auto& n) { EXPECT_EQ(n.NodeTag(), -42); }},
        {"tag hexadécimal", hiSpan, u" tag=\"$FF\"", [](auto& n) { EXPECT_EQ(n.NodeTag(), 255); }},
        {"tag 64 bits", hiSpan, u" tag=\"9000000000\"",
         [](auto& n) { EXPECT_EQ(n.NodeTag(), 9000000000LL); }},
        {"tag non numérique ignoré, la suite lue", hiSpan, u" tag=\"abc\" id=\"z\"",
         [](auto& n) {
             // A tag that is no number leaves 0 and does not stop the scan, which the id after it
             // shows.
             EXPECT_EQ(n.NodeTag(), 0);
             EXPECT_EQ(n.StyleRare().FId, u"z");
         }},
        {"glyphes", hiTessFont,
         u" tesscode=\"AB\" fftesscode=\"\" tesssup=\"FSLOCK\" tesssupclr=\"fcRed\" "
         u"fftessclr=\"fcGreen\" fftessratio=\"rPetit\" tesssuptxt=\"12\" tessdtrfr tessblcds "
         u"fftessdtr tessdtrclr=\"#FF0000\"",
         [](auto& n) {
             // Just the first character of the value is kept, so "AB" gives A, and an empty value
             // leaves 0.
             EXPECT_EQ(n.InlineRare().FTessCode, u'A');
             EXPECT_EQ(n.InlineRare().FFullFrmTessCode, 0);
             // Member names are matched without regard to case: "FSLOCK" finds fsLock.
             EXPECT_EQ(n.InlineRare().FTessSuperPos, fsLock);
             EXPECT_EQ(n.InlineRare().FTessSupClr, fcRed);
             EXPECT_EQ(n.InlineRare().FFullFrmTessClr, fcGreen);
             EXPECT_EQ(n.InlineRare().FFullFrmTessRatio, rPetit);
             EXPECT_EQ(n.InlineRare().FTessStateText, u"12");
             EXPECT_TRUE(n.InlineRare().FTessDetourForce);
             EXPECT_TRUE(n.InlineRare().FTessFontRondBlancEnDessous);
             EXPECT_TRUE(n.InlineRare().FFullFrmDetour);
             // The HTML text puts red first, while TColor keeps red in its low byte, so "#FF0000"
             // is clRed and not the number 0xFF0000.
             EXPECT_EQ(n.InlineRare().FTessDetourColor, clRed);
         }},
        {"noms de membres inconnus: valeur gardée", hiTessFont,
         u" tesssup=\"fsLock\" tesssup=\"nope\" tesssupclr=\"\" fftessratio=\"x\"",
         [](auto& n) {
             // The first tesssup sets the member, and the unknown name given after it does not
             // undo it.
             EXPECT_EQ(n.InlineRare().FTessSuperPos, fsLock);
             EXPECT_EQ(n.InlineRare().FTessSupClr, fcNone);
             EXPECT_EQ(n.InlineRare().FFullFrmTessRatio, rGrand);
         }},
        {"couleur de détour illisible", hiTessFont, u" tessdtrclr=\"(x)\"",
         [](auto& n) { EXPECT_EQ(n.InlineRare().FTessDetourColor, clNone); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        THtmlInLine* n = Inline(c.type);
        Decoder(n, c.attributs);
        c.verifier(*n);
    }
}

TEST_F(DecodageNoeuds, LaBaliseSArreteASonChevron) {
    // What follows the ">" is text of the document, never attributes.
    const String texte = u" checked> disabled id=\"x\"";
    THtmlInLine* n = Inline(hiInput);
    // 9 is the length of " checked>", so the bound falls just after the ">" while the string
    // itself goes on to its own final zero.
    DecodeTagAttributes(n, texte.c_str(), texte.c_str() + 9);
    EXPECT_TRUE(n->FChecked);
    EXPECT_FALSE(n->FDisabled);
    EXPECT_EQ(n->StyleRare().FId, u"");
}

TEST_F(DecodageNoeuds, BordureDeLAttribut) {
    doc_.FontRatio = 1.5f;
    THtmlBlock* n = Block(hbTable);
    Decoder(n, u" border=\"3\"");
    // 3 × 1.5 = 4.5, cut to 4. A plain number in this attribute is scaled, unlike a bare number in
    // a style declaration. Solid lines in the theme line colour come with it.
    EXPECT_EQ(n->StyleRare().FBorderPixels, (TBorderPixels{4, 4, 4, 4}));
    EXPECT_EQ(n->StyleRare().FBorderStyles, (TBorderStyles{psSolid, psSolid, psSolid, psSolid}));
    const TColor trait = KtJeuxCouleurs::CouleurTrait();
    EXPECT_EQ(n->StyleRare().FBorderColors, (TBorderColors{trait, trait, trait, trait}));
    THtmlBlock* sans = Block(hbTable);
    Decoder(sans, u" border=\"0\"");
    EXPECT_EQ(sans->StyleRare().FBorderPixels, (TBorderPixels{0, 0, 0, 0}));
    // Width 0 also clears the style, so no solid border of zero width is left behind.
    EXPECT_EQ(sans->StyleRare().FBorderStyles[bTop], psClear);
}

TEST_F(DecodageNoeuds, LiensEtLeurAspect) {
    THtmlInLine* a = Inline(hiA);
    Decoder(a, u" href=\"p?x=1&amp;y=&lt;2&gt;&amp;lt;&quot;\"");
    // Entities are decoded once: "&amp;lt;" becomes "&lt;" and is not turned into "<" by a second
    // pass. "&quot;" is left as written.
    EXPECT_EQ(a->FURL, u"p?x=1&y=<2>&lt;&quot;");
    EXPECT_TRUE(a->FftStyles.Contient(fsUnderline));
    EXPECT_EQ(a->FColors[fcsFont], TColor(0xD25314));

    THtmlInLine* ancre = Inline(hiA);
    Decoder(ancre, u" href=\"#haut\"");
    // An address inside the page, such as "#haut", takes the document's colour for disabled text
    // instead of the usual link colour.
    EXPECT_EQ(ancre->FColors[fcsFont], doc_.DisabledTextColor());

    // The class gives the look whichever comes first.
    for (const char16_t* attributs :
         {u" class=\"over\" href=\"x\"", u" href=\"x\" class=\"over\""}) {
        THtmlInLine* survol = Inline(hiA);
        Decoder(survol, attributs);
        // Reading href underlines the link and class="over" takes the underline away. Both orders
        // must end alike, so handling one attribute may not simply overwrite what the other has
        // set.
        EXPECT_EQ(survol->FUrlType, utRollOver);
        EXPECT_FALSE(survol->FftStyles.Contient(fsUnderline)) << plateforme::EnUtf8(attributs);
        EXPECT_EQ(survol->StyleRare().FClass, u"over");
    }
    THtmlInLine* clair = Inline(hiA);
    Decoder(clair, u" href=\"x\" class=\"clair\"");
    EXPECT_EQ(clair->FColors[fcsFont], TColor(0xFFFD74));

    // href and class are link attributes only on links.
    THtmlInLine* span = Inline(hiSpan);
    Decoder(span, u" href=\"x\" class=\"over\"");
    EXPECT_EQ(span->FURL, u"");
    EXPECT_EQ(span->FUrlType, utDefault);
    // The class is still stored on a node that is no link; it just changes neither the address
    // type nor the look.
    EXPECT_EQ(span->StyleRare().FClass, u"over");
}

// The kind of node decides what "type" means: hbUl fills FUlAttribute, hbOl fills FOlAttribute,
// and hbDiv ignores it and keeps Numeric. The case of the letter counts for numbering, where "A"
// and "i" name different styles.
TEST_F(DecodageNoeuds, AttributsDesBlocks) {
    struct Cas {
        TypeHtmlBlock type;
        const char16_t* attributs;
        std::function<void(const THtmlBlock&)> verifier;
    };
    const Cas cas[] = {
        {hbTd, u" rowspan=\"1\" colspan=\"3\"",
         [](auto& n) {
             // A span of 1 is stored as 0, the same as a span of 0, so code that reads the field
             // cannot tell the two apart. A negative span loses its sign.
             EXPECT_EQ(n.FRowSpan, 0);
             EXPECT_EQ(n.FColSpan, 3);
         }},
        {hbTd, u" rowspan=\"0\" colspan=\"-4\"",
         [](auto& n) {
             EXPECT_EQ(n.FRowSpan, 0);
             EXPECT_EQ(n.FColSpan, 4);
         }},
        {hbTable, u" cellpadding=\"4\"", [](auto& n) { EXPECT_EQ(n.FCellPadding, 4); }},
        {hbUl, u" type=\"square\"", [](auto& n) { EXPECT_EQ(n.FUlAttribute, Square); }},
        {hbUl, u" type=\"nope\"", [](auto& n) { EXPECT_EQ(n.FUlAttribute, ulNone); }},
        {hbOl, u" type=\"A\"", [](auto& n) { EXPECT_EQ(n.FOlAttribute, ABCUpper); }},
        {hbOl, u" type=\"i\"", [](auto& n) { EXPECT_EQ(n.FOlAttribute, RomanLower); }},
        {hbDiv, u" type=\"i\"", [](auto& n) { EXPECT_EQ(n.FOlAttribute, Numeric); }},
        {hbDiv, u" id=\"d\" hidden",
         [](auto& n) {
             EXPECT_EQ(n.StyleRare().FId, u"d");
             EXPECT_TRUE(n.FHidden);
         }},
    };
    for (const auto& c : cas) {
        THtmlBlock* n = Block(c.type);
        SCOPED_TRACE(plateforme::EnUtf8(c.attributs));
        Decoder(n, c.attributs);
        c.verifier(*n);
    }
}

// An object of the host.
struct TObjetHote : TObject {};

TEST_F(DecodageNoeuds, ObjetsDeLHoteParLeurNumero) {
    TObjetHote objet;
    // The tag carries this key as hexadecimal text, with or without "$" and with letters in either
    // case: "1A" and "$1a" both find 0x1A.
    EnregistrerObjetHote(0x1A, &objet);
    THtmlInLine* connu = Inline(hiSpan);
    Decoder(connu, u" tobject=\"1A\"");
    EXPECT_EQ(connu->NodeData(), &objet);
    THtmlInLine* prefixe = Inline(hiSpan);
    Decoder(prefixe, u" tobject=\"$1a\"");
    EXPECT_EQ(prefixe->NodeData(), &objet);
    // An address written as a number is never followed.
    THtmlInLine* adresse = Inline(hiSpan);
    const String texte = u" tobject=\"" +
                         plateforme::DeUtf8(std::to_string(reinterpret_cast<uintptr_t>(&objet))) +
                         u"\"";
    Decoder(adresse, texte);
    // The digits are just a key that is looked up among the registered numbers. Nothing is
    // registered under this one, so the node gets no object.
    EXPECT_EQ(adresse->NodeData(), nullptr);
    THtmlInLine* inconnu = Inline(hiSpan);
    Decoder(inconnu, u" tobject=\"zz\"");
    EXPECT_EQ(inconnu->NodeData(), nullptr);
    // The object is a local variable, so it must leave the registry before the test ends. The
    // checks above use EXPECT, which lets a failing test still reach this line.
    RetirerObjetHote(0x1A);
    THtmlInLine* retire = Inline(hiSpan);
    Decoder(retire, u" tobject=\"1A\"");
    EXPECT_EQ(retire->NodeData(), nullptr);
}

TEST(DecodageDocument, ClasseAnnonceeAuDocument) {
    THtmlDocument doc;
    std::vector<std::pair<String, THtmlContent*>> appels;
    // Set before the text is handed over, so that a call made during parsing is recorded.
    doc.OnDecodeClass = [&](const String& AClassName, THtmlContent* AHC) {
        appels.emplace_back(AClassName, AHC);
    };
    doc.SetHTMLString(u"<p class=\"note\">x<span class=\"petit\">y</span></p>");
    ASSERT_TRUE(doc.PrepareDocument());
    // ASSERT is needed here because the lines below index the list. The calls come in document
    // order, the paragraph before the span inside it.
    ASSERT_EQ(appels.size(), 2u);
    EXPECT_EQ(appels[0].first, u"note");
    EXPECT_EQ(appels[0].second->NodeClass(), u"note");
    EXPECT_EQ(appels[1].first, u"petit");
    EXPECT_EQ(appels[1].second->TypeToString(), u"span");
}

TEST(DecodageDocument, UnTagIllisibleNInterromptPasLaLecture) {
    THtmlDocument doc;
    doc.SetHTMLString(u"<span tag=\"douze\" id=\"a\">x</span><p id=\"b\" tag=\"12\">y</p>");
    ASSERT_TRUE(doc.PrepareDocument());
    const auto& noeuds = doc.FlatChildNodes();
    // The flat list holds the span, its text, the paragraph and its text, so the two elements sit
    // at 0 and 2.
    ASSERT_EQ(noeuds.size(), 4u);
    EXPECT_EQ(noeuds[0]->Id(), u"a");
    EXPECT_EQ(noeuds[0]->NodeTag(), 0);
    EXPECT_EQ(noeuds[2]->Id(), u"b");
    EXPECT_EQ(noeuds[2]->NodeTag(), 12);
}

// --- style declarations -------------------------------------------------------------------

struct CasStyle {
    // Declarations without the surrounding attribute. The text may not hold a double quote, which
    // would end the value that the loop builds around it; a quoted font name takes single quotes.
    const char16_t* style;
    std::function<void(const THtmlBlock&)> verifier;
};

// At ratio 2 a length in px doubles, while a bare number, where a property accepts one, stays as
// written. TColor has red in its low byte: rgb(300,20,5) gives 0x05142C, where 300 ends as 300 -
// 256 = 44 = 0x2C. Angles are brought within one turn, so 450 degrees gives 90, while -90 keeps
// its sign.
TEST_F(DecodageNoeuds, DeclarationsDeStyle) {
    doc_.FontRatio = 2.0f;
    const TColor trait = KtJeuxCouleurs::CouleurTrait();
    const CasStyle cas[] = {
        {u"font-family: 'Courier New', monospace",
         [](auto& n) { EXPECT_EQ(n.FftName, u"courier new"); }},
        {u"font-size:large",
         [](auto& n) {
             // Size words are stored as steps relative to the base size, not as a size. "larger"
             // adds one step each time it is declared, so two of them make 2.
             EXPECT_EQ(n.FDeltaFtSize, 2);
             EXPECT_TRUE(n.FAttrDecoded);
         }},
        {u"font-size:xx-small", [](auto& n) { EXPECT_EQ(n.FDeltaFtSize, -2); }},
        {u"font-size:larger; font-size:larger", [](auto& n) { EXPECT_EQ(n.FDeltaFtSize, 2); }},
        {u"font-size:12pt",
         [](auto& n) {
             // Points are stored as written even at ratio 2. Pixels are scaled, so the 9px of the
             // next row becomes 18.
             EXPECT_EQ(n.FftSize, 12);
             EXPECT_EQ(n.FFtUnit, puPt);
         }},
        {u"font-size:9px",
         [](auto& n) {
             EXPECT_EQ(n.FftSize, 18);
             EXPECT_EQ(n.FFtUnit, puPx);
         }},
        {u"font-size:2em", [](auto& n) { EXPECT_EQ(n.FFtUnit, puNotDefined); }},
        {u"font-style:italic",
         [](auto& n) {
             // The declared style and the set of font flags are separate fields and have to move
             // together; "none" resets both.
             EXPECT_EQ(n.FFontStyle, ftsItalic);
             EXPECT_TRUE(n.FftStyles.Contient(fsItalic));
         }},
        {u"font-style:oblique; font-style:none",
         [](auto& n) {
             EXPECT_EQ(n.FFontStyle, ftsNone);
             EXPECT_FALSE(n.FftStyles.Contient(fsItalic));
         }},
        {u"font-weight:500",
         [](auto& n) {
             // The change from normal to bold lies between 400 and 500. As with the italic flag,
             // fsBold must be removed again when a later declaration goes back to normal.
             EXPECT_EQ(n.FFontWeight, fwBold);
             EXPECT_TRUE(n.FftStyles.Contient(fsBold));
         }},
        {u"font-weight:bold; font-weight:400",
         [](auto& n) {
             EXPECT_EQ(n.FFontWeight, fwNormal);
             EXPECT_FALSE(n.FftStyles.Contient(fsBold));
         }},
        {u"font-weight:Bolder",
         [](auto& n) {
             EXPECT_EQ(n.FFontWeight, fwBolder);
             EXPECT_TRUE(n.FftStyles.Contient(fsBold));
         }},
        {u"text-decoration:underline",
         [](auto& n) {
             EXPECT_EQ(n.FTextDeco, tdUnderline);
             EXPECT_TRUE(n.FftStyles.Contient(fsUnderline));
         }},
        {u"text-decoration:underline;text-decoration:line-through",
         [](auto& n) {
             // A second decoration adds its bit to the first instead of replacing it; "none" is
             // what clears them.
             EXPECT_EQ(n.FTextDeco, tdUnderline | tdLineThrough);
             EXPECT_TRUE(n.FftStyles.Contient(fsStrikeOut));
         }},
        {u"text-decoration:underline;text-decoration:none",
         [](auto& n) {
             EXPECT_FALSE(n.FftStyles.Contient(fsUnderline));
             EXPECT_FALSE(n.FftStyles.Contient(fsStrikeOut));
             // After "none" the inherit bit has to be off as well, so that the node does not count
             // as having nothing declared.
             EXPECT_FALSE(n.FTextDeco & tdInherit);
         }},
        {u"text-align:center; vertical-align:bottom",
         [](auto& n) {
             EXPECT_EQ(n.FHAlign, haCenter);
             EXPECT_EQ(n.FVAlign, vaAlignBottom);
         }},
        {u"color:#00ff00", [](auto& n) { EXPECT_EQ(n.FColors[fcsFont], TColor(0x00FF00)); }},
        {u"color:red; color:blue", [](auto& n) { EXPECT_EQ(n.FColors[fcsFont], clBlue); }},
        {u"background-color:(x)", [](auto& n) { EXPECT_EQ(n.FColors[fcsBkg], clNone); }},
        {u"background-color:rgb(300,20,5)",
         [](auto& n) { EXPECT_EQ(n.FColors[fcsBkg], TColor(0x05142C)); }},
        {u"width:50%; height:-20px",
         [](auto& n) {
             // Percentages and pixels go to different fields. The negative height in the same text
             // is ignored without harming the width.
             EXPECT_EQ(n.StyleRare().FWidthPerCent, 50);
             EXPECT_EQ(n.StyleRare().FHeight, 0);
         }},
        {u"width:30", [](auto& n) { EXPECT_EQ(n.StyleRare().FWidth, 0); }},
        {u"width:30px", [](auto& n) { EXPECT_EQ(n.StyleRare().FWidth, 60); }},
        {u"margin:5px 10px",
         [](auto& n) {
             // Same filling as ParseBoxValues: two values set top and right, and the other two
             // sides are 0.
             EXPECT_EQ(n.StyleRare().FMarginPixels, (TBorderPixels{10, 20, 0, 0}));
         }},
        {u"margin-left:7; margin-top:10%; margin-right:1px; margin-bottom:2pt",
         [](auto& n) {
             // A bare number is accepted for a margin and is not scaled, whereas "width:30" is
             // ignored. The 1px gives 2, and 2pt gives 2 × 2 × 96 / 72 = 5.33, cut to 5.
             EXPECT_EQ(n.StyleRare().FMarginPixels[bLeft], 7);
             EXPECT_EQ(n.StyleRare().FMarginPerCent.Top, 10);
             EXPECT_EQ(n.StyleRare().FMarginPixels[bRight], 2);
             EXPECT_EQ(n.StyleRare().FMarginPixels[bBottom], 5);
         }},
        {u"padding:1px 2px 3px 4px; padding-left:9",
         [](auto& n) {
             // The four values double to 2, 4, 6 and 8; the later declaration then replaces the
             // left one with an unscaled 9.
             EXPECT_EQ(n.StyleRare().FPaddingPixels, (TBorderPixels{2, 4, 6, 9}));
         }},
        {u"padding-right:20%", [](auto& n) { EXPECT_EQ(n.StyleRare().FPaddingPerCent.Right, 20); }},
        {u"border:dotted red",
         [](auto& n) {
             // As in ParseBorderAll, a border without a width clears width, style and colour
             // together.
             EXPECT_EQ(n.StyleRare().FBorderPixels, (TBorderPixels{0, 0, 0, 0}));
             EXPECT_EQ(n.StyleRare().FBorderStyles[bTop], psClear);
             EXPECT_EQ(n.StyleRare().FBorderColors[bTop], clNone);
         }},
        {u"border:2px red",
         [](auto& n) {
             EXPECT_EQ(n.StyleRare().FBorderPixels, (TBorderPixels{4, 4, 4, 4}));
             EXPECT_EQ(n.StyleRare().FBorderStyles,
                       (TBorderStyles{psSolid, psSolid, psSolid, psSolid}));
             EXPECT_EQ(n.StyleRare().FBorderColors, (TBorderColors{clRed, clRed, clRed, clRed}));
         }},
        {u"border:3px",
         [trait](auto& n) {
             EXPECT_EQ(n.StyleRare().FBorderPixels[bLeft], 6);
             EXPECT_EQ(n.StyleRare().FBorderStyles[bLeft], psSolid);
             EXPECT_EQ(n.StyleRare().FBorderColors[bLeft], trait);
         }},
        {u"border-left:4px dashed blue",
         [](auto& n) {
             // The order is top, right, bottom, left, so the 4px × 2 stands last and the other
             // sides keep no border.
             EXPECT_EQ(n.StyleRare().FBorderPixels, (TBorderPixels{0, 0, 0, 8}));
             EXPECT_EQ(n.StyleRare().FBorderStyles[bLeft], psDash);
             EXPECT_EQ(n.StyleRare().FBorderColors[bLeft], clBlue);
             EXPECT_EQ(n.StyleRare().FBorderStyles[bTop], psClear);
         }},
        {u"border-width:1px 2px; border-style:dotted; border-color:(bad)",
         [trait](auto& n) {
             // The width list fills two sides only, while one style word fills four. An unreadable
             // colour becomes the theme line colour here and not clNone.
             EXPECT_EQ(n.StyleRare().FBorderPixels, (TBorderPixels{2, 4, 0, 0}));
             EXPECT_EQ(n.StyleRare().FBorderStyles, (TBorderStyles{psDot, psDot, psDot, psDot}));
             EXPECT_EQ(n.StyleRare().FBorderColors, (TBorderColors{trait, trait, trait, trait}));
         }},
        {u"border-style:wavy",
         [](auto& n) { EXPECT_EQ(n.StyleRare().FBorderStyles[bTop], psClear); }},
        {u"border-radius:5px", [](auto& n) { EXPECT_EQ(n.StyleRare().FBorderRadius, 10); }},
        {u"border-radius:30%", [](auto& n) { EXPECT_EQ(n.StyleRare().FBorderRadius, 30); }},
        {u"border-radius:4", [](auto& n) { EXPECT_EQ(n.StyleRare().FBorderRadius, 4); }},
        {u"outline:1px dashed green",
         [](auto& n) {
             EXPECT_EQ(n.StyleRare().FOutlinePixels, (TBorderPixels{2, 2, 2, 2}));
             EXPECT_EQ(n.StyleRare().FOutlineStyles[bBottom], psDash);
             EXPECT_EQ(n.StyleRare().FOutlineColors[bLeft], TColor(0x008000));
         }},
        {u"outline-width:3; outline-style:dotted; outline-color:red",
         [](auto& n) {
             // One bare number fills the four sides and is not scaled by the ratio of 2.
             EXPECT_EQ(n.StyleRare().FOutlinePixels, (TBorderPixels{3, 3, 3, 3}));
             EXPECT_EQ(n.StyleRare().FOutlineStyles[bTop], psDot);
             EXPECT_EQ(n.StyleRare().FOutlineStyles[bLeft], psClear);
             EXPECT_EQ(n.StyleRare().FOutlineColors, (TBorderColors{clRed, clRed, clRed, clRed}));
         }},
        {u"text-shadow:1px 2px red",
         [](auto& n) {
             EXPECT_EQ(n.FShadowText, SetOn);
             // Shadow offsets are not scaled: 1px stays 1 at ratio 2, although borders and margins
             // double.
             EXPECT_EQ(n.StyleRare().FShadowSize.cx, 1);
             EXPECT_EQ(n.StyleRare().FShadowSize.cy, 2);
             EXPECT_EQ(n.StyleRare().FShadowClr, clRed);
         }},
        {u"text-shadow:2 3",
         [](auto& n) {
             EXPECT_EQ(n.StyleRare().FShadowSize.cx, 2);
             EXPECT_EQ(n.StyleRare().FShadowSize.cy, 3);
             // Without a colour in the text the shadow is black.
             EXPECT_EQ(n.StyleRare().FShadowClr, clBlack);
         }},
        {u"text-shadow:none", [](auto& n) { EXPECT_EQ(n.FShadowText, SetOff); }},
        {u"overflow:hidden; text-overflow:ellipsis; white-space:nowrap",
         [](auto& n) {
             EXPECT_EQ(n.FOverflowAttribute, oaHidden);
             EXPECT_EQ(n.FTxtOverflowAttribute, toaEllipsis);
             EXPECT_EQ(n.FWhiteSpace, whsNoWrap);
         }},
        {u"transform:rotate(450deg)", [](auto& n) { EXPECT_EQ(n.FTextAngle, 90); }},
        {u"transform:rotate(-90deg)", [](auto& n) { EXPECT_EQ(n.FTextAngle, -90); }},
        {u"line-height:1.5",
         [](auto& n) {
             // The three forms of line-height go to three fields: a bare number is a factor that
             // keeps its fraction, px is a fixed height (20 × 2 = 40), and a percentage has a
             // field of its own.
             EXPECT_DOUBLE_EQ(n.StyleRare().FLineHFactor, 1.5);
             EXPECT_EQ(n.StyleRare().FLineHeight, 0);
         }},
        {u"line-height:20px", [](auto& n) { EXPECT_EQ(n.StyleRare().FLineHeight, 40); }},
        {u"line-height:120%", [](auto& n) { EXPECT_EQ(n.StyleRare().FLineHPerCent, 120); }},
        {u"list-style-type:circle", [](auto& n) { EXPECT_EQ(n.FUlAttribute, Circle); }},
        {u"COLOR : RED", [](auto& n) { EXPECT_EQ(n.FColors[fcsFont], clRed); }},
        {u"colour:red; width:5px",
         [](auto& n) {
             // An unknown property name is passed over and the next declaration still applies.
             EXPECT_EQ(n.FColors[fcsFont], clNone);
             EXPECT_EQ(n.StyleRare().FWidth, 10);
         }},
        {u"width:5px;", [](auto& n) { EXPECT_EQ(n.StyleRare().FWidth, 10); }},
        {u"width:", [](auto& n) { EXPECT_EQ(n.StyleRare().FWidth, 0); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.style));
        THtmlBlock* n = Block(hbDiv);
        // The conversion to String is required: adding two character pointers does not compile.
        Decoder(n, u" style=\"" + String(c.style) + u"\"");
        c.verifier(*n);
    }
}

TEST_F(DecodageNoeuds, CouleurParDefautDuDocument) {
    doc_.SetColorFont(clMaroon);
    THtmlBlock* n = Block(hbP);
    Decoder(n, u" style=\"color:(nope)\"");
    // An unreadable font colour falls back on the document's font colour. An unreadable background
    // gives clNone.
    EXPECT_EQ(n->FColors[fcsFont], clMaroon);
    // A colour followed by a space before the semicolon is read as the colour reader reads it.
    THtmlBlock* espace = Block(hbP);
    Decoder(espace, u" style=\"color:#0000FF ;width:1px\"");
    // The expected colour is computed by the reader itself from the lower-case text with its
    // trailing space, so this check follows whatever that reader makes of the space.
    TColor attendue = clNone;
    KtHTMLUtils::LireCouleur(u"#0000ff ", attendue, clMaroon);
    EXPECT_EQ(espace->FColors[fcsFont], attendue);
    EXPECT_EQ(espace->StyleRare().FWidth, 1);
}

TEST_F(DecodageNoeuds, StyleSeulementSurLesGenresQuiLeLisent) {
    for (TypeHtmlInLine type :
         {hiSpan, hiA, hiHr, hiInput, hiSelect, hiTextArea, hiPre, hiImg, hiTessFont}) {
        THtmlInLine* n = Inline(type);
        Decoder(n, u" style=\"width:5px\"");
        // The ratio has not been changed here, so 5px stays 5. The kind is printed as a number
        // because the loop has no other label for a failing pass.
        EXPECT_EQ(n->StyleRare().FWidth, 5) << int(type);
    }
    for (TypeHtmlInLine type : {hiB, hiI, hiStrong, hiSub, hiCode, hiOption}) {
        THtmlInLine* n = Inline(type);
        Decoder(n, u" style=\"width:5px\"");
        EXPECT_EQ(n->StyleRare().FWidth, 0) << int(type);
    }
    for (TypeHtmlBlock type : {hbDiv, hbP, hbTable, hbTr, hbTd, hbTh, hbH1, hbH6, hbUl, hbOl, hbLi,
                               hbBlockquote, hbFieldSet, hbLegend}) {
        THtmlBlock* n = Block(type);
        Decoder(n, u" style=\"width:5px\"");
        EXPECT_EQ(n->StyleRare().FWidth, 5) << int(type);
    }
    for (TypeHtmlBlock type : {hbHead, hbMeta, hbScript, hbLink, hbCaption}) {
        THtmlBlock* n = Block(type);
        Decoder(n, u" style=\"width:5px\"");
        EXPECT_EQ(n->StyleRare().FWidth, 0) << int(type);
    }
    // The three block-only properties do nothing on an inline.
    THtmlInLine* span = Inline(hiSpan);
    Decoder(span, u" style=\"transform:rotate(90deg); line-height:20px; list-style-type:disc\"");
    EXPECT_EQ(span->FTextAngle, 0);
    EXPECT_EQ(span->StyleRare().FLineHeight, 0);
    EXPECT_EQ(span->FUlAttribute, ulNone);
    // The result tells whether the node knows the property, not whether the value was used: a span
    // does not know transform, and width with an empty value still gives true.
    EXPECT_FALSE(span->DecodeStyleProperty(u"transform", u"rotate(90deg)"));
    EXPECT_TRUE(span->DecodeStyleProperty(u"width", u""));
}

TEST_F(DecodageNoeuds, ChevronDansUnStyle) {
    // Declarations before the ">" apply; the one it cuts is dropped.
    const String texte = u" style=\"width:10px; co>lor:red\"";
    THtmlBlock* n = Block(hbDiv);
    // The bound lies just after the ">" although the quote closes further on. Within reach,
    // "width:10px" is complete up to its semicolon, and "co" has no colon or value.
    DecodeTagAttributes(n, texte.c_str(), texte.c_str() + texte.find(u'>') + 1);
    EXPECT_EQ(n->StyleRare().FWidth, 10);
    EXPECT_EQ(n->FColors[fcsFont], clNone);
}

// --- images of data URIs ------------------------------------------------------------------

String Base64(const std::string& AOctets) {
    // The encoded text comes with CR LF line breaks, which the data URI test asserts before it
    // decodes.
    return plateforme::EncoderBase64(reinterpret_cast<const uint8_t*>(AOctets.data()),
                                     AOctets.size(), true);
}

QImage Mire(int ALargeur, int AHauteur) {
    QImage image(ALargeur, AHauteur, QImage::Format_RGB32);
    // QImage leaves the pixels of a new image uninitialised, so the fill is needed for the encoded
    // bytes to be the same on each run.
    image.fill(qRgb(200, 30, 60));
    return image;
}

// A 1 x 1 GIF (Qt reads GIF but does not write it).
const char16_t* const kGif1x1 = u"R0lGODlhAQABAIAAAP///wAA\r\nACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==";

TEST_F(DecodageNoeuds, ImagesDeDonneesDeChaqueGenre) {
    struct Cas {
        const char* nom;
        String src;
        // Which field must hold the picture: FWicImg when true, FBmp when false. The prefix of the
        // URI decides, not the bytes, so BMP data under image/png ends in FWicImg.
        bool wic;
        int32_t largeur;
    };
    const QImage mire = Mire(5, 3);
    const Cas cas[] = {
        {"png", u"data:image/png;base64," + Base64(essais::OctetsImage(mire, "PNG")), true, 5},
        {"jpg", u"data:image/jpg;base64," + Base64(essais::OctetsImage(mire, "JPEG")), true, 5},
        {"gif", String(u"data:image/gif;base64,") + kGif1x1, true, 1},
        {"tiff", u"data:image/tiff;base64," + Base64(essais::OctetsImage(mire, "TIFF")), true, 5},
        {"bmp", u"data:image/bmp;base64," + Base64(essais::OctetsImage(mire, "BMP")), false, 5},
        {"bmp sous un autre préfixe",
         u"data:image/png;base64," + Base64(essais::OctetsImage(mire, "BMP")), true, 5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        THtmlInLine* img = Inline(hiImg);
        // The Base64 text holds CR LF line breaks, removed before decoding.
        ASSERT_NE(c.src.find(u"\r\n"), String::npos);
        Decoder(img, u" src=\"" + c.src + u"\" id=\"apres\"");
        // Read after the long src value, so it shows that the scan went on correctly past the
        // picture.
        EXPECT_EQ(img->StyleRare().FId, u"apres");
        if (c.wic) {
            ASSERT_NE(img->InlineRare().FWicImg, nullptr);
            EXPECT_EQ(img->InlineRare().FWicImg->Width(), c.largeur);
            EXPECT_EQ(img->InlineRare().FBmp, nullptr);
        } else {
            ASSERT_NE(img->InlineRare().FBmp, nullptr);
            EXPECT_EQ(img->InlineRare().FBmp->Width(), c.largeur);
            EXPECT_EQ(img->InlineRare().FBmp->Height(), 3);
            EXPECT_TRUE(img->InlineRare().FBmp->Transparent());
            EXPECT_EQ(img->InlineRare().FWicImg, nullptr);
        }
    }
}

TEST_F(DecodageNoeuds, ImagesRefuseesSansInterrompreLaBalise) {
    const String png = Base64(essais::OctetsImage(Mire(2, 2), "PNG"));
    const String trop = Base64(essais::OctetsImage(Mire(kCoteMaxImageHtml + 1, 1), "PNG"));
    const String bmpTrop = Base64(essais::OctetsImage(Mire(1, kCoteMaxImageHtml + 1), "BMP"));
    // 1025 rows keep both sides within the limit, so it is the area that has this one refused.
    const String surface = Base64(essais::OctetsImage(Mire(kCoteMaxImageHtml, 1025), "PNG"));
    const String webp = Base64(essais::OctetsImage(Mire(4, 4), "WEBP"));
    // Several rows carry good PNG bytes, so that the refusal can come from the prefix alone: the
    // metafile kinds, the upper-case PNG and the bmp prefix. The last one contrasts with BMP bytes
    // under image/png, which are accepted.
    const struct {
        const char* nom;
        String src;
    } cas[] = {
        {"métafichier wmf", u"data:image/x-wmf;base64," + png},
        {"métafichier emf", u"data:image/x-emf;base64," + png},
        {"autre source", u"http://exemple/image.png"},
        {"préfixe en majuscules", u"data:image/PNG;base64," + png},
        {"Base64 invalide", u"data:image/png;base64,@@@@"},
        {"octets qui ne sont pas une image", u"data:image/png;base64,AAAAAAAA"},
        {"largeur au-delà de la limite", u"data:image/png;base64," + trop},
        {"hauteur au-delà de la limite", u"data:image/bmp;base64," + bmpTrop},
        {"bmp qui n'en est pas un", u"data:image/bmp;base64," + png},
        {"surface au-delà de la limite", u"data:image/png;base64," + surface},
        {"autre format que Qt sait lire", u"data:image/png;base64," + webp},
        {"données vides", u"data:image/png;base64,"},
    };
    // In each case the node stays without a picture and the id after src is still read, so one bad
    // picture does not cost the rest of the tag.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        THtmlInLine* img = Inline(hiImg);
        Decoder(img, u" src=\"" + c.src + u"\" id=\"apres\"");
        EXPECT_EQ(img->InlineRare().FWicImg, nullptr);
        EXPECT_EQ(img->InlineRare().FBmp, nullptr);
        EXPECT_EQ(img->StyleRare().FId, u"apres");
    }
    // src is read on img only.
    THtmlInLine* span = Inline(hiSpan);
    Decoder(span, u" src=\"data:image/png;base64," + png + u"\"");
    EXPECT_EQ(span->InlineRare().FWicImg, nullptr);
}

TEST(ImagesDeDonnees, TailleEncodeeBorneeAvantDecodage) {
    TDocumentHtmlBase doc;
    THtmlInLine* img = doc.AddInlineChild(hiImg);
    // Valid Base64 (all "A") one block beyond the cap: refused without being decoded.
    const String trop = u"data:image/png;base64," + String(kOctetsMaxImageHtml / 3 * 4 + 4, u'A');
    // Four Base64 characters carry three bytes. The division rounds the cap down to whole blocks
    // of three, and the extra four characters add three more bytes, which passes the cap whatever
    // the remainder. The direct call makes the refusal visible as a return value.
    EXPECT_FALSE(ChargerImageData(img, trop));
    EXPECT_EQ(img->InlineRare().FWicImg, nullptr);
}

// --- pictures named by resourceid ---------------------------------------------------------

class TDocumentImpression : public TDocumentHtmlBase {
public:
    // Makes the decoder treat the document as one being printed, where a PNG resource ends as a
    // bitmap.
    bool PrintMode() const override { return true; }
};

// Sets up what resourceid needs: an application, three registered resources and an image cache
// that is reachable through the extension dictionary.
class ImagesRessources : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        // The type of the resource decides which field a node receives: registered without a type
        // it fills FPng, as "JPEG" it fills FJpg, and as RT_BITMAP it fills FBmp.
        essais::EnregistrerRessourceGardee(u"HtmlEssaiPng", essais::OctetsImage(Mire(6, 6), "PNG"));
        essais::EnregistrerRessourceGardee(u"HtmlEssaiJpeg",
                                           essais::OctetsImage(Mire(4, 2), "JPEG"), u"JPEG");
        essais::EnregistrerRessourceGardee(u"HtmlEssaiBmp", essais::OctetsImage(Mire(3, 5), "BMP"),
                                           RT_BITMAP);
        cache_ = Creer<TGestionCacheImages>(false, false);
        // Same object as cache_, held through the interface that the dictionary hands out. cache_
        // keeps the concrete class, which the tests need for NombreImages and ImageDuCache.
        ref_ = cache_;
        TSingletonDictionnaireExtensions::AjouterExtensions(
            {GuidDeTypeInterface<IGestionCacheImages>()}, ref_.Get());
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: the dictionary gives up the cache before the reference
        // here is dropped, and the application goes last.
        TSingletonDictionnaireExtensions::SupprimerExtension(
            GuidDeTypeInterface<IGestionCacheImages>());
        ref_ = nullptr;
        FreeAndNil(app_);
    }
    TApplication* app_ = nullptr;
    TGestionCacheImages* cache_ = nullptr;
    Ref<IGestionCacheImages> ref_;
};

TEST_F(ImagesRessources, ParGenreDeRessource) {
    TDocumentHtmlBase doc;
    THtmlInLine* png = doc.AddInlineChild(hiSpan);
    Decoder(png, u" resourceid=\"HtmlEssaiPng\"");
    EXPECT_EQ(png->StyleRare().FResourceId, u"HtmlEssaiPng");
    ASSERT_NE(png->InlineRare().FPng, nullptr);
    // The node points to the picture held by the cache, not to a copy of it.
    EXPECT_EQ(png->InlineRare().FPng, cache_->ImageDuCache(u"HtmlEssaiPng"));
    EXPECT_EQ(cache_->NombreImages(), 1u);

    THtmlInLine* jpeg = doc.AddInlineChild(hiImg);
    Decoder(jpeg, u" resourceid=\"HtmlEssaiJpeg\"");
    EXPECT_EQ(jpeg->InlineRare().FPng, nullptr);
    ASSERT_NE(jpeg->InlineRare().FJpg, nullptr);
    EXPECT_EQ(jpeg->InlineRare().FJpg->Width(), 4);

    THtmlInLine* bmp = doc.AddInlineChild(hiImg);
    Decoder(bmp, u" resourceid=\"HtmlEssaiBmp\"");
    EXPECT_EQ(bmp->InlineRare().FPng, nullptr);
    ASSERT_NE(bmp->InlineRare().FBmp, nullptr);
    EXPECT_EQ(bmp->InlineRare().FBmp->Height(), 5);
    // Still 1: the JPEG and the bitmap were loaded without entering the cache.
    EXPECT_EQ(cache_->NombreImages(), 1u);
}

TEST_F(ImagesRessources, NomInconnuSansGrossirLeCache) {
    TDocumentHtmlBase doc;
    // Fifty different names, since repeating one name could not show a cache growing with each
    // unknown entry.
    for (int i = 0; i < 50; ++i) {
        THtmlInLine* n = doc.AddInlineChild(hiImg);
        Decoder(n, u" resourceid=\"Inconnue" + plateforme::DeUtf8(std::to_string(i)) + u"\"");
        ASSERT_NE(n->InlineRare().FPng, nullptr);
        // An unknown name still yields a picture, 20 pixels wide, but nothing is stored under that
        // name.
        EXPECT_EQ(n->InlineRare().FPng->Width(), 20);
        EXPECT_EQ(n->InlineRare().FJpg, nullptr);
        EXPECT_EQ(n->InlineRare().FBmp, nullptr);
    }
    EXPECT_EQ(cache_->NombreImages(), 0u);
}

TEST_F(ImagesRessources, ImpressionSurLeFondDuDocument) {
    TDocumentImpression doc;
    doc.SetColorBack(clYellow);
    THtmlInLine* n = doc.AddInlineChild(hiImg);
    Decoder(n, u" resourceid=\"HtmlEssaiPng\"");
    // When printing, the PNG is not kept on the node; a bitmap of the same width takes its place,
    // with the document's background as its transparent colour.
    EXPECT_EQ(n->InlineRare().FPng, nullptr);
    ASSERT_NE(n->InlineRare().FBmp, nullptr);
    EXPECT_EQ(n->InlineRare().FBmp->Width(), cache_->ImageDuCache(u"HtmlEssaiPng")->Width());
    // The mask drops the top byte, so that only the three colour bytes are compared.
    EXPECT_EQ(n->InlineRare().FBmp->TransparentColor() & 0xFFFFFF, clYellow);
}

} // namespace

namespace {

// A whole integer text is read as the run time reads it, whatever its prefix; a longer text
// gives its leading number only when it starts with a digit or a sign.
TEST(ValeursStyle, ParseIntegerTexteEntierOuNombreDeTete) {
    // "$10%" with 200 gives 0, not 16% of 200 = 32: the percent sign keeps the text from being a
    // whole integer, and "$" is neither a digit nor a sign. "-$10px" does start with a sign, so
    // its leading number counts and gives -16.
    const CasEntier cas[] = {
        {u"x1F", 0, 31},  {u"X10", 0, 16},  {u" $10", 0, 16},  {u"-$10", 0, -16},
        {u"$1Fpx", 0, 0}, {u"x1Fpx", 0, 0}, {u"$10%", 200, 0}, {u"-$10px", 0, -16},
        {u"0x1F", 0, 31}, {u"12px", 0, 12}, {u"$", 0, 0},      {u"x", 0, 0},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ParseInteger(c.texte, c.reference), c.attendu)
            << plateforme::EnUtf8(c.texte) << " ref " << c.reference;
    EXPECT_EQ(ParseAbsInteger(u"x1F"), 31);
    EXPECT_EQ(ParseAbsInteger(u"$1Fpx"), 0);
}

} // namespace

namespace {

// The colour of a border shorthand is the first remaining part read as a colour; a word that is
// no colour and holds no "(" ends the search (the theme line colour then), a refused function
// form is passed over.
TEST(ValeursStyle, CouleurDuRaccourciDeBordure) {
    const TColor trait = KtJeuxCouleurs::CouleurTrait();
    // In "2px (x) blue" the bracketed part is passed over and blue is found, whereas in "2px foo
    // blue" the plain word ends the search first. In "2px blue foo" the colour is already found
    // when foo is met. Place does not matter for the width, so "foo 2px red" still has width 2.
    const std::pair<const char16_t*, TColor> cas[] = {
        {u"2px solid red", clRed},         {u"2px red dashed", clRed},
        {u"2px (x) blue", clBlue},         {u"2px dashed f(x) #0000ff", clBlue},
        {u"2px foo blue", trait},          {u"2px blue foo", clBlue},
        {u"2px dashed nosuch red", trait}, {u"foo 2px red", trait},
    };
    for (const auto& [texte, couleur] : cas) {
        int32_t largeur = 0;
        TPenStyle style = psClear;
        TColor lue = clFuchsia;
        EXPECT_TRUE(ParseBorderShorthand(texte, 1.0, largeur, style, lue))
            << plateforme::EnUtf8(texte);
        EXPECT_EQ(lue, couleur) << plateforme::EnUtf8(texte);
        EXPECT_EQ(largeur, 2) << plateforme::EnUtf8(texte);

        // The same texts go through ParseBorderAll as well, which must pick the same colour and
        // give it to the four sides.
        TBorderPixels largeurs{};
        TBorderStyles styles{};
        TBorderColors couleurs{};
        ParseBorderAll(texte, 1.0, largeurs, styles, couleurs);
        EXPECT_EQ(couleurs, (TBorderColors{couleur, couleur, couleur, couleur}))
            << plateforme::EnUtf8(texte);
    }
}

} // namespace

// --- values CSS allows only positive ------------------------------------------------------

// A negative value where CSS allows none makes the declaration ignored: the value declared
// before it stays, nothing is stored negative. Margins and shadows may be negative.
TEST_F(DecodageNoeuds, LongueursNegativesIgnorees) {
    // The ratio is unchanged here, so pixel values are stored as written. Rows with two
    // declarations show that the first value survives, and rows with one show that the field keeps
    // its starting value.
    const CasStyle cas[] = {
        {u"padding:2px; padding:-7px",
         [](auto& n) {
             EXPECT_EQ(n.StyleRare().FPaddingPixels, (TBorderPixels{2, 2, 2, 2}));
         }},
        {u"padding:2px; padding:1px -7px",
         [](auto& n) {
             // One negative part rejects the whole list: the valid 1px for the top is not applied
             // either.
             EXPECT_EQ(n.StyleRare().FPaddingPixels, (TBorderPixels{2, 2, 2, 2}));
         }},
        {u"padding:10%; padding:-5%",
         [](auto& n) { EXPECT_EQ(n.StyleRare().FPaddingPerCent.Top, 10); }},
        {u"padding-left:3px; padding-left:-7px",
         [](auto& n) { EXPECT_EQ(n.StyleRare().FPaddingPixels[bLeft], 3); }},
        {u"padding-top:-5%", [](auto& n) { EXPECT_EQ(n.StyleRare().FPaddingPerCent.Top, 0); }},
        {u"border-radius:4px; border-radius:-3px",
         [](auto& n) { EXPECT_EQ(n.StyleRare().FBorderRadius, 4); }},
        {u"border-radius:-3", [](auto& n) { EXPECT_EQ(n.StyleRare().FBorderRadius, 0); }},
        {u"border-width:1px; border-width:-2px",
         [](auto& n) {
             EXPECT_EQ(n.StyleRare().FBorderPixels, (TBorderPixels{1, 1, 1, 1}));
         }},
        {u"border-width:1px 2px -3px",
         [](auto& n) {
             // The negative width comes last, yet the two good ones before it are not stored.
             EXPECT_EQ(n.StyleRare().FBorderPixels, (TBorderPixels{0, 0, 0, 0}));
         }},
        {u"outline-width:-2px",
         [](auto& n) {
             EXPECT_EQ(n.StyleRare().FOutlinePixels, (TBorderPixels{0, 0, 0, 0}));
         }},
        {u"border:-2px solid red",
         [](auto& n) {
             EXPECT_EQ(n.StyleRare().FBorderPixels, (TBorderPixels{0, 0, 0, 0}));
         }},
        {u"border-left:-2px solid red",
         [](auto& n) { EXPECT_EQ(n.StyleRare().FBorderPixels[bLeft], 0); }},
        {u"width:10px; width:-5px", [](auto& n) { EXPECT_EQ(n.StyleRare().FWidth, 10); }},
        {u"height:-20%", [](auto& n) { EXPECT_EQ(n.StyleRare().FHeightPerCent, 0); }},
        {u"line-height:20px; line-height:-5px",
         [](auto& n) { EXPECT_EQ(n.StyleRare().FLineHeight, 20); }},
        {u"line-height:150%; line-height:-5%",
         [](auto& n) { EXPECT_EQ(n.StyleRare().FLineHPerCent, 150); }},
        {u"line-height:1.5; line-height:-2",
         [](auto& n) { EXPECT_EQ(n.StyleRare().FLineHFactor, 1.5); }},
        {u"font-size:9px; font-size:-12px",
         [](auto& n) {
             // Size and unit are kept together; replacing just one of them would change what the 9
             // means.
             EXPECT_EQ(n.FftSize, 9);
             EXPECT_EQ(n.FFtUnit, puPx);
         }},
        {u"font-size:-12pt",
         [](auto& n) {
             EXPECT_EQ(n.FftSize, 0);
             EXPECT_EQ(n.FFtUnit, puNotDefined);
         }},
        {u"margin:-4px; margin-left:-6px",
         [](auto& n) {
             // Negative margins are valid: -4 goes to the four sides, then the left one is
             // replaced by -6.
             EXPECT_EQ(n.StyleRare().FMarginPixels, (TBorderPixels{-4, -4, -4, -6}));
         }},
        {u"text-shadow:-1px -2px red",
         [](auto& n) {
             EXPECT_EQ(n.StyleRare().FShadowSize, (TSize{-1, -2}));
         }},
    };
    for (const CasStyle& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.style));
        THtmlBlock* n = Block(hbDiv);
        Decoder(n, u" style=\"" + String(c.style) + u"\"");
        c.verifier(*n);
        // Beyond its own check, each row is swept for negative values in fields it may not have
        // meant to touch. Margins are left out because they may be negative.
        for (int32_t x : n->StyleRare().FPaddingPixels)
            EXPECT_GE(x, 0);
        for (int32_t x : n->StyleRare().FBorderPixels)
            EXPECT_GE(x, 0);
        EXPECT_GE(n->StyleRare().FBorderRadius, 0);
        EXPECT_GE(n->StyleRare().FWidth, 0);
        EXPECT_GE(n->StyleRare().FHeight, 0);
        EXPECT_GE(n->StyleRare().FLineHeight, 0);
        EXPECT_GE(n->FftSize, 0);
    }
}

// --- the pictures of one document together ------------------------------------------------

namespace {

// Gives a whole img element, ready to be joined with others into a document.
String ImagePng(int ALargeur, int AHauteur) {
    return u"<img src=\"data:image/png;base64," +
           Base64(essais::OctetsImage(Mire(ALargeur, AHauteur), "PNG")) + u"\">";
}

// One flag per img node, in document order. FWicImg alone is looked at, because that is where PNG
// data URIs are loaded.
std::vector<bool> ImagesChargees(const THtmlDocument& ADoc) {
    std::vector<bool> chargees;
    for (const THtmlContent* n : ADoc.FlatChildNodes())
        if (const auto* img = dynamic_cast<const THtmlInLine*>(n); img && img->FInLineType == hiImg)
            chargees.push_back(img->InlineRare().FWicImg != nullptr);
    return chargees;
}

} // namespace

// Pictures each within the per-picture limits are dropped like an over-large one once the
// document's decoded pixels would pass their bound, appended documents included; a new parse
// starts again from nothing.
TEST(ImagesDeDonnees, PixelsDUnDocumentBornesEnTout) {
    const int cote = 2048;
    // Guards the premise of the test: a single picture of this size must be within its own limit,
    // so that a refusal can come only from the total.
    static_assert(int64_t(2048) * 2048 <= kPixelsMaxImageHtml);
    const int64_t parImage = int64_t(cote) * cote;
    // One picture has 2048 × 2048 = 4194304 pixels, and the division rounds down to the number of
    // pictures that fit whole.
    const size_t tiennent = size_t(kPixelsMaxImagesDocumentHtml / parImage);
    // Fails at once if the limits are changed, before the expectations below, which are built on
    // this count, become confusing.
    ASSERT_EQ(tiennent, 4u);
    const String grande = ImagePng(cote, cote);
    String html;
    for (size_t i = 0; i < tiennent + 2; ++i)
        html += grande;
    html += ImagePng(1, 1);
    THtmlDocument doc;
    doc.SetHTMLString(html);
    ASSERT_TRUE(doc.PrepareDocument());
    std::vector<bool> attendu(tiennent, true);
    // Seven pictures in all: four loaded, then two large ones and the 1 × 1 refused.
    attendu.resize(tiennent + 3, false);
    EXPECT_EQ(ImagesChargees(doc), attendu);
    // Refused pictures add nothing to the counter, which holds 4 × 4194304 = 16777216.
    EXPECT_EQ(doc.FPixelsImages, int64_t(tiennent) * parImage);

    ASSERT_TRUE(doc.AppendDocument(ImagePng(1, 1)));
    // Appending goes on with the same counter, so even one more pixel is refused.
    attendu.push_back(false);
    EXPECT_EQ(ImagesChargees(doc), attendu);

    // A new text starts the count again. The pictures of this parse and of the append after it
    // come to 9 + 4194304 + 4194304 + 1 = 8388618 pixels, well under the total reached before, so
    // the four are loaded.
    doc.SetHTMLString(ImagePng(3, 3) + grande);
    ASSERT_TRUE(doc.PrepareDocument());
    EXPECT_EQ(ImagesChargees(doc), (std::vector<bool>{true, true}));
    ASSERT_TRUE(doc.AppendDocument(grande + ImagePng(1, 1)));
    EXPECT_EQ(ImagesChargees(doc), (std::vector<bool>{true, true, true, true}));
}

// A src that is no data URI reaches neither the network nor a file, even when both would
// serve a picture.
TEST(ImagesDeDonnees, UneSourceNeLitNiReseauNiFichier) {
    const std::string dossier = essais::SousDossierEssai("images-distantes");
    // The picture really exists on disk and the server offers the same folder, so an empty node
    // means that the source was not read, not that it could not be found.
    essais::EcrireFichier(dossier + "/a.png", essais::OctetsImage(Mire(4, 4), "PNG"));
    essais::TServeurHttpEssai serveur(dossier);
    const String chemin = plateforme::DeUtf8(dossier + "/a.png");
    // The same picture in four spellings: a full address, one without a scheme, a file address and
    // a bare path.
    const String sources[] = {
        plateforme::DeUtf8(serveur.Url() + "a.png"),
        u"//127.0.0.1:" + plateforme::DeUtf8(std::to_string(serveur.Port())) + u"/a.png",
        u"file://" + chemin,
        chemin,
    };
    for (const String& src : sources) {
        SCOPED_TRACE(plateforme::EnUtf8(src));
        THtmlDocument doc;
        // The string is tried both as src and as resourceid, so neither attribute may lead to a
        // fetch.
        doc.SetHTMLString(u"<img src=\"" + src + u"\"><img resourceid=\"" + src + u"\">");
        ASSERT_TRUE(doc.PrepareDocument());
        // Node 0 is the img with src. The one with resourceid is covered by the request list
        // checked at the end.
        const auto* img = dynamic_cast<const THtmlInLine*>(doc.FlatChildNodes()[0]);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->InlineRare().FWicImg, nullptr);
        EXPECT_EQ(img->InlineRare().FBmp, nullptr);
    }
    // Checked once after the loop, so it covers the requests of all four sources together.
    EXPECT_TRUE(serveur.Requetes().empty());
}
