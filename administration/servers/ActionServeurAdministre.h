#pragma once
// An action of the server bar: the class library's action, made with the group index by which
// the bar and the menus place it (the class library's own, so that a menu reading any action
// reads this one).

#include "platform/vcl/ListesActions.h"

#include <cstdint>

class TActionServeurAdministre : public TAction {
    KT_CLASSE(TActionServeurAdministre, TAction)
public:
    TActionServeurAdministre(TComponent* AOwner, int32_t AGroupIndex, TNotifyEvent AMiseAJour,
                             TNotifyEvent AExecution);
};
