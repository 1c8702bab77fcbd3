#include "windows/KtPath.h"

#include <unistd.h>

#include <climits>
#include <vector>

namespace KtPath {

String CheminComplet(const String& AChemin) {
    String chemin = AChemin;
    if (chemin.empty() || chemin[0] != DelimiteurChemin) {
        char tampon[PATH_MAX];
        String courant = getcwd(tampon, sizeof tampon) ? plateforme::DeUtf8(tampon) : u"/";
        chemin = courant + u"/" + chemin;
    }
    std::vector<String> composants;
    size_t debut = 0;
    while (debut <= chemin.size()) {
        size_t fin = chemin.find(DelimiteurChemin, debut);
        if (fin == String::npos) fin = chemin.size();
        String c = chemin.substr(debut, fin - debut);
        if (c == u"..") {
            if (!composants.empty()) composants.pop_back();
        } else if (!c.empty() && c != u".") {
            composants.push_back(std::move(c));
        }
        debut = fin + 1;
    }
    String resultat;
    for (const auto& c : composants)
        resultat += u"/" + c;
    if (resultat.empty()) resultat = u"/";
    // A final delimiter names a folder: keep it.
    if (chemin.size() > 1 && chemin.back() == DelimiteurChemin && resultat != u"/")
        resultat += DelimiteurChemin;
    return resultat;
}

String CombinerChemin(const String& ADossier, const String& ANom, bool AEtendre) {
    String resultat;
    if (ADossier.empty() || (!ANom.empty() && ANom[0] == DelimiteurChemin)) {
        resultat = ANom;
    } else {
        resultat = ADossier;
        if (resultat.back() != DelimiteurChemin) resultat += DelimiteurChemin;
        resultat += ANom;
    }
    return AEtendre ? CheminComplet(resultat) : resultat;
}

String DossierDe(const String& AChemin) {
    const size_t p = AChemin.rfind(DelimiteurChemin);
    if (p == String::npos) return String();
    if (p == 0) return u"/";
    return AChemin.substr(0, p);
}

} // namespace KtPath
