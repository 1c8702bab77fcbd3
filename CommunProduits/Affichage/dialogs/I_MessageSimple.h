#pragma once
// The simple-message handler: what shows the information boxes, questions and forms of the
// message facade, and the types of its arguments.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class TControl;

// 0 information, 1 confirmation, 2 general, 3 untitled information, 4 form; others as 2.
using TypeMessageSimple = uint8_t;
// Bit 0 Yes, 1 No, 2 Cancel, 3 OK (with bit 2 alone) or Close, 4 Retry, 6 Yes to all,
// 7 No to all.
using TypeBoutonsMessageSimple = uint16_t;
// 0 the box's own choice, 1 shown at once, 2 through the queue of pending messages.
using TypeMiseEnAttenteMessage = uint8_t;
// Bit 0: the message text is HTML.
using TypeOptionsMessageSimple = uint8_t;
constexpr TypeOptionsMessageSimple omsTexteHtml = 1;

class IGestionMessageSimple : public virtual IInterface {
    KT_INTERFACE(IGestionMessageSimple, "{EA0808FA-1677-44C4-83C8-C5A7B6E6B68E}")
public:
    // The modal result; AAfficher False answers at once the kind's default.
    virtual int32_t AfficherMessage(bool AAfficher, const String& ATexte, const String& ATitre,
                                    TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons,
                                    TControl* AControle, bool AAjusterLargeur, bool AModal,
                                    TypeMiseEnAttenteMessage AMiseEnAttente,
                                    TypeOptionsMessageSimple AOptions) = 0;
    // ADelai in milliseconds; 0 keeps the box's own.
    virtual int32_t AfficherMessageAvecDelai(const String& ATexte, const String& ATitre,
                                             int32_t ADelai, TypeMessageSimple AGenre,
                                             TypeBoutonsMessageSimple ABoutons, bool AModal,
                                             TypeMiseEnAttenteMessage AMiseEnAttente,
                                             TypeOptionsMessageSimple AOptions) = 0;
    // The handler's mode, as given to it.
    virtual int32_t GetModeGestion() = 0;
};
