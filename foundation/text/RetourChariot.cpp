#include "foundation/text/RetourChariot.h"

TTextLineBreakStyle DefaultTextLineBreakStyle = tlbsCRLF;

namespace RetourChariot {

String TexteRetourLigne(TTextLineBreakStyle AStyle) {
    return AStyle == tlbsLF ? String(u"\n") : String(u"\r\n");
}

String AjusterRetoursLigneStyle(const String& ATexte, TTextLineBreakStyle AStyle) {
    return plateforme::UnifierSautsDeLigne(ATexte, TexteRetourLigne(AStyle));
}

String AjusterRetoursLigne(const String& ATexte) {
    return AjusterRetoursLigneStyle(ATexte, DefaultTextLineBreakStyle);
}

// Iterative form of the recursive rule, so that a long text cannot exhaust the stack: the
// text is first cut at its existing breaks, then each segment is wrapped from its start.
String CouperLignes(const String& ATexte, const String& ARetour, Integer ALargeur) {
    const size_t largeur = ALargeur < 1 ? 1 : static_cast<size_t>(ALargeur);
    if (ATexte.size() <= largeur) return ATexte;
    String r;
    r.reserve(ATexte.size() + ATexte.size() / largeur * ARetour.size());
    size_t debut = 0;
    for (;;) {
        const size_t p = ARetour.empty() ? String::npos : ATexte.find(ARetour, debut);
        const size_t fin = p == String::npos ? ATexte.size() : p;
        // The segment [debut, fin) wrapped.
        size_t i = debut;
        while (fin - i > largeur) {
            // The last space at or before the position equal to the width (1-based).
            size_t coupe = largeur;
            for (size_t k = largeur; k >= 1; --k)
                if (ATexte[i + k - 1] == u' ') {
                    coupe = k;
                    break;
                }
            r.append(ATexte, i, coupe);
            r += ARetour;
            i += coupe;
        }
        r.append(ATexte, i, fin - i);
        if (p == String::npos) break;
        r += ARetour;
        debut = p + ARetour.size();
    }
    return r;
}

String CouperLignesStyle(const String& ATexte, Integer ALargeur, TTextLineBreakStyle AStyle) {
    return CouperLignes(ATexte, TexteRetourLigne(AStyle), ALargeur);
}

String CouperLignesDefaut(const String& ATexte, Integer ALargeur) {
    return CouperLignes(ATexte, TexteRetourLigne(DefaultTextLineBreakStyle), ALargeur);
}

} // namespace RetourChariot
