#pragma once
// The types of the HTML renderer: tag kinds, style values, colour and border arrays, and the
// text builders that produce the renderer's HTML.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"

#include <array>
#include <cstdint>
#include <string_view>

class TEntitesSgml;

// The largest length a document may give, in pixels or in percent, either sign: 2^20 pixels
// (some 280 metres at 96 dpi) are past any page. Within it, two thousand lengths added still
// fit in an int: the layout's sums down the nesting limit (a block's margins, borders and
// paddings at each level) stay inside. The decoder reads a longer length as this one and the
// nodes give their zoomed lengths within it; sums that grow with the document (rows, columns,
// lines) are saturated.
constexpr int32_t kLongueurMaxHtml = 1 << 20;
// AValeur brought within kLongueurMaxHtml on either side.
constexpr int32_t BornerLongueur(int64_t AValeur) {
    return static_cast<int32_t>(AValeur < -kLongueurMaxHtml  ? -kLongueurMaxHtml
                                : AValeur > kLongueurMaxHtml ? kLongueurMaxHtml
                                                             : AValeur);
}

enum TypeFontColorStyle : uint8_t { fcsBkg, fcsFont, fcsFrame };
using TColorsArray = std::array<TColor, 3>;

enum TypeHtmlBlock : uint8_t {
    hbDiv,
    hbP,
    hbTable,
    hbTr,
    hbTd,
    hbTh,
    hbHead,
    hbMeta,
    hbScript,
    hbLink,
    hbH1,
    hbH2,
    hbH3,
    hbH4,
    hbH5,
    hbH6,
    hbUl,
    hbOl,
    hbLi,
    hbBlockquote,
    hbFieldSet,
    hbLegend,
    hbCaption
};
constexpr int kNombreTypeHtmlBlock = 23;

enum TypeHtmlInLine : uint8_t {
    hiSpan,
    hiA,
    hiSub,
    hiSup,
    hiStrong,
    hiEm,
    hiText,
    hiB,
    hiI,
    hiBr,
    hiHr,
    hiDel,
    hiIns,
    hiMark,
    hiDfn,
    hiCode,
    hiCite,
    hiVar,
    hiKbd,
    hiSamp,
    hiAddress,
    hiInput,
    hiSelect,
    hiOption,
    hiTextArea,
    hiPre,
    hiImg,
    hiTessFont
};
constexpr int kNombreTypeHtmlInLine = 28;

KT_INFOS_ENUMERATION(TypeHtmlBlock, hbDiv, hbP, hbTable, hbTr, hbTd, hbTh, hbHead, hbMeta, hbScript,
                     hbLink, hbH1, hbH2, hbH3, hbH4, hbH5, hbH6, hbUl, hbOl, hbLi, hbBlockquote,
                     hbFieldSet, hbLegend, hbCaption)
KT_INFOS_ENUMERATION(TypeHtmlInLine, hiSpan, hiA, hiSub, hiSup, hiStrong, hiEm, hiText, hiB, hiI,
                     hiBr, hiHr, hiDel, hiIns, hiMark, hiDfn, hiCode, hiCite, hiVar, hiKbd, hiSamp,
                     hiAddress, hiInput, hiSelect, hiOption, hiTextArea, hiPre, hiImg, hiTessFont)
using TypeHtmlsInLine = Ensemble<TypeHtmlInLine>;
using TypeHtmlsBlock = Ensemble<TypeHtmlBlock>;

enum TypeInputAttribute : uint8_t {
    iaText,
    iaSubmit,
    iaButton,
    iaCheckbox,
    iaRadio,
    iaToggleSwitch,
    iaChips,
    iaFlat,
    iaHidden
};
enum TypeBlockState : uint8_t { opened, closed };
enum TypeOnOffNot : uint8_t { SetOn, SetOff, NotDefined };
enum TypeVAlignment : uint8_t { vaInherit, vaAlignTop, vaAlignCenter, vaAlignBottom };
enum TypeHAlignment : uint8_t { haLeft, haRight, haCenter, haJustify, haInherit };
enum TypeFontStyle : uint8_t { ftsNormal, ftsItalic, ftsOblique, ftsNone, ftsInherit };
enum TypeFontWeight : uint8_t { fwNormal, fwBold, fwBolder, fwLighter, fwInherit, fwSize };
enum TypeOlAttribute : uint8_t { Numeric, ABCUpper, ABCLower, RomanUpper, RomanLower };
enum TypeUlAttribute : uint8_t { Disc, Square, Circle, Dash, Arrow, ulNone };
enum TypeUrlType : uint8_t { utDefault, utRollOver, utDefaultClair };
enum TypeOverflowAttribute : uint8_t { oaVisible, oaHidden, oaInherit };
enum TypeTxtOverflowAttr : uint8_t { toaClip, toaEllipsis, toaInherit };
enum TypeWhiteSpace : uint8_t { whsNormal, whsNoWrap, whsInherit };
enum TypeParamUnit : uint8_t { puPt, puPx, puPerCent, puNotDefined };
enum TypeBorder : uint8_t { bTop, bRight, bBottom, bLeft };

using TBorderColors = std::array<TColor, 4>;
using TBorderStyles = std::array<TPenStyle, 4>; // stored one byte each in the original
using TBorderPixels = std::array<int, 4>;

// Text-decoration keywords, one bit each by their place in the keyword table.
using TypeTextDecorations = uint8_t;
constexpr TypeTextDecorations tdInherit = 1 << 0;
constexpr TypeTextDecorations tdUnderline = 1 << 1;
constexpr TypeTextDecorations tdLineThrough = 1 << 2;
constexpr TypeTextDecorations tdNone = 1 << 3;

class EMultiPageException : public Exception {
    KT_EXCEPTION(EMultiPageException, Exception)
};

class EContentException : public Exception {
    KT_EXCEPTION(EContentException, Exception)
};

// Text builders

#include <vector>

struct TypeInfoChar;

namespace KtHTMLUtils {

// The marker that tells a caption or a hint that its text is HTML.
inline constexpr const Char* kMarqueHtml = u"<korvahtml!>";

// Border records and small helpers.
bool BordersEgaux(const TBorderPixels& APixels, const TBorderColors& AColors,
                  const TBorderStyles& AStyles);
bool BordersVides(const TBorderPixels& APixels);
void InitBordersPixels(TBorderPixels& APixels, int ALeft, int ATop, int ARight, int ABottom);
void InitBordersPixels(TRect& ARect, int ALeft, int ATop, int ARight, int ABottom);
void InitBordersStyles(TBorderStyles& AStyles, TPenStyle ALeft, TPenStyle ATop, TPenStyle ARight,
                       TPenStyle ABottom);
void InitBordersCouleurs(TBorderColors& AColors, TColor ALeft, TColor ATop, TColor ARight,
                         TColor ABottom);
// One colour read with LireCouleur given to the four sides, else ADefault to the four.
bool LireCouleurBords(const String& AText, TBorderColors& AColors, TColor ADefault);
void InitCouleursStyle(TColorsArray& ATriple);
TColorsArray CouleursStyle(TColor ABkg, TColor AFont, TColor AFrame);
TColorsArray CouleursStyleUne(TColor AColor, TypeFontColorStyle AWhich);
// Removes the characters of ASet; unless AKeepSpaces, runs of spaces become one.
void RetirerCaracteres(String& AText, const String& ASet, bool AKeepSpaces);

// Escaping (&, <, > and the double quote) and line breaks.
String EchapperHtml(const String& AText);
String EchapperTitre(const String& AText);
// Escaped, each CR LF pair becoming "<br />".
String TexteVersHtml(const String& AText);
// Escaped, CR removed, each LF becoming "<br />".
String TexteVersHtmlLF(const String& AText);

// Colours as text: "white" for clNone, a colour name, or "#RRGGBB".
String CouleurHtml(TColor AColor);
// "#RRGGBB", "xRRGGBB", a colour name or an integer; false (AColor = ADefault) otherwise.
bool LireCouleurHexa(const String& AText, TColor& AColor, TColor ADefault);
// LireCouleurHexa, or the rgb(...) and hsl(...) forms.
bool LireCouleur(const String& AText, TColor& AColor, TColor ADefault);
TypeUrlType TypeUrlDeClasse(const String& AClassName);
void StyleLien(TypeUrlType AUrlType, TFontStyles& AStyles, TColor& AColor);

// CSS snippets and wrappers.
String StylePolice(TFontStyles AStyles);
void ProprieteCouleur(String& ACss, const String& AName, TColor AColor);
String StyleCouleurs(const TColorsArray& ATriple);
String SpanStyle(const String& AText, TFontStyles AStyles, const TColorsArray& ATriple);
String SpanCouleurs(const String& AText, const TColorsArray& ATriple, const String& AAttributes);
// "margin: Tpx Rpx Bpx Lpx;" (empty for an all-zero rectangle), as a style attribute when
// asked.
String StyleMarges(const TRect& ARect, bool AAsAttribute);

// Images and glyphs. AKind: 0 png, 1 jpg, 2 gif, 3 tiff, 4 bmp, 5 x-wmf, 6 x-emf.
String PrefixeDataUri(int AKind);
String BaliseImg(const String& ABase64, int AKind, const TRect& AMargins, const String& ATitle,
                 const String& AId);
// An img tag carrying the picture as a data URI; empty for no picture or an empty one.
String BaliseImgBase64(const TGraphic* AImage, int AKind, const TRect& AMargins,
                       const String& ATitle, const String& AId);
String AttributsTessFont(const TypeInfoChar& AInfo, const String& ATitle, int AFontSize,
                         const String& AExtraStyle);
String BaliseTessFont(const TypeInfoChar& AInfo, const String& ATitle, int AFontSize,
                      const String& AExtraStyle, const String& AExtraAttributes);
String BaliseTessFontCode(Char ACode, TColor AColor, const String& ATitle, int AFontSize,
                          const String& AExtraStyle);

// The HTML marker: marker, "[size]", then the HTML.
String MarquerHtml(const String& AText, int AFontSize);
bool EstMarqueHtml(const String& AText);
String RetirerMarqueHtml(const String& AText, int& AFontSize, int ADefaultSize);

// Text cleaners.
// Every "&" that does not start a reference ("&name;", "&#number;") written as "&amp;", so that
// decoding keeps "A & B" as it is.
String ProtegerEsperluettesNues(const String& ATexte);
// The character references of a text run decoded with the entity table; never raises. A
// reference to no entity ("&nope;", "&#;", "&#x;") and an "&" that starts no reference stay as
// written; a number that names no character (0, a surrogate, above U+10FFFF) gives U+FFFD.
String DecoderReferences(std::u16string_view ATexte, const TEntitesSgml* AEntites);
String HtmlVersTexte(const String& AText);
String RetirerBalises(const String& AText, const std::vector<String>& AKeptTags,
                      const String& AReplacement);
String ReduireEspaces(const String& AText);

} // namespace KtHTMLUtils
