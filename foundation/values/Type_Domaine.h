#pragma once
// Domains: sets of cycle numbers 1 to 208 held in four 64-bit words, with their order, text
// and serialised forms. Cycle n is bit n of the 256-bit little-endian value (bit n mod 64 of
// word n div 64). Bit 0 of word 0 is no cycle: it marks the extended form, in which words
// 1 to 3 are in use (and written).

#include "foundation/rtti/AttributsRTTI.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <array>
#include <cstdint>

class IFormatter;

using TypeQuatreUInt64 = std::array<uint64_t, 4>;
template <>
inline constexpr plateforme::TInfosType plateforme::InfosDuType<TypeQuatreUInt64> =
    detail::DecrireGenre(tkArray, u"TypeQuatreUInt64", sizeof(TypeQuatreUInt64));

enum class TypeNumCycle : uint8_t {};
KT_INFOS_INTERVALLE(TypeNumCycle, uint8_t, 1, 208)
enum class TypeNumCycle62 : uint8_t {};
KT_INFOS_INTERVALLE(TypeNumCycle62, uint8_t, 1, 62)

struct TypeEnsembleCycles : Ensemble<TypeNumCycle> {
    using Ensemble::Ensemble;
};
KT_INFOS_ENSEMBLE(TypeEnsembleCycles, TypeNumCycle)
struct TypeEnsembleCycles62 : Ensemble<TypeNumCycle62> {
    using Ensemble::Ensemble;
};
KT_INFOS_ENSEMBLE(TypeEnsembleCycles62, TypeNumCycle62)

// Walks the cycles of a domain in increasing order.
struct TypeEnumerateurDomaine {
    bool FEtendu = false;
    TypeQuatreUInt64 FRestant{};
    TypeNumCycle FCurrent{};

    bool MoveNext();
    TypeNumCycle GetCurrent() const { return FCurrent; }
};

// Range loops over a domain: for (TypeNumCycle c : domaine).
struct TIterateurDomaine {
    TypeEnumerateurDomaine Enumerateur;
    bool Fini = true;
    TypeNumCycle operator*() const { return Enumerateur.GetCurrent(); }
    TIterateurDomaine& operator++() {
        Fini = !Enumerateur.MoveNext();
        return *this;
    }
    bool operator==(const TIterateurDomaine& AAutre) const { return Fini == AAutre.Fini; }
};

struct TypeDomaine {
    TypeQuatreUInt64 Valeur{};

    static constexpr uint64_t kMarqueEtendu = 1;

    bool Etendu() const { return (Valeur[0] & kMarqueEtendu) != 0; }
    bool EstVide() const;
    bool Contient(TypeNumCycle ACycle) const;
    // A cycle above 63 makes the domain extended.
    void Inclure(TypeNumCycle ACycle);
    void Exclure(TypeNumCycle ACycle);

    // The words seen as the set of cycles 1 to 208.
    TypeEnsembleCycles GetCycles() const;
    // The domain becomes these cycles, extended when one is above 63.
    void SetCycles(const TypeEnsembleCycles& ACycles);
    // Word 0 seen as the set of cycles 1 to 62.
    TypeEnsembleCycles62 GetCycles62() const;
    // The domain becomes these cycles (not extended).
    void SetCycles62(const TypeEnsembleCycles62& ACycles);

    // Words 3, 2 and 1 as unsigned integers, then word 0 without its bit 0: -1, 0 or 1.
    // The highest cycles decide; the extended flag does not count.
    static int32_t Comparer(const TypeDomaine& A, const TypeDomaine& B);
    friend bool operator==(const TypeDomaine& A, const TypeDomaine& B) {
        return Comparer(A, B) == 0;
    }
    friend bool operator<(const TypeDomaine& A, const TypeDomaine& B) { return Comparer(A, B) < 0; }

    // "[1..3,5,10..12]"; "[]" for an empty domain.
    String ToString() const;

    // Word 0 as UInt64, then words 1, 2 and 3 when its bit 0 is set.
    void Serialiser(IFormatter* AFormateur) const;
    // Words 1 to 3 are read when bit 0 of word 0 is set, else become 0.
    void Deserialiser(IFormatter* AFormateur);

    TypeEnumerateurDomaine GetEnumerator() const;
    TIterateurDomaine begin() const;
    TIterateurDomaine end() const { return {}; }
};

// The declarations through which the registries of comparers, serialisers and texts find
// the domain's own.
class TComparerDomaine : public TComparerDecl {
public:
    static int32_t ComparerDomaines(const void* A, const void* B);
    Ref<IComparateurNonType> GetComparateur() const override;
};
class TSerializerDomaine : public TSerializerDecl {
public:
    // mSerialise writes, mDeserialise reads.
    static void SerialiserDomaine(TypeModeSerialisation AMode, void* AContenu,
                                  IFormatter* AFormateur);
    TSerialiseur_ GetSerialiseur() const override;
};
class TStringReprDomaine : public TStringReprDecl {
public:
    String ToStringRepr(const void* AContenu) const override;
};
extern const TComparerDomaine kComparerDomaine;
extern const TSerializerDomaine kSerializerDomaine;
extern const TStringReprDomaine kStringReprDomaine;

KT_INFOS_RECORD(TypeDomaine,
                KT_ATTRIBUTS(KT_ATTRIBUT(DefaultComparer, &kComparerDomaine),
                             KT_ATTRIBUT(DefaultSerializer, &kSerializerDomaine),
                             KT_ATTRIBUT(DefaultStringRepr, &kStringReprDomaine)),
                KT_CHAMP(Valeur))
