#pragma once
// The two bars a skinned list places beside its grid instead of the grid's own scroll bars:
// a vertical one on its right, which also stacks the list's tool buttons above its scroll
// bar, and a horizontal one under it, which carries the two caption labels at its left. Each
// is a skinned panel holding a scroll bar; the list lays them out and reads what its layout
// needs of them (visibility, size, the vertical bar's minimal height, whether the scroll bar
// is enabled).
//
// The bars count in pixels over rows and columns of varying size (rows of height 0 take no
// room and never stop a step), and always make a whole row or column the grid's first
// visible one. Offsets come from the grid's running sums (TEtenduesListe), never from a walk
// over the rows. An extent past the scroll bar's range (2^30) is divided by a whole factor
// for the bar, and the bar's positions are multiplied back.

#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "lists/data/TypesListeKorva.h"
#include "lists/grid/EtenduesListe.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/vcl/BarresDefilement.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TKorvaListe;
class TKtLabel;
class TKtAscenseurVListe;
class TKtPopupMenu;
class TKtScrollBar;
class TMenuItem;

// The tool buttons of a list's vertical bar.
enum TypeBoutonInterne : uint8_t {
    bRecherche,
    bCle,
    bCrayon,
    bPlus,
    bPoubelle,
    bDeploiement,
    bVisuTableAff,
    bStat,
    bCumulEnListe,
    bExport,
    bImport,
    bFlecheHaut,
    bFlecheBas
};
KT_INFOS_ENUMERATION(TypeBoutonInterne, bRecherche, bCle, bCrayon, bPlus, bPoubelle, bDeploiement,
                     bVisuTableAff, bStat, bCumulEnListe, bExport, bImport, bFlecheHaut, bFlecheBas)
inline constexpr int32_t NombreBoutonsInternes = 13;

// "Rechercher dans les lignes affichées (Ctrl + F)", "Tout réduire / Tout déployer",
// "Copier dans le presse-papier (format CSV)", "Intervertir cet élément avec le précédent",
// "Intervertir cet élément avec le suivant"
extern const TChaineRessource RS_HintRechercher;
extern const TChaineRessource RS_HintBoutonDeploiement;
extern const TChaineRessource RS_ExportCSV;
extern const TChaineRessource RS_HintFlecheHaut;
extern const TChaineRessource RS_HintFlecheBas;
// "Zoom : maintenir la touche Ctrl enfoncée puis<ul>..." (HTML)
extern const TChaineRessource RS_HintZoom;

// What the bars ask of the list that holds them.
class IHoteAscenseursListe {
public:
    virtual TKorvaListe* GrilleHote() = 0;
    virtual int32_t GetLargeurAscenseur() = 0;
    virtual int32_t GetHauteurAscenseur() = 0;
    // The grid's left offset while the list shows its row-number margin, else 0.
    virtual int32_t GetMargeGaucheGrille() = 0;
    // A batch is open: the bars' updates wait for its end.
    virtual bool EnMiseAJour() = 0;
    virtual void DifererMiseAJourAscenseurs() = 0;
    // The list lays itself out again.
    virtual void Disposer() = 0;
    // The tool buttons' clicks that the list answers.
    virtual void DoBoutonFlecheClick(int32_t ATag) = 0;
    virtual void DoDeploiement(bool ADeployer) = 0;
    // A scroll starts (thumb drag) and ends.
    virtual void DebutDefilement() = 0;
    virtual void FinDefilement() = 0;
    // The caption labels take their texts and colours again.
    virtual void MettreAJourLibelles() = 0;

protected:
    ~IHoteAscenseursListe() = default;
};

// The picture button of a list's bars: no face, no auto size; after its click the focus
// goes to the list's grid when asked.
class TKtSkinListeBoutonImage : public TKtFlatBoutonImage {
    KT_CLASSE(TKtSkinListeBoutonImage, TKtFlatBoutonImage)
public:
    TKtSkinListeBoutonImage(TComponent* AOwner, IHoteAscenseursListe* AHote, bool ADonnerFocus);
    void Click() override;
    bool DonneFocus() const { return FDonnerFocus; }

private:
    IHoteAscenseursListe* FHote;
    bool FDonnerFocus;
};

class TKtAscenseurListe : public TKtCustomSkinPanel {
    KT_CLASSE(TKtAscenseurListe, TKtCustomSkinPanel)
public:
    TKtAscenseurListe(TComponent* AOwner, IHoteAscenseursListe* AHote, TScrollBarKind AKind);
    ~TKtAscenseurListe() override;

    TKtScrollBar* ScrollBar() const { return FScrollBar; }
    // The scroll bar shows and is enabled: the grid needs scrolling that way.
    bool ScrollerActif() const;
    // The buttons an application adds, in their order.
    const std::vector<TKtSkinListeBoutonImage*>& BoutonsSupplementaires() const {
        return FBoutonsSupplementaires;
    }
    // A new button at APosition among them (at the end when negative or past them).
    TKtSkinListeBoutonImage* AjouterBouton(int32_t APosition);

    // Lays the children out.
    virtual void Positionner();
    // The bar's answer to a scroll code: the grid's new first visible row or column, and in
    // APosition the bar's position that goes with it.
    virtual void DoScroll(TScrollCode ACode, int32_t& APosition) = 0;
    // The height of row AIndex or the width of column AIndex as they scroll; 0 outside the
    // grid.
    virtual int32_t GetTailleElement(int32_t AIndex) = 0;
    // The extent of the scrollable part, in pixels (64 bits: it may pass 2^31).
    virtual int64_t GetEtendueTotale() = 0;
    // AIndex becomes the grid's first visible row or scrolling column when it lies between
    // the fixed count and the count - 1.
    virtual void SetPremierVisible(int32_t AIndex) = 0;
    // The bar's range and page from the geometry; ADrawInfo is filled with the grid's own.
    virtual void MettreAJourParametres(TListOrmelDrawInfo& ADrawInfo);
    // The bar's position from the grid's first visible row or column.
    virtual void SynchroniserPosition() {}
    // What shows follows the children; the list lays out again when the bar's own
    // visibility changes. Inside a batch only noted.
    virtual void MettreAJourVisibilite() = 0;
    // Enabled when APage < AMax; then 0 .. AMax with that page, the position kept.
    void SetParametres(int32_t AMax, int32_t APage);
    // Pixels per unit of the scroll bar: 1 unless the extent passes the bar's range.
    int64_t Echelle() const { return FEchelle; }
    static constexpr int64_t kPlageBarre = int64_t(1) << 30;
    // The list's scroll-bar setting: a bar not allowed neither shows nor shows its scroll
    // bar, whatever its other children.
    void SetAutorise(bool AValue);
    bool Autorise() const { return FAutorise; }

protected:
    void Paint() override;
    void Resize() override;
    TKorvaListe* Grille() const { return FHote->GrilleHote(); }

    // One direction of scrolling as the grid stands: its running sums and how an element
    // steps, the fixed count F, the first visible T and the count N, the fixed extent Xf,
    // the end C of the scrolling area, the page and the total extent.
    struct TAxeDefilement {
        TEtenduesListe* Etendues = nullptr;
        TEtenduesListe::TPas Pas;
        int32_t Fixes = 0;
        int32_t Premier = 0;
        int32_t Nombre = 0;
        int64_t Xf = 0;
        int64_t C = 0;
        int64_t Page = 0;
        int64_t Total = 0;
    };
    // False without a grid.
    virtual bool DecrireAxe(TAxeDefilement& AAxe) = 0;
    // The scroll code's new first visible element and the bar's position (in the bar's
    // units) for it; nothing moves when the code asks nothing.
    void Defiler(const TAxeDefilement& AAxe, TScrollCode ACode, int32_t& APosition);
    // The bar's range and page from the pixel extents (scaled past the bar's range).
    void AppliquerEtendues(int64_t ATotal, int64_t APage);
    // The bar's position for an offset in pixels.
    void PlacerPosition(int64_t AOffset);

    IHoteAscenseursListe* FHote;
    TKtScrollBar* FScrollBar = nullptr;
    std::vector<TKtSkinListeBoutonImage*> FBoutonsSupplementaires;
    bool FAutorise = true;
    bool FDansPositionner = false;
    int64_t FEchelle = 1;
};

// Under the grid: the caption labels "Selection" then "Extraction" at the left, the added
// buttons, the zoom buttons when zooming is allowed and they have room, then the scroll bar
// from the end of the fixed columns.
class TKtAscenseurHListe : public TKtAscenseurListe {
    KT_CLASSE(TKtAscenseurHListe, TKtAscenseurListe)
public:
    TKtAscenseurHListe(TComponent* AOwner, IHoteAscenseursListe* AHote);

    TKtLabel* LabelExtraction() const { return FLabelExtraction; }
    TKtLabel* LabelSelection() const { return FLabelSelection; }
    TKtSkinListeBoutonImage* BoutonZoomPlus() const { return FZoomPlus; }
    TKtSkinListeBoutonImage* BoutonZoomMoins() const { return FZoomMoins; }
    // The grid's zoom option is on, no export manager spans several lists (none does in this
    // system) and the vertical bar's scroll bar shows.
    bool ZoomAutorise() const;
    // Set by the list's layout: where the scroll bar may start, and whether the columns fit
    // (the bar then ends with them).
    void SetLimiteGauche(int32_t AValue) { FLimiteGauche = AValue; }
    int32_t LimiteGauche() const { return FLimiteGauche; }
    void SetColonnesAjustees(bool AValue) { FColonnesAjustees = AValue; }
    bool ColonnesAjustees() const { return FColonnesAjustees; }

    void Positionner() override;
    void DoScroll(TScrollCode ACode, int32_t& APosition) override;
    int32_t GetTailleElement(int32_t AIndex) override;
    int64_t GetEtendueTotale() override;
    void SetPremierVisible(int32_t AIndex) override;
    void MettreAJourParametres(TListOrmelDrawInfo& ADrawInfo) override;
    void SynchroniserPosition() override;
    void MettreAJourVisibilite() override;

protected:
    void Paint() override;
    bool DecrireAxe(TAxeDefilement& AAxe) override;

private:
    // The page: the list's width less the vertical bar (or the frame) and the fixed columns.
    int64_t EtenduePage(const TListOrmelDrawInfo& AInfo);
    TKtAscenseurVListe* BarreVerticale() const;

    TKtLabel* FLabelExtraction = nullptr;
    TKtLabel* FLabelSelection = nullptr;
    TKtSkinListeBoutonImage* FZoomPlus = nullptr;
    TKtSkinListeBoutonImage* FZoomMoins = nullptr;
    int32_t FLimiteGauche = 0;
    bool FColonnesAjustees = false;
};

// On the right of the grid: the tool buttons, square, top-down, then the scroll bar.
class TKtAscenseurVListe : public TKtAscenseurListe {
    KT_CLASSE(TKtAscenseurVListe, TKtAscenseurListe)
public:
    TKtAscenseurVListe(TComponent* AOwner, IHoteAscenseursListe* AHote);

    // The internal button of a kind, made hidden on first use.
    TKtSkinListeBoutonImage* GetBouton(TypeBoutonInterne AKind);
    bool ExisteBouton(TypeBoutonInterne AKind) const { return FBoutons[AKind] != nullptr; }
    // The visible buttons in their laid-out order, top to bottom.
    std::vector<TKtSkinListeBoutonImage*> BoutonsAffiches() const;
    // Twice the scroll bar's width plus the visible buttons' squares: below that the bar
    // cannot show its buttons and a usable scroll bar.
    int32_t HauteurMinimale() const;

    void Positionner() override;
    void DoScroll(TScrollCode ACode, int32_t& APosition) override;
    int32_t GetTailleElement(int32_t AIndex) override;
    int64_t GetEtendueTotale() override;
    void SetPremierVisible(int32_t AIndex) override;
    void MettreAJourParametres(TListOrmelDrawInfo& ADrawInfo) override;
    void SynchroniserPosition() override;
    void MettreAJourVisibilite() override;

protected:
    bool DecrireAxe(TAxeDefilement& AAxe) override;

private:
    TKtSkinListeBoutonImage* CreerBouton(const String& ANom, TypeCodeChar AGlyphe,
                                         TypeCodeChar AGlypheBas, bool ARendreFocus);

    std::array<TKtSkinListeBoutonImage*, NombreBoutonsInternes> FBoutons{};

    // Tool buttons
public:
    // What the buttons' clicks and the export menu ask of the list, beyond the bar's host.
    class IActionsBoutons {
    public:
        // The click of an internal button (the arrows, the export menu and the expansion's
        // own step aside).
        virtual void ClicBoutonInterne(TypeBoutonInterne AKind) = 0;
        virtual int32_t NombreNiveauxBoutons() = 0;
        // A level button gives the list's current level (0: no grouping).
        virtual void ClicBoutonNiveau(int32_t ANiveau) = 0;
        // Fires OnBoutonCSVClick and answers true when it is assigned.
        virtual bool DeclencherBoutonCSV() = 0;
        virtual bool AvecBoutonCSV() = 0;
        // The export of the lines with the level filter (-1 every line), and the copy of the
        // selection (ASelection) or of every line.
        virtual void ExporterCSV(int32_t ANiveau) = 0;
        virtual void CopierListe(bool ASelection) = 0;
        // The debug entry: the spreadsheet mode left when on, else entered with its form.
        virtual void BasculerModeTableur() = 0;
        virtual bool EstModeTableur() const = 0;
        virtual bool AvecColonnes() = 0;
        virtual bool AvecSelection() = 0;
        // The smallest and largest level of the first displayed column's cells of the data
        // rows; false without data rows.
        virtual bool NiveauxLignes(int32_t& AMin, int32_t& AMax) = 0;

    protected:
        ~IActionsBoutons() = default;
    };

    // A saved state of a button while the in-list search is open.
    struct TBackupBouton {
        TKtFlatBoutonImage* Flat;
        bool Enabled;
        bool Down;
    };

    // Slots 0 to 8 the grouping levels (slot i is level NombreNiveaux - i), slot 9 the button
    // without grouping; null when absent.
    static constexpr int32_t kSlotSansCumul = 9;
    TKtSkinListeBoutonImage* BoutonNiveau(int32_t ASlot) const;
    // Frees the ten slots, then one button per level of the list, deepest in slot 0.
    void CreerBoutonsNiveaux();
    // Asked for while there are no levels: nothing.
    void SetAvecBoutonSansCumul(bool AValue);
    bool AvecBoutonSansCumul() const;
    // "Réduire / Déployer le 1er niveau" for 0 ... "le 10ème niveau" for 9; else empty.
    static String HintCumulNiveau(int32_t AIndex);

    // The export button's hint and its menu: the copy of the list, of the selection, and the
    // debug entry.
    void PreparerMenuExport();
    TKtPopupMenu* MenuExport() const { return FMenuExport; }
    TMenuItem* ElementCopieListe() const { return FElementCopieListe; }
    TMenuItem* ElementCopieSelection() const { return FElementCopieSelection; }
    TMenuItem* ElementModeTableur() const { return FElementModeTableur; }
    // The debug entry's caption: "Activer le mode ..." or, with the mode on, "Quitter ...".
    static String LegendeModeTableur(bool AActif);
    // The copy item's level entries, made again at each click of the export button.
    void PreparerNiveauxExport();

    // While the search is open: the buttons that act on the lines are disabled, then given
    // back their enabled and down states.
    void SauverEtatBoutons();
    void RestaurerEtatBoutons();
    bool EtatBoutonsSauve() const { return FBackupBoutons != nullptr; }

private:
    TKtSkinListeBoutonImage* CreerBouton(const String& ANom, TypeCodeChar AGlyphe,
                                         TypeCodeChar AGlypheBas, bool ARendreFocus,
                                         const String& AGlypheTexte);
    IActionsBoutons* Actions() const;
    void ConfigurerBouton(TypeBoutonInterne AKind, TKtSkinListeBoutonImage& ABouton);
    void ClicBoutonNiveau(TObject* ASender);
    void ClicCopieListe(TObject* ASender);

    std::array<TKtSkinListeBoutonImage*, 10> FBoutonsNiveaux{};
    TKtPopupMenu* FMenuExport = nullptr;
    TMenuItem* FElementCopieListe = nullptr;
    TMenuItem* FElementCopieSelection = nullptr;
    TMenuItem* FElementModeTableur = nullptr;
    std::unique_ptr<std::vector<TBackupBouton>> FBackupBoutons;
};

// "Personnaliser les colonnes de la liste", "Ordonner par rubrique de famille", "Présenter en
// liste simple", "Importer la liste (format CSV)", "Copier la sélection dans le presse-papier
// (format CSV)"; RS_HintCumulNiveau0 .. 9 "Réduire / Déployer le 1er niveau" .. "le 10ème
// niveau"
extern const TChaineRessource RS_HintBoutonClef;
extern const TChaineRessource RS_HintBoutonFamillesUp;
extern const TChaineRessource RS_HintBoutonFamillesDown;
extern const TChaineRessource RS_HintCollerListe;
extern const TChaineRessource RS_ExportSelCSV;
extern const TChaineRessource RS_HintCumulNiveau0;
extern const TChaineRessource RS_HintCumulNiveau1;
extern const TChaineRessource RS_HintCumulNiveau2;
extern const TChaineRessource RS_HintCumulNiveau3;
extern const TChaineRessource RS_HintCumulNiveau4;
extern const TChaineRessource RS_HintCumulNiveau5;
extern const TChaineRessource RS_HintCumulNiveau6;
extern const TChaineRessource RS_HintCumulNiveau7;
extern const TChaineRessource RS_HintCumulNiveau8;
extern const TChaineRessource RS_HintCumulNiveau9;

// One caption label of a list, in its horizontal bar: "Extraction" tells the number of lines,
// "Selection" the size of the selection. Automatic: the list writes the caption itself.
class TInfosLibelle {
public:
    TInfosLibelle(IHoteAscenseursListe* AHote, TKtAscenseurHListe* ABarre, TKtLabel* ALabel);

    TKtLabel* Label() const { return FLabel; }
    TAlignment Alignment() const;
    void SetAlignment(TAlignment AValue);
    const String& Caption() const;
    // Then the bar lays out again.
    void SetCaption(const String& AValue);
    bool Visible() const;
    // Then the bar's visibility follows.
    void SetVisible(bool AValue);
    const String& Hint() const;
    // The label's hints turn on.
    void SetHint(const String& AValue);
    bool Automatique() const { return FAutomatique; }
    void SetAutomatique(bool AValue) { FAutomatique = AValue; }
    bool Autosize() const { return FAutosize; }
    void SetAutosize(bool AValue);
    // clNone: the automatic colours. A change refreshes the list's captions.
    TColor CustomColor() const { return FCustomColor; }
    void SetCustomColor(TColor AValue);
    TColor CustomFontColor() const { return FCustomFontColor; }
    void SetFontColor(TColor AValue);

private:
    IHoteAscenseursListe* FHote;
    TKtAscenseurHListe* FBarre;
    TKtLabel* FLabel;
    bool FAutomatique = true;
    bool FAutosize = true;
    TColor FCustomColor = clNone;
    TColor FCustomFontColor = clNone;
};
