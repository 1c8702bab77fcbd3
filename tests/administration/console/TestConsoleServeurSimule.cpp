// The console itself, its application object and main window offscreen, against the
// simulated administered server: a local server that starts after the console and signals
// itself, found in the list of signalled servers and reached over its pipe, or the remote server
// named on the command line and reached over TCP. The server bar lists it; once it answers, its
// tile shows its state with a diode and the area its screen shell (its tabs, the current display);
// killed, the tile goes grey without diode and the area shows the status view; started again, both
// come back. The Configuration menu offers what the kind of entity allows. In remote-list mode
// the list's own entity heads the bar, and its screen switches the console to a listed server.

#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "administration/console/ApplicationDarudEreraduHttpVellary.h"
#include "administration/mainwindow/ControleServeurAdministrable.h"
#include "administration/mainwindow/FormePrincipaleDarudEreradu.h"
#include "administration/mainwindow/GestionMenuConfigurationDarudEreradu.h"
#include "administration/screens/FrameAS_ListeServeursADistance.h"
#include "administration/screens/FrameBandeauListeServeursADistance.h"
#include "administration/screens/MoteurAffichageAS.h"
#include "administration/servers/EntiteAdministrableListeServeursADistance.h"
#include "administration/servers/GestionServeurAdministreSignale.h"
#include "administration/servers/GestionSignalementServeursAdministrables.h"
#include "administration/servers/ImplGestionServeursAdministres.h"
#include "administration/servers/ImplListeServeursAdministresADistance.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplicationCommuneKorva.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/AttenteBloquante.h"
#include "lists/selection/ContenuSelec.h"
#include "lists/selection/KtListeSelec.h"
#include "platform/rtl/Format.h"
#include "platform/system/ProcessusCourant.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Illustrations.h"
#include "platform/vcl/ListesActions.h"
#include "platform/vcl/Themes.h"
#include "serialization/options/OptionsLibrairies.h"
#include "serialization/parameters/PersistanceInfosServeursAdministres.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"
#include "tests/CommunProduits/Application/EssaisApplicationGraphique.h"
#include "tests/administration/console/EssaisLigneDeCommande.h"
#include "tests/administration/servers/EssaisLogin.h"
#include "tests/communication/EssaisCommunication.h"
#include "tests/peers/PiloteServeurSimule.h"
#include "tests/support/ConditionEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using essais::TransportSimule;

std::string U8(const String& A) {
    return plateforme::EnUtf8(A);
}

Ref<IInformationApplication> InformationConsole() {
    return Ref<IInformationApplication>(Creer<TInformationApplicationCommuneKorva>(
        InformationApplicationCommuneKorva::kProduitConsole, GAI_DarudEreraduHttp, false, FRANCE,
        kModeEnvironnementAucun));
}

// The list of signalled servers emptied, so that a former case's server is not there; its
// file, for the case to remove at its end.
String ViderListeServeursSignales(IInformationApplication* AInfo) {
    const Ref<IDossierSpecial> dossiers(Creer<TDossierSpecial>(AInfo));
    const String fichier =
        TPersistanceInfosServeursAdministres(AInfo, dossiers.Get(), AInfo->GetIdComposant())
            .NomFichier();
    std::filesystem::remove(U8(fichier));
    return fichier;
}

// What the test reads of the console while its loop would run.
struct TVuTuile {
    bool Presente = false;
    std::string Etat;
    bool Diode = false;
};

// The console whose loop is the test's scenario: AScenario runs once the main window is up,
// then the application ends.
class TConsoleScenario : public TApplicationDarudEreraduHttpVellary {
public:
    TConsoleScenario(IInformationApplication* AInformation,
                     std::function<void(TConsoleScenario&)> AScenario)
        : TApplicationDarudEreraduHttpVellary(AInformation, nullptr, std::span<const uint16_t>{}),
          FScenario(std::move(AScenario)) {}

    TFormePrincipaleDarudEreradu* Fenetre() const { return FormePrincipale(); }

    // Turns the console's own wait (its idle services, the deferred treatments, the
    // messages) until the condition holds; false at the deadline.
    bool Attendre(const std::function<bool()>& ACondition,
                  std::chrono::milliseconds ADelai = std::chrono::seconds(30)) {
        const Ref<IAttente> attente = TSingletonDictionnaireExtensions::Get<IAttente>();
        const auto echeance = std::chrono::steady_clock::now() + ADelai;
        for (;;) {
            Application->ProcessMessages();
            TServicesApplication::Invoquer(dsiIdle);
            TServicesApplication::Invoquer(dsiBouclePrincApp);
            if (ACondition()) return true;
            if (std::chrono::steady_clock::now() > echeance) return false;
            // A short turn of the console's own wait: its sources deliver the events.
            const auto tour = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
            Ref<IConditionFinDAttente> fin =
                essais::Condition([&] { return std::chrono::steady_clock::now() > tour; });
            attente->Attendre(fin.Get(), 20);
        }
    }

    TGestionServeurAdministreSignale* Serveur() const {
        const TServeursAdministres serveurs =
            TSingletonDictionnaireExtensions::Get<IGestionServeursAdministres>()->GetServeurs();
        return serveurs.empty() ? nullptr : serveurs.front().Get();
    }

    TVuTuile Tuile() const {
        TVuTuile vu;
        TBarreServeursAdministrables* barre = Fenetre()->Barre();
        const auto tuiles = barre->TuilesTriees();
        if (tuiles.empty()) return vu;
        vu.Presente = true;
        vu.Etat = U8(tuiles.front()->LabelEtat()->Caption());
        vu.Diode = tuiles.front()->ImageEtat()->Visible();
        return vu;
    }

protected:
    void AvantBouclePrincipale() override {
        TApplicationDarudEreraduHttpVellary::AvantBouclePrincipale();
        if (FormePrincipale()) FScenario(*this);
        Application->Terminate();
    }

private:
    std::function<void(TConsoleScenario&)> FScenario;
};

// The captions of the visible tabs, in order.
std::vector<std::string> Onglets(TFormePrincipaleDarudEreradu* AFenetre) {
    std::vector<std::string> libelles;
    for (TGraphicTab* o : AFenetre->ControleNavigation()->Onglets())
        libelles.push_back(U8(o->ObjetAffichage()->Libelle()));
    return libelles;
}

// Each tab's identifier and its flags (visible, by access right, shown), for a failure.
std::string EtatsOnglets(TEntiteAdministrable* AEntite) {
    std::string t;
    TCollectionAffichage* c = AEntite->CollectionAffichage();
    for (int32_t i = 0; c && i < c->Nombre(); ++i) {
        TObjetAffichage* o = c->GetItemFromIndex(i);
        t += " " + U8(o->Identifiant()) + ":" + std::to_string(o->Visible()) +
             std::to_string(o->VisibleDroitAcces()) + std::to_string(o->EstVisibleChecked());
    }
    return t;
}

// The visible Configuration menu entries of the window's manager.
std::vector<std::string> EntreesConfiguration(TFormePrincipaleDarudEreradu* AFenetre) {
    std::vector<std::string> vues;
    TGestionMenuConfigurationDarudEreradu* menu = AFenetre->GestionMenuConfiguration();
    if (!menu) return vues;
    for (TAction* a :
         {menu->Action_ConfigClientsHttp, menu->Action_AdministrerParametresWindows,
          menu->Action_AccederFichiersConfiguration, menu->Action_APropos,
          menu->Action_GestionProfilMessagerie, menu->Action_TesterPerformancesConnexion}) {
        a->Update();
        if (a->Visible()) vues.push_back(U8(a->Caption()));
    }
    return vues;
}

void AppliquerStyleSombre(bool ASombre) {
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ASombre;
    if (!ASombre) {
        plateforme::ReinitialiserStyles();
        return;
    }
    TMemoryStream flux;
    const std::string_view sombre = plateforme::TexteStyleSombre();
    flux.WriteBuffer(sombre.data(), static_cast<int64_t>(sombre.size()));
    flux.SetPosition(0);
    TStyleManager::SetStyle(TStyleManager::LoadFromStream(flux));
}

struct TCasConsole {
    TransportSimule Transport;
    bool Sombre; // the dark style from the start
    const char* Nom;
};

class ConsoleServeurSimule_ : public ::testing::TestWithParam<TCasConsole> {};

std::string NomCas(const ::testing::TestParamInfo<TCasConsole>& AInfo) {
    return AInfo.param.Nom;
}

} // namespace

TEST_P(ConsoleServeurSimule_, LaBarreSuitLeServeurEtLaZoneSonEtat) {
    // The console's singletons and its loop's end last for the process.
    if (essais::DansUnProcessusAPart()) return;
    const TCasConsole cas = GetParam();
    const bool local = cas.Transport == TransportSimule::Tube;
    TApplication vcl(nullptr);
    AppliquerStyleSombre(cas.Sombre);
    essais::TModuleLangueEssai langue;
    // The test program has no language list: one language.
    TGestionMenuConfiguration::DefinirNombreLangues([] { return size_t{1}; });
    const Ref<IInformationApplication> info = InformationConsole();

    // The list of signalled servers starts empty: a former case's server is not there.
    const String fichierListe = ViderListeServeursSignales(info.Get());

    essais::TTableServeurSimule table;
    table.Utilisateurs.push_back({"Élodie", "secret"});
    // A local server writes its entry in the list of signalled servers when it starts, then
    // signals itself to the console; the remote one is named on the command line.
    if (local) table.Lignes.push_back("liste " + U8(info->GetIdComposant()) + " SVC-ESSAI");
    essais::TPiloteServeurSimule pilote(table, cas.Transport, "-console");
    if (!local) {
        ASSERT_TRUE(pilote.Demarrer());
    }
    essais::TMots mots;
    if (!local)
        mots = {"-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur",
                std::to_string(pilote.Port())};
    essais::TLigneEssai ligne(mots);

    bool parcouru = false;
    TConsoleScenario console(info.Get(), [&](TConsoleScenario& C) {
        TFormePrincipaleDarudEreradu* f = C.Fenetre();
        if (local) {
            // No server yet: the installation problem is told, nothing is active.
            ASSERT_TRUE(C.Attendre([&] { return f->LabelErreur->Visible(); }));
            EXPECT_EQ(nullptr, f->EntiteActive());
            EXPECT_FALSE(C.Tuile().Presente);
            auto* ensemble = dynamic_cast<TGestionServeursAdministres*>(
                TSingletonDictionnaireExtensions::Get<IGestionServeursAdministres>().Get());
            ASSERT_NE(nullptr, ensemble);
            ASSERT_NE(nullptr, ensemble->Signalement());
            ASSERT_TRUE(C.Attendre([&] { return ensemble->Signalement()->EstServeur(); }));
            ASSERT_TRUE(pilote.Demarrer());
            ASSERT_TRUE(
                pilote.Envoyer("signaler " + U8(ensemble->Signalement()->GetNomTubeDeclaration())));
            ASSERT_TRUE(C.Attendre([&] { return C.Serveur() != nullptr; }));
            EXPECT_EQ("ok", pilote.LireReponse());
        }
        // The bar lists the server and makes it the active entity.
        ASSERT_TRUE(C.Attendre([&] { return C.Serveur() != nullptr && C.Tuile().Presente; }));
        TGestionServeurAdministreSignale* serveur = C.Serveur();
        EXPECT_EQ(local, serveur->EstLocal());
        EXPECT_EQ(serveur, f->EntiteActive());
        EXPECT_FALSE(f->PanelListeServeurs->Visible()); // a single server, no extra entity

        // It answers: its state with a diode, its tabs, the current display's caption (the
        // log-in is still to come) and the Configuration menu of its kind.
        ASSERT_TRUE(C.Attendre([&] {
            return C.Tuile().Diode && f->ControleNavigation()->Enabled() && !Onglets(f).empty();
        })) << C.Tuile().Etat
            << " / " << U8(serveur->DerniereErreur()) << EtatsOnglets(serveur);
        const std::string etat = C.Tuile().Etat;
        EXPECT_TRUE(etat == "En service" || etat == "Arrêté") << etat;
        const std::vector<std::string> onglets = Onglets(f);
        ASSERT_FALSE(onglets.empty());
        EXPECT_EQ("Choix du serveur", onglets.front());
        EXPECT_EQ(local, std::find(onglets.begin(), onglets.end(), "Administration à distance") !=
                             onglets.end());
        ASSERT_TRUE(C.Attendre([&] { return !f->SkinPanelArrondi->Caption().empty(); }));
        EXPECT_TRUE(serveur->AuthentificationNecessaire());
        ASSERT_TRUE(f->BtnVerrou->Visible());
        ASSERT_NE(nullptr, f->ControleNavigation()->AffichageChoisi());
        EXPECT_EQ(f->ControleNavigation()->AffichageChoisi()->Libelle(),
                  f->SkinPanelArrondi->Caption());
        EXPECT_FALSE(f->KtHtmlViewer->Visible());
        EXPECT_EQ(serveur->GetTitre(), f->Caption());
        const std::vector<std::string> attendues =
            local ? std::vector<std::string>{"Configuration HTTP...",
                                             "Administration des paramètres Windows ...",
                                             "Accéder aux fichiers de configuration de "
                                             "l'application ...",
                                             "A propos ..."}
                  : std::vector<std::string>{"A propos ..."};
        EXPECT_EQ(attendues, EntreesConfiguration(f));
        EXPECT_EQ(local ? 3 : 0, f->OptionsMenuConfiguration());
        // Locked while the server needs its log-on: the lock screen covers the area.
        EXPECT_TRUE(f->ZoneVerrouillage()->Visible());
        essais::CapturerEcran("selectionne");

        // The lock button asks for the log-on, answered here; the console unlocks.
        {
            essais::TScriptLogin script(*Application);
            script.Invites.push_back({false, u"Élodie", u"secret", {}, {}});
            f->BtnVerrouClick(f->BtnVerrou);
            EXPECT_TRUE(script.Invites.empty());
            EXPECT_EQ(0, script.SansReponse);
        }
        ASSERT_TRUE(C.Attendre([&] { return !f->ZoneVerrouillage()->Visible(); }));
        EXPECT_FALSE(serveur->AuthentificationNecessaire());
        EXPECT_EQ("1", pilote.Etat()["sessions"]);
        essais::CapturerEcran("deverrouille");

        // Killed: the tile goes grey without diode, the area shows the status view.
        pilote.Tuer();
        ASSERT_TRUE(C.Attendre([&] {
            return !C.Tuile().Diode && f->KtHtmlViewer->Visible() &&
                   !f->ControleNavigation()->Enabled();
        })) << C.Tuile().Etat;
        EXPECT_EQ(local ? "Eteint" : "Inaccessible", C.Tuile().Etat);
        EXPECT_EQ(serveur, f->EntiteActive());
        essais::CapturerEcran("eteint");

        // Started again on the same address: the entity reconnects by itself.
        ASSERT_TRUE(pilote.Demarrer());
        ASSERT_TRUE(C.Attendre([&] {
            return C.Tuile().Diode && f->ControleNavigation()->Enabled() &&
                   !f->KtHtmlViewer->Visible();
        })) << C.Tuile().Etat;
        const std::string revenu = C.Tuile().Etat;
        EXPECT_TRUE(revenu == "En service" || revenu == "Arrêté") << revenu;
        EXPECT_FALSE(Onglets(f).empty());
        parcouru = true;
    });
    console.Execute();
    EXPECT_TRUE(parcouru);
    EXPECT_EQ(0, plateforme::CodeSortieProcessus());
    pilote.Tuer();
    AppliquerStyleSombre(false);
    std::filesystem::remove(U8(fichierListe));
}

INSTANTIATE_TEST_SUITE_P(Cas, ConsoleServeurSimule_,
                         ::testing::Values(TCasConsole{TransportSimule::Tube, false, "Local"},
                                           TCasConsole{TransportSimule::Tcp, false, "Distant"},
                                           TCasConsole{TransportSimule::Tube, true, "LocalSombre"}),
                         NomCas);

namespace {

// A console started against the remote simulated server of the table on TCP, or against the
// port of one that is gone (AJoignable false), in the dark style or not; AScenario runs once
// its window is up.
void ExecuterConsoleDistante(
    essais::TTableServeurSimule ATable, bool AJoignable, const char* ASuffixe, bool ASombre,
    const std::function<void(TConsoleScenario&, essais::TPiloteServeurSimule&)>& AScenario) {
    TApplication vcl(nullptr);
    AppliquerStyleSombre(ASombre);
    essais::TModuleLangueEssai langue;
    TGestionMenuConfiguration::DefinirNombreLangues([] { return size_t{1}; });
    const Ref<IInformationApplication> info = InformationConsole();
    essais::TPiloteServeurSimule pilote(std::move(ATable), TransportSimule::Tcp, ASuffixe);
    ASSERT_TRUE(pilote.Demarrer());
    // Nothing listens on the port of a peer that was killed.
    if (!AJoignable) pilote.Tuer();
    essais::TLigneEssai ligne({"-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur",
                               std::to_string(pilote.Port())});
    bool parcouru = false;
    TConsoleScenario console(info.Get(), [&](TConsoleScenario& C) {
        AScenario(C, pilote);
        parcouru = true;
    });
    console.Execute();
    EXPECT_TRUE(parcouru);
    EXPECT_EQ(0, plateforme::CodeSortieProcessus());
    pilote.Tuer();
    AppliquerStyleSombre(false);
}

class ConsoleServeurInjoignable_ : public ::testing::TestWithParam<bool> {};

} // namespace

// A remote server that cannot be reached: listed, its area shows the status view with the
// sentence, the lines to check, the connection settings' link naming the server's entry and
// the red block whose hint is the connection's last error.
TEST_P(ConsoleServeurInjoignable_, LaVueEtatDitLeServeurInaccessible) {
    if (essais::DansUnProcessusAPart()) return;
    ExecuterConsoleDistante({}, false, "-injoignable", GetParam(), [](TConsoleScenario& C, auto&) {
        TFormePrincipaleDarudEreradu* f = C.Fenetre();
        ASSERT_TRUE(C.Attendre([&] {
            return C.Serveur() != nullptr && C.Tuile().Presente && f->KtHtmlViewer->Visible() &&
                   !C.Serveur()->DerniereErreur().empty();
        }));
        TGestionServeurAdministreSignale* serveur = C.Serveur();
        EXPECT_EQ(serveur, f->EntiteActive());
        EXPECT_FALSE(f->ControleNavigation()->Enabled());
        EXPECT_EQ("Inaccessible", C.Tuile().Etat);
        EXPECT_FALSE(f->ZoneVerrouillage()->Visible());

        const std::string html = U8(f->KtHtmlViewer->Document().HTMLString());
        const std::string cle = U8(serveur->Identifiant());
        EXPECT_NE(std::string::npos, html.find("<a href=\"" + cle +
                                               "\">les paramètres de "
                                               "connexion</a>"))
            << html;
        EXPECT_NE(std::string::npos, html.find("id=\"IDErreurConnexion\" title=\"" + cle +
                                               "\">Voir la dernière "
                                               "erreur"))
            << html;
        const std::string texte = U8(f->KtHtmlViewer->GetTexteBrut());
        for (const char* phrase :
             {"Le serveur est inaccessible.", "Veuillez vérifier :", "que le serveur est démarré,",
              "que votre adresse IP est autorisée sur le serveur,"})
            EXPECT_NE(std::string::npos, texte.find(phrase)) << phrase << "\n" << texte;

        String bulle;
        f->KtHtmlViewerHint(f->KtHtmlViewer, u"IDErreurConnexion", serveur->Identifiant(), bulle);
        EXPECT_EQ(serveur->DerniereErreur(), bulle);
        essais::CapturerEcran("injoignable");
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, ConsoleServeurInjoignable_, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& AInfo) {
                             return AInfo.param ? "Sombre" : "Clair";
                         });

// Locked while a modal window of the console is open: the window is closed first, and the
// lock screen comes only once it is gone, never beside it; the screen frame goes with it.
TEST(ConsoleVerrouillage_, LeVerrouSAppliqueApresLaFermetureDesAutresFenetres) {
    if (essais::DansUnProcessusAPart()) return;
    essais::TTableServeurSimule table;
    table.Utilisateurs.push_back({"Élodie", "secret"});
    ExecuterConsoleDistante(table, true, "-verrou", false, [](TConsoleScenario& C, auto&) {
        TFormePrincipaleDarudEreradu* f = C.Fenetre();
        ASSERT_TRUE(C.Attendre([&] {
            return C.Serveur() != nullptr && f->ControleNavigation()->Enabled() &&
                   f->BtnVerrou->Visible();
        }));
        {
            essais::TScriptLogin script(*Application);
            script.Invites.push_back({false, u"Élodie", u"secret", {}, {}});
            f->BtnVerrouClick(f->BtnVerrou);
        }
        ASSERT_TRUE(C.Attendre([&] {
            return !f->ZoneVerrouillage()->Visible() && !f->ChangementAffichageEnCours() &&
                   f->ControleNavigation()->AffichageChoisi() != nullptr;
        }));

        TForm* autre = Creer<TForm>(Application, CreateNew);
        autre->SetCaption(u"Autre fenêtre");
        // Each turn of the modal window's loop: whether it and the lock screen show.
        std::vector<std::pair<bool, bool>> tours;
        bool verrouille = false;
        auto inactivite = Application->OnIdle;
        Application->OnIdle = [&](TObject*, bool&) {
            tours.emplace_back(autre->Visible(), f->ZoneVerrouillage()->Visible());
            if (!verrouille && autre->Visible()) {
                verrouille = true;
                f->BtnVerrouClick(f->BtnVerrou);
            }
            // A window the lock failed to close would hold the test forever.
            if (tours.size() > 5000) autre->SetModalResult(mrAbort);
        };
        // When the window goes, the lock screen is not there yet.
        std::vector<bool> verrouAuMasquage;
        autre->OnHide = [&](TObject*) {
            verrouAuMasquage.push_back(f->ZoneVerrouillage()->Visible());
        };
        const TModalResult resultat = autre->ShowModal();
        Application->OnIdle = std::move(inactivite);
        EXPECT_EQ(std::vector<bool>{false}, verrouAuMasquage);
        EXPECT_TRUE(verrouille);
        EXPECT_EQ(mrCancel, resultat);
        EXPECT_FALSE(autre->Visible());
        for (const auto& [fenetre, verrou] : tours)
            EXPECT_FALSE(fenetre && verrou);
        ASSERT_TRUE(C.Attendre([&] { return f->ZoneVerrouillage()->Visible(); }));
        EXPECT_EQ(nullptr, f->FrameEcran());
        EXPECT_TRUE(C.Serveur() == f->EntiteActive());
        essais::CapturerEcran("verrouille-apres-fenetre");
        autre->Free();
    });
}

namespace {

struct TCasEcrans {
    bool Sombre;
    // The data server's state the simulated server reports, as its steering line.
    const char* Secondaire;
    // The display the console opens first once the log-on is done.
    const char* Premier;
    const char* Nom;
};

class ConsoleEcrans_ : public ::testing::TestWithParam<TCasEcrans> {};

// The display shown, when the window has settled on the one chosen.
TAffichageAS* AffichageStable(TFormePrincipaleDarudEreradu* AFenetre) {
    if (AFenetre->ZoneVerrouillage()->Visible() || AFenetre->ChangementAffichageEnCours())
        return nullptr;
    TAffichageAS* choisi = AFenetre->ControleNavigation()->AffichageChoisi();
    return choisi && choisi == AFenetre->AffichageAffiche() ? choisi : nullptr;
}

} // namespace

// A local server administered in the real main window: the first display is the one the
// data server's state asks for (never the strip's last tab), and every tab shows its own
// screen inside the window, captured in the light and the dark style.
TEST_P(ConsoleEcrans_, LePremierEcranSuitLEtatEtChaqueOngletSAffiche) {
    if (essais::DansUnProcessusAPart()) return;
    const TCasEcrans cas = GetParam();
    TApplication vcl(nullptr);
    AppliquerStyleSombre(cas.Sombre);
    essais::TModuleLangueEssai langue;
    TGestionMenuConfiguration::DefinirNombreLangues([] { return size_t{1}; });
    const Ref<IInformationApplication> info = InformationConsole();
    const String fichierListe = ViderListeServeursSignales(info.Get());

    essais::TTableServeurSimule table;
    table.Utilisateurs.push_back({"Élodie", "secret"});
    table.Lignes.push_back("liste " + U8(info->GetIdComposant()) + " SVC-ESSAI");
    if (*cas.Secondaire) table.Lignes.push_back(std::string("secondaire ") + cas.Secondaire);
    essais::TPiloteServeurSimule pilote(table, TransportSimule::Tube, "-ecrans");
    essais::TLigneEssai ligne(essais::TMots{});

    bool parcouru = false;
    TConsoleScenario console(info.Get(), [&](TConsoleScenario& C) {
        TFormePrincipaleDarudEreradu* f = C.Fenetre();
        auto* ensemble = dynamic_cast<TGestionServeursAdministres*>(
            TSingletonDictionnaireExtensions::Get<IGestionServeursAdministres>().Get());
        ASSERT_NE(nullptr, ensemble);
        ASSERT_TRUE(C.Attendre(
            [&] { return ensemble->Signalement() && ensemble->Signalement()->EstServeur(); }));
        ASSERT_TRUE(pilote.Demarrer());
        ASSERT_TRUE(
            pilote.Envoyer("signaler " + U8(ensemble->Signalement()->GetNomTubeDeclaration())));
        ASSERT_TRUE(C.Attendre([&] {
            return C.Serveur() != nullptr && C.Tuile().Diode &&
                   f->ControleNavigation()->Enabled() && f->BtnVerrou->Visible();
        })) << C.Tuile().Etat;
        {
            essais::TScriptLogin script(*Application);
            script.Invites.push_back({false, u"Élodie", u"secret", {}, {}});
            f->BtnVerrouClick(f->BtnVerrou);
        }
        // The first display the user sees once the lock is gone is the state's own.
        ASSERT_TRUE(C.Attendre([&] { return AffichageStable(f) != nullptr; }))
            << EtatsOnglets(C.Serveur());
        EXPECT_EQ(cas.Premier, U8(AffichageStable(f)->Identifiant()));

        // Every tab in turn: its own screen fills the area under its caption.
        std::vector<std::string> vus;
        for (TGraphicTab* onglet : f->ControleNavigation()->Onglets()) {
            TObjetAffichage* objet = onglet->ObjetAffichage();
            const std::string id = U8(objet->Identifiant());
            // A tab with sub-displays shows its current one.
            TAffichageAS* attendu = TKtControleCollectionAffichageAS::AffichageAMontrer(onglet);
            ASSERT_NE(nullptr, attendu) << id;
            // The state's own move, deferred, may still come in between: the user's choice
            // is made again until it holds.
            ASSERT_TRUE(C.Attendre(
                [&] {
                    if (AffichageStable(f) == attendu) return true;
                    if (!f->ChangementAffichageEnCours())
                        f->ControleNavigation()->NaviguerVersAdresse(objet->Identifiant(), true);
                    return false;
                },
                std::chrono::seconds(10)))
                << id << " / " << U8(attendu->Identifiant()) << " chosen "
                << (f->ControleNavigation()->AffichageChoisi()
                        ? U8(f->ControleNavigation()->AffichageChoisi()->Identifiant())
                        : "-")
                << " shown "
                << (f->AffichageAffiche() ? U8(f->AffichageAffiche()->Identifiant()) : "-")
                << " changing " << f->ChangementAffichageEnCours();
            // The delegation screens come with the delegation kinds' providers, not here.
            if (id != "DELEGUERAUTHENTIFICATION") {
                EXPECT_TRUE(f->FrameEcran() && f->FrameEcran()->Visible()) << id;
            }
            vus.push_back(id);
            essais::CapturerEcran(id);
        }
        EXPECT_NE(vus.end(), std::find(vus.begin(), vus.end(), "CHOIXSERVEUR"));
        EXPECT_NE(vus.end(), std::find(vus.begin(), vus.end(), "PARAMETRESCONNEXION"));
        parcouru = true;
    });
    console.Execute();
    EXPECT_TRUE(parcouru);
    EXPECT_EQ(0, plateforme::CodeSortieProcessus());
    pilote.Tuer();
    AppliquerStyleSombre(false);
    std::filesystem::remove(U8(fichierListe));
}

INSTANTIATE_TEST_SUITE_P(Etats, ConsoleEcrans_,
                         ::testing::Values(TCasEcrans{false, "", "CHOIXSERVEUR", "DeconnecteClair"},
                                           TCasEcrans{true, "", "CHOIXSERVEUR", "DeconnecteSombre"},
                                           TCasEcrans{false, "1\t1\t1\t1\tBase Nord\tB-17",
                                                      "PARAMETRESCONNEXION", "ConnecteClair"},
                                           TCasEcrans{true, "1\t1\t1\t1\tBase Nord\tB-17",
                                                      "PARAMETRESCONNEXION", "ConnecteSombre"}),
                         [](const ::testing::TestParamInfo<TCasEcrans>& AInfo) {
                             return AInfo.param.Nom;
                         });

namespace {

// The console's remote-server list, active with the entries given, for one case: emptied and
// turned off again at the end, so that the other cases start without it.
class TListeADistanceActive {
public:
    TListeADistanceActive(IInformationApplication* AInfo,
                          const std::vector<TypeServeurAdministreADistance>& AServeurs)
        : FDossiers(Creer<TDossierSpecial>(AInfo)),
          FParametres(TPersistanceParametresApplicatif::CreateApplication(AInfo, FDossiers.Get())),
          FListe(Creer<TListeServeursAdministresADistance>(FParametres.Get(), nullptr,
                                                           std::span<const uint16_t>{})) {
        Vider();
        for (const TypeServeurAdministreADistance& s : AServeurs)
            FListe->AjouterServeur(s);
        FListe->SetActive(true);
    }
    ~TListeADistanceActive() {
        // The console saved the file since: read anew.
        FListe = Ref<IListeServeursAdministresADistance>(Creer<TListeServeursAdministresADistance>(
            FParametres.Get(), nullptr, std::span<const uint16_t>{}));
        Vider();
        FListe->SetActive(false);
    }

private:
    void Vider() {
        for (const TypeServeurAdministreADistance& s : FListe->GetServeurs())
            FListe->SupprimerServeur(s.Identifiant);
    }

    Ref<IDossierSpecial> FDossiers;
    Ref<IPersistanceParametresApplicatif> FParametres;
    Ref<IListeServeursAdministresADistance> FListe;
};

// The first component of class C under AComposant (itself included), depth first.
template <class C>
C* Chercher(TComponent* AComposant) {
    if (auto* c = dynamic_cast<C*>(AComposant)) return c;
    for (int32_t i = 0; AComposant && i < AComposant->ComponentCount(); ++i)
        if (C* c = Chercher<C>(AComposant->Components(i))) return c;
    return nullptr;
}

} // namespace

// In remote-list mode: the list's entity sits above its server in the bar; its screen lists
// the entry under its banner, and "Administrer" on that line switches the console to the
// server, which connects.
TEST(ConsoleListeServeursADistance_, AdministrerBasculeVersLeServeur) {
    if (essais::DansUnProcessusAPart()) return;
    TApplication vcl(nullptr);
    essais::TModuleLangueEssai langue;
    TGestionMenuConfiguration::DefinirNombreLangues([] { return size_t{1}; });
    const Ref<IInformationApplication> info = InformationConsole();
    essais::TTableServeurSimule table;
    table.Utilisateurs.push_back({"Élodie", "secret"});
    essais::TPiloteServeurSimule pilote(table, TransportSimule::Tcp, "-liste");
    ASSERT_TRUE(pilote.Demarrer());
    TListeADistanceActive liste(info.Get(),
                                {{String(), u"127.0.0.1", static_cast<uint16_t>(pilote.Port()),
                                  u"Lycée Nord", u"Salle serveur"}});
    essais::TLigneEssai ligne({});

    bool parcouru = false;
    TConsoleScenario console(info.Get(), [&](TConsoleScenario& C) {
        TFormePrincipaleDarudEreradu* f = C.Fenetre();
        ASSERT_TRUE(C.Attendre([&] { return C.Serveur() != nullptr && C.Tuile().Presente; }));
        TBarreServeursAdministrables* barre = f->Barre();
        ASSERT_NE(nullptr, barre->TuileSupplementaire());
        auto* entite = dynamic_cast<TEntiteAdministrableListeServeursADistance*>(
            barre->TuileSupplementaire()->Entite());
        ASSERT_NE(nullptr, entite);
        EXPECT_TRUE(f->PanelListeServeurs->Visible());
        barre->SelectionnerTuile(barre->TuileSupplementaire(), true);
        TFrameASListeServeursADistance* ecran = nullptr;
        ASSERT_TRUE(C.Attendre([&] {
            ecran = Chercher<TFrameASListeServeursADistance>(f);
            return f->EntiteActive() == entite && ecran && ecran->Visible() &&
                   !f->ChangementAffichageEnCours();
        })) << (f->EntiteActive() == entite)
            << " " << (ecran != nullptr) << " " << (ecran && ecran->Visible()) << " "
            << f->ChangementAffichageEnCours() << " "
            << (f->ControleNavigation()->AffichageChoisi() != nullptr) << " "
            << (entite->CollectionAffichage()->ObjetAffichageCourant() != nullptr);
        EXPECT_EQ(entite->GetTitre(), f->Caption());
        EXPECT_FALSE(f->BtnVerrou->Visible());
        auto* bandeau = Chercher<TFrameBandeauListeServeursADistance>(f);
        ASSERT_NE(nullptr, bandeau);
        EXPECT_TRUE(bandeau->Visible());
        EXPECT_EQ(u"Gestion des serveurs administrés à distance",
                  bandeau->LabelGestionDesPlannings->Caption());
        TListeSelec* l = ecran->Liste();
        ASSERT_EQ(1, l->NombreLignes());
        EXPECT_EQ(u"Lycée Nord", l->Contenu()->GetTexteCellule(l, 1, 0));
        EXPECT_EQ(IntToStr(pilote.Port()), l->Contenu()->GetTexteCellule(l, 3, 0));
        EXPECT_FALSE(ecran->BtnAdministrer->Enabled());
        l->SetNumerosSelectionnes({0});
        ASSERT_TRUE(ecran->BtnAdministrer->Enabled());
        essais::CapturerEcran("liste");

        TGestionServeurAdministreSignale* serveur = C.Serveur();
        ecran->BtnAdministrer->Click();
        ASSERT_TRUE(C.Attendre([&] {
            return f->EntiteActive() == serveur && C.Tuile().Diode &&
                   f->ControleNavigation()->Enabled() && !Onglets(f).empty();
        })) << C.Tuile().Etat;
        EXPECT_EQ(u"Lycée Nord", serveur->Nom());
        EXPECT_EQ(serveur->GetTitre(), f->Caption());
        essais::CapturerEcran("serveur");
        parcouru = true;
    });
    console.Execute();
    EXPECT_TRUE(parcouru);
    EXPECT_EQ(0, plateforme::CodeSortieProcessus());
    pilote.Tuer();
}
