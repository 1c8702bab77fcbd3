/*
 * Keeps what the low-level client is created with, and lets the secondary client hold that client
 * and the highest server version reported to it. No request leaves from here: the journal and
 * extraction calls answer null at once.
 */
#include "administration/console/ClientSvcMajGraphique.h"

#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/services/AttenteBloquante.h"
#include "http/client/I_SessionsClientsHttp.h"
#include "platform/rtl/DomXml.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"

KT_DEFINIR_CLASSE(TClientBasNiveauSvcMajGraphique, TObjetInterfacable)
KT_DEFINIR_CLASSE(TClientSvcMajGraphiqueSecondaire, TObjetInterfacable, IClientSvcMaj,
                  ISourceJournalEvenements, IClientSvcMajSecondaire)

TClientBasNiveauSvcMajGraphique::TClientBasNiveauSvcMajGraphique(
    IInformationApplication* AInformationApplication, IAttente* AAttente,
    IPersistanceParametresApplicatif* AConfig, ISessionsClientsHttp* ASessions,
    const TypeParametresIntegresClientSvcMaj& AParametres)
    : TObjetInterfacable(true), FInformationApplication(AInformationApplication),
      FAttente(AAttente), FConfig(AConfig), FSessions(ASessions), FParametres(AParametres) {}

// Defined here because the header only declares the interfaces held by the Ref fields, while their
// full types are included above.
TClientBasNiveauSvcMajGraphique::~TClientBasNiveauSvcMajGraphique() = default;

TClientSvcMajGraphiqueSecondaire::TClientSvcMajGraphiqueSecondaire(
    TClientBasNiveauSvcMajGraphique* AClientBasNiveau)
    : TObjetInterfacable(true), FClientBasNiveau(AClientBasNiveau) {}

TClientSvcMajGraphiqueSecondaire::~TClientSvcMajGraphiqueSecondaire() = default;

void TClientSvcMajGraphiqueSecondaire::SetVersionServeurLaPlusRecente(const TypeVersion& AVersion) {
    // The version only moves up: once 5.2 is held, a report of 5.1 or 5.2 changes nothing and 5.3
    // replaces it.
    if (FVersionServeur < AVersion) FVersionServeur = AVersion;
}

Ref<IDocumentXml> TClientSvcMajGraphiqueSecondaire::GetDocumentJournal(TypeCategoriesJournal,
                                                                       int32_t) {
    // Null stands for "no journal", so a caller must test the result before reading it.
    return nullptr;
}

Ref<IDocumentXml>
TClientSvcMajGraphiqueSecondaire::GetDocumentExtraction(const TypeDescripteurArticle&) {
    return nullptr;
}
