#include "foundation/containers/GenericsEnsemble.h"

#include "foundation/containers/TypesUtiles.h"
#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/Interfaces.h"
#include "tests/foundation/containers/OutilsConteneurs.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <vector>

using essais::AttendreErreurEtendue;
using essais::Contenu;
using essais::MessageDeClasse;
using essais::TEntierCompte;

namespace {

using Ensemble = TypeEnsemble<int>;

std::vector<int> V(std::initializer_list<int> valeurs) {
    return valeurs;
}

TEST(GenericsEnsemble, AjouterGardeLOrdreSansDoublon) {
    Ensemble e;
    EXPECT_FALSE(e.Contient(1));
    EXPECT_TRUE(e.Ajouter(5));
    EXPECT_TRUE(e.Ajouter(1));
    EXPECT_TRUE(e.Ajouter(9));
    EXPECT_TRUE(e.Ajouter(3));
    EXPECT_FALSE(e.Ajouter(5));
    EXPECT_EQ(Contenu(e), V({1, 3, 5, 9}));
    EXPECT_TRUE(e.Contient(9));
    EXPECT_FALSE(e.Contient(4));

    int position = -1;
    EXPECT_TRUE(e.Chercher(5, position));
    EXPECT_EQ(position, 2);
    EXPECT_FALSE(e.Chercher(4, position));
    EXPECT_EQ(position, 2); // where it would go
    EXPECT_FALSE(e.Chercher(10, position));
    EXPECT_EQ(position, 4);
    EXPECT_FALSE(e.Chercher(1, position, 2)); // searched from index 2 only
    EXPECT_EQ(position, 2);
    AttendreErreurEtendue([&] { e.Chercher(1, position, 5); });

    e.Vider();
    EXPECT_EQ(e.Nombre(), 0);
    EXPECT_TRUE(e.Ajouter(5));
}

TEST(GenericsEnsemble, AjoutsCroissantsSansRecherche) {
    TEntierCompte::Installer();
    TypeEnsemble<TEntierCompte> e;
    TEntierCompte::Comparaisons = 0;
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(e.Ajouter({i}));
    EXPECT_EQ(TEntierCompte::Comparaisons, 99); // one look at the last element each time

    const auto tableau = e.GetTableau();
    EXPECT_FALSE(e.Ajouter({50}));
    EXPECT_EQ(e.Nombre(), 100);
    EXPECT_EQ(AccesEssaisConteneurs::Tampon(e), tableau.Donnees()); // nothing copied
}

TEST(GenericsEnsemble, IndicesEtPositions) {
    const Ensemble e = Ensemble::Create({10, 20, 30});
    const struct {
        int indice;
        int attendu; // 0: range error
    } cas[] = {{-4, 0}, {-3, 10}, {-2, 20}, {-1, 30}, {0, 10}, {2, 30}, {3, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.indice);
        if (c.attendu == 0)
            AttendreErreurEtendue([&] { e.GetElement(c.indice); });
        else
            EXPECT_EQ(e.GetElement(c.indice), c.attendu);
    }

    Ensemble f = e;
    f.InsererA(3, 40);
    f.InsererA(0, 5);
    AttendreErreurEtendue([&] { f.InsererA(6, 50); });
    AttendreErreurEtendue([&] { f.InsererA(-1, 1); });
    EXPECT_EQ(Contenu(f), V({5, 10, 20, 30, 40}));
    EXPECT_EQ(Contenu(e), V({10, 20, 30}));
}

// Both paths of Assigner (one by one below the threshold, bulk sort from it) give the
// same set.
template <class T>
void VerifierSeuil(int32_t seuil, const std::function<T(int)>& valeur) {
    for (const int n : {seuil - 1, seuil}) {
        SCOPED_TRACE(n);
        std::vector<T> valeurs;
        for (int i = 0; i < n; ++i)
            valeurs.push_back(valeur(i));
        TypeEnsemble<T> unParUn;
        for (const T& v : valeurs)
            unParUn.Ajouter(v);
        const TypeEnsemble<T> assigne = TypeEnsemble<T>::Create(valeurs);
        EXPECT_EQ(Contenu(assigne), Contenu(unParUn));
        EXPECT_EQ(assigne.Capacite(), n);
    }
}

TEST(GenericsEnsemble, AssignerDeuxCheminsMemeEnsemble) {
    EXPECT_EQ(TypeEnsemble<Cardinal>::SeuilChargement, 60);
    EXPECT_EQ(TypeEnsemble<String>::SeuilChargement, 3000);
    EXPECT_EQ(TypeEnsemble<TGUID>::SeuilChargement, 60);
    VerifierSeuil<Cardinal>(60, [](int i) { return static_cast<Cardinal>((i * 37) % 23); });
    VerifierSeuil<String>(3000, [](int i) {
        static const String mots[] = {u"été", u"Été", u"ete", u"abc", u"Zèbre", u"zebre"};
        return mots[i % 6] + IntToStr(i % 500);
    });

    // Values taken from the set itself.
    Ensemble e = Ensemble::Create({3, 1, 2});
    const auto t = e.GetTableau();
    e.Assigner(std::span<const int>(t.Donnees(), 2));
    EXPECT_EQ(Contenu(e), V({1, 2}));
    e.Assigner({});
    EXPECT_EQ(e.Nombre(), 0);
}

TEST(GenericsEnsemble, DifferenceRetirerFusionner) {
    const Ensemble a = Ensemble::Create({1, 2, 3, 5, 8, 13});
    const Ensemble b = Ensemble::Create({0, 2, 4, 8, 16});
    EXPECT_EQ(Contenu(a - b), V({1, 3, 5, 13}));
    EXPECT_EQ(Contenu(b - a), V({0, 4, 16}));
    EXPECT_EQ(Contenu(a - Ensemble()), Contenu(a));
    EXPECT_EQ((Ensemble() - a).Nombre(), 0);
    EXPECT_EQ(Contenu(Ensemble::Fusionner(a, b, true)), V({0, 1, 2, 3, 4, 5, 8, 13, 16}));
    EXPECT_EQ(Contenu(Ensemble::Fusionner(a, b, false)), V({0, 1, 3, 4, 5, 13, 16}));
    EXPECT_EQ(Ensemble::Fusionner(a, a, false).Nombre(), 0);
    EXPECT_EQ(Ensemble::Fusionner(Ensemble(), Ensemble(), true).Nombre(), 0);

    Ensemble c = a;
    EXPECT_EQ(c.Retirer(b), 2);
    EXPECT_EQ(Contenu(c), V({1, 3, 5, 13}));
    EXPECT_EQ(c.Retirer(b), 0);
    c.RetirerTableau({13, 1, 1, 7});
    EXPECT_EQ(Contenu(c), V({3, 5}));
    EXPECT_EQ(Contenu(a), V({1, 2, 3, 5, 8, 13}));
}

TEST(GenericsEnsemble, CopieSurEcritureEtInstantanes) {
    const Ensemble original = Ensemble::Create({10, 20, 30});
    const struct {
        const char* nom;
        std::function<void(Ensemble&)> modifier;
    } cas[] = {
        {"Ajouter à la fin", [](Ensemble& e) { e.Ajouter(40); }},
        {"Ajouter au milieu", [](Ensemble& e) { e.Ajouter(15); }},
        {"InsererA", [](Ensemble& e) { e.InsererA(0, 1); }},
        {"Retirer", [](Ensemble& e) { e.RetirerTableau({20}); }},
        {"Vider puis Ajouter", [](Ensemble& e) { e.Vider(), e.Ajouter(1); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Ensemble copie = original;
        ASSERT_EQ(AccesEssaisConteneurs::Tampon(copie), AccesEssaisConteneurs::Tampon(original));
        c.modifier(copie);
        EXPECT_NE(AccesEssaisConteneurs::Tampon(copie), AccesEssaisConteneurs::Tampon(original));
        EXPECT_EQ(Contenu(original), V({10, 20, 30}));
    }

    Ensemble e = Ensemble::Create({1, 2});
    auto it = e.GetIterateurFwd();
    const auto t = e.GetTableau();
    e.Ajouter(0);
    std::vector<int> vus;
    while (it.ResteElements())
        vus.push_back(it.Suivant());
    EXPECT_EQ(vus, V({1, 2}));
    EXPECT_EQ(std::vector<int>(t.begin(), t.end()), V({1, 2}));
    EXPECT_EQ(e.CopieTableau().Longueur(), 3);
}

TEST(GenericsEnsemble, EnregistrementNonInitialise) {
    const struct {
        const char* nom;
        std::function<void(Ensemble&)> action;
    } cas[] = {
        {"Ajouter", [](Ensemble& e) { e.Ajouter(1); }},
        {"Contient", [](Ensemble& e) { e.Contient(1); }},
        {"InsererA", [](Ensemble& e) { e.InsererA(0, 1); }},
        {"Retirer", [](Ensemble& e) { e.Retirer(Ensemble::Create({1})); }},
        {"Fusionner", [](Ensemble& e) { Ensemble::Fusionner(e, e, true); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Ensemble e;
        AccesEssaisConteneurs::RendreNonInitialise(e, 2);
        EXPECT_EQ(RS_ErreurInitialisation, MessageDeClasse<EListError>([&] { c.action(e); }));
        EXPECT_EQ(e.Nombre(), 2);
    }
    // Assigning replaces the content whatever it was.
    Ensemble e;
    AccesEssaisConteneurs::RendreNonInitialise(e, 2);
    e.Assigner({4, 4});
    EXPECT_EQ(Contenu(e), V({4}));
}

TEST(GenericsEnsemble, EchecSansChangement) {
    TEntierCompte::Installer();
    TypeEnsemble<TEntierCompte> e;
    e.Assigner({{1}, {2}, {3}});
    EXPECT_ANY_THROW(e.Ajouter({TEntierCompte::kValeurPiege}));
    EXPECT_ANY_THROW(e.Assigner({{7}, {TEntierCompte::kValeurPiege}}));
    ASSERT_EQ(e.Nombre(), 3);
    EXPECT_EQ(e.GetElement(2).Valeur, 3);

    EXPECT_EQ(RS_ErreurNonReaffectable, MessageDeClasse<ENotSupportedException>([] {
                  TypeEnsemble<TEntierCompte>::DefinirComparateur(&TEntierCompte::Comparer);
              }));
}

TEST(GenericsEnsemble, ChainesDansLOrdreFrancais) {
    EXPECT_EQ(TypeEnsemble<String>::Comparateur(), &GenericsCommun::ComparerChainesLocales);
    const TypeEnsemble<String> mots = TypeEnsemble<String>::Create(
        {u"etude", u"école", u"coter", u"côte", u"cote", u"Côte", u"b", u"A", u"a", u"cote"});
    EXPECT_EQ(Contenu(mots), (std::vector<String>{u"a", u"A", u"b", u"cote", u"côte", u"Côte",
                                                  u"coter", u"école", u"etude"}));
}

int OrdreInverse(std::u16string_view a, std::u16string_view b, uint32_t) {
    return b.compare(a);
}

TEST(GenericsEnsemble, IntercepteurPrendLaMain) {
    struct TRestaurer {
        ~TRestaurer() { plateforme::DefinirIntercepteurComparaisonLocale(nullptr); }
    } restaurer;
    plateforme::DefinirIntercepteurComparaisonLocale(&OrdreInverse);
    const TypeEnsemble<String> e = TypeEnsemble<String>::Create({u"b", u"c", u"a"});
    EXPECT_EQ(Contenu(e), (std::vector<String>{u"c", u"b", u"a"}));
}

TEST(GenericsEnsemble, TypesDuSysteme) {
    constexpr TGUID g1 = TGUID::Lire("{00000001-0000-0000-0000-000000000000}");
    constexpr TGUID g2 = TGUID::Lire("{00000000-0000-0000-0000-0000000000FF}");
    const TypeEnsemble<TGUID> guids = TypeEnsemble<TGUID>::Create({g1, g2, g1});
    ASSERT_EQ(guids.Nombre(), 2);
    EXPECT_EQ(guids.GetElement(0), CompareGUID(g1, g2) < 0 ? g1 : g2);

    const TypeEnsemble<TDateTime> dates = TypeEnsemble<TDateTime>::Create({2.5, -1.25, 2.5});
    EXPECT_EQ(dates.Nombre(), 2);
    EXPECT_EQ(dates.GetElement(0).Valeur, -1.25);

    // Interfaces and objects are ordered and found by reference.
    EXPECT_EQ(TComparerObjetsParRefs<Ref<IInterface>>::Default(nullptr, nullptr), 0);
    int a = 0, b = 0;
    const TypeEnsemble<int*> objets = TypeEnsemble<int*>::Create({&b, &a, &b});
    EXPECT_EQ(objets.Nombre(), 2);
    EXPECT_TRUE(objets.Contient(&a));
    EXPECT_FALSE(objets.Contient(nullptr));
}

// The set against std::set under random operations.
TEST(GenericsEnsemble, ProprieteContreSet) {
    std::mt19937 alea(7);
    auto tirer = [&](int n) { return static_cast<int>(alea() % static_cast<unsigned>(n)); };
    auto aleatoire = [&](int taille, std::set<int>& modele) {
        std::vector<int> valeurs;
        for (int i = 0; i < taille; ++i)
            valeurs.push_back(tirer(200));
        modele = std::set<int>(valeurs.begin(), valeurs.end());
        return Ensemble::Create(valeurs);
    };
    Ensemble e;
    std::set<int> s;
    for (int etape = 0; etape < 3000; ++etape) {
        const int valeur = tirer(200);
        std::set<int> autre;
        switch (tirer(8)) {
        case 0:
        case 1:
        case 2:
            EXPECT_EQ(e.Ajouter(valeur), s.insert(valeur).second);
            break;
        case 3:
            EXPECT_EQ(e.Contient(valeur), s.count(valeur) == 1);
            break;
        case 4: {
            const Ensemble b = aleatoire(tirer(40), autre);
            size_t retires = 0;
            for (int v : autre)
                retires += s.erase(v);
            EXPECT_EQ(e.Retirer(b), static_cast<int>(retires));
            break;
        }
        case 5: {
            const Ensemble b = aleatoire(tirer(40), autre);
            const bool garder = tirer(2) == 0;
            std::set<int> r;
            if (garder)
                std::set_union(s.begin(), s.end(), autre.begin(), autre.end(),
                               std::inserter(r, r.end()));
            else
                std::set_symmetric_difference(s.begin(), s.end(), autre.begin(), autre.end(),
                                              std::inserter(r, r.end()));
            e = Ensemble::Fusionner(e, b, garder);
            s = r;
            break;
        }
        case 6:
            if (tirer(10) == 0) e = aleatoire(tirer(2) ? 30 : 150, s); // both Assigner paths
            break;
        case 7:
            if (!s.empty()) {
                const int i = tirer(static_cast<int>(s.size()));
                EXPECT_EQ(e.GetElement(i - static_cast<int>(s.size())), *std::next(s.begin(), i));
            }
            break;
        }
        ASSERT_EQ(Contenu(e), std::vector<int>(s.begin(), s.end())) << "étape " << etape;
    }
}

} // namespace
