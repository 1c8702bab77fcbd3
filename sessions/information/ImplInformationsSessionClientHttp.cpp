#include "sessions/information/ImplInformationsSessionClientHttp.h"

KT_DEFINIR_CLASSE(TInformationsSessionClientHttp, TObjetInterfacable,
                  IInformationsSessionClientHttp)
