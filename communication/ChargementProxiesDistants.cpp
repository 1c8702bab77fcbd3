#include "communication/ChargementProxiesDistants.h"

#include "communication/BudgetDescriptions.h"
#include "communication/I_GestionDonneesAnnexes.h"
#include "communication/ImplServiceGestionProxies.h"
#include "communication/ImplServiceVerificationContraintesApplicatives.h"
#include "communication/InvocateurMultipleCS.h"
#include "communication/ProxyGeneriqueServiceInvocable.h"
#include "communication/SerialisateursParametres.h"
#include "communication/ServiceGestionProxies.h"
#include "foundation/objects/ListeMetaInfo.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/OrdreOctets.h"
#include "serialization/formats/I_ContexteSerialisation.h"
#include "serialization/formatters/BinaryFormatter.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// How many starts one loading may try in all: unreadable proxies found inside a try are
// looked for in turn, which would multiply the tries.
constexpr int kEssaisDeReprise = 64;

std::vector<Ref<IProxyServiceInvocable>>
RetrouverSuite(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat, int64_t ADebut,
               int32_t ARestants, IProxyServiceInvocable* AInterrompu, int& AEssais);

// The proxies ANombre read from AOctets, which they must fill exactly; false when reading
// fails or leaves bytes. Another unreadable one among them is refused and stepped over the
// same way, or fails the whole.
bool LireSuite(TBytes AOctets, IContexteSerialisation* AContexte,
               TypeClasseFormatSerialisation AFormat, int32_t ANombre,
               std::vector<Ref<IProxyServiceInvocable>>& ALus, int& AEssais) {
    auto* formateur =
        Creer<TBinaryFormatter>(TEncoding::UTF8(), Creer<TBytesStream>(std::move(AOctets)), true);
    formateur->SetContexte(AContexte);
    IFormatter* f = formateur;
    TStream* flux = formateur->GetFlux();
    bool lus = true;
    try {
        for (int32_t i = 0; i < ANombre && lus; ++i) {
            const int64_t debut = flux->Position();
            try {
                const Ref<IInterface> objet = f->LireObjet(AFormat);
                Ref<IProxyServiceInvocable> proxy = Interroger<IProxyServiceInvocable>(objet.Get());
                lus = !objet || proxy;
                ALus.push_back(std::move(proxy));
            } catch (const ELectureProxyInterrompue& e) {
                ALus.push_back(e.Proxy);
                const int32_t restants = ANombre - i - 1;
                std::vector<Ref<IProxyServiceInvocable>> suite =
                    RetrouverSuite(f, AFormat, debut, restants, e.Proxy.Get(), AEssais);
                lus = static_cast<int32_t>(suite.size()) == restants;
                for (Ref<IProxyServiceInvocable>& p : suite)
                    ALus.push_back(std::move(p));
                flux->SetPosition(flux->Size());
                break;
            }
        }
        lus = lus && flux->Position() == flux->Size();
    } catch (const Exception&) {
        lus = false;
    }
    formateur->Free();
    return lus;
}

// The proxies that follow an unreadable one, found again in the reply. Where the unreadable
// one ends is not written anywhere; but the reply ends with this array, and the proxies left
// are ARestants of the same class. A start is a place where that class's name stands as a
// serialised text; it is kept when reading from it gives exactly ARestants proxies, each read
// and checked as any other, and ends exactly with the reply, and when no other start does.
// Otherwise, or once AEssais starts are tried, nothing is kept.
std::vector<Ref<IProxyServiceInvocable>>
RetrouverSuite(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat, int64_t ADebut,
               int32_t ARestants, IProxyServiceInvocable* AInterrompu, int& AEssais) {
    TStream* flux = AFormateur->GetFlux();
    const Ref<IAvecMetaInfoClasse> meta = Interroger<IAvecMetaInfoClasse>(AInterrompu);
    if (flux == nullptr || ARestants <= 0 || !meta) return {};
    const std::string nom = plateforme::EnUtf8(meta->GetMetaInfoClasse()->GetNom());
    const int64_t taille = flux->Size();
    if (ADebut < 0 || ADebut >= taille) return {};
    TBytes octets(static_cast<size_t>(taille - ADebut));
    flux->SetPosition(ADebut);
    flux->ReadBuffer(octets.data(), static_cast<int64_t>(octets.size()));

    std::vector<Ref<IProxyServiceInvocable>> suite;
    int trouvees = 0;
    for (size_t o = 1; o + 4 + nom.size() <= octets.size(); ++o) {
        if (plateforme::LireLE32(octets.data() + o) != nom.size() ||
            std::memcmp(octets.data() + o + 4, nom.data(), nom.size()) != 0)
            continue;
        if (--AEssais < 0) return {};
        std::vector<Ref<IProxyServiceInvocable>> lus;
        if (!LireSuite(TBytes(octets.begin() + static_cast<ptrdiff_t>(o), octets.end()),
                       AFormateur->GetContexte().Get(), AFormat, ARestants, lus, AEssais))
            continue;
        if (++trouvees > 1) return {};
        suite = std::move(lus);
    }
    return suite;
}

// The elements of the reply's array of service proxies. One whose description can't be read
// comes refused; the binary form gives no length to step over it, so the proxies after it
// are found again as RetrouverSuite says, or come as nil. That array is the last of the reply
// (its out parameters are read from the last to the first): what is dropped ends with the
// response, and the channel is not desynchronised.
class TSerialisateurProxiesRecus : public TSerialisateurParametreInterface {
    KT_CLASSE(TSerialisateurProxiesRecus, TSerialisateurParametreInterface)
public:
    TSerialisateurProxiesRecus() : TSerialisateurParametreInterface(IProxyServiceInvocable::IID) {}

    // The array's length, read before its elements.
    void SetNombre(int32_t ANombre) { FNombre = ANombre; }

    void Deserialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                      TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override {
        const int32_t indice = FIndice++;
        if (!FInterrompue) {
            TStream* flux = AFormateur->GetFlux();
            const int64_t debut = flux != nullptr ? flux->Position() : -1;
            try {
                inherited::Deserialiser(AConteneur, AFormateur, AFormat, AEntreeSortie);
                return;
            } catch (const ELectureProxyInterrompue& e) {
                FInterrompue = true;
                FInterruption = indice;
                Placer(AConteneur, e.Proxy.Get());
                FSuite = RetrouverSuite(AFormateur, AFormat, debut, FNombre - indice - 1,
                                        e.Proxy.Get(), FEssais);
                return;
            }
        }
        const size_t suivant = static_cast<size_t>(indice - FInterruption - 1);
        Placer(AConteneur, suivant < FSuite.size() ? FSuite[suivant].Get() : nullptr);
    }

private:
    // The container's value becomes the proxy's identity, counted, as reading gives it.
    void Placer(TConteneurParametre* AConteneur, IProxyServiceInvocable* AProxy) {
        void* adresse = AConteneur->GetAdresseValeur();
        LibererValeur(adresse, false);
        *static_cast<IInterface**>(adresse) = Interroger<IInterface>(AProxy).Detacher();
    }

    int32_t FNombre = 0;
    int32_t FIndice = 0;
    bool FInterrompue = false;
    int32_t FInterruption = 0;
    int FEssais = kEssaisDeReprise;
    std::vector<Ref<IProxyServiceInvocable>> FSuite;
};

// The array of service proxies of the reply, which tells its elements its length.
class TSerialisateurTableauProxiesRecus : public TSerialisateurParametreTableauDynamique {
    KT_CLASSE(TSerialisateurTableauProxiesRecus, TSerialisateurParametreTableauDynamique)
public:
    explicit TSerialisateurTableauProxiesRecus(TSerialisateurProxiesRecus* AElements)
        : FElements(AElements) {
        SetSerialisateurElements(AElements);
    }

    void Deserialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                      TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override {
        if (TStream* flux = AFormateur->GetFlux()) {
            const int64_t debut = flux->Position();
            FElements->SetNombre(AFormateur->LireInteger());
            flux->SetPosition(debut);
        }
        inherited::Deserialiser(AConteneur, AFormateur, AFormat, AEntreeSortie);
    }

private:
    TSerialisateurProxiesRecus* FElements; // held as the elements' serialiser
};

// Why the peer's description of this proxy's service was refused; empty when accepted.
String RefusDe(IProxyServiceInvocable* AProxy) {
    const auto* generique = dynamic_cast<TProxyGeneriqueServiceInvocable*>(AProxy);
    return generique != nullptr ? generique->GetRefus() : String();
}

// ATableauProxies is read by a TSerialisateurTableauProxiesRecus.
void LireProxiesJusquALInterruption(IInfoServiceInvocable* AInfoGestion) {
    TInfoMethodeServiceInvocable* methode = AInfoGestion->MethodeDeNom(u"RecupererProxies");
    for (int32_t i = 0; methode != nullptr && i < methode->NombreParametres(); ++i) {
        TInfoParametreServiceInvocable* p = methode->Parametre(i);
        if (p->GetNom() != u"ATableauProxies") continue;
        Ref<TSerialisateurProxiesRecus> elements(Creer<TSerialisateurProxiesRecus>());
        const Ref<ISerialisateurParametre> tableau(
            Creer<TSerialisateurTableauProxiesRecus>(elements.Get()));
        p->SetSerialisateur(tableau.Get());
        return;
    }
    throw EIntfCastError(plateforme::RS_InterfaceNonSupportee);
}

} // namespace

KT_DEFINIR_CLASSE(TSerialisateurProxiesRecus, TSerialisateurParametreInterface)
KT_DEFINIR_CLASSE(TSerialisateurTableauProxiesRecus, TSerialisateurParametreTableauDynamique)

void ChargerProxiesDistants(TListeProxiesServicesInvocables* AListeProxies,
                            IInvocateurService* AInvocateur,
                            TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS,
                            TypeClasseFormatSerialisation AFormat,
                            Ref<IGestionDonneesAnnexes>& AGestionDonneesAnnexes) {
    AGestionDonneesAnnexes = nullptr;
    if (AListeProxies == nullptr || AInvocateur == nullptr)
        throw EArgumentException(plateforme::RS_ArgumentNonValide);

    // Both ends know the proxy-management service: each describes it from its own copy.
    Ref<TProxyGeneriqueServiceInvocable> proxyGestion =
        ProxyGeneriqueServiceInvocable::CreerPourCible(
            TypeInfo<Ref<IServiceGestionProxies>>(), nullptr, kTypeClientServiceGestionProxies,
            kAutorisationsServiceGestionProxies, false, AFormat);
    LireProxiesJusquALInterruption(proxyGestion->GetInfoService().Get());
    proxyGestion->SetInvocateur(AInvocateur);
    const Ref<IServiceGestionProxies> gestion = Interroger<IServiceGestionProxies>(
        static_cast<IProxyServiceInvocable*>(proxyGestion.Get()));
    if (!gestion) throw EIntfCastError(plateforme::RS_InterfaceNonSupportee);

    TypeTableauProxies proxies, proxiesNotif;
    Ref<IGestionDonneesAnnexes> gestionDonnees;
    {
        // Every description of the reply together, beyond what each may hold alone.
        const BudgetDescriptions::TBudget budget(BudgetDescriptions::LimitesChargement);
        gestion->RecupererProxies(AInvocateur->GetTypeDeClient(), proxies, gestionDonnees,
                                  proxiesNotif);
    }
    AGestionDonneesAnnexes = gestionDonnees;

    for (const Ref<IProxyServiceInvocable>& p : proxies) {
        if (!p) continue;
        if (const String refus = RefusDe(p.Get()); !refus.empty()) {
            AListeProxies->RefuserService(p->GetGuidService(), refus);
            continue;
        }
        p->SetInvocateur(AInvocateur);
        AListeProxies->AjouterProxy(p.Get());
    }
    // A notification proxy fires the local multicast invoker: it needs no invoker. One whose
    // description was refused would fire it with frames laid out wrong: it is left out.
    if (AGestInvocateursCS != nullptr)
        for (const Ref<IProxyServiceInvocable>& p : proxiesNotif)
            if (p && RefusDe(p.Get()).empty())
                AGestInvocateursCS->AjouterProxy(p.Get(), apiProxyDelencheInvocateur);

    Ref<IServiceVerificationContraintesApplicatives> contraintes;
    if (AListeProxies->TryGetService(contraintes) && contraintes)
        contraintes->VerifierContraintesApplicatives();
}
