/*
 * Exercises the two session notifiers, the serialisation context that carries the session manager,
 * and the round trip of the client disconnection exception. For the notifiers, test subscribers
 * write a line into a shared journal at each call. The test subscribes them through the object
 * that GetInvocateur returns, then calls the interface that its Invocateur method gives, and those
 * calls reach the subscribers. Comparing the whole journal checks arguments, number of calls and
 * order together.
 */
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Flux.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "sessions/session/ContexteSerialisationSessionUtilisateur.h"
#include "sessions/session/ExceptionDeconnexionClient.h"
#include "sessions/session/NotifieurChangementSession.h"
#include "tests/support/SessionUtilisateurFactice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TAbonneSessions : public TObjetInterfacable, public virtual INotifSession {
    KT_CLASSE(TAbonneSessions, TObjetInterfacable)
public:
    // The journal belongs to the test and is only pointed to. The tests declare it after the
    // notifier, so it is destroyed first, and a subscriber must not write to it from a destructor.
    explicit TAbonneSessions(std::vector<std::string>* AJournal, std::string ANom)
        : TObjetInterfacable(true), journal(AJournal), nom(std::move(ANom)) {}
    std::vector<std::string>* journal;
    std::string nom;
    void NouvelleSession(ISessionUtilisateur*) override { journal->push_back(nom + " nouvelle"); }
    // Writing the level down shows that the second argument came through; the session itself is
    // not recorded.
    void ChangementSessionCourante(ISessionUtilisateur*, int32_t ANiveau) override {
        journal->push_back(nom + " courante " + std::to_string(ANiveau));
    }
    void FermetureSession(ISessionUtilisateur*) override { journal->push_back(nom + " fermeture"); }
    void SuppressionSession(ISessionUtilisateur*) override {
        journal->push_back(nom + " suppression");
    }
};

// Records what reaches the subscriber and answers with levels of its own, 13 and 14, which differ
// from the callers' 3 and 4 so that the two directions cannot be confused.
class TAbonneImpact : public TObjetInterfacable, public virtual INotifImpactSessionsUtilisateur {
    KT_CLASSE(TAbonneImpact, TObjetInterfacable)
public:
    explicit TAbonneImpact(std::vector<std::string>* AJournal)
        : TObjetInterfacable(true), journal(AJournal) {}
    std::vector<std::string>* journal;
    void SurEvenementImpactantSessions(TypeEventImpactantSession AEvenement) override {
        journal->push_back("événement " + std::to_string(AEvenement));
    }
    // Each entry gives a level back; the context is written only (out), it arrives empty.
    void EntrerSectionImpersonnalisationEnTantQueApp(TypeContexteImpersonnalisation& C) override {
        // Logged before the assignment, since the point is to show the value that arrived.
        journal->push_back("app " + std::to_string(C.NiveauImpersonnalisation));
        C.NiveauImpersonnalisation = 13;
    }
    void EntrerSectionImpersonnalisationEnTantQueClientLocale(TypeContexteImpersonnalisation& C,
                                                              bool ATolerer) override {
        journal->push_back("client " + std::to_string(C.NiveauImpersonnalisation) +
                           (ATolerer ? " toléré" : ""));
        C.NiveauImpersonnalisation = 14;
    }
    // Here the context is an input, so the caller's level must arrive intact, unlike in the two
    // entry methods.
    void SortirSectionImpersonnalisation(const TypeContexteImpersonnalisation& C) override {
        journal->push_back("sortie " + std::to_string(C.NiveauImpersonnalisation));
    }
    void BasculerSurLaSessionApplicative() override { journal->push_back("bascule"); }
};

} // namespace

// The unnamed namespace is closed around these definitions and reopened after them. Its classes
// can still be named here, as they belong to the same source file. The last argument is the
// interface each class implements.
KT_DEFINIR_CLASSE(TAbonneSessions, TObjetInterfacable, INotifSession)
KT_DEFINIR_CLASSE(TAbonneImpact, TObjetInterfacable, INotifImpactSessionsUtilisateur)

namespace {

TEST(NotifieursSessions, ChangeNotifierKeepsOneInvokerThatReachesEverySubscriber) {
    Ref<INotifieurChangementSession> notifieur(Creer<TNotifieurChangementSession>());
    const auto invocateur = notifieur->GetInvocateur();
    ASSERT_TRUE(invocateur);
    // Both calls must give the same object. If each gave a new one, subscribers registered through
    // the first would not hear calls made through the second.
    EXPECT_EQ(invocateur.Get(), notifieur->GetInvocateur().Get());

    std::vector<std::string> journal;
    invocateur->Abonner(Ref<INotifSession>(Creer<TAbonneSessions>(&journal, "a")), false);
    invocateur->Abonner(Ref<INotifSession>(Creer<TAbonneSessions>(&journal, "b")), false);
    Ref<ISessionUtilisateur> session(Creer<essais::TSessionUtilisateurFactice>(true));
    invocateur->Invocateur()->NouvelleSession(session.Get());
    invocateur->Invocateur()->ChangementSessionCourante(session.Get(), 2);
    invocateur->Invocateur()->FermetureSession(session.Get());
    invocateur->Invocateur()->SuppressionSession(session.Get());
    // Each event reaches every subscriber before the next event starts, in the order of
    // subscription: "a" before "b" each time.
    EXPECT_EQ(
        (std::vector<std::string>{"a nouvelle", "b nouvelle", "a courante 2", "b courante 2",
                                  "a fermeture", "b fermeture", "a suppression", "b suppression"}),
        journal);
}

TEST(NotifieursSessions, ImpactNotifierCarriesEveryArgument) {
    Ref<INotifieurEventImpactantSession> notifieur(Creer<TNotifieurEventImpactantSession>());
    const auto invocateur = notifieur->GetInvocateur();
    EXPECT_EQ(invocateur.Get(), notifieur->GetInvocateur().Get());
    std::vector<std::string> journal;
    invocateur->Abonner(Ref<INotifImpactSessionsUtilisateur>(Creer<TAbonneImpact>(&journal)),
                        false);
    const auto i = invocateur->Invocateur();
    i->SurEvenementImpactantSessions(EIS_ChargementBase);
    // The entry level comes back to the caller through the invoker.
    TypeContexteImpersonnalisation app{3};
    // The caller's 3 does not reach the subscriber, which logs 0, and the 13 it writes comes back
    // into app.
    i->EntrerSectionImpersonnalisationEnTantQueApp(app);
    EXPECT_EQ(13, app.NiveauImpersonnalisation);
    TypeContexteImpersonnalisation client{4};
    i->EntrerSectionImpersonnalisationEnTantQueClientLocale(client, true);
    EXPECT_EQ(14, client.NiveauImpersonnalisation);
    i->SortirSectionImpersonnalisation({4});
    i->BasculerSurLaSessionApplicative();
    // The event is logged by its number, 0 for EIS_ChargementBase. "toléré" shows that the flag
    // was passed on, and "sortie 4" that an input context keeps its value.
    EXPECT_EQ((std::vector<std::string>{"événement 0", "app 0", "client 0 toléré", "sortie 4",
                                        "bascule"}),
              journal);
}

TEST(ContexteSerialisationSessions, HoldsTheManagerUnderItsNameOrNothing) {
    // Any interface will do as the manager: the context is only asked to give back the same
    // object, so a dummy session is enough.
    Ref<IInterface> gestion(Creer<essais::TSessionUtilisateurFactice>(true));
    Ref<IContexteSerialisation> avec(
        Creer<TContexteSerialisationSessionUtilisateur>(gestion.Get()));
    EXPECT_EQ(gestion.Get(),
              TContexteSerialisationSessionUtilisateur::GestionSessions(avec.Get()).Get());
    Ref<IInterface> lue;
    EXPECT_TRUE(avec->TryGetInterface(u"GestionSessionsUtilisateurs", lue));

    Ref<IContexteSerialisation> sans(Creer<TContexteSerialisationSessionUtilisateur>(nullptr));
    // A null manager is not stored as a null entry: the lookup itself fails. Only the result
    // counts here, since lue was already filled by the lookup above.
    EXPECT_FALSE(sans->TryGetInterface(u"GestionSessionsUtilisateurs", lue));
    EXPECT_FALSE(TContexteSerialisationSessionUtilisateur::GestionSessions(sans.Get()));
    // A null context is accepted and gives an empty result, so callers need not test for it first.
    EXPECT_FALSE(TContexteSerialisationSessionUtilisateur::GestionSessions(nullptr));
}

TEST(ExceptionDeconnexionClient, TravelsWithItsMessageReasonAndTitle) {
    TMemoryStream* flux = Creer<TMemoryStream>();
    TBinaryFormatter* ecriture = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    try {
        throw EExceptionDeconnexionClient(static_cast<TypeModeDeconnexionApplicatif>(5),
                                          u"Déconnexion", u"Le serveur vous a déconnecté");
    } catch (const Exception& e) {
        // The exception is written through a reference to its base class, so its real class,
        // reason and title must be found from the object itself.
        ExceptionSerialisable::EcrireException(ecriture, e);
    }
    // Writing leaves the position at the end; without this rewind the same formatter would have
    // nothing to read.
    flux->SetPosition(0);
    const std::unique_ptr<Exception> lue = ExceptionSerialisable::LireException(ecriture);
    // The exception that was read must stand on its own, as it is examined after the formatter is
    // gone.
    ecriture->Free();
    // Getting back a plain Exception with the right message would not be enough: the reason and
    // title exist only in the derived class. The assertion stops the test before a null pointer is
    // used.
    const auto* d = dynamic_cast<const EExceptionDeconnexionClient*>(lue.get());
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(u"Le serveur vous a déconnecté", d->Message);
    EXPECT_EQ(5, static_cast<int>(d->ModeDeconnexion()));
    EXPECT_EQ(u"Déconnexion", d->Titre());
}

} // namespace
