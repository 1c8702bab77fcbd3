// A session's life under the test clock, as the sessions journal tells it: creation, deferred
// close of the current session, freeze, thaw and purge; the purge task; the sections reached
// through the event notifier; the display lines of the open sessions; purges whose listeners
// thaw, create and close sessions.

#include "application/ImplInformationApplication.h"
#include "application/tracing/TraceurSessionsUtilisateurs.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/system/OffuscationMemoire.h"
#include "foundation/values/Version.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/DateHeure.h"
#include "serialization/options/OptionsCommunProduits.h"
#include "sessions/fillers/I_RemplisseurSessionUtilisateur.h"
#include "sessions/identities/QuiDarudEreradu.h"
#include "sessions/manager/GestionSessionCourante.h"
#include "sessions/manager/GestionSessionsUtilisateurs.h"
#include "sessions/manager/SessionsGelees.h"
#include "sessions/manager/TypesListesSessions.h"
#include "sessions/session/NotifieurChangementSession.h"
#include "tests/support/Essais.h"
#include "tests/support/HorlogeEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Mounts a session manager over the test clock, so that lifetimes pass by clock jumps and not by
// waiting. Monter builds the manager with its notifiers, subscribes a recording listener and
// registers an identity factory; Client and Geler then fill it with open and frozen sessions. The
// tests move the clock, purge, and compare the listener's record, the frozen registry or the
// journal file with what they expect. Numbers placed in the identifiers tie these views together.
// A test that mounts several managers has to call Demonter between them.
class TInstanciateurCycle : public TObjetInterfacable, public virtual IInstanciateurQui {
    KT_CLASSE(TInstanciateurCycle, TObjetInterfacable)
public:
    TInstanciateurCycle() : TObjetInterfacable(true) {}
    bool Accepte(TypeGenreSession, const TGUID&, IInterface*, bool, int32_t) override {
        return true;
    }
    // Ignores the session kind and builds a fresh identity from the ident alone. The raw pointer
    // is handed to the caller; the factory keeps no trace of it.
    TQui* Creer(TypeGenreSession, const TGUID&, IInterface*, bool, int32_t AIdent) override {
        return new TQuiDarudEreradu(AIdent);
    }
};

// Creations and closes are merely counted, while deletions are kept as an ordered list, because
// the purge tests check both which sessions went and in what order.
class TNotifsCycle : public TObjetInterfacable, public virtual INotifSession {
    KT_CLASSE(TNotifsCycle, TObjetInterfacable)
public:
    TNotifsCycle() : TObjetInterfacable(true) {}
    void NouvelleSession(ISessionUtilisateur*) override { ++Nouvelles; }
    void ChangementSessionCourante(ISessionUtilisateur*, int32_t) override {}
    void FermetureSession(ISessionUtilisateur*) override { ++Fermetures; }
    // The number is recorded before the hook runs, so a deletion caused from inside the hook lands
    // after this one in the list. The hook is tested first because calling an empty std::function
    // throws.
    void SuppressionSession(ISessionUtilisateur* s) override {
        Supprimees.push_back(s->GetIdSession().D1);
        if (SurSuppression) SurSuppression(s);
    }
    std::vector<uint32_t> Supprimees;
    int Nouvelles = 0;
    int Fermetures = 0;
    // What the listener does on a deletion, from inside the purge's announcement.
    std::function<void(ISessionUtilisateur*)> SurSuppression;
};

// Answers the folder requests with one root, whatever the arguments, so the journal's path below
// that root is predictable for the tests that look for it.
class TDossiersCycle : public TObjetInterfacable, public virtual IDossierSpecial {
    KT_CLASSE(TDossiersCycle, TObjetInterfacable)
public:
    explicit TDossiersCycle(String ADossier) : TObjetInterfacable(true), FDossier(ADossier) {}
    String GetDossier(int32_t, TypeNiveauDossierSpecial, uint8_t, const String&) override {
        return FDossier;
    }
    String GetDossierNomme(const String&, int32_t, TypeNiveauDossierSpecial, uint8_t,
                           const String&) override {
        return FDossier;
    }
    String GetDossierInstance() override { return FDossier; }
    bool SetDossierInstance(const String&) override { return false; }
    String FDossier;
};

} // namespace

// The unnamed namespace is closed around these definitions and reopened below; its classes stay
// visible by plain name in the rest of the file.
KT_DEFINIR_CLASSE(TInstanciateurCycle, TObjetInterfacable, IInstanciateurQui)
KT_DEFINIR_CLASSE(TNotifsCycle, TObjetInterfacable, INotifSession)
KT_DEFINIR_CLASSE(TDossiersCycle, TObjetInterfacable, IDossierSpecial)

namespace {

// Lifetime of a frozen session, in the clock's unit. The bound is inclusive: at an age of 59999 a
// session is kept, at 60000 it is purged.
constexpr int64_t kDureeVie = 60000;

// Fills D1 and leaves the rest zero, so a test can read the number back from an identifier. By
// convention here sessions use small numbers and their tokens 500 more: session 3 is Id(3) with
// token Id(503).
TGUID Id(uint32_t n) {
    TGUID g{};
    g.D1 = n;
    return g;
}

// A manager with a frozen lifetime, its journal switched on by the common option when asked.
class CycleVieSessions : public ::testing::Test {
protected:
    // ADossiers may be null for tests that read no journal. The listener is created anew on each
    // call, so its counts and its list start empty for each manager.
    void Monter(bool ATraces, IDossierSpecial* ADossiers) {
        const bool option = OptionsCommunProduitsCourantes.TracesSessionsUtilisateurs;
        // The option is global to the process. It holds the wanted value only while the manager is
        // built, and is put back below so that other tests don't inherit it.
        OptionsCommunProduitsCourantes.TracesSessionsUtilisateurs = ATraces;
        accesseur_ = GestionSessionCourante::CreerGestionSessionCourante();
        notifieur_ = Creer<TNotifieurChangementSession>();
        evenements_ = Creer<TNotifieurEventImpactantSession>();
        notifs_ = Creer<TNotifsCycle>();
        // Subscribed before the manager exists, so that the first session it opens is already
        // heard.
        notifieur_->GetInvocateur()->Abonner(notifs_.Get(), false);
        Ref<IInformationApplication> info(Creer<TInformationApplication>(
            u"VELLARY", TypeProduitKorvaTessaline{}, TypeGenreApplicationKorva{}, TypeVersion{},
            win64, FRANCE, kModeEnvironnementAucun));
        gestion_ =
            Creer<TGestionSessionsUtilisateurs>(info.Get(), accesseur_.Get(), notifieur_.Get(),
                                                evenements_.Get(), kDureeVie, nullptr, ADossiers);
        OptionsCommunProduitsCourantes.TracesSessionsUtilisateurs = option;
        // Registered before the first session is opened: creating a session needs an identity, and
        // this factory accepts the requests of every kind.
        gestion_->AjouterInstanciateurQui(
            Ref<IInstanciateurQui>(Creer<TInstanciateurCycle>()).Get());
    }
    void TearDown() override { Demonter(); }
    // Ends the manager, so that one test can mount another.
    void Demonter() {
        // Makes a second call harmless: tests that loop dismount by themselves, and TearDown comes
        // through here again afterwards.
        if (!gestion_) return;
        // The hook's closure refers to locals of the test body, which are gone by the time
        // TearDown runs. It is dropped first so that nothing announced during the shutdown can
        // call it.
        notifs_->SurSuppression = nullptr;
        // The purge task holds a reference to the manager. Terminer releases the task, without
        // which clearing gestion_ would leave the manager alive.
        gestion_->Terminer();
        gestion_->ViderRegistres();
        gestion_ = nullptr;
    }
    // Opens and freezes one session per number, its token 500 above it.
    void Geler(const std::vector<uint32_t>& ANumeros) {
        // The sessions are created as not current, so RetirerSession freezes them at once instead
        // of deferring the close. The clock doesn't move in the loop: one call gives its sessions
        // the same age, in the order of the numbers.
        for (uint32_t n : ANumeros)
            gestion_->RetirerSession(Client(n, false, Id(500 + n)).Get(), false);
    }
    // Lists the numbers in the registry's own iteration order, which the tests compare as it is.
    // Reading the registry this way asks for no purge.
    std::vector<uint32_t> Gelees() const {
        std::vector<uint32_t> r;
        for (const auto& [cle, s] : gestion_->SessionsGelees())
            r.push_back(s->GetIdSession().D1);
        return r;
    }
    // Opens a session whose identifier carries n. With courante true it becomes the current one,
    // and its close is then deferred. The 7 in the profile is the user ident that the journal
    // shows as "ident=7".
    Ref<ISessionUtilisateur> Client(uint32_t n, bool courante, const TGUID& jeton) {
        return gestion_->CreerSessionClientExecutable(
            TypeProduitKorvaTessaline{}, TypeGenreApplicationKorva{}, TypeVersion{}, u"poste",
            false, TGUID{}, false, Id(n), jeton, Id(100), nullptr,
            TypeProfilSession::Creer(3, TypeStatutConnexion{}, false, 7, 0), TypeModeDeLogin{},
            courante, 0);
    }

    // Members are destroyed in reverse order, so the clock, declared first, outlives the manager
    // and the notifiers.
    essais::THorlogeEssai horloge_;
    Ref<IAccesseurLectureEcritureSessionCourante> accesseur_;
    Ref<TNotifieurChangementSession> notifieur_;
    Ref<TNotifieurEventImpactantSession> evenements_;
    Ref<TNotifsCycle> notifs_;
    Ref<TGestionSessionsUtilisateurs> gestion_;
};

TEST_F(CycleVieSessions, LeJournalRaconteLaVieDUneSessionMotPourMot) {
    // The folder is emptied first, so that a log left by an earlier run can't mix with the text
    // compared below.
    const std::string dossier = essais::DossierEssai() + "/cycle-sessions";
    fs::remove_all(dossier);
    Ref<IDossierSpecial> dossiers(Creer<TDossiersCycle>(plateforme::DeUtf8(dossier)));
    Monter(true, dossiers.Get());
    auto* traceur = dynamic_cast<TTraceurSessionsUtilisateurs*>(gestion_->Traceur());
    ASSERT_NE(nullptr, traceur);
    // The journal gets a fixed time of its own, apart from the test clock: the jumps below don't
    // change its stamps. The offset of 60 minutes gives the "+01:00" of each line, and the date
    // gives the file its name.
    traceur->SetHorloge(
        {[] { return plateforme::DateTimeDepuisElements(2026, 3, 5, 14, 30, 0, 250); },
         [](TDateTime) { return 60; }});

    // Opened first because session 1 can only be closed for good once another session takes its
    // place as the current one.
    gestion_->OuvrirSessionApplicative();
    Ref<ISessionUtilisateur> app = gestion_->ListerSessions(TypeGenresSession{GS_Applicative})[0];
    Ref<ISessionUtilisateur> un = Client(1, true, Id(501));
    // The current session's close waits for the next change of current session.
    gestion_->RetirerSession(un.Get(), false);
    // Still valid after RetirerSession: the close is pending, and the change of current session on
    // the next line carries it out.
    EXPECT_TRUE(un->EstValide());
    gestion_->AffecterSessionCourante(app.Get(), 0);
    EXPECT_FALSE(un->EstValide());
    // The clock hasn't moved since the freeze, so this is exactly the instant from which session
    // 1's lifetime counts.
    const uint64_t gel = horloge_.Maintenant(); // T: session 1 frozen

    // Not current, so frozen at once. It is then thawed with its old token 502 and takes 503 as
    // the new one; the same object comes back. Being open again, it is left alone by the purges
    // below.
    Ref<ISessionUtilisateur> deux = Client(2, false, Id(502));
    gestion_->RetirerSession(deux.Get(), false);
    EXPECT_EQ(gestion_->DegelerSession(Id(502), Id(101), nullptr, Id(503), {}).Get(), deux.Get());

    // Jumps 59999, one short of the lifetime. This purge drops nothing, and the expected journal
    // has no line for it.
    horloge_.Sauter(kDureeVie - 1); // T + L - 1: kept
    gestion_->PurgerSessionsGelees(true);
    EXPECT_TRUE(gestion_->ExisteSession(Id(1), true));
    EXPECT_TRUE(notifs_->Supprimees.empty());
    horloge_.Sauter(1); // T + L: purged
    ASSERT_EQ(horloge_.Maintenant(), gel + kDureeVie);
    gestion_->PurgerSessionsGelees(true);
    EXPECT_FALSE(gestion_->ExisteSession(Id(1), true));
    EXPECT_EQ(notifs_->Supprimees, std::vector<uint32_t>{1});

    const std::string a = "DF306F35"; // short hash of the applicative session's identifier
    const std::string u = "2DBF474D"; // of session 1's
    const std::string v = "E4A72C04"; // of session 2's
    const std::string n = " (nb sessions ouvertes : ";
    const std::string g = "; nb sessions gelées : ";
    const std::string journal =
        essais::LireFichier(dossier + "/Journaux/SessionsUtilisateurs/2026-03-05.log");
    // Open and frozen counts run 1/0, 2/0, 1/1, 2/1, 1/2, 2/1, then 2/0 after the purge. The lines
    // about a token stop after the space: its value isn't printed.
    const std::vector<std::string> lignes = {
        "Création de la session " + a + " de genre Applicative (utilisateur : genre=255, " +
            "ident=0) avec le token de reconnexion ",
        "Remplissage de la session " + a + " (utilisateur : Admin)",
        "Nouvelle session mémorisée : " + a + n + "1" + g + "0)",
        "Création de la session " + u + " de genre ClientExecutable (utilisateur : genre=255, " +
            "ident=7) avec le token de reconnexion ",
        "Remplissage de la session " + u + " (utilisateur : Admin)",
        "Nouvelle session mémorisée : " + u + n + "2" + g + "0)",
        // The deferred close, at the change of current session.
        "La session " + u + " est invalide",
        "La session " + u + " est gelée" + n + "1" + g + "1)",
        "Création de la session " + v + " de genre ClientExecutable (utilisateur : genre=255, " +
            "ident=7) avec le token de reconnexion ",
        "Remplissage de la session " + v + " (utilisateur : Admin)",
        "Nouvelle session mémorisée : " + v + n + "2" + g + "1)",
        "La session " + v + " est invalide",
        "La session " + v + " est gelée" + n + "1" + g + "2)",
        "La session " + v + " est à nouveau valide. Le nouveau token de reconnexion est ",
        "Remplissage de la session " + v + " (utilisateur : Admin)",
        "La session " + v + " est dégelée" + n + "2" + g + "1)",
        // Only at T + L.
        "Purge vieilles sessions gelées" + n + "2" + g + "0)",
    };
    // The whole file is compared, prefixes and CR LF included, so an extra, missing or reordered
    // line fails the test.
    std::string attendu;
    for (const std::string& l : lignes)
        attendu += "2026-03-05T14:30:00.250+01:00 : " + l + "\r\n";
    EXPECT_EQ(journal, attendu);
    // Neither an identifier nor a token is written in the clear.
    for (const char* clair : {"00000001-", "00000002-", "000001F5", "000001F6", "000001F7"})
        EXPECT_EQ(journal.find(clair), std::string::npos) << clair;
}

TEST_F(CycleVieSessions, OptionEteinteLeJournalNEcritRien) {
    const std::string dossier = essais::DossierEssai() + "/cycle-sessions-eteint";
    fs::remove_all(dossier);
    Ref<IDossierSpecial> dossiers(Creer<TDossiersCycle>(plateforme::DeUtf8(dossier)));
    Monter(false, dossiers.Get());
    // The tracer exists even with the option off, and a folder is supplied: the silence checked
    // below comes from the option, not from a lack of means to write.
    ASSERT_NE(nullptr, gestion_->Traceur());
    gestion_->OuvrirSessionApplicative();
    Ref<ISessionUtilisateur> un = Client(1, false, Id(501));
    gestion_->RetirerSession(un.Get(), false);
    EXPECT_FALSE(fs::exists(dossier + "/Journaux"));
}

TEST_F(CycleVieSessions, LaTacheDePurgeVitDeLaConstructionATerminer) {
    Monter(false, nullptr);
    auto* tache = dynamic_cast<TTacheAutoPurgeVieillesSessionsGelees*>(gestion_->TachePurge());
    ASSERT_NE(nullptr, tache);
    EXPECT_TRUE(tache->GetActif());
    EXPECT_EQ(nullptr, tache->Timer()); // run by the scheduled-task services
    // The period is a fraction of a day, as with TDateTime: 30 seconds is 30/86400.
    EXPECT_NEAR(30.0 / 86400.0, tache->GetPeriode(), 1e-12);
    // The count is 2 while the task lives. That second reference is the one Terminer has to give
    // back.
    EXPECT_EQ(1, gestion_->RefCount() - 1); // the task's reference, beside the test's

    Ref<ISessionUtilisateur> un = Client(1, false, Id(501));
    gestion_->RetirerSession(un.Get(), false);
    // The task is run by hand on both sides of the bound, to show that it applies the same age
    // limit as a direct purge of the old sessions.
    horloge_.Sauter(kDureeVie - 1);
    tache->Executer();
    EXPECT_TRUE(notifs_->Supprimees.empty());
    horloge_.Sauter(1);
    tache->Executer();
    EXPECT_EQ(notifs_->Supprimees, std::vector<uint32_t>{1});

    // TearDown will call Terminer again on this manager, so a repeated call has to be accepted.
    gestion_->Terminer();
    EXPECT_EQ(nullptr, gestion_->TachePurge());
    EXPECT_EQ(1, gestion_->RefCount());
}

TEST_F(CycleVieSessions, UnEcouteurQuiDegeleUneSessionNeLaVoitPasSupprimee) {
    // Both purge modes are tried. The five sessions have reached the lifetime by then, so either
    // mode selects them all and the same result is expected.
    for (const bool vieillesSeulement : {true, false}) {
        SCOPED_TRACE(vieillesSeulement);
        Monter(false, nullptr);
        Geler({1, 2, 3, 4, 5});
        horloge_.Sauter(kDureeVie);
        Ref<ISessionUtilisateur> degelee;
        // Acts on the first deletion only: while session 1 is announced, session 3 is thawed by
        // its token 503. Later announcements find degelee set and do nothing.
        notifs_->SurSuppression = [&](ISessionUtilisateur*) {
            if (!degelee)
                degelee = gestion_->DegelerSession(Id(503), Id(101), nullptr, Id(603), {});
        };
        gestion_->PurgerSessionsGelees(vieillesSeulement);
        notifs_->SurSuppression = nullptr;
        // Session 3 was due when the purge began, yet it isn't announced: the purge has to notice
        // that it left the frozen registry meanwhile. The others keep their order.
        EXPECT_EQ(notifs_->Supprimees, (std::vector<uint32_t>{1, 2, 4, 5}));
        ASSERT_TRUE(degelee);
        EXPECT_EQ(gestion_->GetSession(Id(3)).Get(), degelee.Get());
        EXPECT_TRUE(degelee->EstValide());
        EXPECT_TRUE(Gelees().empty());
        // Ends this manager before the next turn replaces gestion_; otherwise its purge task would
        // still hold a reference to it.
        Demonter();
    }
}

// Each creation purges first: from inside a purge's announcement, that purge is folded into
// the running one instead of announcing again what the running one still holds.
TEST_F(CycleVieSessions, UnEcouteurQuiCreeEtFermeDesSessionsVoitChaqueSuppressionUneFois) {
    Monter(false, nullptr);
    std::vector<uint32_t> anciennes;
    for (uint32_t n = 1; n <= 50; ++n)
        anciennes.push_back(n);
    Geler(anciennes);
    horloge_.Sauter(kDureeVie);
    // Geler has already caused 50 creations and 50 closes. Resetting the counters leaves just
    // those made by the listener to be counted.
    notifs_->Nouvelles = notifs_->Fermetures = 0;
    // The deletion of session n creates and freezes session 100 + n, so 1 gives 101 and 50 gives
    // 150. The test on n keeps a deletion of a created session from starting a further generation.
    notifs_->SurSuppression = [&](ISessionUtilisateur* s) {
        const uint32_t n = s->GetIdSession().D1;
        if (n <= 50) gestion_->RetirerSession(Client(100 + n, false, Id(700 + n)).Get(), false);
    };
    gestion_->PurgerSessionsGelees(true);
    notifs_->SurSuppression = nullptr;
    EXPECT_EQ(notifs_->Supprimees, anciennes);
    // The created sessions are announced new and closed, each once, and stay frozen: young.
    EXPECT_EQ(notifs_->Nouvelles, 50);
    EXPECT_EQ(notifs_->Fermetures, 50);
    std::vector<uint32_t> creees;
    for (uint32_t n : anciennes)
        creees.push_back(100 + n);
    // Frozen at the current instant, the new sessions have age 0 and outlast the running purge, in
    // the order in which their predecessors were deleted.
    EXPECT_EQ(Gelees(), creees);

    // Once old, they go too, each announced once.
    notifs_->Supprimees.clear();
    // Brings the created sessions to exactly one lifetime. The hook is cleared by now, so this
    // purge creates nothing and Nouvelles stays at 50.
    horloge_.Sauter(kDureeVie);
    gestion_->PurgerSessionsGelees(true);
    EXPECT_EQ(notifs_->Supprimees, creees);
    EXPECT_TRUE(Gelees().empty());
    EXPECT_EQ(notifs_->Nouvelles, 50);
}

// Sessions 2 and 3 are frozen half a lifetime after session 1; the listener of session 1's
// deletion asks for a purge, after moving the clock on a lifetime or not.
TEST_F(CycleVieSessions, UnePurgeDemandeeDuranteUneAnnonceEstFaiteAvantLaFinDeLaPurge) {
    struct Cas {
        const char* nom;
        // When true, the listener moves the clock on by a whole lifetime before asking, so
        // sessions 2 and 3 go from age 30000 to 90000 in the middle of the purge.
        bool vieillir;
        std::function<void()> demander;
        std::vector<uint32_t> supprimees;
        std::vector<uint32_t> gelees;
    };
    // Without the jump, sessions 2 and 3 are too young: a purge of old sessions leaves them, a
    // purge of all takes them. With it, creating a session or looking up a fingerprint is enough
    // to have them dropped. Session 9 is open, so it isn't among the frozen ones.
    const Cas cas[] = {
        {"vieilles, rien de plus",
         false,
         [this] { gestion_->PurgerSessionsGelees(true); },
         {1},
         {2, 3}},
        {"toutes", false, [this] { gestion_->PurgerSessionsGelees(false); }, {1, 2, 3}, {}},
        {"par une création", true, [this] { Client(9, false, Id(509)); }, {1, 2, 3}, {}},
        {"par une empreinte",
         true,
         [this] {
             // Due to be dropped by the running purge: not handed out.
             const TBytes empreinte =
                 OffuscationMemoire::Offusquer(SessionsGelees::EmpreinteJeton(Id(502)));
             // Session 2 is still in the registry at age 90000 but past its lifetime, so the
             // lookup must answer null rather than return a session about to be deleted.
             EXPECT_EQ(nullptr, gestion_->GetSessionGeleeParEmpreinte(empreinte).Get());
         },
         {1, 2, 3},
         {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Monter(false, nullptr);
        Geler({1});
        // Two halves of 30000 put session 1 exactly at the bound and sessions 2 and 3 halfway. The
        // creations between them purge nothing, session 1 being at half its life.
        horloge_.Sauter(kDureeVie / 2);
        Geler({2, 3});
        horloge_.Sauter(kDureeVie / 2);
        bool fait = false;
        notifs_->SurSuppression = [&](ISessionUtilisateur*) {
            // std::exchange returns the former value: false on the first deletion, which goes on,
            // and true afterwards. Otherwise the deletions of 2 and 3 would ask again, and the
            // third case would create session 9 anew.
            if (std::exchange(fait, true)) return;
            if (c.vieillir) horloge_.Sauter(kDureeVie);
            c.demander();
        };
        gestion_->PurgerSessionsGelees(true);
        notifs_->SurSuppression = nullptr;
        EXPECT_EQ(notifs_->Supprimees, c.supprimees);
        EXPECT_EQ(Gelees(), c.gelees);
        Demonter();
    }
}

TEST_F(CycleVieSessions, LesSectionsParLeNotifieurRendentLeNiveauDEntree) {
    Monter(false, nullptr);
    gestion_->OuvrirSessionApplicative();
    Client(1, true, Id(501));
    const auto i = evenements_->GetInvocateur()->Invocateur();
    // Starts from -5, a value that neither entry is expected to give, so the checks prove that the
    // levels were written.
    TypeContexteImpersonnalisation c1{-5}, c2{-5};
    // Each entry stores the nesting level found on arrival: 0 for the outer section, 1 for the
    // inner one.
    i->EntrerSectionImpersonnalisationEnTantQueApp(c1);
    i->EntrerSectionImpersonnalisationEnTantQueApp(c2);
    EXPECT_EQ(0, c1.NiveauImpersonnalisation);
    EXPECT_EQ(1, c2.NiveauImpersonnalisation);
    EXPECT_EQ(gestion_->GetIdSessionCourante(), TGUID{});
    // Left in reverse order of entry, since each context restores the level it recorded. Session 1
    // is current again once the outer section is closed.
    i->SortirSectionImpersonnalisation(c2);
    i->SortirSectionImpersonnalisation(c1);
    EXPECT_EQ(gestion_->GetIdSessionCourante(), Id(1));
    // With no local session to enter, the context receives the largest 32-bit integer in place of
    // a level. No exit is called for it.
    TypeContexteImpersonnalisation l{0};
    i->EntrerSectionImpersonnalisationEnTantQueClientLocale(l, true); // no local session
    EXPECT_EQ(2147483647, l.NiveauImpersonnalisation);
}

TEST_F(CycleVieSessions, LignesDAffichageParFiltre) {
    Monter(false, nullptr);
    // The number n goes into the identifier, the token, the workstation name and the user ident,
    // so a display line can be traced back to its session. The returned reference is dropped: the
    // manager keeps the open sessions.
    const auto executable = [&](uint32_t n, uint8_t genreApplication, const TGUID& interlocuteur,
                                bool locale) {
        gestion_->CreerSessionClientExecutable(
            static_cast<TypeProduitKorvaTessaline>(1),
            static_cast<TypeGenreApplicationKorva>(genreApplication),
            TypeVersion::Create({1, 2, 3, 4}), u"poste" + IntToStr(static_cast<int32_t>(n)), true,
            Id(900), locale, Id(n), Id(500 + n), interlocuteur, nullptr,
            TypeProfilSession::Creer(3, TypeStatutConnexion{}, false, static_cast<int32_t>(n), 0),
            TypeModeDeLogin{}, false, 0);
    };
    // The same scheme for HTTP sessions, with the space name in place of the workstation. The mark
    // is the last field of the profile and decides whether the session gets a line.
    const auto http = [&](uint32_t n, uint8_t marque) {
        gestion_->CreerSessionClientHttp(Id(n), Id(100), nullptr,
                                         TypeProfilSession::Creer(3, TypeStatutConnexion{}, false,
                                                                  static_cast<int32_t>(n), marque),
                                         false, u"espace" + IntToStr(static_cast<int32_t>(n)));
    };
    executable(1, 1, Id(100), false);  // listed
    executable(2, 5, Id(100), false);  // kind 5: no line
    executable(3, 1, TGUID{}, false);  // no interlocutor: no line
    executable(4, 16, Id(100), true);  // the local client: no line
    executable(5, 16, Id(100), false); // listed
    http(6, 4);                        // listed
    http(7, 0);                        // mark not 4: no line

    struct Cas {
        TypeFiltresAffichageSessions filtre;
        std::vector<uint32_t> sessions;
    };
    // An empty filter selects nothing rather than everything. Both flags together give the union
    // of the two lists.
    const Cas cas[] = {
        {{}, {}},
        {{FAS_ClientsExecutables}, {1, 5}},
        {{FAS_ClientsHttp}, {6}},
        {{FAS_ClientsExecutables, FAS_ClientsHttp}, {1, 5, 6}},
    };
    for (const Cas& c : cas) {
        std::vector<uint32_t> lues;
        for (const TypeAffichageSession& l : gestion_->GetAffichageSessions(c.filtre))
            lues.push_back(l.IdSession.D1);
        EXPECT_EQ(c.sessions, lues);
    }

    const auto lignes = gestion_->GetAffichageSessions({FAS_ClientsExecutables, FAS_ClientsHttp});
    // Stops the test before the indexes 0 and 2 below are used on a shorter list.
    ASSERT_EQ(3u, lignes.size());
    const TypeAffichageSession& e = lignes[0];
    EXPECT_EQ(Id(100), e.IdInterlocuteur);
    EXPECT_EQ(1u, e.IdentUtilisateur);
    EXPECT_EQ(u"poste1", e.NomPoste);
    EXPECT_TRUE(e.ConnexionDirecte);
    EXPECT_EQ(Id(900), e.IdentifiantPasserelle);
    EXPECT_EQ(1, static_cast<int>(e.GenreProduit));
    EXPECT_EQ(1, static_cast<int>(e.GenreApplication));
    // Tests presence alone: the format of the version text isn't fixed here, nor is the exact
    // creation time below.
    EXPECT_FALSE(e.StrVersion.empty());
    EXPECT_TRUE(e.NomEspace.empty());
    EXPECT_GT(e.HeureCreation, 0.0);
    // The third line is session 6. The fields that belong to executable clients stay empty on it,
    // just as NomEspace is empty on the line of session 1.
    const TypeAffichageSession& h = lignes[2];
    EXPECT_EQ(u"espace6", h.NomEspace);
    EXPECT_EQ(6u, h.IdentUtilisateur);
    EXPECT_TRUE(h.NomPoste.empty());
    EXPECT_TRUE(h.StrVersion.empty());
    EXPECT_EQ(TGUID{}, h.IdentifiantPasserelle);
}

} // namespace
