/*
 * Defines the EduConnect description as serialisable, directly under the common base.
 */
#include "administration/delegations/ParametresASDelegationEduConnect.h"

KT_DEFINIR_OBJET_SERIALISABLE(TDelegationEduConnectAS, TDelegationAuthentificationAS,
                              IDelegationEduConnectAS)
