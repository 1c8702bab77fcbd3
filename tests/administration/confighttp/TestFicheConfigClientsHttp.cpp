// The HTTP configuration window over the real graphical sessions service and its watcher, in
// a folder of the test's own; the test addresses are the test's local server.

#include "administration/confighttp/FicheConfigClientsHttp.h"

#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtEditPassword.h"
#include "CommunProduits/Affichage/controls/KtGridPanel.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/confighttp/SessionsClientsHttpAppGraphique.h"
#include "administration/windowsadmin/ParamConfigAdminWindows.h"
#include "application/I_MessageSimple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/AttenteBloquante.h"
#include "foundation/services/ServiceKorva.h"
#include "foundation/system/RestrictionsApiWindows.h"
#include "http/client/TestElemConfigClientsHttp.h"
#include "http/client/ThreadConfigClientsHttp.h"
#include "http/client/TraitementAutoProxy.h"
#include "http/client/TraitementTestElemConfigClientsHttp.h"
#include "http/client/Type_InfoProxyHttp.h"
#include "lists/grid/AscenseursListe.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/selection/KtSelec.h"
#include "platform/system/RequetesHttp.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Polices.h"
#include "sessions/dialogs/Fiche_VerificationMDP.h"
#include "tests/support/BoitesNoteesEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/GardeBoucle.h"
#include "tests/support/MandataireSquidEssai.h"
#include "tests/support/Outils.h"
#include "tests/support/ServeurHttpEssai.h"
#include "tests/support/SurveillantConfigHttpEssai.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using plateforme::DeUtf8;
using plateforme::EnUtf8;
using TypeTabChaines = IConfigClientsHttp::TypeTabChaines;

using TGeste = std::function<void(TFicheConfigClientsHttp&)>;

class FenetreConfigClientsHttp : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        police_ = InstallerPoliceTessFont();
        Ref<IPileGestionMessageSimple> pile(Creer<TPileGestionMessageSimple>());
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            pile.Get());
        boites_ = std::make_unique<essais::TEcouteBoites>();
        restrictions_ = RestrictionsApiWindows::Restrictions();
        surveillant_.emplace(
            true, TypeInfoProxyHttp{plateforme::kProxyNomme, u"sys.proxy.test:3128", u""});
        essais::EcrireFichier(dossierWeb_ + "/page", "le corps attendu");
        Demarrer();
    }
    void TearDown() override {
        Arreter();
        surveillant_.reset();
        RestrictionsApiWindows::DefinirRestrictions(restrictions_);
        FicheConfigAdminWindowsSkinnee::OublierDernierAppel();
        boites_.reset();
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        if (police_) RemoveFontMemResourceEx(police_);
        FreeAndNil(app_);
    }

    void Demarrer() {
        thread_ = surveillant_->Demarrer(DeUtf8(serveur_.Url() + "page"));
        service_ =
            Ref<TSessionsClientsHttpAppGraphique>(Creer<TSessionsClientsHttpAppGraphique>(thread_));
    }
    void Arreter() {
        service_ = nullptr;
        surveillant_->Arreter();
        thread_ = nullptr;
    }

    // The window shown, not modal, as the user first sees it.
    TFicheConfigClientsHttp* Montrer(bool ARecherche = false) {
        auto* f =
            Creer<TFicheConfigClientsHttp>(nullptr, service_.Get(), attente_.Get(), ARecherche);
        f->Show();
        app_->ProcessMessages();
        return f;
    }

    // AAppel runs; each idle turn meanwhile runs the idle services, then the next gesture,
    // which says whether it could be played (its window is up). All of them must be played
    // and no loop cut by the guard.
    void Jouer(const std::vector<std::function<bool()>>& AGestes,
               const std::function<void()>& AAppel) {
        size_t suivant = 0;
        app_->OnIdle = [&](TObject*, bool& ADone) {
            TServicesApplication::Invoquer(dsiIdle);
            if (suivant < AGestes.size() && AGestes[suivant]()) {
                ++suivant;
                ADone = false;
            }
        };
        essais::TGardeBoucle garde;
        AAppel();
        app_->OnIdle = nullptr;
        EXPECT_FALSE(garde.Declenchee());
        EXPECT_EQ(AGestes.size(), suivant);
    }
    // Once the configuration window is up.
    static std::function<bool()> SurFenetre(TGeste AGeste) {
        return [AGeste = std::move(AGeste)] {
            for (int32_t i = 0; i < Screen->CustomFormCount(); ++i)
                if (auto* f = dynamic_cast<TFicheConfigClientsHttp*>(Screen->CustomForms(i));
                    f && f->Visible() && f->Enabled()) {
                    AGeste(*f);
                    return true;
                }
            return false;
        };
    }
    // Once the selection dialog of that caption is up.
    static std::function<bool()> SurDialogue(const String& ATitre,
                                             std::function<void(TKtSelec&)> AGeste) {
        return [ATitre, AGeste = std::move(AGeste)] {
            for (int32_t i = 0; i < Screen->CustomFormCount(); ++i)
                if (auto* d = dynamic_cast<TKtSelec*>(Screen->CustomForms(i));
                    d && d->Visible() && d->Caption() == ATitre) {
                    AGeste(*d);
                    return true;
                }
            return false;
        };
    }
    // Opened by the service, modal, the gestures played on the window.
    void OuvrirParLeService(bool ARecherche, const std::vector<TGeste>& AGestes) {
        std::vector<std::function<bool()>> gestes;
        for (const TGeste& g : AGestes)
            gestes.push_back(SurFenetre(g));
        Jouer(gestes, [&] { service_->AfficherFicheConfig(nullptr, attente_.Get(), ARecherche); });
    }

    // The real elementary tests, AQuand called as each is made.
    static void Observer(std::function<void()> AQuand) {
        TraitementTestElemConfigClientsHttp::DefinirCreation(
            [AQuand](TThreadConfigClientsHttp* AThread, const TypeConfigClientsHttp& AConfig,
                     const String& AUrl) {
                AQuand();
                return Ref<ITraitementTestElemConfigClientsHttp>(
                    Creer<TTraitementTestElemConfigClientsHttp>(nullptr, AThread, AConfig, AUrl));
            });
    }

    // The keyboard's modifiers as an input event leaves them.
    static void Modificateurs(TWinControl* AControle, Qt::KeyboardModifiers AModificateurs) {
        QKeyEvent e(AModificateurs ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_F35,
                    AModificateurs);
        QApplication::sendEvent(AControle->Widget(), &e);
    }

    // The background of an edit, away from its text and frame.
    static TColor Fond(TKtEdit* AEdit) {
        const QImage image =
            AEdit->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb p = image.pixel(image.width() - 6, image.height() / 2);
        return TColor(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
    }

    TApplication* app_ = nullptr;
    void* police_ = nullptr;
    std::unique_ptr<essais::TEcouteBoites> boites_;
    TypeRestrictionsApiWindows restrictions_;
    std::string dossierWeb_ = essais::DossierDuTestEnCours("web");
    essais::TServeurHttpEssai serveur_{dossierWeb_};
    std::optional<essais::TSurveillantConfigHttpEssai> surveillant_;
    TThreadConfigClientsHttp* thread_ = nullptr;
    Ref<TSessionsClientsHttpAppGraphique> service_;
    Ref<IAttente> attente_{Creer<TAttenteBloquante>()};
};

// Each kind selects its radio button alone; the custom edits take the edit colour and their
// "..." buttons work only with the custom kind, the script address only with its own, the
// system edits always show the read-only colour.
TEST_F(FenetreConfigClientsHttp, CouleursEtBoutonsSelonLeGenre) {
    service_->SetProxyHttpKorva(u"perso.test:8080");
    service_->SetTabExceptionsProxiesKorva({u"intranet.test", u"*.ecole.test"});
    service_->SetUrlConfigProxies(u"http://wpad.ecole.test/proxy.pac");
    TFicheConfigClientsHttp* f = Montrer();
    EXPECT_EQ(u"Configuration HTTP", f->Caption());
    EXPECT_EQ(u"sys.proxy.test:3128", f->edProxyHttpSysteme->Text());
    EXPECT_EQ(u"*.ecole.test, intranet.test", f->edTabExceptionsProxiesKorva->Text());
    EXPECT_EQ(u"(pas de serveur proxy)", f->edProxyHttpsKorva->TexteIndicatif());
    EXPECT_EQ(u"(aucun serveur)", f->edTabExceptionsProxiesSysteme->TexteIndicatif());
    EXPECT_EQ(u"(adresse à définir)", f->edUrlConfigProxies->TexteIndicatif());
    EXPECT_EQ(u"Serveurs en accès direct :", f->lbTabExceptionsProxiesKorva->Caption());
    const TColor lectureSeule = ColorToRGB(f->CouleurLectureSeule());
    const TColor edition = ColorToRGB(clWindow);
    ASSERT_NE(lectureSeule, edition);

    struct Cas {
        TypeGenreConfigProxyClientsHttp Genre;
        TKtRadioButton* Radio;
        const char* Nom;
    };
    const Cas cas[] = {{gcpConfigSysteme, f->rbConfigSysteme, "systeme"},
                       {gcpConfigKorva, f->rbConfigKorva, "personnalise"},
                       {gcpUrlConfig, f->rbUrlConfigProxies, "script"},
                       {gcpWpad, f->rbWpad, "wpad"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The user's click: the window shows the kind again through the service's notice.
        c.Radio->SetChecked(true);
        app_->ProcessMessages();
        EXPECT_EQ(c.Genre, service_->GetGenreConfigProxy());
        for (const Cas& autre : cas)
            EXPECT_EQ(&autre == &c, autre.Radio->Checked());
        const bool korva = c.Genre == gcpConfigKorva, url = c.Genre == gcpUrlConfig;
        for (TKtEdit* e :
             {f->edProxyHttpKorva, f->edProxyHttpsKorva, f->edTabExceptionsProxiesKorva})
            EXPECT_EQ(korva ? edition : lectureSeule, Fond(e)) << EnUtf8(e->Name());
        EXPECT_EQ(url ? edition : lectureSeule, Fond(f->edUrlConfigProxies));
        EXPECT_EQ(lectureSeule, Fond(f->edProxyHttpSysteme));
        // Nothing typed there would be applied: every value is chosen in its list.
        for (TKtEdit* e : {f->edProxyHttpKorva, f->edProxyHttpsKorva,
                           f->edTabExceptionsProxiesKorva, f->edUrlConfigProxies})
            EXPECT_TRUE(e->ReadOnly()) << EnUtf8(e->Name());
        EXPECT_EQ(korva, f->btnProxyHttpKorva->Enabled());
        EXPECT_EQ(korva, f->btnTabExceptionsProxiesKorva->Enabled());
        EXPECT_EQ(url, f->btnUrlConfigProxies->Enabled());
        essais::CapturerEcran(std::string("genre-") + c.Nom);
    }

    // With the system's kind, the double click on a custom edit and the handlers of the
    // "..." open nothing (a dialog would hold the loop until the guard) and change nothing.
    f->rbConfigSysteme->SetChecked(true);
    app_->ProcessMessages();
    Jouer({}, [&] {
        f->edProxyHttpKorva->OnDblClick(f->edProxyHttpKorva);
        f->btnProxyHttpsKorvaClick(nullptr);
        f->btnTabExceptionsProxiesKorvaClick(nullptr);
        f->btnUrlConfigProxiesClick(nullptr);
        f->edUrlConfigProxies->OnDblClick(f->edUrlConfigProxies);
    });
    // With their own kind, they open their choice.
    const auto fermer = [](TKtSelec& D) { D.BoutonFermer->Click(); };
    f->rbConfigKorva->SetChecked(true);
    app_->ProcessMessages();
    Jouer(
        {SurDialogue(u"Serveurs proxy", fermer), SurDialogue(u"Serveurs en accès direct", fermer)},
        [&] {
            f->edProxyHttpKorva->OnDblClick(f->edProxyHttpKorva);
            f->btnTabExceptionsProxiesKorva->Click();
        });
    f->rbUrlConfigProxies->SetChecked(true);
    app_->ProcessMessages();
    Jouer({SurDialogue(u"Adresses de configuration automatique", fermer)},
          [&] { f->btnUrlConfigProxies->Click(); });
    EXPECT_EQ(u"perso.test:8080", service_->GetProxyHttpKorva());
    f->Free();
}

// At 120 dpi the grids grow with the form: each edit stays inside its row and the
// "..." keep about the width of the script's.
TEST_F(FenetreConfigClientsHttp, LesGrillesSuiventLaResolution) {
    if (essais::AvecEcrans("120")) return;
    TFicheConfigClientsHttp* f = Montrer();
    TKtEdit* const edits[] = {f->edProxyHttpKorva, f->edProxyHttpsKorva,
                              f->edTabExceptionsProxiesKorva};
    for (TKtEdit* e : edits)
        EXPECT_GE(e->Height(), KtComCtrls::HauteurParDefaut(e)) << EnUtf8(e->Name());
    for (int32_t i = 0; i < int32_t(std::size(edits)); ++i)
        EXPECT_LE(edits[i]->BoundsRect().Bottom, f->gpConfigKorva->CellRect(1, i).Bottom) << i;
    // The form's scaling and the grids' round apart by a pixel at most.
    EXPECT_NEAR(f->btnUrlConfigProxies->Width(), f->btnProxyHttpKorva->Width(), 1);
    EXPECT_GT(f->btnProxyHttpKorva->Width(), 26);
    f->Free();
}

// Old TLS versions: the box follows the setting while the system does not impose its
// versions; imposed, it is disabled and unticked whatever the configuration holds.
TEST_F(FenetreConfigClientsHttp, VersionsTLSImposeesParLeSysteme) {
    service_->SetAnciennesVersionsTLS(true);
    TFicheConfigClientsHttp* f = Montrer();
    EXPECT_TRUE(f->cbAnciennesVersionsTLS->Enabled());
    EXPECT_TRUE(f->cbAnciennesVersionsTLS->Checked());
    f->cbAnciennesVersionsTLS->SetChecked(false);
    EXPECT_FALSE(service_->GetAnciennesVersionsTLS());
    f->Free();

    Arreter();
    TypeRestrictionsApiWindows r = restrictions_;
    r.UtiliserVersionsTLSDuSysteme = true;
    RestrictionsApiWindows::DefinirRestrictions(r);
    Demarrer();
    service_->SetAnciennesVersionsTLS(true);
    ASSERT_TRUE(service_->GetUtiliserVersionsTLSDuSysteme());
    f = Montrer();
    EXPECT_FALSE(f->cbAnciennesVersionsTLS->Enabled());
    EXPECT_FALSE(f->cbAnciennesVersionsTLS->Checked());
    EXPECT_TRUE(service_->GetAnciennesVersionsTLS());
    f->Free();
}

// Without stored credentials the list shows its free zone and its bin is disabled; with
// some, a row a proxy, the bin enabled; the bin deletes the selected proxies' credentials.
TEST_F(FenetreConfigClientsHttp, ListeDesProxiesAvecIdentifiants) {
    TFicheConfigClientsHttp* f = Montrer();
    TKtSkinListe* l = f->lstProxiesAvecInfoAuth;
    ASSERT_NE(nullptr, l->GetBoutonInterne(bPoubelle));
    EXPECT_TRUE(l->GetZoneLibre()->Visible());
    EXPECT_EQ(u"Aucun authentifiant n'est enregistré pour l'instant", l->GetZoneLibre()->Caption());
    EXPECT_FALSE(l->GetBoutonInterne(bPoubelle)->Enabled());
    EXPECT_EQ(u"Serveurs proxy avec authentifiants", f->ColonneProxies()->TitreLong);
    essais::CapturerEcran("sans-identifiants");

    TypeInfoAuthHttp info;
    info.Identifiant = TypeLoginOffusque::Create(u"alice");
    info.MotDePasse = TypeMotDePasseOffusque::Create(u"s3cret");
    thread_->SetInfoAuthProxy(u"p1.test:3128", info.Dupliquer());
    thread_->SetInfoAuthProxy(u"p2.test:3128", info.Dupliquer());
    // Another writer's change: the window shows it once the service looks again.
    service_->VerifierChangementConfig(false);
    app_->ProcessMessages();
    EXPECT_FALSE(l->GetZoneLibre()->Visible());
    EXPECT_TRUE(l->GetBoutonInterne(bPoubelle)->Enabled());
    const int32_t fixes = l->Liste()->FixedRows();
    EXPECT_EQ(u"p1.test:3128", f->ColonneProxies()->GetProxyALaLigne(fixes));
    EXPECT_EQ(u"p2.test:3128", f->ColonneProxies()->GetProxyALaLigne(fixes + 1));
    EXPECT_EQ(String(), f->ColonneProxies()->GetProxyALaLigne(fixes + 2));
    EXPECT_EQ(u"p2.test:3128", f->lstProxiesAvecInfoAuthSurAccederInfoFantome(l, 1, fixes + 1));
    essais::CapturerEcran("avec-identifiants");

    ASSERT_TRUE(l->SelectionnerLigne(Cardinal(fixes + 1)));
    l->OnBoutonPoubelleClick(l);
    EXPECT_EQ(TypeTabChaines{u"p1.test:3128"}, service_->GetTabProxiesAvecInfoAuth());
    EXPECT_EQ(u"p1.test:3128", f->ColonneProxies()->GetProxyALaLigne(fixes));
    EXPECT_EQ(String(), f->ColonneProxies()->GetProxyALaLigne(fixes + 1));
    f->Free();
}

// While the window is up, another writer's change (another service over the same watcher)
// shows through the idle check; once it is closed, the idle check is gone.
TEST_F(FenetreConfigClientsHttp, LesChangementsDuSurveillantSAffichentPendantLOuverture) {
    Ref<TSessionsClientsHttp> autre(Creer<TSessionsClientsHttp>(thread_));
    OuvrirParLeService(false, {
                                  [&](TFicheConfigClientsHttp& F) {
                                      EXPECT_EQ(String(), F.edProxyHttpKorva->Text());
                                      autre->SetProxyHttpKorva(u"autre.test:8080");
                                      autre->SetGenreConfigProxy(gcpConfigKorva);
                                  },
                                  [&](TFicheConfigClientsHttp& F) {
                                      EXPECT_EQ(u"autre.test:8080", F.edProxyHttpKorva->Text());
                                      EXPECT_TRUE(F.rbConfigKorva->Checked());
                                      EXPECT_TRUE(F.btnProxyHttpKorva->Enabled());
                                      F.btnFermer->Click();
                                  },
                              });
    autre->SetProxyHttpKorva(u"encore.test:8080");
    TServicesApplication::Invoquer(dsiIdle);
    EXPECT_EQ(u"autre.test:8080", service_->GetProxyHttpKorva());
}

// A service whose configuration check fails on demand, and counts its calls.
class TSessionsEnPanne : public TSessionsClientsHttpAppGraphique {
public:
    using TSessionsClientsHttpAppGraphique::TSessionsClientsHttpAppGraphique;
    void VerifierChangementConfig(bool AVerifierConfigSysteme) override {
        ++Verifications;
        if (EnPanne) throw Exception(u"surveillant injoignable");
        TSessionsClientsHttpAppGraphique::VerifierChangementConfig(AVerifierConfigSysteme);
    }
    int Verifications = 0;
    bool EnPanne = false;
};

// A window that cannot be made: the failure reaches the caller and the idle check is gone
// all the same.
TEST_F(FenetreConfigClientsHttp, LeControleAuReposPartAussiApresUnEchec) {
    Ref<TSessionsEnPanne> service(Creer<TSessionsEnPanne>(thread_));
    service->EnPanne = true;
    EXPECT_THROW(service->AfficherFicheConfig(nullptr, attente_.Get(), false), Exception);
    EXPECT_EQ(1, service->Verifications);
    EXPECT_EQ(0, Screen->CustomFormCount());
    service->Verifications = 0;
    TServicesApplication::Invoquer(dsiIdle);
    EXPECT_EQ(0, service->Verifications);
}

// The copy to the system's settings goes to the Windows-settings window, with the window as
// owner and only the system-copy field set; nothing is copied here.
TEST_F(FenetreConfigClientsHttp, LaCopieVersLeSystemePasseParLaFenetreDesParametresWindows) {
    TFicheConfigClientsHttp* f = Montrer();
    EXPECT_EQ(u"Copier ces paramètres vers ceux par défaut du système",
              f->btnCopierConfigKorvaVersConfigSysteme->Caption());
    f->btnCopierConfigKorvaVersConfigSysteme->Click();
    const auto* appel = FicheConfigAdminWindowsSkinnee::DernierAppel();
    ASSERT_NE(nullptr, appel);
    EXPECT_EQ(f, appel->Proprietaire);
    EXPECT_TRUE(appel->Parametres.ChangerConfigHttpSysteme);
    EXPECT_EQ(0, appel->Parametres.Affichages);
    EXPECT_TRUE(appel->Parametres.Titre.empty());
    EXPECT_EQ(static_cast<ISessionsClientsHttp*>(service_.Get()), appel->Sessions);
    f->Free();
}

// The search is offered after a test only when an address could not be reached or a proxy
// asked for credentials; a test where every address succeeds offers nothing.
TEST_F(FenetreConfigClientsHttp, LaRechercheNEstProposeeQuApresUnEchec) {
    const struct {
        TypeEtatTestConfigClientsHttp Etat;
        bool Proposee;
    } cas[] = {{etcSucces, false},
               {etcErreurServeur, false},
               {etcErreurComm, true},
               {etcAuthProxyNecessaire, true}};
    for (const auto& c : cas) {
        TypeTabResultatsTestsConfigClientsHttp r(2);
        r[0].Etat = etcSucces;
        r[1].Etat = c.Etat;
        EXPECT_EQ(c.Proposee, FicheConfigClientsHttp::ProposerRecherche(r)) << int(c.Etat);
    }
    // The real test of the configuration, straight to the test's server: every address
    // succeeds, nothing offered; an address that cannot be reached offers the search.
    service_->SetGenreConfigProxy(gcpConfigKorva);
    TypeTabResultatsTestsConfigClientsHttp resultats;
    service_->TesterConfig(resultats, attente_.Get());
    ASSERT_FALSE(resultats.empty());
    for (const auto& r : resultats)
        EXPECT_EQ(etcSucces, r.Etat) << EnUtf8(r.UrlTest + u" " + r.InfoCompl);
    EXPECT_FALSE(FicheConfigClientsHttp::ProposerRecherche(resultats));
    std::string fermee;
    {
        essais::TServeurHttpEssai parti(essais::DossierDuTestEnCours("parti"));
        fermee = parti.Url();
    }
    service_->AjouterUrlTest(DeUtf8(fermee));
    service_->TesterConfig(resultats, attente_.Get());
    EXPECT_TRUE(FicheConfigClientsHttp::ProposerRecherche(resultats));
}

// « Tester la configuration »: every address succeeding, the results come without the
// button « Chercher une meilleure configuration » and nothing more happens; an address that
// cannot be reached brings the button, which starts the search; with Shift and Ctrl held the
// search runs straight, without results. A search that finds nothing says so in a box
// without title.
TEST_F(FenetreConfigClientsHttp, TesterLaConfigurationEtShiftCtrl) {
    service_->SetGenreConfigProxy(gcpConfigKorva); // straight to the test's server
    int tests = 0;
    Observer([&] { ++tests; });
    TFicheConfigClientsHttp* f = Montrer();
    EXPECT_EQ(u"Tester la configuration", f->btnTester->Caption());
    const String titre = u"Test de la configuration courante";
    bool bouton = true;
    Jouer({SurDialogue(titre,
                       [&](TKtSelec& D) {
                           bouton = D.BoutonCustom && D.BoutonCustom->Visible();
                           essais::CapturerEcran("resultats-tous-reussis");
                           D.BoutonFermer->Click();
                       })},
          [&] { f->btnTester->Click(); });
    EXPECT_FALSE(bouton);
    EXPECT_GT(tests, 0);
    EXPECT_EQ(0, f->NombreRecherches());
    EXPECT_TRUE((*boites_)->Boites.empty());

    std::string fermee;
    {
        essais::TServeurHttpEssai parti(essais::DossierDuTestEnCours("parti"));
        fermee = parti.Url();
    }
    service_->AjouterUrlTest(DeUtf8(fermee));
    Jouer({SurDialogue(titre,
                       [&](TKtSelec& D) {
                           bouton = D.BoutonCustom && D.BoutonCustom->Visible();
                           if (bouton)
                               D.BoutonCustom->Click();
                           else
                               D.BoutonFermer->Click();
                       })},
          [&] { f->btnTester->Click(); });
    EXPECT_TRUE(bouton);
    EXPECT_EQ(1, f->NombreRecherches());
    ASSERT_EQ(1u, (*boites_)->Boites.size());
    EXPECT_EQ(u"Aucune meilleure configuration n'a été trouvée.", (*boites_)->Boites[0].Texte);
    EXPECT_EQ(String(), (*boites_)->Boites[0].Titre);

    // No results dialog may come now: one would hold the loop until the guard.
    Modificateurs(f, Qt::ShiftModifier | Qt::ControlModifier);
    Jouer({}, [&] { f->btnTester->Click(); });
    Modificateurs(f, Qt::NoModifier);
    EXPECT_EQ(2, f->NombreRecherches());
    EXPECT_EQ(2u, (*boites_)->Boites.size());
    f->Free();
}

// Asked at opening, the search runs once the window shows and is painted, and says nothing
// when it finds nothing; a window closed before the posted message comes skips it.
TEST_F(FenetreConfigClientsHttp, RechercheALOuvertureUneFoisPeinte) {
    const auto fenetreVisible = [] {
        for (int32_t i = 0; i < Screen->CustomFormCount(); ++i)
            if (auto* f = dynamic_cast<TFicheConfigClientsHttp*>(Screen->CustomForms(i)))
                return f->Visible();
        return false;
    };
    std::vector<bool> visibleAuxTests;
    Observer([&] { visibleAuxTests.push_back(fenetreVisible()); });
    OuvrirParLeService(true, {[&](TFicheConfigClientsHttp& F) {
                           // The posted message came before the first idle turn.
                           EXPECT_EQ(1, F.NombreRecherches());
                           F.btnFermer->Click();
                       }});
    ASSERT_FALSE(visibleAuxTests.empty());
    EXPECT_EQ(std::vector<bool>(visibleAuxTests.size(), true), visibleAuxTests);
    EXPECT_TRUE((*boites_)->Boites.empty());

    visibleAuxTests.clear();
    auto* f = Creer<TFicheConfigClientsHttp>(nullptr, service_.Get(), attente_.Get(), true);
    // Closed by the user before the posted message comes.
    f->OnShow = [f](TObject*) { PostMessage(f->Handle(), WM_CLOSE, 0, 0); };
    essais::TGardeBoucle garde;
    f->ShowModal();
    app_->ProcessMessages();
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_EQ(0, f->NombreRecherches());
    EXPECT_TRUE(visibleAuxTests.empty());
    f->Free();
}

// A proxy asking for credentials: the service asks them with the log-on dialog, titled and
// worded for that proxy; what the user gave reaches the watcher, and the test goes on
// through the proxy. Cancelled, nothing is stored.
TEST_F(FenetreConfigClientsHttp, IdentifiantsDuMandataireDemandesParLaFenetreDeConnexion) {
    if (const std::string absence = essais::TMandataireSquidEssai::Absence(); !absence.empty())
        GTEST_SKIP() << absence;
    essais::TMandataireSquidEssai squid(essais::DossierDuTestEnCours("squid"), "alice", "s3cret");
    const String proxy = DeUtf8(squid.Adresse());
    struct Reponse {
        bool Valider;
        const char16_t* Login;
        const char16_t* MotDePasse;
    };
    std::vector<Reponse> reponses;
    std::vector<String> titres, explications;
    app_->OnIdle = [&](TObject*, bool& ADone) {
        for (int32_t i = 0; i < Screen->CustomFormCount(); ++i) {
            auto* d = dynamic_cast<TDlgVerificationMDP*>(Screen->CustomForms(i));
            if (!d || !d->Visible() || d->ModalResult() != mrNone || reponses.empty()) continue;
            ADone = false;
            const Reponse r = reponses.front();
            reponses.erase(reponses.begin());
            titres.push_back(d->Caption());
            explications.push_back(d->LabelExplication->Caption());
            if (!r.Valider) {
                d->SetModalResult(mrCancel);
                return;
            }
            d->PUserName->SetText(r.Login);
            d->EditMotDePasse->SetText(r.MotDePasse);
            d->BtnOKClick(d->BtnOK);
            return;
        }
    };
    essais::TGardeBoucle garde;
    TypeTabResultatsTestsConfigClientsHttp resultats;
    reponses = {{false, u"", u""}};
    service_->TesterProxy(resultats, proxy, attente_.Get());
    ASSERT_EQ(1u, resultats.size());
    EXPECT_EQ(etcAuthProxyNecessaire, resultats[0].Etat);
    EXPECT_TRUE(service_->GetTabProxiesAvecInfoAuth().empty());

    reponses = {{true, u"alice", u"s3cret"}};
    service_->TesterProxy(resultats, proxy, attente_.Get());
    app_->OnIdle = nullptr;
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_TRUE(reponses.empty());
    ASSERT_EQ(1u, resultats.size());
    EXPECT_EQ(etcSucces, resultats[0].Etat) << EnUtf8(resultats[0].InfoCompl);
    EXPECT_EQ(TypeTabChaines{proxy}, service_->GetTabProxiesAvecInfoAuth());
    ASSERT_EQ(2u, titres.size());
    for (size_t i = 0; i < titres.size(); ++i) {
        EXPECT_EQ(u"Demande d'authentification", titres[i]);
        EXPECT_EQ(u"Veuillez vous authentifier auprès du serveur proxy " + proxy, explications[i]);
    }
}

} // namespace
