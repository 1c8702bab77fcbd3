/*
 * Reads signing certificates out of federation metadata and writes the role descriptors that
 * describe the application to a provider. Each writer appends its role to the given parent first,
 * then fills it through the parent's own document, so the tree changes in place and nothing is
 * returned. Both hand their role to AjouterDescripteurCle, which puts the key ahead of what is
 * already there. The functions keep no state between calls.
 */
#include "administration/delegations/MetadataFederation.h"

#include "platform/rtl/Base64.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Format.h"
#include "windows/Certificat.h"

#include <algorithm>

namespace MetadataFederation {

// The pair "m" and "urn:x" gives xmlns:m="urn:x". The values are inserted as they are, without XML
// escaping, so they have to be fit for an attribute already.
String DeclarationsPrefixes(std::initializer_list<std::pair<const Char*, const Char*>> APrefixes) {
    String resultat;
    for (const auto& [prefixe, uri] : APrefixes) {
        if (!resultat.empty()) resultat += u' ';
        resultat += Format(u"xmlns:%0:s=\"%1:s\"", {String(prefixe), String(uri)});
    }
    return resultat;
}

// Certificates are added to the list without clearing it, so those read before a failing one
// remain with the caller when the exception leaves.
void LireCertificatsSignature(const Ref<INoeudXml>& ADescripteur,
                              std::vector<Ref<ICertificat>>& ACertificats) {
    // The path is relative to the descriptor and uses the prefixes "m" and "dsig", which have to
    // be bound to their namespaces for the document beforehand.
    const String requete =
        Format(u"%0:s:KeyDescriptor[@use=\"signing\"]/%1:s:KeyInfo/%1:s:X509Data/"
               u"%1:s:X509Certificate/text()",
               {String(u"m"), String(u"dsig")});
    Ref<IListeNoeudsXml> noeuds = ADescripteur->SelectionnerNoeuds(requete);
    for (int32_t i = 0; i < noeuds->Nombre(); ++i) {
        std::vector<uint8_t> octets;
        // A text that is not Base64 gives no bytes, which do not load as a certificate.
        if (!plateforme::DecoderBase64(noeuds->Noeud(i)->ValeurNoeud(), octets)) octets.clear();
        ACertificats.push_back(Certificat::ChargerCertificat(octets));
    }
}

// Ordinal order puts "Z" before "a" and "é" after "z". The sort is not stable: claims with equal
// descriptions may come out in either order.
void TrierClaims(std::vector<TypeClaim>& AClaims) {
    // std::u16string compares code units as unsigned values: the ordinal order.
    std::sort(AClaims.begin(), AClaims.end(),
              [](const TypeClaim& a, const TypeClaim& b) { return a.Description < b.Description; });
}

// The nodes are created by the parent's own document, as the DOM expects of nodes that are to be
// inserted into it. Each call adds one more descriptor; an existing one is not replaced.
void AjouterDescripteurCle(const Ref<IElementXml>& AParent, const Ref<ICertificat>& ACertificat) {
    Ref<IDocumentXml> doc = AParent->DocumentProprietaire();
    Ref<IElementXml> descripteur = doc->CreerElementNS(kNsMetadata, u"KeyDescriptor");
    // Before the descriptor's endpoints: the metadata schema puts the keys first, and a
    // provider that validates the document refuses them after.
    AParent->InsererAvant(descripteur, AParent->PremierFils());
    // Unqualified, as the schema declares it: a prefixed "use" is not the attribute that
    // the providers read.
    descripteur->AffecterAttribut(u"use", u"encryption");
    Ref<IElementXml> infos = doc->CreerElementNS(kNsDsig, u"KeyInfo");
    descripteur->AjouterFils(infos);
    Ref<IElementXml> donnees = doc->CreerElementNS(kNsDsig, u"X509Data");
    infos->AjouterFils(donnees);
    Ref<IElementXml> certificat = doc->CreerElementNS(kNsDsig, u"X509Certificate");
    donnees->AjouterFils(certificat);
    plateforme::PCCERT_CONTEXT contexte = ACertificat->Contexte(false);
    certificat->AjouterFils(doc->CreerNoeudTexte(
        plateforme::EncoderBase64(contexte->pbCertEncoded, contexte->cbCertEncoded, true)));
}

void AlimenterMetadataSaml(const Ref<IElementXml>& AParent, const std::vector<String>& AUrls,
                           const Ref<ICertificat>& ACertificat) {
    Ref<IDocumentXml> doc = AParent->DocumentProprietaire();
    Ref<IElementXml> sp = doc->CreerElementNS(kNsMetadata, u"SPSSODescriptor");
    AParent->AjouterFils(sp);
    sp->AffecterAttribut(u"protocolSupportEnumeration", kProtocoleSaml);
    sp->AffecterAttribut(u"WantAssertionsSigned", u"true");
    // Runs on across the URLs rather than restarting for each: the first takes 0 and 1, the second
    // 2 and 3. The indexes thus stay distinct, and only the first URL's Redirect entry is the
    // default.
    int32_t indice = 0;
    for (const String& url : AUrls) {
        for (const Char* liaison : {kLiaisonRedirection, kLiaisonPost}) {
            Ref<IElementXml> service =
                doc->CreerElementNS(kNsMetadata, u"AssertionConsumerService");
            sp->AjouterFils(service);
            service->AffecterAttribut(u"Binding", liaison);
            service->AffecterAttribut(u"Location", url);
            service->AffecterAttribut(u"index", IntToStr(indice));
            service->AffecterAttribut(u"isDefault", indice == 0 ? u"true" : u"false");
            ++indice;
        }
    }
    // Can come after the services, since the descriptor is inserted as first child whatever the
    // role already holds.
    if (ACertificat) AjouterDescripteurCle(sp, ACertificat);
}

void AlimenterMetadataWsFed(const Ref<IElementXml>& AParent, const std::vector<String>& AUrls,
                            const Ref<ICertificat>& ACertificat,
                            const std::vector<String>& AUrisAttributs) {
    Ref<IDocumentXml> doc = AParent->DocumentProprietaire();
    Ref<IElementXml> role = doc->CreerElementNS(kNsMetadata, u"RoleDescriptor");
    AParent->AjouterFils(role);
    // Created with its namespace, because readers recognise the type attribute by the
    // schema-instance namespace and not by its prefix.
    Ref<INoeudXml> type = doc->CreerAttributNS(kNsXsi, u"xsi:type");
    type->AffecterValeurNoeud(u"fed:ApplicationServiceType");
    role->Attributs()->AffecterNoeudNomme(type);
    // The value of xsi:type is itself a prefixed name. A prefix used only inside a value is not
    // declared by the elements' own namespaces, so it is declared here on the role; without it,
    // the type could not be resolved.
    role->AffecterAttribut(u"xmlns:fed", kNsFed);
    role->AffecterAttribut(u"protocolSupportEnumeration", kNsFed);
    role->AffecterAttribut(u"xmlns:xsi", kNsXsi);
    // Each address is wrapped in its own endpoint and reference, and the URL is the text of the
    // innermost element. An empty list gives a role without endpoints.
    for (const String& url : AUrls) {
        Ref<IElementXml> point = doc->CreerElementNS(kNsFed, u"fed:PassiveRequestorEndpoint");
        role->AjouterFils(point);
        Ref<IElementXml> reference = doc->CreerElementNS(kNsAdressage, u"a:EndpointReference");
        point->AjouterFils(reference);
        reference->AffecterAttribut(u"xmlns:a", kNsAdressage);
        Ref<IElementXml> adresse = doc->CreerElementNS(kNsAdressage, u"a:Address");
        reference->AjouterFils(adresse);
        adresse->AjouterFils(doc->CreerNoeudTexte(url));
    }
    if (ACertificat) AjouterDescripteurCle(role, ACertificat);
    Ref<IElementXml> demandes = doc->CreerElementNS(kNsFed, u"fed:ClaimTypesRequested");
    role->AjouterFils(demandes);
    for (const String& uri : AUrisAttributs) {
        // An attribute without a URI has nothing to ask the provider for, so it gets no element.
        // The others are marked optional, so a provider may leave them out.
        if (uri.empty()) continue;
        Ref<IElementXml> claim = doc->CreerElementNS(kNsAuth, u"auth:ClaimType");
        demandes->AjouterFils(claim);
        claim->AffecterAttribut(u"Uri", uri);
        claim->AffecterAttribut(u"Optional", u"true");
        claim->AffecterAttribut(u"xmlns:auth", kNsAuth);
    }
}

} // namespace MetadataFederation
