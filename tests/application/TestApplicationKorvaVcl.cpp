#include "application/ApplicationKorvaVcl.h"
#include "application/AttenteApplicationVcl.h"
#include "application/I_MessageSimple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/AttenteBloquante.h"
#include "foundation/services/ServiceKorva.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogues.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/ConditionEssai.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using essais::Condition;

namespace {

class TService : public TServiceKorvaNonReentrant {
    KT_CLASSE(TService, TServiceKorvaNonReentrant)
public:
    explicit TService(std::function<bool()> AFonction)
        : TServiceKorvaNonReentrant(true), FFonction(std::move(AFonction)) {}
    bool Executer() override { return FFonction(); }

private:
    std::function<bool()> FFonction;
};

KT_DEFINIR_CLASSE(TService, TServiceKorvaNonReentrant)

void AjouterService(std::function<bool()> AFonction, TypeDeclenchementServiceKorva ADecl) {
    Ref<IServiceKorva> service(Creer<TService>(std::move(AFonction)));
    TServicesApplication::Ajouter(service.Get(), ADecl, psiIndifferent, true);
}

// A component of the application whose destruction is seen.
class TFicheEssai : public TComponent {
public:
    TFicheEssai(TComponent* AOwner, bool& ADetruite) : TComponent(AOwner), FDetruite(ADetruite) {}
    ~TFicheEssai() override { FDetruite = true; }

private:
    bool& FDetruite;
};

class TApplicationVclEssai : public TApplicationKorvaVcl {
public:
    TApplicationVclEssai() : TApplicationKorvaVcl(nullptr, nullptr, false) {}
    std::vector<std::string> journal;
    std::function<void()> creer;

protected:
    void CreerFenetrePrincipale() override {
        journal.push_back("CreerFenetrePrincipale");
        if (creer) creer();
    }
    void LibererFenetrePrincipale() override { journal.push_back("LibererFenetrePrincipale"); }
    void SurMessageQuitter() override { journal.push_back("SurMessageQuitter"); }
    void EchecExecution(TClass AClasse, const String& AMessage) override {
        journal.push_back("EchecExecution");
        TApplicationKorvaVcl::EchecExecution(AClasse, AMessage);
    }
};

// The messages shown through the facade.
struct TBoite {
    String Titre;
    String Texte;
    TypeMessageSimple Genre;
};

class TGestionMessagesEssai : public TObjetInterfacable, public virtual IGestionMessageSimple {
    KT_CLASSE(TGestionMessagesEssai, TObjetInterfacable)
public:
    explicit TGestionMessagesEssai(std::vector<TBoite>& ABoites)
        : TObjetInterfacable(true), FBoites(ABoites) {}
    int32_t AfficherMessage(bool, const String& ATexte, const String& ATitre,
                            TypeMessageSimple AGenre, TypeBoutonsMessageSimple, TControl*, bool,
                            bool, TypeMiseEnAttenteMessage, TypeOptionsMessageSimple) override {
        FBoites.push_back({ATitre, ATexte, AGenre});
        return mrOk;
    }
    int32_t AfficherMessageAvecDelai(const String&, const String&, int32_t, TypeMessageSimple,
                                     TypeBoutonsMessageSimple, bool, TypeMiseEnAttenteMessage,
                                     TypeOptionsMessageSimple) override {
        return 0;
    }
    int32_t GetModeGestion() override { return 1; }

private:
    std::vector<TBoite>& FBoites;
};

KT_DEFINIR_CLASSE(TGestionMessagesEssai, TObjetInterfacable, IGestionMessageSimple)

class ApplicationKorvaVcl : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        Ref<IGestionMessageSimple> gestion(Creer<TGestionMessagesEssai>(boites_));
        Ref<IPileGestionMessageSimple> pile(Creer<TPileGestionMessageSimple>(gestion.Get()));
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            pile.Get());
    }
    void TearDown() override {
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        FreeAndNil(app_);
    }
    TApplication* app_ = nullptr;
    std::vector<TBoite> boites_;
};

bool Recense(const TGUID& AIID) {
    return TSingletonDictionnaireExtensions::Connait(AIID);
}

} // namespace

TEST_F(ApplicationKorvaVcl, PhasesSurLaBoucleServicesEtArretOrdonne) {
    if (essais::DansUnProcessusAPart()) return; // stops the triggers for the process
    TApplicationVclEssai app;
    int inactivites = 0, bouclePrincipale = 0, boucleApresQuitter = 0;
    bool ficheDetruite = false, attenteVcl = false;
    app.creer = [&] {
        EXPECT_TRUE(TServicesApplication::BouclePrincipaleActive);
        attenteVcl = dynamic_cast<TAttenteApplicationVcl*>(app.Get<IAttente>().Get()) != nullptr;
        new TFicheEssai(Application, ficheDetruite);
        // False twice: the loop does not sleep until the service is done.
        AjouterService(
            [&] {
                if (++inactivites == 3) Application->Terminate();
                return inactivites >= 3;
            },
            dsiIdle);
        AjouterService(
            [&] {
                ++bouclePrincipale;
                if (!app.journal.empty() && app.journal.back() == "SurMessageQuitter")
                    ++boucleApresQuitter;
                return true;
            },
            dsiBouclePrincApp);
    };
    app.Execute();
    EXPECT_TRUE(attenteVcl);
    EXPECT_EQ((std::vector<std::string>{"CreerFenetrePrincipale", "SurMessageQuitter",
                                        "LibererFenetrePrincipale"}),
              app.journal);
    EXPECT_EQ(3, inactivites);
    EXPECT_GE(bouclePrincipale, 2);
    EXPECT_EQ(1, boucleApresQuitter); // the last pass after the loop
    EXPECT_TRUE(TServicesApplication::GetArretEnCours(dsiIdle));
    EXPECT_TRUE(TServicesApplication::GetArretEnCours(dsiBouclePrincApp));
    EXPECT_FALSE(TServicesApplication::BouclePrincipaleActive);
    EXPECT_TRUE(ficheDetruite);
    EXPECT_FALSE(Recense(IAttente::IID));
    EXPECT_FALSE(Application->ShowHint);
    EXPECT_TRUE(boites_.empty());
    try {
        AjouterService([] { return true; }, dsiIdle);
        ADD_FAILURE() << "service accepté après l'arrêt";
    } catch (const Exception& e) {
        EXPECT_EQ(u"Arrêt de l'application en cours...", e.Message);
    }
}

TEST_F(ApplicationKorvaVcl, MessagesDeFinDeSessionEtDeReglages) {
    if (essais::DansUnProcessusAPart()) return;
    TApplicationVclEssai app;
    bool termineAvant = true;
    String format;
    app.creer = [&] {
        EXPECT_EQ(u"dd/mm/yyyy", FormatSettings.ShortDateFormat);
        FormatSettings.ShortDateFormat = u"dd/MM/yy";
        PostMessage(Application->Handle(), WM_SETTINGCHANGE, 0, 0);
        PostMessage(Application->Handle(), WM_ENDSESSION, 1, 0);
        plateforme::PosterAppelThreadPrincipal([&] {
            termineAvant = Application->Terminated();
            format = FormatSettings.ShortDateFormat;
            Application->Terminate();
        });
    };
    app.Execute();
    EXPECT_FALSE(termineAvant); // the end of the session never reached the class library
    EXPECT_EQ(u"dd/mm/yyyy", format);
}

TEST_F(ApplicationKorvaVcl, AbandonALaCreationDeLaFenetreSansMessage) {
    if (essais::DansUnProcessusAPart()) return;
    TApplicationVclEssai app;
    bool inactivite = false;
    app.creer = [&] {
        AjouterService([&] { return inactivite = true; }, dsiIdle);
        throw EAbort(u"abandon");
    };
    app.Execute();
    EXPECT_EQ((std::vector<std::string>{"CreerFenetrePrincipale", "LibererFenetrePrincipale"}),
              app.journal);
    EXPECT_FALSE(inactivite); // the loop never ran
    EXPECT_TRUE(boites_.empty());
    EXPECT_TRUE(TServicesApplication::GetArretEnCours(dsiIdle));
}

TEST_F(ApplicationKorvaVcl, EchecALaCreationDeLaFenetreMontreSonMessageUneFois) {
    if (essais::DansUnProcessusAPart()) return;
    TApplicationVclEssai app;
    app.creer = [] { throw Exception(u"Fenêtre impossible"); };
    app.Execute();
    EXPECT_EQ((std::vector<std::string>{"CreerFenetrePrincipale", "LibererFenetrePrincipale"}),
              app.journal);
    ASSERT_EQ(1u, boites_.size());
    EXPECT_EQ(u"", boites_[0].Titre);
    EXPECT_EQ(u"Fenêtre impossible", boites_[0].Texte);
    EXPECT_EQ(tmsInformationSimple, boites_[0].Genre);
    EXPECT_TRUE(TServicesApplication::GetArretEnCours(dsiBouclePrincApp));
}

TEST_F(ApplicationKorvaVcl, AttentesImbriqueesLePlusPetitIntervalle) {
    Ref<TAttenteApplicationVcl> attente(Creer<TAttenteApplicationVcl>());
    std::vector<uint32_t> intervalles;
    bool interieureFinie = false, exterieureFinie = false, enAttente = false;
    plateforme::PosterAppelThreadPrincipal([&] {
        intervalles.push_back(attente->IntervalleReveil());
        plateforme::PosterAppelThreadPrincipal([&] {
            intervalles.push_back(attente->IntervalleReveil());
            enAttente = attente->EstEnAttente();
            interieureFinie = true;
        });
        attente->Attendre(Condition([&] { return interieureFinie; }).Get(), 200);
        intervalles.push_back(attente->IntervalleReveil());
        exterieureFinie = true;
    });
    attente->Attendre(Condition([&] { return exterieureFinie; }).Get(), 500);
    EXPECT_EQ((std::vector<uint32_t>{500, 200, 500}), intervalles);
    EXPECT_TRUE(enAttente);
    EXPECT_FALSE(attente->EstEnAttente());
    EXPECT_EQ(0u, attente->IntervalleReveil());
}

TEST_F(ApplicationKorvaVcl, IntervalleSelonLeReveilSurInactiviteLongue) {
    Ref<TAttenteApplicationVcl> attente(Creer<TAttenteApplicationVcl>());
    struct Cas {
        int activations;
        int64_t delai;
        uint32_t attendu;
    };
    const Cas cas[] = {{0, 0, 0}, {0, 500, 500}, {1, 0, 60000}, {1, 90000, 60000}, {2, 500, 500}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.activations << " " << c.delai);
        for (int i = 0; i < c.activations; ++i)
            attente->ActiverReveilSurInactiviteLongue();
        uint32_t pendant = 99;
        attente->Attendre(Condition([&] {
                              pendant = attente->IntervalleReveil();
                              return true;
                          }).Get(),
                          c.delai);
        EXPECT_EQ(c.attendu, pendant);
        // Outside waits, an active request keeps the timer at the long period.
        EXPECT_EQ(c.activations > 0 ? 60000u : 0u, attente->IntervalleReveil());
        for (int i = 0; i < c.activations; ++i)
            attente->DesactiverReveilSurInactiviteLongue();
        EXPECT_EQ(0u, attente->IntervalleReveil());
    }
    // A terminated application stops the timer.
    app_->Terminate();
    app_->ProcessMessages();
    attente->ActiverReveilSurInactiviteLongue();
    EXPECT_EQ(0u, attente->IntervalleReveil());
}

TEST_F(ApplicationKorvaVcl, ReveilDUnAutreThreadSansMinuterie) {
    Ref<TAttenteApplicationVcl> attente(Creer<TAttenteApplicationVcl>());
    std::atomic<bool> fini{false};
    std::thread reveil([&] {
        fini = true;
        attente->Reveiller(nullptr);
    });
    // Interval 0: only the wake-up makes the loop check the condition again.
    attente->Attendre(Condition([&] { return fini.load(); }).Get(), 0);
    reveil.join();
    EXPECT_TRUE(fini);
}
