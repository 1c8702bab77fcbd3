#pragma once
// A windowless control that paints through a back buffer and hands its canvas to a drawing
// method, or to an event with the context of the drawing. The buffer holds the whole zone, or
// the band of it a descendant chooses (BandeTampon): its canvas then draws in the zone's
// coordinates, and the buffer is drawn again when the band must move.

#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/GlisserDeposer.h"

#include <cstdint>
#include <functional>
#include <memory>

class TBitmap;
class TBrush;
class TPen;

enum TDrawContext : uint8_t { dcSelected, dcDrag, dcPrint, dcRollOver };
KT_INFOS_ENUMERATION(TDrawContext, dcSelected, dcDrag, dcPrint, dcRollOver)
using TDrawContexts = Ensemble<TDrawContext>;

class TKtCustomDrawingZone : public TGraphicControl, public ISourceImagesGlisser {
    KT_CLASSE(TKtCustomDrawingZone, TGraphicControl)
public:
    explicit TKtCustomDrawingZone(TComponent* AOwner);
    ~TKtCustomDrawingZone() override;

    // The external canvas when set, else the back buffer's with DoubleTampon, else the
    // control's.
    TCanvas* GetCanvasDessin();
    TBitmap* Tampon() const { return FTampon.get(); }
    bool TamponValide() const { return FTamponValide; }
    // Where the buffer stands in the zone: its size, from the band's top-left corner.
    TRect PartieTampon() const;

    bool DoubleTampon() const { return FDoubleTampon; }
    void SetDoubleTampon(bool AValeur);
    // When set (printing), all drawing goes to it.
    TCanvas* CanevasExterne = nullptr;
    TDrawContexts ContextesDessin;
    // Mouse enter and leave add and remove dcRollOver.
    bool AvecSurvol = false;
    // Asked when the hint is about to show; may change the text.
    std::function<void(TObject* ASender, int32_t X, int32_t Y, String& ATexte)> OnTexteBulle;

    // Copies the back buffer onto the control's canvas at (0, 0), with DoubleTampon.
    void AfficherTampon();
    void DimensionnerTampon(int32_t ALargeur, int32_t AHauteur);
    void AgrandirTampon(int32_t ADx, int32_t ADy);
    void InvaliderTampon();

    void Invalidate() override;
    void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
    TDragImageList* GetDragImages() override;

    virtual void DessinerFond();
    // Marks the buffer valid, fills the background and sizes the buffer; descendants draw
    // after calling it.
    virtual void Dessiner();
    virtual void EntreeSouris();
    virtual void SortieSouris();

protected:
    void Paint() override;
    // The part of the zone the buffer is to hold, given the part it holds now: the whole zone
    // by default.
    virtual TRect BandeTampon(const TRect& AActuelle);
    // Draws ABande of the zone into the buffer and shows it: a descendant's paint of a part
    // larger than one band, one band after the other.
    void PeindreBande(const TRect& ABande);

private:
    void PlacerTampon(const TRect& ABande);
    void CMVisibleChanged(TMessage& AMessage);
    void CMFontChanged(TMessage& AMessage);
    void CMColorChanged(TMessage& AMessage);
    void CMMouseEnter(TMessage& AMessage);
    void CMMouseLeave(TMessage& AMessage);
    void CMHintShow(TMessage& AMessage);

    std::unique_ptr<TBitmap> FTampon;
    bool FDoubleTampon = true;
    std::unique_ptr<TDragImageList> FImagesGlisser;
    std::unique_ptr<TPen> FStyloSauve;
    std::unique_ptr<TBrush> FPinceauSauve;
    bool FTamponValide = false;
    bool FPeint = false;
    // The zone's point at the buffer's top-left pixel.
    TPoint FOrigineTampon;
    // Set by PeindreBande for the drawing it asks for.
    TRect FBandeImposee;

    KT_TABLE_MESSAGES(TKtCustomDrawingZone)
};

class TKtDrawingZone;
using TKtCustomDrawEvent =
    std::function<void(TKtDrawingZone* ASender, TCanvas* ACnvs, TDrawContexts ADrawContexts)>;

class TKtDrawingZone : public TKtCustomDrawingZone {
    KT_CLASSE(TKtDrawingZone, TKtCustomDrawingZone)
public:
    using TKtCustomDrawingZone::TKtCustomDrawingZone;
    TKtCustomDrawEvent OnCustomDraw;
    void Dessiner() override;
};
