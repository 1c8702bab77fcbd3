#include "CommunProduits/Affichage/dialogs/KtHint.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawFunctions.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "platform/rtl/Synchro.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"

#include <algorithm>

KT_DEFINIR_CLASSE(THintManager, TObject)
KT_DEFINIR_CLASSE(TKtHintCommun, THintWindow)

namespace {

// Layout width of an HTML hint without a bracketed width, and the most a plain hint takes,
// at 96 dpi.
constexpr int32_t kLargeurHint96 = 450;
constexpr int32_t kTaillePolice = 8;
// The truncation marks: the bar's distance from the ends and the triangle's size.
constexpr int32_t kRetraitBarre = 50;
constexpr int32_t kTailleTriangle = 20;
constexpr int32_t kTriangleDroite = 1;
constexpr int32_t kTriangleBas = 3;

const THtmlDocument::TypeDrawOptions kOptionsDessin{doForceFontSize, doCompactMode};

// The work area of the monitor of the screen's active form; empty without one.
TRect ZoneActive() {
    TForm* forme = Screen ? Screen->ActiveForm() : nullptr;
    TMonitor* moniteur = forme ? forme->Monitor() : nullptr;
    return moniteur ? moniteur->WorkareaRect() : TRect();
}

// Cuts the hint to three quarters of the work area's width and to its height.
void Borner(TRect& ARect, const TRect& AZone, bool& ATropLarge, bool& ATropHaut) {
    const int32_t largeurMax = AZone.Width() * 3 / 4;
    ATropLarge = ARect.Width() >= largeurMax;
    if (ATropLarge) ARect.Right = ARect.Left + largeurMax;
    ATropHaut = ARect.Height() >= AZone.Height();
    if (ATropHaut) ARect.Bottom = ARect.Top + AZone.Height();
}

} // namespace

// --- THintManager ----------------------------------------------------------------------------

THintManager::THintManager() {
    if (Application) Application->HintColor = clWhite;
}

void THintManager::OnShowHint(String& AHintStr, bool&, THintInfo& AHintInfo) {
    if (!AHintStr.empty()) AHintInfo.HintWindowClass = ClasseFenetreBulle<TKtHintCommun>();
}

void THintManager::Installer(TApplication* AApplication) {
    if (!AApplication) return;
    AApplication->OnShowHint = [this](String& AHintStr, bool& ACanShow, THintInfo& AHintInfo) {
        OnShowHint(AHintStr, ACanShow, AHintInfo);
    };
    AApplication->HintHidePause = cPauseMasquageInfinie;
}

// --- TKtHintCommun ---------------------------------------------------------------------------

TKtHintCommun::TKtHintCommun(TComponent* AOwner)
    : THintWindow(AOwner), FDocument(std::make_unique<THtmlDocument>()),
      FTampon(std::make_unique<TBitmap>(1, 1)) {
    FDocument->SetDocMargin(0);
    SetColor(clWhite);
    DoubleBuffered = true;
}

TKtHintCommun::~TKtHintCommun() = default;

void TKtHintCommun::CreateParams(TCreateParams& AParams) {
    THintWindow::CreateParams(AParams);
    AParams.Style = WS_POPUP;
}

bool TKtHintCommun::ShouldHideHint() {
    // The platform's answer reads the window's state, which belongs to the main thread.
    return plateforme::EstThreadPrincipal() && THintWindow::ShouldHideHint();
}

void TKtHintCommun::NCPaint(TCanvas&) {}

TRect TKtHintCommun::CalcHintRect(int32_t AMaxWidth, const String& AHint, void*) {
    const TRect zone = ZoneActive();
    if (zone.IsEmpty()) return TRect();
    FMargeH = KtControlsUtils::DpiEcran(3);
    FMargeV = KtControlsUtils::DpiEcran(1);
    // The measuring pass needs pixels under its canvas: the buffer is never empty.
    if (FTampon->Width() == 0 || FTampon->Height() == 0) FTampon->SetSize(1, 1);
    TFont* police = FTampon->Canvas()->Font();
    if (Screen && Screen->HintFont()) police->SetName(Screen->HintFont()->Name());
    police->SetColor(KtJeuxCouleurs::CouleurTexte(true));
    police->SetSize(kTaillePolice);
    police->SetStyle({});
    bool tropLarge = false;
    bool tropHaut = false;
    const TRect r = KtHTMLUtils::EstMarqueHtml(AHint)
                        ? DisposerHtml(AHint, zone, tropLarge, tropHaut)
                        : DisposerTexte(AMaxWidth, AHint, zone, tropLarge, tropHaut);
    MarquerTroncature(tropLarge, tropHaut);
    return r;
}

TRect TKtHintCommun::DisposerHtml(const String& AHint, const TRect& AZone, bool& ATropLarge,
                                  bool& ATropHaut) {
    int largeur96 = kLargeurHint96;
    const String html = KtHTMLUtils::RetirerMarqueHtml(AHint, largeur96, kLargeurHint96);
    TCanvas* canevas = FTampon->Canvas();
    // A width that is not a length (a negative number after the marker) is the default.
    if (largeur96 <= 0) largeur96 = kLargeurHint96;
    const int32_t largeur = KtControlsUtils::DpiEcran(largeur96);
    // The same HTML asked at another width (or resolution) is laid out again too: the
    // layout kept is only good for the width it was made at.
    const bool change = html != FDocument->HTMLString() || largeur != FLargeurDisposee;
    if (change) {
        FLargeurDisposee = largeur;
        FDocument->SetHTMLString(html);
        FDocument->SetColorBack(KtJeuxCouleurs::CouleurFond());
        FDocument->SetColorFont(canevas->Font()->Color());
        const TFont* police = canevas->Font();
        FDocument->SetDefaultFont(police->Name(), police->Size(), police->Style());
        FDocument->SetDocMargin(FMargeH);
        THtmlDocument::TypeDrawErrors erreurs;
        THtmlDocument::TypeDrawOptions mesure = kOptionsDessin;
        mesure.Inclure(doCalcSize);
        const TRect utilise =
            FDocument->Draw(canevas, TRect{0, 0, largeur, AZone.Height()}, mesure, erreurs);
        FRectBulle = TRect{0, 0, utilise.Width(), utilise.Height()};
    }
    Borner(FRectBulle, AZone, ATropLarge, ATropHaut);
    if (!change && FTampon->Width() == FRectBulle.Width() &&
        FTampon->Height() == FRectBulle.Height())
        return FRectBulle;
    PreparerTampon(FRectBulle);
    THtmlDocument::TypeDrawErrors erreurs;
    FDocument->Draw(FTampon->Canvas(), FRectBulle, kOptionsDessin, erreurs);
    // The layout counts one line spacing below the last line: the hint leaves it out.
    FRectBulle.Bottom = std::max(FRectBulle.Top, FRectBulle.Bottom - FDocument->LineSpacingPx);
    FTampon->SetSize(FRectBulle.Width(), FRectBulle.Height());
    return FRectBulle;
}

TRect TKtHintCommun::DisposerTexte(int32_t AMaxWidth, const String& AHint, const TRect& AZone,
                                   bool& ATropLarge, bool& ATropHaut) {
    // A later HTML hint with the text of the last one is laid out again.
    FDocument->SetHTMLString(String());
    const int32_t largeur = std::min(AMaxWidth, KtControlsUtils::DpiEcran(kLargeurHint96));
    // Left-to-right reading order: the class library has no right-to-left controls.
    constexpr uint32_t kFormat = DT_NOPREFIX | DT_WORDBREAK;
    TRect r{0, 0, largeur, 0};
    DrawText(*FTampon->Canvas(), std::u16string_view(AHint), r, DT_CALCRECT | kFormat);
    FRectBulle = TRect{0, 0, r.Width() + 2 * FMargeH, r.Height() + 2 * FMargeV};
    Borner(FRectBulle, AZone, ATropLarge, ATropHaut);
    PreparerTampon(FRectBulle);
    TRect texte = FRectBulle;
    texte.Inflate(-FMargeH, -FMargeV);
    TCanvas* canevas = FTampon->Canvas();
    canevas->SetBkMode(TRANSPARENT);
    DrawText(*canevas, std::u16string_view(AHint), texte, kFormat);
    return FRectBulle;
}

void TKtHintCommun::PreparerTampon(const TRect& ARect) {
    FTampon->SetSize(ARect.Width(), ARect.Height());
    TCanvas* canevas = FTampon->Canvas();
    canevas->Brush()->SetColor(KtJeuxCouleurs::CouleurFond());
    canevas->FillRect(TRect{0, 0, ARect.Width(), ARect.Height()});
}

void TKtHintCommun::MarquerTroncature(bool ATropLarge, bool ATropHaut) {
    if (!ATropLarge && !ATropHaut) return;
    TCanvas* canevas = FTampon->Canvas();
    const int32_t l = FTampon->Width();
    const int32_t h = FTampon->Height();
    const TRect tout{0, 0, l, h};
    if (ATropHaut) {
        canevas->Brush()->SetColor(clRed);
        canevas->FillRect(TRect{kRetraitBarre, h - 6, l - kRetraitBarre, h - 3});
        KtDrawFunctions::DessinerTriangleDansRect(canevas, tout, kTailleTriangle, kTriangleBas,
                                                  taCenter, taAlignBottom, clWhite, clRed);
    }
    if (ATropLarge) {
        canevas->Brush()->SetColor(clRed);
        canevas->FillRect(TRect{l - 6, kRetraitBarre, l - 3, h - kRetraitBarre});
        KtDrawFunctions::DessinerTriangleDansRect(canevas, tout, kTailleTriangle, kTriangleDroite,
                                                  taRightJustify, taVerticalCenter, clWhite, clRed);
    }
}

void TKtHintCommun::ActivateHintData(const TRect& ARect, const String& AHint, void* AData) {
    // The application's window owns no widget: a tool-tip window of Qt is already a
    // top-level window of the application, with no taskbar entry, so no parent is given.
    TPoint p{ARect.Left, ARect.Top};
    GetCursorPos(p);
    TRect r = ARect;
    TMonitor* moniteur =
        Screen ? Screen->MonitorFromPoint({ARect.Left, ARect.Top}, mdNearest) : nullptr;
    if (moniteur) {
        const TRect a = moniteur->WorkareaRect();
        TRect c = ARect;
        c.Offset(p.X - c.Left, p.Y - c.Top);
        bool corrige = false;
        if (c.Bottom > a.Bottom) {
            c.Offset(0, -(c.Bottom - p.Y));
            corrige = true;
        }
        if (c.Right > a.Right) {
            c.Offset(p.X - c.Right, 0);
            corrige = true;
        }
        if (c.Left < a.Left) {
            c.Offset(a.Left - c.Left, 0);
            corrige = true;
        }
        if (c.Top < a.Top) {
            c.Offset(0, a.Top - c.Top);
            corrige = true;
        }
        if (c.Width() > a.Width()) {
            c.Right = c.Left + a.Width();
            corrige = true;
        }
        if (c.Height() > a.Height()) {
            c.Bottom = c.Top + a.Height();
            corrige = true;
        }
        if (corrige) r = c;
    }
    THintWindow::ActivateHintData(r, AHint, AData);
}

void TKtHintCommun::Paint() {
    TCanvas& c = *Canvas();
    const TRect client = ClientRect();
    c.Brush()->SetColor(Color());
    c.FillRect(client);
    TPoint origine{0, 0};
    if (FTampon->Width() < client.Width() || FTampon->Height() < client.Height())
        origine = TPoint{(client.Width() - FRectBulle.Width()) / 2,
                         (client.Height() - FRectBulle.Height()) / 2};
    c.Draw(origine.X, origine.Y, FTampon.get());
    c.Brush()->SetColor(KtJeuxCouleurs::CouleurTrait());
    c.FrameRect(client);
}
