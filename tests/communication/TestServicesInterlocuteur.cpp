/*
 * Exercises two built-in services, one that hands out proxies by client kind and one that runs the
 * application's constraint check, both backed by a test interlocutor. Each test creates its
 * services on the list of a fresh Montage, which keeps them through their proxies, then inspects
 * those proxies or calls the services. Calls are made either directly, where objects come back as
 * the same instances, or through a second proxy and a loopback, where arguments, results and
 * exceptions are serialised. The last test pins the bytes of one service description.
 */
#include "communication/ImplServiceGestionProxies.h"
#include "communication/ImplServiceVerificationContraintesApplicatives.h"

#include "communication/InvocateurMultipleCS.h"
#include "communication/SerialisationAuto.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "serialization/formats/ExceptionSerialisable.h"
#include "serialization/formats/I_ContexteSerialisation.h"
#include "tests/communication/BoucleServices.h"
#include "tests/communication/EssaisProxies.h"
#include "tests/communication/OctetsDescriptions.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

namespace {

class INotifInterlocuteurEssai : public virtual IInterface {
    KT_INTERFACE(INotifInterlocuteurEssai, "{8E2B7D41-06A9-4C3F-B5D8-1F4E9A2C7B63}")
public:
    virtual void Prevenir() = 0;
};

// A refusal of the application's constraints, carried back with its class.
class EContrainteEssai : public EExceptionSerialisable {
    KT_EXCEPTION(EContrainteEssai, EExceptionSerialisable)
};

} // namespace

KT_INFOS_INTERFACE(INotifInterlocuteurEssai, IInterface, KT_METHODE(Prevenir))

namespace {

// What the interlocutor gives the built-in services.
class TInterlocuteurEssai : public TObjetInterfacable,
                            public virtual IAvecGestionDonneesAnnexes,
                            public virtual IVerificateurContraintesAppelant {
    KT_CLASSE(TInterlocuteurEssai, TObjetInterfacable)
public:
    TInterlocuteurEssai() : TObjetInterfacable(true) {}
    Ref<IGestionDonneesAnnexes> GetGestionDonneesAnnexes() override { return Gestion; }
    // The count goes up before the refusal, so it records refused calls too; an empty Refus means
    // the caller is accepted.
    void VerifierContraintesAppelant() override {
        ++NbVerifications;
        if (!Refus.empty()) throw EContrainteEssai(Refus);
    }
    Ref<IGestionDonneesAnnexes> Gestion{Creer<TEssaiGestion>()};
    String Refus;
    int32_t NbVerifications = 0;
};

Ref<TProxyGeneriqueServiceInvocable> ProxyDe(TListeProxiesServicesInvocables& AListe,
                                             const TGUID& AGuid) {
    // The cast gives null for a proxy of another class, which the tests on a proxy's settings
    // assert against first. The temporary returned by GetProxy lives until the end of the
    // statement, long enough for the new Ref to take its own hold.
    return Ref<TProxyGeneriqueServiceInvocable>(
        dynamic_cast<TProxyGeneriqueServiceInvocable*>(AListe.GetProxy(AGuid).Get()));
}

// The peer's side: a proxy over the same description, sending through the loopback.
template <class I>
Ref<I> Distant(TListeProxiesServicesInvocables& AListe, Ref<essais::TInvocateurBoucle>& AInvocateur,
               Ref<TProxyGeneriqueServiceInvocable>& AProxy) {
    AInvocateur = Ref<essais::TInvocateurBoucle>(Creer<essais::TInvocateurBoucle>(&AListe));
    // Reuses the description of the proxy already in the list, with its security options, so the
    // service must be registered before this call. The new proxy is not added to the list. Invoker
    // and proxy go back through the reference parameters so that the test holds them and can read
    // what was last sent.
    AProxy = Ref<TProxyGeneriqueServiceInvocable>(Creer<TProxyGeneriqueServiceInvocable>(
        ProxyDe(AListe, I::IID)->GetInfoService().Get(), TYPE_CLIENT_TOUS, false));
    AProxy->SetInvocateur(AInvocateur.Get());
    return Interroger<I>(static_cast<IProxyServiceInvocable*>(AProxy.Get()));
}

// Shared setup for the tests. Members are destroyed in reverse order, so cs would go before liste,
// while a service in the list may still hold the raw pointer taken from cs.get(). The destructor
// therefore empties the list first, with cs and interlocuteur still alive, and only then the
// proxies held by cs. The cs member stays null unless a test creates it.
struct Montage {
    Montage() {
        essais::DeclarerEssaisProxies();
        plateforme::DeclarerInterfaceInvocable<INotifInterlocuteurEssai>();
    }
    ~Montage() {
        liste.Vider();
        if (cs) cs->ViderListeProxies();
    }
    Ref<TInterlocuteurEssai> interlocuteur{Creer<TInterlocuteurEssai>()};
    TListeProxiesServicesInvocables liste;
    std::unique_ptr<TGestionnaireInvocateursMultiplesCS> cs;
};

} // namespace

KT_DEFINIR_EXCEPTION_SERIALISABLE(EContrainteEssai, EExceptionSerialisable)
KT_DEFINIR_CLASSE(TInterlocuteurEssai, TObjetInterfacable, IAvecGestionDonneesAnnexes,
                  IVerificateurContraintesAppelant)

TEST(ServicesInterlocuteur, ProxyDuServiceDeGestionDesProxies) {
    Montage m;
    // The returned object is not kept: the proxy it puts in the list holds it. The null second
    // argument means no manager of notification proxies.
    Creer<TServiceGestionProxies>(&m.liste, nullptr, m.interlocuteur.Get(), nullptr);
    const Ref<TProxyGeneriqueServiceInvocable> proxy =
        ProxyDe(m.liste, IServiceGestionProxies::IID);
    ASSERT_TRUE(proxy);
    EXPECT_EQ(0x80000000u, proxy->GetTypeDeClient());
    EXPECT_FALSE(proxy->GetAsynchronePossible());
    EXPECT_EQ(0x8100, proxy->GetInfoService()->GetAutorisationsSpeciales());
    EXPECT_EQ(0, proxy->GetInfoService()->GetMethode(0)->GetAutorisationsSpeciales());
    Ref<IServiceGestionProxies> service;
    ASSERT_TRUE(m.liste.TryGetService(service));
    EXPECT_EQ(static_cast<IInterface*>(service.Get()), proxy->GetCible().Get());
}

TEST(ServicesInterlocuteur, RecupererProxiesParTypeDeClient) {
    Montage m;
    m.cs = std::make_unique<TGestionnaireInvocateursMultiplesCS>();
    Creer<TServiceGestionProxies>(&m.liste, m.cs.get(), m.interlocuteur.Get(), nullptr);
    Creer<TServiceVerificationContraintesApplicatives>(&m.liste, m.interlocuteur.Get());
    // The temporary Ref is gone at the end of the statement, so the manager has to hold its own
    // reference to the proxy. Kind 64 decides which requests below return it.
    m.cs->AjouterProxy(
        Ref<TProxyGeneriqueServiceInvocable>(
            Creer<TProxyGeneriqueServiceInvocable>(
                SerialisationAuto::DecrireInterface<INotifInterlocuteurEssai>().Get(), 64, true))
            .Get(),
        apiInvocateurDelencheProxy);
    Ref<IServiceGestionProxies> service = m.liste.GetService<IServiceGestionProxies>();

    // A null entry in each array shows that the call replaces the old content: without that, the
    // empty checks below would fail.
    TypeTableauProxies proxies{nullptr}, notifs{nullptr};
    Ref<IGestionDonneesAnnexes> gestion;
    // Kind 0 shares no bit with a proxy's kind, so even one open to TYPE_CLIENT_TOUS is left out,
    // yet the annex-data manager is still returned.
    service->RecupererProxies(0, proxies, gestion, notifs);
    EXPECT_TRUE(proxies.empty());
    EXPECT_TRUE(notifs.empty());
    EXPECT_EQ(m.interlocuteur->Gestion.Get(), gestion.Get());

    // 64 & 0x80000000 is 0, so the management service's proxy is left out, while the constraints
    // proxy is open to TYPE_CLIENT_TOUS and the notification proxy is declared for 64.
    service->RecupererProxies(64, proxies, gestion, notifs);
    ASSERT_EQ(1u, proxies.size()); // the constraints service only
    EXPECT_EQ(IServiceVerificationContraintesApplicatives::IID, proxies[0]->GetGuidService());
    ASSERT_EQ(1u, notifs.size());
    EXPECT_EQ(INotifInterlocuteurEssai::IID, notifs[0]->GetGuidService());

    service->RecupererProxies(0x80000000u, proxies, gestion, notifs);
    EXPECT_EQ(2u, proxies.size());
    EXPECT_TRUE(notifs.empty());
}

TEST(ServicesInterlocuteur, SansGestionnaireCSLeTableauDesNotificationsEstVide) {
    Montage m;
    Creer<TServiceGestionProxies>(&m.liste, nullptr, m.interlocuteur.Get(), nullptr);
    TypeTableauProxies proxies, notifs{nullptr};
    Ref<IGestionDonneesAnnexes> gestion;
    // Asking with TYPE_CLIENT_TOUS finds a proxy declared for 0x80000000 alone, so kinds are
    // matched by shared bits and not by equality.
    m.liste.GetService<IServiceGestionProxies>()->RecupererProxies(TYPE_CLIENT_TOUS, proxies,
                                                                   gestion, notifs);
    EXPECT_EQ(1u, proxies.size());
    EXPECT_TRUE(notifs.empty());
}

// Through the peer's proxy: the request is the client kind; the proxies and the annex-data
// manager travel as objects and come back as new ones.
TEST(ServicesInterlocuteur, RecupererProxiesAuTraversDUnProxyDistant) {
    Montage m;
    m.cs = std::make_unique<TGestionnaireInvocateursMultiplesCS>();
    Creer<TServiceGestionProxies>(&m.liste, m.cs.get(), m.interlocuteur.Get(), nullptr);
    Creer<TServiceVerificationContraintesApplicatives>(&m.liste, m.interlocuteur.Get());
    // Declared for TYPE_CLIENT_TOUS here and not 64, so that a request for 0x80000000 also returns
    // a notification proxy.
    m.cs->AjouterProxy(
        Ref<TProxyGeneriqueServiceInvocable>(
            Creer<TProxyGeneriqueServiceInvocable>(
                SerialisationAuto::DecrireInterface<INotifInterlocuteurEssai>().Get(),
                TYPE_CLIENT_TOUS, true))
            .Get(),
        apiInvocateurDelencheProxy);
    Ref<essais::TInvocateurBoucle> boucle;
    Ref<TProxyGeneriqueServiceInvocable> proxy;
    const Ref<IServiceGestionProxies> distant =
        Distant<IServiceGestionProxies>(m.liste, boucle, proxy);

    TypeTableauProxies proxies, notifs;
    Ref<IGestionDonneesAnnexes> gestion;
    distant->RecupererProxies(0x80000000u, proxies, gestion, notifs);
    // Only the client kind is sent, as four bytes with the lowest first: 0x80000000 gives 00 00 00
    // 80. The three other arguments are results and add nothing to the request.
    EXPECT_EQ((TBytes{0x00, 0x00, 0x00, 0x80}), boucle->DerniereRequete);
    EXPECT_EQ(0x8100u, boucle->DernieresOptions & 0x8100u);
    ASSERT_EQ(2u, proxies.size());
    for (const Ref<IProxyServiceInvocable>& p : proxies) {
        EXPECT_FALSE(p->GetCible()); // read back: no target
        EXPECT_TRUE(m.liste.ProxyRecense(p->GetGuidService()));
        EXPECT_NE(m.liste.GetProxy(p->GetGuidService()).Get(), p.Get());
    }
    ASSERT_TRUE(gestion);
    EXPECT_NE(m.interlocuteur->Gestion.Get(), gestion.Get());
    ASSERT_EQ(1u, notifs.size());
    EXPECT_EQ(INotifInterlocuteurEssai::IID, notifs[0]->GetGuidService());
    EXPECT_TRUE(notifs[0]->GetAsynchronePossible());
}

TEST(ServicesInterlocuteur, ProxyDuServiceDesContraintesApplicatives) {
    Montage m;
    Creer<TServiceVerificationContraintesApplicatives>(&m.liste, m.interlocuteur.Get());
    const Ref<TProxyGeneriqueServiceInvocable> proxy =
        ProxyDe(m.liste, IServiceVerificationContraintesApplicatives::IID);
    ASSERT_TRUE(proxy);
    EXPECT_EQ(TYPE_CLIENT_TOUS, proxy->GetTypeDeClient());
    EXPECT_FALSE(proxy->GetAsynchronePossible());
    EXPECT_EQ(TFSTout::Classe(), proxy->GetFormat());
    EXPECT_EQ(0, proxy->GetInfoService()->GetAutorisationsSpeciales());
    EXPECT_EQ(0x100, proxy->GetInfoService()
                         ->MethodeDeNom(u"VerifierContraintesApplicatives")
                         ->GetAutorisationsSpeciales());
}

// No objection: the call returns nothing; a subscriber's exception reaches the peer with its
// class and message.
TEST(ServicesInterlocuteur, VerifierContraintesApplicativesAuTraversDUnProxyDistant) {
    Montage m;
    Creer<TServiceVerificationContraintesApplicatives>(&m.liste, m.interlocuteur.Get());
    Ref<essais::TInvocateurBoucle> boucle;
    Ref<TProxyGeneriqueServiceInvocable> proxy;
    const Ref<IServiceVerificationContraintesApplicatives> distant =
        Distant<IServiceVerificationContraintesApplicatives>(m.liste, boucle, proxy);

    distant->VerifierContraintesApplicatives();
    EXPECT_EQ(1, m.interlocuteur->NbVerifications);
    // The method has neither parameters nor a result, so both messages are empty; the option
    // travels beside the bytes, not in them.
    EXPECT_TRUE(boucle->DerniereRequete.empty());
    EXPECT_TRUE(boucle->DerniereReponse.empty());
    EXPECT_EQ(0x100u, boucle->DernieresOptions & 0x100u);

    // Set after the accepted call, so the same proxy shows both outcomes. The exception has to
    // arrive as EContrainteEssai with this text.
    m.interlocuteur->Refus = u"Version du client trop ancienne";
    EXPECT_EQ(u"Version du client trop ancienne", essais::MessageDeClasse<EContrainteEssai>([&] {
                  distant->VerifierContraintesApplicatives();
              }));
}

// The method's fixed-cipher option is part of the description that calls are checked against.
TEST(ServicesInterlocuteur, UnAppelSansLOptionDeLaMethodeEstRefuse) {
    Montage m;
    Creer<TServiceVerificationContraintesApplicatives>(&m.liste, m.interlocuteur.Get());
    Ref<essais::TInvocateurBoucle> boucle(Creer<essais::TInvocateurBoucle>(&m.liste));
    // Built from the bare interface description, not through Distant, which would reuse the
    // registered one and its 0x100. The loopback therefore sends the call without that option.
    Ref<TProxyGeneriqueServiceInvocable> proxy(Creer<TProxyGeneriqueServiceInvocable>(
        SerialisationAuto::DecrireInterface<IServiceVerificationContraintesApplicatives>().Get(),
        TYPE_CLIENT_TOUS, false));
    proxy->SetInvocateur(boucle.Get());
    EXPECT_EQ(u"Accès refusé, les options de sécurité de communication n'ont pas les valeurs "
              u"attendues.",
              essais::MessageDe([&] {
                  Interroger<IServiceVerificationContraintesApplicatives>(
                      static_cast<IProxyServiceInvocable*>(proxy.Get()))
                      ->VerifierContraintesApplicatives();
              }));
    // The refusal comes before the service runs, so the interlocutor is not asked.
    EXPECT_EQ(0, m.interlocuteur->NbVerifications);
}

// The description that the constraints service's proxy carries to the peer, in TFSTout: no
// service option, the method's 0x100 after its name and its result flag.
TEST(ServicesInterlocuteur, OctetsDeLaDescriptionDesContraintesApplicatives) {
    Montage m;
    Creer<TServiceVerificationContraintesApplicatives>(&m.liste, m.interlocuteur.Get());
    const Ref<TProxyGeneriqueServiceInvocable> proxy =
        ProxyDe(m.liste, IServiceVerificationContraintesApplicatives::IID);
    essais::TOctets attendu;
    attendu.Guid(IServiceVerificationContraintesApplicatives::IID)
        .Texte(u"IServiceVerificationContraintesApplicatives")
        .Entier(0)  // AutorisationsSpeciales of the service
        .Entier(4); // IInterface's three, then the service's one
    // Each inherited method is written as its name, no return value, then three zeros for options,
    // parameters and couplings; the parameters of QueryInterface are not described.
    for (const char16_t* nom : {u"QueryInterface", u"_AddRef", u"_Release"})
        attendu.Texte(nom).Booleen(false).Entier(0).Entier(0).Entier(0);
    attendu.Texte(u"VerifierContraintesApplicatives")
        .Booleen(false) // AvecValeurRetour
        .Entier(0x100)  // AutorisationsSpeciales of the method
        .Entier(0)      // parameters
        .Entier(0);     // couplings
    auto f = essais::NouveauFormateur();
    TFSTout::Classe()->Serialiser(proxy->GetInfoService().Get(), f.get());
    const TBytes ecrits = essais::OctetsEcrits(*f);
    EXPECT_EQ(attendu.Octets(), ecrits) << essais::EnHexadecimal(ecrits);
}
