#pragma once
// The console lock: what is locked, the inactivity countdown that locks it, its toggle
// button and the subscribers told of each change.

#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/PtrMethode.h"

#include <cstdint>

class TWinControl;
template <class T>
class IInvocateurMultiple;

// AVerrou: the state becomes locked.
KT_TYPE_PTR_METHODE(TEvenementNotificationChangementVerrouillageIU, void(bool AVerrou))

class IVerrouillageAdministrationAuthentification : public virtual IInterface {
    KT_INTERFACE(IVerrouillageAdministrationAuthentification,
                 "{93865882-AA0F-4021-8D62-758556098E53}")
public:
    virtual bool EstVerrouille() = 0;
    // ChangerVerrouillage when the state differs.
    virtual void DefinirVerrouillage(bool AVerrouille) = 0;
    // Locks everything and stops the countdown.
    virtual void VerrouillerTout() = 0;
    // The current target only; the countdown runs while something stays unlocked.
    virtual void ChangerVerrouillage(bool AVerrouille) = 0;
    virtual int32_t GetDelaiVerrouillage() = 0;
    // Saves the delay (seconds), then starts the countdown again.
    virtual void SetDelaiVerrouillage(int32_t ASecondes) = 0;
    virtual void ActiverControleActivite(bool AActif) = 0;
    virtual TDateTime GetEcheanceVerrouillage() = 0;
    // AControle: a TKtFlatBoutonImage, made the lock's toggle.
    virtual void AttacherBouton(TWinControl* AControle) = 0;
    // Down while unlocked, up while locked.
    virtual void ActualiserBouton(TWinControl* AControle) = 0;
    virtual Ref<IInvocateurMultiple<TEvenementNotificationChangementVerrouillageIU>>
    GetNotificateur() = 0;
};
