/*
 * Defines the WS-Federation description as serialisable, over the parent with text.
 */
#include "administration/delegations/ParametresASDelegationWsFed.h"

KT_DEFINIR_OBJET_SERIALISABLE(TDelegationWsFedAS, TDelegationAvecInfoComplementaireAS,
                              IDelegationWsFedAS)
