#include "foundation/rtti/BaseComparer.h"
#include "foundation/values/Version.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TypeVersion V(std::initializer_list<Cardinal> n) {
    return TypeVersion::Create(n);
}

std::string Texte(const TypeVersion& v) {
    return plateforme::EnUtf8(u"[" + v.EnChaine() + u"]");
}

} // namespace

TEST(Version, OrdreDesVersions) {
    struct Cas {
        TypeVersion Gauche, Droite;
        Integer Attendu;
    };
    const Cas cas[] = {
        {V({1, 2}), V({1, 2, 0}), -1},
        {V({1, 2, 0}), V({1, 2, 0, 0}), -1},
        {V({1, 2, 0}), V({1, 3}), -1},
        {V({1, 10}), V({1, 9}), 1},
        {V({}), V({0}), -1},
        {V({}), V({}), 0},
        {V({4294967295u}), V({1}), 1}, // unsigned
        {V({2024, 1, 0, 3}), V({2024, 1, 0, 3}), 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(Texte(c.Gauche) + " " + Texte(c.Droite));
        EXPECT_EQ(c.Attendu, TypeVersion::Comparer(c.Gauche, c.Droite));
        EXPECT_EQ(-c.Attendu, TypeVersion::Comparer(c.Droite, c.Gauche));
        EXPECT_EQ(c.Attendu == 0, c.Gauche == c.Droite);
        EXPECT_EQ(c.Attendu != 0, c.Gauche != c.Droite);
        EXPECT_EQ(c.Attendu < 0, c.Gauche < c.Droite);
        EXPECT_EQ(c.Attendu > 0, c.Gauche > c.Droite);
    }
}

TEST(Version, ComparateurDuTypeDeclare) {
    // The record's declaration gives the comparers that walk fields the version order, not
    // an order of the array.
    const Ref<IComparateurNonType> c =
        BaseComparer::ComparateurDuType(TypeInfo<TypeVersion>(), sizeof(TypeVersion));
    ASSERT_TRUE(c);
    const TypeVersion a = V({1, 2}), b = V({1, 2, 0}), d = V({1, 10});
    EXPECT_EQ(-1, c->Comparer(&a, &b));
    EXPECT_EQ(1, c->Comparer(&d, &b));
    EXPECT_EQ(0, c->Comparer(&a, &a));
}

TEST(Version, LectureDuTexte) {
    struct Cas {
        const char16_t* Texte;
        bool Resultat;
        std::vector<Cardinal> Numeros;
    };
    const Cas cas[] = {
        {u"2024.1.0.3", true, {2024, 1, 0, 3}},
        {u"ver2024-1-0 build 3", true, {2024, 1, 0, 3}},
        {u"2024 1 0 3", true, {2024, 1, 0, 3}},
        {u"v007.08", true, {7, 8}},
        {u"", true, {}},
        {u"sans chiffres", true, {}},
        {u"123456789", true, {123456789}},
        {u"999999999.1", true, {999999999, 1}},
        {u"1234567890", false, {}},
        {u"1.2.0000000001", false, {}}, // ten digits, even with leading zeros
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Texte));
        TypeVersion v = V({9, 9}); // any previous content is replaced
        EXPECT_EQ(c.Resultat, TypeVersion::TryDepuisChaine(c.Texte, v));
        EXPECT_EQ(c.Numeros, v.Numeros);
    }
}

TEST(Version, EnChaine) {
    const TypeVersion v = V({2024, 1, 0, 3});
    EXPECT_EQ(u"2024.1.0.3", v.EnChaine());
    EXPECT_EQ(u"1.0.3", v.EnChaine(u".", 1));
    EXPECT_EQ(u"3", v.EnChaine(u".", 3));
    EXPECT_EQ(u"", v.EnChaine(u".", 4));
    EXPECT_EQ(u"", v.EnChaine(u".", 10));
    EXPECT_EQ(u"2024 - 1 - 0 - 3", v.EnChaine(u" - "));
    EXPECT_EQ(u"4294967295", V({4294967295u}).EnChaine());
    EXPECT_EQ(u"", V({}).EnChaine());
}

TEST(Version, FormeOctets) {
    struct Cas {
        TypeVersion Version;
        TBytes Octets;
    };
    const Cas cas[] = {
        {V({1, 2, 3}), {1, 2, 3}},
        {V({2024, 1}), {255, 0, 0, 7, 232, 0, 0, 0, 1}},
        {V({254, 255}), {254, 255}},
        {V({255, 1}), {255, 0, 0, 0, 255, 0, 0, 0, 1}},
        {V({1, 256}), {255, 0, 0, 0, 1, 0, 0, 1, 0}},
        {V({0}), {0}},
        {V({4294967295u}), {255, 255, 255, 255, 255}},
        {V({}), {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(Texte(c.Version));
        EXPECT_EQ(c.Octets, c.Version.EnOctets());
        EXPECT_EQ(c.Version.Numeros, TypeVersion::DepuisOctets(c.Octets).Numeros);
    }
    // A lone marker is a long form without numbers.
    EXPECT_TRUE(TypeVersion::DepuisOctets(TBytes{255}).Numeros.empty());
}

TEST(Version, FormeOctetsLongueIncorrecte) {
    for (const TBytes& octets : {TBytes{255, 1, 2}, TBytes{255, 0, 0, 0, 1, 2}, TBytes{255, 1}}) {
        try {
            TypeVersion::DepuisOctets(octets);
            ADD_FAILURE() << "aucune exception pour " << octets.size() << " octets";
        } catch (const Exception& e) {
            EXPECT_EQ(Exception::ClassInfo(), e.ClassType());
            EXPECT_EQ(u"Numéros de version invalides.", e.Message);
        }
    }
}

TEST(Version, NombreDeNumeros) {
    struct Cas {
        TypeVersion Source;
        Integer Nombre;
        bool Agrandir;
        std::vector<Cardinal> Attendu;
    };
    const Cas cas[] = {
        {V({1, 2, 3}), 2, true, {1, 2}}, {V({1, 2}), 4, true, {1, 2, 0, 0}},
        {V({1, 2}), 4, false, {1, 2}},   {V({1, 2, 3}), 2, false, {1, 2}},
        {V({1, 2}), 0, true, {}},        {V({1, 2}), -1, false, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(Texte(c.Source) + " " + std::to_string(c.Nombre));
        EXPECT_EQ(c.Attendu, TypeVersion::Create(c.Source, c.Nombre, c.Agrandir).Numeros);
    }

    EXPECT_EQ(V({2024, 2}), Version::VersionMajeureMineure(V({2024, 513})));
    EXPECT_EQ(V({2024, 0}), Version::VersionMajeureMineure(V({2024})));
    EXPECT_EQ(V({7, 1}), Version::VersionMajeureMineure(V({7, 511, 9})));
    EXPECT_EQ(V({0, 0}), Version::VersionMajeureMineure(V({})));
}

TEST(Version, NumerosEtBuildSpecial) {
    TypeVersion v = V({1, 2, 0, 0});
    v.EnleverZerosALaFin();
    EXPECT_EQ(V({1, 2}), v);
    v = V({0, 0});
    v.EnleverZerosALaFin();
    EXPECT_TRUE(v.Numeros.empty());
    v = V({1, 0, 2});
    v.EnleverZerosALaFin();
    EXPECT_EQ(V({1, 0, 2}), v);

    EXPECT_EQ(0u, V({}).VersionMajeure());
    EXPECT_EQ(7u, V({7, 8}).VersionMajeure());
    EXPECT_EQ(8u, V({7, 8}).GetNumeroOuZero(1));
    EXPECT_EQ(0u, V({7, 8}).GetNumeroOuZero(2));
    EXPECT_EQ(0u, V({7, 8}).GetNumeroOuZero(-1));

    EXPECT_TRUE(TypeVersion::EstBuildSpecial(V({1, 2, 3, 128})));
    EXPECT_FALSE(TypeVersion::EstBuildSpecial(V({1, 2, 3, 127})));
    EXPECT_FALSE(TypeVersion::EstBuildSpecial(V({1, 2, 128})));
    EXPECT_FALSE(TypeVersion::EstBuildSpecial(V({1, 2, 3, 128, 0})));
}
