#include "foundation/declarations/Type_NomEtAdresseEMail.h"

TypeNomEtAdresseEMail TypeNomEtAdresseEMail::Create(const String& ANom, const String& AAdresse) {
    return {RemplacerCaracteresIndesirables(ANom), AAdresse};
}

String TypeNomEtAdresseEMail::RemplacerCaracteresIndesirables(const String& ANom) {
    String r = ANom;
    for (Char& c : r)
        if (c == u'"' || c == u'<' || c == u'>') c = u'_';
    return r;
}

// The strings own their characters: a member copy shares nothing.
TypeNomEtAdresseEMail TypeNomEtAdresseEMail::Dupliquer() const {
    return *this;
}

TypeNomEtAdresseEMail::operator String() const {
    if (Nom.empty()) return Adresse;
    return u"\"" + Nom + u"\" <" + Adresse + u">";
}

namespace Type_NomEtAdresseEMail {

std::vector<String> DestinatairesEnChaines(const TypeDestinatairesEMail& ADestinataires) {
    std::vector<String> r;
    for (const TypeNomsEtAdressesEMail& liste : ADestinataires)
        for (const TypeNomEtAdresseEMail& d : liste)
            r.push_back(static_cast<String>(d));
    return r;
}

} // namespace Type_NomEtAdresseEMail
