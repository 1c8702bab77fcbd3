/*
 * Parses INI text into sections and answers look-ups by section and key. AnalyserIni fills a
 * TFichierIni in one pass and returns it by value; the Lire methods then search linearly, and a
 * missing section ends in the caller's default just as a missing key does.
 */
#include "platform/rtl/FichiersIni.h"

namespace plateforme {

String TSectionIni::Lire(std::u16string_view ACle, const String& ADefaut) const {
    for (const auto& [cle, valeur] : Valeurs)
        if (EgalSansCasseAscii(cle, ACle)) return valeur;
    return ADefaut;
}

// The pointer aims into Sections and holds only while that vector is left unchanged.
const TSectionIni* TFichierIni::Section(std::u16string_view ANom) const {
    for (const TSectionIni& s : Sections)
        if (EgalSansCasseAscii(s.Nom, ANom)) return &s;
    return nullptr;
}

String TFichierIni::Lire(std::u16string_view ASection, std::u16string_view ACle,
                         const String& ADefaut) const {
    const TSectionIni* s = Section(ASection);
    return s ? s->Lire(ACle, ADefaut) : ADefaut;
}

TFichierIni AnalyserIni(std::u16string_view ATexte) {
    TFichierIni ini;
    // Points into ini.Sections, whose elements push_back may move; it is therefore set again from
    // back() after an insertion.
    TSectionIni* courante = nullptr;
    size_t debut = 0;
    while (debut < ATexte.size()) {
        // A "\r\n" pair ends a line twice; the empty line between the two is skipped below.
        size_t fin = ATexte.find_first_of(u"\r\n", debut);
        if (fin == std::u16string_view::npos) fin = ATexte.size();
        const std::u16string_view ligne = Trim(ATexte.substr(debut, fin - debut));
        debut = fin + 1;
        if (ligne.empty() || ligne.front() == u';' || ligne.front() == u'#') continue;
        if (ligne.front() == u'[') {
            const size_t fermante = ligne.find(u']');
            if (fermante == std::u16string_view::npos) continue;
            // A header met again, as "[Base]" then "[ base ]", adds to the first section instead
            // of making a second.
            const String nom(Trim(ligne.substr(1, fermante - 1)));
            courante = nullptr;
            for (TSectionIni& s : ini.Sections)
                if (EgalSansCasseAscii(s.Nom, nom)) courante = &s;
            if (!courante) {
                ini.Sections.push_back({nom, {}});
                courante = &ini.Sections.back();
            }
            continue;
        }
        // Splits at the first '=', so "url=a=b" gives the key "url" and the value "a=b".
        const size_t egal = ligne.find(u'=');
        if (!courante || egal == std::u16string_view::npos) continue;
        const String cle(Trim(ligne.substr(0, egal)));
        bool connue = false;
        for (const auto& v : courante->Valeurs)
            connue = connue || EgalSansCasseAscii(v.first, cle);
        if (!connue) courante->Valeurs.emplace_back(cle, String(Trim(ligne.substr(egal + 1))));
    }
    return ini;
}

} // namespace plateforme
