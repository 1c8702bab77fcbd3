// The toolkit's forms and frames as their descriptions lay them out, against the texts of
// references/geometrie/ (see EssaisGeometrieFiches.h).

#include "CommunProduits/Affichage/base/KtToastForm.h"
#include "CommunProduits/Affichage/dialogs/FicheCP_SpellRichEdit.h"
#include "CommunProduits/Affichage/dialogs/FicheEditCustomDicts.h"
#include "CommunProduits/Affichage/dialogs/FicheMemo.h"
#include "CommunProduits/Affichage/dialogs/FrameAfficHtml.h"
#include "CommunProduits/Affichage/dialogs/FrameSaisieDiverse.h"
#include "CommunProduits/Affichage/dialogs/KtColorDialog.h"
#include "CommunProduits/Affichage/dialogs/KtMerePatience.h"
#include "CommunProduits/Affichage/dialogs/KtSkinCadreNCheckBox.h"
#include "CommunProduits/Application/Fiche_ChoixLangue.h"
#include "application/ImplInformationApplication.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "tests/CommunProduits/EssaisGeometrieFiches.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

namespace {

using essais::TCasGeometrie;

// Each row pairs a name with a factory instead of a finished form. The table is built before any
// test runs, when no TApplication exists yet, so construction has to wait until SetUp has made
// one. A form added here needs the same treatment: a lambda that builds it on the host form H it
// is given.
const TCasGeometrie kCas[] = {
    {"FicheMemo", [](TForm* H) { return Creer<TFicheMemo>(H); }},
    {"PickColorDialog", [](TForm* H) { return Creer<TKtPickColorDialog>(H, 1); }},
    {"FormEditCustomDicts", [](TForm* H) { return Creer<TFormEditCustomDicts>(H); }},
    {"KtMerePatience",
     [](TForm* H) {
         return Creer<TKtMerePatience>(H, nullptr, nullptr, TGUID{}, u"Sauvegarde",
                                       TKtPatienceOptions{});
     }},
    {"FormSpellRichEdit", [](TForm* H) { return Creer<TFormSpellRichEdit>(H); }},
    {"KtToastForm", [](TForm* H) { return Creer<TKtToastForm>(H); }},
    {"FicheChoixLangue",
     [](TForm* H) { return Creer<TFicheChoixLangue>(H, TypeDefinitionsLangues{}, u""); }},
    {"FrameAfficHtml", [](TForm* H) { return Creer<TFrameAfficHtml>(H); }},
    {"FrameNCheckBox", [](TForm* H) { return Creer<TFrameNCheckBox>(H); }},
    {"FrameDeSaisieDiverse", [](TForm* H) { return Creer<TFrameDeSaisieDiverse>(H); }},
};

// gtest builds a new fixture object for each row of kCas, so the ten forms do not share an
// application: each case gets its own from SetUp and gives it up in TearDown.
class GeometrieFiches : public ::testing::TestWithParam<TCasGeometrie> {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        // The language choice names the application.
        Ref<IInformationApplication> info(Creer<TInformationApplication>(
            u"Console", PKT_Vellary, GAI_DarudEreraduHttp, FRANCE, 0));
        // The IID is the key: TearDown withdraws the entry with the same one, so the two must
        // change together.
        TSingletonDictionnaireExtensions::AjouterExtensions({IInformationApplication::IID},
                                                            info.Get());
    }
    // Undoes SetUp in reverse order: the extension goes first, while the application still exists.
    // The registration is made through static calls and does not end with the fixture, so without
    // this removal the next case would add a second one over it.
    void TearDown() override {
        TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
        FreeAndNil(app_);
    }
    // Created without an owner, so the fixture alone has to free it; null outside the span between
    // SetUp and TearDown.
    TApplication* app_ = nullptr;
};

TEST_P(GeometrieFiches, CommeSaDescriptionLaPose) {
    // The fixture never calls the factory itself: the whole case goes to the helper, which also
    // supplies the host form.
    EXPECT_TRUE(essais::GeometrieCommeReference(GetParam(), "CommunProduits/references/geometrie"));
}

// gtest needs the generated case names to be unique and made of letters, digits and underscores,
// which matters when naming a new row.
INSTANTIATE_TEST_SUITE_P(Toolkit, GeometrieFiches, ::testing::ValuesIn(kCas),
                         essais::TNomCasGeometrie{});

} // namespace
