#include "communication/I_Interlocuteur.h"

KT_DEFINIR_EXCEPTION_SERIALISABLE(EInterruptionAttenteReponse, EExceptionSerialisable)

void I_Interlocuteur::Initialiser() {
    EExceptionSerialisable::DeclarerMetaInfoClasse(EInterruptionAttenteReponse::ClassInfo());
}

KT_CHAINE_RESSOURCE(RS_InterlocuteurNonTrouve, u"Interlocuteur non trouvé.");

Exception* I_Interlocuteur::ErreurInterlocuteurNonTrouve() {
    return new Exception(String(RS_InterlocuteurNonTrouve));
}

Ref<IInterlocuteur> I_Interlocuteur::ChercherInterlocuteurDeRole(IInterlocuteur* AInterlocuteur,
                                                                 int32_t ARoles) {
    if (!AInterlocuteur) return nullptr;
    for (const Ref<IInterlocuteur>& x : AInterlocuteur->GetInterlocuteursConnectes())
        if (x && (x->GetRoles() & ARoles) != 0) return x;
    return nullptr;
}
