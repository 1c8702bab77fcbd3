// The tree list on the skinned list: adding, reading and replacing nodes, selection with and
// without its event (the grid's selected line follows), expansion (the grid's rows follow),
// emptying (the HTML captions go with it), batches, its scroll-bar buttons and the clicks on
// a line of its grid; and a capture of a small tree.

#include "lists/selection/KtTreeviewListe.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "lists/data/Xi.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

struct TChangement {
    uint32_t Numero;
    String Caption;
};

class ArbreListe : public ::testing::Test {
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
        return static_cast<uint32_t>(arbre_->MettreAJourNoeud(
            int32_t(APere), TypeTreeNode::DefaultTreeNode(ACaption, nullptr)));
    }
    // A click at the middle of a rectangle of the control (the grid unless said).
    static void Clic(TControl* AControle, const TRect& AOu) {
        const TPoint p{(AOu.Left + AOu.Right) / 2, (AOu.Top + AOu.Bottom) / 2};
        AControle->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointVersLParam(p.X, p.Y));
        AControle->Perform(WM_LBUTTONUP, 0, PointVersLParam(p.X, p.Y));
    }
    void Clic(const TRect& AOu) { Clic(arbre_->Liste(), AOu); }
    TApplication* app_ = nullptr;
    void* police_ = nullptr;
    TForm* fiche_ = nullptr;
    TKtTreeviewListe* arbre_ = nullptr;
    std::vector<TChangement> changements_;
};

// Two top-level nodes on lines 0 and 1 in their order; a child is one level deeper, under
// its parent, and has no line until the parent is expanded; an absent parent gives 0.
TEST_F(ArbreListe, MettreAJourNoeudAjouteEnDernierFils) {
    const uint32_t a = Ajouter(0, u"Premier");
    const uint32_t b = Ajouter(0, u"Second");
    const uint32_t c = Ajouter(a, u"Enfant");
    EXPECT_NE(0u, a);
    EXPECT_EQ(0, arbre_->MettreAJourNoeud(999, TypeTreeNode::DefaultTreeNode(u"x", nullptr)));
    EXPECT_EQ(3, arbre_->NombreNoeuds());
    EXPECT_EQ((std::vector<uint32_t>{a, b, c}), arbre_->GetNumerosNoeuds());
    EXPECT_EQ(a, arbre_->NumeroPremierNoeud());
    EXPECT_EQ(2, arbre_->NombreLignesAffichees());
    EXPECT_EQ(a, arbre_->NumeroALaLigne(0));
    EXPECT_EQ(b, arbre_->NumeroALaLigne(1));
    const TypeTreeNode enfant = arbre_->GetNoeud(c);
    EXPECT_EQ(2, enfant.Level);
    EXPECT_EQ(a, enfant.NumeroPere);
    EXPECT_FALSE(enfant.Visible);
    EXPECT_EQ(std::vector<uint32_t>{c}, arbre_->GetNoeud(a).NumerosFils);

    EXPECT_EQ(2, arbre_->Liste()->RowCount()) << "one grid row per line";

    arbre_->DeployerNoeud(a, false);
    EXPECT_EQ(3, arbre_->NombreLignesAffichees());
    EXPECT_EQ(c, arbre_->NumeroALaLigne(1));
    EXPECT_TRUE(arbre_->GetNoeud(c).Visible);
    EXPECT_EQ(3, arbre_->Liste()->RowCount());
}

TEST_F(ArbreListe, TryGetNoeudEtGetNoeudDUnNumeroAbsent) {
    const uint32_t a = Ajouter(0, u"Présent");
    TypeTreeNode n;
    EXPECT_TRUE(arbre_->TryGetNoeud(a, n));
    EXPECT_EQ(u"Présent", n.Caption);
    EXPECT_FALSE(arbre_->TryGetNoeud(a + 1, n));
    EXPECT_EQ(u"Présent", n.Caption) << "unchanged when absent";
    try {
        arbre_->GetNoeud(a + 1);
        FAIL() << "no exception";
    } catch (const EExceptionArticleInexistant& e) {
        EXPECT_EQ(u"Article inexistant", e.Message);
        EXPECT_EQ(a + 1, e.Numero);
    }
}

// A node under two collapsed ancestors: both get expanded and the node's line becomes the
// current one; only SelectionnerNoeud raises OnNodeChange, with that node.
TEST_F(ArbreListe, SelectionnerNoeudDeploieLesAncetresEtNotifie) {
    const uint32_t a = Ajouter(0, u"A");
    const uint32_t b = Ajouter(a, u"B");
    const uint32_t c = Ajouter(b, u"C");
    Ajouter(0, u"D");
    arbre_->AfficherNoeud(c);
    EXPECT_TRUE(arbre_->GetNoeud(a).EstDeploye);
    EXPECT_TRUE(arbre_->GetNoeud(b).EstDeploye);
    EXPECT_EQ(c, arbre_->NumeroNoeudCourant());
    EXPECT_EQ(2, arbre_->LigneDuNoeud(c));
    EXPECT_TRUE(changements_.empty());

    arbre_->SelectionnerNoeud(b);
    ASSERT_EQ(1u, changements_.size());
    EXPECT_EQ(b, changements_[0].Numero);
    EXPECT_EQ(u"B", changements_[0].Caption);
    EXPECT_EQ(b, arbre_->NumeroNoeudCourant());
    EXPECT_EQ(std::vector<Cardinal>{2}, arbre_->GetTableauSelection())
        << "the grid selects the node's line (from 1)";

    arbre_->SelectionnerNoeud(999);
    EXPECT_EQ(1u, changements_.size()) << "an absent node is ignored";
}

// Emptying drops the tree's HTML captions: nothing else holds them, so they are freed.
TEST_F(ArbreListe, ViderLibereLesLegendesHtml) {
    std::weak_ptr<THtmlDocument> temoin;
    {
        TypeTreeNode n = TypeTreeNode::DefaultHtmlTreeNode(u"<b>gras</b>", nullptr);
        temoin = n.HtmlDocument;
        arbre_->MettreAJourNoeud(0, n);
    }
    const uint32_t a = arbre_->NumeroPremierNoeud();
    arbre_->SelectionnerNoeud(a);
    EXPECT_FALSE(temoin.expired());
    arbre_->Vider();
    EXPECT_TRUE(temoin.expired());
    EXPECT_EQ(0, arbre_->NombreNoeuds());
    EXPECT_EQ(0, arbre_->NombreLignesAffichees());
    EXPECT_EQ(0u, arbre_->NumeroNoeudCourant());
    EXPECT_EQ(0u, arbre_->NumeroPremierNoeud());
    EXPECT_EQ(0, arbre_->GetNombreSelections());
}

// The content is replaced, the place stays; a node carrying no document drops the stored one.
TEST_F(ArbreListe, AffecterNoeudRemplaceLeContenuPasLaPlace) {
    const uint32_t a = Ajouter(0, u"A");
    TypeTreeNode h = TypeTreeNode::DefaultHtmlTreeNode(u"<i>b</i>", nullptr);
    const auto b = static_cast<uint32_t>(arbre_->MettreAJourNoeud(int32_t(a), h));
    std::weak_ptr<THtmlDocument> temoin = h.HtmlDocument;
    h = TypeTreeNode{};
    arbre_->DeployerNoeud(a, false);

    TypeTreeNode n = TypeTreeNode::DefaultTreeNode(u"Nouveau", nullptr);
    n.Checked = true;
    n.CheckType = ncCheck;
    n.FontColor = clRed;
    n.NumeroPere = 77;
    n.Level = 9;
    arbre_->AffecterNoeud(b, n);
    const TypeTreeNode lu = arbre_->GetNoeud(b);
    EXPECT_EQ(u"Nouveau", lu.Caption);
    EXPECT_TRUE(lu.Checked);
    EXPECT_EQ(ncCheck, lu.CheckType);
    EXPECT_EQ(clRed, lu.FontColor);
    EXPECT_EQ(a, lu.NumeroPere);
    EXPECT_EQ(2, lu.Level);
    EXPECT_TRUE(lu.Visible);
    EXPECT_TRUE(temoin.expired());
    arbre_->AffecterNoeud(999, n);
    EXPECT_EQ(2, arbre_->NombreNoeuds());
}

TEST_F(ArbreListe, UnLotGardeLeNoeudCourant) {
    const uint32_t a = Ajouter(0, u"A");
    const uint32_t b = Ajouter(0, u"B");
    arbre_->SelectionnerNoeud(b);
    ASSERT_TRUE(arbre_->BeginUpdate());
    EXPECT_FALSE(arbre_->BeginUpdate()) << "batches do not nest";
    Ajouter(a, u"A1");
    arbre_->DeployerNoeud(a, false);
    EXPECT_EQ(2, arbre_->Liste()->RowCount()) << "the grid waits for the batch's end";
    arbre_->EndUpdate();
    EXPECT_EQ(b, arbre_->NumeroNoeudCourant());
    EXPECT_EQ(2, arbre_->LigneDuNoeud(b));
    EXPECT_EQ(3, arbre_->Liste()->RowCount());
    EXPECT_EQ(std::vector<Cardinal>{3}, arbre_->GetTableauSelection());
}

// Clicking the expand glyph turns the expansion; the check box asks OnNodeChecking first; a
// click elsewhere on the line selects it with the event.
TEST_F(ArbreListe, ClicsSurUneLigne) {
    const uint32_t a = Ajouter(0, u"A");
    Ajouter(a, u"A1");
    TypeTreeNode coche = TypeTreeNode::DefaultTreeNode(u"Coché", nullptr);
    coche.CheckType = ncCheck;
    const auto c = static_cast<uint32_t>(arbre_->MettreAJourNoeud(0, coche));
    bool accepter = false;
    int demandes = 0;
    arbre_->OnNodeChecking = [&](TObject*, uint32_t N, const TypeTreeNode&, bool& AAccept) {
        EXPECT_EQ(c, N);
        ++demandes;
        AAccept = accepter;
    };

    Clic(arbre_->RectDeploiement(0));
    EXPECT_TRUE(arbre_->GetNoeud(a).EstDeploye);
    EXPECT_TRUE(changements_.empty());
    Clic(arbre_->RectDeploiement(0));
    EXPECT_FALSE(arbre_->GetNoeud(a).EstDeploye);

    ASSERT_FALSE(IsRectEmpty(arbre_->RectCoche(1)));
    Clic(arbre_->RectCoche(1));
    EXPECT_EQ(1, demandes);
    EXPECT_FALSE(arbre_->GetNoeud(c).Checked);
    accepter = true;
    Clic(arbre_->RectCoche(1));
    EXPECT_TRUE(arbre_->GetNoeud(c).Checked);

    changements_.clear();
    const TRect ligne0 = arbre_->RectDeploiement(0);
    Clic(TRect{ligne0.Right + 20, ligne0.Top, ligne0.Right + 22, ligne0.Bottom});
    ASSERT_EQ(1u, changements_.size());
    EXPECT_EQ(a, changements_[0].Numero);
}

// The added buttons come after the shown internal ones of the top group and before the
// export button; a position past the row appends; a click runs the button's handler.
TEST_F(ArbreListe, BoutonsDeLaBarreVerticale) {
    EXPECT_TRUE(arbre_->AvecBoutonDeploiement()) << "the tree shows its expand button";
    arbre_->SetAvecBouton(bRecherche, true);
    arbre_->SetAvecBouton(bExport, true);
    TKtSkinListeBoutonImage* un = arbre_->AjouterBoutonAscenseur(true, 5);
    TKtSkinListeBoutonImage* zero = arbre_->AjouterBoutonAscenseur(true, 0);
    TKtSkinListeBoutonImage* horizontal = arbre_->AjouterBoutonAscenseur(false, 0);
    const auto boutons = arbre_->AscenseurV()->BoutonsAffiches();
    ASSERT_EQ(5u, boutons.size());
    EXPECT_EQ(arbre_->GetBoutonInterne(bRecherche), boutons[0]);
    EXPECT_EQ(arbre_->GetBoutonInterne(bDeploiement), boutons[1]);
    EXPECT_EQ(zero, boutons[2]);
    EXPECT_EQ(un, boutons[3]);
    EXPECT_EQ(arbre_->GetBoutonInterne(bExport), boutons[4]);
    EXPECT_EQ(std::find(boutons.begin(), boutons.end(), horizontal), boutons.end());
    EXPECT_EQ(arbre_->AscenseurH(), horizontal->Parent());
    EXPECT_EQ(u"_bRecherche", boutons[0]->Name());
    EXPECT_EQ(u"Rechercher dans les lignes affichées (Ctrl + F)", boutons[0]->Hint());

    arbre_->SetAvecBouton(bExport, false);
    EXPECT_FALSE(arbre_->GetAvecBouton(bExport));
    EXPECT_EQ(4u, arbre_->AscenseurV()->BoutonsAffiches().size());

    int clics = 0;
    un->OnClick = [&](TObject* ASender) {
        EXPECT_EQ(un, ASender);
        ++clics;
    };
    // Square buttons of the bar's width less 2, one pixel apart, from y = 1, in the bar at
    // the list's right.
    TKtAscenseurVListe* barre = arbre_->AscenseurV();
    EXPECT_EQ(arbre_->GetLargeurAscenseur(), barre->Width());
    EXPECT_EQ(300 - barre->Width(), barre->Left());
    const int32_t w = barre->Width() - 2;
    EXPECT_EQ(TRect(1, 1 + 3 * (w + 1), 1 + w, 1 + 3 * (w + 1) + w), un->BoundsRect());
    Clic(un, un->ClientRect());
    EXPECT_EQ(1, clics);
}

TEST_F(ArbreListe, CaptureDUnPetitArbre) {
    const uint32_t a = Ajouter(0, u"Établissement");
    const uint32_t b = Ajouter(a, u"Serveur de publication");
    Ajouter(b, u"Site des familles");
    arbre_->MettreAJourNoeud(
        int32_t(b), TypeTreeNode::DefaultHtmlTreeNode(
                        u"<b>Site</b> <span style=\"color: red;\">élèves</span>", nullptr));
    TypeTreeNode coche = TypeTreeNode::DefaultTreeNode(u"Coché", nullptr);
    coche.CheckType = ncCheck;
    coche.Checked = true;
    arbre_->MettreAJourNoeud(int32_t(a), coche);
    Ajouter(0, u"Autre");
    arbre_->DeployerNoeud(a, true);
    arbre_->SetAvecBouton(bRecherche, true);
    arbre_->SelectionnerNoeud(b);
    fiche_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
    essais::CapturerEcran("arbre");
    EXPECT_EQ(6, arbre_->NombreLignesAffichees());
    // The grid's window shows the lines as the tree's column paints them: the selected
    // line in the selection colour, the others on the background.
    const QImage image =
        arbre_->Liste()->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto pixel = [&image](const TRect& R) {
        const QRgb p = image.pixel(R.Right - 3, (R.Top + R.Bottom) / 2);
        return TColor(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
    };
    const TRect selectionnee = arbre_->Liste()->CellRect(0, arbre_->LigneDuNoeud(b));
    const TRect autre = arbre_->Liste()->CellRect(0, arbre_->LigneDuNoeud(a));
    EXPECT_EQ(KtJeuxCouleurs::CouleurSelection(), pixel(selectionnee));
    EXPECT_EQ(KtJeuxCouleurs::CouleurFond(), pixel(autre));
}

} // namespace
