/*
 * Checks that a property set written as XML and read back keeps its values and kinds, and fixes
 * which hand-written forms the reader takes. Round trips go through SauverEtRelire: a document
 * rooted at Options, a formatted file that xmllint must accept, then a second document read into
 * another set. Reading tests start from Racine, which parses a literal and gives its root. A
 * dotted name becomes nested elements on writing and is found under the same dotted name after
 * reading. The tables compare error messages whole, so a change in what the reader tolerates or
 * reports shows here.
 */
#include "serialization/xml/XMLUtils.h"

#include "tests/serialization/xml/OutilsXml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

using plateforme::DeUtf8;
using plateforme::EnUtf8;
using TP = TProprietes;

// Writes the tree under a root "Options", through a formatted file, and reads it back.
String SauverEtRelire(TProprietes& AProps, TProprietes& ARelu) {
    Ref<IDocumentXml> doc = TXMLUtils::NouveauDocumentAvecRacine(u"Options");
    TSauvegardeurXML::EcrireXML(&AProps, doc->RacineDocument());
    const std::string chemin = essais::CheminEssaiXml("proprietes.xml");
    TXMLUtils::SauverDocument(doc, DeUtf8(chemin));
    // An outside parser judges the file, so an error shared by this library's writer and reader
    // cannot pass unseen.
    EXPECT_EQ(essais::RefusXmllint(chemin), "");
    Ref<IDocumentXml> relu = TXMLUtils::NouveauDocument();
    relu->ChargerFichier(DeUtf8(chemin));
    TSauvegardeurXML::LireXML(&ARelu, relu->RacineDocument());
    // The text returned comes from the document that was written, not from the one read back, so
    // callers can check the form and the values separately.
    return TXMLUtils::DocumentEnChaine(doc, true);
}

// The local document reference ends with the function; the root alone keeps the document alive for
// the caller.
Ref<IElementXml> Racine(const String& AXml) {
    Ref<IDocumentXml> doc = TXMLUtils::NouveauDocument();
    doc->ChargerXml(AXml);
    return doc->RacineDocument();
}

TEST(SauvegardeurXML, FormeEcrite) {
    TProprietes props;
    // C goes in first yet is expected last, so the file does not follow the order of insertion.
    // A.B becomes a Proprietes element A holding B, and true is written as -1.
    props.Ajouter(u"C", int32_t(7));
    props.Ajouter(u"A.B", true);
    TProprietes relu;
    EXPECT_EQ(EnUtf8(SauverEtRelire(props, relu)), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                                   "<Options>\r\n"
                                                   "\t<Proprietes nom=\"A\">\r\n"
                                                   "\t\t<Boolean nom=\"B\" val=\"-1\"/>\r\n"
                                                   "\t</Proprietes>\r\n"
                                                   "\t<Integer nom=\"C\" val=\"7\"/>\r\n"
                                                   "</Options>");
    EXPECT_TRUE(relu.GetAvecException(u"A.B").VersBoolean());
    EXPECT_EQ(relu.GetAvecException(u"C").VersInteger(), 7);
}

TEST(SauvegardeurXML, ChaqueGenreFaitLAllerRetour) {
    TProprietes props;
    // The limits of the integer kinds are used so that a passage through a narrower type, or one
    // of the wrong sign, changes the value.
    props.Ajouter(u"i", int32_t(INT32_MIN));
    props.Ajouter(u"c", uint32_t(4294967295u));
    props.Ajouter(u"l", int64_t(INT64_MIN));
    // This sum is not the double nearest to 0.3: it needs 17 significant digits,
    // 0.30000000000000004, to come back exactly.
    props.Ajouter(u"d", 0.1 + 0.2);
    props.Ajouter(u"g", 1.5e300);
    props.Ajouter(u"p", -2.5e-7);
    props.Ajouter(u"t", TDateTime(45356.25));
    // Leading blanks, blanks before a break and three kinds of line break in one text: the first
    // are lost, the second are kept and the last are unified, as checked below.
    props.Ajouter(u"s", String(u"  marge  \r\nligne\rdeux\nfin"));
    props.Ajouter(u"f", false);
    uint8_t ensemble[32] = {};
    // Marking the first and last bytes shows both ends of the set in the text: 81, then 30 zero
    // bytes as 60 digits, then F0.
    ensemble[0] = 0x81;
    ensemble[31] = 0xF0;
    props.AjouterSet(u"e", ensemble, 32);
    const uint8_t octets[] = {0x00, 0xAB, 0xFF};
    props.SetValeur(u"b", TP::TValeurProp::CreateBlob(octets, 3), false);
    // An empty blob must stay distinct from a missing property: it is written as an element
    // without text and read back as a blob of size 0.
    props.SetValeur(u"v", TP::TValeurProp::CreateBlobVide(), false);
    props.Ajouter(u"n.m.o", String(u"profond"));

    TProprietes relu;
    const String xml = SauverEtRelire(props, relu);
    EXPECT_NE(xml.find(u"<Set nom=\"e\">81" + String(60, u'0') + u"F0</Set>"), String::npos);
    EXPECT_NE(xml.find(u"<Blob nom=\"b\">00ABFF</Blob>"), String::npos);
    EXPECT_NE(xml.find(u"<Blob nom=\"v\"/>"), String::npos);
    EXPECT_NE(xml.find(u"<Double nom=\"g\" val=\"1.5E300\"/>"), String::npos);
    EXPECT_NE(xml.find(u"<Double nom=\"p\" val=\"-2.5E-7\"/>"), String::npos);
    EXPECT_NE(xml.find(u"<TDateTime nom=\"t\" val=\"45356.25\"/>"), String::npos);

    EXPECT_EQ(relu.GetAvecException(u"i").VersInteger(), INT32_MIN);
    EXPECT_EQ(relu.GetAvecException(u"c").VersCardinal(), 4294967295u);
    EXPECT_EQ(relu.GetAvecException(u"l").VersInt64(), INT64_MIN);
    EXPECT_EQ(relu.GetAvecException(u"d").VersDouble(), 0.1 + 0.2); // every bit kept
    EXPECT_EQ(relu.GetAvecException(u"g").VersDouble(), 1.5e300);
    EXPECT_EQ(relu.GetAvecException(u"p").VersDouble(), -2.5e-7);
    // The kind is checked as well as the number, since 45356.25 would read the same from a plain
    // Double.
    EXPECT_EQ(relu.GetAvecException(u"t").TypeProp, TP::tvTDateTime);
    EXPECT_EQ(relu.GetAvecException(u"t").VersTDateTime(), 45356.25);
    // The indentation trims the text; every break comes back as CR LF.
    EXPECT_EQ(relu.GetAvecException(u"s").VersString(), u"marge  \r\nligne\r\ndeux\r\nfin");
    EXPECT_FALSE(relu.GetAvecException(u"f").VersBoolean());
    uint8_t ensembleRelu[32];
    // The caller supplies the buffer and its size. The assertion stops the test on failure,
    // because the comparison after it would read bytes that were never filled.
    ASSERT_TRUE(relu.GetSet(u"e", ensembleRelu, 32));
    EXPECT_EQ(std::memcmp(ensembleRelu, ensemble, 32), 0);
    const TP::TypeValeurProp blob = relu.GetAvecException(u"b");
    // The size is settled first, because memcmp reads three bytes from the blob's buffer.
    ASSERT_EQ(blob.VTaille, 3);
    EXPECT_EQ(std::memcmp(blob.VBuffer, octets, 3), 0);
    EXPECT_EQ(relu.GetAvecException(u"v").TypeProp, TP::tvBlob);
    EXPECT_EQ(relu.GetAvecException(u"v").VTaille, 0);
    EXPECT_EQ(relu.GetAvecException(u"n.m.o").VersString(), u"profond");
}

TEST(SauvegardeurXML, UnEnsembleVideNEcritRien) {
    TProprietes vide, relu;
    // This earlier property shows that reading replaces the content: after an empty root the count
    // is 0, not 1.
    relu.Ajouter(u"ancien", int32_t(1));
    Ref<IDocumentXml> doc = TXMLUtils::NouveauDocumentAvecRacine(u"Options");
    TSauvegardeurXML::EcrireXML(&vide, doc->RacineDocument());
    EXPECT_FALSE(doc->RacineDocument()->AFils());
    TSauvegardeurXML::LireXML(&relu, doc->RacineDocument());
    EXPECT_EQ(relu.NbProprietes(), 0);
}

TEST(SauvegardeurXML, LectureDeFormesEcritesALaMain) {
    TProprietes props;
    TSauvegardeurXML sauvegardeur(Racine(u"<r><!-- note -->"
                                         u"<Extended nom=\"x\" val=\"1.5\"/>"
                                         u"<Boolean nom=\"b1\" val=\"-1\"/>"
                                         u"<Boolean nom=\"b2\" val=\"tRuE\"/>"
                                         u"<Boolean nom=\"b3\" val=\"42\"/>"
                                         u"<Boolean nom=\"b4\" val=\"False\"/>"
                                         u"<Cardinal nom=\"c\" val=\"4294967297\"/>"
                                         u"<String nom=\"s\"/>"
                                         u"<Set nom=\"e\">ff</Set></r>"));
    // The result counts the eight property elements; the XML comment before them is skipped.
    EXPECT_EQ(sauvegardeur.Lire(&props), 8);
    // Extended is accepted as a tag on reading and gives a Double property.
    EXPECT_EQ(props.GetAvecException(u"x").TypeProp, TP::tvDouble);
    EXPECT_EQ(props.GetAvecException(u"x").VersDouble(), 1.5);
    EXPECT_TRUE(props.GetAvecException(u"b1").VersBoolean());
    // The words are matched whatever their case, and 42 shows that a non-zero number other than -1
    // also counts as true.
    EXPECT_TRUE(props.GetAvecException(u"b2").VersBoolean());
    EXPECT_TRUE(props.GetAvecException(u"b3").VersBoolean());
    EXPECT_FALSE(props.GetAvecException(u"b4").VersBoolean());
    // 4294967297 is 2^32 + 1, hence 1: a value too large for the kind wraps here, whereas an
    // Integer out of range is refused in the error table below.
    EXPECT_EQ(props.GetAvecException(u"c").VersCardinal(), 1u); // the low 32 bits
    EXPECT_EQ(props.GetAvecException(u"s").VersString(), u"");
    // The buffer starts with 9s to show that a text shorter than the set is completed with zeros:
    // ff fills the first byte and the second becomes 0. Lower-case digits are accepted.
    uint8_t e[2] = {9, 9};
    ASSERT_TRUE(props.GetSet(u"e", e, 2));
    EXPECT_EQ(e[0], 0xFF);
    EXPECT_EQ(e[1], 0);
}

// Every value of a Double element the reading takes or refuses, so that a change of its
// reader shows (the XML text is read as it stands: blanks other than spaces are normalised).
TEST(SauvegardeurXML, TableDesDoublesLusEtRefuses) {
    // Each text passes through a real attribute into a new property set, so nothing is left over
    // from the previous case. A refusal escapes as an exception for the caller to examine.
    const auto lire = [](const String& AValeur) {
        TProprietes props;
        TSauvegardeurXML::LireXML(&props,
                                  Racine(u"<r><Double nom=\"x\" val=\"" + AValeur + u"\"/></r>"));
        return props.GetAvecException(u"x").VersDouble();
    };
    const double infini = std::numeric_limits<double>::infinity();
    // Spaces around the number are ignored, and a single leading plus may stand before a signed
    // number: +-12 gives -12, while -+12 and ++12 are among the refused texts below. The last
    // entry is the smallest positive double, which must not be flushed to zero.
    const std::pair<const char16_t*, double> lus[] = {{u"12", 12},
                                                      {u" 12", 12},
                                                      {u"12 ", 12},
                                                      {u"+12", 12},
                                                      {u"-12", -12},
                                                      {u"+-12", -12},
                                                      {u"1.5", 1.5},
                                                      {u".5", 0.5},
                                                      {u"5.", 5},
                                                      {u"1e3", 1000},
                                                      {u"1E3", 1000},
                                                      {u"1e+3", 1000},
                                                      {u"1e-3", 0.001},
                                                      {u" -1.5e2 ", -150},
                                                      {u"007", 7},
                                                      {u"inf", infini},
                                                      {u"INF", infini},
                                                      {u"-inf", -infini},
                                                      {u"+inf", infini},
                                                      {u"+-Infinity", -infini},
                                                      {u"4.9e-324", 4.9e-324}};
    for (const auto& [texte, attendu] : lus)
        EXPECT_EQ(attendu, lire(texte)) << EnUtf8(texte);
    // NaN is not equal to itself, so these texts cannot sit in the table above, which compares
    // with equality.
    for (const char16_t* texte : {u"nan", u"NAN", u"-nan", u"nan(1)"})
        EXPECT_TRUE(std::isnan(lire(texte))) << EnUtf8(String(texte));
    // -0 equals 0 in a comparison; the sign bit alone shows that the minus was kept.
    EXPECT_TRUE(std::signbit(lire(u"-0")));
    // Beyond plain syntax errors, the refusals cover a decimal comma, hexadecimal, magnitudes too
    // large or too small for a double (1e400, 1e-400), a blank after the sign, digits outside
    // ASCII and a no-break space.
    for (const char16_t* texte :
         {u"",       u" ",   u"+",    u"-+12",  u"++12",         u"1,5",      u".",     u"1e",
          u"1e+",    u"e3",  u"0x10", u"0x1p3", u"infx",         u"nan(",     u"1e400", u"-1e400",
          u"1e-400", u"1 2", u"1..5", u"1.5.3", u"\u0661\u0662", u"12\u00A0", u"- 1",   u"+ 1"}) {
        try {
            lire(texte);
            ADD_FAILURE() << "accepté : " << EnUtf8(String(texte));
        } catch (const Exception& e) {
            // The message quotes the text as given, blanks included: a single space is reported as
            // ' '.
            EXPECT_EQ(EnUtf8(String(u"'") + texte +
                             u"' n'est pas une valeur en virgule flottante correcte"),
                      EnUtf8(e.Message));
        }
    }
}

TEST(SauvegardeurXML, LesErreursDeLectureGardentCeQuiPrecede) {
    struct Cas {
        String Element;
        String Message;
    };
    // Some rows sit just past a limit: 2147483648 is one more than a 32-bit signed integer holds,
    // ABC has an odd number of digits, and 66 digits make 33 bytes, one more than the 32-byte set
    // used above. The last row repeats the name a, already taken by the element placed before it.
    const Cas cas[] = {
        {u"<Float nom=\"x\" val=\"1\"/>", u"Tag de type inconnu : Float"},
        {u"<Integer nom=\"x\" val=\"2147483648\"/>",
         u"'2147483648' n'est pas une valeur entière correcte"},
        {u"<Integer nom=\"x\"/>", u"'' n'est pas une valeur entière correcte"},
        {u"<Double nom=\"x\" val=\"1,5\"/>",
         u"'1,5' n'est pas une valeur en virgule flottante correcte"},
        {u"<Boolean nom=\"x\" val=\"oui\"/>", u"'oui' n'est pas une valeur booléenne"},
        {u"<Blob nom=\"x\">ABC</Blob>", u"'ABC' n'est pas une valeur hexadécimale correcte"},
        {u"<Blob nom=\"x\">0G</Blob>", u"'0G' n'est pas une valeur hexadécimale correcte"},
        {u"<Blob nom=\"x\">g0</Blob>", u"'g0' n'est pas une valeur hexadécimale correcte"},
        {u"<Blob nom=\"x\">0x00</Blob>", u"'0x00' n'est pas une valeur hexadécimale correcte"},
        {u"<Blob nom=\"x\">00\u00E9A</Blob>",
         u"'00\u00E9A' n'est pas une valeur hexadécimale correcte"},
        {u"<Set nom=\"x\">" + String(66, u'0') + u"</Set>",
         u"'" + String(66, u'0') + u"' n'est pas une valeur hexadécimale correcte"},
        {u"<Integer nom=\"a\" val=\"2\"/>", u"La liste de chaînes n'accepte pas de doublons (a)"},
    };
    for (const Cas& c : cas) {
        TProprietes props;
        // A valid a = 1 precedes the faulty element, so the checks after the failure can tell what
        // was read before it from what it added.
        Ref<IElementXml> racine =
            Racine(u"<r><Integer nom=\"a\" val=\"1\"/>" + c.Element + u"</r>");
        try {
            TSauvegardeurXML::LireXML(&props, racine);
            ADD_FAILURE() << "accepté : " << EnUtf8(c.Element);
        } catch (const Exception& e) {
            EXPECT_EQ(EnUtf8(e.Message), EnUtf8(c.Message));
            // The unknown tag is the one row whose exception class is checked too; the others are
            // told apart by message.
            if (c.Element.rfind(u"<Float", 0) == 0) {
                EXPECT_TRUE(e.InheritsFrom(EExceptionSauvegardeurXML::ClassInfo()));
            }
        }
        // The count stays at 1 and a keeps its value 1, even in the duplicate row, which tried to
        // give it 2.
        EXPECT_EQ(props.NbProprietes(), 1) << EnUtf8(c.Element);
        EXPECT_EQ(props.GetAvecException(u"a").VersInteger(), 1);
    }
}

} // namespace
