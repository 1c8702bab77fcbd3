/*
 * Draws a graphic control through one canvas chosen at each call: an external one, the back
 * buffer's or the control's own. With double buffering, Paint redraws the bitmap when
 * FTamponValide is down or when BandeTampon wants another part of the zone than the one held, then
 * copies it to the screen. Dessiner raises that flag, places the buffer and fills the background,
 * so a descendant calls the inherited method first and draws afterwards. Invalidate draws at once,
 * which leaves the following Paint with a plain copy.
 */
#include "CommunProduits/Affichage/base/KtDrawingZone.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Messages.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TKtCustomDrawingZone, TGraphicControl)
KT_DEFINIR_CLASSE(TKtDrawingZone, TKtCustomDrawingZone)

KT_DEFINIR_MESSAGES(TKtCustomDrawingZone, KT_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged),
                    KT_MESSAGE(CM_FONTCHANGED, CMFontChanged),
                    KT_MESSAGE(CM_COLORCHANGED, CMColorChanged),
                    KT_MESSAGE(CM_MOUSEENTER, CMMouseEnter),
                    KT_MESSAGE(CM_MOUSELEAVE, CMMouseLeave), KT_MESSAGE(CM_HINTSHOW, CMHintShow))

TKtCustomDrawingZone::TKtCustomDrawingZone(TComponent* AOwner)
    : TGraphicControl(AOwner), FTampon(std::make_unique<TBitmap>()),
      FImagesGlisser(std::make_unique<TDragImageList>(nullptr)),
      FStyloSauve(std::make_unique<TPen>()), FPinceauSauve(std::make_unique<TBrush>()) {
    ControlStyle.Inclure(csOpaque);
    KtJeuxCouleurs::InitialiserPoliceDefaut(Font());
    Canvas()->Font()->Assign(Font());
    FTampon->Canvas()->Font()->Assign(Font());
    // FPeint is still false here, so the InvaliderTampon call this leads to lowers the flag and
    // draws nothing.
    SetBounds(Left(), Top(), 65, 17);
    FTamponValide = false;
}

TKtCustomDrawingZone::~TKtCustomDrawingZone() = default;

TCanvas* TKtCustomDrawingZone::GetCanvasDessin() {
    if (CanevasExterne) {
        return CanevasExterne;
    }
    return FDoubleTampon ? FTampon->Canvas() : Canvas();
}

void TKtCustomDrawingZone::SetDoubleTampon(bool AValeur) {
    if (FDoubleTampon == AValeur) {
        return;
    }
    FDoubleTampon = AValeur;
    if (Canvas()->HandleAllocated()) {
        Invalidate();
    }
}

void TKtCustomDrawingZone::DessinerFond() {
    TCanvas* c = GetCanvasDessin();
    c->Font()->Assign(Font());
    c->Brush()->SetColor(Color());
    c->FillRect(c->ClipRect());
}

void TKtCustomDrawingZone::Dessiner() {
    // Raised before drawing, so that an InvaliderTampon call made during the drawing still leaves
    // the buffer marked for redrawing.
    FTamponValide = true;
    if (!FDoubleTampon) {
        DessinerFond();
        DimensionnerTampon(Width(), Height());
        return;
    }
    // A band imposed by PeindreBande wins over the descendant's choice. The buffer is placed
    // before the background because the fill depends on its size and origin.
    PlacerTampon(!FBandeImposee.IsEmpty() ? FBandeImposee : BandeTampon(PartieTampon()));
    DessinerFond();
}

TRect TKtCustomDrawingZone::BandeTampon(const TRect&) {
    return ClientRect();
}

TRect TKtCustomDrawingZone::PartieTampon() const {
    return Bounds(FOrigineTampon.X, FOrigineTampon.Y, FTampon->Width(), FTampon->Height());
}

// Sized in the image's own pixels, then drawn in the zone's coordinates from the band's corner.
void TKtCustomDrawingZone::PlacerTampon(const TRect& ABande) {
    auto* canevas = dynamic_cast<TCanevasQt*>(FTampon->Canvas());
    if (canevas != nullptr) canevas->DefinirOrigine(TPoint{0, 0});
    DimensionnerTampon(ABande.Width(), ABande.Height());
    // For a band {0, 500, 300, 900} the bitmap is 300 x 400 and the origin (0, 500): something
    // drawn at y = 520 lands on row 20.
    FOrigineTampon = canevas != nullptr ? ABande.TopLeft() : TPoint{0, 0};
    if (canevas != nullptr) canevas->DefinirOrigine(FOrigineTampon);
}

void TKtCustomDrawingZone::PeindreBande(const TRect& ABande) {
    FPeint = true;
    FBandeImposee = ABande;
    try {
        Dessiner();
    } catch (...) {
        // Cleared on failure as on success; otherwise later drawings would keep to this band
        // instead of asking BandeTampon.
        FBandeImposee = TRect{};
        throw;
    }
    FBandeImposee = TRect{};
    AfficherTampon();
}

void TKtCustomDrawingZone::EntreeSouris() {
    if (AvecSurvol) {
        // The context must change before Invalidate, which draws immediately with it.
        ContextesDessin.Inclure(dcRollOver);
        Invalidate();
    }
}

void TKtCustomDrawingZone::SortieSouris() {
    if (AvecSurvol) {
        ContextesDessin.Exclure(dcRollOver);
        Invalidate();
    }
}

void TKtCustomDrawingZone::AfficherTampon() {
    if (FDoubleTampon) {
        // A band that starts at y = 500 is copied back to y = 500 of the control.
        Canvas()->Draw(FOrigineTampon.X, FOrigineTampon.Y, FTampon.get());
    }
}

void TKtCustomDrawingZone::DimensionnerTampon(int32_t ALargeur, int32_t AHauteur) {
    const int32_t w = std::clamp(ALargeur, 0, 65535);
    const int32_t h = std::clamp(AHauteur, 0, 65535);
    if (!FDoubleTampon) {
        // Without a buffer the control itself takes the size, unless alClient leaves its size to
        // the parent's layout.
        if (Align() != alClient) {
            SetBounds(Left(), Top(), w, h);
        }
        return;
    }
    // Growth on one axis is enough to come here, and the other difference may be negative: from
    // 100 x 50 to 80 x 60 the call receives -20 and 10.
    if (FTampon->Width() < w || FTampon->Height() < h) {
        AgrandirTampon(w - FTampon->Width(), h - FTampon->Height());
    } else {
        FTampon->SetSize(w, h);
    }
}

void TKtCustomDrawingZone::AgrandirTampon(int32_t ADx, int32_t ADy) {
    if (ADx <= 0 && ADy <= 0) {
        return;
    }
    FStyloSauve->Assign(FTampon->Canvas()->Pen());
    FPinceauSauve->Assign(FTampon->Canvas()->Brush());
    const int32_t l = FTampon->Width(), h = FTampon->Height();
    const int32_t nl = std::max(0, l + ADx), nh = std::max(0, h + ADy);
    FTampon->SetSize(nl, nh);
    // Resizing gives the bitmap a new canvas: it takes the saved pen and brush.
    TCanvas* c = FTampon->Canvas();
    c->Pen()->Assign(FStyloSauve.get());
    c->Brush()->Assign(FPinceauSauve.get());
    // The added strips are filled in the saved brush's colour, but solid. The change touches the
    // canvas's brush and not the saved copy, so the last lines can restore the former style.
    c->Brush()->SetStyle(bsSolid);
    c->FillRect({l, 0, nl, nh});
    c->FillRect({0, h, nl, nh});
    c->Pen()->Assign(FStyloSauve.get());
    c->Brush()->Assign(FPinceauSauve.get());
}

void TKtCustomDrawingZone::InvaliderTampon() {
    // The flag drops in every case. A control not painted yet, or outside its parent's client
    // area, waits for its next Paint.
    FTamponValide = false;
    // The parent's client area: its bounds are in its own parent's coordinates.
    if (Parent() && FPeint && BoundsRect().IntersectsWith(Parent()->ClientRect())) {
        Invalidate();
    }
}

void TKtCustomDrawingZone::Invalidate() {
    // A hidden control is not drawn; CMVisibleChanged lowers the flag, so it is drawn afresh when
    // it appears.
    if (!EnEtat(csLoading) && !EnEtat(csReading) && !EnEtat(csDestroying) && Visible()) {
        Dessiner();
    }
    TGraphicControl::Invalidate();
}

void TKtCustomDrawingZone::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
    TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // With the default band, a move without a change of size keeps the drawing, since the
    // comparison is made in the zone's own coordinates.
    if (FDoubleTampon && FTampon && BandeTampon(PartieTampon()) != PartieTampon()) {
        InvaliderTampon();
    }
}

TDragImageList* TKtCustomDrawingZone::GetDragImages() {
    FImagesGlisser->Clear();
    if (FDoubleTampon) {
        FImagesGlisser->SetSize(FTampon->Width(), FTampon->Height());
    } else {
        FImagesGlisser->SetSize(Width(), Height());
    }
    // The zone is drawn once with dcDrag for the drag image, then again without it so that the
    // buffer gets back its normal look. The list returned stays owned by the control.
    ContextesDessin.Inclure(dcDrag);
    Dessiner();
    FImagesGlisser->Add(FTampon.get());
    ContextesDessin.Exclure(dcDrag);
    Dessiner();
    return FImagesGlisser.get();
}

void TKtCustomDrawingZone::Paint() {
    FPeint = true;
    if (FDoubleTampon) {
        if (!FTamponValide || BandeTampon(PartieTampon()) != PartieTampon()) {
            Dessiner();
        }
        AfficherTampon();
    } else {
        Dessiner();
    }
}

void TKtCustomDrawingZone::CMVisibleChanged(TMessage& AMessage) {
    // Lowered before the inherited handling, so that a repaint it causes already draws anew.
    FTamponValide = false;
    DispatchHerite(TGraphicControl::ClassInfo(), AMessage);
}

void TKtCustomDrawingZone::CMFontChanged(TMessage& AMessage) {
    FTamponValide = false;
    DispatchHerite(TGraphicControl::ClassInfo(), AMessage);
}

void TKtCustomDrawingZone::CMColorChanged(TMessage& AMessage) {
    FTamponValide = false;
    DispatchHerite(TGraphicControl::ClassInfo(), AMessage);
}

void TKtCustomDrawingZone::CMMouseEnter(TMessage& AMessage) {
    DispatchHerite(TGraphicControl::ClassInfo(), AMessage);
    EntreeSouris();
}

void TKtCustomDrawingZone::CMMouseLeave(TMessage& AMessage) {
    DispatchHerite(TGraphicControl::ClassInfo(), AMessage);
    SortieSouris();
}

void TKtCustomDrawingZone::CMHintShow(TMessage& AMessage) {
    // Zero lets the hint appear; a nonzero result would cancel it.
    AMessage.Result = 0;
    auto* infos = reinterpret_cast<THintInfo*>(AMessage.LParam);
    if (!infos) {
        return;
    }
    String texte = Hint();
    if (OnTexteBulle) {
        OnTexteBulle(this, infos->CursorPos.X, infos->CursorPos.Y, texte);
        infos->HintColor = 0xFFFFFF;
    }
    infos->HintStr = texte;
    if (!texte.empty()) {
        // In milliseconds: the hint is asked for again after 300, so its text can follow the
        // cursor, and it hides after 5000. An empty text leaves both delays as received.
        infos->ReshowTimeout = 300;
        infos->HideTimeout = 5000;
    }
}

void TKtDrawingZone::Dessiner() {
    TKtCustomDrawingZone::Dessiner();
    // Fetched after the inherited call, which may resize the bitmap and so give it a new canvas.
    TCanvas* c = GetCanvasDessin();
    c->Brush()->SetStyle(bsSolid);
    c->Font()->Assign(Font());
    c->Brush()->SetColor(Color());
    c->FillRect(c->ClipRect());
    if (OnCustomDraw) {
        OnCustomDraw(this, c, ContextesDessin);
    }
}
