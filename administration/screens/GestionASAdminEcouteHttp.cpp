/*
 * Keeps a local copy of an HTTP server's listening settings and passes changes on to the server.
 * The copy is written in one place, Actualiser, which also runs on each change of the server's
 * state; the setters write to the server and leave the copy alone. A new value therefore becomes
 * visible here only after a later read. Two free functions derive the URL prefix and the public
 * name from settings given to them.
 */
#include "administration/screens/GestionASAdminEcouteHttp.h"

#include "administration/servers/GestionServeurAdministre.h"
#include "application/I_MessageSimple.h"
#include "communication/InvocateurMultiple.h"
#include "http/client/Type_UrlDecomposee.h"

KT_DEFINIR_CLASSE(TGestionASAdminEcouteHttp, TObjetInterfacable, IAbonneGestionServeurAdministre,
                  IActualisable)

KT_CHAINE_RESSOURCE(RS_DemandeNonTransmiseServeurNonConnecte,
                    u"Le serveur n'est pas connecté : la demande n'a pas été transmise.");

namespace {

// The service call; a failure of the Exception family (the server's own, or the channel's)
// is shown, not raised. Getting the service is the caller's: its absence is not a failure
// of the call.
template <class F>
void AppelerEnMontrantLEchec(const Ref<IServiceASAdminEcouteHttp>& AService, F AAppel) {
    try {
        AAppel(AService.Get());
    } catch (const Exception& e) {
        I_MessageSimple::MessageSansTitre(e.Message);
    }
}

} // namespace

TGestionASAdminEcouteHttp::TGestionASAdminEcouteHttp(TGestionServeurAdministre* AServeur)
    : TObjetInterfacable(false), FServeur(AServeur),
      FAbonnes(AServeur->GetAbonnesGestionServeurAdministre()) {
    FServeur->EnregistrerObjet(ClassType(), this, true, true, true);
    FAbonnes->Abonner(Ref<IAbonneGestionServeurAdministre>(this), false);
}

TGestionASAdminEcouteHttp::~TGestionASAdminEcouteHttp() {
    if (FAbonnes) FAbonnes->Desabonner(Ref<IAbonneGestionServeurAdministre>(this));
}

void TGestionASAdminEcouteHttp::Actualiser() {
    Ref<IServiceASAdminEcouteHttp> service;
    if (!FServeur->TryGetService(service)) return;
    // The answer goes into locals and is moved to the members only after the call has returned. If
    // GetInfos raises, the previous settings and the previous start error both stay, still
    // matching each other.
    TypeParametresEcouteHttp parametres;
    String erreur;
    service->GetInfos(parametres, erreur);
    FParametres = std::move(parametres);
    FErreurDemarrageEcoute = std::move(erreur);
}

void TGestionASAdminEcouteHttp::SurChangementEtat(IGestionServeurAdministre*) {
    Actualiser();
}

void TGestionASAdminEcouteHttp::SetSecurise(bool AValeur) {
    // GetService is evaluated as an argument, before the helper enters its try block. Its
    // exception therefore reaches the caller, while one raised by SetSecurise is shown to the
    // user. The next three setters work the same way.
    AppelerEnMontrantLEchec(FServeur->GetService<IServiceASAdminEcouteHttp>(),
                            [&](IServiceASAdminEcouteHttp* s) { s->SetSecurise(AValeur); });
}

void TGestionASAdminEcouteHttp::SetPortEcoute(uint16_t AValeur) {
    AppelerEnMontrantLEchec(FServeur->GetService<IServiceASAdminEcouteHttp>(),
                            [&](IServiceASAdminEcouteHttp* s) { s->SetPortEcoute(AValeur); });
}

void TGestionASAdminEcouteHttp::SetAdresseEcoute(const String& AValeur) {
    AppelerEnMontrantLEchec(FServeur->GetService<IServiceASAdminEcouteHttp>(),
                            [&](IServiceASAdminEcouteHttp* s) { s->SetAdresseEcoute(AValeur); });
}

void TGestionASAdminEcouteHttp::SetRacine(const String& AValeur) {
    AppelerEnMontrantLEchec(FServeur->GetService<IServiceASAdminEcouteHttp>(),
                            [&](IServiceASAdminEcouteHttp* s) { s->SetRacine(AValeur); });
}

void TGestionASAdminEcouteHttp::SetAutoriserLogADistance(bool AValeur) {
    AppelerEnMontrantLEchec(
        FServeur->GetService<IServiceASAdminEcouteHttp>(),
        [&](IServiceASAdminEcouteHttp* s) { s->SetAutoriserLogADistance(AValeur); });
    // Reached even when the call failed, since the helper has shown that failure and returned
    // normally.
    Actualiser();
}

void TGestionASAdminEcouteHttp::SetUrlPubliqueSaisie(const String& AValeur) {
    Ref<IServiceASAdminEcouteHttp> service;
    if (!FServeur->TryGetService(service)) {
        // A silent no-op would let the administrator believe the address was kept.
        I_MessageSimple::MessageSansTitre(RS_DemandeNonTransmiseServeurNonConnecte);
        return;
    }
    AppelerEnMontrantLEchec(
        service, [&](IServiceASAdminEcouteHttp* s) { s->SetUrlPubliqueSaisie(AValeur); });
}

String TGestionASAdminEcouteHttp::GetNomServeurPublic() const {
    return NomServeurPublic(FParametres);
}

// For example, a secure server with an empty address, port 8443 and root "/app" gives the https
// scheme followed by "+:8443/app/". With an empty root the result ends right after the port's
// slash.
String ConstruirePrefixeUrl(bool ASecurise, const String& AAdresse, uint16_t APort,
                            const String& ARacine) {
    String r = ASecurise ? u"https://" : u"http://";
    r += AAdresse.empty() || AAdresse == u"0.0.0.0" ? String(u"+") : AAdresse;
    r += u":" + IntToStr(APort) + u"/";
    if (!ARacine.empty()) r += (ARacine[0] == u'/' ? ARacine.substr(1) : ARacine) + u"/";
    return r;
}

String NomServeurPublic(const TypeParametresEcouteHttp& AParametres) {
    const String url = AParametres.GetUrlPublique();
    if (url.empty()) return AParametres.NomMachine;
    TypeUrlDecomposee decomposee;
    return decomposee.TrySetUrlComplete(url) ? decomposee.NomServeur : String();
}
