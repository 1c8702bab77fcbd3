#pragma once
// The column description a selection list gives its grid for each content column and for the
// check column ("Check"). It holds no data: each time the grid paints, measures, exports or
// edits a cell of its column it asks the list's content provider what the cell shows and how,
// and hands that to the grid's painters. The records below are the words in which a provider
// describes the look of a cell, of a title and of their pictures.
//
// Numbers: a row number is TListeSelec::GetNumeroLigne (grid row less the fixed rows), so
// the creation row is -1 (with the creation option) and title rows are negative; a title-row
// number counts from the bottom title row, -1.

#include "lists/data/Type_ListeSelec.h"
#include "lists/data/TypesListeKorva.h"
#include "lists/grid/InfoColonneGrille.h"
#include "platform/vcl/AlignementTexte.h"
#include "platform/vcl/Canevas.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class TCanvas;
class TContenuSelec;
class TGraphic;
class THtmlContent;
class THtmlDocument;
class TKorvaListe;
class TListeSelec;
class TTransparentZoneClick;

// The first and last lines a cell spans vertically (equal: no vertical merge).
struct TypeLignesFusion {
    int32_t Premiere = 0;
    int32_t Derniere = 0;
};

// How a provider wants a cell painted. A fresh record is built for every paint (Create).
struct TypeOptionsAffichageCellule {
    int32_t FRang = 0;             // the content number of the row
    TKorvaListe* FListe = nullptr; // not owned
    bool FFixedCell = false;
    TypeAffichageCellule FTypeCellule = caa_Standard;
    bool FAfficherEnHtml = false;
    // With HTML: the ordinary background is painted first.
    bool FConserverFondCelluleHtml = false;
    TColor FCouleur = 0; // the swatch of a caa_Couleur cell
    bool FEstSelectionne = false;
    TypeTotalStyle FTotalStyle = tsDarkTotal;
    std::vector<TypeBoutonCellule> FBoutonsCellule;
    bool AlternerCouleurs = false;
    bool EstEditable = false;
    // The cell spans the whole line.
    bool FusionLigneEntiere = false;
    // The content columns merged with this one on the row.
    std::vector<int32_t> ColsContenuAFusionner;
    TypeLignesFusion RowsViewAFusionner;
    TAlignment HAlign = taLeftJustify;
    TVerticalAlignment VAlign = taAlignTop;
    TFontStyles FontStyles;
    TColor FontColor = 0;
    // The font colour stays on a selected row.
    bool FontColorMemeSurSelection = false;
    TBrushStyle BrushStyle = bsSolid;
    int32_t Indentation = 0;
    int32_t MargeGauche = 0;
    int32_t MargeDroite = 0;
    int32_t DecalageDroiteTexte = 0;
    bool AppliquerHauteurLigneDefaut = false;
    TypeInfoCumul InfosCumul;
    // The cell record handed back to the grid for grouping lines.
    TypeInfosCell SpecialiserCell;

    // Every field cleared, then the standard look; no vertical merge; a fixed cell takes the
    // painter's font colour (clNone).
    static TypeOptionsAffichageCellule Create(TKorvaListe* AListe, int32_t ARang, bool AFixedCell);
    // caa_Standard, no HTML (background kept when it comes), left and top, plain, clBlack,
    // solid, no indentation or left margin, no right shift of the text (-1).
    void InitStandard();
    // caa_Total, right aligned, bold, the painter's font colour. True.
    bool InitTotal(TypeTotalStyle ATotalStyle);
    // A grouping line of level ALvl across the whole line, bold in clBlack, never fixed;
    // editable only when it was and AEditable.
    void InitCumul(int32_t ALvl, bool AEditable);
    // Kept background: the HTML is drawn with a clear brush over it.
    void AfficherHtml(bool AConserverFondCellule);
    // gdSelected, gdNotEditable, the grid's band of the row, gdFixed, as the fields say.
    TListOrmelDrawState GetState() const;
};

// How a provider wants a title cell painted.
struct TypeOptionsAffichageTitre {
    bool FCelluleFusionnee = false;
    std::vector<int32_t> FColsContenuFusion;
    TypeLigneTitre FBottomRowFusion = 0;
    TypeLigneTitre FTopRowFusion = 0;
    std::vector<TypeBoutonCellule> FBoutonsCellule;
    bool FAfficherCoche = false;
    TypeCocheSelec FEtatCocheSelec = csPasDeCoche;
    String FTitreColBtnCle;
    TBrushStyle BrushStyle = bsSolid;

    // No merge, no button, no check box, title rows 0, solid.
    static TypeOptionsAffichageTitre Create();
};

// How a cell's picture (or glyph) is placed.
struct TypeOptionsAffichageImageCellule {
    TAlignment HAlign = taCenter;
    TVerticalAlignment VAlign = taVerticalCenter;
    // The cell's text is only for export: the screen shows the picture alone.
    bool TextePourExportCSVUniquement = false;
    TColor FontColor = 0;
    String Hint;

    // Centred both ways, text shown, colour 0, no hint.
    static TypeOptionsAffichageImageCellule Create();
};

// Where a title picture goes; given by reference to the provider with the title picture.
struct TypeOptionsImageTitre {
    TPicTextPosition Position = ptpCenterPicRightTxt;
    // The picture shows only when the long title does not fit beside it.
    bool ImageSiTexteTropLong = false;
};
static_assert(sizeof(TypeOptionsImageTitre) == 2);

// The selection list as its column infos see it: what they read of it and ask of it. The
// frame hands each column info its own view, so that this unit does not depend on the
// frame's. Lines, rows and columns as in TListeSelec.
class ICadreColonneListeSelec {
public:
    virtual ~ICadreColonneListeSelec() = default;

    // The frame itself, as the provider's calls take it; its provider (null when none) and
    // its grid.
    virtual TListeSelec* ListeSelec() = 0;
    virtual TContenuSelec* Contenu() = 0;
    virtual TKorvaListe* Grille() = 0;
    virtual TypeOptionsListeSelec Options() = 0;
    virtual bool Actif() = 0;
    virtual int32_t NombreLignesTitre() = 0;
    // The first declared and the first shown content columns, -1 when none.
    virtual int32_t PremiereColonneDeclaree() = 0;
    virtual int32_t PremiereColonneAffichee() = 0;
    virtual const std::vector<int32_t>& ChaineCreation() = 0;

    virtual int32_t GetNumeroLigne(int32_t ARangee) = 0;
    virtual int32_t GetLigneGrille(int32_t ALigne) = 0;
    virtual bool EstLigneNouveau(int32_t ALigne) = 0;
    virtual bool EstLigneTitre(int32_t ALigne) = 0;
    virtual int32_t GetColonneContenu(int32_t AColonneGrille) = 0;
    virtual int32_t GetColonneGrille(int32_t AColonne) = 0;
    virtual int32_t GetDebutFixedBottom() = 0;
    virtual TRect GetRectCellule(int32_t AColonneGrille, int32_t ARangee) = 0;
    virtual std::vector<TRect> GetRectsColonnesFusionnees(const std::vector<int32_t>& AColonnes,
                                                          int32_t APremiereRangee,
                                                          int32_t ADerniereRangee) = 0;
    virtual bool CalculerRectFusion(int32_t ALigne, TRect& ARect, int32_t& AColonne,
                                    const struct TypeOptionsAffichageCellule& AOptions,
                                    bool ADecalage) = 0;

    virtual TypeEtatCoche GetEtatCocheEffectif(int32_t ALigne) = 0;
    virtual void DessinerCoche(const TRect& ARect, TypeEtatCoche AEtat, bool APetit, bool AInactif,
                               bool ATitre) = 0;
    virtual void DessinerTitre(TypeLigneTitre ATitre, int32_t AColonne, TCanvas* ACanvas,
                               const TRect& ARect) = 0;
    virtual bool EstCelluleEditable(int32_t AColonne, int32_t ALigne) = 0;

    // The clickable zones of cells by (column, row), kept by the frame, owned by the grid.
    virtual std::map<std::pair<int32_t, int32_t>, TTransparentZoneClick*>& ZonesClic() = 0;
    // The HTML node under the mouse, its document (null when none) and the document's tree
    // generation then.
    virtual void GetSurvolHtml(THtmlDocument*& ADocument, THtmlContent*& ANoeud,
                               uint64_t& AGeneration) = 0;

    // The requests the in-cell editing ends with.
    virtual bool EditerCellule(int32_t& ALigne, int32_t AColonne, const TRect& ARect) = 0;
    virtual bool CreerNouvelleLigne(int32_t AColonne, const TRect& ARect) = 0;
    virtual void AdapterHauteurLigne(int32_t ALigne) = 0;
    virtual bool MettreAJourSelection() = 0;
    virtual void ChoisirLigneSeule(int32_t ALigne) = 0;
    virtual bool Actualiser(bool AGarder) = 0;
    virtual void SetColorierSelectionEdition(bool AValue) = 0;
};

class TInfoColonneListeSelec : public TAbstractInfoColonne {
    KT_CLASSE(TInfoColonneListeSelec, TAbstractInfoColonne)
public:
    // The base by name, width and title hint; AColContenu -1 is the check column. The column
    // owns its view of the frame.
    TInfoColonneListeSelec(std::unique_ptr<ICadreColonneListeSelec> AListeSelec, const String& ANom,
                           int32_t AColContenu, int32_t ALargeur,
                           const String& ADefaultHintCelluleTitre, bool AEditable);
    ~TInfoColonneListeSelec() override;

    ICadreColonneListeSelec& Cadre() const { return *FCadre; }
    int32_t ColContenu() const { return FColContenu; }
    // The extra width the list adds to the widest text of the column: the last painted
    // picture's width plus 8 px at 96 dpi.
    int32_t MargeLargeurMaxCol() const { return FMargeLargeurMaxCol; }

    bool GetFixedBottomTitleInfosCell(int32_t AIndex, TListOrmelDrawState& AState,
                                      TypeInfosCell& AInfosCell) override;
    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect,
                         TListOrmelDrawState AState) override;
    void DessinerCumulPersonnalise(uint32_t ANumero, const TRect& ACellRect, const TRect& ALineRect,
                                   TListOrmelDrawState AState,
                                   const TypeInfoCumul& AInfosCumul) override;
    // Always true.
    bool CompleterInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfosCumul,
                             TypeInfosCell& ASpecialiserCell) override;
    void DessinerCelluleOverlay(int32_t ACol, int32_t ARow, const TRect& ARect,
                                TCanvas* ACanvasOverlay, bool ASurLigneCreation,
                                bool& ARefresh) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect,
                              TListOrmelDrawState AState) override;
    void DessinerCelluleCreation(int32_t ACol, int32_t ARow, TRect& ARect,
                                 TListOrmelDrawState AState) override;
    // Runs the list's cell edit (or the creation on the creation row) and says whether the
    // grid should edit on: AToucheFinale tvRetour then.
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow,
                                   TypeToucheDeValidation& AToucheFinale,
                                   bool& AContinuerEdition) override;
    void DessinerFixedBottomRow(int32_t ACol, int32_t ARow, const TRect& ACellRect,
                                TListOrmelDrawState AState) override;
    void DoubleClickFixedBottomRow(int32_t ACol, int32_t ARow) override;
    String HintFixedBottomRow(int32_t ARow) override;

private:
    struct TContenuCellule;

    TKorvaListe* Grille() const;
    // What the provider gives the cell of content column ACol on line ANumero: its picture
    // and the picture and glyph options always; its text, HTML document and glyph when
    // AAffiche or when it has a picture. Then the in-cell buttons are drawn over the filled
    // background in ARect, which loses the room they take.
    void LireCellule(int32_t ACol, int32_t ANumero, bool AAffiche,
                     const TypeOptionsAffichageCellule& AOptions, TRect& ARect,
                     TContenuCellule& AContenu);
    void DessinerCelluleCoche(int32_t ANumero, const TRect& ARect);
    // Title buttons are declared on the column; in-cell buttons are placed in ARect, which
    // loses the room they take.
    void DessinerBoutonsCellule(const std::vector<TypeBoutonCellule>& AButtons, TRect& ARect);
    void RemplirInfosCellBas(TypeOptionsAffichageCellule& AOptions, TGraphic* AImage,
                             const String& ATexte, TListOrmelDrawState& AState,
                             TypeInfosCell& AInfosCell);
    void DessinerContenuCellule(int32_t ACol, int32_t ARow, const String& AText, TGraphic* AGraphic,
                                const TypeInfoChar& AGlyph, THtmlDocument* ADoc, TRect ARect,
                                const TypeOptionsAffichageCellule& AOptions,
                                const TypeOptionsAffichageImageCellule& AImageOpt,
                                const TypeOptionsAffichageImageCellule& AGlyphOpt);
    // The clickable zone of (ACol, ARow) in the list's dictionary, made once by the grid,
    // moved onto ARect with AHint. Nothing for an empty hint.
    void DeclarerZoneClic(int32_t ACol, int32_t ARow, const TRect& ARect, const String& AHint);
    // The node the mouse is over in ADoc, null when the list's hover is about another one.
    THtmlContent* GetSurvolHtml(THtmlDocument* ADoc) const;

    std::unique_ptr<ICadreColonneListeSelec> FCadre;
    TListeSelec* FListeSelec = nullptr; // not owned
    int32_t FColContenu = -1;
    int32_t FMargeLargeurMaxCol = 0;
};
