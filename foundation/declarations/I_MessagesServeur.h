#pragma once
// The messages an administered server sends to the console: a text, a title and whether the
// text is HTML.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

struct TypeMessagesServeur {
    String Message;
    String Titre;
    // The reception time.
    TDateTime Date{};
    bool FormatHTML = false;
};
KT_INFOS_RECORD(TypeMessagesServeur, KT_AUCUN_ATTRIBUT, KT_CHAMP(Message), KT_CHAMP(Titre),
                KT_CHAMP(Date), KT_CHAMP(FormatHTML))

class INotificationMessagesServeur : public virtual IInterface {
    KT_INTERFACE(INotificationMessagesServeur, "{757DC463-0148-4955-9BF3-E6E829CC350D}")
public:
    virtual void SurAjoutMessage(String AMessage, String ATitre, bool AFormatHTML) = 0;
};
KT_INFOS_INTERFACE(INotificationMessagesServeur, IInterface,
                   KT_METHODE(SurAjoutMessage, AMessage, ATitre, AFormatHTML))
