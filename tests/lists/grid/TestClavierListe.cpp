// The grid's keys, played with Qt's test input on its window: arrows that skip hidden and
// refused rows, Shift ranges, the Ctrl jumps, moves across columns in cell mode, keys on a
// grid without data lines, the dialog code; and type-ahead over the sort column's texts or
// the owner's parser, cleared by its timer under the test clock, over a display table whose
// changed articles alone are read again.

#include "lists/data/XiTableAffListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Messages.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <vector>

namespace {

// The sorted texts of column "a" (grid column 1), one per line.
const char16_t* const kNoms[] = {u"Abel",   u"Bernard", u"Berthe",    u"Charles",
                                 u"Denise", u"Émile",   u"Françoise", u"Gaston",
                                 u"Hélène", u"Irène",   u"Jules",     u"Karine"};
constexpr int32_t kLignes = 12;

class TGrilleClavier : public TKorvaListe {
    KT_CLASSE(TGrilleClavier, TKorvaListe)
public:
    TGrilleClavier() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}
    int32_t CleTri = 2;
    bool AvecParseur = false;
    int32_t LigneParseur = -1;
    std::vector<String> Parses;
    std::vector<uint16_t> ToucheProprietaire;

    void TexteCellulePeinte(const TListCoord& ACell, String& ATexte,
                            int32_t& ANombreImages) override {
        ANombreImages = 0;
        const int32_t i = ACell.Y - FixedRows();
        ATexte = ACell.X == 1 && i >= 0 && i < kLignes ? String(kNoms[i]) : String();
    }

protected:
    int32_t ColonneCleTri(int32_t ACle) override { return ACle == 1 ? CleTri : 0; }
    bool ParseurProprietaire(const String& ATexte, int32_t& ALigne) override {
        if (!AvecParseur) return false;
        Parses.push_back(ATexte);
        ALigne = LigneParseur;
        return true;
    }
    void DoToucheProprietaire(uint16_t& AKey, TShiftState) override {
        ToucheProprietaire.push_back(AKey);
    }
};

} // namespace

KT_DEFINIR_CLASSE(TGrilleClavier, TKorvaListe)

namespace {

class ClavierListe : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        Horloge = std::make_unique<essais::THorlogeEssai>();
        Fiche = ::Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(0, 0, 320, 170);
        G = ::Creer<TGrilleClavier>();
        G->SetDefaultRowHeight(20);
        for (const char16_t* nom : {u"f", u"a", u"b", u"c"})
            G->AjouterColonne(new TInfoColonne(nom, 60, {}));
        G->SetFixedCols(1);
        G->SetRowCount(1 + kLignes);
        G->SetParent(Fiche);
        G->SetBounds(0, 0, 300, 150);
        Fiche->Show();
        G->Handle();
    }
    void TearDown() override {
        Fiche->Free();
        Horloge.reset();
    }

    void Touche(Qt::Key AKey, Qt::KeyboardModifiers AMod = Qt::NoModifier) {
        QTest::keyClick(G->Widget(), AKey, AMod);
    }
    void Taper(const char* ATexte) { QTest::keyClicks(G->Widget(), ATexte); }
    std::vector<Cardinal> Lignes() const {
        std::vector<Cardinal> v;
        for (const Cardinal l : G->Selection())
            v.push_back(l);
        return v;
    }

    std::unique_ptr<essais::THorlogeEssai> Horloge;
    TForm* Fiche = nullptr;
    TGrilleClavier* G = nullptr;
};

TEST_F(ClavierListe, FlechesSautentLesLignesMasqueesEtRefusees) {
    G->SetRowHeight(3, 0);
    G->SurRequeteSelection = [](TObject*, const TListCoord& C) { return C.Y != 5; };
    G->SelectionnerAuClic({1, 2}, {});
    Touche(Qt::Key_Down);
    EXPECT_EQ((std::vector<Cardinal>{4}), Lignes()) << "row 3 is hidden";
    Touche(Qt::Key_Down);
    EXPECT_EQ((std::vector<Cardinal>{6}), Lignes()) << "row 5 is refused";
    Touche(Qt::Key_Up);
    Touche(Qt::Key_Up);
    EXPECT_EQ((std::vector<Cardinal>{2}), Lignes());
    EXPECT_EQ((TListCoord{1, 2}), G->Current());
    EXPECT_EQ(VK_UP, G->ToucheProprietaire.back()) << "the owner hears every key first";
}

TEST_F(ClavierListe, MajEtendEtCtrlSaute) {
    G->SelectionnerAuClic({1, 4}, {});
    Touche(Qt::Key_Down, Qt::ShiftModifier);
    Touche(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ((std::vector<Cardinal>{4, 5, 6}), Lignes());
    Touche(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ((std::vector<Cardinal>{4, 5}), Lignes());
    // Above the anchor the range turns round it.
    for (int i = 0; i < 3; ++i)
        Touche(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ((std::vector<Cardinal>{2, 3, 4}), Lignes());
    // Selecting while the key is down; its release ends it.
    QTest::keyPress(G->Widget(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(5, G->EtatSuivi());
    QTest::keyRelease(G->Widget(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(0, G->EtatSuivi());

    Touche(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ((TListCoord{3, kLignes}), G->Current());
    EXPECT_EQ((std::vector<Cardinal>{Cardinal(kLignes)}), Lignes());
    EXPECT_GT(G->TopLeft().Y, 1) << "the last row is brought into view";
    Touche(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ((TListCoord{1, 1}), G->Current());
    EXPECT_EQ((std::vector<Cardinal>{1}), Lignes());
    EXPECT_EQ(1, G->TopLeft().Y);
    Touche(Qt::Key_PageDown);
    EXPECT_GT(G->Current().Y, 2);
    Touche(Qt::Key_End);
    EXPECT_EQ(kLignes, G->Current().Y);
    Touche(Qt::Key_Home);
    EXPECT_EQ(1, G->Current().Y);
}

TEST_F(ClavierListe, ModeCellulesGaucheDroite) {
    TListOptions o = G->Options();
    o.Inclure(goCellSelect);
    G->SetOptions(o);
    G->SelectionnerAuClic({1, 2}, {});
    Touche(Qt::Key_Right);
    Touche(Qt::Key_Right);
    EXPECT_EQ((std::vector<TListCoord>{{3, 2}}), G->CellsSelection().EnVecteur());
    Touche(Qt::Key_Right);
    EXPECT_EQ((TListCoord{3, 2}), G->Current()) << "held at the last column";
    Touche(Qt::Key_Left, Qt::ShiftModifier);
    Touche(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ((std::vector<TListCoord>{{3, 2}, {3, 3}, {2, 2}, {2, 3}}),
              G->CellsSelection().EnVecteur());
    Touche(Qt::Key_Home);
    EXPECT_EQ((TListCoord{1, 3}), G->Current());
}

// Delete removes the selection when the owner allows its first line, asked in the first
// scrolling column; it moves nothing.
TEST_F(ClavierListe, SuppressionParLaTouche) {
    std::vector<TListCoord> demandes;
    int suppressions = 0;
    G->SurRequeteSuppression = [&](TObject*, const TListCoord& C) {
        demandes.push_back(C);
        return C.Y != 2;
    };
    G->SurSuppression = [&](TObject*) { ++suppressions; };
    G->SelectionnerAuClic({3, 4}, {});
    Touche(Qt::Key_Delete);
    EXPECT_EQ(0, suppressions) << "AvecSuppression is off";
    TOrmelOptions o = G->OrmelOptions();
    o.Inclure(AvecSuppression);
    G->SetOrmelOptions(o);
    Touche(Qt::Key_Delete);
    EXPECT_EQ(1, suppressions);
    EXPECT_EQ((std::vector<TListCoord>{{1, 4}}), demandes);
    G->SelectionnerAuClic({3, 2}, {});
    Touche(Qt::Key_Delete);
    EXPECT_EQ(1, suppressions) << "refused by the owner";
    EXPECT_EQ((TListCoord{3, 2}), G->Current());
}

TEST_F(ClavierListe, SansLignesEtCodeDeDialogue) {
    EXPECT_EQ(DLGC_WANTARROWS, G->Perform(WM_GETDLGCODE, 0, 0));
    G->SetRowCount(1);
    Touche(Qt::Key_Down);
    Taper("a");
    EXPECT_EQ(0, G->GetNombreSelections());
    EXPECT_TRUE(G->TexteRecherche().empty());
}

// Typed letters find the line in the sort column, accents and case aside, each longer text
// refining the last find; the text goes 1000 + 300 ms per character (five at most) after
// the last key.
TEST_F(ClavierListe, RechercheIncrementaleEtSonDelai) {
    Taper("ber");
    EXPECT_EQ((std::vector<Cardinal>{2}), Lignes());
    EXPECT_EQ(1, G->GenreRecherche());
    Taper("t");
    EXPECT_EQ((std::vector<Cardinal>{3}), Lignes());
    QTest::keyClick(G->Widget(), Qt::Key_Backspace);
    EXPECT_EQ(u"ber", G->TexteRecherche());
    EXPECT_TRUE(G->TimerActif(TKorvaListe::kTimerRecherche));
    Horloge->Avancer(1899);
    EXPECT_EQ(u"ber", G->TexteRecherche());
    Horloge->Avancer(1);
    EXPECT_TRUE(G->TexteRecherche().empty());
    EXPECT_FALSE(G->TimerActif(TKorvaListe::kTimerRecherche));

    Taper("EMI");
    EXPECT_EQ((std::vector<Cardinal>{6}), Lignes()) << "\u00c9mile";
    Taper("LEXX");
    Horloge->Avancer(2499);
    EXPECT_EQ(u"emilexx", plateforme::MinusculesUtilisateur(G->TexteRecherche()));
    Horloge->Avancer(1);
    EXPECT_TRUE(G->TexteRecherche().empty());

    // Esc ends a running search at once.
    Taper("ka");
    EXPECT_EQ((std::vector<Cardinal>{12}), Lignes());
    QTest::keyClick(G->Widget(), Qt::Key_Escape);
    EXPECT_TRUE(G->TexteRecherche().empty());

    struct TCas {
        Cardinal Delai;
        size_t Longueur;
    };
    for (const TCas& c : {TCas{1300, 1}, TCas{1900, 3}, TCas{2500, 5}, TCas{2500, 9}})
        EXPECT_EQ(c.Delai, TKorvaListe::DelaiFinRecherche(c.Longueur)) << c.Longueur;
}

// The owner's parser answers before the sort column; a negative answer finds nothing.
TEST_F(ClavierListe, RechercheParLeParseurDuProprietaire) {
    G->AvecParseur = true;
    G->LigneParseur = 9;
    Taper("zq");
    EXPECT_EQ((std::vector<String>{u"z", u"zq"}), G->Parses);
    EXPECT_EQ((std::vector<Cardinal>{9}), Lignes());
    EXPECT_EQ(2, G->GenreRecherche());
    G->LigneParseur = -1;
    Taper("w");
    EXPECT_EQ((std::vector<Cardinal>{9}), Lignes());
    // Without sort key nor parser nothing is found, but the text is kept for its delay.
    G->AvecParseur = false;
    G->CleTri = 0;
    Horloge->Avancer(3000);
    Taper("a");
    EXPECT_EQ((std::vector<Cardinal>{9}), Lignes());
    EXPECT_EQ(u"a", G->TexteRecherche());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Type-ahead over a display table: the sort column's cells are read once per article

namespace {

struct TypeLigneNom {
    String Nom;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneNom, KT_AUCUN_ATTRIBUT, KT_CHAMP(Nom), KT_CHAMP(ChampTri))

namespace {

class TTableNoms : public TXiTableAffListe<TypeLigneNom> {
public:
    bool ComparerLignesSurColonne(const TypeLigneNom& A, const TypeLigneNom& B, Integer,
                                  Integer& AResultat) override {
        AResultat = A.Nom < B.Nom ? -1 : A.Nom > B.Nom ? 1 : 0;
        return true;
    }
};

// The name of the article; counts the records it makes.
class TColonneNoms : public TInfoColonne {
public:
    TColonneNoms(const String& ANom, TTableNoms* ATable, int32_t& ALectures)
        : TInfoColonne(ANom, 60, {}), FTable(ATable), FLectures(ALectures) {}
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfos) override {
        const TypeLigneNom* l = FTable->Contenu(ANumero);
        if (!l) return false;
        ++FLectures;
        AInfos.CreateStd(l->Nom, taLeftJustify, {});
        return true;
    }

private:
    TTableNoms* FTable;
    int32_t& FLectures;
};

class TGrilleNoms : public TKorvaListe {
    KT_CLASSE(TGrilleNoms, TKorvaListe)
public:
    TGrilleNoms() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}
    int32_t CleTri = 2;
    // A word typed afresh: the grid row it selects, -1 when none.
    int32_t Chercher(const char16_t* AMot) {
        TerminerRecherche();
        for (const char16_t* c = AMot; *c; ++c) {
            Char k = *c;
            KeyPress(k);
        }
        return GetNombreSelections() > 0 ? Current().Y : -1;
    }

protected:
    int32_t ColonneCleTri(int32_t ACle) override { return ACle == 1 ? CleTri : 0; }
};

} // namespace

KT_DEFINIR_CLASSE(TGrilleNoms, TKorvaListe)

namespace {

class RechercheTable : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        plateforme::CreerApplicationQt();
        Table.reset(::Creer<TTableNoms>());
        for (const char16_t* nom : {u"denise", u"abel", u"charles", u"bernard"})
            Numeros.push_back(Table->AjouterLigne(TypeLigneNom{nom, 0}));
        Table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        Table->Interfaceur()->SetColonnesTri({0, -1});
        G = ::Creer<TGrilleNoms>();
        G->SetDefaultRowHeight(20);
        for (const char16_t* nom : {u"f", u"nom", u"autre"})
            G->AjouterColonne(new TColonneNoms(nom, Table.get(), Lectures));
        G->SetFixedCols(1);
        G->SetInterfaceur(Table->Interfaceur());
        Recompter();
    }
    void TearDown() override {
        G->Free();
        Table.reset();
        TOptionsXiEssai::TearDown();
    }
    void Recompter() { G->SetRowCount(G->FixedRows() + Table->GetNombreLignes()); }
    // The grid row of the n-th line in display order.
    int32_t Rang(int32_t ALigne) const { return G->FixedRows() + ALigne - 1; }

    struct TLiberer {
        void operator()(TTableNoms* T) const { T->Free(); }
    };
    std::unique_ptr<TTableNoms, TLiberer> Table;
    std::vector<Cardinal> Numeros;
    TGrilleNoms* G = nullptr;
    int32_t Lectures = 0;
};

// Lines that change their count or order read no record again; a changed, added or removed
// article is read alone (the sort ranks are the table's: a change keeps its line's rank,
// an addition of rank 0 comes first); another sort column reads its own.
TEST_F(RechercheTable, UneLigneChangeeSeuleEstRelue) {
    EXPECT_EQ(Rang(3), G->Chercher(u"ch")); // abel, bernard, charles, denise
    EXPECT_EQ(4, Lectures);
    EXPECT_EQ(Rang(4), G->Chercher(u"de"));
    EXPECT_EQ(4, Lectures) << "the next keys read the kept cells";

    const Integer rang = Table->Contenu(Numeros[3])->ChampTri;
    Table->ModifierLigne(Numeros[3], TypeLigneNom{u"bruno", rang}); // bernard
    EXPECT_EQ(Rang(2), G->Chercher(u"br"));
    EXPECT_EQ(Rang(3), G->Chercher(u"ch"));
    EXPECT_EQ(5, Lectures);

    Numeros.push_back(Table->AjouterLigne(TypeLigneNom{u"adam", 0}));
    Recompter(); // adam, abel, bruno, charles, denise
    EXPECT_EQ(Rang(1), G->Chercher(u"ad"));
    EXPECT_EQ(Rang(5), G->Chercher(u"de"));
    EXPECT_EQ(6, Lectures);

    Table->SupprimerArticle(Numeros[2]); // charles
    Recompter();
    EXPECT_EQ(Rang(4), G->Chercher(u"de"));
    EXPECT_EQ(Rang(4), G->Chercher(u"ch")) << "the nearest line once charles is gone";
    G->SetRowCount(G->RowCount() - 1);
    Recompter();
    EXPECT_EQ(Rang(3), G->Chercher(u"br"));
    EXPECT_EQ(6, Lectures);

    G->CleTri = 3;
    EXPECT_EQ(Rang(3), G->Chercher(u"b"));
    EXPECT_EQ(10, Lectures);
    G->CleTri = 2;
    EXPECT_EQ(Rang(3), G->Chercher(u"b"));
    EXPECT_EQ(14, Lectures) << "the cells kept are those of one column";

    // Emptied, then filled again under the same numbers: nothing kept is read.
    Table->Vider();
    Numeros.clear();
    Numeros.push_back(Table->AjouterLigne(TypeLigneNom{u"zoe", 2}));
    Numeros.push_back(Table->AjouterLigne(TypeLigneNom{u"yves", 1}));
    Recompter();
    EXPECT_EQ(Rang(2), G->Chercher(u"z"));
    EXPECT_EQ(16, Lectures);

    // Unbinding the table, or dropping the columns, forgets what was kept: a table or a
    // description made anew may take the same place.
    G->SetInterfaceur(nullptr);
    G->SetInterfaceur(Table->Interfaceur());
    Recompter();
    EXPECT_EQ(Rang(1), G->Chercher(u"y"));
    EXPECT_EQ(18, Lectures);
    G->ViderColonnes();
    for (const char16_t* nom : {u"f", u"nom", u"autre"})
        G->AjouterColonne(new TColonneNoms(nom, Table.get(), Lectures));
    Recompter();
    EXPECT_EQ(Rang(2), G->Chercher(u"z"));
    EXPECT_EQ(20, Lectures);
}

} // namespace
