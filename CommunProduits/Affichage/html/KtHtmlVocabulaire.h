#pragma once
// The words the HTML renderer knows: tags, attributes, CSS properties and their keyword values.
// A word's position in its table is the ordinal of the enumeration member it stands for, so every
// other unit of the renderer takes its words from here and maps positions onto its enumerations.

#include <array>
#include <span>
#include <string_view>

namespace KtHtmlVocabulaire {

using Mot = std::u16string_view;

// Block tags, in the order of TypeHtmlBlock.
inline constexpr std::array<Mot, 23> BalisesBlock = {
    u"div",    u"p",    u"table", u"tr",         u"td",       u"th",     u"head",   u"meta",
    u"script", u"link", u"h1",    u"h2",         u"h3",       u"h4",     u"h5",     u"h6",
    u"ul",     u"ol",   u"li",    u"blockquote", u"fieldset", u"legend", u"caption"};

// Inline tags, in the order of TypeHtmlInLine ("pre" is an inline here).
inline constexpr std::array<Mot, 28> BalisesInline = {
    u"span",  u"a",      u"sub",    u"sup",      u"strong", u"em",   u"txt",
    u"b",     u"i",      u"br",     u"hr",       u"del",    u"ins",  u"mark",
    u"dfn",   u"code",   u"cite",   u"var",      u"kbd",    u"samp", u"address",
    u"input", u"select", u"option", u"textarea", u"pre",    u"img",  u"tessfont"};

// CSS properties; the position is the property number of the style decoder.
inline constexpr std::array<Mot, 41> ProprietesCss = {
    u"font-family",     u"font-size",      u"font-style",    u"font-weight",   u"text-decoration",
    u"text-align",      u"vertical-align", u"line-height",   u"color",         u"background-color",
    u"width",           u"height",         u"border-width",  u"border-style",  u"border-color",
    u"border-radius",   u"outline-width",  u"outline-style", u"outline-color", u"outline",
    u"margin",          u"margin-left",    u"margin-top",    u"margin-right",  u"margin-bottom",
    u"border",          u"border-left",    u"border-top",    u"border-right",  u"border-bottom",
    u"padding",         u"padding-left",   u"padding-top",   u"padding-right", u"padding-bottom",
    u"list-style-type", u"text-shadow",    u"transform",     u"overflow",      u"text-overflow",
    u"white-space"};

// Attributes; the position is the attribute number of the attribute decoder.
inline constexpr std::array<Mot, 40> Attributs = {
    u"id",          u"style",       u"tobject",        u"href",      u"type",        u"value",
    u"border",      u"checked",     u"disabled",       u"down",      u"readonly",    u"name",
    u"title",       u"rows",        u"cols",           u"maxlength", u"size",        u"src",
    u"rowspan",     u"colspan",     u"class",          u"onclick",   u"onmouseover", u"onmouseout",
    u"hidden",      u"cellpadding", u"resourceid",     u"tesscode",  u"tesssup",     u"tesssuptxt",
    u"tesssupclr",  u"tessdtrfr",   u"tessdtrclr",     u"tessblcds", u"fftesscode",  u"fftessclr",
    u"fftessratio", u"fftessdtr",   u"overrideftsize", u"tag"};

// The eight attributes also accepted bare, without "=" and a value, by position.
inline constexpr std::array<bool, 40> AttributsSansValeur = {
    false, false, false, false, false, false, false, true,  true,  false,  // 0..9
    true,  false, false, false, false, false, false, false, false, false,  // 10..19
    false, false, false, false, true,  false, false, false, false, false,  // 20..29
    false, true,  false, true,  false, false, false, true,  true,  false}; // 30..39

// Keyword values, each in the order of the enumeration it maps onto.
inline constexpr std::array<Mot, 4> MotsTextDecoration = {u"inherit", u"underline", u"line-through",
                                                          u"none"};
inline constexpr std::array<Mot, 5> MotsFontStyle = {u"normal", u"italic", u"oblique", u"none",
                                                     u"inherit"};
inline constexpr std::array<Mot, 12> MotsFontSize = {
    u"xx-small", u"x-small", u"small",  u"medium", u"large", u"x-large",
    u"xx-large", u"smaller", u"larger", u"length", u"%",     u"inherit"};
inline constexpr std::array<Mot, 6> MotsFontWeight = {u"normal",  u"bold",    u"bolder",
                                                      u"lighter", u"inherit", u"size"};
// Type attribute of ol; compared with case ("A" and "a" differ).
inline constexpr std::array<Mot, 5> MotsTypeOl = {u"1", u"A", u"a", u"I", u"i"};
// Type attribute of ul and list-style-type; the empty word is ulNone.
inline constexpr std::array<Mot, 6> MotsTypeUl = {u"disc", u"square", u"circle",
                                                  u"dash", u"arrow",  u""};
inline constexpr std::array<Mot, 9> MotsTypeInput = {u"text",     u"submit", u"button",
                                                     u"checkbox", u"radio",  u"toggleswitch",
                                                     u"chips",    u"flat",   u"hidden"};
inline constexpr std::array<Mot, 5> MotsTextAlign = {u"left", u"right", u"center", u"justify",
                                                     u"inherit"};
inline constexpr std::array<Mot, 4> MotsVerticalAlign = {u"inherit", u"top", u"center", u"bottom"};
inline constexpr std::array<Mot, 3> MotsOverflow = {u"visible", u"hidden", u"inherit"};
inline constexpr std::array<Mot, 3> MotsTextOverflow = {u"clip", u"ellipsis", u"inherit"};
inline constexpr std::array<Mot, 3> MotsWhiteSpace = {u"normal", u"nowrap", u"inherit"};
// Length units; the empty word is "no unit" (puNotDefined).
inline constexpr std::array<Mot, 4> MotsUnites = {u"pt", u"px", u"%", u""};
// Border and outline styles (a plain list; the style decoder maps them onto pen styles).
inline constexpr std::array<Mot, 10> MotsStylesBordure = {u"dotted", u"dashed", u"solid", u"double",
                                                          u"groove", u"ridge",  u"inset", u"outset",
                                                          u"none",   u"hidden"};
// Class of a link, in the order of TypeUrlType.
inline constexpr std::array<Mot, 3> MotsTypeUrl = {u"default", u"over", u"clair"};
// Colour functions read besides #RRGGBB and colour names.
inline constexpr std::array<Mot, 2> MotsFonctionsCouleur = {u"rgb", u"hsl"};

// Prefixes of the data URIs accepted by the src of img, in this order.
inline constexpr std::array<Mot, 7> PrefixesImagesData = {
    u"data:image/png;base64,",  u"data:image/jpg;base64,", u"data:image/gif;base64,",
    u"data:image/tiff;base64,", u"data:image/bmp;base64,", u"data:image/x-wmf;base64,",
    u"data:image/x-emf;base64,"};

// Tags the HTML-to-text cleaner turns into a blank instead of removing them.
inline constexpr std::array<Mot, 11> BalisesGardeesTexte = {
    u"br /", u"ol", u"/ol", u"ul", u"/ul", u"/li", u"p", u"/p", u"div", u"/div", u"br/"};

// Position of a word in a table, compared exactly; -1 when absent.
int Position(std::span<const Mot> table, Mot mot);
// The same after lower-casing the ASCII letters of the word read (tag and attribute names).
int PositionMinuscules(std::span<const Mot> table, Mot mot);

// Positions in the tag and attribute tables of a name read from the text (any case); -1 when
// the name is not in the table.
int PositionBalisesBlock(Mot nom);
int PositionBalisesInline(Mot nom);
int PositionAttribut(Mot nom);
int PositionProprieteCss(Mot nom);

} // namespace KtHtmlVocabulaire
