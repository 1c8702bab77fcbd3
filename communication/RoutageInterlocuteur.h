#pragma once
// The routes of an interlocutor's routing table and the announcements of connected or
// disconnected interlocutors that fill it, with their payload as it crosses a channel.

#include "communication/I_Interlocuteur.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <vector>

// "Les informations de routage ont un format incorrect"
extern const TChaineRessource RS_InformationsRoutageIncorrectes;
// "Le canal de communication utilisé précédemment n'est pas encore fermé. Veuillez retenter
// de vous connecter ultérieurement."
extern const TChaineRessource RS_CanalPrecedentNonFerme;

// One node crossed by an itinerary: a channel (its description) or an interlocutor.
struct TypeInfoEtapeItineraire {
    Ref<IRefJsonObject> InfoProtection_; // a channel's description; null for an interlocutor
    bool EstInterlocuteur = false;
    TGUID IDInterlocuteur;             // the interlocutor of an interlocutor step
    Ref<IInterlocuteur> Interlocuteur; // filled on demand, never transmitted

    static TypeInfoEtapeItineraire CreerPourInterlocuteur(IInterlocuteur* AInterlocuteur);
    static TypeInfoEtapeItineraire CreerPourIntermediaire(IIntermediaire* AIntermediaire);
};
using TypeItineraire = std::vector<TypeInfoEtapeItineraire>;

// A route: the value of the routing table, keyed by the GUID under which the target is reached.
struct TypeInfoRoutageInterlocuteur {
    Ref<IInterlocuteur> Cible;
    TGUID IdIsolation;
    Ref<IIntermediaire> Intermediaire; // null for the interlocutor's own route
    TypeItineraire InfoItineraire;
    bool InfoItineraireProvisoire = false;
};

// A connected interlocutor as passed between interlocutors of one process.
struct TypeInfoInterlocuteurConnecte {
    TGUID Identifiant;
    Ref<IInterlocuteur> Cible;
    TGUID IdIsolation;
    TypeItineraire InfoItineraire;
    bool InfoItineraireProvisoire = false;
};
using TypeTableauInterlocuteursConnectes = std::vector<TypeInfoInterlocuteurConnecte>;

// The same as it crosses a channel.
struct TypeInfoInterlocuteurConnectePortable {
    TGUID Identifiant;
    TGUID IdCible;
    TGUID IdInterlocuteurOrig;
    TGUID IdInterlocuteurDeclarant;
    int32_t Roles = 0;
    Ref<IRefJsonObject> InfoProtection;
    TGUID IdIsolation;
    TypeItineraire InfoItineraire;

    // From the entry's target; the itinerary is left empty when the entry is provisional.
    static TypeInfoInterlocuteurConnectePortable Creer(const TypeInfoInterlocuteurConnecte& AInfo);
};

// The payload of announcements (kinds 0x1 and 0x2).
struct TypeInfoInterlocuteursConnectesPortableEtDeclarant {
    static constexpr int32_t VersionFormat = 2;

    TGUID IdInterlocuteurDeclarant;
    std::vector<TypeInfoInterlocuteurConnectePortable> InfoConnectes;

    TBytes Serialiser() const;
    // Raises "Les informations de routage ont un format incorrect" for another version or a
    // count of entries (or of steps) that cannot fit in the bytes left, EReadError "Erreur de
    // lecture du flux" for a payload that ends early, and refuses bytes left after the entries.
    static TypeInfoInterlocuteursConnectesPortableEtDeclarant Deserialiser(const TBytes& AOctets);
};

namespace RoutageInterlocuteur {

// Message flags of what the routing sends.
constexpr uint32_t DrapeauxAnnonceConnexion = 0x521;
constexpr uint32_t DrapeauxAnnonceDeconnexion = 0x122;
constexpr uint32_t DrapeauxSondeRoute = 0x4100;
constexpr uint32_t GenreAnnonceConnexion = 0x1;
constexpr uint32_t GenreAnnonceDeconnexion = 0x2;
constexpr uint32_t GenreSondeRoute = 0x4000;

// The smallest entry and step on the wire: what a count read is checked against.
constexpr uint64_t TailleMinimaleEntree = 4 * 16 + 4 + 4 + 16 + 4;
constexpr uint64_t TailleMinimaleEtape = 4 + 1;

} // namespace RoutageInterlocuteur
