// The selection-list frame over a scripted provider, offscreen: the chosen and unchecked sets,
// the general check state, validatability and the container's notices after tables of toggle
// scripts; the options a pure check list takes; validation outcomes, a provider that raises
// included; declared widths at 192 dpi and the split of the frame's width among its columns;
// the keys and grid positions of the columns; and a capture of a list with checks.

#include "lists/selection/KtListeSelec.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/selection/ContenuSelec.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Polices.h"
#include "tests/lists/grid/ListeGroupeeEssai.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/lists/selection/ContenuSelecEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Lignes = std::vector<int32_t>;

Lignes EnLignes(const TypeEnsemble<int32_t>& AEnsemble) {
    Lignes r;
    for (int32_t v : AEnsemble)
        r.push_back(v);
    return r;
}

// What the frame told its container; a selector closes when a validation ends accepted.
class ContainerEssai : public IContainerListeSelec {
public:
    HRESULT QueryInterface(const TGUID&, void** AObj) override {
        *AObj = nullptr;
        return E_NOINTERFACE;
    }
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }
    void SelectionModifiee(IListeSelec*) override { ++Selections; }
    void ValidationTerminee(IListeSelec*, TypeEtatValidation AEtat) override {
        Validations.push_back(AEtat);
        if (AEtat == cValidationOk) Ferme = true;
    }
    void RequeteTerminee(IListeSelec*, int32_t, int32_t) override {}
    void EditionEnCours(IListeSelec*, bool) override {}
    void TailleDemandee(IListeSelec*, int32_t ALargeur, int32_t AHauteur) override {
        Tailles.push_back({ALargeur, AHauteur});
    }
    int32_t Selections = 0;
    std::vector<TypeEtatValidation> Validations;
    std::vector<std::pair<int32_t, int32_t>> Tailles;
    bool Ferme = false;
};

TypeOptionsListeSelec Opts(std::initializer_list<TypeOptionListeSelec> AOptions) {
    TypeOptionsListeSelec o;
    for (auto x : AOptions)
        o.Inclure(x);
    return o;
}

class ListeSelec : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        ressources_ = std::make_unique<essais::TRessourcesAffichageEssai>();
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(0, 0, 400, 300);
        app_->DefinirFormePrincipale(fiche_);
    }
    void TearDown() override {
        app_->DefinirFormePrincipale(nullptr);
        fiche_->Free();
        for (auto* c : contenus_)
            c->Free();
        FreeAndNil(app_);
        ressources_.reset();
    }
    TListeSelec* Cadre(IContainerListeSelec* AContainer) {
        auto* f = Creer<TListeSelec>(fiche_, AContainer);
        f->SetParent(fiche_);
        return f;
    }
    // The frames hold their container and provider until the form frees them.
    ContainerEssai& NouveauContainer() { return containers_.emplace_back(); }
    // Six lines: unchecked, checked, mixed, pseudo-checked, pseudo-mixed, and an unchecked
    // line whose check is locked.
    essais::TContenuSelecEssai& NouveauContenu() {
        auto* c = Creer<essais::TContenuSelecEssai>();
        contenus_.push_back(c);
        c->NombreLignes = 6;
        c->EtatsCoche = {
            {1, cEtatCoche}, {2, cEtatMixte}, {3, cEtatPseudoCoche}, {4, cEtatPseudoMixte}};
        c->CochesVerrouillees = {5};
        return *c;
    }
    TApplication* app_ = nullptr;
    // The icon font and the image cache the check pictures come from.
    std::unique_ptr<essais::TRessourcesAffichageEssai> ressources_;
    TForm* fiche_ = nullptr;
    std::list<ContainerEssai> containers_;
    std::vector<essais::TContenuSelecEssai*> contenus_;
};

// Each script is a run of user clicks on checks (BasculerCoche, mode 0) from a fresh list.
TEST_F(ListeSelec, ScriptsDeCochesSuiventLesDeuxEnsembles) {
    struct Cas {
        const char* Nom;
        Lignes Clics;
        TypeOptionsListeSelec Options;
        bool Unique; // co-selection refused: single check
        bool Liees;  // line 0 carries line 2
        Lignes Selection, Deselection, Choisies;
        TypeEtatCoche Generale;
        bool Validable, ASelection;
        int32_t Notices;
        Lignes Decochages;
    };
    const auto avecCheck = Opts({cSelecAvecCheck});
    const Cas cas[] = {
        {"rien", {}, avecCheck, false, false, {}, {}, {1}, cEtatMixte, false, true, 0, {}},
        {"coche une decochee",
         {0},
         avecCheck,
         false,
         false,
         {0},
         {},
         {0, 1},
         cEtatMixte,
         true,
         true,
         1,
         {}},
        {"et la decoche",
         {0, 0},
         avecCheck,
         false,
         false,
         {},
         {},
         {1},
         cEtatMixte,
         false,
         true,
         2,
         {}},
        {"decoche une cochee",
         {1},
         avecCheck,
         false,
         false,
         {},
         {1},
         {},
         cEtatDecoche,
         true,
         true,
         1,
         {}},
        {"et la recoche",
         {1, 1},
         avecCheck,
         false,
         false,
         {},
         {},
         {1},
         cEtatMixte,
         false,
         true,
         2,
         {}},
        {"mixte vers choisie",
         {2},
         avecCheck,
         false,
         false,
         {2},
         {},
         {1, 2},
         cEtatMixte,
         true,
         true,
         1,
         {}},
        {"mixte aller-retour",
         {2, 2},
         avecCheck,
         false,
         false,
         {},
         {2},
         {1},
         cEtatMixte,
         true,
         true,
         2,
         {}},
        {"pseudo cochee: rien",
         {3},
         avecCheck,
         false,
         false,
         {},
         {},
         {1},
         cEtatMixte,
         false,
         true,
         0,
         {}},
        {"pseudo mixte: rien",
         {4},
         avecCheck,
         false,
         false,
         {},
         {},
         {1},
         cEtatMixte,
         false,
         true,
         0,
         {}},
        {"verrouillee: rien",
         {5},
         avecCheck,
         false,
         false,
         {},
         {},
         {1},
         cEtatMixte,
         false,
         true,
         0,
         {}},
        {"deux choisies",
         {0, 2},
         avecCheck,
         false,
         false,
         {0, 2},
         {},
         {0, 1, 2},
         cEtatMixte,
         true,
         true,
         2,
         {}},
        {"coche unique",
         {0},
         avecCheck,
         true,
         false,
         {0},
         {1, 2},
         {0},
         cEtatMixte,
         true,
         true,
         1,
         {1, 2, 3, 4}},
        // Back to its provider's mixed state, line 2 unchecks the others again: line 0 goes.
        {"coche unique deux fois",
         {0, 2},
         avecCheck,
         true,
         false,
         {},
         {1},
         {},
         cEtatDecoche,
         true,
         true,
         2,
         {1, 2, 3, 4, 0, 3, 4}},
        {"lignes liees",
         {0},
         avecCheck,
         false,
         true,
         {0, 2},
         {},
         {0, 1, 2},
         cEtatMixte,
         true,
         true,
         2,
         {}},
        // The clicked line's state decides for its linked lines.
        {"lignes liees defaites",
         {0, 0},
         avecCheck,
         false,
         true,
         {},
         {},
         {1},
         cEtatMixte,
         false,
         true,
         4,
         {}},
        {"edition pure: aucune notice",
         {0, 1},
         Opts({cSelecAvecCheck, cSelecEditionPure}),
         false,
         false,
         {0},
         {1},
         {0},
         cEtatMixte,
         true,
         true,
         0,
         {}},
        {"toujours validable",
         {},
         Opts({cSelecAvecCheck, cSelecToujoursValidable}),
         false,
         false,
         {},
         {},
         {1},
         cEtatMixte,
         true,
         true,
         0,
         {}},
        {"lecture seule jamais validable",
         {0},
         Opts({cSelecAvecCheck, cSelecLectureSeule, cSelecToujoursValidable}),
         false,
         false,
         {0},
         {},
         {0, 1},
         cEtatMixte,
         false,
         true,
         1,
         {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        ContainerEssai& container = NouveauContainer();
        essais::TContenuSelecEssai& contenu = NouveauContenu();
        contenu.CocheUnique = c.Unique;
        if (c.Liees) contenu.NumerosLies[0] = {0, 2};
        TListeSelec* f = Cadre(&container);
        ASSERT_TRUE(f->AffecterContenu(&contenu, c.Options));
        const int32_t avant = container.Selections;
        for (int32_t l : c.Clics)
            f->BasculerCoche(l, 0);
        EXPECT_EQ(c.Selection, EnLignes(f->GetSelection()));
        EXPECT_EQ(c.Deselection, EnLignes(f->GetDeselection()));
        EXPECT_EQ(c.Choisies, f->GetNumerosSelectionnes());
        EXPECT_EQ(c.Generale, f->GetEtatCocheEffectif(-1));
        EXPECT_EQ(c.Validable, f->EstValidable());
        EXPECT_EQ(c.ASelection, f->ASelection());
        EXPECT_EQ(c.Notices, container.Selections - avant);
        EXPECT_EQ(c.Decochages, contenu.AvantDecochages);
        f->Free();
    }
}

// The general check over three lines, the middle one checked by the provider; and the sets
// a programme's choice of lines (SetNumerosSelectionnes) leaves.
TEST_F(ListeSelec, EtatGeneralEtChoixParProgramme) {
    struct Cas {
        Lignes Voulues;
        Lignes Selection, Deselection;
        TypeEtatCoche Generale;
    };
    const Cas cas[] = {
        {{1}, {}, {}, cEtatMixte},
        {{0, 1, 2}, {0, 2}, {}, cEtatCoche},
        {{}, {}, {1}, cEtatDecoche},
        {{0, 2}, {0, 2}, {1}, cEtatMixte},
    };
    for (const Cas& c : cas) {
        ContainerEssai& container = NouveauContainer();
        essais::TContenuSelecEssai& contenu = NouveauContenu();
        contenu.NombreLignes = 3;
        contenu.EtatsCoche = {{1, cEtatCoche}};
        contenu.CochesVerrouillees.clear();
        TListeSelec* f = Cadre(&container);
        ASSERT_TRUE(f->AffecterContenu(&contenu, Opts({cSelecAvecCheck})));
        f->SetNumerosSelectionnes(c.Voulues);
        EXPECT_EQ(c.Voulues, f->GetNumerosSelectionnes());
        EXPECT_EQ(c.Selection, EnLignes(f->GetSelection()));
        EXPECT_EQ(c.Deselection, EnLignes(f->GetDeselection()));
        EXPECT_EQ(c.Generale, f->GetEtatCocheGeneraleStd());
        EXPECT_EQ(3, f->GetNbChoix());
        f->Free();
    }
}

// A pure check list shows no selection and loses multiple selection; one whose lines are
// also acted on (pencil, bin, arrows, read-only...) keeps both.
TEST_F(ListeSelec, OptionsDUneListePurementACocher) {
    struct Cas {
        TypeOptionsListeSelec Donnees;
        bool SelectionEtCoche, Multi, SansColorier;
    };
    const Cas cas[] = {
        {Opts({cSelecAvecCheck, cSelecAvecMultiSelection}), false, false, true},
        {Opts({cSelecAvecCheck, cSelecAvecMultiSelection, cSelecEditableCrayon}), true, true,
         false},
        {Opts({cSelecAvecCheck, cSelecAvecBoutonsFleches}), true, false, false},
        {Opts({cSelecAvecMultiSelection}), false, true, false},
    };
    TListeSelec* f = Cadre(nullptr);
    for (const Cas& c : cas) {
        f->SetOptions(c.Donnees);
        EXPECT_EQ(c.SelectionEtCoche, f->AvecSelectionEtCoche());
        EXPECT_EQ(c.Multi, f->Options().Contient(cSelecAvecMultiSelection));
        EXPECT_EQ(c.SansColorier, f->Options().Contient(cSelecSansColorierSelection));
    }
}

// The grouping panel shows only with choices; the asked width then covers its combo.
TEST_F(ListeSelec, RegroupementsEtLargeurIdeale) {
    essais::TContenuSelecEssai& contenu = NouveauContenu();
    TListeSelec* f = Cadre(&NouveauContainer());
    f->DefinirColonnes({0}, {10}, {}, {});
    ASSERT_TRUE(f->AffecterContenu(&contenu, Opts({cSansAjusterLargeurAuto})));
    EXPECT_FALSE(f->PanelTri->Visible());
    int32_t choisi = -1;
    f->DefinirRegroupements({u"Aucun", u"Par établissement et par serveur de publication"}, 1,
                            [&](TListeSelec*, int32_t APosition) { choisi = APosition; });
    EXPECT_TRUE(f->PanelTri->Visible());
    EXPECT_EQ(1, f->ComboBoxTri->ItemIndex());
    EXPECT_TRUE(bool(f->SurChangementRegroupement));
    f->SurChangementRegroupement(f, 0);
    EXPECT_EQ(0, choisi);
    EXPECT_GE(f->GetLargeurIdeale(), f->ComboBoxTri->Left() + f->ComboBoxTri->Width());
    EXPECT_EQ(f->ComboBoxTri->Left() + f->ComboBoxTri->Width(), f->LargeurRegroupement());
    f->DefinirRegroupements({}, 0, nullptr);
    EXPECT_FALSE(f->PanelTri->Visible());
    EXPECT_EQ(u"Regrouper par :", f->LabelPar->Caption());
}

// Lines: the creation row is -1 with its option, title rows lie below it.
TEST_F(ListeSelec, LignesFixesEtLigneDeCreation) {
    essais::TContenuSelecEssai& contenu = NouveauContenu();
    TListeSelec* f = Cadre(nullptr);
    f->SetNombreLignesTitre(2);
    ASSERT_TRUE(f->AffecterContenu(&contenu, Opts({cSelecAvecLigneNouveau})));
    EXPECT_EQ(3, f->NombreLignesFixes());
    EXPECT_EQ(3, f->ListeChoix->FixedRows());
    EXPECT_TRUE(f->EstLigneNouveau(-1));
    EXPECT_FALSE(f->EstLigneTitre(-1));
    EXPECT_TRUE(f->EstLigneTitre(-2));
    EXPECT_TRUE(f->EstLigneTitre(-3));
    EXPECT_EQ(3, f->GetLigneGrille(0));
    EXPECT_EQ(-1, f->GetNumeroLigne(2));
    ASSERT_TRUE(f->AffecterContenu(&contenu, {}));
    EXPECT_FALSE(f->EstLigneNouveau(-1));
    EXPECT_TRUE(f->EstLigneTitre(-1));
}

// A simple provider that does not fill itself: the frame takes the count and the chosen
// lines; one chosen line makes a single-choice list without checks, a set of them a
// multiple-choice one.
TEST_F(ListeSelec, ContenuEnumere) {
    auto* simple = Creer<TContenuSelecSimple>();
    TListeSelec* f = Cadre(&NouveauContainer());
    f->AffecterContenuEnum(simple, 4, 2, Opts({cSelecAvecCheck, cSelecAvecMultiSelection}), 0);
    EXPECT_TRUE(f->Construit());
    EXPECT_EQ(4, f->NombreLignes());
    EXPECT_EQ(Lignes{2}, f->GetNumerosSelectionnes());
    EXPECT_FALSE(f->Options().Contient(cSelecAvecCheck));
    EXPECT_FALSE(f->Options().Contient(cSelecAvecMultiSelection));
    TListeSelec* g = Cadre(&NouveauContainer());
    g->AffecterContenuEnum(simple, 5, Lignes{1, 3}, Opts({cSelecSansColorierSelection}), 0);
    EXPECT_EQ((Lignes{1, 3}), g->GetNumerosSelectionnes());
    EXPECT_TRUE(g->Options().Contient(cSelecAvecMultiSelection));
    EXPECT_FALSE(g->Options().Contient(cSelecSansColorierSelection));
    EXPECT_EQ(TypeEtatValidation(cValidationOk), g->Valider());
    f->Free();
    g->Free();
    simple->Free();
}

// The outcome of each validation, the notice the container gets and whether a selector
// would close; a provider that raises gives the abort notice, the exception goes on, and the
// user's choice stays for another try.
TEST_F(ListeSelec, ValidationEtSesIssues) {
    enum TypeScript { Accepte, Refuse, RefuseRelectureEchoue, Leve, RefuseRelectureLeve };
    struct Cas {
        const char* Nom;
        TypeScript Script;
        TypeEtatValidation Attendue;
        bool Leve, Ferme;
        std::vector<std::string> Appels;
    };
    const Cas cas[] = {
        {"acceptee", Accepte, cValidationOk, false, true, {"Valider({0},{})"}},
        {"refusee, relue",
         Refuse,
         cValidationDebut,
         false,
         false,
         {"Valider({0},{})", "Remplir(False)"}},
        {"refusee, relecture en echec",
         RefuseRelectureEchoue,
         cValidationAbort,
         false,
         false,
         {"Valider({0},{})", "Remplir(False)"}},
        {"le fournisseur leve", Leve, cValidationAbort, true, false, {"Valider({0},{})"}},
        {"la relecture leve",
         RefuseRelectureLeve,
         cValidationAbort,
         true,
         false,
         {"Valider({0},{})", "Remplir(False)"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        ContainerEssai& container = NouveauContainer();
        essais::TContenuSelecEssai& contenu = NouveauContenu();
        TListeSelec* f = Cadre(&container);
        ASSERT_TRUE(f->AffecterContenu(&contenu, Opts({cSelecAvecCheck})));
        f->BasculerCoche(0, 0);
        contenu.ValidationAcceptee = c.Script == Accepte;
        if (c.Script == Leve) contenu.ValidationLeve = u"Validation impossible";
        if (c.Script == RefuseRelectureEchoue) contenu.RemplirEchoue = true;
        if (c.Script == RefuseRelectureLeve) contenu.RemplirLeve = u"Relecture impossible";
        contenu.ViderAppels();
        if (c.Leve)
            EXPECT_THROW(f->Valider(), Exception);
        else
            EXPECT_EQ(c.Attendue, f->Valider());
        EXPECT_EQ(std::vector<TypeEtatValidation>{c.Attendue}, container.Validations);
        EXPECT_EQ(c.Ferme, container.Ferme);
        EXPECT_EQ(c.Appels, contenu.AppelsDe({"Valider", "Remplir"}));
        EXPECT_EQ(Lignes{0}, EnLignes(f->GetSelection()));
        EXPECT_EQ((Lignes{0, 1}), f->GetNumerosSelectionnes());
    }
    // In pure editing the container hears of no validation.
    ContainerEssai& container = NouveauContainer();
    essais::TContenuSelecEssai& contenu = NouveauContenu();
    contenu.ValidationLeve = u"Validation impossible";
    TListeSelec* f = Cadre(&container);
    ASSERT_TRUE(f->AffecterContenu(&contenu, Opts({cSelecAvecCheck, cSelecEditionPure})));
    EXPECT_THROW(f->Valider(), Exception);
    EXPECT_TRUE(container.Validations.empty());
}

// A refresh asks the container for the frame's size instead of taking it.
TEST_F(ListeSelec, RafraichirDemandeLaTailleAuContainer) {
    ContainerEssai& container = NouveauContainer();
    essais::TContenuSelecEssai& contenu = NouveauContenu();
    TListeSelec* f = Cadre(&container);
    f->SetBounds(0, 0, 251, 304);
    ASSERT_TRUE(f->AffecterContenu(&contenu, Opts({cSelecAvecCheck})));
    ASSERT_FALSE(container.Tailles.empty());
    EXPECT_GT(container.Tailles.back().first, 0);
    EXPECT_GT(container.Tailles.back().second, 0);
    EXPECT_EQ(251, f->Width());
    EXPECT_EQ(304, f->Height());
}

// 5, -3 and 0 are declared as 10, -10 and 0 whatever the resolution; the current widths are
// those at the screen's DPI (Trunc(w x dpi / 96)): 20, -20 and 0 at 192 dpi.
TEST_F(ListeSelec, LargeursDeclareesA192Dpi) {
    fiche_->SetCurrentPPI(192);
    ASSERT_EQ(192, KtControlsUtils::DpiCourant());
    TListeSelec* f = Cadre(nullptr);
    f->DefinirColonnes({0, 1, 3}, {5, -3, 0}, {}, {u"Nom", u"Code"});
    EXPECT_EQ(10, f->GetLargeurDeclaree(0));
    EXPECT_EQ(-10, f->GetLargeurDeclaree(1));
    EXPECT_EQ(0, f->GetLargeurDeclaree(3));
    EXPECT_EQ(20, f->GetLargeurColonne(0));
    EXPECT_EQ(-20, f->GetLargeurColonne(1));
    EXPECT_EQ(0, f->GetLargeurColonne(3));
    // A key not given is the class name, "_" and the number.
    EXPECT_EQ(u"Nom", f->GetNomColonne(0));
    EXPECT_EQ(u"TListeSelec_3", f->GetNomColonne(3));
    EXPECT_EQ(3, f->GetColonneDeNom(u"TListeSelec_3"));
    EXPECT_EQ(-1, f->GetColonneDeNom(u"Absente"));
}

// A frame narrower than its minimum width widens its last weighted column; sort keys whose
// columns went away move to the first columns.
TEST_F(ListeSelec, LargeurMinimaleEtClesDeTriDeplacees) {
    TListeSelec* f = Cadre(nullptr);
    f->Constraints()->SetMinWidth(300);
    f->DefinirColonnes({0, 1, 2}, {20, 30, -40}, {}, {});
    EXPECT_EQ(20, f->GetLargeurColonne(0));
    EXPECT_EQ(300 - f->GetLargeurHorsColonnes() - 20 - 40, f->GetLargeurColonne(1));
    EXPECT_EQ(-40, f->GetLargeurColonne(2));
    EXPECT_EQ(300, f->GetLargeurIdeale());
    struct Cas {
        int32_t Cle1, Cle2;
        Lignes Colonnes, Masquees;
        int32_t Attendue1, Attendue2;
    };
    const Cas cas[] = {
        {5, 6, {0, 1, 2}, {}, 0, 1}, {1, 6, {0, 1, 2}, {}, 1, 0},    {5, 6, {4}, {}, 4, -1},
        {1, 2, {0, 1, 2}, {}, 1, 2}, {1, -1, {0, 1, 2}, {1}, 0, -1},
    };
    for (const Cas& c : cas) {
        f->SetColonnesTri(c.Cle1, c.Cle2);
        f->DefinirColonnes(c.Colonnes, Lignes(c.Colonnes.size(), 10), c.Masquees, {});
        EXPECT_EQ(c.Attendue1, f->ColonneTri1());
        EXPECT_EQ(c.Attendue2, f->ColonneTri2());
    }
}

// The frame's columns split a given width (AAbsolue: the columns' room itself).
TEST_F(ListeSelec, AjusterLargeursColonnesRemplitLaLargeur) {
    struct Cas {
        int32_t Largeur;
        Lignes Declarees;
        Lignes Attendues; // current widths after the split
    };
    const Cas cas[] = {
        {200, {10, 30}, {50, 150}},
        {100, {10, 10, 10}, {33, 33, 34}}, // the missing pixel goes to the last one recorded
        {27, {10, 10}, {14, 13}},
        {180, {-50, 10, 10}, {-50, 65, 65}},
        {105, {100, 10, 100}, {105, 10, 100}}, // stops at the second: its 5 px share is too small
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Largeur);
        essais::TContenuSelecEssai& contenu = NouveauContenu();
        TListeSelec* f = Cadre(nullptr);
        Lignes colonnes;
        for (size_t i = 0; i < c.Declarees.size(); ++i)
            colonnes.push_back(int32_t(i));
        f->DefinirColonnes(colonnes, c.Declarees, {}, {});
        ASSERT_TRUE(f->AffecterContenu(&contenu, Opts({cSansAjusterLargeurAuto})));
        f->AjusterLargeursColonnes(c.Largeur, true, 0);
        Lignes obtenues;
        for (int32_t col : colonnes)
            obtenues.push_back(f->GetLargeurColonne(col));
        EXPECT_EQ(c.Attendues, obtenues);
        f->Free();
    }
}

// Grid positions of content columns, with and without the check column.
TEST_F(ListeSelec, ColonnesDeGrilleEtDeContenu) {
    essais::TContenuSelecEssai& contenu = NouveauContenu();
    TListeSelec* f = Cadre(nullptr);
    f->DefinirColonnes({4, 7, 9}, {10, 10, 10}, {7}, {});
    ASSERT_TRUE(f->AffecterContenu(&contenu, {}));
    EXPECT_EQ(0, f->GetColonneGrille(4));
    EXPECT_EQ(1, f->GetColonneGrille(9));
    EXPECT_EQ(-1, f->GetColonneGrille(7));
    EXPECT_EQ(4, f->GetColonneContenu(0));
    EXPECT_EQ(-1, f->GetColonneContenu(2));
    ASSERT_TRUE(f->AffecterContenu(&contenu, Opts({cSelecAvecCheck})));
    EXPECT_EQ(1, f->GetColonneGrille(4));
    EXPECT_EQ(0, f->GetColonneGrille(7));
    EXPECT_EQ(0, f->GetColonneGrille(-1));
    EXPECT_EQ(9, f->GetColonneContenu(2));
    EXPECT_EQ(9, f->GetColonneContenu(0)); // the check column counts from the end
    EXPECT_NE(nullptr, f->ListeChoix->GetColonneParNom(u"Check"));
}

// The asked height stops at 25 data lines by default; with no line limit it follows every
// line; the visible line count is never under 2.
TEST_F(ListeSelec, HauteurIdealeEtLignesVisibles) {
    const auto hauteur = [&](int32_t ALignes, bool ASansLimite) {
        essais::TContenuSelecEssai& contenu = NouveauContenu();
        contenu.NombreLignes = ALignes;
        contenu.EtatsCoche.clear();
        TListeSelec* f = Cadre(&NouveauContainer());
        if (ASansLimite) f->SetNombreLignesMax(INT32_MAX);
        EXPECT_TRUE(f->AffecterContenu(&contenu, {}));
        return f->GetHauteurIdeale();
    };
    EXPECT_EQ(hauteur(25, false), hauteur(100, false));
    EXPECT_LT(hauteur(24, false), hauteur(25, false));
    EXPECT_LT(hauteur(25, false), hauteur(100, true));
    TListeSelec* f = Cadre(nullptr);
    f->SetBounds(0, 0, 200, 10);
    EXPECT_EQ(2, f->CalculerNombreLignesVisibles());
    EXPECT_EQ(2, f->NombreLignesMax());
}

// Each grid row, titles included, takes its provider's height.
TEST_F(ListeSelec, HauteursDesLignesDuFournisseur) {
    essais::TContenuSelecEssai& contenu = NouveauContenu();
    contenu.Hauteurs = {{2, 40}, {-1, 30}};
    TListeSelec* f = Cadre(&NouveauContainer());
    f->SetNombreLignesTitre(1);
    ASSERT_TRUE(f->AffecterContenu(&contenu, {}));
    const int32_t defaut = f->ListeChoix->DefaultRowHeight();
    EXPECT_EQ(30, f->ListeChoix->GetRowHeights(f->GetLigneGrille(-1)));
    EXPECT_EQ(40, f->ListeChoix->GetRowHeights(f->GetLigneGrille(2)));
    EXPECT_EQ(defaut, f->ListeChoix->GetRowHeights(f->GetLigneGrille(1)));
}

// A provider that fails to fill leaves the frame's display and sets as they were.
TEST_F(ListeSelec, RemplissageEnEchec) {
    ContainerEssai& container = NouveauContainer();
    essais::TContenuSelecEssai& contenu = NouveauContenu();
    TListeSelec* f = Cadre(&container);
    ASSERT_TRUE(f->AffecterContenu(&contenu, Opts({cSelecAvecCheck})));
    f->BasculerCoche(0, 0);
    contenu.RemplirEchoue = true;
    contenu.NombreLignes = 2;
    EXPECT_FALSE(f->Actualiser(true, {3}, {1}));
    EXPECT_EQ(6, f->NombreLignes());
    EXPECT_EQ(Lignes{0}, EnLignes(f->GetSelection()));
    EXPECT_TRUE(EnLignes(f->GetDeselection()).empty());
    contenu.RemplirEchoue = false;
    EXPECT_TRUE(f->Actualiser(true, {3}, {1}));
    EXPECT_EQ(2, f->NombreLignes());
    EXPECT_EQ((Lignes{0, 3}), EnLignes(f->GetSelection()));
    EXPECT_EQ(Lignes{1}, EnLignes(f->GetDeselection()));
    essais::TContenuSelecEssai& autre = NouveauContenu();
    autre.RemplirEchoue = true;
    TListeSelec* g = Cadre(&container);
    EXPECT_FALSE(g->AffecterContenu(&autre, {}));
    EXPECT_FALSE(g->Construit());
}

// The frame's post-resize hook, which the frame base calls once its size has settled.
class TListeSelecRedimensionnee : public TListeSelec {
public:
    using TListeSelec::TListeSelec;
    void TailleStable() { DoPostResize(); }
};

// Once its size has settled the frame fits its columns to its new width, unless they keep
// their declared widths or the frame is hidden.
TEST_F(ListeSelec, ColonnesRajusteesApresRedimensionnement) {
    struct Cas {
        TypeOptionsListeSelec Options;
        bool Visible, Ajuste;
    };
    const Cas cas[] = {
        {{}, true, true}, {Opts({cSansAjusterLargeurAuto}), true, false}, {{}, false, false}};
    for (const Cas& c : cas) {
        essais::TContenuSelecEssai& contenu = NouveauContenu();
        auto* f = Creer<TListeSelecRedimensionnee>(fiche_, &NouveauContainer());
        f->SetParent(fiche_);
        f->SetBounds(0, 0, 200, 150);
        f->DefinirColonnes({0, 1}, {10, 30}, {}, {});
        ASSERT_TRUE(f->AffecterContenu(&contenu, c.Options));
        const int32_t avant0 = f->GetLargeurColonne(0), avant1 = f->GetLargeurColonne(1);
        f->SetVisible(c.Visible);
        f->SetWidth(f->GetLargeurHorsColonnes() + 400);
        f->TailleStable();
        if (c.Ajuste) {
            EXPECT_EQ(100, f->GetLargeurColonne(0));
            EXPECT_EQ(300, f->GetLargeurColonne(1));
        } else {
            EXPECT_EQ(avant0, f->GetLargeurColonne(0));
            EXPECT_EQ(avant1, f->GetLargeurColonne(1));
        }
    }
}

// Merged cells: the shown columns asked are cut into runs of adjacent grid columns, one
// rectangle per run over the rows, one pixel less than their widths and heights with lines.
TEST_F(ListeSelec, RectanglesDeColonnesFusionnees) {
    essais::TContenuSelecEssai& contenu = NouveauContenu();
    TListeSelec* f = Cadre(&NouveauContainer());
    f->SetBounds(0, 0, 300, 200);
    f->DefinirColonnes({0, 1, 2, 3}, {-40, -50, -60, -30}, {2}, {});
    ASSERT_TRUE(f->AffecterContenu(&contenu, Opts({cSansAjusterLargeurAuto})));
    const int32_t lw = f->ListeChoix->ListLineWidth();
    const int32_t h = f->ListeChoix->GetRowHeights(0) + lw;
    const TRect a = f->GetRectCellule(0, 0);
    const std::vector<TRect> r = f->GetRectsColonnesFusionnees({1, 0, 3}, 0, 1);
    // 0 and 1 are adjacent; 3 follows 1 in the grid once 2 is hidden.
    ASSERT_EQ(1u, r.size());
    EXPECT_EQ(a.Left, r[0].Left);
    EXPECT_EQ(a.Top, r[0].Top);
    EXPECT_EQ(a.Left + 40 + 50 + 30 + 3 * lw - 1, r[0].Right);
    EXPECT_EQ(a.Top + 2 * h - 1, r[0].Bottom);
    const std::vector<TRect> deux = f->GetRectsColonnesFusionnees({0, 3, 2}, 1, 1);
    ASSERT_EQ(2u, deux.size());
    EXPECT_EQ(f->GetRectCellule(0, 1).Left, deux[0].Left);
    EXPECT_EQ(f->GetRectCellule(2, 1).Left, deux[1].Left);
    EXPECT_EQ(deux[1].Left + 30 + lw - 1, deux[1].Right);
    EXPECT_TRUE(f->GetRectsColonnesFusionnees({2}, 0, 0).empty());
}

// A list with checks in both themes: each line's check box shows its effective state (the
// user's changes over the provider's), the locked one disabled.
TEST_F(ListeSelec, CaptureDUneListeACocher) {
    const bool sombreAvant = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    for (const bool sombre : {false, true}) {
        SCOPED_TRACE(sombre);
        ChargerTheme(sombre);
        essais::TContenuSelecEssai& contenu = NouveauContenu();
        const char16_t* noms[] = {u"Établissement", u"Serveur de publication",
                                  u"Site élèves",   u"Site familles",
                                  u"Journal",       u"Verrouillée"};
        for (int32_t l = 0; l < 6; ++l)
            contenu.Textes[{0, l}] = noms[l];
        TListeSelec* f = Cadre(nullptr);
        f->SetAlign(alClient);
        f->DefinirColonnes({0}, {10}, {}, {u"Nom"});
        ASSERT_TRUE(f->AffecterContenu(&contenu, Opts({cSelecAvecCheck})));
        f->BasculerCoche(0, 0); // unchecked -> checked
        f->BasculerCoche(1, 0); // checked -> unchecked
        fiche_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
        essais::CapturerEcran(sombre ? "sombre" : "clair");
        TKorvaListe* grille = f->ListeChoix->Liste();
        const QImage image =
            grille->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto cellule = [&](int32_t AColonne, int32_t ALigne) {
            const TRect r = grille->CellRect(AColonne, f->GetLigneGrille(ALigne));
            return image.copy(r.Left, r.Top, r.Width(), r.Height());
        };
        // Each line has its box drawn in the check column, and its provider's text beside.
        const auto uniforme = [](const QImage& AImage) {
            for (int y = 0; y < AImage.height(); ++y)
                for (int x = 0; x < AImage.width(); ++x)
                    if (AImage.pixel(x, y) != AImage.pixel(0, 0)) return false;
            return true;
        };
        for (int32_t l = 0; l < 6; ++l) {
            EXPECT_FALSE(uniforme(cellule(0, l))) << l;
            EXPECT_FALSE(uniforme(cellule(1, l))) << l;
        }
        EXPECT_NE(cellule(1, 0), cellule(1, 1));
        // The checked line's box holds the green tick, the unchecked one's none.
        const auto vert = [](const QImage& AImage) {
            for (int y = 0; y < AImage.height(); ++y)
                for (int x = 0; x < AImage.width(); ++x) {
                    const QColor c(AImage.pixel(x, y));
                    if (c.green() > c.red() + 40 && c.green() > c.blue() + 40) return true;
                }
            return false;
        };
        EXPECT_TRUE(vert(cellule(0, 0)));
        EXPECT_FALSE(vert(cellule(0, 1)));
        fiche_->Hide();
        f->Free();
    }
    ChargerTheme(false);
    plateforme::ReinitialiserStyles();
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = sombreAvant;
}

} // namespace
