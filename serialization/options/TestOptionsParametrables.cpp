/*
 * Holds one global set of sample options, its defaults, and the wrapper that ties both to option
 * names. The defaults are built once, on the first call, and stay constant afterwards. Initialiser
 * copies them over the live values, and Finaliser resets those to zero and empty. Lier walks the
 * fields in a fixed order and hands over, for each, the live address, the matching default, a
 * description and the direction it was given.
 */
#include "serialization/options/TestOptionsParametrables.h"

KT_DEFINIR_CLASSE(TOptionsWrapperTest, TOptionsWrapper)

TypeTestOptionsParametrables TestOptionsParametrablesCourantes;

const TypeTestOptionsParametrables& DefautTestOptionsParametrables() {
    static const TypeTestOptionsParametrables defaut = [] {
        TypeTestOptionsParametrables d{};
        d.NotreBool = true;
        d.NotreInt = 42;
        d.MesOptions.MaChaine = u"valeur d'exemple";
        d.MesOptions.MonEnum = cEnumTestDeuxieme;
        // Weeks 1 to 8 and 36 to 43.
        d.MesOptions.MesSemaines[0] = 0xFE;
        // Week w is bit w % 8 of byte w / 8: week 8 is bit 0 of byte 1, and week 36 is bit 4 of
        // byte 4.
        d.MesOptions.MesSemaines[1] = 0x01;
        d.MesOptions.MesSemaines[4] = 0xF0;
        d.MesOptions.MesSemaines[5] = 0x0F;
        d.MesOptions.UnCardinal = 4000000000u;
        // The braces make the shifted operand 64 bits wide; shifting a 32-bit int by 40 would be
        // undefined.
        d.MesOptions.UnInt64 = int64_t{1} << 40;
        d.MesOptions.UnDouble = 2.5;
        d.TesOptions.TonSetOfType = {cEnumTestPremier, cEnumTestTroisieme};
        // Bits 0 and 2 here, and bit 7 of byte 3 below, select the ordinals 0, 2 and 31, the last
        // one that four bytes can hold.
        d.TesOptions.TonSetOfNonType[0] = 0x05;
        d.TesOptions.TonSetOfNonType[3] = 0x80;
        d.TesOptions.UneDate = plateforme::DateTimeDepuisElements(2024, 9, 2, 8, 30, 0, 0);
        return d;
    }();
    return defaut;
}

TOptionsWrapperTest::TOptionsWrapperTest() {
    SetNom(u"Test");
}

void TOptionsWrapperTest::Lier(TypeSensLier ASens) {
    TypeTestOptionsParametrables& o = TestOptionsParametrablesCourantes;
    const TypeTestOptionsParametrables& d = DefautTestOptionsParametrables();
    LierOption(u"NotreBool", &o.NotreBool, &d.NotreBool, u"ce que fait ce booleen", ASens);
    LierOption(u"NotreInt", &o.NotreInt, &d.NotreInt, u"une valeur entière", ASens);

    TypeTestOptionsParametrables::TypeMesOptions& mes = o.MesOptions;
    const TypeTestOptionsParametrables::TypeMesOptions& mesDefaut = d.MesOptions;
    LierOption(u"MesOptions.MaChaine", &mes.MaChaine, &mesDefaut.MaChaine, u"chaine pour test",
               ASens);
    LierOptionEnum(u"MesOptions.MonEnum", &mes.MonEnum, &mesDefaut.MonEnum, u"enum pour test",
                   ASens, TypeInfo<TypeEnumTest>());
    // The array decays to a pointer, so its size of 27 bytes travels separately; sizeof must be
    // applied to the array itself.
    LierOptionSet(u"MesOptions.MesSemaines", mes.MesSemaines, mesDefaut.MesSemaines,
                  u"des semaines", ASens, sizeof(mes.MesSemaines));
    LierOption(u"MesOptions.UnCardinal", &mes.UnCardinal, &mesDefaut.UnCardinal, u"un cardinal",
               ASens);
    LierOption(u"MesOptions.UnInt64", &mes.UnInt64, &mesDefaut.UnInt64, u"un Int64", ASens);
    LierOption(u"MesOptions.UnDouble", &mes.UnDouble, &mesDefaut.UnDouble, u"un Double", ASens);

    TypeTestOptionsParametrables::TypeTesOptions& tes = o.TesOptions;
    const TypeTestOptionsParametrables::TypeTesOptions& tesDefaut = d.TesOptions;
    // This set also passes its type information, which the plain byte arrays do not have.
    LierOptionSet(u"TesOptions.TonSetOfType", tes.TonSetOfType.Octets(),
                  tesDefaut.TonSetOfType.Octets(), u"set of typé", ASens,
                  Ensemble<TypeEnumTest>::Taille, TypeInfo<Ensemble<TypeEnumTest>>());
    LierOptionSet(u"TesOptions.TonSetOfNonType", tes.TonSetOfNonType, tesDefaut.TonSetOfNonType,
                  u"set of non typé", ASens, sizeof(tes.TonSetOfNonType));
    LierOption(u"TesOptions.UneDate", &tes.UneDate, &tesDefaut.UneDate, u"une date", ASens);
}

namespace TestOptionsParametrables {

void Initialiser() {
    TestOptionsParametrablesCourantes = DefautTestOptionsParametrables();
}

void Finaliser() {
    TestOptionsParametrablesCourantes = {};
}

} // namespace TestOptionsParametrables
