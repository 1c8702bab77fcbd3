#pragma once
// Deferred treatments: work decided now and run later from the main loop, one at a time,
// each when it says it is ready (after the current message, once an input has ended or the
// open dialogs are closed).

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Composants.h"

#include <cstdint>
#include <functional>

class Exception;
class TMenu;
class TMenuItem;

// The answers of EtatExecution.
enum : int32_t {
    eeExecuter = 0,   // run now
    eePasEncore = 1,  // not yet: stays queued
    eeAbandonner = 2, // dropped without running
};

class ITraitementDiffere : public virtual IInterface {
    KT_INTERFACE(ITraitementDiffere, "{043B3F62-9AA6-446E-8362-72AB4B7D15EB}")
public:
    virtual String GetNom() = 0;
    // Does the work; whether it went through.
    virtual bool Executer() = 0;
    // eeExecuter, eePasEncore or eeAbandonner; ATermine: the application is terminating.
    virtual int32_t EtatExecution(bool ATermine) = 0;
    // A failure while asking for the state (AEnExecution false) or while running; True
    // accepts it.
    virtual bool GererException(bool AEnExecution, const Exception& E) = 0;
    virtual void Reserve() = 0;
    // True lets other deferred treatments run while this one runs.
    virtual bool AutoriserReentrance() = 0;
};

class TTraitementDiffere : public TObjetInterfacable, public virtual ITraitementDiffere {
    KT_CLASSE(TTraitementDiffere, TObjetInterfacable)
public:
    explicit TTraitementDiffere(String ANom = String());

    String GetNom() override { return FNom; }
    bool Executer() override = 0;
    // Dropped once the application terminates, else run at once.
    int32_t EtatExecution(bool ATermine) override { return ATermine ? eeAbandonner : eeExecuter; }
    bool GererException(bool, const Exception&) override { return false; }
    // Kept for the order of the operations; does nothing.
    void Reserve() override {}
    bool AutoriserReentrance() override { return false; }

protected:
    String FNom;
};

using TCallbackDiffere = std::function<void()>;

class IGestionTraitementDiffere : public virtual IInterface {
    KT_INTERFACE(IGestionTraitementDiffere, "{E8540033-B8D2-47A6-96C8-0DF357408A50}")
public:
    // Every item of the menu, depth first, under its component name.
    virtual void RecenserMenu(TMenu* AMenu) = 0;
    // Raises "Doublons non autorisés" when the name is already registered.
    virtual void RecenserElementMenu(TMenuItem* AElement) = 0;
    // ABouclePrincipale: the queue run only by the main loop itself, else the idle queue
    // (also run inside modal windows and waits).
    virtual bool AjouterNotifyEvent(TNotifyEvent AEvenement, TObject* ASender, bool ALibererSender,
                                    bool ABouclePrincipale) = 0;
    // False when the item is not registered, has no click event or is disabled. ASender
    // null: the item itself. AImmediat: clicked now (False when the click raises).
    virtual bool ExecuterMenu(const String& ANomElement, TObject* ASender, bool AImmediat,
                              bool ABouclePrincipale) = 0;
    virtual bool AjouterTraitement(ITraitementDiffere* ATraitement, bool ABouclePrincipale) = 0;
    virtual bool AjouterCallback(TCallbackDiffere ACallback, bool ABouclePrincipale) = 0;
    // A queue is not empty.
    virtual bool TraitementsEnAttente() = 0;
    // A queued treatment has that exact name.
    virtual bool TraitementEnAttente(const String& ANom) = 0;
    // Leaves the services registry, then empties both queues.
    virtual void Arreter() = 0;
};
