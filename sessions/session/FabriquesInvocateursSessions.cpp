#include "sessions/session/FabriquesInvocateursSessions.h"

namespace {

template <class I>
Ref<IInvocateurMultiple<I>> CreerInvocateur(TypeGestionExceptionInvocationMultiple AGestion,
                                            TPileInvocationsMultiples* APile, bool ALibererPile) {
    TInvocateurMultiple::Preparer<I>();
    return TInvocateurMultiple::Vue<I>(
        TInvocateurMultiple::CreerPourTypeInfo(TypeInfo<Ref<I>>(), AGestion, APile, ALibererPile)
            .Get());
}

} // namespace

Ref<IInvocateurMultiple<INotifSession>> FabriquesInvocateursSessions::CreerInvocateurNotifSession(
    TypeGestionExceptionInvocationMultiple AGestionException, TPileInvocationsMultiples* APile,
    bool ALibererPile) {
    return CreerInvocateur<INotifSession>(AGestionException, APile, ALibererPile);
}

Ref<IInvocateurMultiple<INotifImpactSessionsUtilisateur>>
FabriquesInvocateursSessions::CreerInvocateurNotifImpactSessions(
    TypeGestionExceptionInvocationMultiple AGestionException, TPileInvocationsMultiples* APile,
    bool ALibererPile) {
    return CreerInvocateur<INotifImpactSessionsUtilisateur>(AGestionException, APile, ALibererPile);
}
