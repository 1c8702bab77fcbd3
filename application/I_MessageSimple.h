#pragma once
// The one door through which the program shows a message, a question or a form in a box:
// the facade functions, the handler interface that really shows the boxes, and the stack of
// handlers registered in the extension registry. Only the main thread shows boxes: a call
// from another thread is carried to the main thread and waits for its answer; where nothing
// can show the box, a question answers No and a plain information its usual answer.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <vector>

class TControl;

// 0 information, 1 confirmation, 2 general, 3 untitled information, 4 form; others as 2.
using TypeMessageSimple = uint8_t;
constexpr TypeMessageSimple tmsInformation = 0;
constexpr TypeMessageSimple tmsConfirmation = 1;
constexpr TypeMessageSimple tmsGeneral = 2;
constexpr TypeMessageSimple tmsInformationSimple = 3;
constexpr TypeMessageSimple tmsFiche = 4;

// A set of button bits; bits 5 and 8 ask for nothing, bits 9 to 15 are not read.
using TypeBoutonsMessageSimple = uint16_t;
constexpr TypeBoutonsMessageSimple bmsOui = 1 << 0;
constexpr TypeBoutonsMessageSimple bmsNon = 1 << 1;
constexpr TypeBoutonsMessageSimple bmsAnnuler = 1 << 2;
// OK when the whole set is exactly Cancel and this bit (12), otherwise Close.
constexpr TypeBoutonsMessageSimple bmsValider = 1 << 3;
constexpr TypeBoutonsMessageSimple bmsReessayer = 1 << 4;
constexpr TypeBoutonsMessageSimple bmsOuiPourTous = 1 << 6;
constexpr TypeBoutonsMessageSimple bmsNonPourTous = 1 << 7;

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
    // The handler's mode, as given to it; nothing reads it.
    virtual int32_t GetModeGestion() = 0;
};

class IPileGestionMessageSimple : public virtual IGestionMessageSimple {
    KT_INTERFACE(IPileGestionMessageSimple, "{14D6721D-98EB-431A-AE2A-FBA1A83AA75E}")
public:
    virtual void Empiler(IGestionMessageSimple* AGestion) = 0;
    // Raises on an empty stack.
    virtual void Depiler() = 0;
};

// The handlers, last pushed answering; an empty stack (or a null top) shows nothing.
class TPileGestionMessageSimple : public TObjetInterfacable,
                                  public virtual IPileGestionMessageSimple {
    KT_CLASSE(TPileGestionMessageSimple, TObjetInterfacable)
public:
    explicit TPileGestionMessageSimple(IGestionMessageSimple* AGestion = nullptr);

    // Without a handler, what ReponseSansAffichage gives: a question is never a Yes.
    int32_t AfficherMessage(bool AAfficher, const String& ATexte, const String& ATitre,
                            TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons,
                            TControl* AControle, bool AAjusterLargeur, bool AModal,
                            TypeMiseEnAttenteMessage AMiseEnAttente,
                            TypeOptionsMessageSimple AOptions) override;
    // 0 when no handler answers.
    int32_t AfficherMessageAvecDelai(const String& ATexte, const String& ATitre, int32_t ADelai,
                                     TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons,
                                     bool AModal, TypeMiseEnAttenteMessage AMiseEnAttente,
                                     TypeOptionsMessageSimple AOptions) override;
    int32_t GetModeGestion() override { return 0; }
    void Empiler(IGestionMessageSimple* AGestion) override;
    void Depiler() override;

private:
    IGestionMessageSimple* Sommet() const;

    std::vector<Ref<IGestionMessageSimple>> FPile;
};

namespace I_MessageSimple {

// Through the registered stack, on the main thread; the modal result.
int32_t AfficherMessageSimple(bool AAfficher, const String& ATexte, const String& ATitre,
                              TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons,
                              TControl* AControle, bool AAjusterLargeur, bool AModal,
                              TypeMiseEnAttenteMessage AMiseEnAttente,
                              TypeOptionsMessageSimple AOptions);
int32_t MessageAvecDelai(const String& ATexte, const String& ATitre, int32_t ADelai,
                         TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons, bool AModal,
                         TypeMiseEnAttenteMessage AMiseEnAttente,
                         TypeOptionsMessageSimple AOptions);

// Yes and No: 6 or 7.
int32_t MessageConfirmation(const String& ATexte, const String& ATitre,
                            TypeOptionsMessageSimple AOptions = 0);
// A single Close: 1.
int32_t MessageInformation(const String& ATexte, const String& ATitre,
                           TypeOptionsMessageSimple AOptions = 0);
int32_t MessageSansTitre(const String& ATexte, TypeOptionsMessageSimple AOptions = 0);
int32_t MessageAvecTitre(const String& ATexte, const String& ATitre,
                         TypeOptionsMessageSimple AOptions = 0);

// The answer when the box cannot be shown: No (7) where the user is asked to choose (kinds 1,
// 2 and 4, or more than one button), else the plain information's 6.
int32_t ReponseSansAffichage(TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons);
// True where the box asks the user to choose (what ReponseSansAffichage answers No to).
bool EstUneQuestion(TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons);

// How long a call from another thread waits for the main thread to take it up before it
// gives up (the main thread is then blocked elsewhere); once taken up, the call waits for
// the answer however long the box stays. Gives the former delay.
uint32_t DefinirDelaiPriseEnCharge(uint32_t AMillisecondes);

} // namespace I_MessageSimple
