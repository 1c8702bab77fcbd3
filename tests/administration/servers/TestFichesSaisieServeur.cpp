// The labels dialog and the connection dialog: what enables "Valider", the checks made when
// the port edit is left, the modal flows and what they hand back, and the search that closes
// the connection dialog at once.

#include "administration/servers/Fiche_ParametrageRechercheUDP.h"
#include "administration/servers/Fiche_SaisieConnexionClient.h"
#include "administration/servers/Fiche_SaisieLibellesServeurAdministre.h"

#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "communication/AdresseIp.h"
#include "platform/rtl/Flux.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Saisies.h"
#include "platform/vcl/Themes.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Runs AAction inside the modal loop on the visible modal form of class F, posting itself
// again until that form shows (messages may turn before the loop starts).
template <class F>
void QuandModale(std::function<void(F&)> AAction, int32_t AEssais = 1000) {
    // The action is captured by value because the posted call runs after this function has
    // returned. What the action itself refers to must still be alive then, which holds when the
    // caller stays blocked in the modal call.
    plateforme::PosterAppelThreadPrincipal([AAction, AEssais] {
        // The list is searched again at each try, since the form may not exist yet. A form of the
        // right class that is not modal yet is passed over: a result set before the loop starts
        // could be lost.
        for (int32_t i = 0; Screen && i < Screen->CustomFormCount(); ++i)
            if (auto* f = dynamic_cast<F*>(Screen->CustomForms(i));
                f && f->FormState().Contient(fsModal)) {
                AAction(*f);
                return;
            }
        // The count goes down by one at each try. From 1000 that makes 1001 searches, then a
        // recorded failure in place of endless posting.
        if (AEssais > 0)
            QuandModale<F>(AAction, AEssais - 1);
        else
            ADD_FAILURE() << "no modal form";
    });
}

// Dialogs are made here in two ways: by Connexion or Creer, without a modal loop and freed by the
// test itself, or by the modal functions, with an action posted beforehand by QuandModale.
class FichesSaisieServeur : public ::testing::Test {
protected:
    void SetUp() override {
        app = Creer<TApplication>(nullptr);
        // The modal forms are found in the screen's list.
        if (!Screen) ecran = Creer<TScreen>(nullptr);
    }
    void TearDown() override {
        // The search function is static and outlives the test. One of the tests stores a lambda
        // holding references to its own locals, so it must not stay installed.
        TFicheSaisieConnexionClient::RechercheServeur() = nullptr;
        FreeAndNil(app);
        // Null when a screen was already there: only a screen made by SetUp is freed.
        FreeAndNil(ecran);
        banc.reset();
    }
    // Makes a connection dialog that is prepared but not shown. It has no owner, so the caller
    // frees it. AInterdits lists the ports the dialog must refuse.
    TFicheSaisieConnexionClient* Connexion(const String& AHote, uint16_t APort,
                                           const String& ADescription, bool AAvecRecherche,
                                           std::vector<uint16_t> AInterdits = {}) {
        auto* f = Creer<TFicheSaisieConnexionClient>(nullptr);
        f->Preparer(nullptr, {}, {}, AAvecRecherche, {}, AInterdits, AHote, APort, ADescription,
                    true);
        return f;
    }

    // Registers the recording message facade.
    std::unique_ptr<essais_serveurs::TBancServeurs> banc =
        std::make_unique<essais_serveurs::TBancServeurs>();
    TApplication* app = nullptr;
    TScreen* ecran = nullptr;
    // A modal loop nobody closes ends the test instead of holding it.
    essais::TGardeBoucle garde;
};

TEST_F(FichesSaisieServeur, LibellesNomVideInterditValider) {
    auto* f = Creer<TFicheSaisieLibellesServeurAdministre>(nullptr);
    EXPECT_EQ(u"Saisie des libellés du serveur", f->Caption());
    EXPECT_EQ(u"&Valider", f->BtnValider->Caption());
    EXPECT_EQ(u"&Annuler", f->BtnAnnuler->Caption());
    // No name has been given yet, so the button starts disabled.
    EXPECT_FALSE(f->BtnValider->Enabled());
    f->SetLibelles(u"Serveur A", u"Salle 12");
    EXPECT_TRUE(f->BtnValider->Enabled());
    f->EditNom->SetText(u"");
    EXPECT_FALSE(f->BtnValider->Enabled());
    // Only the name counts: a blank name is a name.
    f->EditNom->SetText(u" ");
    EXPECT_TRUE(f->BtnValider->Enabled());
    f->Free();
}

TEST_F(FichesSaisieServeur, LibellesModaleRendLesTextesSurValider) {
    // The same edits are made in both rounds, so only the modal result decides whether they reach
    // the caller.
    for (const TModalResult resultat : {mrOk, mrCancel}) {
        // Posted before Saisir is called, because Saisir does not return until the action has set
        // a modal result.
        QuandModale<TFicheSaisieLibellesServeurAdministre>(
            [resultat](TFicheSaisieLibellesServeurAdministre& F) {
                EXPECT_EQ(u"Serveur A", F.GetNom());
                F.EditNom->SetText(u"Serveur B");
                F.EditDescription->SetText(u"Salle 14");
                F.SetModalResult(resultat);
            });
        String nom = u"Serveur A", descriptif = u"Salle 12";
        // The two strings are both input and output. After mrOk they hold "Serveur B" and "Salle
        // 14"; after mrCancel they must still hold "Serveur A" and "Salle 12".
        EXPECT_EQ(resultat == mrOk, TFicheSaisieLibellesServeurAdministre::Saisir(nom, descriptif));
        EXPECT_EQ(resultat == mrOk ? u"Serveur B" : u"Serveur A", nom);
        EXPECT_EQ(resultat == mrOk ? u"Salle 14" : u"Salle 12", descriptif);
    }
}

// BtnValider follows the three edits; the port passes the check with the forbidden ports.
TEST_F(FichesSaisieServeur, ConnexionValiderSuitLesSaisies) {
    auto* f = Connexion(u"srv", 8092, u"Base", false, {8093});
    EXPECT_EQ(u"Paramètres de connexion au serveur", f->Caption());
    EXPECT_EQ(u"8092", f->EditPort->Text());
    EXPECT_TRUE(f->BtnValider->Enabled());
    struct TCas {
        const char16_t* Hote;
        const char16_t* Port;
        const char16_t* Description;
        bool Valide;
    };
    // Each refused row differs from the valid first one in a single field. Unlike the name in the
    // labels dialog, a host made of blanks counts as empty. Blanks around a port are accepted,
    // while 0, 70000 and the forbidden 8093 are not.
    const TCas cas[] = {
        {u"srv", u"8092", u"Base", true},         {u"  ", u"8092", u"Base", false},
        {u"srv", u" ", u"Base", false},           {u"srv", u"8092", u"", false},
        {u"srv", u"8093", u"Base", false},        {u"srv", u"70000", u"Base", false},
        {u"srv", u"abc-inconnu", u"Base", false}, {u"srv", u" 8092 ", u"Base", true},
        {u"srv", u"0", u"Base", false},
    };
    // The three edits are set again in each round, so nothing remains of the case before. No exit
    // handler is called: changing the text alone has to refresh the button.
    for (const TCas& c : cas) {
        f->EditNomDHote->SetText(c.Hote);
        f->EditPort->SetText(c.Port);
        f->EditDescription->SetText(c.Description);
        EXPECT_EQ(c.Valide, f->BtnValider->Enabled()) << plateforme::EnUtf8(c.Port);
    }
    f->Free();
}

// Leaving the port: nothing toward "Annuler"; otherwise the message, and the focus back
// when the port is not valid.
TEST_F(FichesSaisieServeur, ConnexionSortiePort) {
    auto* f = Connexion(u"srv", 8092, u"Base", false, {8093});
    // 8093 is a well-formed port, refused here because it is in the forbidden list given to
    // Connexion.
    f->EditPort->SetText(u"8093");
    banc->Boites.clear();
    // The argument is the control that is about to take the focus. Cancelling with a bad port must
    // not bring up a message.
    f->SortieEditPort(f->BtnAnnuler);
    EXPECT_TRUE(banc->Boites.empty());
    // Same text, other destination: this time exactly one message is shown.
    f->SortieEditPort(f->BtnValider);
    ASSERT_EQ(1u, banc->Boites.size());
    f->EditPort->SetText(u"8092");
    banc->Boites.clear();
    f->SortieEditPort(f->EditDescription);
    EXPECT_TRUE(banc->Boites.empty());
    f->Free();
}

TEST_F(FichesSaisieServeur, ConnexionModaleRendHotePortDesignation) {
    QuandModale<TFicheSaisieConnexionClient>([](TFicheSaisieConnexionClient& F) {
        EXPECT_EQ(u"Modifier le serveur", F.Caption());
        // The search is asked for in the call below, but no search function is installed, so its
        // panel stays hidden. The next test installs one, makes the same call and sees the panel.
        EXPECT_FALSE(F.PanelRechercheUDP->Visible());
        // The blanks here are there to be removed: the caller gets "hote.local" and 9000.
        F.EditNomDHote->SetText(u"  hote.local ");
        F.EditPort->SetText(u" 9000 ");
        F.EditDescription->SetText(u"Nouvelle");
        F.SetModalResult(mrOk);
    });
    // Passed as both settings parameters. No search runs, so the UDP port has to come back as
    // 4000.
    TypeParametresRechercheUDPClient parametres = TypeParametresRechercheUDPClient::Create(4000);
    String hote = u"srv", description = u"Base";
    uint16_t port = 8092;
    EXPECT_TRUE(SaisirConnexionClient(nullptr, parametres, parametres, true, {}, {}, hote, port,
                                      description));
    EXPECT_EQ(u"hote.local", hote);
    EXPECT_EQ(9000, port);
    EXPECT_EQ(u"Nouvelle", description);
    EXPECT_EQ(4000, parametres.PortUDP);
}

// A server chosen by a search closes the dialog at once; the designation handed back is
// the one given, not the base name shown; the settings the search changed come back.
TEST_F(FichesSaisieServeur, ConnexionServeurChoisiParRecherche) {
    bool nomBase = false;
    // Takes the place of the search dialog: it changes the settings and fills the server through
    // its reference parameters, and returning true means a server was chosen.
    TFicheSaisieConnexionClient::RechercheServeur() =
        [&](TypeParametresRechercheUDPClient& AParametres, const TypeParametresRechercheUDPClient&,
            IInformationApplication*, bool AAvecNomBase, const TypeCriteresRechercheUDP&,
            const String& ACaption, TypeAffichageServeurUDP& AServeur) {
            EXPECT_EQ(u"Sélectionner", ACaption);
            nomBase = AAvecNomBase;
            AParametres.PortUDP = 4100;
            AServeur.Hote = u"poste-12";
            AServeur.PortTCP = 8095;
            AServeur.NomBase = u"Gestion.2026.fdb";
            return true;
        };
    String affiche;
    QuandModale<TFicheSaisieConnexionClient>([&](TFicheSaisieConnexionClient& F) {
        EXPECT_TRUE(F.PanelRechercheUDP->Visible());
        // The action sets no modal result itself. The search does so when a server is chosen, and
        // that is what ends the loop and lets SaisirConnexionClient return.
        F.RechercherServeurUDP(F.BtnRechercherServeurUDP);
        affiche = F.EditDescription->Text();
        EXPECT_EQ(mrOk, F.ModalResult());
    });
    TypeParametresRechercheUDPClient parametres = TypeParametresRechercheUDPClient::Create(4000);
    String hote = u"srv", description = u"Base donnée";
    uint16_t port = 8092;
    EXPECT_TRUE(SaisirConnexionClient(nullptr, parametres, parametres, true, {}, {}, hote, port,
                                      description));
    EXPECT_TRUE(nomBase);
    // Only the last extension is removed: "Gestion.2026.fdb" is shown as "Gestion.2026", not as
    // "Gestion".
    EXPECT_EQ(u"Gestion.2026", affiche);
    EXPECT_EQ(u"poste-12", hote);
    EXPECT_EQ(8095, port);
    // The edit showed the base name when the dialog closed, yet the caller's own text comes back.
    EXPECT_EQ(u"Base donnée", description);
    // The search wrote 4100 into the settings it was given, and the caller's record, which held
    // 4000, receives it.
    EXPECT_EQ(4100, parametres.PortUDP);
}

// Editing the host or the port away from the chosen server forgets it.
TEST_F(FichesSaisieServeur, ConnexionOublieLeServeurChoisi) {
    TFicheSaisieConnexionClient::RechercheServeur() =
        [](TypeParametresRechercheUDPClient&, const TypeParametresRechercheUDPClient&,
           IInformationApplication*, bool, const TypeCriteresRechercheUDP&, const String&,
           TypeAffichageServeurUDP& AServeur) {
            AServeur.Hote = u"poste-12";
            AServeur.PortTCP = 8095;
            return true;
        };
    // The dialog starts with no host and port 0, so the values compared below can come only from
    // the search.
    auto* f = Connexion(u"", 0, u"", true);
    f->RechercherServeurUDP(nullptr);
    // Clears the mrOk left by the search, as if the dialog had stayed open for further editing.
    f->SetModalResult(mrNone);
    // Leaving both edits with the texts the search put there must keep the server.
    f->EditNomDHoteExit(nullptr);
    f->SortieEditPort(f->EditDescription);
    EXPECT_EQ(u"poste-12", f->ServeurChoisi().Hote);
    // 8096 is no longer the 8095 of the chosen server. The difference is noticed when the edit is
    // left, and the chosen server is then empty again.
    f->EditPort->SetText(u"8096");
    f->SortieEditPort(f->EditDescription);
    EXPECT_TRUE(f->ServeurChoisi().Hote.empty());
    f->Free();
}

// The groups are the same in each record, so two sets of settings made here differ only by their
// port.
TypeParametresRechercheUDPClient ParametresEssai(uint16_t APort) {
    TypeParametresRechercheUDPClient p;
    p.PortUDP = APort;
    p.AdresseMulticastIPv4 = AdresseIp::ChaineVersAdresseIp(u"239.255.42.99");
    p.AdresseMulticastIPv6 = AdresseIp::ChaineVersAdresseIp(u"ff02::1:3");
    return p;
}

// The exits of the settings edits: none toward "Annuler" (nor "Réinitialiser" for the
// groups), the parsing or range message otherwise; the reset; what validating gives.
TEST_F(FichesSaisieServeur, ParametrageSortiesEtReinitialisation) {
    auto* f = Creer<TFicheParametrageRechercheUDP>(nullptr);
    EXPECT_EQ(u"Paramétrage avancé recherche UDP", f->Caption());
    // The first settings are the ones shown, the second are those the reset goes back to: 4100
    // now, 3999 after the reset.
    f->Afficher(ParametresEssai(4100), ParametresEssai(3999));
    EXPECT_EQ(u"4100", f->EditPort->Text());
    EXPECT_EQ(u"239.255.42.99", f->EditAdresseMulticastIPv4->Text());
    EXPECT_EQ(u"ff02::1:3", f->EditAdresseMulticastIPv6->Text());
    struct TCas {
        TEdit* Edit;
        const char16_t* Texte;
        TWinControl* Vers;
        bool Message;
    };
    const TCas cas[] = {
        {f->EditAdresseMulticastIPv4, u"300.1.1.1", f->BoutonAnnuler, false},
        {f->EditAdresseMulticastIPv4, u"300.1.1.1", f->BoutonReInitialiser, false},
        {f->EditAdresseMulticastIPv4, u"300.1.1.1", f->BoutonValider, true},
        {f->EditAdresseMulticastIPv4, u"192.168.1.1", f->EditPort, true},
        {f->EditAdresseMulticastIPv4, u"224.0.0.1", f->EditPort, false},
        {f->EditAdresseMulticastIPv6, u"fe80::1", f->EditPort, true},
        {f->EditAdresseMulticastIPv6, u"ff05::2", f->EditPort, false},
        {f->EditPort, u"70000", f->BoutonAnnuler, false},
        {f->EditPort, u"70000", f->BoutonValider, true},
        {f->EditPort, u"", f->BoutonValider, false},
        // No reserved-port warning here.
        {f->EditPort, u"80", f->BoutonValider, false},
    };
    for (const TCas& c : cas) {
        c.Edit->SetText(c.Texte);
        banc->Boites.clear();
        // Calls the exit handler of the edit under test. The other two edits keep the text of
        // earlier cases, which must not affect the result.
        if (c.Edit == f->EditPort)
            f->SortieEditPort(c.Vers);
        else if (c.Edit == f->EditAdresseMulticastIPv4)
            f->SortieEditAdresseMulticastIPv4(c.Vers);
        else
            f->SortieEditAdresseMulticastIPv6(c.Vers);
        EXPECT_EQ(c.Message, !banc->Boites.empty()) << plateforme::EnUtf8(c.Texte);
    }
    f->EditPort->SetText(u"70000");
    // Reading the settings with a bad port throws, so no record is handed back with a port nobody
    // typed.
    EXPECT_THROW(f->Saisie(), Exception);
    // The loop left "ff05::2" in the IPv6 edit. The check on that group further down passes only
    // if the reset restored the groups as well as the port.
    f->BoutonReInitialiserClick(nullptr);
    EXPECT_EQ(u"3999", f->EditPort->Text());
    f->EditAdresseMulticastIPv4->SetText(u"239.1.2.3");
    const TypeParametresRechercheUDPClient p = f->Saisie();
    EXPECT_EQ(3999, p.PortUDP);
    EXPECT_EQ(AdresseIp::ChaineVersAdresseIp(u"239.1.2.3"), p.AdresseMulticastIPv4);
    EXPECT_EQ(AdresseIp::ChaineVersAdresseIp(u"ff02::1:3"), p.AdresseMulticastIPv6);
    f->Free();
}

TEST_F(FichesSaisieServeur, Capture) {
    const bool sombre = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    // The light round comes first, because the dark style stays on once set. The dialogs are made
    // anew in each round, after the style has been chosen.
    for (const bool theme : {false, true}) {
        if (theme) {
            OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = true;
            TMemoryStream flux;
            const std::string_view style = plateforme::TexteStyleSombre();
            flux.WriteBuffer(style.data(), static_cast<int64_t>(style.size()));
            flux.SetPosition(0);
            TStyleManager::SetStyle(TStyleManager::LoadFromStream(flux));
        }
        const std::string suffixe = theme ? "-sombre" : "";
        auto* l = Creer<TFicheSaisieLibellesServeurAdministre>(nullptr);
        l->SetLibelles(u"Serveur de la médiathèque", u"Salle 12, poste d'accueil");
        l->Show();
        essais::CapturerEcran("libelles" + suffixe);
        l->Hide();
        l->Free();
        // Installed so that the search panel is there in the capture. It is not run, as nothing
        // presses the search button.
        TFicheSaisieConnexionClient::RechercheServeur() =
            [](TypeParametresRechercheUDPClient&, const TypeParametresRechercheUDPClient&,
               IInformationApplication*, bool, const TypeCriteresRechercheUDP&, const String&,
               TypeAffichageServeurUDP&) { return false; };
        auto* f = Connexion(u"serveur.etablissement.fr", 8092, u"Médiathèque", true);
        f->Show();
        essais::CapturerEcran("connexion" + suffixe);
        f->Hide();
        f->Free();
        auto* p = Creer<TFicheParametrageRechercheUDP>(nullptr);
        p->Afficher(ParametresEssai(4100), ParametresEssai(3999));
        p->Show();
        essais::CapturerEcran("parametrage" + suffixe);
        p->Hide();
        p->Free();
    }
    // The style and the mode are shared with the other tests, so both go back to what they were.
    plateforme::ReinitialiserStyles();
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = sombre;
}

} // namespace
