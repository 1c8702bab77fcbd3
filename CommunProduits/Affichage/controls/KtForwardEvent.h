#pragma once
// Turns a procedure with captured state into a notify event (a menu item's or a control's
// OnClick): the procedure lives in a component of the chosen owner, so its captured state
// goes exactly when the owner does.

#include "platform/vcl/Composants.h"

#include <functional>

using TProcNotify = std::function<void(TObject* Sender)>;

class TForwardNotifyEvent : public TComponent {
    KT_CLASSE(TForwardNotifyEvent, TComponent)
public:
    TForwardNotifyEvent(TComponent* AOwner, TProcNotify AProc);

    void Executer(TObject* Sender);

private:
    TProcNotify FProc;
};

namespace KtForwardEvent {

// The event of a new TForwardNotifyEvent owned by AOwner; it must not be called once the
// owner is freed.
TNotifyEvent CreerNotifyEvent(TComponent* AOwner, TProcNotify AProc);

} // namespace KtForwardEvent
