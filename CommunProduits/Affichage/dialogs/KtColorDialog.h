#pragma once
// The toolkit's colour choice: TKtColorDialog keeps a colour, options and sixteen custom
// colours ("ColorA=00BBGGRR" .. "ColorP=..."), and its Execute shows the skinned picker: a
// honeycomb palette of 61 colours, the custom-colour wells, and on demand a hue/saturation
// map with a lightness bar and the HLS (0..240) and RGB (0..255) fields kept in step; a
// hexadecimal field in the developers' inspection mode.
//
// A custom-colour line that does not read as hexadecimal is skipped, and the values are
// kept to their 24 colour bits, so that a damaged setting never stops the dialog.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/vcl/DialoguesFichiers.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TBitmap;
class TImage;
class TKtButton;
class TKtEditMask;
class TKtLabel;
class TKtNumericEdit;
class TKtSkinPanel;
class TPanel;
class TStrings;

// The picker's texts; in the unit's namespace, as other units use the same short names.
namespace KtColorDialog {
extern const TChaineRessource RS_Title;                  // "Choix de couleur"
extern const TChaineRessource RS_CouleursPersonnalisees; // "Couleurs personnalisées"
extern const TChaineRessource RS_DefinirCouleursPerso;   // "Définir les couleurs ..."
extern const TChaineRessource RS_OK;                     // "OK"
extern const TChaineRessource RS_Annuler;                // "Annuler"
extern const TChaineRessource RS_Aide;                   // "Aide"
extern const TChaineRessource RS_Ancienne;               // "Ancienne"
extern const TChaineRessource RS_Nouvelle;               // "Nouvelle"
extern const TChaineRessource RS_Teinte;                 // "Teinte"
extern const TChaineRessource RS_Saturation;             // "Saturation"
extern const TChaineRessource RS_Luminance;              // "Luminance"
extern const TChaineRessource RS_Rouge;                  // "Rouge"
extern const TChaineRessource RS_Vert;                   // "Vert"
extern const TChaineRessource RS_Bleu;                   // "Bleu"
extern const TChaineRessource RS_AjouterCouleursPerso;   // "Ajouter aux couleurs ..."
} // namespace KtColorDialog

class TKtColorDialog : public TComponent {
    KT_CLASSE(TKtColorDialog, TComponent)
public:
    explicit TKtColorDialog(TComponent* AOwner);
    ~TKtColorDialog() override;

    // --- published ---
    TColor Color = clRed;
    TStrings* CustomColors() const { return FCustomColors; }
    // Copies the lines.
    void SetCustomColors(TStrings* AValue);
    TColorDialogOptions Options;

    // Shows the picker modally; true when closed with OK. The window is not used.
    bool Execute(HWND AParent = nullptr);

private:
    TStrings* FCustomColors;
};

class TKtPickColorDialog : public TKtSkinForm {
    KT_CLASSE(TKtPickColorDialog, TKtSkinForm)
public:
    // One cell of the palette: its eight corners and its colour.
    struct TPolygoneKorva {
        std::vector<TPoint> FPoints;
        TColor FColor = 0;
    };
    static constexpr int32_t NombrePuits = 16;

    // CreateAvecSkin with AGenre, from its form resource.
    TKtPickColorDialog(TComponent* AOwner, int32_t AGenre);
    ~TKtPickColorDialog() override;

    // --- published, as the form lays them out ---
    TImage* ImgPolygon = nullptr;
    TPanel* PanelColor = nullptr;
    TKtLabel* LblOldClr = nullptr;
    TKtLabel* LblNewClr = nullptr;
    TImage* ImgMireHSL = nullptr;
    TKtSkinPanel* PanelDegradeL = nullptr;
    TKtSkinPanel* PanelArrow = nullptr;
    TKtNumericEdit* EdH = nullptr;
    TKtLabel* LblH = nullptr;
    TKtLabel* LblS = nullptr;
    TKtNumericEdit* EdS = nullptr;
    TKtLabel* LblL = nullptr;
    TKtNumericEdit* EdL = nullptr;
    TKtNumericEdit* EdR = nullptr;
    TKtLabel* LblR = nullptr;
    TKtLabel* LblG = nullptr;
    TKtNumericEdit* EdG = nullptr;
    TKtLabel* LblB = nullptr;
    TKtNumericEdit* EdB = nullptr;
    TKtButton* BtnOK = nullptr;
    TKtLabel* LblPerso = nullptr;
    TKtButton* BtnAddPerso = nullptr;
    TKtButton* BtnOpenPerso = nullptr;
    TKtButton* BtnCancel = nullptr;
    TKtSkinPanel* PanelPerso = nullptr;
    std::array<TPanel*, NombrePuits> PnlClr{}; // PnlClr1 .. PnlClr16
    TKtButton* BtnHelp = nullptr;
    TKtEditMask* EdHexColor = nullptr;
    TKtLabel* LblHashTag = nullptr;

    // --- form events ---
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormMouseWheel(TObject* Sender, TShiftState Shift, int32_t WheelDelta, TPoint MousePos,
                        bool& Handled);
    void PnlClrClick(TObject* Sender);
    void PnlClr1DblClick(TObject* Sender);
    void ImgPolygonDblClick(TObject* Sender);
    void ImageMouseMove(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y);
    void ImageMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                      int32_t Y);
    void PanelArrowMouseMove(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y);
    void PanelArrowMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                           int32_t Y);
    void PanelArrowPaint(TObject* Sender);
    void PanelDegradeLPaint(TObject* Sender);
    void EdHSLChange(TObject* Sender);
    void EdRGBChange(TObject* Sender);
    void EdHexColorChange(TObject* Sender);
    void EdHexColorKeyPress(TObject* Sender, Char& Key);
    void BtnAddPersoClick(TObject* Sender);
    void BtnOpenPersoClick(TObject* Sender);

    void DefinirCouleurInitiale(TColor AColor);
    void DefinirNouvelleCouleur(TColor AColor);
    TColor NouvelleCouleur() const;
    TColor AncienneCouleur() const;
    const TypeHLS& HLS() const { return FHLS; }
    const std::vector<TPolygoneKorva>& Palette() const { return FPolygones; }
    // The well shows the tile bevel: its colour is the new colour.
    bool PuitsMarque(int32_t AIndex) const;

private:
    enum class TChamps : uint8_t { HLS, RGB, Tous };
    void MettreAJourChamps(TChamps AChamps);
    void Rafraichir();
    void ConstruireMire();
    void ConstruirePalette();
    void ChoisirDansPalette(int32_t X, int32_t Y);
    void ChoisirDansMire(int32_t X, int32_t Y);
    void ChoisirLuminosite(int32_t Y);
    void PrendreCouleur(TColor AColor);

    std::unique_ptr<TBitmap> FDegradeL;
    std::unique_ptr<TBitmap> FMireHSL;
    std::unique_ptr<TBitmap> FPalette;
    std::vector<TPolygoneKorva> FPolygones;
    TypeHLS FHLS;
};
