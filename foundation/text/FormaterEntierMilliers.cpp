/*
 * Writes an integer's decimal digits into a string with a separator between groups of three.
 */
#include "foundation/text/FormaterEntierMilliers.h"

#include "platform/rtl/Format.h"

String FormaterEntierMilliers(Int64 AValeur) {
    // The magnitude as unsigned, so that the most negative value has one too.
    const uint64_t magnitude =
        AValeur < 0 ? uint64_t{0} - static_cast<uint64_t>(AValeur) : static_cast<uint64_t>(AValeur);
    const String chiffres = UIntToStr(magnitude);
    const Char separateur = FormatSettings.ThousandSeparator;
    String r;
    r.reserve(chiffres.size() + chiffres.size() / 3 + 1);
    if (AValeur < 0) r.push_back(u'-');
    for (size_t i = 0; i < chiffres.size(); ++i) {
        // 1234567 gets a separator at i = 1 and i = 4, where 6 and 3 digits remain; i > 0 keeps
        // 123456 from starting with one.
        if (i > 0 && (chiffres.size() - i) % 3 == 0) r.push_back(separateur);
        r.push_back(chiffres[i]);
    }
    return r;
}
