#include "CommunProduits/Affichage/html/KtHTMLViewer.h"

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
#include "serialization/options/OptionsLibrairies.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Measuring height, and the bound of the zone and of the scroll range.
constexpr int32_t kHauteurMax = 65535;
constexpr uint32_t kDelaiTaille = 50;
constexpr uint32_t kDelaiAjout = 50;
constexpr uint32_t kDelaiZoom = 500;
constexpr uint32_t kDelaiDefilement = 500;
constexpr uint16_t kVkPaveNumerique0 = 0x60;

THtmlDocument::TypeDrawOptions OptionsDessin(bool AMesure, bool AHTMLFontSize, bool ACompact) {
    THtmlDocument::TypeDrawOptions o{doViewerMode};
    if (!AHTMLFontSize) o.Inclure(doForceFontSize);
    if (ACompact) o.Inclure(doCompactMode);
    if (AMesure) o.Inclure(doCalcSize);
    return o;
}

// The viewer's zone: the overlay follows each paint of its buffer.
class TZoneVisionneuse : public TKtDrawingZone {
    KT_CLASSE(TZoneVisionneuse, TKtDrawingZone)
public:
    using TKtDrawingZone::TKtDrawingZone;
    std::function<void()> ApresPeinture;

protected:
    void Paint() override {
        TKtDrawingZone::Paint();
        if (ApresPeinture) ApresPeinture();
    }
};

TOuvreurUrl& OuvreurCourant() {
    static TOuvreurUrl ouvreur;
    return ouvreur;
}

} // namespace

KT_CHAINE_RESSOURCE(RS_CopySelection, u"Copier la sélection");
KT_CHAINE_RESSOURCE(RS_TransformPlainText, u"Transformer en texte brut");

// --- the selection list -----------------------------------------------------------------

void TListTxtInfo::Sort() {
    std::stable_sort(Entrees.begin(), Entrees.end(),
                     [](const TRectTextInfo& a, const TRectTextInfo& b) {
                         if (a.FTxtRect.Top != b.FTxtRect.Top)
                             return a.FTxtRect.Top < b.FTxtRect.Top;
                         return a.FTxtRect.Left < b.FTxtRect.Left;
                     });
}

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
                    KT_MESSAGE(WM_CONTEXTMENU, WMContextMenu))

TKtCustomHTMLViewer::TKtCustomHTMLViewer(TComponent* AOwner)
    : TScrollingWinControl(AOwner), FDocument(std::make_unique<THtmlDocument>()),
      FSkinnable(std::make_unique<TKtCustomSkinnable>(this)) {
    // The ranges are the viewer's own, never computed from the children.
    TScrollingWinControl::SetAutoScroll(false);
    HorzScrollBar()->SetVisible(false);
    VertScrollBar()->Tracking = true;
    auto* zone = Creer<TZoneVisionneuse>(this);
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
    FSkinnable->SetOnInitialiseSkinData([this](TKtSkinData* ASkinData) {
        if (ASkinData != nullptr) FDocument->SetJeuCouleur(ASkinData->JeuxCouleurs);
    });
    KtJeuxCouleurs::InitialiserPoliceDefaut(Font());
    if (!EnEtat(csDesigning)) {
        FZone->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, int32_t X,
                                    int32_t Y) { ZoneMouseDown(S, B, Sh, X, Y); };
        FZone->OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState Sh, int32_t X,
                                  int32_t Y) { ZoneMouseUp(S, B, Sh, X, Y); };
        // The zone's coordinates are the document's: handed on unchanged.
        FZone->OnMouseMove = [this](TObject*, TShiftState Sh, int32_t X, int32_t Y) {
            if (OnMouseMove) OnMouseMove(this, Sh, X, Y);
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

TKtCustomHTMLViewer::~TKtCustomHTMLViewer() {
    if (FTVDebugger) FermerDebugger();
    for (uintptr_t id = kTimerTaille; id <= kTimerDefilement; ++id)
        ArreterTimer(id);
    FSkinnable.reset();
    // The zone's events reach into the viewer: unhooked before it goes.
    FZone->OnCustomDraw = nullptr;
    FZone->OnTexteBulle = nullptr;
    static_cast<TZoneVisionneuse*>(FZone)->ApresPeinture = nullptr;
    FreeAndNil(FZone);
    FDocument.reset();
    FSelection.Clear();
}

int32_t TKtCustomHTMLViewer::LargeurBarre() const {
    if (FRemoveScroll) return 0;
    return GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<uint32_t>(CurrentPPI()));
}

void TKtCustomHTMLViewer::SetEditable(bool AValue) {
    TerminerEdition();
    FEditable = AValue;
}

void TKtCustomHTMLViewer::EffacerSelection() {
    FAncre = TPoint{0, 0};
    FSelection.Clear();
}

String TKtCustomHTMLViewer::GetTexteSelection() const {
    String texte;
    const TRectTextInfo* precedente = nullptr;
    for (const TRectTextInfo& e : FSelection.Entrees) {
        if (e.FTxtInfo.empty()) continue;
        if (precedente != nullptr && precedente->FTxtRect.Top != e.FTxtRect.Top) texte += u"\r\n";
        texte += e.FTxtInfo;
        precedente = &e;
    }
    return texte;
}

TCanvas* TKtCustomHTMLViewer::CanvasZone() {
    return FZone->Canvas();
}

// --- timers -----------------------------------------------------------------------------

void TKtCustomHTMLViewer::DemarrerTimer(uintptr_t AId, uint32_t AMs) {
    ArreterTimer(AId);
    if (!HandleAllocated()) return;
    FTimers[AId] = SetTimer(Handle(), AId, AMs);
}

void TKtCustomHTMLViewer::ArreterTimer(uintptr_t AId) {
    if (FTimers[AId] != 0 && HandleAllocated()) KillTimer(Handle(), AId);
    FTimers[AId] = 0;
}

void TKtCustomHTMLViewer::WMTimer(TMessage& AMessage) {
    const auto id = static_cast<uintptr_t>(AMessage.WParam);
    switch (id) {
    case kTimerTaille:
        MettreEnPage(0);
        break;
    case kTimerZoom:
        ArreterTimer(id);
        FLibelleZoom.clear();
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
    case kTimerEdition:
    case kTimerSouris:
        // Their watches come with the mouse handling.
        ArreterTimer(id);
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

bool TKtCustomHTMLViewer::AjouterHTML(const String& AHTML) {
    const bool ajoute = FDocument->AppendDocument(AHTML);
    if (ajoute) DemarrerTimer(kTimerAjout, kDelaiAjout);
    return ajoute;
}

void TKtCustomHTMLViewer::DefinirTailleAuto(int32_t AWidth, int32_t AMaxHeight) {
    FLargeurAuto = AWidth;
    FHauteurMaxAuto = AMaxHeight;
}

bool TKtCustomHTMLViewer::ChargerDocument() {
    if (FTVDebugger) FermerDebugger();
    if (FElementsMenu[0] != nullptr) {
        FElementsMenu[0]->SetChecked(false);
        FElementsMenu[1]->SetChecked(false);
    }
    VertScrollBar()->SetPosition(0);
    FDocument->OnDecodeClass = OnDecodeClass;
    const bool resultat = FDocument->PrepareDocument();
    Recharger();
    TCanvas* c = FZone->GetCanvasDessin();
    c->Font()->SetSize(FDocument->FontSize());
    VertScrollBar()->SetIncrement(c->TextHeight(u"0"));
    if (OnDocumentLoaded) OnDocumentLoaded(this);
    return resultat;
}

void TKtCustomHTMLViewer::Recharger() {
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
    TerminerEdition();
    ArreterTimer(kTimerTaille);
    FMisEnPage = false;
    int32_t w = Width();
    int32_t h = ClientHeight();
    if (!FDocument->DocumentReady())
        PlacerSansDocument(w, h);
    else
        PlacerDocument(APosition, w, h);
    Dimensionner(w, h);
    FMisEnPage = true;
    PeindreSurcouche();
}

void TKtCustomHTMLViewer::PlacerSansDocument(int32_t AW, int32_t& AH) {
    SetParentColor(true);
    if (FHauteurMaxAuto > 0) AH = std::min(AH, FHauteurMaxAuto);
    FZone->SetBounds(0, 0, AW, AH);
    VertScrollBar()->SetPosition(0);
    VertScrollBar()->SetRange(0);
    VertScrollBar()->SetVisible(false);
}

void TKtCustomHTMLViewer::PlacerDocument(uint8_t APosition, int32_t& AW, int32_t& AH) {
    SetCursor(crHourGlass);
    const int32_t s = LargeurBarre();
    const int32_t largeur = (FLargeurAuto > 0 ? FLargeurAuto : AW) - s;
    auto dessin = std::exchange(FZone->OnCustomDraw, nullptr);
    THtmlDocument::TypeDrawErrors erreurs;
    const TRect r = FDocument->Draw(FZone->GetCanvasDessin(), TRect{0, 0, largeur, kHauteurMax},
                                    OptionsDessin(true, FHTMLFontSize, FCompactMode), erreurs);
    if (FHauteurMaxAuto > 0) AH = std::min(FHauteurMaxAuto, r.Bottom);
    if (FLargeurAuto > 0) AW = r.Right + s;
    const int32_t e = std::min(kHauteurMax, r.Bottom);
    TControlScrollBar* barre = VertScrollBar();
    if (FAutoScrollDoc && !FRemoveScroll && e > AH) {
        barre->SetRange(e);
        barre->SetVisible(true);
        if (APosition == 0)
            barre->SetPosition(0);
        else if (APosition == 1)
            barre->SetPosition(e);
        FZone->SetBounds(0, -barre->Position(), AW - s, e);
    } else {
        barre->SetPosition(0);
        barre->SetRange(0);
        barre->SetVisible(false);
        FZone->SetBounds(0, 0, std::max(0, AW - s), AH);
    }
    if (FDocument->ColorBack() == clNone)
        SetParentColor(true);
    else
        SetColor(FDocument->ColorBack());
    FZone->OnCustomDraw = std::move(dessin);
    FZone->Invalidate();
    SetCursor(crDefault);
}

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

TRect TKtCustomHTMLViewer::CalculerTailleDocument(
    int32_t AWidth, const std::function<void(THtmlDocument*)>& ANotify, bool AInvalidate) {
    THtmlDocument::TypeDrawErrors erreurs;
    const TRect r =
        FDocument->Draw(FZone->GetCanvasDessin(), TRect{0, 0, AWidth - LargeurBarre(), kHauteurMax},
                        OptionsDessin(true, FHTMLFontSize, FCompactMode), erreurs);
    if (ANotify) ANotify(FDocument.get());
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
    FDocument->SetVCLEnabled(Enabled());
    THtmlDocument::TypeDrawErrors erreurs;
    FDocument->Draw(ACanvas, ASender->ClientRect(),
                    OptionsDessin(false, FHTMLFontSize, FCompactMode), erreurs);
}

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

void TKtCustomHTMLViewer::PaintWindow(TCanvas& ACanvas) {
    Perform(WM_ERASEBKGND, 0, 0);
    ACanvas.Brush()->SetColor(Color());
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.FillRect(ClientRect());
}

void TKtCustomHTMLViewer::WMEraseBkgnd(TMessage& AMessage) {
    AMessage.Result = 1;
}

void TKtCustomHTMLViewer::WMPaint(TMessage& AMessage) {
    DispatchHerite(TKtCustomHTMLViewer::ClassInfo(), AMessage);
    PeindreSurcouche();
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
    ArreterTimer(kTimerSouris);
    if (!FPeintureZone) {
        FZone->TGraphicControl::Invalidate();
        return;
    }
    TCanvas* c = CanvasZone();
    if (!FDocument->DocumentLoaded()) {
        c->Brush()->SetColor(Color());
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(FZone->ClientRect());
        return;
    }
    PeindreSelection(*c);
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
    TBitmap teinte;
    teinte.SetSize(1, 1);
    teinte.Canvas()->Brush()->SetColor(KtJeuxCouleurs::CouleurSelection());
    teinte.Canvas()->FillRect(TRect{0, 0, 1, 1});
    const auto& e = FSelection.Entrees;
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

void TKtCustomHTMLViewer::NotifierDefilement() {
    ArreterTimer(kTimerDefilement);
    if (OnPostScroll) DemarrerTimer(kTimerDefilement, kDelaiDefilement);
}

bool TKtCustomHTMLViewer::DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint) {
    if (AShift.Contient(ssCtrl) &&
        (OptionsLibrairiesCourantes.debug || (FAutoScrollDoc && !FRemoveScroll))) {
        Zoomer(AWheelDelta);
        return true;
    }
    TControlScrollBar* barre = VertScrollBar();
    if (!barre->IsScrollBarVisible()) return false;
    const int32_t pas = static_cast<int32_t>(std::trunc(static_cast<float>(barre->Increment()) *
                                                        FDocument->ZoomFactor)) +
                        FDocument->LineSpacingPx;
    barre->SetPosition(barre->Position() + (AWheelDelta <= 0 ? pas : -pas));
    NotifierDefilement();
    return true;
}

String TKtCustomHTMLViewer::LibelleZoom(float AFacteur) {
    if (AFacteur != std::trunc(AFacteur)) return Format(u"X %.2f", {static_cast<double>(AFacteur)});
    return Format(u"X %d", {static_cast<int32_t>(AFacteur)});
}

void TKtCustomHTMLViewer::Zoomer(int32_t AWheelDelta) {
    const float f = FDocument->ZoomFactor;
    const float nouveau = f <= 1.0f ? (AWheelDelta > 0 ? f * 2.0f : f * 0.5f)
                                    : (AWheelDelta > 0 ? f + 1.0f : f - 1.0f);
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

TMenuItem* TKtCustomHTMLViewer::ElementMenu(int32_t ANumero) const {
    if (ANumero < 1 || ANumero > static_cast<int32_t>(FElementsMenu.size())) return nullptr;
    return FElementsMenu[static_cast<size_t>(ANumero - 1)];
}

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
    for (TMenuItem* e : FElementsMenu)
        e->Visible = debug;
    FElementsMenu[9]->Visible = true;
    FElementsMenu[10]->Visible = FSelectText;
    FElementsMenu[10]->Enabled = FSelection.Count() != 0;
    MettreAJourElementsDebugger();
}

void TKtCustomHTMLViewer::WMContextMenu(TMessage& AMessage) {
    PreparerMenu();
    if (OnBeforePopup) OnBeforePopup(this);
    DispatchHerite(TKtCustomHTMLViewer::ClassInfo(), AMessage);
}

// --- keyboard ------------------------------------------------------------------------

void TKtCustomHTMLViewer::DefilerA(int32_t APosition) {
    TControlScrollBar* barre = VertScrollBar();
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
    const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    AMessage.Result = 0;
    if (touche == VK_ESCAPE) {
        TerminerEdition();
    } else if (touche == VK_PRIOR || touche == VK_NEXT) {
        DefilerDe(touche == VK_PRIOR ? -ClientHeight() : ClientHeight());
    } else if (touche == VK_END || touche == VK_HOME) {
        DefilerA(touche == VK_END ? VertScrollBar()->Range() : 0);
    } else if (ctrl && (touche == u'0' || touche == kVkPaveNumerique0)) {
        FDocument->SetZoomFactor(1.0f);
        Recharger();
    } else if (ctrl && touche == u'C') {
        CopierSelection();
    }
}

void TKtCustomHTMLViewer::CMWantSpecialKey(TMessage& AMessage) {
    DispatchHerite(TKtCustomHTMLViewer::ClassInfo(), AMessage);
    if (AMessage.WParam == VK_UP)
        DefilerDe(-10);
    else if (AMessage.WParam == VK_DOWN)
        DefilerDe(10);
}

// --- hint -------------------------------------------------------------------------------

void TKtCustomHTMLViewer::TexteBulle(int32_t AX, int32_t AY, String& ATexte) {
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

// --- mouse (the link click; the rest comes with the mouse handling) ---------------------

void TKtCustomHTMLViewer::ZoneMouseDown(TObject*, TMouseButton AButton, TShiftState AShift,
                                        int32_t AX, int32_t AY) {
    TerminerEdition();
    if (AButton == mbLeft) FPointBas = TPoint{AX, AY};
    if (OnMouseDown) OnMouseDown(this, AButton, AShift, AX, AY);
}

void TKtCustomHTMLViewer::ZoneMouseUp(TObject*, TMouseButton AButton, TShiftState AShift,
                                      int32_t AX, int32_t AY) {
    if (AButton == mbLeft) {
        const auto dpi = static_cast<uint32_t>(CurrentPPI());
        const int32_t cx = GetSystemMetricsForDpi(SM_CXDOUBLECLK, dpi);
        const int32_t cy = GetSystemMetricsForDpi(SM_CYDOUBLECLK, dpi);
        // A drag is no click.
        if (std::abs(FPointBas.X - AX) <= cx && std::abs(FPointBas.Y - AY) <= cy)
            OuvrirLien(AX, AY);
    }
    if (OnMouseUp) OnMouseUp(this, AButton, AShift, AX, AY);
}

void TKtCustomHTMLViewer::OuvrirLien(int32_t AX, int32_t AY) {
    THtmlContent* n = nullptr;
    if (!FDocument->HitTest(AX, AY, n) || n == nullptr || n->URL().empty()) return;
    bool executer = true;
    if (OnBeforeBrowse) {
        THtmlContent* ancre = THtmlDocument::GetAHrefParent(n);
        OnBeforeBrowse(this, ancre != nullptr ? ancre : n, executer);
    }
    if (executer) OuvrirUrl(n->URL());
}

// --- lifecycle messages -----------------------------------------------------------------

void TKtCustomHTMLViewer::Loaded() {
    TScrollingWinControl::Loaded();
    ChargerDocument();
}

void TKtCustomHTMLViewer::SetParent(TWinControl* AParent) {
    TScrollingWinControl::SetParent(AParent);
    if (Parent() != nullptr && FSkinnable) FSkinnable->InitSiNecessaire();
}

void TKtCustomHTMLViewer::CMVisibleChanged(TMessage& AMessage) {
    DispatchHerite(TKtCustomHTMLViewer::ClassInfo(), AMessage);
    if (Visible()) MettreEnPage(0);
}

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

void TKtCustomHTMLViewer::CMColorChanged(TMessage& AMessage) {
    DispatchHerite(TKtCustomHTMLViewer::ClassInfo(), AMessage);
    FZone->SetColor(Color());
    FDocument->SetColorBack(Color());
}

// --- links ------------------------------------------------------------------------------

TOuvreurUrl DefinirOuvreurUrl(TOuvreurUrl AOuvreur) {
    return std::exchange(OuvreurCourant(), std::move(AOuvreur));
}

bool OuvrirUrl(const String& AUrl) {
    if (Trim(AUrl).empty()) return false;
    if (!plateforme::AdresseOuvrableParBureau(AUrl)) return false;
    const TOuvreurUrl& ouvreur = OuvreurCourant();
    return ouvreur ? ouvreur(AUrl) : plateforme::OuvrirAvecBureau(AUrl);
}
