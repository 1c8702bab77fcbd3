/*
 * Offers the console a service whose methods call back to it before answering, and lets a test
 * hold back one of those answers. OffrirTravaux creates the service on the interlocutor's proxies;
 * its methods do their work, then pass through TRetenueReponses::AvantReponse. While armed, that
 * step waits on a condition which itself reads the steering lines, so the line that releases the
 * answer can arrive during the wait.
 */
#include "tests/peers/ServiceRappelsPair.h"

#include "communication/Interlocuteur.h"
#include "communication/SerialisateurParametreCallback.h"
#include "communication/SerialisationAuto.h"
#include "communication/ServiceInvocable.h"
#include "foundation/services/AttenteBloquante.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "tests/peers/ProtocolePairServeur.h"

namespace {

class TConditionLiberation : public TObjetInterfacable, public virtual IConditionFinDAttente {
    KT_CLASSE(TConditionLiberation, TObjetInterfacable)
public:
    // Both arguments are kept by reference to members of TRetenueReponses, so a change of the flag
    // during the wait is seen here. The condition must not outlive that object.
    TConditionLiberation(const bool& ALibere, const std::function<bool()>& ALire)
        : TObjetInterfacable(true), FLibere(ALibere), FLire(ALire) {}
    // Reading may set the release flag, so it comes first.
    bool EstAtteinte(bool AArret, bool) override { return AArret || !FLire() || FLibere; }

private:
    const bool& FLibere;
    const std::function<bool()>& FLire;
};

class TServiceTravauxPair : public TServiceInvocable, public virtual ITravauxPair {
    KT_CLASSE(TServiceTravauxPair, TServiceInvocable)
public:
    TServiceTravauxPair(TListeProxiesServicesInvocables* AListe, int32_t AAutorisations,
                        pair_serveur::TRetenueReponses* ARetenue)
        : TServiceInvocable(AListe), FAutorisations(AAutorisations), FRetenue(ARetenue) {}

    int32_t Parcourir(int32_t ANombre, IRappelPair* ARappel) override {
        // The callbacks run before the holding point: a held call has already delivered its steps.
        // With ANombre at 3 the console gets 0, 1, 2; with 0 it gets none and the answer is 0.
        for (int32_t i = 0; i < ANombre; ++i)
            ARappel->Etape(i);
        FRetenue->AvantReponse();
        return ANombre;
    }
    int32_t Progresser(IFabriqueProgression* AFabrique, TGUID AIdentifiant,
                       int32_t ANombre) override {
        const Ref<IFabriqueProgressionAsync> fabrique = AFabrique->GetFabriqueAsync();
        for (int32_t i = 1; i <= ANombre; ++i)
            fabrique->SetValeur(AIdentifiant, i);
        FRetenue->AvantReponse();
        return ANombre;
    }
    int32_t Doubler(int32_t AValeur) override {
        FRetenue->AvantReponse();
        return 2 * AValeur;
    }

protected:
    // The offering side's description carries the callback kinds, as the console reads them.
    // Their calls back carry the service's options: every exchange of the channel is sealed,
    // and one-way messages that cannot be are dropped unseen.
    void DeclarerProxies() override {
        Ref<TProxyGeneriqueServiceInvocable> proxy =
            CreerProxy<ITravauxPair>(TYPE_CLIENT_TOUS, FAutorisations);
        const Ref<IInfoServiceInvocable> info = proxy->GetInfoService();
        Ref<TSerialisateurParametreCallback> rappel(Creer<TSerialisateurParametreCallback>(
            IRappelPair::IID,
            SerialisationAuto::DecrireInterface<IRappelPair>(FAutorisations).Get()));
        // Both callback kinds are installed on the proxy's description before AjouterProxy hands
        // the proxy over.
        SerialisateurParametreCallback::InstallerSerialisateur(info.Get(), rappel.Get());
        SerialisateurParametreCallback::InstallerSerialisateur(
            info.Get(), TSerialisateurFabriqueProgression::CreerPourOffre(FAutorisations).Get());
        AjouterProxy(proxy.Get());
    }

private:
    int32_t FAutorisations;
    pair_serveur::TRetenueReponses* FRetenue;
};

} // namespace

KT_DEFINIR_CLASSE(TConditionLiberation, TObjetInterfacable, IConditionFinDAttente)
KT_DEFINIR_CLASSE(TServiceTravauxPair, TServiceInvocable, ITravauxPair)

namespace pair_serveur {

void DeclarerRappels() {
    plateforme::DeclarerInterfaceInvocable<IRappelPair>();
    plateforme::DeclarerInterfaceInvocable<ITravauxPair>();
}

bool TRetenueReponses::Traiter(const std::string& ACommande) {
    if (ACommande == KRetenir) {
        FArme = true;
        FLibere = false;
    } else if (ACommande == KLiberer) {
        // A release read before the call comes also disarms, so that call answers at once instead
        // of waiting.
        FArme = false;
        FLibere = true;
    } else {
        return false;
    }
    return true;
}

void TRetenueReponses::AvantReponse() {
    // Disarming happens before the wait, so a "retenir" line read during it arms the next call and
    // is not lost.
    if (!std::exchange(FArme, false)) return;
    FLibere = false;
    Ref<IConditionFinDAttente> condition(Creer<TConditionLiberation>(FLibere, FLireCommandes));
    FAttente->Attendre(condition.Get(), 10);
    FLibere = false;
}

void OffrirTravaux(TInterlocuteur* AInterlocuteur, int32_t AAutorisations,
                   TRetenueReponses* ARetenue) {
    // The interfaces are declared first because the service's proxy is built from their
    // descriptions.
    DeclarerRappels();
    Creer<TServiceTravauxPair>(AInterlocuteur->GetListeProxies(), AAutorisations, ARetenue);
}

} // namespace pair_serveur
