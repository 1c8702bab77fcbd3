#pragma once
// In-process scheduled tasks: a piece of work run at a start date and then every period, or
// once, on the main thread, either by a class-library timer of the task's own or by the
// application's scheduled-task services (polled from the main loop or from idle time).

#include "foundation/services/ServiceKorva.h"
#include "platform/rtl/DateHeure.h"

class Exception;
class TTimer;
class TDelegueTachePlanifieeMin;

class ITachePlanifiee : public virtual ITachePlanifieeMin {
    KT_INTERFACE(ITachePlanifiee, "{F1DF3CB4-DF40-464E-8101-F9A0A39EEBBA}")
public:
    virtual TDateTime GetDateDebut() = 0;
    virtual void SetDateDebut(TDateTime ADateDebut) = 0;
    virtual bool GetActif() = 0;
    virtual void SetActif(bool AActif) = 0;
    virtual bool GetExecutionImmediate() = 0;
    virtual void SetExecutionImmediate(bool AExecutionImmediate) = 0;
    virtual bool GetExecutionUnique() = 0;
    virtual void SetExecutionUnique(bool AExecutionUnique) = 0;
    virtual TDateTime GetPeriode() = 0;
    virtual void SetPeriode(TDateTime APeriode) = 0;
    virtual void Executer() = 0;
};

// A descendant supplies Executer. Dates are local date values; a period of 0 runs once.
class TTachePlanifiee : public TObjetInterfacable, public virtual ITachePlanifiee {
    KT_CLASSE(TTachePlanifiee, TObjetInterfacable)
public:
    TTachePlanifiee(bool AParServicesApplication, bool ALibererAZero,
                    TypeDeclenchementServiceKorva ADeclenchement);
    ~TTachePlanifiee() override;

    // Runs the work when it is due; True when it ran.
    bool TraiterSiEchue() override;

    TDateTime GetDateDebut() override { return FDateDebut; }
    void SetDateDebut(TDateTime ADateDebut) override;
    bool GetActif() override { return FActif; }
    void SetActif(bool AActif) override;
    bool GetExecutionImmediate() override { return FExecutionImmediate; }
    void SetExecutionImmediate(bool AExecutionImmediate) override;
    bool GetExecutionUnique() override { return FExecutionUnique; }
    void SetExecutionUnique(bool AExecutionUnique) override;
    TDateTime GetPeriode() override { return FPeriode; }
    void SetPeriode(TDateTime APeriode) override { FPeriode = APeriode; }
    void Executer() override = 0;

    TDateTime ProchaineExecution() const { return FProchaineExecution; }
    // The task's own timer, or nullptr when the services drive it.
    TTimer* Timer() const { return FTimer; }

protected:
    // An exception of Executer; nothing here.
    virtual void SurErreur(Exception& AErreur);
    // The current local date value; a test gives its own clock.
    virtual TDateTime Maintenant();
    // Sets the task's own timer for the next due date.
    void Armer();

private:
    TypeDeclenchementServiceKorva FDeclenchement;
    Ref<ITachePlanifieeMin> FDelegue; // a TDelegueTachePlanifieeMin
    TDateTime FDateDebut = 0;
    TDateTime FProchaineExecution = 0;
    bool FActif = false;
    bool FExecutionImmediate = false;
    bool FExecutionUnique = false;
    TDateTime FPeriode = 0;
    TTimer* FTimer = nullptr; // owned
    bool FParServicesApplication;
};

// What the services registry holds for a task it drives: it runs the task's TraiterSiEchue
// through a plain pointer, so that the registry never keeps the task itself alive.
class TDelegueTachePlanifieeMin : public TObjetInterfacable, public virtual ITachePlanifieeMin {
    KT_CLASSE(TDelegueTachePlanifieeMin, TObjetInterfacable)
public:
    explicit TDelegueTachePlanifieeMin(TTachePlanifiee* ATache);
    bool TraiterSiEchue() override;
    // The task is going: later runs do nothing.
    void Detacher() { FTache = nullptr; }

private:
    TTachePlanifiee* FTache;
};
