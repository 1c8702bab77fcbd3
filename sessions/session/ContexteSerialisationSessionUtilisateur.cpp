/*
 * Stores a sessions manager in a serialisation context under a fixed name, and finds it again from
 * any context by that same name.
 */
#include "sessions/session/ContexteSerialisationSessionUtilisateur.h"

KT_DEFINIR_CLASSE(TContexteSerialisationSessionUtilisateur, TContexteSerialisation)

TContexteSerialisationSessionUtilisateur::TContexteSerialisationSessionUtilisateur(
    IInterface* AGestionSessions)
    : TContexteSerialisation(nullptr) {
    if (AGestionSessions != nullptr)
        SetInterface(kNomContexteGestionSessionsUtilisateurs, AGestionSessions);
}

Ref<IInterface>
TContexteSerialisationSessionUtilisateur::GestionSessions(IContexteSerialisation* AContexte) {
    // Starts null, so a null context simply gives a null manager.
    Ref<IInterface> gestion;
    if (AContexte != nullptr)
        AContexte->TryGetInterface(kNomContexteGestionSessionsUtilisateurs, gestion);
    return gestion;
}
