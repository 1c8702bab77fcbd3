#pragma once
// What the server bar's actions and the tabs of an HTTP server show, from the server's state
// alone: the data-server connection state, each action's caption, enabled and visible state,
// what a click on an action does, and which tabs the connection state disables. The entity's
// events apply these answers; keeping them apart lets the whole table be checked.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>

extern const TChaineRessource RS_SeConnecter;               // "Se connecter"
extern const TChaineRessource RS_InterrompreConnexion;      // "Interrompre"
extern const TChaineRessource RS_SeDeconnecter;             // "Se déconnecter"
extern const TChaineRessource RS_Publier;                   // "Publier"
extern const TChaineRessource RS_ArreterPublication;        // "Arrêter la publication"
extern const TChaineRessource RS_InstallerServiceWindows_S; // "Installer le service Windows de %s"
extern const TChaineRessource RS_DemarrerServiceWindows_S;  // "Démarrer le service Windows de %s"
extern const TChaineRessource RS_ArreterServiceWindows_S;   // "Arrêter le service Windows de %s"
extern const TChaineRessource
    RS_ChoisirServeurAvantConnexion; // "Vous devez choisir un serveur avant de vous connecter."

// The data-server connection states (byte 2 of the server's state record).
constexpr uint8_t ECSD_Indetermine = 0;
constexpr uint8_t ECSD_NonConnecte = 1;
constexpr uint8_t ECSD_EnConnexion = 2;
constexpr uint8_t ECSD_Connecte = 3;

// The three service flags of the state record (bytes 4 to 6).
struct TypeDrapeauxService {
    bool Actif = false;
    bool BaseChargee = false;
    bool Publie = false;

    bool EnService() const { return Actif && BaseChargee && Publie; }
};

struct TypeEtatAction {
    String Libelle;
    bool Actif = false;
    bool Visible = true;
};

namespace EtatsActionsServeurHttp {

// From what the connection manager last read: 0 while the server is not connected or the
// manager has read nothing; 3 active and connected; 2 active and not connected, or not active
// and reconnecting; 1 otherwise.
uint8_t EtatConnexionServeurDonnees(bool AServeurConnecte, bool AInfosLues, bool AActif,
                                    bool AConnecte, bool AReconnexionAutomatique);

// The data-server connection action.
TypeEtatAction ActionConnexion(uint8_t AEtatConnexion, const TypeDrapeauxService& AService);
// The publish action.
TypeEtatAction ActionPublication(uint8_t AEtatConnexion, const TypeDrapeauxService& AService);
// The stop-application action: shown for a local server that is in communication and runs by
// itself (its Windows service is not running), enabled while the server's own interlocutor is
// there. Its caption is the application's, set elsewhere: left empty here.
TypeEtatAction ActionArretApplication(bool ALocal, bool AEnCommunication,
                                      bool AServiceWindowsDemarre, bool AInterlocuteurServeur);
// The caption of the Windows-service action of genre 0 install, 1 start, 2 stop, with the
// server application's name; empty for another genre.
String LibelleActionServiceWindows(uint8_t AGenre, const String& ANomApplication);
// The Windows-service action by the Windows-service state (0 remote, 1 not installed, 2
// installed): hidden for a remote server; a running service can be stopped while the server
// does not publish, or always when the server says so.
TypeEtatAction ActionServiceWindows(uint8_t AEtatServiceWindows, bool AServiceDemarre,
                                    bool AEnCommunication, bool AArretToujoursPossible,
                                    bool APublie, const String& ANomApplication);

// What a click on the connection action does.
enum class TypeExecutionConnexion : uint8_t { Rien, Basculer, ChoisirServeur };
// AServeurChoisi: the manager has a data-server address and says it is ready.
TypeExecutionConnexion ExecutionConnexion(uint8_t AEtatConnexion, bool AServeurChoisi,
                                          const TypeDrapeauxService& AService);
enum class TypeExecutionPublication : uint8_t { Rien, Publier, Depublier };
TypeExecutionPublication ExecutionPublication(uint8_t AEtatConnexion,
                                              const TypeDrapeauxService& AService);
enum class TypeExecutionServiceWindows : uint8_t { Rien, Installer, Demarrer, Arreter };
TypeExecutionServiceWindows ExecutionServiceWindows(uint8_t AEtatServiceWindows,
                                                    bool AServiceDemarre);

// Whether the tabs that need the data server (publication, delegation, security settings) are
// enabled: not while the connection is being made or is off.
bool OngletsServeurDonneesActifs(uint8_t AEtatConnexion);

} // namespace EtatsActionsServeurHttp
