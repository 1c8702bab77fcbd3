/*
 * Supplies in one translation unit the class definitions of the two fakes the header declares.
 */
#include "tests/administration/delegations/EssaisDelegations.h"

KT_DEFINIR_CLASSE(essais_delegations::TGestionnaireEssai, TObjetInterfacable,
                  IGestionnaireMiseAjourFichiers)
KT_DEFINIR_CLASSE(essais_delegations::TEmplacementEssai, TObjetInterfacable,
                  IFournisseurEmplacement)
