// Type-ahead search: the line chosen for what the user types, for each kind of column.

#include "lists/data/ParseurListe.h"

#include "platform/rtl/DateHeure.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

using plateforme::EnUtf8;

namespace {

// The cells of a column, on rows 1, 2, ...
std::vector<TypeInfosCell> Colonne(const std::vector<std::function<void(TypeInfosCell&)>>& AFaire) {
    // Sized before the loop, so each builder fills a default record in place, in the order of the
    // list.
    std::vector<TypeInfosCell> cellules(AFaire.size());
    for (size_t i = 0; i < AFaire.size(); ++i) {
        AFaire[i](cellules[i]);
        // Written after the builder has run, so the row holds whatever the builder did to the
        // record. The first cell gets row 1, which is why the expected lines in the tests count
        // from 1.
        cellules[i].FCellPos = TPoint{0, static_cast<int32_t>(i + 1)};
    }
    return cellules;
}

// Whole numbers without grouping. The value is captured by copy, so the same builder can be run
// several times and gives an equal cell each time; the table test relies on this when it builds a
// column twice.
std::function<void(TypeInfosCell&)> Nombre(double v) {
    return [v](TypeInfosCell& c) { c.CreateNombre(v, 0, azDefaut, false); };
}
// The pointer is captured, not the characters: pass a literal, or storage that outlives the
// builder.
std::function<void(TypeInfosCell&)> Texte(const char16_t* t) {
    return [t](TypeInfosCell& c) { c.CreateStd(t, taLeftJustify, {}); };
}
// The day at midnight, with 0 as the end date, which makes it a single day and not a period.
std::function<void(TypeInfosCell&)> Date(int a, int m, int j) {
    return [=](TypeInfosCell& c) {
        c.CreateDate(plateforme::DateTimeDepuisElements(a, m, j, 0, 0, 0, 0),
                     TypeDateTimeFormat{dfAnnee4Digits}, 0);
    };
}
// The third argument, the cell's own text, stays empty, so the cell is described by its value and
// its unit alone.
std::function<void(TypeInfosCell&)> ValTexte(double v, const char16_t* unite) {
    return [=](TypeInfosCell& c) { c.CreateValTexte(v, unite, {}, 0, azDefaut); };
}

TEST(ParseurListe, LigneChoisieSelonLeGenreDeLaColonne) {
    // Ligne is the expected row, or -1 when no line can be chosen. Methode is compared with the
    // first search's answer only when a row is expected.
    struct TCas {
        const char* Nom;
        std::vector<std::function<void(TypeInfosCell&)>> Cellules;
        TypeDrawCell Genre;
        const char16_t* Tape;
        int32_t Ligne;
        TypeMethodeParseur Methode;
    };
    // Each case isolates one rule. With 5, 10, 15 and "12" typed, no cell is equal or begins with
    // "12", so 15 on row 3 wins as the first greater value. With 50, 10, 15 the same text stops at
    // 50 on row 1, because the cells are taken as displayed and not sorted. "Dé" is compared as
    // "de": "Dubois" fails, and "démo" comes before "Deux". "bz" begins no text, and "Bernard" is
    // kept for the "b" they share.
    const TCas cas[] = {
        {"liste vide", {}, dwTexte, u"a", -1, apPire},
        {"première valeur plus grande",
         {Nombre(5), Nombre(10), Nombre(15)},
         dwNombre,
         u"12",
         3,
         apValeurPresque},
        {"valeur égale", {Nombre(5), Nombre(10), Nombre(15)}, dwNombre, u"10", 2, apValeur},
        {"toutes plus petites: la dernière", {Nombre(5), Nombre(10)}, dwNombre, u"99", 2, apPire},
        {"colonne non triée: la première plus grande dans l'ordre affiché",
         {Nombre(50), Nombre(10), Nombre(15)},
         dwNombre,
         u"12",
         1,
         apValeurPresque},
        {"début de texte", {Texte(u"Dupont"), Texte(u"Durand")}, dwTexte, u"du", 1, apStartsWith},
        {"début de texte plus long",
         {Texte(u"Dupont"), Texte(u"Durand")},
         dwTexte,
         u"dur",
         2,
         apStartsWith},
        {"accents retirés",
         {Texte(u"Dubois"), Texte(u"démo"), Texte(u"Deux")},
         dwTexte,
         u"Dé",
         2,
         apStartsWith},
        {"ordre le plus proche",
         {Texte(u"Alain"), Texte(u"Bernard"), Texte(u"Claude")},
         dwTexte,
         u"bz",
         2,
         apOrd},
        // 5 is the first greater value, but the text of 10 begins with what was typed.
        {"début de texte dans une colonne de nombres",
         {Nombre(5), Nombre(10)},
         dwNombre,
         u"1",
         2,
         apStartsWith},
        {"date égale",
         {Date(2024, 1, 5), Date(2024, 4, 3), Date(2024, 6, 1)},
         dwDate,
         u"3/4/2024",
         2,
         apValeur},
        {"jour et mois: l'année de la première date",
         {Date(2023, 1, 5), Date(2023, 4, 3), Date(2024, 4, 3)},
         dwDate,
         u"3/4",
         2,
         apValeur},
        {"date suivante", {Date(2024, 1, 5), Date(2024, 6, 1)}, dwDate, u"3/4", 2, apValeurPresque},
        {"valeur et unité",
         {ValTexte(15, u"%"), ValTexte(15, u"€"), ValTexte(20, u"€")},
         dwValTexte,
         u"15€",
         2,
         apStartsWith},
        {"valeur sans unité",
         {ValTexte(10, u"%"), ValTexte(15, u"%")},
         dwValTexte,
         u"15",
         2,
         apValeur},
        {"valeur plus grande",
         {ValTexte(10, u"%"), ValTexte(20, u"%")},
         dwValTexte,
         u"15",
         2,
         apValeurTextePresque},
    };
    // Each case is searched three times, over full records, reduced cells and separate lines, and
    // the last two answers are compared with the first.
    for (const TCas& c : cas) {
        std::vector<TypeInfosCell> cellules = Colonne(c.Cellules);
        const TMatchParse r = ParseurListe::ChercherLigne(c.Tape, cellules, c.Genre);
        EXPECT_EQ(c.Ligne, r.Index) << c.Nom;
        // With an empty list the method in the table is a filler, so it is not checked here; the
        // later comparisons still require the three searches to agree on it.
        if (c.Ligne >= 0) {
            EXPECT_EQ(c.Methode, r.Methode) << c.Nom;
        }
        // The cells reduced to what the search reads answer the same.
        std::vector<TCelluleParseur> reduites;
        // A new column is built because the first search has filled the parser caches of the other
        // one. The reduction thus starts from cells nobody has read.
        for (TypeInfosCell& cellule : Colonne(c.Cellules))
            reduites.push_back(TCelluleParseur::De(cellule));
        const TMatchParse rr = ParseurListe::ChercherLigne(c.Tape, reduites, c.Genre);
        EXPECT_EQ(r.Index, rr.Index) << c.Nom;
        EXPECT_EQ(r.Methode, rr.Methode) << c.Nom;
        EXPECT_DOUBLE_EQ(r.Distance, rr.Distance) << c.Nom;
        // And lines whose cells are kept apart, their rows their own.
        std::vector<TLigneParseur> lignes;
        // Each line points to an element of reduites, so that vector must not grow or go away
        // before the search below. The shift by 100 makes the row differ from the cell's own,
        // which shows which of the two is returned.
        for (const TCelluleParseur& cellule : reduites)
            lignes.push_back(TLigneParseur{cellule.Ligne + 100, &cellule});
        const TMatchParse rl =
            ParseurListe::ChercherLigne(c.Tape, std::span<const TLigneParseur>(lignes), c.Genre);
        // -1 means no line and is not shifted; a cell found on row 2 must come back as 102.
        EXPECT_EQ(r.Index < 0 ? -1 : r.Index + 100, rl.Index) << c.Nom;
        EXPECT_EQ(r.Methode, rl.Methode) << c.Nom;
        EXPECT_DOUBLE_EQ(r.Distance, rl.Distance) << c.Nom;
    }
}

// The reduced cell's parser text is the record's own, whether it is built by the short way
// (a plain ASCII text) or by the record.
TEST(ParseurListe, TexteReduitEgalAuTexteDuParseur) {
    // The parser text set by hand does not match "Abc". The reduction has to treat a text already
    // present just as ToString does.
    TypeInfosCell dejaPret;
    dejaPret.CreateStd(u"Abc", taLeftJustify, {});
    dejaPret.FStringForParseur = u"autre";
    // A text accompanied by a picture element: the reduction must give the same parser text as the
    // full record here too.
    TypeInfosCell avecElement;
    avecElement.CreateStd(u"Abc", taLeftJustify, {});
    avecElement.AddElementsToCell({TElementInfo::CreatePng(u"img", u"", taAlignTop)},
                                  taLeftJustify);
    // The texts mix capitals, punctuation, outer spaces, an empty string and letters outside
    // ASCII; the other cells are of kinds whose text is computed or not plain. The last two
    // builders capture by reference, so the records above must outlive this list.
    const std::vector<std::function<void(TypeInfosCell&)>> cellules = {
        Texte(u"DuPont-Xy 09 ~{}"),
        Texte(u""),
        Texte(u"  Marge "),
        Texte(u"\u00c9mile"),
        Texte(u"Stra\u00dfe \u0130stanbul"),
        Texte(u"\u00c6ther"),
        Nombre(12.5),
        Date(2024, 4, 3),
        ValTexte(15, u"KG"),
        [](TypeInfosCell& c) { c.CreateMail(u"Jean.Dupont@Exemple.FR"); },
        [](TypeInfosCell& c) { c.CreateLink(u"HTTPS://Exemple.fr/A", nullptr); },
        [&](TypeInfosCell& c) { c = dejaPret; },
        [&](TypeInfosCell& c) { c = avecElement; }};
    // Two equal records, one for each way: reading the parser text fills a cache, and a shared
    // record would let the second reading repeat the first.
    for (size_t i = 0; i < cellules.size(); ++i) {
        TypeInfosCell a, b;
        cellules[i](a);
        cellules[i](b);
        EXPECT_EQ(EnUtf8(b.ToString(iceParseur)), EnUtf8(TCelluleParseur::De(a).Texte)) << i;
    }
}

// Twenty-five characters are typed, and the second cell agrees with the first twenty, "a" to "t".
// The twenty-first is "u" against "Z", so without the cut this cell would not count as beginning
// with the typed text.
TEST(ParseurListe, SeulsLesVingtPremiersCaracteresComptent) {
    std::vector<TypeInfosCell> cellules =
        Colonne({Texte(u"abcdefghij"), Texte(u"abcdefghijklmnopqrstZZZ")});
    const TMatchParse r =
        ParseurListe::ChercherLigne(u"abcdefghijklmnopqrstuvwxy", cellules, dwTexte);
    EXPECT_EQ(2, r.Index);
    EXPECT_EQ(apStartsWith, r.Methode);
    EXPECT_EQ(4, r.Ponderation);
    // The cells' parser caches are filled.
    EXPECT_EQ(u"abcdefghij", cellules[0].FStringForParseur);
}

TEST(ParseurListe, ProfondeurEtSensDuCandidatOrdinal) {
    std::vector<TypeInfosCell> cellules = Colonne({Texte(u"maison"), Texte(u"malle")});
    const TMatchParse r = ParseurListe::ChercherLigne(u"mare", cellules, dwTexte);
    // "ma" in common with both: the third character decides; the candidate kept is the one
    // whose difference is the smallest ('l' - 'r' against 'i' - 'r').
    EXPECT_EQ(apOrd, r.Methode);
    // The depth is the place, counted from 1, of the first character that differs: "m" and "a"
    // agree, the third does not.
    EXPECT_EQ(3, r.Profondeur);
    EXPECT_EQ(2, r.Index);
    // Character codes: 114 for "r" less 108 for "l" is 6, while "i", 105, would give 9.
    EXPECT_DOUBLE_EQ(6, r.Distance);
    // The kept cell's deciding character is below the typed one, and Avant is false in that case.
    EXPECT_FALSE(r.Avant);
}

} // namespace

namespace {

// Kept cells are found by number whether their number falls in the offset table or not,
// and stay where they are when that table moves; a forgotten number's place serves again.
TEST(ParseurListe, CellulesGardeesParNumero) {
    TCellulesParNumero k;
    // The text of each kept cell is its own number, so a lookup that returns another number's cell
    // shows at once. The address returned by Garder serves below to check that cells do not move.
    const auto garder = [&](Cardinal ANumero) {
        TCelluleParseur c;
        c.Texte = plateforme::DeUtf8(std::to_string(ANumero));
        return k.Garder(ANumero, std::move(c));
    };
    // A dash stands for a number that is not found; no kept cell has that text.
    const auto texte = [&](Cardinal ANumero) {
        const TCelluleParseur* c = k.Trouver(ANumero);
        return c ? EnUtf8(c->Texte) : std::string("-");
    };
    // 150 lies between the two bounds, 5 below them and 4000000000 above them. The last one also
    // exceeds a signed 32-bit integer.
    k.Preparer(100, 199, 100);
    const TCelluleParseur* a = garder(150);
    garder(5);
    garder(4000000000u);
    EXPECT_EQ("150", texte(150));
    EXPECT_EQ("5", texte(5));
    EXPECT_EQ("4000000000", texte(4000000000u));
    // 151 is within the bounds but was not kept: lying in the table's range is not enough to be
    // found.
    EXPECT_EQ("-", texte(151));

    k.Preparer(1, 120, 120); // 150 leaves the table, 5 comes into it
    // The same address as before: a pointer obtained from Garder stays good when the table is
    // prepared for another range.
    EXPECT_EQ(a, k.Trouver(150));
    EXPECT_EQ("5", texte(5));
    EXPECT_EQ("4000000000", texte(4000000000u));
    k.Preparer(0, 100000000, 3); // too wide: nothing moves
    EXPECT_EQ("150", texte(150));

    // 7 was never kept, so forgetting it changes nothing and the count drops from three to two.
    k.Oublier(std::vector<Cardinal>{150, 7});
    EXPECT_EQ("-", texte(150));
    EXPECT_EQ(2u, k.Nombre());
    // 110 takes the place left by 150, at the same address. A pointer kept to a forgotten cell
    // would therefore now show another number's content.
    EXPECT_EQ(a, garder(110));
    EXPECT_EQ("110", texte(110));
    // Keeping a number already present replaces its cell and adds none: 5, 4000000000 and 110
    // still make three.
    garder(110);
    EXPECT_EQ(3u, k.Nombre()) << "kept again in its place";

    // 5 and 110 both lie in the range prepared last, from 1 to 120, so emptying must clear the
    // table's entries as well as the cells.
    k.Vider();
    EXPECT_EQ(0u, k.Nombre());
    EXPECT_EQ("-", texte(5));
    EXPECT_EQ("-", texte(110));
}

} // namespace
