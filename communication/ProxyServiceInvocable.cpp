#include "communication/ProxyServiceInvocable.h"

#include "communication/GestionnaireReponsesServicesInvocables.h"
#include "communication/TamponEnvoi.h"

#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Format.h"
#include "serialization/formatters/BinaryFormatter.h"

#include <algorithm>
#include <memory>
#include <utility>

KT_DEFINIR_CLASSE(EProxyNonRecense_GraveNePasIgnorer, Exception)
KT_DEFINIR_OBJET_SERIALISABLE(TProxyServiceInvocable, TObjetSerialisable, IProxyServiceInvocable,
                              IFSPourTrace)
KT_DEFINIR_CLASSE(TListeProxiesServicesInvocables, TObject)

KT_CHAINE_RESSOURCE(RS_ProxyIntrouvable_S, u"Service non recensé %s");
KT_CHAINE_RESSOURCE(RS_ProxySansInvocateur_S, u"Aucun invocateur pour le service %s");

namespace {

[[noreturn]] void LeverProxyNonRecense(const TGUID& AGuidService) {
    throw EProxyNonRecense_GraveNePasIgnorer(
        Format(RS_ProxyIntrouvable_S, {GUIDToString(AGuidService)}));
}

// A failure on its way to the caller: the journal's own failure must not replace it, nor
// keep a begun transaction from ending.
void TracerEchecCourant(IJournalInvocationsServices* AJournal, const TGUID& AGuidService,
                        int32_t AIndiceMethode, uint32_t AAutorisations) {
    if (AJournal == nullptr) return;
    std::unique_ptr<Exception> echec = plateforme::CapturerExceptionCourante();
    try {
        AJournal->TracerEchec(*echec, AGuidService, AIndiceMethode, AAutorisations);
    } catch (...) {
        // The failure on its way to the caller stays the one reported.
    }
}

} // namespace

// --- TProxyServiceInvocable -----------------------------------------------------------------

TProxyServiceInvocable::TProxyServiceInvocable(bool ALibererAZero)
    : TObjetSerialisable(ALibererAZero) {}

TProxyServiceInvocable::TProxyServiceInvocable(const TGUID& AGuidService, uint32_t ATypeDeClient,
                                               bool AAsynchronePossible, bool ALibererAZero)
    : TObjetSerialisable(ALibererAZero), FGuidService(AGuidService), FTypeDeClient(ATypeDeClient),
      FAsynchronePossible(AAsynchronePossible) {}

void TProxyServiceInvocable::Serialiser(IFormatter* AFormateur,
                                        TypeClasseFormatSerialisation AFormat) {
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireGUID(FGuidService);
    AFormateur->EcrireBoolean(FAsynchronePossible);
}

void TProxyServiceInvocable::Deserialiser(IFormatter* AFormateur,
                                          TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    FGuidService = AFormateur->LireGUID();
    FAsynchronePossible = AFormateur->LireBoolean();
}

void TProxyServiceInvocable::SerialiserPourTrace(IFormatter* AFormateur,
                                                 TypeClasseFormatSerialisation) {
    AFormateur->DebutEcritureElement(u"Classe");
    AFormateur->EcrireString(ClassName());
    AFormateur->FinEcritureElement();
    AFormateur->DebutEcritureElement(u"Service");
    AFormateur->EcrireGUID(FGuidService);
    AFormateur->FinEcritureElement();
    AFormateur->DebutEcritureElement(u"AsynchronePossible");
    AFormateur->EcrireBoolean(FAsynchronePossible);
    AFormateur->FinEcritureElement();
}

TBytes TProxyServiceInvocable::InvoquerMethodeAPrendre(
    int32_t AIndiceMethode, IContexteSerialisation* AContexteSerialisation, TBytes& AParametres,
    size_t AReserve, uint32_t AAutorisations, IJournalInvocationsServices* AJournal,
    size_t ADebut) {
    const TBytes reponse =
        ADebut == 0
            ? InvoquerMethode(AIndiceMethode, AContexteSerialisation, AParametres, AAutorisations,
                              AJournal)
            : InvoquerMethode(AIndiceMethode, AContexteSerialisation,
                              TBytes(AParametres.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                               ADebut, AParametres.size())),
                                     AParametres.end()),
                              AAutorisations, AJournal);
    TBytes avecReserve;
    avecReserve.reserve(AReserve + reponse.size() + KRembourrageEnvoi);
    avecReserve.resize(AReserve);
    avecReserve.insert(avecReserve.end(), reponse.begin(), reponse.end());
    return avecReserve;
}

void IInvocateurService::InvoquerAvecReserve(TBytes& AReponse, size_t& ADebutReponse,
                                             const TGUID& AGuidService, int32_t AIndiceMethode,
                                             TBytes& ARequete, size_t AReserve, uint32_t AOptions,
                                             bool AAsynchronePossible) {
    ADebutReponse = 0;
    ARequete.erase(ARequete.begin(), ARequete.begin() + static_cast<std::ptrdiff_t>(
                                                            std::min(AReserve, ARequete.size())));
    Invoquer(AReponse, AGuidService, AIndiceMethode, ARequete, AOptions, AAsynchronePossible);
}

TBytes TProxyServiceInvocable::EnvoyerAppel(int32_t AIndiceMethode, TBytes& ARequete,
                                            uint32_t AOptions, size_t AReserve,
                                            size_t* ADebutReponse) {
    struct TLiberationRequete {
        TBytes& Requete;
        ~TLiberationRequete() { TBytes().swap(Requete); }
    } liberation{ARequete};
    if (!FInvocateur)
        throw EInvalidOperation(Format(RS_ProxySansInvocateur_S, {GUIDToString(FGuidService)}));
    TBytes reponse;
    size_t debut = 0;
    if (AReserve != 0)
        FInvocateur->InvoquerAvecReserve(reponse, debut, FGuidService, AIndiceMethode, ARequete,
                                         AReserve, AOptions, FAsynchronePossible);
    else
        FInvocateur->Invoquer(reponse, FGuidService, AIndiceMethode, ARequete, AOptions,
                              FAsynchronePossible);
    if (ADebutReponse != nullptr)
        *ADebutReponse = debut;
    else
        IAbonneReponseServiceInvocable::RetirerEnTete(reponse, debut);
    return reponse;
}

// --- TListeProxiesServicesInvocables --------------------------------------------------------

TListeProxiesServicesInvocables::~TListeProxiesServicesInvocables() {
    Vider();
}

bool TListeProxiesServicesInvocables::ProxyRecense(const TGUID& AGuidService) const {
    return FProxies.contains(AGuidService);
}

Ref<IProxyServiceInvocable>
TListeProxiesServicesInvocables::GetProxy(const TGUID& AGuidService) const {
    auto it = FProxies.find(AGuidService);
    if (it == FProxies.end()) LeverProxyNonRecense(AGuidService);
    return it->second;
}

void TListeProxiesServicesInvocables::SetProxy(const TGUID& AGuidService,
                                               IProxyServiceInvocable* AProxy) {
    // The proxy replaced is released once the table is consistent: its destruction may
    // come back to the table.
    Ref<IProxyServiceInvocable> ancien;
    FRefus.erase(AGuidService);
    if (AProxy == nullptr) {
        auto it = FProxies.find(AGuidService);
        if (it == FProxies.end()) return;
        ancien = std::move(it->second);
        FProxies.erase(it);
    } else {
        Ref<IProxyServiceInvocable>& entree = FProxies[AGuidService];
        ancien = std::move(entree);
        entree = AProxy;
    }
}

void TListeProxiesServicesInvocables::AjouterProxy(IProxyServiceInvocable* AProxy) {
    if (AProxy == nullptr) throw EArgumentException(plateforme::RS_ArgumentNonValide);
    SetProxy(AProxy->GetGuidService(), AProxy);
}

bool TListeProxiesServicesInvocables::TryGetServiceDeGuid(const TGUID& AGuidService,
                                                          void*& AService) const {
    AService = nullptr;
    auto it = FProxies.find(AGuidService);
    if (it == FProxies.end()) return false;
    Ref<IInterface> objet = it->second->GetCible();
    if (!objet) objet = static_cast<IInterface*>(it->second.Get());
    return Supports(objet.Get(), AGuidService, &AService);
}

void* TListeProxiesServicesInvocables::GetServiceDeGuid(const TGUID& AGuidService) const {
    void* service = nullptr;
    if (TryGetServiceDeGuid(AGuidService, service)) return service;
    if (auto it = FRefus.find(AGuidService); it != FRefus.end())
        throw EProxyNonRecense_GraveNePasIgnorer(it->second);
    LeverProxyNonRecense(AGuidService);
}

void TListeProxiesServicesInvocables::RefuserService(const TGUID& AGuidService,
                                                     const String& ARaison) {
    SetProxy(AGuidService, nullptr);
    FRefus[AGuidService] = ARaison;
}

String TListeProxiesServicesInvocables::RaisonRefus(const TGUID& AGuidService) const {
    auto it = FRefus.find(AGuidService);
    return it != FRefus.end() ? it->second : String();
}

void TListeProxiesServicesInvocables::Vider() {
    // Released outside the table, for the same reason as in SetProxy.
    std::unordered_map<TGUID, Ref<IProxyServiceInvocable>> anciens;
    anciens.swap(FProxies);
    FRefus.clear();
}

TypeTableauProxies TListeProxiesServicesInvocables::TableauProxies(uint32_t ATypeDeClient) const {
    TypeTableauProxies proxies;
    for (const auto& [guid, proxy] : FProxies)
        if ((proxy->GetTypeDeClient() & ATypeDeClient) != 0) proxies.push_back(proxy);
    return proxies;
}

TypeTableauProxies TListeProxiesServicesInvocables::TousLesProxies() const {
    TypeTableauProxies proxies;
    proxies.reserve(FProxies.size());
    for (const auto& [guid, proxy] : FProxies)
        proxies.push_back(proxy);
    return proxies;
}

TBytes TListeProxiesServicesInvocables::InvoquerService(
    const TGUID& AGuidService, int32_t AIndiceMethode, const TBytes& AParametres,
    const TBytes& ADonneesAnnexes, IGestionDonneesAnnexes* AGestionDonneesAnnexes,
    IContexteSerialisation* AContexteSerialisation, uint32_t AAutorisations) {
    return Invoquer(AGuidService, AIndiceMethode, AParametres, nullptr, 0, ADonneesAnnexes,
                    AGestionDonneesAnnexes, AContexteSerialisation, AAutorisations, 0);
}

TBytes TListeProxiesServicesInvocables::InvoquerServiceAPrendre(
    const TGUID& AGuidService, int32_t AIndiceMethode, TBytes& AParametres, size_t AReserve,
    const TBytes& ADonneesAnnexes, IGestionDonneesAnnexes* AGestionDonneesAnnexes,
    IContexteSerialisation* AContexteSerialisation, uint32_t AAutorisations, size_t ADebut) {
    return Invoquer(AGuidService, AIndiceMethode, AParametres, &AParametres, AReserve,
                    ADonneesAnnexes, AGestionDonneesAnnexes, AContexteSerialisation, AAutorisations,
                    ADebut);
}

TBytes TListeProxiesServicesInvocables::Invoquer(const TGUID& AGuidService, int32_t AIndiceMethode,
                                                 const TBytes& AParametres, TBytes* APrendre,
                                                 size_t AReserve, const TBytes& ADonneesAnnexes,
                                                 IGestionDonneesAnnexes* AGestionDonneesAnnexes,
                                                 IContexteSerialisation* AContexteSerialisation,
                                                 uint32_t AAutorisations, size_t ADebut) {
    Ref<IProxyServiceInvocable> proxy = GetProxy(AGuidService);
    // Held for the whole call: the journal may be replaced while the method runs.
    Ref<IJournalInvocationsServices> journal = FJournalInvocations;

    Ref<ITransactionBackendServices> transaction;
    if (AGestionDonneesAnnexes != nullptr &&
        (AAutorisations & AUTORISATION_SANS_DONNEES_ANNEXES) == 0) {
        TBinaryFormatter* formateur =
            Creer<TBinaryFormatter>(TEncoding::UTF8(), Creer<TBytesStream>(ADonneesAnnexes), true);
        try {
            AGestionDonneesAnnexes->OuvrirTransaction(transaction, formateur, AAutorisations);
        } catch (...) {
            formateur->Free();
            throw;
        }
        formateur->Free();
    }

    if (transaction) {
        try {
            transaction->Debuter(journal.Get());
        } catch (...) {
            TracerEchecCourant(journal.Get(), AGuidService, AIndiceMethode, AAutorisations);
            throw;
        }
    }

    TBytes reponse;
    try {
        reponse =
            APrendre != nullptr
                ? proxy->InvoquerMethodeAPrendre(AIndiceMethode, AContexteSerialisation, *APrendre,
                                                 AReserve, AAutorisations, journal.Get(), ADebut)
                : proxy->InvoquerMethode(AIndiceMethode, AContexteSerialisation, AParametres,
                                         AAutorisations, journal.Get());
    } catch (...) {
        TracerEchecCourant(journal.Get(), AGuidService, AIndiceMethode, AAutorisations);
        if (transaction) transaction->Terminer(false);
        throw;
    }
    if (transaction) transaction->Terminer(true);
    return reponse;
}

// --- unit routines ----------------------------------------------------------------------------

void ProxyServiceInvocable::Initialiser() {
    TObjetSerialisable::DeclarerMetaInfoClasse(TProxyServiceInvocable::ClassInfo());
}
