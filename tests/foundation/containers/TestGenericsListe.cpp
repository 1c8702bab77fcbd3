#include "foundation/containers/GenericsListe.h"

#include "platform/rtl/Exceptions.h"
#include "tests/foundation/containers/OutilsConteneurs.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

using essais::AttendreErreurEtendue;
using essais::Contenu;
using essais::MessageDeClasse;
using essais::TEntierCompte;

namespace {

using Liste = TypeListe<int>;

const void* Tampon(const Liste& l) {
    return AccesEssaisConteneurs::Tampon(l);
}

TEST(GenericsListe, ListeVide) {
    Liste l;
    EXPECT_EQ(l.Nombre(), 0);
    EXPECT_EQ(l.IndiceDe(5), -1);
    EXPECT_EQ(l.IndiceDeDepuisFin(5), -1);
    EXPECT_FALSE(l.Contient(5));
    AttendreErreurEtendue([&] { l.GetElement(0); });
    AttendreErreurEtendue([&] { l.GetElement(-1); });
    AttendreErreurEtendue([&] { l.Supprimer(0); });
    EXPECT_TRUE(l.GetTableau().EstVide());
    EXPECT_FALSE(l.GetIterateurFwd().ResteElements());
    l.Trier();
    EXPECT_EQ(l.Nombre(), 0);
}

TEST(GenericsListe, NormalisationDesIndices) {
    Liste l = Liste::Create({10, 20, 30});
    // Two passes of normalisation: -2×count to count-1.
    const struct {
        int indice;
        int attendu; // 0: range error
    } cas[] = {{-7, 0},  {-6, 10}, {-5, 20}, {-4, 30}, {-3, 10}, {-2, 20},
               {-1, 30}, {0, 10},  {1, 20},  {2, 30},  {3, 0},   {100, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.indice);
        if (c.attendu == 0) {
            AttendreErreurEtendue([&] { l.GetElement(c.indice); });
            AttendreErreurEtendue([&] { l.SetElement(c.indice, 1); });
        } else {
            EXPECT_EQ(l.GetElement(c.indice), c.attendu);
            Liste copie = l;
            copie.SetElement(c.indice, c.attendu + 1);
            EXPECT_EQ(copie.GetElement(c.indice), c.attendu + 1);
        }
    }
    // Insertion and deletion normalise once.
    EXPECT_EQ(l.NormaliserIndice(-1), 2);
    EXPECT_EQ(l.NormaliserIndice(-4), -1);
    AttendreErreurEtendue([&] { l.Inserer(-4, 0); });
    AttendreErreurEtendue([&] { l.Inserer(4, 0); });
    AttendreErreurEtendue([&] { l.Supprimer(-4); });
    AttendreErreurEtendue([&] { l.Supprimer(3); });
    EXPECT_EQ(Contenu(l), (std::vector<int>{10, 20, 30}));
}

TEST(GenericsListe, IndicateurNonTrie) {
    const struct {
        const char* nom;
        std::vector<int> depart;
        std::function<void(Liste&)> action;
        bool nonTrie;
    } cas[] = {
        {"égaux gardent l'ordre",
         {},
         [](Liste& l) {
             l.AjouterTableau({1, 2, 2, 3});
         },
         false},
        {"ajout plus petit",
         {},
         [](Liste& l) {
             l.AjouterTableau({3, 1});
         },
         true},
        {"reste non trié",
         {},
         [](Liste& l) {
             l.AjouterTableau({3, 1, 5, 6});
         },
         true},
        {"Vider efface", {3, 1}, [](Liste& l) { l.Vider(), l.Ajouter(1); }, false},
        {"Trier efface", {3, 1}, [](Liste& l) { l.Trier(); }, false},
        {"Set dans l'ordre", {1, 2, 3}, [](Liste& l) { l.SetElement(1, 3); }, false},
        {"Set sous le précédent", {1, 2, 3}, [](Liste& l) { l.SetElement(1, 0); }, true},
        {"Set au-dessus du suivant", {1, 2, 3}, [](Liste& l) { l.SetElement(1, 4); }, true},
        {"Set aux bords",
         {1, 2, 3},
         [](Liste& l) { l.SetElement(0, -5), l.SetElement(-1, 9); },
         false},
        {"Set ne retrie pas", {1, 3, 2}, [](Liste& l) { l.SetElement(2, 5); }, true},
        {"Inserer dans l'ordre", {1, 3}, [](Liste& l) { l.Inserer(1, 2); }, false},
        {"Inserer en tête", {1, 3}, [](Liste& l) { l.Inserer(0, 5); }, true},
        {"Inserer à la fin", {1, 3}, [](Liste& l) { l.Inserer(2, 0); }, true},
        {"Deplacer toujours", {1, 2}, [](Liste& l) { l.Deplacer(0, 0); }, true},
        {"Supprimer garde", {1, 3, 2}, [](Liste& l) { l.Supprimer(1); }, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Liste l = Liste::Create(c.depart);
        c.action(l);
        EXPECT_EQ(l.NonTrie(), c.nonTrie);
    }
}

TEST(GenericsListe, RechercheLineaireOuBinaire) {
    TEntierCompte::Installer();
    auto rechercher = [](int nombre, int valeur, int& comparaisons) {
        TypeListe<TEntierCompte> l;
        for (int i = 0; i < nombre; ++i)
            l.Ajouter({i});
        EXPECT_FALSE(l.NonTrie());
        TEntierCompte::Comparaisons = 0;
        const int r = l.IndiceDe({valeur});
        comparaisons = static_cast<int>(TEntierCompte::Comparaisons);
        return r;
    };
    int comparaisons = 0;
    EXPECT_EQ(rechercher(7, 6, comparaisons), 6);
    EXPECT_EQ(comparaisons, 7); // linear from index 0
    EXPECT_EQ(rechercher(8, 7, comparaisons), 7);
    EXPECT_LE(comparaisons, 5); // binary
    EXPECT_EQ(rechercher(1000, 999, comparaisons), 999);
    EXPECT_LE(comparaisons, 12);

    // Binary search gives the first of equal elements, and -(count+1) when absent.
    Liste egaux = Liste::Create({4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
    EXPECT_EQ(egaux.IndiceDe(4), 0);
    Liste doublons = Liste::Create({1, 2, 2, 2, 2, 2, 3, 4, 5, 6});
    EXPECT_EQ(doublons.IndiceDe(2), 1);
    EXPECT_EQ(doublons.IndiceDe(7), -11);
    EXPECT_EQ(doublons.IndiceDe(0), -11);

    // Unsorted: linear, finds what a binary search would miss.
    Liste desordre = Liste::Create({9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
    EXPECT_EQ(desordre.IndiceDe(1), 8);
    EXPECT_TRUE(desordre.Contient(9));
}

TEST(GenericsListe, DepuisLaFinEtRemove) {
    Liste l = Liste::Create({1, 2, 1, 3});
    EXPECT_EQ(l.IndiceDe(1), 0);
    EXPECT_EQ(l.IndiceDeDepuisFin(1), 2);
    EXPECT_EQ(l.Remove(1, true), 2);
    EXPECT_EQ(Contenu(l), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(l.Remove(1), 0);
    EXPECT_EQ(l.Remove(9), -3);
    EXPECT_EQ(l.Remove(9, true), -3);
    EXPECT_EQ(Contenu(l), (std::vector<int>{2, 3}));
}

TEST(GenericsListe, InsererEtSupprimer) {
    TypeListe<String> l = TypeListe<String>::Create({u"a", u"c"});
    l.Inserer(1, u"b");
    l.Inserer(3, u"d");  // at count: appends
    l.Inserer(-1, u"x"); // before the last
    EXPECT_EQ(Contenu(l), (std::vector<String>{u"a", u"b", u"c", u"x", u"d"}));
    EXPECT_EQ(l.Supprimer(-2), u"x");
    EXPECT_EQ(l.Supprimer(0), u"a");
    EXPECT_EQ(Contenu(l), (std::vector<String>{u"b", u"c", u"d"}));
    // Inserting an element of the list itself.
    l.Inserer(0, l.GetElement(2));
    EXPECT_EQ(Contenu(l), (std::vector<String>{u"d", u"b", u"c", u"d"}));

    l.SupprimerPlage(1, 2);
    EXPECT_EQ(Contenu(l), (std::vector<String>{u"d", u"d"}));
    EXPECT_EQ(u"Argument non valide",
              MessageDeClasse<EArgumentException>([&] { l.SupprimerPlage(0, 0); }));
    EXPECT_EQ(u"Argument non valide",
              MessageDeClasse<EArgumentException>([&] { l.SupprimerPlage(0, -1); }));
    AttendreErreurEtendue([&] { l.SupprimerPlage(1, 2); });
    AttendreErreurEtendue([&] { l.SupprimerPlage(-1, 1); });
    EXPECT_EQ(l.Nombre(), 2);
}

TEST(GenericsListe, LaCaseLibereeNeRetientRien) {
    auto valeur = std::make_shared<int>(7);
    TypeListe<std::shared_ptr<int>> l;
    l.Ajouter(std::make_shared<int>(1));
    l.Ajouter(valeur);
    l.Ajouter(std::make_shared<int>(3));
    EXPECT_EQ(valeur.use_count(), 2);
    EXPECT_EQ(l.Supprimer(1), valeur);
    EXPECT_EQ(valeur.use_count(), 1);
    EXPECT_EQ(*l.GetElement(1), 3);
}

TEST(GenericsListe, Deplacer) {
    Liste l = Liste::Create({0, 1, 2, 3});
    l.Deplacer(0, 2);
    EXPECT_EQ(Contenu(l), (std::vector<int>{1, 2, 0, 3}));
    l.Deplacer(-1, 0);
    EXPECT_EQ(Contenu(l), (std::vector<int>{3, 1, 2, 0}));
    AttendreErreurEtendue([&] { l.Deplacer(0, 4); });
    AttendreErreurEtendue([&] { l.Deplacer(-5, 0); });
    EXPECT_EQ(Contenu(l), (std::vector<int>{3, 1, 2, 0}));
}

int Decroissant(const int& a, const int& b) {
    return (b > a) - (b < a);
}

TEST(GenericsListe, Trier) {
    Liste l = Liste::Create({5, 3, 9, 1});
    l.Trier(&Decroissant);
    EXPECT_EQ(Contenu(l), (std::vector<int>{9, 5, 3, 1}));
    EXPECT_TRUE(l.NonTrie()); // another order than the searches'
    EXPECT_EQ(l.IndiceDe(1), 3);
    l.Trier();
    EXPECT_EQ(Contenu(l), (std::vector<int>{1, 3, 5, 9}));
    EXPECT_FALSE(l.NonTrie());
    l.Trier([](const int& a, const int& b) { return (a % 3) - (b % 3); });
    EXPECT_TRUE(l.NonTrie());
    l.Trier(Liste::Comparateur()); // the instantiation's comparer sorts for the searches
    EXPECT_EQ(Contenu(l), (std::vector<int>{1, 3, 5, 9}));
    EXPECT_FALSE(l.NonTrie());

    // Already sorted and no comparer: nothing, not even a private copy.
    Liste copie = l;
    copie.Trier();
    EXPECT_EQ(Tampon(copie), Tampon(l));

    // A sort trims the array and makes it private.
    Liste grande = Liste::Create({3, 2, 1});
    Liste partage = grande;
    grande.Trier();
    EXPECT_EQ(grande.Capacite(), 3);
    EXPECT_EQ(Contenu(partage), (std::vector<int>{3, 2, 1}));
}

TEST(GenericsListe, TriDeGrandesListes) {
    std::mt19937 alea(42);
    std::vector<int> valeurs(5000);
    for (int& v : valeurs)
        v = static_cast<int>(alea() % 300);
    Liste l = Liste::Create(valeurs);
    l.Trier();
    std::sort(valeurs.begin(), valeurs.end());
    EXPECT_EQ(Contenu(l), valeurs);

    // An inconsistent comparer spoils the order but neither the bounds nor the elements.
    l.Trier([&](const int&, const int&) { return static_cast<int>(alea() % 3) - 1; });
    std::vector<int> apres = Contenu(l);
    std::sort(apres.begin(), apres.end());
    EXPECT_EQ(apres, valeurs);
}

TEST(GenericsListe, Croissance) {
    Liste l;
    std::vector<NativeInt> capacites;
    for (int i = 0; i < 19; ++i) {
        l.Ajouter(i);
        if (capacites.empty() || capacites.back() != l.Capacite())
            capacites.push_back(l.Capacite());
    }
    EXPECT_EQ(capacites, (std::vector<NativeInt>{8, 12, 18, 27}));

    // One growth for a whole array, to grow(count + n).
    Liste t;
    t.Ajouter(0);
    t.AjouterTableau(std::vector<int>(19, 1));
    EXPECT_EQ(t.Capacite(), 30);
    const void* avant = Tampon(t);
    t.AjouterTableau({1, 2, 3});
    EXPECT_EQ(Tampon(t), avant);

    // Inserting into a full list grows by one step.
    Liste pleine = Liste::Create({1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_EQ(pleine.Capacite(), 12);
    for (int i = 0; i < 4; ++i)
        pleine.Inserer(0, i);
    EXPECT_EQ(pleine.Capacite(), 12);
    pleine.Inserer(0, 0);
    EXPECT_EQ(pleine.Capacite(), 18);
}

TEST(GenericsListe, CopieSurEcriture) {
    const Liste original = Liste::Create({1, 2, 3, 4, 5});
    const std::vector<int> attendu = Contenu(original);

    // Reading a copy keeps the array shared.
    Liste lecture = original;
    EXPECT_EQ(Tampon(lecture), Tampon(original));
    (void)lecture.IndiceDe(3);
    (void)lecture.GetElement(-1);
    for (int v : lecture)
        (void)v;
    EXPECT_EQ(Tampon(lecture), Tampon(original));

    const struct {
        const char* nom;
        std::function<void(Liste&)> modifier;
    } cas[] = {
        {"Ajouter", [](Liste& l) { l.Ajouter(6); }},
        {"AjouterTableau", [](Liste& l) { l.AjouterTableau({6}); }},
        {"SetElement", [](Liste& l) { l.SetElement(0, 9); }},
        {"Inserer", [](Liste& l) { l.Inserer(0, 0); }},
        {"Supprimer", [](Liste& l) { l.Supprimer(2); }},
        {"SupprimerPlage", [](Liste& l) { l.SupprimerPlage(0, 2); }},
        {"Remove", [](Liste& l) { l.Remove(4); }},
        {"Deplacer", [](Liste& l) { l.Deplacer(0, 4); }},
        {"Trier", [](Liste& l) { l.Trier(&Decroissant); }},
        {"Vider puis Ajouter", [](Liste& l) { l.Vider(), l.Ajouter(7); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Liste copie = original;
        ASSERT_EQ(Tampon(copie), Tampon(original));
        c.modifier(copie);
        EXPECT_NE(Tampon(copie), Tampon(original));
        EXPECT_EQ(Contenu(original), attendu);
    }
}

TEST(GenericsListe, GetTableauEstUnInstantane) {
    Liste l = Liste::Create({1, 2, 3});
    ASSERT_GT(l.Capacite(), 3);
    const void* avant = Tampon(l);
    const auto t = l.GetTableau(); // trimmed in place
    EXPECT_EQ(Tampon(l), avant);
    EXPECT_EQ(t.Longueur(), 3);
    EXPECT_EQ(l.Capacite(), 3);
    EXPECT_EQ(t.NombreReferences(), 2);
    EXPECT_EQ(t.Donnees(), Tampon(l));
    l.Ajouter(4);
    l.SetElement(0, 0);
    EXPECT_EQ(t.Longueur(), 3);
    EXPECT_EQ(t[0], 1);
    EXPECT_EQ(t.NombreReferences(), 1);
    EXPECT_EQ(l.Capacite(), 8);

    const auto copie = l.CopieTableau();
    EXPECT_EQ(copie.Longueur(), 4);
    EXPECT_EQ(copie.NombreReferences(), 1);
    EXPECT_NE(copie.Donnees(), Tampon(l));

    // Appending a list to itself reads the elements as they were.
    Liste a = Liste::Create({1, 2});
    a.AjouterListe(a);
    a.AjouterListe(a);
    EXPECT_EQ(Contenu(a), (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2}));
}

TEST(GenericsListe, IterateurIgnoreLesChangementsUlterieurs) {
    Liste l = Liste::Create({1, 2, 3});
    auto it = l.GetIterateurFwd();
    l.Ajouter(4);
    l.SetElement(0, 100);
    std::vector<int> vus;
    while (it.ResteElements())
        vus.push_back(it.Suivant());
    EXPECT_EQ(vus, (std::vector<int>{1, 2, 3}));

    vus.clear();
    for (int v : l) {
        vus.push_back(v);
        if (v == 100) {
            l.SetElement(1, -1);
            l.Ajouter(99);
        }
    }
    EXPECT_EQ(vus, (std::vector<int>{100, 2, 3, 4}));
    EXPECT_EQ(Contenu(l), (std::vector<int>{100, -1, 3, 4, 99}));
}

TEST(GenericsListe, EnregistrementNonInitialise) {
    const struct {
        const char* nom;
        std::function<void(Liste&)> action;
    } cas[] = {
        {"Ajouter", [](Liste& l) { l.Ajouter(1); }},
        {"AjouterTableau", [](Liste& l) { l.AjouterTableau({1}); }},
        {"IndiceDe", [](Liste& l) { l.IndiceDe(1); }},
        {"IndiceDeDepuisFin", [](Liste& l) { l.IndiceDeDepuisFin(1); }},
        {"Inserer", [](Liste& l) { l.Inserer(0, 1); }},
        {"Supprimer", [](Liste& l) { l.Supprimer(0); }},
        {"Remove", [](Liste& l) { l.Remove(1); }},
        {"Deplacer", [](Liste& l) { l.Deplacer(0, 1); }},
        {"GetElement", [](Liste& l) { l.GetElement(0); }},
        {"GetTableau", [](Liste& l) { l.GetTableau(); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Liste l;
        AccesEssaisConteneurs::RendreNonInitialise(l, 3);
        EXPECT_EQ(u"Initialisation manquante", MessageDeClasse<EListError>([&] { c.action(l); }));
        EXPECT_EQ(l.Nombre(), 3);
    }
}

TEST(GenericsListe, EchecSansChangement) {
    TEntierCompte::Installer();
    TypeListe<TEntierCompte> l;
    l.AjouterTableau({{1}, {2}});
    const void* avant = AccesEssaisConteneurs::Tampon(l);
    // The comparer raises on the third value: none of the three stays.
    EXPECT_ANY_THROW(l.AjouterTableau({{3}, {4}, {TEntierCompte::kValeurPiege}}));
    EXPECT_ANY_THROW(l.Ajouter({TEntierCompte::kValeurPiege}));
    EXPECT_ANY_THROW(l.Inserer(1, {TEntierCompte::kValeurPiege}));
    EXPECT_ANY_THROW(l.SetElement(0, {TEntierCompte::kValeurPiege}));
    ASSERT_EQ(l.Nombre(), 2);
    EXPECT_EQ(l.GetElement(0).Valeur, 1);
    EXPECT_EQ(l.GetElement(1).Valeur, 2);
    EXPECT_FALSE(l.NonTrie());
    EXPECT_EQ(AccesEssaisConteneurs::Tampon(l), avant);
}

int AutreComparaison(const TEntierCompte&, const TEntierCompte&) {
    return 0;
}

TEST(GenericsListe, ComparateurReaffecteUneSeuleFois) {
    TEntierCompte::Installer();
    EXPECT_EQ(u"Réaffectation double non autorisée", MessageDeClasse<ENotSupportedException>([] {
                  TypeListe<TEntierCompte>::DefinirComparateur(&AutreComparaison);
              }));
    EXPECT_EQ(TypeListe<TEntierCompte>::Comparateur(), &TEntierCompte::Comparer);

    // The start-up installed the locale comparer for strings.
    EXPECT_EQ(TypeListe<String>::Comparateur(), &GenericsCommun::ComparerChainesLocales);
    EXPECT_THROW(TypeListe<String>::DefinirComparateur(&GenericsCommun::ComparerChainesLocales),
                 ENotSupportedException);
}

TEST(GenericsListe, ComparateursParDefaut) {
    // Before any replacement strings compare by code units; objects by address.
    EXPECT_GT(TComparerObjetsParRefs<String>::Default(u"é", u"f"), 0);
    EXPECT_LT(GenericsCommun::ComparerChainesLocales(u"é", u"f"), 0);

    struct TEgaux {
        int v = 1;
        bool operator<(const TEgaux&) const { return false; }
    };
    TEgaux a, b;
    TypeListe<TEgaux*> objets = TypeListe<TEgaux*>::Create({&a, &b});
    EXPECT_EQ(objets.IndiceDe(&b), 1);
    EXPECT_EQ(objets.IndiceDe(nullptr), -3);

    // Lists of strings order words as the user expects.
    TypeListe<String> mots;
    mots.AjouterTableau({u"cote", u"côte", u"Côte", u"coter", u"école", u"etude"});
    EXPECT_FALSE(mots.NonTrie());
}

// The list against std::vector under random operations; the unsorted flag against the
// rules, and a sorted flag against the actual order.
TEST(GenericsListe, ProprieteContreVector) {
    std::mt19937 alea(20240611);
    auto tirer = [&](int n) { return static_cast<int>(alea() % static_cast<unsigned>(n)); };
    Liste l;
    std::vector<int> v;
    bool nonTrie = false;
    Liste instantane;
    std::vector<int> vInstantane;

    for (int etape = 0; etape < 4000; ++etape) {
        const int n = static_cast<int>(v.size());
        const int valeur = tirer(50);
        switch (tirer(12)) {
        case 0:
        case 1:
            nonTrie = nonTrie || (n > 0 && valeur < v.back());
            l.Ajouter(valeur);
            v.push_back(valeur);
            break;
        case 2: {
            const int i = tirer(n + 1);
            nonTrie = nonTrie || (i > 0 && valeur < v[i - 1]) || (i < n && valeur > v[i]);
            l.Inserer(i < n && tirer(2) ? i - n : i, valeur); // a negative index, at times
            v.insert(v.begin() + i, valeur);
            break;
        }
        case 3:
            if (n > 0) {
                const int i = tirer(n);
                EXPECT_EQ(l.Supprimer(i - n), v[i]); // negative index
                v.erase(v.begin() + i);
            }
            break;
        case 4:
            if (n > 0) {
                const int i = tirer(n);
                nonTrie =
                    nonTrie || (i > 0 && valeur < v[i - 1]) || (i + 1 < n && valeur > v[i + 1]);
                l.SetElement(i, valeur);
                v[i] = valeur;
            }
            break;
        case 5:
            if (n > 0) {
                const int de = tirer(n), vers = tirer(n);
                l.Deplacer(de, vers);
                const int e = v[de];
                v.erase(v.begin() + de);
                v.insert(v.begin() + vers, e);
                nonTrie = true;
            }
            break;
        case 6: {
            const auto it = std::find(v.begin(), v.end(), valeur);
            EXPECT_EQ(l.IndiceDe(valeur), it == v.end() ? -(n + 1) : int(it - v.begin()));
            const auto rit = std::find(v.rbegin(), v.rend(), valeur);
            EXPECT_EQ(l.IndiceDeDepuisFin(valeur),
                      rit == v.rend() ? -(n + 1) : int(v.rend() - rit) - 1);
            break;
        }
        case 7: {
            const auto it = std::find(v.begin(), v.end(), valeur);
            EXPECT_EQ(l.Remove(valeur), it == v.end() ? -(n + 1) : int(it - v.begin()));
            if (it != v.end()) v.erase(it);
            break;
        }
        case 8:
            if (tirer(4) == 0) {
                l.Trier();
                std::sort(v.begin(), v.end());
                if (n > 1) nonTrie = false;
            }
            break;
        case 9:
            instantane = l;
            vInstantane = v;
            break;
        case 10:
            if (tirer(20) == 0) {
                l.Vider();
                v.clear();
                nonTrie = false;
            }
            break;
        case 11: {
            const auto t = l.GetTableau();
            EXPECT_EQ(std::vector<int>(t.begin(), t.end()), v);
            break;
        }
        }
        ASSERT_EQ(l.Nombre(), static_cast<int>(v.size())) << "étape " << etape;
        ASSERT_EQ(l.NonTrie(), nonTrie) << "étape " << etape;
        if (!l.NonTrie()) {
            ASSERT_TRUE(std::is_sorted(v.begin(), v.end())) << "étape " << etape;
        }
    }
    EXPECT_EQ(Contenu(l), v);
    EXPECT_EQ(Contenu(instantane), vInstantane);
}

} // namespace
