/*
 * Checks both directions of federation metadata, for SAML and for WS-Federation. The readers get a
 * file, the URL it stands for and, in one SAML test, a trusted certificate; their result carries a
 * status, a login URL, claims and signing certificates, compared with fixed documents or with
 * small ones built in tables. The writers fill an EntityDescriptor that the test creates, and the
 * serialised file is then queried with xmllint. openssl, xmllint and xmlsec1 act as independent
 * judges, so these tests need the tools installed. Table cases write to the same file name in the
 * test's folder, so each one must write its document before reading it.
 */
#include "administration/delegations/InterpreteurMetadataSaml.h"
#include "administration/delegations/InterpreteurMetadataWsFed.h"
#include "administration/delegations/MetadataFederation.h"
#include "platform/rtl/DomXml.h"
#include "tests/support/Outils.h"
#include "tests/support/Xmllint.h"
#include "windows/Certificat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MetadataFederation;
using plateforme::DeUtf8;
using plateforme::EnUtf8;
using Resultat = TInterpreteurMetadataSaml::TResultatInterpretation;

namespace {

// ANom carries its extension here, whereas DerOpenssl takes a bare name and adds ".pem" itself;
// mixing the two conventions gives a path that does not exist.
std::string Donnee(const std::string& ANom) {
    return essais::CheminSourceEssai("administration/delegations/donnees/" + ANom);
}

// The X.500 form keeps the attribute type in front of the value, which is why the expected
// subjects below begin with "CN=".
std::string Sujet(const Ref<ICertificat>& ACertificat) {
    return EnUtf8(ACertificat->NomSujet(plateforme::CERT_X500_NAME_STR));
}

// The DER bytes of a PEM certificate of the data, as openssl gives them.
std::vector<uint8_t> DerOpenssl(const std::string& ANom) {
    const std::string dossier = essais::DossierDuTestEnCours();
    // The command runs inside the test's folder, so the relative output name lands where the next
    // step reads it. The input path is quoted because the source tree may sit under a directory
    // with spaces. EXPECT is used since a gtest ASSERT cannot appear in a function that returns a
    // value.
    EXPECT_TRUE(essais::ExecuterDans(dossier, "openssl x509 -in '" + Donnee(ANom + ".pem") +
                                                  "' -outform DER -out " + ANom + ".der"));
    const std::string der = essais::LireFichier(dossier + "/" + ANom + ".der");
    return {der.begin(), der.end()};
}

// Copies the encoded bytes by pointer and length, so the vector stays valid whatever becomes of
// the context. DER is binary and may hold zero bytes, hence the explicit length. Comparing these
// bytes with DerOpenssl proves that two certificates are identical, which equal subjects would
// not.
std::vector<uint8_t> Der(const Ref<ICertificat>& ACertificat) {
    plateforme::PCCERT_CONTEXT c = ACertificat->Contexte(false);
    return {c->pbCertEncoded, c->pbCertEncoded + c->cbCertEncoded};
}

} // namespace

// The signed metadata of the data: the Redirect location (not the POST one listed first), the
// attributes sorted by ordinal comparison, and only the keys marked for signing, in document
// order; the signature's own certificate and the key without use are not taken.
TEST(InterpreteurMetadataSaml, LitLesMetadataSigneesDuFournisseur) {
    const Resultat r = TInterpreteurMetadataSaml::Interpreter(
        DeUtf8(Donnee("idp-saml.xml")), u"https://idp.essai.invalid/metadata");
    EXPECT_EQ(r.ServeurWsFedContacte, scs_Contacte);
    EXPECT_EQ(EnUtf8(r.UrlLogin), "https://idp.essai.invalid/sso/redirection");
    // The sizes are asserted rather than expected, so a wrong count stops the test here; for the
    // certificates below this also protects the indexing of elements 0 and 1.
    ASSERT_EQ(r.Claims.size(), 3u);
    std::vector<std::string> ordre;
    for (const TypeClaim& c : r.Claims)
        ordre.push_back(EnUtf8(c.Description) + "=" + EnUtf8(c.Uri));
    // Ordinal order puts capitals before small letters: "B" (0x42) comes before "a" (0x61) and "b"
    // (0x62). A sort that ignores case would place "a" first and fail here.
    EXPECT_EQ(ordre, (std::vector<std::string>{"B=urn:essai:B", "a=urn:essai:a", "b=urn:essai:b"}));
    ASSERT_EQ(r.CertificatsSignature.size(), 2u);
    EXPECT_EQ(Sujet(r.CertificatsSignature[0]), "CN=idp-signature.essai.invalid");
    // The subject plays no part in the selection: a certificate named for encryption is expected
    // in the signing list because its key is marked for signing.
    EXPECT_EQ(Sujet(r.CertificatsSignature[1]), "CN=idp-chiffrement.essai.invalid");
    EXPECT_EQ(Der(r.CertificatsSignature[0]), DerOpenssl("signature"));
    EXPECT_EQ(Der(r.CertificatsSignature[1]), DerOpenssl("chiffrement"));
}

TEST(InterpreteurMetadataSaml, SansFichierNiUrlRienNEstLu) {
    // With neither file nor URL there is no provider to contact, so the status stays unknown
    // instead of becoming an error. The loop below gives a URL, and the same lack of a file then
    // counts as a failure.
    const Resultat r = TInterpreteurMetadataSaml::Interpreter(u"", u"");
    EXPECT_EQ(r.ServeurWsFedContacte, scs_Inconnu);
    // A URL with an empty or missing file: the provider could not be read.
    const std::string absent = essais::DossierDuTestEnCours() + "/absent.xml";
    for (const String& fichier : {String(), DeUtf8(absent)}) {
        const Resultat e = TInterpreteurMetadataSaml::Interpreter(fichier, u"https://idp/meta");
        EXPECT_EQ(e.ServeurWsFedContacte, scs_Erreur);
        EXPECT_TRUE(e.UrlLogin.empty());
    }
}

// Small documents, each showing one rule of the selection or one failure; what was read before
// a failure stays.
TEST(InterpreteurMetadataSaml, CasDeSelectionEtDEchec) {
    // Namespace declarations spliced into the root's start tag of most cases, so that the md, ds
    // and saml prefixes of the fragments resolve.
    const std::string md = "xmlns:md=\"urn:oasis:names:tc:SAML:2.0:metadata\" "
                           "xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" "
                           "xmlns:saml=\"urn:oasis:names:tc:SAML:2.0:assertion\"";
    const std::string redirection =
        "<md:SingleSignOnService Binding=\"urn:oasis:names:tc:SAML:2.0:bindings:HTTP-Redirect\" "
        "Location=\"https://idp/sso\"/>";
    const std::string p20 = "urn:oasis:names:tc:SAML:2.0:protocol";
    // One document and what must come out of it. The url and claims fields are checked for
    // failures too, because they record what had been gathered before the error.
    struct Cas {
        const char* nom;
        std::string xml;
        TypeStatutContactServeur statut;
        const char* url;
        size_t claims;
    };
    // A well-formed document with no usable descriptor is not an error: it gives scs_Contacte and
    // an empty URL. The protocol attribute is a space-separated list compared with case, so "urn:x
    // " followed by the 2.0 URI matches while "URN:oasis..." does not. In the bad certificate case
    // the key precedes the endpoint in the document, yet the URL is expected, so the address has
    // to be taken before the certificates are decoded. In the attribute case "urn:a" is kept and
    // "urn:b", lacking a FriendlyName, raises the error: one claim remains.
    const std::vector<Cas> cas = {
        {"SAML 1.1 seulement",
         "<md:EntityDescriptor " + md + "><md:IDPSSODescriptor protocolSupportEnumeration=\"" +
             "urn:oasis:names:tc:SAML:1.1:protocol\">" + redirection +
             "</md:IDPSSODescriptor></md:EntityDescriptor>",
         scs_Contacte, "", 0},
        {"le second descripteur est en SAML 2.0",
         "<md:EntityDescriptor " + md +
             "><md:IDPSSODescriptor protocolSupportEnumeration=\"urn:x\"/>"
             "<md:IDPSSODescriptor protocolSupportEnumeration=\"urn:x " +
             p20 + "\">" + redirection + "</md:IDPSSODescriptor></md:EntityDescriptor>",
         scs_Contacte, "https://idp/sso", 0},
        {"la casse du protocole compte",
         "<md:EntityDescriptor " + md + "><md:IDPSSODescriptor protocolSupportEnumeration=\"" +
             "URN:oasis:names:tc:SAML:2.0:protocol\">" + redirection +
             "</md:IDPSSODescriptor></md:EntityDescriptor>",
         scs_Contacte, "", 0},
        {"racine EntitiesDescriptor",
         "<md:EntitiesDescriptor " + md + "><md:EntityDescriptor><md:IDPSSODescriptor " +
             "protocolSupportEnumeration=\"" + p20 + "\">" + redirection +
             "</md:IDPSSODescriptor></md:EntityDescriptor></md:EntitiesDescriptor>",
         scs_Contacte, "", 0},
        {"un espace de noms d'un autre format",
         "<md:EntityDescriptor xmlns:md=\"urn:autre\"><md:IDPSSODescriptor "
         "protocolSupportEnumeration=\"" +
             p20 + "\"/></md:EntityDescriptor>",
         scs_Contacte, "", 0},
        {"un certificat qui n'en est pas un",
         "<md:EntityDescriptor " + md + "><md:IDPSSODescriptor protocolSupportEnumeration=\"" +
             p20 + "\"><md:KeyDescriptor use=\"signing\"><ds:KeyInfo><ds:X509Data>" +
             "<ds:X509Certificate>AAECAw==</ds:X509Certificate></ds:X509Data></ds:KeyInfo>" +
             "</md:KeyDescriptor>" + redirection + "</md:IDPSSODescriptor></md:EntityDescriptor>",
         scs_Erreur, "https://idp/sso", 0},
        {"un attribut sans nom convivial",
         "<md:EntityDescriptor " + md + "><md:IDPSSODescriptor protocolSupportEnumeration=\"" +
             p20 + "\">" + redirection +
             "<saml:Attribute Name=\"urn:a\" FriendlyName=\"a\"/><saml:Attribute Name=\"urn:b\"/>" +
             "</md:IDPSSODescriptor></md:EntityDescriptor>",
         scs_Erreur, "https://idp/sso", 1},
        {"un document mal formé", "<md:EntityDescriptor " + md + ">", scs_Erreur, "", 0},
        // Never fetched nor expanded: the parser refuses a document that declares entities.
        {"une entité externe",
         "<!DOCTYPE md:EntityDescriptor [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>"
         "<md:EntityDescriptor " +
             md + "><md:IDPSSODescriptor protocolSupportEnumeration=\"" + p20 +
             "\"><md:SingleSignOnService Binding=\"urn:oasis:names:tc:SAML:2.0:bindings:HTTP-"
             "Redirect\" Location=\"&e;\"/></md:IDPSSODescriptor></md:EntityDescriptor>",
         scs_Erreur, "", 0},
    };
    const std::string dossier = essais::DossierDuTestEnCours();
    for (const Cas& c : cas) {
        // The cases share one test and one file name, so the trace is what tells which document a
        // failed expectation belongs to.
        SCOPED_TRACE(c.nom);
        const std::string fichier = dossier + "/metadata.xml";
        essais::EcrireFichier(fichier, c.xml);
        const Resultat r = TInterpreteurMetadataSaml::Interpreter(DeUtf8(fichier), u"https://idp");
        EXPECT_EQ(r.ServeurWsFedContacte, c.statut);
        EXPECT_EQ(EnUtf8(r.UrlLogin), c.url);
        EXPECT_EQ(r.Claims.size(), c.claims);
        // Holds for every row, including the one whose certificate cannot be decoded: a failed key
        // must not leave an entry in the list.
        EXPECT_TRUE(r.CertificatsSignature.empty());
    }
}

namespace {

// An EntityDescriptor holding the service provider's descriptor, written to a file.
std::string EcrireMetadataFournisseurService(const std::vector<String>& AUrls,
                                             const Ref<ICertificat>& ACertificat) {
    Ref<IDocumentXml> doc = plateforme::NouveauDocumentXml();
    Ref<IElementXml> racine = doc->CreerElementNS(kNsMetadata, u"EntityDescriptor");
    doc->AffecterRacineDocument(racine);
    // The SAML metadata schema requires entityID on the root. The test sets it because the writer
    // under test receives an existing root and adds the descriptor below it; without it the schema
    // check of the callers would complain.
    racine->AffecterAttribut(u"entityID", u"https://console.essai.invalid/");
    // A null certificate is a valid argument and means that no KeyDescriptor is written, as the
    // test with two URLs shows.
    AlimenterMetadataSaml(racine, AUrls, ACertificat);
    const std::string fichier = essais::DossierDuTestEnCours() + "/sp.xml";
    essais::EcrireFichier(fichier, EnUtf8(doc->Xml()));
    return fichier;
}

// Returns the validator's complaints, so callers compare with an empty string to assert that the
// file is valid. The main schema is read from a fixed system path and must be installed there,
// while the catalogue comes from the test data.
std::string PlaintesSchema(const std::string& AFichier) {
    return essais::PlaintesSchemaXmllint(AFichier,
                                         "/usr/share/xml/opensaml/saml-schema-metadata-2.0.xsd",
                                         Donnee("catalogue-schemas.xml"));
}

} // namespace

// Each URL yields two endpoints, Redirect then POST, and the index runs on across URLs: the URL at
// position k gets 2k and 2k+1, so the second one (k = 1) gets 2 and 3. Only the very first
// endpoint is the default.
TEST(AlimentationMetadataSaml, DeuxUrlsSansCertificat) {
    const std::string f = EcrireMetadataFournisseurService(
        {u"https://a.essai.invalid/acs", u"https://b.essai.invalid/acs"}, {});
    EXPECT_EQ(PlaintesSchema(f), "");
    // In XPath 1.0 an unprefixed name means "no namespace" and would never match these elements,
    // so the steps compare local-name() instead of relying on declared prefixes.
    const std::string sp =
        "/*[local-name()=\"EntityDescriptor\"]/*[local-name()=\"SPSSODescriptor\"]";
    EXPECT_EQ(essais::XPathXmllint(f, "string(" + sp + "/@protocolSupportEnumeration)"),
              "urn:oasis:names:tc:SAML:2.0:protocol");
    EXPECT_EQ(essais::XPathXmllint(f, "string(" + sp + "/@WantAssertionsSigned)"), "true");
    const std::string redir = "urn:oasis:names:tc:SAML:2.0:bindings:HTTP-Redirect";
    const std::string post = "urn:oasis:names:tc:SAML:2.0:bindings:HTTP-POST";
    const std::vector<std::vector<std::string>> attendus = {
        {"0", "true", redir, "https://a.essai.invalid/acs"},
        {"1", "false", post, "https://a.essai.invalid/acs"},
        {"2", "false", redir, "https://b.essai.invalid/acs"},
        {"3", "false", post, "https://b.essai.invalid/acs"},
    };
    // Counts children of any name, so the four endpoints must be the whole content of the
    // descriptor; an extra element would be caught even though the loop below looks only at
    // AssertionConsumerService.
    EXPECT_EQ(essais::XPathXmllint(f, "count(" + sp + "/*)"), "4");
    for (size_t i = 0; i < attendus.size(); ++i) {
        SCOPED_TRACE(i);
        // XPath positions start at 1 while the index attribute starts at 0, so row i is found at
        // position i + 1: row 2 is the third element and must carry index "2".
        const std::string e =
            sp + "/*[local-name()=\"AssertionConsumerService\"][" + std::to_string(i + 1) + "]";
        EXPECT_EQ(essais::XPathXmllint(f, "string(" + e + "/@index)"), attendus[i][0]);
        EXPECT_EQ(essais::XPathXmllint(f, "string(" + e + "/@isDefault)"), attendus[i][1]);
        EXPECT_EQ(essais::XPathXmllint(f, "string(" + e + "/@Binding)"), attendus[i][2]);
        EXPECT_EQ(essais::XPathXmllint(f, "string(" + e + "/@Location)"), attendus[i][3]);
    }
    // Searches the whole document, not just the descriptor's children, so a key written at another
    // level would fail as well.
    EXPECT_EQ(essais::XPathXmllint(f, "count(//*[local-name()=\"KeyDescriptor\"])"), "0");
}

// With a certificate: the key descriptor, whose unqualified "use" the schema and the providers
// read, and the certificate's DER bytes in Base64, lines of 76 characters.
TEST(AlimentationMetadataSaml, DescripteurDeCleDuCertificat) {
    const std::string pem = essais::LireFichier(Donnee("signature.pem"));
    Ref<ICertificat> certificat =
        Certificat::CreerCertificat(plateforme::ContexteDepuisPem(pem), false);
    const std::string f =
        EcrireMetadataFournisseurService({u"https://a.essai.invalid/acs"}, certificat);
    EXPECT_EQ(PlaintesSchema(f), "");
    // The namespace is tested along with the local name, since a KeyDescriptor created in another
    // namespace would look right in the text but be ignored by a reader that follows namespaces.
    const std::string kd = "/*/*/*[local-name()=\"KeyDescriptor\" and "
                           "namespace-uri()=\"urn:oasis:names:tc:SAML:2.0:metadata\"]";
    EXPECT_EQ(essais::XPathXmllint(f, "string(" + kd + "/@use)"), "encryption");
    // The two checks work together. "@use" selects only an attribute without a namespace, and the
    // count of one rules out a second, qualified copy beside it. Namespace declarations are not
    // attributes in XPath and do not disturb the count.
    EXPECT_EQ(essais::XPathXmllint(f, "count(" + kd + "/@*)"), "1");
    const std::string x509 = kd +
                             "/*[local-name()=\"KeyInfo\" and "
                             "namespace-uri()=\"http://www.w3.org/2000/09/xmldsig#\"]"
                             "/*[local-name()=\"X509Data\"]/*[local-name()=\"X509Certificate\"]";
    const std::string texte = essais::XPathXmllint(f, "string(" + x509 + ")");
    // The PEM body is the same Base64 in lines of 64: equal once the line ends are gone.
    std::string attendu, lu;
    // Starts just after the first line end, which skips the BEGIN line, and stops where the END
    // line begins, leaving the bare Base64 once the line ends are dropped.
    for (size_t i = pem.find('\n') + 1, fin = pem.find("-----END"); i < fin; ++i)
        if (pem[i] != '\n') attendu += pem[i];
    for (char c : texte)
        if (c != '\r' && c != '\n') lu += c;
    EXPECT_EQ(lu, attendu);
    // 76 characters, then the line break, CR LF as written (a reader may fold it to LF).
    const std::string ecrit = essais::LireFichier(f);
    // Looks in the raw file, not in the XPath result, because XML parsers turn CR LF into LF. The
    // search covers the first two lines, characters 0 to 75 and 76 to 151, so the test certificate
    // must have at least 152 characters of Base64 for both to be full.
    EXPECT_NE(ecrit.find(attendu.substr(0, 76) + "\r\n" + attendu.substr(76, 76) + "\r\n"),
              std::string::npos);
    // The certificate reads back as a signing key when the provider marks it so.
    EXPECT_EQ(DerOpenssl("signature"), Der(certificat));
}

// With a trusted certificate, the metadata is read only when its signature holds; xmlsec1,
// given the same certificate, reaches the same verdict on each copy.
TEST(InterpreteurMetadataSaml, SignatureVerifieeContreLeCertificatDeConfiance) {
    const std::string original = essais::LireFichier(Donnee("idp-saml.xml"));
    // Builds an altered copy and replaces the first occurrence only. The text to replace must
    // exist: otherwise the copy would equal the original, still correctly signed, and the case
    // would no longer test an alteration. The expectation reports that at once and shows the text
    // not found.
    auto Remplacer = [&](const std::string& AAvant, const std::string& AApres) {
        std::string s = original;
        const size_t i = s.find(AAvant);
        EXPECT_NE(i, std::string::npos) << AAvant;
        if (i != std::string::npos) s.replace(i, AAvant.size(), AApres);
        return s;
    };
    const size_t debutSignature = original.find("<ds:Signature>");
    // 15 is the length of "</ds:Signature>", so the offset points just past the closing tag and
    // the erased range covers the whole element. The closing bracket in both searches keeps them
    // from stopping at longer names such as ds:SignatureValue.
    const size_t finSignature = original.find("</ds:Signature>") + 15;
    std::string sansSignature = original;
    sansSignature.erase(debutSignature, finSignature - debutSignature);
    // The ancre field is the name, without extension, of the certificate given as trusted. The
    // valide field states the verdict for the reader and for xmlsec1 alike, so a row cannot record
    // a disagreement between them.
    struct Cas {
        const char* nom;
        std::string xml;
        const char* ancre;
        bool valide;
    };
    // The second row leaves the document intact and changes only the trusted certificate. That
    // "signature" certificate is one the metadata itself lists as a signing key, which must not be
    // enough to make it the signer of the document. The unsigned copy must fail too: once a
    // trusted certificate is given, a missing signature is a refusal, whereas the first test reads
    // the metadata without one.
    const std::vector<Cas> cas = {
        {"signée par le certificat de confiance", original, "document", true},
        {"un autre certificat de confiance", original, "signature", false},
        {"l'adresse de connexion changée", Remplacer("sso/redirection", "sso/ailleurs"), "document",
         false},
        {"un attribut ajouté",
         Remplacer("FriendlyName=\"a\"/>", "FriendlyName=\"a\"/><saml:Attribute Name=\"x\" "
                                           "FriendlyName=\"x\"/>"),
         "document", false},
        {"sans signature", sansSignature, "document", false},
        {"une référence à un autre élément", Remplacer("URI=\"#meta\"", "URI=\"#autre\""),
         "document", false},
    };
    const std::string dossier = essais::DossierDuTestEnCours();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string fichier = dossier + "/metadata.xml";
        essais::EcrireFichier(fichier, c.xml);
        const std::string pem = essais::LireFichier(Donnee(std::string(c.ancre) + ".pem"));
        Ref<ICertificat> ancre =
            Certificat::CreerCertificat(plateforme::ContexteDepuisPem(pem), false);
        const Resultat r =
            TInterpreteurMetadataSaml::Interpreter(DeUtf8(fichier), u"https://idp", ancre);
        EXPECT_EQ(r.ServeurWsFedContacte, c.valide ? scs_Contacte : scs_Erreur);
        // Unlike the failures of the selection test, which keep what was already read, a refused
        // signature leaves no URL and no claims. The verification therefore has to come before any
        // value is put in the result; moving it later would break these two checks.
        EXPECT_EQ(r.UrlLogin.empty(), !c.valide);
        EXPECT_EQ(r.Claims.size(), c.valide ? 3u : 0u);
        // Runs on the file just written for this case. Without a DTD, xmlsec1 does not know which
        // attribute is an identifier; --id-attr declares ID on EntityDescriptor so that the
        // signature's "#meta" reference can be resolved.
        const bool xmlsec1 = static_cast<bool>(essais::ExecuterDans(
            dossier, "xmlsec1 --verify --trusted-pem '" + Donnee(std::string(c.ancre) + ".pem") +
                         "' --id-attr:ID EntityDescriptor metadata.xml"));
        EXPECT_EQ(xmlsec1, c.valide);
    }
}

TEST(InterpreteurMetadataWsFed, LitLesMetadataDuServiceDeJetons) {
    const auto r = TInterpreteurMetadataWsFed::Interpreter(DeUtf8(Donnee("idp-wsfed.xml")),
                                                           u"https://sts.essai.invalid/meta");
    EXPECT_EQ(r.ServeurWsFedContacte, scs_Contacte);
    EXPECT_EQ(EnUtf8(r.UrlLogin), "https://sts.essai.invalid/passif/");
    std::vector<std::string> ordre;
    for (const TypeClaim& c : r.Claims)
        ordre.push_back(EnUtf8(c.Description) + "=" + EnUtf8(c.Uri));
    // Same ordinal order as for SAML, capitals first, although the claims come from another kind
    // of element.
    EXPECT_EQ(ordre, (std::vector<std::string>{"B=urn:essai:B", "a=urn:essai:a", "b=urn:essai:b"}));
    ASSERT_EQ(r.CertificatsSignature.size(), 1u);
    EXPECT_EQ(Der(r.CertificatsSignature[0]), DerOpenssl("signature"));
    // The statuses follow the SAML reader's rule: nothing given is unknown, a URL without a file
    // is an error.
    EXPECT_EQ(TInterpreteurMetadataWsFed::Interpreter(u"", u"").ServeurWsFedContacte, scs_Inconnu);
    EXPECT_EQ(TInterpreteurMetadataWsFed::Interpreter(u"", u"https://sts").ServeurWsFedContacte,
              scs_Erreur);
}

TEST(InterpreteurMetadataWsFed, CasDeSelectionEtDEchec) {
    // Leaves RoleDescriptor and EntityDescriptor open, so whatever a case inserts before the
    // closing part becomes a direct child of the role. The endpoint is already present, which is
    // why the cases built on it expect the same URL, even the one that fails.
    const std::string ouverture =
        "<EntityDescriptor xmlns=\"urn:oasis:names:tc:SAML:2.0:metadata\"><RoleDescriptor "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:fed=\"http://docs.oasis-open.org/wsfed/federation/200706\" "
        "xmlns:auth=\"http://docs.oasis-open.org/wsfed/authorization/200706\" "
        "xmlns:a=\"http://www.w3.org/2005/08/addressing\" "
        "xsi:type=\"fed:SecurityTokenServiceType\">"
        "<fed:PassiveRequestorEndpoint><a:EndpointReference><a:Address>https://sts/p</a:Address>"
        "</a:EndpointReference></fed:PassiveRequestorEndpoint>";
    const std::string fermeture = "</RoleDescriptor></EntityDescriptor>";
    struct Cas {
        const char* nom;
        std::string xml;
        TypeStatutContactServeur statut;
        const char* url;
        std::vector<std::string> claims; // "description=uri"
    };
    // The description is optional here, unlike the FriendlyName of a SAML attribute: a type
    // without it is kept and appears as "=urn:u". A type without Uri is an error, but the URL read
    // earlier stays. The last two roles carry no endpoint, so they expect an empty URL with
    // scs_Contacte.
    const std::vector<Cas> cas = {
        {"sans types offerts", ouverture + fermeture, scs_Contacte, "https://sts/p", {}},
        {"un type sans description",
         ouverture +
             "<fed:ClaimTypesOffered><auth:ClaimType Uri=\"urn:u\"/></fed:ClaimTypesOffered>" +
             fermeture,
         scs_Contacte,
         "https://sts/p",
         {"=urn:u"}},
        {"un type sans Uri",
         ouverture +
             "<fed:ClaimTypesOffered><auth:ClaimType><auth:Description>d</auth:Description>"
             "</auth:ClaimType></fed:ClaimTypesOffered>" +
             fermeture,
         scs_Erreur,
         "https://sts/p",
         {}},
        {"l'espace de la fédération sous un autre préfixe",
         "<EntityDescriptor xmlns=\"urn:oasis:names:tc:SAML:2.0:metadata\"><RoleDescriptor "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:f=\"http://docs.oasis-open.org/wsfed/federation/200706\" "
         "xsi:type=\"f:SecurityTokenServiceType\"/></EntityDescriptor>",
         scs_Contacte,
         "",
         {}},
        {"un rôle d'un autre type",
         "<EntityDescriptor xmlns=\"urn:oasis:names:tc:SAML:2.0:metadata\"><RoleDescriptor "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:fed=\"http://docs.oasis-open.org/wsfed/federation/200706\" "
         "xsi:type=\"fed:ApplicationServiceType\"/></EntityDescriptor>",
         scs_Contacte,
         "",
         {}},
    };
    const std::string dossier = essais::DossierDuTestEnCours();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string fichier = dossier + "/metadata.xml";
        essais::EcrireFichier(fichier, c.xml);
        const auto r = TInterpreteurMetadataWsFed::Interpreter(DeUtf8(fichier), u"https://sts");
        EXPECT_EQ(r.ServeurWsFedContacte, c.statut);
        EXPECT_EQ(EnUtf8(r.UrlLogin), c.url);
        std::vector<std::string> claims;
        for (const TypeClaim& t : r.Claims)
            claims.push_back(EnUtf8(t.Description) + "=" + EnUtf8(t.Uri));
        // Compares the texts and their order, not just a count, so a claim whose description and
        // URI were swapped would be seen.
        EXPECT_EQ(claims, c.claims);
    }
}

// The application service's descriptor: endpoints in URL order, the key first as the schema
// wants it, and the claim types of the URIs that are set; an empty list still writes the
// element.
TEST(AlimentationMetadataWsFed, DescripteurDuServiceApplicatif) {
    const std::string pem = essais::LireFichier(Donnee("signature.pem"));
    // The claims field holds the expected URIs joined by single spaces, the form that the end of
    // the loop rebuilds from the file.
    struct Cas {
        const char* nom;
        std::vector<String> uris;
        bool certificat;
        std::string claims;
    };
    // The first row has a gap in the middle: "urn:u1", empty, "urn:u3" must give "urn:u1 urn:u3",
    // so an unset URI is skipped without ending the list. The second row combines no set URI with
    // no certificate.
    const std::vector<Cas> cas = {
        {"deux attributs sur trois", {u"urn:u1", u"", u"urn:u3"}, true, "urn:u1 urn:u3"},
        {"aucun attribut", {u"", u""}, false, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Ref<IDocumentXml> doc = plateforme::NouveauDocumentXml();
        Ref<IElementXml> racine = doc->CreerElementNS(kNsMetadata, u"EntityDescriptor");
        doc->AffecterRacineDocument(racine);
        racine->AffecterAttribut(u"entityID", u"https://console.essai.invalid/");
        // Stays null when the case has no certificate, and the writer must then put the first
        // endpoint where the key would have been.
        Ref<ICertificat> certificat;
        if (c.certificat)
            certificat = Certificat::CreerCertificat(plateforme::ContexteDepuisPem(pem), false);
        AlimenterMetadataWsFed(racine, {u"https://a.essai.invalid/", u"https://b.essai.invalid/"},
                               certificat, c.uris);
        const std::string f = essais::DossierDuTestEnCours() + "/wsfed.xml";
        essais::EcrireFichier(f, EnUtf8(doc->Xml()));
        const std::string role = "/*/*[local-name()=\"RoleDescriptor\" and "
                                 "namespace-uri()=\"urn:oasis:names:tc:SAML:2.0:metadata\"]";
        const std::string fed = "http://docs.oasis-open.org/wsfed/federation/200706";
        // The type attribute is matched by its schema-instance namespace, not by its prefix. Its
        // value, however, is plain text for XPath, so this check alone would accept an unbound
        // "fed" prefix; the namespace check further down completes it.
        EXPECT_EQ(essais::XPathXmllint(
                      f, "string(" + role +
                             "/@*[local-name()=\"type\" and "
                             "namespace-uri()=\"http://www.w3.org/2001/XMLSchema-instance\"])"),
                  "fed:ApplicationServiceType");
        EXPECT_EQ(essais::XPathXmllint(f, "string(" + role + "/@protocolSupportEnumeration)"), fed);
        // The prefix of the type's value is bound to the federation namespace where it is read.
        EXPECT_EQ(essais::XPathXmllint(f, "string(" + role + "/namespace::fed)"), fed);
        const std::string adresses =
            role +
            "/*[local-name()=\"PassiveRequestorEndpoint\" and "
            "namespace-uri()=\"" +
            fed +
            "\"]/*/*[local-name()=\"Address\" "
            "and namespace-uri()=\"http://www.w3.org/2005/08/addressing\"]";
        // The parentheses matter: they number the addresses over the whole role. Without them the
        // position would count within each parent, where an address is the first of its kind, and
        // [2] would select nothing.
        EXPECT_EQ(essais::XPathXmllint(f, "string((" + adresses + ")[1])"),
                  "https://a.essai.invalid/");
        EXPECT_EQ(essais::XPathXmllint(f, "string((" + adresses + ")[2])"),
                  "https://b.essai.invalid/");
        // name() returns the name with its prefix as written, so this fixes both which element
        // comes first and how it is spelled: the key without a prefix, the endpoint with "fed:".
        EXPECT_EQ(essais::XPathXmllint(f, "name(" + role + "/*[1])"),
                  c.certificat ? "KeyDescriptor" : "fed:PassiveRequestorEndpoint");
        const std::string demandes = role + "/*[local-name()=\"ClaimTypesRequested\"]";
        // Expected once in both cases, including the one where no URI is set and the element has
        // no claim type to hold.
        EXPECT_EQ(essais::XPathXmllint(f, "count(" + demandes + ")"), "1");
        std::string claims;
        for (int i = 1; i <= 3; ++i) {
            // The position is applied before the Optional filter, so it counts every ClaimType.
            // One that lacks Optional="true" gives an empty string, drops out of the list and
            // makes the final comparison fail. A position past the last element also gives an
            // empty string, so the loop may run further than the claims written.
            const std::string uri = essais::XPathXmllint(
                f, "string(" + demandes +
                       "/*[local-name()=\"ClaimType\" and namespace-uri()="
                       "\"http://docs.oasis-open.org/wsfed/authorization/200706\"][" +
                       std::to_string(i) + "][@Optional=\"true\"]/@Uri)");
            // Adds the space only between two URIs: the first round gives "urn:u1", and a later
            // one appends " urn:u3". With no claim the text stays empty, as the second case
            // expects.
            if (!uri.empty()) claims += (claims.empty() ? "" : " ") + uri;
        }
        EXPECT_EQ(claims, c.claims);
    }
}
