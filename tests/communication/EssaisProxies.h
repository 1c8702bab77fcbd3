#pragma once
// Fakes of the annex-data and proxy tests: managers, transactions, a journal, an invoker and
// a proxy that write what happens to them into one shared log, in order.

#include "communication/I_GestionDonneesAnnexes.h"
#include "communication/ProxyServiceInvocable.h"
#include "foundation/objects/ObjetInterfacable.h"

#include <string>
#include <vector>

namespace essais {

// The shared log; cleared by each test that reads it.
std::vector<std::string>& JournalEssai();
void Noter(const std::string& AEntree);

} // namespace essais

// Begins and ends, or fails to begin when asked.
class TEssaiTransaction : public TObjetInterfacable, public virtual ITransactionBackendServices {
    KT_CLASSE(TEssaiTransaction, TObjetInterfacable)
public:
    explicit TEssaiTransaction(std::string ANom, bool AEchecDebut = false)
        : TObjetInterfacable(true), Nom(std::move(ANom)), EchecDebut(AEchecDebut) {}

    bool Debuter(IJournalInvocationsServices* AJournal) override;
    void Terminer(bool ASucces) override;

    std::string Nom;
    bool EchecDebut;
    bool EchecFin = false;
};

// Writes its value as one Integer and checks it when reading; gives its transaction.
class TEssaiGestion : public TObjetSerialisable, public virtual IGestionDonneesAnnexes {
    KT_CLASSE(TEssaiGestion, TObjetSerialisable)
public:
    explicit TEssaiGestion(bool ALibererAZero = true) : TObjetSerialisable(ALibererAZero) {}

    void EcrireDonneesAnnexes(TCustomFormateur* AFormateur, uint32_t AAutorisations) override;
    void OuvrirTransaction(Ref<ITransactionBackendServices>& ATransaction,
                           TCustomFormateur* AFormateur, uint32_t AAutorisations) override;

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    int32_t Valeur = 0;
    bool EchecLecture = false;
    Ref<ITransactionBackendServices> Transaction;
};

// A second registered manager class, with a text of its own.
class TEssaiGestionTexte : public TEssaiGestion {
    KT_CLASSE(TEssaiGestionTexte, TEssaiGestion)
public:
    using TEssaiGestion::TEssaiGestion;

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    String Texte;
};

// A registered serialisable class that is no manager.
class TEssaiPasGestion : public TObjetSerialisable {
    KT_CLASSE(TEssaiPasGestion, TObjetSerialisable)
public:
    explicit TEssaiPasGestion(bool ALibererAZero = true) : TObjetSerialisable(ALibererAZero) {}
};

class TEssaiJournalInvocations : public TObjetInterfacable,
                                 public virtual IJournalInvocationsServices {
    KT_CLASSE(TEssaiJournalInvocations, TObjetInterfacable)
public:
    explicit TEssaiJournalInvocations(bool AEchecTrace = false)
        : TObjetInterfacable(true), EchecTrace(AEchecTrace) {}

    void TracerInvocation(const String& ANomService, const String& ANomMethode) override;
    void TracerEchec(const Exception& AException, const TGUID& AGuidService, int32_t AIndiceMethode,
                     uint32_t AAutorisations) override;
    void TracerMessage(const String& AMessage) override;

    bool EchecTrace;
};

// Keeps what it was given and answers with its response.
class TEssaiInvocateur : public TObjetInterfacable, public virtual IInvocateurService {
    KT_CLASSE(TEssaiInvocateur, TObjetInterfacable)
public:
    TEssaiInvocateur() : TObjetInterfacable(true) {}

    uint32_t GetTypeDeClient() override { return 128; }
    bool GetSansAttenteReponse() override { return false; }
    Ref<IContexteSerialisation> GetContexteSerialisation() override { return nullptr; }
    void Invoquer(TBytes& AReponse, const TGUID& AGuidService, int32_t AIndiceMethode,
                  TBytes& ARequete, uint32_t AOptions, bool AAsynchronePossible) override;

    TBytes Reponse;
    bool Echec = false;
    TGUID GuidRecu{};
    int32_t IndiceRecu = -1;
    TBytes RequeteRecue;
    uint32_t OptionsRecues = 0;
    bool AsynchroneRecu = false;
};

// Echoes its parameters with the method number in front; method 99 raises.
class TEssaiProxy : public TProxyServiceInvocable {
    KT_CLASSE(TEssaiProxy, TProxyServiceInvocable)
public:
    using TProxyServiceInvocable::TProxyServiceInvocable;

    static constexpr int32_t MethodeEnEchec = 99;

    bool PeutEtreAsynchrone() override { return true; }
    TBytes InvoquerMethode(int32_t AIndiceMethode, IContexteSerialisation* AContexteSerialisation,
                           const TBytes& AParametres, uint32_t AAutorisations,
                           IJournalInvocationsServices* AJournal) override;
};

// A service interface and a local object that implements it.
class IEssaiService : public virtual IInterface {
    KT_INTERFACE(IEssaiService, "{3C1A6E0B-5B2D-4D8E-9E61-0A7F2C4B9D11}")
public:
    virtual int32_t Valeur() = 0;
};

class TEssaiService : public TObjetInterfacable, public virtual IEssaiService {
    KT_CLASSE(TEssaiService, TObjetInterfacable)
public:
    TEssaiService() : TObjetInterfacable(true) {}
    int32_t Valeur() override { return 42; }
};

// A local object without the service's interface.
class TEssaiSansService : public TObjetInterfacable {
    KT_CLASSE(TEssaiSansService, TObjetInterfacable)
public:
    TEssaiSansService() : TObjetInterfacable(true) {}
};

namespace essais {

// Registers the serialisable fakes (idempotent).
void DeclarerEssaisProxies();

} // namespace essais
