#pragma once
// A first-in, first-out queue of objects linked through their own field, so that queuing
// allocates nothing. Despite its name the "pile" is not a stack. It does no locking.

#include "platform/rtl/Objets.h"

class TObjetEmpilable : public TObject {
    KT_CLASSE(TObjetEmpilable, TObject)
public:
    TObjetEmpilable() = default;

    TObjetEmpilable* FSuivant = nullptr; // the next object in its queue, or none
};

class TPileObjetsEmpilables : public TObject {
    KT_CLASSE(TPileObjetsEmpilables, TObject)
public:
    TPileObjetsEmpilables() = default;
    TPileObjetsEmpilables(const TPileObjetsEmpilables&) = delete;
    TPileObjetsEmpilables& operator=(const TPileObjetsEmpilables&) = delete;
    // Destroys the objects still queued; their errors of destruction are swallowed (a
    // destructor cannot raise), use Vider(true) first to see them.
    ~TPileObjetsEmpilables() override;

    // Appends at the tail; none is ignored. The object must not be in a queue already.
    void Empiler(TObjetEmpilable* AObjetEmpilable);
    // Takes the head, unless the queue is empty or the head is APasLui: then false, the
    // queue unchanged and AObjetEmpilable none.
    bool TryDepiler(TObjetEmpilable*& AObjetEmpilable, TObjetEmpilable* APasLui = nullptr);
    // Empties the queue; with ADetruireObjets, frees each object in queue order. Every
    // object is freed even when one raises; the first error is raised afterwards.
    void Vider(bool ADetruireObjets);
    bool EstVide() const { return FPremierObjetEmpilable == nullptr; }
    // Moves all objects of APile, in order, to the tail of this queue and empties APile.
    void TransfererDepuis(TPileObjetsEmpilables& APile);

    TObjetEmpilable* FPremierObjetEmpilable = nullptr;
    TObjetEmpilable* FDernierObjetEmpilable = nullptr;
};
