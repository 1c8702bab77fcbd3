#include "platform/vcl/ListesSurgissantes.h"

#include "platform/vcl/ZonesListe.h"

#include <QListWidget>

namespace {

void RendreSurgissant(QWidget* w) {
    // A tool-tip window: shown without an activation on every platform, the offscreen one
    // included, so the edit beside it keeps the keyboard.
    w->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setFocusPolicy(Qt::NoFocus);
}

// The peer of any windowed control, through its class.
struct TAccesPair : TWinControl {
    static QWidget* Pair(TWinControl& AControle) { return (AControle.*(&TAccesPair::Widget))(); }
};

} // namespace

void plateforme::RendreListeSurgissante(TCustomListBox& AListe) {
    RendreSurgissant(AListe.Liste());
}

void plateforme::RendreControleSurgissant(TWinControl& AControle) {
    RendreSurgissant(TAccesPair::Pair(AControle));
}
