#pragma once
// An interlocutor's routing table and what it does with it: the routes that announcements,
// withdrawals and links add and remove, their propagation to the other nodes, the processing
// of received announcements and probes, the connected set and the image GUIDs with their
// notifications, and itineraries. The interlocutor owns one and forwards its routing
// operations to it; everything else of the interlocutor is reached through IInterlocuteur
// or through the hooks below.

#include "communication/RoutageInterlocuteur.h"
#include "communication/TamponEnvoi.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

class TTableRoutageInterlocuteur {
public:
    // What the table needs of its interlocutor beyond IInterlocuteur.
    struct TypeHote {
        IInterlocuteur* Interlocuteur = nullptr; // the owner, not counted
        bool AvecIsolation = false;
        TGUID IdIsolation;
        // A portable interlocutor for an announced entry: roles, identity JSON, isolation
        // GUID, origin and declarant GUIDs; the owner's connector and format.
        std::function<Ref<IInterlocuteur>(const TypeInfoInterlocuteurConnectePortable& AEntree,
                                          const TGUID& AIdIsolation, const TGUID& AIdDeclarant)>
            CreerPortable;
        // Hands a message over to an intermediary with the owner as source; when not set,
        // the intermediary's EnvoyerMessage is called with the owner as source.
        std::function<void(IIntermediaire* AIntermediaire, const TGUID& AIdSource,
                           const TGUID& AIdCible, uint32_t AIdEchange, uint32_t AAutorisations,
                           TTamponEnvoi ADonnees)>
            Transmettre;
        // Deletes the blocks that have expired or whose source is no longer routed.
        std::function<void()> PurgerBlocages;
    };

    explicit TTableRoutageInterlocuteur(TypeHote AHote);
    ~TTableRoutageInterlocuteur();
    TTableRoutageInterlocuteur(const TTableRoutageInterlocuteur&) = delete;
    TTableRoutageInterlocuteur& operator=(const TTableRoutageInterlocuteur&) = delete;

    // --- the table ---
    bool EstVide() const { return FRoutes.empty(); }
    // Null when AId has no route.
    const TypeInfoRoutageInterlocuteur* Chercher(const TGUID& AId) const;
    // Activation: the owner's route under its own GUID (no intermediary, no itinerary).
    void EntrerRoutePropre();
    // Deactivation, after the routes were withdrawn: the table, the connected set and its
    // notified copy emptied.
    void Vider();
    // Whether some route goes through AIntermediaire (a message's source is accepted from a
    // node only when that node routes it: see RouteParIntermediaire).
    bool RouteParIntermediaire(const TGUID& AId, IIntermediaire* AIntermediaire) const;

    // --- operations of IInterlocuteur ---
    TypeTableauInterlocuteursConnectes ListerInterlocuteursConnectes(IIntermediaire* AIntermediaire,
                                                                     bool AAjouterEtape);
    void AjouterInterlocuteursConnectes(const TypeTableauInterlocuteursConnectes& AConnectes,
                                        IIntermediaire* ASource, bool ARefuserDoublons);
    void RetirerInterlocuteursConnectes(const TypeTableauInterlocuteursConnectes& AConnectes,
                                        IIntermediaire* ASource);
    TypeItineraire GetItineraire(const TGUID& AId);
    std::vector<Ref<IInterlocuteur>> GetInterlocuteursConnectes() const;
    std::vector<TGUID> GetIdentifiantsImage() const;

    // --- channels ---
    // A channel opens: the routes that it may learn, sent through it.
    void AnnoncerInterlocuteursConnectes(IIntermediaire* AIntermediaire);
    // Messages handed over by ASource (the dispatcher's kinds 0x1, 0x2 and 0x4000).
    void TraiterAnnonceConnexion(const TBytes& ADonnees, IIntermediaire* ASource);
    void TraiterAnnonceDeconnexion(const TBytes& ADonnees, IIntermediaire* ASource);
    void TraiterSondeRoute(const TGUID& AIdSource, const TGUID& AIdCible, IIntermediaire* ASource);

private:
    struct TypeRestriction;
    using TypeRestrictions = std::vector<TypeRestriction>;

    TypeRestrictions CalculerRestrictions(IIntermediaire* ASaufSource) const;
    bool PasseRestriction(const TypeRestriction& ARestriction, const TGUID& AIdIsolation) const;
    void Reconstruire();
    void Notifier();
    // An announcement from the owner to every node, handed to AIntermediaire.
    void EnvoyerAnnonce(IIntermediaire* AIntermediaire, uint32_t AAutorisations,
                        const std::vector<TypeInfoInterlocuteurConnectePortable>& AEntrees);
    std::vector<TypeInfoInterlocuteurConnectePortable>
    Portables(const TypeTableauInterlocuteursConnectes& AConnectes) const;
    TGUID IdPropre() const;
    void Transmettre(IIntermediaire* AIntermediaire, const TGUID& AIdSource, const TGUID& AIdCible,
                     uint32_t AAutorisations, TTamponEnvoi ADonnees);

    TypeHote FHote;
    std::map<TGUID, TypeInfoRoutageInterlocuteur> FRoutes;
    // The last routes found (a call looks its peer up several times per message): nodes of
    // FRoutes, forgotten whenever a route is erased.
    using TypeEntreeRoute = std::pair<const TGUID, TypeInfoRoutageInterlocuteur>;
    mutable const TypeEntreeRoute* FRoutesRecentes[2] = {nullptr, nullptr};
    mutable uint8_t FProchaineRecente = 0;
    void OublierRoutesRecentes() { FRoutesRecentes[0] = FRoutesRecentes[1] = nullptr; }
    // Sorted by reference; each with the copy last notified.
    std::vector<Ref<IInterlocuteur>> FConnectes, FConnectesNotifies;
    std::vector<TGUID> FImages, FImagesNotifies;
};

namespace TableRoutageInterlocuteur {

// Links two active interlocutors of one process: each learns what the other reaches. When
// the second half fails the first is undone and the failure goes on.
void LierInterlocuteurs(IInterlocuteur* A, IInterlocuteur* B);

} // namespace TableRoutageInterlocuteur
