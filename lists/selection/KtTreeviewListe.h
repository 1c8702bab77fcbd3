#pragma once
// Stand-in until the grid: the tree list with the operations its first callers use, drawn by
// the skinned list's stand-in. Nodes are numbered by the tree (never 0; 0 is the invisible
// root whose children are the top-level nodes); the lines are the visible nodes in
// depth-first order. Each line shows the node's indentation, an expand glyph when it has
// children, a check box when it has one, and its caption (an HTML caption drawn by the
// toolkit's HTML renderer). The tree display table, editing, drag and drop and the other
// events come with the grid under these names.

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

    // A batch keeps the selection on the same node.
    void BeginUpdate() override;
    void EndUpdate() override;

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
    // The hint of a node: its caption (an HTML caption's text), then OnNodeAccederHint.
    String TexteBulleNoeud(uint32_t ANumero);
    // Turns the check of a node with a check box when OnNodeChecking accepts.
    void BasculerCoche(uint32_t ANumero);
    // The expand glyph and check box of a line (empty when it has none).
    TRect RectDeploiement(int32_t ALigne);
    TRect RectCoche(int32_t ALigne);

    bool ActiverEdition = false;
    bool ActiverDragDrop = false;
    TProcNodeEvent OnNodeChange;
    TProcAcceptNodeEvent OnNodeChecking;
    TProcNodeStringEvent OnNodeAccederHint;

protected:
    int32_t NombreLignes() const override;
    void DessinerLigne(TCanvas& ACanvas, int32_t ALigne, const TRect& ARect) override;
    void ClicLigne(int32_t ALigne, int32_t AX, int32_t AY, TShiftState AShift) override;
    String TexteBulleLigne(int32_t ALigne) override;
    void DoDeploiement(bool ADeployer) override;

private:
    TypeTreeNode* Noeud(uint32_t ANumero);
    const TypeTreeNode* Noeud(uint32_t ANumero) const;
    const std::vector<uint32_t>& Fils(uint32_t ANumero) const;
    // The visible nodes in depth-first order, recomputed once the batch is closed.
    const std::vector<uint32_t>& Lignes() const;
    void Invalider();
    void Basculer(uint32_t ANumero);
    void DessinerCaption(TCanvas& ACanvas, const TypeTreeNode& ANode, const TRect& ARect,
                         bool ASelectionne);
    int32_t Retrait(const TypeTreeNode& ANode) const;

    // Mutable: the nodes' visibility follows each recomputation of the lines.
    mutable std::map<uint32_t, TypeTreeNode> FNoeuds;
    std::vector<uint32_t> FRacine;
    uint32_t FProchain = 1;
    uint32_t FCourant = 0;
    uint32_t FCourantSauve = 0;
    mutable std::vector<uint32_t> FLignes;
    mutable bool FLignesAJour = true;
};
