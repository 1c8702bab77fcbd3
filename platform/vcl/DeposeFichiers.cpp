/*
 * Turns files dropped on a widget into a WM_DROPFILES message whose handle gives access to the
 * paths and the point. DragAcceptFiles installs an event filter on the window's peer; on a drop
 * the filter collects the local paths and calls DeposerFichiers, which stores them under a new
 * handle, sends the message and releases the handle. The query functions work only between those
 * last two steps, so a window procedure must copy what it wants to keep.
 */
#include "platform/vcl/DeposeFichiers.h"

#include "platform/rtl/TableHandles.h"
#include "platform/vcl/ChainesQt.h"
#include "platform/vcl/Controles.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <map>
#include <memory>

namespace {

struct TDepose {
    std::vector<String> Fichiers;
    TPoint Point;
    bool DansClient = true;
};

// Drop handles come from the platform's handle table: a finished drop's handle is refused
// for ever.
using Deposes = plateforme::THandlesDe<TDepose, plateforme::GenreHandle::DeposeFichiers, HDROP>;

// URLs that are not local files are skipped: a file and a web link dropped together give one path.
// An empty result tells the filter to leave the event to the widget.
std::vector<String> FichiersLocaux(const QMimeData* ADonnees) {
    std::vector<String> chemins;
    if (!ADonnees || !ADonnees->hasUrls()) return chemins;
    for (const QUrl& url : ADonnees->urls())
        if (url.isLocalFile()) chemins.push_back(plateforme::DeQString(url.toLocalFile()));
    return chemins;
}

// Turns the peer's drop events into WM_DROPFILES; a child of the peer, so it goes with it.
class TFiltreDepose : public QObject {
public:
    TFiltreDepose(QWidget* APair, HWND AFenetre) : QObject(APair), FFenetre(AFenetre) {}
    HWND Fenetre() const { return FFenetre; }

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override {
        switch (AEvenement->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto* e = static_cast<QDragMoveEvent*>(AEvenement);
            if (!FichiersLocaux(e->mimeData()).empty()) {
                e->acceptProposedAction();
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(AEvenement);
            const std::vector<String> chemins = FichiersLocaux(e->mimeData());
            if (chemins.empty()) break;
            e->acceptProposedAction();
            // The position is relative to the widget and rounded to whole pixels: (10.6, 20.2)
            // becomes (11, 20).
            const QPoint p = e->position().toPoint();
            plateforme::DeposerFichiers(FFenetre, chemins, {p.x(), p.y()});
            return true;
        }
        default:
            break;
        }
        return QObject::eventFilter(AObjet, AEvenement);
    }

private:
    HWND FFenetre;
};

// The unit's one state, on the main thread: the accepting windows and their filters; a filter
// gone with its peer no longer counts.
std::map<HWND, QPointer<TFiltreDepose>>& Filtres() {
    static std::map<HWND, QPointer<TFiltreDepose>> filtres;
    return filtres;
}

} // namespace

bool DragAcceptFiles(HWND AFenetre, bool AAccepter) {
    // A freed window's handle is no longer valid, whatever the controls' map still says.
    TWinControl* controle = plateforme::FenetreValide(AFenetre) ? FindControl(AFenetre) : nullptr;
    if (!controle) return false;
    auto& filtres = Filtres();
    auto it = filtres.find(AFenetre);
    // The filter died with an earlier peer, leaving a null pointer. The entry must go, or the
    // window would pass for accepting and its new peer would get no filter.
    if (it != filtres.end() && !it->second) {
        filtres.erase(it);
        it = filtres.end();
    }
    if (!AAccepter) {
        if (it != filtres.end()) {
            // The filter's parent is the peer it was installed on, which the control's present
            // widget need not be.
            QWidget* pair = qobject_cast<QWidget*>(it->second->parent());
            if (pair) {
                pair->removeEventFilter(it->second);
                pair->setAcceptDrops(false);
            }
            delete it->second.data();
            filtres.erase(it);
        }
        return true;
    }
    // A second request keeps the existing filter, so one drop does not send two messages.
    if (it != filtres.end()) return true;
    QWidget* pair = controle->Widget();
    if (!pair) return false;
    auto* filtre = new TFiltreDepose(pair, AFenetre);
    pair->installEventFilter(filtre);
    pair->setAcceptDrops(true);
    filtres[AFenetre] = filtre;
    return true;
}

// Returns the path's full length even when the copy is cut: for a path of 10 units and ATaille 5,
// 4 units and a zero are written and 10 is returned. A whole copy therefore needs a buffer of the
// length plus one.
uint32_t DragQueryFile(HDROP ADepose, uint32_t AIndex, Char* ABuffer, uint32_t ATaille) {
    const std::shared_ptr<TDepose> depose = Deposes::Trouver(ADepose);
    if (!depose) return 0;
    if (AIndex == 0xFFFFFFFFu) return static_cast<uint32_t>(depose->Fichiers.size());
    if (AIndex >= depose->Fichiers.size()) return 0;
    const String& chemin = depose->Fichiers[AIndex];
    // Without the test on ATaille, a size of 0 would wrap in ATaille - 1.
    if (ABuffer && ATaille > 0) {
        const size_t n = std::min<size_t>(chemin.size(), ATaille - 1);
        std::copy_n(chemin.data(), n, ABuffer);
        ABuffer[n] = 0;
    }
    return static_cast<uint32_t>(chemin.size());
}

// The point is written even when the result is false for a drop outside the client area; only a
// dead handle leaves it untouched.
bool DragQueryPoint(HDROP ADepose, TPoint& APoint) {
    const std::shared_ptr<TDepose> depose = Deposes::Trouver(ADepose);
    if (!depose) return false;
    APoint = depose->Point;
    return depose->DansClient;
}

void DragFinish(HDROP ADepose) {
    Deposes::Retirer(ADepose);
}

namespace plateforme {

String FichierDepose(HDROP ADepose, uint32_t AIndex) {
    const std::shared_ptr<TDepose> depose = Deposes::Trouver(ADepose);
    if (!depose || AIndex >= depose->Fichiers.size()) return String();
    return depose->Fichiers[AIndex];
}

// Does not check AccepteFichiers, so a window that never asked for drops gets the message too.
// True means it was sent, not that the files were used.
bool DeposerFichiers(HWND AFenetre, const std::vector<String>& AChemins, const TPoint& APoint,
                     bool ADansClient) {
    if (!FenetreValide(AFenetre)) return false;
    const HDROP depose =
        Deposes::Ajouter(std::make_shared<TDepose>(TDepose{AChemins, APoint, ADansClient}));
    SendMessage(AFenetre, WM_DROPFILES, static_cast<WPARAM>(ValeurDeHandle(depose)), 0);
    // A window that did not release the handle does not leak it.
    DragFinish(depose);
    return true;
}

bool AccepteFichiers(HWND AFenetre) {
    auto& filtres = Filtres();
    auto it = filtres.find(AFenetre);
    // An entry alone is not enough: its pointer is null once the peer has gone.
    return it != filtres.end() && it->second;
}

} // namespace plateforme
