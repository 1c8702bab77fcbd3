#include "CommunProduits/Affichage/html/KtHtmlContenu.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/html/KtHtmlVocabulaire.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/GraphicsImages.h"
#include "platform/vcl/ImagesJpeg.h"
#include "platform/vcl/ImagesWic.h"

#include <algorithm>
#include <cmath>

KT_CHAINE_RESSOURCE(RS_ErrorNoeudInterdit, u"Ajout noeud interdit !");
KT_CHAINE_RESSOURCE(RS_ErrorDocumentNil, u"Impossible d'affecter un document !");

KT_DEFINIR_CLASSE(THtmlContent, TObject)
KT_DEFINIR_CLASSE(THtmlInLine, THtmlContent)
KT_DEFINIR_CLASSE(THtmlBlock, THtmlContent)
KT_DEFINIR_CLASSE(TDocumentHtmlBase, THtmlBlock)

// ---------------------------------------------------------------------------------------------
// THtmlContent

THtmlContent::THtmlContent() = default;
THtmlContent::~THtmlContent() = default;

int THtmlContent::BorderSize() const {
    return RealSize(*std::max_element(FBorderPixels.begin(), FBorderPixels.end()));
}

TSize THtmlContent::CalcRequestedSize(const TRect&, bool) const {
    return {};
}

int THtmlContent::CalcLineHeight(int ALineSize, int ASpacing) const {
    return ALineSize + ASpacing;
}

int THtmlContent::PaddingLeft(int) const {
    return 0;
}
int THtmlContent::PaddingRight(int) const {
    return 0;
}
int THtmlContent::PaddingTop() const {
    return 0;
}
int THtmlContent::PaddingBottom() const {
    return 0;
}

bool THtmlContent::CanAddChild() const {
    return FDocument != nullptr && FState == opened;
}

bool THtmlContent::HasBorders() const {
    return std::any_of(FBorderPixels.begin(), FBorderPixels.end(), [](int p) { return p != 0; });
}

void THtmlContent::FinishDraw(TRect&, int&) {}
bool THtmlContent::BorderRects(std::vector<TRect>&) const {
    return false;
}
void THtmlContent::InheritStyle() {
    FAttrDecoded = true;
}
String THtmlContent::InfosToString() const {
    return {};
}
String THtmlContent::DebugLine(bool) const {
    return {};
}
void THtmlContent::DrawBorders() {}

TColor THtmlContent::ColorFont() const {
    return FColors[fcsFont];
}
TColor THtmlContent::ColorFrame() const {
    return FColors[fcsFrame];
}

void THtmlContent::SetParent(THtmlContent* AValue) {
    FParent = AValue;
    FParentBlock = nullptr;
    if (AValue != nullptr) {
        FVAlign = AValue->FVAlign;
        FHAlign = AValue->FHAlign;
        FTextAngle = AValue->FTextAngle;
        FURL = AValue->FURL;
    }
}

THtmlBlock* THtmlContent::ParentBlock() const {
    if (FParentBlock != nullptr) return FParentBlock;
    for (THtmlContent* a = FParent; a != nullptr; a = a->FParent)
        if (auto* b = dynamic_cast<THtmlBlock*>(a)) return b;
    return FDocument;
}

TRect THtmlContent::ZoneRect() const {
    return {};
}
String THtmlContent::Title() const {
    return FTitle;
}
void THtmlContent::SetTitle(const String& AValue) {
    FTitle = AValue;
}

bool THtmlContent::HasLineAlignment() const {
    return FHAlign == haRight || FHAlign == haCenter || FHAlign == haJustify;
}

void THtmlContent::SetBordersWidth(int ASize) {
    FBorderPixels.fill(ASize);
}

int THtmlContent::RealSize(int ASize) const {
    if (FDocument == nullptr) return ASize;
    return static_cast<int>(std::trunc(FDocument->ZoomFactor * static_cast<float>(ASize)));
}

int THtmlContent::RealDPISize(int ASize) const {
    if (FDocument != nullptr && FDocument->FontRatio != 1.0f)
        return static_cast<int>(
            std::trunc(static_cast<float>(ASize) * FDocument->ZoomFactor * FDocument->FontRatio));
    return RealSize(ASize);
}

int THtmlContent::SizeOrPercent(int APixels, int APercent, int AReference) const {
    if (APixels != 0) return RealSize(APixels);
    if (APercent != 0) return static_cast<int>(static_cast<int64_t>(APercent) * AReference / 100);
    return 0;
}

int THtmlContent::LostBottom() const {
    return PaddingBottom() + BorderSize() + MarginBottom();
}
int THtmlContent::MarginLeft(int) const {
    return 0;
}
int THtmlContent::MarginRight(int) const {
    return 0;
}
int THtmlContent::MarginTop() const {
    return 0;
}
int THtmlContent::MarginBottom() const {
    return 0;
}
bool THtmlContent::ClipsContent() const {
    return false;
}
String THtmlContent::GetDepth() const {
    return {};
}

bool THtmlContent::InlineTypeFromTag(const String& AName, TypeHtmlInLine& AType) {
    const int p = KtHtmlVocabulaire::Position(KtHtmlVocabulaire::BalisesInline, AName);
    if (p < 0) return false;
    AType = static_cast<TypeHtmlInLine>(p);
    return true;
}

bool THtmlContent::BlockTypeFromTag(const String& AName, TypeHtmlBlock& AType) {
    const int p = KtHtmlVocabulaire::Position(KtHtmlVocabulaire::BalisesBlock, AName);
    if (p < 0) return false;
    AType = static_cast<TypeHtmlBlock>(p);
    return true;
}

void THtmlContent::VerifierAjout() const {
    if (FDocument == nullptr) throw Exception(RS_ErrorDocumentNil.Texte());
    if (!CanAddChild()) throw Exception(RS_ErrorNoeudInterdit.Texte());
}

void THtmlContent::AttacherEnfant(THtmlContent* AEnfant) {
    std::unique_ptr<THtmlContent> possede(AEnfant);
    AEnfant->BindDrawFunc();
    FDocument->FFlatChildNodes.push_back(AEnfant);
    FChildNodes.push_back(std::move(possede));
}

THtmlInLine* THtmlContent::AddInlineChild(TypeHtmlInLine AInLineType) {
    VerifierAjout();
    auto enfant = std::make_unique<THtmlInLine>();
    enfant->SetParent(this);
    enfant->FInLineType = AInLineType;
    enfant->FDocument = FDocument;
    switch (AInLineType) {
    case hiText:
    case hiBr:
    case hiHr:
    case hiInput:
    case hiImg:
    case hiTessFont:
        enfant->FState = closed;
        break;
    default:
        break;
    }
    switch (AInLineType) {
    case hiA:
        enfant->FUrlType = FDocument->FUrlType;
        break;
    case hiSub:
        enfant->FVAlign = vaAlignBottom;
        break;
    case hiSup:
        enfant->FVAlign = vaAlignTop;
        break;
    case hiStrong:
    case hiB:
        enfant->FftStyles.Inclure(fsBold);
        enfant->FFontWeight = fwBold;
        break;
    case hiEm:
    case hiI:
        enfant->FftStyles.Inclure(fsItalic);
        enfant->FFontStyle = ftsItalic;
        break;
    case hiHr:
        enfant->FColors[fcsFrame] = cl3DDkShadow;
        break;
    case hiDel:
        enfant->FftStyles = {fsStrikeOut};
        break;
    case hiIns:
        enfant->FftStyles = {fsUnderline};
        break;
    case hiMark:
        enfant->FColors[fcsBkg] = 0x00FFFF;
        break;
    case hiDfn:
    case hiCite:
    case hiVar:
    case hiAddress:
        enfant->FftStyles = {fsItalic};
        enfant->FFontStyle = ftsItalic;
        break;
    case hiCode:
    case hiKbd:
    case hiSamp:
    case hiPre:
        enfant->FftName = u"Courier New";
        break;
    case hiInput:
        enfant->SetBordersWidth(1);
        break;
    default:
        break;
    }
    THtmlInLine* resultat = enfant.release();
    AttacherEnfant(resultat);
    return resultat;
}

// ---------------------------------------------------------------------------------------------
// THtmlInLine

THtmlInLine::THtmlInLine() = default;
THtmlInLine::~THtmlInLine() = default;

int THtmlInLine::BorderSize() const {
    return THtmlContent::BorderSize();
}

void THtmlInLine::BindDrawFunc() {
    switch (FInLineType) {
    case hiText:
        FDrawFunc = &TDocumentHtmlBase::DrawTextNode;
        break;
    case hiBr:
        FDrawFunc = &TDocumentHtmlBase::DrawBrNode;
        break;
    case hiHr:
        FDrawFunc = &TDocumentHtmlBase::DrawHrNode;
        break;
    case hiInput:
        FDrawFunc = &TDocumentHtmlBase::DrawInputNode;
        break;
    case hiSelect:
        FDrawFunc = &TDocumentHtmlBase::DrawSelectNode;
        break;
    case hiTextArea:
        FDrawFunc = &TDocumentHtmlBase::DrawTextAreaNode;
        break;
    case hiImg:
        FDrawFunc = &TDocumentHtmlBase::DrawImageNode;
        break;
    case hiTessFont:
        FDrawFunc = &TDocumentHtmlBase::DrawTessFontNode;
        break;
    default:
        FDrawFunc = &TDocumentHtmlBase::DrawDefaultInline;
        break;
    }
}

TSize THtmlInLine::CalcRequestedSize(const TRect& ARect, bool AFill) const {
    return THtmlContent::CalcRequestedSize(ARect, AFill);
}

TRect THtmlInLine::CalcContentRect(const TRect&, const TPoint& APos) const {
    return {APos.X, APos.Y, APos.X, APos.Y};
}

int THtmlInLine::CalcLineHeight(int ALineSize, int ASpacing) const {
    return THtmlContent::CalcLineHeight(ALineSize, ASpacing);
}

bool THtmlInLine::CanAddChild() const {
    return THtmlContent::CanAddChild() && FInLineType != hiText && FInLineType != hiInput;
}

bool THtmlInLine::HasBorders() const {
    return THtmlContent::HasBorders();
}
void THtmlInLine::InheritStyle() {
    THtmlContent::InheritStyle();
}

bool THtmlInLine::InheritsFontColor() const {
    return FInLineType != hiInput && FInLineType != hiTextArea;
}

String THtmlInLine::InfosToString() const {
    return THtmlContent::InfosToString();
}

THtmlInLine* THtmlInLine::AddInlineChild(TypeHtmlInLine AInLineType) {
    if (FInLineType == hiTextArea && AInLineType != hiText) return nullptr;
    return THtmlContent::AddInlineChild(AInLineType);
}

String THtmlInLine::TypeToString() const {
    return String(KtHtmlVocabulaire::BalisesInline[FInLineType]);
}

String THtmlInLine::DebugLine(bool AParentTree) const {
    return THtmlContent::DebugLine(AParentTree);
}

TypeInfoChar THtmlInLine::InfoChar(bool) const {
    return {};
}

String THtmlInLine::ClearText() const {
    return FClearText;
}
void THtmlInLine::SetClearText(const String& AValue) {
    FClearText = AValue;
}
String THtmlInLine::Value() const {
    return FValue;
}
void THtmlInLine::SetValue(const String& AValue) {
    FValue = AValue;
}
void THtmlInLine::SetChecked(bool AValue) {
    FChecked = AValue;
}
bool THtmlInLine::Disabled() const {
    return FDisabled;
}
void THtmlInLine::SetDisabled(bool AValue) {
    FDisabled = AValue;
}
void THtmlInLine::SetDown(bool AValue) {
    FDown = AValue;
}

// ---------------------------------------------------------------------------------------------
// THtmlBlock

THtmlBlock::THtmlBlock() = default;
THtmlBlock::~THtmlBlock() = default;

int THtmlBlock::BorderSize() const {
    return THtmlContent::BorderSize();
}

void THtmlBlock::BindDrawFunc() {
    switch (FBlockType) {
    case hbDiv:
    case hbP:
        FDrawFunc = &TDocumentHtmlBase::DrawParagraph;
        break;
    case hbTable:
        FDrawFunc = &TDocumentHtmlBase::DrawTable;
        break;
    case hbH1:
    case hbH2:
    case hbH3:
    case hbH4:
    case hbH5:
    case hbH6:
        FDrawFunc = &TDocumentHtmlBase::DrawHeading;
        break;
    case hbUl:
    case hbOl:
        FDrawFunc = &TDocumentHtmlBase::DrawList;
        break;
    case hbLi:
        FDrawFunc = &TDocumentHtmlBase::DrawListItem;
        break;
    case hbBlockquote:
        FDrawFunc = &TDocumentHtmlBase::DrawQuotation;
        break;
    case hbFieldSet:
        FDrawFunc = &TDocumentHtmlBase::DrawFieldSet;
        break;
    case hbCaption:
        FDrawFunc = &TDocumentHtmlBase::DrawCaption;
        break;
    default:
        FDrawFunc = nullptr;
        break;
    }
}

TRect THtmlBlock::CalcContentRect(const TRect& AOuter, const TPoint&) const {
    return AOuter;
}
int THtmlBlock::PaddingLeft(int AWidth) const {
    return THtmlContent::PaddingLeft(AWidth);
}
int THtmlBlock::PaddingRight(int AWidth) const {
    return THtmlContent::PaddingRight(AWidth);
}
int THtmlBlock::PaddingTop() const {
    return THtmlContent::PaddingTop();
}
int THtmlBlock::PaddingBottom() const {
    return THtmlContent::PaddingBottom();
}
void THtmlBlock::InheritStyle() {
    THtmlContent::InheritStyle();
}
bool THtmlBlock::InheritsFontColor() const {
    return true;
}

String THtmlBlock::TypeToString() const {
    return String(KtHtmlVocabulaire::BalisesBlock[FBlockType]);
}

String THtmlBlock::DebugLine(bool AParentTree) const {
    return THtmlContent::DebugLine(AParentTree);
}

void THtmlBlock::DrawBorders() {}

THtmlBlock* THtmlBlock::AddBlockChild(TypeHtmlBlock ABlockType) {
    VerifierAjout();
    auto enfant = std::make_unique<THtmlBlock>();
    enfant->SetParent(this);
    enfant->FBlockType = ABlockType;
    enfant->FDocument = FDocument;
    switch (ABlockType) {
    case hbTh:
    case hbCaption:
        enfant->FHAlign = haCenter;
        break;
    case hbH1:
    case hbH2:
    case hbH3:
    case hbH4:
    case hbH5:
    case hbH6: {
        static constexpr int kDeltas[] = {8, 6, 4, 2, 1, 0};
        enfant->FftStyles = {fsBold};
        enfant->FDeltaFtSize = kDeltas[ABlockType - hbH1];
        break;
    }
    case hbFieldSet:
        enfant->FBorderStyles.fill(psSolid);
        enfant->FBorderColors.fill(KtJeuxCouleurs::CouleurTrait());
        enfant->SetBordersWidth(1);
        enfant->FPaddingPixels[bTop] = 7;
        enfant->FPaddingPixels[bRight] = 0;
        enfant->FPaddingPixels[bBottom] = 7;
        enfant->FPaddingPixels[bLeft] = 7;
        break;
    default:
        break;
    }
    THtmlBlock* resultat = enfant.release();
    AttacherEnfant(resultat);
    return resultat;
}

void THtmlBlock::StartLines() {}
void THtmlBlock::AddLineInfo(THtmlInLine*, const TRect&, const TRect&) {}
THtmlBlock::TypeLineInfo THtmlBlock::NextLineInfo() {
    return {};
}
void THtmlBlock::RestoreLineModulos() {}

TTableManager::TypeTableLayout THtmlBlock::TableLayout() const {
    return FTM ? FTM->Layout : TTableManager::tlFixed;
}

// ---------------------------------------------------------------------------------------------
// TDocumentHtmlBase

TDocumentHtmlBase::TDocumentHtmlBase() {
    FDocument = this;
}
TDocumentHtmlBase::~TDocumentHtmlBase() = default;

TSize TDocumentHtmlBase::TextExtent(const String&) const {
    return {};
}

int TDocumentHtmlBase::ScaledLineSpacing() const {
    return RealDPISize(std::max(1, LineSpacingPx));
}
