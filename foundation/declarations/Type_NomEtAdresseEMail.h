#pragma once
// A mail recipient: a display name and an address, written "\"Nom\" <adresse>".

#include "foundation/declarations/Type_GenreDestinataireEMail.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"

#include <array>
#include <vector>

struct TypeNomEtAdresseEMail {
    String Nom;
    String Adresse;

    // Nom cleaned by RemplacerCaracteresIndesirables, Adresse as given.
    static TypeNomEtAdresseEMail Create(const String& ANom, const String& AAdresse);
    // Every '"', '<' and '>' replaced by '_', so that the name cannot break the quoted
    // form of the recipient.
    static String RemplacerCaracteresIndesirables(const String& ANom);
    // A copy that shares no storage with this record.
    TypeNomEtAdresseEMail Dupliquer() const;
    // "\"Nom\" <Adresse>" when Nom is not empty, else Adresse alone.
    explicit operator String() const;
};
KT_INFOS_RECORD(TypeNomEtAdresseEMail, KT_AUCUN_ATTRIBUT, KT_CHAMP(Nom), KT_CHAMP(Adresse))

using TypeNomsEtAdressesEMail = std::vector<TypeNomEtAdresseEMail>;
// Indexed by TypeGenreDestinataireEMail.
using TypeDestinatairesEMail = std::array<TypeNomsEtAdressesEMail, 3>;

namespace Type_NomEtAdresseEMail {

// The texts of the direct, then copy, then blind-copy recipients, each list in its order.
std::vector<String> DestinatairesEnChaines(const TypeDestinatairesEMail& ADestinataires);

} // namespace Type_NomEtAdresseEMail
