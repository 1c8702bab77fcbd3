// The HTTP server's delegation screen: the common-page rule and the espaces' names as tables,
// then the screen its tab makes, against the simulated server: the nine espaces, the rule on
// what the server records, the CAS-for-all box and its state across refreshes, the public
// address the editing windows get, the deletion question; shown and captured.

#include "administration/screens/FrameDelegationAuthentificationHttpVellary.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtGroupBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "administration/delegations/ParametresASDelegationAuthentification.h"
#include "administration/screens/FrameParametresClientWsFed.h"
#include "administration/screens/GestionASPublicationDataServeurHttp.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "application/ServiceKorvaActualisation.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "lists/grid/ControlesCellule.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Polices.h"
#include "tests/administration/screens/EssaisEcransServeurHttp.h"
#include "tests/support/BoitesNoteesEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/CacheImagesEssai.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <string>
#include <vector>

namespace {

using FrameDelegationAuthentificationHttpVellary::AjusterPageCommune;
using FrameDelegationAuthentificationHttpVellary::KEspaces;

std::string Texte(const String& S) {
    return plateforme::EnUtf8(S);
}

// Lines of the given espaces, each with its protocol.
std::vector<TypeAffDelegationParEspace>
Lignes(const std::vector<std::pair<TypeOrdinalEspace, TypeDelegationAuthentification>>& A) {
    std::vector<TypeAffDelegationParEspace> r;
    for (const auto& [espace, protocole] : A) {
        TypeAffDelegationParEspace l;
        l.EstUnEspace = true;
        l.Espace = espace;
        l.TypeDelegation = protocole;
        r.push_back(l);
    }
    return r;
}

TEST(PageCommuneHttp, RegleDeLaPageCommune) {
    constexpr auto A = daAucune;
    struct Cas {
        const char* Nom;
        std::vector<std::pair<TypeOrdinalEspace, TypeDelegationAuthentification>> Lignes;
        // The protocol of each line after the rule.
        std::vector<TypeDelegationAuthentification> Attendus;
    };
    const Cas cas[] = {
        {"all on CAS", {{0, daCAS}, {16, daCAS}, {1, daCAS}}, {daCAS, daCAS, daCAS}},
        {"all on SAML", {{0, daSAML}, {16, daSAML}, {1, daSAML}}, {daSAML, daSAML, daSAML}},
        {"one espace elsewhere", {{0, daCAS}, {16, daSAML}, {1, daCAS}}, {A, daSAML, daCAS}},
        {"one espace on none", {{0, daCAS}, {16, A}, {1, daCAS}}, {A, A, daCAS}},
        {"common page alone on its protocol",
         {{0, daOidc}, {16, daCAS}, {1, daCAS}},
         {A, daCAS, daCAS}},
        {"every line on none", {{0, A}, {16, A}}, {A, A}},
        {"the common page only", {{0, daWsFed}}, {daWsFed}},
        {"no common page", {{16, daCAS}, {1, daSAML}}, {daCAS, daSAML}},
        // Its last line stands for the common page.
        {"the last common page", {{0, daCAS}, {16, daSAML}, {0, daCAS}}, {daCAS, daSAML, A}},
    };
    for (const Cas& c : cas) {
        std::vector<TypeAffDelegationParEspace> lignes = Lignes(c.Lignes);
        AjusterPageCommune(lignes);
        std::vector<TypeDelegationAuthentification> obtenus;
        for (const TypeAffDelegationParEspace& l : lignes)
            obtenus.push_back(l.TypeDelegation);
        EXPECT_EQ(c.Attendus, obtenus) << c.Nom;
    }
    // A login-mode line is no common page, even with its espace at 0.
    std::vector<TypeAffDelegationParEspace> lignes = Lignes({{16, daCAS}, {1, daSAML}});
    TypeAffDelegationParEspace mode;
    mode.TypeDelegation = daCAS;
    lignes.insert(lignes.begin(), mode);
    AjusterPageCommune(lignes);
    EXPECT_EQ(daCAS, lignes[0].TypeDelegation);
}

// The screen over the entity of the simulated server, made by its tab's instantiator.
class DelegationHttp_ : public essais_ecrans::EcranServeurHttp {
protected:
    void SetUp() override {
        ParametresASDelegationAuthentification::DeclarerClassesSerialisables();
        cache = essais::InstallerCacheImages();
    }
    void TearDown() override {
        if (ecran) ecran->Free();
        ecran = nullptr;
        EcranServeurHttp::TearDown();
        essais::RetirerCacheImages(cache);
        if (police) RemoveFontMemResourceEx(police);
    }
    // CAS and SAML open to every espace, one delegation each (CAS's active when AActif).
    void Ouvrir(bool ACasActif = true, std::vector<std::string> AAutres = {},
                bool ASombre = false) {
        std::vector<std::string> lignes = {
            "delegation protocole cas - 0,1,2,3,4,5,13,16,25 0",
            "delegation protocole saml - 0,1,2,3,4,5,13,16,25 1",
            "delegation sansprotocole wsfed",
            "delegation sansprotocole educonnect",
            "delegation sansprotocole oidc",
            std::string("delegation ajouter cas\t{0A000000-0000-0000-0000-000000000001}\tCas\t") +
                (ACasActif ? "1" : "0"),
            "delegation ajouter saml\t{0A000000-0000-0000-0000-000000000002}\tSaml\t1",
        };
        lignes.insert(lignes.end(), AAutres.begin(), AAutres.end());
        ASSERT_NO_FATAL_FAILURE(Demarrer(lignes));
        // The icon font of the glyphs, as the console's start installs.
        police = InstallerPoliceTessFont();
        if (ASombre) ChargerThemeSombre();
        // What the entity's full refresh pass reads before the tab is shown.
        http.Entite->GetObjet<TGestionASDelegationsAuthentification>()->Actualiser();
        http.Entite->GetObjet<TGestionASPublicationDataServeurHttp>()->Actualiser();
        const Ref<TInstanciateurFrameASDelegationAuthentificationVelHttp> instanciateur(
            Creer<TInstanciateurFrameASDelegationAuthentificationVelHttp>(http.Entite, nullptr,
                                                                          nullptr, nullptr));
        ecran = dynamic_cast<TFrameDelegationAuthentificationVelHttp*>(
            instanciateur->CreerFrame(fiche));
        ASSERT_TRUE(ecran);
        ecran->SetParent(fiche);
        ecran->SetAlign(alClient);
    }
    // The entity's refresh pass: its managers read the server again, then the screens.
    void Rafraichir() {
        http.Entite->GetObjet<TGestionASDelegationsAuthentification>()->Actualiser();
        http.Entite->ServiceActualisation()->Actualiser(true);
    }
    TInfoColonneDelegation* Colonne(TypeDelegationAuthentification P) {
        TKtSkinListe* g = ecran->ListeAffectations;
        for (int32_t i = 1; i <= g->GetNombreColonnes(); ++i)
            if (auto* c = dynamic_cast<TInfoColonneDelegation*>(g->GetColonne(i)))
                if (c->FProtocole == P) return c;
        return nullptr;
    }
    // The grid's click on a line (from 0) in a protocol's column.
    void Choisir(TypeDelegationAuthentification P, int32_t ALigne) {
        TInfoColonneDelegation* c = Colonne(P);
        ASSERT_TRUE(c);
        TypeToucheDeValidation touche{};
        bool continuer = true;
        c->AppliquerProcedureEdition(1, ALigne + ecran->ListeAffectations->Liste()->FixedRows(),
                                     touche, continuer);
    }
    std::vector<int> Choix() {
        std::vector<int> r;
        for (const TypeAffDelegationParEspace& l : ecran->LignesAffectation())
            r.push_back(int(l.TypeDelegation));
        return r;
    }
    // The last assignments the server received: each protocol's espaces.
    std::map<std::string, std::string> DernieresAffectations() {
        std::string tout = Etat("delegationaffectations");
        const size_t barre = tout.rfind('|');
        if (barre != std::string::npos) tout = tout.substr(barre + 1);
        std::map<std::string, std::string> r;
        for (size_t debut = 0; debut < tout.size();) {
            const size_t fin = std::min(tout.find(';', debut), tout.size());
            const std::string entree = tout.substr(debut, fin - debut);
            const size_t a = entree.find('/');
            const size_t b = entree.find('/', a + 1);
            r[entree.substr(0, a)] = entree.substr(b + 1);
            debut = fin + 1;
        }
        return r;
    }

    // Shown in a window: the box painted on the CAS column's title, ticked by a real click,
    // which gives CAS every espace.
    void CapturerEtCliquer(bool ASombre);

    void* police = nullptr;
    Ref<IGestionCacheImages> cache;
    TFrameDelegationAuthentificationVelHttp* ecran = nullptr;
};

TEST_F(DelegationHttp_, LesNeufEspacesEtLesTextes) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    std::vector<std::string> noms;
    for (const TypeAffDelegationParEspace& l : ecran->LignesAffectation()) {
        EXPECT_TRUE(l.EstUnEspace);
        noms.push_back(Texte(l.NomEspace));
    }
    EXPECT_EQ(
        (std::vector<std::string>{"Page commune", "Espace Direction", "Espace Professeurs",
                                  "Espace Vie scolaire", "Espace Parents", "Espace Accompagnants",
                                  "Espace Élèves", "Espace Entreprise", "Espace Académie"}),
        noms);
    EXPECT_EQ(std::vector<TypeOrdinalEspace>(KEspaces.begin(), KEspaces.end()),
              ecran->EspacesLignes());
    EXPECT_TRUE(ecran->ModesDeLoginLignes().empty());
    EXPECT_EQ(u"Espaces", ecran->ListeAffectations->GetColonne(1)->TitreLong);
    EXPECT_EQ(u"Choix de la délégation en fonction de l'espace",
              ecran->LabelModeLoginEspaces->Caption());
    EXPECT_EQ(u"Les paramètres de délégations sont partagés entre le serveur VELLARY et "
              u"VELLARY.net.\r\nCochez celle(s) à activer sur VELLARY.net afin de définir la "
              u"délégation de chaque espace.",
              ecran->LabelExplication->Caption());
    EXPECT_FALSE(ecran->grpCertificat->Visible());
    ASSERT_TRUE(ecran->CbxAffectDelegationCAS);
    EXPECT_EQ(u"CheckboxDelegationCAS", ecran->CbxAffectDelegationCAS->Nom);
    EXPECT_EQ(u"Affecter la délégation CAS à tous les espaces",
              ecran->CbxAffectDelegationCAS->Caption);
    EXPECT_EQ(ecran->CbxAffectDelegationCAS,
              ecran->ListeAffectations->Liste()->TrouverControle(u"CheckboxDelegationCAS",
                                                                 TCellCheckbox::ClassInfo()));
    // Unticked and disabled until the next refresh sets its state.
    EXPECT_FALSE(ecran->CbxAffectDelegationCAS->Checked);
    EXPECT_FALSE(ecran->CbxAffectDelegationCAS->Enabled);
    Rafraichir();
    EXPECT_FALSE(ecran->CbxAffectDelegationCAS->Checked);
    EXPECT_TRUE(ecran->CbxAffectDelegationCAS->Enabled);

    // The names of the espaces, the tutor's too, which has no line.
    const std::pair<TypeOrdinalEspace, const char*> espaces[] = {{0, "Page commune"},
                                                                 {16, "Espace Direction"},
                                                                 {1, "Espace Professeurs"},
                                                                 {13, "Espace Vie scolaire"},
                                                                 {2, "Espace Parents"},
                                                                 {25, "Espace Accompagnants"},
                                                                 {3, "Espace Élèves"},
                                                                 {4, "Espace Entreprise"},
                                                                 {5, "Espace Académie"},
                                                                 {29, "Espace Tuteur"},
                                                                 {6, ""},
                                                                 {255, ""}};
    for (const auto& [espace, nom] : espaces)
        EXPECT_EQ(nom, Texte(ecran->GetNomEspace(espace))) << int(espace);
    EXPECT_EQ(u"", ecran->GetNomModeDeLogin(ML_ModeEnseignant));
}

// The box gives CAS every espace; the server's record, read back by the refresh, ticks and
// disables it; another protocol for one espace takes the common page off CAS and frees it.
TEST_F(DelegationHttp_, CaseCASPourTousEtPageCommune) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    Rafraichir();
    ecran->cbxAffectDelegationToutCAS(ecran->CbxAffectDelegationCAS);
    EXPECT_EQ("0.1.2.3.4.5.13.16.25", DernieresAffectations()["cas"]);
    EXPECT_EQ("", DernieresAffectations()["saml"]);
    // The lines change only by the refresh the box asks of the entity.
    EXPECT_EQ((std::vector<int>(9, daAucune)), Choix());
    Rafraichir();
    EXPECT_EQ((std::vector<int>(9, daCAS)), Choix());
    EXPECT_TRUE(ecran->CbxAffectDelegationCAS->Checked);
    EXPECT_FALSE(ecran->CbxAffectDelegationCAS->Enabled);

    // The teachers' espace to SAML: the common page goes to none with it.
    Choisir(daSAML, 2);
    EXPECT_EQ("1", DernieresAffectations()["saml"]);
    EXPECT_EQ("2.3.4.5.13.16.25", DernieresAffectations()["cas"]);
    EXPECT_FALSE(ecran->CbxAffectDelegationCAS->Checked);
    EXPECT_TRUE(ecran->CbxAffectDelegationCAS->Enabled);
    Rafraichir();
    EXPECT_EQ((std::vector<int>{daAucune, daCAS, daSAML, daCAS, daCAS, daCAS, daCAS, daCAS, daCAS}),
              Choix());

    // A protocol for the common page while an espace is elsewhere: sent as none.
    Choisir(daCAS, 0);
    EXPECT_EQ("2.3.4.5.13.16.25", DernieresAffectations()["cas"]);
    Rafraichir();
    EXPECT_EQ(daAucune, ecran->LignesAffectation()[0].TypeDelegation);

    // Every espace back on CAS one by one, the common page last: it keeps CAS.
    Choisir(daCAS, 2);
    Choisir(daCAS, 0);
    EXPECT_EQ("0.1.2.3.4.5.13.16.25", DernieresAffectations()["cas"]);
    Rafraichir();
    EXPECT_TRUE(ecran->CbxAffectDelegationCAS->Checked);
    // One espace on none afterwards: the common page back on none.
    Choisir(daAucune, 8);
    EXPECT_EQ("1.2.3.4.13.16.25", DernieresAffectations()["cas"]);
}

// What another console records reaches the box at the next refresh pass.
TEST_F(DelegationHttp_, LaCaseSuitLesRafraichissements) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    auto* gestion = http.Entite->GetObjet<TGestionASDelegationsAuthentification>();
    TypeModesParProtocole modes{};
    TypeEspacesParProtocole espaces{};
    for (const TypeOrdinalEspace e : KEspaces)
        espaces[daCAS].Inclure(e);
    gestion->AffecterModesDeLoginOuEspaces(modes, espaces);
    Rafraichir();
    EXPECT_TRUE(ecran->CbxAffectDelegationCAS->Checked);
    EXPECT_FALSE(ecran->CbxAffectDelegationCAS->Enabled);
    espaces[daCAS].Exclure(4);
    espaces[daSAML].Inclure(4);
    gestion->AffecterModesDeLoginOuEspaces(modes, espaces);
    Rafraichir();
    EXPECT_FALSE(ecran->CbxAffectDelegationCAS->Checked);
    EXPECT_TRUE(ecran->CbxAffectDelegationCAS->Enabled);
}

// Without CAS delegation the box stays disabled; activating an inactive CAS delegation while
// every espace is on none gives CAS every espace.
TEST_F(DelegationHttp_, ActivationDUnCASInactif) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir(false));
    Rafraichir();
    auto* actif = dynamic_cast<TInfoColonneParametreDelegation*>(
        ecran->ListeParametresDelegations->GetColonne(1));
    ASSERT_TRUE(actif);
    TypeToucheDeValidation touche{};
    bool continuer = false;
    actif->AppliquerProcedureEdition(0, ecran->ListeParametresDelegations->Liste()->FixedRows() + 1,
                                     touche, continuer);
    EXPECT_EQ("cas:Cas:1", Etat("delegationactivations"));
    EXPECT_EQ("0.1.2.3.4.5.13.16.25", DernieresAffectations()["cas"]);
    EXPECT_EQ((std::vector<int>(9, daCAS)), Choix());
    EXPECT_TRUE(ecran->CbxAffectDelegationCAS->Checked);
}

TEST_F(DelegationHttp_, SansDelegationCASLaCaseResteInactive) {
    ASSERT_NO_FATAL_FAILURE(
        Demarrer({"delegation protocole cas - 0,1,2,3,4,5,13,16,25 0",
                  "delegation sansprotocole wsfed", "delegation sansprotocole educonnect",
                  "delegation sansprotocole saml", "delegation sansprotocole oidc"}));
    http.Entite->GetObjet<TGestionASDelegationsAuthentification>()->Actualiser();
    ecran = Creer<TFrameDelegationAuthentificationVelHttp>(fiche, http.Entite, nullptr, nullptr,
                                                           nullptr);
    ecran->SetParent(fiche);
    Rafraichir();
    EXPECT_FALSE(ecran->CbxAffectDelegationCAS->Enabled);
    ecran->cbxAffectDelegationToutCAS(ecran->CbxAffectDelegationCAS);
    EXPECT_EQ("", Etat("delegationaffectations"));
    EXPECT_FALSE(ecran->CbxAffectDelegationCAS->Checked);
}

// The editing windows get the entered public address when there is one, else the computed one.
TEST_F(DelegationHttp_, AdressePubliqueDesFenetres) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir(
        true, {"publication 1\t1\tBase\thttps://saisie.exemple/vellary\thttps://calc.exemple/v"}));
    EXPECT_EQ(u"https://saisie.exemple/vellary", ecran->GetUrlPublique());
    Commander("publication 1\t1\tBase\t\thttps://calc.exemple/v");
    http.Entite->GetObjet<TGestionASPublicationDataServeurHttp>()->Actualiser();
    EXPECT_EQ(u"https://calc.exemple/v", ecran->GetUrlPublique());
}

// A WS-Federation delegation of this server is edited in the WS-Federation window, in the
// server's mode, with the six kinds of user and their labels.
TEST_F(DelegationHttp_, FenetreWsFedDuServeur) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir(true, {"delegation protocole wsfed - 0,1,2 1"}));
    const Ref<IFournisseurInformationDelegation> fournisseur =
        ecran->Gestionnaire()->CreerNouveauFournisseur(daWsFed);
    ASSERT_TRUE(fournisseur);
    std::unique_ptr<TKtSkinForm> fenetre = fournisseur->CreerFrameConfiguration();
    auto* wsfed = dynamic_cast<TFrameParametresClientWsFed*>(fenetre.get());
    ASSERT_TRUE(wsfed);
    EXPECT_TRUE(wsfed->ModeServeurHttp());
    EXPECT_EQ(
        (std::vector<TypeProfilUtilisateur>{puProfesseurs, puEleves, puParents, puMaitresDeStage,
                                            puInspecteurs, puPersonnelsAdministratifs}),
        wsfed->Profils());
    std::vector<std::string> libelles;
    for (const TChaineRessource* l : wsfed->LibellesProfils())
        libelles.push_back(Texte(l->Texte()));
    EXPECT_EQ((std::vector<std::string>{
                  "Enseignants", "Élèves", "Parents", "Entreprise (Maîtres de stage)",
                  "Académie (Inspecteurs pédagogiques)", "Vie Scolaire ou Direction (Personnels)"}),
              libelles);
}

// The deletion question starts with the sentence on shared settings, then an empty line.
TEST_F(DelegationHttp_, QuestionDeSuppression) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    essais::TEcouteBoites boites;
    boites->Reponse = 7;
    ecran->ListeParametresDelegations->SelectionnerLigne(2);
    ecran->ListeParametresDelegationsSurSuppression(ecran->ListeParametresDelegations);
    EXPECT_EQ((std::vector<String>{u"Les paramètres de délégations sont partagés entre le "
                                   u"serveur VELLARY et VELLARY.net.\r\n\r\nConfirmez-vous la "
                                   u"suppression des paramètres de délégation \"Cas\"?"}),
              boites->Textes());
    EXPECT_EQ("", Etat("delegationsuppressions"));
}

void DelegationHttp_::CapturerEtCliquer(bool ASombre) {
    const std::string theme = ASombre ? "sombre" : "clair";
    ASSERT_NO_FATAL_FAILURE(Ouvrir(true, {}, ASombre));
    Choisir(daSAML, 3);
    Rafraichir();
    fiche->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche->Widget()));
    TKorvaListe* grille = ecran->ListeAffectations->Liste();
    grille->Repaint();
    TCellCheckbox* caseCAS = ecran->CbxAffectDelegationCAS;
    ASSERT_TRUE(caseCAS->GetVisible());
    // On the CAS column's title row, 5 pixels in from its left edge.
    const TRect cellule = grille->CellRect(1, grille->FixedRows() - 1);
    const TRect r = caseCAS->GetRect();
    EXPECT_EQ(cellule.Left + 5, r.Left);
    EXPECT_GE(r.Top, cellule.Top);
    EXPECT_LE(r.Bottom, cellule.Bottom);
    // Painted: pixels of its square differ from the title's background.
    const QImage image = grille->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb fond = image.pixel(cellule.Left + 2, cellule.Top + 2);
    int32_t dessines = 0;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
        for (int32_t x = r.Left; x < r.Right; ++x)
            if (image.pixel(x, y) != fond) ++dessines;
    EXPECT_GT(dessines, 10);
    essais::CapturerEcran("delegation-http-" + theme);

    QTest::mouseClick(grille->Widget(), Qt::LeftButton, {},
                      QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    EXPECT_TRUE(caseCAS->Checked);
    EXPECT_FALSE(caseCAS->Enabled);
    EXPECT_EQ("0.1.2.3.4.5.13.16.25", DernieresAffectations()["cas"]);
    Rafraichir();
    EXPECT_EQ((std::vector<int>(9, daCAS)), Choix());
    grille->Repaint();
    essais::CapturerEcran("delegation-http-" + theme + "-cas");
}

TEST_F(DelegationHttp_, CaptureEtClicClair) {
    CapturerEtCliquer(false);
}

TEST_F(DelegationHttp_, CaptureEtClicSombre) {
    CapturerEtCliquer(true);
}

} // namespace
