#include "platform/system/EnvironnementProcessus.h"

#include "platform/rtl/ErreursSysteme.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace plateforme {

bool LireVariableEnvironnement(const String& ANom, String& AValeur) {
    // A name with "=" or a null can name no variable.
    if (ANom.empty() || ANom.find_first_of(u"=\0", 0, 2) != String::npos) return false;
    const char* valeur = std::getenv(EnUtf8(ANom).c_str());
    if (valeur == nullptr) return false;
    AValeur = DeUtf8(valeur);
    return true;
}

uint32_t ExpandEnvironmentStrings(const Char* lpSrc, Char* lpDst, uint32_t nSize) {
    if (lpSrc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::u16string_view source(lpSrc);
    String resultat;
    size_t i = 0;
    while (i < source.size() && resultat.size() < kTailleMaxExpansion) {
        const size_t debut = source.find(u'%', i);
        if (debut == std::u16string_view::npos) {
            resultat.append(source.substr(i));
            break;
        }
        resultat.append(source.substr(i, debut - i));
        const size_t fin = source.find(u'%', debut + 1);
        String valeur;
        if (fin != std::u16string_view::npos &&
            LireVariableEnvironnement(String(source.substr(debut + 1, fin - debut - 1)), valeur)) {
            resultat += valeur;
            i = fin + 1;
        } else {
            // Not a reference: the "%" stays and the search goes on from the next one.
            resultat += u'%';
            i = debut + 1;
        }
    }
    if (source.size() >= kTailleMaxExpansion || resultat.size() >= kTailleMaxExpansion) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const uint32_t taille = static_cast<uint32_t>(resultat.size() + 1);
    if (lpDst != nullptr && taille <= nSize) {
        resultat.copy(lpDst, resultat.size());
        lpDst[resultat.size()] = u'\0';
    }
    return taille;
}

String DossierCourant() {
    std::string tampon(PATH_MAX, '\0');
    for (;;) {
        if (::getcwd(tampon.data(), tampon.size()) != nullptr) {
            tampon.resize(std::char_traits<char>::length(tampon.c_str()));
            return DeUtf8(tampon);
        }
        if (errno != ERANGE || tampon.size() > (1u << 20)) return u"/";
        tampon.resize(tampon.size() * 2);
    }
}

} // namespace plateforme
