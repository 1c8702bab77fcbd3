/*
 * Checks how a local service registers its own proxies in a list and how those proxies then keep
 * it alive. The test class declares two proxies while it is being created, and the tests look them
 * up in the list, call the service directly and through a loopback, then empty the list. A flag
 * set by the destructor shows when the object really dies: when the list is emptied, when the last
 * outside reference goes, or when a declaration fails.
 */
#include "communication/ServiceInvocable.h"

#include "communication/SerialisationAuto.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "serialization/formats/I_ContexteSerialisation.h"
#include "tests/communication/BoucleServices.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

namespace {

class IServiceLocalEssai : public virtual IInterface {
    KT_INTERFACE(IServiceLocalEssai, "{6A3E2F10-94C7-4B1D-8E52-C0D7A9B3F461}")
public:
    virtual int32_t Doubler(int32_t A) = 0;
};

class IServiceLocalBisEssai : public virtual IInterface {
    KT_INTERFACE(IServiceLocalBisEssai, "{6A3E2F10-94C7-4B1D-8E52-C0D7A9B3F462}")
public:
    virtual void Noter(int32_t A) = 0;
};

} // namespace

KT_INFOS_INTERFACE(IServiceLocalEssai, IInterface, KT_METHODE(Doubler, A))
KT_INFOS_INTERFACE(IServiceLocalBisEssai, IInterface, KT_METHODE(Noter, A))

namespace {

// Declares one proxy per interface it serves; may fail after the first.
class TServiceLocalEssai : public TServiceInvocable,
                           public virtual IServiceLocalEssai,
                           public virtual IServiceLocalBisEssai {
    KT_CLASSE(TServiceLocalEssai, TServiceInvocable)
public:
    // ADetruit is written by the destructor, so the flag must outlive the service.
    TServiceLocalEssai(TListeProxiesServicesInvocables* AListe, bool* ADetruit, bool AEchec = false)
        : TServiceInvocable(AListe), Detruit(ADetruit), Echec(AEchec) {}
    ~TServiceLocalEssai() override { *Detruit = true; }

    int32_t Doubler(int32_t A) override { return 2 * A + Note; }
    void Noter(int32_t A) override { Note = A; }

    int32_t NbDeclarations = 0;

protected:
    void DeclarerProxies() override {
        ++NbDeclarations;
        AjouterProxy(CreerProxy<IServiceLocalEssai>(TYPE_CLIENT_TOUS).Get());
        AjouterProxy(CreerProxy<IServiceLocalBisEssai>(64, 0, true).Get());
        // Thrown once both proxies are in the list, so undoing the failure has to take two entries
        // back out.
        if (Echec) throw Exception(u"déclaration impossible");
    }

private:
    bool* Detruit;
    bool Echec;
    int32_t Note = 0;
};

} // namespace

KT_DEFINIR_CLASSE(TServiceLocalEssai, TServiceInvocable, IServiceLocalEssai, IServiceLocalBisEssai)

TEST(ServiceInvocable, SesProxiesLeRecensentEtLeFontVivre) {
    TListeProxiesServicesInvocables liste;
    bool detruit = false;
    TServiceLocalEssai* service = Creer<TServiceLocalEssai>(&liste, &detruit);
    EXPECT_EQ(1, service->NbDeclarations);
    EXPECT_TRUE(liste.ProxyRecense(IServiceLocalEssai::IID));
    EXPECT_TRUE(liste.ProxyRecense(IServiceLocalBisEssai::IID));
    // Kind 1 meets only the proxy open to TYPE_CLIENT_TOUS; kind 64 meets that one and the proxy
    // declared for 64, hence 1 and 2.
    EXPECT_EQ(1u, liste.TableauProxies(1).size());
    EXPECT_EQ(2u, liste.TableauProxies(64).size());

    // The list gives the service object's own interface.
    Ref<IServiceLocalEssai> interface;
    ASSERT_TRUE(liste.TryGetService(interface));
    EXPECT_EQ(static_cast<IServiceLocalEssai*>(service), interface.Get());
    Ref<IProxyServiceInvocable> proxy = liste.GetProxy(IServiceLocalBisEssai::IID);
    EXPECT_EQ(static_cast<IInterface*>(service), proxy->GetCible().Get());
    EXPECT_EQ(64u, proxy->GetTypeDeClient());
    EXPECT_TRUE(proxy->GetAsynchronePossible());
    // Both references keep the service alive, one directly and one through the proxy's target, so
    // they go before the list is emptied.
    interface = nullptr;
    proxy = nullptr;

    // Calls from a peer reach the service through its proxies.
    TListeProxiesServicesInvocables appel;
    Ref<essais::TInvocateurBoucle> invocateur(Creer<essais::TInvocateurBoucle>(&liste));
    Ref<TProxyGeneriqueServiceInvocable> distant(Creer<TProxyGeneriqueServiceInvocable>(
        SerialisationAuto::DecrireInterface<IServiceLocalEssai>().Get(), TYPE_CLIENT_TOUS, false));
    distant->SetInvocateur(invocateur.Get());
    // Noter runs directly on the object and Doubler through the loopback: 2 * 7 + 1 = 15 shows
    // that both reached the same instance.
    Interroger<IServiceLocalBisEssai>(static_cast<IInterface*>(service))->Noter(1);
    EXPECT_EQ(15,
              Interroger<IServiceLocalEssai>(static_cast<IProxyServiceInvocable*>(distant.Get()))
                  ->Doubler(7));

    EXPECT_FALSE(detruit);
    // Needed while detruit still exists: it is declared after liste and so is destroyed first, and
    // a service left in the list would write to a dead flag.
    liste.Vider();
    EXPECT_TRUE(detruit);
}

TEST(ServiceInvocable, UnServiceTenuAilleursSurvitALaListe) {
    TListeProxiesServicesInvocables liste;
    bool detruit = false;
    Ref<IServiceLocalEssai> garde(Creer<TServiceLocalEssai>(&liste, &detruit));
    liste.Vider();
    EXPECT_FALSE(detruit);
    // Noter was not called, so Note is 0 and 2 * 4 + 0 = 8.
    EXPECT_EQ(8, garde->Doubler(4));
    garde = nullptr;
    EXPECT_TRUE(detruit);
}

// A declaration that fails leaves no proxy behind on a destroyed service.
TEST(ServiceInvocable, UneDeclarationEnEchecNeLaisseAucunProxy) {
    TListeProxiesServicesInvocables liste;
    bool detruit = false;
    EXPECT_EQ(u"déclaration impossible",
              essais::MessageDe([&] { Creer<TServiceLocalEssai>(&liste, &detruit, true); }));
    EXPECT_TRUE(detruit);
    EXPECT_EQ(0, liste.Nombre());
}
