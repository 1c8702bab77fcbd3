#pragma once
// An operation's result shown to the user in a message box.

#include "platform/rtl/Chaines.h"

#include <cstdint>

class IResultat;

// The result's text on one line with its details, in a box with Close alone (kind
// information for an error, untitled information otherwise); the box's answer. With
// AIgnorerAnnulation, a cancelled result shows nothing and gives 1. AImmediat shows the box
// at once rather than in the queue; AAjusterLargeur fits the box to the text. No result
// shows nothing and gives 0.
int32_t AfficherResultat(IResultat* AResultat, const String& ATitre, bool AIgnorerAnnulation,
                         bool AImmediat, bool AAjusterLargeur);
