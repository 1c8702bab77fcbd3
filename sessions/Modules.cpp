/*
 * Lists the session units with their initialisation functions in one constant table and hands it
 * out as a span; nothing is run here.
 */
#include "sessions/Modules.h"

#include "sessions/annexes/GestionDonneesAnnexesPreferencesLinguistiques.h"
#include "sessions/annexes/GestionDonneesAnnexesSession.h"
#include "sessions/identities/ExceptionsServiceASAuthentification.h"
#include "sessions/session/ExceptionDeconnexionClient.h"
#include "sessions/session/I_SessionUtilisateur.h"

namespace {
// The first entry carries a name only, with both pointers null, so code walking the table must
// test a pointer before calling it.
constexpr plateforme::TModule kModules[] = {
    {"Sessions", nullptr, nullptr},
    {"I_SessionUtilisateur", &I_SessionUtilisateur::Initialiser, nullptr},
    {"ExceptionDeconnexionClient", &ExceptionDeconnexionClient::Initialiser, nullptr},
    {"ExceptionsServiceASAuthentification", &ExceptionsServiceASAuthentification::Initialiser,
     nullptr},
    {"GestionDonneesAnnexesPreferencesLinguistiques",
     &GestionDonneesAnnexesPreferencesLinguistiques::Initialiser, nullptr},
    {"GestionDonneesAnnexesSession", &GestionDonneesAnnexesSession::Initialiser, nullptr},
};
} // namespace

// The span refers to static storage, so it stays valid after the return.
std::span<const plateforme::TModule> ModulesSessions() {
    return kModules;
}
