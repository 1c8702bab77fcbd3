#include "platform/vcl/CrochetsSysteme.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Synchro.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/TouchesQt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct TCrochet {
    int32_t Genre;
    HOOKPROC Procedure;
};

// The unit's state, on the main thread.
struct TEtatCrochets {
    // Newest first; a hook removed while the chain runs is only marked (Procedure emptied) and
    // swept once no chain runs.
    std::vector<std::shared_ptr<TCrochet>> Crochets;
    int32_t ChainesEnCours = 0;
    // The filter that feeds the hooks, a child of the application.
    QPointer<QObject> Filtre;
};

TEtatCrochets& Etat() {
    static TEtatCrochets etat;
    return etat;
}

std::shared_ptr<TCrochet> Suivant(int32_t AGenre, const TCrochet* AApres) {
    bool vu = AApres == nullptr;
    for (const auto& c : Etat().Crochets) {
        if (vu && c->Genre == AGenre && c->Procedure) return c;
        if (c.get() == AApres) vu = true;
    }
    return nullptr;
}

void Balayer() {
    TEtatCrochets& etat = Etat();
    if (etat.ChainesEnCours > 0) return;
    std::erase_if(etat.Crochets, [](const auto& c) { return !c->Procedure; });
}

LRESULT Appeler(const std::shared_ptr<TCrochet>& ACrochet, int32_t ACode, WPARAM AW, LPARAM AL) {
    if (!ACrochet) return 0;
    ++Etat().ChainesEnCours;
    struct TFin {
        ~TFin() {
            --Etat().ChainesEnCours;
            Balayer();
        }
    } fin;
    // A copy: the hook may remove itself.
    HOOKPROC procedure = ACrochet->Procedure;
    return procedure(ACode, AW, AL);
}

// The control whose peer holds the widget, the nearest one inside the widget's window: a
// popup of Qt's own (a menu, the list of a combo box) is a window of its own, not the
// control's, as the system's are.
TWinControl* ControleSous(QWidget* AWidget) {
    for (QWidget* w = AWidget; w != nullptr; w = w->parentWidget()) {
        if (TWinControl* c = TWinControl::ControleDeWidget(w)) return c;
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

uint32_t MessageSouris(const QEvent* AEvenement) {
    const auto* souris = static_cast<const QMouseEvent*>(AEvenement);
    const Qt::MouseButton bouton = souris->button();
    const auto choisir = [bouton](uint32_t G, uint32_t D, uint32_t M) {
        return bouton == Qt::LeftButton ? G : bouton == Qt::RightButton ? D : M;
    };
    switch (AEvenement->type()) {
    case QEvent::MouseButtonPress:
        return choisir(WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN);
    case QEvent::MouseButtonDblClick:
        return choisir(WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK);
    case QEvent::MouseButtonRelease:
        return choisir(WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP);
    default:
        return WM_MOUSEMOVE;
    }
}

class TFiltreCrochets : public QObject {
public:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override {
        // Qt gives input to the window first, then to the widget: the widget alone counts.
        if (!AObjet->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(AObjet);
        switch (AEvenement->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return Souris(widget, static_cast<QMouseEvent*>(AEvenement));
        case QEvent::Wheel:
            Message(widget, WM_MOUSEWHEEL, 0,
                    static_cast<QWheelEvent*>(AEvenement)->globalPosition().toPoint());
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* touche = static_cast<QKeyEvent*>(AEvenement);
            const bool alt = (touche->modifiers() & Qt::AltModifier) != 0;
            const uint32_t numero = AEvenement->type() == QEvent::KeyPress
                                        ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN)
                                        : (alt ? WM_SYSKEYUP : WM_KEYUP);
            Message(widget, numero,
                    plateforme::ToucheVirtuelleQt(touche->key(), touche->modifiers().toInt()),
                    QPoint(), false);
            return false;
        }
        default:
            return false;
        }
    }

private:
    bool Souris(QWidget* AWidget, QMouseEvent* AEvenement) {
        const uint32_t numero = MessageSouris(AEvenement);
        const QPoint global = AEvenement->globalPosition().toPoint();
        Message(AWidget, numero,
                plateforme::EtatTouchesSourisQt(AEvenement->buttons().toInt(),
                                                AEvenement->modifiers().toInt()),
                global);
        auto premier = Suivant(WH_MOUSE, nullptr);
        if (!premier) return false;
        TWinControl* controle = ControleSous(AWidget);
        MOUSEHOOKSTRUCT infos;
        infos.pt = TPoint{global.x(), global.y()};
        infos.hwnd = controle != nullptr ? controle->Handle() : nullptr;
        infos.wHitTestCode = static_cast<uint32_t>(HTCLIENT);
        return Appeler(premier, HC_ACTION, numero, reinterpret_cast<LPARAM>(&infos)) != 0;
    }

    void Message(QWidget* AWidget, uint32_t ANumero, WPARAM AW, QPoint AGlobal,
                 bool APoint = true) {
        auto premier = Suivant(WH_GETMESSAGE, nullptr);
        if (!premier) return;
        TWinControl* controle = ControleSous(AWidget);
        TMsg message;
        message.hwnd = controle != nullptr ? controle->Handle() : nullptr;
        message.message = ANumero;
        message.wParam = AW;
        if (APoint && controle != nullptr) {
            const TPoint p = controle->ScreenToClient(TPoint{AGlobal.x(), AGlobal.y()});
            message.lParam = PointVersLParam(p.X, p.Y);
        } else if (APoint) {
            // A window of Qt's own (a menu, a box of the system's): its own client point, so
            // that moves over it differ from one another as the system's do.
            const QPoint p = AWidget->mapFromGlobal(AGlobal);
            message.lParam = PointVersLParam(p.x(), p.y());
        }
        Appeler(premier, HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(&message));
    }
};

// Installed again at each new hook: the filter installed last runs first, so a hook sees
// the input before the focus, hint and drag units do, as the system's hooks do.
void InstallerFiltre() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    // A child of the application: it goes with it, and the next application gets a new one.
    QPointer<QObject>& filtre = Etat().Filtre;
    if (!filtre) {
        filtre = new TFiltreCrochets;
        filtre->setParent(application);
    }
    application->installEventFilter(filtre);
}

} // namespace

bool ApplicationActive() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
           QApplication::activeWindow() != nullptr;
}

HHOOK SetWindowsHookEx(int32_t AIdHook, HOOKPROC AProc, void* AModule, uint64_t AThreadId) {
    const bool filDuFil = AThreadId == 0 || AThreadId == plateforme::IdThreadPrincipal();
    if ((AIdHook != WH_MOUSE && AIdHook != WH_GETMESSAGE) || !AProc || AModule != nullptr ||
        !filDuFil || !plateforme::EstThreadPrincipal()) {
        plateforme::SetLastError(plateforme::ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    InstallerFiltre();
    auto crochet = std::make_shared<TCrochet>(TCrochet{AIdHook, std::move(AProc)});
    Etat().Crochets.insert(Etat().Crochets.begin(), crochet);
    return reinterpret_cast<HHOOK>(crochet.get());
}

bool UnhookWindowsHookEx(HHOOK AHook) {
    for (auto& c : Etat().Crochets)
        if (reinterpret_cast<HHOOK>(c.get()) == AHook && c->Procedure) {
            c->Procedure = nullptr;
            Balayer();
            return true;
        }
    plateforme::SetLastError(plateforme::ERROR_INVALID_PARAMETER);
    return false;
}

LRESULT CallNextHookEx(HHOOK AHook, int32_t ACode, WPARAM AWParam, LPARAM ALParam) {
    const TCrochet* courant = nullptr;
    for (const auto& c : Etat().Crochets)
        if (reinterpret_cast<HHOOK>(c.get()) == AHook) courant = c.get();
    if (courant == nullptr) return 0;
    return Appeler(Suivant(courant->Genre, courant), ACode, AWParam, ALParam);
}
