// The debug tools' windows as their descriptions lay them out, against the texts of
// references/geometrie/ (see tests/CommunProduits/EssaisGeometrieFiches.h).

#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "debug/KtHTMLMemoDebug.h"
#include "debug/KtHtmlDebugger.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "tests/CommunProduits/EssaisGeometrieFiches.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

namespace {

using essais::TCasGeometrie;

// Each entry pairs a name with a captureless lambda that builds one window, owned by the form it
// receives; covering another window takes one more entry here.
const TCasGeometrie kCas[] = {
    {"KtHtmlDebugger",
     [](TForm* H) {
         // The debugger's constructor needs a viewer as well as an owner, so one is created first
         // on the same form.
         auto* vue = Creer<TKtHTMLViewer>(H);
         vue->SetParent(H);
         return Creer<TKtHtmlDebugger>(H, vue);
     }},
    {"ShowSourceForm", [](TForm* H) { return Creer<TShowSourceForm>(H); }},
};

class GeometrieFiches : public ::testing::TestWithParam<TCasGeometrie> {
protected:
    // The application exists before a case builds its window and is freed after it, so each case
    // starts with a fresh one.
    void SetUp() override { app_ = Creer<TApplication>(nullptr); }
    void TearDown() override { FreeAndNil(app_); }
    TApplication* app_ = nullptr;
};

TEST_P(GeometrieFiches, CommeSaDescriptionLaPose) {
    EXPECT_TRUE(essais::GeometrieCommeReference(GetParam(), "debug/references/geometrie"));
}

INSTANTIATE_TEST_SUITE_P(Debug, GeometrieFiches, ::testing::ValuesIn(kCas),
                         essais::TNomCasGeometrie{});

} // namespace
