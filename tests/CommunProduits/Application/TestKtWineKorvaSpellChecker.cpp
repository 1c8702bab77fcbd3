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
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    }
    Ref<essais::TMessagesEnregistres> messages_{Creer<essais::TMessagesEnregistres>()};
    Ref<IKorvaSpellChecker> correcteur_{Creer<TWineKorvaSpellChecker>()};
};

const String kNonActivable = u"Le correcteur orthographique n'est pas activable sur votre système.";

} // namespace

TEST_F(WineKorvaSpellChecker, ActiverAfficheLeMessageAChaqueDemandeEtResteInactif) {
    correcteur_->SetActif(true);
    correcteur_->SetActif(false);
    correcteur_->SetActif(true);
    EXPECT_FALSE(correcteur_->GetActif());
    EXPECT_EQ((std::vector<String>{kNonActivable, kNonActivable}), messages_->Textes());
}

TEST_F(WineKorvaSpellChecker, LangueRetenueSansDictionnaireNiErreur) {
    correcteur_->SetLangueDictionnaire(u"fr-FR");
    EXPECT_EQ(u"fr-FR", correcteur_->GetLangueDictionnaire());
    EXPECT_EQ(u"", correcteur_->GetNomDictionnaire());
    EXPECT_FALSE(correcteur_->EstDisponible());

    std::vector<TypeErreurOrthographe> erreurs{{3, 4}};
    EXPECT_FALSE(correcteur_->Verifier(u"Ceci est un tecste fautif.", erreurs));
    ASSERT_EQ(1u, erreurs.size()); // left as it was
    EXPECT_EQ(3, erreurs[0].Debut);

    std::vector<String> liste{u"reste"};
    EXPECT_FALSE(correcteur_->Suggestions(u"tecste", liste));
    EXPECT_TRUE(liste.empty());
    liste = {u"reste"};
    EXPECT_FALSE(correcteur_->ListeDictionnaires(liste));
    EXPECT_TRUE(liste.empty());
    correcteur_->AjouterMot(u"tecste");
    correcteur_->IgnorerMots({u"tecste"});
    correcteur_->Recharger(true);
    EXPECT_TRUE(messages_->Vus.empty());
}

TEST_F(WineKorvaSpellChecker, LeDetenteurDuProcessusLeGardeJusquAOubli) {
    TSpellKorva::Init(correcteur_);
    EXPECT_EQ(correcteur_.Get(), TSpellKorva::Correcteur().Get());
    TSpellKorva::Oublier();
    EXPECT_FALSE(TSpellKorva::Correcteur());
}
