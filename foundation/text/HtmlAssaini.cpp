/*
 * Filters HTML down to a fixed set of tags and attributes and escapes what is left as text.
 * Assainir walks the input once from left to right; at each '<' it asks LireBalise for a tag,
 * which is then rewritten by EcrireBalise, dropped alone, or dropped with its content through
 * FinDuContenu. No tree is built and tags are not paired, so an end tag with no start tag is still
 * written if its name is kept. The functions share no state beyond the text and the index passed
 * between them.
 */
#include "foundation/text/HtmlAssaini.h"

#include "foundation/text/EntiteHtml.h"
#include "foundation/text/FragmentSgml.h"
#include "platform/rtl/Exceptions.h"

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// Only A to Z change and each character maps to one character, so a lowered copy keeps the indexes
// of the original. FinDuContenu depends on this.
Char Minuscule(Char c) {
    return c >= u'A' && c <= u'Z' ? Char(c - u'A' + u'a') : c;
}

String EnMinuscules(String ATexte) {
    for (Char& c : ATexte)
        c = Minuscule(c);
    return ATexte;
}

bool EstLettreOuChiffre(Char c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool EstEspace(Char c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

// The comparison is exact, so ANom must already be in lower case, as LireBalise leaves it.
bool Parmi(const String& ANom, std::initializer_list<const Char*> ANoms) {
    for (const Char* n : ANoms)
        if (ANom == n) return true;
    return false;
}

// Kept, without the attributes outside KAttributsGardes.
bool BaliseGardee(const String& ANom) {
    return Parmi(ANom,
                 {u"b",     u"i",   u"u",  u"s",  u"em",      u"strong", u"small",      u"big",
                  u"sub",   u"sup", u"br", u"p",  u"div",     u"span",   u"font",       u"ul",
                  u"ol",    u"li",  u"dl", u"dt", u"dd",      u"table",  u"thead",      u"tbody",
                  u"tfoot", u"tr",  u"td", u"th", u"caption", u"h1",     u"h2",         u"h3",
                  u"h4",    u"h5",  u"h6", u"hr", u"pre",     u"code",   u"blockquote", u"center"});
}

// Dropped with everything up to their end tag: what runs, loads or is no text to read.
bool BaliseAvecContenuSupprime(const String& ANom) {
    return Parmi(ANom, {u"script", u"style", u"head", u"title", u"iframe", u"frame", u"frameset",
                        u"noframes", u"object", u"embed", u"applet", u"noscript", u"noembed",
                        u"template", u"svg", u"math", u"textarea", u"select", u"xml"});
}

// An attribute that is not listed, such as href, src or onclick, is left out by EcrireBalise while
// its tag stays.
bool AttributGarde(const String& ANom) {
    return Parmi(ANom, {u"align", u"valign", u"color", u"bgcolor", u"size", u"face", u"width",
                        u"height", u"colspan", u"rowspan", u"border", u"cellpadding",
                        u"cellspacing", u"title", u"style"});
}

// A style that could fetch something or run something is dropped whole.
bool StyleSur(const String& AValeur) {
    // AValeur must come with its entities already decoded, otherwise "&#117;rl(" would not match
    // "url(". Lowering the case makes "URL(" match too.
    const String v = EnMinuscules(AValeur);
    for (const Char* motif : {u"url(", u"expression", u"@import", u"javascript:", u"behavior",
                              u"binding", u"\\", u"image("})
        if (v.find(motif) != String::npos) return false;
    return true;
}

// The value's entities decoded when they all are known; else the value as written, whose
// ampersands the escaping then keeps visible.
String DecoderValeur(const String& AValeur) {
    if (AValeur.find(u'&') == String::npos) return AValeur;
    try {
        return FragmentSgml::DecoderEntites(AValeur, TEntitesHtmlParDefaut::GetEntitesHtml(),
                                            false);
    } catch (const Exception&) {
        return AValeur;
    }
}

String EchapperValeur(const String& AValeur) {
    String r;
    // The apostrophe is replaced in the output of EchapperTexte, not before it, so the ampersand
    // of "&#39;" is not escaped in turn.
    for (Char c : FragmentSgml::EchapperTexte(AValeur, true)) {
        if (c == u'\'')
            r += u"&#39;";
        else
            r += c;
    }
    return r;
}

// An entity (&name; &#n; &#xh;) starts at AIndice.
bool EntiteBienFormee(const String& ATexte, size_t AIndice) {
    // Only the shape is tested; the name is not looked up. After 32 characters the scan stops, and
    // a longer name fails because the next character is not ';'.
    size_t i = AIndice + 1;
    const size_t n = ATexte.size();
    if (i < n && ATexte[i] == u'#') {
        ++i;
        const bool hexa = i < n && (ATexte[i] == u'x' || ATexte[i] == u'X');
        if (hexa) ++i;
    }
    const size_t debut = i;
    while (i < n && EstLettreOuChiffre(ATexte[i]) && i - debut < 32)
        ++i;
    return i > debut && i < n && ATexte[i] == u';';
}

// An attribute as read: the name in lower case, the value without its quotes and with its entities
// still undecoded. AvecValeur tells a bare name from an empty value.
struct TAttribut {
    String Nom;
    String Valeur;
    bool AvecValeur = false;
};

struct TBalise {
    String Nom; // lower case
    bool Fermante = false;
    bool AutoFermante = false;
    std::vector<TAttribut> Attributs;
    size_t Fin = 0; // just after '>'
};

// Reads the tag at AIndice ('<'); false when there is none (a '<' of the text).
bool LireBalise(const String& ATexte, size_t AIndice, TBalise& ABalise) {
    // ABalise must be newly constructed: the flags are only ever set and the attributes appended,
    // and a false return can leave it partly filled.
    const size_t n = ATexte.size();
    size_t i = AIndice + 1;
    if (i < n && ATexte[i] == u'/') {
        ABalise.Fermante = true;
        ++i;
    }
    const size_t debutNom = i;
    while (i < n && (EstLettreOuChiffre(ATexte[i]) || ATexte[i] == u'-' || ATexte[i] == u':'))
        ++i;
    // A name has to start with a letter, so the '<' of "a < b" or "<3" is taken as text.
    if (i == debutNom || !EstLettreOuChiffre(ATexte[debutNom]) ||
        (ATexte[debutNom] >= u'0' && ATexte[debutNom] <= u'9'))
        return false;
    ABalise.Nom = EnMinuscules(ATexte.substr(debutNom, i - debutNom));
    while (i < n) {
        while (i < n && EstEspace(ATexte[i]))
            ++i;
        if (i >= n) return false;
        const Char c = ATexte[i];
        if (c == u'>') {
            ABalise.Fin = i + 1;
            return true;
        }
        if (c == u'/') {
            ABalise.AutoFermante = true;
            ++i;
            continue;
        }
        TAttribut attribut;
        const size_t debut = i;
        while (i < n && !EstEspace(ATexte[i]) && ATexte[i] != u'=' && ATexte[i] != u'>' &&
               ATexte[i] != u'/')
            ++i;
        // Only '=' can get here, since spaces, '>' and '/' are handled above. Without the step
        // forward the loop would never end.
        if (i == debut) {
            ++i; // a stray character
            continue;
        }
        attribut.Nom = EnMinuscules(ATexte.substr(debut, i - debut));
        // j looks past the spaces for an '=' while i stays just after the name, so both "size = 2"
        // and a bare name followed by another attribute are read correctly.
        size_t j = i;
        while (j < n && EstEspace(ATexte[j]))
            ++j;
        if (j < n && ATexte[j] == u'=') {
            i = j + 1;
            while (i < n && EstEspace(ATexte[i]))
                ++i;
            if (i >= n) return false;
            attribut.AvecValeur = true;
            if (ATexte[i] == u'"' || ATexte[i] == u'\'') {
                const Char guillemet = ATexte[i];
                // The search runs to the matching quote, so a '>' inside a quoted value does not
                // end the tag. A quote left open makes the whole tag text.
                const size_t fin = ATexte.find(guillemet, i + 1);
                if (fin == String::npos) return false;
                attribut.Valeur = ATexte.substr(i + 1, fin - i - 1);
                i = fin + 1;
            } else {
                const size_t debutValeur = i;
                // A '/' belongs to an unquoted value: "<font size=2/>" gives the value "2/" and no
                // self-closing mark.
                while (i < n && !EstEspace(ATexte[i]) && ATexte[i] != u'>')
                    ++i;
                attribut.Valeur = ATexte.substr(debutValeur, i - debutValeur);
            }
        }
        ABalise.Attributs.push_back(std::move(attribut));
    }
    return false;
}

// The tag is rebuilt from its parsed parts rather than copied, which normalises case, spacing and
// quotes; an end tag loses its attributes.
String EcrireBalise(const TBalise& ABalise) {
    if (ABalise.Fermante) return u"</" + ABalise.Nom + u">";
    String r = u"<" + ABalise.Nom;
    for (const TAttribut& a : ABalise.Attributs) {
        if (!a.AvecValeur || !AttributGarde(a.Nom)) continue;
        // Decoding comes first so that StyleSur sees the real characters and the escaping is not
        // doubled: "a&amp;b" becomes "a&b", then "a&amp;b" again.
        const String valeur = DecoderValeur(a.Valeur);
        if (a.Nom == u"style" && !StyleSur(valeur)) continue;
        r += u" " + a.Nom + u"=\"" + EchapperValeur(valeur) + u"\"";
    }
    r += ABalise.AutoFermante ? u" />" : u">";
    return r;
}

// The index just after the end tag of ANom from AIndice, or the text's end.
size_t FinDuContenu(const String& ATexte, const String& ANom, size_t AIndice) {
    const String texte = EnMinuscules(ATexte);
    const String ouverture = u"</" + ANom;
    size_t i = AIndice;
    while ((i = texte.find(ouverture, i)) != String::npos) {
        const size_t apres = i + ouverture.size();
        // The name must end here: "</scripts" does not close "script", and the search goes on
        // after it.
        if (apres >= texte.size() || !EstLettreOuChiffre(texte[apres])) {
            const size_t fin = texte.find(u'>', apres);
            return fin == String::npos ? texte.size() : fin + 1;
        }
        i = apres;
    }
    return texte.size();
}

} // namespace

namespace HtmlAssaini {

String Assainir(const String& AHtml) {
    String r;
    r.reserve(AHtml.size());
    const size_t n = AHtml.size();
    size_t i = 0;
    while (i < n) {
        const Char c = AHtml[i];
        if (c == u'<') {
            // A comment that is never closed removes the rest of the text, as does an unclosed
            // declaration below.
            if (AHtml.compare(i, 4, u"<!--") == 0) {
                const size_t fin = AHtml.find(u"-->", i + 4);
                i = fin == String::npos ? n : fin + 3;
                continue;
            }
            if (i + 1 < n && (AHtml[i + 1] == u'!' || AHtml[i + 1] == u'?')) {
                const size_t fin = AHtml.find(u'>', i + 2);
                i = fin == String::npos ? n : fin + 1;
                continue;
            }
            TBalise balise;
            if (!LireBalise(AHtml, i, balise)) {
                // Only the '<' is consumed; what follows it is read again as ordinary text and may
                // itself contain tags.
                r += u"&lt;";
                ++i;
                continue;
            }
            i = balise.Fin;
            if (BaliseAvecContenuSupprime(balise.Nom)) {
                // An end tag or a self-closing tag has no content to skip, so only the tag itself
                // disappears.
                if (!balise.Fermante && !balise.AutoFermante)
                    i = FinDuContenu(AHtml, balise.Nom, i);
                continue;
            }
            // A tag on neither list vanishes but its content stays: "<a href=x>lien</a>" gives
            // "lien".
            if (BaliseGardee(balise.Nom)) r += EcrireBalise(balise);
            continue;
        }
        // A well-formed entity passes unchanged, so "&eacute;" stays as it is while "a & b"
        // becomes "a &amp; b".
        if (c == u'>')
            r += u"&gt;";
        else if (c == u'&' && !EntiteBienFormee(AHtml, i))
            r += u"&amp;";
        else
            r += c;
        ++i;
    }
    return r;
}

} // namespace HtmlAssaini
