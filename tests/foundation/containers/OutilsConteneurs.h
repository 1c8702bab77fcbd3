#pragma once
// Test-only access to the inside of lists and sets, an element type with a comparer of
// its own (each instantiation's comparer can be replaced once per process), and helpers.

#include "foundation/containers/GenericsEnsemble.h"
#include "foundation/containers/GenericsListe.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct AccesEssaisConteneurs {
    // The element array, to tell whether two records share it.
    template <class C>
    static const void* Tampon(const C& AConteneur) {
        return AConteneur.FElements.Donnees();
    }
    // The state a record of raw memory may hold: a count without an array.
    template <class C>
    static void RendreNonInitialise(C& AConteneur, int32_t ANombre) {
        AConteneur.FElements = nullptr;
        AConteneur.FNombre = ANombre;
    }
};

namespace essais {

// An integer whose comparisons are counted, and which makes the comparer raise when it
// meets the value kValeurPiege.
struct TEntierCompte {
    int Valeur = 0;
    static constexpr int kValeurPiege = -999;
    static inline int64_t Comparaisons = 0;

    static int Comparer(const TEntierCompte& a, const TEntierCompte& b);
    // Installs Comparer for lists and sets of TEntierCompte (once per process).
    static void Installer();
};

template <class C>
auto Contenu(const C& AConteneur) {
    std::vector<std::decay_t<decltype(*AConteneur.begin())>> v;
    for (const auto& e : AConteneur)
        v.push_back(e);
    return v;
}

// Runs f, expecting an ERangeError, that very class, with the range error's message.
template <class F>
void AttendreErreurEtendue(F&& f) {
    EXPECT_EQ(plateforme::RS_ErreurEtendue, MessageDeClasse<ERangeError>(f));
}

} // namespace essais
