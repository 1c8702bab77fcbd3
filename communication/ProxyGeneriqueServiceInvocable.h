#pragma once
// The one proxy class behind every invocable service interface. Built from the interface's
// description, it implements the interface through a hub whose generated entries all lead
// to its call handler. On the calling side a call becomes the service GUID, the method
// number and the serialised in-parameters handed to the proxy's invoker, and the
// out-parameters that come back reach the caller's variables; on the receiving side the
// proxy runs an incoming call on its target.

#include "communication/ConcentrateurDInterface.h"
#include "communication/InfoServiceInvocable.h"
#include "communication/ProxyServiceInvocable.h"
#include "platform/rtl/ChainesRessource.h"

#include <atomic>
#include <cstdint>

extern const TChaineRessource RS_AutorisationsAlterees;       // "Accès refusé, les options ..."
extern const TChaineRessource RS_CibleSansInterfaceService_S; // the target lacks the interface
extern const TChaineRessource RS_ServiceNonDeclareLocalement_S;
extern const TChaineRessource RS_DescriptionRecueIllisible_SS; // service, the reading's error

class TBinaryFormatter;
class TProxyGeneriqueServiceInvocable;

// Option bits that the invokers and the dispatcher may add to the declared ones on the way:
// they take no part in the check of an incoming call's options.
constexpr uint32_t kAutorisationsAjouteesEnRoute = 0x181090;

// The description of a proxy being read from a peer could not be read (a serialiser class
// this side does not know, say): the binary form gives no length to step over it, so nothing
// after it in the stream can be located. Proxy is the proxy read so far, refused with the
// reason (GetRefus).
class ELectureProxyInterrompue : public Exception {
    KT_EXCEPTION(ELectureProxyInterrompue, Exception)
public:
    Ref<IProxyServiceInvocable> Proxy;
};

// The hub of one generic proxy: its reference counting is the proxy's.
class TConcentrateurServiceInvocable : public TConcentrateurDInterface {
    KT_CLASSE(TConcentrateurServiceInvocable, TConcentrateurDInterface)
public:
    explicit TConcentrateurServiceInvocable(TProxyGeneriqueServiceInvocable* AProxy);

    int32_t Executer(int32_t AIndiceMethode, uint8_t* ATrame) override;
    // The proxy writes the request from the frame and reads the answer into it within the
    // call; its parameter containers go before it returns.
    bool ImagesLibresAuRetour() override { return true; }

private:
    TProxyGeneriqueServiceInvocable* FProxy; // not counted
};

class TProxyGeneriqueServiceInvocable : public TProxyServiceInvocable,
                                        public virtual IAvecInfoServiceInvocable {
    KT_CLASSE(TProxyGeneriqueServiceInvocable, TProxyServiceInvocable)
public:
    // The virtual constructor: every client kind, no description until one is read.
    explicit TProxyGeneriqueServiceInvocable(bool ALibererAZero = true);
    // AFormat null: TFSTout.
    TProxyGeneriqueServiceInvocable(IInfoServiceInvocable* AInfoService, uint32_t ATypeDeClient,
                                    bool AAsynchronePossible,
                                    TypeClasseFormatSerialisation AFormat = nullptr);
    ~TProxyGeneriqueServiceInvocable() override;

    void SetInfoService(IInfoServiceInvocable* AInfoService);
    Ref<IInfoServiceInvocable> GetInfoService() override { return FInfoService; }
    TypeClasseFormatSerialisation GetFormat() const { return FFormat; }
    // Why the description read from a peer was refused; empty when it was accepted.
    const String& GetRefus() const { return FRefus; }

    // No parameter of any method comes back.
    bool PeutEtreAsynchrone() override;
    // The receiving side: one call of the target from its serialised parameters.
    TBytes InvoquerMethode(int32_t AIndiceMethode, IContexteSerialisation* AContexteSerialisation,
                           const TBytes& AParametres, uint32_t AAutorisations,
                           IJournalInvocationsServices* AJournal) override;
    // Its stream takes the parameters' bytes; the answer is written into a buffer of its own,
    // behind its room, with the request's size as its first capacity.
    TBytes InvoquerMethodeAPrendre(int32_t AIndiceMethode,
                                   IContexteSerialisation* AContexteSerialisation,
                                   TBytes& AParametres, size_t AReserve, uint32_t AAutorisations,
                                   IJournalInvocationsServices* AJournal, size_t ADebut) override;

    // The base's fields, then the description through the format. A description that
    // differs from the one the local declaration of its interface gives, in a method that
    // declaration has, is refused (GetRefus): the proxy then offers no interface. One that
    // can't be read refuses the proxy too, and raises ELectureProxyInterrompue.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void SerialiserPourTrace(IFormatter* AFormateur,
                             TypeClasseFormatSerialisation AFormat) override;

protected:
    // Its own interfaces first, then, for its service GUID, the hub's implementation.
    bool ChercherInterface(const TGUID& AIID, void*& AObj) override;

private:
    TBytes Invoquer(int32_t AIndiceMethode, IContexteSerialisation* AContexte,
                    const TBytes& AParametres, TBytes* APrendre, size_t AReserve,
                    uint32_t AAutorisations, IJournalInvocationsServices* AJournal, size_t ADebut);
    friend class TConcentrateurServiceInvocable;
    // The calling side: method AIndiceMethode with the caller's frame.
    void TraiterAppel(int32_t AIndiceMethode, uint8_t* ATrame);

    Ref<IInfoServiceInvocable> FInfoService;
    TConcentrateurServiceInvocable* FConcentrateur = nullptr; // owned
    TypeClasseFormatSerialisation FFormat;
    String FRefus;
    // A call's formatter over its stream, kept for the next call (owned): one at a time is
    // taken, whatever the threads; a call that finds none makes its own.
    std::atomic<TBinaryFormatter*> FFormateurLibre{nullptr};
};

namespace ProxyGeneriqueServiceInvocable {

// The proxy of a local service: the description of I built from its declaration with the
// service's options, the target set. I must be declared (DeclarerInterfaceInvocable).
Ref<TProxyGeneriqueServiceInvocable>
CreerPourCible(PTypeInfo AInterface, IInterface* ACible, uint32_t ATypeDeClient,
               int32_t AAutorisationsSpeciales = 0, bool AAsynchronePossible = false,
               TypeClasseFormatSerialisation AFormat = nullptr);

// Start-up: the class's meta-information, first of the classes a description holds.
void Initialiser();

} // namespace ProxyGeneriqueServiceInvocable
