#pragma once
// The title bar of screens, frames, dialogs and message boxes: a skinned panel of fixed height
// whose colour and font follow a title level, with a bold caption, up to nine title buttons at
// its right, buttons added at run time, controls docked at its left, right or centre, and an
// expand button that shows or hides a control placed just below it. Laid out lazily: changes
// mark the bar and the next paint (or Redisposer) lays it out.

#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "CommunProduits/Affichage/controls/I_PanelTitre.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "platform/vcl/Canevas.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TKtTessFontImage;

// The button class of the bar.
class TKtBoutonTitre : public TKtFlatBoutonImage {
    KT_CLASSE(TKtBoutonTitre, TKtFlatBoutonImage)
public:
    using TKtFlatBoutonImage::TKtFlatBoutonImage;

    // Its visibility at the last layout.
    bool DernierVisible = false;
    // Set by AjouterBouton.
    String Identifiant;
};

// A one-pixel vertical separator between docked controls.
class TTitleSep : public TGraphicControl {
    KT_CLASSE(TTitleSep, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;

protected:
    void Paint() override;
};

// The title buttons, numbered as the bar numbers them.
enum : uint8_t {
    NumBoutonBasculeCours = 1,
    NumBoutonPhoto,
    NumBoutonContact,
    NumBoutonAssistant,
    NumBoutonAide,
    NumBoutonPunaise,
    NumBoutonPleinEcran,
    NumBoutonConfiguration,
    NumBoutonQuitter
};
constexpr uint8_t NombreBoutonsTitre = 9;

// The sides a control docks at.
enum : uint8_t { CoteGauche = 0, CoteDroit = 1, CoteCentre = 2 };

class TKtCustomPanelTitre : public TKtCustomSkinPanel, public virtual IPanelTitre {
    KT_CLASSE(TKtCustomPanelTitre, TKtCustomSkinPanel)
    KT_TABLE_MESSAGES(TKtCustomPanelTitre)
public:
    class TCtrlRef;
    using TListeCtrlRef = std::vector<std::unique_ptr<TCtrlRef>>;

    // One docked control (not owned).
    class TCtrlRef {
    public:
        // Prepares the control, parents it to the panel, appends the record to its list and
        // gives its position there.
        TCtrlRef(TKtCustomPanelTitre* AParent, TControl* ACtrl, TListeCtrlRef* ACtrlsList,
                 int32_t ACtrlSpace, int32_t& ACtrlIdx);
        // The spacing before the control, scaled: a visible separator before it gives its own.
        int32_t CtrlSpace() const;

        // At 96 dpi.
        int32_t FCtrlRefSpace = 0;
        TListeCtrlRef* FCtrlsList = nullptr;
        int32_t FDefaultWidth = 0;
        int32_t FLastWidth = 0;
        bool FLastVisible = false;
        TControl* FCtrl = nullptr;
        bool TitleSep = false;
    };

    explicit TKtCustomPanelTitre(TComponent* AOwner);
    ~TKtCustomPanelTitre() override;

    // --- IPanelTitre ---
    TKtBoutonTitre* AjouterBouton(int32_t APosition, const String& AIdentifiant) override;
    void SupprimerBouton(const String& AIdentifiant) override;
    int32_t ProchainNumeroGroupe() override;

    // Side 0 left, 1 right, 2 centre; the spacing at 96 dpi. The position in the side's list,
    // or -1 (nil, already in the bar, another side).
    int32_t AjouterControle(TControl* ACtrl, uint8_t ASide, int32_t ACtrlSpace);
    void AjouterSeparateur(uint8_t ASide);
    // A title button of this panel, or a docked control of any side.
    bool EstControleDuTitre(TControl* AControl) const;
    // Lays the bar out at once.
    void Redisposer();
    // The width the bar needs, with the docked controls' wanted widths (AParDefaut) or their
    // current ones.
    int32_t LargeurPreferee(bool AParDefaut);
    // Title button 1 to 9; nil when absent or out of range.
    TKtBoutonTitre* Bouton(uint8_t ANumero) const;
    void SetHintBouton(uint8_t ANumero, const String& AHint);
    void SetCouleurPoliceTitre(TColor AColor);
    void SetStylePoliceTitre(TFontStyles AStyle);
    void SetIcone(const TypeInfoChar& AInfoChar);

    // The title's caption (the skinned panel's own is never shown).
    const String& Caption() const { return FCaptionTitre; }
    void SetCaption(const String& AValue) { SetText(AValue); }
    void SetText(const String& AValue) override;

    TypeTitre NiveauTitre() const { return FNiveauTitre; }
    virtual void SetNiveauTitre(TypeTitre AValue);
    // Whether title button ANumero exists; True creates it, False frees it.
    bool BoutonPresent(uint8_t ANumero) const { return Bouton(ANumero) != nullptr; }
    void SetBoutonPresent(uint8_t ANumero, bool AValue);
    TControl* ExpandControl() const { return FExpandControl; }
    void SetExpandControl(TControl* AValue);
    bool Expanded() const;
    void SetExpanded(bool AValue);
    bool AfficherCoursSelection() const { return FAfficherCoursSelection; }
    void SetAfficherCoursSelection(bool AValue);
    const String& IdentifiantAide() const { return FIdentifiantAide; }
    void SetIdentifiantAide(const String& AValue);

    // Read-outs of the layout.
    int32_t HauteurTitre() const { return FHauteurTitre; }
    int32_t Espacement() const { return FEspacement; }
    const TRect& RectCaption() const { return FRectCaption; }
    bool DispositionRequise() const { return FDispositionRequise; }
    bool DejaDispose() const { return FDejaDispose; }
    TFontStyles StylePoliceTitre() const { return FStylePoliceTitre; }
    TColor CouleurPoliceTitre() const { return FCouleurPoliceTitre; }
    TControl* ImageGauche() const { return FImageGauche; }
    TKtFlatBoutonImage* BoutonDeploiement() const { return FBoutonDeploiement; }
    const std::vector<TKtBoutonTitre*>& BoutonsAjoutes() const { return FBoutonsAjoutes; }
    // ASide 0 to 2 (std::out_of_range beyond).
    const TListeCtrlRef& Controles(uint8_t ASide) const { return FCotes.at(ASide); }
    // The width of the caption at the current dpi; (0, 0) without a caption.
    TSize TailleCaption();
    // The background of a TT_SecondaireSkin bar.
    TColor CouleurSecondaireSkin();

    TNotifyEvent OnConfigurationClick;
    TNotifyEvent OnAideClick;
    TNotifyEvent OnContactClick;
    TNotifyEvent OnPhotoClick;
    TNotifyEvent OnPunaiseClick;
    TNotifyEvent OnAssistantClick;
    TNotifyEvent OnBasculeCoursClick;
    TNotifyEvent OnPleinEcranClick;
    // After a layout that a paint started.
    TNotifyEvent OnCtrlPosUpdated;
    TNotifyEvent OnExpand;
    TNotifyEvent OnCollapse;
    TNotifyEvent OnQuitterClick;

protected:
    virtual void Disposer();
    void Paint() override;
    void SkinDataInitialisees() override;
    void ChangeScale(int32_t AM, int32_t AD) override;
    // The size checks stand for the window's position change: a new size marks the bar and,
    // but at level TT_CommandesApplication, the height stays the bar's.
    bool CanResize(int32_t& ANewWidth, int32_t& ANewHeight) override;
    void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
    void CMHintShow(TMessage& AMessage);

    bool ACaption() const;
    void CalculerHauteur();
    int32_t Echelle(int32_t ALongueur) const;
    void InvaliderDisposition();
    bool VerifierDisposition();
    bool ControlesChanges() const;
    bool BoutonsChanges() const;
    void MajVisibiliteSeparateurs(TListeCtrlRef& AListe);
    void PlacerBoutons(int32_t& ADroite);
    void PlacerBouton(TKtBoutonTitre* ABouton, int32_t& ADroite);
    void PlacerDeploiement(int32_t& AGauche);
    void NoterLargeursVoulues();
    void ViderCotes();
    int32_t LargeurVoulue() const;
    void PlacerCotes(int32_t AGauche, int32_t ADroite);
    void DessinerSoulignementEtPuce(TCanvas& ACanvas);
    void PlacerImageGauche(int32_t& AGauche);
    void PlacerCaption(int32_t& AGauche, int32_t ADroite, int32_t ABesoin);
    void PlacerGauche(int32_t& AGauche, float ARatio);
    void PlacerDroite(int32_t AGauche, int32_t& ADroite, float ARatio);
    void PlacerCentre(int32_t AGauche, int32_t ADroite);
    void PlacerControle(TCtrlRef& ARef, int32_t AX, int32_t ALargeur);
    void OrdonnerTabulation();
    TKtBoutonTitre* CreerBouton(uint8_t ANumero);
    void BoutonClic(uint8_t ANumero, TObject* ASender);
    void AideClic(TObject* ASender);
    void AppliquerDeploiement();
    bool ExpandPrisAilleurs(TControl* AControl);
    void CreerBoutonDeploiement();
    void OublierControle(TComponent* AControl);
    String NomSeparateurLibre(int32_t APosition) const;

    TypeTitre FNiveauTitre = TT_Principal;
    TControl* FImageGauche = nullptr;
    TKtTessFontImage* FImageGlyphe = nullptr;
    int32_t FHauteurTitre = 0;
    int32_t FEspacement = 5;
    TFontStyles FStylePoliceTitre;
    TColor FCouleurPoliceTitre = clWindowText;
    String FCaptionTitre;
    TRect FRectCaption;
    bool FDispositionRequise = false;
    bool FDejaDispose = false;
    TControl* FExpandControl = nullptr;
    std::array<TKtBoutonTitre*, NombreBoutonsTitre> FBoutons{};
    TKtFlatBoutonImage* FBoutonDeploiement = nullptr;
    bool FAfficherCoursSelection = true;
    std::vector<TKtBoutonTitre*> FBoutonsAjoutes;
    std::array<TListeCtrlRef, 3> FCotes;
    String FIdentifiantAide;
};

// The title bar the forms place: the level sets its font, colour and height.
class TKtPanelTitre : public TKtCustomPanelTitre {
    KT_CLASSE(TKtPanelTitre, TKtCustomPanelTitre)
public:
    using TKtCustomPanelTitre::TKtCustomPanelTitre;

    bool BoutonBasculeCours() const { return BoutonPresent(NumBoutonBasculeCours); }
    void SetBoutonBasculeCours(bool A) { SetBoutonPresent(NumBoutonBasculeCours, A); }
    bool BoutonPhoto() const { return BoutonPresent(NumBoutonPhoto); }
    void SetBoutonPhoto(bool A) { SetBoutonPresent(NumBoutonPhoto, A); }
    bool BoutonContact() const { return BoutonPresent(NumBoutonContact); }
    void SetBoutonContact(bool A) { SetBoutonPresent(NumBoutonContact, A); }
    bool BoutonAssistant() const { return BoutonPresent(NumBoutonAssistant); }
    void SetBoutonAssistant(bool A) { SetBoutonPresent(NumBoutonAssistant, A); }
    bool BoutonAide() const { return BoutonPresent(NumBoutonAide); }
    void SetBoutonAide(bool A) { SetBoutonPresent(NumBoutonAide, A); }
    bool BoutonPunaise() const { return BoutonPresent(NumBoutonPunaise); }
    void SetBoutonPunaise(bool A) { SetBoutonPresent(NumBoutonPunaise, A); }
    bool BoutonPleinEcran() const { return BoutonPresent(NumBoutonPleinEcran); }
    void SetBoutonPleinEcran(bool A) { SetBoutonPresent(NumBoutonPleinEcran, A); }
    bool BoutonConfiguration() const { return BoutonPresent(NumBoutonConfiguration); }
    void SetBoutonConfiguration(bool A) { SetBoutonPresent(NumBoutonConfiguration, A); }
    bool BoutonQuitter() const { return BoutonPresent(NumBoutonQuitter); }
    void SetBoutonQuitter(bool A) { SetBoutonPresent(NumBoutonQuitter, A); }
};
