#include "foundation/services/AttenteBloquante.h"
#include "http/client/ThreadConfigClientsHttp.h"
#include "http/client/TraitementAutoProxy.h"
#include "http/client/TraitementConfigClientsHttp.h"
#include "http/client/TraitementRechercheAutresConfigClientsHttp.h"
#include "http/client/TraitementTestConfigClientsHttp.h"
#include "http/client/TraitementTestElemConfigClientsHttp.h"
#include "http/client/TraitementsConfigClientsHttp.h"
#include "http/client/Type_ConfigClientsHttp.h"
#include "http/client/Type_InfoProxyHttp.h"
#include "platform/rtl/Synchro.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

using plateforme::DeUtf8;
using TypeTabChaines = TypeConfigClientsHttp::TypeTabChaines;

// An elementary treatment without worker: the test decides its results and when it is
// achieved, and counts its steps.
template <class I>
class TFauxTraitement : public TTraitementConfigClientsHttp, public virtual I {
public:
    explicit TFauxTraitement(const String& ACle)
        : TTraitementConfigClientsHttp(nullptr), Cle(ACle) {}
    void Traiter(TypeConfigClientsHttp&) override {
        ++Etapes;
        if (AAchever) Achever();
    }
    String Cle;
    int Etapes = 0;
    bool AAchever = false;
};

class TFauxAutoProxy : public TFauxTraitement<ITraitementAutoProxy> {
public:
    using TFauxTraitement::TFauxTraitement;
    String GetUrl() override { return Cle; }
    bool GetSucces() override { return Succes; }
    String GetProxy() override { return Proxy; }
    String GetTraces() override { return String(); }
    bool Succes = true;
    String Proxy;
    String UrlConfig;
};

class TFauxTestElem : public TFauxTraitement<ITraitementTestElemConfigClientsHttp> {
public:
    using TFauxTraitement::TFauxTraitement;
    String GetUrlTest() override { return Cle; }
    TypeResultatTestConfigClientsHttp GetResultat() override {
        TypeResultatTestConfigClientsHttp r;
        r.UrlTest = Cle;
        r.Etat = etcSucces;
        r.Proxy = Proxy;
        return r;
    }
    TypeTabDemandesAuthProxy GetTabDemandesAuthProxy() override { return Demandes; }
    String Proxy;
    TypeGenreConfigProxyClientsHttp Genre = gcpConfigSysteme;
    TypeTabDemandesAuthProxy Demandes;
};

// The creation hooks filled with fakes, kept for the test to steer.
class TraitementsConfigClientsHttp : public ::testing::Test {
protected:
    void SetUp() override {
        TraitementAutoProxy::DefinirCreation([this](TThreadConfigClientsHttp*, TSessionClientsHttp*,
                                                    const String& AUrlConfig, const String& AUrl) {
            Ref<TFauxAutoProxy> t(Creer<TFauxAutoProxy>(AUrl));
            t->UrlConfig = AUrlConfig;
            t->Proxy = AUrlConfig + u"|" + AUrl;
            autoProxies_.push_back(t);
            return Ref<ITraitementAutoProxy>(t.Get());
        });
        TraitementTestElemConfigClientsHttp::DefinirCreation(
            [this](TThreadConfigClientsHttp*, const TypeConfigClientsHttp& AConfig,
                   const String& AUrl) {
                Ref<TFauxTestElem> t(Creer<TFauxTestElem>(AUrl));
                t->Proxy = AConfig.GetProxyHttpsKorva();
                t->Genre = AConfig.GetGenreConfigProxy();
                tests_.push_back(t);
                return Ref<ITraitementTestElemConfigClientsHttp>(t.Get());
            });
    }
    void TearDown() override {
        TraitementAutoProxy::DefinirCreation(nullptr);
        TraitementTestElemConfigClientsHttp::DefinirCreation(nullptr);
    }
    TFauxAutoProxy* AutoProxy(const String& AUrlConfig, const String& AUrl) {
        for (const Ref<TFauxAutoProxy>& t : autoProxies_)
            if (t->UrlConfig == AUrlConfig && t->Cle == AUrl) return t.Get();
        return nullptr;
    }
    TypeConfigClientsHttp config_;
    std::vector<Ref<TFauxAutoProxy>> autoProxies_;
    std::vector<Ref<TFauxTestElem>> tests_;
};

TEST_F(TraitementsConfigClientsHttp, UneAdresseEnDeuxCassesDonneUnSeulSousTraitement) {
    const TypeTabChaines urls{u"https://Exemple.fr/", u"https://exemple.FR/", u"https://autre.fr/"};
    TTraitementsAutoProxyUrlConfigClientsHttp autoProxy(nullptr, nullptr, u"http://wpad/p.pac");
    autoProxy.EffectuerTraitements(config_, urls);
    TTraitementsTestsElemConfigClientsHttp tests(nullptr, config_);
    tests.EffectuerTraitements(config_, urls);
    for (size_t n : {autoProxies_.size(), tests_.size()})
        EXPECT_EQ(n, 2u);
    EXPECT_EQ(autoProxies_[0]->Cle, u"https://Exemple.fr/");
    // Asked again, in yet another case, nothing new is made.
    autoProxy.EffectuerTraitements(config_, {u"HTTPS://EXEMPLE.FR/"});
    tests.EffectuerTraitements(config_, {u"HTTPS://EXEMPLE.FR/"});
    EXPECT_EQ(autoProxies_.size() + tests_.size(), 4u);
    // Groups of groups key their groups the same way.
    TTraitementsAutoProxyTabUrlConfigClientsHttp parScript(nullptr, nullptr);
    parScript.EffectuerTraitements({u"http://wpad/P.pac", u"http://WPAD/p.pac"}, urls, config_);
    EXPECT_EQ(parScript.NombreGroupes(), 1u);
    TTraitementsTestTabProxiesClientsHttp parProxy(nullptr, config_);
    parProxy.EffectuerTraitements({u"Proxy:3128", u"proxy:3128"}, urls, config_);
    EXPECT_EQ(parProxy.NombreGroupes(), 1u);
}

TEST_F(TraitementsConfigClientsHttp, UnGroupeAcheveRepondVraiSansEtape) {
    const TypeTabChaines urls{u"https://a/", u"https://b/", u"https://c/"};
    TTraitementsAutoProxyUrlConfigClientsHttp groupe(nullptr, nullptr, u"");
    EXPECT_FALSE(groupe.EffectuerTraitements(config_, urls));
    for (const Ref<TFauxAutoProxy>& t : autoProxies_)
        EXPECT_EQ(t->Etapes, 1);
    // The first stays pending: False, yet the others are stepped and achieved.
    autoProxies_[1]->AAchever = autoProxies_[2]->AAchever = true;
    EXPECT_FALSE(groupe.EffectuerTraitements(config_, urls));
    EXPECT_EQ(autoProxies_[2]->Etapes, 2);
    EXPECT_TRUE(autoProxies_[2]->GetAcheve());
    // Only the pending one is stepped again.
    autoProxies_[0]->AAchever = true;
    EXPECT_TRUE(groupe.EffectuerTraitements(config_, urls));
    EXPECT_EQ(autoProxies_[0]->Etapes, 3);
    EXPECT_EQ(autoProxies_[1]->Etapes, 2);
    EXPECT_EQ(autoProxies_[2]->Etapes, 2);
    // All achieved: True, nobody stepped.
    EXPECT_TRUE(groupe.EffectuerTraitements(config_, urls));
    for (const Ref<TFauxAutoProxy>& t : autoProxies_)
        EXPECT_LE(t->Etapes, 3);
    EXPECT_EQ(autoProxies_[0]->Etapes + autoProxies_[1]->Etapes + autoProxies_[2]->Etapes, 7);
}

TEST_F(TraitementsConfigClientsHttp, UnGroupeDeGroupesLesFaitTousAvancer) {
    TTraitementsAutoProxyTabUrlConfigClientsHttp groupes(nullptr, nullptr);
    const TypeTabChaines scripts{u"http://un/p.pac", u"http://deux/p.pac"};
    const TypeTabChaines urls{u"https://a/", u"https://b/"};
    EXPECT_FALSE(groupes.EffectuerTraitements(scripts, urls, config_));
    ASSERT_EQ(autoProxies_.size(), 4u);
    // The first group pending, the second achieved: False, and the second was stepped.
    for (const Ref<TFauxAutoProxy>& t : autoProxies_)
        t->AAchever = t->UrlConfig == u"http://deux/p.pac";
    EXPECT_FALSE(groupes.EffectuerTraitements(scripts, urls, config_));
    EXPECT_TRUE(AutoProxy(u"http://deux/p.pac", u"https://b/")->GetAcheve());
    for (const Ref<TFauxAutoProxy>& t : autoProxies_)
        t->AAchever = true;
    EXPECT_TRUE(groupes.EffectuerTraitements(scripts, urls, config_));

    // The proxies found: per address in the order asked, all or nothing.
    EXPECT_EQ(groupes.GetProxiesTrouves(u"HTTP://UN/p.pac", {u"https://b/", u"https://A/"}),
              (TypeTabChaines{u"http://un/p.pac|https://b/", u"http://un/p.pac|https://a/"}));
    EXPECT_TRUE(groupes.GetProxiesTrouves(u"http://trois/p.pac", urls).empty());
    EXPECT_TRUE(
        groupes.GetProxiesTrouves(u"http://un/p.pac", {u"https://a/", u"https://z/"}).empty());
    AutoProxy(u"http://deux/p.pac", u"https://a/")->Succes = false;
    EXPECT_TRUE(groupes.GetProxiesTrouves(u"http://deux/p.pac", urls).empty());
    EXPECT_EQ(groupes.GetProxiesTrouves(u"http://deux/p.pac", {u"https://b/"}),
              TypeTabChaines{u"http://deux/p.pac|https://b/"});
}

// A configuration's test follows the master's addresses, one added while it runs too, the
// built-in one first; each is tested under the configuration given at creation.
TEST_F(TraitementsConfigClientsHttp, LeTestDUneConfigurationSuitLesAdressesDuMaitre) {
    const String integree = TypeConfigClientsHttp::UrlTestBuiltIn();
    TypeConfigClientsHttp donnee;
    donnee.SetGenreConfigProxy(gcpWpad);
    donnee.SetTabUrlTest({u"https://donnee/"});
    config_.SetTabUrlTest({u"https://a/"});
    Ref<TTraitementTestConfigClientsHttp> t(
        Creer<TTraitementTestConfigClientsHttp>(nullptr, nullptr, donnee));
    t->Traiter(config_);
    config_.AjouterUrlTest(u"https://b/");
    t->Traiter(config_);
    EXPECT_FALSE(t->GetAcheve());
    for (const Ref<TFauxTestElem>& e : tests_) {
        e->AAchever = true;
        e->Demandes = {{u"p:1", 1}};
        EXPECT_EQ(e->Genre, gcpWpad);
    }
    t->Traiter(config_);
    ASSERT_TRUE(t->GetAcheve());
    std::vector<String> urls;
    for (const TypeResultatTestConfigClientsHttp& r : t->GetTabResultats())
        urls.push_back(r.UrlTest);
    EXPECT_EQ(urls, (std::vector<String>{integree, u"https://a/", u"https://b/"}));
    EXPECT_EQ(t->GetTabDemandesAuthProxy(), (TypeTabDemandesAuthProxy{{u"p:1", 1}}));
}

// The search ends only once every evaluation and every test is done, the tests of a proxy
// that an evaluation found being made at the next pass.
TEST_F(TraitementsConfigClientsHttp, LaRechercheAttendLesTestsDesProxiesTrouves) {
    config_.SetTabUrlTest({u"https://a/"});
    Ref<TTraitementRechercheAutresConfigClientsHttp> t(
        Creer<TTraitementRechercheAutresConfigClientsHttp>(nullptr, nullptr, nullptr, config_));
    t->Traiter(config_);
    EXPECT_EQ(autoProxies_.size(), 2u); // automatic detection, per address
    EXPECT_EQ(tests_.size(), 2u);       // direct access, per address
    for (const Ref<TFauxAutoProxy>& e : autoProxies_)
        e->AAchever = true;
    for (const Ref<TFauxTestElem>& e : tests_)
        e->AAchever = true;
    config_.AjouterProxyConnu(u"trouve:1");
    t->Traiter(config_);
    EXPECT_FALSE(t->GetAcheve());
    ASSERT_EQ(tests_.size(), 4u);
    EXPECT_EQ(tests_[2]->Proxy, u"trouve:1");
    for (const Ref<TFauxTestElem>& e : tests_)
        e->AAchever = true;
    t->Traiter(config_);
    ASSERT_TRUE(t->GetAcheve());
    // Only https addresses, direct access reaching them: the system's settings alone.
    const TypeTabPropositionsModifConfigClientsHttp p = t->GetTabPropositions();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].GenreConfigProxy, gcpConfigSysteme);
}

TEST_F(TraitementsConfigClientsHttp, LesGroupesDeTestsDonnentResultatsEtDemandes) {
    TypeConfigClientsHttp initiale;
    initiale.SetProxyHttpsKorva(u"autre:1");
    TTraitementsTestTabProxiesClientsHttp parProxy(nullptr, initiale);
    const TypeTabChaines urls{u"https://b/", u"https://a/"};
    parProxy.EffectuerTraitements({u"p1:3128", u"p2:3128"}, urls, config_);
    ASSERT_EQ(tests_.size(), 4u);
    // Each proxy's tests run under the program's own kind with that proxy.
    for (const Ref<TFauxTestElem>& t : tests_) {
        EXPECT_EQ(t->Genre, gcpConfigKorva);
        EXPECT_TRUE(t->Proxy == u"p1:3128" || t->Proxy == u"p2:3128");
    }
    const TypeTabResultatsTestsConfigClientsHttp resultats =
        parProxy.GetTabResultatsDeProxy(u"P2:3128");
    ASSERT_EQ(resultats.size(), 2u);
    EXPECT_EQ(resultats[0].UrlTest, u"https://b/");
    EXPECT_EQ(resultats[1].UrlTest, u"https://a/");
    EXPECT_EQ(resultats[0].Proxy, u"p2:3128");
    EXPECT_TRUE(parProxy.GetTabResultatsDeProxy(u"p3:3128").empty());
    // Requests merged one after the other, a proxy already asked for (case ignored) dropped.
    tests_[0]->Demandes = {TypeDemandeAuthProxy::Create(u"p1:3128", 1)};
    tests_[1]->Demandes = {TypeDemandeAuthProxy::Create(u"P1:3128", 8),
                           TypeDemandeAuthProxy::Create(u"relais:8080", 8)};
    tests_[3]->Demandes = {TypeDemandeAuthProxy::Create(u"p2:3128", 1)};
    const TypeTabDemandesAuthProxy demandes = parProxy.GetTabDemandesAuthProxy();
    ASSERT_EQ(demandes.size(), 3u);
    EXPECT_EQ(demandes[0], TypeDemandeAuthProxy::Create(u"p1:3128", 1));
    EXPECT_EQ(demandes[1], TypeDemandeAuthProxy::Create(u"relais:8080", 8));
    EXPECT_EQ(demandes[2], TypeDemandeAuthProxy::Create(u"p2:3128", 1));
}

// --- treatments on a running watcher -----------------------------------------------------

class TTraitementDirige : public TTraitementConfigClientsHttp {
public:
    using TTraitementConfigClientsHttp::TTraitementConfigClientsHttp;
    void Traiter(TypeConfigClientsHttp&) override {
        if (!Panne.empty()) throw Exception(Panne);
        if (AAchever) Achever();
    }
    String Panne;
    std::atomic<bool> AAchever{false};
};

// A worker that waits until it is let go, and a treatment that owns it.
class TThreadRetenu : public TThreadTraitementConfigClientsHttp {
public:
    TThreadRetenu(TThreadConfigClientsHttp* AThreadConfig, plateforme::TEvenement& ALibere,
                  std::atomic<bool>& AFini)
        : TThreadTraitementConfigClientsHttp(AThreadConfig), Libere(ALibere), Fini(AFini) {}

protected:
    void Execute() override {
        Libere.Attendre(plateforme::INFINITE);
        Fini = true;
    }
    plateforme::TEvenement& Libere;
    std::atomic<bool>& Fini;
};

class TTraitementAvecThread : public TTraitementConfigClientsHttp {
public:
    TTraitementAvecThread(IReveilThread* AReveil, TThreadConfigClientsHttp* AThreadConfig,
                          plateforme::TEvenement& ALibere, std::atomic<bool>& AFini)
        : TTraitementConfigClientsHttp(AReveil) {
        DemarrerThread(Creer<TThreadRetenu>(AThreadConfig, ALibere, AFini));
    }
    void Traiter(TypeConfigClientsHttp&) override {
        if (ThreadTermine()) Achever();
    }
};

class TraitementsSurSurveillant : public ::testing::Test {
protected:
    void SetUp() override {
        TypeInfoProxyHttp::SetConfigProxyParDefaut(TypeInfoProxyHttp{1, u"", u""});
        const std::string dossier = essais::DossierDuTestEnCours() + "/";
        surveillant_ = Creer<TThreadConfigClientsHttp>(DeUtf8(dossier), String(u"Essai"));
        surveillant_->Start();
        surveillant_->AttendreFinInitialisation();
        attente_ = Ref<IAttente>(Creer<TAttenteBloquante>());
    }
    void TearDown() override {
        TraitementConfigClientsHttp::DelaiMaxAttenteTraitement = 120000;
        try {
            surveillant_->ArreterEtAttendre();
        } catch (...) {
        }
        FreeAndNil(surveillant_);
    }
    TThreadConfigClientsHttp* surveillant_ = nullptr;
    Ref<IAttente> attente_;
};

TEST_F(TraitementsSurSurveillant, LaFinDuThreadDeTravailFaitAvancerLeTraitement) {
    plateforme::TEvenement libere(true, false);
    std::atomic<bool> fini{false};
    Ref<TTraitementAvecThread> t(
        Creer<TTraitementAvecThread>(attente_.Get(), surveillant_, libere, fini));
    // Let go from elsewhere: the worker's end alone tells the watcher to step again.
    std::thread liberateur([&] { libere.Signaler(); });
    TraitementConfigClientsHttp::AttendreTraitement(surveillant_, attente_.Get(), t.Get());
    liberateur.join();
    EXPECT_TRUE(t->GetAcheve());
    EXPECT_TRUE(fini);
}

TEST_F(TraitementsSurSurveillant, LibererUnTraitementAttendSonThreadDeTravail) {
    plateforme::TEvenement libere(true, false);
    std::atomic<bool> fini{false};
    Ref<ITraitementConfigClientsHttp> t(
        Creer<TTraitementAvecThread>(nullptr, surveillant_, libere, fini));
    std::thread liberateur([&] { libere.Signaler(); });
    t = nullptr;
    // The worker wrote into the treatment until its end: it had ended before the free.
    EXPECT_TRUE(fini);
    liberateur.join();
}

TEST_F(TraitementsSurSurveillant, LaMortDuSurveillantParvientAChaqueAttente) {
    Ref<TTraitementDirige> enPanne(Creer<TTraitementDirige>(attente_.Get()));
    enPanne->Panne = u"Panne du surveillant";
    try {
        TraitementConfigClientsHttp::AttendreTraitement(surveillant_, attente_.Get(),
                                                        enPanne.Get());
        ADD_FAILURE() << "attente achevée";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, u"Panne du surveillant");
    }
    EXPECT_TRUE(surveillant_->Finished());
    // A later waiter gets the same exception, not an empty one.
    Ref<TTraitementDirige> autre(Creer<TTraitementDirige>(attente_.Get()));
    try {
        TraitementConfigClientsHttp::AttendreTraitement(surveillant_, attente_.Get(), autre.Get());
        ADD_FAILURE() << "attente achevée";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, u"Panne du surveillant");
    }
}

TEST_F(TraitementsSurSurveillant, UnTraitementAcheveSeLitApresLArretDuSurveillant) {
    Ref<TTraitementDirige> acheve(Creer<TTraitementDirige>(nullptr));
    acheve->AAchever = true;
    surveillant_->AjouterTraitement(acheve.Get());
    surveillant_->ArreterEtAttendre();
    ASSERT_TRUE(acheve->GetAcheve());
    Ref<IConditionFinDAttente> condition(
        Creer<TConditionFinDAttenteTraitementConfigClientsHttp>(surveillant_, acheve.Get()));
    EXPECT_TRUE(condition->EstAtteinte(false, false));
    // One that the stopped watcher will never step ends the wait all the same.
    Ref<TTraitementDirige> orphelin(Creer<TTraitementDirige>(nullptr));
    Ref<IConditionFinDAttente> autre(
        Creer<TConditionFinDAttenteTraitementConfigClientsHttp>(surveillant_, orphelin.Get()));
    try {
        autre->EstAtteinte(false, false);
        ADD_FAILURE() << "atteinte";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, u"Aucun message");
    }
}

TEST_F(TraitementsSurSurveillant, UneAttenteSansFinADuDelai) {
    TraitementConfigClientsHttp::DelaiMaxAttenteTraitement = 30;
    Ref<TTraitementDirige> t(Creer<TTraitementDirige>(attente_.Get()));
    try {
        TraitementConfigClientsHttp::AttendreTraitement(surveillant_, attente_.Get(), t.Get());
        ADD_FAILURE() << "attente achevée";
    } catch (const EDelaiTraitementConfigClientsHttp& e) {
        EXPECT_EQ(e.Message,
                  u"Le traitement de la configuration HTTP n'est pas achevé après 1 secondes.");
    }
    // Still queued, it lets the watcher stop once achieved.
    t->AAchever = true;
    surveillant_->ArreterEtAttendre();
    EXPECT_TRUE(t->GetAcheve());
}

} // namespace
