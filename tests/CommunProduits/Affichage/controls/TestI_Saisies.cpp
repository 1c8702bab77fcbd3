// The one input in progress: its state, the mouse hook that ends it on a click outside the
// field and swallows that click, and the hosts that shape the field.

#include "CommunProduits/Affichage/controls/I_Saisies.h"

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Synchro.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/PileFenetres.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

#include <QTest>

#include <vector>

namespace {

// The in-place field as the input unit sees it: a control of the test's.
class TChampEssai : public TObjetInterfacable, public virtual IControleDynamiqueSaisie {
    KT_CLASSE(TChampEssai, TObjetInterfacable)
public:
    explicit TChampEssai(TWinControl* AControle) : TObjetInterfacable(true), FControle(AControle) {}
    bool EstAffiche() override { return FControle->Visible(); }
    HWND GetHandleSaisie() override { return FControle->Handle(); }
    bool EstVide() override { return FControle->Caption().empty(); }

private:
    TWinControl* FControle;
};

// A host that places its inputs one pixel inside the cell, in 11 points.
class THoteEssai : public TWinControl, public virtual ISaisieCustomEdition {
    KT_CLASSE(THoteEssai, TWinControl)
public:
    using TWinControl::TWinControl;
    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override {
        const TEntreeInterface* entree = ClassType()->ChercherEntreeInterface(AIID);
        *AObj = entree ? entree->Convertir(this) : nullptr;
        return entree ? S_OK : E_NOINTERFACE;
    }
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }
    void GetRectSaisie(TRect& ARect, const TRect& ARectCellule) override {
        ARect = ARectCellule;
        ARect.Inflate(-1, -1);
    }
    int32_t GetTaillePoliceSaisie() override { return 11; }
};

} // namespace

KT_DEFINIR_CLASSE(TChampEssai, TObjetInterfacable, IControleDynamiqueSaisie)
KT_DEFINIR_CLASSE(THoteEssai, TWinControl, ISaisieCustomEdition)

namespace {

class I_SaisiesEssai : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        forme_ = Creer<TForm>(app_, CreateNew);
        forme_->SetBounds(100, 100, 400, 200);
        champ_ = Enfant(forme_, 10);
        interieur_ = Enfant(champ_, 5);
        interieur_->SetBounds(5, 5, 40, 30);
        autre_ = Enfant(forme_, 200);
        forme_->Show();
    }
    void TearDown() override {
        TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
        FreeAndNil(app_);
    }

    TWinControl* Enfant(TWinControl* AParent, int32_t AGauche) {
        auto* c = Creer<TWinControl>(AParent);
        c->SetParent(AParent);
        c->SetBounds(AGauche, 10, 150, 100);
        c->OnMouseDown = [this, c](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
            appuis_.push_back(c);
        };
        return c;
    }
    void Inscrire(TWinControl* AChamp) {
        TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(
            Ref<IControleDynamiqueSaisie>(Creer<TChampEssai>(AChamp)));
    }
    static void Cliquer(TWinControl* AControle, Qt::MouseButton ABouton = Qt::LeftButton) {
        QTest::mouseClick(AControle->Widget(), ABouton, Qt::NoModifier, QPoint(8, 8));
    }

    TApplication* app_ = nullptr;
    TForm* forme_ = nullptr;
    TWinControl* champ_ = nullptr;
    TWinControl* interieur_ = nullptr;
    TWinControl* autre_ = nullptr;
    std::vector<TWinControl*> appuis_;
};

TEST_F(I_SaisiesEssai, SortirSiEnSaisieValideOuAbandonneLaSaisieAffichee) {
    // No field: nothing to leave, the state stays.
    TSingletonGestionSaisies::SetEtatSaisie(esError);
    EXPECT_FALSE(TSingletonGestionSaisies::EstEnSaisie());
    EXPECT_FALSE(TSingletonGestionSaisies::SortirSiEnSaisie(false));
    EXPECT_EQ(esError, I_Saisies::EtatSaisie);

    Inscrire(champ_);
    EXPECT_EQ(esInit, I_Saisies::EtatSaisie);
    EXPECT_NE(nullptr, I_Saisies::GestionSaisieEnCours().Hook);
    EXPECT_TRUE(TSingletonGestionSaisies::EstEnSaisie());
    EXPECT_TRUE(TSingletonGestionSaisies::SortirSiEnSaisie(false));
    EXPECT_EQ(esValidationParSortirSiEnSaisie, I_Saisies::EtatSaisie);
    EXPECT_TRUE(TSingletonGestionSaisies::SortirSiEnSaisie(true));
    EXPECT_EQ(esAnnulation, I_Saisies::EtatSaisie);

    // A hidden field is no input in progress.
    champ_->SetVisible(false);
    EXPECT_FALSE(TSingletonGestionSaisies::EstEnSaisie());
    EXPECT_FALSE(TSingletonGestionSaisies::SortirSiEnSaisie(true));

    // Unregistered: the hook goes, the last ending state stays readable.
    TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
    EXPECT_EQ(nullptr, I_Saisies::GestionSaisieEnCours().Hook);
    EXPECT_EQ(nullptr, I_Saisies::GestionSaisieEnCours().ControleDynamiqueSaisie.Get());
    EXPECT_EQ(esAnnulation, I_Saisies::EtatSaisie);
}

// The calling order of an in-place input: registered, run one message at a time while the
// state is esInit; a click on another control ends it and never reaches that control.
TEST_F(I_SaisiesEssai, UnClicAilleursTermineLaSaisieEtEstAvale) {
    essais::TGardeBoucle garde;
    Inscrire(champ_);
    // Clicks on the field and on its child, and a left release alone, leave it running.
    plateforme::PosterAppelThreadPrincipal([this] {
        Cliquer(champ_);
        Cliquer(interieur_, Qt::RightButton);
        QTest::mouseRelease(autre_->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        EXPECT_EQ(esInit, I_Saisies::EtatSaisie);
        Cliquer(autre_);
    });
    while (I_Saisies::EtatSaisie == esInit && !garde.Declenchee())
        app_->HandleMessage();
    TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_EQ(esValidationParClickAilleurs, I_Saisies::EtatSaisie);
    EXPECT_EQ((std::vector<TWinControl*>{champ_, interieur_}), appuis_);

    // Once unregistered, clicks arrive again.
    Cliquer(autre_);
    EXPECT_EQ((std::vector<TWinControl*>{champ_, interieur_, autre_}), appuis_);
}

TEST_F(I_SaisiesEssai, UnChampMasqueAvaleLesClicsSansFinirLaSaisie) {
    Inscrire(interieur_);
    interieur_->SetVisible(false);
    Cliquer(autre_, Qt::MiddleButton);
    EXPECT_EQ(esInit, I_Saisies::EtatSaisie);
    EXPECT_TRUE(appuis_.empty());
}

// Under a modal window the input's form is disabled: clicks there belong to the modal one.
TEST_F(I_SaisiesEssai, SousUneFenetreModaleLesClicsNeFinissentPasLaSaisie) {
    essais::TGardeBoucle garde;
    Inscrire(champ_);
    auto* modale = Creer<TForm>(app_, CreateNew);
    modale->SetBounds(150, 150, 300, 150);
    TWinControl* bouton = Enfant(modale, 10);
    plateforme::PosterAppelThreadPrincipal([&] {
        EXPECT_FALSE(IsWindowEnabled(forme_->Handle()));
        Cliquer(bouton);
        EXPECT_TRUE(I_Saisies::FenetreAppartientASaisie(autre_->Handle(), champ_->Handle()));
        modale->SetModalResult(mrOk);
    });
    modale->ShowModal();
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_EQ(esInit, I_Saisies::EtatSaisie);
    EXPECT_EQ(std::vector<TWinControl*>{bouton}, appuis_);
}

TEST_F(I_SaisiesEssai, FenetreAppartientASaisie) {
    EXPECT_TRUE(I_Saisies::FenetreAppartientASaisie(champ_->Handle(), champ_->Handle()));
    EXPECT_TRUE(I_Saisies::FenetreAppartientASaisie(interieur_->Handle(), champ_->Handle()));
    EXPECT_FALSE(I_Saisies::FenetreAppartientASaisie(autre_->Handle(), champ_->Handle()));
    EXPECT_FALSE(I_Saisies::FenetreAppartientASaisie(forme_->Handle(), champ_->Handle()));
    EXPECT_FALSE(I_Saisies::FenetreAppartientASaisie(nullptr, champ_->Handle()));
}

// A field registered over another one takes the hook over: none is left behind.
TEST_F(I_SaisiesEssai, UneSecondeInscriptionRemplaceLeCrochet) {
    Inscrire(champ_);
    Inscrire(autre_);
    Cliquer(champ_);
    EXPECT_EQ(esValidationParClickAilleurs, I_Saisies::EtatSaisie);
    EXPECT_TRUE(appuis_.empty());
    TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
    Cliquer(champ_);
    EXPECT_EQ(std::vector<TWinControl*>{champ_}, appuis_);
}

TEST_F(I_SaisiesEssai, LesHotesFaconnentLaSaisie) {
    auto* hote = Creer<THoteEssai>(forme_);
    const TRect cellule{10, 20, 110, 40};
    EXPECT_EQ((TRect{11, 21, 109, 39}), I_Saisies::RectSaisiePourControle(hote, cellule));
    EXPECT_EQ(11, I_Saisies::TaillePoliceSaisiePourControle(hote, 8));
    EXPECT_EQ(cellule, I_Saisies::RectSaisiePourControle(autre_, cellule));
    EXPECT_EQ(8, I_Saisies::TaillePoliceSaisiePourControle(autre_, 8));
    EXPECT_EQ(8, I_Saisies::TaillePoliceSaisiePourControle(nullptr, 8));
}

} // namespace
