#include "foundation/text/Encodage.h"

#include "foundation/text/Chaine.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/FonctionsNationales.h"

namespace Encodage {

namespace {

bool MonoOctet(const TEncoding* e) {
    const uint32_t page = e->CodePage();
    return page != 65001 && page != 1200 && page != 1201;
}

// The best fit of the code page for the characters that do not survive its round trip.
String AppliquerMeilleureCorrespondance(const String& texte, const TEncoding* e) {
    String r;
    r.reserve(texte.size());
    for (size_t i = 0; i < texte.size(); ++i) {
        const Char c = texte[i];
        if (c < 0x80) {
            r.push_back(c);
            continue;
        }
        size_t longueur = 1;
        char32_t point = c;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < texte.size() && texte[i + 1] >= 0xDC00 &&
            texte[i + 1] <= 0xDFFF) {
            point = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (texte[i + 1] - 0xDC00);
            longueur = 2;
        }
        const std::u16string_view caractere(texte.data() + i, longueur);
        if (longueur == 1 && e->GetString(e->GetBytes(caractere)) == caractere) {
            r.push_back(c);
        } else if (const Char fit = plateforme::MeilleureCorrespondanceAscii(point)) {
            r.push_back(fit);
        } else {
            r.append(caractere);
        }
        i += longueur - 1;
    }
    return r;
}

const Char* const kInterditsNomFichier = u"?*,\"~/\\<>:|";

String NomFichier(const String& texte, bool remplacerEspaces) {
    String r = ConvertirSelonEncodage(Chaine::DevelopperLigatures(texte), TEncoding::ASCII());
    if (remplacerEspaces)
        for (Char& c : r)
            if (c == u' ') c = u'_';
    Chaine::SupprimerCaracteres(r, kInterditsNomFichier);
    return r;
}

} // namespace

bool EstEncodageStandard(const TEncoding* AEncodage) {
    return AEncodage == TEncoding::UTF8() || AEncodage == TEncoding::Unicode() ||
           AEncodage == TEncoding::BigEndianUnicode() || AEncodage == TEncoding::ASCII() ||
           AEncodage == TEncoding::ANSI() || AEncodage == TEncoding::Default();
}

void LibererEncodage(const TEncoding*& AEncodage) {
    const TEncoding* e = AEncodage;
    AEncodage = nullptr;
    if (e != nullptr && !EstEncodageStandard(e)) const_cast<TEncoding*>(e)->Free();
}

Integer DetecterEncodage(const std::vector<Byte>& AOctets, const TEncoding*& AEncodage,
                         const TEncoding* AEncodageDefaut) {
    AEncodage = nullptr;
    size_t longueur = 0;
    const TEncoding* e = TEncoding::DetecterPreambule(AOctets.data(), AOctets.size(), longueur);
    if (e == nullptr) {
        AEncodage = AEncodageDefaut;
        return 0;
    }
    AEncodage = e;
    return static_cast<Integer>(longueur);
}

String ConvertirSelonEncodage(const String& ATexte, const TEncoding* AEncodage) {
    const String source =
        MonoOctet(AEncodage) ? AppliquerMeilleureCorrespondance(ATexte, AEncodage) : ATexte;
    return AEncodage->GetString(AEncodage->GetBytes(source));
}

String NomFichierAscii(const String& ATexte) {
    return NomFichier(ATexte, true);
}

String NomFichierAsciiSansEspaces(const String& ATexte) {
    return NomFichier(ATexte, false);
}

} // namespace Encodage
