/*
 * Builds a debugging window beside an HTML viewer: a tree of the document's nodes, a memo with the
 * selected node's details, and an outline drawn over the viewer. Actualiser fills the tree with
 * the bare addresses of the document's nodes; selecting one writes its details, scrolls the viewer
 * to it and repaints so that the outline shows. Since the document can change under the tree,
 * handlers pass a stored address through NoeudVivant before using it. Differences compares
 * calculated and drawn rectangles and marks the nodes where they disagree. The window hooks the
 * viewer's OnAfterDraw for its lifetime and stops using the viewer once told of its removal.
 */
#include "debug/KtHtmlDebugger.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "CommunProduits/Affichage/html/KtHtmlContenu.h"
#include "lists/selection/KtTreeviewListe.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/RessourcesFiches.h"
#include "platform/vcl/Saisies.h"

#include <algorithm>
#include <utility>
#include <vector>

KT_CHAINE_RESSOURCE(RS_PasUneVisionneuseHtml, u"Le contrôle '%s' n'est pas une visionneuse HTML");

KT_DEFINIR_CLASSE(TKtHtmlDebugger, TKtSkinForm, IHtmlTVDebugger)
KT_DEFINIR_CLASSE(TInstanciateurTVDebugger, TObjetInterfacable, IInstanciateurTVDebugger)

namespace {

// Scrolling to a node leaves this much of the document above it.
constexpr int32_t MargeDefilement = 20;

// A null control fails the cast just as one of another class does, so both raise the exception,
// with an empty name for null. The result is therefore never null.
TKtCustomHTMLViewer* VisionneuseVerifiee(TControl* AViewer) {
    auto* v = dynamic_cast<TKtCustomHTMLViewer*>(AViewer);
    if (v == nullptr)
        throw EInvalidOperation(
            Format(RS_PasUneVisionneuseHtml, {AViewer ? AViewer->Name() : String()}));
    return v;
}

void RessourceKtHtmlDebugger(TKtHtmlDebugger& AFiche) {
    OuvrirFiche(
        AFiche,
        {.Size = TSize{640, 480}, .ClientSize = TSize{624, 441}, .DefaultMonitor = dmDesktop});
    // The handlers hold the form by reference and only forward to its methods, so they must not be
    // called after the form is gone.
    AFiche.OnCreate = [&AFiche](TObject* ASender) { AFiche.FormCreate(ASender); };

    auto* memo = plateforme::EnfantFiche<TMemo>(AFiche, &AFiche, u"Memo", alBottom);
    memo->SetHeight(89);
    memo->Font()->SetName(u"Courier New");
    // In the VCL a negative height gives the character height in pixels, without the internal
    // leading.
    memo->Font()->SetHeight(-11);
    memo->Font()->SetColor(clWindowText);
    AFiche.Memo = memo;

    // The tree takes the client area, that is, what the memo aligned at the bottom leaves free, so
    // resizing the form resizes the tree.
    auto* arbre = plateforme::EnfantFiche<TKtTreeviewListe>(AFiche, &AFiche, u"TVDebug", alClient);
    arbre->SetAvecBoutonDeploiement(true);
    arbre->SetAvecBoutonExportCSV(false);
    arbre->SetAvecBoutonRecherche(true);
    arbre->OnNodeChange = [&AFiche](TObject* S, uint32_t N, const TypeTreeNode& A) {
        AFiche.TVDebugChange(S, N, A);
    };
    arbre->OnNodeChecking = [&AFiche](TObject* S, uint32_t N, const TypeTreeNode& A, bool& B) {
        AFiche.TVDebugNodeChecking(S, N, A, B);
    };
    arbre->SetOnNodeAccederHint([&AFiche](TObject* S, uint32_t N, const TypeTreeNode& A,
                                          String& T) { AFiche.TVDebugHint(S, N, A, T); });
    AFiche.TVDebug = arbre;
}

// The frame colour of the caption's colour chip: black, or white in the dark theme, when the
// node has none.
TColor CouleurCadre(const THtmlContent& AC) {
    const TColor c = AC.ColorFrame();
    if (c != clNone) return c;
    return KtJeuxCouleurs::ModeSombre() ? clWhite : clBlack;
}

// The node's kind in bold red, a chip in its colours, then its debug line, escaped: the
// line carries the document's own text, which must not become markup of the caption.
String CaptionNoeud(const THtmlContent& AC) {
    String html = Format(
        u"<span style=\"font-weight: bold; color: red; font-family: Courier New;\">%s&nbsp;</span>",
        {AC.TypeToString()});
    html += KtHTMLUtils::SpanCouleurs(
        u"&nbsp;F&nbsp;",
        KtHTMLUtils::CouleursStyle(AC.ColorBack(), AC.ColorFont(), CouleurCadre(AC)), String());
    return html + KtHTMLUtils::EchapperHtml(AC.DebugLine(false));
}

// A node that is not a block has no block view and counts as no cell.
bool EstCellule(const THtmlContent& AN) {
    const THtmlBlock* b = AN.CommeBloc();
    return b && (b->BlockType() == hbTd || b->BlockType() == hbTh);
}

// Moved, or resized, and not a cell that only changed width.
bool EstDeplace(const THtmlContent& AN, const TRect& ACalc, const TRect& ADessin) {
    // The caller passes only rectangles that differ, so for a node other than a cell the answer is
    // true. For a cell only the height counts: 100x20 drawn as 120x20 is not reported, 100x20
    // drawn as 100x30 is, and a cell moved without a change of size is not.
    const bool memeTaille = ACalc.Width() == ADessin.Width() && ACalc.Height() == ADessin.Height();
    if (memeTaille) return !EstCellule(AN);
    return !EstCellule(AN) || ACalc.Height() != ADessin.Height();
}

// Compares the rectangles pair by pair up to the shorter list; surplus ones are ignored, and a
// node with an empty list on either side is not marked. One differing pair is enough.
bool EstMarque(THtmlContent& AN) {
    const auto& calc = AN.CalcRects();
    const auto& dessin = AN.Rects();
    const size_t n = std::min(calc.size(), dessin.size());
    for (size_t i = 0; i < n; ++i)
        if (calc[i] != dessin[i] && EstDeplace(AN, calc[i], dessin[i])) return true;
    return false;
}

// A rectangle from (10,20) to (110,50) gives "[10,20,110,50] 100x30".
String TexteRect(const TRect& R) {
    return Format(u"[%d,%d,%d,%d] %dx%d",
                  {R.Left, R.Top, R.Right, R.Bottom, R.Width(), R.Height()});
}

} // namespace

KT_RESSOURCE_FICHE(TKtHtmlDebugger, RessourceKtHtmlDebugger)

// --- creation ---------------------------------------------------------------------------------

TKtHtmlDebugger::TKtHtmlDebugger(TComponent* AOwner, TControl* AViewer)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut), FViewer(VisionneuseVerifiee(AViewer)) {
    // Asks for the opRemove notice that makes Notification drop the pointer if the viewer is
    // destroyed before this window.
    FViewer->FreeNotification(this);
    // The outline is drawn after the viewer's overlay, its former handler first.
    FApresDessinPrecedent = FViewer->OnAfterDraw;
    FViewer->OnAfterDraw = [this](TObject* ASender) {
        if (FApresDessinPrecedent) FApresDessinPrecedent(ASender);
        DessinerContour();
    };
}

// The handler installed by the constructor captures this window, so it must leave the viewer
// before the window dies. When the viewer went first, FViewer is already null and nothing is
// touched.
TKtHtmlDebugger::~TKtHtmlDebugger() {
    if (FViewer) {
        FViewer->OnAfterDraw = FApresDessinPrecedent;
        FViewer->RemoveFreeNotification(this);
    }
}

void TKtHtmlDebugger::Notification(TComponent* AComponent, TOperation AOperation) {
    TKtSkinForm::Notification(AComponent, AOperation);
    if (AOperation == opRemove && AComponent == FViewer) {
        // The outlined node belongs to the viewer's document, so both pointers are dropped
        // together. From then on NoeudVivant answers null, which turns selection, hint and outline
        // into no-ops.
        FViewer = nullptr;
        FContoure = nullptr;
    }
}

void TKtHtmlDebugger::FormCreate(TObject*) {
    TVDebug->SetActiverEdition(false);
    TVDebug->SetActiverDragDrop(false);
    TVDebug->SetAvecBouton(bRecherche, true);
    TVDebug->SetAvecBouton(bExport, false);
    TKtSkinListeBoutonImage* bouton = TVDebug->AjouterBoutonAscenseur(true, 1);
    TypeInfoChar glyphe;
    glyphe.CreateBasic(C_icon_punition, clNone, efsNormal, rNormal);
    bouton->SetInfoChar(glyphe);
    // Actualiser does not run the comparison, so a refilled tree needs another click to get its
    // marks.
    bouton->OnClick = [this](TObject* ASender) { Differences(ASender); };
}

// --- the tree ---------------------------------------------------------------------------------

// Depth first without recursion: the depth comes from the document.
void TKtHtmlDebugger::Actualiser() {
    // EndUpdate is called only when this call returned true, so the two must stay paired through
    // the local flag.
    const bool lot = TVDebug->BeginUpdate();
    TVDebug->Vider();
    if (FViewer) {
        THtmlDocument& doc = FViewer->Document();
        const uint32_t racine =
            TVDebug->AjouterNoeud(0, TypeTreeNode::DefaultTreeNode(doc.TypeToString(), &doc));
        // Each entry pairs a content node with its number in the tree, under which its children
        // are added. With children A, B and C the stack receives C, B, A, so A and its whole
        // subtree are handled before B.
        std::vector<std::pair<THtmlContent*, uint32_t>> pile{{&doc, racine}};
        while (!pile.empty()) {
            const auto [pere, numero] = pile.back();
            pile.pop_back();
            const auto& enfants = pere->ChildNodes();
            // Pushed last first so that they are taken in document order.
            std::vector<std::pair<THtmlContent*, uint32_t>> ajoutes;
            for (const auto& c : enfants)
                ajoutes.emplace_back(
                    c.get(), TVDebug->AjouterNoeud(numero, TypeTreeNode::DefaultHtmlTreeNode(
                                                               CaptionNoeud(*c), c.get())));
            pile.insert(pile.end(), ajoutes.rbegin(), ajoutes.rend());
        }
    }
    if (TVDebug->NombreNoeuds() > 0) TVDebug->DeployerNoeud(TVDebug->NumeroPremierNoeud(), false);
    if (lot) TVDebug->EndUpdate();
}

// Selects the first tree node that carries this content; when none does, the selection stays as it
// was.
void TKtHtmlDebugger::SelectionnerContenu(THtmlContent* AHtmlContent) {
    for (uint32_t numero : TVDebug->GetNumerosNoeuds()) {
        TypeTreeNode n;
        if (!TVDebug->TryGetNoeud(numero, n) || n.Data != AHtmlContent) continue;
        // The handler is detached during the selection so that a choice made by the program does
        // not fill the memo, scroll the viewer or move the outline. It must be put back before
        // returning, or later clicks in the tree would do nothing.
        TVDebug->OnNodeChange = nullptr;
        TVDebug->SelectionnerNoeud(numero);
        TVDebug->OnNodeChange = [this](TObject* S, uint32_t N, const TypeTreeNode& A) {
            TVDebugChange(S, N, A);
        };
        return;
    }
}

// Turns a stored address into a usable node, or null when there is no viewer or the address is not
// in the current document. The address is only compared, never dereferenced, so a pointer to a
// destroyed node can be passed. The search is linear in the number of nodes.
THtmlContent* TKtHtmlDebugger::NoeudVivant(TObject* AData) const {
    if (!FViewer || !AData) return nullptr;
    THtmlDocument& doc = FViewer->Document();
    if (AData == &doc) return &doc;
    const auto& noeuds = doc.FlatChildNodes();
    const auto it = std::find(noeuds.begin(), noeuds.end(), AData);
    return it == noeuds.end() ? nullptr : *it;
}

void TKtHtmlDebugger::TVDebugChange(TObject*, uint32_t ANumero, const TypeTreeNode& ANode) {
    // Cleared before the tests, so that no selection or a node no longer in the document leaves an
    // empty memo. In those cases the outline is not changed.
    Memo->Lines()->Clear();
    if (ANumero == 0) return;
    THtmlContent* n = NoeudVivant(ANode.Data);
    if (!n) return;
    AfficherDetails(*n);
    DefilerVers(*n);
    Contourer(n);
}

void TKtHtmlDebugger::AfficherDetails(THtmlContent& AN) {
    TStrings& lignes = *Memo->Lines();
    lignes.Add(AN.DebugLine(false));
    lignes.Add(AN.InfosToString());
    const auto& calc = AN.CalcRects();
    const auto& dessin = AN.Rects();
    // Only the pairs that differ are listed, so a node drawn exactly where it was calculated shows
    // just its debug line and its information.
    for (size_t i = 0; i < std::min(calc.size(), dessin.size()); ++i) {
        if (calc[i] == dessin[i]) continue;
        lignes.Add(u"Calc rect " + TexteRect(calc[i]));
        lignes.Add(u"Draw rect " + TexteRect(dessin[i]));
    }
}

// Needs a viewer, which TVDebugChange ensures by calling it only with a node NoeudVivant accepted.
// The first drawn rectangle gives the target; an inline node without one uses its zone, and any
// other node causes no scrolling.
void TKtHtmlDebugger::DefilerVers(THtmlContent& AN) {
    int32_t haut;
    if (!AN.Rects().empty())
        haut = AN.Rects().front().Top;
    else if (AN.CommeInline())
        haut = AN.ZoneRect().Top;
    else
        return;
    TControlScrollBar* barre = FViewer->VertScrollBar();
    const int32_t debut = barre->Position();
    // Scrolls only when the node's top is out of view. With position 100 and a client height of
    // 400, a top at 300 moves nothing, while a top at 600 sets the position to 580.
    if (haut < debut || haut > debut + FViewer->ClientHeight())
        barre->SetPosition(haut - MargeDefilement);
}

void TKtHtmlDebugger::Contourer(THtmlContent* AN) {
    // Only the address is kept; the drawing happens in DessinerContour when the repaint reaches
    // OnAfterDraw. A null node removes the outline.
    FContoure = AN;
    if (FViewer) FViewer->Repaint();
}

void TKtHtmlDebugger::DessinerContour() {
    // Checked again at each drawing, because the document may have been replaced since the node
    // was chosen. A non-null result also guarantees that FViewer is set.
    THtmlContent* n = NoeudVivant(FContoure);
    if (!n) return;
    TCanvas* c = FViewer->CanvasZone();
    c->Pen()->SetWidth(2);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(n->CommeBloc() ? clRed : clLime);
    // Rectangle fills with the brush, so a clear one is needed to keep the node's content visible
    // inside the frame.
    c->Brush()->SetStyle(bsClear);
    if (n->Rects().empty()) c->Rectangle(n->ZoneRect());
    for (const TRect& r : n->Rects())
        c->Rectangle(r);
}

void TKtHtmlDebugger::TVDebugNodeChecking(TObject*, uint32_t, const TypeTreeNode&, bool& AAccept) {
    // The check boxes display the result of Differences, so a change requested through the tree is
    // refused.
    AAccept = false;
}

void TKtHtmlDebugger::TVDebugHint(TObject*, uint32_t, const TypeTreeNode& ANode, String& AText) {
    const THtmlContent* n = NoeudVivant(ANode.Data);
    if (n && !n->Title().empty()) AText += Format(u"<div>Title: %s<div>", {n->Title()});
}

// --- the differences --------------------------------------------------------------------------

void TKtHtmlDebugger::Differences(TObject*) {
    const bool lot = TVDebug->BeginUpdate();
    std::vector<uint32_t> marques;
    for (uint32_t numero : TVDebug->GetNumerosNoeuds()) {
        // The node is read as a copy, hence the AffecterNoeud that writes it back. Unmarked nodes
        // are written too, which erases the marks of an earlier run; nodes no longer in the
        // document are skipped.
        TypeTreeNode noeud = TVDebug->GetNoeud(numero);
        THtmlContent* n = NoeudVivant(noeud.Data);
        if (!n) continue;
        const bool marque = EstMarque(*n);
        noeud.Checked = marque;
        noeud.CheckType = marque ? ncCheck : ncNone;
        noeud.FontColor = marque ? clRed : clBlack;
        TVDebug->AffecterNoeud(numero, noeud);
        if (marque) marques.push_back(numero);
    }
    // Opens the branches above each marked node, since a mark under a collapsed parent would stay
    // hidden.
    for (uint32_t numero : marques)
        AfficherAncetres(numero);
    if (lot) TVDebug->EndUpdate();
}

void TKtHtmlDebugger::AfficherAncetres(uint32_t ANumero) {
    // Climbs by parent number until 0 or a number the tree does not know. For node 7 under 3 under
    // 1, it expands 3 then 1, and leaves 7 itself as it is.
    TypeTreeNode n;
    for (uint32_t p = TVDebug->TryGetNoeud(ANumero, n) ? n.NumeroPere : 0; p != 0;
         p = TVDebug->TryGetNoeud(p, n) ? n.NumeroPere : 0)
        TVDebug->DeployerNoeud(p, false);
}

// --- the factory ------------------------------------------------------------------------------

TInstanciateurTVDebugger::TInstanciateurTVDebugger() : TObjetInterfacable(true) {}

Ref<IHtmlTVDebugger> TInstanciateurTVDebugger::Instancier(TControl* AControl) {
    // The owner is the form holding the control, else the application's main form, else none. A
    // control that is not an HTML viewer makes the window's constructor throw, so no debugger is
    // returned.
    TComponent* proprietaire = dynamic_cast<TCustomForm*>(GetParentForm(AControl));
    if (!proprietaire && Application) proprietaire = Application->MainForm();
    auto* fiche = Creer<TKtHtmlDebugger>(proprietaire, AControl);
    return Ref<IHtmlTVDebugger>(static_cast<IHtmlTVDebugger*>(fiche));
}
