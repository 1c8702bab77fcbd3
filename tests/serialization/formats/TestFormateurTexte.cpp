/*
 * Pins down the text form of serialized values by comparing exact strings, line breaks and margins
 * included. The layout tests write through a formatter and read its whole output back with
 * TexteEcrit. The reading tests instead queue tokens in the ALire field of a TFormateurJetons, or
 * turn what was just written into that queue with Relire, then call the Lire methods in the same
 * order. Number and date conversions are also called directly as static functions, with the
 * decimal separator or the process time zone set beforehand because the result depends on it. The
 * last tests call the Base64 functions of the platform layer without any formatter.
 */
#include "serialization/formats/FormateurTexte.h"

#include "platform/rtl/Base64.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Flux.h"
#include "tests/serialization/formats/EssaisFormateurs.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>

using essais::MessageDe;
using essais::NouveauFormateurTexte;
using essais::PObjet;
using essais::TexteEcrit;

namespace {

// Writes a number and then the object it holds, with the format it was given.
class TEssaiConteneur : public TObjetSerialisable {
    KT_CLASSE(TEssaiConteneur, TObjetSerialisable)
public:
    explicit TEssaiConteneur(bool ALibererAZero) : TObjetSerialisable(ALibererAZero) {}
    // Held through a Ref, so the nested object stays alive for as long as its container does.
    Ref<IInterface> Contenu;
    // Passing AFormat on gives the nested object the same trace layout as its container. The 1 is
    // written before it, so both appear at the same depth inside the container's element.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override {
        AFormateur->EcrireInteger(1);
        AFormateur->EcrireObjet(Contenu.Get(), AFormat);
    }
};

// A stream that takes no byte.
class TFluxPlein : public TMemoryStream {
    KT_CLASSE(TFluxPlein, TMemoryStream)
public:
    TFluxPlein() = default;
    // Returns a count of 0 instead of throwing, so the exception expected by the test has to come
    // from the code that called Write and looked at the count.
    int64_t Write(const void*, int64_t) override { return 0; }
};

} // namespace

KT_DEFINIR_OBJET_SERIALISABLE(TEssaiConteneur, TObjetSerialisable)
KT_DEFINIR_CLASSE(TFluxPlein, TMemoryStream)

// --- layout --------------------------------------------------------------------------------

TEST(FormateurTexte, TraceDUnObjet) {
    // The shape of a traced error: the element, its meta name, a count and the message.
    auto formateur = NouveauFormateurTexte();
    // The Ref holds the object as an interface, hence the cast back to TEssaiJournal to reach
    // Texte.
    Ref<IInterface> objet(Creer<TEssaiJournal>(true));
    dynamic_cast<TEssaiJournal*>(objet.Get())->Texte = u"Échec de l'opération";
    formateur->EcrireObjet(objet.Get(), TFSPourTrace::Classe());
    // Two spaces per level: NomMetaInfo is an element inside Objet, so the class name sits four
    // spaces in, and closing NomMetaInfo brings the count and the message back to two.
    EXPECT_EQ(u"Objet\r\n"
              u"  NomMetaInfo\r\n"
              u"    TESSAIJOURNAL\r\n"
              u"  0\r\n"
              u"  Échec de l'opération\r\n",
              TexteEcrit(*formateur));
}

// Three writes at top level on one formatter. The last two start at column zero only if the nested
// elements before them closed as many levels as they opened.
TEST(FormateurTexte, ImbricationEtRetourALaMarge) {
    auto formateur = NouveauFormateurTexte();
    // The typed pointer is kept to fill Contenu later, while the Ref made from it holds the
    // object.
    auto* conteneur = Creer<TEssaiConteneur>(true);
    Ref<IInterface> objet(conteneur);
    Ref<IInterface> contenu(Creer<TEssaiTrace>(true));
    dynamic_cast<TEssaiTrace*>(contenu.Get())->Texte = u"dedans";
    conteneur->Contenu = contenu;
    formateur->EcrireObjet(objet.Get(), TFSPourTrace::Classe());
    // A null object still writes an element, with NIL in place of the class name and nothing after
    // it.
    formateur->EcrireObjet(nullptr, TFSPourTrace::Classe());
    formateur->EcrireString(String());
    EXPECT_EQ(u"Objet\r\n"
              u"  NomMetaInfo\r\n"
              u"    TESSAICONTENEUR\r\n"
              u"  1\r\n"
              u"  Objet\r\n"
              u"    NomMetaInfo\r\n"
              u"      TESSAITRACE\r\n"
              u"    trace:dedans\r\n"
              u"Objet\r\n"
              u"  NomMetaInfo\r\n"
              u"    NIL\r\n"
              u"\r\n", // an empty value keeps its line
              TexteEcrit(*formateur));
}

// The reading calls move the same margin as the writing calls but write no element name: after
// DebutLectureElement the 1 is indented by one level, and "Objet" does not appear in the output.
TEST(FormateurTexte, LectureDElementsSuitLIndentation) {
    auto formateur = NouveauFormateurTexte();
    formateur->DebutLectureElement(u"Objet");
    formateur->EcrireInteger(1);
    formateur->FinLectureElement();
    formateur->FinEcritureElement(); // one more than opened: the margin stays
    formateur->EcrireInteger(2);
    EXPECT_EQ(u"  1\r\n2\r\n", TexteEcrit(*formateur));
}

TEST(FormateurTexte, EnTete) {
    // A new stream: once, in front of the first token.
    auto formateur = NouveauFormateurTexte(u"== journal ==\r\n");
    // The header comes out with this first value and not again with the second, so it must not be
    // tied to every write.
    formateur->EcrireInteger(1);
    formateur->EcrireInteger(2);
    EXPECT_EQ(u"== journal ==\r\n1\r\n2\r\n", TexteEcrit(*formateur));

    // A stream positioned after existing data: never.
    PObjet<TBytesStream> flux(Creer<TBytesStream>(TBytes{'a', '\r', '\n'}));
    // The position is now 3, after the bytes already present. That is the state in which the
    // header has to be left out.
    flux->Seek(0, soEnd);
    // With false as third argument the stream remains the property of flux, which is still read
    // after the write. The refusing stream of the next test is passed with true and has no other
    // holder.
    PObjet<TFormateurTexte> suite(
        Creer<TFormateurTexte>(TEncoding::UTF8(), flux.get(), false, u"== journal ==\r\n", u"  "));
    suite->EcrireInteger(3);
    EXPECT_EQ(u"a\r\n3\r\n", TEncoding::UTF8()->GetString(flux->Bytes()));
}

TEST(FormateurTexte, EncodageSansMarqueEtFluxQuiRefuse) {
    // No stream is given, so the formatter supplies its own, which the cast below takes as a
    // TBytesStream. The indentation is a tab here, to show that it is a parameter and not a fixed
    // pair of spaces.
    PObjet<TFormateurTexte> formateur(
        Creer<TFormateurTexte>(TEncoding::Unicode(), nullptr, true, String(), u"\t"));
    formateur->DebutEcritureElement(u"é");
    formateur->EcrireChar(u'x');
    // UTF-16 with the low byte first: é is U+00E9, hence E9 00. The array starts directly with
    // that character, so a byte order mark FF FE in front would fail the comparison.
    const TBytes attendu = {0xE9, 0, '\r', 0, '\n', 0, '\t', 0, 'x', 0, '\r', 0, '\n', 0};
    EXPECT_EQ(attendu, static_cast<TBytesStream*>(formateur->GetFlux())->Bytes());

    PObjet<TFormateurTexte> plein(
        Creer<TFormateurTexte>(TEncoding::UTF8(), Creer<TFluxPlein>(), true, String(), u"  "));
    // The lambda holds nothing but the write, so the error must surface in EcrireBoolean itself
    // and not at a later flush or on destruction.
    EXPECT_EQ(u"Erreur d'écriture dans le flux",
              MessageDe<Exception>([&] { plein->EcrireBoolean(true); }));
}

// --- tokens --------------------------------------------------------------------------------

TEST(FormateurTexte, JetonsDesValeurs) {
    using Ecriture = std::function<void(IFormatter*)>;
    // Integers are taken at the bounds of their width. Reals carry at most 15 significant digits:
    // 0.1f widened to double is 0.10000000149011612 and is written 0.100000001490116, whereas 0.5f
    // is exact in binary and stays 0.5. 123456789012345 still fits in plain digits, 1e20 goes to
    // exponent form.
    const struct {
        Ecriture Ecrire;
        // Given without the final line break, which the loop adds. A value that takes several
        // lines carries its inner breaks here.
        String Attendu;
    } cas[] = {
        {[](IFormatter* f) { f->EcrireBoolean(true); }, u"true"},
        {[](IFormatter* f) { f->EcrireBoolean(false); }, u"false"},
        // By type information a Boolean is an enumeration: its names.
        {[](IFormatter* f) { EcrireValeurTypee(f, true); }, u"True"},
        {[](IFormatter* f) { f->EcrireShortInt(-128); }, u"-128"},
        {[](IFormatter* f) { f->EcrireSmallInt(-32768); }, u"-32768"},
        {[](IFormatter* f) { f->EcrireInteger(-2147483647 - 1); }, u"-2147483648"},
        {[](IFormatter* f) { f->EcrireInt64(std::numeric_limits<int64_t>::min()); },
         u"-9223372036854775808"},
        {[](IFormatter* f) { f->EcrireByte(255); }, u"255"},
        {[](IFormatter* f) { f->EcrireWord(65535); }, u"65535"},
        {[](IFormatter* f) { f->EcrireCardinal(4294967295u); }, u"4294967295"},
        {[](IFormatter* f) { f->EcrireUInt64(std::numeric_limits<uint64_t>::max()); },
         u"18446744073709551615"},
        {[](IFormatter* f) { f->EcrireSingle(0.5f); }, u"0.5"},
        {[](IFormatter* f) { f->EcrireSingle(0.1f); }, u"0.100000001490116"},
        {[](IFormatter* f) { f->EcrireDouble(-1234567.25); }, u"-1234567.25"},
        {[](IFormatter* f) { f->EcrireDouble(1.0 / 3); }, u"0.333333333333333"},
        {[](IFormatter* f) { f->EcrireDouble(123456789012345.0); }, u"123456789012345"},
        {[](IFormatter* f) { f->EcrireDouble(1e20); }, u"1E20"},
        {[](IFormatter* f) { f->EcrireDouble(-1.5e-7); }, u"-1.5E-7"},
        {[](IFormatter* f) { f->EcrireDouble(0); }, u"0"},
        {[](IFormatter* f) { f->EcrireChar(u'é'); }, u"é"},
        {[](IFormatter* f) { f->EcrireString(u"deux mots"); }, u"deux mots"},
        {[](IFormatter* f) { f->EcrireGUID(IFormatter::IID); },
         u"{C69B3581-A8CD-40B4-A22A-2E1B4DFB30B3}"},
        {[](IFormatter* f) {
             // The first three bytes split into the six-bit values 0, 1, 2 and 3, that is ABCD.
             // The lone 0xFF leaves 63 and 48, written "/w", and two padding signs complete the
             // group.
             f->EcrireOctets({0x00, 0x10, 0x83, 0xFF});
         },
         u"ABCD/w=="},
        {[](IFormatter* f) {
             // A raw buffer takes the same Base64 form as a byte array, and its size is not
             // written: two bytes give three symbols and one padding sign.
             const uint8_t octets[] = {'a', 'b'};
             f->EcrireBuffer(octets, 2);
         },
         u"YWI="},
        {[](IFormatter* f) { f->EcrireDateTime(TDateTime(0), true); }, u"0"},
        {[](IFormatter* f) { f->EcrireClasse(TEssaiJournal::ClassInfo()); },
         u"NomMetaInfo\r\n  TESSAIJOURNAL"},
        {[](IFormatter* f) { f->EcrireTableauInteger({}); }, u"0"},
        {[](IFormatter* f) {
             // An array writes its element count first, then one line per element at the same
             // margin. The empty array of the case above is therefore the single token 0.
             f->EcrireTableauCardinal({7, 4294967295u});
         },
         u"2\r\n7\r\n4294967295"},
    };
    for (const auto& c : cas) {
        // A new formatter per case, so that neither the text nor the margin of one case reaches
        // the next.
        auto formateur = NouveauFormateurTexte();
        c.Ecrire(formateur.get());
        EXPECT_EQ(c.Attendu + u"\r\n", TexteEcrit(*formateur)) << plateforme::EnUtf8(c.Attendu);
    }
}

TEST(FormateurTexte, OctetsEnLignesDe76) {
    auto formateur = NouveauFormateurTexte();
    // 60 bytes make 20 groups of three, and every six-bit value taken from 0xFF bytes is 63, the
    // slash. The first 57 bytes fill the line of 76 and the last three give the four slashes after
    // the break.
    formateur->EcrireOctets(TBytes(60, 0xFF));
    // 80 characters: the break sits inside the token, not indented.
    EXPECT_EQ(String(76, u'/') + u"\r\n////\r\n", TexteEcrit(*formateur));
}

TEST(FormateurTexte, LectureDesJetons) {
    PObjet<TFormateurJetons> f(Creer<TFormateurJetons>());
    // Builds a reading to be run later by MessageDe. The token and the action are captured by copy
    // because the closure is called after this function has returned.
    const auto lire = [&](const String& AJeton, const std::function<void()>& ALecture) {
        return [&, AJeton, ALecture] {
            // Replaces the whole queue, so whatever a failed reading left there cannot be taken
            // for the next case's token.
            f->ALire = {Jeton(AJeton)};
            ALecture();
        };
    };
    // Two different failures for integers: 128 is a valid number that does not fit a ShortInt and
    // reports an overflow, while a token outside the 64-bit range, or -1 for an unsigned type, is
    // reported as not being an integer at all. A Boolean is read in lower case, so the "True"
    // written by type information is refused here.
    const struct {
        String Jeton;
        std::function<void()> Lecture;
        String Message;
    } erreurs[] = {
        {u"True", [&] { f->LireBoolean(); }, u"'True' n'est pas une valeur booléenne"},
        {u"1", [&] { f->LireBoolean(); }, u"'1' n'est pas une valeur booléenne"},
        {u"128", [&] { f->LireShortInt(); }, u"Débordement d'entier"},
        {u"-129", [&] { f->LireShortInt(); }, u"Débordement d'entier"},
        {u"32768", [&] { f->LireSmallInt(); }, u"Débordement d'entier"},
        {u"2147483648", [&] { f->LireInteger(); }, u"Débordement d'entier"},
        {u"256", [&] { f->LireByte(); }, u"Débordement d'entier"},
        {u"65536", [&] { f->LireWord(); }, u"Débordement d'entier"},
        {u"4294967296", [&] { f->LireCardinal(); }, u"Débordement d'entier"},
        {u"-1", [&] { f->LireByte(); }, u"'-1' n'est pas une valeur entière correcte"},
        {u"9223372036854775808", [&] { f->LireInt64(); },
         u"'9223372036854775808' n'est pas une valeur entière correcte"},
        {u"18446744073709551616", [&] { f->LireUInt64(); },
         u"'18446744073709551616' n'est pas une valeur entière correcte"},
        {u"12a", [&] { f->LireInteger(); }, u"'12a' n'est pas une valeur entière correcte"},
        {u" 1", [&] { f->LireInteger(); }, u"' 1' n'est pas une valeur entière correcte"},
        {u"", [&] { f->LireInteger(); }, u"'' n'est pas une valeur entière correcte"},
        {u"1,5", [&] { f->LireDouble(); },
         u"'1,5' n'est pas une valeur en virgule flottante correcte"},
        {u"0x10", [&] { f->LireDouble(); },
         u"'0x10' n'est pas une valeur en virgule flottante correcte"},
        {u"1E", [&] { f->LireSingle(); },
         u"'1E' n'est pas une valeur en virgule flottante correcte"},
        {u"ab", [&] { f->LireChar(); },
         u"L'expression \"ab\" n'a pas le nombre de caractères attendu."},
        {u"", [&] { f->LireChar(); },
         u"L'expression \"\" n'a pas le nombre de caractères attendu."},
    };
    for (const auto& e : erreurs)
        EXPECT_EQ(e.Message, MessageDe<EConvertError>(lire(e.Jeton, e.Lecture)));

    // One queue for several types, consumed from the front: the readings below must keep this
    // order. The exponent is accepted as a small e, although writing uses a capital.
    f->ALire = {Jeton(u"-128"),
                Jeton(u"-9223372036854775808"),
                Jeton(u"18446744073709551615"),
                Jeton(u"true"),
                Jeton(u"é"),
                Jeton(u"{C69B3581-A8CD-40B4-A22A-2E1B4DFB30B3}"),
                Jeton(u"1E20"),
                Jeton(u"-1.5e-7"),
                Jeton(u"0.5")};
    EXPECT_EQ(-128, f->LireShortInt());
    EXPECT_EQ(std::numeric_limits<int64_t>::min(), f->LireInt64());
    EXPECT_EQ(std::numeric_limits<uint64_t>::max(), f->LireUInt64());
    EXPECT_TRUE(f->LireBoolean());
    EXPECT_EQ(u'é', f->LireChar());
    EXPECT_EQ(IFormatter::IID, f->LireGUID());
    EXPECT_EQ(1e20, f->LireDouble());
    EXPECT_EQ(-1.5e-7, f->LireDouble());
    EXPECT_EQ(0.5f, f->LireSingle());

    // One hexadecimal digit is missing from the last group, so the length alone makes the token
    // invalid.
    f->ALire = {Jeton(u"{C69B3581-A8CD-40B4-A22A-2E1B4DFB30B}")};
    EXPECT_THROW(f->LireGUID(), EConvertError);
}

// Integer tokens: decimal digits after an optional sign, nothing else; 64 bits at most.
TEST(FormateurTexte, JetonsEntiers) {
    PObjet<TFormateurJetons> f(Creer<TFormateurJetons>());
    struct Cas {
        const char16_t* Jeton;
        bool Signe; // read as Int64, else as UInt64
        // False when the token must be refused; Valeur is then not looked at.
        bool Lu;
        // Unsigned values are stored by their bits: -1 stands for 18446744073709551615 and is cast
        // back to uint64_t before the comparison.
        int64_t Valeur;
    };
    // Leading zeros do not count towards the 64-bit limit, so a long run of them before 42 still
    // reads. For the unsigned type -0 is accepted and -1 is not. The last token is the full-width
    // digit one, which Unicode classes as a digit but which is not an ASCII one.
    const Cas cas[] = {
        {u"+5", true, true, 5},
        {u"-0", false, true, 0},
        {u"+18446744073709551615", false, true, -1},
        {u"0000000000000000000000000042", true, true, 42},
        {u"-9223372036854775808", true, true, std::numeric_limits<int64_t>::min()},
        {u"-9223372036854775809", true, false, 0},
        {u"-1", false, false, 0},
        {u"99999999999999999999999", false, false, 0},
        {u"+", true, false, 0},
        {u"-", true, false, 0},
        {u"--1", true, false, 0},
        {u"+-1", true, false, 0},
        {u"$10", true, false, 0},
        {u"0x10", false, false, 0},
        {u"1 ", true, false, 0},
        {u"\uFF11", true, false, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Jeton));
        f->ALire = {Jeton(c.Jeton)};
        if (!c.Lu) {
            // The casts to void let one expression call either method and drop its result, since a
            // value returned here would already be the failure.
            EXPECT_EQ(u"'" + String(c.Jeton) + u"' n'est pas une valeur entière correcte",
                      essais::MessageDe<EConvertError>(
                          [&] { c.Signe ? (void)f->LireInt64() : (void)f->LireUInt64(); }));
        } else if (c.Signe) {
            EXPECT_EQ(c.Valeur, f->LireInt64());
        } else {
            EXPECT_EQ(static_cast<uint64_t>(c.Valeur), f->LireUInt64());
        }
    }
}

TEST(FormateurTexte, DoublesAllerRetour) {
    // Sets the separator explicitly, so that the test does not depend on the default format
    // settings.
    const TFormatSettings reglages = [] {
        TFormatSettings r;
        r.DecimalSeparator = u'.';
        return r;
    }();
    // Strict equality holds because these values have at most 15 significant digits, which is what
    // a token carries. With 1.0 / 3 it would fail: 0.333333333333333 reads back as a different
    // double.
    for (double v : {0.1, -2.5, 1e20, 1.5e-7, 123456.789, 1e-300, 9.87654321098765e250})
        EXPECT_EQ(v, TCustomFormateurTexte::JetonEnDouble(
                         TCustomFormateurTexte::DoubleEnJeton(v, reglages), reglages));
    const double infini = std::numeric_limits<double>::infinity();
    // Infinity equals itself, so the round trip can be compared directly. NaN cannot, which is why
    // the next test uses isnan.
    EXPECT_EQ(-infini, TCustomFormateurTexte::JetonEnDouble(
                           TCustomFormateurTexte::DoubleEnJeton(-infini, reglages), reglages));
}

// Every token the reading takes or refuses, so that a change of its reader shows.
TEST(FormateurTexte, TableDesDoublesLusEtRefuses) {
    // With a comma as separator "1.5" is among the refused tokens, which proves that the reader
    // follows the settings and has no second separator built in.
    TFormatSettings reglages;
    reglages.DecimalSeparator = u',';
    const double infini = std::numeric_limits<double>::infinity();
    // Digits may be missing on one side of the separator, as in ",5" and "5,", but not on both.
    // The last entry is the smallest positive double and must not be flushed to zero.
    const std::pair<const char16_t*, double> lus[] = {
        {u"12", 12},      {u"+12", 12},       {u"-12", -12},          {u"1,5", 1.5},
        {u",5", 0.5},     {u"5,", 5},         {u"1e3", 1000},         {u"1E3", 1000},
        {u"1e+3", 1000},  {u"1e-3", 0.001},   {u"-1,5e2", -150},      {u"007", 7},
        {u"INF", infini}, {u"-INF", -infini}, {u"4,9e-324", 4.9e-324}};
    for (const auto& [texte, attendu] : lus)
        EXPECT_EQ(attendu, TCustomFormateurTexte::JetonEnDouble(texte, reglages))
            << plateforme::EnUtf8(texte);
    EXPECT_TRUE(std::isnan(TCustomFormateurTexte::JetonEnDouble(u"NAN", reglages)));
    // -0 and 0 compare equal, so the sign has to be tested on its own.
    EXPECT_TRUE(std::signbit(TCustomFormateurTexte::JetonEnDouble(u"-0", reglages)));
    // Special words are case-sensitive and take no plus sign: INF reads, "inf" and "+INF" do not.
    // Values out of range are refused, not replaced: 1e400 does not become infinity, nor 1e-400
    // zero. Spaces are refused even at the ends.
    for (const char16_t* texte :
         {u"",      u" ",      u" 12",    u"12 ",  u"+-12", u"-+12",  u"1.5",          u",",
          u"1e",    u"1e+",    u"e3",     u"0x10", u"inf",  u"+INF",  u"nan",          u"-NAN",
          u"1e400", u"-1e400", u"1e-400", u"1 2",  u"1,,5", u"1,5,3", u"\u0661\u0662", u"- 1"}) {
        // Reaching the line after the call means the token was accepted, and the failure then
        // names it.
        try {
            TCustomFormateurTexte::JetonEnDouble(texte, reglages);
            ADD_FAILURE() << "accepté : " << plateforme::EnUtf8(texte);
        } catch (const EConvertError& e) {
            EXPECT_EQ(String(u"'") + texte +
                          u"' n'est pas une valeur en virgule flottante correcte",
                      e.Message);
        }
    }
}

TEST(FormateurTexte, OctetsEtBufferALaLecture) {
    PObjet<TFormateurJetons> f(Creer<TFormateurJetons>());
    TBytes octets(100);
    // The product is cut to eight bits, so the values spread over the byte range: i = 37 gives
    // 259, stored as 3.
    for (size_t i = 0; i < octets.size(); ++i)
        octets[i] = static_cast<uint8_t>(i * 7);
    f->EcrireOctets(octets);
    // The empty array still takes up a token of its own. Were it skipped, the second LireOctets
    // would find nothing to read.
    f->EcrireOctets({});
    f->Relire();
    // 100 bytes give 136 symbols, more than one line of 76, so this reading also has to pass over
    // the break inside the token.
    EXPECT_EQ(octets, f->LireOctets());
    EXPECT_TRUE(f->LireOctets().empty());

    uint8_t tampon[3] = {};
    f->ALire = {Jeton(u"YWJj")};
    f->LireBuffer(tampon, 3);
    EXPECT_EQ(0, std::memcmp(tampon, "abc", 3));
    // The token holds exactly three bytes. Asking for fewer fails just as asking for more: the
    // size is an exact match, not a maximum.
    for (int32_t taille : {2, 4}) {
        f->ALire = {Jeton(u"YWJj")};
        EXPECT_EQ(u"Erreur de lecture du flux",
                  MessageDe<EReadError>([&] { f->LireBuffer(tampon, taille); }));
    }
    // A character outside the Base64 alphabet gives a read error, not the conversion error used
    // for numbers and dates.
    f->ALire = {Jeton(u"YW*j")};
    EXPECT_THROW(f->LireOctets(), EReadError);
}

// --- date-times ----------------------------------------------------------------------------

namespace {

// Puts the process in a time zone for the test, and back.
class DateHeureTexte : public essais::EssaiAvecFuseau {
protected:
    static TDateTime Date(int a, int m, int j, int h, int mi, int s, int ms) {
        return plateforme::DateTimeDepuisElements(a, m, j, h, mi, s, ms);
    }
};

// TDateTime counts in days, so one millisecond is 1 / 86,400,000.
constexpr double kUneMs = 1.0 / 86400000.0;

} // namespace

TEST_F(DateHeureTexte, Ecriture) {
    DefinirFuseau("Europe/Paris");
    // For negative values the whole part gives the day and the fraction still counts forward:
    // -1.25 is one day before 1899-12-30, at a quarter of the day, hence the 29th at 06:00. Just
    // under 2.0, by 0.4 ms, rounding must carry into the next day and not give 23:59:59.1000. The
    // two Paris dates differ by summer time, +01:00 and +02:00.
    const struct {
        TDateTime Valeur;
        bool EnUtc;
        String Attendu;
    } cas[] = {
        {TDateTime(0), false, u"0"},
        {TDateTime(1e-13), true, u"0"}, // zero within the run time's tolerance
        {Date(2024, 2, 29, 12, 34, 56, 789), true, u"2024-02-29T12:34:56.789Z"},
        {TDateTime(-1.25), true, u"1899-12-29T06:00:00.000Z"},
        {TDateTime(2.0 - 0.4 * kUneMs), true, u"1900-01-01T00:00:00.000Z"}, // rounded
        {Date(2024, 1, 15, 10, 0, 0, 5), false, u"2024-01-15T10:00:00.005+01:00"},
        {Date(2024, 7, 15, 10, 0, 0, 0), false, u"2024-07-15T10:00:00.000+02:00"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.Attendu, TCustomFormateurTexte::DateTimeEnJeton(c.Valeur, c.EnUtc));

    // A zone west of UTC checks the minus sign; the one after it, at +05:30, checks that the
    // minutes of the offset are written.
    DefinirFuseau("America/New_York");
    EXPECT_EQ(u"2024-01-15T10:00:00.000-05:00",
              TCustomFormateurTexte::DateTimeEnJeton(Date(2024, 1, 15, 10, 0, 0, 0), false));
    DefinirFuseau("Asia/Kolkata");
    EXPECT_EQ(u"2024-01-15T10:00:00.000+05:30",
              TCustomFormateurTexte::DateTimeEnJeton(Date(2024, 1, 15, 10, 0, 0, 0), false));
    DefinirFuseau("UTC"); // a local value at offset zero keeps its Z
    EXPECT_EQ(u"2024-01-15T10:00:00.000Z",
              TCustomFormateurTexte::DateTimeEnJeton(Date(2024, 1, 15, 10, 0, 0, 0), false));

    // NaN is no date, and 1e9 days lies far beyond the year 9999. Both must raise an error instead
    // of giving a malformed token.
    EXPECT_THROW(TCustomFormateurTexte::DateTimeEnJeton(
                     TDateTime(std::numeric_limits<double>::quiet_NaN()), true),
                 EConvertError);
    EXPECT_THROW(TCustomFormateurTexte::DateTimeEnJeton(TDateTime(1e9), true), EConvertError);
}

TEST_F(DateHeureTexte, Lecture) {
    DefinirFuseau("Europe/Paris");
    // EnUtc selects the clock of the result, not of the token: 10:00+01:00 gives 09:00 in UTC and
    // 10:00 in Paris time. The offset is subtracted, so 10:00-0530 becomes 15:30, and 00:30+01:00
    // on 1 January falls back into the previous year.
    const struct {
        String Jeton;
        bool EnUtc;
        TDateTime Attendu;
    } cas[] = {
        {u"0", false, TDateTime(0)},
        {u"2024-01-15T10:00:00.005+01:00", true, Date(2024, 1, 15, 9, 0, 0, 5)},
        {u"2024-01-15T10:00:00.005+01:00", false, Date(2024, 1, 15, 10, 0, 0, 5)},
        {u"2024-07-15T08:00:00.000Z", false, Date(2024, 7, 15, 10, 0, 0, 0)},
        {u"2024-07-15T08:00:00.000Z", true, Date(2024, 7, 15, 8, 0, 0, 0)},
        {u"2024-01-15T10:00:00-0530", true, Date(2024, 1, 15, 15, 30, 0, 0)},
        {u"2024-01-15T10:00", true, Date(2024, 1, 15, 10, 0, 0, 0)}, // no zone: UTC
        {u"2024-01-15", true, Date(2024, 1, 15, 0, 0, 0, 0)},
        {u"1899-12-29T06:00:00.000Z", true, TDateTime(-1.25)},
        {u"2024-01-01T00:30:00.000+01:00", true, Date(2023, 12, 31, 23, 30, 0, 0)},
    };
    // 1e-10 day is about 9 microseconds: enough for floating-point error, too little to hide a
    // wrong millisecond.
    for (const auto& c : cas)
        EXPECT_NEAR(c.Attendu, TCustomFormateurTexte::JetonEnDateTime(c.Jeton, c.EnUtc), 1e-10)
            << plateforme::EnUtf8(c.Jeton);

    // In order: a day that does not exist, hour 24, a space in place of the T, a point without
    // digits, another field order, text after the zone, and an offset cut short.
    for (const String jeton : {u"2024-02-30T00:00:00Z", u"2024-01-15T24:00:00Z",
                               u"2024-01-15 10:00:00Z", u"2024-01-15T10:00:00.Z", u"15/01/2024",
                               u"2024-01-15T10:00:00Zx", u"2024-01-15T10:00:00+1"}) {
        EXPECT_EQ(
            u"'" + jeton + u"' n'est pas une date et heure correcte",
            MessageDe<EConvertError>([&] { TCustomFormateurTexte::JetonEnDateTime(jeton, true); }));
    }
}

TEST_F(DateHeureTexte, AllerRetourLocal) {
    DefinirFuseau("Europe/Paris");
    // In Paris clocks jump from 2:00 to 3:00 on 31 March 2024, so the first value is the last
    // millisecond before the change. The second lies after the hour repeated on 27 October, whose
    // local times would match two offsets. The third predates 1970.
    for (const TDateTime d : {Date(2024, 3, 31, 1, 59, 59, 999), Date(2024, 10, 27, 4, 0, 0, 0),
                              Date(1950, 6, 1, 12, 0, 0, 1)})
        EXPECT_NEAR(d,
                    TCustomFormateurTexte::JetonEnDateTime(
                        TCustomFormateurTexte::DateTimeEnJeton(d, false), false),
                    1e-10);
}

// --- Base64 --------------------------------------------------------------------------------

TEST(Base64, VecteursEtLignes) {
    // Sizes 0 to 6 cover the three remainders by three: one byte over takes two padding signs, two
    // bytes take one, none takes none.
    const struct {
        const char* Octets;
        String Texte;
    } cas[] = {{"", u""},
               {"f", u"Zg=="},
               {"fo", u"Zm8="},
               {"foo", u"Zm9v"},
               {"foob", u"Zm9vYg=="},
               {"fooba", u"Zm9vYmE="},
               {"foobar", u"Zm9vYmFy"}};
    for (const auto& c : cas) {
        const auto* octets = reinterpret_cast<const uint8_t*>(c.Octets);
        const size_t taille = std::strlen(c.Octets);
        EXPECT_EQ(c.Texte, plateforme::EncoderBase64(octets, taille, true));
        std::vector<uint8_t> decode;
        EXPECT_TRUE(plateforme::DecoderBase64(c.Texte, decode));
        EXPECT_EQ(std::vector<uint8_t>(octets, octets + taille), decode);
    }
    // 57 bytes fill a line exactly: no break after the last one.
    const std::vector<uint8_t> ligne(57, 0), plus(58, 0);
    EXPECT_EQ(String(76, u'A'), plateforme::EncoderBase64(ligne.data(), ligne.size(), true));
    // The 58th byte starts a second line and, alone in its group, gives AA==. With false as last
    // argument the same 80 symbols stay on one line.
    EXPECT_EQ(String(76, u'A') + u"\r\nAA==",
              plateforme::EncoderBase64(plus.data(), plus.size(), true));
    EXPECT_EQ(String(76, u'A') + u"AA==",
              plateforme::EncoderBase64(plus.data(), plus.size(), false));
}

TEST(Base64, DecodageStrict) {
    std::vector<uint8_t> octets;
    // Spaces, tabs and line breaks are skipped wherever they stand, so wrapped text decodes
    // without being joined first.
    EXPECT_TRUE(plateforme::DecoderBase64(u" Zm9v\r\nYmE=\t", octets));
    EXPECT_EQ((std::vector<uint8_t>{'f', 'o', 'o', 'b', 'a'}), octets);
    // Besides bad characters and wrong padding, leftover bits must be zero: "Zg==" is the letter
    // f, while in "Zh==" the h is 33 and leaves a 1 in the four unused bits. "Zm9=" fails the same
    // way, and nothing may follow the padding.
    for (const String texte :
         {u"Zm9v*", u"Zm9", u"Zg=", u"Zg===", u"Zm8=Zm8=", u"Zm9v=", u"Zh==", u"Zm9=", u"=Zg="}) {
        EXPECT_FALSE(plateforme::DecoderBase64(texte, octets)) << plateforme::EnUtf8(texte);
        // The vector still holds the five bytes of the successful decoding when the loop starts,
        // so this proves that a failure empties the output.
        EXPECT_TRUE(octets.empty());
    }
}
