#include "administration/servers/DefinitionServiceWindows.h"

#include <utility>

KT_DEFINIR_CLASSE(TDefinitionServiceWindows, TObjetInterfacable, IDefinitionServiceWindows)

TDefinitionServiceWindows::TDefinitionServiceWindows(plateforme::TDefinitionService ADefinition)
    : TObjetInterfacable(true), FDefinition(std::move(ADefinition)) {}
