// The HTTP server's banner over the simulated server: the state text, the connecting line and
// gauge, the base's name and the button's action in each data-server state; the tab that
// follows the state (the choice of the data server deferred); the history entry of the
// Configuration menu; the menus it brings; an unreached server, off, with the Windows
// service's button and its shield; captures light and dark.

#include "administration/screens/FrameBandeauServeurHttpVellary.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "CommunProduits/Affichage/controls/KtGaugeInfinie.h"
#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "administration/screens/GestionASAdminEcouteHttp.h"
#include "administration/screens/MoteurAffichageAS.h"
#include "administration/servers/ActionServeurAdministre.h"
#include "administration/servers/FabriquesConnecteursServicesCommunication.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "application/I_GestionTraitementDiffere.h"
#include "application/ImplInformationApplicationCommuneKorva.h"
#include "communication/InvocateurMultiple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/ListesActions.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Themes.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/administration/screens/EssaisEcransServeurHttp.h"
#include "tests/administration/servers/EssaisServeurHttpSimule.h"
#include "tests/peers/PiloteServeurSimule.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Checks the HTTP server's banner by putting a simulated server into a chosen state and reading
// back what the banner's controls show. The fixture connects an entity to that server, builds a
// form with the entity's tabs, then has the factory make the banner and fill the menus. State goes
// in as text commands followed by a refresh, and comes out through the captions, the current tab
// or the peer's own report. Deferred work needs a turn of the bench before its result can be read.
// The last test builds its own entity, because its connection must fail.
std::string U8(const String& A) {
    return plateforme::EnUtf8(A);
}

class Bandeau_ : public ::testing::Test {
protected:
    // The tabs are attached to the entity before the banner is made, so a change of state already
    // has a tab control to act on. A failed connection ends the set-up here, leaving the later
    // pointers null.
    void SetUp() override {
        app = Creer<TApplication>(nullptr);
        ASSERT_NO_FATAL_FAILURE(http.Connecter(essais::TransportSimule::Tube));
        fiche = Creer<TForm>(app, CreateNew);
        fiche->SetBounds(0, 0, 900, 400);
        app->DefinirFormePrincipale(fiche);
        onglets = Creer<TKtControleCollectionAffichageAS>(fiche);
        onglets->SetParent(fiche);
        onglets->SetBounds(0, 80, 220, 300);
        onglets->SetCollection(http.Entite->CollectionAffichage());
        http.Entite->SetControleAffichage(onglets);
        TypeTabInfosMenus menus;
        Ref<IFournisseurActionsAssistance> assistance;
        // The factory takes the local menus and fills them; the fixture keeps a copy for the test
        // of the menus.
        bandeau = static_cast<TFrameBandeauServeurHttp*>(instanciateur.CreerFrame(
            fiche, nullptr, http.Entite, nullptr, 0xE0C8A0, String(), nullptr, menus, assistance));
        ASSERT_TRUE(bandeau);
        bandeau->SetParent(fiche);
        bandeau->SetBounds(0, 0, 900, 64);
        // The local variable hides the field of the same name, hence the explicit this.
        this->menus = menus;
    }
    // GoogleTest runs this even when the set-up stopped half-way, hence the null tests. The entity
    // lets go of the tabs before the form that owns them is freed, and the connection is closed
    // before the bench it runs on is destroyed.
    void TearDown() override {
        if (http.Entite) http.Entite->SetControleAffichage(nullptr);
        if (fiche) fiche->Free();
        http.Deconnecter();
        banc.reset();
        FreeAndNil(app);
        theme.Restaurer();
    }
    // The peer's data-server connection and publication, then the entity's full refresh (the
    // banner is refreshed with it, and told of the change of state).
    void Etats(const std::string& ASecondaire, const std::string& APublication) {
        // Fields are separated by tabs, in the order given in the table of cases below. A failed
        // assertion only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
        // the test too.
        ASSERT_EQ("ok", http.Serveur->Commander("secondaire " + ASecondaire));
        ASSERT_EQ("ok", http.Serveur->Commander("publication " + APublication));
        http.Entite->ServiceActualisation()->Actualiser(true);
        bandeau->Actualiser();
    }
    // With no current display the result is "-", so a comparison fails with a readable value
    // instead of following a null pointer.
    std::string Courant() {
        TObjetAffichage* o = http.Entite->CollectionAffichage()->ObjetAffichageCourant();
        return o ? U8(o->Identifiant()) : std::string("-");
    }
    // The expected text is built from the same resource and application name as the entity's, so
    // the cases hold no copy of the wording.
    std::string Texte(const TChaineRessource& AFormat) {
        return U8(Format(AFormat, {http.Entite->NomApplication()}));
    }

    essais_ecrans::TGardeTheme theme;
    std::unique_ptr<essais_serveurs::TBancServeurs> banc =
        std::make_unique<essais_serveurs::TBancServeurs>();
    // Built from *banc, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    essais_serveurs::TServeurHttpSimuleConnecte http{*banc};
    TInstanciateurFrameBandeauServeurHttpVellary instanciateur;
    TApplication* app = nullptr;
    TForm* fiche = nullptr;
    TKtControleCollectionAffichageAS* onglets = nullptr;
    TFrameBandeauServeurHttp* bandeau = nullptr;
    TypeTabInfosMenus menus;
};

TEST_F(Bandeau_, EtatTexteBoutonEtJaugeSelonLeServeurDeDonnees) {
    struct TCas {
        const char* Secondaire;  // actif, connecté, reconnexion, base chargée, nom
        const char* Publication; // publié, base chargée
        const TChaineRessource& Etat;
        bool Publication_;   // the button runs the publication, else the connection
        const char* EnCours; // the connecting line, "" when hidden
        const char* Base;
    };
    // The rows run one after the other on the same banner, so each also checks that nothing
    // remains of the row before. The last one must leave the server publishing, since the click
    // after the loop stops that publication. In the fifth, "1, 1, 0, 1" with "0, 1" means
    // connected with a base loaded but not published: the stopped text, the publication button and
    // the base's name.
    const TCas cas[] = {
        {"0\t0\t0\t0", "0\t0", RS_BandeauDeconnecte_S, false, "", ""},
        {"1\t0\t0\t0", "0\t0", RS_BandeauDeconnecte_S, false, "Connexion en cours ...", ""},
        // Reconnecting without trying any more: the data server cannot be reached.
        {"0\t0\t1\t0", "0\t0", RS_BandeauDeconnecte_S, false, "Serveur inaccessible", ""},
        {"1\t1\t0\t0", "0\t0", RS_BandeauConnecte_S, true, "", ""},
        {"1\t1\t0\t1\tÉlèves 2026", "0\t1", RS_BandeauArrete_S, true, "", "Élèves 2026"},
        {"1\t1\t0\t1\tÉlèves 2026", "1\t1", RS_BandeauPublie_S, true, "", "Élèves 2026"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(std::string(c.Secondaire) + " / " + c.Publication);
        ASSERT_NO_FATAL_FAILURE(Etats(c.Secondaire, c.Publication));
        EXPECT_EQ(Texte(c.Etat), U8(bandeau->LabelEtat->Caption()));
        // The cast gives both branches of the conditional a common pointer type.
        EXPECT_EQ(c.Publication_ ? static_cast<TAction*>(http.Entite->ActionPublication())
                                 : http.Entite->ActionConnexion(),
                  bandeau->ActionBouton());
        EXPECT_EQ(U8(bandeau->ActionBouton()->Caption()), U8(bandeau->BtnAction->Caption()));
        // The connecting line and the gauge must appear and disappear together. The line's text is
        // compared only while it shows, so a hidden label may keep an old one.
        const bool enCours = *c.EnCours != 0;
        EXPECT_EQ(enCours, bandeau->LabelCnxEnCours->Visible());
        EXPECT_EQ(enCours, bandeau->KtGaugeInfinie->Visible());
        if (enCours) {
            EXPECT_EQ(c.EnCours, U8(bandeau->LabelCnxEnCours->Caption()));
        }
        EXPECT_EQ(c.Base, U8(bandeau->LabelNomBase->Caption()));
        EXPECT_FALSE(bandeau->BoutonAvecBouclier());
    }
    // The button runs its action: stop publishing.
    bandeau->BtnAction->Click();
    // Read from the peer and not from the banner, which proves that the click reached the server.
    EXPECT_EQ("0", http.Serveur->Etat()["publie"]);
}

TEST_F(Bandeau_, LOngletSuitLEtatLeChoixDuServeurDiffere) {
    ASSERT_NO_FATAL_FAILURE(Etats("1\t1\t0\t1\tBase", "0\t1"));
    banc->Tourner();
    // Connected to the data server: the publication settings, at once.
    EXPECT_EQ("PARAMETRESCONNEXION", Courant());
    // Lost: the data server's choice, once the queue runs (the journal, open meanwhile, stays
    // until then).
    http.Entite->CollectionAffichage()->GetItemFromID(u"JOURNALADMIN")->Selectionner(true, false);
    ASSERT_NO_FATAL_FAILURE(Etats("0\t0\t0\t0", "0\t0"));
    // Checked before the bench turns: the loss has been seen by the entity, but the change of tab
    // is still waiting in the queue.
    EXPECT_EQ("JOURNALADMIN", Courant());
    banc->Tourner();
    EXPECT_EQ("CHOIXSERVEUR", Courant());
    // While the server asks for a log-in, the display is only made current.
    http.Entite->SetAuthentificationNecessaire(true);
    // Clearing the current display first means that the tab found below was set by this change of
    // state and is not left from an earlier one.
    http.Entite->CollectionAffichage()->SetObjetAffichageCourant(nullptr);
    ASSERT_NO_FATAL_FAILURE(Etats("1\t1\t0\t1\tBase", "0\t1"));
    EXPECT_EQ("PARAMETRESCONNEXION", Courant());
    // No turn of the bench came before this check, so an empty queue shows that the tab was set
    // directly.
    EXPECT_FALSE(http.Entite->GestionTraitementDiffere()->TraitementsEnAttente());
}

TEST_F(Bandeau_, HistoriqueAuServiceDuFabricant) {
    TAction* a = bandeau->ActionAutoriserLogADistance;
    // The caption and the enabled state are worked out by Update, so it is called before they are
    // read, and again after Execute has changed the server's setting.
    a->Update();
    EXPECT_EQ("Rendre l'historique accessible au service d'KORVA TESSALINE", U8(a->Caption()));
    EXPECT_TRUE(a->Enabled());
    a->Execute();
    EXPECT_EQ("1", http.Serveur->Etat()["ecoutelog"]);
    a->Update();
    EXPECT_EQ("Masquer l'historique au service d'KORVA TESSALINE", U8(a->Caption()));
    a->Execute();
    EXPECT_EQ("0", http.Serveur->Etat()["ecoutelog"]);
}

TEST_F(Bandeau_, MenusApportes) {
    ASSERT_EQ(1u, menus.size());
    ASSERT_EQ(1u, menus[0].MenusPeres.size());
    EXPECT_EQ("Fichier", U8(menus[0].MenusPeres[0].Caption));
    EXPECT_FALSE(menus[0].MenusPeres[0].BREAK);
    EXPECT_EQ(0, menus[0].MenusPeres[0].GroupIndex);
    // Both the order and the options count. Options are a bit mask: 1 << OFM_Break sets that
    // single bit, and 0 means no option.
    const std::vector<std::pair<TAction*, TypeOptionsFabricationMenus>> attendues = {
        {http.Entite->ActionArretApplication(), 1 << OFM_Break},
        {http.Entite->ActionServiceWindows(), 1 << OFM_Elevation},
        {http.Entite->ActionConnexion(), 0},
        {http.Entite->ActionPublication(), 0},
    };
    // An assertion that stops the test, because the loop indexes the actions by the expected
    // count.
    ASSERT_EQ(attendues.size(), menus[0].Actions.size());
    for (size_t i = 0; i < attendues.size(); ++i) {
        EXPECT_EQ(attendues[i].first, menus[0].Actions[i].Action) << i;
        EXPECT_EQ(attendues[i].second, menus[0].Actions[i].Options) << i;
    }
}

TEST_F(Bandeau_, Captures) {
    ASSERT_NO_FATAL_FAILURE(Etats("1\t1\t0\t1\tÉlèves 2026", "1\t1"));
    fiche->Show();
    // Lets the pending paint messages run, so that the capture shows the state just set.
    app->ProcessMessages();
    essais::CapturerEcran("publie");
    ASSERT_NO_FATAL_FAILURE(Etats("1\t0\t0\t0", "0\t0"));
    app->ProcessMessages();
    essais::CapturerEcran("connexion");
    essais_ecrans::ChargerThemeSombre();
    // The form's colour was not set from the theme at its creation, so it is given the new
    // background by hand.
    fiche->SetColor(KtJeuxCouleurs::CouleurFond());
    ASSERT_NO_FATAL_FAILURE(Etats("1\t1\t0\t1\tÉlèves 2026", "0\t1"));
    app->ProcessMessages();
    essais::CapturerEcran("sombre");
    // Under the dark style the base's line stays white with dark letters.
    TBitmap image(bandeau->PanelBase->Width(), bandeau->PanelBase->Height());
    // The message carries the bitmap's canvas, so the panel paints into the image, whose pixels
    // can then be read.
    bandeau->PanelBase->Perform(WM_PAINT, reinterpret_cast<WPARAM>(image.Canvas()), 0);
    // ColorToRGB turns a system colour into its real value, and the mask keeps the three colour
    // bytes for the comparisons.
    auto rgb = [&](int32_t X, int32_t Y) {
        return TColor(ColorToRGB(image.Canvas()->Pixel(X, Y)) & 0xFFFFFF);
    };
    EXPECT_EQ(clWhite, rgb(bandeau->PanelBase->Width() - 2, 2));
    // The label's bounds are used as they are as positions in the panel's image; Right and Bottom
    // are excluded.
    const TRect texte = bandeau->LabelNomBase->BoundsRect();
    int32_t sombres = 0;
    for (int32_t x = texte.Left; x < texte.Right; ++x)
        for (int32_t y = texte.Top; y < texte.Bottom; ++y) {
            const TColor c = rgb(x, y);
            // A pixel is dark when its three channels are all below 0x60: 0x404040 counts, while
            // 0x0000FF does not, its low byte being 255.
            if ((c & 0xFF) < 0x60 && ((c >> 8) & 0xFF) < 0x60 && ((c >> 16) & 0xFF) < 0x60)
                ++sombres;
        }
    // A threshold, not an exact count, since the number of dark pixels depends on how the font is
    // drawn.
    EXPECT_GT(sombres, 20);
}

// A server not reached: off.
TEST(BandeauSansServeur, EteintAvecLeServiceWindowsEtLeBouclier) {
    TApplication* app = Creer<TApplication>(nullptr);
    auto banc = std::make_unique<essais_serveurs::TBancServeurs>();
    // The dictionary is shared by the whole process, so this entry is removed at the end of the
    // test.
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IVerrouillageAdministrationAuthentification::IID},
        static_cast<IVerrouillageAdministrationAuthentification*>(banc->Verrou.Get()));
    const Ref<IInformationApplication> console(Creer<TInformationApplicationCommuneKorva>(
        InformationApplicationCommuneKorva::kProduitConsole, GAI_DarudEreraduHttp, false, FRANCE,
        kModeEnvironnementAucun));
    Ref<IInstanciateurGestionServeurAdministre> instanciateurServeur(
        Creer<TInstanciateurGestionServeurAdministreServeurHttpVellary>(
            nullptr, banc->Attente.Get(), nullptr, nullptr, nullptr, banc->Gestion.Get(),
            console.Get(), nullptr));
    // No server listens on this pipe name, so the entity stays unconnected.
    Ref<IFabriqueConnecteursServicesCommunication> fabrique(
        Creer<TFabriqueConnecteursClientsTubesNommes>(u"/nulle/part/tube-absent"));
    auto* entite = dynamic_cast<TGestionServeurAdministreServeurHttpVellary*>(
        instanciateurServeur->Instancier(fabrique.Get(), u"Essai"));
    ASSERT_TRUE(entite);
    // Without an owner, this form must be freed by hand; the skin created below belongs to it.
    auto* fiche = Creer<TForm>(nullptr, CreateNew);
    TInstanciateurFrameBandeauServeurHttpVellary instanciateur;
    TypeTabInfosMenus menus;
    Ref<IFournisseurActionsAssistance> assistance;
    auto* skin = Creer<TKtSkinData>(fiche);
    TJeuxCouleurs jeu;
    jeu.CouleurFoncee = 0x5A3010;
    // Set before the banner is made, with a colour that differs from the 0 passed to the factory,
    // so the check below tells which of the two was used.
    skin->SetJeuxCouleurs(jeu);
    auto* bandeau = static_cast<TFrameBandeauServeurHttp*>(instanciateur.CreerFrame(
        fiche, nullptr, entite, skin, 0, String(), nullptr, menus, assistance));
    ASSERT_TRUE(bandeau);
    // The state's colour is the skin's.
    EXPECT_EQ(TColor(0x5A3010), bandeau->LabelEtat->Font()->Color());
    EXPECT_EQ(U8(Format(RS_BandeauEteint_S, {entite->NomApplication()})),
              U8(bandeau->LabelEtat->Caption()));
    EXPECT_EQ(entite->ActionServiceWindows(), bandeau->ActionBouton());
    // The shield depends on the rights of the account running the test, so the expectation is
    // computed and holds with or without them.
    EXPECT_EQ(!entite->EstAdministrateurWindows(), bandeau->BoutonAvecBouclier());
    EXPECT_FALSE(bandeau->KtGaugeInfinie->Visible());
    EXPECT_TRUE(bandeau->LabelNomBase->Caption().empty());
    // Nothing to ask of a server not connected.
    bandeau->ActionAutoriserLogADistance->Update();
    EXPECT_FALSE(bandeau->ActionAutoriserLogADistance->Enabled());
    // The server goes before its banner: the banner forgets it.
    entite->Liberer();
    EXPECT_EQ(nullptr, bandeau->Serveur());
    EXPECT_EQ(nullptr, bandeau->ActionBouton());
    // With its server forgotten, a refresh and a click must do nothing; the test only requires
    // that both return.
    bandeau->Actualiser();
    bandeau->BtnAction->Click();
    fiche->Free();
    instanciateurServeur = nullptr;
    FreeAndNil(app);
    TSingletonDictionnaireExtensions::SupprimerExtension(
        IVerrouillageAdministrationAuthentification::IID);
}

} // namespace
