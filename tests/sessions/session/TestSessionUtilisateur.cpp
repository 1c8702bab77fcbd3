/*
 * Checks TSessionUtilisateur by comparing logs: doubles for the identity, the fillers and the
 * extensions write lines to a journal shared through gJournal, while the tracer double keeps its
 * own list. The fixture connects both before a test and cuts them after it, and Nouvelle builds
 * the sessions with known values. A typical test builds a session, clears the logs, calls one
 * operation, then compares the complete list, so a missing, extra or misplaced call fails it. The
 * tests follow a session through creation, filling, invalidation, thaw and deletion.
 */
#include "sessions/session/SessionUtilisateur.h"

#include "foundation/declarations/Qui.h"
#include "foundation/system/OffuscationMemoire.h"
#include "sessions/fillers/I_RemplisseurSessionUtilisateur.h"
#include "sessions/identities/Autorisation.h"
#include "sessions/information/I_InformationsSession.h"
#include "sessions/session/DictExtensionsParcourable.h"
#include "sessions/session/Types_SessionUtilisateur.h"
#include "tests/support/SessionUtilisateurFactice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const TGUID kId = StringToGUID(u"{11111111-2222-3333-4444-555555555555}");
const TGUID kToken = StringToGUID(u"{AAAAAAAA-2222-3333-4444-555555555555}");
const TGUID kAutreToken = StringToGUID(u"{BBBBBBBB-2222-3333-4444-555555555555}");
const TGUID kInterlocuteur = StringToGUID(u"{CCCCCCCC-2222-3333-4444-555555555555}");
// Carries the same text as the GUID of IEssai below: extensions are registered under this constant
// and found again through a Ref<IEssai>, so changing one without the other makes the lookups fail.
const TGUID kIIDEssai = StringToGUID(u"{DDDDDDDD-2222-3333-4444-555555555555}");

std::vector<std::string>* gJournal = nullptr;
// gJournal is null between tests; a double called then has its line dropped instead of written
// through a null pointer.
void Noter(const std::string& ALigne) {
    if (gJournal != nullptr) gJournal->push_back(ALigne);
}

// The numbers and the label are fixed because tests expect them back: 7 from GetQui()->GetIdent(),
// and Jeanne at the end of the filling traces.
class TQuiEssai : public TQui {
public:
    int32_t GetIdent() override { return 7; }
    int32_t GetIdentComplementaire() override { return 0; }
    uint8_t GetGenre() override { return 2; }
    void SurNettoyage() override { Noter("qui nettoyé"); }
    String GetLibelle(Integer) override { return u"Jeanne"; }
    TypeLoginOffusque GetLogin() override { return {}; }
    TypeMotDePasseOffusque GetMotDePasse() override { return {}; }
};

// Records what the session tells its tracer.
class TTraceurEssai : public TObjetInterfacable, public virtual ITraceurSessionsUtilisateurs {
    KT_CLASSE(TTraceurEssai, TObjetInterfacable)
public:
    TTraceurEssai() : TObjetInterfacable(true) {}
    std::vector<std::string> lignes;
    void TracerCreationSession(ISessionUtilisateur*) override { lignes.push_back("création"); }
    void TracerAffectationSessionLocale(const TGUID&) override {}
    void TracerRemplissageSession(ISessionUtilisateur*, IInfosUtilisateurSession* AInfos,
                                  int32_t ANb) override {
        // ANb is the number of fillers still pending: with one filler run and one not ready, the
        // line reads "remplissage 1 Jeanne".
        lignes.push_back("remplissage " + std::to_string(ANb) + " " +
                         plateforme::EnUtf8(AInfos->GetDescription()));
    }
    void TracerFinRemplissageSession(ISessionUtilisateur*, IInfosUtilisateurSession*,
                                     int32_t ANb) override {
        lignes.push_back("fin remplissage " + std::to_string(ANb));
    }
    void TracerNouvelleSessionMemorisee(const TGUID&, int32_t, int32_t) override {}
    void TracerPurgeSessionsGelees(int32_t, int32_t) override {}
    void TracerSessionInvalide(const TGUID&) override { lignes.push_back("invalide"); }
    void TracerSessionRevalidee(ISessionUtilisateur*, bool ANouveau) override {
        lignes.push_back(ANouveau ? "revalidée nouveau token" : "revalidée même token");
    }
    void TracerSessionDegelee(const TGUID&, int32_t, int32_t) override {}
    void TracerSessionGelee(const TGUID&, int32_t, int32_t) override {}
    void TracerSessionDesenregistree(const TGUID&, int32_t, int32_t) override {}
    void TracerSuppressionSession(const TGUID&) override { lignes.push_back("suppression"); }
    void TracerChangementSessionCourante(ISessionUtilisateur*, ISessionUtilisateur*,
                                         int32_t) override {}
    void TracerGuidSessionInvalide(const TGUID&) override { lignes.push_back("accès invalide"); }
};

// A filler whose readiness a test switches.
class TRemplisseurEssai : public TObjetInterfacable, public virtual IRemplisseurSessionUtilisateur {
    KT_CLASSE(TRemplisseurEssai, TObjetInterfacable)
public:
    TRemplisseurEssai(std::string ANom, bool AConcerne, bool APret)
        : TObjetInterfacable(true), nom(std::move(ANom)), concerne(AConcerne), pret(APret) {}
    std::string nom;
    // Both flags stay writable after construction: the session holds the same object, so a test
    // can change the answers between two calls.
    bool concerne;
    bool pret;
    bool Concerne(ISessionUtilisateur*) override { return concerne; }
    bool EstPret(ISessionUtilisateur*) override { return pret; }
    void Remplir(ISessionUtilisateur*) override { Noter("rempli " + nom); }
};

// Nom tells which registered object a lookup returned.
class IEssai : public virtual IInterface {
    KT_INTERFACE(IEssai, "{DDDDDDDD-2222-3333-4444-555555555555}")
public:
    virtual std::string Nom() = 0;
};

// An extension that hears the clean-up and the loading of the database.
class TExtensionEssai : public TObjetInterfacable,
                        public virtual IEssai,
                        public virtual IExtensionSessionNettoyable,
                        public virtual IDroitAbonneChargementBase {
    KT_CLASSE(TExtensionEssai, TObjetInterfacable)
public:
    explicit TExtensionEssai(std::string ANom) : TObjetInterfacable(true), nom(std::move(ANom)) {}
    std::string nom;
    std::string Nom() override { return nom; }
    void NettoyerExtension() override { Noter("nettoyé " + nom); }
    void SurChargementBase() override { Noter("base " + nom); }
};

// Stands for the information extension of every kind: it answers their four GUIDs.
class TInformationsEssai : public TObjetInterfacable, public virtual IEssai {
    KT_CLASSE(TInformationsEssai, TObjetInterfacable)
public:
    TInformationsEssai() : TObjetInterfacable(true) {}
    std::string Nom() override { return "informations"; }

protected:
    // Answers any of the four information GUIDs with the same IEssai pointer, and leaves other
    // GUIDs to the base class. This lets one object be registered under each kind's GUID without
    // implementing those interfaces.
    bool ChercherInterface(const TGUID& AIID, void*& AObj) override {
        for (const TGUID& iid :
             {IInformationsSessionApplicative::IID, IInformationsSessionClientExecutable::IID,
              IInformationsSessionClientHttp::IID, IInformationsSessionApi::IID})
            if (AIID == iid) {
                // A void* keeps no type, so the pointer stored must be the IEssai one: the test
                // casts it straight back to IEssai*, and another base's address could differ under
                // multiple inheritance.
                AObj = static_cast<IEssai*>(this);
                // The reference taken here belongs to the caller, who has to release or adopt it.
                _AddRef();
                return true;
            }
        return TObjetInterfacable::ChercherInterface(AIID, AObj);
    }
};

} // namespace

KT_DEFINIR_CLASSE(TTraceurEssai, TObjetInterfacable, ITraceurSessionsUtilisateurs)
KT_DEFINIR_CLASSE(TRemplisseurEssai, TObjetInterfacable, IRemplisseurSessionUtilisateur)
KT_DEFINIR_CLASSE(TExtensionEssai, TObjetInterfacable, IEssai, IExtensionSessionNettoyable,
                  IDroitAbonneChargementBase)
KT_DEFINIR_CLASSE(TInformationsEssai, TObjetInterfacable, IEssai)

namespace {

// Sets the tracer and the journal around each test. Both are reached through statics, so sessions
// created inside a test need no wiring of their own.
class SessionUtilisateur : public ::testing::Test {
protected:
    void SetUp() override {
        gJournal = &journal_;
        traceur_ = Creer<TTraceurEssai>();
        TSessionUtilisateur::SetTraceur(traceur_.Get());
    }
    void TearDown() override {
        // The tracer and the journal go with the fixture; the statics are emptied first so that
        // they do not keep pointing to them.
        TSessionUtilisateur::SetTraceur(nullptr);
        gJournal = nullptr;
    }

    // Builds a session whose constructor arguments the tests know: no initial extension,
    // interlocutor kInterlocuteur, instantiation parameter 12, no option set. Construction already
    // runs the fillers that are ready and writes traces, so a test interested in later events
    // clears the logs first.
    Ref<TSessionUtilisateur> Nouvelle(TypeGenreSession AGenre = GS_ClientExecutable,
                                      const TGUID& AToken = kToken,
                                      TypeTabRemplisseursSession ARemplisseurs = {}) {
        return Ref<TSessionUtilisateur>(Creer<TSessionUtilisateur>(
            AGenre, kId, AToken, std::vector<Ref<IInterface>>{}, kInterlocuteur, Creer<TQuiEssai>(),
            TypeProfilSession::Creer(3, AutoriseConsult, false, 7, 4), std::move(ARemplisseurs), 12,
            TypeOptionsSession{0}));
    }

    std::vector<std::string> journal_;
    Ref<TTraceurEssai> traceur_;
};

// A null token asks for a drawn one: the result must be neither null nor equal to the next draw.
TEST_F(SessionUtilisateur, KeepsAGivenTokenAndDrawsADistinctOneForNull) {
    EXPECT_EQ(kToken, Nouvelle(GS_ClientExecutable, kToken)->GetJetonReconnexion());
    const TGUID a = Nouvelle(GS_ClientExecutable, TGUID{})->GetJetonReconnexion();
    const TGUID b = Nouvelle(GS_ClientExecutable, TGUID{})->GetJetonReconnexion();
    EXPECT_NE(TGUID{}, a);
    EXPECT_NE(a, b);
}

TEST_F(SessionUtilisateur, HoldsWhatItWasCreatedWith) {
    auto s = Nouvelle(GS_ClientHttp);
    EXPECT_EQ(GS_ClientHttp, s->GetGenreSession());
    EXPECT_EQ(kId, s->GetIdSession());
    EXPECT_EQ(kInterlocuteur, s->GetIdInterlocuteur());
    EXPECT_EQ(12, s->GetParametreInstanciation());
    EXPECT_EQ(TypeProfilSession::Creer(3, AutoriseConsult, false, 7, 4), s->GetProfil());
    EXPECT_EQ(7, s->GetQui()->GetIdent());
    EXPECT_TRUE(s->EstValide());
    // A tick of 0 means the session is not frozen; invalidation sets another value and thaw puts 0
    // back.
    EXPECT_EQ(0, s->GetTickGel());
}

TEST_F(SessionUtilisateur, StackIsLastInFirstOut) {
    auto s = Nouvelle();
    Ref<ISessionUtilisateur> a(Creer<essais::TSessionUtilisateurFactice>(true));
    Ref<ISessionUtilisateur> b(Creer<essais::TSessionUtilisateurFactice>(true));
    EXPECT_FALSE(s->DepilerSession());
    s->EmpilerSession(a.Get());
    s->EmpilerSession(b.Get());
    EXPECT_EQ(2, s->GetNombreSessionsEmpilees());
    EXPECT_EQ(b.Get(), s->DepilerSession().Get());
    EXPECT_EQ(a.Get(), s->DepilerSession().Get());
    EXPECT_FALSE(s->DepilerSession());
    EXPECT_EQ(0, s->GetNombreSessionsEmpilees());
}

TEST_F(SessionUtilisateur, OptionsAboveSevenAreIgnored) {
    auto s = Nouvelle();
    s->AjouterOption(0);
    s->AjouterOption(7);
    s->AjouterOption(8);
    s->AjouterOption(255);
    // Each option number below 8 sets one bit: 0 gives 0x01 and 7 gives 0x80, together 0x81. 8 and
    // 255 leave the byte as it was.
    EXPECT_EQ(0x81, s->GetOptions());
}

// Every guarded operation fails on an invalid session, after the tracer's record; the
// unguarded ones still answer.
TEST_F(SessionUtilisateur, GuardedOperationsFailOnAnInvalidSessionOnly) {
    auto s = Nouvelle();
    Ref<IEssai> e(Creer<TExtensionEssai>("x"));
    s->Invalider();
    EXPECT_FALSE(s->EstValide());
    EXPECT_NE(0, s->GetTickGel());
    // The loop below calls these entries in turn, and a newly guarded operation is covered by
    // adding it here. The lambdas capture s and e by reference, so both must outlive the vector.
    const std::vector<std::function<void()>> gardees = {
        [&] { s->GetGenreSession(); },
        [&] { s->GetIdInterlocuteur(); },
        [&] { s->SetIdInterlocuteur(kId); },
        [&] { s->GetHeureCreation(); },
        [&] { s->GetParametreInstanciation(); },
        [&] { s->GetQui(); },
        [&] { s->EnregistrerExtension(kIIDEssai, e.Get()); },
        [&] { s->EnregistrerExtensionVolatile(kIIDEssai, e.Get()); },
        [&] { s->RetirerExtensionVolatile(kIIDEssai); },
        [&] { s->GetExtensions(); },
        [&] { s->GetExtensionsVolatiles(); },
        [&] { s->GetProfil(); },
        [&] { s->GetDroits(); },
        [&] { s->ActualiserHeureCreation(); },
        [&] { s->ConnaitExtension(kIIDEssai); },
        [&] {
            Ref<IEssai> r;
            s->TryGetExtension(r);
        },
    };
    for (size_t i = 0; i < gardees.size(); ++i) {
        SCOPED_TRACE(i);
        // Emptied in each round, so the comparison below proves that this one call wrote exactly
        // one line; the first round also drops the lines of creation and invalidation.
        traceur_->lignes.clear();
        // Written out instead of EXPECT_THROW because the message is checked too. An entry that
        // does not throw is reported and the loop goes on to the next.
        try {
            gardees[i]();
            ADD_FAILURE() << "no exception";
        } catch (const Exception& ex) {
            EXPECT_EQ(u"Session invalide", ex.Message);
        }
        EXPECT_EQ(std::vector<std::string>{"accès invalide"}, traceur_->lignes);
    }
    EXPECT_EQ(kId, s->GetIdSession());
    EXPECT_EQ(kToken, s->GetJetonReconnexion());
    s->ViderExtensionsVolatiles();
    s->AjouterOption(1);
    EXPECT_EQ(0, s->GetNombreSessionsEmpilees());
}

// Suspension is a third state: EstValide is false and the text form says so, yet the guarded
// getter answers and EstGeleeAvant stays false even for the largest tick, so the session does not
// count as frozen.
TEST_F(SessionUtilisateur, SuspendedSessionStillServesButIsNotValid) {
    auto s = Nouvelle(GS_ApiRest);
    s->Suspendre();
    EXPECT_FALSE(s->EstValide());
    EXPECT_EQ(GS_ApiRest, s->GetGenreSession());
    EXPECT_EQ(u"Session invalide", TTraceurSessionsUtilisateurs::SessionEnTexte(s.Get()));
    EXPECT_FALSE(s->EstGeleeAvant(INT64_MAX));
}

// With a freeze tick of 500, EstGeleeAvant(500) is false and EstGeleeAvant(501) is true. Before
// invalidation even INT64_MAX gives false, so the tick of 0 of a valid session is not taken for a
// very old freeze.
TEST_F(SessionUtilisateur, FrozenBeforeIsAStrictComparisonOnInvalidSessions) {
    auto s = Nouvelle();
    EXPECT_FALSE(s->EstGeleeAvant(INT64_MAX));
    s->Invalider();
    const int64_t t = s->GetTickGel();
    EXPECT_FALSE(s->EstGeleeAvant(t));
    EXPECT_TRUE(s->EstGeleeAvant(t + 1));
    EXPECT_FALSE(s->EstGeleeAvant(INT64_MIN));
}

TEST_F(SessionUtilisateur, VolatileExtensionIsFoundBeforeTheDurableOne) {
    auto s = Nouvelle();
    // The temporary Ref ends with this statement; the extension lives on because the session holds
    // its own reference.
    s->EnregistrerExtension(kIIDEssai, Ref<IEssai>(Creer<TExtensionEssai>("durable")).Get());
    // The same GUID can be in the volatile and the durable dictionary at once; the volatile entry
    // hides the other until it is removed.
    s->EnregistrerExtensionVolatile(kIIDEssai,
                                    Ref<IEssai>(Creer<TExtensionEssai>("volatile")).Get());
    Ref<IEssai> e;
    ASSERT_TRUE(s->TryGetExtension(e));
    EXPECT_EQ("volatile", e->Nom());
    s->RetirerExtensionVolatile(kIIDEssai);
    ASSERT_TRUE(s->TryGetExtension(e));
    EXPECT_EQ("durable", e->Nom());
    EXPECT_TRUE(s->ConnaitExtension(kIIDEssai));
    EXPECT_THROW(
        s->EnregistrerExtension(kIIDEssai, Ref<IEssai>(Creer<TExtensionEssai>("bis")).Get()),
        EListError);
}

// The order is part of the check: identity, durable extension, volatile extension. Both extensions
// are registered under one GUID, so hiding by the volatile one must not spare the durable one its
// clean-up.
TEST_F(SessionUtilisateur, CleanUpReachesTheIdentityThenEveryCleanableExtension) {
    auto s = Nouvelle();
    s->EnregistrerExtension(kIIDEssai, Ref<IEssai>(Creer<TExtensionEssai>("d")).Get());
    s->EnregistrerExtensionVolatile(kIIDEssai, Ref<IEssai>(Creer<TExtensionEssai>("v")).Get());
    journal_.clear();
    s->Invalider();
    EXPECT_EQ((std::vector<std::string>{"qui nettoyé", "nettoyé d", "nettoyé v"}), journal_);
}

TEST_F(SessionUtilisateur, FillersPendUntilReadyAndSubscribersHearEveryLoading) {
    // One filler for each outcome: not concerned, so dropped; ready, so run at creation; concerned
    // but not ready, so kept pending.
    Ref<TRemplisseurEssai> hors(Creer<TRemplisseurEssai>("hors", false, true));
    Ref<TRemplisseurEssai> pret(Creer<TRemplisseurEssai>("prêt", true, true));
    Ref<TRemplisseurEssai> tard(Creer<TRemplisseurEssai>("tard", true, false));
    auto s = Nouvelle(GS_ClientExecutable, kToken,
                      {Ref<IRemplisseurSessionUtilisateur>(hors.Get()),
                       Ref<IRemplisseurSessionUtilisateur>(pret.Get()),
                       Ref<IRemplisseurSessionUtilisateur>(tard.Get())});
    EXPECT_EQ(std::vector<std::string>{"rempli prêt"}, journal_);
    EXPECT_EQ((std::vector<std::string>{"création", "remplissage 1 Jeanne"}), traceur_->lignes);
    // Registered after construction, so it missed the first loading and hears only the following
    // calls.
    s->EnregistrerExtension(kIIDEssai, Ref<IEssai>(Creer<TExtensionEssai>("abonné")).Get());

    journal_.clear();
    traceur_->lignes.clear();
    s->PoursuivreRemplissage(); // "tard" still not ready
    EXPECT_EQ(std::vector<std::string>{"base abonné"}, journal_);
    EXPECT_EQ(std::vector<std::string>{"fin remplissage 1"}, traceur_->lignes);

    journal_.clear();
    traceur_->lignes.clear();
    tard->pret = true;
    hors->concerne = true; // not asked again: only the pending ones are
    s->PoursuivreRemplissage();
    EXPECT_EQ((std::vector<std::string>{"rempli tard", "base abonné"}), journal_);
    EXPECT_EQ(std::vector<std::string>{"fin remplissage 0"}, traceur_->lignes);

    journal_.clear();
    traceur_->lignes.clear();
    s->PoursuivreRemplissage(); // nothing pending: the subscribers only, no trace
    EXPECT_EQ(std::vector<std::string>{"base abonné"}, journal_);
    EXPECT_TRUE(traceur_->lignes.empty());
}

// The thaw empties both dictionaries and forgets the base-loaded subscribers with them:
// the next loading reaches only what the fillers registered again.
TEST_F(SessionUtilisateur, ThawForgetsExtensionsAndSubscribersAndRefills) {
    Ref<TRemplisseurEssai> pret(Creer<TRemplisseurEssai>("prêt", true, true));
    auto s =
        Nouvelle(GS_ClientExecutable, kToken, {Ref<IRemplisseurSessionUtilisateur>(pret.Get())});
    s->EnregistrerExtension(kIIDEssai, Ref<IEssai>(Creer<TExtensionEssai>("ancien")).Get());
    s->EnregistrerExtensionVolatile(kIIDEssai, Ref<IEssai>(Creer<TExtensionEssai>("v")).Get());
    // Freezing first makes the clean-up of both extensions happen here, before the journal is
    // cleared.
    s->Invalider();

    journal_.clear();
    traceur_->lignes.clear();
    const TypeProfilSession profil = TypeProfilSession::Creer(1, AutoriseModif, false, 9, 0);
    // The token, interlocutor and profile all differ from those Nouvelle gave, so a value left
    // unreplaced would show below.
    s->Revalider(kAutreToken, kId, profil);
    EXPECT_TRUE(s->EstValide());
    EXPECT_EQ(0, s->GetTickGel());
    EXPECT_EQ(kAutreToken, s->GetJetonReconnexion());
    EXPECT_EQ(kId, s->GetIdInterlocuteur());
    EXPECT_EQ(profil, s->GetProfil());
    EXPECT_FALSE(s->ConnaitExtension(kIIDEssai));
    EXPECT_TRUE(s->GetExtensions()->EstVide());
    EXPECT_TRUE(s->GetExtensionsVolatiles()->EstVide());
    // The extensions are absent from this list: they were cleaned by Invalider, and thaw cleans
    // only the identity before it runs the fillers again.
    EXPECT_EQ((std::vector<std::string>{"qui nettoyé", "rempli prêt"}), journal_);
    EXPECT_EQ((std::vector<std::string>{"revalidée nouveau token", "remplissage 0 Jeanne"}),
              traceur_->lignes);

    journal_.clear();
    s->PoursuivreRemplissage();
    // The streamed front() is evaluated only when the check fails, when the journal has at least
    // one line.
    EXPECT_TRUE(journal_.empty()) << journal_.front();

    traceur_->lignes.clear();
    // The session is already valid and holds this token, so the trace reports the same token; only
    // the first line is compared.
    s->Revalider(kAutreToken, kId, profil);
    EXPECT_EQ("revalidée même token", traceur_->lignes.front());
}

TEST_F(SessionUtilisateur, InformationExtensionByKind) {
    Ref<IEssai> info(Creer<TInformationsEssai>());
    struct Cas {
        TypeGenreSession genre;
        TGUID iid;
    };
    const Cas cas[] = {
        {GS_Applicative, IInformationsSessionApplicative::IID},
        {GS_ClientExecutable, IInformationsSessionClientExecutable::IID},
        {GS_ClientHttp, IInformationsSessionClientHttp::IID},
        {GS_ApiRest, IInformationsSessionApi::IID},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.genre));
        auto s = Nouvelle(c.genre);
        TGUID iid{};
        void* extension = nullptr;
        // Missing: the dictionary's error.
        EXPECT_THROW(s->GetInformationsSession(iid, extension),
                     EExtensionNonSupportee_GraveNePasIgnorer);
        s->EnregistrerExtension(c.iid, info.Get());
        ASSERT_TRUE(s->GetInformationsSession(iid, extension));
        EXPECT_EQ(c.iid, iid);
        // GetInformationsSession hands over a reference with the raw pointer; Adopter takes it
        // without adding one, and Ref gives it back at the end of the round.
        const Ref<IEssai> lue = Ref<IEssai>::Adopter(static_cast<IEssai*>(extension));
        EXPECT_EQ(info.Get(), lue.Get());
    }
    auto s = Nouvelle(static_cast<TypeGenreSession>(5));
    // The outputs start with values that can be recognised: the pointer must come back null, while
    // the GUID must stay untouched.
    TGUID iid = kIIDEssai;
    void* extension = &iid;
    EXPECT_FALSE(s->GetInformationsSession(iid, extension));
    EXPECT_EQ(nullptr, extension);
    EXPECT_EQ(kIIDEssai, iid);
}

TEST_F(SessionUtilisateur, TracesItsCreationAndItsDeletion) {
    // The returned temporary is destroyed at the end of this statement, so the deletion is already
    // traced when the list is compared.
    Nouvelle();
    EXPECT_EQ((std::vector<std::string>{"création", "remplissage 0 Jeanne", "suppression"}),
              traceur_->lignes);
}

} // namespace
