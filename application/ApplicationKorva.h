#pragma once
// The application object: registers the base services under their GUIDs, runs its three
// phases in order with one failure hook each, and takes the services down again. Every
// mode of the executable is one object of a class derived from it, created and executed on
// the main thread, one per process.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Objets.h"

#include <initializer_list>

class IInformationApplication;
class IContexteExecution;
class TDictionnaireExtensions;
class TGestionIcu;

class TApplicationKorva : public TObject {
    KT_CLASSE(TApplicationKorva, TObject)
public:
    // Computes the API restrictions, registers the application information (when given),
    // then, only with it, the execution context, then the folder overrides. A failure
    // takes down what was registered, as the destructor does.
    TApplicationKorva(IInformationApplication* AInformationApplication,
                      IContexteExecution* AContexteExecution, bool AOrdreStrictSuppressions);
    // Removes the constructor's services, then finalises the early-finalised singletons
    // (the extension registry among them).
    ~TApplicationKorva() override;

    // Initialiser, Executer, Finaliser; each failure (an Exception) goes to its hook, a
    // failed initialisation skips the run, the finalisation always runs. A hook runs
    // outside the protection of its phase: what it raises reaches the caller, after the
    // finalisation.
    void Execute();

    // Forwarded to the registry: a null extension is ignored, a GUID already registered
    // raises "Doublons non autorisés", an absent GUID is not an error on removal.
    void AjouterExtension(const TGUID& AIID, IInterface* AExtension);
    void AjouterExtensions(std::initializer_list<TGUID> AIIDs, IInterface* AExtension);
    void SupprimerExtension(const TGUID& AIID);
    // The extension registered under the GUID of I; absent and not allowed: "Extension
    // non recensée %s".
    template <class I>
    Ref<I> Get(bool AAutoriserNil = false) const {
        return Ref<I>::Adopter(
            static_cast<I*>(GetNonType(GuidDeTypeInterface<I>(), AAutoriserNil)));
    }

    // The virtual operations below keep this declaration order: derived modes override
    // them by position, and the windowed variants add theirs after TitreAide.
protected:
    // Names the main thread, registers ICU, the global events, the special folders (unless
    // a mode registered its own), the list of parameter files and the duration tools.
    virtual void Initialiser();
    virtual void Executer() = 0;
    // Takes the services of Initialiser down in reverse order; the closing notification is
    // fired while ICU still exists.
    virtual void Finaliser();
    virtual void EchecInitialisation(TClass AClasse, const String& AMessage) = 0;
    virtual void EchecExecution(TClass AClasse, const String& AMessage) = 0;
    virtual void EchecFinalisation(TClass AClasse, const String& AMessage) = 0;

public:
    virtual void AfficherAide(const String& AIdentifiant);
    virtual String TitreAide(const String& AIdentifiant);

protected:
    TDictionnaireExtensions* FDictionnaireExtensions; // not owned

private:
    void* GetNonType(const TGUID& AIID, bool AAutoriserNil) const;
    void FinaliserProtege();
    void RetirerServicesConstruction();
    void RetirerGestionIcu();

    // The ICU manager is not freed by its last release: the object that made it frees it.
    TGestionIcu* FGestionIcu = nullptr;
};
