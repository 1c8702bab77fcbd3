/*
 * Shows, places and hides the hint windows of the controls. A mouse move picks the control whose
 * hint is due and starts a timer; when it ends, Activer gathers text, position and colour in a
 * THintInfo, lets the control and then the application change or refuse it, and shows the window.
 * The same timer later hides the hint or asks for it again, FMontrer telling which. FControle,
 * FRectCurseur and FActive describe the current hint, and Annuler resets them together. The
 * plateforme functions at the end forward to the single TGestionBulles held by the controls'
 * environment.
 */
#include "platform/vcl/Bulles.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Curseurs.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/EcransVirtuels.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>

KT_DEFINIR_CLASSE(THintWindow, TCustomControl)

// The class library's process-wide choice of hint window.
THintWindowClass HintWindowClass = ClasseFenetreBulle<THintWindow>();

namespace {

// The distance from the cursor's hot spot to the hint's top: below the arrow.
constexpr int32_t kMargeSousCurseur = 20;

// Finds the monitor holding the point, or else the nearest by squared distance. Right and Bottom
// lie outside: on a monitor from 0 to 1920, X = 1919 gives 0, X = 1920 gives 1 and X = -5 gives 5.
// A tie keeps the first monitor, and without any screen the result is an empty rectangle, which
// ActivateHintData checks for.
TRect MoniteurDuPoint(const TPoint& APoint) {
    const int32_t n = plateforme::NombreEcrans();
    TRect proche;
    int64_t distance = -1;
    for (int32_t i = 0; i < n; ++i) {
        const TRect r = plateforme::LimitesEcran(i);
        const int64_t dx = APoint.X < r.Left     ? r.Left - APoint.X
                           : APoint.X >= r.Right ? APoint.X - r.Right + 1
                                                 : 0;
        const int64_t dy = APoint.Y < r.Top       ? r.Top - APoint.Y
                           : APoint.Y >= r.Bottom ? APoint.Y - r.Bottom + 1
                                                  : 0;
        const int64_t d = dx * dx + dy * dy;
        if (distance < 0 || d < distance) {
            distance = d;
            proche = r;
        }
    }
    return proche;
}

void PoliceBulle(TFont& APolice) {
    if (Screen && Screen->HintFont()) APolice.Assign(Screen->HintFont());
}

// The application's settings; the same defaults without an application object.
const TReglagesBulles& Reglages() {
    static const TReglagesBulles defaut;
    return Application ? *Application : defaut;
}

// The hint handling of the controls' environment: one per process, main thread. The hint
// window is the application's when there is one, its own otherwise.
class TGestionBulles : public QObject, public plateforme::IBullesControles {
public:
    TGestionBulles() {
        // This window is there to own the timer; messages other than WM_TIMER are ignored by the
        // handler.
        FFenetre = AllocateHWnd([this](TMessage& AMessage) {
            if (AMessage.Msg == WM_TIMER) MinuterieEchue();
        });
    }
    ~TGestionBulles() override {
        if (FBulle && !FBulle->Owner()) delete FBulle;
        DeallocateHWnd(FFenetre);
    }

    void SourisSurControle(TControl* AControle, const TPoint& APointEcran) override {
        SourisSur(AControle, APointEcran);
    }
    void SourisQuitteControle(TControl* AControle) override { SourisQuitte(AControle); }
    void AppliquerCurseur(TWinControl* AControle, int16_t ACurseur) override {
        if (AControle && AControle->WidgetAllocated())
            plateforme::AppliquerCurseur(AControle->Widget(), ACurseur);
    }
    void AnnulerBulle() override { Annuler(); }
    void ApplicationQtCreee() override {
        // Installs the filter once per Qt application. The QPointer becomes null when that object
        // dies, so a later application is recognised as new even at the same address.
        if (!qApp || FApplicationQt == qApp) return;
        FApplicationQt = qApp;
        qApp->installEventFilter(this);
    }

    void SourisSur(TControl* AControle, const TPoint& APointEcran) {
        FPointSouris = APointEcran;
        TControl* cible = AControle;
        // A move reported for a windowed control may lie over one of its children; the child found
        // there becomes the target.
        if (auto* fenetre = dynamic_cast<TWinControl*>(AControle)) {
            if (TControl* enfant =
                    fenetre->ControlAtPos(fenetre->ScreenToClient(APointEcran), false, false))
                cible = enfant;
        }
        // The long hint reaches the application at each move, even where ShowHint is off and no
        // window will appear.
        if (Application) Application->SetHint(GetLongHint(GetHint(cible)));
        TControl* nouveau = Reglages().ShowHint ? GetHintControl(cible) : nullptr;
        if (!nouveau) {
            Annuler();
            return;
        }
        // Moves inside the same area must not restart the timer, or a hint would wait for the
        // mouse to stand still. It also keeps a hint that timed out from coming back until the
        // mouse leaves the rectangle, as FControle survives the hiding.
        if (nouveau == FControle && FRectCurseur.Contains(APointEcran)) return;
        const bool etaitActive = FActive;
        int32_t pause = etaitActive ? Reglages().HintShortPause : Reglages().HintPause;
        // The control may change the delay through the pointer before the timer starts; WParam 1
        // tells it that the short pause was chosen because hints are already active.
        nouveau->Perform(CM_HINTSHOWPAUSE, etaitActive ? 1 : 0, reinterpret_cast<LPARAM>(&pause));
        FControle = nouveau;
        // A first guess, the whole client area; Montrer replaces it with the CursorRect that the
        // handlers settled on.
        FRectCurseur = RectEcran(nouveau);
        Demarrer(pause, true);
    }

    void SourisQuitte(TControl* AControle) {
        // Leaving a control that neither is nor contains the hinted one changes nothing. Leaving a
        // container counts for the children inside it.
        if (!FControle || (AControle != FControle && !Contient(AControle, FControle))) return;
        // A visible hint window can refuse to go when the mouse leaves, by answering false to
        // ShouldHideHint.
        if (FBulle && FBulle->Active() && !FBulle->ShouldHideHint()) return;
        Annuler();
    }

    void Activer() {
        ArreterMinuterie();
        if (!FControle) return;
        TControl* controle = FControle;
        THintInfo info = Informations(controle);
        // Zero, the answer of a control that does not handle the message, means the hint may show;
        // anything else refuses it. The handler may also edit info.
        bool peutMontrer = controle->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) == 0;
        // The handlers may have freed the control (its destruction cleared it).
        if (FControle != controle) return;
        // Asked only when the control has not refused, and last, so the application has the final
        // say on the text and on showing.
        if (peutMontrer && Application && Application->OnShowHint)
            Application->OnShowHint(info.HintStr, peutMontrer, info);
        // Permission alone makes hints active: with an empty text nothing is shown, yet the next
        // control still gets the short pause.
        FActive = peutMontrer;
        if (FActive && !info.HintStr.empty() && info.HintWindowClass.Fabrique)
            Montrer(controle, info);
        else
            Cacher();
        // Runs even after a refusal or an empty text, so a control can be asked again at intervals
        // and its hint can follow a changing value.
        if (info.ReshowTimeout > 0) Demarrer(info.ReshowTimeout, true);
    }

    // Forgets the current control, so the next hint waits the full HintPause again. The hint
    // window object is kept for reuse.
    void Annuler() {
        if (FControle) Cacher();
        FControle = nullptr;
        FActive = false;
        FRectCurseur = TRect();
        ArreterMinuterie();
    }

    void ControleDetruit(TControl* AControle) override {
        if (AControle == FBulle) {
            // Cleared before Annuler can run, so that Cacher does not call a window that is being
            // destroyed.
            FBulle = nullptr;
            FActive = false;
        }
        if (AControle == FControle) Annuler();
    }

    THintWindow* Bulle() const { return FBulle; }
    TControl* Controle() const { return FControle; }

protected:
    // Clicks, keys and the wheel take the hint away, as the system's hint messages do.
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override {
        switch (AEvenement->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            // The filter sits on the application, so input to any of its objects counts. The event
            // itself is not consumed.
            if (FControle) Annuler();
            break;
        default:
            break;
        }
        return QObject::eventFilter(AObjet, AEvenement);
    }

private:
    // What CM_HINTSHOW and OnShowHint may change, before the hint shows.
    THintInfo Informations(TControl* AControle) const {
        THintInfo info;
        info.HintControl = AControle;
        info.HintWindowClass = HintWindowClass;
        // The hint starts 20 pixels under the mouse: a mouse at (100, 200) gives (100, 220).
        info.HintPos = {FPointSouris.X, FPointSouris.Y + kMargeSousCurseur};
        info.HintMaxWidth = Screen                           ? Screen->Width()
                            : plateforme::NombreEcrans() > 0 ? plateforme::LimitesEcran(0).Width()
                                                             : 0;
        info.HintColor = Reglages().HintColor;
        info.CursorRect = AControle->BoundsRect();
        const TPoint origine = AControle->ClientOrigin();
        const TPoint origineParent =
            AControle->Parent() ? AControle->Parent()->ClientOrigin() : TPoint{0, 0};
        // BoundsRect is in the parent's coordinates; this shift turns it into the control's own.
        // With the parent's client origin at (100, 100) and a borderless control at (10, 20), the
        // control's origin is (110, 120), so the shift is (-10, -20) and the corner becomes (0,
        // 0).
        info.CursorRect.Offset(origineParent.X - origine.X, origineParent.Y - origine.Y);
        info.CursorPos = AControle->ScreenToClient(FPointSouris);
        info.HintStr = GetShortHint(GetHint(AControle));
        info.HideTimeout = Reglages().HintHidePause;
        return info;
    }

    // The hint window of the class asked for, placed and shown; FActive false when it has
    // nothing to show.
    void Montrer(TControl* AControle, THintInfo& AInfo) {
        if (FBulle && FBulle->ClassType() != AInfo.HintWindowClass.Classe) {
            THintWindow* ancienne = FBulle;
            // Cleared before Free, so that ControleDetruit does not take the old window for the
            // current one and turn FActive off in the middle of showing.
            FBulle = nullptr;
            ancienne->Free();
        }
        // Owned by the application, as the class library's: it goes with it.
        if (!FBulle) FBulle = AInfo.HintWindowClass.Fabrique(Application);
        FBulle->SetColor(AInfo.HintColor);
        TRect r = FBulle->CalcHintRect(AInfo.HintMaxWidth, AInfo.HintStr, AInfo.HintData);
        // An empty size (a window that has nothing to show now): no hint.
        if (r.IsEmpty()) {
            FActive = false;
            Cacher();
            return;
        }
        // CalcHintRect measures from (0, 0); the position is added here, and ActivateHintData may
        // still move the window to keep it on the monitor.
        r.Offset(AInfo.HintPos.X, AInfo.HintPos.Y);
        FBulle->ActivateHintData(r, AInfo.HintStr, AInfo.HintData);
        const TPoint coin =
            AControle->ClientToScreen({AInfo.CursorRect.Left, AInfo.CursorRect.Top});
        // A handler may have narrowed CursorRect to a part of the control. Once the mouse leaves
        // that part, SourisSur no longer returns early and prepares a new hint for the same
        // control.
        FRectCurseur = Bounds(coin.X, coin.Y, AInfo.CursorRect.Width(), AInfo.CursorRect.Height());
        // There is a single timer: when a reshow is asked for, Activer needs it after this call,
        // so no hiding is scheduled.
        if (AInfo.ReshowTimeout <= 0 && AInfo.HideTimeout > 0) Demarrer(AInfo.HideTimeout, false);
    }

    // A control counts as containing itself.
    static bool Contient(TControl* AParent, TControl* AControle) {
        for (TControl* c = AControle; c; c = c->Parent())
            if (c == AParent) return true;
        return false;
    }

    static TRect RectEcran(TControl* AControle) {
        const TPoint coin = AControle->ClientToScreen({0, 0});
        return Bounds(coin.X, coin.Y, AControle->ClientWidth(), AControle->ClientHeight());
    }

    void Cacher() {
        if (FBulle) FBulle->ReleaseHandle();
    }

    void Demarrer(int32_t AMs, bool AMontrer) {
        FMontrer = AMontrer;
        // The clamp comes before the unsigned cast, which would turn -1 into a wait of 4294967295
        // ms.
        SetTimer(FFenetre, 1, static_cast<uint32_t>(std::max(AMs, 0)));
    }

    void ArreterMinuterie() { KillTimer(FFenetre, 1); }

    void MinuterieEchue() {
        // Such a timer repeats until it is killed, and it must be stopped first because Activer
        // may start the next one.
        ArreterMinuterie();
        if (FMontrer)
            Activer();
        else
            Cacher();
    }

    HWND FFenetre = nullptr;
    QPointer<QCoreApplication> FApplicationQt;
    TControl* FControle = nullptr;
    THintWindow* FBulle = nullptr;
    TRect FRectCurseur;
    TPoint FPointSouris;
    bool FActive = false;
    bool FMontrer = true;
};

TGestionBulles& Gestion() {
    // The cast holds only while the environment's hint service is the one made by
    // CreerServiceBulles.
    return static_cast<TGestionBulles&>(plateforme::EnvironnementControles().Bulles());
}

} // namespace

// --- THintWindow -----------------------------------------------------------------------------

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    FVisible = false;
    FColor = clInfoBk;
    PoliceBulle(*Font());
}

THintWindow::~THintWindow() = default;

void THintWindow::CreateParams(TCreateParams& AParams) {
    TCustomControl::CreateParams(AParams);
    // Replaces the inherited style, whereas the extended one is only added to. NCPaint later looks
    // for WS_BORDER here to decide on the frame.
    AParams.Style = WS_POPUP | WS_BORDER;
    AParams.ExStyle |= WS_EX_TOOLWINDOW;
}

void THintWindow::CreateWnd() {
    TCustomControl::CreateWnd();
    QWidget* w = Widget();
    // Keeps the hint from taking the focus or activating its window, so that typing goes on in the
    // control under the mouse.
    w->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setFocusPolicy(Qt::NoFocus);
}

void THintWindow::ActivateHint(const TRect& ARect, const String& AHint) {
    ActivateHintData(ARect, AHint, nullptr);
}

void THintWindow::ActivateHintData(const TRect& ARect, const String& AHint, void*) {
    SetCaption(AHint);
    TRect r = ARect;
    const TRect moniteur = MoniteurDuPoint({r.Left, r.Top});
    const int32_t l = r.Width();
    const int32_t h = r.Height();
    if (!moniteur.IsEmpty()) {
        // Pulls the hint back from the right and bottom edges, then from the left and top, so the
        // top left corner stays visible when the hint is larger than the monitor. On a monitor
        // 1920 wide, a hint 100 wide at 1900 moves to 1820.
        if (r.Top + h > moniteur.Bottom) r.Top = moniteur.Bottom - h;
        if (r.Left + l > moniteur.Right) r.Left = moniteur.Right - l;
        if (r.Left < moniteur.Left) r.Left = moniteur.Left;
        if (r.Top < moniteur.Top) r.Top = moniteur.Top;
    }
    SetBounds(r.Left, r.Top, l, h);
    FActive = true;
    SetVisible(true);
    if (QWidget* w = Widget()) w->raise();
    // The window may already be on screen with another text, at the same place and size.
    Invalidate();
}

TRect THintWindow::CalcHintRect(int32_t AMaxWidth, const String& AHint, void*) {
    // A one-pixel bitmap is enough: it only lends a canvas to measure on, so the size is known
    // without the window's own canvas. It is kept for the next hint.
    if (!FMesure) FMesure = std::make_unique<TBitmap>(1, 1);
    TCanvas& canevas = *FMesure->Canvas();
    canevas.Font()->Assign(Font());
    TRect r{0, 0, AMaxWidth, 0};
    // DT_CALCRECT draws nothing and writes the size of the wrapped text into r. The margins come
    // on top: a text of 50 by 13 gives a hint of 56 by 15.
    DrawText(canevas, std::u16string_view(AHint), r,
             DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    r.Right += 6;
    r.Bottom += 2;
    return r;
}

bool THintWindow::ShouldHideHint() {
    return true;
}

// Frees nothing here: the window is only hidden, and ActivateHintData can show it again.
void THintWindow::ReleaseHandle() {
    FActive = false;
    SetVisible(false);
}

void THintWindow::NCPaint(TCanvas& ACanvas) {
    if (!(ParametresCreation().Style & WS_BORDER)) return;
    ACanvas.Brush()->SetColor(clWindowFrame);
    ACanvas.FrameRect(TRect{0, 0, Width(), Height()});
}

void THintWindow::Paint() {
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(Color());
    c.FillRect(ClientRect());
    // The frame comes after the background, which would cover it, and is drawn by hand since the
    // Qt window is frameless.
    NCPaint(c);
    TRect r = ClientRect();
    r.Left += 2;
    r.Top += 2;
    c.Font()->Assign(Font());
    c.SetBkMode(TRANSPARENT);
    // Uses the wrapping flags of CalcHintRect; different ones could break the lines elsewhere than
    // in the measured size.
    DrawText(c, std::u16string_view(Caption()), r, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK);
}

// --- hint texts ------------------------------------------------------------------------------

String GetShortHint(const String& AHint) {
    // The first bar separates the two texts: "Save|Writes the file" gives "Save" here and "Writes
    // the file" in GetLongHint. Without a bar both return the whole text.
    const auto barre = AHint.find(u'|');
    return barre == String::npos ? AHint : AHint.substr(0, barre);
}

String GetLongHint(const String& AHint) {
    const auto barre = AHint.find(u'|');
    return barre == String::npos ? AHint : AHint.substr(barre + 1);
}

String GetHint(TControl* AControl) {
    // The nearest control with a text wins, starting with AControl itself; ShowHint plays no part
    // here.
    for (TControl* c = AControl; c; c = c->Parent())
        if (!c->Hint().empty()) return c->Hint();
    return String();
}

// Finds the nearest control, itself included, whose ShowHint is on. It may have no text of its
// own, in which case GetHint climbs further from it. Null means no hint, which is also the answer
// at design time.
TControl* GetHintControl(TControl* AControl) {
    TControl* c = AControl;
    while (c && !c->ShowHint())
        c = c->Parent();
    if (c && c->EnEtat(csDesigning)) return nullptr;
    return c;
}

// --- the application's handling --------------------------------------------------------------

namespace plateforme {

std::unique_ptr<IBullesControles> CreerServiceBulles() {
    return std::make_unique<TGestionBulles>();
}

void SourisSurControleBulle(TControl* AControle, const TPoint& APointEcran) {
    Gestion().SourisSur(AControle, APointEcran);
}

void SourisQuitteControleBulle(TControl* AControle) {
    Gestion().SourisQuitte(AControle);
}

// Shows the pending hint at once instead of waiting for the timer; does nothing when no control is
// pending.
void ActiverBulle() {
    Gestion().Activer();
}

void AnnulerBulle() {
    Gestion().Annuler();
}

// Null until a first hint has been built; afterwards it may well be a hidden window.
THintWindow* FenetreBulle() {
    return Gestion().Bulle();
}

TControl* ControleBulle() {
    return Gestion().Controle();
}

} // namespace plateforme
