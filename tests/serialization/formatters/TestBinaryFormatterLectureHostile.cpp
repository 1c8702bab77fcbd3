// Payloads that come from another process: lengths and counts that do not fit what is
// left, negative ones, meta names of classes that must not be made. Each read ends in an
// exception, sizes nothing by an unchecked count and leaves no object behind.

#include "serialization/formatters/BinaryFormatter.h"

#include "foundation/objects/ListeMetaInfo.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/TypesBase.h"
#include "serialization/formats/ObjetSerialisable.h"
#include "tests/serialization/formatters/OutilsBinaire.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using essais::GenreFlux;
using essais::Hex;
using essais::kLecture;
using essais::MessageDe;
using essais::TEssaiBinaire;

namespace {

// The values run from 0 to 3, so a set of them needs four bits and fits in one byte.
enum TypeQuatre : uint8_t { qA, qB, qC, qD };

// Raised and lowered by the constructor and destructor of TObjetEssaiHostile alone. Tests expect
// it back at 0, so an object left behind by one test also upsets the counts of those that follow
// in the same process.
int gObjetsVivants = 0;

// Two fields are read one after the other, so a payload can break off between them, when the
// object already exists.
class TObjetEssaiHostile : public TObjetSerialisable {
    KT_CLASSE(TObjetEssaiHostile, TObjetSerialisable)
public:
    explicit TObjetEssaiHostile(bool ALibererAZero) : TObjetSerialisable(ALibererAZero) {
        ++gObjetsVivants;
    }
    ~TObjetEssaiHostile() override { --gObjetsVivants; }

    int32_t FNumero = 0;
    String FNom;

    // The order of the two reads is the layout of the payloads below: 05 00 00 00 00 00 00 00
    // gives 5 for the number, then a text of length 0.
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation) override {
        FNumero = AFormateur->LireInteger();
        FNom = AFormateur->LireString();
    }
};

// Holds an object of its own class, as a result holds its sub-results.
class TNoeudEssai : public TObjetSerialisable {
    KT_CLASSE(TNoeudEssai, TObjetSerialisable)
public:
    explicit TNoeudEssai(bool ALibererAZero) : TObjetSerialisable(ALibererAZero) {}
    Ref<IInterface> FEnfant;
    // LireObjet comes back here for a child of the same class, so each nested name in the payload
    // costs another round of calls on the stack.
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override {
        FEnfant = AFormateur->LireObjet(AFormat);
    }
};

} // namespace

KT_INFOS_ENUMERATION(TypeQuatre, qA, qB, qC, qD)
KT_DEFINIR_OBJET_SERIALISABLE(TObjetEssaiHostile, TObjetSerialisable)
KT_DEFINIR_OBJET_SERIALISABLE(TNoeudEssai, TObjetSerialisable)

namespace {

using LectureHostile = testing::TestWithParam<GenreFlux>;

// Runs each TEST_P of the suite twice, once per kind of stream, so both must give the same results
// and the same messages.
INSTANTIATE_TEST_SUITE_P(Flux, LectureHostile,
                         testing::Values(GenreFlux::Memoire, GenreFlux::General),
                         [](const auto& AInfo) {
                             return AInfo.param == GenreFlux::Memoire ? "Memoire" : "General";
                         });

TBytes Concatener(std::initializer_list<TBytes> AParties) {
    TBytes octets;
    for (const TBytes& p : AParties)
        octets.insert(octets.end(), p.begin(), p.end());
    return octets;
}

// Builds a name as the formatter reads it: a four-byte length, low byte first, then the characters
// without a final zero. "NIL" becomes 03 00 00 00 4E 49 4C.
TBytes NomMeta(const char* ANom) {
    TBytes octets = Hex("00 00 00 00");
    // Only the low byte of the length is filled in, so the name must not exceed 255 bytes.
    octets[0] = static_cast<uint8_t>(std::string(ANom).size());
    octets.insert(octets.end(), ANom, ANom + std::string(ANom).size());
    return octets;
}

// Nom identifies the case when an expectation fails; Lire makes one read on a formatter placed at
// the start of Octets and drops the result.
struct TCasLecture {
    const char* Nom;
    TBytes Octets;
    std::function<void(IBinaryFormatter*)> Lire;
};

// Read with ASan's allocator, a count trusted before it is checked would ask for
// gigabytes here and abort the process; it must end in a read error instead.
TEST_P(LectureHostile, NombresTropGrandsOuNegatifs) {
    // Counts are stored low byte first: FF FF FF 7F is 2^31 - 1 and 00 00 00 40 is 2^30. The
    // latter is a trap for 32-bit arithmetic: at 4 bytes or more per text, 2^30 * 4 is 2^32, which
    // wraps to 0 and would seem to fit in the 100 bytes left.
    const TCasLecture cas[] = {
        {"texte de 2 Go", Hex("FF FF FF 7F 61 62 63 64"), [](auto f) { f->LireString(); }},
        {"octets de 2 Go", Hex("FF FF FF 7F 00"), [](auto f) { f->LireOctets(); }},
        {"2^31 - 1 Words", Hex("FF FF FF 7F 01 00 02 00"),
         [](auto f) { LireValeurTypee<std::vector<Word>>(f); }},
        {"2^30 textes sur 100 octets", Concatener({Hex("00 00 00 40"), TBytes(100)}),
         [](auto f) { LireValeurTypee<std::vector<String>>(f); }},
        // Elements that take no byte still count for one.
        {"2^31 - 1 Extended", Hex("FF FF FF 7F"),
         [](auto f) { LireValeurTypee<std::vector<long double>>(f); }},
        {"2^31 - 1 Integers", Hex("FF FF FF 7F 01 00 00 00"),
         [](auto f) { f->LireTableauInteger(); }},
        {"flux de 4 Go", Hex("FF FF FF FF 00 00 00 00"),
         [](auto f) {
             TBytesStream cible;
             f->LireFlux(&cible);
         }},
        {"nom de méta-information de 2 Go", Hex("FF FF FF 7F 41"),
         [](auto f) { f->LireObjet(TFSTout::Classe()); }},
        {"texte de longueur -1", Hex("FF FF FF FF 61"), [](auto f) { f->LireString(); }},
        {"octets de longueur -2", Hex("FE FF FF FF 61"), [](auto f) { f->LireOctets(); }},
        {"tableau de -1 Words", Hex("FF FF FF FF 01 00"),
         [](auto f) { LireValeurTypee<std::vector<Word>>(f); }},
        {"tableau de -1 Cardinals", Hex("FF FF FF FF"), [](auto f) { f->LireTableauCardinal(); }},
        {"tampon de -1 octets", Hex("61 62"),
         [](auto f) {
             // Here the count comes from the caller, not from the payload. The stream holds two
             // bytes and the buffer has room for them, so the negative count is the sole reason to
             // refuse.
             char tampon[2];
             f->LireBuffer(tampon, -1);
         }},
    };
    for (const TCasLecture& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A new stream for each case, so that the position left by a failed read has no effect on
        // the next one.
        TEssaiBinaire lecture(GetParam(), c.Octets);
        // Oversized and negative counts must give the same message.
        EXPECT_EQ(kLecture, MessageDe<EReadError>([&] { c.Lire(lecture.F()); }));
    }
}

// The check is exact: n elements of m bytes at least fit in n * m bytes, not one fewer.
TEST_P(LectureHostile, NombreJusteALaLimite) {
    {
        // An empty text still takes its 4-byte length, so three texts need 3 * 4 = 12 bytes; the
        // twelve zeros read as three empty texts.
        TEssaiBinaire lecture(GetParam(), Concatener({Hex("03 00 00 00"), TBytes(12)}));
        EXPECT_EQ(std::vector<String>(3), LireValeurTypee<std::vector<String>>(lecture.F()));
    }
    {
        // Four texts need 16 bytes at least and 15 are left.
        TEssaiBinaire lecture(GetParam(), Concatener({Hex("04 00 00 00"), TBytes(15)}));
        EXPECT_EQ(kLecture, MessageDe<EReadError>(
                                [&] { LireValeurTypee<std::vector<String>>(lecture.F()); }));
    }
    {
        // Two Words need 4 bytes and 3 are left, although the first one could be read whole.
        TEssaiBinaire lecture(GetParam(), Hex("02 00 00 00 01 00 02"));
        EXPECT_EQ(kLecture,
                  MessageDe<EReadError>([&] { LireValeurTypee<std::vector<Word>>(lecture.F()); }));
    }
    {
        TEssaiBinaire lecture(GetParam(), Concatener({Hex("03 00 00 00"), TBytes(12)}));
        EXPECT_EQ(std::vector<int32_t>(3), lecture.F()->LireTableauInteger());
    }
    {
        TEssaiBinaire lecture(GetParam(), Concatener({Hex("03 00 00 00"), TBytes(11)}));
        EXPECT_EQ(kLecture, MessageDe<EReadError>([&] { lecture.F()->LireTableauCardinal(); }));
        // Refused on its count: nothing of the elements was taken.
        EXPECT_EQ(4, lecture.Position());
    }
    {
        // Sets of a 4-value enumeration take one byte each.
        TEssaiBinaire lecture(GetParam(), Hex("02 00 00 00 01 0F"));
        // One bit per value, from the lowest: 01 is qA alone, 0F is all four.
        const auto ensembles = LireValeurTypee<std::vector<Ensemble<TypeQuatre>>>(lecture.F());
        // A fatal check, because the next lines index both elements.
        ASSERT_EQ(2u, ensembles.size());
        EXPECT_TRUE((Ensemble<TypeQuatre>{qA}) == ensembles[0]);
        EXPECT_TRUE((Ensemble<TypeQuatre>{qA, qB, qC, qD}) == ensembles[1]);
    }
}

TEST_P(LectureHostile, NomsDeMetaInformationRefuses) {
    // Known to the registry, but neither is a serialisable class.
    TSingletonMetaInfo::GetMetaInfoClasse(TMemoryStream::ClassInfo());
    // The expected message shows which step refuses: an unknown name fails at the lookup, a known
    // one when an instance is asked for.
    const struct {
        const char* Nom;
        String Message;
    } cas[] = {
        {"TCLASSEINCONNUE",
         u"Les méta-informations de nom \"TCLASSEINCONNUE\" sont incomplètes ou manquantes."},
        {"TMEMORYSTREAM", u"Pas d'instanciateur pour les méta-informations de nom TMEMORYSTREAM"},
        {"IFSTout", u"Pas d'instanciateur pour les méta-informations de nom IFSTout"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Four bytes follow the name, so the refusal can't be put down to a payload that stops
        // there.
        TEssaiBinaire lecture(GetParam(), Concatener({NomMeta(c.Nom), Hex("01 00 00 00")}));
        EXPECT_EQ(c.Message,
                  MessageDe<Exception>([&] { lecture.F()->LireObjet(TFSTout::Classe()); }));
        // LireInstance must meet the same name; without the rewind it would start from where
        // LireObjet stopped.
        lecture.Flux()->SetPosition(0);
        EXPECT_EQ(c.Message,
                  MessageDe<Exception>([&] { lecture.F()->LireInstance(TFSTout::Classe()); }));
    }
    // LireClasse wants a class and nothing after its name, so the payload is the name alone;
    // IFSTout is found but is refused for its kind.
    TEssaiBinaire lecture(GetParam(), NomMeta("IFSTout"));
    EXPECT_EQ(u"Le type IFSTout n'est pas une classe",
              MessageDe<Exception>([&] { lecture.F()->LireClasse(); }));
}

TEST_P(LectureHostile, ObjetTronqueNeLaissePasDObjet) {
    // Without this declaration the name itself would be refused, no object would be made, and a
    // count of 0 would prove nothing.
    TObjetSerialisable::DeclarerMetaInfoClasse(TObjetEssaiHostile::ClassInfo());
    const TBytes nom = NomMeta("TOBJETESSAIHOSTILE");
    // The text's length is cut short.
    const TBytes octets = Concatener({nom, Hex("01 00 00 00 01 00")});
    {
        // The number reads as 1, then LireString finds two of the four bytes of its length. The
        // exception leaves Deserialiser with the object already built, so a count of 0 means that
        // it was destroyed on the way out.
        TEssaiBinaire lecture(GetParam(), octets);
        EXPECT_EQ(kLecture,
                  MessageDe<EReadError>([&] { lecture.F()->LireInstance(TFSTout::Classe()); }));
        EXPECT_EQ(0, gObjetsVivants);
    }
    {
        // The same cut through LireObjet, which hands back an interface reference where
        // LireInstance gives a bare pointer.
        TEssaiBinaire lecture(GetParam(), octets);
        EXPECT_EQ(kLecture,
                  MessageDe<EReadError>([&] { lecture.F()->LireObjet(TFSTout::Classe()); }));
        EXPECT_EQ(0, gObjetsVivants);
    }
    // The same object whole is read.
    TEssaiBinaire lecture(GetParam(), Concatener({nom, Hex("01 00 00 00 01 00 00 00 41")}));
    TObject* objet = lecture.F()->LireInstance(TFSTout::Classe());
    ASSERT_NE(nullptr, objet);
    EXPECT_EQ(u"A", static_cast<TObjetEssaiHostile*>(objet)->FNom);
    // The caller owns what LireInstance returns and must free it; the count then falls from 1 to
    // 0.
    objet->Free();
    EXPECT_EQ(0, gObjetsVivants);
}

} // namespace

TEST_P(LectureHostile, ClasseNonAttendueNonCreee) {
    TObjetSerialisable::DeclarerMetaInfoClasse(TObjetEssaiHostile::ClassInfo());
    TObjetSerialisable::DeclarerMetaInfoClasse(TNoeudEssai::ClassInfo());
    // A complete object, number 5 and empty text, so the error expected below comes from the class
    // asked for and not from missing bytes.
    const TBytes octets =
        Concatener({NomMeta("TOBJETESSAIHOSTILE"), Hex("05 00 00 00 00 00 00 00")});
    {
        TEssaiBinaire lecture(GetParam(), octets);
        EXPECT_EQ(kLecture, MessageDe<EReadError>([&] {
                      lecture.F()->LireObjetDeClasse(TFSTout::Classe(), TNoeudEssai::ClassInfo());
                  }));
        EXPECT_EQ(0, gObjetsVivants);
    }
    // A base of the named class is accepted as the expected class, and the object made is still of
    // the named one.
    TEssaiBinaire lecture(GetParam(), octets);
    // Holds the object so that it is destroyed if the fatal check below leaves the test early.
    std::unique_ptr<TObject> objet(
        lecture.F()->LireInstanceDeClasse(TFSTout::Classe(), TObjetSerialisable::ClassInfo()));
    ASSERT_NE(nullptr, dynamic_cast<TObjetEssaiHostile*>(objet.get()));
    EXPECT_EQ(5, static_cast<TObjetEssaiHostile*>(objet.get())->FNumero);
    // Ownership is given up before Free, otherwise the pointer would destroy the object a second
    // time at the end of the scope.
    objet.release()->Free();
}

// Objects nested without end (a dozen bytes a level) end in a read error, not in the
// exhaustion of the stack.
TEST_P(LectureHostile, ImbricationSansFin) {
    TObjetSerialisable::DeclarerMetaInfoClasse(TNoeudEssai::ClassInfo());
    std::vector<TBytes> parties;
    // Each level is a bare name of 4 + 11 = 15 bytes, 75,000 in all, and nothing closes the chain.
    for (int i = 0; i < 5000; ++i)
        parties.push_back(NomMeta("TNOEUDESSAI"));
    TBytes octets;
    for (const TBytes& p : parties)
        octets.insert(octets.end(), p.begin(), p.end());
    TEssaiBinaire lecture(GetParam(), octets);
    EXPECT_EQ(kLecture, MessageDe<EReadError>([&] { lecture.F()->LireObjet(TFSTout::Classe()); }));

    // Within the limit, it reads.
    TBytes permis;
    // The "NIL" that ends the chain is one level more.
    for (int i = 0; i < TCustomFormateur::ProfondeurObjetsMax - 1; ++i) {
        const TBytes nom = NomMeta("TNOEUDESSAI");
        permis.insert(permis.end(), nom.begin(), nom.end());
    }
    const TBytes nil = NomMeta("NIL");
    permis.insert(permis.end(), nil.begin(), nil.end());
    TEssaiBinaire correcte(GetParam(), permis);
    EXPECT_TRUE(correcte.F()->LireObjet(TFSTout::Classe()));
    // Every byte was used, so the descent went down to the final "NIL" and didn't stop at an
    // earlier level.
    EXPECT_TRUE(correcte.ToutLu());
}
