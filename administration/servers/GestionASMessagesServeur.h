#pragma once
// The queue of the messages an administered server sends to the console. Each signalled
// entity has one: it hears the server's notifications, keeps the messages oldest first,
// drops those older than KAgeMaxMessageServeur seconds at every queue operation, and asks the
// entity for a refresh of its displays, which show them while the entity is on screen.
// Main thread only.

#include "foundation/declarations/I_MessagesServeur.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <deque>

class TEntiteAdministrable;
template <class T>
class IInvocateurMultiple;

// A pending message older than this, in whole seconds, is dropped.
inline constexpr int64_t KAgeMaxMessageServeur = 20;

// Not freed by its reference count: the entity owns it.
class TGestionASMessages : public TObjetInterfacable, public virtual INotificationMessagesServeur {
    KT_CLASSE(TGestionASMessages, TObjetInterfacable)
public:
    explicit TGestionASMessages(TEntiteAdministrable* AEntite);

    // Purge, queue, then a deferred refresh of the entity's displays.
    void SurAjoutMessage(String AMessage, String ATitre, bool AFormatHTML) override;
    // The oldest pending message (after the purge); False when none is left.
    bool Extraire(TypeMessagesServeur& AMessage);
    size_t NombreMessages() const { return FMessages.size(); }

protected:
    // The messages up to the first one at most KAgeMaxMessageServeur seconds old go; a
    // debugger-output line tells how many.
    void PurgerVieuxMessages();

    struct TMessageEnAttente {
        TypeMessagesServeur Message;
        // The clock's instant of reception (platform/rtl/Horloge.h), which the age is read
        // against: the wall clock may jump.
        uint64_t Reception = 0;
    };
    std::deque<TMessageEnAttente> FMessages;
    TEntiteAdministrable* FEntite;
};

// Registers itself, owned, in the entity's objects under TGestionASMessages and listens to
// the server's notifications on the multicast given (the entity's, from its interlocutor);
// its destruction stops listening.
class TGestionASMessagesServeur : public TGestionASMessages {
    KT_CLASSE(TGestionASMessagesServeur, TGestionASMessages)
public:
    TGestionASMessagesServeur(TEntiteAdministrable* AEntite,
                              IInvocateurMultiple<INotificationMessagesServeur>* ANotifieur);
    ~TGestionASMessagesServeur() override;

private:
    Ref<IInvocateurMultiple<INotificationMessagesServeur>> FNotifieur;
};
