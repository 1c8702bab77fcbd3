/*
 * Runs a test body in the locale the process already has, then in each listed one that setlocale
 * accepts, while a guard object remembers the first and puts it back. The locale belongs to the
 * whole process, so other threads see these changes.
 */
#include "tests/support/Locales.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace essais {

namespace {

class TLocaleRestauree {
public:
    // Copied at once into a string, because a later setlocale may overwrite the text returned.
    TLocaleRestauree() : FAvant(std::setlocale(LC_ALL, nullptr)) {}
    ~TLocaleRestauree() { std::setlocale(LC_ALL, FAvant.c_str()); }
    TLocaleRestauree(const TLocaleRestauree&) = delete;
    TLocaleRestauree& operator=(const TLocaleRestauree&) = delete;

private:
    const std::string FAvant;
};

} // namespace

int SousChaqueLocale(const std::function<void(const char* ALocale)>& ACorps,
                     std::initializer_list<const char*> ALocales) {
    const TLocaleRestauree restauree;
    ACorps("(locale du test)");
    int installees = 0;
    for (const char* locale : ALocales) {
        if (!std::setlocale(LC_ALL, locale)) continue;
        ++installees;
        SCOPED_TRACE(locale);
        ACorps(locale);
    }
    return installees;
}

int SousChaqueLocale(const std::function<void()>& ACorps,
                     std::initializer_list<const char*> ALocales) {
    return SousChaqueLocale([&](const char*) { ACorps(); }, ALocales);
}

} // namespace essais
