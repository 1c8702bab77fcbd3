#include "application/ServiceKorvaActualisation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class TAbonneEssai : public TObjetInterfacable, public virtual IActualisable {
    KT_CLASSE(TAbonneEssai, TObjetInterfacable)
public:
    TAbonneEssai(std::string ANom, std::vector<std::string>& AJournal)
        : TObjetInterfacable(true), FNom(std::move(ANom)), FJournal(AJournal) {}
    void Actualiser() override {
        FJournal.push_back(FNom);
        if (Action) Action();
    }
    std::function<void()> Action;

private:
    std::string FNom;
    std::vector<std::string>& FJournal;
};

KT_DEFINIR_CLASSE(TAbonneEssai, TObjetInterfacable, IActualisable)

class ServiceKorvaActualisation : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        app_->OnIdle = [](TObject*, bool& ADone) {
            ADone = TServicesApplication::Invoquer(dsiIdle) && ADone;
        };
        service_ = Creer<TServiceKorvaActualisation>(10, [this] { return maintenant_; });
    }
    void TearDown() override {
        service_->Liberer();
        TServiceKorvaActualisation::EnregistrerListeDerouleeOuverte(nullptr);
        FreeAndNil(app_);
    }
    // One idle pass of the real loop, kept from sleeping.
    void Inactivite() {
        app_->HandleMessage([](bool, bool) { return true; });
    }
    Ref<TAbonneEssai> Abonne(const char* ANom, bool AComplete) {
        Ref<TAbonneEssai> a(Creer<TAbonneEssai>(ANom, journal_));
        service_->Abonner(a.Get(), AComplete);
        return a;
    }

    TApplication* app_ = nullptr;
    TServiceKorvaActualisation* service_ = nullptr;
    int64_t maintenant_ = 1000;
    std::vector<std::string> journal_;
};

} // namespace

// On the loop's idle: at once after activation, then not before ten seconds have passed.
TEST_F(ServiceKorvaActualisation, PeriodeDeDixSecondesAuRepos) {
    auto complet = Abonne("complet", true);
    auto chaque = Abonne("chaque", false);
    service_->Abonner(complet.Get(), true); // once per list
    Inactivite();
    EXPECT_TRUE(journal_.empty()); // inactive
    service_->SetActif(true);
    Inactivite();
    EXPECT_EQ((std::vector<std::string>{"complet", "chaque"}), journal_);
    maintenant_ += 9999;
    Inactivite();
    EXPECT_EQ(2u, journal_.size());
    maintenant_ += 1;
    Inactivite();
    EXPECT_EQ(4u, journal_.size());

    // A forced pass leaves the full list alone; unsubscribing is seen at once.
    journal_.clear();
    service_->Actualiser(false);
    EXPECT_EQ((std::vector<std::string>{"chaque"}), journal_);
    service_->Desabonner(chaque.Get(), false);
    service_->Actualiser(true);
    EXPECT_EQ((std::vector<std::string>{"chaque", "complet"}), journal_);

    // Deactivating and reactivating refreshes again at once.
    service_->SetActif(false);
    service_->SetActif(true);
    Inactivite();
    EXPECT_EQ(3u, journal_.size());
}

TEST_F(ServiceKorvaActualisation, ListeDerouleeEtEchecs) {
    bool deroulee = true;
    TServiceKorvaActualisation::EnregistrerListeDerouleeOuverte([&] { return deroulee; });
    auto a = Abonne("a", true);
    auto b = Abonne("b", true);
    auto c = Abonne("c", false);
    auto d = Abonne("d", false);
    service_->SetActif(true);
    Inactivite();
    service_->Actualiser(true);
    EXPECT_TRUE(journal_.empty());
    // The deadline moved on all the same.
    deroulee = false;
    maintenant_ += 5000;
    Inactivite();
    EXPECT_TRUE(journal_.empty());

    // EAbort ends its own list; other failures are ignored; a subscriber that deactivates
    // the service ends the pass.
    a->Action = [] { throw EAbort(u""); };
    c->Action = [] { throw Exception(u"panne"); };
    service_->Actualiser(true);
    EXPECT_EQ((std::vector<std::string>{"a", "c", "d"}), journal_);
    journal_.clear();
    c->Action = [this] { service_->SetActif(false); };
    service_->Actualiser(false);
    EXPECT_EQ((std::vector<std::string>{"c"}), journal_);
}
