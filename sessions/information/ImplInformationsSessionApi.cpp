#include "sessions/information/ImplInformationsSessionApi.h"

KT_DEFINIR_CLASSE(TInformationsSessionApi, TObjetInterfacable, IInformationsSessionApi)
