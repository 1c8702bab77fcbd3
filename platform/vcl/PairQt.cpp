#include "platform/vcl/PairQt.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/EnvironnementControles.h"
#include "platform/vcl/GeometrieQt.h"
#include "platform/vcl/PileFenetres.h"
#include "platform/vcl/TouchesQt.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include <unordered_map>
#include <utility>

namespace plateforme {

namespace {

// The last pointer event an inner widget's filter translated: when the inner widget
// ignores it, Qt hands a copy (same type, time and place) to the outer widget, whose filter
// must not translate it a second time.
struct TDejaTraduit {
    const TWinControl* Controle = nullptr;
    QEvent::Type Type = QEvent::None;
    quint64 Horodatage = 0;
    QPointF Global;
};

// The peers' state: which widget is whose, the inner widgets adopted, the last translated
// pointer event and the modifiers of the last input event.
class TPairsQt : public IPairsControles {
public:
    QWidget* CreerPair(TWinControl* AControle) override;
    void Adopter(TWinControl* AControle, QWidget* AWidget) override;
    void AdopterInterieur(TWinControl* AControle, QWidget* AExterieur,
                          QWidget* AInterieur) override;
    TWinControl* ControleDeWidget(const QWidget* AWidget) const override {
        const auto it = FPairs.find(AWidget);
        return it == FPairs.end() ? nullptr : it->second;
    }
    void Liberer(TWinControl* AControle, QWidget* AWidget) override;
    LRESULT Envoyer(TWinControl* AControle, uint32_t AMessage, WPARAM AWParam,
                    LPARAM ALParam) override;
    TModificateursClavier Modificateurs() const override {
        return {(FModificateurs & Qt::ShiftModifier) != 0,
                (FModificateurs & Qt::ControlModifier) != 0,
                (FModificateurs & Qt::AltModifier) != 0};
    }

    void ParenterPair(QWidget* AWidget, QWidget* AParent) override { AWidget->setParent(AParent); }
    QWidget* ParentPair(const QWidget* AWidget) const override { return AWidget->parentWidget(); }
    void PlacerPair(QWidget* AWidget, const TRect& ABornes) override;
    TRect BornesPair(const QWidget* AWidget) const override;
    void DecouperPair(QWidget* AWidget, const TRect& AZone) override;
    void OrdonnerPair(QWidget* AWidget, bool ADessus) override;
    TPoint PairVersEcran(const QWidget* AWidget, const TPoint& APoint) const override;
    void MontrerPair(QWidget* AWidget, bool AVisible) override;
    bool PairVisible(const QWidget* AWidget) const override { return AWidget->isVisible(); }
    void ActiverPair(QWidget* AWidget, bool AActif) override { AWidget->setEnabled(AActif); }
    void InvaliderPair(QWidget* AWidget, const TRect* AZone) override;
    void PeindreMaintenant(QWidget* AWidget) override;
    void PeindreZones(TCanvas& ACanevas, std::span<const TRect> AZones,
                      const std::function<void(size_t, TCanvas&)>& APeindre) override;

    std::unordered_map<const QWidget*, TWinControl*> FPairs;
    // The inner widgets adopted for a control (AdopterWidgetInterieur).
    std::unordered_map<const QWidget*, TWinControl*> FInterieurs;
    TDejaTraduit FDejaTraduit;
    Qt::KeyboardModifiers FModificateurs;
    // The last press was the second one of a double click (Qt's double click follows it).
    bool FPressionDouble = false;
};

TPairsQt& Etat() {
    return static_cast<TPairsQt&>(EnvironnementControles().Pairs());
}

LRESULT Envoyer(TWinControl* AControle, uint32_t AMessage, WPARAM AWParam, LPARAM ALParam) {
    return Etat().Envoyer(AControle, AMessage, AWParam, ALParam);
}

// The focus coming in or going out, told to the control; Qt's own handling goes on.
bool SignalerFocus(TWinControl* AControle, QEvent* AEvent) {
    Envoyer(AControle, AEvent->type() == QEvent::FocusIn ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
    return false;
}

QPointF PositionGlobale(QEvent* AEvent) {
    if (AEvent->type() == QEvent::ContextMenu)
        return static_cast<QContextMenuEvent*>(AEvent)->globalPos();
    return static_cast<QSinglePointEvent*>(AEvent)->globalPosition();
}

void MarquerTraduit(const TWinControl* AControle, QEvent* AEvent) {
    Etat().FDejaTraduit = {AControle, AEvent->type(),
                           static_cast<QInputEvent*>(AEvent)->timestamp(), PositionGlobale(AEvent)};
}

// True for the copy of an event an inner widget of AControle translated; the mark is used
// once.
bool DejaTraduit(const TWinControl* AControle, QEvent* AEvent) {
    const TDejaTraduit marque = std::exchange(Etat().FDejaTraduit, {});
    return marque.Controle == AControle && marque.Type == AEvent->type() &&
           marque.Horodatage == static_cast<QInputEvent*>(AEvent)->timestamp() &&
           marque.Global == PositionGlobale(AEvent);
}

// Keys go to the focus widget first: at the outer widget, a key whose focus widget is one of
// the control's inner widgets climbed from there, already translated.
bool ToucheVenueDeLInterieur(const TWinControl* AControle, const QWidget* AWidget) {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus == AWidget) return false;
    const auto it = Etat().FInterieurs.find(focus);
    return it != Etat().FInterieurs.end() && it->second == AControle;
}

} // namespace

// The peer of a windowed control: its native events become the control's messages.
class TPairQt : public QWidget {
public:
    TPairQt(TWinControl* AControle, QWidget* AParent) : QWidget(AParent), FControle(AControle) {
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    ~TPairQt() override {
        if (FControle) FControle->FWidget = nullptr;
        Etat().FPairs.erase(this);
    }
    void Oublier() { FControle = nullptr; }

    static bool Traduire(TWinControl* AControle, QWidget* AWidget, QEvent* AEvent, bool APropre);
    static bool TraduireInterieur(TWinControl* AControle, QWidget* AWidget, QEvent* AEvent);

protected:
    bool event(QEvent* AEvent) override {
        if (FControle && Traduire(FControle, this, AEvent, true)) return true;
        return QWidget::event(AEvent);
    }
    // Tab goes to our own key dispatch, not to Qt's focus chain.
    bool focusNextPrevChild(bool) override { return false; }

private:
    static bool Peindre(TWinControl* AControle, QWidget* AWidget);
    static bool Quitter(TWinControl* AControle);
    static bool SuivreFenetre(TWinControl* AControle, QWidget* AWidget, QEvent* AEvent);

    TWinControl* FControle;
};

// The Qt events of an adopted widget: the mouse, keys, focus and geometry; it paints itself.
class TFiltrePair : public QObject {
public:
    explicit TFiltrePair(TWinControl* AControle) : FControle(AControle) {}
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override {
        auto* widget = qobject_cast<QWidget*>(AObjet);
        return widget && TPairQt::Traduire(FControle, widget, AEvent, false);
    }

private:
    TWinControl* FControle;
};

// The same for a widget inside the adopted one; it stops once the control has let its peer
// go (the peer's destruction may still send the inner widget focus events).
class TFiltreInterieur : public QObject {
public:
    TFiltreInterieur(TWinControl* AControle, QWidget* AExterieur, QWidget* AInterieur)
        : FControle(AControle), FExterieur(AExterieur), FInterieur(AInterieur) {}
    ~TFiltreInterieur() override { Etat().FInterieurs.erase(FInterieur); }
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override {
        if (AObjet != FInterieur || TWinControl::ControleDeWidget(FExterieur) != FControle)
            return false;
        return TPairQt::TraduireInterieur(FControle, FInterieur, AEvent);
    }

private:
    TWinControl* FControle;
    QWidget* FExterieur;
    QWidget* FInterieur;
};

namespace {

// The message of a mouse event: by event and button, in the client area and outside it (the
// right and middle buttons have no non-client form here); 0 when none.
struct TMessageSouris {
    QEvent::Type Type;
    Qt::MouseButton Bouton;
    uint32_t Client;
    uint32_t NonClient;
};
constexpr TMessageSouris kMessagesSouris[] = {
    {QEvent::MouseMove, Qt::NoButton, WM_MOUSEMOVE, WM_NCMOUSEMOVE},
    {QEvent::MouseButtonPress, Qt::LeftButton, WM_LBUTTONDOWN, WM_NCLBUTTONDOWN},
    {QEvent::MouseButtonPress, Qt::RightButton, WM_RBUTTONDOWN, WM_RBUTTONDOWN},
    {QEvent::MouseButtonPress, Qt::MiddleButton, WM_MBUTTONDOWN, WM_MBUTTONDOWN},
    {QEvent::MouseButtonRelease, Qt::LeftButton, WM_LBUTTONUP, WM_NCLBUTTONUP},
    {QEvent::MouseButtonRelease, Qt::RightButton, WM_RBUTTONUP, WM_RBUTTONUP},
    {QEvent::MouseButtonRelease, Qt::MiddleButton, WM_MBUTTONUP, WM_MBUTTONUP},
    {QEvent::MouseButtonDblClick, Qt::LeftButton, WM_LBUTTONDBLCLK, WM_NCLBUTTONDBLCLK},
    {QEvent::MouseButtonDblClick, Qt::RightButton, WM_RBUTTONDBLCLK, WM_RBUTTONDBLCLK},
    {QEvent::MouseButtonDblClick, Qt::MiddleButton, WM_MBUTTONDBLCLK, WM_MBUTTONDBLCLK},
};

uint32_t MessageSouris(QEvent::Type AType, Qt::MouseButton ABouton, bool AClient) {
    for (const TMessageSouris& m : kMessagesSouris)
        if (m.Type == AType && (AType == QEvent::MouseMove || m.Bouton == ABouton))
            return AClient ? m.Client : m.NonClient;
    return 0;
}

bool TraduireSouris(TWinControl* AControle, QWidget* AWidget, QMouseEvent* AEvent) {
    Etat().FModificateurs = AEvent->modifiers();
    const QPoint globalQt = AEvent->globalPosition().toPoint();
    const TPoint ecran{globalQt.x(), globalQt.y()};
    TControl* capture = EnvironnementControles().Capture().Capture();
    // Captured: the messages go to the capture's window wherever the pointer is.
    TWinControl* cible = AControle;
    if (capture) {
        if (auto* w = dynamic_cast<TWinControl*>(capture))
            cible = w;
        else if (capture->Parent())
            cible = capture->Parent();
    }
    (void)AWidget;
    // Qt gives the second press of a double click, then the double click; the system gives a
    // window that takes double clicks the double click alone, and any other one a press.
    const bool doubles = cible->ControlStyle.Contient(csDoubleClicks);
    if (AEvent->type() == QEvent::MouseButtonPress) {
        const bool secondePression = AEvent->flags().testFlag(Qt::MouseEventCreatedDoubleClick);
        Etat().FPressionDouble = secondePression;
        if (secondePression && doubles) return true;
    }
    bool enPression = false;
    if (AEvent->type() == QEvent::MouseButtonDblClick && !doubles) {
        // Its press was given already; a double click alone (a test's) is the press.
        if (std::exchange(Etat().FPressionDouble, false)) return true;
        enPression = true;
    }
    const TPoint client = cible->ScreenToClient(ecran);
    const WPARAM touches =
        plateforme::EtatTouchesSourisQt(AEvent->buttons().toInt(), AEvent->modifiers().toInt());
    const LRESULT zone =
        capture ? HTCLIENT : Envoyer(cible, WM_NCHITTEST, 0, PointVersLParam(ecran.X, ecran.Y));
    const bool clientZone = zone == HTCLIENT;
    const uint32_t message = MessageSouris(enPression ? QEvent::MouseButtonPress : AEvent->type(),
                                           AEvent->button(), clientZone);
    if (message == 0) return false;
    if (message >= WM_NCMOUSEMOVE && message <= WM_NCLBUTTONDBLCLK)
        Envoyer(cible, message, static_cast<WPARAM>(zone), PointVersLParam(ecran.X, ecran.Y));
    else
        Envoyer(cible, message, touches, PointVersLParam(client.X, client.Y));
    return true;
}

// True when our dispatch took the key (a dialog key, the preview, KeyDown setting it to 0,
// KeyPress setting it to #0): an adopted Qt widget must not act on it then. A character not
// taken reaches the widget even when KeyDown took its key, as the system's translated
// character follows a handled key down.
bool TraduireTouche(TWinControl* AControle, QKeyEvent* AEvent) {
    Etat().FModificateurs = AEvent->modifiers();
    const bool bas = AEvent->type() == QEvent::KeyPress;
    const uint16_t vk = plateforme::ToucheVirtuelleQt(AEvent->key(), AEvent->modifiers().toInt());
    const bool alt = AEvent->modifiers() & Qt::AltModifier;
    LPARAM donnees = 1;
    if (alt) donnees |= LPARAM(1) << 29;
    if (AEvent->isAutoRepeat() || !bas) donnees |= LPARAM(1) << 30;
    if (!bas) donnees |= LPARAM(1) << 31;
    const bool systeme = alt || vk == VK_F10;
    bool toucheprise = false;
    if (vk != 0) {
        const uint32_t wm =
            bas ? (systeme ? WM_SYSKEYDOWN : WM_KEYDOWN) : (systeme ? WM_SYSKEYUP : WM_KEYUP);
        if (bas && Envoyer(AControle, CN_BASE + wm, vk, donnees) != 0) return true;
        toucheprise = Envoyer(AControle, wm, vk, donnees) != 0;
    }
    bool caracteres = false;
    bool caracteresPris = true;
    if (bas) {
        const QString texte = AEvent->text();
        for (const QChar c : texte) {
            if (c.unicode() < 0x20 && c.unicode() != 0x08 && c.unicode() != 0x0D &&
                c.unicode() != 0x1B && c.unicode() != 0x09 &&
                !(Etat().FModificateurs & Qt::ControlModifier))
                continue;
            const uint32_t wm = systeme ? WM_SYSCHAR : WM_CHAR;
            caracteres = true;
            if (Envoyer(AControle, CN_BASE + wm, c.unicode(), donnees) != 0) continue;
            if (Envoyer(AControle, wm, c.unicode(), donnees) == 0) caracteresPris = false;
        }
    }
    return caracteres ? caracteresPris : toucheprise;
}

void TraduireRoue(TWinControl* AControle, QWheelEvent* ARoue) {
    Etat().FModificateurs = ARoue->modifiers();
    // Qt's angle is in eighths of a degree: 120 a notch, as the system's.
    const int delta = ARoue->angleDelta().y();
    const QPoint g = ARoue->globalPosition().toPoint();
    const WPARAM w =
        plateforme::EtatTouchesSourisQt(ARoue->buttons().toInt(), ARoue->modifiers().toInt()) |
        (static_cast<WPARAM>(static_cast<uint16_t>(delta)) << 16);
    Envoyer(AControle, WM_MOUSEWHEEL, w, PointVersLParam(g.x(), g.y()));
}

// True when the control took it (its handler or its popup menu): Qt's widget must not show
// its own menu then.
bool TraduireMenuContextuel(TWinControl* AControle, QContextMenuEvent* AMenu) {
    LPARAM lp = PointVersLParam(AMenu->globalPos().x(), AMenu->globalPos().y());
    if (AMenu->reason() == QContextMenuEvent::Keyboard) lp = PointVersLParam(-1, -1);
    if (Envoyer(AControle, WM_CONTEXTMENU, 0, lp) == 0) return false;
    AMenu->accept();
    return true;
}

} // namespace

// An inner widget's events: translated, then Qt's own handling goes on (the pointer's, marked
// so that the outer widget does not translate them again if the inner one ignores them).
// Enter and leave are the outer widget's alone: the pointer moving onto the viewport is
// still inside the control.
bool TPairQt::TraduireInterieur(TWinControl* AControle, QWidget* AWidget, QEvent* AEvent) {
    switch (AEvent->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        TraduireSouris(AControle, AWidget, static_cast<QMouseEvent*>(AEvent));
        MarquerTraduit(AControle, AEvent);
        return false;
    case QEvent::Wheel:
        TraduireRoue(AControle, static_cast<QWheelEvent*>(AEvent));
        MarquerTraduit(AControle, AEvent);
        return false;
    case QEvent::ContextMenu:
        if (TraduireMenuContextuel(AControle, static_cast<QContextMenuEvent*>(AEvent))) return true;
        MarquerTraduit(AControle, AEvent);
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Taken: withheld. Otherwise Qt hands it to the inner widget; if that ignores it,
        // the outer widget's filter lets the outer widget act on it untranslated.
        return TraduireTouche(AControle, static_cast<QKeyEvent*>(AEvent));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        return SignalerFocus(AControle, AEvent);
    default:
        return false;
    }
}

bool TPairQt::Peindre(TWinControl* AControle, QWidget* AWidget) {
    QPainter peintre(AWidget);
    const TRect encart = AControle->Encart();
    if (encart.Left || encart.Top || encart.Right || encart.Bottom) {
        TCanevasQt nc;
        nc.AttacherPeintre(&peintre, {AWidget->width(), AWidget->height()});
        Envoyer(AControle, WM_NCPAINT, reinterpret_cast<WPARAM>(static_cast<TCanvas*>(&nc)), 0);
        nc.Detacher();
    }
    const TRect client = AControle->ClientRect();
    PeindreDansZone(peintre, Bounds(encart.Left, encart.Top, client.Width(), client.Height()),
                    [AControle](TCanvas& ACanevas) {
                        Envoyer(AControle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(&ACanevas), 0);
                        Envoyer(AControle, WM_PAINT, reinterpret_cast<WPARAM>(&ACanevas), 0);
                    });
    return true;
}

bool TPairQt::Quitter(TWinControl* AControle) {
    if (AControle->FControleSouris) {
        TControl* ancien = std::exchange(AControle->FControleSouris, nullptr);
        ancien->Perform(CM_MOUSELEAVE, 0, 0);
    }
    Envoyer(AControle, CM_MOUSELEAVE, 0, 0);
    EnvironnementControles().Bulles().SourisQuitteControle(AControle);
    return false;
}

// A top-level window moved, sized, shown or hidden by the window system: the bounds and
// Showing follow.
bool TPairQt::SuivreFenetre(TWinControl* AControle, QWidget* AWidget, QEvent* AEvent) {
    if (!AWidget->isWindow()) return false;
    if (AEvent->type() == QEvent::Show || AEvent->type() == QEvent::Hide) {
        Envoyer(AControle, WM_SHOWWINDOW, AEvent->type() == QEvent::Show ? 1 : 0, 0);
        AControle->UpdateShowing();
        return false;
    }
    if (AControle->FPlacementEnCours) return false;
    const QRect g = AWidget->geometry();
    if (g.x() != AControle->Left() || g.y() != AControle->Top() ||
        g.width() != AControle->Width() || g.height() != AControle->Height())
        AControle->SetBounds(g.x(), g.y(), g.width(), g.height());
    return false;
}

bool TPairQt::Traduire(TWinControl* AControle, QWidget* AWidget, QEvent* AEvent, bool APropre) {
    switch (AEvent->type()) {
    case QEvent::Paint:
        return APropre && Peindre(AControle, AWidget);
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (!APropre && DejaTraduit(AControle, AEvent)) return false;
        return TraduireSouris(AControle, AWidget, static_cast<QMouseEvent*>(AEvent)) && APropre;
    case QEvent::Wheel:
        if (!APropre && DejaTraduit(AControle, AEvent)) return false;
        TraduireRoue(AControle, static_cast<QWheelEvent*>(AEvent));
        return APropre;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (APropre || !ToucheVenueDeLInterieur(AControle, AWidget)) {
            if (TraduireTouche(AControle, static_cast<QKeyEvent*>(AEvent)) || APropre) return true;
        }
        // Not taken: the adopted widget acts on it here, and a key it ignores stops there
        // instead of climbing to the parent's peer, which would translate it a second time.
        static_cast<QObject*>(AWidget)->event(AEvent);
        AEvent->accept();
        return true;
    case QEvent::ContextMenu:
        if (!APropre && DejaTraduit(AControle, AEvent)) return false;
        return TraduireMenuContextuel(AControle, static_cast<QContextMenuEvent*>(AEvent)) ||
               APropre;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        return SignalerFocus(AControle, AEvent);
    case QEvent::Enter:
        Envoyer(AControle, CM_MOUSEENTER, 0, 0);
        return false;
    case QEvent::Leave:
        return Quitter(AControle);
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
        return SuivreFenetre(AControle, AWidget, AEvent);
    case QEvent::Close:
        AEvent->ignore();
        Envoyer(AControle, WM_CLOSE, 0, 0);
        return true;
    default:
        return false;
    }
}

// --- the service --------------------------------------------------------------------------

QWidget* TPairsQt::CreerPair(TWinControl* AControle) {
    return new TPairQt(AControle, nullptr);
}

void TPairsQt::Adopter(TWinControl* AControle, QWidget* AWidget) {
    FPairs[AWidget] = AControle;
    if (dynamic_cast<TPairQt*>(AWidget)) return;
    auto* filtre = new TFiltrePair(AControle);
    filtre->setParent(AWidget);
    AWidget->installEventFilter(filtre);
    AWidget->setMouseTracking(true);
}

void TPairsQt::AdopterInterieur(TWinControl* AControle, QWidget* AExterieur, QWidget* AInterieur) {
    if (FInterieurs.count(AInterieur) != 0) return;
    FInterieurs[AInterieur] = AControle;
    auto* filtre = new TFiltreInterieur(AControle, AExterieur, AInterieur);
    filtre->setParent(AInterieur);
    AInterieur->installEventFilter(filtre);
    AInterieur->setMouseTracking(true);
}

void TPairsQt::Liberer(TWinControl*, QWidget* AWidget) {
    FPairs.erase(AWidget);
    if (auto* pair = dynamic_cast<TPairQt*>(AWidget)) pair->Oublier();
    delete AWidget;
}

LRESULT TPairsQt::Envoyer(TWinControl* AControle, uint32_t AMessage, WPARAM AWParam,
                          LPARAM ALParam) {
    try {
        return AControle->Perform(AMessage, AWParam, ALParam);
    } catch (...) {
        // Nothing may cross Qt's event dispatch: the application's handling, as the loop's.
        if (Application) Application->HandleException(AControle);
        return 0;
    }
}

void TPairsQt::PlacerPair(QWidget* AWidget, const TRect& ABornes) {
    AWidget->setGeometry(plateforme::RectQt(ABornes));
}

TRect TPairsQt::BornesPair(const QWidget* AWidget) const {
    const QRect g = AWidget->geometry();
    return Bounds(g.x(), g.y(), g.width(), g.height());
}

void TPairsQt::DecouperPair(QWidget* AWidget, const TRect& AZone) {
    if (AZone.IsEmpty())
        AWidget->clearMask();
    else
        AWidget->setMask(plateforme::RectQt(AZone));
}

void TPairsQt::OrdonnerPair(QWidget* AWidget, bool ADessus) {
    if (ADessus)
        AWidget->raise();
    else
        AWidget->lower();
    if (!AWidget->isWindow()) return;
    if (ADessus)
        plateforme::PlacerFenetreEnHaut(ControleDeWidget(AWidget));
    else
        plateforme::PlacerFenetreEnBas(ControleDeWidget(AWidget));
}

void TPairsQt::MontrerPair(QWidget* AWidget, bool AVisible) {
    // A top-level window that comes up goes on top of the others, as the system puts it.
    const bool monte = AVisible && AWidget->isWindow() && !AWidget->isVisible();
    AWidget->setVisible(AVisible);
    if (monte) plateforme::PlacerFenetreEnHaut(ControleDeWidget(AWidget));
}

TPoint TPairsQt::PairVersEcran(const QWidget* AWidget, const TPoint& APoint) const {
    const QPoint g = AWidget->mapToGlobal(QPoint(APoint.X, APoint.Y));
    return {g.x(), g.y()};
}

void TPairsQt::InvaliderPair(QWidget* AWidget, const TRect* AZone) {
    if (AZone)
        AWidget->update(plateforme::RectQt(*AZone));
    else
        AWidget->update();
}

void TPairsQt::PeindreMaintenant(QWidget* AWidget) {
    // Qt gathers updates on the window: its pending paint.
    QCoreApplication::sendPostedEvents(AWidget->window(), QEvent::UpdateRequest);
}

void TPairsQt::PeindreZones(TCanvas& ACanevas, std::span<const TRect> AZones,
                            const std::function<void(size_t, TCanvas&)>& APeindre) {
    auto* qt = dynamic_cast<TCanevasQt*>(&ACanevas);
    QPainter* peintre = qt ? qt->Peintre() : nullptr;
    for (size_t i = 0; i < AZones.size(); ++i) {
        if (peintre)
            PeindreDansZone(*peintre, AZones[i], [&](TCanvas& AZone) { APeindre(i, AZone); });
        else
            APeindre(i, ACanevas);
    }
}

std::unique_ptr<IPairsControles> CreerPairsControles() {
    return std::make_unique<TPairsQt>();
}

} // namespace plateforme
