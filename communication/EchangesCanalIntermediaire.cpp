/*
 * Adapts TEchangesCanal to the codec interface an intermediary calls, by being both that codec and
 * the support its exchanges call back. Calls from the intermediary pass to FEchanges, which asks
 * this same object for the channel, the intermediary, the interlocutor and the connector, each
 * fetched from the host at the time of the call. A refusal takes another path: the callback stores
 * its message in FRefus and Recevoir raises it.
 */
#include "communication/EchangesCanalIntermediaire.h"

#include "communication/ConnecteurServiceCommunication.h"
#include "communication/EchangesCanal.h"
#include "communication/I_Interlocuteur.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Exceptions.h"

#include <optional>

namespace {

class TEchangesCanalIntermediaire : public TObjetInterfacable,
                                    public virtual IEchangesCanal,
                                    private ISupportEchangesCanal {
    KT_CLASSE(TEchangesCanalIntermediaire, TObjetInterfacable)
public:
    // AHote must not be null, since its version and interlocutor are read here. IdLocal is static
    // and takes the host as a parameter, so it needs no member to be ready. FRefus is built after
    // FEchanges, so the constructor of FEchanges must not call back a refusal.
    explicit TEchangesCanalIntermediaire(IHoteEchangesCanal* AHote)
        : TObjetInterfacable(true), FHote(AHote),
          FEchanges(*this, AHote->VersionEchanges(), IdLocal(AHote)) {}

    void Envoyer(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                 uint32_t AAutorisations, const TBytes& ADonnees) override {
        FHote->RafraichirActivite();
        FEchanges.TraiterMessageRecu(FHote->Intermediaire(), AIdSource, AIdCible, AIdEchange,
                                     AAutorisations, ADonnees);
    }

    // The exchanges close a refused channel through their support; here the refusal is
    // raised instead, and the intermediary closes and releases.
    void Recevoir(const TBytes& AEchange) override {
        // A refusal left by an earlier exchange would otherwise be raised for this one.
        FRefus.reset();
        FEchanges.TraiterReceptionEchange(AEchange);
        // Raised only once FEchanges has returned, so this exception does not unwind through its
        // reception code.
        if (FRefus) throw Exception(*FRefus);
    }
    void ExecuterDemandesDifferees(TypeOptionExecutionDemandeDiffereeService AOption) override {
        FEchanges.ExecuterDemandesDifferees(AOption);
    }
    void EnvoyerPaquetsEnAttente() override { FEchanges.EnvoyerPaquetsEnAttente(); }
    void DefinirCleChiffrement(const TBytes& ACle) override {
        FEchanges.DefinirCleChiffrement(ACle);
    }
    void Vider() override { FEchanges.Vider(); }

private:
    static TGUID IdLocal(IHoteEchangesCanal* AHote) {
        Ref<IInterlocuteur> interlocuteur = AHote->Interlocuteur();
        return interlocuteur ? interlocuteur->GetIdentifiant() : TGUID{};
    }

    // --- ISupportEchangesCanal
    THandleCanal GetCanal() override { return FHote->Canal(); }
    IIntermediaire* GetIntermediaire() override { return FHote->Intermediaire(); }
    IInterlocuteur* GetInterlocuteur() override { return FHote->Interlocuteur().Get(); }
    void DemanderEnvoiDonnees(THandleCanal ACanal, TBytes& ADonnees, int32_t AIdEchange) override {
        // The local Ref holds the connector during the call; with no connector the bytes are
        // dropped without an error.
        if (Ref<IConnecteurServiceCommunication> c = FHote->Connecteur())
            c->DemanderEnvoiDonnees(ACanal, ADonnees, AIdEchange);
    }
    void DemanderExecutionDifferee(TypeOptionExecutionDemandeDiffereeService AOption) override {
        if (Ref<IConnecteurServiceCommunication> c = FHote->Connecteur())
            c->DemanderExecutionDifferee(AOption);
    }
    void FermerCanalSurRefus(const String& AMessage, TypeGraviteErreurCommunication) override {
        FRefus = AMessage;
    }

    IHoteEchangesCanal* FHote; // not counted: it owns this codec
    TEchangesCanal FEchanges;
    std::optional<String> FRefus;
};

Ref<IEchangesCanal> CreerEchanges(IHoteEchangesCanal* AHote) {
    return Ref<IEchangesCanal>(Creer<TEchangesCanalIntermediaire>(AHote));
}

} // namespace

KT_DEFINIR_CLASSE(TEchangesCanalIntermediaire, TObjetInterfacable, IEchangesCanal)

namespace EchangesCanalIntermediaire {
void Initialiser() {
    InterlocuteurServiceCommunication::DefinirFabriqueEchangesCanal(&CreerEchanges);
}
} // namespace EchangesCanalIntermediaire
