#pragma once
// The toolkit's frame base: a caption drawn in the client area, an event once the frame has
// stopped changing size, scroll notifications that may move the position, and the canvas of
// the paint under way.

#include "CommunProduits/Affichage/base/KtShowCaption.h"
#include "platform/vcl/Fiches.h"

#include <cstdint>
#include <functional>

using TEvenementDefilement =
    std::function<void(TObject* Sender, int32_t ScrollCode, int32_t& ScrollPos)>;

class TKtCustomFrame : public TCustomFrame {
    KT_CLASSE(TKtCustomFrame, TCustomFrame)
    KT_TABLE_MESSAGES(TKtCustomFrame)
public:
    // The toolkit's font and panel colour, opaque; a frame resource read after may set others.
    explicit TKtCustomFrame(TComponent* AOwner);
    ~TKtCustomFrame() override;

    const String& ShowCaption() const { return FShowCaption; }
    void SetShowCaption(const String& AValue);
    TypePCaptionFormat ShowCaptionFormat() const { return FShowCaptionFormat; }
    void SetShowCaptionFormat(TypePCaptionFormat AValue);
    TAlignment ShowCaptionHAlign() const { return FShowCaptionHAlign; }
    void SetShowCaptionHAlign(TAlignment AValue);
    TVerticalAlignment ShowCaptionVAlign() const { return FShowCaptionVAlign; }
    void SetShowCaptionVAlign(TVerticalAlignment AValue);
    // Where the caption was last drawn; empty when none.
    const TRect& RectCaption() const { return FRectCaption; }
    // The canvas of the paint under way; null outside Paint.
    TCanvas* Canvas() const { return FCanvas; }

    // Called before the default handling; may change the position.
    TEvenementDefilement OnDefilementHorizontal;
    TEvenementDefilement OnDefilementVertical;
    // Once the frame has stopped changing size (20 sizes in a row give one).
    TNotifyEvent OnPostResize;

    void AdjustClientRect(TRect& ARect) override;
    void AlignControls(TControl* AControl, TRect& ARect) override;
    void ChangeScale(int32_t AM, int32_t AD) override;

protected:
    // OnPostResize, then a repaint when there is a caption.
    virtual void DoPostResize();
    // The caption over the frame's colour.
    virtual void Paint();
    void PaintWindow(TCanvas& ACanvas) override;

private:
    void WMSize(TMessage& AMessage);
    void WMTimer(TMessage& AMessage);
    void CMVisibleChanged(TMessage& AMessage);
    void WMHScroll(TMessage& AMessage);
    void WMVScroll(TMessage& AMessage);
    void Defiler(TMessage& AMessage, const TEvenementDefilement& AEvenement);
    void TerminerPostResize();
    // Each bar shown exactly when the frame (not its client) is smaller than its range.
    void AjusterBarres();

    TRect FRectCaption;
    TypePCaptionFormat FShowCaptionFormat = pcfDefault;
    TAlignment FShowCaptionHAlign = taCenter;
    TVerticalAlignment FShowCaptionVAlign = taVerticalCenter;
    String FShowCaption;
    TCanvas* FCanvas = nullptr;
    uintptr_t FMinuteriePostResize = 0;
};

class TKtFrame : public TKtCustomFrame {
    KT_CLASSE(TKtFrame, TKtCustomFrame)
public:
    using TKtCustomFrame::TKtCustomFrame;
};
