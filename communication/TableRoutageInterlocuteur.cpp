#include "communication/TableRoutageInterlocuteur.h"

#include "communication/I_Interlocuteur.h"
#include "communication/MessagesInterlocuteur.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

// What an intermediary may be told: everything, or the entries of its isolation GUIDs.
struct TTableRoutageInterlocuteur::TypeRestriction {
    Ref<IIntermediaire> Intermediaire;
    bool SansRestriction = false;
    std::vector<TGUID> IdsIsolation;
};

namespace {

bool PlusPetit(const Ref<IInterlocuteur>& A, const Ref<IInterlocuteur>& B) {
    return std::less<IInterlocuteur*>()(A.Get(), B.Get());
}

// The values of ATous that are not in AAutres (both sorted).
template <class T, class Comparer>
std::vector<T> Difference(const std::vector<T>& ATous, const std::vector<T>& AAutres,
                          Comparer AComparer) {
    std::vector<T> resultat;
    std::set_difference(ATous.begin(), ATous.end(), AAutres.begin(), AAutres.end(),
                        std::back_inserter(resultat), AComparer);
    return resultat;
}

} // namespace

TTableRoutageInterlocuteur::TTableRoutageInterlocuteur(TypeHote AHote) : FHote(std::move(AHote)) {}

TTableRoutageInterlocuteur::~TTableRoutageInterlocuteur() = default;

TGUID TTableRoutageInterlocuteur::IdPropre() const {
    return FHote.Interlocuteur->GetIdentifiant();
}

void TTableRoutageInterlocuteur::Transmettre(IIntermediaire* AIntermediaire, const TGUID& AIdSource,
                                             const TGUID& AIdCible, uint32_t AAutorisations,
                                             TTamponEnvoi ADonnees) {
    if (FHote.Transmettre)
        FHote.Transmettre(AIntermediaire, AIdSource, AIdCible, 0, AAutorisations,
                          std::move(ADonnees));
    else
        AIntermediaire->EnvoyerMessage(FHote.Interlocuteur, AIdSource, AIdCible, 0, AAutorisations,
                                       std::move(ADonnees));
}

namespace {

// Equality as two words, cheaper than the field-by-field comparison.
bool MemeGuid(const TGUID& A, const TGUID& B) {
    uint64_t a[2], b[2];
    std::memcpy(a, &A, sizeof(a));
    std::memcpy(b, &B, sizeof(b));
    return ((a[0] ^ b[0]) | (a[1] ^ b[1])) == 0;
}

} // namespace

const TypeInfoRoutageInterlocuteur* TTableRoutageInterlocuteur::Chercher(const TGUID& AId) const {
    for (const TypeEntreeRoute* recente : FRoutesRecentes)
        if (recente != nullptr && MemeGuid(recente->first, AId)) return &recente->second;
    const auto it = FRoutes.find(AId);
    if (it == FRoutes.end()) return nullptr;
    FRoutesRecentes[FProchaineRecente] = &*it;
    FProchaineRecente ^= 1;
    return &it->second;
}

void TTableRoutageInterlocuteur::EntrerRoutePropre() {
    TypeInfoRoutageInterlocuteur route;
    route.Cible = FHote.Interlocuteur;
    route.IdIsolation = FHote.IdIsolation;
    FRoutes[IdPropre()] = std::move(route);
    Reconstruire();
}

void TTableRoutageInterlocuteur::Vider() {
    OublierRoutesRecentes();
    FRoutes.clear();
    FConnectes.clear();
    FConnectesNotifies.clear();
    FImages.clear();
}

bool TTableRoutageInterlocuteur::RouteParIntermediaire(const TGUID& AId,
                                                       IIntermediaire* AIntermediaire) const {
    const TypeInfoRoutageInterlocuteur* route = Chercher(AId);
    return route != nullptr && route->Intermediaire.Get() == AIntermediaire;
}

// --- restrictions --------------------------------------------------------------------------

TTableRoutageInterlocuteur::TypeRestrictions
TTableRoutageInterlocuteur::CalculerRestrictions(IIntermediaire* ASaufSource) const {
    TypeRestrictions restrictions;
    for (const auto& paire : FRoutes) {
        // Not a structured binding: a lambda below captures the route.
        const auto& route = paire.second;
        if (!route.Intermediaire || route.Intermediaire.Get() == ASaufSource) continue;
        auto it =
            std::find_if(restrictions.begin(), restrictions.end(), [&](const TypeRestriction& r) {
                return r.Intermediaire.Get() == route.Intermediaire.Get();
            });
        if (it == restrictions.end()) {
            restrictions.push_back({route.Intermediaire, !FHote.AvecIsolation, {}});
            it = std::prev(restrictions.end());
        }
        if (it->SansRestriction) continue;
        if (route.IdIsolation.EstVide())
            it->SansRestriction = true;
        else if (std::find(it->IdsIsolation.begin(), it->IdsIsolation.end(), route.IdIsolation) ==
                 it->IdsIsolation.end())
            it->IdsIsolation.push_back(route.IdIsolation);
    }
    return restrictions;
}

bool TTableRoutageInterlocuteur::PasseRestriction(const TypeRestriction& ARestriction,
                                                  const TGUID& AIdIsolation) const {
    return ARestriction.SansRestriction || AIdIsolation.EstVide() ||
           AIdIsolation == FHote.IdIsolation ||
           std::find(ARestriction.IdsIsolation.begin(), ARestriction.IdsIsolation.end(),
                     AIdIsolation) != ARestriction.IdsIsolation.end();
}

// --- connected set, image GUIDs and their notifications -------------------------------------

void TTableRoutageInterlocuteur::Reconstruire() {
    IInterlocuteur* soi = FHote.Interlocuteur;
    const TGUID idPropre = IdPropre();
    FConnectes.clear();
    FImages.clear();
    for (const auto& [cle, route] : FRoutes) {
        if (route.Cible.Get() == soi) {
            if (cle != idPropre) FImages.push_back(cle); // the map keeps them sorted
        } else if (route.Cible) {
            FConnectes.push_back(route.Cible);
        }
    }
    std::sort(FConnectes.begin(), FConnectes.end(), PlusPetit);
    FConnectes.erase(std::unique(FConnectes.begin(), FConnectes.end()), FConnectes.end());
}

void TTableRoutageInterlocuteur::Notifier() {
    IInterlocuteur* soi = FHote.Interlocuteur;
    // The copies are stored before anyone hears, so a change made by a subscriber is
    // compared with what this call notified.
    const auto partis = Difference(FConnectesNotifies, FConnectes, PlusPetit);
    const auto venus = Difference(FConnectes, FConnectesNotifies, PlusPetit);
    FConnectesNotifies = FConnectes;
    for (const Ref<IInterlocuteur>& x : partis)
        x->GetAbonnes()->Invocateur()->SurDeconnexion(soi);
    for (const Ref<IInterlocuteur>& x : venus)
        x->GetAbonnes()->Invocateur()->SurConnexion(soi);

    const auto imagesParties = Difference(FImagesNotifies, FImages, std::less<TGUID>());
    const auto imagesVenues = Difference(FImages, FImagesNotifies, std::less<TGUID>());
    FImagesNotifies = FImages;
    if (imagesParties.empty() && imagesVenues.empty()) return;
    Ref<IInvocateurMultiple<IAbonneInterlocuteur>> abonnes = soi->GetAbonnes();
    for (const TGUID& id : imagesParties)
        abonnes->Invocateur()->SurSuppressionIdentifiantImage(id);
    for (const TGUID& id : imagesVenues)
        abonnes->Invocateur()->SurAjoutIdentifiantImage(id);
}

std::vector<Ref<IInterlocuteur>> TTableRoutageInterlocuteur::GetInterlocuteursConnectes() const {
    return FConnectes;
}

std::vector<TGUID> TTableRoutageInterlocuteur::GetIdentifiantsImage() const {
    return FImages;
}

// --- announcements sent --------------------------------------------------------------------

std::vector<TypeInfoInterlocuteurConnectePortable>
TTableRoutageInterlocuteur::Portables(const TypeTableauInterlocuteursConnectes& AConnectes) const {
    std::vector<TypeInfoInterlocuteurConnectePortable> portables;
    portables.reserve(AConnectes.size());
    for (const TypeInfoInterlocuteurConnecte& connecte : AConnectes)
        portables.push_back(TypeInfoInterlocuteurConnectePortable::Creer(connecte));
    return portables;
}

void TTableRoutageInterlocuteur::EnvoyerAnnonce(
    IIntermediaire* AIntermediaire, uint32_t AAutorisations,
    const std::vector<TypeInfoInterlocuteurConnectePortable>& AEntrees) {
    TypeInfoInterlocuteursConnectesPortableEtDeclarant annonce;
    annonce.IdInterlocuteurDeclarant = IdPropre();
    annonce.InfoConnectes = AEntrees;
    Transmettre(AIntermediaire, IdPropre(), GuidDiffusionAnnonces, AAutorisations,
                TTamponEnvoi::Copier(annonce.Serialiser()));
}

void TTableRoutageInterlocuteur::AnnoncerInterlocuteursConnectes(IIntermediaire* AIntermediaire) {
    TypeTableauInterlocuteursConnectes connectes =
        ListerInterlocuteursConnectes(AIntermediaire, true);
    for (TypeInfoInterlocuteurConnecte& connecte : connectes)
        connecte.InfoItineraire.push_back(
            TypeInfoEtapeItineraire::CreerPourIntermediaire(AIntermediaire));
    EnvoyerAnnonce(AIntermediaire, RoutageInterlocuteur::DrapeauxAnnonceConnexion,
                   Portables(connectes));
}

// --- the operations ------------------------------------------------------------------------

TypeTableauInterlocuteursConnectes
TTableRoutageInterlocuteur::ListerInterlocuteursConnectes(IIntermediaire* AIntermediaire,
                                                          bool AAjouterEtape) {
    const bool filtrer = FHote.AvecIsolation && AIntermediaire != nullptr;
    TypeRestriction restriction; // a node that no route names yet is restricted to nothing
    if (filtrer) {
        for (TypeRestriction& r : CalculerRestrictions(nullptr))
            if (r.Intermediaire.Get() == AIntermediaire) restriction = std::move(r);
    }
    TypeTableauInterlocuteursConnectes connectes;
    for (const auto& [cle, route] : FRoutes) {
        if (filtrer && !PasseRestriction(restriction, route.IdIsolation)) continue;
        connectes.push_back({cle, route.Cible, route.IdIsolation, route.InfoItineraire, false});
    }
    if (AAjouterEtape) {
        const TypeInfoEtapeItineraire etape =
            TypeInfoEtapeItineraire::CreerPourInterlocuteur(FHote.Interlocuteur);
        for (TypeInfoInterlocuteurConnecte& connecte : connectes)
            connecte.InfoItineraire.push_back(etape);
    }
    return connectes;
}

void TTableRoutageInterlocuteur::AjouterInterlocuteursConnectes(
    const TypeTableauInterlocuteursConnectes& AConnectes, IIntermediaire* ASource,
    bool ARefuserDoublons) {
    if (FRoutes.empty()) return; // inactive
    IInterlocuteur* soi = FHote.Interlocuteur;
    const TypeRestrictions restrictions = CalculerRestrictions(ASource);

    TypeTableauInterlocuteursConnectes ajoutes;
    for (const TypeInfoInterlocuteurConnecte& connecte : AConnectes) {
        const auto it = FRoutes.find(connecte.Identifiant);
        if (it == FRoutes.end()) {
            FRoutes.emplace(connecte.Identifiant,
                            TypeInfoRoutageInterlocuteur{connecte.Cible, connecte.IdIsolation,
                                                         ASource, connecte.InfoItineraire,
                                                         connecte.InfoItineraireProvisoire});
            ajoutes.push_back(connecte);
        } else if (it->second.InfoItineraireProvisoire) {
            it->second.InfoItineraire = connecte.InfoItineraire;
            it->second.InfoItineraireProvisoire = connecte.InfoItineraireProvisoire;
            ajoutes.push_back(connecte);
        } else if (ARefuserDoublons && it->second.Intermediaire &&
                   it->second.Intermediaire.Get() != ASource) {
            // The first channel is asked whether it still reaches the entry; if it does not,
            // its answer removes the stale route and the peer's next attempt succeeds.
            Ref<IIntermediaire> precedent = it->second.Intermediaire;
            Transmettre(precedent.Get(), IdPropre(), connecte.Identifiant,
                        RoutageInterlocuteur::DrapeauxSondeRoute, TTamponEnvoi::Copier(nullptr, 0));
            throw ERoutageImpossibleSilencieux(RS_CanalPrecedentNonFerme);
        }
    }
    if (ajoutes.empty()) return;

    Reconstruire();
    try {
        const TypeInfoEtapeItineraire etapeSoi =
            TypeInfoEtapeItineraire::CreerPourInterlocuteur(soi);
        for (const TypeRestriction& restriction : restrictions) {
            TypeTableauInterlocuteursConnectes transmis;
            for (const TypeInfoInterlocuteurConnecte& connecte : ajoutes)
                if (PasseRestriction(restriction, connecte.IdIsolation)) {
                    transmis.push_back(connecte);
                    transmis.back().InfoItineraire.push_back(etapeSoi);
                }
            if (transmis.empty()) continue;
            if (Ref<IInterlocuteur> voisin =
                    Interroger<IInterlocuteur>(restriction.Intermediaire)) {
                voisin->AjouterInterlocuteursConnectes(transmis, soi, false);
            } else {
                const TypeInfoEtapeItineraire etapeCanal =
                    TypeInfoEtapeItineraire::CreerPourIntermediaire(
                        restriction.Intermediaire.Get());
                for (TypeInfoInterlocuteurConnecte& connecte : transmis)
                    connecte.InfoItineraire.push_back(etapeCanal);
                EnvoyerAnnonce(restriction.Intermediaire.Get(),
                               RoutageInterlocuteur::DrapeauxAnnonceConnexion, Portables(transmis));
            }
        }
        Notifier();
    } catch (...) {
        RetirerInterlocuteursConnectes(ajoutes, ASource);
        throw;
    }
}

void TTableRoutageInterlocuteur::RetirerInterlocuteursConnectes(
    const TypeTableauInterlocuteursConnectes& AConnectes, IIntermediaire* ASource) {
    IInterlocuteur* soi = FHote.Interlocuteur;
    const TypeRestrictions restrictions = CalculerRestrictions(ASource);

    TypeTableauInterlocuteursConnectes retires;
    for (const TypeInfoInterlocuteurConnecte& connecte : AConnectes) {
        const auto it = FRoutes.find(connecte.Identifiant);
        if (it == FRoutes.end()) continue;
        if (ASource != nullptr && it->second.Intermediaire.Get() != ASource) continue;
        retires.push_back({it->first, it->second.Cible, it->second.IdIsolation, {}, false});
        OublierRoutesRecentes();
        FRoutes.erase(it);
    }
    // A route stays while its target is active and is this interlocutor or is still reached
    // under its origin GUID: removing an origin takes the other keys of that target along.
    const auto copie = FRoutes;
    for (const auto& [cle, route] : copie) {
        const bool garder =
            route.Cible && route.Cible->EstActif() &&
            (route.Cible.Get() == soi || FRoutes.count(route.Cible->GetIdOrigine()) != 0);
        if (garder) continue;
        OublierRoutesRecentes();
        FRoutes.erase(cle);
        retires.push_back({cle, route.Cible, route.IdIsolation, {}, false});
    }
    if (retires.empty()) return;

    Reconstruire();
    for (const TypeRestriction& restriction : restrictions) {
        TypeTableauInterlocuteursConnectes transmis;
        for (const TypeInfoInterlocuteurConnecte& connecte : retires)
            if (PasseRestriction(restriction, connecte.IdIsolation)) transmis.push_back(connecte);
        if (transmis.empty()) continue;
        if (Ref<IInterlocuteur> voisin = Interroger<IInterlocuteur>(restriction.Intermediaire)) {
            voisin->RetirerInterlocuteursConnectes(transmis, soi);
        } else if (ASource != nullptr) {
            try {
                EnvoyerAnnonce(restriction.Intermediaire.Get(),
                               RoutageInterlocuteur::DrapeauxAnnonceDeconnexion,
                               Portables(transmis));
            } catch (const std::exception&) {
                // A channel that cannot be told is closing: its own end withdraws the routes.
            }
        }
    }
    if (FRoutes.count(soi->GetIdOrigine()) == 0) soi->SetActif(false);
    if (FHote.PurgerBlocages) FHote.PurgerBlocages();
    Notifier();
}

TypeItineraire TTableRoutageInterlocuteur::GetItineraire(const TGUID& AId) {
    const auto it = FRoutes.find(AId);
    if (it == FRoutes.end() || it->second.InfoItineraireProvisoire) return {};
    TypeItineraire itineraire = it->second.InfoItineraire;
    for (TypeInfoEtapeItineraire& etape : itineraire) {
        if (!etape.EstInterlocuteur || etape.Interlocuteur) continue;
        if (const TypeInfoRoutageInterlocuteur* route = Chercher(etape.IDInterlocuteur))
            etape.Interlocuteur = route->Cible;
    }
    it->second.InfoItineraire = itineraire;
    return itineraire;
}

// --- messages received ----------------------------------------------------------------------

void TTableRoutageInterlocuteur::TraiterAnnonceConnexion(const TBytes& ADonnees,
                                                         IIntermediaire* ASource) {
    IInterlocuteur* soi = FHote.Interlocuteur;
    const TypeInfoInterlocuteursConnectesPortableEtDeclarant annonce =
        TypeInfoInterlocuteursConnectesPortableEtDeclarant::Deserialiser(ADonnees);
    const TGUID declarant = annonce.IdInterlocuteurDeclarant;
    const TGUID idPropre = IdPropre();
    const TGUID idOrigine = soi->GetIdOrigine();

    std::vector<Ref<IInterlocuteur>> crees;
    std::vector<TypeInfoInterlocuteurConnectePortable> echos;
    TypeTableauInterlocuteursConnectes liste;
    auto desactiverCrees = [&crees] {
        for (const Ref<IInterlocuteur>& cree : crees) {
            try {
                cree->SetActif(false);
            } catch (const std::exception&) {
            }
        }
    };
    try {
        for (const TypeInfoInterlocuteurConnectePortable& entree : annonce.InfoConnectes) {
            const TGUID& origine = entree.IdInterlocuteurOrig;
            TGUID isolation = entree.IdIsolation;
            if (FHote.AvecIsolation && isolation.EstVide()) isolation = declarant;
            Ref<IInterlocuteur> cible;
            if (origine == idOrigine) {
                cible = soi;
            } else if (const TypeInfoRoutageInterlocuteur* route = Chercher(entree.IdCible)) {
                cible = route->Cible;
            } else if (const TypeInfoRoutageInterlocuteur* route = Chercher(origine)) {
                cible = route->Cible;
            } else {
                const auto it =
                    std::find_if(crees.begin(), crees.end(), [&](const Ref<IInterlocuteur>& c) {
                        return c->GetIdOrigine() == origine;
                    });
                if (it != crees.end()) {
                    cible = *it;
                } else if (entree.IdInterlocuteurDeclarant == idPropre) {
                    // Our own entry come back: the peer is told that it is not reached here.
                    TypeInfoInterlocuteurConnectePortable echo = entree;
                    echo.Identifiant = origine;
                    echo.IdCible = origine;
                    echos.push_back(std::move(echo));
                    continue;
                } else {
                    cible = FHote.CreerPortable(entree, isolation, declarant);
                    crees.push_back(cible);
                }
            }
            liste.push_back({entree.Identifiant, cible, isolation, entree.InfoItineraire,
                             entree.InfoItineraire.empty()});
            liste.push_back({origine, cible, isolation, {}, true});
        }
    } catch (...) {
        desactiverCrees();
        throw;
    }

    try {
        if (!echos.empty())
            EnvoyerAnnonce(ASource, RoutageInterlocuteur::DrapeauxAnnonceDeconnexion, echos);
        if (!liste.empty()) {
            bool refuserDoublons = true;
            for (const auto& [cle, route] : FRoutes)
                if (route.Intermediaire.Get() == ASource) refuserDoublons = false;
            const TypeInfoEtapeItineraire etapeSource =
                TypeInfoEtapeItineraire::CreerPourIntermediaire(ASource);
            for (TypeInfoInterlocuteurConnecte& connecte : liste)
                connecte.InfoItineraire.push_back(etapeSource);
            AjouterInterlocuteursConnectes(liste, ASource, refuserDoublons);
        }
        for (const Ref<IInterlocuteur>& cree : crees) {
            const TypeInfoRoutageInterlocuteur* route = Chercher(cree->GetIdOrigine());
            if (cree->EstActif() && route != nullptr && route->Cible.Get() == cree.Get())
                TableRoutageInterlocuteur::LierInterlocuteurs(soi, cree.Get());
            else
                cree->SetActif(false);
        }
    } catch (const std::exception&) {
        desactiverCrees();
        try {
            RetirerInterlocuteursConnectes(liste, ASource);
        } catch (const std::exception&) {
        }
    }
}

void TTableRoutageInterlocuteur::TraiterAnnonceDeconnexion(const TBytes& ADonnees,
                                                           IIntermediaire* ASource) {
    const TypeInfoInterlocuteursConnectesPortableEtDeclarant annonce =
        TypeInfoInterlocuteursConnectesPortableEtDeclarant::Deserialiser(ADonnees);
    TypeTableauInterlocuteursConnectes retires;
    for (const TypeInfoInterlocuteurConnectePortable& entree : annonce.InfoConnectes)
        if (const TypeInfoRoutageInterlocuteur* route = Chercher(entree.Identifiant))
            retires.push_back({entree.Identifiant, route->Cible, route->IdIsolation, {}, false});
    if (!retires.empty()) RetirerInterlocuteursConnectes(retires, ASource);
}

void TTableRoutageInterlocuteur::TraiterSondeRoute(const TGUID& AIdSource, const TGUID& AIdCible,
                                                   IIntermediaire* ASource) {
    if (const TypeInfoRoutageInterlocuteur* route = Chercher(AIdCible)) {
        if (route->Intermediaire) {
            Ref<IIntermediaire> suivant = route->Intermediaire;
            Transmettre(suivant.Get(), AIdSource, AIdCible,
                        RoutageInterlocuteur::DrapeauxSondeRoute, TTamponEnvoi::Copier(nullptr, 0));
        }
        return;
    }
    TypeInfoInterlocuteurConnectePortable absent;
    absent.Identifiant = AIdCible;
    absent.IdCible = AIdCible;
    EnvoyerAnnonce(ASource, RoutageInterlocuteur::DrapeauxAnnonceDeconnexion, {absent});
}

// --- linking -------------------------------------------------------------------------------

void TableRoutageInterlocuteur::LierInterlocuteurs(IInterlocuteur* A, IInterlocuteur* B) {
    if (!A->EstActif() || !B->EstActif()) return;
    const TypeTableauInterlocuteursConnectes deB = B->ListerInterlocuteursConnectes(A, true);
    A->AjouterInterlocuteursConnectes(deB, B, false);
    try {
        B->AjouterInterlocuteursConnectes(A->ListerInterlocuteursConnectes(B, true), A, false);
    } catch (...) {
        A->RetirerInterlocuteursConnectes(deB, B);
        throw;
    }
}
