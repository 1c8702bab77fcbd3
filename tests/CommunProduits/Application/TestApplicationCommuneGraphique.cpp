/*
 * Runs a graphical application object inside the tests and checks which services exist during the
 * run and that they are gone afterwards. A derived application replaces the steps that depend on
 * the machine: it replays prepared folder answers, counts rights corrections, and ends the run
 * with EAbort where the main window would be created, after noting the services in a plain
 * structure. Boxes go to a recorder whose texts are compared, or stay real and are answered by
 * calls posted to the main thread. Tests read the notes once Execute has returned.
 */
#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/I_GestionSkin.h"
#include "CommunProduits/Affichage/dialogs/KtBoiteDeDialogue.h"
#include "CommunProduits/Affichage/dialogs/KtMSKorvaSpellChecker.h"
#include "CommunProduits/Application/ApplicationCommuneGraphique.h"
#include "CommunProduits/Application/I_InstanciateurFicheEspionStructureF11.h"
#include "CommunProduits/Application/KtWineKorvaSpellChecker.h"
#include "application/ChangementDeLangue.h"
#include "application/ImplInformationApplication.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Synchro.h"
#include "platform/system/CorrecteursOrthographe.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Messages.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/CommunProduits/Application/EssaisApplicationGraphique.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <vector>

namespace {

// What the running application had in place, seen from its main window's creation.
struct TEnService {
    // Filled where the main window would be created, so a flag still false after the run can mean
    // that the start stopped earlier; the refusal tests read Skin this way. MessagesSkinnes is the
    // exception.
    bool Skin = false;
    bool CacheImages = false;
    bool CorrecteurPlateforme = false;
    bool BullesSansLimite = false;
    // Set by the message stack hook, which runs before the folder question is asked, so it can be
    // true while the flags above are still false.
    bool MessagesSkinnes = false;
    // With verifier: the dictionaries read before and after the first word checked, and the
    // starts of its errors.
    uint64_t LusAuDemarrage = 0;
    uint64_t LusApresPremierMot = 0;
    std::vector<uint32_t> Erreurs;
};

class TApplicationGraphiqueEssai : public TApplicationCommuneGraphique {
public:
    TApplicationGraphiqueEssai(IInformationApplication* AInformation,
                               essais::TMessagesEnregistres* AMessages)
        : TApplicationCommuneGraphique(AInformation, nullptr, false), FMessages(AMessages) {}
    // The answers of the folder's write test, one per call; writable when exhausted.
    std::vector<bool> ecriture;
    // One entry per write test, in call order, kept even when the prepared answers have run out.
    // The first entry is the folder that the expected question must name.
    std::vector<String> dossiersTestes;
    // False: the skinned boxes themselves answer the messages.
    bool empiler = true;
    // The main window's creation checks a text.
    bool verifier = false;
    // Counts the requests only: the override changes no rights on the disk, so a later write test
    // follows the prepared answers and not the correction.
    int corrections = 0;
    TEnService vu;

protected:
    // Puts the recorder on the stack so that later boxes reach it instead of the screen. With
    // empiler false nothing is pushed, and a real modal box then waits for an answer.
    void PileMessagesRecensee() override {
        const Ref<IPileGestionMessageSimple> pile =
            TSingletonDictionnaireExtensions::Get<IPileGestionMessageSimple>();
        vu.MessagesSkinnes = true;
        if (empiler) pile->Empiler(FMessages);
    }
    // Takes the answers from the front. With {false, true}, the first call is refused, the second
    // accepted, and a third finds the list empty and is accepted too.
    bool DossierAccessibleEnEcriture(const String& ADossier) override {
        dossiersTestes.push_back(ADossier);
        // Must come before front(), which is undefined on an empty vector.
        if (ecriture.empty()) return true;
        const bool reponse = ecriture.front();
        ecriture.erase(ecriture.begin());
        return reponse;
    }
    void CorrigerDroitsDossier(const String&) override { ++corrections; }
    // Stands in for the window's creation: it looks at the services while they are in place, then
    // leaves by an exception, so no main window is built and the run ends here.
    void CreerFenetrePrincipale() override {
        vu.Skin = TSingletonDictionnaireExtensions::Connait(IGestionSkin::IID);
        vu.CacheImages = TSingletonDictionnaireExtensions::Connait(IGestionCacheImages::IID);
        Ref<IKorvaSpellChecker> correcteur;
        // The platform has a factory: its checker, not the inert one.
        vu.CorrecteurPlateforme = TSpellKorva::TryGet(correcteur) &&
                                  dynamic_cast<TMSKorvaSpellChecker*>(correcteur.Get()) != nullptr;
        // Both halves are needed: the pause must be the largest int32_t, 2147483647, and a hint
        // handler must be assigned.
        vu.BullesSansLimite = Application->HintHidePause == std::numeric_limits<int32_t>::max() &&
                              static_cast<bool>(Application->OnShowHint);
        if (verifier && correcteur) {
            // Read just before the first check, so that any load counted afterwards belongs to
            // that word and not to the start.
            vu.LusAuDemarrage = plateforme::NombreChargementsDictionnaires();
            std::vector<TSpellingErrorRec> erreurs;
            if (correcteur->Verifier(u"Une maisson bleue", erreurs))
                for (const TSpellingErrorRec& e : erreurs)
                    vu.Erreurs.push_back(e.Start);
            vu.LusApresPremierMot = plateforme::NombreChargementsDictionnaires();
        }
        // EAbort is the VCL's silent exception: it ends the run without an error box, which lets
        // the tests expect an empty list of messages after a normal start.
        throw EAbort(String());
    }

private:
    // Borrowed from the fixture, whose Ref outlives the application; the recorded texts can still
    // be read once the application is destroyed.
    essais::TMessagesEnregistres* FMessages;
};

// Stands in for the structure spy: opening it shows nothing and adds one to a counter owned by the
// test.
class TEspionEssai : public TObjetInterfacable,
                     public virtual IInstanciateurFicheEspionStructureF11 {
    KT_CLASSE(TEspionEssai, TObjetInterfacable)
public:
    explicit TEspionEssai(int& AOuvertures) : TObjetInterfacable(true), FOuvertures(AOuvertures) {}
    bool AfficherEspionStructure() override {
        ++FOuvertures;
        return true;
    }

private:
    // A reference, because the object is made inside the factory and the test has no other way to
    // see how often it was opened.
    int& FOuvertures;
};

KT_DEFINIR_CLASSE(TEspionEssai, TObjetInterfacable, IInstanciateurFicheEspionStructureF11)

class TApplicationMessagesEssai : public TApplicationCommuneGraphique {
public:
    using TApplicationCommuneGraphique::TApplicationCommuneGraphique;
    using TApplicationCommuneGraphique::TraiterMessageApplication;
};

// The application receives the bare pointer, so each test keeps this Ref in a local declared
// before the application and therefore destroyed after it.
Ref<IInformationApplication> Information() {
    return Ref<IInformationApplication>(Creer<TInformationApplication>(
        u"PRODUIT", u"DARUDERERADUHTTP", TypeVersion::Create({2024, 513, 3}), ITALIE));
}

// Call it after Execute. Some tests do so while the application object is still alive, which shows
// that the services are withdrawn by the end of the run and not merely by the destructor.
void VerifierToutRetire() {
    EXPECT_FALSE(TSingletonDictionnaireExtensions::Connait(IGestionSkin::IID));
    EXPECT_FALSE(TSingletonDictionnaireExtensions::Connait(IGestionCacheImages::IID));
    EXPECT_FALSE(TSingletonDictionnaireExtensions::Connait(IPileGestionMessageSimple::IID));
    Ref<IKorvaSpellChecker> correcteur;
    EXPECT_FALSE(TSpellKorva::TryGet(correcteur));
}

class ApplicationCommuneGraphique : public ::testing::Test {
protected:
    void SetUp() override { application_ = Creer<TApplication>(nullptr); }
    void TearDown() override { FreeAndNil(application_); }
    TApplication* application_ = nullptr;
    // Google Test builds a new fixture for each test, so the record starts empty; a test that runs
    // several applications has to clear it itself.
    Ref<essais::TMessagesEnregistres> messages_{Creer<essais::TMessagesEnregistres>()};
};

// Cut in two around the folder's name, which a test learns only from the first write test of the
// run.
const String kQuestionDebut = u"Vous devez avoir les droits en écriture sur le dossier \"";
const String kQuestionFin = u"\" pour continuer.\r\nVoulez-vous corriger les droits sur ce "
                            u"dossier en tant qu'administrateur Windows ?";

} // namespace

TEST_F(ApplicationCommuneGraphique, ServicesEnPlacePendantLExecutionPuisRetires) {
    if (essais::DansUnProcessusAPart()) return; // the loop's triggers, the hooks, the font
    essais::TModuleLangueEssai langue;
    Ref<IInformationApplication> information = Information();
    TEnService vu;
    {
        TApplicationGraphiqueEssai app(information.Get(), messages_.Get());
        app.Execute();
        // Copied out because the application dies at the end of the block, and the withdrawal is
        // checked after that.
        vu = app.vu;
        // An assertion that stops the test, since the next line reads element 0. One call is
        // expected: with no prepared answer the folder counts as writable, so nothing asks for a
        // second try.
        ASSERT_EQ(1u, app.dossiersTestes.size());
        EXPECT_FALSE(app.dossiersTestes[0].empty());
    }
    EXPECT_EQ(std::vector<String>{}, messages_->Textes());
    EXPECT_TRUE(vu.MessagesSkinnes && vu.Skin && vu.CacheImages && vu.CorrecteurPlateforme &&
                vu.BullesSansLimite);
    VerifierToutRetire();
}

TEST_F(ApplicationCommuneGraphique, LeDictionnaireEstLuAuPremierMotEtLaisseALaFermeture) {
    if (essais::DansUnProcessusAPart()) return;
    essais::TModuleLangueEssai langue;
    // French, whatever the machine's locale.
    DefinirLanguesPrefereesThread({1036});
    // The counters belong to the process, not to this test, so the checks compare differences from
    // these starting values instead of fixed numbers.
    const uint64_t lus = plateforme::NombreChargementsDictionnaires();
    const uint64_t gardes = plateforme::NombreDictionnairesGardesJusquALaFin();
    Ref<IInformationApplication> information = Information();
    TEnService vu;
    {
        TApplicationGraphiqueEssai app(information.Get(), messages_.Get());
        app.verifier = true;
        app.Execute();
        vu = app.vu;
    }
    DefinirLanguesPrefereesThread({});
    EXPECT_TRUE(vu.CorrecteurPlateforme);
    // The start alone must load nothing; the single load appears with the first word checked.
    EXPECT_EQ(lus, vu.LusAuDemarrage);
    EXPECT_EQ(lus + 1, vu.LusApresPremierMot);
    // Offsets count from 0: in "Une maisson bleue" the letters of "Une" and the space take 0 to 3,
    // so the misspelt word starts at 4.
    EXPECT_EQ(std::vector<uint32_t>{4}, vu.Erreurs);
    // The closing application left it to the process's end rather than free it.
    EXPECT_EQ(gardes + 1, plateforme::NombreDictionnairesGardesJusquALaFin());
    VerifierToutRetire();
}

// No language module is attached here, and that absence is the condition under test. The message
// still reaches the recorder, so the stack is ready before the module is looked for.
TEST_F(ApplicationCommuneGraphique, ModuleDeLangueAbsentArreteLeDemarrage) {
    if (essais::DansUnProcessusAPart()) return;
    Ref<IInformationApplication> information = Information();
    TApplicationGraphiqueEssai app(information.Get(), messages_.Get());
    app.Execute();
    EXPECT_EQ(std::vector<String>{u"Installation incorrecte : impossible de charger le module "
                                  u"de ressources."},
              messages_->Textes());
    EXPECT_FALSE(app.vu.Skin); // the run never came
    VerifierToutRetire();
}

TEST_F(ApplicationCommuneGraphique, DroitsDEcritureSurLeDossierCommun) {
    if (essais::DansUnProcessusAPart()) return;
    essais::TModuleLangueEssai langue;
    struct Cas {
        const char* Nom;
        std::vector<bool> Ecriture;
        int32_t Reponse;
        bool Question;
        int Corrections;
        String Message;
    };
    // Reponse uses the Windows results, 6 for Yes and 7 for No. In the second row the first write
    // test fails, the question gets 6, one correction is asked for, the second test succeeds and
    // the start goes on. The last row answers No yet starts as well: the folder is tested again
    // whatever the answer, and only that second result decides.
    const Cas cas[] = {
        {"accessible", {true}, 7, false, 0, u""},
        {"corrigé après Oui", {false, true}, 6, true, 1, u""},
        {"toujours refusé après Oui", {false, false}, 6, true, 1, u"Droits insuffisants"},
        {"Non", {false, false}, 7, true, 0, u"Droits insuffisants"},
        {"Non mais devenu accessible", {false, true}, 7, true, 0, u""},
    };
    Ref<IInformationApplication> information = Information();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The recorder is shared by all the cases; without this the texts of one case would be
        // compared in the next.
        messages_->Vus.clear();
        messages_->Reponse = c.Reponse;
        TApplicationGraphiqueEssai app(information.Get(), messages_.Get());
        app.ecriture = c.Ecriture;
        app.Execute();
        std::vector<String> attendus;
        // Built after the run because the folder comes from the recorded tests. The question
        // precedes the refusal, and the comparison keeps that order.
        if (c.Question) attendus.push_back(kQuestionDebut + app.dossiersTestes[0] + kQuestionFin);
        if (!c.Message.empty()) attendus.push_back(c.Message);
        EXPECT_EQ(attendus, messages_->Textes());
        EXPECT_EQ(c.Corrections, app.corrections);
        // The main window's creation is reached exactly in the cases that expect no refusal.
        EXPECT_EQ(c.Message.empty(), app.vu.Skin);
        VerifierToutRetire();
    }
}

TEST_F(ApplicationCommuneGraphique, F11OuvreLEspionQuandLOptionLeDemande) {
    if (essais::DansUnProcessusAPart()) return; // the application's end finalises singletons
    int creations = 0, ouvertures = 0;
    I_InstanciateurFicheEspionStructureF11::DefinirFabrique([&] {
        ++creations;
        return Ref<IInstanciateurFicheEspionStructureF11>(Creer<TEspionEssai>(ouvertures));
    });
    // The option is global to the process: it is saved here and put back at the end.
    const bool option = OptionsLibrairiesCourantes.EspionStructureKorva;
    struct Cas {
        bool Option;
        uint32_t Message;
        uint16_t Touche;
        bool Traite;
    };
    // Function keys have consecutive codes, so VK_F1 + 10 is F11 and VK_F1 + 9 is F10. Only the
    // release of F11 with the option on is handled; the last row repeats it to show a second
    // opening without a second creation.
    const Cas cas[] = {
        {false, WM_KEYUP, VK_F1 + 10, false}, // F11 reaches the windows as any key
        {true, WM_KEYDOWN, VK_F1 + 10, false}, {true, WM_KEYUP, VK_F1 + 9, false},
        {true, WM_KEYUP, VK_F1 + 10, true},    {true, WM_KEYUP, VK_F1 + 10, true},
    };
    int ouverturesAttendues = 0;
    {
        TApplicationMessagesEssai app(nullptr, nullptr, false);
        for (const Cas& c : cas) {
            SCOPED_TRACE(testing::Message() << c.Option << " " << c.Message << " " << c.Touche);
            OptionsLibrairiesCourantes.EspionStructureKorva = c.Option;
            TMsg message;
            message.message = c.Message;
            message.wParam = c.Touche;
            // Reset for each message, so that a true left by the previous one cannot pass for an
            // answer to this one.
            bool traite = false;
            app.TraiterMessageApplication(message, traite);
            EXPECT_EQ(c.Traite, traite);
            ouverturesAttendues += c.Traite ? 1 : 0;
            EXPECT_EQ(ouverturesAttendues, ouvertures);
        }
    }
    EXPECT_EQ(1, creations); // made once, on first use
    OptionsLibrairiesCourantes.EspionStructureKorva = option;
    // The factory's lambda refers to this function's locals, so it must be replaced before they go
    // out of scope.
    I_InstanciateurFicheEspionStructureF11::DefinirFabrique({});
}

namespace {

// A box already handled: marked rather than remembered by its address, which the next box
// may take once the first is freed.
constexpr intptr_t kBoiteVue = 0x56554521;

// Gives the first modal dialog box not marked yet, or nullptr when there is none. Forms that are
// not modal are passed over, as are modal forms that hold no such box.
TKtCustomBoiteDeDialogue* BoiteModale() {
    for (int32_t i = 0; i < Screen->CustomFormCount(); ++i) {
        TCustomForm* f = Screen->CustomForms(i);
        if (!f->FormState().Contient(fsModal)) continue;
        auto* boite = TKtCustomBoiteDeDialogue::TrouverBoiteDeDialogue(f);
        if (boite && boite->Tag != kBoiteVue) return boite;
    }
    return nullptr;
}

// AVu runs inside the modal loop of the next box not handled yet.
// Looks again at each turn of the loop until the box shows, within a deadline rather than a
// count of turns: a loaded machine turns a waiting loop many times before the box is built.
void PendantLaBoite(std::function<void(TKtCustomBoiteDeDialogue*)> AVu,
                    std::chrono::steady_clock::time_point AFin = std::chrono::steady_clock::now() +
                                                                 std::chrono::seconds(60)) {
    // The call runs later, when the main thread's loop turns, after this function has returned;
    // the callback and the deadline are therefore captured by value.
    plateforme::PosterAppelThreadPrincipal([AVu, AFin] {
        if (TKtCustomBoiteDeDialogue* boite = BoiteModale()) {
            // Marked before the callback, which may itself start a search for the next box while
            // this one is still open.
            boite->Tag = kBoiteVue;
            return AVu(boite);
        }
        ASSERT_LT(std::chrono::steady_clock::now(), AFin) << "no modal box";
        // The first deadline is passed on. Leaving it out would take the default argument again
        // and grant another 60 seconds at each turn.
        PendantLaBoite(AVu, AFin);
    });
}

} // namespace

// The rights question and the refusal, as the skinned boxes show them.
TEST_F(ApplicationCommuneGraphique, CaptureDeLaQuestionDesDroits) {
    if (essais::DansUnProcessusAPart()) return;
    essais::TModuleLangueEssai langue;
    Ref<IInformationApplication> information = Information();
    TApplicationGraphiqueEssai app(information.Get(), messages_.Get());
    app.empiler = false;
    // The first refusal brings the question up; the second, after the answer No, brings up the box
    // that says the rights are insufficient.
    app.ecriture = {false, false};
    bool question = false, refus = false;
    essais::TGardeBoucle garde;
    // Must be posted before Execute, which does not return while a modal box is open.
    PendantLaBoite([&](TKtCustomBoiteDeDialogue* AQuestion) {
        question = true;
        essais::CapturerEcran("question-droits");
        // The wait for the second box is set up before the first is answered, so it is already
        // pending when the refusal opens.
        PendantLaBoite([&](TKtCustomBoiteDeDialogue* ARefus) {
            refus = true;
            essais::CapturerEcran("droits-insuffisants");
            ARefus->AppuyerBouton(KtBFermer);
        });
        AQuestion->AppuyerBouton(KtBNo);
    });
    app.Execute();
    EXPECT_TRUE(question);
    EXPECT_TRUE(refus);
    EXPECT_FALSE(app.vu.Skin);
}
