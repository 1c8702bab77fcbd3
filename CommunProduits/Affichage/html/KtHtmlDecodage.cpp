/*
 * Turns the text of an HTML tag into fields of a content node. DecodeTagAttributes scans the tag,
 * looks each name up in the KtHtmlVocabulaire tables and calls the node's DecodeAttribute once for
 * an accepted attribute, or once per declaration for a style. The node methods then switch on the
 * table position, and style declarations go on to DecodeStyleProperty, which tries one property
 * family after another. The value parsers near the top serve both paths. Host objects are found by
 * number in a registry, so they have to be registered before the tag that refers to them is
 * decoded.
 */
#include "CommunProduits/Affichage/html/KtHtmlDecodage.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "CommunProduits/Affichage/html/KtHtmlContenu.h"
#include "CommunProduits/Affichage/html/KtHtmlVocabulaire.h"
#include "platform/rtl/Arrondi.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/ModulesRessources.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/ImagesJpeg.h"
#include "platform/vcl/ImagesWic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace KtHtmlDecodage {

namespace {

bool EstChiffre(Char c) {
    return c >= u'0' && c <= u'9';
}

// Saturates instead of wrapping: 2147483648 becomes 2147483647, so a huge number in the HTML never
// changes sign on its way to 32 bits.
int32_t Borne(int64_t AValeur) {
    if (AValeur > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (AValeur < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(AValeur);
}

// The self-comparison is false only for NaN, which gives 0. The clamp has to come before the cast,
// because converting a double outside the integer's range is undefined behaviour. Truncation is
// toward zero: 2.9 gives 2 and -2.9 gives -2.
int32_t Tronquer(double AValeur) {
    if (!(AValeur == AValeur)) return 0;
    return Borne(int64_t(std::trunc(std::clamp(AValeur, -2147483648.0, 2147483647.0))));
}

// The parts of a text between spaces, empty parts dropped.
std::vector<std::u16string_view> Parties(std::u16string_view ATexte) {
    // The parts are views into ATexte, so they are valid only as long as the caller's text is. No
    // part is empty, and LireBordure relies on that when it reads the first character of each.
    std::vector<std::u16string_view> parties;
    size_t i = 0;
    while (i < ATexte.size()) {
        while (i < ATexte.size() && ATexte[i] == u' ')
            ++i;
        const size_t debut = i;
        while (i < ATexte.size() && ATexte[i] != u' ')
            ++i;
        if (i > debut) parties.push_back(ATexte.substr(debut, i - debut));
    }
    return parties;
}

} // namespace

// --- scanning primitives ------------------------------------------------------------------

bool AtTextEnd(const Char* P) {
    return *P == 0;
}

// Stays on the terminating zero, so repeated calls at the end of a zero-terminated text are
// harmless.
const Char* NextChar(const Char* P) {
    return *P == 0 ? P : P + 1;
}

// Landing exactly on AEnd does not count as passed; only a position beyond it does.
const Char* NextCharBounded(const Char* P, const Char* AEnd, bool& APassed) {
    P = NextChar(P);
    APassed = P > AEnd;
    return P;
}

String TextBetween(const Char* AFrom, const Char* ATo) {
    if (!AFrom || !ATo || AFrom >= ATo) return String();
    return String(AFrom, size_t(ATo - AFrom));
}

// P is left on the delimiter, not after it. When no delimiter is found, P moves to the terminating
// zero and the text read is dropped. An empty result therefore has two meanings, and only the
// character at P tells an empty token from a missing delimiter.
String ReadTokenUntil(const Char*& P, std::u16string_view ASet) {
    const Char* debut = P;
    const Char* q = P;
    while (*q != 0 && ASet.find(*q) == std::u16string_view::npos)
        ++q;
    if (*q == 0) {
        P = q;
        return String();
    }
    P = q;
    return String(debut, size_t(q - debut));
}

// --- value parsers ------------------------------------------------------------------------

int32_t ParseInteger(std::u16string_view AText, int32_t AReference) {
    // A whole integer text as the run time reads it ("x1F", " $10" included).
    int32_t entier = 0;
    // Tried first on the whole text. What follows handles a number with something after it, such
    // as "12px", by reading only its start.
    if (TryStrToInt(AText, entier)) return entier;
    size_t i = 0;
    while (i < AText.size() && (AText[i] == u' ' || AText[i] == u'\t'))
        ++i;
    if (i >= AText.size()) return 0;
    bool negatif = false;
    if (AText[i] == u'+' || AText[i] == u'-') {
        negatif = AText[i] == u'-';
        ++i;
    } else if (!EstChiffre(AText[i])) {
        // Only a digit or a sign starts the leading number of a longer text.
        return 0;
    }
    // Decimal digits, or hexadecimal ones after "$" or "0x", as Val reads them.
    int base = 10;
    // The base mark comes after an optional sign, so "-$10px" gives -16. The second test looks one
    // character ahead and needs the bound on i + 1.
    if (i < AText.size() && AText[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < AText.size() && AText[i] == u'0' &&
               (AText[i + 1] == u'x' || AText[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Saturated: a number too large for the type stays at its largest value.
    uint64_t magnitude = 0;
    // The limit is 2 to the 31st, one more than the largest positive int32_t, so that the smallest
    // negative value can still be reached. A positive number at the limit is brought to 2147483647
    // by Borne just below. The position i is left after the digits, where the percent test needs
    // it.
    plateforme::LireNaturelEn(
        AText, i, {.Hexadecimal = base == 16, .Maximum = uint64_t(1) << 31, .Saturer = true},
        magnitude);
    const auto n = static_cast<int64_t>(magnitude);
    int32_t valeur = Borne(negatif ? -n : n);
    // A percentage is taken of AReference: "50%" with a reference of 300 gives 150. With a
    // reference of 100 the number comes back as it is, which ParseLength uses. The sign must
    // follow the digits at once: "12.5%" stops at the point and gives 12.
    if (i < AText.size() && AText[i] == u'%') valeur = MulDiv(valeur, AReference, 100);
    // Keeps the sign written in the text even when the reference is negative: "-50%" of -200 comes
    // out as 100 and is turned into -100.
    if (negatif && valeur > 0) valeur = -valeur;
    return valeur;
}

// The sign is dropped, so "-3" reads as 3. The reference is 0, so a percentage gives 0. The
// smallest int32_t has no positive counterpart, and negating it would overflow, hence the separate
// case.
int32_t ParseAbsInteger(std::u16string_view AText) {
    const int32_t n = ParseInteger(AText, 0);
    return n == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max()
                                                    : (n < 0 ? -n : n);
}

// The unit is what follows the last digit, compared exactly after lower-casing: "1.5PX" gives
// "px". A text without digits is compared whole. A space between number and unit, or an unknown
// unit such as "em", gives puNotDefined.
TypeParamUnit LengthUnit(std::u16string_view AText) {
    size_t dernier = std::u16string_view::npos;
    for (size_t i = 0; i < AText.size(); ++i)
        if (EstChiffre(AText[i])) dernier = i;
    const String unite = plateforme::MinusculesAscii(
        dernier == std::u16string_view::npos ? AText : AText.substr(dernier + 1));
    if (unite == u"pt") return puPt;
    if (unite == u"px") return puPx;
    if (unite == u"%") return puPerCent;
    return puNotDefined;
}

// Writes at most one of the two outputs and leaves the other alone, so callers preload both with
// the values to keep. Only the leading whole number counts: "1.5px" is read as 1. The unit is
// returned even when nothing was written.
TypeParamUnit ParseLength(std::u16string_view AText, double ARatio, int32_t& APixels,
                          int32_t& APercent, bool AAcceptBare) {
    const TypeParamUnit unite = LengthUnit(AText);
    const int32_t n = ParseInteger(AText, 100);
    switch (unite) {
    case puPt:
        // A point is 1/72 inch and a pixel 1/96 inch: "12pt" at a ratio of 1 gives 12 * 96 / 72 =
        // 16 pixels.
        APixels = BornerLongueur(Tronquer(double(n) * ARatio * 96.0 / 72.0));
        break;
    case puPx:
        APixels = BornerLongueur(Tronquer(double(n) * ARatio));
        break;
    case puPerCent:
        APercent = BornerLongueur(n);
        break;
    case puNotDefined:
        // Covers a number without unit and one with an unknown unit alike. It is taken as pixels
        // without ARatio, unlike "px" and "pt".
        if (AAcceptBare) APixels = BornerLongueur(n);
        break;
    }
    return unite;
}

// Text that cannot be read gives 0, which callers cannot tell from a written zero. A comma is
// accepted as decimal separator.
double ParseFloat(std::u16string_view AText) {
    double valeur = 0;
    const plateforme::TSyntaxeReel syntaxe{.Blancs = plateforme::TBlancsReel::Controles,
                                           .AutreSeparateur = u',',
                                           .PlusAvantMoins = true};
    return plateforme::LireReel(AText, syntaxe, valeur) ? valeur : 0;
}

bool ParseBoxValues(std::u16string_view AText, double ARatio, TBorderPixels& APixels,
                    TRect& APercent) {
    // Both outputs are reset before reading, so a blank text returns false with zeros and never
    // keeps earlier values. LireBoitePositive passes temporaries for that reason.
    APixels = {0, 0, 0, 0};
    APercent = TRect();
    const auto parties = Parties(AText);
    if (parties.empty()) return false;
    // A single value goes to all four sides: "5px" at a ratio of 1 gives 5 pixels everywhere, and
    // "5%" gives 5 percent everywhere with 0 pixels.
    if (parties.size() == 1) {
        int32_t pixels = 0, pourcent = 0;
        ParseLength(parties[0], ARatio, pixels, pourcent, true);
        APixels = {pixels, pixels, pixels, pixels};
        APercent = TRect{pourcent, pourcent, pourcent, pourcent};
        return true;
    }
    // Top, right, bottom, left; the percent rectangle is (Left, Top, Right, Bottom).
    const TypeBorder cotes[4] = {bTop, bRight, bBottom, bLeft};
    int32_t* pourcents[4] = {&APercent.Top, &APercent.Right, &APercent.Bottom, &APercent.Left};
    // cotes and pourcents are walked together and must stay in the same side order. Parts after
    // the fourth are ignored.
    for (size_t i = 0; i < parties.size() && i < 4; ++i)
        ParseLength(parties[i], ARatio, APixels[cotes[i]], *pourcents[i], true);
    return true;
}

// The case numbers are positions in MotsStylesBordure, so a change in that table's order has to be
// made here too. AStyle is untouched when the word is unknown, and LireBordure uses the result to
// tell a style word from a color.
bool ParseBorderStyle(std::u16string_view AWord, TPenStyle& AStyle) {
    switch (KtHtmlVocabulaire::Position(KtHtmlVocabulaire::MotsStylesBordure, AWord)) {
    case 0:
        AStyle = psDot;
        return true;
    case 1:
        AStyle = psDash;
        return true;
    // These styles have no pen of their own here and are all drawn as a solid line.
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        AStyle = psSolid;
        return true;
    case 8:
    case 9:
        AStyle = psClear;
        return true;
    default:
        return false;
    }
}

namespace {

// The shorthand's three values; ALargeurNue says what a width without unit gives: false
// leaves the width unchanged, true takes the number as pixels.
bool LireBordure(std::u16string_view AText, double ARatio, bool ALargeurNue, int32_t& AWidth,
                 TPenStyle& AStyle, TColor& AColor) {
    // The three values may come in any order. The width is found first and removed, then the
    // style, and what is left is searched for a color. "red 2px" thus gives a width of 2 at a
    // ratio of 1, a solid line, and the color read from "red".
    auto parties = Parties(AText);
    size_t iLargeur = parties.size();
    // The width is the first part that begins with a digit. A part such as "-2px" begins with a
    // sign and is not taken as one.
    for (size_t i = 0; i < parties.size(); ++i)
        if (EstChiffre(parties[i][0])) {
            iLargeur = i;
            break;
        }
    // Without a width nothing has been written yet, so the caller's three values are still intact.
    if (iLargeur == parties.size()) return false;
    // Only there to receive a percentage: a border has no percent width, so "5%" leaves AWidth as
    // the caller set it.
    int32_t pourcent = 0;
    if (ParseLength(parties[iLargeur], ARatio, AWidth, pourcent, false) == puNotDefined &&
        ALargeurNue)
        AWidth = BornerLongueur(ParseInteger(parties[iLargeur], 100));
    parties.erase(parties.begin() + std::ptrdiff_t(iLargeur));

    // Set before the search, so that a border with only a width is solid. ParseBorderStyle writes
    // to a local, which keeps this default when no word matches.
    AStyle = psSolid;
    for (size_t i = 0; i < parties.size(); ++i) {
        TPenStyle style;
        if (ParseBorderStyle(parties[i], style)) {
            AStyle = style;
            // Erasing invalidates the positions after i, which does no harm because the loop ends
            // at once.
            parties.erase(parties.begin() + std::ptrdiff_t(i));
            break;
        }
    }
    AColor = KtJeuxCouleurs::CouleurTrait();
    for (const auto partie : parties) {
        TColor couleur;
        if (KtHTMLUtils::LireCouleur(String(partie), couleur, clNone)) {
            AColor = couleur;
            break;
        }
        // Without "(" the word went to the hexadecimal reader, whose refusal is a conversion
        // error: it ends the search. A refused function form does not.
        if (partie.find(u'(') == std::u16string_view::npos) break;
    }
    return true;
}

} // namespace

// A width without unit leaves AWidth as it was, though style and color are still set. A false
// result means that none of the three was changed.
bool ParseBorderShorthand(std::u16string_view AText, double ARatio, int32_t& AWidth,
                          TPenStyle& AStyle, TColor& AColor) {
    return LireBordure(AText, ARatio, false, AWidth, AStyle, AColor);
}

// Always writes all four sides, unlike ParseBorderShorthand. A text without a width, such as
// "none", clears the border, and a bare number such as "2" is taken as 2 pixels.
void ParseBorderAll(std::u16string_view AText, double ARatio, TBorderPixels& AWidths,
                    TBorderStyles& AStyles, TBorderColors& AColors) {
    // Starting from 0 matters when the width is a percentage: LireBordure succeeds without writing
    // it, and the sides get 0.
    int32_t largeur = 0;
    TPenStyle style = psClear;
    TColor couleur = clNone;
    if (LireBordure(AText, ARatio, true, largeur, style, couleur)) {
        AWidths = {largeur, largeur, largeur, largeur};
        AStyles = {style, style, style, style};
        AColors = {couleur, couleur, couleur, couleur};
    } else {
        AWidths = {0, 0, 0, 0};
        AStyles = {psClear, psClear, psClear, psClear};
        AColors = {clNone, clNone, clNone, clNone};
    }
}

// --- images of data URIs ------------------------------------------------------------------

bool ChargerImageData(THtmlInLine* AImg, std::u16string_view ASource) {
    // The checks run from cheap to costly: prefix, text length, decoded length, header size, the
    // document's total, and only then the real decoding. Each failure returns false without giving
    // the node a picture.
    if (!AImg) return false;
    // Line breaks are removed from a copy, since a long data URI may be wrapped. This comes before
    // the prefix test, so a break inside the prefix does not hide it.
    String source(ASource);
    source.erase(std::remove_if(source.begin(), source.end(),
                                [](Char c) { return c == u'\r' || c == u'\n'; }),
                 source.end());
    int genre = -1;
    for (size_t i = 0; i < KtHtmlVocabulaire::PrefixesImagesData.size(); ++i)
        if (std::u16string_view(source).starts_with(KtHtmlVocabulaire::PrefixesImagesData[i])) {
            genre = int(i);
            break;
        }
    // Metafiles are refused: their records would be played back as drawing commands.
    if (genre < 0 || genre >= 5) return false;
    const std::u16string_view base64 = std::u16string_view(source).substr(
        KtHtmlVocabulaire::PrefixesImagesData[size_t(genre)].size());
    // Capped before anything is decoded: four characters give at most three bytes.
    if (base64.size() / 4 * 3 > kOctetsMaxImageHtml) return false;
    std::vector<uint8_t> octets;
    // The length is tested again after decoding because the estimate above divides first and drops
    // a remainder of up to three characters.
    if (!plateforme::DecoderBase64(base64, octets) || octets.empty() ||
        octets.size() > kOctetsMaxImageHtml)
        return false;
    std::string format;
    int32_t largeur = 0, hauteur = 0;
    // The size comes from the header alone, before memory for the pixels is needed. The product is
    // taken in 64 bits, so that two large sides cannot overflow and slip under the limit.
    if (!plateforme::LireEnteteImage(octets.data(), octets.size(), format, largeur, hauteur) ||
        largeur <= 0 || hauteur <= 0 || largeur > kCoteMaxImageHtml ||
        hauteur > kCoteMaxImageHtml || int64_t(largeur) * hauteur > kPixelsMaxImageHtml)
        return false;
    // The document's pictures together, counted before decoding from the header's size.
    const int64_t pixels = int64_t(largeur) * hauteur;
    TDocumentHtmlBase* document = AImg->FDocument;
    // A node without a document is held only to the limits for a single picture.
    if (document != nullptr && document->FPixelsImages + pixels > kPixelsMaxImagesDocumentHtml)
        return false;
    // Only the five formats of the data URIs reach a decoder, whatever else Qt can read.
    const bool bmp = genre == 4;
    // A bitmap prefix requires bitmap bytes. Under the other four prefixes the bytes may be any of
    // the five formats and need not match the prefix.
    if (format != "bmp" &&
        (bmp || (format != "png" && format != "jpeg" && format != "gif" && format != "tiff")))
        return false;
    TMemoryStream flux;
    flux.WriteBuffer(octets.data(), int64_t(octets.size()));
    // Writing leaves the position at the end, and the decoder would find nothing to read without
    // this.
    flux.SetPosition(0);
    try {
        if (genre == 4) {
            auto bmp = std::make_unique<TBitmap>();
            bmp->LoadFromStream(&flux);
            if (bmp->Width() == 0 || bmp->Height() == 0) return false;
            bmp->SetTransparent(true);
            // The node takes ownership only after the picture has loaded and has a size, so a
            // failed load leaves an earlier picture in place.
            AImg->InlineRareEcrit().FBmp = std::move(bmp);
        } else {
            auto wic = std::make_unique<TWICImage>();
            wic->LoadFromStream(&flux);
            if (wic->Width() == 0 || wic->Height() == 0) return false;
            AImg->InlineRareEcrit().FWicImg = std::move(wic);
        }
    } catch (const Exception&) {
        // A picture that the decoder refuses must not stop the parsing of the document, so the
        // exception becomes a plain false.
        return false;
    }
    // Counted only on success, so refused pictures use up none of the document's allowance.
    if (document != nullptr) document->FPixelsImages += pixels;
    return true;
}

// --- objects of the host ------------------------------------------------------------------

namespace {
// Created on first use, so registering works even during the initialisation of other static
// objects. The map does not own the objects: the host has to withdraw a number before it destroys
// the object. There is no lock, so calls from several threads have to be serialised by the
// callers.
std::unordered_map<uint64_t, TObject*>& Registre() {
    static std::unordered_map<uint64_t, TObject*> registre;
    return registre;
}
} // namespace

// Registering a number again replaces its object, and a null object removes the entry, so
// ObjetHote never finds a stored null.
void EnregistrerObjetHote(uint64_t ANumero, TObject* AObjet) {
    if (AObjet)
        Registre()[ANumero] = AObjet;
    else
        Registre().erase(ANumero);
}

void RetirerObjetHote(uint64_t ANumero) {
    Registre().erase(ANumero);
}

// Looks up with find rather than the index operator, which would add an entry for each unknown
// number met in a document.
TObject* ObjetHote(uint64_t ANumero) {
    const auto it = Registre().find(ANumero);
    return it == Registre().end() ? nullptr : it->second;
}

} // namespace KtHtmlDecodage

// --- the attribute list -------------------------------------------------------------------

namespace KtHtmlDecodage {

namespace {

// Positions in the attribute table.
enum : int {
    // These values index the Attributs and AttributsSansValeur tables and are what
    // PositionAttribut returns. An attribute added or moved in the tables must be moved here in
    // step, or values reach the wrong case.
    atId = 0,
    atStyle = 1,
    atTObject = 2,
    atHref = 3,
    atType = 4,
    atValue = 5,
    atBorder = 6,
    atChecked = 7,
    atDisabled = 8,
    atDown = 9,
    atReadOnly = 10,
    atName = 11,
    atTitle = 12,
    atRows = 13,
    atCols = 14,
    atMaxLength = 15,
    atSize = 16,
    atSrc = 17,
    atRowSpan = 18,
    atColSpan = 19,
    atClass = 20,
    atOnClick = 21,
    atOnMouseOver = 22,
    atOnMouseOut = 23,
    atHidden = 24,
    atCellPadding = 25,
    atResourceId = 26,
    atTessCode = 27,
    atTessSup = 28,
    atTessSupTxt = 29,
    atTessSupClr = 30,
    atTessDtrFr = 31,
    atTessDtrClr = 32,
    atTessBlcDs = 33,
    atFfTessCode = 34,
    atFfTessClr = 35,
    atFfTessRatio = 36,
    atFfTessDtr = 37,
    atOverrideFtSize = 38,
    atTag = 39
};

// The node's slot is called with the attribute text "name=value" and the value's bounds in
// it; a bare attribute is its name alone, with empty bounds at its end.
void Transmettre(THtmlContent* ANode, const String& AStyleName, int AAttribut,
                 std::u16string_view AValeur, bool ANue) {
    // AAttribut must be a valid table position. For a name of 4 characters and a value of 3 the
    // text has 8 characters and the bounds are 5 and 8; for the bare name both bounds are 4. The
    // name is written as the table spells it, so LireAttribut finds it again.
    String texte(KtHtmlVocabulaire::Attributs[size_t(AAttribut)]);
    if (!ANue) {
        texte += u'=';
        texte += AValeur;
    }
    const int fin = int(texte.size());
    const int debut = ANue ? fin : fin - int(AValeur.size());
    ANode->DecodeAttribute(AStyleName, texte, debut, fin);
}

// Only the space character separates here. A tab or a line break counts as part of a name or
// value.
bool EstBlanc(Char c) {
    return c == u' ';
}

// P on the opening quote; P is left after the closing quote (true), or on the ">" or the end
// that cut the value (false: the value is dropped).
bool DecodeAttributeValue(THtmlContent* ANode, int AAttribute, const Char*& P, const Char* AEnd) {
    P = NextChar(P); // the opening quote
    while (P < AEnd && EstBlanc(*P))
        ++P;
    // Any attribute but style is one value, handed on whole up to the closing quote. Spaces before
    // it have been skipped, spaces at its end are kept.
    if (AAttribute != atStyle) {
        const Char* debut = P;
        while (P < AEnd && *P != u'"' && *P != u'>' && *P != 0)
            ++P;
        if (P >= AEnd || *P != u'"') return false;
        Transmettre(ANode, String(), AAttribute, std::u16string_view(debut, size_t(P - debut)),
                    false);
        P = NextChar(P);
        return true;
    }
    // Each round hands on one declaration. For "color:red;width:5px" the node is called with color
    // and red, then with width and 5px. A semicolon before the closing quote leads to a round that
    // finds the quote at once and ends.
    for (;;) {
        while (P < AEnd && EstBlanc(*P))
            ++P;
        const Char* debut = P;
        while (P < AEnd && *P != u':' && *P != u'"' && *P != u'>' && *P != 0)
            ++P;
        // Declarations handed on in earlier rounds stay applied; only the one that was cut is
        // lost.
        if (P >= AEnd || *P == u'>' || *P == 0) return false;
        if (*P == u'"') {
            // A declaration without colon: handed on without property name (ignored).
            if (P > debut)
                Transmettre(ANode, String(), AAttribute,
                            std::u16string_view(debut, size_t(P - debut)), false);
            P = NextChar(P);
            return true;
        }
        // The trim removes spaces between the name and its colon; those before the name were
        // skipped above.
        const String nom =
            plateforme::MinusculesAscii(Trim(std::u16string_view(debut, size_t(P - debut))));
        P = NextChar(P); // the colon
        while (P < AEnd && EstBlanc(*P))
            ++P;
        const Char* valeur = P;
        while (P < AEnd && *P != u';' && *P != u'"' && *P != u'>' && *P != 0)
            ++P;
        if (P >= AEnd || *P == u'>' || *P == 0) return false;
        Transmettre(ANode, nom, AAttribute, std::u16string_view(valeur, size_t(P - valeur)), false);
        // Noted before P moves on, because afterwards the character that ended the value can no
        // longer be seen at P.
        const bool fin = *P == u'"';
        P = NextChar(P);
        if (fin) return true;
    }
}

// A name without value counts only where the table allows it; otherwise it is dropped and the node
// is not called. The test for a negative position has to come before the table access.
void DecodeBareAttribute(THtmlContent* ANode, int AAttribute) {
    if (AAttribute >= 0 && KtHtmlVocabulaire::AttributsSansValeur[size_t(AAttribute)])
        Transmettre(ANode, String(), AAttribute, {}, true);
}

} // namespace

// Attributes reach the node in the order of the text, so a later one acts on what earlier ones
// have set. AEnd has to lie past the ">": a bare name that runs right up to AEnd is not handed on.
void DecodeTagAttributes(THtmlContent* ANode, const Char* AStart, const Char* AEnd) {
    if (!ANode || !AStart || !AEnd) return;
    // The scan stays inside the tag: what follows its ">" is the document's text.
    const Char* P = AStart;
    while (P < AEnd && !AtTextEnd(P)) {
        if (EstBlanc(*P)) {
            ++P;
            continue;
        }
        const Char* debut = P;
        while (P < AEnd && *P != 0 && *P != u' ' && *P != u'/' && *P != u'=' && *P != u'>')
            ++P;
        // P stands on a separator such as "/" or "=". Stepping over it is what makes the loop
        // advance when no name was read.
        if (P == debut) {
            P = NextChar(P);
            continue;
        }
        const int attribut =
            KtHtmlVocabulaire::PositionAttribut(std::u16string_view(debut, size_t(P - debut)));
        if (attribut < 0 || P >= AEnd) {
            P = NextChar(P);
            continue;
        }
        if (*P == u'=') {
            P = NextChar(P);
            // No spaces around "=", no single quotes, no unquoted values: the tag ends here.
            if (P >= AEnd || *P != u'"') return;
            // Two quotes in a row: the node is not called, so the field keeps the value it had.
            if (P + 1 < AEnd && P[1] == u'"') {
                P += 2; // an empty value is ignored
                continue;
            }
            // False means that P stopped on the ">" or the end, so no attribute can follow in this
            // tag.
            if (!DecodeAttributeValue(ANode, attribut, P, AEnd)) return;
            continue;
        }
        // A slash ends a bare name only as part of "/>"; before anything else the name is dropped.
        if (*P == u' ' || *P == u'>' || (*P == u'/' && P + 1 < AEnd && P[1] == u'>'))
            DecodeBareAttribute(ANode, attribut);
        P = NextChar(P);
    }
}

} // namespace KtHtmlDecodage

// --- the node slots -----------------------------------------------------------------------

namespace {

using namespace KtHtmlDecodage;

// A node outside a document is decoded at its natural size.
double Ratio(const THtmlContent* ANode) {
    return ANode->FDocument ? double(ANode->FDocument->FontRatio) : 1.0;
}

// The name and the value of the slot's attribute text.
struct TAttributLu {
    // Stays negative for an unknown name, which no case of the node switches matches.
    int Position = -1;
    std::u16string_view Valeur;
};

// The value is a view into AAttribute and must not outlive it. It is cut by the bounds rather than
// at "=", and bounds outside the text leave it empty. Without "=" the whole text is the name.
TAttributLu LireAttribut(const String& AAttribute, int AStart, int AEnd) {
    TAttributLu lu;
    const size_t egal = AAttribute.find(u'=');
    const std::u16string_view nom = std::u16string_view(AAttribute).substr(0, egal);
    lu.Position = KtHtmlVocabulaire::PositionAttribut(nom);
    const int taille = int(AAttribute.size());
    if (AStart >= 0 && AStart <= AEnd && AEnd <= taille)
        lu.Valeur = std::u16string_view(AAttribute).substr(size_t(AStart), size_t(AEnd - AStart));
    return lu;
}

template <size_t N>
int PositionMot(const std::array<KtHtmlVocabulaire::Mot, N>& ATable, std::u16string_view AMot) {
    return KtHtmlVocabulaire::Position(ATable, AMot);
}

// &gt;, &lt; and &amp; back into characters in one pass (&quot; kept).
String DecoderUrl(std::u16string_view AValeur) {
    String resultat;
    resultat.reserve(AValeur.size());
    // One pass means that a replaced character is never read again: "&amp;gt;" becomes "&gt;" and
    // not ">".
    for (size_t i = 0; i < AValeur.size();) {
        const std::u16string_view reste = AValeur.substr(i);
        if (reste.starts_with(u"&gt;")) {
            resultat += u'>';
            i += 4;
        } else if (reste.starts_with(u"&lt;")) {
            resultat += u'<';
            i += 4;
        } else if (reste.starts_with(u"&amp;")) {
            resultat += u'&';
            i += 5;
        } else {
            resultat += AValeur[i++];
        }
    }
    return resultat;
}

// A member named by the value, case ignored; the previous one when none has that name.
template <class E>
void LireMembre(std::u16string_view AValeur, E& AMembre) {
    const int64_t v = plateforme::GetEnumValue(TypeInfo<E>(), AValeur);
    if (v >= 0) AMembre = E(v);
}

// Lists the types that accept a style attribute, so a new inline type refuses it until it is
// added. StyleBlockAdmis works the other way round and lists the types that refuse.
bool StyleInlineAdmis(TypeHtmlInLine AType) {
    switch (AType) {
    case hiSpan:
    case hiA:
    case hiHr:
    case hiInput:
    case hiSelect:
    case hiTextArea:
    case hiPre:
    case hiImg:
    case hiTessFont:
        return true;
    default:
        return false;
    }
}

bool StyleBlockAdmis(TypeHtmlBlock AType) {
    switch (AType) {
    case hbHead:
    case hbMeta:
    case hbScript:
    case hbLink:
    case hbCaption:
        return false;
    default:
        return true;
    }
}

// The name and the value are both lower-cased before they reach DecodeStyleProperty, so keywords
// there are compared in lower case and a font name arrives in lower case too. Unknown properties
// stop here.
void DecoderStyle(THtmlContent* ANode, const String& AStyleName, std::u16string_view AValeur) {
    if (KtHtmlVocabulaire::PositionProprieteCss(AStyleName) < 0) return;
    ANode->DecodeStyleProperty(plateforme::MinusculesAscii(AStyleName),
                               plateforme::MinusculesAscii(AValeur));
}

// Called after both href and class, because either may come first in the tag. Without a URL it
// does nothing, so the look is applied once the address is known and again when the class changes
// the kind of link.
void AspectLien(THtmlInLine* ANode) {
    if (ANode->FURL.empty()) return;
    KtHTMLUtils::StyleLien(ANode->FUrlType, ANode->FftStyles, ANode->FColors[fcsFont]);
    // Must follow StyleLien, since it replaces the font color for a link whose address starts with
    // "#".
    if (ANode->FURL[0] == u'#' && ANode->FDocument)
        ANode->FColors[fcsFont] = ANode->FDocument->DisabledTextColor();
}

// The picture of a resourceid: the PNG resource through the image cache, else the JPEG
// resource, else the bitmap resource; a name that has none of them gets the cache's shared
// fallback, which is not cached, so names from outside never grow the cache.
void ChargerImageRessource(THtmlInLine* ANode) {
    const String& nom = ANode->StyleRare().FResourceId;
    std::vector<uint16_t> langues;
    TKtPngImage* png = nullptr;
    // The test for the RCDATA resource decides the path. Without it, JPEG and bitmap are tried in
    // turn; a failed load shows as an exception, which is swallowed so that the next kind gets its
    // try.
    if (plateforme::LanguesRessource(KtPNGImage::ModuleRessources(), nom, RT_RCDATA, langues)) {
        png = dynamic_cast<TKtPngImage*>(I_GestionCacheImages::ImageConnueDuCache(nom));
    } else {
        try {
            ANode->InlineRareEcrit().FJpg.reset(KtPNGImage::ChargerJpegRessource(nom));
            return;
        } catch (const Exception&) {
        }
        try {
            ANode->InlineRareEcrit().FBmp.reset(KtPNGImage::ChargerBitmapRessource(nom));
            return;
        } catch (const Exception&) {
        }
        png = dynamic_cast<TKtPngImage*>(I_GestionCacheImages::ImageConnueDuCache(nom));
    }
    // FPng is a plain pointer to a picture the node does not own, unlike FJpg and FBmp. The cast
    // gives null when the cache returns another type, and the node then has no PNG.
    ANode->InlineRareEcrit().FPng = png;
    if (png && ANode->FDocument && ANode->FDocument->PrintMode()) {
        // Printers get the picture flattened over the document's background.
        auto bmp = std::make_unique<TBitmap>();
        png->InitTransparentBitmap(bmp.get(), ANode->FDocument->ColorBack());
        ANode->InlineRareEcrit().FBmp = std::move(bmp);
        // The PNG pointer is dropped once the flattened bitmap is in place, so the node holds only
        // one of the two.
        ANode->InlineRareEcrit().FPng = nullptr;
    }
}

// The result of LireCouleur is ignored on purpose: the variable already holds the default, which
// is passed along as well.
TColor CouleurLue(std::u16string_view AValeur, TColor ADefaut) {
    TColor couleur = ADefaut;
    KtHTMLUtils::LireCouleur(String(AValeur), couleur, ADefaut);
    return couleur;
}

} // namespace

// The part shared by inline and block nodes. Both overrides call it first and then look at the
// same attribute themselves, so a case may be handled at both levels, as with the class of a link.
void THtmlContent::DecodeAttribute(const String& AStyleName, const String& AAttribute, int AStart,
                                   int AEnd) {
    (void)AStyleName;
    const TAttributLu lu = LireAttribut(AAttribute, AStart, AEnd);
    const std::u16string_view v = lu.Valeur;
    switch (lu.Position) {
    case atId:
        StyleRareEcrit().FId = String(v);
        break;
    case atTObject: {
        // Only objects the host registered: the number is never taken for an address.
        uint64_t numero = 0;
        const plateforme::TSyntaxeEntier syntaxe{
            .BlancsEnTete = true, .Dollar = true, .ZeroX = true, .Hexadecimal = true};
        // A number that cannot be read or is not registered sets the node's data to null,
        // replacing any earlier one.
        SetNodeData(plateforme::LireNaturel(v, syntaxe, numero) ? ObjetHote(numero) : nullptr);
        break;
    }
    case atBorder: {
        // Zero, a percentage or unreadable text changes nothing, while "-2" counts as 2. At a
        // ratio of 1.5, "2" gives a solid border of 3 pixels on all sides.
        const int32_t n = ParseAbsInteger(v);
        if (n > 0) {
            const int32_t largeur = BornerLongueur(Tronquer(double(n) * Ratio(this)));
            StyleRareEcrit().FBorderPixels = {largeur, largeur, largeur, largeur};
            StyleRareEcrit().FBorderStyles = {psSolid, psSolid, psSolid, psSolid};
            const TColor trait = KtJeuxCouleurs::CouleurTrait();
            StyleRareEcrit().FBorderColors = {trait, trait, trait, trait};
        }
        break;
    }
    case atTitle:
        StyleRareEcrit().FTitle = String(v);
        break;
    case atClass:
        // Stored before the host's handler is called, which receives this string together with the
        // node.
        StyleRareEcrit().FClass = String(v);
        if (auto* document = dynamic_cast<THtmlDocument*>(FDocument);
            document && document->OnDecodeClass)
            document->OnDecodeClass(StyleRare().FClass, this);
        break;
    case atOnClick:
        StyleRareEcrit().FOnClick = String(v);
        break;
    case atOnMouseOver:
        StyleRareEcrit().FOnMouseOver = String(v);
        break;
    case atOnMouseOut:
        StyleRareEcrit().FOnMouseOut = String(v);
        break;
    case atHidden:
        // The mere presence of the attribute counts: any value handed on, even "false", hides the
        // node. The same holds for the flags checked, disabled, down and readonly.
        FHidden = true;
        break;
    case atOverrideFtSize:
        FOverrideFtSize = true;
        break;
    case atTag: {
        // A tag that is no number is ignored: HTML from outside must not stop the parse.
        int64_t n = 0;
        if (TryStrToInt64(v, n)) SetNodeTag(n);
        break;
    }
    default:
        break;
    }
}

namespace {

// The form fields' attributes; false when APosition is none of them.
bool DecoderAttributSaisie(THtmlInLine& ANoeud, int APosition, std::u16string_view AValeur) {
    switch (APosition) {
    case atValue:
        ANoeud.InlineRareEcrit().FValue = String(AValeur);
        // Cleared both here and when the maximum length changes, so that nothing kept for the old
        // value or the old limit remains.
        ANoeud.InlineRareEcrit().FMaxLValue.clear();
        return true;
    case atChecked:
        ANoeud.FChecked = true;
        return true;
    case atDisabled:
        ANoeud.FDisabled = true;
        return true;
    case atDown:
        ANoeud.FDown = true;
        return true;
    case atReadOnly:
        ANoeud.FReadOnly = true;
        return true;
    case atName:
        ANoeud.InlineRareEcrit().FName = String(AValeur);
        return true;
    case atRows:
        ANoeud.InlineRareEcrit().FRows = BornerLongueur(ParseAbsInteger(AValeur));
        return true;
    case atCols:
        ANoeud.InlineRareEcrit().FCols = BornerLongueur(ParseAbsInteger(AValeur));
        return true;
    case atMaxLength:
        // Unlike rows, columns and size, this is not passed through BornerLongueur; it is held
        // only to the range of int32_t.
        ANoeud.InlineRareEcrit().FMaxLength = ParseAbsInteger(AValeur);
        ANoeud.InlineRareEcrit().FMaxLValue.clear();
        return true;
    case atSize:
        ANoeud.InlineRareEcrit().FInputSize = BornerLongueur(ParseAbsInteger(AValeur));
        return true;
    default:
        return false;
    }
}

// The glyph font's attributes; false when APosition is none of them.
bool DecoderAttributTess(THtmlInLine& ANoeud, int APosition, std::u16string_view AValeur) {
    switch (APosition) {
    case atTessCode:
        // Only the first UTF-16 unit of the value is used; an empty value gives code 0.
        ANoeud.InlineRareEcrit().FTessCode =
            AValeur.empty() ? TypeCodeChar(0) : TypeCodeChar(AValeur[0]);
        return true;
    case atFfTessCode:
        ANoeud.InlineRareEcrit().FFullFrmTessCode =
            AValeur.empty() ? TypeCodeChar(0) : TypeCodeChar(AValeur[0]);
        return true;
    case atTessSup:
        // The value has to be the name of an enumeration member, not its number. An unknown name
        // leaves the field as it was.
        LireMembre(AValeur, ANoeud.InlineRareEcrit().FTessSuperPos);
        return true;
    case atTessSupClr:
        LireMembre(AValeur, ANoeud.InlineRareEcrit().FTessSupClr);
        return true;
    case atFfTessClr:
        LireMembre(AValeur, ANoeud.InlineRareEcrit().FFullFrmTessClr);
        return true;
    case atFfTessRatio:
        LireMembre(AValeur, ANoeud.InlineRareEcrit().FFullFrmTessRatio);
        return true;
    case atTessSupTxt:
        ANoeud.InlineRareEcrit().FTessStateText = String(AValeur);
        return true;
    case atTessDtrFr:
        ANoeud.InlineRareEcrit().FTessDetourForce = true;
        return true;
    case atTessBlcDs:
        ANoeud.InlineRareEcrit().FTessFontRondBlancEnDessous = true;
        return true;
    case atFfTessDtr:
        ANoeud.InlineRareEcrit().FFullFrmDetour = true;
        return true;
    case atTessDtrClr:
        ANoeud.InlineRareEcrit().FTessDetourColor = CouleurLue(AValeur, clNone);
        return true;
    default:
        return false;
    }
}

} // namespace

// The inherited method has to run first: the class case below reads FClass, which the base has
// just stored, and the host's class handler has then already been called.
void THtmlInLine::DecodeAttribute(const String& AStyleName, const String& AAttribute, int AStart,
                                  int AEnd) {
    THtmlContent::DecodeAttribute(AStyleName, AAttribute, AStart, AEnd);
    const TAttributLu lu = LireAttribut(AAttribute, AStart, AEnd);
    const std::u16string_view v = lu.Valeur;
    switch (lu.Position) {
    case atStyle:
        if (StyleInlineAdmis(FInLineType)) DecoderStyle(this, AStyleName, v);
        break;
    case atHref:
        if (FInLineType == hiA) {
            // The address is unescaped before AspectLien looks at its first character.
            FURL = DecoderUrl(v);
            AspectLien(this);
        }
        break;
    case atType:
        if (FInLineType == hiInput) {
            // The position is cast straight to the enumeration, so MotsTypeInput and
            // TypeInputAttribute must keep the same order.
            const int p = PositionMot(KtHtmlVocabulaire::MotsTypeInput, v);
            if (p >= 0) {
                FInputAttribute = TypeInputAttribute(p);
                // Right alignment is only a default: an alignment set earlier in the tag is kept,
                // and a later text-align replaces it.
                if (FHAlign == haInherit) FHAlign = haRight;
            }
        }
        break;
    case atSrc:
        // The result is not needed: when the picture is refused, decoding goes on with the next
        // attribute.
        if (FInLineType == hiImg) ChargerImageData(this, v);
        break;
    case atClass:
        if (FInLineType == hiA) {
            FUrlType = KtHTMLUtils::TypeUrlDeClasse(StyleRare().FClass);
            AspectLien(this);
        }
        break;
    case atResourceId:
        // Must be stored before the load, which takes the name from the node and not from a
        // parameter. It applies to every inline type, not to images alone.
        StyleRareEcrit().FResourceId = String(v);
        if (!StyleRare().FResourceId.empty()) ChargerImageRessource(this);
        break;
    default:
        // Each helper tells whether the position was its own, so the second runs only when the
        // first declined. Positions already handled by the base reach this point too and pass
        // through both without effect.
        if (!DecoderAttributSaisie(*this, lu.Position, v))
            DecoderAttributTess(*this, lu.Position, v);
        break;
    }
}

void THtmlBlock::DecodeAttribute(const String& AStyleName, const String& AAttribute, int AStart,
                                 int AEnd) {
    THtmlContent::DecodeAttribute(AStyleName, AAttribute, AStart, AEnd);
    const TAttributLu lu = LireAttribut(AAttribute, AStart, AEnd);
    const std::u16string_view v = lu.Valeur;
    switch (lu.Position) {
    case atStyle:
        if (StyleBlockAdmis(FBlockType)) DecoderStyle(this, AStyleName, v);
        break;
    case atType:
        if (FBlockType == hbUl) {
            const int p = PositionMot(KtHtmlVocabulaire::MotsTypeUl, v);
            // MotsTypeUl and TypeUlAttribute must stay in the same order; list-style-type uses the
            // same pair further down.
            if (p >= 0) FUlAttribute = TypeUlAttribute(p);
        } else if (FBlockType == hbOl) {
            const int p = PositionMot(KtHtmlVocabulaire::MotsTypeOl, v);
            if (p >= 0) FOlAttribute = TypeOlAttribute(p);
        }
        break;
    case atRowSpan: {
        const int32_t n = ParseAbsInteger(v);
        // Zero stands for no span: "1", "0" and unreadable text all give 0, while "3" gives 3. The
        // column span follows the same rule.
        FRowSpan = n <= 1 ? 0 : n;
        break;
    }
    case atColSpan: {
        const int32_t n = ParseAbsInteger(v);
        FColSpan = n <= 1 ? 0 : n;
        break;
    }
    case atCellPadding:
        FCellPadding = BornerLongueur(ParseAbsInteger(v));
        break;
    default:
        break;
    }
}

// --- style properties ---------------------------------------------------------------------

namespace {

// Positions in the CSS property table.
enum : int {
    // The order must match the CSS property table, whose positions are compared with these values.
    // In each group of four sides the order must also stay left, top, right, bottom without gaps,
    // because Cote works from the distance to the "-left" member.
    cssFontFamily = 0,
    cssFontSize,
    cssFontStyle,
    cssFontWeight,
    cssTextDecoration,
    cssTextAlign,
    cssVerticalAlign,
    cssLineHeight,
    cssColor,
    cssBackgroundColor,
    cssWidth,
    cssHeight,
    cssBorderWidth,
    cssBorderStyle,
    cssBorderColor,
    cssBorderRadius,
    cssOutlineWidth,
    cssOutlineStyle,
    cssOutlineColor,
    cssOutline,
    cssMargin,
    cssMarginLeft,
    cssMarginTop,
    cssMarginRight,
    cssMarginBottom,
    cssBorder,
    cssBorderLeft,
    cssBorderTop,
    cssBorderRight,
    cssBorderBottom,
    cssPadding,
    cssPaddingLeft,
    cssPaddingTop,
    cssPaddingRight,
    cssPaddingBottom,
    cssListStyleType,
    cssTextShadow,
    cssTransform,
    cssOverflow,
    cssTextOverflow,
    cssWhiteSpace
};

// The side of a "-left", "-top", "-right", "-bottom" property, from its offset in the table.
TypeBorder Cote(int ADecalage) {
    // ADecalage must be 0 to 3 and is not checked. For example, cssMarginRight - cssMarginLeft is
    // 2, which gives bRight.
    static constexpr TypeBorder cotes[4] = {bLeft, bTop, bRight, bBottom};
    return cotes[ADecalage];
}

// Returns a reference into ARect, so that a parser can write the side directly.
int32_t& CotePourcent(TRect& ARect, TypeBorder ACote) {
    switch (ACote) {
    case bLeft:
        return ARect.Left;
    case bTop:
        return ARect.Top;
    case bRight:
        return ARect.Right;
    default:
        return ARect.Bottom;
    }
}

void Couleurs4(TBorderColors& AColors, std::u16string_view AValeur, TColor ADefaut) {
    const TColor c = CouleurLue(AValeur, ADefaut);
    AColors = {c, c, c, c};
}

// The text up to the next space from APos (APos moved past that space).
std::u16string_view PartieSuivante(std::u16string_view AText, size_t& APos) {
    // Two spaces in a row give an empty part between them, unlike Parties, which drops it. At the
    // end of the text every further call gives an empty part.
    if (APos >= AText.size()) return {};
    const size_t espace = AText.find(u' ', APos);
    const size_t fin = espace == std::u16string_view::npos ? AText.size() : espace;
    const std::u16string_view partie = AText.substr(APos, fin - APos);
    APos = espace == std::u16string_view::npos ? AText.size() : espace + 1;
    return partie;
}

// --- style properties, by family: each tells whether APropriete was one of its own ----------

void DecoderTaillePolice(THtmlContent& ANoeud, std::u16string_view AValeur, double ARatio) {
    // InheritStyle has to come before the changes below: "smaller" and "larger" style words count
    // from the present FDeltaFtSize, and inheriting afterwards could undo what was read.
    ANoeud.InheritStyle();
    ANoeud.FAttrDecoded = true;
    const int mot = PositionMot(KtHtmlVocabulaire::MotsFontSize, AValeur);
    // The first seven words are fixed steps from -2 to 4: position 2 is the base size with 0,
    // position 3 gives 1. The next two move the present step by one.
    if (mot >= 0 && mot <= 6)
        ANoeud.FDeltaFtSize = mot - 2;
    else if (mot == 7)
        --ANoeud.FDeltaFtSize;
    else if (mot == 8)
        ++ANoeud.FDeltaFtSize;
    if (mot >= 0) return;
    // CSS allows no negative size: such a declaration is ignored.
    if (ParseInteger(AValeur, 100) < 0) return;
    switch (LengthUnit(AValeur)) {
    case puPt:
        // Points are stored as written, with the unit beside them, while pixels are already
        // multiplied by the ratio in ParseLength.
        ANoeud.FftSize = BornerLongueur(ParseAbsInteger(AValeur));
        ANoeud.FFtUnit = puPt;
        break;
    case puPx: {
        int32_t pixels = ANoeud.FftSize, pourcent = 0;
        ParseLength(AValeur, ARatio, pixels, pourcent, false);
        ANoeud.FftSize = pixels;
        ANoeud.FFtUnit = puPx;
        break;
    }
    default:
        ANoeud.FFtUnit = puNotDefined;
        break;
    }
}

void DecoderStylePolice(THtmlContent& ANoeud, std::u16string_view AValeur) {
    const int mot = PositionMot(KtHtmlVocabulaire::MotsFontStyle, AValeur);
    if (mot < 0) return;
    // The word's position is cast to the enumeration, so both must keep the same order. A value
    // outside the four tested below leaves the italic flag as it was.
    ANoeud.FFontStyle = TypeFontStyle(mot);
    if (ANoeud.FFontStyle == ftsItalic || ANoeud.FFontStyle == ftsOblique)
        ANoeud.FftStyles.Inclure(fsItalic);
    else if (ANoeud.FFontStyle == ftsNormal || ANoeud.FFontStyle == ftsNone)
        ANoeud.FftStyles.Exclure(fsItalic);
}

void DecoderGraisse(THtmlContent& ANoeud, std::u16string_view AValeur) {
    const int mot = PositionMot(KtHtmlVocabulaire::MotsFontWeight, AValeur);
    if (mot >= 0) {
        ANoeud.FFontWeight = TypeFontWeight(mot);
        if (ANoeud.FFontWeight == fwBold || ANoeud.FFontWeight == fwBolder)
            ANoeud.FftStyles.Inclure(fsBold);
        else if (ANoeud.FFontWeight == fwNormal || ANoeud.FFontWeight == fwLighter)
            ANoeud.FftStyles.Exclure(fsBold);
        return;
    }
    int32_t n = 0;
    if (!TryStrToInt(AValeur, n)) return;
    // Any number above 400 is bold: "500" gives fwBold, "400" and "300" give fwNormal. The weight
    // field and the font style flag are always changed together.
    ANoeud.FFontWeight = n > 400 ? fwBold : fwNormal;
    if (n > 400)
        ANoeud.FftStyles.Inclure(fsBold);
    else
        ANoeud.FftStyles.Exclure(fsBold);
}

void DecoderDecoration(THtmlContent& ANoeud, std::u16string_view AValeur) {
    const int mot = PositionMot(KtHtmlVocabulaire::MotsTextDecoration, AValeur);
    if (mot < 0) return;
    if (mot == 0) {
        ANoeud.FTextDeco = tdInherit;
        return;
    }
    // Each word sets its own bit, position 1 gives 2 and position 2 gives 4, and earlier bits are
    // kept, so successive declarations add up. The inherit mark has to go, since the node now has
    // a decoration of its own.
    ANoeud.FTextDeco = TypeTextDecorations((ANoeud.FTextDeco & ~tdInherit) | (1 << mot));
    if (mot == 1)
        ANoeud.FftStyles.Inclure(fsUnderline);
    else if (mot == 2)
        ANoeud.FftStyles.Inclure(fsStrikeOut);
    else {
        ANoeud.FftStyles.Exclure(fsUnderline);
        ANoeud.FftStyles.Exclure(fsStrikeOut);
    }
}

bool DecoderPolice(THtmlContent& ANoeud, int APropriete, std::u16string_view AValeur,
                   double ARatio) {
    switch (APropriete) {
    case cssFontFamily: {
        String nom;
        for (const Char c : AValeur)
            if (c != u'\'') nom += c;
        // Only the first family is kept: "'arial black', serif" gives "arial black" once the
        // apostrophes are gone.
        const size_t virgule = nom.find(u',');
        ANoeud.FftName = virgule == String::npos ? nom : nom.substr(0, virgule);
        return true;
    }
    case cssFontSize:
        DecoderTaillePolice(ANoeud, AValeur, ARatio);
        return true;
    case cssFontStyle:
        DecoderStylePolice(ANoeud, AValeur);
        return true;
    case cssFontWeight:
        DecoderGraisse(ANoeud, AValeur);
        return true;
    case cssTextDecoration:
        DecoderDecoration(ANoeud, AValeur);
        return true;
    default:
        return false;
    }
}

void DecoderOmbreTexte(THtmlContent& ANoeud, std::u16string_view AValeur) {
    if (AValeur.find(u"none") != std::u16string_view::npos) {
        ANoeud.FShadowText = SetOff;
        return;
    }
    ANoeud.FShadowText = SetOn;
    size_t pos = 0;
    const auto x = PartieSuivante(AValeur, pos);
    const auto y = PartieSuivante(AValeur, pos);
    const auto couleur = PartieSuivante(AValeur, pos);
    // ParseInteger reads the leading number and ignores the unit, so "2px" and "2" both give 2,
    // without scaling. A missing part is empty and gives 0, and negative offsets are allowed.
    ANoeud.StyleRareEcrit().FShadowSize.cx = BornerLongueur(ParseInteger(x, 0));
    ANoeud.StyleRareEcrit().FShadowSize.cy = BornerLongueur(ParseInteger(y, 0));
    ANoeud.StyleRareEcrit().FShadowClr = CouleurLue(Trim(couleur), clBlack);
}

// A keyword of ATable sets AChamp; any other word leaves it.
template <size_t N, typename T>
void LireMot(const std::array<KtHtmlVocabulaire::Mot, N>& ATable, std::u16string_view AValeur,
             T& AChamp) {
    // The cast requires the enumeration behind AChamp to follow the order of ATable.
    const int mot = PositionMot(ATable, AValeur);
    if (mot >= 0) AChamp = T(mot);
}

bool DecoderTexte(THtmlContent& ANoeud, int APropriete, std::u16string_view AValeur) {
    switch (APropriete) {
    case cssTextAlign:
        LireMot(KtHtmlVocabulaire::MotsTextAlign, AValeur, ANoeud.FHAlign);
        return true;
    case cssVerticalAlign:
        LireMot(KtHtmlVocabulaire::MotsVerticalAlign, AValeur, ANoeud.FVAlign);
        return true;
    case cssColor:
        ANoeud.FColors[fcsFont] =
            CouleurLue(AValeur, ANoeud.FDocument ? ANoeud.FDocument->ColorFont() : clNone);
        return true;
    case cssBackgroundColor:
        ANoeud.FColors[fcsBkg] = CouleurLue(AValeur, clNone);
        return true;
    case cssTextShadow:
        DecoderOmbreTexte(ANoeud, AValeur);
        return true;
    case cssOverflow:
        LireMot(KtHtmlVocabulaire::MotsOverflow, AValeur, ANoeud.FOverflowAttribute);
        return true;
    case cssTextOverflow:
        LireMot(KtHtmlVocabulaire::MotsTextOverflow, AValeur, ANoeud.FTxtOverflowAttribute);
        return true;
    case cssWhiteSpace:
        LireMot(KtHtmlVocabulaire::MotsWhiteSpace, AValeur, ANoeud.FWhiteSpace);
        return true;
    default:
        return false;
    }
}

// The properties where CSS allows no negative value: a declaration that gives one is ignored,
// the earlier values stay.
void LireTaillePositive(std::u16string_view AValeur, double ARatio, int& APixels, int& APourcent,
                        bool AAcceptBare) {
    // Works on copies that start from the present values. With "50%" only the percentage changes,
    // an unusable unit changes nothing, and "-5px" is refused as a whole before either field is
    // touched.
    int32_t pixels = APixels, pourcent = APourcent;
    ParseLength(AValeur, ARatio, pixels, pourcent, AAcceptBare);
    if (pixels < 0 || pourcent < 0) return;
    APixels = pixels;
    APourcent = pourcent;
}

void LireBoitePositive(std::u16string_view AValeur, double ARatio, TBorderPixels& APixels,
                       TRect* APourcents) {
    // All sides are accepted or refused together: "5px -1px" keeps the earlier values on every
    // side.
    TBorderPixels pixels;
    TRect pourcents;
    ParseBoxValues(AValeur, ARatio, pixels, pourcents);
    if (std::any_of(pixels.begin(), pixels.end(), [](int32_t x) { return x < 0; }) ||
        pourcents.Left < 0 || pourcents.Top < 0 || pourcents.Right < 0 || pourcents.Bottom < 0)
        return;
    APixels = pixels;
    // Borders and outlines pass null because they keep no percentages; a part given in percent
    // then counts as 0 pixels.
    if (APourcents != nullptr) *APourcents = pourcents;
}

bool DecoderBoite(THtmlContent& ANoeud, int APropriete, std::u16string_view AValeur,
                  double ARatio) {
    switch (APropriete) {
    case cssWidth:
        // Width and height need a unit, so a bare "300" is ignored here, whereas margins and
        // paddings take it as pixels.
        LireTaillePositive(AValeur, ARatio, ANoeud.StyleRareEcrit().FWidth,
                           ANoeud.StyleRareEcrit().FWidthPerCent, false);
        return true;
    case cssHeight:
        LireTaillePositive(AValeur, ARatio, ANoeud.StyleRareEcrit().FHeight,
                           ANoeud.StyleRareEcrit().FHeightPerCent, false);
        return true;
    case cssMargin:
        // Margins may be negative, so they are read straight into the fields without the check
        // that paddings go through.
        ParseBoxValues(AValeur, ARatio, ANoeud.StyleRareEcrit().FMarginPixels,
                       ANoeud.StyleRareEcrit().FMarginPerCent);
        return true;
    case cssPadding:
        LireBoitePositive(AValeur, ARatio, ANoeud.StyleRareEcrit().FPaddingPixels,
                          &ANoeud.StyleRareEcrit().FPaddingPerCent);
        return true;
    case cssMarginLeft:
    case cssMarginTop:
    case cssMarginRight:
    case cssMarginBottom: {
        const TypeBorder cote = Cote(APropriete - cssMarginLeft);
        ParseLength(AValeur, ARatio, ANoeud.StyleRareEcrit().FMarginPixels[cote],
                    CotePourcent(ANoeud.StyleRareEcrit().FMarginPerCent, cote), true);
        return true;
    }
    case cssPaddingLeft:
    case cssPaddingTop:
    case cssPaddingRight:
    case cssPaddingBottom: {
        const TypeBorder cote = Cote(APropriete - cssPaddingLeft);
        LireTaillePositive(AValeur, ARatio, ANoeud.StyleRareEcrit().FPaddingPixels[cote],
                           CotePourcent(ANoeud.StyleRareEcrit().FPaddingPerCent, cote), true);
        return true;
    }
    default:
        return false;
    }
}

bool DecoderContour(THtmlContent& ANoeud, int APropriete, std::u16string_view AValeur,
                    double ARatio) {
    switch (APropriete) {
    case cssOutlineWidth:
        LireBoitePositive(AValeur, ARatio, ANoeud.StyleRareEcrit().FOutlinePixels, nullptr);
        return true;
    case cssOutlineStyle:
        ParseBorderStyle(AValeur, ANoeud.StyleRareEcrit().FOutlineStyles[bTop]);
        return true;
    case cssOutlineColor:
        Couleurs4(ANoeud.StyleRareEcrit().FOutlineColors, AValeur, KtJeuxCouleurs::CouleurTrait());
        return true;
    case cssOutline:
        ParseBorderAll(AValeur, ARatio, ANoeud.StyleRareEcrit().FOutlinePixels,
                       ANoeud.StyleRareEcrit().FOutlineStyles,
                       ANoeud.StyleRareEcrit().FOutlineColors);
        return true;
    default:
        return false;
    }
}

bool DecoderBordure(THtmlContent& ANoeud, int APropriete, std::u16string_view AValeur,
                    double ARatio) {
    switch (APropriete) {
    case cssBorderWidth:
        LireBoitePositive(AValeur, ARatio, ANoeud.StyleRareEcrit().FBorderPixels, nullptr);
        return true;
    case cssBorderStyle: {
        TPenStyle style;
        if (ParseBorderStyle(AValeur, style))
            ANoeud.StyleRareEcrit().FBorderStyles = {style, style, style, style};
        return true;
    }
    case cssBorderColor:
        Couleurs4(ANoeud.StyleRareEcrit().FBorderColors, AValeur, KtJeuxCouleurs::CouleurTrait());
        return true;
    case cssBorderRadius: {
        // Pixels and percent both go to the radius.
        int32_t rayon = ANoeud.StyleRare().FBorderRadius;
        // The same variable serves as both outputs, which works because ParseLength writes only
        // one: "50%" and "50" both give 50. It starts at the present radius, which therefore
        // survives a text that gives none.
        ParseLength(AValeur, ARatio, rayon, rayon, true);
        if (rayon >= 0) ANoeud.StyleRareEcrit().FBorderRadius = rayon;
        return true;
    }
    case cssBorder:
        ParseBorderAll(AValeur, ARatio, ANoeud.StyleRareEcrit().FBorderPixels,
                       ANoeud.StyleRareEcrit().FBorderStyles,
                       ANoeud.StyleRareEcrit().FBorderColors);
        return true;
    case cssBorderLeft:
    case cssBorderTop:
    case cssBorderRight:
    case cssBorderBottom: {
        const TypeBorder cote = Cote(APropriete - cssBorderLeft);
        // Only the named side is passed, so the other three keep their values.
        ParseBorderShorthand(AValeur, ARatio, ANoeud.StyleRareEcrit().FBorderPixels[cote],
                             ANoeud.StyleRareEcrit().FBorderStyles[cote],
                             ANoeud.StyleRareEcrit().FBorderColors[cote]);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

// False means that the property is left to the caller's class, not that the value was bad. The
// three properties named below are handled by THtmlBlock; for an inline node the result is dropped
// and they have no effect.
bool THtmlContent::DecodeStyleProperty(const String& AProperty, const String& AValue) {
    const int propriete = KtHtmlVocabulaire::PositionProprieteCss(AProperty);
    if (propriete == cssLineHeight || propriete == cssListStyleType || propriete == cssTransform)
        return false;
    // Unknown properties and empty values count as dealt with, so THtmlBlock does not look at them
    // again.
    if (AValue.empty() || propriete < 0) return true;
    const std::u16string_view v = AValue;
    const double ratio = Ratio(this);
    // Each family function returns true once it recognises the property, even if the value was
    // refused, and the search stops there. The properties do not overlap, so the order of the
    // families does not affect the result.
    if (DecoderPolice(*this, propriete, v, ratio) || DecoderTexte(*this, propriete, v)) return true;
    if (DecoderBoite(*this, propriete, v, ratio) || DecoderContour(*this, propriete, v, ratio))
        return true;
    DecoderBordure(*this, propriete, v, ratio);
    return true;
}

// Only what the base method declines gets past the first line, so the switch needs cases for just
// those three properties.
bool THtmlBlock::DecodeStyleProperty(const String& AProperty, const String& AValue) {
    if (THtmlContent::DecodeStyleProperty(AProperty, AValue)) return true;
    if (AValue.empty()) return true;
    const std::u16string_view v = AValue;
    switch (KtHtmlVocabulaire::PositionProprieteCss(AProperty)) {
    case cssLineHeight: {
        // A bare number is a factor, a length gives pixels, a percentage a percentage; CSS
        // allows no negative one.
        int32_t pixels = StyleRare().FLineHeight, pourcent = StyleRare().FLineHPerCent;
        // For "1.5" no unit follows the last digit, so the factor is read as 1.5 and the pixel
        // height reset to 0. With "20px" or "150%" the present values are preloaded, and only the
        // one that matches the unit changes.
        if (ParseLength(v, Ratio(this), pixels, pourcent, true) == puNotDefined) {
            const double facteur = ParseFloat(v);
            // Written as a negated comparison so that NaN is refused along with negative factors.
            if (!(facteur >= 0)) break;
            // A factor past the longest length gives no line a page could hold.
            StyleRareEcrit().FLineHFactor = std::min(facteur, double(kLongueurMaxHtml));
            StyleRareEcrit().FLineHeight = 0;
        } else if (pixels >= 0 && pourcent >= 0) {
            StyleRareEcrit().FLineHeight = pixels;
            StyleRareEcrit().FLineHPerCent = pourcent;
        }
        break;
    }
    case cssListStyleType: {
        const int mot = PositionMot(KtHtmlVocabulaire::MotsTypeUl, v);
        if (mot >= 0) FUlAttribute = TypeUlAttribute(mot);
        break;
    }
    case cssTransform: {
        const size_t p = v.find(u"rotate(");
        // The 7 is the length of "rotate(". From "rotate(45deg)" the three characters "45d" are
        // taken and give 45; "-90" gives -90, since the remainder keeps the sign. A transform
        // without rotate leaves the angle unchanged.
        if (p != std::u16string_view::npos) FTextAngle = ParseInteger(v.substr(p + 7, 3), 0) % 360;
        break;
    }
    default:
        break;
    }
    return true;
}
