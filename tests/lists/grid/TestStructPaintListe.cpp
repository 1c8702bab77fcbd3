// The grid's paint structure over a plain geometry and a fake source: quadrants and lines, the
// display table asked once per line, the states and colours of each kind of cell (selection
// focused and unfocused, bands, fixed, not editable, deactivated) in both themes, border
// instructions and widening, list breakers, merged cells, the owner's fixed right columns and
// bottom rows with their corner, the post-processing of title, creation and check-box cells,
// split cells, and the reuse of the meta cells.

#include "lists/grid/StructPaintListe.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/PeintresCellules.h"
#include "platform/rtl/Arrondi.h"
#include "platform/vcl/Couleurs.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using E = TListOrmelDrawState;
using namespace StructPaintListe;

namespace {

// A column that fills its cells with the element number and notes what it was asked.
class TColonneEssai : public TAbstractInfoColonne {
    KT_CLASSE(TColonneEssai, TAbstractInfoColonne)
public:
    bool Alterne = true;
    bool NonEditable = false;
    bool Desactivee = false;
    int32_t ColSpan = 0;
    bool Cumul = false; // completes grouping records
    TypeDessinCumul DessinCumul = dcCellule;
    int32_t AppelsInfos = 0;
    std::vector<std::pair<TypeFixedCellKind, int32_t>> Fixes;

    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState& AState,
                      TypeInfosCell& AInfosCell) override {
        ++AppelsInfos;
        AInfosCell.CreateStd(u"n" + IntToStr(ANumero), taLeftJustify, u"");
        AInfosCell.Alterne = Alterne;
        AInfosCell.NonEditable = NonEditable;
        AInfosCell.ColSpan = ColSpan;
        if (Desactivee) AState.Inclure(gdDeactivate);
        return true;
    }
    bool GetFixedInfosCell(uint32_t, TypeFixedCellKind ACellKind, int32_t AIndex,
                           TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        Fixes.emplace_back(ACellKind, AIndex);
        AInfosCell.CreateStd(u"fixe", taLeftJustify, u"");
        return true;
    }
    bool CompleterInfosCumul(uint32_t, TypeInfoCumul& AInfosCumul,
                             TypeInfosCell& AInfosCell) override {
        if (!Cumul) return false;
        AInfosCumul.DessinCumul = DessinCumul;
        AInfosCell.CreateStd(u"cumul", taLeftJustify, u"");
        return true;
    }
};

// The grid's side as the build asks it.
class TSourceEssai : public ISourceStructPaint {
public:
    std::vector<TAbstractInfoColonne*> Colonnes;
    std::vector<TAbstractInfoColonne*> Droite;
    std::set<int32_t> DroiteSurBas;
    std::set<Cardinal> Lignes;
    std::vector<TListCoord> Cellules;
    TListCoord EnEdition{-1, -1};
    std::set<Cardinal> Cumuls; // element numbers of grouping lines
    std::vector<int32_t> LignesDemandees;
    std::vector<Cardinal> CumulsDemandes;
    TCanvas* Mesure = nullptr;

    TAbstractInfoColonne* ColonneVisible(int32_t ACol) override {
        return ACol >= 0 && ACol < int32_t(Colonnes.size()) ? Colonnes[size_t(ACol)] : nullptr;
    }
    TAbstractInfoColonne* ColonneFixeDroite(int32_t AIndex) override {
        return AIndex >= 0 && AIndex < int32_t(Droite.size()) ? Droite[size_t(AIndex)] : nullptr;
    }
    bool ColonneFixeDroiteSurBas(int32_t AIndex) override { return DroiteSurBas.count(AIndex); }
    // Line l shows element 100 + l.
    Cardinal NumeroALaLigne(int32_t ALigne) override {
        LignesDemandees.push_back(ALigne);
        return Cardinal(100 + ALigne);
    }
    bool InfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) override {
        CumulsDemandes.push_back(ANumero);
        if (!Cumuls.count(ANumero)) return false;
        AInfo = TypeInfoCumul::CreateLevel(true, 1, 2, dcLigne);
        AInfo.Texte = u"groupe";
        return true;
    }
    bool LigneSelectionnee(Cardinal ALigne) override { return Lignes.count(ALigne); }
    bool CelluleSelectionnee(const TListCoord& ACell) override {
        return std::find(Cellules.begin(), Cellules.end(), ACell) != Cellules.end();
    }
    bool EstCelluleEnEdition(int32_t ACol, int32_t ARow) override {
        return EnEdition == TListCoord{ACol, ARow};
    }
    TCanvas* CanvasMesure() override { return Mesure; }
};

class TGrillePeintreEssai : public IGrillePeintre {
public:
    TCanvas* Canvas = nullptr;
    bool Active = true;
    TCanvas* GetCanvas() override { return Canvas; }
    bool AvecCanvasSubstitut() const override { return false; }
    TListOptions GetOptions() const override { return {}; }
    int32_t GetFixedRows() const override { return 1; }
    bool SelectionActive() const override { return Active; }
    void DessinerDocumentHtml(const String&, const TRect&) override {}
    void NoterZoneHint(bool, const String&, const TRect&) override {}
};

constexpr int32_t kLargeur = 50;
constexpr int32_t kHauteur = 20;

class StructPaintListeEssai : public testing::Test {
protected:
    StructPaintListeEssai() {
        plateforme::CreerApplicationQt();
        Sombre(false);
        Grille.Canvas = &Canevas;
        KtJeuxCouleurs::InitialiserPolice(Canevas.Font(), {}, 8, clWindowText);
        Peintres = std::make_unique<TPeintresCellules>(Grille);
        for (auto& c : Colonnes) {
            c = std::make_unique<TColonneEssai>();
            Source.Colonnes.push_back(c.get());
        }
        Source.Mesure = &Canevas;
        G.ColCount = 4;
        G.RowCount = 20;
        G.FixedCols = 1;
        G.FixedRows = 1;
        G.DefaultColWidth = kLargeur;
        G.DefaultRowHeight = kHauteur;
        G.ListLineWidth = 1;
        G.Options = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine};
        G.TopLeft = {1, 1};
        P.Geometrie = &G;
        P.LargeurClient = 400;
        P.HauteurClient = 5 * (kHauteur + 1);
        P.CouleurFond = 0xF8F8F8;
        P.CouleurTrait = 0xC5C5C5;
        P.CouleurTraitFixe = 0xC5C5C5;
        P.CouleurLigneCreation = 0x00FFFF;
        P.LargeurSeparateur = 5;
    }
    ~StructPaintListeEssai() override { Sombre(FAncien); }
    void Sombre(bool ASombre) { OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ASombre; }
    void Construire() {
        Peintres->AppliquerJeuCouleurs(KtJeuxCouleurs::JeuCouleursNeutre());
        Peintres->PrendreCouleurSelection();
        ConstruireStructure(S, P, Source, *Peintres);
    }
    TMetaInfosCell& M(int32_t ALigne, int32_t APosition) {
        TMetaInfosCell* m = MetaCellule(S, ALigne, APosition);
        EXPECT_NE(m, nullptr) << ALigne << "," << APosition;
        return *m;
    }
    std::pair<int32_t, int32_t> Cadran(TypeCadranMatrix ACadran) const {
        return {S.FCadranMatrice.GetLimite(ACadran, lDebut),
                S.FCadranMatrice.GetLimite(ACadran, lFin)};
    }

    bool FAncien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    essais::TCanevasEnregistreur Canevas;
    TGrillePeintreEssai Grille;
    std::unique_ptr<TPeintresCellules> Peintres;
    std::unique_ptr<TColonneEssai> Colonnes[4];
    TSourceEssai Source;
    TypeGrilleGeometrie G;
    TypeParametresStructPaint P;
    TypeStructPaint S;
};

using Paire = std::pair<int32_t, int32_t>;

// One title line and four scrolling lines, one fixed and three scrolling columns; cells are
// laid side by side with a line between them, and the display table is asked once per data
// line, whatever the number of columns.
TEST_F(StructPaintListeEssai, QuadrantsLignesEtRectangles) {
    Construire();
    EXPECT_EQ(5, S.FNbRowsVisible);
    EXPECT_EQ(4, S.FNBColsVisible);
    EXPECT_EQ(Paire(0, 0), Cadran(cmLeftFixed));
    EXPECT_EQ(Paire(1, 3), Cadran(cmHorzNormal));
    EXPECT_EQ(Paire(-1, -1), Cadran(cmRightFixed));
    EXPECT_EQ(Paire(0, 0), Cadran(cmTopFixed));
    EXPECT_EQ(Paire(1, 4), Cadran(cmVertNormal));
    EXPECT_EQ(Paire(-1, -1), Cadran(cmBottomFixed));
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3, 4}), S.FListYToRow);
    EXPECT_EQ(TRect(0, 0, 50, 20), M(0, 0).FCellRect);
    EXPECT_EQ(TRect(51, 21, 101, 41), M(1, 1).FCellRect);
    EXPECT_EQ(TRect(153, 84, 203, 104), M(4, 3).FCellRect);
    EXPECT_EQ(M(4, 3).FCellRect, M(4, 3).FInfosCell.FCellRect);
    EXPECT_EQ((TListCoord{3, 4}), M(4, 3).FPositionCell);
    EXPECT_EQ(Colonnes[3].get(), M(4, 3).FInfoCol);
    EXPECT_EQ(104u, M(4, 3).FNumeroArticle);
    EXPECT_EQ(u"n104", M(4, 3).FInfosCell.FTexte);
    // Lines at the right and bottom of the cell, in the gaps.
    EXPECT_EQ((std::vector<TPoint>{{101, 21}, {101, 42}}), M(1, 1).FTabRightVertPoints);
    EXPECT_EQ((std::vector<TPoint>{{51, 41}, {102, 41}}), M(1, 1).FTabHorzPoints);
    EXPECT_EQ(1, M(1, 1).FWidthVert);
    EXPECT_EQ(0xC5C5C5, M(1, 1).FColorVert);
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 4}), Source.LignesDemandees);
    EXPECT_EQ((std::vector<Cardinal>{101, 102, 103, 104}), Source.CumulsDemandes);
    // Title cells ask no record.
    EXPECT_FALSE(M(0, 1).FInfosCell.Initialized());
    EXPECT_EQ(4, Colonnes[1]->AppelsInfos);
}

// Fixed rows, rows of height 0, the top row further down: only the rows that show are lines.
TEST_F(StructPaintListeEssai, LignesVisiblesSeulement) {
    TypeTailles hauteurs;
    TaillesListe::AjusterTailles(hauteurs, G.RowCount, kHauteur);
    hauteurs[1 + 6] = 0;
    G.RowHeights = &hauteurs;
    G.TopLeft = {2, 5};
    Construire();
    EXPECT_EQ((std::vector<int32_t>{0, 5, 7, 8, 9}), S.FListYToRow);
    EXPECT_EQ(Paire(1, 2), Cadran(cmHorzNormal)); // columns 2 and 3
    EXPECT_EQ(TRect(51, 21, 101, 41), M(1, 1).FCellRect);
    EXPECT_EQ((TListCoord{2, 5}), M(1, 1).FPositionCell);
    EXPECT_EQ((TListCoord{2, 7}), M(2, 1).FPositionCell);
}

// A grid whose fixed rows are all its rows builds only title lines, and asks nothing of
// the display table.
TEST_F(StructPaintListeEssai, ToutesLignesFixesDonnentDesTitresSeulement) {
    G.RowCount = 3;
    G.FixedRows = 3;
    G.TopLeft = {1, 3};
    Construire();
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2}), S.FListYToRow);
    EXPECT_EQ(Paire(0, 2), Cadran(cmTopFixed));
    EXPECT_EQ(Paire(-1, -1), Cadran(cmVertNormal));
    EXPECT_TRUE(Source.LignesDemandees.empty());
    for (int32_t l = 0; l < 3; ++l)
        for (int32_t j = 0; j < 4; ++j)
            EXPECT_TRUE(M(l, j).FState.Contient(gdFixed)) << l << "," << j;
}

// The state and colours of the cells, in both themes, with the focus and without it.
TEST_F(StructPaintListeEssai, EtatsEtCouleurs) {
    Colonnes[2]->SetEditable(true);
    Colonnes[3]->SetEditable(true);
    Source.Lignes = {3};
    struct Cas {
        const char* Quoi;
        int32_t Ligne, Position;
        E Etat;
        TColor FondClair, FondSombre;
    };
    const Cas cas[] = {
        {"title", 0, 1, E{gdFixed, gdNotEditable}, 0xF8F8F8, 0},
        {"fixed column, band 1", 1, 0, E{gdFixed, gdNotEditable, gdAlternate1}, 0xE2E2E2, 0x4B4B4B},
        {"not editable, band 1", 1, 1, E{gdNotEditable, gdAlternate1}, 0xE2E2E2, 0x4B4B4B},
        {"not editable, band 2", 2, 1, E{gdNotEditable, gdAlternate2}, 0xEDEDED, 0x776E6B},
        {"editable, band 1", 1, 2, E{gdAlternate1}, 0xF8F8F8, 0x9C9C9C},
        {"editable, band 2", 2, 2, E{gdAlternate2}, 0xFFFFFF, 0x000000},
        {"selected", 3, 2, E{gdSelected, gdAlternate1}, 0, 0},
    };
    for (const bool sombre : {false, true})
        for (const bool active : {true, false}) {
            Sombre(sombre);
            Grille.Active = active;
            Construire();
            const TColor selection = active ? 0xE47501 : 0x776E6B;
            for (const Cas& c : cas) {
                const TMetaInfosCell& m = M(c.Ligne, c.Position);
                EXPECT_EQ(c.Etat, m.FState) << c.Quoi;
                TColor fond = sombre ? c.FondSombre : c.FondClair;
                if (c.Etat.Contient(gdSelected)) fond = selection;
                // Titles take the title colours of the colour set.
                if (c.Ligne == 0) fond = Peintres->Couleur(TPeintresCellules::ccFondTitre);
                EXPECT_EQ(fond, m.FBrushColor) << c.Quoi << " sombre=" << sombre;
                if (c.Etat.Contient(gdSelected)) {
                    EXPECT_EQ(clHighlightText, m.FFontColor);
                }
            }
            // The selected line is selected in every column, the fixed one included.
            EXPECT_TRUE(M(3, 0).FState.Contient(gdSelected));
            EXPECT_FALSE(M(1, 2).FState.Contient(gdSelected));
        }
}

// A column may deactivate its cell: the deactivated colour of the theme.
TEST_F(StructPaintListeEssai, CelluleDesactivee) {
    Colonnes[1]->Desactivee = true;
    for (const bool sombre : {false, true}) {
        Sombre(sombre);
        Construire();
        EXPECT_TRUE(M(1, 1).FState.Contient(gdDeactivate));
        EXPECT_EQ(sombre ? 0xC5C5C5 : 0x949494, M(1, 1).FBrushColor);
    }
}

// Without the band look asked by the record, a cell takes no band.
TEST_F(StructPaintListeEssai, SansAlterneAucuneBande) {
    Colonnes[1]->Alterne = false;
    Construire();
    EXPECT_EQ((E{gdNotEditable}), M(1, 1).FState);
    EXPECT_EQ(0xEDEDED, M(1, 1).FBrushColor);
}

// SansSelection, the cell edited in place and the cell mode decide what is selected.
TEST_F(StructPaintListeEssai, CeQuiEstSelectionne) {
    Source.Lignes = {1, 2, 3, 4};
    Source.Cellules = {{2, 3}};
    struct Cas {
        const char* Quoi;
        TOrmelOptions Ormel;
        TListOptions Options;
        TListCoord EnEdition;
        std::vector<TListCoord> Selectionnees;
    };
    const TListOptions lignes{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine};
    TListOptions cellules = lignes;
    cellules.Inclure(goCellSelect);
    std::vector<TListCoord> toutes;
    for (int32_t r = 1; r <= 4; ++r)
        for (int32_t c = 0; c < 4; ++c)
            toutes.push_back({c, r});
    std::vector<TListCoord> saufEditee = toutes;
    saufEditee.erase(std::find(saufEditee.begin(), saufEditee.end(), TListCoord{3, 2}));
    const Cas cas[] = {
        {"lines", {}, lignes, {-1, -1}, toutes},
        {"SansSelection", {SansSelection}, lignes, {-1, -1}, {}},
        {"cell edited", {}, lignes, {3, 2}, saufEditee},
        {"cells", {}, cellules, {-1, -1}, {{2, 3}}},
    };
    for (const Cas& c : cas) {
        P.OrmelOptions = c.Ormel;
        G.Options = c.Options;
        Source.EnEdition = c.EnEdition;
        Construire();
        std::vector<TListCoord> trouvees;
        for (int32_t l = 0; l < S.FNbRowsVisible; ++l)
            for (int32_t j = 0; j < S.FNBColsVisible; ++j)
                if (M(l, j).FState.Contient(gdSelected)) trouvees.push_back(M(l, j).FPositionCell);
        EXPECT_EQ(c.Selectionnees.size(), trouvees.size()) << c.Quoi;
        EXPECT_TRUE(std::is_permutation(trouvees.begin(), trouvees.end(), c.Selectionnees.begin(),
                                        c.Selectionnees.end()))
            << c.Quoi;
    }
}

// The state number for records with the band look: 0 gives the line's band, not gdSelected.
TEST_F(StructPaintListeEssai, EtatCelluleDesCellulesAlternees) {
    P.EtatCellule = 0;
    Construire();
    EXPECT_FALSE(M(1, 1).FState.Contient(gdSelected));
    EXPECT_TRUE(M(1, 1).FState.Contient(gdAlternate1));
    EXPECT_TRUE(M(2, 1).FState.Contient(gdAlternate2));
    P.EtatCellule = uint8_t(gdDeactivate);
    Construire();
    EXPECT_TRUE(M(1, 1).FState.Contient(gdDeactivate));
    EXPECT_FALSE(M(1, 1).FState.Contient(gdAlternate1));
}

// A column without right border: the next one loses its left border where lines are drawn,
// and its cells grow over the line they do not draw.
TEST_F(StructPaintListeEssai, ConsignesDeBordsEtElargissement) {
    Colonnes[1]->Borders = {cbLeft, cbTop, cbBottom};
    Construire();
    const TypeCellBorders quatre = kQuatreBords;
    EXPECT_EQ((TypeCellBorders{cbLeft, cbTop, cbBottom}), S.FTabConsignes[1]);
    // The next column keeps its four borders: only a column missing one is adjusted.
    EXPECT_EQ(quatre, S.FTabConsignes[2]);
    EXPECT_EQ(quatre, S.FTabConsignes[0]);
    EXPECT_EQ(quatre, S.FTabConsignes[3]);
    EXPECT_EQ(0, M(1, 1).FWidthVert);
    EXPECT_TRUE(M(1, 1).FTabRightVertPoints.empty());
    EXPECT_EQ(TRect(51, 21, 102, 41), M(1, 1).FCellRect);
    EXPECT_EQ(TRect(102, 21, 152, 41), M(1, 2).FCellRect);
    // Without the data lines' option the instructions stay as declared, and no data cell
    // draws a line: they all grow over the gaps.
    G.Options = {goFixedVertLine, goFixedHorzLine};
    Construire();
    EXPECT_EQ(quatre, S.FTabConsignes[2]);
    EXPECT_EQ(TRect(102, 21, 153, 42), M(1, 2).FCellRect);
    EXPECT_EQ(TRect(0, 21, 50, 41), M(1, 0).FCellRect);
}

// A list breaker gives up the gap at its right; the next cell has a line along its left edge.
TEST_F(StructPaintListeEssai, SeparateurDeListe) {
    Colonnes[1]->SetIsListBreaker(true);
    Construire();
    EXPECT_EQ(101 - 2 * 5, M(1, 1).FCellRect.Right);
    EXPECT_EQ((std::vector<TPoint>{{102, 21}, {102, 42}}), M(1, 2).FTabLeftVertPoints);
    EXPECT_TRUE(M(1, 3).FTabLeftVertPoints.empty());
}

// With merging on, a cell spanning two columns covers the next one, which keeps no column.
TEST_F(StructPaintListeEssai, CellulesFusionnees) {
    Colonnes[1]->ColSpan = 2;
    for (const bool fusion : {false, true}) {
        P.FusionCellules = fusion;
        Construire();
        if (!fusion) {
            EXPECT_EQ(101, M(1, 1).FCellRect.Right);
            EXPECT_EQ(2, M(1, 2).FPositionCell.X);
            continue;
        }
        EXPECT_EQ(TRect(51, 21, 152, 41), M(1, 1).FCellRect);
        EXPECT_EQ(2, M(1, 1).FRightCol);
        EXPECT_TRUE(M(1, 2).FInitialized);
        EXPECT_EQ(-1, M(1, 2).FPositionCell.X);
        EXPECT_EQ((std::vector<TPoint>{{152, 21}, {152, 42}}), M(1, 1).FTabRightVertPoints);
        EXPECT_EQ(3, M(1, 3).FPositionCell.X);
    }
}

// A grouping line: the column that completes the line's record draws it, the others get an
// empty record and no grouping record.
TEST_F(StructPaintListeEssai, LigneDeCumul) {
    Source.Cumuls = {102};
    Colonnes[2]->Cumul = true;
    Construire();
    EXPECT_EQ(u"cumul", M(2, 2).FInfosCell.FTexte);
    EXPECT_EQ(u"groupe", M(2, 2).FInfosCumul.Texte);
    EXPECT_FALSE(M(2, 1).FInfosCell.Initialized());
    EXPECT_EQ(u"", M(2, 1).FInfosCumul.Texte);
    EXPECT_EQ(3, Colonnes[2]->AppelsInfos); // asked on the three other lines only
}

// The owner's fixed right columns and bottom rows, and their corner.
TEST_F(StructPaintListeEssai, PartiesFixesDuProprietaire) {
    TColonneEssai droite0, droite1;
    Source.Droite = {&droite0, &droite1};
    Source.DroiteSurBas = {1};
    G.LargeursFixesDroite = {30, 40};
    G.HauteursFixesBas = {kHauteur, 0, kHauteur};
    P.LargeurClient = 300;
    Construire();
    EXPECT_EQ(6, S.FNBColsVisible);
    EXPECT_EQ(Paire(4, 5), Cadran(cmRightFixed));
    EXPECT_EQ(Paire(3, 4), Cadran(cmBottomFixed)); // the row of height 0 has no line
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 20, 22}), S.FListYToRow);
    // The right part follows the scrolling columns; the bottom rows end at the client's bottom.
    EXPECT_EQ(TRect(204, 0, 234, 20), M(0, 4).FCellRect);
    EXPECT_EQ(TRect(235, 21, 275, 41), M(1, 5).FCellRect);
    EXPECT_EQ(cRight, M(1, 5).FCadran);
    EXPECT_EQ((E{gdFixed, gdNotEditable}), M(1, 5).FState);
    EXPECT_EQ(P.HauteurClient, M(4, 1).FCellRect.Bottom);
    EXPECT_EQ(cBottom, M(3, 2).FCadran);
    EXPECT_EQ((E{gdNotEditable}), M(3, 2).FState);
    EXPECT_EQ((E{gdFixed, gdNotEditable}), M(3, 0).FState);
    EXPECT_EQ(gdAlternate2, M(4, 2).FAlternance);
    // Only the right column that spans the bottom rows has corner cells.
    EXPECT_FALSE(M(3, 4).FInitialized);
    EXPECT_TRUE(M(3, 5).FInitialized);
    EXPECT_EQ(cFooter, M(3, 5).FCadran);
    EXPECT_EQ(P.CouleurTrait, M(3, 5).FFontColor);
    using F = std::pair<TypeFixedCellKind, int32_t>;
    EXPECT_EQ((std::vector<F>{{fckFixedRightCol, 1}, {fckFixedRightCol, 2}}), droite0.Fixes);
    EXPECT_EQ((std::vector<F>{
                  {fckFixedRightCol, 1}, {fckFixedRightCol, 2}, {fckFooter, 0}, {fckFooter, 2}}),
              droite1.Fixes);
}

// A grouping line drawn as a whole line takes all the fixed right columns in one cell.
TEST_F(StructPaintListeEssai, CumulSurToutesLesColonnesFixesDroite) {
    TColonneEssai droite0, droite1;
    droite0.Cumul = true;
    droite0.DessinCumul = dcLigne;
    Source.Droite = {&droite0, &droite1};
    Source.Cumuls = {101};
    G.LargeursFixesDroite = {30, 40};
    P.LargeurClient = 300;
    Construire();
    EXPECT_EQ(TRect(204, 21, 275, 41), M(1, 4).FCellRect);
    EXPECT_FALSE(M(1, 5).FInitialized);
    EXPECT_TRUE(M(2, 5).FInitialized);
}

// Titles take the title colours, the creation line its colour right of the caption, the
// check-box column the background and no bottom line.
TEST_F(StructPaintListeEssai, PostTraitement) {
    G.FixedRows = 2;
    G.TopLeft = {1, 2};
    P.OrmelOptions = {AvecCreation};
    P.GaucheLibelleCreation = 60;
    P.AvecCocheSelection = true;
    Construire();
    EXPECT_EQ(Peintres->Couleur(TPeintresCellules::ccFondTitre), M(0, 1).FBrushColor);
    EXPECT_EQ(Peintres->Couleur(TPeintresCellules::ccPoliceTitre), M(0, 1).FFontColor);
    // The creation line: left of the caption the background, then the line's colour.
    EXPECT_EQ(P.CouleurFond, M(1, 1).FBrushColor);
    EXPECT_EQ(P.CouleurLigneCreation, M(1, 2).FBrushColor);
    EXPECT_EQ(P.CouleurLigneCreation, M(1, 3).FBrushColor);
    for (int32_t l = 1; l < S.FNbRowsVisible; ++l) {
        EXPECT_EQ(P.CouleurFond, M(l, 0).FBrushColor) << l;
        EXPECT_EQ(0, M(l, 0).FWidthHorz);
    }
}

// Split cells: equal parts, sizes from texts and percentages, nested.
TEST_F(StructPaintListeEssai, CellulesComposites) {
    const int32_t marge = 4;
    const auto parts = [](const TypeInfosCell& C) {
        std::vector<Paire> r;
        for (const TypeInfosCell& s : C.FSplittedCells)
            r.emplace_back(s.FCellRect.Left, s.FCellRect.Right);
        return r;
    };
    TypeInfosCell c;
    c.CreateSplit({TypeInfosCell(), TypeInfosCell(), TypeInfosCell()}, {}, sHorizontal);
    c.FCellPos = {3, 7};
    DisposerCelluleComposite(c, TRect(0, 0, 100, 20), &Canevas, marge);
    EXPECT_EQ((std::vector<Paire>{{0, 33}, {33, 66}, {66, 100}}), parts(c));
    EXPECT_EQ((TPoint{3, 7}), c.FSplittedCells[2].FCellPos);
    EXPECT_EQ(TRect(66, 0, 100, 20), c.FSplittedCells[2].FCellRect);

    c.CreateSplit({TypeInfosCell(), TypeInfosCell()},
                  {TypeInfoSplit::CreateRatioPerCent(30), TypeInfoSplit::CreateRatioPerCent(80)},
                  sHorizontal);
    DisposerCelluleComposite(c, TRect(10, 0, 110, 20), &Canevas, marge);
    EXPECT_EQ((std::vector<Paire>{{10, 40}, {40, 110}}), parts(c));

    // A text takes its width and two margins; the others share the rest by percentage.
    const int32_t texte = Canevas.TextWidth(u"abc") + 2 * marge;
    c.CreateSplit({TypeInfosCell(), TypeInfosCell(), TypeInfosCell()},
                  {TypeInfoSplit::CreateChaineRef(u"abc"), TypeInfoSplit::CreateRatioPerCent(50),
                   TypeInfoSplit::CreateRatioPerCent(50)},
                  sHorizontal);
    DisposerCelluleComposite(c, TRect(0, 0, 200, 20), &Canevas, marge);
    const int32_t moitie = Round((200 - texte) / 2.0);
    EXPECT_EQ((std::vector<Paire>{{0, texte}, {texte, texte + moitie}, {texte + moitie, 200}}),
              parts(c));

    // Vertical, and a split cell inside a split cell.
    TypeInfosCell dedans;
    dedans.CreateSplit({TypeInfosCell(), TypeInfosCell()}, {}, sHorizontal);
    c.CreateSplit({TypeInfosCell(), dedans}, {}, sVertical);
    DisposerCelluleComposite(c, TRect(0, 0, 40, 30), &Canevas, marge);
    EXPECT_EQ(TRect(0, 0, 40, 15), c.FSplittedCells[0].FCellRect);
    EXPECT_EQ(TRect(0, 15, 40, 30), c.FSplittedCells[1].FCellRect);
    EXPECT_EQ(TRect(20, 15, 40, 30), c.FSplittedCells[1].FSplittedCells[1].FCellRect);
}

// The split cells of the matrix are laid out in their widened rectangles.
TEST_F(StructPaintListeEssai, CompositeDansLaMatrice) {
    class TColonneComposite : public TColonneEssai {
    public:
        bool GetInfosCell(uint32_t, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
            AInfosCell.CreateSplit({TypeInfosCell(), TypeInfosCell()}, {}, sHorizontal);
            return true;
        }
    } composite;
    Source.Colonnes[2] = &composite;
    Construire();
    const TypeInfosCell& c = M(1, 2).FInfosCell;
    ASSERT_EQ(2u, c.FSplittedCells.size());
    EXPECT_EQ(TRect(102, 21, 127, 41), c.FSplittedCells[0].FCellRect);
    EXPECT_EQ(TRect(127, 21, 152, 41), c.FSplittedCells[1].FCellRect);
}

// The lines and meta cells are made once: a second build reuses them, a smaller one keeps
// what it needs.
TEST_F(StructPaintListeEssai, MetaCellulesReutilisees) {
    Construire();
    TMetaInfosCell* avant = &M(2, 2);
    const std::vector<TPoint>* traits = &M(2, 2).FTabRightVertPoints;
    G.TopLeft = {1, 7};
    Construire();
    EXPECT_EQ(avant, &M(2, 2));
    EXPECT_EQ(traits, &M(2, 2).FTabRightVertPoints);
    EXPECT_EQ(108u, M(2, 2).FNumeroArticle);
    P.HauteurClient = 2 * (kHauteur + 1);
    Construire();
    EXPECT_EQ(2, S.FNbRowsVisible);
    EXPECT_EQ(nullptr, MetaCellule(S, 2, 0));
}

} // namespace

KT_DEFINIR_CLASSE(TColonneEssai, TAbstractInfoColonne)
