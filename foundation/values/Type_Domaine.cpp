#include "foundation/values/Type_Domaine.h"

#include "foundation/declarations/I_Formatter.h"

#include <bit>
#include <cstring>

namespace {

constexpr int kDernierCycle = 208;

int32_t ComparerMots(uint64_t A, uint64_t B) {
    return (A > B) - (A < B);
}

bool Bit(const TypeQuatreUInt64& AMots, int ABit) {
    return (AMots[static_cast<size_t>(ABit / 64)] >> (ABit % 64)) & 1;
}

} // namespace

// --- enumerator -------------------------------------------------------------------------------

bool TypeEnumerateurDomaine::MoveNext() {
    for (size_t mot = 0; mot < FRestant.size(); ++mot) {
        if (FRestant[mot] == 0) continue;
        const int bit = std::countr_zero(FRestant[mot]);
        const int cycle = static_cast<int>(mot) * 64 + bit;
        if (cycle > kDernierCycle) break;
        FRestant[mot] &= FRestant[mot] - 1; // the lowest bit set goes
        FCurrent = static_cast<TypeNumCycle>(cycle);
        return true;
    }
    FRestant = {};
    return false;
}

// --- domain -----------------------------------------------------------------------------------

bool TypeDomaine::EstVide() const {
    return (Valeur[0] & ~kMarqueEtendu) == 0 && Valeur[1] == 0 && Valeur[2] == 0 && Valeur[3] == 0;
}

bool TypeDomaine::Contient(TypeNumCycle ACycle) const {
    const int n = static_cast<int>(ACycle);
    return n >= 1 && n <= kDernierCycle && Bit(Valeur, n);
}

void TypeDomaine::Inclure(TypeNumCycle ACycle) {
    const int n = static_cast<int>(ACycle);
    if (n < 1 || n > kDernierCycle) return;
    Valeur[static_cast<size_t>(n / 64)] |= uint64_t{1} << (n % 64);
    if (n >= 64) Valeur[0] |= kMarqueEtendu;
}

void TypeDomaine::Exclure(TypeNumCycle ACycle) {
    const int n = static_cast<int>(ACycle);
    if (n < 1 || n > kDernierCycle) return;
    Valeur[static_cast<size_t>(n / 64)] &= ~(uint64_t{1} << (n % 64));
}

TypeEnsembleCycles TypeDomaine::GetCycles() const {
    TypeEnsembleCycles cycles;
    uint8_t octets[sizeof(Valeur)];
    for (size_t mot = 0; mot < Valeur.size(); ++mot)
        for (size_t i = 0; i < 8; ++i)
            octets[mot * 8 + i] = static_cast<uint8_t>(Valeur[mot] >> (8 * i));
    octets[0] &= static_cast<uint8_t>(~kMarqueEtendu);
    std::memcpy(cycles.Octets(), octets, TypeEnsembleCycles::Taille);
    return cycles;
}

void TypeDomaine::SetCycles(const TypeEnsembleCycles& ACycles) {
    Valeur = {};
    const uint8_t* octets = ACycles.Octets();
    for (size_t i = 0; i < TypeEnsembleCycles::Taille; ++i)
        Valeur[i / 8] |= uint64_t{octets[i]} << (8 * (i % 8));
    Valeur[0] &= ~kMarqueEtendu; // the set's bit 0 is no cycle
    if (Valeur[1] != 0 || Valeur[2] != 0 || Valeur[3] != 0) Valeur[0] |= kMarqueEtendu;
}

TypeEnsembleCycles62 TypeDomaine::GetCycles62() const {
    TypeEnsembleCycles62 cycles;
    for (int n = 1; n <= 62; ++n)
        if (Bit(Valeur, n)) cycles.Inclure(static_cast<TypeNumCycle62>(n));
    return cycles;
}

void TypeDomaine::SetCycles62(const TypeEnsembleCycles62& ACycles) {
    Valeur = {};
    for (int n = 1; n <= 62; ++n)
        if (ACycles.Contient(static_cast<TypeNumCycle62>(n))) Valeur[0] |= uint64_t{1} << n;
}

int32_t TypeDomaine::Comparer(const TypeDomaine& A, const TypeDomaine& B) {
    for (size_t mot = 3; mot >= 1; --mot)
        if (const int32_t c = ComparerMots(A.Valeur[mot], B.Valeur[mot]); c != 0) return c;
    return ComparerMots(A.Valeur[0] & ~kMarqueEtendu, B.Valeur[0] & ~kMarqueEtendu);
}

String TypeDomaine::ToString() const {
    String texte = u"[";
    bool premier = true;
    int n = 1;
    while (n <= kDernierCycle) {
        if (!Bit(Valeur, n)) {
            ++n;
            continue;
        }
        int fin = n;
        while (fin < kDernierCycle && Bit(Valeur, fin + 1))
            ++fin;
        if (!premier) texte += u',';
        premier = false;
        texte += IntToStr(n);
        if (fin > n) texte += u".." + IntToStr(fin);
        n = fin + 1;
    }
    return texte + u"]";
}

void TypeDomaine::Serialiser(IFormatter* AFormateur) const {
    AFormateur->EcrireUInt64(Valeur[0]);
    if (Etendu())
        for (size_t mot = 1; mot < Valeur.size(); ++mot)
            AFormateur->EcrireUInt64(Valeur[mot]);
}

void TypeDomaine::Deserialiser(IFormatter* AFormateur) {
    TypeQuatreUInt64 lu{};
    lu[0] = AFormateur->LireUInt64();
    if (lu[0] & kMarqueEtendu)
        for (size_t mot = 1; mot < lu.size(); ++mot)
            lu[mot] = AFormateur->LireUInt64();
    Valeur = lu; // unchanged when a reading fails
}

TypeEnumerateurDomaine TypeDomaine::GetEnumerator() const {
    TypeEnumerateurDomaine e;
    e.FEtendu = Etendu();
    e.FRestant = Valeur;
    e.FRestant[0] &= ~kMarqueEtendu;
    return e;
}

TIterateurDomaine TypeDomaine::begin() const {
    TIterateurDomaine it{GetEnumerator(), false};
    it.Fini = !it.Enumerateur.MoveNext();
    return it;
}

// --- declarations -----------------------------------------------------------------------------

int32_t TComparerDomaine::ComparerDomaines(const void* A, const void* B) {
    return TypeDomaine::Comparer(*static_cast<const TypeDomaine*>(A),
                                 *static_cast<const TypeDomaine*>(B));
}

Ref<IComparateurNonType> TComparerDomaine::GetComparateur() const {
    return Ref<IComparateurNonType>(Creer<TComparateurNonTypeFoncComparaison>(&ComparerDomaines));
}

void TSerializerDomaine::SerialiserDomaine(TypeModeSerialisation AMode, void* AContenu,
                                           IFormatter* AFormateur) {
    auto* domaine = static_cast<TypeDomaine*>(AContenu);
    if (AMode == mSerialise)
        domaine->Serialiser(AFormateur);
    else
        domaine->Deserialiser(AFormateur);
}

TSerialiseur_ TSerializerDomaine::GetSerialiseur() const {
    return &SerialiserDomaine;
}

String TStringReprDomaine::ToStringRepr(const void* AContenu) const {
    return static_cast<const TypeDomaine*>(AContenu)->ToString();
}

const TComparerDomaine kComparerDomaine;
const TSerializerDomaine kSerializerDomaine;
const TStringReprDomaine kStringReprDomaine;
