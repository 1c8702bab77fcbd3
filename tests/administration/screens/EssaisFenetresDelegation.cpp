#include "tests/administration/screens/EssaisFenetresDelegation.h"

KT_DEFINIR_CLASSE(essais::TFichesAideNotees, TObjetInterfacable, IMonsieurFiche)
