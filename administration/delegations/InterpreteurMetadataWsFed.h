#pragma once
// The reading of a WS-Federation security token service's published metadata: the passive
// requestor endpoint, the claim types offered, sorted, and the signing certificates, in
// document order.

#include "foundation/declarations/Type_Claim.h"
#include "foundation/declarations/Type_StatutContactServeur.h"
#include "platform/rtl/Interfaces.h"

#include <vector>

class ICertificat;

class TInterpreteurMetadataWsFed {
public:
    struct TResultatInterpretation {
        String UrlLogin;
        std::vector<TypeClaim> Claims;
        TypeStatutContactServeur ServeurWsFedContacte = scs_Inconnu;
        std::vector<Ref<ICertificat>> CertificatsSignature;
    };

    // Never raises: a failure gives scs_Erreur with what was found before it.
    static TResultatInterpretation Interpreter(const String& ANomFichier,
                                               const String& AUrlMetadata);
};
