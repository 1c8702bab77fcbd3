/*
 * Supplies the class definition of TQui, an abstract class.
 */
#include "foundation/declarations/Qui.h"

KT_DEFINIR_CLASSE(TQui, TObjetInterfacable)
