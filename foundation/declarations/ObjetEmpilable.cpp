/*
 * Links objects into a first-in, first-out chain through their own FSuivant field, tracking only
 * the first and last. The two ends are null together or set together, and the last object's link
 * is null; every operation here restores both rules. Destruction and Vider detach the whole chain
 * from the queue before they free anything.
 */
#include "foundation/declarations/ObjetEmpilable.h"

#include <exception>

KT_DEFINIR_CLASSE(TObjetEmpilable, TObject)
KT_DEFINIR_CLASSE(TPileObjetsEmpilables, TObject)

namespace {

// Frees the chain from AObjet on; every object is freed, the first error is returned.
std::exception_ptr LibererChaine(TObjetEmpilable* AObjet) {
    std::exception_ptr premiere;
    while (AObjet != nullptr) {
        // Read before Free, because the object and its link may no longer exist afterwards.
        TObjetEmpilable* suivant = AObjet->FSuivant;
        AObjet->FSuivant = nullptr;
        try {
            AObjet->Free();
        } catch (...) {
            // Later errors are dropped, so the loop still reaches the end of the chain: if the
            // second and third of four objects raise, all four are visited and the second's error
            // is returned.
            if (!premiere) premiere = std::current_exception();
        }
        AObjet = suivant;
    }
    return premiere;
}

} // namespace

TPileObjetsEmpilables::~TPileObjetsEmpilables() {
    if (!EstVide()) {
        TObjetEmpilable* premier = FPremierObjetEmpilable;
        FPremierObjetEmpilable = FDernierObjetEmpilable = nullptr;
        LibererChaine(premier);
    }
}

void TPileObjetsEmpilables::Empiler(TObjetEmpilable* AObjetEmpilable) {
    if (AObjetEmpilable == nullptr) return;
    // A stale link would graft another chain onto this queue.
    AObjetEmpilable->FSuivant = nullptr;
    if (FDernierObjetEmpilable == nullptr)
        FPremierObjetEmpilable = AObjetEmpilable;
    else
        FDernierObjetEmpilable->FSuivant = AObjetEmpilable;
    FDernierObjetEmpilable = AObjetEmpilable;
}

bool TPileObjetsEmpilables::TryDepiler(TObjetEmpilable*& AObjetEmpilable,
                                       TObjetEmpilable* APasLui) {
    TObjetEmpilable* tete = FPremierObjetEmpilable;
    // With the default null APasLui only the empty test can succeed, since tete is not null by the
    // second test.
    if (tete == nullptr || tete == APasLui) {
        AObjetEmpilable = nullptr;
        return false;
    }
    FPremierObjetEmpilable = tete->FSuivant;
    // Taking the only object leaves no head, so the tail must go too; otherwise the next Empiler
    // would link its object behind the one just removed and the head would stay null.
    if (FPremierObjetEmpilable == nullptr) FDernierObjetEmpilable = nullptr;
    tete->FSuivant = nullptr;
    AObjetEmpilable = tete;
    return true;
}

void TPileObjetsEmpilables::Vider(bool ADetruireObjets) {
    TObjetEmpilable* premier = FPremierObjetEmpilable;
    // Emptied first: a destructor that looks at this queue sees it empty.
    FPremierObjetEmpilable = FDernierObjetEmpilable = nullptr;
    if (!ADetruireObjets) {
        // The objects leave the queue: no link to it stays behind.
        while (premier != nullptr) {
            TObjetEmpilable* suivant = premier->FSuivant;
            premier->FSuivant = nullptr;
            premier = suivant;
        }
        return;
    }
    if (std::exception_ptr erreur = LibererChaine(premier)) std::rethrow_exception(erreur);
}

void TPileObjetsEmpilables::TransfererDepuis(TPileObjetsEmpilables& APile) {
    // Transferring a queue to itself would link its tail to its head and then clear both ends,
    // losing the objects. An empty APile would overwrite this queue's tail with null.
    if (&APile == this || APile.EstVide()) return;
    if (FDernierObjetEmpilable == nullptr)
        FPremierObjetEmpilable = APile.FPremierObjetEmpilable;
    else
        FDernierObjetEmpilable->FSuivant = APile.FPremierObjetEmpilable;
    // Only the ends are touched, whatever the lengths: A, B receiving C, D links B to C and takes
    // D as the tail.
    FDernierObjetEmpilable = APile.FDernierObjetEmpilable;
    APile.FPremierObjetEmpilable = APile.FDernierObjetEmpilable = nullptr;
}
