#include "foundation/rtti/AttributsRTTI.h"

#include "foundation/declarations/I_Formatter.h"
#include "foundation/values/OrdreDouble.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/DateHeure.h"

#include <cmath>
#include <cstring>
#include <vector>

KT_DEFINIR_CLASSE(TComparateurNonTypeFoncComparaison, TInterfacedObject, IComparateurNonType)
KT_DEFINIR_CLASSE(TComparateurEnsemble, TInterfacedObject, IComparateurNonType)
KT_DEFINIR_CLASSE(DefaultComparer, TCustomAttribute)
KT_DEFINIR_CLASSE(DefaultSerializer, TCustomAttribute)
KT_DEFINIR_CLASSE(DefaultStringRepr, TCustomAttribute)

namespace {

template <class T>
T Lire(const void* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T>
int32_t Ordonner(T a, T b) {
    return (a > b) - (a < b);
}

template <class T>
int32_t ComparerValeurs(const void* A, const void* B) {
    return Ordonner(Lire<T>(A), Lire<T>(B));
}

// The total order of doubles: NaNs and infinities ordered too.
int32_t ComparerDoubles(double a, double b) {
    return OrdreDouble::ComparerDoubles(OrdreDouble::DoubleEnBits(a), OrdreDouble::DoubleEnBits(b));
}

} // namespace

int32_t ComparerOctets(const void* A, const void* B, size_t ATaille) {
    const auto* a = static_cast<const uint8_t*>(A);
    const auto* b = static_cast<const uint8_t*>(B);
    for (size_t i = 0; i < ATaille; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

int32_t TComparateurEnsemble::Comparer(const void* A, const void* B) {
    return ComparerOctets(A, B, static_cast<size_t>(FSize));
}

int32_t TBaseComparer::ComparerAnsiChar(const void* A, const void* B) {
    return ComparerValeurs<uint8_t>(A, B);
}
int32_t TBaseComparer::ComparerBoolean(const void* A, const void* B) {
    return ComparerValeurs<uint8_t>(A, B);
}
int32_t TBaseComparer::ComparerByte(const void* A, const void* B) {
    return ComparerValeurs<uint8_t>(A, B);
}
int32_t TBaseComparer::ComparerShortInt(const void* A, const void* B) {
    return ComparerValeurs<int8_t>(A, B);
}
int32_t TBaseComparer::ComparerWord(const void* A, const void* B) {
    return ComparerValeurs<uint16_t>(A, B);
}
int32_t TBaseComparer::ComparerSmallInt(const void* A, const void* B) {
    return ComparerValeurs<int16_t>(A, B);
}
int32_t TBaseComparer::ComparerChar(const void* A, const void* B) {
    return ComparerValeurs<uint16_t>(A, B);
}
int32_t TBaseComparer::ComparerCardinal(const void* A, const void* B) {
    return ComparerValeurs<uint32_t>(A, B);
}
int32_t TBaseComparer::ComparerInteger(const void* A, const void* B) {
    return ComparerValeurs<int32_t>(A, B);
}
int32_t TBaseComparer::ComparerInt64(const void* A, const void* B) {
    return ComparerValeurs<int64_t>(A, B);
}
int32_t TBaseComparer::ComparerUInt64(const void* A, const void* B) {
    return ComparerValeurs<uint64_t>(A, B);
}
int32_t TBaseComparer::ComparerDate(const void* A, const void* B) {
    return ComparerDoubles(Lire<double>(A), Lire<double>(B));
}
int32_t TBaseComparer::ComparerDouble(const void* A, const void* B) {
    return ComparerDoubles(Lire<double>(A), Lire<double>(B));
}
int32_t TBaseComparer::ComparerSingle(const void* A, const void* B) {
    return ComparerDoubles(Lire<float>(A), Lire<float>(B));
}
int32_t TBaseComparer::ComparerTexte(const void* A, const void* B) {
    const auto* a = static_cast<const String*>(A);
    const auto* b = static_cast<const String*>(B);
    if (a == b) return 0;
    return plateforme::ComparerChainesLocaleSansCasse(*a, *b);
}
int32_t TBaseComparer::ComparerTObject(const void* A, const void* B) {
    return Ordonner(reinterpret_cast<uintptr_t>(Lire<const void*>(A)),
                    reinterpret_cast<uintptr_t>(Lire<const void*>(B)));
}
int32_t TBaseComparer::ComparerTGUID(const void* A, const void* B) {
    return ComparerOctets(A, B, 16);
}
int32_t TBaseComparer::ComparerBlob(const void* A, const void* B) {
    const auto* a = static_cast<const std::vector<uint8_t>*>(A);
    const auto* b = static_cast<const std::vector<uint8_t>*>(B);
    if (a->size() != b->size()) return a->size() < b->size() ? -1 : 1;
    return ComparerOctets(a->data(), b->data(), a->size());
}
int32_t TBaseComparer::ComparerEnsembleDeuxOctets(const void* A, const void* B) {
    return ComparerOctets(A, B, 2);
}
int32_t TBaseComparer::ComparerEnsembleQuatreOctets(const void* A, const void* B) {
    return ComparerOctets(A, B, 4);
}
int32_t TBaseComparer::ComparerEnsembleCinqOctets(const void* A, const void* B) {
    return ComparerOctets(A, B, 5);
}
int32_t TBaseComparer::ComparerEnsembleSixOctets(const void* A, const void* B) {
    return ComparerOctets(A, B, 6);
}
int32_t TBaseComparer::ComparerEnsembleSeptOctets(const void* A, const void* B) {
    return ComparerOctets(A, B, 7);
}
int32_t TBaseComparer::ComparerEnsembleHuitOctets(const void* A, const void* B) {
    return ComparerOctets(A, B, 8);
}
int32_t TBaseComparer::ComparerEnsembleNeufOctets(const void* A, const void* B) {
    return ComparerOctets(A, B, 9);
}

// --- serialisers -----------------------------------------------------------------------------

namespace {
template <class T, class Ecrire, class LireF>
void Serialiser(TypeModeSerialisation AMode, void* AContenu, Ecrire ecrire, LireF lire) {
    if (AMode == mSerialise) {
        ecrire(Lire<T>(AContenu));
    } else {
        const T valeur = lire();
        std::memcpy(AContenu, &valeur, sizeof valeur);
    }
}
} // namespace

void TBaseSerialiseur::SerialiserBool(TypeModeSerialisation m, void* c, IFormatter* f) {
    // The byte as it is: a Boolean holding 2 keeps it on writing.
    if (m == mSerialise)
        f->EcrireBoolean(Lire<uint8_t>(c) != 0);
    else
        *static_cast<uint8_t*>(c) = f->LireBoolean() ? 1 : 0;
}
void TBaseSerialiseur::SerialiserChar(TypeModeSerialisation m, void* c, IFormatter* f) {
    Serialiser<char16_t>(
        m, c, [f](char16_t v) { f->EcrireChar(v); }, [f] { return f->LireChar(); });
}
void TBaseSerialiseur::SerialiserAnsiChar(TypeModeSerialisation m, void* c, IFormatter* f) {
    Serialiser<uint8_t>(
        m, c, [f](uint8_t v) { f->EcrireByte(v); }, [f] { return f->LireByte(); });
}
void TBaseSerialiseur::SerialiserShortInt(TypeModeSerialisation m, void* c, IFormatter* f) {
    Serialiser<int8_t>(
        m, c, [f](int8_t v) { f->EcrireShortInt(v); }, [f] { return f->LireShortInt(); });
}
void TBaseSerialiseur::SerialiserByte(TypeModeSerialisation m, void* c, IFormatter* f) {
    Serialiser<uint8_t>(
        m, c, [f](uint8_t v) { f->EcrireByte(v); }, [f] { return f->LireByte(); });
}
void TBaseSerialiseur::SerialiserSmallInt(TypeModeSerialisation m, void* c, IFormatter* f) {
    Serialiser<int16_t>(
        m, c, [f](int16_t v) { f->EcrireSmallInt(v); }, [f] { return f->LireSmallInt(); });
}
void TBaseSerialiseur::SerialiserInteger(TypeModeSerialisation m, void* c, IFormatter* f) {
    Serialiser<int32_t>(
        m, c, [f](int32_t v) { f->EcrireInteger(v); }, [f] { return f->LireInteger(); });
}
void TBaseSerialiseur::SerialiserWord(TypeModeSerialisation m, void* c, IFormatter* f) {
    Serialiser<uint16_t>(
        m, c, [f](uint16_t v) { f->EcrireWord(v); }, [f] { return f->LireWord(); });
}
void TBaseSerialiseur::SerialiserCardinal(TypeModeSerialisation m, void* c, IFormatter* f) {
    Serialiser<uint32_t>(
        m, c, [f](uint32_t v) { f->EcrireCardinal(v); }, [f] { return f->LireCardinal(); });
}
void TBaseSerialiseur::SerialiserSingle(TypeModeSerialisation m, void* c, IFormatter* f) {
    Serialiser<float>(
        m, c, [f](float v) { f->EcrireSingle(v); }, [f] { return f->LireSingle(); });
}
void TBaseSerialiseur::SerialiserDouble(TypeModeSerialisation m, void* c, IFormatter* f) {
    Serialiser<double>(
        m, c, [f](double v) { f->EcrireDouble(v); }, [f] { return f->LireDouble(); });
}
void TBaseSerialiseur::SerialiserTDateTime(TypeModeSerialisation m, void* c, IFormatter* f) {
    Serialiser<double>(
        m, c, [f](double v) { f->EcrireDateTime(TDateTime(v), false); },
        [f] { return static_cast<double>(f->LireDateTime(false)); });
}
void TBaseSerialiseur::SerialiserString(TypeModeSerialisation m, void* c, IFormatter* f) {
    auto* texte = static_cast<String*>(c);
    if (m == mSerialise)
        f->EcrireString(*texte);
    else
        *texte = f->LireString();
}

// --- declarations ---------------------------------------------------------------------------

bool TStringReprDecl::FromStrinRepr(const String&, void*) const {
    return false;
}

DefaultComparer::DefaultComparer(TClassComparerDecl ADeclComparateur)
    : FComparateur_(ADeclComparateur->GetComparateur()) {}

DefaultSerializer::DefaultSerializer(TClassSerializerDecl ADeclSerializer)
    : FSerialiseur_(ADeclSerializer->GetSerialiseur()) {}

String EncoderBase64Ansi(const String& ATexte) {
    const std::vector<uint8_t> octets = TEncoding::ANSI()->GetBytes(ATexte);
    return plateforme::EncoderBase64(octets.data(), octets.size(), false);
}
