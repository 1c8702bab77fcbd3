#pragma once
// The drawn controls that show a picture or act as push buttons: the common base of the
// controls with an icon-font glyph or a PNG picture, a passive picture, a push button with
// six looks and an optional drop-down menu, an invisible click zone, and a row of adjacent
// buttons that act as toggles, radio choices or momentary buttons.

#include "CommunProduits/Affichage/base/KtGestionPngImage.h"
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "CommunProduits/Affichage/controls/KtDrawControls.h"

#include <cstdint>
#include <functional>
#include <vector>

class TKtPopupMenu;
class TKtPngImage;

namespace KtDrawBoutons {

// The look of a button from its enabled, pressed, down and hovered flags.
EnumFBITypeImage EtatBouton(bool AEnabled, bool AAppuye, bool AEnfonce, bool ASurvole);

} // namespace KtDrawBoutons

class TDrawPictoClass : public TDrawControl {
    KT_CLASSE(TDrawPictoClass, TDrawControl)
public:
    using TDrawControl::TDrawControl;

    // The PNG picture is a strip of six state pictures side by side.
    bool ImageSixEtats = false;
    TKtPngImage* Png = nullptr; // owned
    TypeInfoChar Glyphe;        // normal state
    TypeInfoChar GlypheAppuye;  // pressed and down states
    int32_t LargeurPicto = 0;
    int32_t HauteurPicto = 0;

    void Finaliser() override;

    // ALargeur 0 stands for AHauteur; the control and its picture take that size.
    void SetTaille(int32_t AHauteur, int32_t ALargeur = 0);
    void SetTaillePicto(int32_t ATaille);
    void SetGlyphe(TypeCodeChar ACode, int32_t AHauteur, int32_t ALargeur = 0);
    void SetInfoChar(const TypeInfoChar& AGlyphe, int32_t AHauteur, int32_t ALargeur = 0);
    void SetInfosChar(const TypeInfoChar& AGlyphe, const TypeInfoChar& AGlypheAppuye,
                      int32_t AHauteur, int32_t ALargeur = 0);
    // The glyphs give way to the picture; a resource that cannot be found gives the 16-pixel
    // error strip. Any other error reaches the caller.
    void SetImageRessource(const String& ANom);

protected:
    // After Png was replaced: what was cut from the former picture is stale.
    virtual void PngRemplace() {}
};

class TDrawImage : public TDrawPictoClass {
    KT_CLASSE(TDrawImage, TDrawPictoClass)
public:
    using TDrawPictoClass::TDrawPictoClass;

    void Dessiner() override;
    int32_t GetHauteur() override;
    int32_t LargeurCalculee() override;
    // A picture never takes a click from its host.
    bool EstCliquable() override { return false; }
};

class TDrawButton : public TDrawPictoClass {
    KT_CLASSE(TDrawButton, TDrawPictoClass)
public:
    using TDrawPictoClass::TDrawPictoClass;

    // The sticky down state, set by the owner, never by a click.
    bool Enfonce = false;
    bool AvecCadre = true;
    TGraphicsEtats ImagesEtats{}; // owned, cut from Png
    TKtPopupMenu* Menu = nullptr; // not owned
    // Pixels at 96 dpi between picture and caption.
    int32_t Espacement = 2;
    uint8_t AlignementTexte = 2;
    uint8_t AlignementPicto = 2;
    bool BoutonPoints = false;
    uint8_t OptionPicto = 0;
    // Where the picture was last drawn.
    TRect RectImage;

    void CalculerTailles() override;
    void Dessiner() override;
    int32_t GetLargeur() override;
    int32_t GetHauteur() override;
    int32_t LargeurCalculee() override;
    void SetCaption(const String& S) override;
    void Initialiser() override;
    void Finaliser() override;
    void Click() override;
    // Opens the drop-down menu; nothing here.
    virtual void AfficherMenu(int32_t X, int32_t Y);

    // Three dots drawn by the face painter instead of the glyph.
    void SetBoutonPoints(bool B);
    EnumFBITypeImage Etat();

protected:
    void PngRemplace() override;

private:
    void LibererImagesEtats();
};

// An invisible clickable rectangle.
class TTransparentZoneClick : public TDrawControl {
    KT_CLASSE(TTransparentZoneClick, TDrawControl)
public:
    using TDrawControl::TDrawControl;

    void Dessiner() override {}
    void Redessiner() override {}
    int32_t LargeurCalculee() override { return 0; }

    void Placer(int32_t X, int32_t Y, int32_t W, int32_t H);
    void PlacerRect(const TRect& R);
};

class TDrawGroupButtons : public TDrawControl {
    KT_CLASSE(TDrawGroupButtons, TDrawControl)
public:
    using TDrawControl::TDrawControl;

    enum TGroupButtonColor : uint8_t {
        clrRed,
        clrLightRed,
        clrOrange,
        clrLightOrange,
        clrGreen,
        clrLightGreen,
        clrBlue,
        clrLightBlue,
        clrGray,
        clrButton,
        clrCustom
    };

    struct TGroupButton {
        TRect FRect;
        TRect FDrawTextRect;
        TRect FDrawPicRect;
        TGroupButtonColor FActiveClr = clrButton;
        TColor FColor = clNone; // with clrCustom
        String FCaption;
        String FHint;
        TAlignment FTextAlign = taCenter;
        TAlignment FPicHAlign = taCenter;
        bool FEnabled = true;
        bool FChecked = false;
        uint32_t FNumero = 0;
        int32_t FTag = 0;
        bool FDown = false;
        TObject* FData = nullptr; // not owned
        // Shown as "x%d" when above 0.
        int32_t FCompteurMulti = 0;
        TypeInfoChar FInfoChar;
        bool FPictoLeftPos = false;
        // 0: the button shares the width.
        int32_t FWidth = 0;
    };

    using TOnChange = std::function<void(TObject* ASender, int32_t ANumero, bool& AAccepter)>;

    std::vector<TGroupButton> Boutons;
    int32_t BoutonSurvole = -1;
    // 0 exclusive; 1 exclusive, one always checked; 2 independent toggles; 3 momentary;
    // other values: clicks change nothing.
    uint8_t ModeSelection = 0;
    // Answering False puts every button back as it was before the click.
    TOnChange OnChange;

    void Dessiner() override;
    void DessinerZoneClient() override;
    int32_t GetHauteur() override;
    int32_t LargeurCalculee() override;
    void MouseDown(TShiftState AShift, int32_t X, int32_t Y) override;
    void MouseMove(TShiftState AShift, int32_t X, int32_t Y) override;
    bool MouseUp(TShiftState AShift, int32_t X, int32_t Y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    String GetHintEn(int32_t X, int32_t Y) override;
    TCursor GetCurseur(int32_t X, int32_t Y, TCursor ADefaut) override;

    int32_t Count() const { return static_cast<int32_t>(Boutons.size()); }
    bool GetChecked(int32_t I) const;
    void SetChecked(int32_t I, bool B);
    using TDrawControl::GetCaption;
    String GetCaption(int32_t I) const;
    int32_t BoutonEn(int32_t X, int32_t Y) const;
    void CalculerRects();
    // The colour a checked button takes in that look.
    static TColor CouleurActive(const TGroupButton& AButton, EnumFBITypeImage AEtat);

private:
    bool Existe(int32_t I) const { return I >= 0 && I < Count(); }
    bool SurBoutonActif(int32_t X, int32_t Y) const;
    // The gap between buttons: 2 pixels at 96 dpi.
    static int32_t Ecart();
    void DessinerBouton(TCanvas* C, TGroupButton& B, int32_t I);
};
