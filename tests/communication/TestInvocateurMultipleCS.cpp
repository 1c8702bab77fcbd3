#include "communication/DeclProxyNotification.h"
#include "communication/InvocateurMultipleCS.h"

#include "communication/ProxyGeneriqueServiceInvocable.h"
#include "communication/SerialisationAuto.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "serialization/formats/I_ContexteSerialisation.h"
#include "tests/communication/BoucleServices.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class INotifCSEssai : public virtual IInterface {
    KT_INTERFACE(INotifCSEssai, "{C4B1E7A2-3D58-4F90-A16E-5B2C8D0F7E31}")
public:
    virtual void Signaler(int32_t ANumero) = 0;
};

} // namespace

KT_INFOS_INTERFACE(INotifCSEssai, IInterface, KT_METHODE(Signaler, ANumero))

namespace {

using TJournal = std::vector<std::string>;

class TAbonneCSEssai : public TObjetInterfacable, public virtual INotifCSEssai {
    KT_CLASSE(TAbonneCSEssai, TObjetInterfacable)
public:
    TAbonneCSEssai(std::string ANom, TJournal* AJournal)
        : TObjetInterfacable(true), Nom(std::move(ANom)), Journal(AJournal) {}
    void Signaler(int32_t ANumero) override {
        Journal->push_back(Nom + ":" + std::to_string(ANumero));
        if (Echec) throw Exception(u"abonné en échec");
    }
    std::string Nom;
    TJournal* Journal;
    bool Echec = false;
};

Ref<INotifCSEssai> Abonne(const std::string& ANom, TJournal* AJournal) {
    return Ref<INotifCSEssai>(Creer<TAbonneCSEssai>(ANom, AJournal));
}

Ref<TProxyGeneriqueServiceInvocable> ProxyNotif(uint32_t ATypeDeClient = TYPE_CLIENT_TOUS) {
    plateforme::DeclarerInterfaceInvocable<INotifCSEssai>();
    return Ref<TProxyGeneriqueServiceInvocable>(Creer<TProxyGeneriqueServiceInvocable>(
        SerialisationAuto::DecrireInterface<INotifCSEssai>().Get(), ATypeDeClient, true));
}

// The peer: what reaches it through a proxy's invoker is delivered to its subscriber "pair".
struct Pair {
    explicit Pair(TJournal* AJournal) {
        plateforme::DeclarerInterfaceInvocable<INotifCSEssai>();
        reception.AjouterProxy(ProxyGeneriqueServiceInvocable::CreerPourCible(
                                   TypeInfo<Ref<INotifCSEssai>>(), Abonne("pair", AJournal).Get(),
                                   TYPE_CLIENT_TOUS, 0, true)
                                   .Get());
    }
    TListeProxiesServicesInvocables reception;
    Ref<essais::TInvocateurBoucle> invocateur{Creer<essais::TInvocateurBoucle>(&reception)};
};

Ref<IInvocateurMultiple<INotifCSEssai>> Invocateur(TGestionnaireInvocateursMultiplesCS& AGest) {
    return AGest.GetInvocateur<INotifCSEssai>();
}

class TDeclNotifEssai : public TDeclProxyNotification {
    KT_CLASSE(TDeclNotifEssai, TDeclProxyNotification)
public:
    TDeclNotifEssai(TGestionnaireInvocateursMultiplesCS* AGest, IInvocateurService* AInvocateur,
                    bool* ADetruit)
        : TDeclProxyNotification(AGest, AInvocateur), Detruit(ADetruit) {}
    ~TDeclNotifEssai() override { *Detruit = true; }

protected:
    void DefinirProxies() override { AjouterProxyNotification(ProxyNotif().Get()); }

private:
    bool* Detruit;
};

} // namespace

KT_DEFINIR_CLASSE(TAbonneCSEssai, TObjetInterfacable, INotifCSEssai)
KT_DEFINIR_CLASSE(TDeclNotifEssai, TDeclProxyNotification)

// Local notifications reach the peer after the subscribers that were there before.
TEST(InvocateurMultipleCS, LInvocateurDeclencheLeProxyApresLesAbonnesPresents) {
    TJournal journal;
    Pair pair(&journal);
    TGestionnaireInvocateursMultiplesCS gest;
    EXPECT_EQ(geiAbandonner, gest.GestionException());
    const Ref<INotifCSEssai> avant = Abonne("avant", &journal);
    Invocateur(gest)->Abonner(avant, false);

    Ref<TProxyGeneriqueServiceInvocable> proxy = ProxyNotif();
    proxy->SetInvocateur(pair.invocateur.Get());
    gest.AjouterProxy(proxy.Get(), apiInvocateurDelencheProxy);
    Invocateur(gest)->Abonner(Abonne("apres", &journal), false);
    EXPECT_FALSE(proxy->GetCible());
    EXPECT_TRUE(gest.ListeProxies()->ProxyRecense(INotifCSEssai::IID));

    Invocateur(gest)->Invocateur()->Signaler(3);
    EXPECT_EQ((TJournal{"avant:3", "pair:3", "apres:3"}), journal);

    // Emptied: unsubscribed, the peer hears nothing more.
    journal.clear();
    gest.ViderListeProxies();
    EXPECT_EQ(0, gest.ListeProxies()->Nombre());
    Invocateur(gest)->Invocateur()->Signaler(4);
    EXPECT_EQ((TJournal{"avant:4", "apres:4"}), journal);
    gest.ViderListeProxies();
}

// A call from the peer through the proxy reaches every local subscriber, in order, and a
// subscriber's failure goes back to the caller.
TEST(InvocateurMultipleCS, LeProxyDeclencheLInvocateur) {
    TJournal journal;
    TGestionnaireInvocateursMultiplesCS gest;
    Ref<TProxyGeneriqueServiceInvocable> recepteur = ProxyNotif();
    gest.AjouterProxy(recepteur.Get(), apiProxyDelencheInvocateur);
    EXPECT_TRUE(recepteur->GetCible());
    Invocateur(gest)->Abonner(Abonne("a", &journal), false);
    Ref<TAbonneCSEssai> b(Creer<TAbonneCSEssai>("b", &journal));
    Invocateur(gest)->Abonner(Ref<INotifCSEssai>(b.Get()), false);

    // The peer's side: its proxy sends to this manager as the interlocutor would hand it.
    TListeProxiesServicesInvocables* liste = gest.ListeProxies();
    Ref<essais::TInvocateurBoucle> boucle(Creer<essais::TInvocateurBoucle>(liste));
    Ref<TProxyGeneriqueServiceInvocable> emetteur = ProxyNotif();
    emetteur->SetInvocateur(boucle.Get());
    const Ref<INotifCSEssai> distant =
        Interroger<INotifCSEssai>(static_cast<IProxyServiceInvocable*>(emetteur.Get()));
    distant->Signaler(8);
    EXPECT_EQ((TJournal{"a:8", "b:8"}), journal);

    // The same bytes through the manager's own entry.
    journal.clear();
    gest.InvoquerService(INotifCSEssai::IID, 3, boucle->DerniereRequete, {}, nullptr, nullptr,
                         boucle->DernieresOptions);
    EXPECT_EQ((TJournal{"a:8", "b:8"}), journal);

    journal.clear();
    b->Echec = true;
    EXPECT_EQ(u"abonné en échec", essais::MessageDe([&] { distant->Signaler(9); }));

    gest.ViderListeProxies();
    EXPECT_FALSE(recepteur->GetCible());
}

TEST(InvocateurMultipleCS, DeuxProxiesDuMemeServicePartagentUnInvocateur) {
    TGestionnaireInvocateursMultiplesCS gest;
    Ref<TProxyGeneriqueServiceInvocable> p1 = ProxyNotif(), p2 = ProxyNotif();
    EXPECT_EQ(gest.GetInvocateurPourProxy(p1.Get()), gest.GetInvocateurPourProxy(p2.Get()));
    gest.AjouterProxy(p1.Get(), apiProxyDelencheInvocateur);
    // The second replaces the first in the list, and is bound in any case.
    gest.AjouterProxy(p2.Get(), apiProxyDelencheInvocateur);
    EXPECT_EQ(1, gest.ListeProxies()->Nombre());
    EXPECT_EQ(p1->GetCible().Get(), p2->GetCible().Get());
    EXPECT_EQ(static_cast<IInterface*>(Invocateur(gest)->Invocateur().Get()), p2->GetCible().Get());
    p1->SetCible(nullptr);
}

TEST(InvocateurMultipleCS, TableauProxiesParTypeDeClient) {
    TGestionnaireInvocateursMultiplesCS gest;
    EXPECT_TRUE(gest.TableauProxies(TYPE_CLIENT_TOUS).empty());
    gest.ViderListeProxies();
    gest.AjouterProxy(ProxyNotif(64).Get(), apiProxyDelencheInvocateur);
    EXPECT_TRUE(gest.TableauProxies(0).empty());
    EXPECT_TRUE(gest.TableauProxies(2048).empty());
    EXPECT_EQ(1u, gest.TableauProxies(64 | 2048).size());
    EXPECT_EQ(1u, gest.TableauProxies(TYPE_CLIENT_TOUS).size());
}

// The peer's notification proxies bound to the invokers of another manager, then unbound.
TEST(InvocateurMultipleCS, AbonnerEtDesabonnerLesProxiesDUnAutreGestionnaire) {
    TJournal journal;
    Pair pair(&journal);
    TGestionnaireInvocateursMultiplesCS recus, locaux;
    Ref<TProxyGeneriqueServiceInvocable> proxy = ProxyNotif();
    proxy->SetInvocateur(pair.invocateur.Get());
    recus.ListeProxies()->AjouterProxy(proxy.Get());
    Invocateur(locaux)->Abonner(Abonne("local", &journal), false);

    locaux.AbonnerProxies(&recus, apiInvocateurDelencheProxy);
    Invocateur(locaux)->Invocateur()->Signaler(1);
    EXPECT_EQ((TJournal{"local:1", "pair:1"}), journal);

    journal.clear();
    locaux.DesabonnerProxies(&recus);
    Invocateur(locaux)->Invocateur()->Signaler(2);
    EXPECT_EQ((TJournal{"local:2"}), journal);
    // The other manager's invokers were never touched.
    EXPECT_EQ(0, Invocateur(recus)->NbAbonnes());
}

// A declaration object declares its proxies with its invoker, and is gone afterwards.
TEST(InvocateurMultipleCS, UneDeclarationDeProxiesDeNotificationSeLibere) {
    TJournal journal;
    Pair pair(&journal);
    TGestionnaireInvocateursMultiplesCS gest;
    bool detruit = false;
    TDeclProxyNotification::Declarer<TDeclNotifEssai>(&gest, pair.invocateur.Get(), &detruit);
    EXPECT_TRUE(detruit);
    ASSERT_EQ(1u, gest.TableauProxies(TYPE_CLIENT_TOUS).size());
    EXPECT_EQ(pair.invocateur.Get(),
              gest.TableauProxies(TYPE_CLIENT_TOUS)[0]->GetInvocateur().Get());
    Invocateur(gest)->Invocateur()->Signaler(5);
    EXPECT_EQ((TJournal{"pair:5"}), journal);
}
