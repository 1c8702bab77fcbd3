// The wait of server calls, on the test's clock: the hourglass and the disabled windows from
// the start of a call, the wait form only once the call has lasted more than 3000 ms, and its
// "&Interrompre" ending the calls in progress with the communication layer's interruption.
// Against the simulated administered server (tests/peers), which holds its answer as told;
// the series of overlapping calls through the manager's own registrations.

#include "CommunProduits/Affichage/dialogs/PatienceInterlocuteur.h"

#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/KtFichePatience.h"
#include "communication/I_Interlocuteur.h"
#include "communication/Interlocuteur.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/PileFenetres.h"
#include "tests/communication/EssaisPairServeur.h"
#include "tests/peers/ProtocolePairServeur.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

// The wait forms on the screen.
std::vector<TKtMerePatience*> FormesPatience() {
    std::vector<TKtMerePatience*> formes;
    for (int32_t i = 0; i < Screen->CustomFormCount(); ++i)
        if (auto* f = dynamic_cast<TKtMerePatience*>(Screen->CustomForms(i))) formes.push_back(f);
    return formes;
}

TKtMerePatience* FormeAffichee() {
    for (TKtMerePatience* f : FormesPatience())
        if (f->Visible()) return f;
    return nullptr;
}

// The console's waiting service, whose turns also run the test's next step while a call
// waits (after the idle services, so after the manager's check).
class TAttenteEtapes : public TAttenteTourInactif {
    KT_CLASSE(TAttenteEtapes, TAttenteTourInactif)
public:
    std::function<bool()> AuTour;

protected:
    void TraiterTour(bool& ADormir, bool& AInactif) override {
        TAttenteTourInactif::TraiterTour(ADormir, AInactif);
        if (AuTour && AuTour()) ADormir = false;
    }
};

class AvecFenetres {
protected:
    AvecFenetres() {
        app_ = Creer<TApplication>(nullptr);
        principale_ = Creer<TForm>(app_, CreateNew);
        principale_->SetBounds(100, 100, 640, 480);
        app_->DefinirFormePrincipale(principale_);
        principale_->Show();
    }
    ~AvecFenetres() {
        app_->DefinirFormePrincipale(nullptr);
        FreeAndNil(app_);
    }
    bool PrincipaleActive() const { return IsWindowEnabled(principale_->Handle()); }

    TApplication* app_ = nullptr;
    TForm* principale_ = nullptr;
};

class PatienceServeur : public EssaiPairServeur, protected AvecFenetres {
protected:
    PatienceServeur() {
        auto* attente = Creer<TAttenteEtapes>();
        FAttente = Ref<TAttenteTourInactif>(attente);
        attente_ = attente;
    }
    void SetUp() override {
        EssaiPairServeur::SetUp();
        patience_ = Creer<TPatienceInterlocuteur>(Interruptible());
        ASSERT_NO_FATAL_FAILURE(Demarrer(TransportPair::Tube, false));
    }
    virtual bool Interruptible() const { return true; }
    void TearDown() override {
        attente_->AuTour = nullptr;
        LibererConsole();
        patience_ = nullptr;
        EssaiPairServeur::TearDown();
    }
    IGestionAttenteMaxInterlocuteur* GestionAttenteMax() override { return patience_.Get(); }

    // The steps run one per turn of the call's wait, while the call is registered.
    void PendantLAppel(std::vector<std::function<void()>> AEtapes) {
        etapes_ = std::move(AEtapes);
        etape_ = 0;
        attente_->AuTour = [this] {
            if (patience_->Echanges().empty() || etape_ >= etapes_.size()) return false;
            etapes_[etape_++]();
            return true;
        };
    }
    void AttendreAuRepos() {
        EXPECT_EQ(etapes_.size(), etape_);
        EXPECT_EQ(crDefault, Screen->Cursor());
        EXPECT_TRUE(PrincipaleActive());
        EXPECT_TRUE(FormesPatience().empty());
        EXPECT_EQ(nullptr, patience_->Progression());
        EXPECT_FALSE(patience_->InterruptionEnCours());
    }

    Ref<TPatienceInterlocuteur> patience_;
    TAttenteEtapes* attente_ = nullptr;
    std::optional<essais::THorlogeEssai> horloge_;
    std::vector<std::function<void()>> etapes_;
    size_t etape_ = 0;
};

} // namespace

KT_DEFINIR_CLASSE(TAttenteEtapes, TAttenteTourInactif)

TEST_F(PatienceServeur, InterrompreTermineLAppelEtRendLesFenetres) {
    ASSERT_EQ(pair_serveur::KOk, FPair->Commander(pair_serveur::KRetenir));
    horloge_.emplace();
    String refus;
    PendantLAppel({
        [&] {
            // At once: the hourglass and the windows disabled, no window yet.
            EXPECT_EQ(crHourGlass, Screen->Cursor());
            EXPECT_FALSE(PrincipaleActive());
            EXPECT_TRUE(FormesPatience().empty());
            horloge_->Sauter(TPatienceInterlocuteur::DelaiAvantPatience);
        },
        [&] {
            // Exactly at the deadline: still nothing.
            EXPECT_TRUE(FormesPatience().empty());
            horloge_->Sauter(1);
        },
        [&] {
            TKtMerePatience* f = FormeAffichee();
            ASSERT_NE(nullptr, f);
            EXPECT_TRUE(f->FBoutonInterrompre->Visible());
            EXPECT_TRUE(IsWindowEnabled(f->Handle()));
            EXPECT_FALSE(PrincipaleActive());
            essais::CapturerEcran("appel-serveur");
            f->FBoutonInterrompre->Click();
        },
        [&] {
            // The check has interrupted the call; a new one is refused meanwhile.
            EXPECT_TRUE(patience_->InterruptionEnCours());
            refus = essais::MessageDe([&] { FTravaux->Doubler(3); });
        },
    });
    EXPECT_EQ(String(RS_Interruption),
              essais::MessageDeClasse<EInterruptionAttenteReponse>([&] { FTravaux->Doubler(1); }));
    EXPECT_EQ(u"Interruption en cours.", refus);
    AttendreAuRepos();

    // The server answers again once it lets go.
    ASSERT_EQ(pair_serveur::KOk, FPair->Commander(pair_serveur::KLiberer));
    EXPECT_EQ(42, FTravaux->Doubler(21));
    AttendreAuRepos();
}

namespace {
class PatienceServeurNonInterruptible : public PatienceServeur {
protected:
    bool Interruptible() const override { return false; }
};
} // namespace

TEST_F(PatienceServeurNonInterruptible, SansBoutonEtLaReponseTermineLaPatience) {
    ASSERT_EQ(pair_serveur::KOk, FPair->Commander(pair_serveur::KRetenir));
    horloge_.emplace();
    PendantLAppel({
        [&] { horloge_->Sauter(2000); },
        [&] {
            // Two seconds in: disabled, the hourglass, no window.
            EXPECT_FALSE(PrincipaleActive());
            EXPECT_EQ(crHourGlass, Screen->Cursor());
            EXPECT_TRUE(FormesPatience().empty());
            horloge_->Sauter(1001);
        },
        [&] {
            TKtMerePatience* f = FormeAffichee();
            ASSERT_NE(nullptr, f);
            EXPECT_FALSE(f->FBoutonInterrompre->Visible());
            ASSERT_EQ(pair_serveur::KOk, FPair->Commander(pair_serveur::KLiberer));
        },
    });
    EXPECT_EQ(2, FTravaux->Doubler(1));
    AttendreAuRepos();
}

// --- a series of overlapping calls, registered as the invokers do ---------------------------

namespace {

class TPatienceSansForme : public TPatienceInterlocuteur {
    KT_CLASSE(TPatienceSansForme, TPatienceInterlocuteur)
public:
    using TPatienceInterlocuteur::TPatienceInterlocuteur;

protected:
    bool AfficherPatience() override { return false; }
};

class PatienceSerie : public ::testing::Test, protected AvecFenetres {
protected:
    ~PatienceSerie() override {
        patience_ = nullptr;
        interlocuteur_->Liberer();
        TServicesApplication::Finaliser();
    }
    void Debut(int32_t AId) { patience_->DebutEchange(appelant_.Get(), TGUID{}, TGUID{}, AId, 0); }
    void Fin(int32_t AId) { patience_->FinEchange(appelant_.Get(), AId); }
    static void TourInactif() { TServicesApplication::Invoquer(dsiIdle); }

    essais::THorlogeEssai horloge_;
    TInterlocuteur* interlocuteur_{Creer<TInterlocuteur>(1, nullptr, nullptr, false, nullptr,
                                                         nullptr, false, nullptr, nullptr)};
    Ref<IInterlocuteur> appelant_{static_cast<IInterlocuteur*>(interlocuteur_)};
    Ref<TPatienceInterlocuteur> patience_;
};

} // namespace

KT_DEFINIR_CLASSE(TPatienceSansForme, TPatienceInterlocuteur)

// Two calls two seconds apart: the form shows three seconds after the first and goes only
// with the second.
TEST_F(PatienceSerie, LaFormeAppartientAuPremierAppelEtFinitAvecLeDernier) {
    patience_ = Creer<TPatienceInterlocuteur>(false);
    Debut(1);
    horloge_.Sauter(2000);
    TourInactif();
    Debut(2);
    horloge_.Sauter(1000);
    TourInactif();
    EXPECT_EQ(nullptr, FormeAffichee());
    horloge_.Sauter(1);
    TourInactif();
    ASSERT_NE(nullptr, FormeAffichee());
    Fin(1);
    TourInactif();
    EXPECT_NE(nullptr, FormeAffichee());
    EXPECT_FALSE(PrincipaleActive());
    Fin(2);
    EXPECT_TRUE(FormesPatience().empty());
    EXPECT_TRUE(PrincipaleActive());
    EXPECT_EQ(crDefault, Screen->Cursor());

    // A manager whose server says no form: disabled windows and the hourglass only.
    patience_ = Creer<TPatienceSansForme>(true);
    Debut(3);
    horloge_.Sauter(5000);
    TourInactif();
    EXPECT_TRUE(FormesPatience().empty());
    EXPECT_FALSE(PrincipaleActive());
    Fin(3);
    EXPECT_TRUE(PrincipaleActive());
}

// The interruption reaches every call of the series; new calls are refused until the last
// interrupted one is gone.
TEST_F(PatienceSerie, LInterruptionPorteSurTousLesAppels) {
    patience_ = Creer<TPatienceInterlocuteur>(true);
    Debut(1);
    Debut(2);
    horloge_.Sauter(3001);
    TourInactif();
    TKtMerePatience* f = FormeAffichee();
    ASSERT_NE(nullptr, f);
    f->FBoutonInterrompre->Click();
    TourInactif();
    EXPECT_TRUE(patience_->InterruptionEnCours());
    EXPECT_EQ(u"Interruption en cours.", essais::MessageDe([&] { Debut(3); }));
    Fin(1);
    EXPECT_EQ(u"Interruption en cours.", essais::MessageDe([&] { Debut(3); }));
    Fin(2);
    EXPECT_FALSE(patience_->InterruptionEnCours());
    EXPECT_TRUE(FormesPatience().empty());
    EXPECT_NO_THROW(Debut(4));
    Fin(4);
}
