/*
 * Runs a scrolling window control that shows an HTML document and lets the user select, click,
 * zoom and edit in it, and opens its links. A load goes through PrepareDocument and Recharger to
 * MettreEnPage, which measures the document, sets the scroll range and places the child zone that
 * paints it. Selection, hover marks and zoom label form an overlay drawn after the zone's buffer,
 * so a change to them needs PeindreSurcouche and no new drawing of the document. Node pointers
 * kept between events point into the document's tree and must be dropped before another tree is
 * built. Timers delay layouts, watch the editor's focus and notice a mouse that has left.
 */
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"

#include "CommunProduits/Affichage/base/KtDrawFunctions.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtDrawingZone.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Objets.h"
#include "platform/system/Processus.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/PressePapiers.h"
#include "platform/vcl/Saisies.h"
#include "platform/vcl/ZonesListe.h"
#include "serialization/options/OptionsLibrairies.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Measuring height, and the bound of the zone and of the scroll range.
constexpr int32_t kHauteurMax = 65535;
// The height a select-all lays the document out in: far past any document, far below the
// sums that would overflow.
constexpr int32_t kHauteurSelectionTout = 1 << 28;
// Milliseconds. Each WM_SIZE starts the wait again, so dragging a window edge costs one layout,
// made 50 ms after the last size.
constexpr uint32_t kDelaiTaille = 50;
constexpr uint32_t kDelaiAjout = 50;
constexpr uint32_t kDelaiZoom = 500;
constexpr uint32_t kDelaiDefilement = 500;
// The zero of the numeric pad has a key code of its own, so Ctrl+0 is tested against both zeros.
constexpr uint16_t kVkPaveNumerique0 = 0x60;

// Measuring and painting pass through here so that they differ by doCalcSize alone. With other
// differences the document would be painted in a layout that does not match the measured scroll
// range. AHTMLFontSize works in reverse: false forces the font size.
THtmlDocument::TypeDrawOptions OptionsDessin(bool AMesure, bool AHTMLFontSize, bool ACompact) {
    THtmlDocument::TypeDrawOptions o{doViewerMode};
    if (!AHTMLFontSize) o.Inclure(doForceFontSize);
    if (ACompact) o.Inclure(doCompactMode);
    if (AMesure) o.Inclure(doCalcSize);
    return o;
}

// The viewer's zone: the overlay follows each paint of its buffer. The zone is as tall as the
// document, its buffer only a band of it within the pixel budget: what shows, and as much
// again above and below so that short scrolls only copy it. A visible part beyond the budget
// is painted band after band through the same buffer.
class TZoneVisionneuse : public TKtDrawingZone {
    KT_CLASSE(TZoneVisionneuse, TKtDrawingZone)
public:
    using TKtDrawingZone::TKtDrawingZone;
    // Called at the end of each Paint, and may be empty. The viewer's destructor empties it before
    // deleting the zone, because the function holds a pointer to the viewer.
    std::function<void()> ApresPeinture;

protected:
    // With a budget of 1000 rows and rows 500 to 2700 showing, the bands painted are 500-1500,
    // 1500-2500 and 2500-2700, the last one cut at the end of the visible part.
    void Paint() override {
        const TRect v = PartieVisible();
        const int32_t lignes = LignesMax();
        // Bands matter only when painting goes through the zone's own buffer. Without a double
        // buffer, or on an external canvas, the inherited Paint does the whole work.
        if (DoubleTampon() && CanevasExterne == nullptr && v.Height() > lignes) {
            for (int32_t y = v.Top; y < v.Bottom; y += lignes)
                PeindreBande(TRect{0, y, Width(), std::min(v.Bottom, y + lignes)});
        } else {
            TKtDrawingZone::Paint();
        }
        // Must come after the last band: the overlay lies over the finished picture, and a band
        // painted later would cover it.
        if (ApresPeinture) ApresPeinture();
    }

    // Chooses the rows the buffer holds. The present band is kept as long as it serves, since a
    // new one means drawing that part of the document again.
    TRect BandeTampon(const TRect& AActuelle) override {
        const TRect v = PartieVisible();
        const int32_t lignes = LignesMax();
        // The band is kept only if it has the zone's full width, covers all that shows, ends
        // within the zone and respects the budget. A change of width or a shrunken zone therefore
        // gives a new band.
        if (AActuelle.Left == 0 && AActuelle.Right == Width() && AActuelle.Top <= v.Top &&
            AActuelle.Bottom >= v.Bottom && AActuelle.Bottom <= Height() &&
            AActuelle.Height() <= lignes && !AActuelle.IsEmpty())
            return AActuelle;
        // What shows already uses up the budget, so the band starts at the first visible row and
        // has no margin.
        if (v.Height() >= lignes) return TRect{0, v.Top, Width(), v.Top + lignes};
        // With 1000 rows allowed and 400 showing, the margin is min(400, 300) = 300, which makes a
        // band of exactly 1000 rows. With 2000 allowed it is 400 on each side. The ends are then
        // cut to the zone.
        const int32_t marge = std::min(v.Height(), (lignes - v.Height()) / 2);
        return TRect{0, std::max(0, v.Top - marge), Width(), std::min(Height(), v.Bottom + marge)};
    }

private:
    // The rows of the zone inside its parent's client area (the top of the zone when none
    // shows).
    TRect PartieVisible() const {
        // Without a parent the whole zone counts as visible.
        const int32_t h = Parent() != nullptr ? Parent()->ClientHeight() : Height();
        // A scrolled zone has a negative Top. With Top -300, a client height of 500 and a zone
        // 2000 high, haut is 300 and bas is 800. The lower bound of bas is haut, so the range
        // never turns over.
        const int32_t haut = std::clamp(-Top(), 0, Height());
        const int32_t bas = std::clamp(h - Top(), haut, Height());
        if (bas > haut) return TRect{0, haut, Width(), bas};
        return TRect{0, 0, Width(), std::min(Height(), h)};
    }
    int32_t LignesMax() const {
        // Both lower bounds of 1 are needed: the inner one prevents a division by zero on a zone
        // with no width, and the outer one keeps the band loop of Paint moving forward.
        return static_cast<int32_t>(
            std::max<int64_t>(1, kPixelsMaxTamponVisionneuse / std::max<int32_t>(1, Width())));
    }
};

// One opener for the whole process, created at the first call and shared by DefinirOuvreurUrl and
// OuvrirUrl. While it is empty, links go to the desktop.
TOuvreurUrl& OuvreurCourant() {
    static TOuvreurUrl ouvreur;
    return ouvreur;
}

} // namespace

KT_CHAINE_RESSOURCE(RS_CopySelection, u"Copier la sélection");
KT_CHAINE_RESSOURCE(RS_TransformPlainText, u"Transformer en texte brut");

// --- the viewer -------------------------------------------------------------------------

KT_DEFINIR_CLASSE(TZoneVisionneuse, TKtDrawingZone)
KT_DEFINIR_CLASSE(TKtCustomHTMLViewer, TScrollingWinControl, ISkinnable, ICommandesDebug)
KT_DEFINIR_CLASSE(TKtHTMLViewer, TKtCustomHTMLViewer)
KT_DEFINIR_MESSAGES(TKtCustomHTMLViewer, KT_MESSAGE(WM_TIMER, WMTimer), KT_MESSAGE(WM_SIZE, WMSize),
                    KT_MESSAGE(WM_VSCROLL, WMVScroll), KT_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd),
                    KT_MESSAGE(WM_PAINT, WMPaint), KT_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged),
                    KT_MESSAGE(CM_FONTCHANGED, CMFontChanged),
                    KT_MESSAGE(CM_COLORCHANGED, CMColorChanged),
                    KT_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged),
                    KT_MESSAGE(WM_KEYDOWN, WMKeyDown),
                    KT_MESSAGE(CM_WANTSPECIALKEY, CMWantSpecialKey),
                    KT_MESSAGE(WM_CONTEXTMENU, WMContextMenu),
                    KT_MESSAGE(CM_MOUSELEAVE, CMMouseLeave))

TKtCustomHTMLViewer::TKtCustomHTMLViewer(TComponent* AOwner)
    : TScrollingWinControl(AOwner), FDocument(std::make_unique<THtmlDocument>()),
      FSkinnable(std::make_unique<TKtCustomSkinnable>(this)) {
    // The ranges are the viewer's own, never computed from the children.
    TScrollingWinControl::SetAutoScroll(false);
    // The document is laid out to the viewer's width, so scrolling is vertical only.
    HorzScrollBar()->SetVisible(false);
    // The view follows the thumb while it is being dragged, not just when it is released.
    VertScrollBar()->Tracking = true;
    auto* zone = Creer<TZoneVisionneuse>(this);
    // Set through the derived type, because FZone is kept as a plain drawing zone. The destructor
    // has to cast it back to clear this hook.
    zone->ApresPeinture = [this] { PeindreApresZone(); };
    FZone = zone;
    FZone->SetDoubleTampon(true);
    FZone->SetParent(this);
    FZone->OnTexteBulle = [this](TObject*, int32_t X, int32_t Y, String& T) {
        TexteBulle(X, Y, T);
    };
    FZone->OnCustomDraw = [this](TKtDrawingZone* Z, TCanvas* C, TDrawContexts) {
        DessinZone(Z, C);
    };
    SetShowHint(true);
    // Each time the skin data are initialised, their colour set is handed to the document, which
    // uses it for its own drawing and for the skin-coloured hover effect.
    FSkinnable->SetOnInitialiseSkinData([this](TKtSkinData* ASkinData) {
        if (ASkinData != nullptr) FDocument->SetJeuCouleur(ASkinData->JeuxCouleurs);
    });
    KtJeuxCouleurs::InitialiserPoliceDefaut(Font());
    // In the form designer the zone gets no mouse handlers and no menu is created. FMenu and the
    // menu items then stay null, which is why other methods test them before use.
    if (!EnEtat(csDesigning)) {
        FZone->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, int32_t X,
                                    int32_t Y) { ZoneMouseDown(S, B, Sh, X, Y); };
        FZone->OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState Sh, int32_t X,
                                  int32_t Y) { ZoneMouseUp(S, B, Sh, X, Y); };
        // The zone's coordinates are the document's: handed on unchanged.
        FZone->OnMouseMove = [this](TObject* S, TShiftState Sh, int32_t X, int32_t Y) {
            ZoneMouseMove(S, Sh, X, Y);
        };
        FZone->OnClick = [this](TObject*) {
            if (OnClick) OnClick(this);
        };
        CreerMenu();
    }
    ControlStyle.Exclure(csAcceptsControls);
    ControlStyle = ControlStyle + TControlStyle{csCaptureMouse, csClickEvents, csSetCaption,
                                                csDoubleClicks, csPannable,    csGestures};
    SetParentBackground(false);
    SetParentColor(true);
    EffacerSelection();
}

// The order matters: whatever can call back into the viewer is silenced or deleted first, and the
// document goes after the editors and the zone that work on its nodes.
TKtCustomHTMLViewer::~TKtCustomHTMLViewer() {
    if (FTVDebugger) FermerDebugger();
    // Stops each id between the two constants. A new timer needs an id within this range, and
    // FTimers needs a slot for it, because the id is also the index.
    for (uintptr_t id = kTimerTaille; id <= kTimerDefilement; ++id)
        ArreterTimer(id);
    FSkinnable.reset();
    // The editors' exits reach into the viewer: they go first.
    for (TCustomEdit* e :
         {static_cast<TCustomEdit*>(FEditeurTexte), static_cast<TCustomEdit*>(FEditeurMemo)})
        if (e != nullptr) e->OnExit = nullptr;
    if (FEditeurListe != nullptr) FEditeurListe->OnExit = nullptr;
    FreeAndNil(FEditeurTexte);
    FreeAndNil(FEditeurMemo);
    FreeAndNil(FEditeurListe);
    // The zone's events reach into the viewer: unhooked before it goes.
    FZone->OnCustomDraw = nullptr;
    FZone->OnTexteBulle = nullptr;
    static_cast<TZoneVisionneuse*>(FZone)->ApresPeinture = nullptr;
    FreeAndNil(FZone);
    FDocument.reset();
    FSelection.Clear();
}

// PlacerDocument sets this width aside even when the bar stays hidden, so that lines break at the
// same places whether the bar shows or not.
int32_t TKtCustomHTMLViewer::LargeurBarre() const {
    if (FRemoveScroll) return 0;
    return GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<uint32_t>(CurrentPPI()));
}

// An open editor stores its text and closes before the flag changes.
void TKtCustomHTMLViewer::SetEditable(bool AValue) {
    TerminerEdition();
    FEditable = AValue;
}

TCanvas* TKtCustomHTMLViewer::CanvasZone() {
    return FZone->Canvas();
}

// --- timers -----------------------------------------------------------------------------

void TKtCustomHTMLViewer::DemarrerTimer(uintptr_t AId, uint32_t AMs) {
    // Stopping first makes each call push the deadline back, which is what merges a burst of
    // resizes, wheel steps or appended pieces into one action.
    ArreterTimer(AId);
    // A window timer needs a window. Before the handle exists nothing is started and the request
    // is dropped.
    if (!HandleAllocated()) return;
    FTimers[AId] = SetTimer(Handle(), AId, AMs);
}

// A zero in FTimers means the timer is not running. The entry is cleared even without a handle,
// since Windows ends a window's timers along with the window.
void TKtCustomHTMLViewer::ArreterTimer(uintptr_t AId) {
    if (FTimers[AId] != 0 && HandleAllocated()) KillTimer(Handle(), AId);
    FTimers[AId] = 0;
}

// Windows timers repeat until they are killed. The one-shot cases therefore stop their timer
// before acting, so that a handler which starts it again is not undone afterwards.
void TKtCustomHTMLViewer::WMTimer(TMessage& AMessage) {
    const auto id = static_cast<uintptr_t>(AMessage.WParam);
    switch (id) {
    // No stop is needed here, because MettreEnPage stops this timer itself.
    case kTimerTaille:
        MettreEnPage(0);
        break;
    case kTimerZoom:
        ArreterTimer(id);
        FLibelleZoom.clear();
        // FMisEnPage is false before the first layout and during one. In that case only the
        // overlay is shown again, now without the zoom label.
        if (FMisEnPage)
            Recharger();
        else
            Repaint();
        if (OnPostZoom) OnPostZoom(this);
        PeindreSurcouche();
        break;
    case kTimerAjout:
        ArreterTimer(id);
        MettreEnPage(1);
        break;
    case kTimerDefilement:
        ArreterTimer(id);
        if (OnPostScroll) OnPostScroll(this);
        break;
    // This timer and the mouse one are left repeating: SurveillerFocus and SurveillerSouris decide
    // when their watch is over.
    case kTimerEdition:
        SurveillerFocus();
        break;
    case kTimerSouris:
        SurveillerSouris();
        break;
    default:
        DispatchHerite(TKtCustomHTMLViewer::ClassInfo(), AMessage);
    }
}

// --- loading ----------------------------------------------------------------------------

bool TKtCustomHTMLViewer::SetHTMLString(const String& AHTML) {
    FDocument->SetHTMLString(AHTML);
    return ChargerDocument();
}

// The layout waits 50 ms, so several pieces added in a row are laid out once. It then scrolls to
// the end of the document, where the new text is.
bool TKtCustomHTMLViewer::AjouterHTML(const String& AHTML) {
    const bool ajoute = FDocument->AppendDocument(AHTML);
    if (ajoute) DemarrerTimer(kTimerAjout, kDelaiAjout);
    return ajoute;
}

// Zero switches either limit off. The values are only stored here and count from the next layout
// on.
void TKtCustomHTMLViewer::DefinirTailleAuto(int32_t AWidth, int32_t AMaxHeight) {
    FLargeurAuto = AWidth;
    FHauteurMaxAuto = AMaxHeight;
}

// The editor is ended first, because storing its text needs the node it was opened for. Only after
// the held nodes are forgotten may PrepareDocument build the new tree. Layout follows even when
// preparation fails, since MettreEnPage can place a viewer without a document.
bool TKtCustomHTMLViewer::ChargerDocument() {
    // The nodes held by the mouse handling go with the old tree.
    TerminerEdition();
    OublierNoeuds();
    if (FTVDebugger) FermerDebugger();
    // The outline ticks do not carry over to the next document.
    if (FElementsMenu[0] != nullptr) {
        FElementsMenu[0]->SetChecked(false);
        FElementsMenu[1]->SetChecked(false);
    }
    VertScrollBar()->SetPosition(0);
    // Handed over at each load, so a handler assigned to the viewer after its construction still
    // reaches the document.
    FDocument->OnDecodeClass = OnDecodeClass;
    const bool resultat = FDocument->PrepareDocument();
    Recharger();
    TCanvas* c = FZone->GetCanvasDessin();
    c->Font()->SetSize(FDocument->FontSize());
    // One scroll step is the height of a digit at the document's own font size. DoMouseWheel
    // multiplies it by the zoom, so the unzoomed height is kept here.
    VertScrollBar()->SetIncrement(c->TextHeight(u"0"));
    if (OnDocumentLoaded) OnDocumentLoaded(this);
    return resultat;
}

// Lays the same tree out again without parsing, for a new zoom, font or colour. Hover states are
// dropped because the nodes are about to move under the mouse, and the next move finds them again.
void TKtCustomHTMLViewer::Recharger() {
    FDernierSurvole = nullptr;
    FNoeudMouseOver = nullptr;
    FNoeudMouseOut = nullptr;
    FEffetNoeud = TypeNodeOverEffect{};
    if (FTVDebugger) FermerDebugger();
    FZone->SetColor(Color());
    FZone->Font()->SetColor(Font()->Color());
    FDocument->SetColorFont(Font()->Color());
    FDocument->SetColorBack(Color());
    FDocument->SetDefaultFont(Font()->Name(), Font()->Size(), Font()->Style());
    MettreEnPage(0);
}

// --- layout -----------------------------------------------------------------------------

void TKtCustomHTMLViewer::MettreEnPage(uint8_t APosition) {
    EffacerSelection();
    // Storing an edited text may itself call Recharger and so come back into this method. The
    // inner call finds no active editor left, so it goes no deeper, and this call then lays out
    // once more.
    TerminerEdition();
    ArreterTimer(kTimerTaille);
    // Stays false until the end so that the WM_SIZE raised by Dimensionner does not start the
    // layout timer. Otherwise each layout would lead to another.
    FMisEnPage = false;
    int32_t w = Width();
    int32_t h = ClientHeight();
    if (!FDocument->DocumentReady())
        PlacerSansDocument(w, h);
    else
        PlacerDocument(APosition, w, h);
    // Comes last because the placing methods may have changed both sizes to fit the document or
    // the automatic limits.
    Dimensionner(w, h);
    FMisEnPage = true;
    PeindreSurcouche();
}

void TKtCustomHTMLViewer::PlacerSansDocument(int32_t AW, int32_t& AH) {
    SetParentColor(true);
    // Only a limit applies here, as there is no content to measure: a viewer 300 high with a limit
    // of 120 becomes 120 high, and one 80 high stays as it is.
    if (FHauteurMaxAuto > 0) AH = std::min(AH, FHauteurMaxAuto);
    FZone->SetBounds(0, 0, AW, AH);
    VertScrollBar()->SetPosition(0);
    VertScrollBar()->SetRange(0);
    VertScrollBar()->SetVisible(false);
}

// APosition 0 goes back to the top and 1 goes to the end, while another value leaves the bar where
// it is. AW and AH come in as the present size and go out as the size the viewer should take.
void TKtCustomHTMLViewer::PlacerDocument(uint8_t APosition, int32_t& AW, int32_t& AH) {
    SetCursor(crHourGlass);
    const int32_t s = LargeurBarre();
    // An automatic width includes the bar: 600 with a bar of 17 leaves 583 for the text.
    const int32_t largeur = (FLargeurAuto > 0 ? FLargeurAuto : AW) - s;
    // With its handler taken away the zone cannot draw the document while its bounds and the
    // layout are changing. The handler is put back before the zone is invalidated.
    auto dessin = std::exchange(FZone->OnCustomDraw, nullptr);
    const TRect r = MesurerDocument(largeur);
    if (FHauteurMaxAuto > 0) AH = std::min(FHauteurMaxAuto, r.Bottom);
    // The viewer shrinks to what the text really used: a document 400 wide with a bar of 17 gives
    // a viewer 417 wide, whatever width was allowed.
    if (FLargeurAuto > 0) AW = r.Right + s;
    // The scroll range stops at kHauteurMax: a document of 70000 pixels gets a range of 65535.
    const int32_t e = std::min(kHauteurMax, r.Bottom);
    TControlScrollBar* barre = VertScrollBar();
    if (FAutoScrollDoc && !FRemoveScroll && e > AH) {
        barre->SetRange(e);
        barre->SetVisible(true);
        if (APosition == 0)
            barre->SetPosition(0);
        else if (APosition == 1)
            barre->SetPosition(e);
        // Scrolling moves the zone itself: at position 300 its top is at -300. Mouse coordinates
        // in the zone are therefore document coordinates, and what is drawn relative to the viewer
        // must add or subtract the position.
        FZone->SetBounds(0, -barre->Position(), AW - s, e);
    } else {
        barre->SetPosition(0);
        barre->SetRange(0);
        barre->SetVisible(false);
        // The zone takes the viewer's full height even for a short document, so the area below the
        // text still receives the mouse. The lower bound of zero covers a viewer narrower than the
        // bar.
        FZone->SetBounds(0, 0, std::max(0, AW - s), AH);
    }
    // A document without a background of its own takes the parent's colour. Otherwise the viewer
    // takes the document's, which also colours the area the zone does not cover.
    if (FDocument->ColorBack() == clNone)
        SetParentColor(true);
    else
        SetColor(FDocument->ColorBack());
    FZone->OnCustomDraw = std::move(dessin);
    FZone->Invalidate();
    SetCursor(crDefault);
}

// On a canvas of its own, in the zone's font: the zone's buffer may still be empty (a viewer
// not yet sized), and the measure depends on nothing of the zone but the width it is given.
TRect TKtCustomHTMLViewer::MesurerDocument(int32_t ALargeur) {
    if (!FCanevasMesure) FCanevasMesure = plateforme::CanevasDeMesure();
    FCanevasMesure->SetFont(FZone->GetCanvasDessin()->Font());
    THtmlDocument::TypeDrawErrors erreurs;
    return FDocument->Draw(FCanevasMesure.get(), TRect{0, 0, ALargeur, kHauteurMax},
                           OptionsDessin(true, FHTMLFontSize, FCompactMode), erreurs);
}

// A docked control has one free dimension, and only that one is set. With alClient both belong to
// the parent, so the document scrolls in whatever room there is.
void TKtCustomHTMLViewer::Dimensionner(int32_t AW, int32_t AH) {
    switch (Align()) {
    case alNone:
        SetBounds(Left(), Top(), AW, AH);
        break;
    case alTop:
    case alBottom:
        SetHeight(AH);
        break;
    case alLeft:
    case alRight:
        SetWidth(AW);
        break;
    default:
        break;
    }
}

// Measures the document at a width other than the viewer's, leaving the bounds alone. ANotify runs
// while the nodes still have the places of that measure, so it can read them there.
TRect TKtCustomHTMLViewer::CalculerTailleDocument(
    int32_t AWidth, const std::function<void(THtmlDocument*)>& ANotify, bool AInvalidate) {
    const TRect r = MesurerDocument(AWidth - LargeurBarre());
    if (ANotify) ANotify(FDocument.get());
    // The measure has moved the nodes, so the zone's layout has to be made again. This is either
    // asked for through Invalidate or done at once by drawing into the zone's buffer.
    if (AInvalidate) {
        Invalidate();
    } else {
        DessinZone(FZone, FZone->GetCanvasDessin());
        PeindreSurcouche();
    }
    return r;
}

// --- painting ---------------------------------------------------------------------------

void TKtCustomHTMLViewer::DessinZone(TKtDrawingZone* ASender, TCanvas* ACanvas) {
    // The enabled state is read at each drawing, so CMEnabledChanged has nothing to do but
    // invalidate the zone.
    FDocument->SetVCLEnabled(Enabled());
    THtmlDocument::TypeDrawErrors erreurs;
    FDocument->Draw(ACanvas, ASender->ClientRect(),
                    OptionsDessin(false, FHTMLFontSize, FCompactMode), erreurs);
}

// The flag tells PeindreSurcouche that the zone's canvas may be drawn on now. It is cleared on an
// exception too: left set, a later call from a mouse event would draw outside a paint.
void TKtCustomHTMLViewer::PeindreApresZone() {
    FPeintureZone = true;
    try {
        PeindreSurcouche();
    } catch (...) {
        FPeintureZone = false;
        throw;
    }
    FPeintureZone = false;
}

// Fills what the zone leaves bare, such as the strip kept for a scroll bar that is not shown.
void TKtCustomHTMLViewer::PaintWindow(TCanvas& ACanvas) {
    Perform(WM_ERASEBKGND, 0, 0);
    ACanvas.Brush()->SetColor(Color());
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.FillRect(ClientRect());
}

void TKtCustomHTMLViewer::WMEraseBkgnd(TMessage& AMessage) {
    // A non-zero result tells Windows that the background is done, so no plain fill flashes before
    // the zone paints over it.
    AMessage.Result = 1;
}

// The default handling paints the zone, whose paint ends with the overlay: asking for it
// again here would invalidate the zone from inside its own paint, a paint without end.
void TKtCustomHTMLViewer::WMPaint(TMessage& AMessage) {
    DispatchHerite(TKtCustomHTMLViewer::ClassInfo(), AMessage);
}

// The buffer shown again with the overlay, without drawing the document.
void TKtCustomHTMLViewer::Repaint() {
    PeindreSurcouche();
}

void TKtCustomHTMLViewer::CMEnabledChanged(TMessage& AMessage) {
    DispatchHerite(TKtCustomHTMLViewer::ClassInfo(), AMessage);
    FZone->Invalidate();
}

// Outside a paint the overlay asks the zone to be shown again (its buffer kept); it is drawn
// once the buffer is on the screen, on the zone's canvas of that paint.
void TKtCustomHTMLViewer::PeindreSurcouche() {
    if (Parent() == nullptr) return;
    // Timer 5 is stopped by the paint itself, which the hover states start it again from.
    if (!FPeintureZone) {
        // Called by its qualified name so that only the screen is refreshed. When the document
        // itself has to be drawn again, the zone's own Invalidate is used, as in PlacerDocument.
        FZone->TGraphicControl::Invalidate();
        return;
    }
    ArreterTimer(kTimerSouris);
    TCanvas* c = CanvasZone();
    // With nothing loaded, the zone is filled with the viewer's colour and the overlay ends there.
    if (!FDocument->DocumentLoaded()) {
        c->Brush()->SetColor(Color());
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(FZone->ClientRect());
        return;
    }
    // While an inline editor shows, the whole overlay is left out, OnAfterDraw included.
    if (FEditeurActif != nullptr && FEditeurActif->Visible()) return;
    PeindreSelection(*c);
    PeindreSurvol(*c);
    PeindreLibelleZoom(*c);
    if (FElementsMenu[0] != nullptr)
        FDocument->ShowDebugBorders(c, FElementsMenu[0]->Checked(), FElementsMenu[1]->Checked());
    try {
        if (OnAfterDraw) OnAfterDraw(this);
    } catch (...) {
        // A handler's failure must not break the painting.
    }
}

// Each line of the selection, inflated by one pixel, tinted at 48 of 255 straight over the
// buffer just shown: no copy of a buffer that may be 65535 pixels high.
void TKtCustomHTMLViewer::PeindreSelection(TCanvas& ACanvas) {
    if (FSelection.Count() == 0) return;
    // One tinted pixel is stretched over each line, so the bitmap costs the same whatever the size
    // of the selection.
    TBitmap teinte;
    teinte.SetSize(1, 1);
    teinte.Canvas()->Brush()->SetColor(KtJeuxCouleurs::CouleurSelection());
    teinte.Canvas()->FillRect(TRect{0, 0, 1, 1});
    const auto& e = FSelection.Entrees;
    // Neighbouring entries with the same top form one line. With tops 10, 10, 10, 30, the first
    // turn joins entries 0 to 2 into a single rectangle and the second takes entry 3. Joining them
    // also tints the gaps between words and avoids tinting overlaps twice. It relies on the
    // entries of a line following each other from left to right.
    for (size_t i = 0; i < e.size();) {
        size_t j = i;
        while (j + 1 < e.size() && e[j + 1].FTxtRect.Top == e[i].FTxtRect.Top)
            ++j;
        const TRect ligne{e[i].FTxtRect.Left - 1, e[i].FTxtRect.Top - 1, e[j].FTxtRect.Right + 1,
                          e[i].FTxtRect.Bottom + 1};
        ACanvas.AlphaBlend(ligne, teinte.Canvas(), TRect{0, 0, 1, 1}, 48);
        i = j + 1;
    }
}

// --- scrolling and zoom -----------------------------------------------------------------

void TKtCustomHTMLViewer::WMVScroll(TMessage& AMessage) {
    DispatchHerite(TKtCustomHTMLViewer::ClassInfo(), AMessage);
    NotifierDefilement();
}

// OnPostScroll comes once, 500 ms after the last movement. Without a handler no timer is started.
void TKtCustomHTMLViewer::NotifierDefilement() {
    ArreterTimer(kTimerDefilement);
    if (OnPostScroll) DemarrerTimer(kTimerDefilement, kDelaiDefilement);
}

// True means the wheel was used here. False leaves it to the default handling, as when an editor
// has the focus or there is no bar to move.
bool TKtCustomHTMLViewer::DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint) {
    // The wheel of a focused inline editor is the editor's.
    for (TWinControl* e :
         {static_cast<TWinControl*>(FEditeurTexte), static_cast<TWinControl*>(FEditeurListe),
          static_cast<TWinControl*>(FEditeurMemo)})
        if (e != nullptr && e->Focused()) return false;
    // Ctrl and wheel zoom only where the document can scroll, or in debug mode.
    if (AShift.Contient(ssCtrl) &&
        (OptionsLibrairiesCourantes.debug || (FAutoScrollDoc && !FRemoveScroll))) {
        Zoomer(AWheelDelta);
        return true;
    }
    TControlScrollBar* barre = VertScrollBar();
    if (!barre->IsScrollBarVisible()) return false;
    // With an increment of 16, a zoom of 1.5 and a line spacing of 2, one notch moves trunc(24.0)
    // + 2 = 26 pixels. Turning the wheel down gives a negative delta and raises the position.
    const int32_t pas = static_cast<int32_t>(std::trunc(static_cast<float>(barre->Increment()) *
                                                        FDocument->ZoomFactor)) +
                        FDocument->LineSpacingPx;
    barre->SetPosition(barre->Position() + (AWheelDelta <= 0 ? pas : -pas));
    NotifierDefilement();
    return true;
}

String TKtCustomHTMLViewer::LibelleZoom(float AFacteur) {
    // 0.5 is shown as "X 0.50" and 2.0 as "X 2".
    if (AFacteur != std::trunc(AFacteur)) return Format(u"X %.2f", {static_cast<double>(AFacteur)});
    return Format(u"X %d", {static_cast<int32_t>(AFacteur)});
}

void TKtCustomHTMLViewer::Zoomer(int32_t AWheelDelta) {
    // Up to 1 the factor doubles or halves, above 1 it moves by whole units. Turning up from 0.25
    // gives 0.5, 1, 2, 3, and turning down from 3 gives 2, 1, 0.5.
    const float f = FDocument->ZoomFactor;
    const float nouveau = f <= 1.0f ? (AWheelDelta > 0 ? f * 2.0f : f * 0.5f)
                                    : (AWheelDelta > 0 ? f + 1.0f : f - 1.0f);
    // The label below is made from the factor read back from the document, so it shows what the
    // document holds rather than what was asked for.
    FDocument->SetZoomFactor(nouveau);
    // Shown over the document until the new layout, 500 ms after the last step.
    FLibelleZoom = LibelleZoom(FDocument->ZoomFactor);
    PeindreSurcouche();
    DemarrerTimer(kTimerZoom, kDelaiZoom);
}

// 48 points, or 12 when that does not fit the viewer; centred on the visible part, white with
// a dark halo.
void TKtCustomHTMLViewer::PeindreLibelleZoom(TCanvas& ACanvas) {
    if (FLibelleZoom.empty()) return;
    KtJeuxCouleurs::InitialiserPoliceDefaut(ACanvas.Font());
    ACanvas.Font()->SetSize(48);
    TSize t = ACanvas.TextExtent(FLibelleZoom);
    if (t.cx > Width() || t.cy > Height()) {
        ACanvas.Font()->SetSize(12);
        t = ACanvas.TextExtent(FLibelleZoom);
    }
    ACanvas.Brush()->SetStyle(bsClear);
    // The canvas belongs to the zone, which is moved up by the scroll position, so that position
    // is added back. In a viewer 500 high scrolled by 300, a text 70 high is drawn at 215 + 300 =
    // 515.
    DessinerTexteAvecHalo(ACanvas, (Width() - t.cx) / 2,
                          (Height() - t.cy) / 2 + VertScrollBar()->ScrollPos(), FLibelleZoom,
                          clWhite, static_cast<TColor>(0x444444));
    ACanvas.Font()->SetSize(FDocument->RealDPISize(8));
}

// --- context menu ----------------------------------------------------------------------

namespace {

// The items in their order; the developer commands' actions are in KtHTMLViewerDebug.
const char16_t* const kLibellesMenu[12] = {u"Afficher les contours des blocs",
                                           u"Afficher les contours des inlines",
                                           u"Afficher les parents",
                                           u"Voir debugger",
                                           u"Voir le source",
                                           u"SaveToFile",
                                           u"Extraire le texte",
                                           u"Navigation automatique",
                                           u"Recharger",
                                           cLineCaption,
                                           nullptr,
                                           nullptr};

} // namespace

void TKtCustomHTMLViewer::CreerMenu() {
    FMenu = Creer<TPopupMenu>(this);
    SetPopupMenu(FMenu);
    // An item is known by its index here and in the methods that show, tick or enable it, so a new
    // item must not shift the others. Items 10 and 11 have null in the label table because their
    // captions come from resource strings.
    for (size_t i = 0; i < FElementsMenu.size(); ++i) {
        const String libelle = i == 10   ? String(RS_CopySelection)
                               : i == 11 ? String(RS_TransformPlainText)
                                         : String(kLibellesMenu[i]);
        FElementsMenu[i] = NewItem(libelle, scNone, false, true, nullptr, u"");
        FMenu->Items()->Add(FElementsMenu[i]);
    }
    auto coche = [this](TObject* S) { BasculerCoche(S); };
    FElementsMenu[0]->OnClick = coche;
    FElementsMenu[1]->OnClick = coche;
    FElementsMenu[3]->OnClick = coche;
    FElementsMenu[7]->Enabled = false;
    FElementsMenu[8]->OnClick = [this](TObject*) { Recharger(); };
    FElementsMenu[10]->OnClick = [this](TObject*) { CopierSelection(); };
    CreerMenuDebug();
}

// Numbers start at 1: 4 gives FElementsMenu[3]. Zero, a negative number or one past the last item
// gives null, and so does a viewer in the form designer, where no menu is created.
TMenuItem* TKtCustomHTMLViewer::ElementMenu(int32_t ANumero) const {
    if (ANumero < 1 || ANumero > static_cast<int32_t>(FElementsMenu.size())) return nullptr;
    return FElementsMenu[static_cast<size_t>(ANumero - 1)];
}

// The sender is cast without a check, so this may only be attached to menu items. PeindreSurcouche
// reads the outline ticks at each paint, so asking for a paint is enough to apply them.
void TKtCustomHTMLViewer::BasculerCoche(TObject* ASender) {
    auto* element = static_cast<TMenuItem*>(ASender);
    element->SetChecked(!element->Checked());
    PeindreSurcouche();
}

void TKtCustomHTMLViewer::CopierSelection() {
    // An empty selection leaves the clipboard as it is.
    const String texte = GetTexteSelection();
    if (!texte.empty()) Clipboard()->SetAsText(texte);
}

void TKtCustomHTMLViewer::PreparerMenu() {
    if (FMenu == nullptr) return;
    const bool debug = OptionsLibrairiesCourantes.debug;
    // First sets the whole menu by the debug option. The separator and the copy command come after
    // because they follow rules of their own and have to override this loop.
    for (TMenuItem* e : FElementsMenu)
        e->Visible = debug;
    FElementsMenu[9]->Visible = true;
    FElementsMenu[10]->Visible = FSelectText;
    FElementsMenu[10]->Enabled = FSelection.Count() != 0;
    MettreAJourElementsDebugger();
}

// The items are set before OnBeforePopup so that a handler can still change them. The inherited
// handling, which opens the menu, comes last.
void TKtCustomHTMLViewer::WMContextMenu(TMessage& AMessage) {
    PreparerMenu();
    if (OnBeforePopup) OnBeforePopup(this);
    DispatchHerite(TKtCustomHTMLViewer::ClassInfo(), AMessage);
}

// --- keyboard ------------------------------------------------------------------------

void TKtCustomHTMLViewer::DefilerA(int32_t APosition) {
    TControlScrollBar* barre = VertScrollBar();
    // A document that fits has no visible bar: nothing moves and no scroll is reported.
    if (!barre->IsScrollBarVisible()) return;
    barre->SetPosition(APosition);
    NotifierDefilement();
}

void TKtCustomHTMLViewer::DefilerDe(int32_t ADelta) {
    DefilerA(VertScrollBar()->Position() + ADelta);
}

// Every key that reaches the viewer is taken here.
void TKtCustomHTMLViewer::WMKeyDown(TMessage& AMessage) {
    const auto touche = static_cast<uint16_t>(AMessage.WParam);
    // The high bit of GetKeyState is set while the key is down.
    const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    AMessage.Result = 0;
    if (touche == VK_ESCAPE) {
        TerminerEdition();
    } else if (touche == VK_PRIOR || touche == VK_NEXT) {
        DefilerDe(touche == VK_PRIOR ? -ClientHeight() : ClientHeight());
    } else if (touche == VK_END || touche == VK_HOME) {
        DefilerA(touche == VK_END ? VertScrollBar()->Range() : 0);
    } else if (ctrl && (touche == u'0' || touche == kVkPaveNumerique0)) {
        // Unlike a wheel step, this takes effect at once: no label is shown and no timer is waited
        // for.
        FDocument->SetZoomFactor(1.0f);
        Recharger();
    } else if (ctrl && touche == u'A') {
        SelectionnerTout();
    } else if (ctrl && touche == u'C') {
        CopierSelection();
    }
}

// The up and down arrows scroll from here and not from WMKeyDown, 10 pixels at a time. The
// inherited handling runs first, and the result it gives is left alone.
void TKtCustomHTMLViewer::CMWantSpecialKey(TMessage& AMessage) {
    DispatchHerite(TKtCustomHTMLViewer::ClassInfo(), AMessage);
    if (AMessage.WParam == VK_UP)
        DefilerDe(-10);
    else if (AMessage.WParam == VK_DOWN)
        DefilerDe(10);
}

// --- hint -------------------------------------------------------------------------------

void TKtCustomHTMLViewer::TexteBulle(int32_t AX, int32_t AY, String& ATexte) {
    // The flat list is read from its end, so among the nodes under the mouse the one listed last
    // comes first, and the first non-empty title in that order becomes the hint. OnHint gets the
    // nodes in the same order and has the last word on the text, even when no node was found.
    std::vector<THtmlContent*> noeuds;
    const auto& plats = FDocument->FlatChildNodes();
    for (auto it = plats.rbegin(); it != plats.rend(); ++it)
        if ((*it)->ZoneRect().Contains(TPoint{AX, AY})) noeuds.push_back(*it);
    ATexte.clear();
    for (THtmlContent* n : noeuds)
        if (!n->Title().empty()) {
            ATexte = n->Title();
            break;
        }
    if (OnHint) OnHint(this, noeuds, ATexte);
}

// --- mouse ------------------------------------------------------------------------------

void TKtCustomHTMLViewer::OublierNoeuds() {
    // Also drops the hovered link and input. The edited node is not handled here: TerminerEdition
    // lets go of it, and ChargerDocument calls that first.
    EffacerSelection();
    FBoutonEnfonce = nullptr;
    FDernierSurvole = nullptr;
    FNoeudMouseOver = nullptr;
    FNoeudMouseOut = nullptr;
    FNoeudContoure = nullptr;
    FEffetNoeud = TypeNodeOverEffect{};
}

namespace {

// Milliseconds between two looks at where the mouse is while a hover state shows.
constexpr uint32_t kDelaiSouris = 200;
constexpr uint32_t kDelaiEdition = 50;
constexpr uint8_t kAlphaEffet = 30;

THtmlInLine* CommeInline(THtmlContent* AN) {
    return AN != nullptr ? AN->CommeInline() : nullptr;
}

bool EstTexte(const THtmlContent* AN) {
    const THtmlInLine* hi = AN != nullptr ? AN->CommeInline() : nullptr;
    return hi != nullptr && hi->FInLineType == hiText;
}

// A null node is simply not a field, so the result of CommeInline can be passed without a test.
bool EstChamp(const THtmlInLine* AN) {
    return AN != nullptr && (AN->FInLineType == hiInput || AN->FInLineType == hiSelect ||
                             AN->FInLineType == hiTextArea);
}

// Unlike EstChamp this needs a node. It looks at the input attribute alone, so callers first make
// sure that they hold an input.
bool EstBouton(const THtmlInLine* AN) {
    return AN->FInputAttribute == iaSubmit || AN->FInputAttribute == iaButton ||
           AN->FInputAttribute == iaFlat;
}

// The node itself or its nearest ancestor whose script attribute is not empty.
THtmlContent* Porteur(THtmlContent* AN, const String& (THtmlContent::*AScript)() const) {
    // For a text in a span inside a div that alone has the script, the walk goes text, span, div
    // and returns the div. A null start gives null.
    for (THtmlContent* n = AN; n != nullptr; n = n->FParent)
        if (!(n->*AScript)().empty()) return n;
    return nullptr;
}

// Focus failures are no error of the mouse handling.
void FocaliserSiPossible(TWinControl* AControle) {
    try {
        if (AControle->CanFocus()) AControle->SetFocus();
    } catch (...) {
    }
}

} // namespace

// The system's double-click distance at the control's own resolution. CliquerGauche uses it as the
// distance the mouse may move between press and release and still have clicked.
int32_t TKtCustomHTMLViewer::DistanceDoubleClicX() const {
    return GetSystemMetricsForDpi(SM_CXDOUBLECLK, static_cast<uint32_t>(CurrentPPI()));
}

int32_t TKtCustomHTMLViewer::DistanceDoubleClicY() const {
    return GetSystemMetricsForDpi(SM_CYDOUBLECLK, static_cast<uint32_t>(CurrentPPI()));
}

// The search for the nodes under the point is made only when somebody listens, as mouse moves come
// here constantly.
void TKtCustomHTMLViewer::LeverHitTest(const TKtHTMLViewerHitTestEvent& AEvent, TShiftState AShift,
                                       int32_t AX, int32_t AY) {
    if (!AEvent) return;
    std::vector<THtmlBlock*> blocs;
    std::vector<THtmlInLine*> inlines;
    FDocument->GetContentsAt(TPoint{AX, AY}, blocs, inlines);
    AEvent(this, AShift, blocs, inlines);
}

// The handler receives the cursor the viewer would use, and what it returns replaces it.
void TKtCustomHTMLViewer::DefinirCurseur(TCursor ACurseur, int32_t AX, int32_t AY) {
    if (NodeOnCustomCursor) {
        std::vector<THtmlBlock*> blocs;
        std::vector<THtmlInLine*> inlines;
        FDocument->GetContentsAt(TPoint{AX, AY}, blocs, inlines);
        ACurseur = NodeOnCustomCursor(this, ACurseur, blocs, inlines);
    }
    FZone->SetCursor(ACurseur);
}

// --- hovered link and input

void TKtCustomHTMLViewer::EffacerLienSurvole() {
    if (FLienSurvole == nullptr) return;
    FLienSurvole = nullptr;
    PeindreSurcouche();
}

bool TKtCustomHTMLViewer::DefinirLienSurvole(THtmlInLine* AN) {
    // FAncre at (0, 0) stands for "no press pending". While a drag is under way no link becomes
    // hovered, and false tells the caller to leave the cursor alone.
    if (FAncre != TPoint{0, 0}) return false;
    if (AN != FLienSurvole) {
        EffacerLienSurvole();
        FLienSurvole = AN;
        PeindreSurcouche();
    }
    return true;
}

void TKtCustomHTMLViewer::EffacerSaisieSurvolee() {
    if (FSaisieSurvolee == nullptr) return;
    FSaisieSurvolee->Over = false;
    // An input's hovered look is part of the buffer, unlike a link's underline, which the overlay
    // draws. So the node is redrawn before the overlay is asked for.
    FDocument->ReDrawNode(FSaisieSurvolee);
    FSaisieSurvolee = nullptr;
    PeindreSurcouche();
}

// AN must not be null: to leave an input, call EffacerSaisieSurvolee. Nothing happens during a
// drag or when the input is already the hovered one.
void TKtCustomHTMLViewer::DefinirSaisieSurvolee(THtmlInLine* AN) {
    if (FAncre != TPoint{0, 0} || AN == FSaisieSurvolee) return;
    EffacerSaisieSurvolee();
    FSaisieSurvolee = AN;
    AN->Over = true;
    FDocument->ReDrawNode(AN);
    PeindreSurcouche();
    DemarrerTimer(kTimerSouris, kDelaiSouris);
}

// --- node scripts

// Outside a paint the effect is asked for by an overlay paint, which raises the event again
// and so paints it over the buffer just shown.
void TKtCustomHTMLViewer::LeverMouseOver(TShiftState AShift, THtmlContent* AN) {
    if (!NodeOnMouseOver || AN == nullptr || AN->OnMouseOver().empty()) return;
    // Kept because PeindreSurvol raises the event again from a paint, where no shift state is at
    // hand.
    FShiftMouseOver = AShift;
    // Emptied before the call, so an effect asked for by an earlier node cannot pass to this one.
    FEffetNoeud = TypeNodeOverEffect{};
    NodeOnMouseOver(this, AShift, AN->OnMouseOver(), AN, FEffetNoeud);
    if (FEffetNoeud.Contient(noeSelection) || FEffetNoeud.Contient(noeSelectionSkin)) {
        if (FPeintureZone)
            PeindreEffetNoeud(*CanvasZone(), AN);
        else
            PeindreSurcouche();
    }
    // Whatever effect was set, the watch must run so that it can be removed once the mouse is
    // gone.
    if (!FEffetNoeud.EstVide()) DemarrerTimer(kTimerSouris, kDelaiSouris);
}

void TKtCustomHTMLViewer::PeindreEffetNoeud(TCanvas& ACanvas, THtmlContent* AN) {
    const TColor couleur = FEffetNoeud.Contient(noeSelection)
                               ? KtJeuxCouleurs::CouleurSelection()
                               : FDocument->JeuCouleur().CouleurFoncee;
    TRect r = AN->ZoneRect();
    TColor cadre = clNone;
    if (FEffetNoeud.Contient(noeEncadre)) {
        // A node from (10, 20) to (110, 40) is framed from (7, 17) to (112, 42).
        r = TRect{r.Left - 3, r.Top - 3, r.Right + 2, r.Bottom + 2};
        cadre = couleur;
    }
    KtDrawFunctions::VoilerRect(&ACanvas, kAlphaEffet, r, cadre, couleur);
}

void TKtCustomHTMLViewer::LeverMouseOut(TShiftState AShift, THtmlContent* AN) {
    if (!NodeOnMouseOut || AN == nullptr || AN->OnMouseOut().empty()) return;
    NodeOnMouseOut(this, AShift, AN->OnMouseOut(), AN);
    DemarrerTimer(kTimerSouris, kDelaiSouris);
}

// A click on a text inside an element with a script runs that element's script. Only the nearest
// carrier is notified; its own ancestors are not.
void TKtCustomHTMLViewer::ClicScript(TShiftState AShift, THtmlContent* AN) {
    THtmlContent* porteur = Porteur(AN, &THtmlContent::OnClick);
    if (NodeOnMouseClick && porteur != nullptr)
        NodeOnMouseClick(this, AShift, porteur->OnClick(), porteur);
}

// The link underline of a roll-over anchor, else the effect of the node under the mouse.
void TKtCustomHTMLViewer::PeindreSurvol(TCanvas& ACanvas) {
    THtmlInLine* ancre = CommeInline(THtmlDocument::GetAHrefParent(FLienSurvole));
    if (ancre != nullptr && ancre->FUrlType == utRollOver) {
        const int32_t w = FDocument->RealDPISize(1);
        ACanvas.Pen()->SetWidth(w);
        ACanvas.Pen()->SetColor(ancre->ColorFont());
        // A link that wraps has a rectangle for each piece, and each gets its own line, one scaled
        // pixel wide, along its lower edge.
        for (const auto& enfant : ancre->ChildNodes())
            for (const TRect& r : enfant->FRects) {
                ACanvas.MoveTo(r.Left, r.Bottom - w);
                ACanvas.LineTo(r.Right, r.Bottom - w);
            }
        // The paint stopped this timer when it began. It is started again only while a hover state
        // is still being shown.
        DemarrerTimer(kTimerSouris, kDelaiSouris);
    } else if (FNoeudMouseOver != nullptr) {
        TPoint p;
        // A paint can come for many reasons, so the mouse is checked again: without this test,
        // mouse-over would be raised for a node the mouse has already left.
        if (GetCursorPos(p) && ClientRect().Contains(ScreenToClient(p)))
            LeverMouseOver(FShiftMouseOver, FNoeudMouseOver);
    }
    if (FTVDebugger && FNoeudContoure != nullptr) {
        const bool bloc = FNoeudContoure->CommeBloc() != nullptr;
        ACanvas.Pen()->SetWidth(2);
        ACanvas.Pen()->SetColor(bloc ? clRed : clLime);
        ACanvas.Brush()->SetStyle(bsClear);
        // A node without rectangles of its own is outlined by its zone instead.
        if (FNoeudContoure->FRects.empty()) ACanvas.Rectangle(FNoeudContoure->ZoneRect());
        for (const TRect& r : FNoeudContoure->FRects)
            ACanvas.Rectangle(r);
    }
}

// Timer 5: once the mouse has left the viewer, the hover states are dropped.
void TKtCustomHTMLViewer::SurveillerSouris() {
    TPoint p;
    // Tested against the full size and not the client area, so a mouse on the scroll bar still
    // counts as inside.
    if (GetCursorPos(p) && TRect{0, 0, Width(), Height()}.Contains(ScreenToClient(p))) return;
    // The watch is over; a hover state met again starts it anew.
    ArreterTimer(kTimerSouris);
    FDernierSurvole = nullptr;
    FNoeudMouseOver = nullptr;
    FEffetNoeud = TypeNodeOverEffect{};
    // The field is emptied before the event, so a handler that comes back into the mouse handling
    // cannot make it happen twice.
    THtmlContent* du = std::exchange(FNoeudMouseOut, nullptr);
    LeverMouseOut(TShiftState{}, du);
    // Each branch ends by asking for one overlay paint, and that paint also wipes the effect
    // dropped above.
    if (FLienSurvole != nullptr)
        EffacerLienSurvole();
    else if (FSaisieSurvolee != nullptr)
        EffacerSaisieSurvolee();
    else
        PeindreSurcouche();
}

void TKtCustomHTMLViewer::CMMouseLeave(TMessage& AMessage) {
    DispatchHerite(TKtCustomHTMLViewer::ClassInfo(), AMessage);
    FZone->SetCursor(crDefault);
    EffacerLienSurvole();
}

// --- mouse move

void TKtCustomHTMLViewer::ZoneMouseMove(TObject*, TShiftState AShift, int32_t AX, int32_t AY) {
    // While an editor is open, moves neither select nor hover, but the events below are still
    // raised.
    const bool edition = FEditeurActif != nullptr && FEditeurActif->Visible();
    if (!edition) {
        if (AShift.Contient(ssLeft))
            GlisserSelection(AX, AY);
        else
            SurvolerSansBouton(AShift, AX, AY);
    }
    LeverHitTest(OnHitTestMove, AShift, AX, AY);
    if (OnMouseMove) OnMouseMove(this, AShift, AX, AY);
}

// Computed again only when the mouse enters another text piece; the list replaced only when
// its rectangles differ.
void TKtCustomHTMLViewer::GlisserSelection(int32_t AX, int32_t AY) {
    THtmlInLine* texte = nullptr;
    if (FDocument->HitTestInline(AX, AY, TypeHtmlsInLine{hiText}, texte) && texte != nullptr) {
        for (const TRect& r : texte->FRects) {
            if (!r.Contains(TPoint{AX, AY})) continue;
            if (r == FDernierMot) return;
            FDernierMot = r;
            break;
        }
    }
    const TPoint p{AX, AY};
    // A press without a move selects nothing. Without FSelectText a drag has no effect on the
    // selection.
    if (!FSelectText || FAncre == TPoint{0, 0} || FAncre == p) return;
    TListTxtInfo nouvelle;
    CalculerSelection(FAncre, p, nouvelle);
    const bool meme =
        std::equal(nouvelle.Entrees.begin(), nouvelle.Entrees.end(), FSelection.Entrees.begin(),
                   FSelection.Entrees.end(), [](const TRectTextInfo& a, const TRectTextInfo& b) {
                       return a.FTxtRect == b.FTxtRect;
                   });
    if (meme) return;
    FSelection.Entrees = std::move(nouvelle.Entrees);
    PeindreSurcouche();
}

void TKtCustomHTMLViewer::SurvolerSansBouton(TShiftState AShift, int32_t AX, int32_t AY) {
    // The anchor left by a finished drag falls at the first move without the left button. Until
    // then hovered links and inputs stay blocked, because both test it.
    FAncre = TPoint{0, 0};
    FDernierMot = TRect{};
    THtmlContent* n = nullptr;
    if (!FDocument->HitTest(AX, AY, n) || n == nullptr) {
        SurvolerRien();
        DefinirCurseur(crDefault, AX, AY);
        return;
    }
    THtmlInLine* hi = n->CommeInline();
    // Still on the same input: only the watch is renewed.
    if (hi != nullptr && hi == FSaisieSurvolee) {
        DemarrerTimer(kTimerSouris, kDelaiSouris);
        return;
    }
    // Leaves what was hovered before. A link stays when the mouse is still on that same node,
    // which avoids a needless repaint at each move.
    if (FSaisieSurvolee != nullptr)
        EffacerSaisieSurvolee();
    else if ((!n->URL().empty() && n != FLienSurvole) || (n->URL().empty() && FLienSurvole))
        EffacerLienSurvole();
    // A link settles the matter: its node is not passed to SurvolerNoeud, so moving onto it raises
    // no mouse-over script.
    if (!n->URL().empty()) {
        if (hi != nullptr && DefinirLienSurvole(hi)) DefinirCurseur(FCursorEdit, AX, AY);
        return;
    }
    if (EstTexte(n) && FSelectText) {
        DefinirCurseur(crIBeam, AX, AY);
    } else if (FEditable && EstChamp(hi) && !hi->Disabled() && !hi->FReadOnly) {
        DefinirCurseur(FCursorEdit, AX, AY);
        DefinirSaisieSurvolee(hi);
        return;
    } else {
        DefinirCurseur(crDefault, AX, AY);
    }
    ContourDebogueur(n);
    // For a text its parent is passed on, so going from one text piece to another inside the same
    // element does not count as entering a new node.
    SurvolerNoeud(AShift, EstTexte(n) ? n->FParent : n);
}

void TKtCustomHTMLViewer::ContourDebogueur(THtmlContent* AN) {
    if (!FTVDebugger) return;
    // The outline follows the mouse whenever the debugger is open, but its tree selection follows
    // only while item 7 is ticked.
    FNoeudContoure = AN;
    PeindreSurcouche();
    if (FElementsMenu[7] != nullptr && FElementsMenu[7]->Checked())
        FTVDebugger->SelectionnerContenu(AN);
}

// The scripts of the node under the mouse: its mouse-over carrier raised once on entry, the
// mouse-out owed by the former carrier raised when it changes.
void TKtCustomHTMLViewer::SurvolerNoeud(TShiftState AShift, THtmlContent* AN) {
    if (AN == FDernierSurvole) return;
    FDernierSurvole = AN;
    THtmlContent* sur = Porteur(AN, &THtmlContent::OnMouseOver);
    if (sur != FNoeudMouseOver) {
        // Set before the repaint below. When an old effect has to be wiped, the event is not
        // raised directly: the coming paint finds this node in PeindreSurvol and raises it there.
        FNoeudMouseOver = sur;
        if (!FEffetNoeud.EstVide()) {
            FEffetNoeud = TypeNodeOverEffect{};
            PeindreSurcouche();
        } else if (sur != nullptr) {
            LeverMouseOver(AShift, sur);
        }
    }
    THtmlContent* hors = Porteur(AN, &THtmlContent::OnMouseOut);
    // Raised only when the carrier changes. Moving between two children of the same carrier owes
    // no mouse-out.
    if (FNoeudMouseOut != nullptr && FNoeudMouseOut != hors) LeverMouseOut(AShift, FNoeudMouseOut);
    FNoeudMouseOut = hors;
}

// Taking the mouse off every node ends each hover state in turn. The mouse-out comes last, once
// the viewer's own fields are already clear.
void TKtCustomHTMLViewer::SurvolerRien() {
    if (FSaisieSurvolee != nullptr)
        EffacerSaisieSurvolee();
    else
        EffacerLienSurvole();
    FDernierSurvole = nullptr;
    FNoeudMouseOver = nullptr;
    if (!FEffetNoeud.EstVide()) {
        FEffetNoeud = TypeNodeOverEffect{};
        PeindreSurcouche();
    }
    LeverMouseOut(TShiftState{}, std::exchange(FNoeudMouseOut, nullptr));
}

// --- selection

void TKtCustomHTMLViewer::CalculerSelection(TPoint AP1, TPoint AP2, TListTxtInfo& AList) const {
    ::CalculerSelection(*FDocument, Width(), AP1, AP2, AList);
}

// The zone shows at most 65535 pixels, and the words get their rectangles and texts only as
// they are painted in it: the whole document is painted once more, as tall as it needs, on a
// bitmap of one pixel of its own (the measuring canvases share one image, which only one of
// them may paint at a time), so that the selection holds all of it; the zone's own layout is
// then made again, for the painting and the hit tests.
void TKtCustomHTMLViewer::SelectionnerTout() {
    if (!FDocument->DocumentReady()) return;
    EffacerSelection();
    TCanvas* zone = FZone->GetCanvasDessin();
    TBitmap feuille;
    feuille.SetSize(1, 1);
    feuille.Canvas()->SetFont(zone->Font());
    // Keeping the zone's width makes lines break where they do on the screen, so the rectangles
    // collected match what is shown. Only the height is extended.
    TRect tout = FZone->ClientRect();
    tout.Bottom = tout.Top + kHauteurSelectionTout;
    FDocument->SetVCLEnabled(Enabled());
    THtmlDocument::TypeDrawErrors erreurs;
    FDocument->Draw(feuille.Canvas(), tout, OptionsDessin(false, FHTMLFontSize, FCompactMode),
                    erreurs);
    // The corners of the document's first rectangle stand in for the two ends of a drag across
    // everything.
    const TRect r = FDocument->FRects.empty() ? TRect{} : FDocument->FRects[0];
    CalculerSelection(r.TopLeft(), r.BottomRight(), FSelection);
    DessinZone(FZone, zone);
    PeindreSurcouche();
}

// Only resets fields and asks for no paint: a caller that wants the screen to follow calls
// PeindreSurcouche afterwards. The hovered link and input go with it.
void TKtCustomHTMLViewer::EffacerSelection() {
    FAncre = TPoint{0, 0};
    FSelection.Clear();
    FLienSurvole = nullptr;
    FSaisieSurvolee = nullptr;
}

String TKtCustomHTMLViewer::GetTexteSelection() const {
    String texte;
    const TRectTextInfo* precedente = nullptr;
    for (const TRectTextInfo& e : FSelection.Entrees) {
        if (e.FTxtInfo.empty()) continue;
        // A change of top starts a new line: "Bon" and "jour" at top 10, then "monde" at 30, give
        // "Bonjour", a line break and "monde". Empty entries were skipped above and add no blank
        // line.
        if (precedente != nullptr && precedente->FTxtRect.Top != e.FTxtRect.Top) texte += u"\r\n";
        texte += e.FTxtInfo;
        precedente = &e;
    }
    return texte;
}

// --- mouse down and up

void TKtCustomHTMLViewer::ZoneMouseDown(TObject*, TMouseButton AButton, TShiftState AShift,
                                        int32_t AX, int32_t AY) {
    // The events are owed even when a step failed.
    auto lever = [&] {
        if (OnMouseDown) OnMouseDown(this, AButton, AShift, AX, AY);
        LeverHitTest(OnHitTestMouseDown, AShift, AX, AY);
    };
    try {
        EnfoncerBouton(AButton, AX, AY);
    } catch (...) {
        lever();
        throw;
    }
    lever();
}

void TKtCustomHTMLViewer::EnfoncerBouton(TMouseButton AButton, int32_t AX, int32_t AY) {
    // Must come first: storing an edited text can lay the document out again, and the hit test
    // below has to see the nodes in their new places.
    TerminerEdition();
    FocaliserSiPossible(this);
    FBoutonEnfonce = nullptr;
    if (AButton != mbLeft) return;
    if (FAncre != TPoint{0, 0}) FZone->AfficherTampon();
    // Two copies of the press point, because FAncre is reset by a move without a button while
    // FPointBas stays for CliquerGauche to compare with the release.
    FAncre = FPointBas = TPoint{AX, AY};
    FEditeurActif = nullptr;
    FSaisieSurvolee = nullptr;
    THtmlInLine* saisie = nullptr;
    if (FDocument->HitTestInline(AX, AY, TypeHtmlsInLine{hiInput}, saisie) && saisie != nullptr &&
        !saisie->Disabled() && EstBouton(saisie)) {
        FBoutonEnfonce = saisie;
        saisie->SetDown(true);
        // The pressed look is part of the buffer, so the node itself has to be redrawn, not just
        // the overlay.
        FDocument->ReDrawNode(saisie);
        PeindreSurcouche();
    }
}

// Runs at each release, wherever the mouse then is, so a button cannot stay down after the mouse
// has slid off it.
void TKtCustomHTMLViewer::RelacherBouton() {
    if (FBoutonEnfonce == nullptr) return;
    FBoutonEnfonce->SetDown(false);
    FDocument->ReDrawNode(FBoutonEnfonce);
    PeindreSurcouche();
    FBoutonEnfonce = nullptr;
}

void TKtCustomHTMLViewer::ZoneMouseUp(TObject*, TMouseButton AButton, TShiftState AShift,
                                      int32_t AX, int32_t AY) {
    RelacherBouton();
    // A click taken by a link or a field, and the end of a drag, raise no mouse-up event. Buttons
    // other than the left one always raise it.
    if (AButton == mbLeft && !CliquerGauche(AShift, AX, AY)) return;
    if (OnMouseUp) OnMouseUp(this, AButton, AShift, AX, AY);
    LeverHitTest(OnHitTestMouseUp, AShift, AX, AY);
}

bool TKtCustomHTMLViewer::CliquerGauche(TShiftState AShift, int32_t AX, int32_t AY) {
    const int32_t cx = DistanceDoubleClicX();
    const int32_t cy = DistanceDoubleClicY();
    // Copied because EffacerSelection below resets FAncre, and the last test still needs the
    // point.
    const TPoint a = FAncre;
    const bool ancre = a != TPoint{0, 0};
    // With a tolerance of 4, a press at x = 100 released at 103 is a click, and the tiny selection
    // it may have made is dropped. Released at 110 it is a drag: the anchor stays, the block below
    // is skipped and the selection is kept.
    if (ancre && std::abs(a.X - AX) <= cx && std::abs(a.Y - AY) <= cy) {
        EffacerSelection();
        PeindreSurcouche();
    }
    bool suite = false;
    if (FAncre == TPoint{0, 0} && std::abs(FPointBas.X - AX) <= cx &&
        std::abs(FPointBas.Y - AY) <= cy) {
        THtmlContent* n = nullptr;
        // A click on no node goes on to the mouse-up events. CliquerNoeud is reached only with a
        // node in hand.
        suite = !FDocument->HitTest(AX, AY, n) || n == nullptr || CliquerNoeud(AShift, n);
    }
    if (std::abs(a.X - AX) < cx && std::abs(a.Y - AY) < cy)
        LeverHitTest(OnHitTestClick, AShift, AX, AY);
    return suite;
}

// True when the click goes on to the mouse-up events.
bool TKtCustomHTMLViewer::CliquerNoeud(TShiftState AShift, THtmlContent* AN) {
    THtmlInLine* hi = AN->CommeInline();
    // A field takes the click even when it is disabled or the viewer is not editable: no script
    // runs and no mouse-up event follows.
    if (EstChamp(hi)) {
        FEditeurActif = nullptr;
        if (!hi->Disabled() && FEditable) CliquerSaisie(hi);
        return false;
    }
    // The link comes before the script: a click on a node with an address opens it and raises no
    // NodeOnMouseClick.
    if (!AN->URL().empty()) {
        OuvrirLien(AN);
        return false;
    }
    ClicScript(AShift, AN);
    return true;
}

bool TKtCustomHTMLViewer::OuvrirLien(THtmlContent* AN) {
    bool executer = true;
    // The handler is given the enclosing anchor when there is one, else the node itself, and can
    // refuse by setting the flag to false. The result is then false, as for an address that could
    // not be opened.
    if (OnBeforeBrowse) {
        THtmlContent* ancre = THtmlDocument::GetAHrefParent(AN);
        OnBeforeBrowse(this, ancre != nullptr ? ancre : AN, executer);
    }
    return executer && OuvrirUrl(AN->URL());
}

void TKtCustomHTMLViewer::CliquerSaisie(THtmlInLine* AN) {
    if (AN->FInLineType == hiSelect) {
        OuvrirEditeurListe(AN);
    } else if (AN->FInLineType == hiTextArea) {
        OuvrirEditeurMemo(AN);
    } else if (AN->FInputAttribute == iaText) {
        OuvrirEditeurTexte(AN);
    } else if (EstBouton(AN)) {
        PeindreSurcouche();
        if (OnButtonClick) OnButtonClick(this, AN);
        return;
    } else if (AN->FInputAttribute == iaCheckbox || AN->FInputAttribute == iaRadio ||
               AN->FInputAttribute == iaToggleSwitch) {
        Cocher(AN);
        return;
    } else {
        return;
    }
    // Reached only with one of the three editors open, since buttons and check marks have returned
    // above. The editor takes the focus first, then the timer starts watching for its loss.
    try {
        FocaliserSiPossible(FEditeurActif);
        DemarrerTimer(kTimerEdition, kDelaiEdition);
    } catch (...) {
    }
}

// A radio is always checked by a click; its group (same name) is unchecked first.
void TKtCustomHTMLViewer::Cocher(THtmlInLine* AN) {
    const bool radio = AN->FInputAttribute == iaRadio;
    bool accepter = true;
    const bool coche = radio || !AN->FChecked;
    // Asked before anything changes, so a refusal leaves the whole radio group as it was.
    if (OnCanCheck) OnCanCheck(this, AN, accepter, coche);
    if (!accepter) return;
    // The group is every input of the same name in the whole document, AN included. That is why AN
    // gets its own state after the loop and not before.
    if (radio)
        for (THtmlContent* n : FDocument->FlatChildNodes()) {
            // Only inputs show a check: the other inlines are not redrawn.
            THtmlInLine* autre = n->CommeInline();
            if (autre == nullptr || autre->FInLineType != hiInput || autre->Name() != AN->Name())
                continue;
            autre->SetChecked(false);
            FDocument->ReDrawNode(autre);
        }
    AN->SetChecked(coche);
    FDocument->ReDrawNode(AN);
    PeindreSurcouche();
    if (OnInlineChanged) OnInlineChanged(this, AN);
}

// --- inline editors

void TKtCustomHTMLViewer::PolicEditeur(TWinControl* AEditeur, const THtmlInLine* AN) {
    TFont* f = AEditeur->Font();
    f->SetName(AN->FftName.empty() ? Font()->Name() : AN->FontName());
    // What the node leaves unset (an empty name, size 0, no style) is taken from the viewer's
    // font. The size follows the zoom and is cut to a whole number: 9 at 1.5 gives 13.
    const int32_t taille = AN->FftSize == 0 ? Font()->Size() : AN->FftSize;
    f->SetSize(
        static_cast<int32_t>(std::trunc(static_cast<float>(taille) * FDocument->ZoomFactor)));
    f->SetStyle(AN->FftStyles.EstVide() ? Font()->Style() : AN->FftStyles);
}

TypePrepareEdit TKtCustomHTMLViewer::PreparerEdition(THtmlInLine* AN, const String& ATexte) {
    // Without a handler the caret goes to the end of the text.
    TypePrepareEdit preparation = peSelectEnd;
    if (OnPrepareEdit) OnPrepareEdit(this, AN, ATexte, preparation);
    return preparation;
}

void TKtCustomHTMLViewer::PlacerEditeur(TWinControl* AEditeur, THtmlInLine* AN, bool ASecondRect) {
    DefinirSaisieSurvolee(AN);
    FEditeurActif = AEditeur;
    FNoeudEdite = AN;
    // A node without rectangles leaves the editor where it last was.
    TRect r = AEditeur->BoundsRect();
    if (!AN->FRects.empty()) {
        // The one-line editor asks for the second rectangle when the field has one, and falls back
        // on the first.
        r = AN->FRects[ASecondRect && AN->FRects.size() > 1 ? 1 : 0];
        // Node rectangles are in the zone's coordinates, while the editor is a child of the
        // viewer. A field at 900 in a document scrolled by 700 gets its editor at 200.
        r.Offset(0, -VertScrollBar()->ScrollPos());
    }
    if (AEditeur == FEditeurListe && !AN->FRects.empty()) {
        const int32_t d = FDocument->RealDPISize(1);
        const TRect& premier = AN->FRects[0];
        // Below the field as shown, scrolled like it.
        r.Top = premier.Bottom - VertScrollBar()->ScrollPos();
        r.Bottom = r.Top + AEditeur->Height();
        // The list is at least as wide as the field and is cut at the viewer's right edge. In a
        // client width of 300 with d = 1, a list 100 wide opened at 250 would end at 350, so its
        // right side is brought back to 298.
        r.Right =
            r.Left + std::min(std::max(AEditeur->Width(), premier.Width()), ClientWidth() - 4 * d);
        if (r.Right + 2 * d > ClientWidth()) r.Right = ClientWidth() - 2 * d;
    }
    AEditeur->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    AEditeur->Show();
}

namespace {

// Works on the editor's present text, so the caller must have set that before. A preparation other
// than erase or select all puts the caret at the end with nothing selected.
void AppliquerPreparation(TCustomEdit* AEditeur, TypePrepareEdit APreparation) {
    if (APreparation == peEraseAll) {
        AEditeur->Clear();
    } else if (APreparation == peSelectAll) {
        AEditeur->SelectAll();
    } else {
        AEditeur->SetSelStart(static_cast<int32_t>(AEditeur->Text().size()));
        AEditeur->SetSelLength(0);
    }
}

} // namespace

void TKtCustomHTMLViewer::OuvrirEditeurTexte(THtmlInLine* AN) {
    // Created at the first use, then kept hidden and filled again for each field.
    if (FEditeurTexte == nullptr) {
        FEditeurTexte = Creer<TEdit>(this);
        FEditeurTexte->SetVisible(false);
        FEditeurTexte->SetParent(this);
        FEditeurTexte->SetBorderStyle(bsNone);
        // The prepared caret or selection stands when the editor takes the focus.
        FEditeurTexte->AutoSelect = false;
        FEditeurTexte->OnKeyDown = [this](TObject* S, uint16_t& K, TShiftState Sh) {
            ToucheEditeur(S, K, Sh);
        };
    }
    TEdit* e = FEditeurTexte;
    e->SetMaxLength(AN->MaxLength());
    e->SetText(AN->Value());
    e->SetReadOnly(AN->FReadOnly);
    e->OnExit = [this](TObject*) { TerminerEdition(); };
    PolicEditeur(e, AN);
    // Asked for while the editor is still hidden, and applied only once it has been placed and
    // shown.
    const TypePrepareEdit preparation = PreparerEdition(AN, e->Text());
    PlacerEditeur(e, AN, true);
    AppliquerPreparation(e, preparation);
}

void TKtCustomHTMLViewer::OuvrirEditeurListe(THtmlInLine* AN) {
    if (FEditeurListe == nullptr) {
        FEditeurListe = Creer<TListBox>(this);
        FEditeurListe->SetVisible(false);
        FEditeurListe->SetParent(this);
        FEditeurListe->OnClick = [this](TObject*) { ChoixListe(); };
    }
    TListBox* l = FEditeurListe;
    l->Clear();
    PolicEditeur(l, AN);
    // The list's font has just been set, and the options must be measured in that same font for
    // the width to fit them.
    TBitmap mesure;
    mesure.Canvas()->Font()->Assign(l->Font());
    int32_t w = mesure.Canvas()->TextWidth(u"   ");
    for (const auto& enfant : AN->ChildNodes()) {
        const THtmlInLine* option = enfant->CommeInline();
        if (option == nullptr || option->FInLineType != hiOption) continue;
        w = std::max(w, mesure.Canvas()->TextWidth(option->ClearText()));
        l->Items()->Add(option->ClearText());
    }
    // One row more than there are options: 5 options in rows of 16 give 96 pixels. PlacerEditeur
    // reads this size back to place the list, so it must be set before.
    l->SetBounds(0, 0, w, l->ItemHeight() * (l->Items()->Count() + 1));
    l->OnExit = [this](TObject*) { TerminerEdition(); };
    PlacerEditeur(l, AN, false);
}

void TKtCustomHTMLViewer::OuvrirEditeurMemo(THtmlInLine* AN) {
    if (FEditeurMemo == nullptr) {
        FEditeurMemo = Creer<TMemo>(this);
        FEditeurMemo->SetVisible(false);
        FEditeurMemo->SetParent(this);
        FEditeurMemo->SetScrollBars(ssVertical);
        FEditeurMemo->OnKeyDown = [this](TObject* S, uint16_t& K, TShiftState Sh) {
            ToucheEditeur(S, K, Sh);
        };
    }
    TMemo* m = FEditeurMemo;
    m->SetMaxLength(AN->MaxLength());
    m->SetText(AN->ClearText());
    // To the edit control a maximum length of 0 means no limit, so a field with that length is
    // made read-only instead.
    m->SetReadOnly(AN->FReadOnly || AN->MaxLength() == 0);
    // Tab leaves the memo instead of being typed into it, and leaving ends the editing.
    m->WantTabs = false;
    m->SetWordWrap(true);
    m->OnExit = [this](TObject*) { TerminerEdition(); };
    PolicEditeur(m, AN);
    const TypePrepareEdit preparation = PreparerEdition(AN, m->Text());
    PlacerEditeur(m, AN, false);
    AppliquerPreparation(m, preparation);
    // Scrolls by the full number of lines, so that the end of the text, where the caret stands,
    // comes into view.
    if (preparation == peSelectEnd) m->Perform(EM_LINESCROLL, 0, m->Lines()->Count());
}

// Enter ends the one-line editor, Escape either: both store the text (there is no cancel).
void TKtCustomHTMLViewer::ToucheEditeur(TObject* ASender, uint16_t& AKey, TShiftState) {
    // In the memo, Enter is left alone and starts a new line. Setting the key to zero marks it as
    // handled.
    if (AKey == VK_RETURN && ASender == FEditeurTexte) {
        AKey = 0;
        TerminerEdition();
    } else if (AKey == VK_ESCAPE) {
        TerminerEdition();
        AKey = 0;
    }
}

void TKtCustomHTMLViewer::ChoixListe() {
    const int32_t choix = FEditeurListe->ItemIndex();
    // Nothing is chosen when the click hit no item or the editing has already ended.
    if (choix < 0 || FNoeudEdite == nullptr) return;
    EffacerSaisieSurvolee();
    FNoeudEdite->SetClearText(FEditeurListe->Items()->Strings(choix));
    FDocument->ReDrawNode(FNoeudEdite);
    FEditeurListe->Hide();
    FNoeudEdite = nullptr;
    PeindreSurcouche();
}

// Timer 2: the editor that lost the focus ends its editing.
void TKtCustomHTMLViewer::SurveillerFocus() {
    if (FEditeurActif == nullptr) {
        ArreterTimer(kTimerEdition);
        return;
    }
    if (!FEditeurActif->Focused()) TerminerEdition();
}

// ARelayout becomes true when the node no longer fits its place. The layout is left to the caller,
// which must first let go of the editor.
void TKtCustomHTMLViewer::StockerEdition(bool& ARelayout) {
    THtmlInLine* n = FNoeudEdite;
    const bool texte = FEditeurActif == FEditeurTexte || FEditeurActif == FEditeurMemo;
    const String saisi = texte ? FEditeurActif->Text() : String();
    bool accepter = true;
    // The handler is asked only when the text has really changed. A refusal drops what was typed:
    // the node is not touched and OnInlineChanged is not raised.
    if (OnCanEdit && texte && n->ClearText() != saisi) OnCanEdit(this, n, accepter, saisi);
    if (!accepter) return;
    // Taken before the new value is drawn. If the zone is the same afterwards, showing the buffer
    // again is enough; if not, the nodes around it have to move.
    const TRect zone = n->ZoneRect();
    // The one-line editor writes the value and the memo the clear text. A list writes nothing
    // here, because ChoixListe has already put the choice into the node.
    if (FEditeurActif == FEditeurTexte)
        n->SetValue(saisi);
    else if (FEditeurActif == FEditeurMemo)
        n->SetClearText(saisi);
    FDocument->ReDrawNode(n);
    if (n->ZoneRect() == zone)
        PeindreSurcouche();
    else
        ARelayout = true;
    if (OnInlineChanged) OnInlineChanged(this, n);
}

void TKtCustomHTMLViewer::TerminerEdition() {
    // A handler that moves the focus while the value is stored ends nothing a second time.
    if (FEnFinEdition) return;
    FEnFinEdition = true;
    EffacerSaisieSurvolee();
    bool relayout = false;
    TWinControl* editeur = FEditeurActif;
    try {
        if (editeur != nullptr && editeur->Visible()) {
            ArreterTimer(kTimerEdition);
            if (FNoeudEdite != nullptr) StockerEdition(relayout);
            // Cleared before Hide, which can move the focus and so raise the editor's OnExit,
            // itself bound to this method.
            FEditeurActif = nullptr;
            FNoeudEdite = nullptr;
            editeur->Hide();
        }
    } catch (...) {
        FEnFinEdition = false;
        throw;
    }
    FEditeurActif = nullptr;
    FNoeudEdite = nullptr;
    FEnFinEdition = false;
    // Left to the very end: Recharger comes back here through MettreEnPage, and by then the flag
    // is down and no editor is active.
    if (relayout) Recharger();
}

// --- lifecycle messages -----------------------------------------------------------------

void TKtCustomHTMLViewer::Loaded() {
    TScrollingWinControl::Loaded();
    // The first load waits until the properties stored with the form have been read.
    ChargerDocument();
}

void TKtCustomHTMLViewer::SetParent(TWinControl* AParent) {
    TScrollingWinControl::SetParent(AParent);
    if (Parent() != nullptr && FSkinnable) FSkinnable->InitSiNecessaire();
}

void TKtCustomHTMLViewer::CMVisibleChanged(TMessage& AMessage) {
    DispatchHerite(TKtCustomHTMLViewer::ClassInfo(), AMessage);
    // Showing the viewer lays the document out again and returns to its top. Hiding it does
    // nothing more.
    if (Visible()) MettreEnPage(0);
}

// The editor stands where the old layout put its field, so it is closed at once, while the layout
// itself waits for the size to settle.
void TKtCustomHTMLViewer::WMSize(TMessage& AMessage) {
    DispatchHerite(TKtCustomHTMLViewer::ClassInfo(), AMessage);
    TerminerEdition();
    if (FMisEnPage) DemarrerTimer(kTimerTaille, kDelaiTaille);
}

void TKtCustomHTMLViewer::CMFontChanged(TMessage& AMessage) {
    DispatchHerite(TKtCustomHTMLViewer::ClassInfo(), AMessage);
    FDocument->SetColorFont(Font()->Color());
    FDocument->SetDefaultFont(Font()->Name(), Font()->Size(), Font()->Style());
    FZone->Font()->Assign(Font());
}

// Also reached when PlacerDocument gives the viewer the document's background, so the zone and the
// document follow the same colour.
void TKtCustomHTMLViewer::CMColorChanged(TMessage& AMessage) {
    DispatchHerite(TKtCustomHTMLViewer::ClassInfo(), AMessage);
    FZone->SetColor(Color());
    FDocument->SetColorBack(Color());
}

// --- links ------------------------------------------------------------------------------

TOuvreurUrl DefinirOuvreurUrl(TOuvreurUrl AOuvreur) {
    // The former opener is returned so that a caller can put it back later. An empty one brings
    // the desktop back.
    return std::exchange(OuvreurCourant(), std::move(AOuvreur));
}

namespace {

// An address written without a scheme, as "www.exemple.fr/aide": it starts with a letter or a
// digit and has neither ":" (a scheme, or a port that cannot be told from one) nor "@" (a mail
// address, or credentials for a host) before its path, query or fragment.
bool EstAdresseSansSchema(const String& AUrl) {
    if (AUrl.empty()) return false;
    const Char c0 = AUrl[0];
    if (!((c0 >= u'a' && c0 <= u'z') || (c0 >= u'A' && c0 <= u'Z') || (c0 >= u'0' && c0 <= u'9')))
        return false;
    for (const Char c : AUrl) {
        if (c == u'/' || c == u'?' || c == u'#') return true;
        if (c == u':' || c == u'@' || c == u'\\') return false;
    }
    return true;
}

} // namespace

bool OuvrirUrl(const String& AUrl) {
    if (Trim(AUrl).empty()) return false;
    String adresse = AUrl;
    if (!plateforme::AdresseOuvrableParBureau(adresse)) {
        if (!EstAdresseSansSchema(adresse)) return false;
        adresse = u"http://" + adresse;
        if (!plateforme::AdresseOuvrableParBureau(adresse)) return false;
    }
    // An installed opener takes the place of the desktop, but only after the tests above, and it
    // receives the completed address.
    const TOuvreurUrl& ouvreur = OuvreurCourant();
    return ouvreur ? ouvreur(adresse) : plateforme::OuvrirAvecBureau(adresse);
}
