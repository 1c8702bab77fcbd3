/*
 * Declares the state a list column carries and the hooks that give it behaviour. Plain public
 * fields are written directly, while fields with side effects or shared meaning sit behind
 * setters. Width is the most connected part: Largeur, the 96 DPI default, the character count and
 * the width string influence one another, and a persisted width takes precedence when the count
 * changes. Hooks take their results by reference, and the base mostly leaves them as passed, so
 * callers initialise them first.
 */
#pragma once
// The base of every column description: its identity, titles and title picture, width
// rules, visibility and title look, and the virtual operations through which the grid asks
// for the content of its cells. The base answers every question with a neutral default; the
// grid-side class links it to its grid and the screens' columns override what they need.
//
// The class library's virtual constructors are the virtual operations CreateNom,
// CreateTitre, CreateNbChr and CreateChaineLargeur, run once on a new object.

#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "CommunProduits/Affichage/controls/I_Saisies.h"
#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Controles.h"

#include <cstdint>
#include <map>
#include <vector>

// A declaration is enough, because the class only stores and returns the pointer.
class TGraphic;

// Usable only after one of the Create operations: until then the column has no name and is not
// editable. As these run on a finished object, the InitialiserDefauts they reach is the derived
// class's override.
class TAbstractInfoColonneBase : public TObject {
    KT_CLASSE(TAbstractInfoColonneBase, TObject)
public:
    TAbstractInfoColonneBase();
    ~TAbstractInfoColonneBase() override;

    // Slots 0 to 31.
    virtual void InitialiserDefauts();
    // Null unless a derived class supplies a canvas, so the result has to be tested before
    // drawing.
    virtual TCanvas* GetCanvas() { return nullptr; }
    // Editable and, by default, EditableAvecProcedureEdition both ask this method, so one override
    // changes all three answers.
    virtual bool GetEditable() { return FEditable; }
    // A fixed column can be hidden.
    virtual void SetFixed(bool AValue);
    // SetNombreDefaultChar copies this result into Largeur; with the base's 0 the column gets
    // width 0.
    virtual int32_t GetLargeurDefaultAuDPI() { return 0; }
    virtual void CreateTitre(const String& ANom, const String& ATitreCourt,
                             const String& ATitreLong, int32_t ALargeur,
                             const String& ADefaultHintCelluleTitre, bool AToujoursVisible,
                             TGraphic* AImage);
    // The width stays 0 until the grid computes it from the characters.
    virtual void CreateNbChr(const String& ANom, const String& ATitreCourt,
                             const String& ATitreLong, const String& ADefaultHintCelluleTitre,
                             int32_t ANombreDefaultChar, bool AToujoursVisible, TGraphic* AImage);
    // Leaves the width at 0 and keeps the string from which it is to be found.
    virtual void CreateChaineLargeur(const String& ANom, const String& ATitreCourt,
                                     const String& ATitreLong, const String& AChaineLargeurInitiale,
                                     const String& ADefaultHintCelluleTitre, bool AToujoursVisible,
                                     TGraphic* AImage);
    virtual void CreateNom(const String& ANom, int32_t ALargeur,
                           const String& ADefaultHintCelluleTitre);
    virtual bool EstCelluleRepetition(uint32_t ANumero, int32_t ACol,
                                      const TypeInfoCumul& AInfosCumul);
    virtual bool EstPremiereCelluleDeNiveau(uint32_t ANumero, int32_t ACol,
                                            const TypeInfoCumul& AInfosCumul);
    // The base adds nothing to the map; an override adds its objects under their class.
    virtual void RecupererObjets(std::map<TClass, TObject*>& AObjets);
    virtual String HintCelluleTitre() { return FDefaultHintCelluleTitre; }
    // False in the base, with AState and AInfosCell left as passed.
    virtual bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState& AState,
                              TypeInfosCell& AInfosCell);
    virtual bool GetFixedInfosCell(uint32_t ANumero, TypeFixedCellKind ACellKind, int32_t AIndex,
                                   TListOrmelDrawState& AState, TypeInfosCell& AInfosCell);
    virtual bool GetFixedBottomTitleInfosCell(int32_t AIndex, TListOrmelDrawState& AState,
                                              TypeInfosCell& AInfosCell);
    virtual bool GetTitleInfosCellAtypique(int32_t AIndex, TListOrmelDrawState& AState,
                                           TypeInfosCell& AInfosCell);
    // ARect is passed by modifiable reference, so an override may change the caller's rectangle.
    virtual void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect,
                                 TListOrmelDrawState AState);
    virtual void DessinerCumulPersonnalise(uint32_t ANumero, const TRect& ACellRect,
                                           const TRect& ALineRect, TListOrmelDrawState AState,
                                           const TypeInfoCumul& AInfosCumul);
    virtual bool CompleterInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfosCumul,
                                     TypeInfosCell& ASpecialiserCell);
    virtual void DessinerCelluleOverlay(int32_t ACol, int32_t ARow, const TRect& ARect,
                                        TCanvas* ACanvasOverlay, bool ASurLigneCreation,
                                        bool& ARefresh);
    virtual void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect,
                                      TListOrmelDrawState AState);
    virtual void DessinerCelluleCreation(int32_t ACol, int32_t ARow, TRect& ARect,
                                         TListOrmelDrawState AState);
    // The base changes neither reference, so the caller must give AToucheFinale and
    // AContinuerEdition their starting values.
    virtual void AppliquerProcedureEdition(int32_t ACol, int32_t ARow,
                                           TypeToucheDeValidation& AToucheFinale,
                                           bool& AContinuerEdition);
    virtual bool AppliquerProcedureEditionInfosCell(uint32_t ANumero,
                                                    const TypeInfosCell& AInfosCell,
                                                    TypeToucheDeValidation& AToucheFinale,
                                                    bool& AContinuerEdition);
    virtual bool EditableAvecProcedureEdition() { return GetEditable(); }
    virtual TypeActionEdition GetActionEdition(uint32_t ANumero, int32_t ARang);
    virtual void DessinerFixedBottomRow(int32_t ACol, int32_t ARow, const TRect& ACellRect,
                                        TListOrmelDrawState AState);
    virtual void DoubleClickFixedBottomRow(int32_t ACol, int32_t ARow);
    virtual String HintFixedBottomRow(int32_t ARow);
    virtual TCursor GetFixedBottomCursor(int32_t AX, int32_t AY, int32_t ACol, int32_t ARow);
    virtual TCursor GetFixedRightCursor(int32_t AX, int32_t AY, int32_t ACol, int32_t ARow);

    // Both titles; when exactly one is empty it takes the other.
    void AffecterTitres(const String& ATitreCourt, const String& ATitreLong);
    // No method of this class clears the mark; once set, SetNombreDefaultChar stops replacing
    // Largeur.
    void SetLargeurLuePersistance() { FLargeurLuePersistance = true; }
    bool LargeurLuePersistance() const { return FLargeurLuePersistance; }
    // 0 when the width comes from a character count or a string instead of a number.
    int32_t LargeurDefautDPI96() const { return FLargeurDefautDPI96; }
    void ParametrerTessFontTitre(const TypeInfoChar& ATessFontTitre, TPicTextPosition APosition);
    void ParametrerImageTitre(TGraphic* AImage, TPicTextPosition APosition);
    void ParametrerShapeTitre(const TShapeInfos& AShapeInfosTitre, TPicTextPosition APosition);
    void SetNombreDefaultChar(int32_t AValue);
    void SetDisplayRect(const TRect& ARect) { FRect = ARect; }
    // A list breaker draws no title line.
    void SetIsListBreaker(bool AValue);
    // The smallest and largest Level of the stored cells from AStart (-1 and -1 for none);
    // true when there was one.
    bool GetNiveauxMinMax(int32_t AStart, int32_t& AMin, int32_t& AMax) const;

    bool IsListBreaker() const { return FIsListBreaker; }
    // Not const, because the virtual GetEditable it calls is not.
    bool Editable() { return GetEditable(); }
    // Changes the field only: an override of GetEditable may still answer otherwise.
    void SetEditable(bool AValue) { FEditable = AValue; }
    bool Fixed() const { return FFixed; }
    const TRect& DisplayRect() const { return FRect; }
    int32_t NombreDefaultChar() const { return FNombreDefaultChar; }
    int32_t LargeurDefaultAuDPI() { return GetLargeurDefaultAuDPI(); }
    TGraphic* Image() const { return FImage; }
    // Replaces the picture and keeps the current position, unlike ParametrerImageTitre, which sets
    // both. The previous image is not freed.
    void SetImage(TGraphic* AImage) { FImage = AImage; }
    const TypeInfoChar& TessFontTitre() const { return FTessFontTitre; }
    void SetTessFontTitre(const TypeInfoChar& AValue) { FTessFontTitre = AValue; }
    const TShapeInfos& ShapeInfosTitre() const { return FShapeInfosTitre; }
    void SetShapeInfosTitre(const TShapeInfos& AValue) { FShapeInfosTitre = AValue; }
    TPicTextPosition TitrePicTxtPosition() const { return FTitrePicTxtPosition; }
    void SetTitrePicTxtPosition(TPicTextPosition AValue) { FTitrePicTxtPosition = AValue; }

    // This default and those of the other look fields are repeated in InitialiserDefauts; change
    // both places together, or a created column will differ from a merely constructed one.
    int32_t NombreMinChar = 3;
    int32_t NombreMaxChar = 100;
    TypeInfosCell ChaineTypeCol;
    String Nom;
    // The current width; it can be 0 after creation when no number was given.
    int32_t Largeur = 0;
    int32_t LargeurMM = 0;
    // Emptied by SetNombreDefaultChar when the count is positive, so that only one width source
    // remains.
    String ChaineLargeurInitialeUC;
    int32_t Numero = 0;
    bool Autorisee = true;
    String TitreCourt;
    String TitreLong;
    // Cleared by SetFixed(true), though nothing stops a later direct write from setting it again.
    bool ToujoursVisible = false;
    TypeCellBorders Borders = kQuatreBords;
    bool TitrePersonnalise = false;
    TCtrlColors ParametresCouleursTitre;
    TFontStyles StylePolice;
    bool DrawTitleLine = true;
    bool Highlighted = false;
    TypeDrawCell FStatTypeCell = dwDefault;
    // The cells whose Level GetNiveauxMinMax scans; when empty, that method answers false with -1
    // and -1.
    std::vector<TypeInfosCell> FStatInfosCell;
    bool Selected = false;
    TypeCadran FCadran = cCentral;

protected:
    bool FLargeurLuePersistance = false;
    int32_t FLargeurDefautDPI96 = 0;
    String FDefaultHintCelluleTitre;
    // A value of 0 or less means that no character count sets the width.
    int32_t FNombreDefaultChar = 0;

private:
    // What every constructor sets after the defaults.
    void Commencer(const String& ANom, const String& ADefaultHintCelluleTitre);

    // False until Commencer sets it to true, so a column that was only constructed is read-only.
    bool FEditable = false;
    bool FFixed = false;
    TRect FRect;
    TGraphic* FImage = nullptr; // not owned
    TypeInfoChar FTessFontTitre;
    TShapeInfos FShapeInfosTitre;
    // One position for the title's font character, image and shape alike.
    TPicTextPosition FTitrePicTxtPosition = ptpRightPicCenterTxt;
    bool FIsListBreaker = false;
};
