#include "serialization/tracing/Debug_BreakPoint.h"

#include "platform/vcl/Dialogues.h"
#include "serialization/options/OptionsLibrairies.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Boite {
    String titre, message;
    TMsgDlgType type;
    TMsgDlgButtons boutons;
    TypeNomsBoutons noms;
};

// Answers the boxes from a script, records them, and stands for the debugger.
class DebugBreakPoint : public ::testing::Test {
protected:
    void SetUp() override {
        optionsAvant_ = OptionsLibrairiesCourantes.assertions;
        Modes(cAssertDialogue, cAssertDialogue);
        repondeurAvant_ =
            plateforme::InstallerRepondeurDialogues([this](const plateforme::TDemandeDialogue& d) {
                std::function<void()> action;
                int32_t reponse = mrNone;
                {
                    std::lock_guard<std::mutex> verrou(verrou_);
                    boites_.push_back({d.Titre, d.Message, d.Type, d.Boutons,
                                       Debug_BreakPoint::NomsBoutonsDialogue()});
                    if (!reponses_.empty()) {
                        reponse = reponses_.front();
                        reponses_.pop_front();
                    }
                    std::swap(action, pendantBoite_);
                }
                if (action) action();
                return reponse;
            });
        Debug_BreakPoint::TDebogueur debogueur;
        debogueur.EstAttache = [this] { return attache_; };
        debogueur.PointArret = [this] { ++pointsArret_; };
        debogueur.Sortie = [this](const String& l) { sorties_.push_back(l); };
        debogueurAvant_ = Debug_BreakPoint::InstallerDebogueur(debogueur);
        gestionnaireAvant_ = Assertions::GestionnaireCourant();
        Debug_BreakPoint::InstallerGestionAssertions();
    }
    void TearDown() override {
        Debug_BreakPoint::RetirerGestionAssertions();
        EXPECT_EQ(gestionnaireAvant_, Assertions::GestionnaireCourant());
        Debug_BreakPoint::InstallerDebogueur(debogueurAvant_);
        plateforme::InstallerRepondeurDialogues(repondeurAvant_);
        OptionsLibrairiesCourantes.assertions = optionsAvant_;
    }

    static void Modes(TypeOptionAssert APrincipal, TypeOptionAssert AAutre) {
        OptionsLibrairiesCourantes.assertions.OptionAssertThreadPrincipal = APrincipal;
        OptionsLibrairiesCourantes.assertions.OptionAssertAutreThread = AAutre;
    }
    void Repondre(std::initializer_list<int32_t> AReponses) { reponses_.assign(AReponses); }
    std::vector<String> Titres() const {
        std::vector<String> t;
        for (const Boite& b : boites_)
            t.push_back(b.titre);
        return t;
    }

    std::mutex verrou_;
    std::deque<int32_t> reponses_;
    std::vector<Boite> boites_;
    std::function<void()> pendantBoite_;
    bool attache_ = false;
    int pointsArret_ = 0;
    std::vector<String> sorties_;

private:
    TypeOptionsLibrairies_assertions optionsAvant_;
    plateforme::TRepondeurDialogues repondeurAvant_;
    Debug_BreakPoint::TDebogueur debogueurAvant_;
    TGestionnaireAssertion gestionnaireAvant_ = nullptr;
};

// One assertion site, whatever the message: neither inlined into its callers nor left by a
// tail call, either of which would give each caller a site of its own once optimised.
[[gnu::noinline]] void EchouerIci(const String& AMessage) {
    KtAssert(false, AMessage);
    asm volatile("" ::: "memory");
}

const String kFichier = plateforme::DeUtf8(__FILE__);

} // namespace

TEST_F(DebugBreakPoint, LeModeDependDuThread) {
    Modes(cAssertStd, cAssertDialogue);
    EXPECT_THROW(KtAssert(false, u"principal"), EAssertionFailed);
    EXPECT_TRUE(boites_.empty());
    Repondre({mrNo});
    std::thread autre([] { KtAssert(false, u"autre"); });
    autre.join();
    ASSERT_EQ(1u, boites_.size());
    EXPECT_EQ(String(u"Assertion non valide : autre"), boites_[0].titre);
}

TEST_F(DebugBreakPoint, Int3SansDebogueurNaAucunEffet) {
    Modes(cAssertAsmInt3, cAssertAsmInt3);
    KtAssert(false, u"rien");
    EXPECT_EQ(0, pointsArret_);
    attache_ = true;
    KtAssert(false, u"arrêt");
    EXPECT_EQ(1, pointsArret_);
    // An unknown mode behaves as the breakpoint.
    Modes(static_cast<TypeOptionAssert>(7), cAssertStd);
    KtAssert(false, u"arrêt");
    EXPECT_EQ(2, pointsArret_);
    EXPECT_TRUE(boites_.empty());
}

TEST_F(DebugBreakPoint, DialogueBoutonsEtTextes) {
    Repondre({mrNo});
    const int ligne = __LINE__ + 1;
    KtAssert(false, u"liste vide");
    ASSERT_EQ(1u, boites_.size());
    const Boite& b = boites_[0];
    const String lieu = u"TestDebug_BreakPoint.cpp (ligne " + IntToStr(ligne) + u")";
    EXPECT_EQ(String(u"Assertion non valide : liste vide"), b.titre);
    EXPECT_EQ(lieu + u"\r\n\r\nliste vide", b.message);
    EXPECT_EQ(mtError, b.type);
    EXPECT_EQ((TMsgDlgButtons{mbYes, mbNo, mbCancel}), b.boutons);
    EXPECT_EQ(String(u"Arrêter (INT3)"), b.noms[IdBoutonYes]);
    EXPECT_EQ(String(u"Continuer"), b.noms[IdBoutonNo]);
    EXPECT_EQ(String(u"Tjs ignorer"), b.noms[IdBoutonCancel]);
    EXPECT_EQ(String(), b.noms[IdBoutonOK]);
    // Outside the dialog the names are gone.
    EXPECT_EQ(String(), Debug_BreakPoint::NomsBoutonsDialogue()[IdBoutonYes]);
    EXPECT_EQ(0, Debug_BreakPoint::NombreDialoguesOuverts());

    // An empty or blank message puts the location in the caption.
    struct Cas {
        String message;
        bool titreAvecLieu;
        String corpsFin;
    };
    const Cas cas[] = {
        {u"", true, u"\r\n\r\n(Aucun message)"},
        {u"  ", true, u"\r\n\r\n(Aucun message)"},
        {u"Echec de l'assertion", false, u"\r\n\r\nEchec de l'assertion"},
    };
    for (const Cas& c : cas) {
        boites_.clear();
        Repondre({mrNo});
        const int ligneCas = __LINE__ + 1;
        KtAssert(false, c.message);
        const String lieuCas = u"TestDebug_BreakPoint.cpp (ligne " + IntToStr(ligneCas) + u")";
        ASSERT_EQ(1u, boites_.size());
        EXPECT_EQ(c.titreAvecLieu ? u"Assertion non valide : " + lieuCas : c.message,
                  boites_[0].titre);
        EXPECT_EQ(lieuCas + c.corpsFin, boites_[0].message);
    }
}

TEST_F(DebugBreakPoint, TjsIgnorerAvecConfirmation) {
    // "Tjs ignorer" then "Non" shows the first box again; "Continuer" ends.
    Repondre({mrCancel, mrNo, mrNo});
    EchouerIci(u"a");
    ASSERT_EQ(3u, boites_.size());
    EXPECT_EQ((std::vector<String>{u"Assertion non valide : a", u"Confirmation",
                                   u"Assertion non valide : a"}),
              Titres());
    const Boite& confirmation = boites_[1];
    EXPECT_TRUE(confirmation.message.starts_with(
        u"Etes vous certains de vouloir désactiver cette assertion ?\r\n\r\n" + kFichier +
        u"\r\nLigne : "));
    EXPECT_TRUE(confirmation.message.ends_with(
        u"\r\n\r\n(Cliquez sur \"Non\" pour revenir à l'écran précédent)"));
    EXPECT_EQ((TMsgDlgButtons{mbYes, mbNo}), confirmation.boutons);
    EXPECT_EQ(mtConfirmation, confirmation.type);

    // "Tjs ignorer" then "Oui": that site is silent from now on, another still asks.
    boites_.clear();
    Repondre({mrCancel, mrYes});
    EchouerIci(u"b");
    EXPECT_EQ(2u, boites_.size());
    boites_.clear();
    EchouerIci(u"c");
    EXPECT_TRUE(boites_.empty());
    Repondre({mrNo});
    KtAssert(false, u"ailleurs");
    EXPECT_EQ(1u, boites_.size());

    // Installing again forgets the ignored sites.
    Debug_BreakPoint::InstallerGestionAssertions();
    boites_.clear();
    Repondre({mrNo});
    EchouerIci(u"d");
    EXPECT_EQ(1u, boites_.size());
}

TEST_F(DebugBreakPoint, ArreterSansPuisAvecDebogueur) {
    Repondre({mrYes, mrOk, mrNo});
    EchouerIci(u"a");
    ASSERT_EQ(3u, boites_.size());
    EXPECT_EQ(String(u"Opération impossible"), boites_[1].titre);
    EXPECT_TRUE(boites_[1].message.starts_with(
        u"Aucun débugger n'a été détecté.\r\nVeuiller attacher un debugger au processus "
        u"actuel.\r\n\r\n/"));
    EXPECT_TRUE(boites_[1].message.ends_with(u" (" + IntToStr(getpid()) + u")"));
    EXPECT_EQ(TMsgDlgButtons{mbOK}, boites_[1].boutons);
    EXPECT_EQ(0, pointsArret_);
    EXPECT_TRUE(sorties_.empty());

    attache_ = true;
    boites_.clear();
    Repondre({mrYes});
    const int ligne = __LINE__ + 1;
    KtAssert(false, u"b");
    EXPECT_EQ(1u, boites_.size());
    EXPECT_EQ(1, pointsArret_);
    EXPECT_EQ((std::vector<String>{u"Assertion non valide " + kFichier + u"(" + IntToStr(ligne) +
                                   u") :b"}),
              sorties_);
}

TEST_F(DebugBreakPoint, SansRepondeurLAssertionContinue) {
    plateforme::TRepondeurDialogues propre = plateforme::InstallerRepondeurDialogues(nullptr);
    KtAssert(false, u"personne");
    EXPECT_EQ(0, Debug_BreakPoint::NombreDialoguesOuverts());
    plateforme::InstallerRepondeurDialogues(propre);
}

// An assertion failing on another thread while a dialog is open opens a nested dialog
// without blocking, and the outer one keeps its button names.
TEST_F(DebugBreakPoint, DialoguesImbriques) {
    int32_t ouvertsDansImbrique = 0;
    TypeNomsBoutons nomsApresImbrique;
    pendantBoite_ = [&] {
        std::thread autre([&] {
            {
                std::lock_guard<std::mutex> verrou(verrou_);
                pendantBoite_ = [&] {
                    ouvertsDansImbrique = Debug_BreakPoint::NombreDialoguesOuverts();
                };
            }
            KtAssert(false, u"imbriquée");
        });
        autre.join();
        nomsApresImbrique = Debug_BreakPoint::NomsBoutonsDialogue();
    };
    Repondre({mrNo, mrNo});
    KtAssert(false, u"extérieure");
    EXPECT_EQ(2, ouvertsDansImbrique);
    EXPECT_EQ((std::vector<String>{u"Assertion non valide : extérieure",
                                   u"Assertion non valide : imbriquée"}),
              Titres());
    EXPECT_EQ(String(u"Continuer"), nomsApresImbrique[IdBoutonNo]);
    EXPECT_EQ(0, Debug_BreakPoint::NombreDialoguesOuverts());
    EXPECT_EQ(String(), Debug_BreakPoint::NomsBoutonsDialogue()[IdBoutonNo]);
}
