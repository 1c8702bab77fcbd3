#pragma once
// Decoding of a tag's attributes and style declarations into a node: the scanning
// primitives over a zero-terminated buffer (shared with the parser), the attribute list, the
// value parsers (lengths and their units, box values, border shorthands), the images of
// data URIs, and the registry through which the host's objects are named by a number.

#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class TObject;
class THtmlContent;
class THtmlInLine;

namespace KtHtmlDecodage {

// --- scanning primitives over a buffer ended by a zero character -------------------------
// The character at P is the terminating zero.
bool AtTextEnd(const Char* P);
// P + 1, unless P is on the terminating zero.
const Char* NextChar(const Char* P);
// As NextChar; APassed := the new position lies after AEnd.
const Char* NextCharBounded(const Char* P, const Char* AEnd, bool& APassed);
// The characters from AFrom up to ATo excluded; empty when AFrom is not before ATo.
String TextBetween(const Char* AFrom, const Char* ATo);
// From P up to the first character of ASet, P left on that character; empty when the zero
// comes first (P then stays on it).
String ReadTokenUntil(const Char*& P, std::u16string_view ASet);

// The attributes of an opening tag: AStart is the first character after the tag name, AEnd
// the position just after the tag's closing ">" (nothing after it is read). The buffer ends
// with a zero character. Each attribute reaches the node's DecodeAttribute as the text
// "name=value" (the name as in the attribute table) with the value's bounds in it; a bare
// attribute as its name alone with both bounds at its end; a style declaration with the
// property name as AStyleName. Never raises for bad input: a tag value that is no number and
// a bad image are ignored.
void DecodeTagAttributes(THtmlContent* ANode, const Char* AStart, const Char* AEnd);

// --- value parsers ------------------------------------------------------------------------
// The whole text when it is an integer as the run time's Val reads it ("$1F" and "x1F" too);
// else the leading integer, which a "%" right after it scales by AReference / 100 (rounded as
// MulDiv), and 0 when the text does not start with a digit or a sign (after leading blanks).
int32_t ParseInteger(std::u16string_view AText, int32_t AReference);
// |ParseInteger(AText, 0)|: "50%" gives 0.
int32_t ParseAbsInteger(std::u16string_view AText);
// The characters after the last digit, lower-cased: "pt", "px", "%", or none of them.
TypeParamUnit LengthUnit(std::u16string_view AText);
// By the unit: pt gives pixels n × ratio × 96 / 72, px n × ratio, % the percentage; a number
// without unit gives n pixels when AAcceptBare, else nothing is stored. What is stored is
// bounded by kLongueurMaxHtml. Returns the unit.
TypeParamUnit ParseLength(std::u16string_view AText, double ARatio, int32_t& APixels,
                          int32_t& APercent, bool AAcceptBare);
// "," and "." both read as the decimal separator; 0 when the text is no number.
double ParseFloat(std::u16string_view AText);
// One value for the four sides, or two to four for top, right, bottom, left (not mirrored);
// everything zero first. True when at least one value was given.
bool ParseBoxValues(std::u16string_view AText, double ARatio, TBorderPixels& APixels,
                    TRect& APercent);
// The border style words onto pen styles; false for other words.
bool ParseBorderStyle(std::u16string_view AWord, TPenStyle& AStyle);
// Width (required: the first part starting with a digit), style (solid when none), colour
// (the first part read as one, the search ending at a word that is no colour and holds no
// "(", the theme line colour when none); false and nothing changed without a width. A bare
// number as width leaves AWidth unchanged.
bool ParseBorderShorthand(std::u16string_view AText, double ARatio, int32_t& AWidth,
                          TPenStyle& AStyle, TColor& AColor);
// The shorthand to all four sides; when it fails, widths 0, styles clear, colours none. A bare
// number as width counts as pixels.
void ParseBorderAll(std::u16string_view AText, double ARatio, TBorderPixels& AWidths,
                    TBorderStyles& AStyles, TBorderColors& AColors);

// --- images of data URIs ------------------------------------------------------------------
// Limits for images embedded in HTML: a side and an area of at most this many pixels, at most
// this many encoded bytes; the WIC picture reads PNG, JPEG, GIF, TIFF and BMP, whichever of
// them the prefix names, the bitmap BMP only. Others are refused before decoding, as bad images
// are.
constexpr int32_t kCoteMaxImageHtml = 4096;
constexpr int64_t kPixelsMaxImageHtml = int64_t(2048) * 2048;
constexpr size_t kOctetsMaxImageHtml = size_t(8) * 1024 * 1024;
// All the pictures of one document: at most this many decoded pixels (64 MiB at 4 bytes each);
// a picture that would pass it is refused like an over-large one.
constexpr int64_t kPixelsMaxImagesDocumentHtml = int64_t(16) * 1024 * 1024;
// The image of a src value to AImg (its WIC picture or bitmap); false and no image when the
// source is not an accepted data URI, is refused or cannot be decoded. Never raises. Only
// data URIs are read: a src never reaches a file or the network.
bool ChargerImageData(THtmlInLine* AImg, std::u16string_view ASource);

// --- objects of the host named by the tobject attribute -----------------------------------
// The host registers the objects its HTML may name by number; a number that names nothing
// leaves the node's NodeData empty. Numbers are never read as addresses.
void EnregistrerObjetHote(uint64_t ANumero, TObject* AObjet);
void RetirerObjetHote(uint64_t ANumero);
// The registered object of that number, or null.
TObject* ObjetHote(uint64_t ANumero);

} // namespace KtHtmlDecodage
