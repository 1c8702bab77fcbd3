/*
 * Holds the class registration and the dialog's defaulted destructor, kept out of line.
 */
#include "administration/confighttp/KtSelecAvecMeilleureConfiguration.h"

KT_DEFINIR_CLASSE(TKtSelecAvecMeilleureConfiguration, TKtSelec)

TKtSelecAvecMeilleureConfiguration::~TKtSelecAvecMeilleureConfiguration() = default;
