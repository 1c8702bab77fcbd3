#pragma once
// Periodic refresh at idle time: screens and administered entities subscribe instead of
// each keeping a timer; the service refreshes them when the main loop goes idle, at most
// once per period, and on demand.

#include "foundation/services/ServiceKorva.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IActualisable : public virtual IInterface {
    KT_INTERFACE(IActualisable, "{4A9C3747-3532-4017-B1C4-A976183B9E78}")
public:
    virtual void Actualiser() = 0;
};

// Milliseconds of the process's monotonic clock.
using THorlogeActualisation = std::function<int64_t()>;
// Whether the focused control is a combo box with its list dropped down.
using TTestListeDeroulee = std::function<bool()>;

class TServiceKorvaActualisation : public TObjetInterfacable, public virtual IServiceKorva {
    KT_CLASSE(TServiceKorvaActualisation, TObjetInterfacable)
public:
    // Registered for the idle trigger, inactive. AHorloge null: the tick count.
    explicit TServiceKorvaActualisation(int32_t APeriodeSecondes,
                                        THorlogeActualisation AHorloge = nullptr);
    ~TServiceKorvaActualisation() override;

    // Once per list: a subscriber already there is not added again.
    void Abonner(IActualisable* AActualisable, bool AComplete);
    void Desabonner(IActualisable* AActualisable, bool AComplete);
    // One pass: the full list when ATous, then the every-pass list. Nothing while a dropped
    // list is under the focus; EAbort ends the pass over its list, other failures are
    // ignored.
    void Actualiser(bool ATous);
    // Frees both lists, deactivates the service and leaves the registry.
    void Finaliser();
    // Finaliser, then frees the object now or when its last reference goes.
    void Liberer();

    bool EstActif() override { return FActif; }
    // A change makes the next idle step refresh at once.
    void SetActif(bool AActif) override;
    // A full pass when the period is due; always True.
    bool Executer() override;
    bool Entrer() override;
    void Sortir() override { --FEntrees; }

    // The class library's combo boxes say here whether their list is dropped under the
    // focus (none can be until they do).
    static void EnregistrerListeDerouleeOuverte(TTestListeDeroulee ATest);

private:
    using TListe = std::vector<Ref<IActualisable>>;

    void ActualiserListe(const TListe& AListe);

    bool FActif = false;
    int32_t FEntrees = 0;
    int64_t FPeriode;
    int64_t FProchaineActualisation = 0;
    std::unique_ptr<TListe> FListeComplete;
    std::unique_ptr<TListe> FListeChaquePassage;
    THorlogeActualisation FHorloge;
};
