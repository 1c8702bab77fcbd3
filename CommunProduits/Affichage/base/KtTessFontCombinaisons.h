#pragma once
// The value types that describe an icon-font glyph as the controls draw it: the code or a
// string, its colour, state and size ratio, a small sign superposed on it, and glyphs laid
// over its whole frame. The icon-font drawing turns them into pixels.

#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/vcl/AlignementTexte.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>
#include <vector>

// A named theme colour of a sign or a frame glyph; fcNone leaves it to the kind of sign,
// fcBaseColor is the glyph's own text colour.
enum TypeTessFontColor : uint8_t {
    fcNone,
    fcRed,
    fcGreen,
    fcBlue,
    fcLightBlue,
    fcOrange,
    fcGrayed,
    fcWhite,
    fcBlack,
    fcBaseColor
};
KT_INFOS_ENUMERATION(TypeTessFontColor, fcNone, fcRed, fcGreen, fcBlue, fcLightBlue, fcOrange,
                     fcGrayed, fcWhite, fcBlack, fcBaseColor)

// How the area under a superposed sign is cleared before the sign is drawn (fmDetoure: no
// fill, a halo around the sign).
enum TypeTessFillMode : uint8_t { fmRect, fmWideRect, fmEllipse, fmCircle, fmDetoure };

enum TypeTessFontState : uint8_t { efsNormal, efsDisabled, efsDown };

enum TypeTessFontRatio : uint8_t { rGrand, rNormal, rMoyen, rPetit };
KT_INFOS_ENUMERATION(TypeTessFontRatio, rGrand, rNormal, rMoyen, rPetit)

// Where the sign sits horizontally: inside the frame at its right, starting a third or a
// quarter of the frame's width before its right edge, or beside it from the right edge.
enum TypeTessFontHorsCadre : uint8_t { hcNone, hcMoins1_3, hcMoins1_4, hcACote };

enum TypeTessFontSuperposition : uint8_t {
    fsNone,
    fsCheckNone,
    fsCheckPartial,
    fsCheckAll,
    fsDelete,
    fsLock,
    fsUnlock,
    fsAsterisk,
    fsQuestion,
    fsQuestionRond,
    fsExclamation,
    fsExclamationRond,
    fsInformation,
    fsMail,
    fsPJ,
    fsIndividu,
    fsNet,
    fsPastille,
    fsNePasDeranger,
    fsCircle,
    fsAjouter,
    fsLien,
    fsEtoile,
    fsRepeat,
    fsRefresh,
    fsResizeV,
    fsResizeH,
    fsArrowLeft,
    fsArrowRight,
    fsArrowUp,
    fsArrowDown,
    fsConfig,
    fsVS,
    fsHeure,
    fsParam,
    fsAbsent,
    fsEntreprise,
    fsReply,
    fsEditer,
    fsLoupe,
    fsEleve,
    fsSablier,
    fsAlternance,
    fsPourCent,
    fsListe,
    fsCloche,
    fsLaurier,
    fsPremierSecours,
    fsSensInterdit,
    fsFicheTVide,
    fsFicheTPleine,
    fsMegaphone,
    fsJeuExterieur,
    fsBulleVide,
    fsDeploye,
    fsReploye,
    fsPartage,
    fsOeil,
    fsEnvoyer,
    fsFood
};
KT_INFOS_ENUMERATION(TypeTessFontSuperposition, fsNone, fsCheckNone, fsCheckPartial, fsCheckAll,
                     fsDelete, fsLock, fsUnlock, fsAsterisk, fsQuestion, fsQuestionRond,
                     fsExclamation, fsExclamationRond, fsInformation, fsMail, fsPJ, fsIndividu,
                     fsNet, fsPastille, fsNePasDeranger, fsCircle, fsAjouter, fsLien, fsEtoile,
                     fsRepeat, fsRefresh, fsResizeV, fsResizeH, fsArrowLeft, fsArrowRight,
                     fsArrowUp, fsArrowDown, fsConfig, fsVS, fsHeure, fsParam, fsAbsent,
                     fsEntreprise, fsReply, fsEditer, fsLoupe, fsEleve, fsSablier, fsAlternance,
                     fsPourCent, fsListe, fsCloche, fsLaurier, fsPremierSecours, fsSensInterdit,
                     fsFicheTVide, fsFicheTPleine, fsMegaphone, fsJeuExterieur, fsBulleVide,
                     fsDeploye, fsReploye, fsPartage, fsOeil, fsEnvoyer, fsFood)

namespace KtTessFontCombinaisons {
// The glyph drawn for a kind of sign; 0 for fsNone (and for a value out of range).
TypeCodeChar CodeSuperposition(TypeTessFontSuperposition ASuperposition);
} // namespace KtTessFontCombinaisons

// The small sign superposed on a glyph.
struct TypeInfoSuperposition {
    TypeTessFontSuperposition Superposition = fsNone;
    TVerticalAlignment SuperposVAlign = taAlignTop;
    // When not empty, drawn as the sign instead of the kind's glyph.
    String SuperposText;
    TypeTessFontColor SuperposClr = fcNone;
    TypeTessFontHorsCadre SuperposHorsCadre = hcNone;
};

// The sign resolved for drawing.
struct TypeInfoSuperpositionInternalReserved {
    TypeCodeChar SuperposChar = 0;
    TColor SuperposTColor = 0;
    TypeTessFillMode FillMode = fmRect;
    TypeInfoSuperposition Origin;
};

// A glyph drawn over the whole frame of another glyph.
struct TypeFullFrameSuperpositionInfoChar {
    TypeCodeChar FFFCodeChar = 0;
    // When not empty, replaces the code.
    String FFFTessString;
    TypeTessFontColor TessFontColor = fcNone;
    TypeTessFontRatio Ratio = rGrand;
    bool Detoure = false;

    // Code 0, empty string, fcNone, rNormal, drawn with a halo.
    void Empty();
    void CreateFFBasic(TypeCodeChar ACodeChar, TypeTessFontRatio ARatio,
                       TypeTessFontColor ATessFontColor);
    String FullFrameCharsString() const;
    bool FFInitialized() const;
};

// A glyph as a control shows it. The members start zero or empty, as Reset leaves them.
struct TypeInfoChar {
    TypeCodeChar FCodeChar = 0;
    // When not empty, drawn instead of the code (several glyphs, or ordinary text).
    String FTessString;
    TypeTessFontRatio FRatio = rGrand;
    TypeInfoSuperposition InfoSuperposition;
    // clNone keeps the canvas font colour.
    TColor FontColor = 0;
    // Filled behind the whole drawing area unless clNone.
    TColor BkgColor = 0;
    TColor DetourageColor = 0;
    TypeTessFontState PictoState = efsNormal;
    // A one-pixel halo around the glyph in DetourageColor.
    bool DetourageForce = false;
    bool AvecRondBlancDessous = false;
    std::vector<TypeFullFrameSuperpositionInfoChar> FullFrameSuperpositionInfo;
    String HintTessFont;

    void CreateBasic(TypeCodeChar ACodeChar, TColor AColor, TypeTessFontState AState,
                     TypeTessFontRatio ARatio);
    // The lone character U+0000 leaves the string empty.
    void CreateBaseString(const String& ATessString, TColor AColor, TypeTessFontState AState);
    void CreateFull(TypeCodeChar ACodeChar, TypeTessFontSuperposition ASuperposition,
                    TVerticalAlignment ASupVAlign, TypeTessFontColor ASuperposColor,
                    TypeTessFontState AState);
    void CreateFullSupText(TypeCodeChar ACodeChar, const String& ASuperposText,
                           TVerticalAlignment ASupVAlign, TypeTessFontColor ASuperposColor,
                           TypeTessFontState AState);
    void Empty();
    void Reset();
    bool Initialized() const;
    String CharsString() const;
    // True, and the sign changed, when the kind or the alignment differs or a colour other
    // than fcNone differs from the sign's; fcNone keeps the sign's colour.
    bool UpdateSuperposition(TypeTessFontSuperposition ASuperposition,
                             TypeTessFontColor ASuperposColor, TVerticalAlignment ASupVAlign);
    bool UpdateSuperpositionText(const String& ASuperposText, TypeTessFontColor ASuperposColor,
                                 TVerticalAlignment ASupVAlign);

    // The code, the sign's five fields, the string, the colour and the state; the ratio,
    // the background, the halo, the white disc, the frame glyphs and the hint are not
    // compared.
    friend bool operator==(const TypeInfoChar& A, const TypeInfoChar& B);
    friend bool operator!=(const TypeInfoChar& A, const TypeInfoChar& B) { return !(A == B); }
};
