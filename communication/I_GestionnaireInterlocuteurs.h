#pragma once
// The process-wide directory of published interlocutors, found by role. A role is a bit of
// an interlocutor's roles word, with no meaning here; no two published interlocutors share one.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class IInterlocuteur;

// "Deux interlocuteurs partageant le même rôle ne peuvent pas être publiés simultanément."
extern const TChaineRessource RS_RoleDejaPublie;

class IGestionnaireInterlocuteurs : public virtual IInterface {
    KT_INTERFACE(IGestionnaireInterlocuteurs, "{6AAF7AC2-78F7-4884-A0F7-A18F86661A73}")
public:
    // Raises an Exception with RS_RoleDejaPublie, publishing nothing, when a published one
    // shares a role bit with it.
    virtual void PublierInterlocuteur(IInterlocuteur* AInterlocuteur) = 0;
    // The first published (in publication order) sharing a bit with ARoles; null when none.
    virtual Ref<IInterlocuteur> GetInterlocuteurPublie(int32_t ARoles) = 0;
    // Withdraws every one, then releases each (Liberer), in publication order.
    virtual void DepublierInterlocuteurs() = 0;
};

namespace I_GestionnaireInterlocuteurs {

// The manager registered in the process's extensions; false and null when none is.
bool GetGestionnaireInterlocuteurs(Ref<IGestionnaireInterlocuteurs>& AGestionnaire);

} // namespace I_GestionnaireInterlocuteurs
