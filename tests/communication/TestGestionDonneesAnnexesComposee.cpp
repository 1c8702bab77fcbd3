/*
 * Checks the composite that lets several annex-data handlers share one block of bytes, and the
 * composite transaction that begins and ends theirs together. Handlers write and read in the order
 * they were added, and the transactions they open are combined into one. Transactions begin in
 * list order and end in reverse, also when a begin fails half-way. The test doubles write each
 * call to a shared journal, which the checks compare, so a test that makes several runs clears it
 * between them.
 */
#include "communication/GestionDonneesAnnexesComposee.h"

#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Flux.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "tests/communication/EssaisProxies.h"
#include "tests/support/ObjetsEssai.h"

#include <functional>
#include <gtest/gtest.h>

using essais::JournalEssai;
using essais::PObjet;
using Journal = std::vector<std::string>;

namespace {

// Puts a binary formatter on a byte stream of its own: empty for writing, or holding the given
// bytes for reading. A test writes with one and reads with another, so the reading starts at the
// first byte.
PObjet<TBinaryFormatter> NouveauFormateur(const TBytes& AOctets = {}) {
    return PObjet<TBinaryFormatter>(
        Creer<TBinaryFormatter>(TEncoding::UTF8(), Creer<TBytesStream>(AOctets), true));
}

// The cast is unchecked and holds because NouveauFormateur gives each formatter a TBytesStream; a
// formatter built on another stream must not come here.
TBytes OctetsEcrits(TBinaryFormatter& AFormateur) {
    return static_cast<TBytesStream*>(AFormateur.GetFlux())->Bytes();
}

// Returns a bare pointer that a reference has to take up at once, as AjouterGestion does. A null
// ATransaction makes a handler that takes part in the block but opens no transaction.
TEssaiGestion* NouvelleGestion(int32_t AValeur, ITransactionBackendServices* ATransaction) {
    auto* gestion = Creer<TEssaiGestion>(true);
    gestion->Valeur = AValeur;
    gestion->Transaction = ATransaction;
    return gestion;
}

// With AEchecDebut the transaction logs its begin and then raises « début refusé »; it can still
// be built and combined like the others.
Ref<ITransactionBackendServices> Transaction(const char* ANom, bool AEchecDebut = false) {
    return Ref<ITransactionBackendServices>(Creer<TEssaiTransaction>(ANom, AEchecDebut));
}

// Clears the journal before each test, since it is shared and lines left by an earlier test would
// spoil the comparisons.
class GestionDonneesAnnexesComposee_ : public ::testing::Test {
protected:
    void SetUp() override {
        essais::DeclarerEssaisProxies();
        JournalEssai().clear();
    }
};

} // namespace

TEST_F(GestionDonneesAnnexesComposee_, CompositeVideNEcritRienEtNOuvreRien) {
    Ref<IGestionDonneesAnnexes> composite(Creer<TGestionDonneesAnnexesComposee>());
    auto ecriture = NouveauFormateur();
    composite->EcrireDonneesAnnexes(ecriture.get(), 0);
    EXPECT_TRUE(OctetsEcrits(*ecriture).empty());

    // Starts with a transaction already set, to show that opening overwrites the caller's
    // reference even when there is nothing to open. A caller can thus rely on null meaning no
    // transaction.
    Ref<ITransactionBackendServices> transaction = Transaction("ancienne");
    auto lecture = NouveauFormateur();
    composite->OuvrirTransaction(transaction, lecture.get(), 0);
    EXPECT_FALSE(transaction);
}

TEST_F(GestionDonneesAnnexesComposee_, ChaqueGestionRelitSaPartDuBlocDansLOrdre) {
    auto* composite = Creer<TGestionDonneesAnnexesComposee>();
    Ref<IGestionDonneesAnnexes> tenu(composite);
    for (int32_t valeur : {1, 2, 3})
        composite->AjouterGestion(NouvelleGestion(valeur, nullptr));
    // A null handler is ignored, not stored: four additions leave three handlers.
    composite->AjouterGestion(nullptr);
    ASSERT_EQ(3u, composite->GetGestions().size());

    auto ecriture = NouveauFormateur();
    composite->EcrireDonneesAnnexes(ecriture.get(), 0x400);
    const TBytes bloc = OctetsEcrits(*ecriture);
    // Each value takes four bytes, lowest first, with neither a count nor a separator between the
    // handlers. Nothing in the block tells whose bytes are whose, so the reading side needs the
    // same handlers in the same order.
    EXPECT_EQ((TBytes{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}), bloc);

    auto lecture = NouveauFormateur(bloc);
    Ref<ITransactionBackendServices> transaction;
    composite->OuvrirTransaction(transaction, lecture.get(), 0x400);
    EXPECT_FALSE(transaction);
    // A handler that read out of its turn would log two different numbers, for instance a 1 beside
    // a 2.
    EXPECT_EQ((Journal{"Ecrire 1", "Ecrire 2", "Ecrire 3", "Lire 1=1", "Lire 2=2", "Lire 3=3"}),
              JournalEssai());
}

// A transaction that is alone is returned as the same object, without a composite around it,
// whatever handlers without one stand before or after.
TEST_F(GestionDonneesAnnexesComposee_, UneSeuleTransactionEstDonneeTelleQuelle) {
    const Ref<ITransactionBackendServices> seule = Transaction("seule");
    auto* composite = Creer<TGestionDonneesAnnexesComposee>();
    Ref<IGestionDonneesAnnexes> tenu(composite);
    composite->AjouterGestion(NouvelleGestion(1, nullptr));
    composite->AjouterGestion(NouvelleGestion(2, seule.Get()));
    composite->AjouterGestion(NouvelleGestion(3, nullptr));

    auto lecture = NouveauFormateur(TBytes{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0});
    Ref<ITransactionBackendServices> transaction;
    composite->OuvrirTransaction(transaction, lecture.get(), 0);
    EXPECT_EQ(seule, transaction);
}

TEST_F(GestionDonneesAnnexesComposee_, CombinerTransactions) {
    const auto a = Transaction("a"), b = Transaction("b");
    using namespace GestionDonneesAnnexesComposee;
    EXPECT_FALSE(CombinerTransactions({}));
    EXPECT_FALSE(CombinerTransactions({nullptr, nullptr}));
    EXPECT_EQ(a, CombinerTransactions({nullptr, a, nullptr}));

    // Nulls are dropped and the given order is kept, not sorted: b, null, a becomes b, a. The
    // order matters because it is the order in which the transactions begin.
    const Ref<ITransactionBackendServices> combinee = CombinerTransactions({b, nullptr, a});
    TTransactionBackendServicesComposee* composee = nullptr;
    ASSERT_TRUE(EssayerConvertirObjet(dynamic_cast<TObject*>(combinee.Get()), composee));
    EXPECT_EQ((TypeTableauTransactionsBackendServices{b, a}), composee->GetTransactions());
}

// When a begin fails, the transactions already begun are ended with false, last one first, and the
// exception goes on to the caller. The one that failed is not ended, since it never began: a
// failure at index 2 ends t1, then t0.
TEST_F(GestionDonneesAnnexesComposee_, DebutEnEchecRetablitCeuxDejaDebutes) {
    struct Cas {
        int EnEchec; // -1: none
        Journal Attendu;
    };
    const Cas cas[] = {
        {-1, {"t0.Debuter(journal)", "t1.Debuter(journal)", "t2.Debuter(journal)"}},
        {0, {"t0.Debuter(journal)"}},
        {1, {"t0.Debuter(journal)", "t1.Debuter(journal)", "t0.Terminer(0)"}},
        {2,
         {"t0.Debuter(journal)", "t1.Debuter(journal)", "t2.Debuter(journal)", "t1.Terminer(0)",
          "t0.Terminer(0)"}},
    };
    const Ref<IJournalInvocationsServices> journal(Creer<TEssaiJournalInvocations>());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.EnEchec);
        JournalEssai().clear();
        TypeTableauTransactionsBackendServices transactions;
        // With EnEchec at -1 no index matches, so all three begin normally.
        for (int i = 0; i < 3; ++i)
            transactions.push_back(Transaction(("t" + std::to_string(i)).c_str(), i == c.EnEchec));
        Ref<ITransactionBackendServices> composee(
            Creer<TTransactionBackendServicesComposee>(transactions));
        if (c.EnEchec < 0) {
            EXPECT_TRUE(composee->Debuter(journal.Get()));
        } else {
            try {
                composee->Debuter(journal.Get());
                // Reached when Debuter returns without raising; the journal is still compared
                // afterwards, which shows how far it went.
                ADD_FAILURE() << "le début en échec n'a pas été levé";
            } catch (const Exception& e) {
                EXPECT_EQ(u"début refusé", e.Message);
            }
        }
        EXPECT_EQ(c.Attendu, JournalEssai());
    }
}

// The order of ending is the reverse of the list for success as well as for failure, so a
// transaction that relies on an earlier one ends before it.
TEST_F(GestionDonneesAnnexesComposee_, FinDuDernierAuPremier) {
    for (bool succes : {true, false}) {
        JournalEssai().clear();
        Ref<ITransactionBackendServices> composee(
            Creer<TTransactionBackendServicesComposee>(TypeTableauTransactionsBackendServices{
                Transaction("t0"), Transaction("t1"), Transaction("t2")}));
        composee->Terminer(succes);
        const std::string s = succes ? "(1)" : "(0)";
        EXPECT_EQ((Journal{"t2.Terminer" + s, "t1.Terminer" + s, "t0.Terminer" + s}),
                  JournalEssai());
    }
}

TEST_F(GestionDonneesAnnexesComposee_, UneFinEnEchecNEmpechePasLesAutres) {
    // Turns an action into the message it raised, or a marker when it raised nothing, so that a
    // missing exception shows up as a plain difference of texts.
    const auto message = [](const std::function<void()>& AAction) -> String {
        try {
            AAction();
        } catch (const Exception& e) {
            return e.Message;
        }
        return u"<rien>";
    };
    // The bare pointers are kept to change the failure flags once the composite is built; the
    // composite's references keep the objects alive.
    auto* t0 = Creer<TEssaiTransaction>("t0");
    auto* t1 = Creer<TEssaiTransaction>("t1");
    auto* t2 = Creer<TEssaiTransaction>("t2");
    Ref<ITransactionBackendServices> composee(Creer<TTransactionBackendServicesComposee>(
        TypeTableauTransactionsBackendServices{t0, t1, t2}));
    // The middle one fails, so that t0, which is ended after it, shows that the loop goes on.
    t1->EchecFin = true;

    // Ending: every one ends, then the failure goes on.
    EXPECT_EQ(u"fin refusée", message([&] { composee->Terminer(true); }));
    EXPECT_EQ((Journal{"t2.Terminer(1)", "t1.Terminer(1)", "t0.Terminer(1)"}), JournalEssai());

    // Rolling back: the begin failure reaches the caller, not the roll-back's.
    JournalEssai().clear();
    // t1 still fails in its end, so two failures meet here: t2's begin, then t1's roll-back. The
    // caller gets the first, which is the cause, and t0 is rolled back all the same.
    t2->EchecDebut = true;
    EXPECT_EQ(u"début refusé", message([&] { composee->Debuter(nullptr); }));
    EXPECT_EQ(
        (Journal{"t0.Debuter", "t1.Debuter", "t2.Debuter", "t1.Terminer(0)", "t0.Terminer(0)"}),
        JournalEssai());
}

// The constructor refuses a null where CombinerTransactions drops it, so code that builds the
// composite directly has to filter its list first.
TEST_F(GestionDonneesAnnexesComposee_, TransactionNulleRefusee) {
    EXPECT_THROW(Creer<TTransactionBackendServicesComposee>(
                     TypeTableauTransactionsBackendServices{Transaction("t0"), nullptr}),
                 EArgumentException);
}

// Here the composite itself is written as an object, so the reader creates the handlers from the
// stream. In the block tests above they had to exist beforehand.
TEST_F(GestionDonneesAnnexesComposee_, EcritEtRelueParLeFormateurBinaire) {
    auto* composite = Creer<TGestionDonneesAnnexesComposee>();
    Ref<IInterface> tenu(static_cast<IGestionDonneesAnnexes*>(composite));
    auto* texte = Creer<TEssaiGestionTexte>(true);
    texte->Valeur = 8;
    texte->Texte = u"séance";
    composite->AjouterGestion(NouvelleGestion(7, nullptr));
    composite->AjouterGestion(texte);

    auto ecriture = NouveauFormateur();
    ecriture->EcrireObjet(tenu.Get(), TFSTout::Classe());

    auto lecture = NouveauFormateur(OctetsEcrits(*ecriture));
    const Ref<IInterface> lu = lecture->LireObjet(TFSTout::Classe());
    auto* relu = dynamic_cast<TGestionDonneesAnnexesComposee*>(lu.Get());
    ASSERT_NE(nullptr, relu);
    EXPECT_NE(composite, relu);
    const TypeTableauGestionsDonneesAnnexes& gestions = relu->GetGestions();
    ASSERT_EQ(2u, gestions.size());
    auto* premiere = dynamic_cast<TEssaiGestion*>(gestions[0].Get());
    auto* seconde = dynamic_cast<TEssaiGestionTexte*>(gestions[1].Get());
    ASSERT_NE(nullptr, premiere);
    ASSERT_NE(nullptr, seconde);
    // Compares the exact class, since the dynamic_cast above would also accept a derived one.
    EXPECT_EQ(TEssaiGestion::ClassInfo(), premiere->ClassType());
    EXPECT_EQ(7, premiere->Valeur);
    EXPECT_EQ(8, seconde->Valeur);
    EXPECT_EQ(u"séance", seconde->Texte);
    // Every byte must have been read: a remainder would mean that writer and reader disagree on
    // the format, and would shift whatever followed.
    EXPECT_EQ(lecture->GetFlux()->Size(), lecture->GetFlux()->Position());
}

TEST_F(GestionDonneesAnnexesComposee_, FormesRecuesRefusees) {
    // The serialised fields of a composite, as a peer could send them.
    struct Cas {
        const char* Nom;
        // Writes the fields by hand, a count and then that many objects, because the composite
        // would not itself produce these forms.
        std::function<void(TBinaryFormatter&)> Ecrire;
        const char16_t* Refus; // the exception's class, null when accepted
        // Number of handlers expected after an accepted reading; not looked at when a refusal is
        // expected.
        size_t Gestions;
    };
    // The count is checked before it is relied on: -1 is refused, and so is 0x7FFFFFFF with no
    // bytes behind it. An object that is not a handler fails on conversion. A null element is
    // tolerated and skipped, though it counts in the number announced, so 2 announced leaves 1.
    const Cas cas[] = {
        {"pas une gestion",
         [](TBinaryFormatter& f) {
             f.EcrireInteger(1);
             Ref<IInterface> autre(Creer<TEssaiPasGestion>(true));
             f.EcrireObjet(autre.Get(), TFSTout::Classe());
         },
         u"EIntfCastError", 0},
        {"nombre négatif", [](TBinaryFormatter& f) { f.EcrireInteger(-1); }, u"EReadError", 0},
        {"nombre au-delà des octets", [](TBinaryFormatter& f) { f.EcrireInteger(0x7FFFFFFF); },
         u"EReadError", 0},
        {"élément NIL",
         [](TBinaryFormatter& f) {
             f.EcrireInteger(2);
             f.EcrireObjet(nullptr, TFSTout::Classe());
             Ref<IInterface> gestion(
                 static_cast<IGestionDonneesAnnexes*>(NouvelleGestion(4, nullptr)));
             f.EcrireObjet(gestion.Get(), TFSTout::Classe());
         },
         nullptr, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        auto ecriture = NouveauFormateur();
        c.Ecrire(*ecriture);
        auto lecture = NouveauFormateur(OctetsEcrits(*ecriture));
        auto* composite = Creer<TGestionDonneesAnnexesComposee>();
        Ref<IGestionDonneesAnnexes> tenu(composite);
        try {
            composite->Deserialiser(lecture.get(), TFSTout::Classe());
            EXPECT_EQ(nullptr, c.Refus);
            EXPECT_EQ(c.Gestions, composite->GetGestions().size());
        } catch (const Exception& e) {
            // Must stop the test when no refusal was expected, because the next line builds a
            // string from c.Refus.
            ASSERT_NE(nullptr, c.Refus) << plateforme::EnUtf8(e.Message);
            EXPECT_EQ(String(c.Refus), e.ClassName());
        }
    }
}
