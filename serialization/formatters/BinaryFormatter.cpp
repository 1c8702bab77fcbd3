/*
 * Writes and reads values as little-endian bytes with no type tags, so a reader must ask for the
 * same types in the same order as they were written. Scalars go as their own memory bytes; texts
 * and arrays as a signed four-byte count followed by the content; whole streams as an unsigned
 * four-byte length followed by theirs. Two paths give the same layout: straight into a memory
 * stream's buffer when FFluxMemoire is set, else through the general stream calls. A count read
 * from the data is checked against the bytes left before room is made for it. EcrireValeur and
 * LireValeur choose the coding from type information, recurse into array elements and leave the
 * other kinds to TCustomFormateur.
 */
#include "serialization/formatters/BinaryFormatter.h"

#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/CopieMemoire.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_map>

// The payload's numbers are the machine's own bytes.
static_assert(std::endian::native == std::endian::little, "the binary form is little-endian");

KT_DEFINIR_CLASSE(TBinaryFormatter, TCustomFormateur, IBinaryFormatter)

KT_CHAINE_RESSOURCE(RS_ElementsTropGrands_D, u"Les éléments de plus de %d Go ne sont pas gérés.");
KT_CHAINE_RESSOURCE(
    RS_TableauSansInfosType_S,
    u"Les éléments d'un tableau de type %s n'ont pas d'informations de type à l'exécution");
// Raised when the element type is known but the array type has no operations table, without which
// its length and elements cannot be reached.
KT_CHAINE_RESSOURCE(
    RS_TableauNonDeclare_S,
    u"Les tableaux d'éléments de type %s ne peuvent pas être écrits ni lus d'après leurs "
    u"informations de type");

namespace {

// Streams are copied in blocks of 1 MiB, which bounds the intermediate buffer whatever the length
// of the content.
constexpr int64_t kBlocCopie = 1048576;
constexpr uint64_t kMaxElements = 2147483647; // a 4-byte signed count
constexpr uint64_t kMaxFlux = 4294967295;     // a 4-byte unsigned length
// Texts up to this many code units go through a buffer on the stack on a general stream.
constexpr size_t kUnitesLocales = 256;

// Used for sizes and counts refused before their content is read: negative, or larger than what
// the stream still holds.
[[noreturn]] void ErreurLecture() {
    throw EReadError(plateforme::RS_ErreurLectureFlux);
}
[[noreturn]] void ErreurEcriture() {
    throw EWriteError(plateforme::RS_ErreurEcritureFlux);
}

// The count must fit the signed header: 2147483647 passes, 2147483648 raises. The callers check
// before committing anything, so a refused value leaves no partial header behind.
void VerifierNombreElements(uint64_t ANombre) {
    if (ANombre > kMaxElements) throw Exception(Format(RS_ElementsTropGrands_D, {2}));
}

// --- UTF-8: the run time's own coding, straight into and out of the buffers ---------------

using plateforme::DecoderUtf8;
using plateforme::EncoderUtf8;
using plateforme::LongueurUtf8;

// --- sets ---------------------------------------------------------------------------------

// The bytes of a set written in this format: from the one holding min, up to max's.
struct TPlageEnsemble {
    uint32_t NombreOctets;
    uint8_t MasquePremier; // the bits of the first byte that stand for elements
    uint8_t MasqueDernier; // the same for the last byte
};

// False means that the set cannot be coded: no element type, bounds outside 0..255, or storage
// smaller than the range needs. Callers rely on that last test to index the last byte and to clear
// the rest of the storage. For elements 10..20, base is 8, two bytes are kept, MasquePremier is
// 0xFC (10 to 15) and MasqueDernier is 0x1F (16 to 20).
bool PlageEnsemble(PTypeInfo AType, TPlageEnsemble& APlage) {
    const PTypeInfo element = AType->TypeBase;
    if (element == nullptr || element->MinValue < 0 || element->MaxValue < element->MinValue ||
        element->MaxValue > 255)
        return false;
    const int64_t base = element->MinValue / 8 * 8;
    APlage.NombreOctets = static_cast<uint32_t>((element->MaxValue - base) / 8 + 1);
    // When the range fits in one byte, both masks apply to that same byte: for 1..3 they are 0xFE
    // and 0x0F, which together leave 0x0E.
    APlage.MasquePremier = static_cast<uint8_t>(0xFFu << (element->MinValue - base));
    APlage.MasqueDernier = static_cast<uint8_t>(0xFFu >> (7 - (element->MaxValue - base) % 8));
    return APlage.NombreOctets <= AType->Taille;
}

// --- dynamic arrays -------------------------------------------------------------------------

// The width of an element that the format writes as its own bytes, else 0: such
// elements go as one block.
size_t TailleBrute(PTypeInfo AElement) {
    switch (AElement->Kind) {
    case tkInteger:
        return plateforme::TailleOrdinal(AElement->TypeOrdinal);
    case tkInt64:
        return 8;
    case tkFloat:
        return AElement->TypeFlottant == ftSingle ? 4 : AElement->TypeFlottant == ftDouble ? 8 : 0;
    default:
        return 0;
    }
}

// The fewest bytes one value of the type takes with these options; -1 for a kind that no
// formatter reads.
int64_t TailleMinimaleCodee(PTypeInfo AType, uint8_t AOptions) {
    const bool parNom = (AOptions & OPTION_VALEUR_PAR_NOM) != 0;
    switch (AType->Kind) {
    case tkInteger:
    case tkInt64:
        return static_cast<int64_t>(TailleBrute(AType));
    case tkFloat:
        // The other float kinds write nothing.
        return static_cast<int64_t>(TailleBrute(AType));
    case tkEnumeration:
        return 4; // the ordinal, or the name's length
    case tkSet: {
        TPlageEnsemble plage;
        if (parNom) return 4;
        // A set whose range cannot be coded is treated like an unreadable kind, so LireTableau
        // refuses a non-empty array of it.
        return PlageEnsemble(AType, plage) ? plage.NombreOctets : -1;
    }
    case tkUString:
    case tkClass:
    case tkClassRef:
    case tkDynArray:
        return 4; // a length or a count
    default:
        return -1;
    }
}

} // namespace

// --- TBinaryFormatter -----------------------------------------------------------------------

TBinaryFormatter::TBinaryFormatter(const TEncoding* AEncodage, TStream* AFlux,
                                   bool AProprietaireFlux)
    : TCustomFormateur(AEncodage, AFlux, AProprietaireFlux), FFluxMemoire(nullptr) {
    // Only the exact classes: a descendant may change how bytes are read or written.
    const TClass classe = FFlux->ClassType();
    // FFluxMemoire is a second pointer to FFlux, which selects the direct path in the methods
    // below; the ownership flag goes to the base class only. FFlux must be set by then, since its
    // class is asked for.
    if (classe == TMemoryStream::ClassInfo() || classe == TBytesStream::ClassInfo())
        FFluxMemoire = static_cast<TMemoryStream*>(FFlux);
}

// A null FEncodage means UTF-8. The direct UTF-8 coding is chosen by comparing this pointer with
// TEncoding::UTF8(), so a different encoding object goes through GetBytes and GetString.
const TEncoding* TBinaryFormatter::Encodage() const {
    return FEncodage != nullptr ? FEncodage : TEncoding::UTF8();
}

uint64_t TBinaryFormatter::OctetsRestants() {
    if (FFluxMemoire != nullptr) return FFluxMemoire->OctetsRestants();
    const int64_t position = FFlux->Position();
    const int64_t taille = FFlux->Size();
    // A position past the end gives 0; the plain subtraction would turn, for size 10 and position
    // 12, into a huge unsigned number and defeat the length checks.
    return taille > position ? static_cast<uint64_t>(taille - position) : 0;
}

// Needs FFluxMemoire. The room is only reserved: the bytes count as written once ValiderEcriture
// is called, possibly with a smaller size than was reserved, as EcrireString does.
inline uint8_t* TBinaryFormatter::PlaceEcriture(size_t ATaille) {
    return FFluxMemoire->Reserver(ATaille);
}

inline void TBinaryFormatter::ValiderEcriture(size_t ATaille) {
    FFluxMemoire->Valider(ATaille);
}

// Needs FFluxMemoire. The result points into the stream's own buffer, so it must be used or copied
// before anything can change that buffer.
inline const uint8_t* TBinaryFormatter::PlaceLecture(size_t ATaille) {
    return FFluxMemoire->LireSurPlace(ATaille);
}

void TBinaryFormatter::EcrireBrut(const void* AOctets, size_t ATaille) {
    // An empty vector may give a null data pointer, which memcpy does not accept even for zero
    // bytes; returning here keeps it away from both paths.
    if (ATaille == 0) return;
    if (FFluxMemoire != nullptr && ATaille < TMemoryStream::KEcritureSansRemplissage) {
        std::memcpy(PlaceEcriture(ATaille), AOctets, ATaille);
        ValiderEcriture(ATaille);
        return;
    }
    // A large block goes through Write, which does not zero the room it grows.
    if (ATaille > static_cast<size_t>(std::numeric_limits<int64_t>::max())) ErreurEcriture();
    FFlux->WriteBuffer(AOctets, static_cast<int64_t>(ATaille));
}

void TBinaryFormatter::LireBrut(void* AOctets, size_t ATaille) {
    if (ATaille == 0) return;
    if (FFluxMemoire != nullptr) {
        plateforme::CopierMemoire(AOctets, PlaceLecture(ATaille), ATaille);
        return;
    }
    if (ATaille > static_cast<size_t>(std::numeric_limits<int64_t>::max())) ErreurLecture();
    FFlux->ReadBuffer(AOctets, static_cast<int64_t>(ATaille));
}

// The size of T is the size in the payload: changing the type an operation passes here changes the
// format, and the matching read must follow. The int32_t value 258 is written as the bytes 02 01
// 00 00.
template <class T>
void TBinaryFormatter::EcrireScalaire(T AValeur) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (FFluxMemoire != nullptr) {
        std::memcpy(PlaceEcriture(sizeof(T)), &AValeur, sizeof(T));
        ValiderEcriture(sizeof(T));
    } else {
        FFlux->WriteBuffer(&AValeur, sizeof(T));
    }
}

// T is given explicitly because it cannot be deduced; it must have the width used by the matching
// write, or every later value is read from the wrong offset.
template <class T>
T TBinaryFormatter::LireScalaire() {
    static_assert(std::is_trivially_copyable_v<T>);
    T valeur;
    if (FFluxMemoire != nullptr)
        std::memcpy(&valeur, PlaceLecture(sizeof(T)), sizeof(T));
    else
        FFlux->ReadBuffer(&valeur, sizeof(T));
    return valeur;
}

// Reads a count and checks that its content can still be there, each element taking at least
// ATailleMinimale bytes. A count of 1000 with a minimum of 4 needs 4000 bytes: with 3999 left it
// raises EReadError. Without this, a damaged count could make the caller allocate up to two
// billion elements.
int32_t TBinaryFormatter::LireNombre(uint64_t ATailleMinimale) {
    const int32_t nombre = LireScalaire<int32_t>();
    if (nombre < 0) ErreurLecture();
    // At most 2^31 elements of at most 2^32 bytes: the product fits in 64 bits.
    if (static_cast<uint64_t>(nombre) * ATailleMinimale > OctetsRestants()) ErreurLecture();
    return nombre;
}

// The layout is the one LireTableauBrut reads: the count of elements, not of bytes, then the
// elements unpadded. Three int32_t values take 4 + 12 = 16 bytes.
void TBinaryFormatter::EcrireTableauBrut(const void* AElements, size_t ANombre,
                                         size_t ATailleElement) {
    VerifierNombreElements(ANombre);
    const int32_t nombre = static_cast<int32_t>(ANombre);
    const size_t taille = ANombre * ATailleElement; // below 2^31 elements of 8 bytes at most
    if (FFluxMemoire != nullptr && taille < TMemoryStream::KEcritureSansRemplissage) {
        // One reservation covers count and elements, so both are committed together.
        uint8_t* place = PlaceEcriture(sizeof nombre + taille);
        std::memcpy(place, &nombre, sizeof nombre);
        // An empty array may have a null AElements, which must not reach memcpy.
        if (taille != 0) std::memcpy(place + sizeof nombre, AElements, taille);
        ValiderEcriture(sizeof nombre + taille);
        return;
    }
    EcrireScalaire(nombre);
    EcrireBrut(AElements, taille);
}

// LireNombre has checked the full byte size before the vector is allocated, since each element
// takes exactly sizeof(T) bytes.
template <class T>
std::vector<T> TBinaryFormatter::LireTableauBrut() {
    static_assert(std::is_trivially_copyable_v<T>);
    const size_t nombre = static_cast<size_t>(LireNombre(sizeof(T)));
    std::vector<T> valeurs(nombre);
    LireBrut(valeurs.data(), nombre * sizeof(T));
    return valeurs;
}

// --- fixed-size values ---------------------------------------------------------------------

void TBinaryFormatter::EcrireBoolean(bool AValeur) {
    EcrireScalaire<uint8_t>(AValeur ? 1 : 0);
}
// Any non-zero byte reads as true, although the writer produces only 0 and 1.
bool TBinaryFormatter::LireBoolean() {
    return LireScalaire<uint8_t>() != 0;
}
void TBinaryFormatter::EcrireShortInt(int8_t AValeur) {
    EcrireScalaire(AValeur);
}
int8_t TBinaryFormatter::LireShortInt() {
    return LireScalaire<int8_t>();
}
void TBinaryFormatter::EcrireSmallInt(int16_t AValeur) {
    EcrireScalaire(AValeur);
}
int16_t TBinaryFormatter::LireSmallInt() {
    return LireScalaire<int16_t>();
}
void TBinaryFormatter::EcrireLongInt(int32_t AValeur) {
    EcrireScalaire(AValeur);
}
int32_t TBinaryFormatter::LireLongInt() {
    return LireScalaire<int32_t>();
}
void TBinaryFormatter::EcrireInt64(int64_t AValeur) {
    EcrireScalaire(AValeur);
}
int64_t TBinaryFormatter::LireInt64() {
    return LireScalaire<int64_t>();
}
void TBinaryFormatter::EcrireByte(uint8_t AValeur) {
    EcrireScalaire(AValeur);
}
uint8_t TBinaryFormatter::LireByte() {
    return LireScalaire<uint8_t>();
}
void TBinaryFormatter::EcrireWord(uint16_t AValeur) {
    EcrireScalaire(AValeur);
}
uint16_t TBinaryFormatter::LireWord() {
    return LireScalaire<uint16_t>();
}
void TBinaryFormatter::EcrireLongWord(uint32_t AValeur) {
    EcrireScalaire(AValeur);
}
uint32_t TBinaryFormatter::LireLongWord() {
    return LireScalaire<uint32_t>();
}
void TBinaryFormatter::EcrireUInt64(uint64_t AValeur) {
    EcrireScalaire(AValeur);
}
uint64_t TBinaryFormatter::LireUInt64() {
    return LireScalaire<uint64_t>();
}
void TBinaryFormatter::EcrireSingle(float AValeur) {
    EcrireScalaire(AValeur);
}
float TBinaryFormatter::LireSingle() {
    return LireScalaire<float>();
}
void TBinaryFormatter::EcrireDouble(double AValeur) {
    EcrireScalaire(AValeur);
}
double TBinaryFormatter::LireDouble() {
    return LireScalaire<double>();
}
// The flag is ignored here and in LireDateTime: the binary form is the same eight-byte double
// whatever its value.
void TBinaryFormatter::EcrireDateTime(TDateTime AValeur, bool) {
    EcrireScalaire<double>(AValeur.Valeur);
}
TDateTime TBinaryFormatter::LireDateTime(bool) {
    return TDateTime(LireScalaire<double>());
}
void TBinaryFormatter::EcrireChar(Char AValeur) {
    EcrireScalaire<uint16_t>(AValeur);
}
Char TBinaryFormatter::LireChar() {
    return static_cast<Char>(LireScalaire<uint16_t>());
}
// The identifier goes as its memory image, so the layout of TGUID is part of the format.
void TBinaryFormatter::EcrireGUID(const TGUID& AValeur) {
    EcrireScalaire(AValeur);
}
TGUID TBinaryFormatter::LireGUID() {
    return LireScalaire<TGUID>();
}

// No length is written: the reader must already know the size and pass it to LireBuffer. Zero is
// accepted and writes nothing; a negative size is refused before the conversion to size_t could
// make it huge.
void TBinaryFormatter::EcrireBuffer(const void* ABuffer, int32_t ATaille) {
    if (ATaille < 0) ErreurEcriture();
    EcrireBrut(ABuffer, static_cast<size_t>(ATaille));
}

void TBinaryFormatter::LireBuffer(void* ABuffer, int32_t ATaille) {
    if (ATaille < 0) ErreurLecture();
    LireBrut(ABuffer, static_cast<size_t>(ATaille));
}

// Appends to what ADestination already holds. From a memory stream the bytes are added straight
// from the buffer, which spares the zero fill of resize and a second copy.
void TBinaryFormatter::LireBufferVers(TBytes& ADestination, int32_t ATaille) {
    if (ATaille < 0) ErreurLecture();
    if (FFluxMemoire != nullptr) {
        plateforme::AjouterOctets(ADestination, PlaceLecture(static_cast<size_t>(ATaille)),
                                  static_cast<size_t>(ATaille));
        return;
    }
    // The old size is kept before resizing, since the new bytes start there; a pointer taken
    // earlier could be left dangling.
    const size_t debut = ADestination.size();
    ADestination.resize(debut + static_cast<size_t>(ATaille));
    LireBrut(ADestination.data() + debut, static_cast<size_t>(ATaille));
}

// --- byte arrays and texts -------------------------------------------------------------------

void TBinaryFormatter::EcrireOctets(const TBytes& AValeur) {
    EcrireTableauBrut(AValeur.data(), AValeur.size(), 1);
}

// With a minimum of one byte per element, the check in LireNombre covers the whole content before
// anything is allocated.
TBytes TBinaryFormatter::LireOctets() {
    const size_t longueur = static_cast<size_t>(LireNombre(1));
    if (FFluxMemoire != nullptr) {
        const uint8_t* octets = PlaceLecture(longueur);
        return TBytes(octets, octets + longueur);
    }
    TBytes resultat(longueur);
    LireBrut(resultat.data(), longueur);
    return resultat;
}

// The header holds the number of encoded bytes, not of code units: "é" in UTF-8 gives a length of
// 2. The three paths below differ only in where the text is encoded, and LireString reads them
// all.
void TBinaryFormatter::EcrireString(const String& AValeur) {
    if (FFluxMemoire != nullptr && Encodage() == TEncoding::UTF8()) {
        // Encoded straight into the stream's buffer: in one pass when the room for the
        // longest encoding is already there, else after measuring the text.
        const size_t libre = FFluxMemoire->PlaceLibre();
        // A UTF-16 code unit takes at most three bytes in UTF-8; a surrogate pair takes four for
        // two units. With 304 bytes free, (304 - 4) / 3 allows up to 100 units without measuring.
        // The min keeps the subtraction from wrapping when fewer than four bytes are free.
        const bool placeSuffisante = AValeur.size() <= (libre - std::min<size_t>(libre, 4)) / 3;
        const size_t longueur = placeSuffisante ? 0 : LongueurUtf8(AValeur);
        // Checked before the reservation, so that a text too long for the header does not first
        // grow the buffer.
        if (!placeSuffisante) VerifierNombreElements(longueur);
        uint8_t* place = PlaceEcriture(4 + (placeSuffisante ? 3 * AValeur.size() : longueur));
        // The text is encoded after a gap of four bytes, because its length is known only once it
        // is encoded; the header is then copied into that gap.
        const size_t ecrits = EncoderUtf8(AValeur, place + 4);
        VerifierNombreElements(ecrits);
        const int32_t entete = static_cast<int32_t>(ecrits);
        std::memcpy(place, &entete, sizeof entete);
        // Only the bytes really produced are committed. For "é" in the one-pass case, 7 bytes are
        // reserved and 6 committed.
        ValiderEcriture(4 + ecrits);
        return;
    }
    if (Encodage() == TEncoding::UTF8()) {
        // One write of the length and the bytes; a short text needs no allocation.
        uint8_t local[4 + 3 * kUnitesLocales];
        std::vector<uint8_t> tampon;
        uint8_t* octets = local;
        // The limit is in code units and the room is for the worst case, so 256 units fit in the
        // 772-byte local buffer and 257 need the vector.
        if (AValeur.size() > kUnitesLocales) {
            tampon.resize(4 + 3 * AValeur.size());
            octets = tampon.data();
        }
        const size_t ecrits = EncoderUtf8(AValeur, octets + 4);
        VerifierNombreElements(ecrits);
        const int32_t entete = static_cast<int32_t>(ecrits);
        std::memcpy(octets, &entete, sizeof entete);
        EcrireBrut(octets, 4 + ecrits);
        return;
    }
    EcrireOctets(Encodage()->GetBytes(AValeur));
}

// The length counts bytes, so the minimum of 1 makes LireNombre check the whole text. An empty
// text returns at once, without asking for a place in the buffer or calling the decoder.
String TBinaryFormatter::LireString() {
    const size_t longueur = static_cast<size_t>(LireNombre(1));
    if (longueur == 0) return String();
    const TEncoding* encodage = Encodage();
    if (FFluxMemoire != nullptr) {
        const uint8_t* octets = PlaceLecture(longueur);
        return encodage == TEncoding::UTF8() ? DecoderUtf8(octets, longueur)
                                             : encodage->GetString(octets, longueur);
    }
    uint8_t local[3 * kUnitesLocales];
    TBytes tampon;
    uint8_t* octets = local;
    // This limit is in encoded bytes, unlike the one in EcrireString: up to 768 bytes stay on the
    // stack.
    if (longueur > sizeof local) {
        tampon.resize(longueur);
        octets = tampon.data();
    }
    LireBrut(octets, longueur);
    return encodage == TEncoding::UTF8() ? DecoderUtf8(octets, longueur)
                                         : encodage->GetString(octets, longueur);
}

// --- typed arrays ------------------------------------------------------------------------------

void TBinaryFormatter::EcrireTableauInteger(const std::vector<int32_t>& AValeur) {
    EcrireTableauBrut(AValeur.data(), AValeur.size(), sizeof(int32_t));
}

std::vector<int32_t> TBinaryFormatter::LireTableauInteger() {
    return LireTableauBrut<int32_t>();
}

void TBinaryFormatter::EcrireTableauCardinal(const std::vector<uint32_t>& AValeur) {
    EcrireTableauBrut(AValeur.data(), AValeur.size(), sizeof(uint32_t));
}

std::vector<uint32_t> TBinaryFormatter::LireTableauCardinal() {
    return LireTableauBrut<uint32_t>();
}

// --- whole streams and conditional reads ------------------------------------------------------

void TBinaryFormatter::EcrireFlux(TStream* ASource) {
    const int64_t taille = ASource->Size();
    if (taille < 0 || static_cast<uint64_t>(taille) > kMaxFlux)
        throw Exception(Format(RS_ElementsTropGrands_D, {4}));
    EcrireScalaire(static_cast<uint32_t>(taille));
    if (taille == 0) return;
    ReserverPlace(taille);
    ASource->SetPosition(0);
    const TClass classe = ASource->ClassType();
    // The exact classes are tested for the same reason as in the constructor. Their blocks are
    // taken from the source's buffer, so no intermediate buffer is allocated.
    const bool sourceMemoire = ASource != FFlux && (classe == TMemoryStream::ClassInfo() ||
                                                    classe == TBytesStream::ClassInfo());
    std::vector<uint8_t> tampon;
    if (!sourceMemoire) tampon.resize(static_cast<size_t>(std::min(taille, kBlocCopie)));
    int64_t copies = 0;
    while (copies < taille) {
        // The last block is whatever remains: 2500000 bytes go as 1048576, 1048576 and 402848.
        const int64_t bloc = std::min(kBlocCopie, taille - copies);
        if (sourceMemoire) {
            auto* source = static_cast<TMemoryStream*>(ASource);
            EcrireBrut(source->LireSurPlace(static_cast<size_t>(bloc)), static_cast<size_t>(bloc));
        } else {
            ASource->ReadBuffer(tampon.data(), bloc);
            EcrireBrut(tampon.data(), static_cast<size_t>(bloc));
        }
        copies += bloc;
    }
}

// The content is written at the target's current position, and a zero length leaves the target as
// it is, with nothing cleared.
void TBinaryFormatter::LireFlux(TStream* ACible) {
    const uint32_t longueur = LireScalaire<uint32_t>();
    if (longueur == 0) return;
    // Checked first, so that a truncated content leaves the target untouched.
    if (longueur > OctetsRestants()) ErreurLecture();
    // The room is asked for once for the whole content, counted from the current position, instead
    // of growing block after block.
    ACible->AjusterCapacite(ACible->Position() + longueur);
    // From the buffer itself, unless the target is that buffer.
    const bool direct = FFluxMemoire != nullptr && ACible != FFlux;
    std::vector<uint8_t> tampon;
    if (!direct) tampon.resize(static_cast<size_t>(std::min<int64_t>(longueur, kBlocCopie)));
    int64_t copies = 0;
    while (copies < longueur) {
        const int64_t bloc = std::min<int64_t>(kBlocCopie, longueur - copies);
        if (direct) {
            ACible->WriteBuffer(PlaceLecture(static_cast<size_t>(bloc)), bloc);
        } else {
            LireBrut(tampon.data(), static_cast<size_t>(bloc));
            ACible->WriteBuffer(tampon.data(), bloc);
        }
        copies += bloc;
    }
}

// A match consumes the four bytes; otherwise the position is put back, so the caller can try
// another reading of the same data. Too few bytes left is an ordinary false, not an error.
bool TBinaryFormatter::LireSiEntier(int32_t AValeur) {
    if (FFluxMemoire != nullptr) {
        if (OctetsRestants() < sizeof AValeur) return false;
        int32_t lu;
        std::memcpy(&lu, PlaceLecture(sizeof lu), sizeof lu);
        if (lu == AValeur) return true;
        // PlaceLecture has moved the position past the value, so it is stepped back by the same
        // four bytes.
        FFluxMemoire->Seek(-static_cast<int64_t>(sizeof lu), soCurrent);
        return false;
    }
    const int64_t position = FFlux->Position();
    int32_t lu = 0;
    // Read is used rather than ReadBuffer because a short result must count as a mismatch here,
    // not raise.
    if (FFlux->Read(&lu, sizeof lu) == sizeof lu && lu == AValeur) return true;
    FFlux->SetPosition(position);
    return false;
}

// Compares with what EcrireOctets would have written, header included: for 3 expected bytes, 7 are
// examined. As in LireSiEntier, only a match moves the position.
bool TBinaryFormatter::LireSiOctets(const TBytes& AOctets) {
    // Such an array cannot have been written in this format, and its size would not fit the header
    // compared below.
    if (AOctets.size() > kMaxElements) return false;
    const int32_t longueur = static_cast<int32_t>(AOctets.size());
    const size_t total = sizeof longueur + AOctets.size();
    if (FFluxMemoire != nullptr) {
        if (OctetsRestants() < total) return false;
        const uint8_t* octets = PlaceLecture(total);
        // The length is compared first; the second test skips memcmp for an empty array, whose
        // data pointer may be null.
        if (std::memcmp(octets, &longueur, sizeof longueur) == 0 &&
            (longueur == 0 ||
             std::memcmp(octets + sizeof longueur, AOctets.data(), AOctets.size()) == 0))
            return true;
        FFluxMemoire->Seek(-static_cast<int64_t>(total), soCurrent);
        return false;
    }
    const int64_t position = FFlux->Position();
    int32_t lu = 0;
    bool egal = FFlux->Read(&lu, sizeof lu) == sizeof lu && lu == longueur;
    // The content is read only when the length already matches, so the buffer has the expected
    // size and never one taken from the data.
    if (egal && longueur != 0) {
        std::vector<uint8_t> octets(AOctets.size());
        egal = FFlux->Read(octets.data(), longueur) == longueur && octets == AOctets;
    }
    if (!egal) FFlux->SetPosition(position);
    return egal;
}

// A text has the layout of a byte array, so comparing its encoded bytes is enough and nothing is
// decoded.
bool TBinaryFormatter::LireSiChaine(const String& AChaine) {
    return LireSiOctets(Encodage()->GetBytes(AChaine));
}

// --- values by type information ------------------------------------------------------------

void TBinaryFormatter::EcrireValeur(const void* AValeur, uint8_t AOptions, PTypeInfo AType) {
    switch (AType->Kind) {
    case tkEnumeration:
        if ((AOptions & OPTION_VALEUR_PAR_NOM) == 0) return EcrireEnumeration(AValeur, AType);
        break;
    case tkSet:
        if ((AOptions & OPTION_VALEUR_PAR_NOM) == 0) return EcrireEnsemble(AValeur, AType);
        break;
    case tkDynArray:
        return EcrireTableau(AValeur, AOptions, AType);
    default:
        break;
    }
    TCustomFormateur::EcrireValeur(AValeur, AOptions, AType);
}

// The choices must stay the mirror of those in EcrireValeur: a kind handled here on one side only
// would be read in another layout than it was written.
void TBinaryFormatter::LireValeur(void* AValeur, uint8_t AOptions, PTypeInfo AType) {
    switch (AType->Kind) {
    case tkEnumeration:
        if ((AOptions & OPTION_VALEUR_PAR_NOM) == 0)
            return LireEnumeration(AValeur, AOptions, AType);
        break;
    case tkSet:
        if ((AOptions & OPTION_VALEUR_PAR_NOM) == 0) return LireEnsemble(AValeur, AOptions, AType);
        break;
    case tkDynArray:
        return LireTableau(AValeur, AOptions, AType);
    default:
        break;
    }
    TCustomFormateur::LireValeur(AValeur, AOptions, AType);
}

void TBinaryFormatter::EcrireEnumeration(const void* AValeur, PTypeInfo AType) {
    const int64_t ordinal = plateforme::LireOrdinal(AValeur, AType);
    // Checked before writing, so an ordinal outside the declared range leaves the stream
    // unchanged.
    if (ordinal < AType->MinValue || ordinal > AType->MaxValue)
        throw ERangeError(plateforme::RS_ErreurEcritureFlux);
    // Four bytes whatever the width in memory, as TailleMinimaleCodee assumes.
    EcrireScalaire(static_cast<int32_t>(ordinal));
}

void TBinaryFormatter::LireEnumeration(void* AValeur, uint8_t AOptions, PTypeInfo AType) {
    int64_t ordinal = LireScalaire<int32_t>();
    if (ordinal < AType->MinValue || ordinal > AType->MaxValue) {
        if ((AOptions & OPTION_VALEUR_TOLERER_INCONNUS) == 0)
            throw ERangeError(plateforme::RS_ErreurLectureFlux);
        // With the tolerance option, an unknown ordinal becomes the lowest one: for a range 0..3,
        // a 7 read is stored as 0. Without it the same 7 raises ERangeError.
        ordinal = AType->MinValue;
    }
    plateforme::EcrireOrdinal(AValeur, AType, ordinal);
}

void TBinaryFormatter::EcrireEnsemble(const void* AValeur, PTypeInfo AType) {
    TPlageEnsemble plage;
    if (!PlageEnsemble(AType, plage)) throw ERangeError(plateforme::RS_ErreurEcritureFlux);
    const auto* octets = static_cast<const uint8_t*>(AValeur);
    // Bits outside the declared range are refused rather than dropped: for elements 10..20, bits 0
    // and 1 of the first byte (8 and 9) must be clear.
    if ((octets[0] & ~plage.MasquePremier) != 0 ||
        (octets[plage.NombreOctets - 1] & ~plage.MasqueDernier) != 0)
        throw ERangeError(plateforme::RS_ErreurEcritureFlux);
    EcrireBrut(octets, plage.NombreOctets);
}

void TBinaryFormatter::LireEnsemble(void* AValeur, uint8_t AOptions, PTypeInfo AType) {
    TPlageEnsemble plage;
    if (!PlageEnsemble(AType, plage)) throw ERangeError(plateforme::RS_ErreurLectureFlux);
    auto* octets = static_cast<uint8_t*>(AValeur);
    LireBrut(octets, plage.NombreOctets);
    // The storage may be larger than the coded range; clearing the rest keeps old bits of the
    // target from surviving. The size cannot go below zero, since PlageEnsemble has checked it.
    std::memset(octets + plage.NombreOctets, 0, AType->Taille - plage.NombreOctets);
    // These two references name the same byte when the set takes only one, and both masks then
    // apply to it.
    uint8_t& premier = octets[0];
    uint8_t& dernier = octets[plage.NombreOctets - 1];
    if ((premier & ~plage.MasquePremier) == 0 && (dernier & ~plage.MasqueDernier) == 0) return;
    if ((AOptions & OPTION_VALEUR_TOLERER_INCONNUS) == 0)
        throw ERangeError(plateforme::RS_ErreurLectureFlux);
    // Tolerance drops just the bits outside the range and keeps the known elements.
    premier &= plage.MasquePremier;
    dernier &= plage.MasqueDernier;
}

void TBinaryFormatter::EcrireTableau(const void* AValeur, uint8_t AOptions, PTypeInfo AType) {
    const PTypeInfo element = AType->TypeBase;
    if (element == nullptr) throw Exception(Format(RS_TableauSansInfosType_S, {AType->Name()}));
    // This vector stores bits, so its elements have no address to pass to EcrireValeur and no
    // operations table is asked for.
    if (AType == TypeInfo<std::vector<bool>>()) {
        // Packed: each element goes through a Boolean of its own.
        const auto& tableau = *static_cast<const std::vector<bool>*>(AValeur);
        VerifierNombreElements(tableau.size());
        EcrireScalaire(static_cast<int32_t>(tableau.size()));
        for (const bool valeur : tableau)
            EcrireValeur(&valeur, AOptions, element);
        return;
    }
    const TOperationsTableauDynamique* operations = BinaryFormatter::OperationsTableau(AType);
    if (operations == nullptr) throw Exception(Format(RS_TableauNonDeclare_S, {element->Name()}));
    const size_t nombre = operations->Longueur(AValeur);
    const auto* elements =
        static_cast<const uint8_t*>(operations->Elements(const_cast<void*>(AValeur)));
    // Numbers whose memory size is their coded size go as one block. A one-byte enumeration does
    // not qualify: three of them in ordinal form take 4 + 3 × 4 = 16 bytes, written one by one.
    if (TailleBrute(element) == operations->TailleElement)
        return EcrireTableauBrut(elements, nombre, operations->TailleElement);
    VerifierNombreElements(nombre);
    EcrireScalaire(static_cast<int32_t>(nombre));
    for (size_t i = 0; i < nombre; ++i)
        EcrireValeur(elements + i * operations->TailleElement, AOptions, element);
}

void TBinaryFormatter::LireTableau(void* AValeur, uint8_t AOptions, PTypeInfo AType) {
    const PTypeInfo element = AType->TypeBase;
    if (element == nullptr) throw Exception(Format(RS_TableauSansInfosType_S, {AType->Name()}));
    const bool booleens = AType == TypeInfo<std::vector<bool>>();
    const TOperationsTableauDynamique* operations =
        booleens ? nullptr : BinaryFormatter::OperationsTableau(AType);
    if (!booleens && operations == nullptr)
        throw Exception(Format(RS_TableauNonDeclare_S, {element->Name()}));
    // The minimum depends on the options, which must be those used for writing. For texts it is 4,
    // so a count of 100 with 399 bytes left is refused before the array is resized.
    const int64_t minimum = TailleMinimaleCodee(element, AOptions);
    // An element that takes no byte still counts as one, so that no count is unbounded.
    const int32_t nombre = LireNombre(static_cast<uint64_t>(std::max<int64_t>(minimum, 1)));
    // An empty array is accepted even for an unreadable element kind, since no element has to be
    // read.
    if (nombre > 0 && minimum < 0)
        throw Exception(Format(RS_LectureTypeNonPrisEnCharge_SS,
                               {ClassName(), plateforme::NomGenreType(element->Kind)}));
    const size_t n = static_cast<size_t>(nombre);
    if (booleens) {
        auto& tableau = *static_cast<std::vector<bool>*>(AValeur);
        tableau.resize(n);
        for (size_t i = 0; i < n; ++i) {
            // The element is read into a local bool, as the packed vector offers no address, then
            // stored back.
            bool valeur = tableau[i];
            LireValeur(&valeur, AOptions, element);
            tableau[i] = valeur;
        }
        return;
    }
    // The array is resized only once the count has passed the checks above.
    operations->Redimensionner(AValeur, n);
    if (n == 0) return;
    // Asked for after the resize, which may have moved the storage.
    auto* elements = static_cast<uint8_t*>(operations->Elements(AValeur));
    if (TailleBrute(element) == operations->TailleElement) {
        LireBrut(elements, n * operations->TailleElement);
        return;
    }
    for (size_t i = 0; i < n; ++i)
        LireValeur(elements + i * operations->TailleElement, AOptions, element);
}

// --- the dynamic arrays known by type information -----------------------------------------------

const TOperationsTableauDynamique* BinaryFormatter::OperationsTableau(PTypeInfo ATableau) {
    return ATableau != nullptr ? ATableau->OperationsTableau : nullptr;
}
