/*
 * Builds the two ends of a service channel and runs their waits. The peer makes an inactive end
 * with CreerBoutPair and then sits in ServirJusquAFermeture until descriptor 3 reaches end of
 * file. The caller makes an active end with CreerBoutAppelant and gets the peer's image from
 * AttendreDistant. Both sides block inside the wait they are given, which evaluates a
 * TConditionBanc to know when to stop, so closures over local variables carry results out of the
 * wait.
 */
#include "bench/CanalServicesBanc.h"

#include "communication/ConnecteurServiceCommunication.h"
#include "communication/InterlocuteurServiceCommunication.h"
#include "communication/InvocateurInterlocuteur.h"
#include "foundation/services/AttenteBloquante.h"
#include "foundation/services/ServiceKorva.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Synchro.h"
#include "tests/peers/PointDAttacheServeurSocket.h"
#include "windows/Chiffrement.h"

#include <chrono>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace bancs {

namespace {

// The command pipe (descriptor 3) watched by the peer's sleeps, as a server's channels are:
// a sleep with a time limit, its former watch, armed a timer at each poll of each call.
class TObjetCommandes : public plateforme::TObjetAttente {
public:
    // The descriptor is expected to be open already: nothing here opens or closes it.
    int Descripteur() const override { return 3; }
    // Accepts the wake without reading, so the bytes stay in the pipe for Servir.
    bool Acquerir() override { return true; }
};

// Ties the pipe to a wait: the object from PreparerSommeil is what a sleep watches, and Servir
// runs the reading closure. That object is a member, so its address is good only while the source
// lives.
class TSourceCommandes : public TObjetInterfacable, public virtual ISourceAttente {
    KT_CLASSE(TSourceCommandes, TObjetInterfacable)
public:
    explicit TSourceCommandes(std::function<void()> ALire)
        : TObjetInterfacable(true), FLire(std::move(ALire)) {}
    plateforme::TObjetAttente* PreparerSommeil() override { return &FObjet; }
    void Servir() override { FLire(); }
    void FinirAttente() override {}

private:
    std::function<void()> FLire;
    TObjetCommandes FObjet;
};

} // namespace

KT_DEFINIR_CLASSE(TAttenteBanc, TAttenteBloquante)
KT_DEFINIR_CLASSE(TConditionBanc, TObjetInterfacable, IConditionFinDAttente)
KT_DEFINIR_CLASSE(TSourceCommandes, TObjetInterfacable, ISourceAttente)

void TAttenteBanc::TraiterTour(bool& ADormir, bool& AInactif) {
    // A single result drives both flags: what the idle services return decides at once whether the
    // turn may sleep and whether it counts as inactive.
    const bool fait = TServicesApplication::Invoquer(dsiIdle);
    ADormir = fait;
    AInactif = fait;
}

TConditionBanc::TConditionBanc(std::function<bool()> AFin)
    : TObjetInterfacable(true), FFin(std::move(AFin)) {}

// A stop request ends the wait without calling FFin, so the closure's variables then keep the
// values of its last call.
bool TConditionBanc::EstAtteinte(bool AArret, bool) {
    return AArret || FFin();
}

bool AttendreQue(IAttente* AAttente, const std::function<bool()>& AFonction) {
    const auto echeance =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(KDelaiPairMs);
    // Kept apart from the condition's own result, which is also true past the deadline: the caller
    // thus gets true only if AFonction held. AFonction is called before the clock is read, so a
    // success on the last look still counts.
    bool tenu = false;
    Ref<IConditionFinDAttente> condition(Creer<TConditionBanc>([&] {
        tenu = AFonction();
        return tenu || std::chrono::steady_clock::now() > echeance;
    }));
    AAttente->Attendre(condition.Get(), 10);
    return tenu;
}

TBytes Aleatoire(size_t ATaille) {
    TBytes b(ATaille);
    Chiffrement::RemplirAleatoire(b.data(), static_cast<uint32_t>(b.size()));
    return b;
}

// Objet and Interlocuteur point to the same object: the raw pointer gives access to the class, the
// reference holds it through its interface.
TBout::TBout(int32_t ARoles, IConnecteurServiceCommunication* AConnecteur,
             Ref<TFabriqueInvocateursInterlocuteurs> AFabrique)
    : Fabrique(std::move(AFabrique)), Connecteur(AConnecteur) {
    Objet = Creer<TInterlocuteurServiceCommunication>(ARoles, Connecteur.Get(), nullptr, false,
                                                      nullptr, nullptr);
    Interlocuteur = Ref<IInterlocuteur>(static_cast<IInterlocuteur*>(Objet));
}

// Takes the end down in the reverse of its construction: the interlocutor is told to let go while
// its connector and factory are still held, then the three references are dropped, users before
// what they use.
TBout::~TBout() {
    Objet->Liberer();
    Interlocuteur = nullptr;
    Connecteur = nullptr;
    Fabrique = nullptr;
}

std::unique_ptr<TBout> CreerBoutPair(IAttente* AAttente, int32_t ARoles, const std::string& ATube,
                                     uint16_t& APort) {
    Ref<TFabriqueInvocateursInterlocuteurs> fabrique(
        Creer<TFabriqueInvocateursInterlocuteurs>(128, AAttente, nullptr));
    Ref<IConnecteurServiceCommunication> connecteur;
    APort = 0;
    if (ATube != "tcp") {
        connecteur = Ref<IConnecteurServiceCommunication>(Creer<TConnecteurServeurTubesNommes>(
            AAttente, plateforme::DeUtf8(ATube), fabrique.Get(), VERSION_ECHANGES_ACTUELLE,
            MODE_OUVERTURE_SERVEUR_TUBES, 0));
    } else {
        // Port 0 lets the system choose a free port, so the real one has to be read back from the
        // bound address, where it stands in network byte order. This reference keeps the connector
        // alive until connecteur holds it too.
        Ref<IConnecteurSockets> sockets(Creer<TConnecteurServeurSocket>(
            AAttente, Bouclage(0), fabrique.Get(), VERSION_ECHANGES_ACTUELLE));
        const sockaddr_storage liee = sockets->GetAdresse();
        if (liee.ss_family != AF_INET) throw Exception(u"écoute TCP impossible");
        APort = ntohs(reinterpret_cast<const sockaddr_in*>(&liee)->sin_port);
        connecteur = Ref<IConnecteurServiceCommunication>(sockets.Get());
    }
    return std::make_unique<TBout>(ARoles, connecteur.Get(), fabrique);
}

std::unique_ptr<TBout> CreerBoutAppelant(IAttente* AAttente, int32_t ARoles, TTransport ATransport,
                                         const String& ATube, uint16_t APort) {
    Ref<TFabriqueInvocateursInterlocuteurs> fabrique(
        Creer<TFabriqueInvocateursInterlocuteurs>(128, AAttente, nullptr));
    // A raw pointer only until TBout takes its reference. The cast gives both branches of the
    // conditional one common type.
    IConnecteurServiceCommunication* connecteur =
        ATransport == TTransport::Tube
            ? static_cast<IConnecteurServiceCommunication*>(Creer<TConnecteurClientTubeNomme>(
                  AAttente, ATube, fabrique.Get(), VERSION_ECHANGES_ACTUELLE, ACCES_CLIENT_TUBE, 0))
            : Creer<TConnecteurClientSocket>(AAttente, Bouclage(APort), fabrique.Get(),
                                             VERSION_ECHANGES_ACTUELLE);
    auto bout = std::make_unique<TBout>(ARoles, connecteur, fabrique);
    // Activated last, once the end is complete and holds its connector and factory.
    bout->Interlocuteur->ActiverConnecteur(true);
    return bout;
}

// Looks at the connected interlocutors at each evaluation of the condition and keeps a portable
// one; if one look finds several, the last in the list wins. Proxies are loaded after the wait has
// ended, not from inside its condition.
Ref<IInterlocuteur> AttendreDistant(IAttente* AAttente, TBout& AAppelant) {
    Ref<IInterlocuteur> distant;
    if (!AttendreQue(AAttente, [&] {
            for (const Ref<IInterlocuteur>& i :
                 AAppelant.Interlocuteur->GetInterlocuteursConnectes())
                if (i->EstPortable()) distant = i;
            return static_cast<bool>(distant);
        }))
        throw Exception(u"pair jamais annoncé");
    distant->ChargerProxies(nullptr);
    return distant;
}

// Non-blocking mode is what lets lire empty the pipe and come back: once nothing is left, read
// returns -1 and the loop stops, where a blocking read would hold up the whole wait. Only a return
// of 0, every writer having closed, sets fin.
void ServirJusquAFermeture(IAttente* AAttente,
                           const std::function<void(const uint8_t*, size_t)>& AOctets) {
    ::fcntl(3, F_SETFL, ::fcntl(3, F_GETFL) | O_NONBLOCK);
    bool fin = false;
    const auto lire = [&] {
        // AOctets receives pieces, not messages: 100 bytes waiting in the pipe arrive as 64, then
        // 36.
        uint8_t tampon[64];
        for (;;) {
            const ssize_t n = ::read(3, tampon, sizeof tampon);
            if (n == 0) fin = true;
            if (n <= 0) break;
            if (AOctets) AOctets(tampon, static_cast<size_t>(n));
        }
    };
    // The bench's waits are blocking waits, which watch sources.
    const Ref<IAttenteAvecSources> avecSources = Interroger<IAttenteAvecSources>(AAttente);
    if (!avecSources) throw Exception(u"Attente sans sources : le pair ne peut servir.");
    // The source's closure refers to fin and AOctets in this call's frame, hence its removal from
    // the wait before returning.
    const Ref<TSourceCommandes> source(Creer<TSourceCommandes>(lire));
    avecSources->AjouterSource(source.Get());
    Ref<IConditionFinDAttente> condition(Creer<TConditionBanc>([&] { return fin; }));
    lire(); // what came before the first sleep
    AAttente->Attendre(condition.Get(), 0);
    avecSources->RetirerSource(source.Get());
}

} // namespace bancs
