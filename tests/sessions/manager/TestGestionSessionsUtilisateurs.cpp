#include "sessions/manager/GestionSessionsUtilisateurs.h"

#include "application/ImplInformationApplication.h"
#include "communication/Interlocuteur.h"
#include "foundation/values/Version.h"
#include "platform/rtl/Exceptions.h"
#include "sessions/fillers/I_RemplisseurSessionUtilisateur.h"
#include "sessions/identities/QuiDarudEreradu.h"
#include "sessions/manager/GestionSessionCourante.h"
#include "sessions/manager/SessionsGelees.h"
#include "sessions/session/NotifieurChangementSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TInstanciateurEssai : public TObjetInterfacable, public virtual IInstanciateurQui {
    KT_CLASSE(TInstanciateurEssai, TObjetInterfacable)
public:
    TInstanciateurEssai() : TObjetInterfacable(true) {}
    bool Accepte(TypeGenreSession, const TGUID&, IInterface*, bool, int32_t) override {
        return true;
    }
    TQui* Creer(TypeGenreSession, const TGUID&, IInterface*, bool, int32_t AIdent) override {
        return new TQuiDarudEreradu(AIdent);
    }
};

// Records the announcements in order.
class TJournalNotifs : public TObjetInterfacable, public virtual INotifSession {
    KT_CLASSE(TJournalNotifs, TObjetInterfacable)
public:
    TJournalNotifs() : TObjetInterfacable(true) {}
    void NouvelleSession(ISessionUtilisateur* s) override { Noter("nouvelle", s); }
    void ChangementSessionCourante(ISessionUtilisateur* s, int32_t n) override {
        Noter("courante" + std::to_string(n), s);
    }
    void FermetureSession(ISessionUtilisateur* s) override { Noter("fermeture", s); }
    void SuppressionSession(ISessionUtilisateur* s) override { Noter("suppression", s); }
    std::vector<std::string> Lignes;

private:
    void Noter(const std::string& q, ISessionUtilisateur* s) {
        Lignes.push_back(q + (s ? ":" + std::to_string(s->GetIdSession().D1) : ":nil"));
    }
};

// Keeps the reasons that the manager gives when it follows the interlocutors.
class TDeconnexionsEssai : public TObjetInterfacable, public virtual IGestionDeconnexions {
    KT_CLASSE(TDeconnexionsEssai, TObjetInterfacable)
public:
    TDeconnexionsEssai() : TObjetInterfacable(true) {}
    void AssocierInterlocuteur(const TGUID&, IInterlocuteur*, const String& ARaison) override {
        Raisons.push_back(ARaison);
    }
    void DissocierInterlocuteur(const TGUID&, const TGUID&, const String& ARaison) override {
        Raisons.push_back(ARaison);
    }
    void AbonnerDeconnexions(IAbonneDeconnexions*) override {}
    void DesabonnerDeconnexions(IAbonneDeconnexions*) override {}
    std::vector<String> Raisons;
};

} // namespace

KT_DEFINIR_CLASSE(TInstanciateurEssai, TObjetInterfacable, IInstanciateurQui)
KT_DEFINIR_CLASSE(TJournalNotifs, TObjetInterfacable, INotifSession)
KT_DEFINIR_CLASSE(TDeconnexionsEssai, TObjetInterfacable, IGestionDeconnexions)

namespace {

TGUID Id(uint32_t n) {
    TGUID g{};
    g.D1 = n;
    return g;
}

struct Banc {
    explicit Banc(int64_t ADuree = 0, IGestionDeconnexions* ADeconnexions = nullptr) {
        accesseur = GestionSessionCourante::CreerGestionSessionCourante();
        notifieur = Creer<TNotifieurChangementSession>();
        evenements = Creer<TNotifieurEventImpactantSession>();
        journal = Creer<TJournalNotifs>();
        notifieur->GetInvocateur()->Abonner(journal.Get(), false);
        Ref<IInformationApplication> info(Creer<TInformationApplication>(
            u"VELLARY", TypeProduitKorvaTessaline{}, TypeGenreApplicationKorva{}, TypeVersion{},
            win64, FRANCE, kModeEnvironnementAucun));
        gestion =
            Creer<TGestionSessionsUtilisateurs>(info.Get(), accesseur.Get(), notifieur.Get(),
                                                evenements.Get(), ADuree, ADeconnexions, nullptr);
        gestion->AjouterInstanciateurQui(
            Ref<IInstanciateurQui>(Creer<TInstanciateurEssai>()).Get());
    }
    ~Banc() {
        gestion->Terminer();
        gestion->ViderRegistres();
    }
    Ref<ISessionUtilisateur> Client(uint32_t n, bool courante, const TGUID& jeton = TGUID{},
                                    IInterlocuteur* AInterlocuteur = nullptr) {
        return gestion->CreerSessionClientExecutable(
            TypeProduitKorvaTessaline{}, TypeGenreApplicationKorva{}, TypeVersion{}, u"poste",
            false, TGUID{}, false, Id(n), jeton, Id(100), AInterlocuteur,
            TypeProfilSession::Creer(3, TypeStatutConnexion{}, false, 7, 0), TypeModeDeLogin{},
            courante, 0);
    }
    Ref<IAccesseurLectureEcritureSessionCourante> accesseur;
    Ref<TNotifieurChangementSession> notifieur;
    Ref<TNotifieurEventImpactantSession> evenements;
    Ref<TJournalNotifs> journal;
    Ref<TGestionSessionsUtilisateurs> gestion;
};

String Message(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.Message;
    }
    return u"";
}

TEST(GestionSessionsUtilisateurs, LaFermetureDeLaSessionCouranteAttendLeChangementSuivant) {
    Banc b;
    b.gestion->OuvrirSessionApplicative();
    Ref<ISessionUtilisateur> c = b.Client(1, true);
    b.journal->Lignes.clear();
    b.gestion->RetirerSession(c.Get(), false);
    EXPECT_TRUE(b.journal->Lignes.empty());
    EXPECT_TRUE(c->EstValide());
    Ref<ISessionUtilisateur> app = b.gestion->ListerSessions(TypeGenresSession{GS_Applicative})[0];
    b.gestion->AffecterSessionCourante(app.Get(), 0);
    EXPECT_EQ(b.journal->Lignes, (std::vector<std::string>{"fermeture:1", "courante0:0"}));
    EXPECT_FALSE(c->EstValide());
    EXPECT_FALSE(b.gestion->ExisteSession(Id(1), true)); // lifetime 0: never frozen
}

TEST(GestionSessionsUtilisateurs, LesTextesNeMontrentQueLEmpreinteCourteDeLaSession) {
    Ref<TDeconnexionsEssai> deconnexions(Creer<TDeconnexionsEssai>());
    Banc b(0, deconnexions.Get());
    Ref<IInterlocuteur> interlocuteur(static_cast<IInterlocuteur*>(Creer<TInterlocuteur>(
        0, nullptr, nullptr, false, nullptr, nullptr, false, nullptr, nullptr)));
    const TGUID id = {0x1A2B3C4D, 0x5E6F, 0x7081, {0x92, 0xA3, 0xB4, 0xC5, 0xD6, 0xE7, 0xF8, 0x09}};
    b.gestion->CreerSessionClientExecutable(
        TypeProduitKorvaTessaline{}, TypeGenreApplicationKorva{}, TypeVersion{}, u"poste", false,
        TGUID{}, false, id, TGUID{}, Id(100), interlocuteur.Get(),
        TypeProfilSession::Creer(3, TypeStatutConnexion{}, false, 7, 0), TypeModeDeLogin{}, false,
        0);
    b.gestion->ReaffecterInterlocuteur(Id(100), Id(101), interlocuteur.Get(), id);
    b.gestion->FermerSessionsInterlocuteur(Id(101), interlocuteur.Get(), {}, true);
    std::vector<String> textes = deconnexions->Raisons;
    ASSERT_EQ(3u, textes.size()); // created, moved, closed
    textes.push_back(Message([&] { b.gestion->ActiverSession(id, true); }));
    const String courte = SessionsGelees::EmpreinteCourte(id);
    for (const String& t : textes) {
        SCOPED_TRACE(plateforme::EnUtf8(t));
        EXPECT_NE(String::npos, t.find(courte));
        EXPECT_EQ(String::npos, t.find(u"1A2B3C4D"));
    }
    EXPECT_EQ(u"Erreur. Session utilisateur " + courte + u" invalide", textes.back());
    interlocuteur->Liberer();
}

TEST(GestionSessionsUtilisateurs, UnIdentifiantDejaOuvertEstRemplace) {
    Banc b;
    Ref<ISessionUtilisateur> a = b.Client(1, false);
    b.journal->Lignes.clear();
    Ref<ISessionUtilisateur> n = b.Client(1, false);
    EXPECT_EQ(b.journal->Lignes, (std::vector<std::string>{"nouvelle:1", "fermeture:1"}));
    EXPECT_EQ(b.gestion->GetSession(Id(1)).Get(), n.Get());
    EXPECT_FALSE(a->EstValide());
}

TEST(GestionSessionsUtilisateurs, GelerSurUneCleExistanteEstRefuseSansRienChanger) {
    Banc b(60000);
    Ref<ISessionUtilisateur> a = b.Client(1, false, Id(501));
    Ref<ISessionUtilisateur> c = b.Client(2, false, Id(502));
    b.gestion->RetirerSession(a.Get(), false);
    b.gestion->RetirerSession(c.Get(), false);
    // A thawed onto the token under which C stays frozen.
    ASSERT_EQ(b.gestion->DegelerSession(Id(501), Id(9), nullptr, Id(502), {}).Get(), a.Get());
    b.journal->Lignes.clear();
    EXPECT_EQ(Message([&] { b.gestion->RetirerSession(a.Get(), false); }),
              u"Doublons non autorisés");
    EXPECT_TRUE(b.journal->Lignes.empty());
    EXPECT_TRUE(a->EstValide());
    EXPECT_EQ(b.gestion->GetSession(Id(1)).Get(), a.Get());
    EXPECT_EQ(b.gestion->SessionsGelees().size(), 1u);
}

TEST(GestionSessionsUtilisateurs, DegelerSurUnIdentifiantOuvertEstRefuseSansRienChanger) {
    Banc b(60000);
    Ref<ISessionUtilisateur> a = b.Client(1, false, Id(555));
    b.gestion->RetirerSession(a.Get(), false);
    Ref<ISessionUtilisateur> n = b.Client(1, false, Id(556));
    EXPECT_EQ(Message([&] { b.gestion->DegelerSession(Id(555), Id(9), nullptr, Id(557), {}); }),
              u"Doublons non autorisés");
    EXPECT_EQ(b.gestion->SessionsGelees().size(), 1u);
    EXPECT_FALSE(a->EstValide());
    EXPECT_EQ(b.gestion->GetSession(Id(1)).Get(), n.Get());
}

TEST(GestionSessionsUtilisateurs, SectionsEnTantQueApplicationImbriquees) {
    Banc b;
    b.gestion->OuvrirSessionApplicative();
    Ref<ISessionUtilisateur> c = b.Client(1, true);
    TypeContexteImpersonnalisation c1, c2;
    b.gestion->EntrerSectionImpersonnalisationEnTantQueApp(c1);
    b.gestion->EntrerSectionImpersonnalisationEnTantQueApp(c2);
    EXPECT_EQ(c1.NiveauImpersonnalisation, 0);
    EXPECT_EQ(c2.NiveauImpersonnalisation, 1);
    b.gestion->SortirSectionImpersonnalisation(c2);
    b.gestion->SortirSectionImpersonnalisation(c1);
    EXPECT_EQ(b.gestion->GetIdSessionCourante(), Id(1));
}

TEST(GestionSessionsUtilisateurs, SansSessionApplicativeLesSectionsLeventUneErreur) {
    Banc b;
    EXPECT_EQ(Message([&] { b.gestion->BasculerSurLaSessionApplicative(); }),
              u"Erreur. Session applicative invalide");
    TypeContexteImpersonnalisation c;
    EXPECT_EQ(Message([&] { b.gestion->EntrerSectionImpersonnalisationEnTantQueApp(c); }),
              u"Erreur. Session applicative invalide");
    b.gestion->EntrerSectionImpersonnalisationEnTantQueClientLocale(c, true);
    EXPECT_EQ(c.NiveauImpersonnalisation, 2147483647);
}

TEST(GestionSessionCourante, InterditeLaLectureEchoueMaisPasLIdentifiant) {
    Banc b;
    Ref<ISessionUtilisateur> c = b.Client(1, true);
    b.gestion->InterdireSessionCourante();
    EXPECT_EQ(b.gestion->GetIdSessionCourante(), Id(1));
    EXPECT_EQ(Message([&] { b.accesseur->GetSessionCourante(); }),
              u"Impossible d'utiliser cette session");
    EXPECT_EQ(Message([&] { b.gestion->AffecterSessionCourante(nullptr, 0); }),
              u"Impossible d'utiliser cette session");
    b.gestion->AutoriserSessionCourante();
}

TEST(GestionSessionCourante, LeDetruireNeLevePasEtRendLAutorisation) {
    Banc b;
    Ref<ISessionUtilisateur> c = b.Client(1, false);
    b.gestion->InterdireSessionCourante();
    {
        Ref<IAccesseurLectureEcritureSessionCourante> a =
            b.gestion->CreerAccesseurSessionCourante(0);
        b.gestion->AffecterSessionAccesseur(a.Get(), c.Get());
        // Its session invalidated: the kind cannot be read, the destructor still never raises.
        b.gestion->AutoriserSessionCourante();
        b.gestion->RetirerSession(c.Get(), true);
        b.gestion->InterdireSessionCourante();
        EXPECT_FALSE(c->EstValide());
    }
    EXPECT_NO_THROW(b.accesseur->GetSessionCourante());
}

} // namespace
