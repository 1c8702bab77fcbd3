/*
 * Keeps the published interlocutors in a list and finds them by role, a role being a bit in an
 * integer mask. Publishing refuses any overlap with the roles already present, which lets a
 * look-up stop at the first match. Withdrawing empties the list before shutting its members down,
 * and the destructor does the same.
 */
#include "communication/GestionnaireInterlocuteurs.h"

#include "communication/I_Interlocuteur.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/ChainesRessource.h"

#include <utility>

KT_CHAINE_RESSOURCE(
    RS_RoleDejaPublie,
    u"Deux interlocuteurs partageant le même rôle ne peuvent pas être publiés simultanément.");

KT_DEFINIR_CLASSE(TGestionnaireInterlocuteurs, TObjetInterfacable, IGestionnaireInterlocuteurs)

TGestionnaireInterlocuteurs::TGestionnaireInterlocuteurs() : TObjetInterfacable(true) {}

TGestionnaireInterlocuteurs::~TGestionnaireInterlocuteurs() {
    DepublierInterlocuteurs();
}

void TGestionnaireInterlocuteurs::PublierInterlocuteur(IInterlocuteur* AInterlocuteur) {
    if (AInterlocuteur == nullptr) return;
    // One shared bit is enough to refuse: roles 6 and 3 share bit 2, while 4 and 3 can coexist.
    // The refusal comes before the list is changed.
    const int32_t roles = AInterlocuteur->GetRoles();
    for (const Ref<IInterlocuteur>& publie : FInterlocuteurs)
        if ((publie->GetRoles() & roles) != 0) throw Exception(RS_RoleDejaPublie);
    FInterlocuteurs.push_back(AInterlocuteur);
}

// A mask with several bits gives the earliest published match; a mask of 0 matches nothing and
// gives null.
Ref<IInterlocuteur> TGestionnaireInterlocuteurs::GetInterlocuteurPublie(int32_t ARoles) {
    for (const Ref<IInterlocuteur>& publie : FInterlocuteurs)
        if ((publie->GetRoles() & ARoles) != 0) return publie;
    return nullptr;
}

void TGestionnaireInterlocuteurs::DepublierInterlocuteurs() {
    // Emptied first: a look-up made while they shut down finds nothing.
    const std::vector<Ref<IInterlocuteur>> publies = std::exchange(FInterlocuteurs, {});
    for (const Ref<IInterlocuteur>& publie : publies)
        publie->Liberer();
}

bool I_GestionnaireInterlocuteurs::GetGestionnaireInterlocuteurs(
    Ref<IGestionnaireInterlocuteurs>& AGestionnaire) {
    AGestionnaire = nullptr;
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(AGestionnaire) &&
           AGestionnaire;
}
