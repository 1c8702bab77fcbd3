// The user's default language from the locale environment.
#include "platform/system/LanguesPreferees.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace plateforme;

TEST(LanguesPreferees, LangueUtilisateurSelonLEnvironnement) {
    struct Cas {
        const char* LcAll;
        const char* Language;
        const char* LcMessages;
        const char* Lang;
        uint16_t Attendue;
    };
    const Cas cas[] = {
        {nullptr, nullptr, nullptr, nullptr, 1033},
        {nullptr, nullptr, nullptr, "fr_FR.UTF-8", 1036},
        {nullptr, nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", 1031},
        {nullptr, "fr_BE:en_US", "de_DE.UTF-8", "C.UTF-8", 2060},
        {nullptr, "zz:it_IT", nullptr, nullptr, 1040}, // the first entry that names a language
        {nullptr, "zz", "de_DE.UTF-8", nullptr, 1031},
        {"es_ES.UTF-8", "fr_FR", nullptr, nullptr, 3082}, // LC_ALL overrides everything
        {"C", "fr_FR", nullptr, nullptr, 1033},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.LcAll ? c.LcAll : "-") + " " + (c.Language ? c.Language : "-"));
        const auto definir = [](const char* AVariable, const char* AValeur) {
            if (AValeur)
                setenv(AVariable, AValeur, 1);
            else
                unsetenv(AVariable);
        };
        definir("LC_ALL", c.LcAll);
        definir("LANGUAGE", c.Language);
        definir("LC_MESSAGES", c.LcMessages);
        definir("LANG", c.Lang);
        EXPECT_EQ(c.Attendue, LangueUtilisateurParDefaut());
    }
}
