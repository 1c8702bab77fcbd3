/*
 * Checks the log that the session tracer writes, comparing the whole file byte for byte. Small
 * fakes supply the folder, the user and the session, and the fixture fixes the clock, so that
 * paths and timestamps are predictable. Each test drives the tracer through its Tracer methods,
 * then looks at the disk: nothing may appear while tracing is off, and once it is on the lines
 * follow the order of the calls.
 */
#include "application/tracing/TraceurSessionsUtilisateurs.h"

#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/Qui.h"
#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/DateHeure.h"
#include "tests/support/Essais.h"
#include "tests/support/ObjetsEssai.h"
#include "tests/support/Outils.h"
#include "tests/support/SessionUtilisateurFactice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Shared by all the fake sessions. The expected digest and the searched digits in the
// byte-for-byte test both derive from this text, so they change together.
constexpr TGUID kIdSession = TGUID::Lire("{01234567-89AB-CDEF-0123-456789ABCDEF}");

// Answers every folder request with the same path, whatever the arguments, which keeps the
// tracer's files inside the test's own directory.
class TDossiersEssai : public TObjetInterfacable, public virtual IDossierSpecial {
public:
    explicit TDossiersEssai(String ADossier) : TObjetInterfacable(false), FDossier(ADossier) {}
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

// Genre 3 and ident 42 are what the log prints as "genre=3, ident=42".
class TQuiEssai : public TQui {
public:
    int32_t GetIdent() override { return 42; }
    int32_t GetIdentComplementaire() override { return 0; }
    uint8_t GetGenre() override { return 3; }
    String GetLibelle(Integer) override { return String(); }
    TypeLoginOffusque GetLogin() override { return {}; }
    TypeMotDePasseOffusque GetMotDePasse() override { return {}; }
};

class TSessionEssai : public essais::TSessionUtilisateurFactice {
public:
    TSessionEssai(uint8_t AGenre, bool AValide) : FGenre(AGenre), FValide(AValide) {}
    // The session owns its user: FQui is created with the object and freed here, so a pointer
    // obtained from GetQui must not outlive the session.
    ~TSessionEssai() override { FQui->Free(); }
    TypeGenreSession GetGenreSession() override { return static_cast<TypeGenreSession>(FGenre); }
    TGUID GetIdSession() override { return kIdSession; }
    bool EstValide() override { return FValide; }
    TQui* GetQui() override { return FQui; }
    uint8_t FGenre;
    bool FValide;
    TQui* FQui = ::Creer<TQuiEssai>();
};

// Carries the same genre and ident as the fake user plus a description, so the log reveals which
// of the two forms a given message uses.
class TInfosEssai : public TObjetInterfacable, public virtual IInfosUtilisateurSession {
public:
    TInfosEssai() : TObjetInterfacable(false) {}
    uint8_t GetGenre() override { return 3; }
    int32_t GetIdent() override { return 42; }
    String GetDescription() override { return u"Jeanne Essai"; }
};

class TraceurSessions : public ::testing::Test {
protected:
    void SetUp() override {
        dossier_ = essais::DossierEssai() + "/sessions-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files left by an earlier run would break both the check that no folder exists and the
        // whole-file comparison. A missing directory is not an error here.
        fs::remove_all(dossier_);
        dossiers_.reset(::Creer<TDossiersEssai>(plateforme::DeUtf8(dossier_)));
        traceur_ = ::Creer<TTraceurSessionsUtilisateurs>(dossiers_.get());
        reference_ = traceur_;
        // A fixed instant and an offset of 60 minutes: lines start with
        // 2026-03-05T14:30:00.250+01:00 and the file is named 2026-03-05.log.
        traceur_->SetHorloge(
            {[] { return plateforme::DateTimeDepuisElements(2026, 3, 5, 14, 30, 0, 250); },
             [](TDateTime) { return 60; }});
    }
    std::string Journal() const {
        return essais::LireFichier(dossier_ + "/Journaux/SessionsUtilisateurs/2026-03-05.log");
    }

    std::string dossier_;
    // Members are destroyed in reverse order, so reference_ goes before dossiers_, the object
    // handed to the tracer. Keep this declaration order.
    essais::PObjet<TDossiersEssai> dossiers_;
    TTraceurSessionsUtilisateurs* traceur_ = nullptr;
    Ref<ITraceurSessionsUtilisateurs> reference_;
};

// Tracing is off until SetModeTrace(true). The current file name is still available in that state,
// as it follows from the folder and the clock.
TEST_F(TraceurSessions, EteintNEcritRienNiNeCreeDeDossier) {
    const auto session = essais::NouvelObjet<TSessionEssai>(GS_ClientHttp, true);
    traceur_->TracerCreationSession(session.get());
    traceur_->TracerSessionGelee(kIdSession, 1, 2);
    traceur_->TracerSessionRevalidee(session.get(), true);
    EXPECT_FALSE(fs::exists(dossier_ + "/Journaux"));
    EXPECT_EQ(traceur_->GetNom(), u"SessionsUtilisateurs");
    EXPECT_EQ(traceur_->GetNomFichierCourant(),
              plateforme::DeUtf8(dossier_ + "/Journaux/SessionsUtilisateurs/2026-03-05.log"));
}

TEST_F(TraceurSessions, LignesOctetPourOctetSansToken) {
    const auto session = essais::NouvelObjet<TSessionEssai>(GS_ClientHttp, true);
    const auto invalide = essais::NouvelObjet<TSessionEssai>(9, false);
    const auto infos = essais::NouvelObjet<TInfosEssai>();
    // Switching on writes a line of its own, "Trace activée", which therefore comes first in the
    // expected text.
    traceur_->SetModeTrace(true);
    traceur_->TracerCreationSession(session.get());
    traceur_->TracerCreationSession(invalide.get());
    traceur_->TracerAffectationSessionLocale(kIdSession);
    // The last argument selects the wording: with 2 fillers left the line gives the count and no
    // user, with 0 it gives the user's description instead. A null session is written as "null".
    traceur_->TracerRemplissageSession(session.get(), infos.get(), 2);
    traceur_->TracerRemplissageSession(nullptr, infos.get(), 0);
    // Here a remaining count of 1 gives "Suite" with genre and ident, and 0 gives "Fin" with the
    // description. An invalid session is named "Session invalide" in this message, although its
    // creation line above shows the digest.
    traceur_->TracerFinRemplissageSession(invalide.get(), infos.get(), 1);
    traceur_->TracerFinRemplissageSession(session.get(), infos.get(), 0);
    // The counts are open sessions first, then frozen ones: 3 and 1.
    traceur_->TracerNouvelleSessionMemorisee(kIdSession, 3, 1);
    traceur_->TracerPurgeSessionsGelees(3, 0);
    traceur_->TracerSessionInvalide(kIdSession);
    // The flag tells whether the token is new; false adds "(inchangé)" to the line.
    traceur_->TracerSessionRevalidee(session.get(), true);
    traceur_->TracerSessionRevalidee(session.get(), false);
    traceur_->TracerSessionDegelee(kIdSession, 2, 0);
    traceur_->TracerSessionGelee(kIdSession, 1, 1);
    traceur_->TracerSessionDesenregistree(kIdSession, 0, 1);
    traceur_->TracerSuppressionSession(kIdSession);
    // Leaves no line: the expected text goes straight from the deletion to the invalid identifier.
    traceur_->TracerChangementSessionCourante(session.get(), invalide.get(), 2);
    traceur_->TracerGuidSessionInvalide(kIdSession);
    const std::string d = "2026-03-05T14:30:00.250+01:00 : ";
    // The identifier only as the first 8 digits of the SHA-256 of its text, never itself.
    const std::string g = "9EF4E296";
    // Looks for the first group of the identifier separately, so that a leak is reported by itself
    // and not only as a difference in the long text below.
    EXPECT_EQ(Journal().find("01234567"), std::string::npos);
    EXPECT_EQ(
        Journal(),
        d + "Trace activée\r\n" + d + "Création de la session " + g +
            " de genre ClientHttp (utilisateur : genre=3, ident=42) avec le token de reconnexion "
            "\r\n" +
            d + "Création de la session " + g +
            " de genre ??? (utilisateur : genre=3, ident=42) avec le token de reconnexion \r\n" +
            d + "La session " + g + " est affectée à la session locale\r\n" + d +
            "Remplissage de la session " + g + " (reste 2 remplisseurs à appeler)\r\n" + d +
            "Remplissage de la session null (utilisateur : Jeanne Essai)\r\n" + d +
            "Suite du remplissage de la session Session invalide de l'utilisateur genre=3, "
            "ident=42 (il reste 1 remplisseurs à appeler)\r\n" +
            d + "Fin du remplissage de la session " + g + " de l'utilisateur Jeanne Essai\r\n" + d +
            "Nouvelle session mémorisée : " + g +
            " (nb sessions ouvertes : 3; nb sessions gelées : 1)\r\n" + d +
            "Purge vieilles sessions gelées (nb sessions ouvertes : 3; nb sessions gelées : "
            "0)\r\n" +
            d + "La session " + g + " est invalide\r\n" + d + "La session " + g +
            " est à nouveau valide. Le nouveau token de reconnexion est \r\n" + d + "La session " +
            g + " est à nouveau valide. Le token de reconnexion est  (inchangé)\r\n" + d +
            "La session " + g +
            " est dégelée (nb sessions ouvertes : 2; nb sessions gelées : 0)\r\n" + d +
            "La session " + g +
            " est gelée (nb sessions ouvertes : 1; nb sessions gelées : 1)\r\n" + d +
            "La session " + g +
            " n'est plus enregistrée (nb sessions ouvertes : 0; nb sessions gelées : 1)\r\n" + d +
            "Suppression de la session " + g + "\r\n" + d + "Session invalide : " + g + "\r\n");
}

TEST(NomGenreSession, ParValeur) {
    EXPECT_EQ(TTraceurSessionsUtilisateurs::NomGenreSession(GS_Applicative), u"Applicative");
    EXPECT_EQ(TTraceurSessionsUtilisateurs::NomGenreSession(GS_ClientExecutable),
              u"ClientExecutable");
    EXPECT_EQ(TTraceurSessionsUtilisateurs::NomGenreSession(GS_ApiRest), u"ApiRest");
    EXPECT_EQ(TTraceurSessionsUtilisateurs::NomGenreSession(4), u"???");
}

} // namespace
