/*
 * Reads a SAML metadata file into a login URL, signing certificates and claims, and reports the
 * outcome in ServeurWsFedContacte. The file passes an optional signature check, then the first
 * descriptor that supports SAML is chosen and everything is extracted from that node. Fields are
 * filled as the reading advances and success is recorded last, so an exception midway leaves the
 * earlier fields in place.
 */
#include "administration/delegations/InterpreteurMetadataSaml.h"

#include "administration/delegations/MetadataFederation.h"
#include "platform/crypto/SignatureXmlEnveloppee.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/Format.h"
#include "platform/system/InfosFichier.h"
#include "windows/Certificat.h"

KT_CHAINE_RESSOURCE(RS_ErreurLectureXML, u"Erreur Lecture Fichier XML");

using namespace MetadataFederation;

TInterpreteurMetadataSaml::TResultatInterpretation
TInterpreteurMetadataSaml::Interpreter(const String& ANomFichier, const String& AUrlMetadata) {
    return Interpreter(ANomFichier, AUrlMetadata, Ref<ICertificat>());
}

TInterpreteurMetadataSaml::TResultatInterpretation
TInterpreteurMetadataSaml::Interpreter(const String& ANomFichier, const String& AUrlMetadata,
                                       const Ref<ICertificat>& AAncreConfiance) {
    TResultatInterpretation resultat;
    resultat.ServeurWsFedContacte = scs_Inconnu;
    // The URL is not fetched here and counts only in this test: with neither argument the status
    // stays scs_Inconnu, while a URL without a file goes on to the missing-file case and gives
    // scs_Erreur.
    if (ANomFichier.empty() && AUrlMetadata.empty()) return resultat;
    try {
        Ref<IDocumentXml> doc = plateforme::NouveauDocumentXml();
        // These prefixes belong to the queries below; a document that binds the same namespaces to
        // other prefixes still matches.
        doc->SetNamespacesSelection(
            DeclarationsPrefixes({{u"m", kNsMetadata}, {u"dsig", kNsDsig}, {u"s2", kNsAssertion}}));
        if (ANomFichier.empty() || !plateforme::EntreeExiste(ANomFichier)) {
            resultat.ServeurWsFedContacte = scs_Erreur;
            return resultat;
        }
        // The platform's parser never loads a DTD, an entity or anything from the network.
        try {
            if (AAncreConfiance) {
                // The bytes checked are the bytes read: no file change between the two.
                TBytes octets;
                String erreur;
                // Checked before parsing, so bytes that fail never reach the document. An
                // unreadable file and a bad signature end in the same exception; the detail in
                // erreur is not passed on.
                if (!plateforme::LireFichier(ANomFichier, octets) ||
                    !plateforme::VerifierSignatureXmlEnveloppee(
                        octets, AAncreConfiance->Contexte(false), erreur))
                    throw Exception(RS_ErreurLectureXML.Texte());
                doc->ChargerOctets(octets);
            } else {
                doc->ChargerFichier(ANomFichier);
            }
        } catch (const EErreurXml&) {
            throw Exception(RS_ErreurLectureXML.Texte());
        }

        Ref<INoeudXml> descripteur;
        // The format expands to m:EntityDescriptor/m:IDPSSODescriptor.
        Ref<IListeNoeudsXml> candidats = doc->SelectionnerNoeuds(
            Format(u"%0:s:EntityDescriptor/%0:s:IDPSSODescriptor", {String(u"m")}));
        // The attribute is a space-separated list of protocol URIs, hence a substring search
        // rather than an equality test. The first match ends the loop.
        for (int32_t i = 0; i < candidats->Nombre() && !descripteur; ++i) {
            Ref<IElementXml> e = Interroger<IElementXml>(candidats->Noeud(i));
            if (e &&
                e->LireAttribut(u"protocolSupportEnumeration").find(kProtocoleSaml) != String::npos)
                descripteur = candidats->Noeud(i);
        }
        // The document was read but describes no SAML identity provider: scs_Contacte with empty
        // fields, as distinct from scs_Erreur.
        if (!descripteur) {
            resultat.ServeurWsFedContacte = scs_Contacte;
            return resultat;
        }

        Ref<INoeudXml> location = descripteur->SelectionnerNoeud(
            Format(u"%0:s:SingleSignOnService[@Binding=\"%1:s\"]/@Location",
                   {String(u"m"), String(kLiaisonRedirection)}));
        // Without a redirect binding the URL stays empty and the reading goes on.
        if (location) resultat.UrlLogin = location->ValeurNoeud();

        LireCertificatsSignature(descripteur, resultat.CertificatsSignature);

        Ref<IListeNoeudsXml> attributs =
            descripteur->SelectionnerNoeuds(Format(u"%0:s:Attribute", {String(u"s2")}));
        for (int32_t i = 0; i < attributs->Nombre(); ++i) {
            Ref<IElementXml> e = Interroger<IElementXml>(attributs->Noeud(i));
            TypeClaim claim;
            // Both names are required. If the third of five attributes lacks FriendlyName, the
            // result keeps two claims, not sorted, with scs_Erreur.
            if (!e->ChercherAttribut(u"Name", claim.Uri) ||
                !e->ChercherAttribut(u"FriendlyName", claim.Description))
                throw Exception(RS_ErreurLectureXML.Texte());
            resultat.Claims.push_back(claim);
        }
        TrierClaims(resultat.Claims);
        resultat.ServeurWsFedContacte = scs_Contacte;
    } catch (const Exception&) {
        resultat.ServeurWsFedContacte = scs_Erreur;
    } catch (const std::exception&) {
        resultat.ServeurWsFedContacte = scs_Erreur;
    }
    return resultat;
}
