#include "communication/ProxyGeneriqueServiceInvocable.h"

#include "communication/DescriptionsRecues.h"
#include "communication/SerialisationAuto.h"
#include "communication/TamponEnvoi.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/TamponsRecycles.h"
#include "serialization/formats/I_ContexteSerialisation.h"
#include "serialization/formatters/BinaryFormatter.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <iterator>
#include <span>
#include <vector>

KT_CHAINE_RESSOURCE(
    RS_AutorisationsAlterees,
    u"Accès refusé, les options de sécurité de communication n'ont pas les valeurs attendues.");
KT_CHAINE_RESSOURCE(RS_CibleSansInterfaceService_S,
                    u"La cible du service %s n'implémente pas son interface.");
KT_CHAINE_RESSOURCE(
    RS_ServiceNonDeclareLocalement_S,
    u"Le service %s n'a pas de déclaration locale : ses appels ne peuvent être reçus.");

KT_CHAINE_RESSOURCE(RS_DescriptionRecueIllisible_SS,
                    u"La description reçue du service %s n'a pas pu être lue : %s");

KT_DEFINIR_CLASSE(ELectureProxyInterrompue, Exception)
KT_DEFINIR_CLASSE(TConcentrateurServiceInvocable, TConcentrateurDInterface)
KT_DEFINIR_OBJET_SERIALISABLE(TProxyGeneriqueServiceInvocable, TProxyServiceInvocable,
                              IAvecInfoServiceInvocable)

namespace {

// Beyond the request's size in the first capacity of a taken call's answer: a stream's first
// small writes round its buffer up.
constexpr size_t KMargeReponse = 256;
// Behind the room, the first capacity of a request: a small call's parameters fit in it.
constexpr size_t KCapaciteRequete = 256;

// A call's binary formatter (UTF-8) over its own byte stream: the proxy's kept one when it is
// free, else one made for the call. Given back to the proxy after a call that went through,
// its stream emptied and its context dropped; freed otherwise (a failed read may leave it in
// any state).
class TFormateurAppel {
public:
    TFormateurAppel(std::atomic<TBinaryFormatter*>& ALibre, IContexteSerialisation* AContexte,
                    TBytes&& AOctets)
        : FLibre(ALibre), FFormateur(ALibre.exchange(nullptr, std::memory_order_acquire)) {
        if (FFormateur == nullptr) {
            FFormateur = Creer<TBinaryFormatter>(TEncoding::UTF8(),
                                                 Creer<TBytesStream>(std::move(AOctets)), true);
        } else {
            Flux()->Remplacer(std::move(AOctets));
        }
        FFormateur->SetContexte(AContexte);
    }
    ~TFormateurAppel() {
        if (FReussi) {
            try {
                FFormateur->SetContexte(nullptr);
                // The bytes read or written serve a next message on this thread.
                plateforme::RendreTampon(Flux()->ExtraireOctets());
                TBinaryFormatter* vide = nullptr;
                if (FLibre.compare_exchange_strong(vide, FFormateur, std::memory_order_release,
                                                   std::memory_order_relaxed))
                    return;
            } catch (...) {
                // Freed below.
            }
        }
        FFormateur->Free();
    }
    TFormateurAppel(const TFormateurAppel&) = delete;
    TFormateurAppel& operator=(const TFormateurAppel&) = delete;

    IFormatter* F() const { return FFormateur; }
    TBytesStream* Flux() const { return static_cast<TBytesStream*>(FFormateur->GetFlux()); }
    // The use went to its end: the formatter may serve the next call. Otherwise (a failure
    // on the way) it is freed, whatever state it was left in.
    void Reussir() { FReussi = true; }

private:
    std::atomic<TBinaryFormatter*>& FLibre;
    TBinaryFormatter* FFormateur;
    bool FReussi = false;
};

// A method's parameter containers, released from the last to the first in every case.
class TConteneursAppel {
public:
    TConteneursAppel(TInfoMethodeServiceInvocable* AMethode, bool AAvecLiberation)
        : FMethode(AMethode), FAvecLiberation(AAvecLiberation) {
        const auto n = static_cast<size_t>(AMethode->NombreParametres());
        // The usual method's list stays here: no allocation per call for it.
        if (n > std::size(FLocaux)) FGrands.resize(n);
        FConteneurs = n > std::size(FLocaux) ? std::span(FGrands) : std::span(FLocaux, n);
        for (size_t i = 0; i < n; ++i)
            FConteneurs[i] = AMethode->Parametre(static_cast<int32_t>(i))->CreerConteneur();
        AMethode->CouplerConteneurs(FConteneurs);
    }
    ~TConteneursAppel() {
        for (size_t i = FConteneurs.size(); i-- > 0;)
            if (FConteneurs[i] != nullptr) {
                try {
                    FMethode->Parametre(static_cast<int32_t>(i))
                        ->LibererConteneur(FConteneurs[i], FAvecLiberation);
                } catch (...) {
                    // A release that fails must not hide the call's own outcome.
                }
            }
    }
    TConteneursAppel(const TConteneursAppel&) = delete;
    TConteneursAppel& operator=(const TConteneursAppel&) = delete;

    TConteneurParametre* operator[](int32_t AIndice) const {
        return FConteneurs[static_cast<size_t>(AIndice)];
    }

private:
    TInfoMethodeServiceInvocable* FMethode;
    bool FAvecLiberation;
    TConteneurParametre* FLocaux[8] = {};
    std::vector<TConteneurParametre*> FGrands;
    std::span<TConteneurParametre*> FConteneurs;
};

bool Entrant(const TInfoParametreServiceInvocable* AParametre) {
    return (AParametre->GetModes() & MP_ENTRANT) != 0;
}
bool Sortant(const TInfoParametreServiceInvocable* AParametre) {
    return (AParametre->GetModes() & MP_SORTANT) != 0;
}

} // namespace

// --- the hub ------------------------------------------------------------------------------

TConcentrateurServiceInvocable::TConcentrateurServiceInvocable(
    TProxyGeneriqueServiceInvocable* AProxy)
    : FProxy(AProxy) {
    FProprietaire = AProxy;
    SetConteneur(static_cast<IProxyServiceInvocable*>(AProxy), false);
}

int32_t TConcentrateurServiceInvocable::Executer(int32_t AIndiceMethode, uint8_t* ATrame) {
    if (AIndiceMethode < 3) return inherited::Executer(AIndiceMethode, ATrame);
    // The proxy stays alive for the whole call, whoever drops it meanwhile.
    const Ref<IProxyServiceInvocable> garde(FProxy);
    FProxy->TraiterAppel(AIndiceMethode, ATrame);
    return InfoService()->GetMethode(AIndiceMethode)->GetTaillePile();
}

// --- the proxy ----------------------------------------------------------------------------

TProxyGeneriqueServiceInvocable::TProxyGeneriqueServiceInvocable(bool ALibererAZero)
    : TProxyServiceInvocable(ALibererAZero),
      FConcentrateur(Creer<TConcentrateurServiceInvocable>(this)), FFormat(TFSTout::Classe()) {}

TProxyGeneriqueServiceInvocable::TProxyGeneriqueServiceInvocable(
    IInfoServiceInvocable* AInfoService, uint32_t ATypeDeClient, bool AAsynchronePossible,
    TypeClasseFormatSerialisation AFormat)
    : TProxyServiceInvocable(AInfoService->GetGuidService(), ATypeDeClient, AAsynchronePossible),
      FConcentrateur(Creer<TConcentrateurServiceInvocable>(this)),
      FFormat(AFormat != nullptr ? AFormat : TFSTout::Classe()) {
    SetInfoService(AInfoService);
}

TProxyGeneriqueServiceInvocable::~TProxyGeneriqueServiceInvocable() {
    if (TBinaryFormatter* f = FFormateurLibre.exchange(nullptr)) f->Free();
    if (FConcentrateur != nullptr) {
        FConcentrateur->SetConteneur(nullptr, false);
        FConcentrateur->Free();
    }
}

void TProxyGeneriqueServiceInvocable::SetInfoService(IInfoServiceInvocable* AInfoService) {
    FInfoService = AInfoService;
    // A service this process does not declare keeps its description but offers no
    // interface: there is no local code to call it with.
    if (AInfoService != nullptr &&
        plateforme::TrouverDeclarationInterface(AInfoService->GetGuidService()) != nullptr)
        FConcentrateur->Initialiser(AInfoService);
}

bool TProxyGeneriqueServiceInvocable::PeutEtreAsynchrone() {
    return FInfoService && FInfoService->SansParametreSortant(true);
}

bool TProxyGeneriqueServiceInvocable::ChercherInterface(const TGUID& AIID, void*& AObj) {
    if (inherited::ChercherInterface(AIID, AObj)) return true;
    if (AIID == FGuidService && FConcentrateur->InterfaceGeneree() != nullptr) {
        AObj = FConcentrateur->InterfaceGeneree();
        // Its releases go through the hub: so must this reference.
        FConcentrateur->_AddRef();
        return true;
    }
    return false;
}

void TProxyGeneriqueServiceInvocable::TraiterAppel(int32_t AIndiceMethode, uint8_t* ATrame) {
    TInfoMethodeServiceInvocable* methode = FInfoService->GetMethode(AIndiceMethode);
    const int32_t n = methode->NombreParametres();
    Ref<IContexteSerialisation> contexte;
    if (FInvocateur) contexte = FInvocateur->GetContexteSerialisation();

    // The values taken from the frame go back to the caller's variables: the containers
    // never own them.
    TConteneursAppel conteneurs(methode, false);
    // The parameters go behind the room that the invoker asks (an invoker that sends through
    // a channel writes the request's header and the floors' below there, without moving them).
    const size_t reserve = FInvocateur ? FInvocateur->ReserveRequete() : 0;
    TBytes requete;
    if (reserve != 0) {
        requete = plateforme::PrendreTampon(reserve + KCapaciteRequete);
        requete.resize(reserve);
    }
    {
        TFormateurAppel formateur(FFormateurLibre, contexte.Get(), std::move(requete));
        TBytesStream* flux = formateur.Flux();
        flux->Seek(0, soEnd);
        for (int32_t i = 0; i < n; ++i) {
            TInfoParametreServiceInvocable* p = methode->Parametre(i);
            if (Entrant(p))
                p->CopierValeur(p->AdresseValeur(ATrame), conteneurs[i]->GetAdresseValeur(), false);
        }
        for (int32_t i = 0; i < n; ++i) {
            TInfoParametreServiceInvocable* p = methode->Parametre(i);
            if (Entrant(p)) p->Serialiser(conteneurs[i], formateur.F(), FFormat, false);
        }
        requete = flux->ExtraireOctets();
        formateur.Reussir();
    }

    const uint32_t options = static_cast<uint32_t>(FInfoService->GetAutorisationsSpeciales()) |
                             static_cast<uint32_t>(methode->GetAutorisationsSpeciales());
    size_t debut = 0;
    TBytes reponse = EnvoyerAppel(AIndiceMethode, requete, options, reserve, &debut);

    // The answer is read where it stands, behind the header received in front of it.
    TFormateurAppel formateur(FFormateurLibre, contexte.Get(), std::move(reponse));
    formateur.Flux()->Seek(static_cast<int64_t>(debut), soBeginning);
    for (int32_t i = n - 1; i >= 0; --i) {
        TInfoParametreServiceInvocable* p = methode->Parametre(i);
        if (!Sortant(p)) continue;
        p->Deserialiser(conteneurs[i], formateur.F(), FFormat, p->EstEntreeSortie());
        p->CopierValeur(conteneurs[i]->GetAdresseValeur(), p->AdresseValeur(ATrame), false);
    }
    formateur.Reussir();
}

TBytes TProxyGeneriqueServiceInvocable::InvoquerMethode(int32_t AIndiceMethode,
                                                        IContexteSerialisation* AContexte,
                                                        const TBytes& AParametres,
                                                        uint32_t AAutorisations,
                                                        IJournalInvocationsServices* AJournal) {
    return Invoquer(AIndiceMethode, AContexte, AParametres, nullptr, 0, AAutorisations, AJournal,
                    0);
}

TBytes TProxyGeneriqueServiceInvocable::InvoquerMethodeAPrendre(
    int32_t AIndiceMethode, IContexteSerialisation* AContexte, TBytes& AParametres, size_t AReserve,
    uint32_t AAutorisations, IJournalInvocationsServices* AJournal, size_t ADebut) {
    return Invoquer(AIndiceMethode, AContexte, AParametres, &AParametres, AReserve, AAutorisations,
                    AJournal, ADebut);
}

TBytes TProxyGeneriqueServiceInvocable::Invoquer(int32_t AIndiceMethode,
                                                 IContexteSerialisation* AContexte,
                                                 const TBytes& AParametres, TBytes* APrendre,
                                                 size_t AReserve, uint32_t AAutorisations,
                                                 IJournalInvocationsServices* AJournal,
                                                 size_t ADebut) {
    if (!FRefus.empty()) throw Exception(FRefus);
    if (!FInfoService || FConcentrateur->InterfaceGeneree() == nullptr)
        throw Exception(Format(RS_ServiceNonDeclareLocalement_S, {GUIDToString(FGuidService)}));
    void* interface = nullptr;
    if (!Supports(FCible.Get(), FGuidService, &interface))
        throw Exception(Format(RS_CibleSansInterfaceService_S, {FInfoService->GetNomService()}));
    // QueryInterface counted one reference on the target, which FCible also holds.
    struct TLiberation {
        IInterface* Cible;
        ~TLiberation() { Cible->_Release(); }
    } liberation{FCible.Get()};

    TInfoMethodeServiceInvocable* methode = FInfoService->GetMethode(AIndiceMethode);
    if (AJournal != nullptr)
        AJournal->TracerInvocation(FInfoService->GetNomService(), methode->GetNom());

    const uint32_t attendues = static_cast<uint32_t>(FInfoService->GetAutorisationsSpeciales()) |
                               static_cast<uint32_t>(methode->GetAutorisationsSpeciales());
    if (((AAutorisations ^ attendues) & ~kAutorisationsAjouteesEnRoute) != 0)
        throw Exception(RS_AutorisationsAlterees);

    const int32_t n = methode->NombreParametres();
    // The call's frame: on the stack for the usual method, on the heap for a larger one.
    const size_t tailleTrame = static_cast<size_t>(methode->GetTaillePile()) + 24;
    alignas(16) uint8_t trameLocale[512];
    std::vector<uint8_t> trameGrande;
    uint8_t* trame = trameLocale;
    if (tailleTrame > sizeof trameLocale) {
        trameGrande.assign(tailleTrame, 0);
        trame = trameGrande.data();
    } else {
        std::memset(trameLocale, 0, tailleTrame);
    }
    // What reading created and what the method gave back are finalised here.
    TConteneursAppel conteneurs(methode, true);
    // Taken only once every check has passed: a refused call leaves the bytes to their owner.
    const size_t debut = std::min(ADebut, AParametres.size());
    const size_t tailleParametres = AParametres.size() - debut;
    TFormateurAppel formateur(FFormateurLibre, AContexte,
                              APrendre != nullptr ? std::move(*APrendre) : TBytes(AParametres));
    TBytesStream* flux = formateur.Flux();
    if (APrendre != nullptr) APrendre->clear();
    // A received request's parameters are read where they stand in it.
    flux->Seek(static_cast<int64_t>(debut), soBeginning);
    for (int32_t i = 0; i < n; ++i) {
        TInfoParametreServiceInvocable* p = methode->Parametre(i);
        if (Entrant(p)) p->Deserialiser(conteneurs[i], formateur.F(), FFormat, false);
        if (p->GetModes() & MP_PAR_REFERENCE)
            p->DefinirAdresseValeur(trame, conteneurs[i]->GetAdresseValeur());
        else
            std::memcpy(trame + p->GetOffset(), conteneurs[i]->GetAdresseValeur(),
                        static_cast<size_t>(p->Taille()));
    }

    FConcentrateur->TransmettreAppel(interface, AIndiceMethode, trame);
    if (methode->ResultatDansRegistre()) {
        TInfoParametreServiceInvocable* resultat = methode->Parametre(0);
        std::memcpy(conteneurs[0]->GetAdresseValeur(), trame,
                    static_cast<size_t>(resultat->Taille()));
    }

    TBytes lue; // the request's bytes, kept until the answer is written
    if (APrendre != nullptr) {
        // The answer's own buffer, as large as the request's (an echo's size) with the send
        // path's room around it; the request's bytes go.
        TBytes sortie = plateforme::PrendreTampon(AReserve + tailleParametres + KRembourrageEnvoi +
                                                  KMargeReponse);
        sortie.resize(AReserve);
        lue = flux->ExtraireOctets();
        flux->Remplacer(std::move(sortie));
    } else {
        flux->SetSize(0);
        flux->Seek(0, soBeginning);
    }
    for (int32_t i = n - 1; i >= 0; --i) {
        TInfoParametreServiceInvocable* p = methode->Parametre(i);
        if (Sortant(p)) p->Serialiser(conteneurs[i], formateur.F(), FFormat, p->EstEntreeSortie());
    }
    TBytes octets = flux->ExtraireOctets();
    formateur.Reussir();
    plateforme::RendreTampon(std::move(lue));
    return octets;
}

void TProxyGeneriqueServiceInvocable::Serialiser(IFormatter* AFormateur,
                                                 TypeClasseFormatSerialisation AFormat) {
    inherited::Serialiser(AFormateur, AFormat);
    AFormat->Serialiser(static_cast<IInterface*>(FInfoService.Get()), AFormateur);
}

void TProxyGeneriqueServiceInvocable::Deserialiser(IFormatter* AFormateur,
                                                   TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    // The caller's side lays frames out from it: it must match our own declaration. A
    // mismatch refuses this service alone: the description was read whole, so the proxies
    // that follow it still read.
    Ref<IInfoServiceInvocable> recue;
    try {
        recue = DescriptionsRecues::LireDescriptionRecue(AFormateur, AFormat, FRefus);
    } catch (const Exception& e) {
        // Named as we declare it: what the peer wrote of its name may be what failed.
        const plateforme::TDeclarationInterface* d =
            plateforme::TrouverDeclarationInterface(FGuidService);
        const String nom = d != nullptr ? String(d->Type->Name()) : GUIDToString(FGuidService);
        FInfoService = nullptr;
        FRefus = Format(RS_DescriptionRecueIllisible_SS, {nom, e.Message});
        ELectureProxyInterrompue interruption(FRefus);
        interruption.Proxy =
            Ref<IProxyServiceInvocable>(static_cast<IProxyServiceInvocable*>(this));
        throw interruption;
    }
    FFormat = AFormat;
    if (FRefus.empty())
        SetInfoService(recue.Get());
    else
        FInfoService = recue; // kept for the trace; no interface is offered
}

void TProxyGeneriqueServiceInvocable::SerialiserPourTrace(IFormatter* AFormateur,
                                                          TypeClasseFormatSerialisation AFormat) {
    inherited::SerialiserPourTrace(AFormateur, AFormat);
    if (Ref<IFSPourTrace> trace = Interroger<IFSPourTrace>(FInfoService))
        trace->SerialiserPourTrace(AFormateur, AFormat);
}

namespace ProxyGeneriqueServiceInvocable {

Ref<TProxyGeneriqueServiceInvocable> CreerPourCible(PTypeInfo AInterface, IInterface* ACible,
                                                    uint32_t ATypeDeClient,
                                                    int32_t AAutorisationsSpeciales,
                                                    bool AAsynchronePossible,
                                                    TypeClasseFormatSerialisation AFormat) {
    Ref<IInfoServiceInvocable> info(
        Creer<TInfoServiceInvocableAuto>(AInterface, AAutorisationsSpeciales));
    Ref<TProxyGeneriqueServiceInvocable> proxy(Creer<TProxyGeneriqueServiceInvocable>(
        info.Get(), ATypeDeClient, AAsynchronePossible, AFormat));
    proxy->SetCible(ACible);
    return proxy;
}

void Initialiser() {
    TObjetSerialisable::DeclarerMetaInfoClasse(TProxyGeneriqueServiceInvocable::ClassInfo());
}

} // namespace ProxyGeneriqueServiceInvocable
