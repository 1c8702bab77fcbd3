#include "tests/peers/VersionsPair.h"

#include "communication/Interlocuteur.h"
#include "communication/ServiceInvocable.h"
#include "platform/rtl/InterfacesGenerees.h"

namespace {

class TServiceVersionPair : public TServiceInvocable, public virtual IVersionPairPlusRecente {
    KT_CLASSE(TServiceVersionPair, TServiceInvocable)
public:
    TServiceVersionPair(TListeProxiesServicesInvocables* AListe, int32_t AAutorisations)
        : TServiceInvocable(AListe), FAutorisations(AAutorisations) {}

    int32_t Valeur() override { return pair_serveur::KValeurVersion; }
    int32_t Ajoutee(int32_t A) override { return A; }

protected:
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<IVersionPairPlusRecente>(TYPE_CLIENT_TOUS, FAutorisations).Get());
    }

private:
    int32_t FAutorisations;
};

class TServiceParametrePair : public TServiceInvocable, public virtual IParametrePairChange {
    KT_CLASSE(TServiceParametrePair, TServiceInvocable)
public:
    TServiceParametrePair(TListeProxiesServicesInvocables* AListe, int32_t AAutorisations)
        : TServiceInvocable(AListe), FAutorisations(AAutorisations) {}

    int32_t Doubler(int64_t A) override { return static_cast<int32_t>(2 * A); }

protected:
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<IParametrePairChange>(TYPE_CLIENT_TOUS, FAutorisations).Get());
    }

private:
    int32_t FAutorisations;
};

} // namespace

KT_DEFINIR_CLASSE(TServiceVersionPair, TServiceInvocable, IVersionPairPlusRecente)
KT_DEFINIR_CLASSE(TServiceParametrePair, TServiceInvocable, IParametrePairChange)

namespace pair_serveur {

void DeclarerVersionsConsole() {
    plateforme::DeclarerInterfaceInvocable<IVersionPair>();
    plateforme::DeclarerInterfaceInvocable<IParametrePair>();
}

void OffrirVersions(TInterlocuteur* AInterlocuteur, int32_t AAutorisations) {
    plateforme::DeclarerInterfaceInvocable<IVersionPairPlusRecente>();
    plateforme::DeclarerInterfaceInvocable<IParametrePairChange>();
    Creer<TServiceVersionPair>(AInterlocuteur->GetListeProxies(), AAutorisations);
    Creer<TServiceParametrePair>(AInterlocuteur->GetListeProxies(), AAutorisations);
}

} // namespace pair_serveur
