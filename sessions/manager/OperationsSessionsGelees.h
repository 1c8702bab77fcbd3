#pragma once
// The user-sessions manager's frozen-session operations: freezing at the end of a closing,
// thawing, lookup by token digest and purge (defined here, declared with the manager).

#include "platform/rtl/ChainesRessource.h"

extern const TChaineRessource RS_RaisonDegelSession; // "Dégel de la session"
