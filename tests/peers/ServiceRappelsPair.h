#pragma once
// The simulated server's second service, shared with its tests: methods that call the
// console back (a callback, the progress factory) before answering, and the holding of the
// next answer until the test releases it. The service itself is built in the peer only.

#include "foundation/declarations/KtPatience.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>
#include <functional>
#include <string>

class IRappelPair : public virtual IInterface {
    KT_INTERFACE(IRappelPair, "{3B9E6C14-58D2-4A7F-9E03-C1F6A2B85D47}")
public:
    virtual void Etape(int32_t AIndice) = 0;
};

class ITravauxPair : public virtual IInterface {
    KT_INTERFACE(ITravauxPair, "{E7A41D92-0C3B-4F68-A5D1-6B29F0E3C874}")
public:
    // Calls ARappel->Etape(0 .. ANombre - 1), then answers ANombre.
    virtual int32_t Parcourir(int32_t ANombre, IRappelPair* ARappel) = 0;
    // Sets the values 1 .. ANombre of the progress window AIdentifiant, then answers ANombre.
    virtual int32_t Progresser(IFabriqueProgression* AFabrique, TGUID AIdentifiant,
                               int32_t ANombre) = 0;
    virtual int32_t Doubler(int32_t AValeur) = 0;
};

KT_INFOS_INTERFACE(IRappelPair, IInterface, KT_METHODE(Etape, AIndice))
KT_INFOS_INTERFACE(ITravauxPair, IInterface, KT_METHODE(Parcourir, ANombre, ARappel),
                   KT_METHODE(Progresser, AFabrique, AIdentifiant, ANombre),
                   KT_METHODE(Doubler, AValeur))

class IAttente;
class TInterlocuteur;

namespace pair_serveur {

// Both processes declare the interfaces before any call.
void DeclarerRappels();

// The peer's side.
class TRetenueReponses {
public:
    // ALireCommandes reads the pending steering lines; false once the peer is to stop.
    TRetenueReponses(IAttente* AAttente, std::function<bool()> ALireCommandes)
        : FAttente(AAttente), FLireCommandes(std::move(ALireCommandes)) {}

    // One of this unit's steering lines (KRetenir, KLiberer): taken and true; else false.
    bool Traiter(const std::string& ACommande);
    // Run by a call before it answers: while armed, waits for "liberer" (or the peer's stop)
    // reading the steering lines meanwhile. Each arming lasts one call.
    void AvantReponse();

private:
    IAttente* FAttente;
    std::function<bool()> FLireCommandes;
    bool FArme = false;
    bool FLibere = false;
};

// Offers ITravauxPair in AInterlocuteur's proxies, with the callback kinds installed.
void OffrirTravaux(TInterlocuteur* AInterlocuteur, int32_t AAutorisations,
                   TRetenueReponses* ARetenue);

} // namespace pair_serveur
