#include "http/client/SessionsClientsHttp.h"

#include "communication/InvocateurMultiple.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/Type_PaysDistribution.h"
#include "http/client/ThreadConfigClientsHttp.h"
#include "http/client/TraitementAutoProxy.h"
#include "http/client/TraitementRechercheAutresConfigClientsHttp.h"
#include "http/client/TraitementRechercheParamProxyNavigateurs.h"
#include "http/client/TraitementTestConfigClientsHttp.h"
#include "http/client/TraitementWpad.h"
#include "platform/system/Sockets.h"
#include "windows/InfosSysteme.h"

KT_DEFINIR_CLASSE(TSessionClientsHttpAvecGestionProxy, TSessionClientsHttp)
KT_DEFINIR_CLASSE(TSessionsClientsHttp, TObjetInterfacable, ISessionsClientsHttp,
                  IConfigClientsHttp)

namespace {

// The evaluation of a script or the discovery for one request, made by its hook without
// waiter: this treatment steps it and wakes the waiting request once it is achieved.
class TTraitementAttenteAutoProxy : public TTraitementConfigClientsHttp {
public:
    TTraitementAttenteAutoProxy(IReveilThread* AReveil, ITraitementAutoProxy* AAutoProxy)
        : TTraitementConfigClientsHttp(AReveil), FAutoProxy(AAutoProxy) {}
    void Traiter(TypeConfigClientsHttp& AConfig) override {
        if (!FAutoProxy->GetAcheve()) FAutoProxy->Traiter(AConfig);
        if (FAutoProxy->GetAcheve()) Achever();
    }
    String Proxy() { return FAutoProxy->GetSucces() ? FAutoProxy->GetProxy() : String(); }

private:
    Ref<ITraitementAutoProxy> FAutoProxy;
};

String TexteVersion(const TypeVersion& AVersion) {
    return AVersion.EnChaine(u".");
}

} // namespace

// --- user agent ----------------------------------------------------------------------

String SessionsClientsHttp::ConstruireUserAgent(IInformationApplication* AInformationApplication,
                                                const TypeInfoOS& AInfoOS,
                                                const String& ANomPoste) {
    IInformationApplication* info = AInformationApplication;
    const String genre = info->GetIdentifiantGenre();
    const unsigned pays = static_cast<unsigned>(info->GetPays());
    String texte = info->GetNomProduit();
    if (!genre.empty()) texte += u"_" + genre;
    texte += u"/" + TexteVersion(info->GetVersion());
    texte += info->GetPlateforme() == win32 ? u" (32bit; " : u" (64bit; ";
    texte += pays < CodesPaysDistribution.size() ? String(CodesPaysDistribution[pays]) : String();
    texte += u"; Windows " + AInfoOS.Version;
    if (!AInfoOS.ServicePack.empty()) texte += u" " + AInfoOS.ServicePack;
    texte += u"; " + AInfoOS.ProductType + u"; " + AInfoOS.ProcesseurArchitecture;
    if (!AInfoOS.VersionWine.empty()) texte += u"; VersionWine=" + AInfoOS.VersionWine;
    if (!AInfoOS.SystemeHoteWine.empty()) texte += u"; SystemeHoteWine=" + AInfoOS.SystemeHoteWine;
    if (!AInfoOS.VersionSystemeHoteWine.empty()) {
        texte += u"; VersionSystemeHoteWine=" + AInfoOS.VersionSystemeHoteWine;
    }
    if (!ANomPoste.empty()) texte += u"; " + ANomPoste;
    return texte + u")";
}

String SessionsClientsHttp::NomCompletPoste() {
    char nom[plateforme::MAX_HOSTNAME_LEN + 4] = {};
    if (plateforme::gethostname(nom, sizeof(nom) - 1) != 0) return String();
    const String hote = plateforme::DeUtf8(nom);
    plateforme::ADDRINFOW indices;
    indices.ai_flags = 2; // AI_CANONNAME
    plateforme::ADDRINFOW* liste = nullptr;
    if (plateforme::GetAddrInfoW(hote.c_str(), nullptr, &indices, &liste) != 0) return hote;
    String complet = liste && liste->ai_canonname ? String(liste->ai_canonname) : hote;
    plateforme::FreeAddrInfoW(liste);
    return complet.empty() ? hote : complet;
}

// --- the session ------------------------------------------------------------------------

TSessionClientsHttpAvecGestionProxy::TSessionClientsHttpAvecGestionProxy(
    const TypeInfoCreationSessionClientsHttp& AInfoCreation, TSessionsClientsHttp* ASessions)
    : TSessionClientsHttp(AInfoCreation), FSessions(ASessions) {}

void TSessionClientsHttpAvecGestionProxy::DebutRequete() {
    // The copy and the sessions change only between requests.
    if (FSessions->FNbRequetesEnCours == 0) FSessions->VerifierChangementConfig(false);
    ++FSessions->FNbRequetesEnCours;
}

void TSessionClientsHttpAvecGestionProxy::FinRequete() {
    --FSessions->FNbRequetesEnCours;
}

bool TSessionClientsHttpAvecGestionProxy::TryGetProxyRequete(const String& ANomServeur,
                                                             uint16_t APortTcp, bool AHttps,
                                                             IAttente* AAttente, String& AProxy) {
    AProxy.clear();
    String urlAutoProxy;
    // Configured: the session's own setting serves the request, AProxy only finds credentials.
    if (FSessions->FConfig.TryGetProxyEffectif(ANomServeur, AHttps, AProxy, urlAutoProxy)) {
        return false;
    }
    const String url = String(AHttps ? u"https://" : u"http://") + ANomServeur + u":" +
                       plateforme::DeUtf8(std::to_string(APortTcp)) + u"/";
    Ref<ITraitementAutoProxy> autoProxy =
        TraitementAutoProxy::CreerTraitement(FSessions->FThreadConfig, this, urlAutoProxy, url);
    Ref<TTraitementAttenteAutoProxy> attente(
        Creer<TTraitementAttenteAutoProxy>(AAttente, autoProxy.Get()));
    TraitementConfigClientsHttp::AttendreTraitement(FSessions->FThreadConfig, AAttente,
                                                    attente.Get());
    AProxy = attente->Proxy();
    return !AProxy.empty();
}

bool TSessionClientsHttpAvecGestionProxy::TryGetInfoAuthProxy(const String& AProxy,
                                                              uint32_t ASchemas,
                                                              uint32_t APremierSchema,
                                                              TypeInfoAuthHttp& AInfoAuth) {
    uint32_t schema = 0;
    if (FSessions->FThreadConfig->TryGetInfoAuthProxy(AProxy, ASchemas, APremierSchema, schema,
                                                      AInfoAuth)) {
        return true;
    }
    if (schema == 0) return false;
    if (!FSessions->DemanderInfoAuthProxy(AProxy, AInfoAuth)) return false;
    AInfoAuth.Schema = schema;
    FSessions->FThreadConfig->SetInfoAuthProxy(AProxy, AInfoAuth);
    return true;
}

// --- the service ------------------------------------------------------------------------

TSessionsClientsHttp::TSessionsClientsHttp(IInformationApplication* AInformationApplication,
                                           IDossierSpecial* ADossierSpecial, bool AAvecNomPoste)
    : TObjetInterfacable(true),
      FAbonnes(TInvocateurMultiple::Creer<IAbonneChangementConfigClientsHttp>(geiAbandonner)) {
    const String dossier = ADossierSpecial->GetDossier(kBaseDonneesCommunes, NDS_Produit,
                                                       kOptionCreerDossier, u"Commun");
    const String userAgent = SessionsClientsHttp::ConstruireUserAgent(
        AInformationApplication, InfosSysteme::InfoOS(),
        AAvecNomPoste ? SessionsClientsHttp::NomCompletPoste() : String());
    FThreadConfig = Creer<TThreadConfigClientsHttp>(dossier, userAgent);
    FProprietaireThread = true;
    FThreadConfig->Start();
    FThreadConfig->AttendreFinInitialisation();
    VerifierChangementConfig(false);
}

TSessionsClientsHttp::TSessionsClientsHttp(TThreadConfigClientsHttp* AThreadConfig)
    : TObjetInterfacable(true), FThreadConfig(AThreadConfig),
      FAbonnes(TInvocateurMultiple::Creer<IAbonneChangementConfigClientsHttp>(geiAbandonner)) {
    VerifierChangementConfig(false);
}

TSessionsClientsHttp::~TSessionsClientsHttp() {
    FreeAndNil(FSessionSansAnciennesVersionsTLS);
    FreeAndNil(FSessionAvecAnciennesVersionsTLS);
    FreeAndNil(FSessionSelonConfig);
    if (!FProprietaireThread || FThreadConfig == nullptr) return;
    try {
        // Bounded: a watcher that does not stop is left running rather than freed under
        // its own feet.
        FThreadConfig->ArreterEtAttendre();
    } catch (...) {
        return;
    }
    FreeAndNil(FThreadConfig);
}

template <class F>
void TSessionsClientsHttp::Modifier(F AChangement) {
    // The watcher refuses a change made on an out-of-date copy (it only hands a fresh one
    // back): the copy is brought up to date first so that the change is not lost.
    if (FThreadConfig->VerifierChangementConfig(FConfig, false)) ReconfigurerSessions();
    if (AChangement()) ReconfigurerSessions();
}

void TSessionsClientsHttp::ReconfigurerSessions() {
    const TypeInfoProxyHttp infoProxy = FConfig.ConstruireInfoProxy();
    if (FSessionSansAnciennesVersionsTLS) {
        FSessionSansAnciennesVersionsTLS->Reconfigurer(infoProxy, false);
    }
    if (FSessionAvecAnciennesVersionsTLS) {
        FSessionAvecAnciennesVersionsTLS->Reconfigurer(infoProxy, true);
    }
    if (FSessionSelonConfig) {
        FSessionSelonConfig->Reconfigurer(infoProxy, FConfig.GetAnciennesVersionsTLS());
    }
    FAbonnes->Invocateur()->SurChangementConfig();
}

void TSessionsClientsHttp::VerifierChangementConfig(bool AVerifierConfigSysteme) {
    if (FNbRequetesEnCours != 0) return;
    if (FThreadConfig->VerifierChangementConfig(FConfig, AVerifierConfigSysteme)) {
        ReconfigurerSessions();
    }
}

// --- reading the copy -------------------------------------------------------------------

bool TSessionsClientsHttp::GetUtiliserVersionsTLSDuSysteme() {
    return FConfig.GetUtiliserVersionsTLSDuSysteme();
}
bool TSessionsClientsHttp::GetSansSupportTls1_3() {
    return FConfig.GetSansSupportTls1_3();
}
bool TSessionsClientsHttp::GetAnciennesVersionsTLS() {
    return FConfig.GetAnciennesVersionsTLS();
}
TypeGenreConfigProxyClientsHttp TSessionsClientsHttp::GetGenreConfigProxy() {
    return FConfig.GetGenreConfigProxy();
}
String TSessionsClientsHttp::GetProxyHttpSysteme() {
    return FConfig.GetProxyHttpSysteme();
}
String TSessionsClientsHttp::GetProxyHttpsSysteme() {
    return FConfig.GetProxyHttpsSysteme();
}
TSessionsClientsHttp::TypeTabChaines TSessionsClientsHttp::GetTabExceptionsProxiesSysteme() {
    return FConfig.GetTabExceptionsProxiesSysteme();
}
String TSessionsClientsHttp::GetProxyHttpKorva() {
    return FConfig.GetProxyHttpKorva();
}
String TSessionsClientsHttp::GetProxyHttpsKorva() {
    return FConfig.GetProxyHttpsKorva();
}
TSessionsClientsHttp::TypeTabChaines TSessionsClientsHttp::GetTabExceptionsProxiesKorva() {
    return FConfig.GetTabExceptionsProxiesKorva();
}
String TSessionsClientsHttp::GetUrlConfigProxies() {
    return FConfig.GetUrlConfigProxies();
}
TSessionsClientsHttp::TypeTabChaines TSessionsClientsHttp::GetTabProxiesConnus() {
    return FConfig.GetTabProxiesConnus();
}
TSessionsClientsHttp::TypeTabChaines TSessionsClientsHttp::GetTabExceptionsProxiesConnues() {
    return FConfig.GetTabExceptionsProxiesConnues();
}
TSessionsClientsHttp::TypeTabChaines TSessionsClientsHttp::GetTabUrlConfigProxiesConnues() {
    return FConfig.GetTabUrlConfigProxiesConnues();
}
TSessionsClientsHttp::TypeTabChaines TSessionsClientsHttp::GetTabUrlTest() {
    return FConfig.GetTabUrlTestPlusBuiltIn();
}
bool TSessionsClientsHttp::ProxyConnuModifiable(const String& AProxy) {
    return FConfig.ProxyConnuModifiable(AProxy);
}
bool TSessionsClientsHttp::ExceptionProxiesConnueModifiable(const String& AException) {
    return FConfig.ExceptionProxiesConnueModifiable(AException);
}
bool TSessionsClientsHttp::UrlTestModifiable(const String& AUrl) {
    return FConfig.UrlTestModifiable(AUrl);
}

// --- changes through the watcher --------------------------------------------------------

void TSessionsClientsHttp::SetAnciennesVersionsTLS(bool AValeur) {
    Modifier([&] { return FThreadConfig->SetAnciennesVersionsTLS(FConfig, AValeur); });
}
void TSessionsClientsHttp::SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AGenre) {
    Modifier([&] { return FThreadConfig->SetGenreConfigProxy(FConfig, AGenre); });
}
void TSessionsClientsHttp::SetProxyHttpKorva(const String& AProxy) {
    Modifier([&] { return FThreadConfig->SetProxyHttpKorva(FConfig, AProxy); });
}
void TSessionsClientsHttp::SetProxyHttpsKorva(const String& AProxy) {
    Modifier([&] { return FThreadConfig->SetProxyHttpsKorva(FConfig, AProxy); });
}
void TSessionsClientsHttp::SetTabExceptionsProxiesKorva(const TypeTabChaines& ATabExceptions) {
    Modifier([&] { return FThreadConfig->SetTabExceptionsProxiesKorva(FConfig, ATabExceptions); });
}
void TSessionsClientsHttp::SetUrlConfigProxies(const String& AUrl) {
    Modifier([&] { return FThreadConfig->SetUrlConfigProxies(FConfig, AUrl); });
}
void TSessionsClientsHttp::AjouterProxyConnu(const String& AProxy) {
    Modifier([&] { return FThreadConfig->AjouterProxyConnu(FConfig, AProxy); });
}
void TSessionsClientsHttp::RenommerProxyConnu(const String& AAvant, const String& AApres) {
    if (AAvant == AApres) return;
    Modifier([&] { return FThreadConfig->RenommerProxyConnu(FConfig, AAvant, AApres); });
}
void TSessionsClientsHttp::SupprimerTabProxiesConnus(const TypeTabChaines& ATabProxies) {
    if (ATabProxies.empty()) return;
    Modifier([&] { return FThreadConfig->SupprimerTabProxiesConnus(FConfig, ATabProxies); });
}
void TSessionsClientsHttp::AjouterExceptionProxiesConnue(const String& AException) {
    Modifier([&] { return FThreadConfig->AjouterExceptionProxiesConnue(FConfig, AException); });
}
void TSessionsClientsHttp::RenommerExceptionProxiesConnue(const String& AAvant,
                                                          const String& AApres) {
    if (AAvant == AApres) return;
    Modifier(
        [&] { return FThreadConfig->RenommerExceptionProxiesConnue(FConfig, AAvant, AApres); });
}
void TSessionsClientsHttp::SupprimerTabExceptionsProxiesConnues(
    const TypeTabChaines& ATabExceptions) {
    if (ATabExceptions.empty()) return;
    Modifier([&] {
        return FThreadConfig->SupprimerTabExceptionsProxiesConnues(FConfig, ATabExceptions);
    });
}
void TSessionsClientsHttp::AjouterUrlConfigProxiesConnue(const String& AUrl) {
    Modifier([&] { return FThreadConfig->AjouterUrlConfigProxiesConnue(FConfig, AUrl); });
}
void TSessionsClientsHttp::RenommerUrlConfigProxiesConnue(const String& AAvant,
                                                          const String& AApres) {
    if (AAvant == AApres) return;
    Modifier(
        [&] { return FThreadConfig->RenommerUrlConfigProxiesConnue(FConfig, AAvant, AApres); });
}
void TSessionsClientsHttp::SupprimerTabUrlConfigProxiesConnues(const TypeTabChaines& ATabUrl) {
    if (ATabUrl.empty()) return;
    Modifier([&] { return FThreadConfig->SupprimerTabUrlConfigProxiesConnues(FConfig, ATabUrl); });
}
void TSessionsClientsHttp::AjouterUrlTest(const String& AUrl) {
    Modifier([&] { return FThreadConfig->AjouterUrlTest(FConfig, AUrl); });
}
void TSessionsClientsHttp::RenommerUrlTest(const String& AAvant, const String& AApres) {
    if (AAvant == AApres) return;
    Modifier([&] { return FThreadConfig->RenommerUrlTest(FConfig, AAvant, AApres); });
}
void TSessionsClientsHttp::SupprimerTabUrlTest(const TypeTabChaines& ATabUrl) {
    if (ATabUrl.empty()) return;
    Modifier([&] { return FThreadConfig->SupprimerTabUrlTest(FConfig, ATabUrl); });
}
TSessionsClientsHttp::TypeTabChaines TSessionsClientsHttp::GetTabProxiesAvecInfoAuth() {
    return FThreadConfig->GetTabProxiesAvecInfoAuth();
}
void TSessionsClientsHttp::SupprimerInfoAuthDeProxies(const TypeTabChaines& ATabProxies) {
    FThreadConfig->SupprimerInfoAuthDeProxies(ATabProxies);
}
void TSessionsClientsHttp::CopierConfigKorvaVersConfigSysteme() {
    Modifier([&] { return FThreadConfig->CopierConfigKorvaVersConfigSysteme(FConfig); });
}
void TSessionsClientsHttp::AppliquerPropositionModifConfig(
    const TypePropositionModifConfigClientsHttp& AProposition) {
    Modifier([&] { return FThreadConfig->AppliquerPropositionModifConfig(FConfig, AProposition); });
}

void TSessionsClientsHttp::Abonner(IAbonneChangementConfigClientsHttp* AAbonne) {
    FAbonnes->Abonner(Ref<IAbonneChangementConfigClientsHttp>(AAbonne), false);
}
void TSessionsClientsHttp::Desabonner(IAbonneChangementConfigClientsHttp* AAbonne) {
    FAbonnes->Desabonner(Ref<IAbonneChangementConfigClientsHttp>(AAbonne));
}

// --- tests and search -------------------------------------------------------------------

TypeConfigClientsHttp TSessionsClientsHttp::ConfigVierge() const {
    TypeConfigClientsHttp config;
    config.SetUserAgent(FConfig.GetUserAgent());
    config.SetUtiliserVersionsTLSDuSysteme(FConfig.GetUtiliserVersionsTLSDuSysteme());
    config.SetSansSupportTls1_3(FConfig.GetSansSupportTls1_3());
    config.SetAnciennesVersionsTLS(FConfig.GetAnciennesVersionsTLS());
    return config;
}

bool TSessionsClientsHttp::DemanderInfoAuthDemandes(const TypeTabDemandesAuthProxy& ADemandes) {
    bool donnees = false;
    for (const TypeDemandeAuthProxy& demande : ADemandes) {
        TypeInfoAuthHttp info;
        if (!DemanderInfoAuthProxy(demande.Proxy, info)) break;
        info.Schema = demande.SchemaRetenu;
        FThreadConfig->SetInfoAuthProxy(demande.Proxy, info);
        donnees = true;
    }
    return donnees;
}

void TSessionsClientsHttp::Tester(TypeTabResultatsTestsConfigClientsHttp& AResultats,
                                  const TypeConfigClientsHttp& AConfig, IAttente* AReveil) {
    for (;;) {
        Ref<ITraitementTestConfigClientsHttp> tests(
            Creer<TTraitementTestConfigClientsHttp>(AReveil, FThreadConfig, AConfig));
        TraitementConfigClientsHttp::AttendreTraitement(FThreadConfig, AReveil, tests.Get());
        if (DemanderInfoAuthDemandes(tests->GetTabDemandesAuthProxy())) continue;
        AResultats = tests->GetTabResultats();
        return;
    }
}

void TSessionsClientsHttp::TesterConfig(TypeTabResultatsTestsConfigClientsHttp& AResultats,
                                        IAttente* AReveil) {
    Tester(AResultats, FConfig, AReveil);
}

void TSessionsClientsHttp::TesterProxy(TypeTabResultatsTestsConfigClientsHttp& AResultats,
                                       const String& AProxy, IAttente* AReveil) {
    TypeConfigClientsHttp config = ConfigVierge();
    config.SetGenreConfigProxy(gcpConfigKorva);
    config.SetProxyHttpKorva(AProxy);
    config.SetProxyHttpsKorva(AProxy);
    Tester(AResultats, config, AReveil);
}

void TSessionsClientsHttp::TesterUrlConfigProxies(
    TypeTabResultatsTestsConfigClientsHttp& AResultats, const String& AUrl, IAttente* AReveil) {
    TypeConfigClientsHttp config = ConfigVierge();
    config.SetGenreConfigProxy(gcpUrlConfig);
    config.SetUrlConfigProxies(AUrl);
    Tester(AResultats, config, AReveil);
}

void TSessionsClientsHttp::RechercherAutresConfigs(
    TypeTabPropositionsModifConfigClientsHttp& APropositions, IAttente* AReveil) {
    TSessionClientsHttp* session = GetSession();
    for (;;) {
        const TypeConfigClientsHttp copie = FConfig.Dupliquer();
        Ref<ITraitementRechercheAutresConfigClientsHttp> recherche(
            Creer<TTraitementRechercheAutresConfigClientsHttp>(AReveil, FThreadConfig, session,
                                                               copie));
        TraitementConfigClientsHttp::AttendreTraitement(FThreadConfig, AReveil, recherche.Get());
        if (DemanderInfoAuthDemandes(recherche->GetTabDemandesAuthProxy())) continue;
        APropositions = recherche->GetTabPropositions();
        return;
    }
}

void TSessionsClientsHttp::LancerRecherchesArrierePlan() {
    Ref<ITraitementConfigClientsHttp> navigateurs(
        Creer<TTraitementRechercheParamProxyNavigateurs>(nullptr));
    FThreadConfig->AjouterTraitement(navigateurs.Get());
    for (const uint32_t cible : {WINHTTP_AUTO_DETECT_TYPE_DHCP, WINHTTP_AUTO_DETECT_TYPE_DNS_A}) {
        Ref<ITraitementConfigClientsHttp> wpad(
            Creer<TTraitementWpad>(nullptr, FThreadConfig, cible));
        FThreadConfig->AjouterTraitement(wpad.Get());
    }
}

bool TSessionsClientsHttp::DemanderInfoAuthProxy(const String&, TypeInfoAuthHttp&) {
    return false;
}

// --- sessions ---------------------------------------------------------------------------

TSessionClientsHttp* TSessionsClientsHttp::Session(TSessionClientsHttp*& ASession,
                                                   bool AAnciennesVersionsTLS) {
    if (ASession) return ASession;
    VerifierChangementConfig(false);
    ASession = Creer<TSessionClientsHttpAvecGestionProxy>(
        FConfig.ConstruireInfoCreation(AAnciennesVersionsTLS), this);
    return ASession;
}

TSessionClientsHttp* TSessionsClientsHttp::GetSessionSansAnciennesVersionsTLS() {
    return Session(FSessionSansAnciennesVersionsTLS, false);
}
TSessionClientsHttp* TSessionsClientsHttp::GetSessionAvecAnciennesVersionsTLS() {
    return Session(FSessionAvecAnciennesVersionsTLS, true);
}
TSessionClientsHttp* TSessionsClientsHttp::GetSession() {
    if (FSessionSelonConfig) return FSessionSelonConfig;
    VerifierChangementConfig(false);
    return Session(FSessionSelonConfig, FConfig.GetAnciennesVersionsTLS());
}

Ref<ISessionsClientsHttp> TSessionsClientsHttp::CreerSessionsPourAutreThread() {
    return Ref<ISessionsClientsHttp>(Creer<TSessionsClientsHttp>(FThreadConfig));
}
