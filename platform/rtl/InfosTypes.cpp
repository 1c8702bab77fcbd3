/*
 * Answers questions about described types at run time: parameter names and modes, ordinals,
 * enumeration names, attributes. The functions work from the constant TInfosType tables and raw
 * value addresses, and keep no state. Names are cut from the declared list on each request, and
 * attributes are built anew on each call.
 */
#include "platform/rtl/InfosTypes.h"

#include <cstring>

KT_DEFINIR_CLASSE(TCustomAttribute, TObject)

namespace plateforme {

// Skips AIndice commas, then trims the entry. In "AIndice, out AValeur", index 1 starts after the
// comma at 7 and " out AValeur" becomes "AValeur". Past the last entry the result is empty. The
// view points into NomsParametres.
std::u16string_view TMethodeInterface::NomParametre(size_t AIndice) const {
    size_t debut = 0;
    for (size_t i = 0; i < AIndice; ++i) {
        debut = NomsParametres.find(u',', debut);
        if (debut == std::u16string_view::npos) return {};
        ++debut;
    }
    size_t fin = NomsParametres.find(u',', debut);
    if (fin == std::u16string_view::npos) fin = NomsParametres.size();
    std::u16string_view nom = NomsParametres.substr(debut, fin - debut);
    while (!nom.empty() && nom.front() == u' ')
        nom.remove_prefix(1);
    while (!nom.empty() && nom.back() == u' ')
        nom.remove_suffix(1);
    if (nom.starts_with(u"out ")) {
        nom.remove_prefix(4);
        while (!nom.empty() && nom.front() == u' ')
            nom.remove_prefix(1);
    }
    return nom;
}

uint8_t TMethodeInterface::DrapeauxParametre(size_t AIndice) const {
    if (AIndice >= NombreParametres) return 0;
    uint8_t drapeaux = Parametres[AIndice].Drapeaux;
    // The marker is what NomParametre strips: the raw entry begins with "out ".
    size_t debut = 0;
    // Needs one name per parameter, which DecrireMethode checks, so each comma sought is there.
    for (size_t i = 0; i < AIndice; ++i)
        debut = NomsParametres.find(u',', debut) + 1;
    std::u16string_view brut = NomsParametres.substr(debut);
    while (!brut.empty() &&
           (brut.front() == u' ' || brut.front() == u'\n' || brut.front() == u'\t'))
        brut.remove_prefix(1);
    // The C++ type T& alone gives pfVar (0x01); the marker turns it into pfOut (0x20). Without
    // pfVar the marker changes nothing.
    if (brut.starts_with(u"out ") && (drapeaux & pfVar)) drapeaux = (drapeaux & ~pfVar) | pfOut;
    return drapeaux;
}

std::u16string_view TInfosType::Name() const {
    // Class pointer types are described with an empty Nom, so the name comes from the class
    // descriptor.
    if (Kind == tkClass && Classe != nullptr) return Classe->Nom;
    return Nom;
}

int64_t LireOrdinal(const void* AValeur, PTypeInfo AType) {
    // Tested before TypeOrdinal, which has no 8-byte storage: the switch would read only four
    // bytes. An unsigned value above the int64_t maximum comes back negative.
    if (AType->Kind == tkInt64) {
        int64_t v;
        std::memcpy(&v, AValeur, 8);
        return v;
    }
    // The storage type decides the sign: the byte 0xFF reads as -1 for otSByte and 255 for
    // otUByte.
    switch (AType->TypeOrdinal) {
    case otSByte: {
        int8_t v;
        std::memcpy(&v, AValeur, 1);
        return v;
    }
    case otUByte: {
        uint8_t v;
        std::memcpy(&v, AValeur, 1);
        return v;
    }
    case otSWord: {
        int16_t v;
        std::memcpy(&v, AValeur, 2);
        return v;
    }
    case otUWord: {
        uint16_t v;
        std::memcpy(&v, AValeur, 2);
        return v;
    }
    case otSLong: {
        int32_t v;
        std::memcpy(&v, AValeur, 4);
        return v;
    }
    case otULong: {
        uint32_t v;
        std::memcpy(&v, AValeur, 4);
        return v;
    }
    }
    return 0;
}

void EcrireOrdinal(void* AValeur, PTypeInfo AType, int64_t AOrdinal) {
    if (AType->Kind == tkInt64) {
        std::memcpy(AValeur, &AOrdinal, 8);
        return;
    }
    switch (AType->TypeOrdinal) {
    case otSByte:
    // Signed and unsigned share a case because the stored bits are the same. Higher bits are
    // dropped without a range check: 300 is stored in a byte as 44.
    case otUByte: {
        const uint8_t v = static_cast<uint8_t>(AOrdinal);
        std::memcpy(AValeur, &v, 1);
        break;
    }
    case otSWord:
    case otUWord: {
        const uint16_t v = static_cast<uint16_t>(AOrdinal);
        std::memcpy(AValeur, &v, 2);
        break;
    }
    case otSLong:
    case otULong: {
        const uint32_t v = static_cast<uint32_t>(AOrdinal);
        std::memcpy(AValeur, &v, 4);
        break;
    }
    }
}

String GetEnumName(PTypeInfo AType, int64_t AValeur) {
    if (AType == nullptr || AType->NomsEnumeration == nullptr || AValeur < AType->MinValue ||
        AValeur > AType->MaxValue || AValeur < 0 ||
        static_cast<size_t>(AValeur) >= AType->NombreNoms)
        return String();
    // Indexed by the value itself, not by its distance from MinValue: a subrange 2 to 4 shares its
    // base's names, and 3 gives the fourth.
    return String(AType->NomsEnumeration[AValeur]);
}

int64_t GetEnumValue(PTypeInfo AType, std::u16string_view ANom) {
    if (AType == nullptr || AType->NomsEnumeration == nullptr) return -1;
    // Searches the type's own range only, so a subrange does not find its base's other names.
    for (int64_t v = AType->MinValue; v <= AType->MaxValue; ++v)
        if (v >= 0 && static_cast<size_t>(v) < AType->NombreNoms &&
            EgalSansCasseAscii(AType->NomsEnumeration[v], ANom))
            return v;
    return -1;
}

std::vector<std::unique_ptr<TCustomAttribute>> CreerAttributs(TListeAttributs AAttributs) {
    std::vector<std::unique_ptr<TCustomAttribute>> attributs;
    if (AAttributs != nullptr)
        for (TFabriqueAttribut fabrique : AAttributs())
            attributs.emplace_back(fabrique());
    return attributs;
}

std::unique_ptr<TCustomAttribute> CreerAttribut(TListeAttributs AAttributs, TClass AClasse) {
    if (AAttributs != nullptr)
        for (TFabriqueAttribut fabrique : AAttributs()) {
            // Each candidate is built so that its class can be tested; one that does not match is
            // destroyed before the next is made.
            std::unique_ptr<TCustomAttribute> attribut(fabrique());
            if (attribut->InheritsFrom(AClasse)) return attribut;
        }
    return nullptr;
}

std::u16string_view NomGenreType(TTypeKind AGenre) {
    // Indexed by the kind's number, so the order must follow TTypeKind: tkDynArray, 17, is the
    // eighteenth name.
    static constexpr std::u16string_view kNoms[] = {
        u"tkUnknown", u"tkInteger",  u"tkChar",    u"tkEnumeration", u"tkFloat",   u"tkString",
        u"tkSet",     u"tkClass",    u"tkMethod",  u"tkWChar",       u"tkLString", u"tkWString",
        u"tkVariant", u"tkArray",    u"tkRecord",  u"tkInterface",   u"tkInt64",   u"tkDynArray",
        u"tkUString", u"tkClassRef", u"tkPointer", u"tkProcedure",   u"tkMRecord"};
    return AGenre <= tkMRecord ? kNoms[AGenre] : u"tkUnknown";
}

} // namespace plateforme
