#include "communication/ChargementProxiesDistants.h"

#include "communication/ImplServiceGestionProxies.h"
#include "communication/ImplServiceVerificationContraintesApplicatives.h"
#include "communication/InvocateurMultipleCS.h"
#include "communication/ProxyGeneriqueServiceInvocable.h"
#include "communication/SerialisateursParametres.h"
#include "communication/SerialisationAuto.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "platform/rtl/OrdreOctets.h"
#include "serialization/formats/ExceptionSerialisable.h"
#include "serialization/formats/I_ContexteSerialisation.h"
#include "tests/communication/BoucleServices.h"
#include "tests/communication/EssaisProxies.h"
#include "tests/support/AllocationsEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class INotifChargementEssai : public virtual IInterface {
    KT_INTERFACE(INotifChargementEssai, "{2D7F4A19-B3C8-4E05-9A61-5C0E8B2F7D34}")
public:
    virtual void Prevenir() = 0;
};

class IServiceChargementEssai : public virtual IInterface {
    KT_INTERFACE(IServiceChargementEssai, "{8C5B0E27-61D4-4A3F-B9E8-3F7A2D1C6B50}")
public:
    virtual int32_t Valeur() = 0;
};

class TServiceChargementEssai : public TObjetInterfacable, public virtual IServiceChargementEssai {
    KT_CLASSE(TServiceChargementEssai, TObjetInterfacable)
public:
    TServiceChargementEssai() : TObjetInterfacable(true) {}
    int32_t Valeur() override { return 42; }
};

class IServiceModifieEssai : public virtual IInterface {
    KT_INTERFACE(IServiceModifieEssai, "{4E91C7A2-5B3D-4F60-8A17-C2D9E0B6F385}")
public:
    virtual int32_t Doubler(int32_t A) = 0;
};

// Our service and notification as a peer of another version declares them, under the same
// GUIDs: their known method takes another parameter type, or a parameter more.
class IServiceModifieEssaiPair : public virtual IInterface {
    KT_INTERFACE(IServiceModifieEssaiPair, "{4E91C7A2-5B3D-4F60-8A17-C2D9E0B6F385}")
public:
    virtual int32_t Doubler(int64_t A) = 0;
};

class INotifChargementEssaiPair : public virtual IInterface {
    KT_INTERFACE(INotifChargementEssaiPair, "{2D7F4A19-B3C8-4E05-9A61-5C0E8B2F7D34}")
public:
    virtual void Prevenir(int32_t ANombre) = 0;
};

class EContrainteRefuseeEssai : public EExceptionSerialisable {
    KT_EXCEPTION(EContrainteRefuseeEssai, EExceptionSerialisable)
};

} // namespace

KT_INFOS_INTERFACE(INotifChargementEssai, IInterface, KT_METHODE(Prevenir))
KT_INFOS_INTERFACE(IServiceChargementEssai, IInterface, KT_METHODE(Valeur))
KT_INFOS_INTERFACE(IServiceModifieEssai, IInterface, KT_METHODE(Doubler, A))
KT_INFOS_INTERFACE(IServiceModifieEssaiPair, IInterface, KT_METHODE(Doubler, A))
KT_INFOS_INTERFACE(INotifChargementEssaiPair, IInterface, KT_METHODE(Prevenir, ANombre))

namespace {

// What the peer's interlocutor gives its built-in services.
class TPairEssai : public TObjetInterfacable,
                   public virtual IAvecGestionDonneesAnnexes,
                   public virtual IVerificateurContraintesAppelant {
    KT_CLASSE(TPairEssai, TObjetInterfacable)
public:
    TPairEssai() : TObjetInterfacable(true) {}
    Ref<IGestionDonneesAnnexes> GetGestionDonneesAnnexes() override { return Gestion; }
    void VerifierContraintesAppelant() override {
        ++NbVerifications;
        if (!Refus.empty()) throw EContrainteRefuseeEssai(Refus);
    }
    Ref<IGestionDonneesAnnexes> Gestion{Creer<TEssaiGestion>()};
    String Refus;
    int32_t NbVerifications = 0;
};

Ref<TProxyGeneriqueServiceInvocable> ProxyService(uint32_t ATypeDeClient) {
    return ProxyGeneriqueServiceInvocable::CreerPourCible(
        TypeInfo<Ref<IServiceChargementEssai>>(),
        static_cast<IServiceChargementEssai*>(Creer<TServiceChargementEssai>()), ATypeDeClient);
}

// The proxy the peer offers for a service, with the description the peer's declaration I
// gives.
template <class I>
Ref<TProxyGeneriqueServiceInvocable> ProxyDecritPar(IInterface* ACible, bool AAsynchrone = false) {
    Ref<TProxyGeneriqueServiceInvocable> proxy(Creer<TProxyGeneriqueServiceInvocable>(
        SerialisationAuto::DecrireInterface<I>().Get(), TYPE_CLIENT_TOUS, AAsynchrone));
    proxy->SetCible(ACible);
    return proxy;
}

// The peer's side (its proxy list with its built-in services) and ours, joined by a loopback
// invoker of client kind 128. ANotif makes the peer's notification proxy, once our
// interfaces are declared.
struct Pair {
    explicit Pair(bool AAvecContraintes = true,
                  Ref<TProxyGeneriqueServiceInvocable> (*ANotif)(IInterface*, bool) =
                      &ProxyDecritPar<INotifChargementEssai>) {
        essais::DeclarerEssaisProxies();
        plateforme::DeclarerInterfaceInvocable<IServiceChargementEssai>();
        plateforme::DeclarerInterfaceInvocable<INotifChargementEssai>();
        plateforme::DeclarerInterfaceInvocable<IServiceModifieEssai>();
        Creer<TServiceGestionProxies>(&peer, csPeer.get(), pair.Get(), nullptr);
        if (AAvecContraintes) Creer<TServiceVerificationContraintesApplicatives>(&peer, pair.Get());
        csPeer->AjouterProxy(ANotif(nullptr, true).Get(), apiInvocateurDelencheProxy);
    }
    ~Pair() {
        nous.Vider();
        peer.Vider();
        csPeer->ViderListeProxies();
        if (csNous) csNous->ViderListeProxies();
    }
    void Charger() { ChargerProxiesDistants(&nous, boucle.Get(), csNous.get(), nullptr, gestion); }

    Ref<TPairEssai> pair{Creer<TPairEssai>()};
    TListeProxiesServicesInvocables peer;
    std::unique_ptr<TGestionnaireInvocateursMultiplesCS> csPeer =
        std::make_unique<TGestionnaireInvocateursMultiplesCS>();
    Ref<essais::TInvocateurBoucle> boucle{Creer<essais::TInvocateurBoucle>(&peer)};
    TListeProxiesServicesInvocables nous;
    std::unique_ptr<TGestionnaireInvocateursMultiplesCS> csNous;
    Ref<IGestionDonneesAnnexes> gestion;
};

} // namespace

KT_DEFINIR_EXCEPTION_SERIALISABLE(EContrainteRefuseeEssai, EExceptionSerialisable)
KT_DEFINIR_CLASSE(TServiceChargementEssai, TObjetInterfacable, IServiceChargementEssai)
KT_DEFINIR_CLASSE(TPairEssai, TObjetInterfacable, IAvecGestionDonneesAnnexes,
                  IVerificateurContraintesAppelant)

TEST(ChargementProxiesDistants, ServicesNotificationsEtGestionDuPair) {
    Pair m;
    m.peer.AjouterProxy(ProxyService(TYPE_CLIENT_TOUS).Get());
    m.csNous = std::make_unique<TGestionnaireInvocateursMultiplesCS>();
    m.Charger();

    // The service's proxy came with the peer's description and sends through our invoker.
    const Ref<IProxyServiceInvocable> proxy = m.nous.GetProxy(IServiceChargementEssai::IID);
    EXPECT_FALSE(proxy->GetCible());
    EXPECT_EQ(static_cast<IInvocateurService*>(m.boucle.Get()), proxy->GetInvocateur().Get());
    EXPECT_EQ(42, m.nous.GetService<IServiceChargementEssai>()->Valeur());
    // The constraints service was offered, so it was asked once.
    EXPECT_TRUE(m.nous.ProxyRecense(IServiceVerificationContraintesApplicatives::IID));
    EXPECT_EQ(1, m.pair->NbVerifications);
    // The notification proxy fires our multicast invoker: it has no invoker.
    ASSERT_TRUE(m.csNous->ListeProxies()->ProxyRecense(INotifChargementEssai::IID));
    EXPECT_FALSE(m.csNous->ListeProxies()->GetProxy(INotifChargementEssai::IID)->GetInvocateur());
    EXPECT_FALSE(m.nous.ProxyRecense(INotifChargementEssai::IID));
    // The peer's annex-data manager, read back as a new one.
    ASSERT_TRUE(m.gestion);
    EXPECT_NE(m.pair->Gestion.Get(), m.gestion.Get());
    EXPECT_NE(nullptr, dynamic_cast<TEssaiGestion*>(m.gestion.Get()));
}

TEST(ChargementProxiesDistants, RienPourCeTypeDeClientNiContraintesNiNotifications) {
    Pair m(false);
    // Offered to another client kind only; our invoker is of kind 128.
    m.peer.AjouterProxy(ProxyService(64).Get());
    m.gestion = Ref<IGestionDonneesAnnexes>(Creer<TEssaiGestion>());
    const IGestionDonneesAnnexes* ancienne = m.gestion.Get();
    m.Charger();
    EXPECT_EQ(0, m.nous.Nombre());
    ASSERT_TRUE(m.gestion);
    EXPECT_NE(ancienne, m.gestion.Get());
    // No constraints service: no verification; no multicast invokers: notifications dropped.
    EXPECT_EQ(0, m.pair->NbVerifications);
}

TEST(ChargementProxiesDistants, UnProxyRecuRemplaceCeluiDuMemeService) {
    Pair m;
    m.peer.AjouterProxy(ProxyService(TYPE_CLIENT_TOUS).Get());
    const Ref<TProxyGeneriqueServiceInvocable> ancien = ProxyService(TYPE_CLIENT_TOUS);
    m.nous.AjouterProxy(ancien.Get());
    m.Charger();
    const Ref<IProxyServiceInvocable> recu = m.nous.GetProxy(IServiceChargementEssai::IID);
    EXPECT_NE(static_cast<IProxyServiceInvocable*>(ancien.Get()), recu.Get());
    EXPECT_FALSE(recu->GetCible());
    EXPECT_EQ(42, m.nous.GetService<IServiceChargementEssai>()->Valeur());
}

TEST(ChargementProxiesDistants, RefusDesContraintesLaisseLesProxiesAjoutes) {
    Pair m;
    m.peer.AjouterProxy(ProxyService(TYPE_CLIENT_TOUS).Get());
    m.pair->Refus = u"Poste non autorisé";
    EXPECT_EQ(u"Poste non autorisé",
              essais::MessageDe<EContrainteRefuseeEssai>([&] { m.Charger(); }));
    EXPECT_EQ(1, m.pair->NbVerifications);
    EXPECT_TRUE(m.nous.ProxyRecense(IServiceChargementEssai::IID));
    EXPECT_TRUE(m.gestion);
}

// A known method whose parameter changed refuses that service alone: a proxy we held for it
// goes, asking for it tells why, and the other services and the notifications still load.
TEST(ChargementProxiesDistants, ServiceDecritAutrementRefuseSeul) {
    Pair m(true, &ProxyDecritPar<INotifChargementEssaiPair>);
    m.csNous = std::make_unique<TGestionnaireInvocateursMultiplesCS>();
    m.peer.AjouterProxy(ProxyService(TYPE_CLIENT_TOUS).Get());
    m.peer.AjouterProxy(ProxyDecritPar<IServiceModifieEssaiPair>(nullptr).Get());
    m.nous.AjouterProxy(ProxyDecritPar<IServiceModifieEssai>(nullptr).Get());
    m.Charger();

    EXPECT_EQ(42, m.nous.GetService<IServiceChargementEssai>()->Valeur());
    EXPECT_EQ(1, m.pair->NbVerifications);
    EXPECT_FALSE(m.nous.ProxyRecense(IServiceModifieEssai::IID));
    const String attendu = u"La description reçue du service IServiceModifieEssai ne correspond "
                           u"pas à sa déclaration locale : méthode 3 (Doubler), paramètre 1 (A), "
                           u"la taille diffère.";
    EXPECT_EQ(attendu, m.nous.RaisonRefus(IServiceModifieEssai::IID));
    EXPECT_EQ(attendu, essais::MessageDe<EProxyNonRecense_GraveNePasIgnorer>(
                           [&] { m.nous.GetService<IServiceModifieEssai>(); }));
    Ref<IServiceModifieEssai> modifie;
    EXPECT_FALSE(m.nous.TryGetService(modifie));
    // The notification whose description differs would fire our invoker with frames laid out
    // wrong: it is left out.
    EXPECT_FALSE(m.csNous->ListeProxies()->ProxyRecense(INotifChargementEssai::IID));
    // A later proxy for the service lifts the refusal.
    m.nous.AjouterProxy(ProxyDecritPar<IServiceModifieEssai>(nullptr).Get());
    EXPECT_TRUE(m.nous.RaisonRefus(IServiceModifieEssai::IID).empty());
}

namespace {

// Where the text ATexte stands in AOctets as the binary form writes it: its byte count, then
// its bytes.
std::vector<size_t> PositionsTexte(const TBytes& AOctets, const std::string& ATexte) {
    std::vector<size_t> positions;
    for (size_t o = 0; o + 4 + ATexte.size() <= AOctets.size(); ++o)
        if (plateforme::LireLE32(AOctets.data() + o) == ATexte.size() &&
            std::memcmp(AOctets.data() + o + 4, ATexte.data(), ATexte.size()) == 0)
            positions.push_back(o);
    return positions;
}

// The text at APosition (as above) replaced by one of the same length.
void Renommer(TBytes& AOctets, size_t APosition, const std::string& ANouveau) {
    ASSERT_EQ(plateforme::LireLE32(AOctets.data() + APosition), ANouveau.size());
    std::memcpy(AOctets.data() + APosition + 4, ANouveau.data(), ANouveau.size());
}

TGUID GuidEn(const TBytes& AOctets, size_t APosition) {
    TGUID guid;
    std::memcpy(&guid, AOctets.data() + APosition, sizeof guid);
    return guid;
}

} // namespace

// A reply in which a description can't be read (its parameter's serialiser class is unknown
// here) and nothing locates what follows it (the next proxies' class is unknown here too): the
// proxies before it load, that service is refused with the reason, those after it are dropped
// whole with the rest of the reply, and the loading itself does not fail.
TEST(ChargementProxiesDistants, DescriptionIllisibleSansSuiteRetrouvable) {
    Pair m;
    plateforme::DeclarerInterfaceInvocable<IServiceModifieEssai>();
    m.peer.AjouterProxy(ProxyService(TYPE_CLIENT_TOUS).Get());
    m.peer.AjouterProxy(ProxyDecritPar<IServiceModifieEssai>(nullptr).Get());
    const std::string proxy = "TPROXYGENERIQUESERVICEINVOCABLE";
    const std::string raw = "TSERIALISATEURPARAMETRERAW";
    std::vector<TGUID> ordre;
    size_t illisible = 0;
    m.boucle->AlterationReponse = [&](TBytes& AReponse) {
        const std::vector<size_t> proxies = PositionsTexte(AReponse, proxy);
        const std::vector<size_t> raws = PositionsTexte(AReponse, raw);
        if (proxies.size() < 2 || raws.empty()) return;
        for (const size_t p : proxies)
            ordre.push_back(GuidEn(AReponse, p + 4 + proxy.size()));
        // The first description that holds a raw kind, in the order of the reply.
        illisible = static_cast<size_t>(
            std::upper_bound(proxies.begin(), proxies.end(), raws.front()) - proxies.begin() - 1);
        Renommer(AReponse, raws.front(), "TSERIALISATEURPARAMETREZZZ");
        for (size_t i = illisible + 1; i < proxies.size(); ++i)
            Renommer(AReponse, proxies[i], "TPROXYGENERIQUESERVICEINCONNUXX");
    };
    m.Charger();

    // The notification's proxy, first in the reply, then our three services.
    ASSERT_EQ(4u, ordre.size());
    EXPECT_EQ(INotifChargementEssai::IID, ordre[0]);
    // Something comes after the unreadable one, or there is nothing to drop.
    ASSERT_LT(illisible + 1, ordre.size());
    EXPECT_TRUE(m.gestion);
    for (size_t i = 1; i < ordre.size(); ++i) {
        SCOPED_TRACE(plateforme::EnUtf8(GUIDToString(ordre[i])));
        if (i < illisible) {
            EXPECT_TRUE(m.nous.ProxyRecense(ordre[i]));
        } else if (i > illisible) {
            EXPECT_FALSE(m.nous.ProxyRecense(ordre[i]));
            EXPECT_TRUE(m.nous.RaisonRefus(ordre[i]).empty());
        }
    }
    EXPECT_FALSE(m.nous.ProxyRecense(ordre[illisible]));
    const String raison = m.nous.RaisonRefus(ordre[illisible]);
    EXPECT_EQ(0u, raison.rfind(u"La description reçue du service I", 0))
        << plateforme::EnUtf8(raison);
    EXPECT_NE(String::npos, raison.find(u"n'a pas pu être lue : Les méta-informations de nom "
                                        u"\"TSERIALISATEURPARAMETREZZZ\" sont incomplètes ou "
                                        u"manquantes."))
        << plateforme::EnUtf8(raison);
}

TEST(ChargementProxiesDistants, SansInvocateurRefuse) {
    TListeProxiesServicesInvocables nous;
    Ref<IGestionDonneesAnnexes> gestion(Creer<TEssaiGestion>());
    EXPECT_THROW(ChargerProxiesDistants(&nous, nullptr, nullptr, nullptr, gestion),
                 EArgumentException);
    EXPECT_FALSE(gestion);
}

namespace {

// A peer's description of our service, blown up by AGonfler on the peer's side.
Ref<TProxyGeneriqueServiceInvocable>
ProxyGonfle(const std::function<void(TInfoServiceInvocable*)>& AGonfler) {
    const Ref<IInfoServiceInvocable> info =
        SerialisationAuto::DecrireInterface<IServiceChargementEssai>();
    AGonfler(dynamic_cast<TInfoServiceInvocable*>(info.Get()));
    Ref<TProxyGeneriqueServiceInvocable> proxy(
        Creer<TProxyGeneriqueServiceInvocable>(info.Get(), TYPE_CLIENT_TOUS, false));
    proxy->SetCible(static_cast<IServiceChargementEssai*>(Creer<TServiceChargementEssai>()));
    return proxy;
}

// ANombre methods appended, each with AParametres string parameters named ANomParametre and
// named ANom (followed by its number when ANumeroter).
std::function<void(TInfoServiceInvocable*)> Ajouter(int32_t ANombre, int32_t AParametres,
                                                    const String& ANom = String(),
                                                    const String& ANomParametre = u"A") {
    return [=](TInfoServiceInvocable* AInfo) {
        const Ref<ISerialisateurParametre> chaine(Creer<TSerialisateurParametreString>());
        const int32_t n = AInfo->NombreMethodes();
        AInfo->SetNombreMethodes(n + ANombre);
        for (int32_t k = n; k < n + ANombre; ++k) {
            TInfoMethodeServiceInvocable* m = AInfo->GetMethode(k);
            m->SetNom(ANom);
            m->CreerInfoParametres(AParametres);
            for (int32_t p = 0; p < AParametres; ++p) {
                m->Parametre(p)->SetNom(ANomParametre);
                m->Parametre(p)->SetModesAPriori(MP_ENTRANT);
                m->Parametre(p)->SetSerialisateur(chaine.Get());
            }
            m->CalculerDisposition();
        }
    };
}

} // namespace

// A peer's description used to make us hold what it announced: 100 000 appended methods
// (1.7 MB) held 21.6 MB, 12.7 bytes a byte, and a 64 MiB frame some 800 MiB. Now a description
// past its budget (1 024 methods, 256 parameters a list, 8 192 in all, 256 Ki units of names,
// 4 MiB held, 6 bytes held a byte read beyond 16 KiB) is refused with the reading's error
// before more is made of it, and the loading holds less than 64 KiB more for it (2 KiB); the
// services before and after it still load.
TEST(ChargementProxiesDistants, DescriptionHorsBudgetRefuseeSous64KioTenus) {
    struct TCas {
        const char* Nom;
        std::function<void(TInfoServiceInvocable*)> Gonfler;
    };
    const TCas cas[] = {
        {"100 000 méthodes ajoutées (1,7 Mo, 21,6 Mo tenus avant)", Ajouter(100'000, 0)},
        {"100 000 méthodes nommées d'un paramètre (5,8 Mo)",
         Ajouter(100'000, 1, u"MethodeAjoutee")},
        {"1 025 méthodes, une de trop", Ajouter(1'021, 0, u"MethodeAjoutee")},
        {"une méthode de 257 paramètres", Ajouter(1, 257)},
        {"40 méthodes de 250 paramètres (10 000 en tout)", Ajouter(40, 250)},
        {"un nom de 300 000 caractères", Ajouter(1, 0, String(300'000, u'x'))},
        {"700 méthodes sans nom ni paramètre, 17 octets l'une : plus de 6 octets tenus l'octet",
         Ajouter(700, 0)},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Pair m;
        m.peer.AjouterProxy(ProxyGonfle(c.Gonfler).Get());
        size_t reponse = 0;
        m.boucle->AlterationReponse = [&](TBytes& AReponse) {
            reponse = std::max(reponse, AReponse.size());
        };
        const size_t avant = essais::OctetsVivants();
        m.Charger();
        // What the loopback keeps of the exchange is not ours.
        TBytes().swap(m.boucle->DerniereReponse);
        const int64_t tenus =
            static_cast<int64_t>(essais::OctetsVivants()) - static_cast<int64_t>(avant);
        EXPECT_FALSE(m.nous.ProxyRecense(IServiceChargementEssai::IID));
        const String raison = m.nous.RaisonRefus(IServiceChargementEssai::IID);
        EXPECT_EQ(u"La description reçue du service IServiceChargementEssai n'a pas pu être lue : "
                  u"Erreur de lecture du flux",
                  raison)
            << plateforme::EnUtf8(raison);
        // The other services of the reply still load.
        EXPECT_TRUE(m.nous.ProxyRecense(IServiceVerificationContraintesApplicatives::IID));
        EXPECT_EQ(1, m.pair->NbVerifications);
        if (essais::AllocationsComptees()) {
            EXPECT_LT(tenus, 64 * 1024) << reponse << " octets reçus";
        }
    }

    // Within the budget, a newer peer's appended methods still load.
    Pair m;
    m.peer.AjouterProxy(ProxyGonfle(Ajouter(200, 2, u"MethodeAjoutee", u"AValeur")).Get());
    size_t reponse = 0;
    m.boucle->AlterationReponse = [&](TBytes& AReponse) {
        reponse = std::max(reponse, AReponse.size());
    };
    const size_t avant = essais::OctetsVivants();
    m.Charger();
    TBytes().swap(m.boucle->DerniereReponse);
    const int64_t tenus =
        static_cast<int64_t>(essais::OctetsVivants()) - static_cast<int64_t>(avant);
    EXPECT_TRUE(m.nous.RaisonRefus(IServiceChargementEssai::IID).empty());
    EXPECT_EQ(42, m.nous.GetService<IServiceChargementEssai>()->Valeur());
    if (essais::AllocationsComptees()) {
        EXPECT_LT(tenus, 6 * static_cast<int64_t>(reponse)) << reponse << " octets reçus";
    }
}
