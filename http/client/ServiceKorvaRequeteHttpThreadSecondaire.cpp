#include "http/client/ServiceKorvaRequeteHttpThreadSecondaire.h"

#include "foundation/services/AttenteBloquante.h"
#include "http/client/ClientHttp.h"
#include "http/client/I_SessionsClientsHttp.h"
#include "http/client/Type_UrlDecomposee.h"

KT_DEFINIR_CLASSE(TThreadRequeteHttp, TThread)
KT_DEFINIR_CLASSE(TServiceRequeteHttpThreadSecondaire,
                  TServiceTraitementLongBloquantThreadSecondaire)

TThreadRequeteHttp::TThreadRequeteHttp(ISessionsClientsHttp* ASessionsHttp, const String& AUrl,
                                       const String& AMethode, const String& AEntetes,
                                       const std::vector<uint8_t>& ARequete,
                                       const std::vector<String>& AEntetesReponsesSouhaitees,
                                       int32_t AnResolveTimeout, int32_t AnConnectTimeout,
                                       int32_t AnSendTimeout, int32_t AnReceiveTimeout)
    : TThread(true), FSessionsHttp(ASessionsHttp->CreerSessionsPourAutreThread()),
      FUrl(AUrl.data(), AUrl.size()), FMethode(AMethode.data(), AMethode.size()),
      FEntetes(AEntetes.data(), AEntetes.size()), FRequete(ARequete),
      FnResolveTimeout(AnResolveTimeout), FnConnectTimeout(AnConnectTimeout),
      FnSendTimeout(AnSendTimeout), FnReceiveTimeout(AnReceiveTimeout) {
    for (const String& nom : AEntetesReponsesSouhaitees) {
        FEntetesReponse.push_back(TypeEnteteReponse{String(nom.data(), nom.size()), String()});
    }
}

TThreadRequeteHttp::~TThreadRequeteHttp() = default;

void TThreadRequeteHttp::Execute() {
    // The thread's own service goes with the body, on this thread.
    struct TLiberation {
        Ref<ISessionsClientsHttp>& Sessions;
        ~TLiberation() { Sessions = nullptr; }
    } liberation{FSessionsHttp};
    Ref<IAttente> attente(Creer<TAttenteBloquante>());
    const TypeUrlDecomposee url(FUrl);
    TClientHttp client(FSessionsHttp->GetSession(), url.NomServeur, url.PortTcp);
    TRequeteHttp requete(&client, attente.Get(), FMethode, url.ParamUrl + url.ExtraInfo, url.Https,
                         false, u"HTTP/1.1");
    requete.AffecterTimeOuts(FnResolveTimeout, FnConnectTimeout, FnSendTimeout, FnReceiveTimeout);
    const String auth = url.AuthentificationBasique();
    if (!auth.empty()) {
        if (!FEntetes.empty()) FEntetes += u"\r\n";
        FEntetes += auth;
    }
    requete.Executer(FRequete, FEntetes, true);
    FReponse = requete.Reponse();
    FTypeMimeReponse = requete.TypeMimeReponse();
    FSetCookieReponse = requete.SetCookie();
    FStatutReponse = requete.StatutReponse();
    FStrStatutReponse = requete.StrStatutReponse();
    for (TypeEnteteReponse& entete : FEntetesReponse) {
        entete.Valeur = requete.GetEnteteHttpParNom(entete.Nom);
    }
}

void TServiceRequeteHttpThreadSecondaire::TraitementTermine() {
    auto* thread = static_cast<TThreadRequeteHttp*>(FTravailleur);
    std::unique_ptr<Exception> exception = thread->PrendreExceptionFatale();
    TraiterResultat(thread->Reponse(), thread->StatutReponse(), thread->StrStatutReponse(),
                    thread->TypeMimeReponse(), thread->EntetesReponse(), exception);
}

void TServiceRequeteHttpThreadSecondaire::TraiterReponse(const std::vector<uint8_t>&, const String&,
                                                         const TypeTabEntetesReponse&,
                                                         std::unique_ptr<Exception>) {}

void TServiceRequeteHttpThreadSecondaire::TraiterResultat(const std::vector<uint8_t>& AReponse,
                                                          const String& AStatut,
                                                          const String& AStrStatut,
                                                          const String& ATypeMime,
                                                          const TypeTabEntetesReponse& AEntetes,
                                                          std::unique_ptr<Exception>& AException) {
    // A success is a status of exactly three characters beginning with "2".
    const bool succes = AStatut.size() == 3 && AStatut[0] == u'2';
    if (!AException && !succes) AException = std::make_unique<Exception>(AStrStatut);
    TraiterReponse(AReponse, ATypeMime, AEntetes, std::move(AException));
}
