/*
 * Supplies the class definitions of the option attributes, whose methods are inline.
 */
#include "foundation/declarations/OptionsDynamiques.h"

KT_DEFINIR_CLASSE(DeclOption, TCustomAttribute)
KT_DEFINIR_CLASSE(DeclNomOptions, DeclOption)
KT_DEFINIR_CLASSE(DeclOptionSecrete, TCustomAttribute)
