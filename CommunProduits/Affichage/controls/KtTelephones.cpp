/*
 * Edits up to four telephone numbers, one child line per kind, and resizes the whole control to
 * fit the lines shown. The editor holds the reference values in FTelephones; its setters change
 * them and raise FAReorganiser, and the next Paint copies them into the lines, stacks these and
 * measures the result. Typing travels the other way: the edit's OnChange updates the line, the
 * line's event updates FTelephones, and the host is told last. FEnPlacement separates the two
 * directions, so values copied into the lines are not reported to the host as typing.
 */
#include "CommunProduits/Affichage/controls/KtTelephones.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/controls/KtEditTelephone.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TPanelTelephoneEdition, TKtCustomSkinPanel)
KT_DEFINIR_CLASSE(TKtTelephonesEdit, TKtCustomSkinPanel)

namespace {

// Sizes at 96 pixels per inch; the line height goes through MulDiv96 before use at another
// resolution.
constexpr int32_t kHauteurLigne = 20;
constexpr int32_t kLargeurGlyphe = 20;
constexpr int32_t kMarge = 3;
// Must match the length of FTelephones and FPanneaux, which are indexed directly by the kind's
// value.
constexpr int32_t kNombreGenres = 4;

bool GenreValide(TypeGenreTelephone AGenre) {
    return static_cast<int32_t>(AGenre) < kNombreGenres;
}

// A child placed from the left with only a left margin: the line keeps its height. Left-aligned
// children are ordered by their left edge, so each new one starts past the others.
void AlignerAGauche(TControl* AControl, TWinControl* AParent, int32_t AMargeGauche) {
    int32_t droite = 0;
    for (int32_t i = 0; i < AParent->ControlCount(); ++i)
        droite = std::max(droite, AParent->Controls(i)->Left() + AParent->Controls(i)->Width());
    // The position is set before the parent and the alignment, which take their order from it.
    // With no sibling and a margin of 23 the child starts at 23; if it is 50 wide, the next one,
    // with a margin of 3, starts at 73 + 3 = 76.
    AControl->SetLeft(droite + AMargeGauche);
    AControl->SetParent(AParent);
    AControl->SetAlignWithMargins(true);
    AControl->Margins()->SetBounds(AMargeGauche, 0, 0, 0);
    AControl->SetAlign(alLeft);
    AControl->SetParentShowHint(true);
}

} // namespace

namespace KtTelephones {

Char GlypheDuGenre(TypeGenreTelephone AGenre) {
    switch (AGenre) {
    case TGTFixe:
        return C_icon_home;
    case TGTMobile:
        return C_icon_mobile_phone;
    case TGTBureau:
        return C_icon_briefcase;
    case TGTFax:
        return C_icon_tel_fax;
    }
    return 0;
}

} // namespace KtTelephones

// --- one line -------------------------------------------------------------------------------

TPanelTelephoneEdition::TPanelTelephoneEdition(TKtTelephonesEdit* AOwner, TypeGenreTelephone AGenre)
    : TKtCustomSkinPanel(AOwner), FGenre(AGenre) {
    SetGestionActivation(true);
    Font()->SetStyle(TFontStyles{fsBold});
    SetHeight(kHauteurLigne);

    FEditIndicatif = new TKtIndiceTelephoniqueEdit(this);
    // The left margin of the code edit is the space where Paint draws the glyph.
    AlignerAGauche(FEditIndicatif, this, kLargeurGlyphe + kMarge);
    FEditIndicatif->SetTabOrder(1);
    FEditIndicatif->OnChange = [this](TObject*) { IndicatifModifie(); };

    FEditNumero = new TKtNumTelephoneEdit(this);
    AlignerAGauche(FEditNumero, this, kMarge);
    FEditNumero->SetMasque(Type_Telephone::MasqueNumero);
    FEditNumero->SetTabOrder(2);
    FEditNumero->OnChange = [this](TObject*) { NumeroModifie(); };

    FCaseSMS = new TKtCheckBox(this);
    AlignerAGauche(FCaseSMS, this, kMarge);
    FCaseSMS->SetTabOrder(3);
    FCaseSMS->SetAutoSize(true);
    FCaseSMS->SetWordWrap(false);
    FCaseSMS->SetCaption(u"SMS");
    FCaseSMS->OnClick = [this](TObject*) { CaseSMSClic(); };
    // Only possible here: Actualiser uses both edits and the box.
    Actualiser();
}

void TPanelTelephoneEdition::SetGestionSMS(bool AValue) {
    FGestionSMS = AValue;
    Actualiser();
}

void TPanelTelephoneEdition::SetAccepteSMS(bool AValue) {
    FAccepteSMS = AValue;
    Actualiser();
}

// Copies the line's fields into its edits and box. SetNumero and SetIndicatif only store their
// value, so the edits show it once SetGestionSMS, SetAccepteSMS or a typed number leads here.
void TPanelTelephoneEdition::Actualiser() {
    if (FEditNumero->Text() != FNumero) FEditNumero->SetText(FNumero);
    if (FEditIndicatif->Text() != FIndicatif) FEditIndicatif->SetText(FIndicatif);
    const bool visible = FGestionSMS && FGenre == TGTMobile;
    FCaseSMS->SetVisible(visible);
    if (visible) {
        // Without a number there is nowhere to send an SMS; the acceptance is kept.
        const bool actif = !FNumero.empty();
        FCaseSMS->SetEnabled(actif);
        // Set without the click event, or CaseSMSClic would overwrite FAccepteSMS. With the
        // acceptance true, clearing the number unticks and disables the box; typing a digit makes
        // actif true again and the tick returns.
        KtRadioCheck::SetCheckedSansEvenement(FCaseSMS, actif && FAccepteSMS);
        FCaseSMS->SetAutoSize(true);
    } else {
        // Automatic sizing goes off first, otherwise it could undo the zero width.
        FCaseSMS->SetAutoSize(false);
        FCaseSMS->SetWidth(0);
        KtRadioCheck::SetCheckedSansEvenement(FCaseSMS, false);
    }
}

void TPanelTelephoneEdition::Dimensionner() {
    const int32_t ppi = CurrentPPI();
    SetHeight(KtControlsUtils::MulDiv96(kHauteurLigne, ppi));
    // The text widths below need a canvas, hence an allocated widget; before that only the height
    // is set.
    if (!WidgetAllocated()) return;
    TCanvas* c = Canvas();
    c->SetFont(Font());
    const int32_t quatre = KtControlsUtils::MulDiv96(4, ppi);
    FEditIndicatif->SetWidth(c->TextWidth(u"______") + quatre);
    FEditNumero->SetWidth(6 * c->TextWidth(u"\u2013\u2013 ") + quatre);
}

// Measures afresh before adding up. A number at 80, 100 wide, with a box of 45 and its margin of
// 3, gives 180 + 48 = 228; with the box hidden, 180.
int32_t TPanelTelephoneEdition::LargeurNecessaire() {
    Dimensionner();
    int32_t largeur = FEditNumero->Left() + FEditNumero->Width();
    // The box's own left margin counts too, or its caption would be cut.
    if (FCaseSMS->Visible()) largeur += FCaseSMS->Margins()->Left() + FCaseSMS->Width();
    return largeur;
}

void TPanelTelephoneEdition::ChangeScale(int32_t AM, int32_t AD) {
    TKtCustomSkinPanel::ChangeScale(AM, AD);
    Dimensionner();
}

void TPanelTelephoneEdition::Paint() {
    TKtCustomSkinPanel::Paint();
    const int32_t deux = KtControlsUtils::MulDiv96(2, CurrentPPI());
    // For a height of 20, a margin of 23 and an inset of 2, the glyph is centred in a box 23 wide
    // and 16 high. A line collapsed to height 0 gives a negative height and draws nothing.
    const TRect r{0, deux, FEditIndicatif->Margins()->Left(), Height() - deux};
    if (r.Width() <= 0 || r.Height() <= 0) return;
    TypeInfoChar glyphe;
    glyphe.CreateBasic(KtTelephones::GlypheDuGenre(FGenre), KtJeuxCouleurs::CouleurTexte(true),
                       efsNormal, rNormal);
    KtDrawTessFont::DessinerGlyphe(*Canvas(), r, glyphe, taCenter, taVerticalCenter, clNone);
}

void TPanelTelephoneEdition::NumeroModifie() {
    // Stored before Actualiser, which then finds the edit equal to FNumero and leaves the text
    // being typed alone. Actualiser is needed here because the SMS box depends on the number being
    // empty or not.
    FNumero = FEditNumero->Text();
    Actualiser();
    if (OnNumeroChange) OnNumeroChange(this);
}

void TPanelTelephoneEdition::IndicatifModifie() {
    FIndicatif = FEditIndicatif->Text();
    if (OnIndicatifChange) OnIndicatifChange(this);
}

void TPanelTelephoneEdition::CaseSMSClic() {
    // Updated before the event, since the editor reads AccepteSMS back from the line.
    FAccepteSMS = FCaseSMS->Checked();
    if (OnAccepteSMSChange) OnAccepteSMSChange(this);
}

// --- the editor -----------------------------------------------------------------------------

TKtTelephonesEdit::TKtTelephonesEdit(TComponent* AOwner)
    : TKtCustomSkinPanel(AOwner), FGenres{TGTFixe, TGTMobile, TGTBureau} {
    SetGestionActivation(true);
    // Runs before the label and the lines exist, so Vider and Reorganiser must not touch them.
    Vider();
    FLabel = new TKtLabel(this);
    FLabel->SetParent(this);
    FLabel->SetAutoSize(true);
    FLabel->SetCaption(u"Téléphones");
    FLabel->SetAlign(alTop);
    for (int32_t i = 0; i < kNombreGenres; ++i) {
        const auto genre = static_cast<TypeGenreTelephone>(i);
        auto* ligne = new TPanelTelephoneEdition(this, genre);
        ligne->SetNumero(FTelephones[i].GetNumero());
        ligne->SetIndicatif(FTelephones[i].GetIndicatif());
        // The handlers find their line through the sender, so they work even before FPanneaux[i]
        // is filled.
        ligne->OnNumeroChange = [this](TObject* s) { NumeroModifie(s); };
        ligne->OnIndicatifChange = [this](TObject* s) { IndicatifModifie(s); };
        ligne->SetGestionSMS(genre == TGTMobile && FGestionSMS);
        if (genre == TGTMobile) {
            ligne->SetAccepteSMS(FAccepteSMS);
            ligne->OnAccepteSMSChange = [this](TObject* s) { AccepteSMSModifie(s); };
        }
        ligne->SetAlignWithMargins(true);
        ligne->Margins()->SetBounds(0, 0, 0, 1);
        ligne->SetAlign(alTop);
        // Top-aligned children are ordered by their top: the lines in kind order.
        ligne->SetTop(FLabel->Top() + FLabel->Height() + (i + 1) * (kHauteurLigne + 1));
        ligne->SetParent(this);
        FPanneaux[i] = ligne;
    }
    FLabel->SetTop(0);
}

String TKtTelephonesEdit::GetNumero(TypeGenreTelephone AGenre) const {
    return GenreValide(AGenre) ? FTelephones[AGenre].GetNumero() : String();
}

String TKtTelephonesEdit::GetIndicatif(TypeGenreTelephone AGenre) const {
    return GenreValide(AGenre) ? FTelephones[AGenre].GetIndicatif() : String();
}

const TypeTelephone& TKtTelephonesEdit::Telephone(TypeGenreTelephone AGenre) const {
    // Static, so the reference returned for a kind outside the four stays valid after the call.
    static const TypeTelephone vide;
    return GenreValide(AGenre) ? FTelephones[AGenre] : vide;
}

void TKtTelephonesEdit::SetNumero(TypeGenreTelephone AGenre, const String& AValeur) {
    if (!GenreValide(AGenre)) return;
    // The setter works on a copy so that stored form is compared with stored form: a text that
    // ends up stored as before causes no new layout.
    TypeTelephone t = FTelephones[AGenre];
    t.SetNumero(AValeur);
    if (t == FTelephones[AGenre]) return;
    FTelephones[AGenre] = t;
    Reorganiser();
}

void TKtTelephonesEdit::SetIndicatif(TypeGenreTelephone AGenre, const String& AValeur) {
    if (!GenreValide(AGenre)) return;
    TypeTelephone t = FTelephones[AGenre];
    t.SetIndicatif(AValeur);
    if (t == FTelephones[AGenre]) return;
    FTelephones[AGenre] = t;
    Reorganiser();
}

void TKtTelephonesEdit::SetGenreTelephones(TypeGenresTelephones AValue) {
    if (AValue == FGenres) return;
    FGenres = AValue;
    Reorganiser();
}

void TKtTelephonesEdit::SetGestionSMS(bool AValue) {
    if (AValue == FGestionSMS) return;
    FGestionSMS = AValue;
    Reorganiser();
}

void TKtTelephonesEdit::Vider() {
    for (TypeTelephone& t : FTelephones)
        t = TypeTelephone{};
    Reorganiser();
}

void TKtTelephonesEdit::Reorganiser() {
    // Raised even when no repaint is requested: a hidden editor, or one without a widget, catches
    // up at its first paint.
    FAReorganiser = true;
    if (WidgetAllocated() && Visible()) Invalidate();
}

TPanelTelephoneEdition* TKtTelephonesEdit::Panneau(TypeGenreTelephone AGenre) const {
    return GenreValide(AGenre) ? FPanneaux[AGenre] : nullptr;
}

void TKtTelephonesEdit::SetName(const String& ANewName) {
    TKtCustomSkinPanel::SetName(ANewName);
    if (EnEtat(csDesigning)) SetCaption(String());
}

void TKtTelephonesEdit::ChangeScale(int32_t AM, int32_t AD) {
    TKtCustomSkinPanel::ChangeScale(AM, AD);
    MiseEnPlace();
}

void TKtTelephonesEdit::MiseEnPlace() {
    // Blocks re-entry; the same flag silences the host callbacks while the lines receive their
    // values.
    if (FEnPlacement) return;
    FEnPlacement = true;
    const bool conception = EnEtat(csDesigning);
    int32_t y = FLabel->Height();
    for (TPanelTelephoneEdition* ligne : FPanneaux) {
        const TypeTelephone& t = FTelephones[ligne->Genre()];
        ligne->SetNumero(t.GetNumero());
        ligne->SetIndicatif(t.GetIndicatif());
        const bool visible = FGenres.Contient(ligne->Genre());
        ligne->SetVisible(visible);
        // These two calls must follow SetNumero and SetIndicatif, as they are what pushes the
        // stored texts into the edits. Each line gets the same flags; Actualiser shows the box for
        // the mobile kind only.
        ligne->SetGestionSMS(FGestionSMS);
        ligne->SetAccepteSMS(FAccepteSMS);
        if (visible) {
            // An earlier design-time pass may have collapsed this line to 0, so its height is
            // restored before being added to y.
            if (conception)
                ligne->SetHeight(KtControlsUtils::MulDiv96(kHauteurLigne, CurrentPPI()));
            ligne->SetTop(y);
            y += ligne->Height();
        } else if (conception) {
            // The designer keeps displaying hidden controls, so the line is flattened instead.
            ligne->SetHeight(0);
        }
    }
    FEnPlacement = false;
}

void TKtTelephonesEdit::Dimensionner() {
    int32_t hauteur = FLabel->Height();
    // Stays at -1 when no line is visible, and the label's width is used instead.
    int32_t largeur = -1;
    for (TPanelTelephoneEdition* ligne : FPanneaux) {
        if (!ligne->Visible()) continue;
        // A label of 15 and three lines of 20 with a bottom margin of 1 give 15 + 3 * 21 = 78.
        hauteur += ligne->Height() + ligne->Margins()->Top() + ligne->Margins()->Bottom();
        largeur = std::max(largeur, ligne->LargeurNecessaire());
    }
    if (largeur < 0) largeur = FLabel->Width();
    // Only the dimension the alignment leaves free is set; the parent governs the other, and both
    // in the default case.
    switch (Align()) {
    case alNone:
        SetBounds(Left(), Top(), largeur, hauteur);
        break;
    case alTop:
    case alBottom:
        SetHeight(hauteur);
        break;
    case alLeft:
    case alRight:
        SetWidth(largeur);
        break;
    default:
        break;
    }
}

void TKtTelephonesEdit::Paint() {
    TKtCustomSkinPanel::Paint();
    if (!FAReorganiser) return;
    // Lowered before the layout, so that a Reorganiser call made during it still counts for the
    // next paint.
    FAReorganiser = false;
    MiseEnPlace();
    Dimensionner();
}

void TKtTelephonesEdit::NumeroModifie(TObject* ALigne) {
    auto* ligne = static_cast<TPanelTelephoneEdition*>(ALigne);
    TypeTelephone& t = FTelephones[ligne->Genre()];
    // Compared as digits, so a difference in separators alone leaves the stored value untouched.
    // The host receives the line's text, not the stored form.
    if (Type_Telephone::ChiffresSeulement(ligne->Numero()) != t.GetNumero())
        t.SetNumero(ligne->Numero());
    // The editor writing its own values back is no change for the host.
    if (!FEnPlacement && NumeroDuGenreChanged)
        NumeroDuGenreChanged(ligne->Genre(), ligne->Numero());
}

void TKtTelephonesEdit::IndicatifModifie(TObject* ALigne) {
    auto* ligne = static_cast<TPanelTelephoneEdition*>(ALigne);
    TypeTelephone& t = FTelephones[ligne->Genre()];
    if (Type_Telephone::ChiffresSeulement(ligne->Indicatif()) != t.GetIndicatif())
        t.SetIndicatif(ligne->Indicatif());
    if (!FEnPlacement && IndicatifDuGenreChanged)
        IndicatifDuGenreChanged(ligne->Genre(), ligne->Indicatif());
}

void TKtTelephonesEdit::AccepteSMSModifie(TObject* ALigne) {
    // Only the mobile line is connected here. FEnPlacement needs no test, since Actualiser ticks
    // the box without an event.
    FAccepteSMS = static_cast<TPanelTelephoneEdition*>(ALigne)->AccepteSMS();
    if (AccepteSMSChanged) AccepteSMSChanged(FAccepteSMS);
}
