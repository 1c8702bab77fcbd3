// The automatic-update settings frame over a recording update client: what each set of
// options shows in the simple view and what a change sends; the full view that Shift and
// Ctrl held at creation give; the hour entered; the stopped update service; the search
// button's errors.

#include "administration/maj/FrameConfigMaj.h"

#include "CommunProduits/Affichage/dialogs/KtBoiteDeDialogue.h"
#include "administration/maj/ActionMiseAJour.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/vcl/Ecran.h"

#include "CommunProduits/Affichage/controls/KtCheckBoxGroupBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/maj/IntfClientSvcMaj.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Focus.h"
#include "tests/administration/servers/EssaisLogin.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Answers from its fields and records the settings sent.
class TClientMajEssai : public TObjetInterfacable, public virtual IClientSvcMaj {
    KT_CLASSE(TClientMajEssai, TObjetInterfacable)
public:
    TClientMajEssai() : TObjetInterfacable(true) {}
    Ref<IDocumentXml> GetDocumentJournal(TypeCategoriesJournal, int32_t) override {
        return nullptr;
    }
    Ref<IDocumentXml> GetDocumentExtraction(const TypeDescripteurArticle&) override {
        return nullptr;
    }
    bool EstPretAServir() override { return Pret; }
    bool ServiceTelechargementAccessible() override { return Internet; }
    TypeParamClientSvcMaj GetParam() override { return Param; }
    void SetParam(const TypeParamClientSvcMaj& AParam) override {
        Param = AParam;
        Envoyes.push_back(AParam);
    }
    Ref<IInformationApplication> GetInformationApplication() override { return Information; }
    TypeVersion GetDerniereVersion() override { return Derniere; }
    void SetDerniereVersion(const TypeVersion& AVersion) override { Derniere = AVersion; }
    void Demarrer() override {}
    void Arreter() override {}
    void AttendrePretAServir() override { ++Attentes; }
    bool RechercherMaj() override {
        ++Recherches;
        if (Recherche) Recherche();
        return false;
    }
    bool MajProgrammee(TypeProduitKorvaTessaline&, TypeGenreApplicationKorva&, TypeVersion&,
                       int32_t&, TypeNatureDelaiAvantMaj&) override {
        return false;
    }
    void Abonner(IAbonneClientSvcMaj*) override {}
    void Desabonner(IAbonneClientSvcMaj*) override {}
    Ref<IClientBasNiveauSvcMaj> GetClientBasNiveau() override { return nullptr; }

    bool Pret = true;
    bool Internet = true;
    TypeParamClientSvcMaj Param;
    TypeVersion Derniere;
    Ref<IInformationApplication> Information =
        essais_serveurs::InformationServeur(TypeVersion::Create({3, 0, 4}));
    std::vector<TypeParamClientSvcMaj> Envoyes;
    int Attentes = 0;
    int Recherches = 0;
    std::function<void()> Recherche;
};

} // namespace

KT_DEFINIR_CLASSE(TClientMajEssai, TObjetInterfacable, IClientSvcMaj, ISourceJournalEvenements)

namespace {

using TOptions = TypeOptionsSvcMaj;

class FrameConfigMaj : public ::testing::Test {
protected:
    void SetUp() override {
        app = Creer<TApplication>(nullptr);
        script = std::make_unique<essais::TScriptLogin>(*app);
        fiche = Creer<TForm>(app, CreateNew);
        fiche->SetBounds(0, 0, 540, 240);
        fiche->Show();
        app->ProcessMessages();
        client = Ref<TClientMajEssai>(Creer<TClientMajEssai>());
    }
    void TearDown() override {
        TFrameConfigMaj::EtatServiceMaj = nullptr;
        TFrameConfigMaj::DemarrageServiceMaj = nullptr;
        TFrameConfigMaj::SaisieHeure = nullptr;
        Modificateurs(Qt::NoModifier);
        fiche->Free();
        script.reset();
        FreeAndNil(app);
    }
    // The keyboard's modifiers as an input event leaves them (a key that means nothing here:
    // Qt corrects the modifiers of a modifier key's own event).
    void Modificateurs(Qt::KeyboardModifiers AModificateurs) {
        QKeyEvent e(AModificateurs ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_F35,
                    AModificateurs);
        QApplication::sendEvent(fiche->Widget(), &e);
    }
    void Ouvrir(const TypeParamClientSvcMaj& AParam) {
        client->Param = AParam;
        vue = Creer<TFrameConfigMaj>(fiche);
        vue->SetParent(fiche);
        vue->SetAlign(alClient);
        vue->Initialiser(client.Get());
        app->ProcessMessages();
    }
    TypeParamClientSvcMaj Dernier() {
        EXPECT_FALSE(client->Envoyes.empty());
        return client->Envoyes.empty() ? TypeParamClientSvcMaj() : client->Envoyes.back();
    }
    String Nom() { return client->Information->GetNomProduit(); }

    TApplication* app = nullptr;
    std::unique_ptr<essais::TScriptLogin> script;
    TForm* fiche = nullptr;
    Ref<TClientMajEssai> client;
    TFrameConfigMaj* vue = nullptr;
};

// The simple view, one row per set of options: what shows, then the one check box the user
// ticks or unticks and the set sent.
struct TCasVueSimple {
    const char* Nom;
    TOptions Options;
    bool PanelHeureFixe;
    bool DesQuePossible;
    bool Demarrage;
    bool HeureActive;
    TOptions Envoye;
};

TEST_F(FrameConfigMaj, VueSimpleSelonLesOptions) {
    const TCasVueSimple cas[] = {
        {"heure fixe sans auto",
         {osmMajHeureFixe},
         true,
         false,
         false,
         false,
         {osmMajAutomatique, osmMajHeureFixe}},
        {"aucune", {}, false, true, false, false, {osmMajAutomatique}},
        {"auto seule", {osmMajAutomatique}, false, true, false, false, {}},
        {"auto et derniere",
         {osmMajAutomatique, osmDerniereVersion},
         false,
         true,
         false,
         false,
         {osmDerniereVersion}},
        {"heure fixe et derniere",
         {osmMajAutomatique, osmMajHeureFixe, osmDerniereVersion},
         true,
         false,
         true,
         true,
         {osmMajHeureFixe, osmDerniereVersion}},
    };
    for (const TCasVueSimple& c : cas) {
        SCOPED_TRACE(c.Nom);
        client->Envoyes.clear();
        Ouvrir({c.Options, 450, false});
        EXPECT_FALSE(vue->VueComplete());
        EXPECT_FALSE(vue->gbMajAutomatique->Visible());
        EXPECT_EQ(c.PanelHeureFixe, vue->PanelMajHeureFixe->Visible());
        EXPECT_EQ(c.DesQuePossible, vue->cbMajDesQuePossible->Visible());
        EXPECT_EQ(c.Demarrage, vue->cbMajDemarrage->Visible());
        EXPECT_EQ(u"07h30", vue->edHeureMaj->Caption());
        if (c.PanelHeureFixe) {
            EXPECT_EQ(c.HeureActive, vue->edHeureMaj->Enabled());
        }
        EXPECT_EQ(u"Activer la mise à jour automatique", vue->cbMajDesQuePossible->Caption());
        EXPECT_EQ(c.Options.Contient(osmDerniereVersion)
                      ? u"Mettre à jour à chaque démarrage de " + Nom()
                      : String(u"Mettre à jour à chaque connexion"),
                  vue->cbMajDemarrage->Caption());
        // Showing sends nothing.
        EXPECT_TRUE(client->Envoyes.empty());
        TKtCheckBox* coche = c.PanelHeureFixe ? vue->cbMajHeureFixe : vue->cbMajDesQuePossible;
        coche->SetChecked(!coche->Checked());
        EXPECT_TRUE(Dernier().OptionsMaj == c.Envoye);
        EXPECT_EQ(450, Dernier().HeureMaj);
        if (c.PanelHeureFixe) {
            EXPECT_EQ(coche->Checked(), vue->edHeureMaj->Enabled());
        }
        vue->Free();
    }
}

// Exactly Shift and Ctrl at creation: the group box with its radio buttons, and the green
// line while connected; unticking the box disables the radio buttons and the hour.
TEST_F(FrameConfigMaj, VueCompleteAvecShiftEtCtrl) {
    Modificateurs(Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_LT(GetKeyState(VK_SHIFT), 0);
    ASSERT_LT(GetKeyState(VK_CONTROL), 0);
    ASSERT_GE(GetKeyState(VK_MENU), 0);
    Ouvrir({{osmMajAutomatique, osmMajHeureFixe}, 1380, true});
    Modificateurs(Qt::NoModifier);
    EXPECT_TRUE(vue->VueComplete());
    EXPECT_TRUE(vue->gbMajAutomatique->Visible());
    EXPECT_FALSE(vue->PanelMajHeureFixe->Visible());
    EXPECT_FALSE(vue->cbMajDesQuePossible->Visible());
    EXPECT_TRUE(vue->cbMajDemarrage->Visible());
    EXPECT_TRUE(vue->cbMajDemarrage->Checked());
    EXPECT_TRUE(vue->rbMajHeureFixe->Checked());
    EXPECT_FALSE(vue->rbMajDesQuePossible->Checked());
    EXPECT_TRUE(vue->edHeureMaj->Enabled());
    EXPECT_EQ(u"23h00", vue->edHeureMaj->Caption());
    // The hour edit sits in the radio button's parent, right of it.
    EXPECT_EQ(vue->gbMajAutomatique, vue->edHeureMaj->Parent());
    EXPECT_TRUE(vue->LabelConnecte->Visible());
    EXPECT_EQ(Nom() + u" est connecté au service de mise à jour.", vue->LabelConnecte->Caption());
    EXPECT_EQ(clGreen, vue->LabelConnecte->Font()->Color());
    essais::CapturerEcran("complete");

    vue->rbMajDesQuePossible->SetChecked(true);
    EXPECT_TRUE(Dernier().OptionsMaj == TOptions({osmMajAutomatique}));
    EXPECT_FALSE(vue->edHeureMaj->Enabled());
    vue->gbMajAutomatique->SetCBChecked(false);
    EXPECT_TRUE(Dernier().OptionsMaj == TOptions());
    EXPECT_FALSE(vue->rbMajHeureFixe->Enabled());
    EXPECT_FALSE(vue->rbMajDesQuePossible->Enabled());
    EXPECT_FALSE(vue->edHeureMaj->Enabled());
    EXPECT_TRUE(Dernier().MajDemarrage);
}

// The hour entered becomes minutes after midnight, rounded; a cancelled input sends nothing.
TEST_F(FrameConfigMaj, HeureSaisie) {
    Ouvrir({{osmMajAutomatique, osmMajHeureFixe}, 0, false});
    double entree = 7.5 / 24;
    bool valider = true;
    double proposee = -1;
    TFrameConfigMaj::SaisieHeure = [&](TKtPanelEdit* AEdit, double& AHeure, String& ATexte) {
        EXPECT_EQ(vue->edHeureMaj, AEdit);
        proposee = AHeure;
        AHeure = entree;
        ATexte = u"07h30";
        return valider;
    };
    vue->edHeureMaj->OnClick(vue->edHeureMaj);
    // The input opens on the kept hour as a time of day.
    EXPECT_DOUBLE_EQ(0.0, proposee);
    EXPECT_EQ(450, Dernier().HeureMaj);
    EXPECT_TRUE(Dernier().OptionsMaj == TOptions({osmMajAutomatique, osmMajHeureFixe}));
    EXPECT_EQ(u"07h30", vue->edHeureMaj->Caption());
    // 23:59:59.9 rounds to the minute.
    entree = (1439 + 0.999) / 1440;
    vue->edHeureMaj->OnClick(vue->edHeureMaj);
    EXPECT_EQ(1440, Dernier().HeureMaj);
    const size_t envoyes = client->Envoyes.size();
    valider = false;
    vue->edHeureMaj->OnClick(vue->edHeureMaj);
    EXPECT_EQ(envoyes, client->Envoyes.size());
}

// A stopped update service: the red line and the link whatever the client's state; the link
// starts the service and shows the frame again from the start.
TEST_F(FrameConfigMaj, ServiceArrete) {
    int32_t etat = 1;
    int demarrages = 0;
    TFrameConfigMaj::EtatServiceMaj = [&] { return etat; };
    TFrameConfigMaj::DemarrageServiceMaj = [&] {
        ++demarrages;
        etat = 4;
    };
    client->Pret = false;
    Ouvrir({{}, 0, false});
    EXPECT_EQ(u"Le service de mise à jour est arrêté.", vue->LabelConnecte->Caption());
    EXPECT_EQ(clRed, vue->LabelConnecte->Font()->Color());
    EXPECT_TRUE(vue->hlAction->Visible());
    EXPECT_EQ(u"Démarrer le service de mise à jour", vue->hlAction->Caption());
    // The line does not say the client is unreachable: the buttons stay.
    EXPECT_TRUE(vue->btnJournal->Enabled());
    essais::CapturerEcran("servicearrete");
    EXPECT_EQ(1, client->Attentes);
    vue->hlAction->OnClick(vue->hlAction);
    EXPECT_EQ(1, demarrages);
    EXPECT_EQ(2, client->Attentes);
    EXPECT_FALSE(vue->hlAction->Visible());
    EXPECT_EQ(Nom() + u" ne parvient pas à accéder au service de mise à jour.",
              vue->LabelConnecte->Caption());
    EXPECT_FALSE(vue->btnJournal->Enabled());
}

// The console's action: the frame over the process's update client in a box "Mise à jour"
// with a close button; without a registered client it raises and shows nothing.
TEST_F(FrameConfigMaj, ActionMiseAJour) {
    auto* action = Creer<TAction_MiseAJour>(fiche);
    EXPECT_EQ(u"Mise à jour ...", action->Caption());
    EXPECT_THROW(action->Execute(), Exception);

    TSingletonDictionnaireExtensions::AjouterExtensions({IClientSvcMaj::IID}, client.Get());
    client->Param = {{osmMajAutomatique}, 0, false};
    String titre;
    bool avecFrame = false;
    bool fait = false;
    app->OnIdle = [&](TObject*, bool& ADone) {
        if (fait) return;
        for (int32_t i = 0; i < Screen->CustomFormCount(); ++i) {
            auto* d = dynamic_cast<TKtBoiteDeDialogueGenerale*>(Screen->CustomForms(i));
            if (!d || !d->Visible()) continue;
            fait = true;
            ADone = false;
            titre = d->Caption();
            avecFrame = dynamic_cast<TFrameConfigMaj*>(d->Contenu()) != nullptr;
            EXPECT_NE(nullptr, d->ControleBouton(KtBFermer));
            essais::CapturerEcran("action");
            d->AppuyerBouton(KtBFermer);
            return;
        }
    };
    action->Execute();
    app->OnIdle = nullptr;
    TSingletonDictionnaireExtensions::SupprimerExtension(IClientSvcMaj::IID);
    EXPECT_TRUE(fait);
    EXPECT_EQ(u"Mise à jour", titre);
    EXPECT_TRUE(avecFrame);
    EXPECT_EQ(1, client->Attentes);
}

// Without a known version and outside latest-version mode the search button goes and the
// journal button takes its place; the connection without internet is the orange line.
TEST_F(FrameConfigMaj, SansVersionConnueEtSansInternet) {
    client->Internet = false;
    Ouvrir({{osmMajAutomatique}, 0, false});
    EXPECT_FALSE(vue->btnRechercherMaj->Visible());
    EXPECT_EQ(vue->btnRechercherMaj->Left(), vue->btnJournal->Left());
    EXPECT_EQ(Nom() + u" est connecté au service de mise à jour, mais ce dernier ne parvient pas à "
                      u"accéder à internet.",
              vue->LabelConnecte->Caption());
    EXPECT_EQ(static_cast<TColor>(KCouleurSansInternet), vue->LabelConnecte->Font()->Color());
    EXPECT_EQ(u"", vue->LabelMeilleureVersion->Caption());
}

// The search's errors: EAbort silent, any other shown as an information; a newer last known
// version is announced afterwards.
TEST_F(FrameConfigMaj, ErreursDeLaRecherche) {
    client->Derniere = TypeVersion::Create({3, 0, 4});
    Ouvrir({{osmMajAutomatique}, 0, false});
    EXPECT_TRUE(vue->btnRechercherMaj->Visible());
    EXPECT_EQ(u"", vue->LabelMeilleureVersion->Caption());
    client->Recherche = [] {
        throw EAbort(u"La connexion avec le service de mise à jour n'est pas établie.");
    };
    vue->btnRechercherMaj->Click();
    EXPECT_TRUE(script->Messages->Textes().empty());
    client->Recherche = [] { throw Exception(u"Service indisponible"); };
    vue->btnRechercherMaj->Click();
    EXPECT_EQ((std::vector<std::string>{"Service indisponible"}), script->Messages->Textes());
    client->Recherche = [this] { client->Derniere = TypeVersion::Create({3, 1, 0}); };
    vue->btnRechercherMaj->Click();
    EXPECT_NE(u"", vue->LabelMeilleureVersion->Caption());
    EXPECT_EQ(3, client->Recherches);
}

} // namespace
