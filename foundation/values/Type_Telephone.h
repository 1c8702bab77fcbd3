#pragma once
// Phone numbers with their country code, and their display forms.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeGenreTelephone : uint8_t { TGTFixe, TGTMobile, TGTBureau, TGTFax };
KT_INFOS_ENUMERATION(TypeGenreTelephone, TGTFixe, TGTMobile, TGTBureau, TGTFax)
using TypeGenresTelephones = Ensemble<TypeGenreTelephone>;

// What the phone editors exchange.
struct TypeInfoTelephone {
    String Numero;
    String Indicatif;
    TypeGenreTelephone Genre = TGTFixe;
};
KT_INFOS_RECORD(TypeInfoTelephone, KT_AUCUN_ATTRIBUT, KT_CHAMP(Numero), KT_CHAMP(Indicatif),
                KT_CHAMP(Genre))

struct TypeTelephone {
    String FIndicatif; // digits only
    String FNumero;    // digits only, at most 12

    // The digits of each (the last 12 of the number).
    static TypeTelephone Create(const String& AInd, const String& ANum);

    String GetNumero() const { return FNumero; }
    // Its digits; only the last 12 remain when there are more.
    void SetNumero(const String& AValeur);
    String GetIndicatif() const { return FIndicatif; }
    void SetIndicatif(const String& AValeur);

    // Groups of two digits from the right, separated by a space: "01 23 45 67 89",
    // "1 23 45 67 89".
    String NumeroFormate() const;
    // "(+  33)": "+", a space, the code right-aligned on three places.
    String IndicatifFormate() const;
    // Digits whose value is not 0.
    bool EstNumeroValide() const;

    friend bool operator==(const TypeTelephone&, const TypeTelephone&) = default;
};
KT_INFOS_RECORD(TypeTelephone, KT_AUCUN_ATTRIBUT, KT_CHAMP(FIndicatif), KT_CHAMP(FNumero))

namespace Type_Telephone {

inline constexpr int kLongueurMaxNumero = 12;

// The edit mask of numbers for the phone editors (the last character is an en dash).
inline constexpr const Char* MasqueNumero = u"!99 99 99 99 99 99;0;\u2013";

// Only the characters '0' to '9'.
String ChiffresSeulement(const String& ATexte);

} // namespace Type_Telephone
