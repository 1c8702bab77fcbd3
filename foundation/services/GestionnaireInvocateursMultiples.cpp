#include "foundation/services/GestionnaireInvocateursMultiples.h"

KT_DEFINIR_CLASSE(TGestionnaireInvocateursMultiples, TObject)

void TInvocateurMultipleBase::TraiterExceptionAbonne() const {
    if (FGestionExceptions == geiAbandonner) throw;
}

TGestionnaireInvocateursMultiples::TGestionnaireInvocateursMultiples(
    TypeGestionExceptionsInvocateur AGestionExceptions)
    : FGestionExceptions(AGestionExceptions) {}

TGestionnaireInvocateursMultiples::~TGestionnaireInvocateursMultiples() = default;

TInvocateurMultipleBase&
TGestionnaireInvocateursMultiples::GetInvocateurNonType(const void* ACle,
                                                        TFabriqueInvocateur AFabrique) {
    std::lock_guard verrou(FVerrou);
    std::unique_ptr<TInvocateurMultipleBase>& invocateur = FInvocateurs[ACle];
    if (!invocateur) invocateur = AFabrique(FGestionExceptions);
    return *invocateur;
}

TInvocateurMultipleBase*
TGestionnaireInvocateursMultiples::TrouverInvocateurNonType(const void* ACle) const {
    std::lock_guard verrou(FVerrou);
    auto it = FInvocateurs.find(ACle);
    return it == FInvocateurs.end() ? nullptr : it->second.get();
}
