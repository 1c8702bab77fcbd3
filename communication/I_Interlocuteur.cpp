#include "communication/I_Interlocuteur.h"

KT_DEFINIR_EXCEPTION_SERIALISABLE(EInterruptionAttenteReponse, EExceptionSerialisable)

void I_Interlocuteur::Initialiser() {
    EExceptionSerialisable::DeclarerMetaInfoClasse(EInterruptionAttenteReponse::ClassInfo());
}

void IIntermediaire::EnvoyerMessage(IIntermediaire* ASource, const TGUID& AIdSource,
                                    const TGUID& AIdCible, int32_t AIdEchange,
                                    uint32_t AAutorisations, TTamponEnvoi ADonnees) {
    TraiterMessageRecu(ASource, AIdSource, AIdCible, AIdEchange, AAutorisations,
                       std::move(ADonnees).Extraire());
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
