#pragma once
// The vocabulary every part of the list engine shares: the cell record that a column fills
// for each cell and that painters, exports, the statistics and the parser read; the grouping
// information of a line; the pictures a cell carries; and the grid's own types (cell
// coordinates, geometry, column-group headers, options, drawing states and events).

#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "foundation/containers/GenericsEnsemble.h"
#include "foundation/values/DateFormat.h"
#include "foundation/values/Type_Coefficient.h"
#include "foundation/values/Type_Note.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Geometrie.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/TypesBase.h"
#include "platform/vcl/AlignementTexte.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Couleurs.h"
#include "serialization/values/Type_FormatDureeEnChaine.h"

#include <cstdint>
#include <functional>
#include <vector>

class TObject;
class TAbstractInfoColonne;
class THtmlBlock;
class THtmlDocument;
class THtmlInLine;
class TDrawControl;
class TDrawButton;
enum TypeToucheDeValidation : uint8_t;

// ---------------------------------------------------------------------------------------------
// Cell record and its enumerations

enum TypeDrawCell : uint8_t {
    dwDefault,
    dwTexte,
    dwNombre,
    dwCurrency,
    dwDate,
    dwPeriode,
    dwTime,
    dwImage,
    dwShapeTxt,
    dwTessFont,
    dwHtml,
    dwDuree,
    dwCoche,
    dwValTexte,
    dwCustom,
    dwTel,
    dwMail,
    dwLink,
    dwDrawCtrl,
    dwNote,
    dwNoteBareme,
    dwCoeff,
    dwBareme,
    dwBonus,
    dwSplittedCell
};
KT_INFOS_ENUMERATION(TypeDrawCell, dwDefault, dwTexte, dwNombre, dwCurrency, dwDate, dwPeriode,
                     dwTime, dwImage, dwShapeTxt, dwTessFont, dwHtml, dwDuree, dwCoche, dwValTexte,
                     dwCustom, dwTel, dwMail, dwLink, dwDrawCtrl, dwNote, dwNoteBareme, dwCoeff,
                     dwBareme, dwBonus, dwSplittedCell)

// What a cell's text is asked for.
enum TypeInfoCellExport : uint8_t { iceDefault, iceStat, iceParseur, iceCsv };
KT_INFOS_ENUMERATION(TypeInfoCellExport, iceDefault, iceStat, iceParseur, iceCsv)

// How a zero shows: empty, formatted like any value, as "-".
enum TypeAffichageZero : uint8_t { azVide, azDefaut, azTiret };
KT_INFOS_ENUMERATION(TypeAffichageZero, azVide, azDefaut, azTiret)

enum TypeTotalStyle : uint8_t { tsDarkTotal, tsLightTotal, tsAverage };
KT_INFOS_ENUMERATION(TypeTotalStyle, tsDarkTotal, tsLightTotal, tsAverage)

enum TypeLookCell : uint8_t { lcStd, lcTotal };
KT_INFOS_ENUMERATION(TypeLookCell, lcStd, lcTotal)

enum TypeCocheSelec : uint8_t {
    csPasDeCoche,
    csCocheVerteAvecCadre,
    csCocheGriseAvecCadre,
    csCocheVideAvecCadre,
    csCocheVerteInactiveAvecCadre,
    csCocheGriseInactiveAvecCadre,
    csCocheVideInactiveAvecCadre
};
KT_INFOS_ENUMERATION(TypeCocheSelec, csPasDeCoche, csCocheVerteAvecCadre, csCocheGriseAvecCadre,
                     csCocheVideAvecCadre, csCocheVerteInactiveAvecCadre,
                     csCocheGriseInactiveAvecCadre, csCocheVideInactiveAvecCadre)

enum TypeSens : uint8_t { sVertical, sHorizontal };
KT_INFOS_ENUMERATION(TypeSens, sVertical, sHorizontal)

enum TypeBrushHatch : uint8_t { cbhNot, cbhBDiagonal, cbhDiagCross };
KT_INFOS_ENUMERATION(TypeBrushHatch, cbhNot, cbhBDiagonal, cbhDiagCross)

enum TElementInfoKind : uint8_t { pkEmpty, pkTess, pkShapeEF, pkShapeTxt, pkPng, pkDrawCtrl };
KT_INFOS_ENUMERATION(TElementInfoKind, pkEmpty, pkTess, pkShapeEF, pkShapeTxt, pkPng, pkDrawCtrl)

enum TypeCellBorder : uint8_t { cbLeft, cbTop, cbRight, cbBottom };
KT_INFOS_ENUMERATION(TypeCellBorder, cbLeft, cbTop, cbRight, cbBottom)
using TypeCellBorders = Ensemble<TypeCellBorder>;
inline constexpr TypeCellBorders kQuatreBords{cbLeft, cbTop, cbRight, cbBottom};

enum TypeBoutonCumul : uint8_t { bcPlus };
KT_INFOS_ENUMERATION(TypeBoutonCumul, bcPlus)

enum TypeDessinCumul : uint8_t { dcLigne, dcLigneCustom, dcTitre, dcCellule, dcCustom };
KT_INFOS_ENUMERATION(TypeDessinCumul, dcLigne, dcLigneCustom, dcTitre, dcCellule, dcCustom)

enum TypeCelluleCumul : uint8_t { ccNonDefinie, ccPremiereCelluleDeNiveau, ccRepetition };
KT_INFOS_ENUMERATION(TypeCelluleCumul, ccNonDefinie, ccPremiereCelluleDeNiveau, ccRepetition)

enum TypeGestionFlecheSansFils : uint8_t { gfssInvisible, gfssGrisee, gfssACalculer };
KT_INFOS_ENUMERATION(TypeGestionFlecheSansFils, gfssInvisible, gfssGrisee, gfssACalculer)

enum TypeOptionCumul : uint8_t {
    ocSelectionnable,
    ocEditable,
    ocDeployable,
    ocDraggable,
    ocSupprimableParDrag
};
KT_INFOS_ENUMERATION(TypeOptionCumul, ocSelectionnable, ocEditable, ocDeployable, ocDraggable,
                     ocSupprimableParDrag)
using TypeOptionsCumul = Ensemble<TypeOptionCumul>;

// The procedure a link cell runs; it is given the link.
using TLinkProc = std::function<void(const String& ALien)>;

// The size of one sub-cell of a split cell: the width of a reference text, or a share.
struct TypeInfoSplit {
    String FChaineRef;
    int32_t FRatioPerCent = 0;

    static TypeInfoSplit CreateChaineRef(const String& ARef);
    static TypeInfoSplit CreateRatioPerCent(int32_t ARatio);
};

// One picture drawn in a cell.
struct TElementInfo {
    TypeInfoChar FInfoChar;
    TShapeInfos FInfoShape;
    String FText; // resource name of a PNG element
    String FHintPng;
    TElementInfoKind FKind = pkEmpty;
    TVerticalAlignment FVAlign = taAlignTop;
    TDrawControl* FDrawCtrl = nullptr; // not owned

    static TElementInfo CreateTessFont(const TypeInfoChar& AInfoChar, TVerticalAlignment AVAlign);
    static TElementInfo CreateShapeText(const TShapeInfos& AInfoShape, TVerticalAlignment AVAlign);
    static TElementInfo CreateShapeTessFont(const TShapeInfos& AInfoShape,
                                            const TypeInfoChar& AInfoChar,
                                            TVerticalAlignment AVAlign);
    static TElementInfo CreatePng(const String& AResName, const String& AHintPng,
                                  TVerticalAlignment AVAlign);
    static TElementInfo CreateDrawControl(TDrawControl* ADrawCtrl, TVerticalAlignment AVAlign);
    // Only on pkTess and pkShapeEF elements.
    void SetInfoChar(const TypeInfoChar& AInfoChar);

    // The element's part of a cell's text; nothing for iceDefault and iceParseur.
    String Texte(TypeInfoCellExport AType) const;
};

// The record a column fills for one cell. Every constructor starts from the initial state
// (keeping Borders). Not owned: FHtmlDoc, the drawn controls and what stands behind them.
struct TypeInfosCell {
    TypeDrawCell FDrawCell = dwDefault;
    THtmlDocument* FHtmlDoc = nullptr;
    TypeTotalStyle FTotalStyle = tsDarkTotal;
    TypeLookCell FLookCell = lcStd;
    // One text cache for each purpose. A single cache shared by the default, statistics
    // and CSV texts would give an HTML cell an empty CSV text once its default text was
    // asked (the HTML source is its CSV text only).
    String FToString;
    String FToStringStat;
    String FToStringCsv;
    String FStringForParseur;
    String FTexte;
    String FSuffix;
    String FPrefix;
    String FHint;
    String FNomRes;
    double FValue = 0;
    double FStopValue = 0;
    Currency FCurrency;
    TypeAffichageZero FAffZero = azVide;
    TypeDateTimeFormat FDateFormat;
    int32_t FDigit = 0;
    TAlignment FTxtHAlign = taLeftJustify;
    TVerticalAlignment FVAlign = taVerticalCenter;
    bool FThousandSep = false;
    TypeSens FSens = sVertical;
    TypeNote FNote;
    bool FAvecZero = false;
    int32_t FNbDecimalesASaisir = 0;
    TypeNote FBaremeGeneral;
    bool FAvecFelicitations = false;
    bool FAuFormatIDNB = false;
    bool FAfficherDecimale = false;
    bool FAuFormatSIDI = false;
    TypeNote FBareme;
    TypeCoefficient FCoefficient;
    Ref<IOutilDureeCP> FIOutilDuree;
    bool FAvecFormatDuree = false;
    TypeFormatDureeEnChaine FFormatDuree = fdcHeuresMinutes;
    std::vector<TElementInfo> FLeftElementInfos;
    std::vector<TElementInfo> FRightElementInfos;
    std::vector<TElementInfo> FCenterElementInfos;
    bool FCocheFille = false;
    TypeCocheSelec FTypeCoche = csPasDeCoche;
    TRect FCellRect;
    TPoint FCellPos;
    TFontStyles FFontStyle;
    TColor FFontColor = 0;
    TColor FCustomBkgColor = 0;
    TLinkProc FLinkProc;
    TAlignment FSinglePicHAlign = taLeftJustify;
    TElementInfo FSingleElementInfo;
    std::vector<TypeInfosCell> FSplittedCells;
    std::vector<TypeInfoSplit> FInfosSplit;
    bool FXXX = false;
    bool Alterne = false;
    bool NonEditable = false;
    KtJeuxCouleurs::TypeFontName FontName = KtJeuxCouleurs::fontDefault;
    int32_t Level = 0;
    TypeCellBorders Borders = kQuatreBords;
    int32_t ColSpan = 0;
    String CustomExportCSV;
    TypeBrushHatch BrushHatch = cbhNot;
    TColor HatchColor = 0;
    int32_t CustomIdEditionSplitted = -1;

    // The record as a new one, Borders included, its strings and lists keeping their buffers:
    // for a caller that fills one record per cell of many rows.
    void Vider();
    // Constructors: each resets the record (keeping Borders), then sets its kind. They take
    // their arguments by value, which may come from the record itself.
    void CreateStd(String ATexte, TAlignment ATxtAlign, String AHint);
    void CreateNombre(double AValue, int32_t APrecision, TypeAffichageZero AZero,
                      bool AAvecSeparateurMilliers);
    void CreateMonetaire(Currency AValue, int32_t APrecision, String ASuffix,
                         bool AAvecSeparateurMilliers);
    void CreateDate(TDateTime ADate, TypeDateTimeFormat AFormat, TDateTime ADateFin);
    void CreateTime(TDateTime ATime);
    void CreateDuree(double ADuree, Ref<IOutilDureeCP> AIOutilDuree, TypeAffichageZero AZero);
    void CreateDureeAvecFormat(double ADuree, Ref<IOutilDureeCP> AIOutilDuree,
                               TypeFormatDureeEnChaine AFormat, TypeAffichageZero AZero);
    void CreateImage(String ANomRessource, TAlignment APicHAlign, String AHint,
                     TVerticalAlignment APicVAlign);
    void CreateTessFontInfos(TypeInfoChar AInfoChar, TAlignment APicHAlign,
                             TVerticalAlignment APicVAlign);
    void CreateShapeText(TShapeInfos AInfoShape, TAlignment APicHAlign,
                         TVerticalAlignment APicVAlign, String ATexte, TAlignment ATxtHAlign);
    void CreateHtmlStd(String AHTML);
    void CreateHtmlCache(THtmlDocument* ADoc);
    void CreateCoche(TypeCocheSelec ACoche, bool AFille);
    void CreateValTexte(double AValue, String ASuffix, String AOrigin, int32_t APrecision,
                        TypeAffichageZero AZero);
    void CreateNote(IParametresNotes* AParametresNotes, TypeNote ANote, bool AAvecZero,
                    bool AAuFormatIDNB, bool AAfficherDecimale, bool AAuFormatSIDI);
    void CreateNoteBareme(IParametresNotes* AParametresNotes, TypeNote ANote, TypeNote ABareme);
    void CreateCoefficient(IParametresNotes* AParametresNotes, TypeCoefficient ACoefficient,
                           bool AAvecZero);
    void CreateBareme(IParametresNotes* AParametresNotes, TypeNote ABareme, bool AAfficherDecimale);
    void CreateBonus(IParametresNotes* AParametresNotes, TypeNote ABonus);
    void CreateSplit(std::vector<TypeInfosCell> ASplitCells, std::vector<TypeInfoSplit> AInfosSplit,
                     TypeSens ASens);
    // The dialling code goes to FPrefix, the number to FTexte; AMasque masks the number.
    void CreateTel(String AInd, String ATelNum, bool AMasque);
    void CreateMail(String AMail);
    void CreateLink(String ALink, TLinkProc ALinkProc);
    void CreateDrawControl(TDrawControl* ADC, TAlignment AHAlign, TVerticalAlignment AVAlign);
    // A typed cell guessed from a text: number, fraction, date, time, duration, value with a
    // unit, or text.
    void CreateDepuisChaine(String AText);

    void DefaultsProps(const TRect& ARect, const TPoint& APos);
    void DefaultInfoCell(const TRect& ARect, const TPoint& APos);
    bool Initialized() const { return FDrawCell != dwDefault; }
    // Back to an unfilled look; the text caches and the values stay.
    void Invalider();
    void AddElementsToCell(const std::vector<TElementInfo>& AElementInfos, TAlignment AHAlign);
    void AppliquerLookTotal(TypeTotalStyle AStyle);
    void ConvertToStat();

    String ToString(TypeInfoCellExport AType);
    // The record's own text when it is its default display text as it stands (a plain text
    // kind, no elements, nothing to trim): painters then draw it without building a copy.
    const String* TexteDirect() const;
    String ToHint();
    double GetStatDouble() const;
    void PreparerChaineParseur() { ToString(iceParseur); }

    void SetFontStyle(TFontStyles AStyle);
    void SetFontColor(TColor AColor) { FFontColor = AColor; }
    void SetCustomBkgColor(TColor AColor) { FCustomBkgColor = AColor; }
    void SetSingleElementInfo(const TElementInfo& AElement);
    bool EstCoche() const;

private:
    void Reinitialiser();
    String& Cache(TypeInfoCellExport AType);
    String TexteDuGenre(TypeInfoCellExport AType);
    void LireParametresNotes(IParametresNotes* AParametresNotes);
};

// The grouping information of a line.
struct TypeInfoCumul {
    bool FEstDeploye = false;
    int32_t FLevel = 0;
    int32_t FLevelMax = 0;
    TypeCelluleCumul FCelluleCumul = ccNonDefinie;
    String Texte;
    TypeDessinCumul DessinCumul = dcLigne;
    TypeOptionsCumul OptionsCumul;
    int32_t CustomColIndex = 0;
    int32_t CustomIndentNegatif = 0;
    int32_t CustomLastLevelOrRepetitionIndent = 0;
    TypeGestionFlecheSansFils GestionFlecheSansFils = gfssInvisible;
    bool Initialized = false;
    std::vector<TypeBoutonCumul> BoutonsCumul;
    bool AvecCouleurs = false;
    uint32_t NumeroArticle = 0;

    static TypeInfoCumul CreateLevel(bool AEstDeploye, int32_t ALevel, int32_t ALevelMax,
                                     TypeDessinCumul ADessinCumul);
    static TypeInfoCumul CreateLigneSeule(bool AEstDeploye, TypeDessinCumul ADessinCumul);
    void DeclarerTypeCellule(TypeCelluleCumul ATypeCelluleCumul) {
        FCelluleCumul = ATypeCelluleCumul;
    }
    bool EstDeployable() const;
};

namespace TypesListeKorva {

// The caption of a grouping level's button: U+E95D then the level number.
String LibelleBoutonNiveau(int32_t ANiveau);

// What a drawn control shows, as a cell's text, read from the control's own state: "[%s]"
// of the caption of each checked button of a group (in button order, one space between);
// "□" for a checked check box and "■" for an unchecked one (the reverse of the radio
// button's pair, as the exported lists have always read); "●" for a checked radio button
// and "○" for an unchecked one; a combo box's chosen entry; a switch's caption of its
// state (the right one when on, the left one when off). Nothing for any other control, or
// for none.
String TexteControle(TDrawControl* AControle);
// The checked state of a drawn check box or radio button, whether a switch is on; false for
// any other control, or for none.
bool ControleCoche(const TDrawControl* AControle);

} // namespace TypesListeKorva

// ---------------------------------------------------------------------------------------------
// Grid types

enum TypePartieColonne : uint8_t { pcLeft, pcLeftCenter, pcRight };
KT_INFOS_ENUMERATION(TypePartieColonne, pcLeft, pcLeftCenter, pcRight)
enum TypePartieLigne : uint8_t { plTopFixed, plTopFixedCenter, plBottomFixed };
KT_INFOS_ENUMERATION(TypePartieLigne, plTopFixed, plTopFixedCenter, plBottomFixed)
enum TypeVisible : uint8_t { vComplete, vPartielle };
KT_INFOS_ENUMERATION(TypeVisible, vComplete, vPartielle)
enum TypeCadranMatrix : uint8_t {
    cmLeftFixed,
    cmTopFixed,
    cmRightFixed,
    cmBottomFixed,
    cmHorzNormal,
    cmVertNormal
};
KT_INFOS_ENUMERATION(TypeCadranMatrix, cmLeftFixed, cmTopFixed, cmRightFixed, cmBottomFixed,
                     cmHorzNormal, cmVertNormal)
enum TypeLimite : uint8_t { lDebut, lFin };
KT_INFOS_ENUMERATION(TypeLimite, lDebut, lFin)

enum TListOption : uint8_t {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goRowSizing,
    goColSizing,
    goRowMoving,
    goColMoving,
    goEditing,
    goTabs,
    goCellSelect,
    goThumbTracking
};
KT_INFOS_ENUMERATION(TListOption, goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                     goRangeSelect, goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing,
                     goTabs, goCellSelect, goThumbTracking)
using TListOptions = Ensemble<TListOption>;

enum TOrmelOption : uint8_t {
    AvecMultiSelec,
    AvecDragMulti,
    AvecCreation,
    AvecSuppression,
    AvecModification,
    SansSelection,
    AvecDragDrop,
    AvecSelectionFixedCol
};
KT_INFOS_ENUMERATION(TOrmelOption, AvecMultiSelec, AvecDragMulti, AvecCreation, AvecSuppression,
                     AvecModification, SansSelection, AvecDragDrop, AvecSelectionFixedCol)
using TOrmelOptions = Ensemble<TOrmelOption>;

// The drawing states of a cell; their bits (selected 1, fixed 2, alternate 1 4, alternate 2
// 8, not editable 16, deactivated 32) choose the painters' colours.
enum TOrmelDrawState : uint8_t {
    gdSelected,
    gdFixed,
    gdAlternate1,
    gdAlternate2,
    gdNotEditable,
    gdDeactivate
};
KT_INFOS_ENUMERATION(TOrmelDrawState, gdSelected, gdFixed, gdAlternate1, gdAlternate2,
                     gdNotEditable, gdDeactivate)
using TListOrmelDrawState = Ensemble<TOrmelDrawState>;

enum TypeActionEdition : uint8_t { aeDblClick, aeClick, aeAucune };
KT_INFOS_ENUMERATION(TypeActionEdition, aeDblClick, aeClick, aeAucune)
enum TypeCellSelectKind : uint8_t { ctkRow, ctkCol, ctkCell, ctkNoSelection };
KT_INFOS_ENUMERATION(TypeCellSelectKind, ctkRow, ctkCol, ctkCell, ctkNoSelection)
enum TypeSelectRectDrawing : uint8_t { srdCellOverlay, srdLeftColOverlay, srdLeftColFixedDraw };
KT_INFOS_ENUMERATION(TypeSelectRectDrawing, srdCellOverlay, srdLeftColOverlay, srdLeftColFixedDraw)
enum TypeDrawCtrlKind : uint8_t {
    dckInnerCells,
    dckInnerCellsOverlay,
    dckFixedBottomCells,
    dckFixedRightCells,
    dckFixedCellsOverlay
};
KT_INFOS_ENUMERATION(TypeDrawCtrlKind, dckInnerCells, dckInnerCellsOverlay, dckFixedBottomCells,
                     dckFixedRightCells, dckFixedCellsOverlay)
enum TDropTargetInfo : uint8_t { dtiExchangePos, dtiReceiveDrop, dtiOuterDrop };
KT_INFOS_ENUMERATION(TDropTargetInfo, dtiExchangePos, dtiReceiveDrop, dtiOuterDrop)
enum TPicTextPosition : uint8_t {
    ptpLeftPicCenterTxt,
    ptpRightPicCenterTxt,
    ptpCenterPicLeftTxt,
    ptpCenterPicRightTxt
};
KT_INFOS_ENUMERATION(TPicTextPosition, ptpLeftPicCenterTxt, ptpRightPicCenterTxt,
                     ptpCenterPicLeftTxt, ptpCenterPicRightTxt)
enum TypeFixedCellKind : uint8_t { fckFixedRow, fckFixedBottomRow, fckFixedRightCol, fckFooter };
KT_INFOS_ENUMERATION(TypeFixedCellKind, fckFixedRow, fckFixedBottomRow, fckFixedRightCol, fckFooter)
enum TypeCadran : uint8_t { cCentral, cRight, cBottom, cFooter };
KT_INFOS_ENUMERATION(TypeCadran, cCentral, cRight, cBottom, cFooter)

// An invalid operation on a list.
class EInvalidListOperation : public Exception {
    KT_EXCEPTION(EInvalidListOperation, Exception)
};

// A grid cell: column and row, fixed ones counted, from 0.
struct TListCoord {
    int32_t X = 0;
    int32_t Y = 0;
    static constexpr TListCoord Create(int32_t AX, int32_t AY) { return TListCoord{AX, AY}; }
    friend constexpr bool operator==(const TListCoord&, const TListCoord&) = default;
};

// The header of a group of columns, drawn above them.
struct TGroupeColonne {
    int32_t ID = 0;
    int32_t Index = 0;
    String Titre;
    TRect Rect;
    TDrawButton* BtnParametres = nullptr;
    TDrawButton* BtnAction = nullptr;
    TDrawButton* BtnPopup = nullptr;
    TypeEnsemble<String> NomsColonnes;
    int32_t Row = 0;
    bool PeintureOk = false;
    TObject* Data = nullptr; // not owned
    int32_t Tag = 0;
    uint32_t Numero = 0;
};

// The grid's drawing geometry for its current size; an index of -1 is not computed.
struct TListOrmelDrawInfo {
    int32_t EffectiveHorzLineWidth = 0;
    int32_t EffectiveVertLineWidth = 0;
    int32_t FixedBoundaryX = 0;
    int32_t FixedBoundaryY = 0;
    int32_t FullVisBoundaryX = 0;
    int32_t FullVisBoundaryY = 0;
    int32_t ListBoundaryX = 0;
    int32_t ListBoundaryY = 0;
    int32_t CoinFixeDroitX = 0;
    int32_t CoinFixeDroitY = 0;
    int32_t ListHeight = 0;
    int32_t ListWidth = 0;
    int32_t FTabIndexCol[3][2] = {};
    int32_t FTabIndexRow[3][2] = {};
    int32_t FSumFixedRight = 0;
    int32_t FSumFixedBottom = 0;

    int32_t GetIndexCol(TypePartieColonne APartieColonne, TypeVisible AVisibleColonne) const {
        return FTabIndexCol[APartieColonne][AVisibleColonne];
    }
    int32_t GetIndexRow(TypePartieLigne APartieRow, TypeVisible AVisible) const {
        return FTabIndexRow[APartieRow][AVisible];
    }
    void ReinitialiserColonnes();
    void ReinitialiserRows();
};

// A start and an end limit for each quadrant of the grid matrix; -1 is unset.
struct TypeDelimiteurCadranMatrix {
    int32_t FTabLimitesCadransMatrix[6][2] = {};

    int32_t GetLimite(TypeCadranMatrix ACadran, TypeLimite ALimite) const {
        return FTabLimitesCadransMatrix[ACadran][ALimite];
    }
    void SetLimites(TypeCadranMatrix ACadran, int32_t ADebut, int32_t AFin) {
        FTabLimitesCadransMatrix[ACadran][lDebut] = ADebut;
        FTabLimitesCadransMatrix[ACadran][lFin] = AFin;
    }
    void Reinitialiser();
};

// Events of the grid and of its list (method pointers; "&" marks what a handler may change).
using TMovedEvent = std::function<void(TObject* Sender, int32_t FromIndex, int32_t ToIndex)>;
using TCountEvent = std::function<void(TObject* Sender)>;
using TTopLeftEvent =
    std::function<void(TObject* Sender, TListCoord OldTopLeft, TListCoord NewTopLeft)>;
using TOrmelDrawCellEvent = std::function<void(TObject* Sender, int32_t Col, int32_t Row,
                                               TRect& Rect, TListOrmelDrawState State)>;
using TSizeEvent = std::function<void(TObject* Sender, int32_t Numero)>;
using TKeyDownEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TDragInfosEvent = std::function<void(TObject* Sender, int32_t ADragInfos, int32_t AState,
                                           TListCoord AOrigin, TListCoord ADestination)>;
using TDropInfosEvent =
    std::function<void(TObject* Sender, int32_t ADragInfos, TDropTargetInfo ATargetInfo,
                       TListCoord AOrigin, TListCoord ADestination)>;
using TDragCreateEvent =
    std::function<bool(TObject* Sender, TListCoord AOrigin, TObject* ACustomDragCtrl)>;
using TOnCalcColWidth =
    std::function<void(TObject* Sender, int32_t ACol, int32_t& AColWidth, bool& AAccept)>;
using TRequeteEvent = std::function<bool(TObject* Sender, TListCoord Cellule)>;
using TCreationEvent = std::function<bool(TObject* Sender)>;
using TParseurEvent = std::function<int32_t(TObject* Sender, const String& Chaine)>;
using TChaineEvent = std::function<String(TObject* Sender, int32_t ACol, int32_t ARow)>;
using TDeploiementEvent = std::function<void(TObject* Sender, bool ADeployer)>;
using TProcBoutonClick = std::function<void(TObject* ASender, uint32_t ANumero,
                                            TypeBoutonCumul ABouton, const TRect& ABoundsRect)>;
using TFuncBoutonHint = std::function<String(uint32_t ANumero, TypeBoutonCumul ABouton)>;
using TAutoriserSizeEvent = std::function<void(TObject* Sender, int32_t ACol, bool& AAccept)>;
using TAutoriserMoveEvent = std::function<bool(TObject* Sender, int32_t ACol, int32_t APosColDest)>;
using TSurAccederHintEvent = std::function<String(TObject* Sender, int32_t AColonne, int32_t ALigne,
                                                  const String& ANomCol, int32_t& ALargeurSup)>;
using TSurForcerHintEvent =
    std::function<bool(TObject* Sender, int32_t ANumLigne, const String& ANomCol)>;

// Events of the skinned list.
// How a line's text is indexed for searching.
enum TypeIndexation : uint8_t { idxAjouter, idxRemplacerCellule, idxRemplacerLigne };
KT_INFOS_ENUMERATION(TypeIndexation, idxAjouter, idxRemplacerCellule, idxRemplacerLigne)
// Around the column chooser.
enum TActionPersoColonne : uint8_t { pcParDefaut, pcAvantModale, pcApresModale };
KT_INFOS_ENUMERATION(TActionPersoColonne, pcParDefaut, pcAvantModale, pcApresModale)
using TFileDragAction = std::function<bool(TObject* ASender, TShiftState AShiftState,
                                           TPoint AMousePos, TCursor& ACursor)>;
using TFileDragOver = std::function<bool(TObject* ASender, TShiftState AShiftState,
                                         TPoint AMousePos, TCursor& ACursor)>;
using TFileDragLeave = std::function<bool(TObject* ASender)>;
using TDrawControlClick = std::function<void(TDrawControl* ACtrl, uint32_t ANumero,
                                             TAbstractInfoColonne* AInfoCol, int32_t AZone)>;
using THintTitreEvent = std::function<String(TObject* Sender, int32_t ACol, int32_t ARow)>;
using TListeHitTestEvent = std::function<void(
    TObject* ASender, int32_t ACol, int32_t ARow, TAbstractInfoColonne* AInfoCol,
    const std::vector<THtmlBlock*>& AHtmlBlocks, const std::vector<THtmlInLine*>& AHtmlInlines)>;
using TListeBeforeBrowse = std::function<void(TObject* ASender, int32_t ACol, int32_t ARow,
                                              const String& AHRef, bool& AExecute)>;
using TOnIndexationLigne = std::function<void(TObject* ASender, int32_t ACol, int32_t ARow,
                                              TypeIndexation& ATypeIndexation, String& AText)>;
using TOrmelContinuerEditionProc =
    std::function<void(TObject* Sender, TListCoord Cellule, TypeToucheDeValidation ToucheFinale,
                       TListCoord& OffsetSuivant)>;
using TOrmelTerminerEditionProc = std::function<void(TObject* Sender)>;
using TOrmelTerminerCreationProc = std::function<bool(TObject* Sender)>;
using TPersoColonneEvt = std::function<bool(TObject* Sender, TActionPersoColonne AAction)>;
