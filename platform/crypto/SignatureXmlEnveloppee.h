#pragma once
// The check of a document's enveloped XML signature against one trusted certificate: the
// signature is a child of the document element and covers the whole of it (reference "" or
// "#" + its ID), with exclusive canonicalisation, RSA over SHA-1, SHA-256 or SHA-512. A
// document that signs only a part of itself is refused, so that no unsigned content rides
// beside a signed one.

#include "platform/crypto/Certificats.h"
#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <vector>

namespace plateforme {

// True when the signature holds and was made with the certificate's key; otherwise false
// with the reason in AErreur. The bytes are parsed without DTD, entity or network.
bool VerifierSignatureXmlEnveloppee(const std::vector<uint8_t>& ADocument, PCCERT_CONTEXT AAncre,
                                    String& AErreur);

} // namespace plateforme
