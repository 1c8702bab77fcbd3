#pragma once
// A sample option set that binds its fields one by one, by hand, with every kind of option
// the wrappers handle; the option editor's "Exemple" button opens it as the set "Test".

#include "platform/rtl/Chaines.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"
#include "serialization/options/OptionsWrapper.h"

#include <cstdint>

enum TypeEnumTest : uint8_t {
    cEnumTestPremier,
    cEnumTestDeuxieme,
    cEnumTestTroisieme,
};
KT_INFOS_ENUMERATION(TypeEnumTest, cEnumTestPremier, cEnumTestDeuxieme, cEnumTestTroisieme)

struct TypeTestOptionsParametrables {
    struct TypeMesOptions {
        String MaChaine;
        TypeEnumTest MonEnum;
        uint8_t MesSemaines[27]; // a plain set of 27 bytes, one bit per week
        Cardinal UnCardinal;
        Int64 UnInt64;
        Double UnDouble;
    };
    struct TypeTesOptions {
        Ensemble<TypeEnumTest> TonSetOfType; // one byte
        uint8_t TonSetOfNonType[4];
        TDateTime UneDate;
    };

    Boolean NotreBool;
    Integer NotreInt;
    TypeMesOptions MesOptions;
    TypeTesOptions TesOptions;
};

// The live values of the sample.
extern TypeTestOptionsParametrables TestOptionsParametrablesCourantes;
// The sample defaults, built on first use.
const TypeTestOptionsParametrables& DefautTestOptionsParametrables();

// Binds TestOptionsParametrablesCourantes under the name "Test".
class TOptionsWrapperTest : public TOptionsWrapper {
    KT_CLASSE(TOptionsWrapperTest, TOptionsWrapper)
public:
    TOptionsWrapperTest();

    void Lier(TypeSensLier ASens) override;
};

namespace TestOptionsParametrables {

// Copies the sample defaults into the live values.
void Initialiser();
// Empties the live values, releasing their strings.
void Finaliser();

} // namespace TestOptionsParametrables
