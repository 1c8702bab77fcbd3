#include "foundation/rtti/BaseSerializer.h"
#include "foundation/values/Type_Domaine.h"
#include "tests/serialization/formats/EssaisFormateurs.h"

#include <gtest/gtest.h>

namespace {

TypeDomaine D(std::initializer_list<int> ACycles) {
    TypeDomaine d;
    for (int n : ACycles)
        d.Inclure(static_cast<TypeNumCycle>(n));
    return d;
}

} // namespace

TEST(DomaineSerialise, FormesCourteEtEtendue) {
    const TSerialiseur_ serialiseur =
        BaseSerializer::SerialiseurDuType(TypeInfo<TypeDomaine>(), sizeof(TypeDomaine));
    ASSERT_NE(nullptr, serialiseur);
    struct Cas {
        TypeDomaine Domaine;
        std::vector<TPieceEcrite> Jetons;
    };
    const Cas cas[] = {
        {D({}), {Jeton(u"0")}},
        {D({1, 3}), {Jeton(u"10")}},
        {D({63}), {Jeton(u"9223372036854775808")}},
        // Extended: word 0 carries its flag, then words 1 to 3.
        {D({2, 64, 200}), {Jeton(u"5"), Jeton(u"1"), Jeton(u"0"), Jeton(u"256")}},
        {D({208}), {Jeton(u"1"), Jeton(u"0"), Jeton(u"0"), Jeton(u"65536")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Domaine.ToString()));
        essais::PObjet<TFormateurJetons> f(Creer<TFormateurJetons>());
        TypeDomaine source = c.Domaine;
        serialiseur(mSerialise, &source, f.get());
        EXPECT_EQ(c.Jetons, f->Ecrits);
        f->Relire();
        TypeDomaine relu = D({5, 100}); // every word is replaced
        serialiseur(mDeserialise, &relu, f.get());
        EXPECT_EQ(c.Domaine.Valeur, relu.Valeur);
        EXPECT_TRUE(f->ALire.empty());
    }
}

TEST(DomaineSerialise, FormeCourteRemetLesMotsHautsAZero) {
    essais::PObjet<TFormateurJetons> f(Creer<TFormateurJetons>());
    f->ALire = {Jeton(u"4"), Jeton(u"7")};
    TypeDomaine d = D({70, 150});
    d.Deserialiser(f.get());
    EXPECT_EQ(u"[2]", d.ToString());
    EXPECT_EQ(1u, f->ALire.size()); // the next value is left for its reader

    // A failed reading leaves the domain as it was.
    f->ALire = {Jeton(u"1"), Jeton(u"2")};
    TypeDomaine garde = D({9});
    EXPECT_ANY_THROW(garde.Deserialiser(f.get()));
    EXPECT_EQ(u"[9]", garde.ToString());
}
