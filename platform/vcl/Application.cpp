#include "platform/vcl/Application.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Modules.h"
#include "platform/rtl/Thread.h"
#include "platform/system/ProcessusCourant.h"
#include "platform/vcl/Dialogues.h"
#include "platform/vcl/EnvironnementControles.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

KT_DEFINIR_CLASSE(TApplication, TComponent)
KT_DEFINIR_CLASSE(TApplicationEvents, TComponent)

// The class library's own process-wide variable: the application object.
TApplication* Application = nullptr;

namespace {

// The Qt application this unit made: process-wide, as Qt's own is.
QApplication* gApplicationQt = nullptr;

// What ends the process when the platform cannot start; Qt's abort while not given.
bool gEchecAffichageDefini = false;
String gMessageEchecAffichage;
int32_t gCodeEchecAffichage = 1;
QtMessageHandler gGestionnairePrecedent = nullptr;

bool VariableDefinie(const char* ANom) {
    const char* valeur = std::getenv(ANom);
    return valeur != nullptr && *valeur != '\0';
}

// Qt reports a platform that cannot start by a fatal message, then aborts: the process ends
// here first, with the program's own message and code.
void GestionnaireCreation(QtMsgType AType, const QMessageLogContext& AContexte,
                          const QString& AMessage) {
    if (AType == QtFatalMsg) {
        plateforme::EcrireLigneSortieErreur(gMessageEchecAffichage);
        std::_Exit(gCodeEchecAffichage);
    }
    if (gGestionnairePrecedent) gGestionnairePrecedent(AType, AContexte, AMessage);
}

} // namespace

namespace plateforme {

bool AffichagePossible() {
    return QCoreApplication::instance() != nullptr || VariableDefinie("QT_QPA_PLATFORM") ||
           VariableDefinie("DISPLAY") || VariableDefinie("WAYLAND_DISPLAY");
}

void DefinirEchecAffichage(const String& AMessage, int32_t ACode) {
    gMessageEchecAffichage = AMessage;
    gCodeEchecAffichage = ACode;
    gEchecAffichageDefini = true;
}

void CreerApplicationQt() {
    if (QCoreApplication::instance()) return;
    // Qt keeps the references: both live as long as the process.
    static int argc = 1;
    static char nom[] = "vellary";
    static char* argv[] = {nom, nullptr};
    if (gEchecAffichageDefini) {
        gGestionnairePrecedent = qInstallMessageHandler(&GestionnaireCreation);
        gApplicationQt = new QApplication(argc, argv);
        qInstallMessageHandler(std::exchange(gGestionnairePrecedent, nullptr));
    } else {
        gApplicationQt = new QApplication(argc, argv);
    }
    // The controls' environment watches the new application's events.
    EnvironnementControles().ApplicationQtCreee();
}

void DetruireApplicationQt() {
    delete std::exchange(gApplicationQt, nullptr);
}

void PosterAppelThreadPrincipal(std::function<void()> AAppel) {
    TThread::Queue(nullptr, std::move(AAppel));
}

} // namespace plateforme

// --- TApplication ------------------------------------------------------------------------

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
    plateforme::CreerApplicationQt();
    FHandle = plateforme::RecenserFenetre([this](TMessage& AMessage) { WndProc(AMessage); });
    if (!Application) Application = this;
    // The screen comes with the first application, as the class library's does with its unit.
    plateforme::EnvironnementControles().ApplicationCreee(this);
    // The dispatcher's wake-up is thread-safe and, given before the loop sleeps, keeps it
    // from sleeping: no post is missed.
    plateforme::DefinirReveilFileMessages([repartiteur = QAbstractEventDispatcher::instance()] {
        if (repartiteur) repartiteur->wakeUp();
    });
    plateforme::DefinirReveilThreadPrincipal(
        [fenetre = FHandle](TObject*) { PostMessage(fenetre, WM_NULL, 0, 0); });
}

TApplication::~TApplication() {
    DestroyComponents();
    plateforme::EnvironnementControles().ApplicationDetruite(this);
    plateforme::DefinirReveilThreadPrincipal(nullptr);
    plateforme::DefinirReveilFileMessages(nullptr);
    plateforme::RetirerFenetre(FHandle);
    // What was left for this application (a quit message among them) goes with it.
    plateforme::ViderFileMessages();
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
    FInitialise = true;
    plateforme::ExecuterInitialisationApplication();
}

void TApplication::Run(const TConditionBoucle& ACondition) {
    while (!FTerminate) {
        try {
            HandleMessage(ACondition);
        } catch (...) {
            HandleException(this);
        }
    }
}

void TApplication::Terminate() {
    PostQuitMessage(0);
}

void TApplication::ProcessMessages() {
    TMsg message;
    while (ProcessMessage(message)) {
    }
}

void TApplication::HandleMessage(const TConditionBoucle& ACondition) {
    TMsg message;
    if (!ProcessMessage(message)) Idle(ACondition);
}

void TApplication::PomperQt() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool TApplication::ProcessMessage(TMsg& AMessage) {
    PomperQt();
    if (!plateforme::ExtraireMessage(AMessage)) return false;
    if (AMessage.message == WM_QUIT) {
        std::function<void()> crochet = std::exchange(CrochetMessageQuitter, nullptr);
        try {
            if (crochet) crochet();
        } catch (...) {
            FTerminate = true;
            throw;
        }
        FTerminate = true;
        return true;
    }
    // The formats are read again as the message is taken, so that the message hook
    // already sees the new regional settings and may adjust them.
    if (AMessage.message == WM_SETTINGCHANGE) FormatSettings = TFormatSettings::FrancaisFrance();
    bool traite = false;
    DoMessage(AMessage, traite);
    if (!traite) DispatchMessage(AMessage);
    return true;
}

void TApplication::DoMessage(TMsg& AMessage, bool& ATraite) {
    if (OnMessage) OnMessage(AMessage, ATraite);
    // Copied: a handler may free a component.
    const std::vector<TApplicationEvents*> evenements = FEvenements;
    for (TApplicationEvents* e : evenements) {
        if (ATraite) return;
        if (std::find(FEvenements.begin(), FEvenements.end(), e) == FEvenements.end()) continue;
        if (e->OnMessage) e->OnMessage(AMessage, ATraite);
    }
}

void TApplication::DoIdle(bool& ADone) {
    if (OnIdle) OnIdle(this, ADone);
    const std::vector<TApplicationEvents*> evenements = FEvenements;
    for (TApplicationEvents* e : evenements) {
        if (std::find(FEvenements.begin(), FEvenements.end(), e) == FEvenements.end()) continue;
        if (e->OnIdle) e->OnIdle(this, ADone);
    }
}

void TApplication::Idle(const TConditionBoucle& ACondition) {
    bool done = true;
    try {
        DoIdle(done);
    } catch (...) {
        HandleException(this);
    }
    ExecuterAppelsEnAttente();
    try {
        if (ACondition && ACondition(FTerminate, true)) done = false;
    } catch (...) {
        HandleException(this);
    }
    if (done) WaitMessage();
}

void TApplication::ExecuterAppelsEnAttente() {
    // A call that raises leaves the later ones queued: they run in the next round.
    for (;;) {
        try {
            TThread::CheckSynchronize();
            return;
        } catch (...) {
            HandleException(this);
        }
    }
}

void TApplication::WaitMessage() {
    if (!plateforme::FileMessagesVide() || !QCoreApplication::instance()) return;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

KT_DEFINIR_MESSAGES(TApplication, KT_MESSAGE(WM_NULL, WMNull),
                    KT_MESSAGE(WM_ENDSESSION, WMEndSession))

void TApplication::WndProc(TMessage& AMessage) {
    if (const TGestionnaireMessage gestionnaire =
            plateforme::ChercherGestionnaireMessage(ClassType(), AMessage.Msg))
        gestionnaire(this, AMessage);
}

void TApplication::WMNull(TMessage&) {
    ExecuterAppelsEnAttente();
}

void TApplication::WMEndSession(TMessage& AMessage) {
    // The session ends: the loop stops at once.
    if (AMessage.WParam != 0) FTerminate = true;
}

void TApplication::DefinirFormePrincipale(TForm* AForm, TComponent* AComposant) {
    if (FMainFormComposant && FMainFormComposant != AComposant)
        FMainFormComposant->RemoveFreeNotification(this);
    FMainForm = AForm;
    FMainFormComposant = AComposant;
    if (AComposant) AComposant->FreeNotification(this);
}

void TApplication::Notification(TComponent* AComponent, TOperation AOperation) {
    TComponent::Notification(AComponent, AOperation);
    if (AOperation == opRemove && AComponent == FMainFormComposant) {
        FMainForm = nullptr;
        FMainFormComposant = nullptr;
    }
}

void TApplication::SetHint(const String& AValue) {
    if (FHint == AValue) return;
    FHint = AValue;
    if (OnHint) OnHint(this);
}

void TApplication::CancelHint() {
    plateforme::EnvironnementControles().Bulles().AnnulerBulle();
}

void TApplication::HandleException(TObject* Sender) {
    const std::exception_ptr erreur = std::current_exception();
    if (!erreur) return;
    try {
        std::rethrow_exception(erreur);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        if (OnException)
            OnException(Sender, e);
        else
            ShowException(e);
    } catch (...) {
        // Not one of the run time's exceptions: nothing to show, and the loop must go on.
    }
}

void TApplication::ShowException(const Exception& E) {
    MessageDlg(String(), E.Message, mtError, TMsgDlgButtons{mbOK});
}

// --- TApplicationEvents ------------------------------------------------------------------

TApplicationEvents::TApplicationEvents(TComponent* AOwner) : TComponent(AOwner) {
    if (Application) Application->FEvenements.push_back(this);
}

TApplicationEvents::~TApplicationEvents() {
    if (Application) std::erase(Application->FEvenements, this);
}

// --- task windows ------------------------------------------------------------------------

namespace {
using TListeFenetres = std::vector<QPointer<QWidget>>;
}

void* DisableTaskWindows() {
    auto* liste = new TListeFenetres;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        for (QWidget* fenetre : QApplication::topLevelWidgets()) {
            if (!fenetre->isVisible() || !fenetre->isEnabled()) continue;
            fenetre->setEnabled(false);
            liste->emplace_back(fenetre);
        }
    }
    return liste;
}

void EnableTaskWindows(void* AListe) {
    auto* liste = static_cast<TListeFenetres*>(AListe);
    if (!liste) return;
    for (const QPointer<QWidget>& fenetre : *liste)
        if (fenetre) fenetre->setEnabled(true);
    delete liste;
}
