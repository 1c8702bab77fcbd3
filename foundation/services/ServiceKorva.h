#pragma once
// The application services registry: main-thread work (screen refreshes, queues, the end
// of background work, file watching, scheduled tasks) registered under a trigger and a
// priority, run by the message loop when idle or before it sleeps, or by a console wait.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <vector>

class TThread;

extern const TChaineRessource RS_ArretApplication; // "Arrêt de l'application en cours..."

enum TypeDeclenchementServiceKorva : uint8_t {
    dsiBouclePrincApp = 0,
    dsiIdle = 1,
};

enum TypePrioriteServiceKorva : uint8_t {
    psiEnPremier = 0,
    psiIndifferent = 1,
    psiEnDernier = 2,
};

class IServiceKorva : public virtual IInterface {
    KT_INTERFACE(IServiceKorva, "{1C4FC6CA-13B2-43DA-896D-A8534D13CB79}")
public:
    virtual bool EstActif() = 0;
    virtual void SetActif(bool AActif) = 0;
    // One run; True when done with nothing pending, False to be called again at once.
    virtual bool Executer() = 0;
    // True when the service may run now; a True answer is matched by Sortir.
    virtual bool Entrer() = 0;
    virtual void Sortir() = 0;
};

class TServicesApplication : public TClasseFinalisable {
    KT_CLASSE_FINALISABLE(TServicesApplication)
public:
    // Set by the graphical application while its message loop exists; until then the
    // requests for the main-loop trigger go to the idle trigger.
    static bool BouclePrincipaleActive;

    // True when the service was not registered before. Raises "Arrêt de l'application en
    // cours..." once the trigger is stopping.
    static bool Ajouter(IServiceKorva* AService, TypeDeclenchementServiceKorva ADeclenchement,
                        TypePrioriteServiceKorva APriorite, bool AActiverService);
    static bool Enlever(IServiceKorva* AService);
    // One turn of the trigger; True when every service that ran said it was done.
    static bool Invoquer(TypeDeclenchementServiceKorva ADeclenchement);
    static void Arreter(TypeDeclenchementServiceKorva ADeclenchement);
    static bool GetArretEnCours(TypeDeclenchementServiceKorva ADeclenchement);
};

// A service that never runs inside itself: a nested turn skips it.
class TServiceKorvaNonReentrant : public TObjetInterfacable, public virtual IServiceKorva {
    KT_CLASSE(TServiceKorvaNonReentrant, TObjetInterfacable)
public:
    explicit TServiceKorvaNonReentrant(bool ALibererAZero);

    bool EstActif() override { return FActif; }
    void SetActif(bool AActif) override { FActif = AActif; }
    bool Executer() override = 0;
    bool Entrer() override;
    void Sortir() override { --FCompteurEntrees; }

private:
    bool FActif = false;
    int32_t FCompteurEntrees = 0;
};

// --- scheduled tasks ---------------------------------------------------------------------

class ITachePlanifieeMin : public virtual IInterface {
    KT_INTERFACE(ITachePlanifieeMin, "{A2E56D21-0192-4793-B357-58230ADDFFC4}")
public:
    // Runs the task's work when it is due; True when it ran. The services ignore the answer.
    virtual bool TraiterSiEchue() = 0;
};

class IServiceTachesPlanifiees : public virtual IServiceKorva {
    KT_INTERFACE(IServiceTachesPlanifiees, "{B3FFF876-E5D9-4C67-AA59-A0776049C605}")
public:
    virtual void AjouterTache(ITachePlanifieeMin* ATache) = 0;
    virtual void EnleverTache(ITachePlanifieeMin* ATache) = 0;
};

class TServiceTachesPlanifiees : public TServiceKorvaNonReentrant,
                                 public virtual IServiceTachesPlanifiees {
    KT_CLASSE(TServiceTachesPlanifiees, TServiceKorvaNonReentrant)
public:
    TServiceTachesPlanifiees();

    bool Executer() override;
    void AjouterTache(ITachePlanifieeMin* ATache) override;
    void EnleverTache(ITachePlanifieeMin* ATache) override;

private:
    std::vector<Ref<ITachePlanifieeMin>> FTaches;
};

class TServicesTachesPlanifiees : public TObject {
    KT_CLASSE(TServicesTachesPlanifiees, TObject)
public:
    TServicesTachesPlanifiees();
    ~TServicesTachesPlanifiees() override;

    void Ajouter(ITachePlanifieeMin* ATache, TypeDeclenchementServiceKorva ADeclenchement);
    void Enlever(ITachePlanifieeMin* ATache, TypeDeclenchementServiceKorva ADeclenchement);

private:
    Ref<IServiceTachesPlanifiees> FServices[2];
};

class TSingletonTachesPlanifiees : public TClasseFinalisable {
    KT_CLASSE_FINALISABLE(TSingletonTachesPlanifiees)
public:
    static void Ajouter(ITachePlanifieeMin* ATache, TypeDeclenchementServiceKorva ADeclenchement);
    static void Enlever(ITachePlanifieeMin* ATache, TypeDeclenchementServiceKorva ADeclenchement);
};

// --- end of a blocking task done on a secondary thread -------------------------------------

// A descendant creates its worker (suspended, then started), stores it in FTravailleur and
// calls AjouterAuxServicesApplication; once the worker has finished its body, an idle turn
// hands the completion back to the main thread.
class TServiceTraitementLongBloquantThreadSecondaire : public TObjetInterfacable,
                                                       public virtual IServiceKorva {
    KT_CLASSE(TServiceTraitementLongBloquantThreadSecondaire, TObjetInterfacable)
public:
    explicit TServiceTraitementLongBloquantThreadSecondaire(bool ALibererAZero = true);
    ~TServiceTraitementLongBloquantThreadSecondaire() override;

    void AjouterAuxServicesApplication();

    bool EstActif() override { return FTravailleur != nullptr; }
    void SetActif(bool AActif) override;
    bool Executer() override;
    bool Entrer() override;
    void Sortir() override { --FCompteurEntrees; }

protected:
    // Completion work, on the main thread.
    virtual void TraitementTermine() = 0;
    virtual void ApresTraitementTermine() {}

    TThread* FTravailleur = nullptr; // owned

private:
    void DetruireTravailleur();

    int32_t FCompteurEntrees = 0;
};
