#pragma once
// The tree debugger of an HTML viewer: the node tree of the viewer's document, each node with
// its kind, colours and debug line; the details of the selected node in a memo; the nodes
// drawn elsewhere than they were measured (the scroll-bar button); and the selected node
// outlined in the viewer, which scrolls to it. TInstanciateurTVDebugger makes one on request.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "CommunProduits/Affichage/html/I_KtHtmlDebugger.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "lists/data/I_TreeTabAffList.h"

#include <cstdint>

class TKtCustomHTMLViewer;
class TKtTreeviewListe;
class TMemo;

// "Le contrôle '%s' n'est pas une visionneuse HTML"
extern const TChaineRessource RS_PasUneVisionneuseHtml;

class TKtHtmlDebugger : public TKtSkinForm, public virtual IHtmlTVDebugger {
    KT_CLASSE(TKtHtmlDebugger, TKtSkinForm)
public:
    // Skin kind 1, owned by AOwner; AViewer must be a TKtCustomHTMLViewer
    // (EInvalidOperation otherwise).
    TKtHtmlDebugger(TComponent* AOwner, TControl* AViewer);
    ~TKtHtmlDebugger() override;

    // --- IHtmlTVDebugger ---
    void SelectionnerContenu(THtmlContent* AHtmlContent) override;
    void Actualiser() override;
    TCustomForm* GetFiche() override { return this; }

    void FormCreate(TObject* ASender);
    void TVDebugChange(TObject* ASender, uint32_t ANumero, const TypeTreeNode& ANode);
    void TVDebugNodeChecking(TObject* ASender, uint32_t ANumero, const TypeTreeNode& ANode,
                             bool& AAccept);
    void TVDebugHint(TObject* ASender, uint32_t ANumero, const TypeTreeNode& ANode, String& AText);
    // Marks the nodes drawn elsewhere than they were measured.
    void Differences(TObject* ASender);

    TKtCustomHTMLViewer* Viewer() const { return FViewer; }
    // The node outlined in the viewer; null when none.
    THtmlContent* NoeudContoure() const { return FContoure; }
    void Notification(TComponent* AComponent, TOperation AOperation) override;

    TKtTreeviewListe* TVDebug = nullptr;
    TMemo* Memo = nullptr;

private:
    // The node still belongs to the viewer's document (the tree may predate a reload).
    THtmlContent* NoeudVivant(TObject* AData) const;
    void AfficherDetails(THtmlContent& AN);
    void DefilerVers(THtmlContent& AN);
    void Contourer(THtmlContent* AN);
    void DessinerContour();
    void AfficherAncetres(uint32_t ANumero);

    TKtCustomHTMLViewer* FViewer = nullptr;
    THtmlContent* FContoure = nullptr;
    TNotifyEvent FApresDessinPrecedent;
};

class TInstanciateurTVDebugger : public TObjetInterfacable,
                                 public virtual IInstanciateurTVDebugger {
    KT_CLASSE(TInstanciateurTVDebugger, TObjetInterfacable)
public:
    // Freed with its last reference.
    TInstanciateurTVDebugger();
    // Owned by the top-level form holding AControl, else by the application's main form.
    Ref<IHtmlTVDebugger> Instancier(TControl* AControl) override;
};
