#pragma once
// The reading of a SAML identity provider's published metadata: the login URL (single sign-on
// service, HTTP-Redirect binding), the attributes offered, sorted, and the signing
// certificates, in document order.

#include "administration/delegations/MetadataFederation.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Interfaces.h"

#include <vector>

class ICertificat;

extern const TChaineRessource RS_ErreurLectureXML; // "Erreur Lecture Fichier XML"

class TInterpreteurMetadataSaml {
public:
    using TResultatInterpretation = TResultatInterpretationMetadata;

    // Never raises: a failure gives scs_Erreur with what was found before it.
    static TResultatInterpretation Interpreter(const String& ANomFichier,
                                               const String& AUrlMetadata);
    // The same, when the provider's metadata must carry an enveloped signature made with the
    // trusted certificate over the whole document: nothing is read from a document whose
    // signature is missing or does not hold (scs_Erreur). A null certificate checks nothing.
    static TResultatInterpretation Interpreter(const String& ANomFichier,
                                               const String& AUrlMetadata,
                                               const Ref<ICertificat>& AAncreConfiance);
};
