// The overview's columns: made in a skinned list (names, titles with the field's type, the
// number column always visible, the move to a display position), and the cells they give
// for each kind and mark.

#include "lists/data/KtXiTableOverview.h"

#include "lists/data/Xi.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

namespace {

// One field of a kind with its own formatting and one of kind sOther. In a line's Champs they sit
// at indexes 1 and 2, after the article's number at 0.
struct TypeArticleCol {
    Integer Entier;
    Boolean Actif;
};

} // namespace

KT_INFOS_RECORD(TypeArticleCol, KT_AUCUN_ATTRIBUT, KT_CHAMP(Entier), KT_CHAMP(Actif))

namespace {

using TTableCol = TXi<TypeArticleCol>;

class ColonneXi : public TSkinListeEssai<TKtSkinListe> {
protected:
    void SetUp() override {
        TSkinListeEssai<TKtSkinListe>::SetUp();
        FTable = Creer<TTableCol>();
        FTable->Ajouter(TypeArticleCol{42, true});
        FAffichage = Creer<TAffichageTableXi>();
        FAffichage->ChargerTable(FTable);
    }
    // These are raw pointers, freed by hand in order: the form first, because its columns were
    // given the overview and the table, then the overview, then the table that filled it.
    void TearDown() override {
        LibererFiche();
        FAffichage->Free();
        FTable->Free();
        TSkinListeEssai<TKtSkinListe>::TearDown();
    }
    // APosition -1 asks for no particular place, and 0 puts the column first. A null AChamp makes
    // the number column; ATable and AParent decide the cell background.
    TInfoColXi* Colonne(Integer APosition, const String& ATitre, TInfoChamp* AChamp, Integer AIndex,
                        TCustomXi* ATable = nullptr, TInfoChamp* AParent = nullptr) {
        auto* c = ConstruireColonne(Creer<TInfoColXi>(), [&](TInfoColXi& x) {
            x.CreateCol(liste_, FAffichage, APosition, ATitre, AChamp, ATable, AParent);
        });
        // Picks the cell of the line that the column shows, so it has to match AChamp: 0 for the
        // number, 1 for Entier, 2 for Actif.
        c->FIndexChamp = AIndex;
        return c;
    }
    TInfoChamp* Champ(const char16_t* ANom) { return FTable->GetInfosChamps()->GetInfoChamp(ANom); }
    Cardinal Ligne() { return FAffichage->GetNumeroALaLigne(1); }

    TTableCol* FTable = nullptr;
    TAffichageTableXi* FAffichage = nullptr;
};

TEST_F(ColonneXi, MadeInTheListWithTitlesKindsAndPosition) {
    TInfoColXi* numero = Colonne(-1, u"Numero", nullptr, 0);
    TInfoColXi* entier = Colonne(-1, u"Entier", Champ(u"Entier"), 1);
    TInfoColXi* actif = Colonne(0, u"Actif", Champ(u"Actif"), 2);
    EXPECT_EQ(numero->TitreLong, u"Numero");
    EXPECT_EQ(numero->Nom, u"Numero0");
    EXPECT_TRUE(numero->ToujoursVisible);
    EXPECT_EQ(numero->FTypeAff, sUInt);
    EXPECT_EQ(entier->TitreLong, u"Entier\r\nInteger");
    // The name is the whole title, line break and type included, followed by a number. Look a
    // column up by its Nom, as below, and not by the bare field name.
    EXPECT_EQ(entier->Nom, u"Entier\r\nInteger1");
    EXPECT_FALSE(entier->ToujoursVisible);
    EXPECT_EQ(entier->FTypeAff, sInt);
    EXPECT_EQ(actif->FTypeAff, sOther);
    EXPECT_EQ(liste_->GetColonneParNom(entier->Nom), entier);
    // Position 0 goes to display position 1, first.
    EXPECT_EQ(Grille().RangColonneParNom(actif->Nom), 1);
    // This text depends on the kind: the largest 32-bit signed value for sInt, the alphabet for
    // sOther.
    EXPECT_EQ(entier->ChaineTypeCol.ToString(iceDefault), u"2147483647");
    EXPECT_EQ(actif->ChaineTypeCol.ToString(iceDefault), u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST_F(ColonneXi, CellsByKindAndMarks) {
    TInfoColXi* numero = Colonne(-1, u"Numero", nullptr, 0);
    TInfoColXi* actif = Colonne(-1, u"Actif", Champ(u"Actif"), 2, FTable);
    // Same table as the column before, but with a parent field, which is what changes the
    // background from $CCCCFF to $DDDDDD below.
    TInfoColXi* parente = Colonne(-1, u"Entier", Champ(u"Entier"), 1, FTable, Champ(u"Entier"));
    TListOrmelDrawState etat;
    TypeInfosCell cell;

    EXPECT_FALSE(numero->GetInfosCell(999999, etat, cell));

    // A Boolean is of kind sOther: its text in navy; a table's column on its background.
    ASSERT_TRUE(actif->GetInfosCell(Ligne(), etat, cell));
    EXPECT_FALSE(cell.ToString(iceDefault).empty());
    // TColor stores blue in the high byte, so 0x800000 is navy and 0x0000FF, further down, is pure
    // red.
    EXPECT_EQ(cell.FFontColor, TColor(0x800000));
    EXPECT_EQ(cell.FCustomBkgColor, TColor(0xCCCCFF));
    ASSERT_TRUE(parente->GetInfosCell(Ligne(), etat, cell));
    EXPECT_EQ(cell.FCustomBkgColor, TColor(0xDDDDDD));
    ASSERT_TRUE(numero->GetInfosCell(Ligne(), etat, cell));
    // A column made without a table leaves the background at 0.
    EXPECT_EQ(cell.FCustomBkgColor, TColor(0));
    EXPECT_FALSE(cell.FFontStyle.Contient(fsBold));

    // A view in italics; an invalid reference red and struck out; a reference line's first
    // cell bold.
    TypeLigneTable l;
    ASSERT_TRUE(FAffichage->GetLigneDonnee(Ligne(), l));
    // Index 2 is the cell read by the Actif column; the Vue text then replaces the Boolean's own
    // text.
    l.Champs[2].Vue = u"vue";
    l.Champs[2].RefInvalide = true;
    l.FReference = true;
    FAffichage->ModifierLigne(Ligne(), l);
    ASSERT_TRUE(actif->GetInfosCell(Ligne(), etat, cell));
    EXPECT_EQ(cell.ToString(iceDefault), u"vue");
    EXPECT_TRUE(cell.FFontStyle.Contient(fsStrikeOut));
    // The red of an invalid reference wins over the navy normally given to kind sOther.
    EXPECT_EQ(cell.FFontColor, TColor(0x0000FF));
    EXPECT_EQ(cell.FHint, u"Référence invalide");
    ASSERT_TRUE(numero->GetInfosCell(Ligne(), etat, cell));
    EXPECT_TRUE(cell.FFontStyle.Contient(fsBold));
}

TEST_F(ColonneXi, GroupLineShowsItsTitle) {
    TInfoColXi* entier = Colonne(-1, u"Entier", Champ(u"Entier"), 1);
    FAffichage->GrouperPar(Champ(u"Entier"), 1);
    // 0 is not a line number, so it shows below whether a group line was found. With one article
    // there is exactly one group.
    Cardinal groupe = 0;
    for (Cardinal n : FAffichage->GetNumerosArticles())
        if (FAffichage->Contenu(n)->FEstUnPere) groupe = n;
    ASSERT_NE(groupe, 0u);
    TypeInfoCumul info;
    TypeInfosCell cell;
    ASSERT_TRUE(entier->CompleterInfosCumul(groupe, info, cell));
    EXPECT_EQ(cell.ToString(iceDefault), u"42");
    EXPECT_FALSE(entier->CompleterInfosCumul(999999, info, cell));
}

} // namespace

namespace {

// The overview shown in a list, grouped by a field, light and dark: data cells of a table's
// column on their background.
TEST_F(ColonneXi, ShownGroupedInAList) {
    // With the article from SetUp this makes two groups by Actif: true for 42 and 1000, false for
    // -7.
    FTable->Ajouter(TypeArticleCol{-7, false});
    FTable->Ajouter(TypeArticleCol{1000, true});
    for (const bool sombre : {false, true}) {
        SCOPED_TRACE(sombre);
        ChargerTheme(sombre);
        if (sombre) RefaireFiche();
        // Filling again also drops the grouping of the light pass. Without it, the GrouperPar
        // below would act as a second call on the same field and remove the level instead of
        // adding it.
        FAffichage->ChargerTable(FTable);
        Grille().SetFixedCols(0);
        Colonne(-1, u"Numero", nullptr, 0);
        Colonne(-1, u"Entier", Champ(u"Entier"), 1, FTable);
        Colonne(-1, u"Actif", Champ(u"Actif"), 2);
        for (int32_t c = 1; c <= 3; ++c)
            liste_->SetLargeurColonne(c, 110);
        FAffichage->GrouperPar(Champ(u"Actif"), 2);
        liste_->SetInterfaceur(FAffichage->Interfaceur());
        // Counted after grouping, because group lines take display lines too.
        liste_->SetNombreLignes(FAffichage->GetNombreLignes(), 0);
        fiche_->Show();
        // The grid is painted and grabbed only once the window is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
        Grille().PeindreBitmap();
        essais::CapturerEcran(sombre ? "sombre" : "clair");
        const QImage image =
            Grille().Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Some data cell of the table's column shows the background $CCCCFF (BGR).
        bool fondVu = false;
        // One matching row is enough: the header is skipped, and group lines need not carry the
        // column's background.
        for (int32_t r = Grille().FixedRows(); r < Grille().RowCount() && !fondVu; ++r) {
            const TRect rect = Grille().CellRect(1, r);
            // The pixel is read 2 in from the corner, to stay off the cell's edge, so tiny or
            // hidden cells are passed over.
            if (rect.Width() <= 4 || rect.Height() <= 4) continue;
            fondVu = QColor(image.pixel(rect.Left + 2, rect.Top + 2)) == QColor(0xFF, 0xCC, 0xCC);
        }
        EXPECT_TRUE(fondVu);
        // The list holds an interface that belongs to the overview, so it is detached before the
        // next pass refills the overview or TearDown frees it.
        liste_->SetInterfaceur(nullptr);
    }
}

} // namespace
