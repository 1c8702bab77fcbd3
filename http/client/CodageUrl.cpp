#include "http/client/CodageUrl.h"

#include "platform/rtl/ExpressionsRegulieres.h"

#include <string>
#include <string_view>

namespace {

// The printable bytes each encoder writes as "%XX": every one but letters, digits and those
// it keeps.
String Encoder(const String& ATexte, std::string_view AGardes) {
    static constexpr char kChiffres[] = "0123456789ABCDEF";
    const std::string utf8 = plateforme::EnUtf8(ATexte);
    String r;
    r.reserve(utf8.size());
    for (const char c : utf8) {
        const auto o = static_cast<unsigned char>(c);
        const bool alphanumerique =
            (o >= '0' && o <= '9') || (o >= 'A' && o <= 'Z') || (o >= 'a' && o <= 'z');
        if (o == ' ') {
            r += u'+';
        } else if (alphanumerique ||
                   (o >= 0x21 && o <= 0x7E && AGardes.find(c) != std::string_view::npos)) {
            r += static_cast<Char>(o);
        } else {
            r += u'%';
            r += static_cast<Char>(kChiffres[o >> 4]);
            r += static_cast<Char>(kChiffres[o & 0xF]);
        }
    }
    return r;
}

// "?" or "&", a name without "=", "=", a value without "&".
constexpr char16_t kMotifParametre[] = u"(\\?|\\&)([^=]+)\\=([^&]+)";

const plateforme::TMotifRegulier& MotifParametre() {
    static const plateforme::TMotifRegulier motif = [] {
        int erreur = 0;
        return plateforme::TMotifRegulier(kMotifParametre, 0, erreur);
    }();
    return motif;
}

} // namespace

String EncoderUrl(const String& ATexte) {
    return Encoder(ATexte, "*-.:_~");
}

String EncoderFormulaire(const String& AValeur) {
    return Encoder(AValeur, "*-._");
}

String UrlSansParametres(const String& AUrl) {
    return AUrl.substr(0, AUrl.find(u'?'));
}

String CombinerUrl(const String& AUrlBase, const String& AUrlRelative, bool AIgnorerChemin,
                   bool ASansSlashFinal) {
    String r = UrlSansParametres(AUrlBase);
    if (!AIgnorerChemin) {
        const String chemin = UrlSansParametres(AUrlRelative);
        if (!chemin.empty()) {
            if (r.empty() || r.back() != u'/') r += u'/';
            r += chemin[0] == u'/' ? chemin.substr(1) : chemin;
        }
    }
    TypeParametresUrl parametres;
    parametres.DecoderUrl(AUrlBase);
    parametres.Ajouter(AUrlRelative);
    if (!parametres.Liste.empty()) {
        if (ASansSlashFinal && !r.empty() && r.back() == u'/') r.pop_back();
        r += parametres.EnChaine();
    }
    return r;
}

void TypeParametresUrl::DecoderUrl(const String& AURL) {
    Liste.clear();
    Ajouter(AURL);
}

TypeParametresUrl& TypeParametresUrl::Ajouter(const String& AURL) {
    const plateforme::TMotifRegulier& motif = MotifParametre();
    if (!motif) return *this;
    plateforme::TRechercheMotif recherche(motif);
    if (!recherche) return *this;
    size_t debut = 0;
    while (debut < AURL.size() && recherche.Chercher(AURL, debut, plateforme::kRegexPasVide) >= 0) {
        // The name cannot hold "=": it runs from after the separator to the match's first "=".
        const std::u16string_view trouve = std::u16string_view(AURL).substr(
            recherche.Debut(), recherche.Fin() - recherche.Debut());
        const size_t egal = trouve.find(u'=');
        const String nom(trouve.substr(1, egal - 1));
        const String valeur(trouve.substr(egal + 1));
        auto meme = Liste.rbegin();
        while (meme != Liste.rend() && !plateforme::EgalSansCasseAscii(meme->nom, nom))
            ++meme;
        if (meme != Liste.rend())
            meme->valeur = valeur;
        else
            Liste.push_back({nom, valeur});
        debut = recherche.Fin();
    }
    return *this;
}

String TypeParametresUrl::EnChaine() const {
    String r;
    for (const TypeParametreUrl& p : Liste)
        r += u"&" + p.nom + u"=" + p.valeur;
    if (!r.empty()) r[0] = u'?';
    return r;
}
