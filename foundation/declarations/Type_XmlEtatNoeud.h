#pragma once
// The change state of a node of an XML document being edited.

#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeXmlEtatNoeud : uint8_t {
    XmlEtatNoeud_Aucun,
    XmlEtatNoeud_Creation,
    XmlEtatNoeud_Modification,
    XmlEtatNoeud_Suppression,
    XmlEtatNoeud_FilsModification,
};
KT_INFOS_ENUMERATION(TypeXmlEtatNoeud, XmlEtatNoeud_Aucun, XmlEtatNoeud_Creation,
                     XmlEtatNoeud_Modification, XmlEtatNoeud_Suppression,
                     XmlEtatNoeud_FilsModification)

using ListeXmlEtatNoeud = Ensemble<TypeXmlEtatNoeud>;
