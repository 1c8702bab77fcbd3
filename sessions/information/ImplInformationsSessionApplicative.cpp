#include "sessions/information/ImplInformationsSessionApplicative.h"

KT_DEFINIR_CLASSE(TInformationsSessionApplicative, TObjetInterfacable,
                  IInformationsSessionApplicative)
