#pragma once
// E-mail address fields: red while their content is not a well-formed address (or list of
// addresses separated by ";"), with the reason in their hint.

#include "platform/rtl/Chaines.h"

#include "platform/vcl/Couleurs.h"

class TFont;
class TKtEdit;

// The colour of a malformed address.
constexpr TColor CouleurAdresseMailIncorrecte = 0x1E00DC;

class TUtilitaireAdresseEmail {
public:
    TUtilitaireAdresseEmail() = delete;

    // Whether the address is well formed. Malformed: AFont turns red; well formed and for an
    // edit: AFont gets the window-text colour; otherwise AFont is left alone.
    static bool SetFontPourAdresseMail(const String& AdresseMail, TFont* AFont,
                                       bool AEstPourEdition);
    // The same for a list of addresses separated by ";" (an empty list passes).
    static bool SetFontPourMultiAdressesMail(const String& AdressesMail, TFont* AFont,
                                             bool AEstPourEdition);
    // The list shown in AEdit, red with the reason as its hint when malformed.
    static void EditerDesAdresses(const String& AdresseMail, TKtEdit* AEdit);
};
