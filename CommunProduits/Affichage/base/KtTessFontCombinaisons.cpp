/*
 * Builds, changes and compares the descriptions of icon glyphs, and maps kinds of superposed sign
 * to glyph codes. The Create methods of TypeInfoChar all go through CreateBasic, which resets the
 * whole description first, so extra settings have to be made after them. The two Update methods
 * change only the sign, in place, and report whether anything differed. Throughout, a non-empty
 * string takes precedence over the code.
 */
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"

#include <iterator>

namespace {

// Indexed by TypeTessFontSuperposition.
constexpr TypeCodeChar kCodesSuperposition[] = {
    0,                           // fsNone
    C_icon_fermeture_widget,     // fsCheckNone
    C_icon_ok,                   // fsCheckPartial
    C_icon_ok,                   // fsCheckAll
    C_icon_remove,               // fsDelete
    C_icon_lock,                 // fsLock
    C_icon_unlock,               // fsUnlock
    C_icon_asterisk,             // fsAsterisk
    C_icon_question,             // fsQuestion
    C_icon_question,             // fsQuestionRond
    C_icon_exclamation,          // fsExclamation
    C_icon_exclamation_sign,     // fsExclamationRond
    C_icon_info_widget,          // fsInformation
    C_icon_arobase,              // fsMail
    C_icon_piece_jointe,         // fsPJ
    C_icon_user,                 // fsIndividu
    C_icon_info_sondage_publier, // fsNet
    C_icon_pastille_evaluation,  // fsPastille
    C_icon_ne_pas_deranger,      // fsNePasDeranger
    C_icon_radio_off,            // fsCircle
    C_icon_plus,                 // fsAjouter
    C_icon_lien_entrepartie,     // fsLien
    C_icon_star,                 // fsEtoile
    C_icon_repeat,               // fsRepeat
    C_icon_refresh,              // fsRefresh
    C_icon_resize_vertical,      // fsResizeV
    C_icon_resize_horizontal,    // fsResizeH
    C_icon_arrow_left,           // fsArrowLeft
    C_icon_arrow_right,          // fsArrowRight
    C_icon_arrow_up,             // fsArrowUp
    C_icon_arrow_down,           // fsArrowDown
    C_icon_cle,                  // fsConfig
    C_icon_vs,                   // fsVS
    C_icon_time,                 // fsHeure
    C_icon_cog,                  // fsParam
    C_icon_competence_absent,    // fsAbsent
    C_icon_entreprise,           // fsEntreprise
    C_icon_reply,                // fsReply
    C_icon_pencil,               // fsEditer
    C_icon_search,               // fsLoupe
    C_icon_eleve,                // fsEleve
    C_icon_ormel_permanence,     // fsSablier
    C_icon_alternance,           // fsAlternance
    C_icon_percent,              // fsPourCent
    C_icon_list,                 // fsListe
    C_icon_bell,                 // fsCloche
    C_icon_livret_competence,    // fsLaurier
    C_icon_medkit,               // fsPremierSecours
    C_icon_sens_interdit,        // fsSensInterdit
    C_icon_fiche_t_vide,         // fsFicheTVide
    C_icon_fiche_T,              // fsFicheTPleine
    C_icon_bullhorn,             // fsMegaphone
    C_icon_ballon_foot,          // fsJeuExterieur
    C_icon_comment_vide,         // fsBulleVide
    C_icon_fleche_num_bas,       // fsDeploye
    C_icon_fleche_num_gauche,    // fsReploye
    C_icon_fiche_cours_partage,  // fsPartage
    C_icon_eye_open,             // fsOeil
    C_icon_envoyer,              // fsEnvoyer
    C_icon_food,                 // fsFood
};
// Catches a kind added to the enumeration without its glyph, or the reverse. It checks the count
// only: two swapped rows would still compile, so a new row must stand at the position of its
// enumerator.
static_assert(std::size(kCodesSuperposition) == fsFood + 1);

} // namespace

// A direct table lookup. It can't be inverted, because several kinds share a glyph: fsCheckPartial
// and fsCheckAll both give C_icon_ok.
TypeCodeChar KtTessFontCombinaisons::CodeSuperposition(TypeTessFontSuperposition ASuperposition) {
    // The enumeration is stored in a byte, so a converted value such as 200 can arrive here; it
    // gives 0 instead of reading past the table.
    if (ASuperposition >= std::size(kCodesSuperposition)) return 0;
    return kCodesSuperposition[ASuperposition];
}

void TypeFullFrameSuperpositionInfoChar::Empty() {
    *this = TypeFullFrameSuperpositionInfoChar{};
    // The member initialisers give rGrand and no halo, so these two are set after the reset, which
    // would otherwise overwrite them.
    Ratio = rNormal;
    Detoure = true;
}

// Starts from Empty, so the glyph is drawn with a halo and any previous string is dropped. A
// caller that wants no halo clears Detoure afterwards.
void TypeFullFrameSuperpositionInfoChar::CreateFFBasic(TypeCodeChar ACodeChar,
                                                       TypeTessFontRatio ARatio,
                                                       TypeTessFontColor ATessFontColor) {
    Empty();
    FFFCodeChar = ACodeChar;
    Ratio = ARatio;
    TessFontColor = ATessFontColor;
}

// With code 0 and no string, the result is one U+0000 character, not an empty string;
// FFInitialized is the test for having something to draw.
String TypeFullFrameSuperpositionInfoChar::FullFrameCharsString() const {
    return FFFTessString.empty() ? String(1, FFFCodeChar) : FFFTessString;
}

bool TypeFullFrameSuperpositionInfoChar::FFInitialized() const {
    return FFFCodeChar != 0 || !FFFTessString.empty();
}

void TypeInfoChar::CreateBasic(TypeCodeChar ACodeChar, TColor AColor, TypeTessFontState AState,
                               TypeTessFontRatio ARatio) {
    // Clears what the parameters don't cover, such as the frame glyphs, the hint and the halo. It
    // must come before the assignments below.
    Reset();
    FCodeChar = ACodeChar;
    FontColor = AColor;
    // Reset leaves 0 here, which is a real colour and would be filled behind the glyph; clNone
    // means no background.
    BkgColor = clNone;
    PictoState = AState;
    FRatio = ARatio;
    InfoSuperposition.Superposition = fsNone;
}

void TypeInfoChar::CreateBaseString(const String& ATessString, TColor AColor,
                                    TypeTessFontState AState) {
    CreateBasic(0, AColor, AState, rNormal);
    // CharsString returns that lone U+0000 for an empty description. Passing its result back here
    // therefore gives an empty description again, where storing it would make Initialized true.
    if (ATessString != String(1, u'\0')) FTessString = ATessString;
}

void TypeInfoChar::CreateFull(TypeCodeChar ACodeChar, TypeTessFontSuperposition ASuperposition,
                              TVerticalAlignment ASupVAlign, TypeTessFontColor ASuperposColor,
                              TypeTessFontState AState) {
    // With clNone the glyph keeps the canvas font colour; ASuperposColor applies to the sign
    // alone. The sign is filled in afterwards because CreateBasic clears it.
    CreateBasic(ACodeChar, clNone, AState, rNormal);
    InfoSuperposition.Superposition = ASuperposition;
    InfoSuperposition.SuperposClr = ASuperposColor;
    InfoSuperposition.SuperposVAlign = ASupVAlign;
}

void TypeInfoChar::CreateFullSupText(TypeCodeChar ACodeChar, const String& ASuperposText,
                                     TVerticalAlignment ASupVAlign,
                                     TypeTessFontColor ASuperposColor, TypeTessFontState AState) {
    // The kind of sign stays fsNone here: the text alone makes the sign.
    CreateBasic(ACodeChar, clNone, AState, rNormal);
    InfoSuperposition.SuperposText = ASuperposText;
    InfoSuperposition.SuperposClr = ASuperposColor;
    InfoSuperposition.SuperposVAlign = ASupVAlign;
}

// Differs from Reset in the colours and the ratio: here both font and background colours are
// clNone and the ratio is rNormal, whereas Reset leaves 0, 0 and rGrand. Initialized is false
// after either.
void TypeInfoChar::Empty() {
    CreateBasic(0, clNone, efsNormal, rNormal);
}

void TypeInfoChar::Reset() {
    *this = TypeInfoChar{};
}

bool TypeInfoChar::Initialized() const {
    return FCodeChar != 0 || !FTessString.empty();
}

String TypeInfoChar::CharsString() const {
    return FTessString.empty() ? String(1, FCodeChar) : FTessString;
}

// Leaves SuperposText alone, so a text set earlier still takes precedence over the new kind when
// the sign is drawn.
bool TypeInfoChar::UpdateSuperposition(TypeTessFontSuperposition ASuperposition,
                                       TypeTessFontColor ASuperposColor,
                                       TVerticalAlignment ASupVAlign) {
    TypeInfoSuperposition& s = InfoSuperposition;
    // For a sign fsLock, taAlignTop, fcRed, asking for fsLock, taAlignTop with fcNone changes
    // nothing and returns false; the same call with fcGreen recolours the sign and returns true.
    const bool change = s.Superposition != ASuperposition || s.SuperposVAlign != ASupVAlign ||
                        (ASuperposColor != fcNone && ASuperposColor != s.SuperposClr);
    if (!change) return false;
    s.Superposition = ASuperposition;
    s.SuperposVAlign = ASupVAlign;
    if (ASuperposColor != fcNone) s.SuperposClr = ASuperposColor;
    return true;
}

// The counterpart for a text sign, with the same colour rule. The kind is left as it was, so
// passing an empty text brings back the glyph of that kind.
bool TypeInfoChar::UpdateSuperpositionText(const String& ASuperposText,
                                           TypeTessFontColor ASuperposColor,
                                           TVerticalAlignment ASupVAlign) {
    TypeInfoSuperposition& s = InfoSuperposition;
    const bool change = s.SuperposText != ASuperposText || s.SuperposVAlign != ASupVAlign ||
                        (ASuperposColor != fcNone && ASuperposColor != s.SuperposClr);
    if (!change) return false;
    s.SuperposText = ASuperposText;
    s.SuperposVAlign = ASupVAlign;
    if (ASuperposColor != fcNone) s.SuperposClr = ASuperposColor;
    return true;
}

// Two descriptions that differ only in ratio or background compare equal, so equality is not
// enough to conclude that they draw the same picture.
bool operator==(const TypeInfoChar& A, const TypeInfoChar& B) {
    const TypeInfoSuperposition& a = A.InfoSuperposition;
    const TypeInfoSuperposition& b = B.InfoSuperposition;
    return A.FCodeChar == B.FCodeChar && a.Superposition == b.Superposition &&
           a.SuperposVAlign == b.SuperposVAlign && a.SuperposText == b.SuperposText &&
           a.SuperposClr == b.SuperposClr && a.SuperposHorsCadre == b.SuperposHorsCadre &&
           A.FTessString == B.FTessString && A.FontColor == B.FontColor &&
           A.PictoState == B.PictoState;
}
