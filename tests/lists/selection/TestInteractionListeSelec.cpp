// The selection-list frame worked by the user, offscreen, through Qt's input on the real
// widgets: validation by double click inside and outside the system's double-click time
// (fixed here, the clock the test's), Shift ranges over checks and over the grid's selection,
// the title's general check, Delete and F2, the arrow buttons, the scroll timer, a range
// captured in both themes; then the requests called directly as the column info's editors
// call them: the creation chain, exceptions routed to the provider and the container's
// notices around them; the typed search, cell hints, the selection kind of cells; and the
// plain-value rules under them.

#include "lists/selection/KtListeSelec.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "lists/grid/AscenseursListe.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/selection/ContenuSelec.h"
#include "lists/selection/ReglesInteractionSelec.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/GlisserDeposer.h"
#include "platform/vcl/Minuteries.h"
#include "tests/lists/grid/ListeGroupeeEssai.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/lists/selection/ContenuSelecEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include <climits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Lignes = std::vector<int32_t>;
using Appels = std::vector<std::string>;

// The double-click time the system gives in these tests.
constexpr int kDelaiDoubleClic = 400;

TypeOptionsListeSelec Opts(std::initializer_list<TypeOptionListeSelec> AOptions) {
    TypeOptionsListeSelec o;
    for (auto x : AOptions)
        o.Inclure(x);
    return o;
}

// The container's notices, in order: "Selection", "Validation(<state>)",
// "Requete(<kind>,<line>)", "Edition(0|1)".
class ContainerEssai : public IContainerListeSelec {
public:
    HRESULT QueryInterface(const TGUID&, void** AObj) override {
        *AObj = nullptr;
        return E_NOINTERFACE;
    }
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }
    void SelectionModifiee(IListeSelec*) override {}
    void ValidationTerminee(IListeSelec*, TypeEtatValidation AEtat) override {
        Validations.push_back(AEtat);
    }
    void RequeteTerminee(IListeSelec*, int32_t AGenre, int32_t ALigne) override {
        Notices.push_back("Requete(" + std::to_string(AGenre) + "," + std::to_string(ALigne) + ")");
    }
    void EditionEnCours(IListeSelec*, bool AEnCours) override {
        Notices.push_back(std::string("Edition(") + (AEnCours ? "1" : "0") + ")");
    }
    void TailleDemandee(IListeSelec*, int32_t, int32_t) override {}
    std::vector<TypeEtatValidation> Validations;
    Appels Notices;
};

const std::string kFinSuppression = "Requete(2," + std::to_string(INT32_MIN) + ")";
const std::string kFinDeplacement = "Requete(3," + std::to_string(INT32_MIN) + ")";

class InteractionListeSelec : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        ressources_ = std::make_unique<essais::TRessourcesAffichageEssai>();
        delaiAvant_ = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(kDelaiDoubleClic);
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(0, 0, 500, 400);
        app_->DefinirFormePrincipale(fiche_);
        contenu_ = Creer<essais::TContenuSelecEssai>();
    }
    void TearDown() override {
        horloge_.reset();
        app_->DefinirFormePrincipale(nullptr);
        fiche_->Free();
        contenu_->Free();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(delaiAvant_);
        FreeAndNil(app_);
        ressources_.reset();
    }
    // The frame over the provider, two columns ("Nom" 0, "Code" 1), shown in its form.
    TListeSelec* Monter(TypeOptionsListeSelec AOptions, const Lignes& AEditables = {},
                        const Lignes& AChaine = {}, int32_t ATitres = 0) {
        f_ = Creer<TListeSelec>(fiche_, &container_);
        f_->SetParent(fiche_);
        f_->SetAlign(alClient);
        f_->SetNombreLignesTitre(ATitres);
        f_->DefinirColonnes({0, 1}, {10, 10}, {}, {u"Nom", u"Code"});
        f_->DefinirColonnesEditables(AEditables, AChaine);
        EXPECT_TRUE(f_->AffecterContenu(contenu_, AOptions));
        fiche_->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
        W_ = f_->ListeChoix->Liste()->Widget();
        f_->ListeChoix->Liste()->SetFocus();
        horloge_.reset(); // the old clock lets go of the platform's before the new one drives it
        horloge_ = std::make_unique<essais::THorlogeEssai>();
        contenu_->ViderAppels();
        container_.Notices.clear();
        return f_;
    }
    // The centre of a line's cell in a grid column, in the grid's coordinates.
    QPoint Centre(int32_t AColonneGrille, int32_t ALigne) {
        const TRect r =
            f_->ListeChoix->Liste()->CellRect(AColonneGrille, f_->GetLigneGrille(ALigne));
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    void Clic(QPoint APoint, Qt::KeyboardModifiers AModif = Qt::NoModifier) {
        QTest::mouseClick(W_, Qt::LeftButton, AModif, APoint);
    }
    // The second click of a pair: the window system's double-click event, then the release.
    void SecondClic(QPoint APoint, Qt::KeyboardModifiers AModif = Qt::NoModifier) {
        QTest::mouseDClick(W_, Qt::LeftButton, AModif, APoint);
        QTest::mouseRelease(W_, Qt::LeftButton, AModif, APoint);
    }
    int32_t NombreAppels(const std::string& ANom) const {
        return int32_t(contenu_->AppelsDe({ANom}).size());
    }

    TApplication* app_ = nullptr;
    std::unique_ptr<essais::TRessourcesAffichageEssai> ressources_;
    int delaiAvant_ = 0;
    TForm* fiche_ = nullptr;
    essais::TContenuSelecEssai* contenu_ = nullptr;
    ContainerEssai container_;
    TListeSelec* f_ = nullptr;
    QWidget* W_ = nullptr;
    std::unique_ptr<essais::THorlogeEssai> horloge_;
};

// A pure check list: the first click of a pair toggles a check on an untouched list, the
// second validates when it comes within the system's double-click time and the provider
// allows it. The second click never toggles.
TEST_F(InteractionListeSelec, DoubleClicDUneListeACocher) {
    struct Cas {
        const char* Nom;
        uint64_t Ecart;              // between the two clicks, in ms
        std::optional<int32_t> Deja; // a line toggled before the pair
        std::optional<bool> ParDoubleClic;
        bool Valide;
        int32_t ColonneGrille = 1; // 0: the check box itself
    };
    const Cas cas[] = {
        {"dans le delai", 120, {}, {}, true},
        {"au bout du delai", kDelaiDoubleClic, {}, {}, true},
        {"hors du delai", kDelaiDoubleClic + 1, {}, {}, false},
        {"liste deja modifiee", 120, 3, true, false},
        {"le fournisseur refuse", 120, {}, false, false},
        {"sur la case", 120, {}, {}, true, 0},
        {"sur la case hors du delai", kDelaiDoubleClic + 1, {}, {}, false, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        contenu_->NombreLignes = 5;
        contenu_->ParDoubleClic = c.ParDoubleClic;
        TListeSelec* f = Monter(Opts({cSelecAvecCheck}));
        ASSERT_EQ(uint32_t(kDelaiDoubleClic), GetDoubleClickTime());
        container_.Validations.clear();
        if (c.Deja) f->BasculerCoche(*c.Deja, 0);
        Lignes attendues = c.Deja ? Lignes{0, *c.Deja} : Lignes{0};
        Clic(Centre(c.ColonneGrille, 0));
        EXPECT_EQ(attendues, f->GetNumerosSelectionnes()) << "the first click toggled line 0";
        horloge_->Sauter(c.Ecart);
        SecondClic(Centre(c.ColonneGrille, 0));
        EXPECT_EQ(attendues, f->GetNumerosSelectionnes()) << "the second click toggles nothing";
        EXPECT_EQ(c.Valide ? 1 : 0, NombreAppels("Valider"));
        EXPECT_EQ(c.Valide ? std::vector<TypeEtatValidation>{cValidationOk}
                           : std::vector<TypeEtatValidation>{},
                  container_.Validations);
        fiche_->Hide();
        f->Free();
    }
}

// A double click that began a cell edit never validates, in a check list that edits its
// column by double click (a click there is no check click).
TEST_F(InteractionListeSelec, DoubleClicQuiEditeNeValidePas) {
    contenu_->NombreLignes = 3;
    contenu_->ParDoubleClic = true;
    TListeSelec* f = Monter(Opts({cSelecAvecCheck, cSelecEditableDoubleClic}), {0});
    Clic(Centre(1, 1));
    EXPECT_TRUE(f->GetNumerosSelectionnes().empty()) << "no check click on an edited column";
    horloge_->Sauter(50);
    SecondClic(Centre(1, 1));
    EXPECT_EQ((Appels{"Editer(0,0,1)"}), contenu_->AppelsDe({"Editer", "Valider"}));
    EXPECT_EQ((Appels{"Edition(1)", "Requete(1,1)", "Edition(0)"}), container_.Notices);
    EXPECT_TRUE(container_.Validations.empty());
}

// Without checks the double click on a chosen line validates, unless Shift or Ctrl is held
// or the frame's validation by double click is off.
TEST_F(InteractionListeSelec, DoubleClicSansCoches) {
    struct Cas {
        const char* Nom;
        Qt::KeyboardModifiers Touches;
        bool ParDoubleClic;
        bool Valide;
    };
    for (const Cas& c : {Cas{"simple", Qt::NoModifier, true, true},
                         Cas{"avec Maj", Qt::ShiftModifier, true, false},
                         Cas{"avec Ctrl", Qt::ControlModifier, true, false},
                         Cas{"validation coupee", Qt::NoModifier, false, false}}) {
        SCOPED_TRACE(c.Nom);
        contenu_->NombreLignes = 4;
        TListeSelec* f = Monter(Opts({}));
        f->SetValidationParDoubleClic(c.ParDoubleClic);
        container_.Validations.clear();
        Clic(Centre(0, 2));
        EXPECT_EQ(Lignes{2}, f->GetNumerosSelectionnes());
        SecondClic(Centre(0, 2), c.Touches);
        EXPECT_EQ(c.Valide ? Appels{"Valider({2},{})"} : Appels{}, contenu_->AppelsDe({"Valider"}));
        fiche_->Hide();
        f->Free();
    }
}

// Shift clicks on checks toggle the range from the anchor: without the anchor line unless
// it is mixed; a checked, mixed or pseudo anchor checks the range, an unchecked one unchecks
// it. A Shift click with no anchor sets it and toggles its line alone.
TEST_F(InteractionListeSelec, PlagesAuClicAvecMaj) {
    struct Cas {
        const char* Nom;
        std::map<int32_t, TypeEtatCoche> Etats;
        std::set<int32_t> NonSelectionnables; // the anchor click does not toggle these
        int32_t Ancre;
        bool AncreAvecMaj;
        int32_t Ligne;
        Appels Applique;
        Lignes Choisies;
    };
    const Cas cas[] = {
        {"ancre cochee par son clic",
         {},
         {},
         1,
         false,
         3,
         {"AppliquerEtatCoche(1,{2,3})"},
         {1, 2, 3}},
        {"vers le haut", {}, {}, 3, false, 0, {"AppliquerEtatCoche(1,{0,1,2})"}, {0, 1, 2, 3}},
        {"ancre mixte incluse",
         {{1, cEtatMixte}},
         {1},
         1,
         false,
         3,
         {"AppliquerEtatCoche(1,{1,2,3})"},
         {1, 2, 3}},
        {"ancre pseudo-mixte incluse",
         {{1, cEtatPseudoMixte}},
         {1},
         1,
         false,
         3,
         {"AppliquerEtatCoche(1,{1,2,3})"},
         {1, 2, 3}},
        {"ancre cochee exclue",
         {{1, cEtatCoche}},
         {1},
         1,
         false,
         3,
         {"AppliquerEtatCoche(1,{2,3})"},
         {1, 2, 3}},
        {"ancre decochee: decoche",
         {{3, cEtatCoche}},
         {1},
         1,
         false,
         3,
         {"AppliquerEtatCoche(0,{2,3})"},
         {}},
        {"Maj sans ancre pose l'ancre",
         {},
         {},
         2,
         true,
         0,
         {"AppliquerEtatCoche(1,{0,1})"},
         {0, 1, 2}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        contenu_->NombreLignes = 5;
        contenu_->EtatsCoche = c.Etats;
        contenu_->NonSelectionnables = c.NonSelectionnables;
        TListeSelec* f = Monter(Opts({cSelecAvecCheck}));
        EXPECT_EQ(-1, f->AncreSelection());
        contenu_->EtatsAppliques.clear();
        Clic(Centre(1, c.Ancre), c.AncreAvecMaj ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(c.Ancre, f->AncreSelection());
        EXPECT_TRUE(contenu_->EtatsAppliques.empty()) << "the anchor's click toggles no range";
        contenu_->NonSelectionnables.clear();
        horloge_->Sauter(1000);
        Clic(Centre(1, c.Ligne), Qt::ShiftModifier);
        EXPECT_EQ(c.Applique, contenu_->EtatsAppliques);
        EXPECT_EQ(c.Choisies, f->GetNumerosSelectionnes());
        EXPECT_EQ(c.Ancre, f->AncreSelection()) << "a range keeps its anchor";
        fiche_->Hide();
        f->Free();
    }
}

// A range toggled by real clicks, in both themes: the boxes of the range and of its anchor
// hold the green tick, the line past it none.
TEST_F(InteractionListeSelec, CaptureDUnePlage) {
    const bool sombreAvant = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    for (const bool sombre : {false, true}) {
        SCOPED_TRACE(sombre);
        ChargerTheme(sombre);
        contenu_->NombreLignes = 5;
        const char16_t* noms[] = {u"Établissement", u"Serveur de publication", u"Site élèves",
                                  u"Site familles", u"Journal"};
        for (int32_t l = 0; l < 5; ++l) {
            contenu_->Textes[{0, l}] = noms[l];
            contenu_->Textes[{1, l}] = IntToStr(100 + l);
        }
        TListeSelec* f = Monter(Opts({cSelecAvecCheck}));
        Clic(Centre(1, 3));
        horloge_->Sauter(1000);
        Clic(Centre(1, 0), Qt::ShiftModifier);
        ASSERT_EQ((Lignes{0, 1, 2, 3}), f->GetNumerosSelectionnes());
        essais::CapturerEcran(sombre ? "sombre" : "clair");
        TKorvaListe* grille = f->ListeChoix->Liste();
        const QImage image =
            grille->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto vert = [&](int32_t ALigne) {
            const TRect r = grille->CellRect(0, f->GetLigneGrille(ALigne));
            for (int y = r.Top; y < r.Bottom; ++y)
                for (int x = r.Left; x < r.Right; ++x) {
                    const QColor c(image.pixel(x, y));
                    if (c.green() > c.red() + 40 && c.green() > c.blue() + 40) return true;
                }
            return false;
        };
        for (int32_t l = 0; l < 5; ++l)
            EXPECT_EQ(l < 4, vert(l)) << l;
        fiche_->Hide();
        f->Free();
    }
    ChargerTheme(false);
    plateforme::ReinitialiserStyles();
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = sombreAvant;
}

// Without checks a Shift click extends the grid's selection, which becomes the frame's choice;
// while Shift is held in a multiple selection the provider's AutoriserSelection is not asked.
TEST_F(InteractionListeSelec, PlageDeSelectionSansCoches) {
    contenu_->NombreLignes = 6;
    TListeSelec* f = Monter(Opts({cSelecAvecMultiSelection}));
    Clic(Centre(0, 1));
    EXPECT_EQ(Lignes{1}, f->GetNumerosSelectionnes());
    EXPECT_FALSE(contenu_->AppelsDe({"AutoriserSelection"}).empty());
    contenu_->ViderAppels();
    Clic(Centre(1, 4), Qt::ShiftModifier);
    EXPECT_EQ((Lignes{1, 2, 3, 4}), f->GetNumerosSelectionnes());
    EXPECT_FALSE(contenu_->AppelsDe({"EstSelectionnable"}).empty());
    EXPECT_TRUE(contenu_->AppelsDe({"AutoriserSelection"}).empty());
    EXPECT_EQ(1, f->AncreSelection()) << "the Shift click keeps the anchor";
}

// A click on the title row's check box is the general check: the provider gives the lines it
// makes the chosen ones; the title hears the click first.
TEST_F(InteractionListeSelec, CocheGeneraleDuTitre) {
    contenu_->NombreLignes = 4;
    TListeSelec* f = Monter(Opts({cSelecAvecCheck}), {}, {}, 1);
    const QPoint titre = Centre(0, -1);
    Clic(titre);
    EXPECT_EQ((Lignes{0, 1, 2, 3}), f->GetNumerosSelectionnes());
    EXPECT_EQ((Appels{"SurClicTitre(-1,-1)"}), contenu_->AppelsDe({"SurClicTitre"}));
    horloge_->Sauter(1000);
    Clic(titre);
    EXPECT_TRUE(f->GetNumerosSelectionnes().empty());
    TypeOptionsListeSelec sans = Opts({cSelecAvecCheck, cSelecSansCocheGenerale});
    fiche_->Hide();
    f->Free();
    f = Monter(sans, {}, {}, 1);
    Clic(Centre(0, -1));
    EXPECT_TRUE(f->GetNumerosSelectionnes().empty()) << "no general check";
}

// With checks the selection label counts the lines effectively checked, those the provider
// checks itself included, also after the user ticks one; in the selection colour, grey when
// none is.
TEST_F(InteractionListeSelec, LibelleDeSelectionCompteLesCoches) {
    contenu_->NombreLignes = 4;
    contenu_->EtatsCoche = {{0, cEtatCoche}, {2, cEtatCoche}};
    TListeSelec* f = Monter(Opts({cSelecAvecCheck}));
    TInfosLibelle* libelle = f->ListeChoix->LibelleSelection();
    ASSERT_NE(nullptr, libelle);
    libelle->SetVisible(true);
    f->ListeChoixSurAfficherInfos(f->ListeChoix);
    EXPECT_EQ(u"2", libelle->Caption());
    Clic(Centre(0, 1));
    EXPECT_EQ((Lignes{0, 1, 2}), f->GetNumerosSelectionnes());
    EXPECT_EQ(u"3", libelle->Caption());
    EXPECT_EQ(KtJeuxCouleurs::CouleurSelection(), libelle->CustomColor());
    for (int32_t l : {0, 1, 2}) {
        horloge_->Sauter(1000);
        Clic(Centre(0, l));
    }
    EXPECT_TRUE(f->GetNumerosSelectionnes().empty());
    EXPECT_EQ(u"0", libelle->Caption());
    EXPECT_EQ(clGray, libelle->CustomColor());
}

// Delete deletes with cSelecSupprSansInfoFantome outside read-only, F2 edits the current line
// with the pencil option; every key then goes to the provider.
TEST_F(InteractionListeSelec, ToucheSupprEtF2) {
    struct Cas {
        const char* Nom;
        TypeOptionsListeSelec Options;
        Qt::Key Touche;
        Lignes Choix;
        std::optional<bool> Autorisee;
        Appels AppelsAttendus;
        Appels Notices;
    };
    const auto suppr = cSelecSupprSansInfoFantome;
    const Cas cas[] = {
        {"Suppr supprime",
         Opts({suppr}),
         Qt::Key_Delete,
         {1},
         {},
         {"AutoriserSuppression({1})", "ConfirmerSuppression({1})", "Supprimer({1})",
          "SurToucheEnfoncee(46)"},
         {kFinSuppression, "Edition(0)"}},
        {"Suppr sans ligne courante",
         Opts({suppr}),
         Qt::Key_Delete,
         {},
         {},
         {"AutoriserSuppression({})", "SurToucheEnfoncee(46)"},
         {"Edition(0)"}},
        {"Suppr refusee",
         Opts({suppr}),
         Qt::Key_Delete,
         {1},
         false,
         {"AutoriserSuppression({1})", "SignalerSuppressionImpossible({1})",
          "SurToucheEnfoncee(46)"},
         {"Edition(0)"}},
        {"Suppr en lecture seule",
         Opts({suppr, cSelecLectureSeule}),
         Qt::Key_Delete,
         {1},
         {},
         {"SurToucheEnfoncee(46)"},
         {}},
        {"Suppr sans l'option", Opts({}), Qt::Key_Delete, {1}, {}, {"SurToucheEnfoncee(46)"}, {}},
        {"F2 edite la ligne",
         Opts({cSelecEditableCrayon}),
         Qt::Key_F2,
         {1},
         {},
         {"SurEditionLigne(0,1)", "Editer(1,0,1)", "SurEditionLigne(3,1)",
          "SurToucheEnfoncee(113)"},
         {"Edition(1)", "Requete(1,1)", "Requete(1,1)", "Edition(0)"}},
        {"F2 sans crayon", Opts({}), Qt::Key_F2, {1}, {}, {"SurToucheEnfoncee(113)"}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        contenu_->NombreLignes = 4;
        contenu_->ChoixRemplir = c.Choix;
        contenu_->SuppressionAutorisee = c.Autorisee;
        contenu_->SuppressionConfirmee = true;
        TListeSelec* f = Monter(c.Options, {0});
        QTest::keyClick(W_, c.Touche);
        EXPECT_EQ(c.AppelsAttendus,
                  contenu_->AppelsDe({"AutoriserSuppression", "SignalerSuppressionImpossible",
                                      "ConfirmerSuppression", "Supprimer", "SurEditionLigne",
                                      "Editer", "SurToucheEnfoncee"}));
        EXPECT_EQ(c.Notices, container_.Notices);
        fiche_->Hide();
        f->Free();
    }
}

// The arrow buttons move the chosen line through the provider: its memberships follow it,
// the grid selects it at its new place; their state follows the line and the provider.
TEST_F(InteractionListeSelec, FlechesDeplacentLaLigne) {
    contenu_->NombreLignes = 4;
    contenu_->ChoixRemplir = {2};
    contenu_->ReponseDeplacer = 1;
    TListeSelec* f = Monter(Opts({cSelecAvecBoutonsFleches}));
    contenu_->ChoixRemplir.clear(); // refreshes keep the frame's choice only
    TKtSkinListeBoutonImage* haut = f->ListeChoix->GetBoutonInterne(bFlecheHaut);
    TKtSkinListeBoutonImage* bas = f->ListeChoix->GetBoutonInterne(bFlecheBas);
    ASSERT_TRUE(haut && bas);
    EXPECT_TRUE(haut->Enabled());
    EXPECT_TRUE(bas->Enabled());
    QTest::mouseClick(haut->Widget(), Qt::LeftButton, {}, haut->Widget()->rect().center());
    EXPECT_EQ((Appels{"Deplacer(0,2,0,1)"}), contenu_->AppelsDe({"Deplacer"}));
    EXPECT_EQ(Lignes{1}, f->GetNumerosSelectionnes());
    EXPECT_EQ(std::vector<Cardinal>{2}, f->ListeChoix->GetTableauSelection());
    EXPECT_EQ(Appels{kFinDeplacement}, container_.Notices);

    // The state of the buttons for one selected line.
    struct Cas {
        int32_t Ligne;
        std::set<int32_t> Refuses;
        bool Haut, Bas;
    };
    for (const Cas& c : {Cas{0, {}, false, true}, Cas{3, {}, true, false}, Cas{1, {2}, true, false},
                         Cas{2, {1}, false, true}}) {
        SCOPED_TRACE(c.Ligne);
        contenu_->DepotsRefuses = c.Refuses;
        f->SelectionnerNumeros({c.Ligne});
        f->ListeChoix->MettreAJourBoutons();
        EXPECT_EQ(c.Haut, haut->Enabled());
        EXPECT_EQ(c.Bas, bas->Enabled());
    }
    // Two lines selected: neither moves.
    contenu_->DepotsRefuses.clear();
    f->SelectionnerNumeros({1, 2});
    f->ListeChoix->MettreAJourBoutons();
    EXPECT_FALSE(haut->Enabled());
    EXPECT_FALSE(bas->Enabled());
}

// The creation chain: each column's edit waits for the next one, the last ends the creation
// (refresh, container told, back to the start); a refused edit or a column outside the chain
// aborts, and the next request starts again.
TEST_F(InteractionListeSelec, ChaineDeCreation) {
    struct Etape {
        int32_t Colonne;
        bool Reponse;
        bool Resultat;
        TypeEtatValidation Etat;
    };
    struct Cas {
        const char* Nom;
        Lignes Chaine;
        std::vector<Etape> Etapes;
        Appels AppelsAttendus;
        Appels Notices;
    };
    const Cas cas[] = {
        {"chaine complete",
         {0, 1},
         {{0, true, true, cValidationEnAttente}, {1, true, true, cValidationDebut}},
         {"SurFinRequete(0)", "Editer(2,0,-1)", "SurFinRequete(1)", "SurFinRequete(1)",
          "Editer(2,1,-1)", "SurFinRequete(3)", "Remplir(True)"},
         {"Edition(1)", "Edition(0)", "Edition(1)", "Requete(0,-1)", "Edition(0)"}},
        {"colonne hors chaine",
         {0, 1},
         {{3, true, false, cValidationAbort}},
         {"SurFinRequete(0)"},
         {"Edition(1)", "Edition(0)"}},
        {"refus puis reprise",
         {0, 1},
         {{0, false, false, cValidationAbort}, {0, true, true, cValidationEnAttente}},
         {"SurFinRequete(0)", "Editer(2,0,-1)", "SurFinRequete(2)", "SurFinRequete(0)",
          "Editer(2,0,-1)", "SurFinRequete(1)"},
         {"Edition(1)", "Edition(0)", "Edition(1)", "Edition(0)"}},
        {"fin de chaine refusee",
         {0, 1},
         {{0, true, true, cValidationEnAttente},
          {1, false, false, cValidationAbort},
          {1, true, true, cValidationDebut}},
         {"SurFinRequete(0)", "Editer(2,0,-1)", "SurFinRequete(1)", "SurFinRequete(1)",
          "Editer(2,1,-1)", "SurFinRequete(2)", "SurFinRequete(0)", "Editer(2,1,-1)",
          "SurFinRequete(3)", "Remplir(True)"},
         {"Edition(1)", "Edition(0)", "Edition(1)", "Edition(0)", "Edition(1)", "Requete(0,-1)",
          "Edition(0)"}},
        {"chaine d'une colonne",
         {1},
         {{1, true, true, cValidationDebut}},
         {"SurFinRequete(0)", "Editer(2,1,-1)", "SurFinRequete(3)", "Remplir(True)"},
         {"Edition(1)", "Requete(0,-1)", "Edition(0)"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        contenu_->NombreLignes = 2;
        TListeSelec* f = Monter(Opts({cSelecAvecLigneNouveau}), {}, c.Chaine);
        EXPECT_EQ(cValidationDebut, f->EtatCreation());
        for (size_t i = 0; i < c.Etapes.size(); ++i) {
            SCOPED_TRACE(i);
            const Etape& e = c.Etapes[i];
            contenu_->ReponsesEdition = {e.Reponse};
            EXPECT_EQ(e.Resultat, f->CreerNouvelleLigne(e.Colonne, TRect{}, true));
            EXPECT_EQ(e.Etat, f->EtatCreation());
        }
        EXPECT_EQ(c.AppelsAttendus, contenu_->AppelsDe({"SurFinRequete", "Editer", "Remplir"}));
        EXPECT_EQ(c.Notices, container_.Notices);
        fiche_->Hide();
        f->Free();
    }
}

// An Exception in a request goes to the provider with the request's kind: handled, the
// request answers False; not handled, it propagates. Either way the container hears the end
// of the edit last. A line edit asks nobody and propagates after its closing notice.
TEST_F(InteractionListeSelec, ExceptionsDesRequetes) {
    enum Requete { Cellule, Creation, Suppression, Ligne };
    struct Cas {
        const char* Nom;
        Requete R;
        bool Geree;
        Appels Gerees;
    };
    const Cas cas[] = {
        {"cellule geree", Cellule, true, {"GererExceptionRequete(0)"}},
        {"cellule non geree", Cellule, false, {"GererExceptionRequete(0)"}},
        {"creation geree", Creation, true, {"GererExceptionRequete(2)"}},
        {"creation non geree", Creation, false, {"GererExceptionRequete(2)"}},
        {"suppression geree", Suppression, true, {"GererExceptionRequete(3)"}},
        {"suppression non geree", Suppression, false, {"GererExceptionRequete(3)"}},
        {"ligne", Ligne, false, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        contenu_->NombreLignes = 3;
        contenu_->ChoixRemplir = {1};
        contenu_->ExceptionGeree = c.Geree;
        contenu_->EditionLeveColonne = 0;
        contenu_->SupprimerLeve = u"suppression impossible";
        contenu_->SuppressionConfirmee = true;
        TListeSelec* f =
            Monter(Opts({cSelecAvecLigneNouveau, cSelecSupprSansInfoFantome, cSelecEditableCrayon}),
                   {0}, {0});
        bool leve = false;
        bool resultat = true;
        try {
            int32_t ligne = 1;
            switch (c.R) {
            case Cellule:
                resultat = f->EditerCellule(ligne, 0, TRect{}, true);
                break;
            case Creation:
                resultat = f->CreerNouvelleLigne(0, TRect{}, true);
                break;
            case Suppression:
                f->SupprimerSelection();
                resultat = false;
                break;
            case Ligne:
                f->EditerLigne(ligne);
                break;
            }
        } catch (const Exception&) {
            leve = true;
        }
        EXPECT_EQ(!c.Geree, leve);
        if (!leve) {
            EXPECT_FALSE(resultat);
        }
        EXPECT_EQ(c.Gerees, contenu_->AppelsDe({"GererExceptionRequete"}));
        ASSERT_FALSE(container_.Notices.empty());
        EXPECT_EQ("Edition(0)", container_.Notices.back());
        if (c.R == Creation) {
            EXPECT_EQ(cValidationAbort, f->EtatCreation());
        }
        if (c.R == Ligne) {
            EXPECT_EQ((Appels{"SurEditionLigne(0,1)", "SurEditionLigne(2,1)"}),
                      contenu_->AppelsDe({"SurEditionLigne"}));
        }
        fiche_->Hide();
        f->Free();
    }
}

// Scrolling: the first scroll event tells the provider and starts the timer (50 ms when the
// top-left cell moves, 500 ms before a scroll); its tick tells the provider again and ends
// the scroll. Further scroll events meanwhile tell nobody.
TEST_F(InteractionListeSelec, MinuterieDeDefilement) {
    contenu_->NombreLignes = 60;
    TListeSelec* f = Monter(Opts({}));
    ASSERT_GT(f->ListeChoix->RowCount(), 20);
    f->ListeChoix->SetTopRow(10);
    EXPECT_TRUE(f->DefilementEnCours());
    EXPECT_EQ(50u, f->TimerDefilement()->Interval());
    f->ListeChoix->SetTopRow(12);
    EXPECT_EQ(1, NombreAppels("SurDefilement"));
    horloge_->Avancer(49);
    EXPECT_TRUE(f->DefilementEnCours());
    horloge_->Avancer(1);
    EXPECT_FALSE(f->DefilementEnCours());
    EXPECT_EQ(2, NombreAppels("SurDefilement"));

    // The list does not tell the frame before a scroll yet: the handler is called here.
    f->ListeChoixOnBeforeScroll(f->ListeChoix);
    EXPECT_EQ(500u, f->TimerDefilement()->Interval());
    horloge_->Avancer(499);
    EXPECT_TRUE(f->DefilementEnCours());
    horloge_->Avancer(1);
    EXPECT_FALSE(f->DefilementEnCours());
    EXPECT_EQ(4, NombreAppels("SurDefilement"));
}

// The typed search: the provider's line when it gives one, else the first searchable line
// whose text is not below the typed one ignoring case, else the last searchable line; the
// list's own numbering without checks; an empty text selects nothing.
TEST_F(InteractionListeSelec, RechercheTapee) {
    struct Cas {
        const char* Nom;
        TypeOptionsListeSelec Options;
        const char16_t* Texte;
        int32_t Reponse;
        std::set<int32_t> NonRecherchables;
        int32_t Attendu;
        Appels Trouvees;
    };
    const Cas cas[] = {
        {"texte vide", Opts({}), u"", -2, {}, -1, {}},
        {"b", Opts({}), u"b", -2, {}, 2, {}},
        {"casse ignoree", Opts({}), u"BRA", -2, {}, 2, {}},
        {"entre deux", Opts({}), u"bz", -2, {}, 3, {}},
        {"au-dela: la derniere", Opts({}), u"zz", -2, {}, 4, {}},
        {"la derniere recherchable", Opts({}), u"zz", -2, {3}, 3, {}},
        {"ligne non recherchable sautee", Opts({}), u"c", -2, {2}, 4, {}},
        {"reponse du fournisseur", Opts({}), u"x", 1, {}, 2, {}},
        {"sans parseur", Opts({cSelecSansParseur}), u"b", -2, {}, -1, {}},
        {"avec coches", Opts({cSelecAvecCheck}), u"c", -2, {}, 2, {"SurLigneTrouvee(2)"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        contenu_->NombreLignes = 4;
        contenu_->Textes = {
            {{0, 0}, u"alpha"}, {{0, 1}, u"Bravo"}, {{0, 2}, u"charlie"}, {{0, 3}, u"Delta"}};
        contenu_->ReponseRecherche = c.Reponse;
        contenu_->NonRecherchables = c.NonRecherchables;
        TListeSelec* f = Monter(c.Options);
        ASSERT_TRUE(f->ListeChoix->SurParseur);
        EXPECT_EQ(c.Attendu, f->ListeChoix->SurParseur(f->ListeChoix, c.Texte));
        EXPECT_EQ(c.Trouvees, contenu_->AppelsDe({"SurLigneTrouvee"}));
        fiche_->Hide();
        f->Free();
    }
}

// A cell's hint is its provider's, dropped when the text fits the cell.
TEST_F(InteractionListeSelec, BullesDesCellules) {
    contenu_->NombreLignes = 2;
    contenu_->Textes = {{{0, 0}, u"court"},
                        {{0, 1},
                         u"Un texte bien trop long pour tenir dans une seule cellule "
                         u"de cette liste de sélection"}};
    TListeSelec* f = Monter(Opts({}));
    int32_t decalage = -1;
    EXPECT_EQ(u"", f->ListeChoixSurAccederHint(f->ListeChoix, 1, 1, u"Nom", decalage));
    const String long_ = contenu_->Textes[std::make_pair(0, 1)];
    EXPECT_EQ(long_, f->ListeChoixSurAccederHint(f->ListeChoix, 1, 2, u"Nom", decalage));
    EXPECT_EQ(0, decalage);
    EXPECT_FALSE(f->ListeChoixSurForcerHint(f->ListeChoix, 1, u"Nom"));
}

// The grid's own hint request (the application's CM_HINTSHOW at the mouse) reaches the
// frame's hint handlers: the provider's long text over its cell, nothing over a short one.
TEST_F(InteractionListeSelec, BulleDemandeeParLaGrille) {
    contenu_->NombreLignes = 2;
    const String long_ = u"Un texte bien trop long pour tenir dans une seule cellule de cette "
                         u"liste de sélection";
    contenu_->Textes = {{{0, 0}, u"court"}, {{0, 1}, long_}};
    TListeSelec* f = Monter(Opts({}));
    TKorvaListe& grille = *f->ListeChoix->Liste();
    grille.PeindreBitmap();
    auto bulle = [&](int32_t ALigne) {
        const TRect r = grille.CellRect(f->GetColonneGrille(0), f->GetLigneGrille(ALigne));
        THintInfo info;
        info.HintControl = &grille;
        info.CursorPos = {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
        grille.Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
        return std::make_pair(info.HintStr, info.ReshowTimeout);
    };
    EXPECT_EQ(std::make_pair(long_, 400), bulle(1));
    EXPECT_EQ(std::make_pair(String(), 0), bulle(0));
}

// In cell selection the provider is asked the kind of lines 1 and above only.
TEST_F(InteractionListeSelec, GenreDeSelectionEnModeCellule) {
    contenu_->NombreLignes = 3;
    TListeSelec* f = Monter(Opts({cSelecSelectionCellule}));
    for (int32_t ligne = 0; ligne < 3; ++ligne)
        f->ListeChoix->GenreSelectionCellule(1, f->GetLigneGrille(ligne));
    EXPECT_EQ((Appels{"GetGenreSelectionCellule(1,1)", "GetGenreSelectionCellule(1,2)"}),
              contenu_->AppelsDe({"GetGenreSelectionCellule"}));
}

// --- the rules on plain values ---

TEST(ReglesInteractionSelec, LigneEtDecalageDeTitre) {
    using ReglesInteractionSelec::LigneDeRangee;
    struct Cas {
        int32_t Rangee, Fixes;
        bool Nouveau;
        int32_t Ligne, Titre;
    };
    for (const Cas& c : {Cas{3, 2, false, 1, 0}, Cas{2, 2, false, 0, 0}, Cas{1, 2, false, -1, -1},
                         Cas{0, 2, false, -2, -2}, Cas{2, 3, true, -1, 0}, Cas{1, 3, true, -2, -1},
                         Cas{0, 3, true, -3, -2}, Cas{3, 3, true, 0, 0}}) {
        const auto r = LigneDeRangee(c.Rangee, c.Fixes, c.Nouveau);
        EXPECT_EQ(c.Ligne, r.Ligne) << c.Rangee << " " << c.Fixes << " " << c.Nouveau;
        EXPECT_EQ(c.Titre, r.DecalageTitre) << c.Rangee << " " << c.Fixes << " " << c.Nouveau;
    }
}

TEST(ReglesInteractionSelec, ClicDeCoche) {
    using ReglesInteractionSelec::EstClicCoche;
    struct Cas {
        TypeOptionsListeSelec Options;
        bool Contenu, Editable, Coche;
    };
    const Cas cas[] = {
        {Opts({cSelecAvecCheck}), true, false, true},
        {Opts({cSelecAvecCheck}), false, false, true},
        {Opts({cSelecEditableDoubleClic}), true, true, false},
        {Opts({cSelecEditableDoubleClic}), true, false, true},
        {Opts({cSelecEditableDoubleClic}), false, true, true},
        {Opts({cSelecEditableCrayon}), true, false, false},
        {Opts({cSelecSupprPoubelle}), true, false, false},
        {Opts({cSelecDropAvecInfoFantome}), true, false, false},
        {Opts({cSelecAvecBoutonsFleches}), true, false, false},
        {Opts({cSelecAvecBoutonsFleches}), false, false, true},
        {Opts({cSelecSupprAvecInfoFantome, cSelecSupprSansInfoFantome, cSelecLectureSeule}), true,
         true, true},
    };
    for (size_t i = 0; i < std::size(cas); ++i)
        EXPECT_EQ(cas[i].Coche, EstClicCoche(cas[i].Options, cas[i].Contenu, cas[i].Editable)) << i;
}

TEST(ReglesInteractionSelec, DelaiEtAjoutEtLargeurAbsorbee) {
    using namespace ReglesInteractionSelec;
    EXPECT_TRUE(DansDelaiDoubleClic(1000, 1400, 400));
    EXPECT_FALSE(DansDelaiDoubleClic(1000, 1401, 400));
    EXPECT_FALSE(DansDelaiDoubleClic(1000, 999, 400)) << "a clock read before the first click";

    EXPECT_TRUE(EstAjoutSelection({1, 2, 3}, {2})) << "one line, chosen before";
    EXPECT_FALSE(EstAjoutSelection({1, 2, 3}, {4}));
    EXPECT_TRUE(EstAjoutSelection({1}, {4})) << "as many lines as before";
    EXPECT_FALSE(EstAjoutSelection({1, 2}, {}));

    struct Cas {
        int64_t Total, Autres;
        int32_t Actuelle, Largeur;
        bool Rafraichir;
    };
    for (const Cas& c : {Cas{300, 200, 100, 100, false}, Cas{300, 250, 100, 50, false},
                         Cas{300, 285, 100, 20, true}, Cas{300, 290, 8, 10, false},
                         Cas{300, 295, 8, 20, true}, Cas{300, 320, 100, 20, true}}) {
        const auto r = LargeurDerniereColonne(c.Total, c.Autres, c.Actuelle);
        EXPECT_EQ(c.Largeur, r.Largeur) << c.Total << " " << c.Autres << " " << c.Actuelle;
        EXPECT_EQ(c.Rafraichir, r.Rafraichir) << c.Total << " " << c.Autres << " " << c.Actuelle;
    }

    // After a move a set that holds one of the two lines holds the other instead.
    struct Echange {
        Lignes Avant, Apres;
    };
    for (const Echange& e : {Echange{{2}, {1}}, Echange{{1}, {2}}, Echange{{1, 2}, {1, 2}},
                             Echange{{0}, {0}}, Echange{{2, 5}, {1, 5}}}) {
        TypeEnsemble<int32_t> s;
        for (int32_t v : e.Avant)
            s.Ajouter(v);
        EchangerAppartenance(s, 2, 1);
        Lignes apres;
        for (int32_t v : s)
            apres.push_back(v);
        EXPECT_EQ(e.Apres, apres);
    }

    EXPECT_EQ(cValidationEnAttente, EtatDebutCreation(cValidationEnAttente));
    for (TypeEtatValidation e : {cValidationDebut, cValidationAbort, cValidationOk})
        EXPECT_EQ(cValidationDebut, EtatDebutCreation(e));
}

// A removal drag of the frame's grid dropped outside its window: the frame answers the grid's
// confirmation itself, since its deletion asks the provider, which alone decides.
TEST_F(InteractionListeSelec, SuppressionParGlisserHorsDeLaFenetre) {
    for (const bool confirmee : {false, true}) {
        SCOPED_TRACE(confirmee ? "confirmed" : "refused");
        contenu_->NombreLignes = 5;
        contenu_->SuppressionConfirmee = confirmee;
        TListeSelec* f = Monter(Opts({cSelecSupprAvecInfoFantome}));
        TKorvaListe& g = *f->ListeChoix->Liste();
        const QPoint p = Centre(1, 2);
        QCursor::setPos(W_->mapToGlobal(p));
        QTest::mousePress(W_, Qt::LeftButton, {}, p);
        QTest::mouseMove(W_, p + QPoint(0, 12));
        ASSERT_TRUE(g.Dragging());
        const QPoint dehors = fiche_->Widget()->mapToGlobal(QPoint(fiche_->Width() + 60, 20));
        QCursor::setPos(dehors);
        plateforme::DeplacerGlisser({dehors.x(), dehors.y()});
        plateforme::TerminerGlisser(true);
        EXPECT_FALSE(g.Dragging());
        EXPECT_EQ(1, NombreAppels("ConfirmerSuppression"));
        EXPECT_EQ(confirmee ? TypeLignesSelec{2} : TypeLignesSelec{}, contenu_->Supprimees);
        QTest::mouseRelease(W_, Qt::LeftButton, {}, p);
        contenu_->Supprimees.clear();
        fiche_->Hide();
        f->Free();
    }
}

} // namespace
