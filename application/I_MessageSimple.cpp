/*
 * Carries each message call to the main thread, hands it to the stack of handlers found in the
 * extension registry, and brings the answer back to the caller. The facade functions go through
 * ParLaPile, then SurThreadPrincipal, then the top handler of TPileGestionMessageSimple. A call
 * from another thread shares a TAppelPrincipal with the main thread, which settles under one lock
 * whether the call is run or given up. Where no box can be shown, the fallback comes from the kind
 * and the buttons, and a trace line tells why.
 */
#include "application/I_MessageSimple.h"

#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/tracing/TraceSimple.h"
#include "platform/rtl/Synchro.h"
#include "platform/rtl/Thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

KT_DEFINIR_CLASSE(TPileGestionMessageSimple, TObjetInterfacable, IGestionMessageSimple,
                  IPileGestionMessageSimple)

namespace {

// The modal results Yes and No, the two answers ReponseSansAffichage chooses between.
constexpr int32_t ReponseOui = 6;
constexpr int32_t ReponseNon = 7;
const char16_t* const NomTrace = u"MessageSimple";

// In milliseconds, so 5 seconds unless DefinirDelaiPriseEnCharge changes it. Atomic because
// waiting threads read it while another may set it.
std::atomic<uint32_t> delaiPriseEnCharge{5000};

// The trace list belongs to the main thread: from elsewhere the line goes through its queue.
void Tracer(const String& ATexte) {
    if (plateforme::EstThreadPrincipal()) {
        TTraceSimple::Tracer(NomTrace, ATexte, 1);
        return;
    }
    // The text is captured by copy, since the line may be written after this function has
    // returned.
    TThread::Queue(nullptr, [ATexte] { TTraceSimple::Tracer(NomTrace, ATexte, 1); });
}

// Gives AReponse back unchanged, so that a caller can trace the reason and return the fallback in
// one expression. May run on any thread, as Tracer sorts that out.
int32_t NonAffiche(const String& ARaison, const String& ATitre, int32_t AReponse) {
    Tracer(u"Message « " + ATitre + u" » non affiché (" + ARaison + u"), réponse " +
           IntToStr(AReponse) + u".");
    return AReponse;
}

// One call carried to the main thread. The worker may give up only while the call has not
// been taken up; once the main thread runs it, the worker waits for its end.
struct TAppelPrincipal {
    // Attente leads either to EnCours then Fini, or to Abandonne. Both ways out of Attente are
    // taken under Verrou, so the call cannot be both run and given up.
    enum class TEtat { Attente, EnCours, Fini, Abandonne };
    std::mutex Verrou;
    std::condition_variable Condition;
    TEtat Etat = TEtat::Attente;
    int32_t Reponse = 0;
    std::exception_ptr Erreur;

    // Claims the call for the main thread; False when the worker has already given up, and the
    // function must then not run. The notification ends the worker's timed wait and moves it on to
    // the unlimited one.
    bool Prendre() {
        std::lock_guard<std::mutex> verrou(Verrou);
        if (Etat != TEtat::Attente) return false;
        Etat = TEtat::EnCours;
        Condition.notify_all();
        return true;
    }
    // The answer and the error are stored before Etat becomes Fini, all under the lock, so a
    // worker that sees Fini sees both.
    void Finir(int32_t AReponse, std::exception_ptr AErreur) {
        std::lock_guard<std::mutex> verrou(Verrou);
        Reponse = AReponse;
        Erreur = AErreur;
        Etat = TEtat::Fini;
        Condition.notify_all();
    }
    // False when the main thread did not take the call up in time (the call is then void).
    bool Attendre(uint32_t ADelaiMs) {
        std::unique_lock<std::mutex> verrou(Verrou);
        // The predicate is tested once more when the delay runs out: a call taken up at the last
        // moment is waited for, not dropped.
        if (!Condition.wait_for(verrou, std::chrono::milliseconds(ADelaiMs),
                                [this] { return Etat != TEtat::Attente; })) {
            // The lock is still held here, so Prendre cannot slip in between the timeout and this
            // mark.
            Etat = TEtat::Abandonne;
            return false;
        }
        // No time limit: the box is now open, or about to be, and the user may take as long as
        // needed.
        Condition.wait(verrou, [this] { return Etat == TEtat::Fini; });
        return true;
    }
};

// Runs on the main thread. Whatever AFonction raises is caught and kept, because a missing Finir
// would leave the worker waiting forever, and the exception belongs to the caller's thread.
void Executer(TAppelPrincipal& AAppel, const std::function<int32_t()>& AFonction) {
    if (!AAppel.Prendre()) return;
    int32_t reponse = 0;
    std::exception_ptr erreur;
    try {
        reponse = AFonction();
    } catch (...) {
        erreur = std::current_exception();
    }
    AAppel.Finir(reponse, erreur);
}

// AFonction on the main thread, the caller waiting for its answer; ARepli when no loop can
// run it.
int32_t SurThreadPrincipal(std::function<int32_t()> AFonction, const String& ATitre,
                           int32_t ARepli) {
    // Run directly: queued, the call would wait for the very thread that is blocked waiting for
    // it. An exception then reaches the caller as it is.
    if (plateforme::EstThreadPrincipal()) return AFonction();
    // With nothing to wake the main thread the queue may never be served, so the fallback is given
    // at once instead of after the whole delay.
    if (!plateforme::ReveilThreadPrincipalInstalle())
        return NonAffiche(u"aucune boucle principale", ATitre, ARepli);
    // Shared by the worker and the queued closure: after a timeout the worker leaves while the
    // closure is still queued, and it must still find the state to learn that the call is void.
    auto appel = std::make_shared<TAppelPrincipal>();
    TThread::Queue(nullptr, [appel, AFonction] { Executer(*appel, AFonction); });
    if (!appel->Attendre(delaiPriseEnCharge.load()))
        return NonAffiche(u"thread principal occupé", ATitre, ARepli);
    // Read without the lock: Etat is Fini, and nothing writes these fields after that. The
    // exception raised on the main thread goes on in the calling thread.
    if (appel->Erreur) std::rethrow_exception(appel->Erreur);
    return appel->Reponse;
}

Ref<IPileGestionMessageSimple> Pile() {
    return TSingletonDictionnaireExtensions::Get<IPileGestionMessageSimple>(true);
}

// The call made on the main thread to the registered stack of handlers; ARepli without one.
int32_t ParLaPile(const String& ATitre, int32_t ARepli,
                  std::function<int32_t(IPileGestionMessageSimple*)> AAppel) {
    // ARepli serves twice: inside, when no stack is registered, and outside, when the main thread
    // cannot take the call. The stack is looked up inside the closure, hence on the main thread,
    // and the captures are copies because the closure may outlive the caller's strings.
    return SurThreadPrincipal(
        [=]() -> int32_t {
            Ref<IPileGestionMessageSimple> pile = Pile();
            if (!pile) return NonAffiche(u"aucun gestionnaire", ATitre, ARepli);
            return AAppel(pile.Get());
        },
        ATitre, ARepli);
}

} // namespace

// --- TPileGestionMessageSimple ----------------------------------------------------------

TPileGestionMessageSimple::TPileGestionMessageSimple(IGestionMessageSimple* AGestion)
    : TObjetInterfacable(true) {
    if (AGestion) Empiler(AGestion);
}

// Null for an empty stack as well as for a null entry on top; callers treat both alike. The
// reference stays with FPile.
IGestionMessageSimple* TPileGestionMessageSimple::Sommet() const {
    return FPile.empty() ? nullptr : FPile.back().Get();
}

int32_t TPileGestionMessageSimple::AfficherMessage(
    bool AAfficher, const String& ATexte, const String& ATitre, TypeMessageSimple AGenre,
    TypeBoutonsMessageSimple ABoutons, TControl* AControle, bool AAjusterLargeur, bool AModal,
    TypeMiseEnAttenteMessage AMiseEnAttente, TypeOptionsMessageSimple AOptions) {
    IGestionMessageSimple* sommet = Sommet();
    // Nothing shown: a question must not pass for a Yes.
    if (!sommet)
        return NonAffiche(u"pile vide", ATitre,
                          I_MessageSimple::ReponseSansAffichage(AGenre, ABoutons));
    return sommet->AfficherMessage(AAfficher, ATexte, ATitre, AGenre, ABoutons, AControle,
                                   AAjusterLargeur, AModal, AMiseEnAttente, AOptions);
}

// Unlike AfficherMessage, an absent handler leaves no trace line here and does not go through
// ReponseSansAffichage.
int32_t TPileGestionMessageSimple::AfficherMessageAvecDelai(
    const String& ATexte, const String& ATitre, int32_t ADelai, TypeMessageSimple AGenre,
    TypeBoutonsMessageSimple ABoutons, bool AModal, TypeMiseEnAttenteMessage AMiseEnAttente,
    TypeOptionsMessageSimple AOptions) {
    IGestionMessageSimple* sommet = Sommet();
    if (!sommet) return 0;
    return sommet->AfficherMessageAvecDelai(ATexte, ATitre, ADelai, AGenre, ABoutons, AModal,
                                            AMiseEnAttente, AOptions);
}

// A null handler is stored too: it hides those below it until Depiler removes it.
void TPileGestionMessageSimple::Empiler(IGestionMessageSimple* AGestion) {
    FPile.emplace_back(AGestion);
}

void TPileGestionMessageSimple::Depiler() {
    if (FPile.empty()) throw EListError(u"La pile des gestionnaires de messages est vide.");
    FPile.pop_back();
}

// --- Facade -------------------------------------------------------------------------------

namespace I_MessageSimple {

// A plain information with at most one choice is no question; the rest is. The test on choix
// clears its lowest bit: Close alone is 8, and 8 & 7 = 0, one button; Cancel with Close is 12, and
// 12 & 11 = 8, so several. An empty set also gives 0. Bits outside the mask do not count as
// buttons.
bool EstUneQuestion(TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons) {
    const bool information = AGenre == tmsInformation || AGenre == tmsInformationSimple;
    const TypeBoutonsMessageSimple choix =
        ABoutons & (bmsOui | bmsNon | bmsAnnuler | bmsValider | bmsReessayer | bmsOuiPourTous |
                    bmsNonPourTous);
    const bool unSeulBouton = (choix & (choix - 1)) == 0;
    return !(information && unSeulBouton);
}

int32_t ReponseSansAffichage(TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons) {
    return EstUneQuestion(AGenre, ABoutons) ? ReponseNon : ReponseOui;
}

// The fallback is worked out before the call leaves the thread, so it is ready even if the main
// thread never answers. AAfficher False does not shorten the way: the handler still gives the
// answer.
int32_t AfficherMessageSimple(bool AAfficher, const String& ATexte, const String& ATitre,
                              TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons,
                              TControl* AControle, bool AAjusterLargeur, bool AModal,
                              TypeMiseEnAttenteMessage AMiseEnAttente,
                              TypeOptionsMessageSimple AOptions) {
    return ParLaPile(
        ATitre, ReponseSansAffichage(AGenre, ABoutons), [=](IPileGestionMessageSimple* APile) {
            return APile->AfficherMessage(AAfficher, ATexte, ATitre, AGenre, ABoutons, AControle,
                                          AAjusterLargeur, AModal, AMiseEnAttente, AOptions);
        });
}

int32_t MessageAvecDelai(const String& ATexte, const String& ATitre, int32_t ADelai,
                         TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons, bool AModal,
                         TypeMiseEnAttenteMessage AMiseEnAttente,
                         TypeOptionsMessageSimple AOptions) {
    return ParLaPile(
        ATitre, ReponseSansAffichage(AGenre, ABoutons), [=](IPileGestionMessageSimple* APile) {
            return APile->AfficherMessageAvecDelai(ATexte, ATitre, ADelai, AGenre, ABoutons, AModal,
                                                   AMiseEnAttente, AOptions);
        });
}

namespace {

// The settings shared by the short forms: shown, no control, no width adjustment, modal, and the
// box's own choice about the pending queue.
int32_t Boite(const String& ATexte, const String& ATitre, TypeMessageSimple AGenre,
              TypeBoutonsMessageSimple ABoutons, TypeOptionsMessageSimple AOptions) {
    return AfficherMessageSimple(true, ATexte, ATitre, AGenre, ABoutons, nullptr, false, true, 0,
                                 AOptions);
}

} // namespace

// The confirmation kind is a question whatever its buttons, so the fallback is No.
int32_t MessageConfirmation(const String& ATexte, const String& ATitre,
                            TypeOptionsMessageSimple AOptions) {
    return Boite(ATexte, ATitre, tmsConfirmation, bmsOui | bmsNon, AOptions);
}

// One button and an information kind: when the box cannot be shown, the fallback is 6.
int32_t MessageInformation(const String& ATexte, const String& ATitre,
                           TypeOptionsMessageSimple AOptions) {
    return Boite(ATexte, ATitre, tmsInformation, bmsValider, AOptions);
}

int32_t MessageSansTitre(const String& ATexte, TypeOptionsMessageSimple AOptions) {
    return Boite(ATexte, String(), tmsInformationSimple, bmsValider, AOptions);
}

int32_t MessageAvecTitre(const String& ATexte, const String& ATitre,
                         TypeOptionsMessageSimple AOptions) {
    return Boite(ATexte, ATitre, tmsInformationSimple, bmsValider, AOptions);
}

// Sets the delay and reads the former one in a single step, so a caller can restore it later. A
// call already waiting keeps the delay it started with.
uint32_t DefinirDelaiPriseEnCharge(uint32_t AMillisecondes) {
    return delaiPriseEnCharge.exchange(AMillisecondes);
}

} // namespace I_MessageSimple
