/*
 * Gives the deferred treatments their common base, which here just keeps its name.
 */
#include "application/I_GestionTraitementDiffere.h"

#include <utility>

KT_DEFINIR_CLASSE(TTraitementDiffere, TObjetInterfacable, ITraitementDiffere)

TTraitementDiffere::TTraitementDiffere(String ANom)
    : TObjetInterfacable(true), FNom(std::move(ANom)) {}
