#pragma once
// The tree list with the operations its callers use, on the skinned list: its grid shows one
// line per visible node, painted through the tree's column description. Nodes are numbered
// by the tree (never 0; 0 is the invisible root whose children are the top-level nodes); the
// lines are the visible nodes in depth-first order. Each line shows the node's indentation,
// an expand glyph when it has children, a check box when it has one, and its caption (an
// HTML caption drawn by the toolkit's HTML renderer). Clicks on a line reach the tree from
// its grid. The tree display table, editing, drag and drop and the other events come later
// under these names.

#include "lists/data/I_TreeTabAffList.h"
#include "lists/grid/KtSkinListe.h"

#include <cstdint>
#include <map>
#include <vector>

class TKtTreeviewListe : public TKtCustomSkinListe {
    KT_CLASSE(TKtTreeviewListe, TKtCustomSkinListe)
public:
    explicit TKtTreeviewListe(TComponent* AOwner);
    ~TKtTreeviewListe() override;
    // One column, no fixed row or column, no grid lines, the vertical bar only, the expand
    // button shown.
    void AfterConstruction() override;

    // A batch keeps the selection on the same node; the lines follow at its end.
    bool BeginUpdate() override;
    void EndUpdate() override;
    // The column spans the room the vertical bar leaves.
    void Disposer() override;

    // Adds a copy of ANode as the last child of AParent (0: top level) and gives its number;
    // 0 when the parent is absent. The tree sets the structure fields (level, parent,
    // children, visibility); under a parent with ccDisableCascade, the node is enabled only
    // when the parent is and, having a check box, is checked.
    int32_t MettreAJourNoeud(int32_t AParent, const TypeTreeNode& ANode);
    // Every node's number, in the order of their addition.
    std::vector<uint32_t> GetNumerosNoeuds() const;
    // EExceptionArticleInexistant when absent.
    TypeTreeNode GetNoeud(uint32_t ANumero) const;
    bool TryGetNoeud(uint32_t ANumero, TypeTreeNode& ANode) const;
    // Replaces the content of an existing node (not its place, expansion, radio group or
    // caption alignment), its HTML caption included (none when ANode carries none); a change
    // of Checked or CheckType applies ANode's check. An absent node is ignored.
    void AffecterNoeud(uint32_t ANumero, const TypeTreeNode& ANode);
    // Expands the ancestors, makes the node's line the selected one and shows it.
    void AfficherNoeud(uint32_t ANumero);
    // AfficherNoeud, then OnNodeChange with the node.
    void SelectionnerNoeud(uint32_t ANumero);
    // Expands a node (that has children) and, when asked, all its descendants.
    void DeployerNoeud(uint32_t ANumero, bool AWithSubNodes);
    // The node on the first line; 0 when the tree is empty.
    uint32_t NumeroPremierNoeud() const;
    int32_t NombreNoeuds() const { return static_cast<int32_t>(FNoeuds.size()); }
    // Deletes every node; the HTML captions it holds go with them.
    void Vider();

    // The node of the selected line; 0 when none.
    uint32_t NumeroNoeudCourant() const { return FCourant; }
    // The node of a line; 0 when none.
    uint32_t NumeroALaLigne(int32_t ALigne);
    // The line of a node; -1 when it has none (absent, or under a collapsed node).
    int32_t LigneDuNoeud(uint32_t ANumero);
    int32_t NombreLignesAffichees() { return NombreLignes(); }
    // Scrolls the grid the least so that the line shows.
    void MontrerLigne(int32_t ALigne);
    // The hint of a node: its caption (an HTML caption's text), then OnNodeAccederHint.
    String TexteBulleNoeud(uint32_t ANumero);
    // Turns the check of a node with a check box when OnNodeChecking accepts.
    void BasculerCoche(uint32_t ANumero);
    // The expand glyph and check box of a line in the grid's coordinates (empty when it has
    // none or does not show).
    TRect RectDeploiement(int32_t ALigne);
    TRect RectCoche(int32_t ALigne);
    // A press on a line of the grid (grid coordinates): the expand glyph turns the
    // expansion, the check box asks OnNodeChecking, elsewhere the line is selected.
    void ClicLigne(int32_t ALigne, int32_t AX, int32_t AY, TShiftState AShift);
    // The line's content in its cell rectangle of the grid.
    void DessinerLigne(TCanvas& ACanvas, int32_t ALigne, const TRect& ARect);
    String TexteBulleLigne(int32_t ALigne);

    bool ActiverEdition = false;
    bool ActiverDragDrop = false;
    TProcNodeEvent OnNodeChange;
    TProcAcceptNodeEvent OnNodeChecking;
    TProcNodeStringEvent OnNodeAccederHint;

protected:
    int32_t NombreLignes() const;
    void DoDeploiement(bool ADeployer) override;
    TKorvaListe* CreerListe() override;

private:
    TypeTreeNode* Noeud(uint32_t ANumero);
    const TypeTreeNode* Noeud(uint32_t ANumero) const;
    const std::vector<uint32_t>& Fils(uint32_t ANumero) const;
    // The visible nodes in depth-first order, recomputed once the batch is closed.
    const std::vector<uint32_t>& Lignes() const;
    void Invalider();
    // The grid's rows and selection from the lines, outside a batch.
    void Synchroniser();
    void Basculer(uint32_t ANumero);
    void DessinerCaption(TCanvas& ACanvas, const TypeTreeNode& ANode, const TRect& ARect,
                         bool ASelectionne);
    int32_t Retrait(const TypeTreeNode& ANode) const;
    TRect RectCellule(int32_t ALigne);
    TRect RectDeploiementDans(const TypeTreeNode& ANode, const TRect& ACellule) const;
    TRect RectCocheDans(const TypeTreeNode& ANode, const TRect& ACellule) const;

    // Mutable: the nodes' visibility follows each recomputation of the lines.
    mutable std::map<uint32_t, TypeTreeNode> FNoeuds;
    std::vector<uint32_t> FRacine;
    uint32_t FProchain = 1;
    uint32_t FCourant = 0;
    uint32_t FCourantSauve = 0;
    mutable std::vector<uint32_t> FLignes;
    mutable bool FLignesAJour = true;
    bool FAjustementColonne = false;
};
