#include "administration/servers/ActionServeurAdministre.h"

#include <utility>

KT_DEFINIR_CLASSE(TActionServeurAdministre, TAction)

TActionServeurAdministre::TActionServeurAdministre(TComponent* AOwner, int32_t AGroupIndex,
                                                   TNotifyEvent AMiseAJour, TNotifyEvent AExecution)
    : TAction(AOwner) {
    SetGroupIndex(AGroupIndex);
    OnUpdate = std::move(AMiseAJour);
    OnExecute = std::move(AExecution);
}
