#include "application/ConfigAdminServicesWindows.h"

#include "application/ImplInformationApplication.h"
#include "application/InstanciateursCommunsApplicationsServeurHttpVellary.h"
#include "application/ParametresServicesNTMultiServeur.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "platform/system/GestionnaireServices.h"
#include "tests/support/AutreCompteEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/SecretMachineEssai.h"
#include "windows/ServiceControlManager.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace C = ConfigAdminServicesWindows;

String Message(const std::function<void()>& AOperation) {
    try {
        AOperation();
    } catch (const Exception& e) {
        return e.Message;
    }
    return u"(aucune erreur)";
}

// A server's service from its parameters: installed, started and stopped, each step told under
// the title, the manager's state following; failures raise with the step and the reason.
TEST(ConfigAdminServicesWindows, InstallationDemarrageArretDUnServeur) {
    essais::TSecretMachineEssai prefixe("PrefixeInstallation");
    ASSERT_TRUE(prefixe.Ecrire("/usr/bin"));
    // The test's account is an administrator, root or not.
    setenv("KT_GROUPE_ADMINISTRATEURS", getgrgid(getegid())->gr_name, 1);
    struct TFin {
        ~TFin() { unsetenv("KT_GROUPE_ADMINISTRATEURS"); }
    } fin;
    Ref<IInformationApplication> info(Creer<TInformationApplication>(
        u"Essai", PKT_Vellary, GAI_DarudEreraduHttp, TypeVersion::Create({2026, 1, 4}),
        TypePlateforme(0), FRANCE, 0));
    const auto parametres = InstanciateursCommunsApplicationsServeurHttpVellary::
        InstancierParametresServicesNTServeurHttp(info.Get(), u"abc", u"vellary", u"");
    const plateforme::TDefinitionService definition =
        C::DefinitionService(*parametres, u"/usr/bin/sleep", {u"1000"});
    const String nom = u"ServeurVELNET_2026.1_1C57DB13";
    EXPECT_EQ(nom, definition.Nom);
    EXPECT_EQ(u"Serveur VEL.NET (1C57DB13)", definition.Libelle);
    EXPECT_EQ(u"Service de VELLARY.net", definition.Description);
    EXPECT_EQ(u"vellary", definition.Compte);
    EXPECT_EQ(std::vector<String>{u"HTTP"}, definition.Dependances);

    std::vector<std::pair<String, String>> etapes;
    const C::TSuiviGestionServices suivi = [&](const String& ATitre, const String& AEtape) {
        etapes.emplace_back(ATitre, AEtape);
    };
    EXPECT_FALSE(TServiceControlManager::ServiceNTEstInstalle(nom));
    EXPECT_EQ(0u, TServiceControlManager::EtatDuServiceNT(nom));
    plateforme::TDefinitionService sansChemin = definition;
    sansChemin.CheminExecutable.clear();
    EXPECT_EQ(u"Chemin de l'exécutable du service Windows non renseigné",
              Message([&] { C::InstallerService(sansChemin, suivi); }));
    EXPECT_TRUE(etapes.empty());

    C::InstallerService(definition, suivi);
    EXPECT_TRUE(TServiceControlManager::ServiceNTEstInstalle(nom));
    EXPECT_EQ(1u, TServiceControlManager::EtatDuServiceNT(nom));
    C::DemarrerService(nom, suivi);
    EXPECT_EQ(4u, TServiceControlManager::EtatDuServiceNT(nom));
    EXPECT_EQ(u"Démarrage du service Windows « " + nom +
                  u" » : échec. Une instance du service s'exécute déjà.",
              Message([&] { C::DemarrerService(nom); }));
    C::ArreterService(nom, suivi);
    EXPECT_EQ(1u, TServiceControlManager::EtatDuServiceNT(nom));
    C::SupprimerService(nom, suivi);
    EXPECT_FALSE(TServiceControlManager::ServiceNTEstInstalle(nom));
    const std::vector<std::pair<String, String>> attendues = {
        {u"Gestion des services Windows", u"Installation du service Windows « " + nom + u" »"},
        {u"Gestion des services Windows", u"Démarrage du service Windows « " + nom + u" »"},
        {u"Gestion des services Windows", u"Arrêt du service Windows « " + nom + u" »"},
        {u"Gestion des services Windows", u"Suppression du service Windows « " + nom + u" »"},
    };
    EXPECT_EQ(attendues, etapes);

    // An executable refused says why.
    plateforme::TDefinitionService ailleurs = definition;
    ailleurs.CheminExecutable = u"/usr/sbin/nologin";
    EXPECT_EQ(u"Installation du service Windows « " + nom +
                  u" » : échec. Le fichier « /usr/sbin/nologin » n'est pas sous le préfixe "
                  u"d'installation « /usr/bin ».",
              Message([&] { C::InstallerService(ailleurs); }));
    EXPECT_EQ(u"Arrêt du service Windows « " + nom +
                  u" » : échec. Le service spécifié n'existe pas en tant que service installé.",
              Message([&] { C::ArreterService(nom); }));
}

// An account that is no administrator is told how to run the console, and nothing is done.
TEST(ConfigAdminServicesWindows, RefuseeHorsDesAdministrateurs) {
    const plateforme::TDefinitionService definition = [] {
        plateforme::TDefinitionService d;
        d.Nom = u"Essai";
        d.CheminExecutable = u"/usr/bin/sleep";
        return d;
    }();
    if (essais::RoleEnfant() == "non-administrateur") {
        ASSERT_TRUE(essais::DevenirAutreCompte({}));
        bool suivi = false;
        const C::TSuiviGestionServices noter = [&](const String&, const String&) { suivi = true; };
        const String fin = u" : la gestion des services Windows demande les droits "
                           u"d'administrateur. Relancez la console sous root ou sous un compte du "
                           u"groupe « sudo ».";
        EXPECT_EQ(u"Installation du service Windows « Essai »" + fin,
                  Message([&] { C::InstallerService(definition, noter); }));
        EXPECT_EQ(u"Démarrage du service Windows « Essai »" + fin,
                  Message([&] { C::DemarrerService(u"Essai", noter); }));
        EXPECT_EQ(u"Arrêt du service Windows « Essai »" + fin,
                  Message([&] { C::ArreterService(u"Essai", noter); }));
        EXPECT_FALSE(suivi);
        return;
    }
    if (geteuid() != 0) GTEST_SKIP() << "jouer un second compte demande root";
    unsetenv("KT_GROUPE_ADMINISTRATEURS");
    essais::TProcessusEnfant enfant("non-administrateur");
    EXPECT_EQ(0, enfant.Attendre());
    EXPECT_FALSE(TServiceControlManager::ServiceNTEstInstalle(u"Essai"));
}

} // namespace
