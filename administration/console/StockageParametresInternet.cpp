/*
 * Builds and links the console's mail-parameter objects. Each constructor puts its collaborators
 * in Ref members and calls no method on them, so construction order depends only on which object
 * needs which. The method manager then receives its SMTP constructors through
 * AjouterConstructeurMethode, and the storage receives its editor and its manager through two
 * setters. Null arguments are stored as they come, except in the manager's list.
 */
#include "administration/console/StockageParametresInternet.h"

#include "application/ImplListePersistanceParametresApplicatif.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/services/AttenteBloquante.h"
#include "http/client/I_SessionsClientsHttp.h"

KT_DEFINIR_CLASSE(TAncienEditeurParametresEmails, TObjetInterfacable)
KT_DEFINIR_CLASSE(TInstanciateurConvertisseurStandard, TObjetInterfacable)
KT_DEFINIR_CLASSE(TInstanciateurProtectionEnvoiCasParCas, TObjetInterfacable)
KT_DEFINIR_CLASSE(TConstructeurMethodeSmtpAsync, TObjetInterfacable)
KT_DEFINIR_CLASSE(TGestionnaireMethodeEnvoiEMail, TObjetInterfacable)
KT_DEFINIR_CLASSE(TStockageParametresInternet, TObjetInterfacable, IStockageParametresInternet)

TAncienEditeurParametresEmails::TAncienEditeurParametresEmails(
    ISessionsClientsHttp* ASessions, IInformationApplication* AInformationApplication,
    IAttente* AAttente)
    : TObjetInterfacable(true), FSessions(ASessions),
      FInformationApplication(AInformationApplication), FAttente(AAttente) {}

// Defined here, where the includes above supply the interfaces that the header only declares
// forward and that the Ref members hold.
TAncienEditeurParametresEmails::~TAncienEditeurParametresEmails() = default;

TConstructeurMethodeSmtpAsync::TConstructeurMethodeSmtpAsync(IAttente* AAttente)
    : TObjetInterfacable(true), FAttente(AAttente) {}

TConstructeurMethodeSmtpAsync::~TConstructeurMethodeSmtpAsync() = default;

TGestionnaireMethodeEnvoiEMail::TGestionnaireMethodeEnvoiEMail(
    TInstanciateurConvertisseurStandard* AConvertisseur,
    TInstanciateurProtectionEnvoiCasParCas* AProtection)
    : TObjetInterfacable(true), FConvertisseur(AConvertisseur), FProtection(AProtection) {}

TGestionnaireMethodeEnvoiEMail::~TGestionnaireMethodeEnvoiEMail() = default;

void TGestionnaireMethodeEnvoiEMail::AjouterConstructeurMethode(
    TConstructeurMethodeSmtpAsync* AConstructeur) {
    // A null constructor is dropped without any sign to the caller, so code that walks the list
    // need not test its entries. Nothing looks for duplicates: the same object added twice is held
    // twice.
    if (AConstructeur) FConstructeurs.emplace_back(AConstructeur);
}

TStockageParametresInternet::TStockageParametresInternet(
    TypeStockageParametresInternet AStockage, uint32_t AOptions,
    IInformationApplication* AInformationApplication, IDossierSpecial* ADossierSpecial,
    ISessionsClientsHttp* ASessions, IAttente* AAttente,
    IListePersistanceParametresApplicatif* AListePersistance)
    : TObjetInterfacable(true), FStockage(AStockage), FOptions(AOptions),
      FInformationApplication(AInformationApplication), FDossierSpecial(ADossierSpecial),
      FSessions(ASessions), FAttente(AAttente), FListePersistance(AListePersistance) {}

TStockageParametresInternet::~TStockageParametresInternet() = default;

void TStockageParametresInternet::SetEditeurParametres(TAncienEditeurParametresEmails* AEditeur) {
    // Replaces the earlier editor, if any; passing null leaves the storage with none.
    FEditeur = Ref<TAncienEditeurParametresEmails>(AEditeur);
}

void TStockageParametresInternet::SetGestionnaireMethodeEnvoi(
    TGestionnaireMethodeEnvoiEMail* AGestionnaire) {
    // The earlier manager is replaced, not merged: constructors already added to it do not pass to
    // the new one, which must be filled on its own.
    FGestionnaire = Ref<TGestionnaireMethodeEnvoiEMail>(AGestionnaire);
}
