#pragma once
// What reading a peer's service descriptions may make us hold. A description comes with the
// proxies of a connection and stays as long as they do: the methods, the parameters, the
// names and the memory it makes us hold are bounded, absolutely and in proportion to the
// bytes it took, and a reading past a bound fails as a description that can't be read
// (EReadError "Erreur de lecture du flux"). Only readings made while a budget is open on the
// thread are charged: our own descriptions, built from our declarations, are not.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <string>

class TStream;
class ISerialisateurParametre;
template <class T>
class Ref;

namespace BudgetDescriptions {

struct TLimites {
    int64_t Methodes;           // methods in all (a service's, its callbacks' included)
    int64_t ParametresParListe; // the parameters of one method, the fields of one record
    int64_t Parametres;         // parameter descriptions in all, sub-parameters included
    int64_t UnitesNoms;         // UTF-16 units of every name read
    int64_t Octets;             // memory held, as the readers count it
    // Held per byte read, beyond an allowance; 0: no proportional bound (the budget of a
    // whole loading, whose bytes are read by several readers).
    int64_t OctetsParOctetLu;
    int64_t OctetsDeBase;
};

// One received description: some 60 times the largest of our interfaces, a few MiB.
extern const TLimites LimitesDescription;
// Every description of one loading of a peer's proxies.
extern const TLimites LimitesChargement;

// What one reading held, as charged.
struct TCharge {
    int64_t Methodes = 0;
    int64_t Parametres = 0;
    int64_t UnitesNoms = 0;
    int64_t Octets = 0;
};

// Open on this thread while it lives: what is read meanwhile is charged to it and to the
// budgets open around it. AFlux (optional) is where its description is read: the proportional
// bound is taken from the bytes read there since the budget was opened.
class TBudget {
public:
    TBudget(const TLimites& ALimites, TStream* AFlux = nullptr);
    ~TBudget();
    TBudget(const TBudget&) = delete;
    TBudget& operator=(const TBudget&) = delete;

    // EReadError when more is held than the allowance and the bytes read allow.
    void VerifierProportion() const;
    // What was charged to this budget is taken back from those around it: its reading
    // failed, and what it made is dropped.
    void Rembourser();
    const TCharge& Charge() const { return FCharge; }

private:
    friend struct TAcces;
    const TLimites& FLimites;
    TStream* FFlux;
    int64_t FDebut = 0;
    TCharge FCharge;
    TBudget* FEnglobant;
    // The leaf serialisers read, by their bytes: equal bytes read the same serialiser, which
    // the parameters then share. Made at the first one.
    struct TSerialisateursLus;
    TSerialisateursLus* FSerialisateurs = nullptr;
};

// Whether a budget is open on this thread.
bool Ouvert();

// Charges to every budget open on this thread, nothing when none is; EReadError past a bound.
// A list of ANombre methods or parameters (each charged its AOctets), before it is read.
void Methodes(int64_t ANombre, int64_t AOctets);
void Parametres(int64_t ANombre, int64_t AOctets);
// A name read, and the memory its text holds.
void Nom(const String& ANom);
// Other memory held.
void Octets(int64_t AOctets);

// The serialiser already read from the same bytes in the innermost budget, or null; Partager
// records it for the next ones (nothing when no budget is open).
Ref<ISerialisateurParametre> SerialisateurLu(const std::string& AOctets);
void Partager(const std::string& AOctets, ISerialisateurParametre* ASerialisateur);

// An estimate of what an object of AOctets bytes holds on the heap, its allocator's header
// included.
constexpr int64_t Bloc(int64_t AOctets) {
    return (AOctets + 15) / 16 * 16 + 16;
}

} // namespace BudgetDescriptions
