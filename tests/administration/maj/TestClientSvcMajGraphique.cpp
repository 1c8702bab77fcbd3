// The interactive update client over a recording low-level client: the search the user asks
// for, the target version of an update to a given version, and what the user is asked and
// told on each path.

#include "administration/maj/ImplClientSvcMajGraphique.h"

#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "tests/administration/servers/EssaisLogin.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Answers from its fields; records the service calls by name.
class TClientBasNiveauEssai : public TObjetInterfacable, public virtual IClientBasNiveauSvcMaj {
public:
    TClientBasNiveauEssai() : TObjetInterfacable(true) {}
    Ref<IInformationApplication> GetInformationApplication() override { return Information; }
    TypeParamClientSvcMaj GetParam() override { return Param; }
    void SetParam(const TypeParamClientSvcMaj& AParam) override { Param = AParam; }
    bool EstPretAServir() override { return Connecte; }
    bool EstLanceAvecMaj() override { return false; }
    TypeVersion GetDerniereVersion() override { return Derniere; }
    void SetDerniereVersion(const TypeVersion& AVersion) override { Derniere = AVersion; }
    bool GetMajProgrammeeAutorisee() override { return Autorisee; }
    void SetMajProgrammeeAutorisee(bool AValeur) override { Autorisee = AValeur; }
    bool ArretPourMajEnCours() override { return false; }
    // The call is recorded before the connection test, so a refused search still leaves its trace
    // in Appels.
    TypeVersion ChercherDerniereVersion(bool) override {
        Appels.push_back("ChercherDerniereVersion");
        // Raises EAbort, not a plain Exception: RechercheNonConnecteeSilencieuse expects this
        // failure to reach the user as no message at all.
        if (!Connecte)
            throw EAbort(u"La connexion avec le service de mise à jour n'est pas établie.");
        return DuService;
    }
    // Ignores the version asked about; the flag alone decides whether a test goes through
    // TelechargerVersion.
    bool VersionDisponible(const TypeVersion&) override {
        Appels.push_back("VersionDisponible");
        return Disponible;
    }
    void TelechargerVersion(const TypeVersion& AVersion) override {
        // The version goes into the entry as text, so one comparison of Appels checks the order of
        // the calls and their target, as in "TelechargerVersion 3.2".
        Appels.push_back("TelechargerVersion " + plateforme::EnUtf8(AVersion.EnChaine()));
    }
    int32_t NombreAutresClientsDeMemeExecutable() override { return 0; }
    void InstallerVersion(const TypeVersion& AVersion) override {
        Appels.push_back("InstallerVersion " + plateforme::EnUtf8(AVersion.EnChaine()));
    }
    bool ServiceTelechargementAccessible() override { return true; }
    bool DroitDEcrireDans(const String&) override { return true; }
    String GetJournal(std::span<const String>, int32_t) override { return Journal; }
    bool InstallerVersionAEchoue(const TypeVersion&, int32_t) override { return false; }
    String LaVersionEstInstallee(const TypeVersion&) override { return String(); }
    String InstallerVersionMajeure(const TypeVersion&) override { return String(); }
    bool ArretPossiblePourMaj(String&) override { return true; }
    void Demarrer() override {}
    void Arreter() override {}
    void AttendrePretAServir() override {}
    // The output parameters are left untouched; the false result says that no update is scheduled.
    bool MajProgrammee(TypeProduitKorvaTessaline&, TypeGenreApplicationKorva&, TypeVersion&,
                       int32_t&, TypeNatureDelaiAvantMaj&) override {
        return false;
    }
    void Abonner(IAbonneClientSvcMaj*) override {}
    void Desabonner(IAbonneClientSvcMaj*) override {}

    // The application under test is at 3.0.4, the version against which each test's requested or
    // service version counts as newer, equal or older.
    Ref<IInformationApplication> Information =
        essais_serveurs::InformationServeur(TypeVersion::Create({3, 0, 4}));
    TypeParamClientSvcMaj Param;
    bool Connecte = true;
    bool Disponible = false;
    bool Autorisee = false;
    // Derniere is what the client stored through SetDerniereVersion, while DuService is what the
    // service answers. Keeping them apart lets a test see that the client really passed the
    // version on.
    TypeVersion Derniere;
    TypeVersion DuService;
    String Journal;
    std::vector<std::string> Appels;
};

class ClientSvcMajGraphique : public ::testing::Test {
protected:
    void SetUp() override {
        app = Creer<TApplication>(nullptr);
        // The script is built on the application, so the application must exist first.
        script = std::make_unique<essais::TScriptLogin>(*app);
        basNiveau = Ref<TClientBasNiveauEssai>(Creer<TClientBasNiveauEssai>());
        client = Ref<TClientSvcMajGraphique>(Creer<TClientSvcMajGraphique>(basNiveau.Get()));
    }
    // Releases in the reverse order of SetUp: the client before the low-level client it was built
    // on, and the script before the application it refers to.
    void TearDown() override {
        client = nullptr;
        basNiveau = nullptr;
        script.reset();
        FreeAndNil(app);
    }
    std::vector<std::string> Textes() { return script->Messages->Textes(); }

    TApplication* app = nullptr;
    std::unique_ptr<essais::TScriptLogin> script;
    Ref<TClientBasNiveauEssai> basNiveau;
    Ref<TClientSvcMajGraphique> client;
};

TEST_F(ClientSvcMajGraphique, RechercheNonConnecteeSilencieuse) {
    basNiveau->Param.OptionsMaj = {osmMajAutomatique, osmDerniereVersion};
    // EstPretAServir and ChercherDerniereVersion both read this flag, so the client meets the lost
    // connection whichever of them it calls.
    basNiveau->Connecte = false;
    EXPECT_FALSE(client->RechercherMaj());
    EXPECT_TRUE(Textes().empty());
    EXPECT_FALSE(basNiveau->Autorisee);
}

TEST_F(ClientSvcMajGraphique, RechercheDejaAJour) {
    basNiveau->Param.OptionsMaj = {osmDerniereVersion};
    basNiveau->DuService = TypeVersion::Create({3, 0, 4});
    EXPECT_FALSE(client->RechercherMaj());
    EXPECT_EQ((std::vector<std::string>{"Vous disposez déjà de la dernière version."}), Textes());
    // Derniere starts as a default version, so equality shows that the service's answer is stored
    // even when there is nothing to install.
    EXPECT_EQ(basNiveau->DuService, basNiveau->Derniere);
    // The tail: the scheduled update is allowed.
    EXPECT_TRUE(basNiveau->Autorisee);
}

// The target of an update to a given version: cut or padded to three numbers, unless the
// service's latest version begins with them, which is then taken whole; a special build
// only from a special build.
struct TCasCible {
    const char* Nom;
    TypeVersion Demandee;
    TypeVersion DuService;
    TypeVersion Cible;
    // Whether the last recorded call must be the installation of Cible.
    bool Installe;
};

TEST_F(ClientSvcMajGraphique, VersionCible) {
    const TCasCible cas[] = {
        {"3.1 sur 3.0.4", TypeVersion::Create({3, 1}), TypeVersion::Create({4, 0}),
         TypeVersion::Create({3, 1, 0}), true},
        {"3.1 et le service en 3.1.0.7", TypeVersion::Create({3, 1}),
         TypeVersion::Create({3, 1, 0, 7}), TypeVersion::Create({3, 1, 0, 7}), true},
        {"3.0.2 plus ancienne", TypeVersion::Create({3, 0, 2}), TypeVersion::Create({3, 1}),
         TypeVersion::Create({3, 0, 2}), false},
        {"build special", TypeVersion::Create({3, 2, 0, 200}), TypeVersion::Create({3, 2}),
         TypeVersion::Create({3, 2, 0, 200}), false},
    };
    for (const TCasCible& c : cas) {
        SCOPED_TRACE(c.Nom);
        // One client and one recorder serve all the rows, so what a row leaves behind is reset
        // here; otherwise a refused row could find the previous row's installation at the end of
        // Appels.
        basNiveau->Appels.clear();
        basNiveau->DuService = c.DuService;
        basNiveau->Disponible = true;
        // Starts at true so that the false expected in refused rows can only come from the client.
        basNiveau->Autorisee = true;
        script->Messages->Messages.clear();
        // Assigned and not appended, so an answer left unused by one row cannot pile up for the
        // next.
        script->Messages->Reponses = {6};
        client->MettreAJourVersion(c.Demandee, true, false);
        // Holds for refused rows too: the target is stored even if it is not installed.
        EXPECT_EQ(c.Cible, basNiveau->Derniere);
        const std::string installe = "InstallerVersion " + plateforme::EnUtf8(c.Cible.EnChaine());
        // The emptiness test must come first, as back() on an empty vector is undefined.
        const bool installee = !basNiveau->Appels.empty() && basNiveau->Appels.back() == installe;
        EXPECT_EQ(c.Installe, installee);
        if (!c.Installe) {
            EXPECT_FALSE(basNiveau->Autorisee);
            EXPECT_EQ((std::vector<std::string>{"Vous disposez déjà de la dernière version."}),
                      Textes());
        }
    }
}

// Not downloaded yet: the other question, then the download before the install.
TEST_F(ClientSvcMajGraphique, TelechargementAvantInstallation) {
    basNiveau->Param.OptionsMaj = {osmDerniereVersion};
    // Disponible keeps its default of false, which leads to the download.
    basNiveau->DuService = TypeVersion::Create({3, 2});
    script->Messages->Reponses = {6};
    // The result is false although the installation was launched, so false does not mean that
    // nothing was done.
    EXPECT_FALSE(client->RechercherMaj());
    EXPECT_EQ((std::vector<std::string>{
                  "Voulez-vous télécharger et installer une version plus récente ?"}),
              Textes());
    // The whole list is compared, so an extra, missing or misplaced call fails. The service's 3.2
    // is passed on as it is, without the padding that VersionCible expects of a requested version.
    EXPECT_EQ((std::vector<std::string>{"ChercherDerniereVersion", "VersionDisponible",
                                        "TelechargerVersion 3.2", "InstallerVersion 3.2"}),
              basNiveau->Appels);
}

TEST_F(ClientSvcMajGraphique, JournalEtExtraction) {
    basNiveau->Journal = u"<ROOT><EVENTS/></ROOT>";
    const Ref<IDocumentXml> document = client->GetDocumentJournal({}, 0);
    // Stops the test on a null document, which the next line would dereference.
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->RacineDocument());
    // A text that is no document gives none.
    basNiveau->Journal = u"<ROOT>";
    // The unclosed root must give a null reference, not an exception.
    EXPECT_FALSE(client->GetDocumentJournal({}, 0));
    try {
        client->GetDocumentExtraction({});
        // Reached only if the extraction returns without raising.
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(u"Extraction sur ce journal non implémentée", e.Message);
    }
}

} // namespace
