/*
 * Supplies the out-of-line class definition that TDroit's KT_CLASSE declaration needs.
 */
#include "foundation/declarations/Droit.h"

KT_DEFINIR_CLASSE(TDroit, TObjetInterfacable)
