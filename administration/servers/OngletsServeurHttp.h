#pragma once
// The tabs of an administered HTTP server, in their order, each with its caption, help topic
// and screen instantiator: the choice of the data server is always there; the publication,
// delegation and security settings are disabled while the data-server connection is off or
// being made; the remote administration exists only for a server on this machine.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <functional>
#include <memory>

class IAttente;
class IGestionCacheImages;
class IMonsieurFiche;
class TCollectionAffichage;
class TEntiteAdministrable;
class TSessionClientsHttp;

extern const TChaineRessource RS_OngletChoixServeur;             // "Choix du serveur"
extern const TChaineRessource RS_OngletParametresPublication;    // "Paramètres de publication"
extern const TChaineRessource RS_OngletDeleguerAuthentification; // "Déléguer l'authentification"
extern const TChaineRessource RS_OngletParametresSecurite;       // "Paramètres de sécurité"
extern const TChaineRessource RS_OngletMiseAJour;                // "Mise à jour automatique"
extern const TChaineRessource RS_OngletJournalOperations;        // "Journal des opérations"
extern const TChaineRessource RS_OngletAdministrationADistance;  // "Administration à distance"

namespace OngletsServeurHttp {

// What the screens are given, as the console application hands it to the entity.
struct TypeServicesEcrans {
    IAttente* Attente = nullptr;
    IMonsieurFiche* MonsieurFiche = nullptr;
    IGestionCacheImages* GestionCacheImages = nullptr;
    TSessionClientsHttp* ParametreJournal = nullptr;
};

// A new collection of the tabs of AEntite. AEtatConnexionServeurDonnees answers the
// entity's data-server connection state when the tabs update.
std::unique_ptr<TCollectionAffichage> Creer(TEntiteAdministrable* AEntite, bool AEstLocal,
                                            const TypeServicesEcrans& AServices,
                                            std::function<uint8_t()> AEtatConnexionServeurDonnees);

} // namespace OngletsServeurHttp
