// The colour dialog: custom colours read (damaged lines skipped, values kept to 24 bits,
// white and repeated ones leaving no well) and written back after OK, the options, the HLS
// and RGB fields and the hexadecimal field kept in step, picking in the palette, the map and
// the lightness bar, the wheel, adding a custom colour.

#include "CommunProduits/Affichage/dialogs/KtColorDialog.h"

#include "CommunProduits/Affichage/controls/KtEditMask.h"
#include "CommunProduits/Affichage/controls/KtNumericEdit.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Illustrations.h"
#include "platform/vcl/Panneaux.h"
#include "platform/vcl/Saisies.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using plateforme::EnUtf8;

namespace {

// Each test sets the dialog's inputs (Color, Options, CustomColors), runs it through Executer with
// a lambda that drives the open picker, then checks what came back in the dialog. Checks made
// inside the lambda see the live picker; those after Executer see only what the dialog kept once
// it closed.
class CouleurDialogue : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        dialogue_ = Creer<TKtColorDialog>(nullptr);
        // This option is global and outlives the fixture, so TearDown puts it back to false for
        // the tests that follow.
        OptionsLibrairiesCourantes.EspionStructureKorva = true;
    }
    void TearDown() override {
        OptionsLibrairiesCourantes.EspionStructureKorva = false;
        // Made without an owner, the dialog is not freed by the application and has to be freed
        // here.
        dialogue_->Free();
        app_->OnIdle = nullptr;
        FreeAndNil(app_);
    }
    // Once the picker is shown, AGeste acts on it, once; then runs the dialog.
    bool Executer(const std::function<void(TKtPickColorDialog*)>& AGeste) {
        // The handler is stored as a copyable function object, so the flag sits behind a shared
        // pointer: every copy sees the same "already done" state.
        auto fait = std::make_shared<bool>(false);
        // Execute returns only once the picker has closed, so the gesture has to come from within
        // its loop. The idle handler looks through the screen's forms each time until it finds a
        // visible picker. The gesture must close the picker itself, by a button or a double click,
        // or Execute keeps waiting.
        app_->OnIdle = [fait, AGeste](TObject*, bool&) {
            if (*fait) return;
            for (int32_t i = 0; i < Screen->CustomFormCount(); ++i) {
                auto* f = dynamic_cast<TKtPickColorDialog*>(Screen->CustomForms(i));
                if (!f || !f->Visible()) continue;
                *fait = true;
                // The flag is raised before the call: should the gesture let the application go
                // idle again, the handler returns at once instead of starting a second gesture
                // inside the first.
                AGeste(f);
                return;
            }
        };
        essais::TGardeBoucle garde;
        const bool ok = dialogue_->Execute();
        // A triggered guard fails the test even if Execute happened to return the answer the
        // caller expected.
        EXPECT_FALSE(garde.Declenchee());
        return ok;
    }
    TApplication* app_ = nullptr;
    TKtColorDialog* dialogue_ = nullptr;
};

int32_t Champ(const TKtNumericEdit* E) {
    return static_cast<int32_t>(E->Value());
}

// Reads the edit fields rather than the picker's HLS(), so a field left behind by a colour change
// is caught. AHLS is given in the order hue, lightness, saturation.
void AttendreHLS(TKtPickColorDialog* F, const TypeHLS& AHLS) {
    EXPECT_EQ(AHLS.Teinte, Champ(F->EdH));
    EXPECT_EQ(AHLS.Luminosite, Champ(F->EdL));
    EXPECT_EQ(AHLS.Saturation, Champ(F->EdS));
}

// TColor holds red in the low byte: 0x336699 is expected as red 0x99 (153), green 0x66 (102) and
// blue 0x33 (51).
void AttendreRGB(TKtPickColorDialog* F, TColor C) {
    EXPECT_EQ(C & 0xFF, Champ(F->EdR));
    EXPECT_EQ((C >> 8) & 0xFF, Champ(F->EdG));
    EXPECT_EQ((C >> 16) & 0xFF, Champ(F->EdB));
}

TEST_F(CouleurDialogue, CouleursPersonnaliseesAllerRetour) {
    dialogue_->Color = clBtnFace;
    dialogue_->Options = {cdPreventFullOpen, cdShowHelp};
    dialogue_->CustomColors()->SetText(u"ColorA=000000FF\n"
                                       u"ColorB=00FFFFFF\n" // white: an empty well
                                       u"ColorC=zz\n"       // damaged: skipped
                                       u"ColorD=FF00FF00\n" // kept to 24 bits: green
                                       u"ColorE=000000FF\n" // already shown
                                       u"X\n");
    // clBtnFace is a system colour, not an RGB value; the picker is expected to show its resolved
    // colour as both the old and the new one.
    const TColor bouton = static_cast<TColor>(ColorToRGB(clBtnFace));
    EXPECT_TRUE(Executer([&](TKtPickColorDialog* F) {
        EXPECT_EQ(u"Choix de couleur", F->Caption());
        EXPECT_EQ(bouton, F->AncienneCouleur());
        EXPECT_EQ(bouton, F->NouvelleCouleur());
        EXPECT_EQ(F->PanelPerso->Left() + F->PanelPerso->Width(), F->ClientWidth());
        EXPECT_FALSE(F->BtnOpenPerso->Enabled());
        EXPECT_TRUE(F->BtnHelp->Visible());
        EXPECT_TRUE(F->EdHexColor->Visible());
        EXPECT_EQ(61u, F->Palette().size());
        // The wells fill without gaps: the six lines leave two usable colours, so the green of
        // ColorD lands in the second well and the other wells stay white.
        EXPECT_EQ(clRed, F->PnlClr[0]->Color());
        EXPECT_EQ(0x00FF00, F->PnlClr[1]->Color());
        for (int32_t k = 2; k < TKtPickColorDialog::NombrePuits; ++k)
            EXPECT_EQ(0xFFFFFF, F->PnlClr[size_t(k)]->Color()) << k;
        EXPECT_FALSE(F->PuitsMarque(0));

        // Red in well A: the fields and the hexadecimal text (blue first) follow.
        F->PnlClrClick(F->PnlClr[0]);
        EXPECT_EQ(clRed, F->NouvelleCouleur());
        EXPECT_EQ(u"0000FF", F->EdHexColor->Text());
        AttendreRGB(F, clRed);
        // Pure red on the 0 to 240 scales: hue 0, lightness halfway at 120, full saturation 240.
        AttendreHLS(F, {0, 120, 240});
        EXPECT_TRUE(F->PuitsMarque(0));
        // An empty well does nothing.
        F->PnlClrClick(F->PnlClr[5]);
        EXPECT_EQ(clRed, F->NouvelleCouleur());
        essais::CapturerEcran("puits");
        // The double click on a well accepts the dialog, which is why Executer answers true and
        // the red reaches Color.
        F->PnlClr1DblClick(F->PnlClr[0]);
    }));
    EXPECT_EQ(clRed, dialogue_->Color);
    TStrings* lignes = dialogue_->CustomColors();
    // After OK the list is rebuilt from the wells, one line for each of the 16, whatever was read.
    // Green came in as ColorD and goes out as ColorB, and empty wells are written as white.
    ASSERT_EQ(16, lignes->Count());
    EXPECT_EQ(u"ColorA=000000FF", lignes->Strings(0));
    EXPECT_EQ(u"ColorB=0000FF00", lignes->Strings(1));
    EXPECT_EQ(u"ColorC=00FFFFFF", lignes->Strings(2));
    EXPECT_EQ(u"ColorP=00FFFFFF", lignes->Strings(15));
}

TEST_F(CouleurDialogue, ChampsEnPhaseEtChoixDansLaMire) {
    dialogue_->Color = 0x336699;
    dialogue_->Options = {cdFullOpen};
    dialogue_->CustomColors()->SetText(u"ColorA=000000FF");
    EXPECT_FALSE(Executer([&](TKtPickColorDialog* F) {
        // With cdFullOpen the form extends to the lightness arrow's panel, whereas the closed form
        // of the previous test ends at PanelPerso. The opening button is disabled in both cases:
        // there opening is forbidden, here it is already done.
        EXPECT_EQ(F->PanelArrow->Left() + F->PanelArrow->Width(), F->ClientWidth());
        EXPECT_FALSE(F->BtnOpenPerso->Enabled());
        EXPECT_FALSE(F->BtnHelp->Visible());
        AttendreRGB(F, 0x336699);
        AttendreHLS(F, CouleurVersHLS(0x336699));
        struct Bornes {
            TKtNumericEdit* Edit;
            double Max;
        };
        // The hue field stops at 239 while saturation and lightness go up to 240.
        for (const Bornes& b : {Bornes{F->EdH, 239},
                                {F->EdS, 240},
                                {F->EdL, 240},
                                {F->EdR, 255},
                                {F->EdG, 255},
                                {F->EdB, 255}}) {
            EXPECT_EQ(0, b.Edit->MinValue()) << EnUtf8(b.Edit->Name());
            EXPECT_EQ(b.Max, b.Edit->MaxValue()) << EnUtf8(b.Edit->Name());
        }

        // RGB typed: HLS follows; HLS typed: RGB follows; hexadecimal typed: all six.
        F->EdR->SetValue(0);
        F->EdG->SetValue(128);
        F->EdB->SetValue(0);
        EXPECT_EQ(0x008000, F->NouvelleCouleur());
        AttendreHLS(F, CouleurVersHLS(0x008000));
        F->EdH->SetValue(160);
        const TColor bleu = HLSVersCouleur(F->HLS());
        EXPECT_EQ(160, F->HLS().Teinte);
        EXPECT_EQ(bleu, F->NouvelleCouleur());
        AttendreRGB(F, bleu);
        F->EdHexColor->SetText(u"00FF00");
        EXPECT_EQ(0x00FF00, F->NouvelleCouleur());
        AttendreRGB(F, 0x00FF00);
        AttendreHLS(F, CouleurVersHLS(0x00FF00));

        // The map shows lightness 120; the lightness field keeps its value.
        F->EdL->SetValue(60);
        // Across is the hue, and height counts down from full saturation: x = 120 gives hue 120, y
        // = 60 gives 240 - 60 = 180. Lightness was set to 60 first so that the colour, taken at
        // 120, can be told apart from the field.
        F->ImageMouseUp(F->ImgMireHSL, mbLeft, {}, 120, 60);
        EXPECT_EQ(HLSVersCouleur({120, 120, 180}), F->NouvelleCouleur());
        AttendreHLS(F, {120, 60, 180});
        // Beyond the picture: the ends of the scale.
        F->ImageMouseUp(F->ImgMireHSL, mbLeft, {}, 500, -5);
        // Read from HLS() and not from the field, whose maximum is 239: x = 500 is brought back to
        // 240, and y = -5 to saturation 240.
        EXPECT_EQ(240, F->HLS().Teinte);
        EXPECT_EQ(240, F->HLS().Saturation);
        // Moving without the left button picks nothing.
        F->ImageMouseMove(F->ImgMireHSL, {}, 10, 10);
        EXPECT_EQ(240, F->HLS().Teinte);

        // The lightness bar.
        F->ImageMouseUp(F->ImgMireHSL, mbLeft, {}, 40, 40);
        // The bar is also read from the top down: y = 60 gives lightness 240 - 60 = 180. Unlike a
        // pick in the map, the colour now uses that lightness, with the hue 40 and saturation 200
        // just picked.
        F->PanelArrowMouseUp(F->PanelArrow, mbLeft, {}, 0, 60);
        EXPECT_EQ(180, Champ(F->EdL));
        EXPECT_EQ(HLSVersCouleur({40, 180, 200}), F->NouvelleCouleur());
        bool traite = false;
        // One notch down over the bar takes one unit off, 180 to 179. The position is in screen
        // coordinates and decides the outcome: over the palette, the wheel is left unhandled and
        // changes nothing.
        F->FormMouseWheel(F, {}, -120, F->PanelArrow->ClientToScreen({2, 2}), traite);
        EXPECT_TRUE(traite);
        EXPECT_EQ(179, Champ(F->EdL));
        EXPECT_EQ(HLSVersCouleur({40, 179, 200}), F->NouvelleCouleur());
        traite = false;
        F->FormMouseWheel(F, {}, 120, F->ImgPolygon->ClientToScreen({2, 2}), traite);
        EXPECT_FALSE(traite);
        EXPECT_EQ(179, Champ(F->EdL));
        essais::CapturerEcran("complet");
        F->BtnCancel->Click();
    }));
    // Cancel leaves both inputs alone: the custom colours are still the single line given, not the
    // 16 lines that OK would write.
    EXPECT_EQ(0x336699, dialogue_->Color);
    EXPECT_EQ(u"ColorA=000000FF\r\n", dialogue_->CustomColors()->Text());
}

TEST_F(CouleurDialogue, PaletteEtAjoutAuxCouleursPersonnalisees) {
    // Sixteen distinct colours, none of them white, from 0x10 in well A to 0x100 in well P, so
    // that no well is empty or dropped as a repeat.
    for (int32_t k = 0; k < 16; ++k)
        dialogue_->CustomColors()->Add(
            Format(u"Color%s=%.8x", {String(1, Char(u'A' + k)), 0x10 * (k + 1)}));
    TColor choisie = 0;
    EXPECT_TRUE(Executer([&](TKtPickColorDialog* F) {
        const TKtPickColorDialog::TPolygoneKorva& cellule = F->Palette()[10];
        // The cell's middle picks its colour; a corner of the picture, outside every cell, nothing.
        const TPoint milieu{cellule.FPoints[0].X + 12, cellule.FPoints[0].Y};
        F->ImageMouseUp(F->ImgPolygon, mbLeft, {}, milieu.X, milieu.Y);
        choisie = cellule.FColor;
        EXPECT_EQ(choisie, F->NouvelleCouleur());
        AttendreHLS(F, CouleurVersHLS(choisie));
        F->ImageMouseUp(F->ImgPolygon, mbLeft, {}, 0, 0);
        EXPECT_EQ(choisie, F->NouvelleCouleur());

        // Every well full: the 16th takes it; a second add finds it shown; else the first
        // white well, before the one that shows it.
        F->BtnAddPersoClick(F->BtnAddPerso);
        // Only the last well is overwritten; its neighbour keeps 0x10 * 15 = 0xF0, which comes
        // back at the end as ColorO=000000F0.
        EXPECT_EQ(choisie, F->PnlClr[15]->Color());
        EXPECT_EQ(0x10 * 15, F->PnlClr[14]->Color());
        F->BtnAddPersoClick(F->BtnAddPerso);
        EXPECT_EQ(0x10 * 15, F->PnlClr[14]->Color());
        F->PnlClr[3]->SetColor(0xFFFFFF);
        F->BtnAddPersoClick(F->BtnAddPerso);
        EXPECT_EQ(choisie, F->PnlClr[3]->Color());
        F->ImgPolygonDblClick(F->ImgPolygon);
    }));
    EXPECT_EQ(choisie, dialogue_->Color);
    // The same colour now stands in wells D and P, and both are written: repeats are dropped when
    // the lines are read, not when they are saved.
    EXPECT_EQ(Format(u"ColorP=%.8x", {choisie}), dialogue_->CustomColors()->Strings(15));
    EXPECT_EQ(Format(u"ColorD=%.8x", {choisie}), dialogue_->CustomColors()->Strings(3));
    EXPECT_EQ(u"ColorO=000000F0", dialogue_->CustomColors()->Strings(14));
}

TEST_F(CouleurDialogue, ChampHexadecimalRefuseLesAutresCaracteres) {
    auto* f = Creer<TKtPickColorDialog>(nullptr, 1);
    // Each pair is the character typed and what the handler must leave in its by-reference
    // parameter: 0 swallows the key, a lowercase digit becomes uppercase, and backspace passes so
    // that the field can still be corrected.
    const std::pair<Char, Char> cas[] = {{u'a', u'A'}, {u'F', u'F'}, {u'5', u'5'},
                                         {u'g', 0},    {u'#', 0},    {u'\b', u'\b'}};
    for (const auto& [tape, garde] : cas) {
        Char c = tape;
        f->EdHexColorKeyPress(f->EdHexColor, c);
        EXPECT_EQ(garde, c) << int(tape);
    }
    // Not hexadecimal: nothing changes.
    const TColor avant = f->NouvelleCouleur();
    // Setting the text directly bypasses the key filter, so the field's change handling has to
    // cope with invalid text by itself.
    f->EdHexColor->SetText(u"ZZZZZZ");
    EXPECT_EQ(avant, f->NouvelleCouleur());
    f->Free();
}

} // namespace
