/*
 * Routes a failed assertion by the option of the thread it fails on: to the previous handler, to a
 * debugger breakpoint, or to a dialog. InstallerGestionAssertions saves the current handler and
 * puts GestionAssertion in its place; RetirerGestionAssertions undoes this. In dialog mode,
 * DemanderArret turns the developer's clicks into a code, and GestionAssertion then stops,
 * continues or records the address as ignored. One mutex guards the shared state, while the count
 * of open dialogs is atomic. Handlers, debugger callbacks and message boxes are called with the
 * mutex released, because they may come back into this code and the mutex is not recursive.
 */
#include "serialization/tracing/Debug_BreakPoint.h"

#include "foundation/containers/GenericsEnsemble.h"
#include "foundation/declarations/RoutinesPartagees.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Synchro.h"
#include "platform/system/Debogueur.h"
#include "platform/system/SectionVersion.h"
#include "platform/vcl/Dialogues.h"
#include "serialization/options/OptionsLibrairies.h"

#include <atomic>
#include <mutex>
#include <string>

namespace {

KT_CHAINE_RESSOURCE(RS_AssertionNonValide, u"Assertion non valide : ");
KT_CHAINE_RESSOURCE(RS_AucunMessageAssertion, u"(Aucun message)");
KT_CHAINE_RESSOURCE(RS_ConfirmationDesactivation,
                    u"Etes vous certains de vouloir désactiver cette assertion ?\r\n\r\n");
KT_CHAINE_RESSOURCE(RS_RetourEcranPrecedent,
                    u"(Cliquez sur \"Non\" pour revenir à l'écran précédent)");
KT_CHAINE_RESSOURCE(RS_OperationImpossible, u"Opération impossible");
KT_CHAINE_RESSOURCE(
    RS_AucunDebugger,
    u"Aucun débugger n'a été détecté.\r\nVeuiller attacher un debugger au processus "
    u"actuel.\r\n\r\n");

std::mutex gVerrou; // the state below
TGestionnaireAssertion gPrecedent = nullptr;
bool gInstalle = false;
TypeEnsemble<uint32_t> gIgnorees;
TypeNomsBoutons gNomsBoutons;
std::atomic<int32_t> gDialoguesOuverts{0};
Debug_BreakPoint::TDebogueur gDebogueur;

// Returns a copy, so that the callbacks run without the lock and a concurrent InstallerDebogueur
// cannot replace them in the middle of a call.
Debug_BreakPoint::TDebogueur Debogueur() {
    std::lock_guard<std::mutex> verrou(gVerrou);
    return gDebogueur;
}

bool DebogueurAttache() {
    auto d = Debogueur();
    return d.EstAttache ? d.EstAttache() : plateforme::DebogueurPresent();
}

void PointArret() {
    auto d = Debogueur();
    if (d.PointArret)
        d.PointArret();
    else
        RoutinesPartagees::PointArretDebogueur();
}

void SortieDebogueur(const String& ALigne) {
    auto d = Debogueur();
    if (d.Sortie)
        d.Sortie(ALigne);
    else
        plateforme::SortieDebogueur(ALigne);
}

// Counts every control character as blank along with the space, so tabs and line breaks are
// trimmed too; a no-break space is not.
bool EstBlanc(Char c) {
    return c <= u' ';
}

String Rogner(const String& ATexte) {
    size_t debut = 0, fin = ATexte.size();
    while (debut < fin && EstBlanc(ATexte[debut]))
        ++debut;
    while (fin > debut && EstBlanc(ATexte[fin - 1]))
        --fin;
    return ATexte.substr(debut, fin - debut);
}

String NomSansDossiers(const String& AChemin) {
    // Both separators are accepted, whatever the platform: "src/x\a.cpp" gives "a.cpp".
    const size_t separateur = AChemin.find_last_of(u"/\\");
    return separateur == String::npos ? AChemin : AChemin.substr(separateur + 1);
}

uint32_t Cle(void* AAdresse) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(AAdresse));
}

bool EstIgnoree(void* AAdresse) {
    std::lock_guard<std::mutex> verrou(gVerrou);
    return gIgnorees.Contient(Cle(AAdresse));
}

} // namespace

void TypeNomsBoutons::Clear() {
    for (String& nom : Nom)
        nom.clear();
}

Debug_BreakPoint::TDebogueur Debug_BreakPoint::InstallerDebogueur(TDebogueur ADebogueur) {
    std::lock_guard<std::mutex> verrou(gVerrou);
    return std::exchange(gDebogueur, std::move(ADebogueur));
}

void Debug_BreakPoint::InstallerGestionAssertions() {
    std::lock_guard<std::mutex> verrou(gVerrou);
    // Every call forgets the ignored assertions, even when the handler is already in place.
    gIgnorees.Vider();
    // A second installation must not go further: it would save GestionAssertion as its own
    // predecessor and lose the real one.
    if (gInstalle) return;
    gPrecedent = Assertions::GestionnaireCourant();
    Assertions::DefinirGestionnaire(&GestionAssertion);
    gInstalle = true;
}

void Debug_BreakPoint::RetirerGestionAssertions() {
    std::lock_guard<std::mutex> verrou(gVerrou);
    gIgnorees.Vider();
    if (!gInstalle) return;
    // Another handler installed since then stays.
    if (Assertions::GestionnaireCourant() == &GestionAssertion)
        Assertions::DefinirGestionnaire(gPrecedent);
    gPrecedent = nullptr;
    gInstalle = false;
}

void Debug_BreakPoint::GestionAssertion(const String& AMessage, const String& AFichier,
                                        int32_t ALigne, void* AAdresse) {
    const auto& options = OptionsLibrairiesCourantes.assertions;
    const TypeOptionAssert mode = plateforme::EstThreadPrincipal()
                                      ? options.OptionAssertThreadPrincipal
                                      : options.OptionAssertAutreThread;
    if (mode == cAssertStd) {
        TGestionnaireAssertion precedent;
        {
            // Only the read of the pointer is locked. The handler itself runs after the lock is
            // released, as it may fail an assertion of its own.
            std::lock_guard<std::mutex> verrou(gVerrou);
            precedent = gPrecedent;
        }
        // Without a usable predecessor the standard handler takes over; calling GestionAssertion
        // from here would recurse without end.
        if (precedent == nullptr || precedent == &GestionAssertion)
            precedent = &Assertions::GestionStandard;
        precedent(AMessage, AFichier, ALigne, AAdresse);
        return;
    }
    // In the remaining modes an assertion stops an attached debugger; with none attached,
    // execution simply continues.
    if (mode != cAssertDialogue) {
        if (DebogueurAttache()) PointArret();
        return;
    }
    // Tested before anything is output, so an ignored assertion leaves no line in the debugger
    // either.
    if (EstIgnoree(AAdresse)) return;
    const String ligne = IntToStr(ALigne);
    if (DebogueurAttache())
        SortieDebogueur(u"Assertion non valide " + AFichier + u"(" + ligne + u") :" + AMessage);
    const String lieu = NomSansDossiers(AFichier) + u" (ligne " + ligne + u")";
    String titre, corps;
    // The trimmed text serves only to detect a blank message; the message is shown as received.
    // For "x > 0" in "/src/a.cpp" at 12, the body is "a.cpp (ligne 12)", an empty line, then "x >
    // 0".
    if (!Rogner(AMessage).empty()) {
        titre = AMessage == RS_EchecAssertion ? AMessage : RS_AssertionNonValide + AMessage;
        corps = lieu + u"\r\n\r\n" + AMessage;
    } else {
        titre = RS_AssertionNonValide + lieu;
        corps = lieu + u"\r\n\r\n" + RS_AucunMessageAssertion;
    }
    const String confirmation =
        RS_ConfirmationDesactivation + AFichier + u"\r\n" + u"Ligne : " + ligne;
    switch (DemanderArret(titre, corps, confirmation)) {
    case 2: {
        std::lock_guard<std::mutex> verrou(gVerrou);
        gIgnorees.Ajouter(Cle(AAdresse));
        break;
    }
    case 1:
        // The debugger is looked for again, since it may have detached after DemanderArret checked
        // it.
        if (DebogueurAttache()) PointArret();
        break;
    default:
        break;
    }
}

int32_t Debug_BreakPoint::DemanderArret(const String& ATitre, const String& ATexte,
                                        const String& AConfirmation) {
    // The other threads are not frozen while the box is open: suspending threads that may
    // hold the allocator's or the logger's lock would deadlock the dialog itself, and
    // Linux offers no safe way to do it from inside the process.
    ++gDialoguesOuverts;
    {
        std::lock_guard<std::mutex> verrou(gVerrou);
        gNomsBoutons[IdBoutonYes] = u"Arrêter (INT3)";
        gNomsBoutons[IdBoutonNo] = u"Continuer";
        gNomsBoutons[IdBoutonCancel] = u"Tjs ignorer";
    }
    // The destructor undoes the count on every way out, exceptions included. With a nested dialog
    // the count goes 1, 2, 1 and the captions stay; they are cleared when it reaches 0.
    struct TFin {
        ~TFin() {
            // A nested dialog keeps the names for the one it returns to.
            if (--gDialoguesOuverts == 0) {
                std::lock_guard<std::mutex> verrou(gVerrou);
                gNomsBoutons.Clear();
            }
        }
    } fin;
    for (;;) {
        const int32_t choix =
            MessageDlg(ATitre, ATexte, mtError, TMsgDlgButtons{mbYes, mbNo, mbCancel});
        // Ignoring needs a confirmation; any answer but Yes goes back to the first box.
        if (choix == mrCancel) {
            if (MessageDlg(u"Confirmation",
                           AConfirmation + u"\r\n" + u"\r\n" + RS_RetourEcranPrecedent,
                           mtConfirmation, TMsgDlgButtons{mbYes, mbNo}) == mrYes)
                return 2;
            continue;
        }
        if (choix == mrYes) {
            if (DebogueurAttache()) return 1;
            // The path and process number tell the developer what to attach to. The loop then
            // shows the box again, so that a second click can stop in the debugger.
            MessageDlg(RS_OperationImpossible,
                       RS_AucunDebugger + plateforme::CheminExecutable() + u" (" +
                           IntToStr(plateforme::GetCurrentProcessId()) + u")",
                       mtError, TMsgDlgButtons{mbOK});
            continue;
        }
        // "Continuer", and a box nobody can answer.
        return 0;
    }
}

TypeNomsBoutons Debug_BreakPoint::NomsBoutonsDialogue() {
    std::lock_guard<std::mutex> verrou(gVerrou);
    return gNomsBoutons;
}

int32_t Debug_BreakPoint::NombreDialoguesOuverts() {
    return gDialoguesOuverts.load();
}

// The handler stays installed: an assertion ignored until now would ask again after this call.
void Debug_BreakPoint::Finaliser() {
    std::lock_guard<std::mutex> verrou(gVerrou);
    gIgnorees = TypeEnsemble<uint32_t>();
}
