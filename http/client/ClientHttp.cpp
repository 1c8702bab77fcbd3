#include "http/client/ClientHttp.h"

#include "foundation/services/AttenteBloquante.h"
#include "http/client/ExceptionWinhttp.h"
#include "platform/system/RequetesHttp.h"

KT_DEFINIR_CLASSE(TSessionClientsHttp, TObject)
KT_DEFINIR_CLASSE(TClientHttp, TObject)
KT_DEFINIR_CLASSE(TRequeteHttp, TObject)

namespace {

// The end of an exchange, or the caller's interruption.
class TConditionFinRequete : public TObjetInterfacable, public virtual IConditionFinDAttente {
    KT_CLASSE(TConditionFinRequete, TObjetInterfacable)
public:
    TConditionFinRequete(const plateforme::TTransfertHttp* ATransfert,
                         const std::atomic<bool>* AInterrompue)
        : TObjetInterfacable(true), FTransfert(ATransfert), FInterrompue(AInterrompue) {}
    bool EstAtteinte(bool, bool) override {
        return FTransfert->Termine() || FInterrompue->load(std::memory_order_acquire);
    }

private:
    const plateforme::TTransfertHttp* FTransfert;
    const std::atomic<bool>* FInterrompue;
};

KT_DEFINIR_CLASSE(TConditionFinRequete, TObjetInterfacable, IConditionFinDAttente)

// A safety net only: the exchange's thread wakes the wait when it ends.
constexpr int64_t kDelaiVerification = 500;

void AjouterLignes(const String& ATexte, std::vector<std::string>& ALignes) {
    size_t debut = 0;
    while (debut <= ATexte.size()) {
        size_t fin = ATexte.find(u'\n', debut);
        if (fin == String::npos) fin = ATexte.size();
        String ligne = ATexte.substr(debut, fin - debut);
        if (!ligne.empty() && ligne.back() == u'\r') ligne.pop_back();
        if (!ligne.empty()) ALignes.push_back(plateforme::EnUtf8(ligne));
        debut = fin + 1;
    }
}

} // namespace

TSessionClientsHttp::TSessionClientsHttp(const TypeInfoCreationSessionClientsHttp& AInfoCreation)
    : FInfoCreation(AInfoCreation) {}

TSessionClientsHttp::~TSessionClientsHttp() = default;

void TSessionClientsHttp::Reconfigurer(const TypeInfoProxyHttp& AInfoProxy,
                                       bool AAnciennesVersionsTLS) {
    FInfoCreation.InfoProxy = AInfoProxy;
    FInfoCreation.AnciennesVersionsTLS = AAnciennesVersionsTLS;
}

TClientHttp::TClientHttp(TSessionClientsHttp* ASession, const String& ANomServeur,
                         uint16_t APortTcp)
    : FSession(ASession), FNomServeur(ANomServeur), FPortTcp(APortTcp) {}

TClientHttp::~TClientHttp() = default;

TRequeteHttp::TRequeteHttp(TClientHttp* AClient, IAttente* AAttente, const String& AMethode,
                           const String& AParamUrl, bool AHttps, bool APragmaNoCache,
                           const String& AVersionHttp)
    : FClient(AClient), FAttente(AAttente), FMethode(AMethode), FParamUrl(AParamUrl),
      FHttps(AHttps), FPragmaNoCache(APragmaNoCache), FVersionHttpAttendue(AVersionHttp) {}

TRequeteHttp::~TRequeteHttp() = default;

void TRequeteHttp::AffecterTimeOuts(int32_t AResolution, int32_t AConnexion, int32_t AEnvoi,
                                    int32_t AReception) {
    FDelais[0] = AResolution;
    FDelais[1] = AConnexion;
    FDelais[2] = AEnvoi;
    FDelais[3] = AReception;
}

void TRequeteHttp::Executer(const std::vector<uint8_t>& ADonnees,
                            const String& AEntetesSupplementaires, bool AVerifierVersionHttp,
                            uint32_t) {
    const TypeInfoCreationSessionClientsHttp& info = FClient->Session()->InfoCreation();
    plateforme::TypeParametresRequeteHttp p;
    p.Https = FHttps;
    p.NomServeur = plateforme::EnUtf8(FClient->NomServeur());
    p.Port = FClient->PortTcp();
    p.Chemin = plateforme::EnUtf8(FParamUrl);
    p.Methode = plateforme::EnUtf8(FMethode);
    p.VersionHttp = plateforme::EnUtf8(FVersionHttpAttendue);
    p.UserAgent = plateforme::EnUtf8(info.UserAgent);
    AjouterLignes(AEntetesSupplementaires, p.Entetes);
    if (FPragmaNoCache) p.Entetes.push_back("Pragma: no-cache");
    p.Corps = ADonnees;
    p.GenreProxy = info.InfoProxy.GenreConfig;
    p.Proxy = plateforme::EnUtf8(info.InfoProxy.ServeurProxy);
    p.PasDeProxyPour = plateforme::EnUtf8(info.InfoProxy.PasDeProxyPour);
    p.AnciennesVersionsTls = !info.UtiliserVersionsTLSDuSysteme && info.AnciennesVersionsTLS;
    p.SansTls13 = !info.UtiliserVersionsTLSDuSysteme && info.SansSupportTls1_3;
    p.DelaiResolution = FDelais[0];
    p.DelaiConnexion = FDelais[1];
    p.DelaiEnvoi = FDelais[2];
    p.DelaiReception = FDelais[3];

    FReponse.clear();
    FTransfert.reset();
    IAttente* attente = FAttente.Get();
    FTransfert = std::make_unique<plateforme::TTransfertHttp>(std::move(p), [attente] {
        if (attente) attente->Reveiller(nullptr);
    });
    if (attente) {
        Ref<IConditionFinDAttente> condition(
            Creer<TConditionFinRequete>(FTransfert.get(), &FInterrompue));
        attente->Attendre(condition.Get(), kDelaiVerification);
    }
    if (FInterrompue.exchange(false) && !FTransfert->Termine()) {
        FTransfert.reset(); // interrupts the exchange and waits for its thread
        EExceptionWinhttp e(plateforme::ERROR_WINHTTP_OPERATION_CANCELLED, u"");
        e.Message = RS_RequeteHttpInterrompue;
        throw e;
    }
    if (!attente) {
        // No waiting service: the exchange's own thread is waited for.
        FTransfert->AttendreFin();
    }
    const plateforme::TypeReponseRequeteHttp& r = FTransfert->Reponse();
    if (r.CodeErreur == plateforme::ERROR_WINHTTP_OPERATION_CANCELLED) {
        EExceptionWinhttp e(r.CodeErreur, u"");
        e.Message = RS_RequeteHttpInterrompue;
        throw e;
    }
    if (r.CodeErreur != 0) throw EExceptionWinhttp(r.CodeErreur, plateforme::DeUtf8(r.TexteErreur));
    if (AVerifierVersionHttp && FVersionHttpAttendue.starts_with(u"HTTP/1.") &&
        !r.Version.starts_with("HTTP/1."))
        throw EExceptionWinhttp(plateforme::ERROR_WINHTTP_INVALID_SERVER_RESPONSE,
                                plateforme::DeUtf8(r.Version));
    FReponse = r.Corps;
}

void TRequeteHttp::Interrompre() {
    FInterrompue.store(true, std::memory_order_release);
    if (FAttente) FAttente->Reveiller(this);
}

namespace {

const plateforme::TypeReponseRequeteHttp* ReponseDe(const plateforme::TTransfertHttp* ATransfert) {
    return ATransfert && ATransfert->Termine() ? &ATransfert->Reponse() : nullptr;
}

} // namespace

String TRequeteHttp::StatutReponse() const {
    const auto* r = ReponseDe(FTransfert.get());
    return r && r->Statut != 0 ? IntToStr(r->Statut) : String();
}

String TRequeteHttp::StrStatutReponse() const {
    const auto* r = ReponseDe(FTransfert.get());
    return r ? plateforme::DeUtf8(r->TexteStatut) : String();
}

String TRequeteHttp::VersionReponse() const {
    const auto* r = ReponseDe(FTransfert.get());
    return r ? plateforme::DeUtf8(r->Version) : String();
}

String TRequeteHttp::TousLesEntetesReponse() const {
    const auto* r = ReponseDe(FTransfert.get());
    return r ? plateforme::DeUtf8(r->EntetesBruts) : String();
}

String TRequeteHttp::GetEnteteHttpParNom(const String& ANom) const {
    const auto* r = ReponseDe(FTransfert.get());
    return r ? plateforme::DeUtf8(FTransfert->Entete(plateforme::EnUtf8(ANom))) : String();
}

String TRequeteHttp::TypeMimeReponse() const {
    return GetEnteteHttpParNom(u"Content-Type");
}
String TRequeteHttp::SetCookie() const {
    return GetEnteteHttpParNom(u"Set-Cookie");
}
String TRequeteHttp::Location() const {
    return GetEnteteHttpParNom(u"Location");
}
