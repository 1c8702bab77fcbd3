// The meta-cell painting of a grid over a display table with three grouping levels: which
// column paints a grouping line and over what, by the line's drawing kind and level (whole
// lines, custom lines, cells and repetitions), the owner's custom painting, the error cell of
// a column that raises, and the text rectangle of a grouping cell. The grouping painters are
// watched through the grid's hooks.

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Images.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct TypeLigneMeta {
    Integer Niveau; // 0: a data line
    String Texte;
    Integer ChampTri;
    Cardinal NumeroPere;
    Boolean AFils;
    Boolean Deploye;
    Boolean Visible;
    Boolean Cumul;
};

} // namespace

KT_INFOS_RECORD(TypeLigneMeta, KT_AUCUN_ATTRIBUT, KT_CHAMP(Niveau), KT_CHAMP(Texte),
                KT_CHAMP(ChampTri), KT_CHAMP(NumeroPere), KT_CHAMP(AFils), KT_CHAMP(Deploye),
                KT_CHAMP(Visible), KT_CHAMP(Cumul))

namespace {

using TBaseMeta = TXiTableAffListe<TypeLigneMeta>;

// Grouping lines of levels 1 and 2 of three, drawn as the test asks.
class TTableMeta : public TBaseMeta {
    KT_CLASSE(TTableMeta, TBaseMeta)
public:
    bool ComparerLignesSurColonne(const TypeLigneMeta& X, const TypeLigneMeta& Y, Integer,
                                  Integer& AResultat) override {
        AResultat = X.ChampTri < Y.ChampTri ? -1 : X.ChampTri > Y.ChampTri;
        return true;
    }
    void RemplirInfoCumulLigne(TypeInfoCumul& AInfo, Cardinal, const TypeLigneMeta& L) override {
        AInfo = TypeInfoCumul::CreateLevel(L.Deploye, L.Niveau, 3, Dessin);
        AInfo.Texte = L.Texte;
        AInfo.CustomColIndex = ColonnePerso;
    }
    TypeDessinCumul Dessin = dcLigne;
    int32_t ColonnePerso = -1;
};

// A column giving "<name>:<text>" as the record of data lines and, when Complete, "<name>=" on
// grouping lines; it notes its custom grouping paintings, may raise on data lines (painting
// itself then), and may call every cell of a grouping line a repetition.
class TColonneMeta : public TInfoColonne {
    KT_CLASSE(TColonneMeta, TInfoColonne)
public:
    TColonneMeta(const String& ANom, int32_t ALargeur, TTableMeta* ATable)
        : TInfoColonne(ANom, ALargeur, {}), FTable(ATable) {
        TitreLong = TitreCourt = ANom;
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& C) override {
        const TypeLigneMeta* l = FTable->Contenu(ANumero);
        if (!l || Lever) return false;
        C.CreateStd(Nom + u":" + l->Texte, taLeftJustify, {});
        return true;
    }
    bool CompleterInfosCumul(uint32_t ANumero, TypeInfoCumul&, TypeInfosCell& C) override {
        const TypeLigneMeta* l = FTable->Contenu(ANumero);
        if (!l) return false;
        if (Complete) C.CreateStd(Nom + u"=" + l->Texte, taLeftJustify, {});
        return true;
    }
    bool EstCelluleRepetition(uint32_t, int32_t, const TypeInfoCumul&) override {
        return Repetition;
    }
    void DessinerCellule(int32_t, int32_t, TRect&, TListOrmelDrawState) override {
        if (Lever) throw Exception(u"panne");
    }
    void DessinerCumulPersonnalise(uint32_t ANumero, const TRect& ACellRect, const TRect& ALigne,
                                   TListOrmelDrawState, const TypeInfoCumul&) override {
        Personnalises.push_back({ANumero, ACellRect, ALigne});
    }

    struct TPerso {
        uint32_t Numero;
        TRect Cellule;
        TRect Ligne;
    };
    std::vector<TPerso> Personnalises;
    bool Complete = false;
    bool Repetition = false;
    bool Lever = false;

private:
    TTableMeta* FTable;
};

// Notes each grouping fill and each record painted by the grouping-cell drawing.
class TGrilleMeta : public TKorvaListe {
    KT_CLASSE(TGrilleMeta, TKorvaListe)
public:
    TGrilleMeta() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}
    struct TAppel {
        std::string Quoi;
        TRect Rect;
        String Texte;
        TAlignment Alignement = taLeftJustify;
    };
    std::vector<TAppel> Appels;
    bool Tableur = false;
    void ChoisirCellules(const std::vector<TListCoord>& ACellules) {
        RemplacerSelection(TypeEnsemble<Cardinal>(), ACellules);
    }

protected:
    bool ModeTableur() const override { return Tableur; }
    void RemplirLigneCumul(const TRect& ARect, TListOrmelDrawState AEtat,
                           int32_t ANiveau) override {
        Appels.push_back({"remplir", ARect, {}, taLeftJustify});
        TKorvaListe::RemplirLigneCumul(ARect, AEtat, ANiveau);
    }
    void PeindreInfosCellule(TypeInfosCell& C, TListOrmelDrawState AEtat,
                             bool ACumulEditable) override {
        Appels.push_back({"record", C.FCellRect, C.FTexte, C.FTxtHAlign});
        TKorvaListe::PeindreInfosCellule(C, AEtat, ACumulEditable);
    }
};

} // namespace

KT_DEFINIR_CLASSE(TTableMeta, TBaseMeta)
KT_DEFINIR_CLASSE(TColonneMeta, TInfoColonne)
KT_DEFINIR_CLASSE(TGrilleMeta, TKorvaListe)

namespace {

// Lines, everything expanded (title row 0, then rows 1 to 5):
//   1 G1 (level 1)   row 1
//   2   G11 (level 2) row 2
//   3     a          row 3
//   4     b          row 4
//   5 G2 (level 1)   row 5
// Columns f [0, 40) fixed, a [41, 121), b [122, 202); the list is 300 wide.
class KorvaListeMetaCellules : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        plateforme::CreerApplicationQt();
        Table.reset(::Creer<TTableMeta>());
        const auto groupe = [](Integer N, const char16_t* T, Cardinal P) {
            return TypeLigneMeta{N, T, 0, P, true, true, true, true};
        };
        const auto donnee = [](const char16_t* T, Cardinal P) {
            return TypeLigneMeta{0, T, 0, P, false, false, true, false};
        };
        Integer tri = 0;
        for (TypeLigneMeta l : {groupe(1, u"G1", 0), groupe(2, u"G11", 1), donnee(u"a", 2),
                                donnee(u"b", 2), groupe(1, u"G2", 0)}) {
            l.ChampTri = ++tri;
            Table->AjouterLigne(l);
        }
        Table->DeclarerChampTri(u"NumeroPere", u"Cumul", u"AFils", u"Deploye", u"ChampTri",
                                u"Visible");
        Table->Interfaceur()->SetColonnesTri({0, -1});
        Table->RecalculerChampBool();
        Table->RecalculerTri();

        Grille = ::Creer<TGrilleMeta>();
        Grille->SetBounds(0, 0, 300, 150);
        Grille->SetDefaultRowHeight(20);
        for (const char16_t* nom : {u"f", u"a", u"b"}) {
            Colonnes.push_back(new TColonneMeta(nom, nom[0] == u'f' ? 40 : 80, Table.get()));
            Grille->AjouterColonne(Colonnes.back());
        }
        Grille->SetFixedCols(1);
        Grille->SetInterfaceur(Table->Interfaceur());
        Grille->SetRowCount(Grille->FixedRows() + Table->GetNombreLignes());
        Grille->SetNombreNiveaux(3);
        Grille->Peintres().AppliquerJeuCouleurs(KtJeuxCouleurs::JeuCouleursNeutre());
    }
    void TearDown() override {
        Grille->Free();
        Table.reset();
        TOptionsXiEssai::TearDown();
    }
    // The calls made for the cells of a row.
    std::vector<TGrilleMeta::TAppel> Appels(int32_t ARow) const {
        std::vector<TGrilleMeta::TAppel> a;
        for (const auto& c : Grille->Appels)
            if (c.Rect.Top == 21 * ARow) a.push_back(c);
        return a;
    }
    int32_t Nombre(const std::vector<TGrilleMeta::TAppel>& A, const char* AQuoi) const {
        int32_t n = 0;
        for (const auto& c : A)
            n += c.Quoi == AQuoi;
        return n;
    }
    TColor Pixel(int32_t X, int32_t Y) const { return Grille->Bitmap()->Canvas()->Pixel(X, Y); }

    struct TLiberer {
        void operator()(TTableMeta* T) const { T->Free(); }
    };
    std::unique_ptr<TTableMeta, TLiberer> Table;
    TGrilleMeta* Grille = nullptr;
    std::vector<TColonneMeta*> Colonnes;
};

// A whole-line grouping line is painted once, by the last visible scrolling column, over the
// whole line: filled from the line's start, its text after the lead-in (which holds the arrow
// except on a title line); a title line's caption centred like a record.
TEST_F(KorvaListeMetaCellules, LigneEntiereUneFoisSurToutLaLigne) {
    for (const TypeDessinCumul dessin : {dcLigne, dcTitre}) {
        Table->Dessin = dessin;
        Grille->Appels.clear();
        Grille->PeindreBitmap();
        const auto a = Appels(1);
        ASSERT_EQ(1, Nombre(a, "remplir")) << int(dessin);
        EXPECT_EQ(TRect(0, 21, 203, 41), a[0].Rect);
        EXPECT_EQ(1, Nombre(Appels(2), "remplir")) << int(dessin);
        if (dessin == dcLigne) {
            // The line's text alone, drawn without a record.
            EXPECT_EQ(0, Nombre(a, "record"));
            continue;
        }
        ASSERT_EQ(1, Nombre(a, "record"));
        const TypeInfoCumul& cumul = Grille->StructPaint().FMatricesInfosCells[1][2].FInfosCumul;
        EXPECT_EQ(Grille->FinCumul(cumul), a[1].Rect.Left);
        EXPECT_EQ(Grille->DebutCumul(cumul, true), Grille->FinCumul(cumul)); // no arrow
        EXPECT_EQ(203, a[1].Rect.Right);
        EXPECT_EQ(u"G1", a[1].Texte);
        EXPECT_EQ(taCenter, a[1].Alignement);
        // The level-2 line starts further right.
        const auto b = Appels(2);
        ASSERT_EQ(2u, b.size());
        EXPECT_GT(b[1].Rect.Left, a[1].Rect.Left);
    }
    // The data lines are painted by their records, column by column.
    EXPECT_EQ(0u, Appels(3).size());
}

// In the spreadsheet mode a whole grouping line looks selected when a selected cell lies on it.
TEST_F(KorvaListeMetaCellules, LigneEntiereEnModeTableur) {
    Grille->Tableur = true;
    Grille->ChoisirCellules({TListCoord{1, 2}});
    Grille->PeindreBitmap();
    const TColor selection = Grille->Peintres().CouleurSelectionCourante();
    EXPECT_EQ(selection, Pixel(190, 45)); // row 2, right of its text
    EXPECT_NE(selection, Pixel(190, 24)); // row 1
}

// A custom grouping line: every column fills its own cell; the designated column's text starts
// after the lead-in; the owner's custom painting gets each cell and the line from the
// check-box column's end.
TEST_F(KorvaListeMetaCellules, LignePersonnalisee) {
    Table->Dessin = dcLigneCustom;
    Table->ColonnePerso = 1;
    for (TColonneMeta* c : Colonnes)
        c->Complete = true;
    Grille->PeindreBitmap();
    const auto a = Appels(1);
    ASSERT_EQ(3, Nombre(a, "remplir"));
    EXPECT_EQ(TRect(0, 21, 40, 41), a[0].Rect);
    EXPECT_EQ(TRect(41, 21, 121, 41), a[2].Rect);
    // The records: f's from its left, a's after the lead-in, b's from its left.
    std::vector<String> textes;
    std::vector<int32_t> gauches;
    for (const auto& c : a)
        if (c.Quoi == "record") {
            textes.push_back(c.Texte);
            gauches.push_back(c.Rect.Left);
        }
    EXPECT_EQ((std::vector<String>{u"f=G1", u"a=G1", u"b=G1"}), textes);
    const TypeInfoCumul& cumul = Grille->StructPaint().FMatricesInfosCells[1][1].FInfosCumul;
    EXPECT_EQ((std::vector<int32_t>{0, Grille->FinCumul(cumul), 122}), gauches);
    ASSERT_EQ(3u, Colonnes[1]->Personnalises.size()); // rows 1, 2 and 5
    EXPECT_EQ(TRect(0, 21, 203, 41), Colonnes[1]->Personnalises[0].Ligne);
    EXPECT_EQ(1u, Colonnes[1]->Personnalises[0].Numero);
}

// Grouping lines drawn as cells: each cell is filled; the column at the line's level carries
// its text after the lead-in. Repetition cells are drawn as repetitions (their fill, then
// their content from the repetition start).
TEST_F(KorvaListeMetaCellules, LigneEnCellules) {
    Table->Dessin = dcCellule;
    for (TColonneMeta* c : Colonnes)
        c->Complete = true;
    Grille->PeindreBitmap();
    auto a = Appels(1);
    ASSERT_EQ(3, Nombre(a, "remplir"));
    // Level 1: the first painted column carries the text.
    const TypeInfoCumul& cumul = Grille->StructPaint().FMatricesInfosCells[1][0].FInfosCumul;
    EXPECT_EQ(Grille->FinCumul(cumul), a[1].Rect.Left);
    EXPECT_EQ(41, a[3].Rect.Left);
    // Level 2: the second one.
    a = Appels(2);
    EXPECT_EQ(0, a[1].Rect.Left);
    const TypeInfoCumul& cumul2 = Grille->StructPaint().FMatricesInfosCells[2][1].FInfosCumul;
    EXPECT_EQ(Grille->FinCumul(cumul2), a[3].Rect.Left);

    Grille->Appels.clear();
    Colonnes[2]->Repetition = true;
    Grille->PeindreBitmap();
    a = Appels(1);
    ASSERT_EQ(3, Nombre(a, "remplir"));
    const TMetaInfosCell& m = Grille->StructPaint().FMatricesInfosCells[1][2];
    EXPECT_EQ(ccRepetition, m.FInfosCumul.FCelluleCumul);
    EXPECT_EQ(
        Grille->RectContenuRepetition(2, TRect(122, 21, 202, 41), m.FInfosCumul, m.FInfosCell).Left,
        a.back().Rect.Left);
    EXPECT_NE(ccRepetition,
              Grille->StructPaint().FMatricesInfosCells[1][1].FInfosCumul.FCelluleCumul);
}

// A column whose own painting raises shows the error cell, the other cells stay painted.
TEST_F(KorvaListeMetaCellules, CelluleEnErreur) {
    Colonnes[2]->Lever = true;
    EXPECT_NO_THROW(Grille->PeindreBitmap());
    // The hatch and frame are red, blended with the error background.
    const auto rouge = [](TColor C) {
        return (C & 0xFF) > 150 && ((C >> 8) & 0xFF) < 130 && ((C >> 16) & 0xFF) < 130;
    };
    int32_t rouges = 0;
    for (int32_t x = 122; x < 202; ++x)
        for (int32_t y = 63; y < 83; ++y)
            rouges += rouge(Pixel(x, y));
    EXPECT_GT(rouges, 20);
    for (int32_t x = 41; x < 121; ++x)
        EXPECT_FALSE(rouge(Pixel(x, 70))) << x;
}

// The text of a grouping cell lies where the grouping-cell drawing puts it; a data cell's is
// its rectangle.
TEST_F(KorvaListeMetaCellules, RectangleDuTexte) {
    Table->Dessin = dcLigne;
    Grille->PeindreBitmap();
    const TypeInfoCumul& cumul = Grille->StructPaint().FMatricesInfosCells[1][0].FInfosCumul;
    const TRect t = Grille->RectTexteCellule({0, 1}, 4);
    EXPECT_EQ(Grille->FinCumul(cumul) - 4, t.Left);
    const TRect autre = Grille->RectTexteCellule({2, 1}, 4);
    EXPECT_EQ(122, autre.Left);
    EXPECT_EQ(203, autre.Right);
    EXPECT_EQ(Grille->StructPaint().FMatricesInfosCells[3][1].FCellRect,
              Grille->RectTexteCellule({1, 3}, 4));
}

// The text a cell writes when painted again on a canvas that catches it: its record's, or
// the error cell's for a column that raises.
TEST_F(KorvaListeMetaCellules, TexteDUneCellulePeinte) {
    Grille->PeindreBitmap();
    String texte;
    int32_t images = -1;
    Grille->TexteCellulePeinte({1, 3}, texte, images);
    EXPECT_EQ(u"a:a", texte);
    EXPECT_EQ(0, images);
    Colonnes[2]->Lever = true;
    Grille->PeindreBitmap();
    Grille->TexteCellulePeinte({2, 3}, texte, images);
    EXPECT_EQ(u"Erreur", texte);
    // On a canvas that catches texts, the first column hands a whole grouping line's text
    // over; the others write nothing.
    Grille->TexteCellulePeinte({0, 1}, texte, images);
    EXPECT_EQ(u"G1", texte);
    Grille->TexteCellulePeinte({2, 1}, texte, images);
    EXPECT_TRUE(texte.empty());
    // Nothing painted there at the last pass: nothing to say.
    Grille->TexteCellulePeinte({2, 9}, texte, images);
    EXPECT_TRUE(texte.empty());
    EXPECT_EQ(nullptr, Grille->CanvasExport());
}

// A grouping line painted column by column without records gives its text where it shows
// it, on a canvas that catches texts too.
TEST_F(KorvaListeMetaCellules, TexteDUneLigneCustomPeinte) {
    Table->Dessin = dcLigneCustom;
    Grille->PeindreBitmap();
    String texte;
    int32_t images = -1;
    Grille->TexteCellulePeinte({0, 1}, texte, images);
    EXPECT_EQ(u"G1", texte);
}

// The grouped grid in a window, whole lines then cells, for a person to look at under the
// capture script.
TEST_F(KorvaListeMetaCellules, GrilleGroupeeDansUneFenetre) {
    TForm* fiche = ::Creer<TForm>(nullptr, CreateNew);
    fiche->SetBounds(40, 40, 320, 170);
    Grille->SetParent(fiche);
    Grille->SetBounds(10, 10, 300, 150);
    fiche->Show();
    for (const TypeDessinCumul dessin : {dcLigne, dcCellule}) {
        Table->Dessin = dessin;
        for (TColonneMeta* c : Colonnes)
            c->Complete = dessin == dcCellule;
        Grille->Repaint();
        essais::CapturerEcran(dessin == dcLigne ? "lignes" : "cellules");
    }
    Grille->SetParent(nullptr);
    fiche->Free();
    EXPECT_FALSE(Grille->EnPeinture());
}

} // namespace
