/*
 * Tests how an interface passed as a parameter becomes a callback between two interlocutors joined
 * within one process. The caller registers the object as an exchange with its response manager and
 * writes just the Integer id; the callee turns the id into a proxy whose invoker sends one-way
 * requests back on that exchange, and releasing the proxy ends it. ConsoleEtServeur builds both
 * ends, the channels between them and the server's service. The first tests drive the serializer
 * by hand on containers and byte streams, and others make whole calls through the loaded proxy.
 * Calls run synchronously, so results can be checked as soon as a call returns.
 */
#include "communication/SerialisateurParametreCallback.h"

#include "communication/ChargementProxiesDistants.h"
#include "communication/DescriptionsRecues.h"
#include "communication/I_GestionDonneesAnnexes.h"
#include "communication/Interlocuteur.h"
#include "communication/InvocateurInterlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "communication/ProxyGeneriqueServiceInvocable.h"
#include "communication/SerialisationAuto.h"
#include "communication/ServiceInvocable.h"
#include "foundation/services/CallbackAvecAttente.h"
#include "foundation/services/FabriqueProgression.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "serialization/formats/ContexteSerialisation.h"
#include "tests/communication/OctetsDescriptions.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <vector>

using essais::EnHexadecimal;
using essais::MessageDe;
using essais::NouveauFormateur;
using essais::OctetsEcrits;
using essais::TOctets;

namespace {

// The callback that the console hands to the server's methods.
class IRappelEssai : public virtual IInterface {
    KT_INTERFACE(IRappelEssai, "{6A3D2F81-94B7-4C1E-8D05-7E2B1C9F4A36}")
public:
    virtual void Etape(int32_t AIndice) = 0;
    // The one callback method that needs something back, used to show what a one-way callback does
    // with an out-parameter.
    virtual void Valeur(int32_t& ASortie) = 0;
};

// The methods differ in how long the server holds the callback: for one call, from Garder to
// Lacher, or wrapped inside a progress factory.
class ITravauxEssai : public virtual IInterface {
    KT_INTERFACE(ITravauxEssai, "{C41E7B0D-2A58-4F93-B6E1-0D8A3F5C7E92}")
public:
    // Calls ARappel->Etape(0 .. ANombre - 1).
    virtual void Parcourir(int32_t ANombre, IRappelEssai* ARappel) = 0;
    // Keeps the callback, then calls Etape(AIndice) and lets it go.
    virtual void Garder(IRappelEssai* ARappel) = 0;
    // Needs an earlier Garder: the kept callback is used without a null check.
    virtual void Lacher(int32_t AIndice) = 0;
    // Asks the callback for a value through an out-parameter.
    virtual int32_t Demander(IRappelEssai* ARappel) = 0;
    virtual void Progresser(IFabriqueProgression* AFabrique, int32_t AValeur) = 0;
};

} // namespace

// These descriptions drive the serialization. The out on ASortie makes the value travel in the
// reply, which a one-way call leaves empty.
KT_INFOS_INTERFACE(IRappelEssai, IInterface, KT_METHODE(Etape, AIndice),
                   KT_METHODE(Valeur, out ASortie))
KT_INFOS_INTERFACE(ITravauxEssai, IInterface, KT_METHODE(Parcourir, ANombre, ARappel),
                   KT_METHODE(Garder, ARappel), KT_METHODE(Lacher, AIndice),
                   KT_METHODE(Demander, ARappel), KT_METHODE(Progresser, AFabrique, AValeur))

namespace {

// Each field and byte has a different value, so one lost or swapped on the way would show in the
// comparison.
const TGUID kIdProgression = {0x1234ABCD, 0x1, 0x2, {3, 4, 5, 6, 7, 8, 9, 10}};

// The server's service: its description carries the callback kinds, as the offering side
// installs them.
class TTravauxEssai : public TServiceInvocable, public virtual ITravauxEssai {
    KT_CLASSE(TTravauxEssai, TServiceInvocable)
public:
    explicit TTravauxEssai(TListeProxiesServicesInvocables* AListe) : TServiceInvocable(AListe) {}

    void Parcourir(int32_t ANombre, IRappelEssai* ARappel) override {
        // Noted before the loop: with ANombre at 0 a null callback is recorded and not called. A
        // larger count needs a real callback.
        VuNil = ARappel == nullptr;
        for (int32_t i = 0; i < ANombre; ++i)
            ARappel->Etape(i);
    }
    // The reference keeps the proxy alive after the call returns, and with it the caller's
    // exchange stays open.
    void Garder(IRappelEssai* ARappel) override { Garde = ARappel; }
    void Lacher(int32_t AIndice) override {
        Garde->Etape(AIndice);
        // Drops the server's reference. When it is the last one the proxy goes, and its invoker
        // ends the exchange on the console's side.
        Garde = nullptr;
    }
    int32_t Demander(IRappelEssai* ARappel) override {
        int32_t valeur = 0;
        // Through the callback's proxy the reading of the empty reply throws here, so the return
        // is not reached and the error travels back to the caller.
        ARappel->Valeur(valeur);
        return valeur;
    }
    void Progresser(IFabriqueProgression* AFabrique, int32_t AValeur) override {
        // True when the server was given a local synchronous factory, and false if it had received
        // a bare proxy of the interface.
        VuFabriqueSynchrone = dynamic_cast<TFabriqueProgression*>(AFabrique) != nullptr;
        // Goes through the asynchronous factory inside the synchronous one; that inner factory is
        // the part which calls back to the console.
        AFabrique->GetFabriqueAsync()->SetValeur(kIdProgression, AValeur);
    }

    Ref<IRappelEssai> Garde;
    bool VuNil = false;
    bool VuFabriqueSynchrone = false;

protected:
    // Replaces the plain interface kind by the callback kinds in the proxy's description before
    // the proxy is added to the list, so that a client loading it receives the callback kinds.
    void DeclarerProxies() override {
        Ref<TProxyGeneriqueServiceInvocable> proxy = CreerProxy<ITravauxEssai>(TYPE_CLIENT_TOUS);
        const Ref<IInfoServiceInvocable> info = proxy->GetInfoService();
        Ref<TSerialisateurParametreCallback> rappel(Creer<TSerialisateurParametreCallback>(
            IRappelEssai::IID, SerialisationAuto::DecrireInterface<IRappelEssai>().Get()));
        // InstallerSerialisateur returns how many parameters it changed. IRappelEssai appears in
        // Parcourir, Garder and Demander, hence 3.
        EXPECT_EQ(3,
                  SerialisateurParametreCallback::InstallerSerialisateur(info.Get(), rappel.Get()));
        // One parameter takes IFabriqueProgression, the AFabrique of Progresser. CreerPourOffre
        // gives the variant for the side that offers the service.
        EXPECT_EQ(1, SerialisateurParametreCallback::InstallerSerialisateur(
                         info.Get(), TSerialisateurFabriqueProgression::CreerPourOffre().Get()));
        AjouterProxy(proxy.Get());
    }
};

// The console's callback object; told of the end when it asks to be.
class TRappelEssai : public TObjetInterfacable,
                     public virtual IRappelEssai,
                     public virtual ICallbackServiceAsynchrone {
    KT_CLASSE(TRappelEssai, TObjetInterfacable)
public:
    TRappelEssai() : TObjetInterfacable(true) { ++Vivants; }
    ~TRappelEssai() override { --Vivants; }
    void Etape(int32_t AIndice) override {
        // Recorded before the throw, so a failing call still appears: two failing calls leave {0,
        // 1}.
        Etapes.push_back(AIndice);
        if (Echouer) throw Exception(u"rappel en échec");
    }
    void Valeur(int32_t& ASortie) override { ASortie = 7; }
    // Called when the exchange ends. In the tests the reason is 0 with no error when the server
    // lets go, and 1 with a message when the exchange is ended in error.
    void SignalerFinSansReponse(uint8_t ARaison, String AMessage) override {
        Fins.push_back({ARaison, AMessage});
    }

    std::vector<int32_t> Etapes;
    std::vector<std::pair<uint8_t, String>> Fins;
    bool Echouer = false;
    // Shared by the whole run, so ConsoleEtServeur sets it back to 0 before each use.
    static inline int Vivants = 0;
};

// One that does not ask to be told.
class TRappelSimple : public TObjetInterfacable, public virtual IRappelEssai {
    KT_CLASSE(TRappelSimple, TObjetInterfacable)
public:
    TRappelSimple() : TObjetInterfacable(true) { ++Vivants; }
    ~TRappelSimple() override { --Vivants; }
    // Without ICallbackServiceAsynchrone among its bases there is no method to announce the end,
    // so the tests look at Vivants instead.
    void Etape(int32_t AIndice) override { Etapes.push_back(AIndice); }
    void Valeur(int32_t& ASortie) override { ASortie = 1; }
    std::vector<int32_t> Etapes;
    static inline int Vivants = 0;
};

// Stands for the console's progress display. Just SetValeur records its calls; the rest of the
// interface is filled with empty bodies.
class TFabriqueAsyncEssai : public TObjetInterfacable, public virtual IFabriqueProgressionAsync {
    KT_CLASSE(TFabriqueAsyncEssai, TObjetInterfacable)
public:
    TFabriqueAsyncEssai() : TObjetInterfacable(true) {}
    void Instancier(TGUID, TKtPatienceOptions, String) override {}
    void Liberer(TGUID) override {}
    void Afficher(TGUID) override {}
    void Masquer(TGUID) override {}
    void SetChangeTitre(TGUID, String) override {}
    void SetTexteInfo(TGUID, String) override {}
    void SetValeur(TGUID AId, int32_t AValeur) override { Valeurs.push_back({AId, AValeur}); }
    void SetValeurMin(TGUID, int32_t) override {}
    void SetValeurMax(TGUID, int32_t) override {}
    void SetOptions(TGUID, TKtPatienceOptions) override {}
    std::vector<std::pair<TGUID, int32_t>> Valeurs;
};

// Keeps what the response manager delivers for one exchange.
class TAbonneFinal : public TObjetInterfacable, public virtual IAbonneReponseServiceInvocable {
    KT_CLASSE(TAbonneFinal, TObjetInterfacable)
public:
    TAbonneFinal() : TObjetInterfacable(true) {}
    // A later answer on the same exchange replaces the earlier one.
    void SurReponse(int32_t, IContexteSerialisation*, const TBytes& ADonnees, uint32_t) override {
        Donnees = ADonnees;
    }
    // Takes ownership of the exception, so that TInvocateurEssai can raise it again once the
    // delivery has returned.
    void SurException(std::unique_ptr<Exception> AException) override {
        ExceptionRecue = std::move(AException);
    }
    void SurFin(bool AErreur, const String& AMessage) override {
        // Fini separates an exchange that ended from one to which nothing came back; the invoker
        // turns the second case into an error.
        Fini = true;
        Erreur = AErreur;
        MessageFin = AMessage;
    }
    TBytes Donnees;
    std::unique_ptr<Exception> ExceptionRecue;
    bool Fini = false, Erreur = false;
    String MessageFin;
};

// A request from the sending interlocutor toward its target, whose answer comes back within
// the call, in one process.
class TInvocateurEssai : public TObjetInterfacable, public virtual IInvocateurService {
    KT_CLASSE(TInvocateurEssai, TObjetInterfacable)
public:
    TInvocateurEssai(TInterlocuteur* AEmetteur, const TGUID& ACible)
        : TObjetInterfacable(true), Emetteur(AEmetteur), Cible(ACible) {}
    uint32_t GetTypeDeClient() override { return 128; }
    bool GetSansAttenteReponse() override { return false; }
    Ref<IContexteSerialisation> GetContexteSerialisation() override {
        return Emetteur->GetContexteSerialisation();
    }
    void Invoquer(TBytes& AReponse, const TGUID& AGuidService, int32_t AIndiceMethode,
                  TBytes& ARequete, uint32_t AOptions, bool) override {
        Ref<TAbonneFinal> abonne(Creer<TAbonneFinal>());
        // The subscriber is registered before the request leaves, because the answer arrives
        // during TraiterRequete and needs the exchange id to find it.
        const int32_t echange = Emetteur->GetGestionnaireReponses()->EnregistrerAbonne(
            static_cast<IAbonneReponseServiceInvocable*>(abonne.Get()));
        Emetteur->TraiterRequete(Emetteur->GetIdentifiant(), Cible, echange, AOptions, AGuidService,
                                 AIndiceMethode, ARequete, Emetteur->GetDonneesAnnexes(AOptions));
        // The order matters: the service's own exception comes first, then a missing end, then an
        // end in error. The data are handed over once none of these holds.
        if (abonne->ExceptionRecue) abonne->ExceptionRecue->Lever();
        if (!abonne->Fini) throw Exception(u"pas de réponse");
        if (abonne->Erreur) throw Exception(abonne->MessageFin);
        AReponse = abonne->Donnees;
    }
    // A plain pointer: the interlocutor must outlive the invoker. ConsoleEtServeur sees to it by
    // dropping versB in its destructor body, before its members go.
    TInterlocuteur* Emetteur;
    TGUID Cible;
};

// The callee's invoker of one callback: each call goes one-way to the caller on the
// callback's exchange, and its release ends that exchange.
class TInvocateurRappelEssai : public TObjetInterfacable, public virtual IInvocateurService {
    KT_CLASSE(TInvocateurRappelEssai, TObjetInterfacable)
public:
    TInvocateurRappelEssai(TInterlocuteur* AEmetteur, const TGUID& ACible, int32_t AId,
                           uint32_t AOptions)
        : TObjetInterfacable(true), Emetteur(AEmetteur), Cible(ACible), Id(AId), Options(AOptions) {
    }
    // Lifetime is the signal here: destroying the invoker sends the final response index on the
    // callback's exchange, which lets the console release its object. Emetteur must therefore
    // still be alive at that point.
    ~TInvocateurRappelEssai() override {
        ++NbFins;
        Emetteur->TraiterRequete(Emetteur->GetIdentifiant(), Cible, Id, MSG_REQUETE_RAPPEL,
                                 IRappelEssai::IID, INDICE_METHODE_REPONSE_FINALE, {}, {});
    }
    uint32_t GetTypeDeClient() override { return 128; }
    // Makes each callback one-way: the proxy does not wait for an answer.
    bool GetSansAttenteReponse() override { return true; }
    Ref<IContexteSerialisation> GetContexteSerialisation() override {
        return Emetteur->GetContexteSerialisation();
    }
    void Invoquer(TBytes& AReponse, const TGUID& AGuidService, int32_t AIndiceMethode,
                  TBytes& ARequete, uint32_t AOptions, bool) override {
        Emetteur->TraiterRequete(Emetteur->GetIdentifiant(), Cible, Id,
                                 Options | AOptions | MSG_REQUETE_RAPPEL, AGuidService,
                                 AIndiceMethode, ARequete, {});
        // No answer exists, so the reply is empty. A method with no result is content with that,
        // while Valeur fails when its out-parameter is read.
        AReponse.clear();
    }
    TInterlocuteur* Emetteur;
    TGUID Cible;
    int32_t Id;
    uint32_t Options;
    // Counts ended exchanges across objects; ConsoleEtServeur resets it, and a count of 1 proves a
    // single release for one callback.
    static inline int NbFins = 0;
};

// What was asked of the factory for one invoker, kept so that the tests can check the target, the
// exchange and the options.
struct TypeInvocateurDemande {
    TGUID Cible;
    int32_t IdCallback;
    uint32_t Options;
};

class TFabriqueEssai : public TObjetInterfacable,
                       public virtual IFabriqueInvocateursInterlocuteurs {
    KT_CLASSE(TFabriqueEssai, TObjetInterfacable)
public:
    TFabriqueEssai() : TObjetInterfacable(true) {}
    Ref<IInvocateurService> CreerInvocateur(IInterlocuteur*, const TGUID& AIdCible,
                                            int32_t AIdCallback, uint32_t AOptions) override {
        Demandes.push_back({AIdCible, AIdCallback, AOptions});
        // Id 0 means an ordinary invoker that waits for its answer. Another id names the caller's
        // exchange and gives a one-way callback invoker, as id 17 does in the identity test.
        if (AIdCallback != 0)
            return Ref<IInvocateurService>(
                Creer<TInvocateurRappelEssai>(Emetteur, AIdCible, AIdCallback, AOptions));
        return Ref<IInvocateurService>(Creer<TInvocateurEssai>(Emetteur, AIdCible));
    }
    // Handed to the invokers created, so it must be set before the first one is asked for; the
    // interlocutor passed as argument is ignored.
    TInterlocuteur* Emetteur = nullptr;
    std::vector<TypeInvocateurDemande> Demandes;
};

// Its role here is to carry the invoker factory to the interlocutor, which is where the callback
// serializer gets it from.
class TConnecteurEssai : public TObjetInterfacable, public virtual IConnecteurInterlocuteur {
    KT_CLASSE(TConnecteurEssai, TObjetInterfacable)
public:
    TConnecteurEssai() : TObjetInterfacable(true) {}
    bool EstActif() override { return true; }
    void Activer(bool) override {}
    Ref<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() override { return Fabrique; }
    Ref<IFabriqueInvocateursInterlocuteurs> Fabrique;
};

// One end of a test channel: hands what it takes to the far end's interlocutor.
class TCanalEssai : public TObjetInterfacable,
                    public virtual IIntermediaire,
                    public virtual IIntermediaireCommunication {
    KT_CLASSE(TCanalEssai, TObjetInterfacable)
public:
    TCanalEssai() : TObjetInterfacable(true) {}
    Ref<IRefJsonObject> GetInfoProtection() override {
        return I_RefJsonObject::RefJsonObjectDepuisTexte(u"{\"canal\":\"essai\"}");
    }
    void TraiterMessageRecu(IIntermediaire*, const TGUID& AIdSource, const TGUID& AIdCible,
                            int32_t AIdEchange, uint32_t AAutorisations,
                            const TBytes& ADonnees) override {
        // Delivers directly within the sender's call. Retour is passed as the intermediary, so
        // that the far end sees the channel leading back to the sender and can answer through it.
        Lointain->TraiterMessageRecu(static_cast<IIntermediaire*>(Retour), AIdSource, AIdCible,
                                     AIdEchange, AAutorisations, ADonnees);
    }
    void DefinirCleChiffrement(const TBytes&) override {}
    void FermerCanal() override {}
    TInterlocuteur* Lointain = nullptr;
    // Plain pointers, because ab and ba point at each other: counted references in both directions
    // would keep the pair alive for ever.
    TCanalEssai* Retour = nullptr;
};

struct Tenu {
    explicit Tenu(TInterlocuteur* AI) : I(AI), R(static_cast<IInterlocuteur*>(AI)) {}
    // Liberer runs in the destructor body, while R still holds its reference; R lets go
    // afterwards, when the members are destroyed.
    ~Tenu() { I->Liberer(); }
    TInterlocuteur* operator->() const { return I; }
    TInterlocuteur* I;
    Ref<IInterlocuteur> R;
};

// Sets the roles and the connector and leaves the other arguments null or false. The result is a
// raw pointer, to be put in a Tenu.
TInterlocuteur* NouvelInterlocuteur(int32_t ARoles, IInterface* AConnecteur = nullptr) {
    return Creer<TInterlocuteur>(ARoles, AConnecteur, nullptr, false, nullptr, nullptr, false,
                                 nullptr, nullptr);
}

// The console (A) and a server (B) joined by a test channel; A has loaded B's proxies.
struct ConsoleEtServeur {
    // AInvocateursReels: the server calls back through the interlocutor's own invokers.
    explicit ConsoleEtServeur(bool AInvocateursReels = false) {
        // Both interfaces are declared before a proxy or a description of them is needed.
        plateforme::DeclarerInterfaceInvocable<IRappelEssai>();
        plateforme::DeclarerInterfaceInvocable<ITravauxEssai>();
        // The counters are static, so values left by an earlier test would otherwise show up in
        // this one.
        TRappelEssai::Vivants = TRappelSimple::Vivants = 0;
        TInvocateurRappelEssai::NbFins = 0;
        fabriqueB->Emetteur = B.I;
        connecteurB->Fabrique = fabriqueB.Get();
        // Takes the place of fabriqueB, which then records no request, and NbFins stays at 0.
        // Tests using this mode must check effects on the console's side.
        if (AInvocateursReels)
            connecteurB->Fabrique = Ref<IFabriqueInvocateursInterlocuteurs>(
                Creer<TFabriqueInvocateursInterlocuteurs>(128, nullptr, nullptr));
        fabriqueA->Emetteur = A.I;
        connecteurA->Fabrique = fabriqueA.Get();
        // The channels are crossed: ab leads to B and names ba as the way back, and the reverse
        // for ba. Both must be complete before the announcements, since a message may pass as soon
        // as they are made.
        ab->Lointain = B.I;
        ab->Retour = ba.Get();
        ba->Lointain = A.I;
        ba->Retour = ab.Get();
        A->AnnoncerInterlocuteursConnectes(static_cast<IIntermediaire*>(ab.Get()));
        B->AnnoncerInterlocuteursConnectes(static_cast<IIntermediaire*>(ba.Get()));
        // Created before the proxies are loaded, because loading asks B for what its list offers.
        // The pointer is kept to inspect the server's flags.
        service = Creer<TTravauxEssai>(B->GetListeProxies());
        versB = Ref<IInvocateurService>(Creer<TInvocateurEssai>(A.I, B->GetIdentifiant()));
        Ref<IGestionDonneesAnnexes> gestion;
        // Runs as a request through versB, so the descriptions, callback kinds included, are
        // written by B and read again on A's side.
        ChargerProxiesDistants(&proxiesDeB, versB.Get(), nullptr, nullptr, gestion);
        proxiesDeB.TryGetService(travaux);
    }
    ~ConsoleEtServeur() {
        // The proxies go before the invoker they call through, and all of it while A and B are
        // still alive, since members are destroyed after this body.
        travaux = nullptr;
        proxiesDeB.Vider();
        versB = nullptr;
    }

    // The declaration order counts: the initializers of A and B use the connectors, so these come
    // first, and destruction in reverse order lets factories and connectors outlive both
    // interlocutors.
    Ref<TFabriqueEssai> fabriqueA{Creer<TFabriqueEssai>()}, fabriqueB{Creer<TFabriqueEssai>()};
    Ref<TConnecteurEssai> connecteurA{Creer<TConnecteurEssai>()},
        connecteurB{Creer<TConnecteurEssai>()};
    Tenu A{NouvelInterlocuteur(1, static_cast<IConnecteurInterlocuteur*>(connecteurA.Get()))};
    Tenu B{NouvelInterlocuteur(2, static_cast<IConnecteurInterlocuteur*>(connecteurB.Get()))};
    Ref<TCanalEssai> ab{Creer<TCanalEssai>()}, ba{Creer<TCanalEssai>()};
    TTravauxEssai* service = nullptr;
    Ref<IInvocateurService> versB;
    TListeProxiesServicesInvocables proxiesDeB;
    Ref<ITravauxEssai> travaux;
};

// A formatter whose context names the interlocutor (or nothing).
essais::PObjet<TBinaryFormatter> FormateurAvecContexte(IInterlocuteur* AInterlocuteur,
                                                       const TBytes& AOctets = {}) {
    auto f = NouveauFormateur(AOctets);
    Ref<IContexteSerialisation> contexte(Creer<TContexteSerialisation>());
    // The callback serializer looks for its interlocutor under this name. With a null argument the
    // entry is missing, and what needs an interlocutor raises EIntfCastError.
    if (AInterlocuteur != nullptr) contexte->SetInterface(u"Interlocuteur", AInterlocuteur);
    f->SetContexte(contexte.Get());
    return f;
}

// Gives a new serializer with its own description at each call, so that a test can change one
// without touching another.
Ref<TSerialisateurParametreCallback> SerialisateurRappel() {
    return Ref<TSerialisateurParametreCallback>(Creer<TSerialisateurParametreCallback>(
        IRappelEssai::IID, SerialisationAuto::DecrireInterface<IRappelEssai>().Get()));
}

// A callback of IRappelEssai whose description takes Etape's index by reference.
Ref<ISerialisateurParametre> RappelDecritAutrement() {
    const Ref<IInfoServiceInvocable> info = SerialisationAuto::DecrireInterface<IRappelEssai>();
    // The change concerns this description alone. The GUID stays that of IRappelEssai, so just a
    // comparison of the methods can find the difference.
    info->MethodeDeNom(u"Etape")->Parametre(0)->SetModes(MP_ENTRANT | MP_PAR_REFERENCE);
    return Ref<ISerialisateurParametre>(
        Creer<TSerialisateurParametreCallback>(IRappelEssai::IID, info.Get()));
}

} // namespace

KT_DEFINIR_CLASSE(TTravauxEssai, TServiceInvocable, ITravauxEssai)
KT_DEFINIR_CLASSE(TRappelEssai, TObjetInterfacable, IRappelEssai, ICallbackServiceAsynchrone)
KT_DEFINIR_CLASSE(TRappelSimple, TObjetInterfacable, IRappelEssai)
KT_DEFINIR_CLASSE(TFabriqueAsyncEssai, TObjetInterfacable, IFabriqueProgressionAsync)
KT_DEFINIR_CLASSE(TAbonneFinal, TObjetInterfacable, IAbonneReponseServiceInvocable)
KT_DEFINIR_CLASSE(TInvocateurEssai, TObjetInterfacable, IInvocateurService)
KT_DEFINIR_CLASSE(TInvocateurRappelEssai, TObjetInterfacable, IInvocateurService)
KT_DEFINIR_CLASSE(TFabriqueEssai, TObjetInterfacable, IFabriqueInvocateursInterlocuteurs)
KT_DEFINIR_CLASSE(TConnecteurEssai, TObjetInterfacable, IConnecteurInterlocuteur)
KT_DEFINIR_CLASSE(TCanalEssai, TObjetInterfacable, IIntermediaire, IIntermediaireCommunication)

// --- the kind's own fields, and the values without an interlocutor -------------------------

TEST(SerialisateurParametreCallback, FormeSerialiseeEtRelectureDansUnInterlocuteur) {
    ConsoleEtServeur m;
    const Ref<IInfoServiceInvocable> info = SerialisationAuto::DecrireInterface<IRappelEssai>();
    auto descriptionSeule = NouveauFormateur();
    // The description written alone gives the bytes that should close the callback kind's own
    // form.
    TFSTout::Classe()->Serialiser(static_cast<IInterface*>(info.Get()), descriptionSeule.get());
    const TBytes description = OctetsEcrits(*descriptionSeule);

    struct TCas {
        const char* Nom;
        Ref<TSerialisateurParametreCallback> Serialisateur;
        const Char* Classe;
        TGUID Guid;
        // Tells the two kinds apart: the progress factory needs a converter between its
        // synchronous and asynchronous interfaces, the plain callback does not.
        bool AvecConvertisseur;
    } cas[] = {
        {"rappel", SerialisateurRappel(), u"TSerialisateurParametreCallback", IRappelEssai::IID,
         false},
        {"fabrique de progression",
         Ref<TSerialisateurParametreCallback>(
             TSerialisateurFabriqueProgression::CreerPourOffre().Get()),
         u"TSerialisateurFabriqueProgression", IFabriqueProgression::IID, true},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        auto ecriture = NouveauFormateur();
        ecriture->EcrireObjet(static_cast<ISerialisateurParametre*>(c.Serialisateur.Get()),
                              TFSTout::Classe());
        const TBytes ecrits = OctetsEcrits(*ecriture);
        // Expected layout: the class name, the interface GUID, then a description. For the
        // progress factory the GUID is the synchronous interface's, while the description is the
        // asynchronous one's, which is what travels.
        TBytes attendus = TOctets().Classe(c.Classe).Guid(c.Guid);
        if (c.AvecConvertisseur) {
            auto d = NouveauFormateur();
            TFSTout::Classe()->Serialiser(
                static_cast<IInterface*>(
                    SerialisationAuto::DecrireInterface<IFabriqueProgressionAsync>().Get()),
                d.get());
            const TBytes db = OctetsEcrits(*d);
            attendus.insert(attendus.end(), db.begin(), db.end());
        } else {
            attendus.insert(attendus.end(), description.begin(), description.end());
        }
        EXPECT_EQ(attendus, ecrits) << EnHexadecimal(ecrits);

        // Read inside an interlocutor: its invoker factory is kept, the converter made.
        auto lecture = FormateurAvecContexte(m.A.R.Get(), ecrits);
        const Ref<IInterface> relu = lecture->LireObjet(TFSTout::Classe());
        auto* s = dynamic_cast<TSerialisateurParametreCallback*>(relu.Get());
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(c.Guid, s->GetGuid());
        EXPECT_EQ(c.Serialisateur->GetInfoService()->GetGuidService(),
                  s->GetInfoService()->GetGuidService());
        // The factory is not among the bytes written: it comes from the interlocutor in the
        // reading context, here A with fabriqueA.
        EXPECT_EQ(static_cast<IInterface*>(m.fabriqueA.Get()),
                  static_cast<IInterface*>(s->GetFabriqueInvocateurs().Get()));
        EXPECT_EQ(c.AvecConvertisseur, static_cast<bool>(s->GetConvertisseur()));
        if (c.AvecConvertisseur) {
            EXPECT_EQ(IFabriqueProgression::IID, s->GetConvertisseur()->GetGuidInterface());
        }

        // Outside an interlocutor it can't be read.
        auto sansInterlocuteur = FormateurAvecContexte(nullptr, ecrits);
        // The bytes are the same as in the successful reading, so the missing interlocutor is what
        // makes it fail.
        EXPECT_THROW(sansInterlocuteur->LireObjet(TFSTout::Classe()), EIntfCastError);
    }
}

// A container keeps its name's address: the name outlives it.
const String KNomRappel = u"ARappel";

TEST(SerialisateurParametreCallback, NilEnIntegerZeroEtEntreeSortieSansRien) {
    ConsoleEtServeur m;
    const Ref<TSerialisateurParametreCallback> s = SerialisateurRappel();
    auto* conteneur = s->CreerConteneur(KNomRappel);
    // Nil: the Integer 0, nothing registered, and no interlocutor needed.
    auto f = NouveauFormateur();
    s->Serialiser(conteneur, f.get(), TFSTout::Classe(), false);
    // An Integer takes four bytes, which is also why the position is 4 after the reading below.
    EXPECT_EQ(TOctets().Entier(0).Octets(), OctetsEcrits(*f));
    EXPECT_TRUE(m.A->GetGestionnaireReponses()->EstVide());
    auto lecture = NouveauFormateur(TOctets().Entier(0));
    s->Deserialiser(conteneur, lecture.get(), TFSTout::Classe(), false);
    EXPECT_EQ(nullptr, *static_cast<IInterface**>(conteneur->GetAdresseValeur()));
    EXPECT_EQ(4, lecture->GetFlux()->Position());

    // In-out mode: nothing written, nothing read, the value untouched.
    Ref<TRappelEssai> rappel(Creer<TRappelEssai>());
    IInterface* image = static_cast<IRappelEssai*>(rappel.Get());
    // Puts the callback in the container, so that what follows handles a real value and not nil.
    s->CopierValeur(&image, conteneur->GetAdresseValeur(), false);
    auto entreeSortie = FormateurAvecContexte(m.A.R.Get());
    s->Serialiser(conteneur, entreeSortie.get(), TFSTout::Classe(), true);
    EXPECT_TRUE(OctetsEcrits(*entreeSortie).empty());
    // The 5 is bait: a position still at 0 afterwards proves that the in-out reading did not
    // consume it.
    auto relecture = FormateurAvecContexte(m.A.R.Get(), TOctets().Entier(5));
    s->Deserialiser(conteneur, relecture.get(), TFSTout::Classe(), true);
    EXPECT_EQ(0, relecture->GetFlux()->Position());
    EXPECT_EQ(image, *static_cast<IInterface**>(conteneur->GetAdresseValeur()));
    EXPECT_TRUE(m.A->GetGestionnaireReponses()->EstVide());

    // A value, or an id, outside an interlocutor: the interface-cast error.
    auto sansContexte = NouveauFormateur();
    EXPECT_THROW(s->Serialiser(conteneur, sansContexte.get(), TFSTout::Classe(), false),
                 EIntfCastError);
    auto idSansContexte = FormateurAvecContexte(nullptr, TOctets().Entier(5));
    EXPECT_THROW(s->Deserialiser(conteneur, idSansContexte.get(), TFSTout::Classe(), false),
                 EIntfCastError);
    // The refused write must leave nothing behind: an exchange registered before the failure would
    // have no one to end it.
    EXPECT_TRUE(m.A->GetGestionnaireReponses()->EstVide());
    s->LibererConteneur(conteneur, true);
}

// The caller writes the exchange id its subscriber got; the callee reads it into a proxy whose
// invoker goes back to that exchange.
TEST(SerialisateurParametreCallback, IdentiteSurLeFilEtProxyCoteAppele) {
    ConsoleEtServeur m;
    auto* gestionnaire = dynamic_cast<TGestionnaireReponsesServicesInvocables*>(
        m.A->GetGestionnaireReponses().Get());
    ASSERT_NE(nullptr, gestionnaire);
    // Fixes the id to come: the last one is 16, so the subscriber gets 17, which is the Integer
    // written and then the IdCallback asked of B's factory.
    gestionnaire->SetDernierIdEchange(16);
    const Ref<TSerialisateurParametreCallback> s = SerialisateurRappel();
    auto* conteneur = s->CreerConteneur(KNomRappel);
    Ref<TRappelEssai> rappel(Creer<TRappelEssai>());
    IInterface* image = static_cast<IRappelEssai*>(rappel.Get());
    s->CopierValeur(&image, conteneur->GetAdresseValeur(), false);
    auto ecriture = FormateurAvecContexte(m.A.R.Get());
    s->Serialiser(conteneur, ecriture.get(), TFSTout::Classe(), false);
    EXPECT_EQ(TOctets().Entier(17).Octets(), OctetsEcrits(*ecriture));
    // The exchange stays open after the writing, since the callee may call at any moment until it
    // lets go.
    EXPECT_FALSE(gestionnaire->EstVide());

    // The server's side: a proxy of the callback's interface, with the invoker asked for
    // exchange 17 and the description's options plus the callback flag.
    auto* recu = s->CreerConteneur(KNomRappel);
    // Read with B in the context: the invoker must come from the callee's factory, not from the
    // caller's.
    auto lecture = FormateurAvecContexte(m.B.R.Get(), TOctets().Entier(17));
    s->Deserialiser(recu, lecture.get(), TFSTout::Classe(), false);
    IInterface* valeur = *static_cast<IInterface**>(recu->GetAdresseValeur());
    ASSERT_NE(nullptr, valeur);
    const Ref<IProxyServiceInvocable> proxy = Interroger<IProxyServiceInvocable>(valeur);
    ASSERT_TRUE(proxy);
    EXPECT_EQ(IRappelEssai::IID, proxy->GetGuidService());
    EXPECT_EQ(kTypeClientCallback, proxy->GetTypeDeClient());
    // The proxy admits asynchronous calls, in keeping with an invoker that waits for no answer.
    EXPECT_TRUE(proxy->GetAsynchronePossible());
    ASSERT_EQ(1u, m.fabriqueB->Demandes.size());
    EXPECT_EQ(17, m.fabriqueB->Demandes[0].IdCallback);
    EXPECT_EQ(kAutorisationCallback, m.fabriqueB->Demandes[0].Options);

    // Outside a request there is no caller to go back to: the invoker gets the empty id.
    EXPECT_EQ(TGUID{}, m.fabriqueB->Demandes[0].Cible);
    // Both containers are released while m is alive, because the invoker behind the received proxy
    // still uses B when it is destroyed.
    s->LibererConteneur(recu, true);
    s->LibererConteneur(conteneur, true);
}

// --- over two interlocutors ------------------------------------------------------------------

TEST(SerialisateurParametreCallback, LeServeurRappelleLaConsolePuisLaLache) {
    ConsoleEtServeur m;
    ASSERT_TRUE(m.travaux);
    Ref<TRappelEssai> rappel(Creer<TRappelEssai>());
    // One call covers the whole path: A registers the callback and sends its id, B builds the
    // proxy, three one-way requests come back with 0, 1 and 2, and the end of the call releases
    // the proxy.
    m.travaux->Parcourir(3, rappel.Get());
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2}), rappel->Etapes);
    // Released by the server at the end of the call: told once, without error.
    ASSERT_EQ(1u, rappel->Fins.size());
    EXPECT_EQ(0, rappel->Fins[0].first);
    EXPECT_EQ(1, TInvocateurRappelEssai::NbFins);
    EXPECT_TRUE(m.A->GetGestionnaireReponses()->EstVide());
    // The server's invoker: toward the console, on the callback's exchange, the callback's
    // options plus the callback flag.
    ASSERT_EQ(1u, m.fabriqueB->Demandes.size());
    EXPECT_EQ(m.A->GetIdentifiant(), m.fabriqueB->Demandes[0].Cible);
    // The id depends on the exchanges used while loading the proxies, so the test just requires it
    // to be positive.
    EXPECT_GT(m.fabriqueB->Demandes[0].IdCallback, 0);
    EXPECT_EQ(kAutorisationCallback, m.fabriqueB->Demandes[0].Options);

    // Nil travels as nil.
    m.travaux->Parcourir(0, nullptr);
    EXPECT_TRUE(m.service->VuNil);
    // Still one request in total: a nil callback asks the factory for no invoker.
    EXPECT_EQ(1u, m.fabriqueB->Demandes.size());
}

TEST(SerialisateurParametreCallback, RappelGardeParLeServeurJusquAuLacher) {
    ConsoleEtServeur m;
    ASSERT_TRUE(m.travaux);
    {
        Ref<TRappelSimple> simple(Creer<TRappelSimple>());
        m.travaux->Garder(simple.Get());
        // Garder has returned, yet the exchange is open: the server's reference holds it, not the
        // duration of the call.
        EXPECT_FALSE(m.A->GetGestionnaireReponses()->EstVide());
        m.travaux->Lacher(9);
        EXPECT_EQ((std::vector<int32_t>{9}), simple->Etapes);
        EXPECT_TRUE(m.A->GetGestionnaireReponses()->EstVide());
    }
    // Without ICallbackServiceAsynchrone it is simply released.
    EXPECT_EQ(0, TRappelSimple::Vivants);

    // Ended on the console's side: told with the error and its message; the server's later
    // calls do nothing.
    Ref<TRappelEssai> rappel(Creer<TRappelEssai>());
    m.travaux->Garder(rappel.Get());
    // Callback ids are positive, so 0 is not this callback's own id, yet the call ends its
    // exchange and passes on the message.
    m.A->GetGestionnaireReponses()->TerminerEchange(0, true, u"Canal fermé");
    ASSERT_EQ(1u, rappel->Fins.size());
    EXPECT_EQ(1, rappel->Fins[0].first);
    EXPECT_EQ(u"Canal fermé", rappel->Fins[0].second);
    // The server still holds its proxy and calls through it. The console no longer has the
    // exchange, so neither the step nor a second end may reach the object.
    m.travaux->Lacher(4);
    EXPECT_TRUE(rappel->Etapes.empty());
    EXPECT_EQ(1u, rappel->Fins.size());
}

TEST(SerialisateurParametreCallback, ExceptionDuRappelNeRevientPasAuServeur) {
    ConsoleEtServeur m;
    ASSERT_TRUE(m.travaux);
    Ref<TRappelEssai> rappel(Creer<TRappelEssai>());
    rappel->Echouer = true;
    // The console's failure stays on the console's side: the server's call goes on.
    EXPECT_NO_THROW(m.travaux->Parcourir(2, rappel.Get()));
    // Both indexes are present: the first failure did not stop the server's loop.
    EXPECT_EQ((std::vector<int32_t>{0, 1}), rappel->Etapes);
}

TEST(SerialisateurParametreCallback, ParametreSortantDUnRappelEnErreurDeLecture) {
    ConsoleEtServeur m;
    ASSERT_TRUE(m.travaux);
    Ref<TRappelEssai> rappel(Creer<TRappelEssai>());
    // The callback's proxy is one-way: its reply is empty, and reading the out-parameter
    // fails on the server, whose error comes back to the console's call.
    EXPECT_EQ(u"Erreur de lecture du flux", MessageDe([&] { m.travaux->Demander(rappel.Get()); }));
}

TEST(SerialisateurParametreCallback, FabriqueDeProgressionTraverseEnAsynchrone) {
    ConsoleEtServeur m;
    ASSERT_TRUE(m.travaux);
    Ref<TFabriqueAsyncEssai> asynchrone(Creer<TFabriqueAsyncEssai>());
    // Wraps the recording factory in a synchronous one, the type that Progresser takes. The
    // serializer takes the asynchronous part out again for the journey.
    const Ref<IFabriqueProgression> fabrique =
        FabriqueProgression::CreerFabriqueProgression(asynchrone.Get());
    m.travaux->Progresser(fabrique.Get(), 42);
    // The server held a synchronous factory over a proxy of the console's asynchronous one.
    EXPECT_TRUE(m.service->VuFabriqueSynchrone);
    ASSERT_EQ(1u, asynchrone->Valeurs.size());
    EXPECT_EQ(kIdProgression, asynchrone->Valeurs[0].first);
    EXPECT_EQ(42, asynchrone->Valeurs[0].second);
    // The server's factory went at the end of the call and took its proxy with it, so the exchange
    // is closed.
    EXPECT_TRUE(m.A->GetGestionnaireReponses()->EstVide());
}

// The offering side's description holds the callback kind where our own declaration gives the
// plain interface kind: accepted (the kinds' other answers and the GUID are still compared).
TEST(SerialisateurParametreCallback, DescriptionRecueAvecUnRappelVerifiee) {
    // Declared here because this test works on descriptions alone and builds no ConsoleEtServeur.
    plateforme::DeclarerInterfaceInvocable<IRappelEssai>();
    plateforme::DeclarerInterfaceInvocable<ITravauxEssai>();
    const Ref<IInfoServiceInvocable> locale = SerialisationAuto::DecrireInterface<ITravauxEssai>();
    const Ref<IInfoServiceInvocable> offerte = SerialisationAuto::DecrireInterface<ITravauxEssai>();
    // Changes the offered description and leaves the local one with the plain interface kind,
    // which creates the difference to be accepted.
    SerialisateurParametreCallback::InstallerSerialisateur(offerte.Get(),
                                                           SerialisateurRappel().Get());
    EXPECT_NO_THROW(DescriptionsRecues::VerifierDescriptionRecue(offerte.Get(), locale.Get()));

    // Another interface, or another kind, where the declaration has this interface: refused.
    struct TCas {
        const char* Nom;
        Ref<ISerialisateurParametre> Serialisateur;
        // A fragment looked for in the message; the text around it is not compared.
        const Char* Raison;
    } cas[] = {
        {"rappel d'une autre interface",
         Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreCallback>(
             ITravauxEssai::IID, SerialisationAuto::DecrireInterface<ITravauxEssai>().Get())),
         u"l'interface diffère"},
        {"objet", Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreObject>()),
         u"classe de sérialisateur différente"},
        // The callee's calls are laid out from the callback's own description: it is
        // checked against our declaration of the callback interface.
        {"rappel décrit autrement", RappelDecritAutrement(),
         u"rappel IRappelEssai, méthode 3 (Etape), paramètre 0 (AIndice), les modes diffère"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A new description for each case, so that a kind installed by one does not carry over to
        // the next.
        const Ref<IInfoServiceInvocable> recue =
            SerialisationAuto::DecrireInterface<ITravauxEssai>();
        // Garder's first parameter, ARappel, is the single place where each case departs from the
        // local declaration.
        TInfoParametreServiceInvocable* p = recue->MethodeDeNom(u"Garder")->Parametre(0);
        p->SetSerialisateur(nullptr);
        p->SetSerialisateur(c.Serialisateur.Get());
        const String message = MessageDe(
            [&] { DescriptionsRecues::VerifierDescriptionRecue(recue.Get(), locale.Get()); });
        EXPECT_NE(String::npos, message.find(c.Raison));
    }
}

// The same exchange with the interlocutor's own callback invokers on the server's side.
TEST(SerialisateurParametreCallback, AvecLesInvocateursDeLInterlocuteur) {
    // The server's invokers are now the library's own, so the checks rest on what the console's
    // callback object receives and on its exchanges being closed.
    ConsoleEtServeur m(true);
    ASSERT_TRUE(m.travaux);
    Ref<TRappelEssai> rappel(Creer<TRappelEssai>());
    m.travaux->Parcourir(2, rappel.Get());
    EXPECT_EQ((std::vector<int32_t>{0, 1}), rappel->Etapes);
    ASSERT_EQ(1u, rappel->Fins.size());
    EXPECT_EQ(0, rappel->Fins[0].first);
    EXPECT_TRUE(m.A->GetGestionnaireReponses()->EstVide());

    Ref<TFabriqueAsyncEssai> asynchrone(Creer<TFabriqueAsyncEssai>());
    // The temporary factory lives until the end of this statement, which covers the whole
    // synchronous call.
    m.travaux->Progresser(FabriqueProgression::CreerFabriqueProgression(asynchrone.Get()).Get(), 5);
    ASSERT_EQ(1u, asynchrone->Valeurs.size());
    EXPECT_EQ(5, asynchrone->Valeurs[0].second);
    EXPECT_EQ(u"Erreur de lecture du flux", MessageDe([&] { m.travaux->Demander(rappel.Get()); }));
    // Even after the failed call no exchange stays open: the callback was released on the error
    // path too.
    EXPECT_TRUE(m.A->GetGestionnaireReponses()->EstVide());
}
