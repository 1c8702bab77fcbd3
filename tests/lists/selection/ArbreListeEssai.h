#pragma once
// The frame of the tree list's tests: an application, the icon font, a form of its own with
// a tree list in it, the node changes it reported, and the helpers that build a tree and
// click on its grid.

#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "lists/data/KtTreeTabAffList.h"
#include "lists/selection/KtTreeviewListe.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <vector>

struct TChangementNoeud {
    uint32_t Numero;
    String Caption;
};

class ArbreListeEssai : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        police_ = InstallerPoliceTessFont();
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(0, 0, 300, 200);
        arbre_ = Creer<TKtTreeviewListe>(fiche_);
        arbre_->SetParent(fiche_);
        arbre_->SetBounds(0, 0, 300, 200);
        arbre_->OnNodeChange = [this](TObject*, uint32_t N, const TypeTreeNode& A) {
            changements_.push_back({N, A.Caption});
        };
    }
    void TearDown() override {
        fiche_->Free();
        FreeAndNil(app_);
        if (police_) RemoveFontMemResourceEx(police_);
    }
    uint32_t Ajouter(uint32_t APere, const String& ACaption) {
        return arbre_->AjouterNoeud(APere, TypeTreeNode::DefaultTreeNode(ACaption, nullptr));
    }
    uint32_t AjouterCoche(uint32_t APere, const String& ACaption, TypeNodeCheck AType,
                          bool AChecked = false, TypeChildCheckCtrls ACtrls = {},
                          int32_t AGroupe = -1) {
        TypeTreeNode n = TypeTreeNode::DefaultTreeNode(ACaption, nullptr);
        n.SetCheckOpts(AChecked, AType, ACtrls, AGroupe);
        return arbre_->AjouterNoeud(APere, n);
    }
    void Montrer() {
        fiche_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
    }
    TKorvaListe& Grille() { return *arbre_->Liste(); }
    // The grid row of a node's line.
    int32_t Row(uint32_t ANumero) {
        return arbre_->LigneDuNoeud(ANumero) - 1 + Grille().FixedRows();
    }
    // A click at a point of the shown grid, with the keys held.
    void Clic(const TPoint& P, Qt::KeyboardModifiers AMod = Qt::NoModifier) {
        QTest::mouseClick(Grille().Widget(), Qt::LeftButton, AMod, QPoint(P.X, P.Y));
    }
    static TPoint Milieu(const TRect& R) {
        return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }
    // The middle of a node's expand button, as the grid lays out a level's lead-in.
    TPoint PointBouton(uint32_t ANumero) {
        const TypeTreeNode n = arbre_->GetNoeud(ANumero);
        TypeInfoCumul cumul =
            TypeInfoCumul::CreateLevel(n.EstDeploye, n.Level, n.Level + 1, dcLigneCustom);
        const TRect cellule = Grille().CellRect(0, Row(ANumero));
        return {cellule.Left + Grille().DebutCumul(cumul, true) +
                    Grille().TailleFlecheCumul(n.EstDeploye) / 2,
                (cellule.Top + cellule.Bottom) / 2};
    }

    TApplication* app_ = nullptr;
    void* police_ = nullptr;
    TForm* fiche_ = nullptr;
    TKtTreeviewListe* arbre_ = nullptr;
    std::vector<TChangementNoeud> changements_;
};
