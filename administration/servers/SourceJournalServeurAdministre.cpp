/*
 * Turns journal pages fetched from an administered server into XML documents. Both page requests
 * take the same path: Service finds the remote provider through the entity's interlocutor, the
 * provider returns text, and DocumentDepuisTexte parses it. A missing link in that chain gives a
 * null document instead of an exception.
 */
#include "administration/servers/SourceJournalServeurAdministre.h"

#include "administration/servers/GestionServeurAdministre.h"
#include "communication/I_Interlocuteur.h"
#include "communication/ProxyServiceInvocable.h"
#include "foundation/declarations/ServiceFournisseurJournalEvenements.h"
#include "platform/rtl/DomXml.h"

KT_DEFINIR_CLASSE(TSourceJournalServeurAdministre, TObjetInterfacable, ISourceJournalEvenements)

TSourceJournalServeurAdministre::TSourceJournalServeurAdministre(TGestionServeurAdministre* AEntite,
                                                                 int32_t ARole)
    : TObjetInterfacable(true), FEntite(AEntite), FRole(ARole) {}

// Looked up again for each page and never stored, so an interlocutor that has changed since the
// last request is picked up by the next one.
Ref<IServiceFournisseurJournalEvenements> TSourceJournalServeurAdministre::Service() {
    Ref<IServiceFournisseurJournalEvenements> service;
    if (!FEntite) return service;
    const Ref<IInterlocuteur> interlocuteur = FEntite->GetInterlocuteurDeRole(FRole);
    if (!interlocuteur) return service;
    TListeProxiesServicesInvocables* proxies = interlocuteur->GetListeProxies();
    if (!proxies || !proxies->TryGetService(service)) service = nullptr;
    return service;
}

Ref<IDocumentXml> TSourceJournalServeurAdministre::DocumentDepuisTexte(const String& ATexte) {
    // Tested before parsing, so an oversized text costs no document. The cap is 16 * 1024 * 1024 =
    // 16777216 characters, and a text of exactly that length still passes.
    if (ATexte.size() > KTailleMaxPageJournalServeur) return nullptr;
    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    // Callers must tell this document without root from the null one, which means refused or
    // unobtainable.
    if (ATexte.empty()) return document;
    try {
        // Only XML errors become a null result; other exceptions reach the caller.
        document->ChargerXml(ATexte);
    } catch (const EErreurXml&) {
        return nullptr;
    }
    return document;
}

Ref<IDocumentXml>
TSourceJournalServeurAdministre::GetDocumentJournal(TypeCategoriesJournal ACategories,
                                                    int32_t AIndice) {
    const Ref<IServiceFournisseurJournalEvenements> service = Service();
    if (!service) return nullptr;
    return DocumentDepuisTexte(service->GetJournal(ACategories, AIndice));
}

Ref<IDocumentXml> TSourceJournalServeurAdministre::GetDocumentExtraction(
    const TypeDescripteurArticle& ADescripteurs) {
    const Ref<IServiceFournisseurJournalEvenements> service = Service();
    if (!service) return nullptr;
    return DocumentDepuisTexte(service->GetExtractionJournal(ADescripteurs));
}
