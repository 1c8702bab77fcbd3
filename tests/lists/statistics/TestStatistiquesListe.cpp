// The five column functions over a list's statistics data: the results by kind (numbers,
// currencies summed exactly, dates and times, durations by whole minutes, checks, values,
// grades), the column and level filters, what does not count (a grade that is no number, a
// kind that does not sum), and the count of values by kind.

#include "lists/statistics/StatistiquesListe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

TLigneDonneesStats Ligne(const TypeInfosCell& ACellule, int32_t AColonne, int32_t ANiveau) {
    TLigneDonneesStats l;
    l.FColonne = AColonne;
    l.FLevel = ANiveau;
    l.FType = ACellule.FDrawCell;
    l.FValue = ACellule;
    return l;
}

TypeInfosCell Nombre(double V, int32_t AColonne = 1, int32_t AX = 0) {
    TypeInfosCell c;
    c.CreateNombre(V, 0, azDefaut, false);
    c.FCellPos = TPoint{AX ? AX : AColonne, 1};
    return c;
}

TXiStatsData Donnees(const std::vector<TLigneDonneesStats>& ALignes) {
    TXiStatsData d;
    for (const TLigneDonneesStats& l : ALignes)
        d.Ajouter(l);
    return d;
}

// The statistic values of the five results.
std::vector<double> Valeurs(const TFuncResult& R) {
    std::vector<double> v;
    for (const TypeInfosCell& c : R)
        v.push_back(c.GetStatDouble());
    return v;
}

TEST(FonctionsStatistiques, ResultatsParGenre) {
    const auto duree = [](double V) {
        TypeInfosCell c;
        c.CreateDuree(V, nullptr, azDefaut);
        return c;
    };
    const auto heure = [](double V) {
        TypeInfosCell c;
        c.CreateTime(V);
        return c;
    };
    const auto coche = [](bool V) {
        TypeInfosCell c;
        c.CreateCoche(V ? csCocheVerteAvecCadre : csCocheVideAvecCadre, false);
        return c;
    };
    const auto monnaie = [](int64_t ADixMilliemes) {
        TypeInfosCell c;
        Currency m;
        m.Valeur = ADixMilliemes;
        c.CreateMonetaire(m, 2, u" €", false);
        return c;
    };
    const auto note = [](double V) {
        TypeInfosCell c;
        c.CreateNote(nullptr, V, false, false, true, false);
        return c;
    };
    const double minute = 1.0 / 1440;
    const struct {
        const char* Nom;
        std::vector<TypeInfosCell> Cellules;
        TypeDrawCell Genre;
        std::vector<double> Attendus; // Min, Max, Somme, Moyenne, Occurence
        TypeDrawCell GenreSomme;
    } cas[] = {
        {"nombres", {Nombre(4), Nombre(-2), Nombre(7)}, dwNombre, {-2, 7, 9, 3, 3}, dwNombre},
        // 0.0001 + 0.0002 + 0.0004 exactly, the mean to the nearest ten-thousandth.
        {"monnaie",
         {monnaie(1), monnaie(2), monnaie(4)},
         dwCurrency,
         {0.0001, 0.0004, 0.0007, 0.0002, 3},
         dwCurrency},
        // 1 h 30 min 40 s and 2 h 10 min 50 s add up to 3 h 40 min.
        {"durées",
         {duree(90 * minute + 40.0 / 86400), duree(130 * minute + 50.0 / 86400)},
         dwDuree,
         {90 * minute + 40.0 / 86400, 130 * minute + 50.0 / 86400, 220 * minute, 110 * minute, 2},
         dwDuree},
        // The sum of times is empty; the mean is a time.
        {"heures", {heure(0.25), heure(0.5)}, dwTime, {0.25, 0.5, 0, 0.375, 2}, dwTime},
        // The sum of checks is the count.
        {"coches",
         {coche(true), coche(false), coche(true)},
         dwCoche,
         {0, 1, 3, 2.0 / 3, 3},
         dwNombre},
        // A grade that is no number does not count.
        {"notes",
         {note(12), note(Type_Note::NoteAbsent), note(16)},
         dwNote,
         {12, 16, 28, 14, 2},
         dwNote},
    };
    for (const auto& c : cas) {
        std::vector<TLigneDonneesStats> lignes;
        for (const TypeInfosCell& cellule : c.Cellules)
            lignes.push_back(Ligne(cellule, 1, 0));
        TFuncResult r;
        ASSERT_TRUE(StatistiquesListe::CalculerFonctions(Donnees(lignes), c.Genre, 1, -1, r))
            << c.Nom;
        const std::vector<double> v = Valeurs(r);
        for (size_t i = 0; i < v.size(); ++i)
            EXPECT_NEAR(c.Attendus[i], v[i], 1E-9) << c.Nom << " function " << i;
        EXPECT_EQ(c.GenreSomme, r[ftSum].FDrawCell) << c.Nom;
        EXPECT_EQ(dwNombre, r[ftCnt].FDrawCell) << c.Nom;
    }
}

// Min and Max are the cells themselves, the first one on ties; the filters pick the values
// (a negative column for every column).
TEST(FonctionsStatistiques, FiltresEtCellulesExtremes) {
    const TXiStatsData d = Donnees({Ligne(Nombre(5, 2), 2, 1), Ligne(Nombre(1, 2, 20), 2, 1),
                                    Ligne(Nombre(1, 2, 21), 2, 2), Ligne(Nombre(9, 3), 3, 2),
                                    Ligne(Nombre(5, 3, 30), 3, 0), Ligne(Nombre(50, 0), 0, 1)});
    const struct {
        int32_t Colonne, Niveau;
        double Somme, Occurence;
        int32_t XMin;
    } cas[] = {
        {-1, -1, 71, 6, 20}, // no filter
        {0, -1, 50, 1, 0},   // column 0 is a column like the others
        {2, -1, 7, 3, 20},   {3, -1, 14, 2, 30}, {-4, 2, 10, 2, 21},
        {2, 2, 1, 1, 21},    {3, 0, 5, 1, 30},
    };
    for (const auto& c : cas) {
        TFuncResult r;
        ASSERT_TRUE(StatistiquesListe::CalculerFonctions(d, dwNombre, c.Colonne, c.Niveau, r))
            << c.Colonne << "/" << c.Niveau;
        EXPECT_DOUBLE_EQ(c.Somme, r[ftSum].GetStatDouble()) << c.Colonne << "/" << c.Niveau;
        EXPECT_DOUBLE_EQ(c.Occurence, r[ftCnt].GetStatDouble()) << c.Colonne << "/" << c.Niveau;
        EXPECT_EQ(c.XMin, r[ftMin].FCellPos.X) << c.Colonne << "/" << c.Niveau;
    }
}

TEST(FonctionsStatistiques, RienQuiCompteRendFauxEtZeros) {
    TypeInfosCell texte;
    texte.CreateStd(u"12", taLeftJustify, {});
    const TXiStatsData d = Donnees({Ligne(texte, 1, 0), Ligne(Nombre(3), 1, 0)});
    const struct {
        TypeDrawCell Genre;
        int32_t Colonne, Niveau;
    } cas[] = {
        {dwTexte, 0, -1}, {dwImage, 0, -1}, {dwNombre, 2, -1}, {dwNombre, 0, 4}, {dwDate, 0, -1}};
    for (const auto& c : cas) {
        TFuncResult r;
        r[ftSum].CreateNombre(99, 0, azDefaut, false);
        EXPECT_FALSE(StatistiquesListe::CalculerFonctions(d, c.Genre, c.Colonne, c.Niveau, r))
            << int(c.Genre);
        for (const TypeInfosCell& cellule : r) {
            EXPECT_EQ(dwNombre, cellule.FDrawCell);
            EXPECT_EQ(0, cellule.GetStatDouble());
        }
    }
    EXPECT_EQ(1, d.NombreParType(dwTexte));
    EXPECT_EQ(1, d.NombreParType(dwNombre));
    EXPECT_EQ(0, d.NombreParType(dwDate));
}

} // namespace
