#pragma once
// Service proxies and the table of them that every interlocutor holds. A proxy stands
// either for a local object (its target), on which incoming calls run, or for a remote
// service, whose calls it sends through its invoker. The table is the entry point of every
// incoming call: it runs it on the service's proxy inside the transaction that the call's
// annex data open.

#include "communication/I_GestionDonneesAnnexes.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "serialization/formats/ObjetSerialisable.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class IContexteSerialisation;

extern const TChaineRessource RS_ProxyIntrouvable_S;    // "Service non recensé %s"
extern const TChaineRessource RS_ProxySansInvocateur_S; // "Aucun invocateur pour le service %s"

// Request flag: the annex data are neither read nor given a transaction.
constexpr uint32_t AUTORISATION_SANS_DONNEES_ANNEXES = 0x8000;
// Client-kind mask of a proxy offered to every kind of client.
constexpr uint32_t TYPE_CLIENT_TOUS = 0xFFFFFFFFu;

class IJournalInvocationsServices : public virtual IInterface {
    KT_INTERFACE(IJournalInvocationsServices, "{7812A69C-CBA2-4EAC-B44F-EE8B3F307E04}")
public:
    virtual void TracerInvocation(const String& ANomService, const String& ANomMethode) = 0;
    virtual void TracerEchec(const Exception& AException, const TGUID& AGuidService,
                             int32_t AIndiceMethode, uint32_t AAutorisations) = 0;
    virtual void TracerMessage(const String& AMessage) = 0;
};

class IInvocateurService : public virtual IInterface {
    KT_INTERFACE(IInvocateurService, "{CE9E0713-0EB7-4B55-BEE5-1635DC1EADD8}")
public:
    virtual uint32_t GetTypeDeClient() = 0;
    virtual bool GetSansAttenteReponse() = 0;
    virtual Ref<IContexteSerialisation> GetContexteSerialisation() = 0;
    // The invoker may release the request bytes.
    virtual void Invoquer(TBytes& AReponse, const TGUID& AGuidService, int32_t AIndiceMethode,
                          TBytes& ARequete, uint32_t AOptions, bool AAsynchronePossible) = 0;
    // The room that this invoker would have in front of a request's bytes (InvoquerAvecReserve);
    // by default none: its requests are written without it.
    virtual size_t ReserveRequete() { return 0; }
    // The same request, its bytes written behind AReserve bytes of room: an invoker that
    // sends through a channel puts the headers there without moving them. The answer's
    // bytes start at ADebutReponse in AReponse: a header received in front of them stays
    // there rather than being moved off. By default the room goes, Invoquer gets the rest and
    // the answer starts at 0.
    virtual void InvoquerAvecReserve(TBytes& AReponse, size_t& ADebutReponse,
                                     const TGUID& AGuidService, int32_t AIndiceMethode,
                                     TBytes& ARequete, size_t AReserve, uint32_t AOptions,
                                     bool AAsynchronePossible);
};

class IProxyServiceInvocable : public virtual IInterface {
    KT_INTERFACE(IProxyServiceInvocable, "{B670E164-117C-42AD-A167-7BED7ED77EDA}")
public:
    virtual TGUID GetGuidService() = 0;
    // Null for a remote service.
    virtual Ref<IInterface> GetCible() = 0;
    virtual void SetCible(IInterface* ACible) = 0;
    virtual uint32_t GetTypeDeClient() = 0;
    virtual bool GetAsynchronePossible() = 0;
    virtual Ref<IInvocateurService> GetInvocateur() = 0;
    virtual void SetInvocateur(IInvocateurService* AInvocateur) = 0;
    // Runs one method of the target from its serialised parameters; gives the serialised
    // out-parameters. The journal may be null.
    virtual TBytes InvoquerMethode(int32_t AIndiceMethode,
                                   IContexteSerialisation* AContexteSerialisation,
                                   const TBytes& AParametres, uint32_t AAutorisations,
                                   IJournalInvocationsServices* AJournal) = 0;
    // The same, the parameters' bytes free to be taken by the call (left empty then), so that
    // a large request is read where it was received rather than copied first; the answer
    // comes behind AReserve bytes of room (of no given value) and with capacity behind it for
    // a cipher's padding, so that the send path writes its headers in front, copying nothing.
    // The parameters start at ADebut in AParametres (a received request's own bytes).
    virtual TBytes
    InvoquerMethodeAPrendre(int32_t AIndiceMethode, IContexteSerialisation* AContexteSerialisation,
                            TBytes& AParametres, size_t AReserve, uint32_t AAutorisations,
                            IJournalInvocationsServices* AJournal, size_t ADebut) = 0;
};

using TypeTableauProxies = std::vector<Ref<IProxyServiceInvocable>>;

// No proxy for a service GUID.
class EProxyNonRecense_GraveNePasIgnorer : public Exception {
    KT_EXCEPTION(EProxyNonRecense_GraveNePasIgnorer, Exception)
};

// The base of every proxy. Only the service GUID and AsynchronePossible travel: a proxy
// read back has every client kind, no target and no invoker.
class TProxyServiceInvocable : public TObjetSerialisable,
                               public virtual IProxyServiceInvocable,
                               public virtual IFSPourTrace {
    KT_CLASSE(TProxyServiceInvocable, TObjetSerialisable)
public:
    // The virtual constructor's form: empty GUID, every client kind, not asynchronous.
    explicit TProxyServiceInvocable(bool ALibererAZero = true);
    TProxyServiceInvocable(const TGUID& AGuidService, uint32_t ATypeDeClient,
                           bool AAsynchronePossible, bool ALibererAZero = true);

    // --- IProxyServiceInvocable
    TGUID GetGuidService() override { return FGuidService; }
    Ref<IInterface> GetCible() override { return FCible; }
    void SetCible(IInterface* ACible) override { FCible = ACible; }
    uint32_t GetTypeDeClient() override { return FTypeDeClient; }
    bool GetAsynchronePossible() override { return FAsynchronePossible; }
    Ref<IInvocateurService> GetInvocateur() override { return FInvocateur; }
    void SetInvocateur(IInvocateurService* AInvocateur) override { FInvocateur = AInvocateur; }

    // The base fields, the service GUID, then AsynchronePossible.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    // --- the virtual operations added, in their slot order
    // "Classe", "Service", "AsynchronePossible"; descendants append theirs after.
    void SerialiserPourTrace(IFormatter* AFormateur,
                             TypeClasseFormatSerialisation AFormat) override;
    virtual bool PeutEtreAsynchrone() = 0;
    TBytes InvoquerMethode(int32_t AIndiceMethode, IContexteSerialisation* AContexteSerialisation,
                           const TBytes& AParametres, uint32_t AAutorisations,
                           IJournalInvocationsServices* AJournal) override = 0;
    // Through InvoquerMethode, the bytes left where they are and the answer copied once
    // behind its room.
    TBytes InvoquerMethodeAPrendre(int32_t AIndiceMethode,
                                   IContexteSerialisation* AContexteSerialisation,
                                   TBytes& AParametres, size_t AReserve, uint32_t AAutorisations,
                                   IJournalInvocationsServices* AJournal, size_t ADebut) override;

    // One outgoing call through the invoker; the request bytes are released afterwards,
    // whether the call succeeded or not. Without an invoker raises EInvalidOperation.
    // ARequete's first AReserve bytes are room in front of the request (InvoquerAvecReserve).
    // ADebutReponse, when given, receives where the answer's bytes start in what is returned;
    // otherwise they start at 0.
    TBytes EnvoyerAppel(int32_t AIndiceMethode, TBytes& ARequete, uint32_t AOptions,
                        size_t AReserve = 0, size_t* ADebutReponse = nullptr);

protected:
    TGUID FGuidService{};
    Ref<IInterface> FCible;
    uint32_t FTypeDeClient = TYPE_CLIENT_TOUS;
    bool FAsynchronePossible = false;
    Ref<IInvocateurService> FInvocateur;
};

// The proxies of an interlocutor by service GUID. Used on the interlocutor's thread only.
class TListeProxiesServicesInvocables : public TObject {
    KT_CLASSE(TListeProxiesServicesInvocables, TObject)
public:
    TListeProxiesServicesInvocables() = default;
    ~TListeProxiesServicesInvocables() override;

    bool ProxyRecense(const TGUID& AGuidService) const;
    // Raises EProxyNonRecense_GraveNePasIgnorer "Service non recensé {GUID}" when none.
    Ref<IProxyServiceInvocable> GetProxy(const TGUID& AGuidService) const;
    // Replaces any previous proxy, and forgets a refusal of that service; null removes the
    // entry (an absent one is no error).
    void SetProxy(const TGUID& AGuidService, IProxyServiceInvocable* AProxy);
    // Under the proxy's own service GUID.
    void AjouterProxy(IProxyServiceInvocable* AProxy);

    // The object asked is the proxy's target, or the proxy itself when it has none. The
    // output (cleared first) is the pointer of the interface of that GUID, counted: the
    // caller owns it, as with QueryInterface.
    bool TryGetServiceDeGuid(const TGUID& AGuidService, void*& AService) const;
    // The same, raising EProxyNonRecense_GraveNePasIgnorer when it would give false: with
    // the reason the service was refused (RefuserService), else "Service non recensé {GUID}".
    void* GetServiceDeGuid(const TGUID& AGuidService) const;
    // A service of the peer that can't be called from here: its proxy (if any) is removed,
    // and asking for it tells why (GetServiceDeGuid) until a proxy comes for it or Vider.
    void RefuserService(const TGUID& AGuidService, const String& ARaison);
    // Why the service was refused; empty when it was not.
    String RaisonRefus(const TGUID& AGuidService) const;
    // Typed forms, by the interface's own GUID.
    template <class I>
    bool TryGetService(Ref<I>& AService) const {
        void* p = nullptr;
        const bool trouve = TryGetServiceDeGuid(GuidDeTypeInterface<I>(), p);
        AService = Ref<I>::Adopter(static_cast<I*>(p));
        return trouve;
    }
    template <class I>
    Ref<I> GetService() const {
        return Ref<I>::Adopter(static_cast<I*>(GetServiceDeGuid(GuidDeTypeInterface<I>())));
    }

    // Every proxy and every refusal.
    void Vider();
    // The proxies whose client-kind mask shares a bit with ATypeDeClient.
    TypeTableauProxies TableauProxies(uint32_t ATypeDeClient) const;
    // Every proxy, whatever its mask.
    TypeTableauProxies TousLesProxies() const;

    // One incoming call: the reply bytes. The annex data are read unless the manager is
    // null or the flags hold AUTORISATION_SANS_DONNEES_ANNEXES; a transaction once begun
    // always ends; failures reach the journal (when set) before they go on.
    TBytes InvoquerService(const TGUID& AGuidService, int32_t AIndiceMethode,
                           const TBytes& AParametres, const TBytes& ADonneesAnnexes,
                           IGestionDonneesAnnexes* AGestionDonneesAnnexes,
                           IContexteSerialisation* AContexteSerialisation, uint32_t AAutorisations);
    // The same, the parameters' bytes free to be taken by the proxy and the answer behind
    // AReserve bytes of room (InvoquerMethodeAPrendre).
    TBytes InvoquerServiceAPrendre(const TGUID& AGuidService, int32_t AIndiceMethode,
                                   TBytes& AParametres, size_t AReserve,
                                   const TBytes& ADonneesAnnexes,
                                   IGestionDonneesAnnexes* AGestionDonneesAnnexes,
                                   IContexteSerialisation* AContexteSerialisation,
                                   uint32_t AAutorisations, size_t ADebut = 0);

    Ref<IJournalInvocationsServices> GetJournalInvocations() const { return FJournalInvocations; }
    void SetJournalInvocations(IJournalInvocationsServices* AJournal) {
        FJournalInvocations = AJournal;
    }

    int32_t Nombre() const { return static_cast<int32_t>(FProxies.size()); }

private:
    std::unordered_map<TGUID, Ref<IProxyServiceInvocable>> FProxies;
    std::unordered_map<TGUID, String> FRefus;
    Ref<IJournalInvocationsServices> FJournalInvocations;

    TBytes Invoquer(const TGUID& AGuidService, int32_t AIndiceMethode, const TBytes& AParametres,
                    TBytes* APrendre, size_t AReserve, const TBytes& ADonneesAnnexes,
                    IGestionDonneesAnnexes* AGestionDonneesAnnexes,
                    IContexteSerialisation* AContexteSerialisation, uint32_t AAutorisations,
                    size_t ADebut);
};

namespace ProxyServiceInvocable {

// Start-up: the proxy base's meta-information, under which the generic proxies register.
void Initialiser();

} // namespace ProxyServiceInvocable
