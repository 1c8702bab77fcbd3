// The console's main window over a set of servers of the tests: the server list hidden for a
// single local server (the window narrowing by its width) and shown again for a second one;
// the active entity's area (banner, menus of the entity, Configuration menu manager, tabs and
// the current display's caption or screen, the status view of an unreachable server) and
// what a removal of the active server leaves; one bar refresh waiting at a time; the
// Configuration menu's options by mode; the lock screen.

#include "administration/mainwindow/FormePrincipaleDarudEreradu.h"

#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtScrollBox.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtToolBar.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "administration/mainwindow/ControleServeurAdministrable.h"
#include "administration/mainwindow/GestionMenuConfigurationDarudEreradu.h"
#include "administration/screens/MoteurAffichageAS.h"
#include "administration/servers/I_ListeServeursAdministresADistance.h"
#include "application/GestionSaisies.h"
#include "application/MenuKorva.h"
#include "communication/InvocateurMultiple.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Illustrations.h"
#include "platform/vcl/ListesActions.h"
#include "platform/vcl/Menus.h"
#include "serialization/options/OptionsDarudEreradu.h"
#include "tests/administration/mainwindow/EnsembleServeursEssai.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/ImagesEssai.h"
#include "tests/support/Outils.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using essais_serveurs::TServeurEssai;

namespace {

std::string U8(const String& A) {
    return plateforme::EnUtf8(A);
}

// A server whose connection the test sets, with two tabs: "ACCUEIL" without screen and
// "ECRAN" whose screen is a panel of 500 x 300.
class TServeurFenetre : public TServeurEssai {
    KT_CLASSE(TServeurFenetre, TServeurEssai)
public:
    TServeurFenetre(essais_serveurs::TBancServeurs& ABanc,
                    IVerrouillageAdministrationAuthentification* AVerrou, const String& ANom,
                    bool ALocal)
        : TServeurEssai(nullptr, AVerrou, ABanc.Gestion.Get(), nullptr, ABanc.Attente.Get()) {
        FEstLocal = ALocal;
        DefinirLibellesSansNotification(ANom, u"Établissement " + ANom);
        // The key in the set is not the label.
        SetIdentifiant(u"S-" + ANom);
    }
    std::unique_ptr<TCollectionAffichage> CreerCollectionAffichage() override;
    TypeEtatServeurAdministre GetEtat() override {
        // Made here alone: the base's record would store another connection state.
        TypeEtatServeurAdministre etat;
        etat.Connecte = Connecte;
        etat.Actif = etat.BaseChargee = etat.Publie = Connecte;
        return EnregistrerEtat(etat);
    }
    bool Authentifier() override {
        ++Authentifications;
        if (RefuserLogin) return false;
        SetAuthentificationNecessaire(false);
        return true;
    }
    void GetDescriptionErreurConnexion(String& ATexte) override {
        ATexte = u"<p>Le serveur <b>" + Nom() + u"</b> est éteint.</p>";
    }
    // Changes the state and tells the subscribers.
    void Connecter(bool AConnecte) {
        Connecte = AConnecte;
        GetEtat();
    }
    bool Connecte = false;
    int Authentifications = 0;
    bool RefuserLogin = false;
};

class TEcranEssai : public TInstanciateurFrameAS {
public:
    using TInstanciateurFrameAS::TInstanciateurFrameAS;
    TControl* CreerFrame(TComponent* AOwner) override {
        if (Echouer) throw Exception(u"écran impossible");
        auto* p = Creer<TKtSkinPanel>(AOwner);
        p->SetName(u"EcranEssai");
        p->SetBounds(0, 0, 500, 300);
        p->SetCaption(u"Écran de " + Entite()->Nom());
        return p;
    }
    bool Echouer = false;
};

std::unique_ptr<TCollectionAffichage> TServeurFenetre::CreerCollectionAffichage() {
    auto collection = std::make_unique<TCollectionAffichage>(nullptr);
    auto* accueil = Creer<TOngletAS>(collection.get(), u"ACCUEIL", this);
    accueil->SetLibelle(u"Accueil");
    auto* ecran = Creer<TOngletAS>(collection.get(), u"ECRAN", this);
    ecran->SetLibelle(u"Écran");
    ecran->SetInstanciateur(Creer<TEcranEssai>(this));
    return collection;
}

// The deferred-treatment queue of the bench, each treatment's name noted as it is queued.
class TFileNotee : public TObjetInterfacable, public virtual IGestionTraitementDiffere {
    KT_CLASSE(TFileNotee, TObjetInterfacable)
public:
    explicit TFileNotee(IGestionTraitementDiffere* AFile)
        : TObjetInterfacable(true), FFile(AFile) {}
    void RecenserMenu(TMenu* AMenu) override { FFile->RecenserMenu(AMenu); }
    void RecenserElementMenu(TMenuItem* AElement) override { FFile->RecenserElementMenu(AElement); }
    bool AjouterNotifyEvent(TNotifyEvent AEvenement, TObject* ASender, bool ALiberer,
                            bool ABouclePrincipale) override {
        Noms.push_back(std::string("notify ") + (ABouclePrincipale ? "principale" : "inactivite"));
        return FFile->AjouterNotifyEvent(std::move(AEvenement), ASender, ALiberer,
                                         ABouclePrincipale);
    }
    bool ExecuterMenu(const String& ANom, TObject* ASender, bool AImmediat,
                      bool ABouclePrincipale) override {
        return FFile->ExecuterMenu(ANom, ASender, AImmediat, ABouclePrincipale);
    }
    bool AjouterTraitement(ITraitementDiffere* ATraitement, bool ABouclePrincipale) override {
        auto* objet = dynamic_cast<TObject*>(ATraitement);
        Noms.push_back(U8(objet ? objet->ClassName() : String()) + " " +
                       (ABouclePrincipale ? "principale" : "inactivite"));
        return FFile->AjouterTraitement(ATraitement, ABouclePrincipale);
    }
    bool AjouterCallback(TCallbackDiffere ACallback, bool ABouclePrincipale) override {
        return FFile->AjouterCallback(std::move(ACallback), ABouclePrincipale);
    }
    bool TraitementsEnAttente() override { return FFile->TraitementsEnAttente(); }
    bool TraitementEnAttente(const String& ANom) override {
        return FFile->TraitementEnAttente(ANom);
    }
    void Arreter() override { FFile->Arreter(); }
    // The names noted for that class.
    size_t Nombre(const std::string& AClasse) const {
        size_t n = 0;
        for (const auto& nom : Noms)
            n += nom.rfind(AClasse + " ", 0) == 0;
        return n;
    }
    std::vector<std::string> Noms;

private:
    IGestionTraitementDiffere* FFile;
};

// A lock whose state the test sets, with subscribers told of each change.
class TVerrouFenetre : public essais_serveurs::TVerrouEssai {
    KT_CLASSE(TVerrouFenetre, essais_serveurs::TVerrouEssai)
public:
    TVerrouFenetre() {
        FNotificateur = TInvocateurMultiple::Creer<TEvenementNotificationChangementVerrouillageIU>(
            geiAbandonner);
    }
    Ref<IInvocateurMultiple<TEvenementNotificationChangementVerrouillageIU>>
    GetNotificateur() override {
        return FNotificateur;
    }
    void DefinirVerrouillage(bool AVerrouille) override {
        TVerrouEssai::DefinirVerrouillage(AVerrouille);
        FNotificateur->Invocateur()(AVerrouille);
    }
    void AttacherBouton(TWinControl* AControle) override { Bouton = AControle; }
    void ActualiserBouton(TWinControl*) override { ++BoutonActualise; }
    TWinControl* Bouton = nullptr;
    int BoutonActualise = 0;

private:
    Ref<IInvocateurMultiple<TEvenementNotificationChangementVerrouillageIU>> FNotificateur;
};

// A banner: a panel 50 pixels high, and a menu "Serveur" holding one action.
class TBandeauEssai : public TObjetInterfacable, public virtual IInstanciateurFrameDarudEreradu {
    KT_CLASSE(TBandeauEssai, TObjetInterfacable)
public:
    TBandeauEssai() : TObjetInterfacable(true) {}
    TWinControl* CreerFrame(TForm* AOwner, TMainMenu*, TEntiteAdministrable* AEntite, TKtSkinData*,
                            TColor, const String&, TGestionMenuConfigurationDarudEreradu* AMenu,
                            TypeTabInfosMenus& AMenus,
                            Ref<IFournisseurActionsAssistance>&) override {
        ++Creations;
        MenuConfigurationRecu = AMenu;
        auto* bandeau = Creer<TKtSkinPanel>(AOwner);
        bandeau->SetHeight(50);
        bandeau->SetCaption(u"Bandeau de " + AEntite->Nom());
        auto* action = Creer<TAction>(bandeau);
        action->SetCaption(u"Démarrer le service");
        action->OnExecute = [](TObject*) {};
        AMenus.push_back({{{u"Serveur", false, 10}}, {{action, 0}}});
        return bandeau;
    }
    int Creations = 0;
    TGestionMenuConfigurationDarudEreradu* MenuConfigurationRecu = nullptr;
};

// A remote-server list of one entry "id1", its modifications noted.
class TListeEssai : public TObjetInterfacable, public virtual IListeServeursAdministresADistance {
    KT_CLASSE(TListeEssai, TObjetInterfacable)
public:
    TListeEssai() : TObjetInterfacable(true) {
        Entree.Identifiant = u"id1";
        Entree.AdresseServeur = u"srv.exemple";
        Entree.PortServeur = 8080;
        Entree.Nom = u"Lycée";
    }
    std::vector<TypeServeurAdministreADistance> GetServeurs() override { return {Entree}; }
    TypeServeurAdministreADistance GetServeur(const String& AIdentifiant) override {
        if (AIdentifiant != Entree.Identifiant)
            throw Exception(u"Serveur administre à distance introuvable");
        return Entree;
    }
    String AjouterServeur(const TypeServeurAdministreADistance&) override { return String(); }
    void ModifierServeur(const String& AIdentifiant,
                         const TypeServeurAdministreADistance& AServeur) override {
        Modifications.push_back(U8(AIdentifiant) + " " + U8(AServeur.Nom) + ":" +
                                std::to_string(AServeur.PortServeur));
    }
    void SupprimerServeur(const String&) override {}
    bool GetActive() override { return true; }
    void SetActive(bool) override {}
    std::vector<uint16_t> GetPortsInterdits() override { return {49300, 49400}; }
    Ref<IInvocateurMultiple<IAbonneListeServeursAdministresADistance>>
    GetInvocateurAbonnes() override {
        return nullptr;
    }
    TypeServeurAdministreADistance Entree;
    std::vector<std::string> Modifications;
};

const TJeuxCouleurs kJeuxIdentite{0x00DEE3C1, 0x00AEBF68, 0x00738600, 0x00677224,
                                  u"Jeu couleur identité VLY"};

class FormePrincipaleDarudEreradu_ : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        app = Creer<TApplication>(nullptr);
        // The test program has no language list: one language.
        languesAvant = TGestionMenuConfiguration::DefinirNombreLangues([] { return size_t{1}; });
        file = Creer<TFileNotee>(banc.Gestion.Get());
        verrou = Creer<TVerrouFenetre>();
        ensemble = Creer<essais_serveurs::TEnsembleServeursEssai>(geiAbandonner);
        bandeau = Creer<TBandeauEssai>();
    }
    void TearDown() override {
        if (fenetre) fenetre->Free();
        fenetre = nullptr;
        ensemble->Arreter();
        banc.Tourner();
        TSingletonGestionSaisies::SortirSiEnSaisie(true);
        TGestionMenuConfiguration::DefinirNombreLangues(languesAvant);
        FreeAndNil(app);
    }

    TServeurFenetre* Serveur(const String& ANom, bool ALocal = true) {
        return Creer<TServeurFenetre>(banc, verrou.Get(), ANom, ALocal);
    }
    void Ouvrir(bool ADistance = false, const String& AImageVerrouillage = u"back_VELLARY",
                int32_t AMinWidth = 0) {
        fenetre = Creer<TFormePrincipaleDarudEreradu>(app);
        fenetre->AffecterServices(nullptr, banc.Attente.Get(), file.Get(), liste.Get(),
                                  verrou.Get(), ensemble.Get(), nullptr,
                                  essais_serveurs::InformationConsole().Get(), nullptr);
        fenetre->AffecterPersonnalisation(ADistance, u"IconeLogoVY", AImageVerrouillage,
                                          u"IconeLogoVyViewerGeogebra", false, String(), String(),
                                          kJeuxIdentite, clBtnFace, false, bandeau.Get(), nullptr,
                                          BitAffichage(cawServeurHttp), 0, AMinWidth);
        largeurAvant = fenetre->ClientWidth();
        fenetre->Show();
        Tourner();
    }
    // The queues and the loop, a few turns.
    void Tourner() {
        for (int i = 0; i < 5; ++i) {
            Application->ProcessMessages();
            banc.Tourner();
        }
    }
    TMenuItem* MenuDeBarre(const String& ACaption) {
        TMenuItem* barre = fenetre->MainMenu->Items();
        for (int32_t i = 0; i < barre->Count(); ++i)
            if (barre->Items(i)->Caption == ACaption) return barre->Items(i);
        return nullptr;
    }

    TGestionMenuConfiguration::TNombreLangues languesAvant;
    TApplication* app = nullptr;
    essais_serveurs::TBancServeurs banc;
    Ref<TFileNotee> file;
    Ref<TVerrouFenetre> verrou;
    Ref<essais_serveurs::TEnsembleServeursEssai> ensemble;
    Ref<TBandeauEssai> bandeau;
    Ref<TListeEssai> liste{Creer<TListeEssai>()};
    TFormePrincipaleDarudEreradu* fenetre = nullptr;
    int32_t largeurAvant = 0;
};

} // namespace

KT_DEFINIR_CLASSE(TServeurFenetre, TServeurEssai)
KT_DEFINIR_CLASSE(TFileNotee, TObjetInterfacable, IGestionTraitementDiffere)
KT_DEFINIR_CLASSE(TVerrouFenetre, essais_serveurs::TVerrouEssai)
KT_DEFINIR_CLASSE(TBandeauEssai, TObjetInterfacable, IInstanciateurFrameDarudEreradu)
KT_DEFINIR_CLASSE(TListeEssai, TObjetInterfacable, IListeServeursAdministresADistance)

// A single local server and no extra entity: the list is hidden and the window narrows by
// its width; a second server shows it and the window grows back; removing one hides it again.
TEST_F(FormePrincipaleDarudEreradu_, UnSeulServeurMasqueLaListe) {
    ensemble->Ajouter(Serveur(u"Alpha"));
    Ouvrir();
    const int32_t liste = fenetre->PanelListeServeurs->Width();
    ASSERT_GT(liste, 0);
    EXPECT_FALSE(fenetre->PanelListeServeurs->Visible());
    EXPECT_EQ(largeurAvant - liste, fenetre->ClientWidth());
    // The bar selected the only server, which became the active entity.
    ASSERT_NE(nullptr, fenetre->EntiteActive());
    EXPECT_EQ(u"Alpha", fenetre->EntiteActive()->Nom());

    ensemble->Ajouter(Serveur(u"Bravo"));
    EXPECT_TRUE(fenetre->PanelListeServeurs->Visible());
    EXPECT_EQ(largeurAvant, fenetre->ClientWidth());
    Tourner();
    essais::CapturerEcran("deux-serveurs");

    ensemble->Retirer(ensemble->TrouverServeur(u"S-Bravo"));
    EXPECT_FALSE(fenetre->PanelListeServeurs->Visible());
    EXPECT_EQ(largeurAvant - liste, fenetre->ClientWidth());
}

// The active entity takes the area: its banner and its menu in the bar, its own Configuration
// menu manager handed to the banner, its tabs; removed, it leaves nothing of its own behind
// and the bar's next selection takes the area.
TEST_F(FormePrincipaleDarudEreradu_, LaSuppressionDuServeurActifVideLaZone) {
    TServeurFenetre* alpha = Serveur(u"Alpha");
    alpha->Connecte = true;
    ensemble->Ajouter(alpha);
    Ouvrir();
    ASSERT_EQ(alpha, fenetre->EntiteActive());
    ASSERT_NE(nullptr, fenetre->FrameBandeau());
    EXPECT_EQ(50, fenetre->PanelBandeauServeur->Height());
    ASSERT_NE(nullptr, fenetre->GestionMenuConfiguration());
    EXPECT_EQ(alpha, fenetre->GestionMenuConfiguration()->Serveur());
    EXPECT_EQ(fenetre->GestionMenuConfiguration(), bandeau->MenuConfigurationRecu);
    EXPECT_FALSE(fenetre->LigneMenus(0).empty());
    ASSERT_NE(nullptr, MenuDeBarre(u"Serveur"));
    EXPECT_EQ(alpha->CollectionAffichage(), fenetre->ControleNavigation()->Collection());
    EXPECT_EQ(alpha->ControleAffichage(), fenetre->ControleNavigation());
    EXPECT_EQ(alpha->GetTitre(), fenetre->Caption());
    EXPECT_EQ(u"Alpha\r\n\r\nÉtablissement Alpha", fenetre->ImageBandeau->Hint());

    ensemble->Retirer(alpha);
    EXPECT_EQ(essais_serveurs::InformationConsole()->LibelleVersion(4, kOptionLibelleAvecGenre),
              fenetre->Caption());
    EXPECT_TRUE(fenetre->ImageBandeau->Hint().empty());
    EXPECT_EQ(nullptr, fenetre->EntiteActive());
    EXPECT_EQ(nullptr, fenetre->FrameBandeau());
    EXPECT_EQ(nullptr, fenetre->FrameEcran());
    EXPECT_EQ(nullptr, fenetre->GestionMenuConfiguration());
    EXPECT_TRUE(fenetre->LigneMenus(0).empty());
    EXPECT_EQ(nullptr, MenuDeBarre(u"Serveur"));
    EXPECT_EQ(nullptr, fenetre->ControleNavigation()->Collection());
    EXPECT_FALSE(fenetre->KtHtmlViewer->Visible());
    Tourner();
    EXPECT_EQ(nullptr, fenetre->EntiteActive());
}

// A reachable server: its tabs in the navigation bar; the first, without screen, shows its
// caption alone; the second shows its screen in the panel, as large as the box at least.
// Disconnected, the status view shows the server's text once the queue ran; connected
// again, the tabs choose a display again.
TEST_F(FormePrincipaleDarudEreradu_, OngletsEcranEtVueEtat) {
    TServeurFenetre* alpha = Serveur(u"Alpha");
    alpha->Connecte = true;
    alpha->SetAuthentificationNecessaire(false);
    ensemble->Ajouter(alpha);
    Ouvrir();
    TKtControleCollectionAffichageAS* navigation = fenetre->ControleNavigation();
    ASSERT_EQ(2u, navigation->Onglets().size());
    EXPECT_TRUE(navigation->Enabled());
    // The bar chose a display and the queue showed it.
    ASSERT_NE(nullptr, navigation->AffichageChoisi());
    EXPECT_EQ(navigation->AffichageChoisi()->Instanciateur() != nullptr,
              fenetre->FrameEcran() != nullptr);

    TAffichageAS* accueil =
        dynamic_cast<TAffichageAS*>(alpha->CollectionAffichage()->GetItemFromID(u"ACCUEIL"));
    ASSERT_NE(nullptr, accueil);
    fenetre->AfficherAffichage(accueil);
    EXPECT_EQ(u"Accueil", fenetre->SkinPanelArrondi->Caption());
    EXPECT_TRUE(fenetre->SkinPanelArrondi->ShowCaption()); // painted, not only kept
    EXPECT_EQ(nullptr, fenetre->FrameEcran());

    TAffichageAS* ecran =
        dynamic_cast<TAffichageAS*>(alpha->CollectionAffichage()->GetItemFromID(u"ECRAN"));
    ASSERT_NE(nullptr, ecran);
    fenetre->AfficherAffichage(ecran);
    ASSERT_NE(nullptr, fenetre->FrameEcran());
    EXPECT_EQ(fenetre->SkinPanelArrondi, fenetre->FrameEcran()->Parent());
    EXPECT_TRUE(fenetre->FrameEcran()->Name().empty());
    EXPECT_TRUE(fenetre->SkinPanelArrondi->Caption().empty());
    EXPECT_GE(fenetre->SkinPanelArrondi->Width(), 500);
    EXPECT_GE(fenetre->SkinPanelArrondi->Width(), fenetre->ScrollBoxContainer->ClientWidth());

    // The entity still needs the log-in: the caption alone.
    alpha->SetAuthentificationNecessaire(true);
    fenetre->AfficherAffichage(ecran);
    EXPECT_EQ(nullptr, fenetre->FrameEcran());
    EXPECT_EQ(u"Écran", fenetre->SkinPanelArrondi->Caption());
    alpha->SetAuthentificationNecessaire(false);

    alpha->Connecter(false);
    EXPECT_EQ(1u, file->Nombre("TTraitementDifferePassageALEtatEteint"));
    EXPECT_FALSE(fenetre->KtHtmlViewer->Visible());
    Tourner();
    EXPECT_FALSE(navigation->Enabled());
    EXPECT_TRUE(fenetre->KtHtmlViewer->Visible());
    EXPECT_EQ(nullptr, fenetre->FrameEcran());

    alpha->Connecter(true);
    Tourner();
    EXPECT_TRUE(navigation->Enabled());
    EXPECT_FALSE(fenetre->KtHtmlViewer->Visible());
    EXPECT_NE(nullptr, alpha->CollectionAffichage()->ObjetAffichageCourant());
}

// A display whose server still needs the log-in shows its caption alone. The user's click on
// another tab asks for the log-in first: refused, the former tab stays current and the area
// is left as it was; given, the tab becomes current and its display is shown.
TEST_F(FormePrincipaleDarudEreradu_, LeChoixDeLUtilisateurDemandeLeLogin) {
    TServeurFenetre* alpha = Serveur(u"Alpha");
    alpha->Connecte = true;
    alpha->SetAuthentificationNecessaire(true);
    // The log-in the bar's selection asks for is refused too.
    alpha->RefuserLogin = true;
    ensemble->Ajouter(alpha);
    Ouvrir();
    const int demandes = alpha->Authentifications;
    TKtControleCollectionAffichageAS* navigation = fenetre->ControleNavigation();
    TCollectionAffichage* collection = alpha->CollectionAffichage();
    TObjetAffichage* courant = collection->ObjetAffichageCourant();
    ASSERT_NE(nullptr, courant);
    EXPECT_EQ(courant->Libelle(), fenetre->SkinPanelArrondi->Caption());
    EXPECT_EQ(nullptr, fenetre->FrameEcran());
    TObjetAffichage* autre =
        collection->GetItemFromID(courant->Identifiant() == u"ECRAN" ? u"ACCUEIL" : u"ECRAN");
    const auto cliquer = [&] {
        TGraphicTab* onglet = navigation->OngletDeObjet(autre);
        ASSERT_NE(nullptr, onglet);
        onglet->Perform(WM_LBUTTONDOWN, MK_LBUTTON, LPARAM((10 << 16) | 10));
        onglet->Perform(WM_LBUTTONUP, 0, LPARAM((10 << 16) | 10));
        Tourner();
    };

    cliquer();
    EXPECT_EQ(demandes + 1, alpha->Authentifications);
    EXPECT_EQ(courant, collection->ObjetAffichageCourant());
    EXPECT_EQ(courant->Libelle(), fenetre->SkinPanelArrondi->Caption());

    alpha->RefuserLogin = false;
    cliquer();
    EXPECT_EQ(demandes + 2, alpha->Authentifications);
    EXPECT_FALSE(alpha->AuthentificationNecessaire());
    EXPECT_EQ(autre, collection->ObjetAffichageCourant());
    EXPECT_EQ(autre, fenetre->AffichageAffiche());
    if (autre->Identifiant() == u"ECRAN") {
        ASSERT_NE(nullptr, fenetre->FrameEcran());
        EXPECT_TRUE(fenetre->SkinPanelArrondi->Caption().empty());
    } else {
        EXPECT_EQ(u"Accueil", fenetre->SkinPanelArrondi->Caption());
    }
}

// A screen that cannot be made leaves the panel empty and the window usable.
TEST_F(FormePrincipaleDarudEreradu_, UnEcranImpossibleLaisseLePanneauVide) {
    TServeurFenetre* alpha = Serveur(u"Alpha");
    alpha->Connecte = true;
    alpha->SetAuthentificationNecessaire(false);
    ensemble->Ajouter(alpha);
    Ouvrir();
    TAffichageAS* ecran =
        dynamic_cast<TAffichageAS*>(alpha->CollectionAffichage()->GetItemFromID(u"ECRAN"));
    ASSERT_NE(nullptr, ecran);
    dynamic_cast<TEcranEssai*>(ecran->Instanciateur())->Echouer = true;
    fenetre->AfficherAffichage(ecran);
    EXPECT_EQ(nullptr, fenetre->FrameEcran());
    EXPECT_TRUE(fenetre->SkinPanelArrondi->Visible());
    EXPECT_FALSE(fenetre->ChangementAffichageEnCours());
}

// Two quick requests for one server queue one refresh; a request for another server while it
// waits joins it; once it ran, a new request queues a new one.
TEST_F(FormePrincipaleDarudEreradu_, UneSeuleActualisationDeLaBarreEnAttente) {
    ensemble->Ajouter(Serveur(u"Alpha"));
    ensemble->Ajouter(Serveur(u"Bravo"));
    Ouvrir();
    const std::string classe = "TTraitementDiffereActualisationBarre";
    file->Noms.clear();
    fenetre->ActualiserServeur(u"alpha");
    fenetre->ActualiserServeur(u"ALPHA");
    EXPECT_EQ(1u, file->Nombre(classe));
    EXPECT_TRUE(banc.Gestion->TraitementEnAttente(KIdTraitementDiffActualisationBarre));
    // The new label reaches the tile when the refresh runs.
    ensemble->TrouverServeur(u"S-Bravo")->DefinirLibellesSansNotification(u"Bravo", u"Renommé");
    fenetre->ActualiserServeur(u"Bravo");
    EXPECT_EQ(1u, file->Nombre(classe));
    fenetre->ActualiserServeur(u"S-Alpha");
    fenetre->ActualiserServeur(u"Inconnu");
    EXPECT_EQ(1u, file->Nombre(classe));
    Tourner();
    EXPECT_FALSE(banc.Gestion->TraitementEnAttente(KIdTraitementDiffActualisationBarre));
    TControleServeurAdministrable* tuile = fenetre->Barre()->TuileServeur(u"S-Bravo");
    ASSERT_NE(nullptr, tuile);
    EXPECT_NE(String::npos, tuile->Hint().find(u"Renommé"));

    fenetre->Actualiser();
    EXPECT_EQ(2u, file->Nombre(classe));
    EXPECT_FALSE(fenetre->LabelErreur->Visible());
}

// The Configuration menu's options: none remotely; locally the local bit and the extra pages.
TEST_F(FormePrincipaleDarudEreradu_, OptionsDuMenuConfigurationParMode) {
    struct TCas {
        bool Distance;
        uint8_t Options;
        bool OptionsServeur;
    };
    for (const TCas& c : {TCas{false, 3, true}, TCas{true, 0, false}}) {
        SCOPED_TRACE(c.Distance);
        ensemble->Ajouter(Serveur(u"Alpha", !c.Distance));
        Ouvrir(c.Distance);
        EXPECT_EQ(c.Options, fenetre->OptionsMenuConfiguration());
        ASSERT_NE(nullptr, fenetre->GestionMenuConfiguration());
        EXPECT_EQ(c.Options, fenetre->GestionMenuConfiguration()->AffichagesAdminWindows());
        EXPECT_EQ(c.OptionsServeur, fenetre->CmdOptionsDebugServeur->Visible);
        EXPECT_EQ(c.OptionsServeur, fenetre->ExplorerOptionsdebugServeur->Visible);
        fenetre->Free();
        fenetre = nullptr;
        ensemble->Arreter();
    }
}

// The add command follows the set: its caption and its visibility, with the separator.
TEST_F(FormePrincipaleDarudEreradu_, CommandeAjoutServeur) {
    ensemble->Ajouter(Serveur(u"Alpha"));
    Ouvrir();
    for (bool ajoutable : {true, false}) {
        ensemble->Ajoutable = ajoutable;
        fenetre->ActionAjoutServeur->Update();
        EXPECT_EQ(ajoutable, fenetre->ActionAjoutServeur->Visible());
        EXPECT_EQ(ajoutable, fenetre->N3->Visible);
        EXPECT_EQ(u"Ajouter un serveur VELLARY.net ...", fenetre->ActionAjoutServeur->Caption());
    }
    fenetre->ActionAjoutServeur->Execute();
    EXPECT_EQ(1, ensemble->AjoutsDemandes);
}

// Locking shows the lock screen once the button shows; unlocking hides it again. The lock
// with neither an input nor another window applies at once.
TEST_F(FormePrincipaleDarudEreradu_, EcranDeVerrouillage) {
    TServeurFenetre* alpha = Serveur(u"Alpha");
    alpha->Connecte = true;
    alpha->SetAuthentificationNecessaire(false);
    ensemble->Ajouter(alpha);
    Ouvrir();
    EXPECT_EQ(fenetre->BtnVerrou, verrou->Bouton);
    ASSERT_TRUE(fenetre->BtnVerrou->Visible());
    TAffichageAS* ecran =
        dynamic_cast<TAffichageAS*>(alpha->CollectionAffichage()->GetItemFromID(u"ECRAN"));
    fenetre->AfficherAffichage(ecran);
    ASSERT_NE(nullptr, fenetre->FrameEcran());
    file->Noms.clear();
    fenetre->BtnVerrouClick(fenetre->BtnVerrou);
    EXPECT_TRUE(verrou->Verrouille);
    EXPECT_TRUE(file->Noms.empty());
    EXPECT_TRUE(fenetre->ZoneVerrouillage()->Visible());
    EXPECT_EQ(nullptr, fenetre->FrameEcran());
    EXPECT_EQ(alClient, fenetre->SkinPanelArrondi->Align());

    verrou->Verrouille = true;
    fenetre->BtnVerrouClick(fenetre->BtnVerrou);
    EXPECT_EQ(1, alpha->Authentifications);
    verrou->DefinirVerrouillage(false);
    EXPECT_FALSE(fenetre->ZoneVerrouillage()->Visible());
    EXPECT_EQ(200, fenetre->SkinPanelArrondi->Width());
}

// Locking while an input is in progress abandons it and applies the lock from the idle list,
// once the loop turns; the lock screen then shows.
TEST_F(FormePrincipaleDarudEreradu_, VerrouillageDiffereApresLaSaisie) {
    TServeurFenetre* alpha = Serveur(u"Alpha");
    alpha->Connecte = true;
    alpha->SetAuthentificationNecessaire(false);
    ensemble->Ajouter(alpha);
    Ouvrir();
    const TRoutinesGestionSaisies avant = GestionSaisies::Routines();
    std::vector<bool> sorties;
    TRoutinesGestionSaisies routines = avant;
    routines.SortirSiEnSaisie = [&](bool AAbandonner) {
        sorties.push_back(AAbandonner);
        return true;
    };
    GestionSaisies::Enregistrer(routines);
    file->Noms.clear();
    verrou->DefinirVerrouillage(true);
    GestionSaisies::Enregistrer(avant);
    // Abandoned, never validated.
    ASSERT_FALSE(sorties.empty());
    EXPECT_EQ(std::vector<bool>(sorties.size(), true), sorties);
    EXPECT_EQ(std::vector<std::string>{"TTraitementDiffereApplicationVerrouillage inactivite"},
              file->Noms);
    EXPECT_FALSE(fenetre->ZoneVerrouillage()->Visible());
    Tourner();
    EXPECT_TRUE(fenetre->ZoneVerrouillage()->Visible());
}

// The status view's hint over the connection-error block: the last error of the server the
// block names, or the fixed text when it has none; other blocks keep their hint.
TEST_F(FormePrincipaleDarudEreradu_, BulleDeLaVueEtat) {
    TServeurFenetre* alpha = Serveur(u"Alpha");
    ensemble->Ajouter(alpha);
    Ouvrir();
    struct TCas {
        const Char* Identifiant;
        const Char* Titre;
        const char* Erreur;
        const char* Bulle;
    };
    const TCas cas[] = {
        // The entity's own fragment names it by its key; a label names it too.
        {u"IDErreurConnexion", u"S-Alpha", "Canal fermé", "Canal fermé"},
        {u"IDErreurConnexion", u"alpha", "Canal fermé", "Canal fermé"},
        {u"IDErreurConnexion", u"Alpha", "", "Aucun message n'est actuellement disponible"},
        {u"IDErreurConnexion", u"Inconnu", "Canal fermé",
         "Aucun message n'est actuellement disponible"},
        {u"AutreBloc", u"Alpha", "Canal fermé", "avant"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Bulle);
        alpha->SetDerniereErreur(plateforme::DeUtf8(c.Erreur));
        String bulle = u"avant";
        fenetre->KtHtmlViewerHint(fenetre->KtHtmlViewer, c.Identifiant, c.Titre, bulle);
        EXPECT_EQ(c.Bulle, U8(bulle));
    }
}

// The extra entity's request: the server of that name (case ignored) becomes the active one
// for every subscriber, the bar's selection included, through the main-loop list; then its
// unlock is queued. An unknown name queues nothing.
TEST_F(FormePrincipaleDarudEreradu_, BasculerVersUnServeur) {
    ensemble->Ajouter(Serveur(u"Alpha"));
    ensemble->Ajouter(Serveur(u"Bravo"));
    Ouvrir();
    ASSERT_EQ(u"Alpha", fenetre->EntiteActive()->Nom());
    file->Noms.clear();
    fenetre->BasculerVers(u"Inconnu");
    EXPECT_TRUE(file->Noms.empty());
    fenetre->BasculerVers(u"BRAVO");
    EXPECT_EQ(
        (std::vector<std::string>{"TTraitementDiffereChangementServeurAdministre principale"}),
        file->Noms);
    EXPECT_EQ(u"Alpha", fenetre->EntiteActive()->Nom());
    Tourner();
    ASSERT_NE(nullptr, fenetre->EntiteActive());
    EXPECT_EQ(u"Bravo", fenetre->EntiteActive()->Nom());
    EXPECT_EQ(fenetre->EntiteActive(), fenetre->Barre()->EntiteSelectionnee());
    EXPECT_EQ(1u, file->Nombre("TTraitementDiffereDeverrouillerGestionServeurAdministre"));

    // A server that leaves the set before the switch runs is forgotten: nothing changes.
    ensemble->Ajouter(Serveur(u"Charlie"));
    Tourner();
    fenetre->BasculerVers(u"Alpha");
    ensemble->Retirer(ensemble->TrouverServeur(u"S-Alpha"));
    const TEntiteAdministrable* active = fenetre->EntiteActive();
    Tourner();
    EXPECT_EQ(active, fenetre->EntiteActive());
    EXPECT_FALSE(banc.Gestion->TraitementsEnAttente());
}

// A close while an input is in progress validates the input and is refused; the next closes.
TEST_F(FormePrincipaleDarudEreradu_, FermeturePendantUneSaisie) {
    ensemble->Ajouter(Serveur(u"Alpha"));
    Ouvrir();
    const TRoutinesGestionSaisies avant = GestionSaisies::Routines();
    std::vector<bool> sorties;
    bool enSaisie = true;
    TRoutinesGestionSaisies routines = avant;
    routines.SortirSiEnSaisie = [&](bool AAbandonner) {
        sorties.push_back(AAbandonner);
        const bool etait = enSaisie;
        enSaisie = false;
        return etait;
    };
    GestionSaisies::Enregistrer(routines);
    EXPECT_FALSE(fenetre->CloseQuery());
    EXPECT_TRUE(fenetre->CloseQuery());
    GestionSaisies::Enregistrer(avant);
    EXPECT_EQ((std::vector<bool>{false, false}), sorties);
}

// Right of the navigation bar, the screens' dark colour draws three nested one-pixel frames
// (2 pixels at 96 dpi, plus 1), then the panel's background.
TEST_F(FormePrincipaleDarudEreradu_, CadresDeLaZoneDesEcrans) {
    ensemble->Ajouter(Serveur(u"Alpha"));
    Ouvrir();
    TKtSkinPanel* panneau = fenetre->PanelPilotageServeur;
    const QImage image = panneau->Widget()->grab().toImage();
    const int32_t gauche = fenetre->PanelBarreNavigation->BoundsRect().Right;
    const int32_t milieu = panneau->ClientHeight() / 2;
    const auto pixel = [&](int32_t AX, int32_t AY) {
        const QRgb p = image.pixel(AX, AY);
        return TColor(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
    };
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kJeuxIdentite.CouleurFoncee, pixel(gauche + i, milieu));
        EXPECT_EQ(kJeuxIdentite.CouleurFoncee, pixel(panneau->ClientWidth() - 1 - i, milieu));
        EXPECT_EQ(kJeuxIdentite.CouleurFoncee, pixel(gauche + 40, panneau->ClientHeight() - 1 - i));
    }
    EXPECT_NE(kJeuxIdentite.CouleurFoncee, pixel(gauche + 3, milieu));
}

// The lock picture fits the drawing zone with its proportions: the side whose ratio to the
// zone's is the larger takes the zone's size; the zone shows it once locked.
TEST_F(FormePrincipaleDarudEreradu_, ImageDeVerrouillageAjustee) {
    QImage jpeg(400, 100, QImage::Format_RGB32);
    jpeg.fill(0x336699);
    essais::EnregistrerRessourceGardee(u"EssaiImageVerrouillage", essais::OctetsImage(jpeg, "JPEG"),
                                       u"JPEG");
    TServeurFenetre* alpha = Serveur(u"Alpha");
    alpha->Connecte = true;
    alpha->SetAuthentificationNecessaire(false);
    ensemble->Ajouter(alpha);
    Ouvrir(false, u"EssaiImageVerrouillage");
    verrou->DefinirVerrouillage(true);
    ASSERT_TRUE(fenetre->ZoneVerrouillage()->Visible());
    fenetre->SkinPanelArrondiPostResize(fenetre->SkinPanelArrondi);
    const int32_t l = fenetre->ZoneVerrouillage()->ClientWidth();
    const int32_t h = fenetre->ZoneVerrouillage()->ClientHeight();
    ASSERT_GT(l, 0);
    ASSERT_GT(h, 0);
    TGraphic* ajustee = fenetre->ImageVerrouillageAjustee();
    ASSERT_NE(nullptr, ajustee);
    if (400.0 / l >= 100.0 / h) {
        EXPECT_EQ(l, ajustee->Width());
        EXPECT_EQ(static_cast<int32_t>(std::lround(100.0 * l / 400)), ajustee->Height());
    } else {
        EXPECT_EQ(h, ajustee->Height());
        EXPECT_EQ(static_cast<int32_t>(std::lround(400.0 * h / 100)), ajustee->Width());
    }
    // Painted at the top, centred: the picture's blue under the zone's middle.
    const QImage rendu = fenetre->ZoneVerrouillage()->Widget()->grab().toImage();
    const QRgb p = rendu.pixel(l / 2, 2);
    EXPECT_NEAR(0x33, qRed(p), 12);
    EXPECT_NEAR(0x66, qGreen(p), 12);
    EXPECT_NEAR(0x99, qBlue(p), 12);

    // Unlocked: the zone goes and the panel comes back to 200 x 200.
    verrou->DefinirVerrouillage(false);
    EXPECT_FALSE(fenetre->ZoneVerrouillage()->Visible());
    EXPECT_EQ(200, fenetre->SkinPanelArrondi->Height());
}

// The debug option forces the list for a single server; with a minimum width the window
// keeps that width whatever the list does.
TEST_F(FormePrincipaleDarudEreradu_, ListeForceeOuLargeurMinimale) {
    ensemble->Ajouter(Serveur(u"Alpha"));
    OptionsDarudEreraduCourantes.ForcerVisibiliteBarre = true;
    Ouvrir();
    OptionsDarudEreraduCourantes.ForcerVisibiliteBarre = false;
    EXPECT_TRUE(fenetre->PanelListeServeurs->Visible());
    EXPECT_EQ(largeurAvant, fenetre->ClientWidth());
    fenetre->Free();
    fenetre = nullptr;

    Ouvrir(false, u"back_VELLARY", 900);
    EXPECT_FALSE(fenetre->PanelListeServeurs->Visible());
    EXPECT_EQ(900, fenetre->Width());
    EXPECT_EQ(900, fenetre->Constraints()->MinWidth());
}

// Without any server: no active entity, the Configuration menu for no server, and the
// installation problem told at the next refresh.
TEST_F(FormePrincipaleDarudEreradu_, SansServeur) {
    Ouvrir();
    EXPECT_EQ(nullptr, fenetre->EntiteActive());
    ASSERT_NE(nullptr, fenetre->GestionMenuConfiguration());
    EXPECT_EQ(nullptr, fenetre->GestionMenuConfiguration()->Serveur());
    EXPECT_EQ(3, fenetre->GestionMenuConfiguration()->AffichagesAdminWindows());
    fenetre->Actualiser();
    EXPECT_TRUE(fenetre->LabelErreur->Visible());
    EXPECT_NE(String::npos, fenetre->LabelErreur->Caption().find(u"Un problème est survenu"));
    // A server that comes hides it at once, its removal shows it again.
    ensemble->Ajouter(Serveur(u"Alpha"));
    EXPECT_FALSE(fenetre->LabelErreur->Visible());
    ensemble->Retirer(ensemble->TrouverServeur(u"S-Alpha"));
    EXPECT_TRUE(fenetre->LabelErreur->Visible());
    // The internal-use menu shows only on a marked machine, and the tool bar hides its
    // button with it.
    EXPECT_FALSE(TMenuKorva::EstVisible());
    EXPECT_FALSE(fenetre->MenuKorva1->Visible);
    fenetre->TraitementPeriodique();
    for (int32_t i = 0; i < fenetre->MainToolBar->ButtonCount(); ++i) {
        TToolButton* bouton = fenetre->MainToolBar->Buttons(i);
        if (bouton->MenuItem()) {
            EXPECT_EQ(bouton->MenuItem()->Visible, bouton->Visible());
        }
        if (bouton->MenuItem() == fenetre->MenuKorva1) {
            EXPECT_FALSE(bouton->Visible());
        }
    }
}

// The status view's link is never followed: it names a remote server's entry, which the
// connection dialog edits (with the forbidden ports) and the list stores on OK only; an
// unknown name raises the list's error and opens nothing.
TEST_F(FormePrincipaleDarudEreradu_, LienDeLaVueEtat) {
    Ouvrir();
    std::vector<std::string> ouvertures;
    bool reponse = true;
    TFormePrincipaleDarudEreradu::SaisieConnexionServeur() =
        [&](TypeServeurAdministreADistance& AServeur, const std::vector<uint16_t>& APorts) {
            ouvertures.push_back(U8(AServeur.Nom) + " " + std::to_string(APorts.size()));
            AServeur.Nom = u"Lycée Victor Hugo";
            AServeur.PortServeur = 8443;
            return reponse;
        };
    bool annuler = false;
    fenetre->KtHtmlViewerBeforeBrowse(fenetre->KtHtmlViewer, u"id1", annuler);
    EXPECT_TRUE(annuler);
    reponse = false;
    fenetre->KtHtmlViewerBeforeBrowse(fenetre->KtHtmlViewer, u"id1", annuler);
    EXPECT_EQ((std::vector<std::string>{"Lycée 2", "Lycée 2"}), ouvertures);
    EXPECT_EQ(std::vector<std::string>{"id1 Lycée Victor Hugo:8443"}, liste->Modifications);

    annuler = false;
    EXPECT_EQ(u"Serveur administre à distance introuvable", essais::MessageDeClasse<Exception>([&] {
                  fenetre->KtHtmlViewerBeforeBrowse(fenetre->KtHtmlViewer, u"id9", annuler);
              }));
    EXPECT_TRUE(annuler);
    EXPECT_EQ(2u, ouvertures.size());
    TFormePrincipaleDarudEreradu::SaisieConnexionServeur() = nullptr;
}
