#pragma once
// The reading of a WS-Federation security token service's published metadata: the passive
// requestor endpoint, the claim types offered, sorted, and the signing certificates, in
// document order.

#include "administration/delegations/MetadataFederation.h"
#include "platform/rtl/Interfaces.h"

#include <vector>

class ICertificat;

class TInterpreteurMetadataWsFed {
public:
    using TResultatInterpretation = TResultatInterpretationMetadata;

    // Never raises: a failure gives scs_Erreur with what was found before it.
    static TResultatInterpretation Interpreter(const String& ANomFichier,
                                               const String& AUrlMetadata);
};
