#include "lists/data/CanvasExportCSV.h"

#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TCanvasExportCSV, TCanvas)

TCanvasExportCSV::TCanvasExportCSV(TCanvas* ACanvas, int32_t ACellPadding, int32_t APicPadding,
                                   TModeExport AMode)
    : FFont(std::make_unique<TFont>()), FCellPadding(ACellPadding), FPicPadding(APicPadding),
      FModeExport(AMode) {
    if (ACanvas) FFont->Assign(ACanvas->Font());
    FTextExtentProc = [this, ACanvas](const String& ATexte) -> TSize {
        if (!ACanvas) return {};
        TFont* police = ACanvas->Font();
        police->SetSize(FFont->Size());
        police->SetName(FFont->Name());
        police->SetStyle(FFont->Style());
        return ACanvas->TextExtent(ATexte);
    };
    ViderInfos();
}

TCanvasExportCSV::~TCanvasExportCSV() = default;

std::unique_ptr<TCanvasExportCSV> TCanvasExportCSV::CreateCanvas(TCanvas* ACanvas,
                                                                 int32_t ACellPadding,
                                                                 int32_t APicPadding,
                                                                 TModeExport AMode) {
    return std::make_unique<TCanvasExportCSV>(ACanvas, ACellPadding, APicPadding, AMode);
}

void TCanvasExportCSV::ViderInfos() {
    FTextes.clear();
    FGraphic = nullptr;
    FRect = TRect::Empty();
    SetFont(FFont.get());
    FMinOffset = 0;
}

void TCanvasExportCSV::PrepareNextCellExportCSV(const TRect& ARect) {
    ViderInfos();
    FCellRect = ARect;
}

TSize TCanvasExportCSV::TextExtent(const String& AText) {
    return FTextExtentProc(AText);
}

void TCanvasExportCSV::TextOut(int32_t X, int32_t Y, const String& AText) {
    AjouterTexte(X, Y, AText);
}

void TCanvasExportCSV::TextRect(const TRect& ARect, int32_t, int32_t, const String& AText) {
    AjouterTexte(ARect.Left, ARect.Top, AText);
}

TSize TCanvasExportCSV::AjouterTexte(int32_t X, int32_t Y, const String& ATexte) {
    const std::u16string_view vue = Trim(ATexte);
    if (vue.empty()) return {};
    TSize taille;
    if (FModeExport == meCalcSize) {
        // Measured once per row over a whole column: no copy of a text with nothing to trim.
        taille = vue.size() == ATexte.size() ? TextExtent(ATexte) : TextExtent(String(vue));
        if (taille.cx > 0) UpdateRect(TRect{X, Y, X + taille.cx, Y + taille.cy});
        return taille;
    }
    String t(vue);
    switch (FModeExport) {
    case meCSV:
    case meInfosCell:
        FTextes = FTextes.empty() ? t : String(Trim(FTextes)) + u" " + t;
        return {};
    case meCalcSize:
        taille = TextExtent(t);
        if (taille.cx > 0) UpdateRect(TRect{X, Y, X + taille.cx, Y + taille.cy});
        return taille;
    case meCalcInfoCell:
        if (FEncodeHtml) {
            t = KtHTMLUtils::TexteVersHtml(t);
        } else {
            taille = TextExtent(t);
            if (taille.cx > 0) UpdateRect(TRect{X, Y, X + taille.cx, Y + taille.cy});
        }
        FTextes = FTextes.empty() ? t : FTextes + u" " + t;
        return taille;
    }
    return {};
}

void TCanvasExportCSV::AjouterHtml(const String& AHtml) {
    if (FModeExport != meCalcInfoCell) return;
    FInfoCell.CreateHtmlStd(AHtml);
    if (!FEncodeHtml) {
        FTextes = KtHTMLUtils::TexteVersHtml(FTextes);
        FEncodeHtml = true;
    }
    FTextes = FTextes.empty() ? AHtml : FTextes + u" " + AHtml;
}

// A toolkit PNG becomes a picture of the cell record: after the texts when some were
// written, before them otherwise.
void TCanvasExportCSV::AjouterImage(TGraphic* AGraphic) {
    const auto* png = dynamic_cast<const TKtPngImage*>(AGraphic);
    if (!png) return;
    FInfoCell.AddElementsToCell(
        {TElementInfo::CreatePng(png->NomRessource(), {}, taVerticalCenter)},
        FTextes.empty() ? taLeftJustify : taRightJustify);
}

void TCanvasExportCSV::Draw(int32_t X, int32_t Y, TGraphic* AGraphic) {
    FGraphic = AGraphic;
    if (!Mesure() || !AGraphic) return;
    UpdateRect(TRect{X, Y, X + AGraphic->Width() + FPicPadding, Y + AGraphic->Height()});
    AjouterImage(AGraphic);
}

void TCanvasExportCSV::Draw(int32_t X, int32_t Y, TGraphic* AGraphic, uint8_t) {
    Draw(X, Y, AGraphic);
}

void TCanvasExportCSV::StretchDraw(const TRect& ARect, TGraphic* AGraphic) {
    FGraphic = AGraphic;
    if (!Mesure() || !AGraphic) return;
    AjouterImage(AGraphic);
    UpdateRect(ARect);
}

void TCanvasExportCSV::UpdateRect(const TRect& ARect) {
    if (FRect.IsEmpty()) {
        FRect = ARect;
        FMinOffset = ARect.Left;
        return;
    }
    const int32_t h = TextHeight(u"0");
    TRect commun;
    if (IntersectRect(commun, ARect, FRect)) {
        // Side by side on one line: both widths and one spacing.
        FRect.Right += ARect.Width() + h;
        FRect.Bottom += ARect.Height() - commun.Height();
    } else {
        TRect englobant;
        UnionRect(englobant, FRect, ARect);
        FRect.Right = FRect.Left + englobant.Width();
        FRect.Bottom = FRect.Top + englobant.Height();
    }
    FMinOffset = std::min(FMinOffset, ARect.Left);
}

int32_t TCanvasExportCSV::GetWidth() const {
    // A cell that drew nothing needs nothing, wherever it lies.
    if (FRect.IsEmpty()) return 0;
    return FRect.Width() + FMinOffset - FCellRect.Left;
}

String TCanvasExportCSV::GetTexte() const {
    if (FModeExport == meCalcInfoCell && FEncodeHtml)
        return KtHTMLUtils::MarquerHtml(FTextes, FRect.Width());
    return FTextes;
}
