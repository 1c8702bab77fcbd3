#pragma once
// The event of a change of the windows' colour set; the skin service recolours the ordinary
// windows when it is fired through the application's multicast invoker of this type.

#include "foundation/declarations/TypeJeuCouleur.h"
#include "platform/rtl/PtrMethode.h"

KT_TYPE_PTR_METHODE(TJeuCouleursFenetreChangeEvent, void(const TJeuxCouleurs& AJeuxCouleurs))
