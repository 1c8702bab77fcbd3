// What the tree list paints: its dotted level lines read off a recording canvas (a small
// tree whole, then a deep node scrolled to the top), the node lines' pixels (check box,
// caption, the counts), and a capture of a tree with check boxes, glyphs and level lines.

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "lists/selection/InfoColonneTreeList.h"
#include "platform/vcl/Images.h"
#include "tests/lists/selection/ArbreListeEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"

#include <QImage>

#include <algorithm>
#include <map>
#include <set>

namespace {

class ArbreListePeinture : public ArbreListeEssai {
protected:
    // The x of the level lines of level L: through the middle of that level's buttons.
    int32_t X(int32_t L) {
        TypeInfoCumul cumul = TypeInfoCumul::CreateLevel(false, L, L + 1, dcLigneCustom);
        return Grille().CellRect(0, Grille().TopLeft().Y).Left + Grille().DebutCumul(cumul, true) +
               Grille().TailleFlecheCumul(true) / 2;
    }
    // The pixels the level lines set, by column, and their colours.
    void Relever(std::map<int32_t, std::set<int32_t>>& AColonnes, std::set<TColor>& ACouleurs) {
        essais::TCanevasEnregistreur canevas;
        canevas.Pen()->SetColor(clRed);
        arbre_->DessinerLignesNiveaux(canevas);
        for (const essais::TPrimitive* p : canevas.Avec("SetPixel")) {
            AColonnes[int32_t(p->Arguments[0])].insert(int32_t(p->Arguments[1]));
            ACouleurs.insert(TColor(p->Arguments[2]));
        }
        EXPECT_EQ(clRed, canevas.Pen()->Color()) << "the pen colour comes back";
    }
    static std::set<int32_t> Pas2(int32_t ADebut, int32_t AFin) {
        std::set<int32_t> s;
        for (int32_t y = ADebut; y <= AFin; y += 2)
            s.insert(y);
        return s;
    }
    // Each cell painted again on the recording canvas, as the paint pass hands it over; the
    // texts written, by text.
    std::map<String, const essais::TPrimitive*> Peindre(essais::TCanevasEnregistreur& ACanevas) {
        Grille().PeindreBitmap();
        Grille().ConstruireStructPaint();
        TypeStructPaint& structure = Grille().StructPaint();
        Grille().SetCanvasSubstitut(&ACanevas);
        for (int32_t l = 0; l < structure.FNbRowsVisible; ++l)
            for (int32_t j = 0; j < structure.FNBColsVisible; ++j) {
                TMetaInfosCell& m = structure.FMatricesInfosCells[size_t(l)][size_t(j)];
                if (m.FInitialized && m.FPositionCell.X >= 0)
                    Grille().DessinerMetaCellule(structure.FDrawInfo, m);
            }
        Grille().SetCanvasSubstitut(nullptr);
        std::map<String, const essais::TPrimitive*> textes;
        for (const essais::TPrimitive* t : ACanevas.Textes())
            textes[t->Texte] = t;
        return textes;
    }
    int32_t Milieu(int32_t ARow) {
        const TRect r = Grille().CellRect(0, ARow);
        return (r.Top + r.Bottom) / 2;
    }
};

// A    ├ A1   │ └ A1a   └ A2   B: each level's vertical line joins a parent's children,
// from the first child's top (the first row's middle for the first data row) to the last
// child's middle; a grey stub of each node's level goes right from its line.
TEST_F(ArbreListePeinture, LignesDeNiveauxDUnPetitArbre) {
    Montrer();
    const uint32_t a = Ajouter(0, u"A");
    const uint32_t a1 = Ajouter(a, u"A1");
    Ajouter(a1, u"A1a");
    Ajouter(a, u"A2");
    Ajouter(0, u"B");
    arbre_->DeployerNoeud(a, true);
    ASSERT_EQ(5, arbre_->NombreLignesAffichees());
    std::map<int32_t, std::set<int32_t>> colonnes;
    std::set<TColor> couleurs;
    Relever(colonnes, couleurs);
    const int32_t h = Grille().DefaultRowHeight();
    ASSERT_EQ(0, Grille().CellRect(0, 0).Top);
    EXPECT_EQ(Pas2(Milieu(0), Milieu(4)), colonnes[X(1)]) << "level 1: first to last row";
    EXPECT_EQ(Pas2(h, Milieu(3)), colonnes[X(2)]) << "A's children: rows 1 to 3";
    EXPECT_EQ(Pas2(2 * h, Milieu(2)), colonnes[X(3)]) << "A1's child: row 2";
    // The stubs: at each row's middle, from x(L) + 2 to x(L) + W - 1.
    const int32_t W = Grille().TailleFlecheCumul(true);
    const struct { int32_t Row, Niveau; } amorces[] = {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {4, 1}};
    for (const auto& s : amorces)
        for (int32_t x = X(s.Niveau) + 2; x <= X(s.Niveau) + W - 1; x += 2)
            EXPECT_EQ(1u, colonnes[x].count(Milieu(s.Row))) << s.Row << " " << x;
    EXPECT_EQ(std::set<TColor>{clGray}, couleurs);

    arbre_->SetShowLines(false);
    colonnes.clear();
    Relever(colonnes, couleurs);
    EXPECT_TRUE(colonnes.empty());
}

// A deep node scrolled to the first visible row still shows the vertical lines of all its
// levels from the top of the list; its own level's line runs on below the area to the last
// child of its parent, so it reaches the bottom.
TEST_F(ArbreListePeinture, NoeudProfondEnHautDeLaListe) {
    Montrer();
    const uint32_t r = Ajouter(0, u"R");
    const uint32_t c = Ajouter(r, u"C");
    const uint32_t d = Ajouter(c, u"D");
    for (int i = 0; i < 30; ++i)
        Ajouter(d, u"d" + IntToStr(i));
    Ajouter(c, u"Après");
    Ajouter(0, u"Fin");
    arbre_->DeployerNoeud(r, true);
    Grille().SetTopRow(10);
    ASSERT_EQ(4, arbre_->GetNoeud(arbre_->NumeroALaLigne(11)).Level);
    std::map<int32_t, std::set<int32_t>> colonnes;
    std::set<TColor> couleurs;
    Relever(colonnes, couleurs);
    const int32_t haut = Grille().CellRect(0, 10).Top;
    for (int32_t niveau = 1; niveau <= 4; ++niveau) {
        SCOPED_TRACE(niveau);
        ASSERT_FALSE(colonnes[X(niveau)].empty());
        EXPECT_LE(*colonnes[X(niveau)].begin(), haut + 1) << "from the top";
    }
    EXPECT_GE(*colonnes[X(4)].rbegin(), Grille().ClientHeight() - 2) << "down to the bottom";
}

// A node line: the check box after the expand button, the caption in its colour (the
// standard text colour for 0), the checked/checkable count in the secondary colour; a node
// aligned as a check box starts its caption where its checkable sibling's does.
TEST_F(ArbreListePeinture, LigneDUnNoeud) {
    Montrer();
    const uint32_t p = AjouterCoche(0, u"Parent", ncCheck, true);
    AjouterCoche(p, u"Un", ncCheck, true);
    AjouterCoche(p, u"Deux", ncCheck);
    TypeTreeNode aligne = TypeTreeNode::DefaultTreeNode(u"Aligné", nullptr);
    aligne.AlignAsCheckType = ncCheck;
    arbre_->AjouterNoeud(p, aligne);
    arbre_->DeployerNoeud(p, false);
    arbre_->SetShowCheckCount(true);
    arbre_->SetShowChildCount(true);
    essais::TCanevasEnregistreur canevas(Grille().Bitmap()->Canvas());
    const std::map<String, const essais::TPrimitive*> textes = Peindre(canevas);
    ASSERT_TRUE(textes.count(u"(1/2)")) << "one of the two checkable descendants is checked";
    EXPECT_FALSE(textes.count(u"(3)")) << "the check count wins over the child count";
    EXPECT_EQ(TColor(0x776E6B), textes.at(u"(1/2)")->Etat.CouleurPolice);
    ASSERT_TRUE(textes.count(u"Un") && textes.count(u"Aligné"));
    EXPECT_EQ(KtJeuxCouleurs::CouleurTexte(true), textes.at(u"Un")->Etat.CouleurPolice);
    EXPECT_EQ(textes.at(u"Un")->Arguments[0], textes.at(u"Aligné")->Arguments[0])
        << "aligned on the checkable sibling";
    EXPECT_GT(textes.at(u"Un")->Arguments[0], arbre_->RectCoche(arbre_->NumeroALaLigne(2)).Right);
}

// The child count: the direct children, a custom count instead, or the owner's cell, which
// right-aligned goes to the line's right less its width and three margins.
TEST_F(ArbreListePeinture, NombreDeFils) {
    Montrer();
    const uint32_t p = Ajouter(0, u"Parent");
    for (const char16_t* f : {u"Un", u"Deux", u"Trois"})
        Ajouter(p, f);
    TypeTreeNode n = TypeTreeNode::DefaultTreeNode(u"Compté", nullptr);
    n.HasCustomChildCount = true;
    n.CustomChildCount = 7;
    arbre_->AjouterNoeud(0, n);
    Ajouter(0, u"Feuille");
    arbre_->SetShowChildCount(true);
    {
        essais::TCanevasEnregistreur canevas(Grille().Bitmap()->Canvas());
        const auto textes = Peindre(canevas);
        EXPECT_TRUE(textes.count(u"(3)"));
        EXPECT_TRUE(textes.count(u"(7)")) << "the custom count";
        ASSERT_TRUE(textes.count(u"(3)"));
        EXPECT_EQ(TColor(0x776E6B), textes.at(u"(3)")->Etat.CouleurPolice);
        EXPECT_EQ((TFontStyles{fsBold, fsItalic}), textes.at(u"(3)")->Etat.StylePolice);
        EXPECT_EQ(2, std::count_if(
                         textes.begin(), textes.end(),
                         [](const auto& T) { return T.first.size() > 0 && T.first[0] == u'('; }))
            << "a leaf without a custom count shows none";
    }
    arbre_->OnNodeCountInfos = [](TObject*, Cardinal, const TypeTreeNode& N) {
        TypeInfosCell c;
        if (N.Caption == u"Parent") c.CreateStd(u"droite", taRightJustify, String());
        return c;
    };
    essais::TCanevasEnregistreur canevas(Grille().Bitmap()->Canvas());
    const auto textes = Peindre(canevas);
    ASSERT_TRUE(textes.count(u"droite"));
    EXPECT_FALSE(textes.count(u"(3)")) << "the owner's cell replaces the count";
    Grille().GetCanvas()->Font()->SetStyle({fsBold, fsItalic});
    const int32_t M = Grille().MargeCellule();
    const TRect ligne = Grille().CellRect(0, Row(p));
    EXPECT_EQ(ligne.Right - Grille().GetCanvas()->TextWidth(u"droite") - 3 * M,
              textes.at(u"droite")->Arguments[0]);
}

TEST_F(ArbreListePeinture, CaptureDUnArbre) {
    arbre_->Glyphes().resize(2);
    arbre_->Glyphes()[0].CreateBasic(C_icon_folder_close, KtJeuxCouleurs::CouleurOrange(false),
                                     efsNormal, rNormal);
    arbre_->Glyphes()[1].CreateBasic(C_icon_punition, KtJeuxCouleurs::CouleurBleue(false),
                                     efsNormal, rNormal);
    TypeTreeNode n = TypeTreeNode::DefaultTreeNode(u"Établissement", nullptr);
    n.LeftImageIndex = {0};
    const uint32_t a = arbre_->AjouterNoeud(0, n);
    n.Caption = u"Serveur de publication";
    n.SetCheckOpts(true, ncCheck, {}, -1);
    const uint32_t b = arbre_->AjouterNoeud(a, n);
    n.Caption = u"Site des familles";
    n.LeftImageIndex = {1};
    n.SetCheckOpts(false, ncCheck, {}, -1);
    arbre_->AjouterNoeud(b, n);
    arbre_->AjouterNoeud(b, TypeTreeNode::DefaultHtmlTreeNode(
                                u"<b>Site</b> <span style=\"color: red;\">élèves</span>", nullptr));
    n.Caption = u"Radio";
    n.LeftImageIndex = {};
    n.SetCheckOpts(true, ncRadio, {}, -1);
    arbre_->AjouterNoeud(a, n);
    n.Caption = u"Interrupteur";
    n.SetCheckOpts(true, ncToggle, {}, -1);
    n.FontColor = clRed;
    arbre_->AjouterNoeud(a, n);
    Ajouter(0, u"Autre");
    arbre_->DeployerNoeud(a, true);
    arbre_->SetShowCheckCount(true);
    arbre_->SetShowNodePath(true);
    arbre_->SelectionnerNoeud(b);
    Montrer();
    essais::CapturerEcran("arbre");
    EXPECT_EQ(7, arbre_->NombreLignesAffichees());
    const QImage image = Grille().Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto pixel = [&image](int32_t X, int32_t Y) {
        const QRgb p = image.pixel(X, Y);
        return TColor(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
    };
    // The level 1 line crosses the rows between the top-level buttons' middles in grey dots.
    int gris = 0;
    const TRect ligne = Grille().CellRect(0, Row(b));
    for (int32_t y = ligne.Top; y < ligne.Bottom; ++y)
        if (pixel(X(1), y) == clGray) ++gris;
    EXPECT_GE(gris, ligne.Height() / 2 - 1);
    const TRect autre = Grille().CellRect(0, Row(a));
    EXPECT_NE(pixel(autre.Right - 3, autre.Top + 2), pixel(ligne.Right - 3, ligne.Top + 2))
        << "the selected line stands out";
}

} // namespace
