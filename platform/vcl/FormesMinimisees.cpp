/*
 * Tells whether a form is minimised, asking for its widget only once one is allocated; the main
 * form takes the same path, null included.
 */
#include "platform/vcl/FormesMinimisees.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"

#include <QWidget>

bool FormeMinimisee(const TCustomForm* AForme) {
    if (AForme == nullptr) return false;
    if (!AForme->WidgetAllocated()) return AForme->WindowState() == wsMinimized;
    return const_cast<TCustomForm*>(AForme)->Widget()->isMinimized();
}

bool FormePrincipaleMinimisee() {
    return Application != nullptr && FormeMinimisee(Application->MainForm());
}
