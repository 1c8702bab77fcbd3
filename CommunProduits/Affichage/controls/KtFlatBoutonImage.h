#pragma once
// The flat button of every screen and box: an icon-font glyph (up and down), a PNG strip
// with one picture per state, a glyph given as text or three dots; a caption below, beside
// or centred with the picture; a face with cut corners, rounded or a capsule. It behaves as
// a speed button (group number, all up), repeats its click while held, opens a popup menu
// from its picture and takes the focus when clicked.

#include "CommunProduits/Affichage/base/I_KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/base/KtGestionPngImage.h"
#include "foundation/declarations/I_ActionCommande.h"
#include "platform/vcl/Controles.h"

#include <cstdint>
#include <functional>

class TKtPngImage;
class TPopupMenu;
struct THintInfo;

enum TypeFlatTextLayout : uint8_t { ftlBottom, ftlRight, ftlLeft, ftlCenter };
enum TypeButtonStates : uint8_t { bs1Etat, bs6Etats };

class TKtFlatBoutonImage;
using TOnHint = std::function<void(THintInfo& AMsg)>;
using TPrcCustomBkg =
    std::function<void(TKtFlatBoutonImage* ASender, TCanvas* ACanvas, EnumFBITypeImage AState)>;

// The private message that makes the button free itself.
constexpr uint32_t WM_LIBERER_BOUTON = 0x3400;

class TKtFlatBoutonImage : public TCustomControl,
                           public virtual IKtFlatBoutonImage,
                           public virtual IActionCmd {
    KT_CLASSE(TKtFlatBoutonImage, TCustomControl)
    KT_TABLE_MESSAGES(TKtFlatBoutonImage)
public:
    enum TypeFaceStyle : uint8_t { fsRect, fsRoundRect, fsRounded };
    // Bits of the state flags.
    enum : uint8_t {
        etNormal = 1 << 0,
        etDesactive = 1 << 1,
        etPresse = 1 << 2,
        etEnfonce = 1 << 3,
        etSurvol = 1 << 4,
        etSurvolImage = 1 << 5
    };
    // Auto-repeat: the window timer and its period.
    static constexpr uintptr_t kTimerRepetition = 1;
    static constexpr uint32_t kPeriodeRepetition = 150;

    explicit TKtFlatBoutonImage(TComponent* AOwner);
    ~TKtFlatBoutonImage() override;
    void BeforeDestruction() override;

    // Components are owned, not counted.
    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override;
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }

    // --- IKtFlatBoutonImage ---
    void SetImageRessource(const String& ANom) override;
    void SetGlyphe(int32_t ACode, TColor ACouleur) override;
    void SetGlyphes(int32_t ACode, int32_t ACodeEnfonce, TColor ACouleur,
                    TColor ACouleurEnfonce) override;
    void SetGlypheTexte(const String& ATexte) override;
    void SetInfoChar(const TypeInfoChar& AInfoChar) override;
    void SetInfosChar(const TypeInfoChar& AInfoChar, const TypeInfoChar& AInfoCharEnfonce) override;
    void MajSuperposition(TypeTessFontSuperposition ASuperposition,
                          TypeTessFontColor ASuperposColor, TVerticalAlignment ASupVAlign) override;
    void MajSuperpositionTexte(const String& ASuperposText, TypeTessFontColor ASuperposColor,
                               TVerticalAlignment ASupVAlign) override;
    void SetSansImage() override;
    void DonnerFocus() override;
    void SetEnfonceSansEvenement(bool AEnfonce) override;
    TPoint PointSousBouton() override;
    TNotifyEvent GetOnClick() override { return OnClick; }
    void SetOnClick(TNotifyEvent AEvent) override { OnClick = std::move(AEvent); }

    // --- IActionCmd ---
    void SetEnabled(bool AValue) override { TCustomControl::SetEnabled(AValue); }
    void SetVisible(bool AValue) override { TControl::SetVisible(AValue); }
    void SetHint(const String& AValue) override { TControl::SetHint(AValue); }
    void SetShowHint(bool AValue) override { TControl::SetShowHint(AValue); }
    void SetOnDestruction(TNotifyEvent AEvent) override { FOnDestruction = std::move(AEvent); }
    void Enfoncer() override;
    void Relacher() override;
    TRect GetRectDansHote() override;
    TPoint GetPointBasGauche() override { return PointSousBouton(); }

    // --- state ---
    bool EstEnfonce() const { return (FEtats & etEnfonce) != 0; }
    // A button outside any group (GroupIndex 0) stays up.
    void SetEnfonce(bool AEnfonce);
    uint8_t Etats() const { return FEtats; }
    EnumFBITypeImage EtatDessin() const { return FEtatDessin; }
    uint8_t GenreImage() const { return FGenreImage; }
    const TypeInfoChar& InfoChar() const { return FInfoChar; }
    const TypeInfoChar& InfoCharEnfonce() const { return FInfoCharEnfonce; }
    // The menu opened by a click on the picture (not owned); shows the down angle when no
    // glyph is set.
    void AssocierMenu(TPopupMenu* AMenu);
    // The strip shown (cloned when ACloner); null keeps the current one.
    void SetImage(TKtPngImage* APng, bool ACloner);
    void Click() override;

    // --- layout ---
    bool AvecCaption() const;
    bool AutoSizeApplicable() const;
    // Where the picture is drawn, and the face.
    TRect RectImage();
    TRect RectFace();
    void AjusterTaille();

    // --- published ---
    TypeFlatTextLayout CaptionLayout() const { return FCaptionLayout; }
    void SetCaptionLayout(TypeFlatTextLayout AValue);
    int32_t CaptionLineCount() const { return FCaptionLineCount; }
    void SetCaptionLineCount(int32_t AValue);
    TypeButtonStates ButtonStates() const { return FButtonStates; }
    void SetButtonStates(TypeButtonStates AValue);
    bool Autosize() const { return FAutosize; }
    void SetAutosize(bool AValue);
    TColor FaceColor() const { return FFaceColor; }
    void SetFaceColor(TColor AValue);
    int32_t GroupIndex() const { return FNumeroGroupe; }
    void SetGroupIndex(int32_t AValue) { FNumeroGroupe = AValue; }
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool AValue);
    bool DrawButtonFace() const { return FDrawButtonFace; }
    void SetDrawButtonFace(bool AValue);
    TypeFaceStyle FaceStyle() const { return FFaceStyle; }
    void SetFaceStyle(TypeFaceStyle AValue);
    bool AutoRepeat() const { return FAutoRepeat; }
    void SetAutoRepeat(bool AValue);
    TypeTessFontRatio TessFontRatio() const { return FTessFontRatio; }
    void SetTessFontRatio(TypeTessFontRatio AValue);

    TNotifyEvent OnImageClick;
    TNotifyEvent OnPaint;
    TOnHint OnHint;
    TPrcCustomBkg OnCustomBkg;
    // Glyph white in the normal and disabled states, FaceColor otherwise.
    bool CouleurGlypheSurFace = false;
    String HintEnfonce;
    String HintRelache;

protected:
    virtual bool EffacerFond() { return true; }
    virtual bool AfficherFocus();
    virtual int32_t Marge();
    virtual bool DessinerFondPerso(EnumFBITypeImage AEtat);
    // After every change of the state flags.
    virtual void EtatsChanges() {}

    void Paint() override;
    void MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override;
    void MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override;
    void AdjustSize() override;
    void ChangeScale(int32_t AM, int32_t AD) override;
    void WndProc(TMessage& AMessage) override;

private:
    void WMTimer(TMessage& AMessage);
    void CMVisibleChanged(TMessage& AMessage);
    void CMEnabledChanged(TMessage& AMessage);
    void CMTextChanged(TMessage& AMessage);
    void CMFontChanged(TMessage& AMessage);
    void CMMouseEnter(TMessage& AMessage);
    void CMMouseLeave(TMessage& AMessage);
    void CMButtonPressed(TMessage& AMessage);
    void CMHintShow(TMessage& AMessage);

    bool FocusAvantClic(const TMessage& AMessage);
    void SourisDeplacee(const TMessage& AMessage);
    void ChangerEtats(uint8_t AAjout, uint8_t ARetrait);
    void MettreAJourEtatDessin();
    void MettreAJourImageEtat(EnumFBITypeImage AEtat);
    TKtPngImage* ImageEtat(EnumFBITypeImage AEtat);
    void LibererImagesEtats();
    void NotifierGroupe();
    bool RepetitionPossible();
    void DemarrerRepetition();
    void ArreterRepetition();
    bool CurseurDansClient();
    void CalculerTailleGlyphe();
    int32_t Px(int32_t ALongueur) const;
    int32_t HauteurTexte();
    void MargesArrondies(int32_t AMarge, int32_t& AGauche, int32_t& ADroite) const;
    TRect RectImageSansCaption();
    TRect RectImageAvecCaption();
    TSize TailleImageEtat();

    void DessinerFond(const TRect& AFace, EnumFBITypeImage AEtat);
    void DessinerFaceArrondie(TRect AFace, EnumFBITypeImage AEtat);
    void DessinerPng(const TRect& AImage, EnumFBITypeImage AEtat);
    // The colour the glyph took, which the caption takes too.
    TColor DessinerGlyphes(const TRect& AFace, const TRect& AImage, EnumFBITypeImage AEtat);
    void DessinerCaption(const TRect& AImage, TColor AEncre);
    void DessinerFocus(const TRect& AFace);

    uintptr_t FTimerRepetition = 0;
    int32_t FCaptionLineCount = 2;
    bool FAutoRepeat = false;
    bool FAutosize = true;
    TypeFlatTextLayout FCaptionLayout = ftlBottom;
    TypeButtonStates FButtonStates = bs6Etats;
    bool FEnfonceForce = false;
    bool FClicIgnore = false;
    TKtPngImage* FImage = nullptr;
    TGraphicsEtats FImagesEtats{};
    EnumFBITypeImage FEtatDessin = FBITI_Normal;
    int32_t FNumeroGroupe = 0;
    bool FAllowAllUp = false;
    TypeFaceStyle FFaceStyle = fsRect;
    TColor FFaceColor = clNone;
    TypeTessFontRatio FTessFontRatio = rNormal;
    String FNomRessource;
    TypeInfoChar FInfoChar;
    TypeInfoChar FInfoCharEnfonce;
    uint8_t FEtats = etNormal;
    uint8_t FGenreImage = 1;
    TSize FTailleZero;
    TPoint FTailleGlyphe;
    bool FDrawButtonFace = true;
    TNotifyEvent FOnDestruction;
    TPopupMenu* FMenu = nullptr;
    int32_t FCompteurRepetition = 0;
};
