/*
 * Keeps released interface implementations for a delay before deleting them, so that a late call
 * through one raises an exception instead of reaching freed memory. A release switches the
 * implementation to a relay that refuses calls and queues it with a deadline; an allocation for
 * the same declaration takes it back from the queue, or creates a new one. The singleton functions
 * forward to one shared injector, created at the first allocation and destroyed at finalisation.
 */
#include "communication/InjecteurCode.h"

#include "foundation/system/KtTickCount.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InterfacesGenerees.h"

KT_CHAINE_RESSOURCE(RS_AccesVTableLiberee, u"Tentative d'accès à du code dynamique libéré.");

KT_DEFINIR_CLASSE(TInjecteurCode, TObject)
KT_DEFINIR_CLASSE_FINALISABLE(TSingletonInjecteurCode)

namespace {

// The relay of an implementation without hub: every call, IInterface's included, raises.
class TRelaisLibere final : public plateforme::TRelaisAppels {
public:
    const plateforme::TDispositionMethode& DispositionMethode(int32_t) override { Refuser(); }
    int32_t Executer(int32_t, uint8_t*) override { Refuser(); }

private:
    // Being noreturn, it lets both overrides end without producing a result.
    [[noreturn]] static void Refuser() { throw Exception(RS_AccesVTableLiberee); }
};

TRelaisLibere gRelaisLibere;

TInjecteurCode* gInjecteur = nullptr;

uint64_t TickCountSysteme() {
    return KtTickCount::TickCount();
}

} // namespace

// --- TInjecteurCode ---------------------------------------------------------------------

TInjecteurCode::TInjecteurCode(THorloge AHorloge)
    : FHorloge(AHorloge != nullptr ? AHorloge : &TickCountSysteme) {}

TInjecteurCode::~TInjecteurCode() {
    for (const TypeTableauARecycler& t : FTableauxARecycler)
        delete t.Tableau;
}

int64_t TInjecteurCode::Maintenant() const {
    return static_cast<int64_t>(FHorloge());
}

plateforme::TImplementationGeneree*
TInjecteurCode::AllouerMemoire(const plateforme::TDeclarationInterface& ADeclaration) {
    // Declarations are matched by address, and the oldest entry wins. The search precedes the
    // purge, so a matching entry past its deadline is still reused. Either way the result carries
    // the refusing relay until the caller sets another.
    plateforme::TImplementationGeneree* tableau = nullptr;
    for (auto it = FTableauxARecycler.begin(); it != FTableauxARecycler.end(); ++it) {
        if (it->Declaration == &ADeclaration) {
            tableau = it->Tableau;
            FTableauxARecycler.erase(it);
            break;
        }
    }
    LibererTableauxExpires();
    if (tableau == nullptr) tableau = ADeclaration.Creer(&gRelaisLibere);
    return tableau;
}

void TInjecteurCode::LibererMemoire(plateforme::TImplementationGeneree* ATableau,
                                    const plateforme::TDeclarationInterface& ADeclaration) {
    if (ATableau == nullptr) return;
    // The relay changes before queuing, so calls are refused during the whole wait.
    ATableau->SetRelais(&gRelaisLibere);
    LibererTableauxExpires();
    FTableauxARecycler.push_back({ATableau, &ADeclaration, Maintenant() + kDelaiRecyclage});
}

void TInjecteurCode::LibererTableauxExpires() {
    const int64_t maintenant = Maintenant();
    // Going backwards, an erase shifts only entries already examined.
    for (size_t i = FTableauxARecycler.size(); i-- > 0;) {
        // Strict: a deadline of 5000 survives at tick 5000 and goes at 5001.
        if (FTableauxARecycler[i].TickcountMax < maintenant) {
            delete FTableauxARecycler[i].Tableau;
            FTableauxARecycler.erase(FTableauxARecycler.begin() + static_cast<ptrdiff_t>(i));
        }
    }
}

// --- TSingletonInjecteurCode ------------------------------------------------------------

plateforme::TImplementationGeneree*
TSingletonInjecteurCode::AllouerMemoire(const plateforme::TDeclarationInterface& ADeclaration) {
    if (gInjecteur == nullptr) {
        gInjecteur = Creer<TInjecteurCode>();
        RecenserFinalisation(&ClasseFinalisable, cfFinalisationPrecoce);
    }
    return gInjecteur->AllouerMemoire(ADeclaration);
}

void TSingletonInjecteurCode::LibererMemoire(
    plateforme::TImplementationGeneree* ATableau,
    const plateforme::TDeclarationInterface& ADeclaration) {
    // Without an injector, as after finalisation, there is no queue, so deletion is immediate.
    if (gInjecteur != nullptr)
        gInjecteur->LibererMemoire(ATableau, ADeclaration);
    else
        delete ATableau;
}

TInjecteurCode* TSingletonInjecteurCode::Injecteur() {
    return gInjecteur;
}

void TSingletonInjecteurCode::Finaliser() {
    FreeAndNil(gInjecteur);
}
