#pragma once
// IPv4 and IPv6 addresses as byte arrays in network order (4 or 16 bytes; none: no address),
// address ranges and CIDR blocks: text forms, order, decomposition of a range into blocks and
// the merge of two block lists.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>
#include <vector>

using TypeAdresseIp = std::vector<uint8_t>;

// Every address from Debut to Fin inclusive; both of the same length.
struct TypePlageIp {
    TypeAdresseIp Debut;
    TypeAdresseIp Fin;

    // For ranges sorted by Debut (AAutre does not start before this one): takes AAutre in when
    // it overlaps or touches this range. False when the lengths differ or a gap remains.
    bool Fusionner(const TypePlageIp& AAutre);
};

struct TypeBlocIp {
    TypePlageIp Plage; // the first and last addresses of the block
    int32_t NombreBits = 0;

    // "Le suffixe /%0.d est hors bornes, ..." outside 0 .. 8 x the address length.
    static TypeBlocIp Create(const TypeAdresseIp& AAdresse, int32_t ANombreBits);

    // The address against the block's first NombreBits bits; the length difference when
    // the families differ. Zero: the address is in the block.
    int32_t Comparer(const TypeAdresseIp& AAdresse) const;
    bool Contient(const TypeAdresseIp& AAdresse) const;
    // "192.168.1.0/24".
    String EnChaine(int32_t AFormat) const;
};
// The fields in order: the services' wire form of a block.
KT_INFOS_RECORD(TypePlageIp, KT_AUCUN_ATTRIBUT, KT_CHAMP(Debut), KT_CHAMP(Fin))
KT_INFOS_RECORD(TypeBlocIp, KT_AUCUN_ATTRIBUT, KT_CHAMP(Plage), KT_CHAMP(NombreBits))

namespace AdresseIp {

// Formats of the IPv6 text.
constexpr int32_t FormatIPv6Complet = 0;   // 2001:0db8:0000:0000:0000:0000:0000:0001
constexpr int32_t FormatIPv6SansZeros = 1; // 2001:db8:0:0:0:0:0:1
constexpr int32_t FormatIPv6Compresse = 2; // 2001:db8::1

// No byte: empty text; 4 bytes: dotted decimal; 16 bytes: IPv6 in AFormat (anything but 0
// and 2 reads as 1). "Adresse IP invalide." for another length.
String AdresseIpVersChaine(const TypeAdresseIp& AAdresse, int32_t AFormat);
// Empty text: no byte. IPv4: four parts of decimal digits only (leading zeros read as
// decimal, no octal, hexadecimal or sign), 0 to 255. IPv6: eight groups of 1 to 4
// hexadecimal digits, "::" standing for two or more zero groups; no IPv4-mapped tail.
bool TryChaineVersAdresseIp(const String& AChaine, TypeAdresseIp& AAdresse);
// EConvertError "\"%s\" n'est pas une adresse IP valide.".
TypeAdresseIp ChaineVersAdresseIp(const String& AChaine);
void VerifierLongueurIPv4(const TypeAdresseIp& AAdresse);
void VerifierLongueurIPv6(const TypeAdresseIp& AAdresse);

// The shorter array first; then unsigned big-endian order.
int32_t ComparerAdressesIp(const TypeAdresseIp& A, const TypeAdresseIp& B);
// B = A + 1; False when A was the highest address (B wraps to zeros).
bool AdresseSuivante(const TypeAdresseIp& A, TypeAdresseIp& B);
// B = A - 1; False when A was all zeros (B wraps to all ones).
bool AdressePrecedente(const TypeAdresseIp& A, TypeAdresseIp& B);
// Same length and B <= A + 1.
bool AdresseContigue(const TypeAdresseIp& A, const TypeAdresseIp& B);
// 1-based position of the lowest bit set, 0 when none: the shortest prefix at which A is
// its own block start.
int32_t NombreBitsSignificatifs(const TypeAdresseIp& A);

// The shortest increasing list of blocks covering exactly the range; "Plage d'adresses IP
// vide." when Debut is above Fin.
std::vector<TypeBlocIp> DecomposerPlageIp(const TypePlageIp& APlage);
// Both lists sorted by Plage.Debut; joins what overlaps or touches across the two lists.
std::vector<TypeBlocIp> FusionnerBlocsIp(const std::vector<TypeBlocIp>& AExistants,
                                         const std::vector<TypeBlocIp>& ANouveaux);

} // namespace AdresseIp
