// The server bar over a small set of servers of the test: its tiles sorted by label, the
// one-selected rule and who hears of a selection, scrolling with the arrows, the tile of the
// extra entity, the state row that follows the server, the context menu's actions (deletion
// through the main-loop queue); and a capture of a bar with its arrows shown.

#include "administration/mainwindow/ControleServeurAdministrable.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "administration/servers/FabriquesConnecteursServicesCommunication.h"
#include "administration/servers/ServicesWindowsServeurAdministre.h"
#include "communication/Interlocuteur.h"
#include "communication/InvocateurMultiple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Illustrations.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/ListesActions.h"
#include "platform/vcl/ListesImages.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"
#include "serialization/json/I_RefJsonObject.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/administration/mainwindow/EnsembleServeursEssai.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CacheImagesEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/ImagesEssai.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QContextMenuEvent>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace essais_serveurs;

namespace {

constexpr TColor KCouleurSelection = 0xF0E6DC; // $BBGGRR
const TJeuxCouleurs KJeuxCouleurs{0xF5D9BF, 0xC8915A, 0x7A4A1E, 0x4A2A10, u"Bleu"};

// The peer's image as the routing gives it: no proxies to load.
class TInterlocuteurEssai : public TInterlocuteur {
    KT_CLASSE(TInterlocuteurEssai, TInterlocuteur)
public:
    TInterlocuteurEssai(int32_t ARoles, IRefJsonObject* AIdentite)
        : TInterlocuteur(ARoles, nullptr, AIdentite, false, nullptr, nullptr, false, nullptr,
                         nullptr) {}
    void ChargerProxies(TGestionnaireInvocateursMultiplesCS*) override {}
};

// The remote-server list's entity as the set hands it: a label and a tile picture.
class TEntiteSupplementaireEssai : public TEntiteAdministrable {
    KT_CLASSE(TEntiteSupplementaireEssai, TEntiteAdministrable)
public:
    TEntiteSupplementaireEssai(IGestionTraitementDiffere* AGestion, const String& ANom)
        : TEntiteAdministrable(nullptr, AGestion, u"IconeAjouterServeur", u"IconeNet64") {
        DefinirLibellesSansNotification(ANom, String());
    }
    std::unique_ptr<TCollectionAffichage> CreerCollectionAffichage() override { return nullptr; }
    void SetAuthentificationNecessaire(bool) override {}
    uint8_t GetGenreEntite() override { return 1; }
    bool EstConnecte() override { return true; }
    void GetDescriptionErreurConnexion(String& ATexte) override { ATexte.clear(); }
    bool Authentifier() override { return true; }
};

// The active-entity notices as the main window hears them: "former>new connect".
class TAbonneActifEssai : public TObjetInterfacable,
                          public virtual IAbonneGestionServeursAdministres {
    KT_CLASSE(TAbonneActifEssai, TObjetInterfacable)
public:
    TAbonneActifEssai() : TObjetInterfacable(true) {}
    void SurAjoutServeur(TGestionServeurAdministreSignale*) override {}
    void SurSuppressionServeur(TGestionServeurAdministreSignale*) override {}
    void SurChangementServeurActif(TEntiteAdministrable* AAncienne, TEntiteAdministrable* ANouvelle,
                                   bool AConnecter) override {
        const auto nom = [](TEntiteAdministrable* E) {
            return E ? plateforme::EnUtf8(E->Nom()) : std::string("-");
        };
        Notes.push_back(nom(AAncienne) + ">" + nom(ANouvelle) + (AConnecter ? " connecter" : ""));
    }
    std::vector<std::string> Notes;
};

// Pictures of the bar: a server icon, the two lamps, the extra entity's icon, the arrows.
void EnregistrerImages() {
    static const bool fait = [] {
        const auto disque = [](int32_t ACote, QColor ACouleur) {
            QImage image(ACote, ACote, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter peintre(&image);
            peintre.setRenderHint(QPainter::Antialiasing);
            peintre.setBrush(ACouleur);
            peintre.setPen(ACouleur.darker(140));
            peintre.drawEllipse(1, 1, ACote - 2, ACote - 2);
            peintre.end();
            return essais::OctetsImage(image);
        };
        const auto serveur = [](QColor ACouleur) {
            QImage image(48, 48, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter peintre(&image);
            peintre.setRenderHint(QPainter::Antialiasing);
            peintre.setBrush(ACouleur);
            peintre.setPen(Qt::NoPen);
            for (int i = 0; i < 3; ++i)
                peintre.drawRoundedRect(6, 4 + i * 14, 36, 12, 3, 3);
            peintre.setBrush(QColor(0x7C, 0xFC, 0x7C));
            for (int i = 0; i < 3; ++i)
                peintre.drawEllipse(34, 8 + i * 14, 4, 4);
            peintre.end();
            return essais::OctetsImage(image);
        };
        const auto fleche = [](bool AHaut) {
            QImage image(24, 16, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter peintre(&image);
            peintre.setRenderHint(QPainter::Antialiasing);
            peintre.setBrush(Qt::white);
            peintre.setPen(Qt::NoPen);
            const QPointF haut[] = {{12, 3}, {21, 13}, {3, 13}};
            const QPointF bas[] = {{12, 13}, {21, 3}, {3, 3}};
            peintre.drawPolygon(AHaut ? haut : bas, 3);
            peintre.end();
            return essais::OctetsImage(image);
        };
        essais::EnregistrerRessourceGardee(u"IconeNet", serveur(QColor(0x30, 0x48, 0x68)));
        essais::EnregistrerRessourceGardee(u"IconeAjouterServeur",
                                           serveur(QColor(0xF0, 0xC8, 0x60)));
        essais::EnregistrerRessourceGardee(u"DiodeVerte", disque(12, QColor(0x2E, 0xC8, 0x40)));
        essais::EnregistrerRessourceGardee(u"DiodeRouge", disque(12, QColor(0xE0, 0x30, 0x30)));
        essais::EnregistrerRessourceGardee(u"ConsoleFlecheHautPlanning", fleche(true));
        essais::EnregistrerRessourceGardee(u"ConsoleFlecheBasPlanning", fleche(false));
        return true;
    }();
    (void)fait;
}

std::string Texte(const String& A) {
    return plateforme::EnUtf8(A);
}

} // namespace

KT_DEFINIR_CLASSE(TInterlocuteurEssai, TInterlocuteur)
KT_DEFINIR_CLASSE(TEntiteSupplementaireEssai, TEntiteAdministrable)
KT_DEFINIR_CLASSE(TAbonneActifEssai, TObjetInterfacable, IAbonneGestionServeursAdministres)

class BarreServeurs : public ::testing::Test {
protected:
    void SetUp() override {
        EnregistrerImages();
        cache = essais::InstallerCacheImages();
        app = Creer<TApplication>(nullptr);
        fiche = Creer<TForm>(app, CreateNew);
        fiche->SetBounds(0, 0, 300, 700);
        app->DefinirFormePrincipale(fiche);
        barre = Creer<TBarreServeursAdministrables>(fiche, fiche);
        barre->SetBounds(0, 0, 120, 700);
        ensemble->GetInvocateurAbonnes()->Abonner(
            Ref<IAbonneGestionServeursAdministres>(actif.Get()), false);
    }
    void TearDown() override {
        fiche->Free();
        ensemble->Arreter();
        // The set frees its extra entity when it stops.
        TEntiteAdministrable* supplementaire = ensemble->Supplementaire.Get();
        ensemble->Supplementaire = nullptr;
        if (supplementaire) supplementaire->Liberer();
        for (Ref<IInterlocuteur>& p : pairs)
            p->Liberer();
        pairs.clear();
        FreeAndNil(app);
        ServicesWindowsServeurAdministre::Services() = {};
        banc.reset();
        essais::RetirerCacheImages(cache);
    }

    // A server of the set under its key, labelled; local (a pipe without name, it never
    // connects by itself) or remote (no address).
    TServeurEssai* Serveur(const String& ACle, const String& ANom, bool ALocal = true,
                           bool ANotifier = false) {
        Ref<IFabriqueConnecteursServicesCommunication> fabrique;
        if (ALocal)
            fabrique = Ref<IFabriqueConnecteursServicesCommunication>(
                Creer<TFabriqueConnecteursClientsTubesNommes>(String()));
        auto* s = Creer<TServeurEssai>(fabrique.Get(), banc->Verrou.Get(), banc->Gestion.Get(),
                                       nullptr, banc->Attente.Get());
        s->SetIdentifiant(ACle);
        s->DefinirLibellesSansNotification(ANom, u"Salle " + ACle);
        ensemble->Ajouter(s, ANotifier);
        return s;
    }
    // The server's image joins: the server is connected.
    void Connecter(TServeurEssai* AServeur) {
        pairs.push_back(Ref<IInterlocuteur>(static_cast<IInterlocuteur*>(Creer<TInterlocuteurEssai>(
            0x100, Identite(InformationServeur(TypeVersion::Create({1, 0, 0, 0})).Get()).Get()))));
        AServeur->SurConnexion(pairs.back().Get());
    }
    void Deconnecter(TServeurEssai* AServeur) {
        AServeur->SurDeconnexion(AServeur->InterlocuteurServeur());
    }
    void Initialiser(bool AOcculterLibelles = false, int32_t ADecalage = 0) {
        barre->Initialiser(KJeuxCouleurs, KCouleurSelection, ensemble.Get(), banc->Gestion.Get(),
                           AOcculterLibelles, ADecalage);
    }
    // The captions of the shown server tiles, top to bottom.
    std::vector<std::string> Visibles() const {
        std::vector<TControleServeurAdministrable*> tuiles = barre->TuilesTriees();
        std::erase_if(tuiles, [](auto* t) { return !t->Visible(); });
        std::sort(tuiles.begin(), tuiles.end(),
                  [](auto* a, auto* b) { return a->Top() < b->Top(); });
        std::vector<std::string> noms;
        for (auto* t : tuiles)
            noms.push_back(Texte(t->Libelle()));
        return noms;
    }

    std::unique_ptr<TBancServeurs> banc = std::make_unique<TBancServeurs>();
    Ref<TEnsembleServeursEssai> ensemble{Creer<TEnsembleServeursEssai>()};
    Ref<TAbonneActifEssai> actif{Creer<TAbonneActifEssai>()};
    std::vector<Ref<IInterlocuteur>> pairs;
    Ref<IGestionCacheImages> cache;
    TApplication* app = nullptr;
    TForm* fiche = nullptr;
    TBarreServeursAdministrables* barre = nullptr;
};

// No server, no extra entity: nothing to show and nothing selected or told; a second
// initialisation, even over servers, changes nothing.
TEST_F(BarreServeurs, SansServeurNiEntiteSupplementaireLaBarreResteVide) {
    Initialiser();
    EXPECT_TRUE(barre->TuilesTriees().empty());
    EXPECT_EQ(nullptr, barre->TuileSupplementaire());
    EXPECT_EQ(nullptr, barre->TuileSelectionnee());
    EXPECT_FALSE(barre->FlecheHaut()->Visible());
    EXPECT_FALSE(barre->FlecheBas()->Visible());
    EXPECT_TRUE(actif->Notes.empty());

    Ref<TEnsembleServeursEssai> autre(Creer<TEnsembleServeursEssai>());
    std::swap(ensemble, autre);
    Serveur(u"tcp", u"Serveur A");
    Initialiser();
    std::swap(ensemble, autre);
    EXPECT_TRUE(barre->TuilesTriees().empty());
    autre->Arreter();
}

// Labels compared without case in the user's locale: the two spellings of one word stand
// together, accented letters with their base letter; the first in that order is selected
// and announced once, the tiles stacked from a fifth of the bar 5 pixels apart.
TEST_F(BarreServeurs, TuilesTrieesParLibelleSansCasse) {
    const char16_t* const libelles[] = {u"beta", u"ALPHA", u"Gamma", u"alpha", u"écho", u"delta"};
    int n = 0;
    for (const char16_t* libelle : libelles)
        Serveur(u"cle" + String(1, char16_t(u'0' + n++)), libelle);
    barre->SetBounds(0, 0, 120, 1000);
    Initialiser();

    const std::vector<TControleServeurAdministrable*> tuiles = barre->TuilesTriees();
    std::vector<std::string> ordre;
    for (auto* t : tuiles) {
        std::string s = Texte(t->Libelle());
        for (char& ch : s)
            if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
        ordre.push_back(s);
    }
    EXPECT_EQ(
        (std::vector<std::string>{"alpha", "alpha", "beta", "delta", Texte(u"écho"), "gamma"}),
        ordre);
    EXPECT_EQ(1000 / 5, tuiles.front()->Top());
    for (size_t i = 1; i < tuiles.size(); ++i)
        EXPECT_EQ(tuiles[i - 1]->Top() + tuiles[i - 1]->Height() + 5, tuiles[i]->Top());
    EXPECT_EQ(tuiles.front(), barre->TuileSelectionnee());
    ASSERT_EQ(1u, actif->Notes.size());
    EXPECT_EQ("->" + Texte(tuiles.front()->Libelle()) + " connecter", actif->Notes[0]);
}

// A click on a tile or on one of its children selects it and announces (former, new,
// True) once; a click on the selected tile tells nothing. A change of active entity told by
// someone else selects its tile without a second notice.
TEST_F(BarreServeurs, SelectionAnnonceeUneFoisEtSuivieSansAnnonce) {
    Serveur(u"a", u"Alpha");
    TServeurEssai* b = Serveur(u"b", u"Bravo");
    TServeurEssai* c = Serveur(u"c", u"Charlie");
    Initialiser();
    actif->Notes.clear();

    barre->TuileServeur(u"b")->Perform(WM_LBUTTONDOWN, 0, 0);
    barre->TuileServeur(u"b")->Perform(WM_LBUTTONUP, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"Alpha>Bravo connecter"}), actif->Notes);
    EXPECT_TRUE(barre->TuileServeur(u"b")->Selectionne());
    EXPECT_FALSE(barre->TuileServeur(u"a")->Selectionne());

    barre->TuileServeur(u"b")->LabelLibelle()->OnClick(barre->TuileServeur(u"b")->LabelLibelle());
    EXPECT_EQ(1u, actif->Notes.size());
    barre->TuileServeur(u"c")->ImageIcone()->OnClick(barre->TuileServeur(u"c")->ImageIcone());
    EXPECT_EQ("Bravo>Charlie connecter", actif->Notes.back());

    actif->Notes.clear();
    ensemble->GetInvocateurAbonnes()->Invocateur()->SurChangementServeurActif(c, b, false);
    EXPECT_EQ((std::vector<std::string>{"Charlie>Bravo"}), actif->Notes);
    EXPECT_EQ(barre->TuileServeur(u"b"), barre->TuileSelectionnee());
    // An entity without a tile changes nothing.
    ensemble->GetInvocateurAbonnes()->Invocateur()->SurChangementServeurActif(b, nullptr, false);
    EXPECT_EQ(barre->TuileServeur(u"b"), barre->TuileSelectionnee());
}

// Removing the selected server selects the first remaining one in label order, announced
// with the leaving server as the former entity; removing another keeps the selection.
TEST_F(BarreServeurs, SuppressionDeLaSelectionneeSelectionneLaPremiereRestante) {
    Serveur(u"1", u"Delta");
    TServeurEssai* b = Serveur(u"2", u"bravo");
    TServeurEssai* c = Serveur(u"3", u"Charlie");
    Initialiser();
    barre->SelectionnerTuile(barre->TuileServeur(u"3"), false);
    actif->Notes.clear();

    ensemble->Retirer(c);
    EXPECT_EQ(nullptr, barre->TuileServeur(u"3"));
    EXPECT_EQ(barre->TuileServeur(u"2"), barre->TuileSelectionnee());
    EXPECT_EQ((std::vector<std::string>{"Charlie>bravo connecter"}), actif->Notes);

    barre->SelectionnerTuile(barre->TuileServeur(u"1"), false);
    ensemble->Retirer(b);
    EXPECT_EQ(barre->TuileServeur(u"1"), barre->TuileSelectionnee());
    EXPECT_EQ(1u, actif->Notes.size());
    EXPECT_EQ((std::vector<std::string>{"Delta"}), Visibles());
}

// The extra entity's tile stands at the top offset, selected and announced when there is no
// server; its caption wraps, it has no state row and no hint. A server joining later gets
// its tile 5 pixels below it, selected and announced.
TEST_F(BarreServeurs, TuileDeLEntiteSupplementaire) {
    ensemble->Supplementaire = Ref<TEntiteAdministrable>(
        Creer<TEntiteSupplementaireEssai>(banc->Gestion.Get(), u"Gestion des serveurs distants"));
    Initialiser(false, 30);
    TControleInstanciateurServeur* tuile = barre->TuileSupplementaire();
    ASSERT_NE(nullptr, tuile);
    EXPECT_EQ(tuile, barre->TuileSelectionnee());
    EXPECT_EQ((std::vector<std::string>{"->Gestion des serveurs distants connecter"}),
              actif->Notes);
    EXPECT_EQ(30, tuile->Top());
    EXPECT_TRUE(tuile->Visible());
    EXPECT_FALSE(tuile->ShowHint());
    EXPECT_FALSE(tuile->LabelEtat()->Visible());
    EXPECT_TRUE(tuile->LabelLibelle()->WordWrap());
    TKtLabel* ligne = Creer<TKtLabel>(fiche);
    ligne->SetParent(fiche);
    ligne->SetCaption(u"Gestion");
    EXPECT_GT(tuile->LabelLibelle()->Height(), ligne->Height()) << "several lines";
    EXPECT_EQ(10 + 48 + 3 + tuile->LabelLibelle()->Height(), tuile->Height());

    TServeurEssai* s = Serveur(u"tcp", u"Serveur distant", false, true);
    TControleServeurAdministrable* t = barre->TuileServeur(u"tcp");
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(tuile->Top() + tuile->Height() + 5, t->Top());
    EXPECT_EQ(t, barre->TuileSelectionnee());
    EXPECT_EQ("Gestion des serveurs distants>Serveur distant connecter", actif->Notes.back());
    EXPECT_EQ(u"Serveur distant\r\n\r\nSalle tcp", t->Hint());
    fiche->SetBounds(0, 0, 140, 400);
    barre->SetBounds(0, 0, 120, 400);
    fiche->Show();
    essais::CapturerEcran("supplementaire");

    // Without servers again, the extra tile takes the selection back.
    ensemble->Retirer(s);
    EXPECT_EQ(tuile, barre->TuileSelectionnee());
}

// A bar too short for all its tiles shows the arrows around them; the up arrow is disabled
// at the top, each step down hides one more tile at the top, the down arrow is disabled once
// the last tile shows. A bar tall enough hides the arrows and scrolls back to the top.
TEST_F(BarreServeurs, DefilementParLesFleches) {
    for (const char16_t* nom : {u"A", u"B", u"C", u"D", u"E"})
        Serveur(nom, String(u"Serveur ") + nom);
    Initialiser();
    const int32_t hauteurTuile = barre->TuileServeur(u"A")->Height();
    const int32_t fleche = barre->FlecheBas()->Height();
    // Room for two tiles between the arrows, below the fifth.
    const int32_t hauteur = (2 * (hauteurTuile + 5) + 2 * fleche + 2) * 5 / 4;
    barre->SetBounds(0, 0, 120, hauteur);

    EXPECT_TRUE(barre->FlecheHaut()->Visible());
    EXPECT_TRUE(barre->FlecheBas()->Visible());
    EXPECT_EQ(hauteur / 5, barre->FlecheHaut()->Top());
    EXPECT_EQ((120 - barre->FlecheHaut()->Width()) / 2, barre->FlecheHaut()->Left());
    EXPECT_EQ(hauteur / 5 + fleche, barre->TuileServeur(u"A")->Top());
    EXPECT_FALSE(barre->FlecheHaut()->Enabled());
    EXPECT_TRUE(barre->FlecheBas()->Enabled());
    const std::vector<std::string> attendus[] = {
        {"Serveur A", "Serveur B"},
        {"Serveur B", "Serveur C"},
        {"Serveur C", "Serveur D"},
        {"Serveur D", "Serveur E"},
    };
    for (int pas = 0; pas < 4; ++pas) {
        SCOPED_TRACE(pas);
        EXPECT_EQ(attendus[pas], Visibles());
        EXPECT_EQ(pas, barre->Defilement());
        EXPECT_EQ(pas > 0, barre->FlecheHaut()->Enabled());
        EXPECT_EQ(pas < 3, barre->FlecheBas()->Enabled());
        const TControl* derniere = barre->TuileServeur(String(1, char16_t(u'B' + pas)));
        EXPECT_EQ(derniere->Top() + derniere->Height() + 5, barre->FlecheBas()->Top());
        barre->FlecheBas()->Click();
    }
    // The disabled arrow's click (as a caller would give it) goes no further than the last.
    EXPECT_EQ((std::vector<std::string>{"Serveur E"}), Visibles());
    barre->Defiler(5);
    EXPECT_EQ((std::vector<std::string>{"Serveur E"}), Visibles());
    barre->FlecheHaut()->Click();
    EXPECT_EQ((std::vector<std::string>{"Serveur D", "Serveur E"}), Visibles());

    barre->SetBounds(0, 0, 120, 2000);
    EXPECT_FALSE(barre->FlecheHaut()->Visible());
    EXPECT_FALSE(barre->FlecheBas()->Visible());
    EXPECT_EQ(0, barre->Defilement());
    EXPECT_EQ(5u, Visibles().size());
}

// The state row follows the server: off or unreachable without picture, the green lamp in
// service, the red one otherwise; the label changes with the server's labels.
TEST_F(BarreServeurs, ChangementDEtatActualiseLaTuile) {
    TServeurEssai* local = Serveur(u"l", u"Local");
    TServeurEssai* distant = Serveur(u"d", u"Distant", false);
    Initialiser();
    TControleServeurAdministrable* t = barre->TuileServeur(u"l");
    EXPECT_EQ(u"Inaccessible", barre->TuileServeur(u"d")->LabelEtat()->Caption());

    struct Cas {
        bool Connecte, Actif, Base, Publie;
        const char16_t* Texte;
        bool Image;
    };
    const Cas cas[] = {
        {false, true, true, true, u"Eteint", false},
        {true, true, true, true, u"En service", true},
        {true, true, true, false, u"Arrêté", true},
        {false, false, false, false, u"Eteint", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(Texte(c.Texte));
        local->Actif = c.Actif;
        local->BaseChargee = c.Base;
        local->Publie = c.Publie;
        if (c.Connecte && local->EstDeconnecte()) Connecter(local);
        if (!c.Connecte && !local->EstDeconnecte()) Deconnecter(local);
        local->GetEtat(); // a changed record is told
        EXPECT_EQ(c.Texte, t->LabelEtat()->Caption());
        EXPECT_EQ(c.Image, t->ImageEtat()->Visible());
        EXPECT_EQ(c.Image ? 12 : 0, t->ImageEtat()->Width());
        const int32_t gaucheTexte = t->LabelEtat()->Left();
        if (c.Image) {
            EXPECT_EQ(t->ImageEtat()->Left() + 12 + 3, gaucheTexte);
        }
        const int32_t rangee = (c.Image ? 12 + 3 : 0) + t->LabelEtat()->Width();
        EXPECT_NEAR((120 - rangee) / 2, c.Image ? t->ImageEtat()->Left() : gaucheTexte, 1);
    }

    distant->SetLibelles(u"Distant renommé", u"Bâtiment B");
    TControleServeurAdministrable* d = barre->TuileServeur(u"d");
    EXPECT_EQ(u"Distant renommé", d->Libelle());
    EXPECT_EQ(u"Distant renommé\r\n\r\nBâtiment B", d->Hint());
    // A new label takes its place in the order.
    EXPECT_EQ((std::vector<std::string>{"Distant renommé", "Local"}), Visibles());
    distant->SetLibelles(u"Zoé", String());
    EXPECT_EQ((std::vector<std::string>{"Local", "Zoé"}), Visibles());
    // The main window's refresh by name.
    distant->DefinirLibellesSansNotification(u"Distant", String());
    barre->ActualiserServeur(u"d");
    EXPECT_EQ(u"Distant", d->Hint());
    EXPECT_EQ((std::vector<std::string>{"Distant", "Local"}), Visibles());
    barre->ActualiserServeur(u"inconnu");
}

// The context menu per server kind and state: label editing needs a connection (and is
// hidden when the console hides it); a local server is deleted only disconnected, with the
// shield when its Windows service is installed; a remote one always, without picture. The
// deletion waits for the main loop.
TEST_F(BarreServeurs, MenuContextuelSelonLeServeur) {
    ServicesWindowsServeurAdministre::Services().ServiceEstInstalle = [](const String& ANom) {
        return ANom == u"VellaryHttp1";
    };
    TServeurEssai* local = Serveur(u"l", u"Local");
    local->SetIdentifiantServiceWindows(u"VellaryHttp1");
    TServeurEssai* autre = Serveur(u"m", u"Local sans service");
    TServeurEssai* distant = Serveur(u"d", u"Distant", false);
    Initialiser();
    TObjetPossede<TImageList> bouclier(Creer<TImageList>(nullptr));
    TBitmap image;
    image.SetSize(16, 16);
    bouclier->Add(&image, nullptr);
    barre->SetImagesBouclier(std::move(bouclier), 0);

    struct Cas {
        TServeurEssai* Serveur;
        const char16_t* Cle;
        bool Connecte;
        bool Modifier, Supprimer;
        int32_t Image;
    };
    const Cas cas[] = {
        {local, u"l", false, false, true, 0},  {local, u"l", true, true, false, 0},
        {autre, u"m", false, false, true, -1}, {distant, u"d", false, false, true, -1},
        {distant, u"d", true, true, true, -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(Texte(c.Cle) + (c.Connecte ? " connecte" : ""));
        if (c.Connecte) Connecter(c.Serveur);
        TControleServeurAdministrable* t = barre->TuileServeur(c.Cle);
        t->ConstruireMenuContextuel();
        TMenuItem* racine = t->MenuContextuel()->Items();
        ASSERT_EQ(2, racine->Count());
        EXPECT_EQ(u"Modifier les libellés ...", racine->Items(0)->Caption);
        EXPECT_EQ(u"Supprimer", racine->Items(1)->Caption);
        EXPECT_TRUE(racine->Items(0)->Visible);
        EXPECT_EQ(c.Modifier, racine->Items(0)->Enabled);
        EXPECT_EQ(c.Supprimer, racine->Items(1)->Enabled);
        EXPECT_EQ(c.Image, t->ActionSupprimer()->ImageIndex());
        // Rebuilt, not added to.
        t->ConstruireMenuContextuel();
        EXPECT_EQ(2, t->MenuContextuel()->Items()->Count());
    }

    // Deleting: queued on the main loop's list, done when the loop turns.
    TControleServeurAdministrable* t = barre->TuileServeur(u"m");
    t->ActualiserActions();
    ASSERT_TRUE(t->ActionSupprimer()->Execute());
    EXPECT_TRUE(ensemble->Suppressions.empty());
    EXPECT_NE(nullptr, barre->TuileServeur(u"m"));
    EXPECT_TRUE(banc->Gestion->TraitementEnAttente(u"SupprimerServeur"));
    // One treatment a turn; the entities' own refreshes were queued first.
    for (int tour = 0; tour < 20 && banc->Gestion->TraitementEnAttente(u"SupprimerServeur"); ++tour)
        banc->Tourner();
    EXPECT_EQ((std::vector<String>{u"m confirmer"}), ensemble->Suppressions);
    EXPECT_EQ(nullptr, barre->TuileServeur(u"m"));
}

// The console that hides label editing shows no such item.
TEST_F(BarreServeurs, ModificationDesLibellesOccultee) {
    TServeurEssai* s = Serveur(u"l", u"Local");
    Initialiser(true);
    Connecter(s);
    TControleServeurAdministrable* t = barre->TuileServeur(u"l");
    t->ConstruireMenuContextuel();
    EXPECT_FALSE(t->ActionModifierLibelles()->Visible());
    EXPECT_FALSE(t->MenuContextuel()->Items()->Items(0)->Visible);
}

// The look: selected on the selected colour, hot (mouse over) and selected in black bold,
// the others white on the bar's colour; leaving restores the look, and a selected tile does
// not change with the mouse. Then a capture of a short bar with its arrows.
TEST_F(BarreServeurs, ApparenceDesTuilesEtCapture) {
    TServeurEssai* a = Serveur(u"a", u"Serveur Alpha");
    Serveur(u"b", u"Serveur Bravo");
    TServeurEssai* c = Serveur(u"c", u"Serveur Charlie avec un long libellé");
    Serveur(u"d", u"Serveur Delta");
    a->Actif = a->BaseChargee = a->Publie = true;
    Connecter(a);
    c->Actif = true;
    Connecter(c);
    fiche->SetColor(clGray);
    Initialiser();
    TControleServeurAdministrable* ta = barre->TuileServeur(u"a");
    TControleServeurAdministrable* tb = barre->TuileServeur(u"b");
    TControleServeurAdministrable* tc = barre->TuileServeur(u"c");
    ASSERT_TRUE(ta->Selectionne());
    // Servers already connected tell their state while their tiles are made: one notice.
    EXPECT_EQ((std::vector<std::string>{"->Serveur Alpha connecter"}), actif->Notes);
    EXPECT_EQ(KCouleurSelection, ta->Color());
    EXPECT_EQ(KJeuxCouleurs.CouleurMoyen, tb->Color());
    EXPECT_EQ(clBlack, ta->LabelLibelle()->Font()->Color());
    EXPECT_TRUE(ta->LabelLibelle()->Font()->Style().Contient(fsBold));
    EXPECT_EQ(clWhite, tb->LabelEtat()->Font()->Color());
    EXPECT_EQ(u"Arrêté", tc->LabelEtat()->Caption());
    EXPECT_EQ(u"En service", ta->LabelEtat()->Caption());
    EXPECT_EQ(u"Eteint", tb->LabelEtat()->Caption());
    EXPECT_EQ(crHandPoint, tb->Cursor());

    tb->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_TRUE(tb->Survole());
    EXPECT_EQ(clBlack, tb->LabelLibelle()->Font()->Color());
    EXPECT_EQ(KJeuxCouleurs.CouleurMoyen, tb->Color());
    // A child's enter and leave are not the tile's.
    tb->Perform(CM_MOUSELEAVE, 0, LPARAM(tb->LabelLibelle()));
    EXPECT_TRUE(tb->Survole());
    tb->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(clWhite, tb->LabelLibelle()->Font()->Color());
    ta->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(clBlack, ta->LabelLibelle()->Font()->Color());
    // The long caption is cut, on one line.
    EXPECT_EQ(epEndEllipsis, tc->LabelLibelle()->EllipsisPosition());
    EXPECT_EQ(tb->LabelLibelle()->Height(), tc->LabelLibelle()->Height());

    // Three tiles shown of four, between the arrows.
    const int32_t hauteur = (3 * (ta->Height() + 5) + 2 * barre->FlecheBas()->Height() + 4) * 5 / 4;
    barre->SetBounds(0, 0, 120, hauteur);
    tb->Perform(CM_MOUSEENTER, 0, 0);
    // The same bar made under the toolkit's dark theme, beside it: its tiles draw their own
    // colours.
    const bool ancien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = true;
    auto* sombre = Creer<TBarreServeursAdministrables>(fiche, fiche);
    sombre->SetBounds(130, 0, 120, hauteur);
    sombre->Initialiser(KJeuxCouleurs, KCouleurSelection, ensemble.Get(), banc->Gestion.Get(),
                        false, 0);
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ancien;
    EXPECT_EQ(clWhite, sombre->TuileServeur(u"b")->LabelLibelle()->Font()->Color());
    EXPECT_EQ(clBlack, sombre->TuileServeur(u"a")->LabelEtat()->Font()->Color());
    fiche->SetBounds(0, 0, 260, hauteur);
    fiche->Show();
    EXPECT_TRUE(barre->FlecheBas()->Visible());
    EXPECT_EQ((std::vector<std::string>{"Serveur Alpha", "Serveur Bravo",
                                        "Serveur Charlie avec un long libellé"}),
              Visibles());

    EXPECT_FALSE(barre->FlecheHaut()->Enabled());
    EXPECT_TRUE(barre->FlecheBas()->Enabled());
    const QImage image = barre->Widget()->grab().toImage();
    const auto pixel = [&](TControl* AControle, int32_t AX, int32_t AY) {
        const QRgb p = image.pixel(AControle->Left() + AX, AControle->Top() + AY);
        return TColor(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
    };
    EXPECT_EQ(KCouleurSelection, pixel(ta, 2, 2));
    EXPECT_EQ(KJeuxCouleurs.CouleurMoyen, pixel(tb, 2, 2));
    EXPECT_EQ(KJeuxCouleurs.CouleurMoyen, pixel(barre, 2, 2));
    // The green lamp's centre on the selected tile, the red one on the stopped tile.
    const QRgb vert = image.pixel(ta->Left() + ta->ImageEtat()->Left() + 6,
                                  ta->Top() + ta->ImageEtat()->Top() + 6);
    EXPECT_GT(qGreen(vert), 150);
    EXPECT_LT(qRed(vert), 100);
    const QRgb rouge = image.pixel(tc->Left() + tc->ImageEtat()->Left() + 6,
                                   tc->Top() + tc->ImageEtat()->Top() + 6);
    EXPECT_GT(qRed(rouge), 150);
    EXPECT_LT(qGreen(rouge), 100);
    essais::CapturerEcran("barre");
}

// Editing the labels goes through the server's log-in, then its labels form, prefilled;
// nothing is asked of a server that is not connected.
TEST_F(BarreServeurs, ModificationDesLibellesParLeFormulaireDuServeur) {
    TServeurEssai* s = Serveur(u"l", u"Local");
    Initialiser();
    std::vector<String> saisies;
    TGestionServeurAdministreSignale::ServicesConsole().SaisirLibelles = [&](String& ANom,
                                                                             String& ADescriptif) {
        saisies.push_back(ANom + u"|" + ADescriptif);
        return false;
    };
    TControleServeurAdministrable* t = barre->TuileServeur(u"l");
    t->ActualiserActions();
    EXPECT_FALSE(t->ActionModifierLibelles()->Execute());
    EXPECT_TRUE(saisies.empty());

    Connecter(s);
    s->SetAuthentificationNecessaire(false);
    t->ActualiserActions();
    EXPECT_TRUE(t->ActionModifierLibelles()->Execute());
    EXPECT_EQ((std::vector<String>{u"Local|Salle l"}), saisies);
    EXPECT_TRUE(banc->Boites.empty());
}

// A context-menu request on the tile rebuilds its menu from the actions as they stand then,
// and shows it at the mouse.
TEST_F(BarreServeurs, DemandeDeMenuContextuelMontreLesActionsDuMoment) {
    TServeurEssai* s = Serveur(u"l", u"Local");
    Initialiser();
    TControleServeurAdministrable* t = barre->TuileServeur(u"l");
    fiche->Show();
    struct Vu {
        std::vector<std::string> Textes;
        std::vector<bool> Actifs;
        QPoint Position;
    };
    const auto demander = [&] {
        Vu vu;
        QTimer::singleShot(0, [&] {
            QWidget* menu = QApplication::activePopupWidget();
            if (!menu) return;
            vu.Position = menu->pos();
            for (QAction* a : menu->actions()) {
                // The menu gives its items accelerators of its own.
                vu.Textes.push_back(a->text().remove(QChar(u'&')).toStdString());
                vu.Actifs.push_back(a->isEnabled());
            }
            menu->close();
        });
        const QPoint ici(20, 30);
        QContextMenuEvent e(QContextMenuEvent::Mouse, ici, t->Widget()->mapToGlobal(ici));
        QApplication::sendEvent(t->Widget(), &e);
        EXPECT_EQ(t->Widget()->mapToGlobal(ici), vu.Position);
        return vu;
    };
    const Vu deconnecte = demander();
    EXPECT_EQ((std::vector<std::string>{"Modifier les libellés ...", "Supprimer"}),
              deconnecte.Textes);
    EXPECT_EQ((std::vector<bool>{false, true}), deconnecte.Actifs);
    Connecter(s);
    EXPECT_EQ((std::vector<bool>{true, false}), demander().Actifs);
}
