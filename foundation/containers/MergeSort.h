#pragma once
// Stable merge sort (TimSort without galloping) of an array by a three-way comparison, on
// the runs, merge buffer and bounds check of TimSortSupport. The list data store sorts its
// article numbers with it: ties keep their order, an already sorted array costs one pass,
// and two runs in reverse order swap places after one comparison.

#include "foundation/containers/TimSortSupport.h"

#include <cstdint>
#include <type_traits>
#include <utility>

template <class T>
class TMergeSort {
    static_assert(std::is_trivially_copyable_v<T>, "the merge buffer holds raw copies");

public:
    // ACompare(a, b): negative, zero or positive.
    template <class C>
    static void Sort(T* AData, int32_t ACount, C&& ACompare) {
        Sort(AData, ACount, 0, ACount, ACompare);
    }

    template <class C>
    static void Sort(T* AData, int32_t ALongueur, int32_t AFrom, int32_t ATo, C& ACompare) {
        TimSortSupport::TimSortVerifierBornes(ALongueur, AFrom, ATo);
        int32_t restant = ATo - AFrom;
        if (restant < 2) return;
        if (restant < TEtatTimSort::kSeuilFusion) {
            const int32_t run = LongueurRun(AData, AFrom, ATo, ACompare);
            InsertionBinaire(AData, AFrom, ATo, AFrom + run, ACompare);
            return;
        }
        T local[TEtatTimSort::kCapaciteTamponLocal];
        TEtatTimSort etat(nullptr, nullptr, local, TEtatTimSort::kCapaciteTamponLocal);
        const int32_t minRun = TimSortSupport::TimSortLongueurRunMin(restant);
        int32_t debut = AFrom;
        while (restant > 0) {
            int32_t run = LongueurRun(AData, debut, ATo, ACompare);
            if (run < minRun) {
                const int32_t force = restant <= minRun ? restant : minRun;
                InsertionBinaire(AData, debut, debut + force, debut + run, ACompare);
                run = force;
            }
            TimSortSupport::TimSortEmpilerRun(etat, debut, run);
            Regrouper(AData, etat, ACompare, false);
            debut += run;
            restant -= run;
        }
        Regrouper(AData, etat, ACompare, true);
    }

private:
    // Length of the run at ADebut; a strictly descending run is reversed (strictly, so
    // that equal elements keep their order).
    template <class C>
    static int32_t LongueurRun(T* a, int32_t ADebut, int32_t AFin, C& ACompare) {
        int32_t i = ADebut + 1;
        if (i == AFin) return 1;
        if (ACompare(a[i], a[ADebut]) < 0) {
            ++i;
            while (i < AFin && ACompare(a[i], a[i - 1]) < 0)
                ++i;
            for (int32_t g = ADebut, d = i - 1; g < d; ++g, --d)
                std::swap(a[g], a[d]);
        } else {
            ++i;
            while (i < AFin && ACompare(a[i], a[i - 1]) >= 0)
                ++i;
        }
        return i - ADebut;
    }

    // [ADebut, ATrie) is sorted; places the rest up to AFin, each after its equals.
    template <class C>
    static void InsertionBinaire(T* a, int32_t ADebut, int32_t AFin, int32_t ATrie, C& ACompare) {
        for (int32_t i = ATrie; i < AFin; ++i) {
            const T pivot = a[i];
            int32_t bas = ADebut;
            int32_t haut = i;
            while (bas < haut) {
                const int32_t milieu = (bas + haut) >> 1;
                if (ACompare(pivot, a[milieu]) < 0)
                    haut = milieu;
                else
                    bas = milieu + 1;
            }
            for (int32_t j = i; j > bas; --j)
                a[j] = a[j - 1];
            a[bas] = pivot;
        }
    }

    // Keeps the run lengths decreasing faster than Fibonacci along the stack; at the end
    // (AFinal) merges everything.
    template <class C>
    static void Regrouper(T* a, TEtatTimSort& e, C& ACompare, bool AFinal) {
        while (e.TaillePile > 1) {
            int32_t n = e.TaillePile - 2;
            const TRunTimSort* r = e.Runs;
            if (AFinal) {
                if (n > 0 && r[n - 1].Longueur < r[n + 1].Longueur) --n;
            } else if ((n > 0 && r[n - 1].Longueur <= r[n].Longueur + r[n + 1].Longueur) ||
                       (n > 1 && r[n - 2].Longueur <= r[n - 1].Longueur + r[n].Longueur)) {
                if (r[n - 1].Longueur < r[n + 1].Longueur) --n;
            } else if (r[n].Longueur > r[n + 1].Longueur) {
                break;
            }
            Fusionner(a, e, n, ACompare);
        }
    }

    // Merges runs AI and AI + 1 through the buffer, which holds the left run.
    template <class C>
    static void Fusionner(T* a, TEtatTimSort& e, int32_t AI, C& ACompare) {
        const int32_t debut = e.Runs[AI].Debut;
        const int32_t l1 = e.Runs[AI].Longueur;
        const int32_t l2 = e.Runs[AI + 1].Longueur;
        e.Runs[AI].Longueur = l1 + l2;
        for (int32_t k = AI + 1; k + 1 < e.TaillePile; ++k)
            e.Runs[k] = e.Runs[k + 1];
        --e.TaillePile;
        // Already in order: nothing to move.
        if (ACompare(a[debut + l1], a[debut + l1 - 1]) >= 0) return;
        e.AssurerCapacite(l1, sizeof(T));
        T* tampon = static_cast<T*>(e.Tampon);
        for (int32_t k = 0; k < l1; ++k)
            tampon[k] = a[debut + k];
        // The right run wholly before the left one (strictly, so ties keep their order), as
        // after a change of direction: the two swap places without comparing further.
        if (ACompare(a[debut + l1 + l2 - 1], tampon[0]) < 0) {
            for (int32_t k = 0; k < l2; ++k)
                a[debut + k] = a[debut + l1 + k];
            for (int32_t k = 0; k < l1; ++k)
                a[debut + l2 + k] = tampon[k];
            return;
        }
        int32_t i = 0;
        int32_t j = debut + l1;
        const int32_t fin = debut + l1 + l2;
        int32_t d = debut;
        while (i < l1 && j < fin) {
            if (ACompare(a[j], tampon[i]) < 0)
                a[d++] = a[j++];
            else
                a[d++] = tampon[i++];
        }
        while (i < l1)
            a[d++] = tampon[i++];
    }
};
