// The Configuration menu: its sectors in order, the entries each kind of entity shows (none,
// a remote server, a server of this machine), the languages entry, the mail profiles never in
// the console, the shield on the Windows settings, the banner's entry in its sector, what the
// entries open, and the configuration files shown in the file manager without running
// anything.

#include "administration/confighttp/SessionsClientsHttpAppGraphique.h"
#include "administration/mainwindow/GestionMenuConfigurationDarudEreradu.h"

#include "administration/servers/ServicesWindowsServeurAdministre.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "http/client/I_SessionsClientsHttp.h"
#include "http/client/ThreadConfigClientsHttp.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Flux.h"
#include "platform/system/Processus.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/ListesActions.h"
#include "platform/vcl/ListesImages.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Themes.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace essais_serveurs;

// A server entity whose place (this machine or not) and folder provider the test sets.
class TServeurPlaceEssai : public TServeurEssai {
    KT_CLASSE(TServeurPlaceEssai, TServeurEssai)
public:
    using TServeurEssai::TServeurEssai;
    void Placer(bool ALocal, IDossierSpecial* ADossier) {
        FEstLocal = ALocal;
        FDossierSpecial = ADossier;
    }
};
KT_DEFINIR_CLASSE(TServeurPlaceEssai, TServeurEssai)

class TDossierEssai : public TObjetInterfacable, public virtual IDossierSpecial {
    KT_CLASSE(TDossierEssai, TObjetInterfacable)
public:
    explicit TDossierEssai(String AChemin) : TObjetInterfacable(true), Chemin(std::move(AChemin)) {}
    String GetDossier(int32_t, TypeNiveauDossierSpecial, uint8_t, const String&) override {
        return Chemin;
    }
    String GetDossierNomme(const String&, int32_t, TypeNiveauDossierSpecial, uint8_t,
                           const String&) override {
        return Chemin;
    }
    String GetDossierInstance() override { return Chemin; }
    bool SetDossierInstance(const String&) override { return false; }
    String Chemin;
};
KT_DEFINIR_CLASSE(TDossierEssai, TObjetInterfacable, IDossierSpecial)

// The graphical service over the test's watcher, whose window opening is recorded.
class TSessionsEssai : public TSessionsClientsHttpAppGraphique {
    KT_CLASSE(TSessionsEssai, TSessionsClientsHttpAppGraphique)
public:
    explicit TSessionsEssai(TThreadConfigClientsHttp* AThread)
        : TSessionsClientsHttpAppGraphique(AThread) {}
    void AfficherFicheConfig(TWinControl* AOwner, IAttente* AAttente, bool ARechercher) override {
        Ouvertures.push_back({AOwner, AAttente, ARechercher});
    }
    struct Ouverture {
        TWinControl* Owner;
        IAttente* Attente;
        bool Rechercher;
    };
    std::vector<Ouverture> Ouvertures;
};
KT_DEFINIR_CLASSE(TSessionsEssai, TSessionsClientsHttpAppGraphique)

class TMessagerieEssai : public TObjetInterfacable,
                         public virtual IFournisseurParametresMessagerie {
    KT_CLASSE(TMessagerieEssai, TObjetInterfacable)
public:
    TMessagerieEssai() : TObjetInterfacable(true) {}
    bool GestionProfilsAutorisee() override { return true; }
    void GererProfilsMessagerie(TForm*, ISessionsClientsHttpAppGraphique*, IInformationApplication*,
                                IAttente*) override {
        ++Ouvertures;
        if (Echec) throw Exception(u"boîte introuvable");
    }
    int Ouvertures = 0;
    bool Echec = false;
};
KT_DEFINIR_CLASSE(TMessagerieEssai, TObjetInterfacable, IFournisseurParametresMessagerie)

class TTesteurEssai : public TObjetInterfacable,
                      public virtual ITesteurConnexionReseau,
                      public virtual IMiseAJourFichierVacances {
    KT_CLASSE(TTesteurEssai, TObjetInterfacable)
public:
    TTesteurEssai() : TObjetInterfacable(true) {}
    void Executer(TCustomAction*) override { Notes.push_back("test"); }
    void Actualiser(TCustomAction* AAction) override { AAction->SetCaption(u"Tester (prêt)"); }
    bool EstApplicable() override { return Applicable; }
    void MettreAJour() override { Notes.push_back("vacances"); }
    std::vector<std::string> Notes;
    bool Applicable = true;
};
KT_DEFINIR_CLASSE(TTesteurEssai, TObjetInterfacable, ITesteurConnexionReseau,
                  IMiseAJourFichierVacances)

constexpr const Char* KMessageIndisponible = u"Cette action n'est pas réalisable pour le moment.";

class MenuConfiguration : public ::testing::Test {
protected:
    void SetUp() override {
        ServicesWindowsServeurAdministre::Services().EstAdministrateurWindows = [this] {
            return administrateur_;
        };
        TGestionMenuConfiguration::DefinirNombreLangues([this] { return langues_; });
        configuration_ = Creer<TMenuItem>(&menu_);
        configuration_->Caption = u"Configuration";
        menu_.Items()->Add(configuration_);
        const std::string dossier = essais::DossierDuTestEnCours("config http");
        std::filesystem::remove_all(dossier);
        thread_ = Creer<TThreadConfigClientsHttp>(plateforme::DeUtf8(dossier) + u"/",
                                                  String(u"Essai/1.0"));
        thread_->Start();
        thread_->AttendreFinInitialisation();
        sessions_ = Creer<TSessionsEssai>(thread_);
    }
    void TearDown() override {
        gestion_.reset();
        for (TServeurPlaceEssai* serveur : serveurs_)
            serveur->Liberer();
        TGestionMenuConfiguration::DefinirNombreLangues({});
        TGestionMenuConfiguration::DefinirChargeurBouclier({});
        ServicesWindowsServeurAdministre::Services() =
            ServicesWindowsServeurAdministre::TypeServices();
        FicheConfigAdminWindowsSkinnee::OublierDernierAppel();
        sessions_ = nullptr;
        thread_->ArreterEtAttendre();
        FreeAndNil(thread_);
    }

    // 0 no server, 2 a remote one, 3 one of this machine.
    TServeurPlaceEssai* Serveur(int AGenre, const String& ADossier = u"/") {
        if (AGenre == 0) return nullptr;
        auto* serveur = Creer<TServeurPlaceEssai>(nullptr, banc_.Verrou.Get(), banc_.Gestion.Get(),
                                                  nullptr, banc_.Attente.Get());
        Ref<IDossierSpecial> dossier(Creer<TDossierEssai>(ADossier));
        serveur->Placer(AGenre == 3, AGenre == 3 ? dossier.Get() : nullptr);
        serveurs_.push_back(serveur);
        return serveur;
    }
    // As the main window does: made for the server, its options set, attached, visibilities.
    TGestionMenuConfigurationDarudEreradu* Fabriquer(TServeurPlaceEssai* AServeur) {
        gestion_.reset();
        auto* gestion = Creer<TGestionMenuConfigurationDarudEreradu>(
            nullptr, AServeur, sessions_.Get(), banc_.Attente.Get());
        gestion_.reset(gestion);
        gestion->SetAffichagesAdminWindows(BitAffichage(cawServeurHttp) |
                                           BitAffichage(cawServices));
        gestion->AttacherMenu(configuration_);
        gestion->AppliquerVisibilites();
        return gestion;
    }
    // The entries that show, as the menu's updates leave them before it opens; "-" a line.
    std::string Montres() {
        configuration_->InitiateAction();
        std::string texte;
        for (int32_t i = 0; i < configuration_->Count(); ++i) {
            const TMenuItem* item = configuration_->Items(i);
            if (!item->Visible) continue;
            if (!texte.empty()) texte += " | ";
            texte += plateforme::EnUtf8(item->Caption);
        }
        return texte;
    }
    TAction* Historique() {
        auto* action = Creer<TAction>(&menu_);
        action->SetCaption(u"Historique des versions ...");
        action->OnExecute = [](TObject*) {};
        return action;
    }

    TBancServeurs banc_;
    TMainMenu menu_{nullptr};
    TMenuItem* configuration_ = nullptr;
    TThreadConfigClientsHttp* thread_ = nullptr;
    Ref<TSessionsEssai> sessions_;
    std::unique_ptr<TGestionMenuConfiguration> gestion_;
    std::vector<TServeurPlaceEssai*> serveurs_;
    bool administrateur_ = false;
    size_t langues_ = 2;
};

// Each kind of entity shows its entries; the banner's history goes first, without a line;
// the mail profiles, the network test, the holidays file and the base's about never show.
TEST_F(MenuConfiguration, LesEntreesSuiventLeGenreDEntite) {
    struct Cas {
        int Genre;
        size_t Langues;
        const char* Attendu;
    };
    const Cas cas[] = {
        {0, 2, "Langues ... | A propos ..."},
        {2, 2, "Historique des versions ... | - | Langues ... | A propos ..."},
        {2, 1, "Historique des versions ... | - | A propos ..."},
        {3, 2,
         "Historique des versions ... | - | Configuration HTTP... | - | Administration des "
         "paramètres Windows ... | Accéder aux fichiers de configuration de l'application ... | - "
         "| Langues ... | A propos ..."},
        {3, 1,
         "Historique des versions ... | - | Configuration HTTP... | - | Administration des "
         "paramètres Windows ... | Accéder aux fichiers de configuration de l'application ... | - "
         "| A propos ..."},
    };
    for (const Cas& c : cas) {
        langues_ = c.Langues;
        TGestionMenuConfigurationDarudEreradu* gestion = Fabriquer(Serveur(c.Genre));
        // The banner of a server adds its history to the complement sector.
        if (c.Genre != 0)
            gestion->AjouterActionMenu(KSecteurConfigurationComplement, Historique(), aLaSuite);
        EXPECT_EQ(c.Attendu, Montres()) << c.Genre << " " << c.Langues;
        EXPECT_FALSE(gestion->Action_GestionProfilMessagerie->Visible());
        EXPECT_FALSE(gestion->Action_AProposDeLaBase->Visible());
        // A new visibility pass empties the banner's sector until it adds its entry again.
        gestion->AppliquerVisibilites();
        gestion->MettreAJourMenu();
        EXPECT_EQ(std::string::npos, Montres().find("Historique")) << c.Genre;
    }
}

// The module's sectors and actions in their order, every action in the list under the
// category "Assistance", with the captions set at creation.
TEST_F(MenuConfiguration, LesSecteursEtLesActionsSontDansLOrdre) {
    TGestionMenuConfigurationDarudEreradu* gestion = Fabriquer(Serveur(3));
    const std::vector<std::string> attendus = {
        "Gérer les profils d'envoi d'e-mails",
        "Configuration HTTP...",
        "Diagnostiquer la connexion réseau ...",
        "Mettre à jour le fichier vacances",
        "Administration des paramètres Windows ...",
        "Accéder aux fichiers de configuration de l'application ...",
        "Langues ...",
        "A propos ...",
        "A propos de la base ...",
    };
    std::vector<std::string> items;
    for (int32_t i = 0; i < configuration_->Count(); ++i)
        if (!configuration_->Items(i)->IsLine())
            items.push_back(plateforme::EnUtf8(configuration_->Items(i)->Caption));
    EXPECT_EQ(attendus, items);
    ASSERT_EQ(9, gestion->ActionsMenuConfiguration->ActionCount());
    for (int32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(u"Assistance", gestion->ActionsMenuConfiguration->Actions(i)->Category);
        EXPECT_EQ(attendus[size_t(i)],
                  plateforme::EnUtf8(gestion->ActionsMenuConfiguration->Actions(i)->Caption()));
    }
    // An action added later joins the list and its sector.
    TAction* historique = Historique();
    gestion->AjouterActionMenu(KSecteurConfigurationComplement, historique, aLaSuite);
    EXPECT_EQ(gestion->ActionsMenuConfiguration, historique->ActionList());
    EXPECT_EQ(historique, configuration_->Items(0)->Action());
    // An unknown sector takes nothing.
    gestion->AjouterActionMenu(u"SecteurInconnu", Historique(), aLaFin);
    EXPECT_EQ(historique, configuration_->Items(0)->Action());
    // The item freed before the module: the module forgets it and leaves it alone.
    configuration_->Free();
    configuration_ = nullptr;
    EXPECT_EQ(nullptr, gestion->MenuAttache());
    gestion->MettreAJourMenu();
    gestion_.reset();
}

// Outside the console, the base shows the mail profiles and the base's about when asked,
// and the Windows settings only with pages to show; a failing mail dialog tells the user.
TEST_F(MenuConfiguration, LaBaseMontreLaMessagerieQuandDemandee) {
    Ref<TMessagerieEssai> messagerie(Creer<TMessagerieEssai>());
    TypeCollaborateursMenuConfiguration c;
    c.ParametresMessagerie = messagerie.Get();
    for (const TypeAffichagesConfigAdminWindows affichages :
         {TypeAffichagesConfigAdminWindows(0), BitAffichage(cawServices)}) {
        gestion_.reset();
        gestion_.reset(Creer<TGestionMenuConfiguration>(nullptr, true, true, c, affichages));
        gestion_->AttacherMenu(configuration_);
        const std::string montres = Montres();
        EXPECT_NE(std::string::npos, montres.find("Gérer les profils d'envoi d'e-mails"));
        EXPECT_NE(std::string::npos, montres.find("A propos de la base ..."));
        EXPECT_EQ(affichages != 0,
                  montres.find("Administration des paramètres Windows") != std::string::npos);
    }
    messagerie->Echec = true;
    gestion_->Action_GestionProfilMessagerie->Execute();
    EXPECT_EQ(1, messagerie->Ouvertures);
    ASSERT_FALSE(banc_.Boites.empty());
    EXPECT_EQ(KMessageIndisponible, banc_.Boites.back());

    // In the console, the entry never shows and does nothing, even with a provider.
    TGestionMenuConfigurationDarudEreradu* console = Fabriquer(Serveur(3));
    console->Action_GestionProfilMessagerie->Execute();
    EXPECT_EQ(1, messagerie->Ouvertures);
    EXPECT_EQ(std::string::npos, Montres().find("profils"));
}

// The network test and the holidays file are their collaborators' business; without them
// the entries are hidden (the test also disabled) and do nothing.
TEST_F(MenuConfiguration, LeTestReseauEtLeFichierVacancesSuiventLeursCollaborateurs) {
    Ref<TTesteurEssai> testeur(Creer<TTesteurEssai>());
    TypeCollaborateursMenuConfiguration avec;
    avec.TesteurConnexion = testeur.Get();
    avec.MiseAJourFichierVacances = testeur.Get();
    for (const bool applicable : {true, false}) {
        testeur->Applicable = applicable;
        gestion_.reset(Creer<TGestionMenuConfiguration>(nullptr, false, false, avec, 0));
        gestion_->AttacherMenu(configuration_);
        const std::string montres = Montres();
        EXPECT_NE(std::string::npos, montres.find("Tester (prêt)"));
        EXPECT_EQ(applicable, montres.find("fichier vacances") != std::string::npos);
    }
    gestion_->Action_TesterPerformancesConnexion->Execute();
    gestion_->Action_MettreAJourFichierVacances->Execute();
    EXPECT_EQ((std::vector<std::string>{"test", "vacances"}), testeur->Notes);

    gestion_.reset(Creer<TGestionMenuConfiguration>(nullptr, false, false,
                                                    TypeCollaborateursMenuConfiguration(), 0));
    gestion_->AttacherMenu(configuration_);
    const std::string montres = Montres();
    EXPECT_EQ(std::string::npos, montres.find("réseau"));
    EXPECT_EQ(std::string::npos, montres.find("vacances"));
    EXPECT_FALSE(gestion_->Action_TesterPerformancesConnexion->Enabled());
    gestion_->Action_MettreAJourFichierVacances->Execute();
    gestion_->Action_ConfigClientsHttp->Execute();
    EXPECT_EQ(2u, testeur->Notes.size());
}

// The shield goes on the Windows settings only for a user who is not an administrator, and
// only when it loads; the menu's items take the module's pictures.
TEST_F(MenuConfiguration, LeBouclierSurLesParametresWindows) {
    struct Cas {
        bool Administrateur;
        bool Charge;
        bool Attendu;
    };
    for (const Cas& c :
         {Cas{false, true, true}, Cas{true, true, false}, Cas{false, false, false}}) {
        administrateur_ = c.Administrateur;
        TGestionMenuConfiguration::DefinirChargeurBouclier([&](TBitmap& ABitmap) {
            if (!c.Charge) return false;
            ABitmap.SetSize(16, 16);
            return true;
        });
        TGestionMenuConfigurationDarudEreradu* gestion = Fabriquer(Serveur(3));
        const int32_t image = gestion->Action_AdministrerParametresWindows->ImageIndex();
        EXPECT_EQ(c.Attendu, image >= 0) << c.Administrateur << c.Charge;
        EXPECT_EQ(image, gestion->ImageBouclier());
        // Each module made for the same item gives it its own pictures, the former one's
        // having gone with it.
        ASSERT_EQ(gestion->Images(), configuration_->SubMenuImages);
        if (c.Attendu) {
            EXPECT_LT(image, configuration_->SubMenuImages->Count());
        }
    }
}

// What the entries open: the HTTP configuration over the main form with the wait and no
// search; the Windows settings with their title and the menu's pages (the stand-in window
// tells the user it cannot do it yet).
TEST_F(MenuConfiguration, LesEntreesOuvrentLeursFenetres) {
    TGestionMenuConfigurationDarudEreradu* gestion = Fabriquer(Serveur(3));
    gestion->Action_ConfigClientsHttp->Execute();
    ASSERT_EQ(1u, sessions_->Ouvertures.size());
    EXPECT_EQ(banc_.Attente.Get(), sessions_->Ouvertures[0].Attente);
    EXPECT_FALSE(sessions_->Ouvertures[0].Rechercher);

    gestion->Action_AdministrerParametresWindows->Execute();
    const auto* appel = FicheConfigAdminWindowsSkinnee::DernierAppel();
    ASSERT_NE(nullptr, appel);
    EXPECT_EQ(u"Administration des paramètres Windows", appel->Parametres.Titre);
    EXPECT_EQ(BitAffichage(cawServeurHttp) | BitAffichage(cawServices),
              appel->Parametres.Affichages);
    EXPECT_TRUE(appel->Parametres.UrlAReserver.empty());
    EXPECT_TRUE(appel->Parametres.FiltreReservations.empty());
    EXPECT_TRUE(appel->Parametres.HotePourLiaisonSni.empty());
    EXPECT_FALSE(appel->Parametres.ChangerConfigHttpSysteme);
    EXPECT_EQ(static_cast<ISessionsClientsHttp*>(sessions_.Get()), appel->Sessions);
    ASSERT_FALSE(banc_.Boites.empty());
    EXPECT_EQ(KMessageIndisponible, banc_.Boites.back());
}

// The configuration files' path goes to the file manager as a place to show, one argument:
// a folder opened itself, a file (even a program) in the folder that holds it; a missing or
// relative path, or an address, opens nothing and tells the user.
TEST_F(MenuConfiguration, LesFichiersDeConfigurationSontMontresJamaisLances) {
    namespace fs = std::filesystem;
    const std::string racine = essais::DossierEssai() + "/configuration menu";
    fs::create_directories(racine + "/Données");
    {
        std::ofstream programme(racine + "/lancer.sh");
        programme << "#!/bin/sh\ntouch " << racine << "/lance\n";
    }
    fs::permissions(racine + "/lancer.sh", fs::perms::owner_all);
    // No session bus: the opener alone, recorded instead of started.
    setenv("KT_LANCEUR_BUREAU", "/bin/false", 1);
    std::vector<std::vector<std::string>> lancements;
    const plateforme::TLanceurBureau ancien = plateforme::DefinirLanceurBureau(
        [&](const std::string&, const std::vector<std::string>& AMots) {
            lancements.push_back(AMots);
            return true;
        });
    struct Cas {
        std::string Chemin;
        std::vector<std::string> Attendu; // empty: nothing opened
    };
    const Cas cas[] = {
        {racine + "/Données", {racine + "/Données/"}},
        {racine + "/Données/", {racine + "/Données/"}},
        {racine + "/lancer.sh", {racine}},
        {racine + "/lancer.sh/", {}},
        {racine + "/absent", {}},
        {"Données", {}},
        {"https://exemple.invalid/", {}},
        {"", {}},
    };
    for (const Cas& c : cas) {
        lancements.clear();
        banc_.Boites.clear();
        TGestionMenuConfigurationDarudEreradu* gestion =
            Fabriquer(Serveur(3, plateforme::DeUtf8(c.Chemin)));
        gestion->Action_AccederFichiersConfiguration->Execute();
        if (c.Attendu.empty()) {
            EXPECT_TRUE(lancements.empty()) << c.Chemin;
            ASSERT_EQ(1u, banc_.Boites.size()) << c.Chemin;
            EXPECT_EQ(KMessageIndisponible, banc_.Boites[0]);
        } else {
            ASSERT_EQ(1u, lancements.size()) << c.Chemin;
            EXPECT_EQ(c.Attendu, lancements[0]) << c.Chemin;
            EXPECT_TRUE(banc_.Boites.empty()) << c.Chemin;
        }
    }
    // Without a server there is no folder to show.
    lancements.clear();
    Fabriquer(Serveur(0))->Action_AccederFichiersConfiguration->Execute();
    EXPECT_TRUE(lancements.empty());
    plateforme::DefinirLanceurBureau(ancien);
    unsetenv("KT_LANCEUR_BUREAU");
    EXPECT_FALSE(fs::exists(racine + "/lance"));
}

// The menu as it opens for a server of this machine, in the light and the dark style.
TEST_F(MenuConfiguration, LeMenuOuvertPourUnServeurLocal) {
    plateforme::CreerApplicationQt();
    std::unique_ptr<TApplication> application;
    if (!Application) application.reset(Creer<TApplication>(nullptr));
    TGestionMenuConfigurationDarudEreradu* gestion = Fabriquer(Serveur(3));
    gestion->AjouterActionMenu(KSecteurConfigurationComplement, Historique(), aLaSuite);
    for (const bool sombre : {false, true}) {
        if (sombre) {
            TMemoryStream flux;
            const std::string_view texte = plateforme::TexteStyleSombre();
            flux.WriteBuffer(texte.data(), static_cast<int64_t>(texte.size()));
            flux.SetPosition(0);
            TStyleManager::SetStyle(TStyleManager::LoadFromStream(flux));
        }
        std::vector<std::string> montres;
        int luminosite = -1;
        plateforme::DefinirSurMenuAffiche([&](QMenu* AQMenu) {
            for (const QAction* action : AQMenu->actions())
                montres.push_back(action->isSeparator() ? std::string("-")
                                                        : action->text().toStdString());
            // The background beside the first entry's text.
            luminosite = AQMenu->grab().toImage().pixelColor(AQMenu->width() - 6, 6).lightness();
            essais::CapturerEcran(sombre ? "menu-sombre" : "menu");
            EndMenu();
        });
        PopupMenuItem(configuration_, 100, 80);
        plateforme::DefinirSurMenuAffiche({});
        ASSERT_EQ(9u, montres.size());
        EXPECT_EQ("-", montres[1]);
        EXPECT_EQ("-", montres[3]);
        EXPECT_EQ("-", montres[6]);
        EXPECT_NE(std::string::npos, montres[0].find("istorique"));
        EXPECT_NE(std::string::npos, montres[2].find("onfiguration HTTP..."));
        EXPECT_NE(std::string::npos, montres[8].find("propos"));
        if (sombre)
            EXPECT_LT(luminosite, 96);
        else
            EXPECT_GT(luminosite, 160);
    }
    plateforme::ReinitialiserStyles();
}

} // namespace
