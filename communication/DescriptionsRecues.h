#pragma once
// Descriptions received from a peer. The calling side lays its frames out from the
// description the offering side sent, so each one is checked against the description our
// own declaration of its interface gives, method by method for the methods we know: a
// newer peer's appended methods are ignored, a difference in a known one refuses that
// service alone.

#include "communication/InfoServiceInvocable.h"
#include "platform/rtl/ChainesRessource.h"

extern const TChaineRessource RS_DescriptionRecueDifferente_SS; // service name, what differs

namespace DescriptionsRecues {

// Refuses (Exception RS_DescriptionRecueDifferente_SS) a received description that lacks a
// method of the local one, built from the local declaration, or differs from it in a
// method the local one has, in anything a call frame or the wire depends on: GUID, the
// options of the service and of each method (OptionsServicesDeclarees.h), names,
// TaillePile, OffsetInterface, MasqueSse, AvecValeurRetour, each parameter's name, offset,
// modes, serialiser class, size, alignment, managed and float answers, positions,
// sub-parameters recursively, element counts, and the couplings. Methods the received one
// has beyond the local ones are not looked at. A callback's description that matches gets
// our declared options for all its methods, since our side receives its calls.
void VerifierDescriptionRecue(IInfoServiceInvocable* ARecue, IInfoServiceInvocable* ALocale);

// A description read through the format. When our declaration of its interface gives a
// description it does not match, ARefus receives the refusal's message (empty otherwise);
// one that matches gets our declared options, also for the methods ours lack, so that a
// call never goes with options of the peer's choosing;
// a service we do not declare is kept as read, since nothing of ours calls it. A
// description that can't be read raises the reading's error; so does one past what a
// description may make us hold (BudgetDescriptions.h), before more is made of it.
Ref<IInfoServiceInvocable>
LireDescriptionRecue(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat, String& ARefus);

} // namespace DescriptionsRecues
