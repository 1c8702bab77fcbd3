/*
 * Routes a message to the handler of the object's class or nearest ancestor. Perform and the
 * component's own handle both call WindowProc, which by default leads to WndProc, then Dispatch,
 * then the table lookup. The tables are shared by the whole process and filled by
 * InscrireTableMessages.
 */
#include "platform/vcl/RepartitionMessages.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <utility>

KT_DEFINIR_CLASSE(TComposantMessages, TComponent)

namespace {

struct TTables {
    std::shared_mutex Verrou;
    std::map<std::pair<TClass, uint32_t>, TGestionnaireMessage> Gestionnaires;
};

// Filled by the classes' static initialisers: never destroyed.
TTables& Tables() {
    // Built at first use, so it is ready whichever static initialiser runs first.
    static TTables* const tables = new TTables;
    return *tables;
}

} // namespace

namespace plateforme {

bool InscrireTableMessages(TClass AClasse, std::initializer_list<TEntreeMessage> AEntrees) {
    TTables& t = Tables();
    std::unique_lock<std::shared_mutex> verrou(t.Verrou);
    for (const TEntreeMessage& e : AEntrees)
        t.Gestionnaires[{AClasse, e.Message}] = e.Gestionnaire;
    // The value only serves to initialise a static member, which is what makes the registration
    // run.
    return true;
}

TGestionnaireMessage ChercherGestionnaireMessage(TClass AClasse, uint32_t AMessage) {
    TTables& t = Tables();
    std::shared_lock<std::shared_mutex> verrou(t.Verrou);
    // The nearest class wins. The lock is released on return, before the handler runs, so a
    // handler may itself send messages.
    for (TClass c = AClasse; c != nullptr; c = c->Parent) {
        const auto it = t.Gestionnaires.find({c, AMessage});
        if (it != t.Gestionnaires.end()) return it->second;
    }
    return nullptr;
}

} // namespace plateforme

TComposantMessages::TComposantMessages(TComponent* AOwner)
    : TComponent(AOwner), WindowProc([this](TMessage& AMessage) { WndProc(AMessage); }) {}

TComposantMessages::~TComposantMessages() {
    // In a destructor the virtual call stops at this class: an override of DestroyHandle in a
    // derived class is not reached from here.
    DestroyHandle();
}

LRESULT TComposantMessages::Perform(uint32_t AMessage, WPARAM AWParam, LPARAM ALParam) {
    // Result starts at 0, which is what the caller gets when nothing sets it.
    TMessage message{AMessage, AWParam, ALParam, 0};
    // Copied: the procedure may replace itself while it runs.
    const TWndMethod procedure = WindowProc;
    if (procedure) procedure(message);
    return message.Result;
}

void TComposantMessages::WndProc(TMessage& AMessage) {
    Dispatch(AMessage);
}

void TComposantMessages::Dispatch(TMessage& AMessage) {
    if (const TGestionnaireMessage g =
            plateforme::ChercherGestionnaireMessage(ClassType(), AMessage.Msg))
        g(this, AMessage);
    else
        DefaultHandler(AMessage);
}

void TComposantMessages::DispatchHerite(TClass AClasse, TMessage& AMessage) {
    // The search starts at the parent; starting at AClasse would find the calling handler again
    // and recurse without end.
    const TGestionnaireMessage g =
        AClasse->Parent ? plateforme::ChercherGestionnaireMessage(AClasse->Parent, AMessage.Msg)
                        : nullptr;
    if (g)
        g(this, AMessage);
    else
        DefaultHandler(AMessage);
}

void TComposantMessages::DefaultHandler(TMessage&) {}

HWND TComposantMessages::Handle() {
    if (!FHandle) CreateHandle();
    return FHandle;
}

void TComposantMessages::CreateHandle() {
    // WindowProc is read at each message, so a replacement takes effect on an existing handle. The
    // lambda holds this, so the handle must not outlive the object.
    FHandle = AllocateHWnd([this](TMessage& AMessage) {
        const TWndMethod procedure = WindowProc;
        if (procedure) procedure(AMessage);
    });
}

void TComposantMessages::DestroyHandle() {
    // FHandle is cleared before the release, so a second call does nothing.
    if (FHandle) DeallocateHWnd(std::exchange(FHandle, nullptr));
}
