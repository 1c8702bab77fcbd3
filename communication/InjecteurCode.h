#pragma once
// The owner of the generated implementations that interface hubs hand out as their
// interfaces (platform/rtl/InterfacesGenerees.h stands in for code injected at run time).
// An implementation whose hub is gone is not freed at once: its calls raise
// RS_AccesVTableLiberee, and it is kept 10 minutes for the next hub of the same interface,
// so that a reference that outlived its hub meets that error rather than freed memory for
// as long as the implementation is not reused.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Objets.h"

#include <cstdint>
#include <vector>

namespace plateforme {
class TImplementationGeneree;
struct TDeclarationInterface;
} // namespace plateforme

// "Tentative d'accès à du code dynamique libéré."
extern const TChaineRessource RS_AccesVTableLiberee;

// A generated implementation handed back, and the tick count after which it may be freed.
struct TypeTableauARecycler {
    plateforme::TImplementationGeneree* Tableau = nullptr;
    const plateforme::TDeclarationInterface* Declaration = nullptr;
    int64_t TickcountMax = 0;
};

class TInjecteurCode : public TObject {
    KT_CLASSE(TInjecteurCode, TObject)
public:
    static constexpr int64_t kDelaiRecyclage = 600000; // ms

    using THorloge = uint64_t (*)();
    // AHorloge: the tick count in milliseconds (KtTickCount's when none).
    explicit TInjecteurCode(THorloge AHorloge = nullptr);
    // Frees every implementation still kept.
    ~TInjecteurCode() override;
    TInjecteurCode(const TInjecteurCode&) = delete;
    TInjecteurCode& operator=(const TInjecteurCode&) = delete;

    // An implementation of the declared interface, whose calls raise until its hub gives it
    // its relay: the first kept one of that interface, whatever its age, else a new one.
    // Then the expired ones are freed.
    plateforme::TImplementationGeneree*
    AllouerMemoire(const plateforme::TDeclarationInterface& ADeclaration);
    // Takes back an implementation of the declared interface: the expired ones are freed,
    // then it is kept until now + 10 minutes, its calls raising RS_AccesVTableLiberee.
    void LibererMemoire(plateforme::TImplementationGeneree* ATableau,
                        const plateforme::TDeclarationInterface& ADeclaration);

    const std::vector<TypeTableauARecycler>& TableauxARecycler() const {
        return FTableauxARecycler;
    }

private:
    int64_t Maintenant() const;
    void LibererTableauxExpires();

    THorloge FHorloge;
    std::vector<TypeTableauARecycler> FTableauxARecycler;
};

// The one injector that hubs use. Not synchronised: hubs are made and freed on the thread
// that owns their proxies or invokers.
class TSingletonInjecteurCode : public TClasseFinalisable {
    KT_CLASSE_FINALISABLE(TSingletonInjecteurCode)
public:
    // Makes the shared injector on first use (finalised early).
    static plateforme::TImplementationGeneree*
    AllouerMemoire(const plateforme::TDeclarationInterface& ADeclaration);
    // Without a shared injector (after the finalisation) the implementation is freed now.
    static void LibererMemoire(plateforme::TImplementationGeneree* ATableau,
                               const plateforme::TDeclarationInterface& ADeclaration);
    // The shared injector, null before the first allocation and after the finalisation.
    static TInjecteurCode* Injecteur();
};
