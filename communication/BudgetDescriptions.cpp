/*
 * Counts what reading descriptions makes the thread hold, and throws EReadError once a limit is
 * passed. Open budgets form a stack through FEnglobant with the innermost in GOuvert; a charge
 * goes to that one and then to those around it. Charging functions do nothing when no budget is
 * open. The innermost budget also keeps the table of serialisers already read, so that equal bytes
 * can share one.
 */
#include "communication/BudgetDescriptions.h"

#include "communication/SerialisateurParametre.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"

#include <limits>
#include <map>

namespace BudgetDescriptions {

// Our largest interface has 17 methods of a few parameters: these leave room for many times
// it, and for the methods a newer peer appends, and keep a peer's description to a few MiB.
const TLimites LimitesDescription{
    .Methodes = 1024,
    .ParametresParListe = 256,
    .Parametres = 8192,
    .UnitesNoms = 256 * 1024,
    .Octets = 4 * 1024 * 1024,
    .OctetsParOctetLu = 6,
    .OctetsDeBase = 16 * 1024,
};

// The zero ratio turns VerifierProportion off for this budget; the absolute limits still hold.
const TLimites LimitesChargement{
    .Methodes = 8192,
    .ParametresParListe = 256,
    .Parametres = 65536,
    .UnitesNoms = 1024 * 1024,
    .Octets = 16 * 1024 * 1024,
    .OctetsParOctetLu = 0,
    .OctetsDeBase = 0,
};

namespace {

// One stack per thread: a budget opened on one thread is not charged by another.
thread_local TBudget* GOuvert = nullptr;

[[noreturn]] void Refuser() {
    throw EReadError(plateforme::RS_ErreurLectureFlux);
}

// Compares before adding, since signed overflow is undefined. A negative addition is refused, so a
// charge cannot be used to lower a total.
int64_t Ajouter(int64_t AValeur, int64_t AAjout) {
    if (AAjout < 0 || AValeur > std::numeric_limits<int64_t>::max() - AAjout) Refuser();
    return AValeur + AAjout;
}

// The division tests the product without computing it; AOctets == 0 is set apart to avoid dividing
// by zero.
int64_t Produit(int64_t ANombre, int64_t AOctets) {
    if (ANombre < 0 || AOctets < 0 ||
        (AOctets != 0 && ANombre > std::numeric_limits<int64_t>::max() / AOctets))
        Refuser();
    return ANombre * AOctets;
}

} // namespace

struct TBudget::TSerialisateursLus {
    std::map<std::string, Ref<ISerialisateurParametre>> ParOctets;
};

struct TAcces {
    template <class F>
    static void Charger(F AAjout) {
        for (TBudget* b = GOuvert; b != nullptr; b = b->FEnglobant) {
            AAjout(b->FCharge);
            const TLimites& l = b->FLimites;
            const TCharge& c = b->FCharge;
            if (c.Methodes > l.Methodes || c.Parametres > l.Parametres ||
                c.UnitesNoms > l.UnitesNoms || c.Octets > l.Octets)
                Refuser();
        }
    }
    // The limit applies to one list at a time, so nothing is accumulated here.
    static void VerifierListe(int64_t ANombre) {
        for (TBudget* b = GOuvert; b != nullptr; b = b->FEnglobant)
            if (ANombre > b->FLimites.ParametresParListe) Refuser();
    }
    static TBudget* Interne() { return GOuvert; }
    static TBudget::TSerialisateursLus* Serialisateurs(TBudget* B) { return B->FSerialisateurs; }
    static TBudget::TSerialisateursLus& NouveauxSerialisateurs(TBudget* B) {
        if (B->FSerialisateurs == nullptr) B->FSerialisateurs = new TBudget::TSerialisateursLus();
        return *B->FSerialisateurs;
    }
};

TBudget::TBudget(const TLimites& ALimites, TStream* AFlux)
    : FLimites(ALimites), FFlux(AFlux), FEnglobant(GOuvert) {
    // Read before GOuvert points here: if Position threw, the destructor would not run and the
    // thread would keep a dangling pointer. ALimites is held by reference and must outlive the
    // budget.
    if (FFlux != nullptr) FDebut = FFlux->Position();
    GOuvert = this;
}

TBudget::~TBudget() {
    // Restores the enclosing budget, so budgets must be destroyed on their own thread in the
    // reverse order of their opening.
    GOuvert = FEnglobant;
    delete FSerialisateurs;
}

void TBudget::VerifierProportion() const {
    if (FFlux == nullptr || FLimites.OctetsParOctetLu <= 0) return;
    // With LimitesDescription, 1000 bytes read allow 16384 + 6 * 1000 = 22384 bytes held. A
    // position before the opening one is refused.
    const int64_t lus = FFlux->Position() - FDebut;
    if (lus < 0) Refuser();
    if (FCharge.Octets > Ajouter(FLimites.OctetsDeBase, Produit(lus, FLimites.OctetsParOctetLu)))
        Refuser();
}

void TBudget::Rembourser() {
    for (TBudget* b = FEnglobant; b != nullptr; b = b->FEnglobant) {
        b->FCharge.Methodes -= FCharge.Methodes;
        b->FCharge.Parametres -= FCharge.Parametres;
        b->FCharge.UnitesNoms -= FCharge.UnitesNoms;
        b->FCharge.Octets -= FCharge.Octets;
    }
    // Cleared so that a second call takes nothing more from the enclosing budgets.
    FCharge = TCharge();
}

bool Ouvert() {
    return GOuvert != nullptr;
}

void Methodes(int64_t ANombre, int64_t AOctets) {
    if (!Ouvert()) return;
    const int64_t octets = Produit(ANombre, AOctets);
    TAcces::Charger([&](TCharge& C) {
        C.Methodes = Ajouter(C.Methodes, ANombre);
        C.Octets = Ajouter(C.Octets, octets);
    });
}

void Parametres(int64_t ANombre, int64_t AOctets) {
    if (!Ouvert()) return;
    const int64_t octets = Produit(ANombre, AOctets);
    TAcces::VerifierListe(ANombre);
    TAcces::Charger([&](TCharge& C) {
        C.Parametres = Ajouter(C.Parametres, ANombre);
        C.Octets = Ajouter(C.Octets, octets);
    });
}

// Charges the capacity rather than the length, plus the terminator, two bytes a unit: a capacity
// of 15 gives 32 bytes, which Bloc counts as 48.
void Nom(const String& ANom) {
    if (!Ouvert()) return;
    const int64_t unites = static_cast<int64_t>(ANom.size());
    // Short names sit in the string itself.
    const int64_t octets =
        ANom.capacity() > 7 ? Bloc(static_cast<int64_t>(ANom.capacity() + 1) * 2) : 0;
    TAcces::Charger([&](TCharge& C) {
        C.UnitesNoms = Ajouter(C.UnitesNoms, unites);
        C.Octets = Ajouter(C.Octets, octets);
    });
}

void Octets(int64_t AOctets) {
    if (!Ouvert()) return;
    TAcces::Charger([&](TCharge& C) { C.Octets = Ajouter(C.Octets, AOctets); });
}

Ref<ISerialisateurParametre> SerialisateurLu(const std::string& AOctets) {
    TBudget* b = TAcces::Interne();
    if (b == nullptr) return {};
    auto* table = TAcces::Serialisateurs(b);
    if (table == nullptr) return {};
    const auto trouve = table->ParOctets.find(AOctets);
    return trouve != table->ParOctets.end() ? trouve->second : Ref<ISerialisateurParametre>();
}

// The charge comes before the insertion, so a refusal leaves the table unchanged. If the bytes are
// already there, emplace keeps the first serialiser.
void Partager(const std::string& AOctets, ISerialisateurParametre* ASerialisateur) {
    TBudget* b = TAcces::Interne();
    if (b == nullptr || ASerialisateur == nullptr) return;
    // The table holds what it keeps: its keys and its references.
    Octets(Bloc(static_cast<int64_t>(AOctets.size()) + 64));
    TAcces::NouveauxSerialisateurs(b).ParOctets.emplace(
        AOctets, Ref<ISerialisateurParametre>(ASerialisateur));
}

} // namespace BudgetDescriptions
