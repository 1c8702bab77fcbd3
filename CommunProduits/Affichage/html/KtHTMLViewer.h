#pragma once
// The toolkit's HTML viewer: a scrolling control that shows one THtmlDocument in a drawing
// zone as tall as the document (at most 65535 pixels), moved up by the scroll position so
// that the zone's mouse coordinates are document coordinates. It lays the document out for
// its width, sizes itself to it when its alignment allows, scrolls, zooms with Ctrl and the
// wheel, opens the links clicked (OuvrirUrl), selects text by drag, follows the mouse over
// links, fields and nodes with scripts, and edits form fields in place with three editors of
// its own, created on first use. Its timers are window timers of its own handle, so they
// read the clock every timer reads. The overlay (selection, hover, zoom label, debug frames)
// is drawn after each paint of the zone, over the buffer just shown; asked for outside a
// paint, it has the zone shown again without drawing the document.

#include "CommunProduits/Affichage/base/I_InfoDebug.h"
#include "CommunProduits/Affichage/base/KtSkinnable.h"
#include "CommunProduits/Affichage/html/I_KtHtmlDebugger.h"
#include "CommunProduits/Affichage/html/KtHtmlSelection.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/Geometrie.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/vcl/Fiches.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCustomEdit;
class TEdit;
class TListBox;
class TMemo;
class TMenuItem;
class TPopupMenu;
class THtmlBlock;
class THtmlContent;
class THtmlDocument;
class THtmlInLine;
class TKtDrawingZone;

// The pixels the drawing zone's back buffer may hold (16 MiB at 4 bytes each), as the
// pictures of a document are bounded: a taller page is drawn in bands of the zone.
constexpr int64_t kPixelsMaxTamponVisionneuse = int64_t(2048) * 2048;

// "Copier la sélection", "Transformer en texte brut"
extern const TChaineRessource RS_CopySelection;
extern const TChaineRessource RS_TransformPlainText;

using TKtHTMLViewerNotifyEvent = std::function<void(TObject* ASender)>;
using TKtHTMLViewerInlineEvent = std::function<void(TObject* ASender, THtmlInLine* AHtmlInline)>;
using TKtHTMLViewerBeforeBrowse =
    std::function<void(TObject* ASender, THtmlContent* AHC, bool& AExecute)>;
using TKtHTMLViewerHitTestEvent = std::function<void(
    TObject* ASender, TShiftState AShift, const std::vector<THtmlBlock*>& AHtmlBlocks,
    const std::vector<THtmlInLine*>& AHtmlInlines)>;
// What an inline editor does with its text when it opens.
enum TypePrepareEdit : uint8_t { peEraseAll, peSelectAll, peSelectEnd };
KT_INFOS_ENUMERATION(TypePrepareEdit, peEraseAll, peSelectAll, peSelectEnd)
// The highlight a mouse-over handler asks for (noeCustom paints nothing).
enum TypeNodeOverEffectItem : uint8_t { noeSelection, noeSelectionSkin, noeCustom, noeEncadre };
KT_INFOS_ENUMERATION(TypeNodeOverEffectItem, noeSelection, noeSelectionSkin, noeCustom, noeEncadre)
using TypeNodeOverEffect = Ensemble<TypeNodeOverEffectItem>;
using TKtHTMLViewerNodeMouseOverEvent =
    std::function<void(TObject* ASender, TShiftState AShift, const String& AProcId,
                       THtmlContent* AHtmlContent, TypeNodeOverEffect& ANodeEffect)>;
using TKtHTMLViewerNodeMouseEvent = std::function<void(
    TObject* ASender, TShiftState AShift, const String& AProcId, THtmlContent* AHtmlContent)>;
using TKtHTMLViewerCanCheck =
    std::function<void(TObject* ASender, THtmlInLine* AHtmlInline, bool& AAccept, bool AChecked)>;
using TKtHTMLViewerCanEdit = std::function<void(TObject* ASender, THtmlInLine* AHtmlInline,
                                                bool& AAccept, const String& AText)>;
using TKtHTMLViewerPrepareEdit =
    std::function<void(TObject* ASender, THtmlInLine* AHtmlInline, const String& AText,
                       TypePrepareEdit& APrepareEdit)>;
using TKtHTMLViewerCustomCursor = std::function<TCursor(
    TObject* ASender, TCursor ANewCursor, const std::vector<THtmlBlock*>& AHtmlBlocks,
    const std::vector<THtmlInLine*>& AHtmlInlines)>;
using TKtHTMLViewerOnHint =
    std::function<void(TObject* ASender, const std::vector<THtmlContent*>& AHCs, String& AHint)>;

class TKtCustomHTMLViewer : public TScrollingWinControl,
                            public TSkinnableDelegue,
                            public virtual ICommandesDebug {
    KT_CLASSE(TKtCustomHTMLViewer, TScrollingWinControl)
    KT_TABLE_MESSAGES(TKtCustomHTMLViewer)
public:
    explicit TKtCustomHTMLViewer(TComponent* AOwner);
    ~TKtCustomHTMLViewer() override;

    THtmlDocument& Document() const { return *FDocument; }
    TKtDrawingZone* Zone() const { return FZone; }

    // Stores the text and loads it; true when it produced at least one node.
    bool SetHTMLString(const String& AHTML);
    // Adds to the document; when nodes were added, the viewer lays out scrolled to the
    // bottom 50 ms later.
    bool AjouterHTML(const String& AHTML);
    // The width and maximal height of the next layouts (0: not used).
    void DefinirTailleAuto(int32_t AWidth, int32_t AMaxHeight);
    // Measures the document for a width; the viewer's bounds and scroll bar stay.
    TRect CalculerTailleDocument(int32_t AWidth, const std::function<void(THtmlDocument*)>& ANotify,
                                 bool AInvalidate);
    // The viewer's colours and font given to the document, then a layout at the top.
    void Recharger();
    // Ends inline editing, storing the edited value into its node.
    void TerminerEdition();
    // Selects the whole document; EffacerSelection empties the selection.
    void SelectionnerTout();
    void EffacerSelection();
    // The selected pieces from the anchor AP1 to AP2 into AList.
    void CalculerSelection(TPoint AP1, TPoint AP2, TListTxtInfo& AList) const;
    // The selected pieces in order, a line break (CR LF) between pieces of different tops.
    String GetTexteSelection() const;
    // The document as plain text (prepared first when it is not); bodies of the developer
    // commands in KtHTMLViewerDebug.
    String GetTexteBrut();
    // One command per menu item that has an action, in menu order: the caption as name, the
    // item's index as tag; running one clicks its item.
    std::unique_ptr<TDbgCommandList> GetCommandesDebug() override;

    // 0: to the top, 1: to the bottom, else the position stays.
    virtual void MettreEnPage(uint8_t APosition);
    virtual TCanvas* CanvasZone();

    // The viewer's own AutoScroll (the document's scroll bar), not the class library's.
    bool AutoScroll() const { return FAutoScrollDoc; }
    void SetAutoScroll(bool AValue) { FAutoScrollDoc = AValue; }
    bool RemoveScroll() const { return FRemoveScroll; }
    void SetRemoveScroll(bool AValue) { FRemoveScroll = AValue; }
    bool CompactMode() const { return FCompactMode; }
    void SetCompactMode(bool AValue) { FCompactMode = AValue; }
    bool Editable() const { return FEditable; }
    void SetEditable(bool AValue);
    bool SelectText() const { return FSelectText; }
    void SetSelectText(bool AValue) { FSelectText = AValue; }
    TCursor CursorEdit() const { return FCursorEdit; }
    void SetCursorEdit(TCursor AValue) { FCursorEdit = AValue; }
    bool HTMLFontSize() const { return FHTMLFontSize; }
    void SetHTMLFontSize(bool AValue) { FHTMLFontSize = AValue; }
    bool MisEnPage() const { return FMisEnPage; }
    // The width reserved for the scroll bar (0 with RemoveScroll), shown or not.
    int32_t LargeurBarre() const;
    const TListTxtInfo& Selection() const { return FSelection; }
    TListTxtInfo& Selection() { return FSelection; }
    // The context menu's item of a place (1 to 12); null at design time.
    TMenuItem* ElementMenu(int32_t ANumero) const;

    TKtHTMLViewerBeforeBrowse OnBeforeBrowse;
    TKtHTMLViewerInlineEvent OnButtonClick;
    TKtHTMLViewerCanCheck OnCanCheck;
    TKtHTMLViewerCanEdit OnCanEdit;
    TKtHTMLViewerPrepareEdit OnPrepareEdit;
    TKtHTMLViewerInlineEvent OnInlineChanged;
    TKtHTMLViewerHitTestEvent OnHitTestClick;
    TKtHTMLViewerHitTestEvent OnHitTestMove;
    TKtHTMLViewerHitTestEvent OnHitTestMouseDown;
    TKtHTMLViewerHitTestEvent OnHitTestMouseUp;
    TKtHTMLViewerNodeMouseOverEvent NodeOnMouseOver;
    TKtHTMLViewerNodeMouseEvent NodeOnMouseOut;
    TKtHTMLViewerNodeMouseEvent NodeOnMouseClick;
    TKtHTMLViewerCustomCursor NodeOnCustomCursor;
    TNotifyEvent OnBeforePopup;
    TNotifyEvent OnDocumentLoaded;
    TKtHTMLViewerNotifyEvent OnPostScroll;
    TKtHTMLViewerNotifyEvent OnPostZoom;
    TKtHTMLViewerOnHint OnHint;
    TNotifyEvent OnAfterDraw;
    std::function<void(const String& AClassName, THtmlContent* AHC)> OnDecodeClass;

    void Loaded() override;
    void SetParent(TWinControl* AParent) override;
    void Repaint() override;

protected:
    // Set while a tree debugger window is open.
    Ref<IHtmlTVDebugger> FTVDebugger;
    void Notification(TComponent* AComponent, TOperation AOperation) override;
    void PaintWindow(TCanvas& ACanvas) override;
    bool DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos) override;
    TKtCustomSkinnable* SkinObject() const override { return FSkinnable.get(); }
    // The inline editor shown, and its node; null when none.
    TWinControl* EditeurActif() const { return FEditeurActif; }
    THtmlInLine* NoeudEdite() const { return FNoeudEdite; }
    THtmlInLine* LienSurvole() const { return FLienSurvole; }
    THtmlInLine* SaisieSurvolee() const { return FSaisieSurvolee; }
    bool ChargerDocument();
    void PeindreSurcouche();
    // Shown over the document from a wheel zoom until its layout.
    const String& LibelleZoomAffiche() const { return FLibelleZoom; }
    // The label of a zoom factor: "X 2", "X 0,50" (the user's decimal separator).
    static String LibelleZoom(float AFacteur);

private:
    enum : uintptr_t {
        kTimerTaille = 1,
        kTimerEdition = 2,
        kTimerZoom = 3,
        kTimerAjout = 4,
        kTimerSouris = 5,
        kTimerDefilement = 6
    };
    void DemarrerTimer(uintptr_t AId, uint32_t AMs);
    void ArreterTimer(uintptr_t AId);
    void PlacerSansDocument(int32_t AW, int32_t& AH);
    void PlacerDocument(uint8_t APosition, int32_t& AW, int32_t& AH);
    TRect MesurerDocument(int32_t ALargeur);
    void Dimensionner(int32_t AW, int32_t AH);
    void DessinZone(TKtDrawingZone* ASender, TCanvas* ACanvas);
    void Zoomer(int32_t AWheelDelta);
    void PeindreApresZone();
    void PeindreSelection(TCanvas& ACanvas);
    void PeindreLibelleZoom(TCanvas& ACanvas);
    void NotifierDefilement();
    void TexteBulle(int32_t AX, int32_t AY, String& ATexte);
    void ZoneMouseDown(TObject* ASender, TMouseButton AButton, TShiftState AShift, int32_t AX,
                       int32_t AY);
    void ZoneMouseUp(TObject* ASender, TMouseButton AButton, TShiftState AShift, int32_t AX,
                     int32_t AY);
    void ZoneMouseMove(TObject* ASender, TShiftState AShift, int32_t AX, int32_t AY);
    void EnfoncerBouton(TMouseButton AButton, int32_t AX, int32_t AY);
    void OublierNoeuds();
    // The mouse handling's steps (KtHTMLViewer's mouse section).
    void GlisserSelection(int32_t AX, int32_t AY);
    void SurvolerSansBouton(TShiftState AShift, int32_t AX, int32_t AY);
    void SurvolerNoeud(TShiftState AShift, THtmlContent* AN);
    void SurvolerRien();
    void SuivreScripts(TShiftState AShift, THtmlContent* AN);
    void ContourDebogueur(THtmlContent* AN);
    void DefinirCurseur(TCursor ACurseur, int32_t AX, int32_t AY);
    void RelacherBouton();
    // False when the click was consumed (OnMouseUp is then not raised).
    bool CliquerGauche(TShiftState AShift, int32_t AX, int32_t AY);
    bool CliquerNoeud(TShiftState AShift, THtmlContent* AN);
    void CliquerSaisie(THtmlInLine* AN);
    void Cocher(THtmlInLine* AN);
    bool OuvrirLien(THtmlContent* AN);
    void ClicScript(TShiftState AShift, THtmlContent* AN);
    void LeverHitTest(const TKtHTMLViewerHitTestEvent& AEvent, TShiftState AShift, int32_t AX,
                      int32_t AY);
    int32_t DistanceDoubleClicX() const;
    int32_t DistanceDoubleClicY() const;
    // Hovered link and input.
    void EffacerLienSurvole();
    bool DefinirLienSurvole(THtmlInLine* AN);
    void EffacerSaisieSurvolee();
    void DefinirSaisieSurvolee(THtmlInLine* AN);
    // Node scripts and their effect.
    void LeverMouseOver(TShiftState AShift, THtmlContent* AN);
    void LeverMouseOut(TShiftState AShift, THtmlContent* AN);
    void PeindreEffetNoeud(TCanvas& ACanvas, THtmlContent* AN);
    void PeindreSurvol(TCanvas& ACanvas);
    void SurveillerSouris();
    // Inline editors.
    void OuvrirEditeurTexte(THtmlInLine* AN);
    void OuvrirEditeurListe(THtmlInLine* AN);
    void OuvrirEditeurMemo(THtmlInLine* AN);
    void PolicEditeur(TWinControl* AEditeur, const THtmlInLine* AN);
    TypePrepareEdit PreparerEdition(THtmlInLine* AN, const String& ATexte);
    void PlacerEditeur(TWinControl* AEditeur, THtmlInLine* AN, bool ASecondRect);
    void ToucheEditeur(TObject* ASender, uint16_t& AKey, TShiftState AShift);
    void ChoixListe();
    void SurveillerFocus();
    void StockerEdition(bool& ARelayout);
    void CMMouseLeave(TMessage& AMessage);

    void CreerMenu();
    void CreerMenuDebug();
    void PreparerMenu();
    // The developer commands (KtHTMLViewerDebug).
    THtmlContent* NoeudSousPointMenu() const;
    void AfficherParents();
    void VoirSource();
    void ExtraireTexte();
    void SauverDansFichier();
    void BasculerDebugger(TObject* ASender);
    void OuvrirDebugger();
    void FermerDebugger();
    void ApresDebugger();
    void MettreAJourElementsDebugger();
    void FermetureDebugger(TObject* ASender, TCloseAction& AAction);
    void ExecuterCommandeDebug(const TDbgCommand& ACmd);
    void BasculerCoche(TObject* ASender);
    void CopierSelection();
    void DefilerDe(int32_t ADelta);
    void DefilerA(int32_t APosition);

    void WMTimer(TMessage& AMessage);
    void WMKeyDown(TMessage& AMessage);
    void CMWantSpecialKey(TMessage& AMessage);
    void WMContextMenu(TMessage& AMessage);
    void WMSize(TMessage& AMessage);
    void WMVScroll(TMessage& AMessage);
    void WMEraseBkgnd(TMessage& AMessage);
    void WMPaint(TMessage& AMessage);
    void CMVisibleChanged(TMessage& AMessage);
    void CMFontChanged(TMessage& AMessage);
    void CMColorChanged(TMessage& AMessage);
    void CMEnabledChanged(TMessage& AMessage);

    // Declared before the document, which keeps the last canvas it was drawn on.
    std::unique_ptr<TCanvas> FCanevasMesure;
    std::unique_ptr<THtmlDocument> FDocument;
    TKtDrawingZone* FZone = nullptr;
    String FLibelleZoom;
    bool FPeintureZone = false;
    TListTxtInfo FSelection;
    TPopupMenu* FMenu = nullptr;
    // The window of FTVDebugger, told apart when its owner frees it.
    TCustomForm* FFicheDebugger = nullptr;
    std::array<TMenuItem*, 12> FElementsMenu{};
    std::unique_ptr<TKtCustomSkinnable> FSkinnable;
    TPoint FAncre;
    TPoint FPointBas;
    TRect FDernierMot;
    TWinControl* FEditeurActif = nullptr;
    THtmlInLine* FNoeudEdite = nullptr;
    THtmlInLine* FBoutonEnfonce = nullptr;
    THtmlInLine* FLienSurvole = nullptr;
    THtmlInLine* FSaisieSurvolee = nullptr;
    THtmlContent* FDernierSurvole = nullptr;
    THtmlContent* FNoeudMouseOver = nullptr;
    THtmlContent* FNoeudMouseOut = nullptr;
    THtmlContent* FNoeudContoure = nullptr;
    TypeNodeOverEffect FEffetNoeud;
    TShiftState FShiftMouseOver;
    bool FEnFinEdition = false;
    TEdit* FEditeurTexte = nullptr;
    TListBox* FEditeurListe = nullptr;
    TMemo* FEditeurMemo = nullptr;
    std::array<uintptr_t, 7> FTimers{};
    bool FMisEnPage = false;
    int32_t FLargeurAuto = 0;
    int32_t FHauteurMaxAuto = 0;
    bool FAutoScrollDoc = true;
    bool FRemoveScroll = false;
    bool FCompactMode = false;
    bool FEditable = true;
    bool FSelectText = true;
    bool FHTMLFontSize = true;
    TCursor FCursorEdit = crHandPoint;
};

// The same class with its properties published.
class TKtHTMLViewer : public TKtCustomHTMLViewer {
    KT_CLASSE(TKtHTMLViewer, TKtCustomHTMLViewer)
public:
    using TKtCustomHTMLViewer::TKtCustomHTMLViewer;
};

// Opens a link with the desktop's opener: an address made only of blanks does nothing; only
// http, https and mailto addresses are opened (any other scheme would start whatever the
// desktop binds to it), given as one argument, never through a shell. An address without a
// scheme ("www.exemple.fr/aide": no ":" nor "@" before its path) is opened with "http://" in
// front; one with another scheme is never made into an http one. False when refused or when
// the opener could not be started.
bool OuvrirUrl(const String& AUrl);

// The opener OuvrirUrl hands an accepted address to (the desktop's by default); a test sets
// a recording one. Gives the former; an empty function restores the desktop's.
using TOuvreurUrl = std::function<bool(const String& AUrl)>;
TOuvreurUrl DefinirOuvreurUrl(TOuvreurUrl AOuvreur);
