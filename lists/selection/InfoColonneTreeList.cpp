/*
 * Gives the tree view's column its behaviour: which grouping options a node gets, how its line is
 * painted, what the title shows and how a caption is edited in place. The grid passes a node
 * number or a row, and the node is looked up in the tree's table at that moment. Painting moves
 * one horizontal position from left to right through check box, images, caption, right images and
 * counts, so a part that takes more room pushes the later ones. Editing works on a copy of the
 * node, writes it back to the table and then refreshes the tree.
 */
#include "lists/selection/InfoColonneTreeList.h"

#include "CommunProduits/Affichage/base/KtGdiPlus.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/SaisieEnPlace.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "lists/data/KtTreeTabAffList.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/PeintresCellules.h"
#include "lists/grid/PeintresHtml.h"
#include "lists/grid/PeintresImages.h"
#include "lists/grid/SaisieCelluleListe.h"
#include "lists/selection/KtTreeviewListe.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <unordered_set>

KT_DEFINIR_CLASSE(TInfoColonneTreeList, TAbstractInfoColonne)

namespace {

// The secondary text colour of the counts: lighter on a selected line and in the dark theme.
TColor CouleurCompte(bool ASelectionne) {
    return ASelectionne || KtJeuxCouleurs::ModeSombre() ? TColor(0xDCDBD9) : TColor(0x776E6B);
}

} // namespace

// The tree view is set after construction, and the other methods use it without a null test, so it
// must be valid before the grid calls the column and for as long as it does.
TInfoColonneTreeList* TInfoColonneTreeList::CreateColTreeList(TKtTreeviewListe* AListe) {
    auto* colonne = new TInfoColonneTreeList();
    colonne->CreateNom(u"0", 0, String());
    colonne->FTreeview = AListe;
    return colonne;
}

bool TInfoColonneTreeList::CompleterInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfosCumul,
                                               TypeInfosCell& /*ASpecialiserCell*/) {
    TKtTreeviewListe& t = *FTreeview;
    // The options are rebuilt from nothing, so one granted on an earlier call does not linger when
    // the tree's settings change.
    AInfosCumul.OptionsCumul = {};
    if (!t.LockButtons()) AInfosCumul.OptionsCumul.Inclure(ocDeployable);
    const TOrmelOptions options = t.OrmelOptions();
    if (options.Contient(AvecDragDrop)) AInfosCumul.OptionsCumul.Inclure(ocDraggable);
    if (options.Contient(AvecModification)) AInfosCumul.OptionsCumul.Inclure(ocEditable);
    bool selectionnable = true;
    // The handler is asked whenever the grid wants the options, not just when the selection moves,
    // so it should have no side effects. A number the table does not know skips the handler and
    // stays selectable.
    if (t.OnNodeChanging) {
        const TypeTreeNode* n = t.Table()->Contenu(ANumero);
        if (n) t.OnNodeChanging(&t, ANumero, *n, selectionnable);
    }
    if (selectionnable) AInfosCumul.OptionsCumul.Inclure(ocSelectionnable);
    AInfosCumul.GestionFlecheSansFils = gfssInvisible;
    return true;
}

// The grid itself works out where a grouping line of this level and open state ends; adding that
// to ALeft keeps the result in step with the grid's own indentation.
int32_t TInfoColonneTreeList::GaucheCoche(const TypeTreeNode& ANode, int32_t ALeft) const {
    TKorvaListe& g = *FTreeview->Liste();
    TypeInfoCumul cumul =
        TypeInfoCumul::CreateLevel(ANode.EstDeploye, ANode.Level, ANode.Level, dcLigneCustom);
    return ALeft + g.FinCumul(cumul);
}

// Walks the descendants at all depths, leaving out the node itself. With a ticked child A and a
// plain child B that has one unticked check box below it, the result is 1 ticked out of 2.
// Disabled nodes count too; an unknown number gives 0 and 0.
void TInfoColonneTreeList::CompterCoches(uint32_t ANumero, int32_t& ACoches,
                                         int32_t& ACochables) const {
    ACoches = 0;
    ACochables = 0;
    TTableAffTreeList& table = *FTreeview->Table();
    const TypeTreeNode* racine = table.Contenu(ANumero);
    if (!racine) return;
    // Iterative, each node once: a damaged list neither overflows nor loops.
    std::vector<Cardinal> pile(racine->NumerosFils.rbegin(), racine->NumerosFils.rend());
    // The starting node is marked as seen at once, so a child list that leads back to it does not
    // count it.
    std::unordered_set<Cardinal> vus{ANumero};
    while (!pile.empty()) {
        const Cardinal c = pile.back();
        pile.pop_back();
        if (!vus.insert(c).second) continue;
        const TypeTreeNode* n = table.Contenu(c);
        if (!n) continue;
        if (n->CheckType != ncNone) {
            ++ACochables;
            if (n->Checked) ++ACoches;
        }
        pile.insert(pile.end(), n->NumerosFils.rbegin(), n->NumerosFils.rend());
    }
}

void TInfoColonneTreeList::DessinerCumulPersonnalise(uint32_t ANumero, const TRect& ACellRect,
                                                     const TRect& /*ALineRect*/,
                                                     TListOrmelDrawState AState,
                                                     const TypeInfoCumul& /*AInfosCumul*/) {
    TKtTreeviewListe& t = *FTreeview;
    TKorvaListe& g = *t.Liste();
    TCanvas* canvas = g.GetCanvas();
    const TypeTreeNode* pn = t.Table()->Contenu(ANumero);
    if (!canvas || !pn) return;
    // A copy, so that the rest of the paint does not rely on a pointer into the table, even after
    // OnNodeCountInfos has run outside code.
    const TypeTreeNode n = *pn;
    const TRect R = ACellRect;
    const int32_t M = g.MargeCellule();
    const int32_t S = R.Height() - 2;
    const bool selectionne = AState.Contient(gdSelected);
    const bool actif = n.Enabled && !n.LockEnableCheck;
    int32_t X = R.Left;

    // 1. The check box, or its room for a node aligned on checkable siblings.
    if (n.CheckType != ncNone || n.AlignAsCheckType != ncNone) {
        // The box is sized on the default row height and centred, so it does not grow with a tall
        // line. With a line at top 100 and height 40, a side of 20 and M = 4, it spans 110 to 130,
        // then 112 to 128 once shrunk. A toggle is twice as wide before shrinking.
        const int32_t cote = g.DefaultRowHeight();
        const TypeNodeCheck genre = n.CheckType != ncNone ? n.CheckType : n.AlignAsCheckType;
        const int32_t haut = R.Top + (R.Height() - cote) / 2;
        TRect B{X, haut, X + cote * (genre == ncToggle ? 2 : 1), haut + cote};
        InflateRect(B, -(M / 2), -(M / 2));
        if (n.CheckType != ncNone) {
            TGraphiquesGdiPlus gdi(canvas);
            TEtatCoche etat;
            etat.Coche = n.Checked;
            etat.Actif = actif;
            etat.Rond = n.CheckType != ncCheck;
            if (n.CheckType == ncRadio)
                KtGdiPlus::DessinerBoutonRadioGdiPlus(gdi, canvas, B, etat);
            else if (n.CheckType == ncCheck)
                KtGdiPlus::DessinerCaseACocherGdiPlus(gdi, canvas, B, etat);
            else
                KtGdiPlus::DessinerInterrupteurGdiPlus(gdi, canvas, B, etat, 1);
        }
        // Runs for aligned nodes without a check box as well: nothing is drawn, but their caption
        // starts level with that of their siblings.
        X = B.Left + B.Width() + M;
    }

    // 2. and 5. Images: glyphs then icons, each in an S x S box.
    const auto images = [&](const std::vector<int32_t>& AIndex, bool AAligner) {
        const int32_t depart = X;
        for (const int32_t i : AIndex) {
            if (i < 0 || i >= int32_t(t.Glyphes().size())) continue;
            const TRect boite{X, R.Top + 1, X + S, R.Bottom - 1};
            const TRect peint = g.PeintresImages().DrawTessFontType(
                boite, t.Glyphes()[size_t(i)], AState, taCenter, taVerticalCenter);
            X = std::max(peint.Right, boite.Right) + M / 2;
        }
        if (!AIndex.empty()) X += M / 2;
        // The position is recomputed from the start, whatever the glyphs used, so that captions
        // line up between nodes with different numbers of images. With a start of 30, S = 18, M =
        // 4 and a maximum of 2, X becomes 30 + 20 * 2 + 2 = 72.
        if (AAligner && !t.VariableIconSpacing())
            X = depart + (S + M / 2) * t.Table()->GetMaxImagesGauche() + M / 2;
        for (const int32_t i : AIndex) {
            if (i < 0 || i >= int32_t(t.Icones().size()) || !t.Icones()[size_t(i)]) continue;
            const TRect boite{X, R.Top + 1, X + S, R.Bottom - 1};
            canvas->StretchDraw(boite, t.Icones()[size_t(i)]);
            X = boite.Right + M / 2;
        }
    };
    // An open node without images of its own for that state falls back on the ordinary ones.
    images(!n.LeftImageIndexExpanded.empty() && n.EstDeploye ? n.LeftImageIndexExpanded
                                                             : n.LeftImageIndex,
           true);

    // 3. and 4. The caption.
    canvas->Font()->SetSize(n.FontSize);
    if (n.HtmlDocument) {
        THtmlDocument& doc = *n.HtmlDocument;
        // The node copy still points to the same document, so colour and enabled state are set
        // again before each drawing rather than trusted from the last one.
        doc.SetColorFont(n.FontColor);
        doc.SetVCLEnabled(actif);
        TRect zone{X, R.Top, R.Right, R.Bottom};
        if (n.NombreLignes > 1) zone.Top -= M;
        zone.Left -= M;
        const TRect peint = g.PeintresHtml().DrawStdHTMLCache(zone, &doc, AState, nullptr, 1);
        X = peint.Right + M;
    } else {
        // A font colour of 0 means none was chosen, and the theme's colour applies.
        const TColor encre = n.FontColor != 0 ? n.FontColor : KtJeuxCouleurs::CouleurTexte(actif);
        const int32_t debut = X;
        const auto texte = [&] {
            return g.Peintres().DrawStdCell(TRect{debut, R.Top, R.Right, R.Bottom}, n.Caption,
                                            AState, taLeftJustify, n.FontStyles, encre, bsClear,
                                            taVerticalCenter, 0);
        };
        X = texte().Right + M;
        // The first drawing gives the text's width; the fill then covers that text, so it is drawn
        // again on top. With a start of 50, a text ending at 120 and M = 4, the fill runs from 48
        // to 126 and X ends at 128. A selected line skips the fill, which keeps its selection
        // colour visible.
        if (n.BkgColor != 0) {
            if (!selectionne) {
                const TRect fond{debut - 2, R.Top + 1, X + 2, R.Bottom - 1};
                canvas->Brush()->SetStyle(bsSolid);
                canvas->Brush()->SetColor(n.BkgColor);
                canvas->FillRect(fond);
            }
            texte();
            X += M;
        }
    }

    // 5. Right images.
    images(n.RightImageIndex, false);

    // 6. Counts.
    const bool avecFils = !n.NumerosFils.empty();
    const TFontStyles gras{fsBold, fsItalic};
    // Check counts take precedence: when they are on, the child count is never drawn.
    if (t.ShowCheckCount()) {
        if (!avecFils) return;
        int32_t coches = n.CustomCheckCount;
        int32_t cochables = n.CustomChildCount;
        // Each custom figure replaces its own half, and the subtree is walked only if one is
        // lacking. A custom child count of 10 over a computed 3 of 7 shows (3/10).
        if (!n.HasCustomCheckCount || !n.HasCustomChildCount) {
            int32_t c = 0, k = 0;
            CompterCoches(ANumero, c, k);
            if (!n.HasCustomCheckCount) coches = c;
            if (!n.HasCustomChildCount) cochables = k;
        }
        g.Peintres().DrawStdCell(TRect{X, R.Top, R.Right, R.Bottom},
                                 Format(u"(%d/%d)", {coches, cochables}), AState, taLeftJustify,
                                 gras, CouleurCompte(selectionne), bsClear, taVerticalCenter, 0);
        return;
    }
    if (!t.ShowChildCount()) return;
    TypeInfosCell cellule;
    // The handler wins over the custom count, which wins over the number of direct children;
    // unlike the check counts, deeper descendants are left out. A leaf with neither leaves the
    // cell uninitialised and nothing is drawn.
    if (t.OnNodeCountInfos)
        cellule = t.OnNodeCountInfos(&t, ANumero, n);
    else if (n.HasCustomChildCount)
        cellule.CreateStd(Format(u"(%d)", {n.CustomChildCount}), taLeftJustify, String());
    else if (avecFils)
        cellule.CreateStd(Format(u"(%d)", {int32_t(n.NumerosFils.size())}), taLeftJustify,
                          String());
    if (!cellule.Initialized()) return;
    const String texte = cellule.ToString(iceDefault);
    const TColor encre = cellule.FFontColor != 0 ? cellule.FFontColor : CouleurCompte(selectionne);
    int32_t gauche = X;
    if (cellule.FTxtHAlign == taRightJustify) {
        // The style must be set before measuring, since bold italic text has another width. With a
        // right edge of 300, a width of 40 and M = 4, the text starts at 248.
        canvas->Font()->SetStyle(gras);
        gauche = R.Right - canvas->TextWidth(texte) - 3 * M;
    }
    g.Peintres().DrawStdCell(TRect{gauche, R.Top, R.Right, R.Bottom}, texte, AState, taLeftJustify,
                             gras, encre, bsClear, taVerticalCenter, 0);
}

void TInfoColonneTreeList::DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect,
                                                TListOrmelDrawState AState) {
    // The base paints the title first; the path of the first selected node then goes over it with
    // a clear brush.
    TAbstractInfoColonne::DessinerCelluleTitre(ACol, ARow, ARect, AState);
    TKtTreeviewListe& t = *FTreeview;
    const std::vector<Cardinal> selection = t.GetNumerosSelectionnes();
    TCanvas* canvas = t.Liste()->GetCanvas();
    if (selection.empty() || !canvas) return;
    const String chemin =
        TKtTreeviewListe::CheminNoeud(t.PartiesChemin(selection.front()), ARect.Width(),
                                      [canvas](const String& S) { return canvas->TextWidth(S); });
    t.Liste()->Peintres().DrawStdCell(ARect, u" \\" + chemin, AState, taLeftJustify, {},
                                      KtJeuxCouleurs::CouleurTexte(true), bsClear, taVerticalCenter,
                                      0);
}

void TInfoColonneTreeList::AppliquerProcedureEdition(int32_t /*ACol*/, int32_t ARow,
                                                     TypeToucheDeValidation& AToucheFinale,
                                                     bool& AContinuerEdition) {
    // Editing never goes on to another cell.
    AToucheFinale = tvAucune;
    AContinuerEdition = false;
    TKtTreeviewListe& t = *FTreeview;
    const Cardinal numero = t.Liste()->NumeroDeLigne(ARow);
    TypeTreeNode n;
    // A row without a node, or a node that is disabled or locked, ends here with the refusal
    // already set above.
    if (numero == 0 || !t.TryGetNoeud(numero, n) || !n.Enabled || n.LockEnableCheck) return;
    String texte = n.Caption;
    bool accepte = true;
    // The handler runs before the editor opens, so it can veto the edit or change the text
    // offered.
    if (t.OnNodeEditing) t.OnNodeEditing(&t, numero, n, texte, accepte);
    if (!accepte) return;
    TypeToucheDeValidation touche = tvAucune;
    if (!SaisieCelluleListe::EditerCellule(t.Liste(), 255, true, false,
                                           &SaisieEnPlace::ValiderParEntree, touche, texte, {}))
        return;
    // The node is read again because the tree may have changed during the edit: writing back the
    // earlier copy would undo other changes, and a node that has gone is left alone.
    if (!t.TryGetNoeud(numero, n)) return;
    n.Caption = texte;
    t.Table()->ModifierNoeud(numero, n);
    // Reading back confirms that the table kept the caption as typed; otherwise there is neither a
    // refresh nor an OnNodeEdited call.
    TypeTreeNode lu;
    if (!t.TryGetNoeud(numero, lu) || lu.Caption != texte) return;
    t.Rafraichir();
    if (t.OnNodeEdited) t.OnNodeEdited(&t, numero, lu);
}
