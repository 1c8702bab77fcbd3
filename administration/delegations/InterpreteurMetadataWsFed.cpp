/*
 * Reads a WS-Federation metadata file into a login URL, signing certificates and claims. It looks
 * for the security token service role, then extracts everything from that node, in that order, and
 * records success last. Failures inside the reading become scs_Erreur, and what was already
 * extracted stays in the result.
 */
#include "administration/delegations/InterpreteurMetadataWsFed.h"

#include "administration/delegations/InterpreteurMetadataSaml.h"
#include "administration/delegations/MetadataFederation.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Format.h"
#include "platform/system/InfosFichier.h"
#include "windows/Certificat.h"

using namespace MetadataFederation;

TInterpreteurMetadataWsFed::TResultatInterpretation
TInterpreteurMetadataWsFed::Interpreter(const String& ANomFichier, const String& AUrlMetadata) {
    TResultatInterpretation resultat;
    // With neither argument the result goes back as constructed. A URL alone is not fetched: it
    // passes this test, then gives scs_Erreur for want of a file.
    if (ANomFichier.empty() && AUrlMetadata.empty()) return resultat;
    try {
        Ref<IDocumentXml> doc = plateforme::NouveauDocumentXml();
        // The prefixes serve the element queries below and need not be those of the document.
        doc->SetNamespacesSelection(DeclarationsPrefixes({{u"m", kNsMetadata},
                                                          {u"dsig", kNsDsig},
                                                          {u"xsi", kNsXsi},
                                                          {u"fed", kNsFed},
                                                          {u"a", kNsAdressage},
                                                          {u"auth", kNsAuth}}));
        if (ANomFichier.empty() || !plateforme::EntreeExiste(ANomFichier)) {
            resultat.ServeurWsFedContacte = scs_Erreur;
            return resultat;
        }
        // The platform's parser never loads a DTD, an entity or anything from the network.
        try {
            doc->ChargerFichier(ANomFichier);
        } catch (const EErreurXml&) {
            // Shares the SAML reader's message; the handler at the end turns it into scs_Erreur.
            throw Exception(RS_ErreurLectureXML.Texte());
        }

        // The type is compared as text: a document that binds the federation namespace to
        // another prefix is not recognised.
        Ref<INoeudXml> descripteur = doc->SelectionnerNoeud(
            Format(u"%0:s:EntityDescriptor/%0:s:RoleDescriptor[@%1:s:type=\"%2:s:"
                   u"SecurityTokenServiceType\"]",
                   {String(u"m"), String(u"xsi"), String(u"fed")}));
        // A readable document without that role counts as contacted, with nothing extracted.
        if (!descripteur) {
            resultat.ServeurWsFedContacte = scs_Contacte;
            return resultat;
        }

        // The path ends in text() because the value wanted is that of the text node inside
        // Address; in the DOM an element has no value of its own.
        Ref<INoeudXml> adresse = descripteur->SelectionnerNoeud(
            Format(u"%0:s:PassiveRequestorEndpoint/%1:s:EndpointReference/%1:s:Address/text()",
                   {String(u"fed"), String(u"a")}));
        if (adresse) resultat.UrlLogin = adresse->ValeurNoeud();

        // Read before the claims, so a malformed claim does not lose the certificates or the URL.
        LireCertificatsSignature(descripteur, resultat.CertificatsSignature);

        Ref<INoeudXml> offerts =
            descripteur->SelectionnerNoeud(Format(u"%0:s:ClaimTypesOffered", {String(u"fed")}));
        // An absent ClaimTypesOffered is not an error: the claim list stays empty and the outcome
        // is still scs_Contacte.
        if (offerts) {
            Ref<IListeNoeudsXml> types =
                offerts->SelectionnerNoeuds(Format(u"%0:s:ClaimType", {String(u"auth")}));
            for (int32_t i = 0; i < types->Nombre(); ++i) {
                Ref<INoeudXml> type = types->Noeud(i);
                TypeClaim claim;
                // Uri is mandatory and its absence stops the reading, with the claims gathered so
                // far kept unsorted; a missing description merely leaves that field empty.
                if (!Interroger<IElementXml>(type)->ChercherAttribut(u"Uri", claim.Uri))
                    throw Exception(RS_ErreurLectureXML.Texte());
                // XPath allows the space before the parentheses, so this selects the text node
                // just as text() does above.
                Ref<INoeudXml> description =
                    type->SelectionnerNoeud(Format(u"%0:s:Description/text ()", {String(u"auth")}));
                if (description) claim.Description = description->ValeurNoeud();
                resultat.Claims.push_back(claim);
            }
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
