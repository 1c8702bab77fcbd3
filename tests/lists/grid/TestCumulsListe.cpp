// Grouping lines and merged cells of the grid over a real display table with three grouping
// levels: cell and grouping records, merged spans (and the empty statistics record of a
// covered cell), the lead-in geometry, the arrow, the buttons and the error cell on a
// recording canvas, the grouping-cell drawing's choice of painter, and the expansion and
// level changes that reload the grid and keep its selection.

#include "lists/grid/CumulsListe.h"

#include "CommunProduits/Affichage/base/KtDrawFunctions.h"
#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "lists/data/CanvasExportCSV.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/CopieListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/PeintresCellules.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Polices.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/FenetrePeinteEssai.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using essais::TCanevasEnregistreur;
using essais::TPrimitive;

namespace {

struct TypeLigneGroupee {
    Integer Niveau; // 0: a data line
    String Texte;
    Integer ChampTri;
    Cardinal NumeroPere;
    Boolean AFils;
    Boolean Deploye;
    Boolean Visible;
    Boolean Cumul;
    Integer Fusion; // ColSpan of column "a"
};

} // namespace

KT_INFOS_RECORD(TypeLigneGroupee, KT_AUCUN_ATTRIBUT, KT_CHAMP(Niveau), KT_CHAMP(Texte),
                KT_CHAMP(ChampTri), KT_CHAMP(NumeroPere), KT_CHAMP(AFils), KT_CHAMP(Deploye),
                KT_CHAMP(Visible), KT_CHAMP(Cumul), KT_CHAMP(Fusion))

namespace {

using TBaseGroupee = TXiTableAffListe<TypeLigneGroupee>;

// Grouping lines of three levels, each drawn as the test asks.
class TTableGroupee : public TBaseGroupee {
    KT_CLASSE(TTableGroupee, TBaseGroupee)
public:
    bool ComparerLignesSurColonne(const TypeLigneGroupee& X, const TypeLigneGroupee& Y, Integer,
                                  Integer& AResultat) override {
        AResultat = X.ChampTri < Y.ChampTri ? -1 : X.ChampTri > Y.ChampTri;
        return true;
    }
    void RemplirInfoCumulLigne(TypeInfoCumul& AInfo, Cardinal, const TypeLigneGroupee& L) override {
        AInfo = TypeInfoCumul::CreateLevel(L.Deploye, L.Niveau, 3, Dessin);
        AInfo.Texte = L.Texte;
        AInfo.GestionFlecheSansFils = Fleche;
        AInfo.BoutonsCumul = Boutons;
        if (Selectionnables) AInfo.OptionsCumul.Inclure(ocSelectionnable);
    }

    TypeDessinCumul Dessin = dcLigne;
    TypeGestionFlecheSansFils Fleche = gfssInvisible;
    std::vector<TypeBoutonCumul> Boutons;
    bool Selectionnables = false;
};

} // namespace

KT_DEFINIR_CLASSE(TTableGroupee, TBaseGroupee)

namespace {

// A column showing "<name>:<text>" of its line; column "a" merges Fusion columns; the
// grouping record of a line is completed with a record of its text.
class TColonneGroupee : public TInfoColonne {
    KT_CLASSE(TColonneGroupee, TInfoColonne)
public:
    TColonneGroupee(const String& ANom, int32_t ALargeur, TTableGroupee* ATable)
        : TInfoColonne(ANom, ALargeur, {}), FTable(ATable) {
        TitreLong = TitreCourt = ANom;
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState& AEtat,
                      TypeInfosCell& AInfosCell) override {
        const TypeLigneGroupee* ligne = FTable->Contenu(ANumero);
        if (!ligne || Refuse) return false;
        AInfosCell.CreateStd(Nom + u":" + ligne->Texte, taLeftJustify, {});
        if (Nom == u"a") AInfosCell.ColSpan = ligne->Fusion;
        if (MetNonEditable) AEtat.Inclure(gdNotEditable);
        AInfosCell.Alterne = Alterne;
        return true;
    }
    bool CompleterInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfosCumul,
                             TypeInfosCell& AInfosCell) override {
        ++Completions;
        const TypeLigneGroupee* ligne = FTable->Contenu(ANumero);
        if (!Complete || !ligne) return false;
        AInfosCell.CreateStd(Nom + u"=" + ligne->Texte, taLeftJustify, {});
        if (Nom == u"a") AInfosCell.ColSpan = ligne->Fusion;
        AInfosCumul.Texte += Suffixe;
        return true;
    }
    bool EstPremiereCelluleDeNiveau(uint32_t, int32_t, const TypeInfoCumul&) override {
        return Premiere;
    }
    bool EstCelluleRepetition(uint32_t, int32_t, const TypeInfoCumul&) override {
        return Repetition;
    }
    bool GetFixedInfosCell(uint32_t, TypeFixedCellKind ACellKind, int32_t AIndex,
                           TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        if (ACellKind != fckFixedBottomRow || AIndex != 0) return false;
        AInfosCell.CreateStd(u"bas", taLeftJustify, {});
        AInfosCell.ColSpan = FusionBas;
        return true;
    }

    bool Refuse = false;
    bool MetNonEditable = false;
    bool Alterne = false;
    bool Complete = true;
    bool Premiere = false;
    bool Repetition = false;
    int32_t FusionBas = 0;
    int Completions = 0;
    String Suffixe;

private:
    TTableGroupee* FTable;
};

// A grid whose owner's answers the test sets, noting what the grouping painters are asked.
class TGrilleGroupee : public TKorvaListe {
    KT_CLASSE(TGrilleGroupee, TKorvaListe)
public:
    TGrilleGroupee() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}

    bool Recherche = false;
    bool Tableur = false;
    bool Focus = false;
    String TextePeint;
    int32_t ImagesPeintes = 0;
    String HintOwner;
    std::vector<bool> Deploiements;
    std::vector<std::string> Appels;

    using TKorvaListe::KeyDown;
    using TKorvaListe::RemplacerSelection;
    TColor CouleurLigne(TListOrmelDrawState AEtat, int32_t ANiveau) {
        return CouleurFondLigneCumul(AEtat, ANiveau);
    }
    // The level colour of every line, when set.
    TColor CouleurNiveau = clNone;

    void TexteCellulePeinte(const TListCoord&, String& ATexte, int32_t& ANombreImages) override {
        ATexte = TextePeint;
        ANombreImages = ImagesPeintes;
    }

protected:
    TColor CouleurFondLigneCumul(TListOrmelDrawState AEtat, int32_t ANiveau) override {
        if (CouleurNiveau != clNone && !AEtat.Contient(gdSelected)) return CouleurNiveau;
        return TKorvaListe::CouleurFondLigneCumul(AEtat, ANiveau);
    }
    bool RechercheVisible() const override { return Recherche; }
    bool ModeTableur() const override { return Tableur; }
    bool GrilleFocalisee() override { return Focus; }
    void DoDeploiement(bool ADeployer) override { Deploiements.push_back(ADeployer); }
    String AccederHintCellule(int32_t ACol, int32_t ALigne, const String& ANom) override {
        return HintOwner.empty() ? String()
                                 : HintOwner + IntToStr(ACol) + u"/" + IntToStr(ALigne) + ANom;
    }
    void RemplirLigneCumul(const TRect& ARect, TListOrmelDrawState AEtat,
                           int32_t ANiveau) override {
        Appels.push_back("remplir " + std::to_string(ANiveau));
        TKorvaListe::RemplirLigneCumul(ARect, AEtat, ANiveau);
    }
    void DessinerLigneCumulEditable(const TRect& ARect, const String& ATexte,
                                    TListOrmelDrawState AEtat, TAlignment AHAlign, int32_t ANiveau,
                                    TFontStyles AStyle) override {
        Appels.push_back("editable \"" + plateforme::EnUtf8(ATexte) + "\" " +
                         std::to_string(ANiveau));
        TKorvaListe::DessinerLigneCumulEditable(ARect, ATexte, AEtat, AHAlign, ANiveau, AStyle);
    }
    void PeindreInfosCellule(TypeInfosCell& AInfosCell, TListOrmelDrawState AEtat,
                             bool ACumulEditable) override {
        Appels.push_back("record \"" + plateforme::EnUtf8(AInfosCell.FTexte) + "\" " +
                         (ACumulEditable ? "editable" : "simple") + " x" +
                         std::to_string(AInfosCell.FCellRect.Left));
        TKorvaListe::PeindreInfosCellule(AInfosCell, AEtat, ACumulEditable);
    }
};

} // namespace

KT_DEFINIR_CLASSE(TColonneGroupee, TInfoColonne)
KT_DEFINIR_CLASSE(TGrilleGroupee, TKorvaListe)

namespace {

// Articles and the lines they show on when everything is expanded:
//   1 G1 (level 1)        line 1
//   2   G11 (level 2)     line 2
//   3     a               line 3
//   4     b               line 4
//   5   G12 (level 2)     line 5
//   6     c               line 6
//   7 G2 (level 1)        line 7
//   8   d                 line 8
//   9 G3 (level 1, empty) line 9
constexpr int32_t kHauteurLigne = 20;

class CumulsListe : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        plateforme::CreerApplicationQt();
        Table.reset(::Creer<TTableGroupee>());
        const auto groupe = [](Integer N, const char16_t* T, Cardinal P, bool F) {
            return TypeLigneGroupee{N, T, 0, P, F, true, true, true, 0};
        };
        const auto donnee = [](const char16_t* T, Cardinal P) {
            return TypeLigneGroupee{0, T, 0, P, false, false, true, false, 0};
        };
        const TypeLigneGroupee lignes[] = {groupe(1, u"G1", 0, true),
                                           groupe(2, u"G11", 1, true),
                                           donnee(u"a", 2),
                                           donnee(u"b", 2),
                                           groupe(2, u"G12", 1, true),
                                           donnee(u"c", 5),
                                           groupe(1, u"G2", 0, true),
                                           donnee(u"d", 7),
                                           groupe(1, u"G3", 0, false)};
        Integer tri = 0;
        for (TypeLigneGroupee l : lignes) {
            l.ChampTri = ++tri;
            Table->AjouterLigne(l);
        }
        Table->DeclarerChampTri(u"NumeroPere", u"Cumul", u"AFils", u"Deploye", u"ChampTri",
                                u"Visible");
        Table->Interfaceur()->SetColonnesTri({0, -1});
        Table->RecalculerChampBool();
        Table->RecalculerTri();

        Grille = ::Creer<TGrilleGroupee>();
        Grille->SetBounds(0, 0, 400, 300);
        Grille->SetDefaultRowHeight(kHauteurLigne);
        F = new TColonneGroupee(u"f", 40, Table.get());
        A = new TColonneGroupee(u"a", 80, Table.get());
        B = new TColonneGroupee(u"b", 80, Table.get());
        Grille->AjouterColonne(F);
        Grille->AjouterColonne(A);
        Grille->AjouterColonne(B);
        Grille->SetFixedCols(1);
        Grille->SetInterfaceur(Table->Interfaceur());
        Grille->SetRowCount(Grille->FixedRows() + Table->GetNombreLignes());
        Grille->SetNombreNiveaux(3);
        Grille->Peintres().AppliquerJeuCouleurs(KtJeuxCouleurs::JeuCouleursNeutre());
    }
    void TearDown() override {
        if (Grille) Grille->Free();
        Table.reset();
        TOptionsXiEssai::TearDown();
    }

    int32_t Row(int32_t ALigne) const { return Grille->FixedRows() + ALigne - 1; }
    std::vector<String> Textes() {
        std::vector<String> t;
        for (int32_t l = 1; l <= Table->GetNombreLignes(); ++l)
            t.push_back(Table->GetLigne(Table->GetNumeroALaLigne(l)).Texte);
        return t;
    }
    std::vector<Cardinal> Selection() const {
        std::vector<Cardinal> s;
        for (int32_t i = 0; i < Grille->Selection().Nombre(); ++i)
            s.push_back(Grille->Selection().GetElement(i));
        return s;
    }
    void Selectionner(Cardinal ALigne) {
        TypeEnsemble<Cardinal> s;
        s.Ajouter(ALigne);
        Grille->AjouterLignesSelection(s);
    }
    TypeInfoCumul CumulDeLigne(int32_t ALigne) {
        TypeInfoCumul c;
        EXPECT_TRUE(Grille->InfosCumulLigne(Row(ALigne), c)) << ALigne;
        return c;
    }
    // The only primitive of that name.
    static const TPrimitive& Seule(const TCanevasEnregistreur& C, const std::string& ANom) {
        const TPrimitive* trouvee = nullptr;
        int n = 0;
        for (const TPrimitive& p : C.Primitives())
            if (p.Nom == ANom) {
                trouvee = &p;
                ++n;
            }
        EXPECT_EQ(1, n) << ANom;
        static const TPrimitive aucune;
        return trouvee ? *trouvee : aucune;
    }
    TColor Bouton(int32_t I) {
        return Grille->Peintres().Couleur(TPeintresCellules::ccBoutonsCumul + I);
    }

    struct TLiberer {
        void operator()(TTableGroupee* T) const { T->Free(); }
    };
    std::unique_ptr<TTableGroupee, TLiberer> Table;
    TGrilleGroupee* Grille = nullptr;
    TColonneGroupee* F = nullptr;
    TColonneGroupee* A = nullptr;
    TColonneGroupee* B = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Records

TEST_F(CumulsListe, EnregistrementsDeCellule) {
    ASSERT_EQ((std::vector<String>{u"G1", u"G11", u"a", u"b", u"G12", u"c", u"G2", u"d", u"G3"}),
              Textes());
    TypeInfosCell c;
    TListOrmelDrawState e;
    // Title rows, rows past the end and refusing columns give nothing.
    EXPECT_FALSE(Grille->InfosCellule(1, 0, c, e));
    EXPECT_FALSE(Grille->InfosCellule(1, Grille->RowCount(), c, e));
    EXPECT_FALSE(Grille->InfosCellule(7, Row(3), c, e));
    A->Refuse = true;
    EXPECT_FALSE(Grille->InfosCellule(1, Row(3), c, e));
    A->Refuse = false;

    ASSERT_TRUE(Grille->InfosCellule(1, Row(3), c, e));
    EXPECT_EQ(u"a:a", c.FTexte);
    EXPECT_EQ((TPoint{1, Row(3)}), c.FCellPos);
    EXPECT_EQ(Grille->CellRect(1, Row(3)), c.FCellRect);
    EXPECT_FALSE(c.NonEditable);
    // A column that marks the state not editable makes the record so.
    A->MetNonEditable = true;
    e = {};
    ASSERT_TRUE(Grille->InfosCellule(1, Row(3), c, e));
    EXPECT_TRUE(c.NonEditable);

    // The band look: the grid's state 0 stands for the row's band, never for gdSelected.
    A->Alterne = true;
    e = {};
    ASSERT_TRUE(Grille->InfosCellule(1, Row(4), c, e));
    TListOrmelDrawState etat;
    Grille->EtatCellule(c, etat);
    EXPECT_FALSE(etat.Contient(gdSelected));
    EXPECT_TRUE(etat.Contient(gdAlternate2));
    EXPECT_TRUE(etat.Contient(gdNotEditable));
}

TEST_F(CumulsListe, EnregistrementsDeCumul) {
    // The line's record: the first ordered column that completes it stops the walk.
    TypeInfoCumul cumul;
    F->Suffixe = u"+f";
    A->Suffixe = u"+a";
    ASSERT_TRUE(Grille->InfosCumulLigne(Row(2), cumul));
    EXPECT_EQ(2u, cumul.NumeroArticle);
    EXPECT_EQ(2, cumul.FLevel);
    EXPECT_EQ(u"G11+f", cumul.Texte);
    EXPECT_EQ(0, A->Completions);
    F->Complete = false;
    ASSERT_TRUE(Grille->InfosCumulLigne(Row(2), cumul));
    EXPECT_EQ(u"G11+a", cumul.Texte);
    EXPECT_FALSE(Grille->InfosCumulLigne(Row(3), cumul)); // a data line
    EXPECT_EQ(0u, cumul.NumeroArticle);

    // A cell's records: the column's own record; declined, the record is empty.
    TypeInfosCell c;
    ASSERT_TRUE(Grille->InfosCumulCellule(1, Row(1), cumul, c));
    EXPECT_EQ(u"a=G1", c.FTexte);
    EXPECT_EQ(1u, cumul.NumeroArticle);
    EXPECT_FALSE(Grille->InfosCumulCellule(0, Row(1), cumul, c));
    EXPECT_FALSE(c.Initialized());
    // An element number given takes the place of the row's.
    ASSERT_TRUE(Grille->InfosCumulCellule(1, Row(1), cumul, c, 7));
    EXPECT_EQ(u"a=G2", c.FTexte);
    EXPECT_FALSE(Grille->InfosCumulCellule(1, Row(3), cumul, c));

    // Roles of a cell of a line drawn as cells; the first cell of its level stays so.
    Table->Dessin = dcCellule;
    struct Cas {
        bool Premiere, Repetition;
        TypeCelluleCumul Role;
    };
    for (const Cas& k :
         {Cas{false, false, ccNonDefinie}, Cas{true, true, ccPremiereCelluleDeNiveau},
          Cas{false, true, ccRepetition}}) {
        A->Premiere = k.Premiere;
        A->Repetition = k.Repetition;
        ASSERT_TRUE(Grille->InfosCumulCellule(1, Row(1), cumul, c));
        EXPECT_EQ(k.Role, cumul.FCelluleCumul) << k.Premiere << k.Repetition;
    }
    Table->Dessin = dcLigne;
    EXPECT_FALSE(Grille->InfosCumulCellule(1, Row(1), cumul, c) &&
                 cumul.FCelluleCumul != ccNonDefinie);

    // With check boxes the line's own columns start after the check-box column.
    Grille->SetAvecCocheSelection(true);
    for (const TypeDessinCumul d : {dcLigne, dcLigneCustom, dcTitre, dcCellule, dcCustom}) {
        Table->Dessin = d;
        ASSERT_TRUE(Grille->InfosCumulCellule(1, Row(2), cumul, c));
        const bool ligne = d == dcLigne || d == dcLigneCustom || d == dcTitre;
        EXPECT_EQ(ligne ? 1 : 2, cumul.CustomColIndex) << int(d);
        EXPECT_EQ(ligne ? 0 : 2, cumul.CustomIndentNegatif) << int(d);
    }
    // In the spreadsheet mode every grouping line is selectable.
    EXPECT_FALSE(cumul.OptionsCumul.Contient(ocSelectionnable));
    Grille->Tableur = true;
    ASSERT_TRUE(Grille->InfosCumulCellule(1, Row(2), cumul, c));
    EXPECT_TRUE(cumul.OptionsCumul.Contient(ocSelectionnable));
}

TEST_F(CumulsListe, EnregistrementsPourStatistiques) {
    TypeInfosCell c;
    // A data line: its data record, its rectangle, level 0.
    Grille->InfosCelluleExport({1, Row(3)}, c, 0);
    EXPECT_EQ(u"a:a", c.FTexte);
    EXPECT_EQ(Grille->CellRect(1, Row(3)), c.FCellRect);
    EXPECT_EQ(0, c.Level);
    // A grouping line in mode 2: the column's grouping record, or the line's text.
    Grille->InfosCelluleExport({1, Row(2)}, c, 2);
    EXPECT_TRUE(c.Initialized());
    EXPECT_EQ(2, c.Level);
    EXPECT_EQ(u"a=G11", c.ToString(iceStat));
    A->Complete = false;
    F->Complete = false;
    Grille->InfosCelluleExport({1, Row(2)}, c, 2);
    EXPECT_EQ(u"G11", c.ToString(iceStat));
    // In another mode a grouping line keeps no record.
    Grille->InfosCelluleExport({1, Row(2)}, c, 0);
    EXPECT_FALSE(c.Initialized());
    EXPECT_EQ(2, c.Level);

    // Without a record the painted text, else the owner's hint of the painted picture.
    A->Refuse = true;
    Grille->TextePeint = u"peint";
    Grille->InfosCelluleExport({1, Row(3)}, c, 0);
    EXPECT_EQ(dwTexte, c.FDrawCell);
    EXPECT_EQ(u"peint", c.FTexte);
    Grille->TextePeint.clear();
    Grille->ImagesPeintes = 1;
    Grille->HintOwner = u"h";
    Grille->InfosCelluleExport({1, Row(3)}, c, 0);
    EXPECT_EQ(dwImage, c.FDrawCell);
    EXPECT_EQ(u"h2/3a", c.FSingleElementInfo.FHintPng);
    Grille->ImagesPeintes = 0;
    Grille->InfosCelluleExport({1, Row(3)}, c, 0);
    EXPECT_FALSE(c.Initialized());
}

// ---------------------------------------------------------------------------------------------
// Merged cells

TEST_F(CumulsListe, PlagesFusionnees) {
    // Line a spans "a" and "b"; line b asks for 5 columns and stops at the last one.
    TypeLigneGroupee l = Table->GetLigne(3);
    l.Fusion = 2;
    Table->ModifierLigne(3, l);
    l = Table->GetLigne(4);
    l.Fusion = 5;
    Table->ModifierLigne(4, l);
    TypePlageFusion p;
    // Merging is the owner's switch.
    EXPECT_FALSE(Grille->PlageFusionnee({2, Row(3)}, p, true));
    EXPECT_EQ(2, Grille->PremiereColonneFusion({2, Row(3)}));
    Grille->SetFusionCellules(true);

    struct Cas {
        int32_t Col, Ligne;
        bool DepuisDebut, Resultat;
        int32_t Premiere, Derniere, Nombre;
        bool Tronquee;
    };
    const Cas cas[] = {
        {2, 3, true, true, 1, 2, 2, false},   // covered by "a"
        {1, 3, true, true, 1, 2, 2, false},   // the span's origin
        {1, 3, false, true, 1, 2, 2, false},  // from the cell itself
        {2, 3, false, false, 2, 2, 1, false}, // "b" alone declares nothing
        {2, 4, true, true, 1, 2, 5, true},    // cut at the last column
        {0, 3, true, false, 0, 0, 1, false},  // the fixed column is a part of its own
        {2, 6, true, false, 2, 2, 1, false},  // no merge on line c
    };
    for (const Cas& k : cas) {
        EXPECT_EQ(k.Resultat, Grille->PlageFusionnee({k.Col, Row(k.Ligne)}, p, k.DepuisDebut))
            << k.Col << "," << k.Ligne;
        EXPECT_EQ(k.Premiere, p.Premiere) << k.Col << "," << k.Ligne;
        EXPECT_EQ(k.Derniere, p.Derniere) << k.Col << "," << k.Ligne;
        EXPECT_EQ(k.Nombre, p.Nombre) << k.Col << "," << k.Ligne;
        EXPECT_EQ(k.Tronquee, p.Tronquee) << k.Col << "," << k.Ligne;
    }
    ASSERT_TRUE(Grille->PlageFusionnee({2, Row(3)}, p, true));
    EXPECT_EQ(Grille->CellRect(1, Row(3)).Left, p.Gauche);
    EXPECT_EQ(Grille->CellRect(2, Row(3)).Right, p.Droite);
    EXPECT_EQ(1, Grille->PremiereColonneFusion({2, Row(3)}));
    EXPECT_EQ(2, Grille->NombreColonnesFusionnees({1, Row(3)}));
    // A grouping line takes its span from its grouping record.
    l = Table->GetLigne(2);
    l.Fusion = 3;
    Table->ModifierLigne(2, l);
    EXPECT_EQ(3, Grille->NombreColonnesFusionnees({1, Row(2)}));

    // Statistics: a covered cell gives an empty record, in an export pass too; its origin
    // gives its own.
    TBitmap support;
    TCanvasExportCSV exportCsv(support.Canvas(), 0, 0, meCalcInfoCell);
    for (const bool passe : {false, true}) {
        Grille->SetCanvasExport(passe ? &exportCsv : nullptr);
        TypeInfosCell c;
        Grille->InfosCelluleExport({2, Row(3)}, c, 0);
        EXPECT_FALSE(c.Initialized()) << passe;
        Grille->InfosCelluleExport({1, Row(3)}, c, 0);
        EXPECT_EQ(u"a:a", c.FTexte) << passe;
    }
    // The pass itself reads every cell alone.
    EXPECT_FALSE(Grille->PlageFusionnee({2, Row(3)}, p, true));
    Grille->SetCanvasExport(nullptr);

    // A fixed bottom row: the span's width is held to the maximum given.
    A->FusionBas = 2;
    int32_t largeur = 0;
    const int32_t bas = Grille->RowCount();
    ASSERT_TRUE(Grille->PlageFusionneeBas(2, bas, p, largeur, 1000));
    EXPECT_EQ(1, p.Premiere);
    EXPECT_EQ(2, p.Derniere);
    EXPECT_EQ(80 + Grille->ListLineWidth() + 80, largeur);
    ASSERT_TRUE(Grille->PlageFusionneeBas(2, bas, p, largeur, 100));
    EXPECT_EQ(100, largeur);
    EXPECT_FALSE(Grille->PlageFusionneeBas(2, bas + 1, p, largeur, 1000));
}

// ---------------------------------------------------------------------------------------------
// Lead-in geometry

TEST_F(CumulsListe, GeometrieDuCumul) {
    const int32_t M = Grille->MargeCellule();
    const int32_t Bt = Grille->TailleBoutonEffective();
    ASSERT_GT(Bt, 3);
    const int32_t A = Grille->TailleFlecheCumul(false);
    EXPECT_EQ(Bt * 2 / 3, A);
    // The expanded arrow is one pixel smaller than the collapsed one.
    EXPECT_EQ(A - 1, Grille->TailleFlecheCumul(true));
    const int32_t pas = Grille->PasIndentCumul();
    const int32_t trait = Grille->ListLineWidth();

    struct Cas {
        TypeDessinCumul Dessin;
        int32_t Niveau, Colonne, Negatif;
        int32_t Debut, DebutSansMarge, Fin;
    };
    const int32_t f = 40 + trait, a = 80 + trait;
    const Cas cas[] = {
        {dcLigne, 1, -1, 0, M, 0, M + A + M},
        {dcLigne, 3, -1, 0, M + 4 * pas, 0, M + 4 * pas + A + M},
        {dcTitre, 2, -1, 0, M + 2 * pas, 0, M + 2 * pas},
        {dcCellule, 1, -1, 0, M, 0, M + A + M},
        {dcCellule, 3, -1, 0, M + f + a, f + a, M + f + a + A + M},
        {dcCustom, 3, 2, 1, M + 2 * pas + f + a, f + a, M + 2 * pas + f + a + A + M},
        {dcLigneCustom, 2, 1, 2, M + f, f, M + f + A + M},
    };
    for (const Cas& k : cas) {
        TypeInfoCumul c = TypeInfoCumul::CreateLevel(false, k.Niveau, 3, k.Dessin);
        c.CustomColIndex = k.Colonne;
        c.CustomIndentNegatif = k.Negatif;
        EXPECT_EQ(k.Debut, Grille->DebutCumul(c, true)) << int(k.Dessin) << "/" << k.Niveau;
        EXPECT_EQ(k.DebutSansMarge, Grille->DebutCumul(c, false)) << int(k.Dessin);
        EXPECT_EQ(k.Fin, Grille->FinCumul(c)) << int(k.Dessin) << "/" << k.Niveau;
    }

    // Scrolled right, the painted positions after the fixed column are the columns shown.
    Grille->SetColWidth(0, 30);
    Grille->SetLeftCol(2);
    TypeInfoCumul c = TypeInfoCumul::CreateLevel(false, 3, 3, dcCellule);
    EXPECT_EQ(30 + trait + 80 + trait, Grille->DebutCumul(c, false));
    Grille->SetLeftCol(1);

    // Buttons from the lead-in's end, each taking the button width and the title spacing.
    c = TypeInfoCumul::CreateLevel(false, 1, 3, dcLigne);
    c.BoutonsCumul = {bcPlus, bcPlus};
    const int32_t fin = Grille->FinCumul(c);
    const int32_t W = Grille->CarreInterieur(TRect{}, 2).Width();
    const int32_t S = Grille->EspaceTitre();
    ASSERT_GT(W, 0);
    EXPECT_EQ(fin, Grille->GaucheBoutonCumul(c, 0));
    EXPECT_EQ(fin + W, Grille->DroiteBoutonCumul(c, 0));
    EXPECT_EQ(fin + W + S, Grille->GaucheBoutonCumul(c, 1));
    EXPECT_EQ(fin + W + S + W + M, Grille->DebutTexteCumul(c));
    TypeBoutonCumul bouton = bcPlus;
    EXPECT_EQ(0, Grille->BoutonCumulEnX(c, fin, bouton));
    EXPECT_EQ(1, Grille->BoutonCumulEnX(c, fin + W + S + W, bouton));
    EXPECT_EQ(-1, Grille->BoutonCumulEnX(c, fin - 1, bouton));
    EXPECT_EQ(-1, Grille->BoutonCumulEnX(c, fin + 2 * W + S + 1, bouton));
    if (S > 1) {
        EXPECT_EQ(-1, Grille->BoutonCumulEnX(c, fin + W + 1, bouton));
    }

    // On the arrow: from its start to the lead-in's end, both included.
    c.NumeroArticle = 1;
    EXPECT_FALSE(Grille->SurFlecheCumul(c, M - 1));
    EXPECT_TRUE(Grille->SurFlecheCumul(c, M));
    EXPECT_TRUE(Grille->SurFlecheCumul(c, fin));
    EXPECT_FALSE(Grille->SurFlecheCumul(c, fin + 1));

    // A repetition cell's content: its own indent, or the start of a level headed by its
    // column (column "a" is the second ordered column).
    const TRect r = Grille->CellRect(1, Row(3));
    c = TypeInfoCumul::CreateLevel(true, 3, 3, dcCellule);
    EXPECT_EQ(r.Left + M + A + M, Grille->DebutContenuCumul(1, r, c));
    c.CustomLastLevelOrRepetitionIndent = 2;
    EXPECT_EQ(r.Left + 2 * (A - 1) + M, Grille->DebutContenuCumul(1, r, c));
    TypeInfosCell rec;
    rec.CreateStd(u"x", taLeftJustify, {});
    EXPECT_EQ(r.Left + 2 * (A - 1), Grille->RectContenuRepetition(1, r, c, rec).Left);
    c.OptionsCumul.Inclure(ocEditable);
    EXPECT_EQ(r.Left + 2 * (A - 1) + M, Grille->RectContenuRepetition(1, r, c, rec).Left);
}

// An empty group in a tree shows no arrow under gfssInvisible, and a click there finds none;
// the other settings show it collapsed while the line is above the last level.
TEST_F(CumulsListe, FlecheSansFils) {
    struct Cas {
        TypeGestionFlecheSansFils Gestion;
        bool Visible, Grisee;
    };
    for (const Cas& k : {Cas{gfssInvisible, false, false}, Cas{gfssGrisee, true, true},
                         Cas{gfssACalculer, true, false}}) {
        Table->Fleche = k.Gestion;
        TypeInfoCumul c = CumulDeLigne(9);
        EXPECT_FALSE(Grille->AvecFleche(c.NumeroArticle));
        const TCumulsListe::TypeEtatFleche f = Grille->EtatFlecheCumul(c);
        EXPECT_EQ(k.Visible, f.Visible) << int(k.Gestion);
        EXPECT_EQ(k.Grisee, f.Grisee) << int(k.Gestion);
        EXPECT_FALSE(f.Deployee) << int(k.Gestion); // counts as collapsed
        EXPECT_EQ(k.Visible, Grille->SurFlecheCumul(c, Grille->DebutCumul(c, true)));
        // Nor does it expand or collapse: it has nothing to show.
        EXPECT_FALSE(Grille->DeployerLigne(c, !c.FEstDeploye));
        EXPECT_TRUE(Grille->Deploiements.empty());
    }
    // A line with children always shows it; a title line never.
    EXPECT_TRUE(Grille->AvecFleche(1));
    TypeInfoCumul c = CumulDeLigne(1);
    EXPECT_TRUE(Grille->EtatFlecheCumul(c).Deployee);
    c.DessinCumul = dcTitre;
    EXPECT_FALSE(Grille->EtatFlecheCumul(c).Visible);
}

// ---------------------------------------------------------------------------------------------
// Painting

TEST_F(CumulsListe, CouleursDeLaFleche) {
    TCanevasEnregistreur canevas;
    Grille->SetCanvasSubstitut(&canevas);
    const TRect r{10, 40, 210, 40 + kHauteurLigne};
    const int32_t M = Grille->MargeCellule();
    const int32_t A = Grille->TailleFlecheCumul(false);
    Table->Fleche = gfssGrisee;
    enum { rien, survol, touche };
    struct Cas {
        int32_t Ligne;
        bool Deployee, Selection;
        int Etat;
        TColor Fond, Police;
        int32_t Gauche, Taille;
        TColor Niveau = 0x123456;
    };
    const TColor bleu = KtJeuxCouleurs::CouleurBleue(false);
    const TColor bleuClair = KtJeuxCouleurs::CouleurBleue(true);
    const Cas cas[] = {
        {1, false, false, rien, Bouton(0), Bouton(1), 0, A},
        {1, true, false, rien, Bouton(3), Bouton(4), 0, A - 1},
        {1, true, true, rien, Bouton(2), Bouton(4), 0, A - 1},
        // Expanded on a white line: the selected back.
        {1, true, false, rien, Bouton(2), Bouton(4), 0, A - 1, 0xFFFFFF},
        {1, false, true, rien, Bouton(2), Bouton(9), 0, A},
        {9, false, false, rien, Bouton(7), Bouton(8), 0, A},
        {1, false, true, survol, Bouton(5), Bouton(6), 0, A},
        {1, false, false, touche, bleuClair, bleu, -2, A + 4},
    };
    for (const Cas& k : cas) {
        TypeInfoCumul c = CumulDeLigne(k.Ligne);
        c.FEstDeploye = k.Deployee;
        Grille->SetCumulSurvole(k.Etat == survol ? c.NumeroArticle : 0,
                                TCumulsListe::kSurvolFleche);
        Grille->SetToucheCumul(k.Etat == touche);
        Grille->Focus = k.Etat == touche;
        Grille->SetCurrent(1, Row(k.Ligne));
        Grille->CouleurNiveau = k.Niveau;
        canevas.Vider();
        TListOrmelDrawState e;
        if (k.Selection) e.Inclure(gdSelected);
        EXPECT_EQ(r.Left + Grille->FinCumul(c), Grille->DessinerFlecheCumul(r, c, e));
        const TPrimitive& p = Seule(canevas, "Polygon");
        EXPECT_EQ(k.Police, p.Etat.CouleurStylo) << k.Ligne << k.Deployee << k.Selection << k.Etat;
        EXPECT_EQ(k.Fond, p.Etat.CouleurPinceau) << k.Ligne << k.Deployee << k.Selection << k.Etat;
        // The triangle starts at the lead-in's start.
        ASSERT_GE(p.Arguments.size(), 6u);
        int64_t gauche = p.Arguments[0], haut = p.Arguments[1], bas = p.Arguments[1];
        for (size_t i = 0; i + 1 < p.Arguments.size(); i += 2) {
            gauche = std::min(gauche, p.Arguments[i]);
            haut = std::min(haut, p.Arguments[i + 1]);
            bas = std::max(bas, p.Arguments[i + 1]);
        }
        EXPECT_EQ(r.Left + M + k.Gauche, gauche) << k.Etat;
        // Its size, centred in the row (no taller than the base row height here).
        const bool deployee = k.Deployee && k.Ligne != 9;
        EXPECT_EQ(KtDrawFunctions::TailleTriangle(k.Taille, deployee ? 4 : 1).cy, bas - haut)
            << k.Ligne << k.Deployee << k.Etat;
        EXPECT_EQ(r.Top + (std::min(kHauteurLigne, Grille->HauteurBase()) - k.Taille) / 2, haut)
            << k.Etat;
    }
    // The key's focus look needs the grid focused and a line the selection cannot show.
    Grille->SetCumulSurvole(0, TCumulsListe::kSurvolAucun);
    Grille->SetToucheCumul(true);
    Grille->Focus = true;
    Grille->SetCurrent(1, Row(1));
    Selectionner(1);
    canevas.Vider();
    Grille->DessinerFlecheCumul(r, CumulDeLigne(1), {});
    EXPECT_NE(bleu, Seule(canevas, "Polygon").Etat.CouleurStylo);
    // Nothing shows for an empty group under gfssInvisible, nor on a title line.
    Table->Fleche = gfssInvisible;
    canevas.Vider();
    Grille->DessinerFlecheCumul(r, CumulDeLigne(9), {});
    TypeInfoCumul titre = CumulDeLigne(1);
    titre.DessinCumul = dcTitre;
    EXPECT_EQ(r.Left + M, Grille->DessinerFlecheCumul(r, titre, {}));
    EXPECT_TRUE(canevas.Primitives().empty());
    Grille->SetCanvasSubstitut(nullptr);
}

TEST_F(CumulsListe, BoutonsDuCumul) {
    TCanevasEnregistreur canevas;
    canevas.Font()->SetName(u"Courier New");
    canevas.Font()->SetHeight(-11);
    canevas.Font()->SetColor(0x123456);
    canevas.Font()->SetStyle({fsItalic});
    Grille->SetCanvasSubstitut(&canevas);
    Table->Boutons = {bcPlus, bcPlus};
    TypeInfoCumul c = CumulDeLigne(2);
    const TRect r{0, 20, 300, 20 + kHauteurLigne};
    const int32_t W = Grille->CarreInterieur(TRect{}, 2).Width();
    const int32_t fin = Grille->DessinerBoutonsCumul(r, c, {});
    EXPECT_EQ(Grille->DroiteBoutonCumul(c, 1) + Grille->MargeCellule(), fin);

    std::vector<const TPrimitive*> glyphes;
    for (const TPrimitive& p : canevas.Primitives())
        if (p.Nom == "TextRect") glyphes.push_back(&p);
    ASSERT_EQ(2u, glyphes.size());
    for (int i = 0; i < 2; ++i) {
        const TPrimitive& p = *glyphes[size_t(i)];
        EXPECT_EQ(String(1, Char(61543)), p.Texte);
        EXPECT_EQ(String(NomPoliceTessFont), p.Etat.Police);
        EXPECT_EQ(W, p.Etat.HauteurPolice);
        EXPECT_TRUE(p.Etat.StylePolice.EstVide());
        EXPECT_EQ(Bouton(1), p.Etat.CouleurPolice);
        EXPECT_EQ(Grille->GaucheBoutonCumul(c, i), p.Arguments[0]); // the square's left
        EXPECT_EQ(W, p.Arguments[2] - p.Arguments[0]);
    }
    // The font is left as Arial, with its colour, size and style.
    EXPECT_EQ(u"Arial", canevas.Font()->Name());
    EXPECT_EQ(-11, canevas.Font()->Height());
    EXPECT_EQ(TColor(0x123456), canevas.Font()->Color());
    EXPECT_EQ(TFontStyles{fsItalic}, canevas.Font()->Style());

    // Hot: the hovered button alone, or every button of a selected line.
    struct Cas {
        int32_t Survol;
        bool Selection;
        TColor Premier, Second;
    };
    for (const Cas& k : {Cas{1, false, Bouton(1), Bouton(6)},
                         Cas{TCumulsListe::kSurvolAucun, true, Bouton(6), Bouton(6)}}) {
        Grille->SetCumulSurvole(c.NumeroArticle, k.Survol);
        canevas.Vider();
        TListOrmelDrawState e;
        if (k.Selection) e.Inclure(gdSelected);
        Grille->DessinerBoutonsCumul(r, c, e);
        std::vector<TColor> couleurs;
        for (const TPrimitive& p : canevas.Primitives())
            if (p.Nom == "TextRect") couleurs.push_back(p.Etat.CouleurPolice);
        EXPECT_EQ((std::vector<TColor>{k.Premier, k.Second}), couleurs) << k.Survol;
    }
    // Nothing on a measuring canvas; without buttons the content starts at the lead-in's end.
    TBitmap support;
    TCanvasExportCSV mesure(support.Canvas(), 0, 0, meCalcSize);
    Grille->SetCanvasSubstitut(nullptr);
    Grille->SetCanvasExport(&mesure);
    EXPECT_EQ(fin, Grille->DessinerBoutonsCumul(r, c, {}));
    Grille->SetCanvasExport(nullptr);
    Grille->SetCanvasSubstitut(&canevas);
    canevas.Vider();
    Table->Boutons.clear();
    c = CumulDeLigne(2);
    EXPECT_EQ(r.Left + Grille->FinCumul(c), Grille->DessinerBoutonsCumul(r, c, {}));
    EXPECT_TRUE(canevas.Primitives().empty());
    Grille->SetCanvasSubstitut(nullptr);
}

// The column whose painting raises shows the error cell: a red hatch over the error
// background at alpha 150, a red frame, " Erreur " centred, or " X " when narrow.
TEST_F(CumulsListe, CelluleErreur) {
    TBitmap bitmap;
    bitmap.SetSize(200, 40);
    bitmap.Canvas()->Brush()->SetColor(0xFFFFFF);
    bitmap.Canvas()->FillRect(TRect{0, 0, 200, 40});
    TCanevasEnregistreur canevas(bitmap.Canvas());
    Grille->SetCanvasSubstitut(&canevas);
    const TColor rouge = KtJeuxCouleurs::CouleurRouge(false);
    const int32_t large = canevas.TextWidth(u"Erreur") + 4;
    struct Cas {
        int32_t Largeur;
        const char16_t* Texte;
    };
    for (const Cas& k : {Cas{large, u" Erreur "}, Cas{large - 6, u" X "}}) {
        canevas.Vider();
        const TRect r{10, 5, 10 + k.Largeur, 35};
        const bool peinte = Grille->PeindreOuErreur(r, [] { throw Exception(u"panne"); });
        EXPECT_FALSE(peinte);
        const TPrimitive& fond = Seule(canevas, "RemplirCheminLisse");
        EXPECT_EQ(rouge, fond.Arguments[0]);                       // hatch colour
        EXPECT_EQ(150, fond.Arguments[1]);                         // its alpha
        EXPECT_EQ(5, fond.Arguments[2]);                           // hatch style
        EXPECT_EQ(Grille->CouleurFondErreur(), fond.Arguments[3]); // over the error back
        EXPECT_EQ(rouge, Seule(canevas, "TracerCheminLisse").Arguments[0]);
        String texte;
        for (const TPrimitive& p : canevas.Primitives())
            if (p.Nom == "TextOut" || p.Nom == "TextRect") {
                texte += p.Texte;
                EXPECT_EQ(rouge, p.Etat.CouleurPolice);
            }
        EXPECT_EQ(String(k.Texte), texte) << k.Largeur;
        // Red shows inside the cell, not outside it.
        bool rougeDedans = false;
        for (int32_t y = r.Top; y < r.Bottom; ++y)
            for (int32_t x = r.Left; x < r.Right; ++x)
                rougeDedans = rougeDedans || bitmap.Canvas()->Pixel(x, y) != TColor(0xFFFFFF);
        EXPECT_TRUE(rougeDedans);
        EXPECT_EQ(TColor(0xFFFFFF), bitmap.Canvas()->Pixel(r.Right + 2, 20));
    }
    // A painting that ends well is kept; other exceptions go on.
    canevas.Vider();
    EXPECT_TRUE(Grille->PeindreOuErreur(TRect{0, 0, 50, 20}, [] {}));
    EXPECT_TRUE(canevas.Primitives().empty());
    EXPECT_THROW(
        Grille->PeindreOuErreur(TRect{0, 0, 50, 20}, [] { throw std::runtime_error("x"); }),
        std::runtime_error);
    Grille->SetCanvasSubstitut(nullptr);
}

// Which painter the grouping-cell drawing asks, by the line's options and the record.
TEST_F(CumulsListe, ContenuDeCelluleCumul) {
    TCanevasEnregistreur canevas;
    Grille->SetCanvasSubstitut(&canevas);
    const TRect r{50, 20, 250, 40};
    struct Cas {
        bool Editable, Couleurs, AvecRecord;
        TypeCelluleCumul Role;
        std::vector<std::string> Appels;
    };
    const Cas cas[] = {
        {true, true, true, ccNonDefinie, {"editable \"\" 2", "record \"r\" editable x50"}},
        {true, true, false, ccNonDefinie, {"editable \"G11\" 2"}},
        {false, true, true, ccNonDefinie, {"record \"r\" simple x50"}},
        {true, true, true, ccRepetition, {"record \"r\" simple x50"}},
        {false, false, false, ccNonDefinie, {}},
    };
    for (const Cas& k : cas) {
        TypeInfoCumul c = CumulDeLigne(2);
        c.AvecCouleurs = k.Couleurs;
        c.FCelluleCumul = k.Role;
        if (k.Editable) c.OptionsCumul.Inclure(ocEditable);
        TypeInfosCell rec;
        if (k.AvecRecord) rec.CreateStd(u"r", taLeftJustify, {});
        Grille->Appels.clear();
        canevas.Vider();
        Grille->DessinerCelluleCumul(r, c, rec, {});
        EXPECT_EQ(k.Appels, Grille->Appels) << k.Editable << k.Couleurs << k.AvecRecord;
        if (k.AvecRecord && !k.Editable && k.Couleurs) {
            // Coloured as its line.
            EXPECT_EQ(Grille->CouleurLigne({}, 2), rec.FCustomBkgColor);
        }
        if (!k.AvecRecord && !k.Couleurs) {
            // The line's text, left-aligned in the rectangle.
            bool texte = false;
            for (const TPrimitive& p : canevas.Primitives())
                texte = texte || p.Texte == u"G11";
            EXPECT_TRUE(texte);
        }
    }

    // A repetition cell: not selectable unless editable, filled as its line, its record (and
    // a glyph without colour) in the line's text colour, from the computed start. A black
    // line text stays black in the record, where 0 would be the theme's text colour.
    const TRect cellule = Grille->CellRect(1, Row(2));
    struct Repetition {
        TListOrmelDrawState Etat;
        bool Sombre;
        TColor Police;
    };
    const bool ancien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    for (const Repetition& k : {Repetition{{}, false, 0x010101}, Repetition{{}, true, 0x010101},
                                Repetition{{gdSelected}, false, clHighlightText}}) {
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = k.Sombre;
        Grille->Peintres().AppliquerJeuCouleurs(KtJeuxCouleurs::JeuCouleursNeutre());
        ASSERT_EQ(k.Police == clHighlightText ? k.Police : TColor(0),
                  Grille->CouleurPoliceCumul(k.Etat, 2));
        for (const bool glyphe : {false, true}) {
            TypeInfoCumul c = CumulDeLigne(2);
            c.FCelluleCumul = ccRepetition;
            c.OptionsCumul.Inclure(ocSelectionnable);
            TypeInfosCell rec;
            if (glyphe)
                rec.CreateTessFontInfos(TypeInfoChar{}, taLeftJustify, taVerticalCenter);
            else
                rec.CreateStd(u"r", taLeftJustify, {});
            Grille->Appels.clear();
            Grille->DessinerCelluleRepetition(1, cellule, c, rec, k.Etat);
            EXPECT_FALSE(c.OptionsCumul.Contient(ocSelectionnable));
            EXPECT_EQ(k.Police, rec.FFontColor) << k.Sombre << glyphe;
            if (glyphe) {
                EXPECT_EQ(k.Police, rec.FSingleElementInfo.FInfoChar.FontColor);
            }
            const int32_t debut = Grille->RectContenuRepetition(1, cellule, c, rec).Left;
            EXPECT_EQ((std::vector<std::string>{"remplir 2",
                                                "record \"" + std::string(glyphe ? "" : "r") +
                                                    "\" simple x" + std::to_string(debut)}),
                      Grille->Appels);
        }
    }
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ancien;
    Grille->SetCanvasSubstitut(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Expansion

// Left and Right on a grouping line collapse and expand it (the selected line below keeps
// its element); on a line already in that state they go to its parent or first child.
TEST_F(CumulsListe, FlechesSurLesLignesDeGroupe) {
    Selectionner(8); // d
    Grille->SetCurrent(1, Row(1));
    const auto touche = [this](uint16_t AKey) {
        Grille->KeyDown(AKey, {});
        return AKey;
    };
    touche(VK_LEFT);
    EXPECT_TRUE(Grille->ToucheCumul());
    EXPECT_EQ((std::vector<String>{u"G1", u"G2", u"d", u"G3"}), Textes());
    EXPECT_EQ((std::vector<Cardinal>{3}), Selection());
    touche(VK_RIGHT);
    EXPECT_EQ((std::vector<Cardinal>{8}), Selection());
    // From d to its parent G2, which cannot be selected: the current row moves alone.
    Grille->SetCurrent(1, Row(8));
    touche(VK_LEFT);
    EXPECT_EQ(Row(7), Grille->Current().Y);
    EXPECT_EQ((std::vector<Cardinal>{8}), Selection());
    // G2 is expanded: Right goes to its first child and selects it.
    Grille->AffecterSelection(TypeEnsemble<Cardinal>());
    EXPECT_EQ(0u, touche(VK_RIGHT));
    EXPECT_EQ(Row(8), Grille->Current().Y);
    EXPECT_EQ((std::vector<Cardinal>{8}), Selection());
    // Any other key clears the grouping-key flag.
    touche(VK_UP);
    EXPECT_FALSE(Grille->ToucheCumul());
}

TEST_F(CumulsListe, DeploiementGardeLaSelection) {
    Selectionner(8); // d
    const int32_t fixes = Grille->FixedRows();
    // Collapsing G1 moves d from line 8 to line 3; it stays selected.
    ASSERT_TRUE(Grille->DeployerLigne(CumulDeLigne(1), false));
    EXPECT_EQ((std::vector<String>{u"G1", u"G2", u"d", u"G3"}), Textes());
    EXPECT_EQ(fixes + 4, Grille->RowCount());
    EXPECT_EQ((std::vector<Cardinal>{3}), Selection());
    EXPECT_EQ((std::vector<bool>{false}), Grille->Deploiements);
    // Already collapsed: nothing.
    EXPECT_FALSE(Grille->DeployerLigne(CumulDeLigne(1), false));
    // Not while the search panel shows.
    Grille->Recherche = true;
    EXPECT_FALSE(Grille->DeployerLigne(CumulDeLigne(1), true));
    EXPECT_EQ(fixes + 4, Grille->RowCount());
    Grille->Recherche = false;
    ASSERT_TRUE(Grille->DeployerLigne(CumulDeLigne(1), true));
    EXPECT_EQ((std::vector<Cardinal>{8}), Selection());
    EXPECT_EQ(fixes + 9, Grille->RowCount());

    // A selected line that disappears leaves the selection.
    TypeEnsemble<Cardinal> lignes;
    lignes.Ajouter(3); // a
    lignes.Ajouter(8); // d
    Grille->RemplacerSelection(lignes, {});
    ASSERT_TRUE(Grille->DeployerLigne(CumulDeLigne(2), false));
    EXPECT_EQ((std::vector<Cardinal>{6}), Selection());

    // A cell selection follows its lines, cells of lines gone are dropped.
    Grille->RemplacerSelection({}, {{1, Row(6)}, {2, Row(5)}});
    ASSERT_TRUE(Grille->DeployerLigne(CumulDeLigne(3), false)); // G12 collapses
    EXPECT_EQ((std::vector<TListCoord>{{1, Row(5)}}), Grille->CellsSelection());

    // All lines: collapsed, then expanded; a selectable grouping line keeps its selection.
    Table->Selectionnables = true;
    Grille->RemplacerSelection({}, {});
    Selectionner(4); // G2
    Grille->DeployerToutesLignes(false);
    EXPECT_EQ((std::vector<String>{u"G1", u"G2", u"G3"}), Textes());
    EXPECT_EQ(fixes + 3, Grille->RowCount());
    EXPECT_EQ((std::vector<Cardinal>{2}), Selection());
    Grille->Recherche = true;
    Grille->DeployerToutesLignes(true);
    EXPECT_EQ(fixes + 3, Grille->RowCount());
    Grille->Recherche = false;
    Grille->DeployerToutesLignes(true);
    EXPECT_EQ(fixes + 9, Grille->RowCount());
    EXPECT_EQ((std::vector<Cardinal>{7}), Selection());
}

TEST_F(CumulsListe, NiveauDeDeploiement) {
    const int32_t fixes = Grille->FixedRows();
    Selectionner(8); // d, under G2
    // Level 2: the lines of level 1 expand, nothing below; d, shown again, stays selected.
    EXPECT_FALSE(Grille->SetNiveauDeploiement(2));
    EXPECT_EQ((std::vector<String>{u"G1", u"G11", u"G12", u"G2", u"d", u"G3"}), Textes());
    EXPECT_EQ(fixes + 6, Grille->RowCount());
    EXPECT_EQ(fixes, Grille->TopLeft().Y);
    EXPECT_EQ((std::vector<Cardinal>{5}), Selection());
    // Level 1: everything collapsed.
    EXPECT_FALSE(Grille->SetNiveauDeploiement(1));
    EXPECT_EQ((std::vector<String>{u"G1", u"G2", u"G3"}), Textes());
    EXPECT_EQ(fixes + 3, Grille->RowCount());
    EXPECT_TRUE(Selection().empty());
    // The list's number of levels: everything expanded.
    EXPECT_TRUE(Grille->SetNiveauDeploiement(3));
    EXPECT_EQ(fixes + 9, Grille->RowCount());
    // Not while the search panel shows.
    Grille->Recherche = true;
    EXPECT_FALSE(Grille->SetNiveauDeploiement(1));
    EXPECT_EQ(fixes + 9, Grille->RowCount());
}

// ---------------------------------------------------------------------------------------------
// On screen

// Grouping lines of the three levels with their arrows (expanded, collapsed, greyed), a
// line's buttons and text, then the error cell wide and narrow, in a window.
TEST_F(CumulsListe, CaptureLignesGroupees) {
    void* police = InstallerPoliceTessFont();
    ASSERT_NE(police, nullptr);
    Table->Fleche = gfssGrisee;
    Table->Boutons = {bcPlus};
    constexpr int32_t kLargeur = 320;
    const int32_t lignes[] = {1, 2, 5, 9};
    TypeInfoCumul replie = CumulDeLigne(5);
    replie.FEstDeploye = false;
    std::vector<TypeInfoCumul> cumuls;
    for (const int32_t l : lignes)
        cumuls.push_back(l == 5 ? replie : CumulDeLigne(l));
    std::vector<TRect> fleches;
    essais::TFenetrePeinteEssai fenetre(kLargeur, 6 * kHauteurLigne, [&](TCanvas& C, const TRect&) {
        KtJeuxCouleurs::InitialiserPolice(C.Font(), {}, 8, clWindowText);
        Grille->SetCanvasSubstitut(&C);
        fleches.clear();
        for (size_t i = 0; i < cumuls.size(); ++i) {
            TypeInfoCumul& c = cumuls[i];
            const int32_t y = int32_t(i) * kHauteurLigne;
            const TRect r{0, y, kLargeur, y + kHauteurLigne};
            Grille->DrawStdCumul(r, {}, {}, c.FLevel, -1, taLeftJustify, {fsBold}, 0);
            Grille->DessinerFlecheCumul(r, c, {});
            fleches.push_back(
                TRect{Grille->DebutCumul(c, true), y, Grille->FinCumul(c), y + kHauteurLigne});
            const int32_t debut = Grille->DessinerBoutonsCumul(r, c, {});
            TypeInfosCell aucun;
            C.Font()->SetStyle({fsBold});
            C.Font()->SetColor(Grille->CouleurPoliceCumul({}, c.FLevel));
            Grille->DessinerCelluleCumul(TRect{debut, y, kLargeur, y + kHauteurLigne}, c, aucun,
                                         {});
        }
        const int32_t y = 4 * kHauteurLigne + 4;
        Grille->Peintres().FillStdCell(TRect{0, y - 4, kLargeur, 6 * kHauteurLigne},
                                       {gdAlternate1});
        Grille->PeindreOuErreur(TRect{4, y, 124, y + kHauteurLigne},
                                [] { throw Exception(u"panne"); });
        Grille->PeindreOuErreur(TRect{132, y, 152, y + kHauteurLigne},
                                [] { throw Exception(u"panne"); });
        Grille->SetCanvasSubstitut(nullptr);
    });
    const QImage image = fenetre.Rendre();
    const auto pixel = [&](int32_t X, int32_t Y) {
        return TColor(qRed(image.pixel(X, Y)) | qGreen(image.pixel(X, Y)) << 8 |
                      qBlue(image.pixel(X, Y)) << 16);
    };
    // The expanded arrow of level 1 is filled in the expanded back, near its right angle;
    // the collapsed one of line G12 is white inside.
    const int32_t A = Grille->TailleFlecheCumul(false);
    const int32_t base = std::min(kHauteurLigne, Grille->HauteurBase());
    {
        const int32_t n = A - 1; // odd or made so by the triangle
        const int32_t x = fleches[0].Left, y = (base - n) / 2;
        EXPECT_EQ(Bouton(3), pixel(x + n - 2, y + n - 2));
    }
    {
        const int32_t y = 2 * kHauteurLigne + (base - A) / 2;
        EXPECT_EQ(Bouton(0), pixel(fleches[2].Left + 2, y + A / 2 + 1));
    }
    // The error cell shows the toolkit red (frame, hatch, text) inside it only.
    const TColor rouge = KtJeuxCouleurs::CouleurRouge(false);
    const auto rougeDans = [&](const TRect& R) {
        for (int32_t y = R.Top; y < R.Bottom; ++y)
            for (int32_t x = R.Left; x < R.Right; ++x)
                if (pixel(x, y) == rouge) return true;
        return false;
    };
    const int32_t yErreur = 4 * kHauteurLigne + 4;
    EXPECT_TRUE(rougeDans(TRect{4, yErreur, 124, yErreur + kHauteurLigne}));
    EXPECT_TRUE(rougeDans(TRect{132, yErreur, 152, yErreur + kHauteurLigne}));
    EXPECT_FALSE(rougeDans(TRect{125, yErreur, 131, yErreur + kHauteurLigne}));
    fenetre.Montrer(20, 20);
    essais::CapturerEcran("lignes-groupees");
    RemoveFontMemResourceEx(police);
}

// --- text copy ------------------------------------------------------------------------------

// A bare grid's owner for the copy: no fixed parts, no indexation.
class TProprietaireCopieNu : public CopieListe::IProprietaireCopie {
public:
    TObject* Expediteur() override { return nullptr; }
    void IndexationLigne(int32_t, int32_t, TypeIndexation&, String& AText) override {
        AText.clear();
    }
    int32_t NombreFixedBottomRows() override { return 0; }
    int32_t HauteurFixedBottomRow(int32_t) override { return 0; }
    int32_t DecalageFixedBottomRows() override { return 0; }
    int32_t NombreFixedRightCols() override { return 0; }
    TAbstractInfoColonne* ColonneFixedRightCol(int32_t) override { return nullptr; }
    int32_t FooterCellCnt(int32_t) override { return 0; }
    void AfficherProgression(double, double, double) override {}
    void MasquerProgression() override {}
    void AfficherNotice(const String&) override {}
};

// A grouping line drawn as a whole line copies as one item, its first cell's text, and no
// further items; a data line copies its cells.
TEST_F(CumulsListe, LaCopieDUneLigneGroupeeEntiereNeDonneQuUnItem) {
    TProprietaireCopieNu proprietaire;
    for (const TypeDessinCumul d : {dcLigne, dcTitre}) {
        Table->Dessin = d;
        const std::vector<String> lignes =
            CopieListe::ExtraireLignesTexte(*Grille, u'\t', proprietaire, {}, -1, false, false);
        EXPECT_EQ(
            (std::vector<String>{u"f\ta\tb", u"f=G1", u"f=G11", u"f:a\ta:a\tb:a", u"f:b\ta:b\tb:b",
                                 u"f=G12", u"f:c\ta:c\tb:c", u"f=G2", u"f:d\ta:d\tb:d", u"f=G3"}),
            lignes);
    }
}

} // namespace
