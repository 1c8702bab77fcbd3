/*
 * Exercises the message facade, its stack of handlers and the display of results without opening
 * any box. A recording handler stores each call it gets and answers with a number chosen by the
 * test; the fixture wraps it in a stack and registers that stack in the process-wide extension
 * dictionary, where the facade looks for it. The tests then compare what was recorded with what
 * was asked, from the main thread or from a worker. Because dictionary and take-up delay are
 * shared by the whole process, each test has to leave both as it found them.
 */
#include "application/AffichageResultat.h"
#include "application/I_MessageSimple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Synchro.h"
#include "platform/rtl/Thread.h"
#include "platform/vcl/Application.h"
#include "serialization/formats/Erreur.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// One call received by a handler, with everything it was given.
struct TAppel {
    // Callers fill this struct by position, both in the handler and in the expected tables.
    // Swapping two neighbours of the same type, such as LargeurAuto and Modal, would still compile
    // and quietly change what is compared.
    bool Afficher = true;
    String Texte;
    String Titre;
    int32_t Delai = -1; // -1: the call without delay
    TypeMessageSimple Genre = 0;
    TypeBoutonsMessageSimple Boutons = 0;
    TControl* Controle = nullptr;
    bool LargeurAuto = false;
    bool Modal = false;
    TypeMiseEnAttenteMessage MiseEnAttente = 0;
    TypeOptionsMessageSimple Options = 0;
    bool SurThreadPrincipal = false;

    // A field added to the struct joins the comparison by itself; expected values that don't list
    // it then count on its default.
    bool operator==(const TAppel&) const = default;
};

// The fixed answer lets a test tell which handler replied. Nothing locks Appels, so a test reads
// it once the worker has been joined.
class TGestionEnregistreuse : public TObjetInterfacable, public virtual IGestionMessageSimple {
    KT_CLASSE(TGestionEnregistreuse, TObjetInterfacable)
public:
    explicit TGestionEnregistreuse(int32_t AReponse)
        : TObjetInterfacable(true), Reponse(AReponse) {}

    // The thread is noted while the call runs, so the record tells where the box would have
    // appeared, not where the request came from.
    int32_t AfficherMessage(bool AAfficher, const String& ATexte, const String& ATitre,
                            TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons,
                            TControl* AControle, bool ALargeurAuto, bool AModal,
                            TypeMiseEnAttenteMessage AMiseEnAttente,
                            TypeOptionsMessageSimple AOptions) override {
        return Noter({AAfficher, ATexte, ATitre, -1, AGenre, ABoutons, AControle, ALargeurAuto,
                      AModal, AMiseEnAttente, AOptions, plateforme::EstThreadPrincipal()});
    }
    // This form receives no show flag, control or automatic width, so true, nullptr and false
    // stand in for them and the expected values must repeat those three.
    int32_t AfficherMessageAvecDelai(const String& ATexte, const String& ATitre, int32_t ADelai,
                                     TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons,
                                     bool AModal, TypeMiseEnAttenteMessage AMiseEnAttente,
                                     TypeOptionsMessageSimple AOptions) override {
        return Noter({true, ATexte, ATitre, ADelai, AGenre, ABoutons, nullptr, false, AModal,
                      AMiseEnAttente, AOptions, plateforme::EstThreadPrincipal()});
    }
    // Differs on purpose from the 0 expected of the stack itself, which shows that the stack does
    // not forward this question to its top handler.
    int32_t GetModeGestion() override { return 1; }

    int32_t Reponse;
    // Runs in the middle of a call, on the thread that serves it; an empty function is skipped. A
    // test makes it throw to play a box that fails.
    std::function<void()> Pendant;
    std::vector<TAppel> Appels;

private:
    // The call is stored before Pendant runs, so it stays in Appels even when Pendant throws and
    // no answer is returned.
    int32_t Noter(TAppel AAppel) {
        Appels.push_back(std::move(AAppel));
        if (Pendant) Pendant();
        return Reponse;
    }
};

KT_DEFINIR_CLASSE(TGestionEnregistreuse, TObjetInterfacable, IGestionMessageSimple)

class MessageSimple : public ::testing::Test {
protected:
    // GoogleTest also runs this after a failed ASSERT, so a broken test does not hand its handler
    // or its delay to the next one. The removal has to accept an identifier that is no longer
    // registered, since some tests remove it themselves or never add it.
    void TearDown() override {
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        I_MessageSimple::DefinirDelaiPriseEnCharge(delaiInitial_);
    }
    // A stack holding one recording handler, registered for the facade.
    TGestionEnregistreuse& Recenser(int32_t AReponse) {
        // Both local references end with this method, so the returned handler lives on through the
        // registered stack. It must not be used once the extension has been removed.
        Ref<IGestionMessageSimple> gestion(Creer<TGestionEnregistreuse>(AReponse));
        Ref<IPileGestionMessageSimple> pile(Creer<TPileGestionMessageSimple>(gestion.Get()));
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            pile.Get());
        // The interface is a virtual base, from which static_cast cannot go down to the class;
        // dynamic_cast is required.
        return *dynamic_cast<TGestionEnregistreuse*>(gestion.Get());
    }
    // Runs AAppel on a worker thread; the main thread pumps its calls until it ends.
    static int32_t DepuisUnAutreThread(std::function<int32_t()> AAppel, bool APomper = true) {
        std::atomic<bool> fini{false};
        int32_t reponse = -1;
        // An exception that left this lambda would end the process through std::terminate, so
        // AAppel has to catch what it expects.
        std::thread autre([&] {
            // The order matters: answer, flag, then wake-up. If the empty call were queued before
            // the flag was set, the pump could wake, still read false and wait for another round.
            // The answer itself needs no atomic, because it is read after join.
            reponse = AAppel();
            fini = true;
            TThread::Queue(nullptr, [] {}); // wakes the pump
        });
        // With APomper false the main thread goes straight to join and serves nothing, so the
        // worker must come back on its own or the test hangs.
        while (APomper && !fini)
            TThread::CheckSynchronize(1000);
        autre.join();
        return reponse;
    }

    // The setter hands back the delay it replaces, which TearDown restores. Being a member
    // initializer, this runs before every test body.
    uint32_t delaiInitial_ = I_MessageSimple::DefinirDelaiPriseEnCharge(5000);
};

TEST_F(MessageSimple, LesEnveloppesDonnentGenreBoutonsEtOptions) {
    using namespace I_MessageSimple;
    struct TCas {
        std::function<int32_t()> Appel;
        TAppel Attendu;
    };
    // Kinds, buttons and options are expected as plain numbers, so renumbering a constant fails
    // here. A confirmation must arrive as kind 1 with buttons 3, an information as kind 0 with
    // buttons 8, and the two plain messages as kind 3 with buttons 8.
    const TCas cas[] = {
        {[] { return MessageConfirmation(u"Supprimer ?", u"Titre"); },
         {true, u"Supprimer ?", u"Titre", -1, 1, 3, nullptr, false, true, 0, 0, true}},
        {[] { return MessageInformation(u"<b>Fait</b>", u"Titre", omsTexteHtml); },
         {true, u"<b>Fait</b>", u"Titre", -1, 0, 8, nullptr, false, true, 0, 1, true}},
        {[] { return MessageSansTitre(u"Texte"); },
         {true, u"Texte", u"", -1, 3, 8, nullptr, false, true, 0, 0, true}},
        {[] { return MessageAvecTitre(u"Texte", u"Titre"); },
         {true, u"Texte", u"Titre", -1, 3, 8, nullptr, false, true, 0, 0, true}},
        // The whole calls pass their arguments unchanged.
        {[] {
             // The control is a made-up address that is compared and never dereferenced. The other
             // values differ from those the short forms send, so an argument replaced by a default
             // would show.
             return AfficherMessageSimple(false, u"T", u"U", 4, 12,
                                          reinterpret_cast<TControl*>(0x10), true, false, 2, 1);
         },
         {false, u"T", u"U", -1, 4, 12, reinterpret_cast<TControl*>(0x10), true, false, 2, 1,
          true}},
        {[] { return MessageAvecDelai(u"T", u"U", 10000, 3, 8, true, 1, 1); },
         {true, u"T", u"U", 10000, 3, 8, nullptr, false, true, 1, 1, true}},
    };
    for (const TCas& c : cas) {
        // 42 is neither 6 nor 7, the answers given when nothing is shown, so getting it back
        // proves that the handler was asked.
        TGestionEnregistreuse& gestion = Recenser(42);
        EXPECT_EQ(42, c.Appel());
        ASSERT_EQ(1u, gestion.Appels.size());
        // The case number printed on failure comes from pointer subtraction, which needs c to stay
        // a reference into the array.
        EXPECT_TRUE(gestion.Appels[0] == c.Attendu) << &c - cas;
        // Each turn registers a new handler with an empty list; this also ends the life of
        // gestion, which is not touched afterwards.
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    }
}

TEST_F(MessageSimple, LaPileFaitRepondreLeDernierEmpile) {
    Ref<IGestionMessageSimple> premier(Creer<TGestionEnregistreuse>(1));
    Ref<IGestionMessageSimple> second(Creer<TGestionEnregistreuse>(2));
    Ref<IPileGestionMessageSimple> pile(Creer<TPileGestionMessageSimple>(premier.Get()));
    const auto afficher = [&] {
        return pile->AfficherMessage(true, u"T", u"U", 1, 3, nullptr, false, true, 0, 0);
    };
    const auto avecDelai = [&] {
        return pile->AfficherMessageAvecDelai(u"T", u"U", 10000, 3, 8, true, 0, 0);
    };
    EXPECT_EQ(0, pile->GetModeGestion());
    EXPECT_EQ(1, afficher());
    pile->Empiler(second.Get());
    EXPECT_EQ(2, afficher());
    EXPECT_EQ(2, avecDelai());
    pile->Depiler();
    EXPECT_EQ(1, afficher());
    pile->Empiler(nullptr); // a null top shows nothing: the question is not a Yes
    // A null top does not fall back to the handler below it: the question gets 7, while the
    // delayed form gets 0.
    EXPECT_EQ(7, afficher());
    EXPECT_EQ(0, avecDelai());
    // The first removal takes the null entry and the second takes premier, which leaves the stack
    // empty. An empty stack must answer like a null top.
    pile->Depiler();
    pile->Depiler();
    EXPECT_EQ(7, afficher());
    EXPECT_EQ(6, pile->AfficherMessage(true, u"T", u"U", 0, 8, nullptr, false, true, 0, 0));
    EXPECT_EQ(0, avecDelai());
    EXPECT_THROW(pile->Depiler(), EListError);
    // Two calls each: premier served the plain calls before and after second was on top, and
    // second served one plain and one delayed call. Those made on a null top or an empty stack
    // reached neither.
    EXPECT_EQ(2u, dynamic_cast<TGestionEnregistreuse*>(premier.Get())->Appels.size());
    EXPECT_EQ(2u, dynamic_cast<TGestionEnregistreuse*>(second.Get())->Appels.size());
}

// Without any handler nothing is shown: a question must not pass for a Yes.
TEST_F(MessageSimple, SansGestionnaireLesQuestionsRepondentNon) {
    using namespace I_MessageSimple;
    struct TCas {
        TypeMessageSimple Genre;
        TypeBoutonsMessageSimple Boutons;
        int32_t Reponse;
    };
    // 6 is given only to the two information kinds, and only when the buttons offer no choice.
    // Information with Yes and No gives 7, as do the other kinds listed, even with one button, and
    // the unknown kind 9.
    const TCas cas[] = {
        {tmsInformation, bmsValider, 6},
        {tmsInformationSimple, bmsValider, 6},
        {tmsInformation, 0, 6},
        {tmsInformation, bmsOui | bmsNon, 7},
        {tmsConfirmation, bmsOui | bmsNon, 7},
        {tmsConfirmation, bmsValider, 7},
        {tmsGeneral, bmsAnnuler | bmsValider, 7},
        {tmsFiche, bmsValider, 7},
        {9, bmsValider, 7},
    };
    for (const TCas& c : cas) {
        // The bare rule, the full call and the delayed call must agree for each row; here the
        // delayed call follows the rule too, unlike the 0 of a registered stack with nothing to
        // ask.
        EXPECT_EQ(c.Reponse, ReponseSansAffichage(c.Genre, c.Boutons));
        EXPECT_EQ(c.Reponse, AfficherMessageSimple(true, u"T", u"U", c.Genre, c.Boutons, nullptr,
                                                   false, true, 0, 0));
        EXPECT_EQ(c.Reponse, MessageAvecDelai(u"T", u"U", 10000, c.Genre, c.Boutons, true, 0, 0));
    }
    EXPECT_EQ(7, MessageConfirmation(u"Supprimer ?", u"Titre"));
    EXPECT_EQ(6, MessageSansTitre(u"Texte"));
}

TEST_F(MessageSimple, UnAutreThreadRecoitLaReponseDuThreadPrincipal) {
    TApplication* application = Creer<TApplication>(nullptr);
    // The deleter calls Free at the end of the scope, even after a failed ASSERT. An application
    // left alive could break the test that requires no main-thread wake-up.
    const std::unique_ptr<TApplication, void (*)(TApplication*)> liberer(
        application, [](TApplication* AApplication) { AApplication->Free(); });
    // 7 is also the answer to a question that is not shown, so the recorded call below is what
    // proves that the handler replied.
    TGestionEnregistreuse& gestion = Recenser(7);
    EXPECT_EQ(7, DepuisUnAutreThread([] {
                  return I_MessageSimple::MessageConfirmation(u"Supprimer ?", u"Titre");
              }));
    ASSERT_EQ(1u, gestion.Appels.size());
    EXPECT_TRUE(gestion.Appels[0].SurThreadPrincipal);
    EXPECT_EQ(1, gestion.Appels[0].Genre);
    // A failure of the box reaches the caller on its own thread.
    gestion.Pendant = [] { throw EListError(u"boîte"); };
    // A plain bool is enough: the worker writes it before it ends and the main thread reads it
    // after join.
    bool erreur = false;
    DepuisUnAutreThread([&] {
        try {
            I_MessageSimple::MessageSansTitre(u"Texte");
        } catch (const EListError&) {
            erreur = true;
        }
        return 0;
    });
    EXPECT_TRUE(erreur);
}

TEST_F(MessageSimple, SansBouclePrincipaleUnAutreThreadRecoitNon) {
    // Precondition of the whole test: without a wake-up installed, a worker has nobody to hand its
    // call to and must answer at once.
    ASSERT_FALSE(plateforme::ReveilThreadPrincipalInstalle());
    // The handler would say 6, so the 7 below cannot come from it. The plain message expects 6
    // either way, which is why the empty list is checked at the end.
    TGestionEnregistreuse& gestion = Recenser(6);
    EXPECT_EQ(
        7, DepuisUnAutreThread(
               [] { return I_MessageSimple::MessageConfirmation(u"Supprimer ?", u"T"); }, false));
    EXPECT_EQ(6,
              DepuisUnAutreThread([] { return I_MessageSimple::MessageSansTitre(u"T"); }, false));
    TThread::CheckSynchronize();
    EXPECT_TRUE(gestion.Appels.empty());
}

// The main thread waits for the worker without running its calls: the worker gives up.
TEST_F(MessageSimple, ThreadPrincipalBloqueUnAutreThreadRecoitNon) {
    TApplication* application = Creer<TApplication>(nullptr);
    const std::unique_ptr<TApplication, void (*)(TApplication*)> liberer(
        application, [](TApplication* AApplication) { AApplication->Free(); });
    TGestionEnregistreuse& gestion = Recenser(6);
    // The fixture's longer delay would make the worker wait for a main thread that is stuck in
    // join; zero makes it give up immediately.
    I_MessageSimple::DefinirDelaiPriseEnCharge(0);
    EXPECT_EQ(
        7, DepuisUnAutreThread(
               [] { return I_MessageSimple::MessageConfirmation(u"Supprimer ?", u"T"); }, false));
    // The call given up stays void when the main thread runs it later.
    TThread::CheckSynchronize();
    EXPECT_TRUE(gestion.Appels.empty());
}

TEST_F(MessageSimple, UnResultatSAfficheSurUneLigneAvecLeBoutonFermer) {
    TGestionEnregistreuse& gestion = Recenser(1);
    // The error carries a second error inside it, and both are expected on a single line: the
    // outer text, then the inner one in brackets after "Détail".
    Ref<IResultat> erreur(Creer<TErreur>(u"Échec"));
    erreur->AjouterResultat(Creer<TErreur>(u"disque plein"));
    Ref<IResultat> succes(Creer<TResultat>());
    Ref<IResultat> annulation(Creer<TErreurAnnulation>(u"Annulé"));
    // Of the last three arguments, the first hides a cancellation when true, the second ends up as
    // MiseEnAttente 1 and the third as LargeurAuto.
    EXPECT_EQ(1, AfficherResultat(erreur.Get(), u"Copie", true, false, true));
    EXPECT_EQ(1, AfficherResultat(succes.Get(), u"Copie", true, true, false));
    EXPECT_EQ(1, AfficherResultat(annulation.Get(), u"Copie", true, false, false)); // not shown
    EXPECT_EQ(0, AfficherResultat(nullptr, u"Copie", false, false, false));
    // Only the error and the success reached the handler. The hidden cancellation still returned 1
    // and the null result returned 0, both without a call.
    ASSERT_EQ(2u, gestion.Appels.size());
    const TAppel attendu{true,
                         u"Échec (Détail : disque plein)",
                         u"Copie",
                         -1,
                         tmsInformation,
                         bmsValider,
                         nullptr,
                         true,
                         true,
                         0,
                         0,
                         true};
    EXPECT_EQ(attendu, gestion.Appels[0]);
    EXPECT_EQ(tmsInformationSimple, gestion.Appels[1].Genre);
    EXPECT_EQ(1, gestion.Appels[1].MiseEnAttente);
    EXPECT_FALSE(gestion.Appels[1].LargeurAuto);
    EXPECT_EQ(1, AfficherResultat(annulation.Get(), u"Copie", false, false, false)); // shown
    // The same cancellation adds a third call once its hiding argument is false.
    EXPECT_EQ(3u, gestion.Appels.size());
}

} // namespace
