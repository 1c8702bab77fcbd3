/*
 * Checks the tree that results form and what is derived from it: lists, texts and exceptions.
 * Results are added to a parent by one of several appends, some of which create the parent on
 * demand. Listing gives either the direct children or the whole subtree, and the text forms follow
 * the order of the latter. Ownership is by reference: a parent keeps its children alive, and an
 * exception keeps its result.
 */
#include "serialization/formats/Erreur.h"
#include "serialization/formats/ExceptionSerialisable.h"
#include "serialization/formats/FormatageResultat.h"
#include "serialization/formats/I_Resultat.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The returned reference is often a temporary, as in an argument of AjouterResultat. It lasts
// until the end of that statement, when the parent already holds its own reference.
Ref<IErreur> NouvelleErreur(const String& AMessage) {
    return Ref<IErreur>(Creer<TErreur>(AMessage));
}

// Reduces results to their messages, so one comparison checks content, count and order together.
std::vector<String> Messages(const TypeTableauResultats& AResultats) {
    std::vector<String> messages;
    for (const Ref<IResultat>& r : AResultats)
        messages.push_back(r->GetMessage());
    return messages;
}

// m { a { a1 { a11 } }, b }
class ArbreResultats : public ::testing::Test {
protected:
    void SetUp() override {
        racine = NouvelleErreur(u"m");
        a = NouvelleErreur(u"a");
        Ref<IErreur> a1 = NouvelleErreur(u"a1");
        a1->AjouterResultat(NouvelleErreur(u"a11").Get());
        a->AjouterResultat(a1.Get());
        racine->AjouterResultat(a.Get());
        // AjouterDans is the same append seen from the child.
        NouvelleErreur(u"b")->AjouterDans(racine.Get());
    }
    Ref<IErreur> racine;
    Ref<IErreur> a;
};

TEST_F(ArbreResultats, DirectSubResultsInOrderAndAllResultsDepthFirst) {
    // Only direct children are counted, here a and b. GetTousResultats gives four entries for the
    // same tree, and the result it is called on is not among them.
    EXPECT_EQ(2, racine->GetNombreResultats());
    EXPECT_EQ((std::vector<String>{u"a", u"b"}), Messages(racine->GetResultats()));
    EXPECT_EQ((std::vector<String>{u"a", u"a1", u"a11", u"b"}),
              Messages(racine->GetTousResultats()));
    EXPECT_EQ((std::vector<String>{u"a1", u"a11"}), Messages(a->GetTousResultats()));
    // The tree holds the very results that were added.
    EXPECT_EQ(static_cast<IResultat*>(a.Get()), racine->GetResultats()[0].Get());
}

TEST_F(ArbreResultats, NilIsIgnoredByBothAppends) {
    racine->AjouterResultat(nullptr);
    racine->AjouterDans(nullptr);
    // Both the direct and the full count are checked, so a null entry kept at either level would
    // show.
    EXPECT_EQ(2, racine->GetNombreResultats());
    EXPECT_EQ(4u, racine->GetTousResultats().size());
}

TEST_F(ArbreResultats, TextForms) {
    // With true, everything is on one line and the details, nested ones included, are joined by "
    // - " inside one pair of brackets. With false, each detail has its own line under a heading.
    // TexteResultat has no heading and only joins the messages with the given separator.
    EXPECT_EQ(u"m (Détail : a - a1 - a11 - b)",
              FormatageResultat::ResultatEnChaine(racine.Get(), true));
    EXPECT_EQ(u"m\r\n\r\nDétail :\r\n\r\na\r\na1\r\na11\r\nb",
              FormatageResultat::ResultatEnChaine(racine.Get(), false));
    EXPECT_EQ(u"m|a|a1|a11|b", I_Resultat::TexteResultat(racine.Get(), u"|"));
}

TEST(Resultat, TextFormsWithoutDetailsAreTheMessageAlone) {
    Ref<IErreur> seule = NouvelleErreur(u"seule");
    EXPECT_EQ(u"seule", FormatageResultat::ResultatEnChaine(seule.Get(), true));
    EXPECT_EQ(u"seule", FormatageResultat::ResultatEnChaine(seule.Get(), false));
    EXPECT_EQ(u"seule", I_Resultat::TexteResultat(seule.Get(), u" / "));
    // A null result is accepted and gives an empty text in both functions.
    EXPECT_EQ(u"", FormatageResultat::ResultatEnChaine(nullptr, true));
    EXPECT_EQ(u"", I_Resultat::TexteResultat(nullptr, u" / "));
}

TEST(Resultat, OneLineWithTwoDetails) {
    Ref<IErreur> m = NouvelleErreur(u"m");
    m->AjouterResultat(NouvelleErreur(u"a").Get());
    m->AjouterResultat(NouvelleErreur(u"b").Get());
    EXPECT_EQ(u"m (Détail : a - b)", FormatageResultat::ResultatEnChaine(m.Get(), true));
}

TEST(Resultat, KindOfEachClass) {
    struct Cas {
        const char* nom;
        Ref<IResultat> resultat;
        bool erreur;
        bool annulation;
        const Char* message;
    };
    // A cancellation is also an error, so code that treats cancellations apart must test
    // EstAnnulation before EstErreur. The plain result is created with the flag false and is still
    // owned by its reference alone.
    const Cas cas[] = {
        {"TResultat", Ref<IResultat>(Creer<TResultat>(false)), false, false, u""},
        {"TErreur", Ref<IResultat>(Creer<TErreur>(u"e")), true, false, u"e"},
        {"TErreurAnnulation", Ref<IResultat>(Creer<TErreurAnnulation>(u"x")), true, true, u"x"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.erreur, c.resultat->EstErreur());
        EXPECT_EQ(c.annulation, c.resultat->EstAnnulation());
        EXPECT_EQ(c.message, c.resultat->GetMessage());
        // The interface and the flag must agree: a plain result is not an error and does not offer
        // IErreur either.
        EXPECT_EQ(c.erreur, Supports<IErreur>(c.resultat.Get()));
    }
}

TEST(Resultat, AlwaysFreeAtZeroWhateverTheFlag) {
    // The readers' instantiator passes False: the result must still go with its references.
    TObjetSerialisable* lu =
        TObjetSerialisable::CreerInstance(TErreurAnnulation::ClassInfo(), false);
    ASSERT_NE(nullptr, lu);
    EXPECT_TRUE(lu->LibererAZero());
    Ref<IResultat> tenu(dynamic_cast<IResultat*>(lu));
    // The count is 1 after the first reference, so creation itself counts none; from here on tenu
    // owns the object and lu must not be freed by hand.
    EXPECT_EQ(1, lu->RefCount());
    // Dropping the last reference frees it (the leak checker watches).
}

TEST(Resultat, CreerExceptionCarriesTheResult) {
    Ref<IErreur> annulation(Creer<TErreurAnnulation>(u"Opération annulée"));
    std::unique_ptr<Exception> e = annulation->CreerException();
    // This check must come before the static_cast below, which is only valid if the exception
    // really is an EResultat.
    ASSERT_TRUE(e->InheritsFrom(EResultatAnnulation::ClassInfo()));
    EXPECT_EQ(u"Opération annulée", e->Message);
    EXPECT_EQ(static_cast<IResultat*>(annulation.Get()),
              static_cast<EResultat*>(e.get())->GetResultat().Get());

    Ref<IErreur> erreur = NouvelleErreur(u"Échec");
    e = erreur->CreerException();
    EXPECT_EQ(EResultat::ClassInfo(), e->ClassType());
    EXPECT_EQ(u"Échec", e->Message);
    // Raised, it is caught as its own class and keeps the result alive.
    erreur = nullptr;
    // The local reference has been dropped, so the message read through GetResultat in the handler
    // depends on the reference held by the exception.
    try {
        e->Lever();
    } catch (EResultat& levee) {
        EXPECT_EQ(u"Échec", levee.Message);
        EXPECT_EQ(u"Échec", levee.GetResultat()->GetMessage());
    }
}

TEST(Resultat, AjouterDansErreurCreatesTheHolderOnce) {
    Ref<IErreur> porteur;
    // The holder is passed by reference and is null here, so the call creates it with the given
    // message and then adds the result.
    NouvelleErreur(u"a")->AjouterDansErreur(porteur, u"Plusieurs erreurs");
    ASSERT_TRUE(porteur);
    EXPECT_EQ(u"Plusieurs erreurs", porteur->GetMessage());
    Ref<IErreur> premier = porteur;
    // The holder exists by now: it is reused and the new message is ignored.
    NouvelleErreur(u"b")->AjouterDansErreur(porteur, u"autre message");
    EXPECT_EQ(premier, porteur);
    EXPECT_EQ((std::vector<String>{u"a", u"b"}), Messages(porteur->GetResultats()));
}

TEST(Resultat, AjouterErreur) {
    Ref<IErreur> porteur;
    // With no source there is nothing to hold, so the holder stays null and can be tested to know
    // whether an error occurred.
    Erreur::AjouterErreur(nullptr, porteur, u"jamais");
    EXPECT_FALSE(porteur);

    Erreur::AjouterErreur(NouvelleErreur(u"a").Get(), porteur, u"Erreurs");
    ASSERT_TRUE(porteur);
    EXPECT_EQ(u"Erreurs", porteur->GetMessage());
    EXPECT_EQ((std::vector<String>{u"a"}), Messages(porteur->GetResultats()));

    // A source that is not a result: the interface-cast error, after the holder was made.
    Ref<IErreur> autre;
    Ref<IInterface> pasUnResultat(Creer<TObjetSerialisable>(true));
    EXPECT_THROW(Erreur::AjouterErreur(pasUnResultat.Get(), autre, u"Erreurs"), EIntfCastError);
    ASSERT_TRUE(autre);
    // The failed call leaves an empty holder behind, so after this exception a non-null holder
    // does not mean that it contains a result.
    EXPECT_EQ(0, autre->GetNombreResultats());
}

} // namespace
