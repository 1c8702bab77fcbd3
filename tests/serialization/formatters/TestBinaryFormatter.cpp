/*
 * Checks the binary format byte by byte: little-endian values of fixed width, and a 4-byte count
 * before texts, byte blocks, arrays and streams. In the usual path one formatter writes to an
 * empty stream, the bytes are compared as hexadecimal text, and a second formatter over those
 * bytes must read the values back and stop exactly at the end. Other checks give truncated,
 * out-of-range or oversized data and compare both the exception class and its message. Conditional
 * reads must leave the position alone when they fail, and objects are preceded by their class
 * name.
 */
#include "serialization/formatters/BinaryFormatter.h"

#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/TypesBase.h"
#include "serialization/formats/ObjetSerialisable.h"
#include "tests/serialization/formatters/OutilsBinaire.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using essais::EnHex;
using essais::GenreFlux;
using essais::Hex;
using essais::MessageDe;
using essais::TEssaiBinaire;

namespace {

// Ten values need ten bits, so a set of them takes two bytes, which lets the tests check the
// second byte as well.
enum TypeDix : uint8_t { d0, d1, d2, d3, d4, d5, d6, d7, d8, d9 };
// The valid ordinals are 0 to 2; the tests on out-of-range values use 7.
enum TypeTrois : uint8_t { tUn, tDeux, tTrois };
// A 4-byte enumeration: the format writes 4 bytes whatever the width.
enum TypeLarge : uint32_t { lA, lB };
// The type has no enumerators: its bounds, 3 and 12, are given by the interval declaration further
// down. Values outside them can still be represented, which the range checks rely on.
enum class TypeTroisADouze : uint8_t {};

// A serialisable object that mixes direct formatter calls with one field written through type
// information. The binary format stores no field names, so Deserialiser must read the fields in
// exactly the order in which Serialiser writes them.
class TObjetEssaiBinaire : public TObjetSerialisable {
    KT_CLASSE(TObjetEssaiBinaire, TObjetSerialisable)
public:
    explicit TObjetEssaiBinaire(bool ALibererAZero) : TObjetSerialisable(ALibererAZero) {}

    int32_t FNumero = 0;
    String FNom;
    std::vector<Word> FMots;
    TGUID FGuid;

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation) override {
        AFormateur->EcrireInteger(FNumero);
        AFormateur->EcrireString(FNom);
        EcrireValeurTypee(AFormateur, FMots);
        AFormateur->EcrireGUID(FGuid);
    }
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation) override {
        FNumero = AFormateur->LireInteger();
        FNom = AFormateur->LireString();
        FMots = LireValeurTypee<std::vector<Word>>(AFormateur);
        FGuid = AFormateur->LireGUID();
    }
};

// All its bytes differ, so the expected output shows how each part is stored: the first three
// fields are little-endian, and the last eight bytes keep their order.
constexpr TGUID kGuid = TGUID::Lire("{00112233-4455-6677-8899-AABBCCDDEEFF}");

// A stream that says it holds 5 000 000 000 bytes and holds none.
class TFluxGeant : public TStream {
    KT_CLASSE(TFluxGeant, TStream)
public:
    TFluxGeant() = default;
    int64_t Read(void*, int64_t) override { return 0; }
    int64_t Write(const void*, int64_t) override { return 0; }
    int64_t Seek(int64_t, TSeekOrigin) override { return 0; }
    // Above 4294967295, the largest length that an unsigned 4-byte count can hold.
    int64_t Size() override { return 5000000000; }
};

} // namespace

// Type information for the typed reads and writes: the value names serve the by-name option, and
// the bounds serve the range checks. Since TypeTroisADouze names no values, its valid range comes
// from here alone.
KT_INFOS_ENUMERATION(TypeDix, d0, d1, d2, d3, d4, d5, d6, d7, d8, d9)
KT_INFOS_ENUMERATION(TypeTrois, tUn, tDeux, tTrois)
KT_INFOS_ENUMERATION(TypeLarge, lA, lB)
KT_INFOS_INTERVALLE(TypeTroisADouze, uint8_t, 3, 12)
KT_DEFINIR_OBJET_SERIALISABLE(TObjetEssaiBinaire, TObjetSerialisable)
KT_DEFINIR_CLASSE(TFluxGeant, TStream)

namespace {

using EnsembleDix = Ensemble<TypeDix>;
using EnsembleIntervalle = Ensemble<TypeTroisADouze>;

// Builds a value from its number, without checking that it lies within 3..12.
constexpr TypeTroisADouze E(int AValeur) {
    return static_cast<TypeTroisADouze>(AValeur);
}

using essais::kEcriture;
using essais::kLecture;

// Every case runs on both kinds of stream: the buffer's fast path and the stream
// operations must give the same bytes.
class FormateurBinaire : public testing::TestWithParam<GenreFlux> {
protected:
    // Each call starts with an empty stream. The bytes are returned as a copy, because the stream
    // goes away with the formatter at the end of the function.
    TBytes Ecrire(const std::function<void(IBinaryFormatter*)>& AEcrire) {
        TEssaiBinaire essai(GetParam());
        AEcrire(essai.F());
        return essai.Octets();
    }
};

INSTANTIATE_TEST_SUITE_P(Flux, FormateurBinaire,
                         testing::Values(GenreFlux::Memoire, GenreFlux::General),
                         [](const auto& AInfo) {
                             // Names the instances after the stream kind, where the framework
                             // would otherwise number them.
                             return AInfo.param == GenreFlux::Memoire ? "Memoire" : "General";
                         });

// One row of the byte table. Relire must perform the reads that mirror the writes of Ecrire, in
// the same order. Attendu is compared as text, so it has to follow EnHex exactly: capital digits,
// pairs separated by one space.
struct TCasOctets {
    const char* Nom;
    std::function<void(IBinaryFormatter*)> Ecrire;
    const char* Attendu;
    // Reads the value back and checks it.
    std::function<void(IBinaryFormatter*)> Relire;
};

TEST_P(FormateurBinaire, OctetsDeChaqueOperation) {
    const TCasOctets cas[] = {
        {"chaine vide", [](auto f) { f->EcrireString(u""); }, "00 00 00 00",
         [](auto f) { EXPECT_EQ(u"", f->LireString()); }},
        {"chaine é", [](auto f) { f->EcrireString(u"é"); }, "02 00 00 00 C3 A9",
         [](auto f) { EXPECT_EQ(u"é", f->LireString()); }},
        {"Integer -2", [](auto f) { f->EcrireInteger(-2); }, "FE FF FF FF",
         [](auto f) { EXPECT_EQ(-2, f->LireInteger()); }},
        {"Cardinal 4294967294", [](auto f) { f->EcrireCardinal(4294967294u); }, "FE FF FF FF",
         [](auto f) { EXPECT_EQ(4294967294u, f->LireCardinal()); }},
        {"GUID", [](auto f) { f->EcrireGUID(kGuid); },
         "33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF",
         [](auto f) { EXPECT_EQ(kGuid, f->LireGUID()); }},
        {"pas d'objet", [](auto f) { f->EcrireObjet(nullptr, TFSTout::Classe()); },
         "03 00 00 00 4E 49 4C",
         [](auto f) { EXPECT_EQ(nullptr, f->LireObjet(TFSTout::Classe()).Get()); }},
        {"nombres de chaque largeur",
         [](auto f) {
             // The values follow each other without padding: 1 + 1 + 2 + 4 + 8 + 1 + 2 + 4 + 8 =
             // 31 bytes. A Boolean written this way takes one byte, whereas a bool written through
             // type information takes four.
             f->EcrireBoolean(true);
             f->EcrireShortInt(-128);
             f->EcrireSmallInt(-2);
             f->EcrireLongInt(0x01020304);
             f->EcrireInt64(-2);
             f->EcrireByte(0xAB);
             f->EcrireWord(0x1234);
             f->EcrireLongWord(0xA1B2C3D4u);
             f->EcrireUInt64(0x0102030405060708ull);
         },
         "01 80 FE FF 04 03 02 01 FE FF FF FF FF FF FF FF AB 34 12 D4 C3 B2 A1 "
         "08 07 06 05 04 03 02 01",
         [](auto f) {
             EXPECT_TRUE(f->LireBoolean());
             EXPECT_EQ(-128, f->LireShortInt());
             EXPECT_EQ(-2, f->LireSmallInt());
             EXPECT_EQ(0x01020304, f->LireLongInt());
             EXPECT_EQ(-2, f->LireInt64());
             EXPECT_EQ(0xAB, f->LireByte());
             EXPECT_EQ(0x1234, f->LireWord());
             EXPECT_EQ(0xA1B2C3D4u, f->LireLongWord());
             EXPECT_EQ(0x0102030405060708ull, f->LireUInt64());
         }},
        {"flottants, date, caractère",
         [](auto f) {
             // The date is stored as the 8-byte double of its value, 1.5, and the differing flags
             // of the write and the read change nothing here. The character is a 2-byte UTF-16
             // unit, E9 00, and not the UTF-8 text C3 A9.
             f->EcrireSingle(1.0f);
             f->EcrireDouble(-2.0);
             f->EcrireDateTime(TDateTime(1.5), true);
             f->EcrireChar(u'é');
         },
         "00 00 80 3F 00 00 00 00 00 00 00 C0 00 00 00 00 00 00 F8 3F E9 00",
         [](auto f) {
             EXPECT_EQ(1.0f, f->LireSingle());
             EXPECT_EQ(-2.0, f->LireDouble());
             EXPECT_EQ(1.5, f->LireDateTime(false).Valeur);
             EXPECT_EQ(u'é', f->LireChar());
         }},
        {"octets, tampon, éléments",
         [](auto f) {
             f->EcrireOctets({1, 2, 3});
             f->EcrireOctets({});
             // Element marks leave no bytes, and EcrireBuffer writes no count, so the reader must
             // know by itself that 3 bytes follow. EcrireOctets does write a count, even for an
             // empty block.
             f->DebutEcritureElement(u"Element");
             f->EcrireBuffer("abc", 3);
             f->FinEcritureElement();
         },
         "03 00 00 00 01 02 03 00 00 00 00 61 62 63",
         [](auto f) {
             EXPECT_EQ(TBytes({1, 2, 3}), f->LireOctets());
             EXPECT_EQ(TBytes(), f->LireOctets());
             f->DebutLectureElement(u"Element");
             char tampon[3];
             f->LireBuffer(tampon, 3);
             EXPECT_EQ(0, std::memcmp(tampon, "abc", 3));
             f->FinLectureElement();
         }},
        {"tableaux d'entiers, par l'interface et par les informations de type",
         [](auto f) {
             // The direct array operations and the typed ones must produce the same bytes. The
             // reads below cross over: one array written through the interface is read by type,
             // and the typed ones are read through the interface.
             f->EcrireTableauInteger({-1, 2});
             f->EcrireTableauCardinal({});
             f->EcrireTableauCardinal({4294967294u});
             EcrireValeurTypee(f, std::vector<int32_t>{-1, 2});
             EcrireValeurTypee(f, std::vector<uint32_t>{4294967294u});
         },
         "02 00 00 00 FF FF FF FF 02 00 00 00 00 00 00 00 01 00 00 00 FE FF FF FF "
         "02 00 00 00 FF FF FF FF 02 00 00 00 01 00 00 00 FE FF FF FF",
         [](auto f) {
             EXPECT_EQ(std::vector<int32_t>({-1, 2}), f->LireTableauInteger());
             EXPECT_TRUE(f->LireTableauCardinal().empty());
             EXPECT_EQ(std::vector<uint32_t>({4294967294u}),
                       LireValeurTypee<std::vector<uint32_t>>(f));
             EXPECT_EQ(std::vector<int32_t>({-1, 2}), f->LireTableauInteger());
             EXPECT_EQ(std::vector<uint32_t>({4294967294u}), f->LireTableauCardinal());
         }},
        {"ensemble d'une énumération de 10 valeurs",
         [](auto f) {
             // A set is one bit per ordinal with no count before it: d0 is bit 0 of the first
             // byte, 01, and d9 is bit 1 of the second, 02.
             EcrireValeurTypee(f, EnsembleDix{d0, d9});
         },
         "01 02",
         [](auto f) {
             EXPECT_TRUE((EnsembleDix{d0, d9}) == LireValeurTypee<EnsembleDix>(f));
         }},
        {"ensemble sur l'intervalle 3..12",
         [](auto f) {
             // Bits are placed by the value itself and not by its distance from the lower bound: 3
             // is bit 3 of the first byte, 08, and 12 is bit 4 of the second, 10.
             EcrireValeurTypee(f, EnsembleIntervalle{E(3), E(12)});
         },
         "08 10",
         [](auto f) {
             EXPECT_TRUE((EnsembleIntervalle{E(3), E(12)}) ==
                         LireValeurTypee<EnsembleIntervalle>(f));
         }},
        {"énumérations sur 4 octets",
         [](auto f) {
             // The declared widths are 1, 1 and 4 bytes, yet each value takes 4 bytes in the
             // stream.
             EcrireValeurTypee(f, tTrois);
             EcrireValeurTypee(f, true);
             EcrireValeurTypee(f, lB);
         },
         "02 00 00 00 01 00 00 00 01 00 00 00",
         [](auto f) {
             EXPECT_EQ(tTrois, LireValeurTypee<TypeTrois>(f));
             EXPECT_TRUE(LireValeurTypee<bool>(f));
             EXPECT_EQ(lB, LireValeurTypee<TypeLarge>(f));
         }},
        {"énumération et ensemble par nom",
         [](auto f) {
             // By name, an enumeration becomes a text: 5 bytes for "tDeux". A set becomes a count
             // of its elements followed by their names, here 1 and then the 2 bytes of "d1", in
             // place of the bit mask.
             EcrireValeurTypee(f, tDeux, OPTION_VALEUR_PAR_NOM);
             EcrireValeurTypee(f, EnsembleDix{d1}, OPTION_VALEUR_PAR_NOM);
         },
         "05 00 00 00 74 44 65 75 78 01 00 00 00 02 00 00 00 64 31",
         [](auto f) {
             EXPECT_EQ(tDeux, LireValeurTypee<TypeTrois>(f, OPTION_VALEUR_PAR_NOM));
             EXPECT_TRUE((EnsembleDix{d1}) ==
                         LireValeurTypee<EnsembleDix>(f, OPTION_VALEUR_PAR_NOM));
         }},
        {"tableau de 3 Words et tableau vide",
         [](auto f) {
             // Words keep their 2 bytes each inside an array, so three of them take 6 bytes after
             // the count; an empty array is its count alone.
             EcrireValeurTypee(f, std::vector<Word>{1, 2, 0xABCD});
             EcrireValeurTypee(f, std::vector<Word>{});
         },
         "03 00 00 00 01 00 02 00 CD AB 00 00 00 00",
         [](auto f) {
             EXPECT_EQ(std::vector<Word>({1, 2, 0xABCD}), LireValeurTypee<std::vector<Word>>(f));
             EXPECT_TRUE(LireValeurTypee<std::vector<Word>>(f).empty());
         }},
        {"tableaux de chaînes et de Booleans",
         [](auto f) {
             // Each text carries its own length, so the empty one still takes 4 bytes. Booleans
             // inside an array take 4 bytes each, as they do when written singly by type.
             EcrireValeurTypee(f, std::vector<String>{u"a", u""});
             EcrireValeurTypee(f, std::vector<bool>{true, false});
         },
         "02 00 00 00 01 00 00 00 61 00 00 00 00 02 00 00 00 01 00 00 00 00 00 00 00",
         [](auto f) {
             EXPECT_EQ(std::vector<String>({u"a", u""}), LireValeurTypee<std::vector<String>>(f));
             EXPECT_EQ(std::vector<bool>({true, false}), LireValeurTypee<std::vector<bool>>(f));
         }},
        {"tableaux déclarés : énumérations, tableaux de tableaux",
         [](auto f) {
             // Nested arrays each have their own count: the outer 2, then 1 and the Word 7, then 0
             // for the empty one.
             EcrireValeurTypee(f, std::vector<TypeTrois>{tDeux, tTrois});
             EcrireValeurTypee(f, std::vector<std::vector<Word>>{{7}, {}});
         },
         "02 00 00 00 01 00 00 00 02 00 00 00 02 00 00 00 01 00 00 00 07 00 00 00 00 00",
         [](auto f) {
             EXPECT_EQ(std::vector<TypeTrois>({tDeux, tTrois}),
                       LireValeurTypee<std::vector<TypeTrois>>(f));
             EXPECT_EQ(std::vector<std::vector<Word>>({{7}, {}}),
                       LireValeurTypee<std::vector<std::vector<Word>>>(f));
         }},
    };
    for (const TCasOctets& c : cas) {
        SCOPED_TRACE(c.Nom);
        const TBytes octets = Ecrire(c.Ecrire);
        EXPECT_EQ(c.Attendu, EnHex(octets));
        TEssaiBinaire lecture(GetParam(), octets);
        c.Relire(lecture.F());
        // Equal values are not enough: a read that took too few bytes would leave the next value
        // of a real stream misaligned.
        EXPECT_TRUE(lecture.ToutLu());
    }
}

// The text goes straight into the stream's buffer: it must be the encoding's own bytes,
// whether the room was there already or the text had to be measured first.
TEST_P(FormateurBinaire, ChaineEncodeeCommeLEncodage) {
    // One repetition is 1 + 2 + 3 + 4 = 10 bytes in UTF-8 for 5 UTF-16 units, so the text reaches
    // 200000 bytes from 100000 units.
    String longue;
    for (int i = 0; i < 20000; ++i)
        longue += u"aé€\U0001F600";
    // Covers the last 2-byte character, the first and last 3-byte ones and a surrogate pair, then
    // unpaired surrogates: a high one before a letter, a low one alone and a high one at the very
    // end, where no unit follows to complete it.
    const String textes[] = {u"Élève",
                             u"\u07FF\u0800\uFFFF",
                             u"\U0001F600",
                             String(1, Char(0xD800)) + u"x",
                             String(1, Char(0xDC00)),
                             u"fin" + String(1, Char(0xDBFF)),
                             longue};
    for (const String& texte : textes) {
        const TBytes utf8 = TEncoding::UTF8()->GetBytes(texte);
        TBytes attendu = Hex("00 00 00 00");
        const uint32_t n = static_cast<uint32_t>(utf8.size());
        // Copies the count in the machine's own byte order, so the expected bytes match the format
        // only on a little-endian machine.
        std::memcpy(attendu.data(), &n, 4);
        attendu.insert(attendu.end(), utf8.begin(), utf8.end());
        // On a new stream (no room yet), then after room was made.
        EXPECT_EQ(attendu, Ecrire([&](auto f) { f->EcrireString(texte); }));
        // UTF-8 needs at most 3 bytes per UTF-16 unit, so 8 per unit plus 16 leaves ample room for
        // the text and its 4-byte length. Reserving must not show in the content: the bytes have
        // to equal those written without it.
        const TBytes deux = Ecrire([&](auto f) {
            f->ReserverPlace(static_cast<int64_t>(8 * texte.size() + 16));
            f->EcrireString(texte);
        });
        EXPECT_EQ(attendu, deux);
        TEssaiBinaire lecture(GetParam(), attendu);
        // Compared with the decoded bytes and not with the initial text, because an unpaired
        // surrogate has no valid UTF-8 form and need not survive the round trip.
        EXPECT_EQ(TEncoding::UTF8()->GetString(utf8), lecture.F()->LireString());
    }
}

// Reading decodes as the encoding does, invalid sequences included.
TEST_P(FormateurBinaire, ChaineLueCommeLEncodage) {
    // These include sequences cut short, an encoded surrogate (ED A0 80), a value above U+10FFFF
    // (F4 90 80 80), an overlong form (C0 80) and stray continuation bytes. The longer ones place
    // runs of ASCII before or after a multi-byte or broken sequence.
    std::vector<TBytes> sequences = {
        Hex("C3"),
        Hex("C3 41"),
        Hex("ED A0 80"),
        Hex("F4 90 80 80"),
        Hex("C0 80"),
        Hex("F0 9F 98 80"),
        Hex("FF"),
        Hex("80 80"),
        Hex("E2 82"),
        Hex("E2 82 AC"),
        Hex("41 42 43 44 45 46 47 48 49 C3 A9 4A 4B 4C 4D 4E 4F 50 51 52"),
        Hex("41 42 43 44 45 46 47 F0 9F 98"),
        Hex("F8 88 80 80 80 41 42 43 44 45 46 47 48")};
    // And bytes drawn from a fixed sequence, mostly outside ASCII.
    uint32_t graine = 12345;
    // The lengths run from 0 to 40 and start again. The generator has a fixed seed, so a failing
    // sequence comes back identical at each run.
    for (int n = 0; n < 300; ++n) {
        TBytes octets(n % 41);
        for (uint8_t& o : octets) {
            graine = graine * 1103515245u + 12345u;
            const uint8_t tirage = static_cast<uint8_t>(graine >> 16);
            // The top four bits give 0 to 15, so 5 draws in 16 become a capital letter and the
            // others keep the raw byte. This mixes short ASCII runs with mostly invalid sequences.
            o = (graine >> 28) < 5 ? static_cast<uint8_t>(0x41 + tirage % 26) : tirage;
        }
        sequences.push_back(octets);
    }
    for (const TBytes& octets : sequences) {
        SCOPED_TRACE(EnHex(octets));
        TBytes charge(4);
        const uint32_t n = static_cast<uint32_t>(octets.size());
        std::memcpy(charge.data(), &n, 4);
        charge.insert(charge.end(), octets.begin(), octets.end());
        TEssaiBinaire lecture(GetParam(), charge);
        EXPECT_EQ(TEncoding::UTF8()->GetString(octets), lecture.F()->LireString());
    }
}

TEST_P(FormateurBinaire, ChaineDansUnAutreEncodage) {
    // The prefix counts encoded bytes, not characters: this single character gives 2 in UTF-16, as
    // it does in UTF-8, but the bytes that follow are E9 00.
    TEssaiBinaire essai(GetParam(), {}, TEncoding::Unicode());
    essai.F()->EcrireString(u"é");
    EXPECT_EQ("02 00 00 00 E9 00", EnHex(essai.Octets()));
    // The same stream serves both directions, and writing left its position at the end.
    essai.Flux()->SetPosition(0);
    EXPECT_EQ(u"é", essai.F()->LireString());
}

TEST_P(FormateurBinaire, ValeursHorsDeLeurType) {
    // An enumeration of 3 values read as 7.
    {
        TEssaiBinaire lecture(GetParam(), Hex("07 00 00 00 07 00 00 00"));
        // With the tolerant option an unknown value becomes the first one of the enumeration, and
        // its 4 bytes are consumed. The strict read that follows therefore meets the second 7.
        EXPECT_EQ(tUn, LireValeurTypee<TypeTrois>(lecture.F(), OPTION_VALEUR_TOLERER_INCONNUS));
        EXPECT_EQ(kLecture,
                  MessageDe<ERangeError>([&] { LireValeurTypee<TypeTrois>(lecture.F()); }));
    }
    // Bits outside 3..12: below 3 in the first byte, above 12 in the last.
    for (const char* octets : {"09 10", "08 30"}) {
        SCOPED_TRACE(octets);
        // The first pair adds bit 0 to the set {3, 12}, and the second adds bit 13, so each has
        // one element outside the range and two inside it.
        TEssaiBinaire lecture(GetParam(), Hex(octets));
        EXPECT_EQ(kLecture, MessageDe<ERangeError>(
                                [&] { LireValeurTypee<EnsembleIntervalle>(lecture.F()); }));
        // Rewound so that the tolerant read gets the same two bytes, whatever the refused read
        // consumed. It must drop the foreign element and keep 3 and 12.
        lecture.Flux()->SetPosition(0);
        EXPECT_TRUE(
            (EnsembleIntervalle{E(3), E(12)}) ==
            LireValeurTypee<EnsembleIntervalle>(lecture.F(), OPTION_VALEUR_TOLERER_INCONNUS));
    }
    // Writing such values writes nothing.
    TEssaiBinaire ecriture(GetParam());
    const uint8_t sept = 7;
    EXPECT_EQ(kEcriture, MessageDe<ERangeError>([&] {
                  // The value is passed by address with its type information, so a plain byte can
                  // stand in for the 1-byte enumeration and hold a number that none of its names
                  // has.
                  ecriture.F()->GetMethodesParametrees()->EcrireValeur(&sept, 0,
                                                                       TypeInfo<TypeTrois>());
              }));
    // The bits are set directly in the set's bytes. 0x04 in the first byte is element 2, just
    // below the range; 0x20 in the second is element 8 + 5 = 13, just above it.
    EnsembleIntervalle horsPlage;
    horsPlage.Octets()[0] = 0x04; // element 2
    EXPECT_EQ(kEcriture,
              MessageDe<ERangeError>([&] { EcrireValeurTypee(ecriture.F(), horsPlage); }));
    // Cleared so that the second refusal is due to the upper bound alone.
    horsPlage.Octets()[0] = 0;
    horsPlage.Octets()[1] = 0x20; // element 13
    EXPECT_EQ(kEcriture,
              MessageDe<ERangeError>([&] { EcrireValeurTypee(ecriture.F(), horsPlage); }));
    // The range is checked before any output: one byte written by any of the refused calls would
    // show here.
    EXPECT_TRUE(ecriture.Octets().empty());
}

TEST_P(FormateurBinaire, TableauxSansOperationsConnues) {
    // A type description with only a kind and a name: it gives neither an element type nor the
    // operations needed to size and reach the elements.
    plateforme::TInfosType orphelin;
    orphelin.Kind = tkDynArray;
    orphelin.Nom = u"TTableauOrphelin";
    std::vector<Word> mots{1};
    // The stream holds a well-formed array of one Word, so the refused read cannot be blamed on
    // its data.
    TEssaiBinaire essai(GetParam(), Hex("01 00 00 00 01 00"));
    const String sansInfos =
        u"Les éléments d'un tableau de type TTableauOrphelin n'ont pas d'informations de type à "
        u"l'exécution";
    EXPECT_EQ(sansInfos, MessageDe<Exception>([&] {
                  essai.F()->GetMethodesParametrees()->EcrireValeur(&mots, 0, &orphelin);
              }));
    EXPECT_EQ(sansInfos, MessageDe<Exception>([&] {
                  essai.F()->GetMethodesParametrees()->LireValeur(&mots, 0, &orphelin);
              }));
    // Neither call moved the stream: the type is checked before the count is read or written.
    EXPECT_EQ(0, essai.Position());
    // Arrays of any described element type carry their operations in their type
    // information: an array of enumerations needs no declaration.
    TEssaiBinaire ecriture(GetParam());
    EcrireValeurTypee(ecriture.F(), std::vector<TypeDix>{d1, d9});
    EXPECT_EQ(Hex("02 00 00 00 01 00 00 00 09 00 00 00"), ecriture.Octets());
}

// Lengths the format cannot carry are refused before anything is written.
TEST_P(FormateurBinaire, TropGrandPourLeFormat) {
    TEssaiBinaire essai(GetParam());
    TFluxGeant geant;
    EXPECT_EQ(u"Les éléments de plus de 4 Go ne sont pas gérés.",
              MessageDe<Exception>([&] { essai.F()->EcrireFlux(&geant); }));
    // An array that says it has 2^31 elements.
    static constexpr TOperationsTableauDynamique kGeant{
        sizeof(Word), [](const void*) -> size_t { return size_t{1} << 31; }, [](void*, size_t) {},
        [](void*) -> void* { return nullptr; }};
    // The size comes from a function that simply answers 2^31, so no such array has to exist. That
    // is one more than 2147483647, the largest signed 4-byte number. The description is otherwise
    // complete, with an element type and operations, so the refusal can only concern the size.
    static const plateforme::TInfosType tableau = [] {
        plateforme::TInfosType t;
        t.Kind = tkDynArray;
        t.Nom = u"TTableauGeant";
        t.TypeBase = TypeInfo<Word>();
        t.OperationsTableau = &kGeant;
        return t;
    }();
    // Only its address is used: the operations above ignore the pointer they receive.
    int rien = 0;
    EXPECT_EQ(u"Les éléments de plus de 2 Go ne sont pas gérés.", MessageDe<Exception>([&] {
                  essai.F()->GetMethodesParametrees()->EcrireValeur(&rien, 0, &tableau);
              }));
    EXPECT_TRUE(essai.Octets().empty());
}

// A large array goes as one block, whichever path writes it, after what the stream holds
// already; the bytes are the count and each value's own little-endian bytes.
TEST_P(FormateurBinaire, GrandTableauEnUnBloc) {
    // 300000 values of 4 bytes make 1200000 bytes of content for each array. The multiplication
    // below spreads the values over the 32-bit range, so a byte out of order is noticed.
    std::vector<int32_t> entiers(300000);
    for (size_t i = 0; i < entiers.size(); ++i)
        entiers[i] = static_cast<int32_t>(i * 2654435761u);
    // The same bits seen as unsigned numbers, so both arrays have identical bytes and the expected
    // block is simply built twice.
    const std::vector<uint32_t> cardinaux(entiers.begin(), entiers.end());
    // One byte comes first, so the array starts at an odd offset and is added to a stream that is
    // not empty.
    TBytes attendu = Hex("2A");
    for (int fois = 0; fois < 2; ++fois) {
        // The count and the values are split by shifts, which gives little-endian bytes whatever
        // the byte order of the machine.
        for (int k = 0; k < 4; ++k)
            attendu.push_back(static_cast<uint8_t>(entiers.size() >> (8 * k)));
        for (const int32_t v : entiers)
            for (int k = 0; k < 4; ++k)
                attendu.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
    }
    const TBytes parInterface = Ecrire([&](auto f) {
        f->EcrireByte(0x2A);
        f->EcrireTableauInteger(entiers);
        f->EcrireTableauCardinal(cardinaux);
    });
    const TBytes parTypes = Ecrire([&](auto f) {
        f->EcrireByte(0x2A);
        EcrireValeurTypee(f, entiers);
        EcrireValeurTypee(f, cardinaux);
    });
    EXPECT_TRUE(attendu == parInterface);
    EXPECT_TRUE(attendu == parTypes);

    TEssaiBinaire lecture(GetParam(), attendu);
    EXPECT_EQ(0x2A, lecture.F()->LireByte());
    EXPECT_TRUE(entiers == lecture.F()->LireTableauInteger());
    EXPECT_TRUE(cardinaux == LireValeurTypee<std::vector<uint32_t>>(lecture.F()));
    EXPECT_TRUE(lecture.ToutLu());
    // Read by type information into an array that holds values already: resized, not
    // appended to.
    lecture.Flux()->SetPosition(1);
    // Reading starts again at 1, just past the leading byte. The 7 old values must be gone,
    // leaving exactly the 300000 read.
    std::vector<int32_t> existant(7, -1);
    lecture.F()->GetMethodesParametrees()->LireValeur(&existant, 0,
                                                      TypeInfo<std::vector<int32_t>>());
    EXPECT_TRUE(entiers == existant);
    // Reads on from where the typed read stopped, so it also shows that the first array was
    // consumed to its last byte and no further.
    EXPECT_TRUE(cardinaux == lecture.F()->LireTableauCardinal());
}

TEST_P(FormateurBinaire, LectureTronquee) {
    // Every case is short by exactly one byte. Where there is a count, the count itself is
    // complete and the content is what runs out. Each must end in the same read error, never in a
    // partial value.
    const struct {
        const char* Nom;
        const char* Octets;
        std::function<void(IBinaryFormatter*)> Lire;
    } cas[] = {
        {"Integer sur 3 octets", "01 02 03", [](auto f) { f->LireInteger(); }},
        {"Int64 sur 7 octets", "01 02 03 04 05 06 07", [](auto f) { f->LireInt64(); }},
        {"Word sur 1 octet", "01", [](auto f) { f->LireWord(); }},
        {"GUID sur 15 octets", "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E",
         [](auto f) { f->LireGUID(); }},
        {"texte de 5 octets sur 4", "05 00 00 00 61 62 63 64", [](auto f) { f->LireString(); }},
        {"octets de 2 sur 1", "02 00 00 00 61", [](auto f) { f->LireOctets(); }},
        {"2 Integers sur 7 octets", "02 00 00 00 01 00 00 00 02 00 00",
         [](auto f) { f->LireTableauInteger(); }},
        {"1 Cardinal sur 3 octets", "01 00 00 00 01 00 00",
         [](auto f) { f->LireTableauCardinal(); }},
        {"2 int32 par type sur 7 octets", "02 00 00 00 01 00 00 00 02 00 00",
         [](auto f) { LireValeurTypee<std::vector<int32_t>>(f); }},
        {"tampon de 4 sur 3", "61 62 63",
         [](auto f) {
             char tampon[4];
             f->LireBuffer(tampon, 4);
         }},
        {"rien", "", [](auto f) { f->LireBoolean(); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        TEssaiBinaire lecture(GetParam(), Hex(c.Octets));
        EXPECT_EQ(kLecture, MessageDe<EReadError>([&] { c.Lire(lecture.F()); }));
    }
}

// Only a stream of its own may refuse bytes: a memory stream takes them all.
TEST(FormateurBinaireFluxGeneral, EcritureRefuseeParLeFlux) {
    TEssaiBinaire essai(GenreFlux::General);
    // The cast is valid because the General kind creates a TFluxGeneral. With 6 bytes allowed, the
    // first Integer fits and the second finds room for only 2 of its 4 bytes.
    static_cast<TFluxGeneral*>(essai.Flux())->Limite = 6;
    essai.F()->EcrireInteger(1);
    EXPECT_EQ(kEcriture, MessageDe<EWriteError>([&] { essai.F()->EcrireInteger(2); }));
    EXPECT_EQ(kEcriture, MessageDe<EWriteError>([&] { essai.F()->EcrireString(u"abc"); }));
    EXPECT_EQ(kEcriture, MessageDe<EWriteError>([&] {
                  essai.F()->EcrireTableauInteger({1, 2, 3});
              }));
    // Only the first 4 bytes are fixed. What a refused write leaves after them is not, so the size
    // is checked as a minimum before the prefix is taken.
    const TBytes octets = essai.Octets();
    ASSERT_LE(4u, octets.size());
    EXPECT_EQ(Hex("01 00 00 00"), TBytes(octets.begin(), octets.begin() + 4));
}

// Consumes the 4 bytes only if they hold the expected number. A different number, a truncated one
// and an empty stream all give false without an exception and leave the position where it was.
TEST_P(FormateurBinaire, LireSiEntier) {
    const struct {
        const char* Octets;
        bool Lu;
        int64_t Position;
    } cas[] = {
        {"06 00 00 00", false, 0},
        {"05 00 00 00", true, 4},
        {"05 00 00", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Octets);
        TEssaiBinaire lecture(GetParam(), Hex(c.Octets));
        EXPECT_EQ(c.Lu, lecture.F()->LireSiEntier(5));
        EXPECT_EQ(c.Position, lecture.Position());
    }
    // The same rule away from the start: the match moves from 4 to 8, and the next try, at the end
    // of the stream, must stay at 8.
    TEssaiBinaire lecture(GetParam(), Hex("00 00 00 00 05 00 00 00"));
    lecture.Flux()->SetPosition(4);
    EXPECT_TRUE(lecture.F()->LireSiEntier(5));
    EXPECT_FALSE(lecture.F()->LireSiEntier(5));
    EXPECT_EQ(8, lecture.Position());
}

// Length and content must both agree. The text é is 2 bytes, so a count of 1 fails even though
// both bytes follow, and a count of 2 with one byte present fails without an exception. An empty
// text still needs its zero count: it matches 00 00 00 00 but not an empty stream.
TEST_P(FormateurBinaire, LireSiChaineEtLireSiOctets) {
    const struct {
        const char* Octets;
        String Chaine;
        bool Lu;
        int64_t Position;
    } cas[] = {
        {"02 00 00 00 C3 A9", u"é", true, 6},
        {"02 00 00 00 C3 A9", u"e", false, 0},
        {"02 00 00 00 C3 A8", u"é", false, 0},
        {"02 00 00 00 C3", u"é", false, 0},
        {"01 00 00 00 C3 A9", u"é", false, 0},
        {"00 00 00 00 01", u"", true, 4},
        {"", u"", false, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Octets);
        TEssaiBinaire lecture(GetParam(), Hex(c.Octets));
        EXPECT_EQ(c.Lu, lecture.F()->LireSiChaine(c.Chaine));
        EXPECT_EQ(c.Position, lecture.Position());
        lecture.Flux()->SetPosition(0);
        // A text is stored as a count and its encoded bytes, so the byte version must give the
        // same answer and the same position on the same data.
        EXPECT_EQ(c.Lu, lecture.F()->LireSiOctets(TEncoding::UTF8()->GetBytes(c.Chaine)));
        EXPECT_EQ(c.Position, lecture.Position());
    }
}

TEST_P(FormateurBinaire, FluxVide) {
    // The formatter does not own the streams it copies from or to, so they need an owner here, one
    // that calls Free.
    std::unique_ptr<TMemoryStream, void (*)(TMemoryStream*)> source(
        essais::CreerFlux(GetParam()), [](TMemoryStream* f) { f->Free(); });
    const TBytes octets = Ecrire([&](auto f) { f->EcrireFlux(source.get()); });
    EXPECT_EQ("00 00 00 00", EnHex(octets));

    TEssaiBinaire lecture(GetParam(), Hex("00 00 00 00 07"));
    std::unique_ptr<TMemoryStream, void (*)(TMemoryStream*)> cible(
        essais::CreerFlux(GetParam()), [](TMemoryStream* f) { f->Free(); });
    lecture.F()->LireFlux(cible.get());
    EXPECT_EQ(0, cible->Size());
    // Only the zero count is consumed; the byte after it belongs to the next read.
    EXPECT_EQ(4, lecture.Position());
}

TEST_P(FormateurBinaire, FluxEntierParBlocs) {
    // More than two blocks of copy, from a source left at its end.
    TBytes contenu(2 * 1048576 + 1000);
    // i * 7 alone repeats every 256 bytes, which would make the two blocks of 1048576 bytes
    // identical. Adding i / 1000 makes them differ, so a block copied twice or in the wrong order
    // is detected.
    for (size_t i = 0; i < contenu.size(); ++i)
        contenu[i] = static_cast<uint8_t>(i * 7 + i / 1000);
    std::unique_ptr<TMemoryStream, void (*)(TMemoryStream*)> source(
        essais::CreerFlux(GetParam(), contenu), [](TMemoryStream* f) { f->Free(); });
    // The whole content is expected below, so EcrireFlux must copy from the start of the source
    // and not from its current position.
    source->Seek(0, soEnd);
    const TBytes octets = Ecrire([&](auto f) {
        f->EcrireFlux(source.get());
        f->EcrireByte(0xEE);
    });
    ASSERT_EQ(4 + contenu.size() + 1, octets.size());
    // The length is 2 * 1048576 + 1000 = 2098152, or 0x2003E8, with its low byte first.
    EXPECT_EQ(Hex("E8 03 20 00"), TBytes(octets.begin(), octets.begin() + 4));
    EXPECT_TRUE(std::equal(contenu.begin(), contenu.end(), octets.begin() + 4));

    // Read into a target at its position.
    TEssaiBinaire lecture(GetParam(), octets);
    std::unique_ptr<TMemoryStream, void (*)(TMemoryStream*)> cible(
        essais::CreerFlux(GetParam(), Hex("AA BB")), [](TMemoryStream* f) { f->Free(); });
    // Writing starts at the second byte: AA is kept, BB is overwritten, and the final size is 1
    // plus the content.
    cible->SetPosition(1);
    lecture.F()->LireFlux(cible.get());
    // The marker written after the stream must come next, which shows that LireFlux consumed its
    // announced length and nothing more.
    EXPECT_EQ(0xEE, lecture.F()->LireByte());
    const TBytes lu = essais::OctetsDe(cible.get());
    ASSERT_EQ(1 + contenu.size(), lu.size());
    EXPECT_EQ(0xAA, lu[0]);
    EXPECT_TRUE(std::equal(contenu.begin(), contenu.end(), lu.begin() + 1));
}

// The count announces 5 bytes and 2 are there. The shortage must be found before any copying: the
// target stays empty and does not receive the 2 available bytes.
TEST_P(FormateurBinaire, FluxTronqueLaisseLaCibleIntacte) {
    TEssaiBinaire lecture(GetParam(), Hex("05 00 00 00 61 62"));
    std::unique_ptr<TMemoryStream, void (*)(TMemoryStream*)> cible(
        essais::CreerFlux(GetParam()), [](TMemoryStream* f) { f->Free(); });
    EXPECT_EQ(kLecture, MessageDe<EReadError>([&] { lecture.F()->LireFlux(cible.get()); }));
    EXPECT_EQ(0, cible->Size());
}

TEST_P(FormateurBinaire, ObjetAllerRetour) {
    TObjetEssaiBinaire* objet = Creer<TObjetEssaiBinaire>(false);
    objet->FNumero = -7;
    objet->FNom = u"Léa";
    objet->FMots = {1, 0xFFFF};
    objet->FGuid = kGuid;
    const TBytes octets = Ecrire([&](auto f) { f->EcrireInstance(objet, TFSTout::Classe()); });
    objet->Free();

    // The meta name in capitals, then the fields as the object writes them.
    const TBytes nom = TEncoding::UTF8()->GetBytes(u"TOBJETESSAIBINAIRE");
    // 0x12 is 18, the length of the class name in bytes.
    TBytes attendu = Hex("12 00 00 00");
    attendu.insert(attendu.end(), nom.begin(), nom.end());
    // In order: -7, the 4 bytes of "Léa" after their count, two Words after theirs, and the GUID.
    // No separator or field name stands between them.
    const TBytes champs = Hex("F9 FF FF FF 04 00 00 00 4C C3 A9 61 02 00 00 00 01 00 FF FF "
                              "33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF");
    attendu.insert(attendu.end(), champs.begin(), champs.end());
    EXPECT_EQ(EnHex(attendu), EnHex(octets));

    {
        TEssaiBinaire lecture(GetParam(), octets);
        // Gives a plain object pointer, which has to be freed by hand once checked. LireObjet,
        // used further down on the same bytes, returns a reference that takes care of it.
        TObject* lu = lecture.F()->LireInstance(TFSTout::Classe());
        ASSERT_NE(nullptr, lu);
        // The class was found from the name in the stream alone. The check must pass before the
        // static_cast that follows.
        ASSERT_EQ(TObjetEssaiBinaire::ClassInfo(), lu->ClassType());
        auto* copie = static_cast<TObjetEssaiBinaire*>(lu);
        EXPECT_EQ(-7, copie->FNumero);
        EXPECT_EQ(u"Léa", copie->FNom);
        EXPECT_EQ(std::vector<Word>({1, 0xFFFF}), copie->FMots);
        EXPECT_EQ(kGuid, copie->FGuid);
        EXPECT_TRUE(lecture.ToutLu());
        lu->Free();
    }
    TEssaiBinaire lecture(GetParam(), octets);
    const Ref<IInterface> lu = lecture.F()->LireObjet(TFSTout::Classe());
    auto* copie = dynamic_cast<TObjetEssaiBinaire*>(lu.Get());
    ASSERT_NE(nullptr, copie);
    EXPECT_EQ(u"Léa", copie->FNom);
    EXPECT_TRUE(lecture.ToutLu());
}

TEST(FormateurBinaireFluxPrive, SansFluxDonne) {
    // With no stream given, the formatter makes one of its own, a TBytesStream reachable through
    // GetFlux.
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), nullptr, false);
    formateur->EcrireWord(0x0102);
    auto* flux = dynamic_cast<TBytesStream*>(formateur->GetFlux());
    ASSERT_NE(nullptr, flux);
    EXPECT_EQ(Hex("02 01"), flux->Bytes());
    // Starting from the base interface, the query must still find the binary one, so code that
    // holds only an IFormatter can detect this kind of formatter.
    EXPECT_TRUE(Supports<IBinaryFormatter>(static_cast<IFormatter*>(formateur)));
    formateur->Free();
}

} // namespace
