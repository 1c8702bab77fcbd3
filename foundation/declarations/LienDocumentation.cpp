#include "foundation/declarations/LienDocumentation.h"

#include "foundation/declarations/I_InformationApplication.h"

const Char* const kAdresseDocumentationProduit =
    u"https://documentation.korva-tessaline.example/redirection";

namespace {

// RFC 3986 unreserved characters stay; every other UTF-8 byte becomes %XX.
String Encoder(const String& AValeur) {
    static constexpr char kHexa[] = "0123456789ABCDEF";
    String resultat;
    for (const unsigned char c : plateforme::EnUtf8(AValeur)) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            resultat += static_cast<Char>(c);
        } else {
            resultat += u'%';
            resultat += static_cast<Char>(kHexa[c >> 4]);
            resultat += static_cast<Char>(kHexa[c & 0x0F]);
        }
    }
    return resultat;
}

void AjouterParametre(String& ALien, const Char* ANom, const String& AValeur) {
    if (AValeur.empty()) return;
    ALien += u'&';
    ALien += ANom;
    ALien += u'=';
    ALien += Encoder(AValeur);
}

} // namespace

namespace LienDocumentation {

String LienDocumentationProduit(IInformationApplication* AInformation, const String& APage) {
    String lien = String(kAdresseDocumentationProduit) + u"?LienDocProduit=" + Encoder(APage);
    if (AInformation != nullptr) {
        AjouterParametre(lien, u"produit", AInformation->GetNomModule());
        AjouterParametre(lien, u"genre", AInformation->GetIdentifiantGenre());
        AjouterParametre(lien, u"annee", AInformation->GetAnnee());
    }
    return lien;
}

} // namespace LienDocumentation
