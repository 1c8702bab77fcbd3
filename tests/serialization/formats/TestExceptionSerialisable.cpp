/*
 * Plays both ends of a connection: one side writes an exception or an object in binary form, the
 * other rebuilds it from the bytes alone. EnvoyerException and EnvoyerObjet produce the bytes, a
 * second TEssaiBinaire reads them, either returning the exception or raising it. The tests check
 * that class, message, fields and the tree of results survive the trip, that unsuitable, truncated
 * or too deeply nested input ends in a read error, and that the classes can be found by name and
 * instantiated.
 */
#include "serialization/formats/ExceptionSerialisable.h"

#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Format.h"
#include "serialization/formats/CustomFormateur.h"
#include "serialization/formats/Erreur.h"
#include "serialization/formats/FormateurTexte.h"
#include "serialization/formats/I_Resultat.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "tests/serialization/formatters/OutilsBinaire.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using essais::TEssaiBinaire;

namespace {

// A service's own exception: a default message in place of an empty one, and a field.
class EEssaiAcces : public EExceptionSerialisableAvecTitre {
    KT_EXCEPTION(EEssaiAcces, EExceptionSerialisableAvecTitre)
public:
    // The reader builds the object without a message, so this default is in place until
    // Deserialiser stores the one that was sent.
    explicit EEssaiAcces(String AMessage)
        : EExceptionSerialisableAvecTitre(AMessage.empty() ? String(u"Accès refusé") : AMessage) {}

    int32_t FTentatives = 0;

    // The inherited part goes first and the own field last. The bytes hold no field names, so
    // Deserialiser must read in exactly this order.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override {
        inherited::Serialiser(AFormateur, AFormat);
        AFormateur->EcrireInteger(FTentatives);
    }
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override {
        inherited::Deserialiser(AFormateur, AFormat);
        FTentatives = AFormateur->LireInteger();
    }
};
KT_DEFINIR_EXCEPTION_SERIALISABLE(EEssaiAcces, EExceptionSerialisableAvecTitre)

// Counts its creations: shows what a reader instantiates.
int gObjetsCrees = 0;
class TEssaiCompte : public TObjetSerialisable {
    KT_CLASSE(TEssaiCompte, TObjetSerialisable)
public:
    // Counts constructions, not living objects, so even an object made and freed at once by a
    // reader would show.
    explicit TEssaiCompte(bool ALibererAZero) : TObjetSerialisable(ALibererAZero) {
        ++gObjetsCrees;
    }
};
KT_DEFINIR_OBJET_SERIALISABLE(TEssaiCompte, TObjetSerialisable)

// What the sending side writes when the raising code fails.
TBytes EnvoyerException(const std::function<void()>& ALever) {
    TEssaiBinaire envoi;
    try {
        ALever();
    } catch (const Exception& e) {
        // The exception is caught by reference, so its real class is still there to be written.
        // Catching by value would cut it down to a plain Exception.
        ExceptionSerialisable::EcrireException(envoi.F(), e);
    }
    return envoi.Octets();
}

TBytes EnvoyerObjet(IInterface* AObjet) {
    TEssaiBinaire envoi;
    envoi.F()->EcrireObjet(AObjet, TFSTout::Classe());
    return envoi.Octets();
}

// Builds by hand the binary form of a string: a four-byte length, low byte first, then the UTF-8
// bytes. "TERREUR" gives 7, 0, 0, 0 and seven letters. Only the lowest length byte is filled, so
// the text must stay within 255 bytes.
TBytes Texte(std::string_view AUtf8) {
    TBytes octets(4);
    octets[0] = static_cast<uint8_t>(AUtf8.size());
    octets.insert(octets.end(), AUtf8.begin(), AUtf8.end());
    return octets;
}

TBytes Concat(std::initializer_list<TBytes> AParties) {
    TBytes tout;
    for (const TBytes& p : AParties)
        tout.insert(tout.end(), p.begin(), p.end());
    return tout;
}

// Flattens a list of results to their messages, so that order and content can be compared in one
// step.
std::vector<String> Messages(const TypeTableauResultats& AResultats) {
    std::vector<String> messages;
    for (const Ref<IResultat>& r : AResultats)
        messages.push_back(r->GetMessage());
    return messages;
}

Ref<IErreur> NouvelleErreur(const String& AMessage) {
    return Ref<IErreur>(Creer<TErreur>(AMessage));
}

// --- rebuilding on the other side -----------------------------------------------------------

TEST(ExceptionSerialisable, RaisedOnOneSideCaughtAsItsOwnClassWithItsFields) {
    // The throw copies the local object, title and attempt count included, so the values set here
    // are those that are sent.
    const TBytes octets = EnvoyerException([] {
        EEssaiAcces e(u"Mot de passe expiré");
        e.SetTitre(u"Connexion");
        e.FTentatives = 3;
        throw e;
    });

    TEssaiBinaire reception(octets);
    try {
        ExceptionSerialisable::LeverExceptionLue(reception.F());
    } catch (const EEssaiAcces& e) {
        // The receiver's constructor put its default message; the one sent replaced it.
        EXPECT_EQ(u"Mot de passe expiré", e.Message);
        EXPECT_EQ(u"Connexion", e.GetTitre());
        EXPECT_EQ(3, e.FTentatives);
        // Unread bytes would mean that the two sides disagree on the fields, even if the values
        // compared so far are right.
        EXPECT_TRUE(reception.ToutLu());
        return;
    } catch (...) {
        // Any other class is the failure reported below.
    }
    // Reached when nothing was raised or when another class was caught. The return in the first
    // handler is the only way to pass.
    ADD_FAILURE() << "EEssaiAcces attendue";
}

TEST(ExceptionSerialisable, EachClassOfTheUnitComesBackAsItself) {
    struct Cas {
        std::function<void()> lever;
        TClass classe;
        const Char* message;
    };
    // The two result exceptions are given no message of their own: the one expected is that of the
    // result they carry.
    const Cas cas[] = {
        {[] { throw EExceptionSerialisable(u"simple"); }, EExceptionSerialisable::ClassInfo(),
         u"simple"},
        {[] { throw EExceptionRendueSerialisable(u"rendue", u"EFoo"); },
         EExceptionRendueSerialisable::ClassInfo(), u"rendue"},
        {[] { throw EResultat(NouvelleErreur(u"résultat")); }, EResultat::ClassInfo(), u"résultat"},
        {[] { throw EResultatAnnulation(Ref<IResultat>(Creer<TErreurAnnulation>(u"annulé"))); },
         EResultatAnnulation::ClassInfo(), u"annulé"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.classe->Nom));
        TEssaiBinaire reception(EnvoyerException(c.lever));
        const std::unique_ptr<Exception> e = ExceptionSerialisable::LireException(reception.F());
        // Compares the exact class: an ancestor with the right message would not do.
        EXPECT_EQ(c.classe, e->ClassType());
        EXPECT_EQ(c.message, e->Message);
        EXPECT_TRUE(reception.ToutLu());
    }
}

TEST(ExceptionSerialisable, NonSerialisableExceptionArrivesAsRendueWithItsClassName) {
    TEssaiBinaire reception(EnvoyerException([] { throw ERangeError(u"Hors limites"); }));
    try {
        ExceptionSerialisable::LeverExceptionLue(reception.F());
    } catch (const EExceptionRendueSerialisable& e) {
        EXPECT_EQ(u"Hors limites", e.Message);
        EXPECT_EQ(u"ERangeError", e.GetNomClasseExceptionOrigine());
        return;
    } catch (...) {
        // Any other class is the failure reported below.
    }
    ADD_FAILURE() << "EExceptionRendueSerialisable attendue";
}

TEST(ExceptionSerialisable, EResultatCarriesItsTreeOfResults) {
    // The tree has three levels: the root holds "ligne 3", which holds the cancellation, and then
    // "ligne 9".
    Ref<IErreur> racine = NouvelleErreur(u"Import impossible");
    Ref<IErreur> ligne = NouvelleErreur(u"ligne 3");
    // The Ref is a temporary that ends with this statement, so the parent has to keep a reference
    // of its own to the child.
    ligne->AjouterResultat(Ref<IResultat>(Creer<TErreurAnnulation>(u"arrêt demandé")).Get());
    racine->AjouterResultat(ligne.Get());
    racine->AjouterResultat(NouvelleErreur(u"ligne 9").Get());
    EResultat envoyee(racine.Get());
    // The message read is replaced by the result's.
    envoyee.Message = u"autre texte";

    TEssaiBinaire reception(EnvoyerException([&] { throw envoyee; }));
    const std::unique_ptr<Exception> e = ExceptionSerialisable::LireException(reception.F());
    ASSERT_EQ(EResultat::ClassInfo(), e->ClassType());
    EXPECT_EQ(u"Import impossible", e->Message);
    const Ref<IResultat> lu = static_cast<EResultat*>(e.get())->GetResultat();
    ASSERT_TRUE(lu);
    // The result read is a new object built from the bytes, not the sender's own passed along.
    EXPECT_NE(static_cast<IResultat*>(racine.Get()), lu.Get());
    // The list goes depth first and leaves out the root: the child of "ligne 3" comes before
    // "ligne 9". Index 1 below is therefore the cancellation and index 2 an ordinary error.
    EXPECT_EQ((std::vector<String>{u"ligne 3", u"arrêt demandé", u"ligne 9"}),
              Messages(lu->GetTousResultats()));
    EXPECT_TRUE(lu->GetTousResultats()[1]->EstAnnulation());
    EXPECT_FALSE(lu->GetTousResultats()[2]->EstAnnulation());
}

TEST(ExceptionSerialisable, EResultatWithoutResultWritesNilAndKeepsItsMessage) {
    // The cast gives the null pointer a type, which settles the constructor to be called.
    EResultat envoyee(static_cast<IResultat*>(nullptr));
    envoyee.Message = u"m";
    const TBytes octets = EnvoyerException([&] { throw envoyee; });
    // The absent result still takes its place in the stream, as the name NIL after the message.
    // Leaving it out would make the reader take the following bytes for a result.
    EXPECT_EQ(Concat({Texte("ERESULTAT"), Texte("m"), Texte("NIL")}), octets);

    TEssaiBinaire reception(octets);
    const std::unique_ptr<Exception> e = ExceptionSerialisable::LireException(reception.F());
    ASSERT_EQ(EResultat::ClassInfo(), e->ClassType());
    // With no result to supply a message, the one that was read stays.
    EXPECT_EQ(u"m", e->Message);
    EXPECT_FALSE(static_cast<EResultat*>(e.get())->GetResultat());
}

// --- what the reader refuses --------------------------------------------------------------

TEST(ExceptionSerialisable, AnObjectThatIsNotAnExceptionIsRefusedBeforeBeingCreated) {
    const TBytes octets = EnvoyerObjet(Ref<IInterface>(Creer<TEssaiCompte>(true)).Get());
    // Reset only now, because creating the object to send has already counted one.
    gObjetsCrees = 0;
    TEssaiBinaire reception(octets);
    try {
        ExceptionSerialisable::LireException(reception.F());
        ADD_FAILURE() << "EReadError attendue";
    } catch (const EReadError& e) {
        EXPECT_EQ(Format(RS_ObjetNonException_S, {u"TEssaiCompte"}), e.Message);
    }
    // The class is judged by its name before any object is made, so the sender can't cause a
    // constructor outside the exceptions to run here.
    EXPECT_EQ(0, gObjetsCrees);
}

TEST(ExceptionSerialisable, NilOrUnknownClassWhereAnExceptionIsExpected) {
    {
        // Nil is a valid object in general, but there is no exception to return for it.
        TEssaiBinaire reception(EnvoyerObjet(nullptr));
        EXPECT_THROW(ExceptionSerialisable::LireException(reception.F()), EReadError);
    }
    {
        // A class that the receiving side does not know: the formatter's error takes the
        // place of the exception that was sent.
        TEssaiBinaire reception(Concat({Texte("EEXCEPTIONINCONNUE"), Texte("m")}));
        try {
            ExceptionSerialisable::LeverExceptionLue(reception.F());
        } catch (const EExceptionSerialisable&) {
            // This handler comes before the one for Exception, its ancestor, which would otherwise
            // catch both cases.
            ADD_FAILURE() << "aucune exception du flux ne doit être levée";
        } catch (const Exception& e) {
            EXPECT_EQ(Format(RS_MetaInfoIncomplete_S, {u"EEXCEPTIONINCONNUE"}), e.Message);
        }
    }
}

TEST(ExceptionSerialisable, EveryTruncatedPayloadEndsInTheReadError) {
    // A result within a result, so that the cuts also fall inside the nested object and its count.
    Ref<IErreur> racine = NouvelleErreur(u"racine");
    racine->AjouterResultat(NouvelleErreur(u"détail").Get());
    const TBytes complet = EnvoyerException([&] { throw EResultat(racine.Get()); });
    // Tries each length from no bytes at all to one byte short. The cuts fall within length
    // prefixes, texts and counts, and all must end in the same error class.
    for (size_t taille = 0; taille < complet.size(); ++taille) {
        SCOPED_TRACE(taille);
        TEssaiBinaire reception(TBytes(complet.begin(), complet.begin() + taille));
        EXPECT_THROW(ExceptionSerialisable::LireException(reception.F()), EReadError);
    }
}

// --- results read from a peer ---------------------------------------------------------------

TEST(ResultatLu, SubResultsThatAreNotResultsAreDropped) {
    // Writes a TERREUR piece by piece, since its own methods only accept results as children:
    // class name, number of sub-results, the sub-results, then the message.
    TEssaiBinaire envoi;
    IFormatter* f = envoi.F();
    f->EcrireString(u"TERREUR");
    // The count covers the two intruders as well. The reader must go through three objects even
    // though it keeps one.
    f->EcrireInteger(3);
    EExceptionSerialisable intrus(u"intrus");
    // Written as an instance because it is an exception on the stack, not a counted object.
    f->EcrireInstance(&intrus, TFSTout::Classe());
    f->EcrireObjet(NouvelleErreur(u"gardé").Get(), TFSTout::Classe());
    f->EcrireObjet(Ref<IInterface>(Creer<TEssaiCompte>(true)).Get(), TFSTout::Classe());
    f->EcrireString(u"m");

    TEssaiBinaire reception(envoi.Octets());
    const Ref<IInterface> objet = reception.F()->LireObjet(TFSTout::Classe());
    const Ref<IErreur> lu = Interroger<IErreur>(objet);
    ASSERT_TRUE(lu);
    // The message follows the sub-results, so it is only right if each dropped object was read to
    // its last byte.
    EXPECT_EQ(u"m", lu->GetMessage());
    EXPECT_EQ((std::vector<String>{u"gardé"}), Messages(lu->GetResultats()));
    EXPECT_TRUE(reception.ToutLu());
    // The dropped objects are freed (the leak checker watches).
}

TEST(ResultatLu, ACountBeyondThePayloadEndsInTheReadError) {
    // The count bytes, low byte first, are 0x7FFFFFFF, or 2147483647, and a single nil follows.
    // The reader must stop at the missing second sub-result and not trust the count for an
    // allocation.
    TEssaiBinaire reception(
        Concat({Texte("TERREUR"), TBytes{0xFF, 0xFF, 0xFF, 0x7F}, Texte("NIL")}));
    EXPECT_THROW(reception.F()->LireObjet(TFSTout::Classe()), EReadError);
}

TEST(ResultatLu, NestingDepthIsBounded) {
    // Builds a chain in which each error holds the next one: a depth of 100 is the root "0" and 99
    // errors nested below it.
    auto chaine = [](int AProfondeur) {
        Ref<IErreur> racine = NouvelleErreur(u"0");
        IErreur* courant = racine.Get();
        for (int i = 1; i < AProfondeur; ++i) {
            Ref<IErreur> enfant = NouvelleErreur(IntToStr(i));
            courant->AjouterResultat(enfant.Get());
            // The Ref to the child ends with this pass of the loop. The bare pointer stays valid
            // because the parent now holds the child.
            courant = enfant.Get();
        }
        return EnvoyerObjet(racine.Get());
    };
    {
        TEssaiBinaire reception(chaine(100));
        const Ref<IResultat> lu =
            Interroger<IResultat>(reception.F()->LireObjet(TFSTout::Classe()));
        ASSERT_TRUE(lu);
        // One less than the depth, as the root is not part of its own list.
        EXPECT_EQ(99u, lu->GetTousResultats().size());
    }
    {
        // The sender writes the 1000 levels without complaint; it is the reader that refuses.
        // Without a bound, each level of the input would use more of the reader's stack.
        TEssaiBinaire reception(chaine(1000));
        EXPECT_THROW(reception.F()->LireObjet(TFSTout::Classe()), EReadError);
    }
}

TEST(ResultatLu, TErreurWithoutSubResultGoldenBytes) {
    const TBytes octets = EnvoyerObjet(NouvelleErreur(u"Échec").Get());
    // Fixes the exact bytes: the name, a four-byte count of zero, then the message with length 6,
    // because "É" takes two bytes in UTF-8. The literal is split after \x89 since a hexadecimal
    // escape would also take in the "c" that follows.
    EXPECT_EQ(Concat({Texte("TERREUR"), TBytes{0, 0, 0, 0},
                      Texte("\xC3\x89"
                            "chec")}),
              octets);
    TEssaiBinaire reception(octets);
    const Ref<IErreur> lu = Interroger<IErreur>(reception.F()->LireObjet(TFSTout::Classe()));
    ASSERT_TRUE(lu);
    EXPECT_EQ(u"Échec", lu->GetMessage());
    EXPECT_EQ(0, lu->GetNombreResultats());
}

TEST(ResultatLu, TErreurWithoutSubResultTraceText) {
    // The stream is handed over to the formatter by the true below, so freeing the formatter frees
    // both.
    TBytesStream* flux = Creer<TBytesStream>();
    TFormateurTexte* trace = Creer<TFormateurTexte>(TEncoding::UTF8(), flux, true, u"", u"  ");
    trace->EcrireObjet(NouvelleErreur(u"Échec").Get(), TFSPourTrace::Classe());
    // Copies the bytes while the stream still exists; after the Free they would be gone.
    const TBytes octets = flux->Bytes();
    trace->Free();
    // The text form has the same order as the binary one, with the name in its own element and two
    // spaces for each level. The count 0 is written even though nothing follows it.
    EXPECT_EQ("Objet\r\n"
              "  NomMetaInfo\r\n"
              "    TERREUR\r\n"
              "  0\r\n"
              "  \xC3\x89"
              "chec\r\n",
              std::string(octets.begin(), octets.end()));
}

// --- the exception as an object --------------------------------------------------------------

TEST(ExceptionSerialisable, InterfacesAnsweredWithoutCounting) {
    // The object lives on the stack, so no reference count may ever destroy it.
    EResultat e(static_cast<IResultat*>(nullptr));
    IInterface* i = static_cast<IFSTout*>(&e);
    struct Cas {
        TGUID iid;
        bool attendu;
    };
    for (const Cas& c :
         {Cas{IInterface::IID, true}, Cas{IFSTout::IID, true}, Cas{IAvecMetaInfoClasse::IID, true},
          Cas{IExceptionAvecResultat::IID, true}, Cas{IResultat::IID, false},
          Cas{IFSPourTrace::IID, false}}) {
        SCOPED_TRACE(plateforme::EnUtf8(GUIDToString(c.iid)));
        // Starts as a non-null value, so the check below shows that a refused query sets the
        // pointer to null itself.
        void* p = reinterpret_cast<void*>(1);
        EXPECT_EQ(c.attendu ? S_OK : E_NOINTERFACE, i->QueryInterface(c.iid, &p));
        EXPECT_EQ(c.attendu, p != nullptr);
    }
    // Both calls answer a constant 1. The second release has no matching AddRef and must still
    // leave the object alive.
    EXPECT_EQ(1, i->_AddRef());
    EXPECT_EQ(1, i->_Release());
    EXPECT_EQ(1, i->_Release());
    EXPECT_FALSE(Supports<IExceptionAvecResultat>(
        static_cast<IFSTout*>(std::make_unique<EExceptionSerialisable>(u"x").get())));
}

TEST(ExceptionSerialisable, ClassesOfTheUnitsAreReadableFromStart) {
    for (const Char* nom : {u"EEXCEPTIONSERIALISABLE", u"EEXCEPTIONSERIALISABLEAVECTITRE",
                            u"EEXCEPTIONRENDUESERIALISABLE", u"ERESULTAT", u"ERESULTATANNULATION",
                            u"TERREUR", u"TERREURANNULATION"}) {
        SCOPED_TRACE(plateforme::EnUtf8(nom));
        // Nothing in this test declares these classes: their names have to be in the registry from
        // program start, or a receiver that has not raised them yet could not read them.
        const Ref<IMetaInfo> info = TSingletonMetaInfo::GetMetaInfoParNom(nom);
        ASSERT_TRUE(info);
        EXPECT_EQ(nom, info->GetNom());
        EXPECT_TRUE(Supports<IInstanciateur>(info.Get()));
    }
}

TEST(ExceptionSerialisable, InstantiatorsUseTheVirtualConstructors) {
    // Through the message: the descendant's default message.
    Ref<IInstanciateur> instanciateur = Interroger<IInstanciateur>(
        EExceptionSerialisable::DeclarerMetaInfoClasse(EEssaiAcces::ClassInfo()));
    ASSERT_TRUE(instanciateur);
    // Instancier returns a bare pointer that the caller owns.
    std::unique_ptr<TObject> objet(instanciateur->Instancier());
    // The object is of the descendant class although the call goes through the base class's
    // declaration. Its default message below shows that the descendant's own constructor ran.
    ASSERT_EQ(EEssaiAcces::ClassInfo(), objet->ClassType());
    EXPECT_EQ(u"Accès refusé", static_cast<EEssaiAcces*>(objet.get())->Message);
    // Declaring again keeps the same instantiator.
    EXPECT_EQ(instanciateur,
              Interroger<IInstanciateur>(
                  EExceptionSerialisable::DeclarerMetaInfoClasse(EEssaiAcces::ClassInfo())));

    // Under EResultat: through the result, with none.
    instanciateur = Interroger<IInstanciateur>(
        EExceptionSerialisable::DeclarerMetaInfoClasse(EResultatAnnulation::ClassInfo()));
    ASSERT_TRUE(instanciateur);
    // Frees the previous exception and takes over the new one.
    objet.reset(instanciateur->Instancier());
    ASSERT_EQ(EResultatAnnulation::ClassInfo(), objet->ClassType());
    // The instantiator has no result to give. One is attached only when the content is read.
    EXPECT_FALSE(static_cast<EResultat*>(objet.get())->GetResultat());
}

} // namespace
