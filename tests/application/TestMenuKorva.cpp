// The internal-use menu: shown only where the machine setting carries the mark (or when the
// product option waives the check), the answer held for the process; its top filled with
// the given actions and the environment switches, which check the current environment and
// switch to theirs.

#include "application/MenuKorva.h"

#include "application/ImplInformationApplication.h"
#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/vcl/Application.h"
#include "serialization/options/OptionsCommunProduits.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/SecretMachineEssai.h"

#include <gtest/gtest.h>

#include <QMenu>

#include <memory>
#include <string>

namespace {

// Both the product option and the held answer outlive a test, so SetUp puts them in a known state
// (check required, nothing held) and TearDown restores the option and forgets the answer again.
class MenuKorva : public ::testing::Test {
protected:
    void SetUp() override {
        FOption = OptionsCommunProduitsCourantes.VerifRegistreMenuKorva;
        OptionsCommunProduitsCourantes.VerifRegistreMenuKorva = true;
        TMenuKorva::OublierVisibilite();
    }
    void TearDown() override {
        OptionsCommunProduitsCourantes.VerifRegistreMenuKorva = FOption;
        TMenuKorva::OublierVisibilite();
    }
    // Forgets the held answer before writing, so the next EstVisible reads the new text. A test
    // that wants the old answer to survive writes through FMarque directly. The default rights,
    // 0600, let the owner alone read and write.
    bool Marquer(const std::string& ATexte, mode_t ADroits = 0600) {
        TMenuKorva::OublierVisibilite();
        return FMarque.Ecrire(ATexte, ADroits);
    }
    // Flattens the menu into one line to compare: captions joined by a bar, a checked item
    // followed by its mark, a separator read as a dash. An empty menu gives an empty text.
    std::string Lire() const {
        std::string texte;
        for (int32_t i = 0; i < FMenu.Items()->Count(); ++i) {
            const TMenuItem* item = FMenu.Items()->Items(i);
            if (!texte.empty()) texte += " | ";
            texte += plateforme::EnUtf8(item->Caption) + (item->Checked() ? " (coché)" : "");
        }
        return texte;
    }
    static Ref<TInformationApplication> Information(uint8_t AMode) {
        return Ref<TInformationApplication>(Creer<TInformationApplication>(
            u"VELLARY", PKT_Vellary, GAI_Client, TypeVersion::Create({23}), win64, FRANCE, AMode));
    }

    bool FOption = true;
    essais::TSecretMachineEssai FMarque{"ConfigMenuKorva"};
    TPopupMenu FMenu{nullptr};
};

// Builds a setting from chosen bytes with the menu's own TexteMarquage. The tests show {7}, {1}
// and {1, 2} accepted, and an empty list refused.
std::string Texte(const TBytes& AOctets) {
    return plateforme::EnUtf8(TMenuKorva::TexteMarquage(AOctets));
}

TEST_F(MenuKorva, SeulUnMarquageValideMontreLeMenu) {
    EXPECT_FALSE(TMenuKorva::EstVisible()); // no setting
    struct Cas {
        std::string Ligne;
        mode_t Droits;
        bool Visible;
    };
    // The marker's bytes as they stand, without TexteMarquage. Two of them written in hexadecimal
    // must not be enough.
    const TBytes clairMarqueSeul(std::begin(KMarqueurMenuKorva), std::end(KMarqueurMenuKorva));
    // Three bytes passed through Offusquer: a well-formed text, refused for what it contains.
    const TBytes forme = OffuscationMemoire::Offusquer(TBytes{0x00, 0x01, 0x02});
    // The first two cases write the same valid text and differ by the rights alone: 0644, readable
    // by others, hides the menu. Then come a text that is not hexadecimal, two wrong contents, a
    // marking of no bytes and an empty setting.
    for (const Cas& cas :
         {Cas{Texte({7}), 0600, true}, Cas{Texte({7}), 0644, false}, Cas{"zz", 0600, false},
          Cas{plateforme::OctetsEnHexaAscii(forme.data(), forme.size(), true), 0600, false},
          Cas{plateforme::OctetsEnHexaAscii(clairMarqueSeul.data(), 2, true), 0600, false},
          Cas{Texte({}), 0600, false}, Cas{"", 0600, false}}) {
        // Marquer also forgets the previous answer; without that, each case would get the answer
        // of the first.
        ASSERT_TRUE(Marquer(cas.Ligne, cas.Droits));
        EXPECT_EQ(cas.Visible, TMenuKorva::EstVisible()) << cas.Ligne;
    }
}

TEST_F(MenuKorva, LaReponseEstGardeeEtLOptionPeutDispenserDuControle) {
    ASSERT_TRUE(Marquer(Texte({1, 2})));
    EXPECT_TRUE(TMenuKorva::EstVisible());
    ASSERT_TRUE(FMarque.Ecrire("00")); // not read again
    EXPECT_TRUE(TMenuKorva::EstVisible());
    TMenuKorva::OublierVisibilite();
    EXPECT_FALSE(TMenuKorva::EstVisible());
    // The answer is not forgotten here: the option gives true even though the call just before
    // answered false.
    OptionsCommunProduitsCourantes.VerifRegistreMenuKorva = false;
    EXPECT_TRUE(TMenuKorva::EstVisible());
}

TEST_F(MenuKorva, CacheRienNestAjoute) {
    FMenu.Items()->Add(NewItem(u"Quitter", scNone, false, true, {}, u""));
    // Owned by the popup menu, because no item takes charge of the action when Configurer refuses.
    auto* action = Creer<TAction>(&FMenu);
    EXPECT_FALSE(TMenuKorva::Configurer(FMenu.Items(),
                                        Information(kModeEnvironnementVariable).Get(), {action}));
    EXPECT_EQ("Quitter", Lire());
    // The console's main window: no actions, no information.
    ASSERT_TRUE(Marquer(Texte({1})));
    // Even with nothing to add, a visible menu receives its separator above the items already
    // there.
    EXPECT_TRUE(TMenuKorva::Configurer(FMenu.Items(), nullptr, {}));
    EXPECT_EQ("- | Quitter", Lire());
}

TEST_F(MenuKorva, LeHautDuMenuRecoitActionsEtEnvironnements) {
    plateforme::CreerApplicationQt();
    std::unique_ptr<TApplication> application;
    // Creates an application if none exists; the unique_ptr then frees the one made here and
    // leaves an existing one alone.
    if (!Application) application.reset(Creer<TApplication>(nullptr));
    ASSERT_TRUE(Marquer(Texte({1})));
    FMenu.Items()->Add(NewItem(u"Quitter", scNone, false, true, {}, u""));
    // Created without an owner: the menu items take charge of these two actions, and the Clear at
    // the end frees them.
    auto* a = Creer<TActionMenuKorva>(nullptr, u"Vider les caches");
    auto* b = Creer<TActionMenuKorva>(nullptr, u"Journal détaillé");
    // Held in a local because the environment items act on it after Configurer has returned, as
    // the click below shows.
    Ref<TInformationApplication> information = Information(kModeEnvironnementVariable);
    information->SetEnvironnement(ED_PreProduction);
    EXPECT_TRUE(TMenuKorva::Configurer(FMenu.Items(), information.Get(), {a, b}));
    // Refreshes each item from its action. The checks are worked out at this moment, which is why
    // the same loop runs again after the click and before Checked is read.
    for (int32_t i = 0; i < FMenu.Items()->Count(); ++i)
        FMenu.Items()->Items(i)->InitiateAction();
    // Three environments, a separator, two actions, a separator and the item that was there first:
    // the 8 entries counted again in the displayed menu.
    EXPECT_EQ("Environnement Développement | Environnement PréProduction (coché) | "
              "Environnement Production | - | Vider les caches | Journal détaillé | - | Quitter",
              Lire());
    FMenu.Items()->Items(0)->Click();
    EXPECT_EQ(ED_Developpement, information->GetEnvironnement());
    for (int32_t i = 0; i < FMenu.Items()->Count(); ++i)
        FMenu.Items()->Items(i)->InitiateAction();
    EXPECT_TRUE(FMenu.Items()->Items(0)->Checked());
    EXPECT_FALSE(FMenu.Items()->Items(1)->Checked());

    // The built menu as it shows.
    bool affiche = false;
    // Called while Popup is showing the menu; EndMenu closes it from inside, so that Popup can
    // return without a user.
    plateforme::DefinirSurMenuAffiche([&](QMenu* AQMenu) {
        affiche = true;
        EXPECT_EQ(8, AQMenu->actions().size());
        essais::CapturerEcran("menu");
        EndMenu();
    });
    FMenu.Popup(120, 80);
    // The callback refers to a local variable, so it is removed before that variable goes out of
    // scope.
    plateforme::DefinirSurMenuAffiche({});
    EXPECT_TRUE(affiche);
    // The items free their actions with them (the given ones too).
    FMenu.Items()->Clear();
}

TEST_F(MenuKorva, SansEnvironnementModifiableSeulesLesActionsViennent) {
    ASSERT_TRUE(Marquer(Texte({1})));
    auto* a = Creer<TActionMenuKorva>(nullptr, u"Vider les caches");
    // An information object is given, but its mode allows no change of environment: the three
    // switches and their separator are left out.
    TMenuKorva::Configurer(FMenu.Items(), Information(kModeEnvironnementAucun).Get(), {a});
    EXPECT_EQ("- | Vider les caches", Lire()); // the line that sets them apart comes last, at 0
}

} // namespace
