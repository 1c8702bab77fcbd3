// The tree list over its display table: adding, reading and replacing nodes, their lines in
// the grid, selection with and without its event, expansion (by the grid's button too, and a
// node whose children come on request), batches that keep the selected nodes, deletion, the
// check-box rules seen from the tree (a table of cascades), the keys, the scroll-bar buttons
// and the path caption's cut rule.

#include "CommunProduits/Affichage/controls/I_Saisies.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "lists/data/Xi.h"
#include "platform/vcl/Saisies.h"
#include "tests/lists/selection/ArbreListeEssai.h"
#include "tests/support/GardeBoucle.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

using ArbreListe = ArbreListeEssai;

// Two top-level nodes on lines 1 and 2 in their order; a child is one level deeper, under
// its parent, and has no line until the parent is expanded; an absent parent gives 0.
TEST_F(ArbreListe, AjouterNoeudAjouteEnDernierFils) {
    const uint32_t a = Ajouter(0, u"Premier");
    const uint32_t b = Ajouter(0, u"Second");
    const uint32_t c = Ajouter(a, u"Enfant");
    EXPECT_NE(0u, a);
    EXPECT_EQ(0u, Ajouter(999, u"x"));
    EXPECT_EQ(3, arbre_->NombreNoeuds());
    EXPECT_EQ((std::vector<uint32_t>{a, b, c}), arbre_->GetNumerosNoeuds());
    EXPECT_EQ(a, arbre_->NumeroPremierNoeud());
    EXPECT_EQ(2, arbre_->NombreLignesAffichees());
    EXPECT_EQ(a, arbre_->NumeroALaLigne(1));
    EXPECT_EQ(b, arbre_->NumeroALaLigne(2));
    const TypeTreeNode enfant = arbre_->GetNoeud(c);
    EXPECT_EQ(2, enfant.Level);
    EXPECT_EQ(a, enfant.NumeroPere);
    EXPECT_FALSE(enfant.Visible);
    EXPECT_EQ(std::vector<uint32_t>{c}, arbre_->GetNumerosFils(a));
    EXPECT_EQ((std::vector<uint32_t>{a, b}), arbre_->GetNumerosFils(0));
    EXPECT_EQ(a, arbre_->GetNumeroPere(c));
    EXPECT_EQ(b, arbre_->GetNumeroSuivant(a));
    EXPECT_EQ(0u, arbre_->GetNumeroSuivant(b));
    EXPECT_EQ(a, arbre_->GetNumeroPrecedent(b));
    EXPECT_EQ(2, arbre_->GetNiveauMax());
    EXPECT_TRUE(arbre_->EstDescendantDe(c, a));
    EXPECT_FALSE(arbre_->EstDescendantDe(a, a)) << "strict ancestors only";
    EXPECT_FALSE(arbre_->EstDescendantDe(a, c));
    EXPECT_EQ(2, Grille().RowCount()) << "one grid row per line";

    arbre_->DeployerNoeud(a, false);
    EXPECT_EQ(3, arbre_->NombreLignesAffichees());
    EXPECT_EQ(c, arbre_->NumeroALaLigne(2));
    EXPECT_TRUE(arbre_->GetNoeud(c).Visible);
    EXPECT_EQ(3, Grille().RowCount());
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
    }
    EXPECT_EQ(0u, arbre_->GetNumeroPere(a + 1));
    EXPECT_EQ(0u, arbre_->GetNumeroDeData(fiche_));
}

// A node under two collapsed ancestors: both get expanded and the node's line becomes the
// only selected one; only SelectionnerNoeud raises OnNodeChange, with that node.
TEST_F(ArbreListe, SelectionnerNoeudDeploieLesAncetresEtNotifie) {
    const uint32_t a = Ajouter(0, u"A");
    const uint32_t b = Ajouter(a, u"B");
    const uint32_t c = Ajouter(b, u"C");
    Ajouter(0, u"D");
    arbre_->AfficherNoeud(c);
    EXPECT_TRUE(arbre_->GetNoeud(a).EstDeploye);
    EXPECT_TRUE(arbre_->GetNoeud(b).EstDeploye);
    EXPECT_EQ(c, arbre_->NumeroNoeudCourant());
    EXPECT_EQ(3, arbre_->LigneDuNoeud(c));
    EXPECT_EQ(std::vector<Cardinal>{3}, arbre_->GetTableauSelection());
    EXPECT_TRUE(changements_.empty());

    arbre_->SelectionnerNoeud(b);
    ASSERT_EQ(1u, changements_.size());
    EXPECT_EQ(b, changements_[0].Numero);
    EXPECT_EQ(u"B", changements_[0].Caption);
    EXPECT_EQ(std::vector<Cardinal>{2}, arbre_->GetTableauSelection());

    arbre_->SelectionnerNoeud(999);
    EXPECT_EQ(1u, changements_.size()) << "an absent node has no line";
    EXPECT_EQ(0, arbre_->GetNombreSelections());
}

// Lines 2 and 5 selected: the current node is the last one's, OnNodeChange reports the first
// one's; SelectionnerNoeuds expands what it must so that every given node is selected.
TEST_F(ArbreListe, SelectionMultiple) {
    arbre_->SetActiverMultiSelection(true);
    const uint32_t a = Ajouter(0, u"A");
    const uint32_t a1 = Ajouter(a, u"A1");
    const uint32_t b = Ajouter(0, u"B");
    const uint32_t b1 = Ajouter(b, u"B1");
    const uint32_t c = Ajouter(0, u"C");
    arbre_->SelectionnerNoeuds({b1, a1});
    EXPECT_EQ((std::vector<uint32_t>{a1, b1}), arbre_->GetNumerosSelectionnes());
    EXPECT_EQ((std::vector<Cardinal>{2, 4}), arbre_->GetTableauSelection());
    EXPECT_EQ(b1, arbre_->NumeroNoeudCourant());

    Montrer();
    ASSERT_EQ(5, arbre_->LigneDuNoeud(c));
    const auto clic = [this](uint32_t N, Qt::KeyboardModifiers AMod) {
        const TRect r = Grille().CellRect(0, Row(N));
        Clic({r.Right - 10, (r.Top + r.Bottom) / 2}, AMod);
    };
    clic(a1, Qt::NoModifier);
    changements_.clear();
    clic(c, Qt::ControlModifier);
    EXPECT_EQ((std::vector<uint32_t>{a1, c}), arbre_->GetNumerosSelectionnes());
    EXPECT_EQ(c, arbre_->NumeroNoeudCourant());
    ASSERT_FALSE(changements_.empty());
    EXPECT_EQ(a1, changements_.back().Numero) << "the first selected line's node";
    clic(a1, Qt::ControlModifier);
    clic(c, Qt::ControlModifier);
    ASSERT_EQ(0, arbre_->GetNombreSelections());
    EXPECT_EQ(0u, changements_.back().Numero);
    EXPECT_EQ(u"", changements_.back().Caption);
}

// Emptying drops the tree's HTML captions: nothing else holds them, so they are freed.
TEST_F(ArbreListe, ViderLibereLesLegendesHtml) {
    std::weak_ptr<THtmlDocument> temoin;
    {
        TypeTreeNode n = TypeTreeNode::DefaultHtmlTreeNode(u"<b>gras</b>", nullptr);
        temoin = n.HtmlDocument;
        arbre_->AjouterNoeud(0, n);
    }
    arbre_->SelectionnerNoeud(arbre_->NumeroPremierNoeud());
    EXPECT_FALSE(temoin.expired());
    arbre_->Vider();
    EXPECT_TRUE(temoin.expired());
    EXPECT_EQ(0, arbre_->NombreNoeuds());
    EXPECT_EQ(0, arbre_->NombreLignesAffichees());
    EXPECT_EQ(0u, arbre_->NumeroNoeudCourant());
    EXPECT_EQ(0u, arbre_->NumeroPremierNoeud());
    EXPECT_EQ(0, arbre_->GetNombreSelections());
}

// The content is replaced, the place stays; a node carrying no document drops the stored
// one; a changed check is applied as a constraint.
TEST_F(ArbreListe, AffecterNoeudRemplaceLeContenuPasLaPlace) {
    const uint32_t a = Ajouter(0, u"A");
    TypeTreeNode h = TypeTreeNode::DefaultHtmlTreeNode(u"<i>b</i>", nullptr);
    const uint32_t b = arbre_->AjouterNoeud(a, h);
    std::weak_ptr<THtmlDocument> temoin = h.HtmlDocument;
    h = TypeTreeNode{};
    arbre_->DeployerNoeud(a, false);
    std::vector<TypeCheckContext> contextes;
    arbre_->OnNodeChecked = [&](TObject*, uint32_t N, const TypeTreeNode&, TypeCheckContext C) {
        EXPECT_EQ(b, N);
        contextes.push_back(C);
    };

    TypeTreeNode n = TypeTreeNode::DefaultTreeNode(u"Nouveau", nullptr);
    n.Checked = true;
    n.CheckType = ncCheck;
    n.FontColor = clRed;
    n.NumeroPere = 77;
    n.Level = 9;
    n.GroupIndex = 4;
    arbre_->AffecterNoeud(b, n);
    const TypeTreeNode lu = arbre_->GetNoeud(b);
    EXPECT_EQ(u"Nouveau", lu.Caption);
    EXPECT_TRUE(lu.Checked);
    EXPECT_EQ(ncCheck, lu.CheckType);
    EXPECT_EQ(clRed, lu.FontColor);
    EXPECT_EQ(a, lu.NumeroPere);
    EXPECT_EQ(2, lu.Level);
    EXPECT_EQ(-1, lu.GroupIndex) << "the radio group stays";
    EXPECT_TRUE(lu.Visible);
    EXPECT_TRUE(temoin.expired());
    EXPECT_EQ(std::vector<TypeCheckContext>{ccConstraints}, contextes);
    arbre_->AffecterNoeud(999, n);
    EXPECT_EQ(2, arbre_->NombreNoeuds());
}

// A batch keeps the selected nodes selected on their new lines; the grid follows at its end.
TEST_F(ArbreListe, UnLotGardeLesNoeudsSelectionnes) {
    const uint32_t a = Ajouter(0, u"A");
    const uint32_t b = Ajouter(0, u"B");
    arbre_->SelectionnerNoeud(b);
    ASSERT_TRUE(arbre_->BeginUpdate());
    EXPECT_FALSE(arbre_->BeginUpdate()) << "batches do not nest";
    Ajouter(a, u"A1");
    Ajouter(a, u"A2");
    arbre_->DeployerNoeud(a, false);
    EXPECT_EQ(2, Grille().RowCount()) << "the lines wait for the batch's end";
    arbre_->EndUpdate();
    EXPECT_EQ(b, arbre_->NumeroNoeudCourant());
    EXPECT_EQ(4, arbre_->LigneDuNoeud(b));
    EXPECT_EQ(4, Grille().RowCount());
    EXPECT_EQ(std::vector<Cardinal>{4}, arbre_->GetTableauSelection());
}

// The grid's expand button expands a node and tells OnNodeExpanded; a node that may have
// children gets them from OnNodeExpanding, and without any it stays collapsed; with
// LockButtons the button is drawn but does not react.
TEST_F(ArbreListe, BoutonDeDeploiementEtEnfantsALaDemande) {
    Montrer();
    const uint32_t a = Ajouter(0, u"A");
    Ajouter(a, u"A1");
    TypeTreeNode differe = TypeTreeNode::DefaultTreeNode(u"Différé", nullptr);
    differe.HasChildren = true;
    const uint32_t d = arbre_->AjouterNoeud(0, differe);
    EXPECT_EQ(std::vector<uint32_t>{0}, arbre_->GetNumerosFils(d)) << "children to come";
    std::vector<uint32_t> deployes, replies;
    arbre_->OnNodeExpanded = [&](TObject*, uint32_t N, const TypeTreeNode&) {
        deployes.push_back(N);
    };
    arbre_->OnNodeCollapsed = [&](TObject*, uint32_t N, const TypeTreeNode&) {
        replies.push_back(N);
    };
    bool charger = false;
    arbre_->OnNodeExpanding = [&](TObject*, uint32_t N, const TypeTreeNode&, bool&) {
        if (N == d && charger) Ajouter(d, u"Chargé");
    };

    Clic(PointBouton(a));
    EXPECT_TRUE(arbre_->GetNoeud(a).EstDeploye);
    EXPECT_EQ(std::vector<uint32_t>{a}, deployes);
    Clic(PointBouton(a));
    EXPECT_FALSE(arbre_->GetNoeud(a).EstDeploye);
    EXPECT_EQ(std::vector<uint32_t>{a}, replies);

    Clic(PointBouton(d));
    EXPECT_FALSE(arbre_->GetNoeud(d).EstDeploye) << "no child came";
    charger = true;
    Clic(PointBouton(d));
    EXPECT_TRUE(arbre_->GetNoeud(d).EstDeploye);
    EXPECT_EQ(1u, arbre_->GetNumerosFils(d).size());

    arbre_->SetLockButtons(true);
    Clic(PointBouton(a));
    EXPECT_FALSE(arbre_->GetNoeud(a).EstDeploye);
}

// Deleting the selected nodes takes their descendants (all told to OnNodeDeleting); the only
// child of an expanded node leaves it collapsed unless OnNodeCollapsing refuses; a refused
// deletion keeps the tree and selects the current node again.
TEST_F(ArbreListe, SuppressionDesNoeudsSelectionnes) {
    const struct {
        const char* Nom;
        bool Accepter;
        bool AccepterRepli;
        bool Supprime;
        bool PereDeploye;
    } cas[] = {
        {"accepted", true, true, true, false},
        {"collapse refused", true, false, true, true},
        {"refused", false, true, false, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        arbre_->Vider();
        const uint32_t p = Ajouter(0, u"P");
        const uint32_t f = Ajouter(p, u"F");
        const uint32_t pf = Ajouter(f, u"PF");
        arbre_->DeployerNoeud(p, true);
        std::vector<uint32_t> annonces;
        arbre_->OnNodeDeleting = [&](TObject*, const std::vector<uint32_t>& N, bool& A) {
            annonces = N;
            A = c.Accepter;
        };
        arbre_->OnNodeCollapsing = [&](TObject*, uint32_t, const TypeTreeNode&, bool& A) {
            A = c.AccepterRepli;
        };
        arbre_->SelectionnerNoeud(f);
        changements_.clear();
        arbre_->SurSuppression(arbre_);
        std::sort(annonces.begin(), annonces.end());
        EXPECT_EQ((std::vector<uint32_t>{f, pf}), annonces);
        TypeTreeNode n;
        EXPECT_EQ(!c.Supprime, arbre_->TryGetNoeud(f, n));
        EXPECT_EQ(!c.Supprime, arbre_->TryGetNoeud(pf, n));
        EXPECT_EQ(c.PereDeploye, arbre_->GetNoeud(p).EstDeploye);
        if (c.Supprime) {
            EXPECT_EQ(0, arbre_->GetNombreSelections());
            EXPECT_TRUE(changements_.empty());
        } else {
            EXPECT_EQ(f, arbre_->NumeroNoeudCourant());
            ASSERT_EQ(1u, changements_.size());
            EXPECT_EQ(f, changements_[0].Numero);
        }
        arbre_->OnNodeCollapsing = nullptr;
        arbre_->OnNodeDeleting = nullptr;
    }
}

// The check-box rules as the tree's user meets them: each case builds a small tree, toggles
// nodes as a user would, and reads every node's check and enabled state after.
TEST_F(ArbreListe, CascadesDesCoches) {
    using TNoeuds = std::map<std::string, uint32_t>;
    struct TEtat {
        std::string Nom;
        bool Coche;
        bool Actif;
    };
    const struct {
        const char* Nom;
        std::function<TNoeuds()> Construire;
        std::vector<std::string> Bascules;
        int Fins; // OnEndOfCheckConstraints: once per toggle of an enabled node
        std::vector<TEtat> Attendu;
    } cas[] = {
        {"sibling radios keep exactly one",
         [this] {
             const uint32_t p = Ajouter(0, u"P");
             return TNoeuds{{"r1", AjouterCoche(p, u"r1", ncRadio, true)},
                            {"r2", AjouterCoche(p, u"r2", ncRadio)},
                            {"r3", AjouterCoche(p, u"r3", ncRadio)}};
         },
         {"r2", "r2"},
         2,
         {{"r1", false, true}, {"r2", true, true}, {"r3", false, true}}},
        {"a linked parent follows its children",
         [this] {
             const uint32_t p = AjouterCoche(0, u"P", ncCheck, false, {ccCheckedLink});
             return TNoeuds{{"p", p},
                            {"c1", AjouterCoche(p, u"c1", ncCheck)},
                            {"c2", AjouterCoche(p, u"c2", ncCheck)}};
         },
         {"c1"},
         1,
         {{"p", true, true}, {"c1", true, true}, {"c2", false, true}}},
        {"a linked parent unchecked when none is",
         [this] {
             const uint32_t p = AjouterCoche(0, u"P", ncCheck, false, {ccCheckedLink});
             return TNoeuds{{"p", p}, {"c1", AjouterCoche(p, u"c1", ncCheck)}};
         },
         {"c1", "c1"},
         2,
         {{"p", false, true}, {"c1", false, true}}},
        {"a linked parent spreads to its children",
         [this] {
             const uint32_t p = AjouterCoche(0, u"P", ncCheck, false, {ccCheckedLink});
             return TNoeuds{{"p", p},
                            {"c1", AjouterCoche(p, u"c1", ncCheck)},
                            {"c2", AjouterCoche(p, u"c2", ncCheck)}};
         },
         {"p"},
         1,
         {{"p", true, true}, {"c1", true, true}, {"c2", true, true}}},
        {"disable cascade: children enabled while checked",
         [this] {
             const uint32_t p = AjouterCoche(0, u"P", ncCheck, false, {ccDisableCascade});
             return TNoeuds{{"p", p}, {"c", AjouterCoche(p, u"c", ncCheck)}};
         },
         {"p", "c"},
         2,
         {{"p", true, true}, {"c", true, true}}},
        {"disable cascade: a child added under an unchecked parent is disabled",
         [this] {
             const uint32_t p = AjouterCoche(0, u"P", ncCheck, false, {ccDisableCascade});
             return TNoeuds{{"p", p}, {"c", AjouterCoche(p, u"c", ncCheck)}};
         },
         {"c"},
         0,
         {{"p", false, true}, {"c", false, false}}},
        {"a group keeps one checked",
         [this] {
             const uint32_t p = Ajouter(0, u"P");
             return TNoeuds{{"g1", AjouterCoche(p, u"g1", ncCheck, true, {}, 0)},
                            {"g2", AjouterCoche(p, u"g2", ncCheck, false, {}, 0)}};
         },
         {"g1"},
         1,
         {{"g1", true, true}, {"g2", false, true}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        arbre_->Vider();
        const TNoeuds noeuds = c.Construire();
        int fins = 0;
        arbre_->OnEndOfCheckConstraints = [&](TObject*) { ++fins; };
        for (const std::string& b : c.Bascules)
            arbre_->InverserCoche(noeuds.at(b));
        EXPECT_EQ(c.Fins, fins);
        for (const TEtat& e : c.Attendu) {
            const TypeTreeNode n = arbre_->GetNoeud(noeuds.at(e.Nom));
            EXPECT_EQ(e.Coche, n.Checked) << e.Nom;
            EXPECT_EQ(e.Actif, n.Enabled) << e.Nom;
        }
        arbre_->OnEndOfCheckConstraints = nullptr;
    }
}

// Space toggles the first selected node's check without asking OnNodeChecking, and changes
// nothing on a disabled node or on one without a check box; F2 and the keypad "+" need
// their settings.
TEST_F(ArbreListe, Touches) {
    const uint32_t c = AjouterCoche(0, u"Coche", ncCheck);
    TypeTreeNode inactif = TypeTreeNode::DefaultTreeNode(u"Inactif", nullptr);
    inactif.SetCheckOpts(false, ncCheck, {}, -1);
    inactif.Enabled = false;
    const uint32_t i = arbre_->AjouterNoeud(0, inactif);
    const uint32_t s = Ajouter(0, u"Sans");
    int demandes = 0, signales = 0;
    arbre_->OnNodeChecking = [&](TObject*, uint32_t, const TypeTreeNode&, bool&) { ++demandes; };
    arbre_->OnNodeChecked = [&](TObject*, uint32_t, const TypeTreeNode&, TypeCheckContext) {
        ++signales;
    };
    Montrer();
    const auto touche = [this](Qt::Key AKey, Qt::KeyboardModifiers AMod = Qt::NoModifier) {
        QTest::keyClick(Grille().Widget(), AKey, AMod);
    };
    arbre_->SelectionnerNoeud(c);
    touche(Qt::Key_Space);
    EXPECT_TRUE(arbre_->GetNoeud(c).Checked);
    EXPECT_EQ(0, demandes);
    EXPECT_EQ(1, signales);
    for (const uint32_t n : {i, s}) {
        arbre_->SelectionnerNoeud(n);
        touche(Qt::Key_Space);
        EXPECT_FALSE(arbre_->GetNoeud(n).Checked);
    }
    EXPECT_EQ(1, signales);

    int plus = 0;
    arbre_->OnBoutonPlusClick = [&](TObject*) { ++plus; };
    touche(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(0, plus) << "creation not allowed";
    arbre_->SetActiverCreation(true);
    touche(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(1, plus);
}

// A click on a node's check box asks OnNodeChecking first; a click elsewhere on the line
// selects it with OnNodeChange.
TEST_F(ArbreListe, ClicsSurUneLigne) {
    Montrer();
    const uint32_t a = Ajouter(0, u"A");
    const uint32_t c = AjouterCoche(0, u"Coché", ncCheck);
    bool accepter = false;
    int demandes = 0;
    arbre_->OnNodeChecking = [&](TObject*, uint32_t N, const TypeTreeNode&, bool& AAccept) {
        EXPECT_EQ(c, N);
        ++demandes;
        AAccept = accepter;
    };
    const TRect coche = arbre_->RectCoche(c);
    ASSERT_FALSE(IsRectEmpty(coche));
    EXPECT_TRUE(IsRectEmpty(arbre_->RectCoche(a))) << "no check box";
    Clic(Milieu(coche));
    EXPECT_EQ(1, demandes);
    EXPECT_FALSE(arbre_->GetNoeud(c).Checked);
    accepter = true;
    Clic(Milieu(coche));
    EXPECT_TRUE(arbre_->GetNoeud(c).Checked);

    changements_.clear();
    const TRect ligne = Grille().CellRect(0, Row(a));
    Clic({ligne.Right - 20, (ligne.Top + ligne.Bottom) / 2});
    ASSERT_EQ(1u, changements_.size());
    EXPECT_EQ(a, changements_[0].Numero);
}

// OnNodeChanging decides, line by line, whether a node can be selected.
TEST_F(ArbreListe, NoeudNonSelectionnable) {
    Montrer();
    const uint32_t a = Ajouter(0, u"A");
    const uint32_t b = Ajouter(0, u"Interdit");
    arbre_->OnNodeChanging = [](TObject*, uint32_t, const TypeTreeNode& N, bool& A) {
        A = N.Caption != u"Interdit";
    };
    const auto clic = [this](uint32_t N) {
        const TRect r = Grille().CellRect(0, Row(N));
        Clic({r.Right - 10, (r.Top + r.Bottom) / 2});
    };
    clic(a);
    EXPECT_EQ(std::vector<uint32_t>{a}, arbre_->GetNumerosSelectionnes());
    clic(b);
    EXPECT_EQ(std::vector<uint32_t>{a}, arbre_->GetNumerosSelectionnes());
}

// Up and down move the only selected node past its sibling, after OnNodeUpDown; the arrows'
// states follow the node's place.
TEST_F(ArbreListe, FlechesDeplacentParmiLesFreres) {
    const uint32_t p = Ajouter(0, u"P");
    const uint32_t a = Ajouter(p, u"A");
    const uint32_t b = Ajouter(p, u"B");
    arbre_->DeployerNoeud(p, false);
    arbre_->SelectionnerNoeud(a);
    bool bas = false, haut = true;
    bool accepter = false;
    std::vector<std::pair<uint32_t, uint32_t>> demandes;
    arbre_->OnNodeUpDown = [&](TObject*, const TypeNodeInfo& O, const TypeNodeInfo& D, bool& A) {
        demandes.push_back({O.Numero, D.Numero});
        EXPECT_EQ(0, O.Index);
        EXPECT_EQ(1, O.AbsoluteIndex);
        A = accepter;
    };
    arbre_->OnBoutonFlecheClick = nullptr;
    arbre_->SetAvecBoutonsFleches(true);
    TKtTreeviewListe& t = *arbre_;
    struct TAcces : TKtTreeviewListe {
        static bool Etat(TKtTreeviewListe& T, bool& B, bool& H) {
            return (T.*(&TAcces::DoUpdateEtatBoutonsFleches))(B, H);
        }
        static void Clic(TKtTreeviewListe& T, int32_t ATag) {
            (T.*(&TAcces::DoBoutonFlecheClick))(ATag);
        }
    };
    ASSERT_TRUE(TAcces::Etat(t, bas, haut));
    EXPECT_TRUE(bas);
    EXPECT_FALSE(haut) << "the first child cannot go up";
    TAcces::Clic(t, 1);
    EXPECT_EQ((std::vector<uint32_t>{a, b}), arbre_->GetNumerosFils(p)) << "refused";
    accepter = true;
    TAcces::Clic(t, 1);
    EXPECT_EQ((std::vector<uint32_t>{b, a}), arbre_->GetNumerosFils(p));
    EXPECT_EQ(3, arbre_->LigneDuNoeud(a));
    EXPECT_EQ(std::vector<Cardinal>{3}, arbre_->GetTableauSelection()) << "the node's new line";
    EXPECT_EQ(2u, demandes.size());
}

// The added buttons come after the shown internal ones of the top group and before the
// export button; a click runs the button's handler; the tree's buttons follow its lines and
// selection.
TEST_F(ArbreListe, BoutonsDeLaBarreVerticale) {
    EXPECT_TRUE(arbre_->AvecBoutonDeploiement()) << "the tree shows its expand button";
    arbre_->SetAvecBouton(bRecherche, true);
    arbre_->SetAvecBouton(bExport, true);
    TKtSkinListeBoutonImage* un = arbre_->AjouterBoutonAscenseur(true, 5);
    TKtSkinListeBoutonImage* zero = arbre_->AjouterBoutonAscenseur(true, 0);
    const auto boutons = arbre_->AscenseurV()->BoutonsAffiches();
    ASSERT_EQ(5u, boutons.size());
    EXPECT_EQ(arbre_->GetBoutonInterne(bRecherche), boutons[0]);
    EXPECT_EQ(arbre_->GetBoutonInterne(bDeploiement), boutons[1]);
    EXPECT_EQ(zero, boutons[2]);
    EXPECT_EQ(un, boutons[3]);
    EXPECT_EQ(arbre_->GetBoutonInterne(bExport), boutons[4]);

    arbre_->SetActiverSuppression(true);
    arbre_->SetActiverEdition(true);
    EXPECT_TRUE(arbre_->OrmelOptions().Contient(AvecSuppression));
    EXPECT_TRUE(arbre_->OrmelOptions().Contient(AvecModification));
    arbre_->EndUpdate();
    EXPECT_FALSE(arbre_->GetBoutonInterne(bPoubelle)->Enabled());
    EXPECT_FALSE(arbre_->GetBoutonInterne(bCrayon)->Enabled());
    EXPECT_FALSE(arbre_->GetBoutonInterne(bDeploiement)->Enabled()) << "no line";
    const uint32_t a = Ajouter(0, u"A");
    arbre_->SelectionnerNoeud(a);
    arbre_->EndUpdate();
    EXPECT_TRUE(arbre_->GetBoutonInterne(bPoubelle)->Enabled());
    EXPECT_TRUE(arbre_->GetBoutonInterne(bCrayon)->Enabled());
    EXPECT_TRUE(arbre_->GetBoutonInterne(bDeploiement)->Enabled());
    arbre_->SurRequeteSuppression = [](TObject*, TListCoord) { return false; };
    arbre_->EndUpdate();
    EXPECT_FALSE(arbre_->GetBoutonInterne(bPoubelle)->Enabled()) << "the request refuses";
}

// The "+" button without a selection adds a first top-level node and, the editor not
// opening (no editing allowed), deletes it again without asking the owner.
TEST_F(ArbreListe, CreationSansEditeurRetireLeNoeud) {
    const uint32_t a = Ajouter(0, u"A");
    int demandes = 0;
    arbre_->OnNodeDeleting = [&](TObject*, const std::vector<uint32_t>&, bool&) { ++demandes; };
    arbre_->SelectionnerNoeud(a);
    arbre_->OnBoutonPlusClick(arbre_);
    EXPECT_EQ(1, arbre_->NombreNoeuds());
    EXPECT_EQ(0, demandes);
    EXPECT_EQ(std::vector<uint32_t>{a}, arbre_->GetNumerosSelectionnes());
}

// F2 opens the in-place editor with the caption OnNodeEditing leaves; the validated text
// becomes the caption and OnNodeEdited follows. A refusal, or a disabled node, opens none.
TEST_F(ArbreListe, EditionDUneLegende) {
    Montrer();
    arbre_->SetActiverEdition(true);
    const uint32_t a = Ajouter(0, u"Avant");
    TypeTreeNode inactif = TypeTreeNode::DefaultTreeNode(u"Inactif", nullptr);
    inactif.Enabled = false;
    const uint32_t i = arbre_->AjouterNoeud(0, inactif);
    bool accepter = true;
    std::vector<String> proposes, edites;
    arbre_->OnNodeEditing = [&](TObject*, uint32_t, const TypeTreeNode&, String& T, bool& A) {
        proposes.push_back(T);
        T += u" !";
        A = accepter;
    };
    arbre_->OnNodeEdited = [&](TObject*, uint32_t N, const TypeTreeNode& A) {
        EXPECT_EQ(a, N);
        edites.push_back(A.Caption);
    };
    // Played once the editor's nested loop runs: what it shows, then a new text and Enter.
    String montre;
    int saisies = 0;
    app_->OnIdle = [&](TObject*, bool& ADone) {
        const auto& champ = I_Saisies::GestionSaisieEnCours().ControleDynamiqueSaisie;
        TWinControl* c = champ ? FindControl(champ->GetHandleSaisie()) : nullptr;
        if (!c || !c->Visible() || I_Saisies::EtatSaisie != esInit) return;
        ++saisies;
        montre = static_cast<TCustomEdit*>(c)->Text();
        static_cast<TCustomEdit*>(c)->SelectAll();
        QTest::keyClicks(c->Widget(), "Renomme");
        QTest::keyClick(c->Widget(), Qt::Key_Return);
        ADone = false;
    };
    essais::TGardeBoucle garde;
    arbre_->SelectionnerNoeud(a);
    QTest::keyClick(Grille().Widget(), Qt::Key_F2);
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_EQ(1, saisies);
    EXPECT_EQ(u"Avant !", montre);
    EXPECT_EQ(std::vector<String>{u"Avant"}, proposes);
    EXPECT_EQ(u"Renomme", arbre_->GetNoeud(a).Caption);
    EXPECT_EQ(std::vector<String>{u"Renomme"}, edites);

    accepter = false;
    QTest::keyClick(Grille().Widget(), Qt::Key_F2);
    EXPECT_EQ(1, saisies) << "refused: no editor";
    arbre_->SelectionnerNoeud(i);
    QTest::keyClick(Grille().Widget(), Qt::Key_F2);
    EXPECT_EQ(2u, proposes.size()) << "a disabled node is not asked for";
    app_->OnIdle = nullptr;
}

// Variable heights follow each node's number of text lines, inside the table's batches too,
// and go back to the default when turned off; the path row is one fixed row more.
TEST_F(ArbreListe, HauteursEtLigneDuChemin) {
    const int32_t h = Grille().DefaultRowHeight();
    EXPECT_EQ(16, h);
    const uint32_t a = Ajouter(0, u"A");
    TypeTreeNode n = TypeTreeNode::DefaultTreeNode(u"Deux lignes", nullptr);
    n.NombreLignes = 2;
    const uint32_t b = arbre_->AjouterNoeud(0, n);
    arbre_->SetVariableRowHeight(true);
    EXPECT_EQ(h, Grille().GetRowHeight(Row(a)));
    EXPECT_EQ(2 * h, Grille().GetRowHeight(Row(b)));
    ASSERT_TRUE(arbre_->BeginUpdate());
    n.NombreLignes = 3;
    const uint32_t c = arbre_->AjouterNoeud(a, n);
    arbre_->DeployerNoeud(a, false);
    arbre_->EndUpdate();
    EXPECT_FALSE(arbre_->Table()->EstEnMiseAJour()) << "no batch left open";
    EXPECT_EQ(3 * h, Grille().GetRowHeight(Row(c)));
    EXPECT_EQ(2 * h, Grille().GetRowHeight(Row(b)));
    arbre_->SetVariableRowHeight(false);
    EXPECT_EQ(h, Grille().GetRowHeight(Row(b)));

    arbre_->SetShowNodePath(true);
    EXPECT_EQ(1, Grille().FixedRows());
    EXPECT_EQ(4, Grille().RowCount());
    EXPECT_EQ(h, Grille().GetRowHeight(0));
    EXPECT_EQ(a, arbre_->Liste()->NumeroDeLigne(1)) << "the lines start below the path row";
    arbre_->SetShowNodePath(false);
    EXPECT_EQ(0, Grille().FixedRows());
    EXPECT_EQ(3, Grille().RowCount());
}

// The hint of a line is its node's caption (an HTML node's text) as OnNodeAccederHint
// leaves it.
TEST_F(ArbreListe, BullesDesNoeuds) {
    const uint32_t a = Ajouter(0, u"Nœud");
    const uint32_t h =
        arbre_->AjouterNoeud(0, TypeTreeNode::DefaultHtmlTreeNode(u"<b>Gras</b>", nullptr));
    EXPECT_EQ(u"Nœud", arbre_->TexteBulleNoeud(a));
    EXPECT_EQ(u"Gras", arbre_->TexteBulleNoeud(h));
    arbre_->SetOnNodeAccederHint([&](TObject*, uint32_t N, const TypeTreeNode&, String& T) {
        if (N == a) T += u" !";
    });
    ASSERT_TRUE(arbre_->SurAccederHint);
    int32_t largeur = 0;
    EXPECT_EQ(u"Nœud !", arbre_->SurAccederHint(arbre_, 0, 1, u"0", largeur));
    EXPECT_EQ(u"Gras", arbre_->SurAccederHint(arbre_, 0, 2, u"0", largeur));
}

// The path: parts from the top-level ancestor down, joined by "\"; too wide, every ancestor
// part over 12 characters is cut to 9 plus "...", the node's own part stays whole.
TEST(CheminNoeud, RegleDeCoupe) {
    const auto longueur = [](const String& S) { return int32_t(S.size()); };
    const std::vector<String> parties = {u"Établissements", u"Douze carac.", u"Serveur principal"};
    const struct {
        int32_t Largeur;
        const char16_t* Attendu;
    } cas[] = {
        {100, u"Établissements\\Douze carac.\\Serveur principal"},
        {45, u"Établissements\\Douze carac.\\Serveur principal"},
        {44, u"Établisse...\\Douze carac.\\Serveur principal"},
        {1, u"Établisse...\\Douze carac.\\Serveur principal"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(String(c.Attendu), TKtTreeviewListe::CheminNoeud(parties, c.Largeur, longueur))
            << c.Largeur;
    EXPECT_EQ(u"Seul nœud bien trop long",
              TKtTreeviewListe::CheminNoeud({u"Seul nœud bien trop long"}, 1, longueur));
    EXPECT_EQ(u"", TKtTreeviewListe::CheminNoeud({}, 1, longueur));
}

// Each part is a caption (an HTML caption's text) cut before its first line break and
// trimmed.
TEST_F(ArbreListe, PartiesDuChemin) {
    const uint32_t a = Ajouter(0, u"  Haut  ");
    const uint32_t b =
        arbre_->AjouterNoeud(a, TypeTreeNode::DefaultHtmlTreeNode(u"<i>Milieu</i>", nullptr));
    const uint32_t c = Ajouter(b, u" Bas\r\nsuite");
    EXPECT_EQ((std::vector<String>{u"Haut", u"Milieu", u"Bas"}), arbre_->PartiesChemin(c));
    EXPECT_EQ(std::vector<String>{u"Haut"}, arbre_->PartiesChemin(a));
    EXPECT_TRUE(arbre_->PartiesChemin(999).empty());
}

} // namespace
