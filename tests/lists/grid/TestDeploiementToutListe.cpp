// A skinned list over a tree display table: expanding or collapsing every line notifies the
// grid once per changed line, and the list's labels and its information event follow once, at
// the end, with the final counts; a batch the caller holds keeps them for its own end.

#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "lists/data/KtTreeTabAffList.h"
#include "lists/grid/InfoColonneGrille.h"
#include "tests/lists/grid/SkinListeEssai.h"

#include <gtest/gtest.h>

namespace {

class TColonneNoeud : public TInfoColonne {
    KT_CLASSE(TColonneNoeud, TInfoColonne)
public:
    TTableAffTreeList* Table = nullptr;
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfos) override {
        const TypeTreeNode* n = Table->Contenu(ANumero);
        if (!n) return false;
        AInfos.CreateStd(n->Caption, taLeftJustify, {});
        return true;
    }
};

} // namespace

KT_DEFINIR_CLASSE(TColonneNoeud, TInfoColonne)

namespace {

class DeploiementToutListe : public TSkinListeEssai<TKtCustomSkinListe> {
protected:
    void SetUp() override {
        TSkinListeEssai::SetUp();
        table_ = Creer<TTableAffTreeList>();
        table_->FRafraichissement = [] {};
        // Three folders of three nodes, the first node of each with two children: 18 lines.
        table_->DebutMiseAJour();
        for (int32_t d = 0; d < 3; ++d) {
            const Cardinal dossier = table_->AjouterFils(
                0, 3, TypeTreeNode::DefaultTreeNode(u"D" + IntToStr(d), nullptr));
            for (int32_t n = 0; n < 3; ++n) {
                const Cardinal noeud = table_->AjouterFils(
                    dossier, 3, TypeTreeNode::DefaultTreeNode(u"N" + IntToStr(n), nullptr));
                if (n == 0)
                    for (int32_t f = 0; f < 2; ++f)
                        table_->AjouterFils(noeud, 3, TypeTreeNode::DefaultTreeNode(u"F", nullptr));
            }
        }
        table_->FinMiseAJour();
        auto* colonne = new TColonneNoeud;
        colonne->Table = table_;
        colonne->CreateTitre(u"Nom", u"Nom", u"Nom", 200, {}, false, nullptr);
        liste_->AjouterColonne(colonne);
        liste_->SetInterfaceur(table_->Interfaceur());
        liste_->SetNombreLignes(table_->GetNombreLignes(), 0);
        liste_->SurAfficherInfos = [this](TObject*) {
            ++infos_;
            comptes_.push_back(liste_->LibelleExtraction()->Label()->Caption());
        };
    }
    void TearDown() override {
        liste_->SetInterfaceur(nullptr);
        LibererFiche();
        table_->Free();
        TSkinListeEssai::TearDown();
    }

    TTableAffTreeList* table_ = nullptr;
    int infos_ = 0;
    std::vector<String> comptes_;
};

TEST_F(DeploiementToutListe, LibellesUneFoisALaFin) {
    struct Cas {
        bool Deployer;
        const char16_t* Compte;
    };
    for (const Cas& c : {Cas{false, u"3"}, Cas{true, u"18"}, Cas{false, u"3"}}) {
        infos_ = 0;
        comptes_.clear();
        Grille().DeployerToutesLignes(c.Deployer);
        // Once for the batch's end, and once more when the reload restores the selection:
        // never once per line.
        EXPECT_GE(2, infos_) << c.Deployer;
        ASSERT_FALSE(comptes_.empty());
        EXPECT_EQ(String(c.Compte), comptes_.front()) << c.Deployer;
        EXPECT_EQ(String(c.Compte), liste_->LibelleExtraction()->Label()->Caption());
    }

    // Inside the caller's batch the labels wait for its end.
    infos_ = 0;
    comptes_.clear();
    ASSERT_TRUE(liste_->BeginUpdate());
    Grille().DeployerToutesLignes(true);
    const int pendant = infos_;
    liste_->EndUpdate();
    EXPECT_EQ(pendant + 1, infos_);
    EXPECT_EQ(String(u"18"), comptes_.back());
}

} // namespace
