#include "CommunProduits/Affichage/controls/KtSplitter.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/FonctionsSysteme.h"

KT_DEFINIR_CLASSE(TKtSplitter, TSplitter)
KT_DEFINIR_MESSAGES(TKtSplitter, KT_MESSAGE(CM_MOUSEENTER, CMMouseEnter),
                    KT_MESSAGE(CM_MOUSELEAVE, CMMouseLeave))
KT_DEFINIR_CLASSE(TKtLineSep, TBevel)

namespace {

constexpr int32_t EpaisseurSeparateur = 8;
constexpr TColor GrisSousPointeur = KtJeuxCouleurs::GrisNeutres[8];

} // namespace

TKtSplitter::TKtSplitter(TComponent* AOwner) : TSplitter(AOwner) {
    ResizeStyle = rsUpdate;
}

void TKtSplitter::RequestAlign() {
    TSplitter::RequestAlign();
    if (Cursor() != crHSplit && Cursor() != crVSplit) return;
    if (Align() == alTop || Align() == alBottom)
        SetHeight(EpaisseurSeparateur);
    else
        SetWidth(EpaisseurSeparateur);
}

bool TKtSplitter::PointeurDessus() {
    TPoint p;
    if (!GetCursorPos(p)) return false;
    const TPoint origine = ClientToScreen(TPoint{0, 0});
    return PtInRect(Bounds(origine.X, origine.Y, Width(), Height()), p);
}

void TKtSplitter::Paint() {
    TCanvas& c = *Canvas();
    c.Pen()->SetColor(PointeurDessus() ? GrisSousPointeur : KtJeuxCouleurs::CouleurTrait());
    if (Cursor() == crHSplit) {
        c.MoveTo(3, 0);
        c.LineTo(3, Height());
        c.Pen()->SetColor(clWhite);
        c.MoveTo(4, 0);
        c.LineTo(4, Height());
    } else {
        c.MoveTo(0, 3);
        c.LineTo(Width(), 3);
        c.Pen()->SetColor(clWhite);
        c.MoveTo(0, 4);
        c.LineTo(Width(), 4);
    }
}

void TKtSplitter::CMMouseEnter(TMessage& AMessage) {
    DispatchHerite(TKtSplitter::ClassInfo(), AMessage);
    Invalidate();
}

void TKtSplitter::CMMouseLeave(TMessage& AMessage) {
    DispatchHerite(TKtSplitter::ClassInfo(), AMessage);
    Invalidate();
}

// --- line separator -----------------------------------------------------------------------------

TKtLineSep::TKtLineSep(TComponent* AOwner) : TBevel(AOwner) {
    SetVertical(false);
}

void TKtLineSep::SetVertical(bool AValue) {
    FVertical = AValue;
    if (AValue) {
        SetShape(bsLeftLine);
        SetWidth(2);
    } else {
        SetShape(bsTopLine);
        SetHeight(2);
    }
}

void TKtLineSep::Resize() {
    TBevel::Resize();
    if (FVertical)
        SetWidth(2);
    else
        SetHeight(2);
}
