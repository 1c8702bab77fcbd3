// The Xi table overview: filling from any table (cells by kind, progress), formatting, the
// exact compare with NaN last, grouping levels added and removed, the value filter, and a
// filling that fails half way.

#include "lists/data/KtXiTableOverview.h"

#include "lists/data/Xi.h"
#include "tests/lists/data/OptionsXiEssai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <tuple>

namespace {

// The six fields give six different display kinds, one per column: sInt, sUInt, sFloat, sDate,
// sString and sOther. Column 0 is the article's number, which is not a field, so the first field
// lands in column 1. The order matters: Ajouter fills the record by position, and the column
// constants and the expected column names follow the same sequence.
struct TypeArticleVu {
    Integer Entier;
    Cardinal NonSigne;
    double Reel;
    TDateTime Quand;
    String Nom;
    Boolean Actif;
};

} // namespace

// Keep this list in step with the struct, the constants cNumero to cActif and the names expected
// from NomsColonnes: a field added to one has to be added to the others.
KT_INFOS_RECORD(TypeArticleVu, KT_AUCUN_ATTRIBUT, KT_CHAMP(Entier), KT_CHAMP(NonSigne),
                KT_CHAMP(Reel), KT_CHAMP(Quand), KT_CHAMP(Nom), KT_CHAMP(Actif))

namespace {

using TTableVue = TXi<TypeArticleVu>;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Indexes into a line's Champs. Seven columns means 0 to 6 are valid, which is why the range
// checks below use -1 and 7.
enum { cNumero, cEntier, cNonSigne, cReel, cQuand, cNom, cActif };

template <class T>
struct Liberer {
    // The objects come from Creer and are released through their own Free instead of delete. A
    // unique_ptr calls its deleter only for a non-null pointer, so A needs no test here.
    void operator()(T* A) const { A->Free(); }
};

class XiOverview : public TOptionsXiEssai {
protected:
    // The base is set up first, then each test gets its own empty table. The overview stays null
    // until Overview() is called, so Ordre() and Groupes() must come after it.
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        FTable.reset(Creer<TTableVue>());
    }
    // NonSigne is computed in unsigned arithmetic, which wraps: for AEntier = -3 the sum comes
    // back to 97. Quand is the same for each article, so it can't tell two of them apart.
    void Ajouter(Integer AEntier, double AReel, String ANom, bool AActif) {
        FTable->Ajouter(
            TypeArticleVu{AEntier, Cardinal(AEntier) + 100, AReel, 45000.0, ANom, AActif});
    }
    // The fixture keeps ownership and the caller gets a borrowed pointer. A second call frees the
    // previous overview, so a pointer kept from before must be replaced by the new one. Without an
    // argument the progress callback is empty.
    TAffichageTableXi* Overview(TOnProgressProc AProgression = {}) {
        FAffichage.reset(Creer<TAffichageTableXi>(std::move(AProgression)));
        return FAffichage.get();
    }
    // The pointer itself matters: tests compare it with the FGroupByChamp of group lines, and
    // GrouperPar takes it along with the column index.
    TInfoChamp* Champ(const char16_t* ANom) { return FTable->GetInfosChamps()->GetInfoChamp(ANom); }
    // The display order, by the number of the article shown (0 for a group line).
    std::vector<Cardinal> Ordre() {
        std::vector<Cardinal> r;
        // Display lines count from 1. Two numberings meet here: GetNumeroALaLigne gives the
        // overview's own number for a line, while FNumeroDistant is the article's number in the
        // source table.
        for (Integer i = 1; i <= FAffichage->GetNombreLignes(); ++i)
            r.push_back(FAffichage->Contenu(FAffichage->GetNumeroALaLigne(i))->FNumeroDistant);
        return r;
    }
    // Returns the overview's own numbers of the group lines, in storage order and not display
    // order. Callers should therefore recognise a group by its title or field, not by its place in
    // the result.
    std::vector<Cardinal> Groupes() {
        std::vector<Cardinal> r;
        for (Cardinal n : FAffichage->GetNumerosArticles())
            if (FAffichage->Contenu(n)->FEstUnPere) r.push_back(n);
        return r;
    }

    // Members are destroyed in reverse order of declaration, so the overview goes before the table
    // it was filled from. Keep FTable declared first.
    std::unique_ptr<TTableVue, Liberer<TTableVue>> FTable;
    std::unique_ptr<TAffichageTableXi, Liberer<TAffichageTableXi>> FAffichage;
};

TEST_F(XiOverview, FillsOneLinePerArticleWithCellsByKindAndReportsProgress) {
    Ajouter(7, 1.5, u"a", true);
    Ajouter(-3, 2.25, u"b", false);
    std::vector<std::tuple<String, Integer, Integer>> rapports;
    TAffichageTableXi* o =
        Overview([&](const String& T, Integer P, Integer N) { rapports.emplace_back(T, P, N); });
    o->ChargerTable(FTable.get());

    EXPECT_EQ(KtXiTableOverview::NomsColonnes(FTable.get()),
              (std::vector<String>{u"Numero", u"Entier", u"NonSigne", u"Reel", u"Quand", u"Nom",
                                   u"Actif"}));
    ASSERT_EQ(o->GetNombreArticles(), 2);
    EXPECT_FALSE(o->EstPartiel());
    const std::vector<Cardinal> numeros = FTable->GetNumerosArticles();
    TypeLigneTable l;
    ASSERT_TRUE(o->GetLigneDonnee(o->GetNumeroALaLigne(2), l));
    ASSERT_EQ(l.Champs.size(), 7u);
    EXPECT_EQ(l.FNumeroDistant, numeros[1]);
    EXPECT_EQ(l.GetStrChamp(cNumero), UIntToStr(numeros[1]));
    // Expected kinds in column order, starting with the number column, which is unsigned like the
    // table's article numbers.
    const std::vector<TypeAffichable> genres{sUInt, sInt, sUInt, sFloat, sDate, sString, sOther};
    for (size_t j = 0; j < genres.size(); ++j)
        EXPECT_EQ(l.Champs[j].TypeAff, genres[j]) << j;
    EXPECT_EQ(l.Champs[cEntier].IntValue, -3);
    EXPECT_EQ(l.Champs[cNonSigne].UIntValue, Cardinal(-3 + 100));
    EXPECT_DOUBLE_EQ(l.Champs[cReel].Value, 2.25);
    EXPECT_EQ(l.GetStrChamp(cNom), u"b");
    EXPECT_FALSE(l.GetStrChamp(cActif).empty());  // the Boolean's text, kind sOther
    EXPECT_FALSE(l.GetStrChamp(cEntier).empty()); // formatted text of a number
    // Out of range, the accessors differ: GetStrChamp returns a marker text, GetRefInvalide
    // answers false, and Champ throws. Code that must notice a bad index can't rely on the first
    // two to stop it.
    EXPECT_EQ(l.GetStrChamp(7), u"#ErrField");
    EXPECT_EQ(l.GetStrChamp(-1), u"#ErrField");
    EXPECT_FALSE(l.GetRefInvalide(7));
    EXPECT_EQ(l.Champ(cNom).Champ, u"b");
    for (Integer hors : {-1, 7}) {
        // Caught by hand because the message is checked as well as the type; ADD_FAILURE covers
        // the case where nothing is thrown.
        try {
            l.Champ(hors);
            ADD_FAILURE() << hors;
        } catch (const ERangeError& e) {
            EXPECT_EQ(e.Message, u"Erreur de vérification d'étendue");
        }
    }

    // With two articles, each phase opens with a report at 0, the splitting phase then reports 1
    // and 2, and an empty text with position -1 closes the run. A listener can take -1 as the end
    // signal.
    const std::vector<std::tuple<String, Integer, Integer>> attendus{
        {u"Sérialisation table...", 0, 2},
        {u"Découpage des données...", 0, 2},
        {u"Découpage des données...", 1, 2},
        {u"Découpage des données...", 2, 2},
        {u"", -1, 2}};
    EXPECT_EQ(rapports, attendus);
}

TEST_F(XiOverview, EmptyTableGivesNoLinesAndNoReport) {
    int rapports = 0;
    TAffichageTableXi* o = Overview([&](const String&, Integer, Integer) { ++rapports; });
    o->ChargerTable(FTable.get());
    EXPECT_EQ(o->GetNombreArticles(), 0);
    // Even the closing -1 report is left out, so a listener can't count on an end signal when the
    // table is empty.
    EXPECT_EQ(rapports, 0);
    EXPECT_FALSE(o->EstPartiel());
}

TEST_F(XiOverview, FailingFillingKeepsItsLinesAndSaysItIsPartial) {
    for (int i = 0; i < 5; ++i)
        Ajouter(i, i, u"x", true);
    String fin;
    bool finVue = false;
    // Position -1 is tested first, so the end report is recorded and never reaches the throwing
    // branch. The text is compared too, which ties the failure to the splitting phase.
    TAffichageTableXi* o = Overview([&](const String& T, Integer P, Integer) {
        if (P == -1) {
            fin = T;
            finVue = true;
        } else if (T == u"Découpage des données..." && P == 2) {
            // Report 2 comes once the second line is in, so two of the five lines are kept.
            // ChargerTable has to absorb this exception: the call below has no handler, and an
            // escaping one would fail the test.
            throw std::runtime_error("disque plein");
        }
    });
    o->ChargerTable(FTable.get());
    EXPECT_EQ(o->GetNombreArticles(), 2);
    EXPECT_TRUE(o->EstPartiel());
    EXPECT_TRUE(finVue);
    EXPECT_NE(fin.find(u"partiel"), String::npos) << "the end report says the result is partial";
    EXPECT_EQ(o->GetNombreLignes(), 2); // the kept lines are sorted and shown

    // A whole filling afterwards clears the flag.
    o = Overview();
    // This filling runs on a new overview without a callback, so nothing interrupts it and all
    // five articles come through.
    o->ChargerTable(FTable.get());
    EXPECT_EQ(o->GetNombreArticles(), 5);
    EXPECT_FALSE(o->EstPartiel());
}

// With NaN, both a < b and b < a are false, so a plain comparison would call it equal to every
// number. The explicit rank after all numbers, infinity included, avoids that.
TEST(XiOverviewCompare, FloatsCompareExactlyWithNaNAfterEveryNumber) {
    auto cellule = [](double v) {
        TChampInfo c;
        c.TypeAff = sFloat;
        c.Value = v;
        return c;
    };
    struct Cas {
        double A, B;
        Integer Attendu;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The pairs differing by 1e-13 and 1e-15 would give 0 under any tolerance of that size, so
    // they pin the compare as exact. Two NaNs count as equal, as do -0.0 and 0.0.
    const Cas cas[] = {
        {kNaN, kNaN, 0},        {kNaN, 0, 1},      {0, kNaN, -1},  {kNaN, inf, 1},
        {-inf, kNaN, -1},       {kNaN, -1e300, 1}, {0, 1e-13, -1}, {1e-13, 0, 1},
        {1.0, 1.0 + 1e-15, -1}, {2.5, 2.5, 0},     {-0.0, 0.0, 0}, {-1, 1, -1},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TAffichageTableXi::ComparerChamps(cellule(c.A), cellule(c.B)), c.Attendu)
            << c.A << " vs " << c.B;
    // A strict weak order: a sort ends with the numbers ascending, then the NaNs.
    std::vector<TChampInfo> v{cellule(2),    cellule(kNaN),  cellule(-1),
                              cellule(kNaN), cellule(1e-13), cellule(0)};
    std::sort(v.begin(), v.end(), [](const TChampInfo& a, const TChampInfo& b) {
        return TAffichageTableXi::ComparerChamps(a, b) < 0;
    });
    EXPECT_EQ(v[0].Value, -1);
    EXPECT_EQ(v[1].Value, 0);
    EXPECT_EQ(v[2].Value, 1e-13);
    EXPECT_EQ(v[3].Value, 2);
    // Tested with isnan because a NaN is not equal even to itself. The two NaNs are equal in the
    // order, so either may come first.
    EXPECT_TRUE(std::isnan(v[4].Value) && std::isnan(v[5].Value));
}

TEST_F(XiOverview, SortColumnWithNaNAndDirectionAndReferenceLinesFirst) {
    Ajouter(1, 2.0, u"a", true);
    Ajouter(2, kNaN, u"a", true);
    Ajouter(3, -1.0, u"a", true);
    TAffichageTableXi* o = Overview();
    o->ChargerTable(FTable.get());
    const std::vector<Cardinal> n = FTable->GetNumerosArticles();
    // Values are 2.0, NaN and -1.0 for n[0], n[1] and n[2], hence the ascending order n[2], n[0],
    // n[1]. Choosing the column is enough to sort; a change of direction below is followed by
    // RecalculerTri.
    o->SetColonneTri(cReel);
    EXPECT_EQ(Ordre(), (std::vector<Cardinal>{n[2], n[0], n[1]}));
    // Descending: the direction applies to NaN as to any value.
    o->Interfaceur()->SetSensTris({-1, 1});
    o->RecalculerTri();
    EXPECT_EQ(Ordre(), (std::vector<Cardinal>{n[1], n[0], n[2]}));
    // All cells equal on the column: the reference line first, in either direction.
    TypeLigneTable l;
    const Cardinal ligneDe3 = o->GetNumeroALaLigne(3);
    ASSERT_TRUE(o->GetLigneDonnee(ligneDe3, l));
    // l is a local line, so the mark takes effect in the overview only once ModifierLigne writes
    // it back.
    l.FReference = true;
    o->ModifierLigne(ligneDe3, l);
    // Nom is "a" in all three articles, so the column can't decide. The direction is still -1 here
    // and becomes 1 below; n[2] staying first both times shows that the direction does not flip
    // the reference rule.
    o->SetColonneTri(cNom);
    EXPECT_EQ(Ordre().front(), n[2]);
    o->Interfaceur()->SetSensTris({1, 1});
    o->RecalculerTri();
    EXPECT_EQ(Ordre().front(), n[2]);
}

TEST_F(XiOverview, GroupingLevelsOneTwoThreeTwo) {
    Ajouter(1, 0, u"a", true);
    Ajouter(2, 0, u"a", false);
    Ajouter(3, 0, u"b", true);
    Ajouter(4, 0, u"a", true);
    TAffichageTableXi* o = Overview();
    o->ChargerTable(FTable.get());
    TInfoChamp* nom = Champ(u"Nom");
    TInfoChamp* actif = Champ(u"Actif");
    // The data lines count as a level: 1 without grouping, then one more for each field grouped
    // by.
    EXPECT_EQ(o->GetNombreNiveaux(), 1);

    o->GrouperPar(nom, cNom);
    EXPECT_EQ(o->GetNombreNiveaux(), 2);
    EXPECT_TRUE(o->EstRegroupePar(nom));
    std::vector<Cardinal> g = Groupes();
    ASSERT_EQ(g.size(), 2u);
    for (Cardinal n : g) {
        const TypeLigneTable* l = o->Contenu(n);
        // A parent number of 0 marks a top-level line, so 0 can't serve as the number of a real
        // line.
        EXPECT_EQ(l->FNumeroPere, 0u);
        EXPECT_EQ(l->FCntFils, l->FTitle.Champ == u"a" ? 3 : 1);
        TypeInfoCumul info;
        ASSERT_TRUE(o->GetInfoCumul(n, info));
        // Levels count from 1 at the outermost group. FLevelMax matches GetNombreNiveaux, so the
        // deepest level is that of the data lines.
        EXPECT_EQ(info.FLevel, 1);
        EXPECT_EQ(info.FLevelMax, 2);
        EXPECT_TRUE(info.FEstDeploye);
    }
    EXPECT_EQ(o->GetNombreLignes(), 6); // expanded groups show their lines
    // Each group line, then its lines; groups by title ("a" before "b").
    const std::vector<Cardinal> n = FTable->GetNumerosArticles();
    // Group "a" holds articles 1, 2 and 4, and "b" holds article 3. With both groups expanded that
    // makes 2 + 4 = 6 lines, each 0 standing for a group line.
    EXPECT_EQ(Ordre(), (std::vector<Cardinal>{0, n[0], n[1], n[3], 0, n[2]}));
    EXPECT_EQ(o->Contenu(o->GetNumeroALaLigne(1))->FTitle.Champ, u"a");

    o->GrouperPar(actif, cActif);
    EXPECT_EQ(o->GetNombreNiveaux(), 3);
    g = Groupes();
    ASSERT_EQ(g.size(), 5u); // a: true, false; b: true
    int secondNiveau = 0;
    for (Cardinal n : g) {
        const TypeLigneTable* l = o->Contenu(n);
        if (l->FGroupByChamp != actif) continue;
        ++secondNiveau;
        EXPECT_EQ(o->Contenu(l->FNumeroPere)->FGroupByChamp, nom);
        TypeInfoCumul info;
        ASSERT_TRUE(o->GetInfoCumul(n, info));
        EXPECT_EQ(info.FLevel, 2);
        EXPECT_EQ(info.FLevelMax, 3);
    }
    // The loop skips the groups made by Nom, so without this count it could pass having checked
    // nothing.
    EXPECT_EQ(secondNiveau, 3);
    for (Cardinal n : o->GetNumerosArticles()) {
        const TypeLigneTable* l = o->Contenu(n);
        if (!l->FEstUnPere) {
            // Data lines hang from the innermost group only; the Nom group is reached through that
            // group's own parent.
            EXPECT_EQ(o->Contenu(l->FNumeroPere)->FGroupByChamp, actif);
        }
    }

    // Grouping by the first field again removes its level and re-parents its children.
    o->GrouperPar(nom, cNom);
    EXPECT_EQ(o->GetNombreNiveaux(), 2);
    EXPECT_FALSE(o->EstRegroupePar(nom));
    g = Groupes();
    // Removing the outer level does not merge groups with the same value: a/true, a/false and
    // b/true remain three lines, two of them for true.
    ASSERT_EQ(g.size(), 3u);
    Integer enfants = 0;
    for (Cardinal n : g) {
        const TypeLigneTable* l = o->Contenu(n);
        EXPECT_EQ(l->FGroupByChamp, actif);
        EXPECT_EQ(l->FNumeroPere, 0u);
        enfants += l->FCntFils;
        TypeInfoCumul info;
        ASSERT_TRUE(o->GetInfoCumul(n, info));
        EXPECT_EQ(info.FLevel, 1);
        EXPECT_EQ(info.FLevelMax, 2);
    }
    // The data lines survive the removal: 2 for a/true, 1 for a/false and 1 for b/true.
    EXPECT_EQ(enfants, 4);
    for (Cardinal n : o->GetNumerosArticles()) {
        TypeInfoCumul info;
        if (!o->Contenu(n)->FEstUnPere) {
            EXPECT_FALSE(o->GetInfoCumul(n, info));
        }
    }

    // A new filling empties the grouping.
    o->ChargerTable(FTable.get());
    // Filling again from the same table rebuilds the data lines alone, so a caller who wants to
    // keep the grouping must apply it again.
    EXPECT_EQ(o->GetNombreNiveaux(), 1);
    EXPECT_TRUE(Groupes().empty());
    EXPECT_EQ(o->GetNombreArticles(), 4);
}

TEST_F(XiOverview, ValueFilterHidesDataLinesOnly) {
    Ajouter(1, 0, u"a", true);
    Ajouter(2, 0, u"b", true);
    TAffichageTableXi* o = Overview();
    o->ChargerTable(FTable.get());
    // The line's number is kept instead of its display position, since filtering and grouping move
    // positions while this number still finds the line at the end.
    const Cardinal premiere = o->GetNumeroALaLigne(1);
    EXPECT_TRUE(o->EstLigneAffichee(premiere));
    EXPECT_TRUE(o->MarquerFiltre(premiere, true));
    EXPECT_FALSE(o->EstLigneAffichee(premiere));
    o->GrouperPar(Champ(u"Nom"), cNom);
    // MarquerFiltre answers whether the mark was taken: a group line and an unknown number are
    // both refused with false, without an exception.
    EXPECT_FALSE(o->MarquerFiltre(Groupes().front(), true));
    EXPECT_FALSE(o->MarquerFiltre(999999, true));
    o->AnnulerFiltre();
    EXPECT_TRUE(o->EstLigneAffichee(premiere));
}

TEST(XiOverviewFormat, CellsByKind) {
    // AFormate lets a caller tell "not formatted" from a formatted but empty text, as both come
    // back as an empty string.
    auto texte = [](TChampInfo c, bool* AFormate = nullptr) {
        TypeInfosCell cell;
        const bool f = TTableXiData::FormaterChamp(c, cell);
        if (AFormate) *AFormate = f;
        return f ? cell.ToString(iceDefault) : String();
    };
    TChampInfo date;
    date.TypeAff = sDate;
    date.Value = 45000.0; // midnight
    EXPECT_EQ(texte(date).find(u':'), String::npos);
    // A TDateTime counts days and its fraction is the time of day, so .5 is noon. The time is
    // shown only when there is one.
    date.Value = 45000.5;
    EXPECT_NE(texte(date).find(u':'), String::npos);

    TChampInfo couleur;
    couleur.TypeAff = sColor;
    couleur.IntValue = 0x12AB34;
    TypeInfosCell cell;
    ASSERT_TRUE(TTableXiData::FormaterChamp(couleur, cell));
    // The hexadecimal text keeps the digits in the order of the stored value, with no swap of the
    // red and blue bytes.
    EXPECT_NE(cell.ToString(iceDefault).find(u"#12AB34"), String::npos);
    // A colour needs more than its text: the cell must carry a left element or a shape, and either
    // one satisfies the check.
    ASSERT_FALSE(cell.FLeftElementInfos.empty() &&
                 !cell.FSingleElementInfo.FInfoShape.Initialized());

    TChampInfo reel;
    reel.TypeAff = sFloat;
    reel.Value = 3.14159;
    // Only the digits are searched for, so the test does not depend on the decimal separator in
    // use.
    EXPECT_NE(texte(reel).find(u"14"), String::npos);
    EXPECT_EQ(texte(reel).find(u"159"), String::npos); // 2 decimals

    for (TypeAffichable k : {sDynArray, sOther}) {
        TChampInfo c;
        c.TypeAff = k;
        c.Champ = u"x";
        // Starts at true so that a false afterwards can only come from FormaterChamp, which
        // refuses these kinds even though the cell has a text.
        bool formate = true;
        texte(c, &formate);
        EXPECT_FALSE(formate) << int(k);
    }
}

TEST(XiOverviewKinds, FromTypeInformation) {
    using namespace KtXiTableOverview;
    EXPECT_EQ(TypeAffichableDeType(TypeInfo<Integer>()), sInt);
    EXPECT_EQ(TypeAffichableDeType(TypeInfo<Cardinal>()), sUInt);
    EXPECT_EQ(TypeAffichableDeType(TypeInfo<int64_t>()), sInt64);
    EXPECT_EQ(TypeAffichableDeType(TypeInfo<uint64_t>()), sUInt64);
    EXPECT_EQ(TypeAffichableDeType(TypeInfo<double>()), sFloat);
    EXPECT_EQ(TypeAffichableDeType(TypeInfo<TDateTime>()), sDate);
    EXPECT_EQ(TypeAffichableDeType(TypeInfo<String>()), sString);
    EXPECT_EQ(TypeAffichableDeType(TypeInfo<std::vector<Integer>>()), sDynArray);
    EXPECT_EQ(TypeAffichableDeType(TypeInfo<Boolean>()), sOther);
    // The two null cases differ: an unknown type falls back to sOther, while a missing field
    // stands for the number column and gives sUInt.
    EXPECT_EQ(TypeAffichableDeType(nullptr), sOther);
    EXPECT_EQ(TypeAffichableDeChamp(nullptr), sUInt);
}

} // namespace
