// The publication settings screen: the public address made sendable, the default public URL,
// a page joined to the URL, what may go to the desktop's opener; against the simulated
// server, both layouts (one card, several), the port, protocol, address and public address
// changed with the restart question asked only while published and the server then
// reporting the new values, the reserve button and what it opens, the URL labels enabled by
// the publication and opened only as web addresses, the name edit selected on entry.

#include "administration/screens/FrameAS_ParametresPublicationHttpVar.h"

#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/I_Saisies.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtPanelTitre.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/screens/GestionASAdminEcouteHttp.h"
#include "administration/screens/GestionASPublicationDataServeurHttp.h"
#include "administration/screens/VelContenuAdressesIP.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "administration/windowsadmin/ParamConfigAdminWindows.h"
#include "application/I_MessageSimple.h"
#include "application/Type_GenreEspace.h"
#include "communication/ProxyServiceInvocable.h"
#include "foundation/declarations/ServiceASAdminEcouteHttp.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "lists/selection/KtListeSelec.h"
#include "platform/rtl/Flux.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Illustrations.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/Saisies.h"
#include "platform/vcl/Themes.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/administration/screens/EssaisEcransServeurHttp.h"
#include "tests/administration/servers/EssaisServeurHttpSimule.h"
#include "tests/peers/PiloteServeurSimule.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QTest>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace ecran = FrameAS_ParametresPublicationHttpVar;

std::string U8(const String& A) {
    return plateforme::EnUtf8(A);
}

TEST(PublicationHttp, NormaliserUrlPublique) {
    struct TCas {
        const Char* Saisie;
        const char* Envoye;
    };
    const TCas cas[] = {
        {u"public.exemple/vellary", "http://public.exemple/vellary"},
        {u"https://public.exemple/", "https://public.exemple/"},
        {u"HTTPS://Public.Exemple/", "HTTPS://Public.Exemple/"},
        {u"Http://x/", "Http://x/"},
        {u"", ""},
        // An IP address loses its blanks before its scheme is added.
        {u" 192.168.1.10", "http://192.168.1.10"},
        {u"::1", "http://::1"},
        // Not an address: blanks stay.
        {u"mon serveur", "http://mon serveur"},
        {u"ftp://x", "http://ftp://x"},
    };
    for (const TCas& c : cas)
        EXPECT_EQ(c.Envoye, U8(ecran::NormaliserUrlPublique(c.Saisie))) << U8(c.Saisie);
}

TEST(PublicationHttp, UrlPubliqueParDefautEtPages) {
    struct TCas {
        bool Securise;
        uint16_t Port;
        const Char* Racine;
        const char* Attendu;
    };
    const TCas cas[] = {
        {false, 80, u"vellary", "http://SRV/vellary"},
        {true, 443, u"/vellary", "https://SRV/vellary"},
        {true, 80, u"", "https://SRV:80/"},
        {false, 443, u"//a", "http://SRV:443//a"},
        {false, 8080, u"a/b", "http://SRV:8080/a/b"},
    };
    for (const TCas& c : cas) {
        TypeParametresEcouteHttp p;
        p.Securise = c.Securise;
        p.PortEcoute = c.Port;
        p.Racine = c.Racine;
        p.NomMachine = u"SRV";
        EXPECT_EQ(c.Attendu, U8(ecran::UrlPubliqueParDefaut(p))) << c.Attendu;
    }
    const struct {
        const Char* Url;
        const Char* Page;
        const char* Attendu;
    } pages[] = {
        {u"http://s/vellary/", u"eleve.html", "http://s/vellary/eleve.html"},
        {u"http://s/vellary", u"/eleve.html", "http://s/vellary/eleve.html"},
        {u"http://s/vellary/?login=true", u"eleve.html", "http://s/vellary/eleve.html?login=true"},
        {u"http://s/?a=1", u"", "http://s?a=1"},
        {u"", u"eleve.html", "/eleve.html"},
    };
    for (const auto& c : pages)
        EXPECT_EQ(c.Attendu, U8(ecran::CombinerUrlPage(c.Url, c.Page))) << c.Attendu;
}

TEST(PublicationHttp, SeulesLesAdressesWebSontOuvrables) {
    for (const Char* oui : {u"http://serveur.exemple/vellary/", u"HTTPS://s:8443/a?b=1"})
        EXPECT_TRUE(ecran::EstUrlWebOuvrable(oui)) << U8(oui);
    for (const Char* non :
         {u"", u"file:///etc/passwd", u"/usr/bin/xterm", u"javascript:alert(1)", u"http://",
          u"https:///x", u"http://a b/", u"http://a\n/", u"smb://s/p", u"httpx://s/"})
        EXPECT_FALSE(ecran::EstUrlWebOuvrable(non)) << U8(non);
}

TEST(PublicationHttp, ContenuDesAdresses) {
    auto* contenu =
        Creer<TContenuAffAdresseIP>(std::vector<String>{u"192.168.1.10", u"10.0.0.5", u"::1"});
    EXPECT_EQ(3, contenu->GetNombreLignes(nullptr));
    EXPECT_EQ(u"10.0.0.5", contenu->GetTexteCellule(nullptr, 0, 1));
    EXPECT_EQ(u"", contenu->GetTexteCellule(nullptr, 0, 3));
    EXPECT_EQ(u"Adresse IP", contenu->GetTexteTitre(nullptr, 0, -1));
    EXPECT_EQ(u"192.168.1.10, ::1", contenu->GetTexteLignes({0, 2}));
    contenu->Free();
}

// The boxes shown, answering the questions from a script (Yes when it runs out).
class TBoitesScriptees : public TObjetInterfacable, public virtual IGestionMessageSimple {
public:
    TBoitesScriptees() : TObjetInterfacable(true) {}
    int32_t AfficherMessage(bool, const String& ATexte, const String& ATitre,
                            TypeMessageSimple AGenre, TypeBoutonsMessageSimple, TControl*, bool,
                            bool, TypeMiseEnAttenteMessage, TypeOptionsMessageSimple) override {
        Textes.push_back(ATexte);
        Titres.push_back(ATitre);
        if (AGenre != tmsConfirmation) return 1;
        if (Reponses.empty()) return mrYes;
        const bool oui = Reponses.front();
        Reponses.pop_front();
        return oui ? mrYes : mrNo;
    }
    int32_t AfficherMessageAvecDelai(const String& ATexte, const String&, int32_t,
                                     TypeMessageSimple, TypeBoutonsMessageSimple, bool,
                                     TypeMiseEnAttenteMessage, TypeOptionsMessageSimple) override {
        Textes.push_back(ATexte);
        return 1;
    }
    int32_t GetModeGestion() override { return 1; }

    std::vector<String> Textes;
    std::vector<String> Titres;
    std::deque<bool> Reponses;
};

const char* const KQuestionPort = "Pour modifier le port, le serveur http doit rédemarrer et "
                                  "déconnecter tous les utilisateurs.\r\n\r\nConfirmez-vous cette "
                                  "modification ?";

class EcranPublicationHttp_ : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        police_ = InstallerPoliceTessFont();
        ASSERT_NO_FATAL_FAILURE(http.Connecter(essais::TransportSimule::Tube));
        // The space kinds of the product, once for the process (the first information wins).
        TTypeGenreEspace::Initialiser(http.Entite->InformationApplication());
        pile_ = TSingletonDictionnaireExtensions::Get<IPileGestionMessageSimple>();
        ASSERT_TRUE(pile_);
        boites_ = Creer<TBoitesScriptees>();
        pile_->Empiler(boites_.Get());
        app_->OnIdle = [this](TObject*, bool& ADone) { JouerGeste(ADone); };
        ecran::ActionsExternes().OuvrirUrl = [this](const String& AUrl) {
            ouvertes_.push_back(AUrl);
        };
        ecran::ActionsExternes().EstAdministrateur = [] { return true; };
        FicheConfigAdminWindowsSkinnee::OublierDernierAppel();
    }
    void TearDown() override {
        app_->OnIdle = nullptr;
        if (fiche_) fiche_->Free();
        fiche_ = nullptr;
        ecran::ActionsExternes() = {};
        if (pile_) pile_->Depiler();
        pile_ = nullptr;
        http.Deconnecter();
        banc.reset();
        FicheConfigAdminWindowsSkinnee::OublierDernierAppel();
        theme.Restaurer();
        TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
        if (police_) RemoveFontMemResourceEx(police_);
        FreeAndNil(app_);
    }

    // The steering lines, then the managers read the server and the screen is made.
    void Ouvrir(const std::vector<std::string>& ALignes = {}) {
        for (const std::string& l : ALignes)
            ASSERT_EQ("ok", http.Serveur->Commander(l)) << l;
        Relire();
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(0, 0, 800, 780);
        fiche_->SetColor(KtJeuxCouleurs::CouleurFond());
        app_->DefinirFormePrincipale(fiche_);
        // As the tab makes it.
        Ref<IInstanciateurFrameAS> instanciateur(
            Creer<TInstanciateurParametresPublicationHttpAS>(http.Entite));
        f_ = dynamic_cast<TFrameASParametresPublicationHttpVar*>(instanciateur->CreerFrame(fiche_));
        ASSERT_TRUE(f_);
        EXPECT_EQ(http.Entite, f_->Entite());
        f_->SetParent(fiche_);
        f_->SetAlign(alClient);
        fiche_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
    }
    void Relire() {
        http.Entite->GetObjet<TGestionASAdminEcouteHttp>()->Actualiser();
        http.Entite->GetObjet<TGestionASPublicationDataServeurHttp>()->Actualiser();
    }
    void Publier(bool APublie) {
        ASSERT_EQ("ok", http.Serveur->Commander(std::string("publication ") +
                                                (APublie ? "1" : "0") + "\t1\tBase"));
        Relire();
        f_->Actualiser();
    }
    // The forced refresh the screen asked for runs.
    void Tourner() {
        for (int i = 0; i < 5; ++i)
            banc->Tourner();
    }
    std::string EtatServeur(const char* ACle) { return http.Serveur->Etat()[ACle]; }

    // Gestures played on the in-place field once its loop runs.
    using TGeste = std::function<void(TWinControl*)>;
    static TGeste Saisie(const char* ATexte) {
        return [=](TWinControl* c) {
            static_cast<TCustomEdit*>(c)->SelectAll();
            QTest::keyClicks(c->Widget(), ATexte);
            QTest::keyClick(c->Widget(), Qt::Key_Return);
        };
    }
    void JouerGeste(bool& ADone) {
        const auto& champ = I_Saisies::GestionSaisieEnCours().ControleDynamiqueSaisie;
        TWinControl* c = champ ? FindControl(champ->GetHandleSaisie()) : nullptr;
        if (gestes_.empty() || !c || !c->Visible() || I_Saisies::EtatSaisie != esInit) return;
        const TGeste g = gestes_.front();
        gestes_.pop_front();
        g(c);
        ADone = false;
    }
    void SaisirPort(TKtPanelEdit* AEdit, const char* APort) {
        gestes_ = {Saisie(APort)};
        f_->Edt1CRPortClick(AEdit);
        EXPECT_TRUE(gestes_.empty());
        Tourner();
    }
    std::vector<std::string> Questions() {
        std::vector<std::string> r;
        for (const String& t : boites_->Textes)
            r.push_back(U8(t));
        return r;
    }
    // The light capture, then the screen made again in the dark theme and captured.
    void CapturerClaireEtSombre() {
        essais::CapturerEcran("claire");
        fiche_->Free();
        fiche_ = nullptr;
        essais_ecrans::ChargerThemeSombre();
        ASSERT_NO_FATAL_FAILURE(Ouvrir());
        essais::CapturerEcran("sombre");
    }
    essais_ecrans::TGardeTheme theme;
    TApplication* app_ = nullptr;
    void* police_ = nullptr;
    std::unique_ptr<essais_serveurs::TBancServeurs> banc =
        std::make_unique<essais_serveurs::TBancServeurs>();
    essais_serveurs::TServeurHttpSimuleConnecte http{*banc};
    Ref<IPileGestionMessageSimple> pile_;
    Ref<TBoitesScriptees> boites_;
    std::deque<TGeste> gestes_;
    std::vector<String> ouvertes_;
    TForm* fiche_ = nullptr;
    TFrameASParametresPublicationHttpVar* f_ = nullptr;
};

// Several cards: the list and the combo box of the addresses; the address listened on
// chooses the radio button and the combo box's item.
TEST_F(EcranPublicationHttp_, PlusieursCartes) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir({"ecoute adresse 10.0.0.5"}));
    EXPECT_TRUE(f_->PnlPCR->Visible());
    EXPECT_FALSE(f_->Pnl1CR->Visible());
    EXPECT_TRUE(f_->ListeAdresses()->Enabled());
    EXPECT_EQ(2, f_->ContenuAdresses()->GetNombreLignes(nullptr));
    ASSERT_EQ(2, f_->CBPCRUniquementAdresse->Items()->Count());
    EXPECT_EQ(u"10.0.0.5", f_->CBPCRUniquementAdresse->Items()->Strings(
                               f_->CBPCRUniquementAdresse->ItemIndex()));
    EXPECT_TRUE(f_->RBPCRUniquementAdresse->Checked());
    EXPECT_FALSE(f_->RBPCRToutesLesAdresses->Checked());
    EXPECT_TRUE(f_->CBPCRUniquementAdresse->Enabled());
    EXPECT_TRUE(f_->rbPCRHTTP->Checked());
    EXPECT_EQ(u"80", f_->EdtPCRPort->Caption());
    EXPECT_EQ(u"SERVEUR", f_->EdtPCRNom->Text());
    EXPECT_EQ(u"vellary", f_->EdtPCRRacine->Caption());
    EXPECT_EQ(u" Réserver le préfixe d'URL http://10.0.0.5:80/vellary/",
              f_->BtnReserverUrl->Caption());
    EXPECT_FALSE(f_->LabelErreurEcoute->Visible());
    ASSERT_NO_FATAL_FAILURE(CapturerClaireEtSombre());
    EXPECT_TRUE(f_->RBPCRUniquementAdresse->Checked());

    // Back to every address: "Toutes les adresses", the combo box disabled.
    ASSERT_EQ("ok", http.Serveur->Commander("ecoute adresse "));
    Relire();
    f_->Actualiser();
    EXPECT_TRUE(f_->RBPCRToutesLesAdresses->Checked());
    EXPECT_FALSE(f_->CBPCRUniquementAdresse->Enabled());
    EXPECT_EQ(u" Réserver le préfixe d'URL http://+:80/vellary/", f_->BtnReserverUrl->Caption());
}

// One card: only its panel, the address shown, the list disabled; the start error in red.
TEST_F(EcranPublicationHttp_, UneSeuleCarte) {
    ASSERT_NO_FATAL_FAILURE(
        Ouvrir({"ecoute adresses 192.168.1.10", "ecoute securise 1", "ecoute port 8443",
                "ecoute erreur Le port 8443 est déjà utilisé"}));
    EXPECT_TRUE(f_->Pnl1CR->Visible());
    EXPECT_FALSE(f_->PnlPCR->Visible());
    EXPECT_FALSE(f_->ListeAdresses()->Enabled());
    EXPECT_EQ(u"192.168.1.10", f_->Edt1CRAdresseIP->Caption());
    EXPECT_FALSE(f_->Edt1CRAdresseIP->Enabled());
    // Shown and focused, the screen changed nothing.
    EXPECT_EQ("1", EtatServeur("ecoutesecurise"));
    EXPECT_TRUE(boites_->Textes.empty());
    EXPECT_TRUE(f_->rb1CRHTTPS->Checked());
    EXPECT_FALSE(f_->rb1CRHTTP->Checked());
    EXPECT_EQ(u"8443", f_->Edt1CRPort->Caption());
    EXPECT_TRUE(f_->Edt1CRNom->AfficheCommeLibelle());
    EXPECT_TRUE(f_->LabelErreurEcoute->Visible());
    EXPECT_EQ(u"Le port 8443 est déjà utilisé", f_->LabelErreurEcoute->Caption());
    EXPECT_EQ(clRed, f_->LabelErreurEcoute->Font()->Color());
    EXPECT_EQ(u"Le poste abritant \"VELLARY.net\" a une seule carte réseau",
              f_->Lbl1CRTitre->Caption());
    ASSERT_NO_FATAL_FAILURE(Publier(true));
    ASSERT_NO_FATAL_FAILURE(CapturerClaireEtSombre());
    EXPECT_TRUE(f_->rb1CRHTTPS->Checked());
}

// The port: no question while not published, the server then reports it and the screen
// shows it after the refresh; while published the question comes first, a No sends nothing.
TEST_F(EcranPublicationHttp_, PortConfirmeSeulementSiPublie) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    SaisirPort(f_->EdtPCRPort, "8080");
    EXPECT_TRUE(boites_->Textes.empty());
    EXPECT_EQ("8080", EtatServeur("ecouteport"));
    EXPECT_EQ(u"8080", f_->EdtPCRPort->Caption());
    EXPECT_EQ(u" Réserver le préfixe d'URL http://+:8080/vellary/", f_->BtnReserverUrl->Caption());

    ASSERT_NO_FATAL_FAILURE(Publier(true));
    boites_->Reponses = {false};
    SaisirPort(f_->EdtPCRPort, "9090");
    EXPECT_EQ((std::vector<std::string>{KQuestionPort}), Questions());
    EXPECT_EQ("8080", EtatServeur("ecouteport"));
    EXPECT_EQ(u"8080", f_->EdtPCRPort->Caption());

    boites_->Textes.clear();
    boites_->Reponses = {true};
    SaisirPort(f_->EdtPCRPort, "9090");
    EXPECT_EQ((std::vector<std::string>{KQuestionPort}), Questions());
    EXPECT_EQ("9090", EtatServeur("ecouteport"));
    EXPECT_EQ(u"9090", f_->EdtPCRPort->Caption());

    // Port 0 passes the input's bounds but no server listens on it: refused before the
    // question, the edit and the server unchanged.
    boites_->Textes.clear();
    gestes_ = {Saisie("0")};
    EXPECT_THROW(f_->Edt1CRPortClick(f_->EdtPCRPort), Exception);
    EXPECT_TRUE(boites_->Textes.empty());
    EXPECT_EQ("9090", EtatServeur("ecouteport"));
    EXPECT_EQ(u"9090", f_->EdtPCRPort->Caption());
}

// Protocol, address and root: each asks the question only while published and reaches the
// server; the reserve button follows.
TEST_F(EcranPublicationHttp_, ProtocoleAdresseEtRacine) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    f_->rbPCRHTTPS->SetChecked(true);
    Tourner();
    EXPECT_TRUE(boites_->Textes.empty());
    EXPECT_EQ("1", EtatServeur("ecoutesecurise"));
    EXPECT_EQ(u" Réserver le préfixe d'URL https://+:80/vellary/", f_->BtnReserverUrl->Caption());

    ASSERT_NO_FATAL_FAILURE(Publier(true));
    boites_->Reponses = {true};
    f_->RBPCRUniquementAdresse->SetChecked(true);
    Tourner();
    ASSERT_EQ(1u, boites_->Textes.size());
    EXPECT_EQ(0u, Questions()[0].rfind("Pour modifier l'adresse, le serveur http", 0));
    EXPECT_EQ("192.168.1.10", EtatServeur("ecouteadresse"));
    EXPECT_TRUE(f_->CBPCRUniquementAdresse->Enabled());
    // The combo box's choice is sent at once, without the question.
    boites_->Textes.clear();
    f_->CBPCRUniquementAdresse->SetItemIndex(1);
    f_->CBPCRUniquementAdresseClick(f_->CBPCRUniquementAdresse);
    Tourner();
    EXPECT_TRUE(boites_->Textes.empty());
    EXPECT_EQ("10.0.0.5", EtatServeur("ecouteadresse"));
    EXPECT_EQ(u" Réserver le préfixe d'URL https://10.0.0.5:80/vellary/",
              f_->BtnReserverUrl->Caption());

    // Refused: the server keeps its protocol.
    boites_->Textes.clear();
    boites_->Reponses = {false};
    f_->rbPCRHTTP->SetChecked(true);
    EXPECT_EQ(1u, boites_->Textes.size());
    EXPECT_EQ("1", EtatServeur("ecoutesecurise"));
    // The next refresh shows the server's protocol again.
    Relire();
    f_->Actualiser();
    EXPECT_TRUE(f_->rbPCRHTTPS->Checked());

    // The root: the keys outside its set are dropped.
    boites_->Textes.clear();
    gestes_ = {Saisie("hp 2")};
    f_->Edt1CRRacineClick(f_->EdtPCRRacine);
    Tourner();
    EXPECT_EQ(1u, boites_->Textes.size());
    EXPECT_EQ("hp2", EtatServeur("ecouteracine"));
    EXPECT_EQ(u" Réserver le préfixe d'URL https://10.0.0.5:80/hp2/",
              f_->BtnReserverUrl->Caption());
}

// The public address: sent normalised, never with a question; the edit stays empty when the
// text is the default public URL.
TEST_F(EcranPublicationHttp_, AdressePubliqueNormalisee) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    ASSERT_NO_FATAL_FAILURE(Publier(true));
    struct TCas {
        const char* Saisie;
        const char* Envoye;
        const char* Montre;
    };
    const TCas cas[] = {
        {"public.exemple/vellary", "http://public.exemple/vellary",
         "http://public.exemple/vellary"},
        {"HTTPS://Public.Exemple/", "HTTPS://Public.Exemple/", "HTTPS://Public.Exemple/"},
        {"SERVEUR/vellary", "http://SERVEUR/vellary", ""},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Saisie);
        gestes_ = {Saisie(c.Saisie)};
        f_->EditURLServeurExterneClick(f_->EditURLServeurExterne);
        EXPECT_EQ(c.Envoye, EtatServeur("ecouteurl"));
        EXPECT_EQ(c.Montre, U8(f_->EditURLServeurExterne->Caption()));
        Tourner();
    }
    EXPECT_TRUE(boites_->Textes.empty());
}

// The URL labels: enabled only while published; a click opens a web address, and refuses
// anything else the server may have sent.
TEST_F(EcranPublicationHttp_, LiensDesEspaces) {
    TTypeGenreEspace::Initialiser(http.Entite->InformationApplication());
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    EXPECT_EQ(u"http://serveur.exemple/vellary/", f_->LabelURLCommune->Caption());
    for (TKtLabel* l : f_->LabelsUrl())
        EXPECT_FALSE(l->Enabled());
    EXPECT_FALSE(f_->LabelTitreTuteur->Visible());
    EXPECT_FALSE(f_->LabelURLMobileMairie->Visible());
    ASSERT_NO_FATAL_FAILURE(Publier(true));
    for (TKtLabel* l : f_->LabelsUrl())
        EXPECT_TRUE(l->Enabled());
    if (TTypeGenreEspace::GetListeEspaces(true, true, true).Contient(Espace_Eleve)) {
        EXPECT_EQ(u"http://serveur.exemple/vellary/" + TTypeGenreEspace::GetUrl(Espace_Eleve),
                  f_->LabelURLEleves->Caption());
    }

    f_->LabelURLClick(f_->LabelURLCommune);
    EXPECT_EQ((std::vector<String>{u"http://serveur.exemple/vellary/"}), ouvertes_);

    ASSERT_EQ("ok", http.Serveur->Commander("ecoute urlcalculee file:///etc/passwd"));
    Relire();
    f_->Actualiser();
    ASSERT_EQ(u"file:///etc/passwd", f_->LabelURLCommune->Caption());
    f_->LabelURLClick(f_->LabelURLCommune);
    EXPECT_EQ(1u, ouvertes_.size());
    ASSERT_EQ(1u, boites_->Textes.size());
    EXPECT_NE(String::npos, boites_->Textes[0].find(u"file:///etc/passwd"));
}

// The reserve button opens the Windows settings with the prefix, the root filter and the
// public host; the HTTPS page only for a secure server; the shield for a non-administrator.
TEST_F(EcranPublicationHttp_, ReserverLePrefixe) {
    ecran::ActionsExternes().EstAdministrateur = [] { return false; };
    ecran::ActionsExternes().ChargerBouclier = [](TBitmap& ABitmap) {
        ABitmap.SetSize(16, 16);
        return true;
    };
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    EXPECT_TRUE(f_->ImageBouclier->Visible());
    f_->BtnReserverUrlClick(f_->BtnReserverUrl);
    const auto* appel = FicheConfigAdminWindowsSkinnee::DernierAppel();
    ASSERT_TRUE(appel);
    EXPECT_EQ(u"Configuration du serveur HTTP", appel->Parametres.Titre);
    EXPECT_EQ(0, appel->Parametres.Affichages);
    EXPECT_EQ(u"http://+:80/vellary/", appel->Parametres.UrlAReserver);
    EXPECT_EQ(u"/vellary/", appel->Parametres.FiltreReservations);
    EXPECT_EQ(u"serveur.exemple", appel->Parametres.HotePourLiaisonSni);
    EXPECT_EQ(fiche_, appel->Proprietaire);

    ASSERT_EQ("ok", http.Serveur->Commander("ecoute securise 1"));
    Relire();
    f_->Actualiser();
    f_->BtnReserverUrlClick(f_->BtnReserverUrl);
    EXPECT_EQ(BitAffichage(cawServeurHttp),
              FicheConfigAdminWindowsSkinnee::DernierAppel()->Parametres.Affichages);
}

// Entering a name edit selects its whole text, through the frame's private message.
TEST_F(EcranPublicationHttp_, NomSelectionneALEntree) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    f_->EdtPCRNom->SetSelLength(0);
    f_->OnEditTLabelEnter(f_->EdtPCRNom);
    EXPECT_EQ(0, f_->EdtPCRNom->SelLength());
    app_->ProcessMessages();
    EXPECT_EQ(static_cast<int32_t>(f_->EdtPCRNom->Text().size()), f_->EdtPCRNom->SelLength());
}

// The help sheets, when the service is there: the port buttons' glyph, hint and sheet.
class TFichesNotees : public TObjetInterfacable, public virtual IMonsieurFiche {
    KT_CLASSE(TFichesNotees, TObjetInterfacable)
public:
    TFichesNotees() : TObjetInterfacable(true) {}
    int32_t AfficherFiche(const String& ANom) override {
        Ouvertes.push_back(ANom);
        return 1;
    }
    String TitreFiche(const String& ANom) override { return u"Titre de " + ANom; }
    std::vector<String> Ouvertes;
};

KT_DEFINIR_CLASSE(TFichesNotees, TObjetInterfacable, IMonsieurFiche)

TEST_F(EcranPublicationHttp_, FichesDAide) {
    Ref<TFichesNotees> fiches(Creer<TFichesNotees>());
    TSingletonDictionnaireExtensions::AjouterExtensions({IMonsieurFiche::IID},
                                                        static_cast<IMonsieurFiche*>(fiches.Get()));
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    for (TKtFlatBoutonImage* b : {f_->Btn1CRPort, f_->BtnPCRPort}) {
        EXPECT_TRUE(b->Visible());
        EXPECT_EQ(u"Titre de MFichePortPris", b->Hint());
        EXPECT_EQ(0xF128u, static_cast<uint32_t>(b->InfoChar().FCodeChar));
    }
    f_->Btn1CRPortClick(f_->BtnPCRPort);
    EXPECT_EQ((std::vector<String>{u"MFichePortPris"}), fiches->Ouvertes);
    EXPECT_EQ(u"MFicheTestPagesNet", f_->PanelTitre->IdentifiantAide());
    TSingletonDictionnaireExtensions::SupprimerExtension(IMonsieurFiche::IID);
}

// The server gone: the values kept stay shown; the address's change tells "Pas Possible" and
// checks "Uniquement l'adresse", the public address's tells that nothing was sent, the port's
// lets the missing service reach the caller.
TEST_F(EcranPublicationHttp_, ServeurPerdu) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    http.Serveur->Tuer();
    ASSERT_TRUE(http.Attendre([&] {
        Ref<IServiceASAdminEcouteHttp> service;
        return !http.Entite->TryGetService(service);
    }));
    f_->Actualiser();
    EXPECT_EQ(u"80", f_->EdtPCRPort->Caption());

    f_->RBPCRUniquementAdresse->SetChecked(true);
    EXPECT_EQ((std::vector<std::string>{"Test VELLARY.net"}), Questions());
    EXPECT_EQ(u"Pas Possible", boites_->Titres.back());
    EXPECT_TRUE(f_->RBPCRUniquementAdresse->Checked());

    boites_->Textes.clear();
    gestes_ = {Saisie("public.exemple")};
    f_->EditURLServeurExterneClick(f_->EditURLServeurExterne);
    EXPECT_EQ((std::vector<String>{RS_DemandeNonTransmiseServeurNonConnecte.Texte()}),
              boites_->Textes);

    gestes_ = {Saisie("8080")};
    EXPECT_THROW(f_->Edt1CRPortClick(f_->EdtPCRPort), EProxyNonRecense_GraveNePasIgnorer);
    // Started again, for the fixture's clean stop.
    ASSERT_TRUE(http.Serveur->Demarrer());
}

} // namespace
