/*
 * Defines the class that the header declares with KT_CLASSE.
 */
#include "tests/lists/statistics/StatistiquesEssai.h"

namespace essais {

KT_DEFINIR_CLASSE(TSourceStatsEssai, TGenStatsObjectListe)

} // namespace essais
