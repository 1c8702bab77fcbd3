/*
 * Checks that an XML document was signed as a whole by the key of one given certificate. The bytes
 * are parsed into a libxml2 tree, the signature's parts are located and its algorithms matched
 * against short lists. Two computations follow: the digest of the canonical document without its
 * signature is compared with the signed digest, then the canonical SignedInfo is verified with the
 * certificate's key. Both are needed, since the first ties the content to SignedInfo and the
 * second ties SignedInfo to the key. The small helpers accept null nodes, so a missing element
 * surfaces as an empty value that a later test refuses.
 */
#include "platform/crypto/SignatureXmlEnveloppee.h"

#include "platform/rtl/Base64.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <cstring>
#include <memory>
#include <string>

namespace plateforme {

namespace {

constexpr const char* kNsDsig = "http://www.w3.org/2000/09/xmldsig#";
constexpr const char* kExcC14n = "http://www.w3.org/2001/10/xml-exc-c14n#";
constexpr const char* kEnveloppee = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";

// Deleter for the parsed tree, so that each early return of the verification frees it. The node
// pointers taken from the tree are borrowed and die with it.
struct LibererDoc {
    void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};

// The namespace URI is compared and not the prefix, so "ds:Signature" and a "Signature" under a
// default namespace match alike.
bool EstDsig(xmlNodePtr n, const char* ANom) {
    return n && n->type == XML_ELEMENT_NODE && n->ns && n->ns->href &&
           std::strcmp(reinterpret_cast<const char*>(n->ns->href), kNsDsig) == 0 &&
           std::strcmp(reinterpret_cast<const char*>(n->name), ANom) == 0;
}

// Looks at direct children and returns the first match. A null parent gives null, which lets
// callers chain lookups without a test between them.
xmlNodePtr Fils(xmlNodePtr AParent, const char* ANom) {
    for (xmlNodePtr n = AParent ? AParent->children : nullptr; n; n = n->next)
        if (EstDsig(n, ANom)) return n;
    return nullptr;
}

// An absent attribute and an empty one both come back as "", so a caller that must tell them apart
// cannot do so here. The libxml2 copy is freed before returning.
std::string Attribut(xmlNodePtr n, const char* ANom) {
    xmlChar* v = xmlGetProp(n, BAD_CAST ANom);
    std::string r = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return r;
}

// A null node gives "", which lets a missing DigestValue or SignatureValue reach the decoding step
// as empty text.
std::string Texte(xmlNodePtr n) {
    xmlChar* v = xmlNodeGetContent(n);
    std::string r = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return r;
}

// The part of the tree canonicalised: a subtree, less another one (the signature).
struct Selection {
    xmlNodePtr Dedans;
    xmlNodePtr Exclu;
};

// A node counts as lying under itself, so the root of a selection is part of it and the root of an
// exclusion is left out too.
bool Sous(xmlNodePtr n, xmlNodePtr AAncetre) {
    for (; n; n = n->parent)
        if (n == AAncetre) return true;
    return false;
}

// The callback libxml2 asks for each node while canonicalising; 1 keeps the node in the output, 0
// drops it.
int Visible(void* AUtilisateur, xmlNodePtr ANoeud, xmlNodePtr AParent) {
    const auto* s = static_cast<const Selection*>(AUtilisateur);
    // A namespace declaration is an xmlNs and has no parent link to climb, so its visibility is
    // that of the element carrying it.
    xmlNodePtr n = ANoeud->type == XML_NAMESPACE_DECL ? AParent : ANoeud;
    if (!n) return 0;
    if (n->type == XML_COMMENT_NODE) return 0;
    return Sous(n, s->Dedans) && !(s->Exclu && Sous(n, s->Exclu)) ? 1 : 0;
}

// Writes the exclusive canonical form of the selected nodes to ASortie, which is left untouched on
// failure. APrefixes is a space-separated list of prefixes to be treated as in inclusive
// canonicalisation.
bool Canoniser(xmlDocPtr ADoc, const Selection& ASelection, const std::string& APrefixes,
               std::string& ASortie) {
    std::vector<std::string> prefixes;
    // Repeated spaces yield no empty prefix: for "ds  xs", i goes 0, 3, 4, 7 and the list receives
    // "ds" and then "xs".
    for (size_t i = 0; i < APrefixes.size();) {
        size_t fin = APrefixes.find(' ', i);
        if (fin == std::string::npos) fin = APrefixes.size();
        if (fin > i) prefixes.push_back(APrefixes.substr(i, fin - i));
        i = fin + 1;
    }
    // The pointers are taken once the vector of strings is complete, because its growth could move
    // them. libxml2 expects the list to end with a null.
    std::vector<xmlChar*> liste;
    for (std::string& p : prefixes)
        liste.push_back(BAD_CAST p.data());
    liste.push_back(nullptr);
    xmlOutputBufferPtr tampon = xmlAllocOutputBuffer(nullptr);
    if (!tampon) return false;
    const int r =
        xmlC14NExecute(ADoc, &Visible, const_cast<Selection*>(&ASelection), XML_C14N_EXCLUSIVE_1_0,
                       prefixes.empty() ? nullptr : liste.data(), 0, tampon);
    if (r >= 0) {
        const xmlChar* contenu = xmlOutputBufferGetContent(tampon);
        // Copied before the close below, which frees the buffer's content.
        ASortie.assign(reinterpret_cast<const char*>(contenu), xmlOutputBufferGetSize(tampon));
    }
    xmlOutputBufferClose(tampon);
    return r >= 0;
}

// An unlisted URI gives null, which the caller must treat as a refusal.
const EVP_MD* Condensat(const std::string& AUri) {
    if (AUri == "http://www.w3.org/2000/09/xmldsig#sha1") return EVP_sha1();
    if (AUri == "http://www.w3.org/2001/04/xmlenc#sha256") return EVP_sha256();
    if (AUri == "http://www.w3.org/2001/04/xmlenc#sha512") return EVP_sha512();
    return nullptr;
}

const EVP_MD* CondensatSignature(const std::string& AUri) {
    if (AUri == "http://www.w3.org/2000/09/xmldsig#rsa-sha1") return EVP_sha1();
    if (AUri == "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256") return EVP_sha256();
    if (AUri == "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512") return EVP_sha512();
    return nullptr;
}

bool Decoder(const std::string& ATexte, std::vector<uint8_t>& AOctets) {
    return DecoderBase64(DeUtf8(ATexte), AOctets);
}

bool Echec(String& AErreur, const char16_t* AMessage) {
    AErreur = AMessage;
    return false;
}

// The prefixes of the InclusiveNamespaces of a canonicalisation element.
std::string PrefixesInclus(xmlNodePtr AMethode) {
    // Matched by local name alone: this element belongs to the canonicalisation namespace, so
    // Fils, which looks for signature elements, would not find it.
    for (xmlNodePtr n = AMethode ? AMethode->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE &&
            std::strcmp(reinterpret_cast<const char*>(n->name), "InclusiveNamespaces") == 0)
            return Attribut(n, "PrefixList");
    return {};
}

} // namespace

bool VerifierSignatureXmlEnveloppee(const std::vector<uint8_t>& ADocument, PCCERT_CONTEXT AAncre,
                                    String& AErreur) {
    if (!AAncre) return Echec(AErreur, u"aucun certificat de confiance");
    // xmlReadMemory takes its length as an int.
    if (ADocument.size() > static_cast<size_t>(INT32_MAX))
        return Echec(AErreur, u"document trop grand");
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, LibererDoc> doc(
        xmlReadMemory(reinterpret_cast<const char*>(ADocument.data()),
                      static_cast<int>(ADocument.size()), nullptr, nullptr, options));
    if (!doc) return Echec(AErreur, u"document XML incorrect");
    // A DTD could declare the ID attributes or entities the signature would then depend on.
    if (doc->intSubset || doc->extSubset) return Echec(AErreur, u"DTD refusée");
    xmlNodePtr racine = xmlDocGetRootElement(doc.get());
    xmlNodePtr signature = Fils(racine, "Signature");
    if (!signature) return Echec(AErreur, u"document non signé");
    xmlNodePtr infos = Fils(signature, "SignedInfo");
    xmlNodePtr canonisation = Fils(infos, "CanonicalizationMethod");
    xmlNodePtr methode = Fils(infos, "SignatureMethod");
    xmlNodePtr reference = Fils(infos, "Reference");
    if (!canonisation || !methode || !reference) return Echec(AErreur, u"signature incomplète");
    // One digest is compared below, so a second reference would go unchecked.
    for (xmlNodePtr n = reference->next; n; n = n->next)
        if (EstDsig(n, "Reference")) return Echec(AErreur, u"plusieurs références signées");
    if (Attribut(canonisation, "Algorithm") != kExcC14n)
        return Echec(AErreur, u"canonisation non prise en charge");
    const EVP_MD* mdSignature = CondensatSignature(Attribut(methode, "Algorithm"));
    if (!mdSignature) return Echec(AErreur, u"algorithme de signature non pris en charge");

    // The reference must be the whole document element.
    const std::string uri = Attribut(reference, "URI");
    // With ID="a1" the URI must be "#a1". The test for an empty ID keeps a bare "#" from matching
    // a root that has none.
    if (!uri.empty()) {
        const std::string id = Attribut(racine, "ID");
        if (uri != "#" + id || id.empty())
            return Echec(AErreur, u"la signature ne couvre pas tout le document");
    }
    bool enveloppee = false;
    std::string prefixesReference;
    bool canoniseeReference = false;
    // The walk covers every element sibling from the first Transform on, skipping text between
    // them. An unknown algorithm is refused because it would change the bytes that were digested.
    for (xmlNodePtr t = Fils(Fils(reference, "Transforms"), "Transform"); t; t = t->next) {
        if (t->type != XML_ELEMENT_NODE) continue;
        const std::string algo = Attribut(t, "Algorithm");
        if (algo == kEnveloppee) {
            enveloppee = true;
        } else if (algo == kExcC14n) {
            canoniseeReference = true;
            prefixesReference = PrefixesInclus(t);
        } else {
            return Echec(AErreur, u"transformation non prise en charge");
        }
    }
    if (!enveloppee || !canoniseeReference)
        return Echec(AErreur, u"transformations non prises en charge");
    const EVP_MD* mdReference = Condensat(Attribut(Fils(reference, "DigestMethod"), "Algorithm"));
    if (!mdReference) return Echec(AErreur, u"condensat non pris en charge");

    std::string octetsDocument;
    // The signature is excluded because the digest it carries was computed over the document
    // without it.
    if (!Canoniser(doc.get(), {racine, signature}, prefixesReference, octetsDocument))
        return Echec(AErreur, u"canonisation impossible");
    uint8_t condensat[EVP_MAX_MD_SIZE];
    unsigned int tailleCondensat = 0;
    std::vector<uint8_t> attendu;
    // Sizes are compared before the bytes, so memcmp reads no further than the decoded value.
    if (!EVP_Digest(octetsDocument.data(), octetsDocument.size(), condensat, &tailleCondensat,
                    mdReference, nullptr) ||
        !Decoder(Texte(Fils(reference, "DigestValue")), attendu) ||
        attendu.size() != tailleCondensat ||
        std::memcmp(attendu.data(), condensat, tailleCondensat) != 0)
        return Echec(AErreur, u"le document a changé depuis sa signature");

    std::string octetsInfos;
    // SignedInfo is canonicalised inside the full tree, so that namespaces declared on its
    // ancestors are still found.
    if (!Canoniser(doc.get(), {infos, nullptr}, PrefixesInclus(canonisation), octetsInfos))
        return Echec(AErreur, u"canonisation impossible");
    std::vector<uint8_t> valeur;
    if (!Decoder(Texte(Fils(signature, "SignatureValue")), valeur))
        return Echec(AErreur, u"valeur de signature illisible");
    // The key comes from the caller's certificate; a KeyInfo in the document is not consulted. It
    // is borrowed and must not be freed here.
    EVP_PKEY* cle = X509_get0_pubkey(X509DuContexte(AAncre));
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // Success is exactly 1: OpenSSL reports a bad signature as 0 and other errors may be negative.
    const bool bonne = cle && ctx &&
                       EVP_DigestVerifyInit(ctx, nullptr, mdSignature, nullptr, cle) == 1 &&
                       EVP_DigestVerify(ctx, valeur.data(), valeur.size(),
                                        reinterpret_cast<const uint8_t*>(octetsInfos.data()),
                                        octetsInfos.size()) == 1;
    EVP_MD_CTX_free(ctx);
    if (!bonne) return Echec(AErreur, u"signature non faite par le certificat de confiance");
    AErreur.clear();
    return true;
}

} // namespace plateforme
