// The grid's plain paint pass over a real display table: the pixels of titles, bands, lines,
// the selection with and without the focus, a searched word and the empty area, in both
// themes; the order of the painted cells with the owner's fixed right columns and bottom
// rows (a derived grid) on a recording canvas; and the grid in a window for the capture.

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/PeintureListe.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Images.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct TypeLignePeinte {
    Integer A;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLignePeinte, KT_AUCUN_ATTRIBUT, KT_CHAMP(A), KT_CHAMP(ChampTri))

namespace {

using TTablePeinte = TXiTableAffListe<TypeLignePeinte>;

// A column showing "<prefix><A>" of its line, with the band look.
class TColonneTexte : public TInfoColonne {
    KT_CLASSE(TColonneTexte, TInfoColonne)
public:
    TColonneTexte(const String& ANom, int32_t ALargeur, TTablePeinte* ATable, bool AEditable)
        : TInfoColonne(ANom, ALargeur, {}), FTable(ATable) {
        TitreLong = TitreCourt = ANom;
        SetEditable(AEditable);
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        const TypeLignePeinte* ligne = FTable->Contenu(ANumero);
        if (!ligne) return false;
        AInfosCell.CreateStd(Nom + IntToStr(ligne->A), taLeftJustify, {});
        AInfosCell.Alterne = true;
        return true;
    }
    bool GetFixedInfosCell(uint32_t, TypeFixedCellKind ACellKind, int32_t AIndex,
                           TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        AInfosCell.CreateStd(ACellKind == fckFixedBottomRow ? u"bas" + IntToStr(AIndex) : u"droite",
                             taLeftJustify, {});
        return true;
    }

private:
    TTablePeinte* FTable;
};

// A grid whose owner has fixed right columns and bottom rows.
class TGrillePeinte : public TKorvaListe {
    KT_CLASSE(TGrillePeinte, TKorvaListe)
public:
    TGrillePeinte() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}
    std::vector<int32_t> Droite;
    std::vector<int32_t> Bas;
    TAbstractInfoColonne* ColonneDroite = nullptr;
    bool Focus = false;

    int32_t NombreFixedRightCols() override { return int32_t(Droite.size()); }
    int32_t LargeurFixedRightCol(int32_t I) override { return Droite[size_t(I)]; }
    TAbstractInfoColonne* InfoColonneFixedRightCol(int32_t) override { return ColonneDroite; }
    int32_t NombreFixedBottomRows() override { return int32_t(Bas.size()); }
    int32_t GetHauteurFixedBottomRow(int32_t I) override { return Bas[size_t(I)]; }
    bool SelectionActive() const override { return Focus; }
    bool Coin = false;
    bool FixedRightColSurBas(int32_t) override { return Coin; }
    // The owner's search panel, shown while it has a text.
    String Recherche;
    bool RechercheVisible() const override { return !Recherche.empty(); }
    String TexteRecherchePanneau() const override { return Recherche; }
};

constexpr int32_t kHauteurLigne = 20;

// Hands each cell to the grid and notes the walk's notifications.
class TPeintreEssai final : public IPeintreMatrice {
public:
    explicit TPeintreEssai(TKorvaListe& AGrille) : FGrille(AGrille) {}
    void DessinerContenu(TMetaInfosCell& ACellule) override {
        FGrille.DessinerMetaCellule(FGrille.StructPaint().FDrawInfo, ACellule);
    }
    void PremiereLigneDonnees(const TListCoord& C) override { Noter("premiere", C); }
    void LigneDonneesSuivante(const TListCoord& C) override { Noter("suivante", C); }
    void FinLignesDonnees() override { Journal.push_back("fin"); }
    void FinCouche(int32_t ACouche) override {
        Journal.push_back("couche " + std::to_string(ACouche));
    }
    std::vector<std::string> Journal;

private:
    void Noter(const char* AQuoi, const TListCoord& C) {
        Journal.push_back(std::string(AQuoi) + " " + std::to_string(C.X) + "," +
                          std::to_string(C.Y));
    }
    TKorvaListe& FGrille;
};

class PeintureListeEssai : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        plateforme::CreerApplicationQt();
    }
    void TearDown() override {
        if (Grille) Grille->Free();
        Table.reset();
        Sombre(FAncien);
        TOptionsXiEssai::TearDown();
    }
    void Sombre(bool ASombre) { OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ASombre; }

    // A grid of ALignes lines over three columns (the first fixed, the last editable).
    void Creer(int32_t ALignes, int32_t ALargeur, int32_t AHauteur) {
        Table.reset(::Creer<TTablePeinte>());
        Table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        for (int32_t i = 1; i <= ALignes; ++i)
            Table->AjouterLigne(TypeLignePeinte{i, i});
        Grille = ::Creer<TGrillePeinte>();
        Grille->SetBounds(0, 0, ALargeur, AHauteur);
        Grille->SetDefaultRowHeight(kHauteurLigne);
        Grille->AjouterColonne(new TColonneTexte(u"f", 40, Table.get(), false));
        Grille->AjouterColonne(new TColonneTexte(u"a", 80, Table.get(), false));
        Grille->AjouterColonne(new TColonneTexte(u"b", 80, Table.get(), true));
        Grille->SetInterfaceur(Table->Interfaceur());
        Grille->SetRowCount(Grille->FixedRows() + ALignes);
        Grille->Peintres().AppliquerJeuCouleurs(KtJeuxCouleurs::JeuCouleursNeutre());
    }
    void Selectionner(std::initializer_list<Cardinal> ALignes) {
        TypeEnsemble<Cardinal> lignes;
        for (Cardinal l : ALignes)
            lignes.Ajouter(l);
        Grille->AjouterLignesSelection(lignes);
    }
    TColor Pixel(int32_t X, int32_t Y) const { return Grille->Bitmap()->Canvas()->Pixel(X, Y); }

    struct TLiberer {
        void operator()(TTablePeinte* T) const { T->Free(); }
    };
    std::unique_ptr<TTablePeinte, TLiberer> Table;
    TGrillePeinte* Grille = nullptr;
    bool FAncien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
};

// Columns: f [0, 40), a [41, 121), b [122, 202); rows of 20 with a line under each.
TEST_F(PeintureListeEssai, PixelsDansLesDeuxThemes) {
    for (const bool sombre : {false, true}) {
        for (const bool focus : {true, false}) {
            Sombre(sombre);
            Creer(3, 300, 150);
            Grille->Focus = focus;
            Selectionner({2});
            Grille->PeindreBitmap();
            const TPeintresCellules& p = Grille->Peintres();
            const std::string quoi =
                std::string(sombre ? "dark" : "light") + (focus ? " focused" : "");
            EXPECT_EQ(300, Grille->Bitmap()->Width());
            EXPECT_EQ(150, Grille->Bitmap()->Height());
            // Right ends of the cells, away from their texts.
            EXPECT_EQ(p.Couleur(TPeintresCellules::ccFondTitre), Pixel(200, 5)) << quoi;
            EXPECT_EQ(sombre ? 0x9C9C9C : 0xF8F8F8, Pixel(200, 25)) << quoi; // band 1
            EXPECT_EQ(focus ? 0xE47501 : 0x776E6B, Pixel(200, 46)) << quoi;  // selected
            EXPECT_EQ(sombre ? 0x9C9C9C : 0xF8F8F8, Pixel(200, 67)) << quoi;
            EXPECT_EQ(sombre ? 0x4B4B4B : 0xE2E2E2, Pixel(118, 25)) << quoi; // not editable
            // Lines between data cells, in the line colour.
            EXPECT_EQ(Grille->CouleurTrait(), Pixel(121, 30)) << quoi;
            EXPECT_EQ(Grille->CouleurTrait(), Pixel(190, 41)) << quoi;
            // Past the columns and below the rows, the background.
            EXPECT_EQ(Grille->CouleurFond(), Pixel(250, 30)) << quoi;
            EXPECT_EQ(Grille->CouleurFond(), Pixel(100, 120)) << quoi;
            // Some text was drawn in the first data cell of column a.
            bool texte = false;
            for (int32_t x = 41; x < 80 && !texte; ++x)
                for (int32_t y = 21; y < 41 && !texte; ++y)
                    texte = Pixel(x, y) != Pixel(118, 25);
            EXPECT_TRUE(texte) << quoi;
            Grille->Free();
            Grille = nullptr;
        }
    }
}

// A searched word of the owner's panel is highlighted behind its characters; without the panel
// there is none.
TEST_F(PeintureListeEssai, MotRecherche) {
    Sombre(false);
    Creer(3, 300, 100);
    // The panel's words, upper-cased and without diacritics, split at the spaces.
    Grille->Recherche = u" b2  é";
    Grille->PeindreBitmap();
    EXPECT_EQ((std::vector<String>{u"B2", u"E"}), Grille->Peintres().FMotsRecherches);
    int32_t surlignes = 0;
    for (int32_t x = 122; x < 202; ++x)
        for (int32_t y = 42; y < 62; ++y)
            surlignes += Pixel(x, y) == TPeintresCellules::CouleurSurlignage;
    EXPECT_GT(surlignes, 20);
    for (int32_t x = 122; x < 202; ++x)
        EXPECT_NE(TPeintresCellules::CouleurSurlignage, Pixel(x, 25)) << x;
    Grille->Recherche.clear();
    Grille->PeindreBitmap();
    EXPECT_TRUE(Grille->Peintres().FMotsRecherches.empty());
    for (int32_t x = 122; x < 202; ++x)
        EXPECT_NE(TPeintresCellules::CouleurSurlignage, Pixel(x, 50)) << x;
}

// The cells are painted line by line, left to right, then the fixed right cells of every
// line, then the fixed bottom rows; texts go through the cell painters.
TEST_F(PeintureListeEssai, OrdreDesCellulesSurUnCanevasEnregistreur) {
    Sombre(false);
    Creer(10, 300, 4 * 21 + 21);
    TColonneTexte droite(u"d", 30, Table.get(), false);
    Grille->ColonneDroite = &droite;
    Grille->Droite = {30};
    Grille->Bas = {kHauteurLigne};
    Selectionner({2});
    Grille->ConstruireStructPaint();
    TypeStructPaint& s = Grille->StructPaint();
    ASSERT_EQ(5, s.FNbRowsVisible); // title, three data lines, one bottom row
    ASSERT_EQ(4, s.FNBColsVisible);
    essais::TCanevasEnregistreur canevas;
    Grille->SetCanvasSubstitut(&canevas);
    TPeintreEssai peintre(*Grille);
    PeintureListe::PeindreMatrice(s, canevas, peintre);
    Grille->SetCanvasSubstitut(nullptr);
    // The owner follows the three data lines, and each layer ends after its cells.
    EXPECT_EQ((std::vector<std::string>{"premiere 0,1", "suivante 0,2", "suivante 0,3", "couche 0",
                                        "couche 1", "couche 2", "fin"}),
              peintre.Journal);
    std::vector<TRect> remplis;
    std::vector<TColor> couleurs;
    std::vector<String> textes;
    for (const essais::TPrimitive& p : canevas.Primitives()) {
        if (p.Nom == "FillRect") {
            const TRect r(int32_t(p.Arguments[0]), int32_t(p.Arguments[1]), int32_t(p.Arguments[2]),
                          int32_t(p.Arguments[3]));
            // A title painter fills its cell again with the same colour.
            if (!remplis.empty() && remplis.back() == r && couleurs.back() == p.Etat.CouleurPinceau)
                continue;
            remplis.push_back(r);
            couleurs.push_back(p.Etat.CouleurPinceau);
        }
        if ((p.Nom == "TextRect" || p.Nom == "TextOut") && !p.Texte.empty())
            textes.push_back(p.Texte);
    }
    std::vector<TRect> attendus;
    std::vector<TColor> fonds;
    const auto ajouter = [&](int32_t l, int32_t j) {
        attendus.push_back(s.FMatricesInfosCells[l][j].FCellRect);
        fonds.push_back(s.FMatricesInfosCells[l][j].FBrushColor);
    };
    for (int32_t l = 0; l < 4; ++l)
        for (int32_t j = 0; j < 3; ++j)
            ajouter(l, j);
    // No corner: the fixed right column does not span the bottom rows.
    for (int32_t l = 0; l < 4; ++l)
        ajouter(l, 3);
    EXPECT_FALSE(s.FMatricesInfosCells[4][3].FInitialized);
    for (int32_t j = 0; j < 3; ++j)
        ajouter(4, j);
    EXPECT_EQ(attendus, remplis);
    // Each cell on its own background, the selected line (2) on the unfocused colour.
    EXPECT_EQ(fonds, couleurs);
    EXPECT_EQ(0x776E6B, s.FMatricesInfosCells[2][2].FBrushColor);
    EXPECT_EQ(TRect(203, 0, 233, 20), s.FMatricesInfosCells[0][3].FCellRect);
    const auto a = [&](const char16_t* T) {
        return std::find(textes.begin(), textes.end(), String(T)) != textes.end();
    };
    EXPECT_TRUE(a(u"a") && a(u"b") && a(u"f1") && a(u"a1") && a(u"b3") && a(u"droite") &&
                a(u"bas0"));
    EXPECT_FALSE(a(u"a4"));
}

// The meta cell under a point, quadrant by quadrant: the corner of the fixed right columns and
// the fixed bottom rows is found on the bottom lines; a point outside its quadrant finds none.
TEST_F(PeintureListeEssai, MetaCelluleSousUnPointParQuadrant) {
    Sombre(false);
    Creer(10, 300, 4 * 21 + 21);
    TColonneTexte droite(u"d", 30, Table.get(), false);
    Grille->ColonneDroite = &droite;
    Grille->Droite = {30};
    Grille->Bas = {kHauteurLigne};
    Grille->Coin = true;
    Grille->PeindreBitmap();
    const TypeStructPaint& s = Grille->StructPaint();
    const TRect bas = s.FMatricesInfosCells[4][0].FCellRect;
    const TRect coin = s.FMatricesInfosCells[4][3].FCellRect;
    const TRect droiteDonnee = s.FMatricesInfosCells[2][3].FCellRect;
    struct Cas {
        TPoint Point;
        TypeCadran Cadran;
        const TMetaInfosCell* Attendue;
    };
    for (const Cas& c :
         {Cas{{10, 45}, cCentral, &s.FMatricesInfosCells[2][0]},
          Cas{{10, bas.Top + 2}, cBottom, &s.FMatricesInfosCells[4][0]},
          Cas{{coin.Left + 2, coin.Top + 2}, cFooter, &s.FMatricesInfosCells[4][3]},
          Cas{{droiteDonnee.Left + 2, droiteDonnee.Top + 2}, cRight, &s.FMatricesInfosCells[2][3]},
          Cas{{coin.Left + 2, coin.Top + 2}, cRight, nullptr},
          Cas{{10, bas.Top + 2}, cCentral, nullptr}})
        EXPECT_EQ(c.Attendue, Grille->MetaCelluleEnPoint(c.Point, c.Cadran))
            << c.Point.X << "," << c.Point.Y << " " << int(c.Cadran);
}

// The grid in a window, light and dark: 10 000 lines, the look a person checks under the
// capture script.
TEST_F(PeintureListeEssai, GrilleDansUneFenetre) {
    // Checking the indexes after each addition would make the table quadratic to fill.
    OptionsLibrairiesCourantes.xi.verifindexes = false;
    for (const bool sombre : {false, true}) {
        Sombre(sombre);
        Creer(10000, 460, 300);
        Selectionner({3, 4});
        TForm* fiche = ::Creer<TForm>(nullptr, CreateNew);
        fiche->SetBounds(40, 40, 480, 320);
        Grille->SetParent(fiche);
        Grille->SetBounds(10, 10, 460, 300);
        fiche->Show();
        Grille->PeindreBitmap();
        EXPECT_EQ(sombre ? 0x9C9C9C : 0xF8F8F8, Pixel(200, 25));
        EXPECT_EQ(10000 + Grille->FixedRows(), Grille->RowCount());
        essais::CapturerEcran(sombre ? "sombre" : "clair");
        Grille->SetParent(nullptr);
        fiche->Free();
        Grille->Free();
        Grille = nullptr;
    }
}

} // namespace

KT_DEFINIR_CLASSE(TColonneTexte, TInfoColonne)
KT_DEFINIR_CLASSE(TGrillePeinte, TKorvaListe)
