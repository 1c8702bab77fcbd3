// The administered-server entity against the simulated server, over a pipe (a server of this
// machine) and over TCP loopback (a remote one): its state told in order as the server comes,
// goes and comes back on the clock of its reconnection, the server's notifications, the stop
// of its application, and a remote server the console may not administer.

#include "administration/servers/FabriquesConnecteursServicesCommunication.h"
#include "administration/servers/GestionASMessagesServeur.h"
#include "administration/servers/OptionsServicesServeurAdministre.h"
#include "administration/servers/ServicesWindowsServeurAdministre.h"
#include "application/ImplInformationApplicationCommuneKorva.h"
#include "communication/I_Interlocuteur.h"
#include "foundation/declarations/ServiceAdministrationApplicatifServeur.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Controles.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/communication/EssaisCommunication.h"
#include "tests/peers/PiloteServeurSimule.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace essais_serveurs;
using essais::TransportSimule;

namespace {

std::string NomTransport(const ::testing::TestParamInfo<TransportSimule>& AInfo) {
    return AInfo.param == TransportSimule::Tube ? "Tube" : "Tcp";
}

const char* const KGuidProgression = "{6B1C2F0E-5A4D-4B3C-9E2F-1A0B9C8D7E6F}";
const char* const KGuidInconnu = "{00000000-1111-2222-3333-444444444444}";

} // namespace

class ServeurAdministreSignale_ : public ::testing::TestWithParam<TransportSimule> {
protected:
    void SetUp() override {
        OptionsServicesServeurAdministre::DeclarerInterfaces();
        // The calls of these tests go without a log-in: every service under the fixed key.
        for (const auto& [guid, options] :
             essais::SousCleFixe(OptionsServicesServeurAdministre::Options()))
            options_.push_back(std::make_unique<essais::TOptionsDeclarees>(guid, options));
        ServicesWindowsServeurAdministre::Services().ServiceEstInstalle = [](const String&) {
            return false;
        };
    }
    void TearDown() override {
        if (serveur_) serveur_->Liberer();
        serveur_ = nullptr;
        pair_.reset();
        banc_.reset();
        ServicesWindowsServeurAdministre::Services() = {};
        options_.clear();
    }

    // Starts the peer from the table (its services under the fixed key) and makes the entity
    // for it, a local one over the pipe, a remote one over TCP.
    void Demarrer(essais::TTableServeurSimule ATable = {}) {
        ATable.Authentification = "aucune";
        ATable.ServicesSousCleFixe = true;
        pair_ = std::make_unique<essais::TPiloteServeurSimule>(std::move(ATable), GetParam());
        ASSERT_TRUE(pair_->Demarrer());
        Ref<IFabriqueConnecteursServicesCommunication> fabrique;
        if (GetParam() == TransportSimule::Tube)
            fabrique = Ref<IFabriqueConnecteursServicesCommunication>(
                Creer<TFabriqueConnecteursClientsTubesNommes>(pair_->NomTube()));
        else
            fabrique = Ref<IFabriqueConnecteursServicesCommunication>(
                Creer<TFabriqueConnecteursClientsSockets>(pair_->AdresseTcp()));
        serveur_ = Creer<TServeurEssai>(
            fabrique.Get(), banc_->Verrou.Get(), banc_->Gestion.Get(), nullptr,
            banc_->Attente.Get(),
            InformationApplicationCommuneKorva::CreerInformationConsole().Get());
        serveur_->GetAbonnesGestionServeurAdministre()->Abonner(
            Ref<IAbonneGestionServeurAdministre>(abonne_.Get()), false);
    }

    bool Connecte() { return serveur_->InterlocuteurServeur() != nullptr; }
    bool AttendreQue(const std::function<bool()>& ACondition,
                     std::chrono::milliseconds ADelai = std::chrono::seconds(20)) {
        return banc_->AttendreQue(ACondition, ADelai);
    }
    // The state notice of a connected or disconnected server on this transport.
    std::string NoteEtat(bool AConnecte) const {
        const char* service = GetParam() == TransportSimule::Tube ? "1" : "0";
        return std::string("etat ") + (AConnecte ? "1" : "0") + "/" + service + "/0";
    }

    essais::THorlogeEssai horloge_;
    std::vector<std::unique_ptr<essais::TOptionsDeclarees>> options_;
    std::unique_ptr<TBancServeurs> banc_ = std::make_unique<TBancServeurs>();
    std::unique_ptr<essais::TPiloteServeurSimule> pair_;
    Ref<TAbonneEssai> abonne_{Creer<TAbonneEssai>()};
    TServeurEssai* serveur_ = nullptr;
};

// Connected, lost when the server is killed, connected again once the server is back and the
// next attempt is due on the clock: each change told once, in order, the lock told too.
TEST_P(ServeurAdministreSignale_, EtatsNotifiesDansLOrdreEtReconnexion) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    ASSERT_TRUE(AttendreQue([&] { return Connecte(); }));
    EXPECT_EQ(GetParam() == TransportSimule::Tube ? 3 : 2, serveur_->GetGenreEntite());
    EXPECT_TRUE(serveur_->EstServiceRecense(IServiceAdministrationApplicatifServeur::IID));

    pair_->Tuer();
    ASSERT_TRUE(AttendreQue([&] { return !Connecte(); }));
    EXPECT_FALSE(serveur_->ServiceActualisationActif());
    ASSERT_TRUE(pair_->Demarrer());
    // The server is back, but the next attempt is not due yet.
    EXPECT_FALSE(AttendreQue([&] { return Connecte(); }, std::chrono::milliseconds(300)));
    horloge_.Avancer(KDelaiReconnexion);
    ASSERT_TRUE(AttendreQue([&] { return Connecte(); }));
    serveur_->GetEtat();

    EXPECT_EQ((std::vector<std::string>{NoteEtat(true), NoteEtat(false), NoteEtat(true)}),
              abonne_->Notes);
    EXPECT_EQ((std::vector<bool>{true, false, true}), banc_->Verrou->Connexions);
}

// The labels the server notifies become the entity's, told once; the same again, nobody.
TEST_P(ServeurAdministreSignale_, LibellesNotifiesParLeServeur) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    ASSERT_TRUE(AttendreQue([&] { return Connecte(); }));
    abonne_->Notes.clear();
    ASSERT_EQ("ok", pair_->Commander("libelles Lycée Jean Moulin\tBâtiment B"));
    ASSERT_TRUE(AttendreQue([&] { return !abonne_->Notes.empty(); }));
    EXPECT_EQ(u"Lycée Jean Moulin", serveur_->Nom());
    EXPECT_EQ(u"Bâtiment B", serveur_->Descriptif());
    ASSERT_EQ("ok", pair_->Commander("libelles Lycée Jean Moulin\tBâtiment B"));
    ASSERT_EQ("ok", pair_->Commander("libelles Lycée Jean Moulin\tBâtiment C"));
    ASSERT_TRUE(AttendreQue([&] { return abonne_->Notes.size() >= 2; }));
    EXPECT_EQ((std::vector<std::string>{"libelles Lyc?e Jean Moulin|B?timent B",
                                        "libelles Lyc?e Jean Moulin|B?timent C"}),
              abonne_->Notes);
}

// The labels typed in the form go to the server, which notifies them back: they become the
// entity's then.
TEST_P(ServeurAdministreSignale_, ModificationDesLibelles) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    ASSERT_TRUE(AttendreQue([&] { return Connecte(); }));
    serveur_->SetAuthentificationNecessaire(false);
    TGestionServeurAdministreSignale::ServicesConsole().SaisirLibelles = [](String& ANom,
                                                                            String& ADescriptif) {
        ANom = u"Collège Victor Hugo";
        ADescriptif = u"Salle serveur";
        return true;
    };
    serveur_->ModifierLibelles();
    ASSERT_TRUE(AttendreQue([&] { return serveur_->Nom() == u"Collège Victor Hugo"; }));
    EXPECT_EQ(u"Salle serveur", serveur_->Descriptif());
    EXPECT_EQ("Collège Victor Hugo", pair_->Etat()["nom"]);
    EXPECT_TRUE(banc_->Boites.empty());
}

// A progress window by its GUID, shown while the entity's refresh runs; a GUID the entity
// does not know changes nothing; the window goes with the server.
TEST_P(ServeurAdministreSignale_, NotificationsDeProgression) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    ASSERT_TRUE(AttendreQue([&] { return Connecte(); }));
    const std::string guid = KGuidProgression;
    for (const std::string& ligne :
         {"progression instancier " + guid + " Sauvegarde de la base",
          "progression max " + guid + " 40", "progression valeur " + guid + " 12",
          "progression info " + guid + " fichier 3",
          "progression valeur " + std::string(KGuidInconnu) + " 30",
          "progression afficher " + guid})
        ASSERT_EQ("ok", pair_->Commander(ligne)) << ligne;
    ASSERT_TRUE(AttendreQue([&] { return serveur_->ProgressionAffichee(); }));
    ASSERT_EQ(1u, banc_->Progressions.size());
    const TProgressionEssai& p = *banc_->Progressions[0];
    EXPECT_EQ(u"Sauvegarde de la base", p.Titre);
    EXPECT_EQ(12, p.Valeur);
    EXPECT_EQ(40, p.Max);
    EXPECT_EQ(u"fichier 3", p.Texte);

    ASSERT_EQ("ok", pair_->Commander("progression masquer " + guid));
    ASSERT_TRUE(AttendreQue([&] { return !serveur_->ProgressionAffichee(); }));
    ASSERT_EQ("ok", pair_->Commander("progression afficher " + guid));
    ASSERT_TRUE(AttendreQue([&] { return serveur_->ProgressionAffichee(); }));
    pair_->Tuer();
    ASSERT_TRUE(AttendreQue([&] { return !Connecte(); }));
    EXPECT_FALSE(serveur_->ProgressionAffichee());
}

// The server may not stop the console for an update: refused and journalled.
TEST_P(ServeurAdministreSignale_, ArretPourMajDuServeurRefuse) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    ASSERT_TRUE(AttendreQue([&] { return Connecte(); }));
    ASSERT_EQ("ok", pair_->Commander("arretmaj"));
    ASSERT_TRUE(AttendreQue([&] { return !banc_->Journal->Lignes.empty(); }));
    EXPECT_EQ(0, banc_->Terminaisons);
    EXPECT_TRUE(Connecte());
}

// A stop that goes through ends the server and locks the console (a refused one is shown:
// TestGestionServeurAdministre).
TEST_P(ServeurAdministreSignale_, ArretApplication) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    ASSERT_TRUE(AttendreQue([&] { return Connecte(); }));
    serveur_->ArreterApplication();
    EXPECT_TRUE(pair_->ArreteParLaConsole());
    EXPECT_EQ((std::vector<bool>{true}), banc_->Verrou->Etats);
    EXPECT_TRUE(banc_->Boites.empty());
    EXPECT_TRUE(AttendreQue([&] { return !Connecte(); }));
}

// A message the server sends while it is the one on screen reaches the box, its HTML made
// safe, once no blocking wait runs.
TEST_P(ServeurAdministreSignale_, MessageDuServeurAffiche) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    ASSERT_TRUE(AttendreQue([&] { return Connecte(); }));
    std::unique_ptr<TWinControl> onglets = std::make_unique<TWinControl>(nullptr);
    serveur_->SetControleAffichage(onglets.get());
    ASSERT_EQ("ok", pair_->Commander("message Arrêt à <a href=\"http://x\">18 h</a>\tServeur\t1"));
    // The tests' waits are blocking ones, which hold the boxes back: the message waits in
    // its queue for a refresh after them.
    ASSERT_TRUE(AttendreQue(
        [&] { return serveur_->GetObjet<TGestionASMessages>()->NombreMessages() == 1; }));
    EXPECT_TRUE(banc_->Boites.empty());
    horloge_.Avancer(10000); // the refresh's period
    banc_->Tourner();
    EXPECT_EQ((std::vector<String>{u"Arrêt à 18 h"}), banc_->Boites);
    serveur_->SetControleAffichage(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Transports, ServeurAdministreSignale_,
                         ::testing::Values(TransportSimule::Tube, TransportSimule::Tcp),
                         NomTransport);

// A remote server of another version: refused with the reason kept for the hint, again at
// each attempt.
TEST(ServeurAdministreSignaleIncompatible_, ServeurDistantRefuse) {
    OptionsServicesServeurAdministre::DeclarerInterfaces();
    essais::THorlogeEssai horloge;
    TBancServeurs banc;
    Ref<IInformationApplication> console =
        InformationApplicationCommuneKorva::CreerInformationConsole();
    TypeVersion autre = console->GetVersion();
    autre.Numeros.resize(4);
    ++autre.Numeros[1];
    essais::TTableServeurSimule table;
    table.Authentification = "aucune";
    table.Lignes.push_back(
        "application " + plateforme::EnUtf8(console->GetNomModule()) + "\t" +
        std::to_string(console->GetProduit()) + "\t" + std::to_string(GAI_ServeurHttp) + "\t" +
        plateforme::EnUtf8(autre.EnChaine()) + "\t" + std::to_string(console->GetPlateforme()) +
        "\t" + std::to_string(console->GetPays()));
    essais::TPiloteServeurSimule pair(table, TransportSimule::Tcp);
    ASSERT_TRUE(pair.Demarrer());
    Ref<IFabriqueConnecteursServicesCommunication> fabrique(
        Creer<TFabriqueConnecteursClientsSockets>(pair.AdresseTcp()));
    Ref<TAbonneEssai> abonne(Creer<TAbonneEssai>());
    auto* serveur = Creer<TServeurEssai>(fabrique.Get(), banc.Verrou.Get(), banc.Gestion.Get(),
                                         nullptr, banc.Attente.Get(), console.Get());
    serveur->GetAbonnesGestionServeurAdministre()->Abonner(
        Ref<IAbonneGestionServeurAdministre>(abonne.Get()), false);
    ASSERT_TRUE(banc.AttendreQue([&] { return !serveur->DerniereErreur().empty(); }));
    const String erreur = serveur->DerniereErreur();
    EXPECT_NE(String::npos, erreur.find(u"ne peut pas administrer à distance"))
        << plateforme::EnUtf8(erreur);
    EXPECT_NE(String::npos, erreur.find(u"Les deux applications sont incompatibles."));
    EXPECT_EQ(String::npos, erreur.find(u"pays de distribution"));
    EXPECT_EQ(nullptr, serveur->InterlocuteurServeur());

    // The channel goes; the next attempt, due on the clock, is refused again.
    ASSERT_TRUE(banc.AttendreQue([&] { return !serveur->EstEnCommunication(); }));
    serveur->SetDerniereErreur(String());
    horloge.Avancer(KDelaiReconnexion);
    ASSERT_TRUE(banc.AttendreQue([&] { return !serveur->DerniereErreur().empty(); }));
    EXPECT_EQ(erreur, serveur->DerniereErreur());
    EXPECT_EQ(nullptr, serveur->InterlocuteurServeur());
    EXPECT_TRUE(abonne->Notes.empty());
    serveur->Liberer();
}
