#pragma once
// What the readers and writers of federation metadata share: the namespaces and their
// prefixes, the fixed URNs, the selection of signing certificates, the sorting of claims and
// the key descriptor written for the service provider.

#include "foundation/declarations/Type_Claim.h"
#include "foundation/declarations/Type_StatutContactServeur.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <vector>

class ICertificat;
class IDocumentXml;
class IElementXml;
class INoeudXml;

// What the reading of a provider's metadata gives, for SAML and WS-Federation alike.
struct TResultatInterpretationMetadata {
    String UrlLogin;
    std::vector<TypeClaim> Claims;
    TypeStatutContactServeur ServeurWsFedContacte = scs_Inconnu;
    std::vector<Ref<ICertificat>> CertificatsSignature;
};

namespace MetadataFederation {

inline constexpr const Char* kNsMetadata = u"urn:oasis:names:tc:SAML:2.0:metadata";
inline constexpr const Char* kNsDsig = u"http://www.w3.org/2000/09/xmldsig#";
inline constexpr const Char* kNsAssertion = u"urn:oasis:names:tc:SAML:2.0:assertion";
inline constexpr const Char* kNsXsi = u"http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const Char* kNsFed = u"http://docs.oasis-open.org/wsfed/federation/200706";
inline constexpr const Char* kNsAdressage = u"http://www.w3.org/2005/08/addressing";
inline constexpr const Char* kNsAuth = u"http://docs.oasis-open.org/wsfed/authorization/200706";

inline constexpr const Char* kProtocoleSaml = u"urn:oasis:names:tc:SAML:2.0:protocol";
inline constexpr const Char* kLiaisonRedirection =
    u"urn:oasis:names:tc:SAML:2.0:bindings:HTTP-Redirect";
inline constexpr const Char* kLiaisonPost = u"urn:oasis:names:tc:SAML:2.0:bindings:HTTP-POST";

// "xmlns:p="uri"" declarations joined by one space.
String DeclarationsPrefixes(std::initializer_list<std::pair<const Char*, const Char*>> APrefixes);

// The certificates of "m:KeyDescriptor[@use="signing"]/dsig:KeyInfo/..." under the
// descriptor, in document order; raises when a text does not decode to a certificate.
void LireCertificatsSignature(const Ref<INoeudXml>& ADescripteur,
                              std::vector<Ref<ICertificat>>& ACertificats);

// By description, UTF-16 code units compared, smaller first.
void TrierClaims(std::vector<TypeClaim>& AClaims);

// KeyDescriptor use="encryption" with the certificate's DER bytes in Base64, CR LF every 76
// characters; the parent's first child, where the schema wants the keys.
void AjouterDescripteurCle(const Ref<IElementXml>& AParent, const Ref<ICertificat>& ACertificat);

// The SAML service provider's role descriptor under AParent: two AssertionConsumerService
// (Redirect, then POST) per URL, indexed from 0, only the first one default; the key
// descriptor when a certificate is given.
void AlimenterMetadataSaml(const Ref<IElementXml>& AParent, const std::vector<String>& AUrls,
                           const Ref<ICertificat>& ACertificat);

// The WS-Federation application service's role descriptor under AParent: one passive
// requestor endpoint per URL, the key descriptor when a certificate is given, and the claim
// types requested, one per non-empty URI (the element is written also without any).
void AlimenterMetadataWsFed(const Ref<IElementXml>& AParent, const std::vector<String>& AUrls,
                            const Ref<ICertificat>& ACertificat,
                            const std::vector<String>& AUrisAttributs);

} // namespace MetadataFederation
