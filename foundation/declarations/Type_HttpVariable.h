#pragma once
// The kinds of values that the HTTP server's settings hold. The kinds no longer used keep their
// places: the ordinals travel.

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeHttpVariable : uint8_t {
    TypeHttpCategorie,
    TypeHttpCardinal,
    TypeHttpBoolean,
    TypeHttpString,
    TypeHttpColor,
    TypeHttpAlignment_Inutilise,
    TypeHttpFontStyles_Inutilise,
    TypeHttpDateTime,
    TypeHttpDomaine,
    TypeHttpTraduction,
    TypeHttpNote,
    TypeHttpEnsembleCardinal,
    _TypeHttpLongNote_Inutilise,
    TypeHttpDouble,
    TypeHttpArrondi,
    TypeHttpEnsemble,
    TypeHttpIP,
    TypeHttpUrl,
    TypeHttpSetOf_MrFiche,
    _TypeHttpDoubleNote_Inutilise,
    TypeHttpInteger,
    TypeHttpHtml,
    _TypeHttpJSON_Inutilise,
    TypeHttpChaineBrute,
    TypeHttpElement,
    TypeHttpFichierBase64,
    TypeHttpEnsembleNombre,
    TypeHttpHtmlSafe,
};
KT_INFOS_ENUMERATION(TypeHttpVariable, TypeHttpCategorie, TypeHttpCardinal, TypeHttpBoolean,
                     TypeHttpString, TypeHttpColor, TypeHttpAlignment_Inutilise,
                     TypeHttpFontStyles_Inutilise, TypeHttpDateTime, TypeHttpDomaine,
                     TypeHttpTraduction, TypeHttpNote, TypeHttpEnsembleCardinal,
                     _TypeHttpLongNote_Inutilise, TypeHttpDouble, TypeHttpArrondi, TypeHttpEnsemble,
                     TypeHttpIP, TypeHttpUrl, TypeHttpSetOf_MrFiche, _TypeHttpDoubleNote_Inutilise,
                     TypeHttpInteger, TypeHttpHtml, _TypeHttpJSON_Inutilise, TypeHttpChaineBrute,
                     TypeHttpElement, TypeHttpFichierBase64, TypeHttpEnsembleNombre,
                     TypeHttpHtmlSafe)
