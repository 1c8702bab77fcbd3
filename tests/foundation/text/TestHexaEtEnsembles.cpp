#include "foundation/text/EncodageSetOf.h"
#include "foundation/text/Hexa.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using plateforme::EnUtf8;

namespace {

TypeSetOfByte Ens(std::initializer_list<int> valeurs) {
    TypeSetOfByte e;
    for (int v : valeurs)
        e.Inclure(static_cast<Byte>(v));
    return e;
}

TypeSetOfByte Intervalle(int de, int a) {
    TypeSetOfByte e;
    for (int v = de; v <= a; ++v)
        e.Inclure(static_cast<Byte>(v));
    return e;
}

String Texte(const TypeSetOfByte& e) {
    String t;
    TEncodageSetOf::EncoderSetOfEnCHaine(t, e);
    return t;
}

} // namespace

TEST(Hexa, VersLeTexteEtRetour) {
    const std::vector<Byte> octets = {0x0F, 0xA0};
    EXPECT_EQ(Hexa::OctetsEnHexa(octets, true), u"0FA0");
    EXPECT_EQ(Hexa::OctetsEnHexa(octets, false), u"0fa0");
    EXPECT_EQ(Hexa::OctetsEnHexa({}, true), u"");

    Byte lus[2] = {};
    Hexa::HexaEnOctets(u"0fA0", lus, 2);
    EXPECT_EQ(lus[0], 0x0F);
    EXPECT_EQ(lus[1], 0xA0);

    std::vector<Byte> tous(256);
    for (int i = 0; i < 256; ++i)
        tous[static_cast<size_t>(i)] = static_cast<Byte>(i);
    std::vector<Byte> relus;
    EXPECT_TRUE(Hexa::TryHexaEnTableau(Hexa::OctetsEnHexa(tous, false), relus));
    EXPECT_EQ(relus, tous);
    EXPECT_TRUE(Hexa::TryHexaEnTableau(u"", relus));
    EXPECT_TRUE(relus.empty());
    EXPECT_TRUE(Hexa::TryHexaEnOctets(u"", nullptr, 0));
}

TEST(Hexa, ChiffresRefuses) {
    Byte v = 0;
    for (Char c : String(u"gG/:@`\u0660 "))
        EXPECT_FALSE(Hexa::ValeurChiffreHexa(c, v)) << int(c);
    EXPECT_TRUE(Hexa::ValeurChiffreHexa(u'f', v));
    EXPECT_EQ(v, 15);

    try {
        Byte o[1];
        Hexa::HexaEnOctets(u"0G", o, 1);
        ADD_FAILURE() << "0G accepté";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, u"Valeur héxadécimale incorrecte");
    }
    std::vector<Byte> t;
    EXPECT_FALSE(Hexa::TryHexaEnTableau(u"ABC", t));
    Byte o[2] = {0x11, 0x22};
    EXPECT_FALSE(Hexa::TryHexaEnOctets(u"AB", o, 2)); // length must be twice the count
    // The bytes before a bad digit are already written.
    EXPECT_FALSE(Hexa::TryHexaEnOctets(u"ABxx", o, 2));
    EXPECT_EQ(o[0], 0xAB);
    EXPECT_EQ(o[1], 0x22);
}

TEST(EncodageSetOf, Encoder) {
    EXPECT_EQ(Texte(TypeSetOfByte()), u"[]");
    EXPECT_EQ(Texte(Ens({1, 2, 3, 7, 9, 10})), u"[1..3,7,9..10]");
    EXPECT_EQ(Texte(Ens({255})), u"[255]");
    EXPECT_EQ(Texte(Ens({0, 254, 255})), u"[0,254..255]");
    EXPECT_EQ(Texte(Intervalle(0, 255)), u"[0..255]");
}

TEST(EncodageSetOf, Decoder) {
    struct Cas {
        String Texte;
        bool Resultat;
        TypeSetOfByte Attendu;
    };
    const Cas cas[] = {
        {u" [ 1..3, 7 ] ", true, Ens({1, 2, 3, 7})},
        {u"[1 ..3]", false, TypeSetOfByte()}, // a trailing blank before ".."
        {u"[1.. 3]", true, Ens({1, 2, 3})},
        {u"[5..2]", true, TypeSetOfByte()},
        {u"1,2", false, TypeSetOfByte()},
        {u"[]", true, TypeSetOfByte()},
        {u"[ ]", true, TypeSetOfByte()},
        {u"[", false, TypeSetOfByte()},
        {u"[256,-1]", true, Ens({0, 255})},     // low bytes
        {u"[250..260]", true, TypeSetOfByte()}, // 250 .. 4: end below start
        {u"[$10,0x11]", true, Ens({16, 17})},
        {u"[1,x,3]", false, Ens({1})}, // what was read before stays
        {u"[1..2..3]", false, TypeSetOfByte()},
        {u"[,1]", false, TypeSetOfByte()},
        {u"[1,]", true, Ens({1})},
        {u"[2147483648]", false, TypeSetOfByte()},
        // Each number as the run time reads integers, then its low byte.
        {u"[2147483647]", true, Ens({255})},
        {u"[-2147483648]", true, Ens({0})},
        {u"[-2147483649]", false, TypeSetOfByte()},
        {u"[+5,-0]", true, Ens({0, 5})},
        {u"[-$1]", true, Ens({255})},
        {u"[$FFFFFFFF,x1F,X20,0X21]", true, Ens({31, 32, 33, 255})},
        {u"[$100000000]", false, TypeSetOfByte()},
        {u"[0000000000000000000000000017]", true, Ens({17})},
        {u"[99999999999999999999999]", false, TypeSetOfByte()},
        {u"[$]", false, TypeSetOfByte()},
        {u"[0x]", false, TypeSetOfByte()},
        {u"[-]", false, TypeSetOfByte()},
        {u"[--1]", false, TypeSetOfByte()},
        {u"[- 1]", false, TypeSetOfByte()},
        {u"[5a]", false, TypeSetOfByte()},
        {u"[$5g]", false, TypeSetOfByte()},
        {u"[\uFF11]", false, TypeSetOfByte()},
    };
    for (const Cas& c : cas) {
        TypeSetOfByte e = Ens({42});
        EXPECT_EQ(c.Resultat, TEncodageSetOf::DecoderChaineEnSetOf(c.Texte, e)) << EnUtf8(c.Texte);
        EXPECT_EQ(EnUtf8(Texte(c.Attendu)), EnUtf8(Texte(e))) << EnUtf8(c.Texte);
    }
}

TEST(EncodageSetOf, AllerRetour) {
    // Runs of every length, at both ends of the range.
    for (int pas = 1; pas <= 17; pas += 4) {
        TypeSetOfByte e;
        for (int v = 0; v < 256; v += pas + (v % 3))
            e.Inclure(static_cast<Byte>(v));
        e.Inclure(255);
        TypeSetOfByte relu;
        ASSERT_TRUE(TEncodageSetOf::DecoderChaineEnSetOf(Texte(e), relu));
        EXPECT_TRUE(relu == e) << EnUtf8(Texte(e));
    }
}
