#pragma once
// An action of the server bar: the class library's action with the group index by which the
// bar places it.

#include "platform/vcl/ListesActions.h"

#include <cstdint>

class TActionServeurAdministre : public TAction {
    KT_CLASSE(TActionServeurAdministre, TAction)
public:
    TActionServeurAdministre(TComponent* AOwner, int32_t AGroupIndex, TNotifyEvent AMiseAJour,
                             TNotifyEvent AExecution);

    int32_t GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int32_t AValeur) { FGroupIndex = AValeur; }

private:
    int32_t FGroupIndex;
};
