/*
 * Defines the CAS description as serialisable, with its parent and interface.
 */
#include "administration/delegations/ParametresASDelegationCAS.h"

KT_DEFINIR_OBJET_SERIALISABLE(TDelegationCASAS, TDelegationAvecInfoComplementaireAS,
                              IDelegationCASAS)
