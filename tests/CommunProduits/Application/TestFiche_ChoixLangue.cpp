// The language choice: the offered languages with the one in use preselected, "Valider"
// enabled only with a selection, the choice stored for the current user (a test settings
// root) and read back as the start-up language at the next start, the confirmation shown,
// nothing written on "Annuler"; the action shown only with more than one language.

#include "CommunProduits/Application/Fiche_ChoixLangue.h"

#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "application/I_MessageSimple.h"
#include "application/ImplInformationApplication.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/system/LanguesPreferees.h"
#include "platform/system/SectionVersion.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogues.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/ListesDeroulantes.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/ModaleEssai.h"
#include "tests/support/Outils.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Records the messages the facade is asked to show.
class TGestionNotee : public TObjetInterfacable, public virtual IGestionMessageSimple {
    KT_CLASSE(TGestionNotee, TObjetInterfacable)
public:
    TGestionNotee() : TObjetInterfacable(true) {}
    // Answers 1 at once without showing anything, so the dialog under test never waits for a user.
    int32_t AfficherMessage(bool, const String& ATexte, const String& ATitre, TypeMessageSimple,
                            TypeBoutonsMessageSimple, TControl*, bool, bool,
                            TypeMiseEnAttenteMessage, TypeOptionsMessageSimple) override {
        Textes.push_back(ATexte);
        Titres.push_back(ATitre);
        return 1;
    }
    int32_t AfficherMessageAvecDelai(const String&, const String&, int32_t, TypeMessageSimple,
                                     TypeBoutonsMessageSimple, bool, TypeMiseEnAttenteMessage,
                                     TypeOptionsMessageSimple) override {
        // Records nothing: a message sent with a delay would leave the lists empty and fail the
        // tests that count one text.
        return 0;
    }
    int32_t GetModeGestion() override { return 1; }
    // Filled together, so the same index in both lists describes the same box.
    std::vector<String> Textes, Titres;
};
KT_DEFINIR_CLASSE(TGestionNotee, TObjetInterfacable, IGestionMessageSimple)

TypeDefinitionLangue Langue(uint16_t AId, const Char* ADescription, uint16_t ADemarrage) {
    // The description is set by hand so that the expected names and messages do not depend on what
    // the system calls the language.
    TypeDefinitionLangue l = TypeDefinitionLangue::Create(AId, ADemarrage);
    l.Description = ADescription;
    return l;
}

// The order matters, because the tests select by index: 0 is German (1031), 1 English (1033), 2
// French (1036). A start-up id outside the three, such as 1040, matches no entry.
TypeDefinitionsLangues Langues(uint16_t ADemarrage) {
    return {Langue(1031, u"Deutsch", ADemarrage), Langue(1033, u"English", ADemarrage),
            Langue(1036, u"Français", ADemarrage)};
}

class ChoixLangue : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        Ref<IInformationApplication> info(Creer<TInformationApplication>(
            u"Console", PKT_Vellary, GAI_DarudEreraduHttp, FRANCE, 0));
        TSingletonDictionnaireExtensions::AjouterExtensions({IInformationApplication::IID},
                                                            info.Get());
        // Kept to build the expected explanation, which ends with the application's label.
        libelle_ = info->GetLibelleApplication();
        Ref<IGestionMessageSimple> gestion(Creer<TGestionNotee>());
        // A plain pointer that owns nothing. It is for use between SetUp and TearDown, while the
        // stack built on the recorder is registered.
        messages_ = dynamic_cast<TGestionNotee*>(gestion.Get());
        Ref<IPileGestionMessageSimple> pile(Creer<TPileGestionMessageSimple>(gestion.Get()));
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            pile.Get());
        // Files of an earlier run are removed first. The removal takes the folder itself away too,
        // so the helper is asked for it again.
        std::filesystem::remove_all(essais::SousDossierEssai("choix"));
        dossier_ = essais::SousDossierEssai("choix");
        // The next start reads the choice stored for the running executable.
        programme_ = plateforme::CheminExecutable();
    }
    void TearDown() override {
        // The choice is stored outside the test's objects and would survive them. Left in place,
        // it would change the start-up language that the next test reads and break the check that
        // cancelling writes nothing.
        ChangementDeLangue::EffacerLangueRegistre(false, programme_);
        plateforme::DefinirLanguesProcessus({});
        plateforme::DefinirLanguesThread({});
        // The extensions are withdrawn before the application is freed, in the reverse order of
        // their registration.
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
        FreeAndNil(app_);
    }
    // Created without an owner, so each test must free the dialog itself.
    TFicheChoixLangue* Fiche(TypeDefinitionsLangues ALangues) {
        return Creer<TFicheChoixLangue>(nullptr, std::move(ALangues), programme_);
    }
    // What the next start takes: the user's choice, else the ".lng" file's default, 1036.
    uint16_t LangueAuProchainDemarrage() {
        // Builds a small installation, a module file and the ".lng" file that names it, then reads
        // it with a new object as a start would. A stored 1033 wins over the file's 1036; with
        // nothing stored, 1036 comes back.
        essais::EcrireFichier(dossier_ + "/Module.dat", "x");
        essais::EcrireFichier(dossier_ + "/Console.lng",
                              "[Module_A]\nFichier=Module.dat\nLangueParDefaut=1036\n");
        return TChangementDeLangue(plateforme::DeUtf8(dossier_ + "/Console.lng")).LangueDemarrage();
    }
    // Runs the dialog modally; AGeste acts on it once it is shown.
    int32_t Montrer(TFicheChoixLangue* AFiche,
                    const std::function<void(TFicheChoixLangue*)>& AGeste) {
        return essais::MontrerModale(*app_, *AFiche, [&] { AGeste(AFiche); });
    }

    TApplication* app_ = nullptr;
    TGestionNotee* messages_ = nullptr;
    String libelle_, programme_;
    std::string dossier_;
};

TEST_F(ChoixLangue, LesLanguesEtLaLangueEnCours) {
    struct Cas {
        const char* Nom;
        TypeDefinitionsLangues Langues;
        int32_t Selection;
        bool Valider;
    };
    // The start-up language decides the preselection: 1033 is the second entry, hence index 1 and
    // the button enabled. With 1040, or with an empty list, the index is -1 and the button stays
    // disabled.
    const Cas cas[] = {
        {"en cours: English", Langues(1033), 1, true},
        {"aucune en cours", Langues(1040), -1, false},
        {"aucune offerte", {}, -1, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TFicheChoixLangue* f = Fiche(c.Langues);
        EXPECT_EQ(f->Caption(), u"Choix de la langue de l'application");
        EXPECT_EQ(f->LabelExplication->Caption(),
                  u"Choisissez la langue dans laquelle vous souhaitez exécuter " + libelle_);
        EXPECT_EQ(f->BtnValider->Caption(), u"&Valider");
        EXPECT_EQ(f->BtnAnnuler->Caption(), u"&Annuler");
        // Stops the test on a wrong count, since the loop below reads the items by index.
        ASSERT_EQ(f->CBLangues->Items()->Count(), static_cast<int>(c.Langues.size()));
        for (size_t i = 0; i < c.Langues.size(); ++i)
            EXPECT_EQ(f->CBLangues->Items()->Strings(static_cast<int>(i)),
                      c.Langues[i].Description);
        EXPECT_EQ(f->CBLangues->ItemIndex(), c.Selection);
        EXPECT_EQ(f->BtnValider->Enabled(), c.Valider);
        // Selecting an item enables "Valider".
        if (!c.Langues.empty()) {
            f->CBLangues->SetItemIndex(0);
            // The handler is called directly, so the check does not depend on the list raising its
            // change event for an index set by code.
            f->CBLanguesChange(f->CBLangues);
            EXPECT_TRUE(f->BtnValider->Enabled());
        }
        f->Free();
    }
}

// The choice is stored, said to apply at the next start, and read then.
TEST_F(ChoixLangue, ValiderEnregistrePourLeProchainDemarrage) {
    // Checks the starting point: nothing is stored yet and the file's default applies, so the 1033
    // read at the end can only come from the dialog.
    EXPECT_EQ(LangueAuProchainDemarrage(), 1036);
    TFicheChoixLangue* f = Fiche(Langues(1036));
    EXPECT_EQ(Montrer(f,
                      [](TFicheChoixLangue* F) {
                          F->CBLangues->SetItemIndex(1);
                          F->CBLanguesChange(F->CBLangues);
                          // A real mouse click, so the button's connection to its handler and the
                          // closing of the modal loop are tested as well.
                          QTest::mouseClick(F->BtnValider->Widget(), Qt::LeftButton);
                      }),
              mrOk);
    f->Free();
    ASSERT_EQ(messages_->Textes.size(), 1u);
    EXPECT_EQ(messages_->Textes[0],
              u"La langue \"English\" sera prise en compte au prochain démarrage de "
              u"l'application.");
    EXPECT_EQ(messages_->Titres[0], u"");
    EXPECT_EQ(LangueAuProchainDemarrage(), 1033);
}

TEST_F(ChoixLangue, LaLangueEnCoursEstEcriteAussi) {
    // 1031 is preselected and left unchanged. It differs from the file's default, 1036, so reading
    // 1031 at the next start proves that the choice was written.
    TFicheChoixLangue* f = Fiche(Langues(1031));
    f->Show();
    essais::CapturerEcran("choix");
    // The form is shown without a modal loop, so the handler is called directly and the result is
    // read from the form.
    f->BtnValiderClick(f->BtnValider);
    EXPECT_EQ(f->ModalResult(), mrOk);
    f->Free();
    EXPECT_EQ(messages_->Textes.size(), 1u);
    EXPECT_EQ(LangueAuProchainDemarrage(), 1031);
}

TEST_F(ChoixLangue, AnnulerNEcritRien) {
    TFicheChoixLangue* f = Fiche(Langues(1036));
    EXPECT_EQ(Montrer(f,
                      [](TFicheChoixLangue* F) {
                          // Another language is selected first: cancelling has to drop a real
                          // change, not just an untouched list.
                          F->CBLangues->SetItemIndex(0);
                          QTest::mouseClick(F->BtnAnnuler->Widget(), Qt::LeftButton);
                      }),
              mrCancel);
    f->Free();
    EXPECT_TRUE(messages_->Textes.empty());
    uint16_t langue = 0;
    // Asks for the stored value itself. The next start would answer 1036 both for a stored French
    // and for nothing stored, and could not tell the two apart.
    EXPECT_FALSE(ChangementDeLangue::LireLangueRegistre(false, programme_, langue));
}

TEST(ActionLangues, VisibleAvecPlusDUneLangue) {
    // No language and one language leave nothing to choose, so the action is hidden; the list of
    // three shows it.
    EXPECT_FALSE(Fiche_ChoixLangue::ActionLanguesVisible({}));
    EXPECT_FALSE(Fiche_ChoixLangue::ActionLanguesVisible({Langue(1036, u"Français", 1036)}));
    EXPECT_TRUE(Fiche_ChoixLangue::ActionLanguesVisible(Langues(1036)));
}

} // namespace
