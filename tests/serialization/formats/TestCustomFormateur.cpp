#include "serialization/formats/CustomFormateur.h"

#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/Flux.h"
#include "tests/serialization/formats/EssaisFormateurs.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>

using essais::MessageDe;
using essais::PObjet;

// The ordinals 0, 1 and 2 matter below: they are the bit positions in a set of these values, and
// the subrange is given by ordinals.
enum TEssaiCouleur : uint8_t { ecRouge, ecVert, ecBleu };
KT_INFOS_ENUMERATION(TEssaiCouleur, ecRouge, ecVert, ecBleu)

// An enumeration stored on two bytes.
enum TEssaiLarge : uint16_t { elUn, elDeux };
KT_INFOS_ENUMERATION(TEssaiLarge, elUn, elDeux)

// Subranges: of the enumeration, and of integers (a set whose bits start at 8).
enum class TEssaiVertBleu : uint8_t {};
// The bounds are ordinals of the base enumeration: 1 is ecVert and 2 is ecBleu, which leaves
// ecRouge (0) outside.
KT_INFOS_INTERVALLE(TEssaiVertBleu, TEssaiCouleur, 1, 2)
enum class TEssaiHuitDouze : uint8_t {};
KT_INFOS_INTERVALLE(TEssaiHuitDouze, uint8_t, 8, 12)

using TEssaiCouleurs = Ensemble<TEssaiCouleur>;
using TEssaiHuitDouzes = Ensemble<TEssaiHuitDouze>;

namespace {

// Described by hand as an 8-byte float of kind ftCurr, so that a test can hand this description
// directly to the formatter instead of deducing it from a C++ type.
constexpr plateforme::TInfosType kInfosCurrency =
    plateforme::detail::DecrireFlottant(u"Currency", 8, ftCurr);

// Makes an object of a class that has no IInterface: what a bad registration would give.
class TInstanciateurSansInterface : public TCustomInstanciateur {
    KT_CLASSE(TInstanciateurSansInterface, TCustomInstanciateur)
public:
    TInstanciateurSansInterface() : TCustomInstanciateur(TEssaiSansInterface::ClassInfo()) {}
    TObject* Instancier() override { return Creer<TEssaiSansInterface>(); }
};

// GoogleTest builds a new fixture for each test, so the formatter starts with empty lists. The
// journal is static and outlives a test, which is why SetUp clears it.
class CustomFormateur : public ::testing::Test {
protected:
    void SetUp() override {
        TEssaiJournal::Journal.clear();
        // As a unit that expects these objects declares them when it starts.
        TObjetSerialisable::DeclarerMetaInfoClasse(TEssaiJournal::ClassInfo());
        // Both names must be in the registry: the tests read TESSAIJOURNAL and TESSAIV1 back, and
        // a name that is not known there ends in an exception.
        TObjetSerialisable::DeclarerMetaInfoClasse(TEssaiV1::ClassInfo());
    }

    template <class T>
    std::vector<TPieceEcrite> Ecrire(const T& AValeur, uint8_t AOptions = 0) {
        // Cleared first so that the result holds the pieces of this value alone, even after other
        // writes in the same test.
        formateur->Ecrits.clear();
        EcrireValeurTypee(formateur.get(), AValeur, AOptions);
        return formateur->Ecrits;
    }
    template <class T>
    T Lire(std::vector<TPieceEcrite> APieces, uint8_t AOptions = 0) {
        // Replaces the input instead of adding to it, so pieces left over by an earlier failed
        // read can't reach this one.
        formateur->ALire.assign(APieces.begin(), APieces.end());
        return LireValeurTypee<T>(formateur.get(), AOptions);
    }
    // Uses one expected list for both directions: the write must produce it and the read must
    // accept it. A mistake made alike in writer and reader is thus caught, which a plain
    // write-then-read would let through.
    template <class T>
    void AllerRetour(const T& AValeur, const std::vector<TPieceEcrite>& AAttendu) {
        EXPECT_EQ(AAttendu, Ecrire(AValeur));
        EXPECT_TRUE(AValeur == Lire<T>(AAttendu));
        // An empty list proves that the read took the whole value. A piece left behind would be
        // taken for the start of the next value in a longer stream.
        EXPECT_TRUE(formateur->ALire.empty());
    }
    // Loads input for the tests that call the formatter directly, for instance to read into a
    // variable that already holds something.
    void ALire(std::vector<TPieceEcrite> APieces) {
        formateur->ALire.assign(APieces.begin(), APieces.end());
    }

    PObjet<TFormateurJetons> formateur{Creer<TFormateurJetons>()};
};

// The form of a class name, alone or at the head of an object. A nil class has the same shape with
// the name NIL.
std::vector<TPieceEcrite> MetaInfo(const String& ANom) {
    return {Debut(u"NomMetaInfo"), Jeton(ANom), Fin()};
}

// The class name comes first inside the element, then the content. Objet(u"NIL", {}) gives five
// pieces: start of Objet, start of NomMetaInfo, token NIL, end, end.
std::vector<TPieceEcrite> Objet(const String& ANom, std::vector<TPieceEcrite> AContenu) {
    std::vector<TPieceEcrite> pieces{Debut(u"Objet")};
    for (auto& p : MetaInfo(ANom))
        pieces.push_back(p);
    for (auto& p : AContenu)
        pieces.push_back(p);
    pieces.push_back(Fin());
    return pieces;
}

} // namespace

KT_DEFINIR_CLASSE(TInstanciateurSansInterface, TCustomInstanciateur)

// --- values by type information ------------------------------------------------------------

TEST_F(CustomFormateur, ValeursParTypeAllerRetour) {
    // The integer cases sit mostly on the limits of their type, where a wrong width or sign would
    // show: 65535 read as a signed 16-bit value would come back as -1.
    AllerRetour<bool>(true, {Jeton(u"True")});
    AllerRetour<bool>(false, {Jeton(u"False")});
    AllerRetour<int8_t>(-128, {Jeton(u"-128")});
    AllerRetour<uint8_t>(255, {Jeton(u"255")});
    AllerRetour<int16_t>(-32768, {Jeton(u"-32768")});
    AllerRetour<uint16_t>(65535, {Jeton(u"65535")});
    AllerRetour<int32_t>(-7, {Jeton(u"-7")});
    AllerRetour<uint32_t>(4294967295u, {Jeton(u"4294967295")});
    AllerRetour<int64_t>(std::numeric_limits<int64_t>::min(), {Jeton(u"-9223372036854775808")});
    AllerRetour<uint64_t>(std::numeric_limits<uint64_t>::max(), {Jeton(u"18446744073709551615")});
    AllerRetour<float>(0.5f, {Jeton(u"0.5")});
    // The double nearest to -0.1 is not exactly -0.1, yet the text is the short one and still
    // reads back to the same double.
    AllerRetour<double>(-0.1, {Jeton(u"-0.1")});
    // A date is written as its number of days, the fraction being the time of day: .5 is noon.
    AllerRetour<TDateTime>(TDateTime(45351.5), {Jeton(u"45351.5")});
    AllerRetour<String>(u"été", {Jeton(u"été")});
    AllerRetour<TEssaiCouleur>(ecBleu, {Jeton(u"ecBleu")});
    AllerRetour<TEssaiLarge>(elDeux, {Jeton(u"elDeux")});
    // A set is its member count followed by the members in ascending order, whatever their number.
    // The empty set is the count 0 alone.
    AllerRetour<TEssaiCouleurs>({ecRouge, ecBleu},
                                {Jeton(u"2"), Jeton(u"ecRouge"), Jeton(u"ecBleu")});
    AllerRetour<TEssaiCouleurs>({}, {Jeton(u"0")});
    // Members of a set over integers are written as numbers. They are the values themselves, 8 and
    // 12, not their bit positions 0 and 4.
    AllerRetour<TEssaiHuitDouzes>({TEssaiHuitDouze{8}, TEssaiHuitDouze{12}},
                                  {Jeton(u"2"), Jeton(u"8"), Jeton(u"12")});
    // The name is written in upper case, although the class is declared in mixed case.
    AllerRetour<TClass>(TEssaiJournal::ClassInfo(), MetaInfo(u"TESSAIJOURNAL"));
    AllerRetour<TClass>(nullptr, MetaInfo(u"NIL"));
}

TEST_F(CustomFormateur, ValeursParTypeSurLeurStockage) {
    // Reading stores the value on the type's own bytes, nothing around them.
    uint8_t octets[4];
    // The 0xAA filling makes a store that runs past the type's width visible. elDeux is ordinal 1
    // on two bytes, low byte first: 1, 0, then two bytes left at 0xAA.
    std::memset(octets, 0xAA, sizeof octets);
    ALire({Jeton(u"elDeux")});
    formateur->GetMethodesParametrees()->LireValeur(octets, 0, TypeInfo<TEssaiLarge>());
    EXPECT_EQ((std::vector<uint8_t>{1, 0, 0xAA, 0xAA}), std::vector<uint8_t>(octets, octets + 4));
    ALire({Jeton(u"ecVert")});
    formateur->GetMethodesParametrees()->LireValeur(octets, 0, TypeInfo<TEssaiCouleur>());
    EXPECT_EQ((std::vector<uint8_t>{1, 0, 0xAA, 0xAA}), std::vector<uint8_t>(octets, octets + 4));

    // Writing reads them the same way: the upper bytes are not part of the value.
    const uint8_t large[4] = {1, 0, 0xFF, 0xFF};
    // Only the first two bytes count, giving 1, so elDeux. Reading four bytes would give
    // 0xFFFF0001, which is no value of the enumeration.
    formateur->GetMethodesParametrees()->EcrireValeur(large, 0, TypeInfo<TEssaiLarge>());
    EXPECT_EQ(std::vector<TPieceEcrite>{Jeton(u"elDeux")}, formateur->Ecrits);
}

TEST_F(CustomFormateur, ValeursHorsDomaineALEcriture) {
    // Returns the write as a callable, so that it runs inside MessageDe, where its exception is
    // caught. Only the pointer is captured: the variable it points to must still exist when the
    // call is made.
    const auto ecrire = [this](const void* AValeur, PTypeInfo AType) {
        return [=, this] { formateur->GetMethodesParametrees()->EcrireValeur(AValeur, 0, AType); };
    };
    // One step outside each domain: 3 follows ecBleu (2), 0x08 is bit 3 of a set whose last member
    // is bit 2, and 0 lies below the subrange 1..2.
    const uint8_t trois = 3, deux = 2, bitHorsDomaine = 0x08, rouge = 0;
    EXPECT_EQ(u"Erreur d'écriture dans le flux",
              MessageDe<ERangeError>(ecrire(&trois, TypeInfo<TEssaiCouleur>())));
    // A Boolean byte may hold 2: it is no Boolean value.
    EXPECT_EQ(u"Erreur d'écriture dans le flux",
              MessageDe<ERangeError>(ecrire(&deux, TypeInfo<bool>())));
    EXPECT_EQ(u"Erreur d'écriture dans le flux",
              MessageDe<ERangeError>(ecrire(&rouge, TypeInfo<TEssaiVertBleu>())));
    EXPECT_EQ(u"Erreur d'écriture dans le flux",
              MessageDe<ERangeError>(ecrire(&bitHorsDomaine, TypeInfo<TEssaiCouleurs>())));
    // A set of 8..12: bit 0 stands for 8, bit 7 for 15, above the range.
    const uint8_t huit = 0x01, sept = 0x80;
    // The trailing parentheses run the write at once. Bit 0 stands for the member 8, so this adds
    // the count 1 and the token 8, the only pieces expected at the end of the test.
    EXPECT_NO_THROW(ecrire(&huit, TypeInfo<TEssaiHuitDouzes>())());
    EXPECT_EQ(u"Erreur d'écriture dans le flux",
              MessageDe<ERangeError>(ecrire(&sept, TypeInfo<TEssaiHuitDouzes>())));
    // The count is only written once every member is known to be valid.
    EXPECT_EQ((std::vector<TPieceEcrite>{Jeton(u"1"), Jeton(u"8")}), formateur->Ecrits);
}

TEST_F(CustomFormateur, NomsInconnusALaLecture) {
    EXPECT_EQ(ecVert, Lire<TEssaiCouleur>({Jeton(u"ECVERT")})); // names ignore case
    EXPECT_EQ(u"Erreur de lecture du flux",
              MessageDe<ERangeError>([this] { Lire<TEssaiCouleur>({Jeton(u"ecViolet")}); }));
    // With the option, an unknown name gives the lowest value of the type instead of an error.
    EXPECT_EQ(ecRouge, Lire<TEssaiCouleur>({Jeton(u"ecViolet")}, OPTION_VALEUR_TOLERER_INCONNUS));
    // A name of the base outside the subrange is unknown to the subrange.
    EXPECT_THROW(Lire<TEssaiVertBleu>({Jeton(u"ecRouge")}), ERangeError);
    // The lowest value here is the subrange's own bound, 1, not the base's 0: a tolerant read must
    // not store a value outside the type.
    EXPECT_EQ(TEssaiVertBleu{1},
              Lire<TEssaiVertBleu>({Jeton(u"ecRouge")}, OPTION_VALEUR_TOLERER_INCONNUS));

    // An unknown member is dropped but still counts among the announced pieces. Two are read, one
    // is kept; skipping the count would leave ecBleu unread.
    EXPECT_TRUE((TEssaiCouleurs{ecBleu}) ==
                Lire<TEssaiCouleurs>({Jeton(u"2"), Jeton(u"ecViolet"), Jeton(u"ecBleu")},
                                     OPTION_VALEUR_TOLERER_INCONNUS));
    EXPECT_TRUE((TEssaiHuitDouzes{TEssaiHuitDouze{9}}) ==
                Lire<TEssaiHuitDouzes>({Jeton(u"2"), Jeton(u"13"), Jeton(u"9")},
                                       OPTION_VALEUR_TOLERER_INCONNUS));

    // Without the option the read fails and the set keeps what it held.
    TEssaiCouleurs ensemble{ecVert};
    // The valid member comes first on purpose: ecBleu is accepted before ecViolet fails, so a
    // reader that filled the target as it went would leave ecBleu in it.
    ALire({Jeton(u"2"), Jeton(u"ecBleu"), Jeton(u"ecViolet")});
    EXPECT_THROW(
        formateur->GetMethodesParametrees()->LireValeur(&ensemble, 0, TypeInfo<TEssaiCouleurs>()),
        ERangeError);
    EXPECT_TRUE(TEssaiCouleurs{ecVert} == ensemble);
    // A read set replaces the previous members.
    ALire({Jeton(u"1"), Jeton(u"ecRouge")});
    // The set held ecVert before this read. Finding ecRouge alone shows that members are not
    // merged with the old ones.
    formateur->GetMethodesParametrees()->LireValeur(&ensemble, 0, TypeInfo<TEssaiCouleurs>());
    EXPECT_TRUE(TEssaiCouleurs{ecRouge} == ensemble);
    // A negative count raises the same class as an unknown member, whereas the array readers
    // further down answer a negative count with EReadError.
    EXPECT_THROW(Lire<TEssaiCouleurs>({Jeton(u"-1")}), ERangeError);
}

// The members of a set of integers are their decimal texts: a sign, four digits at most.
TEST_F(CustomFormateur, MembresEntiersDUnEnsemble) {
    struct Cas {
        const char16_t* Nom;
        // Zero can serve as the mark for unknown because it lies outside 8..12 and so is never a
        // real member here.
        int Membre; // 0: unknown
    };
    // The sign is not counted among the four digits: "+0010" is 10, while "00012" has five digits
    // and is refused although its value would fit. "-8", "13" and "7" are well formed but out of
    // range. Spaces, the "$" and "x" prefixes and the full-width digit nine (U+FF19) are refused,
    // so a general integer conversion could not simply take the place of this parsing.
    for (const Cas& c :
         {Cas{u"8", 8}, Cas{u"+9", 9}, Cas{u"0012", 12}, Cas{u"+0010", 10}, Cas{u"00012", 0},
          Cas{u"-8", 0}, Cas{u"13", 0}, Cas{u"7", 0}, Cas{u" 9", 0}, Cas{u"9 ", 0}, Cas{u"$9", 0},
          Cas{u"x9", 0}, Cas{u"", 0}, Cas{u"+", 0}, Cas{u"-", 0}, Cas{u"++9", 0}, Cas{u"9a", 0},
          Cas{u"\uFF19", 0}}) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Nom));
        // The read is tolerant, so a refused text shows as an empty set and not as an exception.
        const TEssaiHuitDouzes attendu =
            c.Membre ? TEssaiHuitDouzes{TEssaiHuitDouze(c.Membre)} : TEssaiHuitDouzes{};
        EXPECT_TRUE(attendu == Lire<TEssaiHuitDouzes>({Jeton(u"1"), Jeton(c.Nom)},
                                                      OPTION_VALEUR_TOLERER_INCONNUS));
    }
}

TEST_F(CustomFormateur, ChampObjetParSaClasse) {
    // An object field gives its object's class; reading checks that class against the
    // field's and leaves the object in place (nothing is made from a class alone).
    TEssaiJournal* objet = Creer<TEssaiV1>(false);
    // The variable is declared as TEssaiJournal*, but the name written is that of the object's
    // real class.
    EXPECT_EQ(MetaInfo(u"TESSAIV1"), Ecrire(objet));
    TEssaiJournal* champ = objet;
    // The field is of the base class and the name is that of a descendant: this must be accepted.
    ALire(MetaInfo(u"TESSAIV1"));
    formateur->GetMethodesParametrees()->LireValeur(&champ, 0, TypeInfo<TEssaiJournal*>());
    EXPECT_EQ(objet, champ);
    // Puts the class in the registry first. Otherwise the read would fail on an unknown name and
    // never reach the comparison with the field's class.
    TSingletonMetaInfo::GetMetaInfoClasse(TMemoryStream::ClassInfo());
    ALire(MetaInfo(u"TMEMORYSTREAM"));
    EXPECT_THROW(
        formateur->GetMethodesParametrees()->LireValeur(&champ, 0, TypeInfo<TEssaiJournal*>()),
        ERangeError);
    // The type is spelled out because nullptr alone would deduce std::nullptr_t, which is not an
    // object pointer type.
    EXPECT_EQ(MetaInfo(u"NIL"), Ecrire<TEssaiJournal*>(nullptr));
    // Created with false, so it does not free itself when references go and has to be freed here.
    objet->Free();
}

TEST_F(CustomFormateur, GenresNonPrisEnCharge) {
    // Extended and Currency floats write and read nothing.
    const long double etendu = 1.5L;
    const double monnaie = 2.5;
    formateur->GetMethodesParametrees()->EcrireValeur(&etendu, 0, TypeInfo<long double>());
    formateur->GetMethodesParametrees()->EcrireValeur(&monnaie, 0, &kInfosCurrency);
    EXPECT_TRUE(formateur->Ecrits.empty());

    // The message names the formatter's real class and the kind of the type, a TGUID being a
    // record.
    const TGUID guid{};
    EXPECT_EQ(u"TFormateurJetons.Write () ne sait pas écrire une donnée de type "
              u"tkRecord",
              MessageDe<Exception>([&] { EcrireValeurTypee(formateur.get(), guid); }));
    // No input is loaded, yet the error is about the kind: an unsupported type is refused without
    // needing a piece to read.
    EXPECT_EQ(u"TFormateurJetons.Read () ne sait pas lire une donnée de type "
              u"tkWChar",
              MessageDe<Exception>([&] { LireValeurTypee<Char>(formateur.get()); }));
}

// --- objects, classes, meta names ----------------------------------------------------------

TEST_F(CustomFormateur, ObjetAllerRetour) {
    // The counter is static, so the tests compare it with its value at the start and not with
    // zero.
    const int vivants = TEssaiJournal::Vivants;
    {
        // Created with true: the object goes with its last reference at the end of this block and
        // can't be confused with the one read later.
        Ref<IInterface> objet(Creer<TEssaiJournal>(true));
        auto* journal = dynamic_cast<TEssaiJournal*>(objet.Get());
        journal->Entier = 5;
        journal->Texte = u"x";
        formateur->EcrireObjet(objet.Get(), TFSTout::Classe());
    }
    // After the name come the field values alone, without field names. Writer and reader therefore
    // depend on the same order: Entier, then Texte.
    EXPECT_EQ(Objet(u"TESSAIJOURNAL", {Jeton(u"5"), Jeton(u"x")}), formateur->Ecrits);

    formateur->Relire();
    {
        const Ref<IInterface> relu = formateur->LireObjet(TFSTout::Classe());
        auto* journal = dynamic_cast<TEssaiJournal*>(relu.Get());
        ASSERT_NE(nullptr, journal);
        EXPECT_EQ(5, journal->Entier);
        EXPECT_EQ(u"x", journal->Texte);
        EXPECT_TRUE(formateur->ALire.empty());
    }
    // Made without free-at-zero, it still goes with its last reference.
    EXPECT_EQ(vivants, TEssaiJournal::Vivants);

    // The same pieces can be fed in again, because Relire leaves the written list in place.
    formateur->Relire();
    // Unlike LireObjet, this returns a bare object that belongs to the caller. It does not free
    // itself at zero references, hence the explicit Free below.
    TObject* instance = formateur->LireInstance(TFSTout::Classe());
    ASSERT_NE(nullptr, instance);
    EXPECT_EQ(vivants + 1, TEssaiJournal::Vivants);
    EXPECT_FALSE(static_cast<TEssaiJournal*>(instance)->LibererAZero());
    instance->Free();
    EXPECT_EQ(vivants, TEssaiJournal::Vivants);
}

TEST_F(CustomFormateur, ObjetNil) {
    // The interface and the instance entry points must write the same form for nil, so the
    // expected list is that form twice.
    formateur->EcrireObjet(nullptr, TFSTout::Classe());
    formateur->EcrireInstance(nullptr, TFSTout::Classe());
    std::vector<TPieceEcrite> attendu = Objet(u"NIL", {});
    for (auto& p : Objet(u"NIL", {}))
        attendu.push_back(p);
    EXPECT_EQ(attendu, formateur->Ecrits);

    formateur->Relire();
    EXPECT_FALSE(formateur->LireObjet(TFSTout::Classe()));
    EXPECT_EQ(nullptr, formateur->LireInstance(TFSTout::Classe()));
    EXPECT_TRUE(formateur->ALire.empty());
    EXPECT_TRUE(TEssaiJournal::Journal.empty());
}

TEST_F(CustomFormateur, LectureEchoueeApresCreationLibereLObjet) {
    const int vivants = TEssaiJournal::Vivants;
    // The name is valid, so the object is created before its first field fails to convert. By then
    // only the formatter knows of it and has to free it, in both entry points.
    const auto pieces = Objet(u"TESSAIJOURNAL", {Jeton(u"pas un entier"), Jeton(u"x")});
    ALire(pieces);
    EXPECT_THROW(formateur->LireInstance(TFSTout::Classe()), EConvertError);
    EXPECT_EQ(vivants, TEssaiJournal::Vivants);
    // Loaded again because the first failure stopped midway and left pieces unread.
    ALire(pieces);
    EXPECT_THROW(formateur->LireObjet(TFSTout::Classe()), EConvertError);
    EXPECT_EQ(vivants, TEssaiJournal::Vivants);
}

TEST_F(CustomFormateur, ErreursDesObjets) {
    // This object has interfaces, but not the one that gives its class, so there is no name to
    // write for it.
    Ref<IInterface> sansMetaInfo(Creer<TObjetInterfacable>(true));
    EXPECT_EQ(u"L'interface ne supporte pas IAvecMetaInfoClasse", MessageDe<Exception>([&] {
                  formateur->EcrireObjet(sansMetaInfo.Get(), TFSTout::Classe());
              }));
    TEssaiSansInterface sansInterface;
    EXPECT_EQ(u"La classe TEssaiSansInterface n'implémente pas IInterface",
              MessageDe<Exception>(
                  [&] { formateur->EcrireInstance(&sansInterface, TFSTout::Classe()); }));

    ALire(Objet(u"TINCONNUEDESESSAIS", {}));
    EXPECT_EQ(u"Les méta-informations de nom \"TINCONNUEDESESSAIS\" sont "
              u"incomplètes ou manquantes.",
              MessageDe<Exception>([&] { formateur->LireObjet(TFSTout::Classe()); }));

    // The class gets meta-information but no instantiator: the name is found and the next step
    // fails. The message gives the registered upper-case name, not the mixed-case one that was
    // read.
    TSingletonMetaInfo::GetMetaInfoClasse(TMemoryStream::ClassInfo());
    ALire(Objet(u"TMemoryStream", {}));
    EXPECT_EQ(u"Pas d'instanciateur pour les méta-informations de nom TMEMORYSTREAM",
              MessageDe<Exception>([&] { formateur->LireInstance(TFSTout::Classe()); }));

    // With an instantiator added, the name lookup and the creation step are both provided for, and
    // only the missing IInterface is left to cause the refusal.
    TSingletonMetaInfo::GetMetaInfoClasse(TEssaiSansInterface::ClassInfo())
        ->Etendre(IInstanciateur::IID, Creer<TInstanciateurSansInterface>());
    ALire(Objet(u"TESSAISANSINTERFACE", {}));
    EXPECT_EQ(u"On ne sait desérialiser que des objets interfaçables",
              MessageDe<Exception>([&] { formateur->LireObjet(TFSTout::Classe()); }));
}

TEST_F(CustomFormateur, Classes) {
    formateur->EcrireClasse(nullptr);
    EXPECT_EQ(MetaInfo(u"NIL"), formateur->Ecrits);
    formateur->Relire();
    EXPECT_EQ(nullptr, formateur->LireClasse());

    // Apart from NIL, names are looked up without regard to case.
    ALire(MetaInfo(u"tessaiv1"));
    EXPECT_EQ(TEssaiV1::ClassInfo(), formateur->LireClasse());
    // "NIL" is compared exactly: another case is a name to look up.
    ALire(MetaInfo(u"nil"));
    EXPECT_THROW(formateur->LireClasse(), Exception);
    // IFSTout is a known name, but that of an interface: finding the name is not enough, it must
    // also stand for a class.
    ALire(MetaInfo(u"IFSTout"));
    EXPECT_EQ(u"Le type IFSTout n'est pas une classe",
              MessageDe<Exception>([&] { formateur->LireClasse(); }));
}

TEST_F(CustomFormateur, SectionCritiqueQuitteeSurErreur) {
    ALire(MetaInfo(u"TINCONNUEDESESSAIS"));
    EXPECT_THROW(formateur->LireClasse(), Exception);
    // Written by the other thread and polled by this one, so it has to be atomic.
    std::atomic<bool> entree{false};
    // A second thread is needed: a section that lets its holder enter again would let this thread
    // in even if the failed read had kept it.
    std::thread autre([&] {
        TSingletonMetaInfo::EntrerSectionCritique();
        entree = true;
        TSingletonMetaInfo::SortirSectionCritique();
    });
    EXPECT_TRUE(essais::AttendreQue([&] { return entree.load(); }));
    // The thread refers to local variables, so it must end before they go out of scope.
    autre.join();
}

TEST_F(CustomFormateur, ElementDuNomFermeMemeSiLEcritureEchoue) {
    // The start of the element is accepted and the name inside it fails. The end must still be
    // written, or whatever is written next would be nested in an element left open.
    formateur->RefuserJetons = true;
    EXPECT_THROW(formateur->EcrireClasse(TEssaiJournal::ClassInfo()), Exception);
    EXPECT_EQ((std::vector<TPieceEcrite>{Debut(u"NomMetaInfo"), Fin()}), formateur->Ecrits);
}

// --- arrays, stream --------------------------------------------------------------------------

TEST_F(CustomFormateur, Tableaux) {
    formateur->EcrireTableauInteger({});
    EXPECT_EQ(std::vector<TPieceEcrite>{Jeton(u"0")}, formateur->Ecrits);
    // Three arrays now follow one another as 0, then 2, -1, 2, then 1, 4294967295. Nothing marks
    // their element type, so they must be read back in the order and with the types they were
    // written in.
    formateur->EcrireTableauInteger({-1, 2});
    formateur->EcrireTableauCardinal({4294967295u});
    formateur->Relire();
    EXPECT_TRUE(formateur->LireTableauInteger().empty());
    EXPECT_EQ((std::vector<int32_t>{-1, 2}), formateur->LireTableauInteger());
    EXPECT_EQ((std::vector<uint32_t>{4294967295u}), formateur->LireTableauCardinal());

    ALire({Jeton(u"-1")});
    EXPECT_THROW(formateur->LireTableauInteger(), EReadError);
    // A count larger than what follows ends in a read error, not in a huge allocation.
    ALire({Jeton(u"2147483647"), Jeton(u"1")});
    // The single element is read, then the second is missing. Reserving room for 2147483647
    // elements from the count alone would ask for about 8 GB.
    EXPECT_THROW(formateur->LireTableauCardinal(), EReadError);

    // The count and the elements are read as the integers of their type are.
    const struct {
        const char* Nom;
        std::vector<TPieceEcrite> Pieces;
        // Chooses the reader: true for LireTableauCardinal, false for LireTableauInteger.
        bool Cardinaux;
        String Message;
    } refuses[] = {
        {"nombre non décimal",
         {Jeton(u"deux")},
         false,
         u"'deux' n'est pas une valeur entière correcte"},
        {"nombre au-delà de 32 bits", {Jeton(u"2147483648")}, true, u"Débordement d'entier"},
        {"Integer au-delà de 32 bits",
         {Jeton(u"1"), Jeton(u"-2147483649")},
         false,
         u"Débordement d'entier"},
        {"Cardinal négatif",
         {Jeton(u"1"), Jeton(u"-1")},
         true,
         u"'-1' n'est pas une valeur entière correcte"},
        {"Cardinal au-delà de 32 bits",
         {Jeton(u"1"), Jeton(u"4294967296")},
         true,
         u"Débordement d'entier"},
    };
    // The count is a signed 32-bit integer even for unsigned elements, so 2147483648 overflows as
    // a count although it would be a valid Cardinal. A minus sign before a Cardinal makes the text
    // incorrect, while an Integer below the minimum is an overflow.
    for (const auto& c : refuses) {
        SCOPED_TRACE(c.Nom);
        ALire(c.Pieces);
        EXPECT_EQ(c.Message, MessageDe<EConvertError>([&] {
                      if (c.Cardinaux)
                          formateur->LireTableauCardinal();
                      else
                          formateur->LireTableauInteger();
                  }));
    }
}

TEST_F(CustomFormateur, FluxDuFormateur) {
    // Without a stream: its own byte stream, whatever the ownership flag says.
    {
        PObjet<TFormateurTexte> texte(
            Creer<TFormateurTexte>(TEncoding::UTF8(), nullptr, false, String(), u"  "));
        ASSERT_NE(nullptr, texte->GetFlux());
        EXPECT_TRUE(texte->GetFlux()->InheritsFrom(TBytesStream::ClassInfo()));
        // The exact text shows that nothing precedes the first token, neither a byte order mark
        // nor an indent.
        texte->EcrireInteger(3);
        EXPECT_EQ(u"3\r\n", essais::TexteEcrit(*texte));
    }
    // A stream that is not owned outlives the formatter.
    PObjet<TMemoryStream> flux(Creer<TMemoryStream>());
    {
        PObjet<TFormateurTexte> texte(
            Creer<TFormateurTexte>(TEncoding::UTF8(), flux.get(), false, String(), u"  "));
        // Takes three bytes, "a" and the line end. With the ten written directly to the stream
        // below, that makes the 13 expected.
        texte->EcrireString(u"a");
        flux->Write("0123456789", 10);
        // Reserving enlarges the capacity beyond the current position by at least the amount
        // asked, but must not change the size, or unwritten bytes would become part of the
        // content.
        texte->ReserverPlace(1000);
        EXPECT_LE(flux->Position() + 1000, flux->Capacity());
        EXPECT_EQ(13, flux->Size());
    }
    EXPECT_EQ(13, flux->Size());
    // An owned stream goes with the formatter (the sanitizer sees a leak otherwise).
    PObjet<TFormateurTexte> proprietaire(
        Creer<TFormateurTexte>(TEncoding::UTF8(), Creer<TMemoryStream>(), true, String(), u"  "));
}
