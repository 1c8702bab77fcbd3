/*
 * Checks a spell checker that can never be switched on: it keeps the language chosen, but finds no
 * error, suggests nothing and has no dictionary. The fixture registers a recording message stack
 * in the process-wide extension dictionary, and the checker's messages are read back from there.
 * The last test covers the holder that shares one checker across the process.
 */
#include "CommunProduits/Application/KtWineKorvaSpellChecker.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "tests/CommunProduits/Application/EssaisApplicationGraphique.h"

#include <gtest/gtest.h>

namespace {

class WineKorvaSpellChecker : public ::testing::Test {
protected:
    void SetUp() override {
        Ref<IPileGestionMessageSimple> pile(Creer<TPileGestionMessageSimple>(messages_.Get()));
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            pile.Get());
    }
    void TearDown() override {
        // The dictionary outlives the test, so the entry is removed before the recorder it leads
        // to goes away.
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    }
    Ref<essais::TMessagesEnregistres> messages_{Creer<essais::TMessagesEnregistres>()};
    Ref<IKorvaSpellChecker> correcteur_{Creer<TWineKorvaSpellChecker>()};
};

const String kNonActivable = u"Le correcteur orthographique n'est pas activable sur votre système.";

} // namespace

TEST_F(WineKorvaSpellChecker, ActiverAfficheLeMessageAChaqueDemandeEtResteInactif) {
    // Three calls but two messages: only the requests to activate are answered, and the one to
    // deactivate stays silent.
    correcteur_->SetActif(true);
    correcteur_->SetActif(false);
    correcteur_->SetActif(true);
    EXPECT_FALSE(correcteur_->GetActif());
    EXPECT_EQ((std::vector<String>{kNonActivable, kNonActivable}), messages_->Textes());
}

TEST_F(WineKorvaSpellChecker, LangueRetenueSansDictionnaireNiErreur) {
    correcteur_->ChoisirLangue(u"fr-FR");
    EXPECT_EQ(u"fr-FR", correcteur_->GetLangue());
    EXPECT_EQ(u"", correcteur_->GetNomLangueAffiche());
    EXPECT_FALSE(correcteur_->EstCharge());

    // Filled beforehand to tell "left alone" from "emptied": Verifier leaves its list as it is,
    // while Suggerer clears its own.
    std::vector<TSpellingErrorRec> erreurs{{3, 4, 1, u"tecs"}};
    EXPECT_FALSE(correcteur_->Verifier(u"Ceci est un tecste fautif.", erreurs));
    ASSERT_EQ(1u, erreurs.size()); // left as it was
    EXPECT_EQ(3u, erreurs[0].Start);

    std::vector<String> liste{u"reste"};
    EXPECT_FALSE(correcteur_->Suggerer(u"tecste", liste));
    EXPECT_TRUE(liste.empty());
    TListeFileDicObj vide;
    // Starts on a real list, so the null found afterwards was written by the call.
    const TListeFileDicObj* dictionnaires = &vide;
    EXPECT_FALSE(correcteur_->GetDictionnaires(dictionnaires));
    EXPECT_EQ(nullptr, dictionnaires);
    correcteur_->AjouterMot(u"tecste");
    correcteur_->IgnorerMots({u"tecste"});
    correcteur_->Recharger(1);
    EXPECT_TRUE(messages_->Vus.empty());
}

TEST_F(WineKorvaSpellChecker, LeDetenteurDuProcessusLeGardeJusquAOubli) {
    Ref<IKorvaSpellChecker> lu;
    EXPECT_FALSE(TSpellKorva::TryGet(lu));
    TSpellKorva::Init(correcteur_);
    EXPECT_TRUE(TSpellKorva::TryGet(lu));
    EXPECT_EQ(correcteur_.Get(), lu.Get());
    // The holder belongs to the process and would otherwise keep this checker for the tests that
    // follow.
    TSpellKorva::SetNil();
    EXPECT_FALSE(TSpellKorva::TryGet(lu));
    // lu still held the checker from the successful call, so a failed TryGet also clears its
    // output.
    EXPECT_FALSE(lu);
}
