#pragma once
// The toast: a small borderless skinned window showing a coloured notice (a white icon-font
// glyph and a text) beside a control. A form creates its own through the component-services
// holder (TKtCustomForm::AfficherToast); a click anywhere on it hides it.

#include "CommunProduits/Affichage/base/I_Toast.h"
#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>

class TKtTessFontImage;

extern const TChaineRessource RS_GenreToastHorsLimites;     // "Genre de toast inconnu : %d"
extern const TChaineRessource RS_PlacementToastHorsLimites; // "Placement de toast inconnu : %d"
// "Le contrôle '%s' n'a pas de fenêtre parente"
extern const TChaineRessource RS_ControleSansFenetreParente;

namespace KtToastForm {

// The kinds have no names: callers use the numbers 0 (success) to 3 (warning).
struct TGenreToast {
    TypeCodeChar CodeGlyphe;
    TColor Couleur;
};
constexpr uint8_t NombreGenres = 4;
// EArgumentOutOfRangeException RS_GenreToastHorsLimites past the table.
const TGenreToast& GenreToast(uint8_t AGenre);

// Where the toast's top-left corner goes, relative to the anchor's client rectangle.
enum TPlacementToast : uint8_t {
    ptCentre,       // centred on it
    ptCoinBasDroit, // inside its bottom-right corner
    ptSousADroite,  // just below it, right-aligned
    ptPointDemande, // not computed: the point asked through DemanderPosition stays
};
// The top-left corner for a placement other than ptPointDemande (a value above it is
// ptCoinBasDroit); AAncre in screen coordinates, ABarreV and ABarreH the scroll-bar
// thicknesses at the toast's DPI. EArgumentOutOfRangeException RS_PlacementToastHorsLimites
// for ptPointDemande.
TPoint PointPlacement(uint8_t APlacement, const TRect& AAncre, const TSize& ATaille,
                      int32_t ABarreV, int32_t ABarreH);

} // namespace KtToastForm

class TKtToastForm : public TKtSkinForm, public virtual IToast {
    KT_CLASSE(TKtToastForm, TKtSkinForm)
    KT_TABLE_MESSAGES(TKtToastForm)
public:
    // Skin kind 1, owned by AControle's form (AControle itself when a form): nil stands for
    // the application's main form. EInvalidOperation for a control on no form.
    explicit TKtToastForm(TControl* AControle);

    // Counted like an interfaced object from now on: freed with its last interface reference
    // (which its holder drops before the owner form goes).
    void LibererAvecDerniereReference() { FCompte = true; }
    int32_t _AddRef() override;
    int32_t _Release() override;

    // --- IToast ---
    // An unknown kind or placement is refused (EArgumentOutOfRangeException) before anything
    // changes.
    void Afficher(uint8_t AGenre, const String& ATexte, uint8_t APlacement) override;
    void Masquer() override { Hide(); }
    void DemanderPosition(const TPoint& APoint) override;
    // Shown as Afficher does, then hidden by this window's own timer after ADelaiMs.
    void AfficherToastTemporaire(uint8_t AGenre, const String& ATexte, uint8_t APlacement,
                                 uint32_t ADelaiMs) override;
    bool Visible() override { return TKtSkinForm::Visible(); }

    void KtSkinFormClick(TObject* Sender);
    // Forgets the control when it goes first.
    void Notification(TComponent* AComponent, TOperation AOperation) override;

    TControl* Controle() const { return FControle; }
    TColor CouleurGenre() const { return FCouleurGenre; }

    // --- from the form resource ---
    TKtTessFontImage* TessFontImage = nullptr;

protected:
    void DoCreate() override;
    void Paint(TCanvas& ACanvas) override;

private:
    void WMTimerToast(TMessage& AMessage);
    TRect RectAncre();

    TControl* FControle;
    TColor FCouleurGenre = clNone;
    int32_t FCompteReferences = 0;
    bool FCompte = false;
    uintptr_t FMinuterieMasquage = 0;
};
