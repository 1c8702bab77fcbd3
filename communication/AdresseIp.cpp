/*
 * Converts IP addresses between text and byte arrays, and computes on ranges and CIDR blocks built
 * from them. Text is tried as dotted decimal and then as IPv6; the way back is chosen by the byte
 * count alone. Range work rests on ComparerAdressesIp and AdresseSuivante, which decide
 * contiguity, growth and where the next block starts. FusionnerBlocsIp gathers neighbouring blocks
 * into one range with Fusionner, then hands it to DecomposerPlageIp, which makes its blocks
 * through TypeBlocIp::Create so that their bounds agree with their prefix. The calls share no
 * mutable state.
 */
#include "communication/AdresseIp.h"

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/rtl/OrdreOctets.h"

#include <algorithm>

namespace {

KT_CHAINE_RESSOURCE(RS_AdresseIpInvalide, u"Adresse IP invalide.");
KT_CHAINE_RESSOURCE(RS_ChaineAdresseIpInvalide_S, u"\"%s\" n'est pas une adresse IP valide.");
KT_CHAINE_RESSOURCE(
    RS_SuffixeHorsBornes_DD,
    u"Le suffixe /%0.d est hors bornes, sa valeur doit être comprise entre 0 et %1:d.");
KT_CHAINE_RESSOURCE(RS_PlageIpVide, u"Plage d'adresses IP vide.");

// The masks of the first r bits of a byte.
constexpr uint8_t kMasques[8] = {0, 128, 192, 224, 240, 248, 252, 254};

// Empty parts are kept, so n separators give n + 1 parts: "1..2" gives "1", "" and "2", and
// callers can rely on the count. The parts are views into ATexte, which must outlive them.
std::vector<std::u16string_view> Decouper(std::u16string_view ATexte, Char ASeparateur) {
    std::vector<std::u16string_view> parties;
    size_t debut = 0;
    for (;;) {
        const size_t fin = ATexte.find(ASeparateur, debut);
        if (fin == std::u16string_view::npos) {
            parties.push_back(ATexte.substr(debut));
            return parties;
        }
        parties.push_back(ATexte.substr(debut, fin - debut));
        debut = fin + 1;
    }
}

// Decimal digits only: the run time's integer reading would also take "$7F", "0x7f", signs
// and blanks, which no address part may hold. Leading zeros read as decimal ("010" is 10).
bool LirePartieIPv4(std::u16string_view APartie, uint8_t& AOctet) {
    uint64_t valeur;
    // The bound of 255 is what lets the cast below keep the whole value.
    if (!plateforme::LireNaturel(APartie, {.Maximum = 255}, valeur)) return false;
    AOctet = static_cast<uint8_t>(valeur);
    return true;
}

bool LireIPv4(std::u16string_view ATexte, TypeAdresseIp& AAdresse) {
    const auto parties = Decouper(ATexte, u'.');
    if (parties.size() != 4) return false;
    // Filled apart and moved out only once the four parts are read: a refused text leaves AAdresse
    // as it was, which lets TryChaineVersAdresseIp go on to the IPv6 reader.
    TypeAdresseIp octets(4);
    for (size_t i = 0; i < 4; ++i)
        if (!LirePartieIPv4(parties[i], octets[i])) return false;
    AAdresse = std::move(octets);
    return true;
}

// A side of "::" (or the whole text): no group when empty, else groups split at ":".
std::vector<std::u16string_view> Groupes(std::u16string_view ATexte) {
    if (ATexte.empty()) return {};
    return Decouper(ATexte, u':');
}

bool LireIPv6(std::u16string_view ATexte, TypeAdresseIp& AAdresse) {
    std::vector<std::u16string_view> groupes;
    const size_t double_ = ATexte.find(u"::");
    if (double_ != std::u16string_view::npos) {
        auto avant = Groupes(ATexte.substr(0, double_));
        auto apres = Groupes(ATexte.substr(double_ + 2));
        // At most six written groups, so "::" stands for at least two. Testing avant first keeps
        // the unsigned 6 - avant.size() from wrapping.
        if (avant.size() > 6 || apres.size() > 6 - avant.size()) return false;
        groupes = std::move(avant);
        // Pads to eight groups: "2001:db8::1" has two before and one after, so five "0" are
        // inserted. The count is taken while groupes holds only the groups before "::".
        groupes.insert(groupes.end(), 8 - groupes.size() - apres.size(), u"0");
        groupes.insert(groupes.end(), apres.begin(), apres.end());
    } else {
        groupes = Decouper(ATexte, u':');
        if (groupes.size() != 8) return false;
    }
    TypeAdresseIp octets(16);
    for (size_t i = 0; i < 8; ++i) {
        uint64_t valeur;
        // Four hexadecimal digits at most fit 16 bits, so the cast below loses nothing.
        if (!plateforme::LireNaturel(groupes[i], {.Hexadecimal = true, .ChiffresMax = 4}, valeur))
            return false;
        plateforme::EcrireBE16(octets.data() + 2 * i, static_cast<uint16_t>(valeur));
    }
    AAdresse = std::move(octets);
    return true;
}

// AAdresse must hold 16 bytes; AdresseIpVersChaine checks it before calling. The least number of
// digits is 4 in the full format and 1 in the others, so a zero group reads exactly "0" when the
// compressed format looks for runs.
String IPv6VersChaine(const TypeAdresseIp& AAdresse, int32_t AFormat) {
    std::vector<String> groupes(8);
    for (size_t i = 0; i < 8; ++i)
        groupes[i] =
            plateforme::EntierEnHexa(plateforme::LireBE16(AAdresse.data() + 2 * i),
                                     AFormat == AdresseIp::FormatIPv6Complet ? 4 : 1, false);
    // An empty interval gives an empty text, so a run at either end needs no case of its own: all
    // zeros give "::", and a final 1 alone gives "::1".
    auto joindre = [&](size_t ADebut, size_t AFin) {
        String texte;
        for (size_t i = ADebut; i < AFin; ++i) {
            if (i > ADebut) texte += u':';
            texte += groupes[i];
        }
        return texte;
    };
    if (AFormat == AdresseIp::FormatIPv6Compresse) {
        // The longest run of zero groups, two at least; the first on a tie.
        size_t meilleurDebut = 0, meilleureLongueur = 0;
        for (size_t i = 0; i < 8;) {
            if (groupes[i] != u"0") {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < 8 && groupes[j] == u"0")
                ++j;
            // The strict comparison keeps the first run on a tie. For 2001:0:0:1:0:0:0:1 the run
            // of three at group 4 replaces the run of two at group 1, giving "2001:0:0:1::1".
            if (j - i > meilleureLongueur) {
                meilleurDebut = i;
                meilleureLongueur = j - i;
            }
            i = j;
        }
        // A lone zero group stays written as "0": LireIPv6 would refuse a "::" standing for a
        // single group.
        if (meilleureLongueur >= 2)
            return joindre(0, meilleurDebut) + u"::" +
                   joindre(meilleurDebut + meilleureLongueur, 8);
    }
    return joindre(0, 8);
}

// The address with every bit after the prefix cleared (or set).
TypeAdresseIp AppliquerPrefixe(const TypeAdresseIp& AAdresse, int32_t ANombreBits, bool AUns) {
    TypeAdresseIp resultat = AAdresse;
    for (size_t i = 0; i < resultat.size(); ++i) {
        // The number of prefix bits that fall in byte i. For /20 the bytes get 8, 8, 4 and 0; the
        // clamp absorbs 20 - 24 = -4 for the last one. The mask table stops at 7 bits, hence the
        // separate 0xFF for a whole byte.
        const int32_t bitsDansOctet = std::clamp(ANombreBits - static_cast<int32_t>(8 * i), 0, 8);
        const uint8_t masque = bitsDansOctet == 8 ? 0xFF : kMasques[bitsDansOctet];
        resultat[i] = AUns ? static_cast<uint8_t>(resultat[i] | ~masque)
                           : static_cast<uint8_t>(resultat[i] & masque);
    }
    return resultat;
}

// Position 0 is the highest bit of the first byte, the numbering prefixes use. APosition must be
// below 8 times the length.
bool BitPositionne(const TypeAdresseIp& A, size_t APosition) {
    return (A[APosition / 8] & (0x80 >> (APosition % 8))) != 0;
}

} // namespace

// --- ranges and blocks ---

bool TypePlageIp::Fusionner(const TypePlageIp& AAutre) {
    if (Fin.size() != AAutre.Fin.size()) return false;
    // A range that ends inside this one is taken in without moving Fin, so merging never shortens
    // the range.
    if (AdresseIp::ComparerAdressesIp(Fin, AAutre.Fin) >= 0) return true;
    if (!AdresseIp::AdresseContigue(Fin, AAutre.Debut)) return false;
    Fin = AAutre.Fin;
    return true;
}

TypeBlocIp TypeBlocIp::Create(const TypeAdresseIp& AAdresse, int32_t ANombreBits) {
    const int32_t maximum = static_cast<int32_t>(8 * AAdresse.size());
    if (ANombreBits < 0 || ANombreBits > maximum)
        throw Exception(Format(RS_SuffixeHorsBornes_DD, {ANombreBits, maximum}));
    TypeBlocIp bloc;
    bloc.Plage.Debut = AppliquerPrefixe(AAdresse, ANombreBits, false);
    bloc.Plage.Fin = AppliquerPrefixe(AAdresse, ANombreBits, true);
    bloc.NombreBits = ANombreBits;
    return bloc;
}

int32_t TypeBlocIp::Comparer(const TypeAdresseIp& AAdresse) const {
    const TypeAdresseIp& debut = Plage.Debut;
    if (AAdresse.size() != debut.size())
        return static_cast<int32_t>(AAdresse.size()) - static_cast<int32_t>(debut.size());
    int32_t reste = NombreBits;
    size_t i = 0;
    for (; reste >= 8 && i < debut.size(); ++i, reste -= 8) {
        const int32_t difference = int32_t(AAdresse[i]) - int32_t(debut[i]);
        if (difference != 0) return difference;
    }
    // The partial byte; past the prefix the block's bits are clear, so r = 0 gives 0.
    if (reste <= 0 || i >= debut.size()) return 0;
    return int32_t(AAdresse[i] & kMasques[reste]) - int32_t(debut[i]);
}

bool TypeBlocIp::Contient(const TypeAdresseIp& AAdresse) const {
    return Comparer(AAdresse) == 0;
}

String TypeBlocIp::EnChaine(int32_t AFormat) const {
    return AdresseIp::AdresseIpVersChaine(Plage.Debut, AFormat) + u"/" + IntToStr(NombreBits);
}

namespace AdresseIp {

// --- text forms ---

String AdresseIpVersChaine(const TypeAdresseIp& AAdresse, int32_t AFormat) {
    switch (AAdresse.size()) {
    case 0:
        return String();
    case 4:
        return IntToStr(AAdresse[0]) + u"." + IntToStr(AAdresse[1]) + u"." + IntToStr(AAdresse[2]) +
               u"." + IntToStr(AAdresse[3]);
    case 16:
        return IPv6VersChaine(AAdresse, AFormat);
    default:
        throw Exception(RS_AdresseIpInvalide);
    }
}

bool TryChaineVersAdresseIp(const String& AChaine, TypeAdresseIp& AAdresse) {
    if (AChaine.empty()) {
        AAdresse.clear();
        return true;
    }
    // The order is free of side effects: each reader writes AAdresse only when it succeeds, so
    // after a failure the caller's value is unchanged.
    return LireIPv4(AChaine, AAdresse) || LireIPv6(AChaine, AAdresse);
}

TypeAdresseIp ChaineVersAdresseIp(const String& AChaine) {
    TypeAdresseIp adresse;
    if (!TryChaineVersAdresseIp(AChaine, adresse))
        throw EConvertError(Format(RS_ChaineAdresseIpInvalide_S, {AChaine}));
    return adresse;
}

void VerifierLongueurIPv4(const TypeAdresseIp& AAdresse) {
    if (AAdresse.size() != 4) throw Exception(RS_AdresseIpInvalide);
}

void VerifierLongueurIPv6(const TypeAdresseIp& AAdresse) {
    if (AAdresse.size() != 16) throw Exception(RS_AdresseIpInvalide);
}

// --- order and arithmetic ---

int32_t ComparerAdressesIp(const TypeAdresseIp& A, const TypeAdresseIp& B) {
    // Differing lengths are settled before the loop, which indexes both arrays with one counter.
    if (A.size() != B.size())
        return static_cast<int32_t>(A.size()) - static_cast<int32_t>(B.size());
    for (size_t i = 0; i < A.size(); ++i)
        if (A[i] != B[i]) return int32_t(A[i]) - int32_t(B[i]);
    return 0;
}

bool AdresseSuivante(const TypeAdresseIp& A, TypeAdresseIp& B) {
    B = A;
    for (size_t i = B.size(); i-- > 0;)
        if (++B[i] != 0) return true;
    return false;
}

bool AdressePrecedente(const TypeAdresseIp& A, TypeAdresseIp& B) {
    B = A;
    for (size_t i = B.size(); i-- > 0;)
        if (B[i]-- != 0) return true;
    return false;
}

// Not symmetrical: a B far below A also passes. Fusionner can use it because its ranges come
// sorted by Debut.
bool AdresseContigue(const TypeAdresseIp& A, const TypeAdresseIp& B) {
    if (A.size() != B.size()) return false;
    TypeAdresseIp suivante;
    // After the highest address every address of the family is below A + 1.
    if (!AdresseSuivante(A, suivante)) return true;
    return ComparerAdressesIp(B, suivante) <= 0;
}

int32_t NombreBitsSignificatifs(const TypeAdresseIp& A) {
    for (size_t i = A.size(); i-- > 0;) {
        if (A[i] == 0) continue;
        int32_t bit = 8;
        while ((A[i] & (0x80 >> (bit - 1))) == 0)
            --bit;
        return static_cast<int32_t>(8 * i) + bit;
    }
    return 0;
}

// --- decomposition and merge ---

std::vector<TypeBlocIp> DecomposerPlageIp(const TypePlageIp& APlage) {
    if (APlage.Debut.size() != APlage.Fin.size()) throw Exception(RS_AdresseIpInvalide);
    std::vector<TypeBlocIp> blocs;
    const TypeAdresseIp& fin = APlage.Fin;
    const size_t longueur = fin.size();
    TypeAdresseIp debut = APlage.Debut;
    for (;;) {
        size_t octet = 0;
        while (octet < longueur && debut[octet] == fin[octet])
            ++octet;
        if (octet == longueur) {
            blocs.push_back(TypeBlocIp::Create(debut, static_cast<int32_t>(8 * longueur)));
            return blocs;
        }
        // Can only fire on the first pass: a block that does not end on fin ends below it, so the
        // next start is at most fin.
        if (debut[octet] > fin[octet]) throw Exception(RS_PlageIpVide);
        // p becomes the first bit where the bounds differ. The bytes at octet differ, so the
        // search ends within that byte; there debut has 0 and fin has 1.
        size_t p = 8 * octet;
        while (BitPositionne(debut, p) == BitPositionne(fin, p))
            ++p;
        TypeBlocIp bloc;
        const int32_t q = NombreBitsSignificatifs(debut);
        if (q > static_cast<int32_t>(p) + 1) {
            // A bit of the start after p: the largest block that starts there.
            bloc = TypeBlocIp::Create(debut, q);
        } else {
            bloc = TypeBlocIp::Create(debut, static_cast<int32_t>(p));
            if (ComparerAdressesIp(bloc.Plage.Fin, fin) != 0)
                bloc = TypeBlocIp::Create(debut, static_cast<int32_t>(p) + 1);
        }
        blocs.push_back(bloc);
        if (ComparerAdressesIp(bloc.Plage.Fin, fin) == 0) return blocs;
        AdresseSuivante(bloc.Plage.Fin, debut);
    }
}

std::vector<TypeBlocIp> FusionnerBlocsIp(const std::vector<TypeBlocIp>& AExistants,
                                         const std::vector<TypeBlocIp>& ANouveaux) {
    struct TElement {
        TypeBlocIp Bloc;
        bool DesNouveaux;
    };
    std::vector<TElement> r;
    r.reserve(AExistants.size() + ANouveaux.size());
    size_t a = 0, b = 0;
    while (a < AExistants.size() || b < ANouveaux.size()) {
        // On equal starts the new block comes first.
        const bool prendreNouveau =
            a == AExistants.size() ||
            (b < ANouveaux.size() &&
             ComparerAdressesIp(ANouveaux[b].Plage.Debut, AExistants[a].Plage.Debut) <= 0);
        // Once AExistants is used up, the loop condition guarantees that a new block is left to
        // take.
        if (prendreNouveau)
            r.push_back({ANouveaux[b++], true});
        else
            r.push_back({AExistants[a++], false});
    }
    size_t j = 0;
    while (j + 1 < r.size()) {
        // Only a pair from different lists starts a merge: two touching blocks of one list stay
        // separate unless a block of the other list brings them into a cluster.
        if (r[j].DesNouveaux == r[j + 1].DesNouveaux) {
            ++j;
            continue;
        }
        TypePlageIp grappe = r[j].Bloc.Plage;
        size_t k = j;
        while (k + 1 < r.size() && grappe.Fusionner(r[k + 1].Bloc.Plage))
            ++k;
        if (k == j) {
            ++j;
            continue;
        }
        size_t premier = j;
        while (premier > 0) {
            TypePlageIp precedente = r[premier - 1].Bloc.Plage;
            if (!precedente.Fusionner(grappe)) break;
            grappe = precedente;
            --premier;
        }
        const std::vector<TypeBlocIp> blocs = DecomposerPlageIp(grappe);
        r.erase(r.begin() + static_cast<std::ptrdiff_t>(premier),
                r.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        std::vector<TElement> inseres;
        inseres.reserve(blocs.size());
        for (const TypeBlocIp& bloc : blocs)
            inseres.push_back({bloc, false});
        r.insert(r.begin() + static_cast<std::ptrdiff_t>(premier), inseres.begin(), inseres.end());
        // Resumes after the inserted blocks, whose number may differ from the number removed.
        j = premier + blocs.size();
    }
    std::vector<TypeBlocIp> resultat;
    resultat.reserve(r.size());
    for (TElement& element : r)
        resultat.push_back(std::move(element.Bloc));
    return resultat;
}

} // namespace AdresseIp
