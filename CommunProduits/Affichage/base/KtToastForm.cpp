/*
 * Shows a small borderless notice with a glyph and a text, in the colour of its kind, beside a
 * control or the main form. Afficher sets the content, shows the window, then moves it to the
 * point PointPlacement computes from the control's client area. A click hides it, and so does the
 * timer that AfficherToastTemporaire starts. Its life is governed either by its owner or by the
 * reference count, depending on FCompte.
 */
#include "CommunProduits/Affichage/base/KtToastForm.h"

#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "CommunProduits/Affichage/base/KtTessFontImage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/RessourcesFiches.h"

KT_CHAINE_RESSOURCE(RS_GenreToastHorsLimites, u"Genre de toast inconnu : %d");
KT_CHAINE_RESSOURCE(RS_PlacementToastHorsLimites, u"Placement de toast inconnu : %d");
KT_CHAINE_RESSOURCE(RS_ControleSansFenetreParente, u"Le contrôle '%s' n'a pas de fenêtre parente");

KT_DEFINIR_CLASSE(TKtToastForm, TKtSkinForm, IToast)
KT_DEFINIR_MESSAGES(TKtToastForm, KT_MESSAGE(WM_TIMER, WMTimerToast))

using namespace KtToastForm;

namespace {

// The row number is the kind passed to Afficher, so rows can't be reordered without changing what
// callers get. GenreToast checks the range before reading.
const TGenreToast GenresToast[NombreGenres] = {
    {C_icon_ok, TColor(0x345700)},
    {C_icon_diffuser_information, TColor(0xA85900)},
    {C_icon_exclamation, TColor(0xB40091)},
    {C_icon_warning_sign, TColor(0x0000B5)},
};

// The auto-hide timer of Temporary shows, on the toast window itself.
constexpr uintptr_t IdMinuterieMasquage = KtForm::IdMinuterieToast;

TCustomForm* FicheDe(TControl* AControle) {
    return dynamic_cast<TCustomForm*>(AControle);
}

// The control the toast stands beside: nil stands for the main form.
TControl* ControleToast(TControl* AControle) {
    if (AControle) return AControle;
    return Application ? Application->MainForm() : nullptr;
}

// Runs while the constructor's base is being initialised, so the exception below prevents the
// toast from being built. With neither a control nor a main form it returns null, and the toast
// has no owner.
TComponent* ProprietaireToast(TControl* AControle) {
    TControl* controle = ControleToast(AControle);
    if (!controle) return nullptr;
    if (TCustomForm* forme = FicheDe(controle)) return forme;
    if (TCustomForm* forme = FicheDe(GetParentForm(controle))) return forme;
    throw EInvalidOperation(Format(RS_ControleSansFenetreParente, {controle->Name()}));
}

void RessourceKtToastForm(TKtToastForm& AFiche) {
    OuvrirFiche(AFiche, {.SansBordure = true,
                         .Size = TSize{240, 50},
                         .ClientSize = TSize{240, 50},
                         .Padding = TRect{8, 5, 8, 5},
                         .DefaultMonitor = dmDesktop});
    // Must be assigned before the glyph copies it below, otherwise clicks on the glyph would do
    // nothing.
    AFiche.OnClick = [&AFiche](TObject* Sender) { AFiche.KtSkinFormClick(Sender); };
    auto* image =
        plateforme::EnfantFiche<TKtTessFontImage>(AFiche, &AFiche, u"TessFontImage", alLeft);
    image->SetBounds(8, 13, 20, 24);
    image->SetAlignWithMargins(true);
    image->Margins()->SetBounds(0, 8, 5, 8);
    // A click anywhere on the toast, the glyph included.
    image->OnClick = AFiche.OnClick;
    // Afficher uses this pointer without testing it, so the form has to be loaded before the first
    // show.
    AFiche.TessFontImage = image;
}

} // namespace

KT_RESSOURCE_FICHE(TKtToastForm, RessourceKtToastForm)

const TGenreToast& KtToastForm::GenreToast(uint8_t AGenre) {
    if (AGenre >= NombreGenres)
        throw EArgumentOutOfRangeException(Format(RS_GenreToastHorsLimites, {int32_t(AGenre)}));
    return GenresToast[AGenre];
}

// Takes the anchor in screen coordinates and returns the toast's top-left corner. For an anchor
// from (0, 0) to (800, 600), a toast of 240 by 50 and bars of 17, ptCentre gives (280, 275),
// ptSousADroite (526, 600) and the default (526, 516).
TPoint KtToastForm::PointPlacement(uint8_t APlacement, const TRect& AAncre, const TSize& ATaille,
                                   int32_t ABarreV, int32_t ABarreH) {
    switch (APlacement) {
    case ptCentre:
        // The scroll bar sizes play no part in centring.
        return TPoint{(AAncre.Left + AAncre.Right) / 2 - ATaille.cx / 2,
                      (AAncre.Top + AAncre.Bottom) / 2 - ATaille.cy / 2};
    case ptSousADroite:
        return TPoint{AAncre.Right - ATaille.cx - 2 * ABarreV, AAncre.Bottom};
    case ptPointDemande:
        // Not computed: the caller keeps the asked point.
        throw EArgumentOutOfRangeException(
            Format(RS_PlacementToastHorsLimites, {int32_t(APlacement)}));
    default:
        // 1 and any value above 3: inside the anchor's bottom-right corner.
        return TPoint{AAncre.Right - ATaille.cx - 2 * ABarreV,
                      AAncre.Bottom - ATaille.cy - 2 * ABarreH};
    }
}

// --- creation ---------------------------------------------------------------------------------

TKtToastForm::TKtToastForm(TControl* AControle)
    : TKtSkinForm(ProprietaireToast(AControle), KtSkinForm::GenreSkinDefaut),
      FControle(ControleToast(AControle)) {
    // The control may be destroyed before the toast, and this registration is what makes
    // Notification hear of it. The owner needs none: destroying it destroys the toast too.
    if (FControle && FControle != Owner()) FControle->FreeNotification(this);
}

void TKtToastForm::DoCreate() {
    // The form base's minimum size would make the 50-pixel notice 100 high.
    const int32_t hauteur = Height();
    TKtSkinForm::DoCreate();
    // The minimums are lifted before the saved height is put back, since they would otherwise
    // raise it again.
    Constraints()->SetMinHeight(0);
    Constraints()->SetMinWidth(0);
    SetBounds(Left(), Top(), Width(), hauteur);
    SetSansBordure(true);
    StyleElements = TStyleElements{};
}

void TKtToastForm::Notification(TComponent* AComponent, TOperation AOperation) {
    TKtSkinForm::Notification(AComponent, AOperation);
    // From then on Afficher skips the placement and the toast stays where it is, instead of
    // reading a destroyed control.
    if (AOperation == opRemove && AComponent == FControle) FControle = nullptr;
}

// Without FCompte, interface references are not counted and -1 is returned; the toast then lives
// until its owner or a direct call frees it.
int32_t TKtToastForm::_AddRef() {
    return FCompte ? ++FCompteReferences : -1;
}

int32_t TKtToastForm::_Release() {
    if (!FCompte) return -1;
    const int32_t reste = --FCompteReferences;
    // The last reference destroys the object, so only the local count is read after this point.
    if (reste == 0) Free();
    return reste;
}

// --- IToast -----------------------------------------------------------------------------------

void TKtToastForm::Afficher(uint8_t AGenre, const String& ATexte, uint8_t APlacement) {
    // Looked up first, so an unknown kind throws before the toast has been altered or shown.
    const TGenreToast& genre = GenreToast(AGenre);
    SetShowCaption(ATexte);
    TypeInfoChar info;
    info.CreateBasic(genre.CodeGlyphe, clWhite, efsNormal, rNormal);
    TessFontImage->SetInfoChar(info);
    // Set before Show because Paint fills the window with it. The glyph's own background gets the
    // same colour below, so that it blends in.
    FCouleurGenre = genre.Couleur;
    SetColor(clWhite);
    TessFontImage->SetColor(FCouleurGenre);
    Show();
    // PointPlacement throws for ptPointDemande, so that value has to be kept out here; the window
    // then keeps its position.
    if (APlacement != ptPointDemande && FControle) {
        const uint32_t ppp = uint32_t(CurrentPPI());
        // The bar sizes are asked for at the window's current DPI, so the offset matches the scale
        // of the toast.
        PlacerEn(PointPlacement(APlacement, RectAncre(), TSize{Width(), Height()},
                                GetSystemMetricsForDpi(SM_CXVSCROLL, ppp),
                                GetSystemMetricsForDpi(SM_CYHSCROLL, ppp)));
    }
    // Paints at once, without waiting for the message loop, so the notice is visible even if the
    // caller goes straight on to long work.
    Repaint();
}

// Needs a non-null FControle, which Afficher has tested.
TRect TKtToastForm::RectAncre() {
    const TPoint origine = FControle->ClientToScreen(TPoint{0, 0});
    return Bounds(origine.X, origine.Y, FControle->ClientWidth(), FControle->ClientHeight());
}

void TKtToastForm::DemanderPosition(const TPoint& APoint) {
    TKtSkinForm::DemanderPosition(APoint);
}

void TKtToastForm::AfficherToastTemporaire(uint8_t AGenre, const String& ATexte, uint8_t APlacement,
                                           uint32_t ADelaiMs) {
    Afficher(AGenre, ATexte, APlacement);
    // Started after the show, so the delay doesn't include the time spent displaying the toast.
    DemarrerMinuterie(IdMinuterieMasquage, FMinuterieMasquage, ADelaiMs);
}

void TKtToastForm::WMTimerToast(TMessage& AMessage) {
    if (AMessage.WParam != IdMinuterieMasquage) {
        // Timers with another identifier belong to the base classes and must still reach them.
        DispatchHerite(TKtToastForm::ClassInfo(), AMessage);
        return;
    }
    // A window timer keeps firing until it is stopped, so it is ended on its first tick.
    ArreterMinuterie(IdMinuterieMasquage, FMinuterieMasquage);
    Masquer();
}

void TKtToastForm::KtSkinFormClick(TObject* /*Sender*/) {
    Masquer();
}

// --- painting ---------------------------------------------------------------------------------

void TKtToastForm::Paint(TCanvas& ACanvas) {
    KtJeuxCouleurs::InitialiserPolice(ACanvas.Font(), TFontStyles{fsBold}, 10, clWhite);
    ACanvas.Brush()->SetColor(FCouleurGenre);
    ACanvas.FillRect(Rect(0, 0, Width(), Height()));
    TRect texte = Rect(0, 0, Width(), Height());
    if (TessFontImage && TessFontImage->Visible()) texte.Left = TessFontImage->BoundsRect().Right;
    // Negative amounts shrink the rectangle, the left and top padding serving for both sides. If
    // the glyph ends at x = 28 in a window of 240 by 50 with paddings of 8 and 5, the text gets
    // the area from (36, 5) to (232, 45).
    InflateRect(texte, -Padding()->Left(), -Padding()->Top());
    DessinerTexteDansRect(ACanvas, texte, ShowCaption(), taCenter, 0, clNone);
}
