#pragma once
// Stand-in until the grid: the skinned list reduced to what the tree list needs now. It is a
// custom control that draws its own lines and, on its right, a vertical bar made of a column
// of square buttons (the internal buttons it shows, then the buttons callers add) above a
// scroll track. The grid, its columns, its horizontal bar and its menus come later under
// these same names.

#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Controles.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TCanvas;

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

// "Rechercher dans les lignes affichées (Ctrl + F)", "Tout réduire / Tout déployer",
// "Copier dans le presse-papier (format CSV)"
extern const TChaineRessource RS_HintRechercher;
extern const TChaineRessource RS_HintBoutonDeploiement;
extern const TChaineRessource RS_ExportCSV;

class TKtCustomSkinListe;

// A square picture button of a list's bar, drawn and laid out by its list (which owns it).
class TKtSkinListeBoutonImage : public TObject {
    KT_CLASSE(TKtSkinListeBoutonImage, TObject)
public:
    TKtSkinListeBoutonImage(TKtCustomSkinListe* AListe, bool ADonnerFocus);

    // The glyph drawn while up, and while down when it is a toggle (AllowAllUp).
    TypeInfoChar Glyphe;
    TypeInfoChar GlypheBas;
    String Name;
    String Hint;
    int32_t Tag = 0;
    bool Visible = true;
    bool Enabled = true;
    bool AllowAllUp = false;
    bool Down = false;
    TNotifyEvent OnClick;
    // Where the list placed it (client coordinates of the list); empty while hidden.
    TRect BoundsRect;

    TKtCustomSkinListe* Liste() const { return FListe; }
    // A toggle flips its down state first; then OnClick; then the focus goes to the list
    // when asked.
    void Click();

private:
    TKtCustomSkinListe* FListe;
    bool FDonnerFocus;
};

class TKtCustomSkinListe : public TCustomControl {
    KT_CLASSE(TKtCustomSkinListe, TCustomControl)
public:
    explicit TKtCustomSkinListe(TComponent* AOwner);
    ~TKtCustomSkinListe() override;

    // Batches of changes: the list is repainted when the outermost one ends.
    virtual void BeginUpdate();
    virtual void EndUpdate();
    bool EnMiseAJour() const { return FMisesAJour > 0; }
    // Repaints unless a batch is open.
    void Rafraichir();

    // A new button in the vertical bar's row of added buttons at APosition (at the end when
    // negative or past the row), not a tab stop. The stand-in has no horizontal bar: a button
    // asked for there is kept but never shown.
    TKtSkinListeBoutonImage* AjouterBoutonAscenseur(bool AVertical, int32_t APosition);
    // Shows or hides one internal button (made on first use).
    void SetAvecBouton(TypeBoutonInterne AButton, bool AValue);
    bool GetAvecBouton(TypeBoutonInterne AButton) const;
    // The internal button of a kind, made on first use (hidden until shown).
    TKtSkinListeBoutonImage* GetBoutonInterne(TypeBoutonInterne AButton);
    bool AvecBoutonDeploiement() const { return GetAvecBouton(bDeploiement); }
    void SetAvecBoutonDeploiement(bool AValue) { SetAvecBouton(bDeploiement, AValue); }
    bool AvecBoutonExportCSV() const { return GetAvecBouton(bExport); }
    void SetAvecBoutonExportCSV(bool AValue) { SetAvecBouton(bExport, AValue); }
    bool AvecBoutonRecherche() const { return GetAvecBouton(bRecherche); }
    void SetAvecBoutonRecherche(bool AValue) { SetAvecBouton(bRecherche, AValue); }

    // Lines and scrolling.
    int32_t HauteurLigne() const;
    int32_t LargeurBarre() const;
    // The line area: the client area less the bar.
    TRect ZoneLignes();
    int32_t PremiereLigne() const { return FPremiereLigne; }
    void SetPremiereLigne(int32_t ALigne);
    // Scrolls the least so that ALigne shows.
    void MontrerLigne(int32_t ALigne);
    // The line at a point of the line area; -1 when none.
    int32_t LigneA(int32_t AX, int32_t AY);
    // The bar's button at a point; null when none.
    TKtSkinListeBoutonImage* BoutonA(int32_t AX, int32_t AY);
    // The buttons of the vertical bar as laid out, top to bottom (visible ones only).
    std::vector<TKtSkinListeBoutonImage*> BoutonsBarre() const;
    // The track and its thumb.
    TRect RectPiste();
    TRect RectCurseur();

protected:
    // The lines the derived list shows (none for the base, which is also what a resize
    // during construction sees).
    virtual int32_t NombreLignes() const { return 0; }
    virtual void DessinerLigne(TCanvas& /*ACanvas*/, int32_t /*ALigne*/, const TRect& /*ARect*/) {}
    virtual void ClicLigne(int32_t /*ALigne*/, int32_t /*AX*/, int32_t /*AY*/, TShiftState) {}
    // The hint of a line.
    virtual String TexteBulleLigne(int32_t /*ALigne*/) { return String(); }
    // The expand-all button was clicked (down: expand).
    virtual void DoDeploiement(bool /*ADeployer*/) {}

    void Paint() override;
    void MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override;
    void MouseMove(TShiftState AShift, int32_t AX, int32_t AY) override;
    bool DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos) override;
    void Resize() override;

private:
    void PlacerBoutons();
    void DessinerBarre(TCanvas& ACanvas);
    void DessinerBouton(TCanvas& ACanvas, const TKtSkinListeBoutonImage& ABouton);
    int32_t LignesVisibles();
    int32_t PremiereLigneMax();
    void BoutonDeploiementClick(TObject* ASender);

    std::array<std::unique_ptr<TKtSkinListeBoutonImage>, 13> FBoutonsInternes;
    std::vector<std::unique_ptr<TKtSkinListeBoutonImage>> FBoutonsAjoutes;
    std::vector<std::unique_ptr<TKtSkinListeBoutonImage>> FBoutonsHorizontaux;
    int32_t FMisesAJour = 0;
    int32_t FPremiereLigne = 0;
};
