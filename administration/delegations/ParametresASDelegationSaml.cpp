/*
 * Defines the SAML description as serialisable, complementary text included through its parent.
 */
#include "administration/delegations/ParametresASDelegationSaml.h"

KT_DEFINIR_OBJET_SERIALISABLE(TDelegationSamlAS, TDelegationAvecInfoComplementaireAS,
                              IDelegationSamlAS)
