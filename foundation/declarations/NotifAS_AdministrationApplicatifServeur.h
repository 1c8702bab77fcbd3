/*
 * Declares a one-method interface that hands over a name and a description as strings by value,
 * then registers that method and its parameter names, in the same order, through
 * KT_INFOS_INTERFACE.
 */
#pragma once
// The notification a server application sends when its labels change.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

class INotifieurCSAdministrationApplicatifServeur : public virtual IInterface {
    KT_INTERFACE(INotifieurCSAdministrationApplicatifServeur,
                 "{8CFD7C80-73CF-43DB-AEF4-5FA976B79266}")
public:
    virtual void SurChangementsLibelles(String ANom, String ADescriptif) = 0;
};
KT_INFOS_INTERFACE(INotifieurCSAdministrationApplicatifServeur, IInterface,
                   KT_METHODE(SurChangementsLibelles, ANom, ADescriptif))
