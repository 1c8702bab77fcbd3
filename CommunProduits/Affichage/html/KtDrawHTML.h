#pragma once
// The HTML document: the root node of its tree, its settings, and the parser that turns its
// HTML text into nodes. This renderer reads its own dialect: no element is closed implicitly,
// "<!" sections end at the first ">", misplaced table content is moved out of the table.
// The drawing pass's bodies are in KtHtmlMiseEnPage (pipeline, lines, pages, blocks) and
// KtHtmlTexte (text runs).

#include "CommunProduits/Affichage/html/KtHtmlContenu.h"
#include "foundation/declarations/TypeJeuCouleur.h"
#include "foundation/text/Chaine.h"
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

// "… Document tronqué : trop volumineux pour être affiché en entier."
extern const TChaineRessource RS_DocumentTronque;

// The nodes one document's parses make at most, appended texts included, as its pictures are
// bounded: some 35 to 60 MB of tree, three times a MiB of common HTML and some thirty times
// what the viewer can show (65535 pixels); SetNoeudsMax changes it. Past it
// the parse stops where it is, the tables are still repaired, and a paragraph of
// RS_DocumentTronque ends the tree (Tronque).
constexpr size_t kNoeudsMaxDocumentHtml = size_t(1) << 18;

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
    // The table manager lays its cells out with the pass's operations.
    friend class TTableManager;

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
    // Adds the nodes of another HTML text after the existing ones; nothing once the document
    // is cut at its bound.
    bool AppendDocument(const String& AHTML);
    // The parse stopped at kNoeudsMaxDocumentHtml nodes: the rest of the text is not in the
    // tree, whose last node is the notice RS_DocumentTronque.
    bool Tronque() const { return FTronque; }
    // The bound itself (kNoeudsMaxDocumentHtml by default), for a host that knows its text.
    size_t NoeudsMax() const { return FNoeudsMax; }
    void SetNoeudsMax(size_t AValue) { FNoeudsMax = AValue; }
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

    // Lays the tree out in ARect of ACanvas and, unless measuring (doCalcSize), paints it;
    // gives the rectangle used from ARect's top-left corner. Content that does not fit, a
    // failed parse and the end of a page set deNotFinished.
    TRect Draw(TCanvas* ACanvas, const TRect& ARect, TypeDrawOptions AOptions,
               TypeDrawErrors& AErrors);
    // Paints one node again in place, from the state the last painting pass saved on it.
    void ReDrawNode(THtmlContent* AHC);
    // Shapes on the pass canvas (anti-aliased during a Draw unless printing).
    void Ellipse(const TRect& ARect, uint8_t AAlpha);
    void Line(const TPoint& APt1, const TPoint& APt2);
    void Rectangle(const TRect& ARect);
    void RoundRectangle(const TRect& ARect, int ARadius);
    // Frames of the blocks and inlines laid out by the last painting pass.
    void ShowDebugBorders(TCanvas* ACanvas, bool ABlocks, bool AInlines);

    // Queries on the rectangles of the last painting pass, the marking of searched words and
    // the document's text (bodies in KtHtmlRecherche). None lays the document out.
    bool HitTest(int AX, int AY, THtmlContent*& AHtmlContent) const;
    bool HitTestBlock(int AX, int AY, TypeHtmlsBlock ABlockTypes, THtmlBlock*& AHtmlBlock) const;
    bool HitTestInline(int AX, int AY, TypeHtmlsInLine AInlineTypes,
                       THtmlInLine*& AHtmlInLine) const;
    void GetContentsAt(const TPoint& APt, std::vector<THtmlBlock*>& ABlocks,
                       std::vector<THtmlInLine*>& AInlines) const;
    static THtmlContent* GetAHrefParent(THtmlContent* AHC);
    // The text nodes of the marks, the last found first; the nodes belong to the tree.
    std::vector<THtmlInLine*> SearchWords(const std::vector<String>& AWords,
                                          Chaine::TypeSearchSensitives ASearchSensitives);
    static String GetNodeText(const THtmlContent* AHC);
    String ToPlainText(bool AForceDecode, bool AFiltrerIndentations);

    // The theme-following colours.
    TColor AdaptColor(TColor AColor) const override;
    TColor DisabledTextColor() const override;
    TColor DisabledFrameColor() const override;
    TColor BackgroundColor() const;
    TColor ChipFrameColor() const;
    TColor ChipBackgroundColor() const;
    TColor InputTextColor() const;
    TSize TextExtent(const String& AText) const override;
    bool Measuring() const override;
    bool PrintMode() const override;

    // Properties.
    const String& HTMLString() const { return FHTMLString; }
    void SetHTMLString(const String& AValue);
    // The text taken over rather than copied.
    void SetHTMLString(String&& AValue);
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
    // The height of each page of a paginated print, and the page size its measuring pass
    // cuts at; a print module sets them before the first paginated Draw.
    void SetPagesHeights(const std::vector<int>& AValue) { FPagesHeights = AValue; }
    void SetPageSize(int AValue) { FPageSize = AValue; }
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

protected:
    // The pass's operations, shared by the layout routines.
    bool IsPaintPass() const;
    bool TestOverflow(int ATop, int ABottom, const TRect& ARect);
    void PageBreak(int AY);
    void SelectNodeStyle(THtmlContent* AHC);
    int NodeFontSize(const THtmlContent* AHC) const;
    int LineHeight();
    bool NewLine(const TRect& ARect, TPoint& ACurrentPos, int& AMaxXPos);
    void ResetLine();
    void GrowLineForInput(int ATop, int ABottom);
    static void SetPenX(TPoint& ACurrentPos, int AX, int& AMaxXPos);
    static void UpdateMaxX(const TRect& ARect, const TRect& AContentRect, int ARight,
                           int& AMaxXPos);
    void MarkNotFullyVisible(THtmlContent* AHC);
    bool LayoutChildren(THtmlContent* AHC, const TRect& ARect, TPoint& ACurrentPos, int& AMaxXPos);
    bool LayoutNode(THtmlContent* AHC, const TRect& ARect, TPoint& ACurrentPos, int& AMaxXPos,
                    bool AForRedraw);
    void SetBrushColor(TColor AColor);
    int LineSpacingPixels() const;
    bool UseGdiPlus() const;

    // Block operations.
    bool StartBlockLine(const TRect& ARect, TPoint& ACurrentPos, int& AMaxXPos);
    bool EndBlockLine(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos, int& AMaxXPos);
    bool BlockBoundary(THtmlBlock* AHB, bool AStart, const TRect& ARect, TPoint& ACurrentPos,
                       int& AMaxXPos);
    void SetBlockRects(THtmlBlock* AHB, const TRect& ARect, const TPoint& ACurrentPos);
    void FinishBlockRects(THtmlBlock* AHB, const TRect& ARect, const TRect& AContentRect,
                          TPoint& ACurrentPos, int& AMaxXPos);
    bool BackgroundToPaint(THtmlBlock* AHB);
    void PaintBackground(THtmlBlock* AHB, const TRect& AContentRect, size_t AFirstChild);

    // The routines built here; the other kinds keep the base's seams.
    bool LayoutTextNode(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                        int& AMaxXPos) override;
    bool LayoutBr(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                  int& AMaxXPos) override;
    bool LayoutInlineBox(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                         int& AMaxXPos) override;
    bool LayoutParagraph(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos,
                         int& AMaxXPos) override;
    bool LayoutHeading(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos,
                       int& AMaxXPos) override;
    // Tables (body in KtHtmlTables).
    bool LayoutTable(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos,
                     int& AMaxXPos) override;
    // Lists, block quotes, fieldsets and captions: bodies in KtHtmlBlocs.
    bool LayoutList(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos,
                    int& AMaxXPos) override;
    bool LayoutListItem(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos,
                        int& AMaxXPos) override;
    bool LayoutBlockquote(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos,
                          int& AMaxXPos) override;
    bool LayoutFieldSet(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos,
                        int& AMaxXPos) override;
    bool LayoutCaption(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos,
                       int& AMaxXPos) override;
    // Rules, form controls, images and glyphs: bodies in KtHtmlControles.
    bool LayoutHr(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                  int& AMaxXPos) override;
    bool LayoutInput(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                     int& AMaxXPos) override;
    bool LayoutSelect(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                      int& AMaxXPos) override;
    bool LayoutTextArea(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                        int& AMaxXPos) override;
    bool LayoutImage(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                     int& AMaxXPos) override;
    bool LayoutTessFont(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                        int& AMaxXPos) override;
    // An input's box before its frame, and its text.
    TSize InputSize(THtmlInLine* AHI, const TRect& ARect, const String& AText);
    void DrawInputText(THtmlInLine* AHI, const TRect& ARect, const String& AText);

    // Nodes nested deeper than this are not laid out: the walk's depth stays bounded
    // whatever the document.
    static constexpr int kProfondeurMaxMiseEnPage = 160;

private:
    struct TFluxTexte;
    void ComputeFontRatio();
    void PrepareDraw(TPoint& ACurrentPos);
    TRect UsedRect(const TRect& ARect, const TPoint& ACurrentPos, int AMaxXPos);
    void PaintDocumentBackground(TCanvas* ACanvas, const TRect& ARect);
    bool LayoutBlockNode(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos, int& AMaxXPos,
                         bool AForRedraw);
    bool LayoutInlineNode(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos, int& AMaxXPos,
                          bool AForRedraw);
    void PrepareLineRecords(THtmlBlock* AHB, const TRect& ARect, const TPoint& ACurrentPos,
                            int AMaxXPos);
    void MeasureAlignedBlock(THtmlBlock* AHB, const TRect& ARect, const TPoint& ACurrentPos,
                             int AMaxXPos);
    bool FlowText(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos, int& AMaxXPos);
    bool PlaceWord(TFluxTexte& AFlux, const String& AText);
    void DrawWord(TFluxTexte& AFlux, const String& AText, TRect AWord, int ABlank);
    bool DrawRotatedText(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos, int& AMaxXPos);
    int ListMarkerRoom(THtmlBlock* AHB);
    void DrawListMarker(THtmlBlock* AHB, int AMarkerRight, int ATop, int ALineHeight, int ANumero);
    struct TLigneSaisie;
    bool BreakIfNoRoom(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos, int& AMaxXPos,
                       const TLigneSaisie& ALigne, int AX);
    bool PlaceCheckInput(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos, int& AMaxXPos,
                         const TLigneSaisie& ALigne, TRect& AQ);
    bool PlaceBoxInput(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos, int& AMaxXPos,
                       const TLigneSaisie& ALigne, int APenWidth, TRect& AQ);
    void PaintBoxInput(THtmlInLine* AHI, const TRect& AQ, const String& AValue);
    void PaintButtonInput(THtmlInLine* AHI, const TRect& AQ, const String& AValue);
    void PaintSelect(THtmlInLine* AHI, const TRect& AQ, const TRect& ATexte, const TRect& ABouton,
                     int ATextHeight);
    void DrawRule(THtmlInLine* AHI, int AX1, int AX2, int AY);

    // The parser's steps.
    THtmlContent* CurrentContainer();
    THtmlContent* CurrentBlock();
    THtmlContent* OpenBlockOfType(TypeHtmlBlock AType);
    THtmlContent* OpenInlineOfType(TypeHtmlInLine AType);
    THtmlContent* OpenTag(std::u16string_view AName);
    void CloseTag(std::u16string_view AName);
    void AddText(size_t AStart, size_t AEnd);
    // The blank left pending by white space between inline contents, written as a run of
    // its own before the next inline content.
    void PoserBlancEnAttente();
    // The last node made, noted when the table repair must move or drop it.
    void NoterPlacement(THtmlContent* ANoeud);
    // The open-node lists emptied (the misplaced nodes stay for the repair).
    void ViderEtatAnalyse();
    void ScanText();
    void RepairTables();
    void AjouterAvisTronque();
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
    int FProfondeur = 0;
    bool FContenuOmis = false;
    // Pixels of pictures held by the document this one's nodes are appended to.
    int64_t FPixelsImagesAutres = 0;
    // Nodes of the document this one's nodes are appended to, and the parse's stop.
    size_t FNoeudsAutres = 0;
    size_t FNoeudsMax = kNoeudsMaxDocumentHtml;
    bool FTronque = false;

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
    // White space between tags counts as one blank only between two inline contents of a
    // line, never two blanks in a row: what the line read so far ends with, and whether such
    // white space waits for the next content.
    enum class TFinLue : uint8_t { Debut, Contenu, Blanc };
    TFinLue FFinLue = TFinLue::Debut;
    bool FBlancEnAttente = false;
};

namespace KtDrawHTML {

// The tree below ARoot for debugging: one node per line, three spaces more per level, the tag
// name and, for texts and options, their text in double quotes. With ACompact, one line:
// "tag(child child)", a text as "txt'…'", CR and LF shown as \r and \n.
String TexteArbre(const THtmlContent* ARoot, bool ACompact);

} // namespace KtDrawHTML
