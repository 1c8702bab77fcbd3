// A selection list edited from its grid: a double click on an editable cell runs the grid's
// editing run, whose column info asks the frame to edit the cell; a press on the creation
// line runs the grid's creation, whose column infos ask the frame to create, column after
// column of its creation chain. Offscreen, through Qt's input on the real widgets.

#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/selection/ContenuSelec.h"
#include "lists/selection/KtListeSelec.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "tests/lists/grid/ListeGroupeeEssai.h"
#include "tests/lists/selection/ContenuSelecEssai.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

namespace {

using Appels = std::vector<std::string>;

// The container's notices: "Requete(<kind>,<line>)", "Edition(0|1)".
class ContainerEdition : public IContainerListeSelec {
public:
    HRESULT QueryInterface(const TGUID&, void** AObj) override {
        *AObj = nullptr;
        return E_NOINTERFACE;
    }
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }
    void SelectionModifiee(IListeSelec*) override {}
    void ValidationTerminee(IListeSelec*, TypeEtatValidation) override {}
    void RequeteTerminee(IListeSelec*, int32_t AGenre, int32_t ALigne) override {
        Notices.push_back("Requete(" + std::to_string(AGenre) + "," + std::to_string(ALigne) + ")");
    }
    void EditionEnCours(IListeSelec*, bool AEnCours) override {
        Notices.push_back(std::string("Edition(") + (AEnCours ? "1" : "0") + ")");
    }
    void TailleDemandee(IListeSelec*, int32_t, int32_t) override {}
    Appels Notices;
};

class EditionListeSelec : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        ressources_ = std::make_unique<essais::TRessourcesAffichageEssai>();
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(0, 0, 500, 400);
        contenu_ = Creer<essais::TContenuSelecEssai>();
    }
    void TearDown() override {
        fiche_->Free();
        contenu_->Free();
        FreeAndNil(app_);
        ressources_.reset();
    }
    // Two columns ("Nom" 0, "Code" 1), shown in the form.
    TListeSelec* Monter(TypeOptionsListeSelec AOptions, const std::vector<int32_t>& AEditables,
                        const std::vector<int32_t>& AChaine) {
        f_ = Creer<TListeSelec>(fiche_, &container_);
        f_->SetParent(fiche_);
        f_->SetAlign(alClient);
        f_->DefinirColonnes({0, 1}, {10, 10}, {}, {u"Nom", u"Code"});
        f_->DefinirColonnesEditables(AEditables, AChaine);
        EXPECT_TRUE(f_->AffecterContenu(contenu_, AOptions));
        fiche_->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
        f_->ListeChoix->Liste()->SetFocus();
        contenu_->ViderAppels();
        container_.Notices.clear();
        return f_;
    }
    TKorvaListe& Grille() { return *f_->ListeChoix->Liste(); }
    QPoint Centre(int32_t ACol, int32_t ARow) {
        const TRect r = Grille().CellRect(ACol, ARow);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }

    TApplication* app_ = nullptr;
    std::unique_ptr<essais::TRessourcesAffichageEssai> ressources_;
    TForm* fiche_ = nullptr;
    essais::TContenuSelecEssai* contenu_ = nullptr;
    ContainerEdition container_;
    TListeSelec* f_ = nullptr;
};

TypeOptionsListeSelec Opts(std::initializer_list<TypeOptionListeSelec> AOptions) {
    TypeOptionsListeSelec o;
    for (auto x : AOptions)
        o.Inclure(x);
    return o;
}

// The double click reaches the provider's cell edit through the grid's run, once, with the
// container told of the edit around it; the grid is at rest after.
TEST_F(EditionListeSelec, DoubleClicEditeParLaGrille) {
    contenu_->NombreLignes = 3;
    Monter(Opts({cSelecEditableDoubleClic}), {0}, {});
    ASSERT_TRUE(Grille().OrmelOptions().Contient(AvecModification));
    QWidget* w = Grille().Widget();
    const int32_t rang = f_->GetLigneGrille(2);
    QTest::mouseDClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       w->mapTo(w->window(), Centre(0, rang)));
    EXPECT_EQ((Appels{"Editer(0,0,2)"}), contenu_->AppelsDe({"Editer"}));
    // The last notice is the frame's answer to the grid's end of editing.
    EXPECT_EQ((Appels{"Edition(1)", "Requete(1,2)", "Edition(0)", "Edition(0)"}),
              container_.Notices);
    EXPECT_FALSE(Grille().EditionEnCours());
    EXPECT_EQ(0, Grille().ModeAppui());

    // By code, on the column that is not editable: the frame refuses, nothing is edited.
    contenu_->ViderAppels();
    Grille().EditerCellule({1, rang});
    EXPECT_TRUE(contenu_->AppelsDe({"Editer"}).empty());
}

// A press on the creation line creates through the frame, column after column of its chain,
// and the chain's end closes the creation.
TEST_F(EditionListeSelec, LigneDeCreationCreeParLaGrille) {
    contenu_->NombreLignes = 2;
    Monter(Opts({cSelecAvecLigneNouveau}), {}, {0, 1});
    ASSERT_TRUE(Grille().OrmelOptions().Contient(AvecCreation));
    contenu_->ReponsesEdition = {true, true};
    QTest::mouseClick(Grille().Widget(), Qt::LeftButton, Qt::NoModifier,
                      Centre(0, Grille().FixedRows() - 1));
    EXPECT_EQ((Appels{"Editer(2,0,-1)", "Editer(2,1,-1)"}), contenu_->AppelsDe({"Editer"}));
    EXPECT_EQ(cValidationDebut, f_->EtatCreation());
    EXPECT_FALSE(Grille().EditionEnCours());
    EXPECT_EQ(0, Grille().ModeAppui());
}

} // namespace
