#include "foundation/rtti/BaseComparer.h"
#include "foundation/rtti/BaseSerializer.h"
#include "foundation/rtti/BaseStringRepr.h"
#include "foundation/values/Type_Domaine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

TypeNumCycle C(int n) {
    return static_cast<TypeNumCycle>(n);
}

TypeDomaine D(std::initializer_list<int> ACycles) {
    TypeDomaine d;
    for (int n : ACycles)
        d.Inclure(C(n));
    return d;
}

std::vector<int> Liste(const TypeDomaine& ADomaine) {
    std::vector<int> cycles;
    for (TypeNumCycle c : ADomaine)
        cycles.push_back(static_cast<int>(c));
    return cycles;
}

} // namespace

TEST(TypeDomaine, Textes) {
    struct Cas {
        TypeDomaine Domaine;
        const char16_t* Texte;
    };
    const Cas cas[] = {
        {D({}), u"[]"},
        {D({1, 2, 3, 5, 10, 11, 12}), u"[1..3,5,10..12]"},
        {D({7}), u"[7]"},
        {D({7, 8}), u"[7..8]"},
        {D({62, 63, 64, 65, 200}), u"[62..65,200]"},
        {D({1, 208}), u"[1,208]"},
        {D({127, 128, 191, 192, 206, 207, 208}), u"[127..128,191..192,206..208]"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Texte, c.Domaine.ToString());

    TypeDomaine seulementEtendu;
    seulementEtendu.Valeur[0] = TypeDomaine::kMarqueEtendu;
    EXPECT_EQ(u"[]", seulementEtendu.ToString());
    EXPECT_TRUE(seulementEtendu.EstVide());
    // Bits past cycle 208 are no cycles.
    TypeDomaine horsBornes;
    horsBornes.Valeur[3] = 0xFFFF000000000000ull;
    EXPECT_EQ(u"[]", horsBornes.ToString());
    EXPECT_TRUE(Liste(horsBornes).empty());
}

TEST(TypeDomaine, OrdreParLesCyclesLesPlusHauts) {
    const TypeDomaine ordre[] = {D({}),   D({1}),   D({2}),      D({1, 2}), D({63}),  D({1, 64}),
                                 D({65}), D({128}), D({1, 128}), D({129}),  D({192}), D({208})};
    for (size_t i = 0; i < std::size(ordre); ++i)
        for (size_t j = 0; j < std::size(ordre); ++j)
            EXPECT_EQ((i > j) - (i < j), TypeDomaine::Comparer(ordre[i], ordre[j]))
                << plateforme::EnUtf8(ordre[i].ToString()) << " "
                << plateforme::EnUtf8(ordre[j].ToString());

    // The extended flag does not count.
    TypeDomaine seulementEtendu;
    seulementEtendu.Valeur[0] = TypeDomaine::kMarqueEtendu;
    EXPECT_EQ(0, TypeDomaine::Comparer(seulementEtendu, TypeDomaine()));
    TypeDomaine cinq = D({5});
    cinq.Valeur[0] |= TypeDomaine::kMarqueEtendu;
    EXPECT_TRUE(cinq == D({5}));
}

TEST(TypeDomaine, CyclesEtEnsembles) {
    TypeDomaine d = D({3, 40});
    EXPECT_FALSE(d.Etendu());
    d.Inclure(C(64));
    EXPECT_TRUE(d.Etendu()); // a cycle above 63 needs the extended form
    EXPECT_TRUE(d.Contient(C(64)));
    EXPECT_FALSE(d.Contient(C(63)));
    d.Exclure(C(3));
    EXPECT_EQ((std::vector<int>{40, 64}), Liste(d));

    const TypeEnsembleCycles cycles = d.GetCycles();
    EXPECT_TRUE(cycles.Contient(C(64)));
    EXPECT_TRUE(cycles.Contient(C(40)));
    EXPECT_FALSE(cycles.Contient(C(3)));
    TypeDomaine copie;
    copie.SetCycles(cycles);
    EXPECT_EQ(d.Valeur, copie.Valeur);
    copie.SetCycles(TypeEnsembleCycles{C(1), C(63)});
    EXPECT_FALSE(copie.Etendu());
    EXPECT_EQ(u"[1,63]", copie.ToString());

    const TypeEnsembleCycles62 bas = d.GetCycles62();
    EXPECT_TRUE(bas.Contient(static_cast<TypeNumCycle62>(40)));
    TypeDomaine petit;
    petit.SetCycles62(
        TypeEnsembleCycles62{static_cast<TypeNumCycle62>(1), static_cast<TypeNumCycle62>(62)});
    EXPECT_EQ(u"[1,62]", petit.ToString());
    EXPECT_EQ(0x4000000000000002ull, petit.Valeur[0]);

    // The whole range, in order.
    TypeDomaine tout;
    for (int n = 1; n <= 208; ++n)
        tout.Inclure(C(n));
    EXPECT_EQ(u"[1..208]", tout.ToString());
    EXPECT_EQ(208u, Liste(tout).size());
    EXPECT_EQ(208, Liste(tout).back());
}

TEST(TypeDomaine, DeclarationsDansLesRegistres) {
    const TypeDomaine a = D({1, 100}), b = D({2, 100});
    const Ref<IComparateurNonType> comparateur =
        BaseComparer::ComparateurDuType(TypeInfo<TypeDomaine>(), sizeof(TypeDomaine));
    ASSERT_TRUE(comparateur);
    EXPECT_EQ(-1, comparateur->Comparer(&a, &b));
    EXPECT_EQ(1, comparateur->Comparer(&b, &a));
    EXPECT_EQ(0, comparateur->Comparer(&a, &a));

    EXPECT_EQ(&TSerializerDomaine::SerialiserDomaine,
              BaseSerializer::SerialiseurDuType(TypeInfo<TypeDomaine>(), sizeof(TypeDomaine)));

    const TClassStringReprDecl repr =
        BaseStringRepr::StringReprDuType(TypeInfo<TypeDomaine>(), sizeof(TypeDomaine));
    ASSERT_NE(nullptr, repr);
    EXPECT_EQ(u"[1,100]", repr->ToStringRepr(&a));
}
