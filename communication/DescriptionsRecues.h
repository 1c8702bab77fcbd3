#pragma once
// Descriptions received from a peer. The calling side lays its frames out from the
// description the offering side sent, so each one is checked against the description our
// own declaration of its interface gives.

#include "communication/InfoServiceInvocable.h"
#include "platform/rtl/ChainesRessource.h"

extern const TChaineRessource RS_DescriptionRecueDifferente_SS; // service name, what differs

namespace DescriptionsRecues {

// Refuses (Exception RS_DescriptionRecueDifferente_SS) a description received from a peer
// that differs in anything a call frame or the wire depends on from the local one, built
// from the local declaration: GUID, method count, names, TaillePile, OffsetInterface,
// MasqueSse, AvecValeurRetour, each parameter's name, offset, modes, serialiser class,
// size, alignment, managed and float answers, positions, sub-parameters recursively,
// element counts, and the couplings.
void VerifierDescriptionRecue(IInfoServiceInvocable* ARecue, IInfoServiceInvocable* ALocale);

// A description received from a peer, read through the format and refused
// (VerifierDescriptionRecue) when it differs from the one our own declaration of its
// interface gives: frames of ours are laid out from it. A service we do not declare is kept
// as read, since nothing of ours calls it.
Ref<IInfoServiceInvocable> LireDescriptionRecue(IFormatter* AFormateur,
                                                TypeClasseFormatSerialisation AFormat);

} // namespace DescriptionsRecues
