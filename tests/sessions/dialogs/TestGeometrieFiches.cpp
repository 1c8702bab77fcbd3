// The log-on dialogs as their descriptions lay them out, against the texts of
// references/geometrie/ (see tests/CommunProduits/EssaisGeometrieFiches.h).

#include "platform/vcl/Fiches.h"
#include "sessions/dialogs/Fiche_CreationNouvelUtilisateur.h"
#include "sessions/dialogs/Fiche_VerificationMDP.h"
#include "tests/CommunProduits/EssaisGeometrieFiches.h"
#include "tests/sessions/dialogs/EssaisDialoguesSessions.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

namespace {

using essais::TCasGeometrie;

// Each row holds a function and not a form, because the table is built at program start, before
// SetUp has made the application the dialogs need. A dialog added here needs its reference text
// too.
const TCasGeometrie kCas[] = {
    {"FicheCreationNouvelUtilisateur",
     [](TForm* H) { return Creer<TFicheCreationNouvelUtilisateur>(H); }},
    {"DlgVerificationMDP", [](TForm* H) { return Creer<TDlgVerificationMDP>(H); }},
};

// Inherits the dialogs' surroundings, so the application and the image cache exist when a row's
// function is called.
class GeometrieFiches : public essais::DialoguesSessions,
                        public ::testing::WithParamInterface<TCasGeometrie> {};

TEST_P(GeometrieFiches, CommeSaDescriptionLaPose) {
    EXPECT_TRUE(
        essais::GeometrieCommeReference(GetParam(), "sessions/dialogs/references/geometrie"));
}

// Runs the test once for each row of kCas.
INSTANTIATE_TEST_SUITE_P(Sessions, GeometrieFiches, ::testing::ValuesIn(kCas),
                         essais::TNomCasGeometrie{});

} // namespace
