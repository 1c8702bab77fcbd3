/*
 * Shares spare width among the displayed columns of a list, in proportion to their coefficients
 * and within optional maximums. Columns are registered first; each widening then sums the
 * coefficients of the displayed ones and hands out the space column by column, through an
 * interface that hides the grid.
 */
#include "lists/selection/ElargissementColonne.h"

#include "lists/grid/KorvaListe.h"

#include <algorithm>
#include <limits>

KT_DEFINIR_CLASSE(TTableElargissementsColonnes, TObject)

namespace {

class TColonnesGrille : public IColonnesElargissables {
public:
    explicit TColonnesGrille(TKorvaListe& AListe) : FListe(AListe) {}
    bool EstColonneAffichee(const String& ANom) override {
        return FListe.EstColonneVisibleParNom(ANom);
    }
    int32_t GetLargeurColonneParNom(const String& ANom) override {
        return FListe.LargeurColonneParNom(ANom);
    }
    void SetLargeurColonneParNom(const String& ANom, int32_t ALargeur) override {
        FListe.SetLargeurColonneParNom(ANom, ALargeur);
    }

private:
    TKorvaListe& FListe;
};

} // namespace

TTableElargissementsColonnes::TTableElargissementsColonnes() {
    Clear();
}

void TTableElargissementsColonnes::Clear() {
    FCount = 0;
    FColonnes.clear();
    FColonnes.shrink_to_fit();
}

void TTableElargissementsColonnes::DefinirElargissement(const String& ANomColonne,
                                                        int32_t ACoefficient, int32_t AMaximum) {
    // A zero coefficient earns no share and would be a zero divisor in the priority below.
    if (ACoefficient == 0) return;
    TypeElargissementColonne e;
    e.Nom = ANomColonne;
    e.Coeff = ACoefficient;
    e.Maximum = AMaximum;
    // The space per unit of coefficient at which the column reaches its maximum; a maximum of 0
    // means no limit and sorts last.
    e.Priorite = AMaximum == 0 ? std::numeric_limits<double>::infinity()
                               : double(AMaximum) / double(ACoefficient);
    // Grows five entries at a time, so FCount, not the vector's size, tells how many are filled.
    if (size_t(FCount) >= FColonnes.size()) FColonnes.resize(FColonnes.size() + 5);
    FColonnes[size_t(FCount)] = std::move(e);
    ++FCount;
}

int32_t TTableElargissementsColonnes::Elargir(TKorvaListe* AListe, int32_t AEspaceDisponible) {
    if (AListe == nullptr) return 0;
    TColonnesGrille colonnes(*AListe);
    return Elargir(colonnes, AEspaceDisponible);
}

int32_t TTableElargissementsColonnes::Elargir(IColonnesElargissables& AColonnes,
                                              int32_t AEspaceDisponible) {
    if (FCount == 0) return 0;
    int64_t somme = 0;
    bool avecMaximum = false;
    for (int32_t i = 0; i < FCount; ++i) {
        const TypeElargissementColonne& e = FColonnes[size_t(i)];
        if (!AColonnes.EstColonneAffichee(e.Nom)) continue;
        somme += e.Coeff;
        if (e.Maximum != 0) avecMaximum = true;
    }
    if (somme == 0) return 0;
    if (avecMaximum) {
        // Drops the spare entries, which the sort would otherwise mix with the filled ones.
        FColonnes.resize(size_t(FCount));
        // Columns that reach their maximum soonest go first, so that what they refuse passes to
        // the others. With 100 pixels, coefficients 1 and 1 and a maximum of 20 on one, that one
        // takes 20 and the other 80.
        std::stable_sort(FColonnes.begin(), FColonnes.end(),
                         [](const TypeElargissementColonne& A, const TypeElargissementColonne& B) {
                             return A.Priorite < B.Priorite;
                         });
    }
    int64_t reste = AEspaceDisponible;
    for (int32_t i = 0; i < FCount; ++i) {
        const TypeElargissementColonne& e = FColonnes[size_t(i)];
        if (!AColonnes.EstColonneAffichee(e.Nom)) continue;
        // Negative coefficients can bring the sum to 0 before the last column: the columns
        // left then get nothing.
        int64_t part = somme == 0 ? 0 : reste * e.Coeff / somme;
        if (e.Maximum != 0 && part > e.Maximum) part = e.Maximum;
        AColonnes.SetLargeurColonneParNom(e.Nom,
                                          int32_t(AColonnes.GetLargeurColonneParNom(e.Nom) + part));
        reste -= part;
        somme -= e.Coeff;
    }
    // Less than the space offered when every displayed column stops at its maximum.
    return int32_t(AEspaceDisponible - reste);
}
