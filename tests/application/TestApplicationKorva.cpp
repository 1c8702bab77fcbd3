#include "application/ApplicationKorva.h"

#include "application/ApplicationKorvaConsole.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplGestionGlobaleEvenements.h"
#include "application/ImplInformationApplication.h"
#include "application/ImplListePersistanceParametresApplicatif.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/LigneDeCommande.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/AttenteBloquante.h"
#include "foundation/system/CalculDossierSpecial.h"
#include "foundation/system/ImplSurchargeRepertoiresWindows.h"
#include "foundation/text/GestionIcu.h"
#include "platform/rtl/Modules.h"
#include "platform/rtl/Synchro.h"
#include "platform/rtl/Thread.h"
#include "platform/system/ParametresProcessus.h"
#include "platform/system/ProcessusCourant.h"
#include "platform/system/Registre.h"
#include "platform/system/SectionVersion.h"
#include "serialization/options/OptionsLibrairies.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"
#include "serialization/values/UtilitaireVar_Duree.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "windows/Chiffrement.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <pthread.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

Ref<IInformationApplication> Information(const String& AAnnee = String()) {
    return Ref<IInformationApplication>(Creer<TInformationApplication>(
        u"PRODUIT", u"DARUDERERADUHTTP", TypeVersion::Create({2024, 513, 3}), ITALIE, AAnnee));
}

String Machine() {
    return plateforme::DeUtf8(essais::DossierEssai()) + u"/machine";
}

void RemplacerLigneDeCommande(std::vector<String> AParametres) {
    AParametres.insert(AParametres.begin(), plateforme::CheminExecutable());
    plateforme::RemplacerParametres(std::move(AParametres));
    TLigneDeCommande::OublierNombreParametres();
}

} // namespace

TEST(DossierSpecial, DossiersParNiveau) {
    Ref<IDossierSpecial> d(Creer<TDossierSpecial>(Information().Get()));
    const String societe = Machine() + u"/KorvaTessaline/";
    struct Cas {
        TypeNiveauDossierSpecial niveau;
        uint8_t options;
        const char16_t* sousDossier;
        String attendu;
    };
    const Cas cas[] = {
        {NDS_Societe, 0, u"", societe},
        {NDS_Societe, kOptionDossierPays, u"", societe + u"IT/"},
        {NDS_Produit, 0, u"Commun", societe + u"PRODUIT/Commun/"},
        {NDS_Application, 0, u"", societe + u"PRODUIT/DARUDERERADUHTTP/"},
        {NDS_ApplicationCommun, kOptionDossierPays, u"",
         societe + u"PRODUIT/DARUDERERADUHTTP/TOUTES VERSIONS/IT/"},
        {NDS_AppliVersionnee, kOptionDossierPays, u"x",
         societe + u"PRODUIT/DARUDERERADUHTTP/VERSION 2024-2/IT/x/"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.attendu));
        EXPECT_EQ(c.attendu,
                  d->GetDossier(kBaseDonneesCommunes, c.niveau, c.options, c.sousDossier));
    }
    EXPECT_FALSE(fs::exists(plateforme::EnUtf8(societe)));
    const String instance = d->GetDossierApplication();
    EXPECT_EQ(societe + u"PRODUIT/DARUDERERADUHTTP/VERSION 2024-2/IT/", instance);
    EXPECT_TRUE(fs::is_directory(plateforme::EnUtf8(instance)));
    // The folders made for it below the machine root are the suite's alone.
    for (fs::path p = fs::path(plateforme::EnUtf8(instance)).parent_path();
         p != plateforme::EnUtf8(Machine()); p = p.parent_path()) {
        ASSERT_NE(p, p.root_path()) << "hors de la racine de la machine";
        struct stat infos {};
        ASSERT_EQ(0, ::stat(p.c_str(), &infos)) << p;
        EXPECT_EQ(02770u, infos.st_mode & 07777) << p;
    }
    EXPECT_EQ(
        societe + u"PRODUIT/SERVEURHTTP/",
        d->GetDossierComposant(u"SERVEURHTTP", kBaseDonneesCommunes, NDS_Application, 0, u""));

    // A year other than the first number is shown beside the version.
    Ref<IDossierSpecial> annee(Creer<TDossierSpecial>(Information(u"2025").Get()));
    EXPECT_EQ(societe + u"PRODUIT/DARUDERERADUHTTP/VERSION 2024-2 (2025)/",
              annee->GetDossier(kBaseDonneesCommunes, NDS_AppliVersionnee, 0, u""));
    // Without a base location, the executable's folder, without the maker's tree.
    const String exe = plateforme::CheminExecutable();
    EXPECT_EQ(exe.substr(0, exe.rfind(u'/') + 1) + u"IT/",
              d->GetDossier(7, NDS_AppliVersionnee, kOptionDossierPays, u""));
}

TEST(DossierSpecial, InstanceDeLaLigneDeCommande) {
    Ref<IDossierSpecial> d(Creer<TDossierSpecial>(Information().Get()));
    RemplacerLigneDeCommande({u"-instance", u"B2"});
    EXPECT_EQ(Machine() + u"/KorvaTessaline/PRODUIT/Commun/B2/",
              d->GetDossier(kBaseDonneesCommunes, NDS_Produit, 0, u"Commun"));
    for (const String valeur : {u"..", u"../../etc", u"a/b"}) {
        RemplacerLigneDeCommande({u"-instance", valeur});
        EXPECT_THROW(d->GetDossier(kBaseDonneesCommunes, NDS_Produit, kOptionCreerDossier, u""),
                     EValeurCheminRefusee);
    }
    plateforme::RetablirParametres();
    TLigneDeCommande::OublierNombreParametres();
    EXPECT_FALSE(fs::exists(essais::DossierEssai() + "/etc"));
}

// A folder that cannot be made is named in the error, with the system's reason.
TEST(DossierSpecial, UnDossierImpossibleACreerEstNomme) {
    const String base = plateforme::DeUtf8(essais::DossierEssai()) + u"/bloque";
    Ref<ISurchargeRepertoiresWindows> surcharges(Creer<TSurchargeRepertoireWindows>());
    surcharges->AjouterSurcharge(CalculDossierSpecial::NomSurchargeDonneesCommunes, base);
    Ref<IDossierSpecial> d(Creer<TDossierSpecial>(Information().Get(), surcharges.Get()));
    plateforme::RegDeleteKeyW(plateforme::HKEY_LOCAL_MACHINE,
                              CalculDossierSpecial::CleSurchargeRepertoires);
    // A file stands where the maker's folder should be.
    essais::EcrireFichier(plateforme::EnUtf8(base) + "/KorvaTessaline", "x");
    const String dossier = base + u"/KorvaTessaline/PRODUIT/";
    const String message = essais::MessageDe(
        [&] { d->GetDossier(kBaseDonneesCommunes, NDS_Produit, kOptionCreerDossier, u""); });
    const String debut = u"Impossible de créer le répertoire « " + dossier + u" » : ";
    EXPECT_EQ(debut, message.substr(0, debut.size())) << plateforme::EnUtf8(message);
    EXPECT_GT(message.size(), debut.size() + 1) << "sans la raison";
}

TEST(DossierSpecial, LesSurchargesDuRegistreRemplacentLesDossiersDeBase) {
    const String commun = plateforme::DeUtf8(essais::DossierEssai()) + u"/surcharge-commun";
    const String documents = plateforme::DeUtf8(essais::DossierEssai()) + u"/surcharge-docs";
    // Held by the application's overrides, written to the registry by the construction.
    Ref<ISurchargeRepertoiresWindows> surcharges(Creer<TSurchargeRepertoireWindows>());
    surcharges->AjouterSurcharge(CalculDossierSpecial::NomSurchargeDonneesCommunes, commun);
    surcharges->AjouterSurcharge(CalculDossierSpecial::NomSurchargeDocuments, documents);
    Ref<IDossierSpecial> d(Creer<TDossierSpecial>(Information().Get(), surcharges.Get()));
    for (const TypeNiveauDossierSpecial niveau : {NDS_Societe, NDS_Produit, NDS_AppliVersionnee}) {
        const String dossier = d->GetDossier(kBaseDonneesCommunes, niveau, 0, u"");
        EXPECT_EQ(0u, dossier.find(commun + u"/KorvaTessaline/")) << plateforme::EnUtf8(dossier);
    }
    EXPECT_EQ(documents + u"/KorvaTessaline/", d->GetDossier(kBaseDocuments, NDS_Societe, 0, u""));
    // Read back from the registry by a later object that is given none.
    Ref<IDossierSpecial> apres(Creer<TDossierSpecial>(Information().Get()));
    EXPECT_EQ(commun + u"/KorvaTessaline/IT/",
              apres->GetDossier(kBaseDonneesCommunes, NDS_Societe, kOptionDossierPays, u""));
    plateforme::RegDeleteKeyW(plateforme::HKEY_LOCAL_MACHINE,
                              CalculDossierSpecial::CleSurchargeRepertoires);
    Ref<IDossierSpecial> sans(Creer<TDossierSpecial>(Information().Get()));
    EXPECT_EQ(Machine() + u"/KorvaTessaline/",
              sans->GetDossier(kBaseDonneesCommunes, NDS_Societe, 0, u""));
}

TEST(DossierSpecial, DossierInstanceSelonLeProduit) {
    Ref<IDossierSpecial> console(Creer<TDossierSpecial>(Information().Get()));
    EXPECT_EQ(Machine() + u"/KorvaTessaline/PRODUIT/DARUDERERADUHTTP/VERSION 2024-2/IT/",
              console->GetDossierInstance());
    // The maker's tools keep one folder for every version and country.
    Ref<IInformationApplication> outils(Creer<TInformationApplication>(
        u"OUTILS", PKT_Produit8, GAI_Monoposte, TypeVersion::Create({3, 1}), win64, ITALIE, 0));
    Ref<IDossierSpecial> d(Creer<TDossierSpecial>(outils.Get()));
    const String attendu =
        Machine() + u"/KorvaTessaline/OUTILS/" + outils->GetIdentifiantGenre() + u"/";
    EXPECT_EQ(attendu, d->GetDossierInstance());
    EXPECT_TRUE(fs::is_directory(plateforme::EnUtf8(attendu)));
}

TEST(ListePersistanceParametres, UnFichierParNiveau) {
    Ref<IListePersistanceParametresApplicatif> liste(
        Creer<TListePersistanceParametresApplicatif>());
    const String dossier = plateforme::DeUtf8(essais::DossierEssai()) + u"/liste/";
    Ref<IPersistanceParametresApplicatif> appli(
        Creer<TPersistanceParametresApplicatif>(dossier + u"a.xcfg", u"1", NDS_Application));
    liste->AjouterPersistance(appli.Get());
    EXPECT_EQ(appli, liste->GetPersistance(NDS_Application));
    EXPECT_FALSE(liste->GetPersistance(NDS_Societe));
    Ref<IPersistanceParametresApplicatif> doublon(
        Creer<TPersistanceParametresApplicatif>(dossier + u"b.xcfg", u"1", NDS_Application));
    EXPECT_THROW(liste->AjouterPersistance(doublon.Get()), EListError);
}

namespace {

// Where a test application raises.
enum class Lever { Rien, Initialiser, Executer, Finaliser, ExecuterNonException };

// A console application that logs its phases and hooks (the console's own hooks still run)
// and raises where it is told to.
class TApplicationEssai : public TApplicationKorvaConsole {
public:
    using TApplicationKorvaConsole::TApplicationKorvaConsole;
    Lever lever = Lever::Rien;
    bool leverCrochet = false; // the failure hook raises once it has written its line
    std::vector<std::string> journal;
    std::function<void(TApplicationEssai&)> avantInitialiser;
    std::function<void(TApplicationEssai&)> pendantExecuter;

protected:
    void Initialiser() override {
        journal.push_back("Initialiser");
        if (avantInitialiser) avantInitialiser(*this);
        TApplicationKorvaConsole::Initialiser();
        if (lever == Lever::Initialiser) throw EAbort(u"init");
    }
    void Executer() override {
        journal.push_back("Executer");
        if (pendantExecuter) pendantExecuter(*this);
        if (lever == Lever::Executer) throw EConvertError(u"exec %s");
        if (lever == Lever::ExecuterNonException) throw 7;
    }
    void Finaliser() override {
        journal.push_back("Finaliser");
        TApplicationKorvaConsole::Finaliser();
        if (lever == Lever::Finaliser) throw EListError(u"fin");
    }
    void EchecInitialisation(TClass AClasse, const String& AMessage) override {
        Crochet("EchecInitialisation");
        TApplicationKorvaConsole::EchecInitialisation(AClasse, AMessage);
        if (leverCrochet) throw EAbort(u"crochet");
    }
    void EchecExecution(TClass AClasse, const String& AMessage) override {
        Crochet("EchecExecution");
        TApplicationKorvaConsole::EchecExecution(AClasse, AMessage);
        if (leverCrochet) throw EAbort(u"crochet");
    }
    void EchecFinalisation(TClass AClasse, const String& AMessage) override {
        Crochet("EchecFinalisation");
        TApplicationKorvaConsole::EchecFinalisation(AClasse, AMessage);
        if (leverCrochet) throw EAbort(u"crochet");
    }

private:
    void Crochet(const char* ANom) { journal.push_back(ANom); }
};

// The standard output of the process sent to a file until Lire.
class TCaptureSortie {
public:
    TCaptureSortie() : FChemin(essais::DossierEssai() + "/sortie.txt") {
        fflush(stdout);
        FSauvegarde = dup(STDOUT_FILENO);
        const int fichier = open(FChemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fichier, STDOUT_FILENO);
        close(fichier);
    }
    ~TCaptureSortie() { Restaurer(); }
    std::string Lire() {
        Restaurer();
        return essais::LireFichier(FChemin);
    }

private:
    void Restaurer() {
        if (FSauvegarde < 0) return;
        dup2(FSauvegarde, STDOUT_FILENO);
        close(FSauvegarde);
        FSauvegarde = -1;
    }
    std::string FChemin;
    int FSauvegarde = -1;
};

bool Recense(const TGUID& AIID) {
    return TSingletonDictionnaireExtensions::Connait(AIID);
}

Ref<IContexteExecution> Contexte() {
    return Ref<IContexteExecution>(Creer<TContexteExecution>(false, u"{CTX}"));
}

std::string NomThreadCourant() {
    char nom[32] = {};
    pthread_getname_np(pthread_self(), nom, sizeof nom);
    return nom;
}

const TGUID kServicesInitialisation[] = {
    IGestionIcu::IID,     IGestionGlobaleEvenements::IID,
    IDossierSpecial::IID, IListePersistanceParametresApplicatif::IID,
    IOutilDuree::IID,     IAttente::IID,
};
const TGUID kServicesConstruction[] = {IInformationApplication::IID, IContexteExecution::IID,
                                       ISurchargeRepertoiresWindows::IID};

} // namespace

TEST(ApplicationKorva, PhasesCrochetsEtCodesDeSortie) {
    if (essais::DansUnProcessusAPart()) return; // registers process-wide services
    using V = std::vector<std::string>;
    const V normal{"Initialiser", "Executer", "Finaliser"};
    const V echecInit{"Initialiser", "EchecInitialisation", "Finaliser"};
    const V echecExec{"Initialiser", "Executer", "EchecExecution", "Finaliser"};
    const V echecFin{"Initialiser", "Executer", "Finaliser", "EchecFinalisation"};
    const char* const ligneInit = "Échec à l'initialisation - [EAbort] init\n";
    const char* const ligneExec = "Échec - [EConvertError] exec %s\n";
    const char* const ligneFin = "Échec à la finalisation - [EListError] fin\n";
    struct Cas {
        Lever lever;
        bool leverCrochet;
        V journal;
        bool atteintAppelant; // Execute lets an exception through
        int32_t code;
        std::string ligne;
    };
    const Cas cas[] = {
        {Lever::Rien, false, normal, false, 0, ""},
        {Lever::Initialiser, false, echecInit, false, 1, ligneInit},
        {Lever::Executer, false, echecExec, false, 2, ligneExec},
        {Lever::Finaliser, false, echecFin, false, 3, ligneFin},
        // A hook runs outside the protection of its phase.
        {Lever::Initialiser, true, echecInit, true, 1, ligneInit},
        {Lever::Executer, true, echecExec, true, 2, ligneExec},
        {Lever::Finaliser, true, echecFin, true, 3, ligneFin},
        // Not an exception: no hook, the finalisation runs, the object goes on.
        {Lever::ExecuterNonException, false, normal, true, 0, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.lever) << " " << c.leverCrochet);
        plateforme::DefinirCodeSortieProcessus(0);
        Ref<IInformationApplication> info = Information();
        TApplicationEssai app(info.Get(), Contexte().Get(), false);
        app.lever = c.lever;
        app.leverCrochet = c.leverCrochet;
        bool atteint = false;
        TCaptureSortie capture;
        try {
            app.Execute();
        } catch (...) {
            atteint = true;
        }
        EXPECT_EQ(c.ligne, capture.Lire());
        EXPECT_EQ(c.journal, app.journal);
        EXPECT_EQ(c.atteintAppelant, atteint);
        EXPECT_EQ(c.code, plateforme::CodeSortieProcessus());
        // Whatever failed, the finalisation took its services down.
        for (const TGUID& iid : kServicesInitialisation)
            EXPECT_FALSE(Recense(iid)) << plateforme::EnUtf8(GUIDToString(iid));
        for (const TGUID& iid : kServicesConstruction)
            EXPECT_TRUE(Recense(iid)) << plateforme::EnUtf8(GUIDToString(iid));
    }
    plateforme::DefinirCodeSortieProcessus(0);
}

TEST(ApplicationKorva, ServiceRequisAbsentEchoueALInitialisation) {
    if (essais::DansUnProcessusAPart()) return;
    TApplicationEssai app(nullptr, nullptr, false);
    app.avantInitialiser = [](TApplicationEssai& a) {
        a.SupprimerExtension(ISurchargeRepertoiresWindows::IID);
    };
    TCaptureSortie capture;
    app.Execute();
    EXPECT_EQ("Échec à l'initialisation - [EExtensionNonSupportee_GraveNePasIgnorer] "
              "Extension non recensée " +
                  plateforme::EnUtf8(GUIDToString(ISurchargeRepertoiresWindows::IID)) + "\n",
              capture.Lire());
    EXPECT_EQ((std::vector<std::string>{"Initialiser", "EchecInitialisation", "Finaliser"}),
              app.journal);
    EXPECT_EQ(1, plateforme::CodeSortieProcessus());
    plateforme::DefinirCodeSortieProcessus(0);
}

TEST(ApplicationKorva, ServicesDeChaquePhase) {
    if (essais::DansUnProcessusAPart()) return;
    Ref<IInformationApplication> info = Information();
    Ref<IContexteExecution> contexte = Contexte();
    auto* app = Creer<TApplicationEssai>(info.Get(), contexte.Get(), false);
    EXPECT_EQ(info, TSingletonDictionnaireExtensions::Get<IInformationApplication>());
    EXPECT_EQ(contexte, TSingletonDictionnaireExtensions::Get<IContexteExecution>());
    EXPECT_TRUE(Recense(ISurchargeRepertoiresWindows::IID));
    for (const TGUID& iid : kServicesInitialisation)
        EXPECT_FALSE(Recense(iid)) << plateforme::EnUtf8(GUIDToString(iid));
    EXPECT_EQ(u"", app->TitreAide(u"x"));

    Chiffrement::UtiliserCapi = true;
    bool reveilInstalle = false;
    app->pendantExecuter = [&](TApplicationEssai& a) {
        for (const TGUID& iid : kServicesInitialisation)
            EXPECT_TRUE(Recense(iid)) << plateforme::EnUtf8(GUIDToString(iid));
        EXPECT_TRUE(a.Get<IDossierSpecial>());
        reveilInstalle = plateforme::ReveilThreadPrincipalInstalle();
        EXPECT_EQ(plateforme::NomThreadNoyau(u"Thread principal"), NomThreadCourant());
        EXPECT_EQ(plateforme::CheminExecutable(), plateforme::LireAppUserModelIDProcessus());
        // The start-up cipher test ran and found the CNG cipher sound.
        EXPECT_FALSE(Chiffrement::UtiliserCapi);
    };
    app->Execute();
    EXPECT_EQ(3u, app->journal.size());
    EXPECT_TRUE(reveilInstalle);
    EXPECT_FALSE(plateforme::ReveilThreadPrincipalInstalle());
    for (const TGUID& iid : kServicesInitialisation)
        EXPECT_FALSE(Recense(iid)) << plateforme::EnUtf8(GUIDToString(iid));
    for (const TGUID& iid : kServicesConstruction)
        EXPECT_TRUE(Recense(iid)) << plateforme::EnUtf8(GUIDToString(iid));

    // A service nobody removes goes with the registry, which the destruction finalises.
    app->AjouterExtension(IGestionGlobaleEvenements::IID, Creer<TGestionGlobaleEvenements>());
    FreeAndNil(app);
    EXPECT_FALSE(Recense(IGestionGlobaleEvenements::IID));
    for (const TGUID& iid : kServicesConstruction)
        EXPECT_FALSE(Recense(iid)) << plateforme::EnUtf8(GUIDToString(iid));

    // A second application of the process: the cipher test and the start-up procedure are
    // not run again, an identifier set beforehand is kept.
    Chiffrement::UtiliserCapi = true;
    plateforme::EcrireAppUserModelIDProcessus(u"Korva.Essai");
    TApplicationEssai seconde(info.Get(), nullptr, false);
    seconde.Execute();
    EXPECT_TRUE(Chiffrement::UtiliserCapi);
    EXPECT_EQ(u"Korva.Essai", plateforme::LireAppUserModelIDProcessus());
    Chiffrement::UtiliserCapi = false;
}

TEST(ApplicationKorva, SansInformationNiContexteNiDossiers) {
    if (essais::DansUnProcessusAPart()) return;
    TApplicationEssai app(nullptr, Contexte().Get(), false);
    EXPECT_FALSE(Recense(IInformationApplication::IID));
    EXPECT_FALSE(Recense(IContexteExecution::IID));
    bool dossier = true;
    app.pendantExecuter = [&](TApplicationEssai&) {
        dossier = Recense(IDossierSpecial::IID);
        EXPECT_TRUE(Recense(IListePersistanceParametresApplicatif::IID));
    };
    app.Execute();
    EXPECT_FALSE(dossier);
    EXPECT_EQ(0, plateforme::CodeSortieProcessus());
}

TEST(ApplicationKorva, DossiersSpeciauxDuModeConserves) {
    if (essais::DansUnProcessusAPart()) return;
    Ref<IInformationApplication> info = Information();
    TApplicationEssai app(info.Get(), nullptr, false);
    Ref<IDossierSpecial> propre(Creer<TDossierSpecial>(Information(u"2030").Get()));
    app.avantInitialiser = [&](TApplicationEssai& a) {
        a.AjouterExtension(IDossierSpecial::IID, propre.Get());
    };
    Ref<IDossierSpecial> vu;
    app.pendantExecuter = [&](TApplicationEssai& a) { vu = a.Get<IDossierSpecial>(); };
    app.Execute();
    EXPECT_EQ(propre, vu);
    EXPECT_FALSE(Recense(IDossierSpecial::IID));
}

TEST(ApplicationKorva, NotificationDeFermetureUneFoisAvantIcu) {
    if (essais::DansUnProcessusAPart()) return;
    TApplicationEssai app(Information().Get(), nullptr, false);
    struct TAbonne {
        int appels = 0;
        bool icu = false;
        bool dossier = true;
        void SurFermeture() {
            ++appels;
            icu = Recense(IGestionIcu::IID);
            dossier = Recense(IDossierSpecial::IID);
        }
    } abonne;
    app.pendantExecuter = [&](TApplicationEssai& a) {
        EXPECT_TRUE(
            a.Get<IGestionGlobaleEvenements>()
                ->GetGestionnaireInvocateurs()
                ->GetInvocateur<TNotifFermetureApplication>()
                ->Abonner(TNotifFermetureApplication::De<&TAbonne::SurFermeture>(&abonne), false));
        EXPECT_EQ(0, abonne.appels);
    };
    app.Execute();
    EXPECT_EQ(1, abonne.appels);
    EXPECT_TRUE(abonne.icu);
    EXPECT_FALSE(abonne.dossier);
}

TEST(ApplicationKorva, OptionIcuTransmise) {
    if (essais::DansUnProcessusAPart()) return;
    const bool avecIcu = !GestionIcu::DossierSystemeBibliotheques().empty();
    for (const bool option : {false, true}) {
        SCOPED_TRACE(option);
        OptionsLibrairiesCourantes.ComparaisonsParIcu = option;
        TApplicationEssai app(nullptr, nullptr, false);
        bool disponible = !option;
        app.pendantExecuter = [&](TApplicationEssai& a) {
            disponible = a.Get<IGestionIcu>()->IcuDisponible();
        };
        app.Execute();
        EXPECT_EQ(option && avecIcu, disponible);
    }
    OptionsLibrairiesCourantes.ComparaisonsParIcu = DefautOptionsLibrairies().ComparaisonsParIcu;
}

TEST(ApplicationKorva, ConstructionEchoueeNeLaisseRien) {
    if (essais::DansUnProcessusAPart()) return;
    TSingletonDictionnaireExtensions::AjouterExtensions({ISurchargeRepertoiresWindows::IID},
                                                        Creer<TSurchargeRepertoireWindows>());
    Ref<IInformationApplication> info = Information();
    EXPECT_THROW({ TApplicationEssai app(info.Get(), Contexte().Get(), false); }, EListError);
    EXPECT_FALSE(Recense(IInformationApplication::IID));
    EXPECT_FALSE(Recense(IContexteExecution::IID));
}

namespace {
int gAppelsDemarrage = 0;
constexpr plateforme::TModule kModuleDemarrage[] = {
    {"EssaiDemarrage", nullptr, nullptr, [] { ++gAppelsDemarrage; }, nullptr}};
} // namespace

TEST(ApplicationKorva, EtapesDeDemarrageUneSeuleFois) {
    if (essais::DansUnProcessusAPart()) return;
    plateforme::InitialiserModules({kModuleDemarrage});
    for (int i = 0; i < 2; ++i) {
        TApplicationEssai app(nullptr, nullptr, false);
        app.Execute();
    }
    EXPECT_EQ(1, gAppelsDemarrage);
    // Initialised again, the module takes its step at the next initialisation.
    plateforme::FinaliserModule(kModuleDemarrage[0]);
    plateforme::InitialiserModules({kModuleDemarrage});
    {
        TApplicationEssai app(nullptr, nullptr, false);
        app.Execute();
    }
    EXPECT_EQ(2, gAppelsDemarrage);
    plateforme::FinaliserModule(kModuleDemarrage[0]);
}
