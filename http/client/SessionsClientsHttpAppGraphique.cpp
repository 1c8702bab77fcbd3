#include "http/client/SessionsClientsHttpAppGraphique.h"

#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "platform/rtl/Exceptions.h"

KT_CHAINE_RESSOURCE(RS_ConfigClientsHttpIndisponible,
                    u"La configuration des clients HTTP n'est pas encore disponible dans cette "
                    u"version de la console.");

KT_DEFINIR_CLASSE(TSessionsClientsHttpAppGraphique, TObjetInterfacable, ISessionsClientsHttp,
                  IConfigClientsHttp, ISessionsClientsHttpAppGraphique)

TSessionsClientsHttpAppGraphique::TSessionsClientsHttpAppGraphique(
    IInformationApplication* AInformationApplication, IDossierSpecial* ADossierSpecial,
    bool AUserAgentAvecNomOrdinateur)
    : TObjetInterfacable(true), FInformationApplication(AInformationApplication),
      FDossierSpecial(ADossierSpecial), FUserAgentAvecNomOrdinateur(AUserAgentAvecNomOrdinateur) {}

void TSessionsClientsHttpAppGraphique::AfficherFicheConfig(TWinControl*, IAttente*, bool) {
    Indisponible();
}

void TSessionsClientsHttpAppGraphique::Indisponible() {
    throw Exception(RS_ConfigClientsHttpIndisponible);
}

bool TSessionsClientsHttpAppGraphique::GetUtiliserVersionsTLSDuSysteme() {
    Indisponible();
}
bool TSessionsClientsHttpAppGraphique::GetSansSupportTls1_3() {
    Indisponible();
}
bool TSessionsClientsHttpAppGraphique::GetAnciennesVersionsTLS() {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::SetAnciennesVersionsTLS(bool) {
    Indisponible();
}
TypeGenreConfigProxyClientsHttp TSessionsClientsHttpAppGraphique::GetGenreConfigProxy() {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp) {
    Indisponible();
}
String TSessionsClientsHttpAppGraphique::GetProxyHttpSysteme() {
    Indisponible();
}
String TSessionsClientsHttpAppGraphique::GetProxyHttpsSysteme() {
    Indisponible();
}
TSessionsClientsHttpAppGraphique::TypeTabChaines
TSessionsClientsHttpAppGraphique::GetTabExceptionsProxiesSysteme() {
    Indisponible();
}
String TSessionsClientsHttpAppGraphique::GetProxyHttpKorva() {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::SetProxyHttpKorva(const String&) {
    Indisponible();
}
String TSessionsClientsHttpAppGraphique::GetProxyHttpsKorva() {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::SetProxyHttpsKorva(const String&) {
    Indisponible();
}
TSessionsClientsHttpAppGraphique::TypeTabChaines
TSessionsClientsHttpAppGraphique::GetTabExceptionsProxiesKorva() {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::SetTabExceptionsProxiesKorva(const TypeTabChaines&) {
    Indisponible();
}
String TSessionsClientsHttpAppGraphique::GetUrlConfigProxies() {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::SetUrlConfigProxies(const String&) {
    Indisponible();
}
TSessionsClientsHttpAppGraphique::TypeTabChaines
TSessionsClientsHttpAppGraphique::GetTabProxiesConnus() {
    Indisponible();
}
TSessionsClientsHttpAppGraphique::TypeTabChaines
TSessionsClientsHttpAppGraphique::GetTabExceptionsProxiesConnues() {
    Indisponible();
}
TSessionsClientsHttpAppGraphique::TypeTabChaines
TSessionsClientsHttpAppGraphique::GetTabUrlConfigProxiesConnues() {
    Indisponible();
}
TSessionsClientsHttpAppGraphique::TypeTabChaines TSessionsClientsHttpAppGraphique::GetTabUrlTest() {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::AjouterProxyConnu(const String&) {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::RenommerProxyConnu(const String&, const String&) {
    Indisponible();
}
bool TSessionsClientsHttpAppGraphique::ProxyConnuModifiable(const String&) {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::SupprimerTabProxiesConnus(const TypeTabChaines&) {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::AjouterExceptionProxiesConnue(const String&) {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::RenommerExceptionProxiesConnue(const String&,
                                                                      const String&) {
    Indisponible();
}
bool TSessionsClientsHttpAppGraphique::ExceptionProxiesConnueModifiable(const String&) {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::SupprimerTabExceptionsProxiesConnues(const TypeTabChaines&) {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::AjouterUrlConfigProxiesConnue(const String&) {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::RenommerUrlConfigProxiesConnue(const String&,
                                                                      const String&) {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::SupprimerTabUrlConfigProxiesConnues(const TypeTabChaines&) {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::AjouterUrlTest(const String&) {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::RenommerUrlTest(const String&, const String&) {
    Indisponible();
}
bool TSessionsClientsHttpAppGraphique::UrlTestModifiable(const String&) {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::SupprimerTabUrlTest(const TypeTabChaines&) {
    Indisponible();
}
TSessionsClientsHttpAppGraphique::TypeTabChaines
TSessionsClientsHttpAppGraphique::GetTabProxiesAvecInfoAuth() {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::SupprimerInfoAuthDeProxies(const TypeTabChaines&) {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::CopierConfigKorvaVersConfigSysteme() {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::TesterProxy(TypeTabResultatsTestsConfigClientsHttp&,
                                                   const String&, IAttente*) {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::TesterUrlConfigProxies(
    TypeTabResultatsTestsConfigClientsHttp&, const String&, IAttente*) {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::TesterConfig(TypeTabResultatsTestsConfigClientsHttp&,
                                                    IAttente*) {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::RechercherAutresConfigs(
    TypeTabPropositionsModifConfigClientsHttp&, IAttente*) {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::AppliquerPropositionModifConfig(
    const TypePropositionModifConfigClientsHttp&) {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::VerifierChangementConfig(bool) {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::Abonner(IAbonneChangementConfigClientsHttp*) {
    Indisponible();
}
void TSessionsClientsHttpAppGraphique::Desabonner(IAbonneChangementConfigClientsHttp*) {
    Indisponible();
}
TSessionClientsHttp* TSessionsClientsHttpAppGraphique::GetSessionSansAnciennesVersionsTLS() {
    Indisponible();
}
TSessionClientsHttp* TSessionsClientsHttpAppGraphique::GetSessionAvecAnciennesVersionsTLS() {
    Indisponible();
}
TSessionClientsHttp* TSessionsClientsHttpAppGraphique::GetSession() {
    Indisponible();
}
Ref<ISessionsClientsHttp> TSessionsClientsHttpAppGraphique::CreerSessionsPourAutreThread() {
    Indisponible();
}
