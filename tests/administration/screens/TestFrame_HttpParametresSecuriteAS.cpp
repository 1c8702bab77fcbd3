// The security screen against the simulated server: the combos and check boxes show the
// server's values, what the publication enables, each change read back from the server, the
// address lists edited (canonical text, refusals shown once) and deleted from, and the
// server's page addresses.

#include "administration/screens/Frame_HttpParametresSecuriteAS.h"

#include "CommunProduits/Affichage/controls/KtCheckBoxGroupBox.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtPanelTitre.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "administration/screens/GestionASAdminEcouteHttp.h"
#include "administration/screens/GestionASSecuriteHttp.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "lists/grid/AscenseursListe.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Menus.h"
#include "tests/administration/screens/EssaisEcransServeurHttp.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Outils.h"

#include "CommunProduits/Affichage/controls/I_Saisies.h"
#include "platform/vcl/Saisies.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <sstream>

namespace {

using namespace Frame_HttpParametresSecuriteAS;

// Shared set-up for the tests. Commander changes the simulated server, Relire brings that state
// into the entity and the open screen, and Etat reads back what the server holds. A test that
// changes the server behind the screen must call Relire before checking the controls.
class FrameParametresSecuriteAS_ : public essais_ecrans::EcranServeurHttp {
protected:
    // The ASSERT macros only return from this helper, not from the test that called it. That is
    // why callers wrap it in ASSERT_NO_FATAL_FAILURE; otherwise they would go on with a null
    // screen.
    void Ouvrir(const std::vector<std::string>& ALignes, bool ASansAdressesAutorisees = false) {
        ASSERT_NO_FATAL_FAILURE(Demarrer(ALignes));
        Relire();
        Ref<IInstanciateurFrameAS> instanciateur(
            Creer<TInstanciateurParametresSecuriteAS>(http.Entite, ASansAdressesAutorisees));
        // The factory returns a general frame type. The cast gives null if it built another class,
        // and the next line then stops before the pointer is used.
        ecran = dynamic_cast<TFrameParametresSecuriteAS*>(instanciateur->CreerFrame(fiche));
        ASSERT_TRUE(ecran);
        // The parent is set before the alignment, since alClient fills the client area of the
        // parent.
        ecran->SetParent(fiche);
        ecran->SetAlign(alClient);
    }
    // A refresh pass of the entity, as the forced refresh queued after a change runs it.
    void Relire() { http.Entite->ServiceActualisation()->Actualiser(true); }

    // Plain pointer, not deleted here and replaced by each Ouvrir. It must not be used once the
    // form holding the screen has been closed.
    TFrameParametresSecuriteAS* ecran = nullptr;
};

TEST_F(FrameParametresSecuriteAS_, MontreLesValeursDuServeur) {
    ASSERT_NO_FATAL_FAILURE(
        Ouvrir({"securite duree 45", "securite quarantaine 1", "securite dureequarantaine 5",
                "securite tentatives 4", "securite privilegiees 10.0.0.1", "securite valide 0"}));
    EXPECT_EQ(u"MFicheSecuriteNet", ecran->PanelTitre->IdentifiantAide());
    // The server sends minutes, and the screen looks for the matching entry: 45 is at index 3 of
    // the nine.
    EXPECT_EQ(3, ecran->cbbCBDelaiInactivite->ItemIndex());
    EXPECT_EQ(u"45 minutes", ecran->cbbCBDelaiInactivite->Items()->Strings(3));
    EXPECT_EQ(9, ecran->cbbCBDelaiInactivite->Items()->Count());
    // Unlike the inactivity delay, the server stores the index itself here: 5 selects the sixth
    // entry, "12 heures", and not five minutes or hours.
    EXPECT_EQ(5, ecran->ComboBoxInterdireIP->ItemIndex());
    EXPECT_EQ(u"12 heures", ecran->ComboBoxInterdireIP->Items()->Strings(5));
    EXPECT_EQ(u"1 minute", ecran->ComboBoxInterdireIP->Items()->Strings(0));
    // The entries start at two attempts, so the index is the server's value less 2: 4 gives index
    // 2, and index 6 reads "8 tentatives".
    EXPECT_EQ(2, ecran->ComboNbreTentativeAvantSuspension1->ItemIndex());
    EXPECT_EQ(u"8 tentatives", ecran->ComboNbreTentativeAvantSuspension1->Items()->Strings(6));
    EXPECT_TRUE(ecran->GroupBoxIP->CBChecked());
    EXPECT_TRUE(ecran->ComboBoxInterdireIP->Enabled());
    EXPECT_EQ(std::vector<String>{u"10.0.0.1"}, ecran->AdressesPrivilegiees());
    // Not published: the boxes and lists can be changed, the pages cannot be opened; the
    // header authentication waits for a valid filtering all the same.
    EXPECT_TRUE(ecran->GroupBoxIP->CheckBox()->Enabled());
    EXPECT_TRUE(ecran->GroupBoxAdressesAutorisees->CheckBox()->Enabled());
    EXPECT_FALSE(ecran->ChBxAuthentificationEnteteHTTP->Enabled());
    EXPECT_FALSE(ecran->ButtonIP->Enabled());
    EXPECT_FALSE(ecran->ButtonUtilisateur->Enabled());
    // Two fixed rows: the title and the creation line, which is there only while the list can be
    // edited.
    EXPECT_EQ(2, ecran->ListeAdressesPrivilegiees->Liste()->FixedRows());

    // A duration that is none of the entries: no selection.
    Commander("securite duree 50");
    Commander("securite quarantaine 0");
    Commander("securite valide 1");
    Relire();
    EXPECT_EQ(-1, ecran->cbbCBDelaiInactivite->ItemIndex());
    // Both combos depend on the quarantine box, so switching it off on the server disables them at
    // the next refresh.
    EXPECT_FALSE(ecran->ComboBoxInterdireIP->Enabled());
    EXPECT_FALSE(ecran->ComboNbreTentativeAvantSuspension1->Enabled());
    EXPECT_TRUE(ecran->ChBxAuthentificationEnteteHTTP->Enabled());

    // Published: the reverse.
    Commander("publication 1\t1");
    Relire();
    EXPECT_FALSE(ecran->GroupBoxIP->CheckBox()->Enabled());
    EXPECT_FALSE(ecran->GroupBoxAdressesAutorisees->CheckBox()->Enabled());
    // The filtering is still valid from the step above, so it is publication alone that disables
    // this box.
    EXPECT_FALSE(ecran->ChBxAuthentificationEnteteHTTP->Enabled());
    EXPECT_TRUE(ecran->ButtonIP->Enabled());
    EXPECT_TRUE(ecran->ButtonUtilisateur->Enabled());
    // The creation line is gone and only the title stays fixed. Code that turns a grid row into an
    // address index has to allow for this difference.
    EXPECT_EQ(1, ecran->ListeAdressesPrivilegiees->Liste()->FixedRows());
    EXPECT_TRUE(ecran->ListeAdressesPrivilegiees->OrmelOptions().Contient(SansSelection));
    EXPECT_FALSE(ecran->ListeAdressesPrivilegiees->OrmelOptions().Contient(AvecCreation));
}

// Etat is read straight after each action with no Relire between, so every control must write to
// the server at once rather than wait for a general validation.
TEST_F(FrameParametresSecuriteAS_, ChaqueChangementArriveAuServeur) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir({"securite quarantaine 1"}));
    ecran->cbbCBDelaiInactivite->SetItemIndex(8);
    // The handler is called directly with a null sender, so it has to work from the combo itself.
    // Index 8, the last entry, must send 120 minutes and not 8.
    ecran->cbbCBDelaiInactiviteChange(nullptr);
    EXPECT_EQ("120", Etat("securiteduree"));
    ecran->ComboBoxInterdireIP->SetItemIndex(6);
    ecran->ComboBoxInterdireIPChange(nullptr);
    // The index is sent unchanged, the counterpart of the reading side.
    EXPECT_EQ("6", Etat("securitedureequarantaine"));
    ecran->ComboNbreTentativeAvantSuspension1->SetItemIndex(0);
    ecran->ComboNbreTentativeAvantSuspension1Change(nullptr);
    // Index 0 sends 2, the lowest number of attempts offered.
    EXPECT_EQ("2", Etat("securitetentatives"));
    // No handler is called here: changing the state of the box is enough to send it.
    ecran->GroupBoxIP->SetCBChecked(false);
    EXPECT_EQ("0", Etat("securitequarantaine"));
    // The dependent combo follows the box immediately, before any refresh.
    EXPECT_FALSE(ecran->ComboBoxInterdireIP->Enabled());
    ecran->GroupBoxAdressesAutorisees->SetCBChecked(true);
    EXPECT_EQ("1", Etat("securitefiltrage"));
    ecran->ChBxAuthentificationEnteteHTTP->SetChecked(true);
    EXPECT_EQ("1", Etat("securiteentete"));
    ecran->KtbsSkinButtonViderListeIPSuspendues1->Click();
    EXPECT_EQ("1", Etat("securiteblacklist"));
    EXPECT_TRUE(banc->Boites.empty());
}

TEST_F(FrameParametresSecuriteAS_, EditionDesAdresses) {
    ASSERT_NO_FATAL_FAILURE(
        Ouvrir({"securite privilegiees 10.0.0.1", "securite autorisees 192.168.1.7"}));
    // Sent in canonical form, shown after the refresh.
    ecran->ValiderSaisieAdresse(false, -1, u"2001:0DB8:0000:0000:0000:0000:0000:0001");
    // The first argument picks the list, false for privileged and true for authorised. The second
    // is the index of the address to replace, or -1 to add one at the end.
    EXPECT_EQ("10.0.0.1,2001:db8::1", Etat("securiteprivilegiees"));
    Relire();
    EXPECT_EQ((std::vector<String>{u"10.0.0.1", u"2001:db8::1"}), ecran->AdressesPrivilegiees());
    ecran->ValiderSaisieAdresse(true, 0, u"192.168.001.008");
    EXPECT_EQ("192.168.1.8", Etat("securiteautorisees"));

    // Refused before any call: no address, or one the list has already.
    const std::string appels = Etat("appels");
    // The log of server calls is kept so that the check below can prove that none of the three
    // refusals reached the server.
    ecran->ValiderSaisieAdresse(false, -1, u"10.0.0");
    ecran->ValiderSaisieAdresse(false, -1, u"");
    ecran->ValiderSaisieAdresse(false, 1, u"10.0.0.01");
    EXPECT_EQ((std::vector<String>{u"Cette adresse IP n'est pas valide !",
                                   u"Cette adresse IP n'est pas valide !",
                                   u"Cette adresse IP est déjà dans la liste !"}),
              banc->Boites);
    EXPECT_EQ(appels, Etat("appels"));

    // Refused by the server: its message alone.
    banc->Boites.clear();
    Commander("panne AjouterIPAdressePrivilegiees Liste pleine.");
    // This address is valid and new, so it passes the local checks and the refusal can only come
    // from the server.
    ecran->ValiderSaisieAdresse(false, -1, u"10.0.0.2");
    EXPECT_EQ(std::vector<String>{u"Liste pleine."}, banc->Boites);
    EXPECT_EQ("10.0.0.1,2001:db8::1", Etat("securiteprivilegiees"));

    // Deleting the first selected line.
    Relire();
    ASSERT_TRUE(ecran->ListeAdressesPrivilegiees->SelectionnerLigne(2));
    ecran->GererBoutonPoubelle(ecran->ListeAdressesPrivilegiees);
    TKtSkinListeBoutonImage* poubelle =
        ecran->ListeAdressesPrivilegiees->GetBoutonInterne(bPoubelle);
    // The list may have no bin button, in which case only the deletion itself is checked.
    if (poubelle) {
        EXPECT_TRUE(poubelle->Enabled());
        EXPECT_EQ(u"Supprimer l'adresse IP sélectionnée", poubelle->Hint());
    }
    ecran->ListeAdressesPrivilegieesSurSuppression(ecran->ListeAdressesPrivilegiees);
    EXPECT_EQ("10.0.0.1", Etat("securiteprivilegiees"));

    // The popup menu: one entry while a line is selected, none otherwise.
    Relire();
    auto* menu = dynamic_cast<TKtPopupMenu*>(ecran->ListeAdressesAutorisees->PopupMenu());
    ASSERT_TRUE(menu);
    ecran->ListeAdressesAutorisees->ViderSelection();
    // The menu is filled just before it opens, so the event is raised by hand after each change of
    // selection.
    menu->OnInitBeforePopup(menu);
    EXPECT_EQ(0, menu->Items()->Count());
    ASSERT_TRUE(ecran->ListeAdressesAutorisees->SelectionnerLigne(1));
    menu->OnInitBeforePopup(menu);
    ASSERT_EQ(1, menu->Items()->Count());
    EXPECT_EQ(u"Supprimer l'adresse IP sélectionnée", menu->Items()->Items(0)->Caption);
    menu->Items()->Items(0)->Click();
    EXPECT_EQ("", Etat("securiteautorisees"));
}

// A full IPv6 address (39 characters) is typed in a cell; the editor takes up to 45 and no
// more.
TEST_F(FrameParametresSecuriteAS_, LaCelluleAccepteUneAdresseIPv6Complete) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir({"securite privilegiees 10.0.0.1"}));
    fiche->Show();
    // The window must really be on screen before keys are sent to the editor.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche->Widget()));
    TKorvaListe& g = *ecran->ListeAdressesPrivilegiees->Liste();
    g.ConstruireStructPaint();
    String tape;
    bool joue = false;
    // EditerCellule returns only when the entry has ended, so the keys have to be typed from the
    // idle handler while it is running.
    app->OnIdle = [&](TObject*, bool& ADone) {
        const auto& champ = I_Saisies::GestionSaisieEnCours().ControleDynamiqueSaisie;
        TWinControl* c = champ ? FindControl(champ->GetHandleSaisie()) : nullptr;
        // Idle passes can come before the editor is ready and again after the typing. The keys
        // wait for a visible control in the esInit state, and joue lets them be played once only.
        if (joue || !c || !c->Visible() || I_Saisies::EtatSaisie != esInit) return;
        joue = true;
        auto* edit = static_cast<TCustomEdit*>(c);
        edit->SelectAll();
        // 39 characters of address and 10 more make 49, of which the editor must keep 45.
        QTest::keyClicks(c->Widget(), "2001:0db8:0000:0000:0000:0000:0000:0001-plus-loin");
        tape = edit->Text();
        // Selecting everything makes the second typing replace the overlong text, and Return then
        // validates a correct address.
        edit->SelectAll();
        QTest::keyClicks(c->Widget(), "2001:0db8:0000:0000:0000:0000:0000:0001");
        QTest::keyClick(c->Widget(), Qt::Key_Return);
        ADone = false;
    };
    // The row of 10.0.0.1, under the title and creation lines.
    g.EditerCellule({0, g.FixedRows()});
    // The handler refers to local variables of this test, so it must be removed before they go out
    // of scope.
    app->OnIdle = nullptr;
    // Without this check, an editor that never opened would show up only as puzzling failures
    // below.
    ASSERT_TRUE(joue);
    EXPECT_EQ(45u, tape.size());
    EXPECT_EQ("2001:db8::1", Etat("securiteprivilegiees"));
    EXPECT_TRUE(banc->Boites.empty());
}

TEST_F(FrameParametresSecuriteAS_, AdressesDesPagesDuServeur) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir({}));
    struct Cas {
        const char* Lignes[3];
        const char16_t* Attendu;
    };
    // The port is left out when it is the scheme's default, 80 for http and 443 for https, so
    // https on port 80 keeps it. The root gets a leading slash if it lacks one, and an empty root
    // adds no path segment.
    const Cas cas[] = {
        {{"ecoute securise 0", "ecoute port 80", "ecoute racine "}, u"http://localhost/p.html"},
        {{"ecoute securise 1", "ecoute port 443", "ecoute racine /espaces"},
         u"https://localhost/espaces/p.html"},
        {{"ecoute securise 1", "ecoute port 80", "ecoute racine vel"},
         u"https://localhost:80/vel/p.html"},
        {{"ecoute securise 0", "ecoute port 8080", "ecoute racine "},
         u"http://localhost:8080/p.html"},
    };
    for (const Cas& c : cas) {
        // Each case sets all three values, so nothing carries over from the one before.
        for (const char* l : c.Lignes)
            Commander(l);
        Relire();
        EXPECT_EQ(c.Attendu, ecran->UrlPageServeur(u"p.html"));
    }
}

// The first read fails: no frame, the failure raised to the caller, and the manager left out
// of the refresh passes.
TEST_F(FrameParametresSecuriteAS_, UneLectureEchoueeEmpecheLaCreation) {
    // Ouvrir is not used, because the failure has to be in place before the screen is created.
    ASSERT_NO_FATAL_FAILURE(Demarrer({}));
    Commander("panne GetParametres Service en cours d'arrêt");
    Ref<IInstanciateurFrameAS> instanciateur(
        Creer<TInstanciateurParametresSecuriteAS>(http.Entite, true));
    EXPECT_EQ(u"Service en cours d'arrêt",
              essais::MessageDe<Exception>([&] { instanciateur->CreerFrame(fiche); }));
    Relire();
    int lectures = 0;
    std::istringstream appels(Etat("appels"));
    for (std::string a; std::getline(appels, a, ',');)
        lectures += a == "GetParametres";
    // The one read is the failed one made during creation. A manager still registered with the
    // entity would have added a second during Relire.
    EXPECT_EQ(1, lectures);
}

TEST_F(FrameParametresSecuriteAS_, SansAdressesAutorisees) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir({}, true));
    EXPECT_FALSE(ecran->GroupBoxAdressesAutorisees->Visible());
    EXPECT_EQ(730, ecran->GroupBoxIP->Width());
}

TEST_F(FrameParametresSecuriteAS_, Captures) {
    for (bool sombre : {false, true}) {
        if (sombre) ChargerThemeSombre();
        // The same flag chooses the theme and hides the authorised list, so two captures cover
        // both themes and both layouts.
        ASSERT_NO_FATAL_FAILURE(Ouvrir({"securite duree 30", "securite quarantaine 1",
                                        "securite privilegiees 10.0.0.1,2001:db8::1",
                                        "securite autorisees 192.168.1.0,192.168.1.7",
                                        "securite valide 1", "securite filtrage 1"},
                                       sombre));
        fiche->Show();
        essais::CapturerEcran(sombre ? "sombre-sans-autorisees" : "clair");
        fiche->Hide();
        if (!sombre) {
            // The pointer is cleared before the form is closed, so that it does not dangle until
            // the second pass opens a new screen.
            ecran = nullptr;
            Refermer();
        }
    }
}

} // namespace
