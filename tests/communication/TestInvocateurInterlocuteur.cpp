/*
 * Exercises remote service calls between two interlocutors, A and B, in one process, with
 * simulated time and a simulated channel. A call on the proxy goes through the invoker to A and
 * into a shared message queue, and B's reply comes back through the same queue. Messages move when
 * a wait runs: its loop delivers what is due, runs the idle services and advances the clock, so
 * delays of minutes cost no real time. The fixture has to be built before a call, because it
 * resets the clock, links the channel ends and delivers the announcements.
 */
#include "communication/InvocateurInterlocuteur.h"

#include "communication/GestionAttenteMaxInterlocuteur.h"
#include "communication/Interlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "communication/ProxyGeneriqueServiceInvocable.h"
#include "communication/ServiceInvocable.h"
#include "communication/TableRoutageInterlocuteur.h"
#include "communication/TimeoutInterlocuteur.h"
#include "foundation/services/ServiceKorva.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

using essais::MessageDe;

namespace {

class IServiceAppelsEssai : public virtual IInterface {
    KT_INTERFACE(IServiceAppelsEssai, "{2E7C4A19-5B83-4D60-9F1E-A4C3B2D18E57}")
public:
    virtual int32_t Doubler(int32_t A) = 0;
};

} // namespace

KT_INFOS_INTERFACE(IServiceAppelsEssai, IInterface, KT_METHODE(Doubler, A))

namespace {

// The test clock, in milliseconds: moved by the waiting service only.
uint64_t gHorloge = 0;

// Measures its maximum against the test clock and counts the checks. The base check still runs
// after the count, so timeouts fire as usual.
class TTimeoutEssai : public TTimeoutInterlocuteur {
    KT_CLASSE(TTimeoutEssai, TTimeoutInterlocuteur)
public:
    explicit TTimeoutEssai(int32_t ADelaiMax) : TTimeoutInterlocuteur(ADelaiMax) {}
    int NbVerifications = 0;

protected:
    // Message arrivals use the same clock; with the real one, a simulated delay of 5000 ms would
    // pass without the deadline being noticed.
    uint64_t TickCountCourant() override { return gHorloge; }
    void Verifier() override {
        ++NbVerifications;
        TTimeoutInterlocuteur::Verifier();
    }
};

class TServiceAppelsEssai : public TServiceInvocable, public virtual IServiceAppelsEssai {
    KT_CLASSE(TServiceAppelsEssai, TServiceInvocable)
public:
    explicit TServiceAppelsEssai(TInterlocuteur* AInterlocuteur)
        : TServiceInvocable(AInterlocuteur->GetListeProxies()) {}
    int32_t Doubler(int32_t A) override { return 2 * A; }

protected:
    // The proxy is declared for the same client type that the tests pass to CreerPourCible.
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<IServiceAppelsEssai>(TYPE_CLIENT_TOUS).Get());
    }
};

// One message in flight between the two processes, delivered not before its time.
struct TypeMessageEnVol {
    // The two pointers own nothing: the interlocutor and the channel end must outlive the queued
    // message.
    TInterlocuteur* Destinataire;
    IIntermediaire* Source;
    TGUID IdSource, IdCible;
    int32_t IdEchange;
    uint32_t Autorisations;
    TBytes Donnees;
    // An absolute time on the test clock, not a duration. Zero is due at once.
    uint64_t Arrivee;
};

struct TypeFile {
    std::deque<TypeMessageEnVol> Messages;
    // Requests toward B are held this long (never delivered when negative).
    int64_t LatenceRequetes = 0;

    // Delivers the first message whose time has come; false when none has.
    bool Livrer() {
        for (auto it = Messages.begin(); it != Messages.end(); ++it) {
            // A held message does not block those behind it. With the clock at 1000 and a latency
            // of 3000, a request arrives at 4000 and is skipped until then, while a later message
            // already due is delivered first.
            if (it->Arrivee > gHorloge) continue;
            // Taken out of the queue before it is handled: the handler may queue a reply, which
            // would invalidate the iterator, or start a nested wait, which would deliver the same
            // message again.
            TypeMessageEnVol m = std::move(*it);
            Messages.erase(it);
            m.Destinataire->TraiterMessageRecu(m.Source, m.IdSource, m.IdCible, m.IdEchange,
                                               m.Autorisations, m.Donnees);
            return true;
        }
        return false;
    }
    // Also delivers what the handlers queue meanwhile, as long as it is due. The clock stands
    // still here, so messages with a later arrival stay in the queue.
    void Vider() {
        while (Livrer()) {
        }
    }
};

// One end of a channel whose messages wait in the file until the waiting service delivers
// them, as a real channel's arrive through the loop.
class TCanalFile : public TObjetInterfacable, public virtual IIntermediaire {
    KT_CLASSE(TCanalFile, TObjetInterfacable)
public:
    TCanalFile() : TObjetInterfacable(true) {}
    Ref<IRefJsonObject> GetInfoProtection() override { return nullptr; }
    void TraiterMessageRecu(IIntermediaire*, const TGUID& AIdSource, const TGUID& AIdCible,
                            int32_t AIdEchange, uint32_t AAutorisations,
                            const TBytes& ADonnees) override {
        // Recorded before the message is sorted or dropped, so a test can also inspect requests
        // that never arrive.
        Vus.push_back(AAutorisations);
        EchangesVus.push_back(AIdEchange);
        // A returned reply turns back to the near end: source and target are swapped, the flag is
        // removed so that it is handled as an ordinary message, and arrival 0 exempts it from the
        // latency.
        if (AAutorisations & MSG_REPONSE_RENVOYEE) {
            File->Messages.push_back({Proche, this, AIdCible, AIdSource, AIdEchange,
                                      AAutorisations & ~MSG_REPONSE_RENVOYEE, ADonnees, 0});
            return;
        }
        uint64_t arrivee = gHorloge;
        // Latency applies to requests alone; anything else is due at the current time. A negative
        // latency drops the request here without telling the sender, which is how the tests get a
        // call that is never answered.
        if (AAutorisations & MSG_REQUETE) {
            if (File->LatenceRequetes < 0) return;
            arrivee += static_cast<uint64_t>(File->LatenceRequetes);
        }
        // The receiver is given the opposite channel end as source, so its reply travels back
        // through that end and not through this one.
        File->Messages.push_back(
            {Lointain, Retour, AIdSource, AIdCible, AIdEchange, AAutorisations, ADonnees, arrivee});
    }
    // These links are not owned, and must all be set before the first message passes through.
    TypeFile* File = nullptr;
    TInterlocuteur* Proche = nullptr;
    TInterlocuteur* Lointain = nullptr;
    IIntermediaire* Retour = nullptr;
    std::vector<uint32_t> Vus;
    std::vector<int32_t> EchangesVus;
};

// The waiting service of these tests: each turn delivers one message that is due, else runs
// the idle services and moves the clock by the check interval (1 ms when 0).
class TAttenteEssai : public TObjetInterfacable, public virtual IAttente {
    KT_CLASSE(TAttenteEssai, TObjetInterfacable)
public:
    explicit TAttenteEssai(TypeFile* AFile) : TObjetInterfacable(true), File(AFile) {}
    // Nothing to wake: the loop in Attendre tests its condition again at each turn.
    void Reveiller(TObject*) override {}
    void ActiverReveilSurInactiviteLongue() override {}
    void DesactiverReveilSurInactiviteLongue() override {}
    // Waits can nest, since a delivered message or AuTour may start another call. The inner loop
    // then moves the same queue and clock, and the outer one resumes with time already advanced.
    void Attendre(IConditionFinDAttente* ACondition, int64_t ADelai) override {
        // One entry per wait, added on entry, so the size of the list tells how many waits took
        // place.
        Delais.push_back(ADelai);
        // Holds the condition for the whole loop, whatever the handlers run inside it release.
        const Ref<IConditionFinDAttente> condition(ACondition);
        int tours = 0;
        // The stop flag is handed to the condition, which decides whether it ends this wait; the
        // loop itself does not look at it.
        while (!condition->EstAtteinte(Arret, false)) {
            if (File->Livrer()) continue;
            TServicesApplication::Invoquer(dsiIdle);
            // What the idle services queued (an interruption) is handled before time moves.
            if (File->Livrer()) continue;
            gHorloge += ADelai > 0 ? static_cast<uint64_t>(ADelai) : 1;
            // Runs after the clock has moved, so a hook that compares times sees the new one.
            if (AuTour) AuTour();
            // Turns a wait that would hang the test into a failure. The longest latency used,
            // 600000 ms, takes at most 600000 turns at 1 ms each, well under the limit.
            if (++tours > 2000000) throw Exception(u"attente sans fin");
        }
    }
    bool EstEnAttente() override { return false; }
    void* DesactiverFenetres() override { return nullptr; }
    void ReactiverFenetres(void*) override {}

    TypeFile* File;
    bool Arret = false;
    std::vector<int64_t> Delais;
    std::function<void()> AuTour;
};

TInterlocuteur* NouvelInterlocuteur(int32_t ARoles) {
    return Creer<TInterlocuteur>(ARoles, nullptr, nullptr, false, nullptr, nullptr, false, nullptr,
                                 nullptr);
}

// Keeps an interlocutor for the length of a test and gives both views of it: the arrow reaches the
// concrete class, R serves where the interface is expected. Liberer runs in the destructor body,
// hence before R drops its reference.
struct Tenu {
    explicit Tenu(TInterlocuteur* AI) : I(AI), R(static_cast<IInterlocuteur*>(AI)) {}
    ~Tenu() { I->Liberer(); }
    TInterlocuteur* operator->() const { return I; }
    TInterlocuteur* I;
    Ref<IInterlocuteur> R;
};

// A calls B's service through a real service invoker across a queued channel.
struct DeuxProcessus {
    explicit DeuxProcessus(IGestionAttenteMaxInterlocuteur* AGestion) {
        // Every fixture starts from the same instant, before a message is stamped or a deadline
        // taken. Tests still measure from a saved start time.
        gHorloge = 1000;
        plateforme::DeclarerInterfaceInvocable<IServiceAppelsEssai>();
        // Both ends share one queue but mirror each other: what enters ab goes to B with ba as its
        // return path, and the reverse.
        ab->File = ba->File = &file;
        ab->Proche = A.I;
        ab->Lointain = B.I;
        ab->Retour = ba.Get();
        ba->Proche = B.I;
        ba->Lointain = A.I;
        ba->Retour = ab.Get();
        A->AnnoncerInterlocuteursConnectes(ab.Get());
        B->AnnoncerInterlocuteursConnectes(ba.Get());
        // The announcements are only queued so far; delivering them lets each side learn of the
        // other before the invoker is used.
        file.Vider();
        service = Creer<TServiceAppelsEssai>(B.I);
        fabrique = Creer<TFabriqueInvocateursInterlocuteurs>(128, attente.Get(), AGestion);
        // Exchange 0 and no extra authorisations make an ordinary invoker that waits for replies;
        // the callback test passes 12 and 0x4 instead.
        invocateur = fabrique->CreerInvocateur(A.R.Get(), B->GetIdentifiant(), 0, 0);
        proxy = ProxyGeneriqueServiceInvocable::CreerPourCible(TypeInfo<Ref<IServiceAppelsEssai>>(),
                                                               nullptr, TYPE_CLIENT_TOUS);
        proxy->SetInvocateur(invocateur.Get());
        appel = Interroger<IServiceAppelsEssai>(static_cast<IProxyServiceInvocable*>(proxy.Get()));
        // Forgets the announcements, so index 0 is the first message of the test itself. The lists
        // of ba are not cleared.
        ab->Vus.clear();
        ab->EchangesVus.clear();
    }
    // Lets go of the call chain from the caller down while both interlocutors, the channels and
    // the queue still exist. The hook goes too, as it may refer to locals of the test that are
    // destroyed before the fixture.
    ~DeuxProcessus() {
        appel = nullptr;
        proxy = nullptr;
        invocateur = nullptr;
        attente->AuTour = nullptr;
    }
    // The channel is cut: A withdraws what it reached through it.
    void Couper() {
        // Gathers the peers whose route passes through ab, then withdraws them in one call. Only A
        // is told; B and the messages already queued are left alone.
        TypeTableauInterlocuteursConnectes parLui;
        for (const TypeInfoInterlocuteurConnecte& c :
             A->ListerInterlocuteursConnectes(nullptr, false))
            if (A->TableRoutage()->RouteParIntermediaire(c.Identifiant, ab.Get()))
                parLui.push_back(c);
        A->RetirerInterlocuteursConnectes(parLui, ab.Get());
    }

    // Declared first, so destroyed last: the channels and the waiting service keep plain pointers
    // to it.
    TypeFile file;
    Tenu A{NouvelInterlocuteur(1)};
    Tenu B{NouvelInterlocuteur(2)};
    Ref<TCanalFile> ab{Creer<TCanalFile>()};
    Ref<TCanalFile> ba{Creer<TCanalFile>()};
    Ref<TAttenteEssai> attente{Creer<TAttenteEssai>(&file)};
    TServiceAppelsEssai* service = nullptr;
    Ref<TFabriqueInvocateursInterlocuteurs> fabrique;
    Ref<IInvocateurService> invocateur;
    Ref<TProxyGeneriqueServiceInvocable> proxy;
    Ref<IServiceAppelsEssai> appel;
};

} // namespace

KT_DEFINIR_CLASSE(TTimeoutEssai, TTimeoutInterlocuteur)
KT_DEFINIR_CLASSE(TServiceAppelsEssai, TServiceInvocable, IServiceAppelsEssai)
KT_DEFINIR_CLASSE(TCanalFile, TObjetInterfacable, IIntermediaire)
KT_DEFINIR_CLASSE(TAttenteEssai, TObjetInterfacable, IAttente)

// --- the max-wait manager -------------------------------------------------------------------

TEST(GestionAttenteMaxInterlocuteur, ServiceActifTantQueDesEchangesSontAttendus) {
    // An exchange is identified by its interlocutor and its id together. The idle service is
    // active from the first exchange to the end of the last, so the second idle round leaves the
    // count of checks at 1.
    DeuxProcessus p(nullptr);
    Ref<TTimeoutEssai> gestion = Creer<TTimeoutEssai>(0);
    const Ref<IServiceKorva> service = gestion->ServiceAttente();
    const TGUID a = p.A->GetIdentifiant(), b = p.B->GetIdentifiant();
    EXPECT_FALSE(service->EstActif());
    gestion->DebutEchange(p.A.R.Get(), a, b, 7, 0);
    EXPECT_TRUE(service->EstActif());
    gestion->DebutEchange(p.A.R.Get(), a, b, 8, 0);
    // Neither an unknown id nor another interlocutor's exchange of the same id ends one.
    gestion->FinEchange(p.A.R.Get(), 99);
    gestion->FinEchange(p.B.R.Get(), 7);
    EXPECT_EQ(2u, gestion->Echanges().size());
    TServicesApplication::Invoquer(dsiIdle);
    EXPECT_EQ(1, gestion->NbVerifications);
    gestion->FinEchange(p.A.R.Get(), 7);
    EXPECT_TRUE(service->EstActif());
    gestion->FinEchange(p.A.R.Get(), 8);
    EXPECT_FALSE(service->EstActif());
    TServicesApplication::Invoquer(dsiIdle);
    EXPECT_EQ(1, gestion->NbVerifications);
}

// Interrupting queues one message per pending exchange, and each waiter gets the text of the first
// interruption, not the second. New exchanges are refused, and not recorded, until the last
// interrupted one has ended.
TEST(GestionAttenteMaxInterlocuteur, InterrompreEndTousLesEchangesUneSeuleFois) {
    DeuxProcessus p(nullptr);
    Ref<TTimeoutEssai> gestion = Creer<TTimeoutEssai>(0);
    const TGUID a = p.A->GetIdentifiant(), b = p.B->GetIdentifiant();
    Ref<TAbonneReponseServiceInvocableSynchrone> abonnes[2] = {
        Creer<TAbonneReponseServiceInvocableSynchrone>(true),
        Creer<TAbonneReponseServiceInvocableSynchrone>(true)};
    for (auto& abonne : abonnes) {
        const int32_t id = p.A->GetGestionnaireReponses()->EnregistrerAbonne(
            static_cast<IAbonneReponseServiceInvocable*>(abonne.Get()));
        gestion->DebutEchange(p.A.R.Get(), a, b, id, 0);
    }
    gestion->Interrompre(u"assez");
    EXPECT_EQ(2u, p.file.Messages.size());
    gestion->Interrompre(u"encore");
    EXPECT_EQ(2u, p.file.Messages.size());
    EXPECT_EQ(String(RS_InterruptionEnCours),
              MessageDe([&] { gestion->DebutEchange(p.A.R.Get(), a, b, 50, 0); }));
    EXPECT_EQ(2u, gestion->Echanges().size());

    for (auto& abonne : abonnes) {
        TBytes reponse;
        EXPECT_EQ(u"assez", MessageDe<EInterruptionAttenteReponse>(
                                [&] { abonne->Attendre(reponse, p.attente.Get(), 500); }));
    }
    // The two subscribers were the first registered with a fresh A, so their ids are 1 and 2.
    // Ending one is not enough to lift the interruption.
    gestion->FinEchange(p.A.R.Get(), 1);
    EXPECT_TRUE(gestion->InterruptionEnCours());
    gestion->FinEchange(p.A.R.Get(), 2);
    EXPECT_FALSE(gestion->InterruptionEnCours());
    EXPECT_NO_THROW(gestion->DebutEchange(p.A.R.Get(), a, b, 50, 0));
    gestion->FinEchange(p.A.R.Get(), 50);

    // With nothing to interrupt, nothing is marked: the next call is not refused.
    gestion->Interrompre(u"trop tard");
    EXPECT_FALSE(gestion->InterruptionEnCours());
    EXPECT_NO_THROW(gestion->DebutEchange(p.A.R.Get(), a, b, 51, 0));
    gestion->FinEchange(p.A.R.Get(), 51);
}

// --- synchronous calls ----------------------------------------------------------------------

TEST(InvocateurInterlocuteur, AppelSynchroneDonneLaReponseEtLibereSonEchange) {
    // The request is due 3000 ms after the start. With a manager the wait is asked to check every
    // 500 ms, so six steps reach it; without one the interval is 0 and the clock moves by 1 ms.
    for (const bool avecGestion : {false, true}) {
        Ref<TTimeoutEssai> gestion = Creer<TTimeoutEssai>(5000);
        DeuxProcessus p(avecGestion ? gestion.Get() : nullptr);
        p.file.LatenceRequetes = 3000;
        EXPECT_EQ(42, p.appel->Doubler(21)) << avecGestion;
        EXPECT_TRUE(p.A->GetGestionnaireReponses()->EstVide());
        ASSERT_EQ(1u, p.attente->Delais.size());
        EXPECT_EQ(avecGestion ? 500 : 0, p.attente->Delais[0]);
        EXPECT_TRUE(gestion->Echanges().empty());
        // Id 0 is what a call without reply sends, so a call that waits must have another.
        EXPECT_NE(0, p.ab->EchangesVus.at(0));
    }
}

// A call to one of our own services goes through no channel: its parameters, written behind
// the room of the headers, reach the service without it, and nothing is sent.
TEST(InvocateurInterlocuteur, AppelVersSoiMemeSansCanal) {
    DeuxProcessus p(nullptr);
    // Here B is both caller and target, because the service was created on B.
    const Ref<IInvocateurService> invocateur =
        p.fabrique->CreerInvocateur(p.B.R.Get(), p.B->GetIdentifiant(), 0, 0);
    const Ref<TProxyGeneriqueServiceInvocable> proxy =
        ProxyGeneriqueServiceInvocable::CreerPourCible(TypeInfo<Ref<IServiceAppelsEssai>>(),
                                                       nullptr, TYPE_CLIENT_TOUS);
    proxy->SetInvocateur(invocateur.Get());
    const Ref<IServiceAppelsEssai> appel =
        Interroger<IServiceAppelsEssai>(static_cast<IProxyServiceInvocable*>(proxy.Get()));
    // Construction left the announcements in this list; without clearing it the check below would
    // fail.
    p.ba->Vus.clear();
    EXPECT_EQ(42, appel->Doubler(21));
    EXPECT_TRUE(p.ba->Vus.empty());
    EXPECT_TRUE(p.B->GetGestionnaireReponses()->EstVide());
}

TEST(InvocateurInterlocuteur, AppelSansReponseEnvoieLEchangeZero) {
    DeuxProcessus p(nullptr);
    // The reply buffer starts with stale bytes to show that the call empties it even though no
    // reply will come. The request buffer is emptied as well.
    TBytes reponse{1, 2}, requete{3};
    p.invocateur->Invoquer(reponse, GuidDeTypeInterface<IServiceAppelsEssai>(), 0, requete, 0,
                           true);
    EXPECT_TRUE(reponse.empty());
    EXPECT_TRUE(requete.empty());
    ASSERT_EQ(1u, p.ab->EchangesVus.size());
    EXPECT_EQ(0, p.ab->EchangesVus[0]);
    EXPECT_TRUE(p.attente->Delais.empty());
}

TEST(InvocateurInterlocuteur, DelaisMaximaux) {
    struct Cas {
        int32_t DelaiMax;
        int64_t Latence; // < 0: never answered
        bool Reussi;
    };
    // Answered within the maximum, never answered, and a maximum of 0, which sets no limit: even
    // ten minutes of latency succeeds.
    const Cas cas[] = {{5000, 3000, true}, {5000, -1, false}, {0, 600000, true}};
    for (const Cas& c : cas) {
        Ref<TTimeoutEssai> gestion = Creer<TTimeoutEssai>(c.DelaiMax);
        DeuxProcessus p(gestion.Get());
        p.file.LatenceRequetes = c.Latence;
        const uint64_t debut = gHorloge;
        if (c.Reussi) {
            EXPECT_EQ(8, p.appel->Doubler(4)) << c.DelaiMax;
        } else {
            EXPECT_EQ(String(RS_Timeout),
                      MessageDe<EInterruptionAttenteReponse>([&] { p.appel->Doubler(4); }));
            // The deadline is checked in steps of 500 ms and must be strictly exceeded: at 5000
            // the call still waits, at 5500 it ends.
            EXPECT_GT(gHorloge - debut, 5000u);
            EXPECT_LE(gHorloge - debut, 5500u);
        }
        EXPECT_TRUE(gestion->Echanges().empty());
        EXPECT_FALSE(gestion->InterruptionEnCours());
    }
}

TEST(InvocateurInterlocuteur, AppelsQuiSeChevauchentPartagentUneEcheance) {
    Ref<TTimeoutEssai> gestion = Creer<TTimeoutEssai>(5000);
    DeuxProcessus p(gestion.Get());
    p.file.LatenceRequetes = -1;
    const uint64_t debut = gHorloge;
    String messageSecond;
    uint64_t finSecond = 0;
    bool lance = false;
    p.attente->AuTour = [&] {
        // The flag is set before the nested call, whose own wait runs this hook again; otherwise
        // calls would nest without end.
        if (lance || gHorloge - debut < 4000) return;
        lance = true;
        messageSecond = MessageDe<EInterruptionAttenteReponse>([&] { p.appel->Doubler(1); });
        finSecond = gHorloge;
    };
    EXPECT_EQ(String(RS_Timeout),
              MessageDe<EInterruptionAttenteReponse>([&] { p.appel->Doubler(2); }));
    EXPECT_EQ(String(RS_Timeout), messageSecond);
    EXPECT_GT(finSecond - debut, 5000u);
    // The second call starts 4000 ms after the first. With a deadline of its own it would last
    // beyond 9000; sharing the first one, it ends by 5500.
    EXPECT_LE(finSecond - debut, 5500u);
    EXPECT_LE(gHorloge - debut, 5500u);

    // The next burst has the full maximum again.
    p.attente->AuTour = nullptr;
    // Just under the maximum: the request is delivered at the 5000 ms step, before the idle check
    // of that turn. It would fail if time from the previous burst still counted.
    p.file.LatenceRequetes = 4900;
    EXPECT_EQ(6, p.appel->Doubler(3));
}

TEST(InvocateurInterlocuteur, ArretDeLApplicationPendantLAttente) {
    for (const bool interruptible : {true, false}) {
        DeuxProcessus p(nullptr);
        p.file.LatenceRequetes = 100;
        // The stop is already requested when the wait begins. An interruptible call ends with
        // EAbort, while the other goes on for the 100 ms and receives B's failure.
        p.attente->Arret = true;
        TBytes reponse, requete{0};
        const uint32_t options = interruptible ? 0 : OPTION_APPEL_NON_INTERRUPTIBLE;
        // An unknown service: B's answer is its failure, which only a wait that goes on sees.
        const TGUID inconnu = {0x0BADF00D, 0x1, 0x2, {3, 4, 5, 6, 7, 8, 9, 10}};
        try {
            p.invocateur->Invoquer(reponse, inconnu, 0, requete, options, false);
            ADD_FAILURE() << "no exception";
        } catch (const EAbort& e) {
            EXPECT_TRUE(interruptible);
            EXPECT_EQ(String(RS_AttenteInterrompue), e.Message);
        } catch (const Exception& e) {
            EXPECT_FALSE(interruptible) << plateforme::EnUtf8(e.Message);
        }
    }
}

TEST(InvocateurInterlocuteur, CanalCoupePendantLAppelFinitAussitot) {
    Ref<TTimeoutEssai> gestion = Creer<TTimeoutEssai>(300000);
    DeuxProcessus p(gestion.Get());
    p.file.LatenceRequetes = -1;
    const uint64_t debut = gHorloge;
    p.attente->AuTour = [&] {
        if (gHorloge - debut >= 1000) {
            p.attente->AuTour = nullptr;
            p.Couper();
        }
    };
    EXPECT_EQ(String(RS_CanalCommunicationFerme), MessageDe([&] { p.appel->Doubler(5); }));
    // The cut comes at about 1000 ms, so the call has at most 500 more to end, far from the
    // maximum of 300000.
    EXPECT_LE(gHorloge - debut, 1500u);
    EXPECT_TRUE(p.A->GetGestionnaireReponses()->EstVide());
    EXPECT_TRUE(gestion->Echanges().empty());
}

// --- callbacks ------------------------------------------------------------------------------

TEST(InvocateurInterlocuteur, CallbackSeTaitQuandSaCibleDisparait) {
    for (const bool disparue : {false, true}) {
        DeuxProcessus p(nullptr);
        const TGUID b = p.B->GetIdentifiant();
        // A nonzero exchange id, 12, makes this a callback: it does not wait for a reply, even
        // though Invoquer is passed false below.
        Ref<IInvocateurService> callback = p.fabrique->CreerInvocateur(p.A.R.Get(), b, 12, 0x4);
        EXPECT_TRUE(callback->GetSansAttenteReponse());
        // Tells A's side that the identifier of B is gone. From then on the callback sends neither
        // its call nor its closing message.
        if (disparue) p.A->GetAbonnes()->Invocateur()->SurSuppressionIdentifiantImage(b);
        TBytes reponse{9}, requete{1};
        callback->Invoquer(reponse, GuidDeTypeInterface<IServiceAppelsEssai>(), 0, requete, 0x20,
                           false);
        EXPECT_TRUE(reponse.empty());
        // Releasing the last reference sends a closing message, so this must come before the
        // messages are counted.
        callback = nullptr;
        if (disparue) {
            EXPECT_TRUE(p.ab->Vus.empty());
            continue;
        }
        ASSERT_EQ(2u, p.ab->Vus.size());
        // The authorisations given at creation, 0x4, are combined with the options of the call,
        // 0x20. The closing message belongs to no call and carries the first alone.
        EXPECT_EQ(MSG_REQUETE | 0x81000u | 0x4u | 0x20u, p.ab->Vus[0]);
        EXPECT_EQ(MSG_REQUETE | 0x81000u | 0x4u, p.ab->Vus[1]);
        EXPECT_EQ(12, p.ab->EchangesVus[0]);
        EXPECT_EQ(12, p.ab->EchangesVus[1]);
        // No wait has run since the call, so both messages are still queued and the closing one is
        // last. It is recognised by an empty service identifier and a method index of -1.
        const TypeMessageEnVol& fin = p.file.Messages.back();
        const TypeRequeteInterlocuteur requeteFin = MessagesInterlocuteur::LireRequete(fin.Donnees);
        EXPECT_EQ(TGUID{}, requeteFin.GuidService);
        EXPECT_EQ(-1, requeteFin.IndiceMethode);
    }
}

// --- lookups by role ------------------------------------------------------------------------

TEST(InvocateurInterlocuteur, RechercheParRole) {
    DeuxProcessus p(nullptr);
    // A missing starting interlocutor and a role nobody holds both give null, not an exception. B
    // was created with role 2, so A finds it through its connection.
    EXPECT_EQ(nullptr, I_Interlocuteur::ChercherInterlocuteurDeRole(nullptr, 2).Get());
    const Ref<IInterlocuteur> deB = I_Interlocuteur::ChercherInterlocuteurDeRole(p.A.R.Get(), 2);
    ASSERT_NE(nullptr, deB.Get());
    EXPECT_EQ(p.B->GetIdentifiant(), deB->GetIdOrigine());
    EXPECT_EQ(nullptr, I_Interlocuteur::ChercherInterlocuteurDeRole(p.A.R.Get(), 0x40).Get());
    // No interlocutor manager in this process's extensions.
    EXPECT_EQ(nullptr, InvocateurInterlocuteur::TrouverInterlocuteurDeRole(2, 1).Get());
    // The same failed lookup, but the Get form throws where the Trouver form returns null.
    EXPECT_EQ(String(RS_InterlocuteurNonTrouve),
              MessageDe([&] { InvocateurInterlocuteur::GetInterlocuteurDeRole(2, 1); }));
}
