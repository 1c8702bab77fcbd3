/*
 * Runs a vector class whose object is a single pointer wide against std::vector. Small tests pin
 * the empty state, bounds checks, kept capacity and adding an element of the vector to itself. The
 * last test applies one random sequence of operations to the vector and to a std::vector model,
 * comparing both after each step. One element type is a plain comparable struct; the other is
 * move-only, with a live count that must return to zero once both containers are gone.
 */
#include "platform/rtl/VecteurCompact.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using plateforme::TVecteurCompact;

struct TBoite {
    int A, B, C, D;
    friend bool operator==(const TBoite&, const TBoite&) = default;
};

// Move-only, and each live value counted: a lost or doubled destruction shows in the count.
struct TVivant {
    static inline int Vivants = 0;
    std::unique_ptr<int> Valeur;
    // The default argument makes this the default constructor too, which resize needs when it
    // grows; such elements hold 0.
    explicit TVivant(int AValeur = 0) : Valeur(std::make_unique<int>(AValeur)) { ++Vivants; }
    // The emptied source still counts as alive, because its destructor will run and subtract one
    // as well.
    TVivant(TVivant&& A) noexcept : Valeur(std::move(A.Valeur)) { ++Vivants; }
    TVivant& operator=(TVivant&& A) noexcept {
        Valeur = std::move(A.Valeur);
        return *this;
    }
    ~TVivant() { --Vivants; }
    // A moved-from element reads as -1, which no step of the test stores, so it stands out in a
    // comparison.
    int Lu() const { return Valeur ? *Valeur : -1; }
};

template <class V>
std::vector<int> Contenu(const V& AVecteur) {
    std::vector<int> r;
    for (const auto& e : AVecteur) {
        if constexpr (std::is_same_v<std::decay_t<decltype(e)>, TVivant>)
            r.push_back(e.Lu());
        else
            r.push_back(e.A);
    }
    return r;
}

TEST(VecteurCompact, UnPointeurEtAucunBlocAvantLePremierElement) {
    static_assert(sizeof(TVecteurCompact<TBoite>) == sizeof(void*));
    TVecteurCompact<TBoite> v;
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(v.capacity(), 0u);
    EXPECT_EQ(v.begin(), v.end());
    EXPECT_THROW(v.at(0), std::out_of_range);
    v = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    EXPECT_EQ(v, (std::vector<TBoite>{{1, 2, 3, 4}, {5, 6, 7, 8}}));
    EXPECT_EQ(v.at(1).D, 8);
    EXPECT_THROW(v.at(2), std::out_of_range);
    const size_t capacite = v.capacity();
    v.clear();
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(v.capacity(), capacite);
    v.assign(3, TBoite{9, 9, 9, 9});
    EXPECT_EQ(Contenu(v), (std::vector<int>{9, 9, 9}));
}

// A value read from the vector itself, added while the block grows, is copied before the old
// block goes.
TEST(VecteurCompact, AjoutDUnElementDuVecteurPendantQueLeBlocGrandit) {
    TVecteurCompact<TBoite> v{{1, 0, 0, 0}};
    // Starts with 1 element and adds 2 in each of 40 rounds, giving 81; front and back are
    // references into the block that growth replaces.
    for (int k = 0; k < 40; ++k) {
        v.push_back(v.front());
        v.push_back(v.back());
    }
    EXPECT_EQ(v.size(), 81u);
    for (const TBoite& b : v)
        EXPECT_EQ(b.A, 1);
}

// Random operations, the same on std::vector: contents equal after each one, and every
// element destroyed exactly once in the end.
TEST(VecteurCompact, MemesEffetsQueStdVectorSurDesOperationsAuHasard) {
    std::mt19937 hasard(7);
    {
        TVecteurCompact<TVivant> v;
        std::vector<TVivant> modele;
        TVecteurCompact<TBoite> b;
        std::vector<TBoite> modeleB;
        int suivant = 0;
        for (int pas = 0; pas < 4000; ++pas) {
            const int op = int(hasard() % 10);
            const size_t n = modele.size();
            // Ranges over 0..n, where n is the end: valid for an insertion, but the erasing cases
            // below must exclude it.
            const size_t pos = n == 0 ? 0 : hasard() % (n + 1);
            switch (op) {
            case 0:
            case 1:
            case 2:
                v.emplace_back(suivant);
                modele.emplace_back(suivant);
                break;
            case 3:
                v.insert(v.begin() + pos, TVivant(suivant));
                modele.insert(modele.begin() + long(pos), TVivant(suivant));
                break;
            case 4:
                if (n > 0) {
                    const size_t k = pos == n ? n - 1 : pos;
                    v.erase(v.begin() + k);
                    modele.erase(modele.begin() + long(k));
                }
                break;
            case 5:
                if (pos < n) {
                    // With n = 5 and pos = 2 the draw is 0..3, so fin runs from 2 to 5; fin == pos
                    // erases nothing.
                    const size_t fin = pos + hasard() % (n - pos + 1);
                    v.erase(v.begin() + pos, v.begin() + fin);
                    modele.erase(modele.begin() + long(pos), modele.begin() + long(fin));
                }
                break;
            case 6:
                if (n > 0) {
                    v.pop_back();
                    modele.pop_back();
                }
                break;
            case 7: {
                const size_t taille = hasard() % 12;
                v.resize(taille);
                modele.resize(taille);
                break;
            }
            case 8:
                if (hasard() % 8 == 0) {
                    v.clear();
                    modele.clear();
                } else {
                    // Moving out and back must restore the same elements, and the emptied local
                    // must destroy none of them at the end of the block.
                    TVecteurCompact<TVivant> deplace = std::move(v);
                    v = std::move(deplace);
                }
                break;
            default: {
                const std::vector<TBoite> ajout(hasard() % 4, TBoite{suivant, 0, 0, 0});
                const size_t p = modeleB.empty() ? 0 : hasard() % (modeleB.size() + 1);
                b.insert(b.begin() + p, ajout.begin(), ajout.end());
                modeleB.insert(modeleB.begin() + long(p), ajout.begin(), ajout.end());
                // Copy construction is checked on its own before copy assignment writes the result
                // back; b is compared again after the switch.
                TVecteurCompact<TBoite> copie = b;
                ASSERT_EQ(copie, modeleB);
                b = copie;
                break;
            }
            }
            ++suivant;
            ASSERT_EQ(Contenu(v), Contenu(modele)) << "pas " << pas << ", opération " << op;
            ASSERT_EQ(b, modeleB);
        }
        std::vector<int> inverse;
        for (auto it = v.rbegin(); it != v.rend(); ++it)
            inverse.push_back(it->Lu());
        std::vector<int> attendu = Contenu(modele);
        std::reverse(attendu.begin(), attendu.end());
        EXPECT_EQ(inverse, attendu);
        // Both containers hold the same number of elements, hence twice the size; temporaries are
        // gone by now.
        EXPECT_EQ(TVivant::Vivants, int(2 * modele.size()));
    }
    EXPECT_EQ(TVivant::Vivants, 0);
}

} // namespace
