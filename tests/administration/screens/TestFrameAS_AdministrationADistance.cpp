// The remote-administration screen against the simulated server: what it shows of the
// server's settings, the activation and its refusal, the port, the default values, and the
// block list sent whole after each edit and deletion.

#include "administration/screens/FrameAS_AdministrationADistance.h"

#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/screens/GestionASAdministrationADistance.h"
#include "administration/servers/Fiche_AjoutPlageIP.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogues.h"
#include "platform/vcl/Fiches.h"
#include "tests/administration/screens/EssaisEcransServeurHttp.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

namespace {

class FrameAdministrationADistance_ : public essais_ecrans::EcranServeurHttp {
protected:
    void Ouvrir(const std::vector<std::string>& ALignes) {
        ASSERT_NO_FATAL_FAILURE(Demarrer(ALignes));
        http.Entite->ServiceActualisation()->Actualiser(true);
        Ref<IInstanciateurFrameAS> instanciateur(
            Creer<TInstanciateurFrameAdministrationADistance>(http.Entite));
        ecran = dynamic_cast<TFrameAdministrationADistance*>(instanciateur->CreerFrame(fiche));
        ASSERT_TRUE(ecran);
        ecran->SetParent(fiche);
        ecran->SetAlign(alClient);
    }
    void TearDown() override {
        TypeEditionBlocsIp::SimulerDialogue = nullptr;
        EcranServeurHttp::TearDown();
    }
    // The dialog gets the block "address/prefix" and is validated.
    static void Saisir(const char16_t* AAdresse, int32_t APrefixe) {
        TypeEditionBlocsIp::SimulerDialogue = [=](TFicheAjoutePlageIP& F) {
            F.ValiderAdresseBloc(AAdresse);
            F.icmbxMasque->SetItemIndex(32 - APrefixe);
            F.icmbxMasqueSelect(nullptr);
            return mrOk;
        };
    }
    int32_t LigneCreation() { return ecran->KtSkinListe1->Liste()->FixedRows() - 1; }

    TFrameAdministrationADistance* ecran = nullptr;
};

TEST_F(FrameAdministrationADistance_, MontreLesParametresDuServeur) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir({"distance active 1", "distance port 0"}));
    EXPECT_TRUE(ecran->chkAutoriser->Checked());
    EXPECT_EQ(u"Autoriser l'administration à distance", ecran->chkAutoriser->Caption());
    EXPECT_EQ(u"", ecran->KtPanelEditPort->Caption());
    EXPECT_TRUE(ecran->KtPanelEditPort->Enabled());
    EXPECT_TRUE(ecran->KtSkinListe1->Enabled());
    EXPECT_TRUE(ecran->btnDefaut->Enabled());
    EXPECT_FALSE(ecran->KtPanelEditPort->ShowHint());
    // Allowed without a block: nobody can connect, and the screen says so.
    EXPECT_TRUE(ecran->LabelAucuneAdresseDefinie->Visible());

    // Unchecking disables the port, the list and the default button, and shows the hint.
    ecran->chkAutoriser->SetChecked(false);
    EXPECT_EQ("0", Etat("distanceactive"));
    EXPECT_FALSE(ecran->KtPanelEditPort->Enabled());
    EXPECT_FALSE(ecran->KtSkinListe1->Enabled());
    EXPECT_FALSE(ecran->btnDefaut->Enabled());
    EXPECT_TRUE(ecran->KtPanelEditPort->ShowHint());
    EXPECT_EQ(u"Pour modifier cette valeur, veuillez cocher l'option \"Configurer "
              u"l'administration\"",
              ecran->KtPanelEditPort->Hint());
    EXPECT_FALSE(ecran->LabelAucuneAdresseDefinie->Visible());
    EXPECT_TRUE(banc->Boites.empty());
}

// Refused by the server: the box with the server's message, then what the server reports.
TEST_F(FrameAdministrationADistance_, ActivationRefusee) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir({"distance port 9000", "distance refus Port 9000 occupé"}));
    EXPECT_FALSE(ecran->chkAutoriser->Checked());
    EXPECT_EQ(u"9000", ecran->KtPanelEditPort->Caption());
    ecran->chkAutoriser->SetChecked(true);
    EXPECT_EQ(std::vector<String>{u"Port 9000 occupé"}, banc->Boites);
    EXPECT_FALSE(ecran->chkAutoriser->Checked());
    EXPECT_EQ(u"Port 9000 occupé", ecran->LabelErreurActivation->Caption());
    EXPECT_EQ("0", Etat("distanceactive"));
    // Accepted the next time; the port typed goes with the kept activation.
    ecran->chkAutoriser->SetChecked(true);
    EXPECT_EQ("1", Etat("distanceactive"));
    EXPECT_EQ(u"", ecran->LabelErreurActivation->Caption());
    ecran->ValiderPort(9443);
    EXPECT_EQ("9443", Etat("distanceport"));
    EXPECT_EQ("1", Etat("distanceactive"));
    EXPECT_EQ(u"9443", ecran->KtPanelEditPort->Caption());
}

TEST_F(FrameAdministrationADistance_, BlocsEnvoyesApresChaqueEdition) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir({"distance active 1", "distance blocs 10.0.0.0/8"}));
    EXPECT_EQ(1, ecran->Blocs().NombreBlocsIp);
    EXPECT_FALSE(ecran->LabelAucuneAdresseDefinie->Visible());
    int32_t largeur = 0;
    EXPECT_EQ(
        u"Adresses IP de 10.0.0.0 à 10.255.255.255",
        ecran->KtSkinListe1SurAccederHint(nullptr, 1, LigneCreation() + 1, u"BlocIp", largeur));

    // The creation line adds a block.
    Saisir(u"192.168.1.0", 24);
    ecran->EditerLigne(LigneCreation());
    EXPECT_EQ("10.0.0.0/8,192.168.1.0/24", Etat("distanceblocs"));
    EXPECT_EQ(2, ecran->Blocs().NombreBlocsIp);
    EXPECT_EQ(2 + LigneCreation() + 1, ecran->KtSkinListe1->Liste()->RowCount());
    // A row's block is replaced.
    Saisir(u"172.16.0.0", 12);
    ecran->EditerLigne(LigneCreation() + 1);
    EXPECT_EQ("172.16.0.0/12,192.168.1.0/24", Etat("distanceblocs"));
    // Cancelled: nothing sent.
    TypeEditionBlocsIp::SimulerDialogue = [](TFicheAjoutePlageIP&) { return mrCancel; };
    ecran->EditerLigne(LigneCreation());
    EXPECT_EQ("2", Etat("distanceenvois"));

    // Deleting each block; the last one sends an empty list.
    for (const char* attendu : {"192.168.1.0/24", ""}) {
        ecran->KtSkinListe1->SelectionnerLigne(1);
        ecran->ListesSurSuppression(ecran->KtSkinListe1);
        EXPECT_EQ(attendu, Etat("distanceblocs"));
    }
    EXPECT_EQ("4", Etat("distanceenvois"));
    EXPECT_TRUE(ecran->LabelAucuneAdresseDefinie->Visible());
}

TEST_F(FrameAdministrationADistance_, ValeursParDefaut) {
    ASSERT_NO_FATAL_FAILURE(
        Ouvrir({"distance active 1", "distance port 9100", "distance blocs 10.0.0.0/8"}));
    ecran->btnDefautClick(ecran->btnDefaut);
    EXPECT_EQ("1", Etat("distanceinit"));
    EXPECT_FALSE(ecran->chkAutoriser->Checked());
    EXPECT_EQ(u"8099", ecran->KtPanelEditPort->Caption());
    EXPECT_EQ(0, ecran->Blocs().NombreBlocsIp);
    // A failure is shown with the server's message.
    Commander("panne InitialiserParametres Service occupé");
    ecran->btnDefautClick(ecran->btnDefaut);
    EXPECT_EQ(std::vector<String>{u"Service occupé"}, banc->Boites);
}

TEST_F(FrameAdministrationADistance_, Captures) {
    for (bool sombre : {false, true}) {
        if (sombre) ChargerThemeSombre();
        ASSERT_NO_FATAL_FAILURE(Ouvrir({"distance active 1", "distance port 9443",
                                        "distance blocs 10.0.0.0/8,192.168.1.0/24",
                                        "distance message Le pare-feu bloque le port 9443"}));
        fiche->Show();
        essais::CapturerEcran(sombre ? "sombre" : "clair");
        fiche->Hide();
        if (!sombre) {
            // Once light: the next opening starts from a new peer.
            ecran = nullptr;
            Refermer();
        }
    }
}

} // namespace
