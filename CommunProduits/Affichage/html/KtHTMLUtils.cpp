/*
 * Turns colours, borders, font styles, pictures and icon glyphs into pieces of HTML and CSS text,
 * and reads such pieces back. The functions work on their arguments alone, and the larger ones are
 * built from the smaller: the span functions wrap text in the output of StyleCouleurs, and the
 * glyph tags wrap AttributsTessFont. In colour arguments clNone stands for "no colour", and the
 * style builders leave that declaration out. MarquerHtml and RetirerMarqueHtml form a pair that
 * must agree on one prefix format. The way back to plain text goes through RetirerBalises, which
 * drops the tags first and decodes the entities afterwards.
 */
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"

KT_DEFINIR_CLASSE(EMultiPageException, Exception)
KT_DEFINIR_CLASSE(EContentException, Exception)

// Text builders

#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "CommunProduits/Affichage/html/KtHtmlVocabulaire.h"
#include "foundation/text/EntiteHtml.h"
#include "foundation/text/FragmentSgml.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/vcl/CouleursAlpha.h"

#include <memory>
#include <string_view>
#include <vector>

namespace KtHTMLUtils {

namespace {

using namespace std::string_view_literals;

// Replaces from left to right in one pass, and text written from AVers is never searched again.
// ADe must not be empty: an empty pattern is found at the current position each time and the loop
// would not advance.
String Remplacer(const String& ATexte, std::u16string_view ADe, std::u16string_view AVers) {
    String r;
    r.reserve(ATexte.size());
    size_t debut = 0;
    for (;;) {
        const size_t p = ATexte.find(ADe, debut);
        if (p == String::npos) {
            r.append(ATexte, debut, String::npos);
            return r;
        }
        r.append(ATexte, debut, p - debut);
        r.append(AVers);
        debut = p + ADe.size();
    }
}

String Mot(KtHtmlVocabulaire::Mot AMot) {
    return String(AMot);
}

bool EstChiffre(Char c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

// True when the four sides share one width, one colour and one style; each side is compared with
// the left one.
bool BordersEgaux(const TBorderPixels& APixels, const TBorderColors& AColors,
                  const TBorderStyles& AStyles) {
    for (int i = 0; i < 4; ++i) {
        if (APixels[i] != APixels[bLeft] || AColors[i] != AColors[bLeft] ||
            AStyles[i] != AStyles[bLeft]) {
            return false;
        }
    }
    return true;
}

bool BordersVides(const TBorderPixels& APixels) {
    return APixels[0] == 0 && APixels[1] == 0 && APixels[2] == 0 && APixels[3] == 0;
}

// The arguments go left, top, right, bottom, which is not the CSS order (top, right, bottom, left)
// that StyleMarges writes.
void InitBordersPixels(TBorderPixels& APixels, int ALeft, int ATop, int ARight, int ABottom) {
    APixels[bLeft] = ALeft;
    APixels[bTop] = ATop;
    APixels[bRight] = ARight;
    APixels[bBottom] = ABottom;
}

void InitBordersPixels(TRect& ARect, int ALeft, int ATop, int ARight, int ABottom) {
    ARect = TRect{ALeft, ATop, ARight, ABottom};
}

void InitBordersStyles(TBorderStyles& AStyles, TPenStyle ALeft, TPenStyle ATop, TPenStyle ARight,
                       TPenStyle ABottom) {
    AStyles[bLeft] = ALeft;
    AStyles[bTop] = ATop;
    AStyles[bRight] = ARight;
    AStyles[bBottom] = ABottom;
}

void InitBordersCouleurs(TBorderColors& AColors, TColor ALeft, TColor ATop, TColor ARight,
                         TColor ABottom) {
    AColors[bLeft] = ALeft;
    AColors[bTop] = ATop;
    AColors[bRight] = ARight;
    AColors[bBottom] = ABottom;
}

// Gives the four sides one colour. The array is filled even when the text cannot be read, then
// with ADefault, so the result only tells which of the two happened.
bool LireCouleurBords(const String& AText, TBorderColors& AColors, TColor ADefault) {
    TColor c = clNone;
    const bool lu = LireCouleur(AText, c, clNone);
    AColors.fill(lu ? c : ADefault);
    return lu;
}

void InitCouleursStyle(TColorsArray& ATriple) {
    ATriple.fill(clNone);
}

TColorsArray CouleursStyle(TColor ABkg, TColor AFont, TColor AFrame) {
    TColorsArray r;
    r[fcsBkg] = ABkg;
    r[fcsFont] = AFont;
    r[fcsFrame] = AFrame;
    return r;
}

// The other entries must be clNone before the chosen one is set, since the style builders write a
// declaration for any other value.
TColorsArray CouleursStyleUne(TColor AColor, TypeFontColorStyle AWhich) {
    TColorsArray r;
    InitCouleursStyle(r);
    r[AWhich] = AColor;
    return r;
}

// Removes the characters of ASet and, unless AKeepSpaces, shortens each run of spaces to one. Only
// U+0020 counts as a space here; tabs and line ends stay unless ASet names them.
void RetirerCaracteres(String& AText, const String& ASet, bool AKeepSpaces) {
    String r;
    r.reserve(AText.size());
    for (const Char c : AText) {
        if (ASet.find(c) != String::npos) {
            continue;
        }
        // The test looks at the result, not at the source, so spaces that meet once a character
        // between them is gone also merge: "a - b" without "-" gives "a b".
        if (!AKeepSpaces && c == u' ' && !r.empty() && r.back() == u' ') {
            continue;
        }
        r.push_back(c);
    }
    AText = std::move(r);
}

String EchapperHtml(const String& AText) {
    return FragmentSgml::EchapperTexte(AText, true);
}

String EchapperTitre(const String& AText) {
    return FragmentSgml::EchapperTexte(AText, true);
}

// Escaping comes first; done after the replacement, it would also escape the brackets of the
// inserted tags. Only the CR LF pair becomes a break, a lone CR or LF is not converted.
String TexteVersHtml(const String& AText) {
    return Remplacer(EchapperHtml(AText), u"\r\n", u"<br />");
}

// Accepts both line endings: each CR is dropped, then each LF becomes a break, so "a\r\nb\nc"
// gives two breaks. A CR without LF disappears and leaves no break.
String TexteVersHtmlLF(const String& AText) {
    return Remplacer(Remplacer(EchapperHtml(AText), u"\r", u""), u"\n", u"<br />");
}

// clNone is written as "white", so a caller that wants no declaration for it must test before
// calling, as ProprieteCouleur does. ColorToRGB turns system colours into plain RGB values before
// the conversion to text.
String CouleurHtml(TColor AColor) {
    if (AColor == clNone) {
        return u"white";
    }
    const TColorRef rgb = ColorToRGB(AColor);
    return plateforme::AlphaColorToString(plateforme::ColorToAlphaColor(TColor(rgb)));
}

// The default is stored first: when the conversion throws, the assignment in the try block does
// not take place and AColor keeps ADefault. Only EConvertError is caught; other exceptions reach
// the caller.
bool LireCouleurHexa(const String& AText, TColor& AColor, TColor ADefault) {
    AColor = ADefault;
    try {
        AColor = plateforme::AlphaColorToColor(plateforme::StringToAlphaColor(AText));
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// Reads a colour function when the text holds an opening parenthesis, otherwise hands it to
// LireCouleurHexa. On failure AColor receives ADefault and the result is false.
bool LireCouleur(const String& AText, TColor& AColor, TColor ADefault) {
    const size_t parenthese = AText.find(u'(');
    if (parenthese == String::npos) {
        return LireCouleurHexa(AText, AColor, ADefault);
    }
    // 1-based position 4 or later.
    if (parenthese >= 3) {
        const auto& fonctions = KtHtmlVocabulaire::MotsFonctionsCouleur;
        for (size_t f = 0; f < fonctions.size(); ++f) {
            // The function's name may stand anywhere in the text, and the numbers are read from
            // just after it. When several names occur, the first in the table's order wins, not
            // the first in the text.
            const size_t p = AText.find(fonctions[f]);
            if (p == String::npos) {
                continue;
            }
            AColor = 0;
            // Wrapping keeps the low bytes that rgb takes; no digit run can overflow.
            std::array<uint32_t, 3> n{0, 0, 0};
            size_t lus = 0;
            bool dans = false;
            // Any non-digit closes the number being read, so commas, blanks, "%" and parentheses
            // all act as separators. The scan stops after three numbers, which leaves a fourth
            // one, such as an alpha, unread; missing numbers stay 0. "rgb(10, 20)" gives 10, 20,
            // 0.
            for (size_t i = p + fonctions[f].size(); i < AText.size() && lus < 3; ++i) {
                if (EstChiffre(AText[i])) {
                    n[lus] = n[lus] * 10u + uint32_t(AText[i] - u'0');
                    dans = true;
                } else if (dans) {
                    dans = false;
                    ++lus;
                }
            }
            // The first word of MotsFonctionsCouleur must stay the RGB one, since the others are
            // computed as HSL. For "hsl(120, 50%, 25%)" HSLtoRGB receives 0.333, 0.5 and 0.25.
            if (f == 0) {
                AColor = TColor(RGB(uint8_t(n[0]), uint8_t(n[1]), uint8_t(n[2])));
            } else {
                AColor = plateforme::AlphaColorToColor(
                    plateforme::HSLtoRGB(n[0] / 360.0, n[1] / 100.0, n[2] / 100.0));
            }
            return true;
        }
    }
    AColor = ADefault;
    return false;
}

// The word's index in MotsTypeUrl is cast to the enumeration, so the table and TypeUrlType must
// keep the same order. An unknown class gives utDefault.
TypeUrlType TypeUrlDeClasse(const String& AClassName) {
    const int p = KtHtmlVocabulaire::Position(KtHtmlVocabulaire::MotsTypeUrl, AClassName);
    return p < 0 ? utDefault : static_cast<TypeUrlType>(p);
}

// Only the underline is changed, the other styles in AStyles are kept; AColor is overwritten
// whatever it held.
void StyleLien(TypeUrlType AUrlType, TFontStyles& AStyles, TColor& AColor) {
    if (AUrlType == utRollOver) {
        AStyles = AStyles - TFontStyles{fsUnderline};
    } else {
        AStyles = AStyles + TFontStyles{fsUnderline};
    }
    AColor = AUrlType == utDefaultClair ? TColor(0xFFFD74) : TColor(0xD25314);
}

String StylePolice(TFontStyles AStyles) {
    // With no style at all the three properties are written with their neutral values, which
    // cancels what the element would take from its surroundings. Otherwise the weight is always
    // written, and the others only when their style is set.
    if (AStyles.EstVide()) {
        return Format(u"text-decoration:%s; font-weight: normal; font-style: normal;", {u"none"sv});
    }
    String r =
        Format(u"%s:%s;", {u"font-weight"sv, AStyles.Contient(fsBold) ? u"bold"sv : u"normal"sv});
    if (AStyles.Contient(fsItalic)) {
        r += u" " + Format(u"%s:%s;", {u"font-style"sv, u"italic"sv});
    }
    if (AStyles.Contient(fsUnderline)) {
        r += u" " + Format(u"%s:%s;", {u"text-decoration"sv, u"underline"sv});
    }
    if (AStyles.Contient(fsStrikeOut)) {
        r += u" " + Format(u"%s:%s;", {u"text-decoration"sv, u"line-through"sv});
    }
    return r;
}

void ProprieteCouleur(String& ACss, const String& AName, TColor AColor) {
    if (AColor != clNone) {
        ACss += Format(u"%s: %s;", {AName, CouleurHtml(AColor)});
    }
}

// Up to three declarations, in the order text, background, border; with three clNone entries the
// result is empty, which SpanStyle relies on to avoid a leading blank.
String StyleCouleurs(const TColorsArray& ATriple) {
    String r;
    ProprieteCouleur(r, u"color", ATriple[fcsFont]);
    ProprieteCouleur(r, u"background-color", ATriple[fcsBkg]);
    if (ATriple[fcsFrame] != clNone) {
        r += Format(u"%s: 1px %s solid;", {u"border"sv, CouleurHtml(ATriple[fcsFrame])});
    }
    return r;
}

namespace {
bool SansCouleur(const TColorsArray& ATriple) {
    return ATriple[0] == clNone && ATriple[1] == clNone && ATriple[2] == clNone;
}
} // namespace

// AText is inserted as it is and must already be HTML. It comes back without a span only when
// there is neither style nor colour: with a colour alone, StylePolice still adds its neutral font
// declarations.
String SpanStyle(const String& AText, TFontStyles AStyles, const TColorsArray& ATriple) {
    if (AStyles.EstVide() && SansCouleur(ATriple)) {
        return AText;
    }
    String css = StyleCouleurs(ATriple);
    css = css.empty() ? StylePolice(AStyles) : css + u" " + StylePolice(AStyles);
    return Format(u"<span style=\"%s\">%s</span>", {css, AText});
}

// Unlike SpanStyle, writes nothing about the font. Without colours the text is returned bare and
// AAttributes is dropped with the span.
String SpanCouleurs(const String& AText, const TColorsArray& ATriple, const String& AAttributes) {
    if (SansCouleur(ATriple)) {
        return AText;
    }
    return Format(u"<span %s style=\"%s\">%s</span>", {AAttributes, StyleCouleurs(ATriple), AText});
}

String StyleMarges(const TRect& ARect, bool AAsAttribute) {
    if (ARect.Left == 0 && ARect.Top == 0 && ARect.Right == 0 && ARect.Bottom == 0) {
        return {};
    }
    // The values follow the CSS order top, right, bottom, left: a rectangle with Left 1, Top 2,
    // Right 3, Bottom 4 gives "2px 3px 4px 1px". Four zeros give an empty string instead, even
    // when an attribute is asked for.
    const String css =
        Format(u"%s: %dpx %dpx %dpx %dpx;", {Mot(KtHtmlVocabulaire::ProprietesCss[20]), ARect.Top,
                                             ARect.Right, ARect.Bottom, ARect.Left});
    return AAsAttribute ? Format(u"style=\"%s\"", {css}) : css;
}

String PrefixeDataUri(int AKind) {
    const auto& p = KtHtmlVocabulaire::PrefixesImagesData;
    // The sign is tested before the cast to size_t, which would turn a negative kind into a huge
    // index. A kind outside the table gives an empty prefix.
    return AKind >= 0 && size_t(AKind) < p.size() ? Mot(p[size_t(AKind)]) : String();
}

// The optional id and title each bring their own trailing blank, so leaving one out does not join
// its neighbours. ATitle is escaped here, while AId and ABase64 are written as given.
String BaliseImg(const String& ABase64, int AKind, const TRect& AMargins, const String& ATitle,
                 const String& AId) {
    const String id = AId.empty() ? String() : Format(u"id=\"%s\" ", {AId});
    const String titre =
        ATitle.empty() ? String() : Format(u"title=\"%s\" ", {EchapperTitre(ATitle)});
    return Format(u"<img %s%s%s src=\"%s%s\"/>",
                  {id, titre, StyleMarges(AMargins, true), PrefixeDataUri(AKind), ABase64});
}

// Gives an empty string, not an empty tag, for a null picture, one without width or height, or one
// that yields no bytes. AKind only chooses the prefix, so it must match the format that Bytes()
// writes.
String BaliseImgBase64(const TGraphic* AImage, int AKind, const TRect& AMargins,
                       const String& ATitle, const String& AId) {
    if (AImage == nullptr || AImage->Width() == 0 || AImage->Height() == 0) {
        return {};
    }
    std::vector<uint8_t> octets;
    // A picture scaled up for the screen is written at its design size.
    const auto* png = dynamic_cast<const TKtPngImage*>(AImage);
    // A scaled picture that has no resource name is written with its current bytes. The clone
    // belongs to the unique_ptr and is freed once its bytes have been taken.
    if (png != nullptr && png->Upscaled() && !png->NomRessource().empty()) {
        std::unique_ptr<TKtPngImage> copie(const_cast<TKtPngImage*>(png)->CloneNoDPI());
        octets = copie->Bytes();
    } else {
        octets = AImage->Bytes();
    }
    if (octets.empty()) {
        return {};
    }
    return BaliseImg(plateforme::EncoderBase64(octets.data(), octets.size(), true), AKind, AMargins,
                     ATitle, AId);
}

// Gathers CSS declarations in one string and attributes in another, and joins them at the end.
// Values equal to their neutral one (size 0, clNone, fsNone, fcNone, rGrand) are left out.
String AttributsTessFont(const TypeInfoChar& AInfo, const String& ATitle, int AFontSize,
                         const String& AExtraStyle) {
    // Enumerators are written under their declared names, so renaming one changes the HTML
    // produced.
    auto membre = [](PTypeInfo AType, int64_t AValeur) {
        return plateforme::GetEnumName(AType, AValeur);
    };
    auto valeur = [](const Char* ANom, const String& AValeur) {
        return Format(u"%s=\"%s\" ", {ANom, AValeur});
    };
    auto drapeau = [](const Char* ANom) { return Format(u"%s ", {ANom}); };

    String style;
    if (AFontSize != 0) {
        style += Format(u"font-size: %dpt;", {AFontSize});
    }
    if (AInfo.FontColor != clNone) {
        style += Format(u"color: %s; ", {CouleurHtml(AInfo.FontColor)});
    }
    const TVerticalAlignment alignement = AInfo.InfoSuperposition.SuperposVAlign;
    if (alignement == taAlignBottom || alignement == taVerticalCenter) {
        style += Format(u"%s: %s;", {u"vertical-align"sv,
                                     alignement == taAlignBottom ? u"bottom"sv : u"center"sv});
    }
    if (AInfo.BkgColor != clNone) {
        style += Format(u"%s: %s;", {u"background-color"sv, CouleurHtml(AInfo.BkgColor)});
    }

    String attributs;
    if (!ATitle.empty()) {
        attributs += Format(u"title=\"%s\" ", {EchapperTitre(ATitle)});
    }
    if (AInfo.DetourageForce) {
        attributs += drapeau(u"tessdtrfr");
    }
    if (AInfo.DetourageColor != clNone) {
        attributs += valeur(u"tessdtrclr", CouleurHtml(AInfo.DetourageColor));
    }
    if (AInfo.AvecRondBlancDessous) {
        attributs += drapeau(u"tessblcds");
    }
    const TypeInfoSuperposition& signe = AInfo.InfoSuperposition;
    // A superposed text takes precedence over a superposed sign: at most one of the two attributes
    // is written.
    if (!signe.SuperposText.empty()) {
        attributs += valeur(u"tesssuptxt", signe.SuperposText);
    } else if (signe.Superposition != fsNone) {
        attributs +=
            valeur(u"tesssup", membre(TypeInfo<TypeTessFontSuperposition>(), signe.Superposition));
    }
    if (signe.SuperposClr != fcNone) {
        attributs +=
            valeur(u"tesssupclr", membre(TypeInfo<TypeTessFontColor>(), signe.SuperposClr));
    }
    // Only the first full-frame entry is written, and only once it is initialised; emptiness is
    // tested first because front() on an empty vector is undefined.
    if (!AInfo.FullFrameSuperpositionInfo.empty() &&
        AInfo.FullFrameSuperpositionInfo.front().FFInitialized()) {
        const TypeFullFrameSuperpositionInfoChar& cadre = AInfo.FullFrameSuperpositionInfo.front();
        attributs += valeur(u"fftesscode", cadre.FullFrameCharsString());
        if (cadre.Ratio != rGrand) {
            attributs += valeur(u"fftessratio", membre(TypeInfo<TypeTessFontRatio>(), cadre.Ratio));
        }
        if (cadre.TessFontColor != fcNone) {
            attributs +=
                valeur(u"fftessclr", membre(TypeInfo<TypeTessFontColor>(), cadre.TessFontColor));
        }
        if (cadre.Detoure) {
            attributs += drapeau(u"fftessdtr");
        }
    }
    // AExtraStyle comes last in the style attribute, so by the CSS rules its declarations win over
    // those computed above for the same property. Each attribute already ends with a blank, hence
    // none before "tesscode".
    return Format(u"%s%s=\"%s\" style=\"%s%s\"",
                  {attributs, u"tesscode"sv, AInfo.CharsString(), style, AExtraStyle});
}

String BaliseTessFont(const TypeInfoChar& AInfo, const String& ATitle, int AFontSize,
                      const String& AExtraStyle, const String& AExtraAttributes) {
    return Format(u"<%s %s %s/>",
                  {u"tessfont"sv, AttributsTessFont(AInfo, ATitle, AFontSize, AExtraStyle),
                   AExtraAttributes});
}

String BaliseTessFontCode(Char ACode, TColor AColor, const String& ATitle, int AFontSize,
                          const String& AExtraStyle) {
    TypeInfoChar info;
    info.CreateBasic(ACode, AColor, efsNormal, rNormal);
    return BaliseTessFont(info, ATitle, AFontSize, AExtraStyle, String());
}

// Writes the mark, the size in brackets, then the text; an empty text stays empty and unmarked.
// The brackets are always written, so a text that itself begins with "[" survives
// RetirerMarqueHtml: with size 9, "[a]b" follows the mark as "[9][a]b" and only "[9]" is removed.
String MarquerHtml(const String& AText, int AFontSize) {
    if (AText.empty()) {
        return {};
    }
    return String(kMarqueHtml) + Format(u"%s%d%s", {u"["sv, AFontSize, u"]"sv}) + AText;
}

bool EstMarqueHtml(const String& AText) {
    return std::u16string_view(AText).starts_with(kMarqueHtml);
}

// AFontSize is set on every path, to ADefaultSize unless a nonzero number is read. Unmarked text
// is returned unchanged.
String RetirerMarqueHtml(const String& AText, int& AFontSize, int ADefaultSize) {
    AFontSize = ADefaultSize;
    if (!EstMarqueHtml(AText)) {
        return AText;
    }
    const size_t longueur = std::u16string_view(kMarqueHtml).size();
    if (AText.size() <= longueur || AText[longueur] != u'[') {
        return AText.substr(longueur);
    }
    const size_t fin = AText.find(u']', longueur + 1);
    // An opening bracket that is never closed leaves the whole text as it was, mark included.
    if (fin == String::npos) {
        return AText;
    }
    int32_t taille = 0;
    // A size that is not a number, or is 0, keeps the default, but its brackets are still removed
    // with the mark.
    if (TryStrToInt(std::u16string_view(AText).substr(longueur + 1, fin - longueur - 1), taille) &&
        taille != 0) {
        AFontSize = taille;
    }
    return AText.substr(fin + 1);
}

namespace {

bool CaractereDeNomEntite(Char c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'#' || c == u'$';
}

} // namespace

// An "&" that does not start a reference ("&name;" or "&#number;") is kept as a literal
// ampersand, so that "A & B" stays itself instead of failing the decoding of its whole run.
String ProtegerEsperluettesNues(const String& ATexte) {
    size_t p = ATexte.find(u'&');
    if (p == String::npos) return ATexte;
    String r;
    r.reserve(ATexte.size() + 8);
    size_t debut = 0;
    while (p != String::npos) {
        size_t q = p + 1;
        while (q < ATexte.size() && CaractereDeNomEntite(ATexte[q]))
            ++q;
        // Judged by form alone: at least one name character, then ";". The name is not looked up,
        // so "&T;" is left as it is, while in "A & B" the blank follows at once and the result is
        // "A &amp; B".
        const bool reference = q > p + 1 && q < ATexte.size() && ATexte[q] == u';';
        r.append(ATexte, debut, p + 1 - debut);
        if (!reference) r += u"amp;";
        debut = p + 1;
        // Resume at the first character that cannot belong to this name: each character is
        // examined a bounded number of times.
        p = ATexte.find(u'&', q == p + 1 ? p + 1 : q);
    }
    r.append(ATexte, debut, String::npos);
    return r;
}

namespace {

bool EstLettreOuChiffreAscii(Char c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool EstChiffreEn(Char c, bool AHexa) {
    return (c >= u'0' && c <= u'9') ||
           (AHexa && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
}

// "#", an optional "x", digits, ";" from APos (just after the "&"): the character, U+FFFD for a
// number that names none; false when the text there is no numeric reference. AFin: after ";".
bool LireReferenceNumerique(std::u16string_view ATexte, size_t APos, String& AResultat,
                            size_t& AFin) {
    // APos is the index of the "#" itself, so reading starts one further.
    size_t i = APos + 1;
    const bool hexa = i < ATexte.size() && (ATexte[i] == u'x' || ATexte[i] == u'X');
    if (hexa) ++i;
    const size_t debut = i;
    uint32_t code = 0;
    while (i < ATexte.size() && EstChiffreEn(ATexte[i], hexa)) {
        const Char c = ATexte[i++];
        // EstChiffreEn has already accepted c, so anything above "9" is a hexadecimal letter.
        // Setting bit 0x20 makes it lower case: "A" and "a" both give 10, and "&#x4A;" gives 4 *
        // 16 + 10 = 74, the letter J.
        const uint32_t chiffre = c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10;
        // Past U+10FFFF the value no longer matters: it stays above.
        if (code <= 0x10FFFF) code = code * (hexa ? 16 : 10) + chiffre;
    }
    // Refuses "&#;", "&#x;" and a number without its semicolon. AResultat and AFin are still
    // untouched here, and the caller then writes the ampersand itself.
    if (i == debut || i >= ATexte.size() || ATexte[i] != u';') return false;
    AFin = i + 1;
    if (code == 0 || !EntiteSgml::EstCaractereValide(code))
        AResultat += u'\uFFFD';
    else
        AResultat += EntiteSgml::CaractereDeCode(code);
    return true;
}

// A name of letters and digits then ";" from APos, known to the table.
bool LireReferenceNommee(std::u16string_view ATexte, size_t APos, const TEntitesSgml* AEntites,
                         String& AResultat, size_t& AFin) {
    size_t i = APos;
    while (i < ATexte.size() && EstLettreOuChiffreAscii(ATexte[i]))
        ++i;
    // Without a table no name is known and the reference stays as text. On each failure of this
    // function nothing has been added to AResultat.
    if (i == APos || i >= ATexte.size() || ATexte[i] != u';' || AEntites == nullptr) return false;
    Ref<IEntiteSgml> entite;
    if (!AEntites->TryChercherEntiteParNom(String(ATexte.substr(APos, i - APos)), entite))
        return false;
    const uint32_t code = entite->GetCode();
    if (!EntiteSgml::EstCaractereValide(code)) return false;
    AFin = i + 1;
    AResultat += EntiteSgml::CaractereDeCode(code);
    return true;
}

} // namespace

// Decodes each reference on its own: one that cannot be read stays as written and does not affect
// the others. Decoded text is not read again, so with a table that knows "amp", "&amp;lt;" gives
// "&lt;" and not "<".
String DecoderReferences(std::u16string_view ATexte, const TEntitesSgml* AEntites) {
    size_t p = ATexte.find(u'&');
    if (p == std::u16string_view::npos) return String(ATexte);
    String r;
    r.reserve(ATexte.size());
    size_t debut = 0;
    while (p != std::u16string_view::npos) {
        r.append(ATexte.substr(debut, p - debut));
        size_t fin = 0;
        const bool lue = p + 1 < ATexte.size() && ATexte[p + 1] == u'#'
                             ? LireReferenceNumerique(ATexte, p + 1, r, fin)
                             : LireReferenceNommee(ATexte, p + 1, AEntites, r, fin);
        // Only the ampersand is consumed, so a reference starting right after it is still found:
        // "&&#65;" gives "&A".
        if (!lue) {
            r += u'&';
            fin = p + 1;
        }
        debut = fin;
        p = ATexte.find(u'&', debut);
    }
    r.append(ATexte.substr(debut));
    return r;
}

String HtmlVersTexte(const String& AText) {
    // Built on the first call and reused afterwards. The listed tags are not kept as tags:
    // RetirerBalises puts a blank in their place, while the others vanish without a trace.
    static const std::vector<String> gardees(KtHtmlVocabulaire::BalisesGardeesTexte.begin(),
                                             KtHtmlVocabulaire::BalisesGardeesTexte.end());
    return RetirerBalises(AText, gardees, u" ");
}

String RetirerBalises(const String& AText, const std::vector<String>& AKeptTags,
                      const String& AReplacement) {
    // Each search resumes after the text written in place of the last tag, so what follows a
    // tag is still the source's: the result is written in one pass, not by replacing in place
    // (a text of many tags would cost its length per tag).
    const std::u16string_view source(AText);
    String texte;
    size_t depuis = 0;
    try {
        texte.reserve(AText.size());
        for (;;) {
            // A "<" without a later ">" ends the loop, and the text from there on is kept. The
            // first ">" closes the tag, even inside a quoted attribute value.
            const size_t debut = source.find(u'<', depuis);
            if (debut == String::npos) {
                break;
            }
            const size_t fin = source.find(u'>', debut + 1);
            if (fin == String::npos) {
                break;
            }
            // Only the six characters after "<" are compared, by prefix and with case: a longer
            // entry in AKeptTags can never match, and "b" would match "<br>" as well as "<body>".
            const std::u16string_view tete = source.substr(debut + 1, 6);
            bool gardee = false;
            // fin is a valid index, so the unsigned subtraction cannot wrap. A tag followed by
            // fewer than seven characters is removed without a replacement.
            if (source.size() - (fin + 1) >= 7) {
                for (const String& g : AKeptTags) {
                    if (tete.starts_with(g)) {
                        gardee = true;
                        break;
                    }
                }
            }
            texte.append(source.substr(depuis, debut - depuis));
            // Moved up to the tag before the replacement is added: if that step throws, the append
            // after the loop resumes at the tag, and the text already copied is neither lost nor
            // doubled.
            depuis = debut;
            if (gardee) {
                texte += AReplacement;
            }
            depuis = fin + 1;
        }
    } catch (const std::exception&) {
    }
    texte.append(source.substr(depuis));
    // Entities are decoded only after the tags are gone, so an escaped "&lt;b&gt;" ends as the
    // visible text "<b>" and is not removed as a tag. Bare ampersands are protected first because
    // one of them would make the decoding of the run fail.
    texte = FragmentSgml::DecoderEntites(ProtegerEsperluettesNues(texte),
                                         TEntitesHtmlParDefaut::GetEntitesHtml(), false);
    // Done before the trim, so that non-breaking spaces at either end are removed like ordinary
    // ones.
    for (Char& c : texte) {
        if (c == u'\u00A0') {
            c = u' ';
        }
    }
    return String(Trim(texte));
}

String ReduireEspaces(const String& AText) {
    if (AText.empty()) {
        return {};
    }
    String r = String(Trim(AText));
    // The empty set removes no character; the call is made only for its merging of spaces. Tabs
    // and line ends inside the text therefore stay.
    RetirerCaracteres(r, String(), false);
    return r;
}

} // namespace KtHTMLUtils
