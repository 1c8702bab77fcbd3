// What a grid learns by painting its cells on an export canvas: a cell's text for the copy
// (picture-only cells through the hint callback, repetitions blanked), the records of a
// column with the owner's data-source events, the dominant kind, and the optimal width of a
// column (owner's answer, measured by painting, nothing to fit).

#include "lists/data/CanvasExportCSV.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/MesureColonnes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Images.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct TypeLigneMesure {
    Integer Code;
    String Texte;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneMesure, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Texte),
                KT_CHAMP(ChampTri))

namespace {

class TTableMesure : public TXiTableAffListe<TypeLigneMesure> {
    KT_CLASSE(TTableMesure, TXiTableAffListe<TypeLigneMesure>)
public:
    bool ComparerLignesSurColonne(const TypeLigneMesure& A, const TypeLigneMesure& B, Integer,
                                  Integer& AResultat) override {
        AResultat = A.ChampTri < B.ChampTri ? -1 : A.ChampTri > B.ChampTri;
        return true;
    }
};

// A column whose data cells are the line's text, or, in picture mode, a picture painted by
// the column itself (no record); it may raise while painting.
class TColonneMesure : public TInfoColonne {
    KT_CLASSE(TColonneMesure, TInfoColonne)
public:
    TColonneMesure(const String& ANom, TTableMesure* ATable, TKorvaListe* AGrille)
        : TInfoColonne(ANom, 80, u"titre en image"), FTable(ATable), FGrille(AGrille) {
        TitreLong = TitreCourt = ANom;
        FImage.reset(::Creer<TBitmap>());
        FImage->SetSize(8, 8);
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& C) override {
        ++Lectures;
        const TypeLigneMesure* l = FTable->Contenu(ANumero);
        if (!l || Image) return false;
        C.CreateStd(l->Texte, taLeftJustify, {});
        return true;
    }
    void DessinerCellule(int32_t, int32_t, TRect& R, TListOrmelDrawState) override {
        if (Lever) throw Exception(u"panne");
        if (Image) FGrille->GetCanvas()->Draw(R.Left, R.Top, FImage.get());
    }
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& R,
                              TListOrmelDrawState S) override {
        if (ImageTitre)
            FGrille->GetCanvas()->Draw(R.Left, R.Top, FImage.get());
        else
            TInfoColonne::DessinerCelluleTitre(ACol, ARow, R, S);
    }
    bool GetFixedInfosCell(uint32_t ANumero, TypeFixedCellKind AGenre, int32_t AIndex,
                           TListOrmelDrawState&, TypeInfosCell& C) override {
        // Bottom row 1 has no record: the column paints it.
        if (AGenre == fckFixedBottomRow && AIndex == 1) return false;
        if (AGenre == fckFixedBottomRow && !TexteBas.empty()) {
            C.CreateStd(TexteBas, taLeftJustify, {});
            C.ColSpan = SpanBas;
            return true;
        }
        C.CreateStd(u"fixe " + IntToStr(int32_t(AGenre)) + u" " + IntToStr(int32_t(ANumero)) +
                        u" " + IntToStr(AIndex),
                    taLeftJustify, {});
        return true;
    }
    bool GetTitleInfosCellAtypique(int32_t AIndex, TListOrmelDrawState&,
                                   TypeInfosCell& C) override {
        C.CreateStd(u"atypique " + IntToStr(AIndex), taLeftJustify, {});
        return true;
    }
    void DessinerFixedBottomRow(int32_t, int32_t ARow, const TRect& R,
                                TListOrmelDrawState) override {
        FGrille->GetCanvas()->TextOut(R.Left, R.Top, u"bas peint " + IntToStr(ARow) + Suffixe);
    }
    int32_t LargeurOptimale() override { return Propre; }
    bool Image = false;
    // The column's own optimal width (0: none); bottom rows with a record show TexteBas over
    // SpanBas columns when it is set; the painted one ends with Suffixe.
    int32_t Propre = 0;
    int32_t Lectures = 0;
    String TexteBas;
    int32_t SpanBas = 0;
    String Suffixe;
    bool ImageTitre = false;
    bool Lever = false;

private:
    TTableMesure* FTable;
    TKorvaListe* FGrille;
    std::unique_ptr<TBitmap, void (*)(TBitmap*)> FImage{nullptr, [](TBitmap* b) { b->Free(); }};
};

// A grid whose owner has LignesBas fixed bottom rows, 20 px high.
class TGrilleMesure : public TKorvaListe {
    KT_CLASSE(TGrilleMesure, TKorvaListe)
public:
    TGrilleMesure() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}
    int32_t NombreFixedBottomRows() override { return LignesBas; }
    int32_t GetHauteurFixedBottomRow(int32_t) override { return 20; }
    int32_t LignesBas = 0;
};

} // namespace

KT_DEFINIR_CLASSE(TTableMesure, TXiTableAffListe<TypeLigneMesure>)
KT_DEFINIR_CLASSE(TColonneMesure, TInfoColonne)
KT_DEFINIR_CLASSE(TGrilleMesure, TKorvaListe)

namespace {

// Title row 0, then the lines "alpha", "alpha", "un texte bien plus long", "" in columns a
// (fixed) and b.
class MesureColonnes_ : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        plateforme::CreerApplicationQt();
        Table.reset(::Creer<TTableMesure>());
        Integer n = 0;
        for (const char16_t* t : {u"alpha", u"alpha", u"un texte bien plus long", u""}) {
            ++n;
            Table->AjouterLigne(TypeLigneMesure{n, t, n});
        }
        Table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        Table->Interfaceur()->SetColonnesTri({0, -1});
        Grille = ::Creer<TGrilleMesure>();
        Grille->SetBounds(0, 0, 400, 200);
        Grille->SetDefaultRowHeight(20);
        for (const char16_t* nom : {u"a", u"b"}) {
            Colonnes.push_back(new TColonneMesure(nom, Table.get(), Grille));
            Grille->AjouterColonne(Colonnes.back());
        }
        Grille->SetFixedCols(1);
        Grille->SetInterfaceur(Table->Interfaceur());
        Grille->SetRowCount(Grille->FixedRows() + Table->GetNombreLignes());
    }
    void TearDown() override {
        Grille->Free();
        Table.reset();
        TOptionsXiEssai::TearDown();
    }
    int32_t LargeurTexte(const String& ATexte) {
        TCanvas* c = Grille->GetCanvas();
        c->Font()->SetStyle({});
        return c->TextWidth(ATexte);
    }

    std::unique_ptr<TTableMesure, void (*)(TTableMesure*)> Table{
        nullptr, [](TTableMesure* t) { t->Free(); }};
    TGrilleMesure* Grille = nullptr;
    std::vector<TColonneMesure*> Colonnes;
};

TEST_F(MesureColonnes_, TexteDUneCellulePeinteHorsEcran) {
    EXPECT_EQ(u"alpha", Grille->TexteCellule(1, 1));
    EXPECT_EQ(u"un texte bien plus long", Grille->TexteCellule(1, 3));
    EXPECT_EQ(u"b", Grille->TexteCellule(1, 0)) << "the title row paints its title";
    EXPECT_EQ(u"", Grille->TexteCellule(1, 4));
    EXPECT_EQ(u"", Grille->TexteCellule(2, 1)) << "no such column";
    EXPECT_EQ(u"", Grille->TexteCellule(1, 9)) << "no such row";
    EXPECT_EQ(nullptr, Grille->CanvasExport()) << "the canvas it made is gone";
}

// A cell that shows only a picture copies as what the copy's callback says of it, given the
// column and line from 1 and the column's name; without a callback, as an empty text. A
// title showing only a picture copies as the column's default title hint.
TEST_F(MesureColonnes_, CelluleImageCopieeCommeSonHint) {
    Colonnes[1]->Image = true;
    std::vector<std::string> appels;
    TObject* emetteur = Grille;
    const TSurAccederHintEvent hint = [&](TObject* S, int32_t C, int32_t L, const String& N,
                                          int32_t&) -> String {
        EXPECT_EQ(emetteur, S);
        appels.push_back(std::to_string(C) + ":" + std::to_string(L) + ":" +
                         std::string(N.begin(), N.end()));
        return u"une image";
    };
    EXPECT_EQ(u"une image", Grille->TexteCellule(1, 2, hint, emetteur));
    EXPECT_EQ((std::vector<std::string>{"2:2:b"}), appels);
    EXPECT_EQ(u"", Grille->TexteCellule(1, 2));
    EXPECT_EQ(u"alpha", Grille->TexteCellule(0, 2, hint, emetteur)) << "a text is not a hint";

    Colonnes[1]->ImageTitre = true;
    EXPECT_EQ(u"titre en image", Grille->TexteCellule(1, 0, hint, emetteur));
    EXPECT_EQ(1u, appels.size()) << "a title asks no callback";
}

// The copy installs its own canvas: the cell's text is taken there, and the canvas stays.
TEST_F(MesureColonnes_, LeCanvasDeLaCopieServiEtGarde) {
    Grille->CreerCanvasExport(meCSV);
    TCanvasExportCSV* copie = Grille->CanvasExport();
    EXPECT_EQ(u"alpha", Grille->TexteCellule(1, 1));
    EXPECT_EQ(u"un texte bien plus long", Grille->TexteCellule(1, 3)) << "each cell anew";
    EXPECT_EQ(copie, Grille->CanvasExport());
    Grille->LibererCanvasExport();
    EXPECT_EQ(nullptr, Grille->CanvasExport());
    EXPECT_EQ(0, Grille->LargeurExport());
    EXPECT_EQ(u"", Grille->TexteExport());
}

// The fixed cells' texts come from the column's records, a bottom row without one from its
// painting; the export text of a record by its kind.
TEST_F(MesureColonnes_, TextesDesCellulesFixesEtDesRecords) {
    TColonneMesure* c = Colonnes[1];
    EXPECT_EQ(u"fixe 2 7 3", Grille->TexteCelluleFixe(c, 7, fckFixedRightCol, 3));
    EXPECT_EQ(u"fixe 1 0 0", Grille->TexteCelluleFixe(c, 0, fckFixedBottomRow, 0, 1));
    EXPECT_EQ(u"bas peint 1", Grille->TexteCelluleFixe(c, 0, fckFixedBottomRow, 1, 1));
    EXPECT_EQ(u"", Grille->TexteCelluleFixe(nullptr, 0, fckFooter, 0));
    EXPECT_EQ(u"atypique 2", Grille->TexteTitreAtypique(c, 2));
    EXPECT_EQ(u"", Grille->TexteTitreBas(c, 0)) << "the column gives no caption";
    EXPECT_EQ(nullptr, Grille->CanvasExport());

    TypeInfosCell vide, texte, html;
    EXPECT_EQ(u"", Grille->TexteInfosCell(vide));
    texte.CreateStd(u"mot", taLeftJustify, {});
    EXPECT_EQ(u"mot", Grille->TexteInfosCell(texte));
    html.CreateHtmlStd(u"<b>gras</b>");
    html.CustomExportCSV = u"à la place";
    EXPECT_EQ(u"à la place", Grille->TexteInfosCell(html));
    html.CustomExportCSV.clear();
    html.FCellRect = TRect{0, 0, 120, 20};
    EXPECT_EQ(u"gras", Grille->TexteInfosCell(html)) << "the HTML painted, its texts kept";
}

TEST_F(MesureColonnes_, RepetitionsSupprimees) {
    std::vector<String> derniers;
    EXPECT_EQ(u"alpha", Grille->TexteCelluleSansRepetition(1, 1, derniers));
    EXPECT_EQ(u"", Grille->TexteCelluleSansRepetition(1, 2, derniers));
    EXPECT_EQ(u"alpha", Grille->TexteCelluleSansRepetition(0, 2, derniers))
        << "each column keeps its own last text";
    EXPECT_EQ(u"un texte bien plus long", Grille->TexteCelluleSansRepetition(1, 3, derniers));
    EXPECT_EQ(u"alpha", Grille->TexteCelluleSansRepetition(1, 1, derniers));
}

// A raise while painting (the owner's cell event here: a column's own raise becomes the
// error cell) propagates, and the canvas the routine made is freed.
TEST_F(MesureColonnes_, UnePanneLibereLeCanvas) {
    Grille->OnDrawCell = [](TObject*, int32_t, int32_t, TRect&, TListOrmelDrawState) {
        throw Exception(u"panne");
    };
    EXPECT_THROW(Grille->TexteCellule(1, 1), Exception);
    EXPECT_EQ(nullptr, Grille->CanvasExport());
    EXPECT_THROW(Grille->LargeurOptimaleColonne(1, true), Exception);
    EXPECT_EQ(nullptr, Grille->CanvasExport());
    EXPECT_EQ(80, Grille->GetColWidth(1));
}

TEST_F(MesureColonnes_, RecordsDUneColonne) {
    std::vector<std::string> evenements;
    Grille->SurSauverPointeurs = [&] { evenements.push_back("sauver"); };
    Grille->SurAccederAuPremier = [&](TListCoord C) {
        evenements.push_back("premier " + std::to_string(C.Y));
    };
    Grille->SurAvancer = [&](TListCoord C) {
        evenements.push_back("avancer " + std::to_string(C.Y));
    };
    Grille->SurRestaurerPointeurs = [&] { evenements.push_back("restaurer"); };

    Grille->InfosCellsColonne(1, 0);
    const std::vector<TypeInfosCell>& c = Grille->CellsColonne();
    ASSERT_EQ(5u, c.size());
    EXPECT_FALSE(c[0].Initialized()) << "a fixed row gives an empty record";
    EXPECT_EQ(u"alpha", c[1].FTexte);
    EXPECT_EQ(u"un texte bien plus long", c[3].FTexte);
    for (int32_t r = 0; r < 5; ++r)
        EXPECT_EQ(r, c[size_t(r)].FCellPos.Y);
    EXPECT_EQ(20, c[2].FCellRect.Height());
    EXPECT_LE(c[1].FCellRect.Bottom, c[2].FCellRect.Top) << "rows follow one another";
    EXPECT_EQ((std::vector<std::string>{"sauver", "premier 1", "avancer 2", "avancer 3",
                                        "avancer 4", "restaurer"}),
              evenements);
    EXPECT_EQ(dwTexte, TKorvaListe::TypeDominant(c));
    EXPECT_EQ(nullptr, Grille->CanvasExport());

    evenements.clear();
    Grille->InfosCellsColonne(7, 0);
    EXPECT_EQ(5u, Grille->CellsColonne().size()) << "a column out of range does nothing";
    EXPECT_TRUE(evenements.empty());
}

TEST(MesureColonnesCalcul, TypeDominant) {
    const auto cellules = [](std::initializer_list<std::pair<TypeDrawCell, const char16_t*>> l) {
        std::vector<TypeInfosCell> v;
        for (const auto& [genre, texte] : l) {
            TypeInfosCell c;
            c.FDrawCell = genre;
            c.FTexte = texte;
            v.push_back(c);
        }
        return v;
    };
    struct TCas {
        std::vector<TypeInfosCell> Cellules;
        TypeDrawCell Attendu;
        const char* Quoi;
    };
    const std::vector<TCas> cas{
        {{}, dwDefault, "nothing counted"},
        {cellules({{dwDefault, u""}, {dwTexte, u""}}), dwDefault, "empty texts are not counted"},
        {cellules({{dwTexte, u""}, {dwTexte, u""}, {dwNombre, u""}}), dwNombre,
         "two empty texts lose to one number"},
        {cellules({{dwDate, u""}, {dwNombre, u""}}), dwNombre, "ties: the lowest kind"},
        {cellules({{dwTexte, u"x"}, {dwNombre, u""}, {dwTexte, u"y"}}), dwTexte, "most frequent"},
    };
    for (const TCas& c : cas)
        EXPECT_EQ(c.Attendu, MesureColonnes::TypeDominant(c.Cellules)) << c.Quoi;
}

TEST(MesureColonnesCalcul, LargeurFinale) {
    struct TCas {
        int32_t Bornee;
        bool Appliquer;
        int32_t Attendu;
    };
    // Margin 4, default row height 20, grid 300 wide.
    for (const TCas& c : {TCas{0, true, 0}, TCas{50, true, 58}, TCas{5, true, 20},
                          TCas{5, false, 20}, TCas{400, true, 280}, TCas{400, false, 408}})
        EXPECT_EQ(c.Attendu, MesureColonnes::LargeurFinale(c.Bornee, 4, c.Appliquer, 20, 300))
            << c.Bornee << (c.Appliquer ? " applied" : "");
}

// The owner's answer that stops the fitting is returned unchanged and not applied.
TEST_F(MesureColonnes_, LeProprietaireArreteLAjustement) {
    std::vector<int32_t> colonnes;
    Grille->OnCalcColWidth = [&](TObject*, int32_t ACol, int32_t& L, bool& Continuer) {
        colonnes.push_back(ACol);
        L = 7;
        Continuer = false;
    };
    EXPECT_EQ(7, Grille->LargeurOptimaleColonne(1, true));
    EXPECT_EQ(80, Grille->GetColWidth(1));
    EXPECT_EQ(std::vector<int32_t>{1}, colonnes);
}

// With no answer from the owner, every row is painted and the widest text wins (measured
// from the cell's left edge: the text starts one margin in), held in the column's limits
// and widened by the margins; the owner's positive answer that lets the fitting go on is
// taken as the measure.
TEST_F(MesureColonnes_, MesureParPeinture) {
    const int32_t marge = Grille->MargeCellule();
    const int32_t texte = LargeurTexte(u"un texte bien plus long") + marge;
    const int32_t attendue = Grille->BornesLargeurColonne(1, texte) + 2 * marge;
    EXPECT_EQ(attendue, Grille->LargeurOptimaleColonne(1, false));
    EXPECT_EQ(80, Grille->GetColWidth(1)) << "not applied";
    EXPECT_EQ(attendue, Grille->LargeurOptimaleColonne(1, true));
    EXPECT_EQ(attendue, Grille->GetColWidth(1));

    Grille->OnCalcColWidth = [&](TObject*, int32_t, int32_t& L, bool&) { L = 100; };
    EXPECT_EQ(Grille->BornesLargeurColonne(1, 100) + 2 * marge,
              Grille->LargeurOptimaleColonne(1, false));
}

// A column with nothing to measure gives 0 and keeps its width.
TEST_F(MesureColonnes_, ColonneVideNonAppliquee) {
    Colonnes[1]->TitreLong = Colonnes[1]->TitreCourt = String();
    Table->Vider();
    Grille->SetRowCount(Grille->FixedRows());
    EXPECT_EQ(0, Grille->LargeurOptimaleColonne(1, true));
    EXPECT_EQ(80, Grille->GetColWidth(1));
}

} // namespace

// The owner's fixed bottom rows are measured too: one with a record, one the column paints;
// the widest of all rows wins. A bottom cell covered by a span that starts in an earlier
// column is left to that column.
TEST_F(MesureColonnes_, LignesBasMesurees) {
    const int32_t marge = Grille->MargeCellule();
    const auto attendue = [&](const String& ATexte, int32_t ADecalage) {
        return Grille->BornesLargeurColonne(1, LargeurTexte(ATexte) + ADecalage) + 2 * marge;
    };
    Grille->LignesBas = 2;
    Colonnes[1]->TexteBas = u"un total de bas de colonne encore plus long";
    EXPECT_EQ(attendue(Colonnes[1]->TexteBas, marge), Grille->LargeurOptimaleColonne(1, false))
        << "the bottom record, one margin in like the cells";

    Colonnes[1]->TexteBas = u"court";
    Colonnes[1]->Suffixe = u" et bien plus long que toutes les lignes";
    const String peint = u"bas peint " + IntToStr(Grille->RowCount() + 1) + Colonnes[1]->Suffixe;
    EXPECT_EQ(attendue(peint, 0), Grille->LargeurOptimaleColonne(1, false))
        << "the painted bottom row, at the cell's left edge, noted row count + 1";
    EXPECT_EQ(nullptr, Grille->CanvasExport());

    // Both columns scrolling: a bottom record of column 0 over two columns covers column 1's.
    Colonnes[1]->Suffixe = String();
    Colonnes[1]->TexteBas = u"un total de bas de colonne encore plus long";
    Grille->SetFixedCols(0);
    Grille->SetFusionCellules(true);
    Colonnes[0]->TexteBas = u"x";
    Colonnes[0]->SpanBas = 2;
    int32_t largeur = 0, dispo = -1;
    Grille->MesurerLignesBas(Colonnes[1], 1, largeur, dispo);
    EXPECT_EQ(LargeurTexte(u"bas peint " + IntToStr(Grille->RowCount() + 1)), largeur)
        << "row 0 is covered by column 0's span; row 1 (no record) is measured";
    EXPECT_EQ(Grille->ClientWidth(), dispo);
    Colonnes[0]->SpanBas = 1;
    largeur = 0;
    Grille->MesurerLignesBas(Colonnes[1], 1, largeur, dispo);
    EXPECT_EQ(LargeurTexte(Colonnes[1]->TexteBas) + marge, largeur);

    // No column, or no bottom row: nothing measured, the room still told.
    largeur = 5;
    Grille->MesurerLignesBas(nullptr, 1, largeur, dispo);
    Grille->LignesBas = 0;
    Grille->MesurerLignesBas(Colonnes[1], 1, largeur, dispo);
    EXPECT_EQ(5, largeur);
    EXPECT_EQ(Grille->ClientWidth(), dispo);
}

// A column that knows its own optimal width is not painted row by row: the width is taken,
// bounded by it and twice it, and widened by the margins; the owner's answer still comes
// first.
TEST_F(MesureColonnes_, LargeurPropreDeLaColonne) {
    const int32_t marge = Grille->MargeCellule();
    Colonnes[1]->Propre = 50;
    EXPECT_EQ(50 + 2 * marge, Grille->BornesLargeurColonne(1, 10));
    EXPECT_EQ(100, Grille->BornesLargeurColonne(1, 500));
    EXPECT_EQ(50 + 4 * marge, Grille->LargeurOptimaleColonne(1, true));
    EXPECT_EQ(50 + 4 * marge, Grille->GetColWidth(1));
    EXPECT_EQ(0, Colonnes[1]->Lectures) << "no cell read";

    Grille->OnCalcColWidth = [](TObject*, int32_t, int32_t& L, bool&) { L = 90; };
    EXPECT_EQ(90 + 2 * marge, Grille->LargeurOptimaleColonne(1, false)) << "the owner's answer";
    Grille->OnCalcColWidth = nullptr;
    Colonnes[1]->Propre = 0;
    Grille->LargeurOptimaleColonne(1, false);
    EXPECT_EQ(4, Colonnes[1]->Lectures) << "measured again, every line";
}
