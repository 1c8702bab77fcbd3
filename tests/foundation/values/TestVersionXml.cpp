/*
 * Checks how TypeVersion is written to XML and read back. Each test parses a literal, hands the
 * root node to SerialiserDansXml or DeserialiserDepuisXml, and compares the resulting markup or
 * the numbers read. The write test keeps one root so that successive writes meet what the earlier
 * ones left; the read test parses a new root for each case.
 */
#include "foundation/values/Version.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

Ref<INoeudXml> Racine(const String& xml) {
    // The local reference to the document ends with this function, so the callers count on the
    // root node staying usable without it.
    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    document->ChargerXml(xml);
    return document->RacineDocument();
}

} // namespace

TEST(VersionXml, EcritureRemplaceLaPrecedente) {
    Ref<INoeudXml> noeud = Racine(u"<Serveur><Nom>a</Nom></Serveur>");
    // Written only to be replaced: the next call must leave one TypeVersion with the four new
    // numbers, not two elements or six numbers.
    TypeVersion::Create({1, 2}).SerialiserDansXml(noeud);
    Ref<IElementXml> element =
        TypeVersion::Create({2024, 1, 0, 4294967295u}).SerialiserDansXml(noeud);
    ASSERT_TRUE(element);
    EXPECT_EQ(u"TypeVersion", element->NomBalise());
    EXPECT_EQ(u"<Serveur><Nom>a</Nom><TypeVersion><Numero>2024</Numero><Numero>1</Numero>"
              u"<Numero>0</Numero><Numero>4294967295</Numero></TypeVersion></Serveur>",
              noeud->Xml());

    // Starts from a number of its own, so a read that appended would give five numbers instead of
    // four.
    TypeVersion relue = TypeVersion::Create({9});
    relue.DeserialiserDepuisXml(noeud);
    EXPECT_EQ(TypeVersion::Create({2024, 1, 0, 4294967295u}), relue);
    TypeVersion::Create({}).SerialiserDansXml(noeud);
    EXPECT_EQ(u"<Serveur><Nom>a</Nom><TypeVersion/></Serveur>", noeud->Xml());
    relue.DeserialiserDepuisXml(noeud);
    EXPECT_TRUE(relue.Numeros.empty());
}

TEST(VersionXml, Lecture) {
    struct Cas {
        const char16_t* Xml;
        std::vector<Cardinal> Numeros;
    };
    const Cas cas[] = {
        {u"<a><TypeVersion><Numero>2024</Numero><Numero>1</Numero></TypeVersion></a>", {2024, 1}},
        // A negative number keeps its 32 bits, as the signed reading of the original did.
        {u"<a><TypeVersion><Numero>-1</Numero></TypeVersion></a>", {4294967295u}},
        {u"<a><TypeVersion><Numero>-2147483648</Numero></TypeVersion></a>", {2147483648u}},
        {u"<a><TypeVersion><Numero>2147483647</Numero></TypeVersion></a>", {2147483647u}},
        {u"<a><TypeVersion><Numero>4294967295</Numero></TypeVersion></a>", {4294967295u}},
        {u"<a><TypeVersion><Numero>+00000000000000000012</Numero><Numero>-0</Numero>"
         u"</TypeVersion></a>",
         {12, 0}},
        {u"<a><TypeVersion/></a>", {}},
        // The numbers are the text nodes: an empty element gives none.
        {u"<a><TypeVersion><Numero/><Numero>8</Numero></TypeVersion></a>", {8}},
        {u"<a/>", {}},
        // Only the direct Numero children count, in document order.
        {u"<a><TypeVersion><Autre>5</Autre><Numero>3</Numero><x><Numero>4</Numero></x>"
         u"<Numero>6</Numero></TypeVersion></a>",
         {3, 6}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Xml));
        // The two sevens must disappear even when the document holds no TypeVersion at all.
        TypeVersion v = TypeVersion::Create({7, 7});
        v.DeserialiserDepuisXml(Racine(c.Xml));
        EXPECT_EQ(c.Numeros, v.Numeros);
    }

    for (const char16_t* incorrect :
         {u"abc", u"4294967296", u"-2147483649", u"1.5", u"-", u"+", u" 1", u"1 ", u"$1", u"0x1",
          u"--1", u"99999999999999999999", u"-99999999999999999999", u"\uFF11"}) {
        SCOPED_TRACE(plateforme::EnUtf8(incorrect));
        Ref<INoeudXml> noeud = Racine(u"<a><TypeVersion><Numero>x</Numero></TypeVersion></a>");
        // Set through the node rather than in the literal, so the text reaches the reader as
        // listed, edge spaces included, without going through the parser.
        noeud->SelectionnerNoeud(u"TypeVersion/Numero")->AffecterTexteNoeud(incorrect);
        TypeVersion v = TypeVersion::Create({7});
        EXPECT_THROW(v.DeserialiserDepuisXml(noeud), EConvertError);
    }
}
