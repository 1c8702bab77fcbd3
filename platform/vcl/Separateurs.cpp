#include "platform/vcl/Separateurs.h"

#include "platform/vcl/Canevas.h"
#include "platform/vcl/Panneaux.h"
#include "platform/vcl/Themes.h"

KT_DEFINIR_CLASSE(TSplitter, TGraphicControl)

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetAlign(alLeft);
    SetBounds(0, 0, 3, 100);
    SetCursor(crHSplit);
    SetColor(clBtnFace);
}

void TSplitter::RequestAlign() {
    TGraphicControl::RequestAlign();
    if (Cursor() != crVSplit && Cursor() != crHSplit) return;
    SetCursor(Align() == alTop || Align() == alBottom ? crVSplit : crHSplit);
}

void TSplitter::Paint() {
    const plateforme::TPeintureSelonStyle selonStyle(plateforme::SuitLeStyle(this));
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    c.Brush()->SetColor(Color());
    c.Brush()->SetStyle(bsSolid);
    c.FillRect(r);
    if (!Beveled) return;
    if (Align() == alLeft || Align() == alRight)
        r.Left = r.Left + (r.Width() - 2) / 2, r.Right = r.Left + 2;
    else
        r.Top = r.Top + (r.Height() - 2) / 2, r.Bottom = r.Top + 2;
    Frame3D(c, r, clBtnHighlight, clBtnShadow, 1);
}

TControl* TSplitter::TrouverControle() {
    TWinControl* parent = Parent();
    if (!parent) return nullptr;
    TPoint p{Left(), Top()};
    switch (Align()) {
    case alLeft:
        p.X -= AlignWithMargins() ? Margins()->Left() + 1 : 1;
        break;
    case alRight:
        p.X += Width() + (AlignWithMargins() ? Margins()->Right() : 0);
        break;
    case alTop:
        p.Y -= AlignWithMargins() ? Margins()->Top() + 1 : 1;
        break;
    case alBottom:
        p.Y += Height() + (AlignWithMargins() ? Margins()->Bottom() : 0);
        break;
    default:
        return nullptr;
    }
    for (int32_t i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == this || !c->Visible() || !c->Enabled()) continue;
        TRect r = c->BoundsRect();
        if (c->AlignWithMargins()) r = c->Margins()->AppliquerA(r, true);
        // A neighbour shrunk to nothing is still found on its side.
        if (r.Width() == 0) (Align() == alLeft || Align() == alTop) ? --r.Left : ++r.Right;
        if (r.Height() == 0) (Align() == alLeft || Align() == alTop) ? --r.Top : ++r.Bottom;
        if (p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom) return c;
    }
    return nullptr;
}

bool TSplitter::CanResize(int32_t& ANewSize) {
    bool accepter = true;
    if (OnCanResize) OnCanResize(this, ANewSize, accepter);
    return accepter;
}

bool TSplitter::DoCanResize(int32_t& ANewSize) {
    const bool accepter = CanResize(ANewSize);
    if (accepter && ANewSize <= FMinSize && AutoSnap) ANewSize = 0;
    return accepter;
}

void TSplitter::CalcSplitSize(int32_t AX, int32_t AY, int32_t& ANewSize, int32_t& ASplit) {
    const bool horizontal = Align() == alLeft || Align() == alRight;
    ASplit = horizontal ? AX - FDownPos.X : AY - FDownPos.Y;
    int32_t s = 0;
    switch (Align()) {
    case alLeft:
        s = FControl->Width() + ASplit;
        break;
    case alRight:
        s = FControl->Width() - ASplit;
        break;
    case alTop:
        s = FControl->Height() + ASplit;
        break;
    case alBottom:
        s = FControl->Height() - ASplit;
        break;
    default:
        break;
    }
    ANewSize = s;
    if (s < FMinSize)
        ANewSize = FMinSize;
    else if (s > FMaxSize)
        ANewSize = FMaxSize;
    if (s != ANewSize) {
        s = (Align() == alRight || Align() == alBottom) ? s - ANewSize : ANewSize - s;
        ASplit += s;
    }
}

void TSplitter::UpdateSize(int32_t AX, int32_t AY) {
    CalcSplitSize(AX, AY, FNewSize, FSplit);
}

void TSplitter::UpdateControlSize() {
    if (FNewSize == FOldSize || !FControl) return;
    TWinControl* parent = Parent();
    switch (Align()) {
    case alLeft:
        FControl->SetWidth(FNewSize);
        break;
    case alTop:
        FControl->SetHeight(FNewSize);
        break;
    case alRight:
        parent->DisableAlign();
        try {
            FControl->SetBounds(FControl->Left() + FControl->Width() - FNewSize, FControl->Top(),
                                FNewSize, FControl->Height());
        } catch (...) {
            parent->EnableAlign();
            throw;
        }
        parent->EnableAlign();
        break;
    case alBottom:
        parent->DisableAlign();
        try {
            FControl->SetBounds(FControl->Left(), FControl->Top() + FControl->Height() - FNewSize,
                                FControl->Width(), FNewSize);
        } catch (...) {
            parent->EnableAlign();
            throw;
        }
        parent->EnableAlign();
        break;
    default:
        break;
    }
    parent->Update();
    if (OnMoved) OnMoved(this);
    FOldSize = FNewSize;
}

void TSplitter::MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) {
    TGraphicControl::MouseDown(AButton, AShift, AX, AY);
    if (AButton != mbLeft) return;
    FControl = TrouverControle();
    FDownPos = {AX, AY};
    if (!FControl) return;
    TWinControl* parent = Parent();
    const bool horizontal = Align() == alLeft || Align() == alRight;
    // The room left by the other controls aligned on the same axis, kept for the
    // neighbour's own size and MinSize on the far side.
    FMaxSize = (horizontal ? parent->ClientWidth() : parent->ClientHeight()) - FMinSize;
    for (int32_t i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (!c->Visible()) continue;
        if (horizontal && (c->Align() == alLeft || c->Align() == alRight)) FMaxSize -= c->Width();
        if (!horizontal && (c->Align() == alTop || c->Align() == alBottom)) FMaxSize -= c->Height();
    }
    FMaxSize += horizontal ? FControl->Width() : FControl->Height();
    FOldSize = horizontal ? FControl->Width() : FControl->Height();
    UpdateSize(AX, AY);
}

void TSplitter::MouseMove(TShiftState AShift, int32_t AX, int32_t AY) {
    TGraphicControl::MouseMove(AShift, AX, AY);
    if (!AShift.Contient(ssLeft) || !FControl) return;
    int32_t taille = 0, ecart = 0;
    CalcSplitSize(AX, AY, taille, ecart);
    if (!DoCanResize(taille)) return;
    FNewSize = taille;
    FSplit = ecart;
    if (ResizeStyle == rsUpdate) UpdateControlSize();
}

void TSplitter::MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) {
    TGraphicControl::MouseUp(AButton, AShift, AX, AY);
    if (!FControl) return;
    if (ResizeStyle != rsUpdate) UpdateControlSize();
    StopSizing();
}

void TSplitter::StopSizing() {
    FControl = nullptr;
    FOldSize = -1;
}
