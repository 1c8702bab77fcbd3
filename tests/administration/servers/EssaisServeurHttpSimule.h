#pragma once
// The product's HTTP server entity connected to the simulated server without log-in, as the
// tests over a real conversation with the server set it up: the console lock declared, the
// server's services offered under the fixed key, the entity connected and its log-in waived.

#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/peers/PiloteServeurSimule.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class IFabriqueConnecteursServicesCommunication;
class IInformationApplication;
class TGestionServeurAdministreServeurHttpVellary;
class IInstanciateurGestionServeurAdministre;
namespace essais {
class TOptionsDeclarees;
}

namespace essais_serveurs {

class TServeurHttpSimuleConnecte {
public:
    explicit TServeurHttpSimuleConnecte(TBancServeurs& ABanc);
    ~TServeurHttpSimuleConnecte();
    TServeurHttpSimuleConnecte(const TServeurHttpSimuleConnecte&) = delete;
    TServeurHttpSimuleConnecte& operator=(const TServeurHttpSimuleConnecte&) = delete;

    // Starts the simulated server over ATransport with ALignes in its table and connects the
    // entity (named "Essai" over the pipe); a failure is a fatal test failure, so call it
    // under ASSERT_NO_FATAL_FAILURE.
    void Connecter(essais::TransportSimule ATransport,
                   const std::vector<std::string>& ALignes = {});
    // Frees the entity, stops the server (expecting a clean stop) and withdraws the lock and
    // the declared options; what the test holds on the entity goes first.
    void Deconnecter();
    // Waits through the bench's wait, whose turns deliver the events.
    bool Attendre(const std::function<bool()>& AFonction);

    std::unique_ptr<essais::TPiloteServeurSimule> Serveur;
    TGestionServeurAdministreServeurHttpVellary* Entite = nullptr;
    // When set before Connecter: makes the entity (a subclass of the product's) in place of
    // the product's instantiator, over the factory, the key and the console's description
    // that it is given.
    std::function<TGestionServeurAdministreServeurHttpVellary*(
        IFabriqueConnecteursServicesCommunication*, const String&, IInformationApplication*)>
        CreerEntite;

private:
    TBancServeurs& FBanc;
    Ref<IInstanciateurGestionServeurAdministre> FInstanciateur;
    std::vector<std::unique_ptr<essais::TOptionsDeclarees>> FOptions;
    bool FConnecte = false;
};

} // namespace essais_serveurs
