#pragma once
// Per-class message dispatch, as the class library's message methods: each class has a
// table from message numbers to its handlers; Dispatch looks in the object's class, then in
// its ancestors, and calls DefaultHandler when none handles the message.
//
//   class TJauge : public TComposantMessages {
//       KT_CLASSE(TJauge, TComposantMessages)
//       KT_TABLE_MESSAGES(TJauge)
//       void WMTimer(TMessage& AMessage);
//   };
//   KT_DEFINIR_MESSAGES(TJauge, KT_MESSAGE(WM_TIMER, WMTimer))      // in the .cpp

#include "platform/vcl/Composants.h"
#include "platform/vcl/Messages.h"

#include <cstdint>
#include <initializer_list>

using TGestionnaireMessage = void (*)(TObject* AObjet, TMessage& AMessage);

namespace plateforme {

struct TEntreeMessage {
    uint32_t Message;
    TGestionnaireMessage Gestionnaire;
};

// Adds the class's own handlers (a message given twice keeps the last); true.
bool InscrireTableMessages(TClass AClasse, std::initializer_list<TEntreeMessage> AEntrees);
// The handler of the nearest class from AClasse up to the root; null when none has one.
TGestionnaireMessage ChercherGestionnaireMessage(TClass AClasse, uint32_t AMessage);

} // namespace plateforme

// In the class: its table of handlers (the handlers may be private).
#define KT_TABLE_MESSAGES(Classe)                                                                  \
private:                                                                                           \
    using TClasseMessages = Classe;                                                                \
    static const bool TableMessagesInscrite;

// In the class's .cpp: its handlers, each `void Methode(TMessage&)`.
#define KT_DEFINIR_MESSAGES(Classe, ...)                                                           \
    const bool Classe::TableMessagesInscrite =                                                     \
        plateforme::InscrireTableMessages(Classe::ClassInfo(), {__VA_ARGS__});

#define KT_MESSAGE(Numero, Methode)                                                                \
    plateforme::TEntreeMessage {                                                                   \
        (Numero), [](TObject* AObjet, TMessage& AMessage) {                                        \
            static_cast<TClasseMessages*>(AObjet)->Methode(AMessage);                              \
        }                                                                                          \
    }

// A component that receives messages: Perform, a window procedure that can be replaced, the
// per-class dispatch and, when asked for, a handle of its own for posts, sends and timers.
class TComposantMessages : public TComponent {
    KT_CLASSE(TComposantMessages, TComponent)
public:
    explicit TComposantMessages(TComponent* AOwner);
    ~TComposantMessages() override;

    // Calls WindowProc at once, on the caller's thread, and gives the message's Result.
    LRESULT Perform(uint32_t AMessage, WPARAM AWParam, LPARAM ALParam);
    // The handler of the object's class or of its nearest ancestor; else DefaultHandler.
    virtual void Dispatch(TMessage& AMessage);
    // Messages no class handles: nothing, Result left as it is.
    virtual void DefaultHandler(TMessage& AMessage);

    // The procedure that Perform and the handle call: WndProc unless replaced (the class
    // library's subclassing; keep the previous one to call it).
    TWndMethod WindowProc;

    // Made at the first call; gone with the object (its posted messages dropped, its
    // timers killed).
    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }

protected:
    virtual void WndProc(TMessage& AMessage);
    // From a handler of class AClasse: the ancestors' handler of the same message (the
    // class library's `inherited` in a message method), else DefaultHandler.
    void DispatchHerite(TClass AClasse, TMessage& AMessage);
    virtual void CreateHandle();
    virtual void DestroyHandle();

    HWND FHandle = nullptr;
};
