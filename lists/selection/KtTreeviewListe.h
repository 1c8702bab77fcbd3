#pragma once
// The tree list: a skinned list whose lines are the visible nodes of its tree display table
// (TTableAffTreeList), in depth-first order. Nodes are numbered by the table (never 0; 0 is
// the invisible root whose children are the top-level nodes). The expand buttons and the
// indentation are the grid's grouping lines, one per node, painted by the single tree column
// (TInfoColonneTreeList); the dotted level lines go over the grid after each paint. The list
// adds check boxes, in-place editing of captions, creation, deletion and reordering of nodes,
// their drag and drop, hints per node and a path caption in an optional title row.

#include "lists/grid/KtSkinListe.h"
#include "lists/selection/TreeviewDragInfo.h"

#include <cstdint>
#include <functional>
#include <vector>

class TDragControlKorva;
class TGraphic;
class TTableAffTreeList;
class TInfoColonneTreeList;

using TTVUpDownEvent = std::function<void(TObject* Sender, const TypeNodeInfo& AOrigin,
                                          const TypeNodeInfo& ADestination, bool& AAccept)>;
using TTVNodeCountEvent =
    std::function<TypeInfosCell(TObject* Sender, Cardinal ANumero, const TypeTreeNode& ANode)>;
using TTVDragCreateEvent = std::function<bool(TControl* Sender, const TypeNodeInfo& AOrigin,
                                              TDragControlKorva* ACustomDragCtrl)>;
using TTVDragInfosEvent =
    std::function<void(TObject* Sender, TDragControlKorva* ADragInfos, TDragState AState,
                       const TypeNodeInfo& AOrigin, const TypeNodeInfo& ADestination)>;
using TTVDropInfosEvent =
    std::function<void(TObject* Sender, TDragControlKorva* ADragInfos, TDropTargetInfo ATargetInfo,
                       const TypeNodeInfo& AOrigin, TypeNodeInfo& ADestination,
                       TypeDropKind& ADropKind, bool& AAccept)>;

extern const TChaineRessource RS_ParentError; // "Cette action n'est pas possible"

class TKtTreeviewListe : public TKtCustomSkinListe {
    KT_CLASSE(TKtTreeviewListe, TKtCustomSkinListe)
public:
    explicit TKtTreeviewListe(TComponent* AOwner);
    ~TKtTreeviewListe() override;
    // The grid configured as a tree, the table, the column and the handlers connected.
    void AfterConstruction() override;

    // A batch on the list and the table; the selected nodes are selected again at its end,
    // on their new lines.
    bool BeginUpdate() override;
    void EndUpdate() override;

    TTableAffTreeList* Table() const { return FTable; }

    // --- nodes ---
    // EExceptionArticleInexistant when absent.
    TypeTreeNode GetNoeud(Cardinal ANumero) const;
    bool TryGetNoeud(Cardinal ANumero, TypeTreeNode& ANode) const;
    // A copy of ANode as the last child of ANumeroPere (0: the root); 0 when the parent is
    // absent.
    Cardinal AjouterNoeud(Cardinal ANumeroPere, const TypeTreeNode& ANode);
    // Replaces the content of an existing node, not its place, expansion, radio group or
    // caption alignment; a change of Checked or CheckType applies ANode's check.
    void AffecterNoeud(Cardinal ANumero, const TypeTreeNode& ANode);
    // These nodes and their descendants, inside a batch, once OnNodeDeleting accepts.
    void SupprimerNoeuds(const std::vector<Cardinal>& ANumeros);
    void Vider();
    // Expands the ancestors (up to the first refusal), selects the node's line alone, shows
    // it; no OnNodeChange.
    void AfficherNoeud(Cardinal ANumero);
    // AfficherNoeud after emptying the selection, then OnNodeChange when the node has a line.
    void SelectionnerNoeud(Cardinal ANumero);
    void SelectionnerNoeuds(const std::vector<Cardinal>& ANumeros);
    // Inside a batch; with AAvecSousNoeuds every descendant whose expansion succeeds too.
    void DeployerNoeud(Cardinal ANumero, bool AAvecSousNoeuds);
    std::vector<Cardinal> GetNumerosNoeuds() const;
    // By ascending line.
    std::vector<Cardinal> GetNumerosSelectionnes() const;
    Integer NombreNoeuds() const;
    Cardinal NumeroPremierNoeud() const;
    // The node of the last selected line; 0 when none.
    Cardinal NumeroNoeudCourant() const;
    Cardinal GetNumeroPere(Cardinal ANumero) const;
    // A node with HasChildren and no children yet answers [0].
    std::vector<Cardinal> GetNumerosFils(Cardinal ANumero) const;
    Cardinal GetNumeroSuivant(Cardinal ANumero) const;
    Cardinal GetNumeroPrecedent(Cardinal ANumero) const;
    Integer GetNiveauMax() const;
    Cardinal GetNumeroDeData(TObject* AData) const;
    // Whether AAncetre is a strict ancestor of ANumero.
    bool EstDescendantDe(Cardinal ANumero, Cardinal AAncetre) const;
    // Toggles the check of an enabled node with a check box (the table's rules), then
    // OnEndOfCheckConstraints.
    void InverserCoche(Cardinal ANumero);
    // The in-place editor on the first selected line; false when it did not open.
    bool EditerNoeud();
    void Rafraichir();

    // --- lines (from 1, as the grid counts them) ---
    Cardinal NumeroALaLigne(Integer ALigne) const;
    // 0 when the node has no line.
    Integer LigneDuNoeud(Cardinal ANumero) const;
    Integer NombreLignesAffichees() const;
    // The node's TypeNodeInfo (Numero 0 and empty when absent).
    TypeNodeInfo InfoNoeud(Cardinal ANumero) const;

    // --- painting ---
    // The dotted level lines over the grid's painted area (the grid's bitmap after a pass).
    void DessinerLignesNiveaux(TCanvas& ACanvas);
    // The path caption of a node: the parts joined by "\", each ancestor part over 12
    // characters cut to 9 plus "..." when the whole is wider than ALargeur for AMesure.
    static String CheminNoeud(const std::vector<String>& AParties, int32_t ALargeur,
                              const std::function<int32_t(const String&)>& AMesure);
    // The node's parts: each caption (an HTML caption's text), cut at its first line break
    // and trimmed, from the top-level ancestor down.
    std::vector<String> PartiesChemin(Cardinal ANumero) const;

    // --- settings ---
    bool ActiverCreation() const { return FActiverCreation; }
    void SetActiverCreation(bool AValue);
    bool ActiverDragDrop() const;
    void SetActiverDragDrop(bool AValue);
    bool ActiverEdition() const { return FActiverEdition; }
    void SetActiverEdition(bool AValue);
    bool ActiverMultiSelection() const;
    void SetActiverMultiSelection(bool AValue);
    bool ActiverSuppression() const { return FActiverSuppression; }
    void SetActiverSuppression(bool AValue);
    bool ShowChildCount() const { return FShowChildCount; }
    void SetShowChildCount(bool AValue);
    bool ShowCheckCount() const { return FShowCheckCount; }
    void SetShowCheckCount(bool AValue);
    bool ShowLines() const { return FShowLines; }
    void SetShowLines(bool AValue);
    bool ShowNodePath() const { return FShowNodePath; }
    void SetShowNodePath(bool AValue);
    bool LockButtons() const { return FLockButtons; }
    void SetLockButtons(bool AValue);
    bool VariableRowHeight() const { return FVariableRowHeight; }
    void SetVariableRowHeight(bool AValue);
    bool VariableIconSpacing() const { return FVariableIconSpacing; }
    void SetVariableIconSpacing(bool AValue);

    // The owner fills them; an image index names the glyph and the icon of that rank.
    std::vector<TypeInfoChar>& Glyphes() { return FGlyphes; }
    // The icons are not owned.
    std::vector<TGraphic*>& Icones() { return FIcones; }

    // The hint of a node: its caption (an HTML caption's text) as OnNodeAccederHint leaves it.
    String TexteBulleNoeud(Cardinal ANumero) const;
    // The check box of a node's line in the grid's coordinates (empty without one or a line).
    TRect RectCoche(Cardinal ANumero) const;
    TInfoColonneTreeList* ColonneArbre() const { return FColonne; }

    // Assigning connects the list's hint events to the tree.
    void SetOnNodeAccederHint(TProcNodeStringEvent AEvent);
    void SetOnNodeForcerHint(TProcAcceptNodeEvent AEvent);

    // --- events ---
    TProcAcceptEditingEvent OnNodeEditing;
    TProcNodeEvent OnNodeEdited;
    TProcNodeEvent OnNodeExpanded;
    TProcNodeEvent OnNodeCollapsed;
    TProcAcceptNodeEvent OnNodeExpanding;
    TProcAcceptNodeEvent OnNodeCollapsing;
    TTVDragInfosEvent OnDragInfos;
    TTVDropInfosEvent OnDropInfos;
    TTVDragCreateEvent OnDragCreate;
    TProcAcceptNodeEvent OnNodeChecking;
    TProcCheckNodeEvent OnNodeChecked;
    TTVUpDownEvent OnNodeUpDown;
    TProcAcceptNodeEvent OnNodeChanging;
    TProcNodeEvent OnNodeChange;
    TProcDeletingEvent OnNodeDeleting;
    TProcNodeStringEvent OnNodeAccederHint;
    TProcAcceptNodeEvent OnNodeForcerHint;
    TProcEtatFlecheEvent OnNodeAcceptUpDown;
    TTVNodeCountEvent OnNodeCountInfos;
    TNotifyEvent OnEndOfCheckConstraints;

    // After the grid expanded or collapsed lines: OnNodeExpanded or OnNodeCollapsed for the
    // node of a line's button.
    void LigneDeployee(bool ADeployer);

    // Overridden hooks, public so that the grid's drag machinery and tests reach them.
    bool DoDragCreate(TListCoord AOrigin, TObject* ACustomDragCtrl) override;
    void DoDragInfos(int32_t ADragInfos, int32_t AState, TListCoord AOrigin,
                     TListCoord ADestination) override;
    void DoDropInfos(int32_t ADragInfos, TDropTargetInfo ATargetInfo, TListCoord AOrigin,
                     TListCoord ADestination) override;

protected:
    void DoPostResize() override;
    // The column spans the room the vertical bar leaves.
    void Disposer() override;
    void DoBoutonFlecheClick(int32_t ATag) override;
    bool DoUpdateEtatBoutonsFleches(bool& ABasEnabled, bool& AHautEnabled) override;
    void DoDeploiement(bool ADeployer) override;
    void MettreAJourBoutons() override;
    void DoSelectionChangee() override;
    void DoToucheListe(uint16_t& AKey, TShiftState AShift) override;
    void DoBeforeMouseDown(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y) override;
    void DoMouseUp(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y) override;
    void ChangeScale(int32_t AM, int32_t AD) override;
    TKorvaListe* CreerListe() override;

private:
    friend class TInfoColonneTreeList;

    void ConfigureTreeview();
    // The line count from the table; the rows' heights with VariableRowHeight.
    void RecalculerLignes();
    void NoeudChange();
    void CreerNoeud();
    void SupprimerSelection();
    // The node shown on a grid row; 0 when none.
    Cardinal NumeroDeRow(int32_t ARow) const;
    int32_t RowDuNoeud(Cardinal ANumero) const;
    void AjusterColonne();

    TTableAffTreeList* FTable = nullptr;
    bool FAppuiSurCourant = false;
    TypeEnsemble<Cardinal> FSelectionSauvee;
    bool FShowChildCount = false;
    bool FShowCheckCount = false;
    bool FShowLines = false;
    bool FShowNodePath = false;
    bool FLockButtons = false;
    bool FVariableRowHeight = false;
    bool FVariableIconSpacing = false;
    std::vector<TypeInfoChar> FGlyphes;
    std::vector<TGraphic*> FIcones;
    bool FActiverCreation = false;
    bool FActiverEdition = false;
    bool FActiverSuppression = false;
    TInfoColonneTreeList* FColonne = nullptr;
    // The node whose expansion the table last changed on a request, for OnNodeExpanded and
    // OnNodeCollapsed.
    Cardinal FDernierBascule = 0;
    int32_t FDemandesBascule = 0;
    bool FAjustementColonne = false;
    bool FAjustementEnCours = false;
};
