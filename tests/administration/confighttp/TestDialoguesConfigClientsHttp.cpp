#include "CommunProduits/Affichage/controls/I_Saisies.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/confighttp/ContenuSelecConfigClientsHttp.h"
#include "administration/confighttp/ContenuSelecProposition.h"
#include "administration/confighttp/ContenuSelecResultat.h"
#include "administration/confighttp/DialoguesConfigClientsHttp.h"
#include "foundation/services/AttenteBloquante.h"
#include "http/client/SessionsClientsHttp.h"
#include "http/client/TestElemConfigClientsHttp.h"
#include "http/client/ThreadConfigClientsHttp.h"
#include "http/client/TraitementAutoProxy.h"
#include "http/client/TraitementTestElemConfigClientsHttp.h"
#include "http/client/Type_ConfigClientsHttp.h"
#include "http/client/Type_InfoProxyHttp.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/selection/InfoColonneListeSelec.h"
#include "lists/selection/KtListeSelec.h"
#include "lists/selection/KtSelec.h"
#include "platform/system/DossierTemporaire.h"
#include "platform/system/Processus.h"
#include "platform/system/RequetesHttp.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "tests/support/BoitesNoteesEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/GardeBoucle.h"
#include "tests/support/Outils.h"
#include "tests/support/ServeurHttpEssai.h"
#include "tests/support/SolFenetresEssai.h"
#include "tests/support/SurveillantConfigHttpEssai.h"

#include <gtest/gtest.h>

#include <QTest>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using plateforme::DeUtf8;
using plateforme::EnUtf8;

std::vector<std::string> U8(const std::vector<String>& A) {
    std::vector<std::string> r;
    for (const String& s : A)
        r.push_back(EnUtf8(s));
    return r;
}

// Counts the configuration's change notices.
class TAbonneEssai : public TObjetInterfacable, public virtual IAbonneChangementConfigClientsHttp {
    KT_CLASSE(TAbonneEssai, TObjetInterfacable)
public:
    TAbonneEssai() : TObjetInterfacable(true) {}
    void SurChangementConfig() override { ++Appels; }
    int Appels = 0;
};

// The script's evaluation, done at its first step: a direct connection, with a trace. The
// script engine's own run has its tests beside it.
class TFauxAutoProxy : public TTraitementConfigClientsHttp, public virtual ITraitementAutoProxy {
public:
    explicit TFauxAutoProxy(const String& AUrl)
        : TTraitementConfigClientsHttp(nullptr), FUrl(AUrl) {}
    void Traiter(TypeConfigClientsHttp&) override { Achever(); }
    String GetUrl() override { return FUrl; }
    bool GetSucces() override { return true; }
    String GetProxy() override { return String(); }
    String GetTraces() override { return u"évalué pour " + FUrl; }

private:
    String FUrl;
};

// A gesture played at an idle turn; false while what it waits for is not there yet.
using TGeste = std::function<bool()>;

// The dialogs run against the real sessions service over the test's own machine root and
// configuration folder; the test addresses reach only the test's server. Gestures are played
// one an idle turn while the code under test runs its modal loops.
class DialoguesConfigHttp : public essais::SolFenetresEssai {
protected:
    void SetUp() override {
        SolFenetresEssai::SetUp();
        principale_->SetBounds(100, 100, 900, 600);
        principale_->Show();
        bouton_ = Creer<TKtButton>(principale_);
        bouton_->SetParent(principale_);
        bouton_->SetBounds(20, 20, 120, 25);
        ancienLanceur_ = plateforme::DefinirLanceurBureau(
            [this](const std::string&, const std::vector<std::string>& AMots) {
                Ouverts.push_back(AMots.empty() ? std::string() : AMots.back());
                return true;
            });

        // The traces' private folder below the test's own temporary folder.
        if (const char* v = std::getenv("TMPDIR")) tmpdir_ = v;
        const std::string temporaire = essais::DossierDuTestEnCours("temporaire");
        std::filesystem::create_directories(temporaire);
        ::chmod(temporaire.c_str(), 0755);
        setenv("TMPDIR", temporaire.c_str(), 1);
        surveillant_.emplace(true);
        UrlBuiltIn = DeUtf8(serveur_.Url() + "page");
        Sessions = Ref<TSessionsClientsHttp>(
            Creer<TSessionsClientsHttp>(surveillant_->Demarrer(UrlBuiltIn)));
        Attente = Ref<IAttente>(Creer<TAttenteBloquante>());
        Abonne = Ref<TAbonneEssai>(Creer<TAbonneEssai>());
        Sessions->Abonner(Abonne.Get());
        essais::EcrireFichier(dossierWeb_ + "/page", "le corps attendu");
        app_->OnIdle = [this](TObject*, bool& ADone) { JouerGeste(ADone); };
    }
    void TearDown() override {
        app_->OnIdle = nullptr;
        Sessions->Desabonner(Abonne.Get());
        Sessions = nullptr;
        surveillant_.reset();
        plateforme::DefinirLanceurBureau(ancienLanceur_);
        if (tmpdir_)
            setenv("TMPDIR", tmpdir_->c_str(), 1);
        else
            unsetenv("TMPDIR");
        SolFenetresEssai::TearDown();
    }

    // AAppel runs with the gestures played meanwhile; all of them must be played and no
    // loop cut by the guard.
    void Jouer(std::vector<TGeste> AGestes, const std::function<void()>& AAppel) {
        gestes_.assign(AGestes.begin(), AGestes.end());
        essais::TGardeBoucle garde;
        AAppel();
        EXPECT_FALSE(garde.Declenchee());
        EXPECT_TRUE(gestes_.empty()) << gestes_.size() << " geste(s) non joué(s)";
        gestes_.clear();
    }

    // The topmost visible selection dialog with that caption; null without one.
    static TKtSelec* Dialogue(const String& ATitre) {
        TKtSelec* trouve = nullptr;
        for (int32_t i = 0; i < Screen->CustomFormCount(); ++i)
            if (auto* d = dynamic_cast<TKtSelec*>(Screen->CustomForms(i));
                d && d->Visible() && d->Caption() == ATitre)
                trouve = d;
        return trouve;
    }
    // Once the dialog is up, AAction acts on it.
    static TGeste Sur(const String& ATitre, std::function<void(TKtSelec&)> AAction) {
        return [ATitre, AAction = std::move(AAction)] {
            TKtSelec* d = Dialogue(ATitre);
            if (!d) return false;
            AAction(*d);
            return true;
        };
    }
    // Once the in-place editor is open: ATexte typed over its text, then the key.
    static TGeste Saisir(const char* ATexte, Qt::Key ATouche = Qt::Key_Return) {
        return [ATexte, ATouche] {
            TWinControl* champ = ChampEnCours();
            if (!champ || !champ->Visible() || I_Saisies::EtatSaisie != esInit) return false;
            QTest::keyClick(champ->Widget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(champ->Widget(), Qt::Key_Delete);
            QTest::keyClicks(champ->Widget(), ATexte);
            QTest::keyClick(champ->Widget(), ATouche);
            return true;
        };
    }
    static TWinControl* ChampEnCours() {
        const auto& champ = I_Saisies::GestionSaisieEnCours().ControleDynamiqueSaisie;
        return champ ? FindControl(champ->GetHandleSaisie()) : nullptr;
    }
    // The centre of the cell of a line of the dialog's list (-1: the new row), in its grid.
    static QPoint Centre(TKtSelec& D, int32_t ALigne) {
        TListeSelec* l = D.Liste();
        const TRect r =
            l->ListeChoix->Liste()->CellRect(l->GetColonneGrille(0), l->GetLigneGrille(ALigne));
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // A click on the new row: its input.
    static void ClicNouveau(TKtSelec& D) {
        QTest::mouseClick(D.Liste()->ListeChoix->Liste()->Widget(), Qt::LeftButton, Qt::NoModifier,
                          Centre(D, -1));
    }
    // A double click on the cell of a line of the dialog's list.
    static void DoubleClic(TKtSelec& D, int32_t ALigne,
                           Qt::KeyboardModifiers AModificateurs = Qt::NoModifier) {
        QWidget* w = D.Liste()->ListeChoix->Liste()->Widget();
        QTest::mouseDClick(w->window()->windowHandle(), Qt::LeftButton, AModificateurs,
                           w->mapTo(w->window(), Centre(D, ALigne)));
        // The key state the click left behind goes with it.
        QKeyEvent relache(QEvent::KeyRelease, Qt::Key_F35, Qt::NoModifier);
        QApplication::sendEvent(w, &relache);
    }
    // The texts of column AColonne of the dialog's list.
    static std::vector<std::string> Textes(TKtSelec& D, int32_t AColonne = 0) {
        std::vector<std::string> r;
        TListeSelec* l = D.Liste();
        for (int32_t i = 0; i < l->NombreLignes(); ++i)
            r.push_back(EnUtf8(l->Contenu()->GetTexteCellule(l, AColonne, i)));
        return r;
    }
    static void Choisir(TKtSelec& D, const TypeTableauLignes& ALignes) {
        D.Liste()->SetNumerosSelectionnes(ALignes);
    }
    // Whether the dialog is centred on the window that asked (a pixel of rounding allowed).
    bool CentreeSurLaFiche(TKtSelec& D) const {
        const TRect f = principale_->BoundsRect(), d = D.BoundsRect();
        return std::abs((f.Left + f.Right) - (d.Left + d.Right)) <= 1 &&
               std::abs((f.Top + f.Bottom) - (d.Top + d.Bottom)) <= 1;
    }
    std::vector<std::string> TextesBoites() const { return U8((*boites_)->Textes()); }

    Ref<TSessionsClientsHttp> Sessions;
    Ref<IAttente> Attente;
    Ref<TAbonneEssai> Abonne;
    String UrlBuiltIn;
    std::vector<std::string> Ouverts;
    TKtButton* bouton_ = nullptr;

private:
    void JouerGeste(bool& ADone) {
        if (gestes_.empty()) return;
        // Taken off before it runs: a gesture may open a nested loop that plays the next.
        TGeste geste = gestes_.front();
        gestes_.pop_front();
        if (!geste()) {
            gestes_.push_front(geste);
            return;
        }
        ADone = false;
    }

    plateforme::TLanceurBureau ancienLanceur_;
    std::deque<TGeste> gestes_;
    std::string dossierWeb_ = essais::DossierDuTestEnCours("web");
    essais::TServeurHttpEssai serveur_{dossierWeb_};
    std::optional<essais::TSurveillantConfigHttpEssai> surveillant_;
    std::optional<std::string> tmpdir_;
};

KT_DEFINIR_CLASSE(TAbonneEssai, TObjetInterfacable, IAbonneChangementConfigClientsHttp)

} // namespace

namespace {

const String kProxies = u"Serveurs proxy";
const String kExceptions = u"Serveurs en accès direct";
const String kUrlConfig = u"Adresses de configuration automatique";
const String kPropositions = u"Modifications suggérées";

// Direct access comes first whatever is known; the current proxy's row is chosen at the
// opening; the validated row becomes the custom HTTP or HTTPS proxy, direct access an empty one.
TEST_F(DialoguesConfigHttp, ChoixDuProxyAccesDirectEnTete) {
    Sessions->AjouterProxyConnu(u"p2:8080");
    Sessions->AjouterProxyConnu(u"p1:8080");
    struct Cas {
        const char* Nom;
        bool Https;
        const char16_t* Courant;
        int32_t ChoixAttendu;
        int32_t Ligne;
        const char* Attendu;
    };
    for (const Cas& c : {Cas{"http vers l'accès direct", false, u"P1:8080", 1, 0, ""},
                         Cas{"https vers p2", true, u"", 0, 2, "p2:8080"}}) {
        c.Https ? Sessions->SetProxyHttpsKorva(c.Courant) : Sessions->SetProxyHttpKorva(c.Courant);
        std::vector<std::string> textes;
        TypeTableauLignes choix;
        Jouer({Sur(kProxies,
                   [&](TKtSelec& D) {
                       essais::CapturerEcran(c.Https ? "proxy-https" : "proxy-http");
                       textes = Textes(D);
                       choix = D.Liste()->GetNumerosSelectionnes();
                       EXPECT_EQ(u"Tester", D.BoutonCustom->Caption());
                       EXPECT_TRUE(D.BoutonCustom->Visible());
                       Choisir(D, {c.Ligne});
                       D.BoutonValider->Click();
                   })},
              [&] {
                  DialoguesConfigClientsHttp::ChoisirProxy(bouton_, Sessions.Get(), Attente.Get(),
                                                           c.Https);
              });
        EXPECT_EQ((std::vector<std::string>{"(pas de serveur proxy)", "p1:8080", "p2:8080"}),
                  textes)
            << c.Nom;
        EXPECT_EQ(TypeTableauLignes{c.ChoixAttendu}, choix) << c.Nom;
        EXPECT_EQ(c.Attendu,
                  EnUtf8(c.Https ? Sessions->GetProxyHttpsKorva() : Sessions->GetProxyHttpKorva()))
            << c.Nom;
    }
}

// Typed values are trimmed; the new row adds, another row renames (to the same text: no
// change at all), an empty value changes nothing; the edited value becomes the chosen one.
// Direct access is locked; the bin deletes the one selected row.
TEST_F(DialoguesConfigHttp, EditionDesProxiesConnus) {
    Sessions->AjouterProxyConnu(u"p1:8080");
    Sessions->AjouterProxyConnu(u"p9:8080");
    std::vector<std::string> apresAjout, apresRenommage, apresSuppression;
    TypeTableauLignes choixApresAjout;
    int appelsAvant = 0;
    TKtSelec* dialogue = nullptr;
    Jouer({Sur(kProxies,
               [&](TKtSelec& D) {
                   dialogue = &D;
                   TListeSelec* l = D.Liste();
                   EXPECT_TRUE(l->Contenu()->EstLectureSeule(l, 0, 0));
                   String fantome;
                   EXPECT_FALSE(l->Contenu()->AutoriserSuppression(l, {0}, fantome));
                   ClicNouveau(D);
               }),
           Saisir("  p3:3128  "),
           Sur(kProxies,
               [&](TKtSelec& D) {
                   apresAjout = Textes(D);
                   choixApresAjout = D.Liste()->GetNumerosSelectionnes();
                   appelsAvant = Abonne->Appels;
                   DoubleClic(D, 1);
               }),
           Saisir("p1:8080"),
           Sur(kProxies,
               [&](TKtSelec& D) {
                   EXPECT_EQ(appelsAvant, Abonne->Appels) << "renommé en lui-même";
                   DoubleClic(D, 1);
               }),
           Saisir("   "),
           Sur(kProxies,
               [&](TKtSelec& D) {
                   EXPECT_EQ(appelsAvant, Abonne->Appels) << "saisie vide";
                   DoubleClic(D, 1);
               }),
           Saisir("p4:8080"),
           Sur(kProxies,
               [&](TKtSelec& D) {
                   apresRenommage = Textes(D);
                   // p9 is the last row; the bin takes the selected one.
                   Choisir(D, {3});
                   D.Liste()->SupprimerSelection();
                   apresSuppression = Textes(D);
                   Choisir(D, {2});
                   D.BoutonValider->Click();
               })},
          [&] {
              DialoguesConfigClientsHttp::ChoisirProxy(bouton_, Sessions.Get(), Attente.Get(),
                                                       false);
          });
    ASSERT_NE(nullptr, dialogue);
    EXPECT_EQ((std::vector<std::string>{"(pas de serveur proxy)", "p1:8080", "p3:3128", "p9:8080"}),
              apresAjout);
    EXPECT_EQ(TypeTableauLignes{2}, choixApresAjout);
    EXPECT_EQ((std::vector<std::string>{"(pas de serveur proxy)", "p3:3128", "p4:8080", "p9:8080"}),
              apresRenommage);
    EXPECT_EQ((std::vector<std::string>{"(pas de serveur proxy)", "p3:3128", "p4:8080"}),
              apresSuppression);
    EXPECT_EQ((std::vector<std::string>{"p3:3128", "p4:8080"}),
              U8(Sessions->GetTabProxiesConnus()));
    EXPECT_EQ(u"p4:8080", Sessions->GetProxyHttpKorva());
    EXPECT_TRUE(TextesBoites().empty());
}

// The custom servers are ticked (case ignored); validating sets the ticked ones in row order,
// and nothing ticked empties the custom list.
TEST_F(DialoguesConfigHttp, ServeursEnAccesDirect) {
    for (const char16_t* e : {u"a.local", u"b.local", u"c.local"})
        Sessions->AjouterExceptionProxiesConnue(e);
    struct Cas {
        const char* Nom;
        std::vector<std::string> Basculer;
        std::vector<std::string> Attendu;
    };
    for (const Cas& c :
         {Cas{"rien de coché", {"a.local", "c.local"}, {}},
          Cas{"dans l'ordre des lignes", {"b.local"}, {"a.local", "b.local", "c.local"}}}) {
        Sessions->SetTabExceptionsProxiesKorva({u"C.LOCAL", u"a.local"});
        std::vector<std::string> lignes, cochees;
        Jouer(
            {Sur(kExceptions,
                 [&](TKtSelec& D) {
                     essais::CapturerEcran("exceptions");
                     lignes = Textes(D);
                     for (int32_t l : D.Liste()->GetNumerosSelectionnes())
                         cochees.push_back(lignes[size_t(l)]);
                     for (const std::string& v : c.Basculer)
                         D.Liste()->BasculerCoche(
                             int32_t(std::find(lignes.begin(), lignes.end(), v) - lignes.begin()),
                             0);
                     EXPECT_TRUE(D.BoutonValider->Enabled()) << c.Nom;
                     D.BoutonValider->Click();
                 })},
            [&] { DialoguesConfigClientsHttp::ChoisirExceptionsProxies(bouton_, Sessions.Get()); });
        EXPECT_EQ((std::vector<std::string>{"a.local", "c.local"}), cochees) << c.Nom;
        std::vector<std::string> attendu;
        // In row order, as the rows read them.
        for (const std::string& l : lignes)
            if (std::find(c.Attendu.begin(), c.Attendu.end(), l) != c.Attendu.end())
                attendu.push_back(l);
        EXPECT_EQ(attendu, U8(Sessions->GetTabExceptionsProxiesKorva())) << c.Nom;
    }
}

// A typed address must be a well-formed URL: refused with its message and nothing changed;
// a good one is added and chosen, and validating sets it.
TEST_F(DialoguesConfigHttp, AdressesDeConfigurationAutomatique) {
    Sessions->AjouterUrlConfigProxiesConnue(u"http://pac.local/proxy.pac");
    Sessions->SetUrlConfigProxies(u"HTTP://PAC.LOCAL/proxy.pac");
    std::vector<std::string> avant, apresRefus, apresAjout;
    TypeTableauLignes choixInitial, choixApresAjout;
    Jouer({Sur(kUrlConfig,
               [&](TKtSelec& D) {
                   essais::CapturerEcran("adresses");
                   avant = Textes(D);
                   choixInitial = D.Liste()->GetNumerosSelectionnes();
                   EXPECT_EQ(300, D.Liste()->GetLargeurDeclaree(0));
                   ClicNouveau(D);
               }),
           Saisir("pas une adresse"),
           Sur(kUrlConfig,
               [&](TKtSelec& D) {
                   apresRefus = Textes(D);
                   ClicNouveau(D);
               }),
           Saisir(" http://autre.local/wpad.dat "),
           Sur(kUrlConfig,
               [&](TKtSelec& D) {
                   apresAjout = Textes(D);
                   choixApresAjout = D.Liste()->GetNumerosSelectionnes();
                   D.BoutonValider->Click();
               })},
          [&] {
              DialoguesConfigClientsHttp::ChoisirUrlConfigProxies(bouton_, Sessions.Get(),
                                                                  Attente.Get());
          });
    EXPECT_EQ(std::vector<std::string>{"http://pac.local/proxy.pac"}, avant);
    EXPECT_EQ(TypeTableauLignes{0}, choixInitial);
    EXPECT_EQ((std::vector<std::string>{"\"pas une adresse\" n'est pas une adresse bien formée."}),
              TextesBoites());
    EXPECT_EQ(avant, apresRefus);
    EXPECT_EQ(
        (std::vector<std::string>{"http://autre.local/wpad.dat", "http://pac.local/proxy.pac"}),
        apresAjout);
    EXPECT_EQ(TypeTableauLignes{0}, choixApresAjout);
    EXPECT_EQ(u"http://autre.local/wpad.dat", Sessions->GetUrlConfigProxies());
}

// One row per test address, the built-in one first, its result found without regard to case;
// a row without result is empty. The built-in address is neither edited nor deleted. Shift and
// Ctrl held, a double click on a row with traces writes them to a private file and opens it;
// on a row without traces it does nothing, and neither edits.
TEST_F(DialoguesConfigHttp, ResultatsEtTraces) {
    Sessions->AjouterUrlTest(u"http://autre.test/");
    Sessions->AjouterUrlTest(u"http://sans-resultat.test/");
    TypeTabResultatsTestsConfigClientsHttp resultats{
        {String(UrlBuiltIn), etcSucces, u"200", u"proxy.local:3128", u"ligne 1\r\nligne é"},
        {u"http://AUTRE.test/", etcErreurComm, u"12029", u"", u""}};
    std::vector<std::string> adresses, etats, details, proxies;
    std::vector<std::string> titres;
    bool images[3] = {};
    Jouer({Sur(u"Résultats",
               [&](TKtSelec& D) {
                   essais::CapturerEcran("resultats");
                   TListeSelec* l = D.Liste();
                   adresses = Textes(D, 0);
                   etats = Textes(D, 1);
                   details = Textes(D, 2);
                   proxies = Textes(D, 3);
                   for (int32_t c = 0; c < 4; ++c)
                       titres.push_back(EnUtf8(l->Contenu()->GetTexteTitre(l, c, 0)));
                   for (int32_t r = 0; r < 3; ++r) {
                       TypeOptionsAffichageImageCellule o;
                       images[r] = l->Contenu()->GetImageCellule(l, 1, r, o) != nullptr;
                   }
                   EXPECT_EQ(u"Ajouter une adresse de test", l->LibelleCreationLong);
                   EXPECT_EQ(1, l->NombreLignesTitre());
                   EXPECT_FALSE(D.BoutonCustom->Visible());
                   // The built-in address: locked, not deletable, a double click opens nothing.
                   EXPECT_TRUE(l->Contenu()->EstLectureSeule(l, 0, 0));
                   EXPECT_FALSE(l->Contenu()->EstLectureSeule(l, 0, 1));
                   String fantome;
                   EXPECT_FALSE(l->Contenu()->AutoriserSuppression(l, {0}, fantome));
                   DoubleClic(D, 0);
                   EXPECT_EQ(nullptr, ChampEnCours());
                   // Traces: no editor either way, the file only for the row that has some.
                   DoubleClic(D, 1, Qt::ShiftModifier | Qt::ControlModifier);
                   EXPECT_EQ(nullptr, ChampEnCours());
                   EXPECT_TRUE(Ouverts.empty());
                   DoubleClic(D, 0, Qt::ShiftModifier | Qt::ControlModifier);
                   EXPECT_EQ(nullptr, ChampEnCours());
                   D.BoutonFermer->Click();
               })},
          [&] {
              EXPECT_FALSE(DialoguesConfigClientsHttp::AfficherResultats(
                  bouton_, Sessions.Get(), u"Résultats", resultats,
                  TypeOptionsAfficherResultats{oarAvecProxyUtilise}));
          });
    EXPECT_EQ((std::vector<std::string>{EnUtf8(UrlBuiltIn), "http://autre.test/",
                                        "http://sans-resultat.test/"}),
              adresses);
    EXPECT_EQ((std::vector<std::string>{"Succès", "Échec", ""}), etats);
    EXPECT_EQ((std::vector<std::string>{"200", "12029", ""}), details);
    EXPECT_EQ((std::vector<std::string>{"proxy.local:3128", "", ""}), proxies);
    EXPECT_EQ((std::vector<std::string>{"Adresse de test", "Résultat", "Détail",
                                        "Serveur proxy utilisé"}),
              titres);
    EXPECT_TRUE(images[0]);
    EXPECT_TRUE(images[1]);
    EXPECT_FALSE(images[2]);

    ASSERT_EQ(1u, Ouverts.size());
    const std::filesystem::path fichier(Ouverts.front());
    EXPECT_NE(std::string::npos, fichier.filename().string().find("TracesAutoProxy"));
    EXPECT_EQ(EnUtf8(plateforme::DossierTemporairePrive()), fichier.parent_path().string() + "/");
    struct stat etat {};
    ASSERT_EQ(0, ::stat(fichier.c_str(), &etat));
    EXPECT_EQ(0600u, etat.st_mode & 0777u);
    std::ifstream f(fichier, std::ios::binary);
    const std::string contenu((std::istreambuf_iterator<char>(f)),
                              std::istreambuf_iterator<char>());
    EXPECT_EQ("\xEF\xBB\xBFligne 1\r\nligne \xC3\xA9", contenu);
    std::filesystem::remove(fichier);
    EXPECT_EQ((std::vector<std::string>{EnUtf8(UrlBuiltIn), "http://autre.test/",
                                        "http://sans-resultat.test/"}),
              U8(Sessions->GetTabUrlTest()));
}

// Traces that cannot be written say why instead of doing nothing: a temporary folder that
// every account may write into is refused.
TEST_F(DialoguesConfigHttp, TracesSansDossierPriveDisentPourquoi) {
    const std::string partage = essais::DossierDuTestEnCours("partage");
    std::filesystem::create_directories(partage);
    ::chmod(partage.c_str(), 0777);
    setenv("TMPDIR", partage.c_str(), 1);
    EXPECT_EQ(u"", TContenuSelecResultat::OuvrirTraces(u"trace"));
    EXPECT_TRUE(Ouverts.empty());
    ASSERT_EQ(1u, TextesBoites().size());
    EXPECT_NE(std::string::npos, TextesBoites().front().find(partage)) << TextesBoites().front();
}

// The button « Chercher une meilleure configuration » is there only when asked; the answer is
// true only when the dialog was closed with it.
TEST_F(DialoguesConfigHttp, BoutonChercherMeilleureConfiguration) {
    struct Cas {
        const char* Nom;
        bool Option;
        bool Cliquer;
        bool Attendu;
    };
    for (const Cas& c :
         {Cas{"bouton cliqué", true, true, true}, Cas{"fermé sans le bouton", true, false, false},
          Cas{"sans l'option", false, false, false}}) {
        bool visible = false;
        bool reponse = !c.Attendu;
        Jouer({Sur(u"Test",
                   [&](TKtSelec& D) {
                       if (c.Cliquer) essais::CapturerEcran("meilleure-configuration");
                       visible = D.BoutonCustom->Visible();
                       if (visible) {
                           EXPECT_EQ(u"Chercher une meilleure configuration",
                                     D.BoutonCustom->Caption());
                       }
                       (c.Cliquer ? D.BoutonCustom : D.BoutonFermer)->Click();
                   })},
              [&] {
                  reponse = DialoguesConfigClientsHttp::AfficherResultats(
                      bouton_, Sessions.Get(), u"Test", {},
                      c.Option ? TypeOptionsAfficherResultats{oarAvecChercherMeilleureConfig}
                               : TypeOptionsAfficherResultats{});
              });
        EXPECT_EQ(c.Option, visible) << c.Nom;
        EXPECT_EQ(c.Attendu, reponse) << c.Nom;
    }
}

// The text of each kind of proposition, with every name from elsewhere escaped and its
// password masked.
TEST(PropositionsConfigClientsHttp, TexteParGenre) {
    auto prop = [](TypeGenreConfigProxyClientsHttp AGenre) {
        TypePropositionModifConfigClientsHttp p;
        p.GenreConfigProxy = AGenre;
        return p;
    };
    TypePropositionModifConfigClientsHttp korva = prop(gcpConfigKorva);
    korva.ProxyHttpKorva = u"<i>p1</i>:8080";
    korva.TabExceptionsProxiesKorva = {u"a&b.local", u"\"c\".local"};
    TypePropositionModifConfigClientsHttp korvaVide = prop(gcpConfigKorva);
    korvaVide.ProxyHttpsKorva = u"bob:secret@p2:3128";
    TypePropositionModifConfigClientsHttp url = prop(gcpUrlConfig);
    url.UrlConfigProxies = u"http://u:pw@pac.test/x.pac?a=1&b=<2>";
    struct Cas {
        const char* Nom;
        TypePropositionModifConfigClientsHttp Proposition;
        const char* Attendu;
    };
    const Cas cas[] = {
        {"système", prop(gcpConfigSysteme),
         "<b>Utiliser les paramètres de proxy par défaut du système</b>"},
        {"personnalisée", korva,
         "<b>Utiliser des paramètres personnalisés</b><br/><table><tr><td>Pour les connexions "
         "HTTP :</td><td>&lt;i&gt;p1&lt;/i&gt;:8080</td></tr><tr><td>Pour les connexions HTTPS "
         ":</td><td>(pas de serveur proxy)</td></tr><tr><td>Serveurs en accès direct "
         ":</td><td>a&amp;b.local, &quot;c&quot;.local</td></tr></table>"},
        {"personnalisée sans serveur", korvaVide,
         "<b>Utiliser des paramètres personnalisés</b><br/><table><tr><td>Pour les connexions "
         "HTTP :</td><td>(pas de serveur proxy)</td></tr><tr><td>Pour les connexions HTTPS "
         ":</td><td>bob:****@p2:3128</td></tr><tr><td>Serveurs en accès direct "
         ":</td><td>(aucun serveur)</td></tr></table>"},
        {"adresse", url,
         "<b>Utiliser une adresse de configuration automatique (peut être lent)</b><br/>"
         "http://u:****@pac.test/x.pac?a=1&amp;b=&lt;2&gt;"},
        {"wpad", prop(gcpWpad),
         "<b>Détecter automatiquement les paramètres (Protocole WPAD, peut être très "
         "lent)</b>"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Attendu, EnUtf8(TContenuSelecProposition::TexteProposition(c.Proposition)))
            << c.Nom;
}

// The propositions in HTML rows four times the default height, the first one chosen;
// validating applies the chosen one.
TEST_F(DialoguesConfigHttp, PropositionsAppliquees) {
    TypePropositionModifConfigClientsHttp systeme, korva, url;
    korva.GenreConfigProxy = gcpConfigKorva;
    korva.ProxyHttpKorva = u"<b>p1</b>:8080";
    korva.TabExceptionsProxiesKorva = {u"a.local", u"b.local"};
    url.GenreConfigProxy = gcpUrlConfig;
    url.UrlConfigProxies = u"http://pac.local/proxy.pac";
    TypeTableauLignes choix;
    bool html = false;
    int32_t hauteur = 0, hauteurDefaut = 0;
    Jouer({Sur(kPropositions,
               [&](TKtSelec& D) {
                   essais::CapturerEcran("propositions");
                   EXPECT_TRUE(CentreeSurLaFiche(D));
                   TListeSelec* l = D.Liste();
                   choix = l->GetNumerosSelectionnes();
                   TypeOptionsAffichageCellule o;
                   l->Contenu()->GetOptionsAffichageCellule(l, 0, 0, o);
                   html = o.FAfficherEnHtml && !o.FConserverFondCelluleHtml;
                   hauteur = l->Contenu()->GetHauteurLigne(l, 0);
                   hauteurDefaut = l->ListeChoix->Liste()->DefaultRowHeight();
                   EXPECT_TRUE(l->Contenu()->EstLectureSeule(l, 0, 1));
                   Choisir(D, {2});
                   D.BoutonValider->Click();
               })},
          [&] {
              DialoguesConfigClientsHttp::ProposerModifications(bouton_, Sessions.Get(),
                                                                {systeme, korva, url});
          });
    EXPECT_EQ(TypeTableauLignes{0}, choix);
    EXPECT_TRUE(html);
    EXPECT_EQ(4 * hauteurDefaut, hauteur);
    EXPECT_EQ(gcpUrlConfig, Sessions->GetGenreConfigProxy());
    EXPECT_EQ(u"http://pac.local/proxy.pac", Sessions->GetUrlConfigProxies());
}

// « Tester » does nothing without exactly one selected row; with one it tests that proxy (or
// direct access) and shows the results under their title, the password masked, the dialog and
// its choice left as they were.
TEST_F(DialoguesConfigHttp, TesterUnProxy) {
    // A proxy that refuses at once, its credentials in its name.
    Sessions->AjouterProxyConnu(u"bob:s3cret@127.0.0.1:1");
    std::vector<std::string> adresses, etats, etatsParProxy;
    TypeTableauLignes apres;
    Jouer({Sur(kProxies,
               [&](TKtSelec& D) {
                   Choisir(D, {});
                   ASSERT_TRUE(D.Liste()->GetNumerosCourants().empty());
                   D.BoutonCustom->Click();
                   Choisir(D, {0, 1});
                   EXPECT_EQ(2u, D.Liste()->GetNumerosCourants().size());
                   D.BoutonCustom->Click();
                   Choisir(D, {0});
                   D.BoutonCustom->Click();
                   apres = D.Liste()->GetNumerosSelectionnes();
                   Choisir(D, {1});
                   D.BoutonCustom->Click();
                   D.BoutonFermer->Click();
               }),
           Sur(u"Test sans passer par un serveur proxy",
               [&](TKtSelec& D) {
                   adresses = Textes(D, 0);
                   etats = Textes(D, 1);
                   EXPECT_EQ(3, D.Liste()->GetNombreColonnes());
                   D.BoutonFermer->Click();
               }),
           Sur(u"Test du serveur proxy bob:****@127.0.0.1:1",
               [&](TKtSelec& D) {
                   etatsParProxy = Textes(D, 1);
                   D.BoutonFermer->Click();
               })},
          [&] {
              DialoguesConfigClientsHttp::ChoisirProxy(bouton_, Sessions.Get(), Attente.Get(),
                                                       false);
          });
    EXPECT_EQ(std::vector<std::string>{EnUtf8(UrlBuiltIn)}, adresses);
    EXPECT_EQ(std::vector<std::string>{"Succès"}, etats);
    EXPECT_EQ(TypeTableauLignes{0}, apres);
    EXPECT_EQ(std::vector<std::string>{"Échec"}, etatsParProxy);
    EXPECT_EQ(u"", Sessions->GetProxyHttpKorva());
}

// « Tester » on a script address tests the addresses through it and shows the results with
// the column of the proxy used, under the address's title.
TEST_F(DialoguesConfigHttp, TesterUneAdresseDeConfiguration) {
    std::vector<std::string> evaluations;
    TraitementAutoProxy::DefinirCreation([&](TThreadConfigClientsHttp*, TSessionClientsHttp*,
                                             const String& AUrlConfig, const String& AUrl) {
        evaluations.push_back(EnUtf8(AUrlConfig));
        return Ref<ITraitementAutoProxy>(Creer<TFauxAutoProxy>(AUrl));
    });
    const String pac = u"http://pac.local/proxy.pac";
    Sessions->AjouterUrlConfigProxiesConnue(pac);
    std::vector<std::string> adresses, etats;
    int32_t colonnes = 0;
    bool traces = false;
    Jouer({Sur(kUrlConfig,
               [&](TKtSelec& D) {
                   Choisir(D, {0});
                   D.BoutonCustom->Click();
                   D.BoutonFermer->Click();
               }),
           Sur(u"Test de l'adresse de configuration automatique " + pac,
               [&](TKtSelec& D) {
                   adresses = Textes(D, 0);
                   etats = Textes(D, 1);
                   colonnes = D.Liste()->GetNombreColonnes();
                   TypeResultatTestConfigClientsHttp r;
                   auto* contenu = dynamic_cast<TContenuSelecResultat*>(D.Liste()->Contenu());
                   traces = contenu && contenu->ResultatLigne(0, r) && !r.TracesAutoProxy.empty();
                   D.BoutonFermer->Click();
               })},
          [&] {
              DialoguesConfigClientsHttp::ChoisirUrlConfigProxies(bouton_, Sessions.Get(),
                                                                  Attente.Get());
          });
    EXPECT_FALSE(evaluations.empty());
    for (const std::string& e : evaluations)
        EXPECT_EQ(EnUtf8(pac), e);
    EXPECT_EQ(std::vector<std::string>{EnUtf8(UrlBuiltIn)}, adresses);
    EXPECT_EQ(std::vector<std::string>{"Succès"}, etats);
    EXPECT_EQ(4, colonnes);
    EXPECT_TRUE(traces);
}

// A server name with "/" is refused by the configuration: its message reaches the user and the
// list stays as it was.
TEST_F(DialoguesConfigHttp, NomDeServeurAvecBarreRefuse) {
    Sessions->AjouterExceptionProxiesConnue(u"a.local");
    std::vector<std::string> avant, apres;
    Jouer({Sur(kExceptions,
               [&](TKtSelec& D) {
                   avant = Textes(D);
                   ClicNouveau(D);
               }),
           Saisir("b.local/chemin"),
           Sur(kExceptions,
               [&](TKtSelec& D) {
                   apres = Textes(D);
                   D.BoutonFermer->Click();
               })},
          [&] { DialoguesConfigClientsHttp::ChoisirExceptionsProxies(bouton_, Sessions.Get()); });
    EXPECT_EQ(avant, apres);
    EXPECT_EQ(
        (std::vector<std::string>{"Un nom de serveur ne doit pas contenir le caractère \"/\""}),
        TextesBoites());
}

// A proxy's password never shows: the row and the editor show the mask, and the mask typed
// back keeps the stored password.
TEST_F(DialoguesConfigHttp, MotDePasseDUnProxyMasque) {
    Sessions->AjouterProxyConnu(u"bob:s3cret@p5:3128");
    std::vector<std::string> avant;
    std::string editeur;
    Jouer({Sur(kProxies,
               [&](TKtSelec& D) {
                   avant = Textes(D);
                   DoubleClic(D, 1);
               }),
           [&] {
               TWinControl* champ = ChampEnCours();
               if (!champ || !champ->Visible() || I_Saisies::EtatSaisie != esInit) return false;
               editeur = EnUtf8(static_cast<TCustomEdit*>(champ)->Text());
               return Saisir("bob:****@p6:3128")();
           },
           Sur(kProxies, [&](TKtSelec& D) { D.BoutonFermer->Click(); })},
          [&] {
              DialoguesConfigClientsHttp::ChoisirProxy(bouton_, Sessions.Get(), Attente.Get(),
                                                       false);
          });
    EXPECT_EQ((std::vector<std::string>{"(pas de serveur proxy)", "bob:****@p5:3128"}), avant);
    EXPECT_EQ("bob:****@p5:3128", editeur);
    EXPECT_EQ(std::vector<std::string>{"bob:s3cret@p6:3128"}, U8(Sessions->GetTabProxiesConnus()));
}

// A password before the host never shows: masked with or without a scheme, and given back
// when the mask is typed back for the same user.
TEST(TextesConfigClientsHttp, MotsDePasseMasques) {
    using namespace ContenuSelecConfigClientsHttp;
    struct Cas {
        const char16_t* Valeur;
        const char16_t* Masque;
    };
    for (const Cas& c : {Cas{u"p1:8080", u"p1:8080"}, Cas{u"bob@p1:8080", u"bob@p1:8080"},
                         Cas{u"bob:s3cret@p1:8080", u"bob:****@p1:8080"},
                         Cas{u"http://bob:a@b@pac.test/x.pac", u"http://bob:****@pac.test/x.pac"},
                         Cas{u"http://pac.test/x@y:z", u"http://pac.test/x@y:z"}, Cas{u"", u""}})
        EXPECT_EQ(String(c.Masque), MasquerMotDePasse(c.Valeur)) << EnUtf8(c.Valeur);
    EXPECT_EQ(u"bob:s3cret@p1:3128",
              RestaurerMotDePasse(u"bob:****@p1:3128", u"bob:s3cret@p1:8080"));
    EXPECT_EQ(u"eve:****@p1:8080", RestaurerMotDePasse(u"eve:****@p1:8080", u"bob:s3cret@p1:8080"));
    EXPECT_EQ(u"bob:neuf@p1:8080", RestaurerMotDePasse(u"bob:neuf@p1:8080", u"bob:s3cret@p1:8080"));
}

} // namespace
