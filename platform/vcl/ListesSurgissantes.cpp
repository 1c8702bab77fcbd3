#include "platform/vcl/ListesSurgissantes.h"

#include "platform/vcl/ZonesListe.h"

#include <QListWidget>

void plateforme::RendreListeSurgissante(TCustomListBox& AListe) {
    QListWidget* w = AListe.Liste();
    // A tool-tip window: shown without an activation on every platform, the offscreen one
    // included, so the edit beside it keeps the keyboard.
    w->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setFocusPolicy(Qt::NoFocus);
}
