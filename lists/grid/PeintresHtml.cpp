/*
 * Draws HTML texts in grid cells and works out the row height they need at a column width. The
 * painting methods all end in DessinerDocumentHtml, which undoes the marks of the last paint, sets
 * those of this one, chooses the colours and then draws the document or hands its text to the
 * export canvas. Passing texts share one document whose tree is replaced at each load, while a
 * cell's own document keeps its tree and marks between paints. Two reserved slots link one paint
 * to the next: the document's holds the node shown selected, and that node's holds its former back
 * colour. Measuring goes through a small bitmap's canvas in the grid's font.
 */
#include "lists/grid/PeintresHtml.h"

#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "lists/data/CanvasExportCSV.h"
#include "lists/grid/PeintresCellules.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"

#include <algorithm>
#include <cstdint>

namespace {

using TOptions = THtmlDocument::TypeDrawOptions;
using TErreurs = THtmlDocument::TypeDrawErrors;

// Far edge given to a layout rectangle so that its height, and in export its width too, does not
// limit the document.
constexpr int32_t kSansBorne = 65535;

// Zero width at the cell's left edge: the answer when no room of the cell was used on the canvas.
TRect RectVideAGauche(const TRect& ARect) {
    return TRect{ARect.Left, ARect.Top, ARect.Left, ARect.Bottom};
}

// A node's colour from before it was shown selected, kept in its reserved slot; the value is
// shifted by one so that black is not read as nothing kept.
TObject* CouleurEnReserve(TColor AColor) {
    // Going through uint32_t keeps a negative colour from being sign-extended into a 64-bit
    // pointer. Black, 0x000000, is stored as 1, so a null slot can only mean that nothing is kept.
    // The result is a number in a pointer's clothing and must not be dereferenced.
    return reinterpret_cast<TObject*>(uintptr_t(uint32_t(AColor)) + 1);
}
TColor CouleurDeReserve(const TObject* AReserve) {
    return TColor(uint32_t(reinterpret_cast<uintptr_t>(AReserve) - 1));
}

// The node the document remembers, when it is still one of its nodes: the cell may have
// loaded another text into its document since, and the old node is then gone.
// Compared as plain objects: a node gone with its tree must not be read, even for a cast.
THtmlContent* NoeudDuDocument(const THtmlDocument& ADocument, const TObject* ANoeud) {
    if (ANoeud == nullptr) return nullptr;
    const auto& noeuds = ADocument.FlatChildNodes();
    const auto it = std::find_if(noeuds.begin(), noeuds.end(), [&](THtmlContent* N) {
        return static_cast<const TObject*>(N) == ANoeud;
    });
    return it != noeuds.end() ? *it : nullptr;
}
THtmlContent* NoeudMemorise(const THtmlDocument& ADocument) {
    return NoeudDuDocument(ADocument, ADocument.ReservedDoNotUse());
}

// Marks the node and everything below it. It only sets marks, so MarquerNoeuds clears the whole
// document before calling it.
void Selectionner(THtmlContent* ANoeud) {
    ANoeud->SetSelected(true);
    for (const auto& enfant : ANoeud->ChildNodes())
        Selectionner(enfant.get());
}

} // namespace

// The default row height is kept as a function and asked again at each measurement, so a change in
// the grid is followed.
TPeintresHtml::TPeintresHtml(IGrillePeintre& AGrille, TPeintresCellules& APeintres,
                             std::function<int32_t()> AHauteurLigneDefaut)
    : FGrille(AGrille), FPeintres(APeintres), FHauteurLigneDefaut(std::move(AHauteurLigneDefaut)) {}

// Each handler captures this object's address and must not be called once it is gone. The pointers
// in the list are still live, since a destroyed document has taken itself out through
// SurDestructionDocument.
TPeintresHtml::~TPeintresHtml() {
    for (THtmlDocument* document : FDocumentsHtml)
        document->OnDestroy = nullptr;
}

// The bitmap is created once, but the font is copied at each call because the grid's may have
// changed. A style the caller needs must therefore be set after this call, as HauteurTexte does.
TCanvas& TPeintresHtml::CanvasMesure() {
    if (!FMesure) FMesure = std::make_unique<TBitmap>(1, 1);
    TCanvas& canvas = *FMesure->Canvas();
    canvas.Font()->Assign(FGrille.GetCanvas()->Font());
    return canvas;
}

// Runs while the document is being destroyed: only its address is compared, nothing in it is read.
void TPeintresHtml::SurDestructionDocument(TObject* ADocument) {
    std::erase(FDocumentsHtml, static_cast<THtmlDocument*>(ADocument));
}

// The reference returned is to the shared document, so its content holds only until the next text
// is prepared.
THtmlDocument& TPeintresHtml::PreparerDocumentHtml(const String& AHtml) {
    if (!FDocumentHtml) FDocumentHtml = std::make_unique<THtmlDocument>();
    // The text replaces the tree: no node of the last paint is remembered.
    FDocumentHtml->SetReservedDoNotUse(nullptr);
    FDocumentHtml->SetHTMLString(AHtml);
    InitialiserDocumentHtml(*FDocumentHtml);
    return *FDocumentHtml;
}

// Repeated at each paint for the documents cells keep, since the grid's font may have changed
// since the last one.
void TPeintresHtml::InitialiserDocumentHtml(THtmlDocument& ADocument) {
    const TFont* police = FGrille.GetCanvas()->Font();
    ADocument.SetDefaultFont(police->Name(), police->Size(), police->Style());
    ADocument.SetDocMargin(0);
    ADocument.SetLineSpacing(lsTiny);
}

// Undoes the selection colour the last paint put on a single node. Nothing happens when that node
// has left the tree or kept no colour, and the emptied slot prevents the colour from being given
// back twice.
void TPeintresHtml::RendreCouleurNoeud(THtmlDocument& ADocument) {
    THtmlContent* noeud = NoeudMemorise(ADocument);
    if (noeud == nullptr || noeud->ReservedDoNotUse() == nullptr) return;
    noeud->SetColorBack(CouleurDeReserve(noeud->ReservedDoNotUse()));
    noeud->SetReservedDoNotUse(nullptr);
}

// Three cases: no selection clears every node, a selection without a node marks them all, and a
// selection with a node clears them all and then marks that node's subtree. The first pass is what
// removes the marks of a node selected earlier.
void TPeintresHtml::MarquerNoeuds(THtmlDocument& ADocument, bool ASelection, THtmlContent* ANoeud) {
    const bool tous = ASelection && ANoeud == nullptr;
    for (THtmlContent* noeud : ADocument.FlatChildNodes())
        noeud->SetSelected(tous);
    if (ASelection && ANoeud != nullptr) Selectionner(ANoeud);
}

TRect TPeintresHtml::DessinerDocumentHtml(const TRect& ARect, THtmlDocument* ADocument,
                                          TListOrmelDrawState AEtat, THtmlContent* ANoeud,
                                          int32_t AMode, int32_t AFond) {
    if (ADocument == nullptr || ADocument->HTMLString().empty()) {
        FPeintres.FillStdCell(ARect, AEtat);
        return RectVideAGauche(ARect);
    }
    THtmlDocument& document = *ADocument;
    TCanvas& canvas = *FGrille.GetCanvas();
    // The shared document was initialised when its text was loaded. Doing it again here would
    // reset the line spacing that DessinerTexteHtml sets in between.
    if (ADocument != FDocumentHtml.get()) InitialiserDocumentHtml(document);

    TListOrmelDrawState sansSelection = AEtat;
    sansSelection.Exclure(gdSelected);
    // Must come before a search or a preparation rebuilds the tree, and before the node's back
    // colour is saved below; otherwise the selection colour would be saved as the node's own.
    RendreCouleurNoeud(document);
    document.SetColorFont(FPeintres.CouleurPoliceEtat(sansSelection, 0x000000));

    if (FPeintres.FMotsRecherches.empty()) {
        // Words of an earlier search are still highlighted although none is searched now:
        // preparing the document again removes them. The remembered node goes with the old tree,
        // so the slot is emptied first.
        if (document.WordsSelected()) {
            document.SetReservedDoNotUse(nullptr);
            document.PrepareDocument();
        }
        // A search or a new text rebuilds the tree: a node the cell kept may be gone, and the
        // fresh nodes carry no mark.
        const TObject* demande = ANoeud;
        ANoeud = NoeudDuDocument(document, ANoeud);
        const bool selection = AEtat.Contient(gdSelected);
        // The document's own flag makes the renderer write every node in the selection's text
        // colour: it is set only when the whole document is shown selected.
        const bool documentSelectionne = selection && ANoeud == nullptr;
        const THtmlContent* temoin = ANoeud                     ? ANoeud
                                     : document.DocumentReady() ? document.FlatChildNodes().front()
                                                                : nullptr;
        // The walk over all nodes is skipped when the marks already match, one node standing for
        // the others. If node A was selected at the last paint and is asked again, the slot holds
        // A, A is marked and nothing is redone. If B is asked, the slot still holds A and the
        // marks are set again. A requested node that has gone makes demande differ from ANoeud,
        // which also forces the walk.
        const bool dejaMarque = AMode == kModeCache && temoin != nullptr &&
                                document.Selected() == documentSelectionne &&
                                document.ReservedDoNotUse() == demande && demande == ANoeud &&
                                temoin->Selected() == selection;
        if (!dejaMarque) {
            if (!document.DocumentReady()) {
                document.SetReservedDoNotUse(nullptr);
                document.PrepareDocument();
            }
            MarquerNoeuds(document, selection, ANoeud);
        }
        document.SetSelected(documentSelectionne);
        document.SetReservedDoNotUse(ANoeud);
    } else {
        // Searched words take precedence over the selection: the marks, the remembered node and
        // the selected state are all dropped, so the colours chosen below are those of an
        // unselected cell.
        if (!document.DocumentReady()) document.PrepareDocument();
        document.SearchWords(FPeintres.FMotsRecherches, {});
        MarquerNoeuds(document, false, nullptr);
        document.SetSelected(false);
        document.SetReservedDoNotUse(nullptr);
        ANoeud = nullptr;
        AEtat = sansSelection;
    }

    const bool virtuel = FPeintres.EstVirtuel();
    if (AMode == kModeDessin) {
        document.SetColorFont(canvas.Font()->Color());
        document.SetColorBack(AFond == 1 ? clNone : canvas.Brush()->Color());
    } else if (ANoeud != nullptr && AEtat.Contient(gdSelected)) {
        // Only the node shows the selection, so the cell around it is painted as unselected. The
        // node's colour is saved before it is overwritten, for RendreCouleurNoeud to give back at
        // the next paint.
        const TColor fond = FPeintres.CouleurFondEtat(sansSelection);
        if (!virtuel) FPeintres.FillStdCell(ARect, sansSelection);
        document.SetColorBack(fond);
        ANoeud->SetReservedDoNotUse(CouleurEnReserve(ANoeud->ColorBack()));
        ANoeud->SetColorBack(FPeintres.FCouleurSelection);
    } else if (AFond == 1)
        document.SetColorBack(clNone);
    else {
        document.SetColorBack(FPeintres.CouleurFondEtat(AEtat));
        if (!virtuel) FPeintres.FillStdCell(ARect, AEtat);
    }

    TRect r = ARect;
    if (AMode != kModeDessin) {
        const int32_t marge = FPeintres.MargeCellule();
        const int32_t h =
            FPeintres.FTailleChiffre.cy > 0 ? FPeintres.FTailleChiffre.cy : canvas.TextHeight(u"0");
        r.Left += marge;
        // A row with room for a digit's height and both margins gets the normal top margin; a
        // lower one centres a single line. With h = 15 and a margin of 3, a row of 21 starts the
        // text 3 down, and a row of 17 only (17 - 15) / 2 = 1 down.
        r.Top += r.Height() >= h + 2 * marge ? marge : (r.Height() - h) / 2;
    }

    TErreurs erreurs;
    if (virtuel) {
        auto* exportation = dynamic_cast<TCanvasExportCSV*>(&canvas);
        // A mode other than meCSV can only have come from an export canvas, so the branches that
        // use the pointer need no null test.
        const TModeExport mode = exportation ? exportation->ModeExport() : meCSV;
        if (mode == meCalcSize) {
            // The document lays its text out only on a canvas with a device: the export
            // canvas collects the extent.
            const TRect utilise = document.Draw(
                &CanvasMesure(), r, TOptions{doCalcSize, doForceFontSize, doCompactMode}, erreurs);
            exportation->UpdateRect(utilise);
        } else if (mode == meCalcInfoCell)
            exportation->AjouterHtml(document.HTMLString());
        else {
            // Nothing of the document reaches a canvas without device: its text is handed over.
            document.Draw(&CanvasMesure(),
                          TRect{r.Left, r.Top, r.Left + kSansBorne, r.Top + kSansBorne},
                          TOptions{doCalcSize, doForceFontSize, doCompactMode}, erreurs);
            TRect texte = RectVideAGauche(ARect);
            // The indent is the cell margin added to r above, or 0 in kModeDessin. The back is
            // that of the unselected state, so a selection does not show in the export.
            FPeintres.AjouterTexteExport(texte, r.Left - ARect.Left,
                                         document.ToPlainText(true, true), canvas.Font()->Style(),
                                         canvas.Font()->Color(),
                                         FPeintres.CouleurFondEtat(sansSelection));
        }
        return RectVideAGauche(ARect);
    }
    TOptions options{doForceFontSize, doCompactMode};
    if (AFond == 1) options.Inclure(doDoNotEraseBkg);
    return document.Draw(&canvas, r, options, erreurs);
}

// The marks need not survive this paint, as the next text replaces the tree: hence kModeTexte. An
// empty text returns the whole rectangle, not the zero width DessinerDocumentHtml gives.
TRect TPeintresHtml::DrawStdHTML(const TRect& ARect, const String& AHtml, TListOrmelDrawState AEtat,
                                 int32_t AFond) {
    if (AHtml.empty()) {
        FPeintres.FillStdCell(ARect, AEtat);
        return ARect;
    }
    THtmlDocument& document = PreparerDocumentHtml(AHtml);
    return DessinerDocumentHtml(ARect, &document, AEtat, nullptr, kModeTexte, AFond);
}

TRect TPeintresHtml::DrawStdHTMLCache(const TRect& ARect, THtmlDocument* ADocument,
                                      TListOrmelDrawState AEtat, THtmlContent* ANoeud,
                                      int32_t AFond) {
    if (ADocument == nullptr || ADocument->HTMLString().empty()) {
        FPeintres.FillStdCell(ARect, AEtat);
        return ARect;
    }
    const TRect resultat = DessinerDocumentHtml(ARect, ADocument, AEtat, ANoeud, kModeCache, AFond);
    const auto& rects = ADocument->Rects();
    // Only a document that produced at least one rectangle with a height is watched, and the
    // search keeps it from entering the list twice when the cell is painted again.
    const bool dessine =
        std::any_of(rects.begin(), rects.end(), [](const TRect& R) { return R.Height() > 0; });
    if (dessine && std::find(FDocumentsHtml.begin(), FDocumentsHtml.end(), ADocument) ==
                       FDocumentsHtml.end()) {
        FDocumentsHtml.push_back(ADocument);
        ADocument->OnDestroy = [this](TObject* ADocumentDetruit) {
            SurDestructionDocument(ADocumentDetruit);
        };
    }
    return resultat;
}

void TPeintresHtml::DessinerTexteHtml(const String& AHtml, const TRect& ARect) {
    THtmlDocument& document = PreparerDocumentHtml(AHtml);
    // Has to follow the preparation, which sets the tighter spacing of ordinary cells.
    document.SetLineSpacing(lsMemo);
    DessinerDocumentHtml(ARect, &document, {}, nullptr, kModeDessin, 1);
}

// ---------------------------------------------------------------------------------------------
// Heights at a column width

int32_t TPeintresHtml::HauteurTexte(int32_t ALargeur, const String& ATexte, TFontStyles AStyle) {
    TCanvas& mesure = CanvasMesure();
    mesure.Font()->SetStyle(AStyle);
    // The text wraps inside the cell margins: a column of 100 with margins of 3 leaves 94. A
    // column narrower than its margins gives 0 rather than a negative width.
    TRect r{0, 0, std::max(ALargeur - 2 * FPeintres.MargeCellule(), 0), 0};
    // DT_CALCRECT only extends the rectangle to the wrapped height and draws nothing; DT_NOPREFIX
    // keeps an ampersand as an ordinary character.
    DrawText(mesure, std::u16string_view(ATexte), r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    mesure.Font()->SetStyle({});
    return std::max(FPeintres.AjouterMarges(r.Height()), FHauteurLigneDefaut());
}

// AHauteur is set whatever the result, and is never below the default row height. The answer is
// false when the layout reported an error or left a node not fully visible.
bool TPeintresHtml::MesurerHtml(int32_t ALargeur, const String& AHtml, int32_t& AHauteur) {
    THtmlDocument& document = PreparerDocumentHtml(AHtml);
    TErreurs erreurs;
    const TRect utilise =
        document.Draw(&CanvasMesure(),
                      TRect{0, 0, std::max(ALargeur - 2 * FPeintres.MargeCellule(), 0), kSansBorne},
                      TOptions{doCalcSize, doForceFontSize, doCompactMode}, erreurs);
    AHauteur = std::max(FPeintres.AjouterMarges(utilise.Height()), FHauteurLigneDefaut());
    const auto& noeuds = document.FlatChildNodes();
    return erreurs.EstVide() &&
           std::all_of(noeuds.begin(), noeuds.end(),
                       [](const THtmlContent* N) { return N->FullyVisible(); });
}

// Keeps the height even when MesurerHtml finds that part of the document is not visible at this
// width.
int32_t TPeintresHtml::HauteurHtml(int32_t ALargeur, const String& AHtml) {
    int32_t hauteur = 0;
    MesurerHtml(ALargeur, AHtml, hauteur);
    return hauteur;
}
