#include "CommunProduits/Affichage/base/KtDrawingZone.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/dialogs/KtMerePatience.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "CommunProduits/Affichage/html/KtHtmlContenu.h"
#include "administration/confighttp/InformationProblemeInternet.h"
#include "administration/confighttp/VerificationAccesInternet.h"
#include "application/I_MessageSimple.h"
#include "application/ImplInformationApplication.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/AttenteBloquante.h"
#include "http/client/SessionsClientsHttp.h"
#include "http/client/Type_ConfigClientsHttp.h"
#include "platform/rtl/Exceptions.h"
#include "platform/system/ParametresProcessus.h"
#include "platform/system/RequetesHttp.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Polices.h"
#include "tests/administration/confighttp/SessionsClientsHttpScriptees.h"
#include "tests/support/BoitesNoteesEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"
#include "tests/support/ModaleEssai.h"
#include "tests/support/Outils.h"
#include "tests/support/ServeurHttpEssai.h"
#include "tests/support/SurveillantConfigHttpEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using essais::TSessionsClientsHttpScriptees;
using plateforme::DeUtf8;

// A name that HTML would take for markup.
const char16_t* const kNomApplication = u"Console <b>HTTP</b> & co";

class TInformationNommee : public TInformationApplication {
    KT_CLASSE(TInformationNommee, TInformationApplication)
public:
    TInformationNommee()
        : TInformationApplication(u"VELLARY", u"DARUDERERADUHTTP", TypeVersion::Create({1, 0}),
                                  FRANCE) {}
    String GetLibelleApplication() override { return kNomApplication; }
};
KT_DEFINIR_CLASSE(TInformationNommee, TInformationApplication)

// What a run of the check met: the advice boxes (with the text of their viewer) and the
// progress shown during each test.
struct TypeConstats {
    int Conseils = 0;
    String TexteConseils;
    std::vector<bool> ProgressionVisible;
};

class VerificationAccesInternet_ : public ::testing::Test {
protected:
    void SetUp() override {
        FApp = Creer<TApplication>(nullptr);
        FPolice = InstallerPoliceTessFont();
        Ref<IPileGestionMessageSimple> pile(Creer<TPileGestionMessageSimple>());
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            pile.Get());
        FBoites = std::make_unique<essais::TEcouteBoites>();
        // The process's own description, if any, comes back at the end.
        FInformationAvant = TSingletonDictionnaireExtensions::Get<IInformationApplication>(true);
        if (FInformationAvant)
            TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
        Ref<IInformationApplication> info(Creer<TInformationNommee>());
        TSingletonDictionnaireExtensions::AjouterExtensions({IInformationApplication::IID},
                                                            info.Get());
        plateforme::RemplacerParametres({u"/opt/vellary/admin<http>&.bin"});
        FApp->CreateForm(FPrincipale);
        FPrincipale->SetCaption(u"Console");
        // Off the boxes' way, and with a size a display can show.
        FPrincipale->SetBounds(900, 500, 320, 200);
        FPrincipale->Show();
    }
    void TearDown() override {
        delete FPrincipale;
        plateforme::RetablirParametres();
        TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
        if (FInformationAvant)
            TSingletonDictionnaireExtensions::AjouterExtensions({IInformationApplication::IID},
                                                                FInformationAvant.Get());
        FBoites.reset();
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        if (FPolice) RemoveFontMemResourceEx(FPolice);
        FreeAndNil(FApp);
    }

    // The advice box, when it shows, gets AGeste (after a capture named ACapture, if any).
    void QuandConseils(std::function<void(TKtInformationProblemeInternet*)> AGeste,
                       std::string ACapture = {}) {
        // The capture turns the loop: the idle handler must not take the box twice.
        auto pris = std::make_shared<bool>(false);
        essais::QuandFicheVisible<TKtInformationProblemeInternet>(
            *FApp, [this, AGeste, ACapture, pris](TKtInformationProblemeInternet* ABoite) {
                if (*pris) return;
                *pris = true;
                ++FConstats.Conseils;
                if (auto* vue = dynamic_cast<TKtHTMLViewer*>(ABoite->Contenu()))
                    FConstats.TexteConseils = vue->GetTexteBrut();
                if (!ACapture.empty()) essais::CapturerEcran(ACapture);
                AGeste(ABoite);
            });
    }

    // A click on the advice's link to the configuration, as the user makes it.
    static void CliquerLienConfig(TKtInformationProblemeInternet* ABoite) {
        auto* vue = dynamic_cast<TKtHTMLViewer*>(ABoite->Contenu());
        ASSERT_NE(nullptr, vue);
        TRect lien;
        for (const THtmlContent* n : vue->Document().FlatChildNodes())
            if (n->URL() == KLienConfigHttp && !n->Rects().empty()) lien = n->Rects()[0];
        ASSERT_FALSE(lien.IsEmpty());
        const TPoint p = lien.CenterPoint();
        vue->Zone()->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointVersLParam(p.X, p.Y));
        vue->Zone()->Perform(WM_LBUTTONUP, 0, PointVersLParam(p.X, p.Y));
    }

    // The check run with the loop guarded; counts ASurSucces.
    bool Verifier(ISessionsClientsHttp* ASessions, TypeOptionsVerificationAccesInternet AOptions,
                  int& ASucces) {
        essais::TGardeBoucle garde;
        const bool r = VerificationAccesInternet::VerifierAccesInternet(
            ASessions, FAttente.Get(), AOptions, [&] { ++ASucces; });
        FApp->OnIdle = nullptr;
        EXPECT_FALSE(garde.Declenchee());
        return r;
    }

    // The scripted answer, noting whether the progress form was up meanwhile.
    TSessionsClientsHttpScriptees::TypeReponseTest
    Noter(TypeTabResultatsTestsConfigClientsHttp AResultats) {
        return [this, AResultats = std::move(AResultats)] {
            bool visible = false;
            for (int32_t i = 0; i < Screen->CustomFormCount(); ++i)
                if (auto* f = dynamic_cast<TKtMerePatience*>(Screen->CustomForms(i));
                    f && f->Visible() && f->Titre() == String(RS_TitreConnexionInternet))
                    visible = true;
            FConstats.ProgressionVisible.push_back(visible);
            return AResultats;
        };
    }

    TApplication* FApp = nullptr;
    void* FPolice = nullptr;
    std::unique_ptr<essais::TEcouteBoites> FBoites;
    TForm* FPrincipale = nullptr;
    Ref<IInformationApplication> FInformationAvant;
    Ref<IAttente> FAttente = Ref<IAttente>(Creer<TAttenteBloquante>());
    TypeConstats FConstats;
};

using Scriptees = TSessionsClientsHttpScriptees;

// An https address that reached a server, whatever its status, is access at the first check:
// no advice, no window; the success is told only when asked for, ASurSucces called once.
// An http address alone is not access: the advice shows.
TEST_F(VerificationAccesInternet_, UneAdresseHttpsAtteinteSuffitAuPremierTest) {
    const struct {
        TypeTabResultatsTestsConfigClientsHttp Resultats;
        bool Annoncer;
        bool Acces;
    } cas[] = {
        {Scriptees::Resultats({{u"http://a", etcErreurComm}, {u"https://b", etcErreurServeur}}),
         false, true},
        {Scriptees::Resultats({{u"HTTPS://b", etcSucces}}), true, true},
        {Scriptees::Resultats({{u"http://a", etcSucces}, {u"https://b", etcErreurComm}}), true,
         false},
        {Scriptees::Resultats({{u"https://b", etcAuthProxyNecessaire}}), true, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Resultats.back().UrlTest));
        FBoites->Notees->Boites.clear();
        FConstats = {};
        Ref<Scriptees> sessions(Creer<Scriptees>());
        sessions->Reponses = {
            Noter(Type_ResultatTestConfigClientsHttp::DupliquerTabResultatsTests(c.Resultats))};
        QuandConseils([](TKtInformationProblemeInternet* ABoite) { ABoite->Close(); });
        int succes = 0;
        const TypeOptionsVerificationAccesInternet options =
            c.Annoncer ? TypeOptionsVerificationAccesInternet{ovaiAnnoncerSucces}
                       : TypeOptionsVerificationAccesInternet{};
        EXPECT_EQ(c.Acces, Verifier(sessions.Get(), options, succes));
        EXPECT_EQ(c.Acces ? 1 : 0, succes);
        EXPECT_EQ(c.Acces ? 0 : 1, FConstats.Conseils);
        EXPECT_EQ(std::vector<bool>{true}, FConstats.ProgressionVisible);
        EXPECT_EQ(std::vector<IAttente*>{FAttente.Get()}, sessions->AttentesTests);
        EXPECT_TRUE(sessions->Ouvertures.empty());
        if (c.Acces && c.Annoncer) {
            ASSERT_EQ(1u, FBoites->Notees->Boites.size());
            const essais::TBoiteNotee& b = FBoites->Notees->Boites[0];
            EXPECT_EQ(String(kNomApplication) + u" parvient à accéder à internet.", b.Texte);
            EXPECT_EQ(u"", b.Titre);
            EXPECT_EQ(tmsInformationSimple, b.Genre);
            EXPECT_EQ(bmsValider, b.Boutons);
            EXPECT_TRUE(b.Modal);
        } else {
            EXPECT_TRUE(FBoites->Notees->Boites.empty());
        }
    }
}

// Closing the advice with its button is no access, and nothing else is done.
// The names enter the advice as text, never as markup.
TEST_F(VerificationAccesInternet_, FermerLesConseilsNOuvrePasLaFenetre) {
    Ref<Scriptees> sessions(Creer<Scriptees>());
    sessions->Reponses = {Noter(Scriptees::Resultats({{u"https://b", etcErreurComm}}))};
    QuandConseils(
        [](TKtInformationProblemeInternet* ABoite) {
            EXPECT_FALSE(ABoite->MiseEnAttente());
            ABoite->AppuyerBouton(KtBFermer);
        },
        "conseils");
    int succes = 0;
    EXPECT_FALSE(Verifier(sessions.Get(), {ovaiAnnoncerSucces}, succes));
    EXPECT_EQ(0, succes);
    EXPECT_EQ(1, FConstats.Conseils);
    EXPECT_TRUE(sessions->Ouvertures.empty());
    EXPECT_EQ(1u, sessions->AttentesTests.size());
    EXPECT_TRUE(FBoites->Notees->Boites.empty());
    const String& t = FConstats.TexteConseils;
    EXPECT_NE(String::npos,
              t.find(String(kNomApplication) + u" ne parvient pas à accéder à internet."))
        << plateforme::EnUtf8(t);
    EXPECT_NE(String::npos, t.find(u"ne bloque pas le processus admin<http>&.bin."));
    EXPECT_NE(String::npos, t.find(u"autorise le processus admin<http>&.bin à utiliser"));
    EXPECT_EQ(String::npos, t.find(u"&amp;"));
}

// The link closes the advice and opens the configuration window over the reference form with
// the search at opening; the configuration is then tested again, and any address that failed
// to communicate or needs credentials is no access (no https address is needed then). No
// success is told after the window; no address is handed to the desktop's opener.
TEST_F(VerificationAccesInternet_, LeLienOuvreLaFenetrePuisTesteANouveau) {
    std::vector<String> ouvertes;
    DefinirOuvreurUrl([&](const String& AUrl) {
        ouvertes.push_back(AUrl);
        return true;
    });
    const struct {
        TypeTabResultatsTestsConfigClientsHttp Resultats;
        bool Acces;
    } cas[] = {
        {Scriptees::Resultats({{u"https://b", etcSucces}, {u"http://a", etcErreurServeur}}), true},
        {Scriptees::Resultats({{u"http://a", etcSucces}}), true},
        {Scriptees::Resultats({{u"https://b", etcSucces}, {u"http://a", etcErreurComm}}), false},
        {Scriptees::Resultats({{u"https://b", etcAuthProxyNecessaire}, {u"https://c", etcSucces}}),
         false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Resultats[0].UrlTest) + " " +
                     std::to_string(c.Resultats.size()));
        FConstats = {};
        Ref<Scriptees> sessions(Creer<Scriptees>());
        bool conseilsFermes = false;
        sessions->PendantFiche = [&] { conseilsFermes = FConstats.Conseils == 1; };
        sessions->Reponses = {
            Noter(Scriptees::Resultats({{u"https://b", etcErreurComm}})),
            Noter(Type_ResultatTestConfigClientsHttp::DupliquerTabResultatsTests(c.Resultats))};
        QuandConseils(CliquerLienConfig);
        int succes = 0;
        EXPECT_EQ(c.Acces, Verifier(sessions.Get(), {ovaiAnnoncerSucces}, succes));
        EXPECT_EQ(c.Acces ? 1 : 0, succes);
        ASSERT_EQ(1u, sessions->Ouvertures.size());
        EXPECT_EQ(static_cast<TWinControl*>(FPrincipale), sessions->Ouvertures[0].Owner);
        EXPECT_EQ(FAttente.Get(), sessions->Ouvertures[0].Attente);
        EXPECT_TRUE(sessions->Ouvertures[0].Rechercher);
        EXPECT_TRUE(conseilsFermes);
        EXPECT_EQ((std::vector<bool>{true, true}), FConstats.ProgressionVisible);
        EXPECT_EQ(2u, sessions->AttentesTests.size());
        EXPECT_TRUE(FBoites->Notees->Boites.empty());
    }
    EXPECT_TRUE(ouvertes.empty());
    DefinirOuvreurUrl(nullptr);
}

// A link other than the configuration's is cancelled and leaves the box open; the
// configuration's is cancelled too, and closes the box.
TEST_F(VerificationAccesInternet_, ToutesLesNavigationsSontAnnulees) {
    TKtHTMLViewer* vue = Creer<TKtHTMLViewer>(nullptr);
    auto* boite = Creer<TKtInformationProblemeInternet>(FPrincipale, vue);
    vue->SetHTMLString(u"<a href=\"https://exemple.fr/\">ailleurs</a> <a href=\"confhtml\">x</a> "
                       u"<a href=\"ConfHtml\">la configuration</a>");
    std::vector<THtmlContent*> liens;
    for (THtmlContent* n : vue->Document().FlatChildNodes())
        if (n->CommeInline() != nullptr && n->CommeInline()->FInLineType == hiA) liens.push_back(n);
    ASSERT_EQ(3u, liens.size());
    for (size_t i = 0; i < liens.size(); ++i) {
        bool executer = true;
        boite->AvantNavigation(vue, liens[i], executer);
        EXPECT_FALSE(executer);
        EXPECT_EQ(i == 2, boite->OuvrirConfigHttp());
        EXPECT_EQ(i == 2 ? mrOk : mrNone, boite->ModalResult());
    }
    vue->SetParent(nullptr);
    vue->Free();
    boite->Free();
}

// An exception of a dialog or of the service is shown with its message, and the answer is
// what was established before it: ASurSucces runs only with a True answer.
TEST_F(VerificationAccesInternet_, UneExceptionEstMontreeEtLaReponseEstCeQuiEtaitEtabli) {
    auto lever = [](const char16_t* AMessage) {
        return
            [AMessage]() -> TypeTabResultatsTestsConfigClientsHttp { throw Exception(AMessage); };
    };
    const auto echec = Scriptees::Resultats({{u"https://b", etcErreurComm}});
    const auto reussite = Scriptees::Resultats({{u"https://b", etcSucces}});
    const struct {
        const char* Nom;
        std::vector<Scriptees::TypeReponseTest> Reponses;
        bool FicheLeve;
        bool Acces;
        const char16_t* Message;
    } cas[] = {
        {"premier test", {lever(u"Service arrêté")}, false, false, u"Service arrêté"},
        {"fenêtre", {Scriptees::Repondre(echec)}, true, false, u"Fenêtre indisponible"},
        {"second test",
         {Scriptees::Repondre(echec), lever(u"Délai dépassé")},
         false,
         false,
         u"Délai dépassé"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        FBoites->Notees->Boites.clear();
        Ref<Scriptees> sessions(Creer<Scriptees>());
        sessions->Reponses = c.Reponses;
        if (c.FicheLeve) sessions->PendantFiche = [] { throw Exception(u"Fenêtre indisponible"); };
        QuandConseils(CliquerLienConfig);
        int succes = 0;
        EXPECT_EQ(c.Acces, Verifier(sessions.Get(), {}, succes));
        EXPECT_EQ(0, succes);
        ASSERT_EQ(1u, FBoites->Notees->Boites.size());
        EXPECT_EQ(c.Message, FBoites->Notees->Boites[0].Texte);
        EXPECT_EQ(tmsInformation, FBoites->Notees->Boites[0].Genre);
        EXPECT_EQ(bmsValider, FBoites->Notees->Boites[0].Boutons);
        EXPECT_TRUE(FBoites->Notees->Boites[0].Modal);
    }

    // Access established, then the success box failed: still True, ASurSucces once.
    FBoites->Notees->Boites.clear();
    FBoites->Notees->QuandMontree = [this] {
        if (FBoites->Notees->Boites.size() == 1) throw Exception(u"Boîte impossible");
    };
    Ref<Scriptees> sessions(Creer<Scriptees>());
    sessions->Reponses = {Scriptees::Repondre(reussite)};
    int succes = 0;
    EXPECT_TRUE(Verifier(sessions.Get(), {ovaiAnnoncerSucces}, succes));
    EXPECT_EQ(1, succes);
    ASSERT_EQ(2u, FBoites->Notees->Boites.size());
    EXPECT_EQ(u"Boîte impossible", FBoites->Notees->Boites[1].Texte);
    FBoites->Notees->QuandMontree = nullptr;
}

// With the real sessions service over a local web server whose https address answers 500, and
// whose second address is the same server spoken to in TLS although it answers in clear.
class VerificationAccesInternetReelle : public VerificationAccesInternet_ {
protected:
    void SetUp() override {
        VerificationAccesInternet_::SetUp();
        ASSERT_TRUE(essais::CertificatServeurLocal(FDossierTls));
        plateforme::DefinirAutoritesTls(FDossierTls + "/ac.pem");
        FServeurTls = std::make_unique<essais::TServeurHttpEssai>(
            FDossierWeb, FDossierTls + "/certificat.pem", FDossierTls + "/cle.pem");
        essais::EcrireFichier(FDossierWeb + "/page", "en panne");
        essais::EcrireFichier(FDossierWeb + "/page.statut", "500");
        FSurveillant.emplace(true);
    }
    void TearDown() override {
        FSessions = nullptr;
        FSurveillant.reset();
        plateforme::DefinirAutoritesTls("");
        FServeurTls.reset();
        VerificationAccesInternet_::TearDown();
    }
    // The service, its only test address AUrl.
    void Demarrer(const std::string& AUrl) {
        FSessions = Ref<TSessionsClientsHttp>(
            Creer<TSessionsClientsHttp>(FSurveillant->Demarrer(DeUtf8(AUrl))));
    }

    std::string FDossierTls = essais::DossierDuTestEnCours("tls");
    std::string FDossierWeb = essais::DossierDuTestEnCours("web");
    essais::TServeurHttpEssai FServeurClair{FDossierWeb};
    std::unique_ptr<essais::TServeurHttpEssai> FServeurTls;
    std::optional<essais::TSurveillantConfigHttpEssai> FSurveillant;
    Ref<TSessionsClientsHttp> FSessions;
};

TEST_F(VerificationAccesInternetReelle, UnServeurHttpsEnErreurEstUnAccesEtabli) {
    Demarrer(FServeurTls->Url() + "page");
    QuandConseils([](TKtInformationProblemeInternet* ABoite) { ABoite->Close(); });
    int succes = 0;
    EXPECT_TRUE(Verifier(FSessions.Get(), {ovaiAnnoncerSucces}, succes));
    EXPECT_EQ(1, succes);
    EXPECT_EQ(0, FConstats.Conseils);
    EXPECT_EQ(std::vector<String>{String(kNomApplication) + u" parvient à accéder à internet."},
              FBoites->Notees->Textes());
    EXPECT_EQ(std::vector<std::string>{"/page"}, FServeurTls->Requetes());
}

// A service without the window's interface: the link is followed, the failure is told.
TEST_F(VerificationAccesInternetReelle, SansFenetreDeConfigurationLeLienEchoueProprement) {
    Demarrer("https://127.0.0.1:" + std::to_string(FServeurClair.Port()) + "/page");
    QuandConseils(CliquerLienConfig, "conseils-service-reel");
    int succes = 0;
    EXPECT_FALSE(Verifier(FSessions.Get(), {}, succes));
    EXPECT_EQ(0, succes);
    EXPECT_EQ(1, FConstats.Conseils);
    EXPECT_EQ(std::vector<String>{String(plateforme::RS_InterfaceNonSupportee)},
              FBoites->Notees->Textes());
}

} // namespace
