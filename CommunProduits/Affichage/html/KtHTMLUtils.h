#pragma once
// The types of the HTML renderer: tag kinds, style values, colour and border arrays, and the
// text builders that produce the renderer's HTML.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Graphics.h"

#include <array>
#include <cstdint>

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
