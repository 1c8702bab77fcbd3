// The automatic-update screen of the HTTP server entity against the simulated server: the
// screen shows the server's settings, a change reaches SetParam and the next refresh shows
// what the server kept; the operations answered by the screen itself never reach the server,
// the others reach it in the interface's order; a server without the service gets no screen.

#include "administration/screens/Frame_ConfigMajAS.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtCheckBoxGroupBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/maj/IntfClientSvcMaj.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "application/I_MessageSimple.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Themes.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/administration/screens/EssaisEcransServeurHttp.h"
#include "tests/administration/servers/EssaisServeurHttpSimule.h"
#include "tests/peers/PiloteServeurSimule.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string U8(const String& A) {
    return plateforme::EnUtf8(A);
}

// Splits on commas and keeps empty fields, so "a,,b" gives "a", "" and "b", and "a," gives "a" and
// "". Empty text gives an empty list rather than one empty field, which lets a call log with
// nothing in it count as zero calls.
std::vector<std::string> Champs(const std::string& ATexte) {
    std::vector<std::string> r;
    size_t debut = 0;
    while (!ATexte.empty() && debut <= ATexte.size()) {
        // Without a further comma, find returns npos; the minimum brings it back to the end of the
        // text. The last field is then cut there, and debut lands one past the size, which ends
        // the loop.
        const size_t fin = std::min(ATexte.find(',', debut), ATexte.size());
        r.push_back(ATexte.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return r;
}

// The boxes asked of the message facade; the questions answered from a list (No after it).
class TBoitesMaj : public TObjetInterfacable, public virtual IGestionMessageSimple {
public:
    TBoitesMaj() : TObjetInterfacable(true) {}
    int32_t AfficherMessage(bool, const String& ATexte, const String&, TypeMessageSimple AGenre,
                            TypeBoutonsMessageSimple ABoutons, TControl*, bool, bool,
                            TypeMiseEnAttenteMessage, TypeOptionsMessageSimple) override {
        Textes.push_back(U8(ATexte));
        // A box that is not a question returns before the list is touched, so it never uses up an
        // answer meant for a later question.
        if (!I_MessageSimple::EstUneQuestion(AGenre, ABoutons)) return 1;
        if (Reponses.empty()) return 7;
        const int32_t r = Reponses.front();
        Reponses.erase(Reponses.begin());
        return r;
    }
    int32_t AfficherMessageAvecDelai(const String&, const String&, int32_t, TypeMessageSimple,
                                     TypeBoutonsMessageSimple, bool, TypeMiseEnAttenteMessage,
                                     TypeOptionsMessageSimple) override {
        // Timed boxes leave no trace in Textes and take no answer from Reponses.
        return 0;
    }
    int32_t GetModeGestion() override { return 1; }
    std::vector<std::string> Textes;
    std::vector<int32_t> Reponses;
};

// A test calls Demarrer with the server's starting state, then Ouvrir to make the screen, and
// compares the controls with what the server reports through Etat and Appels. The two steps are
// apart so that a test can change the theme or expect the creation to fail in between. Both use
// fatal assertions, which only leave the helper itself, hence the ASSERT_NO_FATAL_FAILURE around
// their calls.
class ConfigMajServeurSimule : public ::testing::Test {
protected:
    void Demarrer(const std::vector<std::string>& ALignes) {
        // The command lines go in with the connection, so the simulated server already has its
        // settings when the screen first reads them.
        ASSERT_NO_FATAL_FAILURE(http.Connecter(essais::TransportSimule::Tube, ALignes));
        app = Creer<TApplication>(nullptr);
        fiche = Creer<TForm>(app, CreateNew);
        fiche->SetBounds(0, 0, 560, 260);
        fiche->SetColor(KtJeuxCouleurs::CouleurFond());
        instanciateur =
            Ref<TInstanciateurConfigMajAS>(Creer<TInstanciateurConfigMajAS>(http.Entite));
        boites = Ref<TBoitesMaj>(Creer<TBoitesMaj>());
        // On top of the handlers already there, or as the only one.
        pile = TSingletonDictionnaireExtensions::Get<IPileGestionMessageSimple>(true);
        if (pile) {
            pile->Empiler(boites.Get());
        } else {
            pile = Ref<IPileGestionMessageSimple>(Creer<TPileGestionMessageSimple>(boites.Get()));
            TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                                pile.Get());
            // Tells TearDown which way to undo this: a stack registered here is removed as an
            // extension, while one that was already there only loses the handler pushed on it.
            pileAjoutee = true;
        }
    }
    void Ouvrir() {
        vue = dynamic_cast<TFrameConfigMajAS*>(instanciateur->CreerFrame(fiche));
        ASSERT_NE(nullptr, vue);
        vue->SetParent(fiche);
        fiche->Show();
        // Handles the messages pending after Show, so that the checks see the screen once its
        // opening work has run.
        app->ProcessMessages();
    }
    // Runs after a failed Demarrer or Ouvrir too, hence the tests on the pointers. The order
    // undoes the construction: the message handler first, the form before its application, then
    // the instantiator made on the entity before the connection is closed, and the bench last,
    // since the connection was built on it.
    void TearDown() override {
        if (pileAjoutee)
            TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        else if (pile)
            pile->Depiler();
        if (fiche) fiche->Free();
        FreeAndNil(app);
        instanciateur = nullptr;
        http.Deconnecter();
        banc.reset();
        theme.Restaurer();
    }
    // Asks the server again at each call, so a comparison sees its state at that moment and not a
    // copy taken earlier.
    std::string Etat(const std::string& ANom) { return http.Serveur->Etat()[ANom]; }
    // The log of the calls received, oldest first. It keeps growing during a test, opening calls
    // included, so tests look at its last entry or at what follows a size noted before.
    std::vector<std::string> Appels() { return Champs(Etat("majappels")); }
    void Commander(const std::string& ALigne) { ASSERT_EQ("ok", http.Serveur->Commander(ALigne)); }
    essais_ecrans::TGardeTheme theme;
    // Must stay declared before http: members are initialised in declaration order, and http is
    // built from *banc.
    std::unique_ptr<essais_serveurs::TBancServeurs> banc =
        std::make_unique<essais_serveurs::TBancServeurs>();
    essais_serveurs::TServeurHttpSimuleConnecte http{*banc};
    Ref<TInstanciateurConfigMajAS> instanciateur;
    Ref<TBoitesMaj> boites;
    Ref<IPileGestionMessageSimple> pile;
    bool pileAjoutee = false;
    TApplication* app = nullptr;
    TForm* fiche = nullptr;
    TFrameConfigMajAS* vue = nullptr;
};

// Follows a setting both ways: from the screen to the server when a box is unticked, then from the
// server to the screen through the entity's refresh.
TEST_F(ConfigMajServeurSimule, LeReglageVaAuServeurEtLeServeurEstRelu) {
    // The time is in minutes since midnight: 450 is 7 x 60 + 30, shown as 07h30 below, and the
    // later 600 is shown as 10h00.
    ASSERT_NO_FATAL_FAILURE(Demarrer({"maj param auto,heurefixe 450 0", "maj connecte 1"}));
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    // Read, then the inherited frame's start: the wait, the download service's reach.
    EXPECT_EQ((std::vector<std::string>{"GetInformations", "AttendreConnexionServiceMaj",
                                        "ServiceTelechargementAccessible"}),
              Appels());
    EXPECT_FALSE(vue->VueComplete());
    EXPECT_TRUE(vue->PanelMajHeureFixe->Visible());
    // With auto and heurefixe both set, the simple view offers the fixed-time panel in place of
    // the single check box, which appears when no option is set.
    EXPECT_FALSE(vue->cbMajDesQuePossible->Visible());
    EXPECT_FALSE(vue->gbMajAutomatique->Visible());
    EXPECT_TRUE(vue->cbMajHeureFixe->Checked());
    EXPECT_EQ(u"07h30", vue->edHeureMaj->Caption());
    EXPECT_TRUE(vue->edHeureMaj->Enabled());
    // Connected and on the internet, simple view: no state line.
    EXPECT_FALSE(vue->LabelConnecte->Visible());
    essais::CapturerEcran("heurefixe");

    // Changing the box from code runs its handler, so SetParam has already reached the server when
    // the next line reads the log.
    vue->cbMajHeureFixe->SetChecked(false);
    EXPECT_EQ("SetParam", Appels().back());
    // Unticking removes auto alone. The heurefixe option and the time of 450 stay on the server,
    // although the time field is now disabled.
    EXPECT_EQ("heurefixe", Etat("majoptions"));
    EXPECT_EQ("450", Etat("majheure"));
    EXPECT_FALSE(vue->edHeureMaj->Enabled());

    // What the server keeps shows at the next pass of the entity's refresh.
    Commander("maj param auto,heurefixe,derniere 600 1");
    http.Entite->ServiceActualisation()->Actualiser(false);
    // The last call was SetParam until here, so this shows that the refresh read the server again
    // instead of redrawing known values.
    EXPECT_EQ("GetInformations", Appels().back());
    EXPECT_TRUE(vue->cbMajHeureFixe->Checked());
    EXPECT_EQ(u"10h00", vue->edHeureMaj->Caption());
    // The command added derniere and turned the last field from 0 to 1; after the refresh the
    // start-up box is shown and ticked.
    EXPECT_TRUE(vue->cbMajDemarrage->Visible());
    EXPECT_TRUE(vue->cbMajDemarrage->Checked());
    const Ref<IInformationApplication> info = vue->GetInformationApplication();
    ASSERT_TRUE(info);
    EXPECT_EQ(u"Mettre à jour à chaque démarrage de " + info->GetNomProduit(),
              vue->cbMajDemarrage->Caption());

    // A refresh that fails is the refresh service's to ignore; the screen stays.
    Commander("panne GetInformations Coupure");
    // The failure must not come out of this call, since an exception here would fail the test. The
    // caption checked next is the one from the refresh before.
    http.Entite->ServiceActualisation()->Actualiser(false);
    EXPECT_EQ(u"10h00", vue->edHeureMaj->Caption());
}

// Each of the 28 operations of the low-level client, in the interface's order: the server's
// method it calls, or none for those the screen answers itself.
struct TOperationMaj {
    // Used only in the trace of a failure, to tell which operation of the table it belongs to.
    int Rang;
    const char* Methode;
    std::function<void(IClientBasNiveauSvcMaj&)> Appel;
};

TEST_F(ConfigMajServeurSimule, OperationsTransmisesOuRepondues) {
    ASSERT_NO_FATAL_FAILURE(
        Demarrer({"maj param auto 0 0", "maj derniere 9.2.1", "maj disponible 1", "maj autres 2",
                  "maj arret 0 Une saisie est en cours."}));
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    // The calls go through the interface, as a user of the low-level client makes them, and not
    // through the frame's own type.
    IClientBasNiveauSvcMaj& c = *vue;
    const TypeVersion v = TypeVersion::Create({9, 2, 1});
    const std::vector<String> categories = {u"HIST"};
    // The entries run in this order on one screen and one server, and some rely on it: 6 expects
    // no latest version because 7 has yet to set it, and 2 reads the time of 0 before 3 changes it
    // to 75. The server's method does not always have the operation's name, as in 7, 11, 22 and
    // 25.
    const std::vector<TOperationMaj> operations = {
        {1, "",
         [&](IClientBasNiveauSvcMaj& o) {
             // Compares addresses: the screen must hand out the entity's own object, not an equal
             // one.
             EXPECT_EQ(http.Entite->InformationApplication(), o.GetInformationApplication().Get());
         }},
        {2, "", [](IClientBasNiveauSvcMaj& o) { EXPECT_EQ(0, o.GetParam().HeureMaj); }},
        {3, "SetParam",
         [](IClientBasNiveauSvcMaj& o) {
             o.SetParam({{osmMajAutomatique, osmMajHeureFixe}, 75, true});
             // Since SetParam must be the only new call in the log, this also shows that the
             // screen answers with the new value without reading the server again.
             EXPECT_EQ(75, o.GetParam().HeureMaj);
         }},
        {4, "", [](IClientBasNiveauSvcMaj& o) { EXPECT_TRUE(o.EstPretAServir()); }},
        {5, "", [](IClientBasNiveauSvcMaj& o) { EXPECT_FALSE(o.EstLanceAvecMaj()); }},
        {6, "",
         [](IClientBasNiveauSvcMaj& o) { EXPECT_TRUE(o.GetDerniereVersion().Numeros.empty()); }},
        {7, "SetMeilleureVersion",
         [&](IClientBasNiveauSvcMaj& o) {
             o.SetDerniereVersion(v);
             EXPECT_EQ(v, o.GetDerniereVersion());
         }},
        {8, "", [](IClientBasNiveauSvcMaj& o) { EXPECT_FALSE(o.GetMajProgrammeeAutorisee()); }},
        {9, "", [](IClientBasNiveauSvcMaj& o) { o.SetMajProgrammeeAutorisee(true); }},
        {10, "", [](IClientBasNiveauSvcMaj& o) { EXPECT_FALSE(o.ArretPourMajEnCours()); }},
        {11, "ChercherDerniereVersionEx",
         [&](IClientBasNiveauSvcMaj& o) { EXPECT_EQ(v, o.ChercherDerniereVersion(true)); }},
        {12, "VersionDisponible",
         [&](IClientBasNiveauSvcMaj& o) { EXPECT_TRUE(o.VersionDisponible(v)); }},
        {13, "TelechargerVersion", [&](IClientBasNiveauSvcMaj& o) { o.TelechargerVersion(v); }},
        {14, "NombreAutresClientsDeMemeExecutable",
         [](IClientBasNiveauSvcMaj& o) { EXPECT_EQ(2, o.NombreAutresClientsDeMemeExecutable()); }},
        {15, "InstallerVersion", [&](IClientBasNiveauSvcMaj& o) { o.InstallerVersion(v); }},
        {16, "ServiceTelechargementAccessible",
         [](IClientBasNiveauSvcMaj& o) { EXPECT_TRUE(o.ServiceTelechargementAccessible()); }},
        {17, "DroitDEcrireDans",
         [](IClientBasNiveauSvcMaj& o) {
             // Once the escapes are resolved, the path is \\serveur\partage, a network share.
             EXPECT_TRUE(o.DroitDEcrireDans(u"\\\\serveur\\partage"));
         }},
        {18, "GetJournal",
         [&](IClientBasNiveauSvcMaj& o) { EXPECT_EQ(u"", o.GetJournal(categories, 0)); }},
        {19, "", [&](IClientBasNiveauSvcMaj& o) { EXPECT_FALSE(o.InstallerVersionAEchoue(v, 5)); }},
        {20, "", [&](IClientBasNiveauSvcMaj& o) { EXPECT_EQ(u"", o.LaVersionEstInstallee(v)); }},
        {21, "", [&](IClientBasNiveauSvcMaj& o) { EXPECT_EQ(u"", o.InstallerVersionMajeure(v)); }},
        {22, "ArretPossiblePourDemandeMaj",
         [](IClientBasNiveauSvcMaj& o) {
             String raison;
             EXPECT_FALSE(o.ArretPossiblePourMaj(raison));
             // The reason is the text given to "maj arret 0" at the start, carried back through
             // the reference parameter along with the refusal.
             EXPECT_EQ(u"Une saisie est en cours.", raison);
         }},
        {23, "", [](IClientBasNiveauSvcMaj& o) { o.Demarrer(); }},
        {24, "", [](IClientBasNiveauSvcMaj& o) { o.Arreter(); }},
        {25, "AttendreConnexionServiceMaj",
         [](IClientBasNiveauSvcMaj& o) { o.AttendrePretAServir(); }},
        {26, "MajProgrammee",
         [](IClientBasNiveauSvcMaj& o) {
             // The product and the delay's nature start at values other than those expected, so
             // the checks show that the call wrote them even though it returns false.
             TypeProduitKorvaTessaline produit = PKT_Aucun;
             TypeGenreApplicationKorva genre{};
             TypeVersion version;
             int32_t secondes = -1;
             TypeNatureDelaiAvantMaj nature = ndmDelaiLong;
             EXPECT_FALSE(o.MajProgrammee(produit, genre, version, secondes, nature));
             EXPECT_EQ(PKT_Vellary, produit);
             EXPECT_EQ(ndmDelaiCourt, nature);
         }},
        {27, "", [](IClientBasNiveauSvcMaj& o) { o.Abonner(nullptr); }},
        {28, "", [](IClientBasNiveauSvcMaj& o) { o.Desabonner(nullptr); }},
    };
    for (const TOperationMaj& op : operations) {
        SCOPED_TRACE(op.Rang);
        const size_t avant = Appels().size();
        op.Appel(c);
        const std::vector<std::string> apres = Appels();
        // Fatal because the range built next starts at position avant; with a shorter log it would
        // begin past the end.
        ASSERT_GE(apres.size(), avant);
        // Keeps only what this operation added: with 3 calls before and 4 after, it holds the
        // fourth alone.
        const std::vector<std::string> nouveaux(apres.begin() + static_cast<ptrdiff_t>(avant),
                                                apres.end());
        // The whole list is compared, so a second, unexpected call fails as much as a missing one.
        // An operation without a method name must leave the log as it was.
        if (*op.Methode)
            EXPECT_EQ(std::vector<std::string>{op.Methode}, nouveaux);
        else
            EXPECT_TRUE(nouveaux.empty());
    }
    // The log only holds method names; these checks show that the arguments arrived as well. The
    // versions come from operations 13, 15 and 7, the options from operation 3.
    EXPECT_EQ("9.2.1", Etat("majtelecharge"));
    EXPECT_EQ("9.2.1", Etat("majinstalle"));
    EXPECT_EQ("9.2.1", Etat("majmeilleure"));
    EXPECT_EQ("auto,heurefixe", Etat("majoptions"));
}

// The search the user asks for, on the server: a newer latest version, already downloaded,
// is installed there once the user says yes.
TEST_F(ConfigMajServeurSimule, RechercheEtInstallationSurLeServeur) {
    ASSERT_NO_FATAL_FAILURE(
        Demarrer({"maj param auto,derniere 0 0", "maj derniere 999.0.0", "maj disponible 1"}));
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    // Latest-version mode: the search button shows even without a known version.
    EXPECT_TRUE(vue->btnRechercherMaj->Visible());
    EXPECT_TRUE(vue->btnRechercherMaj->Enabled());
    // Set before the click, because the question is asked and answered while Click runs. 6 is the
    // yes and 7, below, the no.
    boites->Reponses = {6};
    vue->btnRechercherMaj->Click();
    EXPECT_EQ((std::vector<std::string>{
                  "Une version plus récente est disponible. Voulez-vous l'installer ?"}),
              boites->Textes);
    EXPECT_EQ("999.0.0", Etat("majmeilleure"));
    // "maj disponible 1" makes the version already present on the server, so the screen goes
    // straight to the installation.
    EXPECT_EQ("", Etat("majtelecharge"));
    EXPECT_EQ("999.0.0", Etat("majinstalle"));
    // The newer version is announced under the settings.
    EXPECT_NE(u"", vue->LabelMeilleureVersion->Caption());
    essais::CapturerEcran("versionrecente");

    // Refused: nothing more is installed.
    boites->Textes.clear();
    boites->Reponses = {7};
    vue->btnRechercherMaj->Click();
    // Exactly one box: the question is asked again, and the refusal brings no further message.
    EXPECT_EQ(1u, boites->Textes.size());
    EXPECT_EQ("999.0.0", Etat("majinstalle"));
}

// A server that is not connected to its update service: the red line and both buttons off.
TEST_F(ConfigMajServeurSimule, ServeurSansServiceDeMiseAJourConnecte) {
    ASSERT_NO_FATAL_FAILURE(Demarrer({"maj param - 0 0", "maj connecte 0", "maj meilleure 1.0"}));
    essais_ecrans::ChargerThemeSombre();
    // Demarrer coloured the form from the theme in force at that time; the colour has to be taken
    // again once the dark one is loaded.
    fiche->SetColor(KtJeuxCouleurs::CouleurFond());
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    EXPECT_TRUE(vue->LabelConnecte->Visible());
    const Ref<IInformationApplication> info = vue->GetInformationApplication();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetNomProduit() + u" ne parvient pas à accéder au service de mise à jour.",
              vue->LabelConnecte->Caption());
    EXPECT_FALSE(vue->btnRechercherMaj->Enabled());
    EXPECT_FALSE(vue->btnJournal->Enabled());
    // Options {} in the simple view: the one check box, unchecked; checking it sends
    // {osmMajAutomatique}.
    EXPECT_TRUE(vue->cbMajDesQuePossible->Visible());
    EXPECT_EQ(u"Activer la mise à jour automatique", vue->cbMajDesQuePossible->Caption());
    EXPECT_FALSE(vue->cbMajDesQuePossible->Checked());
    EXPECT_FALSE(vue->PanelMajHeureFixe->Visible());
    EXPECT_FALSE(vue->cbMajDemarrage->Visible());
    essais::CapturerEcran("nonconnecte-sombre");
    vue->cbMajDesQuePossible->SetChecked(true);
    EXPECT_EQ("auto", Etat("majoptions"));
}

// Calls the instantiator directly instead of Ouvrir, as the creation is expected to throw and
// there is no screen to show.
TEST_F(ConfigMajServeurSimule, SansLeServiceAucunEcran) {
    ASSERT_NO_FATAL_FAILURE(Demarrer({"maj absent"}));
    const int32_t composants = fiche->ComponentCount();
    EXPECT_THROW(instanciateur->CreerFrame(fiche), Exception);
    // The same count as before the attempt means that the failed creation left no partly built
    // frame among the form's components.
    EXPECT_EQ(composants, fiche->ComponentCount());
}

} // namespace
