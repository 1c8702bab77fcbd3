#include "foundation/services/FabriqueProgression.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Horloge.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint8_t kInterruptible = TProgressionFabriqueAsync::OptionInterruptible;
constexpr uint8_t kSansBornes = TProgressionFabriqueAsync::OptionSansBornes;
constexpr uint8_t kDecroissante = TProgressionFabriqueAsync::OptionDecroissante;

// One call received by the asynchronous factory, with the clock at that moment.
struct TAppel {
    std::string Operation;
    TGUID Identifiant;
    int32_t Valeur = 0;
    String Texte;
    uint64_t Instant = 0;
};

// An asynchronous factory that records what it is asked.
class TFabriqueAsyncEssai : public TObjetInterfacable, public virtual IFabriqueProgressionAsync {
    KT_CLASSE(TFabriqueAsyncEssai, TObjetInterfacable)
public:
    TFabriqueAsyncEssai() : TObjetInterfacable(true) {}

    void Instancier(TGUID AId, TKtPatienceOptions AOptions, String ATitre) override {
        Noter("Instancier", AId, *AOptions.Octets(), ATitre);
    }
    void Liberer(TGUID AId) override { Noter("Liberer", AId); }
    void Afficher(TGUID AId) override { Noter("Afficher", AId); }
    void Masquer(TGUID AId) override { Noter("Masquer", AId); }
    void SetChangeTitre(TGUID AId, String ATexte) override { Noter("Titre", AId, 0, ATexte); }
    void SetTexteInfo(TGUID AId, String ATexte) override { Noter("Texte", AId, 0, ATexte); }
    void SetValeur(TGUID AId, int32_t AValeur) override { Noter("Valeur", AId, AValeur); }
    void SetValeurMin(TGUID AId, int32_t AValeur) override { Noter("Min", AId, AValeur); }
    void SetValeurMax(TGUID AId, int32_t AValeur) override { Noter("Max", AId, AValeur); }
    void SetOptions(TGUID AId, TKtPatienceOptions AOptions) override {
        Noter("Options", AId, *AOptions.Octets());
    }

    // The values sent, in order.
    std::vector<int32_t> Valeurs() const {
        std::vector<int32_t> valeurs;
        for (const TAppel& a : Appels)
            if (a.Operation == "Valeur") valeurs.push_back(a.Valeur);
        return valeurs;
    }
    std::vector<std::string> Operations() const {
        std::vector<std::string> operations;
        for (const TAppel& a : Appels)
            operations.push_back(a.Operation);
        return operations;
    }

    std::vector<TAppel> Appels;

protected:
    void Noter(const char* AOperation, TGUID AId, int32_t AValeur = 0, String ATexte = {}) {
        Appels.push_back({AOperation, AId, AValeur, std::move(ATexte), plateforme::HorlogeMs()});
    }
};

// The same with the local part: interruption and screen rectangle.
class TFabriqueLocaleEssai : public TFabriqueAsyncEssai,
                             public virtual IFabriqueProgressionAsyncLocale {
    KT_CLASSE(TFabriqueLocaleEssai, TFabriqueAsyncEssai)
public:
    Boolean Interruption(TGUID AId) override {
        Noter("Interruption", AId);
        return Interrompu;
    }
    void NettoyerInterruption(TGUID AId) override {
        Noter("Nettoyer", AId);
        Interrompu = false;
    }
    TRect GetScreenRect(TGUID AId) override {
        Noter("Rectangle", AId);
        return TRect{10, 20, 110, 70};
    }
    bool Interrompu = false;
};

KT_DEFINIR_CLASSE(TFabriqueAsyncEssai, TObjetInterfacable, IFabriqueProgressionAsync)
KT_DEFINIR_CLASSE(TFabriqueLocaleEssai, TFabriqueAsyncEssai, IFabriqueProgressionAsyncLocale)

struct FabriqueProgression_ : ::testing::Test {
    Ref<TFabriqueLocaleEssai> FAsync{Creer<TFabriqueLocaleEssai>()};
    Ref<IFabriqueProgression> FFabrique{
        FabriqueProgression::CreerFabriqueProgression(FAsync.Get())};
    essais::THorlogeEssai FHorloge;

    Ref<IProgression> Nouvelle(uint8_t AOptions = 0) {
        Ref<IProgression> p = FFabrique->CreerProgression(AOptions, u"Copie");
        FAsync->Appels.clear();
        return p;
    }
};

} // namespace

// The factory hands its wrapped factory back and makes displays over it: each with a GUID of
// its own, instanced with the options and the title, released under the same GUID.
TEST_F(FabriqueProgression_, CreationEtLiberationSousUnGuidPropre) {
    EXPECT_EQ(static_cast<IFabriqueProgressionAsync*>(FAsync.Get()),
              FFabrique->GetFabriqueAsync().Get());
    Ref<IProgression> a = FFabrique->CreerProgression(kInterruptible | kSansBornes, u"Copie");
    Ref<IProgression> b = FFabrique->CreerProgression(0, u"Autre");
    ASSERT_EQ(2u, FAsync->Appels.size());
    const TAppel premier = FAsync->Appels[0];
    EXPECT_EQ("Instancier", premier.Operation);
    EXPECT_EQ(kInterruptible | kSansBornes, premier.Valeur);
    EXPECT_EQ(u"Copie", premier.Texte);
    EXPECT_FALSE(premier.Identifiant.EstVide());
    EXPECT_FALSE(premier.Identifiant == FAsync->Appels[1].Identifiant);
    EXPECT_EQ(0, a->GetValeur());
    EXPECT_EQ(0, b->GetMin());
    EXPECT_EQ(100, b->GetMax());
    a = nullptr;
    ASSERT_EQ(3u, FAsync->Appels.size());
    EXPECT_EQ("Liberer", FAsync->Appels[2].Operation);
    EXPECT_TRUE(premier.Identifiant == FAsync->Appels[2].Identifiant);
}

TEST(FabriqueProgression, SansFabriqueAsynchroneLaCreationEchoue) {
    const Ref<IFabriqueProgression> fabrique =
        FabriqueProgression::CreerFabriqueProgression(nullptr);
    EXPECT_EQ(nullptr, fabrique->GetFabriqueAsync().Get());
    EXPECT_THROW(fabrique->CreerProgression(0, u""), EArgumentException);
}

// Without the local part a display cannot be interrupted, has no screen rectangle, and the
// interruption bit is dropped at creation and from later options.
TEST(FabriqueProgression, SansPartieLocale) {
    Ref<TFabriqueAsyncEssai> async(Creer<TFabriqueAsyncEssai>());
    Ref<IProgression> p = FabriqueProgression::CreerFabriqueProgression(async.Get())
                              ->CreerProgression(kInterruptible | kDecroissante, u"");
    EXPECT_EQ(kDecroissante, async->Appels[0].Valeur);
    EXPECT_EQ(kDecroissante, p->GetOptions());
    p->SetOptions(kInterruptible | kDecroissante);
    p->Afficher();
    EXPECT_FALSE(p->EstInterrompu());
    p->NettoyerInterruption();
    TRect r{1, 2, 3, 4};
    p->GetScreenRect(r);
    EXPECT_EQ(TRect{}, r);
    EXPECT_EQ((std::vector<std::string>{"Instancier", "Afficher"}), async->Operations());
}

TEST_F(FabriqueProgression_, PartieLocale) {
    Ref<IProgression> p = Nouvelle(kInterruptible);
    FAsync->Interrompu = true;
    // Not shown: the factory is not asked.
    EXPECT_FALSE(p->EstInterrompu());
    p->Afficher();
    p->Afficher();
    EXPECT_TRUE(p->EstAffiche());
    EXPECT_TRUE(p->EstInterrompu());
    p->NettoyerInterruption();
    EXPECT_FALSE(p->EstInterrompu());
    TRect r;
    p->GetScreenRect(r);
    EXPECT_EQ((TRect{10, 20, 110, 70}), r);
    p->Masquer();
    p->Masquer();
    EXPECT_FALSE(p->EstAffiche());
    EXPECT_EQ((std::vector<std::string>{"Afficher", "Interruption", "Nettoyer", "Interruption",
                                        "Rectangle", "Masquer"}),
              FAsync->Operations());
}

// Titles and texts go through at once; options only when they change.
TEST_F(FabriqueProgression_, TitreTexteEtOptions) {
    Ref<IProgression> p = Nouvelle(kInterruptible);
    p->SetTitre(u"Titre");
    p->SetTexte(u"Étape 2");
    p->SetOptions(kInterruptible);
    p->SetOptions(kInterruptible | kSansBornes);
    EXPECT_EQ(kInterruptible | kSansBornes, p->GetOptions());
    ASSERT_EQ((std::vector<std::string>{"Titre", "Texte", "Options"}), FAsync->Operations());
    EXPECT_EQ(u"Titre", FAsync->Appels[0].Texte);
    EXPECT_EQ(u"Étape 2", FAsync->Appels[1].Texte);
    EXPECT_EQ(kInterruptible | kSansBornes, FAsync->Appels[2].Valeur);
}

// The bounds: what each change keeps, and what it sends.
TEST_F(FabriqueProgression_, Bornes) {
    constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
    struct Cas {
        const char* Nom;
        uint8_t Options;
        int32_t ValeurDepart;
        void (*Changer)(IProgression*);
        int32_t Valeur, Min, Max;
        std::vector<std::string> Envois;
    };
    const Cas cas[] = {
        {"min au-dessus de la valeur",
         0,
         5,
         [](IProgression* p) { p->SetMin(10); },
         10,
         10,
         100,
         {"Min"}},
        {"min au-dessous de la valeur",
         0,
         50,
         [](IProgression* p) { p->SetMin(10); },
         50,
         10,
         100,
         {"Min"}},
        {"min inchangé", 0, 5, [](IProgression* p) { p->SetMin(0); }, 5, 0, 100, {}},
        {"max au-dessous de la valeur",
         0,
         50,
         [](IProgression* p) { p->SetMax(20); },
         20,
         0,
         20,
         {"Max"}},
        {"max inchangé", 0, 50, [](IProgression* p) { p->SetMax(100); }, 50, 0, 100, {}},
        {"sans bornes : min ignoré",
         kSansBornes,
         5,
         [](IProgression* p) { p->SetMin(10); },
         5,
         0,
         kMaxInt,
         {}},
        {"sans bornes : max ignoré",
         kSansBornes,
         5,
         [](IProgression* p) { p->SetMax(3); },
         5,
         0,
         kMaxInt,
         {}},
        {"valeur au-delà du max",
         0,
         5,
         [](IProgression* p) { p->SetValeur(150); },
         100,
         0,
         100,
         {"Valeur"}},
        {"valeur en deçà du min",
         0,
         5,
         [](IProgression* p) { p->SetValeur(-7); },
         0,
         0,
         100,
         {"Valeur"}},
        {"sans bornes : valeur libre",
         kSansBornes,
         5,
         [](IProgression* p) { p->SetValeur(-7); },
         -7,
         0,
         kMaxInt,
         {"Valeur"}},
        {"avancer", 0, 5, [](IProgression* p) { p->Avancer(30); }, 35, 0, 100, {"Valeur"}},
        {"avancer en décroissant",
         kDecroissante,
         50,
         [](IProgression* p) { p->Avancer(30); },
         20,
         0,
         100,
         {"Valeur"}},
        {"avancer au-delà de l'entier le plus grand",
         kSansBornes,
         kMaxInt - 1,
         [](IProgression* p) { p->Avancer(10); },
         kMaxInt,
         0,
         kMaxInt,
         {"Valeur"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Ref<IProgression> p = Nouvelle(c.Options);
        p->SetValeur(c.ValeurDepart);
        FHorloge.Sauter(TProgressionFabriqueAsync::DelaiEnvoi);
        FAsync->Appels.clear();
        c.Changer(p.Get());
        EXPECT_EQ(c.Valeur, p->GetValeur());
        EXPECT_EQ(c.Min, p->GetMin());
        EXPECT_EQ(c.Max, p->GetMax());
        EXPECT_EQ(c.Envois, FAsync->Operations());
    }
}

// Fed 1, 2, 3 ... within 250 ms, the factory gets the first value, then nothing until the
// delay ends, except a value that reaches a bound, sent at once.
TEST_F(FabriqueProgression_, UneValeurAuPlusParDelaiSaufLesBornes) {
    Ref<IProgression> p = Nouvelle();
    for (int32_t v = 1; v <= 50; ++v) {
        p->SetValeur(v);
        FHorloge.Sauter(2);
    }
    EXPECT_EQ((std::vector<int32_t>{1}), FAsync->Valeurs());
    p->SetValeur(100);
    EXPECT_EQ((std::vector<int32_t>{1, 100}), FAsync->Valeurs());
    p->SetValeur(0);
    EXPECT_EQ((std::vector<int32_t>{1, 100, 0}), FAsync->Valeurs());
    // The same value again sends nothing, throttled or not.
    FHorloge.Sauter(1000);
    p->SetValeur(0);
    EXPECT_EQ((std::vector<int32_t>{1, 100, 0}), FAsync->Valeurs());
}

// Values given at 0, 100, 200 and 300 ms by a loop that takes no message: the first and the
// last go, the last because 250 ms have passed; nothing is left to send afterwards.
TEST_F(FabriqueProgression_, ValeursA0_100_200_300) {
    Ref<IProgression> p = Nouvelle();
    const uint64_t depart = FHorloge.Maintenant();
    for (int32_t v : {10, 20, 30, 40}) {
        p->SetValeur(v);
        FHorloge.Sauter(100);
    }
    FHorloge.Avancer(1000);
    ASSERT_EQ((std::vector<int32_t>{10, 40}), FAsync->Valeurs());
    EXPECT_EQ(depart, FAsync->Appels[0].Instant);
    EXPECT_EQ(depart + 300, FAsync->Appels[1].Instant);
}

// The last value of a burst, given inside the 250 ms, is delivered when the delay ends, on
// the test's clock; the next value is throttled from that delivery.
TEST_F(FabriqueProgression_, LaDerniereValeurRetenueEstLivreeALaFinDuDelai) {
    Ref<IProgression> p = Nouvelle();
    const uint64_t depart = FHorloge.Maintenant();
    p->SetValeur(10);
    FHorloge.Avancer(100);
    p->SetValeur(20);
    FHorloge.Avancer(100);
    p->SetValeur(30);
    FHorloge.Avancer(49);
    EXPECT_EQ((std::vector<int32_t>{10}), FAsync->Valeurs());
    FHorloge.Avancer(1);
    ASSERT_EQ((std::vector<int32_t>{10, 30}), FAsync->Valeurs());
    EXPECT_EQ(depart + 250, FAsync->Appels[1].Instant);
    p->SetValeur(35);
    FHorloge.Avancer(249);
    EXPECT_EQ((std::vector<int32_t>{10, 30}), FAsync->Valeurs());
    FHorloge.Avancer(1);
    EXPECT_EQ((std::vector<int32_t>{10, 30, 35}), FAsync->Valeurs());
    // Nothing held: no further sending.
    FHorloge.Avancer(1000);
    EXPECT_EQ(3u, FAsync->Valeurs().size());
}

// A held value given back to the one sent is no longer due.
TEST_F(FabriqueProgression_, UneValeurRevenueAEnvoyeeNEstPasRenvoyee) {
    Ref<IProgression> p = Nouvelle();
    p->SetValeur(10);
    p->SetValeur(20);
    p->SetValeur(10);
    FHorloge.Avancer(1000);
    EXPECT_EQ((std::vector<int32_t>{10}), FAsync->Valeurs());
}

// A bound lowered onto the value sent leaves nothing held to send.
TEST_F(FabriqueProgression_, UneBorneRameneeALaValeurEnvoyeeAnnuleLEnvoiRetenu) {
    Ref<IProgression> p = Nouvelle();
    p->SetValeur(10);
    p->SetValeur(20);
    p->SetMax(10);
    FHorloge.Avancer(1000);
    EXPECT_EQ(10, p->GetValeur());
    EXPECT_EQ((std::vector<std::string>{"Valeur", "Max"}), FAsync->Operations());
}

// A held value goes before the hiding and before the release, even with no message taken;
// only the last of those held is sent.
TEST_F(FabriqueProgression_, LaValeurRetenuePrecedeMasquageEtLiberation) {
    Ref<IProgression> p = Nouvelle();
    p->Afficher();
    p->SetValeur(10);
    p->SetValeur(20);
    p->Masquer();
    p->SetValeur(30);
    FHorloge.Sauter(100);
    p->SetValeur(40);
    p = nullptr;
    EXPECT_EQ(
        (std::vector<std::string>{"Afficher", "Valeur", "Valeur", "Masquer", "Valeur", "Liberer"}),
        FAsync->Operations());
    EXPECT_EQ((std::vector<int32_t>{10, 20, 40}), FAsync->Valeurs());
}

// Off the main thread there is no window timer: the held value waits for the hiding.
TEST_F(FabriqueProgression_, HorsDuThreadPrincipalLaValeurAttendLeMasquage) {
    Ref<IProgression> p = Nouvelle();
    std::thread([&] {
        p->Afficher();
        p->SetValeur(10);
        p->SetValeur(20);
    }).join();
    FHorloge.Avancer(1000);
    EXPECT_EQ((std::vector<int32_t>{10}), FAsync->Valeurs());
    std::thread([&] { p->Masquer(); }).join();
    EXPECT_EQ((std::vector<int32_t>{10, 20}), FAsync->Valeurs());
}
