#pragma once
// The base of the toolkit's self-drawn graphic controls (gauge, hourglass, charts): the
// descendant draws its whole picture once into an off-screen 32-bit bitmap, and the window is
// painted by copying it, so it never flickers and is rebuilt only when marked dirty or 100 ms
// after the last resize. While the picture is rebuilt the drawing primitives are anti-aliased;
// on a metafile or in print mode they fall back to plain drawing. It also hosts windowless
// controls: it hides them at each rebuild (the descendant shows and places the ones it needs),
// draws them, and routes the mouse, the cursor and hints to them.
//
// The window's own pixels: what a hovered windowless control draws on its second canvas
// stands for drawing straight on the window; it shows until the buffer is painted again.

#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Controles.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class TBitmap;
class TDrawControl;
class TGraphiquesGdiPlus;

class TKtDoubleBufferedCtrl : public TCustomControl {
    KT_CLASSE(TKtDoubleBufferedCtrl, TCustomControl)
public:
    using TUpdatePrc = std::function<void()>;
    // The window timer of the post-resize rebuild, and its delay.
    static constexpr uintptr_t kTimerRedim = 1;
    static constexpr uint32_t kDelaiRedim = 100;
    // GDI+'s solid fill, as the primitives' hatch argument.
    static constexpr int32_t kHachurePleine = HachurePleine;

    explicit TKtDoubleBufferedCtrl(TComponent* AOwner);
    ~TKtDoubleBufferedCtrl() override;

    // --- virtual operations ---
    virtual void SetModeImpression(bool AValue);
    virtual bool UtiliserGdiPlus();
    virtual void ReinitialiserZone();
    virtual void DessinerBuffer(int32_t AWidth, int32_t AHeight) = 0;
    virtual void MarquerPret();
    virtual void Invalider();
    virtual void ApresRedimensionnement();
    // Called with True after the first paint, with False after a resize.
    virtual void NotifierAffichage(bool) {}
    virtual void BeginUpdate();
    virtual void EndUpdate();
    // Copies the picture onto the window (with a parent).
    virtual void PeindreBuffer();

    // Outside a move or a resize: marks the picture dirty (CM_INVALIDATE).
    void Invalidate() override;
    void Repaint() override;
    void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;

    // --- interfaces ---
    bool EstMetafile() const;
    // The external canvas when set, else the buffer's: every drawing of a descendant.
    TCanvas* GetCanvas() const;
    // A length at 96 dpi for the drawing surface: a metafile's own resolution, else the
    // screen's.
    int32_t DpiCanvas(int32_t ALongueur) const;
    bool EstImpression() const { return EstMetafile() || FModeImpression; }
    bool EnMiseAJour() const { return FNiveauMiseAJour > 0; }
    void AssurerPret();
    // The first hosted control, in list order, visible, enabled (or any with AMemeInactif)
    // and holding the point; null when none.
    TDrawControl* ControleEn(int32_t X, int32_t Y, bool AMemeInactif);
    // ARect outlined in ACouleur; the pen colour and the brush are kept.
    void DessinerCadre(const TRect& ARect, TColor ACouleur);

    // --- primitives: anti-aliased during a rebuild, plain otherwise ---
    // AAlpha 0 is opaque; AHachure kHachurePleine a solid fill, another value a hatch of
    // that style in the pen colour over the brush colour. Angles in degrees, clockwise from
    // the x axis.
    void MoveTo(int32_t X, int32_t Y);
    void LineTo(int32_t X, int32_t Y);
    void Ellipse(const TRect& ARect, uint8_t AAlpha = 0, int32_t AHachure = kHachurePleine);
    void Pie(const TRect& ARect, const TPoint& AP1, const TPoint& AP2, double AAngleDebut,
             double AAngleBalayage, uint8_t AAlpha = 0, int32_t AHachure = kHachurePleine);
    void Arc(const TRect& ARect, const TPoint& AP1, const TPoint& AP2, double AAngleDebut,
             double AAngleBalayage);
    void Polygon(std::span<const TPoint> APoints, uint8_t AAlpha = 0,
                 int32_t AHachure = kHachurePleine);

    // --- hosting ---
    // Owned: freed with the control.
    void AjouterControle(TDrawControl* AControle);
    const std::vector<TDrawControl*>& Controles() const { return FControles; }
    // The canvas that stands for the window's own: hosted controls draw their hover on it.
    TCanvas* CanvasFenetre();
    TDrawControl* ControleSurvole() const { return FControleSurvole; }
    TDrawControl* ControleEnfonce() const { return FControleEnfonce; }
    TSize TailleCar() const { return FTailleCar; }

    // --- state ---
    TBitmap* Buffer() const { return FBuffer.get(); }
    TCanvas* CanvasExterne() const { return FCanvasExterne; }
    // A metafile canvas when printing or exporting, another control's buffer canvas; not
    // owned. The next paint rebuilds on it.
    void SetCanvasExterne(TCanvas* ACanvas);
    bool ModeImpression() const { return FModeImpression; }
    bool Pret() const { return FPret; }
    bool Sale() const { return FSale; }
    bool PremierAffichage() const { return FPremierAffichage; }
    bool RedimensionnementEnAttente() const { return FTimerRedim != 0; }
    const TRect& Zone() const { return FZone; }

    TUpdatePrc OnEndUpdate;
    TNotifyEvent OnRecreateBuffer;

protected:
    void Paint() override;
    void RecreerBuffer(int32_t AWidth, int32_t AHeight);
    void WndProc(TMessage& AMessage) override;
    void MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override;
    void MouseMove(TShiftState AShift, int32_t AX, int32_t AY) override;
    void MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override;
    // The graphics object, only while the picture is rebuilt.
    TGraphiquesGdiPlus* Graphiques() const { return FGraphiques.get(); }

    TCursor FCurseurDefaut = crDefault;

private:
    void CMInvalidate(TMessage& AMessage);
    void CMHintShow(TMessage& AMessage);
    void CMMouseLeave(TMessage& AMessage);
    void CMVisibleChanged(TMessage& AMessage);
    void WMSize(TMessage& AMessage);
    void WMTimer(TMessage& AMessage);
    void WMPaint(TMessage& AMessage);

    void RelacherControleEnfonce();
    void DonnerOrigine(const TPoint& AOrigine);
    void ArreterMinuterieRedim();
    // Lines and arcs drawn plainly: a styled pen is one pixel wide.
    void PreparerStyloGdi();
    // A nonzero alpha shows as a forward-diagonal hatch where the path is plain.
    void PreparerPinceauAlpha(uint8_t AAlpha);
    void RestaurerPinceauAlpha(uint8_t AAlpha);
    void CopierBuffer(TCanvas& ACible);
    void AvantDessinFenetre(TObject*);
    void ApresDessinFenetre(TObject*);

    std::unique_ptr<TBitmap> FBuffer;
    bool FModeImpression = false;
    uintptr_t FTimerRedim = 0;
    bool FSale = false;
    bool FPret = false;
    bool FPremierAffichage = false;
    int32_t FNiveauMiseAJour = 0;
    TCanvas* FCanvasExterne = nullptr;
    std::unique_ptr<TGraphiquesGdiPlus> FGraphiques;
    std::vector<TDrawControl*> FControles;
    TDrawControl* FControleSurvole = nullptr;
    TDrawControl* FControleEnfonce = nullptr;
    TRect FZone;
    TPoint FPositionCrayon;
    TSize FTailleCar;

    // The window's pixels between paints: the buffer plus what was drawn on the window.
    std::unique_ptr<TBitmap> FFenetre;
    // It holds the buffer's picture (copied before the first drawing on it).
    bool FFenetreAJour = false;
    // Something was drawn on it since the buffer was last painted: paints show it.
    bool FFenetreModifiee = false;
    bool FCopieFenetre = false;
    // The canvas of the paint being handled, null outside one.
    TCanvas* FCanvasPeinture = nullptr;
    // The canvas the background erasing of the current paint copied the picture onto.
    TCanvas* FCanvasEfface = nullptr;
    // Inside SetBounds: the layer's invalidation of a moved control does not mark the picture
    // dirty (a window sized by the system keeps its picture until the timer).
    bool FPlacementEnCours = false;
};
