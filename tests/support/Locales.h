#pragma once
// A test body run under several locales of the process: the system's texts, orders and
// numbers follow its own fr-FR table, never the machine's locale.

#include <functional>
#include <initializer_list>

namespace essais {

// Runs the body in the process's locale (named "(locale du test)"), then under each of the
// locales that is installed, its name in a trace; the process's locale is put back at the
// end, even when the body throws. By default a Turkish locale (its dotted and dotless i)
// and C. Gives how many of the locales were installed.
int SousChaqueLocale(const std::function<void(const char* ALocale)>& ACorps,
                     std::initializer_list<const char*> ALocales = {"tr_TR.UTF-8", "C"});
int SousChaqueLocale(const std::function<void()>& ACorps,
                     std::initializer_list<const char*> ALocales = {"tr_TR.UTF-8", "C"});

} // namespace essais
