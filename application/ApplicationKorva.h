#pragma once
// The application object: registers the base services under their GUIDs, runs its three
// phases in order with one failure hook each, and takes the services down again.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Objets.h"

class IInformationApplication;
class IContexteExecution;
class TDictionnaireExtensions;

class TApplicationKorva : public TObject {
    KT_CLASSE(TApplicationKorva, TObject)
public:
    // Registers the application information (when given), then the execution context.
    TApplicationKorva(IInformationApplication* AInformationApplication,
                      IContexteExecution* AContexteExecution, bool AOrdreStrictSuppressions);
    ~TApplicationKorva() override;

    // Initialiser, Executer, Finaliser; each failure (an Exception) goes to its hook, a
    // failed initialisation skips the run, the finalisation always runs. A hook runs
    // outside the protection of its phase.
    void Execute();

    void AjouterExtension(const TGUID& AIID, IInterface* AExtension);
    void SupprimerExtension(const TGUID& AIID);
    template <class I>
    Ref<I> Get(bool AAutoriserNil = false) const {
        return Ref<I>::Adopter(
            static_cast<I*>(GetNonType(GuidDeTypeInterface<I>(), AAutoriserNil)));
    }

protected:
    // Runs the start-up procedure, registers the special folders (unless a mode
    // registered its own) and the list of parameter files.
    virtual void Initialiser();
    virtual void Executer() = 0;
    virtual void Finaliser();
    virtual void EchecInitialisation(TClass AClasse, const String& AMessage) = 0;
    virtual void EchecExecution(TClass AClasse, const String& AMessage) = 0;
    virtual void EchecFinalisation(TClass AClasse, const String& AMessage) = 0;

    TDictionnaireExtensions* FDictionnaireExtensions; // not owned

private:
    void* GetNonType(const TGUID& AIID, bool AAutoriserNil) const;
    void FinaliserProtege();

    bool FInformationEnregistree = false;
    bool FContexteEnregistre = false;
};
