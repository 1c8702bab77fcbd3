#include "platform/vcl/ListesSurgissantes.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/ZonesListe.h"

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

void MontrerSansActivation(QWidget* AWidget) {
    // A tool-tip window: shown without an activation on every platform, the offscreen one
    // included.
    AWidget->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                            Qt::WindowStaysOnTopHint);
    AWidget->setAttribute(Qt::WA_ShowWithoutActivating);
}

// Watches, for one drop-down list, its own showing, its scroll bar and, while it shows, the
// whole application's presses and deactivation. A child of the list's peer: it goes with it.
class TVeilleDeroulante : public QObject {
public:
    TVeilleDeroulante(TCustomListBox& AListe, plateforme::TPressionExterieure APression)
        : QObject(AListe.Liste()), FControle(&AListe), FWidget(AListe.Liste()),
          FBarre(AListe.Liste()->verticalScrollBar()), FPression(std::move(APression)) {
        FWidget->installEventFilter(this);
        QObject::connect(FBarre, &QScrollBar::valueChanged, this, [this](int AValeur) {
            Envoyer(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION_LISTE, static_cast<uint16_t>(AValeur)),
                    0);
        });
    }
    ~TVeilleDeroulante() override { Arreter(); }

    bool eventFilter(QObject* AObjet, QEvent* AEvent) override {
        QWidget* w = FWidget;
        if (AObjet == w) {
            if (AEvent->type() == QEvent::Show) Demarrer();
            if (AEvent->type() == QEvent::Hide) Arreter();
            return false;
        }
        if (!FActive) return false;
        // The application's filter sees the scroll bar's events too.
        if (AObjet == FBarre) {
            if (AEvent->type() == QEvent::MouseButtonPress &&
                static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton) {
                const QPoint p = static_cast<QMouseEvent*>(AEvent)->globalPosition().toPoint();
                Envoyer(WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTVSCROLL),
                        PointVersLParam(p.x(), p.y()));
            }
            return false;
        }
        switch (AEvent->type()) {
        case QEvent::ApplicationDeactivate:
            Envoyer(WM_ACTIVATEAPP, 0, 0);
            return false;
        case QEvent::WindowDeactivate:
            // The active window went and none of ours took its place.
            if (QApplication::activeWindow() == nullptr) Envoyer(WM_ACTIVATEAPP, 0, 0);
            return false;
        case QEvent::ApplicationStateChange:
            if (QGuiApplication::applicationState() != Qt::ApplicationActive)
                Envoyer(WM_ACTIVATEAPP, 0, 0);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* cible = qobject_cast<QWidget*>(AObjet);
            auto* souris = static_cast<QMouseEvent*>(AEvent);
            // A press reaches the filter once per widget it climbs through: only the first,
            // the widget it was aimed at, counts.
            if (cible == nullptr || (AEvent == FDernier && souris->timestamp() == FInstant))
                return false;
            FDernier = AEvent;
            FInstant = souris->timestamp();
            if (cible->window() == w->window()) return false;
            const QPoint p = souris->globalPosition().toPoint();
            if (Vivante()) FPression(TPoint{p.x(), p.y()});
            return false;
        }
        default:
            return false;
        }
    }

private:
    static constexpr uint16_t SB_THUMBPOSITION_LISTE = 4;

    // The control still holds its peer: not while the peer is being freed with it.
    bool Vivante() const { return TWinControl::ControleDeWidget(FWidget) == FControle; }
    void Envoyer(uint32_t AMessage, WPARAM AWParam, LPARAM ALParam) {
        if (!Vivante()) return;
        plateforme::SansExceptionVersQt(FControle,
                                        [&] { FControle->Perform(AMessage, AWParam, ALParam); });
    }
    static WPARAM MAKEWPARAM(uint16_t ABas, uint16_t AHaut) {
        return static_cast<WPARAM>(ABas) | (static_cast<WPARAM>(AHaut) << 16);
    }

    void Demarrer() {
        if (FActive) return;
        FActive = true;
        qApp->installEventFilter(this);
        FWidget->grabKeyboard();
    }
    void Arreter() {
        if (!FActive) return;
        FActive = false;
        if (qApp) qApp->removeEventFilter(this);
        FWidget->releaseKeyboard();
    }

    TWinControl* FControle;
    QWidget* FWidget;
    QScrollBar* FBarre;
    plateforme::TPressionExterieure FPression;
    bool FActive = false;
    const QEvent* FDernier = nullptr;
    uint64_t FInstant = 0;
};

} // namespace

namespace {

// The peer of any windowed control, through its class.
struct TAccesPair : TWinControl {
    static QWidget* Pair(TWinControl& AControle) { return (AControle.*(&TAccesPair::Widget))(); }
};

} // namespace

namespace {

// Watches an activating pop-up: its own deactivation and, while it shows, the presses on our
// other windows. A child of the peer: it goes with it.
class TVeilleSurgissante : public QObject {
public:
    TVeilleSurgissante(TWinControl& AControle, QWidget* AWidget)
        : QObject(AWidget), FControle(&AControle), FWidget(AWidget) {
        FWidget->installEventFilter(this);
    }
    ~TVeilleSurgissante() override { Arreter(); }

    bool eventFilter(QObject* AObjet, QEvent* AEvent) override {
        if (AObjet == FWidget) {
            switch (AEvent->type()) {
            case QEvent::Show:
                Demarrer();
                break;
            case QEvent::Hide:
                Arreter();
                break;
            case QEvent::WindowDeactivate:
                if (FActive) Desactiver();
                break;
            default:
                break;
            }
            return false;
        }
        if (!FActive || (AEvent->type() != QEvent::MouseButtonPress &&
                         AEvent->type() != QEvent::MouseButtonDblClick))
            return false;
        auto* cible = qobject_cast<QWidget*>(AObjet);
        if (cible != nullptr && cible->window() != FWidget) Desactiver();
        return false;
    }

private:
    void Demarrer() {
        if (FActive) return;
        FActive = true;
        qApp->installEventFilter(this);
        FWidget->activateWindow();
    }
    void Arreter() {
        if (!FActive) return;
        FActive = false;
        if (qApp) qApp->removeEventFilter(this);
    }
    // Once per showing: the control may hide or free the pop-up in its handling.
    void Desactiver() {
        Arreter();
        if (TWinControl::ControleDeWidget(FWidget) != FControle) return;
        plateforme::SansExceptionVersQt(FControle,
                                        [&] { FControle->Perform(WM_ACTIVATE, WA_INACTIVE, 0); });
    }

    TWinControl* FControle;
    QWidget* FWidget;
    bool FActive = false;
};

} // namespace

void plateforme::RendreListeSurgissante(TCustomListBox& AListe) {
    QListWidget* w = AListe.Liste();
    MontrerSansActivation(w);
    // The edit beside it keeps the keyboard.
    w->setFocusPolicy(Qt::NoFocus);
}

void plateforme::RendreControleSurgissant(TWinControl& AControle) {
    QWidget* w = TAccesPair::Pair(AControle);
    MontrerSansActivation(w);
    w->setFocusPolicy(Qt::NoFocus);
}

void plateforme::RendreListeDeroulante(TCustomListBox& AListe, TPressionExterieure APression) {
    MontrerSansActivation(AListe.Liste());
    new TVeilleDeroulante(AListe, std::move(APression));
}

void plateforme::RendreFenetreSurgissanteActive(TWinControl& AControle) {
    QWidget* w = TAccesPair::Pair(AControle);
    w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    new TVeilleSurgissante(AControle, w);
}
