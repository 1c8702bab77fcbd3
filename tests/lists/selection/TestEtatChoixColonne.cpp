// The column chooser's rules on plain values: loading (order, label sort, fixed order, the
// sides a column starts on, over-columns), the level walk in both modes, the level counts
// accepted, the count box, which elements may pass, which rows may move, and the results.

#include "lists/selection/EtatChoixColonne.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Flags: v Visible, t ToujoursVisible, f Fixe, x Cachee, c Cumulable, m Cumulee, r FixedRight.
TypeDescriptifColonne D(const char16_t* ANom, const char16_t* ALong, const char* AFlags,
                        int32_t ASurcolonne = 0) {
    TypeDescriptifColonne d;
    d.Nom = ANom;
    d.LibelleLong = ALong;
    // The short label is the first character of the name, not of the long label. An empty name,
    // which the loading test passes, gives an empty short label, since substr(0, 1) is valid on an
    // empty string.
    d.LibelleCourt = String(ANom).substr(0, 1);
    d.IndexSurcolonne = ASurcolonne;
    // Letters combine in any order: "vcm" sets Visible, Cumulable and Cumulee. An unknown letter
    // is skipped without a word, so a typing slip here shows up only as a failed expectation.
    // Flags not named keep the descriptor's defaults.
    for (const char* f = AFlags; *f; ++f) {
        switch (*f) {
        case 'v':
            d.Visible = true;
            break;
        case 't':
            d.ToujoursVisible = true;
            break;
        case 'f':
            d.Fixe = true;
            break;
        case 'x':
            d.Cachee = true;
            break;
        case 'c':
            d.Cumulable = true;
            break;
        case 'm':
            d.Cumulee = true;
            break;
        case 'r':
            d.FixedRight = true;
            break;
        }
    }
    return d;
}

// Gives one comma-separated string so that an order can be compared, and read on failure, in a
// single EXPECT_EQ. An empty list gives u"", which is how the tests express "no column".
String Joindre(const std::vector<String>& ANoms) {
    String s;
    for (const String& n : ANoms)
        s += (s.empty() ? u"" : u",") + n;
    return s;
}

// A state loaded, with its sides as the transfer control would hold them.
struct TChoix {
    TEtatChoixColonne E;
    // Destination is the shown side, Origine the hidden one. Both hold element numbers, not names
    // or positions: an element is a column's rank, from 1, in the label sort.
    TEtatChoixColonne::TElements Affiches, Caches;

    explicit TChoix(const std::vector<TypeDescriptifColonne>& ADescriptifs, int32_t ANombre = 0,
                    bool AMarques = false) {
        // The mode and the count are set before RecalculerCumuls, which walks the columns with
        // them. The walk may lower the count, so ANombre is the number of levels asked for and
        // E.FNombreCumuls the number obtained.
        E.FCumulsSelonMarques = AMarques;
        E.FNombreCumuls = ANombre;
        E.FNombreCumulsMax = 8;
        E.ChargerDescriptifs(ADescriptifs);
        E.Repartir(Affiches, Caches);
        E.RecalculerCumuls();
    }
    uint32_t El(const char16_t* ANom) const { return E.ElementDe(ANom); }
    String Cumulees() const { return Joindre(E.FColonnesCumulees); }
    String Affichees() const { return Joindre(E.NomsAffiches(Affiches)); }
    // Moves the named columns to a side, as the control does after a passage.
    void Cacher(std::initializer_list<const char16_t*> ANoms) {
        // The sides are changed first, then the state is told which elements passed, and the
        // levels are walked last. The elements are simply appended to Caches: NomALaLigne reads
        // the hidden side by element number, whatever the order of the vector.
        TEtatChoixColonne::TElements e;
        for (const char16_t* n : ANoms) {
            e.push_back(El(n));
            std::erase(Affiches, El(n));
            Caches.push_back(El(n));
        }
        E.PasserVersOrigine(e);
        E.RecalculerCumuls();
    }
    void Montrer(std::initializer_list<const char16_t*> ANoms) {
        TEtatChoixColonne::TElements e;
        for (const char16_t* n : ANoms) {
            e.push_back(El(n));
            std::erase(Caches, El(n));
            Affiches.push_back(El(n));
        }
        E.PasserVersDestination(e);
        // Shown columns were appended at the end, so the side is put back in display order before
        // the levels are walked: with the order a,b,d,c, showing b turns a,d,c,b into a,b,d,c.
        E.TrierSelonOrdre(Affiches);
        E.RecalculerCumuls();
    }
};

TEST(EtatChoixColonne, ChargementOrdreTriEtCotes) {
    TChoix c({D(u"code", u"Code", "vf"), D(u"nom", u"nom du client", "v"),
              D(u"ville", u"Ville", ""), D(u"", u"sans nom", "v"), D(u"total", u"Total", "r"),
              D(u"alpha", u"Adresse", "t")});
    // Six descriptors are given and five are kept: the one with an empty name enters neither the
    // order nor the label sort.
    EXPECT_EQ(u"code,nom,ville,total,alpha", Joindre(c.E.FOrdre));
    // By long label, case ignored: Adresse, Code, nom du client, Total, Ville.
    EXPECT_EQ(u"alpha,code,nom,total,ville", Joindre(c.E.FNomsTries));
    // "Code" comes second in the label sort, behind "Adresse", hence element 2, although it was
    // declared first.
    EXPECT_EQ(2u, c.El(u"code"));
    // Shown: visible or fixed on the right, in display order.
    EXPECT_EQ(u"code,nom,total", c.Affichees());
    // ToujoursVisible does not by itself put a column on the shown side: alpha has only that flag
    // and starts hidden. The vector is in display order, ville before alpha, unlike the rows read
    // below.
    EXPECT_EQ((TEtatChoixColonne::TElements{c.El(u"ville"), c.El(u"alpha")}), c.Caches);
    // One fixed column among others does not freeze the order; further down, a list whose columns
    // are all fixed does.
    EXPECT_FALSE(c.E.FOrdreFige);
    // The hidden side is read by element: alpha (1) before ville (5).
    EXPECT_EQ(u"alpha", c.E.NomALaLigne(Origine, 1, c.Affiches, c.Caches));
    EXPECT_EQ(u"ville", c.E.NomALaLigne(Origine, 2, c.Affiches, c.Caches));
    EXPECT_EQ(u"nom", c.E.NomALaLigne(Destination, 2, c.Affiches, c.Caches));
    // Rows count from 1. With three columns shown, row 4 is past the end and row 0 before the
    // start; both give an empty name.
    EXPECT_EQ(u"", c.E.NomALaLigne(Destination, 4, c.Affiches, c.Caches));
    EXPECT_EQ(u"", c.E.NomALaLigne(Origine, 0, c.Affiches, c.Caches));
    c.E.FDescriptifs[u"nom"].Hint = u"Le nom";
    EXPECT_EQ(u"Le nom", c.E.HintDe(u"nom"));
    // Without a hint of its own, a column answers with its long label.
    EXPECT_EQ(u"Ville", c.E.HintDe(u"ville"));

    TChoix fige({D(u"a", u"A", "vf"), D(u"b", u"B", "f")});
    EXPECT_TRUE(fige.E.FOrdreFige);
    EXPECT_FALSE(
        fige.E.Deplacer(fige.El(u"b"), fige.El(u"a"), {fige.El(u"a"), fige.El(u"b")}, {2}));
    EXPECT_EQ(u"a,b", Joindre(fige.E.FOrdre));
    fige.E.ViderDescriptifs();
    // Emptying the descriptors also lifts the freeze, so it does not carry over from the former
    // columns.
    EXPECT_FALSE(fige.E.FOrdreFige);
    EXPECT_TRUE(fige.E.FOrdre.empty() && fige.E.FDescriptifs.empty());
}

TEST(EtatChoixColonne, SurcolonnesGroupeesEtDeployees) {
    TEtatChoixColonne e;
    // The switch and the given over-column are in place before loading, because loading does the
    // grouping: the five columns below become three entries in the order.
    e.FAvecSurcolonnes = true;
    // Over-column 7 is given by the owner; over-column 3 is generated from its first column.
    TypeDescriptifColonne donnee = D(u"Surcol_7", u"Période", "v");
    donnee.Souscolonnes = {D(u"mois", u"Mois", "c"), D(u"an", u"Année", "c")};
    e.FSurcolonnes[7] = donnee;
    e.ChargerDescriptifs(std::vector{D(u"t1", u"Tél. fixe", "vc", 3), D(u"code", u"Code", "v"),
                                     D(u"t2", u"Tél. portable", "v", 3),
                                     D(u"mois", u"Mois", "c", 7), D(u"an", u"Année", "c", 7)});
    // An over-column stands where its first column stood: t1 opens the list, so Surcol_3 does too,
    // and t2, declared after code, joins it there.
    EXPECT_EQ(u"Surcol_3,code,Surcol_7", Joindre(e.FOrdre));
    ASSERT_NE(nullptr, e.Descriptif(u"Surcol_3"));
    const TypeDescriptifColonne& s3 = *e.Descriptif(u"Surcol_3");
    EXPECT_TRUE(s3.EstAutogen);
    // Found under the name the order holds, though its own grew with its second column.
    EXPECT_EQ(u"Surcol_3", s3.Nom);
    ASSERT_EQ(2u, s3.Souscolonnes.size());
    EXPECT_EQ(u"t2", s3.Souscolonnes[1].Nom);
    // A column taken into an over-column has no descriptor of its own any more; it is reached
    // through Souscolonnes.
    EXPECT_EQ(nullptr, e.Descriptif(u"t1"));

    TEtatChoixColonne::TElements affiches, caches;
    e.Repartir(affiches, caches);
    e.FNombreCumuls = 1;
    e.RecalculerCumuls();
    // Surcol_3 takes the single level as a whole, though of its two columns only t1 is cumulable.
    EXPECT_EQ(u"Surcol_3", Joindre(e.FColonnesCumulees));
    // The over-columns give way to their columns at consecutive ranks, shown as they are;
    // the grouped one gives its level to its first cumulable column.
    const std::vector<TypeDescriptifColonne> r = e.DescriptifsColonnes(affiches);
    struct Attendu {
        const char16_t* Nom;
        int32_t Rang;
        bool Visible, Cumulee;
    };
    // Surcol_3 opens into ranks 1 and 2, code takes 3, Surcol_7 opens into 4 and 5. mois and an
    // were loaded without the visible flag and still come out visible, because their over-column
    // is shown. Only t1 carries the level; t2 does not.
    const Attendu attendus[] = {{u"t1", 1, true, true},
                                {u"t2", 2, true, false},
                                {u"code", 3, true, false},
                                {u"mois", 4, true, false},
                                {u"an", 5, true, false}};
    // This must stop the test on a mismatch: the loop runs over r and indexes attendus, so a
    // longer result would read past the array.
    ASSERT_EQ(std::size(attendus), r.size());
    for (size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(attendus[i].Nom, r[i].Nom);
        EXPECT_EQ(attendus[i].Rang, r[i].Rang);
        EXPECT_EQ(attendus[i].Visible, r[i].Visible);
        EXPECT_EQ(attendus[i].Cumulee, r[i].Cumulee);
    }
}

TEST(EtatChoixColonne, MarcheDesNiveaux) {
    struct Cas {
        const char* Trace;
        std::vector<TypeDescriptifColonne> Descriptifs;
        int32_t Nombre;
        bool Marques;
        // In level order, which with marks is not the display order. For a, b, c marked, d and
        // three levels, c comes first, then a and d; b is stepped over. Without marks, a shown
        // column that is not cumulable ends the walk instead.
        const char16_t* Cumulees;
        // Without marks the count falls to the columns found: three asked with b not cumulable
        // leaves 1. With marks it is kept: the last case groups only c and the count stays 2.
        int32_t NombreApres;
    };
    const Cas cas[] = {
        {"leading cumulable columns",
         {D(u"a", u"A", "vc"), D(u"b", u"B", "vc"), D(u"c", u"C", "vc")},
         2,
         false,
         u"a,b",
         2},
        {"a hidden column is skipped",
         {D(u"a", u"A", "c"), D(u"b", u"B", "vc"), D(u"c", u"C", "vc")},
         2,
         false,
         u"b,c",
         2},
        {"a column that cannot be grouped shrinks the count",
         {D(u"a", u"A", "vc"), D(u"b", u"B", "v"), D(u"c", u"C", "vc")},
         3,
         false,
         u"a",
         1},
        {"none leading", {D(u"a", u"A", "v"), D(u"b", u"B", "vc")}, 1, false, u"", 0},
        {"no level asked", {D(u"a", u"A", "v")}, 0, false, u"", 0},
        {"marks first, then cumulable ones",
         {D(u"a", u"A", "vc"), D(u"b", u"B", "v"), D(u"c", u"C", "vcm"), D(u"d", u"D", "vc")},
         3,
         true,
         u"c,a,d",
         3},
        {"marks stop at the count",
         {D(u"a", u"A", "vcm"), D(u"b", u"B", "vcm"), D(u"c", u"C", "vcm")},
         2,
         true,
         u"a,b",
         2},
        {"marks of hidden columns are ignored",
         {D(u"a", u"A", "cm"), D(u"b", u"B", "v"), D(u"c", u"C", "vc")},
         2,
         true,
         u"c",
         2},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.Trace);
        TChoix c(k.Descriptifs, k.Nombre, k.Marques);
        // The TChoix constructor has already run the walk, so its outcome is read directly.
        EXPECT_EQ(k.Cumulees, c.Cumulees());
        EXPECT_EQ(k.NombreApres, c.E.FNombreCumuls);
    }
}

TEST(EtatChoixColonne, NombresDeNiveauxAcceptes) {
    const std::vector<TypeDescriptifColonne> d{D(u"a", u"A", "vc"), D(u"b", u"B", "vc"),
                                               D(u"c", u"C", "v"), D(u"d", u"D", "vc"),
                                               D(u"e", u"E", "c")};
    struct Cas {
        int32_t N;
        // Without marks, the first N shown columns must all be cumulable: 2 takes a and b, 3 would
        // reach c and is refused. With marks only their number matters: a, b and d allow 3, while
        // e, cumulable but hidden, does not make 4 possible.
        bool Marques, Valide;
    };
    // Four shown columns, three of them cumulable, the third not.
    const Cas cas[] = {{0, false, true},  {2, false, true}, {3, false, false}, {4, false, false},
                       {5, false, false}, {3, true, true},  {4, true, false},  {-1, false, false}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(testing::Message() << k.N << " marks " << k.Marques);
        TChoix c(d, 1, k.Marques);
        EXPECT_EQ(k.Valide, c.E.AppliquerNombreCumuls(k.N, c.Affiches));
        // A refused count leaves the former one and its columns.
        EXPECT_EQ(k.Valide ? k.N : 1, c.E.FNombreCumuls);
        if (!k.Valide) {
            EXPECT_EQ(u"a", c.Cumulees());
        }
    }
    TChoix c(d, 1);
    ASSERT_TRUE(c.E.AppliquerNombreCumuls(2, c.Affiches));
    // An accepted count regroups the columns by itself; no call to RecalculerCumuls is needed
    // after it.
    EXPECT_EQ(u"a,b", c.Cumulees());
}

TEST(EtatChoixColonne, BoiteDesNombres) {
    struct Cas {
        // The list ends at the smaller of the two, so 12 choices with a maximum of 5 stop at 5.
        // Zero or a negative Choix sets no limit: the maximum applies, and a maximum of 20 still
        // ends at 8.
        int32_t Choix, Max;
        bool SansCumul;
        const char16_t* Elements;
        int32_t Nombre, Index;
    };
    const Cas cas[] = {
        {3, 8, true, u"0,1,2,3", 2, 2},
        {3, 8, false, u"1,2,3", 2, 1},
        {0, 8, false, u"1,2,3,4,5,6,7,8", 0, 0},
        {12, 5, true, u"0,1,2,3,4,5", 5, 5},
        {4, 2, false, u"1,2", 1, 0},
        {-1, 20, false, u"1,2,3,4,5,6,7,8", 8, 7},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(testing::Message() << k.Choix << " " << k.Max << " " << k.SansCumul);
        TEtatChoixColonne e;
        e.FNombreCumulsMax = k.Max;
        e.FSansCumulPossible = k.SansCumul;
        EXPECT_EQ(k.Elements, Joindre(e.ElementsNombresCumuls(k.Choix)));
        // When 0 is offered, the index equals the count; otherwise it is one less, so 2 is at
        // index 1. A count of 0 that is not in the list falls on index 0.
        EXPECT_EQ(k.Index, e.IndexDeNombre(k.Nombre));
        // Zero is left out of the round trip: in a list starting at 1 it maps to index 0, which
        // reads back as 1.
        if (k.Nombre > 0) {
            EXPECT_EQ(k.Nombre, e.NombreDeIndex(e.IndexDeNombre(k.Nombre)));
        }
    }
}

TEST(EtatChoixColonne, PassagesPermis) {
    struct Cas {
        const char* Trace;
        std::vector<TypeDescriptifColonne> Descriptifs;
        int32_t Nombre;
        const char16_t* Element;
        TypeRequete Requete;
        // The names leaving together. They matter because a column that leaves as well cannot take
        // over the level of the one being asked about.
        std::vector<String> Selection;
        bool Permis;
    };
    // A grouped column may leave only if the next column that stays shown can take its level. With
    // a grouped and b, c behind it, a alone may go since b is cumulable; with a and b selected,
    // the next is c, a plain one, and a is refused. Hidden columns are passed over, and a grouped
    // column with nothing after it stays.
    const Cas cas[] = {
        {"an ordinary column",
         {D(u"a", u"A", "v"), D(u"b", u"B", "")},
         0,
         u"a",
         SelecVersOrig,
         {u"a"},
         true},
        {"always shown",
         {D(u"a", u"A", "vt"), D(u"b", u"B", "")},
         0,
         u"a",
         SelecVersOrig,
         {u"a"},
         false},
        {"fixed on the right, either way",
         {D(u"a", u"A", "v"), D(u"b", u"B", "r")},
         0,
         u"b",
         SelecVersDest,
         {},
         false},
        {"grouped, next one cumulable",
         {D(u"a", u"A", "vc"), D(u"b", u"B", "vc"), D(u"c", u"C", "v")},
         1,
         u"a",
         SelecVersOrig,
         {u"a"},
         true},
        {"grouped, next one not cumulable",
         {D(u"a", u"A", "vc"), D(u"b", u"B", "v")},
         1,
         u"a",
         SelecVersOrig,
         {u"a"},
         false},
        {"no level: a cumulable column passes",
         {D(u"b", u"B", "v"), D(u"a", u"A", "vc")},
         0,
         u"a",
         SelecVersOrig,
         {u"a"},
         true},
        {"grouped and last", {D(u"a", u"A", "vc")}, 1, u"a", ToutVersOrig, {}, false},
        {"grouped, next cumulable one selected too, then a plain one",
         {D(u"a", u"A", "vc"), D(u"b", u"B", "vc"), D(u"c", u"C", "v")},
         1,
         u"a",
         SelecVersOrig,
         {u"a", u"b"},
         false},
        {"grouped, a hidden cumulable one then a shown one",
         {D(u"a", u"A", "vc"), D(u"h", u"H", "c"), D(u"b", u"B", "vc"), D(u"c", u"C", "v")},
         1,
         u"a",
         SelecVersOrig,
         {u"a"},
         true},
        {"two levels, the second leaves, the next can take it",
         {D(u"a", u"A", "vc"), D(u"b", u"B", "vc"), D(u"c", u"C", "vc")},
         2,
         u"b",
         SelecVersOrig,
         {u"b"},
         true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.Trace);
        TChoix c(k.Descriptifs, k.Nombre);
        EXPECT_EQ(k.Permis, c.E.PassagePermis(c.El(k.Element), k.Requete, k.Selection));
    }
}

TEST(EtatChoixColonne, DeplacementsAcceptes) {
    // a b grouped (2 levels), c cumulable, d plain, e fixed, f fixed on the right.
    const std::vector<TypeDescriptifColonne> d{D(u"a", u"A", "vc"), D(u"b", u"B", "vc"),
                                               D(u"c", u"C", "vc"), D(u"d", u"D", "v"),
                                               D(u"e", u"E", "vf"), D(u"f", u"F", "r")};
    struct Cas {
        const char* Trace;
        // Positions in the shown side, counted from 0, whereas Lignes holds grid rows counted from
        // 1: column d is position 3 and row 4.
        int32_t De, Vers;
        std::vector<int32_t> Lignes;
        bool SansCumul, Marques, Accepte;
    };
    // With several rows, each is checked at its own target: moving c and d down by one puts d on
    // e, which is fixed, and refuses the whole move. With marks the position no longer decides the
    // levels, and even the fixed e may go to the top.
    const Cas cas[] = {
        {"plain column up", 3, 2, {4}, true, false, true},
        {"a move may start", 3, 3, {4}, true, false, true},
        {"fixed column", 4, 3, {5}, true, false, false},
        {"fixed on the right cannot start", 5, 5, {6}, true, false, false},
        {"onto a fixed one", 3, 4, {4}, true, false, false},
        {"out of the list", 0, -1, {1}, true, false, false},
        {"a row beyond the list", 0, 0, {7}, true, false, false},
        {"plain onto a grouped one, 0 levels allowed", 3, 1, {4}, true, false, true},
        {"plain onto a grouped one, 0 levels not allowed", 3, 1, {4}, false, false, false},
        {"grouped one past the zone, a cumulable one follows it", 0, 3, {1}, true, false, true},
        {"anything goes with marks", 4, 0, {5}, true, true, true},
        {"two rows, the second hits the fixed one", 2, 3, {3, 4}, true, false, false},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.Trace);
        TChoix c(d, 2, k.Marques);
        c.E.FSansCumulPossible = k.SansCumul;
        EXPECT_EQ(k.Accepte, c.E.AccepterDeplacement(k.De, k.Vers, c.Affiches, k.Lignes));
    }
    // Past the zone with a plain column right after it: refused.
    TChoix c({D(u"a", u"A", "vc"), D(u"b", u"B", "v"), D(u"c", u"C", "v")}, 1);
    // The order would become b,c,a, and the level would fall to b, which is not cumulable. In the
    // table above, a may leave the zone because b and c can hold the two levels.
    EXPECT_FALSE(c.E.AccepterDeplacement(0, 2, c.Affiches, {1}));
}

TEST(EtatChoixColonne, DeplacerPasserEtResultats) {
    TChoix c({D(u"a", u"A", "vc"), D(u"b", u"B", ""), D(u"c", u"C", "v"), D(u"d", u"D", "vc")}, 1);
    // d moves to c's place in the display order.
    ASSERT_TRUE(c.E.Deplacer(c.El(u"d"), c.El(u"c"), c.Affiches, {3}));
    // The order covers hidden columns too: b keeps its place while d passes in front of c.
    EXPECT_EQ(u"a,b,d,c", Joindre(c.E.FOrdre));
    // Deplacer updates the display order but not the side it is given, so the test brings a,c,d to
    // a,d,c itself.
    std::swap(c.Affiches[1], c.Affiches[2]);
    // b comes back at its place, not at the end.
    c.Montrer({u"b"});
    EXPECT_EQ(u"a,b,d,c", c.Affichees());
    EXPECT_TRUE(c.E.FDescriptifs[u"b"].Visible);
    c.Cacher({u"d"});
    EXPECT_FALSE(c.E.FDescriptifs[u"d"].Visible);
    std::vector<std::pair<String, bool>> liste;
    // The result counts the shown columns only, while the list receives both sides in display
    // order: 3 returned for 4 entries, d being hidden.
    EXPECT_EQ(3, c.E.ColonnesOrdonnees(c.Affiches, c.Caches, liste));
    EXPECT_EQ((std::vector<std::pair<String, bool>>{
                  {u"a", true}, {u"b", true}, {u"d", false}, {u"c", true}}),
              liste);
    // A name on neither side is left out.
    std::erase(c.Caches, c.El(u"d"));
    EXPECT_EQ(3, c.E.ColonnesOrdonnees(c.Affiches, c.Caches, liste));
    // The same vector is passed again and drops from 4 entries to 3: it is refilled, not appended
    // to.
    EXPECT_EQ(3u, liste.size());
    // A move the rules refuse changes nothing.
    c.E.FSansCumulPossible = false;
    // With a, b, c shown, b in row 2 would come to the head; being plain, it would leave no level
    // at all, which is now forbidden.
    EXPECT_FALSE(c.E.Deplacer(c.El(u"b"), c.El(u"a"), c.Affiches, {2}));
    EXPECT_EQ(u"a,b,d,c", Joindre(c.E.FOrdre));
}

} // namespace
