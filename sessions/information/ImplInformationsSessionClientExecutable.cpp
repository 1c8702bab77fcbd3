#include "sessions/information/ImplInformationsSessionClientExecutable.h"

KT_DEFINIR_CLASSE(TInformationsSessionClientExecutable, TObjetInterfacable,
                  IInformationsSessionClientExecutable)

void TInformationsSessionClientExecutable::DefinirPasserelle(const TGUID& AIdentifiant) {
    FConnexionDirecte = true;
    FIdentifiantPasserelle = AIdentifiant;
}
