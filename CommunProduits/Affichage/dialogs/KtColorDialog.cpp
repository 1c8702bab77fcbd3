/*
 * Lets the user choose a colour from a palette of cells, sixteen wells, a hue and saturation map,
 * a lightness bar or typed fields. TKtColorDialog opens the form, loads its custom colours into
 * the wells and, on OK, reads back the choice and the wells. In the form, LblNewClr holds the
 * colour to return and FHLS its hue, lightness and saturation. Each way of picking sets both, then
 * calls MettreAJourChamps and Rafraichir in that order, because Rafraichir draws from FHLS and
 * from the RGB fields.
 */
#include "CommunProduits/Affichage/dialogs/KtColorDialog.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawFunctions.h"
#include "CommunProduits/Affichage/base/KtFormeReference.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/base/KtPolygones.h"
#include "CommunProduits/Affichage/controls/KtEditMask.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtNumericEdit.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Illustrations.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Panneaux.h"
#include "platform/vcl/RessourcesFiches.h"
#include "platform/vcl/Saisies.h"
#include "serialization/options/OptionsLibrairies.h"

#include <algorithm>
#include <cmath>
#include <cstring>

KT_DEFINIR_CLASSE(TKtColorDialog, TComponent)
KT_DEFINIR_CLASSE(TKtPickColorDialog, TKtSkinForm)

namespace KtColorDialog {
KT_CHAINE_RESSOURCE(RS_Title, u"Choix de couleur");
KT_CHAINE_RESSOURCE(RS_CouleursPersonnalisees, u"Couleurs personnalisées");
KT_CHAINE_RESSOURCE(RS_DefinirCouleursPerso, u"Définir les couleurs personnalisées >>");
KT_CHAINE_RESSOURCE(RS_OK, u"OK");
KT_CHAINE_RESSOURCE(RS_Annuler, u"Annuler");
KT_CHAINE_RESSOURCE(RS_Aide, u"Aide");
KT_CHAINE_RESSOURCE(RS_Ancienne, u"Ancienne");
KT_CHAINE_RESSOURCE(RS_Nouvelle, u"Nouvelle");
KT_CHAINE_RESSOURCE(RS_Teinte, u"Teinte");
KT_CHAINE_RESSOURCE(RS_Saturation, u"Saturation");
KT_CHAINE_RESSOURCE(RS_Luminance, u"Luminance");
KT_CHAINE_RESSOURCE(RS_Rouge, u"Rouge");
KT_CHAINE_RESSOURCE(RS_Vert, u"Vert");
KT_CHAINE_RESSOURCE(RS_Bleu, u"Bleu");
KT_CHAINE_RESSOURCE(RS_AjouterCouleursPerso, u"Ajouter aux couleurs personnalisées");
} // namespace KtColorDialog

using namespace KtColorDialog;

namespace {

using KtControlsUtils::DpiEcran;

// White doubles as the mark of an empty well, so a white custom colour cannot be told from an
// unused one.
constexpr TColor kBlanc = 0xFFFFFF;
// Also the side of the map and the height of the bar in bitmap pixels, so one pixel there is one
// unit of the scale.
constexpr int32_t kEchelle = 240; // the HLS scale
constexpr int32_t kLargeurDegrade = 13;
// The palette's size follows from its cells, 26 apart across and 21 down: 26 * 8 + 25 = 233 is the
// last column and 21 * 8 + 27 = 195 the last row, hence 234 x 196.
constexpr int32_t kLargeurPalette = 234;
constexpr int32_t kHauteurPalette = 196;
constexpr TColor kCadreDegrade = 0xC5C5C5;

// The palette's cells, row by row ($00BBGGRR).
constexpr TColor kCouleursPalette[] = {
    0x1F4CC3, 0x4C53D4, 0x181BA7, 0x192080, 0x652EA0,                               // row 0
    0x1967EC, 0x3797F4, 0x5785F0, 0x1F3AE7, 0x693EC9, 0x6A529D,                     // row 1
    0x62BEDE, 0x1DCFFD, 0x67CFFD, 0x6665ED, 0x9B67ED, 0xA66DCE, 0x9E5AB2,           // row 2
    0x74B0C5, 0x1FE5EF, 0x00EDFF, 0xB4D0F3, 0xD7DAF4, 0xC8A0D6, 0xAE75AC, 0x5F215B, // row 3
    0x6C9EA4, 0x10D4C9, 0x82EDF2, 0xB5F0F6, 0xFFFFFF, 0xD8D0A0, 0xCA9594, 0x994B65,
    0xB67469,                                                                       // row 4
    0x637367, 0x27B97C, 0x2BC6A2, 0xBDBE59, 0xF9DEAF, 0xF2CA6A, 0xBA7645, 0x532821, // row 5
    0x2A785C, 0x51B975, 0x81BC6E, 0xD2B111, 0xEEC24E, 0xEFBB21, 0xA05434,           // row 6
    0x465A19, 0x61B043, 0x878F22, 0xDA9900, 0xCC8D40, 0xAD641E,                     // row 7
    0x677136, 0x6B862F, 0x8B7641, 0x745E1F, 0x974814,                               // row 8
};
// Left edge of each row. Each step away from the middle row shifts it by half a cell, 13, and
// takes one cell off: 52 gives 9 - 52 / 13 = 5 cells and 0 gives 9. The rows add up to 61 cells,
// which kCouleursPalette must match.
constexpr int32_t kDebutsRangees[] = {52, 39, 26, 13, 0, 13, 26, 39, 52};

TColor Rgb(int32_t R, int32_t G, int32_t B) {
    // Clamping keeps an out-of-range component from spilling into its neighbour. Red goes in the
    // low byte: 255, 128, 0 gives 0x0080FF.
    const auto c = [](int32_t v) { return static_cast<TColor>(std::clamp(v, 0, 255)); };
    return c(R) | (c(G) << 8) | (c(B) << 16);
}

int32_t Rouge(TColor C) {
    return C & 0xFF;
}
int32_t Vert(TColor C) {
    return (C >> 8) & 0xFF;
}
int32_t Bleu(TColor C) {
    return (C >> 16) & 0xFF;
}

// The tile bevel of the well that shows the new colour: a raised frame inside its lowered
// border (the class library's panel has no bevel kind of its own here).
void MarquerPuits(TPanel* APuits, bool AMarque) {
    // The inner bevel is also the stored state of the mark: PuitsMarque reads it back, so nothing
    // else should change it.
    APuits->SetBevelInner(AMarque ? bvRaised : bvNone);
    APuits->SetBevelWidth(AMarque ? 2 : 1);
}

int32_t Champ(const TKtNumericEdit* AEdit) {
    // Drops the fraction towards zero: 12.9 gives 12.
    return static_cast<int32_t>(std::trunc(AEdit->Value()));
}

// Whether the custom-colour line holds a colour, and which: the text after its first "="
// in hexadecimal, kept to 24 bits; a line without "=" is an empty (white) well.
bool LireCouleurPerso(const String& ALigne, TColor& ACouleur) {
    const size_t egal = ALigne.find(u'=');
    if (egal == String::npos) {
        ACouleur = kBlanc;
        return !ALigne.empty();
    }
    int32_t valeur = 0;
    // The "$" prefix makes the conversion read hexadecimal: "ColorA=00FF8000" gives 0xFF8000. Text
    // that is no such number returns false, as an empty line does, and Execute then skips the line
    // without using up a well.
    if (!TryStrToInt(u"$" + ALigne.substr(egal + 1), valeur)) return false;
    ACouleur = valeur & 0xFFFFFF;
    return true;
}

// --- the form resource ---------------------------------------------------------------------

template <class C>
C* Enfant(TKtPickColorDialog& F, TWinControl* AParent, const Char* ANom, int32_t L, int32_t T,
          int32_t W, int32_t H) {
    auto* c = plateforme::EnfantFiche<C>(F, AParent, ANom, alNone);
    c->SetBounds(L, T, W, H);
    return c;
}

// Sized to its caption from the design's left; a right-aligned label then keeps its right
// edge when the caption changes.
TKtLabel* Libelle(TKtPickColorDialog& F, TWinControl* AParent, const Char* ANom, int32_t L,
                  int32_t T, const String& ACaption, TAlignment AAlignement = taLeftJustify) {
    auto* l = Enfant<TKtLabel>(F, AParent, ANom, L, T, 0, 13);
    l->SetCaption(ACaption);
    l->SetAutoSize(true);
    l->SetAlignment(AAlignement);
    return l;
}

TKtNumericEdit* Nombre(TKtPickColorDialog& F, const Char* ANom, int32_t L, int32_t T, int32_t AMax,
                       void (TKtPickColorDialog::*AChange)(TObject*)) {
    auto* e = Enfant<TKtNumericEdit>(F, &F, ANom, L, T, 30, 20);
    e->SetAlignment(taRightJustify);
    e->Increment = 1;
    e->LargeIncrement = 5;
    e->SetMinValue(0);
    e->SetMaxValue(AMax);
    // The handler is a method of the form, chosen by the caller: the H, S and L fields share one
    // and the R, G and B fields another. The form itself writes these fields with
    // SetValueSansEvenement so as not to come back here.
    e->OnChange = [&F, AChange](TObject* S) { (F.*AChange)(S); };
    return e;
}

TKtButton* Bouton(TKtPickColorDialog& F, const Char* ANom, int32_t L, int32_t T, int32_t W) {
    return Enfant<TKtButton>(F, &F, ANom, L, T, W, 24);
}

void RessourcePickColorDialog(TKtPickColorDialog& F) {
    OuvrirFiche(F, {.ClientSize = TSize{528, 343}, .MinSize = TSize{100, 100}});
    // Held off while the controls are put at their design coordinates, so that each insertion does
    // not trigger a realignment; EnableAlign at the end must balance it.
    F.DisableAlign();
    F.OnCreate = [&F](TObject* S) { F.FormCreate(S); };
    F.OnDestroy = [&F](TObject* S) { F.FormDestroy(S); };
    F.OnMouseWheel = [&F](TObject* S, TShiftState Sh, int32_t D, TPoint P, bool& H) {
        F.FormMouseWheel(S, Sh, D, P, H);
    };
    // Shared by the palette and the map; the handlers tell the two images apart by Sender.
    const auto survol = [&F](TObject* S, TShiftState Sh, int32_t X, int32_t Y) {
        F.ImageMouseMove(S, Sh, X, Y);
    };
    const auto relache = [&F](TObject* S, TMouseButton B, TShiftState Sh, int32_t X, int32_t Y) {
        F.ImageMouseUp(S, B, Sh, X, Y);
    };

    F.ImgPolygon = Enfant<TImage>(F, &F, u"ImgPolygon", 6, 6, kLargeurPalette, kHauteurPalette);
    // The picture is stretched to the control, which may be larger than the bitmap after scaling;
    // hence the coordinate conversion in ChoisirDansPalette and ChoisirDansMire.
    F.ImgPolygon->SetStretch(true);
    F.ImgPolygon->OnMouseMove = survol;
    F.ImgPolygon->OnMouseUp = relache;
    F.ImgPolygon->OnDblClick = [&F](TObject* S) { F.ImgPolygonDblClick(S); };

    F.LblHashTag = Libelle(F, &F, u"LblHashTag", 178, 211, u"#");
    F.LblHashTag->SetLblStyle(LMainInformation);
    F.EdHexColor = Enfant<TKtEditMask>(F, &F, u"EdHexColor", 186, 208, 53, 20);
    F.EdHexColor->SetEditMask(u"!aaaaaa;1;0");
    F.EdHexColor->SetMaxLength(6);
    F.EdHexColor->SetTabStop(false);
    F.EdHexColor->OnChange = [&F](TObject* S) { F.EdHexColorChange(S); };
    F.EdHexColor->OnKeyPress = [&F](TObject* S, Char& K) { F.EdHexColorKeyPress(S, K); };

    F.LblPerso = Libelle(F, &F, u"LblPerso", 7, 229, RS_CouleursPersonnalisees);
    F.PanelPerso = Enfant<TKtSkinPanel>(F, &F, u"PanelPerso", 7, 245, 238, 39);
    static const Char* const kNomsPuits[] = {u"PnlClr1",  u"PnlClr2",  u"PnlClr3",  u"PnlClr4",
                                             u"PnlClr5",  u"PnlClr6",  u"PnlClr7",  u"PnlClr8",
                                             u"PnlClr9",  u"PnlClr10", u"PnlClr11", u"PnlClr12",
                                             u"PnlClr13", u"PnlClr14", u"PnlClr15", u"PnlClr16"};
    // Two rows of eight, inside PanelPerso: k = 10 falls in column 2 of row 1, at left 58 and top
    // 20.
    for (int32_t k = 0; k < TKtPickColorDialog::NombrePuits; ++k) {
        auto* p =
            Enfant<TPanel>(F, F.PanelPerso, kNomsPuits[k], 29 * (k % 8), 20 * (k / 8), 29, 20);
        p->SetBevelOuter(bvLowered);
        p->SetParentBackground(false);
        p->SetColor(kBlanc);
        p->SetShowCaption(false);
        p->OnClick = [&F](TObject* S) { F.PnlClrClick(S); };
        p->OnDblClick = [&F](TObject* S) { F.PnlClr1DblClick(S); };
        F.PnlClr[static_cast<size_t>(k)] = p;
    }
    F.BtnOpenPerso = Bouton(F, u"BtnOpenPerso", 7, 285, 232);
    F.BtnOpenPerso->OnClick = [&F](TObject* S) { F.BtnOpenPersoClick(S); };
    F.BtnOK = Bouton(F, u"BtnOK", 7, 312, 74);
    F.BtnOK->SetDefault(true);
    // The modal result does the closing, so the double-click handlers only have to click this
    // button.
    F.BtnOK->SetModalResult(mrOk);
    F.BtnCancel = Bouton(F, u"BtnCancel", 87, 312, 73);
    F.BtnCancel->SetModalResult(mrCancel);
    F.BtnHelp = Bouton(F, u"BtnHelp", 166, 312, 73);
    F.BtnHelp->SetVisible(false);

    F.ImgMireHSL = Enfant<TImage>(F, &F, u"ImgMireHSL", 248, 6, kEchelle, kEchelle);
    F.ImgMireHSL->SetStretch(true);
    F.ImgMireHSL->OnMouseMove = survol;
    F.ImgMireHSL->OnMouseUp = relache;
    F.PanelDegradeL = Enfant<TKtSkinPanel>(F, &F, u"PanelDegradeL", 499, 6, 9, kEchelle);
    F.PanelDegradeL->OnPaint = [&F](TObject* S) { F.PanelDegradeLPaint(S); };
    F.PanelArrow = Enfant<TKtSkinPanel>(F, &F, u"PanelArrow", 510, 0, 15, 252);
    F.PanelArrow->OnPaint = [&F](TObject* S) { F.PanelArrowPaint(S); };
    F.PanelArrow->OnMouseMove = [&F](TObject* S, TShiftState Sh, int32_t X, int32_t Y) {
        F.PanelArrowMouseMove(S, Sh, X, Y);
    };
    F.PanelArrow->OnMouseUp = [&F](TObject* S, TMouseButton B, TShiftState Sh, int32_t X,
                                   int32_t Y) { F.PanelArrowMouseUp(S, B, Sh, X, Y); };

    F.PanelColor = Enfant<TPanel>(F, &F, u"PanelColor", 248, 248, 77, 62);
    F.PanelColor->SetBevelOuter(bvLowered);
    F.PanelColor->SetShowCaption(false);
    F.LblOldClr = Enfant<TKtLabel>(F, F.PanelColor, u"LblOldClr", 0, 0, 77, 31);
    F.LblOldClr->SetAlign(alTop);
    F.LblNewClr = Enfant<TKtLabel>(F, F.PanelColor, u"LblNewClr", 0, 31, 77, 31);
    F.LblNewClr->SetAlign(alClient);
    // Both labels show a colour through their background, so they must be opaque, and of fixed
    // size so that their caption does not shrink the swatch.
    for (TKtLabel* l : {F.LblOldClr, F.LblNewClr}) {
        l->SetAutoSize(false);
        l->SetAlignment(taCenter);
        l->SetLayout(tlCenter);
        l->SetTransparent(false);
    }

    using P = TKtPickColorDialog;
    F.LblH = Libelle(F, &F, u"LblH", 358, 251, RS_Teinte, taRightJustify);
    // Hue is a circle on which 240 would fall back on 0, so its field stops at 239, while
    // saturation and lightness go up to 240.
    F.EdH = Nombre(F, u"EdH", 390, 248, kEchelle - 1, &P::EdHSLChange);
    F.LblS = Libelle(F, &F, u"LblS", 337, 272, RS_Saturation, taRightJustify);
    F.EdS = Nombre(F, u"EdS", 390, 269, kEchelle, &P::EdHSLChange);
    F.LblL = Libelle(F, &F, u"LblL", 334, 293, RS_Luminance, taRightJustify);
    F.EdL = Nombre(F, u"EdL", 390, 290, kEchelle, &P::EdHSLChange);
    F.EdR = Nombre(F, u"EdR", 478, 248, 255, &P::EdRGBChange);
    F.LblR = Libelle(F, &F, u"LblR", 444, 251, RS_Rouge, taRightJustify);
    F.LblG = Libelle(F, &F, u"LblG", 455, 272, RS_Vert, taRightJustify);
    F.EdG = Nombre(F, u"EdG", 478, 269, 255, &P::EdRGBChange);
    F.LblB = Libelle(F, &F, u"LblB", 454, 293, RS_Bleu, taRightJustify);
    F.EdB = Nombre(F, u"EdB", 478, 290, 255, &P::EdRGBChange);
    F.BtnAddPerso = Bouton(F, u"BtnAddPerso", 247, 312, 262);
    F.BtnAddPerso->OnClick = [&F](TObject* S) { F.BtnAddPersoClick(S); };
    F.EnableAlign();
}

} // namespace

KT_RESSOURCE_FICHE(TKtPickColorDialog, RessourcePickColorDialog)

// --- TKtColorDialog -------------------------------------------------------------------------

TKtColorDialog::TKtColorDialog(TComponent* AOwner)
    : TComponent(AOwner), FCustomColors(Creer<TStringList>()) {}

TKtColorDialog::~TKtColorDialog() {
    // The list was created without an owner, so nobody else frees it.
    FCustomColors->Free();
}

void TKtColorDialog::SetCustomColors(TStrings* AValue) {
    // Copies the lines into the list created by the constructor; the caller keeps its own list.
    FCustomColors->Assign(AValue);
}

bool TKtColorDialog::Execute(HWND /*AParent*/) {
    TCustomForm* reference = TrouverFormeReference(nullptr);
    auto* picker = Creer<TKtPickColorDialog>(reference, KtSkinForm::GenreSkinDefaut);
    try {
        picker->SetPopupParent(reference);
        picker->SetPosition(poMainFormCenter);
        // Comes before the wells are loaded, so the marks it sets concern wells that are still
        // white; the loop below marks the loaded ones itself.
        picker->DefinirCouleurInitiale(Color);
        // Opens through the button's own Click, so the widening is coded once. Since disabling
        // comes afterwards, both options together give an opened form whose button is disabled.
        if (Options.Contient(cdFullOpen)) picker->BtnOpenPerso->Click();
        if (Options.Contient(cdPreventFullOpen)) picker->BtnOpenPerso->SetEnabled(false);
        picker->BtnHelp->SetVisible(Options.Contient(cdShowHelp));

        // Counts filled wells, not lines, so skipped lines leave no gap. It cannot pass the last
        // well, because at most NombrePuits lines are read.
        int32_t libre = 0;
        const int32_t lignes =
            std::min<int32_t>(FCustomColors->Count(), TKtPickColorDialog::NombrePuits);
        for (int32_t i = 0; i < lignes; ++i) {
            TColor couleur = kBlanc;
            if (!LireCouleurPerso(FCustomColors->Strings(i), couleur)) continue;
            // Drops duplicates, and white lines too as long as one well is still white. Lines
            // holding 0000FF, 0000FF and 00FF00 fill wells 0 and 1 only.
            const bool montree =
                std::any_of(picker->PnlClr.begin(), picker->PnlClr.end(),
                            [couleur](TPanel* P) { return P->Color() == couleur; });
            if (montree) continue;
            TPanel* puits = picker->PnlClr[static_cast<size_t>(libre++)];
            puits->SetColor(couleur);
            MarquerPuits(puits, couleur == Color);
        }

        const bool ok = picker->ShowModal() == mrOk;
        // On any other answer neither Color nor the list of custom colours changes.
        if (ok) {
            FCustomColors->Clear();
            Color = picker->NouvelleCouleur();
            for (int32_t k = 0; k < TKtPickColorDialog::NombrePuits; ++k) {
                // The sixteen wells are named A to P. A first well in pure red is written
                // "ColorA=000000FF"; an empty one is written as white, 00FFFFFF, and is passed
                // over when the list is loaded into a new form.
                const String lettre(1, static_cast<Char>(u'A' + k));
                FCustomColors->Add(Format(
                    u"Color%s=%.8x", {lettre, picker->PnlClr[static_cast<size_t>(k)]->Color()}));
            }
        }
        picker->Free();
        return ok;
    } catch (...) {
        // The form is freed on this path as well, then the exception goes on to the caller.
        picker->Free();
        throw;
    }
}

// --- TKtPickColorDialog ---------------------------------------------------------------------

TKtPickColorDialog::TKtPickColorDialog(TComponent* AOwner, int32_t AGenre)
    : TKtSkinForm(AOwner, AGenre) {}

TKtPickColorDialog::~TKtPickColorDialog() = default;

TColor TKtPickColorDialog::NouvelleCouleur() const {
    // The label's background is the only store of the chosen colour: whatever changes it changes
    // what Execute returns.
    return LblNewClr->Color();
}

TColor TKtPickColorDialog::AncienneCouleur() const {
    return LblOldClr->Color();
}

bool TKtPickColorDialog::PuitsMarque(int32_t AIndex) const {
    return PnlClr[static_cast<size_t>(AIndex)]->BevelInner() != bvNone;
}

void TKtPickColorDialog::FormCreate(TObject* /*Sender*/) {
    SetCaption(RS_Title);
    LblPerso->SetCaption(RS_CouleursPersonnalisees);
    BtnOpenPerso->SetCaption(RS_DefinirCouleursPerso);
    BtnOK->SetCaption(RS_OK);
    BtnCancel->SetCaption(RS_Annuler);
    BtnHelp->SetCaption(RS_Aide);
    LblOldClr->SetCaption(RS_Ancienne);
    LblNewClr->SetCaption(RS_Nouvelle);
    LblH->SetCaption(RS_Teinte);
    LblS->SetCaption(RS_Saturation);
    LblL->SetCaption(RS_Luminance);
    LblR->SetCaption(RS_Rouge);
    LblG->SetCaption(RS_Vert);
    LblB->SetCaption(RS_Bleu);
    BtnAddPerso->SetCaption(RS_AjouterCouleursPerso);
    LblOldClr->SetColor(clRed);
    LblOldClr->Font()->SetColor(CouleurTexteContrastee(clRed));

    const bool espion = OptionsLibrairiesCourantes.EspionStructureKorva;
    EdHexColor->SetVisible(espion);
    LblHashTag->SetVisible(espion);
    DefinirNouvelleCouleur(clRed);

    // The map, the palette and the bar must exist before Rafraichir below, which copies the first
    // two and draws into the third.
    ConstruireMire();
    ConstruirePalette();
    FDegradeL = std::make_unique<TBitmap>(kLargeurDegrade, kEchelle);
    ImgPolygon->Picture()->SetBitmap(FPalette.get());
    ImgMireHSL->Picture()->SetBitmap(FMireHSL.get());

    FHLS = CouleurVersHLS(clRed);
    // Before Rafraichir too, since the outlined palette cell is found from the RGB fields.
    MettreAJourChamps(TChamps::Tous);
    PanelDegradeL->StyleElements = {};
    Rafraichir();
    // Only the palette, the wells and the buttons until the map part is asked for.
    SetClientWidth(PanelPerso->Left() + PanelPerso->Width());
}

void TKtPickColorDialog::FormDestroy(TObject* /*Sender*/) {}

// Draws the map at a fixed lightness of 120: hue grows from left to right, and saturation falls
// from 240 on the top row to 1 on the bottom one. It is drawn once and then serves as the clean
// source for Rafraichir and for colour sampling.
void TKtPickColorDialog::ConstruireMire() {
    FMireHSL = std::make_unique<TBitmap>(kEchelle, kEchelle);
    FMireHSL->SetPixelFormat(pf24bit);
    for (int32_t y = 0; y < kEchelle; ++y) {
        auto* ligne = static_cast<uint8_t*>(FMireHSL->ScanLine(y));
        for (int32_t h = 0; h < kEchelle; ++h) {
            const TColor c = HLSVersCouleur(
                {static_cast<uint16_t>(h), 120, static_cast<uint16_t>(kEchelle - y)});
            // Rows of a 24-bit bitmap store blue first, then green, then red.
            ligne[3 * h] = static_cast<uint8_t>(Bleu(c));
            ligne[3 * h + 1] = static_cast<uint8_t>(Vert(c));
            ligne[3 * h + 2] = static_cast<uint8_t>(Rouge(c));
        }
    }
}

// Draws the cells once and records each polygon with its colour. FPolygones then serves both to
// find the cell under the mouse and to outline the current one, so drawing and hit test cannot
// drift apart.
void TKtPickColorDialog::ConstruirePalette() {
    FPalette = std::make_unique<TBitmap>(kLargeurPalette, kHauteurPalette);
    TCanvas* c = FPalette->Canvas();
    // The corners outside the cells take the colour of button faces, so the picture has no visible
    // rectangle around it.
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(TRect{0, 0, kLargeurPalette, kHauteurPalette});
    FPolygones.clear();
    size_t n = 0;
    for (int32_t j = 0; j < 9; ++j) {
        const int32_t x0 = kDebutsRangees[j];
        for (int32_t i = 0; i < 9 - x0 / 13; ++i) {
            // Rows are 21 apart while a cell is 27 high, so the pointed tops and bottoms of
            // neighbouring rows interlock.
            const int32_t x = x0 + 26 * i, y = 21 * j;
            TPolygoneKorva cellule;
            cellule.FPoints = {{x, y + 7},       {x + 12, y},      {x + 13, y},
                               {x + 25, y + 7},  {x + 25, y + 20}, {x + 13, y + 27},
                               {x + 12, y + 27}, {x, y + 20}};
            // Colours are consumed in reading order, so the table must stay row by row, from left
            // to right.
            cellule.FColor = kCouleursPalette[n++];
            c->Brush()->SetColor(cellule.FColor);
            // The pen takes the cell's own colour, so no outline separates the cells.
            c->Pen()->SetColor(cellule.FColor);
            c->Polygon(cellule.FPoints);
            FPolygones.push_back(std::move(cellule));
        }
    }
}

void TKtPickColorDialog::DefinirNouvelleCouleur(TColor AColor) {
    // Updates only the swatch, the hexadecimal field and the marks of the wells. FHLS and the
    // numeric fields are left to the caller, who knows which of them is the source.
    LblNewClr->SetColor(AColor);
    LblNewClr->Font()->SetColor(CouleurTexteContrastee(AColor));
    // A windowless control is not repainted by its colour alone.
    LblNewClr->Invalidate();
    // The change handler is taken off while the text is written, as EdHexColorChange would
    // otherwise call this method again.
    TNotifyEvent evenement = std::move(EdHexColor->OnChange);
    EdHexColor->OnChange = nullptr;
    // Shows the number as TColor stores it, blue first: pure red reads 0000FF. EdHexColorChange
    // reads it back in the same order.
    EdHexColor->SetText(Format(u"%.6x", {AColor}));
    EdHexColor->OnChange = std::move(evenement);
    for (TPanel* p : PnlClr)
        MarquerPuits(p, p->Color() == AColor);
}

void TKtPickColorDialog::DefinirCouleurInitiale(TColor AColor) {
    // Resolves a system colour such as clBtnFace to its actual red, green and blue; the
    // hexadecimal field and the comparisons with the wells need real components.
    const TColor c = static_cast<TColor>(ColorToRGB(AColor));
    LblOldClr->SetColor(c);
    LblOldClr->Font()->SetColor(CouleurTexteContrastee(c));
    LblOldClr->Invalidate();
    DefinirNouvelleCouleur(c);
    FHLS = CouleurVersHLS(c);
    MettreAJourChamps(TChamps::Tous);
    Rafraichir();
}

// AChamps names the group to write. A change typed in one group updates only the other, so
// rounding in the conversion cannot alter the value being typed. The silent setter keeps the two
// change handlers from calling each other in turn.
void TKtPickColorDialog::MettreAJourChamps(TChamps AChamps) {
    if (AChamps != TChamps::RGB) {
        EdH->SetValueSansEvenement(FHLS.Teinte);
        EdS->SetValueSansEvenement(FHLS.Saturation);
        EdL->SetValueSansEvenement(FHLS.Luminosite);
    }
    if (AChamps != TChamps::HLS) {
        const TColor c = HLSVersCouleur(FHLS);
        EdR->SetValueSansEvenement(Rouge(c));
        EdG->SetValueSansEvenement(Vert(c));
        EdB->SetValueSansEvenement(Bleu(c));
    }
}

void TKtPickColorDialog::Rafraichir() {
    // The lightness bar of the current hue and saturation.
    TCanvas* d = FDegradeL->Canvas();
    // Row y shows lightness 240 - y, so the bar runs from the lightest at the top to 1 at the
    // bottom. LineTo leaves out its end point, so each line covers columns 0 to 12.
    for (int32_t y = 0; y < kEchelle; ++y) {
        d->Pen()->SetColor(
            HLSVersCouleur({FHLS.Teinte, static_cast<uint16_t>(kEchelle - y), FHLS.Saturation}));
        d->MoveTo(0, y);
        d->LineTo(kLargeurDegrade, y);
    }
    d->Brush()->SetColor(kCadreDegrade);
    // Drawn after the lines, as it covers the outermost pixels of the bar.
    d->FrameRect(TRect{0, 0, kLargeurDegrade, kEchelle});

    // The map with its marker around (H, 240 - S).
    TBitmap mire(kEchelle, kEchelle);
    // The marker goes on a copy: FMireHSL must stay unmarked, since ChoisirDansMire reads its
    // pixels.
    mire.Canvas()->Draw(0, 0, FMireHSL.get());
    {
        TCanvas* m = mire.Canvas();
        m->Pen()->SetColor(clBlack);
        m->Pen()->SetWidth(1);
        m->Brush()->SetColor(clWhite);
        // Four arms leave the picked point itself visible. At 96 dpi, hue 100 and saturation 200
        // give the point (100, 40), and the left arm is the rectangle from (90, 39) to (97, 42).
        const int32_t a = DpiEcran(7), b = DpiEcran(3), e = DpiEcran(1), f = DpiEcran(2);
        const int32_t h = FHLS.Teinte, y = kEchelle - FHLS.Saturation;
        m->Rectangle(h - a - b, y - e, h - b, y + f);
        m->Rectangle(h + a + b, y - e, h + b, y + f);
        m->Rectangle(h - e, y - a - b, h + f, y - b);
        m->Rectangle(h - e, y + a + b, h + f, y + b);
    }
    ImgMireHSL->Picture()->SetBitmap(&mire);

    // The palette with the cell of the fields' colour outlined.
    TBitmap palette(kLargeurPalette, kHauteurPalette);
    palette.Canvas()->Draw(0, 0, FPalette.get());
    const TColor rgb = Rgb(Champ(EdR), Champ(EdG), Champ(EdB));
    for (const TPolygoneKorva& p : FPolygones) {
        if (p.FColor != rgb) continue;
        TCanvas* c = palette.Canvas();
        // Only the outline is wanted; a filled polygon would cover the cell.
        c->Brush()->SetStyle(bsClear);
        c->Pen()->SetWidth(2);
        // White stands out on the coloured cells, black on the white one.
        c->Pen()->SetColor(p.FColor == kBlanc ? clBlack : clWhite);
        c->Polygon(p.FPoints);
        break;
    }
    ImgPolygon->Picture()->SetBitmap(&palette);

    // Both are painted on demand, the bar from FDegradeL and the arrow from FHLS.Luminosite, so
    // they have to be told that these changed.
    PanelDegradeL->Invalidate();
    PanelArrow->Invalidate();
}

void TKtPickColorDialog::PanelDegradeLPaint(TObject* /*Sender*/) {
    // A paint that comes before FormCreate has made the bar draws nothing.
    if (!FDegradeL) return;
    PanelDegradeL->Canvas()->StretchDraw(PanelDegradeL->ClientRect(), FDegradeL.get());
}

void TKtPickColorDialog::PanelArrowPaint(TObject* /*Sender*/) {
    const int32_t taille = DpiEcran(11);
    // The inverse of ChoisirLuminosite: with a bar 240 high, lightness 180 puts the arrow at 60
    // and lightness 240 at the top.
    const int32_t y = (kEchelle - FHLS.Luminosite) * PanelDegradeL->Height() / kEchelle;
    // Keeps the triangle inside its panel: at 96 dpi and a height of 252 it goes no lower than 252
    // - 11 - 2 = 239. The inner max keeps the upper bound from falling below 0, which std::clamp
    // does not allow.
    const int32_t haut = std::clamp(y, 0, std::max(0, PanelArrow->Height() - taille - 2));
    KtDrawFunctions::DessinerTriangle(PanelArrow->Canvas(), 0, haut, taille, 0, clBlack, clBlack);
}

// --- picking --------------------------------------------------------------------------------

void TKtPickColorDialog::PrendreCouleur(TColor AColor) {
    // Does not redraw: callers follow with Rafraichir, which ChoisirDansPalette runs even when no
    // cell was hit.
    DefinirNouvelleCouleur(AColor);
    FHLS = CouleurVersHLS(AColor);
    MettreAJourChamps(TChamps::Tous);
}

void TKtPickColorDialog::ChoisirDansPalette(int32_t X, int32_t Y) {
    // Converts from the stretched image to bitmap pixels: in an image 468 wide, X = 300 gives 234
    // * 300 / 468 = 150. The clamp lets a drag that leaves the image go on along its edge.
    const int32_t x =
        kLargeurPalette * std::clamp(X, 0, ImgPolygon->Width() - 1) / ImgPolygon->Width();
    const int32_t y =
        kHauteurPalette * std::clamp(Y, 0, ImgPolygon->Height() - 1) / ImgPolygon->Height();
    for (const TPolygoneKorva& p : FPolygones) {
        if (!KtPolygones::PointDansPolygone(x, y, p.FPoints)) continue;
        PrendreCouleur(p.FColor);
        break;
    }
    Rafraichir();
}

void TKtPickColorDialog::ChoisirDansMire(int32_t X, int32_t Y) {
    const int32_t w = ImgMireHSL->Width(), h = ImgMireHSL->Height();
    // The quotient stays within 0 to 239, so the pixel read below is inside the map whatever the
    // size of the image.
    const int32_t x = kEchelle * std::clamp(X, 0, w - 1) / w;
    const int32_t y = kEchelle * std::clamp(Y, 0, h - 1) / h;
    DefinirNouvelleCouleur(FMireHSL->Canvas()->Pixel(x, y));
    // Beyond the picture, the scale's ends.
    const int32_t teinte = X >= w ? kEchelle : X < 0 ? 0 : x;
    // Without this case saturation could not reach 0 here, as the last row gives 240 - 239 = 1.
    // Dragging below the picture gives row 240 and therefore 0.
    const int32_t rangee = Y >= h ? kEchelle : Y < 0 ? 0 : y;
    FHLS.Teinte = static_cast<uint16_t>(teinte);
    FHLS.Saturation = static_cast<uint16_t>(kEchelle - rangee);
    MettreAJourChamps(TChamps::Tous);
    Rafraichir();
}

void TKtPickColorDialog::ChoisirLuminosite(int32_t Y) {
    // Y is relative to PanelArrow. At 96 dpi and a height of 252 the limit is 252 - 11 - 1 = 240,
    // which just allows lightness 0 on a bar 240 high.
    const int32_t y = std::clamp(Y, 0, std::max(0, PanelArrow->Height() - DpiEcran(11) - 1));
    // With a bar 240 high, Y = 60 gives 240 - 60 = 180. The max avoids a division by zero when the
    // panel has no height.
    const int32_t l = kEchelle - kEchelle * y / std::max(1, PanelDegradeL->Height());
    FHLS.Luminosite = static_cast<uint16_t>(std::clamp(l, 0, kEchelle));
    // The colour is computed from FHLS, so hue and saturation must already be those of the current
    // choice; only the lightness changes.
    DefinirNouvelleCouleur(HLSVersCouleur(FHLS));
    MettreAJourChamps(TChamps::Tous);
    Rafraichir();
}

void TKtPickColorDialog::ImageMouseMove(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y) {
    if (!Shift.Contient(ssLeft)) return;
    // A move with the left button held counts as a release at that point, so the choice follows
    // the drag.
    ImageMouseUp(Sender, mbLeft, Shift, X, Y);
}

void TKtPickColorDialog::ImageMouseUp(TObject* Sender, TMouseButton /*Button*/,
                                      TShiftState /*Shift*/, int32_t X, int32_t Y) {
    // Sender alone decides; the button and the shift state are not looked at.
    if (Sender == ImgPolygon)
        ChoisirDansPalette(X, Y);
    else if (Sender == ImgMireHSL)
        ChoisirDansMire(X, Y);
}

void TKtPickColorDialog::PanelArrowMouseMove(TObject* /*Sender*/, TShiftState Shift, int32_t /*X*/,
                                             int32_t Y) {
    if (Shift.Contient(ssLeft)) ChoisirLuminosite(Y);
}

void TKtPickColorDialog::PanelArrowMouseUp(TObject* /*Sender*/, TMouseButton /*Button*/,
                                           TShiftState /*Shift*/, int32_t /*X*/, int32_t Y) {
    // Picks on release as well, so a plain click without any movement counts.
    ChoisirLuminosite(Y);
}

void TKtPickColorDialog::FormMouseWheel(TObject* /*Sender*/, TShiftState /*Shift*/,
                                        int32_t WheelDelta, TPoint MousePos, bool& Handled) {
    // MousePos is in screen coordinates and has to be converted for each control before it is
    // compared with its size.
    const auto dessus = [&MousePos](TControl* C) {
        const TPoint p = C->ScreenToClient(MousePos);
        return p.X >= 0 && p.Y >= 0 && p.X < C->Width() && p.Y < C->Height();
    };
    // Elsewhere Handled is left as it came, so the wheel keeps its ordinary effect.
    if (!dessus(PanelDegradeL) && !dessus(PanelArrow)) return;
    // Towards the user, darker; through the field's change event.
    EdL->SetValue(Champ(EdL) + (WheelDelta < 0 ? -1 : 1));
    Handled = true;
}

void TKtPickColorDialog::PnlClrClick(TObject* Sender) {
    auto* puits = static_cast<TPanel*>(Sender);
    // A white well is empty.
    if (puits->Color() == kBlanc) return;
    PrendreCouleur(puits->Color());
    Rafraichir();
}

void TKtPickColorDialog::PnlClr1DblClick(TObject* /*Sender*/) {
    // The first click of the pair has already taken the well's colour, so all that is left is to
    // accept.
    BtnOK->Click();
}

void TKtPickColorDialog::ImgPolygonDblClick(TObject* /*Sender*/) {
    // The palette colour was taken when the button was released after the first click.
    BtnOK->Click();
}

// --- fields ---------------------------------------------------------------------------------

void TKtPickColorDialog::EdHSLChange(TObject* /*Sender*/) {
    // The members go in the order hue, lightness, saturation, which is not that of the fields on
    // screen; swapping the last two would still compile.
    FHLS = {static_cast<uint16_t>(Champ(EdH)), static_cast<uint16_t>(Champ(EdL)),
            static_cast<uint16_t>(Champ(EdS))};
    DefinirNouvelleCouleur(HLSVersCouleur(FHLS));
    // Only the RGB group is written, before Rafraichir, which reads it to find the palette cell.
    MettreAJourChamps(TChamps::RGB);
    Rafraichir();
}

void TKtPickColorDialog::EdRGBChange(TObject* /*Sender*/) {
    const TColor c = Rgb(Champ(EdR), Champ(EdG), Champ(EdB));
    DefinirNouvelleCouleur(c);
    // Here FHLS is derived from the typed colour, the reverse of EdHSLChange, and only the H, S
    // and L fields are rewritten.
    FHLS = CouleurVersHLS(c);
    MettreAJourChamps(TChamps::HLS);
    Rafraichir();
}

void TKtPickColorDialog::EdHexColorKeyPress(TObject* /*Sender*/, Char& Key) {
    // Lower-case digits are raised before the test, which knows only capitals: "c" becomes "C".
    if (Key >= u'a' && Key <= u'f') Key = static_cast<Char>(Key - u'a' + u'A');
    if (Key < u' ') return; // editing keys
    // Setting the key to zero swallows it, so it never reaches the field.
    if (String(u"0123456789ABCDEF").find(Key) == String::npos) Key = 0;
}

void TKtPickColorDialog::EdHexColorChange(TObject* /*Sender*/) {
    int32_t valeur = 0;
    // Text that is not a hexadecimal number, as may happen in the middle of typing, leaves the
    // current colour alone.
    if (!TryStrToInt(u"$" + EdHexColor->Text(), valeur)) return;
    // DefinirNouvelleCouleur rewrites the text being edited, which can move the caret; its
    // position is saved here and put back at the end.
    const int32_t curseur = EdHexColor->SelStart();
    DefinirNouvelleCouleur(valeur & 0xFFFFFF);
    FHLS = CouleurVersHLS(valeur & 0xFFFFFF);
    MettreAJourChamps(TChamps::Tous);
    Rafraichir();
    EdHexColor->SetSelStart(curseur);
}

void TKtPickColorDialog::BtnAddPersoClick(TObject* /*Sender*/) {
    const TColor nouvelle = NouvelleCouleur();
    // The last well is the fallback: when none is empty, its colour is the one replaced.
    TPanel* cible = PnlClr.back();
    for (TPanel* p : PnlClr) {
        // A colour met before the first empty well is already stored, so nothing is added.
        if (p->Color() == nouvelle) return;
        if (p->Color() == kBlanc) {
            cible = p;
            break;
        }
    }
    cible->SetColor(nouvelle);
    // The colour is the same as before; the call is there to mark the well that has just received
    // it.
    DefinirNouvelleCouleur(nouvelle);
}

void TKtPickColorDialog::BtnOpenPersoClick(TObject* /*Sender*/) {
    // FormCreate cut the width at the wells; this brings the map, the bar and the fields into
    // view, up to 510 + 15 = 525 in design units.
    SetClientWidth(PanelArrow->Left() + PanelArrow->Width());
    // The form is not narrowed again, so the button has nothing more to do.
    BtnOpenPerso->SetEnabled(false);
}
