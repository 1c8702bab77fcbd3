#pragma once
// The run time's Format, with the Pascal-style specifiers:
//   "%" [index ":"] ["-"] [width] ["." precision] type      (index, width, precision may be "*")
// types d u x e f g n m p s, and "%%". Numbers follow the process-wide formatting settings
// unless settings are given.

#include "platform/rtl/Chaines.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

class TChaineRessource;

struct TFormatSettings {
    Char DecimalSeparator = u'.';
    Char ThousandSeparator = u',';
    String CurrencyString;
    uint8_t CurrencyFormat = 0; // 0 "€1", 1 "1€", 2 "€ 1", 3 "1 €"
    uint8_t NegCurrFormat = 0;  // the run time's sixteen negative forms
    uint8_t CurrencyDecimals = 2;
    Char DateSeparator = u'/';
    Char TimeSeparator = u':';
    Char ListSeparator = u',';
    String ShortDateFormat;
    String LongDateFormat;
    String ShortTimeFormat;
    String LongTimeFormat;
    String TimeAMString;
    String TimePMString;
    std::array<String, 12> ShortMonthNames;
    std::array<String, 12> LongMonthNames;
    std::array<String, 7> ShortDayNames; // from Sunday
    std::array<String, 7> LongDayNames;

    // Culture-neutral conventions ("." decimals, English names): the form of files and traces.
    static TFormatSettings Invariant();
    // The fr-FR conventions of the system, from our own table (never the machine's locale).
    static TFormatSettings FrancaisFrance();
};

// The process-wide settings: the user locale's values, fr-FR.
extern TFormatSettings FormatSettings;

// The run time's flags of the system locale: the fr-FR table sets none (a test may).
struct TSysLocale {
    bool FarEast = false; // an East Asian locale
};
extern TSysLocale SysLocale;

// One argument of Format, as the language's "array of const" passes it: an integer keeps
// whether it was 32-bit or 64-bit and signed, since %u and %x depend on it. A string argument
// is held as a view: a TVarRec lives no longer than the call it is built for.
class TVarRec {
public:
    enum class Genre : uint8_t { Entier, Int64, Flottant, Chaine, Caractere, Pointeur, Booleen };

    template <class T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                   !std::is_same_v<T, char16_t> && !std::is_same_v<T, char>,
                               int> = 0>
    TVarRec(T valeur) {
        if constexpr (sizeof(T) <= 4) {
            genre_ = Genre::Entier;
            nonSigne_ = std::is_unsigned_v<T> && sizeof(T) == 4;
        } else {
            genre_ = Genre::Int64;
            nonSigne_ = std::is_unsigned_v<T>;
        }
        entier_ = static_cast<int64_t>(valeur);
    }
    TVarRec(bool valeur) : genre_(Genre::Booleen), entier_(valeur ? 1 : 0) {}
    TVarRec(double valeur) : genre_(Genre::Flottant), flottant_(valeur) {}
    TVarRec(float valeur) : genre_(Genre::Flottant), flottant_(valeur) {}
    TVarRec(char16_t valeur) : genre_(Genre::Caractere), entier_(valeur) {}
    TVarRec(const String& valeur) : genre_(Genre::Chaine), chaine_(valeur) {}
    TVarRec(std::u16string_view valeur) : genre_(Genre::Chaine), chaine_(valeur) {}
    TVarRec(const char16_t* valeur) : genre_(Genre::Chaine), chaine_(valeur ? valeur : u"") {}
    // The text in the calling thread's language, kept for the rest of the process.
    TVarRec(const TChaineRessource& valeur);
    TVarRec(const void* valeur) : genre_(Genre::Pointeur), pointeur_(valeur) {}
    TVarRec(std::nullptr_t) : genre_(Genre::Pointeur) {}
    // Narrow text would otherwise pass silently as a pointer or an integer: use u"..." literals.
    TVarRec(const char*) = delete;
    TVarRec(char) = delete;
    template <class T, std::enable_if_t<std::is_class_v<T> && std::is_convertible_v<T, double> &&
                                            !std::is_convertible_v<T, std::u16string_view>,
                                        int> = 0>
    TVarRec(const T& valeur) : genre_(Genre::Flottant), flottant_(static_cast<double>(valeur)) {}

    Genre GenreValeur() const { return genre_; }
    bool NonSigne() const { return nonSigne_; }
    int64_t Entier() const { return entier_; }
    double Flottant() const { return flottant_; }
    std::u16string_view Chaine() const { return chaine_; }
    const void* Pointeur() const { return pointeur_; }

private:
    Genre genre_;
    bool nonSigne_ = false;
    int64_t entier_ = 0;
    double flottant_ = 0;
    std::u16string_view chaine_;
    const void* pointeur_ = nullptr;
};

// Raises EConvertError ("Format '%s' incorrect ou incompatible avec l'argument", "Aucun
// argument pour le format '%s'") on a specifier that does not fit its argument.
String Format(std::u16string_view format, std::initializer_list<TVarRec> arguments);
String Format(std::u16string_view format, std::initializer_list<TVarRec> arguments,
              const TFormatSettings& reglages);
// A resource string as the format: its text in the calling thread's language.
String Format(const TChaineRessource& format, std::initializer_list<TVarRec> arguments);
String Format(const TChaineRessource& format, std::initializer_list<TVarRec> arguments,
              const TFormatSettings& reglages);

// The run time's FloatToStrF for the fixed forms: the value rounded half away from zero to
// at most APrecision significant digits (15 at most) and ADigits decimals (18 at most), the
// settings' decimal separator, the thousands grouped by the settings' separator for
// ffNumber. When the integer part needs more than APrecision digits the value is written in
// exponent form ("1,23456789E+10", the exponent with at least ADigits digits, 4 at most).
enum TFloatFormat : uint8_t { ffFixed, ffNumber };
String FloatToStrF(double AValeur, TFloatFormat AFormat, int APrecision, int ADigits,
                   const TFormatSettings& AReglages);

// The run time's TryStrToFloat: blanks around, a sign, digits with at most one decimal
// separator of the settings (at least one digit), an exponent "E" or "e" with its own sign;
// nothing else (no thousands separator). AValeur is set only on success.
bool TryStrToFloat(std::u16string_view ATexte, double& AValeur, const TFormatSettings& AReglages);
