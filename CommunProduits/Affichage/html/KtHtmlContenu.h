#pragma once
// The nodes of an HTML tree: the base node with its decoded style, the inline and block
// kinds, the inheritance walk, the box model the layout reads, and the debug texts.

#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "CommunProduits/Affichage/html/KtHtmlTexteRare.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/rtl/Objets.h"
#include "platform/rtl/VecteurCompact.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TBitmap;
class TJPEGImage;
class TKtPngImage;
class TWICImage;
class TCanvas;

class THtmlContent;
class THtmlInLine;
class THtmlBlock;
class TDocumentHtmlBase;
class THtmlDocument;

extern const TChaineRessource RS_ErrorNoeudInterdit;
extern const TChaineRessource RS_ErrorDocumentNil;

// A node's rectangles and children, one pointer each: most nodes have none until laid out,
// and three in five never have children.
using TListeRectsHtml = plateforme::TVecteurCompact<TRect>;
using TListeEnfantsHtml = plateforme::TVecteurCompact<std::unique_ptr<THtmlContent>>;

using TOnDecodeClassProc = std::function<void(const String& AClassName, THtmlContent* AHC)>;

// The table manager of a table block: the grid of its rows and cells, their measure, the
// column widths, row heights and cell positions, and the painting of cells, grid and borders.
// Its bodies are in KtHtmlTables.
class TTableManager {
public:
    enum TypeTableLayout : uint8_t { tlCollapsed, tlExpanded, tlFixed };
    struct TypeCellSizes {
        TSize OrigSize;
        TSize FinalSize;
        THtmlBlock* Block = nullptr;
    };
    TTableManager() = default;
    explicit TTableManager(THtmlBlock* ATable);
    virtual ~TTableManager();
    TTableManager(const TTableManager&) = delete;
    TTableManager& operator=(const TTableManager&) = delete;

    bool Calculate(const TRect& AContentRect, TPoint& APos);
    bool Draw(const TRect& AContentRect, TPoint& APos);
    bool WidthChanged(const TRect& AContentRect) const;
    void AddBottomSpace(TPoint& APos) const;
    int Spacing() const;
    TRect InflateBySpacing(const TRect& ARect) const;

    TRect FLastContextArea;
    std::vector<std::vector<TypeCellSizes>> Cells;
    int MaxCols = 0, MaxRows = 0;
    std::vector<int> ColFixedWidth, ColPerCentWidth, CellWPaddings;
    TypeTableLayout Layout = tlFixed;
    int SizePxColCnt = 0, SizePerCentColCnt = 0, NoSizeDefinedColCnt = 0;
    int ReservedWidth = 0;
    THtmlBlock* Table = nullptr;
    TCanvas* Canvas = nullptr;
    TSize TableSize;
    int WidthOrigine = 0, WidthFinal = 0;
    TRect CaptionCalcRect;
    std::vector<int> CacheColWidths, CacheRowHeights, CacheTops, CacheLefts;

private:
    void BuildCells();
    // The entries added (the placeholder and any padding of a short row).
    size_t InsertCell(int ARow, int ACol);
    void UpdateMaxCols();
    void SpanColumns();
    void SpanRows();
    void RemoveEmptyColumns();
    void RecountRowSpans();
    void ColumnRequests();
    TSize CellMinSize(THtmlBlock* ACell, int AWidth) const;
    TSize MeasureCell(int AWidth, int ARow, int ACol, bool AWithAlign);
    int CalcColWidths(bool AFinal);
    bool SpreadColumnSpan(int ARow, int ACol, bool AFinal);
    void CalcRowHeights();
    bool SpreadRowSpan(int ARow, int ACol);
    void ShrinkColumns();
    void ExpandColumns();
    void ResetSpannedWidths();
    void PlaceRowTops();
    void PlaceRow(const TRect& AContentRect, int ARow, int AY0, bool ABreak);
    int RowHeight(int ARow) const;
    bool CheckPageBreak(const TRect& AContentRect, int& AY, int AHeight, bool& AGoOn);
    void OffsetCellRects(const TRect& AContentRect, int AY, THtmlBlock* ACell) const;
    void DrawCell(const TRect& AContentRect, int AY0, TypeCellSizes& ACell);
    void DrawGrid(const TRect& AContentRect, int AY0, int AY);
    TypeCellSizes* CellAt(int ARow, int ACol);
    THtmlDocument* Document() const;
};

// The decoded style and attributes a node rarely has, in a record made when first written: the
// id, resource id, class, handlers and title, the box's margins, borders and paddings in pixels
// and percentages, the asked sizes, the text's shadow, the outline, the corner radius, the line
// height, the weight's value, the host's tag and data. StyleRare() reads the defaults while a
// node has none, so that a reference it gives is to be read at once, not kept across a write.
struct TStyleRareHtml {
    TTexteRare FId, FResourceId, FClass;
    TTexteRare FOnClick, FOnMouseOver, FOnMouseOut;
    TTexteRare FTitle;
    TBorderPixels FMarginPixels{};
    TBorderPixels FBorderPixels{};
    TBorderColors FBorderColors{clNone, clNone, clNone, clNone};
    TBorderStyles FBorderStyles{psClear, psClear, psClear, psClear};
    TBorderPixels FPaddingPixels{};
    TRect FMarginPerCent;
    TRect FPaddingPerCent;
    TSize FShadowSize;
    TColor FShadowClr = clNone;
    TBorderColors FOutlineColors{clNone, clNone, clNone, clNone};
    TBorderPixels FOutlinePixels{};
    TBorderStyles FOutlineStyles{psClear, psClear, psClear, psClear};
    int FBorderRadius = 0;
    int FBoldValue = 0;
    int FLineHPerCent = 0;
    double FLineHFactor = 0;
    // The sizes asked for, and the node whose height a percentage is of.
    THtmlContent* FRelativeHCHeight = nullptr;
    int FLineHeight = 0;
    int FWidth = 0;
    int FHeight = 0;
    int FWidthPerCent = 0;
    int FHeightPerCent = 0;
    int64_t FNodeTag = 0;
    TObject* FNodeData = nullptr;
    TObject* FReserved = nullptr;
};

// What the layout passes keep on a node: the painting pass's state to paint it again alone
// and to frame it, the words it drew, a block's measured rectangles; in a record made by the
// first pass that writes one of them.
struct TEtatMiseEnPageHtml {
    TRect FDrawBorderRect;
    TRect FBckUpDrawingRect;
    TPoint FBckUpTopLeftPos;
    int FBckUpLineSize = 0;
    int FBckUpIncreaseLineInputTop = 0;
    int FBckUpIncreaseLineInputBottom = 0;
    bool FBckUpFirstOfTheLine = false;
    std::vector<String> FTextArray;
    // The rectangles a measuring pass found for a block or cell.
    std::vector<TRect> FCalcRects;
};

class THtmlContent : public TObject {
    KT_CLASSE(THtmlContent, TObject)
public:
    THtmlContent();
    ~THtmlContent() override;
    THtmlContent(const THtmlContent&) = delete;
    THtmlContent& operator=(const THtmlContent&) = delete;

    // Storage: from the heap, or from a document's node arena (AddInlineChild and
    // AddBlockChild while the document parses); delete frees only the heap's.
    static void* operator new(size_t ATaille);
    static void* operator new(size_t ATaille, TDocumentHtmlBase& ADocument);
    static void operator delete(void* APtr, size_t ATaille) noexcept;
    static void operator delete(void* APtr, TDocumentHtmlBase& ADocument) noexcept;

    // Slots in the order of the node model.
    virtual int BorderSize() const;
    virtual void BindDrawFunc() = 0;
    virtual TSize CalcRequestedSize(const TRect& ARect, bool AFill) const;
    virtual TRect CalcContentRect(const TRect& AOuter, const TPoint& APos) const = 0;
    virtual int CalcLineHeight(int ALineSize, int ASpacing) const;
    virtual int PaddingLeft(int AWidth) const;
    virtual int PaddingRight(int AWidth) const;
    virtual int PaddingTop() const;
    virtual int PaddingBottom() const;
    virtual bool CanAddChild() const;
    virtual bool HasBorders() const;
    // After the node is painted: its borders and outline (bodies in KtHtmlBordures).
    virtual void FinishDraw(TRect& ARect, int& AMaxXPos);
    virtual bool BorderRects(std::vector<TRect>& ARects) const;
    // Style declarations and attributes (bodies in the decoding unit).
    virtual bool DecodeStyleProperty(const String& AProperty, const String& AValue);
    virtual void InheritStyle();
    virtual bool InheritsFontColor() const = 0;
    // AStart and AEnd: 0-based bounds of the attribute's value in AAttribute.
    virtual void DecodeAttribute(const String& AStyleName, const String& AAttribute, int AStart,
                                 int AEnd);
    virtual String InfosToString() const;
    virtual THtmlInLine* AddInlineChild(TypeHtmlInLine AInLineType);
    virtual String TypeToString() const = 0;
    virtual String DebugLine(bool AParentTree) const;
    virtual void DrawBorders();

    // Properties.
    TColor ColorBack() const { return FColors[fcsBkg]; }
    void SetColorBack(TColor AValue) { FColors[fcsBkg] = AValue; }
    TColor ColorFont() const;
    void SetColorFont(TColor AValue) { FColors[fcsFont] = AValue; }
    TColor ColorFrame() const;
    void SetColorFrame(TColor AValue) { FColors[fcsFrame] = AValue; }
    THtmlContent* Parent() const { return FParent; }
    void SetParent(THtmlContent* AValue);
    THtmlBlock* ParentBlock() const;
    TDocumentHtmlBase* Document() const { return FDocument; }
    void SetDocument(TDocumentHtmlBase* AValue) { FDocument = AValue; }
    // The children in document order; the list owns them.
    TListeEnfantsHtml& ChildNodes() { return FChildNodes; }
    const TListeEnfantsHtml& ChildNodes() const { return FChildNodes; }
    TListeRectsHtml& Rects() { return FRects; }
    const TListeRectsHtml& Rects() const { return FRects; }
    std::vector<TRect>& CalcRects() { return EtatMiseEnPageEcrit().FCalcRects; }
    int Width() const { return StyleRare().FWidth; }
    void SetHeight(int AValue);
    void SetHeightPerCent(int AValue);
    const String& URL() const { return FURL; }
    void SetURL(const String& AValue) { FURL = AValue; }
    bool Updated() const { return FContentModified; }
    void SetUpdated(bool AValue) { FContentModified = AValue; }
    TRect ZoneRect() const;
    const String& NodeClass() const { return StyleRare().FClass; }
    void SetNodeClass(const String& AValue);
    const String& Id() const { return StyleRare().FId; }
    void SetId(const String& AValue);
    String Title() const;
    void SetTitle(const String& AValue);
    const String& OnClick() const { return StyleRare().FOnClick; }
    const String& OnMouseOver() const { return StyleRare().FOnMouseOver; }
    const String& OnMouseOut() const { return StyleRare().FOnMouseOut; }
    int TextAngle() const { return FTextAngle; }
    bool Selected() const { return FSelected; }
    void SetSelected(bool AValue) { FSelected = AValue; }
    bool FullyVisible() const { return FFullyVisible; }
    void SetFullyVisible(bool AValue) { FFullyVisible = AValue; }
    bool Hidden() const { return FHidden; }
    void SetHidden(bool AValue) { FHidden = AValue; }
    const String& FontName() const { return FftName; }
    void SetFontName(const String& AValue) { FftName = AValue; }
    int FontSize() const { return FftSize; }
    void SetFontSize(int AValue) { FftSize = AValue; }
    TFontStyles FontStyles() const { return FftStyles; }
    void SetFontStyles(TFontStyles AValue) { FftStyles = AValue; }
    // The host's values (in the rare style record: a zero or null written on a node without
    // one makes none).
    int64_t NodeTag() const { return StyleRare().FNodeTag; }
    void SetNodeTag(int64_t AValue);
    TObject* NodeData() const { return StyleRare().FNodeData; }
    void SetNodeData(TObject* AValue);
    TObject* ReservedDoNotUse() const { return StyleRare().FReserved; }
    void SetReservedDoNotUse(TObject* AValue);
    TypeBlockState State() const { return FState; }
    void SetState(TypeBlockState AValue) { FState = AValue; }

    // The rare style: its defaults while none was written; the record made on writing.
    const TStyleRareHtml& StyleRare() const;
    TStyleRareHtml& StyleRareEcrit();
    // The painting pass's state: zeros while no pass painted the node; the record made on
    // writing.
    const TEtatMiseEnPageHtml& EtatMiseEnPage() const;
    TEtatMiseEnPageHtml& EtatMiseEnPageEcrit();

    bool HasLineAlignment() const;
    void SetBordersWidth(int ASize);

    // The node as a block or an inline, told by its class without a cast; null otherwise.
    THtmlBlock* CommeBloc();
    const THtmlBlock* CommeBloc() const;
    THtmlInLine* CommeInline();
    const THtmlInLine* CommeInline() const;

    // Box model: sizes after zoom and resolution.
    int RealSize(int ASize) const;
    int RealDPISize(int ASize) const;
    int SizeOrPercent(int APixels, int APercent, int AReference) const;
    int LostBottom() const;
    int MarginLeft(int AWidth) const;
    int MarginRight(int AWidth) const;
    int MarginTop() const;
    int MarginBottom() const;
    bool ClipsContent() const;

    String GetDepth() const;

    static bool InlineTypeFromTag(const String& AName, TypeHtmlInLine& AType);
    static bool BlockTypeFromTag(const String& AName, TypeHtmlBlock& AType);

    // Decoded style, read and written by the decoder, the parser and the layout; grouped by
    // size so that the node, made by the hundred thousand, carries no padding.
    THtmlContent* FParent = nullptr;
    TDocumentHtmlBase* FDocument = nullptr;
    TTexteRare FURL;
    TTexteRare FftName;
    std::unique_ptr<TStyleRareHtml> FStyleRare;
    std::unique_ptr<TEtatMiseEnPageHtml> FEtatMiseEnPage;
    TListeRectsHtml FRects;
    TListeEnfantsHtml FChildNodes;
    TColorsArray FColors{clNone, clNone, clNone};
    TColor FBckUpBrushColor = clNone;
    int FTextAngle = 0;
    int FDeltaFtSize = 0;
    int FftSize = 0;
    // Bits, as the node is made by the million.
    bool FSelected : 1 = false;
    bool FHidden : 1 = false;
    bool FOverrideFtSize : 1 = false;
    bool FFullyVisible : 1 = true;
    bool FAttrDecoded : 1 = false;
    bool FInternalUse : 1 = false;
    bool FContentModified : 1 = false;
    bool FCumulDeltaFtSize : 1 = false;
    bool FPreStyle : 1 = false;
    // BindDrawFunc ran: DrawFunc gives the kind's routine from the kind's table, rather than
    // 16 bytes of member pointer kept in every node.
    bool FRoutineLiee : 1 = false;
    TypeVAlignment FVAlign = vaInherit;
    TypeHAlignment FHAlign = haInherit;
    TypeBlockState FState = opened;
    TypeOlAttribute FOlAttribute = Numeric;
    TypeUlAttribute FUlAttribute = ulNone;
    TypeOverflowAttribute FOverflowAttribute = oaInherit;
    TypeTxtOverflowAttr FTxtOverflowAttribute = toaInherit;
    TypeWhiteSpace FWhiteSpace = whsInherit;
    TypeParamUnit FFtUnit = puNotDefined;
    TFontStyles FftStyles;
    TypeTextDecorations FTextDeco = tdInherit;
    TypeFontWeight FFontWeight = fwInherit;
    TypeFontStyle FFontStyle = ftsInherit;
    TypeOnOffNot FShadowText = NotDefined;
    // While the document parses: how many children are still open (kOuvertsInconnus once too
    // many to count), so that closing a node whose children are all closed reads none of them.
    static constexpr uint16_t kOuvertsInconnus = 0xFFFF;
    uint16_t FEnfantsOuverts = 0;

protected:
    enum TGenreNoeud : uint8_t { gnAutre, gnInline, gnBloc };
    // Set by the constructors of the two node classes.
    TGenreNoeud FGenre = gnAutre;
    // Inheritance from the parent alone, once the ancestors have inherited.
    void HeriterAscendants();
    void HeriterDe(const THtmlContent& A);
    // Steps shared by both Add routines: checks, parent, document, list entries.
    void VerifierAjout() const;
    void AttacherEnfant(THtmlContent* AEnfant);
};

// What only pictures, form fields and glyphs of an inline use, in a record made when first
// written: the decoded pictures, the field's name, value, sizes and bound, the glyph's codes and
// colours.
struct TInlineRareHtml {
    TInlineRareHtml();
    ~TInlineRareHtml();
    TTexteRare FValue;
    // The value cut at the bound, made when first asked.
    TTexteRare FMaxLValue;
    TTexteRare FName;
    std::unique_ptr<TWICImage> FWicImg;
    TKtPngImage* FPng = nullptr; // from the image cache, not owned
    std::unique_ptr<TJPEGImage> FJpg;
    std::unique_ptr<TBitmap> FBmp;
    TTexteRare FTessStateText;
    int FInputGraphicWidth = 0;
    int FRows = 0;
    int FCols = 0;
    int FMaxLength = 1024;
    int FInputSize = 0;
    TColor FTessDetourColor = clNone;
    TypeCodeChar FTessCode = 0;
    TypeCodeChar FFullFrmTessCode = 0;
    TypeTessFontSuperposition FTessSuperPos = fsNone;
    TypeTessFontColor FTessSupClr = fcNone;
    TypeTessFontColor FFullFrmTessClr = fcNone;
    TypeTessFontRatio FFullFrmTessRatio = rGrand;
    bool FTessDetourForce = false;
    bool FTessFontRondBlancEnDessous = false;
    bool FFullFrmDetour = false;
};

class THtmlInLine : public THtmlContent {
    KT_CLASSE(THtmlInLine, THtmlContent)
public:
    using TDrawHiNodeFunc = bool (TDocumentHtmlBase::*)(THtmlInLine* AHI, const TRect& ARect,
                                                        TPoint& ACurrentPos, int& AMaxXPos);

    THtmlInLine();
    ~THtmlInLine() override;

    int BorderSize() const override;
    void BindDrawFunc() override;
    TSize CalcRequestedSize(const TRect& ARect, bool AFill) const override;
    TRect CalcContentRect(const TRect& AOuter, const TPoint& APos) const override;
    int CalcLineHeight(int ALineSize, int ASpacing) const override;
    bool CanAddChild() const override;
    bool HasBorders() const override;
    void InheritStyle() override;
    bool InheritsFontColor() const override;
    void DecodeAttribute(const String& AStyleName, const String& AAttribute, int AStart,
                         int AEnd) override;
    String InfosToString() const override;
    THtmlInLine* AddInlineChild(TypeHtmlInLine AInLineType) override;
    String TypeToString() const override;
    String DebugLine(bool AParentTree) const override;
    bool BorderRects(std::vector<TRect>& ARects) const override;

    TypeInfoChar InfoChar(bool AForSelection) const;

    // The picture, field and glyph data: the defaults while none was written; the record
    // made on writing.
    const TInlineRareHtml& InlineRare() const;
    TInlineRareHtml& InlineRareEcrit();

    // The words the last painting pass drew in viewer mode.
    const std::vector<String>& TextArray() const { return EtatMiseEnPage().FTextArray; }
    String ClearText() const;
    void SetClearText(const String& AValue);
    String Value() const;
    void SetValue(const String& AValue);
    bool Checked() const { return FChecked; }
    void SetChecked(bool AValue);
    bool Disabled() const;
    void SetDisabled(bool AValue);
    bool Down() const { return FDown; }
    void SetDown(bool AValue);
    const String& Name() const { return InlineRare().FName; }
    bool IsReadOnly() const { return FReadOnly; }
    int MaxLength() const { return InlineRare().FMaxLength; }
    TypeHtmlInLine InLineType() const { return FInLineType; }
    TypeInputAttribute InputType() const { return FInputAttribute; }
    TypeUrlType UrlType() const { return FUrlType; }
    // The kind's routine once BindDrawFunc ran (the kind read then), null before.
    TDrawHiNodeFunc DrawFunc() const;

    // Grouped by size, as in the base.
    String FClearText;
    std::unique_ptr<TInlineRareHtml> FInlineRare;
    TypeHtmlInLine FInLineType = hiSpan;
    TypeInputAttribute FInputAttribute = iaText;
    TypeUrlType FUrlType = utDefault;
    bool FDown = false;
    bool FChecked = false;
    bool FDisabled = false;
    bool FReadOnly = false;
    bool Over = false;
};

class THtmlBlock : public THtmlContent {
    KT_CLASSE(THtmlBlock, THtmlContent)
public:
    using TDrawHbNodeFunc = bool (TDocumentHtmlBase::*)(THtmlBlock* AHB, const TRect& ARect,
                                                        TPoint& ACurrentPos, int& AMaxXPos);
    struct TypeLineInfo {
        int LineOffsetX = 0;
        int WordSpacingX = 0;
        int LineModulo = 0;
        int TmpLineModulo = 0;
        friend bool operator==(const TypeLineInfo&, const TypeLineInfo&) = default;
    };

    THtmlBlock();
    ~THtmlBlock() override;

    int BorderSize() const override;
    void BindDrawFunc() override;
    TRect CalcContentRect(const TRect& AOuter, const TPoint& APos) const override;
    int PaddingLeft(int AWidth) const override;
    int PaddingRight(int AWidth) const override;
    int PaddingTop() const override;
    int PaddingBottom() const override;
    bool DecodeStyleProperty(const String& AProperty, const String& AValue) override;
    void InheritStyle() override;
    bool InheritsFontColor() const override;
    void DecodeAttribute(const String& AStyleName, const String& AAttribute, int AStart,
                         int AEnd) override;
    String TypeToString() const override;
    String DebugLine(bool AParentTree) const override;
    bool BorderRects(std::vector<TRect>& ARects) const override;
    void DrawBorders() override;

    THtmlBlock* AddBlockChild(TypeHtmlBlock ABlockType);

    // Line records used to align the lines of a block.
    void StartLines();
    // Empties the records, during a measuring pass only.
    void ClearLinesInfo();
    void AddLineInfo(THtmlInLine* AInline, const TRect& AOuter, const TRect& ACurrent);
    TypeLineInfo NextLineInfo();
    void RestoreLineModulos();

    TypeHtmlBlock BlockType() const { return FBlockType; }
    TTableManager::TypeTableLayout TableLayout() const;
    // The kind's routine once BindDrawFunc ran (the kind read then), null before.
    TDrawHbNodeFunc DrawFunc() const;
    // The background came from the table walk, not from the block itself.
    bool FondDeLaTable() const { return FFondDeLaTable; }

private:
    // The cell padding td and th add to their four paddings.
    int PaddingCellule() const;
    // Background and cell padding of a table, row or cell, from the blocks up to the table.
    void HeriterDeLaTable();
    bool FFondDeLaTable = false;

public:
    std::unique_ptr<TTableManager> FTM;
    std::unique_ptr<std::vector<TypeLineInfo>> FLinesInfo;
    TRect FBkpLinesRect;
    int FRowSpan = 0;
    int FColSpan = 0;
    int FCellPadding = 1;
    int FLinesIndex = 0;
    int FWordsCount = 0;
    TypeHtmlBlock FBlockType = hbDiv;
    bool FOffsetNextInline = false;
    bool FEndingBlock = false;
};

class TAreneNoeuds;
class TMemoTables;

// What the nodes read from their document and the routines they bind; the document class
// derives from it and fills these values.
class TDocumentHtmlBase : public THtmlBlock {
    KT_CLASSE(TDocumentHtmlBase, THtmlBlock)
public:
    TDocumentHtmlBase();
    ~TDocumentHtmlBase() override;

    // While active, the nodes made for this document are laid out one after the other in its
    // arena: no allocation of its own per node, and the tree is read in the order it was made.
    // The arenas are released with the tree (LibererArenes, the destructor).
    void ActiverArene(bool AActive) { FAreneActive = AActive; }
    bool AreneActive() const { return FAreneActive; }
    void* AllouerDansLArene(size_t ATaille);
    // Once the tree is emptied: no node of an arena may remain.
    void LibererArenes();
    // Frees the flat list and every node: those of the arenas one after the other in the order
    // they were made (rather than by the tree's walk, whose order memory does not follow),
    // then the others (through their owners, which first let go of any node of an arena they
    // hold) and the arenas.
    void ViderArbre();
    // Counts the trees the document has let go: a node kept from an older tree is gone, even
    // when a new node now stands at its address.
    uint64_t GenerationArbre() const { return FGenerationArbre; }
    // The arenas of a document whose nodes this one takes over.
    void ReprendreArenes(TDocumentHtmlBase& AAutre);
    // While the document parses, the table walks of its rows and cells keep what they found
    // above each node, so that each node is walked once; null otherwise.
    void ActiverMemoTables(bool AActive);
    TMemoTables* MemoTables() const { return FMemoTables.get(); }

    // Colour every colour passes through (automatic colour sets).
    virtual TColor AdaptColor(TColor AColor) const { return AColor; }
    virtual TColor DisabledTextColor() const { return clGrayText; }
    virtual TColor DisabledFrameColor() const { return clGrayText; }
    // Extent of a text on the document's canvas (textarea sizes).
    virtual TSize TextExtent(const String& AText) const;
    // Measuring pass (rather than painting) and print mode of the current draw.
    virtual bool Measuring() const { return false; }
    virtual bool PrintMode() const { return false; }

    // The layout routines the nodes bind by kind. Each lays its node out from the pen and
    // returns false when the walk must stop (area full, page ended). The base draws nothing
    // and goes on: the kinds whose routines come later keep these seams.
    virtual bool LayoutTextNode(THtmlInLine*, const TRect&, TPoint&, int&) { return true; }
    virtual bool LayoutBr(THtmlInLine*, const TRect&, TPoint&, int&) { return true; }
    virtual bool LayoutHr(THtmlInLine*, const TRect&, TPoint&, int&) { return true; }
    virtual bool LayoutInput(THtmlInLine*, const TRect&, TPoint&, int&) { return true; }
    virtual bool LayoutSelect(THtmlInLine*, const TRect&, TPoint&, int&) { return true; }
    virtual bool LayoutTextArea(THtmlInLine*, const TRect&, TPoint&, int&) { return true; }
    virtual bool LayoutImage(THtmlInLine*, const TRect&, TPoint&, int&) { return true; }
    virtual bool LayoutTessFont(THtmlInLine*, const TRect&, TPoint&, int&) { return true; }
    virtual bool LayoutInlineBox(THtmlInLine*, const TRect&, TPoint&, int&) { return true; }
    virtual bool LayoutParagraph(THtmlBlock*, const TRect&, TPoint&, int&) { return true; }
    virtual bool LayoutTable(THtmlBlock*, const TRect&, TPoint&, int&) { return true; }
    virtual bool LayoutHeading(THtmlBlock*, const TRect&, TPoint&, int&) { return true; }
    virtual bool LayoutList(THtmlBlock*, const TRect&, TPoint&, int&) { return true; }
    virtual bool LayoutListItem(THtmlBlock*, const TRect&, TPoint&, int&) { return true; }
    virtual bool LayoutBlockquote(THtmlBlock*, const TRect&, TPoint&, int&) { return true; }
    virtual bool LayoutFieldSet(THtmlBlock*, const TRect&, TPoint&, int&) { return true; }
    virtual bool LayoutCaption(THtmlBlock*, const TRect&, TPoint&, int&) { return true; }

    // RealDPISize(max(1, LineSpacingPx)).
    int ScaledLineSpacing() const;

    // Every node in document order (not owned).
    std::vector<THtmlContent*> FFlatChildNodes;
    bool FVClEnabled = true;
    TColor FOverrideFtClr = 0;
    bool FFirstOfTheLine = true;
    uint64_t FGenerationArbre = 0;
    TypeUrlType FUrlType = utDefault;
    float ZoomFactor = 1.0f;
    float FontRatio = 1.0f;
    int LineSpacingPx = 0;
    // Pixels of the pictures decoded for this document's tree, against the document's bound.
    int64_t FPixelsImages = 0;

private:
    std::vector<std::unique_ptr<TAreneNoeuds>> FArenes;
    std::unique_ptr<TMemoTables> FMemoTables;
    bool FAreneActive = false;
};

inline THtmlBlock* THtmlContent::CommeBloc() {
    return FGenre == gnBloc ? static_cast<THtmlBlock*>(this) : nullptr;
}
inline const THtmlBlock* THtmlContent::CommeBloc() const {
    return FGenre == gnBloc ? static_cast<const THtmlBlock*>(this) : nullptr;
}
inline THtmlInLine* THtmlContent::CommeInline() {
    return FGenre == gnInline ? static_cast<THtmlInLine*>(this) : nullptr;
}
inline const THtmlInLine* THtmlContent::CommeInline() const {
    return FGenre == gnInline ? static_cast<const THtmlInLine*>(this) : nullptr;
}
