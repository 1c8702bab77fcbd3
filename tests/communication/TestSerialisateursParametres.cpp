/*
 * Drives the parameter serialisers through real containers: a value is placed in a container's
 * memory, written by a binary formatter, compared with bytes built by hand, then read back and
 * checked. Most tests go through TValeur, which creates a container from a serialiser and releases
 * it at the end of its scope. TObjetEssai counts its live instances, and the fixture resets that
 * count before each test and expects zero after it, so ownership is checked along with the bytes.
 * Later tests cover the serialisers' own descriptions in two formats, lengths and descriptions
 * that must be refused on reading, tick count conversion, and the slots of a container's
 * sub-containers.
 */
#include "communication/SerialisateursParametres.h"

#include "communication/SerialisationAuto.h"
#include "foundation/system/KtTickCount.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/ImagesValeurs.h"
#include "serialization/formats/FormateurTexte.h"
#include "tests/communication/OctetsDescriptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

using essais::EnHexadecimal;
using essais::NouveauFormateur;
using essais::OctetsEcrits;
using essais::TOctets;

// --- declarations of the tests -------------------------------------------------------------------

namespace {
// The service description gives Envoyer index 3 and Vrai index 4, whereas the interface's own type
// information lists Envoyer at index 0. Both numberings are used below, so adding or reordering
// methods here changes the indexes the tests rely on.
class IExempleEssai : public virtual IInterface {
    KT_INTERFACE(IExempleEssai, "{3F0C2A51-8E7B-4D26-9A13-5C4B7E6D2F10}")
public:
    virtual void Envoyer(int32_t A, const String& S, const std::vector<uint16_t>& T) = 0;
    virtual bool Vrai() = 0;
};

// A serialisable object with one field, to pass objects and interfaces around.
class IValeurEssai : public virtual IInterface {
    KT_INTERFACE(IValeurEssai, "{9B6E1F3A-2C4D-4E8F-A7B1-0D2C3E4F5A6B}")
public:
    virtual int32_t Valeur() = 0;
};

// Serialised as its class name followed directly by FValeur: the inherited part adds no bytes of
// its own to the expected images. By default it is not asked to free itself at a zero count, so
// whoever holds it as an object must free it.
class TObjetEssai : public TObjetSerialisable, public virtual IValeurEssai {
    KT_CLASSE(TObjetEssai, TObjetSerialisable)
public:
    explicit TObjetEssai(bool ALibererAZero = false) : TObjetSerialisable(ALibererAZero) {
        ++Vivants;
    }
    ~TObjetEssai() override { --Vivants; }
    int32_t Valeur() override { return FValeur; }
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override {
        // The inherited part comes first here and in Deserialiser; both must keep the same order,
        // since the stream carries no field names to realign the reader.
        inherited::Serialiser(AFormateur, AFormat);
        AFormateur->EcrireInteger(FValeur);
    }
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override {
        inherited::Deserialiser(AFormateur, AFormat);
        FValeur = AFormateur->LireInteger();
    }
    int32_t FValeur = 0;
    // Shared by all instances and by all tests of the fixture. A lost object leaves it above zero,
    // one destroyed twice brings it below.
    static inline int Vivants = 0;
};
} // namespace

// Supplies the method and parameter names that C++ types alone don't carry; the names and their
// order must follow the declaration of the interface.
KT_INFOS_INTERFACE(IExempleEssai, IInterface, KT_METHODE(Envoyer, A, S, T), KT_METHODE(Vrai))
KT_DEFINIR_OBJET_SERIALISABLE(TObjetEssai, TObjetSerialisable, IValeurEssai)

namespace {

template <class T>
Ref<T> Nouveau(auto&&... AArguments) {
    return Ref<T>(Creer<T>(std::forward<decltype(AArguments)>(AArguments)...));
}

// Left at -1, the alignment comes from the size: Raw(2) describes itself below with size 2 and
// alignment 2, and a Raw(8) field gives its record an alignment of 8. Raw(3, 1) sets it
// explicitly.
Ref<ISerialisateurParametre> Raw(int32_t ATailleUtile, int32_t AAlignement = -1) {
    return Ref<ISerialisateurParametre>(
        Creer<TSerialisateurParametreRaw>(ATailleUtile, AAlignement));
}

Ref<TSerialisateurParametreTableauDynamique> TableauDynamique(ISerialisateurParametre* AElements) {
    auto tableau = Nouveau<TSerialisateurParametreTableauDynamique>();
    tableau->SetSerialisateurElements(AElements);
    return tableau;
}

// One value held in a container for the time of a test, released with the owning flag.
class TValeur {
    static inline const String KNom = u"Valeur"; // outlives the container, as it must
public:
    // Callers often pass the pointer of a temporary Ref, which dies at the end of their
    // declaration. serialisateur_ is declared first, so it takes its own reference before the
    // container is created and keeps the serialiser alive until the destructor has run.
    TValeur(ISerialisateurParametre* ASerialisateur, bool AAvecLiberation = true)
        : serialisateur_(ASerialisateur), liberation_(AAvecLiberation),
          conteneur_(ASerialisateur->CreerConteneur(KNom)) {}
    // The container itself goes in both cases; the flag decides whether an object held in the
    // value goes with it. With false, the test that placed the object must free it. The Ref member
    // is destroyed only after this body, so the serialiser is still there for the call.
    ~TValeur() { serialisateur_->LibererConteneur(conteneur_, liberation_); }
    // Two copies would release the same container twice.
    TValeur(const TValeur&) = delete;
    TValeur& operator=(const TValeur&) = delete;

    TConteneurParametre* Conteneur() const { return conteneur_; }
    void* Adresse() const { return conteneur_->GetAdresseValeur(); }
    // Nothing checks T against the serialiser: it must be the in-memory form of the value, such as
    // uint8_t for a boolean or TObject* for an object, not the C++ type of the parameter.
    template <class T>
    T& Comme() const {
        return *static_cast<T*>(Adresse());
    }

    // Each call uses a new formatter, so the same value can be written several times and each
    // result starts at its first byte. AEntreeSortie selects the in-out form, in which an object
    // goes without its class name.
    TBytes Ecrire(bool AEntreeSortie = false) const {
        auto f = NouveauFormateur();
        serialisateur_->Serialiser(conteneur_, f.get(), TFSTout::Classe(), AEntreeSortie);
        return OctetsEcrits(*f);
    }
    void Lire(const TBytes& AOctets, bool AEntreeSortie = false) const {
        auto f = NouveauFormateur(AOctets);
        serialisateur_->Deserialiser(conteneur_, f.get(), TFSTout::Classe(), AEntreeSortie);
        // Catches a reader that stops early, which a check of the value alone could miss. When
        // Deserialiser throws, this line isn't reached, so the refusal tests see only the
        // exception.
        EXPECT_EQ(f->GetFlux()->Position(), f->GetFlux()->Size()) << "tout doit être lu";
    }

private:
    // Declaration order matters: members are initialised in this order and destroyed in reverse.
    Ref<ISerialisateurParametre> serialisateur_;
    bool liberation_;
    TConteneurParametre* conteneur_;
};

class SerialisateursParametres_ : public ::testing::Test {
protected:
    void SetUp() override {
        // Objects are read back from the class name found on the wire, so the class is declared
        // before any test reads one.
        TObjetSerialisable::DeclarerMetaInfoClasse(TObjetEssai::ClassInfo());
        // The count is static: without this, an object lost by one failing test would make the
        // following ones fail too.
        TObjetEssai::Vivants = 0;
    }
    void TearDown() override { EXPECT_EQ(TObjetEssai::Vivants, 0) << "objet perdu ou en trop"; }
};

// The bytes of a request: each in-parameter's image made from the C++ value, then written by
// its serialiser in order, as the generic proxy does.
TBytes Requete(TInfoMethodeServiceInvocable* AMethode,
               std::initializer_list<const void*> AValeurs) {
    // AValeurs must hold one pointer per in-parameter, in declaration order, each pointing to a
    // value of the parameter's C++ type. The iterator isn't compared with the end of the list.
    auto f = NouveauFormateur();
    auto valeur = AValeurs.begin();
    for (int32_t i = 0; i < AMethode->NombreParametres(); ++i) {
        TInfoParametreServiceInvocable* p = AMethode->Parametre(i);
        // A parameter that isn't sent takes no entry from AValeurs, so the iterator moves only for
        // those that are written.
        if (!(p->GetModes() & MP_ENTRANT)) continue;
        TConteneurParametre* c = p->CreerConteneur();
        const auto methodes = TypeInfo<Ref<IExempleEssai>>()->MethodesInterface();
        // The C++ type is taken from method 0 of IExempleEssai, that is Envoyer, whatever AMethode
        // describes: the function works only for that method. The index i must mean the same
        // parameter in the description and in the type information.
        const PTypeInfo type = methodes[0].Parametres[static_cast<size_t>(i)].Type;
        // The image is the in-memory form the serialiser expects, for instance a block pointer for
        // a vector. It is built inside the container, which is why the release below passes true.
        plateforme::EcrireImage(type, *valeur++, c->GetAdresseValeur());
        p->Serialiser(c, f.get(), TFSTout::Classe(), false);
        p->LibererConteneur(c, true);
    }
    return OctetsEcrits(*f);
}

} // namespace

// Envoyer(5, "Ab", {1, 2}) travels as its three values end to end: the integer, the string, then
// the count 2 and two 16-bit words. No parameter name or type goes with them.
TEST_F(SerialisateursParametres_, ExempleDeRequeteEtDeReponse) {
    const Ref<IInfoServiceInvocable> info = SerialisationAuto::DecrireInterface<IExempleEssai>();
    const int32_t a = 5;
    const String s = u"Ab";
    const std::vector<uint16_t> t{1, 2};
    const TBytes attendus = TOctets().Entier(5).Texte(u"Ab").Entier(2).Mot(1).Mot(2);
    const TBytes requete = Requete(info->GetMethode(3), {&a, &s, &t});
    EXPECT_EQ(requete, attendus) << EnHexadecimal(requete);

    TInfoMethodeServiceInvocable* vrai = info->GetMethode(4);
    ASSERT_TRUE(vrai->ResultatDansRegistre());
    // Vrai takes no argument, so its parameter 0 is the result. A boolean's image is a single
    // byte, hence the access as uint8_t and the one byte expected on the wire.
    TValeur resultat(vrai->Parametre(0)->GetSerialisateur().Get());
    resultat.Comme<uint8_t>() = 1;
    EXPECT_EQ(resultat.Ecrire(), TBytes{0x01});
}

// Each kind's value on the wire, and back.
TEST_F(SerialisateursParametres_, EncodageDesValeursParGenre) {
    // Serialisateur is a function so that each case builds its own serialiser. Affecter fills the
    // raw memory of a new container and Verifier inspects that of another one, so both must use
    // the in-memory form of the kind under test.
    struct TCas {
        const char* Nom;
        std::function<Ref<ISerialisateurParametre>()> Serialisateur;
        std::function<void(void*)> Affecter;
        TBytes Attendus;
        std::function<void(void*)> Verifier;
    };
    // Builds a block of 4-byte elements as a dynamic array holds it. The block isn't freed here:
    // once stored in a container's value, it is released with that container.
    auto bloc = [](std::initializer_list<int32_t> AValeurs) {
        plateforme::TBlocTableau* b = plateforme::CreerBlocTableau(AValeurs.size(), 4);
        std::memcpy(b->Elements(), std::data(AValeurs), AValeurs.size() * 4);
        return b;
    };
    // Multi-byte values are little-endian: the double 1.5 is 0x3FF8000000000000, so six zero bytes
    // come first, then F8 and 3F. The boolean case uses 2 to show that the byte travels as it is
    // and isn't reduced to 1. Cases whose Affecter does nothing start from the empty value of a
    // new container.
    const TCas cas[] = {
        {"raw de 3 octets : 3 octets écrits, le quatrième remis à zéro", [] { return Raw(3); },
         [](void* v) { std::memcpy(v, "\x01\x02\x03\x04", 4); },
         TOctets().Octet(1).Octet(2).Octet(3),
         [](void* v) { EXPECT_EQ(std::memcmp(v, "\x01\x02\x03\x00", 4), 0); }},
        {"Double", [] { return SerialisationAuto::SerialisateurPourType(TypeInfo<double>()); },
         [](void* v) { *static_cast<double*>(v) = 1.5; },
         TOctets().Octet(0).Octet(0).Octet(0).Octet(0).Octet(0).Octet(0).Octet(0xF8).Octet(0x3F),
         [](void* v) { EXPECT_EQ(*static_cast<double*>(v), 1.5); }},
        {"booléen à la largeur de son ordinal",
         [] { return SerialisationAuto::SerialisateurPourType(TypeInfo<bool>()); },
         [](void* v) { *static_cast<uint8_t*>(v) = 2; }, TOctets().Octet(2),
         [](void* v) { EXPECT_EQ(*static_cast<uint8_t*>(v), 2); }},
        {"chaîne",
         [] { return Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreString>()); },
         [](void* v) { plateforme::AffecterTexteChaine(v, u"é!"); }, TOctets().Texte(u"é!"),
         [](void* v) { EXPECT_EQ(plateforme::TexteChaine(v), u"é!"); }},
        {"tableau dynamique nul : 0, relu nul",
         [] { return Ref<ISerialisateurParametre>(TableauDynamique(Raw(4).Get()).Get()); },
         [](void*) {}, TOctets().Entier(0),
         [](void* v) { EXPECT_EQ(*static_cast<plateforme::TBlocTableau**>(v), nullptr); }},
        {"tableau dynamique de deux entiers",
         [] { return Ref<ISerialisateurParametre>(TableauDynamique(Raw(4).Get()).Get()); },
         [&](void* v) {
             *static_cast<plateforme::TBlocTableau**>(v) = bloc({7, -1});
         },
         TOctets().Entier(2).Entier(7).Entier(-1),
         [](void* v) {
             auto* b = *static_cast<plateforme::TBlocTableau**>(v);
             ASSERT_NE(b, nullptr);
             ASSERT_EQ(b->Longueur, 2);
             // 7 is stored as 07 00 00 00 and -1 as four FF bytes, which makes the 8 bytes
             // compared.
             EXPECT_EQ(std::memcmp(b->Elements(), "\x07\0\0\0\xFF\xFF\xFF\xFF", 8), 0);
         }},
        {"tableau dynamique d'octets : relu dans un vecteur que son bloc tient",
         [] { return Ref<ISerialisateurParametre>(TableauDynamique(Raw(1).Get()).Get()); },
         [](void* v) {
             *static_cast<plateforme::TBlocTableau**>(v) = plateforme::AdopterOctets({9, 0, 255});
         },
         TOctets().Entier(3).Octet(9).Octet(0).Octet(255),
         [](void* v) {
             auto* b = *static_cast<plateforme::TBlocTableau**>(v);
             ASSERT_NE(b, nullptr);
             // A non-null vector shows that the read took the path particular to byte arrays; the
             // values alone would look the same with elements kept as in any other block.
             const TBytes* octets = plateforme::OctetsDuBloc(b);
             ASSERT_NE(octets, nullptr);
             EXPECT_EQ(*octets, (TBytes{9, 0, 255}));
         }},
        {"tableau ouvert vide : -1, relu {nil, -1}",
         [] {
             // An open array sends its highest index, not its count: an empty one sends -1 where
             // an empty dynamic array sends 0, and two elements send 1.
             auto t = Nouveau<TSerialisateurParametreTableauOuvert>();
             t->SetSerialisateurElements(Raw(2).Get());
             return Ref<ISerialisateurParametre>(t.Get());
         },
         [](void*) {}, TOctets().Entier(-1),
         [](void* v) {
             auto* o = static_cast<plateforme::TTableauOuvertImage*>(v);
             EXPECT_EQ(o->PtrValeurs, nullptr);
             EXPECT_EQ(o->TailleMoinsUn, -1);
         }},
        {"tableau de taille fixe de 3 mots : 6 octets sans compte",
         [] {
             // The count belongs to the serialiser, so both sides know it from the description and
             // the wire carries only 3 × 2 bytes.
             auto t = Nouveau<TSerialisateurParametreTableauTailleFixe>(3);
             t->SetSerialisateurElements(Raw(2).Get());
             return Ref<ISerialisateurParametre>(t.Get());
         },
         [](void* v) { std::memcpy(v, "\x01\x00\x02\x00\x03\x00", 6); },
         TOctets().Mot(1).Mot(2).Mot(3),
         [](void* v) { EXPECT_EQ(std::memcmp(v, "\x01\x00\x02\x00\x03\x00", 6), 0); }},
        {"interface nulle : NIL",
         [] {
             return Ref<ISerialisateurParametre>(
                 Creer<TSerialisateurParametreInterface>(IValeurEssai::IID));
         },
         [](void*) {}, TOctets().Texte(u"NIL"),
         [](void* v) { EXPECT_EQ(*static_cast<IInterface**>(v), nullptr); }},
        {"objet avec le nom de sa classe et ses champs",
         [] { return Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreObject>()); },
         [](void* v) {
             // The container owns the object from here and frees it when source goes out of scope.
             // The slot is a TObject*, so the pointer is converted to that type when stored; the
             // reader later casts back from the same type.
             auto* o = Creer<TObjetEssai>();
             o->FValeur = 42;
             *static_cast<TObject**>(v) = o;
         },
         TOctets().Classe(u"TObjetEssai").Entier(42),
         [](void* v) {
             auto* o = dynamic_cast<TObjetEssai*>(*static_cast<TObject**>(v));
             ASSERT_NE(o, nullptr);
             EXPECT_EQ(o->FValeur, 42);
         }},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const Ref<ISerialisateurParametre> serialisateur = c.Serialisateur();
        TBytes ecrits;
        {
            // The inner block releases the source before anything is read, so the value read back
            // can't share memory with it.
            TValeur source(serialisateur.Get());
            c.Affecter(source.Adresse());
            ecrits = source.Ecrire();
        }
        EXPECT_EQ(ecrits, c.Attendus) << EnHexadecimal(ecrits);
        TValeur relue(serialisateur.Get());
        // Reads the expected bytes rather than those just written: a fault in writing then doesn't
        // hide or cause one in reading.
        relue.Lire(c.Attendus);
        c.Verifier(relue.Adresse());
    }
}

TEST_F(SerialisateursParametres_, TableauOuvertLuGardeSesElementsDansLeConteneur) {
    auto ouvert = Nouveau<TSerialisateurParametreTableauOuvert>();
    ouvert->SetSerialisateurElements(Nouveau<TSerialisateurParametreString>().Get());
    const TBytes octets = TOctets().Entier(1).Texte(u"un").Texte(u"deux");
    // The elements belong to the container and not to the caller, so they must be readable and
    // then released whichever flag is given.
    for (bool liberation : {true, false}) {
        TValeur valeur(ouvert.Get(), liberation);
        valeur.Lire(octets);
        const auto& image = valeur.Comme<plateforme::TTableauOuvertImage>();
        ASSERT_EQ(image.TailleMoinsUn, 1);
        EXPECT_EQ(plateforme::TexteChaine(image.PtrValeurs), u"un");
        // Each string slot is 8 bytes wide, so the second element starts 8 bytes after the first.
        EXPECT_EQ(plateforme::TexteChaine(static_cast<uint8_t*>(image.PtrValeurs) + 8), u"deux");
        EXPECT_EQ(valeur.Ecrire(), octets);
    }
}

// A byte array (and an array of 2-byte values) as a parameter: the C++ value turned into its
// image, written, read back and turned into a value again. On the binary formatter, the count
// then the elements' own bytes; on a text formatter, a token per element, as each element
// serialiser writes it.
TEST_F(SerialisateursParametres_, TableauxDOctetsEtDeMotsSurLeFil) {
    const Ref<ISerialisateurParametre> octets =
        SerialisationAuto::SerialisateurPourType(TypeInfo<TBytes>());
    const Ref<ISerialisateurParametre> mots =
        SerialisationAuto::SerialisateurPourType(TypeInfo<std::vector<uint16_t>>());
    // 0 covers an empty value, 1 and 3 sizes that fill no whole 4-byte word, and 65536 a count
    // that no longer fits in 16 bits.
    for (const size_t taille : {size_t(0), size_t(1), size_t(3), size_t(100), size_t(65536)}) {
        SCOPED_TRACE(taille);
        TBytes valeur(taille);
        std::vector<uint16_t> valeurMots(taille);
        for (size_t i = 0; i < taille; ++i) {
            // The cast keeps the low 8 bits: index 36 gives 255 and index 37 gives 262, stored as
            // 6. The words wrap likewise: index 1 gives 40504, index 2 gives 81007, stored as
            // 15471. As 40503 is odd, the 65536 words of the largest case are all different, so a
            // misplaced one shows.
            valeur[i] = static_cast<uint8_t>(i * 7 + 3);
            valeurMots[i] = static_cast<uint16_t>(i * 40503u + 1);
        }
        TOctets attendus, attendusMots;
        attendus.Entier(static_cast<int32_t>(taille)).Ajouter(valeur);
        attendusMots.Entier(static_cast<int32_t>(taille));
        for (uint16_t m : valeurMots)
            attendusMots.Mot(m);

        {
            TValeur image(octets.Get());
            plateforme::EcrireImage(TypeInfo<TBytes>(), &valeur, image.Adresse());
            ASSERT_EQ(image.Ecrire(), attendus.Octets());
            TValeur lue(octets.Get());
            lue.Lire(attendus);
            // Starts with one element so that, for size 0, LireImage has to empty the vector; an
            // empty start would pass even if it did nothing.
            TBytes relue{9};
            plateforme::LireImage(TypeInfo<TBytes>(), lue.Adresse(), &relue);
            EXPECT_EQ(relue, valeur);
        }
        {
            TValeur image(mots.Get());
            plateforme::EcrireImage(TypeInfo<std::vector<uint16_t>>(), &valeurMots,
                                    image.Adresse());
            ASSERT_EQ(image.Ecrire(), attendusMots.Octets());
            TValeur lue(mots.Get());
            lue.Lire(attendusMots);
            std::vector<uint16_t> relue;
            plateforme::LireImage(TypeInfo<std::vector<uint16_t>>(), lue.Adresse(), &relue);
            EXPECT_EQ(relue, valeurMots);
        }
        // The larger size is checked in binary only; the text comparison below writes one token
        // per element.
        if (taille > 100) continue;
        // Text: the same tokens as the count and each element's own buffer.
        const auto texte = [](const std::function<void(IFormatter*)>& AEcrire) {
            auto* flux = Creer<TBytesStream>();
            essais::PObjet<TFormateurTexte> f(
                Creer<TFormateurTexte>(TEncoding::UTF8(), flux, true, String(), u"  "));
            AEcrire(f.get());
            // The lambda's result is deduced as a value, so the content is taken while the
            // formatter still exists and doesn't depend on it afterwards.
            return flux->Bytes();
        };
        TValeur image(octets.Get());
        plateforme::EcrireImage(TypeInfo<TBytes>(), &valeur, image.Adresse());
        // The expected text is produced by the same formatter from one count and one single-byte
        // buffer per element, so the test depends on the sequence of calls and not on how the
        // formatter lays out its tokens. For size 0, only the count is written.
        EXPECT_EQ(texte([&](IFormatter* f) {
                      octets->Serialiser(image.Conteneur(), f, TFSTout::Classe(), false);
                  }),
                  texte([&](IFormatter* f) {
                      f->EcrireInteger(static_cast<int32_t>(taille));
                      for (const uint8_t& o : valeur)
                          f->EcrireBuffer(&o, 1);
                  }));
    }
    // A count beyond the bytes that remain is refused with the stream's read error.
    TValeur lue(octets.Get());
    try {
        // 12 bytes are announced and only the two integers, 8 bytes, follow.
        lue.Lire(TOctets().Entier(12).Entier(1).Entier(2));
        ADD_FAILURE() << "lecture acceptée";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message, u"Erreur de lecture du flux");
    }
}

TEST_F(SerialisateursParametres_, LongueursAnnonceesRefuseesAvantToutEspaceReserve) {
    // The cases keep raw pointers, so these three Refs must live as long as the table.
    auto dynamique = TableauDynamique(Raw(4).Get());
    auto ouvert = Nouveau<TSerialisateurParametreTableauOuvert>();
    ouvert->SetSerialisateurElements(Raw(4).Get());
    auto chaines = TableauDynamique(Nouveau<TSerialisateurParametreString>().Get());
    // The same number can be valid or not depending on the kind: -1 is refused as a length but
    // means empty as a highest index, for which -2 is the first bad value. A highest index of
    // 0x7FFFFFFF would need a count one above what an int32 holds, and 2,000,000,000 elements of 4
    // bytes make 8,000,000,000 bytes. Five elements need 20 bytes where 4 follow.
    struct TCas {
        const char* Nom;
        ISerialisateurParametre* Serialisateur;
        TBytes Octets;
    } cas[] = {
        {"longueur -1", dynamique.Get(), TOctets().Entier(-1)},
        {"2 000 000 000 éléments", dynamique.Get(), TOctets().Entier(2000000000).Entier(1)},
        {"plus que quatre fois le flux", dynamique.Get(), TOctets().Entier(5).Entier(1)},
        {"plus haut indice -2", ouvert.Get(), TOctets().Entier(-2)},
        {"tableau ouvert trop long", ouvert.Get(), TOctets().Entier(0x7FFFFFFF)},
        // A string takes 4 bytes on the wire at least: 5 of them can't be in 8 bytes × 4.
        {"chaînes au-delà du flux", chaines.Get(), TOctets().Entier(9).Entier(0)},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The container is released after a read that failed, so the refusal must leave a value
        // that can still be released.
        TValeur valeur(c.Serialisateur);
        try {
            valeur.Lire(c.Octets);
            ADD_FAILURE() << "lecture acceptée";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message, u"Erreur de lecture du flux");
        }
    }
    // Exactly four times the stream: 2 elements of 4 bytes in an 8-byte stream... and a
    // short read of the elements still fails cleanly.
    TValeur valeur(dynamique.Get());
    // Eight elements of 4 bytes need 32 bytes and 4 follow the count. Unlike the cases above, any
    // Exception is accepted and its message isn't checked.
    EXPECT_THROW(valeur.Lire(TOctets().Entier(8).Entier(1)), Exception);
}

// The same object passes through two containers: the first leaves it alive, count 1, and the
// second destroys it, count 0.
TEST_F(SerialisateursParametres_, ObjetLibereSeulementAvecLeDrapeau) {
    auto serialisateur = Nouveau<TSerialisateurParametreObject>();
    auto* objet = Creer<TObjetEssai>();
    {
        TValeur sans(serialisateur.Get(), false);
        sans.Comme<TObject*>() = objet;
    }
    EXPECT_EQ(TObjetEssai::Vivants, 1);
    {
        TValeur avec(serialisateur.Get(), true);
        avec.Comme<TObject*>() = objet;
    }
    EXPECT_EQ(TObjetEssai::Vivants, 0);

    // CopierValeur frees what the destination held only under the flag.
    auto* a = Creer<TObjetEssai>();
    auto* b = Creer<TObjetEssai>();
    TObject* destination = a;
    // Source and destination are passed by address. The object a held by the destination is freed
    // and the pointer b copied over it, leaving one object alive. As b and destination now name
    // the same object, only one of them may be released, which the last line does.
    serialisateur->CopierValeur(&b, &destination, true);
    EXPECT_EQ(TObjetEssai::Vivants, 1);
    EXPECT_EQ(destination, b);
    serialisateur->LibererValeur(&destination, true);
}

// In the in-out form the receiver already has the object, so the class name is left out and only
// the fields travel: 3 is written as the single integer 3. The container owns objet and frees it
// at the end of the test.
TEST_F(SerialisateursParametres_, ObjetEnEntreeSortieRevientDansLObjetDeLAppelant) {
    auto serialisateur = Nouveau<TSerialisateurParametreObject>();
    auto* objet = Creer<TObjetEssai>();
    objet->FValeur = 3;
    TValeur valeur(serialisateur.Get(), true);
    valeur.Comme<TObject*>() = objet;
    EXPECT_EQ(valeur.Ecrire(false), TOctets().Classe(u"TObjetEssai").Entier(3).Octets());
    EXPECT_EQ(valeur.Ecrire(true), TOctets().Entier(3).Octets());
    valeur.Lire(TOctets().Entier(9), true);
    // The pointer must be unchanged: the caller may hold it elsewhere, so the new field value 9
    // goes into the existing object instead of a new one.
    EXPECT_EQ(valeur.Comme<TObject*>(), objet);
    EXPECT_EQ(objet->FValeur, 9);

    // nil: "NIL" on the way in, nothing on the way back.
    TValeur nul(serialisateur.Get(), true);
    EXPECT_EQ(nul.Ecrire(false), TOctets().Texte(u"NIL").Octets());
    EXPECT_TRUE(nul.Ecrire(true).empty());
    // With no object to fill, nothing is read either. Reading even one byte of the empty stream
    // would break the agreement with the writer.
    nul.Lire({}, true);
    EXPECT_EQ(nul.Comme<TObject*>(), nullptr);
}

TEST_F(SerialisateursParametres_, InterfaceLueParSonNomDeClasseEtGardeeSiElleALInterface) {
    const TBytes octets = TOctets().Classe(u"TObjetEssai").Entier(12);
    {
        TValeur valeur(Nouveau<TSerialisateurParametreInterface>(IValeurEssai::IID).Get());
        valeur.Lire(octets);
        // Takes its own reference next to the container's. Being declared after valeur it is
        // released first, and the object must be gone once both are, or the fixture's count fails.
        Ref<IValeurEssai> lue = Interroger<IValeurEssai>(valeur.Comme<IInterface*>());
        ASSERT_TRUE(lue);
        EXPECT_EQ(lue->Valeur(), 12);
        // In-out: the fields only, into the object held.
        valeur.Lire(TOctets().Entier(13), true);
        // lue was obtained before this read, so seeing 13 through it proves that the same object
        // was updated.
        EXPECT_EQ(lue->Valeur(), 13);
        EXPECT_EQ(valeur.Ecrire(true), TOctets().Entier(13).Octets());
    }
    // An object without the interface asked for is dropped.
    TValeur autre(Nouveau<TSerialisateurParametreInterface>(IFSPourTrace::IID).Get());
    // TObjetEssai doesn't implement IFSPourTrace. The object's bytes are still consumed to the
    // end, as Lire checks, so a parameter that follows would be read from the right place. The
    // instance created for it must be freed, as the fixture checks.
    autre.Lire(octets);
    EXPECT_EQ(autre.Comme<IInterface*>(), nullptr);
}

TEST_F(SerialisateursParametres_, RecordDisposeSesChampsEtLibereUnObjetUneFois) {
    auto record = Nouveau<TSerialisateurParametreRecord>();
    TypeListeInfoParametresServiceInvocable& champs = record->GetChamps();
    champs.CreerInfoParametres(2);
    champs.Get(0)->SetSerialisateur(Raw(1).Get());
    champs.Get(1)->SetSerialisateur(Raw(8).Get());
    // Computes offsets, size and alignment from the fields. The 8-byte field needs offset 8, so 7
    // bytes of padding follow the first one and the size is 16.
    record->DisposerChamps();
    EXPECT_EQ(record->GetTaille(), 16);
    EXPECT_EQ(record->GetAlignement(), 8);
    EXPECT_EQ(champs.Get(1)->GetOffset(), 8);
    record->SetCompacte(true);
    // The layout is computed again after the packing flag changes: without padding the second
    // field moves to offset 1 and the size is 1 + 8 = 9.
    record->DisposerChamps();
    EXPECT_EQ(record->GetTaille(), 9);
    EXPECT_EQ(record->GetAlignement(), 1);
    EXPECT_EQ(champs.Get(1)->GetOffset(), 1);

    // {Integer; object; string}: fields written in order, nothing around them.
    auto avecObjet = Nouveau<TSerialisateurParametreRecord>();
    avecObjet->GetChamps().CreerInfoParametres(3);
    avecObjet->GetChamps().Get(0)->SetSerialisateur(Raw(4).Get());
    avecObjet->GetChamps().Get(1)->SetSerialisateur(Nouveau<TSerialisateurParametreObject>().Get());
    avecObjet->GetChamps().Get(2)->SetSerialisateur(Nouveau<TSerialisateurParametreString>().Get());
    // The integer is at 0, the object at 8 after 4 bytes of padding, and the string at 16, hence
    // the size of 24. The padding doesn't travel.
    avecObjet->DisposerChamps();
    ASSERT_EQ(avecObjet->GetTaille(), 24);
    EXPECT_TRUE(avecObjet->EstGere());
    const TBytes octets = TOctets().Entier(-5).Classe(u"TObjetEssai").Entier(6).Texte(u"x");
    for (bool liberation : {true, false}) {
        SCOPED_TRACE(liberation);
        TObject* lu = nullptr;
        {
            TValeur valeur(avecObjet.Get(), liberation);
            valeur.Lire(octets);
            // Copies the object's pointer out of the record, at offset 8, before the container
            // goes. It may be used afterwards only when the flag is false.
            std::memcpy(&lu, static_cast<uint8_t*>(valeur.Adresse()) + 8, sizeof lu);
            EXPECT_EQ(TObjetEssai::Vivants, 1);
            EXPECT_EQ(valeur.Ecrire(), octets);
        }
        // With the flag, the record frees its object exactly once. Without it, the object survives
        // the container and the test has to free it, or the next pass would start with a count of
        // 1.
        EXPECT_EQ(TObjetEssai::Vivants, liberation ? 0 : 1);
        if (!liberation) lu->Free();
    }
}

TEST_F(SerialisateursParametres_, SerialisateurDElementsIncompatibleRefuse) {
    auto tableau = TableauDynamique(Raw(4).Get());
    try {
        tableau->SetSerialisateurElements(Raw(2).Get());
        ADD_FAILURE() << "remplacement accepté";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, u"Les types sérialisateurs de paramètres sont incompatibles.");
    }
    // The refusal must come before the old serialiser is dropped: the array still has its 4-byte
    // elements. A different serialiser of the same kind and size is then accepted, since a throw
    // on the next line would fail the test.
    EXPECT_EQ(tableau->GetSerialisateurElements()->GetTaille(), 4);
    tableau->SetSerialisateurElements(Raw(4).Get());

    // Interfaces: same size, but another GUID is not compatible.
    auto i1 = Nouveau<TSerialisateurParametreInterface>(IValeurEssai::IID);
    auto i2 = Nouveau<TSerialisateurParametreInterface>(IFSTout::IID);
    EXPECT_FALSE(i1->EstCompatible(i2.Get()));
    EXPECT_TRUE(
        i1->EstCompatible(Nouveau<TSerialisateurParametreInterface>(IValeurEssai::IID).Get()));
    // Compatibility doesn't require the same class: a string serialiser accepts one for
    // interfaces.
    EXPECT_TRUE(Nouveau<TSerialisateurParametreString>()->EstCompatible(i1.Get()));
}

// ValeurFil turns a local tick count into the number sent and ValeurLocale does the reverse, both
// taking the current tick count and clock time as arguments, so results are exact. The relative
// kind sends value - tick, so 250 ago gives -250; the absolute kind sends value - tick + heure, so
// 7 ahead gives heure + 7.
TEST_F(SerialisateursParametres_, TickCountConvertiSurLeFil) {
    const auto relatif = Nouveau<TSerialisateurParametreTickCountRel>(gctRelatifAMaintenant, 0);
    const auto absolu = Nouveau<TSerialisateurParametreTickCountRel>(gctTickCountAbsolu, 0);
    const auto arrondi = Nouveau<TSerialisateurParametreTickCountRel>(gctRelatifAMaintenant, 1000);
    const int64_t tick = 5'000'000, heure = 13'000'000'000'000;
    EXPECT_EQ(relatif->ValeurFil(tick, tick, heure), 0);
    EXPECT_EQ(relatif->ValeurFil(tick - 250, tick, heure), -250);
    EXPECT_EQ(absolu->ValeurFil(tick + 7, tick, heure), heure + 7);
    EXPECT_EQ(absolu->ValeurLocale(heure + 7, tick, heure), tick + 7);
    // Rounded to the nearest second of the local tick count, halves upward.
    EXPECT_EQ(arrondi->ValeurLocale(1499, 0, heure), 1000);
    EXPECT_EQ(arrondi->ValeurLocale(1500, 0, heure), 2000);
    // -1 is added to the local 5,000,000, giving 4,999,999, which rounds to 5,000,000. The
    // rounding applies to the sum, not to the number received.
    EXPECT_EQ(arrondi->ValeurLocale(-1, tick, heure), tick);
    // Anything a peer sends converts without overflow.
    EXPECT_NO_THROW(absolu->ValeurLocale(std::numeric_limits<int64_t>::min(), tick, heure));

    // On the wire with the real clocks: an instant an hour ahead travels as about 3600000.
    TValeur valeur(relatif.Get());
    valeur.Comme<int64_t>() = static_cast<int64_t>(KtTickCount::TickCount()) + 3'600'000;
    const TBytes ecrits = valeur.Ecrire();
    ASSERT_EQ(ecrits.size(), 8u);
    int64_t fil;
    std::memcpy(&fil, ecrits.data(), 8);
    // The clock is read again when writing, so the time elapsed since the line that set the value
    // is subtracted: the result can equal 3,600,000 but not exceed it. The lower bound leaves
    // 600,000 ms for a slow machine.
    EXPECT_LE(fil, 3'600'000);
    EXPECT_GT(fil, 3'000'000);
}

// The serialisers' own fields, as they travel inside descriptions.
TEST_F(SerialisateursParametres_, ChampsPropresDesSerialisateurs) {
    auto fixe = Nouveau<TSerialisateurParametreTableauTailleFixe>(3);
    fixe->SetSerialisateurElements(Raw(2).Get());
    auto record = Nouveau<TSerialisateurParametreRecord>();
    record->GetChamps().CreerInfoParametres(1);
    record->GetChamps().Get(0)->SetNom(u"Champ");
    // A raw of 3 useful bytes takes 4 in memory, which is why the record's V1 description gives a
    // size of 4 while its field says 3.
    record->GetChamps().Get(0)->SetSerialisateur(Raw(3, 1).Get());
    record->DisposerChamps();
    // The "Elements" sub-parameter of an array: name, modes 0, its serialiser, then
    // NePasLibererLaValeur False and PlusieursParametres True.
    auto elementsTout = [](const TBytes& ASerialisateur) {
        return TOctets()
            .Texte(u"Elements")
            .Octet(0)
            .Ajouter(ASerialisateur)
            .Booleen(false)
            .Booleen(true);
    };
    struct TCas {
        const char* Nom;
        Ref<ISerialisateurParametre> Serialisateur;
        TBytes Tout;
        TBytes V1;
    } cas[] = {
        {"raw", Raw(3, 1), TOctets().Classe(u"TSerialisateurParametreRaw").Entier(3).Entier(1),
         TOctets().Classe(u"TSerialisateurParametreRaw").Entier(3)},
        {"flottant", SerialisationAuto::SerialisateurPourType(TypeInfo<float>()),
         TOctets().Classe(u"TSerialisateurParametreFlottant").Entier(4).Entier(4),
         TOctets().Classe(u"TSerialisateurParametreFlottant").Entier(4)},
        {"tick count",
         Ref<ISerialisateurParametre>(
             Creer<TSerialisateurParametreTickCountRel>(gctRelatifAMaintenant, 1000)),
         TOctets()
             .Classe(u"TSerialisateurParametreTickCountRel")
             .Entier(8)
             .Entier(8)
             .Entier(1)
             .Int64(1000),
         TOctets().Classe(u"TSerialisateurParametreTickCountRel").Entier(8)},
        {"chaîne", Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreString>()),
         TOctets().Classe(u"TSerialisateurParametreString"),
         TOctets().Classe(u"TSerialisateurParametreString")},
        {"interface",
         Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreInterface>(IValeurEssai::IID)),
         TOctets().Classe(u"TSerialisateurParametreInterface").Guid(IValeurEssai::IID),
         TOctets().Classe(u"TSerialisateurParametreInterface").Guid(IValeurEssai::IID)},
        {"objet", Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreObject>()),
         TOctets().Classe(u"TSerialisateurParametreObject"),
         TOctets().Classe(u"TSerialisateurParametreObject")},
        {"record", Ref<ISerialisateurParametre>(record.Get()),
         TOctets()
             .Classe(u"TSerialisateurParametreRecord")
             .Booleen(false)
             .Entier(1)
             .Texte(u"Champ")
             .Octet(0)
             .Classe(u"TSerialisateurParametreRaw")
             .Entier(3)
             .Entier(1)
             .Booleen(false)
             .Booleen(false),
         // V1: its size, then the field in the sub-parameter form (offset unchanged).
         TOctets()
             .Classe(u"TSerialisateurParametreRecord")
             .Entier(4)
             .Entier(1)
             .Texte(u"Champ")
             .Entier(0)
             .Octet(0)
             .Classe(u"TSerialisateurParametreRaw")
             .Entier(3)
             .Booleen(false)
             .Booleen(false)},
        {"tableau de taille fixe", Ref<ISerialisateurParametre>(fixe.Get()),
         TOctets()
             .Classe(u"TSerialisateurParametreTableauTailleFixe")
             .Ajouter(
                 elementsTout(TOctets().Classe(u"TSerialisateurParametreRaw").Entier(2).Entier(2)))
             .Entier(3),
         TOctets()
             .Classe(u"TSerialisateurParametreTableauTailleFixe")
             .Texte(u"Elements")
             .Entier(0)
             .Octet(0)
             .Classe(u"TSerialisateurParametreRaw")
             .Entier(2)
             .Booleen(false)
             .Booleen(true)},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Pairs each format with a pointer to its expected bytes, so the long byte vectors aren't
        // copied on each pass.
        for (auto [format, attendus] : {std::pair{TFSTout::Classe(), &c.Tout},
                                        std::pair{TFSSerialisationGeneriqueV1::Classe(), &c.V1}}) {
            auto ecriture = NouveauFormateur();
            ecriture->EcrireObjet(c.Serialisateur.Get(), format);
            const TBytes ecrits = OctetsEcrits(*ecriture);
            EXPECT_EQ(ecrits, *attendus) << EnHexadecimal(ecrits);
            // Read back by its class name, it writes the same bytes again.
            auto lecture = NouveauFormateur(ecrits);
            const Ref<IInterface> relu = lecture->LireObjet(format);
            auto reecriture = NouveauFormateur();
            // A field read but not kept would show as a difference here. What V1 leaves out, such
            // as an alignment, appears in neither output, so this comparison says nothing about
            // the value it takes after reading.
            reecriture->EcrireObjet(relu.Get(), format);
            EXPECT_EQ(OctetsEcrits(*reecriture), ecrits);
        }
    }
}

TEST_F(SerialisateursParametres_, ChampsPropresDUnPairVerifies) {
    // Descriptions received from a peer decide how much memory later reads touch, so bad ones must
    // fail while being read. The fixed array asks for 16 × 0x10000000 = 2^32 bytes, which is 0 in
    // 32 bits, and the record's two fields add up to 0xFFFFFFE0, beyond the int32 maximum. Format
    // is the full one unless a case gives V1.
    struct TCas {
        const char* Nom;
        TBytes Octets;
        TypeClasseFormatSerialisation Format = TFSTout::Classe();
    } cas[] = {
        {"raw de taille négative",
         TOctets().Classe(u"TSerialisateurParametreRaw").Entier(-1).Entier(1)},
        {"raw V1 de taille négative", TOctets().Classe(u"TSerialisateurParametreRaw").Entier(-3),
         TFSSerialisationGeneriqueV1::Classe()},
        {"tableau fixe sans sérialisateur d'éléments",
         TOctets()
             .Classe(u"TSerialisateurParametreTableauTailleFixe")
             .Texte(u"Elements")
             .Octet(0)
             .Texte(u"NIL")
             .Booleen(false)
             .Booleen(true)
             .Entier(2)},
        {"tableau fixe trop grand", TOctets()
                                        .Classe(u"TSerialisateurParametreTableauTailleFixe")
                                        .Texte(u"Elements")
                                        .Octet(0)
                                        .Classe(u"TSerialisateurParametreRaw")
                                        .Entier(16)
                                        .Entier(8)
                                        .Booleen(false)
                                        .Booleen(true)
                                        .Entier(0x10000000)},
        {"record dont la taille déborde", TOctets()
                                              .Classe(u"TSerialisateurParametreRecord")
                                              .Booleen(false)
                                              .Entier(2)
                                              .Texte(u"A")
                                              .Octet(0)
                                              .Classe(u"TSerialisateurParametreRaw")
                                              .Entier(0x7FFFFFF0)
                                              .Entier(1)
                                              .Booleen(false)
                                              .Booleen(false)
                                              .Texte(u"B")
                                              .Octet(0)
                                              .Classe(u"TSerialisateurParametreRaw")
                                              .Entier(0x7FFFFFF0)
                                              .Entier(1)
                                              .Booleen(false)
                                              .Booleen(false)},
        // Its value is an Int64: another size would be read past.
        {"tick count de 2 octets", TOctets()
                                       .Classe(u"TSerialisateurParametreTickCountRel")
                                       .Entier(2)
                                       .Entier(2)
                                       .Entier(1)
                                       .Int64(0)},
        {"tick count V1 de 4 octets",
         TOctets().Classe(u"TSerialisateurParametreTickCountRel").Entier(4),
         TFSSerialisationGeneriqueV1::Classe()},
        {"classe qui n'est pas un sérialisateur", TOctets().Classe(u"TObjetEssai").Entier(1)},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        auto lecture = NouveauFormateur(c.Octets);
        // The expected base class is passed in, which covers the last case: TObjetEssai is
        // declared and readable, but it isn't a parameter serialiser.
        EXPECT_THROW(lecture->LireObjetDeClasse(c.Format, TSerialisateurParametre::ClassInfo()),
                     EReadError);
    }
}

// Sub-containers keep their first ones as their number grows and shrinks across the two
// kept in line, the new ones empty.
TEST(ConteneurParametre, SousConteneursGardesQuandLeurNombreChange) {
    // Static because a container doesn't outlive its name here: every container below uses this
    // one string.
    static const String nom = u"Valeur";
    TConteneurParametre* c = Creer<TConteneurParametre>(nom, nullptr);
    TConteneurParametre* s[4] = {};
    for (TConteneurParametre*& x : s)
        x = Creer<TConteneurParametre>(nom, nullptr);
    std::vector<TConteneurParametre*> attendus;
    // Going from 1 to 4 after a larger size checks that dropped slots come back empty: s[2] and
    // s[3], set earlier, must not reappear. Passing through 0 then 2 checks the same for the first
    // slot.
    for (const int32_t nombre : {1, 3, 4, 2, 1, 4, 0, 2}) {
        SCOPED_TRACE(nombre);
        c->SetNombreSousConteneurs(nombre);
        // The model of the expected state: resize keeps the first entries and adds null ones, the
        // behaviour required of the container.
        attendus.resize(static_cast<size_t>(nombre), nullptr);
        ASSERT_EQ(nombre, c->GetNombreSousConteneurs());
        for (int32_t i = 0; i < nombre; ++i)
            EXPECT_EQ(attendus[static_cast<size_t>(i)], c->GetSousConteneurs(i)) << i;
        // The last one filled for the next change.
        if (nombre > 0) {
            c->SetSousConteneurs(nombre - 1, s[nombre - 1]);
            attendus[static_cast<size_t>(nombre - 1)] = s[nombre - 1];
        }
    }
    // The count is 2 at this point, so index 2 is the first one out of range.
    EXPECT_THROW(c->GetSousConteneurs(2), Exception);
    // The test frees the sub-containers itself, although the parent still holds s[1]: a container
    // doesn't own what SetSousConteneurs gives it, and freeing the parent afterwards must leave
    // them alone.
    for (TConteneurParametre* x : s)
        x->Free();
    c->Free();
}
