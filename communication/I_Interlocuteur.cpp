/*
 * Gives the node and interlocutor interfaces their default bodies, plus a few helpers for errors
 * and role lookup. The message and request variants that may take the caller's bytes fall back on
 * the plain methods taking constant bytes, so a node overrides them only to save a copy.
 */
#include "communication/I_Interlocuteur.h"

#include <algorithm>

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

IInterlocuteur* IIntermediaire::CommeInterlocuteur() {
    // The node holds itself: the pointer outlives the reference dropped here.
    return Interroger<IInterlocuteur>(static_cast<IInterface*>(this)).Get();
}

void IIntermediaire::TraiterMessageRecuAPrendre(IIntermediaire* ASource, const TGUID& AIdSource,
                                                const TGUID& AIdCible, int32_t AIdEchange,
                                                uint32_t AAutorisations, TBytes& ADonnees) {
    // Nothing is taken here: the array is passed on as constant and stays filled for the caller.
    TraiterMessageRecu(ASource, AIdSource, AIdCible, AIdEchange, AAutorisations, ADonnees);
}

void IInterlocuteur::TraiterRequeteAvecReserve(const TGUID& AIdSource, const TGUID& AIdCible,
                                               int32_t AIdEchange, uint32_t AAutorisations,
                                               const TGUID& AGuidService, int32_t AIndiceMethode,
                                               TBytes& ARequete, size_t AReserve,
                                               const TBytes& ADonneesAnnexes) {
    // Clamped so that the start never passes the end: a reserve of 64 in 100 bytes leaves 36 bytes
    // of parameters, and in 40 bytes leaves none.
    const auto debut = static_cast<std::ptrdiff_t>(std::min(AReserve, ARequete.size()));
    const TBytes parametres(ARequete.begin() + debut, ARequete.end());
    TraiterRequete(AIdSource, AIdCible, AIdEchange, AAutorisations, AGuidService, AIndiceMethode,
                   parametres, ADonneesAnnexes);
}

KT_CHAINE_RESSOURCE(RS_InterlocuteurNonTrouve, u"Interlocuteur non trouvé.");

Exception* I_Interlocuteur::ErreurInterlocuteurNonTrouve() {
    return new Exception(String(RS_InterlocuteurNonTrouve));
}

Ref<IInterlocuteur> I_Interlocuteur::ChercherInterlocuteurDeRole(IInterlocuteur* AInterlocuteur,
                                                                 int32_t ARoles) {
    if (!AInterlocuteur) return nullptr;
    // One common bit is enough: roles 6 match ARoles 4, while ARoles 0 matches nothing. The
    // returned Ref is a reference of its own, so it outlives the list walked here.
    for (const Ref<IInterlocuteur>& x : AInterlocuteur->GetInterlocuteursConnectes())
        if (x && (x->GetRoles() & ARoles) != 0) return x;
    return nullptr;
}
