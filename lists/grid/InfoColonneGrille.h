#pragma once
// The column description as the grid knows it: the base description linked to the grid that
// holds it, the three buttons a title can carry (action, settings, popup menu), the painting
// of the title cell around those buttons, the default width measured at the grid's
// resolution, and the roles of the column on grouping lines drawn as cells. The grid reaches
// its columns through the lists of TTableInfoColonne; a column reaches its grid through
// IGrilleInfoColonne, which the grid implements.

#include "lists/data/TypeInfoColonne.h"
#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <vector>

class TAbstractInfoColonne;
class TDrawButton;
class TFont;
class TGraphic;
class TKtPopupMenu;

// "Ouvrir les paramètres", "Afficher les options"
extern const TChaineRessource RS_ParametresHint;
extern const TChaineRessource RS_PopupHint;

// What a column description asks of the grid that holds it. The grid owns the drawn
// buttons (in its control layers) and paints the titles; the column only places them.
class IGrilleInfoColonne {
public:
    // The canvas every painter draws on: the export or measurement canvas while one runs,
    // else the off-screen bitmap's.
    virtual TCanvas* GetCanvas() = 0;
    // The grid's ordinary cell font (the grid's size, no style).
    virtual TFont* PoliceGrille() = 0;
    virtual int32_t PixelsPerInch() = 0;
    // The cell margin and the title spacing, scaled to the grid's resolution and zoom.
    virtual int32_t MargeCellule() = 0;
    virtual int32_t EspaceTitre() = 0;
    // The first column shows the selection check boxes.
    virtual bool AvecCocheSelection() = 0;
    // The grid side of showing or hiding a column among the ordinary ones.
    virtual void SetColonneVisible(int32_t ANumero, bool AVisible) = 0;

    // Drawn buttons in the title zone (zone 0); the grid installs its callbacks.
    virtual TDrawButton* AjouterBoutonPicto(const String& ANom, const TypeInfoChar& APicto,
                                            const String& AHint, TNotifyEvent AOnClick,
                                            int32_t ALargeur, int32_t AHauteur, int32_t AZone) = 0;
    // Removes and frees the control from the first layer that holds it: its former index
    // there, negative when no layer held it.
    virtual int32_t SupprimerControle(TDrawControl* AControle) = 0;
    // The side of the standard control square of a size class (0 to 3).
    virtual int32_t TailleStandardControle(int32_t AClasse) = 0;

    // Column groups: whether any is declared; the header spanning the column on a title row
    // (ARect widened over it, or the title cell extended over empty group rows), its ID or 0;
    // the group of an ID on a row, null when none.
    virtual bool AvecGroupesColonnes() = 0;
    virtual int32_t RectGroupeColonnes(int32_t ACol, TRect& ARect, int32_t ARow, bool AExtension,
                                       TAbstractInfoColonne* AColonne) = 0;
    virtual TGroupeColonne* ChercherGroupeColonnes(int32_t AID, int32_t ARow) = 0;

    // Title painters; each gives the rectangle it used (the picture titles the caption's in
    // ARectTexte and the picture's in ARectImage).
    virtual TRect DrawTitle(const TRect& ARect, const String& ALong, const String& ACourt,
                            bool ACouleursPerso, TColor ACadre, TColor APolice, TColor AFond,
                            TFontStyles AStyle) = 0;
    virtual void DrawPicTitle(const TRect& ARect, TGraphic* AImage, TPicTextPosition APosition,
                              const String& ALong, const String& ACourt, TRect& ARectTexte,
                              TRect& ARectImage) = 0;
    virtual void DrawTessFontTitle(const TRect& ARect, const TypeInfoChar& AGlyphe,
                                   TPicTextPosition APosition, const String& ALong,
                                   const String& ACourt, TRect& ARectTexte, TRect& ARectImage) = 0;
    virtual void DrawShapeTitle(const TRect& ARect, const TShapeInfos& AShape,
                                TPicTextPosition APosition, const String& ALong,
                                const String& ACourt, TRect& ARectTexte, TRect& ARectImage) = 0;

protected:
    ~IGrilleInfoColonne() = default;
};

class TAbstractInfoColonne : public TAbstractInfoColonneBase {
    KT_CLASSE(TAbstractInfoColonne, TAbstractInfoColonneBase)
public:
    TAbstractInfoColonne();
    ~TAbstractInfoColonne() override;

    void InitialiserDefauts() override;
    TCanvas* GetCanvas() override;
    // Fixed: the grid hides it from its ordinary columns for good (no longer Autorisee).
    void SetFixed(bool AValue) override;
    int32_t GetLargeurDefaultAuDPI() override;
    bool EstCelluleRepetition(uint32_t ANumero, int32_t ACol,
                              const TypeInfoCumul& AInfosCumul) override;
    bool EstPremiereCelluleDeNiveau(uint32_t ANumero, int32_t ACol,
                                    const TypeInfoCumul& AInfosCumul) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect,
                              TListOrmelDrawState AState) override;

    // An existing button only takes the new hint (and the action button the new caption).
    void DeclarerBtnTitreAction(const TypeInfoChar& AInfo, const String& AHint,
                                TNotifyEvent AOnClick, const String& ATexte);
    // An empty hint is RS_ParametresHint.
    void DeclarerBtnTitreParametre(const String& AHint, TNotifyEvent AOnClick);
    // An empty hint is RS_PopupHint; the button opens APopupMenu.
    void DeclarerBtnTitrePopup(TKtPopupMenu* APopupMenu, const String& AHint,
                               TNotifyEvent AOnClick);
    // The column's own title with its buttons.
    void DessinerTitre(const TRect& ARect, const String& ATitreLong, const String& ATitreCourt);
    // The width of ChaineTypeCol's text on the grid's canvas in that cell's font style; false
    // with 0 when ChaineTypeCol is not filled.
    bool LargeurChaineTypeCol(int32_t& AWidth);
    // The width the column's content needs, when the column knows it without being painted
    // row by row (the grid then fits the column to it and bounds it by it); 0: measure.
    virtual int32_t LargeurOptimale() { return 0; }
    // Empties the collected cells and has the grid remove the title buttons.
    void Liberer();

    TDrawButton* BtnTitleAction() const { return FBtnTitleAction; }
    TDrawButton* BtnTitlePopupMenu() const { return FBtnTitlePopupMenu; }
    TDrawButton* BtnTitleParametre() const { return FBtnTitleParametre; }

    // The grid that holds the column; not owned.
    IGrilleInfoColonne* OrmelStringList = nullptr;

private:
    // The title with the given buttons: a column's own, or a group header's (plain captions,
    // default colours, no picture).
    void DessinerTitreAvecBoutons(const TRect& ARect, const String& ATitreLong,
                                  const String& ATitreCourt, TDrawButton* AParametre,
                                  TDrawButton* APopup, TDrawButton* AAction, bool AGroupe);
    // The width of a text in the font recreated at the grid's resolution, plus two cell
    // margins of 4 px at 96 dpi.
    int32_t LargeurAuDPI(const TFont& APolice, const String& ATexte);

    TDrawButton* FBtnTitlePopupMenu = nullptr; // not owned: the grid's control layers
    TDrawButton* FBtnTitleParametre = nullptr; // not owned
    TDrawButton* FBtnTitleAction = nullptr;    // not owned
};

// The plain column, built by name and width; screens derive their columns from it.
class TInfoColonne : public TAbstractInfoColonne {
    KT_CLASSE(TInfoColonne, TAbstractInfoColonne)
public:
    TInfoColonne() = default;
    // Built and run through CreateNom.
    TInfoColonne(const String& ANom, int32_t ALargeur, const String& ADefaultHintCelluleTitre);
};

// A list of the grid's columns, found by name, position or number; the columns are not
// owned here.
class TTableInfoColonne {
public:
    void Ajouter(TAbstractInfoColonne* AColonne) { FColonnes.push_back(AColonne); }
    void Vider() { FColonnes.clear(); }
    int32_t Count() const { return static_cast<int32_t>(FColonnes.size()); }
    TAbstractInfoColonne* operator[](int32_t AIndex) const { return FColonnes.at(size_t(AIndex)); }

    // Exact, case-sensitive; null when none.
    TAbstractInfoColonne* ColonneParNom(const String& ANom) const;
    // 1-based; null out of range.
    TAbstractInfoColonne* ColonneParRang(int32_t ARang) const;
    TAbstractInfoColonne* ColonneParNumero(int32_t ANumero) const;

protected:
    std::vector<TAbstractInfoColonne*> FColonnes;
};
