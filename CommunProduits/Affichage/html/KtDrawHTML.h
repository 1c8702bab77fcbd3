#pragma once
// The HTML document: the root node of its tree, its settings, and the parser that turns its
// HTML text into nodes. This renderer reads its own dialect: no element is closed implicitly,
// "<!" sections end at the first ">", misplaced table content is moved out of the table.

#include "CommunProduits/Affichage/base/TypeJeuCouleur.h"
#include "CommunProduits/Affichage/html/KtHtmlContenu.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Persistant.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class TCanvas;
class TEntitesHtml;
class TGraphiquesGdiPlus;
class THtmlDocument;

using TOnBackgroundReady =
    std::function<void(THtmlDocument* ASender, TCanvas* ACanvas, const TRect& ADrawingRect)>;

// The document's nested types (declared at namespace scope so that they carry type information).
enum TypeDrawOption : uint8_t {
    doCalcSize,
    doForceFontSize,
    doCompactMode,
    doPrintMode,
    doMultiPages,
    doViewerMode,
    doDoNotEraseBkg
};
KT_INFOS_ENUMERATION(TypeDrawOption, doCalcSize, doForceFontSize, doCompactMode, doPrintMode,
                     doMultiPages, doViewerMode, doDoNotEraseBkg)
enum TypeDrawError : uint8_t { deNotFinished };
KT_INFOS_ENUMERATION(TypeDrawError, deNotFinished)
// Extra space between lines: 3, 6, 12 and 0 pixels at 96 dpi.
enum TypeLineSpacing : uint8_t { lsTiny, lsNormal, lsLarge, lsMemo };
KT_INFOS_ENUMERATION(TypeLineSpacing, lsTiny, lsNormal, lsLarge, lsMemo)

class THtmlDocument : public TDocumentHtmlBase {
    KT_CLASSE(THtmlDocument, TDocumentHtmlBase)
public:
    using TypeDrawOption = ::TypeDrawOption;
    using TypeDrawOptions = Ensemble<TypeDrawOption>;
    using TypeDrawError = ::TypeDrawError;
    using TypeDrawErrors = Ensemble<TypeDrawError>;
    using TypeLineSpacing = ::TypeLineSpacing;

    THtmlDocument();
    ~THtmlDocument() override;

    // Empties the document; margin, zoom, line spacing, colours and events stay.
    void Reset();
    // Parses HTMLString into the tree; true when at least one node was created.
    bool PrepareDocument();
    // Adds the nodes of another HTML text after the existing ones.
    bool AppendDocument(const String& AHTML);
    // Moves a misplaced node of a table or row before the table (true), or frees it with its
    // descendants when no table encloses its parent's table (false).
    bool EjectTableNode(THtmlContent* AHC);
    static bool TestBlockType(const THtmlContent* AHC, TypeHtmlsBlock ATypes);
    static bool TestInLineType(const THtmlContent* AHC, TypeHtmlsInLine ATypes);
    // HTMLString as a text file: its lines, each ended by CR LF, in the system's ANSI code page.
    void SaveToFile(const String& AFileName) const;
    // The root of font inheritance.
    void SetDefaultFont(const String& AFontName, int AFontSize, TFontStyles AFontStyles);
    String TypeToString() const override;

    // Properties.
    const String& HTMLString() const { return FHTMLString; }
    void SetHTMLString(const String& AValue);
    // Ignored outside 0.25 to 8; a value within 0.1 of an integer is stored as that integer.
    void SetZoomFactor(float AValue);
    TypeLineSpacing LineSpacing() const { return FLineSpacing; }
    void SetLineSpacing(TypeLineSpacing AValue) { FLineSpacing = AValue; }
    // The margin of the pass in pixels (3 at 96 dpi when the stored value is -1).
    int DocMargin() const;
    void SetDocMargin(int AValue) { FDocMargin = AValue; }
    bool DocumentReady() const { return !FFlatChildNodes.empty(); }
    bool DocumentLoaded() const { return FLoaded; }
    bool WordsSelected() const { return FWordsSelected; }
    const std::vector<int>& PagesHeights() const { return FPagesHeights; }
    int PageIndex() const { return FPageIndex; }
    std::vector<int> SuggestedCuts() const { return FSuggestedCuts; }
    TDateTime PrepareTime() const { return FPrepareTime; }
    TDateTime LastDrawingTime() const { return FDrawingTime; }
    const std::vector<THtmlContent*>& FlatChildNodes() const { return FFlatChildNodes; }
    TCanvas* Canvas() const { return FCanvas; }
    bool VCLEnabled() const { return FVClEnabled; }
    void SetVCLEnabled(bool AValue) { FVClEnabled = AValue; }
    void SetOverrideFontColor(TColor AValue) { FOverrideFtClr = AValue; }
    TypeUrlType UrlType() const { return FUrlType; }
    void SetUrlType(TypeUrlType AValue) { FUrlType = AValue; }
    const TJeuxCouleurs& JeuCouleur() const { return FJeuCouleur; }
    void SetJeuCouleur(const TJeuxCouleurs& AValue) { FJeuCouleur = AValue; }
    bool CouleursAuto() const { return FCouleursAuto; }
    // Stores the value, then empties the document: the text must be set again.
    void SetCouleursAuto(bool AValue);
    TOnBackgroundReady OnBackgroundReady;
    TOnDecodeClassProc OnDecodeClass;
    TNotifyEvent OnDestroy;

private:
    // The parser's steps.
    THtmlContent* CurrentContainer();
    THtmlContent* CurrentBlock();
    THtmlContent* OpenBlockOfType(TypeHtmlBlock AType);
    THtmlContent* OpenInlineOfType(TypeHtmlInLine AType);
    THtmlContent* OpenTag(std::u16string_view AName);
    void CloseTag(std::u16string_view AName);
    void AddText(size_t AStart, size_t AEnd);
    // The last node made, noted when the table repair must move or drop it.
    void NoterPlacement(THtmlContent* ANoeud);
    // The open-node lists emptied (the misplaced nodes stay for the repair).
    void ViderEtatAnalyse();
    void ScanText();
    void RepairTables();
    void EmptyTree();
    // Dots per inch of the pass over 96.
    float RapportDpi() const;

    int FDocMargin = -1;
    TSize FCurrTxtSize;
    int FLineSize = 0;
    int FIncreaseLineInputTop = 0, FIncreaseLineInputBottom = 0;
    int FCurrentCut = 0;
    bool FTextHappened = false;
    bool FIgnoreSpace = false;
    bool FLoaded = false;
    bool FWordsSelected = false;
    bool FSizeOverflow = false;
    bool FPageBreak = false;
    int FLastPageY = 0, FPageIndex = 0, FPageSize = 0, FSumTopPages = 0;
    std::vector<int> FPagesHeights;
    TypeDrawOptions FMPOptions;
    THtmlContent* FCurrContent = nullptr;
    THtmlInLine* FCurrInline = nullptr;
    THtmlBlock* FCurrentUlOl = nullptr;
    THtmlBlock* FLastBlock = nullptr;
    int FLiCounter = 0, FLiLeftSpace = 0, FLiIndent = 0;
    bool FOlSequence = false;
    String FHTMLString;
    String FPlainText;
    TypeLineSpacing FLineSpacing = lsTiny;
    TDateTime FPrepareTime = 0;
    TDateTime FDrawingTime = 0;
    TRect FDestRect;
    std::vector<int> FSuggestedCuts;
    TJeuxCouleurs FJeuCouleur;
    bool FCouleursAuto = true;
    TGraphiquesGdiPlus* FGraphics = nullptr;
    int FDefaultCharHeight = 0;
    int FComponentSpace = 0, FButtonSpace = 0, FInputPadding = 0, FMinInputWidth = 0,
        FMinButtonWidth = 0;
    TypeDrawOptions FDrawOptions;
    TEntitesHtml* FEntitesHtml = nullptr;
    TCanvas* FCanvas = nullptr;
    // Pixels of pictures held by the document this one's nodes are appended to.
    int64_t FPixelsImagesAutres = 0;

    // The parser's open nodes in creation order, closed ones dropped from the end when met:
    // each lookup stays linear over the whole parse.
    std::vector<THtmlContent*> FOuverts;
    std::vector<THtmlContent*> FBlocsOuverts;
    std::array<std::vector<THtmlContent*>, 23> FOuvertsParBlock;
    std::array<std::vector<THtmlContent*>, 28> FOuvertsParInline;
    // Indexes in the flat list of the nodes made in a table or row where they do not belong.
    std::vector<size_t> FMalPlaces;
    // The text run being read, kept to reuse its room.
    String FTexteLu;
};

namespace KtDrawHTML {

// The tree below ARoot for debugging: one node per line, three spaces more per level, the tag
// name and, for texts and options, their text in double quotes. With ACompact, one line:
// "tag(child child)", a text as "txt'…'", CR and LF shown as \r and \n.
String TexteArbre(const THtmlContent* ARoot, bool ACompact);

} // namespace KtDrawHTML
