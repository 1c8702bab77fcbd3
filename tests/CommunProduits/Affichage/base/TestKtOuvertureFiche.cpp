// The opening of a description: the sizes it gives against the border width, the border
// modes under an explicit style, and a form's field refused on a frame before anything is
// applied. The descriptions themselves are checked by TestGeometrieFiches.

#include "CommunProduits/Affichage/base/KtFrame.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/RessourcesFiches.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

namespace {

// A form whose description is the opening of the case under way.
class TFicheOuverture : public TKtSkinForm {
    KT_CLASSE(TFicheOuverture, TKtSkinForm)
public:
    using TKtSkinForm::TKtSkinForm;
};
KT_DEFINIR_CLASSE(TFicheOuverture, TKtSkinForm)

TypeOuvertureFiche gOuverture;

void RessourceFicheOuverture(TFicheOuverture& AFiche) {
    OuvrirFiche(AFiche, gOuverture);
}

} // namespace

KT_RESSOURCE_FICHE(TFicheOuverture, RessourceFicheOuverture)

namespace {

class OuvertureFiche : public ::testing::Test {
protected:
    void SetUp() override { app_ = Creer<TApplication>(nullptr); }
    void TearDown() override {
        gOuverture = {};
        FreeAndNil(app_);
    }
    TFicheOuverture* Fiche(const TypeOuvertureFiche& AOuverture) {
        gOuverture = AOuverture;
        return Creer<TFicheOuverture>(app_);
    }
    TApplication* app_ = nullptr;
};

// The client size is measured inside the border width, against the outer size the window
// has: on the empty window it becomes the outer size.
TEST_F(OuvertureFiche, TaillesSelonLaBordure) {
    struct TCas {
        const char* Nom;
        TypeOuvertureFiche Ouverture;
        TSize Taille, Client;
    };
    const TCas cas[] = {
        // Asked of a window still without a size, the client keeps its size inside the frame.
        {"client seul", {.ClientSize = TSize{300, 200}}, {302, 202}, {300, 200}},
        {"taille puis client",
         {.Size = TSize{320, 220}, .ClientSize = TSize{300, 200}},
         {302, 202},
         {300, 200}},
        {"bordure de 4",
         {.BorderWidth = 4, .Size = TSize{320, 220}, .ClientSize = TSize{300, 200}},
         {308, 208},
         {300, 200}},
        {"taille seule", {.Size = TSize{320, 220}}, {320, 220}, {318, 218}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TFicheOuverture* f = Fiche(c.Ouverture);
        EXPECT_EQ(f->Width(), c.Taille.cx);
        EXPECT_EQ(f->Height(), c.Taille.cy);
        EXPECT_EQ(f->ClientWidth(), c.Client.cx);
        EXPECT_EQ(f->ClientHeight(), c.Client.cy);
        f->Free();
    }
}

// The toolkit's border modes come first: an explicit style or icon set overrides them.
TEST_F(OuvertureFiche, LesModesDeBordurePuisLaBordureExplicite) {
    struct TCas {
        const char* Nom;
        TypeOuvertureFiche Ouverture;
        TFormBorderStyle Style;
        TBorderIcons Icones;
    };
    const TCas cas[] = {
        {"par défaut", {}, bsSingle, {biSystemMenu}},
        {"redimensionnable",
         {.Resizeable = true, .Maximiser = true},
         bsSizeable,
         {biSystemMenu, biMaximize}},
        {"sans bordure", {.SansBordure = true, .Resizeable = true}, bsNone, {biSystemMenu}},
        {"style explicite",
         {.Resizeable = true, .BorderStyle = bsDialog, .BorderIcons = TBorderIcons{biHelp}},
         bsDialog,
         {biHelp}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TFicheOuverture* f = Fiche(c.Ouverture);
        EXPECT_EQ(f->BorderStyle(), c.Style);
        EXPECT_EQ(f->BorderIcons(), c.Icones);
        f->Free();
    }
}

TEST_F(OuvertureFiche, UnChampDeFicheRefuseSurUnCadre) {
    auto* cadre = Creer<TKtFrame>(app_);
    EXPECT_THROW(OuvrirFiche(*cadre, {.Caption = u"Cadre", .Position = poScreenCenter}),
                 EInvalidOperation);
    EXPECT_EQ(cadre->Caption(), u"");
    OuvrirFiche(*cadre, {.Size = TSize{200, 100}, .Padding = TRect{1, 2, 3, 4}, .TabStop = true});
    EXPECT_EQ(cadre->Width(), 200);
    EXPECT_EQ(cadre->Height(), 100);
    EXPECT_EQ(cadre->Padding()->Bottom(), 4);
    EXPECT_TRUE(cadre->TabStop());
}

} // namespace
