#include "lists/statistics/StatistiquesListe.h"

KT_DEFINIR_CLASSE(TGenStatsObject, TObjetInterfacable)

TGenStatsObject::TGenStatsObject() : TObjetInterfacable(true) {}

TGenStatsObject::~TGenStatsObject() = default;
