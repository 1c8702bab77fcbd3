#pragma once
// The class library's application object: the main thread's message loop with its idle
// step, message hook and one-shot quit hook, over the Qt application of the process.
// Windows, forms and the screen join this module as they are needed.

#include "platform/vcl/Composants.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/RepartitionMessages.h"

#include <cstddef>
#include <functional>
#include <vector>

class Exception;

using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TMessageEvent = std::function<void(TMsg& Msg, bool& Handled)>;
using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;
// Evaluated by the idle step before the loop sleeps, with (terminated, idle); true keeps
// the loop from sleeping.
using TConditionBoucle = std::function<bool(bool ATermine, bool AInactif)>;

class TApplicationEvents;
class TForm;
struct THintInfo;

// The application's hint handler: may change the text, forbid the hint or change its
// information (the hints' unit defines THintInfo).
using TShowHintEvent = std::function<void(String& HintStr, bool& CanShow, THintInfo& HintInfo)>;

// The hint settings, in milliseconds of the class library's clock: whether hints show, the
// pause before a hint shows, the shorter one when the mouse moves to another control while a
// hint is shown, and how long a hint stays. The application's; the hints take these
// defaults without an application object.
struct TReglagesBulles {
    bool ShowHint = true;
    int32_t HintPause = 500;
    int32_t HintShortPause = 50;
    int32_t HintHidePause = 2500;
    TColor HintColor = clInfoBk;
};

class TApplication : public TComponent, public TReglagesBulles {
    KT_CLASSE(TApplication, TComponent)
    KT_TABLE_MESSAGES(TApplication)
public:
    // Creates the process's Qt application when there is none; the first one made becomes
    // the global Application. Messages of the main thread wake the loop; so does the run
    // time's wake-main-thread handler, which posts WM_NULL to the application's window.
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    // Runs the application-initialisation step of every initialised module, in their order.
    void Initialize();
    // HandleMessage until the quit message was taken; exceptions are handled and the loop
    // goes on.
    void Run(const TConditionBoucle& ACondition = {});
    // Posts the quit message: Terminated once the loop takes it.
    void Terminate();
    bool Terminated() const { return FTerminate; }
    // Takes every queued message (and Qt's pending events) without idling.
    void ProcessMessages();
    // One message; with the queue empty, the idle step: OnIdle (Done true unless a
    // handler clears it), the calls queued for the main thread, the condition; then,
    // when Done holds and the condition did not ask otherwise, sleeps until something
    // arrives.
    void HandleMessage(const TConditionBoucle& ACondition = {});
    // Inside a catch block: EAbort is silent, an Exception goes to OnException or is shown.
    void HandleException(TObject* Sender);
    void ShowException(const Exception& E);

    HWND Handle() const { return FHandle; }
    bool Initialise() const { return FInitialise; }

    // The modal windows open: each modal loop brackets itself with these two, so that work
    // that must not run under a modal window can tell.
    void ModalStarted() { ++FModalLevel; }
    void ModalFinished() {
        if (FModalLevel > 0) --FModalLevel;
    }
    int32_t ModalLevel() const { return FModalLevel; }

    TIdleEvent OnIdle;
    TMessageEvent OnMessage;
    TExceptionEvent OnException;
    // Called once when the loop takes the quit message; cleared before the call.
    std::function<void()> CrochetMessageQuitter;
    bool MainFormOnTaskBar = false;
    bool SingleBufferingInRemoteSessions = true;

    // The main form: the first TForm made by CreateForm, or the one given; null once it is
    // freed. Closing it ends the application (the forms' unit calls Terminate).
    TForm* MainForm() const { return FMainForm; }
    template <class T>
    void DefinirFormePrincipale(T* AForm) {
        DefinirFormePrincipale(static_cast<TForm*>(AForm), static_cast<TComponent*>(AForm));
    }
    void DefinirFormePrincipale(std::nullptr_t) { DefinirFormePrincipale(nullptr, nullptr); }
    // Makes a form owned by the application; the first TForm becomes the main form.
    template <class T>
    void CreateForm(T*& AReference) {
        AReference = new T(this);
        if (!FMainForm) DefinirFormePrincipale(AReference);
    }

    // The hint of the control under the mouse, as the hint code sets it; OnHint fires when
    // it changes.
    const String& Hint() const { return FHint; }
    void SetHint(const String& AValue);
    TNotifyEvent OnHint;
    TShowHintEvent OnShowHint;
    // Hides the hint shown and restarts the pause (the controls' environment does the work).
    void CancelHint();

private:
    friend class TApplicationEvents;

    bool ProcessMessage(TMsg& AMessage);
    void Idle(const TConditionBoucle& ACondition);
    void WaitMessage();
    void ExecuterAppelsEnAttente();
    void PomperQt();
    void WndProc(TMessage& AMessage);
    void WMNull(TMessage& AMessage);
    void WMEndSession(TMessage& AMessage);
    void DoIdle(bool& ADone);
    void DoMessage(TMsg& AMessage, bool& ATraite);

    void Notification(TComponent* AComponent, TOperation AOperation) override;
    // The same object twice: the conversions are made where TForm is complete.
    void DefinirFormePrincipale(TForm* AForm, TComponent* AComposant);

    HWND FHandle = nullptr;
    TForm* FMainForm = nullptr;
    TComponent* FMainFormComposant = nullptr;
    String FHint;
    bool FTerminate = false;
    bool FInitialise = false;
    int32_t FModalLevel = 0;
    std::vector<TApplicationEvents*> FEvenements;
};

// Null until an application object exists (the modes without windows have none).
extern TApplication* Application;

namespace plateforme {
// Runs AAction from inside Qt's dispatch (a signal, an event filter): nothing may cross Qt,
// so an exception goes to the application's handling, as the message loop's would.
template <class F>
void SansExceptionVersQt(TObject* ASender, F&& AAction) {
    try {
        AAction();
    } catch (...) {
        if (Application) Application->HandleException(ASender);
    }
}
} // namespace plateforme

// The application's events, each component getting them after the application's own
// handlers, in creation order; a message handled by one goes no further.
class TApplicationEvents : public TComponent {
    KT_CLASSE(TApplicationEvents, TComponent)
public:
    explicit TApplicationEvents(TComponent* AOwner);
    ~TApplicationEvents() override;

    TIdleEvent OnIdle;
    TMessageEvent OnMessage;
};

// Disables the visible and enabled top-level windows of the main thread and gives their
// list, for EnableTaskWindows.
void* DisableTaskWindows();
void EnableTaskWindows(void* AListe);

namespace plateforme {

// Runs the call on the main thread from its message loop; from any thread.
void PosterAppelThreadPrincipal(std::function<void()> AAppel);

// The process's Qt application (offscreen when QT_QPA_PLATFORM says so): created on the
// main thread when there is none; destroyed at the end by the one who created it.
void CreerApplicationQt();
void DetruireApplicationQt();

// Whether the Qt application to come has a display to look for: it exists already, a
// platform is chosen (QT_QPA_PLATFORM) or a display is named (DISPLAY, WAYLAND_DISPLAY).
// Without any, Qt would abort the process at its creation.
bool AffichagePossible();
// From now on, a Qt application whose platform cannot start (a display named but out of
// reach, a platform plugin that fails) ends the process with ACode after writing AMessage on
// the error output, where Qt would abort it.
void DefinirEchecAffichage(const String& AMessage, int32_t ACode);

} // namespace plateforme
