#include "platform/vcl/CrochetsSysteme.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Synchro.h"
#include "platform/vcl/Controls.h"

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

// Newest first; a hook removed while the chain runs is only marked (Procedure emptied) and
// swept once no chain runs.
std::vector<std::shared_ptr<TCrochet>> gCrochets;
int32_t gChainesEnCours = 0;

std::shared_ptr<TCrochet> Suivant(int32_t AGenre, const TCrochet* AApres) {
    bool vu = AApres == nullptr;
    for (const auto& c : gCrochets) {
        if (vu && c->Genre == AGenre && c->Procedure) return c;
        if (c.get() == AApres) vu = true;
    }
    return nullptr;
}

void Balayer() {
    if (gChainesEnCours > 0) return;
    gCrochets.erase(std::remove_if(gCrochets.begin(), gCrochets.end(),
                                   [](const auto& c) { return !c->Procedure; }),
                    gCrochets.end());
}

LRESULT Appeler(const std::shared_ptr<TCrochet>& ACrochet, int32_t ACode, WPARAM AW, LPARAM AL) {
    if (!ACrochet) return 0;
    ++gChainesEnCours;
    struct TFin {
        ~TFin() {
            --gChainesEnCours;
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

WPARAM EtatSouris(Qt::MouseButtons ABoutons, Qt::KeyboardModifiers AModificateurs) {
    WPARAM w = 0;
    if (ABoutons & Qt::LeftButton) w |= MK_LBUTTON;
    if (ABoutons & Qt::RightButton) w |= MK_RBUTTON;
    if (ABoutons & Qt::MiddleButton) w |= MK_MBUTTON;
    if (AModificateurs & Qt::ShiftModifier) w |= MK_SHIFT;
    if (AModificateurs & Qt::ControlModifier) w |= MK_CONTROL;
    return w;
}

// The virtual key of the keys the Parts name; 0 for the others.
WPARAM ToucheVirtuelle(int ATouche) {
    if (ATouche >= Qt::Key_A && ATouche <= Qt::Key_Z) return WPARAM('A' + (ATouche - Qt::Key_A));
    if (ATouche >= Qt::Key_0 && ATouche <= Qt::Key_9) return WPARAM('0' + (ATouche - Qt::Key_0));
    if (ATouche >= Qt::Key_F1 && ATouche <= Qt::Key_F24)
        return WPARAM(VK_F1 + (ATouche - Qt::Key_F1));
    switch (ATouche) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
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
            Message(widget, numero, ToucheVirtuelle(touche->key()), QPoint(), false);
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
        Message(AWidget, numero, EtatSouris(AEvenement->buttons(), AEvenement->modifiers()),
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
        }
        Appeler(premier, HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(&message));
    }
};

QPointer<TFiltreCrochets> gFiltre;

// Installed again at each new hook: the filter installed last runs first, so a hook sees
// the input before the focus, hint and drag units do, as the system's hooks do.
void InstallerFiltre() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    // A child of the application: it goes with it, and the next application gets a new one.
    if (!gFiltre) {
        gFiltre = new TFiltreCrochets;
        gFiltre->setParent(application);
    }
    application->installEventFilter(gFiltre);
}

} // namespace

HHOOK SetWindowsHookEx(int32_t AIdHook, HOOKPROC AProc, void* AModule, uint64_t AThreadId) {
    const bool filDuFil = AThreadId == 0 || AThreadId == plateforme::IdThreadPrincipal();
    if ((AIdHook != WH_MOUSE && AIdHook != WH_GETMESSAGE) || !AProc || AModule != nullptr ||
        !filDuFil || !plateforme::EstThreadPrincipal()) {
        plateforme::SetLastError(plateforme::ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    InstallerFiltre();
    auto crochet = std::make_shared<TCrochet>(TCrochet{AIdHook, std::move(AProc)});
    gCrochets.insert(gCrochets.begin(), crochet);
    return reinterpret_cast<HHOOK>(crochet.get());
}

bool UnhookWindowsHookEx(HHOOK AHook) {
    for (auto& c : gCrochets)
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
    for (const auto& c : gCrochets)
        if (reinterpret_cast<HHOOK>(c.get()) == AHook) courant = c.get();
    if (courant == nullptr) return 0;
    return Appeler(Suivant(courant->Genre, courant), ACode, AWParam, ALParam);
}
