/*
 * Judges the text of an address field, colours its font accordingly and returns the verdict, so
 * that EditerDesAdresses decides from the same call whether a hint is needed.
 */
#include "CommunProduits/Affichage/controls/UtilitaireAdresseEmail.h"

#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "foundation/values/OutilsAdresseMail.h"
#include "platform/vcl/Canevas.h"

namespace {

// A correct address outside an edit leaves AFont untouched: a font already turned red stays red
// until the caller resets it.
bool Colorer(bool ACorrecte, TFont* AFont, bool AEstPourEdition) {
    if (!ACorrecte)
        AFont->SetColor(CouleurAdresseMailIncorrecte);
    else if (AEstPourEdition)
        AFont->SetColor(clWindowText);
    return ACorrecte;
}

} // namespace

bool TUtilitaireAdresseEmail::SetFontPourAdresseMail(const String& AdresseMail, TFont* AFont,
                                                     bool AEstPourEdition) {
    return Colorer(TOutilsAdresseMail::EstCorrectementFormee(AdresseMail), AFont, AEstPourEdition);
}

bool TUtilitaireAdresseEmail::SetFontPourMultiAdressesMail(const String& AdressesMail, TFont* AFont,
                                                           bool AEstPourEdition) {
    return Colorer(TOutilsAdresseMail::SontCorrectementFormees(AdressesMail), AFont,
                   AEstPourEdition);
}

void TUtilitaireAdresseEmail::EditerDesAdresses(const String& AdresseMail, TKtEdit* AEdit) {
    // The hint is cleared first, so a field refilled with a correct list loses the message of its
    // previous content.
    AEdit->SetParentShowHint(false);
    AEdit->SetShowHint(false);
    AEdit->SetHint(String());
    AEdit->SetText(AdresseMail);
    if (!SetFontPourMultiAdressesMail(AdresseMail, AEdit->Font(), true)) {
        // One semicolon anywhere in the text selects the plural message.
        AEdit->SetHint(AdresseMail.find(u';') == String::npos ? RS_AdresseMailIncorrecte.Texte()
                                                              : RS_AdressesMailIncorrectes.Texte());
        AEdit->SetShowHint(true);
    }
    AEdit->Invalidate();
}
