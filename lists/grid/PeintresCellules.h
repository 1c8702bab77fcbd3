#pragma once
// The grid's cell painters: the colours of each drawing state in both themes, the margins
// at the screen's DPI and the grid's zoom, the text cells and the text drawer they share,
// with the export short-circuit (on a canvas without device a painter hands its text to
// the export canvas and draws nothing) and the per-character highlight of searched words.
// The grid holds one and answers its few questions through IGrillePeintre.

#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "foundation/declarations/TypeJeuCouleur.h"
#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/AlignementTexte.h"
#include "platform/vcl/Canevas.h"

#include <array>
#include <cstdint>
#include <vector>

class TCanvasExportCSV;

// What the painters ask of their grid.
class IGrillePeintre {
public:
    virtual ~IGrillePeintre() = default;
    // The canvas painters draw on: the export canvas, the substitute or the bitmap's.
    virtual TCanvas* GetCanvas() = 0;
    // A substitute canvas is set (no highlight then).
    virtual bool AvecCanvasSubstitut() const = 0;
    virtual TListOptions GetOptions() const = 0;
    virtual int32_t GetFixedRows() const = 0;
    // A cell is being edited in place, or the focus is inside the grid or its list.
    virtual bool SelectionActive() const = 0;
    // Draws the shared HTML document built from AHtml in ARect (mode 2, background kept).
    virtual void DessinerDocumentHtml(const String& AHtml, const TRect& ARect) = 0;
    // Records one hint zone of the painted cells.
    virtual void NoterZoneHint(bool APicto, const String& ATexte, const TRect& ARect) = 0;
};

class TPeintresCellules {
public:
    // Positions in the colour table.
    enum : int32_t {
        ccNiveauxCumul = 0,  // ten grouping levels
        ccPlusCreation = 10, // plus sign of the creation line
        ccBoutonsCumul = 11, // ten grouping buttons
        ccTotaux = 21,       // twelve totals: four by total style (three bands, the font)
        ccFondOmbre = 33,
        ccPoliceOmbre = 34,
        ccFondTitre = 35,
        ccPoliceTitre = 36,
        ccCadre = 37,
        NombreCouleurs = 38
    };
    // The searched-word highlight (light theme; see CouleurSurlignageRecherche) and the
    // selection colours.
    static constexpr TColor CouleurSurlignage = 0xE6D8AD;
    static constexpr TColor CouleurSelectionActive = 0xE47501;
    static constexpr TColor CouleurSelectionInactive = 0x776E6B;

    explicit TPeintresCellules(IGrillePeintre& AGrille);

    // Colours
    void AppliquerJeuCouleurs(const TJeuxCouleurs& AJeu);
    const TJeuxCouleurs& JeuCouleurs() const { return FJeuCouleurs; }
    TColor Couleur(int32_t AIndice) const { return FCouleurs[AIndice]; }
    const std::array<TColor, 9>& CouleursEtats() const { return FCouleursEtats; }
    TColor CouleurFondEtat(TListOrmelDrawState AEtat) const;
    TColor CouleurPoliceEtat(TListOrmelDrawState AEtat, TColor AColor) const;
    TColor CouleurSelectionCourante() const;
    // At the start of every paint.
    void PrendreCouleurSelection() { FCouleurSelection = CouleurSelectionCourante(); }
    TColor FCouleurFond;
    TColor FCouleurTrait;
    TColor FCouleurTraitFixe;
    TColor FCouleurSelection;

    // The band of a data row added to a state.
    TListOrmelDrawState EtatAlternance(int32_t ARow, TListOrmelDrawState AEtat) const;
    // The state of a cell whose record asks for the band look: the state bit AEtatCellule
    // when set (up to 7), else, for 0 (nothing in the grid changes it), the row's band.
    TListOrmelDrawState EtatCelluleAlterne(int32_t ARow, TListOrmelDrawState AEtat,
                                           uint8_t AEtatCellule) const;

    // Metrics
    double FFacteurZoom = 1.0;
    TSize FTailleChiffre; // extent of "0" in the grid's normal font
    int32_t DpiZoom(int32_t ALongueur) const;
    int32_t Zoom(int32_t ALongueur) const;
    int32_t MargeCellule() const { return DpiZoom(4); }
    int32_t EspaceElements() const { return DpiZoom(2); }
    int32_t EspaceTitre() const { return DpiZoom(3); }
    int32_t AjouterMarges(int32_t AHauteur) const;

    // Export and measurement
    bool EstVirtuel();
    bool EstCalculTaille();
    bool EstCalculInfosCellule();
    // On a canvas without device: the text goes to the export canvas at (left + offset,
    // top), ARect becomes its extent when it took room, and the answer is true.
    bool AjouterTexteExport(TRect& ARect, int32_t AOffset, const String& ATexte, TFontStyles AStyle,
                            TColor AFontColor, TColor ABackColor);

    // Painters: each gives the rectangle it used.
    void FillStdCell(const TRect& ARect, TListOrmelDrawState AEtat);
    TRect DrawStdCell(const TRect& ARect, const String& ATexte, TListOrmelDrawState AEtat,
                      TAlignment AHAlign, TFontStyles AStyle, TColor AFontColor,
                      TBrushStyle ABrushStyle, TVerticalAlignment AVAlign, int32_t AMarge = -1);
    TRect DrawFixedCell(const TRect& ARect, const String& ATexte, TListOrmelDrawState AEtat,
                        TAlignment AHAlign, TFontStyles AStyle, TColor AFontColor,
                        TBrushStyle ABrushStyle, TVerticalAlignment AVAlign);
    TRect DessinerCelluleSaisissable(const TRect& ARect, const String& ATexte,
                                     TListOrmelDrawState AEtat, TColor ACouleurBande,
                                     TAlignment AHAlign, TColor AFontColor, TFontStyles AStyle);
    TRect DrawShadeCell(const TRect& ARect, const String& ATexte, TListOrmelDrawState AEtat,
                        TAlignment AHAlign, TFontStyles AStyle, int32_t AMarge = -1);
    TRect DrawDeactivatedCell(const TRect& ARect);
    TRect DessinerTexteCellule(const TRect& ARect, const String& ATexte, TListOrmelDrawState AEtat,
                               int32_t AMarge, TAlignment AHAlign, TVerticalAlignment AVAlign,
                               TFontStyles AStyle, TypeOptionsTexte AOptions);

    // Hint zones: none on a canvas without device or for an empty text.
    void AjouterZoneHint(const String& ATexte, const TRect& ARect, bool APicto);

    // Words of the search panel (upper-cased, without diacritics).
    std::vector<String> FMotsRecherches;

    // Painter trace (while the process-wide switch is on).
    static bool TracePeintureActive;
    int32_t FProfondeurTrace = 0;
    std::vector<String> FPeintresExterieurs; // outermost painters of the traced cell
    void EntrerTracePeinture(const char16_t* ALibelle);
    void SortirTracePeinture();

    // The ranges [start, end) of the searched words in a text, each search resuming after
    // the occurrence found.
    std::vector<std::pair<int32_t, int32_t>> OccurrencesRecherche(const String& ATexte) const;

private:
    TRect DessinerSurligne(const TRect& ARect, const String& ATexte, TListOrmelDrawState AEtat,
                           TAlignment AHAlign, int32_t AHauteur,
                           const std::vector<std::pair<int32_t, int32_t>>& AOccurrences);
    TCanvasExportCSV* CanvasExport();

    IGrillePeintre& FGrille;
    TJeuxCouleurs FJeuCouleurs;
    std::array<TColor, NombreCouleurs> FCouleurs{};
    std::array<TColor, 9> FCouleursEtats{};
};
