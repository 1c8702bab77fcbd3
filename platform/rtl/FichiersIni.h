#pragma once
// INI text: "[section]" lines, "key=value" lines, ";" and "#" comment lines. Sections keep
// the file's order; section and key names compare without regard to ASCII case, as the run
// time's INI files do. A key before any section is dropped; the first of repeated keys wins.

#include "platform/rtl/Chaines.h"

#include <utility>
#include <vector>

namespace plateforme {

struct TSectionIni {
    String Nom;
    std::vector<std::pair<String, String>> Valeurs;

    // The value of the key, ADefaut when absent.
    String Lire(std::u16string_view ACle, const String& ADefaut = {}) const;
};

struct TFichierIni {
    std::vector<TSectionIni> Sections;

    // Null when there is no such section.
    const TSectionIni* Section(std::u16string_view ANom) const;
    String Lire(std::u16string_view ASection, std::u16string_view ACle,
                const String& ADefaut = {}) const;
};

TFichierIni AnalyserIni(std::u16string_view ATexte);

} // namespace plateforme
