/*
 * Keeps a version as a list of unsigned 32-bit numbers and converts it to and from text, bytes and
 * XML, compares it, and reads it from a file or loaded module. The list's length is significant: a
 * missing number is not the same as a zero unless the caller pads or trims first. Malformed input
 * is reported in two ways: reading text returns false, while reading bytes or XML throws.
 */
#include "foundation/values/Version.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/OrdreOctets.h"

#include <algorithm>

KT_CHAINE_RESSOURCE(RS_NumerosInvalides, u"Numéros de version invalides.");
KT_CHAINE_RESSOURCE(RS_ErreurLectureVersion_SDS,
                    u"Impossible de lire les informations de version du fichier %s\r\n%s (%d)");

namespace {

constexpr Char kNomElementVersion[] = u"TypeVersion";
// The name is repeated in the path used by DeserialiserDepuisXml; the two must change together or
// written versions no longer read back.
constexpr Char kNomElementNumero[] = u"Numero";

// A number of the XML form: decimal, with an optional sign. The original read it as a
// signed 32-bit integer, so a number above 2^31 that it wrote itself did not read back: the
// unsigned range is accepted as well, and a negative number keeps its bits as before.
Cardinal LireNumero(const String& ATexte) {
    plateforme::TEntierLu lu;
    // A negative number may go down to -2^31 and wraps to its unsigned form: "-1" gives
    // 4294967295.
    if (!plateforme::LireEntier(ATexte, {.Signe = true, .Maximum = UINT32_MAX}, lu) ||
        (lu.Negatif && lu.Magnitude > 0x80000000u))
        throw EConvertError(Format(RS_EntierIncorrect_S, {ATexte}));
    return static_cast<Cardinal>(lu.Negatif ? 0 - lu.Magnitude : lu.Magnitude);
}

} // namespace

TypeVersion TypeVersion::Create(std::initializer_list<Cardinal> ANumeros) {
    return TypeVersion{std::vector<Cardinal>(ANumeros)};
}

TypeVersion TypeVersion::Create(std::span<const Cardinal> ANumeros) {
    return TypeVersion{std::vector<Cardinal>(ANumeros.begin(), ANumeros.end())};
}

TypeVersion TypeVersion::Create(const TypeVersion& AVersion, Integer ANombreNumeros,
                                Boolean AAgrandireSiNecessaire) {
    // A negative count acts as 0. With enlarging, the result has exactly this many numbers: {1} to
    // 3 gives {1, 0, 0}. Without it, a longer version is cut and a shorter one stays as it is.
    const size_t nombre = static_cast<size_t>(std::max<Integer>(ANombreNumeros, 0));
    TypeVersion v = AVersion;
    if (AAgrandireSiNecessaire)
        v.Numeros.resize(nombre, 0);
    else if (v.Numeros.size() > nombre)
        v.Numeros.resize(nombre);
    return v;
}

String TypeVersion::EnChaine(const String& ASeparateur, Integer ACommencerA) const {
    String texte;
    for (size_t i = static_cast<size_t>(std::max<Integer>(ACommencerA, 0)); i < Numeros.size();
         ++i) {
        // A number's text is never empty, so this adds the separator before each number but the
        // first written: {8, 0, 3} from index 1 with "." gives "0.3".
        if (!texte.empty()) texte += ASeparateur;
        texte += UIntToStr(Numeros[i]);
    }
    return texte;
}

Boolean TypeVersion::TryDepuisChaine(const String& AChaine, TypeVersion& AVersion) {
    AVersion.Numeros.clear();
    size_t i = 0;
    // Anything that is not a digit merely separates numbers: "v10.2-b7" gives {10, 2, 7}. A text
    // without digits succeeds with an empty version.
    while (i < AChaine.size()) {
        uint64_t n = 0;
        if (!plateforme::LireNaturelEn(AChaine, i, {.ChiffresMax = 9}, n)) {
            ++i;
            continue;
        }
        // Nine digits always fit in 32 bits; ten may not.
        if (i < AChaine.size() && AChaine[i] >= u'0' && AChaine[i] <= u'9') {
            // A tenth digit refuses the whole text, even for a value that would fit such as
            // 1234567890, and the numbers already read are dropped so that no partial version is
            // left.
            AVersion.Numeros.clear();
            return false;
        }
        AVersion.Numeros.push_back(static_cast<Cardinal>(n));
    }
    return true;
}

Integer TypeVersion::Comparer(const TypeVersion& AGauche, const TypeVersion& ADroite) {
    const size_t commun = std::min(AGauche.Numeros.size(), ADroite.Numeros.size());
    for (size_t i = 0; i < commun; ++i) {
        if (AGauche.Numeros[i] < ADroite.Numeros[i]) return -1;
        if (AGauche.Numeros[i] > ADroite.Numeros[i]) return 1;
    }
    // When the common numbers are equal, the shorter version comes first: {1, 2} is below {1, 2,
    // 0}. Call EnleverZerosALaFin on both to have them compare equal.
    if (AGauche.Numeros.size() < ADroite.Numeros.size()) return -1;
    if (AGauche.Numeros.size() > ADroite.Numeros.size()) return 1;
    return 0;
}

Cardinal TypeVersion::GetNumeroOuZero(Integer AIndice) const {
    if (AIndice < 0 || static_cast<size_t>(AIndice) >= Numeros.size()) return 0;
    return Numeros[static_cast<size_t>(AIndice)];
}

void TypeVersion::EnleverZerosALaFin() {
    // A version made only of zeros ends up empty.
    while (!Numeros.empty() && Numeros.back() == 0)
        Numeros.pop_back();
}

Boolean TypeVersion::EstBuildSpecial(const TypeVersion& AVersion) {
    return AVersion.Numeros.size() == 4 && AVersion.Numeros[3] > 127;
}

TBytes TypeVersion::EnOctets() const {
    if (Numeros.empty()) return {};
    // The first number must stay below 255 because that byte marks the long form; the others may
    // use the full byte. Starting at begin() + 1 relies on the empty case having returned above.
    const bool court = Numeros[0] < 255 && std::all_of(Numeros.begin() + 1, Numeros.end(),
                                                       [](Cardinal n) { return n <= 255; });
    TBytes octets;
    if (court) {
        for (Cardinal n : Numeros)
            octets.push_back(static_cast<uint8_t>(n));
        return octets;
    }
    octets.reserve(1 + 4 * Numeros.size());
    // Long form: the marker, then four bytes per number, highest first. {8, 300} gives 255, 0, 0,
    // 0, 8, 0, 0, 1, 44.
    octets.push_back(255);
    for (Cardinal n : Numeros)
        for (int decalage = 24; decalage >= 0; decalage -= 8)
            octets.push_back(static_cast<uint8_t>(n >> decalage));
    return octets;
}

TypeVersion TypeVersion::DepuisOctets(std::span<const uint8_t> AOctets) {
    TypeVersion v;
    if (AOctets.empty()) return v;
    if (AOctets[0] != 255) {
        v.Numeros.assign(AOctets.begin(), AOctets.end());
        return v;
    }
    const std::span<const uint8_t> reste = AOctets.subspan(1);
    // After the marker, only whole groups of four bytes are accepted; the marker alone gives an
    // empty version.
    if (reste.size() % 4 != 0) throw Exception(RS_NumerosInvalides);
    for (size_t i = 0; i < reste.size(); i += 4)
        v.Numeros.push_back(plateforme::LireBE32(reste.data() + i));
    return v;
}

Ref<IElementXml> TypeVersion::SerialiserDansXml(const Ref<INoeudXml>& ANoeud) const {
    // Removing the earlier element first makes a second call replace the version instead of adding
    // another one.
    if (Ref<INoeudXml> ancien = ANoeud->SelectionnerNoeud(kNomElementVersion))
        ANoeud->SupprimerFils(ancien);
    // The node may be the document itself.
    Ref<IDocumentXml> document = ANoeud->DocumentProprietaire();
    if (!document) document = Interroger<IDocumentXml>(ANoeud);
    Ref<IElementXml> element = document->CreerElement(kNomElementVersion);
    ANoeud->AjouterFils(element);
    for (Cardinal n : Numeros) {
        Ref<IElementXml> numero = document->CreerElement(kNomElementNumero);
        numero->AjouterFils(document->CreerNoeudTexte(UIntToStr(n)));
        element->AjouterFils(numero);
    }
    return element;
}

void TypeVersion::DeserialiserDepuisXml(const Ref<INoeudXml>& ANoeud) {
    Numeros.clear();
    Ref<INoeudXml> element = ANoeud->SelectionnerNoeud(kNomElementVersion);
    if (!element) return;
    Ref<IListeNoeudsXml> textes = element->SelectionnerNoeuds(u"Numero/text()");
    // Numbers are gathered apart because LireNumero may throw; the version then stays empty rather
    // than half read.
    std::vector<Cardinal> numeros;
    for (int32_t i = 0; i < textes->Nombre(); ++i)
        numeros.push_back(LireNumero(textes->Noeud(i)->ValeurNoeud()));
    Numeros = std::move(numeros);
}

// Both addresses must point to a TypeVersion; neither is tested for null.
int32_t TComparerVersion::ComparerVersion(const void* A, const void* B) {
    return TypeVersion::Comparer(*static_cast<const TypeVersion*>(A),
                                 *static_cast<const TypeVersion*>(B));
}

Ref<IComparateurNonType> TComparerVersion::GetComparateur() const {
    return Ref<IComparateurNonType>(Creer<TComparateurNonTypeFoncComparaison>(&ComparerVersion));
}

const TComparerVersion kComparerVersion;

namespace Version {

TypeVersion VersionMajeureMineure(const TypeVersion& AVersion) {
    // Enlarging to two numbers guarantees that index 1 exists for the shift, which keeps what lies
    // above its low 8 bits: {10, 515, 4} gives {10, 2}, and {10} gives {10, 0}.
    TypeVersion v = TypeVersion::Create(AVersion, 2, true);
    v.Numeros[1] >>= 8;
    return v;
}

Boolean LireInfosVersionFichier(const String& AFichier, plateforme::TInfosFixesFichier& AInfos) {
    uint32_t code = 0;
    // Failure leaves by the exception and the function otherwise returns true, which is why
    // VersionDuFichier does not look at the result.
    if (!plateforme::LireInfosVersionElf(AFichier, AInfos, code))
        throw Exception(Format(RS_ErreurLectureVersion_SDS,
                               {AFichier, plateforme::TexteErreurVersion(code), code}));
    return true;
}

TypeVersion VersionDuFichier(const String& AFichier) {
    plateforme::TInfosFixesFichier infos;
    LireInfosVersionFichier(AFichier, infos);
    // Each 32-bit field holds two 16-bit numbers, the high half first. MS 0x00080001 and LS
    // 0x00030000 give {8, 1, 3, 0}, and trimming then leaves {8, 1, 3}.
    TypeVersion v =
        TypeVersion::Create({infos.VersionFichierMS >> 16, infos.VersionFichierMS & 0xFFFF,
                             infos.VersionFichierLS >> 16, infos.VersionFichierLS & 0xFFFF});
    v.EnleverZerosALaFin();
    return v;
}

TypeVersion VersionDuModule(plateforme::HMODULE AModule) {
    return VersionDuFichier(plateforme::NomFichierModule(AModule));
}

} // namespace Version
