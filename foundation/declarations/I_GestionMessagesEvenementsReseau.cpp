#include "foundation/declarations/I_GestionMessagesEvenementsReseau.h"
