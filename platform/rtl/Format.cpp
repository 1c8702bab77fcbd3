/*
 * Formats text from a pattern and a list of typed arguments, and turns floating-point numbers into
 * text. TFormateur walks the pattern, copies the literal parts and hands each specifier to a
 * helper that appends to the same output string. Floating-point values are first reduced to a
 * TChiffres, a short decimal form that is rounded and then laid out, so Format and FloatToStrF
 * share the same rounding. Bad patterns and unsuitable or absent arguments raise EConvertError.
 */
#include "platform/rtl/Format.h"

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

// The two zero currency formats select the first templates of the tables below, so -1.5 is written
// "(¤1.50)".
TFormatSettings TFormatSettings::Invariant() {
    TFormatSettings r;
    r.DecimalSeparator = u'.';
    r.ThousandSeparator = u',';
    r.CurrencyString = u"¤";
    r.CurrencyFormat = 0;
    r.NegCurrFormat = 0;
    r.CurrencyDecimals = 2;
    r.DateSeparator = u'/';
    r.TimeSeparator = u':';
    r.ListSeparator = u',';
    r.ShortDateFormat = u"MM/dd/yyyy";
    r.LongDateFormat = u"dddd, dd MMMM yyyy";
    r.ShortTimeFormat = u"HH:mm";
    r.LongTimeFormat = u"HH:mm:ss";
    r.TimeAMString = u"AM";
    r.TimePMString = u"PM";
    r.ShortMonthNames = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                         u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    r.LongMonthNames = {u"January",   u"February", u"March",    u"April",
                        u"May",       u"June",     u"July",     u"August",
                        u"September", u"October",  u"November", u"December"};
    r.ShortDayNames = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
    r.LongDayNames = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                      u"Thursday", u"Friday", u"Saturday"};
    return r;
}

// Currency format 3 is the template "1 $" and negative format 8 is "-1 $", so -2.5 is written
// "-2,50 €".
TFormatSettings TFormatSettings::FrancaisFrance() {
    TFormatSettings r;
    r.DecimalSeparator = u',';
    r.ThousandSeparator = u' ';
    r.CurrencyString = u"€";
    r.CurrencyFormat = 3;
    r.NegCurrFormat = 8;
    r.CurrencyDecimals = 2;
    r.DateSeparator = u'/';
    r.TimeSeparator = u':';
    r.ListSeparator = u';';
    r.ShortDateFormat = u"dd/MM/yyyy";
    r.LongDateFormat = u"dddd d MMMM yyyy";
    r.ShortTimeFormat = u"HH:mm";
    r.LongTimeFormat = u"HH:mm:ss";
    r.ShortMonthNames = {u"janv.", u"févr.", u"mars",  u"avr.", u"mai",  u"juin",
                         u"juil.", u"août",  u"sept.", u"oct.", u"nov.", u"déc."};
    r.LongMonthNames = {u"janvier", u"février", u"mars",      u"avril",   u"mai",      u"juin",
                        u"juillet", u"août",    u"septembre", u"octobre", u"novembre", u"décembre"};
    r.ShortDayNames = {u"dim.", u"lun.", u"mar.", u"mer.", u"jeu.", u"ven.", u"sam."};
    r.LongDayNames = {u"dimanche", u"lundi",    u"mardi", u"mercredi",
                      u"jeudi",    u"vendredi", u"samedi"};
    return r;
}

// Modules.cpp assigns it again at start-up; the initialiser covers code that runs earlier.
TFormatSettings FormatSettings = TFormatSettings::FrancaisFrance();
TSysLocale SysLocale;

namespace {

// A double carries 15 decimal digits faithfully; further digits would show the noise of the binary
// form.
constexpr int kChiffresSignificatifs = 15;
constexpr int kDecimalesMax = 18;

[[noreturn]] void LeverFormatIncorrect(std::u16string_view format) {
    String message(u"Format '");
    message.append(format).append(u"' incorrect ou incompatible avec l'argument");
    throw EConvertError(std::move(message));
}

[[noreturn]] void LeverAucunArgument(std::u16string_view format) {
    String message(u"Aucun argument pour le format '");
    message.append(format).push_back(u'\'');
    throw EConvertError(std::move(message));
}

// The minimum number of digits does not count the sign: -5 with a minimum of 3 gives "-005". A
// negative minimum, which stands for an absent precision, adds no zeros.
void AjouterEntier(String& sortie, bool negatif, uint64_t magnitude, int base, int chiffresMin) {
    // The largest 64-bit magnitude takes 20 digits in base 10 and 16 in base 16, the two bases
    // used here, so the conversion cannot run out of room.
    char tampon[24];
    auto [fin, ec] = std::to_chars(tampon, tampon + sizeof tampon, magnitude, base);
    (void)ec;
    if (negatif) sortie.push_back(u'-');
    for (auto n = static_cast<ptrdiff_t>(chiffresMin) - (fin - tampon); n > 0; --n)
        sortie.push_back(u'0');
    // The conversion writes hexadecimal digits in lower case, and they are raised to upper case
    // here.
    for (const char* p = tampon; p < fin; ++p)
        sortie.push_back(static_cast<Char>(*p >= 'a' ? *p - 'a' + 'A' : *p));
}

// A double as its decimal digits, correctly rounded to 15 significant digits once, then
// rounded again half away from zero to what the specifier asks. Rounding the 15-digit form
// (not the binary value) is what makes 1.005 give "1.01".
struct TChiffres {
    // Only the first Nombre characters are meaningful. 123.45 is held as the digits 12345 with
    // Nombre 5 and Exposant 2.
    char Chiffres[kChiffresSignificatifs];
    int Nombre = 0;   // significant digits, without trailing zeros; 0 for zero
    int Exposant = 0; // decimal exponent of the first digit
    bool Negatif = false;

    bool Zero() const { return Nombre == 0; }
    // Positions outside the stored digits read as '0', which the layout code relies on. In 0.05
    // the exponent is -2, so the first decimal asks for index -1 and gets '0', and the second asks
    // for index 0 and gets '5'.
    Char Chiffre(int i) const {
        return i >= 0 && i < Nombre ? static_cast<Char>(Chiffres[i]) : u'0';
    }

    // Restores the rule that the last stored digit is not '0' and that zero has an exponent of 0.
    void RetirerZeros() {
        while (Nombre > 0 && Chiffres[Nombre - 1] == '0')
            --Nombre;
        if (Nombre == 0) Exposant = 0;
    }

    // Keeps `garder` significant digits (none or fewer when garder <= 0).
    void Arrondir(int garder) {
        if (garder >= Nombre) return;
        // A negative count means that even the first digit lies below the rounding position: 0.004
        // to one decimal asks for -1 digits and becomes zero.
        if (garder < 0) {
            Nombre = 0;
            Exposant = 0;
            return;
        }
        // With a count of 0 the first digit alone decides: 0.05 to one decimal rounds up to 0.1,
        // and 0.04 drops to zero.
        const bool monter = Chiffres[garder] >= '5';
        Nombre = garder;
        if (monter) {
            int i = garder - 1;
            // Nines turn into zeros under the carry, so they are dropped instead of rewritten:
            // 1.2996 kept to 4 digits becomes 13 with Nombre 2, that is 1.3.
            while (i >= 0 && Chiffres[i] == '9')
                --i;
            // The carry went through every kept digit: 9.996 to 3 digits becomes a single '1' with
            // the exponent raised to 1, that is 10.
            if (i < 0) {
                Chiffres[0] = '1';
                Nombre = 1;
                ++Exposant;
                return;
            }
            ++Chiffres[i];
            Nombre = i + 1;
        }
        RetirerZeros();
    }
};

// The value must be finite, as the text of an infinity or a NaN has no digits at these positions;
// both callers filter those first.
TChiffres Decomposer(double valeur) {
    TChiffres d;
    // The sign bit is also set for -0.0, so callers test Zero as well before writing a minus.
    d.Negatif = std::signbit(valeur);
    valeur = std::fabs(valeur);
    if (valeur == 0) return d;
    // "d.ddddddddddddddde±dd[d]"
    char tampon[32];
    auto [fin, ec] = std::to_chars(tampon, tampon + sizeof tampon, valeur,
                                   std::chars_format::scientific, kChiffresSignificatifs - 1);
    (void)ec;
    d.Chiffres[0] = tampon[0];
    // Index 1 of the buffer is the decimal point, which is skipped: "1.23450000000000e+02" gives
    // the digits 123450000000000.
    std::memcpy(d.Chiffres + 1, tampon + 2, kChiffresSignificatifs - 1);
    d.Nombre = kChiffresSignificatifs;
    // The 15 digits and the point fill indexes 0 to 15 and the 'e' is at 16, so this points at the
    // exponent's sign, at 17.
    const char* p = tampon + kChiffresSignificatifs + 2;
    const bool exposantNegatif = *p == '-';
    uint64_t exposant = 0;
    plateforme::LireNaturel(std::string_view(p + 1, fin), {}, exposant);
    d.Exposant = static_cast<int>(exposantNegatif ? -static_cast<int64_t>(exposant) : exposant);
    d.RetirerZeros();
    return d;
}

void AjouterExposant(String& sortie, int exposant) {
    sortie.push_back(u'E');
    sortie.push_back(exposant < 0 ? u'-' : u'+');
    // The exponent has at least three digits, as in "E+005".
    AjouterEntier(sortie, false, static_cast<uint64_t>(std::abs(exposant)), 10, 3);
}

// Integer digits (grouped when `milliers` is not 0), then `decimales` digits.
void AjouterFixe(String& sortie, const TChiffres& d, int decimales, Char separateur,
                 Char milliers) {
    // A value below one has no integer digit of its own, so a single '0' is written before the
    // decimals.
    if (d.Zero() || d.Exposant < 0) {
        sortie.push_back(u'0');
    } else {
        const int entiers = d.Exposant + 1;
        for (int i = 0; i < entiers; ++i) {
            // Separators go where a multiple of three digits remains: with 7 integer digits they
            // come before indexes 1 and 4, as in 1 234 567.
            if (milliers && i > 0 && (entiers - i) % 3 == 0) sortie.push_back(milliers);
            sortie.push_back(d.Chiffre(i));
        }
    }
    if (decimales <= 0) return;
    sortie.push_back(separateur);
    // Decimal number j is at index Exposant + j. For 123.45 the exponent is 2, so the decimals are
    // read from indexes 3 and 4.
    for (int j = 1; j <= decimales; ++j)
        sortie.push_back(d.Zero() ? u'0' : d.Chiffre(d.Exposant + j));
}

// Signs: '-' minus, '$' currency string, '1' the amount; anything else is copied.
constexpr const char* kMonnaiePositive[] = {"$1", "1$", "$ 1", "1 $"};
// The position in this table is the value of NegCurrFormat, so the order must be kept: 5 is "-1$",
// 8 is "-1 $" and 15 is "(1 $)".
constexpr const char* kMonnaieNegative[] = {"($1)", "-$1",  "$-1",   "$1-",  "(1$)", "-1$",
                                            "1-$",  "1$-",  "-1 $",  "-$ 1", "1 $-", "$ 1-",
                                            "$ -1", "1- $", "($ 1)", "(1 $)"};

// True means that the text is already written and the caller must stop there.
bool AjouterNonFini(String& sortie, double valeur) {
    if (std::isnan(valeur)) {
        sortie.append(u"NAN");
    } else if (std::isinf(valeur)) {
        sortie.append(valeur < 0 ? u"-INF" : u"INF");
    } else {
        return false;
    }
    return true;
}

void AjouterFlottant(String& sortie, Char type, double valeur, int precision,
                     const TFormatSettings& reglages) {
    if (AjouterNonFini(sortie, valeur)) return;
    TChiffres d = Decomposer(valeur);
    switch (type) {
    case u'e': {
        // Here the precision counts significant digits, not decimals: 1234.5 with a precision of 3
        // gives 1.23 and the exponent 3.
        const int chiffres = precision < 0 ? kChiffresSignificatifs
                                           : std::clamp(precision, 1, kChiffresSignificatifs);
        d.Arrondir(chiffres);
        // The sign is decided after rounding, so a value that rounds to zero is written without a
        // minus.
        if (d.Negatif && !d.Zero()) sortie.push_back(u'-');
        sortie.push_back(d.Chiffre(0));
        if (chiffres > 1) sortie.push_back(reglages.DecimalSeparator);
        for (int i = 1; i < chiffres; ++i)
            sortie.push_back(d.Chiffre(i));
        AjouterExposant(sortie, d.Exposant);
        return;
    }
    case u'g': {
        const int chiffres = precision < 0 ? kChiffresSignificatifs
                                           : std::clamp(precision, 1, kChiffresSignificatifs);
        d.Arrondir(chiffres);
        if (d.Zero()) {
            sortie.push_back(u'0');
            return;
        }
        if (d.Negatif) sortie.push_back(u'-');
        // The exponent form is used for a number with more integer digits than the precision, or
        // one below 0.00001: 0.000012 has exponent -5 and stays fixed, 0.0000012 has -6 and does
        // not.
        if (d.Exposant >= chiffres || d.Exposant < -5) {
            sortie.push_back(d.Chiffre(0));
            if (d.Nombre > 1) sortie.push_back(reglages.DecimalSeparator);
            for (int i = 1; i < d.Nombre; ++i)
                sortie.push_back(d.Chiffre(i));
            AjouterExposant(sortie, d.Exposant);
        } else {
            // Only the digits present are written, without trailing zeros: 123.45 gives 5 - 2 - 1
            // = 2 decimals, while 1200 gives a negative count that is raised to 0.
            const int decimales = std::max(d.Nombre - d.Exposant - 1, 0);
            AjouterFixe(sortie, d, decimales, reglages.DecimalSeparator, 0);
        }
        return;
    }
    case u'f':
    case u'n': {
        const int decimales = precision < 0 ? 2 : std::min(precision, kDecimalesMax);
        // The digits to keep are the integer ones plus the decimals: 123.456 with 2 decimals keeps
        // 2 + 1 + 2 = 5 digits, giving 123.46.
        d.Arrondir(d.Exposant + 1 + decimales);
        if (d.Negatif && !d.Zero()) sortie.push_back(u'-');
        AjouterFixe(sortie, d, decimales, reglages.DecimalSeparator,
                    type == u'n' ? reglages.ThousandSeparator : Char(0));
        return;
    }
    default: { // 'm'
        const int decimales =
            std::min<int>(precision < 0 ? reglages.CurrencyDecimals : precision, kDecimalesMax);
        d.Arrondir(d.Exposant + 1 + decimales);
        // The template supplies the minus or the parentheses, since the amount itself is laid out
        // without a sign. A setting beyond the end of its table falls back to the first template.
        const char* modele =
            d.Negatif && !d.Zero()
                ? kMonnaieNegative[reglages.NegCurrFormat < 16 ? reglages.NegCurrFormat : 0]
                : kMonnaiePositive[reglages.CurrencyFormat < 4 ? reglages.CurrencyFormat : 0];
        for (; *modele; ++modele) {
            if (*modele == '$')
                sortie.append(reglages.CurrencyString);
            else if (*modele == '1')
                AjouterFixe(sortie, d, decimales, reglages.DecimalSeparator,
                            reglages.ThousandSeparator);
            else
                sortie.push_back(static_cast<Char>(*modele));
        }
        return;
    }
    }
}

bool EstEntier(const TVarRec& a) {
    return a.GenreValeur() == TVarRec::Genre::Entier || a.GenreValeur() == TVarRec::Genre::Int64;
}

// Holds views and references to the pattern, the arguments and the settings, so these must outlive
// it. Executer advances the positions without resetting them, so one object formats one text.
class TFormateur {
public:
    TFormateur(std::u16string_view format, std::initializer_list<TVarRec> arguments,
               const TFormatSettings& reglages)
        : format_(format), arguments_(arguments.begin()), nombreArguments_(arguments.size()),
          reglages_(reglages) {}

    String Executer() {
        String sortie;
        sortie.reserve(format_.size() + 16 * nombreArguments_);
        while (position_ < format_.size()) {
            const size_t pourcent = format_.find(u'%', position_);
            if (pourcent == std::u16string_view::npos) {
                sortie.append(format_.substr(position_));
                break;
            }
            sortie.append(format_.substr(position_, pourcent - position_));
            position_ = pourcent + 1;
            // A '%' that ends the pattern goes to Specificateur, which finds no type letter and
            // raises.
            if (position_ < format_.size() && format_[position_] == u'%') {
                sortie.push_back(u'%');
                ++position_;
            } else {
                Specificateur(sortie);
            }
        }
        return sortie;
    }

private:
    std::u16string_view format_;
    const TVarRec* arguments_;
    size_t nombreArguments_;
    const TFormatSettings& reglages_;
    size_t position_ = 0;
    size_t suivant_ = 0; // index of the next argument

    // Gives 0 past the end, which lets the parser look ahead without testing the length each time.
    Char Courant() const { return position_ < format_.size() ? format_[position_] : Char(0); }

    const TVarRec& Prendre() {
        // This also catches an explicit index beyond the list, because the index is stored
        // unchecked.
        if (suivant_ >= nombreArguments_) LeverAucunArgument(format_);
        return arguments_[suivant_++];
    }

    // A decimal number or "*" (the next argument, an integer); false when neither is there.
    bool LireNombre(int64_t& valeur) {
        if (Courant() == u'*') {
            ++position_;
            const TVarRec& a = Prendre();
            // Excluding the lowest int keeps the value negatable and within the later cast to int.
            if (!EstEntier(a) || a.Entier() > INT_MAX || a.Entier() < -INT_MAX)
                LeverFormatIncorrect(format_);
            valeur = a.Entier();
            return true;
        }
        if (Courant() < u'0' || Courant() > u'9') return false;
        uint64_t n = 0;
        if (!plateforme::LireNaturelEn(format_, position_, {.Maximum = INT_MAX}, n))
            LeverFormatIncorrect(format_);
        valeur = static_cast<int64_t>(n);
        return true;
    }

    // Reads "%[index:][-][width][.precision]type" and appends one formatted argument. Indexes
    // start at 0.
    void Specificateur(String& sortie) {
        int64_t nombre = 0;
        bool lu = LireNombre(nombre);
        // The first number may be an index or a width, and the colon tells which. After "%2:5d"
        // the argument numbered 2 is used with a width of 5, and the next specifier goes on with
        // argument 3.
        if (lu && Courant() == u':') {
            if (nombre < 0) LeverAucunArgument(format_);
            suivant_ = static_cast<size_t>(nombre);
            ++position_;
            lu = false;
        }
        bool aGauche = false;
        if (!lu && Courant() == u'-') {
            aGauche = true;
            ++position_;
        }
        int64_t largeur = 0;
        if (lu || LireNombre(nombre)) largeur = nombre;
        if (largeur < 0) { // a negative "*" width justifies left, as in C
            aGauche = true;
            largeur = -largeur;
        }
        int64_t precision = -1;
        if (Courant() == u'.') {
            ++position_;
            // A point without a number means a precision of 0, whereas a negative one given
            // through "*" counts as no precision at all.
            if (!LireNombre(precision)) precision = 0;
            if (precision < 0) precision = -1;
        }
        if (position_ >= format_.size()) LeverFormatIncorrect(format_);
        Char type = format_[position_++];
        if (type >= u'A' && type <= u'Z') type = static_cast<Char>(type + (u'a' - u'A'));
        if (std::u16string_view(u"duxefgnmps").find(type) == std::u16string_view::npos)
            LeverFormatIncorrect(format_);
        // The value is taken after the arguments used by "*", so "%*.*f" consumes the width, the
        // precision and then the number.
        const TVarRec& a = Prendre();
        const size_t debut = sortie.size();
        const int prec = static_cast<int>(precision);
        using G = TVarRec::Genre;
        switch (type) {
        case u'd':
        case u'u':
        case u'x': {
            if (!EstEntier(a)) LeverFormatIncorrect(format_);
            const bool sur64 = a.GenreValeur() == G::Int64;
            const int64_t v = a.Entier();
            if (type == u'd' && !(sur64 && a.NonSigne())) {
                // Subtracting as unsigned gives the magnitude of the lowest 64-bit integer too,
                // which a signed negation would overflow.
                const uint64_t magnitude =
                    v < 0 ? uint64_t(0) - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
                AjouterEntier(sortie, v < 0, magnitude, 10, prec);
            } else {
                // An argument that is not 64-bit is cut to 32 bits before it is shown unsigned, so
                // -1 gives FFFFFFFF with 'x' instead of sixteen F's.
                const uint64_t u = sur64 ? static_cast<uint64_t>(v) : static_cast<uint32_t>(v);
                AjouterEntier(sortie, false, u, type == u'x' ? 16 : 10, prec);
            }
            break;
        }
        case u'p':
            if (a.GenreValeur() != G::Pointeur) LeverFormatIncorrect(format_);
            AjouterEntier(sortie, false, reinterpret_cast<uintptr_t>(a.Pointeur()), 16, 16);
            break;
        case u's': {
            // Declared beside the view because the view may point at it until the text is
            // appended.
            Char caractere = 0;
            std::u16string_view texte;
            if (a.GenreValeur() == G::Chaine) {
                texte = a.Chaine();
            } else if (a.GenreValeur() == G::Caractere) {
                caractere = static_cast<Char>(a.Entier());
                texte = std::u16string_view(&caractere, 1);
            } else {
                LeverFormatIncorrect(format_);
            }
            // For text the precision is a maximum length in code units: "%.3s" of "bonjour" gives
            // "bon".
            if (precision >= 0 && texte.size() > static_cast<size_t>(precision))
                texte = texte.substr(0, static_cast<size_t>(precision));
            // The text may be long: pad before it rather than shift it.
            const size_t bourrage =
                largeur > static_cast<int64_t>(texte.size()) ? largeur - texte.size() : 0;
            if (!aGauche) sortie.append(bourrage, u' ');
            sortie.append(texte);
            if (aGauche) sortie.append(bourrage, u' ');
            return;
        }
        default:
            // The letters left at this point are e, f, g, n and m, which take a floating-point
            // argument; an integer raises an error instead of being converted.
            if (a.GenreValeur() != G::Flottant) LeverFormatIncorrect(format_);
            AjouterFlottant(sortie, type, a.Flottant(), prec, reglages_);
            break;
        }
        // The length is measured on the finished number, sign included: 3.14159 with "%8.2f" takes
        // 4 characters and gets 4 spaces in front.
        const size_t longueur = sortie.size() - debut;
        if (largeur > static_cast<int64_t>(longueur)) {
            const size_t bourrage = static_cast<size_t>(largeur) - longueur;
            if (aGauche)
                sortie.append(bourrage, u' ');
            else
                sortie.insert(debut, bourrage, u' ');
        }
    }
};

} // namespace

String Format(std::u16string_view format, std::initializer_list<TVarRec> arguments) {
    return TFormateur(format, arguments, FormatSettings).Executer();
}

String Format(std::u16string_view format, std::initializer_list<TVarRec> arguments,
              const TFormatSettings& reglages) {
    return TFormateur(format, arguments, reglages).Executer();
}

String Format(const TChaineRessource& format, std::initializer_list<TVarRec> arguments) {
    // The text is kept in a local because the formatter only holds a view of it.
    const String texte = format.Texte();
    return TFormateur(texte, arguments, FormatSettings).Executer();
}

String Format(const TChaineRessource& format, std::initializer_list<TVarRec> arguments,
              const TFormatSettings& reglages) {
    const String texte = format.Texte();
    return TFormateur(texte, arguments, reglages).Executer();
}

TVarRec::TVarRec(const TChaineRessource& valeur)
    : genre_(Genre::Chaine), chaine_(static_cast<std::u16string_view>(valeur)) {}

// The requested format matters only for the grouping of thousands, and only in the fixed layout;
// the rest depends on the size of the number.
String FloatToStrF(double AValeur, TFloatFormat AFormat, int APrecision, int ADigits,
                   const TFormatSettings& AReglages) {
    String sortie;
    if (AjouterNonFini(sortie, AValeur)) return sortie;
    const int precision = std::clamp(APrecision, 1, kChiffresSignificatifs);
    const int decimales = std::clamp(ADigits, 0, kDecimalesMax);
    TChiffres d = Decomposer(AValeur);
    // 1234567 with a precision of 4 has 7 integer digits, so it is rounded to 1235 and, with
    // ADigits at 2, written as 1.235E+06 using the separator of the settings.
    if (!d.Zero() && d.Exposant + 1 > precision) {
        // Too many integer digits for the precision: exponent form.
        d.Arrondir(precision);
        if (d.Negatif) sortie.push_back(u'-');
        sortie.push_back(d.Chiffre(0));
        if (d.Nombre > 1) sortie.push_back(AReglages.DecimalSeparator);
        for (int i = 1; i < d.Nombre; ++i)
            sortie.push_back(d.Chiffre(i));
        sortie.push_back(u'E');
        sortie.push_back(d.Exposant < 0 ? u'-' : u'+');
        AjouterEntier(sortie, false, static_cast<uint64_t>(std::abs(d.Exposant)), 10,
                      std::min(decimales, 4));
        return sortie;
    }
    // The precision can cut the decimals short, and zeros then fill the places: 123.456 with a
    // precision of 4 and 2 decimals is rounded to 123.5 and written with decimals 50.
    d.Arrondir(std::min(precision, d.Exposant + 1 + decimales));
    if (d.Negatif && !d.Zero()) sortie.push_back(u'-');
    AjouterFixe(sortie, d, decimales, AReglages.DecimalSeparator,
                AFormat == ffNumber ? AReglages.ThousandSeparator : Char(0));
    return sortie;
}

bool TryStrToFloat(std::u16string_view ATexte, double& AValeur, const TFormatSettings& AReglages) {
    // The settings contribute only their decimal separator to the reading.
    return plateforme::LireReel(
        ATexte,
        {.Blancs = plateforme::TBlancsReel::Espaces, .Separateur = AReglages.DecimalSeparator},
        AValeur);
}
