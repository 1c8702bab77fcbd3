#pragma once
// Callback parameters: the object stays on the caller's side, registered with the
// interlocutor's response manager under an exchange id, and only that id travels; the
// callee gets a proxy whose calls go back, one-way, on that exchange. The progress-factory
// kind does the same for the synchronous factory, which travels as its asynchronous one.

#include "communication/GestionnaireReponsesServicesInvocables.h"
#include "communication/SerialisateursParametres.h"

#include <cstdint>

class IFabriqueInvocateursInterlocuteurs;
class IProxyServiceInvocable;

// Client-kind mask of the proxies of callbacks.
constexpr uint32_t kTypeClientCallback = 0x80000000u;
// Option added to those of the callback's description when the callee's invoker is made.
constexpr uint32_t kAutorisationCallback = 0x100000;

// Turns the declared interface of a parameter into the one that crosses, and back.
class IConvertisseurInterfaceAsync : public virtual IInterface {
    KT_INTERFACE(IConvertisseurInterfaceAsync, "{5208B61E-752C-482D-B076-9B4F477DE66B}")
public:
    virtual TGUID GetGuidInterface() = 0;
    // The caller's value of the declared interface to the object that answers the callee.
    virtual Ref<IInterface> VersAsynchrone(IInterface* AInterface) = 0;
    // The callee's proxy to a value of the declared interface.
    virtual Ref<IInterface> DepuisAsynchrone(IInterface* AInterface) = 0;
};

class TSerialisateurParametreCallback : public TSerialisateurParametreInterface,
                                        public virtual IAvecInfoServiceInvocable {
    KT_CLASSE(TSerialisateurParametreCallback, TSerialisateurParametreInterface)
public:
    // The virtual constructor: filled when read from a description.
    explicit TSerialisateurParametreCallback(bool ALibererAZero = true);
    // The offering side's: parameters of interface AGuid whose calls the callee makes
    // through AInfoService (the same interface, or its asynchronous form).
    TSerialisateurParametreCallback(const TGUID& AGuid, IInfoServiceInvocable* AInfoService);

    // The description read is checked with the one that holds this serialiser
    // (communication/DescriptionsRecues.h), not on its own.
    Ref<IInfoServiceInvocable> GetInfoService() override { return FInfoService; }
    Ref<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() const;
    Ref<IConvertisseurInterfaceAsync> GetConvertisseur() const { return FConvertisseur; }

    // Ordinary mode: the exchange id (Integer, 0 for nil); in-out mode: nothing. Both need
    // the entry "Interlocuteur" of the formatter's context (EIntfCastError without it).
    void Serialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                    TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;
    void Deserialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                      TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;

    // Guid, then the description through the format. Reading also keeps the invoker
    // factory of the context's interlocutor (EIntfCastError without one) and makes the
    // converter.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // The interface kind's keys, then "InfoService".
    void SerialiserPourTrace(IFormatter* AFormateur,
                             TypeClasseFormatSerialisation AFormat) override;

    // None in this kind.
    virtual Ref<IConvertisseurInterfaceAsync> CreerConvertisseur();

protected:
    Ref<IInfoServiceInvocable> FInfoService;
    Ref<IInterface> FFabriqueInvocateurs; // an IFabriqueInvocateursInterlocuteurs
    Ref<IConvertisseurInterfaceAsync> FConvertisseur;
};

// IFabriqueProgression parameters, crossing as IFabriqueProgressionAsync.
class TSerialisateurFabriqueProgression : public TSerialisateurParametreCallback {
    KT_CLASSE(TSerialisateurFabriqueProgression, TSerialisateurParametreCallback)
public:
    explicit TSerialisateurFabriqueProgression(bool ALibererAZero = true);
    // The offering side's: the description of IFabriqueProgressionAsync, the converter.
    // AAutorisationsSpeciales go with every call back (the sealing of the channel, say).
    static Ref<TSerialisateurFabriqueProgression>
    CreerPourOffre(int32_t AAutorisationsSpeciales = 0);

    Ref<IConvertisseurInterfaceAsync> CreerConvertisseur() override;
};

class TConvertisseurFabriqueProgression : public TObjetInterfacable,
                                          public virtual IConvertisseurInterfaceAsync {
    KT_CLASSE(TConvertisseurFabriqueProgression, TObjetInterfacable)
public:
    TConvertisseurFabriqueProgression() : TObjetInterfacable(true) {}
    TGUID GetGuidInterface() override;
    Ref<IInterface> VersAsynchrone(IInterface* AInterface) override;
    Ref<IInterface> DepuisAsynchrone(IInterface* AInterface) override;
};

// The caller's side: runs the callee's calls of one callback on the caller's object.
class TAbonneReponseCallback : public TObjetInterfacable,
                               public virtual IAbonneReponseServiceInvocable {
    KT_CLASSE(TAbonneReponseCallback, TObjetInterfacable)
public:
    // AProxy: a generic proxy whose target is the caller's object.
    explicit TAbonneReponseCallback(IProxyServiceInvocable* AProxy);
    ~TAbonneReponseCallback() override;

    // The call's reply bytes are dropped; an exception of the object leaves.
    void SurReponse(int32_t AIndiceMethode, IContexteSerialisation* AContexte,
                    const TBytes& ADonnees, uint32_t AFlags) override;
    void SurException(std::unique_ptr<Exception> AException) override;
    // Tells a target that implements ICallbackServiceAsynchrone, then lets go of the proxy.
    void SurFin(bool AErreur, const String& AMessage) override;

    bool ProxyTenu() const;

private:
    Ref<IProxyServiceInvocable> FProxy;
};

namespace SerialisateurParametreCallback {

// The offering side: in every method of AInfoService, each interface-kind parameter (or
// result) of the serialiser's GUID gets ASerialisateur instead. Gives how many were put.
int32_t InstallerSerialisateur(IInfoServiceInvocable* AInfoService,
                               TSerialisateurParametreCallback* ASerialisateur);

// Start-up: the two callback kinds in the meta-information registry, after the plain kinds
// (SerialisateursParametres::Initialiser), which stand below the interlocutor and do not
// know them.
void Initialiser();

} // namespace SerialisateurParametreCallback
