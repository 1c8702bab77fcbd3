#pragma once
// Versions of the system: a list of unsigned numbers, most significant first, with their
// text, byte and XML forms, their order, and the version of an executable file.

#include "foundation/rtti/AttributsRTTI.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"
#include "platform/system/SectionVersion.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

class INoeudXml;
class IElementXml;

using TBytes = std::vector<uint8_t>;

extern const TChaineRessource RS_NumerosInvalides;         // "Numéros de version invalides."
extern const TChaineRessource RS_ErreurLectureVersion_SDS; // "Impossible de lire les ... %s (%d)"

struct TypeVersion {
    std::vector<Cardinal> Numeros;

    static TypeVersion Create(std::initializer_list<Cardinal> ANumeros);
    static TypeVersion Create(std::span<const Cardinal> ANumeros);
    // Exactly ANombreNumeros numbers (cut, or padded with zeros) when
    // AAgrandireSiNecessaire, else at most ANombreNumeros.
    static TypeVersion Create(const TypeVersion& AVersion, Integer ANombreNumeros,
                              Boolean AAgrandireSiNecessaire);

    // The numbers from position ACommencerA (0: the first), joined by ASeparateur.
    String EnChaine(const String& ASeparateur = u".", Integer ACommencerA = 0) const;
    // Every run of decimal digits is one number, anything else separates; false (and an
    // empty version) when a run has more than 9 digits.
    static Boolean TryDepuisChaine(const String& AChaine, TypeVersion& AVersion);

    // Pair by pair as unsigned numbers; with equal pairs, the shorter is the smaller.
    static Integer Comparer(const TypeVersion& AGauche, const TypeVersion& ADroite);
    friend bool operator==(const TypeVersion& a, const TypeVersion& b) {
        return Comparer(a, b) == 0;
    }
    friend bool operator!=(const TypeVersion& a, const TypeVersion& b) {
        return Comparer(a, b) != 0;
    }
    friend bool operator<(const TypeVersion& a, const TypeVersion& b) { return Comparer(a, b) < 0; }
    friend bool operator>(const TypeVersion& a, const TypeVersion& b) { return Comparer(a, b) > 0; }

    Cardinal GetNumeroOuZero(Integer AIndice) const;
    Cardinal VersionMajeure() const { return GetNumeroOuZero(0); }
    // 1.2.0.0 becomes 1.2; 0.0 becomes empty.
    void EnleverZerosALaFin();

    // Four numbers, the fourth above 127.
    static Boolean EstBuildSpecial(const TypeVersion& AVersion);

    // The byte form: one byte per number when the first is below 255 and the others at
    // most 255, else 255 followed by each number on 4 bytes, most significant first.
    TBytes EnOctets() const;
    // Raises Exception(RS_NumerosInvalides) on a long form whose length does not fit.
    static TypeVersion DepuisOctets(std::span<const uint8_t> AOctets);

    // Replaces the child "TypeVersion" of the node by a new one; gives it.
    Ref<IElementXml> SerialiserDansXml(const Ref<INoeudXml>& ANoeud) const;
    // Reads the child "TypeVersion" of the node (empty version when there is none); raises
    // EConvertError on a number that does not read.
    void DeserialiserDepuisXml(const Ref<INoeudXml>& ANoeud);
};

// The comparer declaration of TypeVersion.
class TComparerVersion : public TComparerDecl {
public:
    static int32_t ComparerVersion(const void* A, const void* B);
    Ref<IComparateurNonType> GetComparateur() const override;
};
extern const TComparerVersion kComparerVersion;

KT_INFOS_RECORD(TypeVersion, KT_ATTRIBUTS(KT_ATTRIBUT(DefaultComparer, &kComparerVersion)),
                KT_CHAMP(Numeros))

namespace Version {

// Two numbers, the second shifted right by 8 bits (2024.513 gives 2024.2).
TypeVersion VersionMajeureMineure(const TypeVersion& AVersion);

// The fixed file information of the file; raises Exception(RS_ErreurLectureVersion_SDS)
// when it cannot be read (a file without a version raises too).
Boolean LireInfosVersionFichier(const String& AFichier, plateforme::TInfosFixesFichier& AInfos);
// The file version, zero numbers at the end removed (2024.1.0.0 gives 2024.1).
TypeVersion VersionDuFichier(const String& AFichier);
TypeVersion VersionDuModule(plateforme::HMODULE AModule);

} // namespace Version
